// A folder inside a layer's folder with a layer of its own, which uses nothing.
#include "high/High.h"

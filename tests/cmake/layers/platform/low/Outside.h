// Out of the layers altogether.
#include "outside/Other.h"

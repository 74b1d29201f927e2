// Up one layer, by the layers' own spelling.
#include "high/High.h"

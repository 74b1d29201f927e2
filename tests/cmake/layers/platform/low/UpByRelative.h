// Up one layer, spelt relative to this file.
#include "../high/High.h"

// Up one layer, spelt from the repository root.
#include "platform/high/High.h"

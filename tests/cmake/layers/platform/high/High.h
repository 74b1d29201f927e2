// Down one layer, beside a header nobody has (generated, say): both fine.
#include "generated/Table.h"
#include "low/Low.h"

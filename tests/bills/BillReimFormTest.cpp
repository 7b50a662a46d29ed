#include "BillReimForm.h"

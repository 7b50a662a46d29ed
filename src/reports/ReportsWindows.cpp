#include "ReportsWindows.h"

#include "RptInvoice.h"

void RegisterReportsWindows()
{
    RegisterInvoiceReports();
}

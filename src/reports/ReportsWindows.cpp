#include "ReportsWindows.h"

#include "ARAPReports.h"
#include "AccountReports.h"
#include "RptInvoice.h"

void RegisterReportsWindows()
{
    RegisterInvoiceReports();
    RegisterAccountReports();
    RegisterARAPReports();
}

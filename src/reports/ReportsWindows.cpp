/*
 * Registers the invoice, account, ARAP, loan, analysis and level report windows by calling each
 * group's registration function in turn.
 */
#include "ReportsWindows.h"

#include "ARAPReports.h"
#include "AccountReports.h"
#include "RptAnalysis.h"
#include "RptInvoice.h"
#include "RptLevel.h"
#include "RptLoan.h"

void RegisterReportsWindows()
{
    RegisterInvoiceReports();
    RegisterAccountReports();
    RegisterARAPReports();
    RegisterLoanReports();
    RegisterAnalysisReports();
    RegisterLevelReports();
}

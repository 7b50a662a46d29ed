/*
 * Registers each bill window and the bill search with WindowRegistry under a class name and a
 * component name, so they can be created by name later. Each bill window gets a factory that goes
 * through CreateBillForm<T>. The search window is created with a plain new.
 */
#include "BillsWindows.h"

#include "BillBrwLndForm.h"
#include "BillCollForm.h"
#include "BillLoanForm.h"
#include "BillPInvoForm.h"
#include "BillPayForm.h"
#include "BillRInvoForm.h"
#include "BillRepayForm.h"
#include "BillReimForm.h"
#include "BillTransferForm.h"
#include "FilterBillForm.h"
#include "WindowRegistry.h"

namespace {
// Instantiated once for each bill class. The names are turned into QString here, at registration,
// and the factory lambda captures nothing.
template <class T> void registerBill(const char* className, const char* componentName)
{
    WindowRegistry::registerWindow(
        QString::fromLatin1(className), QString::fromLatin1(componentName), [] { return CreateBillForm<T>(); });
}
} // namespace

// Each bill window is given both names explicitly, with the class name carrying the leading T.
void RegisterBillsWindows()
{
    registerBill<TBillRInvoForm>("TBillRInvoForm", "BillRInvoForm");
    registerBill<TBillPInvoForm>("TBillPInvoForm", "BillPInvoForm");
    registerBill<TBillCollForm>("TBillCollForm", "BillCollForm");
    registerBill<TBillPayForm>("TBillPayForm", "BillPayForm");
    registerBill<TBillBorrowForm>("TBillBorrowForm", "BillBorrowForm");
    registerBill<TBillLendForm>("TBillLendForm", "BillLendForm");
    registerBill<TBillBRepayForm>("TBillBRepayForm", "BillBRepayForm");
    registerBill<TBillLRepayForm>("TBillLRepayForm", "BillLRepayForm");
    registerBill<TBillTransferForm>("TBillTransferForm", "BillTransferForm");
    registerBill<TBillLoanForm>("TBillLoanForm", "BillLoanForm");
    registerBill<TBillReimForm>("TBillReimForm", "BillReimForm");
    // The bill search: OpenFilterBill opens it after its own right check.
    WindowRegistry::registerWindow(
        QStringLiteral("TFilterBillForm"), QStringLiteral("FilterBillForm"), [] { return new TFilterBillForm; });
}

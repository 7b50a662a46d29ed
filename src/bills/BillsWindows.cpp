#include "BillsWindows.h"

#include "BillPInvoForm.h"
#include "BillRInvoForm.h"
#include "WindowRegistry.h"

void RegisterBillsWindows()
{
    WindowRegistry::registerWindow(QStringLiteral("TBillRInvoForm"), QStringLiteral("BillRInvoForm"),
        [] { return CreateBillForm<TBillRInvoForm>(); });
    WindowRegistry::registerWindow(QStringLiteral("TBillPInvoForm"), QStringLiteral("BillPInvoForm"),
        [] { return CreateBillForm<TBillPInvoForm>(); });
}

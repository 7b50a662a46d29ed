/*
 * Maps a numeric bill type to the name of the window class that edits it, and derives the module
 * name from that class name.
 */
#include "BillTypes.h"

QString BillClassOfType(int billType)
{
    switch (billType) {
    case 10:
        return QStringLiteral("TBillRInvoForm");
    case 20:
        return QStringLiteral("TBillCollForm");
    case 30:
        return QStringLiteral("TBillPInvoForm");
    case 40:
        return QStringLiteral("TBillPayForm");
    case 50:
        return QStringLiteral("TBillBorrowForm");
    case 55:
        return QStringLiteral("TBillBRepayForm");
    case 60:
        return QStringLiteral("TBillLendForm");
    case 65:
        return QStringLiteral("TBillLRepayForm");
    case 70:
        return QStringLiteral("TBillTransferForm");
    case 80:
        return QStringLiteral("TBillLoanForm");
    case 90:
        return QStringLiteral("TBillReimForm");
    default:
        return QString();
    }
}

QString BillModuleOfType(int billType)
{
    const QString cls = BillClassOfType(billType);
    // The module name is the class name without its first letter. For example, 55 gives
    // "TBillBRepayForm" and then "BillBRepayForm", while an unknown type stays empty.
    return cls.isEmpty() ? QString() : cls.mid(1);
}

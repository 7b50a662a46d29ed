#pragma once
// The default print templates of the bill windows, shipped in the catalogue
// (VexaFundAccList.mdk) and copied into every account set: one voucher layout
// per template kind of every bill window. The fields and parameters they read
// are listed in docs/BILL-PRINT.md.
#include <QByteArray>
#include <QList>
#include <QString>

struct DefaultBillTemplate {
    QString typeName; // the kind, e.g. "BillRInvoForm_Trad"
    QString tempName; // the name shown in the chooser
    QString version;
    QByteArray file; // the ".grf" text (docs/GRF-FORMAT.md)
};

QList<DefaultBillTemplate> DefaultBillTemplates();

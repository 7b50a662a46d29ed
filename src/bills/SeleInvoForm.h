#pragma once
// The selection of open invoice lines for a collection (选择收入单) or a
// payment (选择支出单): the audited, not reversed lines of the bill's
// counterparty that are not yet settled in full.
#include "SeleBaseForm.h"

class TSeleInvoBaseForm : public TSeleSTraderForm {
    Q_OBJECT
public:
    struct Words {
        QString caption; // "选择收入单"
        QString amtTitle; // "收入金额"
        QString unusedTitle; // "未收金额"
        QString invoTable; // "M_RInvo"
        QString linesTable; // "M_RInvoS"
    };
    TSeleInvoBaseForm(const Words& words, QWidget* parent = nullptr);

    void SetupSelectColumns() override;
    // The counterparty of the bill (往来单位 or 员工 after 对外业务) and its open lines.
    void LoadCandidates() override;

private:
    Words m_words;
};

class TSeleRInvoForm : public TSeleInvoBaseForm {
    Q_OBJECT
public:
    explicit TSeleRInvoForm(QWidget* parent = nullptr);
};

class TSelePInvoForm : public TSeleInvoBaseForm {
    Q_OBJECT
public:
    explicit TSelePInvoForm(QWidget* parent = nullptr);
};

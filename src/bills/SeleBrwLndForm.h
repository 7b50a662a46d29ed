#pragma once
// The selection of open borrowings for a repayment of borrowed money
// (选择借入单) or of open lendings for money lent coming back (选择借出单):
// the audited, not reversed bills of the repayment's counterparty that are not
// yet repaid in full. Each ticked bill becomes one line of the repayment.
#include "SeleBaseForm.h"

class TSeleBrwLndBaseForm : public TSeleSTraderForm {
    Q_OBJECT
public:
    struct Words {
        QString caption; // "选择借入单"
        QString amtTitle; // "借入金额"
        QString loanTable; // "M_Borrow"
    };
    TSeleBrwLndBaseForm(const Words& words, QWidget* parent = nullptr);

    void SetupSelectColumns() override;
    // The counterparty of the bill (往来单位 or 员工 after 对外业务) and its open bills.
    void LoadCandidates() override;

private:
    Words m_words;
};

class TSeleBorrowForm : public TSeleBrwLndBaseForm {
    Q_OBJECT
public:
    explicit TSeleBorrowForm(QWidget* parent = nullptr);
};

class TSeleLendForm : public TSeleBrwLndBaseForm {
    Q_OBJECT
public:
    explicit TSeleLendForm(QWidget* parent = nullptr);
};

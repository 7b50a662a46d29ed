#pragma once
// Repayable money and its clearing, summed per person or party (汇总表) and
// listed bill by bill (明细表): advances to employees (备用金暂支) cleared by
// reimbursements, the reimbursements themselves (报销结算), money borrowed
// (借入还出) and money lent (借出还入). Only audited bills count. A summary row
// drills into the detail window of the same report; a detail row opens its
// bill.
#include "RptBase.h"

// Which of the four reports a window shows.
enum class TLoanReport { Advance, Reimbursement, Borrowing, Lending };

// What a summary and its detail share: the report's statements, its
// conditions and the person or party the rows are grouped by.
class TRptLoanFamily {
public:
    explicit TRptLoanFamily(TLoanReport report);

    TLoanReport Which() const { return m_report; }
    // Borrowing and lending group by the signed party key of V_TradEmp
    // (employees negative), advances and reimbursements by the employee.
    bool ByParty() const { return m_report == TLoanReport::Borrowing || m_report == TLoanReport::Lending; }
    QString KeyField() const;
    QString CodeField() const;
    QString NameField() const;
    QString DetailComponent() const;
    QString DetailClass() const;
    int BillType() const;

    // The statements of the report, "##Table" put in.
    QString Statements() const;
    void AddConditions(TRptBaseForm& w) const;

private:
    TLoanReport m_report;
};

class TRptRepayHZBaseForm : public TRptBaseSummaryForm, protected TRptLoanFamily {
public:
    TRptRepayHZBaseForm(TLoanReport report, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    void OpenDetail() override;
};

class TRptRepayMXBaseForm : public TRptDetailNormForm, protected TRptLoanFamily {
public:
    TRptRepayMXBaseForm(TLoanReport report, QWidget* parent = nullptr);

    void InitConditions() override;
    void InitColumns() override;
    void BuildSQL() override;
    int DetailBillType() const override { return BillType(); }
};

class TRptBorrLendHZBaseForm : public TRptRepayHZBaseForm {
public:
    using TRptRepayHZBaseForm::TRptRepayHZBaseForm;
};

class TRptBorrLendMXBaseForm : public TRptRepayMXBaseForm {
public:
    using TRptRepayMXBaseForm::TRptRepayMXBaseForm;
};

class TRptLoanHZForm : public TRptRepayHZBaseForm {
public:
    explicit TRptLoanHZForm(QWidget* parent = nullptr);
};

class TRptLoanMXForm : public TRptRepayMXBaseForm {
public:
    explicit TRptLoanMXForm(QWidget* parent = nullptr);
};

class TRptReimHZForm : public TRptRepayHZBaseForm {
public:
    explicit TRptReimHZForm(QWidget* parent = nullptr);
};

class TRptReimMXForm : public TRptRepayMXBaseForm {
public:
    explicit TRptReimMXForm(QWidget* parent = nullptr);
};

class TRptBorrowHZForm : public TRptBorrLendHZBaseForm {
public:
    explicit TRptBorrowHZForm(QWidget* parent = nullptr);
};

class TRptBorrowMXForm : public TRptBorrLendMXBaseForm {
public:
    explicit TRptBorrowMXForm(QWidget* parent = nullptr);
};

class TRptLendHZForm : public TRptBorrLendHZBaseForm {
public:
    explicit TRptLendHZForm(QWidget* parent = nullptr);
};

class TRptLendMXForm : public TRptBorrLendMXBaseForm {
public:
    explicit TRptLendMXForm(QWidget* parent = nullptr);
};

// Registers the advance, reimbursement, borrowing and lending windows.
void RegisterLoanReports();

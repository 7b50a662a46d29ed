#pragma once
// "资金展望": the fund outlook in a list window — the money on hand now and every
// expected inflow and outflow up to a chosen date, with a running balance.
#include "FundView.h"
#include "ListGridForm.h"

class QCheckBox;
class QDateEdit;

class TListFundViewForm : public TListFlatGridForm {
    Q_OBJECT
public:
    explicit TListFundViewForm(QWidget* parent = nullptr);
    void FormCreate() override;

    QLabel* LabelDeadline = nullptr;
    QDateEdit* DatePickerDeadline = nullptr;
    QPushButton* m_btnRefresh = nullptr;
    QCheckBox* ckbIncludeUnaudi = nullptr;
    QCheckBox* ckbIncludeDueBill = nullptr;

    void SetupColumns() override;
    void LoadList() override;
    void EditRecord() override;
    // The settings the window shows now.
    FundViewSettings Settings() const;
    const TFundView& Outlook() const { return m_view; }
    // Opens the bill of the current row, or explains why a projected row has none.
    void OpenCurrentBill();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void compute(bool onlyWhenChanged);
    TFundView m_view;
};

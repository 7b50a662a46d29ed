#pragma once
// A bill with a counterparty whose lines refer to rows of other bills and
// settle part or all of what is still open on them: collections and payments
// (invoice lines), repayments (borrowings and lendings).
//
// Lines come only from the selection dialog; each shows what it refers to
// (code, item, amount, used, open) through a RefLineCache. Once saved, the
// counterparty is locked. The bill total is the sum of the lines' `Amt`.
#include <memory>

#include "BillTraderForm.h"
#include "RefLineCache.h"

class TSeleBaseForm;

class TBillReferenceForm : public TBillTraderForm {
    Q_OBJECT
public:
    // The words and names that differ between the referencing windows.
    struct RefWords {
        QString refAmtTitle; // "应收金额"
        QString usedTitle; // "已收金额"
        QString unusedTitle; // "未收金额"
        QString amtTitle; // "本单收款金额"
        QString totalName; // "收款总额"
        QString selectCaption; // "选择单据(&M)"
        QString autoSettle; // "全部收款(&A)"
        QString lineKeys = QStringLiteral("RefKeyID;RefSecID"); // the lines' reference fields
        QString candidateKeys = QStringLiteral("KeyID;SecID"); // the candidates' fields they take
        QString candidateAmt = QStringLiteral("Amt"); // the candidate's amount, shown as RefAmt
        bool employeeOpensSelection = true; // choosing an employee opens the dialog too
    };

    TBillReferenceForm(const RefWords& words, QWidget* parent = nullptr);
    ~TBillReferenceForm() override;

    QPushButton* btnMultiFun = nullptr; // 选择单据

    // --- overridable operations added by the referencing window
    // The selection dialog of the window, built (FormCreate done); the caller owns it.
    virtual TSeleBaseForm* CreateSelection() = 0;
    // Whether the dialog may open now; tells the user why not.
    virtual bool CanSelect();
    // Whether choosing a new counterparty opens the dialog at once.
    virtual bool SelectsOnCounterparty() { return true; }

    // The search statement: the lines with what they refer to; the bill's key is
    // bound to its "?".
    void SetSearchSQL(const QString& sql) { m_searchSQL = sql; }

    // 选择单据: the dialog, then the ticked rows as new lines.
    void SelectLines();
    // 全部收款: every line takes what is open on what it refers to.
    void AutoSettle();
    // The rows ticked in the dialog become lines (those not there yet).
    void AppendSelected(TSeleBaseForm* dialog);

    // What is known of the current line's reference; nullptr when nothing.
    const RefLineInfo* RefOfLine() const { return m_refs.FindLine(cdsDetail); }
    RefLineCache& Refs() { return m_refs; }
    const RefWords& refWords() const { return m_words; }

    // --- base operations the references change
    void SetupDetailColumns(DBGrid* grid) override;
    void AfterMasterOpened() override;
    void HookMasterFields() override;
    void HookDetailEvents() override;
    void UnhookDetailEvents() override;
    void AfterDetailInsert() override;
    void AfterLineDeleted() override;
    void NewBill() override;
    void LoadBill(int keyID) override;
    void AfterBillSaved() override;
    void TraderChanged() override;
    void EmployeeChanged() override;
    void RefreshCalculated() override;
    void UpdateStateDisplay() override;
    bool BeforeAudit() override;
    bool DeleteBill() override;
    bool VoidBill() override;

protected:
    // The checks of the lines, in order, each naming the row: amount 0, signs
    // against the referenced amount, above what is open. Then the total.
    bool CheckLines();
    // The counterparty the bill names (trader or employee by 对外业务); 0 when none.
    int CounterpartyKey() const;
    bool IsExternal() const;
    // The counterparty's check before auditing.
    bool CheckCounterpartyForAudit();
    // Writes TotalAmt from the lines when it differs, and the footers.
    void WriteTotalFromLines();
    bool eventFilter(QObject* o, QEvent* e) override;
    bool m_lineHandlers = false;

private:
    void loadSearch();
    // Refuses deleting or voiding a red bill whose released amounts were
    // settled again (RefLineCache::RedBillRemovable).
    bool RedLinesReleasable(const QString& action);
    void counterpartyChosen(bool trader);
    void outerFlagChanged(Field& f, const std::function<void(Field&)>& previous);

    RefWords m_words;
    RefLineCache m_refs;
    QString m_searchSQL;
    bool m_appending = false;
    bool m_restoringOuter = false;
    int m_outerShown = 1;
};

#pragma once
// A bill window with lines: the detail grid `DBGridDetail` over `cdsDetail`,
// line numbering (RowNo 1..n in grid order), insertion in the middle,
// deletion, column sums and the shared line pickers (item, custom items one
// and two). Concrete windows build their columns in SetupDetailColumns.
#include <QHash>

#include <functional>
#include <optional>

#include "BillBaseForm.h"
#include "Money.h"

class DBGridColumn;
class QKeyEvent;

class TBillMultiForm : public TBillBaseForm {
    Q_OBJECT
public:
    explicit TBillMultiForm(QWidget* parent = nullptr);
    ~TBillMultiForm() override;

    void FormCreate() override;

    DBGrid* DBGridDetail = nullptr;

    // --- overridable operations added by the multi-line window, in slot order
    virtual bool InsertLine();
    virtual bool DeleteLine();
    virtual void DetailOnNewRecord();
    virtual void AfterDetailInsert();
    virtual void DetailKeyPress(QKeyEvent*) { }
    virtual void BeforeDetailPost() { }
    virtual void AfterDetailPost();
    virtual void BeforeDetailInsert();
    virtual void AfterLineDeleted() { }
    virtual void ShowGridTip();
    virtual void HookDetailEvents() { }
    virtual void UnhookDetailEvents() { }

    // --- base operations the lines change
    void AfterMasterOpened() override;
    void HookEvents() override;
    void UnhookEvents() override;
    void OpenSelectionForFocus() override;
    void UpdateStateDisplay() override;
    void UpdateSaveButton() override;
    bool HasPendingChanges() override;
    void ApplyUserNames() override;
    void ArrangeControls() override;

    // --- services for the concrete windows
    // The sum of an amount column over all lines (0 when there are none, and
    // when it lies beyond the range of amounts: LinesTotal tells that apart).
    Money SumColumn(const QString& fieldName);
    // The sum of an amount field over a lines set (the set's running sum, so
    // asking after every edit costs nothing); 0 when it is closed or lacks the
    // field, nullopt when the sum lies beyond the range of amounts.
    static std::optional<Money> LinesTotal(const DataSet* lines, const QString& fieldName);
    // The exact sum of an amount field over its lines with `value` in the
    // current line instead of what it holds; nullopt beyond the range.
    static std::optional<Money> TotalWith(const Field& field, Money value);
    // Text entry of an amount: trimmed, grouping separators allowed; empty
    // leaves the field as it is; a text that is no amount, a number no amount
    // can hold, or one that takes a total made from it beyond the range
    // (AmountRefusal), is refused with a warning naming the column; else the
    // value, brought to cents with halves to even, is stored.
    void SetAmountText(Field& field, const QString& text);
    // Why SetAmountText would refuse `text` (empty when it takes it, or the
    // text is empty); the value it would store goes to `value`.
    QString AmountTextRefusal(Field& field, const QString& text, Money* value = nullptr);
    // Why the bill cannot take `value` in the current line's `field`: a total
    // made from the lines would leave the range of amounts. Empty when it can.
    // Windows whose totals are made from several sums add their own.
    virtual QString AmountRefusal(const Field& field, Money value);
    // The title of the grid column that shows a lines field (its label when none).
    QString AmountCaption(const Field& field) const;
    // "\"<caption>\"的金额过大，合计超出了允许的范围。"
    static QString TotalTooLargeText(const QString& caption);
    // A grid column; with a handler the column shows an ellipsis button that runs it.
    DBGridColumn* AddDetailColumn(
        const QString& fieldName, int width, const QString& title, std::function<void()> onEllipsis = nullptr);
    DBGridColumn* AddReadOnlyColumn(const QString& fieldName, int width, const QString& title);
    // The row-number column every multi-line window shows first.
    DBGridColumn* AddRowNoColumn();
    // Opens the pick-from-list dialog for a key of the current line.
    void SelectDetailData(const QString& statement, const QString& keyField, bool searchCodes);
    // The shared line pickers.
    void SelectItem(const QString& statement, bool defaultBrief);
    void SelectObjectTp();
    void SelectObject();

    int SecIDCounter() const { return m_secCounter; }
    bool GridHasFocus() const { return m_gridKeyFlag; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Lines brought in with their own identities: new ones start above them.
    void KeepSecIDsAbove(int highest) { m_secCounter = std::max(m_secCounter, highest); }
    // The line operations on one lines set (a window with a second grid runs
    // them on either): insert a line; delete or cancel the current one and
    // renumber (without AfterLineDeleted); give the line posted with RowNo 0
    // the number `position` and move the later lines down; number 1..n.
    bool InsertLineOf(DataSet* lines);
    bool DeleteLineOf(DataSet* lines);
    void RenumberAfterInsert(DataSet* lines, int position);
    void RenumberAll(DataSet* lines);
    bool Renumbering() const { return m_renumbering; }

private:
    int m_secCounter = 0;
    int m_insertRecNo = 0; // the record number remembered before an insertion
    bool m_renumbering = false;
    QHash<QString, std::function<void()>> m_ellipsis; // by field name, lower case
};

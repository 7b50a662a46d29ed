#pragma once
// The selection dialogs of the referencing bills: a modal list of candidate
// rows (open invoice lines, open borrowings, open advances) with a tick column;
// the bill takes the ticked rows as new lines when 确定 is pressed.
//
//   TSeleBaseForm      the candidates `cdsSelM` with the tick `SelFlag`, the
//                      buttons 确定 取消 全选 全清 反选
//   TSeleSinGridForm   the one grid `DBGridSelect` (a click on a tick toggles it)
//   TSeleSTraderForm   the counterparty's label and name above the grid
//
// Creation has two steps, because the set-up calls the overridable
// SetupSelectColumns: construct, then FormCreate().
#include <QDialog>
#include <QVariantList>

#include <functional>

class DataSet;
class DBGrid;
class DBGridColumn;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class TSeleBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TSeleBaseForm(QWidget* parent = nullptr);
    ~TSeleBaseForm() override;

    virtual void FormCreate();

    DataSet* cdsSelM = nullptr; // the candidates, with the tick SelFlag (0/1)
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnClearAll = nullptr;
    QPushButton* btnInvert = nullptr;

    // --- overridable operations, in slot order
    virtual void SetupSelectColumns() = 0;
    // Opens the candidate statement and clears every tick.
    virtual void LoadCandidates();
    // Keeps the bill's master and lines sets, then loads the candidates.
    virtual void PrepareSelection(DataSet* master, DataSet* lines);

    // The candidate statement and its values, read by LoadCandidates.
    void SetCandidateSQL(const QString& sql, const QVariantList& binds);
    DataSet* BillMaster() const { return m_master; }
    DataSet* BillLines() const { return m_lines; }
    // Runs the dialog; true when 确定 closed it.
    bool Execute();
    // Calls `fn` with the candidates set standing on each ticked row, in list order.
    void ForEachTicked(const std::function<void(DataSet&)>& fn);
    int TickedCount();

    // 全选, 全清, 反选.
    void SelectAll();
    void ClearAll();
    void InvertSelection();

protected:
    // Where the concrete dialogs put their parts, top to bottom above the buttons.
    QVBoxLayout* Body() const { return m_body; }

private:
    QVBoxLayout* m_body = nullptr;
    DataSet* m_master = nullptr;
    DataSet* m_lines = nullptr;
    QString m_sql;
    QVariantList m_binds;
};

class TSeleSinGridForm : public TSeleBaseForm {
    Q_OBJECT
public:
    explicit TSeleSinGridForm(QWidget* parent = nullptr);
    ~TSeleSinGridForm() override;

    void FormCreate() override;

    DBGrid* DBGridSelect = nullptr;

protected:
    // A read-only column of the candidates grid.
    DBGridColumn* AddSelectColumn(const QString& fieldName, const QString& title, int width);
};

class TSeleSTraderForm : public TSeleSinGridForm {
    Q_OBJECT
public:
    explicit TSeleSTraderForm(QWidget* parent = nullptr);

    QLabel* LabelTrader = nullptr;
    QLineEdit* EditTrader = nullptr;

    // The label's text ("往来单位", "员工", "借款员工：") and the counterparty's name.
    void ShowCounterparty(const QString& caption, const QString& name);

protected:
    // The candidates of the bill's counterparty (往来单位 or 员工 after its
    // 对外业务): shows it, fills "##Party" of the statement with the column that
    // names it (TraderID or EmpID), binds its key and loads; the amount fields
    // are shown "#,##0.00".
    void LoadPartyCandidates(const QString& sql, const QStringList& amountFields);
    // The columns every bill candidate list starts with: date, code, item.
    void AddBillColumns();
};

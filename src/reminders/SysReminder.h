#pragma once
// "工作提示表": what needs the user's attention today, on seven pages: open
// receivables and payables, due periodic transactions (with the generation of
// their bills), borrowings and loans, staff advances, bills waiting for audit
// (with batch audit) and the memo reminders that fall due.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class DataSet;
namespace billflow {
struct Outcome;
}
class DBGrid;
class DBGridColumn;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

class TSysReminderForm : public QWidget {
    Q_OBJECT
public:
    // The pages in their order on the window.
    enum Page { RInvo, PInvo, Trading, BorrLend, Loan, Unaudi, Remind, PageCount };

    explicit TSysReminderForm(QWidget* parent = nullptr);
    ~TSysReminderForm() override;

    // Reads the settings, loads every page and shows the last page used.
    void FormCreate();

    QTabWidget* PageControl = nullptr;
    QLabel* StatusBarTip = nullptr;
    QCheckBox* ckbShowReminderForm = nullptr;
    QComboBox* cmbBillKind = nullptr; // "单据类别：" of the unaudited page
    DataSet* qryBillKind = nullptr;
    QPushButton* btnGenBill = nullptr; // "生成单据"
    QPushButton* btnAudit = nullptr; // "成批审核"

    // Each page's controls (by Page).
    DBGrid* grid(int page) const;
    DataSet* data(int page) const;
    QComboBox* sortBox(int page) const;
    QButtonGroup* sortDirection(int page) const; // 0 "升序", 1 "降序"
    QCheckBox* overdueBox(int page) const; // the four money pages; null elsewhere
    QPushButton* selectButton(int page, int which) const; // 0 "全选", 1 "全清", 2 "反选"

    void LoadPage(int page);
    void TitleClick(int page, DBGridColumn* column);
    void OpenBill(int page); // the current row's bill
    void BatchAudit();
    void GenerateBills();
    void UpdateStatusTip();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct PageControls;
    void buildPage(int page);
    void addColumns(int page);
    QString pageSQL(int page, QVariantList& binds) const;
    // The chosen sort column with its direction, then the page's tie-break.
    QStringList sortFields(int page) const;
    // The ticked rows of a selection page in its order; none on an empty
    // page, and none after the hint when nothing is ticked.
    QList<int> tickedRows(int page, const QString& hint) const;
    // One periodic transaction's bill; false when nothing was made.
    bool generateOne(DataSet& row);
    // Why the batch audit left a bill, in the words of the list it shows.
    static QString refusalReason(const billflow::Outcome& out);
    void saveSettings();

    PageControls* m_pages = nullptr;
};

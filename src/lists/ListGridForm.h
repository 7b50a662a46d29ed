#pragma once
// The list windows of the master-data catalogue: one table shown in a grid with
// new/edit/delete/refresh, "全部显示", sorting, the condition window, printing
// and export. Concrete windows add their columns, conditions and edit window.
//
// Creation has two steps, because the set-up calls virtual operations that the
// concrete windows override: construct, then FormCreate() (CreateListForm does
// both, and the window registry uses it).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

#include "FilterPub.h"
#include "WindowRegistry.h"

class DataSet;
class DBGrid;
class DBGridColumn;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
namespace rpt {
class Report;
class ReportDataSource;
} // namespace rpt

// Sets the catalogue windows' font (the program's CJK font at 12 pixels).
void ApplyListFont(QWidget* w);

class TListRootForm : public QWidget {
    Q_OBJECT
public:
    explicit TListRootForm(QWidget* parent = nullptr);
};

class TListGridForm : public TListRootForm, public IListChild {
    Q_OBJECT
public:
    explicit TListGridForm(QWidget* parent = nullptr);
    ~TListGridForm() override;

    virtual void FormCreate();
    // IListChild
    void ShowList() override;

    // Components.
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QPushButton* m_btnPrint = nullptr;
    QPushButton* m_btnExcel = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QCheckBox* ckbShowAll = nullptr;
    DBGrid* DBGridList = nullptr;
    DataSet* qrySQL = nullptr; // never opened: its text is the base statement
    DataSet* qryList = nullptr;
    QMenu* MenuPrint = nullptr;
    QAction* ItemPreview = nullptr;
    QAction* ItemPrint = nullptr;
    QMenu* MenuExport = nullptr;
    QAction* ItemExportExcel = nullptr;
    QAction* ItemExportPDF = nullptr;
    QAction* ItemExportHTML = nullptr;
    QAction* ItemExportCSV = nullptr;
    QAction* ItemExportText = nullptr;
    QAction* ItemExportImage = nullptr;
    rpt::Report* Report = nullptr;

    // The table the window lists and deletes from. Each concrete window names
    // it; nothing is parsed out of the statement. Empty for computed lists.
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString& table) { m_tableName = table; }
    TModiReport& Filters() { return *m_filters; }
    QString BaseSQL() const;
    void SetBaseSQL(const QString& sql);

    // Commands as the buttons and menus run them (each checks its right first).
    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnRefreshClick();
    void ckbShowAllClick();
    void DBGridListDblClick();
    void ItemPreviewClick();
    void ItemPrintClick();
    void ExportClick(int type);
    void m_btnPrintClick();
    void m_btnExcelClick();
    void RefreshList(); // reload keeping the current row
    int CurrentKeyID() const; // 0 when none
    int LastMouseY() const { return m_lastMouseY; }
    void SetLastMouseY(int y) { m_lastMouseY = y; }

    // Virtual operations.
    virtual void SetupColumns();
    virtual void SetupFilters();
    virtual void AddRecord();
    virtual void PrepareReport(rpt::Report& report);
    virtual void BuildReportBody(rpt::Report& report);
    virtual void BuildReportColumns(rpt::Report& report);
    virtual void SetupReportPage(rpt::Report& report);
    virtual void SetupReportFooter(rpt::Report& report);
    virtual void BeforeBuildReport(rpt::Report& report);
    virtual void SetupReportHeader(rpt::Report& report);
    virtual void DeleteRecord();
    virtual void EditRecord();
    virtual void ShowAllChanged();
    virtual QString GetFilterSQL();
    virtual QString GetOrderSQL();
    virtual void LoadList();
    virtual bool CanDelete();
    // After a row was deleted (flat lists): what else goes with it.
    virtual void AfterDeleteRecord(int key);
    // Runs a delete of this list's table in one transaction with raising the
    // table's key counter, so deleted keys are never handed out again.
    bool DeleteRows(const QString& sql, const QVariantList& binds);

    // Adds the hidden "Closed" column every flat list ends with.
    void AddClosedColumn();

    // Runs an edit window over this list: new record or the current row.
    template <class E> void OpenEditForNew();
    template <class E> void OpenEditForRow();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void runEdit(class TListEditForm* form, bool isNew);
    bool checkRight(int kind, const QString& action);

    QString m_tableName;
    std::unique_ptr<TModiReport> m_filters;
    int m_lastMouseY = 0;
    std::unique_ptr<rpt::ReportDataSource> m_reportSource;
};

class TListFlatGridForm : public TListGridForm {
    Q_OBJECT
public:
    explicit TListFlatGridForm(QWidget* parent = nullptr);
    void FormCreate() override;

    QLabel* LabelSortBy = nullptr;
    QComboBox* cmbSortColumn = nullptr;
    QGroupBox* rgSortType = nullptr;
    QButtonGroup* rgSortTypeGroup = nullptr;
    QPushButton* btnFilter = nullptr;

    int SortTypeIndex() const;
    void SetSortTypeIndex(int index); // as if the user clicked the button
    void FillSortItems();
    void cmbSortColumnChange();
    void rgSortTypeClick();
    void TitleClick(DBGridColumn* column);
    void btnFilterClick(); // Shift+Ctrl+Alt shows the statement behind the access code
    void RunFilter(bool showStatement);

    void DeleteRecord() override;
    QString GetOrderSQL() override;
    // Loads as the base does and shows the rows in the chosen order as a
    // Chinese reader expects it: names by pinyin, codes in code order.
    void LoadList() override;
    virtual void ShowFilterControls();

protected:
    int m_lastSortIndex = 0;
    int m_sortType = 0;
};

class TListTreeGridForm : public TListGridForm {
    Q_OBJECT
public:
    explicit TListTreeGridForm(QWidget* parent = nullptr);
    void DeleteRecord() override;
};

// Builds a list window and runs its set-up (the registry's factories use this).
template <class T> T* CreateListForm()
{
    auto* w = new T;
    w->FormCreate();
    return w;
}

#include "ListEditForm.h"

template <class E> void TListGridForm::OpenEditForNew()
{
    auto* form = CreateEditForm<E>();
    runEdit(form, true);
}

template <class E> void TListGridForm::OpenEditForRow()
{
    if (!qryList->isActive() || qryList->isEmpty())
        return;
    auto* form = CreateEditForm<E>();
    runEdit(form, false);
}

// A condition's rows taken from one of the shared lookup lists ("qryDept"),
// read when the condition window first needs them.
TLookupDataPtr SharedLookup(const QString& queryName);
// A catalogue: its list window by class and component name, and its edit window
// as the table's list editor for EditListRecord (no editor when `table` is empty).
template <class L, class E>
void RegisterListWindow(const QString& className, const QString& componentName, const QString& table)
{
    WindowRegistry::registerWindow(className, componentName, [] { return CreateListForm<L>(); });
    if (!table.isEmpty())
        WindowRegistry::registerListEditor(table, &RunListEditor<E>, componentName);
}

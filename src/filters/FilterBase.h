#pragma once
// The condition window: the list of declared conditions, one editing page per
// kind, and the grid of the active conditions. It edits its own copy of a
// condition set; owners copy theirs in with Assign before showing it and copy
// it back on OK:
//
//   TFilterListForm form(this);
//   form.ModiReport().Assign(m_filters);
//   form.SetFilterInfo(QString(), QString(), 0);
//   if (form.exec() == QDialog::Accepted)
//       m_filters.Assign(form.ModiReport());
//
// A condition's SQL text is composed when its page is left (another condition
// chosen, OK pressed); windows that search without closing call
// ApplyCurrentCondition first.
//
// The same window serves as a child window of the main window (the bill
// search): UseAsChildWindow hides the page tab and the OK/Cancel row, and Esc
// or Cancel then closes the window instead of ending a dialog.
#include <QDialog>
#include <QHash>
#include <QList>

#include "FilterPub.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

class TFilterBaseForm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterBaseForm(QWidget* parent = nullptr);
    ~TFilterBaseForm() override;

    TModiReport& ModiReport() { return m_report; }
    const TModiReport& ModiReport() const { return m_report; }

    // Stores the scheme's type, name and key (report settings), lists the
    // conditions and selects the first; the next ShowCondition shows it.
    virtual void SetFilterInfo(const QString& typeName, const QString& schemeName, int schemeKey);
    // Shows the condition selected in the list when it is not the current one.
    void ShowCondition();
    // One row per active condition, in declaration order (at least one row).
    void RefreshConditionGrid();
    // Every condition inactive.
    void ClearConditions();
    // Composes the SQL text of the condition whose page is showing.
    void ApplyCurrentCondition();
    // False, with a message, when a period condition ends before it starts
    // (that condition is shown); the window is not closed then.
    bool CheckPeriods();
    // A child window of the main window rather than a dialog; call once, before
    // the window is shown.
    void UseAsChildWindow(const QSize& minimumSize);
    bool IsChildWindow() const { return m_childWindow; }
    // Esc and Cancel: a dialog is rejected, a child window closes (with the
    // frame that holds it in a multi-document area).
    void reject() override;

    int CurrentCondition() const { return m_current; }
    // The condition shown in a row of the condition grid; -1 for none.
    int ConditionOfGridRow(int row) const;
    QString TypeName() const { return m_typeName; }
    QString SchemeName() const { return m_schemeName; }
    int SchemeKey() const { return m_schemeKey; }

    // Components, named as the window's other code and its descendants use them.
    QTabWidget* PageControlFilter = nullptr;
    QWidget* TabFilterSet = nullptr; // "过滤设置"
    QGroupBox* GroupSelect = nullptr;
    QGroupBox* GroupDefined = nullptr;
    QListWidget* ListBoxFilter = nullptr;
    QLabel* LabelItemName = nullptr;
    QStackedWidget* PageCtrlFilterType = nullptr;
    QTableWidget* StrGridFilter = nullptr;
    QPushButton* btnFilterDelete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // "数值" and "百分比": the button ids are the operators 0..6.
    QButtonGroup* rgNumber = nullptr;
    QLineEdit* edNumber = nullptr;
    QButtonGroup* rgPercent = nullptr;
    QLineEdit* edPercent = nullptr;
    // "日期"
    QComboBox* cmbPeriod = nullptr;
    QWidget* PanelDate = nullptr;
    QDateEdit* DatePickerFrom = nullptr;
    QDateEdit* DatePickerTo = nullptr;
    // "截止日期"
    QDateEdit* DatePickerDeadline = nullptr;
    // "字符串"
    QComboBox* cmbStrOperator = nullptr;
    QLineEdit* edString = nullptr;
    // "布尔值"
    QRadioButton* rbBoolAny = nullptr;
    QRadioButton* rbBoolTrue = nullptr;
    QRadioButton* rbBoolFalse = nullptr;
    // "常规列表"
    QRadioButton* rbNormAny = nullptr;
    QRadioButton* rbNormSingle = nullptr;
    QRadioButton* rbNormMulti = nullptr;
    QComboBox* DBLkcbNorm = nullptr;
    QListWidget* clbNormList = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnInvert = nullptr;
    QPushButton* btnClearAll = nullptr;
    // "特殊列表"
    QRadioButton* rbSpecAny = nullptr;
    QRadioButton* rbSpecSome = nullptr;
    QComboBox* DBLkcbSpec = nullptr;
    QCheckBox* ckbIncludeChild = nullptr;

protected:
    // OK: compose the current condition and close with OK. Descendants that
    // check more before closing override it.
    virtual void btnOKClick();
    TFilter* Current();
    // The scheme now current: a descendant that stores or deletes schemes
    // (report settings) changes it after the fact.
    void SetCurrentScheme(int schemeKey, const QString& schemeName)
    {
        m_schemeKey = schemeKey;
        m_schemeName = schemeName;
    }
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildNumberPage(bool percent);
    QWidget* BuildDatePage();
    QWidget* BuildDeadlinePage();
    QWidget* BuildStringPage();
    QWidget* BuildBoolPage();
    QWidget* BuildNormListPage();
    QWidget* BuildSpecListPage();
    void ShowPage();
    void ShowNumberPage(TFilter& f, bool percent);
    void ShowDatePage(TFilter& f);
    void ShowNormListPage(TFilter& f);
    void ShowSpecListPage(TFilter& f);
    void FillNormCheckList(const TFilter& f);
    void ArrangeNormControls();
    void SetComboKey(QComboBox* combo, qint64 key);

    void ListBoxFilterChange();
    void NumberOperatorClick(bool percent, int op);
    void edNumberChange(bool percent);
    void cmbPeriodChange(int index);
    void DatePickerFromToChange();
    void DatePickerDeadlineChange();
    void cmbStrOperatorChange(int index);
    void edStringChange();
    void BoolRadioClick();
    void NormRadioClick();
    void DBLkcbNormChange();
    void SpecRadioClick();
    void DBLkcbSpecChange();
    void ckbIncludeChildClick();
    void StrGridFilterClick(int row);
    void btnFilterDeleteClick();
    void LookupsChanged();

    TModiReport m_report;
    int m_current = -1;
    QList<int> m_gridRows; // grid row -> condition
    QHash<int, QWidget*> m_pages;
    QWidget* m_blankPage = nullptr;
    bool m_loading = false;
    bool m_normLookupShowing = false;
    QString m_typeName;
    QString m_schemeName;
    int m_schemeKey = 0;
    bool m_childWindow = false;
    int m_lookupListener = 0;
};

// The condition window of the list windows ("过滤").
class TFilterListForm : public TFilterBaseForm {
    Q_OBJECT
public:
    explicit TFilterListForm(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

// Shows the condition window over a copy of `filters`; on OK copies the
// conditions back and returns true.
bool EditFilterConditions(TModiReport& filters, QWidget* parent = nullptr);

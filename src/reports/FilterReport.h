#pragma once
// "报表设置": the modal window behind a report window's settings button. Its
// first page edits the report's conditions (the condition window it derives
// from); the other pages edit the report's layout description, and its buttons
// keep both as a named scheme of the report in the account set (T_TempFile).
//
// The report window hands it copies and takes them back on OK:
//
//   TFilterReportForm form(this);
//   form.ModiReport().Assign(m_conditions);
//   form.ReportInfo().Assign(m_layout);
//   form.SetCallerName(objectName());            // rights are checked on it
//   form.SetFilterInfo(reportKey, schemeName, schemeKey);
//   if (form.exec() == QDialog::Accepted) {
//       m_conditions.Assign(form.ModiReport());
//       m_layout.Assign(form.ReportInfo());
//       ... form.SchemeKey(), form.SchemeName() is the current scheme now ...
//   }
#include "FilterBase.h"
#include "FilterGRInfo.h"

class DataSet;
class DBGrid;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;

class TFilterReportForm : public TFilterBaseForm {
    Q_OBJECT
public:
    explicit TFilterReportForm(QWidget* parent = nullptr);
    ~TFilterReportForm() override;

    TRLReportInfo& ReportInfo() { return m_info; }
    const TRLReportInfo& ReportInfo() const { return m_info; }

    // The component name of the calling report window: the scheme buttons need
    // its "编辑" right.
    void SetCallerName(const QString& componentName) { m_callerName = componentName; }
    QString CallerName() const { return m_callerName; }

    // The conditions' part, then every page filled from the layout, and the
    // caption "报表设置 - " + scheme name ("默认" for key 0).
    void SetFilterInfo(const QString& reportKey, const QString& schemeName, int schemeKey) override;
    // For reports without a sort list: hides the sort choice.
    void HideSortChoice();
    bool SortChoiceShown() const { return m_sortChoice; }

    // Stores the conditions and the layout under `name` as a scheme of the
    // report; the result is the scheme's KeyID, 0 when nothing was stored.
    int SaveScheme(const QString& name, bool withMessages);

    // The buttons' work, also callable without a click.
    void btnSaveSetClick();
    void btnSaveAsSetClick();
    void btnDeleteSetClick();

    // Components, named as the window's code uses them.
    // "显示设置"
    QWidget* TabShowSet = nullptr;
    QGroupBox* GroupColumns = nullptr; // "报表列设置"
    QListWidget* clbColumns = nullptr; // item data: the column's ColumnNo
    QLabel* LabelSortColumn = nullptr; // "排序字段："
    QComboBox* cmbSortColumn = nullptr; // item data: ColumnNo, -1 for "默认"
    QLabel* LabelSortOrder = nullptr; // "排序规则："
    QRadioButton* rbAscending = nullptr;
    QRadioButton* rbDescending = nullptr;
    // "列宽与格式"
    QWidget* TabWidthFormat = nullptr;
    DataSet* cdsWidth = nullptr; // ColumnID, ColName, ColWidth, DateFormat
    DBGrid* DBGridWidth = nullptr;
    QSpinBox* spnQtyScale = nullptr;
    QCheckBox* ckbQtyFillZero = nullptr;
    QCheckBox* ckbQtyShowComma = nullptr;
    QCheckBox* ckbQtyZeroNotShow = nullptr;
    QSpinBox* spnPriceScale = nullptr;
    QCheckBox* ckbPriceFillZero = nullptr;
    QCheckBox* ckbPriceShowComma = nullptr;
    QCheckBox* ckbPriceZeroNotShow = nullptr;
    QSpinBox* spnCurrencyScale = nullptr;
    QCheckBox* ckbCurrencyFillZero = nullptr;
    QCheckBox* ckbCurrencyShowComma = nullptr;
    QCheckBox* ckbCurrencyZeroNotShow = nullptr;
    QComboBox* cmbDateFormat = nullptr;
    QLabel* LabelDateSample = nullptr;
    // "报表头/报表尾"
    QWidget* TabHeaderFooter = nullptr;
    QCheckBox* ckbCorpName = nullptr;
    QLineEdit* edCorpName = nullptr;
    QCheckBox* ckbMainTitle = nullptr;
    QLineEdit* edMainTitle = nullptr;
    QCheckBox* ckbSubTitle = nullptr;
    QLineEdit* edSubTitle = nullptr;
    QCheckBox* ckbDatePrepared = nullptr;
    QCheckBox* ckbTimePrepared = nullptr;
    QCheckBox* ckbHeaderRepeat = nullptr;
    QCheckBox* ckbShowFilters = nullptr;
    QRadioButton* rbFiltersLeft = nullptr;
    QRadioButton* rbFiltersRight = nullptr;
    QCheckBox* ckbPageNumber = nullptr;
    QComboBox* cmbPageNumber = nullptr;
    QCheckBox* ckbExtraFooter = nullptr;
    QPlainTextEdit* memoExtraFooter = nullptr;
    QLineEdit* edFooterHeight = nullptr;
    QButtonGroup* rgFooterAlign = nullptr; // ids 0 left, 1 centre, 2 right
    QCheckBox* ckbFooterRepeat = nullptr;
    // "字体与外观"
    QWidget* TabFontColor = nullptr;
    QListWidget* lstFontSlots = nullptr; // item data: the slot number
    QLabel* LabelFontSample = nullptr;
    QPushButton* btnFont = nullptr; // "字体设置"
    QPushButton* btnBkColor = nullptr; // "背景色设置"
    QCheckBox* ckbShowBorder = nullptr;
    QSpinBox* spnBorderWidth = nullptr;
    QPushButton* btnBorderColor = nullptr;
    QCheckBox* ckbShowRowLine = nullptr;
    QSpinBox* spnRowLineWidth = nullptr;
    QPushButton* btnRowLineColor = nullptr;
    QCheckBox* ckbShowColLine = nullptr;
    QSpinBox* spnColLineWidth = nullptr;
    QPushButton* btnColLineColor = nullptr;
    QCheckBox* ckbAlternate = nullptr;
    QPushButton* btnAlternateColor = nullptr;
    // "打印策略"
    QWidget* TabPrintAdapt = nullptr;
    QButtonGroup* rgPrintAdapt = nullptr; // ids: the method 1, 2, 3, 5, 7
    QPlainTextEdit* memoPrintAdapt = nullptr;
    // The scheme buttons.
    QPushButton* btnSaveSet = nullptr; // "保存设置(&S)"
    QPushButton* btnSaveAsSet = nullptr; // "另存设置(&A)"
    QPushButton* btnDeleteSet = nullptr; // "删除设置(&D)"

protected:
    void btnOKClick() override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildShowPage();
    QWidget* BuildWidthPage();
    QWidget* BuildHeaderFooterPage();
    QWidget* BuildFontPage();
    QWidget* BuildPrintPage();
    QPushButton* ColorButton(const QString& name, int* value);

    void SortColumnsByNo();
    void FillColumnList();
    void FillSortList(int keepKey);
    void FillWidthList();
    void FillFormats();
    void FillAppearance();
    void FillHeaderFooter();
    void ShowFontSlot();
    void ShowPrintAdapt();
    void RefreshCaption();

    bool HasCheckedColumn() const;
    bool CheckEditRight(const QString& operation) const;
    void SaveAs();
    // Order of the visible columns (SequNo, GroupIndex) after columns were
    // shown or hidden.
    void Renumber();
    // Border, lines, colours, number and date formats from the controls, and
    // the formats of the columns and totals that follow from them.
    void CopySettings();

    void ColumnCheckChanged(QListWidgetItem* item);
    void SortColumnChange();
    void PageChanged();
    void WidthPosted();
    void FooterHeightChange(bool leaving);
    void btnFontClick();
    void btnBkColorClick();

    TRLFont* SlotFont(int slot);
    int* SlotBackColor(int slot);

    TRLReportInfo m_info;
    QString m_callerName;
    bool m_sortChoice = true;
    bool m_columnsChanged = false; // since the width list was filled
    bool m_filling = false; // controls set by the program run no handlers
    bool m_widthFilling = false;
    int m_borderColor = 0;
    int m_rowLineColor = 0;
    int m_colLineColor = 0;
    int m_alternateColor = 0;
};

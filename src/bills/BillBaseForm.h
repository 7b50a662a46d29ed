#pragma once
// The bill window: one bill (master row and, in multi-line windows, its lines)
// entered, saved, audited, voided, reversed, navigated, printed and exported.
// Every bill window derives from TBillBaseForm and only adds fields, lines,
// checks and calculations through the virtual operations below.
//
// Creation has two steps, because the set-up calls virtual operations that the
// concrete windows override: construct, then FormCreate() (CreateBillForm does
// both, and the window registry uses it).
//
// Master data lives in `cdsMaster` (read with the window's master statement
// plus a key condition); multi-line windows attach `cdsDetail` as its detail
// set, so one apply writes the bill and its lines in one transaction.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

#include "DesignerSource.h"
#include "WindowRegistry.h"

class DataSet;
class TBillTemplates;
namespace billflow {
struct BillRef;
struct Outcome;
} // namespace billflow
namespace rpt {
class Report;
class DataSetSource;
} // namespace rpt
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupCombo;
class Field;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

class TBillBaseForm : public QWidget, public IBillChild {
    Q_OBJECT
public:
    explicit TBillBaseForm(QWidget* parent = nullptr);
    ~TBillBaseForm() override;

    // Builds the window after construction: events, lookups, bindings.
    virtual void FormCreate();

    // --- components (names as the window's parts are known to rights and tests)
    DataSet* cdsMaster = nullptr;
    DataSet* cdsDetail = nullptr; // active only in multi-line windows
    DataSet* qryMasterPrint = nullptr;
    DataSet* qryDetailPrint = nullptr;
    QFrame* PanelTool = nullptr;
    QFrame* PanelMaster = nullptr; // the concrete window's master fields go here
    DBEdit* DBEditBillCode = nullptr;
    DBDateEdit* DBEditBillDate = nullptr;
    DBLookupCombo* DBLkupDeptID = nullptr;
    DBLookupCombo* DBLkupRepID = nullptr;
    DBEdit* DBEditRemark = nullptr;
    QLabel* LabelBillCode = nullptr;
    QLabel* LabelBillDate = nullptr;
    QLabel* LabelRemark = nullptr;
    QLabel* LabelDept = nullptr;
    QLabel* LabelRep = nullptr;
    QLabel* LabelModiOp = nullptr;
    QLabel* LabelAudiOp = nullptr;
    QLabel* LabelModiOpName = nullptr;
    QLabel* LabelAudiOpName = nullptr;
    QLabel* StatusBarTip = nullptr;
    QLabel* ImageAudited = nullptr;
    QLabel* ImageReversed = nullptr;
    QLabel* ImageRed = nullptr;
    QLabel* ImageVoid = nullptr;
    QLabel* ImageTemplate = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QToolButton* btnAuditing = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnExport = nullptr;
    QToolButton* btnOperator = nullptr;
    QPushButton* btnFind = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnCancelClose = nullptr;
    QPushButton* btnMulti = nullptr; // 多功能, hidden

    QAction* ActionMasterNew = nullptr;
    QAction* ActionMasterDelete = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionMasterFirst = nullptr;
    QAction* ActionMasterPrior = nullptr;
    QAction* ActionMasterNext = nullptr;
    QAction* ActionMasterLast = nullptr;
    QAction* ActionFindBill = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionSaveNew = nullptr;
    QAction* ActionSaveClose = nullptr;
    QAction* ActionCancelClose = nullptr;
    QAction* ActionAuditing = nullptr;
    QAction* ActionAntiAuditing = nullptr;
    QAction* ActionVoid = nullptr;
    QAction* ActionRevert = nullptr;
    QAction* ActionReverse = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* PrintAction = nullptr;
    QAction* PrintPrevAction = nullptr;
    QAction* PrnTempNewAction = nullptr;
    QAction* PrnTempEditAction = nullptr;
    QAction* PrnTempRestoreAction = nullptr;
    QAction* PrnTempDeleteAction = nullptr;
    QAction* ItemExportExcel = nullptr;
    QAction* ItemExportPDF = nullptr;
    QAction* ItemExportHTML = nullptr;
    QAction* ItemExportCSV = nullptr;
    QAction* ItemExportText = nullptr;
    QAction* ItemExportImage = nullptr;
    QAction* ActionDetailInsertLine = nullptr;
    QAction* ActionDetailDeleteLine = nullptr;
    QAction* ActionCtrlEnterKeyDown = nullptr;
    QAction* ActionShowFindListForm = nullptr;
    QAction* ActionMasterFind = nullptr;
    QMenu* MemuOperator = nullptr;
    QMenu* MenuAuditing = nullptr;
    QMenu* MenuMaster = nullptr;
    QMenu* MenuPrint = nullptr;
    QMenu* MenuExport = nullptr;
    QMenu* MenuDetail = nullptr;
    TBillTemplates* Templates = nullptr; // the chooser DBLkupTempID and the template commands
    rpt::Report* GridppReportPrint = nullptr;

    // --- the statements of the window. The master statement ("select * from
    // M_Transfer") names the master table; the print statement holds the
    // sections "--MasterPrint001".."--MasterPrint002" (and, for lines,
    // "--DetailPrint001".."--DetailPrint002").
    void SetMasterSQL(const QString& sql);
    QString MasterSQL() const { return m_masterSQL; }
    void SetPrintSQL(const QString& text) { m_printSQL = text; }
    QString PrintSQL() const { return m_printSQL; }
    QString MasterTableName() const { return m_tableName; }
    // Multi-line windows: the lines' table; they are read and written with the bill.
    void SetDetailTable(const QString& table);

    // --- window state
    int CurrentKeyID() const { return m_keyID; }
    bool IsNewBill() const { return m_newBill; }
    int AuditedAtLoad() const { return m_auditedAtLoad; }
    int BillPeriod() const { return m_billPeriod; }
    // The module the window's rights are kept under (its component name).
    QString ModuleName() const { return objectName(); }
    bool HasField(const QString& name) const;

    // --- IBillChild and the overridable operations, in the order of their slots
    void UnvoidBill() { UnvoidBillImpl(); }
    virtual bool AuditBill();
    virtual bool BeforeAudit() { return true; }
    virtual bool AntiAuditBill();
    virtual void AfterBillLoaded() { }
    virtual void AfterBillSaved();
    virtual void SetupDetailColumns(DBGrid*) { }
    virtual void AfterMasterOpened();
    virtual bool CanReverse();
    virtual bool CanEditBill();
    virtual bool HasPendingChanges();
    virtual void BeforeBillLoaded() { }
    virtual bool GetFollowUpInfo(QString& message);
    virtual bool CancelBill();
    virtual void OpenSelectionForFocus();
    virtual void EditDetail();
    virtual bool ValidateBill() { return true; }
    virtual bool DeleteBill();
    virtual void ClearDetails();
    virtual void FillPrintVariables();
    // Sets the parameters name, name + "小写" and name + "大写" to the print
    // master column's amount (a text "大写" parameter gets it in capital numerals).
    void SetAmountParams(const QString& name, const QString& column);
    virtual int GetCurrencyID() { return 0; }
    virtual double GetBillTotal();
    virtual QString GetTemplateTypeName();
    virtual void RefreshCalculated() { }
    void LoadBill(int keyID) override;
    virtual void UseTemplate() { }
    virtual void EditMaster();
    virtual void MasterOnNewRecord();
    virtual bool ValidateMaster();
    void NewBill() override;
    virtual bool IsBlankBill();
    void GuardMasterFieldChange(Field* field, const QString& caption, const QVariant& lastValue);
    virtual bool OpenPrintData();
    virtual bool PostPendingEdits();
    virtual void UpdateStateDisplay();
    virtual bool ReverseBill();
    virtual bool SaveBill();
    virtual void ArrangeControls();
    virtual void BindLookups();
    virtual void UpdateSaveButton();
    virtual void ApplyUserNames();
    virtual void HookEvents();
    virtual void HookMasterFields();
    virtual void UnhookEvents();
    virtual bool VoidBill();
    bool ConfirmLeaveBill() override;

    // --- navigation between the bills of this type (by code; templates apart)
    void FirstBill();
    void PriorBill();
    void NextBill();
    void LastBill();

    // --- services for the concrete windows
    // Opens the pick-from-list dialog for a master field (refused on audited,
    // voided and red bills) and writes the chosen key.
    void SelectMasterData(
        const QString& table, const QString& fieldName, bool searchCodes, const QString& statement = QString());
    // The refusal text when the bill cannot take a picked value; empty when it can.
    QString SelectionRefusal() const;
    void ShowTip(const QString& text);
    // Binds a lookup box to a list of the list data module (KeyID / Name), with
    // an ellipsis button running `onEllipsis`.
    void BindLookup(
        DBLookupCombo* box, const QString& fieldName, const QString& listName, std::function<void()> onEllipsis);
    // Commands as the buttons, menus and shortcuts run them.
    void ActionMasterNewExecute();
    void ActionSaveExecute();
    void ActionSaveNewExecute();
    void ActionSaveCloseExecute();
    void ActionCancelCloseExecute();
    void ActionAuditingExecute();
    void ActionAntiAuditingExecute();
    void ActionVoidExecute();
    void ActionRevertExecute();
    void ActionReverseExecute();
    void ActionFindBillExecute();
    void ActionDeleteExecute();
    void PrintActionExecute();
    void PrintPrevActionExecute();
    void ExportExecute(int type); // rpt::ExportType
    // The name an exported file of this bill is proposed under, without the
    // suffix: the template's title (else the window's) and the bill's code,
    // with what no file name may hold replaced by "_".
    QString ExportFileTitle() const;

    // Keeps the focused editor's typed text: moves the focus to 保存退出 (which
    // makes the editor write its text) and back.
    void CommitFocusedEditor();

protected:
    // The master panel's grid: row 0 holds the code and the date; concrete
    // windows add their fields below with AddMasterField.
    class QGridLayout* MasterGrid() const;
    // A caption and its box in the master grid (the label is the box's buddy,
    // so messages name the field by it); returns the label.
    QLabel* AddMasterField(int row, int column, const QString& caption, QWidget* box, int columnSpan = 1,
        const QString& labelName = QString());
    // The master panel's height when the window is laid out; its natural height in the base.
    virtual int MasterPanelHeight(int top) const;
    int BottomMargin() const { return m_bottomMargin; }
    void SetBottomMargin(int margin) { m_bottomMargin = margin; }
    // The caption of a label without its "：" (messages quote field captions so).
    static QString CaptionOf(const QLabel* label);

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The undoing of a void (the public name is that of the command's operation).
    virtual bool UnvoidBillImpl();
    // Draws a new bill code for the date (the table's codes, 4 digits, no prefix).
    QString DrawBillCode(const QDate& date);
    // Writes the bill through the life cycle; a typed code another user took
    // meanwhile asks for a new one. False with m_saveFailure empty when the
    // user declined a new code (nothing is lost), else the refusal's text.
    bool ApplyBill();
    // True while the code is the one the program proposed (not typed).
    bool CodeIsProposed() const;
    // The bill's Z_BillType code; 0 for a table of no bill type.
    int BillType() const;
    // The bill as this window loaded it (type, key, row version).
    billflow::BillRef LoadedBill() const;
    // After a change the life cycle made: the stored state read again into
    // the master row, without anything left to save.
    void RefreshStoredState();
    // Shows a refusal, or takes over the bill's new state (auditedNow: the
    // audited-at-load value to keep, -1 unchanged).
    bool ApplyStateChange(const billflow::Outcome& out, int auditedNow);
    // The right check of a command; refuses with "您对本模块没有\"<right>\"权限，
    // 不能进行\"<action>\"操作。".
    bool CheckRight(int kind, const QString& action);
    // Navigation by code: moves to the bill the statement finds (its first
    // column is a code); false when there is none.
    bool MoveToCode(const QString& statement, const QVariantList& binds);
    QString TemplateFilterSQL() const;
    void InstallEditGuard() { m_guardInstalled = true; }
    void RemoveEditGuard() { m_guardInstalled = false; }
    bool EditGuardInstalled() const { return m_guardInstalled; }
    // The after-edit guard on the master or lines switching into edit state.
    bool GuardEdit(bool quiet);
    void ShowOperatorNames();

    bool m_closingByCancel = false;
    bool m_lookupKeyFlag = false; // a lookup box with a selection window has focus
    bool m_gridKeyFlag = false; // the detail grid has focus
    int m_bottomMargin = 0;

private:
    // Print data, template and parameters ready for output; false when refused
    // (the user has been told why, except for a missing template).
    bool preparePrint(const QString& unsavedMessage, const QString& failedMessage, QString& workFile);
    // Exports the prepared bill (type is an rpt::ExportType) with the save
    // dialog proposing the template's title and the bill's code, as
    // "收入单_2026-12-0003.pdf", so one bill's file does not replace another's.
    bool exportPrepared(int type);
    void reloadTemplates();
    // The bill's print query and data for the template designer.
    DesignerSource printDesignerSource();
    void buildActions();
    void buildLayout();
    bool loadMaster(const QString& where, const QVariantList& binds);

    QString m_masterSQL;
    QString m_printSQL;
    QString m_tableName;
    QString m_detailTable;
    int m_keyID = 0;
    int m_billPeriod = 0;
    bool m_newBill = false;
    QString m_proposedCode; // the code the program drew last for this bill
    QString m_saveFailure; // why the last ApplyBill was refused
    int m_auditedAtLoad = 0;
    bool m_guardInstalled = false;
    bool m_arranged = false;
    std::unique_ptr<rpt::DataSetSource> m_printSource;
    std::unique_ptr<rpt::DataSetSource> m_designerPrintSource; // the designer's preview
};

// Constructs a bill window and builds it (the factory the registry uses).
template <class T> T* CreateBillForm(QWidget* parent = nullptr)
{
    auto* w = new T(parent);
    w->FormCreate();
    return w;
}

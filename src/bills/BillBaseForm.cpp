/*
 * Edits one bill at a time in a window: a master row (cdsMaster) with its optional lines
 * (cdsDetail) is loaded by key, edited through data-aware controls, and saved, audited, voided,
 * deleted or reversed. Toolbar buttons, menus and shortcuts all trigger the same actions, whose
 * slots check the operator's right and what the window shows, then hand the change to
 * billflow::BillLifecycle and adopt the stored state it leaves. The window's state lives in
 * m_newBill, m_keyID, m_proposedCode, m_billPeriod and m_auditedAtLoad, which NewBill, LoadBill,
 * the save and the state changes keep in step. SetMasterSQL and SetDetailTable must name the
 * tables before any load, FormCreate binds the controls that exist when it runs, and
 * ConfirmLeaveBill runs before anything replaces the shown bill. Printing and export open separate
 * read-only queries, write the chosen template to a work file and fill its parameters when the
 * report initializes.
 */
#include "BillBaseForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <functional>

#include "AppOptions.h"
#include "BillLifecycle.h"
#include "AppStyle.h"
#include "BillFields.h"
#include "BillTemplates.h"
#include "DBControls.h"
#include "DBGrid.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "DataSetSource.h"
#include "DbError.h"
#include "DbServer.h"
#include "FindList.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "PrintSeam.h"
#include "Report.h"
#include "SqlQuote.h"
#include "SqlText.h"
#include "Clock.h"

namespace {

// Every named statement of this window is a section of this resource; section() fills in its table
// and filter placeholders.
const QString kSqlFile = QStringLiteral(":/sql/bills/BillBaseForm.sql");
// SelectMasterData passes this as the current key when the field is null, instead of the field's
// value.
constexpr int kFocusKeyNone = -1000000000; // the picker's key for an empty field

// The table reaching here is m_tableName or m_detailTable, which SetMasterSQL and SetDetailTable
// keep only when IsSafeIdentifier accepts them, or empty. The filter is empty or the text
// TemplateFilterSQL builds.
QString section(const QString& name, const QString& table, const QString& filter = QString())
{
    return FillPlaceholders(
        SqlSection(kSqlFile, name), {QStringLiteral("##Table"), table, QStringLiteral("##Filter"), filter});
}

// Without a key the action is only a menu entry. With one it is added to the owner, because Qt
// fires an action's shortcut only for actions added to a widget. WidgetWithChildrenShortcut limits
// the key to focus inside this window, so two open bill windows do not share F5 or Ctrl+N.
QAction* makeAction(QWidget* owner, const QString& name, const QString& text, const QKeySequence& key = {})
{
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        owner->addAction(a);
    }
    return a;
}

QPushButton* makeButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Keeps the button from becoming the default one that Return presses while the focus is in an
    // editor.
    b->setAutoDefault(false);
    return b;
}

QToolButton* makeMenuButton(const QString& name, const QString& text, QMenu* menu, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setMenu(menu);
    // MenuButtonPopup splits the button: its main part emits clicked, which buildLayout wires to
    // an action, and its arrow opens the menu. Export and operator switch to InstantPopup because
    // they have no action of their own.
    b->setPopupMode(QToolButton::MenuButtonPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A stamp over the master panel: a state of the bill in red letters.
QLabel* makeStamp(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("QLabel { color: #c00000; border: 2px solid #c00000; border-radius: 4px;"
                                    " font-size: 16px; font-weight: bold; padding: 2px 8px; }"));
    // Stamps start hidden. UpdateStateDisplay shows the ones matching the bill's flags, and
    // ArrangeControls stacks them.
    l->hide();
    return l;
}

int periodOf(const QDate& d)
{
    // Turns a date into a comparable month number: year 2031, month 11 gives 203111. An invalid
    // date gives 0, which no valid date yields, so the next valid date always counts as a new
    // month.
    return d.isValid() ? d.year() * 100 + d.month() : 0;
}

} // namespace

// The four data sets all use the account-set connection. The master is keyed on KeyID and the
// lines on KeyID plus SecID. The two print queries are read-only and separate from the edited
// sets, so printing never disturbs pending edits.
TBillBaseForm::TBillBaseForm(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QFont f = AppStyle::programFont();
    f.setPixelSize(12);
    setFont(f);
    resize(780, 500);

    cdsMaster = new DataSet(this);
    cdsMaster->setObjectName(QStringLiteral("cdsMaster"));
    cdsMaster->setConnectionName(LinkData().UserDB().connectionName());
    cdsMaster->setKeyFields(QStringLiteral("KeyID"));
    cdsDetail = new DataSet(this);
    cdsDetail->setObjectName(QStringLiteral("cdsDetail"));
    cdsDetail->setConnectionName(LinkData().UserDB().connectionName());
    cdsDetail->setKeyFields(QStringLiteral("KeyID;SecID"));
    qryMasterPrint = new DataSet(this);
    qryMasterPrint->setObjectName(QStringLiteral("qryMasterPrint"));
    qryMasterPrint->setConnectionName(LinkData().UserDB().connectionName());
    qryMasterPrint->setReadOnly(true);
    qryDetailPrint = new DataSet(this);
    qryDetailPrint->setObjectName(QStringLiteral("qryDetailPrint"));
    qryDetailPrint->setConnectionName(LinkData().UserDB().connectionName());
    qryDetailPrint->setReadOnly(true);

    // The report is not a QObject child, so the destructor deletes it.
    GridppReportPrint = new rpt::Report;
    Templates = new TBillTemplates(this);
    // The designer asks the window for its fields and preview data through this callback;
    // printDesignerSource guards against the window being gone.
    Templates->designerSource = [this] { return printDesignerSource(); };
    // Actions and menus come first: buildLayout puts the menus on tool buttons and wires buttons
    // to the actions.
    buildActions();
    buildLayout();
}

TBillBaseForm::~TBillBaseForm()
{
    // The data sets are children and outlive this destructor body. Their callbacks capture this,
    // so they are cleared first, before any of them can fire on a half-destroyed window.
    UnhookEvents();
    delete GridppReportPrint;
}

void TBillBaseForm::buildActions()
{
    ActionMasterNew = makeAction(this, "ActionMasterNew", QStringLiteral("新开单据"), QKeySequence("Ctrl+N"));
    ActionMasterDelete = makeAction(this, "ActionMasterDelete", QStringLiteral("删除单据"), QKeySequence("Ctrl+D"));
    // Both this and ActionMasterDelete run ActionDeleteExecute. This one, without a shortcut, sits
    // in the operator menu and the other in the master panel's context menu.
    ActionDelete = makeAction(this, "ActionDelete", QStringLiteral("删除单据"));
    ActionMasterFirst = makeAction(this, "ActionMasterFirst", QStringLiteral("第一单"), QKeySequence("Ctrl+Home"));
    ActionMasterPrior = makeAction(this, "ActionMasterPrior", QStringLiteral("前单(&Q)"), QKeySequence("Ctrl+Left"));
    ActionMasterNext = makeAction(this, "ActionMasterNext", QStringLiteral("后单"), QKeySequence("Ctrl+Right"));
    ActionMasterLast = makeAction(this, "ActionMasterLast", QStringLiteral("最后单"), QKeySequence("Ctrl+End"));
    ActionFindBill = makeAction(this, "ActionFindBill", QStringLiteral("单据查找..."), QKeySequence("Ctrl+F"));
    ActionSave = makeAction(this, "ActionSave", QStringLiteral("保存(&S)"), QKeySequence("F5"));
    ActionSaveNew = makeAction(this, "ActionSaveNew", QStringLiteral("保存新增(&N)"), QKeySequence("Ctrl+F5"));
    ActionSaveClose = makeAction(this, "ActionSaveClose", QStringLiteral("保存退出(&O)"), QKeySequence("Shift+F5"));
    ActionCancelClose = makeAction(this, "ActionCancelClose", QStringLiteral("取消退出(&C)"), QKeySequence("Alt+F5"));
    ActionAuditing = makeAction(this, "ActionAuditing", QStringLiteral("审核"), QKeySequence("F9"));
    ActionAntiAuditing = makeAction(this, "ActionAntiAuditing", QStringLiteral("反审核"), QKeySequence("Ctrl+F9"));
    ActionVoid = makeAction(this, "ActionVoid", QStringLiteral("作废单据"));
    ActionRevert = makeAction(this, "ActionRevert", QStringLiteral("还原单据"));
    ActionReverse = makeAction(this, "ActionReverse", QStringLiteral("冲红单据"));
    ActionCopy = makeAction(this, "ActionCopy", QStringLiteral("复制单据"));
    PrintAction = makeAction(this, "PrintAction", QStringLiteral("打印"));
    PrintPrevAction = makeAction(this, "PrintPrevAction", QStringLiteral("打印预览"));
    PrnTempNewAction = makeAction(this, "PrnTempNewAction", QStringLiteral("新增打印样式"));
    PrnTempEditAction = makeAction(this, "PrnTempEditAction", QStringLiteral("编辑打印样式"));
    PrnTempRestoreAction = makeAction(this, "PrnTempRestoreAction", QStringLiteral("恢复打印样式"));
    PrnTempDeleteAction = makeAction(this, "PrnTempDeleteAction", QStringLiteral("删除打印样式"));
    ItemExportExcel = makeAction(this, "ItemExportExcel", QStringLiteral("Excel文件(&X)"));
    ItemExportPDF = makeAction(this, "ItemExportPDF", QStringLiteral("PDF文件(&P)"));
    ItemExportHTML = makeAction(this, "ItemExportHTML", QStringLiteral("HTML文件(&H)"));
    ItemExportCSV = makeAction(this, "ItemExportCSV", QStringLiteral("CSV文件(&C)"));
    ItemExportText = makeAction(this, "ItemExportText", QStringLiteral("文本文件(&T)"));
    ItemExportImage = makeAction(this, "ItemExportImage", QStringLiteral("图像文件(&I)"));
    ActionDetailInsertLine
        = makeAction(this, "ActionDetailInsertLine", QStringLiteral("插入明细行"), QKeySequence("Ctrl+Ins"));
    ActionDetailDeleteLine
        = makeAction(this, "ActionDetailDeleteLine", QStringLiteral("删除明细行"), QKeySequence("Ctrl+Del"));
    // These two actions have no text and appear in no menu; they only carry Ctrl+Return and F7,
    // which both open the picker of the focused lookup box.
    ActionCtrlEnterKeyDown = makeAction(this, "ActionCtrlEnterKeyDown", QString(), QKeySequence("Ctrl+Return"));
    ActionShowFindListForm = makeAction(this, "ActionShowFindListForm", QString(), QKeySequence("F7"));
    ActionMasterFind = makeAction(this, "ActionMasterFind", QStringLiteral("查找"), QKeySequence("F3"));

    // Some actions are in several menus, such as audit in both the audit menu and the master
    // context menu, so their text and enabled state change everywhere at once.
    MemuOperator = new QMenu(this);
    MemuOperator->setObjectName(QStringLiteral("MemuOperator"));
    MemuOperator->addActions({ActionRevert, ActionCopy, ActionVoid, ActionReverse, ActionDelete});
    MemuOperator->addSeparator();
    MemuOperator->addActions({ActionSave, ActionSaveNew, ActionSaveClose, ActionCancelClose});
    MenuAuditing = new QMenu(this);
    MenuAuditing->setObjectName(QStringLiteral("MenuAuditing"));
    MenuAuditing->addActions({ActionAuditing, ActionAntiAuditing});
    MenuMaster = new QMenu(this);
    MenuMaster->setObjectName(QStringLiteral("MenuMaster"));
    MenuMaster->addActions({ActionMasterNew, ActionMasterDelete, ActionAuditing, ActionAntiAuditing});
    MenuMaster->addSeparator();
    MenuMaster->addActions({ActionMasterFirst, ActionMasterPrior, ActionMasterNext, ActionMasterLast});
    MenuPrint = new QMenu(this);
    MenuPrint->setObjectName(QStringLiteral("MenuPrint"));
    MenuPrint->addActions({PrintPrevAction, PrintAction});
    MenuPrint->addSeparator();
    MenuPrint->addActions({PrnTempNewAction, PrnTempEditAction, PrnTempRestoreAction, PrnTempDeleteAction});
    MenuExport = new QMenu(QStringLiteral("导出"), this);
    MenuExport->setObjectName(QStringLiteral("MenuExport"));
    MenuExport->addActions(
        {ItemExportExcel, ItemExportPDF, ItemExportHTML, ItemExportCSV, ItemExportText, ItemExportImage});
    MenuDetail = new QMenu(this);
    MenuDetail->setObjectName(QStringLiteral("MenuDetail"));
    MenuDetail->addActions({ActionDetailInsertLine, ActionDetailDeleteLine});

    connect(ActionMasterNew, &QAction::triggered, this, &TBillBaseForm::ActionMasterNewExecute);
    connect(ActionMasterDelete, &QAction::triggered, this, &TBillBaseForm::ActionDeleteExecute);
    connect(ActionDelete, &QAction::triggered, this, &TBillBaseForm::ActionDeleteExecute);
    connect(ActionMasterFirst, &QAction::triggered, this, &TBillBaseForm::FirstBill);
    connect(ActionMasterPrior, &QAction::triggered, this, &TBillBaseForm::PriorBill);
    connect(ActionMasterNext, &QAction::triggered, this, &TBillBaseForm::NextBill);
    connect(ActionMasterLast, &QAction::triggered, this, &TBillBaseForm::LastBill);
    connect(ActionFindBill, &QAction::triggered, this, &TBillBaseForm::ActionFindBillExecute);
    connect(ActionSave, &QAction::triggered, this, &TBillBaseForm::ActionSaveExecute);
    connect(ActionSaveNew, &QAction::triggered, this, &TBillBaseForm::ActionSaveNewExecute);
    connect(ActionSaveClose, &QAction::triggered, this, &TBillBaseForm::ActionSaveCloseExecute);
    connect(ActionCancelClose, &QAction::triggered, this, &TBillBaseForm::ActionCancelCloseExecute);
    connect(ActionAuditing, &QAction::triggered, this, &TBillBaseForm::ActionAuditingExecute);
    connect(ActionAntiAuditing, &QAction::triggered, this, &TBillBaseForm::ActionAntiAuditingExecute);
    connect(ActionVoid, &QAction::triggered, this, &TBillBaseForm::ActionVoidExecute);
    connect(ActionRevert, &QAction::triggered, this, &TBillBaseForm::ActionRevertExecute);
    connect(ActionReverse, &QAction::triggered, this, &TBillBaseForm::ActionReverseExecute);
    connect(PrintAction, &QAction::triggered, this, &TBillBaseForm::PrintActionExecute);
    connect(PrintPrevAction, &QAction::triggered, this, &TBillBaseForm::PrintPrevActionExecute);
    connect(PrnTempNewAction, &QAction::triggered, Templates, &TBillTemplates::newTemplate);
    connect(PrnTempEditAction, &QAction::triggered, Templates, &TBillTemplates::editTemplate);
    connect(PrnTempRestoreAction, &QAction::triggered, Templates, &TBillTemplates::restoreTemplate);
    connect(PrnTempDeleteAction, &QAction::triggered, Templates, &TBillTemplates::deleteTemplate);
    const QList<QPair<QAction*, rpt::ExportType>> exports
        = {{ItemExportExcel, rpt::ExportType::Excel}, {ItemExportPDF, rpt::ExportType::Pdf},
            {ItemExportHTML, rpt::ExportType::Html}, {ItemExportCSV, rpt::ExportType::Csv},
            {ItemExportText, rpt::ExportType::Text}, {ItemExportImage, rpt::ExportType::Image}};
    // The export type is copied into each lambda by value and passed as an int, the form
    // ExportExecute and exportPrepared take.
    for (const auto& [action, type] : exports)
        connect(action, &QAction::triggered, this, [this, t = type] { ExportExecute(int(t)); });
    connect(ActionCtrlEnterKeyDown, &QAction::triggered, this, &TBillBaseForm::OpenSelectionForFocus);
    connect(ActionShowFindListForm, &QAction::triggered, this, &TBillBaseForm::OpenSelectionForFocus);
}

// The tool panel and the master panel use layouts. Every other control is placed by absolute
// geometry in ArrangeControls, which runs on show and resize.
void TBillBaseForm::buildLayout()
{
    PanelTool = new QFrame(this);
    PanelTool->setObjectName(QStringLiteral("PanelTool"));
    auto* tools = new QHBoxLayout(PanelTool);
    tools->setContentsMargins(6, 4, 6, 4);
    btnNew = makeButton(QStringLiteral("btnNew"), QStringLiteral("新开单据"), PanelTool);
    btnPrevious = makeButton(QStringLiteral("btnPrevious"), QStringLiteral("前单"), PanelTool);
    btnNext = makeButton(QStringLiteral("btnNext"), QStringLiteral("后单"), PanelTool);
    btnAuditing = makeMenuButton(QStringLiteral("btnAuditing"), QStringLiteral("审核"), MenuAuditing, PanelTool);
    btnPrint = makeMenuButton(QStringLiteral("btnPrint"), QStringLiteral("打印"), MenuPrint, PanelTool);
    btnExport = makeMenuButton(QStringLiteral("btnExport"), QStringLiteral("导出"), MenuExport, PanelTool);
    btnExport->setPopupMode(QToolButton::InstantPopup);
    btnOperator = makeMenuButton(QStringLiteral("btnOperator"), QStringLiteral("单据操作"), MemuOperator, PanelTool);
    btnOperator->setPopupMode(QToolButton::InstantPopup);
    btnFind = makeButton(QStringLiteral("btnFind"), QStringLiteral("单据查找"), PanelTool);
    // Toolbar buttons as wide as their captions, so the narrow windows keep the
    // template chooser in view.
    for (QPushButton* b : {btnNew, btnPrevious, btnNext, btnFind})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    tools->setSpacing(4);
    tools->addWidget(btnNew);
    tools->addWidget(btnPrevious);
    tools->addWidget(btnNext);
    tools->addWidget(btnAuditing);
    tools->addWidget(btnPrint);
    tools->addWidget(btnExport);
    tools->addWidget(btnOperator);
    tools->addWidget(btnFind);
    tools->addStretch(1);
    auto* chooserLabel = new QLabel(QStringLiteral("打印样式："), PanelTool);
    chooserLabel->setObjectName(QStringLiteral("LabelTempID"));
    // The chooser belongs to Templates and is only reparented here, so the template logic keeps
    // working with it while it sits in the toolbar.
    Templates->chooser()->setParent(PanelTool);
    Templates->chooser()->setMinimumWidth(120);
    chooserLabel->setBuddy(Templates->chooser());
    tools->addWidget(chooserLabel);
    tools->addWidget(Templates->chooser());
    // Buttons only trigger actions, so a button, its shortcut and its menu entry always run the
    // same slot with the same right checks.
    connect(btnNew, &QPushButton::clicked, ActionMasterNew, &QAction::trigger);
    connect(btnPrevious, &QPushButton::clicked, ActionMasterPrior, &QAction::trigger);
    connect(btnNext, &QPushButton::clicked, ActionMasterNext, &QAction::trigger);
    connect(btnAuditing, &QToolButton::clicked, ActionAuditing, &QAction::trigger);
    connect(btnPrint, &QToolButton::clicked, PrintAction, &QAction::trigger);
    connect(btnFind, &QPushButton::clicked, ActionFindBill, &QAction::trigger);

    PanelMaster = new QFrame(this);
    PanelMaster->setObjectName(QStringLiteral("PanelMaster"));
    // Right-clicking the master panel pops up MenuMaster at the click, mapped to screen
    // coordinates.
    PanelMaster->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PanelMaster, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { MenuMaster->popup(PanelMaster->mapToGlobal(p)); });
    // Row 0 holds code and date, with columns 1 and 3 stretching. Subclasses add their fields
    // below through AddMasterField, two grid columns per logical column.
    auto* grid = new QGridLayout(PanelMaster);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setHorizontalSpacing(8);
    LabelBillCode = new QLabel(QStringLiteral("单据编号："), PanelMaster);
    LabelBillCode->setObjectName(QStringLiteral("LabelBillCode"));
    DBEditBillCode = new DBEdit(PanelMaster);
    DBEditBillCode->setObjectName(QStringLiteral("DBEditBillCode"));
    DBEditBillCode->setDataField(QStringLiteral("BillCode"));
    LabelBillCode->setBuddy(DBEditBillCode);
    LabelBillDate = new QLabel(QStringLiteral("单据日期："), PanelMaster);
    LabelBillDate->setObjectName(QStringLiteral("LabelBillDate"));
    DBEditBillDate = new DBDateEdit(PanelMaster);
    DBEditBillDate->setObjectName(QStringLiteral("DBEditBillDate"));
    DBEditBillDate->setDataField(QStringLiteral("BillDate"));
    LabelBillDate->setBuddy(DBEditBillDate);
    grid->addWidget(LabelBillCode, 0, 0);
    grid->addWidget(DBEditBillCode, 0, 1);
    grid->addWidget(LabelBillDate, 0, 2);
    grid->addWidget(DBEditBillDate, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The stamps are children of the window, not of PanelMaster, so they can lie over the panel's
    // fields; ArrangeControls raises them above it.
    ImageAudited = makeStamp(QStringLiteral("ImageAudited"), QStringLiteral("已审核"), this);
    ImageReversed = makeStamp(QStringLiteral("ImageReversed"), QStringLiteral("已冲红"), this);
    ImageRed = makeStamp(QStringLiteral("ImageRed"), QStringLiteral("红单"), this);
    ImageVoid = makeStamp(QStringLiteral("ImageVoid"), QStringLiteral("已作废"), this);
    ImageTemplate = makeStamp(QStringLiteral("ImageTemplate"), QStringLiteral("单据模板"), this);

    LabelRemark = new QLabel(QStringLiteral("备注："), this);
    LabelRemark->setObjectName(QStringLiteral("LabelRemark"));
    DBEditRemark = new DBEdit(this);
    DBEditRemark->setObjectName(QStringLiteral("DBEditRemark"));
    DBEditRemark->setDataField(QStringLiteral("Remark"));
    LabelRemark->setBuddy(DBEditRemark);
    LabelDept = new QLabel(QStringLiteral("部门："), this);
    LabelDept->setObjectName(QStringLiteral("LabelDept"));
    DBLkupDeptID = new DBLookupCombo(this);
    DBLkupDeptID->setObjectName(QStringLiteral("DBLkupDeptID"));
    DBLkupDeptID->setDataField(QStringLiteral("DeptID"));
    LabelDept->setBuddy(DBLkupDeptID);
    LabelRep = new QLabel(QStringLiteral("经办人："), this);
    LabelRep->setObjectName(QStringLiteral("LabelRep"));
    DBLkupRepID = new DBLookupCombo(this);
    DBLkupRepID->setObjectName(QStringLiteral("DBLkupRepID"));
    DBLkupRepID->setDataField(QStringLiteral("RepID"));
    LabelRep->setBuddy(DBLkupRepID);
    LabelModiOp = new QLabel(QStringLiteral("制单："), this);
    LabelModiOp->setObjectName(QStringLiteral("LabelModiOp"));
    LabelModiOpName = new QLabel(this);
    LabelModiOpName->setObjectName(QStringLiteral("LabelModiOpName"));
    LabelAudiOp = new QLabel(QStringLiteral("审核："), this);
    LabelAudiOp->setObjectName(QStringLiteral("LabelAudiOp"));
    LabelAudiOpName = new QLabel(this);
    LabelAudiOpName->setObjectName(QStringLiteral("LabelAudiOpName"));
    for (QLabel* l : {LabelModiOpName, LabelAudiOpName}) {
        l->setMinimumWidth(80);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    btnSave = makeButton(QStringLiteral("btnSave"), QStringLiteral("保存(&S)"), this);
    btnSaveNew = makeButton(QStringLiteral("btnSaveNew"), QStringLiteral("保存新增(&N)"), this);
    btnSaveClose = makeButton(QStringLiteral("btnSaveClose"), QStringLiteral("保存退出(&O)"), this);
    btnCancelClose = makeButton(QStringLiteral("btnCancelClose"), QStringLiteral("取消退出(&C)"), this);
    // Hidden in the base window. ArrangeControls still places it at the left of the save buttons'
    // row for a subclass that shows it.
    btnMulti = makeButton(QStringLiteral("btnMulti"), QStringLiteral("多功能"), this);
    btnMulti->hide();
    connect(btnSave, &QPushButton::clicked, ActionSave, &QAction::trigger);
    connect(btnSaveNew, &QPushButton::clicked, ActionSaveNew, &QAction::trigger);
    connect(btnSaveClose, &QPushButton::clicked, ActionSaveClose, &QAction::trigger);
    connect(btnCancelClose, &QPushButton::clicked, ActionCancelClose, &QAction::trigger);

    StatusBarTip = new QLabel(this);
    StatusBarTip->setObjectName(QStringLiteral("StatusBarTip"));
    StatusBarTip->setAutoFillBackground(true);
    StatusBarTip->setContentsMargins(6, 2, 6, 2);
    StatusBarTip->setFixedHeight(22);
    // Sets the bar's initial background to the empty-tip colour.
    ShowTip(QString());
}

// Runs once the subclass has created its controls, because the control loop below only binds what
// exists at that moment.
void TBillBaseForm::FormCreate()
{
    m_closingByCancel = false;
    m_lookupKeyFlag = false;
    m_gridKeyFlag = false;
    // The save buttons stand this far above the bottom. The tip bar is 22 pixels high, so the
    // margin is 54 and in a 500-pixel window the buttons sit at y 446.
    m_bottomMargin = StatusBarTip->height() + 32;
    HookEvents();
    // Every data-aware control with a field is bound to the master; leaving one
    // clears the tip of the status bar.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* control = dynamic_cast<DataAwareControl*>(w);
        if (!control || control->dataField().isEmpty())
            continue;
        // A control the subclass already bound to another set, such as the lines, keeps that
        // binding. Every control with a field still gets the focus-out filter that clears the tip.
        if (!control->dataSet())
            control->bind(cdsMaster, control->dataField());
        w->installEventFilter(this);
    }
    BindLookups();
    ApplyUserNames();
    // A lookup box hands its focus to the combo inside it: the flag follows
    // the focus into any part of a box of this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        m_lookupKeyFlag = false;
        for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
            if (qobject_cast<DBLookupCombo*>(w)) {
                m_lookupKeyFlag = isAncestorOf(w);
                break;
            }
        }
    });
}

// ---------------------------------------------------------------- statements

void TBillBaseForm::SetMasterSQL(const QString& sql)
{
    // Only the table name is checked. The statement is kept whole, and loadMaster appends its
    // where clause to it, so it must end where a where clause may follow. A rejected name leaves
    // the table empty, and loadMaster then refuses every load.
    m_masterSQL = sql.trimmed();
    m_tableName = ExtractTableName(m_masterSQL);
    if (!IsSafeIdentifier(m_tableName))
        m_tableName.clear();
    cdsMaster->setTableName(m_tableName);
}

void TBillBaseForm::SetDetailTable(const QString& table)
{
    // A rejected or empty name means a window without lines: loading, linking and printing then
    // skip cdsDetail.
    m_detailTable = IsSafeIdentifier(table) ? table : QString();
    cdsDetail->setTableName(m_detailTable);
}

bool TBillBaseForm::HasField(const QString& name) const
{
    return cdsMaster->isActive() && cdsMaster->hasField(name);
}

// ---------------------------------------------------------------- events and guards

void TBillBaseForm::HookEvents()
{
    // Putting the master or a line into edit re-runs GuardEdit; a refusal aborts the edit that
    // started it. Inserting a line is guarded quietly, without a message.
    cdsMaster->onNewRecord = [this](DataSet&) { MasterOnNewRecord(); };
    cdsMaster->afterEdit = [this](DataSet&) {
        if (!GuardEdit(false))
            AbortOperation();
    };
    cdsDetail->afterEdit = [this](DataSet&) {
        if (!GuardEdit(false))
            AbortOperation();
    };
    cdsDetail->afterInsert = [this](DataSet&) { GuardEdit(true); };
    // Every change of edit state re-evaluates btnSave, which preparePrint also reads as the
    // unsaved test.
    connect(cdsMaster, &DataSet::stateChanged, this, [this] { UpdateSaveButton(); });
    connect(cdsDetail, &DataSet::stateChanged, this, [this] { UpdateSaveButton(); });
    InstallEditGuard();
}

void TBillBaseForm::UnhookEvents()
{
    RemoveEditGuard();
    if (cdsMaster) {
        cdsMaster->onNewRecord = nullptr;
        cdsMaster->afterEdit = nullptr;
    }
    if (cdsDetail) {
        cdsDetail->afterEdit = nullptr;
        cdsDetail->afterInsert = nullptr;
    }
}

bool TBillBaseForm::GuardEdit(bool quiet)
{
    // A new bill, a closed set, or a guard not yet installed never blocks an edit.
    if (!m_guardInstalled || m_newBill || !cdsMaster->isActive())
        return true;
    Field* audi = cdsMaster->field(QStringLiteral("AudiFlag"));
    Field* voidFlag = cdsMaster->field(QStringLiteral("VoidFlag"));
    Field* red = cdsMaster->field(QStringLiteral("RedFlag"));
    QString message;
    // The audit rule needs both the state at load (or after the last audit change here) and the
    // current flag. A bill un-audited by this window sets m_auditedAtLoad to 0 and stays editable.
    // The void rule reads the stored flag as well as the current one, so a void flag set only in
    // the buffer does not block.
    if (audi && m_auditedAtLoad != 0 && audi->asInt() != 0)
        message = QStringLiteral("当前单据已审核，修改将被取消。");
    else if (voidFlag && voidFlag->oldValue().toInt() != 0 && voidFlag->asInt() != 0)
        message = QStringLiteral("当前单据已作废，修改将被取消。");
    else if (red && red->asInt() == 2)
        message = QStringLiteral("当前单据是红单，不可修改，修改将被取消。");
    if (message.isEmpty())
        return true;
    if (!quiet)
        ShowInfo(message);
    // Refusing discards every pending change of master and lines, not only the edit just begun,
    // and returns false so the caller aborts.
    CancelBill();
    return false;
}

// Runs from AfterMasterOpened after each open, so the handlers are set on the fields of the
// current open.
void TBillBaseForm::HookMasterFields()
{
    if (Field* date = cdsMaster->field(QStringLiteral("BillDate"))) {
        date->onChange = [this](Field& f) {
            const QDate d = f.asDate();
            const int period = periodOf(d);
            // The program's "no date" draws no code of its own (the save refuses it).
            if (!d.isValid() || d <= NullDate() || period == m_billPeriod)
                return;
            m_billPeriod = period;
            if (FundOptions().GetInt(Opt::BillCodeByDate) == 1)
                cdsMaster->field(QStringLiteral("BillCode"))->setString(DrawBillCode(d));
            if (Field* due = cdsMaster->field(QStringLiteral("DueDate")))
                due->setDate(QDate(d.year(), d.month(), d.daysInMonth()));
        };
    }
    // A change of maker or auditor key refreshes both name labels.
    for (const char* name : {"ModiOpID", "AudiOpID"}) {
        if (Field* f = cdsMaster->field(QString::fromLatin1(name)))
            f->onChange = [this](Field&) { ShowOperatorNames(); };
    }
}

void TBillBaseForm::ShowOperatorNames()
{
    // A null key gives an empty name. A set key is looked up in T_Operator each time the labels
    // refresh.
    auto nameOf = [this](const char* field) {
        Field* f = cdsMaster->isActive() ? cdsMaster->field(QString::fromLatin1(field)) : nullptr;
        if (!f || f->isNull())
            return QString();
        return GetFieldByKey(QStringLiteral("T_Operator"), QStringLiteral("Name"), f->asInt());
    };
    LabelModiOpName->setText(nameOf("ModiOpID"));
    LabelAudiOpName->setText(nameOf("AudiOpID"));
}

void TBillBaseForm::AfterMasterOpened()
{
    HookMasterFields();
    // The lines are linked to the master only once: later opens find the master set and keep the
    // existing link.
    if (!m_detailTable.isEmpty() && !cdsDetail->master()) {
        cdsDetail->setMaster(cdsMaster, QStringLiteral("KeyID"), QStringLiteral("KeyID"));
    }
}

// ---------------------------------------------------------------- lookups

void TBillBaseForm::BindLookup(
    DBLookupCombo* box, const QString& fieldName, const QString& listName, std::function<void()> onEllipsis)
{
    // If ListData has no list of that name, the box stays bound to its field but has no list to
    // choose from.
    if (DataSet* list = ListData().query(listName))
        box->setListSource(list, QStringLiteral("KeyID"), QStringLiteral("Name"));
    box->setDataField(fieldName);
    // Only boxes given a handler show the ellipsis button, and only those react to Ctrl+Return and
    // F7 in OpenSelectionForFocus.
    if (onEllipsis) {
        box->setEllipsisVisible(true);
        connect(box, &DBLookupCombo::ellipsisClicked, this, std::move(onEllipsis));
    }
}

void TBillBaseForm::BindLookups()
{
    BindLookup(DBLkupDeptID, QStringLiteral("DeptID"), QStringLiteral("qryDept"), [this] {
        // The department picker runs the DeptPicker section with an empty filter. The employee
        // picker runs a plain select on T_Emp and also searches codes.
        SelectMasterData(QStringLiteral("T_Dept"), QStringLiteral("DeptID"), false, section("DeptPicker", QString()));
    });
    BindLookup(DBLkupRepID, QStringLiteral("RepID"), QStringLiteral("qryEmp"),
        [this] { SelectMasterData(QStringLiteral("T_Emp"), QStringLiteral("RepID"), true); });
}

// An empty result means selecting is allowed. It checks the current flag values only, whereas
// GuardEdit also looks at stored and load-time states.
QString TBillBaseForm::SelectionRefusal() const
{
    if (!cdsMaster->isActive())
        return QString();
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) != 0)
        return QStringLiteral("当前单据已审核，不可以修改。");
    if (intOf(cdsMaster, QStringLiteral("VoidFlag")) != 0)
        return QStringLiteral("当前单据已作废，不可以修改。");
    if (intOf(cdsMaster, QStringLiteral("RedFlag")) == 2)
        return QStringLiteral("当前单据是红单，不可以修改。");
    return QString();
}

void TBillBaseForm::SelectMasterData(
    const QString& table, const QString& fieldName, bool searchCodes, const QString& statement)
{
    const QString refusal = SelectionRefusal();
    if (!refusal.isEmpty()) {
        ShowInfo(refusal);
        return;
    }
    Field* f = cdsMaster->field(fieldName);
    if (!f)
        return;
    const bool wasEmpty = f->isNull();
    const QVariant previous = f->value();
    QString name;
    const QString sql = statement.isEmpty() ? QStringLiteral(" select * from ") + table : statement;
    // The picker returns a key, kSetNull to clear the field, or kUnchanged when the user left
    // without a choice.
    const int key = PickFromList(sql, wasEmpty ? kFocusKeyNone : int(f->asInt()), searchCodes, name, this);
    // The set must be in edit before a field is written. That edit passes GuardEdit too, which the
    // refusal check above has already anticipated.
    EditMaster();
    // Leaving the picker unchanged restores the old value, or keeps an empty field empty, so a
    // cancelled pick leaves the field as it was.
    if (key == TFindBaseForm::kSetNull || (key == TFindBaseForm::kUnchanged && wasEmpty))
        f->clear();
    else if (key == TFindBaseForm::kUnchanged)
        f->setValue(previous);
    else
        f->setInt(key);
}

void TBillBaseForm::OpenSelectionForFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // Only when the focus is inside a lookup box of this window. The nearest box up the parent
    // chain is used, and emitting ellipsisClicked runs the handler BindLookup connected, exactly
    // as a click would. A box without an ellipsis swallows the key.
    if (m_lookupKeyFlag) {
        for (QWidget* w = focus; w && w != this; w = w->parentWidget()) {
            if (auto* box = qobject_cast<DBLookupCombo*>(w)) {
                if (box->isEllipsisVisible())
                    emit box->ellipsisClicked();
                return;
            }
        }
    }
}

void TBillBaseForm::ShowTip(const QString& text)
{
    StatusBarTip->setText(text);
    QPalette p = StatusBarTip->palette();
    // An empty tip takes the button colour, so the bar blends in; any text gets the tooltip
    // background.
    p.setColor(
        QPalette::Window, text.isEmpty() ? palette().color(QPalette::Button) : palette().color(QPalette::ToolTipBase));
    StatusBarTip->setPalette(p);
}

// ---------------------------------------------------------------- new, load, save

QString TBillBaseForm::DrawBillCode(const QDate& date)
{
    try {
        m_proposedCode = NewBillCode(LinkData().UserDB(), m_tableName, QString(), 4, date);
        return m_proposedCode;
    } catch (const DbError& e) {
        ShowError(e.message());
        return QString();
    }
}

bool TBillBaseForm::CodeIsProposed() const
{
    Field* code = cdsMaster->isActive() ? cdsMaster->field(QStringLiteral("BillCode")) : nullptr;
    // Exact text equality with the last drawn code: a code typed to match it exactly also counts
    // as proposed, and any other edit makes it typed.
    return code && !m_proposedCode.isEmpty() && code->asString() == m_proposedCode;
}

int TBillBaseForm::BillType() const
{
    // Found by master table name, case-insensitively. An unknown table gives type 0.
    const billflow::BillKindInfo* kind = billflow::BillKindOfTable(m_tableName);
    return kind ? kind->type : 0;
}

billflow::BillRef TBillBaseForm::LoadedBill() const
{
    billflow::BillRef ref;
    ref.billType = BillType();
    ref.keyID = m_keyID;
    // The version is the field's current value, either as loaded or as refreshed after a state
    // change. The code is the stored one (oldValue), so messages name the bill as saved, not as
    // edited.
    ref.rowVersion = intOf(cdsMaster, QStringLiteral("RowVersion"));
    if (Field* code = cdsMaster->isActive() ? cdsMaster->field(QStringLiteral("BillCode")) : nullptr)
        ref.billCode = code->oldValue().toString();
    return ref;
}

void TBillBaseForm::RefreshStoredState()
{
    // Skipped while editing, so pending edits are never overwritten; also skipped when closed or
    // empty. A row that no longer exists leaves the set as it was.
    if (!cdsMaster->isActive() || cdsMaster->isEmpty() || cdsMaster->isEditing())
        return;
    QSqlQuery q(LinkData().UserDB());
    q.setForwardOnly(true);
    q.prepare(section("StoredState", m_tableName));
    q.addBindValue(m_keyID);
    if (!q.exec() || !q.next())
        return;
    QVariantMap stored;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        // The server may fold the names; the set knows them as written.
        if (Field* f = cdsMaster->field(rec.fieldName(i)))
            stored.insert(f->name(), q.value(i));
    }
    // Adopting the stored values is what ApplyStateChange relies on for the new flags, operators
    // and RowVersion, so nothing is left to save.
    cdsMaster->setStoredValues(stored);
}

bool TBillBaseForm::loadMaster(const QString& where, const QVariantList& binds)
{
    // The lines are closed before the master, so they never refer to a closed master.
    cdsDetail->close();
    cdsMaster->close();
    if (m_tableName.isEmpty())
        return false;
    if (!cdsMaster->open(m_masterSQL + where, binds)) {
        ShowError(cdsMaster->lastError());
        return false;
    }
    if (!m_detailTable.isEmpty()) {
        // The lines of the loaded bill only; they travel with it.
        const QString lines = section("DetailLines", m_detailTable);
        // With no master row, -1 is bound as the key, so the line set opens with its columns and
        // no rows.
        const QVariant key = cdsMaster->isEmpty() ? QVariant(-1) : cdsMaster->field(QStringLiteral("KeyID"))->value();
        if (!cdsDetail->open(lines, {key})) {
            ShowError(cdsDetail->lastError());
            return false;
        }
    }
    return true;
}

void TBillBaseForm::NewBill()
{
    try {
        // KeyID=-1 opens the master with its columns and no row, ready for the append that
        // follows.
        if (!loadMaster(QStringLiteral(" where KeyID=-1"), {}))
            return;
        AfterMasterOpened();
        // Appending fires onNewRecord, which fills key, date, code and flags. HookMasterFields has
        // already run, so BillDate's handler sees that fill.
        cdsMaster->append();
        // Set after the append, so m_keyID below reads the key MasterOnNewRecord drew.
        m_newBill = true;
        m_keyID = intOf(cdsMaster, QStringLiteral("KeyID"));
        m_auditedAtLoad = 0;
        RefreshCalculated();
        ShowOperatorNames();
        UpdateStateDisplay();
        UpdateSaveButton();
        // No template can be chosen for a bill not yet saved.
        Templates->closeChooser();
    } catch (const std::exception&) {
        ShowInfo(QStringLiteral("Error in TBillBaseForm.NewBill"));
    }
}

void TBillBaseForm::MasterOnNewRecord()
{
    try {
        // A key below 1 is drawn again; a counter that keeps giving none is an error.
        int key = 0;
        // For example draws of 0, 0 and 15 give 15; three draws below 1 raise the error. The catch
        // below replaces its text with a generic message.
        for (int attempt = 0; attempt < 3 && key < 1; ++attempt)
            key = NewKeyID(m_tableName);
        if (key < 1)
            throw DbError(QStringLiteral("没有可用的单据键值。"));
        cdsMaster->field(QStringLiteral("KeyID"))->setInt(key);
        const QDate work = CurrLogin.WorkDate.isValid() ? CurrLogin.WorkDate : Clock::today();
        // The period first: a new bill's date is no change of month.
        m_billPeriod = periodOf(work);
        cdsMaster->field(QStringLiteral("BillDate"))->setDate(work);
        cdsMaster->field(QStringLiteral("BillCode"))->setString(DrawBillCode(work));
        cdsMaster->field(QStringLiteral("ModiOpID"))->setInt(CurrLogin.OpID);
        // Only the flags the table has are zeroed.
        for (const char* flag : {"AudiFlag", "VoidFlag", "RedFlag", "TradTempFlag"}) {
            if (Field* f = cdsMaster->field(QString::fromLatin1(flag)))
                f->setInt(0);
        }
    } catch (const std::exception&) {
        ShowInfo(QStringLiteral("Error in TBillBaseForm.MasterOnNewRecord"));
    }
}

void TBillBaseForm::LoadBill(int keyID)
{
    BeforeBillLoaded();
    // On a failed load the window keeps its previous key and state, though both sets are already
    // closed.
    if (!loadMaster(QStringLiteral(" where KeyID=?"), {keyID}))
        return;
    m_newBill = false;
    m_keyID = keyID;
    // A loaded bill's code is stored, not proposed: a conflict over it during save is asked about.
    m_proposedCode.clear();
    // The period comes from the stored date, so only a real change of month draws a new code.
    m_billPeriod = periodOf(cdsMaster->isEmpty() ? QDate() : cdsMaster->field(QStringLiteral("BillDate"))->asDate());
    AfterMasterOpened();
    AfterBillLoaded();
    RefreshCalculated();
    // Read after AfterBillLoaded, so the subclass hook runs before the audit state is captured for
    // GuardEdit.
    m_auditedAtLoad = intOf(cdsMaster, QStringLiteral("AudiFlag"));
    ShowOperatorNames();
    UpdateStateDisplay();
    UpdateSaveButton();
    reloadTemplates();
}

void TBillBaseForm::reloadTemplates()
{
    // The template kind is the window's object name, unless a subclass overrides
    // GetTemplateTypeName.
    Templates->setKind(GetTemplateTypeName());
    Templates->reload();
}

// Moving the focus away makes the focused editor write its text into its field. checkBrowseMode
// then posts the master, and the focus goes back if the editor can still take it.
void TBillBaseForm::CommitFocusedEditor()
{
    QWidget* had = QApplication::focusWidget();
    if (!had || !isAncestorOf(had))
        return;
    btnSaveClose->setFocus(Qt::OtherFocusReason);
    // The editor writes what it holds when it loses the focus.
    cdsMaster->checkBrowseMode();
    if (had->isVisible() && had->isEnabled())
        had->setFocus(Qt::OtherFocusReason);
}

// A new bill nobody touched, with no lines, counts as blank. Saving it writes nothing, and leaving
// it asks nothing.
bool TBillBaseForm::IsBlankBill()
{
    if (!cdsMaster->isActive() || cdsMaster->state() != DataSetState::Insert || cdsMaster->isModified())
        return false;
    return !cdsDetail->isActive() || cdsDetail->isEmpty();
}

bool TBillBaseForm::PostPendingEdits()
{
    if (!cdsMaster->checkBrowseMode())
        return false;
    if (cdsDetail->isActive() && !cdsDetail->checkBrowseMode())
        return false;
    return true;
}

bool TBillBaseForm::HasPendingChanges()
{
    // Posting can fail, for example on a field's own check; then nothing counts as pending and the
    // caller goes on.
    if (!PostPendingEdits())
        return false;
    return cdsMaster->isActive() && cdsMaster->changeCount() > 0;
}

bool TBillBaseForm::SaveBill()
{
    CommitFocusedEditor();
    if (IsBlankBill())
        return true;
    bool red = false;
    if (m_newBill) {
        // A new bill's SaveTime takes the server clock, or the local clock when the server gives
        // none, and is posted to end the insert state before validation.
        QDateTime now = GetServerDateTime(LinkData().UserDB());
        if (!now.isValid())
            now = QDateTime::currentDateTime();
        if (Field* f = cdsMaster->field(QStringLiteral("SaveTime")))
            f->setDateTime(now);
        if (!cdsMaster->post())
            return false;
    } else {
        // A red bill skips ValidateMaster and ValidateBill: its code is not checked.
        red = intOf(cdsMaster, QStringLiteral("RedFlag")) == 2;
    }
    if (!PostPendingEdits())
        return false;
    if (!red && (!ValidateMaster() || !ValidateBill()))
        return false;
    bool ok = true;
    // SaveTime is stamped again just before applying, so it records the save itself and not when
    // editing began.
    if (HasPendingChanges()) {
        QDateTime now = GetServerDateTime(LinkData().UserDB());
        if (!now.isValid())
            now = QDateTime::currentDateTime();
        if (Field* f = cdsMaster->field(QStringLiteral("SaveTime"))) {
            f->setDateTime(now);
            cdsMaster->post();
        }
        if (ApplyBill()) {
            AfterBillSaved();
            m_newBill = false;
            m_keyID = intOf(cdsMaster, QStringLiteral("KeyID"));
        } else if (m_saveFailure.isEmpty()) {
            // The user chose to change the code himself: nothing is lost.
            DBEditBillCode->setFocus();
            ok = false;
        } else {
            // The window stays on the unsaved bill with its changes cancelled,
            // and says why the save was refused.
            cdsMaster->cancelUpdates();
            ShowInfo(m_saveFailure);
            ok = false;
        }
    }
    UpdateSaveButton();
    return ok;
}

bool TBillBaseForm::ApplyBill()
{
    // Everything is checked again inside the save's transaction: the version
    // this window loaded, the code (a code the program proposed moves on by
    // itself when another user took it meanwhile; a typed one is asked
    // about), and what the lines settle.
    m_saveFailure.clear();
    billflow::BillLifecycle flow;
    // Each CodeTaken answered Yes draws a fresh code for the bill date's month, posts it and saves
    // again. No returns false and leaves the typed code in place.
    for (;;) {
        const billflow::Outcome out = flow.Save(LoadedBill(), cdsMaster, m_newBill, CodeIsProposed());
        if (out.ok()) {
            // When the service moved a proposed code on for a new bill, the proposal follows it,
            // so the stored code still counts as proposed.
            if (!m_proposedCode.isEmpty() && out.billCode != m_proposedCode && m_newBill)
                m_proposedCode = out.billCode;
            return true;
        }
        if (out.refusal != billflow::Refusal::CodeTaken) {
            m_saveFailure = out.message;
            return false;
        }
        if (AskYesNo(QStringLiteral("单据编号已被其他单据占用，是否重新生成编号？")) != MsgButton::Yes)
            return false;
        EditMaster();
        cdsMaster->field(QStringLiteral("BillCode"))
            ->setString(DrawBillCode(fieldOf(cdsMaster, QStringLiteral("BillDate"))->asDate()));
        cdsMaster->post();
    }
}

// Refusals focus the field at fault and return false, which stops SaveBill before anything is
// applied.
bool TBillBaseForm::ValidateMaster()
{
    Field* date = cdsMaster->field(QStringLiteral("BillDate"));
    if (!date || date->isNull()) {
        ShowInfo(QStringLiteral("单据日期不可为空。"));
        DBEditBillDate->setFocus();
        return false;
    }
    // 1900-01-01 is the program's "no date": a bill dated so would show no
    // date and carry a code of 1900. Refused like a date out of the box's range.
    const QDate day = date->asDate();
    // The message is built from the date label without its colon and gives the range as the day
    // after NullDate up to 9999-12-31.
    if (!day.isValid() || day <= NullDate() || day > QDate(9999, 12, 31)) {
        ShowWarning(QStringLiteral("%1必须是%2至%3之间的日期（年-月-日）。")
                        .arg(LabelBillDate->text().remove(QStringLiteral("：")),
                            NullDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd")),
                            QStringLiteral("9999-12-31")));
        DBEditBillDate->setFocus();
        return false;
    }
    Field* code = cdsMaster->field(QStringLiteral("BillCode"));
    if (!code || code->asString().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("单据编号不可为空。"));
        DBEditBillCode->setFocus();
        return false;
    }
    // Binds this bill's key and the code to the SameCode statement; a count above 0 means the code
    // is taken. The service checks again when saving.
    const int others
        = QueryCount(section("SameCode", m_tableName), {intOf(cdsMaster, QStringLiteral("KeyID")), code->asString()});
    if (others > 0) {
        // A code the program proposed simply moves on; only a typed one is asked about.
        if (!CodeIsProposed()
            && AskYesNo(QStringLiteral("单据编号已被其他单据占用，是否重新生成编号？")) != MsgButton::Yes) {
            DBEditBillCode->setFocus();
            return false;
        }
        EditMaster();
        code->setString(DrawBillCode(date->asDate()));
        cdsMaster->post();
    }
    return true;
}

bool TBillBaseForm::CancelBill()
{
    try {
        // For a saved bill, changes already posted but not applied are discarded too. A new bill
        // keeps its posted row.
        cdsMaster->cancel();
        if (!m_newBill && cdsMaster->hasChanges())
            cdsMaster->cancelUpdates();
        if (cdsDetail->isActive()) {
            cdsDetail->cancel();
            if (!m_newBill && cdsDetail->hasChanges())
                cdsDetail->cancelUpdates();
        }
        ShowOperatorNames();
        UpdateSaveButton();
        return true;
    } catch (const std::exception&) {
        ShowInfo(QStringLiteral("Error in TListEditForm.CancelBill"));
        return false;
    }
}

// Returns true when the caller may replace or close the bill.
bool TBillBaseForm::ConfirmLeaveBill()
{
    CommitFocusedEditor();
    if (!cdsMaster->isActive() || IsBlankBill())
        return true;
    if (!HasPendingChanges())
        return true;
    // With the edit right the user chooses to save, discard or stay (false); without it, changes
    // are discarded without asking.
    if (HasRight(ModuleName(), rkEdit)) {
        switch (AskYesNoCancel(QStringLiteral("您已修改了当前单据的数据，是否保存？"))) {
        case MsgButton::Yes:
            return SaveBill();
        case MsgButton::No:
            return CancelBill();
        default:
            return false;
        }
    }
    return CancelBill();
}

void TBillBaseForm::AfterBillSaved()
{
    // Saving can turn a new bill into a saved one, which now has templates to choose.
    reloadTemplates();
}

void TBillBaseForm::EditMaster()
{
    if (cdsMaster->isActive() && !cdsMaster->isEditing())
        cdsMaster->edit();
}

void TBillBaseForm::EditDetail()
{
    if (cdsDetail->isActive() && !cdsDetail->isEditing())
        cdsDetail->edit();
}

void TBillBaseForm::ClearDetails()
{
    if (!cdsDetail->isActive())
        return;
    // Controls are disabled so the grid does not redraw for each deleted line. Deleting from the
    // last row down stops at the first refused delete rather than looping.
    cdsDetail->disableControls();
    while (!cdsDetail->isEmpty()) {
        cdsDetail->last();
        if (!cdsDetail->deleteRecord())
            break;
    }
    cdsDetail->enableControls();
}

bool TBillBaseForm::CanEditBill()
{
    // A new bill is always editable; a saved one only while neither audited nor voided.
    if (m_newBill)
        return true;
    return intOf(cdsMaster, QStringLiteral("AudiFlag")) == 0 && intOf(cdsMaster, QStringLiteral("VoidFlag")) == 0;
}

bool TBillBaseForm::GetFollowUpInfo(QString& message)
{
    // The base window reports no follow-up bills. A subclass returning true blocks un-audit and
    // reversal, with its message or a default one.
    message.clear();
    return false;
}

double TBillBaseForm::GetBillTotal()
{
    Field* f = cdsMaster->isActive() ? cdsMaster->field(QStringLiteral("TotalAmt")) : nullptr;
    // Money read as a double; 0 when the set is closed or has no TotalAmt.
    return f ? f->asMoney().toDouble() : 0;
}

QString TBillBaseForm::GetTemplateTypeName()
{
    return objectName();
}

// Used by subclasses for master fields the lines depend on. lastValue is the value before the
// change being judged.
void TBillBaseForm::GuardMasterFieldChange(Field* field, const QString& caption, const QVariant& lastValue)
{
    if (!field)
        return;
    // Once saved, the field goes back to its stored value with a warning.
    if (!m_newBill) {
        ShowInfo(QStringLiteral("单据一旦保存，") + caption + QStringLiteral("将不可更改！"), QStringLiteral("警告"));
        field->setValue(field->oldValue());
        return;
    }
    // On a new bill with lines, Yes deletes every line and No restores lastValue. Without lines
    // the change simply stands.
    if (cdsDetail->isActive() && !cdsDetail->isEmpty()) {
        if (AskYesNo(QStringLiteral("改变") + caption + QStringLiteral("将删除所有的明细记录，是否继续？"))
            == MsgButton::Yes)
            ClearDetails();
        else
            field->setValue(lastValue);
    }
}

void TBillBaseForm::ApplyUserNames()
{
    // The caption becomes the configured item name, keeping the full-width colon only if the label
    // had one.
    if (auto* label = findChild<QLabel*>(QStringLiteral("LabelItemName"))) {
        const bool colon = label->text().contains(QStringLiteral("："));
        label->setText(UDNames.Item + (colon ? QStringLiteral("：") : QString()));
    }
}

// ---------------------------------------------------------------- audit, void, delete, reverse

bool TBillBaseForm::CheckRight(int kind, const QString& action)
{
    return CheckCommandRight(ModuleName(), kind, action);
}

// Refusals shown here come before the service, which checks the same rules again inside its
// transaction.
bool TBillBaseForm::AuditBill()
{
    if (!CheckRight(rkAudit, QStringLiteral("审核")))
        return false;
    if (IsBlankBill())
        return false;
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) >= 1) {
        ShowInfo(QStringLiteral("当前单据已审核,不需要再次审核。"));
        return false;
    }
    if (intOf(cdsMaster, QStringLiteral("VoidFlag")) >= 1) {
        ShowInfo(QStringLiteral("当前单据已被作废，不可以被审核。"));
        return false;
    }
    // A red bill is audited without a save or BeforeAudit; any other bill is saved first, so the
    // audit never runs over unsaved edits.
    if (intOf(cdsMaster, QStringLiteral("RedFlag")) != 2) {
        if (!SaveBill() || !BeforeAudit())
            return false;
    }
    // With SameMakeAudi 0 the maker may not audit his own bill: the stored ModiOpID is compared
    // with the logged-in operator.
    if (FundOptions().GetInt(Opt::SameMakeAudi) == 0
        && intOf(cdsMaster, QStringLiteral("ModiOpID")) == CurrLogin.OpID) {
        ShowInfo(QStringLiteral("审核与制单不可以是同一个人。"));
        return false;
    }
    return ApplyStateChange(billflow::BillLifecycle().Audit(LoadedBill()), 1);
}

// auditedNow is 1 after an audit, 0 after an un-audit, and -1 when the change leaves
// m_auditedAtLoad as it is.
bool TBillBaseForm::ApplyStateChange(const billflow::Outcome& out, int auditedNow)
{
    if (!out.ok()) {
        ShowInfo(out.message);
        return false;
    }
    // What the database now holds; nothing is left to save.
    RefreshStoredState();
    if (auditedNow >= 0)
        m_auditedAtLoad = auditedNow;
    ShowOperatorNames();
    UpdateStateDisplay();
    UpdateSaveButton();
    return true;
}

bool TBillBaseForm::AntiAuditBill()
{
    if (!CheckRight(rkAudit, QStringLiteral("反审核")))
        return false;
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) == 0) {
        ShowInfo(QStringLiteral("当前单据尚未审核，不可以反审核。"));
        return false;
    }
    if (intOf(cdsMaster, QStringLiteral("RedFlag")) == 1) {
        ShowInfo(QStringLiteral("当前单据已被冲红，不可以反审核。"));
        return false;
    }
    QString message;
    if (GetFollowUpInfo(message)) {
        ShowInfo(message.isEmpty() ? QStringLiteral("当前单据已有后续业务发生，不可以反审核。")
                                   : message + QStringLiteral("，不可以反审核。"));
        return false;
    }
    // The confirmation is asked only when the AntiAudiQuery option is 1; otherwise the un-audit
    // goes straight to the service.
    if (FundOptions().GetInt(Opt::AntiAudiQuery) == 1
        && AskYesNo(QStringLiteral("单据反审核后将被即时保存，是否继续？")) != MsgButton::Yes)
        return false;
    return ApplyStateChange(billflow::BillLifecycle().AntiAudit(LoadedBill()), 0);
}

bool TBillBaseForm::VoidBill()
{
    if (!CheckRight(rkVoid, QStringLiteral("作废")))
        return false;
    if (intOf(cdsMaster, QStringLiteral("TradTempFlag")) > 0) {
        ShowInfo(QStringLiteral("当前单据是单据模板，不可以作废！"));
        return false;
    }
    if (m_newBill) {
        ShowInfo(QStringLiteral("新增单据没有保存，不可以作废！"));
        return false;
    }
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) != 0) {
        ShowInfo(QStringLiteral("当前单据已审核,不可以作废。"));
        return false;
    }
    if (intOf(cdsMaster, QStringLiteral("VoidFlag")) != 0) {
        ShowInfo(QStringLiteral("当前单据已被作废，不需要再次作废。"));
        return false;
    }
    // Pending edits are saved first; a failed save stops the void.
    if (!SaveBill())
        return false;
    return ApplyStateChange(billflow::BillLifecycle().Void(LoadedBill()), -1);
}

// Asked every time, unlike the un-audit question, which an option controls.
bool TBillBaseForm::UnvoidBillImpl()
{
    if (!CheckRight(rkVoid, QStringLiteral("取消作废")))
        return false;
    if (AskYesNo(QStringLiteral("单据取消作废后将被即时保存，是否继续？")) != MsgButton::Yes)
        return false;
    return ApplyStateChange(billflow::BillLifecycle().Unvoid(LoadedBill()), -1);
}

bool TBillBaseForm::DeleteBill()
{
    // Deleting is a change of the books: the edit right, as saving.
    if (!CheckRight(rkEdit, QStringLiteral("删除单据")))
        return false;
    // These checks compare with 1, while the service judges the stored flags again and refuses
    // with its own text.
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) == 1) {
        ShowInfo(QStringLiteral("当前单据已审核，不可以被删除！"));
        return false;
    }
    if (intOf(cdsMaster, QStringLiteral("VoidFlag")) == 1) {
        ShowInfo(QStringLiteral("单据已作废，不可以被删除！"));
        return false;
    }
    if (AskYesNo(QStringLiteral("单据删除不可恢复，是否确认删除？")) != MsgButton::Yes)
        return false;
    // A new bill was never stored: it is discarded and a fresh one started.
    if (m_newBill) {
        CancelBill();
        NewBill();
        return true;
    }
    // The bill shown afterwards: the next by code, else the previous one.
    const QString code = cdsMaster->field(QStringLiteral("BillCode"))->oldValue().toString();
    const QString filter = TemplateFilterSQL();
    QVariant found = QueryValue(section("NextCode", m_tableName, filter), {code});
    if (found.isNull() || !found.isValid())
        found = QueryValue(section("PriorCode", m_tableName, filter), {code});
    int nextKey = 0;
    if (found.isValid() && !found.isNull())
        nextKey = QueryValue(section("KeyOfCode", m_tableName), {found}).toInt();
    // Cancelling the edit puts the fields back to stored values, so LoadedBill sends the loaded
    // RowVersion.
    cdsMaster->cancel();
    const billflow::Outcome out = billflow::BillLifecycle().Delete(LoadedBill());
    if (!out.ok()) {
        ShowInfo(out.message);
        return false;
    }
    // With no neighbour found, a new bill is shown instead.
    if (nextKey > 0)
        LoadBill(nextKey);
    else
        NewBill();
    UpdateStateDisplay();
    return true;
}

bool TBillBaseForm::CanReverse()
{
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) == 0) {
        ShowInfo(QStringLiteral("当前单据未审核，不可以被冲红。"));
        return false;
    }
    const int red = intOf(cdsMaster, QStringLiteral("RedFlag"));
    if (red == 1) {
        ShowInfo(QStringLiteral("当前单据已被冲红，不可以再被冲红。"));
        return false;
    }
    if (red == 2) {
        ShowInfo(QStringLiteral("当前单据已是红单，不可以被冲红。"));
        return false;
    }
    QString message;
    if (GetFollowUpInfo(message)) {
        ShowInfo(message.isEmpty() ? QStringLiteral("当前单据已被后续单据引用，不可以被冲红。")
                                   : message + QStringLiteral("，不可以被冲红。"));
        return false;
    }
    return true;
}

bool TBillBaseForm::ReverseBill()
{
    // A reversal undoes an audited bill: the audit right.
    if (!CheckRight(rkAudit, QStringLiteral("冲红单据")))
        return false;
    if (!CanReverse())
        return false;
    // The red bill's code is drawn for the work date's month, with today standing in when no work
    // date is set.
    const QDate work = CurrLogin.WorkDate.isValid() ? CurrLogin.WorkDate : Clock::today();
    const billflow::Outcome out = billflow::BillLifecycle().Reverse(LoadedBill(), work);
    if (!out.ok()) {
        ShowInfo(out.message);
        return false;
    }
    // The window moves to the red bill the service created.
    LoadBill(out.keyID);
    return true;
}

// ---------------------------------------------------------------- display

void TBillBaseForm::UpdateStateDisplay()
{
    const int audi = intOf(cdsMaster, QStringLiteral("AudiFlag"));
    const int red = intOf(cdsMaster, QStringLiteral("RedFlag"));
    const int voidFlag = intOf(cdsMaster, QStringLiteral("VoidFlag"));
    const int templ = intOf(cdsMaster, QStringLiteral("TradTempFlag"));
    btnAuditing->setText(audi <= 0 ? QStringLiteral("审核") : QStringLiteral("反审核"));
    ActionAuditing->setText(audi <= 0 ? QStringLiteral("审核") : QStringLiteral("反审核"));
    ImageAudited->setVisible(audi > 0);
    ImageReversed->setVisible(red == 1);
    // Any RedFlag other than 0 and 1 shows the red-bill stamp.
    ImageRed->setVisible(red != 0 && red != 1);
    ImageVoid->setVisible(voidFlag > 0);
    ImageTemplate->setVisible(templ > 0);
    // A template cannot be saved and renewed; the save-new button and action are disabled for it.
    btnSaveNew->setEnabled(templ <= 0);
    ActionSaveNew->setEnabled(templ <= 0);
    ActionCopy->setVisible(!m_newBill);
    ActionRevert->setText(m_newBill ? QStringLiteral("清除单据") : QStringLiteral("还原单据"));
    ActionVoid->setText(voidFlag == 1 ? QStringLiteral("取消作废") : QStringLiteral("作废单据"));
    // Void and un-void are hidden once the bill is audited.
    ActionVoid->setVisible(audi == 0);
    // Stamps change visibility here, and ArrangeControls stacks only visible ones.
    ArrangeControls();
}

void TBillBaseForm::UpdateSaveButton()
{
    const bool pending = cdsMaster->isActive()
        && (cdsMaster->isEditing() || cdsMaster->changeCount() > 0
            || (cdsDetail->isActive() && cdsDetail->isEditing()));
    // btnSave shows whether anything is pending, and preparePrint reads it to refuse printing
    // unsaved bills. ActionSave stays enabled, so F5 always attempts a save.
    btnSave->setEnabled(pending);
    ActionSave->setEnabled(true);
}

// ---------------------------------------------------------------- layout

void TBillBaseForm::ArrangeControls()
{
    const int w = width();
    const int h = height();
    PanelTool->setGeometry(0, 0, w, PanelTool->sizeHint().height());
    const int top = PanelTool->geometry().bottom() + 8;
    // A 780-pixel window gives a 748-pixel panel at x 16; the panel is never narrower than 200.
    const int panelWidth = std::max(200, w - 32);
    PanelMaster->setGeometry(16, top, panelWidth, MasterPanelHeight(top));
    // The stamps stand at the right of the master panel, one under another.
    int stampY = top;
    for (QLabel* stamp : {ImageAudited, ImageReversed, ImageRed, ImageVoid, ImageTemplate}) {
        stamp->adjustSize();
        // Every stamp is moved to the panel's right edge, but only visible ones move the next one
        // down, so visible stamps stack without gaps.
        stamp->move(PanelMaster->geometry().right() - stamp->width() - 8, stampY);
        stamp->raise();
        if (stamp->isVisible())
            stampY += stamp->height() + 4;
    }
    const int remarkY = PanelMaster->geometry().bottom() + 12;
    LabelRemark->adjustSize();
    LabelRemark->move(16, remarkY + 3);
    DBEditRemark->setGeometry(16 + LabelRemark->width() + 8, remarkY,
        std::max(60, panelWidth - LabelRemark->width() - 24), DBEditRemark->sizeHint().height());

    // The lookup row sits 30 pixels above the buttons: with height 500 and margin 54, buttons at
    // 446 and this row at 416.
    const int rowY = h - m_bottomMargin - 30;
    int x = 16;
    // Each label is placed at x and its box after it, with x then advancing by the box width plus
    // the gap.
    auto place = [&](QLabel* label, QWidget* box, int gapAfter, int boxWidth) {
        label->adjustSize();
        label->move(x, rowY + 3);
        x += label->width();
        box->setGeometry(x, rowY + 1, boxWidth, box->sizeHint().height());
        x += boxWidth + gapAfter;
    };
    place(LabelDept, DBLkupDeptID, 16, 150);
    place(LabelRep, DBLkupRepID, 24, 100);
    place(LabelModiOp, LabelModiOpName, 12, 80);
    place(LabelAudiOp, LabelAudiOpName, 0, 80);

    const int buttonY = h - m_bottomMargin;
    // The save buttons start 400 pixels from the right edge and follow one another 6 pixels apart.
    int bx = w - 400;
    for (QPushButton* b : {btnSave, btnSaveNew, btnSaveClose, btnCancelClose}) {
        b->adjustSize();
        b->move(bx, buttonY);
        bx += b->width() + 6;
    }
    btnMulti->move(PanelMaster->x(), buttonY);
    // The tip bar fills the bottom strip the width of the window.
    StatusBarTip->setGeometry(0, h - StatusBarTip->height(), w, StatusBarTip->height());
}

int TBillBaseForm::MasterPanelHeight(int) const
{
    // The top argument is unused here; the panel takes its size hint, at least 40 pixels.
    return std::max(PanelMaster->sizeHint().height(), 40);
}

QGridLayout* TBillBaseForm::MasterGrid() const
{
    return static_cast<QGridLayout*>(PanelMaster->layout());
}

// Logical column c places the label at grid column 2c and the box from 2c+1 over 2·span−1 columns:
// column 1 with span 2 puts the label at 2 and the box over 3 to 5.
QLabel* TBillBaseForm::AddMasterField(
    int row, int column, const QString& caption, QWidget* box, int columnSpan, const QString& labelName)
{
    auto* label = new QLabel(caption, PanelMaster);
    QString name = labelName;
    if (name.isEmpty()) {
        // "DBLkupOutAccID" -> "LabelOutAccID"
        name = box->objectName();
        // The first matching prefix is cut off; a name with none of them keeps its whole text
        // after "Label".
        for (const char* prefix : {"DBLkup", "DBDateEdit", "DBAmountEdit", "DBEdit", "DBCheckBox", "DBMemo"}) {
            if (name.startsWith(QLatin1String(prefix))) {
                name = name.mid(int(qstrlen(prefix)));
                break;
            }
        }
        name.prepend(QStringLiteral("Label"));
    }
    label->setObjectName(name);
    label->setBuddy(box);
    box->setParent(PanelMaster);
    MasterGrid()->addWidget(label, row, column * 2);
    MasterGrid()->addWidget(box, row, column * 2 + 1, 1, columnSpan * 2 - 1);
    return label;
}

QString TBillBaseForm::CaptionOf(const QLabel* label)
{
    // Strips accelerator marks and both colon forms: "&Dept：" gives "Dept".
    QString t = label ? label->text() : QString();
    t.remove(QLatin1Char('&'));
    t.remove(QStringLiteral("："));
    t.remove(QLatin1Char(':'));
    return t.trimmed();
}

void TBillBaseForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    ArrangeControls();
    // Until the first show, resizes do not arrange the controls.
    m_arranged = true;
}

void TBillBaseForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_arranged)
        ArrangeControls();
}

void TBillBaseForm::closeEvent(QCloseEvent* e)
{
    // Save-and-close and cancel-and-close set the flag first, so the close skips the question.
    if (m_closingByCancel || ConfirmLeaveBill())
        e->accept();
    else
        e->ignore();
}

bool TBillBaseForm::eventFilter(QObject* o, QEvent* e)
{
    // Only focus-outs clear the tip; every event still passes on.
    if (e->type() == QEvent::FocusOut)
        ShowTip(QString());
    return QWidget::eventFilter(o, e);
}

// ---------------------------------------------------------------- navigation

QString TBillBaseForm::TemplateFilterSQL() const
{
    if (!cdsMaster->isActive() || !cdsMaster->hasField(QStringLiteral("TradTempFlag")))
        return QString();
    // A window showing a template moves only between templates, any other bill only between
    // ordinary bills. Without a TradTempFlag column there is no filter.
    return ImageTemplate->isVisible() ? QStringLiteral(" and TradTempFlag=1 ") : QStringLiteral(" and TradTempFlag=0 ");
}

bool TBillBaseForm::MoveToCode(const QString& statement, const QVariantList& binds)
{
    const QVariant found = QueryValue(statement, binds);
    if (!found.isValid() || found.isNull())
        return false;
    // The statement yields a code, and the key comes from it. The result is true whenever a code
    // was found, even when it is the bill already shown.
    const int key = QueryValue(section("KeyOfCode", m_tableName), {found}).toInt();
    if (key > 0 && key != m_keyID)
        LoadBill(key);
    return true;
}

void TBillBaseForm::FirstBill()
{
    // The filter is taken from the bill shown when the command came, before ConfirmLeaveBill may
    // save or discard it.
    const QString filter = TemplateFilterSQL();
    if (!ConfirmLeaveBill())
        return;
    MoveToCode(section("FirstCode", m_tableName, filter), {});
    btnPrevious->setEnabled(false);
}

void TBillBaseForm::LastBill()
{
    const QString filter = TemplateFilterSQL();
    if (!ConfirmLeaveBill())
        return;
    MoveToCode(section("LastCode", m_tableName, filter), {});
    btnPrevious->setEnabled(true);
}

void TBillBaseForm::PriorBill()
{
    // The code the bill had before the confirmation, even if its box was emptied.
    Field* code = cdsMaster->isActive() ? cdsMaster->field(QStringLiteral("BillCode")) : nullptr;
    // A code box emptied by the user falls back to the stored code, so the prior bill is still
    // found.
    QString current = code ? code->asString() : QString();
    if (current.isEmpty() && code)
        current = code->oldValue().toString();
    const QString filter = TemplateFilterSQL();
    if (!ConfirmLeaveBill())
        return;
    if (!MoveToCode(section("PriorCode", m_tableName, filter), {current}))
        btnPrevious->setEnabled(false);
    btnNext->setEnabled(true);
}

void TBillBaseForm::NextBill()
{
    Field* code = cdsMaster->isActive() ? cdsMaster->field(QStringLiteral("BillCode")) : nullptr;
    const QString current = code ? code->asString() : QString();
    const QString filter = TemplateFilterSQL();
    const bool showingTemplate = ImageTemplate->isVisible();
    if (!ConfirmLeaveBill())
        return;
    // Past the last ordinary bill, next opens a new bill; a template window stays on its last
    // template.
    if (!MoveToCode(section("NextCode", m_tableName, filter), {current}) && !showingTemplate) {
        NewBill();
        UpdateStateDisplay();
    }
    btnPrevious->setEnabled(true);
}

// ---------------------------------------------------------------- commands

void TBillBaseForm::ActionMasterNewExecute()
{
    if (!ConfirmLeaveBill())
        return;
    NewBill();
    UpdateStateDisplay();
}

void TBillBaseForm::ActionSaveExecute()
{
    if (!CheckRight(rkEdit, QStringLiteral("保存")))
        return;
    SaveBill();
    UpdateStateDisplay();
}

void TBillBaseForm::ActionSaveNewExecute()
{
    if (!CheckRight(rkEdit, QStringLiteral("保存新增")))
        return;
    if (!SaveBill())
        return;
    NewBill();
    UpdateStateDisplay();
}

void TBillBaseForm::ActionSaveCloseExecute()
{
    if (!CheckRight(rkEdit, QStringLiteral("保存退出")))
        return;
    if (!SaveBill())
        return;
    m_closingByCancel = true; // saved: nothing left to ask about
    close();
}

void TBillBaseForm::ActionCancelCloseExecute()
{
    m_closingByCancel = true;
    CancelBill();
    close();
}

void TBillBaseForm::ActionAuditingExecute()
{
    // The audit button and F9 toggle: an audited bill is un-audited, any other audited.
    if (intOf(cdsMaster, QStringLiteral("AudiFlag")) != 0)
        AntiAuditBill();
    else
        AuditBill();
}

void TBillBaseForm::ActionAntiAuditingExecute()
{
    AntiAuditBill();
}

void TBillBaseForm::ActionVoidExecute()
{
    if (!cdsMaster->isActive() || !cdsMaster->hasField(QStringLiteral("VoidFlag")))
        return;
    // VoidFlag 1 means un-void, anything else void. A set without that column ignores the command.
    if (intOf(cdsMaster, QStringLiteral("VoidFlag")) == 1)
        UnvoidBill();
    else
        VoidBill();
}

void TBillBaseForm::ActionRevertExecute()
{
    // A new bill is cleared and restarted; a saved one discards its changes and reloads from the
    // database.
    if (m_newBill) {
        CancelBill();
        NewBill();
        UpdateStateDisplay();
    } else {
        CancelBill();
        LoadBill(m_keyID);
    }
}

void TBillBaseForm::ActionReverseExecute()
{
    ReverseBill();
}

void TBillBaseForm::ActionDeleteExecute()
{
    DeleteBill();
}

void TBillBaseForm::ActionFindBillExecute()
{
    // The search opens preset to this window's bill type (its own right check).
    OpenFilterBill(QueryValue(section("BillTypeOfTable", QString()), {m_tableName.toUpper()}).toInt());
}

// ---------------------------------------------------------------- printing

bool TBillBaseForm::OpenPrintData()
{
    // The lines are opened first, and an empty section or failed open ends the attempt. Each
    // section lies between its two marker comments in m_printSQL, with the key condition appended
    // to it.
    const QVariantList key {m_keyID};
    if (!m_detailTable.isEmpty()) {
        const QString lines
            = GetSQLSection(m_printSQL, QStringLiteral("--DetailPrint001"), QStringLiteral("--DetailPrint002"));
        if (lines.trimmed().isEmpty() || !qryDetailPrint->open(lines + QStringLiteral(" where A.KeyID=?"), key))
            return false;
    }
    const QString master
        = GetSQLSection(m_printSQL, QStringLiteral("--MasterPrint001"), QStringLiteral("--MasterPrint002"));
    return !master.trimmed().isEmpty() && qryMasterPrint->open(master + QStringLiteral(" where A.KeyID=?"), key);
}

bool TBillBaseForm::preparePrint(const QString& unsavedMessage, const QString& failedMessage, QString& workFile)
{
    CommitFocusedEditor();
    // An enabled save button or a new bill means unsaved: printing reads the database, not the
    // window.
    if (btnSave->isEnabled() || m_newBill) {
        ShowInfo(unsavedMessage);
        return false;
    }
    if (!OpenPrintData()) {
        ShowInfo(failedMessage);
        return false;
    }
    // No chosen template stops printing without a message.
    if (Templates->chosenKey() <= 0)
        return false;
    workFile = Templates->writeChosenForOutput();
    if (workFile.isEmpty() || !GridppReportPrint->loadFromFile(workFile))
        return false;
    // The report reads rows from the lines when the window has them, otherwise from the master
    // print query. Its parameters are filled when the report initializes.
    m_printSource = std::make_unique<rpt::DataSetSource>(m_detailTable.isEmpty() ? qryMasterPrint : qryDetailPrint);
    GridppReportPrint->setDataSource(m_printSource.get());
    GridppReportPrint->onInitialize = [this] { FillPrintVariables(); };
    return true;
}

DesignerSource TBillBaseForm::printDesignerSource()
{
    DesignerSource source;
    if (OpenPrintData()) {
        const DataSet* ds = m_detailTable.isEmpty() ? qryMasterPrint : qryDetailPrint;
        for (const Field* f : ds->fields()) {
            // Money becomes a currency field; other types map through their storage type.
            const rpt::FieldType type = f->type() == ::FieldType::Money
                ? rpt::FieldType::Currency
                : rpt::fieldTypeOfMetaType(FieldStorageMetaType(f->type()));
            source.fields.append({f->name(), type, f->displayFormat()});
        }
    }
    // The designer may outlive the bill window; its preview then shows no data.
    QPointer<TBillBaseForm> self(this);
    source.fill = [self](rpt::Report& report) {
        if (!self || !self->OpenPrintData())
            return false;
        self->m_designerPrintSource = std::make_unique<rpt::DataSetSource>(
            self->m_detailTable.isEmpty() ? self->qryMasterPrint : self->qryDetailPrint);
        report.setDataSource(self->m_designerPrintSource.get());
        // FillPrintVariables writes to GridppReportPrint, so during the preview the designer's
        // report takes its place and the window's own report is put back afterwards.
        report.onInitialize = [self, &report] {
            if (!self)
                return;
            // Every bill window's parameter filler writes to GridppReportPrint;
            // the preview's report stands in for it while they run.
            rpt::Report* printing = self->GridppReportPrint;
            self->GridppReportPrint = &report;
            self->FillPrintVariables();
            self->GridppReportPrint = printing;
        };
        return true;
    };
    return source;
}

void TBillBaseForm::PrintActionExecute()
{
    if (!CheckRight(rkPrint, QStringLiteral("打印")))
        return;
    QString file;
    if (!preparePrint(QStringLiteral("请先保存单据后，再打印或打印预览。"),
            QStringLiteral("打印处理内部错误，请与产品提供商联系。"), file))
        return;
    // With a printer the report prints at once and the function returns before reaching the file
    // removal.
    if (Printing().hasPrinter()) {
        GridppReportPrint->print();
        return;
    }
    // Without a printer the bill can still be printed to a file.
    if (AskYesNo(QStringLiteral("没有可用的打印机，不能打印。是否打印到PDF文件？")) == MsgButton::Yes)
        exportPrepared(int(rpt::ExportType::Pdf));
    // The template work file is removed after the PDF offer, whatever the answer.
    QFile::remove(file);
}

void TBillBaseForm::PrintPrevActionExecute()
{
    if (!CheckRight(rkPrint, QStringLiteral("打印预览")))
        return;
    QString file;
    if (preparePrint(QStringLiteral("请先保存单据后，再打印或打印预览。"),
            QStringLiteral("打印处理内部错误，请与产品提供商联系。"), file))
        GridppReportPrint->printPreview(this);
}

void TBillBaseForm::ExportExecute(int type)
{
    if (!CheckRight(rkExport, QStringLiteral("导出")))
        return;
    QString file;
    if (preparePrint(QStringLiteral("请先保存单据后，再进行导出。"),
            QStringLiteral("导出数据时，发生内部错误，请再试一次或与产品提供商联系。"), file))
        exportPrepared(type);
    // The work file is removed even when preparation failed after writing it.
    if (!file.isEmpty())
        QFile::remove(file);
}

QString TBillBaseForm::ExportFileTitle() const
{
    QString title = GridppReportPrint ? GridppReportPrint->title.trimmed() : QString();
    if (title.isEmpty())
        title = windowTitle().trimmed();
    QString code = cdsMaster->isActive() && !cdsMaster->isEmpty()
        ? cdsMaster->field(QStringLiteral("BillCode"))->asString().trimmed()
        : QString();
    // Characters illegal in file names and control characters become underscores: title "Bill" and
    // code "R:12" give "Bill_R_12". With an empty code the title alone is used, and with an empty
    // title the code alone.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : code) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    if (code.isEmpty())
        return title;
    return title.isEmpty() ? code : title + QLatin1Char('_') + code;
}

bool TBillBaseForm::exportPrepared(int type)
{
    // The report's title names the proposed file; the template keeps its own.
    const QString title = GridppReportPrint->title;
    // The title is changed only for the export and restored afterwards, so the template keeps its
    // own title.
    GridppReportPrint->title = ExportFileTitle();
    const bool ok = rpt::ExportWithMessage(*GridppReportPrint, rpt::ExportType(type));
    GridppReportPrint->title = title;
    return ok;
}

void TBillBaseForm::SetAmountParams(const QString& name, const QString& column)
{
    Field* f = qryMasterPrint->isActive() ? qryMasterPrint->field(column) : nullptr;
    // A missing column gives Money's default value.
    const Money amount = f ? Money::fromVariant(f->storageValue()) : Money();
    // The parameter with the plain name and its "小写" variant both receive the amount.
    for (const QString& n : {name, name + QStringLiteral("小写")}) {
        if (rpt::ReportParameter* p = GridppReportPrint->findParameter(n))
            p->setAsMoney(amount);
    }
    // A number parameter shows the capitals through its "$$" format; a text one
    // is given them.
    if (rpt::ReportParameter* p = GridppReportPrint->findParameter(name + QStringLiteral("大写"))) {
        if (p->type == rpt::ParameterType::Text)
            p->setAsText(ChineseUpperAmount(amount));
        else
            p->setAsMoney(amount);
    }
}

void TBillBaseForm::FillPrintVariables()
{
    // Reads GridppReportPrint each time it runs, so the designer's substitution reaches every
    // parameter written here. Parameters the template lacks are skipped.
    rpt::Report& report = *GridppReportPrint;
    auto text = [&report](const QString& name, const QString& value) {
        if (rpt::ReportParameter* p = report.findParameter(name))
            p->setAsText(value);
    };
    auto masterText = [this](const char* column) {
        Field* f = cdsMaster->isActive() ? cdsMaster->field(QString::fromLatin1(column)) : nullptr;
        return f ? f->asString() : QString();
    };
    auto printText = [this](const char* column) {
        Field* f = qryMasterPrint->isActive() ? qryMasterPrint->field(QString::fromLatin1(column)) : nullptr;
        return f ? f->displayText() : QString();
    };
    if (rpt::ReportParameter* p = report.findParameter(QStringLiteral("单据日期")))
        p->setAsDate(cdsMaster->field(QStringLiteral("BillDate"))->asDate());
    text(QStringLiteral("单据编号"), masterText("BillCode"));
    text(QStringLiteral("部门"), printText("DeptName"));
    text(QStringLiteral("经办人"), printText("RepName"));
    // The operators come from the name labels, as ShowOperatorNames last filled them.
    text(QStringLiteral("制单人"), LabelModiOpName->text());
    text(QStringLiteral("审核人"), LabelAudiOpName->text());
    text(QStringLiteral("备注"), masterText("Remark"));
    const struct {
        const char* parameter;
        TStrOption option;
    } company[] = {{"企业名称", Opt::CorpName}, {"企业税号", Opt::CorpTaxNo}, {"企业开户银行", Opt::CorpBankName},
        {"企业开户银行账号", Opt::CorpBankAccNo}, {"企业电话", Opt::CorpTel}, {"企业传真", Opt::CorpFax},
        {"企业地址", Opt::CorpAddress}, {"企业邮编", Opt::CorpZip}};
    for (const auto& c : company)
        text(QString::fromUtf8(c.parameter), FundOptions().GetStr(c.option));
    // These three are filled only when the print query has the column, so a template for a bill
    // without them keeps its own text.
    for (const auto& [parameter, column] :
        {std::pair {"资金账户", "AccountName"}, std::pair {"结算方式", "SettleName"}, std::pair {"票号", "CheckNo"}}) {
        if (qryMasterPrint->isActive() && qryMasterPrint->hasField(QString::fromLatin1(column)))
            text(QString::fromUtf8(parameter), printText(column));
    }
    // The employee and the trader are read only when the template shows them.
    if (HasField(QStringLiteral("EmpID")) && report.hasParameter(QStringLiteral("员工名称"))) {
        const QVariant key = cdsMaster->field(QStringLiteral("EmpID"))->value();
        DataSet emp;
        if (emp.open(SqlSection(kSqlFile, QStringLiteral("EmpOfBill")), {key}) && !emp.isEmpty()) {
            text(QStringLiteral("员工名称"), emp.field(QStringLiteral("Name"))->asString());
            text(QStringLiteral("员工编号"), emp.field(QStringLiteral("Code"))->asString());
        }
    }
    if (HasField(QStringLiteral("TraderID")) && report.hasParameter(QStringLiteral("往来单位名称"))) {
        const QVariant key = cdsMaster->field(QStringLiteral("TraderID"))->value();
        DataSet trader;
        if (trader.open(SqlSection(kSqlFile, QStringLiteral("TraderOfBill")), {key}) && !trader.isEmpty()) {
            const struct {
                const char* parameter;
                const char* column;
            } fields[] = {{"往来单位名称", "Name"}, {"往来单位编号", "Code"}, {"往来单位开户银行", "BankName"},
                {"往来单位银行账号", "BankAccNo"}, {"往来单位电话", "Tel1"}, {"往来单位传真", "Fax"},
                {"往来单位地址", "Address"}, {"往来单位邮编", "Zip"}};
            // A column the trader query lacks leaves its parameter empty.
            for (const auto& f : fields) {
                Field* field = trader.field(QString::fromLatin1(f.column));
                text(QString::fromUtf8(f.parameter), field ? field->asString() : QString());
            }
        }
    }
}

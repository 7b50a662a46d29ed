/*
 * The program's main window: it builds one named action per command from fixed tables, puts them
 * into menus, and hosts every child window in an MDI area through the host it installs in the
 * WindowRegistry. main() constructs it and then calls startUp(), which registers the window
 * factories, checks the database service, prepares the account-set catalogue and runs the login
 * window; any failure there goes through quitLater(). Opening another account set, changing
 * operator and account management all close the child windows first, then refresh the caption,
 * status bar and options. Closing asks the children first, then asks for confirmation and offers a
 * backup, with m_closeConfirmed recording that this was already done.
 */
#include "FundMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include "AccSetCatalogue.h"
#include "AccountSetWindows.h"
#include "AppHome.h"
#include "AppOptions.h"
#include "BillsWindows.h"
#include "Clock.h"
#include "DbServer.h"
#include "DesignerSource.h"
#include "Desktop.h"
#include "FiltersWindows.h"
#include "HelpForm.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "MWUpgrade.h"
#include "MasterDataWindows.h"
#include "PermitPub.h"
#include "RemindersWindows.h"
#include "ReportsWindows.h"
#include "SysAboutForm.h"
#include "SysWindows.h"
#include "Waiting.h"
#include "WindowRegistry.h"

namespace {
// Shown by adminOnly() when the logged-in operator is not OpID 1.
const QString kAdminOnly = QStringLiteral("只有\"系统管理员\"可以执行本功能。");
// Dropped together with the catalogue on a rebuild, and restored from the resource file when
// absent on the first-run path.
const QString kSampleDB = QStringLiteral("VexaFund_Sample");
// The catalogue's highest DBVersion is compared to this as text; anything that sorts below it
// causes a rebuild.
const QString kMinCatalogueVersion = QStringLiteral("ASV070701");

// Returns a new settings object on each call, bound to the program's ini file in INI format.
QSettings ini()
{
    return QSettings(GetIniFileName(), QSettings::IniFormat);
}

// One menu command: the action's object name, which is also its key in m_actions, its UTF-8
// caption, and the window class passed to the matching Open*Child routine.
struct WindowAction {
    const char* name;
    const char* caption;
    const char* windowClass;
};

// Master-data commands, opened through OpenListChild. ActionListFundView is placed at the end of
// the report menu, not the list menu.
const WindowAction kListActions[] = {
    {"ActionListAccount", "资金账户", "TListAccountForm"},
    {"ActionListSettle", "结算方式", "TListSettleForm"},
    {"ActionListItemTp", "收支类别", "TListItemTpForm"},
    {"ActionListItem", "收支明细", "TListItemForm"},
    {"ActionListArea", "地  区", "TListAreaForm"},
    {"ActionListTraderTp", "往来单位类别一", "TListTraderTpForm"},
    {"ActionListTradType", "往来单位类别二", "TListTradTypeForm"},
    {"ActionListTrader", "往来单位", "TListTraderForm"},
    {"ActionListObjectTp", "项目类别", "TListObjectTpForm"},
    {"ActionListObject", "项  目", "TListObjectForm"},
    {"ActionListDept", "部  门", "TListDeptForm"},
    {"ActionListEmpTp", "员工类别", "TListEmpTpForm"},
    {"ActionListEmp", "员  工", "TListEmpForm"},
    {"ActionListTrading", "定期交易清单", "TListTradingForm"},
    {"ActionListRemind", "备忘提醒", "TListRemindForm"},
    {"ActionListContact", "联系记录", "TListContactForm"},
    {"ActionListFundView", "资金展望", "TListFundViewForm"},
};

// Bill commands, opened through OpenBillChild, which applies the "查看" check before the window
// opens.
const WindowAction kBillActions[] = {
    {"ActionBRInvo", "收入单", "TBillRInvoForm"},
    {"ActionBColl", "收款单", "TBillCollForm"},
    {"ActionBPInvo", "支出单", "TBillPInvoForm"},
    {"ActionBPay", "付款单", "TBillPayForm"},
    {"ActionBBorrow", "借入单", "TBillBorrowForm"},
    {"ActionBBRepay", "还出单", "TBillBRepayForm"},
    {"ActionBLend", "借出单", "TBillLendForm"},
    {"ActionBLRepay", "还入单", "TBillLRepayForm"},
    {"ActionBTransfer", "账户转账", "TBillTransferForm"},
    {"ActionBLoan", "备用金暂支", "TBillLoanForm"},
    {"ActionBReim", "报销结算", "TBillReimForm"},
};

// Report commands, opened through OpenReportChild and grouped into submenus by createMenus().
const WindowAction kReportActions[] = {
    {"RptAccountHZAction", "账户收支余汇总表", "TRptAccountHZForm"},
    {"RptAccountMXAction", "账户收支余明细表", "TRptAccountMXForm"},
    {"RptCashFlowHZAction", "账户现金流动表", "TRptCashFlowHZForm"},
    {"RptAccIODayHZAction", "资金收支日汇总表", "TRptIODayHZForm"},
    {"RptAccIODayMXAction", "资金收支日明细表", "TRptIODayMXForm"},
    {"RptIncomeOutgoHZAction", "实际收支分类汇总表", "TRptIncomeOutgoHZForm"},
    {"RptIncomeOutgoMXAction", "实际收支分类明细表", "TRptIncomeOutgoMXForm"},
    {"RptTowLayerIOFXAction", "实际收支多级分类分析表", "TRptTwoLayerIOFXRptForm"},
    {"RptIncomeOutgoJCAction", "实际收支交叉分析表", "TRptIncomeOutgoJCForm"},
    {"RptItemTpIOHZAction", "实际收支分级汇总表-按收支类别", "TRptItemTpIOHZForm"},
    {"RptDeptIOHZAction", "实际收支分级汇总表-按部门", "TRptDeptIOHZForm"},
    {"RptRepInOutFXAction", "业务员收支分析表", "TRptRepInOutFXForm"},
    {"RptFeeDuiBiAction", "部门费用汇总对比表", "TRptFeeDuiBiForm"},
    {"RptRInvoHZAction", "收入单汇总表", "TRptRInvoHZForm"},
    {"RptRInvoMXAction", "收入单明细表", "TRptRInvoMXForm"},
    {"RptPInvoHZAction", "支出单汇总表", "TRptPInvoHZForm"},
    {"RptPInvoMXAction", "支出单明细表", "TRptPInvoMXForm"},
    {"RptBorrowHZAction", "借入还出汇总表", "TRptBorrowHZForm"},
    {"RptBorrowMXAction", "借入还出明细表", "TRptBorrowMXForm"},
    {"RptLendHZAction", "借出还入汇总表", "TRptLendHZForm"},
    {"RptLendMXAction", "借出还入明细表", "TRptLendMXForm"},
    {"RptLoanHZAction", "备用金暂支汇总表", "TRptLoanHZForm"},
    {"RptLoanMXAction", "备用金暂支明细表", "TRptLoanMXForm"},
    {"RptReimHZAction", "报销结算汇总表", "TRptReimHZForm"},
    {"RptReimMXAction", "报销结算明细表", "TRptReimMXForm"},
    {"RptAccReceHZAction", "应收账款汇总表", "TRptAccReceHZForm"},
    {"RptAccReceMXAction", "应收账款明细表", "TRptAccReceMXForm"},
    {"RptARAgingHZAction", "应收账龄分析表", "TRptARAgingHZForm"},
    {"RptAccPayHZAction", "应付账款汇总表", "TRptAccPayHZForm"},
    {"RptAccPayMXAction", "应付账款明细表", "TRptAccPayMXForm"},
    {"RptAPAgingHZAction", "应付账龄分析表", "TRptAPAgingHZForm"},
};

// Opens (or brings forward) a child that needs no "查看" check: the navigator
// pages and the reminder window. Missing windows are skipped silently at start.
QWidget* openPlainChild(const QString& className, bool reportMissing)
{
    // Open windows are looked up by component name, so a second request for the same class only
    // brings the existing window forward.
    const QString module = WindowRegistry::componentNameOf(className);
    if (QWidget* open = WindowRegistry::findOpen(module)) {
        WindowRegistry::activateChild(open);
        return open;
    }
    // Null means no factory is registered for the class; at start-up reportMissing is false, so
    // nothing is shown.
    QWidget* w = WindowRegistry::create(className);
    if (!w) {
        if (reportMissing)
            ShowInfo(kNotImplemented);
        return nullptr;
    }
    // showChild passes the widget to the host set in the constructor, which wraps it in a
    // subwindow and places it.
    WindowRegistry::showChild(w);
    return w;
}

} // namespace

// startUp() calls this before any window is opened, so the login and other modal windows have
// their factories.
void RegisterAllWindows()
{
    // Registering again only replaces the same factories.
    RegisterAccountSetWindows();
    RegisterSysWindows();
    RegisterFiltersWindows();
    RegisterMasterDataWindows();
    RegisterBillsWindows();
    RegisterReportsWindows();
    RegisterRemindersWindows();
    // Bill templates open in the program's own designer window (top-level, so
    // it can be placed beside the bill window it came from).
    RegisterTemplateDesigner();
}

// Calls checkServer back to back, with no pause, and stops at the first success; with attempts of
// zero or less it returns false without trying.
bool EnsureSqlService(int attempts)
{
    for (int i = 0; i < attempts; ++i) {
        if (Server().checkServer())
            return true;
    }
    return false;
}

// Connects to the server, decides whether the catalogue must be rebuilt, drops it (and the sample)
// if so, and otherwise reuses it; when none is left it restores the sample and the catalogue from
// resource files and adds the sample row. Returns true only when the catalogue connection ends up
// open.
bool EnsureCatalogue()
{
    // The embedded server needs no login: the "sa" password prompt has nothing to ask.
    if (!LinkData().ConnectServer(QStringLiteral("."), QStringLiteral("master"), false, QString()))
        return false;
    // A missing catalogue takes the same path as an old one.
    bool rebuild = !Server().exists(kCatalogueDB);
    if (!rebuild) {
        // Only a catalogue that was read and found old is rebuilt. One that
        // cannot be read (damaged, or locked by another program) is left as it
        // is: rebuilding it would drop every account set from the list.
        QString version, reason;
        bool read = false;
        if (LinkData().ConnectServer(QStringLiteral("."), kCatalogueDB, false, QString())) {
            QSqlQuery q(LinkData().AccListDB());
            // An empty table, or a NULL maximum, leaves version empty.
            read = q.exec(QStringLiteral(" select max(Version) as Version from  DBVersion "));
            if (read && q.next())
                version = q.value(0).toString();
            if (!read)
                reason = DbErrorMessage(q.lastError());
        } else {
            reason = QStringLiteral("账套集数据库文件已损坏，或正被其他用户或程序使用。");
        }
        if (!read) {
            LinkData().CloseAll();
            ShowInfo(QStringLiteral("读取账套集数据库失败，没有做任何改动。\n") + reason
                + QStringLiteral("\n如果账套集数据库已损坏，可以将数据目录中的VexaFundAccList.db移走后重新启动本软件，"
                                 "再用“引入”找回原有账套。"));
            return false;
        }
        // Compared as text, so an empty version sorts below the minimum and also leads to a
        // rebuild.
        rebuild = version < kMinCatalogueVersion;
    }
    if (rebuild) {
        // Connections are closed before the drops so that nothing is still attached to these
        // databases.
        LinkData().CloseAll();
        if (Server().exists(kCatalogueDB))
            Server().drop(kCatalogueDB);
        // The sample is dropped as well, so it is restored anew together with the new catalogue.
        if (Server().exists(kSampleDB))
            Server().drop(kSampleDB);
    }
    // Reached only when no rebuild happened. The connection opened for the version read is reused;
    // otherwise a new one is made.
    if (Server().exists(kCatalogueDB)) {
        if (LinkData().accListDatabase() == kCatalogueDB
            || LinkData().ConnectServer(QStringLiteral("."), kCatalogueDB, false, QString()))
            return true;
        ShowInfo(QStringLiteral("联接到账套集数据库失败，不能运行本软件。"));
        return false;
    }

    // First-run path. Each branch that returns before the end hides the waiting window itself.
    ShowWaiting(QStringLiteral("正在为第一次运行本软件创建数据库，"), 0, QStringLiteral("请稍候......"));
    // A missing or failed sample only shows a message; start-up goes on without it.
    if (!Server().exists(kSampleDB)) {
        const QString sample = AppHome::resourceFile(QStringLiteral("VexaFund_Sample.mdk"));
        if (QFileInfo::exists(sample)) {
            if (!RestoreDatabase(sample, kSampleDB))
                ShowInfo(QStringLiteral("创建例子账数据库失败。"));
        } else {
            ShowInfo(QStringLiteral("例子账文件不存在，不能创建例子账数据库。"));
        }
    }
    const QString catalogue = AppHome::resourceFile(QStringLiteral("VexaFundAccList.mdk"));
    // Without the catalogue file nothing can run, so this failure ends start-up.
    if (!QFileInfo::exists(catalogue)) {
        HideWaiting();
        ShowInfo(QStringLiteral("您的安装目录下缺少文件：\"VexaFundAccList.mdk\"，请重新安装后再运行本软件。"));
        return false;
    }
    if (!RestoreDatabase(catalogue, kCatalogueDB)) {
        HideWaiting();
        ShowInfo(QStringLiteral("创建账套集数据库失败。"));
        return false;
    }
    // The sample row with KeyID 1 is inserted only when it is not already listed, so the row is
    // never duplicated. If the connection fails, the insert is skipped and the final check returns
    // false.
    if (LinkData().ConnectServer(QStringLiteral("."), kCatalogueDB, false, QString())
        && QueryCount(LinkData().AccListDB(),
               QStringLiteral(" select count(*) from AccList  where KeyID=1 and DBName='Sample'"))
            == 0)
        ExecSQLText(LinkData().AccListDB(),
            QStringLiteral(" insert into AccList(KeyID, DBName, AccName, DelFlag, ShareCount,  LockFlag) "
                           "values(1, 'Sample', '资金管理例子账', 0, 0, 0) "));
    HideWaiting();
    // The result comes from the connection state, not from whether the sample row was inserted.
    return LinkData().accListDatabase() == kCatalogueDB;
}

// Builds the MDI area, the status panels, the actions and menus, then hands the command lookup and
// the child host to the shared routines.
TFundMainForm::TFundMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FundMainForm"));
    QApplication::setApplicationDisplayName(ApplicationTitle);
    setWindowTitle(ProductName);
    m_mdi = new QMdiArea(this);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    // Four panels. Panel 2 (the server) gets stretch 1, so it takes any spare width. Panel 3
    // starts empty and is right-aligned. RefreshStatusBar() replaces the texts of panels 0–2.
    const int widths[4] = {200, 160, 240, 50};
    const char* texts[4] = {"工作日期", "操作员", "登录服务器", ""};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(QString::fromUtf8(texts[i]), this);
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusBar()->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[3]->setLayoutDirection(Qt::RightToLeft);
    m_panels[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    createActions();
    createMenus();
    // The lookup returns null for an unknown name. Both lambdas capture this, which is why the
    // destructor clears them.
    SetMainCommands([this](const QString& name) { return m_actions.value(name); }, [this] { exitConfirmed(); });

    // Every child window shown through WindowRegistry::showChild arrives here.
    WindowRegistry::setChildHost([this](QWidget* w) {
        // WA_Resized is set only when the widget was given an explicit size; that size is then
        // treated as designed, otherwise placeChild picks a default.
        const bool sized = w->testAttribute(Qt::WA_Resized);
        const QSize designed = w->size();
        // While the windows are maximised a new one joins them: placing it at
        // its own size would leave it marked maximised but drawn small.
        QMdiSubWindow* current = m_mdi->activeSubWindow();
        const bool maximised = current && current->isMaximized();
        QMdiSubWindow* sub = m_mdi->addSubWindow(w);
        // Closing the frame deletes it together with the window inside it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself (保存退出, 退出) takes its frame with it;
        // queued, so a frame already closing is not closed again.
        connect(w, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
        placeChild(sub, sized ? designed : QSize()); // also where it goes when restored
        // Joining maximised windows: the new one is shown maximised too and skips the size
        // correction below.
        if (maximised) {
            w->show();
            sub->showMaximized();
            m_mdi->setActiveSubWindow(sub);
            return;
        }
        w->show();
        sub->show();
        // Example: designed 800×600, but the widget shows at 790×580. The frame then grows by
        // 10×20, capped to the viewport, and the window is re-cascaded at its new size without
        // being resized again.
        if (sized && w->size() != designed) {
            // The style's frame differs from what it reports: make up the difference.
            sub->resize((sub->size() + designed - w->size()).boundedTo(m_mdi->viewport()->size()));
            placeChild(sub, QSize(), false);
        }
        m_mdi->setActiveSubWindow(sub);
    });
}

// Clears the host and commands whose lambdas point at this window, so later calls cannot reach a
// destroyed form, then frees the options.
TFundMainForm::~TFundMainForm()
{
    WindowRegistry::setChildHost(nullptr);
    SetMainCommands({}, {});
    FreeFundOptions();
}

// The action is owned by the window. Its name is both the object name and the m_actions key, and
// the category is stored as a property. A second action with the same name replaces the first in
// m_actions, while both stay in m_actionOrder.
QAction* TFundMainForm::addAction(const QString& name, const QString& caption, const QString& category,
    std::function<void()> effect, const QKeySequence& shortcut)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setProperty("category", category);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    // The effect is copied into the connection and runs on each trigger.
    connect(a, &QAction::triggered, this, [effect] { effect(); });
    m_actions.insert(name, a);
    m_actionOrder << a;
    return a;
}

// Actions are returned in creation order, which is also the order createMenus() registers them on
// the window for shortcuts.
QList<QAction*> TFundMainForm::actions() const
{
    return m_actionOrder;
}

// Only operator 1 passes; anyone else sees kAdminOnly and gets false.
bool TFundMainForm::adminOnly()
{
    if (CurrLogin.OpID == 1)
        return true;
    ShowInfo(kAdminOnly);
    return false;
}

// Sizes the frame from the designed client size (or a default) plus the style's frame metrics,
// then cascades it. Example: a 1200×800 viewport with no designed size gives a client of 960×620;
// with a border of 4 and a title of 24, the outer size is 968×648. That leaves room of 232×152 and
// a step of 24, so there are 152/24+1 = 7 cascade positions, and the eighth window (open = 7)
// starts again at 0,0.
void TFundMainForm::placeChild(QMdiSubWindow* sub, const QSize& designed, bool resize)
{
    const QRect area = m_mdi->viewport()->rect();
    QSize client = designed;
    if (!client.isValid()) {
        // A window without a designed size opens large enough to work in.
        client = QSize(std::min(960, area.width() * 9 / 10), std::min(620, area.height() * 85 / 100));
    }
    // The frame around the window's own area: the title bar and the borders.
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    // The title bar takes the top edge, so only one border height is added below it, while both
    // side borders are added to the width.
    QSize outer = client + QSize(2 * border, title + border);
    outer = outer.boundedTo(area.size());
    // With resize false, the frame keeps its present size, and only the position is computed from
    // it.
    if (resize)
        sub->resize(outer);
    else
        outer = sub->size();
    // Cascade from the top left by the windows already open, starting over
    // where the next step would no longer fit, so every window opens whole
    // inside the visible area.
    const int step = std::max(title, 20);
    // The list already contains this subwindow, so subtracting one counts the others.
    const int open = int(m_mdi->subWindowList().size()) - 1;
    const int roomX = std::max(0, area.width() - outer.width());
    const int roomY = std::max(0, area.height() - outer.height());
    // At least one position, so the modulo below never divides by zero when the window fills the
    // whole area.
    const int steps = std::max(1, std::min(roomX, roomY) / step + 1);
    const int offset = (open % steps) * step;
    sub->move(std::min(offset, roomX), std::min(offset, roomY));
}

// True while any subwindow exists, including the navigator.
bool TFundMainForm::hasChildren() const
{
    return !m_mdi->subWindowList().isEmpty();
}

// Creates every command once; the creation order becomes m_actionOrder.
void TFundMainForm::createActions()
{
    const QString file = QStringLiteral("File");
    addAction(QStringLiteral("ActionFileOpenAS"), QStringLiteral("打开账套"), file, [this] { onOpenAccountSet(); });
    addAction(QStringLiteral("ActionFileOptions"), QStringLiteral("账套选项"), file, [this] {
        // The rights are checked here before the dialog runs. A negative result means no factory
        // is registered; 1 means accepted, after which the user-defined captions are applied
        // again, since the options may have changed them.
        if (!CheckExecRight(QStringLiteral("SysOptionsForm"), true))
            return;
        const int r = WindowRegistry::runModal(QStringLiteral("TSysOptionsForm"), this);
        if (r < 0)
            ShowInfo(kNotImplemented);
        else if (r == 1)
            ApplyUDNames();
    });
    addAction(QStringLiteral("ActionAccManage"), QStringLiteral("账套管理"), file, [this] { onAccManage(); });
    addAction(QStringLiteral("ActionFileReminder"), QStringLiteral("工作提示表"), file, [this] { showReminder(true); });
    addAction(QStringLiteral("ActionFileFilterBill"), QStringLiteral("单据查找"), file, [] { OpenFilterBill(0); });
    addAction(
        QStringLiteral("ActionFileBackup"), QStringLiteral("数据备份"), file, [this] { ActionFileBackupExecute(); });
    addAction(QStringLiteral("ActionFileRestore"), QStringLiteral("数据恢复"), file,
        [] { ShowInfo(QStringLiteral("请重新启动程序，在登录窗口中，通过点击\"恢复\"按钮来恢复您备份的账套数据。")); });
    addAction(QStringLiteral("ActionFileOperator"), QStringLiteral("操作员定义"), file, [this] {
        if (adminOnly())
            OpenListChild(QStringLiteral("TListOperatorForm"));
    });
    addAction(QStringLiteral("ActionFilePermitOp"), QStringLiteral("操作员授权"), file, [this] {
        if (!adminOnly())
            return;
        // Rights are reloaded whatever the dialog returned, since the administrator may have
        // changed their own rights.
        if (WindowRegistry::runModal(QStringLiteral("TPermitOpForm"), this) < 0)
            ShowInfo(kNotImplemented);
        LoadOperatorRights(CurrLogin.OpID);
    });
    addAction(
        QStringLiteral("ActionFileChangeOperator"), QStringLiteral("更换操作员"), file, [this] { onChangeOperator(); });
    addAction(QStringLiteral("ActionFileChangePW"), QStringLiteral("更改口令"), file, [this] {
        if (WindowRegistry::runModal(QStringLiteral("TSysChangePWForm"), this) < 0)
            ShowInfo(kNotImplemented);
    });
    addAction(QStringLiteral("ActionFileExit"), QStringLiteral("退出(&X)"), file, [this] { close(); });

    // Each command captures its own class name by value.
    for (const WindowAction& a : kListActions) {
        const QString cls = QString::fromLatin1(a.windowClass);
        addAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), QStringLiteral("List"),
            [cls] { OpenListChild(cls); });
    }
    for (const WindowAction& a : kBillActions) {
        const QString cls = QString::fromLatin1(a.windowClass);
        addAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), QStringLiteral("Bill"),
            [cls] { OpenBillChild(cls); });
    }
    const QString windows = QStringLiteral("Windows");
    addAction(QStringLiteral("ActionWindowsCloseAll"), QStringLiteral("关闭所有窗口"), windows,
        [this] { CloseAllChildren(true); });
    addAction(QStringLiteral("ActionWindowsNext"), QStringLiteral("下一窗口"), windows,
        [this] { m_mdi->activateNextSubWindow(); });
    // Opens the navigator without the "查看" check, reporting it when it is missing.
    addAction(QStringLiteral("ActionFileNavigator"), QStringLiteral("操作导航"), file, [this] { showNavigator(true); });
    // The second navigator style is a different window class, opened the same way.
    addAction(QStringLiteral("ActionNavigatorX"), QStringLiteral("导航风格二"), file,
        [] { openPlainChild(QStringLiteral("TSysNavigatorForm"), true); });
    // F12 runs onNavigator(), which also switches away from the navigator when it is already in
    // front.
    addAction(
        QStringLiteral("ActionNavigator"), QStringLiteral("导航"), file, [this] { onNavigator(); },
        QKeySequence(Qt::Key_F12));
    addAction(
        QStringLiteral("ActionHelpHelp"), QStringLiteral("帮助"), QStringLiteral("Help"), [this] { ShowHelp(this); });
    // The about box is modal and lives only for the duration of exec().
    addAction(QStringLiteral("ActionHelpAbout"), QStringLiteral("关于资金管理软件"), QStringLiteral("Help"), [this] {
        TSysAboutForm about(this);
        about.exec();
    });
    for (const WindowAction& a : kReportActions) {
        const QString cls = QString::fromLatin1(a.windowClass);
        addAction(QString::fromLatin1(a.name), QString::fromUtf8(a.caption), QStringLiteral("Report"),
            [cls] { OpenReportChild(cls); });
    }
}

// Builds the menus from action names, where "-" stands for a separator. The window menu is rebuilt
// each time it opens.
void TFundMainForm::createMenus()
{
    QMenuBar* bar = menuBar();
    auto addItems = [this](QMenu* menu, const QStringList& names) {
        for (const QString& n : names) {
            if (n == QLatin1String("-"))
                menu->addSeparator();
            else
                menu->addAction(m_actions.value(n));
        }
    };
    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("MenuFile"));
    addItems(file,
        {"ActionFileOpenAS", "ActionFileOptions", "ActionAccManage", "-", "ActionFileReminder", "ActionFileFilterBill",
            "-", "ActionFileBackup", "ActionFileRestore", "-", "ActionFileOperator", "ActionFilePermitOp",
            "ActionFileChangeOperator", "ActionFileChangePW", "-", "ActionFileExit"});
    // Kept hidden until startUp() has a successful login.
    m_actions.value(QStringLiteral("ActionAccManage"))->setVisible(false); // shown after login

    QMenu* list = bar->addMenu(QStringLiteral("基础资料(&L)"));
    list->setObjectName(QStringLiteral("MenuList"));
    addItems(list,
        {"ActionListAccount", "ActionListSettle", "-", "ActionListItemTp", "ActionListItem", "-", "ActionListArea",
            "ActionListTraderTp", "ActionListTradType", "ActionListTrader", "-", "ActionListObjectTp",
            "ActionListObject", "-", "ActionListDept", "ActionListEmpTp", "ActionListEmp", "-", "ActionListTrading",
            "ActionListRemind", "ActionListContact"});

    QMenu* bill = bar->addMenu(QStringLiteral("业务(&B)"));
    bill->setObjectName(QStringLiteral("MenuBill"));
    addItems(bill,
        {"ActionBRInvo", "ActionBColl", "ActionBPInvo", "ActionBPay", "-", "ActionBBorrow", "ActionBBRepay",
            "ActionBLend", "ActionBLRepay", "-", "ActionBTransfer", "-", "ActionBLoan", "ActionBReim"});

    QMenu* report = bar->addMenu(QStringLiteral("报表(&R)"));
    report->setObjectName(QStringLiteral("MenuReport"));
    auto sub = [&](const QString& title, const QStringList& names) {
        QMenu* m = report->addMenu(title);
        addItems(m, names);
    };
    sub(QStringLiteral("资金账户报表"),
        {"RptAccountHZAction", "RptAccountMXAction", "RptCashFlowHZAction", "-", "RptAccIODayHZAction",
            "RptAccIODayMXAction"});
    sub(QStringLiteral("实际收支报表"),
        {"RptIncomeOutgoHZAction", "RptIncomeOutgoMXAction", "-", "RptTowLayerIOFXAction", "RptIncomeOutgoJCAction",
            "-", "RptItemTpIOHZAction", "RptDeptIOHZAction"});
    sub(QStringLiteral("业务分析报表"), {"RptRepInOutFXAction", "RptFeeDuiBiAction"});
    report->addSeparator();
    sub(QStringLiteral("收入单报表"), {"RptRInvoHZAction", "RptRInvoMXAction"});
    sub(QStringLiteral("支出单报表"), {"RptPInvoHZAction", "RptPInvoMXAction"});
    sub(QStringLiteral("借入还出报表"), {"RptBorrowHZAction", "RptBorrowMXAction"});
    sub(QStringLiteral("借出还入报表"), {"RptLendHZAction", "RptLendMXAction"});
    sub(QStringLiteral("备用金暂支报表"), {"RptLoanHZAction", "RptLoanMXAction"});
    sub(QStringLiteral("报销结算单报表"), {"RptReimHZAction", "RptReimMXAction"});
    report->addSeparator();
    sub(QStringLiteral("应收报表"), {"RptAccReceHZAction", "RptAccReceMXAction", "RptARAgingHZAction"});
    sub(QStringLiteral("应付报表"), {"RptAccPayHZAction", "RptAccPayMXAction", "RptAPAgingHZAction"});
    report->addSeparator();
    // The fund-outlook command ends the report menu, though it is defined among the list commands.
    report->addAction(m_actions.value(QStringLiteral("ActionListFundView")));

    m_windowMenu = bar->addMenu(QStringLiteral("窗口(&W)"));
    m_windowMenu->setObjectName(QStringLiteral("MenuWindow"));
    // The list of open windows changes all the time, so the menu is rebuilt just before it is
    // shown.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TFundMainForm::updateWindowMenu);
    updateWindowMenu();

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("MenuHelp"));
    addItems(help, {"ActionHelpHelp", "-", "ActionHelpAbout"});

    // The navigator command sits at the right edge of the menu bar.
    auto* corner = new QMenuBar(bar);
    corner->setObjectName(QStringLiteral("NavigatorMenuBar"));
    auto* nav = new QAction(QStringLiteral("导航(F12)"), corner);
    nav->setObjectName(QStringLiteral("MenuNavigator"));
    connect(nav, &QAction::triggered, m_actions.value(QStringLiteral("ActionNavigator")), &QAction::trigger);
    corner->addAction(nav);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    // Registering the actions on the window makes their shortcuts work while no menu is open.
    addActions(m_actionOrder); // shortcuts work without opening a menu
}

// Rebuilds the window menu: the four fixed window commands, then a separator and one numbered,
// checkable entry per subwindow, with the active one checked.
void TFundMainForm::updateWindowMenu()
{
    // clear() deletes the per-window entries the menu created, while the fixed actions owned by
    // the main window survive.
    m_windowMenu->clear();
    for (const char* n : {"ActionWindowsCloseAll", "ActionWindowsNext", "ActionFileNavigator", "ActionNavigatorX"})
        m_windowMenu->addAction(m_actions.value(QString::fromLatin1(n)));
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList();
    if (!subs.isEmpty())
        m_windowMenu->addSeparator();
    int i = 0;
    for (QMdiSubWindow* s : subs) {
        // Numbered &1, &2 and so on, so the first nine can be picked by their digit.
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++i).arg(s->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, s] { m_mdi->setActiveSubWindow(s); });
    }
}

// Any panel outside 0–3 yields an empty string.
QString TFundMainForm::statusText(int panel) const
{
    return panel >= 0 && panel < 4 ? m_panels[panel]->text() : QString();
}

void TFundMainForm::RefreshMainCaption()
{
    // The caption shows the product name, the program version and the name of the account set
    // logged in.
    setWindowTitle(ProductName + QStringLiteral("<版本：") + ProgramVersion + QStringLiteral(">（登录账套：")
        + CurrLogin.AccName + QStringLiteral("）"));
}

void TFundMainForm::RefreshStatusBar()
{
    // Panel 3 is not changed here.
    m_panels[0]->setText(QStringLiteral("设定工作日期：") + CurrLogin.WorkDate.toString(Qt::ISODate));
    m_panels[1]->setText(QStringLiteral("操作员：") + CurrLogin.OpName);
    m_panels[2]->setText(QStringLiteral("登录服务器：") + Server().describe());
}

// The two arrays run in parallel: names[i] becomes the caption of actions[i].
void TFundMainForm::ApplyUDNames()
{
    const QString names[6]
        = {UDNames.ItemTp, UDNames.Item, UDNames.ObjectTp, UDNames.Object, UDNames.TraderTp, UDNames.TradType};
    const char* actions[6] = {"ActionListItemTp", "ActionListItem", "ActionListObjectTp", "ActionListObject",
        "ActionListTraderTp", "ActionListTradType"};
    for (int i = 0; i < 6; ++i)
        m_actions.value(QString::fromLatin1(actions[i]))->setText(names[i]);
}

// First asks every subwindow to close, skipping the navigator when keepNavigator is set. Pending
// events are then processed so that queued closes finish. If any subwindow is still visible, one
// refused to close and the result is false.
bool TFundMainForm::CloseAllChildren(bool keepNavigator)
{
    for (QMdiSubWindow* s : m_mdi->subWindowList()) {
        if (keepNavigator && s->widget() && s->widget()->objectName() == QLatin1String("NavigatorForm"))
            continue;
        s->close();
    }
    // Lets the queued close from a destroyed widget run before the check below.
    QCoreApplication::processEvents();
    for (QMdiSubWindow* s : m_mdi->subWindowList()) {
        if (keepNavigator && s->widget() && s->widget()->objectName() == QLatin1String("NavigatorForm"))
            continue;
        if (s->isVisible())
            return false;
    }
    return true;
}

// Hides the window and queues the quit on the application's event loop.
void TFundMainForm::quitLater()
{
    // Nothing was worked on: no exit question, no backup reminder, and the
    // main window never stays up without a login.
    m_closeConfirmed = true;
    hide();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Every failure before a successful login calls quitLater() and returns false, and main() then
// returns 1. The window is shown maximised first, so the message boxes and the login window have a
// visible parent.
bool TFundMainForm::startUp()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    RegisterAllWindows();
    if (!EnsureSqlService(3)) {
        QString error;
        // The retry loop discards the error, so the server is checked once more to get its text.
        Server().checkServer(&error);
        ShowInfo(Server().isShared()
                ? QStringLiteral("数据库服务器不可用，请首先检查数据库服务器后再运行本系统。\n") + error
                : QStringLiteral("SQLite数据目录不可用，请首先检查数据目录后再运行本系统。\n") + Server().dataDir());
        quitLater();
        return false;
    }
    if (!EnsureCatalogue()) {
        quitLater();
        return false;
    }
    // The account-set connection is opened on the catalogue before the options are created and the
    // login window runs.
    if (!LinkData().ConnectAccountSet(kCatalogueDB, true)) {
        quitLater();
        return false;
    }
    // The options exist from here on; the destructor frees them.
    CreateFundOptions();
    // The account-set window logs the operator in, fills CurrLogin and loads the rights.
    if (WindowRegistry::runModal(QStringLiteral("TSysLoginAccForm"), this) != 1) {
        quitLater();
        return false;
    }
    RefreshMainCaption();
    RefreshStatusBar();
    // The names are loaded first, so ApplyUDNames() puts the captions of the account set just
    // logged into onto the list commands.
    LoadUDNames();
    m_actions.value(QStringLiteral("ActionAccManage"))->setVisible(true);
    ApplyUDNames();
    showNavigator(false);
    CheckUpgrade();
    // The reminder opens at start-up only when the ini key is true, and showReminder(false) keeps
    // a refusal silent.
    if (ini().value(QStringLiteral("Reminder/ShowReminderForm"), false).toBool())
        showReminder(false);
    return true;
}

// Asks only when children are open, closes them (stopping if one refuses), then runs the login
// window. Result 1 means another account set was chosen.
void TFundMainForm::onOpenAccountSet()
{
    if (hasChildren() && AskYesNo(QStringLiteral("打开账套将关闭所有子窗口，是否继续？")) != MsgButton::Yes)
        return;
    if (!CloseAllChildren())
        return;
    if (WindowRegistry::runModal(QStringLiteral("TSysLoginAccForm"), this) == 1) {
        accountSetChanged();
        return;
    }
    // The window may have pointed UserDB at another account set, or restored
    // an older backup over the current one.
    FundOptions().CloseOptions();
    // The backup check runs only if reconnecting to the current account set succeeds; the caption
    // and status are refreshed either way.
    if (LinkData().ConnectAccountSet(AccountSetDBName(CurrLogin.DBName), true))
        CheckUpgrade();
    RefreshMainCaption();
    RefreshStatusBar();
}

// The refresh order matters: the options are closed before the names are loaded again for the new
// account set.
void TFundMainForm::accountSetChanged()
{
    RefreshMainCaption();
    RefreshStatusBar();
    // The captions and the schema belong to the account set now logged in.
    FundOptions().CloseOptions();
    LoadUDNames();
    ApplyUDNames();
    CheckUpgrade();
}

// The login window's result is ignored; the caption, status and rights are refreshed in any case.
void TFundMainForm::onChangeOperator()
{
    if (hasChildren() && AskYesNo(QStringLiteral("更换操作员将关闭所有子窗口，是否继续？")) != MsgButton::Yes)
        return;
    if (!CloseAllChildren())
        return;
    WindowRegistry::runModal(QStringLiteral("TSysLoginOpForm"), this, {{"caption", QStringLiteral("更换操作员")}});
    RefreshMainCaption();
    RefreshStatusBar();
    LoadOperatorRights(CurrLogin.OpID);
}

// Administrator only, with its own execute right. The options are saved and closed and the user
// database disconnected before the management window runs, so that it can work on the account set;
// afterwards the same set is reconnected or another one is chosen.
void TFundMainForm::onAccManage()
{
    if (!adminOnly())
        return;
    if (!CheckExecRight(QStringLiteral("SrvAccManageForm"), true))
        return;
    if (hasChildren() && AskYesNo(QStringLiteral("打开账套管理窗口前将关闭所有子窗口，是否继续？")) != MsgButton::Yes)
        return;
    if (!CloseAllChildren())
        return;
    FundOptions().Save();
    FundOptions().CloseOptions();
    LinkData().CloseUserDB();
    WindowRegistry::runModal(
        QStringLiteral("TSrvAccManageForm"), this, {{"caption", QStringLiteral("Tarnel资金管理系统-账套管理")}});
    if (!LinkData().ConnectAccountSet(AccountSetDBName(CurrLogin.DBName), true)) {
        // The account set is gone: another one must be chosen, or the program ends.
        if (WindowRegistry::runModal(QStringLiteral("TSysLoginAccForm"), this) != 1) {
            // Set before quitLater(), so no exit question or backup offer appears for an account
            // set that is gone.
            m_closeConfirmed = true;
            quitLater();
            return;
        }
        accountSetChanged();
        return;
    }
    // It may have been renamed, or replaced by an older backup.
    AccSetRow row;
    // The name is updated only when the catalogue still lists the set; otherwise the old name
    // stays.
    if (FindAccListRow(CurrLogin.DBName, &row))
        CurrLogin.AccName = row.name;
    RefreshMainCaption();
    FundOptions().CloseOptions();
    CheckUpgrade();
}

void TFundMainForm::showNavigator(bool reportMissing)
{
    // The navigator needs no rights check; reportMissing chooses whether a missing window is
    // announced.
    openPlainChild(QStringLiteral("TNavigatorForm"), reportMissing);
}

// F12 toggles: with no navigator open it opens one; when the navigator is not in front, or is the
// only window, it is brought forward; when it is in front with others open, it is lowered and the
// next window is activated.
void TFundMainForm::onNavigator()
{
    QWidget* nav = WindowRegistry::findOpen(QStringLiteral("SysNavigatorForm"));
    if (!nav) {
        showNavigator(true);
        return;
    }
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    const bool navActive = active && active->widget() == nav;
    if (!navActive || m_mdi->subWindowList().size() < 2) {
        WindowRegistry::activateChild(nav);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(nav->parentWidget()))
        sub->lower();
    m_mdi->activateNextSubWindow();
}

void TFundMainForm::showReminder(bool showRefusal)
{
    // A refused right is reported only when showRefusal is true, and the same flag decides whether
    // a missing window is reported.
    if (!CheckExecRight(QStringLiteral("SysReminderForm"), showRefusal))
        return;
    openPlainChild(QStringLiteral("TSysReminderForm"), showRefusal);
}

// Needs the backup right. The folder comes from the ini setting, or Backup/ under the program home
// when that is empty, and the suggested name is the database name, a dash, the six-digit date and
// .mdk.
void TFundMainForm::ActionFileBackupExecute()
{
    if (!CheckExecRight(QStringLiteral("BackupAccPriv"), true))
        return;
    const QString defaultDir = GetAppSubDir(QStringLiteral("Backup"));
    QString dir = ini().value(QStringLiteral("SysOptions/BackupDir")).toString();
    if (dir.isEmpty())
        dir = defaultDir;
    const QString suggested
        = QDir(dir).filePath(CurrLogin.DBName + "-" + TodayDate().toString(QStringLiteral("yyMMdd")) + ".mdk");
    const QString file = PromptSaveFile(QStringLiteral("数据备份"), suggested,
        QStringLiteral("账套数据库备份文件(*.mdk)|*.mdk"), QStringLiteral("mdk"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    // The old backup stays until the new one replaces it in one step, so a
    // backup cut short leaves the old one; it must be one we may replace.
    if (QFileInfo::exists(file) && !BackupReplaceable(file)) {
        ShowInfo(QStringLiteral("指定文件已存在，并且无法删除！不能进行备份操作。"));
        return;
    }
    ShowWaiting(QStringLiteral("正在备份数据，"), 0, QStringLiteral("请稍候......"));
    QString error;
    // The waiting window is hidden before any result message, so the message is not covered.
    const bool ok = Server().backup(AccountSetDBName(CurrLogin.DBName), file, &error);
    HideWaiting();
    // Success needs both the server's result and the file on disk. Only then is LastBackupDate
    // stored, and BackupReminder() reads it.
    if (ok && QFileInfo::exists(file)) {
        FundOptions().SetDate(QStringLiteral("LastBackupDate"), TodayDate());
        FundOptions().Save();
        ShowInfo(QStringLiteral("当前账套数据库备份成功。"));
    } else {
        ShowError(QStringLiteral("当前账套数据库备份失败")
            + (error.isEmpty() ? QStringLiteral("。") : QStringLiteral("：") + error));
    }
}

// BackupOption 0 never asks, 1 always asks, 2 asks after an interval; any other value counts as 2.
void TFundMainForm::BackupReminder()
{
    int option = FundOptions().GetInt(QStringLiteral("BackupOption"), 2);
    if (option < 0 || option > 2)
        option = 2;
    if (option == 0)
        return;
    if (option == 2) {
        const int days = FundOptions().GetInt(QStringLiteral("BackupRemindDays"), 1);
        const QDate last = FundOptions().GetDate(QStringLiteral("LastBackupDate"), NullDate());
        // Example: with 1 day and the last backup yesterday, last plus 1 equals today, which is
        // not after today, so the question is asked; a backup made today skips it.
        if (last.addDays(days) > TodayDate())
            return;
    }
    if (AskYesNo(QStringLiteral("退出前是否备份帐套数据？")) == MsgButton::Yes)
        ActionFileBackupExecute();
}

// Once confirmed, the question is not asked again; quitLater() and exitConfirmed() set the flag
// beforehand to skip it.
bool TFundMainForm::confirmClose()
{
    if (m_closeConfirmed)
        return true;
    if (AskYesNo(QStringLiteral("是否确认退出Tarnel资金管理软件？")) != MsgButton::Yes)
        return false;
    backupReminderAtExit();
    m_closeConfirmed = true;
    return true;
}

void TFundMainForm::backupReminderAtExit()
{
    // Only the account set logged into is backed up.
    if (!CurrLogin.DBName.isEmpty() && LinkData().userDatabase() == AccountSetDBName(CurrLogin.DBName))
        BackupReminder();
}

// The exit path given to SetMainCommands: the backup offer comes first, and the flag makes
// closeEvent skip the question.
void TFundMainForm::exitConfirmed()
{
    backupReminderAtExit();
    m_closeConfirmed = true;
    // A child window that keeps unsaved work may still refuse; then the
    // program goes on and a later exit asks again.
    if (!close())
        m_closeConfirmed = false;
}

// Runs for every close of the main window, including the one made by exitConfirmed().
void TFundMainForm::closeEvent(QCloseEvent* e)
{
    // The child windows are asked first: one that refuses to close (unsaved
    // changes the user keeps) cancels the exit before the exit question.
    if (!CloseAllChildren()) {
        e->ignore();
        return;
    }
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    e->accept();
}

// main() connects this to the single-instance signal, so starting another copy brings this window
// to the front, restoring it from minimised first.
void TFundMainForm::activateFromOtherInstance()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

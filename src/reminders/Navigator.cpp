/*
 * Draws and runs the module navigator page. A self-painted left strip chooses one of six modules,
 * and a panel on the right holds the links for that module. Every position is in fixed page
 * pixels: the strip's hit tests, the highlight placement and the label placement all work from
 * kFirstTop and kStep. buildPanels creates one panel per module, with links laid out in columns
 * and a backdrop painter. The panel that holds the reminder command also gets four due lines,
 * which RefreshDue counts again whenever that panel is shown. The chosen module is read from the
 * ini file in FormCreate and written back in closeEvent.
 */
#include "Navigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>

#include "AppOptions.h"
#include "AppPaths.h"
#include "AppStyle.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "NavigatorArt.h"
#include "PermitPub.h"
#include "ReminderSQL.h"
#include "SysReminder.h"
#include "WindowRegistry.h"

namespace {

// These are the strip width and the module button pitch. Button i starts at kFirstTop + i * kStep,
// so buttons 0 to 5 cover y = 110 to 374.
constexpr int kStripWidth = 180;
constexpr int kFirstTop = 110;
constexpr int kStep = 44;
constexpr int kPanelLeft = 192;
constexpr int kPanelTop = 102;
const QSize kPanelSize(570, 350);
const QSize kClientSize(776, 451);

// A strip button's caption, its icon, and the main-window action names its panel links to, in
// display order.
struct Module {
    const char* name;
    NavIcon icon;
    QList<const char*> links;
};

const Module& module(int i)
{
    // The entries follow the strip's order, top to bottom. The third entry has no links, because
    // its panel shows the bill flow pictures instead.
    static const Module modules[TNavigatorForm::kModuleCount] = {
        {"基础资料", NavIcon::Item,
            {"ActionListDept", "ActionListObjectTp", "ActionListEmpTp", "ActionListObject", "ActionListTrader",
                "ActionListItem", "ActionListTradType", "ActionListTraderTp", "ActionListArea", "ActionListItemTp",
                "ActionListSettle", "ActionListEmp", "ActionListContact", "ActionListTrading", "ActionListAccount"}},
        {"账套管理", NavIcon::ItemTp, {"ActionAccManage", "ActionFileOptions", "ActionFileOpenAS"}},
        {"业务管理", NavIcon::RInvo, {}},
        {"报表中心", NavIcon::Reports,
            {"RptAccountHZAction", "RptCashFlowHZAction", "RptAccIODayHZAction", "RptIncomeOutgoHZAction",
                "RptTowLayerIOFXAction", "RptIncomeOutgoJCAction", "RptRInvoHZAction", "RptPInvoHZAction",
                "RptAccReceMXAction", "RptARAgingHZAction", "RptAccountMXAction", "RptBorrowHZAction",
                "RptAccIODayMXAction", "RptIncomeOutgoMXAction", "RptItemTpIOHZAction", "RptDeptIOHZAction",
                "RptBorrowMXAction", "RptLendHZAction", "RptLendMXAction", "RptLoanHZAction", "RptLoanMXAction",
                "RptRepInOutFXAction", "RptFeeDuiBiAction", "RptReimHZAction", "RptReimMXAction", "RptAccReceHZAction",
                "RptRInvoMXAction", "RptPInvoMXAction", "RptAccPayHZAction", "RptAccPayMXAction", "RptAPAgingHZAction",
                "ActionListFundView"}},
        {"工作提醒", NavIcon::Remind, {"ActionListRemind", "ActionFileFilterBill", "ActionFileReminder"}},
        {"系统维护", NavIcon::Options,
            {"ActionFileChangePW", "ActionFileChangeOperator", "ActionFilePermitOp", "ActionFileOperator",
                "ActionHelpHelp", "ActionFileRestore", "ActionFileBackup"}},
    };
    // No bounds check is done. Callers pass 0 to kModuleCount - 1, and the highlight clamps its
    // own index.
    return modules[i];
}

QSettings ini()
{
    // A fresh settings object over the program's ini file is made on each call, so a read and a
    // later write are separate objects.
    return QSettings(GetIniFileName(), QSettings::IniFormat);
}

bool onExitButton(const QPoint& pos)
{
    // This matches the exit icon and caption drawn at y = 398 with a height of 22.
    return pos.x() < kStripWidth && pos.y() > 398 && pos.y() < 420;
}

bool inModuleColumn(const QPoint& pos)
{
    // A y of up to 369 gives (369 - 110) / 44 = 5, so every point inside maps to one of the six
    // modules.
    return pos.x() < kStripWidth && pos.y() > kFirstTop && pos.y() < 370;
}

// The left strip: one picture that handles the mouse itself.
class NavStrip : public QWidget {
public:
    // Covers the whole left side at full page height. Mouse tracking lets mouseMoveEvent update
    // the cursor without a button held down.
    explicit NavStrip(TNavigatorForm* form)
        : QWidget(form)
        , m_form(form)
    {
        setObjectName(QStringLiteral("ImageLeft"));
        setMouseTracking(true);
        setGeometry(0, 0, kStripWidth, kClientSize.height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        PaintNavBackground(p, rect(), QColor(0x23, 0x4a, 0x78), QColor(0x12, 0x26, 0x40));
        // The emblem: a coin over the program's name.
        p.setPen(QPen(QColor(0xf5, 0xd7, 0x6e), 2));
        p.setBrush(QColor(0xe0, 0xa8, 0x30));
        p.drawEllipse(QPointF(40, 52), 20, 20);
        p.setFont(NavFont(22, true));
        p.setPen(QColor(0x6a, 0x40, 0x00));
        p.drawText(QRectF(20, 32, 40, 40), Qt::AlignCenter, QStringLiteral("¥"));
        p.setFont(NavFont(16, true));
        p.setPen(Qt::white);
        p.drawText(QRectF(68, 32, 110, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("资金管理"));
        p.setFont(NavFont(11));
        p.setPen(QColor(0xa8, 0xc4, 0xe4));
        p.drawText(QRectF(68, 54, 110, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("操作导航"));
        p.setPen(QPen(QColor(0x4a, 0x70, 0xa0), 1));
        p.drawLine(QPointF(12, 96), QPointF(kStripWidth - 12, 96));
        // Each module's icon sits 12 pixels into its 44-pixel band and its name 11 pixels in.
        // StripCursor's 11 to 33 hot range is taken from these offsets.
        for (int i = 0; i < TNavigatorForm::kModuleCount; ++i) {
            const int top = kFirstTop + i * kStep;
            PaintNavIcon(p, QRectF(40, top + 12, 22, 22), module(i).icon);
            if (i == m_form->ModIndex())
                continue; // the chosen module's name is the label over its highlight
            p.setFont(NavFont(13));
            p.setPen(QColor(0xd8, 0xe4, 0xf2));
            p.drawText(
                QRectF(78, top + 11, 96, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(module(i).name));
        }
        p.setPen(QPen(QColor(0x4a, 0x70, 0xa0), 1));
        p.drawLine(QPointF(12, 388), QPointF(kStripWidth - 12, 388));
        PaintNavIcon(p, QRectF(40, 398, 22, 22), NavIcon::Exit);
        p.setFont(NavFont(13));
        p.setPen(QColor(0xff, 0xc8, 0xc8));
        p.drawText(QRectF(78, 398, 96, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("退出系统"));
    }
    // The hit test is passed on to the form in page coordinates. The strip sits at 0,0, so these
    // equal its own coordinates.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            m_form->StripMouseDown(e->position().toPoint());
    }
    // The cursor is recomputed on every move, so it shows a hand only over a button's caption band
    // or over the exit button.
    void mouseMoveEvent(QMouseEvent* e) override { setCursor(m_form->StripCursor(e->position().toPoint())); }

private:
    TNavigatorForm* m_form;
};

// One line of what is due on the reminder module: its count, a click opens
// the page of the work-reminder window that lists the rows counted.
class NavDueLink : public TNavLink {
public:
    // Its action name is the reminder command, so TNavLink takes that command's caption and hot
    // colouring. A click is handled by OpenDue instead.
    NavDueLink(TNavigatorForm* form, int which, QWidget* parent)
        : TNavLink(QStringLiteral("LinkDue%1").arg(which), QStringLiteral("ActionFileReminder"), parent)
        , m_form(form)
        , m_which(which)
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The release must land inside the line, so a press that is dragged off it does nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_form->OpenDue(m_which);
    }

private:
    TNavigatorForm* m_form;
    int m_which;
};

// One due line: the count to ask for, the caption and counting unit shown, and the reminder window
// page to open.
struct DueLine {
    DueKind kind;
    const char* caption;
    const char* unit;
    int page; // of the work-reminder window
};
// Indexed by due line number. Each NavDueLink's m_which and each DueLinks slot use the same index.
const DueLine kDue[TNavigatorForm::kDueCount] = {
    {DueKind::Receivables, "到期应收款", "笔", TSysReminderForm::RInvo},
    {DueKind::Unaudited, "待审核单据", "张", TSysReminderForm::Unaudi},
    {DueKind::Trading, "到期定期交易", "笔", TSysReminderForm::Trading},
    {DueKind::Memos, "今日备忘提醒", "条", TSysReminderForm::Remind},
};
// This is the top of the 今日待办 heading on the reminder panel. The due lines start 38 pixels below
// it, at y = 142, 176, 210 and 244.
constexpr int kDueTop = 104;

// The highlight of the chosen module button.
class NavHighlight : public QWidget {
public:
    NavHighlight(int number, int top, QWidget* parent)
        : QWidget(parent)
    {
        // Names run ImageMod01 to ImageMod07, so the number is padded to two digits.
        setObjectName(QStringLiteral("ImageMod%1").arg(number, 2, 10, QLatin1Char('0')));
        // Clicks pass through to the strip below, which does all the hit testing.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(12, top, kStripWidth - 12, kStep);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The body is inset 5 pixels at the top and bottom of the 44-pixel band and 4 pixels on
        // the right. The narrow bar drawn next marks the left edge.
        const QRectF r(0, 5, width() - 4, height() - 10);
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, QColor(255, 255, 255, 90));
        g.setColorAt(1, QColor(255, 255, 255, 20));
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf5, 0xb0, 0x30));
        // The icon at 28,12 lines up with the strip's icon at 40,top + 12, because the highlight
        // starts 12 pixels in.
        p.drawRoundedRect(QRectF(2, 10, 4, height() - 20), 2, 2);
        // The button's icon stays visible through the highlight.
        PaintNavIcon(p, QRectF(28, 12, 22, 22), module(std::min(index(), TNavigatorForm::kModuleCount - 1)).icon);
    }

private:
    // The module is found again from the widget's position. The seventh highlight starts at y =
    // 374, which gives 6, so the caller clamps it to the last module.
    int index() const { return (y() - kFirstTop) / kStep; }
};

} // namespace

TNavigatorForm::TNavigatorForm(QWidget* parent)
    : QWidget(parent)
{
    // Only the page attributes are set here. The child widgets come later, in FormCreate.
    SetupNavigatorPage(this, QStringLiteral("NavigatorForm"), kClientSize);
}

void TNavigatorForm::FormCreate()
{
    ImageLeft = new NavStrip(this);
    // Seven highlights are made. ShowModule only ever shows index 0 to kModuleCount - 1.
    for (int i = 0; i < 7; ++i)
        ImageMod[i] = new NavHighlight(i + 1, kFirstTop + i * kStep, this);
    // Shows the chosen module's name in bold white over its highlight. The strip leaves that name
    // out, and clicks pass through to the strip.
    LabelModName = new QLabel(this);
    LabelModName->setObjectName(QStringLiteral("LabelModName"));
    LabelModName->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelModName->setFont(NavFont(13, true));
    LabelModName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    LabelModName->resize(96, 22);

    LabelTitle = new QLabel(ProductName, this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    LabelTitle->setFont(NavFont(24, true));
    LabelTitle->setStyleSheet(QStringLiteral("color: #1a3a66;"));
    LabelTitle->move(204, 18);
    LabelTitle->adjustSize();
    LabelCorpName = new QLabel(this);
    LabelCorpName->setObjectName(QStringLiteral("LabelCorpName"));
    LabelYearMon = new QLabel(this);
    LabelYearMon->setObjectName(QStringLiteral("LabelYearMon"));
    for (QLabel* l : {LabelCorpName, LabelYearMon}) {
        l->setFont(NavFont(12));
        l->setStyleSheet(QStringLiteral("color: #34506e;"));
    }
    LabelCorpName->setText(QStringLiteral("使用单位：") + FundOptions().GetStr(Opt::CorpName));
    LabelYearMon->setText(QStringLiteral("启用日期：") + QString::number(FundOptions().GetInt(Opt::StartYear))
        + QStringLiteral("年") + QString::number(FundOptions().GetInt(Opt::StartMonth)) + QStringLiteral("月"));
    LabelCorpName->move(206, 66);
    LabelCorpName->adjustSize();
    LabelYearMon->adjustSize();
    // adjustSize runs first so the width is known. The label's right edge then lands 8 pixels
    // inside the panel card's right edge.
    LabelYearMon->move(kPanelLeft + kPanelSize.width() - LabelYearMon->width() - 8, 66);

    // The panels must exist before ShowModule, which shows one panel and looks for due links in
    // it.
    buildPanels();
    // A saved index that is missing or out of range falls back to the first module.
    int index = ini().value(QStringLiteral("NavigatorForm/ModIndex"), 0).toInt();
    if (index < 0 || index >= kModuleCount)
        index = 0;
    ShowModule(index);
}

void TNavigatorForm::buildPanels()
{
    // Panel i is tagged i + 1 and is named PanelMod1 to PanelMod6. All panels share the card's
    // area and only one is shown at a time.
    for (int i = 0; i < kModuleCount; ++i) {
        auto* panel = new TNavFlowArea(this);
        panel->setObjectName(QStringLiteral("PanelMod%1").arg(i + 1));
        panel->setProperty("tag", i + 1);
        panel->setGeometry(kPanelLeft, kPanelTop, kPanelSize.width(), kPanelSize.height());
        const QString name = QString::fromUtf8(module(i).name);
        const NavIcon icon = module(i).icon;
        QList<QPointer<TNavLink>> links;
        const QList<const char*>& actions = module(i).links;
        // Three columns of links, in the order given, row by row.
        const int rows = int(actions.size() + 2) / 3;
        // rows is the link count divided by three, rounded up. For 15 links that gives 5 rows of
        // 34 pixels. The 32 report links give 11 rows, packed at 26 pixels so they fit. With no
        // links the loop does not run, so rows = 0 is never divided by.
        for (int k = 0; k < actions.size(); ++k) {
            auto* link = new TNavLink(
                QStringLiteral("Link") + QString::fromLatin1(actions[k]), QString::fromLatin1(actions[k]), panel);
            link->move(44 + (k / rows) * 176, 52 + (k % rows) * (rows > 6 ? 26 : 34));
            link->adjustSize();
            links << link;
        }
        // The third module's panel shows the bill flow pictures in two groups instead of links.
        if (i == 2)
            panel->addBillFlows(QPoint(22, 62), 92, 128, 2);
        // Due lines are added only to a panel that offers the reminder window command.
        const bool reminders = std::any_of(
            actions.begin(), actions.end(), [](const char* a) { return qstrcmp(a, "ActionFileReminder") == 0; });
        if (reminders) {
            for (int k = 0; k < kDueCount; ++k) {
                auto* due = new NavDueLink(this, k, panel);
                // Due lines start 38 pixels below kDueTop, under the heading the backdrop draws
                // there, and are spaced 34 pixels apart.
                due->move(44, kDueTop + 38 + k * 34);
                DueLinks[k] = due;
                links << due;
            }
        }
        // The backdrop draws the module's icon and name, a rule, the due heading and a bullet
        // beside each visible link. The QPointer list skips links that have been deleted.
        panel->backdrop = [this, panel, name, icon, links, reminders](QPainter& p) {
            PaintNavIcon(p, QRectF(14, 8, 26, 26), icon);
            p.setFont(NavFont(16, true));
            p.setPen(QColor(0x1a, 0x3a, 0x66));
            p.drawText(QRectF(48, 8, 300, 26), Qt::AlignLeft | Qt::AlignVCenter, name);
            p.setPen(QPen(QColor(0xc8, 0xd6, 0xe6), 1));
            p.drawLine(QPointF(12, 40), QPointF(panel->width() - 12, 40));
            // The heading is drawn only while the due lines are visible. RefreshDue hides them
            // from operators without the right.
            if (reminders && DueLinks[0] && DueLinks[0]->isVisible()) {
                p.setFont(NavFont(13, true));
                p.setPen(QColor(0x1a, 0x3a, 0x66));
                p.drawText(QRectF(24, kDueTop, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("今日待办"));
                p.setPen(QPen(QColor(0xc8, 0xd6, 0xe6), 1));
                p.drawLine(QPointF(24, kDueTop + 28), QPointF(panel->width() - 24, kDueTop + 28));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x3a, 0x7b, 0xc8));
            for (const QPointer<TNavLink>& l : links) {
                if (l && l->isVisible())
                    p.drawEllipse(QPointF(l->x() - 10, l->y() + l->height() / 2.0), 2.5, 2.5);
            }
        };
        // Every panel starts hidden. ShowModule shows the chosen one.
        panel->hide();
        Panels[i] = panel;
    }
}

void TNavigatorForm::ShowModule(int index)
{
    // Out-of-range requests are ignored, which leaves the current module as it is.
    if (index < 0 || index >= kModuleCount)
        return;
    m_modIndex = index;
    // Every highlight and panel is hidden first, so exactly one of each is visible afterwards.
    for (QWidget* w : ImageMod)
        w->hide();
    for (QWidget* w : Panels)
        w->hide();
    ImageMod[index]->show();
    ImageMod[index]->raise();
    Panels[index]->show();
    LabelModName->setText(QString::fromUtf8(module(index).name));
    // The label sits at the highlight's top + 11, the offset where the strip draws the other
    // names.
    LabelModName->move(78, ImageMod[index]->y() + 11);
    LabelModName->raise();
    // The strip is repainted so the name that was skipped moves to the newly chosen button.
    ImageLeft->update();
    // The due counts are refreshed only when the panel being shown holds the due lines.
    if (Panels[index]->findChild<TNavLink*>(QStringLiteral("LinkDue0")))
        RefreshDue();
}

void TNavigatorForm::RefreshDue()
{
    // Only for an operator who may open the reminder window: the counts are its pages'.
    const bool allowed = HasRight(QStringLiteral("SysReminderForm"), rkExec);
    // Slots without a due line are skipped. They stay null when no panel offers the reminder
    // command.
    for (int k = 0; k < kDueCount; ++k) {
        if (!DueLinks[k])
            continue;
        DueLinks[k]->setVisible(allowed);
        if (!allowed)
            continue;
        const int n = CountDue(kDue[k].kind);
        // A negative count is shown as a dash instead of a number. For example, 3 due receivables
        // read 到期应收款：3笔.
        DueLinks[k]->setText(QString::fromUtf8(kDue[k].caption) + QStringLiteral("：")
            + (n < 0 ? QStringLiteral("—") : QString::number(n) + QString::fromUtf8(kDue[k].unit)));
        // The label is resized to its new text so the whole line stays clickable.
        DueLinks[k]->adjustSize();
    }
    // Every panel is repainted, because the backdrop's heading and bullets follow the due lines'
    // visibility.
    for (QWidget* panel : Panels)
        panel->update();
}

void TNavigatorForm::OpenDue(int which)
{
    if (which < 0 || which >= kDueCount)
        return;
    RunMainCommand(QStringLiteral("ActionFileReminder")); // the right is checked there
    // The window is looked up only after the command has run. If the command did not leave it
    // open, nothing more happens.
    auto* reminder = qobject_cast<TSysReminderForm*>(WindowRegistry::findOpen(QStringLiteral("SysReminderForm")));
    if (!reminder)
        return;
    const int page = kDue[which].page;
    // The page as it was counted: receivables past due, bills of every kind.
    if (QCheckBox* overdue = reminder->overdueBox(page); overdue && !overdue->isChecked())
        overdue->setChecked(true); // reloads the page
    else if (page == TSysReminderForm::Unaudi && reminder->cmbBillKind->currentIndex() != 0) {
        // Setting the bill kind back to the first entry does not reload the page here, so LoadPage
        // follows it.
        reminder->cmbBillKind->setCurrentIndex(0);
        reminder->LoadPage(page);
    } else
        reminder->LoadPage(page);
    // The tab is switched after the page has been loaded in the way its count was made.
    reminder->PageControl->setCurrentIndex(page);
    // The counts are redone because the reminder window may have been opened or changed.
    RefreshDue();
}

void TNavigatorForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Counts are refreshed each time the page is shown again, and only when the current panel
    // holds the due lines.
    if (Panels[m_modIndex] && Panels[m_modIndex]->findChild<TNavLink*>(QStringLiteral("LinkDue0")))
        RefreshDue();
}

void TNavigatorForm::StripMouseDown(const QPoint& pos)
{
    if (inModuleColumn(pos)) {
        // A click in the gap between two buttons counts for the one above it.
        ShowModule((pos.y() - kFirstTop) / kStep);
        // The exit check is skipped, because the module column ends above the exit button.
        return;
    }
    if (onExitButton(pos)) {
        // Ending the program closes this page: that waits until the click is done with it.
        if (AskYesNo(QStringLiteral("是否确认退出Tarnel资金管理软件？")) == MsgButton::Yes)
            QTimer::singleShot(0, qApp, [] { ExitProgram(); });
    }
}

Qt::CursorShape TNavigatorForm::StripCursor(const QPoint& pos) const
{
    if (inModuleColumn(pos)) {
        // The offset within a button's 44-pixel band. For example, y = 170 gives 60 % 44 = 16,
        // which is on the caption, so the cursor is a hand.
        const int offset = (pos.y() - kFirstTop) % kStep;
        if (offset >= 11 && offset <= 33)
            return Qt::PointingHandCursor;
    }
    // Outside the caption bands, only the exit button shows a hand.
    return onExitButton(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

void TNavigatorForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintNavBackground(p, rect(), QColor(0xea, 0xf1, 0xf9), QColor(0xd4, 0xe2, 0xf1));
    // A faint curve behind the title.
    QPainterPath wave;
    // The wave starts at the strip's edge and is closed along the top edge, so only the band above
    // the curve is lightened.
    wave.moveTo(kStripWidth, 88);
    wave.cubicTo(360, 60, 560, 110, width(), 70);
    wave.lineTo(width(), 0);
    wave.lineTo(kStripWidth, 0);
    wave.closeSubpath();
    p.fillPath(wave, QColor(255, 255, 255, 120));
    // The card the module panels stand on.
    const QRectF card(kPanelLeft - 2, kPanelTop - 2, kPanelSize.width() + 4, kPanelSize.height() + 4);
    // The card is 2 pixels larger than the panel area on every side, so its border shows around
    // whichever panel is visible.
    p.setPen(QPen(QColor(0xa8, 0xbe, 0xd8), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 8, 8);
}

void TNavigatorForm::closeEvent(QCloseEvent* e)
{
    // The chosen module is saved on every close, so FormCreate opens that module next time.
    ini().setValue(QStringLiteral("NavigatorForm/ModIndex"), m_modIndex);
    e->accept();
}

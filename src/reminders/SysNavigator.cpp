/*
 * Builds the second-style navigator page: a flow area on the left with the eleven bill pictures
 * and the counterpart, account, category, trading and memo pictures, and a card on the right
 * holding two headed columns of command links. The flow area's backdrop lambda draws the heading
 * and guide lines from the pictures' positions at paint time, so it relies on the geometry set in
 * the constructor. paintEvent draws the page gradient and the card, with a blue band behind each
 * heading label, so it needs LabelFunc and LabelRpt to be set.
 */
#include "SysNavigator.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "AppStyle.h"
#include "NavigatorArt.h"

namespace {

// SetupNavigatorPage fixes the page at this size; every position below is an absolute pixel within
// it.
const QSize kClientSize(780, 466);
// Left edge of the link column: headings sit 8 to its left, links 8 to its right and the card
// starts 16 to its left, at 592.
constexpr int kLinkLeft = 608;
const QColor kGuide(0x5a, 0x7a, 0x9a);

// White text on a transparent background, readable only over the band paintEvent draws at the
// label's y.
QLabel* heading(const QString& text, int y, QWidget* parent, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(NavFont(14, true));
    l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    l->move(kLinkLeft - 8, y);
    // adjustSize sets the label's height, which paintEvent uses for the band behind it.
    l->adjustSize();
    return l;
}

} // namespace

TSysNavigatorForm::TSysNavigatorForm(QWidget* parent)
    : QWidget(parent)
{
    SetupNavigatorPage(this, QStringLiteral("SysNavigatorForm"), kClientSize);

    ImageFlow = new TNavFlowArea(this);
    ImageFlow->setObjectName(QStringLiteral("ImageFlow"));
    // Width 572 keeps the flow area clear of the card, which starts at x 592.
    ImageFlow->setGeometry(0, 0, 572, kClientSize.height());
    // Bills in six rows: each first bill, then the bill that settles it.
    const QList<TNavPicture*> bills = ImageFlow->addBillFlows(QPoint(128, 56), 66, 126, 1);
    TNavPicture* trader = ImageFlow->addPicture(QStringLiteral("ImageTrader"), QStringLiteral("ActionListTrader"),
        NavIcon::Trader, QStringLiteral("往来单位"), 12, 155);
    TNavPicture* emp = ImageFlow->addPicture(
        QStringLiteral("ImageEmp"), QStringLiteral("ActionListEmp"), NavIcon::Emp, QStringLiteral("员工"), 12, 320);
    TNavPicture* account = ImageFlow->addPicture(QStringLiteral("ImageAccount"), QStringLiteral("ActionListAccount"),
        NavIcon::Account, QStringLiteral("资金账户"), 376, 188);
    TNavPicture* itemTp = ImageFlow->addPicture(QStringLiteral("ImageItemTp"), QStringLiteral("ActionListItemTp"),
        NavIcon::ItemTp, QStringLiteral("收支类别"), 478, 40);
    TNavPicture* item = ImageFlow->addPicture(QStringLiteral("ImageItem"), QStringLiteral("ActionListItem"),
        NavIcon::Item, QStringLiteral("收支明细"), 478, 130);
    ImageFlow->addPicture(QStringLiteral("ImageTrading"), QStringLiteral("ActionListTrading"), NavIcon::Trading,
        QStringLiteral("定期交易清单"), 478, 296);
    ImageFlow->addPicture(QStringLiteral("ImageRemind"), QStringLiteral("ActionListRemind"), NavIcon::Remind,
        QStringLiteral("备忘提醒"), 478, 386);
    ImageFlow->addArrow(itemTp, item, true);
    // bills[8] is Loan in addBillFlows' order, so this arrow runs from the employee picture to the
    // loan bill.
    ImageFlow->addArrow(emp, bills[8]);

    // Guide lines: the counterparts feed the first bills, the settling bills
    // and the transfer move money in and out of the accounts.
    ImageFlow->backdrop = [this, bills, trader, account](QPainter& p) {
        p.setFont(NavFont(15, true));
        p.setPen(QColor(0x1a, 0x3a, 0x66));
        p.drawText(QRectF(128, 10, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("资金业务流程"));
        p.setPen(QPen(QColor(0xc8, 0xd6, 0xe6), 1));
        p.drawLine(QPointF(12, 44), QPointF(ImageFlow->width() - 12, 44));
        p.setPen(QPen(kGuide, 2));
        // The feed trunk at x 112 lies between the trader picture and the first bills at x 128;
        // the +18 used throughout is the height at which every guide line meets a picture.
        const double feedX = 112;
        const double traderY = trader->y() + 18;
        p.drawLine(QPointF(trader->geometry().right() + 2, traderY), QPointF(feedX, traderY));
        // One vertical trunk from the first row down to bills[6], with an arrow into each first
        // bill at indices 0, 2, 4 and 6 (RInvo, PInvo, Borrow, Lend).
        p.drawLine(QPointF(feedX, bills[0]->y() + 18), QPointF(feedX, bills[6]->y() + 18));
        for (int i : {0, 2, 4, 6})
            PaintNavArrow(
                p, QPointF(feedX, bills[i]->y() + 18), QPointF(bills[i]->x() - 2, bills[i]->y() + 18), kGuide);
        const double busX = 360;
        p.setPen(QPen(kGuide, 2));
        // Indices 1, 3, 5, 7, 9 and 10 are Coll, Pay, BRepay, LRepay, Reim and Transfer, the bills
        // that move money, each tied to the bus at x 360.
        for (int i : {1, 3, 5, 7, 9, 10})
            p.drawLine(
                QPointF(bills[i]->geometry().right() + 2, bills[i]->y() + 18), QPointF(busX, bills[i]->y() + 18));
        // The bus runs from Coll's row to Transfer's row, and one arrow leaves it at the account
        // picture's height.
        p.drawLine(QPointF(busX, bills[1]->y() + 18), QPointF(busX, bills[10]->y() + 18));
        PaintNavArrow(p, QPointF(busX, account->y() + 18), QPointF(account->x() - 2, account->y() + 18), kGuide);
    };

    LabelFunc = heading(QStringLiteral("常 用 功 能"), 16, this, "LabelFunc");
    const char* funcs[] = {"ActionFileReminder", "ActionFileFilterBill", "ActionListFundView"};
    // Object names are padded to three digits: TBXLinkFunc001 to TBXLinkFunc003.
    for (int i = 0; i < 3; ++i) {
        auto* link = new TNavLink(
            QStringLiteral("TBXLinkFunc%1").arg(i + 1, 3, 10, QLatin1Char('0')), QString::fromLatin1(funcs[i]), this);
        // At 26 pixels apart the links sit at y 50, 76 and 102, above the report heading at 142.
        link->move(kLinkLeft + 8, 50 + i * 26);
        link->adjustSize();
    }
    LabelRpt = heading(QStringLiteral("报 表 中 心"), 142, this, "LabelRpt");
    const char* reports[] = {"RptAccountHZAction", "RptCashFlowHZAction", "RptAccIODayHZAction",
        "RptIncomeOutgoHZAction", "RptTowLayerIOFXAction", "RptIncomeOutgoJCAction", "RptRInvoHZAction",
        "RptPInvoHZAction", "RptAccReceHZAction", "RptAccPayHZAction"};
    for (int i = 0; i < 10; ++i) {
        auto* link = new TNavLink(
            QStringLiteral("TBXLinkRpt%1").arg(i + 1, 3, 10, QLatin1Char('0')), QString::fromLatin1(reports[i]), this);
        // At 27 pixels apart the ten report links run from y 176 to 419, inside the 466-pixel
        // page.
        link->move(kLinkLeft + 8, 176 + i * 27);
        link->adjustSize();
    }
}

// Painted under the child widgets, so the card and bands lie beneath the labels and links.
void TSysNavigatorForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintNavBackground(p, rect(), QColor(0xf4, 0xf8, 0xfc), QColor(0xe2, 0xec, 0xf6));
    // The links' column: a card with a coloured band behind each heading.
    const QRectF card(kLinkLeft - 16, 8, width() - kLinkLeft + 8, height() - 16);
    p.setPen(QPen(QColor(0xa8, 0xbe, 0xd8), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2f, 0x6d, 0xb5));
    for (const QLabel* l : {LabelFunc, LabelRpt})
        p.drawRoundedRect(QRectF(card.left() + 6, l->y() - 5, card.width() - 12, l->height() + 10), 5, 5);
}

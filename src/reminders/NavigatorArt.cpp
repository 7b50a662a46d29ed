/*
 * Supplies the drawing and clickable parts the navigator pages are built from. PaintNavIcon draws
 * each NavIcon on a 32-unit square that is scaled and centred into any box. Bill icons are drawn
 * as coloured sheets from a table, and the rest each have their own painter. TNavLink and
 * TNavPicture run a main-window command through RunMainCommand when clicked. TNavFlowArea holds
 * pictures and arrows and paints its optional backdrop first, then every arrow between pictures
 * that still exist. addBillFlows places the eleven bill pictures in rows of first bill and
 * settling bill, joined by arrows.
 */
#include "NavigatorArt.h"

#include <QAction>
#include <QEnterEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "AppStyle.h"
#include "MWFundPub.h"

namespace {

// One bill icon: which icon it stands for, the character printed on its sheet, and its colour as
// 0xRRGGBB.
struct BillArt {
    NavIcon icon;
    const char* glyph;
    QRgb color;
};

// Each bill's sheet: its colour by family, its first character on the sheet.
const BillArt kBillArt[] = {
    {NavIcon::RInvo, "收", 0x2e8b57},
    {NavIcon::Coll, "款", 0x2e8b57},
    {NavIcon::PInvo, "支", 0xc0502a},
    {NavIcon::Pay, "付", 0xc0502a},
    {NavIcon::Borrow, "借", 0x2f6db5},
    {NavIcon::BRepay, "还", 0x2f6db5},
    {NavIcon::Lend, "借", 0x7a4fb0},
    {NavIcon::LRepay, "还", 0x7a4fb0},
    {NavIcon::Transfer, "转", 0x4a6a8a},
    {NavIcon::Loan, "暂", 0x1f8a8a},
    {NavIcon::Reim, "报", 0x1f8a8a},
};

// A linear search. It returns null for any icon that is not a bill, which sends PaintNavIcon to
// its switch.
const BillArt* billArt(NavIcon icon)
{
    for (const BillArt& a : kBillArt)
        if (a.icon == icon)
            return &a;
    return nullptr;
}

// A sheet of paper with a folded corner, a coloured band and the glyph.
void paintSheet(QPainter& p, const BillArt& art)
{
    const QColor c = QColor::fromRgb(art.color);
    // The outline leaves the top-right corner cut off, from 21 to 27. The fold drawn next fills
    // that corner.
    QPainterPath sheet;
    sheet.moveTo(6, 2);
    sheet.lineTo(21, 2);
    sheet.lineTo(27, 8);
    sheet.lineTo(27, 30);
    sheet.lineTo(6, 30);
    sheet.closeSubpath();
    p.setPen(QPen(c.darker(130), 1.2));
    p.setBrush(QColor(0xfd, 0xfd, 0xf8));
    p.drawPath(sheet);
    QPainterPath fold;
    fold.moveTo(21, 2);
    fold.lineTo(21, 8);
    fold.lineTo(27, 8);
    fold.closeSubpath();
    p.setBrush(c.lighter(160));
    p.drawPath(fold);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The coloured band sits just inside the sheet's 1.2-unit outline, under the fold line.
    p.drawRect(QRectF(6.6, 9, 19.8, 3));
    p.setPen(QPen(c.lighter(150), 1));
    // Two ruled lines near the bottom of the sheet, below the glyph's area from 12 to 24.
    for (double y : {24.5, 27.0})
        p.drawLine(QPointF(9, y), QPointF(24, y));
    p.setFont(NavFont(11, true));
    p.setPen(c.darker(115));
    p.drawText(QRectF(6, 12, 21, 12), Qt::AlignCenter, QString::fromUtf8(art.glyph));
}

void paintAccount(QPainter& p)
{
    const QColor c(0xb8, 0x86, 0x0b);
    p.setPen(QPen(c.darker(140), 1.2));
    p.setBrush(QColor(0xf5, 0xd7, 0x6e));
    // A roof over four columns on a base. The currency sign is drawn in the roof.
    QPolygonF roof({QPointF(3, 11), QPointF(16, 3), QPointF(29, 11)});
    p.drawPolygon(roof);
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(6 + i * 5.8, 13, 3, 11));
    p.drawRect(QRectF(3, 25, 26, 4));
    p.setPen(QPen(c.darker(160), 1));
    p.setFont(NavFont(6, true));
    p.drawText(QRectF(10, 5, 12, 6), Qt::AlignCenter, QStringLiteral("¥"));
}

void paintTrader(QPainter& p)
{
    p.setPen(QPen(QColor(0x35, 0x55, 0x75), 1.2));
    p.setBrush(QColor(0x9c, 0xc3, 0xe6));
    p.drawRect(QRectF(4, 8, 13, 21));
    p.setBrush(QColor(0x6f, 0xa3, 0xd2));
    p.drawRect(QRectF(17, 14, 11, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xe0));
    // Windows in a grid of four rows by two columns on the tall block. The short block gets one
    // column of three.
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 2; ++col)
            p.drawRect(QRectF(6.5 + col * 5, 11 + r * 4.5, 3, 2.5));
    for (int r = 0; r < 3; ++r)
        p.drawRect(QRectF(20.5, 17 + r * 4, 4, 2.2));
}

void paintPerson(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c.darker(140), 1.2));
    p.setBrush(c.lighter(130));
    p.drawEllipse(QPointF(16, 10), 5.5, 5.5);
    // The shoulders are a curve from 5 to 27 that bulges up to about y = 21. Closing it along y =
    // 29 gives a flat base.
    QPainterPath body;
    body.moveTo(5, 29);
    body.cubicTo(5, 19, 27, 19, 27, 29);
    body.closeSubpath();
    p.setBrush(c);
    p.drawPath(body);
}

void paintFolder(QPainter& p)
{
    const QColor c(0xe0, 0xa8, 0x30);
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c.lighter(120));
    // The back is drawn with a tab, and the front flap is drawn over it and slanted. The flap's
    // top-right point at x = 31 goes past the back's edge.
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(c);
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(7, 15);
    front.lineTo(31, 15);
    front.lineTo(29, 27);
    front.closeSubpath();
    p.drawPath(front);
}

void paintList(QPainter& p)
{
    p.setPen(QPen(QColor(0x55, 0x66, 0x77), 1.2));
    p.setBrush(QColor(0xfb, 0xfb, 0xfb));
    p.drawRoundedRect(QRectF(5, 3, 22, 27), 2, 2);
    // Four rows 5.5 units apart, each with a green bullet and a grey line.
    for (int i = 0; i < 4; ++i) {
        const double y = 9 + i * 5.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x57));
        p.drawEllipse(QPointF(10, y), 1.6, 1.6);
        p.setPen(QPen(QColor(0x88, 0x99, 0xaa), 1.4));
        p.drawLine(QPointF(14, y), QPointF(24, y));
    }
}

void paintBell(QPainter& p)
{
    const QColor c(0xe0, 0x9a, 0x10);
    p.setPen(QPen(c.darker(150), 1.2));
    p.setBrush(c);
    QPainterPath bell;
    bell.moveTo(6, 24);
    bell.cubicTo(9, 21, 8, 16, 9, 12);
    bell.cubicTo(10, 6, 22, 6, 23, 12);
    bell.cubicTo(24, 16, 23, 21, 26, 24);
    bell.closeSubpath();
    p.drawPath(bell);
    p.drawEllipse(QPointF(16, 26.5), 2.5, 2.5);
    p.drawEllipse(QPointF(16, 5), 1.6, 1.6);
}

void paintCalendar(QPainter& p)
{
    p.setPen(QPen(QColor(0x44, 0x55, 0x66), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 24, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawRect(QRectF(3.6, 5.6, 22.8, 5));
    p.setBrush(QColor(0x99, 0xaa, 0xbb));
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(6 + col * 5, 13 + r * 4.3, 3, 2.6));
    // The turning arrow of a repeated transaction.
    p.setPen(QPen(QColor(0x2e, 0x8b, 0x57), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. This arc starts at 30° and runs 270°
    // counter-clockwise, and the polygon after it is the arrowhead.
    p.drawArc(QRectF(18, 17, 12, 12), 30 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawPolygon(QPolygonF({QPointF(29.5, 16.5), QPointF(30.5, 22.5), QPointF(25.5, 20)}));
}

void paintGear(QPainter& p)
{
    const QColor c(0x60, 0x70, 0x80);
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    QPainterPath gear;
    const QPointF centre(16, 16);
    // Sixteen points 22.5° apart alternate between radius 13 and radius 10, which makes eight
    // teeth.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = (i % 2 == 0) ? 13.0 : 10.0;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.5, 4.5);
    // The hole is cut out of the path, so the background shows through it instead of being painted
    // over.
    p.drawPath(gear.subtracted(hole));
}

void paintChart(QPainter& p)
{
    p.setPen(QPen(QColor(0x44, 0x55, 0x66), 1.4));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.drawLine(QPointF(4, 28), QPointF(4, 4));
    const QRgb colors[] = {0x2f6db5, 0x2e8b57, 0xe0a830, 0xc0502a};
    const double heights[] = {10, 18, 13, 21};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor::fromRgb(colors[i]));
        // The bars stand on y = 27, just above the axis at 28, and each rises by its height.
        p.drawRect(QRectF(7 + i * 5.6, 27 - heights[i], 4, heights[i]));
    }
}

void paintPower(QPainter& p)
{
    const QColor c(0xd0, 0x30, 0x30);
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 120° and sweeps 300°, which leaves a 60° gap at the top. The stroke drawn
    // next runs down through that gap.
    p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 4), QPointF(16, 15));
}

} // namespace

void PaintNavIcon(QPainter& p, const QRectF& box, NavIcon icon)
{
    // The painter's state is saved and then restored, so the transform and hints set here do not
    // reach the caller.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The icon stays square inside a box that is not square. For example, a 22 × 22 box scales the
    // 32-unit design by 0.6875, and a 40 × 22 box is also drawn 22 wide, centred.
    const double side = std::min(box.width(), box.height());
    p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    p.scale(side / 32.0, side / 32.0);
    if (const BillArt* art = billArt(icon)) {
        paintSheet(p, *art);
    } else {
        switch (icon) {
        case NavIcon::Account:
            paintAccount(p);
            break;
        case NavIcon::Trader:
            paintTrader(p);
            break;
        case NavIcon::Emp:
            paintPerson(p, QColor(0x3a, 0x7b, 0xc8));
            break;
        case NavIcon::ItemTp:
            paintFolder(p);
            break;
        case NavIcon::Item:
            paintList(p);
            break;
        case NavIcon::Remind:
            paintBell(p);
            break;
        case NavIcon::Trading:
            paintCalendar(p);
            break;
        case NavIcon::Options:
            paintGear(p);
            break;
        case NavIcon::Reports:
            paintChart(p);
            break;
        case NavIcon::Exit:
            paintPower(p);
            break;
        // Any icon with no painter here, and not in the bill table, draws nothing.
        default:
            break;
        }
    }
    p.restore();
}

void PaintNavArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    const QLineF line(from, to);
    const double len = line.length();
    // A segment shorter than one pixel has no direction to draw along. The early return still
    // restores the painter first.
    if (len < 1) {
        p.restore();
        return;
    }
    const QPointF unit = (to - from) / len;
    const QPointF normal(-unit.y(), unit.x());
    // The shaft stops where the 9-unit head begins, so the round cap does not stick out past the
    // point. The head is 9 units wide, 4.5 on each side of the line.
    const QPointF base = to - unit * 9;
    p.drawLine(from, base);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF({to, base + normal * 4.5, base - normal * 4.5}));
    p.restore();
}

QFont NavFont(int pixels, bool bold)
{
    // Starts from the program's font so the navigator matches the rest of the program, with only
    // the pixel size and weight changed.
    QFont f = AppStyle::programFont();
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void PaintNavBackground(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs vertically over the rectangle's own top and bottom, so the strip and the
    // page each fade over their own height.
    QLinearGradient bg(0, r.top(), 0, r.bottom());
    bg.setColorAt(0, top);
    bg.setColorAt(1, bottom);
    p.fillRect(r, bg);
}

void SetupNavigatorPage(QWidget* page, const QString& componentName, const QSize& clientSize)
{
    page->setObjectName(componentName);
    page->setWindowTitle(QStringLiteral("操作导航"));
    // The page is deleted when it closes, after closeEvent has saved its state.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setFont(AppStyle::programFont());
    page->setFixedSize(clientSize);
}

bool RunMainCommand(const QString& actionName)
{
    // An action name with no command does nothing and returns false, so links to missing commands
    // stay inert.
    QAction* a = MainCommand(actionName);
    if (!a)
        return false;
    a->trigger();
    return true;
}

// ---------------------------------------------------------------- TNavPicture

TNavPicture::TNavPicture(
    const QString& name, const QString& actionName, NavIcon icon, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_action(actionName)
    , m_icon(icon)
    , m_caption(caption)
{
    // The caption is also the tooltip. The size comes from sizeHint at construction.
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setToolTip(caption);
    resize(sizeHint());
}

void TNavPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_hover) {
        p.setPen(QPen(QColor(0x6a, 0x9a, 0xd0), 1));
        p.setBrush(QColor(0xe8, 0xf1, 0xfb));
        p.drawRoundedRect(r, 5, 5);
    }
    // The icon takes whatever height remains above the 18 pixels kept for the caption, and no more
    // than the width.
    const double iconSide = std::min(r.width(), r.height() - 18);
    PaintNavIcon(p, QRectF(r.center().x() - iconSide / 2, r.top() + 2, iconSide, iconSide), m_icon);
    p.setFont(NavFont(12));
    p.setPen(m_hover ? QColor(0xc0, 0x10, 0x10) : QColor(0x1a, 0x2a, 0x4a));
    // The caption sits in the bottom 16 pixels and turns red while the pointer is over the
    // picture.
    p.drawText(QRectF(r.left(), r.bottom() - 16, r.width(), 16), Qt::AlignCenter, m_caption);
}

void TNavPicture::mouseReleaseEvent(QMouseEvent* e)
{
    // The release must land inside the picture, so a press that is dragged off it does not run the
    // command.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        RunMainCommand(m_action);
}

void TNavPicture::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void TNavPicture::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

// ---------------------------------------------------------------- TNavLink

TNavLink::TNavLink(const QString& name, const QString& actionName, QWidget* parent)
    : QLabel(parent)
    , m_action(actionName)
{
    setObjectName(name);
    // A name with no matching command gives an empty text, so the link shows nothing.
    QAction* a = MainCommand(actionName);
    // The command's own caption, as the menu shows it without its accelerator.
    setText(a ? a->text().remove(QLatin1Char('&')) : QString());
    setCursor(Qt::PointingHandCursor);
    QFont f = NavFont(12);
    f.setUnderline(true);
    setFont(f);
    // The link starts in its normal navy colour. Entering turns it red and leaving turns it back.
    setHot(false);
}

void TNavLink::setHot(bool hot)
{
    m_hot = hot;
    QPalette pal = palette();
    // Only WindowText is changed, so the rest of the palette the link inherits stays as it is.
    pal.setColor(QPalette::WindowText, hot ? QColor(Qt::red) : QColor(0x00, 0x00, 0x80));
    setPalette(pal);
}

void TNavLink::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        RunMainCommand(m_action);
}

void TNavLink::enterEvent(QEnterEvent*)
{
    setHot(true);
}

void TNavLink::leaveEvent(QEvent*)
{
    setHot(false);
}

// ---------------------------------------------------------------- TNavFlowArea

TNavFlowArea::TNavFlowArea(QWidget* parent)
    : QWidget(parent)
{
}

TNavPicture* TNavFlowArea::addPicture(
    const QString& name, const QString& actionName, NavIcon icon, const QString& caption, int x, int y)
{
    auto* pic = new TNavPicture(name, actionName, icon, caption, this);
    pic->move(x, y);
    return pic;
}

void TNavFlowArea::addArrow(TNavPicture* from, TNavPicture* to, bool down)
{
    // The arrow is stored by its two pictures, not by positions, so moving a picture later also
    // moves the arrow.
    m_arrows.append({from, to, down});
    update();
}

QList<TNavPicture*> TNavFlowArea::addBillFlows(const QPoint& origin, int rowStep, int colStep, int groups)
{
    struct Bill {
        const char* image;
        const char* action;
        NavIcon icon;
        const char* caption;
    };
    // The bills are listed in pairs: each first bill is followed by its settling bill. The
    // transfer is last, at index 10. A flow number f therefore places pictures 2f and 2f + 1, and
    // flow 5 stands for the transfer alone.
    static const Bill bills[] = {
        {"ImageRInvo", "ActionBRInvo", NavIcon::RInvo, "收入单"},
        {"ImageColl", "ActionBColl", NavIcon::Coll, "收款单"},
        {"ImagePInvo", "ActionBPInvo", NavIcon::PInvo, "支出单"},
        {"ImagePay", "ActionBPay", NavIcon::Pay, "付款单"},
        {"ImageBorrow", "ActionBBorrow", NavIcon::Borrow, "借入单"},
        {"ImageBRepay", "ActionBBRepay", NavIcon::BRepay, "还出单"},
        {"ImageLend", "ActionBLend", NavIcon::Lend, "借出单"},
        {"ImageLRepay", "ActionBLRepay", NavIcon::LRepay, "还入单"},
        {"ImageLoan", "ActionBLoan", NavIcon::Loan, "备用金暂支"},
        {"ImageReim", "ActionBReim", NavIcon::Reim, "报销结算"},
        {"ImageTransfer", "ActionBTransfer", NavIcon::Transfer, "账户转账"},
    };
    // Rows of (first bill, settling bill); the transfer stands alone. With two
    // groups the sales and purchase side comes first, the money side second.
    static const int oneGroup[6] = {0, 1, 2, 3, 4, 5};
    static const int twoGroups[6] = {0, 1, 5, 2, 3, 4};
    // Any group count other than 2 gives a single column of six rows.
    const int* order = groups == 2 ? twoGroups : oneGroup;
    QList<TNavPicture*> pictures;
    for (const Bill& b : bills)
        pictures << addPicture(
            QString::fromLatin1(b.image), QString::fromLatin1(b.action), b.icon, QString::fromUtf8(b.caption), 0, 0);
    // The pictures are created at 0,0 first and then moved into place, slot by slot, through the
    // chosen order.
    const int rows = groups == 2 ? 3 : 6;
    for (int slot = 0; slot < 6; ++slot) {
        const int flow = order[slot];
        const int group = slot / rows;
        // A second group starts two and a half column steps to the right. With origin 22,62 and
        // steps of 92 and 128, group 0's rows are at y = 62, 154 and 246, and group 1 starts at x
        // = 342.
        const int x = origin.x() + group * (colStep * 2 + colStep / 2);
        const int y = origin.y() + (slot % rows) * rowStep;
        // The transfer has no partner bill, so it is placed half a column step in, centred under
        // the pairs, and gets no arrow.
        if (flow == 5) {
            pictures[10]->move(x + colStep / 2, y);
            continue;
        }
        pictures[flow * 2]->move(x, y);
        pictures[flow * 2 + 1]->move(x + colStep, y);
        // This call passes no direction, so it uses the default value of down and draws the arrow
        // from left to right.
        addArrow(pictures[flow * 2], pictures[flow * 2 + 1]);
    }
    return pictures;
}

void TNavFlowArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop is painted first, so arrows, and the child widgets after them, appear on top of
    // it.
    if (backdrop)
        backdrop(p);
    for (const Arrow& a : std::as_const(m_arrows)) {
        // Arrows are skipped when either of their pictures has been deleted.
        if (!a.from || !a.to)
            continue;
        const QRect f = a.from->geometry();
        const QRect t = a.to->geometry();
        if (a.down) {
            PaintNavArrow(p, QPointF(f.center().x(), f.bottom() + 2), QPointF(t.center().x(), t.top() - 2),
                QColor(0x5a, 0x7a, 0x9a));
        } else {
            // A horizontal arrow runs at each picture's top + 18, between the facing edges, with 2
            // pixels of space at each end.
            const double y = f.top() + 18;
            PaintNavArrow(p, QPointF(f.right() + 2, y), QPointF(t.left() - 2, t.top() + 18), QColor(0x5a, 0x7a, 0x9a));
        }
    }
}

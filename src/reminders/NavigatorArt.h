#pragma once
// The pictures of the navigator pages, painted with QPainter so they stay
// sharp at any scale: the icons of the bills and lists, the clickable
// pictures and links that run the main window's commands, and the flow
// diagrams (invoice to collection, loan to repayment, advance to reimbursement).
#include <QFont>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

enum class NavIcon {
    RInvo,
    Coll,
    PInvo,
    Pay,
    Borrow,
    BRepay,
    Lend,
    LRepay,
    Transfer,
    Loan,
    Reim,
    Account,
    Trader,
    Emp,
    ItemTp,
    Item,
    Remind,
    Trading,
    Options,
    Reports,
    Exit,
};

// Draws the icon inside `box` (square or not; the icon keeps its proportions).
void PaintNavIcon(QPainter& p, const QRectF& box, NavIcon icon);
// An arrow from `from` to `to` with its head at `to`.
void PaintNavArrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color);

// The program's CJK font at a size in pixels.
QFont NavFont(int pixels, bool bold = false);
// Fills `r` with a vertical gradient and turns antialiasing on.
void PaintNavBackground(QPainter& p, const QRect& r, const QColor& top, const QColor& bottom);
// What both navigator pages are: a page of fixed size "操作导航", freed when closed.
void SetupNavigatorPage(QWidget* page, const QString& componentName, const QSize& clientSize);

// Runs a main-window command by its action name; false when there is none.
bool RunMainCommand(const QString& actionName);

// A clickable picture: an icon over its caption. Shows the hand cursor while
// the mouse is over it and runs its command when clicked.
class TNavPicture : public QWidget {
    Q_OBJECT
public:
    TNavPicture(const QString& name, const QString& actionName, NavIcon icon, const QString& caption, QWidget* parent);
    QString actionName() const { return m_action; }
    QString caption() const { return m_caption; }
    QSize sizeHint() const override { return QSize(84, 58); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QString m_action;
    NavIcon m_icon;
    QString m_caption;
    bool m_hover = false;
};

// A text link to a main-window command, showing the command's caption: navy,
// red while the mouse is over it.
class TNavLink : public QLabel {
    Q_OBJECT
public:
    TNavLink(const QString& name, const QString& actionName, QWidget* parent);
    QString actionName() const { return m_action; }
    bool isHot() const { return m_hot; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void setHot(bool hot);
    QString m_action;
    bool m_hot = false;
};

// An area holding pictures joined by arrows (it paints the arrows beneath them).
class TNavFlowArea : public QWidget {
    Q_OBJECT
public:
    explicit TNavFlowArea(QWidget* parent);
    TNavPicture* addPicture(
        const QString& name, const QString& actionName, NavIcon icon, const QString& caption, int x, int y);
    // An arrow from the right edge of one picture to the left edge of another
    // (or, when `down`, from the bottom of one to the top of the other).
    void addArrow(TNavPicture* from, TNavPicture* to, bool down = false);
    // The eleven bill pictures, each first bill joined to the one that settles
    // it, from `origin`: rows `rowStep` apart, the settling bill `colStep` to
    // the right; in one group of six rows or in two groups of three side by
    // side. In the order RInvo, Coll, PInvo, Pay, Borrow, BRepay, Lend,
    // LRepay, Loan, Reim, Transfer.
    QList<TNavPicture*> addBillFlows(const QPoint& origin, int rowStep, int colStep, int groups);
    // Painted beneath the arrows and pictures (headings, guide lines).
    std::function<void(QPainter&)> backdrop;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    struct Arrow {
        QPointer<TNavPicture> from, to;
        bool down = false;
    };
    QList<Arrow> m_arrows;
};

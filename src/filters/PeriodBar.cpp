/*
 * Builds a period box and two date pickers into a caller's layout and keeps them in step with the
 * first date-type condition of a TModiReport. A period chosen in the box goes through
 * PeriodChanged, which sets the condition's operator, display text, dates and SQL. Leaving a
 * picker with changed dates goes through PickerLeft, which switches to the custom period.
 * m_updating is raised while the program itself sets the pickers, and the reload callback runs
 * only after a user change.
 */
#include "PeriodBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include "Clock.h"
#include "DBControls.h"
#include "FilterPub.h"
#include "MWStdFun.h"
#include "SqlQuote.h"

namespace {
// Index of the box's first item, the period without date limits; kCustom is its last item, the
// user-typed period.
constexpr int kAllDates = 0;
constexpr int kCustom = 24;
} // namespace

TPeriodBar::TPeriodBar(QWidget* parent, QLayout* layout, TModiReport* filters, std::function<void()> reload)
    : QObject(parent)
    , m_filters(filters)
    , m_reload(std::move(reload))
{
    auto add = [&](QWidget* w) {
        layout->addWidget(w);
        return w;
    };
    add(new QLabel(QStringLiteral("日期："), parent));
    m_period = new QComboBox(parent);
    m_period->setObjectName(QStringLiteral("cmbPeriod"));
    // One item per index from kAllDates to kCustom, so a box index and a DateIndex are the same
    // number.
    for (int i = 0; i <= kCustom; ++i)
        m_period->addItem(DateRangeName(i));
    m_period->setMinimumContentsLength(7);
    add(m_period);
    add(new QLabel(QStringLiteral("从"), parent));
    auto makePicker = [&](const char* name, const QString& caption) {
        auto* p = new QDateEdit(Clock::today(), parent);
        p->setObjectName(QLatin1String(name));
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        p->installEventFilter(this);
        // Installed after the bar's filter, so a typed date is taken before
        // the bar reads the picker on leaving it.
        TakeTypedWholeDates(p, caption);
        return p;
    };
    auto makeEmpty = [&] {
        auto* e = new QLineEdit(parent);
        e->setEnabled(false);
        return e;
    };
    m_from = makePicker("DatePickerFrom", QStringLiteral("开始日期"));
    m_emptyFrom = makeEmpty();
    add(m_from);
    add(m_emptyFrom);
    add(new QLabel(QStringLiteral("至"), parent));
    m_to = makePicker("DatePickerTo", QStringLiteral("结束日期"));
    m_emptyTo = makeEmpty();
    add(m_to);
    add(m_emptyTo);
    m_emptyFrom->setFixedWidth(m_from->sizeHint().width());
    m_emptyTo->setFixedWidth(m_to->sizeHint().width());
    // activated fires only on a user choice, so byUser is true here; setCurrentIndex calls made by
    // the program do not reach PeriodChanged this way.
    connect(m_period, &QComboBox::activated, this, [this](int index) { PeriodChanged(index, true); });
}

TFilter* TPeriodBar::dateFilter() const
{
    // Only the first ftDate condition is edited; null when the set has none.
    for (int i = 0; i < m_filters->Count(); ++i)
        if (m_filters->Filter(i).FilterType == ftDate)
            return &m_filters->Filter(i);
    return nullptr;
}

void TPeriodBar::showPickers(bool show)
{
    m_from->setVisible(show);
    m_to->setVisible(show);
    m_emptyFrom->setVisible(!show);
    m_emptyTo->setVisible(!show);
}

void TPeriodBar::BuildSQL(TFilter& f)
{
    // The values come from the pickers or the presets, or from a saved scheme:
    // quoted all the same, as every spliced text is.
    f.SQLText = f.FieldName + QStringLiteral(" between ") + QuotedStr(f.Value1) + QStringLiteral(" and ")
        + QuotedStr(f.Value2);
}

void TPeriodBar::ShowFilterControls()
{
    TFilter* f = dateFilter();
    const int index = f ? f->DateIndex : kAllDates;
    m_updating = true;
    m_period->setCurrentIndex(index);
    // Stored dates go into the pickers only for a real period with both ends set; otherwise the
    // pickers keep what PeriodChanged gives them next.
    if (f && index > 0 && !f->Value1.isEmpty() && !f->Value2.isEmpty()) {
        m_from->setDate(QDate::fromString(f->Value1, Qt::ISODate));
        m_to->setDate(QDate::fromString(f->Value2, Qt::ISODate));
    }
    m_updating = false;
    // With byUser false, the index already stored still passes, preset periods get their dates
    // from DateRangePreset again, and no reload follows.
    PeriodChanged(index, false);
}

void TPeriodBar::PeriodChanged(int index, bool byUser)
{
    TFilter* f = dateFilter();
    // Choosing the period already in force, or choosing with no condition, changes nothing and
    // does not reload.
    if (byUser && (!f || index == f->DateIndex))
        return;
    if (!f) {
        showPickers(index != kAllDates);
        return;
    }
    f->DateIndex = index;
    m_updating = true;
    if (index == kAllDates) {
        // All dates only sets opAny and hides the pickers; the dates and SQLText already stored
        // are left as they are.
        f->Operator = opAny;
        showPickers(false);
    } else {
        f->Operator = opPeriod;
        f->Display = DateRangeName(index);
        showPickers(true);
        if (index < kCustom) {
            QDate from, to;
            if (DateRangePreset(index, from, to)) {
                m_from->setDate(from);
                m_to->setDate(to);
                f->Value1 = from.toString(Qt::ISODate);
                f->Value2 = to.toString(Qt::ISODate);
            }
        } else if (f->Value1.isEmpty() || f->Value2.isEmpty()) {
            const QDate today = Clock::today();
            m_from->setDate(today);
            m_to->setDate(today);
            f->Value1 = f->Value2 = today.toString(Qt::ISODate);
        }
        BuildSQL(*f);
    }
    m_updating = false;
    if (byUser && m_reload)
        m_reload();
}

void TPeriodBar::PickerLeft()
{
    TFilter* f = dateFilter();
    QWidget* focus = QApplication::focusWidget();
    // Moving from one picker to the other is not leaving the bar, so both dates can be changed
    // before anything is applied; m_updating covers dates set by the program.
    if (!f || m_updating || focus == m_from || focus == m_to)
        return;
    const QString from = m_from->date().toString(Qt::ISODate);
    const QString to = m_to->date().toString(Qt::ISODate);
    if (from == f->Value1 && to == f->Value2) {
        if (m_reloadUnchanged && m_reload)
            m_reload();
        return; // the preset stays
    }
    if (m_to->date() < m_from->date()) {
        // A period ending before it starts would show closing balances
        // without the movements between: refused, and the pickers show the
        // period still in force.
        m_updating = true;
        m_from->setDate(QDate::fromString(f->Value1, Qt::ISODate));
        m_to->setDate(QDate::fromString(f->Value2, Qt::ISODate));
        m_updating = false;
        ShowWarning(kPeriodEndBeforeStart);
        return;
    }
    // Typed dates always make the period custom, even when they equal a preset's range.
    if (m_period->currentIndex() != kCustom) {
        m_period->setCurrentIndex(kCustom);
        f->DateIndex = kCustom;
    }
    f->Display = DateRangeName(m_period->currentIndex());
    f->Value1 = from;
    f->Value2 = to;
    if (f->DateIndex != kAllDates)
        BuildSQL(*f);
    if (m_reload)
        m_reload();
}

bool TPeriodBar::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus-outs of the two pickers matter; the event is always passed on and never consumed.
    if (event->type() == QEvent::FocusOut && (watched == m_from || watched == m_to))
        PickerLeft();
    return QObject::eventFilter(watched, event);
}

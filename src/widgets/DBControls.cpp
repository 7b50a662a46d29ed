#include "DBControls.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "AppStyle.h"
#include "MWStdFun.h"

void ApplyReadOnlyLook(QWidget* w, bool readOnly)
{
    // The widget's own base colour is remembered the first time it is replaced.
    static const char* kBase = "tarnNormalBase";
    QPalette pal = w->palette();
    if (!w->property(kBase).isValid())
        w->setProperty(kBase, pal.color(QPalette::Base));
    const QColor wanted = readOnly ? AppStyle::readOnlyColor() : w->property(kBase).value<QColor>();
    if (pal.color(QPalette::Base) != wanted) {
        pal.setColor(QPalette::Base, wanted);
        w->setPalette(pal);
    }
}

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] { commit(); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
    refresh();
}

void DBEdit::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

void DBEdit::onTextEdited()
{
    if (!m_link->beginTyping())
        refresh();
}

bool DBEdit::commit()
{
    if (!m_link->isModified())
        return true;
    m_link->setModified(false);
    Field* f = m_link->field();
    const bool ok = f && f->setText(text());
    refresh();
    return ok;
}

void DBEdit::refresh()
{
    Field* f = m_link->field();
    const bool can = m_link->canModify() && !m_userReadOnly;
    QLineEdit::setReadOnly(!can);
    ApplyReadOnlyLook(this, !can);
    setMaxLength(f && f->type() == FieldType::String && f->size() > 0 ? f->size() : 32767);
    if (f)
        setAlignment(f->alignment() | Qt::AlignVCenter);
    QString t;
    if (m_link->hasRow())
        t = (hasFocus() && can) ? f->editText() : f->displayText();
    if (t != text())
        setText(t);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!m_link->isModified()) {
        refresh();
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
            selectAll();
    }
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_link->isModified())
        commit();
    else
        refresh();
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->setModified(false);
        refresh();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

DBAmountEdit::DBAmountEdit(QWidget* parent)
    : DBEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(R"(^[-+]?\d*(\.\d{0,4})?$)"), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] { commit(); };
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::onTextChanged);
    refresh();
}

void DBMemo::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

void DBMemo::onTextChanged()
{
    if (!m_refreshing && !m_link->beginTyping())
        refresh();
}

bool DBMemo::commit()
{
    if (!m_link->isModified())
        return true;
    m_link->setModified(false);
    Field* f = m_link->field();
    const bool ok = f && f->setText(toPlainText());
    refresh();
    return ok;
}

void DBMemo::refresh()
{
    m_refreshing = true;
    const bool can = m_link->canModify() && !m_userReadOnly;
    QPlainTextEdit::setReadOnly(!can);
    ApplyReadOnlyLook(this, !can);
    const QString t = m_link->hasRow() ? m_link->field()->editText() : QString();
    if (t != toPlainText())
        setPlainText(t);
    m_refreshing = false;
}

void DBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (m_link->isModified())
        commit();
}

// ---------------------------------------------------------------- DBCheckBox

DBCheckBox::DBCheckBox(QWidget* parent)
    : QCheckBox(parent)
{
    init();
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    init();
}

void DBCheckBox::init()
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::onClicked);
    refresh();
}

void DBCheckBox::setValues(const QString& checked, const QString& unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    refresh();
}

void DBCheckBox::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

void DBCheckBox::refresh()
{
    setEnabled(m_link->canModify() && !m_userReadOnly);
    setChecked(m_link->hasRow() && m_link->field()->editText() == m_checked);
}

void DBCheckBox::onClicked(bool checked)
{
    Field* f = m_link->field();
    if (m_userReadOnly || !f || !m_link->edit() || !f->setText(checked ? m_checked : m_unchecked))
        refresh();
}

// ---------------------------------------------------------------- DBRadioGroup

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QGroupBox(parent)
{
    init();
}

DBRadioGroup::DBRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    init();
}

void DBRadioGroup::init()
{
    m_group = new QButtonGroup(this);
    m_layout = new QGridLayout(this);
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::onClicked);
}

void DBRadioGroup::setItems(const QStringList& captions, const QStringList& values)
{
    const QList<QAbstractButton*> old = m_group->buttons();
    for (QAbstractButton* b : old) {
        m_group->removeButton(b);
        delete b;
    }
    m_values.clear();
    for (int i = 0; i < captions.size(); ++i)
        addItem(captions[i], values.value(i, QString::number(i)));
    refresh();
}

void DBRadioGroup::addItem(const QString& caption, const QString& value)
{
    auto* b = new QRadioButton(caption, this);
    m_group->addButton(b, int(m_values.size()));
    m_values.append(value);
    relayout();
    refresh();
}

void DBRadioGroup::setColumns(int columns)
{
    m_columns = std::max(1, columns);
    relayout();
}

void DBRadioGroup::relayout()
{
    // Items fill the first column, then the next.
    const int n = int(m_values.size());
    const int perColumn = std::max(1, (n + m_columns - 1) / m_columns);
    for (int i = 0; i < n; ++i) {
        QAbstractButton* b = m_group->button(i);
        m_layout->removeWidget(b);
        m_layout->addWidget(b, i % perColumn, i / perColumn);
    }
}

int DBRadioGroup::itemIndex() const
{
    if (!m_link->hasRow())
        return -1;
    const QString v = m_link->field()->editText();
    return v.isEmpty() ? -1 : int(m_values.indexOf(v));
}

void DBRadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < count())
        onClicked(index);
}

void DBRadioGroup::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

void DBRadioGroup::refresh()
{
    const int idx = itemIndex();
    const bool can = m_link->canModify() && !m_userReadOnly;
    m_group->setExclusive(false); // so that no item may be checked
    const QList<QAbstractButton*> buttons = m_group->buttons();
    for (QAbstractButton* b : buttons) {
        b->setChecked(m_group->id(b) == idx);
        b->setEnabled(can);
    }
    m_group->setExclusive(true);
}

void DBRadioGroup::onClicked(int id)
{
    Field* f = m_link->field();
    if (m_userReadOnly || !f || id < 0 || id >= count() || !m_link->edit() || !f->setText(m_values[id]))
        refresh();
}

// ---------------------------------------------------------------- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] { commit(); };
    m_dropDown = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(m_dropDown, &QAction::triggered, this, &DBDateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DBDateEdit::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
    refresh();
}

void DBDateEdit::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

QDate DBDateEdit::date() const
{
    if (!m_link->hasRow())
        return QDate();
    const QDate d = m_link->field()->asDate();
    return d == NullDate() ? QDate() : d;
}

void DBDateEdit::refresh()
{
    const bool can = m_link->canModify() && !m_userReadOnly;
    QLineEdit::setReadOnly(!can);
    ApplyReadOnlyLook(this, !can);
    m_dropDown->setEnabled(can);
    const QDate d = date();
    const QString t = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    if (t != text())
        setText(t);
}

void DBDateEdit::onTextEdited()
{
    if (!m_link->beginTyping())
        refresh();
}

static bool writeDate(Field* f, const QDate& d)
{
    if (f->type() == FieldType::DateTime) {
        const QDateTime old = f->asDateTime();
        return f->setDateTime(QDateTime(d, old.isValid() ? old.time() : QTime(0, 0)));
    }
    return f->setDate(d);
}

bool DBDateEdit::commit()
{
    if (!m_link->isModified())
        return true;
    m_link->setModified(false);
    Field* f = m_link->field();
    bool ok = false;
    const QString t = text().trimmed();
    if (f && t.isEmpty()) {
        ok = m_allowEmpty && f->clear();
    } else if (f) {
        const QDate d = ParseDateText(t);
        ok = d.isValid() && writeDate(f, d);
    }
    refresh();
    return ok;
}

bool DBDateEdit::setDate(const QDate& d)
{
    Field* f = m_link->field();
    if (m_userReadOnly || !f || !m_link->edit())
        return false;
    m_link->setModified(false);
    const bool ok = d.isValid() ? writeDate(f, d) : (m_allowEmpty && f->clear());
    refresh();
    return ok;
}

void DBDateEdit::showCalendar()
{
    if (m_userReadOnly || !m_link->canModify())
        return;
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
        });
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
        });
    }
    const QDate d = date();
    m_calendar->setSelectedDate(d.isValid() ? d : TodayDate());
    m_calendar->move(mapToGlobal(rect().bottomLeft()));
    m_calendar->show();
}

void DBDateEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_link->isModified())
        commit();
}

void DBDateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && m_link->isModified()) {
        m_link->setModified(false);
        refresh();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

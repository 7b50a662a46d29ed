/*
 * Provides data-aware editors bound to a field through a FieldLink, plus a whole-date typing aid
 * for QDateEdit. Typed text stays pending while the link is marked modified. commit writes it to
 * the field when the control loses focus, on Return, or when the data set asks through
 * onUpdateRecord, and a failed commit there makes the set refuse the post. A refused entry warns,
 * keeps the text and pulls the focus back, while the shared g_refusing flag stops two controls
 * from fighting over the focus. Check boxes, radio groups and date choices from the calendar write
 * straight to the field.
 */
#include "DBControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>

#include "AppStyle.h"
#include "MWStdFun.h"

// The first call stores the widget's own base colour in a property, so switching back to editable
// restores that colour rather than a default. The palette is replaced only when the colour
// actually changes.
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

// ---------------------------------------------------------------- typed text

namespace {

QString cleanCaption(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral(R"(\(&.\))"));
    text.remove(mnemonic); // "备注(&R)："
    text.remove(QLatin1Char('&'));
    text.remove(QChar(0x3000)); // the full-width blanks that pad short labels ("备　　注：")
    text = text.trimmed();
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Searches nested layouts recursively because labelForField only knows fields placed directly in
// that form layout; the first label found wins.
QLabel* formLabelFor(QLayout* layout, QWidget* field)
{
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            return label;
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QLabel* label = formLabelFor(layout->itemAt(i)->layout(), field))
            return label;
    }
    return nullptr;
}

// Set while a control takes the focus back after a refusal: another control
// that loses the focus then keeps its own refused text waiting, so two of them
// never pull the focus back and forth.
bool g_refusing = false;

// Tells the user why the text stays and brings them back to it.
void refuseEntry(QWidget* control, const QString& message)
{
    // The warning is shown every time, but the focus is taken back only by a visible, enabled
    // control and only when no other refusal is already doing so. The rollback restores g_refusing
    // even when setFocus triggers focus-out handling in another control.
    ShowWarning(message);
    if (control->isVisible() && control->isEnabled() && !g_refusing) {
        const QScopedValueRollback<bool> taking(g_refusing, true);
        control->setFocus(Qt::OtherFocusReason);
    }
}

// Why the field cannot take the text typed into `control`; empty when it can.
QString entryProblem(const QWidget* control, const Field* f, const QString& text)
{
    // The first call, with an empty caption, only tests the text; the caption, which needs a walk
    // over the widgets, is looked up only when there is a problem.
    if (f->entryError(text, QString()).isEmpty())
        return QString();
    return f->entryError(text, ControlCaption(control, f));
}

// Writes a control's pending text into its field with `write`. When `problem`
// says the field cannot take it, or the set refuses it (a read-only set, an
// edit refused), the user is told why and the text stays pending: false.
bool commitPending(QWidget* control, FieldLink* link, QString problem, const std::function<bool(Field*)>& write,
    const std::function<void()>& refresh)
{
    // The modified mark is cleared before the write and set back when the write fails, so the text
    // stays pending only when it was not stored.
    Field* f = link->field();
    if (problem.isEmpty()) {
        link->setModified(false);
        if (write(f)) {
            refresh();
            return true;
        }
        link->setModified(true);
        problem = ControlCaption(control, f) + QStringLiteral("的内容不能保存，请重新输入。");
    }
    refuseEntry(control, problem);
    return false;
}

// A field no longer there (the set was reopened without it): nothing to keep.
bool dropUnbound(FieldLink* link, const std::function<void()>& refresh)
{
    // True means the commit is finished with nothing written; the pending text is dropped and the
    // control shows its empty state.
    if (link->field())
        return false;
    link->setModified(false);
    refresh();
    return true;
}

} // namespace

// Walks from the control up to, but not including, its window. At each level a label whose buddy
// is that widget is looked for first, then a form-layout label in the parent's layout. The field's
// display label is used when neither is found, and an empty text when there is no field either.
QString ControlCaption(const QWidget* control, const Field* field)
{
    const QWidget* top = control ? control->window() : nullptr;
    for (const QWidget* w = control; w && w != top; w = w->parentWidget()) {
        const QList<QLabel*> labels = top->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            if (label->buddy() == w)
                return cleanCaption(label->text());
        }
        if (QLabel* label = formLabelFor(w->parentWidget()->layout(), const_cast<QWidget*>(w))) {
            const QString caption = cleanCaption(label->text());
            if (!caption.isEmpty())
                return caption;
        }
    }
    return field ? field->displayLabel() : QString();
}

QValidator* NewEntryValidator(const Field* field, QObject* parent)
{
    if (!field)
        return nullptr;
    // Every pattern accepts the empty text and a lone sign, so a field can be cleared and a number
    // started, and commas may appear anywhere among the digits. Money rejects a fifth decimal:
    // "1.2345" is accepted, "1.23456" is not.
    QString pattern;
    switch (field->type()) {
    case FieldType::Integer:
        pattern = QStringLiteral(R"(^[-+]?[\d,]*$)");
        break;
    case FieldType::Money:
        pattern = QStringLiteral(R"(^[-+]?[\d,]*(\.\d{0,4})?$)"); // stored to four decimals
        break;
    case FieldType::Float:
        pattern = QStringLiteral(R"(^[-+]?[\d,]*(\.\d*)?$)");
        break;
    default:
        return nullptr;
    }
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

namespace {
// Whether the focus leaves `control` for a command button, another window or a
// pop-up, or is taken by a control that refused its own text: a text that
// cannot be stored then waits without a message.
bool LeavingForCommand(const QWidget* control, const QFocusEvent* e)
{
    // A valid text still commits on focus-out; this only lets a text with an entry error wait
    // silently while the button's command, or the user's return, decides.
    if (g_refusing || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason
        || e->reason() == Qt::MenuBarFocusReason)
        return true;
    const QWidget* next = QApplication::focusWidget();
    return next && next != control && qobject_cast<const QAbstractButton*>(next);
}
} // namespace

// ---------------------------------------------------------------- DBEdit

DBEdit::DBEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // When the set asks for pending edits, a commit that fails makes the set refuse the post.
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] {
        if (!commit() && dataSet())
            dataSet()->refusePost();
    };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onTextEdited);
    refresh();
}

void DBEdit::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

void DBEdit::onTextEdited()
{
    // When the link will not start an edit, refresh puts the field's text back over what was
    // typed.
    if (!m_link->beginTyping())
        refresh();
}

bool DBEdit::commit()
{
    if (!m_link->isModified() || dropUnbound(m_link, [this] { refresh(); }))
        return true;
    const QString typed = text();
    return commitPending(
        this, m_link, entryProblem(this, m_link->field(), typed), [&](Field* f) { return f->setText(typed); },
        [this] { refresh(); });
}

void DBEdit::updateValidator(const Field* f)
{
    // The validator is rebuilt only when the field type changes, with -1 standing for no field.
    // The old one is deleted after setValidator has replaced it, so the line edit never keeps a
    // deleted validator.
    const int type = f ? int(f->type()) : -1;
    if (type == m_validatorType)
        return;
    m_validatorType = type;
    QValidator* old = m_validator;
    m_validator = NewEntryValidator(f, this);
    setValidator(m_validator);
    delete old;
}

void DBEdit::refresh()
{
    Field* f = m_link->field();
    const bool can = m_link->canModify() && !m_userReadOnly;
    QLineEdit::setReadOnly(!can);
    ApplyReadOnlyLook(this, !can);
    updateValidator(f);
    // Only string fields with a positive size limit the length; 32767 is QLineEdit's own default
    // maximum.
    setMaxLength(f && f->type() == FieldType::String && f->size() > 0 ? f->size() : 32767);
    if (f)
        setAlignment(f->alignment() | Qt::AlignVCenter);
    QString t;
    // The edit form is shown while the user can type into the field, the display form otherwise;
    // with no row the text is empty.
    if (m_link->hasRow())
        t = (hasFocus() && can) ? f->editText() : f->displayText();
    // setText runs only on a real difference, which keeps the cursor and selection when nothing
    // changed.
    if (t != text())
        setText(t);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (!m_link->isModified()) {
        refresh();
        // Focus arriving by Tab or Backtab selects the whole text, so typing replaces it; with
        // text pending, nothing is refreshed and the typed text stays.
        if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
            selectAll();
    }
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!m_link->isModified()) {
        refresh();
        return;
    }
    Field* f = m_link->field();
    if (LeavingForCommand(this, e) && f && !f->entryError(text(), QString()).isEmpty())
        return; // waits for the command, or the user's return, to take it or say why not
    commit();
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    // A text the field cannot take keeps Return here: it does not press the
    // window's default button past the message.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_link->isModified() && !commit()) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

DBAmountEdit::DBAmountEdit(QWidget* parent)
    : DBEdit(parent)
{
    // Right alignment holds only until refresh sets the bound field's own alignment.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// ---------------------------------------------------------------- DBMemo

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] {
        if (!commit() && dataSet())
            dataSet()->refusePost();
    };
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
    // textChanged also fires for setPlainText, so changes made by refresh itself are ignored
    // through m_refreshing.
    if (!m_refreshing && !m_link->beginTyping())
        refresh();
}

bool DBMemo::commit()
{
    if (!m_link->isModified() || dropUnbound(m_link, [this] { refresh(); }))
        return true;
    const QString typed = toPlainText();
    return commitPending(
        this, m_link, entryProblem(this, m_link->field(), typed), [&](Field* f) { return f->setText(typed); },
        [this] { refresh(); });
}

void DBMemo::refresh()
{
    m_refreshing = true;
    const bool can = m_link->canModify() && !m_userReadOnly;
    QPlainTextEdit::setReadOnly(!can);
    ApplyReadOnlyLook(this, !can);
    // The memo always shows the field's edit form, even without focus.
    const QString t = m_link->hasRow() ? m_link->field()->editText() : QString();
    if (t != toPlainText())
        setPlainText(t);
    m_refreshing = false;
}

void DBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (!m_link->isModified())
        return;
    Field* f = m_link->field();
    if (LeavingForCommand(this, e) && f && !f->entryError(toPlainText(), QString()).isEmpty())
        return;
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
    // Checked only when the field's edit text equals m_checked exactly; any other value, empty
    // included, shows unchecked.
    setChecked(m_link->hasRow() && m_link->field()->editText() == m_checked);
}

void DBCheckBox::onClicked(bool checked)
{
    Field* f = m_link->field();
    // The box has already toggled when this runs, so any refusal is undone by refresh.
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
    // Old buttons are removed and deleted. Values not given default to the item's index as text:
    // captions A, B, C with values {x} give the values x, 1 and 2.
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
    // The button id is the item's position, which is also its index in m_values.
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
    // Example: 5 items in 2 columns give 3 per column, so items 0–2 fill column 0 and items 3–4 go
    // in column 1.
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
    // -1 also covers a field value that is not in the list.
    return v.isEmpty() ? -1 : int(m_values.indexOf(v));
}

void DBRadioGroup::setItemIndex(int index)
{
    // Goes through onClicked, so the same edit, write and revert rules apply as for a user's
    // click.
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
    // The click is undone by refresh when the group is read-only, the field is gone, the id is out
    // of range, the link will not start an edit or the field refuses the value.
    if (m_userReadOnly || !f || id < 0 || id >= count() || !m_link->edit() || !f->setText(m_values[id]))
        refresh();
}

// ---------------------------------------------------------------- DBDateEdit

DBDateEdit::DBDateEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    m_link->onUpdateRecord = [this] {
        if (!commit() && dataSet())
            dataSet()->refusePost();
    };
    m_dropDown = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(m_dropDown, &QAction::triggered, this, &DBDateEdit::showCalendar);
    connect(this, &QLineEdit::textEdited, this, &DBDateEdit::onTextEdited);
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
    // NullDate is turned into an invalid QDate, so refresh shows an empty text.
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
    // A date-time field keeps its current time of day, or gets midnight when it has no valid
    // value; other fields take the date alone.
    if (f->type() == FieldType::DateTime) {
        const QDateTime old = f->asDateTime();
        return f->setDateTime(QDateTime(d, old.isValid() ? old.time() : QTime(0, 0)));
    }
    return f->setDate(d);
}

QString DBDateEdit::entryProblem() const
{
    // Empty text is accepted only when m_allowEmpty is set; any other text goes through
    // DateEntryError with the control's caption.
    const QString t = text().trimmed();
    if (t.isEmpty())
        return m_allowEmpty ? QString() : ControlCaption(this, m_link->field()) + QStringLiteral("不可为空。");
    return DateEntryError(t, ControlCaption(this, m_link->field()));
}

bool DBDateEdit::commit()
{
    if (!m_link->isModified() || dropUnbound(m_link, [this] { refresh(); }))
        return true;
    // An empty entry clears the field; any other text is parsed and written through writeDate.
    const QString typed = text().trimmed();
    return commitPending(
        this, m_link, entryProblem(),
        [&](Field* f) { return typed.isEmpty() ? f->clear() : writeDate(f, ParseDateText(typed)); },
        [this] { refresh(); });
}

bool DBDateEdit::setDate(const QDate& d)
{
    Field* f = m_link->field();
    if (m_userReadOnly || !f || !m_link->edit())
        return false;
    // A chosen date replaces any typed text that is still pending.
    m_link->setModified(false);
    // An invalid date clears the field only when empty is allowed; otherwise nothing is written
    // and false is returned.
    const bool ok = d.isValid() ? writeDate(f, d) : (m_allowEmpty && f->clear());
    refresh();
    return ok;
}

void DBDateEdit::showCalendar()
{
    if (m_userReadOnly || !m_link->canModify())
        return;
    // Created on first use and kept as a child of the edit; as a Qt::Popup it closes when the user
    // clicks elsewhere.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
        });
        // A single click and a double click or Enter both take the date.
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
        });
    }
    const QDate d = date();
    m_calendar->setSelectedDate(d.isValid() ? d : TodayDate());
    // Placed just below the edit's bottom-left corner, in screen coordinates.
    m_calendar->move(mapToGlobal(rect().bottomLeft()));
    m_calendar->show();
}

void DBDateEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (!m_link->isModified())
        return;
    if (LeavingForCommand(this, e) && !entryProblem().isEmpty())
        return;
    commit();
}

void DBDateEdit::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_link->isModified() && !commit()) {
        e->accept();
        return;
    }
    // F4 or Alt+Down opens the calendar, as in a combo box.
    if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------- date pickers

namespace {

// Watches one QDateEdit (and its line edit, which may get the keys first).
class WholeDateTyping : public QObject {
public:
    // TakeTypedDateNow finds the watcher among the edit's children by this object name.
    static constexpr const char* kName = "tarnWholeDateTyping";
    // False when a typed text was refused.
    bool takeNow() { return commit(); }

    // Parented to the QDateEdit, so it lives as long as the picker; both the picker and its inner
    // line edit are filtered.
    WholeDateTyping(QDateEdit* edit, const QString& caption)
        : QObject(edit)
        , m_edit(edit)
        , m_line(edit->findChild<QLineEdit*>())
        , m_caption(caption)
    {
        setObjectName(kName);
        edit->installEventFilter(this);
        if (m_line)
            m_line->installEventFilter(this);
        // A date chosen in the calendar ends any typing.
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            if (!m_committing && m_typing)
                endTyping();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // With no inner line edit found the watcher lets every event through.
        if (!m_line || (watched != m_edit && watched != m_line))
            return false;
        if (event->type() == QEvent::FocusOut) {
            // Focus moving between the picker and its own line edit is internal, so the typed text
            // is taken only when neither of them has the focus.
            if (m_typing && !m_edit->hasFocus() && !m_line->hasFocus())
                commit();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool printable = !text.isEmpty() && text.at(0).isPrint()
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (!m_typing) {
            const bool wholeSelected = m_line->hasSelectedText() && m_line->selectedText() == m_line->text();
            // Typing starts only with a printable key, without Control, Alt or Meta, while the
            // whole text is selected and the picker is editable; otherwise the picker's usual
            // section editing goes on. With "2024-05-01" fully selected, typing "2" shows just
            // "2".
            if (!printable || !wholeSelected || m_edit->isReadOnly())
                return false;
            // The picker's own validator would mend a partial text as it is
            // shown ("2027-02-30" became "2027-02-28"): it is off while typing.
            m_validator = m_line->validator();
            m_line->setValidator(nullptr);
            m_typing = true;
            m_buffer.clear();
        }
        if (printable) {
            m_buffer += text;
            show(m_buffer);
            // Returning true keeps the key from the picker, so it never sees the partial text.
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Backspace:
            m_buffer.chop(1);
            show(m_buffer);
            return true;
        case Qt::Key_Escape:
            // Escape drops the buffer and shows the picker's date again.
            endTyping();
            resync();
            return true;
        default:
            // Enter, Tab, arrows: the typed date is taken first, then the key does its work.
            commit();
            return false;
        }
    }

private:
    void endTyping()
    {
        m_typing = false;
        if (m_validator)
            m_line->setValidator(m_validator);
        m_validator = nullptr;
    }

    // The picker shows its date again, its own record of the text included.
    void resync()
    {
        {
            // Signals are blocked so this refresh is not reported through dateChanged as a new
            // date.
            const QSignalBlocker block(m_edit);
            m_edit->setDateTime(m_edit->dateTime());
        }
        m_line->setText(m_edit->date().toString(m_edit->displayFormat()));
    }

    void show(const QString& text)
    {
        // Shown without the picker reading it: it is read whole when taken.
        const QSignalBlocker block(m_line);
        m_line->setText(text);
        m_line->setCursorPosition(int(text.size()));
    }

    bool commit()
    {
        if (!m_typing)
            return true;
        endTyping();
        const QString typed = m_buffer.trimmed();
        const QString problem = DateEntryError(typed, m_caption);
        // On a bad date the picker's own date is put back before the warning, and false tells the
        // caller that the entry was refused.
        if (!problem.isEmpty()) {
            resync();
            ShowWarning(problem);
            return false;
        }
        const QScopedValueRollback<bool> guard(m_committing, true);
        const QDate d = ParseDateText(typed);
        // Setting an unchanged date would report nothing, so typing the date already held puts the
        // picker's own formatting back through resync.
        if (d == m_edit->date())
            resync();
        else
            m_edit->setDate(d);
        return true;
    }

    QDateEdit* m_edit;
    QLineEdit* m_line;
    const QValidator* m_validator = nullptr;
    QString m_caption;
    QString m_buffer;
    bool m_typing = false;
    bool m_committing = false;
};

} // namespace

void TakeTypedWholeDates(QDateEdit* edit, const QString& caption)
{
    if (edit)
        new WholeDateTyping(edit, caption);
}

bool TakeTypedDateNow(QDateEdit* edit)
{
    // Only direct children are searched; an edit without a watcher has nothing pending and counts
    // as taken.
    QObject* found = edit ? edit->findChild<QObject*>(QLatin1String(WholeDateTyping::kName), Qt::FindDirectChildrenOnly)
                          : nullptr;
    return !found || static_cast<WholeDateTyping*>(found)->takeNow();
}

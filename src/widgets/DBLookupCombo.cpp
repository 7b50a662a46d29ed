/*
 * Binds an editable combo box to a field through a FieldLink and lists the rows of a lookup
 * DataSet through a DataSetModel, writing the chosen row's key into the field. The link's refresh
 * callback and the list set's resetDone both call refresh, which recomputes the shown row and text
 * from the field's value; m_refreshing keeps those index changes from being taken as choices. User
 * input arrives by picking a row (onActivated), a completer match, or leaving the line edit
 * (commitText). Each of these goes through chooseText or writeRow, which edit through the link and
 * refresh afterwards, so the box shows what the field then holds.
 */
#include "DBLookupCombo.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "MWStdFun.h"

DBLookupCombo::DBLookupCombo(QWidget* parent)
    : QWidget(parent)
    , m_combo(new QComboBox(this))
    , m_button(new QToolButton(this))
    , m_listModel(new DataSetModel(this))
{
    m_link = new FieldLink(this);
    m_link->onRefresh = [this] { refresh(); };
    // When the link asks for its record to be updated, any typed text not yet committed is matched
    // and written first.
    m_link->onUpdateRecord = [this] { commitText(); };

    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setModel(m_listModel);
    m_combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (QCompleter* c = m_combo->completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setFilterMode(Qt::MatchContains);
        c->setCompletionMode(QCompleter::PopupCompletion);
        connect(c, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& text) {
            // A completer pick is already a choice, so the modified mark is cleared; the
            // editingFinished that follows then finds nothing to match again.
            m_link->setModified(false);
            chooseText(text);
        });
    }
    m_button->setText(QStringLiteral("…"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_button);
    // Focus given to this widget lands in the combo's line edit.
    setFocusProxy(m_combo);

    connect(m_button, &QToolButton::clicked, this, [this] {
        // In read-only mode the "…" button is shown but its clicks are swallowed.
        if (!m_userReadOnly)
            emit ellipsisClicked();
    });
    connect(m_combo, qOverload<int>(&QComboBox::activated), this, &DBLookupCombo::onActivated);
    connect(m_combo->lineEdit(), &QLineEdit::textEdited, this, &DBLookupCombo::onTextEdited);
    connect(m_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { commitText(); });
    refresh();
}

void DBLookupCombo::setListSource(DataSet* list, const QString& keyField, const QString& listFields)
{
    // Every connection from the old list to this widget is dropped, so the old list's resets no
    // longer refresh the box.
    if (DataSet* old = listSource())
        disconnect(old, nullptr, this, nullptr);
    m_keyField = keyField;
    m_listFields = listFields;
    m_listModel->clearColumns();
    m_listModel->setDataSet(list);
    // Empty pieces are skipped and names trimmed; the first name becomes model column 0, the one
    // the box shows.
    const QStringList names = listFields.split(';', Qt::SkipEmptyParts);
    for (const QString& n : names)
        m_listModel->addColumn(n.trimmed());
    m_combo->setModelColumn(0);
    // With two or more list fields the drop-down becomes a headerless table, so every list field
    // shows as a column.
    if (names.size() > 1) {
        auto* view = new QTableView(m_combo);
        view->verticalHeader()->hide();
        view->horizontalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        m_combo->setView(view);
    }
    if (list)
        connect(list, &DataSet::resetDone, this, &DBLookupCombo::refresh);
    refresh();
}

void DBLookupCombo::setEllipsisVisible(bool visible)
{
    m_button->setVisible(visible);
}

bool DBLookupCombo::isEllipsisVisible() const
{
    // isHidden is used rather than isVisible, so the answer does not depend on whether this widget
    // itself is on screen.
    return !m_button->isHidden();
}

void DBLookupCombo::setReadOnly(bool readOnly)
{
    m_userReadOnly = readOnly;
    refresh();
}

Field* DBLookupCombo::keyFieldOfList() const
{
    return listSource() ? listSource()->field(m_keyField) : nullptr;
}

Field* DBLookupCombo::displayFieldOfList() const
{
    if (!listSource())
        return nullptr;
    // The first piece of the list fields, e.g. "Name" from "Name;Code".
    return listSource()->field(m_listFields.section(';', 0, 0).trimmed());
}

QVariant DBLookupCombo::keyValue() const
{
    return m_link->hasRow() ? m_link->field()->value() : QVariant();
}

QString DBLookupCombo::text() const
{
    return m_combo->currentText();
}

void DBLookupCombo::refresh()
{
    m_refreshing = true;
    const bool can = m_link->canModify() && !m_userReadOnly;
    m_combo->setEnabled(can);
    int row = -1;
    const QVariant key = keyValue();
    // The row stays -1 when the key is invalid or the list is missing or inactive;
    // setCurrentIndex(-1) then clears the selection.
    if (key.isValid() && listSource() && listSource()->isActive())
        row = listSource()->findRow(m_keyField, key);
    const Field* display = displayFieldOfList();
    if (m_combo->currentIndex() != row)
        m_combo->setCurrentIndex(row);
    // A key with no list row shows an empty box.
    const QString t = (row >= 0 && display) ? display->displayTextAt(row) : QString();
    if (m_combo->currentText() != t)
        m_combo->setEditText(t);
    m_refreshing = false;
}

void DBLookupCombo::onActivated(int row)
{
    // Index changes made by refresh itself are not choices.
    if (m_refreshing)
        return;
    m_link->setModified(false);
    writeRow(row);
}

void DBLookupCombo::onTextEdited()
{
    // When the link does not accept typing, refresh puts back the text for the field's current
    // value.
    if (!m_link->beginTyping())
        refresh();
}

bool DBLookupCombo::commitText()
{
    // Nothing typed since the last commit: the field is left as it is.
    if (!m_link->isModified())
        return true;
    m_link->setModified(false);
    const bool ok = chooseText(m_combo->currentText());
    // Whether or not the text matched, the box is reset to the field's value.
    refresh();
    return ok;
}

int DBLookupCombo::matchRow(const QString& input) const
{
    DataSet* list = listSource();
    const Field* display = displayFieldOfList();
    const QString text = input.trimmed();
    if (!list || !list->isActive() || !display || text.isEmpty())
        return -1;
    const int rows = list->recordCount();
    const QList<Field*> listFields = list->fieldList(m_listFields);
    // Three passes in priority order. First, an exact case-insensitive match over each list field
    // in the order given, all rows of one field before the next. Second, contained text in the
    // display field. Third, pinyin initials. With "Name;Code", typing "A1" picks the row whose
    // code is "A1" even when an earlier row's name contains "A1".
    for (const Field* f : listFields) {
        if (!f)
            continue;
        for (int r = 0; r < rows; ++r) {
            if (f->displayTextAt(r).trimmed().compare(text, Qt::CaseInsensitive) == 0)
                return r;
        }
    }
    // The first row whose display text contains the input wins.
    for (int r = 0; r < rows; ++r) {
        if (display->displayTextAt(r).contains(text, Qt::CaseInsensitive))
            return r;
    }
    for (int r = 0; r < rows; ++r) {
        if (MatchPinyinInitials(text, display->displayTextAt(r)))
            return r;
    }
    return -1;
}

bool DBLookupCombo::chooseText(const QString& text)
{
    // Blank text clears the field, which needs an editable combo, a bound field and a successful
    // edit on the link.
    if (text.trimmed().isEmpty()) {
        Field* f = m_link->field();
        const bool ok = !m_userReadOnly && f && m_link->edit() && f->clear();
        refresh();
        return ok;
    }
    const int row = matchRow(text);
    // No match leaves the field unchanged, and refresh restores the text of its current value.
    if (row < 0) {
        refresh();
        return false;
    }
    return writeRow(row);
}

bool DBLookupCombo::writeRow(int row)
{
    Field* f = m_link->field();
    const Field* key = keyFieldOfList();
    bool ok = false;
    // The key field's value at that list row is what is stored, not the shown text.
    if (f && key && row >= 0 && !m_userReadOnly && m_link->edit())
        ok = f->setValue(key->valueAt(row));
    refresh();
    return ok;
}

bool DBLookupCombo::setKeyValue(const QVariant& keyValue)
{
    Field* f = m_link->field();
    bool ok = false;
    if (f && !m_userReadOnly && m_link->edit())
        ok = keyValue.isValid() ? f->setValue(keyValue) : f->clear();
    refresh();
    return ok;
}

/*
 * Turns the DataSet's signals into onRefresh calls for one control while protecting text the user
 * has typed but not yet written. A forced refresh (new row, reload, back to browse, a change of
 * the linked field) drops the pending mark. An unforced one is skipped while text is pending.
 * Refreshes are ignored entirely while edit() is entering edit state. Before the set posts,
 * onUpdateRecord runs only when text is pending.
 */
#include "FieldLink.h"

FieldLink::FieldLink(QObject* owner)
    : QObject(owner)
{
}

void FieldLink::setDataSet(DataSet* ds)
{
    // Re-binding the same set returns at once, without a refresh.
    if (m_ds == ds)
        return;
    // Every connection from the old set to this link is dropped, so switching sets never leaves
    // duplicate handlers.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_modified = false;
    if (m_ds) {
        // A new row, a reload or the end of editing: show the value as it is.
        connect(m_ds, &DataSet::resetDone, this, [this] { refresh(true); });
        connect(m_ds, &DataSet::currentRowChanged, this, [this] { refresh(true); });
        // Only leaving edit state (to browse or closed) forces a refresh; entering edit or insert
        // keeps pending text.
        connect(m_ds, &DataSet::stateChanged, this,
            [this](DataSetState s) { refresh(s == DataSetState::Browse || s == DataSetState::Inactive); });
        // A change of the linked field forces a refresh; a change of any other field refreshes
        // only when nothing is pending.
        connect(m_ds, &DataSet::fieldChanged, this, [this](Field* f) { refresh(f == field()); });
        connect(m_ds, &DataSet::rowChanged, this, [this](int row) {
            if (m_ds && row == m_ds->row())
                refresh(false);
        });
        connect(m_ds, &DataSet::fieldsChanged, this, [this] { refresh(false); });
        connect(m_ds, &DataSet::updateRecordRequested, this, [this] {
            if (m_modified && onUpdateRecord)
                onUpdateRecord();
        });
        connect(m_ds, &QObject::destroyed, this, [this] { refresh(true); });
    }
    refresh(true);
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    m_modified = false;
    refresh(true);
}

Field* FieldLink::field() const
{
    return (m_ds && !m_fieldName.isEmpty()) ? m_ds->field(m_fieldName) : nullptr;
}

bool FieldLink::hasRow() const
{
    return m_ds && m_ds->isActive() && m_ds->row() >= 0 && field();
}

bool FieldLink::canModify() const
{
    const Field* f = field();
    return f && m_ds->isActive() && !m_ds->isReadOnly() && !f->isReadOnly();
}

bool FieldLink::edit()
{
    if (!canModify())
        return false;
    // Already editing or inserting counts as success without calling the set again.
    if (m_ds->isEditing())
        return true;
    // While set, refresh() returns at once, even when forced, so signals the set sends while
    // entering edit do not repaint the control.
    m_entering = true;
    const bool ok = m_ds->edit();
    m_entering = false;
    return ok;
}

bool FieldLink::beginTyping()
{
    // Already pending means edit state was entered before, so nothing is repeated.
    if (m_modified)
        return true;
    // Marked first: entering edit state must not overwrite what was just typed.
    m_modified = true;
    if (edit())
        return true;
    m_modified = false;
    return false;
}

void FieldLink::refresh(bool force)
{
    if (m_entering)
        return;
    if (force)
        m_modified = false;
    else if (m_modified)
        return;
    if (onRefresh)
        onRefresh();
}

/*
 * Walks the data set by row index instead of moving its cursor: open() takes the field list and
 * record count, and each next() fills one row. The optional text callback can override any cell
 * before the field's own value is read.
 */
#include "DataSetSource.h"

#include "DataSet.h"
#include "ValueFormat.h"

namespace rpt {

DataSetSource::DataSetSource(DataSet* ds, TextOf textOf)
    : m_ds(ds)
    , m_textOf(std::move(textOf))
{
}

QStringList DataSetSource::fieldNames() const
{
    QStringList names;
    for (Field* f : m_ds->fields())
        names << f->name();
    return names;
}

bool DataSetSource::open()
{
    m_row = 0;
    m_fields = m_ds->fields();
    // An inactive set counts as zero rows, so next() returns false at once even when a caller
    // ignores what open() returned.
    m_count = m_ds->isActive() ? m_ds->recordCount() : 0;
    return m_ds->isActive();
}

bool DataSetSource::next(QList<QVariant>& values)
{
    if (m_row >= m_count)
        return false;
    values.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        Field* f = m_fields[i];
        QString text;
        if (m_textOf && m_textOf(m_row, i, text))
            values[i] = text;
        else if (f->type() == ::FieldType::Money) {
            values[i] = f->storageValueAt(m_row);
            // A computed amount with no number (ValueFormat.h).
            if (!values[i].isNull() && values[i].toLongLong() == kTooLargeRaw)
                values[i] = kTotalTooLarge;
        } else
            values[i] = f->valueAt(m_row);
    }
    ++m_row;
    return true;
}

} // namespace rpt

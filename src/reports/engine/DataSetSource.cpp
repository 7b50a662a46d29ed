#include "DataSetSource.h"

#include "DataSet.h"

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
    return m_ds->isActive();
}

bool DataSetSource::next(QList<QVariant>& values)
{
    if (m_row >= m_ds->recordCount())
        return false;
    values.clear();
    const QList<Field*> fields = m_ds->fields();
    for (int i = 0; i < fields.size(); ++i) {
        Field* f = fields[i];
        QString text;
        if (m_textOf && m_textOf(m_row, i, text))
            values << text;
        else if (f->type() == ::FieldType::Money)
            values << f->storageValueAt(m_row);
        else
            values << f->valueAt(m_row);
    }
    ++m_row;
    return true;
}

} // namespace rpt

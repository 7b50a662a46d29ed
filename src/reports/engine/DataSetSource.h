#pragma once
// Hands a data set's rows to a report: every field of the set, in field order.
// Amount fields hand over their stored ten-thousandths (the engine reads
// amounts so); others their natural value. Lists, bills and reports read their
// data sets through it.
#include <QString>

#include <functional>

#include "RecordSet.h"

class DataSet;
class Field;

namespace rpt {

class DataSetSource : public ReportDataSource {
public:
    // Replaces a field's value by a text for one row (say, the text a grid
    // shows for it); returns false to keep the value.
    using TextOf = std::function<bool(int row, int field, QString& text)>;

    explicit DataSetSource(DataSet* ds, TextOf textOf = {});
    QStringList fieldNames() const override;
    bool open() override;
    bool next(QList<QVariant>& values) override;

private:
    DataSet* m_ds;
    TextOf m_textOf;
    QList<Field*> m_fields; // as the set had them when reading began
    int m_row = 0;
    int m_count = 0;
};

} // namespace rpt

#include "ColumnStore.h"

#include <cstring>

namespace {
size_t bitWords(quint32 rows)
{
    return (size_t(rows) + 63) / 64;
}
} // namespace

void ColumnStore::clear()
{
    m_columns.clear();
    m_rows = 0;
    m_capacity = 0;
    m_blocks.clear();
    m_blockUsed = kBlockSize;
    m_longTexts.clear();
}

ColumnStore::Column ColumnStore::makeColumn(int storageMetaType)
{
    Column c;
    switch (storageMetaType) {
    case QMetaType::LongLong:
        c.kind = Kind::Int;
        break;
    case QMetaType::Double:
        c.kind = Kind::Real;
        break;
    case QMetaType::QString:
        c.kind = Kind::Text;
        break;
    default:
        c.kind = Kind::Variant;
    }
    return c;
}

void ColumnStore::resize(Column& c, quint32 rows)
{
    switch (c.kind) {
    case Kind::Int:
        c.ints.resize(rows, 0);
        break;
    case Kind::Real:
        c.reals.resize(rows, 0);
        break;
    case Kind::Text:
        c.texts.resize(rows, kNullRef);
        break;
    case Kind::Variant:
        c.vars.resize(rows);
        break;
    }
    if (c.kind == Kind::Int || c.kind == Kind::Real) {
        // New rows start NULL: their bits are set.
        c.nulls.resize(bitWords(rows), ~quint64(0));
    }
}

void ColumnStore::addColumn(int storageMetaType)
{
    Column c = makeColumn(storageMetaType);
    if (m_capacity > 0)
        reserveColumn(c, m_capacity);
    resize(c, m_rows);
    // Bits past the last row of a reused word may be stale; rows already here are NULL.
    if (c.kind == Kind::Int || c.kind == Kind::Real)
        std::fill(c.nulls.begin(), c.nulls.end(), ~quint64(0));
    m_columns.push_back(std::move(c));
}

void ColumnStore::reserveColumn(Column& c, quint32 rows)
{
    switch (c.kind) {
    case Kind::Int:
        c.ints.reserve(rows);
        break;
    case Kind::Real:
        c.reals.reserve(rows);
        break;
    case Kind::Text:
        c.texts.reserve(rows);
        break;
    case Kind::Variant:
        c.vars.reserve(rows);
        break;
    }
    if (c.kind == Kind::Int || c.kind == Kind::Real)
        c.nulls.reserve(bitWords(rows));
}

void ColumnStore::reserve(quint32 rows)
{
    if (rows <= m_capacity)
        return;
    m_capacity = rows;
    for (Column& c : m_columns)
        reserveColumn(c, rows);
}

quint32 ColumnStore::appendRow()
{
    const quint32 row = m_rows++;
    for (Column& c : m_columns) {
        switch (c.kind) {
        case Kind::Int:
            c.ints.push_back(0);
            break;
        case Kind::Real:
            c.reals.push_back(0);
            break;
        case Kind::Text:
            c.texts.push_back(kNullRef);
            break;
        case Kind::Variant:
            c.vars.emplace_back();
            break;
        }
        if (c.kind == Kind::Int || c.kind == Kind::Real) {
            if ((row & 63) == 0)
                c.nulls.push_back(~quint64(0));
            else
                setBit(c.nulls, row, true);
        }
    }
    return row;
}

void ColumnStore::squeeze()
{
    for (Column& c : m_columns) {
        c.ints.shrink_to_fit();
        c.reals.shrink_to_fit();
        c.texts.shrink_to_fit();
        c.vars.shrink_to_fit();
        c.nulls.shrink_to_fit();
    }
    m_capacity = m_rows;
}

bool ColumnStore::isNull(quint32 row, int col) const
{
    const Column& c = m_columns[size_t(col)];
    switch (c.kind) {
    case Kind::Int:
    case Kind::Real:
        return bit(c.nulls, row);
    case Kind::Text:
        return c.texts[row] == kNullRef;
    case Kind::Variant:
        return !c.vars[row].isValid() || c.vars[row].isNull();
    }
    return true;
}

QVariant ColumnStore::get(quint32 row, int col) const
{
    const Column& c = m_columns[size_t(col)];
    switch (c.kind) {
    case Kind::Int:
        return bit(c.nulls, row) ? QVariant() : QVariant(qlonglong(c.ints[row]));
    case Kind::Real:
        return bit(c.nulls, row) ? QVariant() : QVariant(c.reals[row]);
    case Kind::Text:
        return c.texts[row] == kNullRef ? QVariant() : QVariant(textOf(c.texts[row]));
    case Kind::Variant:
        return c.vars[row];
    }
    return QVariant();
}

QString ColumnStore::textOf(quint64 ref) const
{
    const quint64 length = ref & kLongText;
    if (length == kLongText)
        return m_longTexts[size_t(ref >> kLengthBits)];
    const quint64 offset = (ref >> kLengthBits) & (kBlockSize - 1);
    const quint64 block = ref >> (kLengthBits + kOffsetBits);
    return QString::fromUtf8(m_blocks[size_t(block)].get() + offset, qsizetype(length));
}

quint64 ColumnStore::storeText(const char* text, qsizetype bytes)
{
    if (bytes >= kLongTextBytes) {
        m_longTexts.push_back(QString::fromUtf8(text, bytes));
        return (quint64(m_longTexts.size() - 1) << kLengthBits) | kLongText;
    }
    if (m_blockUsed + quint64(bytes) > kBlockSize) {
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        m_blockUsed = 0;
    }
    const quint64 block = m_blocks.size() - 1;
    const quint64 offset = m_blockUsed;
    if (bytes > 0)
        std::memcpy(m_blocks.back().get() + offset, text, size_t(bytes));
    m_blockUsed += quint64(bytes);
    return (block << (kLengthBits + kOffsetBits)) | (offset << kLengthBits) | quint64(bytes);
}

void ColumnStore::setInt(quint32 row, int col, qint64 v)
{
    Column& c = m_columns[size_t(col)];
    c.ints[row] = v;
    setBit(c.nulls, row, false);
}

void ColumnStore::setReal(quint32 row, int col, double v)
{
    Column& c = m_columns[size_t(col)];
    c.reals[row] = v;
    setBit(c.nulls, row, false);
}

void ColumnStore::setUtf8(quint32 row, int col, const char* text, qsizetype bytes)
{
    m_columns[size_t(col)].texts[row] = storeText(text, bytes);
}

void ColumnStore::setNull(quint32 row, int col)
{
    Column& c = m_columns[size_t(col)];
    switch (c.kind) {
    case Kind::Int:
    case Kind::Real:
        setBit(c.nulls, row, true);
        break;
    case Kind::Text:
        c.texts[row] = kNullRef;
        break;
    case Kind::Variant:
        c.vars[row] = QVariant();
        break;
    }
}

void ColumnStore::toVariant(int col)
{
    Column& c = m_columns[size_t(col)];
    std::vector<QVariant> vars(m_rows);
    for (quint32 r = 0; r < m_rows; ++r)
        vars[r] = get(r, col);
    Column fresh;
    fresh.kind = Kind::Variant;
    fresh.vars = std::move(vars);
    c = std::move(fresh);
}

void ColumnStore::set(quint32 row, int col, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        setNull(row, col);
        return;
    }
    Column& c = m_columns[size_t(col)];
    const int type = value.metaType().id();
    switch (c.kind) {
    case Kind::Int:
        if (type == QMetaType::LongLong) {
            setInt(row, col, *static_cast<const qlonglong*>(value.constData()));
            return;
        }
        break;
    case Kind::Real:
        if (type == QMetaType::Double) {
            setReal(row, col, *static_cast<const double*>(value.constData()));
            return;
        }
        break;
    case Kind::Text:
        if (type == QMetaType::QString) {
            const QByteArray utf8 = static_cast<const QString*>(value.constData())->toUtf8();
            setUtf8(row, col, utf8.constData(), utf8.size());
            return;
        }
        break;
    case Kind::Variant:
        c.vars[row] = value;
        return;
    }
    toVariant(col);
    m_columns[size_t(col)].vars[row] = value;
}

std::vector<QVariant> ColumnStore::rowValues(quint32 row) const
{
    std::vector<QVariant> out(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i)
        out[i] = get(row, int(i));
    return out;
}

void ColumnStore::setRowValues(quint32 row, const std::vector<QVariant>& values)
{
    for (size_t i = 0; i < m_columns.size() && i < values.size(); ++i)
        set(row, int(i), values[i]);
}

size_t ColumnStore::memoryBytes() const
{
    size_t n = m_blocks.size() * kBlockSize;
    for (const QString& s : m_longTexts)
        n += size_t(s.size()) * 2;
    for (const Column& c : m_columns) {
        n += c.ints.capacity() * sizeof(qint64) + c.reals.capacity() * sizeof(double)
            + c.texts.capacity() * sizeof(quint64) + c.vars.capacity() * sizeof(QVariant)
            + c.nulls.capacity() * sizeof(quint64);
    }
    return n;
}

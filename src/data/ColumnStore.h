#pragma once
// The cells of a data set, one typed array per column: whole numbers and
// amounts as 64-bit integers, floats as doubles, texts as UTF-8 in large shared
// blocks, anything else as QVariant. A row is a number into every column, so a
// million rows cost a few arrays instead of a million heap objects with a
// vector of QVariants each.
//
// Storage values follow Field.h (qlonglong, double, QString, QByteArray, NULL as
// an invalid QVariant). A value whose type does not fit its column (a text put
// into a number column, say) turns that column into a QVariant column, so the
// store never changes what is put into it.
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class ColumnStore {
public:
    enum class Kind : quint8 { Int, Real, Text, Variant };

    ColumnStore() = default;
    ColumnStore(const ColumnStore&) = delete;
    ColumnStore& operator=(const ColumnStore&) = delete;

    // Drops every row and column.
    void clear();
    // Adds a column for values of the given storage meta type; rows already
    // present read NULL in it.
    void addColumn(int storageMetaType);
    // Gives a column a new storage type; convert turns each old value into the new.
    template <typename Convert> void retype(int col, int storageMetaType, Convert&& convert)
    {
        std::vector<QVariant> old(m_rows);
        for (quint32 r = 0; r < m_rows; ++r)
            old[r] = get(r, col);
        Column fresh = makeColumn(storageMetaType);
        resize(fresh, m_rows);
        m_columns[size_t(col)] = std::move(fresh);
        for (quint32 r = 0; r < m_rows; ++r)
            set(r, col, convert(old[r]));
    }
    int columnCount() const { return int(m_columns.size()); }
    quint32 rowCount() const { return m_rows; }
    void reserve(quint32 rows);
    // A new row of NULLs; its number.
    quint32 appendRow();
    // Returns spare capacity once a load has finished.
    void squeeze();

    Kind kind(int col) const { return m_columns[size_t(col)].kind; }
    bool isNull(quint32 row, int col) const;
    QVariant get(quint32 row, int col) const;
    void set(quint32 row, int col, const QVariant& value);
    std::vector<QVariant> rowValues(quint32 row) const;
    void setRowValues(quint32 row, const std::vector<QVariant>& values);

    // Typed access for sums, sorts and loading; the column's kind must match.
    qint64 intAt(quint32 row, int col) const { return m_columns[size_t(col)].ints[row]; }
    double realAt(quint32 row, int col) const { return m_columns[size_t(col)].reals[row]; }
    void setInt(quint32 row, int col, qint64 v);
    void setReal(quint32 row, int col, double v);
    void setUtf8(quint32 row, int col, const char* text, qsizetype bytes);
    void setNull(quint32 row, int col);

    // Bytes held by the columns and the text blocks (for benchmarks and tests).
    size_t memoryBytes() const;

private:
    static constexpr quint64 kNullRef = ~quint64(0);
    static constexpr int kOffsetBits = 20; // a block is 1 MB
    static constexpr int kLengthBits = 20;
    static constexpr quint64 kBlockSize = quint64(1) << kOffsetBits;
    static constexpr quint64 kLongText = (quint64(1) << kLengthBits) - 1; // the text lives in m_longTexts
    static constexpr qsizetype kLongTextBytes = 64 * 1024; // from here on a text is kept as a QString

    struct Column {
        Kind kind = Kind::Variant;
        std::vector<qint64> ints;
        std::vector<double> reals;
        std::vector<quint64> texts; // block << 40 | offset << 20 | length, or kNullRef
        std::vector<QVariant> vars;
        std::vector<quint64> nulls; // one bit a row for Int and Real
    };

    static Column makeColumn(int storageMetaType);
    void resize(Column& c, quint32 rows);
    static void reserveColumn(Column& c, quint32 rows);
    void toVariant(int col);
    QString textOf(quint64 ref) const;
    quint64 storeText(const char* text, qsizetype bytes);
    static bool bit(const std::vector<quint64>& bits, quint32 row) { return (bits[row >> 6] >> (row & 63)) & 1; }
    static void setBit(std::vector<quint64>& bits, quint32 row, bool on)
    {
        if (on)
            bits[row >> 6] |= quint64(1) << (row & 63);
        else
            bits[row >> 6] &= ~(quint64(1) << (row & 63));
    }

    std::vector<Column> m_columns;
    quint32 m_rows = 0;
    quint32 m_capacity = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    quint64 m_blockUsed = kBlockSize; // bytes used in the last block; full = start a new one
    std::vector<QString> m_longTexts;
};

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

#include <bit>
#include <cstdint>
#include <new>
#include <type_traits>
#include <memory>
#include <vector>

// Memory for large arrays. Blocks of 2 MB and more are asked for in huge pages
// where the system offers them: a million-row list then costs a few hundred
// page faults instead of tens of thousands, which on virtual machines take
// longer than reading the rows.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* p);

template <typename T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <typename U> LargeAllocator(const LargeAllocator<U>&) { }
    T* allocate(size_t n) { return static_cast<T*>(AllocateLarge(n * sizeof(T))); }
    void deallocate(T* p, size_t) { FreeLarge(p); }
    template <typename U> bool operator==(const LargeAllocator<U>&) const { return true; }
};

// A growing array in segments of doubling size: it never moves or copies what
// it holds as it grows, so an element's address stays valid until clear(), and
// a small array stays small.
template <typename T> class SegmentedArray {
public:
    SegmentedArray() = default;
    SegmentedArray(const SegmentedArray&) = delete;
    SegmentedArray& operator=(const SegmentedArray&) = delete;
    SegmentedArray(SegmentedArray&& o) noexcept
        : m_segments(std::move(o.m_segments))
        , m_size(o.m_size)
    {
        o.m_segments.clear();
        o.m_size = 0;
    }
    SegmentedArray& operator=(SegmentedArray&& o) noexcept
    {
        if (this != &o) {
            clear();
            m_segments = std::move(o.m_segments);
            m_size = o.m_size;
            o.m_segments.clear();
            o.m_size = 0;
        }
        return *this;
    }
    ~SegmentedArray() { clear(); }

    T& operator[](size_t i)
    {
        const size_t n = i + kFirst;
        const int seg = std::bit_width(n) - 1 - kFirstBits;
        return m_segments[size_t(seg)][n - (size_t(kFirst) << seg)];
    }
    const T& operator[](size_t i) const { return const_cast<SegmentedArray*>(this)->operator[](i); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // A fresh, value-initialised element at the end.
    T& emplace_back()
    {
        const size_t n = m_size + kFirst;
        const int seg = std::bit_width(n) - 1 - kFirstBits;
        if (size_t(seg) == m_segments.size())
            m_segments.push_back(static_cast<T*>(AllocateLarge(sizeof(T) * (size_t(kFirst) << seg))));
        T* slot = &m_segments[size_t(seg)][n - (size_t(kFirst) << seg)];
        new (slot) T();
        ++m_size;
        return *slot;
    }
    void push_back(const T& v) { emplace_back() = v; }
    void resize(size_t n, const T& fill)
    {
        while (m_size > n) {
            (*this)[m_size - 1].~T();
            --m_size;
        }
        while (m_size < n)
            push_back(fill);
    }
    void clear()
    {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (size_t i = 0; i < m_size; ++i)
                (*this)[i].~T();
        }
        for (T* s : m_segments)
            FreeLarge(s);
        m_segments.clear();
        m_size = 0;
    }
    size_t capacityBytes() const
    {
        return m_segments.empty() ? 0 : sizeof(T) * kFirst * ((size_t(1) << m_segments.size()) - 1);
    }

private:
    static constexpr int kFirstBits = 6;
    static constexpr size_t kFirst = size_t(1) << kFirstBits;
    std::vector<T*> m_segments;
    size_t m_size = 0;
};

class ColumnStore {
public:
    enum class Kind : quint8 { Int, Real, Text, Variant };

    ColumnStore() = default;
    ~ColumnStore();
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
    // A new row of NULLs; its number.
    quint32 appendRow();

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
    static constexpr int kOffsetBits = 21; // a block holds up to 2 MB
    static constexpr int kLengthBits = 19;
    static constexpr quint64 kBlockSize = quint64(1) << kOffsetBits;
    static constexpr quint64 kLongText = (quint64(1) << kLengthBits) - 1; // the text lives in m_longTexts
    static constexpr qsizetype kLongTextBytes = 64 * 1024; // from here on a text is kept as a QString

    struct Column {
        Kind kind = Kind::Variant;
        SegmentedArray<qint64> ints;
        SegmentedArray<double> reals;
        SegmentedArray<quint64> texts; // block << 40 | offset << 20 | length, or kNullRef
        std::vector<QVariant> vars;
        SegmentedArray<quint64> nulls; // one bit a row for Int and Real
    };

    static Column makeColumn(int storageMetaType);
    void resize(Column& c, quint32 rows);
    void toVariant(int col);
    QString textOf(quint64 ref) const;
    quint64 storeText(const char* text, qsizetype bytes);
    static bool bit(const SegmentedArray<quint64>& bits, quint32 row) { return (bits[row >> 6] >> (row & 63)) & 1; }
    static void setBit(SegmentedArray<quint64>& bits, quint32 row, bool on)
    {
        if (on)
            bits[row >> 6] |= quint64(1) << (row & 63);
        else
            bits[row >> 6] &= ~(quint64(1) << (row & 63));
    }

    std::vector<Column> m_columns;
    quint32 m_rows = 0;
    std::vector<char*> m_blocks; // from AllocateLarge, growing to kBlockSize
    std::vector<quint64> m_blockSizes;
    quint64 m_blockUsed = kBlockSize; // bytes used in the last block; full = start a new one
    std::vector<QString> m_longTexts;
};

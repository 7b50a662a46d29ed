/*
 * Implements the large-block allocator and the column store. Each column holds a typed
 * SegmentedArray: integers or doubles with a NULL bitmap, texts as 64-bit references into UTF-8
 * blocks the store owns, or QVariants. appendRow extends every column at once, and set routes a
 * value to its typed setter. A value of another type converts the whole column to QVariants. clear
 * frees the blocks and long texts together with the columns, so a text reference means nothing
 * after it.
 */
#include "ColumnStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
} // namespace

void* AllocateLarge(size_t bytes)
{
    if (bytes < kHugePage) {
        // A zero-byte request still asks for one byte, so a usable non-null pointer comes back.
        // Failure throws, as the standard allocators do.
        void* p = std::malloc(bytes ? bytes : 1);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    // aligned_alloc needs a size that is a multiple of the alignment, so the size is rounded up to
    // whole 2 MB pages; for example, 3 MB becomes 4 MB.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // This is only a hint: its result is ignored, and the memory is usable either way.
    madvise(p, rounded, MADV_HUGEPAGE);
#endif
    return p;
}

void FreeLarge(void* p)
{
    // Both paths allocate with the C allocator, so free releases either kind of block.
    std::free(p);
}

namespace {
size_t bitWords(quint32 rows)
{
    // One 64-bit word covers 64 rows; for example, 65 rows need 2 words.
    return (size_t(rows) + 63) / 64;
}
} // namespace

ColumnStore::~ColumnStore()
{
    clear();
}

void ColumnStore::clear()
{
    m_columns.clear();
    m_rows = 0;
    for (char* b : m_blocks)
        FreeLarge(b);
    m_blocks.clear();
    m_blockSizes.clear();
    // Marking the last block full makes the next text start a new block.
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
    resize(c, m_rows);
    m_columns.push_back(std::move(c));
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
            // Row 64, for example, is the first row of word 1: it gets a new all-ones word, while
            // the other rows set their bit in the current word.
            if ((row & 63) == 0)
                c.nulls.push_back(~quint64(0));
            else
                setBit(c.nulls, row, true);
        }
    }
    return row;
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
        // A Variant cell counts as NULL whether its QVariant is invalid or holds a null value.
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
    // The low 19 bits hold the length, bits 19 to 39 the offset and bits 40 and up the block. An
    // all-ones length marks a long text, whose index sits above the length bits. kNullRef also has
    // all-ones low bits, so callers test it before calling this.
    if (length == kLongText)
        return m_longTexts[size_t(ref >> kLengthBits)];
    const quint64 offset = (ref >> kLengthBits) & (kBlockSize - 1);
    const quint64 block = ref >> (kLengthBits + kOffsetBits);
    return QString::fromUtf8(m_blocks[size_t(block)] + offset, qsizetype(length));
}

quint64 ColumnStore::storeText(const char* text, qsizetype bytes)
{
    // Texts of 64 KB or more stay whole in m_longTexts. Every shorter length fits the 19 length
    // bits without reaching the all-ones marker.
    if (bytes >= kLongTextBytes) {
        m_longTexts.push_back(QString::fromUtf8(text, bytes));
        return (quint64(m_longTexts.size() - 1) << kLengthBits) | kLongText;
    }
    if (m_blocks.empty() || m_blockUsed + quint64(bytes) > m_blockSizes.back()) {
        // Blocks double from 4 KB, so a short list keeps little memory.
        quint64 size = m_blockSizes.empty() ? 4096 : std::min(m_blockSizes.back() * 2, kBlockSize);
        while (size < quint64(bytes))
            size *= 2;
        m_blocks.push_back(static_cast<char*>(AllocateLarge(size)));
        m_blockSizes.push_back(size);
        m_blockUsed = 0;
    }
    const quint64 block = m_blocks.size() - 1;
    const quint64 offset = m_blockUsed;
    if (bytes > 0)
        std::memcpy(m_blocks.back() + offset, text, size_t(bytes));
    m_blockUsed += quint64(bytes);
    // For example, block 2, offset 100 and length 5 give (2 << 40) | (100 << 19) | 5. An empty
    // text still gets a reference, distinct from NULL.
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
    // The old bytes of the cell stay in their block until clear.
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
        // The match is on the exact meta type, without conversion: an int (not qlonglong) put into
        // an Int column turns that column into a Variant column.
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
    // Extra values are ignored; with fewer values, the remaining columns keep what they hold.
    for (size_t i = 0; i < m_columns.size() && i < values.size(); ++i)
        set(row, int(i), values[i]);
}

size_t ColumnStore::memoryBytes() const
{
    size_t n = 0;
    // Blocks count at their full size, and long texts at two bytes per UTF-16 unit.
    for (quint64 b : m_blockSizes)
        n += size_t(b);
    for (const QString& s : m_longTexts)
        n += size_t(s.size()) * 2;
    for (const Column& c : m_columns) {
        n += c.ints.capacityBytes() + c.reals.capacityBytes() + c.texts.capacityBytes()
            + c.vars.capacity() * sizeof(QVariant) + c.nulls.capacityBytes();
    }
    return n;
}

/*
 * Reads a whole zip file into memory and returns each member's bytes by name, following the
 * standard zip layout. It finds the end-of-central-directory record and walks the central
 * directory from the offset that record gives. For each entry it jumps to the local header to
 * reach the data. Stored members are copied, deflated members are inflated, and any other method
 * maps to an empty value.
 */
#include "ZipEntries.h"

#include <QFile>

#include <zlib.h>

namespace {
// Reads four bytes at at as a little-endian number, the byte order of every zip field.
quint32 u32(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& b, qsizetype at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

// Negative window bits make zlib expect raw deflate data with no header, which is how zip stores
// it. The output is sized to the entry's recorded size, and anything short of a complete stream in
// that space gives an empty array.
QByteArray inflateRaw(const QByteArray& in, quint32 size)
{
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    z_stream z {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}
} // namespace

QMap<QString, QByteArray> ReadZipEntries(const QString& path)
{
    QMap<QString, QByteArray> entries;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    const QByteArray data = f.readAll();
    qsizetype eocd = -1;
    // The record is 22 bytes plus a comment of up to 65535, so its signature is searched backwards
    // over that window. A file shorter than 22 bytes runs no iteration and yields an empty map.
    for (qsizetype i = data.size() - 22; i >= 0 && i >= data.size() - 22 - 65535; --i) {
        if (u32(data, i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0)
        return entries;
    const int count = u16(data, eocd + 10);
    qsizetype at = u32(data, eocd + 16);
    for (int n = 0; n < count && at + 46 <= data.size(); ++n) {
        if (u32(data, at) != 0x02014b50)
            break;
        const int method = u16(data, at + 10);
        const quint32 csize = u32(data, at + 20), usize = u32(data, at + 24);
        const int nameLen = u16(data, at + 28), extraLen = u16(data, at + 30), commentLen = u16(data, at + 32);
        const qsizetype local = u32(data, at + 42);
        const QString name = QString::fromUtf8(data.mid(at + 46, nameLen));
        // The local header carries its own name and extra lengths, which can differ from the
        // central entry's, so the data start is 30 fixed bytes plus both of those lengths.
        const qsizetype start = local + 30 + u16(data, local + 26) + u16(data, local + 28);
        const QByteArray raw = data.mid(start, csize);
        entries.insert(name, method == 0 ? raw : method == 8 ? inflateRaw(raw, usize) : QByteArray());
        at += 46 + nameLen + extraLen + commentLen;
    }
    return entries;
}

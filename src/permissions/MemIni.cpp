/*
 * Parses, queries and edits an ini text kept as an ordered list of sections, each an ordered list
 * of key/value entries. SetText replaces the whole content by parsing, and Text serialises it
 * back. Every read and write finds its section through findSection and its key through sameName,
 * so all lookups ignore case. Writes append a missing section or key at the end and leave existing
 * ones in place, so Text keeps the order in which names first appeared. Pointers from findSection
 * point into m_sections and hold only until the list is next appended to or cleared.
 */
#include "MemIni.h"

namespace {
// Both section and key names go through this case-insensitive test, so "Operator1" and "OPERATOR1"
// are the same section.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

TMemIni::Section* TMemIni::findSection(const QString& name)
{
    for (Section& s : m_sections) {
        if (sameName(s.name, name))
            return &s;
    }
    return nullptr;
}

const TMemIni::Section* TMemIni::findSection(const QString& name) const
{
    // Reuses the non-const search only to share its loop; the result goes back out as const.
    return const_cast<TMemIni*>(this)->findSection(name);
}

void TMemIni::SetText(const QByteArray& text)
{
    m_sections.clear();
    QString all = QString::fromUtf8(text);
    // A leading UTF-8 byte order mark decodes to U+FEFF; left in place, it would stop the first
    // header from starting with '['.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    Section* current = nullptr;
    bool inBrokenSection = false;
    // Splitting on '\n' alone leaves a '\r' at the end of CRLF lines, and trimmed() removes it.
    for (QString line : all.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // "[Operator1]" gives "Operator1" and text after ']' is ignored; "[]", "[ ]" or a line
            // with no ']' gives an empty name.
            const QString name = close > 0 ? line.mid(1, close - 1).trimmed() : QString();
            // Keys after a broken header are dropped until the next valid header, instead of
            // landing in the section before it.
            inBrokenSection = name.isEmpty();
            current = nullptr;
            if (!inBrokenSection) {
                current = findSection(name);
                // A repeated header reopens the existing section, so both parts merge and the
                // earlier keys still win.
                if (!current) {
                    m_sections.append(Section {name, {}});
                    current = &m_sections.last();
                }
            }
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // eq <= 0 skips lines without '=' as well as lines starting with '=', which would have an
        // empty key.
        if (!current || inBrokenSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        // Only the first occurrence of a key in a section is kept: "A=1" followed by "a=2" leaves
        // A=1.
        bool seen = false;
        for (const Entry& e : current->entries)
            seen = seen || sameName(e.key, key);
        if (!seen)
            current->entries.append(Entry {key, line.mid(eq + 1).trimmed()});
    }
}

QByteArray TMemIni::Text() const
{
    QString out;
    for (const Section& s : m_sections) {
        // Names are written with their first spelling, and each section ends with a blank line.
        out += '[' + s.name + "]\r\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + "\r\n";
        out += "\r\n";
    }
    return out.toUtf8();
}

bool TMemIni::SectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

QStringList TMemIni::Sections() const
{
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

QStringList TMemIni::Keys(const QString& section) const
{
    QStringList keys;
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries)
            keys << e.key;
    }
    return keys;
}

bool TMemIni::ValueExists(const QString& section, const QString& key) const
{
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries) {
            if (sameName(e.key, key))
                return true;
        }
    }
    return false;
}

QString TMemIni::ReadString(const QString& section, const QString& key, const QString& def) const
{
    if (const Section* s = findSection(section)) {
        for (const Entry& e : s->entries) {
            if (sameName(e.key, key))
                return e.value;
        }
    }
    return def;
}

int TMemIni::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    // A missing key reads as an empty string, which fails to convert, so def is returned.
    const int v = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
    return ok ? v : def;
}

void TMemIni::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Keys and values are single-line; a line break would start a new entry.
    QString clean = value;
    clean.replace('\r', ' ').replace('\n', ' ');
    // Writing to a section that does not exist yet appends it after all the others.
    Section* s = findSection(section);
    if (!s) {
        m_sections.append(Section {section, {}});
        s = &m_sections.last();
    }
    for (Entry& e : s->entries) {
        // An existing key keeps its first spelling and position; only its value changes.
        if (sameName(e.key, key)) {
            e.value = clean;
            return;
        }
    }
    s->entries.append(Entry {key, clean});
}

void TMemIni::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TMemIni::EraseSection(const QString& section)
{
    // SetText and WriteString both reuse a matching section, so names are unique ignoring case and
    // removing the first match removes the section; an unknown name changes nothing.
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (sameName(m_sections[i].name, section)) {
            m_sections.removeAt(i);
            return;
        }
    }
}

#pragma once
// An ini text held in memory, read and written the way the Windows profile
// functions treat it: section and key names compared ignoring case, the first
// of two equal keys wins, lines that are neither a "[section]" header nor a
// "key=value" pair are skipped. A damaged text therefore yields fewer values,
// never invented ones: keys after a broken header belong to no section.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TMemIni {
public:
    TMemIni() = default;
    explicit TMemIni(const QByteArray& text) { SetText(text); }

    void SetText(const QByteArray& text);
    // The whole text, sections and keys in their first order, CRLF line ends.
    QByteArray Text() const;
    void Clear() { m_sections.clear(); }

    bool SectionExists(const QString& section) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // The value as a decimal integer (surrounding blanks allowed); the
    // default when missing or not a whole number in range.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void EraseSection(const QString& section);

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;

    QList<Section> m_sections;
};

// One section at a time of a TMemIni, in the words of code that reads or
// writes a run of keys of one section (beginGroup, setValue, endGroup).
class TMemIniGroup {
public:
    explicit TMemIniGroup(const TMemIni& ini)
        : m_read(&ini)
    {
    }
    explicit TMemIniGroup(TMemIni& ini)
        : m_read(&ini)
        , m_write(&ini)
    {
    }
    void beginGroup(const QString& section) { m_section = section; }
    void endGroup() { m_section.clear(); }
    bool contains(const QString& key) const { return m_read->ValueExists(m_section, key); }
    // The text as written, commas and all; empty when missing. Blanks around a
    // value are not part of it unless it stands in double quotes, which are
    // taken off (as the Windows profile functions do).
    QString value(const QString& key) const
    {
        const QString v = m_read->ReadString(m_section, key, QString());
        return v.size() >= 2 && v.startsWith('"') && v.endsWith('"') ? v.mid(1, v.size() - 2) : v;
    }
    // A value with blanks at either end, or in quotes of its own, is written
    // in quotes so that it reads back the same.
    void setValue(const QString& key, const QString& value)
    {
        const bool quote = !value.isEmpty()
            && (value.front().isSpace() || value.back().isSpace() || (value.startsWith('"') && value.endsWith('"')));
        m_write->WriteString(m_section, key, quote ? '"' + value + '"' : value);
    }
    void setValue(const QString& key, int value) { m_write->WriteInteger(m_section, key, value); }
    QStringList childGroups() const { return m_read->Sections(); }

private:
    const TMemIni* m_read;
    TMemIni* m_write = nullptr;
    QString m_section;
};

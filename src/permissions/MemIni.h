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

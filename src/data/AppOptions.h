#pragma once
// Named settings of an account set, kept in T_Options. Reads come from a cache
// loaded on first use; changes to existing options are cached until Save, which
// writes them in one transaction. A new option is inserted at once (after the
// pending changes are saved).
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

class TAppOptions {
public:
    explicit TAppOptions(const QString& connectionName);
    virtual ~TAppOptions();

    QString GetStr(const QString& name, const QString& def = QString());
    int GetInt(const QString& name, int def = 0);
    QDate GetDate(const QString& name, const QDate& def = QDate());
    void SetStr(const QString& name, const QString& value);
    void SetInt(const QString& name, int value);
    void SetDate(const QString& name, const QDate& value);
    bool Save();
    void CloseOptions();
    bool modified() const { return m_modified; }
    bool isOpen() const { return m_open; }

private:
    struct Row {
        qint64 key = 0;
        QString name;
        QString text;
        QString stored;  // the value in the database
    };
    QSqlDatabase db() const;
    bool open();
    const Row* find(const QString& name);

    bool m_modified = false;
    QString m_connection;
    bool m_open = false;
    QHash<QString, Row> m_rows;  // by upper-cased name
};

// The program's one option store over the account-set connection.
class TFundOptions : public TAppOptions {
public:
    using TAppOptions::TAppOptions;
};

TFundOptions& FundOptions();
// Created at start-up over UserDB; freed when the main window is destroyed.
void CreateFundOptions();
void FreeFundOptions();
bool HasFundOptions();

// The defaults of the options the program reads.
namespace OptionDefaults {
extern const char* const UDNameKeys[6];
extern const char* const UDNameDefaults[6];
}  // namespace OptionDefaults

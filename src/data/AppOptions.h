#pragma once
// Named settings of an account set, kept in T_Options. Reads come from a cache
// loaded on first use; changes to existing options are cached until Save, which
// writes them in one transaction. A new option is inserted at once (after the
// pending changes are saved). Integers are stored in decimal, dates as
// 'yyyy-MM-dd'; a stored text that does not convert gives the caller's default.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>

// An option's name and default, so callers never repeat either.
struct TStrOption {
    const char* name;
    const char* def; // UTF-8
};
struct TIntOption {
    const char* name;
    int def;
};
struct TDateOption {
    const char* name; // the default is NullDate
};

class TAppOptions {
public:
    explicit TAppOptions(const QString& connectionName);
    virtual ~TAppOptions();
    TAppOptions(const TAppOptions&) = delete;
    TAppOptions& operator=(const TAppOptions&) = delete;

    // True when the account set has a row of that name.
    bool Exists(const QString& name);
    QString GetStr(const QString& name, const QString& def = QString());
    int GetInt(const QString& name, int def = 0);
    QDate GetDate(const QString& name, const QDate& def = QDate());
    void SetStr(const QString& name, const QString& value);
    void SetInt(const QString& name, int value);
    void SetDate(const QString& name, const QDate& value);

    QString GetStr(const TStrOption& o);
    int GetInt(const TIntOption& o);
    QDate GetDate(const TDateOption& o);
    void SetStr(const TStrOption& o, const QString& value);
    void SetInt(const TIntOption& o, int value);
    void SetDate(const TDateOption& o, const QDate& value);

    bool Save();
    void CloseOptions();
    bool modified() const { return m_modified; }
    bool isOpen() const { return m_open; }

private:
    struct Row {
        qint64 key = 0;
        QString name;
        QString text;
        QString stored; // the value read from the database
    };
    QSqlDatabase db() const;
    bool open();
    const Row* find(const QString& name);
    // Drops the cache when the connection was closed or pointed at another
    // database since it was read: its rows belong to that other account set.
    void dropStaleCache();

    bool m_modified = false;
    QString m_connection;
    bool m_open = false;
    QString m_openDatabase; // the database the cache was read from
    QHash<QString, Row> m_rows; // by upper-cased name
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

// Every option the program uses, with its default.
namespace Opt {
inline constexpr TStrOption AccSetName {"AccSetName", ""};
inline constexpr TIntOption StartYear {"StartYear", 0};
inline constexpr TIntOption StartMonth {"StartMonth", 0};

inline constexpr TStrOption CorpName {"CorpName", ""};
inline constexpr TStrOption CorpLegalRep {"CorpLegalRep", ""};
inline constexpr TStrOption CorpTaxNo {"CorpTaxNo", ""};
inline constexpr TStrOption CorpBankName {"CorpBankName", ""};
inline constexpr TStrOption CorpBankAccNo {"CorpBankAccNo", ""};
inline constexpr TStrOption CorpTel {"CorpTel", ""};
inline constexpr TStrOption CorpFax {"CorpFax", ""};
inline constexpr TStrOption CorpLinkman {"CorpLinkman", ""};
inline constexpr TStrOption CorpMobile {"CorpMobile", ""};
inline constexpr TStrOption CorpAddress {"CorpAddress", ""};
inline constexpr TStrOption CorpZip {"CorpZip", ""};
inline constexpr TStrOption CorpEMail {"CorpEMail", ""};
inline constexpr TStrOption CorpURL {"CorpURL", ""};
// In the order the company page shows them.
inline constexpr TStrOption CorpFields[13] = {CorpName, CorpLegalRep, CorpTaxNo, CorpBankName, CorpBankAccNo, CorpTel,
    CorpFax, CorpLinkman, CorpMobile, CorpAddress, CorpZip, CorpEMail, CorpURL};

inline constexpr TStrOption UDName_ItemTp {"UDName_ItemTp", "收支类别"};
inline constexpr TStrOption UDName_Item {"UDName_Item", "收支明细"};
inline constexpr TStrOption UDName_ObjectTp {"UDName_ObjectTp", "自定义项目一"};
inline constexpr TStrOption UDName_Object {"UDName_Object", "自定义项目二"};
inline constexpr TStrOption UDName_TraderTp {"UDName_TraderTp", "往来单位类别一"};
inline constexpr TStrOption UDName_TradType {"UDName_TradType", "往来单位类别二"};
// In the order of TUDModuleName.
inline constexpr TStrOption UDNameFields[6]
    = {UDName_ItemTp, UDName_Item, UDName_ObjectTp, UDName_Object, UDName_TraderTp, UDName_TradType};

inline constexpr TIntOption SameMakeAudi {"SameMakeAudi", 1};
inline constexpr TIntOption AudiAsSave {"AudiAsSave", 0};
inline constexpr TIntOption SameMakeVoid {"SameMakeVoid", 1};
inline constexpr TIntOption ItemDefBrief {"ItemDefBrief", 1};
inline constexpr TIntOption BillCodeByDate {"BillCodeByDate", 1};
inline constexpr TIntOption AntiAudiQuery {"AntiAudiQuery", 1};
inline constexpr TIntOption RInvoDueDay {"RInvoDueDay", 0};
inline constexpr TIntOption PInvoDueDay {"PInvoDueDay", 0};
inline constexpr TIntOption AutoSaveRptSet {"AutoSaveRptSet", 1};
inline constexpr TIntOption BackupOption {"BackupOption", 2};
inline constexpr TIntOption BackupRemindDays {"BackupRemindDays", 1};
inline constexpr TDateOption LastBackupDate {"LastBackupDate"};
// File-valued: the operators' rights, kept in BinValue.
inline constexpr const char* FundPermit = "FundPermit";

// A stored backup option outside 0..2 counts as 2 (remind every few days).
inline int EffectiveBackupOption(int stored)
{
    return stored >= 0 && stored <= 2 ? stored : 2;
}
} // namespace Opt

// The six user-defined names, kept for callers that index them.
namespace OptionDefaults {
extern const char* const UDNameKeys[6];
extern const char* const UDNameDefaults[6];
} // namespace OptionDefaults

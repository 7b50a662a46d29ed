#pragma once
// Operators' rights per module. A module is a window (its component name, such
// as "BillRInvoForm") or a command ("BackupAccPriv"). The seven kinds of right
// and their bits: 0 "查看" 1, 1 "编辑" 2, 2 "打印" 4, 3 "导出" 8, 4 "审核" 16,
// 5 "作废" 32, 6 "执行" 64. Operator 1, the system administrator, passes every
// test without any stored grant. The grants of all other operators are kept
// as one ini text in option "FundPermit" (BinValue of T_Options): a section
// "Operator<KeyID>" per operator, a key per module name whose value is the sum
// of the granted bits. Missing sections and keys mean no rights.
#include <QString>

#include <vector>

class TMemIni;

enum RightKind { rkView = 0, rkEdit = 1, rkPrint = 2, rkExport = 3, rkAudit = 4, rkVoid = 5, rkExec = 6 };
inline constexpr int kRightKindCount = 7;
inline constexpr int RightBit(int kind)
{
    return 1 << kind;
}
// "查看", "编辑", ... as the rights editor shows them; empty outside 0..6.
QString RightCaption(int kind);

// Module types and the rights a module of that type can have.
inline const QString kModTypeList = QStringLiteral("10"); // master data, mask 15
inline const QString kModTypeBill = QStringLiteral("15"); // bills, mask 63
inline const QString kModTypeReport = QStringLiteral("20"); // reports, mask 15
inline const QString kModTypeSystem = QStringLiteral("25"); // system functions, mask 64

// The system administrator's operator key.
inline constexpr int kAdminOpID = 1;

struct TPermit {
    QString ModName;
    QString ModType;
    QString Caption;
    int Mask = 0; // rights the module can have
    int Rights = 0; // rights granted, always within Mask
};

// One operator's rights over the program's module table.
class TModPermit {
public:
    int OpID = 0;
    std::vector<TPermit> Permits;

    // Appends a module; a name already present (ignoring case) is refused with
    // the message "定义的授权模块名称有重复，请检查。".
    bool AddModule(const QString& modType, const QString& modName, int mask, const QString& caption);
    // Sets OpID and rebuilds the module table with no rights granted; the
    // captions of the user-named master-data lists are the names in force now.
    void Build(int opID);
    // Fills Rights from the stored grants: every mask for the administrator,
    // else section "Operator<OpID>", key ModName, limited to Mask; a value that
    // is not a non-negative whole number grants nothing. Null leaves Rights as they are.
    void LoadFromIni(const TMemIni* ini);
    int IndexOf(const QString& modName) const; // -1 when missing
    bool Exists(const QString& modName) const { return IndexOf(modName) >= 0; }
    void Assign(const TModPermit& other);
};

// The rights of several operators, one table each (the rights editor's list).
class TModPermits {
public:
    // Creates, builds and appends a table for the operator. The reference stays
    // valid until the next Add or Clear.
    TModPermit& Add(int opID);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    TModPermit& operator[](int i) { return m_items[size_t(i)]; }
    const TModPermit& operator[](int i) const { return m_items[size_t(i)]; }
    TModPermit* Find(int opID);
    void LoadFromIni(const TMemIni* ini);
    // Writes every record of every operator as key ModName = Rights into
    // section "Operator<OpID>"; other sections of the text stay as they are.
    void SaveToIni(TMemIni& ini) const;
    void Assign(const TModPermits& other) { m_items = other.m_items; }

private:
    std::vector<TModPermit> m_items;
};

QString OperatorSection(int opID); // "Operator" + key

// The stored grants of every operator (option FundPermit). False, with `ini`
// empty, when the option is missing (no message) or cannot be read (the
// message "从数据库中读取数据失败！").
bool ReadFundPermit(TMemIni& ini);
// Stores the text as option FundPermit, creating the option when missing;
// "向数据库中加载文件失败。" and false on a database error.
bool WriteFundPermit(const TMemIni& ini);

// The current operator's table; built with no rights for operator 0 on first use.
TModPermit& CurrRights();
// Builds the current table for the operator and loads the stored grants.
// Called after every login, change of operator and after the rights editor
// closes. False when the stored grants could not be read (the operator then
// has no rights; the administrator needs none).
bool LoadOperatorRights(int opID);

// True when the current operator holds right `kind` on the module (a window's
// component name). The administrator holds every right; an unknown module is
// reported ("名称为：\"...\"的权限未定义，请与产品提供商联系。") and refused.
bool HasRight(const QString& moduleName, int kind);
// Right 6 ("执行") on the module; when refused and asked to, shows
// "您对本模块没有\"执行\"权限，不能执行本模块。".
bool CheckExecRight(const QString& moduleName, bool showMessage = true);
// Right `kind` on the module for a command; when refused, shows
// "您对本模块没有\"<right>\"权限，不能进行\"<action>\"操作。" (caption "提示").
bool CheckCommandRight(const QString& moduleName, int kind, const QString& action);

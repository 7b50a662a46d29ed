/*
 * Builds and checks per-module operator rights. TModPermit::Build creates one entry for each
 * kModules row, carrying a mask that limits the rights the module can hold. LoadFromIni then sets
 * each entry from the "Operator<id>" section of an ini text, which ReadFundPermit loads from
 * T_Options.BinValue and WriteFundPermit stores back. The current operator's rights are a single
 * lazily created object reached through CurrRights: LoadOperatorRights rebuilds it, and HasRight,
 * CheckExecRight and CheckCommandRight test its bits, with the administrator passing every test.
 * TModPermits gathers several operators' rights so SaveToIni can write them together.
 */
#include "PermitPub.h"

#include <QSqlQuery>

#include <iterator>
#include <memory>

#include "AppOptions.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "MemIni.h"

namespace {
// A caption of the table: a fixed text, or (udName >= 0) the user-defined
// name of that index in TUDModuleName order.
struct ModuleDef {
    // The module group, passed to AddModule as modType.
    const char* type;
    // The key of the module in TPermit, in the ini section and in HasRight lookups; if two rows
    // share a name ignoring case, AddModule rejects the second.
    const char* name;
    // The most rights any operator can hold on the module; LoadFromIni ANDs the stored value with
    // it.
    int mask;
    // nullptr when udName selects a user-defined caption instead.
    const char* caption;
    // An index from 0 to 5 into udCaption's table, or kNoUD for a fixed caption.
    int udName;
};

constexpr int kNoUD = -1;

// The program's modules, in the order the rights editor lists them.
constexpr ModuleDef kModules[] = {
    {"10", "ListAccountForm", 15, "资金账户", kNoUD},
    {"10", "ListSettleForm", 15, "结算方式", kNoUD},
    {"10", "ListItemTpForm", 15, nullptr, 0},
    {"10", "ListItemForm", 15, nullptr, 1},
    {"10", "ListAreaForm", 15, "地区", kNoUD},
    {"10", "ListTraderTpForm", 15, nullptr, 4},
    {"10", "ListTradTypeForm", 15, nullptr, 5},
    {"10", "ListTraderForm", 15, "往来单位", kNoUD},
    {"10", "ListObjectTpForm", 15, nullptr, 2},
    {"10", "ListObjectForm", 15, nullptr, 3},
    {"10", "ListDeptForm", 15, "部门", kNoUD},
    {"10", "ListEmpTpForm", 15, "员工类别", kNoUD},
    {"10", "ListEmpForm", 15, "员工", kNoUD},
    {"10", "ListTradingForm", 15, "定期交易清单", kNoUD},
    {"10", "ListRemindForm", 15, "备忘提醒", kNoUD},
    {"10", "ListContactForm", 15, "联系记录", kNoUD},

    {"15", "BillRInvoForm", 63, "收入单", kNoUD},
    {"15", "BillCollForm", 63, "收款单", kNoUD},
    {"15", "BillPInvoForm", 63, "支出单", kNoUD},
    {"15", "BillPayForm", 63, "付款单", kNoUD},
    {"15", "BillBorrowForm", 63, "借入单", kNoUD},
    {"15", "BillBRepayForm", 63, "还出单", kNoUD},
    {"15", "BillLendForm", 63, "借出单", kNoUD},
    {"15", "BillLRepayForm", 63, "还入单", kNoUD},
    {"15", "BillTransferForm", 63, "账户转账", kNoUD},
    {"15", "BillLoanForm", 63, "备用金暂支", kNoUD},
    {"15", "BillReimForm", 63, "报销结算", kNoUD},

    {"20", "RptAccountHZForm", 15, "账户收支余汇总表", kNoUD},
    {"20", "RptAccountMXForm", 15, "账户收支余明细表", kNoUD},
    {"20", "RptCashFlowHZForm", 15, "账户现金流动表", kNoUD},
    {"20", "RptIODayHZForm", 15, "资金收支日汇总表", kNoUD},
    {"20", "RptIODayMXForm", 15, "资金收支日明细表", kNoUD},
    {"20", "RptIncomeOutgoHZForm", 15, "实际收支分类汇总表", kNoUD},
    {"20", "RptIncomeOutgoMXForm", 15, "实际收支分类明细表", kNoUD},
    {"20", "RptTwoLayerIOFXRptForm", 15, "实际收支多级分类分析表", kNoUD},
    {"20", "RptIncomeOutgoJCForm", 15, "实际收支交叉分析表", kNoUD},
    {"20", "RptItemTpIOHZForm", 15, "实际收支分级汇总表-按收支类别", kNoUD},
    {"20", "RptDeptIOHZForm", 15, "实际收支分级汇总表-按部门", kNoUD},
    {"20", "RptRepInOutFXForm", 15, "业务员收支分析表", kNoUD},
    {"20", "RptFeeDuiBiForm", 15, "部门费用汇总对比表", kNoUD},
    {"20", "RptRInvoHZForm", 15, "收入单汇总表", kNoUD},
    {"20", "RptRInvoMXForm", 15, "收入单明细表", kNoUD},
    {"20", "RptPInvoHZForm", 15, "支出单汇总表", kNoUD},
    {"20", "RptPInvoMXForm", 15, "支出单明细表", kNoUD},
    {"20", "RptBorrowHZForm", 15, "借入还出汇总表", kNoUD},
    {"20", "RptBorrowMXForm", 15, "借入还出明细表", kNoUD},
    {"20", "RptLendHZForm", 15, "借出还入汇总表", kNoUD},
    {"20", "RptLendMXForm", 15, "借出还入明细表", kNoUD},
    {"20", "RptLoanHZForm", 15, "备用金暂支汇总表", kNoUD},
    {"20", "RptLoanMXForm", 15, "备用金暂支明细表", kNoUD},
    {"20", "RptReimHZForm", 15, "报销结算汇总表", kNoUD},
    {"20", "RptReimMXForm", 15, "报销结算明细表", kNoUD},
    {"20", "RptAccReceHZForm", 15, "应收账款汇总表", kNoUD},
    {"20", "RptAccReceMXForm", 15, "应收账款明细表", kNoUD},
    {"20", "RptARAgingHZForm", 15, "应收账龄分析表", kNoUD},
    {"20", "RptAccPayHZForm", 15, "应付账款汇总表", kNoUD},
    {"20", "RptAccPayMXForm", 15, "应付账款明细表", kNoUD},
    {"20", "RptAPAgingHZForm", 15, "应付账龄分析表", kNoUD},
    {"20", "ListFundViewForm", 15, "资金展望", kNoUD},

    {"25", "SysOptionsForm", 64, "账套选项", kNoUD},
    {"25", "SysReminderForm", 64, "工作提示表", kNoUD},
    {"25", "FilterBillForm", 64, "单据查找", kNoUD},
    {"25", "BackupAccPriv", 64, "数据备份", kNoUD},
    {"25", "RestoreAccPriv", 64, "数据恢复", kNoUD},
};

// The user-defined name of that index; its default while the names are not loaded.
QString udCaption(int index)
{
    // The order of this array is the index used by kModules' udName; for example, 4 selects
    // UDNames.TraderTp.
    const QString* names[6]
        = {&UDNames.ItemTp, &UDNames.Item, &UDNames.ObjectTp, &UDNames.Object, &UDNames.TraderTp, &UDNames.TradType};
    const QString& name = *names[index];
    // An empty name falls back to the default at the same index in Opt::UDNameFields.
    return name.isEmpty() ? QString::fromUtf8(Opt::UDNameFields[index].def) : name;
}

// The current operator's rights, created on first use by CurrRights.
std::unique_ptr<TModPermit> g_currRights;

// The T_Options name under which the rights ini is stored.
const QString kFundPermit = QString::fromLatin1(Opt::FundPermit);
} // namespace

QString RightCaption(int kind)
{
    // Indexed by right kind; a kind out of range gives an empty caption.
    static const char* const captions[kRightKindCount] = {"查看", "编辑", "打印", "导出", "审核", "作废", "执行"};
    return kind >= 0 && kind < kRightKindCount ? QString::fromUtf8(captions[kind]) : QString();
}

QString OperatorSection(int opID)
{
    // Operator 3 gives "Operator3", the ini section that holds that operator's rights.
    return QStringLiteral("Operator") + QString::number(opID);
}

bool TModPermit::AddModule(const QString& modType, const QString& modName, int mask, const QString& caption)
{
    // If Exists reports the name, an internal message is shown and nothing is added, so the later
    // table row is lost.
    if (Exists(modName)) {
        ShowInfo(QStringLiteral("定义的授权模块名称有重复，请检查。"), kCaptionInternal);
        return false;
    }
    // Entries are appended in table order, which is the order the rights editor lists them.
    Permits.push_back(TPermit {modName, modType, caption, mask, 0});
    return true;
}

void TModPermit::Build(int opID)
{
    OpID = opID;
    // Clearing first lets Build be called again without doubling the entries.
    Permits.clear();
    Permits.reserve(std::size(kModules));
    for (const ModuleDef& m : kModules) {
        const QString caption = m.udName >= 0 ? udCaption(m.udName) : QString::fromUtf8(m.caption);
        AddModule(QString::fromLatin1(m.type), QString::fromLatin1(m.name), m.mask, caption);
    }
}

void TModPermit::LoadFromIni(const TMemIni* ini)
{
    if (!ini)
        return;
    const QString section = OperatorSection(OpID);
    for (TPermit& p : Permits) {
        // The administrator gets every right the mask allows, whatever is stored; a module with
        // mask 63 gets 63.
        if (OpID == kAdminOpID) {
            p.Rights = p.Mask;
            continue;
        }
        // A negative number is no sum of bits; it must not turn into every right.
        const int stored = ini->ReadInteger(section, p.ModName, 0);
        // Bits outside the mask are dropped: a stored 18 under mask 15 becomes 2.
        p.Rights = stored > 0 ? stored & p.Mask : 0;
    }
}

int TModPermit::IndexOf(const QString& modName) const
{
    for (size_t i = 0; i < Permits.size(); ++i) {
        // Ignores case, matching the ini lookups.
        if (Permits[i].ModName.compare(modName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void TModPermit::Assign(const TModPermit& other)
{
    OpID = other.OpID;
    Permits = other.Permits;
}

TModPermit& TModPermits::Add(int opID)
{
    m_items.emplace_back();
    m_items.back().Build(opID);
    return m_items.back();
}

TModPermit* TModPermits::Find(int opID)
{
    for (TModPermit& p : m_items) {
        if (p.OpID == opID)
            return &p;
    }
    return nullptr;
}

void TModPermits::LoadFromIni(const TMemIni* ini)
{
    // Each operator reads only its own section of the same ini.
    for (TModPermit& p : m_items)
        p.LoadFromIni(ini);
}

void TModPermits::SaveToIni(TMemIni& ini) const
{
    // Every entry is written, zeros included, so a revoked right overwrites its old value; keys of
    // modules not in the table stay in the ini.
    for (const TModPermit& p : m_items) {
        const QString section = OperatorSection(p.OpID);
        for (const TPermit& r : p.Permits)
            ini.WriteInteger(section, r.ModName, r.Rights);
    }
}

bool ReadFundPermit(TMemIni& ini)
{
    // Cleared first, so any failure leaves the ini empty rather than holding stale data.
    ini.Clear();
    const QSqlDatabase db = LinkData().UserDB();
    if (!db.isOpen()) {
        ShowInfo(QStringLiteral("从数据库中读取数据失败！"));
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The name is compared ignoring case; if several rows match, order by KeyID makes the lowest
    // one win, the same row WriteFundPermit updates.
    q.prepare(QStringLiteral("select BinValue from T_Options where upper(Name)=upper(?) order by KeyID"));
    q.addBindValue(kFundPermit);
    if (!q.exec()) {
        ShowInfo(QStringLiteral("从数据库中读取数据失败！"));
        return false;
    }
    // No row yet gives false without a message, with the ini left empty.
    if (!q.next())
        return false;
    ini.SetText(q.value(0).toByteArray());
    return true;
}

bool WriteFundPermit(const TMemIni& ini)
{
    const QSqlDatabase db = LinkData().UserDB();
    if (!db.isOpen()) {
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select KeyID from T_Options where upper(Name)=upper(?) order by KeyID"));
    q.addBindValue(kFundPermit);
    bool ok = q.exec();
    if (ok && q.next()) {
        const qint64 key = q.value(0).toLongLong();
        // Releases the select before the update runs on the same connection.
        q.finish();
        QSqlQuery u(db);
        u.prepare(QStringLiteral("update T_Options set BinValue=? where KeyID=?"));
        u.addBindValue(ini.Text());
        u.addBindValue(key);
        ok = u.exec();
    } else if (ok) {
        q.finish();
        QSqlQuery ins(db);
        // The new KeyID is one past the largest, or 1 on an empty table, computed inside the
        // insert.
        ins.prepare(QStringLiteral(" insert into T_Options(KeyID, Name, TxtValue, BinValue) "
                                   " values((select coalesce(max(KeyID),0)+1 from T_Options), ?, '', ?)"));
        ins.addBindValue(kFundPermit);
        ins.addBindValue(ini.Text());
        ok = ins.exec();
    }
    // A failed select also ends here without any insert, under the same message.
    if (!ok)
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
    return ok;
}

TModPermit& CurrRights()
{
    // Until LoadOperatorRights runs, this holds the module list built for operator 0 with no ini
    // loaded.
    if (!g_currRights) {
        g_currRights = std::make_unique<TModPermit>();
        g_currRights->Build(0);
    }
    return *g_currRights;
}

bool LoadOperatorRights(int opID)
{
    TModPermit& rights = CurrRights();
    // Rebuilt before reading, so if the read fails the previous operator's rights are not kept.
    rights.Build(opID);
    // The administrator's rights do not depend on anything stored.
    TMemIni ini;
    if (opID != kAdminOpID && !ReadFundPermit(ini))
        return false;
    // For the administrator the ini is still empty; LoadFromIni ignores it and grants every mask.
    rights.LoadFromIni(&ini);
    return true;
}

bool HasRight(const QString& moduleName, int kind)
{
    const TModPermit& rights = CurrRights();
    // The administrator test comes before the kind check, so the administrator passes even with an
    // out-of-range kind.
    if (rights.OpID == kAdminOpID)
        return true;
    if (kind < 0 || kind >= kRightKindCount)
        return false;
    const int i = rights.IndexOf(moduleName);
    // An unknown module name is shown as an internal error and the right is denied.
    if (i < 0) {
        ShowInfo(QStringLiteral("名称为：\"") + moduleName + QStringLiteral("\"的权限未定义，请与产品提供商联系。"),
            QStringLiteral("内部错提示"));
        return false;
    }
    // The right is granted when the kind's bit from RightBit is set in the stored rights.
    return (rights.Permits[size_t(i)].Rights & RightBit(kind)) != 0;
}

bool CheckExecRight(const QString& moduleName, bool showMessage)
{
    if (HasRight(moduleName, rkExec))
        return true;
    // Passing showMessage as false lets a caller test the right without any message.
    if (showMessage)
        ShowInfo(QStringLiteral("您对本模块没有\"执行\"权限，不能执行本模块。"));
    return false;
}

bool CheckCommandRight(const QString& moduleName, int kind, const QString& action)
{
    if (HasRight(moduleName, kind))
        return true;
    // The message names the missing right through RightCaption along with the action that was
    // refused.
    ShowInfo(QStringLiteral("您对本模块没有\"") + RightCaption(kind) + QStringLiteral("\"权限，不能进行\"") + action
        + QStringLiteral("\"操作。"));
    return false;
}

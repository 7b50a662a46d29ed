/*
 * Keeps the AccList catalogue of account sets in the list database, and backs up, restores and
 * recycles account sets. Catalogue rows are read and changed with forward-only queries on that
 * connection. Restore and backup ask the user for a file, call the server, then bring the
 * catalogue and the account set's own options in line. Options of the current account set are
 * saved and closed before a user database is connected or restored.
 */
#include "AccSetCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include "AppOptions.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "Waiting.h"

const QString kUnsafeCodeMessage
    = QStringLiteral("账套代号只能由字母、数字、汉字、下划线“_”和减号“-”组成，不能含有空格、路径字符或“..”。");
const QString kBackupFilter = QStringLiteral("账套数据库备份文件(*.mdk)|*.mdk");

namespace {
// A restorable backup's logical data name is this prefix followed by the account set code.
const QString kPrefix = QStringLiteral("VexaFund_");

QSqlQuery catalogueQuery()
{
    QSqlQuery q(LinkData().AccListDB());
    q.setForwardOnly(true);
    return q;
}

bool connectUserDB(const QString& code, bool showMessage)
{
    ForgetAccountSetOptions();
    return LinkData().ConnectAccountSet(AccountSetDBName(code), showMessage);
}

QString userConnection()
{
    return LinkData().UserDB().connectionName();
}
} // namespace

void ForgetAccountSetOptions()
{
    FundOptions().Save();
    FundOptions().CloseOptions();
}

bool IsValidAccSetCode(const QString& code)
{
    return !code.isEmpty() && IsSafeDatabaseName(AccountSetDBName(code));
}

QList<AccSetRow> ReadAccList(bool recycled)
{
    QList<AccSetRow> rows;
    QSqlQuery q = catalogueQuery();
    // Recycled sets are those with a nonzero DelFlag. A failed query returns an empty list, just
    // like a query with no rows.
    if (!q.exec(recycled
                ? QStringLiteral("select KeyID, DBName, AccName, DelFlag from AccList where DelFlag<>0 order by KeyID")
                : QStringLiteral("select KeyID, DBName, AccName, DelFlag from AccList where DelFlag=0 order by KeyID")))
        return rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    return rows;
}

// row may be null when only the existence of the code matters.
bool FindAccListRow(const QString& code, AccSetRow* row)
{
    QSqlQuery q = catalogueQuery();
    q.prepare(QStringLiteral("select KeyID, DBName, AccName, DelFlag from AccList where DBName=?"));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return false;
    if (row)
        *row = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
    return true;
}

bool InsertAccListRow(const QString& code, const QString& name)
{
    QSqlQuery q = catalogueQuery();
    // KeyID is one more than the highest existing KeyID, or 1 in an empty table, and DelFlag,
    // ShareCount and LockFlag all start at 0.
    q.prepare(QStringLiteral(" insert into AccList(KeyID, DBName, AccName, DelFlag, ShareCount, LockFlag) "
                             " values((select coalesce(max(KeyID), 0) + 1 from AccList), ?, ?, 0, 0, 0)"));
    q.addBindValue(code);
    q.addBindValue(name);
    return q.exec();
}

bool SetAccListDelFlag(int key, int delFlag)
{
    QSqlQuery q = catalogueQuery();
    q.prepare(QStringLiteral(" update AccList set DelFlag=? where KeyID=?"));
    q.addBindValue(delFlag);
    q.addBindValue(key);
    return q.exec();
}

bool SetAccListName(int key, const QString& name)
{
    QSqlQuery q = catalogueQuery();
    q.prepare(QStringLiteral(" update AccList set AccName=? where KeyID=?"));
    q.addBindValue(name);
    q.addBindValue(key);
    return q.exec();
}

bool DeleteAccListRow(int key)
{
    QSqlQuery q = catalogueQuery();
    q.prepare(QStringLiteral(" delete from AccList where KeyID=?"));
    q.addBindValue(key);
    return q.exec();
}

QString RestoreAccountSetFromBackup(const std::function<void(const QString&)>& reload)
{
    const QString file = PromptOpenFile(QStringLiteral("恢复"), GetAppSubDir(QStringLiteral("Backup")), kBackupFilter);
    if (file.isEmpty())
        return QString();
    QString dataName, logName;
    if (!ReadBackupLogicalNames(file, dataName, logName))
        return QString();
    // A name without the prefix leaves the code empty, which IsValidAccSetCode refuses.
    QString code = dataName.startsWith(kPrefix) ? dataName.mid(kPrefix.size()) : QString();
    // A name that could not come from this program (a path, "..") is refused
    // like any foreign backup.
    if (!IsValidAccSetCode(code)) {
        ShowInfo(QStringLiteral("您选择的文件不是本软件数据库的备份文件。"));
        return QString();
    }

    AccSetRow row;
    // Yes overwrites the existing set. No asks for another code, and this loop then checks that
    // code too. Cancel or closing the box ends the restore. A typed code must pass
    // IsValidAccSetCode, and an empty entry or a cancelled input also ends the restore.
    while (FindAccListRow(code, &row)) {
        const MsgButton b = AskYesNoCancel(QStringLiteral("账套代号为\"") + code
                + QStringLiteral("\"的账套已存在(包括在账套回收站内的账套)，\r\n")
                + QStringLiteral("选择\"是\"将覆盖原来账套，选择\"否\"将创建新帐套？"),
            kCaptionQuestion);
        if (b == MsgButton::Yes)
            break;
        if (b != MsgButton::No)
            return QString();
        QString typed;
        while (true) {
            typed.clear();
            if (!PromptInput(QStringLiteral("恢复账套数据库"), QStringLiteral("请重新输入账套代号："), typed, 24)
                || typed.isEmpty())
                return QString();
            if (IsValidAccSetCode(typed))
                break;
            ShowInfo(kUnsafeCodeMessage);
        }
        code = typed;
    }

    ShowWaiting(QStringLiteral("正在恢复数据，"), 0, QStringLiteral("请稍候......"));
    ForgetAccountSetOptions();
    // The server checks the file, restores it into a new file and swaps that in,
    // so a failure leaves an existing account set as it was.
    if (!RestoreDatabase(file, AccountSetDBName(code))) {
        HideWaiting();
        return QString();
    }
    // A set in the recycle bin is brought back out. A new code gets a catalogue row named from the
    // AccSetName option, read through the user database connection, or a default name when that
    // option is empty.
    if (FindAccListRow(code, &row)) {
        if (row.delFlag != 0)
            SetAccListDelFlag(row.key, 0);
    } else {
        QString name;
        {
            TAppOptions options(userConnection());
            name = options.GetStr(QStringLiteral("AccSetName"));
        }
        if (name.isEmpty()) {
            name = QStringLiteral("未命名账套");
            ShowInfo(QStringLiteral("您可以在登录账套后，在账套选项窗口更改账套名称。"));
        }
        InsertAccListRow(code, name);
    }
    // reload gets the code while the waiting box is still shown. The code is also returned, and
    // each abandoned path returns an empty string.
    if (reload)
        reload(code);
    HideWaiting();
    ShowInfo(QStringLiteral("账套数据恢复成功。"));
    return code;
}

bool BackupReplaceable(const QString& file)
{
    const QFileInfo info(file);
    // An existing backup counts as replaceable only when both the file and its folder are
    // writable.
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

bool BackupAccountSet(const QString& code)
{
    // The suggested name is Backup/<code>-<today as yyMMdd>.mdk.
    const QString suggested = GetAppSubDir(QStringLiteral("Backup")) + code + "-"
        + TodayDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral(".mdk");
    const QString file = PromptSaveFile(QStringLiteral("数据备份"), suggested, kBackupFilter, QStringLiteral("mdk"));
    if (file.isEmpty())
        return false;
    // The old backup stays until the new one replaces it in one step, so a
    // backup cut short leaves the old one; it must be one we may replace.
    if (QFileInfo::exists(file) && !BackupReplaceable(file)) {
        ShowInfo(QStringLiteral("指定文件已存在，并且无法删除！不能进行备份操作。"));
        return false;
    }
    ShowWaiting(QStringLiteral("正在备份数据，"), 0, QStringLiteral("请稍候......"));
    // The server writes a side file and renames it into place when complete.
    const bool written = IsValidAccSetCode(code) && Server().backup(AccountSetDBName(code), file);
    HideWaiting();
    if (!written || !QFileInfo::exists(file))
        return false;
    // LastBackupDate is stored only when the set can be connected, but the backup is reported as
    // successful either way.
    if (connectUserDB(code, true)) {
        TAppOptions options(userConnection());
        options.SetDate(QStringLiteral("LastBackupDate"), TodayDate());
        options.Save();
    }
    ShowInfo(QStringLiteral("当前账套数据库备份成功。"));
    return true;
}

bool AskMoveToRecycleBin(int key)
{
    if (AskYesNo(QStringLiteral("是否确认删除当前选中的账套？")) != MsgButton::Yes)
        return false;
    // Moving a set to the recycle bin only sets DelFlag to 1, so the row stays and
    // ReadAccList(true) lists it afterwards.
    return SetAccListDelFlag(key, 1);
}

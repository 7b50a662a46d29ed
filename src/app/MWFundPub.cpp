/*
 * Resolves paths under the application home directory and opens child windows by class name
 * through the window registry. GetAppSubDir keeps subdirectory names inside the home and creates
 * them when missing, and GetTempFileName builds on it to give a usable file name in Temp. The
 * list, bill and report openers share openChild, which checks that the class is registered and
 * that the operator has the view right, then reuses an open window or creates one. Only a newly
 * created window is shown and given its first content. Bill types map to form class names, and a
 * bill's module name is its class name without the first letter.
 */
#include "MWFundPub.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "AppHome.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "WindowRegistry.h"

const QString kNotImplemented = QStringLiteral("暂未实现！");

// Ends with a slash so callers append names directly.
QString GetAppDir()
{
    return AppHome::homeDir() + '/';
}

QString GetAppSubDir(const QString& name)
{
    if (name.isEmpty())
        return GetAppDir();
    // Rejected names give an empty string: after cleaning, "a/../Temp" becomes "Temp" and is
    // accepted, while "Temp/../.." becomes ".." and is refused, as is any absolute path.
    const QString clean = QDir::cleanPath(name);
    if (QDir::isAbsolutePath(clean) || clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return QString();
    const QString path = GetAppDir() + clean;
    // A missing directory is created with its parents; if that fails, or the path is not a
    // directory, the result is empty.
    if (!QFileInfo(path).isDir() && !QDir().mkpath(path))
        return QString();
    return QFileInfo(path).isDir() ? path + '/' : QString();
}

QString GetIniFileName()
{
    return GetAppDir() + QStringLiteral("TarnFund.ini");
}

QString GetTempFileName(const QString& fileName)
{
    const QString dir = GetAppSubDir(QStringLiteral("Temp"));
    // Only the file name part is kept, so a path passed in still lands in Temp.
    const QString base = QFileInfo(fileName).fileName(); // never a path outside Temp
    QString candidate = dir + base;
    // The stem ends at the first dot, e.g. "rep.tar.gz" is retried as "rep1.tar.gz", then
    // "rep2.tar.gz".
    const qsizetype dot = base.indexOf('.');
    const QString stem = dot < 0 ? base : base.left(dot);
    const QString ext = dot < 0 ? QString() : base.mid(dot);
    // An existing file is removed and its name reused; a number is added only while the file at
    // the candidate name cannot be removed.
    for (int n = 1; QFileInfo::exists(candidate) && !QFile::remove(candidate); ++n)
        candidate = dir + stem + QString::number(n) + ext;
    return candidate;
}

namespace {
const QString kNoViewRight = QStringLiteral("您对本模块没有\"查看\"权限，不能打开本模块。");

// Shared part of the three opening routines: the rights check, then the open
// window brought forward or a new one created and shown. `isNew` tells which.
QWidget* openChild(const QString& className, bool& isNew)
{
    isNew = false;
    // Rights and open windows are looked up by this component name, not by the class name.
    const QString module = WindowRegistry::componentNameOf(className);
    if (!WindowRegistry::hasWindow(className)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    if (!HasRight(module, rkView)) {
        ShowInfo(kNoViewRight);
        return nullptr;
    }
    // An open window is brought forward and returned with isNew still false, so callers do not
    // reinitialise it.
    if (QWidget* open = WindowRegistry::findOpen(module)) {
        WindowRegistry::activateChild(open);
        return open;
    }
    QWidget* w = WindowRegistry::create(className);
    if (!w)
        return nullptr;
    isNew = true;
    return w;
}
} // namespace

QWidget* OpenListChild(const QString& className)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        WindowRegistry::showChild(w);
        // A new window that is not a list child is shown but not loaded.
        if (auto* list = dynamic_cast<IListChild*>(w))
            list->ShowList();
    }
    return w;
}

QWidget* OpenBillChild(const QString& className)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        WindowRegistry::showChild(w);
        if (auto* bill = dynamic_cast<IBillChild*>(w))
            bill->NewBill();
    }
    return w;
}

QWidget* OpenReportChild(const QString& className)
{
    bool isNew = false;
    QWidget* w = openChild(className, isNew);
    if (w && isNew) {
        // Reports are initialised before being shown, the reverse of the list and bill order.
        if (auto* report = dynamic_cast<IReportChild*>(w))
            report->InitReport(true);
        WindowRegistry::showChild(w);
    }
    return w;
}

QString BillClassOfType(int billType)
{
    switch (billType) {
    case 10:
        return QStringLiteral("TBillRInvoForm");
    case 20:
        return QStringLiteral("TBillCollForm");
    case 30:
        return QStringLiteral("TBillPInvoForm");
    case 40:
        return QStringLiteral("TBillPayForm");
    case 50:
        return QStringLiteral("TBillBorrowForm");
    case 55:
        return QStringLiteral("TBillBRepayForm");
    case 60:
        return QStringLiteral("TBillLendForm");
    case 65:
        return QStringLiteral("TBillLRepayForm");
    case 70:
        return QStringLiteral("TBillTransferForm");
    case 80:
        return QStringLiteral("TBillLoanForm");
    case 90:
        return QStringLiteral("TBillReimForm");
    default:
        // Any other type gives an empty name, which OpenBillByType treats as no bill form.
        return QString();
    }
}

QString BillModuleOfType(int billType)
{
    const QString cls = BillClassOfType(billType);
    // Drops the leading letter, e.g. type 20 gives BillCollForm.
    return cls.isEmpty() ? QString() : cls.mid(1);
}

QWidget* OpenBillByType(int billType, int keyID)
{
    const QString cls = BillClassOfType(billType);
    if (cls.isEmpty())
        return nullptr;
    if (!WindowRegistry::hasWindow(cls)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    if (QWidget* open = WindowRegistry::findOpen(BillModuleOfType(billType))) {
        WindowRegistry::activateChild(open);
        if (auto* bill = dynamic_cast<IBillChild*>(open)) {
            // If the open bill refuses to be left, it is still brought forward and returned, but
            // keyID is not loaded.
            if (bill->ConfirmLeaveBill())
                bill->LoadBill(keyID);
        }
        return open;
    }
    QWidget* w = WindowRegistry::create(cls);
    if (!w)
        return nullptr;
    // A new window is shown first and then loaded with keyID.
    WindowRegistry::showChild(w);
    if (auto* bill = dynamic_cast<IBillChild*>(w))
        bill->LoadBill(keyID);
    return w;
}

QWidget* OpenFilterBill(int mode)
{
    if (!HasRight(QStringLiteral("FilterBillForm"), rkExec)) {
        ShowInfo(QStringLiteral("您对\"单据查找\"没有\"执行\"权限，不能进行单据查找。"));
        return nullptr;
    }
    const QString cls = QStringLiteral("TFilterBillForm");
    if (!WindowRegistry::hasWindow(cls)) {
        ShowInfo(kNotImplemented);
        return nullptr;
    }
    QWidget* w = WindowRegistry::findOpen(QStringLiteral("FilterBillForm"));
    if (w) {
        WindowRegistry::activateChild(w);
    } else {
        w = WindowRegistry::create(cls);
        if (!w)
            return nullptr;
        WindowRegistry::showChild(w);
    }
    // The mode is applied to a reused window and a new one alike.
    if (auto* f = dynamic_cast<IFilterBillChild*>(w))
        f->SetMode(mode);
    return w;
}

int EditListRecord(const QString& tableName, DataSet* query, int& newKey)
{
    static const QStringList known = {"T_ACCOUNT", "T_ITEMTP", "T_ITEM", "T_AREA", "T_TRADERTP", "T_TRADER",
        "T_OBJECTTP", "T_OBJECT", "T_DEPT", "T_EMPTP", "T_EMP", "T_SETTLE"};
    const QString t = tableName.toUpper();
    // Table names match case-insensitively; an unknown table and a table without a registered
    // editor both return 2 without calling any editor.
    if (!known.contains(t))
        return 2;
    const ListEditor editor = WindowRegistry::listEditor(t);
    if (!editor) {
        ShowInfo(kNotImplemented);
        return 2;
    }
    // Otherwise the editor's own result is returned, and newKey holds whatever the editor leaves
    // in it.
    return editor(query, newKey);
}

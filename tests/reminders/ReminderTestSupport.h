#pragma once
// What the reminder suites share: the window opened on the sample company at a
// fixed date, and the rows of a page.
#include <QCoreApplication>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QTest>

#include <memory>

#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "SysReminder.h"

inline std::unique_ptr<TSysReminderForm> OpenReminderForm(const QDate& today)
{
    Clock::setFixedDate(today);
    auto form = std::make_unique<TSysReminderForm>();
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->FormCreate();
    return form;
}

// One column of a page's rows, in the page's order.
inline QStringList PageColumn(TSysReminderForm& form, int page, const char* field)
{
    QStringList out;
    DataSet* ds = form.data(page);
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->field(QString::fromLatin1(field))->valueAt(r).toString();
    return out;
}

inline QSet<QString> PageSet(TSysReminderForm& form, int page, const char* field)
{
    const QStringList rows = PageColumn(form, page, field);
    return QSet<QString>(rows.begin(), rows.end());
}

// Clicks the tick cell of a row as the user does.
inline void ClickTick(TSysReminderForm& form, int page, int row)
{
    if (!form.isVisible()) {
        form.show();
        QCoreApplication::processEvents();
    }
    DBGrid* grid = form.grid(page);
    const int col = grid->columnIndex(QStringLiteral("SelFlag"));
    const QModelIndex index = grid->model()->index(row, col);
    grid->scrollTo(index);
    QCoreApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Logs operator `opID` in with the stored rights `grants` (ini text of the
// option FundPermit).
inline bool LoginWithRights(int opID, const QByteArray& grants)
{
    if (!ExecSQL("delete from T_Options where Name='FundPermit'"))
        return false;
    QSqlQuery q(LinkData().UserDB());
    q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) "
              "values((select coalesce(max(KeyID), 0) + 1 from T_Options), 'FundPermit', '', ?)");
    q.addBindValue(grants);
    if (!q.exec())
        return false;
    CurrLogin.OpID = opID;
    return LoadOperatorRights(opID);
}

inline int QueryInt(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

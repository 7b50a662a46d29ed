// The rights of a bill's own window hold on every way to the bill: opened from
// the bill search, the reminder page, a report, the fund outlook or the
// periodic transactions, deleted, reversed or audited in a batch. Operator 3
// of the sample company holds every right on the windows he works from; on the
// bill windows he lacks just the right the path needs, or holds only that one
// (and "查看"). Driven through the windows as the user drives them.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

#include "AppOptions.h"
#include "BillBaseForm.h"
#include "BillTypes.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "FilterBillForm.h"
#include "FundMain.h"
#include "LinkDM.h"
#include "ListFundView.h"
#include "ListTrading.h"
#include "LoginInfo.h"
#include "MWFundPub.h"
#include "PermitPub.h"
#include "Report.h"
#include "ReportViewer.h"
#include "RptBase.h"
#include "SysReminder.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// The operator whose rights Login rewrites before each case.
constexpr int kOperator = 3;
// Login grants rights on the window of each of these types, found through BillModuleOfType.
const int kBillTypes[] = {10, 20, 30, 40, 50, 55, 60, 65, 70, 80, 90};
// Must match the text that MWFundPub shows, because the expected messages are compared literally.
const QString kNoView = QStringLiteral("您对本模块没有\"查看\"权限，不能打开本模块。");

// The bill a path acts on.
// What is on the screen after a path.
enum class After {
    Opens, // the path opens the bill's window
    StaysWhenRefused, // it acts in the bill's window, which keeps the bill when refused
    NoBillWindow, // it acts on a page, no bill window is involved
};

// A key of 0 means no bill was found, which the test loop stops on; code is filled only where an
// expected message names the bill.
struct Target {
    int type = 0;
    int key = 0;
    QString code;
};

class BillRights : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fixed date makes period choices such as "本年", and the deadline in FromFundOutlook,
        // pick the same sample bills on every run.
        Clock::setFixedDate(QDate(2026, 12, 20));
        home.openSample();
        RegisterAllWindows();
        FundOptions().SetInt("SameMakeAudi", 1);
        // Windows that exist before any case; CloseWindows leaves these alone.
        for (QWidget* w : QApplication::topLevelWidgets())
            m_before << w;
    }
    void TearDown() override
    {
        CloseWindows();
        WindowRegistry::clear();
        Clock::reset();
    }

    // The windows a case opened go with it.
    void CloseWindows()
    {
        // Collected as QPointers first, because deleting one window can delete others in the list;
        // those then read as null, and deleting null does nothing.
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget() && !m_before.contains(w))
                opened << w;
        }
        for (const QPointer<QWidget>& w : opened)
            delete w.data();
        // Flushes pending deleteLater calls, so windows closed with WA_DeleteOnClose are gone
        // before the next case, where findOpen would otherwise still find them.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Operator 3 logged in with every right on the windows that lead to bills
    // and, on every bill window, either all rights but `kind` or only "查看"
    // and `kind`.
    void Login(int kind, bool allowed)
    {
        // The rights are written as INI-style text in the FundPermit option; the values for the
        // non-bill windows are fixed for every case.
        QByteArray grants = "[Operator3]\r\nFilterBillForm=64\r\nSysReminderForm=64\r\nRptRInvoMXForm=15\r\n"
                            "ListFundViewForm=15\r\nListTradingForm=15\r\n";
        // Allowed gives only the view bit and kind's bit. Refused gives 63 with kind's bit
        // cleared, so view stays granted unless kind is rkView itself.
        const int bills = allowed ? RightBit(rkView) | RightBit(kind) : 63 & ~RightBit(kind);
        for (int type : kBillTypes)
            grants += BillModuleOfType(type).toLatin1() + "=" + QByteArray::number(bills) + "\r\n";
        // The old row is removed first, so exactly one FundPermit row exists.
        ASSERT_TRUE(ExecSQL("delete from T_Options where Name='FundPermit'"));
        QSqlQuery q(LinkData().UserDB());
        q.prepare("insert into T_Options(KeyID, Name, TxtValue, BinValue) "
                  "values((select coalesce(max(KeyID), 0) + 1 from T_Options), 'FundPermit', '', ?)");
        q.addBindValue(grants);
        ASSERT_TRUE(q.exec());
        CurrLogin.OpID = kOperator;
        // Rights are reloaded after the row is written, so HasRight sees the new grants.
        ASSERT_TRUE(LoadOperatorRights(kOperator));
    }

    static QList<TBillBaseForm*> BillWindows()
    {
        QList<TBillBaseForm*> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // No ChildHost is set in these tests, so showChild makes bill windows top-level and
            // this scan finds them; hidden ones are not counted.
            if (auto* bill = qobject_cast<TBillBaseForm*>(w); bill && bill->isVisible())
                out << bill;
        }
        return out;
    }
    static TBillBaseForm* BillWindow(int type)
    {
        return qobject_cast<TBillBaseForm*>(WindowRegistry::findOpen(BillModuleOfType(type)));
    }
    // The bill's window is open on it.
    static bool Shows(const Target& t)
    {
        TBillBaseForm* bill = BillWindow(t.type);
        // True only when the bill module's window is found, visible, and on exactly the target
        // key.
        return bill && bill->isVisible() && bill->CurrentKeyID() == t.key;
    }
    static int Int(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        // Returns -1 when the query fails or yields no row, a value that none of the done checks
        // accepts.
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    // An income bill in a state the path needs.
    static Target IncomeBill(const QString& where)
    {
        QSqlQuery q(LinkData().UserDB());
        Target t {10, 0, {}};
        // VoidFlag, TradTempFlag and RedFlag must all be 0 besides the caller's condition; the
        // lowest KeyID is taken, so the choice is stable.
        if (q.exec("select KeyID, BillCode from M_RInvo where VoidFlag=0 and TradTempFlag=0 and RedFlag=0 and " + where
                + " order by KeyID")
            && q.next()) {
            t.key = q.value(0).toInt();
            t.code = q.value(1).toString();
        }
        // EXPECT rather than ASSERT, since the function returns a value; the empty target still
        // reaches the loop's ASSERT_GT.
        EXPECT_GT(t.key, 0) << where.toStdString();
        return t;
    }

    static void DoubleClickRow(DBGrid* grid, int row)
    {
        const QModelIndex index = grid->model()->index(row, 1);
        grid->scrollTo(index);
        // Lets the scroll take effect before visualRect is read.
        QCoreApplication::processEvents();
        const QPoint at = grid->visualRect(index).center();
        // The single click selects the row first, then the double-click acts on it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static void ClickTick(DBGrid* grid, int row)
    {
        const QModelIndex index = grid->model()->index(row, grid->columnIndex(QStringLiteral("SelFlag")));
        grid->scrollTo(index);
        QCoreApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // The first row of a data set whose field holds a saved bill's key.
    static int RowWithKey(DataSet* ds, const char* keyField)
    {
        for (int r = 0; r < ds->recordCount(); ++r) {
            // A row whose key is 0 or less is not a saved bill and is skipped.
            if (ds->field(QString::fromLatin1(keyField))->valueAt(r).toInt() > 0)
                return r;
        }
        return -1;
    }
    static TSysReminderForm* OpenReminder()
    {
        // As the main window's "工作提示表" opens it, after its own right.
        EXPECT_TRUE(CheckExecRight(QStringLiteral("SysReminderForm")));
        auto* form = qobject_cast<TSysReminderForm*>(WindowRegistry::create(QStringLiteral("TSysReminderForm")));
        EXPECT_NE(form, nullptr);
        if (form)
            WindowRegistry::showChild(form);
        return form;
    }
    // A bill the operator may see, opened as a drill-down opens it.
    TBillBaseForm* OpenBill(const Target& t)
    {
        // The return value is ignored; the window is looked up again by bill type.
        OpenBillByType(t.type, t.key);
        EXPECT_TRUE(Shows(t));
        // OpenBill serves the delete and reverse paths, whose kind is not rkView, so "查看" is
        // granted either way and opening must show no message.
        EXPECT_EQ(home.prompt().count(), 0) << home.prompt().lastText().toStdString();
        return BillWindow(t.type);
    }

    // ------------------------------------------------------------ the paths

    Target FromBillSearch()
    {
        // Mode 0; btnFind runs the search with the form's default conditions.
        auto* form = dynamic_cast<TFilterBillForm*>(OpenFilterBill(0));
        if (!form)
            return {};
        QTest::mouseClick(form->btnFind, Qt::LeftButton);
        if (form->qryBill->recordCount() == 0)
            return {};
        // The first found bill is the target, whatever its type.
        const Target t {int(form->qryBill->field("BillType")->valueAt(0).toInt()),
            int(form->qryBill->field("KeyID")->valueAt(0).toInt()), {}};
        DoubleClickRow(form->DBGridBill, 0);
        return t;
    }

    Target FromReminderPage()
    {
        TSysReminderForm* form = OpenReminder();
        if (!form)
            return {};
        const int page = TSysReminderForm::BorrLend; // a page of several bill types
        form->PageControl->setCurrentIndex(page);
        DataSet* ds = form->data(page);
        // The last row is used; an empty page gives the empty target.
        const int row = ds->recordCount() - 1;
        if (row < 0)
            return {};
        const Target t {
            int(ds->field("BillType")->valueAt(row).toInt()), int(ds->field("KeyID")->valueAt(row).toInt()), {}};
        DoubleClickRow(form->grid(page), row);
        return t;
    }

    Target FromReport()
    {
        auto* w = qobject_cast<TRptBasePeriodForm*>(OpenReportChild(QStringLiteral("TRptRInvoMXForm")));
        if (!w)
            return {};
        const int year = w->cmbPeriod->findText(QStringLiteral("本年"));
        w->cmbPeriod->setCurrentIndex(year);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's pick, so it is
        // emitted here as a user's pick would emit it.
        emit w->cmbPeriod->activated(year);
        QTableView* view = w->ReportViewer->tableView();
        for (int line = 0; line < view->model()->rowCount(); ++line) {
            const QModelIndex index = view->model()->index(line, 0);
            const int record = index.data(rpt::ReportTableModel::RecordRole).toInt();
            // Lines whose RecordRole is negative are not records and are skipped.
            if (record < 0)
                continue;
            // The report's current record must be this line's before findField reads its KeyID.
            w->Report->recordset().setCurrent(record);
            const Target t {10, int(w->Report->findField(QStringLiteral("KeyID")).asInteger()), {}};
            if (t.key <= 0)
                continue;
            view->setCurrentIndex(index);
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return t;
        }
        return {};
    }

    Target FromFundOutlook()
    {
        auto* w = qobject_cast<TListFundViewForm*>(OpenListChild(QStringLiteral("TListFundViewForm")));
        if (!w)
            return {};
        // The deadline lies a year past the date fixed in SetUp.
        w->DatePickerDeadline->setDate(QDate(2027, 12, 31));
        QTest::mouseClick(w->m_btnRefresh, Qt::LeftButton);
        const int row = RowWithKey(w->qryList, "KeyID");
        if (row < 0)
            return {};
        const Target t {int(w->qryList->field("BillTypeID")->valueAt(row).toInt()),
            int(w->qryList->field("KeyID")->valueAt(row).toInt()), {}};
        DoubleClickRow(w->DBGridList, row);
        return t;
    }

    Target FromPeriodicTransactions()
    {
        auto* w = qobject_cast<TListTradingForm*>(OpenListChild(QStringLiteral("TListTradingForm")));
        if (!w || w->qryList->isEmpty())
            return {};
        w->qryList->setRow(0);
        // The target is the bill type and RefKeyID of the first row, whose bill btnEdit opens.
        const Target t {int(w->qryList->field("BillTypeID")->asInt()), int(w->qryList->field("RefKeyID")->asInt()), {}};
        QTest::mouseClick(w->btnEdit, Qt::LeftButton); // "编辑单据模板"
        return t;
    }

    Target Delete(bool allowed)
    {
        const Target t = IncomeBill("AudiFlag=0");
        TBillBaseForm* bill = OpenBill(t);
        if (!bill)
            return t;
        // Yes is queued for the delete question only when the right is held; without the right the
        // question should never come.
        if (allowed)
            home.prompt().answerButton(MsgButton::Yes);
        bill->ActionDelete->trigger(); // "单据操作" → "删除单据"
        return t;
    }

    Target Reverse()
    {
        // Audited and not settled by a collection: only the right stands in the way.
        const Target t
            = IncomeBill("AudiFlag=1 and not exists (select 1 from M_CollS S where S.RefKeyID=M_RInvo.KeyID)");
        TBillBaseForm* bill = OpenBill(t);
        if (bill)
            bill->ActionReverse->trigger(); // "单据操作" → "冲红单据"
        return t;
    }

    Target BatchAudit()
    {
        TSysReminderForm* form = OpenReminder();
        if (!form)
            return {};
        const int page = TSysReminderForm::Unaudi;
        form->PageControl->setCurrentIndex(page);
        // findData(10) picks income bills in the kind filter; activated is emitted by hand, as in
        // FromReport.
        const int income = form->cmbBillKind->findData(10);
        form->cmbBillKind->setCurrentIndex(income);
        emit form->cmbBillKind->activated(income);
        DataSet* ds = form->data(page);
        if (ds->isEmpty())
            return {};
        // BillCode is kept for the refusal message, which names the bill.
        const Target t {10, int(ds->field("KeyID")->valueAt(0).toInt()), ds->field("BillCode")->valueAt(0).toString()};
        // Ticking the SelFlag cell marks the row for the batch.
        ClickTick(form->grid(page), 0);
        QTest::mouseClick(form->btnAudit, Qt::LeftButton); // "成批审核"
        return t;
    }

    TestHome home;
    QList<QWidget*> m_before;
};

TEST_F(BillRights, EveryWayToABillNeedsTheRightOnTheBillsOwnWindow)
{
    // The expected lists are compared joined with " | ", so both the order and the number of
    // messages matter.
    const auto none = [](const Target&) { return QStringList {}; };
    const auto noView = [](const Target&) { return QStringList {kNoView}; };
    const struct {
        const char* path;
        int kind; // the right the path needs on the bill's window
        std::function<Target(bool allowed)> run;
        std::function<bool(const Target&)> done; // the bill shown or changed
        std::function<QStringList(const Target&)> refused; // the messages without the right
        std::function<QStringList(const Target&)> allowed; // and with it
        After after;
    } paths[] = {
        {"bill search", rkView, [this](bool) { return FromBillSearch(); }, Shows, noView, none, After::Opens},
        {"reminder page", rkView, [this](bool) { return FromReminderPage(); }, Shows, noView, none, After::Opens},
        {"report drill-down", rkView, [this](bool) { return FromReport(); }, Shows, noView, none, After::Opens},
        {"fund outlook", rkView, [this](bool) { return FromFundOutlook(); }, Shows, noView, none, After::Opens},
        {"periodic transactions", rkView, [this](bool) { return FromPeriodicTransactions(); }, Shows, noView, none,
            After::Opens},
        {"delete", rkEdit, [this](bool allowed) { return Delete(allowed); },
            [](const Target& t) {
                // The bill counts as deleted when no row with its key remains.
                return Int(QStringLiteral("select count(*) from M_RInvo where KeyID=%1").arg(t.key)) == 0;
            },
            [](const Target&) { return QStringList {"您对本模块没有\"编辑\"权限，不能进行\"删除单据\"操作。"}; },
            [](const Target&) { return QStringList {"单据删除不可恢复，是否确认删除？"}; }, After::StaysWhenRefused},
        {"reverse", rkAudit, [this](bool) { return Reverse(); },
            [](const Target& t) {
                // The bill counts as reversed when it has RedFlag 1 and exactly one RedFlag 2 bill
                // refers to it through RedKeyID.
                return Int(QStringLiteral("select RedFlag from M_RInvo where KeyID=%1").arg(t.key)) == 1
                    && Int(QStringLiteral("select count(*) from M_RInvo where RedFlag=2 and RedKeyID=%1").arg(t.key))
                    == 1;
            },
            [](const Target&) { return QStringList {"您对本模块没有\"审核\"权限，不能进行\"冲红单据\"操作。"}; }, none,
            After::StaysWhenRefused},
        {"batch audit", rkAudit, [this](bool) { return BatchAudit(); },
            [](const Target& t) {
                // Packs both values into one number: audited by operator 3 gives 1 × 10 + 3 = 13.
                return Int(QStringLiteral("select AudiFlag*10+AudiOpID from M_RInvo where KeyID=%1").arg(t.key))
                    == 10 + kOperator;
            },
            [](const Target& t) {
                return QStringList {"没有单据被审核。\n以下单据未被审核：\n收入单 " + t.code + "：没有\"审核\"权限"};
            },
            [](const Target&) { return QStringList {"有1张单据被审核。"}; }, After::NoBillWindow},
    };
    for (const auto& p : paths) {
        // Each path runs refused, then allowed, each time after CloseWindows and a fresh Login, so
        // no window or right carries over from the previous case.
        for (const bool allowed : {false, true}) {
            SCOPED_TRACE(std::string(p.path) + (allowed ? ", with the right" : ", without the right"));
            CloseWindows();
            Login(p.kind, allowed);
            home.prompt().clear();
            const Target t = p.run(allowed);
            // ASSERT ends the case here, since the remaining checks need a real bill.
            ASSERT_GT(t.key, 0) << "no bill to try it on";
            const QStringList expected = allowed ? p.allowed(t) : p.refused(t);
            EXPECT_EQ(home.prompt().texts().join(" | ").toStdString(), expected.join(" | ").toStdString());
            // done must hold exactly when the right is held: without it, the bill is neither shown
            // nor changed.
            EXPECT_EQ(p.done(t), allowed) << "bill type " << t.type << ", key " << t.key;
            switch (p.after) {
            case After::Opens: // refused, nothing opens; allowed, the bill's own window only
                // Allowed means exactly one bill window; any extra bill window fails the check.
                EXPECT_EQ(BillWindows().size(), allowed ? 1 : 0);
                break;
            case After::StaysWhenRefused:
                if (!allowed) {
                    // A refused delete or reverse leaves the bill's window open on the same bill.
                    EXPECT_TRUE(Shows(t)) << "the window stays on the bill";
                }
                break;
            case After::NoBillWindow:
                // A batch audit works on the reminder page only and must not open any bill window.
                EXPECT_TRUE(BillWindows().isEmpty());
                break;
            }
        }
    }
}

} // namespace

// Windows that hold a stale bill: two windows of the same bill (or a window
// and the reminder page's batch audit), the one changing the bill after the
// other loaded it. Whatever the other window then deletes, un-audits, voids,
// audits or saves is refused with the "changed by another user" text and
// leaves the books as they were; two collections settling the same invoice
// line at once settle it once, and a saved collection is not raised beyond
// what is open.
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include <memory>

#include "AppOptions.h"
#include "BillCollForm.h"
#include "BillRInvoForm.h"
#include "Clock.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "QtPrinters.h"
#include "SeleBaseForm.h"
#include "SysReminder.h"
#include "TestHome.h"

namespace {

constexpr qint64 kYuan = 10000; // stored amounts are ten-thousandths

const QString kChanged = QStringLiteral("当前单据已被其他用户修改，请关闭后重新打开再修改。");
const QString kOverOpen = QStringLiteral("第1行\"本单收款金额\"大于\"未收金额\"，不能保存。");
const QString kAskDelete = QStringLiteral("单据删除不可恢复，是否确认删除？");
const QString kAskAntiAudit = QStringLiteral("单据反审核后将被即时保存，是否继续？");

// What a user does in an income bill window (or, for BatchAudit, on the
// reminder page's 未审核单据 page).
enum class Cmd { None, Audit, AntiAudit, Reverse, Void, Delete, SaveRemark, SaveLineAmount, BatchAudit };

class StaleWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_Stale"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        // The clock stands still: every save stamps the same SaveTime, so only
        // what a window loaded (the bill's version and flags) can tell it that
        // another window changed the bill meanwhile.
        Clock::setFixed(QDateTime(QDate(2007, 8, 15), QTime(10, 0)));
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        FundOptions().SetInt(Opt::AntiAudiQuery, 1);
        ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)");
        ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')");
        ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')");
        for (const char* t : {"T_Item", "T_Trader", "T_Account"})
            ListData().RefreshLookups(QString::fromLatin1(t));
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : windows) {
            if (w) {
                w->setAttribute(Qt::WA_DeleteOnClose, false);
                delete w.data();
            }
        }
        Clock::reset();
    }

    template <class T> T* openWindow()
    {
        auto* w = CreateBillForm<T>();
        w->show();
        w->NewBill();
        windows << w;
        return w;
    }
    static Field* master(TBillBaseForm* f, const char* name) { return f->cdsMaster->field(QString::fromLatin1(name)); }
    static Field* line(TBillBaseForm* f, const char* name) { return f->cdsDetail->field(QString::fromLatin1(name)); }
    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Rows of a statement, each "value|value|…" (null as <null>).
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare(sql);
        for (const QVariant& v : binds)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Everything a refused change must leave as it was.
    QStringList books()
    {
        return rows("select KeyID, BillCode, AudiFlag, AudiOpID, VoidFlag, RedFlag, RedKeyID, RowVersion, TotalAmt, "
                    "TotalDoneAmt, AudiFnshAmt, Remark from M_RInvo order by KeyID")
            + rows("select KeyID, SecID, Amt, DoneAmt, FnshAmt from M_RInvoS order by KeyID, SecID")
            + rows(
                "select KeyID, BillCode, AudiFlag, VoidFlag, RowVersion, TotalAmt, FactAmt from M_Coll order by KeyID")
            + rows("select KeyID, SecID, RefKeyID, RefSecID, Amt from M_CollS order by KeyID, SecID");
    }
    // AudiFlag|VoidFlag|RedFlag of an income bill; "<none>" when it is gone.
    QString flags(int key)
    {
        const QStringList r = rows("select AudiFlag, VoidFlag, RedFlag from M_RInvo where KeyID=?", {key});
        return r.isEmpty() ? QStringLiteral("<none>") : r.first();
    }
    QString fnshAmt(int invoice) { return rows("select FnshAmt from M_RInvoS where KeyID=?", {invoice}).join(' '); }
    // The message the test expects to be a refusal: an information box "提示".
    void expectRefusalBox()
    {
        ASSERT_GT(home.prompt().count(), 0);
        const PromptRequest& r = home.prompt().requests().last();
        EXPECT_EQ(r.caption, QStringLiteral("提示"));
        EXPECT_EQ(r.icon, MsgIcon::Information);
    }

    // An income bill of one line (trader 5, nothing received on the spot)
    // entered and saved in the window; the window keeps it. Its key.
    int saveIncome(TBillRInvoForm* f, qint64 yuan = 100)
    {
        f->NewBill();
        master(f, "TraderID")->setInt(5);
        master(f, "AccountID")->setInt(2);
        EXPECT_TRUE(f->cdsDetail->append());
        line(f, "ItemID")->setInt(11);
        line(f, "Amt")->setMoney(Money::fromYuan(yuan));
        line(f, "DoneAmt")->setMoney(Money());
        EXPECT_TRUE(f->cdsDetail->post());
        click(f->btnSave);
        EXPECT_FALSE(f->IsNewBill()) << home.prompt().lastText().toStdString();
        return f->CurrentKeyID();
    }

    // The texts a command shows when it succeeds (questions answered yes).
    static QStringList successTexts(Cmd c)
    {
        switch (c) {
        case Cmd::Delete:
            return {kAskDelete};
        case Cmd::AntiAudit:
            return {kAskAntiAudit};
        case Cmd::BatchAudit:
            return {QStringLiteral("有1张单据被审核。")};
        default:
            return {};
        }
    }
    // The question a command asks before it is refused.
    static QStringList question(Cmd c)
    {
        if (c == Cmd::Delete || c == Cmd::AntiAudit)
            return successTexts(c);
        return {};
    }

    // Runs a command in the window as a user does: buttons and menu items,
    // questions answered yes.
    void run(TBillRInvoForm* f, Cmd c, int key, const QString& remark)
    {
        switch (c) {
        case Cmd::None:
            break;
        case Cmd::Audit:
            ASSERT_EQ(f->btnAuditing->text(), QStringLiteral("审核"));
            click(f->btnAuditing);
            break;
        case Cmd::AntiAudit:
            home.prompt().answerButton(MsgButton::Yes);
            f->ActionAntiAuditing->trigger();
            break;
        case Cmd::Reverse:
            f->ActionReverse->trigger();
            break;
        case Cmd::Void:
            ASSERT_EQ(f->ActionVoid->text(), QStringLiteral("作废单据"));
            f->ActionVoid->trigger();
            break;
        case Cmd::Delete:
            home.prompt().answerButton(MsgButton::Yes);
            f->ActionMasterDelete->trigger();
            break;
        case Cmd::SaveRemark:
            f->EditMaster();
            master(f, "Remark")->setString(remark);
            click(f->btnSave);
            break;
        case Cmd::SaveLineAmount:
            ASSERT_TRUE(f->cdsDetail->first());
            f->EditDetail();
            line(f, "Amt")->setMoney(Money::fromYuan(150));
            ASSERT_TRUE(f->cdsDetail->post());
            ASSERT_EQ(master(f, "TotalAmt")->asMoney(), Money::fromYuan(150)) << "the total follows the line";
            click(f->btnSave);
            break;
        case Cmd::BatchAudit:
            batchAudit(key);
            break;
        }
    }

    // The reminder page's batch audit of one income bill: its tick clicked on
    // the 未审核单据 page, then 成批审核.
    void batchAudit(int key)
    {
        auto page = std::make_unique<TSysReminderForm>();
        page->setAttribute(Qt::WA_DeleteOnClose, false);
        page->FormCreate();
        const int unaudi = TSysReminderForm::Unaudi;
        page->PageControl->setCurrentIndex(unaudi);
        page->show();
        QCoreApplication::processEvents();
        DataSet* ds = page->data(unaudi);
        int row = -1;
        for (int r = 0; r < ds->recordCount(); ++r) {
            if (ds->field(QStringLiteral("KeyID"))->valueAt(r).toInt() == key
                && ds->field(QStringLiteral("BillType"))->valueAt(r).toInt() == 10)
                row = r;
        }
        ASSERT_GE(row, 0) << "the bill is waiting for audit";
        DBGrid* grid = page->grid(unaudi);
        const QModelIndex cell = grid->model()->index(row, grid->columnIndex(QStringLiteral("SelFlag")));
        grid->scrollTo(cell);
        QCoreApplication::processEvents();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        ASSERT_EQ(ds->field(QStringLiteral("SelFlag"))->valueAt(row).toInt(), 1);
        click(page->btnAudit);
    }

    // A new collection of trader 5 in the window with the invoice's line
    // ticked in the selection dialog (which choosing the trader opens), and
    // the amount to settle on it.
    void collect(TBillCollForm* f, int invoice, qint64 yuan)
    {
        f->NewBill();
        master(f, "AccountID")->setInt(2);
        ModalDriver driver;
        driver.then([invoice](QDialog* d) {
            auto* dialog = static_cast<TSeleBaseForm*>(d);
            DataSet* c = dialog->cdsSelM;
            for (bool more = c->first(); more && !c->eof(); more = c->next()) {
                if (c->field(QStringLiteral("KeyID"))->asInt() == invoice) {
                    c->field(QStringLiteral("SelFlag"))->setInt(1);
                    c->post();
                }
            }
            dialog->btnOK->click();
        });
        master(f, "TraderID")->setInt(5);
        QTest::qWait(1);
        EXPECT_EQ(driver.pending(), 0);
        EXPECT_TRUE(driver.unexpected.isEmpty());
        ASSERT_EQ(f->cdsDetail->recordCount(), 1);
        setAmount(f, yuan * 100);
    }
    static void setAmount(TBillCollForm* f, qint64 cents)
    {
        ASSERT_TRUE(f->cdsDetail->first());
        f->EditDetail();
        line(f, "Amt")->setMoney(Money::fromRaw(cents * 100));
        ASSERT_TRUE(f->cdsDetail->post());
    }

    TestHome home;
    QList<QPointer<QWidget>> windows;
};

TEST_F(StaleWindow, AChangeOfABillAnotherWindowChangedSinceItWasLoadedIsRefused)
{
    const QString changed = kChanged;
    const struct {
        const char* name;
        bool auditedFirst; // the bill is audited before the stale window loads it
        QList<Cmd> other; // what the other window (or the reminder page) does then
        const char* flagsAfterOther; // AudiFlag|VoidFlag|RedFlag once it has
        Cmd mine; // what the stale window tries
        QString message;
        Cmd thenMine; // tried next in the stale window
        QString thenMessage;
        bool succeedsReopened = false; // the same change, tried again once the bill is opened anew, is made
    } cases[] = {
        {"audited elsewhere, deleted here", false, {Cmd::Audit}, "1|0|0", Cmd::Delete,
            QStringLiteral("删除单据失败：") + changed, Cmd::None, {}},
        // The original of a red bill must never go: the red bill would refer to nothing.
        {"audited and reversed elsewhere, deleted here", false, {Cmd::Audit, Cmd::Reverse}, "1|0|1", Cmd::Delete,
            QStringLiteral("删除单据失败：") + changed, Cmd::None, {}},
        {"reversed elsewhere, un-audited here", true, {Cmd::Reverse}, "1|0|1", Cmd::AntiAudit,
            QStringLiteral("反审核失败：") + changed, Cmd::Delete, QStringLiteral("当前单据已审核，不可以被删除！")},
        {"batch-audited on the reminder page, a line changed here", false, {Cmd::BatchAudit}, "1|0|0",
            Cmd::SaveLineAmount, QStringLiteral("保存数据失败：") + changed, Cmd::None, {}},
        {"audited elsewhere, voided here", false, {Cmd::Audit}, "1|0|0", Cmd::Void,
            QStringLiteral("作废失败：") + changed, Cmd::None, {}},
        {"changed elsewhere, audited here", false, {Cmd::SaveRemark}, "0|0|0", Cmd::Audit,
            QStringLiteral("审核失败：") + changed, Cmd::None, {}, true},
        {"voided elsewhere, audited here", false, {Cmd::Void}, "0|1|0", Cmd::Audit,
            QStringLiteral("审核失败：") + changed, Cmd::None, {}},
        // The clock stands still, so both saves carry the same SaveTime.
        {"saved elsewhere in the same millisecond, saved here", false, {Cmd::SaveRemark}, "0|0|0", Cmd::SaveRemark,
            QStringLiteral("保存数据失败：") + changed, Cmd::None, {}, true},
        {"deleted elsewhere, saved here", false, {Cmd::Delete}, "<none>", Cmd::SaveRemark,
            QStringLiteral("保存数据失败：当前单据已被其他用户删除。"), Cmd::None, {}},
    };
    auto* other = openWindow<TBillRInvoForm>();
    auto* mine = openWindow<TBillRInvoForm>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        home.prompt().clear();
        const int key = saveIncome(other);
        ASSERT_GT(key, 0);
        if (c.auditedFirst)
            run(other, Cmd::Audit, key, {});
        ASSERT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
        mine->CancelBill();
        mine->LoadBill(key);
        ASSERT_EQ(mine->CurrentKeyID(), key);

        QStringList expected;
        for (Cmd o : c.other) {
            run(other, o, key, QStringLiteral("别处改的"));
            expected += successTexts(o);
        }
        ASSERT_EQ(home.prompt().texts(), expected) << "the other window's work is done";
        ASSERT_EQ(flags(key), QString::fromLatin1(c.flagsAfterOther));

        const QStringList before = books();
        home.prompt().clear();
        run(mine, c.mine, key, QStringLiteral("这里改的"));
        EXPECT_EQ(home.prompt().texts(), question(c.mine) + QStringList {c.message});
        expectRefusalBox();
        EXPECT_EQ(books(), before) << "nothing of the stale window's change is stored";
        if (c.other.contains(Cmd::SaveRemark)) {
            EXPECT_EQ(rows("select Remark from M_RInvo where KeyID=?", {key}), QStringList {"别处改的"})
                << "the first save's change is kept";
        }

        if (c.thenMine != Cmd::None) {
            home.prompt().clear();
            run(mine, c.thenMine, key, {});
            // Refused before its question: the yes queued for it goes unused.
            EXPECT_EQ(home.prompt().texts(), QStringList {c.thenMessage});
            expectRefusalBox();
            home.prompt().clear();
            EXPECT_EQ(books(), before);
        }
        if (c.succeedsReopened) {
            mine->CancelBill();
            mine->LoadBill(key);
            home.prompt().clear();
            run(mine, c.mine, key, QStringLiteral("这里改的"));
            EXPECT_EQ(home.prompt().texts(), successTexts(c.mine)) << "opened anew, the window may change the bill";
            EXPECT_NE(books(), before);
        }
    }
}

TEST_F(StaleWindow, TwoCollectionsEnteredAtOnceSettleTheSameInvoiceLineOnce)
{
    auto* income = openWindow<TBillRInvoForm>();
    const int invoice = saveIncome(income, 500);
    run(income, Cmd::Audit, invoice, {});
    ASSERT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();

    // Both windows pick the line while it is still open in full.
    auto* first = openWindow<TBillCollForm>();
    auto* second = openWindow<TBillCollForm>();
    collect(first, invoice, 500);
    collect(second, invoice, 500);

    click(first->btnSave);
    ASSERT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(first->IsNewBill());
    EXPECT_EQ(fnshAmt(invoice), QString::number(500 * kYuan));

    const QStringList before = books();
    click(second->btnSave);
    EXPECT_EQ(home.prompt().texts(), QStringList {kOverOpen});
    expectRefusalBox();
    EXPECT_TRUE(second->IsNewBill()) << "the second collection stays unsaved in its window";
    EXPECT_EQ(books(), before) << "nothing of the second collection is stored";
    EXPECT_EQ(fnshAmt(invoice), QString::number(500 * kYuan));
    EXPECT_EQ(rows("select count(*) from M_Coll"), QStringList {"1"});
}

TEST_F(StaleWindow, ASavedCollectionLineIsNotRaisedBeyondWhatIsOpen)
{
    auto* income = openWindow<TBillRInvoForm>();
    const int invoice = saveIncome(income, 800);
    run(income, Cmd::Audit, invoice, {});
    auto* coll = openWindow<TBillCollForm>();
    collect(coll, invoice, 500);
    click(coll->btnSave);
    ASSERT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
    ASSERT_FALSE(coll->IsNewBill());
    const int key = coll->CurrentKeyID();
    ASSERT_EQ(fnshAmt(invoice), QString::number(500 * kYuan));

    // 800 is open to this collection: the 300 left on the line and its own 500.
    const struct {
        const char* name;
        bool reopened; // loaded again before the change, else right after the save
        qint64 cents;
        bool accepted;
    } cases[] = {
        {"raised to 1,300 right after the save", false, 130000, false},
        {"raised to 1,300 once reopened", true, 130000, false},
        {"a cent beyond what is open", true, 80001, false},
        {"exactly what is open", true, 80000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reopened) {
            coll->CancelBill();
            coll->LoadBill(key);
        }
        const QStringList before = books();
        home.prompt().clear();
        setAmount(coll, c.cents);
        click(coll->btnSave);
        if (c.accepted) {
            EXPECT_TRUE(home.prompt().texts().isEmpty()) << home.prompt().lastText().toStdString();
            EXPECT_EQ(fnshAmt(invoice), QString::number(c.cents * 100));
            EXPECT_EQ(
                rows("select Amt from M_CollS where KeyID=?", {key}), QStringList {QString::number(c.cents * 100)});
        } else {
            EXPECT_EQ(home.prompt().texts(), QStringList {kOverOpen});
            expectRefusalBox();
            EXPECT_EQ(books(), before);
            EXPECT_EQ(fnshAmt(invoice), QString::number(500 * kYuan));
        }
    }
}

} // namespace

// A bill with two sets of lines: 插入明细行 and 删除明细行 act on the grid that
// has the focus, each set numbers and identifies its own lines, and saving,
// cancelling, deleting and the read-only state cover both.
#include "BillTwoDetailForm.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "TestHome.h"

namespace {

// Two plain grids over the reimbursement's tables; the second takes lines
// typed by hand, so the generic behaviour shows without the bill's rules.
class TTestTwoGridForm : public TBillTwoDetailForm {
public:
    explicit TTestTwoGridForm(QWidget* parent = nullptr)
        : TBillTwoDetailForm(parent)
    {
        setObjectName(QStringLiteral("BillReimForm"));
        SetMasterSQL(QStringLiteral("select * from M_Reim"));
        SetDetailTable(QStringLiteral("M_ReimSA"));
        SetDetail2Table(QStringLiteral("M_ReimSB"));
    }
    void SetupDetailColumns(DBGrid*) override
    {
        AddRowNoColumn();
        AddDetailColumn(QStringLiteral("UDMemo"), 100, QStringLiteral("说明"));
        AddDetailColumn(QStringLiteral("Amt"), 80, QStringLiteral("金额"));
    }
    void SetupDetail2Columns(DBGrid*) override
    {
        AddRowNoDetail2Column();
        AddDetail2Column(QStringLiteral("UDMemo"), 100, QStringLiteral("说明"));
        AddDetail2Column(QStringLiteral("Amt"), 80, QStringLiteral("金额"));
    }
    int lineDeletions = 0;
    void AfterLineDeleted() override { ++lineDeletions; }
    // The totals follow the lines, as the reimbursement keeps them: a bill
    // whose totals differ from its lines is not saved.
    bool ValidateBill() override
    {
        auto sum = [](DataSet* lines) {
            Money total;
            Field* amt = lines->field(QStringLiteral("Amt"));
            for (int r = 0; r < lines->recordCount(); ++r)
                total += Money::fromVariant(amt->storageValueAt(r));
            return total;
        };
        const Money reim = sum(cdsDetail);
        const Money repay = sum(cdsDetail2);
        if (cdsMaster->field(QStringLiteral("ReimAmt"))->asMoney() == reim
            && cdsMaster->field(QStringLiteral("RepayAmt"))->asMoney() == repay)
            return true;
        EditMaster();
        cdsMaster->field(QStringLiteral("ReimAmt"))->setMoney(reim);
        cdsMaster->field(QStringLiteral("RepayAmt"))->setMoney(repay);
        return cdsMaster->post();
    }
};

class TwoGridBill : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_TwoGrid"));
        CurrLogin.WorkDate = QDate(2007, 8, 15);
        form = CreateBillForm<TTestTwoGridForm>();
        form->show();
        QApplication::setActiveWindow(form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        form->NewBill();
    }
    void TearDown() override
    {
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form;
        }
    }
    DataSet* set(int which) { return which == 1 ? form->cdsDetail : form->cdsDetail2; }
    DBGrid* grid(int which) { return which == 1 ? form->DBGridDetail : form->DBGridDetail2; }
    void addLines(int which, std::initializer_list<const char*> memos)
    {
        for (const char* m : memos) {
            ASSERT_TRUE(set(which)->append());
            set(which)->field(QStringLiteral("UDMemo"))->setString(QString::fromUtf8(m));
            set(which)->field(QStringLiteral("Amt"))->setInt(10000);
            ASSERT_TRUE(set(which)->post());
        }
    }
    // "memo:RowNo" in grid order.
    QString order(int which)
    {
        QStringList out;
        DataSet* ds = set(which);
        for (int r = 0; r < ds->recordCount(); ++r)
            out << ds->field(QStringLiteral("UDMemo"))->asStringAt(r) + ':'
                    + ds->field(QStringLiteral("RowNo"))->asStringAt(r);
        return out.join(' ');
    }
    // "RowNo:memo" of the stored lines of a table.
    QString stored(const char* table)
    {
        QSqlQuery q(LinkData().UserDB());
        q.prepare(QStringLiteral("select RowNo, UDMemo from %1 where KeyID=? order by RowNo").arg(table));
        q.addBindValue(form->CurrentKeyID());
        QStringList out;
        if (q.exec())
            while (q.next())
                out << q.value(0).toString() + ':' + q.value(1).toString();
        return out.join(' ');
    }
    void focus(int which)
    {
        grid(which)->setFocus();
        ASSERT_TRUE(grid(which)->hasFocus());
    }

    TestHome home;
    TTestTwoGridForm* form = nullptr;
};

TEST_F(TwoGridBill, InsertAndDeleteActOnTheFocusedGridOnly)
{
    addLines(1, {"a", "b"});
    addLines(2, {"p", "q", "r"});

    // A line inserted through the menu command lands in the focused grid,
    // between its second and third line.
    focus(2);
    EXPECT_TRUE(form->Grid2HasFocus());
    EXPECT_FALSE(form->GridHasFocus());
    set(2)->setRow(2);
    form->ActionDetailInsertLine->trigger();
    ASSERT_EQ(set(2)->state(), DataSetState::Insert);
    set(2)->field(QStringLiteral("UDMemo"))->setString(QStringLiteral("x"));
    ASSERT_TRUE(set(2)->post());
    EXPECT_EQ(order(2), QStringLiteral("p:1 q:2 x:3 r:4"));
    EXPECT_EQ(order(1), QStringLiteral("a:1 b:2"));

    set(2)->setRow(0);
    form->ActionDetailDeleteLine->trigger();
    EXPECT_EQ(order(2), QStringLiteral("q:1 x:2 r:3"));
    EXPECT_EQ(order(1), QStringLiteral("a:1 b:2"));
    EXPECT_EQ(form->lineDeletions, 1);

    // Back in the first grid the commands act there.
    focus(1);
    EXPECT_FALSE(form->Grid2HasFocus());
    set(1)->setRow(0);
    form->ActionDetailInsertLine->trigger();
    set(1)->field(QStringLiteral("UDMemo"))->setString(QStringLiteral("y"));
    ASSERT_TRUE(set(1)->post());
    EXPECT_EQ(order(1), QStringLiteral("y:1 a:2 b:3"));
    set(1)->setRow(1);
    form->ActionDetailDeleteLine->trigger();
    EXPECT_EQ(order(1), QStringLiteral("y:1 b:2"));
    EXPECT_EQ(order(2), QStringLiteral("q:1 x:2 r:3"));
    EXPECT_EQ(form->lineDeletions, 2);

    // A second-grid line being inserted is cancelled, not deleted.
    focus(2);
    set(2)->setRow(1);
    ASSERT_TRUE(form->InsertLine());
    ASSERT_TRUE(form->DeleteLine());
    EXPECT_EQ(order(2), QStringLiteral("q:1 x:2 r:3"));

    // Down on the last line of the second grid opens a new one there.
    set(2)->last();
    QTest::keyClick(grid(2), Qt::Key_Down);
    EXPECT_EQ(set(2)->state(), DataSetState::Insert);
    EXPECT_EQ(set(2)->field(QStringLiteral("RowNo"))->asInt(), 4);
    set(2)->cancel();
    EXPECT_EQ(set(1)->recordCount(), 2);

    // Both sets are written with the bill, each in its own numbering.
    ASSERT_TRUE(form->SaveBill()) << home.prompt().lastText().toStdString();
    EXPECT_EQ(stored("M_ReimSA"), QStringLiteral("1:y 2:b"));
    EXPECT_EQ(stored("M_ReimSB"), QStringLiteral("1:q 2:x 3:r"));
}

TEST_F(TwoGridBill, EachSetKeepsItsOwnLineIdentities)
{
    addLines(1, {"a"});
    addLines(2, {"p", "q"});
    ASSERT_TRUE(form->SaveBill());
    const int key = form->CurrentKeyID();
    // Stored identities of the second set reach 5; the first set's stays at 2
    // (a new bill's counter starts at 1, its first line takes 2).
    ASSERT_TRUE(ExecSQL("update M_ReimSB set SecID=5 where KeyID=? and RowNo=2", {key}));
    form->LoadBill(key);
    EXPECT_EQ(form->SecID2Counter(), 6);
    EXPECT_EQ(form->SecIDCounter(), 3);
    addLines(2, {"r"});
    addLines(1, {"b"});
    EXPECT_EQ(set(2)->field(QStringLiteral("SecID"))->asInt(), 7);
    EXPECT_EQ(set(2)->field(QStringLiteral("KeyID"))->asInt(), key);
    EXPECT_EQ(set(1)->field(QStringLiteral("SecID"))->asInt(), 4);
    // A deleted line's identity is not taken again.
    focus(2);
    set(2)->last();
    ASSERT_TRUE(form->DeleteLine());
    addLines(2, {"s"});
    EXPECT_EQ(set(2)->field(QStringLiteral("SecID"))->asInt(), 8);
}

TEST_F(TwoGridBill, SecondLinesAloneMakeABillToSaveAndCancelTakesThemBack)
{
    EXPECT_TRUE(form->IsBlankBill());
    addLines(2, {"p"});
    EXPECT_FALSE(form->IsBlankBill()) << "a line of the second set is something to save";
    EXPECT_TRUE(form->btnSave->isEnabled());
    ASSERT_TRUE(form->SaveBill());
    EXPECT_EQ(stored("M_ReimSB"), QStringLiteral("1:p"));
    EXPECT_FALSE(form->HasPendingChanges());

    // An edit of the second set alone is pending; cancelling puts it back.
    set(2)->first();
    ASSERT_TRUE(set(2)->edit());
    set(2)->field(QStringLiteral("UDMemo"))->setString(QStringLiteral("changed"));
    EXPECT_TRUE(form->HasPendingChanges());
    EXPECT_TRUE(form->btnSave->isEnabled());
    ASSERT_TRUE(form->CancelBill());
    EXPECT_EQ(order(2), QStringLiteral("p:1"));
    EXPECT_FALSE(form->HasPendingChanges());

    // Leaving the bill with an unsaved second line asks, and no discards it.
    addLines(2, {"q"});
    home.prompt().answerButton(MsgButton::No);
    EXPECT_TRUE(form->ConfirmLeaveBill());
    EXPECT_EQ(home.prompt().lastText(), QStringLiteral("您已修改了当前单据的数据，是否保存？"));
    form->LoadBill(form->CurrentKeyID());
    EXPECT_EQ(order(2), QStringLiteral("p:1"));

    // Deleting the bill takes both sets with it.
    addLines(1, {"a"});
    ASSERT_TRUE(form->SaveBill());
    const int key = form->CurrentKeyID();
    home.prompt().answerButton(MsgButton::Yes);
    ASSERT_TRUE(form->DeleteBill());
    EXPECT_EQ(QueryCount("select count(*) from M_ReimSA where KeyID=?", {key}), 0);
    EXPECT_EQ(QueryCount("select count(*) from M_ReimSB where KeyID=?", {key}), 0);
}

TEST_F(TwoGridBill, TheSecondSetIsLockedOnAnAuditedOrVoidedBill)
{
    addLines(2, {"p"});
    ASSERT_TRUE(form->SaveBill());
    const int key = form->CurrentKeyID();
    const struct {
        const char* flags;
        bool locked;
        const char* editMessage; // what editing a second line says; empty: the edit stands
    } cases[] = {
        {"AudiFlag=1, VoidFlag=0", true, "当前单据已审核，修改将被取消。"},
        {"AudiFlag=0, VoidFlag=1", true, "当前单据已作废，修改将被取消。"},
        {"AudiFlag=0, VoidFlag=0", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(ExecSQL(QStringLiteral("update M_Reim set %1 where KeyID=?").arg(c.flags), {key}));
        form->LoadBill(key);
        EXPECT_EQ(grid(2)->isReadOnly(), c.locked);
        EXPECT_EQ(grid(1)->isReadOnly(), c.locked);
        focus(2);
        EXPECT_EQ(form->InsertLine(), !c.locked);
        set(2)->cancel();

        home.prompt().clear();
        set(2)->first();
        const bool edited = set(2)->edit();
        EXPECT_EQ(home.prompt().lastText(), QString::fromUtf8(c.editMessage));
        EXPECT_EQ(edited && set(2)->isEditing(), !c.locked);
        set(2)->cancel();
    }
}

} // namespace

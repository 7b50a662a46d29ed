// The rights editor on the sample company: the operator list, the click rules,
// the batch buttons, saving to the stored grants and the close question.
#include "PermitOp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "DBControls.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "ListOperator.h"
#include "MemIni.h"
#include "ModalDriver.h"
#include "SysWindows.h"
#include "TestHome.h"
#include "WindowRegistry.h"

namespace {

// SetUp erases operator 3's section and writes the permits back before the form is built, so the
// form loads operator 3 with no stored rights and every mark in the tests comes from the editor.
class PermitOp : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openSample();
        // Operator 3 starts with no rights at all, so every mark below comes from the editor.
        TMemIni ini;
        ReadFundPermit(ini);
        ini.EraseSection(OperatorSection(3));
        ASSERT_TRUE(WriteFundPermit(ini));
        form = std::make_unique<TPermitOpForm>();
        form->SelectOperator(3);
    }
    // The row of a module among the rows shown; -1 when not shown.
    int rowOf(const char* module) { return form->cdsPrivilege->findRow(QStringLiteral("FormName"), module); }
    // Reads one field of a module's row as an int, or -1 when the module is not among the rows the
    // current filter shows, so a filtered-out module is never read as 0.
    int value(const char* module, const QString& field)
    {
        const int r = rowOf(module);
        return r < 0 ? -1 : int(form->cdsPrivilege->field(field)->valueAt(r).toLongLong());
    }
    // Priv holds the row's summed rights; the Priv0, Priv1 … fields hold one kind each as 0 or 1.
    int priv(const char* module) { return value(module, "Priv"); }
    // Sets every batch box, ticked exactly for the kinds listed and cleared for all others, so
    // earlier ticks never carry over; an empty list clears them all.
    void tickBatch(std::initializer_list<int> kinds)
    {
        for (int k = 0; k < kRightKindCount; ++k)
            form->chkBatch[k]->setChecked(std::find(kinds.begin(), kinds.end(), k) != kinds.end());
    }
    int storedRight(int opID, const char* module)
    {
        TMemIni ini;
        ReadFundPermit(ini);
        // The default -1 separates a module missing from the section, never saved, from one saved
        // as 0.
        return ini.ReadInteger(OperatorSection(opID), module, -1);
    }
    TestHome home;
    std::unique_ptr<TPermitOpForm> form;
};

TEST_F(PermitOp, ListsEveryOperatorButTheAdministratorWithAllModules)
{
    // The administrator, key 1, is not in the operator list; the other four operators are.
    EXPECT_EQ(form->qryOperator->findRow("KeyID", 1), -1);
    EXPECT_EQ(form->qryOperator->recordCount(), 4);
    EXPECT_EQ(form->LabelOpName->text(), "李娜");
    TModPermit table;
    table.Build(3);
    // With no filter the grid has a row for every module the permit table builds for operator 3.
    EXPECT_EQ(form->cdsPrivilege->recordCount(), int(table.Permits.size()));
    EXPECT_EQ(priv("BillCollForm"), 0);

    const struct {
        const char* type;
        int rows;
    } filters[] = {{"15", 11}, {"25", 5}, {"00", int(table.Permits.size())}};
    for (const auto& f : filters) {
        form->SetModuleType(f.type);
        EXPECT_EQ(form->cdsPrivilege->recordCount(), f.rows) << f.type;
    }

    // Only when the environment variable is set does the test take a screenshot, with one edit
    // mark so the picture shows a ticked cell.
    if (qEnvironmentVariableIsSet("TARN_SHOT_DIR")) {
        form->SetModuleType("00");
        form->ClickRight(rowOf("ListAccountForm"), rkEdit);
        form->show();
        form->grab().save(qEnvironmentVariable("TARN_SHOT_DIR") + "/PermitOpForm.png");
    }
    form->SelectOperator(2); // the sample grants 王芳 rights on bills
    EXPECT_EQ(form->LabelOpName->text(), "王芳");
    // The grid shows the stored value masked with 63, so stored bits from 64 up do not appear in
    // this bill's Priv.
    EXPECT_EQ(priv("BillRInvoForm"), storedRight(2, "BillRInvoForm") & 63);
}

TEST_F(PermitOp, ClickRules)
{
    EXPECT_FALSE(form->btnSave->isEnabled());
    // Ticking audit on a bill ticks view as well.
    ASSERT_TRUE(form->ClickRight(rowOf("BillCollForm"), rkAudit));
    // Audit adds 16 and view 1, giving 17, and the separate view field is ticked as well.
    EXPECT_EQ(priv("BillCollForm"), 1 + 16);
    EXPECT_EQ(value("BillCollForm", "Priv0"), 1);
    EXPECT_TRUE(form->btnSave->isEnabled());
    ASSERT_TRUE(form->ClickRight(rowOf("BillCollForm"), rkPrint));
    // Print adds 4 on top: 1 + 4 + 16 = 21.
    EXPECT_EQ(priv("BillCollForm"), 1 + 4 + 16);
    // Clearing view clears the whole row.
    ASSERT_TRUE(form->ClickRight(rowOf("BillCollForm"), rkView));
    // Clearing view clears every kind of the row, not just view, so both Priv and every PrivN read
    // 0.
    EXPECT_EQ(priv("BillCollForm"), 0);
    for (int k = 0; k < kRightKindCount; ++k)
        EXPECT_EQ(value("BillCollForm", QStringLiteral("Priv%1").arg(k)), 0) << k;
    // Execute on a system function leaves view alone (it has no view right).
    ASSERT_TRUE(form->ClickRight(rowOf("BackupAccPriv"), rkExec));
    // Execute alone stores 64 and leaves Priv0 at 0, because this function's mask has no view
    // right to add.
    EXPECT_EQ(priv("BackupAccPriv"), 64);
    EXPECT_EQ(value("BackupAccPriv", "Priv0"), 0);
    // A kind outside the mask is grey and does not change.
    EXPECT_FALSE(form->ClickRight(rowOf("ListAccountForm"), rkAudit));
    EXPECT_FALSE(form->ClickRight(rowOf("BackupAccPriv"), rkView));
    EXPECT_EQ(priv("ListAccountForm"), 0);
    EXPECT_EQ(priv("BackupAccPriv"), 64);
    const int greyCol = form->DBGridList->columnIndex("Priv4");
    const QModelIndex grey = form->DBGridList->gridModel()->index(rowOf("ListAccountForm"), greyCol);
    const QModelIndex open = form->DBGridList->gridModel()->index(rowOf("BillCollForm"), greyCol);
    // A cell outside the mask must have a different background colour from an open cell in the
    // same column.
    EXPECT_NE(grey.data(Qt::BackgroundRole).value<QColor>(), open.data(Qt::BackgroundRole).value<QColor>());

    // A mouse click on a cell goes through the same rules.
    form->show();
    const QModelIndex cell = form->DBGridList->gridModel()->index(rowOf("BillPayForm"), greyCol);
    form->DBGridList->scrollTo(cell);
    const QPoint at = form->DBGridList->visualRect(cell).center();
    // A press and then a release at the cell centre make one click; the test expects the same
    // audit rule as ClickRight, giving 17.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(
            type, at, form->DBGridList->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->DBGridList->viewport(), &click);
    }
    EXPECT_EQ(priv("BillPayForm"), 1 + 16);
}

TEST_F(PermitOp, BatchButtons)
{
    tickBatch({});
    // With no kinds ticked the batch refuses with a message and marks nothing, so the form stays
    // unmodified.
    form->BatchRights(1);
    EXPECT_EQ(home.prompt().lastText(), "在进行批量操作时，请先在\"批量授权范围\"组合框内至少要选中一种权限项目。");
    EXPECT_FALSE(form->IsModified());

    // Select-all with only audit: bills get audit and view, nothing else changes.
    tickBatch({rkAudit});
    // BatchRights(1) sets the ticked kinds on every shown row where the mask allows; audit is open
    // only on bills and brings view with it, so bills read 17 and all other modules 0.
    form->BatchRights(1);
    TModPermit table;
    table.Build(3);
    for (const TPermit& m : table.Permits) {
        const int expected = m.ModType == kModTypeBill ? 17 : 0;
        EXPECT_EQ(priv(m.ModName.toLatin1().constData()), expected) << m.ModName.toStdString();
    }
    EXPECT_TRUE(form->btnSave->isEnabled());

    // Invert view within the report filter: reports gain view, bills keep theirs.
    form->SetModuleType("20");
    tickBatch({rkView, rkPrint});
    // BatchRights(-1) inverts the ticked kinds only on rows the report filter shows: reports gain
    // view 1 and print 4, giving 5, while bills outside the filter keep 17.
    form->BatchRights(-1);
    EXPECT_EQ(priv("RptAccountHZForm"), 1 + 4);
    form->SetModuleType("00");
    EXPECT_EQ(priv("BillRInvoForm"), 17);
    // Clearing view clears every kind of the row.
    tickBatch({rkView});
    // BatchRights(0) with view clears every kind of every shown row, bills and reports alike.
    form->BatchRights(0);
    EXPECT_EQ(priv("BillRInvoForm"), 0);
    EXPECT_EQ(priv("RptAccountHZForm"), 0);
}

TEST_F(PermitOp, SavesTheMarksAsStoredGrants)
{
    form->ClickRight(rowOf("BillPayForm"), rkVoid);
    form->ClickRight(rowOf("SysOptionsForm"), rkExec);
    ASSERT_TRUE(form->SaveRights());
    EXPECT_FALSE(form->btnSave->isEnabled());
    // Void 32 plus the view it brings, 1, is stored as 33; execute alone is stored as 64.
    EXPECT_EQ(storedRight(3, "BillPayForm"), 33);
    EXPECT_EQ(storedRight(3, "SysOptionsForm"), 64);
    // An unmarked module is written as 0, not left absent, and other operators' sections are
    // written as well.
    EXPECT_EQ(storedRight(3, "ListAccountForm"), 0);
    EXPECT_EQ(storedRight(2, "BillRInvoForm") >= 0, true) << "other operators are written too";
    ASSERT_TRUE(LoadOperatorRights(3));
    EXPECT_TRUE(HasRight("BillPayForm", rkVoid));
    EXPECT_FALSE(HasRight("BillPayForm", rkAudit));
}

TEST_F(PermitOp, CloseQuestion)
{
    const QString question = QStringLiteral("授权数据已修改，退出前是否保存？");
    form->show();
    form->ClickRight(rowOf("BillPayForm"), rkEdit);

    // Cancel on the close question keeps the window open and saves nothing.
    home.prompt().answerButton(MsgButton::Cancel);
    form->reject();
    EXPECT_EQ(home.prompt().lastText(), question);
    EXPECT_TRUE(form->isVisible());

    home.prompt().answerButton(MsgButton::No);
    form->reject();
    EXPECT_FALSE(form->isVisible());
    // No closes the window without saving: the module is still absent from the stored section,
    // read as -1.
    EXPECT_EQ(storedRight(3, "BillPayForm"), -1);

    // A fresh form is needed because the last reject closed this one and dropped its marks.
    form = std::make_unique<TPermitOpForm>();
    form->SelectOperator(3);
    form->show();
    form->ClickRight(rowOf("BillPayForm"), rkEdit);
    home.prompt().clear();
    home.prompt().answerButton(MsgButton::Yes);
    form->reject();
    EXPECT_EQ(home.prompt().texts(), QStringList {question});
    EXPECT_FALSE(form->isVisible());
    // Yes saves before closing: edit 2 plus view 1 is stored as 3.
    EXPECT_EQ(storedRight(3, "BillPayForm"), 3);
}

TEST_F(PermitOp, NewOperatorIsAddedAndChosen)
{
    RegisterSysWindows();
    // The view mark on operator 3 is not saved; it is checked after returning to operator 3 below.
    form->ClickRight(rowOf("BillCollForm"), rkView); // an unsaved mark survives the reload
    ModalDriver driver;
    // The queued handler runs on the next modal dialog shown and fills the edit form as typing
    // would, emitting textEdited after each set.
    driver.then([](QDialog* d) {
        auto* edit = qobject_cast<TListOperatorEditForm*>(d);
        ASSERT_NE(edit, nullptr);
        for (auto [box, text] : {std::pair {static_cast<QLineEdit*>(edit->DBEditCode), "006"},
                 std::pair {static_cast<QLineEdit*>(edit->DBEditName), "周敏"}}) {
            box->setText(text);
            emit box->textEdited(text);
        }
        edit->btnOk->click();
    });
    form->btnNew->click();
    // No dialog appeared beyond the one the handler expected.
    EXPECT_TRUE(driver.unexpected.isEmpty());
    const QString newKey = [] {
        QSqlQuery q(LinkData().UserDB());
        return q.exec("select KeyID from T_Operator where Name='周敏'") && q.next() ? q.value(0).toString() : "";
    }();
    ASSERT_FALSE(newKey.isEmpty());
    EXPECT_EQ(form->CurrentOpID(), newKey.toInt());
    EXPECT_EQ(form->LabelOpName->text(), "周敏");
    // The new operator is chosen with no rights, and returning to operator 3 shows the unsaved
    // view mark survived the reload.
    EXPECT_EQ(priv("BillCollForm"), 0);
    form->SelectOperator(3);
    EXPECT_EQ(priv("BillCollForm"), 1);

    // Cancelled: the operator chosen before stays chosen.
    driver.then([](QDialog* d) { d->reject(); });
    // A cancelled edit dialog leaves operator 3 chosen; the count of 5 is the four operators plus
    // the one just added.
    form->btnNew->click();
    EXPECT_EQ(form->CurrentOpID(), 3);
    EXPECT_EQ(form->qryOperator->recordCount(), 5);
}

} // namespace

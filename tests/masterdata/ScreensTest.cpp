// Every window of this group opened on the sample company: captions and
// columns in place, and no label narrower than its text. With TARN_SHOT_DIR
// set, each window is also saved as a picture for a look by eye.
#include <QApplication>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "AppHome.h"
#include "DBGrid.h"
#include "LinkDM.h"
#include "ListObject.h"
#include "ListObjectTp.h"
#include "ListOperator.h"
#include "ListTradType.h"
#include "ListTrader.h"
#include "ListTraderTp.h"
#include "LoginInfo.h"
#include "PermitPub.h"
#include "ScreenLook.h"
#include "TestHome.h"

namespace {

class Screens : public ::testing::Test {
protected:
    void SetUp() override { home.openSample(); }
    // Shows the window, checks that no label is cut and keeps a picture when asked.
    void look(QWidget* w, const QString& name)
    {
        w->show();
        LookAt(w, name);
    }
    TestHome home;
};

TEST_F(Screens, ListWindows)
{
    const struct {
        TListGridForm* list;
        int columns;
    } lists[] = {{CreateListForm<TListOperatorForm>(), 4}, {CreateListForm<TListTraderTpForm>(), 3},
        {CreateListForm<TListTradTypeForm>(), 3}, {CreateListForm<TListTraderForm>(), 8},
        {CreateListForm<TListObjectTpForm>(), 3}, {CreateListForm<TListObjectForm>(), 3}};
    for (const auto& l : lists) {
        l.list->ShowList();
        EXPECT_TRUE(l.list->windowTitle().endsWith(" - 列表"));
        EXPECT_EQ(l.list->DBGridList->columnCount(), l.columns) << l.list->objectName().toStdString();
        EXPECT_TRUE(l.list->qryList->isActive()) << l.list->objectName().toStdString();
        look(l.list, l.list->objectName());
        delete l.list;
    }
}

TEST_F(Screens, EditWindows)
{
    auto* trader = CreateEditForm<TListTraderEditForm>();
    trader->OpenRecord(1);
    trader->SetPeriod(0); // every contact of the trader
    for (int page = 0; page < trader->PageControl->count(); ++page) {
        trader->PageControl->setCurrentIndex(page);
        look(trader, QStringLiteral("ListTraderEditForm-%1").arg(page));
    }
    delete trader;
    auto* op = CreateEditForm<TListOperatorEditForm>();
    op->OpenRecord(2);
    look(op, "ListOperatorEditForm");
    delete op;
    auto* object = CreateEditForm<TListObjectEditForm>();
    object->OpenNew();
    look(object, "ListObjectEditForm");
    delete object;
}

} // namespace

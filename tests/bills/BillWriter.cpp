// One user saving bills through the windows, for the tests of several users
// at once: income bills of two lines each, audited, and every fourth bill a
// collection that settles the writer's previous income bill in full.
// Questions are answered yes; any other message is a failure.
//
//   tarn_bill_writer <home> <account set> <writer> <bills>
//
// <home> is a program home whose TarnFund.ini names the server; <bills> 0
// writes until killed. After each bill is committed its kind and key are
// printed ("R 17", "C 9") and flushed, so whoever started the writer knows
// what must be in the books. A message that is no question is a failure: the
// writer prints it and exits with 3.
#include <QApplication>
#include <QPushButton>
#include <QDate>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "AppHome.h"
#include "AppOptions.h"
#include "BillCollForm.h"
#include "BillRInvoForm.h"
#include "DataSet.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "ScriptedPrompt.h"
#include "SeleBaseForm.h"
#include "SysWaitingForm.h"

namespace {
[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "writer: %s\n", qPrintable(why));
    std::fflush(stderr);
    std::_Exit(3);
}

void report(char kind, int key)
{
    std::printf("%c %d\n", kind, key);
    std::fflush(stdout);
}

bool saveInvoice(TBillRInvoForm* form, std::mt19937& rng, int& key)
{
    form->NewBill();
    form->cdsMaster->field(QStringLiteral("TraderID"))->setInt(5);
    form->cdsMaster->field(QStringLiteral("AccountID"))->setInt(2);
    for (int line = 0; line < 2; ++line) {
        form->cdsDetail->append();
        form->cdsDetail->field(QStringLiteral("ItemID"))->setInt(11);
        form->cdsDetail->field(QStringLiteral("Amt"))
            ->setMoney(Money::fromRaw(qint64(std::uniform_int_distribution<int>(1, 100000)(rng)) * 100));
        form->cdsDetail->field(QStringLiteral("DoneAmt"))->setMoney(Money());
        form->cdsDetail->post();
    }
    if (!form->SaveBill())
        return false;
    key = form->cdsMaster->field(QStringLiteral("KeyID"))->asInt();
    return form->AuditBill();
}

bool saveCollection(TBillCollForm* form, int invoiceKey, int& key)
{
    form->NewBill();
    form->cdsMaster->field(QStringLiteral("AccountID"))->setInt(2);
    ModalDriver driver;
    driver.then([invoiceKey](QDialog* d) {
        auto* dialog = static_cast<TSeleBaseForm*>(d);
        DataSet* c = dialog->cdsSelM;
        for (bool more = c->first(); more && !c->eof(); more = c->next()) {
            if (c->field(QStringLiteral("KeyID"))->asInt() == invoiceKey) {
                c->field(QStringLiteral("SelFlag"))->setInt(1);
                c->post();
            }
        }
        dialog->btnOK->click();
    });
    // Choosing the trader opens the selection of its open lines.
    form->cdsMaster->field(QStringLiteral("TraderID"))->setInt(5);
    QTest::qWait(0);
    if (!driver.unexpected.isEmpty() || form->cdsDetail->recordCount() != 2)
        fail(QStringLiteral("the collection did not get the two lines of bill %1").arg(invoiceKey));
    for (int r = 0; r < form->cdsDetail->recordCount(); ++r) {
        form->cdsDetail->setRow(r);
        const RefLineInfo* info = form->RefOfLine();
        if (!info)
            fail(QStringLiteral("a collection line without its income line"));
        form->cdsDetail->field(QStringLiteral("Amt"))->setMoney(info->unusedAmt);
        form->cdsDetail->post();
    }
    if (!form->SaveBill())
        return false;
    key = form->cdsMaster->field(QStringLiteral("KeyID"))->asInt();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: tarn_bill_writer <home> <account set> <writer> <bills>\n");
        return 2;
    }
    InstallWindowServices();
    ScriptedPrompt prompt;
    // Questions are answered yes, as a user sure of the bill would (a bill
    // left owing, a code another user took meanwhile); anything else told is
    // a failure.
    prompt.handler = [](const PromptRequest& r) -> PromptAnswer {
        if (!r.buttons.contains(MsgButton::Yes))
            fail(QStringLiteral("message: ") + r.text);
        PromptAnswer a;
        a.button = MsgButton::Yes;
        return a;
    };

    AppHome::setHomeDir(args[1]);
    const int writer = args[3].toInt();
    const int bills = args[4].toInt();
    if (!LinkData().ConnectAccountSet(args[2], false))
        fail(QStringLiteral("cannot open ") + args[2]);
    CreateFundOptions();
    LoadUDNames();
    CurrLogin.OpID = 1;
    CurrLogin.OpName = QStringLiteral("系统管理员");
    CurrLogin.WorkDate = QDate(2007, 8, 15);
    LoadOperatorRights(1);
    ListData().CloseLookups();

    std::mt19937 rng(std::random_device {}() + unsigned(writer));
    auto* income = CreateBillForm<TBillRInvoForm>();
    auto* collection = CreateBillForm<TBillCollForm>();
    int lastInvoice = 0;
    for (int n = 1; bills == 0 || n <= bills; ++n) {
        int key = 0;
        if (n % 4 == 0 && lastInvoice) {
            if (!saveCollection(collection, lastInvoice, key))
                fail(QStringLiteral("collection %1 not saved").arg(n));
            report('C', key);
            lastInvoice = 0;
        } else {
            if (!saveInvoice(income, rng, key))
                fail(QStringLiteral("income bill %1 not saved").arg(n));
            report('R', key);
            lastInvoice = key;
        }
    }
    delete collection;
    delete income;
    LinkData().CloseAll();
    return 0;
}

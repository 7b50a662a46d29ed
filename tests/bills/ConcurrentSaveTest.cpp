// Several users on one set of books, each a process of its own saving bills
// through the windows (tarn_bill_writer): four at once, and one killed in the
// middle of its work again and again. Afterwards the books must hold exactly
// the bills that were reported committed, with unique keys and codes, whole
// (every line there, totals equal to the lines) and with every settled amount
// equal to the lines that settle it.
#include <QProcess>
#include <QThread>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>

#include <csignal>
#include <gtest/gtest.h>

#include "AppHome.h"
#include "AppOptions.h"
#include "LinkDM.h"
#include "TestHome.h"

namespace {
const QString kBooks = QStringLiteral("VexaFund_Many");

class ConcurrentSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), kBooks);
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        ASSERT_TRUE(FundOptions().Save());
        ASSERT_TRUE(ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)"));
        ASSERT_TRUE(ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')"));
        ASSERT_TRUE(ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')"));
    }

    // A writer process over this home's books.
    std::unique_ptr<QProcess> startWriter(int writer, int bills)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QStringLiteral(TARN_BILL_WRITER),
            {AppHome::homeDir(), kBooks, QString::number(writer), QString::number(bills)});
        return p;
    }

    // Keys reported committed ("R 17", "C 9"), by kind.
    static void readReports(QProcess& p, QSet<int>& income, QSet<int>& collections)
    {
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            // A line cut by the kill has no newline and is not a report.
            const int key = line.mid(2).toInt();
            if (line.startsWith(QLatin1String("R ")))
                income.insert(key);
            else if (line.startsWith(QLatin1String("C ")))
                collections.insert(key);
        }
    }

    QSet<int> keysOf(const QString& table)
    {
        QSet<int> keys;
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec("select KeyID from " + table));
        while (q.next())
            keys.insert(q.value(0).toInt());
        return keys;
    }

    int count(const QString& sql) { return QueryValue(sql).toInt(); }

    // What must hold whatever the writers did.
    void expectWholeBooks()
    {
        for (const char* table : {"M_RInvo", "M_Coll"}) {
            const QString t = QString::fromLatin1(table);
            SCOPED_TRACE(table);
            EXPECT_EQ(count("select count(*) from (select BillCode from " + t + " group by BillCode having count(*) > 1) D"), 0)
                << "no code twice";
            EXPECT_EQ(count("select count(*) from " + t + " M where not exists (select 1 from " + t + "S S where S.KeyID=M.KeyID)"), 0)
                << "no bill without its lines";
            EXPECT_EQ(count("select count(*) from " + t + " M where M.TotalAmt <> (select sum(S.Amt) from " + t
                          + "S S where S.KeyID=M.KeyID)"),
                0)
                << "every total equals its lines";
        }
        EXPECT_EQ(count("select count(*) from M_RInvoS I where I.FnshAmt <> coalesce((select sum(C.Amt) from M_CollS C "
                        "join M_Coll M on M.KeyID=C.KeyID where M.VoidFlag=0 and C.RefKeyID=I.KeyID and C.RefSecID=I.SecID), 0)"),
            0)
            << "every settled amount equals the lines that settle it";
        EXPECT_EQ(count("select count(*) from M_RInvoS where FnshAmt > Amt"), 0);
    }

    TestHome home;
};

TEST_F(ConcurrentSaves, FourUsersSavingAtOnceKeepKeysCodesAndSettlements)
{
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 1; w <= 4; ++w)
        writers.push_back(startWriter(w, 250));
    QSet<int> income, collections;
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(15 * 60 * 1000)) << "a writer did not finish";
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        readReports(*p, income, collections);
    }
    EXPECT_EQ(income.size() + collections.size(), 1000) << "1,000 bills, no key reported twice";
    EXPECT_EQ(keysOf("M_RInvo"), income);
    EXPECT_EQ(keysOf("M_Coll"), collections);
    EXPECT_EQ(count("select count(*) from M_RInvoS"), 2 * income.size());
    EXPECT_EQ(count("select count(*) from M_RInvoS where FnshAmt = Amt"), 2 * collections.size())
        << "each collection settled the two lines of one bill in full";
    expectWholeBooks();
}

TEST_F(ConcurrentSaves, AWriterKilledInTheMiddleLosesNoCommittedBillAndLeavesNoHalfOne)
{
    QSet<int> income, collections;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        auto p = startWriter(round, 0);
        ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
        // Somewhere in the middle of a save: the writer saves a bill every few milliseconds.
        QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
        ::kill(pid_t(p->processId()), SIGKILL);
        ASSERT_TRUE(p->waitForFinished(30000));
        readReports(*p, income, collections);
    }
    ASSERT_GT(income.size(), 100) << "the writers got some work done";
    // Everything reported is there; what is there and was not reported was
    // committed just before the kill.
    const QSet<int> storedIncome = keysOf("M_RInvo"), storedCollections = keysOf("M_Coll");
    EXPECT_TRUE(storedIncome.contains(income));
    EXPECT_TRUE(storedCollections.contains(collections));
    EXPECT_LE(storedIncome.size() + storedCollections.size(), income.size() + collections.size() + 100)
        << "at most one unreported bill per kill";
    expectWholeBooks();
}
} // namespace

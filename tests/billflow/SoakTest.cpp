// Several users changing the same few bills at once, each a process of its
// own (tarn_billflow_client) going through the bill life-cycle service, for a
// bounded time (TARN_SOAK_SECONDS, default 15 s of work; TARN_SOAK_LOG_DIR
// keeps what each client printed). Afterwards the books must agree with what
// the users were told: every acknowledged change is there, no refused change
// is, no two users both changed the same version of a bill; and they must be
// whole: no line settled beyond its amount, every settled amount the sum of
// the lines that settle it, settlements only of audited income bills, totals
// equal to the lines, red pairs pointing at each other, codes unique.
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <vector>

#include "AppHome.h"
#include "AppOptions.h"
#include "LinkDM.h"
#include "SoakProtocol.h"
#include "TestHome.h"

namespace {
// Account set name opened in SetUp and passed to every client, so all four processes and the final
// checks work on the same books.
const QString kBooks = QStringLiteral("VexaFund_Soak");
// Clients are numbered 1 to kClients on their command line; parse maps output slot i back to
// client i + 1.
constexpr int kClients = 4;
// Header tables of the two bill types: storedBills reads M_RInvo as type 10 and the other as type
// 20, and expectWholeBooks finds each line table by appending "S".
const char* const kTables[] = {"M_RInvo", "M_Coll"};

// Falls back to 15 s when the variable is unset, unparsable, zero or negative; for example "abc"
// and "-3" give 15.0, while "0.5" gives half a second.
double soakSeconds()
{
    bool ok = false;
    const double s = qEnvironmentVariable("TARN_SOAK_SECONDS").toDouble(&ok);
    return ok && s > 0 ? s : 15.0;
}

// One line a client printed.
struct Event {
    int client = 0;
    bool ok = false;
    QString op;
    int type = 0;
    int key = 0;
    int version = 0; // OK only
    QString token; // empty for "-"
    QString code; // OK only
    qint64 total = 0; // OK only
    int red = 0; // OK reverse only
    QString refusal; // NO only
    QString message; // NO only
};

// Output accumulated while the client ran. finished stays false for a client still running at the
// time limit; runClients then kills it and the test reports it as unfinished.
struct ClientRun {
    QByteArray out, err;
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    bool finished = false;
};

// A bill as the books hold it at the end.
struct Stored {
    // Header columns read back after the run. The checks treat red 1 as a reversed bill and red 2
    // as its red counterpart, with redKey naming the partner.
    int version = 0;
    int audi = 0;
    int voided = 0;
    int red = 0;
    int redKey = 0;
    QString remark;
    QString code;
    qint64 total = 0;
};

using BillId = std::pair<int, int>; // bill type, key

// The five operations that write a Remark token. A refused "over" still counts, so
// expectAcknowledgedChanges also checks that its token reached no bill.
bool isSave(const QString& op)
{
    return op == soak::Op::New || op == soak::Op::Edit || op == soak::Op::Over || op == soak::Op::Typed
        || op == soak::Op::Taken;
}

// Operations whose acknowledged key names a bill they created.
bool isNew(const QString& op)
{
    return op == soak::Op::New || op == soak::Op::Typed || op == soak::Op::Taken;
}

class BillflowSoak : public ::testing::Test {
protected:
    // Prepares the books before any client starts: opens the account set from the template, sets
    // and saves the SameMakeAudi option, and inserts one item, trader and account with fixed keys.
    // Each ASSERT stops the test here if a step fails.
    void SetUp() override
    {
        home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), kBooks);
        FundOptions().SetInt(Opt::SameMakeAudi, 1);
        ASSERT_TRUE(FundOptions().Save());
        ASSERT_TRUE(ExecSQL("insert into T_Item(KeyID, Code, Name, IncomeFlag, OutgoFlag) values(11, '01', '房租', 1, 0)"));
        ASSERT_TRUE(ExecSQL("insert into T_Trader(KeyID, Code, Name) values(5, '0001', '华强公司')"));
        ASSERT_TRUE(ExecSQL("insert into T_Account(KeyID, Code, Name) values(2, '01', '现金')"));
    }

    // Runs the clients side by side to the end, reading their output as it comes.
    std::vector<ClientRun> runClients(double seconds, quint32 seed)
    {
        // All clients are started before any is polled so that they run at the same time; each
        // gets the home dir, the books, its own number, the run length and the shared seed.
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int c = 1; c <= kClients; ++c) {
            auto p = std::make_unique<QProcess>();
            p->start(QStringLiteral(TARN_BILLFLOW_CLIENT),
                {AppHome::homeDir(), kBooks, QString::number(c), QString::number(seconds), QString::number(seed)});
            procs.push_back(std::move(p));
        }
        std::vector<ClientRun> runs(procs.size());
        QElapsedTimer clock;
        clock.start();
        // Allows 180 s beyond the work time before giving up; for 15 s that is 195000 ms.
        const qint64 limit = qint64(seconds * 1000) + 180000;
        // Each pass waits at most 20 ms on each unfinished client and keeps what it has printed so
        // far. The loop stops once every client has finished or the limit has passed.
        for (bool running = true; running && clock.elapsed() < limit;) {
            running = false;
            for (size_t i = 0; i < procs.size(); ++i) {
                QProcess& p = *procs[i];
                if (runs[i].finished)
                    continue;
                // waitForFinished returns false for a process that had already ended before the
                // call, so the state check is what marks such a client finished.
                runs[i].finished = p.waitForFinished(20) || p.state() == QProcess::NotRunning;
                runs[i].out += p.readAllStandardOutput();
                runs[i].err += p.readAllStandardError();
                running = running || !runs[i].finished;
            }
        }
        // Stragglers are killed and given up to 10 s to end. A final read collects anything still
        // buffered before exit status and code are taken.
        for (size_t i = 0; i < procs.size(); ++i) {
            QProcess& p = *procs[i];
            if (!runs[i].finished) {
                p.kill();
                p.waitForFinished(10000);
            }
            runs[i].out += p.readAllStandardOutput();
            runs[i].err += p.readAllStandardError();
            runs[i].status = p.exitStatus();
            runs[i].exitCode = p.exitCode();
        }
        return runs;
    }

    // Every report line of the clients; their errors go to `errors`.
    static std::vector<Event> parse(const std::vector<ClientRun>& runs, QStringList& errors)
    {
        // Output is split on newlines with empty lines dropped, then on single spaces. Each line
        // is handled by its first word.
        std::vector<Event> events;
        for (size_t i = 0; i < runs.size(); ++i) {
            const int client = int(i) + 1;
            bool ended = false;
            for (const QString& line : QString::fromUtf8(runs[i].out).split('\n', Qt::SkipEmptyParts)) {
                const QStringList w = line.split(' ');
                if (w[0] == QLatin1String("ERR")) {
                    errors << QStringLiteral("client %1: %2").arg(client).arg(line);
                } else if (w[0] == QLatin1String("END")) {
                    ended = true;
                } else if (w[0] == QLatin1String("OK") && w.size() == 9) {
                    Event e;
                    e.client = client;
                    e.ok = true;
                    e.op = w[1];
                    e.type = w[2].toInt();
                    e.key = w[3].toInt();
                    e.version = w[4].toInt();
                    // "-" stands for no token and no code, so both become empty strings.
                    e.token = w[5] == QLatin1String("-") ? QString() : w[5];
                    e.code = w[6] == QLatin1String("-") ? QString() : w[6];
                    e.total = w[7].toLongLong();
                    e.red = w[8].toInt();
                    events.push_back(e);
                } else if (w[0] == QLatin1String("NO") && w.size() >= 6) {
                    Event e;
                    e.client = client;
                    e.op = w[1];
                    e.type = w[2].toInt();
                    e.key = w[3].toInt();
                    e.refusal = w[4];
                    e.token = w[5] == QLatin1String("-") ? QString() : w[5];
                    // The message is rejoined with single spaces, so multiple spaces inside the
                    // original message collapse.
                    e.message = w.mid(6).join(' ');
                    events.push_back(e);
                } else {
                    errors << QStringLiteral("client %1 printed \"%2\"").arg(client).arg(line);
                }
            }
            // A missing END line catches a client that was killed or stopped printing early, even
            // if its exit code looked fine.
            if (!ended)
                errors << QStringLiteral("client %1 did not finish its run").arg(client);
        }
        return events;
    }

    // The rows a statement finds (at most five), for a failure message.
    static QString rowsOf(const QString& sql)
    {
        // A failing statement returns its error text. expectNone then sees a non-empty result, so
        // a broken query fails the check rather than passing silently.
        QSqlQuery q(LinkData().UserDB());
        if (!q.exec(sql))
            return q.lastError().text();
        QStringList rows;
        // Each row becomes field=value pairs, and at most five rows are kept, to keep failure
        // messages short.
        while (q.next() && rows.size() < 5) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << q.record().fieldName(c) + "=" + q.value(c).toString();
            rows << cells.join(' ');
        }
        return rows.join(QStringLiteral("\n"));
    }

    // A statement that must find nothing.
    static void expectNone(const QString& what, const QString& sql)
    {
        const QString rows = rowsOf(sql);
        EXPECT_TRUE(rows.isEmpty()) << what.toStdString() << ":\n" << rows.toStdString();
    }

    static std::map<BillId, Stored> storedBills()
    {
        std::map<BillId, Stored> bills;
        for (const char* table : kTables) {
            // Bill type comes from the table name: 10 for income, 20 for the collection table.
            const int type = QString::fromLatin1(table) == QLatin1String("M_RInvo") ? 10 : 20;
            QSqlQuery q(LinkData().UserDB());
            // Every header row of both tables is loaded, keyed by (type, KeyID), because keys of
            // the two types may coincide.
            EXPECT_TRUE(q.exec(QStringLiteral("select KeyID, RowVersion, AudiFlag, VoidFlag, RedFlag, RedKeyID, Remark, "
                                              "BillCode, TotalAmt from ")
                + QString::fromLatin1(table)))
                << q.lastError().text().toStdString();
            // The brace list follows Stored's field order: version, audi, voided, red, redKey,
            // remark, code, total.
            while (q.next())
                bills[{type, q.value(0).toInt()}] = {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toInt(), q.value(5).toInt(), q.value(6).toString(), q.value(7).toString(),
                    q.value(8).toLongLong()};
        }
        return bills;
    }

    // What must hold of the books whatever the users did.
    static void expectWholeBooks()
    {
        // Amounts are whole cents here, so the sums need no rounding.
        expectNone(QStringLiteral("no income line settled beyond its amount, nor below nothing"),
            QStringLiteral("select KeyID, SecID, Amt, DoneAmt, FnshAmt from M_RInvoS "
                           "where (Amt >= 0 and (coalesce(DoneAmt, 0) + coalesce(FnshAmt, 0) > Amt "
                           "or coalesce(DoneAmt, 0) + coalesce(FnshAmt, 0) < 0)) "
                           "or (Amt < 0 and (coalesce(DoneAmt, 0) + coalesce(FnshAmt, 0) < Amt "
                           "or coalesce(DoneAmt, 0) + coalesce(FnshAmt, 0) > 0))"));
        // FnshAmt must equal the sum of collection lines pointing at that income line. Only
        // collections that are not voided and whose BillKind is 0 or null count. A line nothing
        // points at must have a FnshAmt of zero or null.
        expectNone(QStringLiteral("every settled amount is the sum of the lines of the collections that count"),
            QStringLiteral("select I.KeyID, I.SecID, I.FnshAmt, (select sum(C.Amt) from M_CollS C "
                           "join M_Coll M on M.KeyID = C.KeyID where M.VoidFlag = 0 and coalesce(M.BillKind, 0) = 0 "
                           "and C.RefKeyID = I.KeyID and C.RefSecID = I.SecID) as Settled from M_RInvoS I "
                           "where coalesce(I.FnshAmt, 0) <> coalesce((select sum(C.Amt) from M_CollS C "
                           "join M_Coll M on M.KeyID = C.KeyID where M.VoidFlag = 0 and coalesce(M.BillKind, 0) = 0 "
                           "and C.RefKeyID = I.KeyID and C.RefSecID = I.SecID), 0)"));
        // Covers every collection line, whatever its own collection's state. RedFlag <> 0 excludes
        // both reversed bills and red bills as settlement targets.
        expectNone(QStringLiteral("collections settle lines of audited income bills that are neither voided nor reversed"),
            QStringLiteral("select C.KeyID, C.SecID, I.KeyID as Income, I.AudiFlag, I.VoidFlag, I.RedFlag from M_CollS C "
                           "join M_RInvo I on I.KeyID = C.RefKeyID where I.AudiFlag <> 1 or I.VoidFlag <> 0 "
                           "or I.RedFlag <> 0"));
        // Null totals and bills without lines both count as zero, so a header with lines must
        // match them exactly on both the amount and the done amount.
        expectNone(QStringLiteral("income totals equal their lines"),
            QStringLiteral("select KeyID, TotalAmt, TotalDoneAmt from M_RInvo M "
                           "where coalesce(TotalAmt, 0) <> coalesce((select sum(Amt) from M_RInvoS S where S.KeyID = M.KeyID), 0) "
                           "or coalesce(TotalDoneAmt, 0) <> coalesce((select sum(DoneAmt) from M_RInvoS S "
                           "where S.KeyID = M.KeyID), 0)"));
        expectNone(QStringLiteral("collection totals equal their lines"),
            QStringLiteral("select KeyID, TotalAmt from M_Coll M where coalesce(TotalAmt, 0) <> "
                           "coalesce((select sum(Amt) from M_CollS S where S.KeyID = M.KeyID), 0)"));
        // Structural checks run per table. The trace names the table in any failure, and the line
        // table is the header name plus "S", for example M_Coll and M_CollS.
        for (const char* t : kTables) {
            const QString table = QString::fromLatin1(t);
            SCOPED_TRACE(t);
            expectNone(QStringLiteral("no bill without lines"),
                "select KeyID from " + table + " M where not exists (select 1 from " + table + "S S where S.KeyID = M.KeyID)");
            expectNone(QStringLiteral("no code twice"),
                "select BillCode, count(*) as N from " + table + " group by BillCode having count(*) > 1");
            // The red-pair checks are symmetric: a red bill (2) and the bill it reversed (1) must
            // each name the other in RedKeyID.
            expectNone(QStringLiteral("a red bill points at the bill it reversed, which points back"),
                "select A.KeyID, A.RedKeyID from " + table + " A where A.RedFlag = 2 and not exists (select 1 from "
                    + table + " B where B.KeyID = A.RedKeyID and B.RedFlag = 1 and B.RedKeyID = A.KeyID)");
            expectNone(QStringLiteral("a reversed bill points at its red bill, which points back"),
                "select A.KeyID, A.RedKeyID from " + table + " A where A.RedFlag = 1 and not exists (select 1 from "
                    + table + " B where B.KeyID = A.RedKeyID and B.RedFlag = 2 and B.RedKeyID = A.KeyID)");
            // A normal bill must carry no partner; a RedKeyID of zero or null passes.
            expectNone(QStringLiteral("a normal bill points at no partner"),
                "select KeyID, RedKeyID from " + table + " where RedFlag = 0 and coalesce(RedKeyID, 0) <> 0");
        }
    }

    // The books agree with what the users were told.
    static void expectAcknowledgedChanges(const std::vector<Event>& events)
    {
        // The books are read once. remarks collects every Remark across both tables, so a refused
        // save's token is looked for on all bills.
        const std::map<BillId, Stored> stored = storedBills();
        QSet<QString> remarks;
        for (const auto& [id, bill] : stored)
            remarks.insert(bill.remark);

        // Acknowledged changes with the version they gave the bill (a
        // reversal's is the reversed bill's).
        std::map<BillId, std::vector<const Event*>> changes;
        // created gathers keys from acknowledged new bills and the red bill of each acknowledged
        // reversal. deleted gathers acknowledged deletes, which are kept out of changes.
        std::set<BillId> created, deleted;
        for (const Event& e : events) {
            if (!e.ok)
                continue;
            const BillId id {e.type, e.key};
            if (e.op == soak::Op::Delete)
                deleted.insert(id);
            else
                changes[id].push_back(&e);
            // The red bill is recorded under the same type as the bill it reverses, using the key
            // reported in the red field.
            if (e.op == soak::Op::Reverse)
                created.insert({e.type, e.red});
            if (isNew(e.op))
                created.insert(id);
        }

        for (const Event& e : events) {
            const BillId id {e.type, e.key};
            const auto at = stored.find(id);
            const bool present = at != stored.end();
            // A token from a refused save found in any Remark means the refused change was stored
            // anyway.
            if (!e.ok && isSave(e.op)) {
                EXPECT_FALSE(remarks.contains(e.token))
                    << "refused save " << e.token.toStdString() << " of bill " << e.key << " (" << e.refusal.toStdString()
                    << ") is in the books";
            }
            // A refused delete of a bill that is now gone is only acceptable if some other delete
            // of that bill was acknowledged.
            if (!e.ok && e.op == soak::Op::Delete && !present) {
                EXPECT_TRUE(deleted.count(id)) << "bill " << e.key << " is gone, its delete was refused and none acknowledged";
            }
        }
        // These three loops tie existence to acknowledgements: deleted bills are absent, created
        // bills are present unless later deleted, and every stored bill was reported as made by
        // some client.
        for (const BillId& id : deleted) {
            EXPECT_FALSE(stored.count(id)) << "bill " << id.second << " (type " << id.first << ") deleted but still there";
        }
        for (const BillId& id : created) {
            EXPECT_TRUE(stored.count(id) || deleted.count(id))
                << "bill " << id.second << " (type " << id.first << ") acknowledged but gone without a delete";
        }
        for (const auto& [id, bill] : stored) {
            EXPECT_TRUE(created.count(id)) << "bill " << id.second << " (type " << id.first
                                           << ") is in the books, but no user was told it was made";
        }

        for (auto& [id, list] : changes) {
            // After sorting by version, two neighbours with the same version mean two users were
            // both told they produced that version. For example, client 1's edit and client 2's
            // audit both acknowledged as version 4.
            std::sort(list.begin(), list.end(), [](const Event* a, const Event* b) { return a->version < b->version; });
            for (size_t i = 1; i < list.size(); ++i) {
                EXPECT_NE(list[i - 1]->version, list[i]->version)
                    << "bill " << id.second << " (type " << id.first << "): " << list[i - 1]->op.toStdString() << " by client "
                    << list[i - 1]->client << " and " << list[i]->op.toStdString() << " by client " << list[i]->client
                    << " were both acknowledged as version " << list[i]->version << " (a lost update)";
            }
            const auto at = stored.find(id);
            // A deleted bill only gets the duplicate-version check above; there is nothing stored
            // to compare.
            if (at == stored.end())
                continue;
            const Stored& bill = at->second;
            const Event& last = *list.back();
            SCOPED_TRACE(QStringLiteral("bill %1 type %2, last acknowledged %3 by client %4 as version %5")
                             .arg(id.second)
                             .arg(id.first)
                             .arg(last.op)
                             .arg(last.client)
                             .arg(last.version)
                             .toStdString());
            // The stored version may be newer than the last acknowledged change (see below) but
            // never older.
            EXPECT_GE(bill.version, last.version) << "the stored version is older than an acknowledged change";
            // The latest save by version decides the expected Remark, even when non-save changes
            // followed it.
            const Event* lastSave = nullptr;
            for (const Event* e : list) {
                if (isSave(e->op))
                    lastSave = e;
            }
            if (lastSave) {
                EXPECT_EQ(bill.remark, lastSave->token) << "the last acknowledged save is not what the books hold";
            }
            if (bill.version != last.version)
                continue; // changed since by a change of another bill: its red bill deleted
            // Each operation is checked on the field it changes. Delete never reaches here because
            // it is kept out of changes.
            if (isSave(last.op)) {
                EXPECT_EQ(bill.total, last.total);
                EXPECT_EQ(bill.code, last.code);
            } else if (last.op == soak::Op::Reverse) {
                EXPECT_EQ(bill.red, 1);
                EXPECT_EQ(bill.redKey, last.red);
            } else if (last.op == soak::Op::Audit) {
                EXPECT_EQ(bill.audi, 1);
            } else if (last.op == soak::Op::AntiAudit) {
                EXPECT_EQ(bill.audi, 0);
            } else if (last.op == soak::Op::Void) {
                EXPECT_EQ(bill.voided, 1);
            } else if (last.op == soak::Op::Unvoid) {
                EXPECT_EQ(bill.voided, 0);
            }
        }
    }

    // Test home whose account set SetUp opens and the clients are pointed at.
    TestHome home;
};

TEST_F(BillflowSoak, UsersChangingTheSameBillsAtOnceLeaveTheBooksAsTheyWereTold)
{
    const double seconds = soakSeconds();
    // The seed is kept below 100000 and goes into the trace, so a failing run can be repeated with
    // the same seed.
    const quint32 seed = QRandomGenerator::global()->generate() % 100000;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<ClientRun> runs = runClients(seconds, seed);
    // TARN_SOAK_LOG_DIR keeps what each client printed, to follow a failure.
    if (const QString logs = qEnvironmentVariable("TARN_SOAK_LOG_DIR"); !logs.isEmpty()) {
        for (size_t i = 0; i < runs.size(); ++i) {
            QFile f(QStringLiteral("%1/client%2.txt").arg(logs).arg(i + 1));
            if (f.open(QIODevice::WriteOnly))
                f.write(runs[i].out + runs[i].err);
        }
    }
    // Each client must finish, exit normally and return 0; its stderr is shown on failure.
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("client " + std::to_string(i + 1));
        EXPECT_TRUE(runs[i].finished) << "did not finish in time";
        EXPECT_EQ(runs[i].status, QProcess::NormalExit) << "crashed: " << runs[i].err.toStdString();
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].err.toStdString();
    }
    QStringList errors;
    const std::vector<Event> events = parse(runs, errors);
    // At most the first 20 errors are printed, to keep the failure readable.
    EXPECT_TRUE(errors.isEmpty()) << errors.mid(0, 20).join('\n').toStdString();

    // The run did what it is for: every kind of change went through somewhere,
    // users met each other's changes, and the deliberate mistakes were refused.
    std::map<std::string, int> done;
    for (const Event& e : events) {
        // Each event adds two counters. A refused edit of a type-10 bill with Changed adds "NO
        // edit Changed 10" and "NO Changed"; an acknowledged new collection adds "OK new 20" and
        // "OK new".
        const std::string kind = (e.ok ? "OK " + e.op : "NO " + e.op + " " + e.refusal).toStdString();
        ++done[kind + " " + std::to_string(e.type)];
        ++done[e.ok ? "OK " + e.op.toStdString() : "NO " + e.refusal.toStdString()];
    }
    std::string summary;
    for (const auto& [kind, n] : done)
        summary += kind + ": " + std::to_string(n) + "\n";
    SCOPED_TRACE(summary);
    std::string brief = "soak of " + std::to_string(seconds) + " s:";
    // Only the coarse counters contain exactly one space, so the printed brief lists those and
    // skips the per-type ones.
    for (const auto& [kind, n] : done) {
        if (std::count(kind.begin(), kind.end(), ' ') == 1)
            brief += " " + kind + " " + std::to_string(n) + ";";
    }
    std::cout << brief << std::endl;
    // These required kinds mix detailed and coarse keys. operator[] inserts 0 for a kind that
    // never occurred, so the EXPECT_GT reports it.
    for (const char* kind : {"OK new 10", "OK new 20", "OK edit 10", "OK edit 20", "OK audit 10", "OK audit 20",
             "OK unaudit", "OK reverse", "OK delete 10", "OK delete 20", "OK void", "OK taken", "NO over OverSettled 20",
             "NO Changed", "NO typed CodeTaken 10"}) {
        EXPECT_GT(done[kind], 0) << kind;
    }

    // The books are checked only after every client has stopped: first their consistency, then
    // their agreement with what each user was told.
    expectWholeBooks();
    expectAcknowledgedChanges(events);
}
} // namespace

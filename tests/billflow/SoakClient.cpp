// One user of the soak test: for a bounded time it makes random changes to a
// small set of income bills and collections that other users change at the
// same time, every change through billflow::BillLifecycle with the bill
// loaded into data sets as the bill windows load it (the master by key, the
// lines as its detail set). New bills, edits of unaudited ones, audits,
// un-audits, settlements (sometimes of more than is open, sometimes of more
// than any line can ever have open), voids, reversals and deletes; new bills
// sometimes with a proposed or a typed code another bill holds.
//
//   tarn_billflow_client <home> <account set> <client> <seconds> <seed>
//
// <home> is a program home whose TarnFund.ini names the server. Every
// attempt is printed as SoakProtocol.h describes. A refusal the attempt could
// not meet, an outcome that breaks the service's word (a refused save that
// lost its changes, a settlement beyond any line accepted, a proposed code
// that did not move on), a question or message, or an exception is an "ERR"
// line, and the client exits with 1.
#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "AppHome.h"
#include "AppOptions.h"
#include "BillLifecycle.h"
#include "Clock.h"
#include "DataSet.h"
#include "DbError.h"
#include "LinkDM.h"
#include "LoginInfo.h"
#include "Money.h"
#include "PermitPub.h"
#include "ScriptedPrompt.h"
#include "SoakProtocol.h"

using billflow::BillRef;
using billflow::Outcome;
using billflow::Refusal;

namespace {
const QDate kWorkDate(2007, 8, 15);
// New bills of a kind give way to other changes once this many are not
// audited, or this many are there at all: the users keep meeting each other.
constexpr int kOpenBills = 5, kAllBills = 30;
constexpr int kItem = 11, kTrader = 5, kAccount = 2;

int g_errors = 0;

QString oneLine(QString text)
{
    text.replace('\n', ' ').replace('\r', ' ');
    return text;
}

void err(const QString& what)
{
    ++g_errors;
    std::printf("ERR %s\n", qPrintable(oneLine(what)));
    std::fflush(stdout);
}

struct Kind {
    int type;
    const char* table;
    const char* lines;
};
const Kind kIncome {10, "M_RInvo", "M_RInvoS"};
const Kind kCollection {20, "M_Coll", "M_CollS"};

// A bill as the list of a kind shows it.
struct Listed {
    int key = 0;
    int version = 0;
    int audi = 0;
    int voided = 0;
    int red = 0;
    QString code;
};

// A bill loaded as a bill window loads it. The lines go first.
struct Loaded {
    std::unique_ptr<DataSet> master;
    std::unique_ptr<DataSet> lines;
    ~Loaded()
    {
        lines.reset();
        master.reset();
    }
    Field* m(const char* name) const { return master->field(QString::fromLatin1(name)); }
    Field* l(const char* name) const { return lines->field(QString::fromLatin1(name)); }
};

qint64 sign(qint64 v)
{
    return v < 0 ? -1 : 1;
}

class Client {
public:
    Client(int id, unsigned seed)
        : m_id(id)
        , m_rng(seed)
    {
    }

    void run(qint64 ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            try {
                step();
            } catch (const std::exception& e) {
                err(QStringLiteral("exception: ") + QString::fromUtf8(e.what()));
            }
        }
        std::printf("END %d %d %d\n", m_attempts, m_acknowledged, m_refused);
        std::fflush(stdout);
    }

private:
    int m_id;
    std::mt19937 m_rng;
    billflow::BillLifecycle m_flow;
    int m_serial = 0;
    int m_attempts = 0, m_acknowledged = 0, m_refused = 0;

    int random(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(int percent) { return random(1, 100) <= percent; }
    QString nextToken() { return QStringLiteral("s%1-%2").arg(m_id).arg(++m_serial); }
    QSqlDatabase db() const { return m_flow.database(); }

    // A cent amount of 0.01 .. `cents`/100 yuan, as raw ten-thousandths.
    qint64 someCents(qint64 maxRaw)
    {
        const qint64 cents = std::max<qint64>(1, maxRaw / 100);
        return std::uniform_int_distribution<qint64>(1, cents)(m_rng) * 100;
    }

    // One change, chosen by weight.
    void step()
    {
        struct Choice {
            int weight;
            std::function<void()> run;
        };
        const Choice choices[] = {
            {10, [this] { newIncome(soak::Op::New); }},
            {2, [this] { newIncome(soak::Op::Typed); }},
            {2, [this] { newIncome(soak::Op::Taken); }},
            {10, [this] { editIncome(); }},
            {12, [this] { newCollection(); }},
            {7, [this] { editCollection(); }},
            {14, [this] { stateChange(soak::Op::Audit); }},
            {9, [this] { stateChange(soak::Op::AntiAudit); }},
            {6, [this] { stateChange(soak::Op::Reverse); }},
            {14, [this] { stateChange(soak::Op::Delete); }},
            {7, [this] { stateChange(soak::Op::Void); }},
            {7, [this] { stateChange(soak::Op::Unvoid); }},
        };
        int total = 0;
        for (const Choice& c : choices)
            total += c.weight;
        int roll = random(1, total);
        for (const Choice& c : choices) {
            if ((roll -= c.weight) <= 0)
                return c.run();
        }
    }

    // ------------------------------------------------------------ reading

    std::vector<Listed> list(const Kind& kind)
    {
        std::vector<Listed> rows;
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("select KeyID, RowVersion, AudiFlag, VoidFlag, RedFlag, BillCode from %1")
                    .arg(QString::fromLatin1(kind.table)))) {
            err(QStringLiteral("list %1: %2").arg(kind.table, q.lastError().text()));
            return rows;
        }
        while (q.next())
            rows.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                q.value(4).toInt(), q.value(5).toString()});
        return rows;
    }

    static bool enough(const std::vector<Listed>& bills)
    {
        const auto open = std::count_if(bills.begin(), bills.end(), [](const Listed& r) { return r.audi == 0; });
        return open >= kOpenBills || int(bills.size()) >= kAllBills;
    }

    // A bill of the list; with `prefer` most of the time one that suits the
    // change, else any (so the refusals of every state are tried too).
    const Listed* pick(const std::vector<Listed>& rows, const std::function<bool(const Listed&)>& prefer)
    {
        if (rows.empty())
            return nullptr;
        if (prefer && chance(80)) {
            std::vector<const Listed*> suited;
            for (const Listed& r : rows) {
                if (prefer(r))
                    suited.push_back(&r);
            }
            if (!suited.empty())
                return suited[size_t(random(0, int(suited.size()) - 1))];
        }
        return &rows[size_t(random(0, int(rows.size()) - 1))];
    }

    // The bill `key` (-1: none, for a new bill) with its lines; false when
    // the bill is gone.
    bool load(const Kind& kind, int key, Loaded& b)
    {
        const QString connection = db().connectionName();
        b.master = std::make_unique<DataSet>();
        b.master->setConnectionName(connection);
        b.master->setTableName(QString::fromLatin1(kind.table));
        b.master->setKeyFields(QStringLiteral("KeyID"));
        b.lines = std::make_unique<DataSet>();
        b.lines->setConnectionName(connection);
        b.lines->setTableName(QString::fromLatin1(kind.lines));
        b.lines->setKeyFields(QStringLiteral("KeyID;SecID"));
        if (!b.master->open(QStringLiteral("select * from %1 where KeyID=?").arg(kind.table), {key})) {
            err(QStringLiteral("open %1: %2").arg(kind.table, b.master->lastError()));
            return false;
        }
        if (!b.lines->open(QStringLiteral("select * from %1 where KeyID=?").arg(kind.lines), {key})) {
            err(QStringLiteral("open %1: %2").arg(kind.lines, b.lines->lastError()));
            return false;
        }
        b.lines->setMaster(b.master.get(), QStringLiteral("KeyID"), QStringLiteral("KeyID"));
        return key < 0 || !b.master->isEmpty();
    }

    // ------------------------------------------------------------ reporting

    void acknowledged(const char* op, int type, int key, int version, const QString& token, const QString& code,
        qint64 total, int red)
    {
        ++m_acknowledged;
        std::printf("OK %s %d %d %d %s %s %lld %d\n", op, type, key, version,
            qPrintable(token.isEmpty() ? QStringLiteral("-") : token), qPrintable(code.isEmpty() ? QStringLiteral("-") : code),
            static_cast<long long>(total), red);
        std::fflush(stdout);
    }

    // A refusal: printed when the attempt could meet it, else an error.
    void refused(const char* op, int type, int key, const Outcome& o, const QString& token,
        const std::vector<Refusal>& expected)
    {
        ++m_refused;
        if (std::find(expected.begin(), expected.end(), o.refusal) == expected.end())
            err(QStringLiteral("%1 of bill %2 (type %3) refused unexpectedly: %4 %5")
                    .arg(QString::fromLatin1(op))
                    .arg(key)
                    .arg(type)
                    .arg(QString::fromLatin1(soak::RefusalName(o.refusal)), o.message));
        else if (o.refusal == Refusal::Changed && !o.message.endsWith(soak::kChangedText))
            err(QStringLiteral("the refusal of a changed bill reads \"%1\"").arg(o.message));
        else if (o.message.isEmpty())
            err(QStringLiteral("%1 of bill %2 refused (%3) without a message")
                    .arg(QString::fromLatin1(op))
                    .arg(key)
                    .arg(QString::fromLatin1(soak::RefusalName(o.refusal))));
        std::printf("NO %s %d %d %s %s %s\n", op, type, key, soak::RefusalName(o.refusal),
            qPrintable(token.isEmpty() ? QStringLiteral("-") : token), qPrintable(oneLine(o.message)));
        std::fflush(stdout);
    }

    // What a save promises either way: on success the master holds the
    // stored version and code and nothing is pending; on a refusal nothing
    // of what the user typed is lost.
    void saved(const char* op, const Kind& kind, Loaded& b, int key, const QString& token, const Outcome& o,
        const std::vector<Refusal>& expected)
    {
        ++m_attempts;
        if (!o.ok()) {
            if (b.master->changeCount() == 0)
                err(QStringLiteral("a refused save of bill %1 dropped its changes").arg(key));
            refused(op, kind.type, key, o, token, expected);
            return;
        }
        if (b.master->changeCount() != 0)
            err(QStringLiteral("bill %1 saved with changes still pending").arg(key));
        if (o.keyID != key)
            err(QStringLiteral("bill %1 saved as %2").arg(key).arg(o.keyID));
        if (b.m("RowVersion")->asInt() != o.rowVersion)
            err(QStringLiteral("bill %1 saved as version %2, the master holds %3")
                    .arg(key)
                    .arg(o.rowVersion)
                    .arg(b.m("RowVersion")->asInt()));
        const QString code = b.m("BillCode")->asString();
        if (!o.billCode.isEmpty() && o.billCode != code)
            err(QStringLiteral("bill %1 stored code %2, the master holds %3").arg(key).arg(o.billCode, code));
        acknowledged(op, kind.type, key, o.rowVersion, token, code, b.m("TotalAmt")->asMoney().raw(), 0);
    }

    // A short pause between reading a bill and changing it, as a user takes,
    // so that other users' changes fall in between.
    void think() { QThread::usleep(unsigned(random(0, 3000))); }

    // ------------------------------------------------------------ new bills

    void fillMaster(Loaded& b, int key, const QString& code, const QString& token)
    {
        b.master->append();
        b.m("KeyID")->setInt(key);
        b.m("BillCode")->setString(code);
        b.m("BillDate")->setDate(kWorkDate);
        b.m("ModiOpID")->setInt(1);
        b.m("SaveTime")->setString(Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        for (const char* flag : {"AudiFlag", "VoidFlag", "RedFlag", "TradTempFlag"})
            b.m(flag)->setInt(0);
        b.m("OuterFlag")->setInt(1);
        b.m("TraderID")->setInt(kTrader);
        b.m("AccountID")->setInt(kAccount);
        b.m("Remark")->setString(token);
    }

    // Lines of 0.01 .. 5,000.00, a fifth of the bills negative, some with a
    // part received on the spot.
    void incomeLine(Loaded& b, int secID, qint64 sgn)
    {
        const qint64 amt = sgn * someCents(soak::kMaxLineAmt);
        const qint64 done = chance(25) ? sgn * (someCents(std::abs(amt)) / 2 / 100 * 100) : 0;
        b.lines->append();
        b.l("SecID")->setInt(secID);
        b.l("RowNo")->setInt(secID);
        b.l("ItemID")->setInt(kItem);
        b.l("Amt")->setMoney(Money::fromRaw(amt));
        b.l("DoneAmt")->setMoney(Money::fromRaw(done));
        b.l("FnshAmt")->setMoney(Money());
        b.lines->post();
    }

    void incomeTotals(Loaded& b)
    {
        qint64 total = 0, done = 0;
        for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next()) {
            total += b.l("Amt")->asMoney().raw();
            done += b.l("DoneAmt")->asMoney().raw();
        }
        b.m("TotalAmt")->setMoney(Money::fromRaw(total));
        b.m("TotalDoneAmt")->setMoney(Money::fromRaw(done));
    }

    // op New: a code the program proposes; Taken: proposed, but another bill
    // holds it, so it must move on; Typed: typed, another bill holds it, so
    // it is refused unless that bill went meanwhile.
    void newIncome(const char* op)
    {
        const std::vector<Listed> bills = list(kIncome);
        if (enough(bills))
            return editIncome();
        QString code = NewBillCode(db(), QStringLiteral("M_RInvo"), QString(), 4, kWorkDate);
        const bool typed = std::string_view(op) == soak::Op::Typed;
        if (std::string_view(op) != soak::Op::New) {
            const Listed* other = pick(bills, [](const Listed& r) { return r.red != 2; });
            if (!other)
                return;
            code = other->code;
        }
        Loaded b;
        load(kIncome, -1, b);
        const int key = NewKeyID(QStringLiteral("M_RInvo"));
        const QString token = nextToken();
        fillMaster(b, key, code, token);
        b.m("DueDay")->setInt(0);
        b.m("DueDate")->setDate(kWorkDate);
        const qint64 sgn = chance(20) ? -1 : 1;
        const int lines = random(1, 3);
        for (int s = 1; s <= lines; ++s)
            incomeLine(b, s, sgn);
        incomeTotals(b);
        b.master->post();
        const Outcome o = m_flow.Save(BillRef {kIncome.type, key, 0, code}, b.master.get(), true, !typed);
        // The code stays only when its bill went meanwhile.
        if (o.ok() && std::string_view(op) == soak::Op::Taken && b.m("BillCode")->asString() == code
            && QueryCount(db(), QStringLiteral("select count(*) from M_RInvo where BillCode=? and KeyID<>?"), {code, key}) > 0)
            err(QStringLiteral("the proposed code %1 another bill holds did not move on").arg(code));
        if (typed)
            saved(op, kIncome, b, key, token, o, {Refusal::CodeTaken});
        else
            saved(op, kIncome, b, key, token, o, {});
    }

    struct OpenLine {
        int key, secID;
        qint64 amt, open;
    };

    std::vector<OpenLine> openLines()
    {
        std::vector<OpenLine> rows;
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral(
                "select S.KeyID, S.SecID, S.Amt, S.Amt - coalesce(S.DoneAmt, 0) - coalesce(S.FnshAmt, 0) from M_RInvoS S "
                "join M_RInvo M on M.KeyID = S.KeyID where M.AudiFlag = 1 and M.VoidFlag = 0 and M.RedFlag = 0 "
                "and S.Amt <> coalesce(S.DoneAmt, 0) + coalesce(S.FnshAmt, 0)"))) {
            err(QStringLiteral("open lines: ") + q.lastError().text());
            return rows;
        }
        while (q.next()) {
            const OpenLine l {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toLongLong(), q.value(3).toLongLong()};
            if (sign(l.open) == sign(l.amt))
                rows.push_back(l);
        }
        return rows;
    }

    // What a settlement line settles: within what is open as read, above it
    // (refused unless others freed some meanwhile), or above anything any
    // line can have open (always refused).
    qint64 settleAmount(qint64 amt, qint64 open)
    {
        const int roll = random(1, 100);
        if (roll <= 12)
            return sign(amt) * (soak::kMaxLineAmt + someCents(soak::kMaxLineAmt));
        if (roll <= 25)
            return open + sign(amt) * someCents(100 * 10000);
        return sign(amt) * someCents(std::abs(open));
    }

    void newCollection()
    {
        if (enough(list(kCollection)))
            return editCollection();
        std::vector<OpenLine> open = openLines();
        if (open.empty())
            return newIncome(soak::Op::New);
        std::shuffle(open.begin(), open.end(), m_rng);
        open.resize(std::min<size_t>(open.size(), size_t(random(1, 2))));
        const QString code = NewBillCode(db(), QStringLiteral("M_Coll"), QString(), 4, kWorkDate);
        Loaded b;
        load(kCollection, -1, b);
        const int key = NewKeyID(QStringLiteral("M_Coll"));
        const QString token = nextToken();
        fillMaster(b, key, code, token);
        b.m("BillKind")->setInt(0);
        b.m("UsePreFlag")->setInt(0);
        b.m("Discount")->setDouble(1);
        qint64 total = 0;
        int secID = 0;
        for (const OpenLine& l : open) {
            const qint64 amt = settleAmount(l.amt, l.open);
            total += amt;
            b.lines->append();
            b.l("SecID")->setInt(++secID);
            b.l("RowNo")->setInt(secID);
            b.l("RefKeyID")->setInt(l.key);
            b.l("RefSecID")->setInt(l.secID);
            b.l("Amt")->setMoney(Money::fromRaw(amt));
            b.lines->post();
        }
        b.m("TotalAmt")->setMoney(Money::fromRaw(total));
        b.m("FactAmt")->setMoney(Money::fromRaw(total));
        b.master->post();
        think();
        const Outcome o = m_flow.Save(BillRef {kCollection.type, key, 0, code}, b.master.get(), true, true);
        settled(soak::Op::New, b, key, token, o);
    }

    // A settlement's save; one that settles more than any line can have open
    // is an Over and must be refused.
    void settled(const char* op, Loaded& b, int key, const QString& token, const Outcome& o)
    {
        for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next()) {
            if (std::abs(b.l("Amt")->asMoney().raw()) > soak::kMaxLineAmt)
                op = soak::Op::Over;
        }
        if (std::string_view(op) == soak::Op::Over && o.ok())
            err(QStringLiteral("collection %1 settling more than any line can have open was accepted").arg(key));
        saved(op, kCollection, b, key, token, o,
            {Refusal::OverSettled, Refusal::Gone, Refusal::Changed, Refusal::Audited, Refusal::Voided,
                Refusal::NotAudited, Refusal::Reversed, Refusal::Red});
    }

    // ------------------------------------------------------------ edits

    void editIncome()
    {
        const std::vector<Listed> bills = list(kIncome);
        const Listed* bill = pick(bills, [](const Listed& r) { return r.audi == 0 && r.voided == 0; });
        if (!bill)
            return newIncome(soak::Op::New);
        Loaded b;
        if (!load(kIncome, bill->key, b))
            return;
        const BillRef ref {kIncome.type, bill->key, int(b.m("RowVersion")->asInt()), b.m("BillCode")->asString()};
        const QString token = nextToken();
        b.m("Remark")->setString(token);
        b.lines->first();
        const qint64 sgn = b.lines->isEmpty() ? 1 : sign(b.l("Amt")->asMoney().raw());
        int maxSec = 0;
        for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next())
            maxSec = std::max(maxSec, int(b.l("SecID")->asInt()));
        for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next()) {
            if (chance(60)) {
                b.l("Amt")->setMoney(Money::fromRaw(sgn * someCents(soak::kMaxLineAmt)));
                b.l("DoneAmt")->setMoney(Money());
                b.lines->post();
            }
        }
        if (b.lines->recordCount() > 1 && chance(20)) {
            b.lines->setRow(random(0, b.lines->recordCount() - 1));
            b.lines->deleteRecord();
        } else if (chance(20)) {
            incomeLine(b, maxSec + 1, sgn);
        }
        incomeTotals(b);
        b.master->post();
        think();
        const Outcome o = m_flow.Save(ref, b.master.get(), false, false);
        saved(soak::Op::Edit, kIncome, b, bill->key, token, o,
            {Refusal::Gone, Refusal::Changed, Refusal::Audited, Refusal::Voided, Refusal::OverSettled});
    }

    void editCollection()
    {
        const std::vector<Listed> bills = list(kCollection);
        const Listed* bill = pick(bills, [](const Listed& r) { return r.audi == 0 && r.voided == 0 && r.red == 0; });
        if (!bill)
            return newCollection();
        Loaded b;
        if (!load(kCollection, bill->key, b))
            return;
        const BillRef ref {kCollection.type, bill->key, int(b.m("RowVersion")->asInt()), b.m("BillCode")->asString()};
        const QString token = nextToken();
        b.m("Remark")->setString(token);
        // A red bill keeps its lines: they undo the bill it reversed.
        if (b.m("RedFlag")->asInt() != 2) {
            const bool counting = b.m("VoidFlag")->asInt() == 0 && b.m("BillKind")->asInt() == 0;
            for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next()) {
                if (!chance(50))
                    continue;
                const QVariantList ref = {b.l("RefKeyID")->asInt(), b.l("RefSecID")->asInt()};
                QSqlQuery q(db());
                q.prepare(QStringLiteral("select Amt, Amt - coalesce(DoneAmt, 0) - coalesce(FnshAmt, 0) from M_RInvoS "
                                         "where KeyID = ? and SecID = ?"));
                q.addBindValue(ref[0]);
                q.addBindValue(ref[1]);
                if (!q.exec() || !q.next())
                    continue;
                const qint64 amt = q.value(0).toLongLong();
                const qint64 open = q.value(1).toLongLong() + (counting ? b.l("Amt")->asMoney().raw() : 0);
                if (open == 0 || sign(open) != sign(amt))
                    continue;
                b.l("Amt")->setMoney(Money::fromRaw(settleAmount(amt, open)));
                b.lines->post();
            }
            if (b.lines->recordCount() > 1 && chance(15)) {
                b.lines->setRow(random(0, b.lines->recordCount() - 1));
                b.lines->deleteRecord();
            }
            qint64 total = 0;
            for (bool more = b.lines->first(); more && !b.lines->eof(); more = b.lines->next())
                total += b.l("Amt")->asMoney().raw();
            b.m("TotalAmt")->setMoney(Money::fromRaw(total));
            b.m("FactAmt")->setMoney(Money::fromRaw(total));
        }
        b.master->post();
        think();
        const Outcome o = m_flow.Save(ref, b.master.get(), false, false);
        settled(soak::Op::Edit, b, bill->key, token, o);
    }

    // ------------------------------------------------------------ state changes

    void stateChange(const char* op)
    {
        const Kind& kind = chance(50) ? kIncome : kCollection;
        const std::vector<Listed> bills = list(kind);
        const std::string_view o = op;
        std::function<bool(const Listed&)> prefer;
        if (o == soak::Op::Audit || o == soak::Op::Delete || o == soak::Op::Void)
            prefer = [](const Listed& r) { return r.audi == 0 && r.voided == 0; };
        else if (o == soak::Op::AntiAudit || o == soak::Op::Reverse)
            prefer = [](const Listed& r) { return r.audi == 1 && r.red == 0; };
        else
            prefer = [](const Listed& r) { return r.voided == 1; };
        const Listed* bill = pick(bills, prefer);
        if (!bill)
            return newIncome(soak::Op::New);
        const BillRef ref {kind.type, bill->key, bill->version, bill->code};
        think();
        Outcome out;
        std::vector<Refusal> expected;
        if (o == soak::Op::Audit) {
            out = m_flow.Audit(ref);
            expected = {Refusal::Gone, Refusal::Changed, Refusal::Audited, Refusal::Voided};
        } else if (o == soak::Op::AntiAudit) {
            out = m_flow.AntiAudit(ref);
            expected = {Refusal::Gone, Refusal::Changed, Refusal::NotAudited, Refusal::Reversed, Refusal::FollowUp,
                Refusal::DrawnOn};
        } else if (o == soak::Op::Reverse) {
            out = m_flow.Reverse(ref, kWorkDate);
            expected = {Refusal::Gone, Refusal::Changed, Refusal::NotAudited, Refusal::Reversed, Refusal::Red,
                Refusal::FollowUp};
        } else if (o == soak::Op::Delete) {
            out = m_flow.Delete(ref);
            // Deleting or voiding a red collection puts back what the bill it
            // reversed settles, which others may have settled meanwhile.
            expected = {Refusal::Gone, Refusal::Changed, Refusal::Audited, Refusal::Voided, Refusal::DrawnOn,
                Refusal::OverSettled};
        } else if (o == soak::Op::Void) {
            out = m_flow.Void(ref);
            expected = {Refusal::Gone, Refusal::Changed, Refusal::Audited, Refusal::Voided, Refusal::Template,
                Refusal::DrawnOn, Refusal::OverSettled};
        } else {
            out = m_flow.Unvoid(ref);
            expected = {Refusal::Gone, Refusal::Changed, Refusal::NotVoided, Refusal::OverSettled};
        }
        ++m_attempts;
        if (!out.ok()) {
            refused(op, kind.type, bill->key, out, QString(), expected);
            return;
        }
        if (o == soak::Op::Reverse) {
            if (out.keyID <= 0 || out.keyID == bill->key)
                err(QStringLiteral("the reversal of bill %1 names red bill %2").arg(bill->key).arg(out.keyID));
            acknowledged(op, kind.type, bill->key, out.rowVersion, QString(), out.billCode, 0, out.keyID);
        } else {
            acknowledged(op, kind.type, bill->key, out.rowVersion, QString(), QString(), 0, 0);
        }
    }
};
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: tarn_billflow_client <home> <account set> <client> <seconds> <seed>\n");
        return 2;
    }
    // The service asks nothing and tells nothing: its outcome says it all.
    ScriptedPrompt prompt;
    prompt.handler = [](const PromptRequest& r) {
        err(QStringLiteral("prompt: ") + r.text);
        return PromptAnswer {};
    };
    AppHome::setHomeDir(args[1]);
    if (!LinkData().ConnectAccountSet(args[2], false)) {
        err(QStringLiteral("cannot open ") + args[2]);
        return 1;
    }
    CreateFundOptions();
    CurrLogin.OpID = 1;
    CurrLogin.OpName = QStringLiteral("系统管理员");
    CurrLogin.WorkDate = kWorkDate;
    LoadOperatorRights(1);
    Clock::setFixedDate(kWorkDate.addDays(5));
    {
        Client client(args[3].toInt(), args[5].toUInt() * 7919u + args[3].toUInt());
        client.run(qint64(args[4].toDouble() * 1000));
    }
    LinkData().CloseAll();
    return g_errors == 0 ? 0 : 1;
}

// A bounded, repeatable fuzz run over the three readers of outside files: the
// print-template loader with the renderer and exports behind it, the layout
// description in a report's ini text, and the backup check. Each seed (the
// files in corpus/, inputs that once crashed, plus layouts made here) is
// mutated a fixed number of times from a fixed seed; every mutant must be read
// or refused without a crash. Built with TARN_SANITIZE the same run goes under
// AddressSanitizer and UndefinedBehaviorSanitizer.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "DbServer.h"
#include "FilterGRInfo.h"
#include "LinkDM.h"
#include "MemIni.h"
#include "PrintSeam.h"
#include "Report.h"
#include "ReportPages.h"
#include "ReportSamples.h"
#include "TestHome.h"

namespace {

// How many mutants each seed gets; TARN_FUZZ_CASES raises it for a longer run.
int casesPerSeed(int normal)
{
    const int asked = qEnvironmentVariableIntValue("TARN_FUZZ_CASES");
    return asked > 0 ? asked : normal;
}

QList<QByteArray> corpus(const QString& suffix)
{
    QList<QByteArray> seeds;
    const QDir dir(QStringLiteral(TARN_FUZZ_CORPUS));
    for (const QString& name : dir.entryList({"*" + suffix}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            seeds << f.readAll();
    }
    return seeds;
}

// Byte-level damage: flips, extreme bytes, cut, duplicated and dropped runs.
QByteArray mutateBytes(QByteArray data, QRandomGenerator& rng)
{
    const int edits = 1 + int(rng.bounded(8));
    for (int e = 0; e < edits && !data.isEmpty(); ++e) {
        const int at = int(rng.bounded(data.size()));
        switch (rng.bounded(6)) {
        case 0:
            data[at] = char(data[at] ^ (1 << rng.bounded(8)));
            break;
        case 1: {
            static const char extremes[] = {0, '\xff', '\x7f', '\x80', '"', '{', '}', '[', ']', ',', '-', '9'};
            data[at] = extremes[rng.bounded(int(sizeof(extremes)))];
            break;
        }
        case 2:
            data.truncate(at);
            break;
        case 3:
            data.insert(at, data.mid(int(rng.bounded(data.size())), int(rng.bounded(64))));
            break;
        case 4:
            data.remove(at, int(rng.bounded(64)));
            break;
        default:
            data.insert(at, QByteArray::number(qint64(rng.generate64())));
            break;
        }
    }
    return data;
}

// Structure-level damage to a JSON template, so mutants get past the parser:
// members dropped, numbers made extreme, types swapped, arrays emptied.
QJsonValue mutateJson(const QJsonValue& v, QRandomGenerator& rng, int depth)
{
    const int roll = int(rng.bounded(100));
    if (v.isObject()) {
        QJsonObject o = v.toObject();
        const QStringList keys = o.keys();
        for (const QString& k : keys) {
            // The file's identity stays, so the mutant reaches the layout behind it.
            if (depth == 0 && (k == QLatin1String("format") || k == QLatin1String("version")))
                continue;
            if (rng.bounded(100) < 2) {
                o.remove(k);
                continue;
            }
            o.insert(k, mutateJson(o.value(k), rng, depth + 1));
        }
        return o;
    }
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        if (roll < 2)
            return QJsonArray();
        for (int i = 0; i < a.size(); ++i)
            a[i] = mutateJson(a[i], rng, depth + 1);
        if (roll < 4 && !a.isEmpty())
            a.append(a.first());
        return a;
    }
    if (roll >= 3)
        return v;
    static const QJsonValue odd[] = {QJsonValue(-1), QJsonValue(0), QJsonValue(1e9), QJsonValue(-1e9),
        QJsonValue(2147483647), QJsonValue(QString()), QJsonValue(QStringLiteral("x")), QJsonValue(true),
        QJsonValue(QJsonValue::Null), QJsonValue(QJsonArray()), QJsonValue(QJsonObject())};
    return odd[rng.bounded(int(std::size(odd)))];
}

// Everything a loaded template is used for: generation, pages, painting,
// preview and every export.
bool useTemplate(const QByteArray& data, const QString& dir, int n)
{
    rpt::Report report;
    if (!report.loadFromData(data))
        return false;
    static const QList<SampleRow> rows = SampleRows(25);
    auto source = SampleSource(rows);
    report.setDataSource(source.get());
    report.generate();
    if (auto pages = report.paginate(); pages && pages->pageCount() > 0) {
        const int count = std::min(pages->pageCount(), 3);
        for (int p = 0; p < count; ++p)
            RenderPageImage(*pages, p, 20);
    }
    for (rpt::ExportType type :
        {rpt::ExportType::Excel, rpt::ExportType::Pdf, rpt::ExportType::Csv, rpt::ExportType::Html}) {
        report.exportDirect(type, dir + QString("/m%1-%2").arg(n).arg(int(type)));
    }
    return true;
}

class Fuzz : public ::testing::Test {
protected:
    TestHome home;
    CapturingPrintService printing; // nothing reaches a printer
};

} // namespace

TEST_F(Fuzz, TemplatesAreReadOrRefusedNeverCrash)
{
    QList<QByteArray> seeds = corpus(".grf");
    ASSERT_FALSE(seeds.isEmpty()) << "the corpus is missing";
    QRandomGenerator rng(7101);
    const int cases = casesPerSeed(100);
    int n = 0, loaded = 0;
    for (const QByteArray& seed : std::as_const(seeds)) {
        const QJsonDocument doc = QJsonDocument::fromJson(seed);
        for (int i = 0; i < cases; ++i, ++n) {
            SCOPED_TRACE(n);
            const QByteArray mutant = (i % 2 == 0 && doc.isObject())
                ? QJsonDocument(mutateJson(doc.object(), rng, 0).toObject()).toJson()
                : mutateBytes(seed, rng);
            loaded += useTemplate(mutant, home.path(), n);
            home.prompt().clear();
        }
    }
    // Enough mutants (most of the structural half) get past the loader to
    // exercise the renderer and the exports.
    EXPECT_GT(loaded, n / 8) << loaded << " of " << n;
}

TEST_F(Fuzz, LayoutIniTextIsReadOrRefusedNeverCrash)
{
    const QList<QByteArray> seeds = corpus(".ini");
    ASSERT_FALSE(seeds.isEmpty()) << "the corpus is missing";
    QRandomGenerator rng(7102);
    const int cases = casesPerSeed(60);
    int n = 0;
    for (const QByteArray& seed : seeds) {
        for (int i = 0; i < cases; ++i, ++n) {
            SCOPED_TRACE(n);
            TRLReportInfo info;
            info.LoadFromIni(TMemIni(mutateBytes(seed, rng)));
            rpt::Report report;
            info.BuildLayout(report, QStringLiteral("条件"), QDateTime(QDate(2026, 12, 13), QTime(9, 0)),
                TRLReportInfo::Totals::Subtotal);
            static const QList<SampleRow> rows = SampleRows(25);
            auto source = SampleSource(rows);
            report.setDataSource(source.get());
            report.generate();
            if (auto pages = report.paginate(); pages && pages->pageCount() > 0)
                RenderPageImage(*pages, 0, 20);
            home.prompt().clear();
        }
    }
}

TEST_F(Fuzz, DamagedBackupsAreRefusedNeverCrash)
{
    // An account set as the program makes them, from a template backup: both
    // servers back such a one up.
    home.openAccountSet(QStringLiteral("VexaFundTemp.mdk"), QStringLiteral("VexaFund_F"));
    const QString backup = home.path() + "/f.mdk";
    ASSERT_TRUE(Server().backup(QStringLiteral("VexaFund_F"), backup));
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray seed = f.readAll();
    f.close();
    QRandomGenerator rng(7103);
    const int cases = casesPerSeed(40);
    int accepted = 0;
    for (int i = 0; i < cases; ++i) {
        SCOPED_TRACE(i);
        const QString file = home.path() + QString("/b%1.mdk").arg(i);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Keep SQLite's header so the damage reaches the pages behind it.
        QByteArray mutant = seed.left(100) + mutateBytes(seed.mid(100), rng);
        out.write(mutant);
        out.close();
        BackupNames names;
        accepted += Server().readBackupNames(file, &names) == BackupCheck::Ok;
    }
    // A damaged file passes only when the damage missed everything it holds.
    EXPECT_LT(accepted, cases);
}

// Writes the made seeds into TARN_FUZZ_WRITE_CORPUS: the sample report's
// template, a template without a detail grid (it once crashed every output)
// and a layout description. Run by hand when the formats change.
TEST(FuzzCorpus, DISABLED_Write)
{
    const QString dir = qEnvironmentVariable("TARN_FUZZ_WRITE_CORPUS");
    if (dir.isEmpty())
        GTEST_SKIP();
    TestHome home;
    auto write = [&](const QString& name, const QByteArray& data) {
        QFile f(dir + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    rpt::Report sample;
    BuildSampleLayout(sample);
    write("sample.grf", sample.saveToData());
    rpt::Report letter;
    letter.title = QStringLiteral("通知");
    letter.recordset().addField("KeyID", rpt::FieldType::Integer);
    rpt::ReportSection* header = letter.addReportHeader("RLReportHeader");
    header->height = 2;
    header->addStaticBox("sbMainTitle", QStringLiteral("付款通知"));
    write("crash-no-detail-grid.grf", letter.saveToData());

    TRLReportInfo info;
    info.AddColumn("BillDate", rdtDate, true, 80, QStringLiteral("日期"));
    info.AddColumn("BillCode", rdtText, true, 96, QStringLiteral("单据编号"));
    info.AddColumn("DeptName", rdtText, true, 70, QStringLiteral("部门"));
    info.AddGroupedColumn("DebitAmt", rdtAmount, 1, "GroupAmt", true, 90, QStringLiteral("金额|借方"));
    info.AddGroupedColumn("CreditAmt", rdtAmount, 2, "GroupAmt", true, 90, QStringLiteral("金额|贷方"));
    info.AddSummary("DebitAmt", 1);
    info.SetGroupBy("DeptName", "DeptName");
    TMemIni ini;
    info.SaveToIni(ini);
    QFile out(dir + "/layout.ini");
    if (out.open(QIODevice::WriteOnly))
        out.write(ini.Text());
}

// The report window framework, driven as a user drives it: two small reports
// over the sample company's income bills (a summary by trader and its detail).
#include "RptBase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "AppPaths.h"
#include "BillTypes.h"
#include "Clock.h"
#include "FilterPub.h"
#include "FilterReport.h"
#include "FilterSaveAs.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "MemIni.h"
#include "ModalDriver.h"
#include "PermitPub.h"
#include "Report.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "ReportTestSupport.h"
#include "ReportViewer.h"
#include "SysWaitingForm.h"
#include "TestHome.h"
#include "TestPg.h"
#include "WindowRegistry.h"

namespace {
// This is the bill type a detail row opens: DetailBillType returns it, and the drill-down test
// registers its bill window under BillClassOfType and BillModuleOfType of it.
constexpr int kRInvo = 10; // 收入单

// Each statement sits between two --name markers, and GetSQLSection is called with their shared
// prefix. ##sql001 is where ApplyConditions puts the active conditions. It is lower-case here and
// upper-case in the detail statement, and the marker test depends on that difference.
const char* const kSummarySQL = R"SQL(
--SQLByTrader001
select B.TraderID, T.Code as TraderCode,
  (case when B.TraderID is not null then T.Name else '【未指定】' end) as TraderName,
  sum(B.TotalAmt) as TotalAmt
from M_RInvo B left join T_Trader T on T.KeyID = B.TraderID
where B.VoidFlag = 0 ##sql001
group by B.TraderID, T.Code, T.Name
--SQLByTrader002
)SQL";

const char* const kDetailSQL = R"SQL(
--SQLDetail001
select B.KeyID, B.BillDate, B.BillCode, B.TraderID, T.Name as TraderName, B.TotalAmt
from M_RInvo B left join T_Trader T on T.KeyID = B.TraderID
where B.VoidFlag = 0 ##SQL001
--SQLDetail002
)SQL";

// A summary report over income bills grouped by trader. Its objectName is the key for the
// remembered period, the schemes and the registry. runs counts BuildSQL calls, so a test can tell
// whether an action ran the report again.
class TRptTestHZForm : public TRptBaseSummaryForm {
public:
    TRptTestHZForm()
    {
        setObjectName("RptRInvoHZForm");
        SetBaseCaption("收入单测试汇总表");
        qrySQL = kSummarySQL;
    }
    void InitConditions() override
    {
        TRptBaseSummaryForm::InitConditions();
        // The start period comes from ReportStartPeriod with 4 as the fallback. So the first open
        // is at all dates, a remembered preset comes back, and a remembered custom period falls
        // back to 4.
        Conditions().AddDateFilter("BillDate", "单据日期", 0, ReportStartPeriod(objectName(), 4), ftDate, "B.BillDate");
        AddStandardCondition("TraderID", "B.");
        AddStandardCondition("Remark", "B.");
    }
    void InitColumns() override
    {
        TRptBaseSummaryForm::InitColumns();
        // TraderID is fetched for the drill-down but is DataOnly. The sort-list test shows it is
        // not offered there.
        Layout().AddColumn("TraderID", rdtInteger, false, 0, "")->DataOnly = true;
        Layout().AddColumn("TraderCode", rdtText, true, 100, "编码");
        Layout().AddColumn("TraderName", rdtText, true, 180, "名称")->Mandatory = true;
        Layout().AddColumn("TotalAmt", rdtAmount, true, 120, "应收总额");
        Layout().AddSummary("TotalAmt", 1);
        // Default and current order are both TraderCode. Choosing 默认, or loading a stored order
        // that names no column, brings FOrderByField back to this default.
        Layout().FDefaultOrderByField = Layout().FOrderByField = "TraderCode";
    }
    void BuildSQL() override
    {
        ++runs;
        // The conditions replace the marker first, and then the order clause is appended to the
        // end. The sort test checks this with endsWith.
        SetReportSQL(ApplyConditions(GetSQLSection("SQLByTrader")) + GetSummaryOrderBy());
    }
    // DrillDown opens the class registered as TRptTestMXForm and carries the current row's
    // TraderID into the detail's TraderID filter. The drill-down test shows the period goes along
    // too.
    void OpenDetail() override { DrillDown("TRptTestMXForm", "TraderID", "TraderID"); }
    int runs = 0;
};

// This is the detail report the summary drills into. It shares the window name RptRInvoMXForm with
// the period tests, so what one test remembers is seen by the next only within the same TestHome.
class TRptTestMXForm : public TRptDetailNormForm {
public:
    TRptTestMXForm()
    {
        setObjectName("RptRInvoMXForm");
        SetBaseCaption("收入单测试明细表");
        qrySQL = kDetailSQL;
    }
    void InitConditions() override
    {
        TRptDetailNormForm::InitConditions();
        Conditions().AddDateFilter("BillDate", "单据日期", 0, ReportStartPeriod(objectName(), 4), ftDate, "B.BillDate");
        AddStandardCondition("TraderID", "B.");
    }
    void InitColumns() override
    {
        TRptDetailNormForm::InitColumns();
        Layout().AddColumn("KeyID", rdtInteger, false, 0, "")->DataOnly = true;
        Layout().AddColumn("BillDate", rdtDate, true, 90, "单据日期");
        Layout().AddColumn("BillCode", rdtText, true, 120, "单据编号");
        Layout().AddColumn("TraderName", rdtText, true, 180, "往来单位");
        Layout().AddColumn("TotalAmt", rdtAmount, true, 120, "金额");
        Layout().AddSummary("TotalAmt", 1);
        // Rows are grouped by TraderID and labelled by TraderName. GetDetailOrderBy puts
        // FGroupOrderByField before the order field, for example " order by B.TraderID,
        // B.BillDate".
        Layout().SetGroupBy("TraderID", "TraderName");
        Layout().FGroupOrderByField = "B.TraderID";
        Layout().FDefaultOrderByField = Layout().FOrderByField = "B.BillDate";
    }
    int DetailBillType() const override { return kRInvo; }
    void BuildSQL() override { SetReportSQL(ApplyConditions(GetSQLSection("SQLDetail")) + GetDetailOrderBy()); }
};

// A report whose statement takes as long as the test wants.
class TRptSlowForm : public TRptBaseOtherForm {
public:
    TRptSlowForm() { setObjectName("RptSlowForm"); }
    void InitColumns() override
    {
        TRptBaseOtherForm::InitColumns();
        Layout().AddColumn("N", rdtInteger, true, 80, "数");
    }
    // There is no grouping here: the rows go into a plain grid, so the column helper reads N
    // straight from the recordset.
    void BuildGroups(rpt::Report& report) override { BuildGrid(report); }
    void BuildSQL() override { SetReportSQL(sql); }
    QString sql;
};

class RptBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is fixed so every preset resolves to known dates. For example, preset 4 gives
        // 2026-12-01 to 2026-12-31, and 9 gives 2026-01-01 to 2026-12-13, which the drill-down
        // count uses.
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        // DrillDown finds the detail class through this registration, and findOpen looks it up by
        // module name. The factories build the test forms here in place of any real ones.
        WindowRegistry::registerWindow("TRptTestHZForm", "RptRInvoHZForm", [] { return new TRptTestHZForm; });
        WindowRegistry::registerWindow("TRptTestMXForm", "RptRInvoMXForm", [] { return new TRptTestMXForm; });
    }
    // The clock is reset so a fixed date does not leak into later suites.
    void TearDown() override { Clock::reset(); }

    template <class T> T* open()
    {
        auto* w = new T;
        // Opening with true leaves the report already run, as the checks right after open show:
        // records(first) is 17 and the deadline form's runs is 1.
        w->InitReport(true);
        w->show();
        return w;
    }
    // FirstTestInt returns -1 when the statement gives no row, and a failing statement fails the
    // test.
    static qint64 count(const QString& sql) { return FirstTestInt(sql); }
    static QStringList column(rpt::Report& report, const QString& field)
    {
        QStringList out;
        // The recordset's current row is moved through every record to read the field as text. The
        // cursor is left on the last record, so callers must not rely on its position.
        for (int r = 0; r < report.recordset().rowCount(); ++r) {
            report.recordset().setCurrent(r);
            out << report.findField(field).asString();
        }
        return out;
    }
    static QSet<QString> distinct(rpt::Report& report, const QString& field)
    {
        const QStringList values = column(report, field);
        return QSet<QString>(values.begin(), values.end());
    }
    static int records(TRptBaseGridForm* w) { return w->Report->recordset().rowCount(); }
    // Double-clicks the record whose field has that value.
    static void doubleClickRecord(TRptBaseGridForm* w, const QString& field, const QString& value)
    {
        QTableView* view = w->ReportViewer->tableView();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            // View rows that map to no record carry a negative RecordRole and are skipped. The
            // record is made current so findField reads that row's value.
            const int record = index.data(rpt::ReportTableModel::RecordRole).toInt();
            if (record < 0)
                continue;
            w->Report->recordset().setCurrent(record);
            if (w->Report->findField(field).asString() != value)
                continue;
            // The cell is made current and then clicked before the double-click. The double-click
            // lands on the matching record's first column.
            view->setCurrentIndex(index);
            const QRect cell = view->visualRect(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
        ADD_FAILURE() << "no record with " << field.toStdString() << " = " << value.toStdString();
    }

    TestHome home;
};
} // namespace

TEST_F(RptBase, APeriodWindowStartsAtAllDatesThenAtTheRememberedPreset)
{
    // Closed at a preset: the next window starts there; closed at "自定义":
    // the report's own default (本月).
    const struct {
        int chosen;
        // Each case chooses a period, closes, reopens and checks. Presets are remembered as
        // chosen, 24 (custom) reopens at the report's fallback 4, and 0 is remembered as all
        // dates.
        int reopened;
    } cases[] = {{4, 4}, {13, 13}, {24, 4}, {0, 0}};
    auto* first = open<TRptTestHZForm>();
    EXPECT_EQ(first->cmbPeriod->currentIndex(), 0) << "never opened: 所有日期";
    EXPECT_EQ(first->Layout().sSubTitle0, "所有日期");
    EXPECT_EQ(records(first), 17) << "every trader, and the bills without one";
    first->close();
    for (const auto& c : cases) {
        auto* w = open<TRptTestHZForm>();
        // setCurrentIndex does not emit activated, because Qt sends that only for user choices. So
        // the signal is emitted by hand, as a user's choice would be.
        w->cmbPeriod->setCurrentIndex(c.chosen);
        emit w->cmbPeriod->activated(c.chosen);
        w->close();
        auto* again = open<TRptTestHZForm>();
        EXPECT_EQ(again->cmbPeriod->currentIndex(), c.reopened) << "closed at " << c.chosen;
        again->close();
    }
}

TEST_F(RptBase, APresetRunsTheReportOverItsDatesAndNamesThemInTheSubtitle)
{
    auto* w = open<TRptTestHZForm>();
    const int runs = w->runs;
    w->cmbPeriod->setCurrentIndex(4);
    emit w->cmbPeriod->activated(4);
    EXPECT_EQ(w->runs, runs + 1);
    // With the clock fixed on 2026-12-13, preset 4 resolves to December. The subtitle is kept in
    // both the layout and the report's sbSubTitle control.
    EXPECT_EQ(w->Layout().sSubTitle0, "从2026-12-01至2026-12-31");
    EXPECT_EQ(w->Report->findControl("sbSubTitle")->text, "从2026-12-01至2026-12-31");
    // The shown totals are the bills of the month.
    Money shown;
    // Empty cells count as zero. The sum of Money::raw is compared with the SQL sum, so the stored
    // amounts are in the same integer units as raw.
    for (const QString& t : column(*w->Report, "TotalAmt"))
        shown += *Money::parse(t.isEmpty() ? "0" : t);
    EXPECT_EQ(shown.raw(),
        count("select sum(TotalAmt) from M_RInvo where VoidFlag = 0 and BillDate between '2026-12-01' and "
              "'2026-12-31'"));

    // Tabbing through both pickers without changing them keeps the preset and runs again.
    w->activateWindow();
    // Focus moves only inside the active window, so the test waits for activation before moving
    // the keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->DatePickerFrom->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->DatePickerFrom) << QApplication::activeWindow();
    // Going from one picker to the other is not a run. Only focus leaving both pickers runs the
    // report again, and the preset stays when neither date was changed.
    w->DatePickerTo->setFocus();
    EXPECT_EQ(w->runs, runs + 1) << "moving between the pickers is not leaving them";
    w->m_btnRefresh->setFocus();
    EXPECT_EQ(w->cmbPeriod->currentIndex(), 4);
    EXPECT_EQ(w->runs, runs + 2);

    // A typed date makes the period "自定义".
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the waiting window gave the keyboard back";
    w->DatePickerFrom->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->DatePickerFrom);
    // A changed start date turns the period to 24 (custom). The end date is kept from the December
    // preset, which gives the subtitle 2026-11-01 to 2026-12-31.
    w->DatePickerFrom->setDate(QDate(2026, 11, 1));
    w->m_btnRefresh->setFocus();
    EXPECT_EQ(w->cmbPeriod->currentIndex(), 24);
    EXPECT_EQ(w->Layout().sSubTitle0, "从2026-11-01至2026-12-31");
    w->close();
}

TEST_F(RptBase, TheSortListOrdersByAColumnAndDefaultRestoresTheReportsOrder)
{
    auto* w = open<TRptTestHZForm>();
    QStringList entries;
    for (int i = 0; i < w->cmbSortColumn->count(); ++i)
        entries << w->cmbSortColumn->itemText(i);
    // The list is 默认 followed by the titles of the shown columns in layout order. The DataOnly
    // TraderID is left out.
    EXPECT_EQ(entries, QStringList({"默认", "编码", "名称", "应收总额"})) << "data-only columns are not offered";

    // Entry 3 is TotalAmt. The rows are then checked to come back in ascending raw amounts.
    w->cmbSortColumn->setCurrentIndex(3);
    emit w->cmbSortColumn->activated(3);
    EXPECT_FALSE(w->Layout().FIsDefaultOrderByField);
    EXPECT_EQ(w->Layout().FOrderByField, "TotalAmt");
    EXPECT_TRUE(w->ReportSQL().endsWith(" order by TotalAmt")) << w->ReportSQL().toStdString();
    QList<qint64> amounts;
    for (int r = 0; r < records(w); ++r) {
        w->Report->recordset().setCurrent(r);
        amounts << w->Report->findField("TotalAmt").asMoney().raw();
    }
    EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end()));

    // Entry 0 sets FIsDefaultOrderByField and restores FDefaultOrderByField.
    w->cmbSortColumn->setCurrentIndex(0);
    emit w->cmbSortColumn->activated(0);
    EXPECT_TRUE(w->Layout().FIsDefaultOrderByField);
    EXPECT_EQ(w->Layout().FOrderByField, "TraderCode");
    EXPECT_TRUE(w->ReportSQL().endsWith(" order by TraderCode"));
    w->close();
}

TEST_F(RptBase, OrderByClausesOfDetailAndSummaryReports)
{
    // No window is shown or run here; only the two order-clause builders are called on the
    // layout's fields.
    TRptTestHZForm w;
    const struct {
        const char* group;
        const char* order;
        bool asc;
        const char* detail;
        const char* summary;
    } cases[] = {
        {"B.TraderID", "B.BillDate", true, " order by B.TraderID, B.BillDate", " order by B.BillDate"},
        {"B.TraderID", "B.BillDate", false, " order by B.TraderID, B.BillDate desc ", " order by B.BillDate desc "},
        {"B.TraderID", "", true, " order by B.TraderID", ""},
        {"", "B.BillDate", true, " order by B.BillDate", " order by B.BillDate"},
        {"", "", true, "", ""},
    };
    for (const auto& c : cases) {
        w.Layout().FGroupOrderByField = c.group;
        w.Layout().FOrderByField = c.order;
        w.Layout().FASC_DESCFlag = c.asc;
        EXPECT_EQ(w.GetDetailOrderBy(), c.detail);
        EXPECT_EQ(w.GetSummaryOrderBy(), c.summary);
    }
}

TEST_F(RptBase, ConditionsReplaceTheMarkerWhateverItsCase)
{
    auto* w = open<TRptTestHZForm>();
    // With no active condition the marker is still removed from the statement.
    EXPECT_FALSE(w->ReportSQL().contains("##", Qt::CaseInsensitive)) << "no condition, no marker left";
    TFilter& remark = w->Conditions().Filter(w->Conditions().IndexOfFilter("Remark"));
    remark.Operator = opContains;
    remark.Value1 = "\\1 $0 '";
    // The filter's SQL text is composed before Refresh, and Refresh puts it in place of the
    // lower-case marker.
    TModiReport::ComposeSQLText(remark);
    w->Refresh();
    // The condition takes the marker's place (on PostgreSQL the column is
    // folded for Latin letters first).
    EXPECT_TRUE(w->ReportSQL().contains(QRegularExpression(
        QStringLiteral("where B\\.VoidFlag = 0  and (B\\.Remark like|translate\\(B\\.Remark, )"))))
        << w->ReportSQL().toStdString();
    EXPECT_TRUE(w->ReportSQL().contains("like '%\\1 $0 ''%'")) << "the value stays as it was typed, quoted";
    // No remark matches the value, so the report is empty and the status bar gives the record
    // count of 0.
    EXPECT_EQ(records(w), 0);
    EXPECT_EQ(w->StatusBarTip->currentMessage(), "共 0 条记录");
    w->close();
}

TEST_F(RptBase, ASummaryRowDrillsIntoTheDetailOfItsKeyAndPeriodButTheUnnamedRowDoesNot)
{
    auto* w = open<TRptTestHZForm>();
    // The row for bills without a trader refuses to drill: it gives one prompt and opens no detail
    // window.
    doubleClickRecord(w, "TraderName", "【未指定】");
    EXPECT_EQ(home.prompt().texts(), QStringList {"【未指定】行不能穿透到明细表。"});
    EXPECT_EQ(WindowRegistry::findOpen("RptRInvoMXForm"), nullptr);

    // The period chosen on the summary goes to the detail. The expected count uses the same range,
    // from the first of the year to the fixed clock date.
    w->cmbPeriod->setCurrentIndex(9); // 本年至今
    emit w->cmbPeriod->activated(9);
    doubleClickRecord(w, "TraderCode", "C002");
    auto* detail = dynamic_cast<TRptTestMXForm*>(WindowRegistry::findOpen("RptRInvoMXForm"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->cmbPeriod->currentIndex(), 9);
    // The trader filter arrives active, and its Display shows the trader's name, not the key.
    const TFilter& trader = detail->Conditions().Filter(detail->Conditions().IndexOfFilter("TraderID"));
    EXPECT_TRUE(trader.IsActive());
    EXPECT_EQ(trader.Display, "宁波甬信电子科技有限公司");
    EXPECT_EQ(records(detail),
        count("select count(*) from M_RInvo where VoidFlag = 0 and TraderID = 2 and "
              "BillDate between '2026-01-01' and '2026-12-13'"));
    EXPECT_EQ(distinct(*detail->Report, "TraderName"), QSet<QString> {"宁波甬信电子科技有限公司"});
    EXPECT_FALSE(detail->Layout().UseAlternateColor) << "detail rows are read down their groups";

    // The same detail window is brought back for another trader.
    doubleClickRecord(w, "TraderCode", "C003");
    // The registry brings back the open detail window rather than creating a second one. Its rows
    // are replaced with the new trader's bills.
    EXPECT_EQ(WindowRegistry::findOpen("RptRInvoMXForm"), detail);
    EXPECT_EQ(distinct(*detail->Report, "TraderName"), QSet<QString> {"温州瓯海商贸有限公司"});

    // A detail row opens its bill.
    WindowRegistry::registerWindow(BillClassOfType(kRInvo), BillModuleOfType(kRInvo), [] { return new RecordingBill; });
    RecordingBill::loaded.clear();
    const QString code = column(*detail->Report, "BillCode").value(0);
    doubleClickRecord(detail, "BillCode", code);
    EXPECT_EQ(
        RecordingBill::loaded, QList<int> {int(count("select KeyID from M_RInvo where BillCode = '" + code + "'"))});
    detail->close();
    w->close();
}

TEST_F(RptBase, ASavedSchemeBringsItsConditionsAndLayoutButNotAFieldOfItsOwn)
{
    // Written by hand, as a user might have edited it: the remark condition,
    // the code column hidden, and an order field that is no column.
    TMemIni ini;
    ini.WriteString("Filter_Remark", "Operator", "9");
    ini.WriteString("Filter_Remark", "Value1", "甲,乙");
    TRptTestHZForm probe;
    // InitReport(false) builds the columns and conditions without running, so the layout can be
    // changed and saved to the ini.
    probe.InitReport(false);
    probe.Layout().FindColumn("TraderCode")->Visible = false;
    probe.Layout().FIsDefaultOrderByField = false;
    probe.Layout().FOrderByField = "(select 1); delete from M_RInvo";
    probe.Layout().SaveToIni(ini);
    probe.Conditions().Filter(probe.Conditions().IndexOfFilter("Remark")).Operator = opContains;
    const QString file = GetTempFileName("scheme.rpt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.Text());
    }
    // The ini text is stored as a scheme named 月报 for this window name, so the next window of the
    // report offers it.
    ASSERT_TRUE(LoadTempFileBlob("RptRInvoHZForm", "月报", "20070626", file, false));

    auto* w = open<TRptTestHZForm>();
    // The list holds 默认 plus the one stored scheme, and a new window starts at 默认.
    ASSERT_EQ(w->dbLkupTempFile->count(), 2);
    EXPECT_EQ(w->dbLkupTempFile->currentText(), "默认");
    w->dbLkupTempFile->setCurrentIndex(1);
    emit w->dbLkupTempFile->activated(1);
    EXPECT_EQ(w->SchemeName(), "月报");
    EXPECT_FALSE(w->Layout().FindColumn("TraderCode")->Visible);
    EXPECT_EQ(w->Report->detailGrid()->findColumn("TraderCode"), nullptr);
    const TFilter& remark = w->Conditions().Filter(w->Conditions().IndexOfFilter("Remark"));
    EXPECT_EQ(remark.Value1, "甲,乙");
    EXPECT_TRUE(remark.IsActive());
    EXPECT_EQ(w->Layout().FOrderByField, "TraderCode") << "a stored order that is no column falls back";
    EXPECT_FALSE(w->ReportSQL().contains("delete"));
    EXPECT_GT(count("select count(*) from M_RInvo"), 0);

    // Back to "默认": the programmed layout.
    w->dbLkupTempFile->setCurrentIndex(0);
    emit w->dbLkupTempFile->activated(0);
    EXPECT_TRUE(w->Layout().FindColumn("TraderCode")->Visible);
    EXPECT_FALSE(w->Conditions().Filter(w->Conditions().IndexOfFilter("Remark")).IsActive());
    w->close();
}

TEST_F(RptBase, PrintAndExportNeedTheirRights)
{
    auto* w = open<TRptTestHZForm>();
    // After the rights are rebuilt with this argument, each print and export action is refused
    // with its own message under the caption 提示. LoadOperatorRights(1) then loads rights under
    // which the CSV export below succeeds.
    CurrRights().Build(99);
    const struct {
        std::function<void()> run;
        const char* text;
    } cases[] = {
        {[&] { w->ItemPreviewClick(); }, "您对本模块没有\"打印\"权限，不能进行\"打印预览\"操作。"},
        {[&] { w->ItemPrintClick(); }, "您对本模块没有\"打印\"权限，不能进行\"打印\"操作。"},
        {[&] { w->ExportClick(int(rpt::ExportType::Csv)); }, "您对本模块没有\"导出\"权限，不能进行\"导出\"操作。"},
        {[&] { w->ExportClick(int(rpt::ExportType::Excel)); }, "您对本模块没有\"导出\"权限，不能进行\"导出\"操作。"},
    };
    for (const auto& c : cases) {
        home.prompt().clear();
        c.run();
        EXPECT_EQ(home.prompt().texts(), QStringList {QString::fromUtf8(c.text)});
        EXPECT_EQ(home.prompt().lastCaption(), "提示");
    }
    LoadOperatorRights(1);

    const QString file = home.path() + "/summary.csv";
    // The answered text is the file name the export asks for. Both a named trader and the 【未指定】
    // row are expected in the file.
    home.prompt().answerText(file);
    w->ExportClick(int(rpt::ExportType::Csv));
    EXPECT_EQ(home.prompt().lastText(), "文件导出成功。");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("宁波甬信电子科技有限公司"));
    EXPECT_TRUE(text.contains("【未指定】"));
    w->close();
}

TEST_F(RptBase, TheStatementIsShownOnlyForTheAccessCode)
{
    auto* w = open<TRptTestHZForm>();
    // A wrong code is answered with a refusal message. A cancelled box adds nothing after itself,
    // which the count checks.
    home.prompt().answerText("wrong");
    w->RunSettings(true);
    EXPECT_EQ(home.prompt().lastText(), "口令不正确。");
    home.prompt().answerCancel();
    w->RunSettings(true);
    EXPECT_EQ(home.prompt().count(), 3) << "a cancelled box says nothing more";
    home.prompt().answerText("kzq");
    w->RunSettings(true);
    bool shown = false;
    // The statement window is found among the top-level widgets by its MemoSQL child, and its text
    // must equal the report's statement.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* memo = top->findChild<QPlainTextEdit*>("MemoSQL"))
            shown = shown || memo->toPlainText() == w->ReportSQL();
    }
    EXPECT_TRUE(shown);
    w->close();
}

TEST_F(RptBase, ALongStatementCanBeStoppedFromTheWaitingWindow)
{
    auto* w = new TRptSlowForm;
    w->InitReport(false);
    w->show();
    // Counts far enough to take minutes on either server.
    w->sql = "with recursive c(n) as (select 1 union all select n + 1 from c where n < 2000000000) "
             "select count(*) as N from c";
    // The timer fires while Refresh is still inside, which needs Refresh to keep the event loop
    // turning. The handler clicks the waiting window's cancel button, so the window must exist and
    // the button be visible.
    QTimer::singleShot(300, [] {
        ASSERT_NE(WaitingForm(), nullptr);
        EXPECT_TRUE(WaitingForm()->cancelButton()->isVisible());
        QTest::mouseClick(WaitingForm()->cancelButton(), Qt::LeftButton);
    });
    QElapsedTimer t;
    t.start();
    w->Refresh();
    EXPECT_LT(t.elapsed(), 20000);
    // After cancelling, the window is no longer running, the waiting window is gone, the report is
    // empty and the status bar says why.
    EXPECT_FALSE(w->IsRunning());
    EXPECT_EQ(WaitingForm(), nullptr);
    EXPECT_EQ(records(w), 0);
    EXPECT_EQ(w->StatusBarTip->currentMessage(), "统计已取消，报表中没有数据。");

    // The window works on afterwards; a failing statement is told.
    w->sql = "select count(*) as N from M_RInvo";
    w->Refresh();
    EXPECT_EQ(column(*w->Report, "N"), QStringList {QString::number(count("select count(*) from M_RInvo"))});
    w->sql = "select N from NoSuchTable";
    w->Refresh();
    // A failing statement gives exactly one prompt, beginning with the failure text followed by
    // the server's message, and leaves no rows.
    ASSERT_EQ(home.prompt().count(), 1);
    EXPECT_TRUE(home.prompt().lastText().startsWith("统计报表数据失败：")) << home.prompt().lastText().toStdString();
    EXPECT_EQ(records(w), 0);
    w->close();
}

// The rows are read on a connection kept between runs: it must see what was
// saved since, and the books restored under it, never an old copy.
TEST_F(RptBase, TheReaderSeesWhatWasSavedAndBooksRestoredUnderIt)
{
    auto* w = new TRptSlowForm;
    w->InitReport(false);
    w->show();
    w->sql = "select count(*) as N from T_Dept";
    const QString before = QString::number(count("select count(*) from T_Dept"));
    w->Refresh();
    EXPECT_EQ(column(*w->Report, "N"), QStringList {before});
    // The new KeyID is one above the current maximum, so the insert cannot collide with a sample
    // department.
    ExecTestSql("insert into T_Dept (KeyID, Code, Name) select max(KeyID) + 1, '9901', '临时部门' from T_Dept");
    w->Refresh();
    EXPECT_EQ(column(*w->Report, "N"), QStringList {QString::number(before.toInt() + 1)});
    // The sample books are restored under the same name. The next Refresh must see the restored
    // count, not the count that included the inserted department.
    home.openSample(); // restored anew under the same name
    w->Refresh();
    EXPECT_EQ(column(*w->Report, "N"), QStringList {before});
    w->close();
}

TEST_F(RptBase, ClosingWhileTheRowsAreReadStopsAndThenCloses)
{
    auto* w = new TRptSlowForm;
    w->InitReport(false);
    w->show();
    w->sql = "with recursive c(n) as (select 1 union all select n + 1 from c where n < 2000000000) "
             "select count(*) as N from c";
    QPointer<TRptSlowForm> alive(w);
    // The timer has w as its context, so it does not fire once w is gone. The close arrives while
    // Refresh is reading the rows.
    QTimer::singleShot(300, w, [w] { w->close(); });
    w->Refresh();
    // Pending deferred deletes are run here, so the QPointer shows whether closing during the read
    // ended with the window destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(RptBase, TheSettingsWindowEditsCopiesAndItsSchemeBecomesTheWindowsOwn)
{
    auto* w = open<TRptTestHZForm>();
    const int runs = w->runs;
    auto uncheck = [](TFilterReportForm* form, const QString& title) {
        for (int i = 0; i < form->clbColumns->count(); ++i)
            if (form->clbColumns->item(i)->text() == title)
                form->clbColumns->item(i)->setCheckState(Qt::Unchecked);
    };
    // ModalDriver hands each modal dialog to the next queued then() handler in order. Any dialog
    // left without a handler is listed in unexpected.
    ModalDriver driver;

    // Cancel leaves the window as it was.
    driver.then([&](QDialog* d) {
        auto* form = qobject_cast<TFilterReportForm*>(d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), "报表设置 - 默认");
        EXPECT_EQ(form->CallerName(), "RptRInvoHZForm");
        uncheck(form, "编码");
        // Cancel leaves the column shown and the report not run again.
        form->btnCancel->click();
    });
    w->RunSettings(false);
    EXPECT_TRUE(w->Layout().FindColumn("TraderCode")->Visible);
    EXPECT_EQ(w->runs, runs);

    // OK under a new name: the report runs without the column, the sort list
    // no longer offers it, and the scheme is the window's current one.
    driver.then([&](QDialog* d) {
        auto* form = qobject_cast<TFilterReportForm*>(d);
        uncheck(form, "编码");
        // Save-as opens its own modal dialog, which the second queued handler fills in. Only after
        // that dialog closes does this handler go on to click OK.
        form->btnSaveAsSet->click();
        form->btnOK->click();
    });
    driver.then([](QDialog* d) {
        auto* saveAs = qobject_cast<TFilterSaveAsForm*>(d);
        ASSERT_NE(saveAs, nullptr);
        saveAs->EditInput->setText("按单位");
        saveAs->btnOK->click();
    });
    w->RunSettings(false);
    EXPECT_TRUE(driver.unexpected.isEmpty());
    EXPECT_EQ(home.prompt().texts(), QStringList {"当前报表设置保存成功。"});
    // OK runs the report once more. The unchecked column leaves the grid and the sort list, and
    // the saved scheme becomes current with a stored key.
    EXPECT_EQ(w->runs, runs + 1);
    EXPECT_FALSE(w->Layout().FindColumn("TraderCode")->Visible);
    EXPECT_EQ(w->Report->detailGrid()->findColumn("TraderCode"), nullptr);
    EXPECT_EQ(w->cmbSortColumn->findText("编码"), -1);
    EXPECT_EQ(w->SchemeName(), "按单位");
    EXPECT_EQ(w->dbLkupTempFile->currentText(), "按单位");
    EXPECT_GT(w->SchemeKey(), 0);

    // A new window of the report offers the scheme and takes it on choosing.
    w->close();
    auto* again = open<TRptTestHZForm>();
    // A new window starts at the programmed layout. The saved scheme is offered after 默认 and hides
    // the column again when chosen.
    EXPECT_TRUE(again->Layout().FindColumn("TraderCode")->Visible);
    const int index = again->dbLkupTempFile->findText("按单位");
    ASSERT_GT(index, 0);
    again->dbLkupTempFile->setCurrentIndex(index);
    emit again->dbLkupTempFile->activated(index);
    EXPECT_FALSE(again->Layout().FindColumn("TraderCode")->Visible);
    again->close();
}

TEST_F(RptBase, AnAsOfDateBeforeTheBooksStartIsRefused)
{
    class TRptTestDeadlineForm : public TRptDeadlineSummaryForm {
    public:
        TRptTestDeadlineForm() { setObjectName("RptRInvoHZForm"); }
        void InitConditions() override
        {
            TRptDeadlineSummaryForm::InitConditions();
            Conditions().AddSimpleFilter("Deadline", "截止日期", 0, ftDeadline, "");
            // The as-of value is a date text, and BuildSQL binds it as the statement's only
            // parameter.
            Conditions().Filter(0).Value1 = "2026-12-13";
        }
        void InitColumns() override
        {
            TRptDeadlineSummaryForm::InitColumns();
            Layout().AddColumn("N", rdtInteger, true, 80, "数");
        }
        void BuildSQL() override
        {
            ++runs;
            SetReportSQL("select count(*) as N from M_RInvo where BillDate <= ?", {Conditions().Filter(0).Value1});
        }
        int runs = 0;
    };
    auto* w = new TRptTestDeadlineForm;
    w->InitReport(true);
    w->show();
    // The picker and the subtitle both start from the filter's value.
    EXPECT_EQ(w->DatePickerDeadline->date(), QDate(2026, 12, 13));
    EXPECT_EQ(w->Layout().sSubTitle0, "截止日期：2026-12-13");

    w->DatePickerDeadline->setFocus();
    w->DatePickerDeadline->setDate(QDate(2025, 12, 31));
    // A date before the books' start is refused with a prompt giving the start date. runs stays at
    // the single run from opening.
    EXPECT_FALSE(w->DeadlineLeft());
    EXPECT_EQ(home.prompt().texts(), QStringList {"截止日期不能小于当前账套开账日期(2026-01-01)。"});
    EXPECT_EQ(w->runs, 1);

    home.prompt().clear();
    w->DatePickerDeadline->setDate(QDate(2026, 6, 30));
    // An accepted date is written back to the filter as text, updates the subtitle and runs once.
    // A second call with the date unchanged does not run again.
    EXPECT_TRUE(w->DeadlineLeft());
    EXPECT_EQ(w->Conditions().Filter(0).Value1, "2026-06-30");
    EXPECT_EQ(w->Layout().sSubTitle0, "截止日期：2026-06-30");
    EXPECT_EQ(w->runs, 2);
    EXPECT_EQ(column(*w->Report, "N"),
        QStringList {QString::number(count("select count(*) from M_RInvo where BillDate <= '2026-06-30'"))});
    EXPECT_TRUE(w->DeadlineLeft());
    EXPECT_EQ(w->runs, 2) << "an unchanged date does not run again";
    w->close();
}

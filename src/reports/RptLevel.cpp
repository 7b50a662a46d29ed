/*
 * Builds the tree reports of actual income and expense. TRptBaseTreeHZForm adds the level list to
 * a period window and hides sorting. It also gives the grand total three parameter boxes, whose
 * values onGroupEnd takes from m_topDAmt and m_topCAmt. TRptTypeIOHZForm computes the rows:
 * InitColumns rebuilds cdsReport with one name column per shown level, and LevelSQL assembles the
 * statement from sections of Level.sql and IncomeOutgo.sql. BuildSQL then runs the statement and
 * copies each row into the level column that its code length selects. Choosing a level calls
 * InitReport, so the columns, the dataset and the statement are rebuilt for the new level count.
 */
#include "RptLevel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "DataSet.h"
#include "FilterPub.h"
#include "MWStdFun.h"
#include "Report.h"
#include "ReportPeriod.h"
#include "ReportQuery.h"
#include "RptCashFlow.h"
#include "SqlText.h"
#include "WindowRegistry.h"

namespace {
constexpr int kLevels = 5;
// A row's level is its code length divided by this: an 8-character code is level 2.
constexpr int kCodeLength = 4; // characters per level of a code

const char* const kLevelTitles[kLevels] = {"一级", "二级", "三级", "四级", "五级"};
// The two arrays are index-aligned: parameter i shows the top-level total of amount column i.
const char* const kParams[] = {"ParamDAmt", "ParamCAmt", "ParamBalance"};
const char* const kAmounts[] = {"DAmt", "CAmt", "Balance"};

QString LevelText()
{
    // The resource is read once per process and kept in the function-local static.
    static const QString text = SqlResource(QStringLiteral(":/sql/reports/Level.sql"));
    return text;
}

QString IncomeOutgoText()
{
    static const QString text = SqlResource(QStringLiteral(":/sql/reports/IncomeOutgo.sql"));
    return text;
}

QString Section(const QString& name)
{
    // A section lies between the lines "--<name>001" and "--<name>002", e.g. "--DeptLevel001" and
    // "--DeptLevel002".
    return GetSQLSection(LevelText(), QStringLiteral("--") + name + QStringLiteral("001"),
        QStringLiteral("--") + name + QStringLiteral("002"));
}

QString LevelPart(const QString& name, int length, const QString& marker = QStringLiteral("##Len"))
{
    // The marker is replaced by the number: LevelPart("DeptLevel", 8) puts 8 in place of "##Len".
    return TRptBaseForm::ReplaceMarker(Section(name), marker, QString::number(length));
}
} // namespace

// ---------------------------------------------------------------- tree base

TRptBaseTreeHZForm::TRptBaseTreeHZForm(QWidget* parent)
    : TRptBasePeriodForm(parent)
{
    LabelLevel = new QLabel(QStringLiteral("查看级别："), m_pnlFilter);
    ComboBoxLevel = new QComboBox(m_pnlFilter);
    ComboBoxLevel->setObjectName(QStringLiteral("ComboBoxLevel"));
    for (const char* title : kLevelTitles)
        ComboBoxLevel->addItem(QString::fromUtf8(title));
    ComboBoxLevel->setCurrentIndex(0);
    // The level list goes just before the sort label, which is hidden below.
    const int at = FilterLayout->indexOf(LabelSortColumn);
    FilterLayout->insertWidget(at, LabelLevel);
    FilterLayout->insertWidget(at + 1, ComboBoxLevel);
    // The rows follow the tree: nothing to sort by.
    LabelSortColumn->hide();
    cmbSortColumn->hide();
    connect(ComboBoxLevel, &QComboBox::activated, this, [this] { InitReport(true); });
    // A column sum would count every subtree more than once, so the footer shows the top-level
    // sums instead. The balance is debit minus credit: 500 in and 200 out give 300.
    Report->onGroupEnd = [this](rpt::ReportGroup&) {
        rpt::ExactSum balance = m_topDAmt;
        balance.subtract(m_topCAmt);
        Report->parameterByName(QLatin1String(kParams[0])).setValue(m_topDAmt.cell());
        Report->parameterByName(QLatin1String(kParams[1])).setValue(m_topCAmt.cell());
        Report->parameterByName(QLatin1String(kParams[2])).setValue(balance.cell());
    };
}

int TRptBaseTreeHZForm::LevelIndex() const
{
    // An index of -1 (no selection) is read as level one.
    return std::max(0, ComboBoxLevel->currentIndex());
}

void TRptBaseTreeHZForm::BuildExtra(rpt::Report& report)
{
    TRptBasePeriodForm::BuildExtra(report);
    // The parameters are declared here so that BuildGroups can bind its footer boxes to them by
    // name.
    for (const char* name : kParams)
        report.addParameter(QLatin1String(name), rpt::ParameterType::Number, QStringLiteral("##,#0.00"));
}

void TRptBaseTreeHZForm::BuildGroups(rpt::Report& report)
{
    BuildGrid(report);
    m_layout->AddGrandTotal(report);
    // AddGrandTotal appends the last group, so the boxes go on its footer.
    rpt::ReportGroup* total = report.group(report.groupCount() - 1);
    for (int i = 0; i < 3; ++i) {
        const TRLColumn* col = m_layout->FindColumn(QLatin1String(kAmounts[i]));
        // A missing or hidden amount column gets no box.
        if (!col || !col->Visible)
            continue;
        rpt::ReportControl* box = total->footer.addParameterBox(
            QStringLiteral("PB_") + QLatin1String(kAmounts[i]), QLatin1String(kParams[i]));
        // The box lines up under its column and takes that column's alignment.
        box->alignColumn = col->Name;
        box->textAlign = col->TextAlign;
        box->top = 0;
        box->height = 0.6;
    }
}

// ---------------------------------------------------------------- income and expense levels

TRptTypeIOHZForm::TRptTypeIOHZForm(Tree tree, QWidget* parent)
    : TRptBaseTreeHZForm(parent)
    , m_tree(tree)
{
    qrySQL = LevelText();
    EnableChart();
}

rpt::ChartData TRptTypeIOHZForm::BuildChart()
{
    // Only top-level rows have a name in the first level column, so deeper rows give no bars.
    const QString top = LevelColumn(1);
    const int field = Report->recordset().fieldIndex(top);
    return ChartOfRecords(m_tree == Tree::Dept ? QStringLiteral("各部门收支") : QStringLiteral("各收支类别收支"), top,
        {{QStringLiteral("DAmt"), QStringLiteral("收入")}, {QStringLiteral("CAmt"), QStringLiteral("支出")}},
        [&](int record) { return !Report->recordset().value(record, field).toString().isEmpty(); });
}

QString TRptTypeIOHZForm::LevelColumn(int level) const
{
    return (m_tree == Tree::Dept ? QStringLiteral("DeptLevel") : QStringLiteral("ItemLevel")) + QString::number(level);
}

void TRptTypeIOHZForm::InitConditions()
{
    TRptBaseTreeHZForm::InitConditions();
    Conditions().AddDateFilter(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 1,
        ReportStartPeriod(objectName(), 4), ftDate, QStringLiteral("A.BillDate"));
    for (const char* name : {"ItemTpID", "ItemID", "ObjectTpID", "ObjectID", "DeptID"})
        AddStandardCondition(QLatin1String(name), QStringLiteral("VA."));
}

void TRptTypeIOHZForm::InitColumns()
{
    TRptBaseTreeHZForm::InitColumns();
    // The columns get narrower as levels grow. At k=0 a level column is 160 wide and an amount
    // column 140. At k=4 they are 100 and 80.
    const int k = LevelIndex();
    TRLReportInfo& l = Layout();
    const QString key = m_tree == Tree::Dept ? QStringLiteral("DeptID") : QStringLiteral("ItemTpID");
    l.AddColumn(key, rdtInteger, false, 0, QString())->DataOnly = true;
    for (int level = 1; level <= k + 1; ++level)
        l.AddColumn(LevelColumn(level), rdtText, true, 100 + (60 - 15 * k), QString::fromUtf8(kLevelTitles[level - 1]));
    const QStringList titles = {QStringLiteral("收入金额"), QStringLiteral("支出金额"), QStringLiteral("收支结余")};
    for (int i = 0; i < 3; ++i)
        l.AddColumn(QLatin1String(kAmounts[i]), rdtAmount, true, 80 + (60 - 15 * k), titles[i]);

    // The dataset is recreated because its fields depend on the level count. BuildSQL appends its
    // rows; none are fetched into it directly.
    delete cdsReport;
    cdsReport = new DataSet(this);
    cdsReport->setObjectName(QStringLiteral("cdsReport"));
    cdsReport->addField(key, FieldType::Integer);
    for (int level = 1; level <= k + 1; ++level)
        cdsReport->addField(LevelColumn(level), FieldType::String, FieldKind::Data, 255);
    for (const char* name : kAmounts)
        cdsReport->addField(QLatin1String(name), FieldType::Money);
    cdsReport->setLogChanges(false);
    cdsReport->createDataSet();
}

QString TRptTypeIOHZForm::LevelSQL()
{
    // The income-expense union: the period inside every source, the other
    // conditions after it.
    QString part = ::GetSQLSection(IncomeOutgoText(), QStringLiteral("--PartA"), QStringLiteral("--PartB"));
    const QString period = Conditions().BuildWhere(false, true, false);
    const QString where = Conditions().BuildWhere(true, false, false);
    // ##SQL001 gets the period with a leading " and " so that it joins each source's own where.
    // ##SQL002 puts the other conditions in a where over the union. Each marker becomes empty when
    // it has no condition.
    part = ReplaceMarker(
        part, QStringLiteral("##SQL001"), period.isEmpty() ? QString() : QStringLiteral(" and ") + period);
    // The department tree takes only the bill lines that moved money; the
    // lines of nothing add nothing to the amounts either way.
    part = ReplaceMarker(
        part, QStringLiteral("##DoneOnly"), m_tree == Tree::Dept ? QStringLiteral(" and B.DoneAmt <> 0") : QString());
    part = ReplaceMarker(
        part, QStringLiteral("##SQL002"), where.isEmpty() ? QString() : QStringLiteral(" where ") + where);

    const bool dept = m_tree == Tree::Dept;
    // The filled union becomes the line source that every level part reads.
    const QString lines = ReplaceMarker(Section(dept ? QStringLiteral("DeptLines") : QStringLiteral("ItemLines")),
        QStringLiteral("##SQLPartAtoB"), part);
    QStringList levels;
    // In the item tree, level j takes the types whose code is 4*j long. From level 2 on, it also
    // takes the items of the types at level j-1, which show one level below their type. With two
    // levels this gives the 4- and 8-character types plus the items under 4-character types.
    for (int j = 1; j <= LevelIndex() + 1; ++j) {
        if (dept) {
            levels << LevelPart(QStringLiteral("DeptLevel"), kCodeLength * j);
            continue;
        }
        levels << LevelPart(QStringLiteral("ItemTypeLevel"), kCodeLength * j);
        if (j >= 2)
            levels << LevelPart(QStringLiteral("ItemLevel"), kCodeLength * (j - 1), QStringLiteral("##Parent"));
    }
    // The lines once, read by every level.
    return QStringLiteral("with VL as (\n") + lines + QStringLiteral(")\nselect * from (\n")
        + levels.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\n) as VR order by VR.Code")
        + (dept ? QString() : QStringLiteral(", (case when VR.ItemID = 0 then 0 else 1 end), VR.ItemCode"));
}

void TRptTypeIOHZForm::BuildSQL()
{
    UseComputedRows();
    const QString sql = LevelSQL();
    SetReportSQL(sql);
    DataSet& rows = *cdsReport;
    rows.disableControls();
    rows.emptyDataSet();
    // The top sums are reset before the run, so they never keep a previous run's values.
    m_topDAmt = m_topCAmt = rpt::ExactSum();
    const TReportQuery::Result result = qryReport->Run(sql);
    // Only Failed shows a message. Any other result that is not Ok returns quietly, with the rows
    // already emptied.
    if (result != TReportQuery::Result::Ok) {
        rows.enableControls();
        if (result == TReportQuery::Result::Failed)
            ShowError(QStringLiteral("统计报表数据失败：") + qryReport->ErrorText());
        return;
    }
    const bool dept = m_tree == Tree::Dept;
    const QStringList names = qryReport->fieldNames();
    // Field names are matched case-insensitively. A missing field gives -1, and QList::value(-1)
    // yields an invalid QVariant.
    auto column = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int cCode = column("Code"), cD = column("DAmt"), cC = column("CAmt"), cB = column("Balance");
    const int cKey = column(dept ? "DeptID" : "ItemTpID");
    const int cName = column(dept ? "DeptName" : "ItemTpName");
    const int cItem = column("ItemID"), cItemName = column("ItemName");
    const int levelColumns = LevelIndex() + 1;
    for (int r = 0; r < qryReport->RowCount(); ++r) {
        const QVariantList row = qryReport->Row(r);
        // A type with code "00010002" is level 2. An item under type "0001" has codeLevel 1 and a
        // nonzero ItemID, so it is also level 2 and is written in the second column.
        const int codeLevel = int(row.value(cCode).toString().size()) / kCodeLength;
        const bool item = !dept && row.value(cItem).toLongLong() != 0;
        const int level = item ? codeLevel + 1 : codeLevel;
        // A code with fewer than 4 characters, or a row deeper than the chosen level, is skipped.
        if (level < 1 || level > levelColumns)
            continue;
        rpt::ExactSum debit, credit, balance;
        debit.add(row.value(cD));
        credit.add(row.value(cC));
        balance.add(row.value(cB));
        // The order of the values must match the fields added in InitColumns: key, level columns,
        // then DAmt, CAmt and Balance.
        QVariantList values {row.value(cKey)};
        for (int c = 1; c <= levelColumns; ++c)
            values << (c == level ? row.value(item ? cItemName : cName) : QVariant());
        values << QVariant::fromValue(debit.stored()) << QVariant::fromValue(credit.stored())
               << QVariant::fromValue(balance.stored());
        rows.appendRecord(values);
        // The items of a top-level type are inside its row already.
        if (codeLevel == 1 && !item) {
            m_topDAmt.add(debit);
            m_topCAmt.add(credit);
        }
    }
    // The query's rows are released once they have been copied.
    qryReport->Clear();
    rows.enableControls();
}

TRptItemTpIOHZForm::TRptItemTpIOHZForm(QWidget* parent)
    : TRptTypeIOHZForm(Tree::ItemType, parent)
{
    setObjectName(QStringLiteral("RptItemTpIOHZForm"));
    SetBaseCaption(QStringLiteral("实际收支分级汇总表-按收支类别"));
}

TRptDeptIOHZForm::TRptDeptIOHZForm(QWidget* parent)
    : TRptTypeIOHZForm(Tree::Dept, parent)
{
    setObjectName(QStringLiteral("RptDeptIOHZForm"));
    SetBaseCaption(QStringLiteral("实际收支分级汇总表-按核算部门"));
}

void RegisterLevelReports()
{
    // Each entry gives the class name, the component name and a factory. The cash-flow table is
    // registered here too.
    WindowRegistry::registerWindow(QStringLiteral("TRptItemTpIOHZForm"), QStringLiteral("RptItemTpIOHZForm"),
        [] { return new TRptItemTpIOHZForm; });
    WindowRegistry::registerWindow(
        QStringLiteral("TRptDeptIOHZForm"), QStringLiteral("RptDeptIOHZForm"), [] { return new TRptDeptIOHZForm; });
    WindowRegistry::registerWindow(QStringLiteral("TRptCashFlowHZForm"), QStringLiteral("RptCashFlowHZForm"),
        [] { return new TRptCashFlowHZForm; });
}

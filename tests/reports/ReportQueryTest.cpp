// The report reader gives every statement's rows as the driver's own query
// does: names, cell types, nulls and values, amounts as Money. On SQLite the
// reader steps the statement itself, so this compares the two paths.
#include "ReportQuery.h"

#include <QDate>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include "LinkDM.h"
#include "Money.h"
#include "TestHome.h"

namespace {

struct Rows {
    QStringList names;
    std::vector<QList<QVariant>> rows;
};

// The oracle: the statement through QSqlQuery, amounts by the field types the
// driver reports.
Rows ThroughDriver(const QString& sql, const QVariantList& binds)
{
    Rows out;
    QSqlQuery q(LinkData().UserDB());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant& v : binds)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    const QSqlRecord rec = q.record();
    QList<bool> amounts;
    const ColumnTypes types;
    for (int i = 0; i < rec.count(); ++i) {
        out.names << rec.fieldName(i);
        amounts << (types.kindOf(rec.fieldName(i), QString(), rec.field(i).metaType()) == ColumnKind::Amount);
    }
    while (q.next()) {
        QList<QVariant> values(rec.count());
        for (int i = 0; i < rec.count(); ++i) {
            values[i] = q.value(i);
            if (amounts[i] && !values[i].isNull())
                values[i] = QVariant::fromValue(Money::fromVariant(values[i]));
        }
        out.rows.push_back(values);
    }
    return out;
}

TEST(ReportQuery, RowsAreTheDriversRowsCellByCell)
{
    TestHome home;
    home.openSample();
    const struct {
        const char* sql;
        QVariantList binds;
    } cases[] = {
        // Texts, dates, keys, amounts, and nulls from an outer join.
        {"select B.KeyID, B.BillDate, B.BillCode, B.TraderID, T.Name as TraderName, B.TotalAmt, B.Remark "
         "from M_RInvo B left join T_Trader T on T.KeyID = B.TraderID order by B.KeyID",
            {}},
        // Aggregates: sums, counts and real averages, without declared types.
        {"select B.TraderID, sum(B.TotalAmt) as TotalAmt, count(*) as N, avg(B.TotalAmt) as AvgAmt "
         "from M_RInvo B group by B.TraderID order by B.TraderID",
            {}},
        // Bound values: a date, an amount and a text.
        {"select KeyID, BillCode, TotalAmt from M_RInvo where BillDate >= ? and TotalAmt > ? and BillCode <> ? "
         "order by KeyID",
            {QDate(2026, 10, 1), 100000, QStringLiteral("none")}},
        // A column without a declared type whose first value is null.
        {"select KeyID, (case when KeyID = (select min(KeyID) from M_RInvo) then null else TotalAmt end) as XAmt "
         "from M_RInvo order by KeyID",
            {}},
        // No rows: the names all the same.
        {"select KeyID, BillCode, TotalAmt from M_RInvo where 1 = 0", {}},
    };
    for (const auto& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        const Rows expected = ThroughDriver(sql, c.binds);
        TReportQuery q;
        ASSERT_EQ(q.Run(sql, c.binds), TReportQuery::Result::Ok) << q.ErrorText().toStdString();
        EXPECT_EQ(q.fieldNames(), expected.names) << c.sql;
        ASSERT_EQ(size_t(q.RowCount()), expected.rows.size()) << c.sql;
        for (int r = 0; r < q.RowCount(); ++r) {
            for (int i = 0; i < expected.names.size(); ++i) {
                const QVariant& got = q.Row(r)[i];
                const QVariant& want = expected.rows[size_t(r)][i];
                EXPECT_EQ(got.metaType(), want.metaType()) << c.sql << " row " << r << " " << want.typeName();
                EXPECT_EQ(got.isNull(), want.isNull()) << c.sql << " row " << r << " column " << i;
                EXPECT_EQ(got, want) << c.sql << " row " << r << " column " << i;
            }
        }
    }
    EXPECT_GT(ThroughDriver("select KeyID from M_RInvo", {}).rows.size(), 10u);
}

TEST(ReportQuery, AFailingStatementGivesTheServersMessage)
{
    TestHome home;
    home.openSample();
    TReportQuery q;
    EXPECT_EQ(q.Run("select N from NoSuchTable"), TReportQuery::Result::Failed);
    EXPECT_TRUE(q.ErrorText().contains("NoSuchTable", Qt::CaseInsensitive)) << q.ErrorText().toStdString();
    EXPECT_EQ(q.RowCount(), 0);
    // The reader works on afterwards.
    EXPECT_EQ(q.Run("select count(*) as N from M_RInvo"), TReportQuery::Result::Ok);
    ASSERT_EQ(q.RowCount(), 1);
    EXPECT_GT(q.Row(0)[0].toLongLong(), 10);
}

} // namespace

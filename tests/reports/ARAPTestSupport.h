#pragma once
// What the receivable, payable and aging report tests share: the sample
// company at 2026-12-13, the windows registered, and reading the shown rows.
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

#include <gtest/gtest.h>

#include "ARAPReports.h"
#include "Clock.h"
#include "LinkDM.h"
#include "Money.h"
#include "Report.h"
#include "ReportTestSupport.h"
#include "TestHome.h"
#include "WindowRegistry.h"

class ARAPReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        RegisterARAPReports();
    }
    void TearDown() override { Clock::reset(); }

    template <class T> T* open()
    {
        auto* w = new T;
        w->InitReport(true);
        w->show();
        return w;
    }
    static void exec(const QString& sql) { ExecTestSql(sql); }
    // The first value of a statement as an amount (NULL is zero).
    static Money sqlMoney(const QString& sql)
    {
        const QVariant v = FirstTestValue(sql);
        return v.isValid() ? Money::fromVariant(v) : Money();
    }
    static qint64 sqlInt(const QString& sql) { return FirstTestInt(sql); }
    static int records(TRptBaseGridForm* w) { return w->Report->recordset().rowCount(); }
    static QString text(TRptBaseGridForm* w, int record, const QString& field)
    {
        w->Report->recordset().setCurrent(record);
        return w->Report->findField(field).asString();
    }
    static Money amount(TRptBaseGridForm* w, int record, const QString& field)
    {
        w->Report->recordset().setCurrent(record);
        return w->Report->findField(field).asMoney();
    }
    static Money total(TRptBaseGridForm* w, const QString& field)
    {
        Money sum;
        for (int r = 0; r < records(w); ++r)
            sum += amount(w, r, field);
        return sum;
    }
    // The first record whose field shows that text; -1 when none.
    static int find(TRptBaseGridForm* w, const QString& field, const QString& value, int from = 0)
    {
        for (int r = from; r < records(w); ++r)
            if (text(w, r, field) == value)
                return r;
        return -1;
    }

    TestHome home;
};

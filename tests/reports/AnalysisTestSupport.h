/*
 * Gives the analysis suites a fixture that fixes the date at 2026-12-13, opens the sample company
 * and registers the analysis reports before each test, then closes any report window left open and
 * resets the clock. Tests run SQL on the user database, open a window with InitReport and show,
 * and may then type a period and rerun it. Results are read back by moving the recordset's current
 * record to a row and asking for a field. Total boxes are found by matching a group's name and a
 * footer control's name to the snapshot at that control's index, and grandTotal builds on that
 * lookup.
 */
#pragma once
// What the cross and analysis report suites share: the sample company at a
// fixed date, windows opened and given a period as the user does, records
// and total rows read back.
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include "Clock.h"
#include "FilterGRInfo.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "Money.h"
#include "Report.h"
#include "RptAnalysis.h"
#include "TestHome.h"

class AnalysisReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date is fixed before the company opens and the reports are registered, so default
        // periods depend on this day.
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        RegisterAnalysisReports();
    }
    void TearDown() override
    {
        // Every report window still open is closed here, including those of a test that stopped
        // before its own close.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TRptBaseForm*>(w))
                w->close();
        Clock::reset();
    }

    // An ASSERT inside a helper returns only from the helper; the calling test keeps running with
    // the failure recorded.
    static void exec(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    }
    static qint64 value(const QString& sql)
    {
        QSqlQuery q(LinkData().UserDB());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << q.lastError().text().toStdString();
        // A query with no row gives -1, while a NULL value such as a sum over no rows converts to
        // 0.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    template <class T> static T* open(T* w)
    {
        w->InitReport(true);
        w->show();
        return w;
    }
    // A period typed into the pickers ("自定义"), then run.
    static void setPeriod(TRptBasePeriodForm* w, const QString& from, const QString& to)
    {
        // The window's period filter is edited in place through the reference, then shown on the
        // condition bar and rerun.
        TFilter& f = w->Conditions().Filter(w->PeriodConditionIndex());
        f.DateIndex = 24;
        f.Operator = opPeriod;
        f.Value1 = from;
        f.Value2 = to;
        f.SQLText.clear();
        w->SyncConditionBar();
        w->Refresh();
    }
    static int records(TRptBaseGridForm* w) { return w->Report->recordset().rowCount(); }
    static rpt::FieldAccessor at(TRptBaseGridForm* w, int record, const QString& field)
    {
        // Reading moves the current record, so each call leaves the recordset on `record`.
        w->Report->recordset().setCurrent(record);
        return w->Report->findField(field);
    }
    static Money sum(TRptBaseGridForm* w, const QString& field)
    {
        Money s;
        for (int r = 0; r < records(w); ++r)
            s += at(w, r, field).asMoney();
        return s;
    }
    // The snapshots of the named box in every shown instance of a group's footer.
    static QList<rpt::ControlSnapshot> footers(TRptBaseGridForm* w, const QString& group, const QString& box)
    {
        QList<rpt::ControlSnapshot> out;
        const rpt::Report& r = *w->Report;
        for (const rpt::GroupInstance& inst : r.groupInstances()) {
            const rpt::ReportGroup* g = r.group(inst.group);
            if (g->name != group)
                continue;
            // A name is matched only while the instance holds a snapshot at that index.
            for (int i = 0; i < g->footer.controlCount(); ++i)
                if (g->footer.control(i)->name == box && size_t(i) < inst.footer.size())
                    out << inst.footer[size_t(i)];
        }
        return out;
    }
    static rpt::ControlSnapshot grandTotal(TRptBaseGridForm* w, const QString& box)
    {
        const QList<rpt::ControlSnapshot> all = footers(w, kRLGrandTotalGroup, box);
        // If there is no grand total, the failure is recorded and a default snapshot is returned.
        EXPECT_EQ(all.size(), 1) << box.toStdString();
        return all.value(0);
    }

    TestHome home;
};

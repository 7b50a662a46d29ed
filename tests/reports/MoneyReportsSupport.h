#pragma once
// What the tests of the account and daily cash reports share: the sample
// company at a fixed date, the windows opened and driven as a user does, and
// the rows they show read back by field.
#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

#include "AccountReports.h"
#include "BillTypes.h"
#include "Clock.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "Money.h"
#include "Report.h"
#include "ReportTestSupport.h"
#include "ReportViewer.h"
#include "TestHome.h"
#include "WindowRegistry.h"

class MoneyReportTest : public ::testing::Test {
    static constexpr int kBillTypes[] = {10, 20, 30, 40, 50, 55, 60, 65, 70, 80, 90};

protected:
    void SetUp() override
    {
        Clock::setFixedDate(QDate(2026, 12, 13));
        home.openSample();
        RegisterAccountReports();
    }
    void TearDown() override
    {
        // The bill windows a test opened go with it: the next test's bill
        // windows are its own.
        for (int type : kBillTypes)
            delete WindowRegistry::findOpen(BillModuleOfType(type));
        Clock::reset();
    }

    template <class T> static T* open()
    {
        auto* w = new T;
        w->InitReport(true);
        w->show();
        return w;
    }
    // A period chosen from the list, as the user does.
    static void choosePeriod(TRptBasePeriodForm* w, int index)
    {
        w->cmbPeriod->setCurrentIndex(index);
        emit w->cmbPeriod->activated(index);
    }
    // A period typed into the pickers ("自定义"), then run.
    static void setPeriod(TRptBasePeriodForm* w, const QDate& from, const QDate& to)
    {
        TFilter& f = w->Conditions().Filter(w->PeriodConditionIndex());
        f.DateIndex = 24;
        f.Operator = opPeriod;
        f.Value1 = from.toString(Qt::ISODate);
        f.Value2 = to.toString(Qt::ISODate);
        f.SQLText.clear();
        w->SyncConditionBar();
        w->Refresh();
    }

public:
    // One shown record, read by field.
    struct Row {
        rpt::Report* report;
        int record;
        rpt::FieldAccessor field(const QString& name) const
        {
            report->recordset().setCurrent(record);
            return report->findField(name);
        }
        Money money(const QString& name) const { return field(name).asMoney(); }
        qlonglong integer(const QString& name) const { return field(name).asInteger(); }
        QString text(const QString& name) const { return field(name).asString(); }
    };

protected:
    static QList<Row> rows(TRptBaseGridForm* w)
    {
        QList<Row> out;
        for (int r = 0; r < w->Report->recordset().rowCount(); ++r)
            out << Row {w->Report, r};
        return out;
    }
    static QList<Row> rowsWhere(TRptBaseGridForm* w, const std::function<bool(const Row&)>& take)
    {
        QList<Row> out;
        for (const Row& r : rows(w))
            if (take(r))
                out << r;
        return out;
    }

    // Double-clicks the first shown record that `take` accepts; false when none.
    static bool doubleClick(TRptBaseGridForm* w, const std::function<bool(const Row&)>& take)
    {
        QTableView* view = w->ReportViewer->tableView();
        for (int line = 0; line < view->model()->rowCount(); ++line) {
            const QModelIndex index = view->model()->index(line, 0);
            const int record = index.data(rpt::ReportTableModel::RecordRole).toInt();
            if (record < 0 || !take(Row {w->Report, record}))
                continue;
            view->setCurrentIndex(index);
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
        return false;
    }
    // Every bill type opens the recording bill.
    static void recordOpenedBills()
    {
        for (int type : kBillTypes)
            WindowRegistry::registerWindow(
                BillClassOfType(type), BillModuleOfType(type), [] { return new RecordingBill; });
        RecordingBill::loaded.clear();
    }

    static qint64 scalar(const QString& sql) { return FirstTestInt(sql); }
    static void exec(const QString& sql) { ExecTestSql(sql); }

    TestHome home;
};

/*
 * A test fixture that gives each viewer test a started ReportViewer over the 20-row sample report,
 * sized 1000 by 600. It adds helpers for the table view's model and for the grid's column names in
 * grid order.
 */
#pragma once
// A viewer over the sample report, started and sized, for the viewer tests.
#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

#include "Report.h"
#include "ReportSamples.h"
#include "ReportViewer.h"
#include "TestHome.h"

class Viewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows exist before SampleSource copies them, and the layout is built before the
        // source and the report reach the viewer.
        m_rows = SampleRows(20);
        BuildSampleLayout(m_report);
        m_source = SampleSource(m_rows);
        m_report.setDataSource(m_source.get());
        m_viewer.resize(1000, 600);
        m_viewer.setReport(&m_report);
        ASSERT_TRUE(m_viewer.start());
    }
    QAbstractItemModel* model() const { return m_viewer.tableView()->model(); }
    QStringList gridOrder() const
    {
        QStringList names;
        for (int i = 0; i < m_report.detailGrid()->columnCount(); ++i)
            names << m_report.detailGrid()->column(i)->name;
        return names;
    }

    TestHome m_home;
    rpt::Report m_report;
    QList<SampleRow> m_rows;
    std::unique_ptr<rpt::ReportDataSource> m_source;
    // Declared last, so it is destroyed first, before the report and the data source it was given.
    rpt::ReportViewer m_viewer;
};

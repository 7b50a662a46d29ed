#pragma once
// A report's rows read in a worker thread over a connection of its own, so the
// window keeps painting while a long statement runs and the user can stop it.
// The rows are kept and handed to the report engine like any data source;
// amount columns arrive as Money, as a query's rows do (SqlQueryDataSource).
//
//   TReportQuery rows;
//   if (rows.Run(sql, binds) == TReportQuery::Result::Ok) {
//       report.setDataSource(&rows);
//       viewer->start();
//   }
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

#include "ColumnTypes.h"
#include "RecordSet.h"

class TReportQuery : public rpt::ReportDataSource {
public:
    enum class Result { Ok, Failed, Cancelled };

    TReportQuery();
    ~TReportQuery() override;
    TReportQuery(const TReportQuery&) = delete;
    TReportQuery& operator=(const TReportQuery&) = delete;

    // Runs `sql` with its "?" values on the current account set and reads every
    // row. The calling (interface) thread waits in an event loop meanwhile;
    // `progress` is called there every few tenths of a second with the number
    // of rows read so far. Earlier rows are dropped first.
    Result Run(const QString& sql, const QVariantList& binds = {}, const ColumnTypes& types = {},
        const std::function<void(int rows)>& progress = {});
    // Stops a running statement (the run ends with Result::Cancelled). May be
    // called from the progress function, a button or another thread.
    void Cancel();
    bool IsRunning() const;
    // The server's message when the run failed.
    QString ErrorText() const { return m_error; }
    int RowCount() const { return int(m_rows.size()); }
    const QList<QVariant>& Row(int i) const { return m_rows[size_t(i)]; }
    void Clear();

    // rpt::ReportDataSource
    QStringList fieldNames() const override { return m_names; }
    bool open() override;
    bool next(QList<QVariant>& values) override;

    // What the worker thread writes; outlives the run if it must.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QStringList m_names;
    std::vector<QList<QVariant>> m_rows;
    QString m_error;
    size_t m_next = 0;
};

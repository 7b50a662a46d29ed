#include "ReportQuery.h"

#include <QEventLoop>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

#include "DbServer.h"
#include "LinkDM.h"
#include "Money.h"
#include "StatementCancel.h"

struct TReportQuery::Shared {
    std::mutex mutex;
    StatementCanceller* canceller = nullptr; // while the statement may run
    std::atomic<bool> cancelled {false};
    std::atomic<bool> running {false};
    std::atomic<int> rowsRead {0};
    // Written by the worker, read after it has ended.
    QStringList names;
    std::vector<QList<QVariant>> rows;
    QString error;

    void cancel()
    {
        cancelled = true;
        std::lock_guard lock(mutex);
        if (canceller)
            canceller->cancel();
    }
};

namespace {
std::atomic<int> g_connectionSerial {0};

QString errorText(const QSqlError& e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// Runs in the worker thread: the connection is made, used and removed there.
void readRows(TReportQuery::Shared& sh, const QString& dbName, const QString& sql, const QVariantList& binds,
    const ColumnTypes& types)
{
    const QString name = QStringLiteral("TarnReport_%1").arg(++g_connectionSerial);
    {
        QString error;
        if (!Server().openReader(name, dbName, &error)) {
            sh.error = error;
        } else {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            {
                StatementCanceller canceller(db);
                {
                    std::lock_guard lock(sh.mutex);
                    sh.canceller = &canceller;
                }
                if (!sh.cancelled) {
                    QSqlQuery q(db);
                    q.setForwardOnly(true);
                    bool ok = binds.isEmpty() ? q.exec(sql) : q.prepare(sql);
                    for (const QVariant& v : binds)
                        q.addBindValue(v);
                    ok = ok && (binds.isEmpty() || q.exec());
                    if (!ok) {
                        sh.error = errorText(q.lastError());
                    } else {
                        const QSqlRecord rec = q.record();
                        QList<bool> amounts;
                        for (int i = 0; i < rec.count(); ++i) {
                            sh.names.append(rec.fieldName(i));
                            amounts.append(types.kindOf(rec.fieldName(i), QString(), rec.field(i).metaType())
                                == ColumnKind::Amount);
                        }
                        while (!sh.cancelled && q.next()) {
                            QList<QVariant> values(rec.count());
                            for (int i = 0; i < rec.count(); ++i) {
                                values[i] = q.value(i);
                                if (amounts[i] && !values[i].isNull())
                                    values[i] = QVariant::fromValue(Money::fromVariant(values[i]));
                            }
                            sh.rows.push_back(std::move(values));
                            ++sh.rowsRead;
                        }
                        if (q.lastError().isValid())
                            sh.error = errorText(q.lastError());
                    }
                    q.finish();
                }
                std::lock_guard lock(sh.mutex);
                sh.canceller = nullptr;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}
} // namespace

TReportQuery::TReportQuery() = default;

TReportQuery::~TReportQuery()
{
    // Run waits for its worker, so none is left here; Cancel keeps a worker
    // of a run still waiting from outliving the rows it writes.
    if (m_shared)
        m_shared->cancel();
}

void TReportQuery::Clear()
{
    m_names.clear();
    m_rows.clear();
    m_error.clear();
    m_next = 0;
}

bool TReportQuery::IsRunning() const
{
    return m_shared && m_shared->running;
}

void TReportQuery::Cancel()
{
    if (m_shared)
        m_shared->cancel();
}

TReportQuery::Result TReportQuery::Run(
    const QString& sql, const QVariantList& binds, const ColumnTypes& types, const std::function<void(int)>& progress)
{
    Clear();
    if (IsRunning())
        return Result::Failed; // one run at a time
    auto sh = std::make_shared<Shared>();
    m_shared = sh;
    sh->running = true;
    const QString dbName = LinkData().userDatabase();

    QEventLoop loop;
    std::thread worker([sh, dbName, sql, binds, types, &loop] {
        readRows(*sh, dbName, sql, binds, types);
        sh->running = false;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer ticker;
    ticker.setInterval(250);
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (progress && sh->running)
            progress(sh->rowsRead);
    });
    ticker.start();
    if (sh->running)
        loop.exec();
    worker.join();

    m_names = std::move(sh->names);
    m_rows = std::move(sh->rows);
    m_error = sh->error;
    if (sh->cancelled) {
        m_rows.clear();
        return Result::Cancelled;
    }
    return m_error.isEmpty() ? Result::Ok : Result::Failed;
}

bool TReportQuery::open()
{
    m_next = 0;
    return true;
}

bool TReportQuery::next(QList<QVariant>& values)
{
    if (m_next >= m_rows.size())
        return false;
    values = m_rows[m_next++];
    return true;
}

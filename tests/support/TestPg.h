#pragma once
// The PostgreSQL cluster that tests of the shared server use: the one whose
// settings are in TARN_PG_SOCKET / TARN_PG_PORT / TARN_PG_USER (scripts/test.sh
// starts one for the whole run), else one this process starts with
// scripts/pgcluster.sh and removes at the end. Each test process works in a
// PostgreSQL database of its own, so processes sharing a cluster never meet.
// PostgreSQL missing is a failure, not a reason to skip: scripts/deps.sh
// installs it.
#include <QSqlDatabase>
#include <QString>

#include "PgServer.h"

// True when the suite runs on the shared server: TARN_TEST_BACKEND=pg. Every
// TestHome then points the program at this process's database.
bool TestOnPostgres();

struct PgTestCluster {
    QString dir; // set when this process started the cluster
    QString socket;
    int port = 0;
    QString user;
    QString database; // this process's own database
    QString error; // why the cluster could not be used
};

// Starts (or joins) the cluster and creates this process's database on first
// use; the result stays for the life of the process.
const PgTestCluster& PgCluster();
// The settings of this process's database.
PgSettings PgTestSettings();
// A connection (not opened) of the cluster's superuser to `database`.
QSqlDatabase PgRawConnection(const QString& name, const QString& database);
// Drops this process's database and stops a cluster it started. The test main
// calls it after the last test.
void ReleasePgCluster();

// For a test of what only the embedded server does (its file locks, its
// loose column types, its own statement reader): on the shared server's run
// the test is skipped with the reason, and the same behaviour, where the
// shared server has one, is tested in its own suite.
#define TARN_EMBEDDED_ONLY(why)                                                                                        \
    do {                                                                                                               \
        if (TestOnPostgres())                                                                                          \
            GTEST_SKIP() << "embedded server only: " << (why);                                                         \
    } while (0)

#pragma once
// A fresh account set (schema and the rows of a new account set) per test, with
// small helpers to write rows and read values.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "TestHome.h"

class SchemaTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs a statement; the test fails when it does.
    void exec(const QString& sql, const QVariantList& values = {});
    // Runs a statement; false when the database refuses it.
    bool tryExec(const QString& sql, const QVariantList& values = {});
    // The first column of the first row (invalid when there is none).
    QVariant scalar(const QString& sql, const QVariantList& values = {});
    qint64 number(const QString& sql, const QVariantList& values = {}) { return scalar(sql, values).toLongLong(); }
    // insert into table(columns...) values(...)
    void insertRow(const QString& table, const QVariantMap& columns);

    // Master data every bill below refers to: operator 1 (from the new account
    // set), trader 1, employee 7, item 1, account 1 and 2, settlement method 1,
    // department 1, object type 1, object 1.
    void addMasterData();
    // An audited bill of the given master table with the common columns and
    // `extra` on top.
    void addBill(const QString& table, int key, const QVariantMap& extra = {});
    // An audited income (expense) document `key` with lines 1 and 2 of 600.00 and 400.00.
    void addInvoice(const QString& table, int key);

    TestHome home;
    QSqlDatabase db;
};

// Ten-thousandths of whole yuan.
constexpr qint64 yuan(qint64 y)
{
    return y * 10000;
}

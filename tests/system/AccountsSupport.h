#pragma once
// Shared pieces of the account-set tests: a program home with the catalogue and
// the sample restored, account sets made from the template or at an old schema
// version, widget helpers and a row-by-row picture of a database.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <ostream>

#include "ModalDriver.h"
#include "TestHome.h"

class QDialog;
class QWidget;

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A program home whose catalogue and sample account set exist, AccListDB on the
// catalogue and UserDB on the sample (as after start-up).
class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TestHome home;
};

// A new account set from the template VexaFundTemp.mdk with a catalogue row;
// returns its KeyID. UserDB is left on it.
int MakeAccountSet(const QString& code, const QString& name);
// An account set at version DBV070701 (before every upgrade step), with a few
// bills; with a catalogue row when `catalogueName` is not empty. UserDB on it.
int MakeOldAccountSet(const QString& code, const QString& catalogueName = QString());
// Adds an operator to the account set on UserDB (password hashed; empty = none).
void AddOperator(int key, const QString& name, const QString& password, bool closed = false);

// First column of the first row, as text ("" when none).
QString Scalar(const QSqlDatabase& db, const QString& sql);
QStringList Column(const QSqlDatabase& db, const QString& sql);
// Every table of a database file (schema text and rows with their value types),
// each table's rows sorted, for comparing two databases.
QMap<QString, QStringList> Snapshot(const QString& dbFile);
// The schema (type, name, normalised text) sorted by type and name.
QStringList SchemaOf(const QSqlDatabase& db);

// Widgets found by object name.
void Click(QWidget* w, const QString& buttonName);
void SetText(QWidget* w, const QString& editName, const QString& text);
QStringList GridCodes(QWidget* w);
QString CurrentGridCode(QWidget* w);

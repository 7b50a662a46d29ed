/*
 * Checks the SQL text helpers: quoting doubles embedded single quotes, and the number, key-list
 * and identifier checks refuse anything beyond their plain forms. Each hostile text is quoted,
 * spliced into a statement and run on an in-memory SQLite database, which must hand it back as one
 * literal. The statement's shape stays fixed. CheckSqlText classifies broken surrogates, NUL
 * characters and overlong text, and SqlSpelling restores the capitalisation of lower-cased column
 * names.
 */
#include "SqlQuote.h"
#include "SqlText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

TEST(SqlQuote, QuotesAndChecks)
{
    EXPECT_EQ(QuotedStr("O'Brien"), "'O''Brien'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_TRUE(IsIntegerText(" -12 "));
    EXPECT_FALSE(IsIntegerText("1; drop table x"));
    EXPECT_TRUE(IsNumberText("12.50"));
    EXPECT_FALSE(IsNumberText("1e5"));
    EXPECT_EQ(SafeKeyList("1, 2,3"), "1,2,3");
    EXPECT_EQ(SafeKeyList("1,2) or (1=1"), "");
    EXPECT_TRUE(IsSafeIdentifier("T_Trader"));
    EXPECT_TRUE(IsSafeIdentifier("VexaFundAccList.AccList"));
    EXPECT_FALSE(IsSafeIdentifier("T_Trader; delete"));
    EXPECT_FALSE(IsSafeIdentifier("1abc"));
}

// Hostile texts as a condition would splice them: whatever they hold, the
// quoted literal comes back from SQLite as one whole text value.
TEST(SqlQuote, NoTypedTextEndsItsLiteral)
{
    // An unpaired high or low surrogate half is stored as the replacement character U+FFFD, while
    // a full pair survives unchanged.
    const QString hi(QChar(0xD800)), lo(QChar(0xDC00));
    const struct {
        const char* label;
        QString text;
        SqlTextProblem problem;
        QString stored; // what the literal holds
    } cases[] = {
        {"lone high surrogate before a quote", hi + "' or 1=1 /*", SqlTextProblem::BrokenUnicode,
            QString(QChar(0xFFFD)) + "' or 1=1 /*"},
        {"lone low surrogate", lo + "' union select 1 --", SqlTextProblem::BrokenUnicode,
            QString(QChar(0xFFFD)) + "' union select 1 --"},
        {"a whole pair stays", QString::fromUtf8("𠀀'x"), SqlTextProblem::None, QString::fromUtf8("𠀀'x")},
        {"NUL", QString("ab") + QChar(0) + "' or 1=1", SqlTextProblem::Nul, "ab' or 1=1"},
        {"plain quotes", "O'Brien", SqlTextProblem::None, "O'Brien"},
    };
    // A named connection keeps this database apart from the default one and is removed by name at
    // the end.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "quote-test");
    db.setDatabaseName(":memory:");
    ASSERT_TRUE(db.open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CheckSqlText(c.text), c.problem);
        QSqlQuery q(db);
        // If the quoted text ended its literal early, the injected tail would change the row or
        // column count that the next checks pin down.
        ASSERT_TRUE(q.exec("select " + QuotedStr(c.text) + ", 1 where 1=0 or 1=1")) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), c.stored);
        EXPECT_EQ(q.record().count(), 2) << "the statement kept its shape";
        EXPECT_FALSE(q.next());
    }
    db.close();
    // The handle is cleared first because Qt warns when a connection still in use is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("quote-test");
    // kMaxConditionText is an inclusive limit: text of exactly that length passes, and one more
    // character is TooLong.
    EXPECT_EQ(CheckSqlText(QString(kMaxConditionText + 1, 'x')), SqlTextProblem::TooLong);
    EXPECT_EQ(CheckSqlText(QString(kMaxConditionText, 'x')), SqlTextProblem::None);
}

// PostgreSQL hands back unquoted names in lower case; the program knows them as
// the statement, else the account set's schema, spells them.
TEST(SqlSpelling, TheStatementThenTheSchemaThenAsItCame)
{
    struct Case {
        const char* sql;
        const char* name;
        const char* spelled;
    };
    const Case cases[] = {
        {"select A.TotalAmt as Amt from M_Transfer A", "amt", "Amt"},
        {"select A.* from M_Transfer A", "totalamt", "TotalAmt"}, // not in the statement: the schema's
        {"select A.* from M_Transfer A", "outaccid", "OutAccID"},
        {"select 1 as nosuchname", "nosuchname", "nosuchname"},
        {"select A.* from M_Transfer A", "Quoted", "Quoted"}, // returned with capitals: kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlSpelling(QString::fromUtf8(c.sql), QString::fromUtf8(c.name)), QString::fromUtf8(c.spelled))
            << c.name;
}

#pragma once
// What the report suites share: a bill window standing in for the real ones,
// to see which bill a report opens, the text of an exported PDF, and
// statements of the tests' own on the account set.
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "LinkDM.h"
#include "PrintProbe.h"
#include "WindowRegistry.h"

class RecordingBill : public QWidget, public IBillChild {
public:
    void NewBill() override { }
    bool ConfirmLeaveBill() override { return true; }
    void LoadBill(int keyID) override { loaded << keyID; }
    static inline QList<int> loaded;
};

// Every page of an exported PDF, its words joined by spaces.
inline QString PdfText(const QString& file)
{
    const PdfContent pdf = ReadPdfWords(file);
    QString text;
    for (int p = 0; p < pdf.pages.size(); ++p)
        text += pdf.text(p) + QLatin1Char(' ');
    return text;
}

// Runs a statement of the test's own; a failure fails the test.
inline void ExecTestSql(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
}

// The first value of a statement's first row, invalid when it has none; a
// failure fails the test.
inline QVariant FirstTestValue(const QString& sql)
{
    QSqlQuery q(LinkData().UserDB());
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << " " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// The same as an integer, -1 when there is no row.
inline qint64 FirstTestInt(const QString& sql)
{
    const QVariant v = FirstTestValue(sql);
    return v.isValid() ? v.toLongLong() : -1;
}

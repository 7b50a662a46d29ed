#pragma once
// Sample rows and a sample layout shared by the report engine tests: bills of
// three departments with amounts that use all four decimal places.
#include <QDate>
#include <QList>
#include <QString>

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "Report.h"

struct SampleRow {
    int keyId = 0;
    QDate date;
    QString code;
    QString trader;
    QString dept;
    qint64 debitRaw = 0; // ten-thousandths
    qint64 creditRaw = 0;
};

// `n` rows sorted by department (three departments in runs).
QList<SampleRow> SampleRows(int n);
// Fields KeyID, BillDate, BillCode, TraderName, DeptName, DebitAmt, CreditAmt.
std::unique_ptr<rpt::ReportDataSource> SampleSource(const QList<SampleRow>& rows);

// Report header (title), a grid with the amounts under the title group "金额",
// a grand total, a subtotal by department and the page-number footer.
void BuildSampleLayout(rpt::Report& report);

// Stable names for tables of cases (their position), so test names do not
// carry the bytes of the case.
struct CaseIndexName {
    template <class T> std::string operator()(const ::testing::TestParamInfo<T>& info) const
    {
        return "case" + std::to_string(info.index);
    }
};

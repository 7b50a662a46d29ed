#pragma once
// A fixture over a real account set (the sample company or an empty one) with
// the administrator logged in and the catalogue windows registered.
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include "TestHome.h"

class MasterDataTest : public ::testing::Test {
protected:
    // sample: the sample company; otherwise an empty account set.
    void open(bool sample = true);
    QVariant scalar(const QString& sql);
    int count(const QString& sql) { return scalar(sql).toInt(); }
    bool exec(const QString& sql);
    TestHome home;
};

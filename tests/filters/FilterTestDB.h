#pragma once
// A small account set for condition tests: a department tree and a few bills
// whose remarks hold quotes, wildcards and NULL.
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <gtest/gtest.h>

#include "DbServer.h"
#include "FilterPub.h"
#include "LinkDM.h"
#include "TestHome.h"

inline const char* const kFilterTestSchema = R"SQL(
create table T_Dept (KeyID integer primary key, Code varchar(32), Name varchar(64));
insert into T_Dept values (1, '0001', '销售部');
insert into T_Dept values (2, '00010001', '销售一组');
insert into T_Dept values (3, '00010002', '销售二组');
insert into T_Dept values (4, '0002', '财务部');
create table T_Emp (KeyID integer primary key, Code varchar(32), Name varchar(64));
insert into T_Emp values (1, '0001', '张三');
insert into T_Emp values (2, '0002', '李四');
insert into T_Emp values (3, '0003', '王五');
create table T_TempFile (KeyID integer primary key, TypeName varchar(64), TempName varchar(255));
insert into T_TempFile values (1, 'RptAccHZForm', '月报');
insert into T_TempFile values (2, 'RptAccHZForm', 'O''Brien的设置');
create table M_Bill (KeyID integer primary key, BillDate varchar(10), ModiDate varchar(19), BillCode varchar(32),
  Remark varchar(255), DeptID integer, EmpID integer, TotalAmt integer, Discount real, AudiFlag integer);
insert into M_Bill values (1, '2024-05-01', '2024-05-01 08:00:00', '2024-05-0001', 'O''Brien', 1, 1, 1250000, 0.1, 1);
insert into M_Bill values (2, '2024-05-15', '2024-05-15 23:59:59', '2024-05-0002', '', 2, 2, 500000, 0.125, 0);
insert into M_Bill values (3, '2024-05-31', '2024-05-31 12:00:00', '2024-05-0003', null, 3, 1, -20000, 0, 1);
insert into M_Bill values (4, '2024-06-01', '2024-06-01 00:00:00', '2024-06-0001', 'x'' or ''1''=''1', 4, 3, 1000000, 0.5, 0);
insert into M_Bill values (5, '2024-04-30', '2024-04-30 10:00:00', '2024-04-0001', '100% 完成', 2, 2, 12345, 0.2, 1);
create table T_Text (KeyID integer primary key, Remark varchar(64));
insert into T_Text values (1, '50%');
insert into T_Text values (2, '50 元');
insert into T_Text values (3, 'A_B');
insert into T_Text values (4, 'AXB');
insert into T_Text values (5, 'Send goods');
insert into T_Text values (6, 'SEND');
insert into T_Text values (7, 'Ärger');
insert into T_Text values (8, 'ärger');
insert into T_Text values (9, 'a!b');
insert into T_Text values (10, 'a\b');
insert into T_Text values (11, 'ab');
)SQL";

// The department tree: a department and, with "%", every department below it.
inline const char* const kDeptTemplate
    = "DeptID ##InNotIn (select KeyID from T_Dept where Code like  (select Code || '%' from T_Dept where KeyID = "
      "##KeyValue )) ";

// Keys of the bills a condition text selects; a statement that fails is a test failure.
inline QList<int> BillsWhere(const QString& where)
{
    QSqlQuery q(LinkData().UserDB());
    const QString sql
        = "select KeyID from M_Bill" + (where.isEmpty() ? QString() : " where " + where) + " order by KeyID";
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << " : " << q.lastError().text().toStdString();
    QList<int> keys;
    while (q.next())
        keys << q.value(0).toInt();
    return keys;
}

// A text condition as composed on the database in use: on PostgreSQL the
// column's Latin letters are folded in SQL (SQLite's LIKE ignores their case).
inline QString TextCond(const QString& field, const QString& rest)
{
    if (!IsPostgres(LinkData().UserDB()))
        return field + rest;
    return "translate(" + field + ", 'ABCDEFGHIJKLMNOPQRSTUVWXYZ', 'abcdefghijklmnopqrstuvwxyz')" + rest;
}

inline std::string Str(const QString& s)
{
    return s.toStdString();
}

#pragma once
// Statements kept in .sql resource files beside the code that runs them, as
// named sections between marker comment lines ("--Search001" ... "--Search002").
#include <QString>
#include <QStringList>

// The whole text of a resource such as ":/sql/data/LinkDM.sql"; empty when missing.
QString SqlResource(const QString& path);
// The section between "--" + name + "001" and "--" + name + "002" of a resource.
QString SqlSection(const QString& resourcePath, const QString& name);
// Replaces "##Name" placeholders (case-insensitive); pairs of placeholder, value.
QString FillPlaceholders(QString sql, const QStringList& placeholdersAndValues);

// The spelling a statement gives a name that the server returned folded to
// lower case (PostgreSQL folds every name not in quotes): the first word of
// the statement equal to it ignoring case, else the account set schema's
// spelling (columns the statement reaches with "*"), else the name as it came. A name
// the server returned with capitals was quoted and is kept.
QString SqlSpelling(const QString& sql, const QString& name);

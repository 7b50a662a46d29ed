#pragma once
// Version upgrades of the logged-in account set. The catalogue carries its own
// stamp (DBVersion) and the account set its own (Z_DBVersion); the steps that
// bring an older account set to the current schema are sections of the upgrade
// script (":/sql/data/Upgrade.sql") between the markers of two versions.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

extern const QString kCatalogueVersion; // "ASV070701", the catalogue the program needs

// The largest DBVersion.Version of the catalogue; "ASV070701" when it has no row.
QString ReadCatalogueVersion(const QSqlDatabase& accListDB);
// The largest Z_DBVersion.Version of an account set; "DBV070701" when it has no row.
QString ReadAccountSetVersion(const QSqlDatabase& userDB);
// The target versions of the upgrade steps, in the order they run.
QStringList UpgradeVersions();
// The statements of one step after its "--#if" blocks were decided on `db`;
// `ok` is false when a condition could not be evaluated or a block is unclosed.
QString PrepareUpgradeSection(const QSqlDatabase& db, const QString& section, bool* ok);

// Compares the versions and runs the pending steps on UserDB: each step in one
// transaction with the row recording its version, so a failing step leaves
// nothing behind and is not recorded while the later steps still run. An
// outdated catalogue stops with a message and upgrades nothing.
void CheckUpgrade();

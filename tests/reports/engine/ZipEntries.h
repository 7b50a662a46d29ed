#pragma once
// Reads the members of a zip file (an .xlsx) for checks: stored and deflated
// members, no encryption, no zip64.
#include <QByteArray>
#include <QMap>
#include <QString>

// Member name -> content; empty when the file is not a readable zip.
QMap<QString, QByteArray> ReadZipEntries(const QString& path);

#pragma once
// Where the program keeps its settings and work files (the "program home") and
// where its read-only resources are.
//  - home: $TARNFUND_HOME when set, else the per-user data location
//    (~/.local/share/TarnFund); holds TarnFund.ini, Temp/, Backup/, Data/.
//  - resources: $TARN_RESOURCE_DIR when set, else the directory set by the
//    executable at start (build tree or installed share folder); holds the
//    template backups, the help file and icons.
#include <QString>

namespace AppHome {
QString homeDir(); // without trailing separator, created when missing
void setHomeDir(const QString& dir); // tests and the entry point
QString resourceDir(); // without trailing separator
void setResourceDir(const QString& dir);
QString resourceFile(const QString& name); // resourceDir()/name
} // namespace AppHome

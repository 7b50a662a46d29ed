#pragma once
// Paths on the program home.
#include <QString>

// The program home with a trailing '/', holding TarnFund.ini, Temp/, Backup/, Data/.
QString GetAppDir();
// GetAppDir() + name + '/', created with its parents when missing; empty when it
// cannot be created. Without a name, GetAppDir(). The name must not leave the home.
QString GetAppSubDir(const QString& name = QString());
QString GetIniFileName();
// A file in Temp/ that is free: an existing file is deleted, or when that fails
// a number is put after the part before the first '.' until a name is free.
QString GetTempFileName(const QString& fileName);

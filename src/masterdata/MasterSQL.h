#pragma once
#include <QString>

// A statement section of this subsystem's resources (":/sql/masterdata/<file>.sql").
QString MasterSQL(const QString& file, const QString& name);

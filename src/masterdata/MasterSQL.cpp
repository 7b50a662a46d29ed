/*
 * Returns a named SQL section from this subsystem's resource file with the given stem.
 */
#include "MasterSQL.h"

#include "SqlText.h"

QString MasterSQL(const QString& file, const QString& name)
{
    return SqlSection(QStringLiteral(":/sql/masterdata/") + file + QStringLiteral(".sql"), name);
}

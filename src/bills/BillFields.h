#pragma once
// Reading a field of a bill's sets whether or not the set is open and has the
// field: a closed set or a missing field reads as null, 0 or a zero amount.
#include "DataSet.h"
#include "Money.h"

inline Field* fieldOf(const DataSet* ds, const QString& name)
{
    return ds && ds->isActive() ? ds->field(name) : nullptr;
}

inline int intOf(const DataSet* ds, const QString& name)
{
    Field* f = fieldOf(ds, name);
    return f ? int(f->asInt()) : 0;
}

inline Money moneyOf(const DataSet* ds, const QString& name)
{
    Field* f = fieldOf(ds, name);
    return f ? f->asMoney() : Money();
}

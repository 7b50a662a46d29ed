/*
 * Caches what referencing lines show of the rows they refer to. m_search comes from LoadSearch and
 * m_chosen from Remember and AppendChosen, and Find looks in m_search first. Attach adds the shown
 * fields to the lines set and installs onCalcFields, which computes them by looking up each row's
 * key. AppendChosen turns ticked dialog rows into posted lines. OverdrawnWithout and
 * RedBillRemovable scan the lines against the cached open amounts.
 */
#include "RefLineCache.h"

#include "DataSet.h"
#include "SeleBaseForm.h"

namespace {

const char* const kMoneyFields[] = {"RefAmt", "UsedAmt", "UnusedAmt"};

// A missing field gives an empty Money rather than failing, so a statement without UsedAmt just
// shows it empty.
Money moneyIn(DataSet& ds, const char* name)
{
    Field* f = ds.field(QString::fromLatin1(name));
    return f ? f->asMoney() : Money();
}

QString textIn(DataSet& ds, const char* name)
{
    Field* f = ds.field(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

} // namespace

// SkipEmptyParts makes "RefKeyID;" one key. An empty string gives none, and KeyOfLine then returns
// {0, 0}.
RefLineCache::RefLineCache(const QString& lineKeys)
    : m_lineKeys(lineKeys.split(QLatin1Char(';'), Qt::SkipEmptyParts))
{
}

void RefLineCache::Attach(DataSet* lines)
{
    m_lines = lines;
    const auto add = [lines](const char* name, FieldType type) {
        // A field the set already has is kept as it is, so Attach can run again without
        // duplicating fields.
        if (!lines->field(QString::fromLatin1(name)))
            lines->addCalcField(QString::fromLatin1(name), type);
    };
    add("RefBillCode", FieldType::String);
    add("RefBillDate", FieldType::Date);
    add("ItemName", FieldType::String);
    for (const char* name : kMoneyFields)
        add(name, FieldType::Money);
    // Assigning replaces any earlier handler. Rows with no cached info keep their calculated
    // fields unset.
    lines->onCalcFields = [this](DataSet& ds) {
        const RefLineInfo* info = FindLine(&ds);
        if (!info)
            return;
        ds.field(QStringLiteral("RefBillCode"))->setString(info->billCode);
        // An invalid date is not written, so RefBillDate stays empty instead.
        if (info->billDate.isValid())
            ds.field(QStringLiteral("RefBillDate"))->setDate(info->billDate);
        ds.field(QStringLiteral("ItemName"))->setString(info->itemName);
        ds.field(QStringLiteral("RefAmt"))->setMoney(info->refAmt);
        ds.field(QStringLiteral("UsedAmt"))->setMoney(info->usedAmt);
        ds.field(QStringLiteral("UnusedAmt"))->setMoney(info->unusedAmt);
    };
}

RefLineCache::Key RefLineCache::KeyOfLine(const DataSet* lines) const
{
    Key key {0, 0};
    if (!lines || !lines->isActive())
        return key;
    // value() yields an empty name past the list's end, so a single-key cache leaves key.second at
    // 0. With "RefKeyID" and a row whose RefKeyID is 17, the key is {17, 0}.
    if (Field* f = m_lineKeys.value(0).isEmpty() ? nullptr : lines->field(m_lineKeys[0]))
        key.first = f->asInt();
    if (Field* f = m_lineKeys.value(1).isEmpty() ? nullptr : lines->field(m_lineKeys[1]))
        key.second = f->asInt();
    return key;
}

const RefLineInfo* RefLineCache::Find(const Key& key) const
{
    // A search entry wins over a chosen one with the same key, so the bill's own stored lines are
    // counted as the statement says.
    auto it = m_search.constFind(key);
    if (it != m_search.constEnd())
        return &*it;
    it = m_chosen.constFind(key);
    return it != m_chosen.constEnd() ? &*it : nullptr;
}

bool RefLineCache::LoadSearch(const QString& sql, const QVariantList& binds)
{
    DataSet search;
    if (!search.open(sql, binds))
        return false;
    // Cleared only after the open succeeded, so a failing statement leaves the old contents in
    // place.
    m_search.clear();
    for (bool more = search.first(); more && !search.eof(); more = search.next()) {
        RefLineInfo info;
        info.billCode = textIn(search, "RefBillCode");
        if (Field* d = search.field(QStringLiteral("RefBillDate")))
            info.billDate = d->asDate();
        info.itemName = textIn(search, "ItemName");
        info.refAmt = moneyIn(search, "RefAmt");
        info.usedAmt = moneyIn(search, "UsedAmt");
        info.unusedAmt = moneyIn(search, "UnusedAmt");
        // The key is read through the lines' field names, so the statement must name its reference
        // columns the same way. When two rows share a key, the later one replaces the earlier.
        m_search.insert(KeyOfLine(&search), info);
    }
    recalculate();
    return true;
}

void RefLineCache::Remember(const Key& key, const RefLineInfo& info)
{
    // A repeated key replaces the earlier chosen entry, though Find still prefers any search
    // entry.
    m_chosen.insert(key, info);
}

int RefLineCache::AppendChosen(
    TSeleBaseForm& dialog, DataSet* lines, const QString& candidateKeys, const QString& candidateAmt)
{
    const QStringList candKeys = candidateKeys.split(QLatin1Char(';'));
    const QString lineKeys = m_lineKeys.join(QLatin1Char(';'));
    int firstAdded = -1;
    // Controls stay disabled while rows are appended and are enabled again before returning.
    lines->disableControls();
    dialog.ForEachTicked([&](DataSet& cand) {
        // With a single candidate key field, key.second stays 0, which matches single-key lines.
        Key key {cand.field(candKeys.value(0))->asInt(), 0};
        if (candKeys.size() > 1)
            key.second = cand.field(candKeys[1])->asInt();
        // Only as many values as the lines have reference fields: one for "RefKeyID", two for
        // "RefKeyID;RefSecID".
        QVariantList values {key.first};
        if (m_lineKeys.size() > 1)
            values << key.second;
        if (lines->locate(lineKeys, values))
            return; // a row this bill refers to already
        RefLineInfo info;
        info.billCode = textIn(cand, "BillCode");
        if (Field* d = cand.field(QStringLiteral("BillDate")))
            info.billDate = d->asDate();
        info.itemName = textIn(cand, "ItemName");
        info.refAmt = cand.field(candidateAmt)->asMoney();
        info.usedAmt = moneyIn(cand, "UsedAmt");
        info.unusedAmt = moneyIn(cand, "UnusedAmt");
        Remember(key, info);
        if (!lines->append())
            return;
        for (int i = 0; i < m_lineKeys.size(); ++i)
            lines->field(m_lineKeys[i])->setInt(i == 0 ? key.first : key.second);
        // Only the first row that posts is recorded, and later rows leave firstAdded as it is.
        if (lines->post() && firstAdded < 0)
            firstAdded = lines->row();
    });
    lines->enableControls();
    return firstAdded;
}

void RefLineCache::Clear()
{
    m_search.clear();
    m_chosen.clear();
}

void RefLineCache::recalculate()
{
    if (m_lines)
        m_lines->recalculate();
}

bool RefLineCache::OverdrawnWithout(DataSet* lines) const
{
    if (!lines || !lines->isActive())
        return false;
    Field* ref = lines->field(m_lineKeys.value(0));
    Field* sec = m_lineKeys.size() > 1 ? lines->field(m_lineKeys[1]) : nullptr;
    for (int r = 0; ref && r < lines->recordCount(); ++r) {
        const RefLineInfo* info = Find({ref->valueAt(r).toLongLong(), sec ? sec->valueAt(r).toLongLong() : 0});
        // A row is overdrawn when its open amount has the opposite sign to its amount. RefAmt 100
        // with UnusedAmt -20 counts, as does -50 with 10. An UnusedAmt of 0 never counts.
        if (info
            && ((info->refAmt.raw() > 0 && info->unusedAmt.raw() < 0)
                || (info->refAmt.raw() < 0 && info->unusedAmt.raw() > 0)))
            return true;
    }
    return false;
}

bool RefLineCache::RedBillRemovable(DataSet* master, DataSet* lines) const
{
    auto flag = [master](const char* name) {
        Field* f = master && master->isActive() ? master->field(QString::fromLatin1(name)) : nullptr;
        return f ? f->asInt() : 0;
    };
    // A missing master or field reads as 0, so a set without RedFlag is always removable.
    if (flag("RedFlag") != 2 || flag("AudiFlag") != 0 || flag("VoidFlag") != 0)
        return true;
    return !OverdrawnWithout(lines);
}

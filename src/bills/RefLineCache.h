#pragma once
// What the lines of a referencing bill (a collection settling invoice lines, a
// repayment settling borrowings, a reimbursement offsetting advances) show of
// the rows they refer to: the referenced bill's code and date, the item, its
// amount, what others have used of it and what is still open.
//
// The lines table stores only the reference and the amount; the rest is shown
// from the bill's search statement (whose open amounts add back the bill's own
// lines, so a saved bill can be saved again unchanged) and, for lines chosen in
// the selection dialog, from the chosen candidate rows. The cache installs the
// shown values as calculated fields of the lines set, keyed by the reference.
#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "Money.h"

class DataSet;
class TSeleBaseForm;

struct RefLineInfo {
    QString billCode;
    QDate billDate;
    QString itemName;
    Money refAmt;
    Money usedAmt;
    Money unusedAmt;
};

class RefLineCache {
public:
    using Key = QPair<qint64, qint64>; // the referenced key and line (0 when whole bills are referenced)

    // `lineKeys`: the lines' reference fields, "RefKeyID;RefSecID" or "RefKeyID".
    explicit RefLineCache(const QString& lineKeys);

    // Adds the calculated fields RefBillCode, RefBillDate, ItemName, RefAmt,
    // UsedAmt and UnusedAmt to the lines set (those it has not got yet; call
    // before it opens) and computes them from the cache.
    void Attach(DataSet* lines);

    // Reads the search statement: each row carries the line's reference fields
    // and RefBillCode, RefAmt, UsedAmt, UnusedAmt (ItemName and RefBillDate when
    // it has them). What it says replaces what the cache held; the lines are
    // computed again. False when the statement fails.
    bool LoadSearch(const QString& sql, const QVariantList& binds);
    // A referenced row chosen in the selection dialog. What the search statement
    // said of it stays: that accounts for this bill's own stored lines.
    void Remember(const Key& key, const RefLineInfo& info);
    // Each row ticked in the dialog that no line refers to yet becomes a line
    // of `lines` (appended and posted, its reference fields set, the amount
    // left empty) and is remembered. `candidateKeys` are the candidate's fields
    // the reference takes ("KeyID;SecID" or "KeyID"), `candidateAmt` the
    // amount shown as RefAmt. Returns the view row of the first line added, -1
    // when none was.
    int AppendChosen(TSeleBaseForm& dialog, DataSet* lines, const QString& candidateKeys, const QString& candidateAmt);
    void Clear();

    // The key of the lines set's current row, and what is known of it.
    Key KeyOfLine(const DataSet* lines) const;
    const RefLineInfo* Find(const Key& key) const;
    const RefLineInfo* FindLine(const DataSet* lines) const { return Find(KeyOfLine(lines)); }
    bool Contains(const Key& key) const { return m_search.contains(key) || m_chosen.contains(key); }
    // Whether some line of the set refers to a row that would be settled past
    // its amount (or, for a credit, past zero) without that line: the search
    // statement's open amount already counts the bill's own lines back.
    bool OverdrawnWithout(DataSet* lines) const;
    // A red bill gives back what its original settled. Once that has been
    // settled again, deleting or voiding the red bill would settle it twice:
    // true (nothing to fear) unless `master` is a saved, unaudited, live red
    // bill whose lines are OverdrawnWithout.
    bool RedBillRemovable(DataSet* master, DataSet* lines) const;
    QStringList LineKeys() const { return m_lineKeys; }

private:
    void recalculate();

    QStringList m_lineKeys;
    DataSet* m_lines = nullptr;
    QHash<Key, RefLineInfo> m_search; // from the search statement
    QHash<Key, RefLineInfo> m_chosen; // from the selection dialog
};

#pragma once
// The fund outlook: from the money on hand now, every inflow and outflow the
// open bills and the running periodic transactions are expected to bring up to a
// chosen date, in date order with a running balance. Kept apart from its window
// so that the figures can be computed (and checked) without one.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

class DataSet;

// What the outlook is computed for; kept in the ini file, section "FundView".
struct FundViewSettings {
    QDate deadline;
    bool includeUnaudi = true;
    bool includeDueBill = true;

    bool operator==(const FundViewSettings&) const = default;

    // From the ini file; the deadline defaults to the last day of this month.
    static FundViewSettings Load();
    void Save() const;
};

class TFundView {
public:
    // Row kinds of OBType.
    enum RowKind { kOpening = 0, kMovement = 1, kTotal = 2 };

    // Creates the client-side rows of `rows` (an inactive set): OBType, DueDate,
    // BillTypeID, KeyID, BillName, BillCode, TEName, Remark, Debit, Credit,
    // Balance, Brief.
    static void DefineFields(DataSet& rows);

    // Empties `rows` and fills them for `settings` from the account set `db`.
    // False (rows left empty, lastError() set) when a statement fails.
    bool Compute(DataSet& rows, const FundViewSettings& settings, const QSqlDatabase& db);
    // Computes only when the settings differ from those of the last successful
    // computation; true when it computed.
    bool ComputeIfChanged(DataSet& rows, const FundViewSettings& settings, const QSqlDatabase& db);

    bool computed() const { return m_computed; }
    const FundViewSettings& lastSettings() const { return m_last; }
    QString lastError() const { return m_lastError; }

    // The "##SQL001" text limiting the open bills; the day after the deadline
    // is bound to its ":BeforeDate".
    static QString DateCondition(const FundViewSettings& settings);

private:
    FundViewSettings m_last;
    bool m_computed = false;
    QString m_lastError;
};

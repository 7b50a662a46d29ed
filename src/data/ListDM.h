#pragma once
// The shared lookup lists (accounts, items, traders, departments, ...) that
// lookup boxes, grids and name displays of every window use. Each list is a
// read-only DataSet on UserDB, opened on first use; a list whose table does not
// exist stays closed (and empty) until it is refreshed. Master-data windows
// call RefreshLookups after saving, so open windows see new records at once;
// reconnecting UserDB closes every list.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "DataSet.h"

class TListData {
public:
    TListData();
    ~TListData();
    TListData(const TListData&) = delete;
    TListData& operator=(const TListData&) = delete;

    // Each list, opened when needed.
    DataSet& qryItem() { return use(QStringLiteral("qryItem")); }
    DataSet& qryDept() { return use(QStringLiteral("qryDept")); }
    DataSet& qryTrader() { return use(QStringLiteral("qryTrader")); }
    DataSet& qryObject() { return use(QStringLiteral("qryObject")); }
    DataSet& qryEmp() { return use(QStringLiteral("qryEmp")); }
    DataSet& qryOperator() { return use(QStringLiteral("qryOperator")); }
    DataSet& qryAccount() { return use(QStringLiteral("qryAccount")); }
    DataSet& qryOutAccount() { return use(QStringLiteral("qryOutAccount")); }
    DataSet& qryInAccount() { return use(QStringLiteral("qryInAccount")); }
    DataSet& qrySettle() { return use(QStringLiteral("qrySettle")); }
    DataSet& qryCurrency() { return use(QStringLiteral("qryCurrency")); }
    DataSet& qryBillKindC() { return use(QStringLiteral("qryBillKindC")); }
    DataSet& qryBillKindP() { return use(QStringLiteral("qryBillKindP")); }
    DataSet& qryFrequency() { return use(QStringLiteral("qryFrequency")); }
    DataSet& qryIncome() { return use(QStringLiteral("qryIncome")); }
    DataSet& qryOutgo() { return use(QStringLiteral("qryOutgo")); }
    DataSet& qryVendor() { return use(QStringLiteral("qryVendor")); }
    DataSet& qryClient() { return use(QStringLiteral("qryClient")); }
    DataSet& qryCashType() { return use(QStringLiteral("qryCashType")); }
    DataSet& qryArea() { return use(QStringLiteral("qryArea")); }
    DataSet& qryItemTp() { return use(QStringLiteral("qryItemTp")); }
    DataSet& qryEmpTp() { return use(QStringLiteral("qryEmpTp")); }
    DataSet& qryTraderTp() { return use(QStringLiteral("qryTraderTp")); }
    DataSet& qryObjectTp() { return use(QStringLiteral("qryObjectTp")); }
    DataSet& qryTradEmp() { return use(QStringLiteral("qryTradEmp")); }
    DataSet& qryTradType() { return use(QStringLiteral("qryTradType")); }

    // A list by its component name ("qryDept"), opened; nullptr for an unknown name.
    DataSet* query(const QString& name);
    QStringList queryNames() const;
    // Whether the list has been opened (without opening it).
    bool isOpen(const QString& name) const;

    // The Name of the row whose KeyID is key; empty when not found.
    QString LookupName(DataSet& query, qint64 key);
    QString LookupName(const QString& queryName, qint64 key);
    // Reloads every list whose main table is tableName (ignoring case), and
    // the lists over views that read it (V_TradEmp reads T_Trader and T_Emp).
    void RefreshLookups(const QString& tableName);
    // Closes every list; they open again on the current UserDB when next used.
    void CloseLookups();

    // Grows with every refresh and close: copies of the rows taken elsewhere
    // (the rows a condition list offers) are stale when it has moved on.
    quint64 Generation() const { return m_generation; }
    // Called after a refresh or close, so open windows can show the new rows
    // at once. The returned id removes the listener again.
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int id);

private:
    struct Entry {
        QString name;
        std::unique_ptr<DataSet> ds;
        bool failed = false; // the last open failed (missing table); retried after a refresh
    };
    DataSet& use(const QString& name);
    Entry* entry(const QString& name);
    const Entry* entry(const QString& name) const;
    void open(Entry& e);

    void changed();

    std::vector<Entry> m_entries;
    quint64 m_generation = 0;
    int m_nextListener = 0;
    std::map<int, std::function<void()>> m_listeners;
};

TListData& ListData();

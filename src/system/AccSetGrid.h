#pragma once
// The grid of account sets shown by the account-set window, the management
// window and the recycle bin: columns "账套代号" and "账套名称", whole rows
// selected, alternate rows tinted.
#include <QTableWidget>

#include "AccSetCatalogue.h"

class TAccSetGrid : public QTableWidget {
public:
    explicit TAccSetGrid(bool recycled, QWidget* parent = nullptr);

    // Reads the catalogue again and selects the row with that key (the first
    // row when it is gone or 0).
    void reload(int selectKey = 0);
    void reloadSelectCode(const QString& code);
    int count() const { return int(m_rows.size()); }
    bool hasCurrent() const;
    AccSetRow current() const;
    const QList<AccSetRow>& rows() const { return m_rows; }
    // Selects a row by key; false when it is not listed.
    bool selectKey(int key);
    // The key of the row that becomes current when the current one goes: the
    // next one, else the previous one, else 0.
    int neighbourKey() const;

private:
    bool m_recycled;
    QList<AccSetRow> m_rows;
};

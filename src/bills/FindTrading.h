#pragma once
// "从交易清单选择": the periodic transactions of one bill type, from which a
// new income or expense bill is filled.
#include "FindBase.h"

class TFindTradingForm : public TFindBaseForm {
    Q_OBJECT
public:
    explicit TFindTradingForm(QWidget* parent = nullptr);

    // Shows the transactions of the statement; true with the chosen row current
    // in list() when one was chosen with OK.
    bool ChooseTrading(const QString& statement);
};

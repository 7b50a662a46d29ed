/*
 * Turns the generic chooser into a list of periodic transactions. The new and empty buttons are
 * hidden, the grid gets transaction columns, and a hint warns that choosing a template clears what
 * the bill already holds. ChooseTrading runs a statement through PickFromList with no current key
 * and reports whether a row was chosen.
 */
#include "FindTrading.h"

#include <QLabel>
#include <QPushButton>

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"

namespace {
constexpr int kNoKey = -1000000000; // no transaction is current when the chooser opens
}

TFindTradingForm::TFindTradingForm(QWidget* parent)
    : TFindBaseForm(parent)
{
    setObjectName(QStringLiteral("FindTradingForm"));
    setWindowTitle(QStringLiteral("从交易清单选择"));
    // Transactions are made from saved bills, never here; none is emptied.
    m_btnNew->hide();
    m_btnSetNull->hide();
    // The base columns are dropped, and each column below is added with its title converted from
    // UTF-8.
    m_grid->clearColumns();
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {
        {"Code", "定期交易编号", 60},
        {"Name", "交易名称", 100},
        {"FrequencyName", "频率", 64},
        {"LastDate", "上次制单日期", 90},
        {"NextDate", "下个到期日期", 90},
        {"TotalAmt", "金额", 90},
    };
    for (const auto& c : columns)
        m_grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width, true);
    m_status->setText(QStringLiteral("操作提示：选择单据模板后，将自动清除在单据上已输入的所有数据。"));
    m_status->setMinimumWidth(m_status->sizeHint().width());
    // The width grows to at least 560 so the columns and the hint fit. The height is kept.
    resize(std::max(width(), 560), height());
}

bool TFindTradingForm::ChooseTrading(const QString& statement)
{
    QString name;
    const int key = PickFromList(statement, kNoKey, true, name);
    // Success needs a positive key and a non-empty list. 0 or less, including kNoKey, counts as no
    // choice. The name PickFromList fills is not used.
    return key > 0 && !m_list->isEmpty();
}

/*
 * Builds the selection dialogs in three layers. TSeleBaseForm owns the candidates set with its
 * extra SelFlag tick, the five buttons and a body layout above the button row. It opens the stored
 * statement, clears the ticks and walks the ticked rows for the caller. TSeleSinGridForm puts a
 * grid in the body: its FormCreate adds the tick column, lets SetupSelectColumns add the rest,
 * then binds the set. TSeleSTraderForm adds a counterparty row above the grid, and from the bill's
 * master it picks the party, the statement's column and the bound key.
 */
#include "SeleBaseForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AppStyle.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "GridUtils.h"
#include "LinkDM.h"
#include "ListDM.h"
#include "LoginInfo.h"
#include "MWStdFun.h"
#include "SqlText.h"

// ---------------------------------------------------------------- TSeleBaseForm

TSeleBaseForm::TSeleBaseForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SeleBaseForm"));
    setFont(AppStyle::programFont());
    setModal(true);
    // A fixed border: the dialog keeps the size it is laid out at.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    cdsSelM = new DataSet(this);
    cdsSelM->setObjectName(QStringLiteral("cdsSelM"));
    cdsSelM->setConnectionName(LinkData().UserDB().connectionName());
    cdsSelM->setLogChanges(false);
    // SelFlag is no column of the statement; it is added to the set so each row can carry a tick.
    cdsSelM->addDisplayField(QStringLiteral("SelFlag"), FieldType::Integer);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off on every button, Enter triggers only btnOK.
        b->setAutoDefault(false);
        return b;
    };
    btnOK = button("btnOK", QStringLiteral("确定(&O)"));
    btnOK->setDefault(true);
    btnCancel = button("btnCancel", QStringLiteral("取消(&C)"));
    btnSelAll = button("btnSelAll", QStringLiteral("全选"));
    btnClearAll = button("btnClearAll", QStringLiteral("全清"));
    btnInvert = button("btnInvert", QStringLiteral("反选"));
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Settles any edit still open in the set before the caller reads the ticks.
        cdsSelM->checkBrowseMode();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSelAll, &QPushButton::clicked, this, &TSeleBaseForm::SelectAll);
    connect(btnClearAll, &QPushButton::clicked, this, &TSeleBaseForm::ClearAll);
    connect(btnInvert, &QPushButton::clicked, this, &TSeleBaseForm::InvertSelection);

    auto* outer = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSelAll);
    buttons->addWidget(btnClearAll);
    buttons->addWidget(btnInvert);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
}

TSeleBaseForm::~TSeleBaseForm() = default;

void TSeleBaseForm::FormCreate()
{
    SetupSelectColumns();
}

void TSeleBaseForm::SetCandidateSQL(const QString& sql, const QVariantList& binds)
{
    m_sql = sql;
    m_binds = binds;
}

void TSeleBaseForm::LoadCandidates()
{
    // On failure the error is shown, and the ticks are neither reset nor the set positioned.
    if (!cdsSelM->open(m_sql, m_binds)) {
        ShowError(cdsSelM->lastError());
        return;
    }
    SetSelFlag(cdsSelM, 0);
    cdsSelM->first();
}

void TSeleBaseForm::PrepareSelection(DataSet* master, DataSet* lines)
{
    m_master = master;
    m_lines = lines;
    LoadCandidates();
}

bool TSeleBaseForm::Execute()
{
    adjustSize();
    // Fixing the size after adjustSize matches the fixed-border hint set in the constructor.
    setFixedSize(size());
    return exec() == QDialog::Accepted;
}

void TSeleBaseForm::ForEachTicked(const std::function<void(DataSet&)>& fn)
{
    if (!cdsSelM->isActive())
        return;
    Field* flag = cdsSelM->field(QStringLiteral("SelFlag"));
    // The flag field follows the current row, and the walk leaves the set moved off the row it
    // stood on.
    for (bool more = cdsSelM->first(); more && !cdsSelM->eof(); more = cdsSelM->next()) {
        if (flag->asInt() == 1)
            fn(*cdsSelM);
    }
}

int TSeleBaseForm::TickedCount()
{
    int n = 0;
    // Counting walks the set too, so the current row moves just as it does in ForEachTicked.
    ForEachTicked([&n](DataSet&) { ++n; });
    return n;
}

void TSeleBaseForm::SelectAll()
{
    SetSelFlag(cdsSelM, 1);
}

void TSeleBaseForm::ClearAll()
{
    SetSelFlag(cdsSelM, 0);
}

void TSeleBaseForm::InvertSelection()
{
    // SetSelFlag takes 1 to tick, 0 to clear and -1 to invert every row.
    SetSelFlag(cdsSelM, -1);
}

// ---------------------------------------------------------------- TSeleSinGridForm

TSeleSinGridForm::TSeleSinGridForm(QWidget* parent)
    : TSeleBaseForm(parent)
{
    DBGridSelect = new DBGrid(this);
    DBGridSelect->setObjectName(QStringLiteral("DBGridSelect"));
    DBGridSelect->setRowSelect(true);
    Body()->addWidget(DBGridSelect, 1);
}

TSeleSinGridForm::~TSeleSinGridForm()
{
    // The grid goes before the candidates it shows.
    delete DBGridSelect;
    DBGridSelect = nullptr;
}

void TSeleSinGridForm::FormCreate()
{
    // Added before SetupSelectColumns, so the tick is the grid's first column.
    DBGridColumn* tick = DBGridSelect->addColumn(QStringLiteral("SelFlag"), QStringLiteral("勾选"), 32);
    tick->setTick(true);
    tick->setAlignment(Qt::AlignCenter);
    tick->setTitleAlignment(Qt::AlignCenter);
    TSeleBaseForm::FormCreate();
    // The set is bound only after every column exists.
    DBGridSelect->setDataSet(cdsSelM);
    int width = 0;
    for (int c = 0; c < DBGridSelect->columnCount(); ++c)
        width += DBGridSelect->column(c)->width();
    // With the borrow list's columns (tick 32, date 80, code 100, item 80, amount 80, open 80,
    // days 60), the minimum width is 512 + 40 = 552, and the height is 260.
    DBGridSelect->setMinimumSize(width + 40, 260);
}

DBGridColumn* TSeleSinGridForm::AddSelectColumn(const QString& fieldName, const QString& title, int width)
{
    DBGridColumn* c = DBGridSelect->addColumn(fieldName, title, width);
    // Read-only, so the tick column is the only one a user can change.
    c->setReadOnly(true);
    c->setTitleAlignment(Qt::AlignCenter);
    return c;
}

// ---------------------------------------------------------------- TSeleSTraderForm

TSeleSTraderForm::TSeleSTraderForm(QWidget* parent)
    : TSeleSinGridForm(parent)
{
    LabelTrader = new QLabel(QStringLiteral("往来单位："), this);
    LabelTrader->setObjectName(QStringLiteral("LabelTrader"));
    EditTrader = new QLineEdit(this);
    EditTrader->setObjectName(QStringLiteral("EditTrader"));
    EditTrader->setReadOnly(true);
    EditTrader->setFocusPolicy(Qt::NoFocus);
    LabelTrader->setBuddy(EditTrader);
    auto* row = new QHBoxLayout;
    row->addWidget(LabelTrader);
    row->addWidget(EditTrader, 1);
    // The trailing stretch keeps the name box from spanning the whole row.
    row->addStretch(1);
    // Inserted at index 0, so the counterparty row sits above the grid.
    Body()->insertLayout(0, row);
}

void TSeleSTraderForm::ShowCounterparty(const QString& caption, const QString& name)
{
    // A full-width colon is added unless one is already there: "员工" becomes "员工：", while "借款员工："
    // stays as it is.
    LabelTrader->setText(caption.endsWith(QStringLiteral("：")) ? caption : caption + QStringLiteral("："));
    EditTrader->setText(name);
}

void TSeleSTraderForm::LoadPartyCandidates(const QString& sql, const QStringList& amountFields)
{
    DataSet* master = BillMaster();
    Field* outer = master ? master->field(QStringLiteral("OuterFlag")) : nullptr;
    // With no master or no OuterFlag the party is treated as external, and only an OuterFlag of 0
    // selects the employee.
    const bool external = !outer || outer->asInt() != 0;
    const QString keyField = external ? QStringLiteral("TraderID") : QStringLiteral("EmpID");
    Field* party = master ? master->field(keyField) : nullptr;
    const QVariant key = party ? party->value() : QVariant();
    DataSet* names = ListData().query(external ? QStringLiteral("qryTrader") : QStringLiteral("qryEmp"));
    ShowCounterparty(external ? QStringLiteral("往来单位") : QStringLiteral("员工"),
        names ? names->lookup(QStringLiteral("KeyID"), key, QStringLiteral("Name")).toString() : QString());
    // "##Party" becomes TraderID or EmpID, and the party's key is the one bind. With no party
    // field, the key is an empty QVariant.
    SetCandidateSQL(FillPlaceholders(sql, {QStringLiteral("##Party"), keyField}), {key});
    // Called non-virtually, because subclasses override LoadCandidates to call this method and a
    // virtual call would recurse.
    TSeleSinGridForm::LoadCandidates();
    for (const QString& name : amountFields) {
        // The format is set after the open, and fields the statement lacks are skipped.
        if (Field* f = cdsSelM->field(name))
            f->setDisplayFormat(QStringLiteral("#,##0.00"));
    }
}

void TSeleSTraderForm::AddBillColumns()
{
    AddSelectColumn(QStringLiteral("BillDate"), QStringLiteral("单据日期"), 80);
    AddSelectColumn(QStringLiteral("BillCode"), QStringLiteral("单据编号"), 100);
    AddSelectColumn(QStringLiteral("ItemName"), UDNames.Item.isEmpty() ? QStringLiteral("收支明细") : UDNames.Item, 80);
}

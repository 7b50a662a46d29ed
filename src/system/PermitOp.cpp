/*
 * Lets the system administrator grant each operator, other than the administrator, rights on each
 * module, one tick per right kind. Stored grants are read from the FundPermit option into
 * m_permits, expanded into the in-memory table cdsPrivilege (one row per operator and module), and
 * edited there through single clicks or batch buttons. The grid shows only the rows of the chosen
 * operator and module type through a filter. Ticks are turned back into masks and written to the
 * option only by SaveRights, which runs from "保存", from "确定" and from a confirmed close.
 */
#include "PermitOp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "DataSet.h"
#include "LinkDM.h"
#include "MWFundPub.h"
#include "MWStdFun.h"
#include "WindowRegistry.h"

namespace {

// Builds the field name of a right kind; for example, kind 3 gives "Priv3", which KindOfField maps
// back.
QString PrivName(int kind)
{
    return QStringLiteral("Priv%1").arg(kind);
}

// Index of a Priv column's kind, -1 for any other column.
int KindOfField(const QString& fieldName)
{
    // Only a five-character name qualifies, so a single digit follows "Priv": "Priv3" gives 3,
    // while "Priv" alone, "Priv12" or a digit not below kRightKindCount gives -1.
    if (fieldName.size() == 5 && fieldName.startsWith(QLatin1String("Priv"), Qt::CaseInsensitive)) {
        const int k = fieldName.at(4).digitValue();
        if (k >= 0 && k < kRightKindCount)
            return k;
    }
    return -1;
}

const QColor kPaleYellow(255, 255, 225);
const QColor kMaskGrey(192, 192, 192);

} // namespace

// Left-button releases on a rights cell are taken over and sent as rightCellClicked instead of
// reaching DBGrid, so the base grid never toggles the tick itself. Any other button, a click
// outside the cells or a non-rights column falls through to the base handling.
void TPermitGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        if (const DBGridColumn* c = column(index.column())) {
            const int kind = KindOfField(c->fieldName());
            if (kind >= 0) {
                emit rightCellClicked(index.row(), kind);
                event->accept();
                return;
            }
        }
    }
    DBGrid::mouseReleaseEvent(event);
}

TPermitOpForm::TPermitOpForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PermitOpForm"));
    setWindowTitle(QStringLiteral("操作员授权"));

    // Read-only operator list; its afterScroll hook below keeps the rights grid on the operator
    // under the cursor.
    qryOperator = new DataSet(this);
    qryOperator->setConnectionName(LinkData().UserDB().connectionName());
    qryOperator->setReadOnly(true);
    cdsPrivilege = new DataSet(this);
    BuildPrivilegeSet();

    LabelOpName = new QLabel(this);
    LabelOpName->setObjectName(QStringLiteral("LabelOpName"));
    DBGridOperator = new DBGrid(this);
    DBGridOperator->setObjectName(QStringLiteral("DBGridOperator"));
    DBGridOperator->setReadOnly(true);
    DBGridOperator->setRowSelect(true);
    DBGridOperator->setDataSet(qryOperator);
    DBGridOperator->addColumn(QStringLiteral("Name"), QStringLiteral("操作员名称"), 120);
    DBGridOperator->setFixedWidth(160);

    auto* filterLabel = new QLabel(QStringLiteral("模块过滤："), this);
    cbModuType = new QComboBox(this);
    cbModuType->setObjectName(QStringLiteral("cbModuType"));
    // Each entry holds a two-digit type code, "=", then the caption. "10=基础资料" is split into the
    // text "基础资料" (from character 3) and the data "10", which SetModuleType and the filter compare
    // against ModuType.
    for (const QString& item : {QStringLiteral("00=全部模块"), QStringLiteral("10=基础资料"),
             QStringLiteral("15=业务单据"), QStringLiteral("20=报表"), QStringLiteral("25=系统管理")})
        cbModuType->addItem(item.mid(3), item.left(2));

    DBGridList = new TPermitGrid(this);
    DBGridList->setObjectName(QStringLiteral("DBGridList"));
    DBGridList->setDataSet(cdsPrivilege);
    DBGridColumn* nameCol = DBGridList->addColumn(QStringLiteral("ModuName"), QStringLiteral("模块名称"), 180);
    nameCol->setReadOnly(true);
    nameCol->setColor(kPaleYellow);
    for (int k = 0; k < kRightKindCount; ++k) {
        DBGridColumn* c = DBGridList->addColumn(PrivName(k), RightCaption(k), 40);
        c->setTick(true);
        c->setReadOnly(true); // changed only through the click rules
    }
    // Rights cells whose kind is in the row's Mask are white and can be clicked. Kinds outside the
    // mask are grey and ClickRight ignores them.
    DBGridList->setCellStyle([this](int row, const DBGridColumn& c, GridCellStyle& style) {
        const int kind = KindOfField(c.fieldName());
        if (kind < 0) {
            style.foreground = Qt::black;
            return;
        }
        const int mask = int(cdsPrivilege->field(QStringLiteral("Mask"))->valueAt(row).toLongLong());
        style.background = (mask & RightBit(kind)) ? QColor(Qt::white) : kMaskGrey;
        style.foreground = Qt::blue;
    });
    DBGridList->setStyleSheet(QStringLiteral("QTableView { gridline-color: silver; }"));
    // Room for the 180-wide name column, seven 40-wide rights columns and one more 40 for the
    // frame and scroll bar.
    DBGridList->setMinimumWidth(180 + 7 * 40 + 40);

    btnSelAll = new QPushButton(QStringLiteral("全选"), this);
    btnClearAll = new QPushButton(QStringLiteral("全清"), this);
    btnInvert = new QPushButton(QStringLiteral("反选"), this);
    gbBatch = new QGroupBox(QStringLiteral("批量授权范围"), this);
    auto* batchLayout = new QVBoxLayout(gbBatch);
    for (int k = 0; k < kRightKindCount; ++k) {
        chkBatch[k] = new QCheckBox(RightCaption(k), gbBatch);
        chkBatch[k]->setObjectName(QStringLiteral("chkBatch%1").arg(k));
        batchLayout->addWidget(chkBatch[k]);
    }

    btnNew = new QPushButton(QStringLiteral("新增"), this);
    btnSave = new QPushButton(QStringLiteral("保存(&S)"), this);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnSave->setEnabled(false);
    btnOK->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addWidget(LabelOpName);
    left->addWidget(DBGridOperator, 1);
    auto* middle = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(cbModuType, 1);
    middle->addLayout(filterRow);
    middle->addWidget(DBGridList, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(btnSelAll);
    right->addWidget(btnClearAll);
    right->addWidget(btnInvert);
    right->addSpacing(12);
    right->addWidget(gbBatch);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle, 1);
    top->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnNew);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(bottom);
    resize(860, 560);

    connect(DBGridList, &TPermitGrid::rightCellClicked, this, [this](int row, int kind) { ClickRight(row, kind); });
    connect(cbModuType, &QComboBox::currentIndexChanged, this,
        [this](int i) { SetModuleType(cbModuType->itemData(i).toString()); });
    connect(btnSelAll, &QPushButton::clicked, this, [this] { BatchRights(1); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { BatchRights(0); });
    connect(btnInvert, &QPushButton::clicked, this, [this] { BatchRights(-1); });
    connect(btnNew, &QPushButton::clicked, this, [this] { NewOperator(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveRights(); });
    // "确定" saves first when there are edits; a failed save keeps the dialog open instead of losing
    // them.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (m_modified && !SaveRights())
            return;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &TPermitOpForm::reject);

    // Moving the cursor in the operator grid reselects that operator, which refilters cdsPrivilege
    // to its rows.
    qryOperator->afterScroll = [this](DataSet& ds) {
        if (!ds.isEmpty())
            SelectOperator(int(ds.field(QStringLiteral("KeyID"))->asInt()));
    };

    // Order matters: the operators and their grants must be loaded, and the rows built, before an
    // operator is selected. With no operator at all, ApplyFilter still runs with m_opID 0, so the
    // grid stays empty.
    LoadPermits();
    FillPrivilege();
    if (qryOperator->first())
        SelectOperator(int(qryOperator->field(QStringLiteral("KeyID"))->asInt()));
    else
        ApplyFilter();
}

TPermitOpForm::~TPermitOpForm()
{
    // The hook captures this; clearing it stops qryOperator, destroyed later as a child, from
    // calling back into a half-destroyed form.
    qryOperator->afterScroll = nullptr;
}

// The table's layout is the identity fields, Mask (the kinds the module offers), Priv (the granted
// bits) and one 0/1 column per kind for the ticks. Change logging is off because the table is
// never applied anywhere; SaveRights reads it directly.
void TPermitOpForm::BuildPrivilegeSet()
{
    cdsPrivilege->addField(QStringLiteral("KeyID"), FieldType::Integer);
    cdsPrivilege->addField(QStringLiteral("OpID"), FieldType::Integer);
    cdsPrivilege->addField(QStringLiteral("FormName"), FieldType::String, FieldKind::Data, 64);
    cdsPrivilege->addField(QStringLiteral("ModuType"), FieldType::String, FieldKind::Data, 32);
    cdsPrivilege->addField(QStringLiteral("ModuName"), FieldType::String, FieldKind::Data, 255);
    cdsPrivilege->addField(QStringLiteral("Mask"), FieldType::Integer);
    cdsPrivilege->addField(QStringLiteral("Priv"), FieldType::Integer);
    for (int k = 0; k < kRightKindCount; ++k)
        cdsPrivilege->addField(PrivName(k), FieldType::Integer);
    cdsPrivilege->setLogChanges(false);
    cdsPrivilege->createDataSet();
    cdsPrivilege->setIndexFieldNames(QStringLiteral("KeyID"));
}

// The operators and their stored grants. Tables already built keep their
// records; only operators new to the list are added.
void TPermitOpForm::LoadPermits()
{
    // A second call (after a new operator) refreshes the open query instead of reopening it. The
    // KeyID>1 condition keeps the administrator out of the list.
    if (qryOperator->isActive())
        qryOperator->refresh();
    else
        qryOperator->open(QStringLiteral("select * from T_Operator where KeyID>1 order by Code, KeyID"));
    // The option is reread each time, yet only operators not yet in m_permits load from it, so
    // unsaved edits of existing operators survive.
    m_ini.Clear();
    ReadFundPermit(m_ini); // no option yet: nobody has rights, the first save creates it
    for (int r = 0; r < qryOperator->recordCount(); ++r) {
        const int opID = int(qryOperator->field(QStringLiteral("KeyID"))->valueAt(r).toLongLong());
        if (!m_permits.Find(opID))
            m_permits.Add(opID).LoadFromIni(&m_ini);
    }
}

// Only operators without rows in cdsPrivilege get rows, so calling this again after LoadPermits
// adds a new operator without resetting ticks already edited. The filter is lifted first so that
// every operator's rows are seen.
void TPermitOpForm::FillPrivilege()
{
    QSet<int> present;
    cdsPrivilege->disableControls();
    cdsPrivilege->setFiltered(false);
    for (int r = 0; r < cdsPrivilege->recordCount(); ++r)
        present.insert(int(cdsPrivilege->field(QStringLiteral("OpID"))->valueAt(r).toLongLong()));
    for (int i = 0; i < m_permits.Count(); ++i) {
        const TModPermit& p = m_permits[i];
        if (present.contains(p.OpID))
            continue;
        for (const TPermit& m : p.Permits) {
            // Rights outside the mask are dropped. For example, with Mask 0b0111 and Rights
            // 0b1101, Priv becomes 0b0101, and only kinds 0 and 2 are ticked.
            const int priv = m.Mask & m.Rights;
            // m_nextKey is never reset, so KeyID stays unique across refills.
            QVariantList values {m_nextKey++, p.OpID, m.ModName, m.ModType, m.Caption, m.Mask, priv};
            for (int k = 0; k < kRightKindCount; ++k)
                values << ((priv & RightBit(k)) ? 1 : 0);
            cdsPrivilege->appendRecord(values);
        }
    }
    cdsPrivilege->enableControls();
    ApplyFilter();
}

void TPermitOpForm::ApplyFilter()
{
    // The operator and the type are copied into the filter, so later changes to m_opID or
    // m_modType take effect only when this runs again. "00" matches every module type.
    const int opID = m_opID;
    const QString type = m_modType;
    cdsPrivilege->setFilter([opID, type](DataSet& ds) {
        if (ds.field(QStringLiteral("OpID"))->asInt() != opID)
            return false;
        return type == QLatin1String("00") || ds.field(QStringLiteral("ModuType"))->asString() == type;
    });
    cdsPrivilege->setFiltered(true);
    cdsPrivilege->first();
}

// If the operator is found on another row, moving there fires afterScroll, which calls back here
// with the row now matching, and that pass applies the filter. An unknown ID empties the label and
// the grid.
void TPermitOpForm::SelectOperator(int opID)
{
    m_opID = opID;
    const int row = qryOperator->findRow(QStringLiteral("KeyID"), opID);
    LabelOpName->setText(row >= 0 ? qryOperator->field(QStringLiteral("Name"))->valueAt(row).toString() : QString());
    if (row >= 0 && qryOperator->row() != row)
        qryOperator->setRow(row); // comes back here through afterScroll
    else
        ApplyFilter();
}

void TPermitOpForm::SetModuleType(const QString& type)
{
    // An empty type means all modules. If the combo box shows another entry, setting it emits
    // currentIndexChanged, which calls back here once and then filters.
    m_modType = type.isEmpty() ? QStringLiteral("00") : type;
    const int i = cbModuType->findData(m_modType);
    if (i >= 0 && cbModuType->currentIndex() != i) {
        cbModuType->setCurrentIndex(i); // comes back here
        return;
    }
    ApplyFilter();
}

int TPermitOpForm::Priv(int kind) const
{
    return int(cdsPrivilege->field(PrivName(kind))->asInt());
}

void TPermitOpForm::SetPriv(int kind, int value)
{
    cdsPrivilege->field(PrivName(kind))->setInt(value);
}

// Priv keeps only the ticked kinds that the mask offers. For example, with kinds 0 and 1 ticked
// but only kind 0 in the mask, Priv is RightBit(0).
void TPermitOpForm::RecomputePriv()
{
    const int mask = int(cdsPrivilege->field(QStringLiteral("Mask"))->asInt());
    int priv = 0;
    for (int k = 0; k < kRightKindCount; ++k)
        if (Priv(k) == 1 && (mask & RightBit(k)))
            priv |= RightBit(k);
    cdsPrivilege->field(QStringLiteral("Priv"))->setInt(priv);
}

bool TPermitOpForm::ClickRight(int row, int kind)
{
    // The row is an index into the rows the filter shows, so it must be checked against the
    // current count before moving there.
    if (kind < 0 || kind >= kRightKindCount || row < 0 || row >= cdsPrivilege->recordCount())
        return false;
    if (!cdsPrivilege->setRow(row))
        return false;
    const int mask = int(cdsPrivilege->field(QStringLiteral("Mask"))->asInt());
    if (!(mask & RightBit(kind)))
        return false;
    cdsPrivilege->edit();
    // The rules tie the ticks together. Clearing View clears every kind of the row. Setting any
    // kind from rkEdit to rkVoid also sets View. So, for example, ticking Edit on a row with
    // nothing ticked leaves both Edit and View ticked.
    const int now = Priv(kind) == 1 ? 0 : 1;
    SetPriv(kind, now);
    if (kind == rkView && now == 0) {
        for (int k = 0; k < kRightKindCount; ++k)
            SetPriv(k, 0);
    } else if (kind >= rkEdit && kind <= rkVoid && now == 1) {
        SetPriv(rkView, 1);
    }
    RecomputePriv();
    cdsPrivilege->post();
    SetModified(true);
    return true;
}

// The work covers the rows that recordCount gives while the filter is on, that is, the chosen
// operator's modules of the chosen type. On each row it touches only the kinds that are both
// ticked under "批量授权范围" and in the row's mask.
void TPermitOpForm::BatchRights(int mode)
{
    int bits = 0;
    for (int k = 0; k < kRightKindCount; ++k)
        if (chkBatch[k]->isChecked())
            bits |= RightBit(k);
    if (bits == 0) {
        ShowInfo(QStringLiteral("在进行批量操作时，请先在\"批量授权范围\"组合框内至少要选中一种权限项目。"));
        return;
    }
    const Bookmark keep = cdsPrivilege->bookmark();
    cdsPrivilege->disableControls();
    for (int r = 0; r < cdsPrivilege->recordCount(); ++r) {
        cdsPrivilege->setRow(r);
        const int mask = int(cdsPrivilege->field(QStringLiteral("Mask"))->asInt());
        if (!(mask & bits))
            continue;
        cdsPrivilege->edit();
        for (int k = 0; k < kRightKindCount; ++k) {
            if (!(bits & mask & RightBit(k)))
                continue;
            // Mode 1 sets, 0 clears, and any other value inverts the current tick.
            const int now = mode == 1 ? 1 : mode == 0 ? 0 : (Priv(k) == 1 ? 0 : 1);
            SetPriv(k, now);
            // Clearing View clears the kinds from index 1 up and stops with this row, so kinds
            // later in the loop are not turned back on.
            if (k == rkView && now == 0) {
                for (int j = 1; j < kRightKindCount; ++j)
                    SetPriv(j, 0);
                break;
            }
            if (k >= rkEdit && k <= rkVoid && now == 1)
                SetPriv(rkView, 1);
        }
        RecomputePriv();
        cdsPrivilege->post();
    }
    // The bookmark brings the cursor back to the row it was on before the loop moved through the
    // rows.
    if (keep)
        cdsPrivilege->gotoBookmark(keep);
    cdsPrivilege->enableControls();
    SetModified(true);
}

void TPermitOpForm::SetModified(bool on)
{
    m_modified = on;
    btnSave->setEnabled(on);
}

// The ticks of all operators go back into m_permits and the option. A failed write leaves the form
// marked as modified and returns false, which keeps "确定" and closing from discarding the edits.
bool TPermitOpForm::SaveRights()
{
    // The granted bits of every row, the filter set aside.
    QHash<QPair<int, QString>, int> privs;
    const Bookmark keep = cdsPrivilege->bookmark();
    cdsPrivilege->disableControls();
    cdsPrivilege->setFiltered(false);
    const Field* op = cdsPrivilege->field(QStringLiteral("OpID"));
    const Field* form = cdsPrivilege->field(QStringLiteral("FormName"));
    const Field* priv = cdsPrivilege->field(QStringLiteral("Priv"));
    for (int r = 0; r < cdsPrivilege->recordCount(); ++r)
        privs.insert({int(op->valueAt(r).toLongLong()), form->valueAt(r).toString().toUpper()},
            int(priv->valueAt(r).toLongLong()));
    cdsPrivilege->setFiltered(true);
    if (keep)
        cdsPrivilege->gotoBookmark(keep);
    cdsPrivilege->enableControls();

    // A module with no row keeps its stored Rights; the others get the ticked bits limited to
    // their mask.
    for (int i = 0; i < m_permits.Count(); ++i) {
        TModPermit& p = m_permits[i];
        for (TPermit& m : p.Permits) {
            const auto it = privs.constFind({p.OpID, m.ModName.toUpper()});
            if (it != privs.constEnd())
                m.Rights = it.value() & m.Mask;
        }
    }
    m_permits.SaveToIni(m_ini);
    if (!WriteFundPermit(m_ini))
        return false;
    SetModified(false);
    return true;
}

// Opens the list editor registered for T_Operator on the operator query. A result of 1 with a
// positive newKey found in the refreshed list selects the new operator. Otherwise the previous one
// is selected, or the first when none was.
void TPermitOpForm::NewOperator()
{
    const ListEditor editor = WindowRegistry::listEditor(QStringLiteral("T_Operator"));
    if (!editor) {
        ShowInfo(kNotImplemented);
        return;
    }
    const int previous = m_opID;
    int newKey = 0;
    const int result = editor(qryOperator, newKey);
    // The hook is detached while the query refreshes and new rows are built, so no selection
    // happens against a half-filled cdsPrivilege.
    qryOperator->afterScroll = nullptr;
    LoadPermits();
    FillPrivilege();
    qryOperator->afterScroll = [this](DataSet& ds) {
        if (!ds.isEmpty())
            SelectOperator(int(ds.field(QStringLiteral("KeyID"))->asInt()));
    };
    const int wanted
        = result == 1 && newKey > 0 && qryOperator->findRow(QStringLiteral("KeyID"), newKey) >= 0 ? newKey : previous;
    if (wanted > 0)
        SelectOperator(wanted);
    else if (qryOperator->first())
        SelectOperator(int(qryOperator->field(QStringLiteral("KeyID"))->asInt()));
}

void TPermitOpForm::reject()
{
    // With unsaved edits, Cancel keeps the dialog open, Yes closes only after a successful save,
    // and No discards the edits.
    if (m_modified) {
        const MsgButton b = AskYesNoCancel(QStringLiteral("授权数据已修改，退出前是否保存？"));
        if (b == MsgButton::Cancel)
            return;
        if (b == MsgButton::Yes && !SaveRights())
            return;
    }
    QDialog::reject();
}

// The form lives on the stack for the modal run only; "确定" gives 1, any other close gives 2.
int ShowPermitOp(QWidget* parent)
{
    TPermitOpForm form(parent);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

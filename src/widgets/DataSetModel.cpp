/*
 * Implements the table model that the grid and lookup combo read. Each DBGridColumn names a field
 * of a DataSet, and the model turns the set's row signals into Qt insert, remove, move and reset
 * notifications. Column setters report through changed to columnChanged, which drops the footer
 * cache and emits header and data changes, plus columnsChanged when width, width limits or
 * visibility change. Column field pointers are re-resolved by name whenever the set, its fields or
 * its contents are replaced. Columns are either auto, built from the set's visible fields, or
 * added by code; adding the first coded column drops the auto ones. Footer values are cached per
 * column index and dropped when the set's generation changes.
 */
#include "DataSetModel.h"

#include "AppStyle.h"

namespace {
// Shown in tick columns for a non-zero stored value.
const QString kTick = QStringLiteral("√");
}

// ---------------------------------------------------------------- DBGridColumn

int DBGridColumn::index() const
{
    // A column no longer attached to a model has index -1.
    return m_model ? m_model->indexOf(this) : -1;
}

void DBGridColumn::changed(bool layout)
{
    // A detached column's changes reach no model.
    if (m_model)
        m_model->columnChanged(this, layout);
}

void DBGridColumn::setTitle(const QString& title)
{
    m_title = title;
    changed(false);
}

void DBGridColumn::setWidth(int width)
{
    m_width = width;
    // Width, width limits and visibility pass true so the grid re-applies its column layout; the
    // other setters only repaint.
    changed(true);
}

void DBGridColumn::setMinWidth(int w)
{
    m_minWidth = w;
    changed(true);
}

void DBGridColumn::setMaxWidth(int w)
{
    m_maxWidth = w;
    changed(true);
}

void DBGridColumn::setVisible(bool visible)
{
    m_visible = visible;
    changed(true);
}

void DBGridColumn::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    changed(false);
}

void DBGridColumn::setEllipsis(bool on)
{
    m_ellipsis = on;
    changed(false);
}

void DBGridColumn::setTick(bool on)
{
    m_tick = on;
    changed(false);
}

void DBGridColumn::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    changed(false);
}

void DBGridColumn::setTitleAlignment(Qt::Alignment a)
{
    m_titleAlignment = a;
    changed(false);
}

void DBGridColumn::setColor(const QColor& c)
{
    m_color = c;
    changed(false);
}

void DBGridColumn::setFooter(FooterKind kind, const QString& text)
{
    m_footerKind = kind;
    m_footerText = text;
    changed(false);
}

void DBGridColumn::setFooterStyle(Qt::Alignment alignment, bool bold)
{
    m_footerAlignment = alignment;
    m_footerBold = bold;
    changed(false);
}

// ---------------------------------------------------------------- DataSetModel

DataSetModel::DataSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

DataSetModel::~DataSetModel()
{
    // Columns are detached before the vector destroys them, so any changed call they make finds no
    // model.
    for (auto& c : m_columns)
        c->m_model = nullptr;
}

void DataSetModel::setDataSet(DataSet* ds)
{
    if (m_ds == ds)
        return;
    // The whole swap happens inside one reset, so views re-read both rows and columns.
    beginResetModel();
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    // Any reset begun on the old set is forgotten; the new set's own aboutToReset starts a fresh
    // one.
    m_inReset = false;
    connectDataSet();
    // all_of is true on an empty list, so with no columns, or only auto ones, columns are rebuilt
    // from the new set; coded columns are kept and only re-resolved.
    if (std::all_of(m_columns.begin(), m_columns.end(), [](const auto& c) { return c->m_auto; }))
        makeAutoColumns();
    resolveFields();
    m_footerCache.clear();
    endResetModel();
    emit columnsChanged();
}

void DataSetModel::connectDataSet()
{
    if (!m_ds)
        return;
    connect(m_ds, &DataSet::aboutToReset, this, &DataSetModel::onAboutToReset);
    connect(m_ds, &DataSet::resetDone, this, &DataSetModel::onResetDone);
    connect(m_ds, &DataSet::aboutToInsertRow, this, [this](int r) { beginInsertRows(QModelIndex(), r, r); });
    connect(m_ds, &DataSet::rowInserted, this, [this](int) { endInsertRows(); });
    connect(m_ds, &DataSet::aboutToRemoveRow, this, [this](int r) { beginRemoveRows(QModelIndex(), r, r); });
    connect(m_ds, &DataSet::rowRemoved, this, [this](int) { endRemoveRows(); });
    connect(m_ds, &DataSet::aboutToAppendRows, this,
        [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
    connect(m_ds, &DataSet::rowsAppended, this, [this](int, int) { endInsertRows(); });
    connect(m_ds, &DataSet::aboutToMoveRow, this, [this](int from, int to) {
        // Qt counts the destination before the move.
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    });
    connect(m_ds, &DataSet::rowMoved, this, [this](int, int) { endMoveRows(); });
    connect(m_ds, &DataSet::rowChanged, this, [this](int r) {
        // Rows out of range, or a model without columns, report nothing.
        if (r >= 0 && r < rowCount() && columnCount() > 0)
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
    connect(m_ds, &DataSet::fieldsChanged, this, [this] {
        // Columns are kept here; only their field pointers are looked up again before every cell
        // and title is repainted.
        resolveFields();
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    });
    connect(m_ds, &QObject::destroyed, this, [this] {
        // A destroyed set leaves the model empty, and resolveFields nulls every column's field
        // pointer.
        beginResetModel();
        m_ds = nullptr;
        resolveFields();
        endResetModel();
    });
}

void DataSetModel::onAboutToReset()
{
    // Paired with onResetDone: m_inReset keeps a second aboutToReset from opening a nested reset.
    if (m_inReset)
        return;
    m_inReset = true;
    beginResetModel();
}

void DataSetModel::onResetDone()
{
    // A resetDone with no aboutToReset before it opens its own reset, so each endResetModel has
    // its begin.
    if (!m_inReset)
        beginResetModel();
    // Columns follow the set's fields after a reset only when there are none or all of them are
    // auto.
    const bool autoCols = !m_columns.empty()
        && std::all_of(m_columns.begin(), m_columns.end(), [](const auto& c) { return c->m_auto; });
    if (m_columns.empty() || autoCols)
        makeAutoColumns();
    resolveFields();
    m_inReset = false;
    endResetModel();
    if (m_columns.empty() || autoCols)
        emit columnsChanged();
}

void DataSetModel::makeAutoColumns()
{
    m_columns.clear();
    if (!m_ds)
        return;
    for (Field* f : m_ds->fields()) {
        // Hidden fields get no auto column.
        if (!f->isVisible())
            continue;
        auto c = std::unique_ptr<DBGridColumn>(new DBGridColumn(this, f->name()));
        c->m_title = f->displayLabel();
        c->m_auto = true;
        m_columns.push_back(std::move(c));
    }
}

void DataSetModel::resolveFields()
{
    // An unknown name or a missing set gives a null field, which data shows as empty text.
    for (auto& c : m_columns)
        c->m_field = m_ds ? m_ds->field(c->m_fieldName) : nullptr;
}

DBGridColumn* DataSetModel::addColumn(const QString& fieldName, const QString& title, int width)
{
    // Only the first column is checked: auto columns are built all together and cleared before any
    // coded one is added.
    const bool dropAuto = !m_columns.empty() && m_columns.front()->m_auto;
    if (dropAuto) {
        beginResetModel();
        m_columns.clear();
        endResetModel();
    }
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    auto c = std::unique_ptr<DBGridColumn>(new DBGridColumn(this, fieldName));
    // An empty title falls back to the field name.
    c->m_title = title.isEmpty() ? fieldName : title;
    c->m_width = width;
    c->m_field = m_ds ? m_ds->field(fieldName) : nullptr;
    DBGridColumn* raw = c.get();
    m_columns.push_back(std::move(c));
    endInsertColumns();
    emit columnsChanged();
    return raw;
}

void DataSetModel::removeColumn(int i)
{
    if (i < 0 || i >= int(m_columns.size()))
        return;
    beginRemoveColumns(QModelIndex(), i, i);
    m_columns[size_t(i)]->m_model = nullptr;
    m_columns.erase(m_columns.begin() + i);
    endRemoveColumns();
    // The footer cache is keyed by column index, which shifts after a removal.
    m_footerCache.clear();
    emit columnsChanged();
}

void DataSetModel::clearColumns()
{
    beginResetModel();
    for (auto& c : m_columns)
        c->m_model = nullptr;
    m_columns.clear();
    m_footerCache.clear();
    endResetModel();
    emit columnsChanged();
}

DBGridColumn* DataSetModel::column(int i) const
{
    return i >= 0 && i < int(m_columns.size()) ? m_columns[size_t(i)].get() : nullptr;
}

DBGridColumn* DataSetModel::findColumn(const QString& fieldName) const
{
    return column(columnIndex(fieldName));
}

int DataSetModel::columnIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // Case-insensitive; the first matching column wins.
        if (m_columns[i]->m_fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

int DataSetModel::indexOf(const DBGridColumn* column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].get() == column)
            return int(i);
    }
    return -1;
}

void DataSetModel::columnChanged(DBGridColumn* c, bool layout)
{
    const int i = indexOf(c);
    if (i < 0)
        return;
    m_footerCache.clear();
    // The next footerText call treats the cache as stale and records the set's current generation.
    m_footerGeneration = ~quint64(0);
    emit headerDataChanged(Qt::Horizontal, i, i);
    if (rowCount() > 0)
        emit dataChanged(index(0, i), index(rowCount() - 1, i));
    if (layout)
        emit columnsChanged();
}

void DataSetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Every cell is reported changed so views re-read them.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    // A child index, a missing set or an inactive set gives no rows.
    if (parent.isValid() || !m_ds || !m_ds->isActive())
        return 0;
    // The rows read so far: a set still reading shows its first screen at once.
    return m_ds->loadedCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

bool DataSetModel::isCellEditable(int row, int col) const
{
    const DBGridColumn* c = column(col);
    // Editable only when the model, set, column and field are all writable and the row exists.
    if (!c || !c->m_field || !m_ds || m_readOnly || m_ds->isReadOnly() || c->m_readOnly || c->m_field->isReadOnly())
        return false;
    return row >= 0 && row < rowCount();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds)
        return QVariant();
    const DBGridColumn* c = column(index.column());
    if (!c)
        return QVariant();
    const Field* f = c->m_field;
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        if (!f)
            return QString();
        // Tick columns display the tick for a non-zero stored value; their edit role gives the
        // integer itself.
        if (c->m_tick)
            return f->storageValueAt(row).toLongLong() != 0 ? kTick : QString();
        return f->displayTextAt(row);
    case Qt::EditRole:
        if (!f)
            return QString();
        if (c->m_tick)
            return f->storageValueAt(row).toLongLong();
        return f->editTextAt(row);
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = c->m_alignment;
        // Alignment falls back from the column's own to centred for ticks, then the field's, then
        // left; a vertical centre is added when none is given, so AlignRight becomes
        // AlignRight|AlignVCenter.
        if (!a)
            a = c->m_tick ? Qt::AlignHCenter : (f ? f->alignment() : Qt::AlignLeft);
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return int(a);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        GridCellStyle style;
        // Background precedence: the column's colour, else the read-only colour; then the
        // cellStyle hook may change any part. The hook runs once for each of the three roles.
        if (c->m_color.isValid())
            style.background = c->m_color;
        else if (c->m_readOnly || (f && f->isReadOnly() && !c->m_ellipsis))
            // A name shown beside a key is not typed, but its "…" picks it: not grey.
            style.background = AppStyle::readOnlyColor();
        if (cellStyle)
            cellStyle(row, *c, style);
        if (role == Qt::BackgroundRole)
            return style.background.isValid() ? QVariant(style.background) : QVariant();
        if (role == Qt::ForegroundRole)
            return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
        return style.font ? QVariant(*style.font) : QVariant();
    }
    default:
        return QVariant();
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !isCellEditable(index.row(), index.column()))
        return false;
    DBGridColumn* c = column(index.column());
    // Ticks change only through toggleTick, never through an editor.
    if (c->m_tick)
        return false;
    // The set's current row is moved to the edited row first; a refused move fails the edit.
    if (m_ds->row() != index.row() && !m_ds->setRow(index.row()))
        return false;
    const QString text = value.toString();
    if (c->m_field->editText() == text)
        return true; // an editor closed without a change does not start an edit
    return c->m_field->setText(text);
}

bool DataSetModel::toggleTick(int row, int col)
{
    DBGridColumn* c = column(col);
    if (!c || !c->m_tick || !m_ds || !c->m_field || m_readOnly || m_ds->isReadOnly() || c->m_readOnly
        || c->m_field->isReadOnly() || row < 0 || row >= rowCount())
        return false;
    if (m_ds->row() != row && !m_ds->setRow(row))
        return false;
    // When the set was not already editing, the toggle is posted at once; an edit already open
    // keeps the change for its own post.
    const bool wasEditing = m_ds->isEditing();
    const bool ticked = c->m_field->storageValue().toLongLong() != 0;
    // A ticked cell becomes 0, an unticked one 1.
    if (!c->m_field->setInt(ticked ? 0 : 1))
        return false;
    return wasEditing || m_ds->post();
}

QString DataSetModel::footerText(int col) const
{
    const DBGridColumn* c = column(col);
    if (!c || c->m_footerKind == FooterKind::None)
        return QString();
    // Fixed footer texts need no set and are never cached.
    if (c->m_footerKind == FooterKind::Text)
        return c->m_footerText;
    if (!m_ds || !m_ds->isActive())
        return QString();
    // Cached values are valid only for one generation of the set.
    if (m_footerGeneration != m_ds->generation()) {
        m_footerCache.clear();
        m_footerGeneration = m_ds->generation();
    }
    const auto cached = m_footerCache.constFind(col);
    if (cached != m_footerCache.constEnd())
        return *cached;
    QString text;
    if (c->m_footerKind == FooterKind::Count) {
        // The rows read so far; the footer follows as the rest arrive.
        text = QString::number(m_ds->loadedCount());
    } else if (const Field* f = c->m_field) {
        // The set keeps its sums up to date, on the stored integers for money
        // and whole numbers.
        if (f->type() == FieldType::Float || f->type() == FieldType::Money || f->type() == FieldType::Integer)
            text = f->formatDisplay(m_ds->sumOf(f));
    }
    // An empty text is cached too, e.g. a sum footer on a non-numeric field.
    m_footerCache.insert(col, text);
    return text;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows keep Qt's default vertical header.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const DBGridColumn* c = column(section);
    if (!c)
        return QVariant();
    if (role == Qt::DisplayRole)
        return c->m_title;
    if (role == Qt::TextAlignmentRole)
        return int(c->m_titleAlignment);
    return QVariant();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Tick cells never open an editor; a click toggles them instead.
    if (isCellEditable(index.row(), index.column()) && !column(index.column())->m_tick)
        f |= Qt::ItemIsEditable;
    return f;
}

#pragma once
// A Qt table model over a DataSet for grids and drop-down lists: one model row
// per row of the set's view, one model column per DBGridColumn (or per visible
// field when no column is defined). Display role = the field's display text,
// edit role = its edit text; numbers are right-aligned; a tick column shows "√"
// for a non-zero value. Nothing is copied: data() reads the set's rows.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "DataSet.h"

class DataSetModel;

enum class FooterKind { None, Sum, Text, Count };

class DBGridColumn {
public:
    DBGridColumn(const DBGridColumn&) = delete;
    DBGridColumn& operator=(const DBGridColumn&) = delete;

    QString fieldName() const { return m_fieldName; }
    Field* field() const { return m_field; } // nullptr when the set has no such field
    int index() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    int width() const { return m_width; } // pixels; 0 = the grid's default
    void setWidth(int width);
    int minWidth() const { return m_minWidth; }
    int maxWidth() const { return m_maxWidth; }
    void setMinWidth(int w);
    void setMaxWidth(int w); // 0 = no limit
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool titleButton() const { return m_titleButton; } // the title can be clicked (sorting)
    void setTitleButton(bool on) { m_titleButton = on; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool hasEllipsis() const { return m_ellipsis; } // a "…" button in the current cell
    void setEllipsis(bool on);
    bool isTick() const { return m_tick; } // "√" for non-zero, a click toggles 1/0
    void setTick(bool on);
    Qt::Alignment alignment() const { return m_alignment; } // 0 = the field's
    void setAlignment(Qt::Alignment a);
    Qt::Alignment titleAlignment() const { return m_titleAlignment; }
    void setTitleAlignment(Qt::Alignment a);
    QColor color() const { return m_color; } // cell background; invalid = none
    void setColor(const QColor& c);
    FooterKind footerKind() const { return m_footerKind; }
    QString footerText() const { return m_footerText; }
    void setFooter(FooterKind kind, const QString& text = QString());
    // How the footer text stands: 0 = sums right, texts as the column; bold or not.
    Qt::Alignment footerAlignment() const { return m_footerAlignment; }
    bool footerBold() const { return m_footerBold; }
    void setFooterStyle(Qt::Alignment alignment, bool bold);

private:
    friend class DataSetModel;
    friend class DBGrid;
    DBGridColumn(DataSetModel* model, const QString& fieldName)
        : m_model(model)
        , m_fieldName(fieldName)
    {
    }
    void changed(bool layout);

    DataSetModel* m_model;
    QString m_fieldName;
    Field* m_field = nullptr;
    QString m_title;
    int m_width = 0;
    int m_minWidth = 0;
    int m_maxWidth = 0;
    bool m_visible = true;
    bool m_titleButton = false;
    bool m_readOnly = false;
    bool m_ellipsis = false;
    bool m_tick = false;
    bool m_auto = false;
    Qt::Alignment m_alignment;
    Qt::Alignment m_titleAlignment = Qt::AlignCenter;
    QColor m_color;
    FooterKind m_footerKind = FooterKind::None;
    QString m_footerText;
    Qt::Alignment m_footerAlignment;
    bool m_footerBold = false;
};

// What a window may change about one cell before it is drawn.
struct GridCellStyle {
    QColor background; // invalid = the grid's own
    QColor foreground;
    std::optional<QFont> font;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return m_ds; }

    DBGridColumn* addColumn(const QString& fieldName, const QString& title = QString(), int width = 0);
    void removeColumn(int index);
    void clearColumns();
    int columnCountDefined() const { return int(m_columns.size()); }
    DBGridColumn* column(int index) const;
    DBGridColumn* findColumn(const QString& fieldName) const; // case-insensitive
    int columnIndex(const QString& fieldName) const; // -1 when missing
    int indexOf(const DBGridColumn* column) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    bool isCellEditable(int row, int column) const;
    // Flips a tick column's value of a row (1 <-> 0); a row that was not being
    // edited is posted at once.
    bool toggleTick(int row, int column);
    // The footer of a column: the sum of its values, the row count or the fixed text.
    QString footerText(int column) const;

    std::function<void(int row, const DBGridColumn& column, GridCellStyle& style)> cellStyle;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Columns were added or removed, or a width or visibility changed.
    void columnsChanged();

private:
    friend class DBGridColumn;
    void connectDataSet();
    void resolveFields();
    void makeAutoColumns();
    void columnChanged(DBGridColumn* column, bool layout);
    void onAboutToReset();
    void onResetDone();

    QPointer<DataSet> m_ds;
    std::vector<std::unique_ptr<DBGridColumn>> m_columns;
    bool m_readOnly = false;
    bool m_inReset = false;
    mutable quint64 m_footerGeneration = ~quint64(0);
    mutable QHash<int, QString> m_footerCache;
};

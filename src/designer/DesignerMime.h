#pragma once
// What the field list hands the page when a field or parameter is dragged out
// of it, and the list itself.
#include <QByteArray>
#include <QString>
#include <QTreeWidget>

inline const QString kDesignerItemMime = QStringLiteral("application/x-tarn-designer-item");

struct DesignerItem {
    bool parameter = false;
    QString name;
};

QByteArray EncodeDesignerItem(const DesignerItem& item);
DesignerItem DecodeDesignerItem(const QByteArray& data);

// Item data of the list's entries.
constexpr int kItemNameRole = Qt::UserRole;
constexpr int kItemIsParameterRole = Qt::UserRole + 1;

class DesignerFieldList : public QTreeWidget {
    Q_OBJECT
public:
    explicit DesignerFieldList(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

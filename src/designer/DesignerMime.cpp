/*
 * Packs a field-list entry into drag bytes as a kind prefix, a colon and the name, and unpacks
 * them on the page side. The list reads each entry's name and kind from item data roles to build
 * the payload.
 */
#include "DesignerMime.h"

#include <QMimeData>

QByteArray EncodeDesignerItem(const DesignerItem& item)
{
    return (item.parameter ? QStringLiteral("parameter:") : QStringLiteral("field:")).toUtf8() + item.name.toUtf8();
}

DesignerItem DecodeDesignerItem(const QByteArray& data)
{
    const QString text = QString::fromUtf8(data);
    // Only the first colon splits, so "parameter:a:b" gives a parameter named "a:b". Without a
    // colon the result is a default item, and any prefix but "parameter" reads as a field.
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return {};
    return {text.left(colon) == QLatin1String("parameter"), text.mid(colon + 1)};
}

DesignerFieldList::DesignerFieldList(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("FieldList"));
    setHeaderLabels({QStringLiteral("字段与参数")});
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList DesignerFieldList::mimeTypes() const
{
    return {kDesignerItemMime};
}

QMimeData* DesignerFieldList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Only the first chosen entry is dragged, and an entry without a name gives no payload.
    if (items.isEmpty() || items.first()->data(0, kItemNameRole).toString().isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(kDesignerItemMime,
        EncodeDesignerItem(
            {items.first()->data(0, kItemIsParameterRole).toBool(), items.first()->data(0, kItemNameRole).toString()}));
    return mime;
}

/*
 * Both menus get owner as their Qt parent, so they are deleted with the window. Each action's
 * triggered signal is connected with owner as context, so the connections end when the window
 * goes. The callbacks are copied into the lambdas, so the std::function arguments need not outlive
 * this call.
 */
#include "OutputMenus.h"

#include <QMenu>

namespace rpt {

OutputMenus MakeOutputMenus(QWidget* owner, const std::function<void()>& preview, const std::function<void()>& print,
    const std::function<void(ExportType)>& exportTo)
{
    // The object name gives each entry a fixed handle for findChild, whatever its visible text
    // says.
    auto action = [](QMenu* menu, const char* name, const QString& text) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    OutputMenus m;
    m.print = new QMenu(owner);
    m.print->setObjectName(QStringLiteral("MenuPrint"));
    m.preview = action(m.print, "ItemPreview", QStringLiteral("打印预览(&R)"));
    m.printNow = action(m.print, "ItemPrint", QStringLiteral("打印(&P)"));
    m.exportTo = new QMenu(owner);
    m.exportTo->setObjectName(QStringLiteral("MenuExport"));
    m.excel = action(m.exportTo, "ItemExportExcel", QStringLiteral("Excel文件(&X)"));
    m.pdf = action(m.exportTo, "ItemExportPDF", QStringLiteral("PDF文件(&P)"));
    m.html = action(m.exportTo, "ItemExportHTML", QStringLiteral("HTML文件(&H)"));
    m.csv = action(m.exportTo, "ItemExportCSV", QStringLiteral("CSV文件(&C)"));
    m.text = action(m.exportTo, "ItemExportText", QStringLiteral("文本文件(&T)"));
    m.image = action(m.exportTo, "ItemExportImage", QStringLiteral("图像文件(&I)"));
    QObject::connect(m.preview, &QAction::triggered, owner, [preview] { preview(); });
    QObject::connect(m.printNow, &QAction::triggered, owner, [print] { print(); });
    // The pairs keep the entries in the same order as they were added to the menu, and each action
    // is paired with the format it stands for.
    const QList<QPair<QAction*, ExportType>> exports = {{m.excel, ExportType::Excel}, {m.pdf, ExportType::Pdf},
        {m.html, ExportType::Html}, {m.csv, ExportType::Csv}, {m.text, ExportType::Text}, {m.image, ExportType::Image}};
    // The init-capture t = type copies each pair's type into its own lambda, so every action
    // passes the format it was paired with.
    for (const auto& [a, type] : exports)
        QObject::connect(a, &QAction::triggered, owner, [exportTo, t = type] { exportTo(t); });
    return m;
}

} // namespace rpt

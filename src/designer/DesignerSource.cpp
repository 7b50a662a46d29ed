/*
 * Keeps what the bill windows hand over in one process-wide map keyed by absolute file path, so
 * two spellings of the same path reach the same entry, and taking an entry removes it. Registering
 * installs a print-service launcher that builds a designer window which deletes itself on close,
 * gives it the taken source before opening the file, and reports whether the file opened.
 */
#include "DesignerSource.h"

#include <QFileInfo>
#include <QHash>

#include "QtPrinting.h"
#include "TemplateDesigner.h"

namespace {
QHash<QString, DesignerSource>& sources()
{
    static QHash<QString, DesignerSource> map;
    return map;
}

QString key(const QString& file)
{
    return QFileInfo(file).absoluteFilePath();
}
} // namespace

void SetDesignerSource(const QString& file, DesignerSource source)
{
    sources().insert(key(file), std::move(source));
}

DesignerSource TakeDesignerSource(const QString& file)
{
    // QHash::take gives a default-constructed DesignerSource when no entry exists for the path.
    return sources().take(key(file));
}

namespace {
bool g_registered = false;
}

bool TemplateDesignerRegistered()
{
    return g_registered;
}

void RegisterTemplateDesigner()
{
    g_registered = true;
    QtPrintService::setDesignerLauncher([](const QString& file, std::function<void()> saved) {
        auto* designer = new TemplateDesigner;
        designer->setAttribute(Qt::WA_DeleteOnClose);
        // The source first: its name is what the designer's messages call the template.
        designer->setSource(TakeDesignerSource(file));
        // On failure openFile has already shown its own message, so the launcher only drops the
        // window and returns false.
        if (!designer->openFile(file)) {
            delete designer;
            return false;
        }
        designer->setSavedCallback(std::move(saved));
        designer->show();
        designer->raise();
        designer->activateWindow();
        return true;
    });
}

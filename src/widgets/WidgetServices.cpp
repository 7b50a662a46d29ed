/*
 * Makes the Qt dialogs and the Qt printing service the default prompt and print services, then
 * loads Qt's own Chinese translations and sets Chinese as the default locale.
 */
#include "WidgetServices.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "QtDialogs.h"
#include "QtPrinting.h"

bool InstallChineseTranslations()
{
    // Repeated calls return true without loading a second translator; after a failed load it stays
    // null, so a later call tries again.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    // Parented to the application so it lives as long as the application; on failure it is deleted
    // here instead.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), dir)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    // Dates, numbers and the standard dialogs' locale-dependent texts follow suit.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    return true;
}

void InstallWidgetServices()
{
    // Function-local statics live for the whole program, so the pointers handed to the setters
    // below never dangle.
    static QtPromptService dialogs;
    static QtPrintService printers;
    SetDefaultPromptService(&dialogs);
    SetDefaultPrintService(&printers);
    // Its result is ignored, so missing translations do not stop the services from being
    // installed.
    InstallChineseTranslations();
}

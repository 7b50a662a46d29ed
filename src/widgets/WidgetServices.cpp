#include "WidgetServices.h"

#include "QtDialogs.h"
#include "QtPrinting.h"

void InstallWidgetServices()
{
    static QtPromptService dialogs;
    static QtPrintService printers;
    SetDefaultPromptService(&dialogs);
    SetDefaultPrintService(&printers);
}

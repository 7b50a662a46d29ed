#pragma once
// Puts the real windows behind the seams of the layers below: the Qt dialogs
// behind the prompt service, QPrinter and the preview window behind printing,
// and Qt's own Chinese translations so every standard dialog, context menu and
// button box speaks Chinese. InstallWindowServices (windows) adds the waiting
// window. An installed test service still wins.
void InstallWidgetServices();

// Loads Qt's Chinese translations (qtbase_zh_CN from the Qt translations
// directory) into the application once; false when they are not installed.
bool InstallChineseTranslations();

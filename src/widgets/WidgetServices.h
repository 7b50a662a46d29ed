#pragma once
// Puts the real windows behind the seams of the layers below: the Qt dialogs
// behind the prompt service, QPrinter and the preview window behind printing.
// InstallWindowServices (windows) adds the waiting window. An installed test
// service still wins.
void InstallWidgetServices();

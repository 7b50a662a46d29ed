#pragma once
// The system windows: options, the rights editor and the operator list.
class QWidget;

// Registers the modal windows with the window registry; called once by the
// main window at start (and by tests that open them by name).
void RegisterSysWindows();
// "账套选项": the "执行" check on "SysOptionsForm" with its refusal message,
// then the options window modally. 1 when closed with OK (the user-defined
// names are reloaded then), else 2.
int ShowSysOptions(QWidget* parent = nullptr);

#pragma once
#include <QString>

// The window class and module (component) name of a bill type; empty when unknown.
QString BillClassOfType(int billType);
QString BillModuleOfType(int billType);

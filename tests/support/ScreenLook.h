#pragma once
// A window looked at in a test: no label on it is narrower than its text
// (word-wrapped labels and those inside `skip` aside), and with TARN_SHOT_DIR
// set its picture is saved there as <name>.png for a look by eye.
#include <QString>

class QWidget;

void LookAt(QWidget* w, const QString& name, const QWidget* skip = nullptr);

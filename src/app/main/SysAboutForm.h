#pragma once
#include <QDialog>

// The about box: the product name in the caption, the version, an OK button.
class TSysAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TSysAboutForm(QWidget* parent = nullptr);
};

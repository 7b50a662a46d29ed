#pragma once
// The text input box and the password box.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TMWInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TMWInputForm(QWidget* parent = nullptr);

    // allowEmpty: "确定(&O)" stays enabled for an empty edit.
    void Setup(const QString& caption, const QString& prompt, const QString& initialText, int maxLength, bool password,
        bool allowEmpty);

    QLabel* LabelTip = nullptr;
    QLineEdit* EditInput = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void EditInputChange();
    bool m_allowEmpty = false;
};

// Asks for a text. OK gives the typed text and true; Cancel an empty text and false.
// maxLength 0 is no limit.
bool InputText(const QString& caption, const QString& prompt, const QString& initialText, QString& text,
    bool allowEmpty = false, int maxLength = 0);
// Asks for a password (shown as "*", at most 128 characters).
bool InputPassword(const QString& caption, const QString& prompt, QString& text);

#pragma once
// The statement viewer behind the access code of lists and reports.
#include <QDialog>

class QPlainTextEdit;

class TMWViewSQLForm : public QDialog {
    Q_OBJECT
public:
    explicit TMWViewSQLForm(QWidget* parent = nullptr);
    QPlainTextEdit* MemoSQL = nullptr;
};

// Shows the text in a maximised viewer that frees itself when closed.
TMWViewSQLForm* ShowSQLText(const QString& text, QWidget* parent = nullptr);
// Asks for the access code (SQLViewAccessCode) with the password box; the right
// code shows the statement, any other "口令不正确。"; a cancelled box does nothing.
// Returns the viewer when it was shown.
TMWViewSQLForm* ShowSQLTextWithAccessCode(const QString& sql, QWidget* parent = nullptr);

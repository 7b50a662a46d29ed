#pragma once
// The program's own help window: a text browser over the HTML help shipped
// with the program, so help opens on every machine, with or without a web
// browser. One window at a time; asking again brings it forward.
#include <QWidget>

class QTextBrowser;
class QToolButton;

class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(const QString& file, QWidget* parent = nullptr);
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
    QToolButton* m_back;
    QToolButton* m_forward;
};

// Opens the help file of the program in the help window; the information box
// "没有找到帮助文件！" when it is missing. The window, or null.
THelpForm* ShowHelp(QWidget* parent = nullptr);

/*
 * Shows SQL text in a maximised plain-text window with both scroll bars and no wrapping. The
 * access-code variant first asks through the password box and compares the answer with
 * SQLViewAccessCode before opening the same viewer.
 */
#include "MWViewSQL.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "FilterPub.h"
#include "MWInput.h"
#include "MWStdFun.h"

TMWViewSQLForm::TMWViewSQLForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MWViewSQLForm"));
    setWindowTitle(QStringLiteral("MWViewSQLForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MemoSQL = new QPlainTextEdit(this);
    MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
    // Long statements are read line by line: both scroll bars, no wrapping.
    MemoSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSQL->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoSQL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(MemoSQL);
    resize(640, 480);
}

TMWViewSQLForm* ShowSQLText(const QString& text, QWidget* parent)
{
    auto* form = new TMWViewSQLForm(parent);
    // With WA_DeleteOnClose the form deletes itself when closed, so the returned pointer is only
    // valid while the window is open.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->MemoSQL->setPlainText(text);
    form->showMaximized();
    return form;
}

TMWViewSQLForm* ShowSQLTextWithAccessCode(const QString& sql, QWidget* parent)
{
    QString code;
    if (!InputPassword(QString(), QString(), code))
        return nullptr;
    // QString comparison is exact and case-sensitive, so the typed code must match character for
    // character.
    if (code != SQLViewAccessCode()) {
        ShowInfo(QStringLiteral("口令不正确。"), kCaptionInfo);
        return nullptr;
    }
    return ShowSQLText(sql, parent);
}

/*
 * Answers each PromptRequest with a modal Qt dialog chosen by its kind and fills a PromptAnswer.
 * Message boxes always come back accepted, with the pressed button. Input, file, folder, font and
 * colour dialogs are accepted only when the user confirms or picks something. Every dialog is
 * parented to the active window.
 */
#include "QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// MsgIcon::None gives a box without an icon.
QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// MsgButton::None maps to NoButton, which adds nothing when buttons are combined.
QMessageBox::StandardButton toQtButton(MsgButton b)
{
    switch (b) {
    case MsgButton::Ok:
        return QMessageBox::Ok;
    case MsgButton::Cancel:
        return QMessageBox::Cancel;
    case MsgButton::Yes:
        return QMessageBox::Yes;
    case MsgButton::No:
        return QMessageBox::No;
    case MsgButton::None:
        break;
    }
    return QMessageBox::NoButton;
}

// Takes an int because QMessageBox::exec() returns the pressed standard button as an int; any
// other button maps to None.
MsgButton fromQtButton(int b)
{
    switch (b) {
    case QMessageBox::Ok:
        return MsgButton::Ok;
    case QMessageBox::Cancel:
        return MsgButton::Cancel;
    case QMessageBox::Yes:
        return MsgButton::Yes;
    case QMessageBox::No:
        return MsgButton::No;
    default:
        return MsgButton::None;
    }
}

QWidget* dialogParent()
{
    // Null when no window of the application is active; the dialog is then a top-level window.
    return QApplication::activeWindow();
}
} // namespace

PromptAnswer QtPromptService::ask(const PromptRequest& req)
{
    PromptAnswer a;
    switch (req.kind) {
    case PromptKind::Message: {
        // Created without buttons; the requested set is applied next so the captions can be
        // replaced.
        QMessageBox box(toQtIcon(req.icon), req.caption, req.text, QMessageBox::NoButton, dialogParent());
        QMessageBox::StandardButtons buttons;
        for (MsgButton b : req.buttons)
            buttons |= toQtButton(b);
        // A request with no buttons, or only None, gets a single Ok button.
        if (!buttons)
            buttons = QMessageBox::Ok;
        box.setStandardButtons(buttons);
        // Chinese captions on the buttons, as users of this program expect.
        if (auto* b = box.button(QMessageBox::Ok))
            b->setText(QStringLiteral("确定"));
        if (auto* b = box.button(QMessageBox::Cancel))
            b->setText(QStringLiteral("取消"));
        if (auto* b = box.button(QMessageBox::Yes))
            b->setText(QStringLiteral("是(&Y)"));
        if (auto* b = box.button(QMessageBox::No))
            b->setText(QStringLiteral("否(&N)"));
        a.button = fromQtButton(box.exec());
        // The fallback prefers the gentlest choice offered: Cancel, then No, then Ok. For example,
        // {Yes, No} closed with Esc answers No.
        if (a.button == MsgButton::None) // closed with the title bar or Esc
            a.button = req.buttons.contains(MsgButton::Cancel) ? MsgButton::Cancel
                : req.buttons.contains(MsgButton::No)          ? MsgButton::No
                                                               : MsgButton::Ok;
        // Always accepted; callers decide by the button.
        a.accepted = true;
        break;
    }
    case PromptKind::InputText:
    case PromptKind::InputPassword: {
        QInputDialog dlg(dialogParent());
        dlg.setWindowTitle(req.caption);
        dlg.setLabelText(req.text);
        dlg.setTextValue(req.value);
        dlg.setOkButtonText(QStringLiteral("确定"));
        dlg.setCancelButtonText(QStringLiteral("取消"));
        dlg.setTextEchoMode(req.kind == PromptKind::InputPassword ? QLineEdit::Password : QLineEdit::Normal);
        // A limit of zero or less leaves the length unlimited; when no line edit is found the
        // limit is skipped.
        if (req.maxLength > 0) {
            if (auto* edit = dlg.findChild<QLineEdit*>())
                edit->setMaxLength(req.maxLength);
        }
        a.accepted = dlg.exec() == QDialog::Accepted;
        // The text is read even after Cancel, so callers must check accepted.
        a.text = dlg.textValue();
        break;
    }
    case PromptKind::OpenFile:
        // Qt returns an empty name on cancel, which is taken as refusal.
        a.text = QFileDialog::getOpenFileName(dialogParent(), req.caption, req.value, ToQtFileFilter(req.filter));
        a.accepted = !a.text.isEmpty();
        break;
    case PromptKind::SaveFile: {
        QFileDialog dlg(dialogParent(), req.caption, req.value, ToQtFileFilter(req.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(req.defaultSuffix);
        // The overwrite question is suppressed only when the request turns it off.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !req.overwritePrompt);
        if (!req.value.isEmpty())
            dlg.selectFile(req.value);
        // Acceptance also needs at least one selected file, so first() is never called on an empty
        // list.
        a.accepted = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
        if (a.accepted)
            a.text = dlg.selectedFiles().first();
        break;
    }
    case PromptKind::Folder:
        a.text = QFileDialog::getExistingDirectory(dialogParent(), req.caption, req.value);
        a.accepted = !a.text.isEmpty();
        break;
    case PromptKind::Font: {
        bool ok = false;
        // The request carries the preset font as QFont::toString(), not a family name.
        QFont initial;
        initial.fromString(req.value);
        a.font = QFontDialog::getFont(&ok, initial, dialogParent(), req.caption);
        a.accepted = ok;
        break;
    }
    case PromptKind::Color: {
        // req.value is parsed as a colour name. Cancel returns an invalid colour, which is stored
        // but marks the answer not accepted.
        const QColor c = QColorDialog::getColor(QColor(req.value), dialogParent(), req.caption);
        a.accepted = c.isValid();
        a.color = c;
        break;
    }
    }
    return a;
}


/*
 * A modal box that asks for one line of text or a password, with the helpers InputText and
 * InputPassword. Setup sets the caption, prompt, echo mode, length limit and starting text, and
 * decides whether OK starts enabled. EditInputChange then keeps OK in step with each edit.
 * RunInput either answers through an installed prompt service or shows the form. In both cases it
 * hands back the text only when accepted and an empty text otherwise.
 */
#include "MWInput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Prompt.h"

TMWInputForm::TMWInputForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MWInputForm"));
    auto* layout = new QVBoxLayout(this);
    LabelTip = new QLabel(this);
    LabelTip->setObjectName(QStringLiteral("LabelTip"));
    LabelTip->setWordWrap(true);
    layout->addWidget(LabelTip);
    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    layout->addWidget(EditInput);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnOK);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    setMinimumWidth(320);

    connect(EditInput, &QLineEdit::textChanged, this, [this] { EditInputChange(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMWInputForm::Setup(const QString& caption, const QString& prompt, const QString& initialText, int maxLength,
    bool password, bool allowEmpty)
{
    setWindowTitle(caption);
    LabelTip->setText(prompt);
    m_allowEmpty = allowEmpty;
    EditInput->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    // A limit of zero or less means the caller sets none, so the box falls back to 32767,
    // QLineEdit's default maximum length.
    EditInput->setMaxLength(maxLength > 0 ? maxLength : 32767);
    // The starting text is cut to the limit, e.g. limit 4 with "abcdef" shows "abcd".
    EditInput->setText(maxLength > 0 ? initialText.left(maxLength) : initialText);
    // The password box starts with OK enabled; the text box asks for text.
    btnOK->setEnabled(password || allowEmpty || !EditInput->text().isEmpty());
}

void TMWInputForm::EditInputChange()
{
    // Unlike Setup, a password box gets no exception here, so once edited its OK follows
    // allowEmpty. InputPassword passes false, so clearing the box disables OK.
    btnOK->setEnabled(m_allowEmpty || !EditInput->text().isEmpty());
}

namespace {
// Tests install a prompt service that answers input boxes; the program shows the window.
bool RunInput(const QString& caption, const QString& prompt, const QString& initialText, QString& text, bool allowEmpty,
    int maxLength, bool password)
{
    if (CurrentPromptServiceOverride()) {
        QString value = initialText;
        // The prompt-service answer is held to the same rule as the window: an empty result is
        // refused unless empty is allowed or it is a password.
        const bool ok
            = PromptInput(caption, prompt, value, maxLength, password) && (allowEmpty || password || !value.isEmpty());
        text = ok ? value : QString();
        return ok;
    }
    TMWInputForm form;
    form.Setup(caption, prompt, initialText, maxLength, password, allowEmpty);
    const bool ok = form.exec() == QDialog::Accepted;
    // The text is read while the form still exists; on Cancel the caller gets an empty text.
    text = ok ? form.EditInput->text() : QString();
    return ok;
}
} // namespace

bool InputText(const QString& caption, const QString& prompt, const QString& initialText, QString& text,
    bool allowEmpty, int maxLength)
{
    return RunInput(caption, prompt, initialText, text, allowEmpty, maxLength, false);
}

bool InputPassword(const QString& caption, const QString& prompt, QString& text)
{
    // Password boxes start empty, refuse empty input and take at most 128 characters.
    return RunInput(caption, prompt, QString(), text, false, 128, true);
}

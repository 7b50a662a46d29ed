/*
 * Builds the about dialog. A bold title, six points larger than the default font, shows
 * ProductName. Below it sit a centred version line and an OK button labelled 确定 that accepts the
 * dialog.
 */
#include "SysAboutForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "LoginInfo.h"

TSysAboutForm::TSysAboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysAboutForm"));
    setWindowTitle(QStringLiteral("关于") + ProductName);
    auto* lay = new QVBoxLayout(this);
    auto* title = new QLabel(ProductName, this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel(QStringLiteral("版本：") + ProgramVersion, this);
    // The object name lets the version label be looked up by name.
    version->setObjectName(QStringLiteral("LabelVersion"));
    version->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    lay->addSpacing(12);
    lay->addWidget(title);
    lay->addWidget(version);
    lay->addSpacing(12);
    lay->addWidget(buttons);
    setMinimumWidth(360);
}

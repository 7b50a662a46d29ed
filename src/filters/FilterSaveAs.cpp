/*
 * Asks for the name under which a report's settings are saved. SetSaveAsInfo should be called
 * before the dialog runs: it stores the type name used by the existence check and fills in the
 * suggested name. OK refuses an empty name and "默认", looks in T_TempFile for a row with the same
 * type and name, and asks before overwriting. Only after these checks does it record the name for
 * SaveAsName and accept.
 */
#include "FilterSaveAs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "LinkDM.h"
#include "MWStdFun.h"

TFilterSaveAsForm::TFilterSaveAsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FilterSaveAsForm"));
    setWindowTitle(QStringLiteral("报表设置另存为"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    LabelName = new QLabel(QStringLiteral("名称："), this);
    EditInput = new QLineEdit(this);
    EditInput->setObjectName(QStringLiteral("EditInput"));
    EditInput->setMaxLength(255); // T_TempFile.TempName
    row->addWidget(LabelName);
    row->addWidget(EditInput, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // OK runs the name checks instead of accepting directly, so the dialog only closes with a name
    // that passed them.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFilterSaveAsForm::SetSaveAsInfo(const QString& typeName, const QString& name)
{
    m_typeName = typeName;
    EditInput->setText(name);
}

void TFilterSaveAsForm::btnOkClick()
{
    const QString name = EditInput->text();
    if (name.isEmpty()) {
        ShowInfo(QStringLiteral("名称不可以为空。"), kCaptionInfo);
        return;
    }
    if (name == QStringLiteral("默认")) {
        ShowInfo(QStringLiteral("名称不可以为\"默认\"。"), kCaptionInfo);
        return;
    }
    QSqlQuery q(LinkData().UserDB());
    q.prepare(QStringLiteral("select count(*) from T_TempFile where TypeName=? and TempName=?"));
    q.addBindValue(m_typeName);
    q.addBindValue(name);
    // A failed query, or one returning no row, counts as "not existing", so the name is then
    // accepted without the overwrite question.
    const bool exists = q.exec() && q.next() && q.value(0).toInt() > 0;
    if (exists
        && AskYesNo(
               QStringLiteral("以该名称保存的报表设置已经存在，\n是否用当前设置覆盖原来保存的设置？"), kCaptionQuestion)
            != MsgButton::Yes)
        return;
    // The name is stored only on this path, so after Cancel SaveAsName still returns the name from
    // an earlier OK, or an empty text.
    m_name = name;
    accept();
}

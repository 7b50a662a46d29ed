/*
 * Base dialog for choosing a print template. It is modal, fixed at 360 by 320, and holds a
 * read-only grid of template names with OK and Cancel. m_body is an empty layout that takes the
 * stretch, for derived dialogs to fill. openSources opens a named section of the bill templates
 * statement file on the user database with bind values. The source accessors then read SourceType,
 * KeyID and Version from the current row.
 */
#include "PubPrnTempBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "DBGrid.h"
#include "DataSet.h"
#include "Field.h"
#include "LinkDM.h"
#include "SqlText.h"

// Looks up a named section of the bill templates SQL file.
QString BillTemplateSql(const QString& section)
{
    return SqlSection(QStringLiteral(":/sql/bills/BillTemplates.sql"), section);
}

TPubPrnTempBaseForm::TPubPrnTempBaseForm(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    // Drops the help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    qryTempFile = new DataSet(this);
    qryTempFile->setObjectName(QStringLiteral("qryTempFile"));
    qryTempFile->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    DBGridTempFile = new DBGrid(this);
    DBGridTempFile->setObjectName(QStringLiteral("DBGridTempFile"));
    DBGridTempFile->setReadOnly(true);
    DBGridTempFile->setRowSelect(true);
    DBGridTempFile->setAutoFitColumns(true);
    DBGridTempFile->setDataSet(qryTempFile);
    DBGridTempFile->addColumn(QStringLiteral("TempName"), QStringLiteral("样式名称"), 300);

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
    resize(360, 320);
    // Fixes the dialog at the size just set, so it cannot be resized.
    setFixedSize(size());

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes before reopening, so each call starts from fresh bind values. first() is called whether
// or not the open succeeded, and the open's result is what is returned.
bool TPubPrnTempBaseForm::openSources(const QString& section, const QVariantList& binds)
{
    qryTempFile->close();
    qryTempFile->setDatabase(LinkData().UserDB());
    const bool ok = qryTempFile->open(BillTemplateSql(section), binds);
    qryTempFile->first();
    return ok;
}

// True only when SourceType is 1. Any other value, or a missing field, gives false.
bool TPubPrnTempBaseForm::sourceInCatalogue() const
{
    const Field* f = qryTempFile->field(QStringLiteral("SourceType"));
    return f && f->asInt() == 1;
}

// 0 when the results have no KeyID field.
int TPubPrnTempBaseForm::sourceKey() const
{
    const Field* f = qryTempFile->field(QStringLiteral("KeyID"));
    return f ? int(f->asInt()) : 0;
}

// An empty string when the results have no Version field.
QString TPubPrnTempBaseForm::sourceVersion() const
{
    const Field* f = qryTempFile->field(QStringLiteral("Version"));
    return f ? f->asString() : QString();
}

// Centres the dialog on its own screen's available area each time it is shown.
void TPubPrnTempBaseForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

/*
 * Builds the "new print template" dialog on the shared base by putting a name box, a source label
 * and the base's source grid into its body. SetTypeName must run first: it keeps the kind and
 * opens the sources of that kind. On OK the name is checked, then storeCopy writes the chosen
 * source to a work file and stores a new record plus that file under one transaction. Only a
 * positive key closes the dialog, and NewKeyID and WorkFile then report what was made.
 */
#include "PubPrnTempNew.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>

#include "AppPaths.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "Field.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "SqlTransaction.h"

TPubPrnTempNewForm::TPubPrnTempNewForm(QWidget* parent)
    : TPubPrnTempBaseForm(parent)
{
    setObjectName(QStringLiteral("PubPrnTempNewForm"));
    setWindowTitle(QStringLiteral("新增打印样式"));
    LabelTempName = new QLabel(QStringLiteral("样式名称："), this);
    EditTempName = new QLineEdit(this);
    EditTempName->setObjectName(QStringLiteral("EditTempName"));
    EditTempName->setMaxLength(255); // T_TempFile.TempName
    LabelSource = new QLabel(QStringLiteral("样式来源："), this);
    m_body->addWidget(LabelTempName);
    m_body->addWidget(EditTempName);
    m_body->addWidget(LabelSource);
    m_body->addWidget(DBGridTempFile, 1);
    setTabOrder(EditTempName, DBGridTempFile);
}

void TPubPrnTempNewForm::SetTypeName(const QString& typeName)
{
    m_typeName = typeName;
    // The NewSources section takes the kind as two binds, so it is passed twice.
    openSources(QStringLiteral("NewSources"), {typeName, typeName});
}

void TPubPrnTempNewForm::btnOkClick()
{
    const QString name = EditTempName->text().trimmed();
    if (name.isEmpty()) {
        ShowInfo(QStringLiteral("样式名称不可以为空。"));
        EditTempName->setFocus();
        return;
    }
    // Defaults are listed with their mark, so a default's bare name is free.
    const Field* names = qryTempFile->field(QStringLiteral("TempName"));
    // The `names &&` test skips the duplicate check when the list has no TempName column. The
    // match ignores case, so typing "a4" is refused when an account template "A4" is listed.
    for (int r = 0; names && r < qryTempFile->recordCount(); ++r) {
        if (names->asStringAt(r).compare(name, Qt::CaseInsensitive) == 0) {
            ShowInfo(QStringLiteral("样式名称与样式来源中的名称相同，不能使用。"));
            EditTempName->setFocus();
            return;
        }
    }
    // The name checks run first, so an empty list still reports a blank or clashing name before
    // this message.
    if (!qryTempFile->isActive() || qryTempFile->isEmpty()) {
        ShowInfo(QStringLiteral("样式来源列表框中没有可供选择的模板，不能新增，请与产品提供商联系。"));
        return;
    }
    m_newKey = storeCopy(name);
    // storeCopy returns 0 after every failure, so the dialog stays open for another try.
    if (m_newKey > 0)
        accept();
}

// Writes the chosen source to the work file and stores it in the account set
// under the new name, row and file together; the key, or 0.
int TPubPrnTempNewForm::storeCopy(const QString& name)
{
    m_workFile = GetTempFileName(QStringLiteral("VexaFundGRTempNew.grf"));
    SaveTempFileBlob(sourceKey(), m_workFile, sourceInCatalogue());
    // The blob write is judged only by whether the work file now exists.
    if (!QFileInfo::exists(m_workFile)) {
        ShowInfo(QStringLiteral("指定的文件不存在。"));
        return 0;
    }
    TransactionGuard tx(LinkData().UserDB());
    int key = 0;
    try {
        // The record takes the chosen source's version, and the key returned is the one the file
        // is loaded under.
        key = SaveTempFileRecord(m_typeName, name, sourceVersion(), false);
    } catch (const DbError&) {
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
        return 0;
    }
    // The record insert and the file load sit under the same guard, and commit comes only after
    // both.
    if (!LoadTempFileBlob(key, m_workFile, false))
        return 0;
    if (!tx.commit()) {
        ShowInfo(QStringLiteral("向数据库中加载文件失败。"));
        return 0;
    }
    return key;
}

/*
 * Restores a template from another of its kind. SetRestoreInfo keeps the kind and key and lists
 * sources, binding the key third so the template itself is left out. On OK the chosen source is
 * written to a work file, loaded into the kept key and its version copied, all in one transaction.
 * The work file is removed whatever the outcome, and the dialog accepts only when every step
 * succeeded.
 */
#include "PubPrnTempRestore.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include "AppPaths.h"
#include "DBGrid.h"
#include "DataSet.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "SqlTransaction.h"

TPubPrnTempRestoreForm::TPubPrnTempRestoreForm(QWidget* parent)
    : TPubPrnTempBaseForm(parent)
{
    setObjectName(QStringLiteral("PubPrnTempRestoreForm"));
    setWindowTitle(QStringLiteral("恢复打印样式"));
    LabelSource = new QLabel(QStringLiteral("选择恢复样式来源："), this);
    m_body->addWidget(LabelSource);
    m_body->addWidget(DBGridTempFile, 1);
}

void TPubPrnTempRestoreForm::SetRestoreInfo(const QString& typeName, int keyID)
{
    m_typeName = typeName;
    m_keyID = keyID;
    openSources(QStringLiteral("RestoreSources"), {typeName, typeName, keyID});
}

void TPubPrnTempRestoreForm::btnOkClick()
{
    if (!qryTempFile->isActive() || qryTempFile->isEmpty()) {
        ShowInfo(QStringLiteral("选择恢复样式来源列表框中没有可供选择的模板，不能恢复。"));
        return;
    }
    const QString work = GetTempFileName(QStringLiteral("VexaFundGRTempRestore.grf"));
    bool ok = false;
    {
        // The file and the version change together.
        TransactionGuard tx(LinkData().UserDB());
        // A source that could not be written leaves no file, which the load reports.
        SaveTempFileBlob(sourceKey(), work, sourceInCatalogue());
        // `&&` stops at the first failing step, so the version is set only after the file loaded,
        // and commit runs only when both did.
        ok = LoadTempFileBlob(m_keyID, work, false)
            && ExecSQL(BillTemplateSql(QStringLiteral("SetVersion")), {sourceVersion(), m_keyID}) && tx.commit();
    }
    // Runs after the guard's scope has closed, on success and failure alike.
    QFile::remove(work);
    if (ok)
        accept();
}

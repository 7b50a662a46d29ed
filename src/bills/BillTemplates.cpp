/*
 * Keeps a bill window's print-template list and the chooser bound to it. m_list is a read-only
 * query, in the user database, of the templates filed under m_kind. The chooser writes the chosen
 * KeyID into the one-row set m_choice and not into a bill field. reload and closeChooser open and
 * close the list, and choose validates every key against it. Each template command passes
 * allowed() first, then works through a dialog, the temp-file blob helpers or the designer. The
 * designer's save callback routes the work file back through designerSaved.
 */
#include "BillTemplates.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "AppPaths.h"
#include "DBLookupCombo.h"
#include "DataSet.h"
#include "Field.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "PermitPub.h"
#include "PrintSeam.h"
#include "PubPrnTempNew.h"
#include "PubPrnTempRestore.h"

namespace {
// The one field name shared by m_choice and the chooser's binding.
const QString kTempID = QStringLiteral("TempID");
} // namespace

TBillTemplates::TBillTemplates(QWidget* window)
    : QObject(window)
    , m_window(window)
    , m_list(new DataSet(this))
    , m_choice(new DataSet(this))
    , m_chooser(new DBLookupCombo(window))
{
    setObjectName(QStringLiteral("BillTemplates"));
    m_list->setObjectName(QStringLiteral("qryTempFile"));
    m_list->setReadOnly(true);
    // The chooser edits no bill field: it writes the chosen key into a set of its own.
    m_choice->setObjectName(QStringLiteral("cdsTempChoice"));
    m_choice->addField(kTempID, FieldType::Integer);
    // The set gets one posted row at once, so choose() can always edit() an existing record.
    m_choice->createDataSet();
    m_choice->append();
    m_choice->post();
    m_chooser->setObjectName(QStringLiteral("DBLkupTempID"));
    m_chooser->setListSource(m_list, QStringLiteral("KeyID"), QStringLiteral("TempName"));
    m_chooser->bind(m_choice, kTempID);
    m_chooser->setReadOnly(true); // until the list is open
}

void TBillTemplates::reload()
{
    // Closing first lets the query reopen against the current user database with the current kind.
    m_list->close();
    m_list->setDatabase(LinkData().UserDB());
    m_list->open(BillTemplateSql(QStringLiteral("TempList")), {m_kind});
    // A failed open leaves the chooser read-only, as after closeChooser.
    m_chooser->setReadOnly(!m_list->isActive());
    m_list->first();
    const Field* key = m_list->field(QStringLiteral("KeyID"));
    // Chooses the first row's KeyID. An empty list or a missing KeyID field passes 0, which clears
    // the choice.
    choose(key && !m_list->isEmpty() ? int(key->asInt()) : 0);
}

void TBillTemplates::closeChooser()
{
    m_list->close();
    choose(0);
    m_chooser->setReadOnly(true);
}

bool TBillTemplates::isChooserOpen() const
{
    return m_list->isActive();
}

int TBillTemplates::templateCount() const
{
    return m_list->isActive() ? m_list->recordCount() : 0;
}

int TBillTemplates::chosenKey() const
{
    const Field* f = m_choice->field(kTempID);
    return f && !f->isNull() ? int(f->asInt()) : 0;
}

bool TBillTemplates::choose(int keyID)
{
    // A key counts only if it is positive, the list is open and the key is found in it. Otherwise
    // the field is cleared; for example, choose(0) from closeChooser empties the choice.
    const bool listed = keyID > 0 && m_list->isActive() && m_list->findRow(QStringLiteral("KeyID"), keyID) >= 0;
    Field* f = m_choice->field(kTempID);
    m_choice->edit();
    if (listed)
        f->setInt(keyID);
    else
        f->clear();
    m_choice->post();
    return listed;
}

bool TBillTemplates::allowed(const QString& action) const
{
    // The right is checked under the window's objectName, which serves as the module.
    if (!HasRight(m_window->objectName(), rkPrint)) {
        ShowInfo(QStringLiteral("您对本模块没有\"打印\"权限，不能进行\"") + action + QStringLiteral("\"操作。"));
        return false;
    }
    // The list is open only after reload, so a bill with a closed chooser is refused.
    if (!isChooserOpen()) {
        ShowInfo(QStringLiteral("请先保存单据后，再操作。"));
        return false;
    }
    return true;
}

void TBillTemplates::startDesigner(const QString& file)
{
    // An empty source is used when the window set no callback.
    DesignerSource source = designerSource ? designerSource() : DesignerSource {};
    // The designer calls the template by the name the chooser shows.
    const int row = m_list->isActive() ? m_list->findRow(QStringLiteral("KeyID"), m_designKey) : -1;
    if (const Field* name = m_list->field(QStringLiteral("TempName")); name && row >= 0)
        source.templateName = name->valueAt(row).toString();
    SetDesignerSource(file, std::move(source));
    // The QPointer makes a save callback that arrives after this object is destroyed do nothing.
    QPointer<TBillTemplates> self(this);
    const bool started = Printing().openDesigner(file, [self] {
        if (self)
            self->designerSaved();
    });
    // The program's own designer has told why it did not open the template.
    if (!started && !TemplateDesignerRegistered())
        ShowInfo(QStringLiteral("无法启动打印模板设计器！请确认设计器 grdesigner50.exe 位于主程序目录下。"));
}

void TBillTemplates::newTemplate()
{
    if (!allowed(QStringLiteral("新增打印样式")))
        return;
    TPubPrnTempNewForm dialog(m_window);
    dialog.SetTypeName(m_kind);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After reload, the new key is chosen so the chooser shows the new template. The designer
    // starts only if the dialog's work file exists.
    m_designKey = dialog.NewKeyID();
    m_designFile = dialog.WorkFile();
    reload();
    choose(m_designKey);
    if (QFileInfo::exists(m_designFile))
        startDesigner(m_designFile);
}

void TBillTemplates::editTemplate()
{
    if (!allowed(QStringLiteral("编辑打印样式")))
        return;
    m_designKey = chosenKey();
    // The work file in the temp directory is named by the template key.
    m_designFile = GetTempFileName(QStringLiteral("VexaFundGRTemp%1.grf").arg(m_designKey));
    // If the blob can't be written or the file is missing afterwards, the read-failure message is
    // shown.
    if (SaveTempFileBlob(m_designKey, m_designFile, false) && QFileInfo::exists(m_designFile))
        startDesigner(m_designFile);
    else
        ShowInfo(QStringLiteral("文件读取失败。"));
}

void TBillTemplates::designerSaved()
{
    // There is nothing to write back when no design file was set or it has been removed.
    if (m_designFile.isEmpty() || !QFileInfo::exists(m_designFile))
        return;
    // The template was deleted while the designer was open, so its file is dropped.
    if (QueryCount(BillTemplateSql(QStringLiteral("TempExists")), {m_designKey}) == 0)
        return;
    LoadTempFileBlob(m_designKey, m_designFile, false);
}

void TBillTemplates::restoreTemplate()
{
    if (!allowed(QStringLiteral("恢复打印样式")))
        return;
    TPubPrnTempRestoreForm dialog(m_window);
    dialog.SetRestoreInfo(m_kind, chosenKey());
    if (dialog.exec() == QDialog::Accepted)
        ShowInfo(QStringLiteral("打印模板恢复成功。"));
}

void TBillTemplates::deleteTemplate()
{
    if (!allowed(QStringLiteral("删除打印样式")))
        return;
    // At least two are needed, so the last remaining template can't be deleted.
    if (templateCount() < 2) {
        ShowInfo(QStringLiteral("系统要求至少有一个打印模板，不能删除当前唯一的模板。"));
        return;
    }
    if (AskYesNo(QStringLiteral("确定要删除当前选择的打印模板吗？")) != MsgButton::Yes)
        return;
    ExecSQL(BillTemplateSql(QStringLiteral("DeleteTemp")), {chosenKey()});
    // Reloading re-chooses the first remaining template.
    reload();
}

QString TBillTemplates::writeChosenForOutput()
{
    const int key = chosenKey();
    // With no chosen key or no kind, the path is empty and the caller outputs nothing.
    if (key <= 0 || m_kind.isEmpty())
        return QString();
    // The file is named after the kind, so each output of the same kind overwrites the same file.
    const QString file = GetTempFileName(m_kind + QStringLiteral(".grf"));
    return SaveTempFileBlob(key, file, false) ? file : QString();
}

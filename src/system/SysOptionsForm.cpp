/*
 * Builds the six-page options dialog, fills it from the current account set's option store and the
 * ini file, and writes it back on OK. The constructor builds every page, then loadValues copies
 * the stored values into the widgets and updateEnabled decides which dependent controls may be
 * used. btnOKClick checks the entries page by page and renames the account set in the AccList
 * catalogue when its name changed. It then collects every option as a name and text pair and
 * stores them with one Save call. Only after that succeeds are the backup folder and the
 * user-defined names handled and the dialog accepted, while done records the current tab for every
 * way of closing.
 */
#include "SysOptionsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "AppOptions.h"
#include "LoginInfo.h"
#include "LinkDM.h"
#include "AppPaths.h"
#include "MWStdFun.h"
#include "Prompt.h"

namespace {
// Both keys live in the per-machine ini file from GetIniFileName, not in the account set's option
// store; done writes the page index and the constructor reads it back.
const QString kPageKey = QStringLiteral("SysOptions/ActivePageIndex");
const QString kBackupDirKey = QStringLiteral("SysOptions/BackupDir");

// Entry i labels EditCorp[i], which is bound to Opt::CorpFields[i], so this list must stay in that
// order; the count 13 is repeated in the loops of buildCorpPage, loadValues and btnOKClick.
const char* const kCorpCaptions[13] = {"企业名称：", "法人代表：", "纳税号：", "开户银行：", "开户银行账号：", "电话：",
    "传真：", "联系人：", "移动电话：", "地址：", "邮编：", "电子邮箱：", "网址："};

// The captions are UTF-8 char literals, so they need an explicit UTF-8 conversion to become
// QString text.
QString tr8(const char* text)
{
    return QString::fromUtf8(text);
}

// Read-only fields look it: the window colour instead of the edit colour.
void showReadOnly(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
}

QLineEdit* readOnlyEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    showReadOnly(e);
    return e;
}

// Shared spin box setup; the 80-pixel minimum width is lowered to 60 for the backup day count.
QSpinBox* spin(QWidget* parent, int min, int max)
{
    auto* s = new QSpinBox(parent);
    s->setRange(min, max);
    s->setMinimumWidth(80);
    return s;
}

// Only the operator with OpID 1 counts as administrator here; the constructor disables OK for
// anyone else and btnOKClick checks again.
bool isAdministrator()
{
    return CurrLogin.OpID == 1;
}
} // namespace

TSysOptionsForm::TSysOptionsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysOptionsForm"));
    setWindowTitle(QStringLiteral("选项（仅系统管理员可以更改）"));
    setModal(true);

    // Tabs are added in the order of the Page enum, because showPage and the saved page index use
    // the enum values directly as tab indexes.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(buildAccSetPage(), QStringLiteral("账套"));
    PageControl->addTab(buildCorpPage(), QStringLiteral("企业信息"));
    PageControl->addTab(buildBillPage(), QStringLiteral("单据"));
    PageControl->addTab(buildBackupPage(), QStringLiteral("备份"));
    PageControl->addTab(buildReportPage(), QStringLiteral("报表"));
    PageControl->addTab(buildNamesPage(), QStringLiteral("名称定义"));

    btnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &TSysOptionsForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl);
    main->addLayout(buttons);

    // The pages must exist before loadValues, which writes into widgets on every page.
    loadValues();
    btnOK->setEnabled(isAdministrator());

    // A stored page that is not a number or lies outside 0..PageCount-1 falls back to the first
    // tab: a saved 7 is not below PageCount (6), so page 0 is shown.
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    bool ok = false;
    const int page = ini.value(kPageKey, 0).toInt(&ok);
    PageControl->setCurrentIndex(ok && page >= 0 && page < PageCount ? page : 0);
}

QWidget* TSysOptionsForm::buildAccSetPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    EditAccCode = readOnlyEdit(page);
    EditAccCode->setObjectName(QStringLiteral("EditAccCode"));
    EditAccName = new QLineEdit(page);
    EditAccName->setObjectName(QStringLiteral("EditAccName"));
    EditAccName->setMaxLength(255);
    // The start period is fixed when the account set is created; 0 (unset) shows blank.
    SpinStartYear = spin(page, 1969, 3000);
    SpinStartYear->setObjectName(QStringLiteral("SpinStartYear"));
    SpinStartMonth = spin(page, 0, 12);
    SpinStartMonth->setObjectName(QStringLiteral("SpinStartMonth"));

    grid->addWidget(new QLabel(QStringLiteral("账套代号："), page), 0, 0);
    grid->addWidget(EditAccCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("账套名称："), page), 1, 0);
    grid->addWidget(EditAccName, 1, 1);
    // A spin box shows its special value text while it holds its minimum, so year 1969 and month 0
    // appear blank. loadValues maps every out-of-range stored value to that minimum: a stored year
    // 0 fails the 1970..3000 test and shows as an empty field.
    for (QSpinBox* s : {SpinStartYear, SpinStartMonth}) {
        s->setReadOnly(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setSpecialValueText(QStringLiteral(" "));
        showReadOnly(s);
    }

    auto* start = new QHBoxLayout;
    start->addWidget(SpinStartYear);
    start->addSpacing(16);
    start->addWidget(new QLabel(QStringLiteral("开始月份："), page));
    start->addWidget(SpinStartMonth);
    start->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("账套开始年度："), page), 2, 0);
    grid->addLayout(start, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* TSysOptionsForm::buildCorpPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Object names are "Edit" plus the option's field name, so each edit can be found by the
    // option it shows.
    for (int i = 0; i < 13; ++i) {
        EditCorp[i] = new QLineEdit(page);
        EditCorp[i]->setObjectName(QStringLiteral("Edit") + QLatin1String(Opt::CorpFields[i].name));
        EditCorp[i]->setMaxLength(255);
        grid->addWidget(new QLabel(tr8(kCorpCaptions[i]), page), i, 0);
        grid->addWidget(EditCorp[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(13, 1);
    return page;
}

QWidget* TSysOptionsForm::buildBillPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);

    auto* audit = new QGroupBox(QStringLiteral("单据审核选项"), page);
    auto* auditBox = new QVBoxLayout(audit);
    // Both radio buttons have the audit group box as parent, so Qt's auto-exclusivity keeps them
    // mutually exclusive.
    rbSameMakeAudi0 = new QRadioButton(QStringLiteral("单据制单与审核不可以是同一个操作员"), audit);
    rbSameMakeAudi0->setObjectName(QStringLiteral("rbSameMakeAudi0"));
    rbSameMakeAudi1 = new QRadioButton(QStringLiteral("单据制单与审核可以是同一个操作员"), audit);
    rbSameMakeAudi1->setObjectName(QStringLiteral("rbSameMakeAudi1"));
    chkAudiAsSave = new QCheckBox(QStringLiteral("单据保存时即通过审核"), audit);
    chkAudiAsSave->setObjectName(QStringLiteral("chkAudiAsSave"));
    auto* audiAsSaveRow = new QHBoxLayout;
    audiAsSaveRow->addSpacing(24);
    audiAsSaveRow->addWidget(chkAudiAsSave);
    auditBox->addWidget(rbSameMakeAudi0);
    auditBox->addWidget(rbSameMakeAudi1);
    auditBox->addLayout(audiAsSaveRow);

    auto* voiding = new QGroupBox(QStringLiteral("单据作废选项"), page);
    auto* voidBox = new QVBoxLayout(voiding);
    rbSameMakeVoid0 = new QRadioButton(QStringLiteral("制单与作废不可以是同一个操作员"), voiding);
    rbSameMakeVoid0->setObjectName(QStringLiteral("rbSameMakeVoid0"));
    rbSameMakeVoid1 = new QRadioButton(QStringLiteral("制单与作废可以是同一个操作员"), voiding);
    rbSameMakeVoid1->setObjectName(QStringLiteral("rbSameMakeVoid1"));
    voidBox->addWidget(rbSameMakeVoid0);
    voidBox->addWidget(rbSameMakeVoid1);

    chkItemDefBrief
        = new QCheckBox(QStringLiteral("当单据\"收支明细\"项改变后，摘要内容重新改为新的收支明细的默认摘要。"), page);
    chkItemDefBrief->setObjectName(QStringLiteral("chkItemDefBrief"));
    chkBillCodeByDate = new QCheckBox(QStringLiteral("当单据日期的年、月部分改变时，单据编号相应地重新编号。"), page);
    chkBillCodeByDate->setObjectName(QStringLiteral("chkBillCodeByDate"));
    chkAntiAudiQuery
        = new QCheckBox(QStringLiteral("当对已审核单据进行反审核时，总是弹出询问对话框，确定后再进行反审核。"), page);
    chkAntiAudiQuery->setObjectName(QStringLiteral("chkAntiAudiQuery"));

    // The check on OK tells the user about a negative term, so one can be typed.
    SpinRInvoDueDay = spin(page, -99999, 99999);
    SpinRInvoDueDay->setObjectName(QStringLiteral("SpinRInvoDueDay"));
    SpinPInvoDueDay = spin(page, -99999, 99999);
    SpinPInvoDueDay->setObjectName(QStringLiteral("SpinPInvoDueDay"));
    auto* terms = new QGridLayout;
    terms->addWidget(new QLabel(QStringLiteral("收入单默认账期："), page), 0, 0);
    terms->addWidget(SpinRInvoDueDay, 0, 1);
    terms->addWidget(new QLabel(QStringLiteral("天"), page), 0, 2);
    terms->addWidget(new QLabel(QStringLiteral("支出单默认账期："), page), 1, 0);
    terms->addWidget(SpinPInvoDueDay, 1, 1);
    terms->addWidget(new QLabel(QStringLiteral("天"), page), 1, 2);
    terms->setColumnStretch(3, 1);

    box->addWidget(audit);
    box->addWidget(voiding);
    box->addWidget(chkItemDefBrief);
    box->addWidget(chkBillCodeByDate);
    box->addWidget(chkAntiAudiQuery);
    box->addLayout(terms);
    box->addStretch();

    // Only the first button is connected: because the two are exclusive, each switch toggles both,
    // so this handler runs on every change. Save-as-audit is unchecked whenever maker and auditor
    // must differ, and btnOKClick also writes AudiAsSave as 0 in that case.
    connect(rbSameMakeAudi0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chkAudiAsSave->setChecked(false);
        updateEnabled();
    });
    return page;
}

QWidget* TSysOptionsForm::buildBackupPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);

    auto* last = new QHBoxLayout;
    EditLastBackup = readOnlyEdit(page);
    EditLastBackup->setObjectName(QStringLiteral("EditLastBackup"));
    last->addWidget(new QLabel(QStringLiteral("上次备份日期："), page));
    last->addWidget(EditLastBackup);
    last->addStretch();

    auto* mode = new QGroupBox(QStringLiteral("数据备份方式"), page);
    auto* modeBox = new QVBoxLayout(mode);
    rbBackup[0] = new QRadioButton(QStringLiteral("由用户自己决定何时备份帐套数据"), mode);
    rbBackup[1] = new QRadioButton(QStringLiteral("程序在每次退出时提醒用户是否备份帐套数据"), mode);
    // "每隔 [n] 天提醒用户是否备份帐套": the day count sits inside the caption.
    rbBackup[2] = new QRadioButton(QStringLiteral("每隔"), mode);
    // Button ids 0..2 equal the BackupOption values that loadValues selects and btnOKClick stores,
    // so the order of rbBackup matters.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        rbBackup[i]->setObjectName(QStringLiteral("rbBackup%1").arg(i));
        group->addButton(rbBackup[i], i);
    }
    // The day count only applies to mode 2; updateEnabled disables it otherwise, and btnOKClick
    // then stores 1 instead.
    SpinBackupDays = spin(mode, 1, 30);
    SpinBackupDays->setObjectName(QStringLiteral("SpinBackupDays"));
    SpinBackupDays->setMinimumWidth(60);
    auto* every = new QHBoxLayout;
    every->setSpacing(4);
    every->addWidget(rbBackup[2]);
    every->addWidget(SpinBackupDays);
    every->addWidget(new QLabel(QStringLiteral("天提醒用户是否备份帐套"), mode));
    every->addStretch();
    modeBox->addWidget(rbBackup[0]);
    modeBox->addWidget(rbBackup[1]);
    modeBox->addLayout(every);

    EditBackupDir = new QLineEdit(page);
    EditBackupDir->setObjectName(QStringLiteral("EditBackupDir"));
    btnChangeDir = new QPushButton(QStringLiteral("更改(&N)"), page);
    btnChangeDir->setObjectName(QStringLiteral("btnChangeDir"));
    connect(btnChangeDir, &QPushButton::clicked, this, &TSysOptionsForm::btnChangeDirClick);
    auto* dir = new QHBoxLayout;
    dir->addWidget(EditBackupDir, 1);
    dir->addWidget(btnChangeDir);

    box->addLayout(last);
    box->addWidget(mode);
    box->addWidget(new QLabel(QStringLiteral("数据备份文件默认文件夹(仅对本机有效)："), page));
    box->addLayout(dir);
    box->addStretch();

    // idToggled fires for the button turned off and for the one turned on; updateEnabled only
    // reads the current state, so running it twice changes nothing.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool) { updateEnabled(); });
    return page;
}

QWidget* TSysOptionsForm::buildReportPage()
{
    auto* page = new QWidget;
    auto* box = new QVBoxLayout(page);
    chkAutoSaveRptSet = new QCheckBox(
        QStringLiteral("报表设置窗口在点击\"确定\"退出时，自动保存报表设置(对所有已保存过的报表设置有效)。"), page);
    chkAutoSaveRptSet->setObjectName(QStringLiteral("chkAutoSaveRptSet"));
    box->addWidget(chkAutoSaveRptSet);
    box->addStretch();
    return page;
}

QWidget* TSysOptionsForm::buildNamesPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Each row pairs the built-in name from Opt::UDNameFields[i].def, shown read-only, with the
    // user's own name for the same entry; btnOKClick refuses an empty user name.
    for (int i = 0; i < 6; ++i) {
        EditUDDefault[i] = readOnlyEdit(page);
        EditUDDefault[i]->setObjectName(QStringLiteral("EditDefault_") + QLatin1String(Opt::UDNameFields[i].name));
        EditUDDefault[i]->setText(tr8(Opt::UDNameFields[i].def));
        EditUDName[i] = new QLineEdit(page);
        EditUDName[i]->setObjectName(QStringLiteral("Edit_") + QLatin1String(Opt::UDNameFields[i].name));
        EditUDName[i]->setMaxLength(64);
        grid->addWidget(new QLabel(QStringLiteral("基础资料默认名称："), page), i, 0);
        grid->addWidget(EditUDDefault[i], i, 1);
        grid->addWidget(new QLabel(QStringLiteral("用户自定义名称："), page), i, 2);
        grid->addWidget(EditUDName[i], i, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    return page;
}

void TSysOptionsForm::loadValues()
{
    // Runs for every operator who opens the window, so the name sync below can save to the option
    // store even when OK stays disabled.
    TFundOptions& o = FundOptions();
    // The catalogue's name of the account set wins over a stale copy.
    if (o.GetStr(Opt::AccSetName) != CurrLogin.AccName) {
        o.SetStr(Opt::AccSetName, CurrLogin.AccName);
        o.Save();
    }
    EditAccCode->setText(CurrLogin.DBName);
    EditAccName->setText(o.GetStr(Opt::AccSetName));
    const int year = o.GetInt(Opt::StartYear);
    const int month = o.GetInt(Opt::StartMonth);
    // Years outside 1970..3000 and months outside 1..12 become the spin box minimum, which shows
    // blank.
    SpinStartYear->setValue(year >= 1970 && year <= 3000 ? year : SpinStartYear->minimum());
    SpinStartMonth->setValue(month >= 1 && month <= 12 ? month : SpinStartMonth->minimum());

    for (int i = 0; i < 13; ++i)
        EditCorp[i]->setText(o.GetStr(Opt::CorpFields[i]));

    // The bills refuse only when the option is 0.
    const bool sameAudit = o.GetInt(Opt::SameMakeAudi) != 0;
    rbSameMakeAudi1->setChecked(sameAudit);
    rbSameMakeAudi0->setChecked(!sameAudit);
    // Save-as-audit is shown checked only when maker and auditor may be the same, matching what
    // btnOKClick writes.
    chkAudiAsSave->setChecked(sameAudit && o.GetInt(Opt::AudiAsSave) == 1);
    const bool sameVoid = o.GetInt(Opt::SameMakeVoid) != 0;
    rbSameMakeVoid1->setChecked(sameVoid);
    rbSameMakeVoid0->setChecked(!sameVoid);
    chkItemDefBrief->setChecked(o.GetInt(Opt::ItemDefBrief) == 1);
    chkBillCodeByDate->setChecked(o.GetInt(Opt::BillCodeByDate) == 1);
    chkAntiAudiQuery->setChecked(o.GetInt(Opt::AntiAudiQuery) == 1);
    SpinRInvoDueDay->setValue(o.GetInt(Opt::RInvoDueDay));
    SpinPInvoDueDay->setValue(o.GetInt(Opt::PInvoDueDay));

    const QDate last = o.GetDate(Opt::LastBackupDate);
    // NullDate marks a set with no recorded backup; it is shown as an empty field rather than as a
    // date.
    EditLastBackup->setText(last == NullDate() ? QString() : last.toString(Qt::ISODate));
    // The stored option passes through Opt::EffectiveBackupOption before it indexes rbBackup,
    // which has three entries.
    rbBackup[Opt::EffectiveBackupOption(o.GetInt(Opt::BackupOption))]->setChecked(true);
    SpinBackupDays->setValue(o.GetInt(Opt::BackupRemindDays));
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    // The folder comes from the ini file, so each machine keeps its own backup folder.
    EditBackupDir->setText(ini.value(kBackupDirKey).toString());

    chkAutoSaveRptSet->setChecked(o.GetInt(Opt::AutoSaveRptSet) == 1);

    for (int i = 0; i < 6; ++i)
        EditUDName[i]->setText(o.GetStr(Opt::UDNameFields[i]));
    // Called explicitly because setChecked emits no toggled signal when a button already has the
    // requested state, so the handlers may not have run while loading.
    updateEnabled();
}

void TSysOptionsForm::updateEnabled()
{
    chkAudiAsSave->setEnabled(rbSameMakeAudi1->isChecked());
    SpinBackupDays->setEnabled(rbBackup[2]->isChecked());
}

void TSysOptionsForm::showPage(Page page, QWidget* focus)
{
    // The page is made current first so the widget given the focus is the one on screen.
    PageControl->setCurrentIndex(page);
    focus->setFocus();
}

void TSysOptionsForm::btnChangeDirClick()
{
    // An empty result, such as a cancelled folder prompt, keeps the current folder.
    const QString dir = PromptFolder(QStringLiteral("选择目录"), EditBackupDir->text());
    if (!dir.isEmpty())
        EditBackupDir->setText(dir);
}

void TSysOptionsForm::btnOKClick()
{
    // Checked again so the slot does nothing for other operators when it is invoked other than
    // through the disabled button.
    if (!isAdministrator())
        return;
    // Checks run in order and stop at the first problem, showing its page and focusing the field
    // concerned; nothing is written until all of them pass.
    const QString accName = EditAccName->text().trimmed();
    if (accName.isEmpty()) {
        ShowInfo(QStringLiteral("账套名称不可以为空！"));
        showPage(pgAccSet, EditAccName);
        return;
    }
    if (SpinRInvoDueDay->value() < 0) {
        ShowInfo(QStringLiteral("收入单默认账期不能小于0。"));
        showPage(pgBill, SpinRInvoDueDay);
        return;
    }
    if (SpinPInvoDueDay->value() < 0) {
        ShowInfo(QStringLiteral("支出单默认账期不能小于0。"));
        showPage(pgBill, SpinPInvoDueDay);
        return;
    }
    // Names are checked in order, so when the third and fifth names are empty the third gets the
    // focus.
    QString names[6];
    for (int i = 0; i < 6; ++i) {
        names[i] = EditUDName[i]->text().trimmed();
        if (names[i].isEmpty()) {
            ShowInfo(QStringLiteral("用户自定义名称不可以为空！"));
            showPage(pgNames, EditUDName[i]);
            return;
        }
    }

    // The catalogue is renamed first: when that fails nothing has been stored.
    const bool renamed = accName != CurrLogin.AccName;
    if (renamed) {
        // A closed catalogue database counts as a failure just like a failed update; either one
        // stops the save before any option is changed.
        const QSqlDatabase cat = LinkData().AccListDB();
        bool ok = cat.isOpen();
        if (ok) {
            QSqlQuery q(cat);
            q.prepare(QStringLiteral(" update AccList set AccName=? where DBName=?"));
            q.addBindValue(accName);
            q.addBindValue(CurrLogin.DBName);
            ok = q.exec();
        }
        if (!ok) {
            ShowInfo(QStringLiteral("保存账套名称失败。"));
            showPage(pgAccSet, EditAccName);
            return;
        }
    }

    // Options are gathered as name and text pairs, with integers turned into decimal text, so all
    // of them can be written through SetStr.
    std::vector<std::pair<QString, QString>> values;
    auto setStr = [&values](const TStrOption& opt, const QString& v) { values.emplace_back(opt.name, v); };
    auto setInt = [&values](const TIntOption& opt, int v) { values.emplace_back(opt.name, QString::number(v)); };
    for (int i = 0; i < 6; ++i)
        setStr(Opt::UDNameFields[i], names[i]);
    // AccSetName is written only on a rename; otherwise loadValues has already made it equal to
    // the catalogue name.
    if (renamed)
        setStr(Opt::AccSetName, accName);
    for (int i = 0; i < 13; ++i)
        setStr(Opt::CorpFields[i], EditCorp[i]->text());
    const bool sameAudit = rbSameMakeAudi1->isChecked();
    setInt(Opt::SameMakeAudi, sameAudit ? 1 : 0);
    setInt(Opt::AudiAsSave, sameAudit && chkAudiAsSave->isChecked() ? 1 : 0);
    setInt(Opt::SameMakeVoid, rbSameMakeVoid1->isChecked() ? 1 : 0);
    setInt(Opt::ItemDefBrief, chkItemDefBrief->isChecked() ? 1 : 0);
    setInt(Opt::BillCodeByDate, chkBillCodeByDate->isChecked() ? 1 : 0);
    setInt(Opt::AntiAudiQuery, chkAntiAudiQuery->isChecked() ? 1 : 0);
    setInt(Opt::RInvoDueDay, SpinRInvoDueDay->value());
    setInt(Opt::PInvoDueDay, SpinPInvoDueDay->value());
    setInt(Opt::AutoSaveRptSet, chkAutoSaveRptSet->isChecked() ? 1 : 0);
    // Starts at 2 so that some mode is stored even when no button is checked.
    int backup = 2;
    for (int i = 0; i < 3; ++i) {
        if (rbBackup[i]->isChecked())
            backup = i;
    }
    setInt(Opt::BackupOption, backup);
    // The day count is kept only for mode 2: choosing mode 0 while the spin shows 15 stores 1.
    setInt(Opt::BackupRemindDays, backup == 2 ? SpinBackupDays->value() : 1);

    // CurrLogin takes the new name before Save runs, matching the catalogue that was already
    // updated above.
    if (renamed)
        CurrLogin.AccName = accName;
    // An option the account set lacks is inserted at once, after saving what
    // is pending. Inserting those before anything is cached leaves a single
    // batch for Save, so a refused save is reported once and not after half
    // of the values went in.
    TFundOptions& o = FundOptions();
    for (const auto& [name, value] : values) {
        if (!o.Exists(name))
            o.SetStr(name, value);
    }
    for (const auto& [name, value] : values)
        o.SetStr(name, value);

    // A failed save has shown its message and discarded the changes; the
    // window stays open with the user's entries so OK can be pressed again.
    if (!o.Save())
        return;
    // The ini file is written only after the option store saved, so a refused save leaves this
    // machine's backup folder as it was.
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.setValue(kBackupDirKey, EditBackupDir->text());
    ini.sync();
    // The user-defined names are reloaded only once the save has succeeded.
    LoadUDNames();
    accept();
}

// Saving here rather than in btnOKClick covers accept, reject and closing by Escape alike; the
// constructor reads the value back with its range check.
void TSysOptionsForm::done(int result)
{
    QSettings ini(GetIniFileName(), QSettings::IniFormat);
    ini.setValue(kPageKey, PageControl->currentIndex());
    ini.sync();
    QDialog::done(result);
}

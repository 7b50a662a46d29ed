/*
 * Collects a new account set's code, name, company details, administrator password and starting
 * period, then builds the set in two phases. First the bundled template database is restored under
 * the name derived from the code, and UserDB is connected to it. Second, one transaction sets the
 * administrator's password and copies the T_TempFile rows from the catalogue database; the options
 * are then saved and the catalogue row is inserted last. If the second phase fails, the new
 * database is closed and dropped. While four particular fields have focus, an event filter shows
 * their hint in the status line.
 */
#include "SysNewAccSet.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "AccSetCatalogue.h"
#include "AppHome.h"
#include "AppOptions.h"
#include "DbServer.h"
#include "LinkDM.h"
#include "MWStdFun.h"
#include "PasswordHash.h"
#include "SqlTransaction.h"
#include "Waiting.h"

namespace {
// The company fields and the options they are stored in, in the order set.
const struct {
    // Each edit name must match one passed to edit() in the constructor, because initialise looks
    // it up in m_edits to read its text.
    const char* edit;
    const char* option;
} kCorpOptions[] = {{"EditCorpName", "CorpName"}, {"EditLegalRep", "CorpLegalRep"}, {"EditTaxNo", "CorpTaxNo"},
    {"EditLinkman", "CorpLinkman"}, {"EditTel", "CorpTel"}, {"EditFax", "CorpFax"}, {"EditZip", "CorpZip"},
    {"EditAddress", "CorpAddress"}, {"EditEMail", "CorpEMail"}, {"EditURL", "CorpURL"}};

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
} // namespace

TSysNewAccSetForm::TSysNewAccSetForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SysNewAccSetForm"));
    setWindowTitle(QStringLiteral("新建账套"));
    setModal(true);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    // full puts one field across columns 1 to 3. When after is given, the field goes in column 1
    // and after spans columns 2 and 3. row advances after each call.
    auto full = [&](const QString& text, QWidget* w, QWidget* after = nullptr) {
        grid->addWidget(caption(text, this), row, 0);
        if (after) {
            grid->addWidget(w, row, 1);
            grid->addWidget(after, row, 2, 1, 2);
        } else {
            grid->addWidget(w, row, 1, 1, 3);
        }
        ++row;
    };
    // pair fills all four columns of one row with two caption-and-field pairs.
    auto pair = [&](const QString& t1, QWidget* w1, const QString& t2, QWidget* w2) {
        grid->addWidget(caption(t1, this), row, 0);
        grid->addWidget(w1, row, 1);
        grid->addWidget(caption(t2, this), row, 2);
        grid->addWidget(w2, row, 3);
        ++row;
    };
    auto* hint = new QLabel(QStringLiteral("(请尽量只使用字母或数字来组成账套代号)"), this);
    hint->setObjectName(QStringLiteral("LabelDBNameHint"));
    full(QStringLiteral("账套代号："), edit("EditDBName", 24), hint);
    full(QStringLiteral("账套名称："), edit("EditAccName", 40));
    full(QStringLiteral("单位名称："), edit("EditCorpName", 40));
    pair(QStringLiteral("法人代表："), edit("EditLegalRep", 20), QStringLiteral("纳税账号："), edit("EditTaxNo", 20));
    full(QStringLiteral("通信地址："), edit("EditAddress", 64));
    // A maxLength of 0 leaves these edits at QLineEdit's default limit.
    pair(QStringLiteral("邮编："), edit("EditZip", 6), QStringLiteral("电话："), edit("EditTel", 0));
    pair(QStringLiteral("联系人："), edit("EditLinkman", 0), QStringLiteral("传真号码："), edit("EditFax", 0));
    pair(QStringLiteral("电子邮箱："), edit("EditEMail", 0), QStringLiteral("单位网址："), edit("EditURL", 0));
    pair(QStringLiteral("系统管理员口令："), edit("EditPassword", 60, true), QStringLiteral("确认口令："),
        edit("EditPassword2", 60, true));
    const QDate today = TodayDate();
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("SpinEditYear"));
    // The year runs from 1970 to 3000 and the month from 1 to 12, both starting at today's date.
    m_year->setRange(1970, 3000);
    m_year->setValue(today.year());
    m_month = new QSpinBox(this);
    m_month->setObjectName(QStringLiteral("SpinEditMonth"));
    m_month->setRange(1, 12);
    m_month->setValue(today.month());
    pair(QStringLiteral("账套开始年度："), m_year, QStringLiteral("开始月份："), m_month);

    // Only these four edits get hints, and only they get the event filter below; m_hints is keyed
    // by the edit object itself.
    m_hints.insert(m_edits.value(QStringLiteral("EditDBName")),
        QStringLiteral("提示：账套代号将作为创建数据库文件的一部分，在文件命名中不能使用的字符在此也都不能使用。"));
    m_hints.insert(m_edits.value(QStringLiteral("EditCorpName")),
        QStringLiteral("提示：\"单位名称\"就是您单位的名称，将会在单据，报表等需要打印单位名称的地方使用。"));
    m_hints.insert(m_edits.value(QStringLiteral("EditPassword")),
        QStringLiteral("提示：每个新建账套都预设有一名系统管理员，在此可输入新建账套的系统管理员的口令。"));
    m_hints.insert(m_edits.value(QStringLiteral("EditPassword2")),
        QStringLiteral("提示：\"确认口令\"应当与\"系统管理员口令\"保持一致，否则您所输入的口令无效。"));
    for (QObject* o : m_hints.keys())
        o->installEventFilter(this);

    auto* create = new QPushButton(QStringLiteral("创建账套(&N)"), this);
    create->setObjectName(QStringLiteral("btnCreate"));
    create->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(create, &QPushButton::clicked, this, &TSysNewAccSetForm::onCreate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(create);
    buttons->addWidget(cancel);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    m_status->setContentsMargins(4, 2, 4, 2);
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 8);
    m_status->setWordWrap(false);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 8);
    body->setSpacing(12);
    body->addLayout(grid);
    body->addLayout(buttons);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addLayout(body);
    lay->addWidget(m_status);
    // The status line holds the longest hint without clipping it.
    int widest = 0;
    for (const QString& h : std::as_const(m_hints))
        widest = qMax(widest, m_status->fontMetrics().horizontalAdvance(h));
    // The widest hint measured in the status label's font, plus 40 pixels, becomes the dialog's
    // minimum width.
    setMinimumWidth(widest + 40);
    m_edits.value(QStringLiteral("EditDBName"))->setFocus();
}

// Registers each edit in m_edits under its object name, which is how the hint setup, onCreate and
// initialise find it later.
QLineEdit* TSysNewAccSetForm::edit(const char* name, int maxLength, bool password)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (password)
        e->setEchoMode(QLineEdit::Password);
    m_edits.insert(e->objectName(), e);
    return e;
}

QString TSysNewAccSetForm::statusText() const
{
    return m_status->text();
}

bool TSysNewAccSetForm::eventFilter(QObject* watched, QEvent* event)
{
    // FocusIn shows the watched edit's hint and FocusOut clears it. The event is then handed on to
    // QDialog, so the edit still handles focus normally.
    if (event->type() == QEvent::FocusIn)
        m_status->setText(m_hints.value(watched));
    else if (event->type() == QEvent::FocusOut)
        m_status->clear();
    return QDialog::eventFilter(watched, event);
}

void TSysNewAccSetForm::onCreate()
{
    auto text = [this](const char* name) { return m_edits.value(QString::fromLatin1(name))->text(); };
    // refuse returns void, so each check below can end the method with return refuse(...).
    auto refuse = [this](const QString& message, const char* focus) {
        ShowInfo(message);
        if (focus)
            m_edits.value(QString::fromLatin1(focus))->setFocus();
    };
    // The checks run in this order and stop at the first failure, focusing the field at fault:
    // empty code, invalid code, code already in the catalogue, database already on the server,
    // empty set name, empty company name, then mismatched passwords.
    const QString code = text("EditDBName");
    if (code.isEmpty())
        return refuse(QStringLiteral("账套代号不可以为空。"), "EditDBName");
    // The code becomes part of a file name: checked before it reaches anything else.
    if (!IsValidAccSetCode(code))
        return refuse(kUnsafeCodeMessage, "EditDBName");
    if (FindAccListRow(code))
        return refuse(QStringLiteral("该\"账套代号\"已被其他账套使用，请选用别的账套代号。"), "EditDBName");
    if (Server().exists(AccountSetDBName(code)))
        return refuse(
            QStringLiteral("用\"账套代号\"将要创建的数据库在数据库系统中已经存在，请选用别的账套代号。"), "EditDBName");
    if (text("EditAccName").isEmpty())
        return refuse(QStringLiteral("账套名称不可以为空。"), "EditAccName");
    if (text("EditCorpName").isEmpty())
        return refuse(QStringLiteral("单位名称不可以为空。"), "EditCorpName");
    // The two password entries are compared exactly, letter case included.
    if (text("EditPassword") != text("EditPassword2"))
        return refuse(QStringLiteral("\"系统管理员口令\"和\"确认口令\"不一致。"), "EditPassword");

    // Each phase sits between ShowWaiting and HideWaiting, so the waiting notice is removed
    // whether the phase succeeds or fails.
    ShowWaiting(QStringLiteral("正在创建账套数据库，"), 0, QStringLiteral("请稍候......"));
    const bool created = createDatabase(code);
    HideWaiting();
    if (!created) {
        ShowInfo(QStringLiteral("数据库创建失败！"));
        return;
    }
    ShowWaiting(QStringLiteral("正在初始化账套数据库，"), 0, QStringLiteral("请稍候......"));
    const bool ready = initialise(code);
    HideWaiting();
    if (!ready) {
        // Half an account set is worse than none: the new database goes again.
        LinkData().CloseUserDB();
        // UserDB is closed before the drop because createDatabase left it connected to this very
        // database.
        Server().drop(AccountSetDBName(code));
        ShowInfo(QStringLiteral("数据库创建失败！"));
        return;
    }
    ShowInfo(QStringLiteral("数据库创建成功！"));
    accept();
}

bool TSysNewAccSetForm::createDatabase(const QString& code)
{
    const QString dbName = AccountSetDBName(code);
    const QString templ = AppHome::resourceFile(QStringLiteral("VexaFundTemp.mdk"));
    // Cached options of the previously connected set are forgotten before UserDB switches to the
    // new database.
    ForgetAccountSetOptions();
    // A missing template file fails the phase before the server is asked to restore anything.
    if (!QFileInfo::exists(templ) || !Server().restore(templ, dbName))
        return false;
    return LinkData().ConnectAccountSet(dbName, false);
}

bool TSysNewAccSetForm::initialise(const QString& code)
{
    auto text = [this](const char* name) { return m_edits.value(QString::fromLatin1(name))->text(); };
    QSqlDatabase db = LinkData().UserDB();
    // The password update and the template copy both run inside the guard's transaction and are
    // committed together only when both succeed.
    TransactionGuard tx(db);
    if (!tx.isActive())
        return false;
    bool ok = true;
    // An empty administrator password leaves operator 1's password as the template had it.
    if (!text("EditPassword").isEmpty()) {
        const QString hash = HashPassword(text("EditPassword"));
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update T_Operator set Password=? where KeyID=1"));
        q.addBindValue(hash);
        // A hash failure warns and marks the phase failed; the && below then keeps the update from
        // running.
        if (hash.isEmpty())
            ShowWarning(kPasswordHashFailed);
        ok = !hash.isEmpty() && q.exec();
    }
    if (ok) {
        QSqlQuery q(db);
        // The copy reads T_TempFile from the VexaFundAccList database on the same server and keeps
        // KeyID and every other column unchanged.
        ok = q.exec(QStringLiteral(
            " insert into T_TempFile(KeyID,TypeName,TempName,TempFile,Remark,Version,EditDate) "
            " select KeyID,TypeName,TempName,TempFile,Remark,Version,EditDate from VexaFundAccList.T_TempFile "));
    }
    if (!ok || !tx.commit())
        return false;
    {
        // Options are written after the commit, through the new database's connection name. The
        // braces end the options object's lifetime before the catalogue row is inserted.
        TAppOptions options(db.connectionName());
        options.SetStr(QStringLiteral("AccSetName"), text("EditAccName"));
        options.SetStr(QStringLiteral("StartYear"), QString::number(m_year->value()));
        options.SetStr(QStringLiteral("StartMonth"), QString::number(m_month->value()));
        for (const auto& c : kCorpOptions)
            options.SetStr(QString::fromLatin1(c.option), text(c.edit));
        if (!options.Save())
            return false;
        // Reading AccSetName back confirms that the saved options hold what the form holds; a
        // mismatch fails the phase just like a failed Save.
        if (options.GetStr(QStringLiteral("AccSetName")) != text("EditAccName"))
            return false;
    }
    // The catalogue row comes last, so any earlier failure leaves no row behind when onCreate
    // drops the database.
    return InsertAccListRow(code, text("EditAccName"));
}

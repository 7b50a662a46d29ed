#pragma once
// A fresh program home and data directory for one test: nothing touches the
// user's files. Also installs a scripted prompt and fixes the clock when asked.
#include <QDate>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "ScriptedPrompt.h"

class TestHome {
public:
    TestHome();
    ~TestHome();
    QString path() const { return m_dir.path(); }
    QString dataDir() const;
    ScriptedPrompt& prompt() { return *m_prompt; }

    // Creates an empty database in the data directory, opens it as UserDB and
    // runs the given statements (";"-separated batch).
    QSqlDatabase createUserDB(const QString& dbName, const QString& batch = QString());

    // The sample company restored as `dbName` and opened as the account set,
    // logged in as the administrator: options, user-defined names and rights
    // loaded, lookup lists closed so they are read from it.
    void openSample(const QString& dbName = QStringLiteral("VexaFund_Sample"));
    // The same over any of the template backups (VexaFundTemp.mdk: an empty company).
    void openAccountSet(const QString& templateFile, const QString& dbName);

    // Global state of the program that tests change (the login, the user-defined
    // names, the option cache, the lookup lists, the rights) is reset when a
    // TestHome is created and again when it goes. Suites of the upper layers add
    // theirs here (the window registry).
    static void addGlobalReset(std::function<void()> reset);
    static void resetGlobals();

private:
    // Points the program at this process's database on the shared server.
    void useSharedServer();

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedPrompt> m_prompt;
};

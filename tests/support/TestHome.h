#pragma once
// A fresh program home and data directory for one test: nothing touches the
// user's files. Also installs a scripted prompt and fixes the clock when asked.
#include <QDate>
#include <QSqlDatabase>
#include <QTemporaryDir>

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

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedPrompt> m_prompt;
};

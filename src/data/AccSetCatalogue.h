#pragma once
// The catalogue of account sets (table AccList of VexaFundAccList) and the
// operations on whole account sets shared by the account-set window and the
// management window: restoring from a backup file and backing up. Every
// statement binds its values; a code reaches a database or file name only after
// IsValidAccSetCode.
#include <QList>
#include <QString>

#include <functional>

struct AccSetRow {
    int key = 0;
    QString code; // DBName: the database is "VexaFund_" + code
    QString name; // AccName
    int delFlag = 0;
};

// Shown when a code cannot become part of a database file name.
extern const QString kUnsafeCodeMessage;
// The filter of the backup file dialogs.
extern const QString kBackupFilter;

// True when "VexaFund_" + code is a safe database (file) name.
bool IsValidAccSetCode(const QString& code);

// To be called before UserDB is pointed at another database: saves what the
// program's option store holds for the current account set and empties it.
void ForgetAccountSetOptions();

// The rows with DelFlag = 0, or with DelFlag <> 0 (the recycle bin), by KeyID.
QList<AccSetRow> ReadAccList(bool recycled);
// The row with that code, whatever its DelFlag.
bool FindAccListRow(const QString& code, AccSetRow* row = nullptr);
// A new row (KeyID = the largest + 1, DelFlag, ShareCount and LockFlag 0).
bool InsertAccListRow(const QString& code, const QString& name);
bool SetAccListDelFlag(int key, int delFlag);
bool SetAccListName(int key, const QString& name);
bool DeleteAccListRow(int key);

// "恢复": asks for a backup file in the program's Backup folder, checks it,
// settles the target code (overwrite, another code or stop), restores it and
// brings its catalogue row back. Leaves UserDB on the restored account set.
// `reload` is called with the code before the success message. Returns the
// code, empty when nothing was restored.
QString RestoreAccountSetFromBackup(const std::function<void(const QString&)>& reload);

// "备份(&B)" of the management window: backs up the account set with that
// code to a file chosen in the Backup folder and stamps its LastBackupDate.
bool BackupAccountSet(const QString& code);
// A backup file that already exists may be replaced by a new one: the file and
// its folder are writable (the new backup is renamed over it when complete).
bool BackupReplaceable(const QString& file);

// Moves an account set to the recycle bin after the question; true when moved.
bool AskMoveToRecycleBin(int key);

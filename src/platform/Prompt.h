#pragma once
// The one road by which the program talks to the user through modal dialogs:
// message boxes, questions, text and password input, file, folder, font and
// colour choosers. The widget layer installs the Qt dialogs (QtDialogs.h); tests install a
// ScriptedPrompt that records every request and answers as the test says.
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

enum class MsgIcon { None, Information, Warning, Error, Question };

// Values follow the usual message-box result codes so callers can compare
// with numbers the old code used (1 OK, 2 Cancel, 6 Yes, 7 No).
enum class MsgButton { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class PromptKind { Message, InputText, InputPassword, OpenFile, SaveFile, Folder, Font, Color };

struct PromptRequest {
    PromptKind kind = PromptKind::Message;
    MsgIcon icon = MsgIcon::None;
    QString caption;
    QString text; // message text or input prompt
    QList<MsgButton> buttons; // message boxes only
    QString value; // initial value of an input box, initial file/folder
    QString filter; // file dialogs: "描述(*.ext)|*.ext" or Qt style
    QString defaultSuffix; // save dialog
    int maxLength = 0; // input boxes, 0 = unlimited
    bool overwritePrompt = true;
};

struct PromptAnswer {
    MsgButton button = MsgButton::None; // message boxes
    bool accepted = false; // input, file, folder, font, colour
    QString text; // typed text, chosen path
    QFont font;
    QColor color;
};

class PromptService {
public:
    virtual ~PromptService() = default;
    virtual PromptAnswer ask(const PromptRequest& req) = 0;
};

// The installed service, else the default one (the Qt dialogs once the widget
// layer has installed them), else a service without dialogs that writes the
// text to the error stream and gives the cautious answer.
PromptService& Prompt();
// Installs a service (not owned); nullptr restores the default.
void SetPromptService(PromptService* service);
// The service used when none is installed (not owned).
void SetDefaultPromptService(PromptService* service);
PromptService* CurrentPromptServiceOverride(); // the installed service, or nullptr

// Convenience calls used by the rest of the program.
MsgButton PromptMessage(MsgIcon icon, const QString& text, const QString& caption, const QList<MsgButton>& buttons);
// Input box; returns false when cancelled. `value` holds the initial and the typed text.
bool PromptInput(
    const QString& caption, const QString& prompt, QString& value, int maxLength = 0, bool password = false);
QString PromptOpenFile(const QString& caption, const QString& dir, const QString& filter);
QString PromptSaveFile(const QString& caption, const QString& initialPath, const QString& filter,
    const QString& defaultSuffix, bool overwritePrompt = true);
QString PromptFolder(const QString& caption, const QString& dir);
bool PromptFont(const QString& caption, QFont& font);
bool PromptColor(const QString& caption, QColor& color);

// Turns a "描述(*.a)|*.a|描述2|*.b" filter into Qt's ";;" form; Qt forms pass unchanged.
QString ToQtFileFilter(const QString& filter);

/*
 * Routes every dialog through one replaceable PromptService. The Prompt* helpers fill a
 * PromptRequest, pass it to Prompt() and unpack the PromptAnswer into a button, path, font or
 * colour. Prompt() picks the installed override, then the default, then a built-in fallback that
 * writes to stderr. The setters only store pointers, so a service must be uninstalled before it is
 * destroyed.
 */
#include "Prompt.h"

#include <cstdio>

// Example: "Text(*.txt)|*.txt;*.log|All|*" gives "Text(*.txt);;All (*)". A description already
// holding '(' stays as it is; others get their pattern appended, with ';' turned into spaces. An
// unpaired last part is dropped.
QString ToQtFileFilter(const QString& filter)
{
    if (!filter.contains('|'))
        return filter;
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        const QString pattern = QString(parts[i + 1]).replace(';', ' ');
        if (!desc.contains('('))
            desc += " (" + pattern + ")";
        out << desc;
    }
    return out.join(";;");
}

namespace {
PromptService* g_service = nullptr; // installed by a test or a tool
PromptService* g_default = nullptr; // the real dialogs, installed by the widget layer

// Without dialogs (a command-line tool, a data-layer test that forgot its script)
// nothing can be asked: the text goes to the error stream and the answer is the
// cautious one, so no question is ever taken as consent.
class NoDialogPromptService : public PromptService {
public:
    PromptAnswer ask(const PromptRequest& req) override
    {
        PromptAnswer a;
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(req.caption), qUtf8Printable(req.text));
        // Cancel beats No, which beats Ok; with no buttons listed the answer is Ok. Every other
        // kind keeps accepted false, so input and file dialogs read as cancelled.
        if (req.kind == PromptKind::Message)
            a.button = req.buttons.contains(MsgButton::Cancel) ? MsgButton::Cancel
                : req.buttons.contains(MsgButton::No)          ? MsgButton::No
                                                               : MsgButton::Ok;
        return a;
    }
};
} // namespace

PromptService& Prompt()
{
    // A function-local static, so the returned reference stays valid even before any service is
    // installed.
    static NoDialogPromptService none;
    if (g_service)
        return *g_service;
    return g_default ? *g_default : static_cast<PromptService&>(none);
}

void SetDefaultPromptService(PromptService* service)
{
    g_default = service;
}

PromptService* CurrentPromptServiceOverride()
{
    return g_service;
}

void SetPromptService(PromptService* service)
{
    g_service = service;
}

MsgButton PromptMessage(MsgIcon icon, const QString& text, const QString& caption, const QList<MsgButton>& buttons)
{
    PromptRequest r;
    r.kind = PromptKind::Message;
    r.icon = icon;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    return Prompt().ask(r).button;
}

bool PromptInput(const QString& caption, const QString& prompt, QString& value, int maxLength, bool password)
{
    PromptRequest r;
    r.kind = password ? PromptKind::InputPassword : PromptKind::InputText;
    r.caption = caption;
    r.text = prompt;
    r.value = value;
    r.maxLength = maxLength;
    const PromptAnswer a = Prompt().ask(r);
    if (!a.accepted)
        return false;
    // The service may return longer text than asked for, so the limit is applied again here. On
    // cancel `value` keeps its initial text.
    value = maxLength > 0 ? a.text.left(maxLength) : a.text;
    return true;
}

QString PromptOpenFile(const QString& caption, const QString& dir, const QString& filter)
{
    PromptRequest r;
    r.kind = PromptKind::OpenFile;
    r.caption = caption;
    r.value = dir;
    r.filter = filter;
    const PromptAnswer a = Prompt().ask(r);
    // An empty path stands for a cancelled dialog.
    return a.accepted ? a.text : QString();
}

QString PromptSaveFile(const QString& caption, const QString& initialPath, const QString& filter,
    const QString& defaultSuffix, bool overwritePrompt)
{
    PromptRequest r;
    r.kind = PromptKind::SaveFile;
    r.caption = caption;
    r.value = initialPath;
    r.filter = filter;
    r.defaultSuffix = defaultSuffix;
    r.overwritePrompt = overwritePrompt;
    const PromptAnswer a = Prompt().ask(r);
    return a.accepted ? a.text : QString();
}

QString PromptFolder(const QString& caption, const QString& dir)
{
    PromptRequest r;
    r.kind = PromptKind::Folder;
    r.caption = caption;
    r.value = dir;
    const PromptAnswer a = Prompt().ask(r);
    return a.accepted ? a.text : QString();
}

bool PromptFont(const QString& caption, QFont& font)
{
    PromptRequest r;
    r.kind = PromptKind::Font;
    r.caption = caption;
    // The current font travels as its toString() form. `font` is changed only when the answer is
    // accepted.
    r.value = font.toString();
    const PromptAnswer a = Prompt().ask(r);
    if (a.accepted)
        font = a.font;
    return a.accepted;
}

bool PromptColor(const QString& caption, QColor& color)
{
    PromptRequest r;
    r.kind = PromptKind::Color;
    r.caption = caption;
    // The initial colour goes by its #rrggbb name.
    r.value = color.name();
    const PromptAnswer a = Prompt().ask(r);
    if (a.accepted)
        color = a.color;
    return a.accepted;
}

/*
 * A test prompt service that records each request and answers it from a handler, then a queue,
 * then a default. The constructor installs it over whatever override was active, and the
 * destructor puts that one back. Nested instances must therefore end in reverse order.
 */
#include "ScriptedPrompt.h"

ScriptedPrompt::ScriptedPrompt()
    : m_previous(CurrentPromptServiceOverride())
{
    SetPromptService(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    SetPromptService(m_previous);
}

PromptAnswer ScriptedPrompt::ask(const PromptRequest& req)
{
    m_requests << req;
    if (handler)
        return handler(req);
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    // A message box with a single button needs no answer; anything else does.
    if (req.kind != PromptKind::Message || req.buttons.size() > 1)
        m_unanswered << (req.caption + QStringLiteral(": ") + req.text);
    PromptAnswer a;
    // By default, messages are accepted with Yes when offered, else Ok. Any other kind stays
    // unaccepted, which callers read as cancel.
    if (req.kind == PromptKind::Message) {
        a.accepted = true;
        a.button = req.buttons.contains(MsgButton::Yes) ? MsgButton::Yes : MsgButton::Ok;
    }
    return a;
}

ScriptedPrompt& ScriptedPrompt::answerButton(MsgButton b)
{
    PromptAnswer a;
    a.accepted = true;
    a.button = b;
    m_queue << a;
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerText(const QString& text)
{
    PromptAnswer a;
    a.accepted = true;
    // Ok is set as well, so the same answer also fits a message box.
    a.button = MsgButton::Ok;
    a.text = text;
    m_queue << a;
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answerCancel()
{
    PromptAnswer a;
    a.accepted = false;
    a.button = MsgButton::Cancel;
    m_queue << a;
    return *this;
}

ScriptedPrompt& ScriptedPrompt::answer(const PromptAnswer& a)
{
    m_queue << a;
    return *this;
}

QStringList ScriptedPrompt::texts() const
{
    QStringList out;
    for (const auto& r : m_requests)
        out << r.text;
    return out;
}

QString ScriptedPrompt::lastText() const
{
    return m_requests.isEmpty() ? QString() : m_requests.last().text;
}

QString ScriptedPrompt::lastCaption() const
{
    return m_requests.isEmpty() ? QString() : m_requests.last().caption;
}

void ScriptedPrompt::clear()
{
    // Leaves unanswered() untouched.
    m_requests.clear();
    m_queue.clear();
}

#pragma once
// A PromptService for tests: every request is recorded; answers come from a
// queue the test fills, or from a default (OK / Yes for messages, cancel for
// everything else) when the queue is empty. Installs itself while alive.
#include <QList>

#include <functional>

#include "Prompt.h"

class ScriptedPrompt : public PromptService {
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    PromptAnswer ask(const PromptRequest& req) override;

    // Queue answers in the order the dialogs will come.
    ScriptedPrompt& answerButton(MsgButton b);
    ScriptedPrompt& answerText(const QString& text); // input box / file / folder accepted
    ScriptedPrompt& answerCancel(); // any dialog cancelled
    ScriptedPrompt& answer(const PromptAnswer& a);
    // Called for every request when set; its result is used instead of the queue.
    std::function<PromptAnswer(const PromptRequest&)> handler;

    const QList<PromptRequest>& requests() const { return m_requests; }
    QStringList texts() const; // the text of every request in order
    QString lastText() const;
    QString lastCaption() const;
    int count() const { return m_requests.size(); }
    void clear();

private:
    QList<PromptRequest> m_requests;
    QList<PromptAnswer> m_queue;
    PromptService* m_previous = nullptr;
};

#pragma once
// A PromptService for tests: every request is recorded; answers come from a
// queue the test fills, or from a default (OK / Yes for messages, cancel for
// everything else) when the queue is empty. Installs itself while alive.
// A request that offers a choice (a question, an input box, a file dialog ...)
// answered by the default is recorded as unanswered, and answers left in the
// queue are unused: the test home fails a test that leaves either behind.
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

    // The texts of requests that offered a choice but found no scripted answer.
    const QStringList& unanswered() const { return m_unanswered; }
    // Answers still queued.
    int pendingAnswers() const { return m_queue.size(); }

private:
    QList<PromptRequest> m_requests;
    QList<PromptAnswer> m_queue;
    QStringList m_unanswered;
    PromptService* m_previous = nullptr;
};

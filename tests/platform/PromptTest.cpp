/*
 * Checks that a ScriptedPrompt in scope answers the prompt functions from its queue in order,
 * records every request (answered or not), and that when scripts nest, only the innermost one sees
 * requests. It also checks how pipe-separated file filters are turned into Qt's filter form.
 */
#include "Prompt.h"

#include <gtest/gtest.h>

#include "ScriptedPrompt.h"

TEST(Prompt, ScriptedAnswersAndRecords)
{
    ScriptedPrompt prompt;
    // The first input gets "张三" and the second is cancelled; later requests find the queue empty.
    prompt.answerText("张三").answerCancel();
    QString value = "初值";
    EXPECT_TRUE(PromptInput("标题", "请输入：", value, 2));
    EXPECT_EQ(value, "张三");
    // A cancelled input returns false and leaves the value as the first answer set it.
    EXPECT_FALSE(PromptInput("标题", "请输入：", value));
    EXPECT_EQ(value, "张三");
    EXPECT_EQ(prompt.requests()[0].value, "初值");
    EXPECT_EQ(prompt.requests()[0].maxLength, 2);
    // Without queued answers: messages take Yes/OK, everything else is cancelled.
    EXPECT_EQ(PromptMessage(MsgIcon::Question, "?", "询问", {MsgButton::Yes, MsgButton::No}), MsgButton::Yes);
    EXPECT_EQ(PromptOpenFile("打开", "", "*.mdk"), "");
    // Four requests: two inputs, the message and the file dialog, all recorded even though only
    // the inputs had queued answers.
    EXPECT_EQ(prompt.count(), 4);
}

TEST(Prompt, ScriptedPromptsNest)
{
    ScriptedPrompt outer;
    {
        ScriptedPrompt inner;
        PromptMessage(MsgIcon::Information, "inner", "提示", {MsgButton::Ok});
        EXPECT_EQ(inner.count(), 1);
    }
    PromptMessage(MsgIcon::Information, "outer", "提示", {MsgButton::Ok});
    // The inner script took its message, so the outer one records only the one sent after the
    // inner script left scope.
    EXPECT_EQ(outer.texts(), QStringList {"outer"});
}

TEST(Prompt, FileFilters)
{
    // The description already ends with its pattern in parentheses, so the pattern is not appended
    // again.
    EXPECT_EQ(ToQtFileFilter("账套数据库备份文件(*.mdk)|*.mdk"), "账套数据库备份文件(*.mdk)");
    // Each description gets its pattern appended in parentheses, and the pairs are joined with
    // ";;".
    EXPECT_EQ(ToQtFileFilter("Excel|*.xlsx|全部|*.*"), "Excel (*.xlsx);;全部 (*.*)");
    // Text without a pipe comes back unchanged.
    EXPECT_EQ(ToQtFileFilter("Images (*.png)"), "Images (*.png)");
}

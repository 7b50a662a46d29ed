#pragma once
// The prompt service with the real Qt dialogs (message boxes with Chinese
// buttons, input boxes, file, folder, font and colour choosers).
#include "Prompt.h"

class QtPromptService : public PromptService {
public:
    PromptAnswer ask(const PromptRequest& req) override;
};

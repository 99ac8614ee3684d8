// The save dialog replaced for tests, on both backends: while it lives it keeps every request
// and answers with `answer` (none: cancelled).
#pragma once

#include "framework/save_dialog.h"

#include <optional>
#include <vector>

class SaveRecorder : public platform::SaveDialogPresenter {
public:
    SaveRecorder() : m_previous(platform::SetSaveDialogPresenter(this)) {}
    ~SaveRecorder() override { platform::SetSaveDialogPresenter(m_previous); }
    SaveRecorder(const SaveRecorder&) = delete;
    SaveRecorder& operator=(const SaveRecorder&) = delete;
    std::optional<CString> Present(const platform::SaveDialogRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::vector<platform::SaveDialogRequest> requests;
    std::optional<CString> answer;

private:
    platform::SaveDialogPresenter* m_previous;
};

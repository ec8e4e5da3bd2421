#pragma once
// A message box that only records, for tests: installs itself for its lifetime and returns at once.
#include "platform/MessageBox.h"

#include <string>
#include <utility>
#include <vector>

namespace pendrava {

class RecordingMessageBox {
public:
    struct Call {
        std::string text;
        std::string caption;
        unsigned flags;
        bool operator==(const Call&) const = default;
    };

    // answer: what each box returns; 1 is the answer of OK.
    explicit RecordingMessageBox(int answer = 1)
        : previous_(SetMessageBoxHandler([this, answer](const std::string& text, const std::string& caption,
                                                        unsigned flags) {
              calls.push_back({text, caption, flags});
              return answer;
          }))
    {
    }
    ~RecordingMessageBox() { SetMessageBoxHandler(std::move(previous_)); }
    RecordingMessageBox(const RecordingMessageBox&) = delete;
    RecordingMessageBox& operator=(const RecordingMessageBox&) = delete;

    std::vector<Call> calls;

private:
    MessageBoxHandler previous_;
};

} // namespace pendrava

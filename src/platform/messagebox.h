// Message boxes: the one door through which the program asks the user.
//
// Every box of the program goes through showMessage(). The interactive part
// (platform/ui) installs a backend that shows a real Qt box with German
// buttons; tests install the queue below instead, so that answers are given
// in advance and the questions can be read back. With no backend at all (a
// tool run without windows) a box is logged to stderr and answered with its
// default.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace platform {

enum class MsgIcon { Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    MsgIcon icon = MsgIcon::Information;
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    QString caption;
};

using MessageBackend = std::function<MsgResult(const MessageRequest&)>;

// Shows a box and returns the answer.
MsgResult showMessage(MsgIcon icon, const QString& text, MsgButtons buttons = MsgButtons::Ok,
                      const QString& caption = {});

// Convenience forms used all over the program.
inline void errorBox(const QString& text) { showMessage(MsgIcon::Error, text); }
inline void warningBox(const QString& text) { showMessage(MsgIcon::Warning, text); }

// The answer a box gets when nobody can answer it: Ok, No or Cancel.
MsgResult defaultAnswer(MsgButtons buttons);

// Installs the backend; returns the previous one.
MessageBackend setMessageBackend(MessageBackend backend);

// The test queue. While installed, each box takes the next queued answer and
// is recorded. A box with nothing queued is recorded, answered with its
// default and reported through onUnexpected (tests make that a failure).
class MessageQueue {
public:
    MessageQueue();
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    void answer(MsgResult result) { answers_.push_back(result); }
    const std::vector<MessageRequest>& asked() const { return asked_; }
    bool anyAsked() const { return !asked_.empty(); }
    void clear() {
        asked_.clear();
        answers_.clear();
    }
    std::size_t pending() const { return answers_.size(); }

    // Called for a box that found no queued answer.
    static inline std::function<void(const MessageRequest&)> onUnexpected;

private:
    MsgResult take(const MessageRequest& request);

    std::deque<MsgResult> answers_;
    std::vector<MessageRequest> asked_;
    MessageBackend previous_;
};

}  // namespace platform

/*
 * Routes message boxes to a replaceable backend held in a function-local static, and falls back to
 * stderr and a default answer when that is empty. A MessageQueue swaps itself in on construction
 * and puts the former backend back on destruction, so nested queues must be destroyed in reverse
 * order.
 */
#include "platform/messagebox.h"

#include <cstdio>

namespace platform {

namespace {
MessageBackend& backend() {
    static MessageBackend instance;
    return instance;
}
}  // namespace

MsgResult defaultAnswer(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::Ok: return MsgResult::Ok;
        case MsgButtons::OkCancel: return MsgResult::Cancel;
        case MsgButtons::YesNo: return MsgResult::No;
        case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    }
    // Reached only by a value outside the enumerators.
    return MsgResult::Ok;
}

MsgResult showMessage(MsgIcon icon, const QString& text, MsgButtons buttons,
                      const QString& caption) {
    MessageRequest request{icon, text, buttons, caption};
    if (backend()) return backend()(request);
    std::fprintf(stderr, "Quarnel: %s\n", text.toLocal8Bit().constData());
    return defaultAnswer(buttons);
}

MessageBackend setMessageBackend(MessageBackend next) {
    MessageBackend old = std::move(backend());
    backend() = std::move(next);
    return old;
}

MessageQueue::MessageQueue() {
    previous_ = setMessageBackend([this](const MessageRequest& r) { return take(r); });
}

MessageQueue::~MessageQueue() { setMessageBackend(std::move(previous_)); }

MsgResult MessageQueue::take(const MessageRequest& request) {
    // Recorded before an answer is looked up, so unexpected boxes show up in asked() too.
    asked_.push_back(request);
    if (answers_.empty()) {
        if (onUnexpected) onUnexpected(request);
        return defaultAnswer(request.buttons);
    }
    MsgResult r = answers_.front();
    answers_.pop_front();
    return r;
}

}  // namespace platform

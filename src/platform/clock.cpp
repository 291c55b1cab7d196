/*
 * Counts milliseconds from the first tickCount() that finds no fixed value; a value from
 * setTickCount() takes precedence until std::nullopt removes it.
 */
#include "platform/clock.h"

#include <QElapsedTimer>

namespace platform {

namespace {
std::optional<std::int64_t> festeZeit;

QElapsedTimer& uhr() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
}  // namespace

std::int64_t tickCount() {
    if (festeZeit) return *festeZeit;
    return uhr().elapsed();
}

void setTickCount(std::optional<std::int64_t> value) {
    festeZeit = value;
}

}  // namespace platform

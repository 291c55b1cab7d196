// Test main: an offscreen Qt application, and message boxes answered from a
// queue; a box that nobody queued an answer for fails the running test.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/messagebox.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    platform::MessageQueue::onUnexpected = [](const platform::MessageRequest& r) {
        ADD_FAILURE() << "unexpected message box: " << r.text.toStdString();
    };
    // A queue is always installed, so no box can block or go unnoticed.
    platform::MessageQueue guard;
    return RUN_ALL_TESTS();
}

// Test main of the shell: an offscreen widget application; message boxes
// and dialogs are answered from queues, and one that nobody queued an answer
// for fails the running test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/translation.h"
#include "shell/fenster.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt's dialogs speak German in the tests as in the program.
    platform::installGermanTranslation(app);
    ::testing::InitGoogleTest(&argc, argv);
    platform::MessageQueue::onUnexpected = [](const platform::MessageRequest& r) {
        ADD_FAILURE() << "unexpected message box: " << r.text.toStdString();
    };
    platform::DialogQueue::onUnexpected = [](const QString& caption) {
        ADD_FAILURE() << "unexpected dialog: " << caption.toStdString();
    };
    // The surface's pop-up menus open into nothing: a test that looks at
    // them puts its own recorder here.
    TFenster::kontextmenuzeigen = [](QMenu*, QPoint) {};
    platform::MessageQueue boxen;
    platform::DialogQueue dialoge;
    return RUN_ALL_TESTS();
}

/*
 * Answers message requests with modal Qt boxes. installWidgetMessageBoxes registers showWidgetBox
 * as the backend of the message layer. For each request it maps icon and caption to Qt, builds the
 * buttons with German labels and translates the clicked button back into a MsgResult. Nothing is
 * kept between two requests.
 */
#include "platform/ui/messagebox_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/messagebox.h"

namespace platform {

namespace {

QMessageBox::Icon qtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
    }
    // Reached only when icon holds a value outside the four cases.
    return QMessageBox::NoIcon;
}

QString defaultCaption(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information: return QStringLiteral("Information");
        case MsgIcon::Warning: return QStringLiteral("Warnung");
        case MsgIcon::Error: return QStringLiteral("Fehler");
        case MsgIcon::Question: return QStringLiteral("Bestätigen");
    }
    return {};
}

MsgResult showWidgetBox(const MessageRequest& r) {
    // No standard buttons are requested, since the ones below bring their own texts. The active
    // window becomes the parent and may be null.
    QMessageBox box(qtIcon(r.icon), r.caption.isEmpty() ? defaultCaption(r.icon) : r.caption,
                    r.text, QMessageBox::NoButton, QApplication::activeWindow());
    // With buttons of one's own the return value of exec() does not tell which was clicked, so
    // each button is paired with its result. The box owns the buttons, and the pointers stay good
    // while it lives.
    struct Choice {
        QPushButton* button;
        MsgResult result;
    };
    std::vector<Choice> choices;
    auto add = [&](const char* text, QMessageBox::ButtonRole role, MsgResult result) {
        choices.push_back({box.addButton(QString::fromUtf8(text), role), result});
    };
    // The roles, not the order of the calls, let the platform style place the buttons. The reject
    // role also makes "Abbrechen" the button that Escape stands for.
    switch (r.buttons) {
        case MsgButtons::Ok: add("OK", QMessageBox::AcceptRole, MsgResult::Ok); break;
        case MsgButtons::OkCancel:
            add("OK", QMessageBox::AcceptRole, MsgResult::Ok);
            add("Abbrechen", QMessageBox::RejectRole, MsgResult::Cancel);
            break;
        case MsgButtons::YesNo:
            add("&Ja", QMessageBox::YesRole, MsgResult::Yes);
            add("&Nein", QMessageBox::NoRole, MsgResult::No);
            break;
        case MsgButtons::YesNoCancel:
            add("&Ja", QMessageBox::YesRole, MsgResult::Yes);
            add("&Nein", QMessageBox::NoRole, MsgResult::No);
            add("Abbrechen", QMessageBox::RejectRole, MsgResult::Cancel);
            break;
    }
    box.exec();
    for (const Choice& c : choices)
        if (box.clickedButton() == c.button) return c.result;
    // Used when no listed button counts as clicked; closing the box with Escape normally reports
    // its cancel or No button above.
    return defaultAnswer(r.buttons);
}

}  // namespace

void installWidgetMessageBoxes() { setMessageBackend(showWidgetBox); }

}  // namespace platform

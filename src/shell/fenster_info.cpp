// The help menu's about box and web pages.
#include <QAction>

#include "platform/ui/dialoge.h"
#include "shell/fenster.h"
#include "shell/info.h"
#include "shell/updatepruefung.h"

// Shows the about box modally and opens the newsletter, feedback and product pages, whose
// addresses each click reads afresh through updateadressenlesen. hilfemenueanpassen works from the
// same addresses and hides a menu item whose address fails sichereadresse, so it has to run again
// before a changed address alters the menu.
void TFenster::Info1Click() {
    Tinfo info(this);
    platform::execDialog(info);
}

void TFenster::Newsletterabonnieren1Click() {
    webseiteoeffnen(updateadressenlesen().newsletter);
}

void TFenster::Feedbacksenden1Click() {
    webseiteoeffnen(updateadressenlesen().feedback);
}

void TFenster::Produktwebseite1Click() {
    webseiteoeffnen(updateadressenlesen().produktseite);
}

void TFenster::hilfemenueanpassen() {
    const Updateadressen a = updateadressenlesen();
    const auto zeigen = [this](const char* name, const QString& adresse) {
        if (QAction* act = aktion(QString::fromLatin1(name)))
            act->setVisible(sichereadresse(adresse));
    };
    zeigen("Newsletterabonnieren1", a.newsletter);
    zeigen("Feedbacksenden1", a.feedback);
    zeigen("Produktwebseite1", a.produktseite);
}

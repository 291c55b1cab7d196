// Timers and interface state of the main window: the 100 ms command state,
// the layer protection state, dialogs created on demand, context help and
// the wait cursor.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>

#include "model/strukturpruefung.h"
#include "model/undo.h"
#include "platform/messagebox.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

void TFenster::Timer6Timer() {
    if (dateioperationlaeuft) return;
    Panel_undoanzeige->setText(QString::number(undoschritteanzeige()));
    Panel_redoanzeige->setText(QString::number(redoschritteanzeige()));
    Timer6.stop();
    fixstatus();
    // Kept between ticks: a walk over every object of a large drawing would
    // hold up the mouse every tenth of a second.
    const Befehlszustand z = befehlszustandaktuell();
    for (const Menuetabelle& t : hauptmenues())
        for (const Befehl& b : t.befehle) {
            if (b.zustand == Befehlsart::immer) continue;
            QAction* a = aktion(QString::fromUtf16(b.name));
            if (a && a->isEnabled() != z[b.zustand]) a->setEnabled(z[b.zustand]);
        }
    // The palette follows the active tool group.
    refreshpalette();
    Timer6.start();
}

void TFenster::fixstatus() {
    // The layer and sublayer commands that change the drawing follow the
    // protection of the current layer and sublayer, which needs no walk.
    const Befehlszustand z = ebenenzustandermitteln();
    for (const Menuetabelle& t : hauptmenues())
        for (const Befehl& b : t.befehle) {
            if (b.zustand != Befehlsart::ebeneaendern && b.zustand != Befehlsart::folieaendern)
                continue;
            if (QAction* a = aktion(QString::fromUtf16(b.name))) a->setEnabled(z[b.zustand]);
        }
}

void TFenster::Timer1Timer() {
    eingabepause = 0;
}

void TFenster::Timer8Timer() {
    if (fensteraktiv == 0 && QGuiApplication::applicationState() == Qt::ApplicationActive &&
        QApplication::activeWindow() == this)
        fensteraktiv = 1;
}

void TFenster::ApplicationActivate() {
    fensteraktiv = 1;
    kreuzposx = kreuzposy = -1.0;
    eingabepause = 1;
}

void TFenster::AppDeactivate() {
    kreuzposx = kreuzposy = -1.0;
    fensteraktiv = 0;
    eingabepause = 1;
}

bool TFenster::formularerzeugen(const QString& name) {
    const QString klein = name.toLower();
    try {
        dialogformfreigeben();
        // A key without a registered form only destroys the dialog created last.
        dialogform_ = formularbauen(klein, this);
        return dialogform_ != nullptr;
    } catch (...) {
        platform::showMessage(platform::MsgIcon::Information,
                              QStringLiteral("FATAL ERROR: Can not create Form ") + klein);
        notsicherung();
        return false;
    }
}

void TFenster::dialogformfreigeben() {
    dialogform_.reset();
}

void TFenster::kontexthilfeaus() {
    kontexthilfe_ = false;
    unsetCursor();
}

void TFenster::wartecursor(std::uint8_t an) {
    if (an == 1)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TFenster::pfeilaktiv() {
    aktwerkzeug = 100;
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = klickschritt5 = 0;
}

void TFenster::funktionaus() {
    aktwerkzeug = 0;
}

// The main window's side of the picture commands: the items of "B&itmaps"
// and "Farben bearbeiten" start their routine, the pixel items follow the
// selection, the progress window and the transfer gauge are the raster
// routines' seams, and the pointer panel's button gives the selection a
// transparency.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "platform/ui/spinfeld.h"
#include "raster/bildbereinigung.h"
#include "raster/bitmapfunktionen.h"
#include "raster/bitmapvektorisieren.h"
#include "raster/farbfunktionen.h"
#include "shell/befehlstabellen.h"
#include "shell/bitmapstatusanzeige.h"
#include "shell/eingabesperre.h"
#include "shell/fenster.h"

void bildroutineausfuehren(const Bildaufruf& r) {
    switch (r.routine) {
        case Bildroutine::keine:
            break;
        case Bildroutine::graustufenumwandeln:
            return graustufenumwandeln();
        case Bildroutine::farbanzahlreduzieren:
            return farbanzahlreduzieren();
        case Bildroutine::farbeninvertieren:
            return farbeninvertieren();
        case Bildroutine::bitmapaushoehlen:
            return bitmapaushoehlen();
        case Bildroutine::einzelpixelentfernen:
            return einzelpixelentfernen();
        case Bildroutine::bitmapvektorisieren:
            return bitmapvektorisieren();
        case Bildroutine::aufloesungreduzieren:
            return aufloesungreduzieren(static_cast<std::int32_t>(r.a));
        case Bildroutine::alphatransparenzaendern:
            return alphatransparenzaendern(r.a);
        case Bildroutine::randweichzeichnen:
            return randweichzeichnen(static_cast<std::int32_t>(r.a));
        case Bildroutine::farbenhsvaendern:
            return farbenhsvaendern(r.a, r.b, r.c);
        case Bildroutine::farbenrgbaendern:
            return farbenrgbaendern(r.a, r.b, r.c);
    }
}

std::uint8_t transparenzbyte(double prozent) {
    // 0 % gives 256, which the byte holds as 0: no transparency.
    return static_cast<std::uint8_t>(static_cast<int>(std::nearbyint(256.0 - 2.55 * prozent)));
}

namespace {

// The transfer's first step shows "0 Objekte", the later ones the count of
// lines made.
bool uebertragunglaeuft = false;

// The gauge and its label join the status bar only while they are shown: in
// it they would change its height for every other use of the window.
void statuszeigen(QStatusBar* leiste, QWidget* w, bool an) {
    if (an == !w->isHidden()) return;
    if (an) {
        leiste->addWidget(w);
        w->show();
    } else {
        leiste->removeWidget(w);
        w->hide();
    }
}

template <class F>
void zeilenwalk(std::span<const Befehl> zeilen, const F& f) {
    for (const Befehl& b : zeilen) {
        f(b);
        zeilenwalk(b.eintraege, f);
    }
}

}  // namespace

void TFenster::kopierfortschrittzeigen(const QString& text, int prozent) {
    if (!text.isEmpty()) statusanzeige->setText(text);
    if (prozent < 0) {
        statuszeigen(statusBar(), Fortschrittsanzeige, false);
        Fortschrittsanzeige->setValue(0);
        return;
    }
    Fortschrittsanzeige->setValue(prozent);
    statuszeigen(statusBar(), Fortschrittsanzeige, true);
    // Esc asks the series to stop, as the progress window's "&Ja" does for
    // the picture routines; no other input reaches the store meanwhile.
    ereignissedurchlassen(abbruchflag);
}

void TFenster::bitmapsaufbauen() {
    Bitmapstatus = new TBitmapstatus(*this);
    Fortschrittsanzeige = new QProgressBar(this);
    Fortschrittsanzeige->setObjectName(QStringLiteral("Fortschrittsanzeige"));
    Fortschrittsanzeige->setRange(0, 100);
    Fortschrittsanzeige->setMaximumWidth(150);
    Label16 = new QLabel(this);
    Label16->setObjectName(QStringLiteral("Label16"));
    Fortschrittsanzeige->hide();
    Label16->hide();

    if (QWidget* tp = findChild<QWidget*>(QStringLiteral("Pfeiltransparenzpanel"))) {
        if (auto* feld = tp->findChild<platform::Spinfeld*>(QStringLiteral("SpinEdit3"))) {
            feld->setRange(0, 100);
            feld->setMaxLength(3);
        }
        auto* knopf = new QToolButton(tp);
        knopf->setObjectName(QStringLiteral("SpeedButton39"));
        knopf->setToolTip(QStringLiteral("Neue Transparenz zuweisen"));
        knopf->setAccessibleName(knopf->toolTip());
        knopf->setText(QStringLiteral("OK"));
        if (tp->layout()) tp->layout()->addWidget(knopf);
        connect(knopf, &QToolButton::clicked, this, [this] { SpeedButton39Click(); });
    }

    bitmaphooks.fortschrittzeigen = [this](const QString& t) { Bitmapstatus->zeigen(t); };
    bitmaphooks.fortschrittsetzen = [this](int w) { Bitmapstatus->anzeige->setValue(w); };
    bitmaphooks.ereignisseverarbeiten = [] { QCoreApplication::processEvents(); };
    bitmaphooks.fortschrittschliessen = [this] { Bitmapstatus->schliessen(); };
    bitmaphooks.vektoranzahlzeigen = [this](std::int32_t n) {
        Bitmapstatus->vektoranzahlzeigen(n);
    };
    bitmaphooks.zeitgeberanhalten = [this](bool an) {
        for (QTimer* t : {&Timer1, &Timer6}) {
            if (an)
                t->stop();
            else if (!startabgebrochen_)
                t->start();
        }
    };
    bitmaphooks.uebertragungzeigen = [this](int wert, std::int32_t anzahl) {
        statusanzeige->setText(QStringLiteral("Vektoren übertragen"));
        Fortschrittsanzeige->setValue(wert);
        Label16->setText(uebertragunglaeuft ? QString::number(anzahl) + QStringLiteral(" Vektoren")
                                            : QStringLiteral("0 Objekte"));
        uebertragunglaeuft = true;
        fortschrittsleistezeigen(true);
    };
    bitmaphooks.uebertragungbeenden = [this] {
        uebertragunglaeuft = false;
        fortschrittsleistezeigen(false);
    };
    shellhooks.bitmapfunktionenzeigen = [this](bool) { bitmapbefehlesetzen(); };
    shellhooks.kopierfortschritt = [this](const QString& text, int prozent) {
        kopierfortschrittzeigen(text, prozent);
    };
    bitmapbefehlesetzen();
}

void TFenster::fortschrittsleistezeigen(bool an) {
    statuszeigen(statusBar(), Fortschrittsanzeige, an);
    statuszeigen(statusBar(), Label16, an);
}

void TFenster::bitmapsabbauen() {
    bitmaphooks = {};
    shellhooks.bitmapfunktionenzeigen = nullptr;
    shellhooks.kopierfortschritt = nullptr;
}

void TFenster::bitmapbefehlesetzen() {
    const bool an = bitmappixelbefehlemoeglich();
    for (const Menuetabelle& t : hauptmenues())
        zeilenwalk(t.befehle, [&](const Befehl& b) {
            if (!b.bildbefehl) return;
            if (QAction* a = aktion(QString::fromUtf16(b.name))) a->setEnabled(an);
        });
}

void TFenster::bildroutinestarten(const Bildaufruf& aufruf) {
    // One routine at a time: the progress window's close box and "&Ja"
    // give the menus back while one still runs.
    if (vorganglaeuft != 0) return;
    if (aufruf.routine == Bildroutine::bitmapvektorisieren)
        Vektorisieren1Click();
    else
        bildroutinerufen(aufruf);
    bitmapbefehlesetzen();
}

void TFenster::Vektorisieren1Click() {
    statusanzeige->setText(systemtext(60084));
    Fortschrittsanzeige->setValue(0);
    Label16->setText(systemtext(60085));
    fortschrittsleistezeigen(true);
    bildroutinerufen({Bildroutine::bitmapvektorisieren});
    fortschrittsleistezeigen(false);
    statusanzeige->clear();
}

void TFenster::SpeedButton39Click() {
    auto* feld = findChild<platform::Spinfeld*>(QStringLiteral("SpinEdit3"));
    if (!feld || vorganglaeuft != 0) return;
    auswahltransparenzsetzen(transparenzbyte(feld->value()));
    Figurzeichnen();
}

// The edit and selection commands of the menus "Bearbeiten" and "Auswahl"
// and the drawing surface's pop-up menus: duplicate, align, mirror and
// rotate from the pop-up, ungroup, select, delete and deselect by kind,
// F9 through the objects under the last click, and the pop-up's own items.
// The pop-up is prepared for what is picked and selected before it opens.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "edit/objektmarkierung.h"
#include "edit/pfeilfunktionen.h"
#include "edit/pfeilschritt2.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/auswahlreihen.h"
#include "model/auswahlverschieben.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
#include "tools/textwerkzeug.h"

namespace {

// The frame rectangle of the selection box, for the frame and a partial
// redraw.
void rahmenrechteckvormerken() {
    neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
}

// The cursor cross goes before objects under it disappear.
void fadenkreuzentfernen() {
    if (vorschaux >= 0.0 || vorschauy >= 0.0) {
        fadenkreuzzeichnen(platform::round32(vorschaux), platform::round32(vorschauy));
        vorschaux = vorschauy = -1.0;
    }
}

void setzen(TFenster& f, const char* name, bool frei, bool sichtbar = true) {
    if (QAction* a = f.aktion(QString::fromLatin1(name))) {
        a->setEnabled(frei);
        a->setVisible(sichtbar);
    }
}

void beschriften(TFenster& f, const char* name, const QString& titel) {
    if (QAction* a = f.aktion(QString::fromLatin1(name))) a->setText(titel);
}

}  // namespace

// ---- Duplicate and align ----------------------------------------------------------------------

void TFenster::Duplizieren1Click() {
    const std::int32_t s = gewaehltesobjekt1;
    if (aktwerkzeug == 606 && s >= 1 && s <= objektanzahl &&
        (objektarten[s] == oaPolygon || objektarten[s] == oaSpline ||
         objektarten[s] == oaVerlauf)) {
        // Point editing: the picked corner is doubled and follows the mouse.
        gezogenengriffverdoppeln();
        return;
    }
    undoschrittbeginnen();
    auswahlduplizieren();
}

void TFenster::Duplizieren2Click() {
    kontextmenuoffen = 0;
    Duplizieren1Click();
}

namespace {
void ausrichten(TFenster& f, std::uint8_t modus) {
    undosichern();
    auswahlausrichten(modus);
    auswahlauswerten();
    f.Figurzeichnen();
}
}  // namespace

void TFenster::Links1Click() {
    ausrichten(*this, 1);
}
void TFenster::Oben1Click() {
    ausrichten(*this, 2);
}
void TFenster::Rechts1Click() {
    ausrichten(*this, 3);
}
void TFenster::Unten1Click() {
    ausrichten(*this, 4);
}
void TFenster::horizontalzentriert1Click() {
    ausrichten(*this, 5);
}
void TFenster::vertikalzentriert1Click() {
    ausrichten(*this, 6);
}

// ---- Mirror, rotate and ungroup from the pop-up -----------------------------------------------

void TFenster::SpiegelnmitKopie1Click() {
    kontextmenuoffen = 0;
    MitKopie1Click();
}

void TFenster::SpiegelnohneKopie1Click() {
    kontextmenuoffen = 0;
    OhneKopie1Click();
}

void TFenster::Drehen3Click() {
    kontextmenuoffen = 0;
    Drehen1Click();
}

namespace {
// The store's ungroup takes its own undo snapshot: one step per command.
void aufloesen(TFenster& f, std::uint8_t untergruppen) {
    auswahlauswerten();
    untergruppenaufloesen = untergruppen;
    gruppeaufloesen();
    f.Figurzeichnen();
}
}  // namespace

void TFenster::Gruppeauflsen1Click() {
    kontextmenuoffen = 0;
    aufloesen(*this, 0);
}

void TFenster::Gruppeauflsen2Click() {
    ToolButton137Click();
}

void TFenster::GruppeauflseninklUntergruppen1Click() {
    kontextmenuoffen = 0;
    aufloesen(*this, 1);
}

void TFenster::GruppeauflseninklUntergruppen2Click() {
    aufloesen(*this, 1);
}

void TFenster::ToolButton137Click() {
    panelabbrechen(befehlsender());
    untergruppenaufloesen = 0;
    gruppeaufloesen();
    toolboxcursor();
    Figurzeichnen();
    pfeilaktiv();
}

// ---- Select, delete and deselect by kind ------------------------------------------------------

namespace {
const Artbefehl* artdessenders(const TFenster& f) {
    const QObject* s = f.befehlsender();
    return s ? artbefehl(s->objectName().toStdU16String()) : nullptr;
}
}  // namespace

void TFenster::Bitmaps3Click() {
    const Artbefehl* a = artdessenders(*this);
    if (!a) return;
    clr();
    griffeloeschen();
    a->auswaehlen();
    auswahlauswerten();
    if (auswahlvorhanden == 1) {
        rahmenrechteckvormerken();
        teilneuzeichnen = 0;
        Figurzeichnen();
        rahmenzeichnen();
    }
    pfeilaktiv();
}

void TFenster::Hilfslinien3Click() {
    const Artbefehl* a = artdessenders(*this);
    if (!a) return;
    a->auswaehlen();
    if (auswahlvorhanden == 1) {
        auswahlauswerten();
        fadenkreuzentfernen();
        auswahlloeschen();
        auswahlaufhebenstill();
    }
    Figurzeichnen();
}

void TFenster::Bemaungen1Click() {
    const Artbefehl* a = artdessenders(*this);
    if (!a || !a->abwaehlen) return;
    a->abwaehlen();
    auswahlauswerten();
    if (auswahlvorhanden == 1) {
        rahmenrechteckvormerken();
        teilneuzeichnen = 0;
        rahmenzeichnen();
    }
    pfeilaktiv();
    Figurzeichnen();
}

void TFenster::Wnde1Click() {
    // Only its help topic, from the menu row.
}

void TFenster::Auswahlaufheben1Click() {
    clr();
    auswahlaufheben();
    Figurzeichnen();
    pfeilaktiv();
}

// ---- Partly caught objects, the next object, information ---------------------------------------

void TFenster::VerschiebenteilmarkierterObjekte1Click() {
    clr();
    teilmarkierteverschieben = teilmarkierteverschieben == 1 ? 0 : 1;
    if (QAction* a = aktion(QStringLiteral("VerschiebenteilmarkierterObjekte1"))) {
        a->setCheckable(true);
        a->setChecked(teilmarkierteverschieben == 1);
    }
    // The dragged window shows while the mode is on, and its option says so.
    aufgezogenerrahmenzeigen = teilmarkierteverschieben;
    if (QAction* a = aktion(QStringLiteral("AufgezogenenRahmenanzeigen1")))
        a->setChecked(aufgezogenerrahmenzeigen == 1);
    auswahlauswerten();
    rahmenrechteckvormerken();
    // The redraw also covers the dragged window, which shows or goes now.
    if (zoomfaktor > 0.0) {
        const auto px = [](double v) { return platform::round32(v / zoomfaktor); };
        neuzeichnenlinks = std::min(neuzeichnenlinks, px(aufgezogenerrahmen[0]) - 10);
        neuzeichnenoben = std::min(neuzeichnenoben, px(aufgezogenerrahmen[1]) - 10);
        neuzeichnenrechts = std::max(neuzeichnenrechts, px(aufgezogenerrahmen[2]) + 10);
        neuzeichnenunten = std::max(neuzeichnenunten, px(aufgezogenerrahmen[3]) + 10);
    }
    teilneuzeichnen = 1;
    Figurzeichnen();
    setzen(*this, "Rahmenheraustrennen1", auswahlvorhanden == 1 && aufgezogenerrahmenzeigen == 1,
           aktion(QStringLiteral("Rahmenheraustrennen1")) &&
               aktion(QStringLiteral("Rahmenheraustrennen1"))->isVisible());
    if (auswahlvorhanden == 1)
        bereichsfunktionen_aktiv();
    else
        bereichsfunktionen_inaktiv();
}

void TFenster::NchstesObjektsuchen2Click() {
    // Fewer than two hits under the last click leave everything as it is.
    naechstesobjektsuchen();
}

void TFenster::Information1Click() {
    kontextmenuoffen = 0;
    if (gewaehltesobjekt1 == 0) return;
    objektinformationzeigen(gewaehltesobjekt1);
}

void TFenster::Texteditieren1Click() {
    kontextmenuoffen = 0;
    const std::int32_t s = gewaehltesobjekt1;
    if (s < 1 || s > objektanzahl || objektarten[s] != oaFliestext) return;
    fliestextobjekt = s;
    fliestextbearbeiten();
}

void TFenster::Lschen2Click() {
    kontextmenuoffen = 0;
    undosichern();
    auswahlauswerten();
    auswahlentfernen();
    Figurzeichnen();
}

void TFenster::Ausschneiden4Click() {
    kontextmenuoffen = 0;
    Ausschneiden1Click();
    pfeilaktiv();
}

void TFenster::Kopieren4Click() {
    kontextmenuoffen = 0;
    Kopieren1Click();
    pfeilaktiv();
}

void TFenster::Einfgen4Click() {
    Einfgen1Click();
    kontextmenuoffen = 0;
}

// ---- The pop-up menus -----------------------------------------------------------------------

void TFenster::kontextmenuvorbereiten() {
    const std::int32_t s = gewaehltesobjekt1;
    const bool gepickt = s >= 1 && s <= objektanzahl;
    const TObjektart k = gepickt ? objektarten[s] : oaFrei;
    const std::int32_t n = auswahlelemente;
    setzen(*this, "Gruppeauflsen1", false);
    beschriften(*this, "Gruppeauflsen1", QStringLiteral("Gruppe auflösen"));
    setzen(*this, "Zusatzinformationen1", true, false);
    if (n < 2) {
        setzen(*this, "Information1", gewaehltesobjekt1 > 0);
    } else {
        setzen(*this, "Information1", k == oaGruppenanfang);
        setzen(*this, "Gruppieren1", true);
        setzen(*this, "Gruppeauflsen1", true);
    }
    const bool textposition = gepickt && n == 1 && k == oaFliestext;
    beschriften(*this, "SpiegelnmitKopie1",
                textposition ? QStringLiteral("Position spiegeln mit Kopie")
                             : QStringLiteral("Spiegeln mit Kopie"));
    beschriften(*this, "SpiegelnohneKopie1",
                textposition ? QStringLiteral("Position spiegeln ohne Kopie")
                             : QStringLiteral("Spiegeln ohne Kopie"));
    if (!gepickt) {
        setzen(*this, "Texteditieren1", true, false);
        setzen(*this, "N34", true, false);
        const bool drehbar = nichtdrehbar != 1;
        setzen(*this, "Drehen3", drehbar);
        if (QAction* a = aktion(QStringLiteral("Spiegeln1"))) a->setEnabled(drehbar);
        setzen(*this, "SpiegelnmitKopie1", drehbar);
        return;
    }
    if (k == oaGruppenanfang) {
        setzen(*this, "Gruppeauflsen1", true);
        QString name;
        gruppennamelesen(s, name);
        if (name == QLatin1String("Mauerlinien"))
            beschriften(*this, "Gruppeauflsen1", QStringLiteral("Wand auflösen"));
    }
    if (textposition) {
        setzen(*this, "Texteditieren1", true, true);
        setzen(*this, "N34", true, true);
        setzen(*this, "Information1", false);
    } else {
        setzen(*this, "Texteditieren1", true, false);
        setzen(*this, "N34", true, false);
    }
    // A metafile is neither rotated nor mirrored from the pop-up.
    const bool drehbar = k != oaMetafile;
    setzen(*this, "Drehen3", drehbar);
    setzen(*this, "SpiegelnohneKopie1", drehbar);
    setzen(*this, "SpiegelnmitKopie1", drehbar);
}

void TFenster::kontextmenuoeffnen(QMenu* menu, std::int32_t x, std::int32_t y) {
    if (!menu) return;
    kontextmenuoffen = 1;
    const bool kreuz = fadenkreuz == 1;
    if (kreuz) cursorclip(0);
    const QPoint ort = zeichenflaeche_->mapToGlobal(QPoint(x, y));
    if (kontextmenuzeigen) {
        kontextmenuzeigen(menu, ort);
        if (kreuz) cursorclip(1);
        return;
    }
    // A pop-up, not a nested loop: the window keeps running while it is
    // open. The click that closes it without a choice is swallowed by the
    // surface; the flag goes once that click has been handled.
    QObject::disconnect(menu, &QMenu::aboutToHide, this, nullptr);
    connect(
        menu, &QMenu::aboutToHide, this,
        [this, kreuz] {
            if (kreuz) cursorclip(1);
            QTimer::singleShot(0, this, [] { kontextmenuoffen = 0; });
        },
        Qt::SingleShotConnection);
    menu->popup(ort);
}

// ---- The right click of the first step -------------------------------------------------------

void TFenster::rechtsklickschritt1(std::int32_t X, std::int32_t Y) {
    clr();
    vorschaux = vorschauy = -1.0;
    if (griffeangezeigt == 1) {
        // The handles go with a partial redraw of the picked object.
        auswahlgrenzen();
        rahmenrechteckvormerken();
        teilneuzeichnen = 1;
        griffeloeschen();
        auswahlaufheben();
        Figurzeichnen();
    }
    if (aktwerkzeug == 132 || aktwerkzeug == 134 || aktwerkzeug == 39) {
        // The pick tools and the macro's point pick end on a right click.
        if (const Werkzeugroute* r = werkzeugroute(aktwerkzeug))
            if (Stammroutine f = stammroutinen(r->stamm).abbruch) f(nullptr);
        zeichenflaeche_->xorzustandsetzen();
        return;
    }
    toolboxcursor();
    std::int32_t s = 0;
    if (auswahlvorhanden != 1) {
        auswahlaufheben();
        objektanklicken(X, Y, s);
        gewaehltesobjekt1 = s;
        if (s >= 1 && s <= objektanzahl) {
            markierungsetzen(s, 1);
            const TObjektart art = objektarten[s];
            if (art == oaGruppenanfang) {
                std::int32_t anfang = s;
                if (s + 1 <= objektanzahl) gruppemarkieren(s + 1, 1, 1, anfang);
                auswahlauswerten();
                Figurzeichnen();
                rahmenzeichnen();
            } else if (art == oaLinie || art == oaPolygon || art == oaBezier || art == oaSpline ||
                       art == oaBemassung || art == oaBitmap || art == oaMetafile) {
                objektmarkierungzeigen(0);
                auswahlvorhanden = 0;
                griffeangezeigt = 1;
                ToolButton158Click();
                pfeilaktiv();
            } else {
                auswahlauswerten();
                rahmenzeichnen();
            }
        }
    }
    punkt1x = X;
    punkt1y = Y;
    const bool objekt = s > 0 || auswahlvorhanden == 1;
    if (objekt) kontextmenuvorbereiten();
    kontextmenuoeffnen(objekt ? Kontextmenu : Kontextmenu2, X, Y);
    zeichenflaeche_->xorzustandsetzen();
}

// The selection-dependent states of the main window's editing controls:
// the four states worked out as data (auswahlzustand.h) and the routines of
// TFenster that show them, including the pen and line-style boxes of a
// picked object.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "shell/auswahlzustand.h"
#include "shell/fenster.h"

namespace {

using A = Auswahlsteuerung;

// Ties fields of the state to the controls they enable, by object name; zeigen() walks the rows in
// order. One field may drive several controls, as aufheben does with three rows. Fields that show,
// hide or set read-only have no row and are handled in zeigen() itself, so one more enabled
// control for an existing field needs just a row here.
constexpr Steuerzeile zeilen[] = {
    {&A::aufheben, u"Auswahlaufheben1"},
    {&A::aufheben, u"Auswahlaufhebenfralle1"},
    {&A::aufheben, u"Auswahlaufhebenauerfralle1"},
    {&A::umkehren, u"Auswahlumkehren1"},
    {&A::ausschneiden, u"Ausschneiden1"},
    {&A::kopieren, u"Kopieren1"},
    {&A::ausschneidenknopf, u"ToolButton138"},
    {&A::kopierenknopf, u"ToolButton139"},
    {&A::duplizieren, u"Duplizieren1"},
    {&A::loeschen, u"MarkiertenBereich1"},
    {&A::mehrfachkopie, u"Mehrfachkopie1"},
    {&A::speichern, u"Symbolspeichern1"},
    {&A::fixieren, u"Fixieren1"},
    {&A::ausrichten, u"Ausrichten1"},
    {&A::ordnen, u"Ordnen1"},
    {&A::drehen, u"Drehen1"},
    {&A::spiegeln, u"Spiegeln1"},
    {&A::winkelknoepfe, u"SpeedButton16"},
    {&A::winkelknoepfe, u"SpeedButton17"},
    {&A::winkelknoepfe, u"SpeedButton18"},
    {&A::winkelknoepfe, u"SpeedButton19"},
    {&A::gruppieren, u"Gruppieren1"},
    {&A::gruppeaufloesen, u"Gruppeauflsen1"},
    {&A::eigenschaftenersetzen, u"Eigenschaftenersetzen1"},
    {&A::texturen, u"Texturen1"},
    {&A::texteigenschaften, u"Texteigenschaften1"},
    {&A::farben, u"Farben1"},
    {&A::rahmenheraustrennen, u"Rahmenheraustrennen1"},
    {&A::bearbeitungsleiste, u"Toolbutton36"},
    {&A::bearbeitungsleiste, u"Toolbutton72"},
    {&A::bearbeitungsleiste, u"Toolbutton77"},
    {&A::bearbeitungsleiste, u"Toolbutton146"},
    {&A::bearbeitungsleiste, u"SpeedButton61"},
    {&A::bearbeitungsleiste, u"Toolbutton144"},
    {&A::bearbeitungsleiste, u"toolbutton124"},
    {&A::bearbeitungsleiste, u"Toolbutton134"},
    {&A::bearbeitungsleiste, u"Toolbutton136"},
    {&A::bearbeitungsleiste, u"Toolbutton137"},
};

// Shown or hidden rather than enabled.
constexpr const char16_t* schnellknoepfe[] = {u"SpeedButton40", u"SpeedButton41", u"SpeedButton42",
                                              u"SpeedButton43"};
constexpr const char16_t* einfuegeknoepfe[] = {u"SpeedButton52", u"SpeedButton53", u"SpeedButton54",
                                               u"SpeedButton55", u"SpeedButton56"};

void alles(A& s, std::int8_t v, std::initializer_list<std::int8_t A::*> felder) {
    for (auto f : felder) s.*f = v;
}

void zwischenablage(A& s, std::int8_t v) {
    alles(s, v, {&A::ausschneiden, &A::kopieren, &A::ausschneidenknopf, &A::kopierenknopf});
}

void bearbeiten(A& s, std::int8_t v) {
    alles(s, v,
          {&A::duplizieren, &A::loeschen, &A::mehrfachkopie, &A::speichern, &A::fixieren,
           &A::ausrichten, &A::ordnen});
}

// Off hides the transparency panel too; on leaves it alone, because bereichsende() and
// einzelelementan() show it from the facts.
void panelesichtbar(A& s, std::int8_t v) {
    s.schnelltransform = v;
    s.parameterpanel = v;
    if (v == 0) s.transparenzpanel = 0;
}

// Step 7 of the range state, which the pick state shares.
void bereichsende(A& s, const Auswahlfakten& f) {
    s.bearbeitungsleiste = 1;
    s.parameterpanel = 1;
    // There is no else branch: the earlier value stays, which in the pick state is the 0 set by
    // bereichsfunktionenaus().
    if (f.vorhanden && f.flaechenoderverlaeufe) s.transparenzpanel = 1;
    s.texturen = 1;
    s.farben = 1;
}

}  // namespace

std::span<const Steuerzeile> auswahlsteuerzeilen() {
    return zeilen;
}

// Copies the globals into one value, so that the state functions depend on their argument alone.
// The flags count as set only at exactly 1. Nothing is evaluated here: the selection's globals
// must be up to date before the call.
Auswahlfakten auswahlfaktenlesen() {
    Auswahlfakten f;
    f.pick = pickauswahl == 1;
    f.rahmen = aufgezogenerrahmenzeigen == 1;
    f.teilmarkiert = teilmarkierteverschieben == 1;
    f.griffe = griffeangezeigt == 1;
    f.elemente = auswahlelemente;
    f.gruppen = auswahlgruppen;
    f.metafile = nichtdrehbar == 1;
    f.flaechenoderverlaeufe = flaechegewaehlt == 1 || verlaufgewaehlt == 1;
    f.vorhanden = auswahlvorhanden == 1;
    return f;
}

// umkehren, winkelknoepfe and drehwinkelfeld are not assigned, so they keep the default of the
// struct.
Auswahlsteuerung bereichsfunktionenaus() {
    A s;
    s.aufheben = 0;
    zwischenablage(s, 0);
    bearbeiten(s, 0);
    alles(s, 0,
          {&A::drehen, &A::spiegeln, &A::gruppieren, &A::gruppeaufloesen, &A::texturen,
           &A::texteigenschaften, &A::eigenschaftenersetzen, &A::farben, &A::rahmenheraustrennen,
           &A::bearbeitungsleiste});
    panelesichtbar(s, 0);
    return s;
}

Auswahlsteuerung bereichsfunktionenan(const Auswahlfakten& f) {
    if (f.pick) {
        // Picked for a drawing tool: cut, copy and delete only.
        A s = bereichsfunktionenaus();
        s.umkehren = 1;
        zwischenablage(s, 1);
        s.loeschen = 1;
        bereichsende(s, f);
        return s;
    }
    A s;
    s.texteigenschaften = s.aufheben = s.umkehren = 1;
    s.rahmenheraustrennen = f.rahmen ? 1 : 0;
    if (f.teilmarkiert && !f.griffe) {
        zwischenablage(s, 0);
        bearbeiten(s, 0);
        s.gruppieren = s.gruppeaufloesen = 0;
    } else {
        s.eigenschaftenersetzen = 1;
        zwischenablage(s, 1);
        bearbeiten(s, 1);
        // One group as the sole element can be ungrouped, two or more elements can be grouped.
        // With gruppen 1 and elemente 1 this gives ungroup 1 and group 0; with gruppen 1 and
        // elemente 3, ungroup 0 and group 1.
        s.gruppeaufloesen = f.gruppen == 1 && f.elemente == 1 ? 1 : 0;
        s.gruppieren = f.elemente > 1 ? 1 : 0;
    }
    s.schnelltransform = 1;
    s.drehen = 1;
    if (f.metafile || f.teilmarkiert) {
        s.winkelknoepfe = s.drehwinkelfeld = s.spiegeln = 0;
        // Must follow the branches above, which may have set both buttons to 1. The menu fields
        // are left alone: for a metafile that is not partly caught, ausschneiden and kopieren
        // remain 1 while their tool buttons go to 0.
        s.ausschneidenknopf = s.kopierenknopf = 0;
    } else {
        s.spiegeln = s.winkelknoepfe = s.drehwinkelfeld = 1;
    }
    bereichsende(s, f);
    return s;
}

// Narrower than bereichsfunktionenaus(): texteigenschaften, eigenschaftenersetzen, farben and
// rahmenheraustrennen are not assigned here.
Auswahlsteuerung einzelelementaus() {
    A s;
    s.aufheben = 0;
    zwischenablage(s, 0);
    bearbeiten(s, 0);
    alles(s, 0,
          {&A::drehen, &A::spiegeln, &A::gruppieren, &A::gruppeaufloesen, &A::bearbeitungsleiste,
           &A::texturen});
    panelesichtbar(s, 0);
    return s;
}

Auswahlsteuerung einzelelementan(const Auswahlfakten& f) {
    A s;
    s.aufheben = 1;
    zwischenablage(s, 1);
    bearbeiten(s, 1);
    // Has to come after bearbeiten(), which sets ausrichten to 1 with the rest of its group.
    s.umkehren = s.ausrichten = 0;
    s.schnelltransform = 1;
    const std::int8_t drehbar = f.metafile ? 0 : 1;
    // Overrides part of what zwischenablage() set. For a metafile the menu's copy stays at 1,
    // while cut, both tool buttons, rotate and mirror go to 0.
    s.drehen = s.spiegeln = s.ausschneiden = s.ausschneidenknopf = s.kopierenknopf = drehbar;
    s.gruppieren = s.gruppeaufloesen = 0;
    s.bearbeitungsleiste = 1;
    s.parameterpanel = 1;
    if (f.flaechenoderverlaeufe) s.transparenzpanel = 1;
    s.texturen = 1;
    return s;
}

// Turns a line type into a row of the line-style box, or -1 for no choice. Types 1 to 31 give rows
// 0 to 30, 119 gives 79, 41 and 42 give 80 and 81, and 120 gives 82. A border stored as -7 is read
// as 7 and gives row 6. Type 0 and types 32 to 39 come out negative and end as -1.
int linienstilzeile(TLinientyp t) {
    // A filled area keeps its border type as the negative line type.
    const int b = t < 0 ? -static_cast<int>(t) : t;
    int zeile = -1;
    if (b < 32)
        zeile = b - 1;
    else if (b == 41 || b == 42)
        zeile = b + 39;
    else if (b < 120)
        zeile = b - 40;
    else
        zeile = b - 38;
    return zeile < 0 ? -1 : zeile;
}

// ---- Showing a state --------------------------------------------------------------------

namespace {

void zeigen(TFenster& f, const Auswahlsteuerung& s) {
    for (const Steuerzeile& z : zeilen) {
        const std::int8_t v = s.*z.feld;
        // A negative field leaves its controls as they are, 0 disables them and 1 enables them. A
        // state can therefore be applied on top of another without touching what it does not
        // decide.
        if (v >= 0) f.steuerelementfreigeben(QString::fromUtf16(z.name), v == 1);
    }
    if (s.drehwinkelfeld >= 0)
        if (auto* e = f.findChild<QLineEdit*>(QStringLiteral("FSpinEdit11")))
            e->setReadOnly(s.drehwinkelfeld == 0);
    if (s.schnelltransform >= 0) {
        for (const char16_t* n : schnellknoepfe)
            f.steuerelementzeigen(QString::fromUtf16(n), s.schnelltransform == 1);
        for (const char16_t* n : einfuegeknoepfe)
            f.steuerelementzeigen(QString::fromUtf16(n), s.schnelltransform == 0);
    }
    if (s.parameterpanel >= 0) {
        f.steuerelementzeigen(QStringLiteral("Parameterpanel"), s.parameterpanel == 1);
        f.steuerelementzeigen(QStringLiteral("CheckBox18"), s.parameterpanel == 1);
    }
    if (s.transparenzpanel >= 0)
        f.steuerelementzeigen(QStringLiteral("Pfeiltransparenzpanel"), s.transparenzpanel == 1);
}

// The common end of both "on" states: boxes without a choice, the
// transparency field reset and the panels placed.
void panelesetzen(TFenster& f) {
    if (auto* t = f.findChild<QLineEdit*>(QStringLiteral("SpinEdit3"))) {
        t->setText(QStringLiteral("0"));
        t->setStyleSheet(QStringLiteral("color: white"));
    }
    QWidget* t = f.findChild<QWidget*>(QStringLiteral("Pfeiltransparenzpanel"));
    QWidget* c = f.findChild<QWidget*>(QStringLiteral("CheckBox18"));
    if (t) t->move(712, t->y());
    // The panel has been moved already, so its new x counts. isVisibleTo() ignores whether the
    // window itself is on screen yet; zeigen() must have run before, as it sets the panel's
    // visibility. A shown panel 100 wide puts the box at 712 + 100 + 8 = 820; a hidden one gives
    // up its place and the box goes to 712.
    if (c && t) c->move(t->isVisibleTo(&f) ? t->x() + t->width() + 8 : t->x(), c->y());
}

}  // namespace

void TFenster::bereichsfunktionen_inaktiv() {
    zeigen(*this, bereichsfunktionenaus());
}

void TFenster::bereichsfunktionen_aktiv() {
    zeigen(*this, bereichsfunktionenan(auswahlfaktenlesen()));
    for (const char* n : {"ComboBox12", "ComboBox13"})
        if (auto* b = findChild<QComboBox*>(QString::fromLatin1(n))) b->setCurrentIndex(-1);
    panelesetzen(*this);
}

void TFenster::einzelelementfunktionen_inaktiv() {
    zeigen(*this, einzelelementaus());
}

void TFenster::einzelelementfunktionen_aktiv() {
    zeigen(*this, einzelelementan(auswahlfaktenlesen()));
    const std::int32_t s = gewaehltesobjekt1;
    // Object numbers run from 1 to objektanzahl. Outside that range nothing is read and both boxes
    // keep what they showed.
    if (s >= 1 && s <= objektanzahl) {
        std::uint8_t stift = 0;
        TLinientyp typ = 0;
        stiftlesen(s, stift);
        linientyplesen(s, typ);
        // The pen number is used as the row directly, while the line type goes through
        // linienstilzeile() first. A row outside the box's list shows as no choice.
        const auto setzen = [this](const char* name, int zeile) {
            auto* b = findChild<QComboBox*>(QString::fromLatin1(name));
            if (b) b->setCurrentIndex(zeile >= 0 && zeile < b->count() ? zeile : -1);
        };
        setzen("ComboBox12", stift);
        setzen("ComboBox13", linienstilzeile(typ));
    }
    panelesetzen(*this);
}

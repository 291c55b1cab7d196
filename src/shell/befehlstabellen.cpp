/*
 * Holds the menus, surface keys and tool buttons of the main window as constant tables, with small
 * callbacks for what a button needs beyond its tool code, and looks rows up by name or key. A tool
 * button's row joins a code with a memory slot, panels to show or hide and two callbacks:
 * schalter, which takes no window, and extras, which is handed it. Buttons that share a code
 * mostly differ by program-wide flags set in these callbacks. The accessors at the end give out
 * spans and pointers into the tables, and a lookup stops at the first match.
 */
#include "shell/befehlstabellen.h"

#include <array>

#include "shell/fenster.h"

#include "edit/pfeilfunktionen.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "shell/ansicht.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

// In each row the flag after the Befehlsart is true for an item shown from the start and false for
// a hidden one. Rows such as N3, with neither caption nor handler, hold a place between groups.
// The six recent-file rows share help topic 18000 and lie between N2 and N14, which start hidden
// as well, so with an empty list none of these eight rows shows.
constexpr Befehl datei[] = {
    // A new drawing.
    {u"Neu1", u"&Neue Zeichnung ", u"Ctrl+N", &TFenster::Neu1Click, 10101, Befehlsart::immer, true},
    // File commands; the recent files Datei11..Datei61 stay hidden until
    // the list has their entry.
    {u"ffnen1", u"Zeichnung &öffnen...", u"", &TFenster::ffnen1Click, 10102, Befehlsart::immer,
     true},
    {u"Zuladen1", u"Zuladen...", u"", &TFenster::Zuladen1Click, 10123, Befehlsart::immer, true},
    {u"PlanSchlieen1", u"Zeichnung sch&ließen", u"", &TFenster::PlanSchlieen1Click, 10103,
     Befehlsart::immer, true},
    {u"Sichern1", u"Zeichnung &speichern", u"", &TFenster::Sichern1Click, 10104, Befehlsart::immer,
     true},
    {u"Sichernunter1", u"Zeichnung speichern &unter...", u"", &TFenster::Sichernunter1Click, 10105,
     Befehlsart::immer, true},
    // Printing.
    {u"N3", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Drucken1", u"&Drucken...", u"Ctrl+P", &TFenster::Drucken1Click, 10112, Befehlsart::immer,
     true},
    {u"Angepasstdrucken1", u"An&gepasst drucken...", u"", &TFenster::Angepasstdrucken1Click, 10115,
     Befehlsart::immer, true},
    {u"DruckerInstallation1", u"Drucker &einrichten...", u"", &TFenster::DruckerInstallation1Click,
     10113, Befehlsart::immer, true},
    {u"N1", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"N2", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Datei11", u"1", u"", &TFenster::Datei11Click, 18000, Befehlsart::immer, false},
    {u"Datei21", u"2", u"", &TFenster::Datei21Click, 18000, Befehlsart::immer, false},
    {u"Datei31", u"3", u"", &TFenster::Datei31Click, 18000, Befehlsart::immer, false},
    {u"Datei41", u"4", u"", &TFenster::Datei41Click, 18000, Befehlsart::immer, false},
    {u"Datei51", u"5", u"", &TFenster::Datei51Click, 18000, Befehlsart::immer, false},
    {u"Datei61", u"6", u"", &TFenster::Datei61Click, 18000, Befehlsart::immer, false},
    {u"N14", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Beenden1", u"&Beenden", u"Alt+F4", &TFenster::Beenden1Click, 10114, Befehlsart::immer, true},
    // The older DXF and WMF import, shown from the debugger window.
    {u"Importalt1", u"Import alt", u"", &TFenster::Importalt1Click, 0, Befehlsart::immer, false},
};

// The options menu: the saving and print settings.
constexpr Befehl optionen[] = {
    {u"Speichern1", u"&Speichern...", u"", &TFenster::Speichern1Click, 529, Befehlsart::immer,
     true},
    {u"Drucken2", u"&Drucken...", u"", &TFenster::Drucken2Click, 545, Befehlsart::immer, true},
    {u"Schraffur1", u"Sch&raffuren...", u"", &TFenster::Schraffur1Click, 528, Befehlsart::immer,
     true},
    // Forms of the pens, the clipboard formats and the display.
    {u"Vermaung2", u"&Bemaßung...", u"", &TFenster::Vermaung2Click, 534, Befehlsart::immer, true},
    {u"Zeichenstifte1", u"&Stifte...", u"", &TFenster::Zeichenstifte1Click, 530, Befehlsart::immer,
     true},
    {u"EigeneLinienstile1", u"&Eigene Linienstile...", u"", &TFenster::EigeneLinienstile1Click, 541,
     Befehlsart::immer, true},
    {u"Linienstilbearbeiten1", u"&Freihandlinien...", u"", &TFenster::Linienstilbearbeiten1Click,
     511, Befehlsart::immer, true},
    {u"Texturen1", u"Te&xturen...", u"", &TFenster::Texturen1Click, 532, Befehlsart::immer, true},
    {u"Zwischenablage1", u"Zwischen&ablage...", u"", &TFenster::Zwischenablage1Click, 536,
     Befehlsart::immer, true},
    {u"Darstellung1", u"B&ildschirmdarstellung...", u"", &TFenster::Darstellung1Click, 505,
     Befehlsart::immer, true},
};

// ---- The picture menus: each item calls one routine with its argument.

using R = Bildroutine;

// Makes a row for the picture routines: the handler stays null, and the work is described by a, a
// routine together with its arguments. pixel defaults to false. The rows of the bitmap menu itself
// pass true, while the colour steps and the rows of the nested submenus leave it off.
constexpr Befehl bildzeile(const char16_t* name, const char16_t* titel, int hilfe, Bildaufruf a,
                           bool pixel = false) {
    // The two flags in the middle say that the item is shown and that its items do not come from
    // elsewhere; the empty braces after them are the submenu, which such a row does not have.
    return {name, titel, u"", nullptr, hilfe, Befehlsart::immer, true, false, {}, a, pixel};
}

// Makes a row that opens a submenu. It has no handler and an empty picture call, so its whole
// effect lies in eintraege. The span only points at the rows: they have to be an array with static
// storage, defined above the row that uses it, as the tables at namespace level are.
constexpr Befehl untermenuezeile(const char16_t* name, const char16_t* titel, int hilfe,
                                 std::span<const Befehl> eintraege, bool pixel) {
    return {name, titel, u"", nullptr, hilfe, Befehlsart::immer, true, false, eintraege, {}, pixel};
}

// The argument is the percentage shown in the caption, 80 for four fifths. The object names do not
// follow it, as N101 is the 20 % row, so the argument is the value to go by when a row is changed.
constexpr Befehl aufloesung[] = {
    bildzeile(u"N801", u"80% (4/5)", 0, {R::aufloesungreduzieren, 80}),
    bildzeile(u"N751", u"75% (3/4)", 0, {R::aufloesungreduzieren, 75}),
    bildzeile(u"N671", u"67% (2/3)", 0, {R::aufloesungreduzieren, 67}),
    bildzeile(u"N501", u"50% (1/2)", 0, {R::aufloesungreduzieren, 50}),
    bildzeile(u"N331", u"33% (1/3)", 0, {R::aufloesungreduzieren, 33}),
    bildzeile(u"N251", u"25% (1/4)", 0, {R::aufloesungreduzieren, 25}),
    bildzeile(u"N101", u"20% (1/5)", 0, {R::aufloesungreduzieren, 20}),
};

// More transparency is a lower mask value.
constexpr Befehl alphatransparenz[] = {
    bildzeile(u"N1013", u"-10%", 0, {R::alphatransparenzaendern, 25.5f}),
    bildzeile(u"N122", u"-1%", 0, {R::alphatransparenzaendern, 2.55f}),
    bildzeile(u"N123", u"+1%", 0, {R::alphatransparenzaendern, -2.55f}),
    bildzeile(u"N1014", u"+10%", 0, {R::alphatransparenzaendern, -25.5f}),
    bildzeile(u"Transparenzmaskelschen1", u"Transparenzmaske löschen", 0,
              {R::alphatransparenzaendern, 255.0f}),
};

// The three widths are plain arguments of one routine and rise with the caption: 25 for narrow,
// 128 for medium and 255 for wide. Another width needs a row here and no change in the bitmap
// table that nests this one.
constexpr Befehl weicherrand[] = {
    bildzeile(u"Schmal1", u"Schmal", 0, {R::randweichzeichnen, 25}),
    bildzeile(u"Mittel1", u"Mittel", 0, {R::randweichzeichnen, 128}),
    bildzeile(u"Breit1", u"Breit", 0, {R::randweichzeichnen, 255}),
};

// The pixel flag is set on every row of this level, the submenu rows included, while the rows
// inside alphatransparenz, weicherrand and aufloesung have it off. Code that asks a nested row for
// the flag gets false and has to look at the row that opens the submenu.
constexpr Befehl bitmaps[] = {
    bildzeile(u"UmwandelninGraustufen1", u"Umwandeln in &Graustufen", 1, {R::graustufenumwandeln},
              true),
    bildzeile(u"Stufenreduzieren1", u"Farbanzahl &reduzieren", 10802, {R::farbanzahlreduzieren},
              true),
    bildzeile(u"Invertieren1", u"Farben &invertieren", 10803, {R::farbeninvertieren}, true),
    untermenuezeile(u"Al1", u"Alphatransparenz bearbeiten", 10809, alphatransparenz, true),
    untermenuezeile(u"WeicherRand1", u"Weicher Rand", 10810, weicherrand, true),
    bildzeile(u"Aushhlen1", u"&Flächen in Umrisse umwandeln", 10805, {R::bitmapaushoehlen}, true),
    bildzeile(u"Filtern1", u"Einzelpixel &entfernen", 10806, {R::einzelpixelentfernen}, true),
    untermenuezeile(u"Auflsungreduzieren1", u"Auflösung reduzieren", 0, aufloesung, true),
    bildzeile(u"Vektorisieren1", u"In &Vektoren umwandeln", 10808, {R::bitmapvektorisieren}, true),
};

// "Farben bearbeiten": one argument changed by -10 %, -1 %, +1 % or +10 %
// (10 % is 36 degrees of hue, 25.5 of a part).
constexpr Befehl stufe(const char16_t* name, const char16_t* titel, Bildroutine r, int stelle,
                       float schritt) {
    // stelle chooses the argument that receives the step: 0 is a.a, 1 is a.b, and any other number
    // ends at a.c. The conditional yields the member itself, which is why it can stand on the left
    // of the assignment. The two members not chosen keep what this initialisation gives them, so
    // an item changes one component.
    Bildaufruf a{r};
    (stelle == 0 ? a.a : stelle == 1 ? a.b : a.c) = schritt;
    return bildzeile(name, titel, 0, a);
}

// Builds the four rows of one component from the size of its 10 % step. With zehn = 25.5 the
// arguments are -25.5, -2.55, 2.55 and 25.5; with 36 they are -36, -3.6, 3.6 and 36. namen has to
// list the items in the same order, from the large decrease to the large increase, as nothing
// checks a name against its step.
constexpr std::array<Befehl, 4> stufen(std::array<const char16_t*, 4> namen, Bildroutine r,
                                       int stelle, float zehn) {
    return {
        stufe(namen[0], u"-10%", r, stelle, -zehn), stufe(namen[1], u"-1%", r, stelle, -zehn / 10),
        stufe(namen[2], u"+1%", r, stelle, zehn / 10), stufe(namen[3], u"+10%", r, stelle, zehn)};
}

// Hue is argument 0 of farbenhsvaendern and is counted in degrees, so its large step is a tenth of
// 360. The other five components take a tenth of 255.
constexpr auto farbton = stufen({u"N104", u"N112", u"N113", u"N105"}, R::farbenhsvaendern, 0, 36);
// Argument 1 of the same routine. The names are out of numerical order, N103 for -10 % and N102
// for +10 %, so they have to stay as written; sorting them would swap the effect of the items.
constexpr auto helligkeit =
    stufen({u"N103", u"N110", u"N111", u"N102"}, R::farbenhsvaendern, 1, 25.5f);
// Argument 2, the one that stufe reaches through its last branch.
constexpr auto reinheit =
    stufen({u"N106", u"N114", u"N115", u"N107"}, R::farbenhsvaendern, 2, 25.5f);
// From here on the steps go to farbenrgbaendern, with argument 0 for red, 1 for green and 2 for
// blue. Mixing up the index would still compile and change the wrong colour part.
constexpr auto rotanteil =
    stufen({u"N108", u"N116", u"N117", u"N109"}, R::farbenrgbaendern, 0, 25.5f);
constexpr auto gruenanteil =
    stufen({u"N1051", u"N118", u"N119", u"N1010"}, R::farbenrgbaendern, 1, 25.5f);
constexpr auto blauanteil =
    stufen({u"N1011", u"N120", u"N121", u"N1012"}, R::farbenrgbaendern, 2, 25.5f);

// The pixel flag is off for all six, unlike the submenus of the bitmap menu. The table hangs below
// Farben1 in the edit menu, a row that has a handler of its own besides its submenu.
constexpr Befehl farben[] = {
    untermenuezeile(u"Farbton1", u"Farbton", 0, farbton, false),
    untermenuezeile(u"Helligkeit1", u"Helligkeit", 0, helligkeit, false),
    untermenuezeile(u"Reinheit1", u"Reinheit", 0, reinheit, false),
    untermenuezeile(u"Rotanteil1", u"Rotanteil", 0, rotanteil, false),
    untermenuezeile(u"Grnanteil1", u"Grünanteil", 0, gruenanteil, false),
    untermenuezeile(u"Blauanteil1", u"Blauanteil", 0, blauanteil, false),
};

// The two-click mirror: the mirror line by two clicks on the drawing.
constexpr Befehl spiegeln[] = {
    {u"MitKopie1", u"&Mit Kopie", u"", &TFenster::MitKopie1Click, 1, Befehlsart::immer, true},
    {u"OhneKopie1", u"&Ohne Kopie", u"", &TFenster::OhneKopie1Click, 1, Befehlsart::immer, true},
};

// ---- The kinds of the select, delete and deselect submenus.

constexpr Artbefehl arten[] = {
    {u"&Bemaßungen", u"Bemaungen3", u"Bemaungen4", u"Bemaungen1", bemassungenauswaehlen,
     bemassungenabwaehlen},
    {u"B&itmaps", u"Bitmaps3", u"Bitmaps4", u"Bitmaps7", bitmapsauswaehlen, bitmapsabwaehlen},
    {u"&Flächen", u"Flchen3", u"Flchen4", u"Flchen7", flaechenauswaehlen, flaechenabwaehlen},
    {u"F&üllungen", u"Fllungen3", u"Fllungen4", u"Fllungen7", fuellungenauswaehlen,
     fuellungenabwaehlen},
    {u"&Hilfslinien", u"Hilfslinien6", u"Hilfslinien3", u"Hilfslinien7", hilfslinienauswaehlen,
     hilfslinienabwaehlen},
    {u"&Kreise && Ellipsen", u"KreiseEllipsen3", u"KreiseEllipsen4", u"KreiseEllipsen7",
     kreiseauswaehlen, kreiseabwaehlen},
    {u"&Linien", u"Linien3", u"Linien4", u"Linien7", linienauswaehlen, linienabwaehlen},
    {u"&Metafiles", u"Metafiles3", u"Metafiles4", u"Metafiles7", metafilesauswaehlen,
     metafilesabwaehlen},
    {u"&Schraffuren", u"Schraffuren3", u"Schraffuren4", u"Schraffuren7", schraffurenauswaehlen,
     schraffurenabwaehlen},
    {u"S&plines && Bezíerkurven", u"SplinesBezierkurven3", u"SplinesBezierkurven4",
     u"SplinesBezierkurven7", kurvenauswaehlen, kurvenabwaehlen},
    {u"&Texte", u"Texte3", u"Texte4", u"Texte7", texteauswaehlen, texteabwaehlen},
    {u"Te&xturen", u"Texturen3", u"Texturen4", u"Texturen7", texturenauswaehlen, texturenabwaehlen},
    {u"T&ransparenzen", u"Transparenzen3", u"Transparenzen4", u"Transparenzen7",
     transparenzenauswaehlen, transparenzenabwaehlen},
    {u"&Verläufe", u"Verlufe3", u"Verlufe4", u"Verlufe7", verlaeufeauswaehlen, verlaeufeabwaehlen},
    // "Auswahl nach Eigenschaft": select only.
    {u"Aktuelle Farbe", u"AktuelleFarbe1", nullptr, nullptr, farbeauswaehlen, nullptr},
    {u"Aktueller Stift", u"AktuellerStift1", nullptr, nullptr, stiftauswaehlen, nullptr},
    {u"Aktueller Linienstil", u"AktuellerLinienstil1", nullptr, nullptr, linienstilauswaehlen,
     nullptr},
};
// The number of leading rows of arten that stand for a kind of object. The three rows after them
// select by property and have null in the delete and deselect columns. A new kind has to go in
// front of those three and raise this number; otherwise artzeilen would leave the last kind out of
// all three submenus.
constexpr std::size_t artanzahl = 14;

// Chooses which of the three object names of an arten row artzeilen takes. The same kind appears
// in three submenus, and the lookups by name need each item to have a name of its own, hence one
// column for each submenu.
enum class Artspalte { auswahl, loeschen, abwahl };

// Makes the rows of one submenu from arten, so the three submenus agree in captions and order. All
// rows get the same handler. Which kind was meant follows from the object name of the item, and
// artbefehl leads from that name back to the arten row with its select and deselect functions.
constexpr std::array<Befehl, artanzahl> artzeilen(Artspalte spalte, void (TFenster::*handler)(),
                                                  int hilfe) {
    std::array<Befehl, artanzahl> z{};
    for (std::size_t i = 0; i < artanzahl; ++i) {
        const Artbefehl& a = arten[i];
        // The shortcut test that follows compares pointers, not text; it holds because name was
        // copied from the very field it is compared with. Index 4 has to stay the help-line row:
        // if a kind were inserted above it, Ctrl+Q would move to another kind of object.
        const char16_t* name = spalte == Artspalte::auswahl    ? a.auswahlname
                               : spalte == Artspalte::loeschen ? a.loeschname
                                                               : a.abwahlname;
        // Ctrl+Q deletes every visible help line.
        const char16_t* kuerzel =
            spalte == Artspalte::loeschen && name == arten[4].loeschname ? u"Ctrl+Q" : u"";
        // The fields after the flag are left to their defaults, as these rows have no submenu and
        // no picture call.
        z[i] = {name, a.titel, kuerzel, handler, hilfe, Befehlsart::immer, true};
    }
    return z;
}

// Hilfslinien3Click serves all fourteen delete items, not just the help lines its name suggests,
// so a change to it affects each kind.
constexpr auto loeschenzeilen = artzeilen(Artspalte::loeschen, &TFenster::Hilfslinien3Click, 1);
// Likewise Bemaungen1Click is the common handler of the fourteen deselect items.
constexpr auto abwahlzeilen = artzeilen(Artspalte::abwahl, &TFenster::Bemaungen1Click, 0);

// These three names also stand in the last rows of arten, and that is how artbefehl finds the
// select function for them; a name has to be changed in both places. The rows use Bitmaps3Click,
// the handler of the kinds in the select submenu, so that handler has to cope with a property as
// well as with a kind.
constexpr Befehl nacheigenschaft[] = {
    {u"AktuelleFarbe1", u"Aktuelle Farbe", u"", &TFenster::Bitmaps3Click, 0, Befehlsart::immer,
     true},
    {u"AktuellerStift1", u"Aktueller Stift", u"", &TFenster::Bitmaps3Click, 0, Befehlsart::immer,
     true},
    {u"AktuellerLinienstil1", u"Aktueller Linienstil", u"", &TFenster::Bitmaps3Click, 0,
     Befehlsart::immer, true},
};

// Put together by a lambda that runs at compile time, because the submenu mixes generated rows
// with written ones. The kinds take places 0 to 13, the three architecture items 14 to 16, the row
// without a caption 17 and the property submenu 18.
constexpr auto auswahlartzeilen = [] {
    constexpr auto kinds = artzeilen(Artspalte::auswahl, &TFenster::Bitmaps3Click, 0);
    // Five more than the kinds, which has to match the assignments below. With a larger number an
    // empty default row would remain at the end; with a smaller one the build stops, since a
    // constant expression may not write past the array.
    std::array<Befehl, artanzahl + 5> z{};
    for (std::size_t i = 0; i < artanzahl; ++i) z[i] = kinds[i];
    // The architecture items only show their help topic.
    z[artanzahl] = {u"Fenster3", u"F&enster",       u"", &TFenster::Wnde1Click,
                    513,         Befehlsart::immer, true};
    z[artanzahl + 1] = {u"Tren3", u"Türe&n",         u"", &TFenster::Wnde1Click,
                        513,      Befehlsart::immer, true};
    z[artanzahl + 2] = {u"Wnde1", u"&Wände",         u"", &TFenster::Wnde1Click,
                        513,      Befehlsart::immer, true};
    // A row without a caption still has an object name of its own, because the search by name
    // compares every row it passes.
    z[artanzahl + 3] = {u"N35", u"", u"", nullptr, 0, Befehlsart::immer, true};
    // The second flag is false because this row brings its items along in nacheigenschaft. Where
    // that flag is true, as for AktuellerPlanteil1 or Rahmenheraustrennen1, the span is empty and
    // the items come from another place.
    z[artanzahl + 4] = {u"AuswahlnachEigenschaft1",
                        u"Auswahl nach Eigenschaft",
                        u"",
                        nullptr,
                        10609,
                        Befehlsart::immer,
                        true,
                        false,
                        nacheigenschaft};
    return z;
}();

// ---- The edit menu.

constexpr Befehl ausrichten[] = {
    {u"Links1", u"&Links", u"", &TFenster::Links1Click, 0, Befehlsart::immer, true},
    {u"Oben1", u"&Oben", u"", &TFenster::Oben1Click, 0, Befehlsart::immer, true},
    {u"Rechts1", u"&Rechts", u"", &TFenster::Rechts1Click, 0, Befehlsart::immer, true},
    {u"Unten1", u"&Unten", u"", &TFenster::Unten1Click, 0, Befehlsart::immer, true},
    {u"horizontalzentriert1", u"&Horizontal zentriert", u"", &TFenster::horizontalzentriert1Click,
     0, Befehlsart::immer, true},
    {u"vertikalzentriert1", u"&Vertikal zentriert", u"", &TFenster::vertikalzentriert1Click, 0,
     Befehlsart::immer, true},
};

// Radial and Rotation share help topic 535 but have a handler each. This table and its neighbours
// ausrichten and doppelte have to stand above bearbeiten, whose rows take spans over them.
constexpr Befehl mehrfachkopie[] = {
    {u"Linear1", u"&Linear...", u"", &TFenster::Linear1Click, 515, Befehlsart::immer, true},
    {u"Matrix1", u"&Matrix...", u"", &TFenster::Matrix1Click, 517, Befehlsart::immer, true},
    {u"Radial1", u"&Radial...", u"", &TFenster::Radial1Click, 535, Befehlsart::immer, true},
    {u"Rotieren2", u"R&otation...", u"", &TFenster::Rotieren2Click, 535, Befehlsart::immer, true},
};

// The first three rows have the same help topic, 10210, as the row that opens this submenu. The
// fourth, for identical objects, starts hidden.
constexpr Befehl doppelte[] = {
    {u"DoppeltenLinien1", u"&Linien...", u"", &TFenster::DoppeltenLinien1Click, 10210,
     Befehlsart::immer, true},
    {u"DoppeltenKreiseEllipsen1", u"&Kreise && Ellipsen...", u"",
     &TFenster::DoppeltenKreiseEllipsen1Click, 10210, Befehlsart::immer, true},
    {u"DoppeltenPolygone1", u"&Polygone...", u"", &TFenster::DoppeltenPolygone1Click, 10210,
     Befehlsart::immer, true},
    {u"IdentischenObjekte1", u"&Identischen Objekte", u"", &TFenster::IdentischenObjekte1Click,
     10211, Befehlsart::immer, false},
};

// Six rows carry their submenu as a span, so a search that follows eintraege reaches those items
// from here. Rahmenheraustrennen1 is different: its span is empty, its second flag is set, and its
// two items are rows of rahmenheraustrennen, which a search has to visit separately. Several
// captions have shortcuts of their own here, and befehlskuerzel reads them from these rows, so a
// shortcut is changed in this table.
constexpr Befehl bearbeiten[] = {
    {u"Undo1", u"&Undo", u"Ctrl+Z", &TFenster::Undo1Click, 10201, Befehlsart::immer, true},
    {u"Redo1", u"&Redo", u"Ctrl+Y", &TFenster::Redo1Click, 10202, Befehlsart::immer, true},
    // The selection commands of the tool bars.
    {u"Auswahlumkehren1", u"Auswahl &umkehren", u"", &TFenster::Auswahlumkehren1Click, 10603,
     Befehlsart::immer, true},
    // Commands on the selection.
    {u"N5", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Duplizieren1", u"D&uplizieren....", u"Ctrl+D", &TFenster::Duplizieren1Click, 10208,
     Befehlsart::immer, true},
    {u"MarkiertenBereich1", u"&Löschen", u"Del", &TFenster::MarkiertenBereich1Click, 10209,
     Befehlsart::immer, true},
    {u"Lschenallersichtbaren1", u"Löschen aller sichtbaren", u"", nullptr, 10210, Befehlsart::immer,
     true, false, loeschenzeilen},
    {u"Lschenallerdoppelten1", u"Löschen aller doppelten", u"", nullptr, 10210, Befehlsart::immer,
     true, false, doppelte},
    {u"N6", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Drehen1", u"&Drehen", u"", &TFenster::Drehen1Click, 10206, Befehlsart::immer, true},
    {u"Spiegeln1", u"S&piegeln", u"", nullptr, 10207, Befehlsart::immer, true, false, spiegeln},
    {u"Ausrichten1", u"Au&srichten", u"", nullptr, 10213, Befehlsart::immer, true, false,
     ausrichten},
    {u"Mehrfachkopie1", u"&Mehrfachkopie", u"", nullptr, 0, Befehlsart::immer, true, false,
     mehrfachkopie},
    {u"Nachvornebringen1", u"Nach &vorne bringen", u"", &TFenster::Nachvornebringen1Click, 0,
     Befehlsart::immer, true},
    {u"Nachhintenbringen1", u"Nach &hinten bringen", u"", &TFenster::Nachhintenbringen1Click, 0,
     Befehlsart::immer, true},
    {u"N7", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Gruppieren2", u"Gruppieren", u"Ctrl+G", &TFenster::Gruppieren2Click, 10211,
     Befehlsart::immer, true},
    {u"Gruppeauflsen2", u"Gruppe auflösen", u"", &TFenster::Gruppeauflsen2Click, 10212,
     Befehlsart::immer, true},
    {u"GruppeauflseninklUntergruppen2", u"Gruppe auflösen inkl. Untergruppen", u"",
     &TFenster::GruppeauflseninklUntergruppen2Click, 10212, Befehlsart::immer, true},
    {u"Fixieren1", u"&Fixieren", u"", &TFenster::Fixieren1Click, 10216, Befehlsart::immer, true},
    {u"Fixierunglsen1", u"Fixierung auf&heben", u"", &TFenster::Fixierunglsen1Click, 10217,
     Befehlsart::immer, true},
    // The pointer tool's pick-ups: a colour, and (hidden) all properties.
    {u"N8", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Farbesuchen1", u"Farbe aus&wählen", u"", &TFenster::Farbesuchen1Click, 10215,
     Befehlsart::immer, true},
    {u"Eigenschaftsuchen1", u"&Eigenschaften auswählen ", u"", &TFenster::Eigenschaftsuchen1Click,
     1, Befehlsart::immer, false},
    {u"Eigenschaftenersetzen1", u"Eigenschaften ersetzen...", u"",
     &TFenster::Eigenschaftenersetzen1Click, 506, Befehlsart::immer, true},
    {u"Farben1", u"Farben bearbeiten", u"", &TFenster::Farben1Click, 10804, Befehlsart::immer, true,
     false, farben},
    // Clipboard; the paste follows what the clipboard holds.
    {u"N9", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Ausschneiden1", u"&Ausschneiden", u"Ctrl+X", &TFenster::Ausschneiden1Click, 10203,
     Befehlsart::immer, true},
    {u"Kopieren1", u"&Kopieren", u"Ctrl+C", &TFenster::Kopieren1Click, 10204, Befehlsart::immer,
     true},
    {u"Einfgen1", u"&Einfügen", u"Ctrl+V", &TFenster::Einfgen1Click, 10205, Befehlsart::immer,
     true},
    // Frame cut and copy: a hidden submenu, reached by its shortcuts.
    {u"Rahmenheraustrennen1", u"&Rahmen heraustrennen", u"", nullptr, 0, Befehlsart::immer, false,
     true},
    // Hidden, reached by its key: moving also stretches partly caught objects.
    {u"VerschiebenteilmarkierterObjekte1", u"&Verschieben teilmarkierter Objekte", u"Ctrl+F4",
     &TFenster::VerschiebenteilmarkierterObjekte1Click, 30300, Befehlsart::immer, false},
};

// Both rows are marked as shown although the item that opens them is hidden; they are reached by
// Ctrl+F5 and Ctrl+F6. Their names have to differ from Ausschneiden1 and Kopieren1, the normal cut
// and copy, or a search by name would stop at those. The parent's name Rahmenheraustrennen1 stands
// both in bearbeiten and in untermenuetabellen and has to be the same in both.
constexpr Befehl rahmenheraustrennen[] = {
    {u"Ausschneiden2", u"&Ausschneiden", u"Ctrl+F5", &TFenster::Ausschneiden2Click, 0,
     Befehlsart::immer, true},
    {u"Kopieren2", u"&Kopieren", u"Ctrl+F6", &TFenster::Kopieren2Click, 0, Befehlsart::immer, true},
};

// Submenus whose items are rows of their own.
constexpr Menuetabelle untermenuetabellen[] = {
    {u"Rahmenheraustrennen1", u"&Rahmen heraustrennen", rahmenheraustrennen},
};

// The two submenus receive the 64 layer and sublayer items at start-up.
constexpr Befehl ebenen[] = {
    {u"AktuellerPlanteil1", u"&Aktuelle Ebene", u"", nullptr, 10301, Befehlsart::immer, true, true},
    // Hidden: Page Up and Page Down on the drawing surface.
    {u"NchsterPlanteil1", u"Nächster Ebene", u"", &TFenster::NchsterPlanteil1Click, 1,
     Befehlsart::immer, false},
    {u"VorherigerPlanteil1", u"Vorherige Ebene", u"", &TFenster::VorherigerPlanteil1Click, 1,
     Befehlsart::immer, false},
};
// A single row with neither handler nor span: the items below it are added at start-up and are
// rows of no table. befehlskuerzel searches the tables alone and therefore does not find those
// items.
constexpr Befehl unterebenen[] = {
    {u"Aktivieren1", u"&Aktuelle Unterebene", u"", nullptr, 10401, Befehlsart::immer, true, true},
};

// The view's zoom commands.
constexpr Befehl ansicht[] = {
    {u"Vergrern1", u"Vergr&ößern", u"Ctrl++", &TFenster::Vergrern1Click, 10703, Befehlsart::immer,
     true},
    {u"Verkleinern1", u"Ver&kleinern", u"Ctrl+-", &TFenster::Verkleinern1Click, 10704,
     Befehlsart::immer, true},
    {u"AllesZeigen1", u"Aktuelle &Ebene zeigen", u"", &TFenster::AllesZeigen1Click, 10705,
     Befehlsart::immer, true},
};

// The keys of the drawing surface.
void vergroessernundfangen(TFenster& f) {
    f.Vergrern1Click();
    // Follows the zoom when it comes from the plus key of the numeric pad. The menu item calls
    // Vergrern1Click directly and does without this step.
    f.cursorclip(1);
}
// The key table stores plain functions that take the window, while menu rows store member
// functions of the window; wrappers like this one join the two. The key thus runs the same handler
// as the menu item.
void verkleinern(TFenster& f) {
    f.Verkleinern1Click();
}
// Bound to the 0 of the numeric pad. The handler is also used by the menu item AllesZeigen1 and by
// the zoom bar's ToolButton75, so a change to it shows in three places.
void ebenezeigen(TFenster& f) {
    f.AllesZeigen1Click();
}
// Calls the zoom about the mouse pointer, which needs no window, so the parameter has no name.
// 1.414 is close to the square root of 2: two presses together make a factor of about 2 (1.9994).
void amcursorvergroessern(TFenster&) {
    vergroessernamcursor(1.414);
}
// The same step in the other direction. The minus and slash keys of the pad differ in their fixed
// point: minus takes the menu's way and zooms about the centre of the surface, slash goes by the
// pointer.
void amcursorverkleinern(TFenster&) {
    verkleinernamcursor(1.414);
}
// Page Up leads here and Page Down to vorigeebene. Both call the handlers of the hidden menu
// items, so key and item cannot drift apart.
void naechsteebene(TFenster& f) {
    f.NchsterPlanteil1Click();
}
void vorigeebene(TFenster& f) {
    f.VorherigerPlanteil1Click();
}

// A row gives the key, whether it has to come from the numeric pad, and a step in x and y. y grows
// downwards, so Up is 0, -1, and the 7 of the pad is -1, -1, which is up and to the left. Rows
// with a zero step name a function to call instead. The digits are bound to the pad, which leaves
// those of the main keyboard without a row.
constexpr Flaechentaste tasten[] = {
    {Qt::Key_Left, false, -1, 0},
    {Qt::Key_4, true, -1, 0},
    {Qt::Key_Right, false, 1, 0},
    {Qt::Key_6, true, 1, 0},
    {Qt::Key_Up, false, 0, -1},
    {Qt::Key_8, true, 0, -1},
    {Qt::Key_Down, false, 0, 1},
    {Qt::Key_2, true, 0, 1},
    {Qt::Key_7, true, -1, -1},
    {Qt::Key_9, true, 1, -1},
    {Qt::Key_1, true, -1, 1},
    {Qt::Key_3, true, 1, 1},
    {Qt::Key_0, true, 0, 0, ebenezeigen},
    {Qt::Key_Plus, true, 0, 0, vergroessernundfangen},
    {Qt::Key_Minus, true, 0, 0, verkleinern},
    {Qt::Key_Asterisk, true, 0, 0, amcursorvergroessern},
    {Qt::Key_Slash, true, 0, 0, amcursorverkleinern},
    {Qt::Key_PageUp, false, 0, 0, naechsteebene, false},
    {Qt::Key_PageDown, false, 0, 0, vorigeebene, false},
};

// Selecting everything, the current sublayer or a named group.
constexpr Befehl auswahl[] = {
    {u"Alles1", u"&Alles", u"Ctrl+A", &TFenster::Alles1Click, 10601, Befehlsart::immer, true},
    {u"AktiveEbene2", u"A&ktive Unterebene", u"", &TFenster::AktiveEbene2Click, 10605,
     Befehlsart::immer, true},
    {u"Gruppe1", u"&Gruppe...", u"", &TFenster::Gruppe1Click, 513, Befehlsart::immer, true},
    {u"Auswahlallersichtbaren1", u"A&uswahl aller sichtbaren", u"", nullptr, 10606,
     Befehlsart::immer, true, false, auswahlartzeilen},
    {u"N36", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Auswahlaufheben1", u"Auswahl auf&heben", u"Ctrl+E", &TFenster::Auswahlaufheben1Click, 10602,
     Befehlsart::immer, true},
    {u"Auswahlaufhebenfralle1", u"Auswahl aufheben für alle", u"", nullptr, 10608,
     Befehlsart::immer, true, false, abwahlzeilen},
};

// The symbol converter stays hidden until its key shows it.
constexpr Befehl symbole[] = {
    {u"N43", u"", u"", nullptr, 0, Befehlsart::immer, false},
    {u"Konvertieren1", u"Konvertieren...", u"", &TFenster::Konvertieren1Click, 10503,
     Befehlsart::immer, false},
};

// The hidden "Test" menu, reached by its shortcuts.
constexpr Befehl test[] = {
    {u"Debugger1", u"Debugger", u"Ctrl+Shift+F7", &TFenster::Debugger1Click, 0, Befehlsart::immer,
     true},
    {u"AlternativeDruckroutineeinschalten1", u"Alternative Druckroutine einschalten", u"",
     &TFenster::AlternativeDruckroutineeinschalten1Click, 0, Befehlsart::immer, true},
    // F9 walks through the objects stacked under the last pointer click.
    {u"NchstesObjektsuchen2", u"Nächstes Objekt suchen", u"F9",
     &TFenster::NchstesObjektsuchen2Click, 0, Befehlsart::immer, true},
    {u"Mauerseitewechsell1", u"Mauerseite wechseln", u"Ctrl+M", &TFenster::Mauerseitewechsell1Click,
     0, Befehlsart::immer, true},
    {u"Wndeberechnen1", u"Wände berechnen", u"", &TFenster::Wndeberechnen1Click, 0,
     Befehlsart::immer, true},
    {u"Reset1", u"Reset", u"Alt+Backspace", &TFenster::Reset1Click, 0, Befehlsart::immer, true},
};

// Snap menu: the coordinate panel's Enter key and its on/off key.
constexpr Befehl fangenmenue[] = {
    {u"Tastatur1", u"Tastatur", u"Return", &TFenster::Tastatur1Click, 1001, Befehlsart::immer,
     true},
    // Hidden: its key F2 is an action of the window, as a hidden item's
    // shortcut would not fire.
    {u"Tastatureingabanaus1", u"Tastatureingabe an/aus", u"", &TFenster::Tastatureingabanaus1Click,
     3, Befehlsart::immer, false},
};

// The help menu; the web items show only when their page is set.
constexpr Befehl hilfe[] = {
    {u"Newsletterabonnieren1", u"Newsletter abonnieren...", u"",
     &TFenster::Newsletterabonnieren1Click, 10902, Befehlsart::immer, true},
    {u"Feedbacksenden1", u"Feedback senden...", u"", &TFenster::Feedbacksenden1Click, 10903,
     Befehlsart::immer, true},
    {u"Produktwebseite1", u"Produktwebseite...", u"", &TFenster::Produktwebseite1Click, 0,
     Befehlsart::immer, true},
    {u"Zeichnungsstatistik1", u"Zeichnungsstatistik...", u"", &TFenster::Zeichnungsstatistik1Click,
     546, Befehlsart::immer, true},
    {u"Info1", u"&Info...", u"", &TFenster::Info1Click, 10901, Befehlsart::immer, true},
};

// ---- The drawing surface's pop-up menus; their items have no help test.

constexpr Befehl kontextmenu[] = {
    {u"Ausschneiden4", u"Ausschneiden", u"", &TFenster::Ausschneiden4Click, 0, Befehlsart::immer,
     true},
    {u"Kopieren4", u"Kopieren", u"", &TFenster::Kopieren4Click, 0, Befehlsart::immer, true},
    {u"AlsBildKopieren1", u"Als Bild kopieren", u"", &TFenster::AlsBildKopieren1Click, 0,
     Befehlsart::immer, true},
    {u"Einfgen2", u"Einfügen", u"", &TFenster::Einfgen4Click, 10205, Befehlsart::immer, false},
    {u"N31", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Drehen3", u"Drehen", u"", &TFenster::Drehen3Click, 0, Befehlsart::immer, true},
    {u"SpiegelnmitKopie1", u"Spiegeln mit Kopie", u"", &TFenster::SpiegelnmitKopie1Click, 0,
     Befehlsart::immer, true},
    {u"SpiegelnohneKopie1", u"Spiegeln ohne Kopie", u"", &TFenster::SpiegelnohneKopie1Click, 0,
     Befehlsart::immer, true},
    {u"Duplizieren2", u"Duplizieren", u"", &TFenster::Duplizieren2Click, 0, Befehlsart::immer,
     true},
    {u"Lschen2", u"Löschen", u"", &TFenster::Lschen2Click, 0, Befehlsart::immer, true},
    {u"N32", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Information1", u"Information...", u"", &TFenster::Information1Click, 0, Befehlsart::immer,
     true},
    {u"Zusatzinformationen1", u"Zusatzinformationen...", u"", nullptr, 0, Befehlsart::immer, false},
    {u"N33", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Gruppieren1", u"Gruppieren...", u"", &TFenster::Gruppieren1Click, 0, Befehlsart::immer,
     true},
    {u"Gruppeauflsen1", u"Gruppe auflösen", u"", &TFenster::Gruppeauflsen1Click, 0,
     Befehlsart::immer, true},
    {u"GruppeauflseninklUntergruppen1", u"Gruppe auflösen inkl. Untergruppen", u"",
     &TFenster::GruppeauflseninklUntergruppen1Click, 0, Befehlsart::immer, true},
    {u"N34", u"", u"", nullptr, 0, Befehlsart::immer, true},
    {u"Texteditieren1", u"Text editieren", u"", &TFenster::Texteditieren1Click, 0,
     Befehlsart::immer, true},
};

// Paste stands alone in this menu. The larger menu has a paste row too, Einfgen2, which starts
// hidden and calls the same Einfgen4Click, so a change to that handler affects both. The two
// object names differ to keep the items apart.
constexpr Befehl kontextmenu2[] = {
    {u"Einfgen4", u"Einfügen", u"", &TFenster::Einfgen4Click, 0, Befehlsart::immer, true},
};

// A pop-up menu shows no caption of its own, hence the empty titles. befehlskuerzel does not
// search this list. That costs nothing while the rows have no shortcuts, but one entered here
// would not be found by that function.
constexpr Menuetabelle kontextmenuetabellen[] = {
    {u"Kontextmenu", u"", kontextmenu},
    {u"Kontextmenu2", u"", kontextmenu2},
};

// Ties the object name and caption of each menu to its rows. A table missing both from this list
// and from untermenuetabellen stays out of reach of befehlskuerzel. The search runs in this order
// and stops at the first name that fits, so a name used twice would hide the later row.
constexpr Menuetabelle menues[] = {
    {u"Datei1", u"&Datei", datei},
    {u"Bearbeiten1", u"&Bearbeiten", bearbeiten},
    {u"Ansicht1", u"A&nsicht", ansicht},
    // The coordinate panel's keys.
    {u"Fangen1", u"&Fangen", fangenmenue},
    {u"Auswahl1", u"Auswahl", auswahl},
    {u"Symbole1", u"&Symbole", symbole},
    {u"Planteil1", u"&Ebenen", ebenen},
    {u"Folie1", u"&Unterebenen", unterebenen},
    {u"Bitmap1", u"B&itmaps", bitmaps},
    {u"Optionen1", u"&Optionen", optionen},
    {u"Hilfe1", u"&Hilfe", hilfe},
    {u"Test1", u"Test", test},
};

// ---- Tool buttons ----------------------------------------------------------------

using K = Werkzeugknopf;
using T = TFenster;
namespace k = knopf;

// For tools that gather a varying number of points: the count goes to zero so that points left by
// the tool before do not count as the first ones of the new input. The point buffers themselves
// are not touched. The window is not needed, but extras callbacks have to accept it.
void punkteleeren(T&) {
    punktanzahl = 0;
}
// Takes back what the button for adding dimensions, ToolButton198, turns on: two panels and the
// flag. Every other row of the dimension bar runs it, directly or from a lambda of its own, so the
// sum disappears whichever of those tools is chosen next.
void masssummeverbergen(T& f) {
    f.panelzeigen(u"maslabel", false);
    f.panelzeigen(u"Masanzeige", false);
    masssummezeigen = 0;
}
// Each row of the help-line bar runs either this function or its counterpart below, so whether the
// two radio buttons can be used does not depend on the button pressed before.
void hilfslinienartfrei(T& f) {
    f.freigeben(u"RadioButton1", true);
    f.freigeben(u"RadioButton2", true);
}
// Run by the three rows for round help lines, tools 810 to 812.
void hilfslinienartgesperrt(T& f) {
    f.freigeben(u"RadioButton1", false);
    f.freigeben(u"RadioButton2", false);
}
// Turning the coordinate system alone and turning it together with the grid use the same input
// field, so each of the two buttons writes its own hint; otherwise the text of the other one would
// stay.
void drehhinweis(T& f) {
    f.hinweissetzen(u"FSpinEdit4", u"Koordinatenwinkel");
}
void drehhinweisraster(T& f) {
    f.hinweissetzen(u"FSpinEdit4", u"Koordinaten- und Rasterwinkel");
}
void verlaufextras(T& f) {
    punktanzahl = 0;
    // The test needs the code of the clicked button to be in aktwerkzeug already. With 406, the
    // gradient with n corners, the panel shows; with 400 to 405 and 407 it is hidden. Run any
    // earlier, the line would judge the previous tool and leave the panel in the wrong state.
    f.panelzeigen(u"Eckenpanel3", aktwerkzeug == 406);
}
// Both flags are written each time, so nothing of the previous origin button remains. The buttons
// use all four combinations: 1, 0 for the coordinate origin, 0, 1 for the grid origin, 1, 1 for
// both, and 0, 0 for the reference point, which has tool code 134 instead of 132.
void ursprungeinstellen(std::uint8_t k, std::uint8_t r) {
    koordinatenursprungsetzen = k;
    rasterursprungsetzen = r;
}

// The line group; ToolButton119 starts 1 or 7 by the picture it shows
// (switched by the space bar).
constexpr K linien[] = {
    {.name = u"ToolButton119",
     .hinweis = u"Linie ",
     .hilfeid = 1301,
     .werkzeug = 1,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .handler = &T::ToolButton119Click,
     .symbol = linie_gerade},
    {.name = u"ToolButton122",
     .hinweis = u"Polygonzug ",
     .hilfeid = 1302,
     .werkzeug = 8,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .handler = &T::ToolButton122Click,
     .symbol = u"werkzeug-polygonzug"},
    {.name = u"ToolButton125",
     .hinweis = u"Rechteck",
     .hilfeid = 1303,
     .werkzeug = 3,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .handler = &T::ToolButton125Click,
     .symbol = u"werkzeug-rechteck"},
    {.name = u"ToolButton48",
     .hinweis = u"Vieleck mit n Ecken ",
     .hilfeid = 1304,
     .werkzeug = 36,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .zeigen = u"Eckenpanel1",
     .handler = &T::ToolButton48Click,
     .symbol = u"werkzeug-vieleck-mit-n-ecken"},
    {.name = u"ToolButton28",
     .hinweis = u"Kreis über Mittelpunkt und Radius",
     .hilfeid = 1305,
     .werkzeug = 2,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreis-ueber-mittelpunkt-und-radius"},
    {.name = u"ToolButton29",
     .hinweis = u"Kreis über zwei Punkte",
     .hilfeid = 1306,
     .werkzeug = 26,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreis-ueber-zwei-punkte"},
    {.name = u"ToolButton34",
     .hinweis = u"Kreis durch drei Punkte",
     .hilfeid = 1307,
     .werkzeug = 15,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreis-durch-drei-punkte"},
    {.name = u"ToolButton33",
     .hinweis = u"Kreisbogen im Gegenuhrzeigersinn",
     .hilfeid = 1308,
     .werkzeug = 5,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreisbogen-im-gegenuhrzeigersinn"},
    {.name = u"ToolButton30",
     .hinweis = u"Kreisbogen im Uhrzeigersinn",
     .hilfeid = 1309,
     .werkzeug = 11,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreisbogen-im-uhrzeigersinn"},
    {.name = u"ToolButton37",
     .hinweis = u"Kreisbogen durch drei Punkte",
     .hilfeid = 1310,
     .werkzeug = 14,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-kreisbogen-durch-drei-punkte"},
    {.name = u"ToolButton52",
     .hinweis = u"Ellipse über Mittelpunkt und Radien",
     .hilfeid = 1311,
     .werkzeug = 4,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-ellipse-ueber-mittelpunkt-und-radien"},
    {.name = u"ToolButton31",
     .hinweis = u"Ellipse durch  umschreibendes Rechteck",
     .hilfeid = 1312,
     .werkzeug = 28,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-ellipse-durch-umschreibendes-rechteck"},
    {.name = u"ToolButton81",
     .hinweis = u"Ellipsenbogen im Gegenuhrzeigersinn",
     .hilfeid = 1313,
     .werkzeug = 6,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-ellipsenbogen-im-gegenuhrzeigersinn"},
    {.name = u"ToolButton73",
     .hinweis = u"Ellipsenbogen im Uhrzeigersinn",
     .hilfeid = 1314,
     .werkzeug = 12,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .symbol = u"werkzeug-ellipsenbogen-im-uhrzeigersinn"},
    {.name = u"ToolButton82",
     .hinweis = u"Bézierkurve",
     .hilfeid = 1315,
     .werkzeug = 10,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .extras = punkteleeren,
     .symbol = u"werkzeug-bezierkurve"},
    // Further buttons of the line bar.
    {.name = u"ToolButton20",
     .hinweis = u"Mehrfachlinie",
     .hilfeid = 1317,
     .werkzeug = 1,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .schalter = [] { mehrfachpolygonzug = 1; },
     .symbol = u"werkzeug-mehrfachlinie"},
    {.name = u"ToolButton49",
     .hinweis = u"Mehrfachpolygonzug offen",
     .hilfeid = 1318,
     .werkzeug = 8,
     .art = k::clr,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .schalter =
         [] {
             // ToolButton122 starts the same tool 8, so the code alone does not tell the open
             // multiple polyline from the plain one; these two flags mark the difference.
             mehrfachpolygonzug = 1;
             polygonzuggeschlossen = 0;
         },
     .symbol = u"werkzeug-mehrfachpolygonzug-offen"},
    {.name = u"ToolButton85",
     .hinweis = u"Spline definiert über Steuerungspunkte",
     .hilfeid = 1316,
     .werkzeug = 25,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .schalter =
         [] {
             // Tool 25 serves three buttons. The flag and the hook both receive the kind of
             // spline, 0 for control points and 1 for a curve through the points, and have to
             // agree. The typed braces pass a byte and not an int.
             splinedurchpunkte = 0;
             hookrufen(liniensplineartsetzen, std::uint8_t{0});
         },
     .extras = punkteleeren,
     .symbol = u"werkzeug-spline-definiert-ueber-steuerungspunkte"},
    {.name = u"ToolButton184",
     .hinweis = u"Spline durch Punkte",
     .hilfeid = 1320,
     .werkzeug = 25,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .schalter =
         [] {
             // Cleared because the multiple spline sets this flag for the same tool 25; left at 1,
             // it would carry over to the single spline.
             mehrfachpolygonzug = 0;
             splinedurchpunkte = 1;
             hookrufen(liniensplineartsetzen, std::uint8_t{1});
         },
     .extras = punkteleeren,
     .symbol = u"werkzeug-spline-durch-punkte"},
    {.name = u"ToolButton190",
     .hinweis = u"Mehrfachspline",
     .hilfeid = 1318,
     .werkzeug = 25,
     .slot = &letzteswerkzeuglinien,
     .verbergen = u"Eckenpanel1",
     .schalter =
         [] {
             // A multiple spline runs through its points, hence the same value as for
             // ToolButton184.
             splinedurchpunkte = 1;
             hookrufen(liniensplineartsetzen, std::uint8_t{1});
         },
     .extras =
         [](T&) {
             // A row has room for one extras callback, so the work of punkteleeren is repeated
             // here and joined with the pair of flags that ToolButton49 uses for open multiple
             // polylines.
             punktanzahl = 0;
             mehrfachpolygonzug = 1;
             polygonzuggeschlossen = 0;
         },
     .symbol = u"werkzeug-mehrfachspline"},
};

// Built like the line table, with a slot of its own and without k::clr in any row. ToolButton112
// is the one row that names no panel; its callback calls eckenpanel2zeigen, while the others hide
// Eckenpanel2. The two spline rows share code 35 and hand their kind, 0 or 1, to a hook, without
// the splinedurchpunkte flag of the line splines. Tools that gather points also run punkteleeren.
constexpr K flaechen[] = {
    {.name = u"ToolButton62",
     .hinweis = u"Polygon",
     .hilfeid = 1351,
     .werkzeug = 9,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .extras = punkteleeren,
     .symbol = u"flaeche-polygon"},
    {.name = u"ToolButton63",
     .hinweis = u"Rechteck",
     .hilfeid = 1352,
     .werkzeug = 16,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-rechteck"},
    {.name = u"ToolButton112",
     .hinweis = u"Vieleck",
     .hilfeid = 1353,
     .werkzeug = 37,
     .slot = &letzteswerkzeugflaechen,
     .extras = [](T& f) { f.eckenpanel2zeigen(); },
     .symbol = u"flaeche-vieleck"},
    {.name = u"ToolButton64",
     .hinweis = u"Vollkreis",
     .hilfeid = 1354,
     .werkzeug = 17,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-vollkreis"},
    {.name = u"ToolButton66",
     .hinweis = u"Kreis durch drei Punkte",
     .hilfeid = 1355,
     .werkzeug = 30,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-kreis-durch-drei-punkte"},
    {.name = u"ToolButton65",
     .hinweis = u"Bogen",
     .hilfeid = 1356,
     .werkzeug = 19,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-bogen"},
    {.name = u"ToolButton67",
     .hinweis = u"Bogen durch drei Punkte",
     .hilfeid = 1357,
     .werkzeug = 31,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-bogen-durch-drei-punkte"},
    {.name = u"ToolButton114",
     .hinweis = u"Kreissegment durch drei Punkte",
     .hilfeid = 1358,
     .werkzeug = 38,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-kreissegment-durch-drei-punkte"},
    {.name = u"ToolButton68",
     .hinweis = u"Ellipse",
     .hilfeid = 1359,
     .werkzeug = 18,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-ellipse"},
    {.name = u"ToolButton79",
     .hinweis = u"Ellipsenbogen",
     .hilfeid = 1360,
     .werkzeug = 21,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-ellipsenbogen"},
    {.name = u"ToolButton113",
     .hinweis = u"Ring",
     .hilfeid = 1361,
     .werkzeug = 23,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-ring"},
    {.name = u"ToolButton115",
     .hinweis = u"Ringsegment",
     .hilfeid = 1362,
     .werkzeug = 24,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .symbol = u"flaeche-ringsegment"},
    {.name = u"ToolButton126",
     .hinweis = u"Bézierkurve",
     .hilfeid = 1363,
     .werkzeug = 34,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .extras = punkteleeren,
     .symbol = u"flaeche-bezierkurve"},
    {.name = u"ToolButton127",
     .hinweis = u"Spline definiert über  Steuerungspunkte ",
     .hilfeid = 1364,
     .werkzeug = 35,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .schalter = [] { hookrufen(flaechensplineartsetzen, std::uint8_t{0}); },
     .extras = punkteleeren,
     .symbol = u"flaeche-spline-definiert-ueber-steuerungspunkte"},
    {.name = u"ToolButton191",
     .hinweis = u"Spline durch Punkte",
     .hilfeid = 1365,
     .werkzeug = 35,
     .slot = &letzteswerkzeugflaechen,
     .verbergen = u"Eckenpanel2",
     .schalter = [] { hookrufen(flaechensplineartsetzen, std::uint8_t{1}); },
     .extras = punkteleeren,
     .symbol = u"flaeche-spline-durch-punkte"},
};

// Fixes what the help-line rows have in common, k::clr and the slot. frei becomes a choice between
// two functions that is made while compiling, so a new row has to state whether the radio buttons
// are usable and cannot leave it open.
#define HILFSLINIE(n, h, id, code, frei, b)                                       \
    {                                                                             \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code, .art = k::clr,  \
        .slot = &letzteswerkzeughilfslinien,                                      \
        .extras = frei ? hilfslinienartfrei : hilfslinienartgesperrt, .symbol = b \
    }
// True stands with the straight lines and false with the three round ones. The codes do not run
// with the position, as 802 comes first and 800 third, so a button has to be identified by its
// code or name and not by its place in the bar.
constexpr K hilfslinien[] = {
    HILFSLINIE(u"ToolButton40", u"Beliebige Hilfslinie ziehen", 1251, 802, true,
               u"hilfslinie-beliebige-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton38", u"Vertikale Hilfslinie ziehen", 1252, 801, true,
               u"hilfslinie-vertikale-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton39", u"Horizontale Hilfslinie ziehen", 1253, 800, true,
               u"hilfslinie-horizontale-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton41", u"Parallele Hilfslinie ziehen", 1254, 805, true,
               u"hilfslinie-parallele-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton42", u"Parallele Hilfslinie ziehen (Abstand fest)", 1255, 807, true,
               u"hilfslinie-parallele-hilfslinie-ziehen-abstand-fest"),
    HILFSLINIE(u"ToolButton78", u"Mittige Hilfslinie ziehen", 1256, 806, true,
               u"hilfslinie-mittige-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton43", u"Senkrechte Hilfslinie ziehen", 1257, 803, true,
               u"hilfslinie-senkrechte-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton51", u"Winklige Hilfslinie ziehen", 1258, 804, true,
               u"hilfslinie-winklige-hilfslinie-ziehen"),
    HILFSLINIE(u"ToolButton179", u"Winkelhalbierende Hilfslinie", 1259, 809, true,
               u"hilfslinie-winkelhalbierende-hilfslinie"),
    HILFSLINIE(u"ToolButton180", u"Runde Hilfslinie", 1260, 810, false,
               u"hilfslinie-runde-hilfslinie"),
    HILFSLINIE(u"ToolButton181", u"Konzentrische  Hilfslinie", 1261, 811, false,
               u"hilfslinie-konzentrische-hilfslinie"),
    HILFSLINIE(u"ToolButton182", u"Konzentrische Hilfslinie (Abstand fest)", 1262, 812, false,
               u"hilfslinie-konzentrische-hilfslinie-abstand-fest"),
};
#undef HILFSLINIE

// The plain button: a code and a slot, with no panels, flags or callbacks. The bitmap table uses
// this macro too, so it has to stay defined beyond the construction table; its #undef comes only
// after the main tool bar.
#define KNOPF(n, h, id, code, s, b) \
    { .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code, .slot = s, .symbol = b }
// All rows share one slot, which therefore remembers a single code for the whole bar. Drawing a
// parallel freely or at a fixed distance has two codes, 201 and 208, and so do the concentric
// forms with 206 and 213; no flag is needed to tell them apart, in contrast to the trimming bar.
constexpr K konstruktion[] = {
    KNOPF(u"ToolButton53", u"Lot fällen", 1401, 200, &letzteswerkzeugkonstruktion,
          u"konstruktion-lot-faellen"),
    KNOPF(u"ToolButton121", u"Winkel konstruieren", 1402, 209, &letzteswerkzeugkonstruktion,
          u"konstruktion-winkel-konstruieren"),
    KNOPF(u"ToolButton54", u"Parallele zu einer Linie", 1403, 201, &letzteswerkzeugkonstruktion,
          u"konstruktion-parallele-zu-einer-linie"),
    KNOPF(u"ToolButton55", u"Parallele zu einer Linie (Abstand fest)", 1404, 208,
          &letzteswerkzeugkonstruktion, u"konstruktion-parallele-zu-einer-linie-abstand-fest"),
    KNOPF(u"ToolButton56", u"Linie zum Parallelogramm erweitern", 1405, 204,
          &letzteswerkzeugkonstruktion, u"konstruktion-linie-zum-parallelogramm-erweitern"),
    KNOPF(u"ToolButton116", u"Winkelhalbierende konstruieren", 1406, 212,
          &letzteswerkzeugkonstruktion, u"konstruktion-winkelhalbierende-konstruieren"),
    KNOPF(u"ToolButton120", u"Mittige Linie konstruieren", 1407, 210, &letzteswerkzeugkonstruktion,
          u"konstruktion-mittige-linie-konstruieren"),
    KNOPF(u"ToolButton61", u"Konzentrischer Kreis/Bogen", 1408, 206, &letzteswerkzeugkonstruktion,
          u"konstruktion-konzentrischer-kreis-bogen"),
    // A code of the trim family, remembered in the construction slot.
    KNOPF(u"ToolButton60", u"Bogen zum Vollkreis erweitern", 1409, 125,
          &letzteswerkzeugkonstruktion, u"konstruktion-bogen-zum-vollkreis-erweitern"),
    KNOPF(u"ToolButton57", u"Tangente an einen Kreis", 1410, 202, &letzteswerkzeugkonstruktion,
          u"konstruktion-tangente-an-einen-kreis"),
    KNOPF(u"ToolButton58", u"Tangente an zwei Kreise", 1411, 203, &letzteswerkzeugkonstruktion,
          u"konstruktion-tangente-an-zwei-kreise"),
    KNOPF(u"ToolButton59", u"Tangentialer Bogen an zwei Kreise", 1412, 205,
          &letzteswerkzeugkonstruktion, u"konstruktion-tangentialer-bogen-an-zwei-kreise"),
    KNOPF(u"ToolButton183", u"Konzentrischer Bogen (Abstand fest)", 1413, 213,
          &letzteswerkzeugkonstruktion, u"konstruktion-konzentrischer-bogen-abstand-fest"),
};

// The preprocessor splits macro arguments at every comma outside parentheses, and braces do not
// protect one. A lambda passed for s therefore has to do without bare commas and use separate
// statements or chained assignments. A row that needs no flags passes nullptr.
#define TRIMMEN(n, h, id, code, s, b)                                                              \
    {                                                                                              \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code, .slot = &letzteswerkzeugtrimmen, \
        .schalter = s, .symbol = b                                                                 \
    }
// Several buttons start one tool and differ by a mode. Tool 101 goes by two flags and 105 by
// kreisebeidetrimmen; 103 goes by fasenmodus and 102 by abrundenmodus, where 0 trims no line, 1
// the first and 2 both. ToolButton89 is written out in full because it sets k::slotvorher, for
// which the macro has no argument.
constexpr K trimmen[] = {
    TRIMMEN(
        u"ToolButton88", u"Linien trimmen (erste)", 1451, 101,
        [] { beidetrimmen = mehrfachtrimmen = 0; }, u"bearbeitung-linien-trimmen-erste"),
    {.name = u"ToolButton89",
     .hinweis = u"Linien trimmen (beide)",
     .hilfeid = 1451,
     .werkzeug = 101,
     .art = k::slotvorher,
     .slot = &letzteswerkzeugtrimmen,
     .schalter =
         [] {
             // Each of the three buttons of tool 101 writes both flags, so no earlier choice
             // remains: 0, 0 trims the first line, 1, 0 both lines, and 0, 1 several lines.
             beidetrimmen = 1;
             mehrfachtrimmen = 0;
         },
     .symbol = u"bearbeitung-linien-trimmen-beide"},
    TRIMMEN(
        u"ToolButton172", u"Mehrere Linien trimmen", 1460, 101,
        [] {
            beidetrimmen = 0;
            mehrfachtrimmen = 1;
            // The count of trimming boundaries goes back to zero, so none from an earlier run
            // takes part in the new one.
            trimmgrenzenanzahl = 0;
        },
        u"bearbeitung-mehrere-linien-trimmen"),
    TRIMMEN(
        u"ToolButton90", u"Befasen, keine Linie trimmen", 1452, 103, [] { fasenmodus = 0; },
        u"bearbeitung-befasen-keine-linie-trimmen"),
    TRIMMEN(
        u"ToolButton93", u"Befasen, erste Linie trimmen", 1452, 103, [] { fasenmodus = 1; },
        u"bearbeitung-befasen-erste-linie-trimmen"),
    TRIMMEN(
        u"ToolButton94", u"Befasen, beide Linien trimmen", 1452, 103, [] { fasenmodus = 2; },
        u"bearbeitung-befasen-beide-linien-trimmen"),
    TRIMMEN(
        u"ToolButton95", u"Abrunden, keine Linie trimmen", 1453, 102, [] { abrundenmodus = 0; },
        u"bearbeitung-abrunden-keine-linie-trimmen"),
    TRIMMEN(
        u"ToolButton96", u"Abrunden, erste Linie trimmen", 1453, 102, [] { abrundenmodus = 1; },
        u"bearbeitung-abrunden-erste-linie-trimmen"),
    TRIMMEN(
        u"ToolButton97", u"Abrunden, beide Linien trimmen", 1453, 102, [] { abrundenmodus = 2; },
        u"bearbeitung-abrunden-beide-linien-trimmen"),
    TRIMMEN(u"ToolButton131", u"Teilstück aus einer Linie bearbeiten", 1454, 126, nullptr,
            u"bearbeitung-teilstueck-aus-einer-linie-bearbeiten"),
    TRIMMEN(u"ToolButton132", u"Linie in gleiche Segmente teilen", 1455, 123, nullptr,
            u"bearbeitung-linie-in-gleiche-segmente-teilen"),
    TRIMMEN(u"ToolButton128", u"Linie an Kreis/Ellipse trimmen", 1456, 104, nullptr,
            u"bearbeitung-linie-an-kreis-ellipse-trimmen"),
    TRIMMEN(u"ToolButton5", u"Kreis/Ellipse an Linie trimmen", 1459, 106, nullptr,
            u"bearbeitung-kreis-ellipse-an-linie-trimmen"),
    TRIMMEN(u"ToolButton173", u"Linie an Kurve trimmen", 1461, 137, nullptr,
            u"bearbeitung-linie-an-kurve-trimmen"),
    TRIMMEN(
        u"ToolButton129", u"Kreise trimmen (ersten)", 1457, 105, [] { kreisebeidetrimmen = 0; },
        u"bearbeitung-kreise-trimmen-ersten"),
    TRIMMEN(
        u"ToolButton130", u"Kreise trimmen (beide)", 1457, 105, [] { kreisebeidetrimmen = 1; },
        u"bearbeitung-kreise-trimmen-beide"),
    TRIMMEN(u"ToolButton133", u"Kreisausschnitt bearbeiten", 1458, 127, nullptr,
            u"bearbeitung-kreisausschnitt-bearbeiten"),
};
#undef TRIMMEN

// As with TRIMMEN, a lambda given to this macro may hold commas only inside parentheses, like
// those in the calls of panelzeigen. s runs without the window and suits flags; e is handed the
// window and can switch panels as well.
#define MESSEN(n, h, id, code, s, e, b)                                            \
    {                                                                              \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code,                  \
        .slot = &letzteswerkzeugbemassung, .schalter = s, .extras = e, .symbol = b \
    }
// A named function because six rows need the same reset: ToolButton196 sets the flag to 1, and a
// dimension chosen afterwards would otherwise lose its line too. Rows that pass nullptr in this
// place leave ohnemasslinie as they find it.
void mitmasslinie() {
    ohnemasslinie = 0;
}
constexpr K bemassung[] = {
    MESSEN(
        u"ToolButton92", u"Strecken messen", 1651, 301,
        [] {
            // Options left from an earlier measurement are wiped, so the tool starts from the
            // plain form. The next button shares code 301 and differs in ohnemasslinie, which is
            // why both rows write that flag.
            streckenoptionen.fill(0);
            ohnemasslinie = 0;
        },
        masssummeverbergen, u"bemassung-strecken-messen"),
    MESSEN(
        u"ToolButton196", u"Strecken messen ohne Maßlinie", 1664, 301,
        [] {
            streckenoptionen.fill(0);
            // The one row of this table that turns the dimension line off.
            ohnemasslinie = 1;
        },
        masssummeverbergen, u"bemassung-strecken-messen-ohne-masslinie"),
    MESSEN(
        u"ToolButton198", u"Maße addieren", 1665, 316,
        [] {
            streckenoptionen.fill(0);
            ohnemasslinie = 0;
        },
        [](T& f) {
            // The counterpart of masssummeverbergen. The same two panels and the same flag appear
            // in both, so an element added to the display of the sum has to be entered in both
            // places.
            f.panelzeigen(u"maslabel", true);
            f.panelzeigen(u"Masanzeige", true);
            masssummezeigen = 1;
        },
        u"bemassung-masse-addieren"),
    MESSEN(
        u"ToolButton98", u"Maßkette horizontal", 1652, 311, mitmasslinie,
        [](T& f) {
            masssummeverbergen(f);
            // The pair gives the direction for tool 311: 1, 0 is horizontal, 0, 1 vertical and 0,
            // 0 diagonal. Each of the three buttons writes both values, so a direction chosen
            // earlier does not linger and the two are not set together.
            masskettehorizontal = 1;
            masskettevertikal = 0;
        },
        u"bemassung-masskette-horizontal"),
    MESSEN(
        u"ToolButton100", u"Maßkette diagonal", 1652, 311, mitmasslinie,
        [](T& f) {
            masssummeverbergen(f);
            masskettehorizontal = masskettevertikal = 0;
        },
        u"bemassung-masskette-diagonal"),
    MESSEN(
        u"ToolButton99", u"Maßkette vertikal", 1652, 311, mitmasslinie,
        [](T& f) {
            masssummeverbergen(f);
            masskettehorizontal = 0;
            masskettevertikal = 1;
        },
        u"bemassung-masskette-vertikal"),
    MESSEN(u"ToolButton32", u"Mehrfachbemaßung", 1653, 312, mitmasslinie, masssummeverbergen,
           u"bemassung-mehrfachbemassung"),
    MESSEN(u"ToolButton101", u"Radiusbemaßung", 1654, 305, mitmasslinie, masssummeverbergen,
           u"bemassung-radiusbemassung"),
    MESSEN(u"ToolButton102", u"Durchmesserbemaßung", 1655, 304, mitmasslinie, masssummeverbergen,
           u"bemassung-durchmesserbemassung"),
    MESSEN(u"ToolButton69", u"Bogenlänge messen", 1656, 306, nullptr, masssummeverbergen,
           u"bemassung-bogenlaenge-messen"),
    MESSEN(u"ToolButton70", u"Maßpfeil für Länge", 1657, 307, nullptr, masssummeverbergen,
           u"bemassung-masspfeil-fuer-laenge"),
    MESSEN(u"ToolButton71", u"Maßpfeil für Radius", 1657, 308, nullptr, masssummeverbergen,
           u"bemassung-masspfeil-fuer-radius"),
    MESSEN(u"ToolButton80", u"Maßpfeil für Durchmesser", 1657, 309, nullptr, masssummeverbergen,
           u"bemassung-masspfeil-fuer-durchmesser"),
    MESSEN(u"ToolButton103", u"Winkelbemaßung", 1658, 310, nullptr, masssummeverbergen,
           u"bemassung-winkelbemassung"),
    MESSEN(u"ToolButton156", u"Flächen messen", 1659, 313, nullptr, masssummeverbergen,
           u"bemassung-flaechen-messen"),
};
#undef MESSEN

// There is no argument for flags, since the eight gradients have a code each. What depends on the
// code, the panel for the number of corners, is settled in verlaufextras, which the macro enters
// in every row.
#define VERLAUF(n, h, id, code, b)                                                                 \
    {                                                                                              \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code, .slot = &letzteswerkzeugverlauf, \
        .extras = verlaufextras, .symbol = b                                                       \
    }
// 406 is the code that verlaufextras compares with. Giving this row another number without
// changing the test there would keep Eckenpanel3 hidden for it.
constexpr K verlauf[] = {
    VERLAUF(u"ToolButton86", u"Linearer Farbverlauf", 1501, 400, u"verlauf-linearer-farbverlauf"),
    VERLAUF(u"ToolButton117", u"Rechteckiger Farbverlauf", 1502, 401,
            u"verlauf-rechteckiger-farbverlauf"),
    VERLAUF(u"ToolButton141", u"Polygonförmiger Farbverlauf", 1504, 402,
            u"verlauf-polygonfoermiger-farbverlauf"),
    VERLAUF(u"ToolButton151", u"Splineförmiger Farbverlauf", 1507, 403,
            u"verlauf-splinefoermiger-farbverlauf"),
    VERLAUF(u"ToolButton149", u"Kreisförmiger Farbverlauf", 1505, 404,
            u"verlauf-kreisfoermiger-farbverlauf"),
    VERLAUF(u"ToolButton150", u"Radialer Farbverlauf", 1506, 405, u"verlauf-radialer-farbverlauf"),
    VERLAUF(u"ToolButton13", u"Verlauf mit n Ecken", 1503, 406, u"verlauf-verlauf-mit-n-ecken"),
    VERLAUF(u"ToolButton197", u"Farbverlauf über zwei Polygone", 1508, 407,
            u"verlauf-farbverlauf-ueber-zwei-polygone"),
};
#undef VERLAUF

constexpr K text[] = {
    {.name = u"ToolButton27",
     .hinweis = u"Fließtext",
     .hilfeid = 1601,
     .werkzeug = 500,
     .art = k::clr,
     .slot = &letzteswerkzeugtext,
     .extras = [](T& f) { f.knopfsetzen(u"ToolButton7", true); },
     .symbol = u"text-fliesstext"},
    {.name = u"ToolButton192",
     .hinweis = u"Fliestext oben ausgerichtet",
     .hilfeid = 1602,
     .werkzeug = 502,
     .art = k::clr,
     .slot = &letzteswerkzeugtext,
     .symbol = u"text-fliestext-oben-ausgerichtet"},
    {.name = u"ToolButton193",
     .hinweis = u"Fliestext links ausgerichtet",
     .hilfeid = 1603,
     .werkzeug = 503,
     .art = k::clr,
     .slot = &letzteswerkzeugtext,
     .symbol = u"text-fliestext-links-ausgerichtet"},
};

// The fit, crop and mask tools start with an empty point count. The mirror and turn tools use the
// plain macro and neither clear the count nor touch maskenpanel1. That panel is shown by the mask
// tool and hidden by the fit and crop tools.
constexpr K bitmap[] = {
    {.name = u"ToolButton154",
     .hinweis = u"Bitmap einpassen",
     .hilfeid = 1551,
     .werkzeug = 450,
     .slot = &letzteswerkzeugbitmap,
     .verbergen = u"maskenpanel1",
     .extras = punkteleeren,
     .symbol = u"bitmap-bitmap-einpassen"},
    {.name = u"ToolButton155",
     .hinweis = u"Bitmap beschneiden",
     .hilfeid = 1552,
     .werkzeug = 451,
     .slot = &letzteswerkzeugbitmap,
     .verbergen = u"maskenpanel1",
     .extras = punkteleeren,
     .symbol = u"bitmap-bitmap-beschneiden"},
    KNOPF(u"ToolButton174", u"Bitmapinhalt horizontal spiegeln", 1553, 452, &letzteswerkzeugbitmap,
          u"bitmap-bitmapinhalt-horizontal-spiegeln"),
    KNOPF(u"ToolButton175", u"Bitmapinhalt vertikal spiegeln", 1554, 453, &letzteswerkzeugbitmap,
          u"bitmap-bitmapinhalt-vertikal-spiegeln"),
    KNOPF(u"ToolButton176", u"Bitmapinhalt drehen", 1555, 454, &letzteswerkzeugbitmap,
          u"bitmap-bitmapinhalt-drehen"),
    {.name = u"ToolButton177",
     .hinweis = u"Bitmapinhalt maskieren",
     .hilfeid = 1556,
     .werkzeug = 455,
     .slot = &letzteswerkzeugbitmap,
     .zeigen = u"maskenpanel1",
     .extras = punkteleeren,
     .symbol = u"bitmap-bitmapinhalt-maskieren"},
};

// The zoom tool returns to the tool that ran before it when cancelled.
void zoomvorher() {
    // With the polyline tool 8 running, the first zoom button stores 8. A second zoom button
    // pressed while 107 is active leaves that 8 in place; without the test it would store 107, and
    // cancelling would lead back to the zoom itself. The function has to run before 107 is entered
    // in aktwerkzeug, or the old code would already be gone.
    if (aktwerkzeug != 107) vorherigeswerkzeug = aktwerkzeug;
}
// modus is pasted into the lambda as a literal, so the lambda captures nothing and can serve as a
// plain function pointer in a constant table. A local variable would not work in its place.
#define LUPE(n, h, id, modus, b)                                    \
    {                                                               \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = 107,    \
        .art = k::clr | k::auswahlbehalten, .schalter = zoomvorher, \
        .extras = [](T&) { zoommodus = modus; }, .symbol = b        \
    }
// Four buttons share tool 107 and differ by zoommodus: 0 for a rectangle, 1 for a centred one, 2
// to enlarge and 3 to reduce. They combine k::clr with k::auswahlbehalten, a pair of flags that no
// other bar here uses. ToolButton75 is a command: it names a handler and has no tool code, so it
// does not pass through zoomvorher either.
constexpr K lupe[] = {
    {.name = u"ToolButton7",
     .hinweis = u"Auschnitt vergrößern",
     .hilfeid = 1051,
     .werkzeug = 107,
     .art = k::clr | k::auswahlbehalten,
     .schalter = zoomvorher,
     .extras =
         [](T&) {
             // Among the four zoom modes this is the one that also clears pfeilziehen, for which
             // the LUPE macro has no place; the row is therefore written out in full.
             pfeilziehen = 0;
             zoommodus = 0;
         },
     .symbol = u"zoom-auschnitt-vergroessern"},
    LUPE(u"ToolButton87", u"Ausschnitt zentriert vergrößern", 1052, 1,
         u"zoom-ausschnitt-zentriert-vergroessern"),
    LUPE(u"ToolButton91", u"Vergrößern", 1053, 2, u"zoom-vergroessern"),
    LUPE(u"ToolButton104", u"Verkleinern", 1054, 3, u"zoom-verkleinern"),
    {.name = u"ToolButton75",
     .hinweis = u"Alles Zeigen",
     .hilfeid = 10705,
     .art = k::befehl,
     .handler = &T::AllesZeigen1Click,
     .symbol = u"zoom-alles-zeigen"},
};
#undef LUPE

// The origin bar; after each button an open coordinate panel is adapted.
constexpr K nullpunkt[] = {
    {.name = u"ToolButton105",
     .hinweis = u"Ursprung setzen",
     .hilfeid = 1201,
     .werkzeug = 132,
     .slot = &letzteswerkzeugnullpunkt,
     .verbergen = u"kdrehpanel",
     .schalter = [] { ursprungeinstellen(1, 0); },
     .symbol = u"ursprung-ursprung-setzen"},
    {.name = u"ToolButton106",
     .hinweis = u"Rasterursprung setzen",
     .hilfeid = 1202,
     .werkzeug = 132,
     .art = k::startvorher | k::nullpunktstart,
     .slot = &letzteswerkzeugnullpunkt,
     .verbergen = u"kdrehpanel",
     .schalter = [] { ursprungeinstellen(0, 1); },
     .symbol = u"ursprung-rasterursprung-setzen"},
    {.name = u"ToolButton108",
     .hinweis = u"Koordinaten- und Rasterursprung setzen",
     .hilfeid = 1203,
     .werkzeug = 132,
     .art = k::startvorher | k::nullpunktstart,
     .slot = &letzteswerkzeugnullpunkt,
     .verbergen = u"kdrehpanel",
     .schalter = [] { ursprungeinstellen(1, 1); },
     .symbol = u"ursprung-koordinaten-und-rasterursprung-setzen"},
    {.name = u"ToolButton107",
     .hinweis = u"Koordinatensystem drehen",
     .hilfeid = 1204,
     .werkzeug = 135,
     .slot = &letzteswerkzeugnullpunkt,
     .zeigen = u"kdrehpanel",
     .schalter = [] { rastermitdrehen = 0; },
     .extras = drehhinweis,
     .symbol = u"ursprung-koordinatensystem-drehen"},
    {.name = u"ToolButton111",
     .hinweis = u"Raster und Koordinatensystem drehen",
     .hilfeid = 1205,
     .werkzeug = 135,
     .art = k::startvorher,
     .slot = &letzteswerkzeugnullpunkt,
     .zeigen = u"kdrehpanel",
     .schalter = [] { rastermitdrehen = 1; },
     .extras = drehhinweisraster,
     .symbol = u"ursprung-raster-und-koordinatensystem-drehen"},
    {.name = u"ToolButton109",
     .hinweis = u"Referenzpunkt setzen",
     .hilfeid = 1206,
     .werkzeug = 134,
     .art = k::startvorher | k::nullpunktstart,
     .slot = &letzteswerkzeugnullpunkt,
     .verbergen = u"kdrehpanel",
     .schalter = [] { ursprungeinstellen(0, 0); },
     .symbol = u"ursprung-referenzpunkt-setzen"},
};

// A snap button is a switch and not a tool: the row has no code and no slot and stores the address
// of a flag instead. f therefore has to be a variable that lives as long as the program, not a
// value. All rows made with it share help topic 507.
#define FANGEN(n, h, f, b)                                                               \
    {                                                                                    \
        .name = n, .hinweis = h, .hilfeid = 507, .art = k::umschalter, .schaltwert = &f, \
        .rechts = nullptr, .symbol = b                                                   \
    }
// Nine rows with nine separate flags. No row names the flag of another, so several kinds of
// snapping can be on at the same time.
constexpr K fangen[] = {
    FANGEN(u"ToolButton24", u"Fangen auf Endpunkten", fangenendpunkte,
           u"fangen-fangen-auf-endpunkten"),
    FANGEN(u"ToolButton25", u"Fangen auf Mittelpunkten", fangenmittelpunkte,
           u"fangen-fangen-auf-mittelpunkten"),
    FANGEN(u"ToolButton26", u"Fangen auf Quadrantenpunkten", fangenquadranten,
           u"fangen-fangen-auf-quadrantenpunkten"),
    FANGEN(u"ToolButton44", u"Fangen auf Schnittpunkten zwischen Linien", fangenlinienschnitt,
           u"fangen-fangen-auf-schnittpunkten-zwischen-linien"),
    FANGEN(u"ToolButton45", u"Fangen auf Schnittpunkten zwischen Linien und Kreisen",
           fangenlinienkreisschnitt,
           u"fangen-fangen-auf-schnittpunkten-zwischen-linien-und-kreisen"),
    FANGEN(u"ToolButton46", u"Fangen auf Schnittpunkten zwischen Kreisen", fangenkreisschnitt,
           u"fangen-fangen-auf-schnittpunkten-zwischen-kreisen"),
    FANGEN(u"ToolButton47", u"Fangen auf Kanten", fangenkanten, u"fangen-fangen-auf-kanten"),
    FANGEN(u"ToolButton194", u"Fangen auf Schnittpunkten zwischen Linien und Polygonkante",
           fangenpolygonlinienschnitt,
           u"fangen-fangen-auf-schnittpunkten-zwischen-linien-und-polygonkante"),
    FANGEN(u"ToolButton195", u"Fangen auf Schnittpunkten zwischen Polygonkanten",
           fangenpolygonschnitt, u"fangen-fangen-auf-schnittpunkten-zwischen-polygonkanten"),
};
#undef FANGEN

// The object names are written with differing capitals, Toolbutton9 beside ToolButton189, and
// werkzeugknopfzeile compares them exactly, so a name has to be copied as it stands. Those two
// buttons both start the marking tool 100 and differ in k::transformzu. The two polygon rows share
// tool 139 and tell a new selection from an extended one by auswahlerweitern. The rows marked
// k::befehl have a handler and no tool code.
constexpr K pfeil[] = {
    {.name = u"Toolbutton9",
     .hinweis = u"Markieren",
     .hilfeid = 1101,
     .werkzeug = 100,
     .art = k::transformzu | k::clr,
     .symbol = u"auswahl-markieren"},
    {.name = u"ToolButton189",
     .hinweis = u"Markieren",
     .hilfeid = 1101,
     .werkzeug = 100,
     .art = k::clr,
     .symbol = u"auswahl-markieren"},
    {.name = u"SpeedButton44",
     .hinweis = u"Polygonförmig markieren",
     .hilfeid = 1105,
     .werkzeug = 139,
     .art = k::transformzu | k::clr,
     .schalter = [] { auswahlerweitern = 0; },
     .symbol = u"auswahl-polygonfoermig-markieren"},
    {.name = u"SpeedButton57",
     .hinweis = u"Auswahl polygonförmig erweitern",
     .hilfeid = 1107,
     .werkzeug = 139,
     .art = k::transformzu | k::clr,
     .schalter = [] { auswahlerweitern = 1; },
     .symbol = u"auswahl-auswahl-polygonfoermig-erweitern"},
    {.name = u"SpeedButton45",
     .hinweis = u"Eigenschaften übertragen",
     .hilfeid = 1106,
     .werkzeug = 140,
     .art = k::transformzu,
     .verbergen = u"CheckBox16",
     .schalter =
         [] {
             auswahlaufheben();
             // schalter is called without the window, so it has to be fetched and tested here.
             // Without a window clr is skipped, while the calls before and after it still run.
             if (TFenster* f = TFenster::instanz()) f->clr();
             pfeilpipettezeigen(false);
         },
     .symbol = pipette_leer},
    {.name = u"SpeedButton58",
     .hinweis = u"Flächen füllen (pixelbasiert)",
     .hilfeid = 1108,
     .werkzeug = 141,
     .art = k::transformzu,
     .schalter =
         [] {
             // The work is split over the two callbacks: the preparation here, which has to fetch
             // the window itself and does nothing without one, and the display in extras, which is
             // handed the window.
             if (TFenster* f = TFenster::instanz()) f->pixelfuellenvorbereiten();
         },
     .extras = [](T& f) { f.pixelfuellenanzeigen(); },
     .symbol = u"auswahl-flaechen-fuellen-pixelbasiert"},
    {.name = u"SpeedButton61",
     .hinweis = u"Paralleldrehen zu Referenzlinie",
     .hilfeid = 1109,
     .werkzeug = 142,
     .art = k::transformzu | k::ohnestart,
     .schalter = [] { auswahlauswerten(); },
     .symbol = u"auswahl-paralleldrehen-zu-referenzlinie"},
    // The transform panels' buttons and the order, delete and group commands.
    {.name = u"Toolbutton77",
     .hinweis = u"Drehen",
     .art = k::befehl,
     .handler = &T::ToolButton77Click,
     .symbol = u"auswahl-drehen"},
    {.name = u"Toolbutton36",
     .hinweis = u"Verschieben",
     .art = k::befehl,
     .handler = &T::ToolButton36Click,
     .symbol = u"auswahl-verschieben"},
    {.name = u"Toolbutton72",
     .hinweis = u"Skalieren",
     .art = k::befehl,
     .handler = &T::ToolButton72Click,
     .symbol = u"auswahl-skalieren"},
    {.name = u"Toolbutton146",
     .hinweis = u"Spiegeln",
     .art = k::befehl,
     .handler = &T::ToolButton146Click,
     .symbol = u"auswahl-spiegeln"},
    {.name = u"toolbutton124",
     .hinweis = u"Nach vorne bringen",
     .hilfeid = 10214,
     .art = k::befehl | k::transformzu,
     .handler = &T::Nachvornebringen1Click,
     .symbol = u"auswahl-nach-vorne-bringen"},
    {.name = u"Toolbutton134",
     .hinweis = u"Nach hinten bringen",
     .hilfeid = 10214,
     .art = k::befehl | k::transformzu,
     .handler = &T::Nachhintenbringen1Click,
     .symbol = u"auswahl-nach-hinten-bringen"},
    {.name = u"Toolbutton144",
     .hinweis = u"Löschen",
     .art = k::befehl,
     .handler = &T::MarkiertenBereich1Click,
     .symbol = u"auswahl-loeschen"},
    // The same grouping and ungrouping as the edit menu.
    {.name = u"Toolbutton136",
     .hinweis = u"Gruppieren",
     .hilfeid = 10211,
     .art = k::befehl,
     .handler = &T::ToolButton136Click,
     .symbol = u"auswahl-gruppieren"},
    {.name = u"Toolbutton137",
     .hinweis = u"Gruppe auflösen",
     .hilfeid = 10212,
     .art = k::befehl,
     .handler = &T::ToolButton137Click,
     .symbol = u"auswahl-gruppe-aufloesen"},
};

// The architecture bar: each button starts its tool and is remembered as
// the group button's last tool.
#define LEER(n, h, id, code, b)                                   \
    {                                                             \
        .name = n, .hinweis = h, .hilfeid = id, .werkzeug = code, \
        .slot = &letzteswerkzeugarchitektur, .symbol = b          \
    }
constexpr K architektur[] = {
    LEER(u"ToolButton135", u"Einzelne Wand", 1701, 701, u"architektur-einzelne-wand"),
    LEER(u"ToolButton145", u"Wandzug", 1702, 702, u"architektur-wandzug"),
    LEER(u"ToolButton148", u"Wandschlitz", 1703, 703, u"architektur-wandschlitz"),
    LEER(u"ToolButton147", u"Wandnische", 1704, 703, u"architektur-wandnische"),
    LEER(u"ToolButton157", u"Tür links angeschlagen", 1705, 704,
         u"architektur-tuer-links-angeschlagen"),
    LEER(u"ToolButton153", u"Tür rechts angeschlagen", 1705, 704,
         u"architektur-tuer-rechts-angeschlagen"),
    LEER(u"ToolButton168", u"Fenster", 1706, 705, u"architektur-fenster"),
    LEER(u"ToolButtonRaum", u"Raum", 1700, 700, u"architektur-raum"),
};
#undef LEER

// The main tool bar: commands of the menus, and the undo depth beside it.
// A command that does not exist yet leaves its button disabled.
#define BEFEHL(n, h, id, hd, r, b)                                                            \
    {                                                                                         \
        .name = n, .hinweis = h, .hilfeid = id, .art = k::befehl, .handler = hd, .rechts = r, \
        .symbol = b                                                                           \
    }
// Most buttons use the handler of the menu item, so both do the same; saving, undo and redo have
// handlers of their own. Two rows fill r with a second handler that leads to the settings behind
// the command: saving to the saving options and printing to the printer setup. The last two rows
// have no handler in either place.
constexpr K standard[] = {
    BEFEHL(u"ToolButton1", u"Neue Zeichnung", 10101, &T::Neu1Click, nullptr,
           u"befehl-neue-zeichnung"),
    BEFEHL(u"ToolButton2", u"Laden", 10102, &T::ffnen1Click, nullptr, u"befehl-laden"),
    BEFEHL(u"toolbutton3", u"Speichern", 10104, &T::toolbutton3Click, &T::Speichern1Click,
           u"befehl-speichern"),
    BEFEHL(u"ToolButton4", u"Drucken", 10112, &T::Drucken1Click, &T::DruckerInstallation1Click,
           u"befehl-drucken"),
    BEFEHL(u"ToolButton138", u"Ausschneiden", 10203, &T::Ausschneiden1Click, nullptr,
           u"befehl-ausschneiden"),
    BEFEHL(u"ToolButton139", u"Kopieren", 10204, &T::Kopieren1Click, nullptr, u"befehl-kopieren"),
    BEFEHL(u"ToolButton140", u"Einfügen", 10205, &T::Einfgen1Click, nullptr, u"befehl-einfuegen"),
    BEFEHL(u"ToolButton21", u"Schritt zurück", 10201, &T::ToolButton21Click, nullptr,
           u"befehl-schritt-zurueck"),
    BEFEHL(u"ToolButton22", u"Schritt vor", 10202, &T::ToolButton22Click, nullptr,
           u"befehl-schritt-vor"),
    // The view and display buttons (8, 10 to 18, 185) are the display
    // toggles' own bar.
    BEFEHL(u"ToolButton143", u"Zeichnungsübersicht", 10707, nullptr, nullptr,
           u"befehl-zeichnungsuebersicht"),
    BEFEHL(u"ToolButton19", u"Stifteigenschaften sichtbar", 10709, nullptr, nullptr,
           u"befehl-stifteigenschaften-sichtbar"),
    // "Numerische Eingabe " (ToolButton83) is the coordinate panel's own bar.
};
#undef BEFEHL
#undef KNOPF

// The quick transforms of the selection: shown only while objects are
// selected, each one click and one undo step.
#define DIREKT(n, h, hd, b) \
    { .name = n, .hinweis = h, .art = k::direkt, .handler = hd, .symbol = b, .verborgen = true }
// The rows have neither code nor slot, so none of them is remembered for a group button. The macro
// sets verborgen on each of the four, and a further row made with DIREKT would start hidden as
// well.
constexpr K schnell[] = {
    DIREKT(u"SpeedButton40", u"Drehen um 90 Grad", &T::SpeedButton40Click,
           u"schnell-drehen-um-90-grad"),
    DIREKT(u"SpeedButton41", u"Drehen um -90 Grad", &T::SpeedButton41Click,
           u"schnell-drehen-um-minus-90-grad"),
    DIREKT(u"SpeedButton42", u"Horizontal Spiegeln", &T::SpeedButton42Click,
           u"schnell-horizontal-spiegeln"),
    DIREKT(u"SpeedButton43", u"Vertikal Spiegeln", &T::SpeedButton43Click,
           u"schnell-vertikal-spiegeln"),
};
#undef DIREKT

// This is also the order in which werkzeugknopfzeile searches. The third field names the panel a
// bar belongs to. The first three bars have none; each of the other thirteen has one group button
// in gruppen and one entry in panels. The panel name is plain text in all three places and has to
// be spelled alike, capitals included, as in werkzeug1panel and Flaechen1panel.
constexpr Werkzeugleiste leisten[] = {
    {u"Standardleiste", u"Standard", nullptr, standard},
    {u"ToolBar5_fangen", u"Fangen", nullptr, fangen},
    {u"Schnellleiste", u"Drehen und Spiegeln", nullptr, schnell, true},
    {u"Pfeilleiste", u"Bearbeiten", u"pfeilpanel", pfeil},
    {u"ToolBar19_lupenfunktion", u"Zoom", u"Lupenpanel", lupe},
    {u"ToolBar11_nullpunkt", u"Nullpunkt", u"Nullpunktpanel", nullpunkt},
    {u"ToolBar6_Hilfslinien", u"Hilfslinien", u"Hilfslinienpanel", hilfslinien},
    {u"ToolBar3_Linien", u"Linien", u"Linienpanel", linien},
    {u"ToolBar7_flaechen", u"Flächen", u"Flaechen1panel", flaechen},
    {u"ToolBar3", u"Architektur", u"Architekturpanel", architektur},
    {u"Verlaufleiste", u"Farbverläufe", u"Verlaufpanel", verlauf},
    {u"ToolBar8_konstruieren", u"Konstruieren", u"Konstruieren1panel", konstruktion},
    {u"ToolBar9_werkzeug", u"Werkzeuge", u"werkzeug1panel", trimmen},
    {u"Textleiste", u"Text", u"Textpanel", text},
    {u"ToolBar10_messen", u"Bemaßung", u"Messen1panel", bemassung},
    {u"Bitmapleiste", u"Bitmap", u"Bitmappanel", bitmap},
};

using G = Gruppenknopf;
using N = Nebenpanels;
using Fa = Farbfelder;
// A group button has either a fixed tool code and a null slot, as 100 and 107 do, or code 0 and
// the slot that the buttons of its bar share. The slot has to be the same variable the bar's rows
// name: ToolButton125 is tied to letzteswerkzeuglinien, and so is Toolbutton161, the button of its
// group. Most groups use beideverbergen; the area group goes by the fill style, and the gradient
// and bitmap groups use texturverbergen. Two rows treat the colour fields differently, the origin
// group and the text group.
constexpr G gruppen[] = {
    {u"Toolbutton158", u"Bearbeitungsfunktionen", 1100, u"pfeilpanel", N::beideverbergen, 100,
     nullptr, Fa::danach, &T::ToolButton158Click, nullptr, u"gruppe-bearbeitungsfunktionen"},
    {u"Toolbutton23", u"Zoomfunktionen", 1150, u"Lupenpanel", N::beideverbergen, 107, nullptr,
     Fa::danach, nullptr, nullptr, u"gruppe-zoomfunktionen"},
    {u"Toolbutton159", u"Nullpunktfunktionen", 1200, u"Nullpunktpanel", N::beideverbergen, 0,
     &letzteswerkzeugnullpunkt, Fa::vorherunddanach, nullptr, nullptr,
     u"gruppe-nullpunktfunktionen"},
    {u"Toolbutton160", u"Hilfslinienfunktionen", 1250, u"Hilfslinienpanel", N::beideverbergen, 0,
     &letzteswerkzeughilfslinien, Fa::danach, nullptr, nullptr, u"gruppe-hilfslinienfunktionen"},
    {u"Toolbutton161", u"Zeichenfunktionen", 1300, u"Linienpanel", N::beideverbergen, 0,
     &letzteswerkzeuglinien, Fa::danach, nullptr, nullptr, u"gruppe-zeichenfunktionen"},
    {u"Toolbutton163", u"Flächenfunktionen", 1350, u"Flaechen1panel", N::nachfuellart, 0,
     &letzteswerkzeugflaechen, Fa::danach, nullptr, nullptr, u"gruppe-flaechenfunktionen"},
    {u"Toolbutton165", u"Konstruktionsfunktionen", 1400, u"Konstruieren1panel", N::beideverbergen,
     0, &letzteswerkzeugkonstruktion, Fa::danach, nullptr, nullptr,
     u"gruppe-konstruktionsfunktionen"},
    {u"Toolbutton166", u"Werkzeugfunktionen", 1450, u"werkzeug1panel", N::beideverbergen, 0,
     &letzteswerkzeugtrimmen, Fa::danach, nullptr, nullptr, u"gruppe-werkzeugfunktionen"},
    {u"Toolbutton164", u"Farbverlaufsfunktionen", 1500, u"Verlaufpanel", N::texturverbergen, 0,
     &letzteswerkzeugverlauf, Fa::danach, nullptr, nullptr, u"gruppe-farbverlaufsfunktionen"},
    {u"Toolbutton35", u"Bitmapfunktionen", 1550, u"Bitmappanel", N::texturverbergen, 0,
     &letzteswerkzeugbitmap, Fa::danach, nullptr, nullptr, u"gruppe-bitmapfunktionen"},
    {u"Toolbutton162", u"Textfunktionen", 1600, u"Textpanel", N::beideverbergen, 0,
     &letzteswerkzeugtext, Fa::textfarben, nullptr, nullptr, u"gruppe-textfunktionen"},
    {u"Toolbutton167", u"Bemaßungsfunktionen", 1650, u"Messen1panel", N::beideverbergen, 0,
     &letzteswerkzeugbemassung, Fa::danach, nullptr, nullptr, u"gruppe-bemassungsfunktionen"},
    {u"Toolbutton76", u"Architekturfunktionen", 1700, u"Architekturpanel", N::beideverbergen, 0,
     &letzteswerkzeugarchitektur, Fa::danach, &T::ToolButton76Click, nullptr,
     u"gruppe-architekturfunktionen"},
};

// The panels of the thirteen group buttons as bare names. The order is not that of gruppen, so an
// entry has to be matched with its button by name and not by index. A new group needs an entry
// here as well as its row there.
constexpr const char16_t* panels[] = {
    u"Nullpunktpanel",     u"Hilfslinienpanel", u"Linienpanel",  u"Flaechen1panel",
    u"Konstruieren1panel", u"werkzeug1panel",   u"Messen1panel", u"Verlaufpanel",
    u"Bitmappanel",        u"Architekturpanel", u"pfeilpanel",   u"Textpanel",
    u"Lupenpanel",
};
}  // namespace

// The span looks at a constant array with static storage, so it stays valid for the whole run, and
// a caller may keep it or pointers to its rows.
std::span<const Menuetabelle> hauptmenues() {
    return menues;
}

// The submenus that their parent row does not carry itself. Code that walks the menus to reach
// every command has to take this list too, as befehlskuerzel does.
std::span<const Menuetabelle> untermenues() {
    return untermenuetabellen;
}

std::span<const Menuetabelle> kontextmenues() {
    return kontextmenuetabellen;
}

// Gives out all seventeen rows, the three for selecting by property included, so a caller has to
// expect null in the delete and deselect columns.
std::span<const Artbefehl> artbefehle() {
    return arten;
}

// Finds the kind behind a menu item from any of its three names: Linien4 is the delete name of the
// lines row and returns that row. The result does not say which column matched, so a caller that
// has to tell selecting from deleting must know it in another way, for instance by which handler
// was called.
const Artbefehl* artbefehl(std::u16string_view name) {
    // The null test inside the loops has to come before the comparison: the property rows have
    // null names, and a string view must not be built from a null pointer.
    for (const Artbefehl& a : arten)
        for (const char16_t* n : {a.auswahlname, a.loeschname, a.abwahlname})
            if (n && name == n) return &a;
    return nullptr;
}

namespace {
// Searches a table and its submenus to any depth. A row is tested before its own submenu, and that
// submenu before the next row. The recursion ends at an empty span, which is what a row without a
// submenu has. The result points into the constant tables and is null when no row has the name.
const Befehl* befehlszeile(std::span<const Befehl> zeilen, std::u16string_view name) {
    for (const Befehl& b : zeilen) {
        if (name == b.name) return &b;
        // A hit further down is passed straight up; a miss gives null, and the loop goes on with
        // the next row.
        if (const Befehl* u = befehlszeile(b.eintraege, name)) return u;
    }
    return nullptr;
}
}  // namespace

// An unknown name and a row without a shortcut both give an empty sequence, so a caller cannot
// tell them apart. Hilfslinien3 is found inside the delete submenu of the edit menu and gives
// Ctrl+Q. Ausschneiden2 is below no row of the main menus and comes from the second list, with
// Ctrl+F5.
QKeySequence befehlskuerzel(std::u16string_view name) {
    // The loop variable hides the table of the same name; inside the loop it stands for the list
    // being searched, the main menus first and the separate submenus after them.
    for (const auto menues : {hauptmenues(), untermenues()})
        for (const Menuetabelle& t : menues)
            if (const Befehl* b = befehlszeile(t.befehle, name))
                return QKeySequence(QString::fromUtf16(b->kuerzel));
    return QKeySequence();
}

// The rows in table order, for callers that need all the keys; a single key press is better
// matched through flaechentaste, which also applies the rule for the numeric pad.
std::span<const Flaechentaste> flaechentasten() {
    return tasten;
}

// A row bound to the numeric pad fits only a key that came from there; a row without that mark
// fits either way. Key_Left sent by the pad with Num Lock off therefore acts like the arrow key,
// while Key_4 from the main keyboard finds nothing. A null result means the surface has no use for
// the key.
const Flaechentaste* flaechentaste(int taste, bool ziffernblock) {
    for (const Flaechentaste& t : tasten)
        if (t.taste == taste && (ziffernblock || !t.ziffernblock)) return &t;
    return nullptr;
}

// The same array that ToolBar3_Linien holds in leisten, so a pointer obtained from here and one
// from werkzeugknopfzeile can be compared directly.
std::span<const Werkzeugknopf> linienknoepfe() {
    return linien;
}

std::span<const Werkzeugleiste> werkzeugleisten() {
    return leisten;
}

// Walks the bars in order and returns the first row of that name, hidden buttons included.
// Capitals count: toolbutton3 finds the save button, ToolButton3 finds nothing. Names are
// converted to QString one after the other until one fits, so the cost grows with the position of
// the row. The pointer stays valid for the whole run.
const Werkzeugknopf* werkzeugknopfzeile(const QString& name) {
    for (const Werkzeugleiste& l : leisten)
        for (const Werkzeugknopf& k : l.knoepfe)
            if (QString::fromUtf16(k.name) == name) return &k;
    return nullptr;
}

// Group buttons stand in no bar, so werkzeugknopfzeile returns null for their names; this list is
// where they have to be looked up.
std::span<const Gruppenknopf> gruppenknoepfe() {
    return gruppen;
}

std::span<const char16_t* const> gruppenpanels() {
    return panels;
}

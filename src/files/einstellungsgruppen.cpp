/*
 * Moves the program's settings between memory and the settings file, one load and one save
 * function per group. Each function opens its own Einstellungsdatei and returns false, touching
 * nothing, when there is no settings path; a load otherwise returns true even if values were
 * missing or unreadable, and a save returns the result of speichern. Some values live in globals
 * instead of the option structs, and several of these are loaded by one group but saved by
 * another. Those loads must run before the other group's save, or the save replaces the stored
 * values with whatever the globals hold at that time.
 */
#include "files/einstellungsgruppen.h"

#include "files/einstellungsdatei.h"
#include "model/benutzerkoordinaten.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/systemkerndebugger.h"
#include "render/zeichentest.h"

namespace {

using S = QString;
// QStringLiteral builds the string at compile time and takes a literal only, so a key put together
// at run time is a literal plus S::number. The definition stands below the includes because a
// macro named T would also replace template parameters of that name in the headers.
#define T(x) QStringLiteral(x)

// Narrows without a range check: the value wraps modulo 256, so 300 becomes 44 and -1 becomes 255.
// Where a setting has a smaller valid range, the int has to be checked before it comes here, as
// projektoptionenladen does with the unit.
std::uint8_t u8(int v) {
    return static_cast<std::uint8_t>(v);
}

}  // namespace

// The caller has to fill p beforehand. The drawing, import, bitmap, symbol and main texture paths
// pass their present value as the default and so survive a missing key; the library paths, the
// numbered texture paths, KMQ and Autostart have no default and become empty.
bool standardpfadeladen(TStandardpfade& p) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S sek = T("Standardpfade");
    p.zeichnung = d.lesetext(sek, T("Standard_Zeichnung"), p.zeichnung);
    p.import = d.lesetext(sek, T("Standard_Import"), p.import);
    p.bitmaps = d.lesetext(sek, T("Standard_Bitmaps"), p.bitmaps);
    p.symbole = d.lesetext(sek, T("Standard_Symbole"), p.symbole);
    p.bibliothek1 = d.lesetext(sek, T("Bibliothek_1"));
    p.bibliothek2 = d.lesetext(sek, T("Bibliothek_2"));
    p.bibliothek3 = d.lesetext(sek, T("Bibliothek_3"));
    p.texturen = d.lesetext(sek, T("Texturen"), p.texturen);
    p.texturen1 = d.lesetext(sek, T("Texturen_1"));
    p.texturen2 = d.lesetext(sek, T("Texturen_2"));
    p.texturen3 = d.lesetext(sek, T("Texturen_3"));
    p.kmq = d.lesetext(sek, T("KMQ"));
    p.autostart = d.lesetext(sek, T("Autostart"));
    return true;
}

// Besides the paths this stores the global importfilter, in the section that importskalierungladen
// reads it from. That load has to come first in a run, otherwise the stored filter is replaced by
// the global's initial value.
bool standardpfadespeichern(const TStandardpfade& p) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S sek = T("Standardpfade");
    d.schreibetext(sek, T("Standard_Zeichnung"), p.zeichnung);
    d.schreibetext(sek, T("Standard_Import"), p.import);
    d.schreibetext(sek, T("Standard_Bitmaps"), p.bitmaps);
    d.schreibetext(sek, T("Standard_Symbole"), p.symbole);
    d.schreibetext(sek, T("Bibliothek_1"), p.bibliothek1);
    d.schreibetext(sek, T("Bibliothek_2"), p.bibliothek2);
    d.schreibetext(sek, T("Bibliothek_3"), p.bibliothek3);
    d.schreibetext(sek, T("Texturen"), p.texturen);
    d.schreibetext(sek, T("Texturen_1"), p.texturen1);
    d.schreibetext(sek, T("Texturen_2"), p.texturen2);
    d.schreibetext(sek, T("Texturen_3"), p.texturen3);
    d.schreibetext(sek, T("KMQ"), p.kmq);
    d.schreibetext(sek, T("Autostart"), p.autostart);
    // Section name and key must stay letter for letter the same as importsektion and the key in
    // importskalierungladen; a difference in either makes the filter fall back to its default at
    // the next load.
    d.schreibeint(T("Skalierungs-Maßstab oder Blattformat einstellen"), T("Importfilter"),
                  importfilter);
    return d.speichern();
}

// The caller's span sets how many entries are read, under the keys Datei0, Datei1 and so on. An
// entry without a key becomes an empty string, so nothing of the old contents of the list is left
// after a successful call.
bool dateilisteladen(std::span<QString> liste) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < liste.size(); ++i)
        liste[i] = d.lesetext(T("Dateien"), T("Datei") + S::number(i));
    return true;
}

// Writes one key per element and removes none. After a list of 10, saving a list of 4 replaces
// Datei0 to Datei3 and leaves Datei4 to Datei9 in the file, where a later load with a longer span
// finds them again. Empty entries are written too, which is how a slot is cleared.
bool dateilistespeichern(std::span<const QString> liste) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < liste.size(); ++i)
        d.schreibetext(T("Dateien"), T("Datei") + S::number(i), liste[i]);
    return d.speichern();
}

// The defaults are constants here, not the incoming values as in standardpfadeladen: a field whose
// key is missing is reset, whatever z held before. A new field needs the same key and a matching
// reader and writer type in zeichenhilfenspeichern.
bool zeichenhilfenladen(TZeichenhilfen& z) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Zeichenhilfen");
    // lesestrikt takes decimal text only, so "0x1" counts as a failure here and gives 1, while the
    // colours further down go through leseint, which also accepts hexadecimal.
    z.koordinatenmodus = u8(d.lesestrikt(s, T("Koordinaten in"), 1));
    z.groessenangaben = d.lesebool(s, T("Größenangaben"), true);
    z.fadenkreuz = d.lesebool(s, T("Fadenkreuz"), true);
    z.referenzpunktzeigen = d.lesebool(s, T("Refpoint"), true);
    z.nullpunktsichtbar = d.lesebool(s, T("Nullpunkt sichtbar"), true);
    z.blattrandzeigen = d.lesebool(s, T("Blattrand"), true);
    z.layoutmodus = d.lesebool(s, T("Layoutmodus"), true);
    z.rasterabstandx = d.lesereal(s, T("Rasterabstand"), 10.0);
    z.rasterabstandy = d.lesereal(s, T("YRasterabstand"), 10.0);
    z.rasterwinkel = d.lesereal(s, T("Rasterwinkel"), 0.0);
    z.rastermassstabsabhaengig = d.lesebool(s, T("RasterMasstabsabhaengig"), false);
    z.winkelraster = d.lesebool(s, T("WinkelRaster"), false);
    z.winkelschrittweite = d.lesereal(s, T("Schrittweite"), 15.0);
    z.winkelrasterimmer = d.lesebool(s, T("ImmerBenutzen"), false);
    z.orthogonal = d.lesebool(s, T("Orthogonal"), false);
    z.laengenraster = d.lesebool(s, T("LaengenRaster"), false);
    z.fangaktiv = d.lesebool(s, T("Fangaktiv"), true);
    z.fangradius = u8(d.lesestrikt(s, T("Fangradius"), 5));
    z.fangenafap = d.lesebool(s, T("Fangen_afap"), true);
    z.fangensfap = d.lesebool(s, T("Fangen_sfap"), true);
    z.fangensfsp = d.lesebool(s, T("Fangen_sfsp"), true);
    // The keys a1 to a4 are tied to their fields only by these lines and the four in
    // zeichenhilfenspeichern, so both places have to change together.
    z.auswahlaktivefolie = d.lesebool(s, T("a1"), true);
    z.auswahlsichtbarefolien = d.lesebool(s, T("a2"), true);
    z.auswahlalleplanteile = d.lesebool(s, T("a3"), false);
    z.planteilbeiklick = d.lesebool(s, T("a4"), true);
    z.editiertevermassungzeigen = d.lesebool(s, T("EditierteVermassung"), true);
    z.symbolezeigen = d.lesebool(s, T("Gruppen"), true);
    // A global with a section of its own that is loaded and saved along with the drawing aids; z
    // does not carry it.
    updatepruefung = d.lesebool(T("Updates"), T("automatisch"), false);
    z.platzhalterzeigen = d.lesebool(s, T("Projektdaten"), false);
    z.primaerfarbe = d.leseint(s, T("Primärfarbe"), 0);
    z.sekundaerfarbe = d.leseint(s, T("Sekundärfarbe"), 16581375);
    return true;
}

// Mirror of zeichenhilfenladen. The order of the keys does not matter, but key text, section and
// kind of value do: a real written where the load uses lesestrikt would not convert and would give
// the default.
bool zeichenhilfenspeichern(const TZeichenhilfen& z) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Zeichenhilfen");
    d.schreibeint(s, T("Koordinaten in"), z.koordinatenmodus);
    d.schreibebool(s, T("Größenangaben"), z.groessenangaben);
    d.schreibebool(s, T("Fadenkreuz"), z.fadenkreuz);
    d.schreibebool(s, T("Refpoint"), z.referenzpunktzeigen);
    d.schreibebool(s, T("Nullpunkt sichtbar"), z.nullpunktsichtbar);
    d.schreibebool(s, T("Blattrand"), z.blattrandzeigen);
    d.schreibebool(s, T("Layoutmodus"), z.layoutmodus);
    d.schreibereal(s, T("Rasterabstand"), z.rasterabstandx);
    d.schreibereal(s, T("YRasterabstand"), z.rasterabstandy);
    d.schreibereal(s, T("Rasterwinkel"), z.rasterwinkel);
    d.schreibebool(s, T("RasterMasstabsabhaengig"), z.rastermassstabsabhaengig);
    d.schreibebool(s, T("WinkelRaster"), z.winkelraster);
    d.schreibereal(s, T("Schrittweite"), z.winkelschrittweite);
    d.schreibebool(s, T("ImmerBenutzen"), z.winkelrasterimmer);
    d.schreibebool(s, T("Orthogonal"), z.orthogonal);
    d.schreibebool(s, T("LaengenRaster"), z.laengenraster);
    d.schreibebool(s, T("Fangaktiv"), z.fangaktiv);
    d.schreibeint(s, T("Fangradius"), z.fangradius);
    d.schreibebool(s, T("Fangen_afap"), z.fangenafap);
    d.schreibebool(s, T("Fangen_sfap"), z.fangensfap);
    d.schreibebool(s, T("Fangen_sfsp"), z.fangensfsp);
    d.schreibebool(s, T("a1"), z.auswahlaktivefolie);
    d.schreibebool(s, T("a2"), z.auswahlsichtbarefolien);
    d.schreibebool(s, T("a3"), z.auswahlalleplanteile);
    d.schreibebool(s, T("a4"), z.planteilbeiklick);
    d.schreibebool(s, T("EditierteVermassung"), z.editiertevermassungzeigen);
    d.schreibebool(s, T("Gruppen"), z.symbolezeigen);
    d.schreibebool(s, T("Projektdaten"), z.platzhalterzeigen);
    d.schreibeint(s, T("Primärfarbe"), z.primaerfarbe);
    d.schreibeint(s, T("Sekundärfarbe"), z.sekundaerfarbe);
    d.schreibebool(T("Updates"), T("automatisch"), updatepruefung);
    return d.speichern();
}

namespace {
// Default widths in mm and default colours, indexed by pen number. Entry 0 of the widths is a
// placeholder that keeps index and pen number equal, since the width loop starts at pen 1. The
// colours have red in the low byte: 255 is pure red, 16711680 pure blue, and 33023 (0x0080FF) is
// red 255 with green 128.
constexpr double normbreiten[9] = {0.0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
constexpr std::int32_t normfarben[9] = {8421504,  33023,    0,        65535, 255,
                                        16711680, 16711935, 16776960, 65280};
}  // namespace

// Fills both tables from pen 0 to maxstifte and then sets the global pen and line style choices
// from the section "Stifte". Those globals are written back by sichtbarbuttonsspeichern and not by
// stiftbreitenspeichern, so this load has to run before that save.
bool stiftbreitenladen(std::array<std::int64_t, maxstifte + 1>& breiten,
                       std::array<std::int32_t, maxstifte + 1>& farben, std::uint8_t& normbreite) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Stiftbreiten");
    normbreite = d.lesebool(s, T("Normbreite"), true);
    // Pen 0 has width 0 whatever the file says, although stiftbreitenspeichern writes a
    // StiftBreite0 key as well.
    breiten[0] = 0;
    for (int i = 1; i <= maxstifte; ++i) {
        // The test against 8 also keeps the index inside the nine-entry table; pens above 8 start
        // at 1 mm.
        const double standard = i <= 8 ? normbreiten[i] : 1.0;
        // Widths are held as whole ten-thousandths of a mm: 0.35 in the file becomes 3500.
        // Rounding is needed because the product of a decimal fraction can land just below the
        // whole number, and plain truncation would then lose one unit.
        breiten[i] =
            platform::round64(d.lesereal(s, T("StiftBreite") + S::number(i), standard) * 10000.0);
    }
    for (int i = 0; i <= maxstifte; ++i) {
        const S k = T("StiftFarbe") + S::number(i);
        // The conditional reads normfarben only for pens 0 to 8, so the table is never indexed
        // past its end. Those pens also accept hexadecimal colours; higher pens take decimal text
        // only and start with 8421504, a grey with 128 in each channel.
        farben[i] = i <= 8 ? d.leseint(s, k, normfarben[i]) : d.lesestrikt(s, k, 8421504);
    }
    const S st = T("Stifte");
    aktstift = u8(d.leseint(st, T("Zeichenstift"), 3));
    wandstift = u8(d.leseint(st, T("Wandstift"), 3));
    tuerstift = u8(d.leseint(st, T("Tuerstift"), 3));
    fensterstift = u8(d.leseint(st, T("Fensterstift"), 3));
    nischenstift = u8(d.leseint(st, T("Nischenstift"), 3));
    nischenstil = u8(d.leseint(st, T("Nischenstil"), 1));
    wandstil = u8(d.leseint(st, T("Wandstil"), 1));
    bruestungsstift = u8(d.leseint(st, T("Brüstungsstift"), 3));
    return true;
}

// Inverse of the tables in stiftbreitenladen. The two loops must agree on the key names and on the
// factor 10000, or the widths change with each load and save.
bool stiftbreitenspeichern(const std::array<std::int64_t, maxstifte + 1>& breiten,
                           const std::array<std::int32_t, maxstifte + 1>& farben,
                           std::uint8_t normbreite) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Stiftbreiten");
    d.schreibebool(s, T("Normbreite"), normbreite);
    for (int i = 0; i <= maxstifte; ++i) {
        // The divisor has to be a double: 3500 / 10000.0 gives 0.35, while an integer division
        // would give 0 for widths below 1 mm.
        d.schreibereal(s, T("StiftBreite") + S::number(i), breiten[i] / 10000.0);
        d.schreibeint(s, T("StiftFarbe") + S::number(i), farben[i]);
    }
    return d.speichern();
}

// Missing keys reset the fields to the constants given here. The colour default 65280 is pure
// green, as red is in the low byte. The colons in some of the keys are part of the key text.
bool werkzeugeinstellungenladen(TWerkzeugOpt& w) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Werkzeugeinstellungen");
    w.abrundungsradius = d.lesereal(s, T("Abrundungsradius:"), 5.0);
    w.fasenlaenge = d.lesereal(s, T("Fasenlänge:"), 5.0);
    w.blinkmodus = d.lesebool(s, T("Blinkmodus"), false);
    w.markierungsfarbe = d.leseint(s, T("Farbe"), 65280);
    w.nuraktive = d.lesebool(s, T("Nuraktive"), false);
    // This flag is a global and not part of w, but it shares the section and is written back by
    // werkzeugeinstellungenspeichern.
    eigenschaftenuebernehmen = d.lesebool(s, T("Übernehmen"), false);
    return true;
}

bool werkzeugeinstellungenspeichern(const TWerkzeugOpt& w) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Werkzeugeinstellungen");
    d.schreibereal(s, T("Abrundungsradius:"), w.abrundungsradius);
    d.schreibereal(s, T("Fasenlänge:"), w.fasenlaenge);
    d.schreibebool(s, T("Blinkmodus"), w.blinkmodus);
    d.schreibeint(s, T("Farbe"), w.markierungsfarbe);
    d.schreibebool(s, T("Nuraktive"), w.nuraktive);
    d.schreibebool(s, T("Übernehmen"), eigenschaftenuebernehmen);
    return d.speichern();
}

// Reads only the five values that belong to h. Four more keys of the same section are held in
// globals and are read by graueinstellungenladen.
bool hilfslinienladen(THilfslinienOpt& h) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Hilfslinien");
    h.art = d.leseint(s, T("Art"), 5);
    h.verschiebbar = d.lesebool(s, T("verschiebbar"), true);
    h.farbe = d.lesestrikt(s, T("Farbe"), 0);
    h.teilung = d.lesereal(s, T("Teilung"), 50.0);
    h.winkel = d.lesereal(s, T("Winkel"), 45.0);
    return true;
}

// Writes the whole section, the values of h and the four globals below. Since the globals get
// their stored values in graueinstellungenladen, that function has to run before the first call of
// this one, or the saved distances, angle and divider are overwritten.
bool hilfslinienspeichern(const THilfslinienOpt& h) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Hilfslinien");
    d.schreibeint(s, T("Art"), h.art);
    d.schreibebool(s, T("verschiebbar"), h.verschiebbar);
    d.schreibeint(s, T("Farbe"), h.farbe);
    d.schreibereal(s, T("Teilung"), h.teilung);
    d.schreibereal(s, T("Winkel"), h.winkel);
    d.schreibereal(s, T("Abstand"), hilfslinienabstand);
    d.schreibereal(s, T("PAbstand"), konstruktionsabstand);
    d.schreibereal(s, T("kwinkel"), konstruktionswinkel);
    d.schreibereal(s, T("kteiler"), konstruktionsteiler);
    return d.speichern();
}

// Both results are byte references, so swapped arguments would compile without a warning: folien
// comes first in the parameters although planteile is read first. The guide line globals loaded
// below are saved by hilfslinienspeichern, not by graueinstellungenspeichern.
bool graueinstellungenladen(std::uint8_t& folien, std::uint8_t& planteile) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    planteile = d.lesebool(T("Graueinstellungen"), T("Planteile"), false);
    folien = d.lesebool(T("Graueinstellungen"), T("Folien"), false);
    const S s = T("Hilfslinien");
    hilfslinienabstand = d.lesereal(s, T("Abstand"), 1.0);
    konstruktionsabstand = d.lesereal(s, T("PAbstand"), 1.0);
    konstruktionswinkel = d.lesereal(s, T("kwinkel"), 45.0);
    konstruktionsteiler = d.lesereal(s, T("kteiler"), 50.0);
    return true;
}

bool graueinstellungenspeichern(std::uint8_t folien, std::uint8_t planteile) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    d.schreibebool(T("Graueinstellungen"), T("Planteile"), planteile);
    d.schreibebool(T("Graueinstellungen"), T("Folien"), folien);
    return d.speichern();
}

// The caller names the section for the button states, so several button groups can share this
// code; a button without a key reads as 0. The text, print, zoom and other globals have fixed
// sections and are read again on each call, whatever sektion is, which discards changes to them
// that were not saved.
bool fangenbuttonsladen(const QString& sektion, std::span<std::uint8_t> gedrueckt) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < gedrueckt.size(); ++i)
        gedrueckt[i] = d.lesebool(sektion, T("Button") + S::number(i), false);
    const S t = T("Texteinstellungen");
    // These values are kept as text and not converted here, so a size such as "3,5" goes in and
    // out as it was entered. The key spelling "DefTextHeigth" must stay as it is in both
    // functions, because existing files are looked up by it.
    deffontname = d.lesetext(t, T("DefFontName"), T("Arial"));
    deftexthoehe = d.lesetext(t, T("DefTextHeigth"), T("3,5"));
    zeilenbreite = d.lesetext(t, T("Zeilenbreite"), T("150"));
    zeilenabstand = d.lesetext(t, T("Zeilenabstand"), T("100"));
    absatzformat = d.lesetext(t, T("Absatzformat"), T("4"));
    editorzoom = d.lesestrikt(t, T("Editorzoom"), 5);
    // A failed conversion returns the default 0, which looks just like a stored 0, so the two
    // flags are needed to tell them apart.
    bool f1 = false, f2 = false;
    textfarbe1 = d.lesestrikt(t, T("Farbe1"), 0, &f1);
    textfarbe2 = d.lesestrikt(t, T("Farbe2"), 0, &f2);
    // The two colours are valid only as a pair: with Farbe1=255 and Farbe2=abc, the first converts
    // and the second does not, and both end up as 0. A merely missing key is no failure and leaves
    // the other colour alone.
    if (f1 || f2) textfarbe1 = textfarbe2 = 0;
    umfangangeben = d.lesebool(T("Vermassung"), T("Umfang"), false);
    symbolkatalogzeigen = d.lesebool(T("Symbolkatalog"), T("zeigen"), false);
    gruppenmitnamen = d.lesebool(T("Gruppen"), T("mit Namen"), true);
    druckenkeinehilfslinien = d.lesebool(T("Drucken"), T("Keine Hilfslinien"), false);
    zoommausrad = d.lesebool(T("Zoom"), T("Mausrad"), true);
    schutzsperre = d.lesebool(T("Schutz"), T("nicht zeichnen"), false);
    return true;
}

// Writes the button states to the caller's section and the shared globals to their fixed ones.
// Calling it for one button group therefore also saves the current text, print and zoom settings.
bool fangenbuttonsspeichern(const QString& sektion, std::span<const std::uint8_t> gedrueckt) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < gedrueckt.size(); ++i)
        d.schreibebool(sektion, T("Button") + S::number(i), gedrueckt[i]);
    const S t = T("Texteinstellungen");
    d.schreibetext(t, T("DefFontName"), deffontname);
    d.schreibetext(t, T("DefTextHeigth"), deftexthoehe);
    d.schreibetext(t, T("Zeilenbreite"), zeilenbreite);
    d.schreibetext(t, T("Zeilenabstand"), zeilenabstand);
    d.schreibetext(t, T("Absatzformat"), absatzformat);
    d.schreibeint(t, T("Editorzoom"), editorzoom);
    d.schreibeint(t, T("Farbe1"), textfarbe1);
    d.schreibeint(t, T("Farbe2"), textfarbe2);
    d.schreibebool(T("Symbolkatalog"), T("zeigen"), symbolkatalogzeigen);
    d.schreibebool(T("Gruppen"), T("mit Namen"), gruppenmitnamen);
    // fensterhoehe is read by vermassungladen and written only here, so the dimension settings
    // have to be loaded before the first call; otherwise the stored height is lost.
    d.schreibereal(T("Vermassung"), T("Fensterhoehe"), fensterhoehe);
    d.schreibebool(T("Vermassung"), T("Umfang"), umfangangeben);
    d.schreibebool(T("Drucken"), T("Keine Hilfslinien"), druckenkeinehilfslinien);
    d.schreibebool(T("Zoom"), T("Mausrad"), zoommausrad);
    d.schreibebool(T("Schutz"), T("nicht zeichnen"), schutzsperre);
    return d.speichern();
}

// Same key scheme as fangenbuttonsladen, but a missing key gives true, so a section that is not in
// the file yet starts with all buttons set. Only the span is changed, no globals.
bool sichtbarbuttonsladen(const QString& sektion, std::span<std::uint8_t> gedrueckt) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < gedrueckt.size(); ++i)
        gedrueckt[i] = d.lesebool(sektion, T("Button") + S::number(i), true);
    return true;
}

// Also stores the pen and line style globals that stiftbreitenladen reads, for whichever button
// section is being saved. That load has to come first, or the stored pens are replaced.
bool sichtbarbuttonsspeichern(const QString& sektion, std::span<const std::uint8_t> gedrueckt) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    for (std::size_t i = 0; i < gedrueckt.size(); ++i)
        d.schreibebool(sektion, T("Button") + S::number(i), gedrueckt[i]);
    const S st = T("Stifte");
    d.schreibeint(st, T("Zeichenstift"), aktstift);
    d.schreibeint(st, T("Wandstift"), wandstift);
    d.schreibeint(st, T("Wandstil"), wandstil);
    d.schreibeint(st, T("Tuerstift"), tuerstift);
    d.schreibeint(st, T("Fensterstift"), fensterstift);
    d.schreibeint(st, T("Nischenstift"), nischenstift);
    d.schreibeint(st, T("Nischenstil"), nischenstil);
    d.schreibeint(st, T("Brüstungsstift"), bruestungsstift);
    return d.speichern();
}

// The byte is widened to long long by schreibeint's parameter and so is written as a number, 20 as
// "20", not as a character.
bool undoschrittespeichern(std::uint8_t tiefe) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    d.schreibeint(T("Undoschritte"), T("Anzahl"), tiefe);
    return d.speichern();
}

// Sizes are stored in cm and held twice, as the text for display and as a number in mm. Both
// always come from the same source, so they cannot disagree after a load.
bool architektureinstellungenladen() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Architektur");
    // Reads the text first and converts it itself, because lesereal would return only the number.
    // "36.5" gives 365 mm. Text that makes zahllesen throw is counted as a failure like those
    // inside the readers, and then text and number both go back to the default. The defaults must
    // themselves be convertible, since the second zahllesen call stands outside the try block.
    const auto lesen = [&](const S& key, const S& standard, QString& text, double& mm) {
        text = d.lesetext(s, key, standard);
        try {
            mm = zahllesen(text) * 10.0;
        } catch (...) {
            ++einstellungsfehler;
            text = standard;
            mm = zahllesen(standard) * 10.0;
        }
    };
    lesen(T("Wand"), T("36.5"), wandtext, wanddicke);
    lesen(T("Tür"), T("101"), tuertext, tuerbreite);
    lesen(T("Fenster"), T("126"), fenstertext, fensterbreite);
    wandschraffiert = d.lesebool(s, T("Schraffur"), true);
    return true;
}

// Saves from the mm numbers and not from the texts: 365 is written as 36.5 in the locale's format.
// Code that changes only wandtext, tuertext or fenstertext therefore changes nothing in the file.
bool architektureinstellungenspeichern() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Architektur");
    d.schreibereal(s, T("Wand"), wanddicke / 10.0);
    d.schreibereal(s, T("Tür"), tuerbreite / 10.0);
    d.schreibereal(s, T("Fenster"), fensterbreite / 10.0);
    d.schreibebool(s, T("Schraffur"), wandschraffiert);
    return d.speichern();
}

// Fills p with the sheet size, unit and scale. The sheet sides are narrowed to 16 bits, so the
// stored values have to stay within 32767.
bool projektoptionenladen(TProjektopt& p) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Projektoptionen");
    p.blattbreite = static_cast<std::int16_t>(d.lesestrikt(s, T("varBlattformatBreite:"), 390));
    p.blatthoehe = static_cast<std::int16_t>(d.lesestrikt(s, T("varBlattformatHöhe:"), 270));
    p.einheitenname = d.lesetext(s, T("Einheitenname"), T("m"));
    const int einheit = d.lesestrikt(s, T("Einheit"), 3);
    // Checked as an int before narrowing, as 256 would otherwise turn into the valid unit 0.
    // Anything outside 0 to 8 gives unit 3 together with the name "m", so that number and name
    // still match.
    if (einheit < 0 || einheit > 8) {
        p.einheit = 3;
        p.einheitenname = T("m");
    } else {
        p.einheit = u8(einheit);
    }
    p.einheitenfaktor = d.lesereal(s, T("Faktor"), 0.001);
    p.massstab = d.lesereal(s, T("Maßstab"), 100.0);
    aktiverdrucker = d.lesetext(T("Druckereinstellungen"), T("Aktiver Drucker)"));
    return true;
}

bool projektoptionenspeichern(const TProjektopt& p) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Projektoptionen");
    d.schreibeint(s, T("varBlattformatBreite:"), p.blattbreite);
    d.schreibeint(s, T("varBlattformatHöhe:"), p.blatthoehe);
    d.schreibetext(s, T("Einheitenname"), p.einheitenname);
    d.schreibeint(s, T("Einheit"), p.einheit);
    d.schreibereal(s, T("Faktor"), p.einheitenfaktor);
    d.schreibereal(s, T("Maßstab"), p.massstab);
    return d.speichern();
}

// Fills v and the globals that share the section "Vermassung". The ampersands and colons are part
// of the key text; without them the stored values would no longer be found. The byte fields go
// through u8 without a range check.
bool vermassungladen(TVermassOpt& v) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Vermassung");
    v.architektenstil = u8(d.lesestrikt(s, T("&architektengerechte Darstellung"), 4));
    v.textautomatisch = u8(d.lesestrikt(s, T("&Maßtext automatisch positionieren"), 0));
    v.masslinienueberstand = static_cast<float>(d.lesereal(s, T("MaßlinienÜberstand:"), 1.5));
    v.masslinienstift = u8(d.lesestrikt(s, T("MaßlinienStift:"), 3));
    v.hilfslinienstift = u8(d.lesestrikt(s, T("MaßlinienHilfslinienstift"), 3));
    v.hilfslinienlaenge = static_cast<float>(d.lesereal(s, T("MaßhilfslinienLänge:"), 2.5));
    v.hilfslinienueberstand = static_cast<float>(d.lesereal(s, T("MaßhilfslinienÜberstand:"), 2.5));
    v.begrenzungsgroesse =
        static_cast<float>(d.lesereal(s, T("MaßlinienbegrenzungenGröße:"), 1.414));
    v.begrenzungsstift = u8(d.lesestrikt(s, T("MaßlinienbegrenzungenStift:"), 3));
    v.symbollaenge = d.lesereal(s, T("Symbollänge:"), 20.0);
    v.schrift = d.lesetext(s, T("Font:"), T("Arial"));
    v.texthoehe = static_cast<float>(d.lesereal(s, T("Texthöhe:"), 3.5));
    v.toleranztexthoehe = static_cast<float>(d.lesereal(s, T("tth"), 2.5));
    v.editfarbe = d.lesestrikt(s, T("EditFarbe"), 16711871);
    v.editdrucken = d.lesebool(s, T("EditDrucken"), false);
    v.texthoeheabhaengig = d.lesebool(s, T("mastexthoeheabhaengig"), false);
    auchbeimmessen = d.lesebool(s, T("AuchbeimMessen"), false);
    v.masslinienabstand = d.lesereal(s, T("Masslinienabstand"), 10.0);
    v.textposition = u8(d.lesestrikt(s, T("mtp"), 0));
    v.symbolschalter = u8(d.lesestrikt(s, T("flags"), 0));
    v.toleranzschalter = u8(d.lesestrikt(s, T("tol"), 0));
    v.ende = u8(d.lesestrikt(s, T("ende"), 0));
    v.toleranz1 = d.lesetext(s, T("tol1"));
    v.toleranz2 = d.lesetext(s, T("tol2"));
    v.mlabstand = d.lesereal(s, T("mlabstand"), 10.0);
    // Belongs to the same section but is written by fangenbuttonsspeichern; vermassungspeichern
    // leaves the key as it is.
    fensterhoehe = d.lesereal(s, T("Fensterhoehe"), 1000.0);
    messtexthoehe = static_cast<std::int16_t>(d.lesestrikt(s, T("messtexthoehe"), 16));
    vortextflag = d.lesebool(s, T("Vortextflag"), false);
    nachtextflag = d.lesebool(s, T("Nachtextflag"), false);
    vortext = d.lesetext(s, T("Vortext"));
    nachtext = d.lesetext(s, T("Nachtext"));
    return true;
}

// Writes the fields of v and the measuring and prefix or suffix text globals. The keys
// Fensterhoehe and Umfang of the same section are left to fangenbuttonsspeichern.
bool vermassungspeichern(const TVermassOpt& v) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Vermassung");
    d.schreibeint(s, T("&architektengerechte Darstellung"), v.architektenstil);
    d.schreibeint(s, T("&Maßtext automatisch positionieren"), v.textautomatisch);
    d.schreibereal(s, T("MaßlinienÜberstand:"), v.masslinienueberstand);
    d.schreibeint(s, T("MaßlinienStift:"), v.masslinienstift);
    d.schreibeint(s, T("MaßlinienHilfslinienstift"), v.hilfslinienstift);
    d.schreibereal(s, T("MaßhilfslinienLänge:"), v.hilfslinienlaenge);
    d.schreibereal(s, T("MaßhilfslinienÜberstand:"), v.hilfslinienueberstand);
    d.schreibereal(s, T("MaßlinienbegrenzungenGröße:"), v.begrenzungsgroesse);
    d.schreibeint(s, T("MaßlinienbegrenzungenStift:"), v.begrenzungsstift);
    d.schreibereal(s, T("Symbollänge:"), v.symbollaenge);
    d.schreibetext(s, T("Font:"), v.schrift);
    d.schreibereal(s, T("Texthöhe:"), v.texthoehe);
    d.schreibereal(s, T("tth"), v.toleranztexthoehe);
    d.schreibeint(s, T("EditFarbe"), v.editfarbe);
    d.schreibebool(s, T("EditDrucken"), v.editdrucken);
    d.schreibebool(s, T("AuchbeimMessen"), auchbeimmessen);
    d.schreibebool(s, T("mastexthoeheabhaengig"), v.texthoeheabhaengig);
    d.schreibereal(s, T("Masslinienabstand"), v.masslinienabstand);
    d.schreibeint(s, T("mtp"), v.textposition);
    d.schreibeint(s, T("flags"), v.symbolschalter);
    d.schreibeint(s, T("tol"), v.toleranzschalter);
    d.schreibeint(s, T("ende"), v.ende);
    d.schreibetext(s, T("tol1"), v.toleranz1);
    d.schreibetext(s, T("tol2"), v.toleranz2);
    d.schreibereal(s, T("mlabstand"), v.mlabstand);
    d.schreibeint(s, T("messtexthoehe"), messtexthoehe);
    d.schreibebool(s, T("Vortextflag"), vortextflag);
    d.schreibebool(s, T("Nachtextflag"), nachtextflag);
    d.schreibetext(s, T("Vortext"), vortext);
    d.schreibetext(s, T("Nachtext"), nachtext);
    return d.speichern();
}

// Loads the saving and DXF options into o, and the export and print globals from their own
// sections. speicheroptionenspeichern writes the section "Speichern" only.
bool speicheroptionenladen(TSpeicherOptionen& o) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Speichern");
    o.autosaveaktiv = d.lesebool(s, T("Automatisch speichern"), true);
    o.intervall = d.lesestrikt(s, T("Alle"), 600000);
    o.sicherheitskopie = d.lesebool(s, T("Sicherheitskopie anlegen"), true);
    o.autosaveloeschen = d.lesebool(s, T("Autosave loeschen"), false);
    o.beiprogrammende = d.lesestrikt(s, T("bei Programmende"), 1);
    o.dxfschraffur = d.lesebool(s, T("DXFSchraffur"), true);
    o.dxfhilfslinien = d.lesebool(s, T("DXFHilfslinien"), true);
    o.dxfunsichtbar = d.lesebool(s, T("DXFunsichtbar"), true);
    o.eigenerordner = d.lesebool(s, T("Autosaveverzeichnis"), false);
    o.ordner = d.lesetext(s, T("Autosavepfad"));
    planexportaktiv = d.lesebool(T("PLA-Export"), T("aktiv"), false);
    const S dr = T("Drucken");
    druckmethode = u8(d.lesestrikt(dr, T("Funktion"), 0));
    const int segmente = d.lesestrikt(dr, T("Segmente"), 1);
    // Only 0, 1 and 2 are accepted; 3 or -1 gives 1. The test uses the int, because after
    // narrowing 256 would pass as 0.
    drucksegmente = u8(segmente < 0 || segmente > 2 ? 1 : segmente);
    texturgrenze = d.lesebool(dr, T("Texturgrenze"), true);
    // Not the same setting as the key "Keine Hilfslinien" in this section, which
    // fangenbuttonsladen reads into another global.
    hilfsliniennichtdrucken = d.lesebool(dr, T("Hilfslinien"), false);
    pdfoptimieren = d.lesebool(dr, T("PDFoptimieren"), false);
    // Reset on each load and not taken from the file, so a value set earlier in the run does not
    // outlive this call.
    druckstretch0 = druckstretch1 = 0;
    return true;
}

bool speicheroptionenspeichern(const TSpeicherOptionen& o) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Speichern");
    d.schreibebool(s, T("Automatisch speichern"), o.autosaveaktiv);
    d.schreibeint(s, T("Alle"), o.intervall);
    d.schreibebool(s, T("Sicherheitskopie anlegen"), o.sicherheitskopie);
    d.schreibebool(s, T("Autosave loeschen"), o.autosaveloeschen);
    d.schreibeint(s, T("bei Programmende"), o.beiprogrammende);
    d.schreibebool(s, T("DXFSchraffur"), o.dxfschraffur);
    d.schreibebool(s, T("DXFHilfslinien"), o.dxfhilfslinien);
    d.schreibebool(s, T("DXFunsichtbar"), o.dxfunsichtbar);
    d.schreibebool(s, T("Autosaveverzeichnis"), o.eigenerordner);
    d.schreibetext(s, T("Autosavepfad"), o.ordner);
    return d.speichern();
}

// All six values are reset to these defaults when their keys are missing. Both overhangs are kept,
// the relative and the absolute one, so switching relativerueberstand does not lose the other
// number.
bool freihandladen(TFreihandOpt& f) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("FreihandLinien");
    f.ueberstandrelativ = d.lesereal(s, T("Überstand relativ"), 10.0);
    f.ueberstandabsolut = d.lesereal(s, T("Überstand absolut"), 3.0);
    f.auslenkung = d.lesereal(s, T("Auslenkung"), 8.0);
    f.faktor = d.lesereal(s, T("Faktor"), 3.0);
    f.relativerueberstand = d.lesebool(s, T("Relativer Überstand"), false);
    f.beschleunigt = d.lesebool(s, T("Beschleunigte Bildschirmdarstellung"), true);
    return true;
}

bool freihandspeichern(const TFreihandOpt& f) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("FreihandLinien");
    d.schreibereal(s, T("Überstand relativ"), f.ueberstandrelativ);
    d.schreibereal(s, T("Überstand absolut"), f.ueberstandabsolut);
    d.schreibereal(s, T("Auslenkung"), f.auslenkung);
    d.schreibereal(s, T("Faktor"), f.faktor);
    d.schreibebool(s, T("Relativer Überstand"), f.relativerueberstand);
    d.schreibebool(s, T("Beschleunigte Bildschirmdarstellung"), f.beschleunigt);
    return d.speichern();
}

// The sizes stay ints, while the four selectors are narrowed to bytes without a range check.
// leseint also accepts hexadecimal, so "0x280" reads as 640.
bool bildexportladen(TBildexportOpt& b) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("BitmapSpeichern");
    b.breite = d.leseint(s, T("Breite"), 640);
    b.hoehe = d.leseint(s, T("Hoehe"), 480);
    b.aufloesung = u8(d.leseint(s, T("Aufloesung"), 4));
    b.format = u8(d.leseint(s, T("Format"), 0));
    b.farben = u8(d.leseint(s, T("Farben"), 0));
    b.qualitaet = u8(d.leseint(s, T("Qualitaet"), 0));
    return true;
}

bool bildexportspeichern(const TBildexportOpt& b) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("BitmapSpeichern");
    d.schreibeint(s, T("Breite"), b.breite);
    d.schreibeint(s, T("Hoehe"), b.hoehe);
    d.schreibeint(s, T("Aufloesung"), b.aufloesung);
    d.schreibeint(s, T("Format"), b.format);
    d.schreibeint(s, T("Farben"), b.farben);
    d.schreibeint(s, T("Qualitaet"), b.qualitaet);
    return d.speichern();
}

namespace {
// Shared by the two import functions, while standardpfadespeichern repeats the same text. As a
// namespace-scope object it is built during start-up, so the import functions must not be called
// from the constructor of a global in another source file, which might run earlier.
const S importsektion = T("Skalierungs-Maßstab oder Blattformat einstellen");
}

// Unit index and factor are accepted only as a pair, while the import filter is read on its own.
bool importskalierungladen(TImportOpt& i) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    // The readers report failures only through this running counter, so its value before the two
    // reads is kept and compared afterwards.
    const int fehler = einstellungsfehler;
    i.einheitindex = d.leseint(importsektion, T("Import-EinheitIndex"), 0);
    i.faktor = d.lesereal(importsektion, T("Import-EinheitFaktor"), 1000.0);
    // One failure resets both: index 2 with an unreadable factor gives 0 and 1000.0, not 2 with a
    // factor that does not belong to it. A missing factor is no failure and leaves index 2 with
    // 1000.0.
    if (einstellungsfehler != fehler) {
        i.einheitindex = 0;
        i.faktor = 1000.0;
    }
    // Read after the comparison, so a filter that does not convert gives 1 without resetting the
    // pair above.
    importfilter = d.leseint(importsektion, T("Importfilter"), 1);
    return true;
}

// Writes the pair only; importfilter is saved by standardpfadespeichern.
bool importskalierungspeichern(const TImportOpt& i) {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    d.schreibeint(importsektion, T("Import-EinheitIndex"), i.einheitindex);
    d.schreibereal(importsektion, T("Import-EinheitFaktor"), i.faktor);
    return d.speichern();
}

bool clipboardladen() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    zwischenablageexport = d.leseint(T("Clipboard"), T("Clipboardexport"), 0);
    return true;
}

bool clipboardspeichern() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    d.schreibeint(T("Clipboard"), T("Clipboardexport"), zwischenablageexport);
    return d.speichern();
}

// Fills globals only, so callers see the new colours without passing anything. This
// markierungsfarbe is a byte and separate from the field of the same name in TWerkzeugOpt, which
// is stored in another section as a colour value.
bool darstellungladen() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Darstellung");
    fadenkreuzfarbe = d.leseint(s, T("Fadenkreuz"), 0);
    referenzpunktfarbe = d.leseint(s, T("Referenzpunkt"), 0);
    zeichenobjektfarbe = d.leseint(s, T("Objekte"), 2);
    markierungsfarbe = u8(d.leseint(s, T("Markierung"), 3));
    return true;
}

bool darstellungspeichern() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Darstellung");
    d.schreibeint(s, T("Fadenkreuz"), fadenkreuzfarbe);
    d.schreibeint(s, T("Referenzpunkt"), referenzpunktfarbe);
    d.schreibeint(s, T("Objekte"), zeichenobjektfarbe);
    d.schreibeint(s, T("Markierung"), markierungsfarbe);
    return d.speichern();
}

// The transfer choice is an integer with default 0 and is taken over without a range check; the
// two flags are on when their keys are missing.
bool ebeneaktivierenladen() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Ebene aktivieren");
    objekttransfer = d.leseint(s, T("Objekttransfer"), 0);
    objekteanpassen = d.lesebool(s, T("anpassen"), true);
    objektekopieren = d.lesebool(s, T("kopieren"), true);
    return true;
}

bool ebeneaktivierenspeichern() {
    Einstellungsdatei d;
    if (!d.vorhanden()) return false;
    const S s = T("Ebene aktivieren");
    d.schreibeint(s, T("Objekttransfer"), objekttransfer);
    d.schreibebool(s, T("anpassen"), objekteanpassen);
    d.schreibebool(s, T("kopieren"), objektekopieren);
    return d.speichern();
}

// Program-wide state of the drawing: layers and sublayers, the current
// attributes, the view, the current tool, the display switches and the flags
// that the store shares with its callers.
//
// There is no document object: these variables exist for the whole run, start
// zeroed and are read and written directly by every subsystem. Layers are
// "Planteil" and sublayers "Folie" in every name here; the user sees "Ebene"
// and "Unterebene". Tables are indexed from 1; cell 0 is never used.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The folder of the program's own files (ends with "/"); set at start-up.
inline QString programmordner;

inline constexpr int maxplanteile = 64;
inline constexpr int maxfolien = 64;

using Planteiltabelle = std::array<QString, maxplanteile + 1>;
template <class T>
using Planteilwerte = std::array<T, maxplanteile + 1>;
template <class T>
using Folienwerte = std::array<std::array<T, maxfolien + 1>, maxplanteile + 1>;

// Layer table (1..64); an empty name marks a free layer.
inline Planteiltabelle planteilnamen;
inline Planteilwerte<std::uint8_t> planteilsichtbar{};
inline Planteilwerte<std::uint8_t> planteilgeschuetzt{};
inline Planteilwerte<double> planteilmassstab{};  // 0 = the drawing scale applies
inline Planteilwerte<std::uint8_t> aktivefolie{};
inline Planteilwerte<std::uint8_t> folienanzeigemodus{};

// Sublayer tables [layer][sublayer]; an empty name marks a free sublayer.
inline Folienwerte<QString> folienamen;
inline Folienwerte<std::uint8_t> foliesichtbar{};
inline Folienwerte<std::uint8_t> foliegeschuetzt{};

inline std::uint8_t planteilanzeigemodus = 0;
inline std::uint8_t planteilgrau = 0;
inline std::uint8_t foliegrau = 0;

// Current attributes, stamped into every new record.
inline std::uint8_t aktplanteil = 0;
inline std::uint8_t aktfolie = 0;
// The layer-frame move: 1 after "Aktuelle Unterebene &verschieben" (only the
// current sublayer moves), 0 after "Aktuelle Ebene &verschieben".
inline std::uint8_t nurfolieverschieben = 0;
// Option "verschiebbare Hilfslinien": help lines go along with a layer move.
inline std::uint8_t hilfslinienverschiebbar = 1;
inline std::int32_t aktfarbe = 0;
inline std::int32_t aktflaechenfarbe = 16581375;  // fill colour of new areas
inline std::int16_t aktlinientyp = 0;
inline std::uint8_t aktstift = 0;
inline std::int32_t objektfarbe = 0;

// View and coordinates. stored = screen * zoomfaktor + origin.
inline double zoomfaktor = 0.0;
inline std::int32_t ursprungx = 0;
inline std::int32_t ursprungy = 0;
inline std::int32_t ursprungz = 0;
inline double zeichnungsmassstab = 0.0;
inline double einheitenfaktor = 0.0;
inline std::int32_t weltbreite = 0;
inline std::int32_t welthoehe = 0;
inline std::int32_t blattbreite = 0;
inline std::int32_t blatthoehe = 0;
inline std::int32_t blattlinks = 0;
inline std::int32_t blattoben = 0;
inline std::uint8_t einheit = 0;
inline QString einheitenname;

// Pens (0 = hairline) and the pick radius.
inline constexpr int maxstifte = 24;
inline std::array<std::int64_t, maxstifte + 1> stiftbreiten{};  // mm * 10000
inline std::array<std::int32_t, maxstifte + 1> stiftfarben{};
inline std::uint8_t fangradius = 0;

// Current tool and its click steps.
inline std::uint16_t aktwerkzeug = 0;
inline std::uint8_t klickschritt1 = 0;
inline std::uint8_t klickschritt2 = 0;
inline std::uint8_t klickschritt3 = 0;
inline std::uint8_t klickschritt4 = 0;
inline std::uint8_t klickschritt5 = 0;
inline std::uint8_t strgtaste = 0;
inline std::uint8_t umschalttaste = 0;

// Display switches (1 = shown).
inline std::uint8_t flaechenzeigen = 0;
inline std::uint8_t schraffurenzeigen = 0;
inline std::uint8_t beschriftungenzeigen = 0;
inline std::uint8_t vermassungzeigen = 0;
inline std::uint8_t bitmapszeigen = 0;
inline std::uint8_t verlaeufezeigen = 0;
inline std::uint8_t blattrandzeigen = 0;
inline std::uint8_t stiftbreitenzeigen = 0;
inline std::uint8_t hilfslinienzeigen = 0;
inline std::uint8_t editiertevermassungzeigen = 0;
inline std::uint8_t platzhalterzeigen = 0;
inline std::uint8_t linienzeigen = 0;
inline std::uint8_t symbolezeigen = 0;
inline std::uint8_t transparenzzeigen = 0;

// Display colours of selected and highlighted objects.
inline std::uint8_t markierungsfarbe = 0;
// "Aufgezogenen Rahmen an&zeigen": the dragged window frame stands for the
// selection, and partly selected objects count as selected.
inline std::uint8_t aufgezogenerrahmenzeigen = 0;
inline std::uint8_t markierungsfarbeaus = 0;
inline std::uint8_t symbolvorschauaktiv = 0;
inline std::uint8_t druckaktiv = 0;
inline std::uint8_t exportaktiv = 0;
inline std::uint8_t werkzeugmarkierung = 0;
inline std::int32_t werkzeugmarkierungsfarbe = 0;

// Flags shared between the store and its callers.
inline std::uint8_t infodialogoffen = 0;
inline std::uint8_t bildaufbauaktiv = 0;
inline std::uint8_t speicherumbau = 0;
inline std::int8_t undotiefe = 0;
inline std::int32_t sicherungswerkzeug = 0;
inline std::uint8_t gruppeohnemarkierung = 0;
inline std::int32_t gewaehltesobjekt1 = 0;
inline std::int32_t gewaehltesobjekt2 = 0;
inline std::int32_t bildobjekt = 0;
inline std::int32_t bearbeiteterfliestext = 0;
inline std::uint8_t textbearbeitungaktiv = 0;  // 1 while a flowing text is edited inline
// Where the current rubber band, ghost or cursor mark was drawn, pixels of
// the surface; -1.0 in both = nothing on the screen.
inline double vorschaux = -1.0, vorschauy = -1.0;
inline double auswahlxmin = 0.0;
inline double auswahlymin = 0.0;
inline double auswahlxmax = 0.0;
inline double auswahlymax = 0.0;
inline std::int32_t neuzeichnenlinks = 0;
inline std::int32_t neuzeichnenoben = 0;
inline std::int32_t neuzeichnenrechts = 0;
inline std::int32_t neuzeichnenunten = 0;
inline std::uint8_t teilneuzeichnen = 0;
inline std::uint8_t neuzeichnenlaeuft = 0;  // 1 while the main window redraws
// 1 while a long operation (a bitmap command, the vectoriser, a file, a macro)
// runs: no second one starts, autosave and the structure check wait.
inline std::uint8_t vorganglaeuft = 0;
// The cancel request of long operations: the progress window's "&Ja" sets it,
// the bitmap commands and the copy series poll it.
inline std::uint8_t abbruchflag = 0;

// Selection attribute changes: while 1 the selection setters take no undo
// snapshot of their own (a palette action or a dialog took one for them).
inline std::uint8_t sammelaenderung = 0;

// Flowing-text line tables (256 entries each).
inline constexpr int maxfliestextzeilen = 256;
using Fliestexttabelle = std::array<QString, maxfliestextzeilen>;
inline Fliestexttabelle fliestextzeilen;
inline Fliestexttabelle fliestextformate;
inline Fliestexttabelle fliestextpufferzeilen;
inline Fliestexttabelle fliestextpufferformate;

// Line-pattern tables. Dash rows 0..30: rows 1..8 are the built-in line
// types 2..9 (lengths in pen widths), rows 11..30 the user types 71..90 (mm);
// the line renderer also reaches row 10 with type 70. Per row the period in
// mm and the number of entries used (a real, rounded when read), then 12
// lengths, alternately dash and gap.
inline constexpr int strichmusterreihen = 31;
inline std::array<std::array<double, 2>, strichmusterreihen> strichmusterlaengen{};
inline std::array<std::array<double, 12>, strichmusterreihen> strichmusterstriche{};
// On (1) / off (0) cells of the built-in rows 0..10, and the cells used.
inline std::array<std::array<std::uint8_t, 28>, 11> strichmusterzellen{};
inline std::array<std::uint8_t, 12> strichmusterzellenanzahl{};
// Names of rows 11..30 as user dash patterns.
inline std::array<QString, 20> eigenestrichmusternamen;

// The 20 complex patterns of the line types 12..31: twelve section codes
// each, whether the section length is fixed (1) or follows the pen, and that
// length in mm. Names: entries 0..19 the complex patterns, 20..39 the simple
// dash patterns of rows 11..30.
inline constexpr int komplexmusteranzahl = 20;
inline std::array<QString, 2 * komplexmusteranzahl> linienmusternamen;
inline std::array<std::array<std::uint8_t, 12>, komplexmusteranzahl> komplexmusterzellen{};
inline std::array<std::uint8_t, komplexmusteranzahl> komplexmusterlaengefest{};
inline std::array<float, komplexmusteranzahl> komplexmusterlaenge{};

// Cells of the built-in complex line types 91..124: 12 16-bit words (1..12).
inline std::array<std::array<std::uint16_t, 13>, 125> zellenmusterwort{};

// The line renderer's view of these tables. It counts dash rows and entries
// from 1 (row = line type 2..9, or line type - 59 for 70..90) and reaches the
// complex patterns by line type. Outside the tables every value is 0, so no
// line type reads past them.
inline double strichanzahl(int reihe) {
    return reihe >= 1 && reihe <= strichmusterreihen ? strichmusterlaengen[reihe - 1][1] : 0.0;
}
inline double strichlaengen(int reihe, int k) {
    return reihe >= 1 && reihe <= strichmusterreihen && k >= 1 && k <= 12
               ? strichmusterstriche[reihe - 1][k - 1]
               : 0.0;
}
// The complex pattern of a line type 12..31 (0..19), -1 for any other.
inline int komplexmusternummer(int linientyp) {
    return linientyp >= 12 && linientyp < 12 + komplexmusteranzahl ? linientyp - 12 : -1;
}
inline std::uint8_t zellenmuster(int linientyp, int zelle) {
    const int m = komplexmusternummer(linientyp);
    return m >= 0 && zelle >= 1 && zelle <= 12 ? komplexmusterzellen[m][zelle - 1] : 0;
}
inline std::uint8_t zellengroessefest(int linientyp) {
    const int m = komplexmusternummer(linientyp);
    return m >= 0 ? komplexmusterlaengefest[m] : 0;
}
inline float zellengroesse(int linientyp) {
    const int m = komplexmusternummer(linientyp);
    return m >= 0 ? komplexmusterlaenge[m] : 0.0f;
}

// Saves made since the drawing was opened.
inline std::int32_t speicherzaehler = 0;

// Resets the save counter and the first six cells of complex pattern 1 (line
// type 12) before a drawing is read or closed.
void linienmusterinit();

// The name of a new layer or sublayer: text 60042 / 60043 and the number.
QString neuerplanteilname(int planteil);
QString neuerfolienname(int folie);

// Empties every layer and sublayer and creates layer 1 with sublayer 1, both
// current: the layer part of a new drawing.
void planteileneu();

// Creates a layer or sublayer in a free slot with its default name, visible.
void planteilanlegen(int planteil);
void folieanlegen(int planteil, int folie);

// Puts every variable of this unit back to its start state (zeroed).
void global_init();

// Recomputes blattlinks/blattoben from the sheet and world size.
void blattlageberechnen();

// The scale that applies to objects of a layer.
double planteilmassstablesen(int planteil);

// Puts a layer's scale into zeichnungsmassstab while it lives and restores the
// old value on every exit, exceptions included.
class Massstabwechsel {
public:
    explicit Massstabwechsel(int planteil);
    ~Massstabwechsel() { zeichnungsmassstab = alt_; }
    Massstabwechsel(const Massstabwechsel&) = delete;
    Massstabwechsel& operator=(const Massstabwechsel&) = delete;

private:
    double alt_;
};

// Keeps the current colour, line type and pen that the adders read and puts
// them back when it goes, exceptions included.
struct Aktattributsicherung {
    std::int32_t farbe = aktfarbe;
    std::int16_t linientyp = aktlinientyp;
    std::uint8_t stift = aktstift;
    ~Aktattributsicherung() {
        aktfarbe = farbe;
        aktlinientyp = linientyp;
        aktstift = stift;
    }
};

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
inline std::int32_t aktfarbe = 0;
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
inline std::uint8_t bereichsmodus = 0;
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
inline double vorschaupunktx = 0.0;
inline double vorschaupunkty = 0.0;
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

// Flowing-text line tables (256 entries each).
inline constexpr int maxfliestextzeilen = 256;
using Fliestexttabelle = std::array<QString, maxfliestextzeilen>;
inline Fliestexttabelle fliestextzeilen;
inline Fliestexttabelle fliestextformate;
inline Fliestexttabelle fliestextpufferzeilen;
inline Fliestexttabelle fliestextpufferformate;

// Line-pattern tables. Dash rows 1..31 hold 12 lengths each (row r is line
// type r, rows 11..31 the types 70..90); the count of a row is kept as a real
// and rounded when read. Cell patterns: 12 cells for each line type.
inline constexpr int maxstrichreihen = 31;
inline std::array<std::array<double, 13>, maxstrichreihen + 1> strichlaengen{};
inline std::array<double, maxstrichreihen + 1> strichanzahl{};
inline std::array<std::array<std::uint8_t, 13>, 91> zellenmuster{};         // types 12..90
inline std::array<std::array<std::uint16_t, 13>, 125> zellenmusterwort{};  // types 91..124
inline std::array<std::uint8_t, 91> zellengroessefest{};
inline std::array<float, 91> zellengroesse{};

// Saves made since the drawing was opened.
inline std::int32_t speicherzaehler = 0;

// Resets the save counter and the cells of line type 12 before a drawing is
// read or closed.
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

// Symbol files: a piece of drawing (as a rule one group) that can be placed
// into any drawing. The same format serves the symbols of the catalog and of
// the user (".QNS", and the older ".SY1", ".DET", ".SY2") and the program's
// own clipboard (".TMP").
//
// A file is a magic string, a 64 x 64 BMP preview (not in the oldest
// versions), the pen widths, the complex line patterns (newer versions) and
// the scale of the layer the symbol was made on, then a stream of tagged
// records, one per attribute change or object, ended by "Z". Coordinates are
// f64 stored units relative to the upper left corner of the symbol. Unlike
// the drawing file, records carry no end mark, bitmaps are raw pixels, and a
// texture is embedded just before its first use.
//
// We write only "Quarnel500Sym" and read the eight versions of the table
// below. The reader appends the file's objects to the store, selected, on the
// current layer and sublayer, in one undo step; the caller scales and moves
// them into place. A damaged file changes nothing and says so.
//
// Owns the dialog file names, symbolmassstab, symboleingefuegt, the preview
// picture and the tables of one read; the pen matcher stiftzubreite is the
// drawing reader's (zeichnungladen.h). Reads and restores the
// current attributes and dimension settings; adds embedded textures to the
// drawing's texture lists (attribute.h, render/flaechen.h).
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// ---- State shared with the callers ------------------------------------------------------

// The file names of the dialogs "Symbol laden" and "Symbol speichern"; the
// callers put the file there before calling the reader or the writer.
inline QString symbolladedateiname;
inline QString symbolspeicherdateiname;

// The scale denominator of the symbol read last (100 when the file had 0).
inline double symbolmassstab = 0.0;
// Set to 1 when a read ends; the placing commands set it back to 0.
inline std::uint8_t symboleingefuegt = 0;

// The preview of the symbol written last, 64 x 64 pixels.
inline QImage symbolimage;

// Tables of a read. stiftzuordnung[p]: the drawing's pen for file pen p
// (1..24); musterzuordnung[j]: the drawing's complex pattern (1..20, 0 =
// none) for file pattern j; texturzuordnung[k]: the index in the drawing's
// texture names of the file's k-th accepted texture (cell 0 unused).
inline std::array<std::uint8_t, 25> stiftzuordnung{};
inline std::array<std::int16_t, 21> musterzuordnung{};
inline std::vector<std::int32_t> texturzuordnung;

// What the reader asks of the main window. With nothing installed each does
// nothing.
struct Symbolhooks {
    // Writes a text at a pixel of the drawing surface (an unknown format).
    std::function<void(int, int, const QString&)> zeichenflaechentext;
    // The texture list of the main window has new entries to show.
    std::function<void()> texturlisteaktualisieren;
};
inline Symbolhooks symbolhooks;

// Puts the state of this unit back to its start.
void symbolfunktionen_init();

// ---- Layout ------------------------------------------------------------------------------

// One accepted version: its magic and the fields its files carry.
struct Symbolversion {
    const char* magie;
    bool vorschau;      // preview length, preview, reserved byte
    bool muster;        // the 20 x 12 bytes of complex line patterns
    bool linientypi16;  // "S" carries an i16 (else one signed byte)
    bool transparenz;   // transparency byte and texture fields [T]
    bool fuellbyte;     // bitmap fill byte [F]
    bool splineart;     // spline type byte [A]
    bool masstexte;     // texts before and after the measure [M]
    bool massbytes;     // the three further dimension bytes [D]
};

inline constexpr std::array<Symbolversion, 8> symbolversionen{{
    {"ZKS97 2D SYMBOL", false, false, false, false, false, false, false, false},
    {"Vorbek Detail", false, false, false, false, false, false, false, false},
    {"vorbek Detail", true, false, false, false, false, false, false, false},
    {"QuarnelSymbol", true, false, false, true, false, false, false, false},
    {"Quarnel300Sym", true, false, false, true, false, false, false, false},
    {"Quarnel400Sym", true, true, false, true, true, false, false, false},
    {"Quarnel450Sym", true, true, true, true, true, true, true, false},
    {"Quarnel500Sym", true, true, true, true, true, true, true, true},
}};
// The version we write.
inline constexpr int symbolschreibversion = 7;

// The magic field: 16 bytes in ".SY2" files, 14 in the others.
inline constexpr int symbolmagiefeld = 14;
inline constexpr int symbolmagiefeldsy2 = 16;
// The preview length field of the versions with preview.
inline constexpr int symbolvorschauposition = 14;
inline constexpr int symbolvorschaugroesse = 64;
// Complex line patterns in the header: 20 of 12 section codes.
inline constexpr int symbolmuster = 20;
inline constexpr int symbolmusterzellen = 12;
// Pens written, and the points a record may hold (the store's limit).
inline constexpr int symbolstifte = 24;
inline constexpr int symbolmaxpunkte = 32768;
// Embedded textures narrower or wider than this are dropped.
inline constexpr int symboltexturminbreite = 8;
inline constexpr int symboltexturmaxbreite = 1024;

// The magic field's size for a file name by its upper-cased extension (".QNS",
// ".DET", ".TMP", ".SY1": 14; ".SY2": 16), 0 for any other extension.
int symbolmagiefeldlaenge(const QString& dateiname);
// The version whose magic the field holds (its length byte and text), or -1.
int symbolversionerkennen(QByteArrayView feld);

// Bytes of a raw pixel block of "I" and "Ö": w x h x 3, taken from the start
// of the picture's bottom-up 24-bit DIB rows (padded to four bytes), so it
// ends before the last padding of the top rows.
std::int64_t symbolpixelblockbytes(std::int64_t breite, std::int64_t hoehe);
// The block of a 24-bit picture (any format is converted), and the picture
// of a block (bytes the block does not reach stay 0). The picture is null
// for a width or height of 0 or a block of the wrong size.
QByteArray symbolpixelblock(const QImage& bild);
QImage symbolpixelbild(QByteArrayView block, int breite, int hoehe);

// A texture name from a file made a plain file name: no folder, none of the
// characters no file name may hold, never empty, "." or "..".
QString symboltexturname(const QString& name);

// ---- Reader ------------------------------------------------------------------------------

enum class Symbolstatus : std::uint8_t {
    gelesen,         // read (a file without "Z" too)
    falschesformat,  // unknown extension or magic: "Falsches Dateiformat" shown
    defekt,          // damaged or cut short: message 60103, nothing appended
    nichtlesbar,     // the file cannot be opened: message 60105
};

// Reads the file named by symbolladedateiname into the drawing: the previous
// selection is removed, the symbol's objects are appended after the last
// slot, all selected, in a new undo step, with the symbol's upper left corner
// at (0, 0); symbolmassstab holds its scale, symboleingefuegt is 1 and
// gewaehltesobjekt1 the first new slot. The current attributes and dimension
// settings are as they were afterwards.
Symbolstatus symbolladen();
// The same for a file already in memory; the name gives the extension.
Symbolstatus symbolausdaten(QByteArrayView daten, const QString& dateiname);

// A file's 20 complex patterns against the drawing's (komplexmusterzellen,
// line types 12..31): exact, then rotated, then by similarity; fills
// musterzuordnung.
using Symbolmuster = std::array<std::array<std::uint8_t, symbolmusterzellen>, symbolmuster>;
void linienmusterzuordnen(const Symbolmuster& datei);

// ---- Writer ------------------------------------------------------------------------------

// Writes the selected objects as a "Quarnel500Sym" file to
// symbolspeicherdateiname. Unless nurauswahlzeichnen is 1 the selection is
// first grouped (an undoable change) under the upper-cased file name. The
// selection stays selected and auswahlxmin..auswahlymax describe it again;
// the view is unchanged. The old file is replaced only by a complete new one;
// a failed write says so and gives false.
bool symbolspeichern();
// The file's bytes for the current selection as it stands (no grouping).
QByteArray symboldatenschreiben();

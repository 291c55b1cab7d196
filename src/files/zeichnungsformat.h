// The drawing file (.QNZ, and the older .ZEI and .PLA of the same family):
// one place for its layout, shared by the reader and the writer.
//
// A file is a 9-byte magic field, a u16 sub-version (not in the oldest
// families), five header blocks, a stream of tagged records and, after the
// tag "Z", the printer name. Integers are little-endian, reals IEEE, texts
// Windows-1252 short strings (a length byte, at most 255 bytes). In a marked
// file ("MK1.00", "ZEI.01") every header block and every record ends with the
// end mark "{|}". We write only "ZEI.01", sub-version 8 or 9.
//
// This unit holds the magics and families, what each sub-version adds, the
// record tags, the fixed sizes, and one writer per header block, document
// record and object record that lays out the fields in file order (each
// record writer includes the record's end mark; a bare end mark is its own
// record, tag "{"). The writers take plain values; which store object
// becomes which record is the drawing writer's business (zeichnungspeichern).
//
// Owns the drawing values below that only the drawing file carries so far:
// the layout view switch, the palette, the grid origin and angle, the angle
// symbol size of dimensions and the saved views. Reads the layer tables, the
// current attributes, the pen table and the line-pattern tables of global.h,
// the user origin, the dimension defaults, the freehand settings and the
// project-data grid when it writes the blocks and records that carry them.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "model/global.h"
#include "model/objektdaten.h"
#include "platform/bytestream.h"

// ---- Drawing values carried by the file ---------------------------------------------------

// "&Blatt darstellen": the sheet is shown in its layout view.
inline std::uint8_t layoutmodus = 0;
// The 45 colours of the palette, entries 1..45 (Windows RGB byte order).
inline constexpr int palettenfarben = 45;
inline std::array<std::int32_t, palettenfarben + 1> standardfarben{};
// Origin (stored units) and angle (degrees) of the grid. The user coordinate
// origin and angle are benutzerursprungx/y and benutzerwinkel.
inline double rasterursprungx = 0.0;
inline double rasterursprungy = 0.0;
inline float rasterwinkel = 0.0f;
// "Größe des Winkelsymbols:" of new angle dimensions, mm.
inline double symbollaenge = 20.0;
// The pattern names (linienmusternamen), the dash rows with their periods
// and the complex patterns are the line-pattern tables of global.h.
inline constexpr int linienmusteranzahl = 40;

// A saved view: what "Ansicht speichern" keeps of the view and the layer
// display. 4,320 bytes in the file (ansichtsatzgroesse); layers and
// sublayers indexed 1..64 here, from 0 in the file.
struct TAnsicht {
    std::int32_t ursprungx = 0, ursprungy = 0;
    double zoomfaktor = 0.0;
    // Areas, hatches, labels, dimensions, bitmaps, gradients, sheet border,
    // pen widths and colours, help lines, edited dimensions, placeholders.
    std::array<std::uint8_t, 11> schalter{};
    Planteilwerte<std::uint8_t> planteilsichtbar{};
    Folienwerte<std::uint8_t> foliesichtbar{};
    std::uint8_t planteilanzeigemodus = 0;
    Planteilwerte<std::uint8_t> folienanzeigemodus{};
    Planteilwerte<std::uint8_t> aktivefolie{};
    std::uint8_t aktfolie = 0;
    std::uint8_t aktplanteil = 0;
    std::array<std::uint8_t, 2> rest{};  // carried along unread
};

// Views 1..12; a view without a name is not defined.
inline constexpr int maxansichten = 12;
inline std::array<TAnsicht, maxansichten + 1> ansichten{};
inline std::array<QString, maxansichten + 1> ansichtsnamen;

// Puts the values above back to their start state.
void zeichnungsformat_init();

// ---- Families and sub-versions --------------------------------------------------------------

// The magic field: a length byte, the magic, zero padding up to 9 bytes.
inline constexpr int magiefeldlaenge = 9;

enum class Zeichnungsfamilie : std::uint8_t {
    Vorbek,  // "Vorbek": oldest, no layout byte
    vOrbek,  // "vOrbek"
    vK101,   // "vK1.01": first with the dimension defaults of block 5
    vK102,   // "vK1.02": first with a sub-version
    MK100,   // "MK1.00": older product line, marked
    ZEI01,   // "ZEI.01": current, marked
};

struct Familienmerkmale {
    const char* magie;
    bool unterversion;  // a u16 sub-version follows the magic field
    bool layoutbyte;    // block 1 begins with the layout byte
    bool massvorgaben;  // block 5 carries the dimension defaults
    bool markiert;      // blocks and records end with the end mark
};

inline constexpr std::array<Familienmerkmale, 6> zeichnungsfamilien{{
    {"Vorbek", false, false, false, false},
    {"vOrbek", false, true, false, false},
    {"vK1.01", false, true, true, false},
    {"vK1.02", true, true, true, false},
    {"MK1.00", true, true, true, true},
    {"ZEI.01", true, true, true, true},
}};

inline const Familienmerkmale& merkmale(Zeichnungsfamilie f) {
    return zeichnungsfamilien[static_cast<std::size_t>(f)];
}

// The family of a magic field's text (the bytes after the length byte, as
// many as it gives, compared exactly); false for no drawing file.
bool familieerkennen(QByteArrayView magie, Zeichnungsfamilie& familie);

// The sub-versions we write: 9 when a live object has a line type beyond
// +-90, else 8. An 8 file marks each hatched area by a line-type record 100
// below the area's own (the hatch rule restores it on reading).
inline constexpr std::uint16_t unterversionstandard = 8;
inline constexpr std::uint16_t unterversionlinientypen = 9;

// What a file's family and sub-version make present. v is the sub-version
// as the tests use it: "MK1.00" with sub-version 2 reads as 1 with the
// older-line exceptions (transparency bytes of the area records present, no
// hatch rule, line types above 90 kept).
struct Zeichnungsversion {
    Zeichnungsfamilie familie = Zeichnungsfamilie::ZEI01;
    std::uint16_t gelesen = 0;  // the sub-version field (0 when absent)
    std::uint16_t v = 0;
    bool aelterelinie = false;

    static Zeichnungsversion aus(Zeichnungsfamilie familie, std::uint16_t unterversion);

    bool markiert() const { return merkmale(familie).markiert; }
    // Header blocks.
    bool block2() const { return v >= 1; }
    bool block3() const { return v < 3; }
    // Sub-versions 1 and 2: old dash rows in block 2, pattern names in block 3.
    bool altemuster() const { return v == 1 || v == 2; }
    // The 72 ignored bytes at the start of block 5.
    bool block5alt() const { return v < 3; }
    // Values in record "p".
    int projektwerte() const;
    // Transparency byte of "I" and "Ö"; of "K", "k", "F", "f", "A", "a", "B",
    // "b"; of "V".
    bool bildtransparenz() const { return v >= 3; }
    bool flaechentransparenz() const { return v >= 4 || aelterelinie; }
    bool verlauftransparenz() const { return v >= 4; }
    // "D": alignment 0 means left (below: 0 reads as 4).
    bool ausrichtungnull() const { return v >= 5; }
    // "I" and "Ö": fill flag and second end mark.
    bool bildfuellung() const { return v >= 6; }
    // "S"/"s" values 12..32 raised by 59 (-32..-12 lowered).
    bool linientypenheben() const { return v < 6; }
    // "A" and "a": spline type byte.
    bool splineart() const { return v >= 7; }
    // "e": the three further style bytes.
    bool vermassungzusatz() const { return v >= 8; }
    // The hatch rule of "k", "f", "a", "b", and "S"/"s" values above 90
    // lowered by 100.
    bool schraffurregel() const { return v < 9 && !aelterelinie; }
};

// ---- End mark, tags and sizes -------------------------------------------------------------

inline constexpr std::array<std::uint8_t, 3> endmarke{0x7B, 0x7C, 0x7D};  // "{|}"
inline constexpr int endmarkenlaenge = 3;

// True when the three bytes at pos of data are the end mark.
bool endmarkebei(QByteArrayView data, qsizetype pos);

// Record tags (one byte, compared unsigned).
namespace kennung {
// Attribute records: no end mark of their own except "ä", "l" and "d".
inline constexpr std::uint8_t ausgeblendet = 'N';     // u8 hidden flag
inline constexpr std::uint8_t farbe = 'C';            // i32
inline constexpr std::uint8_t planteil = 'H';         // u8 layer
inline constexpr std::uint8_t folie = 'E';            // u8 sublayer
inline constexpr std::uint8_t stift = 'P';            // u8 pen
inline constexpr std::uint8_t linientyp = 'S';        // i8
inline constexpr std::uint8_t linientypwort = 's';    // i16
inline constexpr std::uint8_t ignoriert = 'm';        // u8, never written
inline constexpr std::uint8_t textrechts = 0xC4;      // "Ä": u8 "bei Platzmangel nach rechts"
inline constexpr std::uint8_t zeichenM = 0xE4;        // "ä": u8 "Zeichen "M"", end mark
inline constexpr std::uint8_t massstifte = 'l';       // u8, u8, end mark
inline constexpr std::uint8_t masstexte = 0xFC;       // "ü": two short strings
inline constexpr std::uint8_t fliestextformat = 'd';  // i32, 4 x u8, end mark
inline constexpr std::uint8_t endmarkensatz = '{';    // bare end mark: "|}" follow
// Object records.
inline constexpr std::uint8_t linie = 'L';
inline constexpr std::uint8_t linie3d = '3';
inline constexpr std::uint8_t schraffurlinie = 'R';  // kind 14
inline constexpr std::uint8_t wand = 'W';            // kind 12
inline constexpr std::uint8_t wandlinie = 'O';       // kind 11
inline constexpr std::uint8_t bogen = 'B';
inline constexpr std::uint8_t bogenflaeche = 'b';
inline constexpr std::uint8_t polygon = 'F';
inline constexpr std::uint8_t polygonflaeche = 'f';
inline constexpr std::uint8_t spline = 'A';
inline constexpr std::uint8_t splineflaeche = 'a';
inline constexpr std::uint8_t bezier = 'K';
inline constexpr std::uint8_t bezierflaeche = 'k';
inline constexpr std::uint8_t verlauf = 'V';
inline constexpr std::uint8_t vermassung = 'e';
inline constexpr std::uint8_t vermassungkurz = 'M';  // never written
inline constexpr std::uint8_t text = 'T';
inline constexpr std::uint8_t fliestext = 'D';
inline constexpr std::uint8_t gruppenanfang = 'G';
inline constexpr std::uint8_t gruppenende = 'Y';
inline constexpr std::uint8_t bitmap = 'I';
inline constexpr std::uint8_t bitmapgedreht = 0xD6;     // "Ö"
inline constexpr std::uint8_t bitmapmaske = 0xDC;       // "Ü"
inline constexpr std::uint8_t rohbitmap = 'i';          // never written
inline constexpr std::uint8_t rohbitmapgedreht = 0xF6;  // "ö", never written
inline constexpr std::uint8_t metafile = 'J';
inline constexpr std::uint8_t metafilegedreht = 'j';
inline constexpr std::uint8_t ende = 'Z';
// Document records.
inline constexpr std::uint8_t ansicht = 'Q';
inline constexpr std::uint8_t projektdaten = 'p';
inline constexpr std::uint8_t schutz = 'U';
inline constexpr std::uint8_t palette = 'c';
inline constexpr std::uint8_t texturpng = 'X';
inline constexpr std::uint8_t texturjpeg = 'x';
inline constexpr std::uint8_t schraffur = '=';
inline constexpr std::uint8_t ursprung = 'n';
inline constexpr std::uint8_t komplexmuster = 'g';
inline constexpr std::uint8_t strichmuster = 'h';
}  // namespace kennung

// True for every byte that begins a record; anything else in tag position
// is damage.
bool satzkennung(std::uint8_t tag);

// Pens written in block 1 (a file may carry more; they are dropped).
inline constexpr int stiftegeschrieben = 24;
// The preview of block 1: a 24-bit BMP file of 168 x 168 pixels. The reader
// skips it by its u32 length, or, searching, to the first end mark ending
// beyond byte vorschausuchgrenze.
inline constexpr int vorschaugroesse = 168;
inline constexpr int vorschaubmpbytes = 84726;
inline constexpr qsizetype vorschausuchgrenze = 84930;
// Where the preview's length field lies in a "ZEI.01" file with 24 pens.
inline constexpr qsizetype vorschaulaengeposition = 209;
// The stored view record.
inline constexpr std::uint32_t ansichtsatzgroesse = 4320;
// Values of record "p": "ZEI.01" from sub-version 2, and all others.
inline constexpr int projektwerteneu = 47;
inline constexpr int projektwertealt = 35;
// Entries of records "g" and "h"; the first dash row of "h".
inline constexpr int mustersaetze = 20;
inline constexpr int ersteeigenestrichreihe = 11;
inline constexpr int ersteskomplexmuster = 12;  // line type of complex pattern 0
// Point counts and pixel rows the store and the reader hold.
inline constexpr int maxdateipunkte = 32768;
inline constexpr int maxpixelzeile = 32768;
// Hatch copies the reader takes (bytes).
inline constexpr std::uint32_t maxschraffurkopie = 31999;
// Dummy bytes of the older sub-versions.
inline constexpr int block2altbytes = 12 * 4 + 1;
inline constexpr int block5altbytes = 18 * 4;
inline constexpr int alteStrichreihen = 31;  // rows 0..30 in block 2
inline constexpr int alteMusternamen = 20;   // block 3

// Raw pixel blocks of "i" and "ö" hold w * h * 3 bytes: h bottom-up rows of
// w pixels (blue, green, red) without padding, so every row stays whole
// whatever its width (the older layout let the padded picture rows run over
// the block's end and lost the top rows' last bytes). Zero for a width beyond
// the longest row.
std::int64_t rohpixelzeilenbytes(std::int64_t breite);
std::int64_t rohpixelblockbytes(std::int64_t breite, std::int64_t hoehe);

// The unit name of a unit code 1..8 of block 5; empty for any other code
// (the unit name then stays as it is).
QString einheitennamevoncode(std::uint8_t code);

// ---- Writers: container and header blocks --------------------------------------------------
//
// Each writes its fields in file order; marked blocks and records end with
// the end mark. They only lay out bytes, none of them fails.

void endmarkeschreiben(platform::ByteWriter& w);

// Magic field of "ZEI.01" (6, "ZEI.01", two zero bytes) and the sub-version.
void magieschreiben(platform::ByteWriter& w, std::uint16_t unterversion);

// Block 1: layoutmodus, blattbreite, blatthoehe (u16), 24 pen widths in mm;
// a preview, when not empty, as u32 length and bytes; end mark.
void block1schreiben(platform::ByteWriter& w, const QByteArray& vorschau);

// Block 2, the freehand settings (sub-version 1 and up, without the old dash
// rows): kind of overhang (1 = "Länge der Freihandlinie * 1/"), the factor
// and the deflections as rounded i32, the overhang value, the quick-display
// switch; end mark.
void block2schreiben(platform::ByteWriter& w);

// Block 4, the layer table: display mode, the used layers in slot order with
// their used sublayers, 0, aktplanteil, aktfolie; end mark.
void planteilblockschreiben(platform::ByteWriter& w);
// One layer entry (without the block around it).
void planteileintragschreiben(platform::ByteWriter& w, int planteil);

// Block 5 (sub-version 3 and up): unit, tolerance flags, drawing scale in
// its 10-byte field, display flags and the dimension defaults of
// vermassungsvorgaben; end mark.
void block5schreiben(platform::ByteWriter& w);

// ---- Writers: document records ------------------------------------------------------------

void ansichtsatzschreiben(platform::ByteWriter& w, const QString& name, const TAnsicht& a);
// The view record's 4,320 bytes alone.
void ansichtschreiben(platform::ByteWriter& w, const TAnsicht& a);
// "p": rows 0..46 of column 1 of the project-data grid as long strings.
void projektdatensatzschreiben(platform::ByteWriter& w);
// "U": layer and sublayer protection flags of layers 1..64.
void schutzsatzschreiben(platform::ByteWriter& w);
// "c": 45 and the palette colours.
void palettensatzschreiben(platform::ByteWriter& w);
// "X" / "x" (by jpeg): name, u32 length, picture bytes.
void textursatzschreiben(platform::ByteWriter& w, bool jpeg, const QString& name,
                         const QByteArray& bild);
// "=": name, u32 length (0 = the hatch file was not found), the file.
void schraffursatzschreiben(platform::ByteWriter& w, const QString& name, const QByteArray& datei);
// "n": user origin, grid origin, grid angle, user angle.
void ursprungsatzschreiben(platform::ByteWriter& w);
// "g": the 20 complex patterns (line types 12..31).
void komplexmustersatzschreiben(platform::ByteWriter& w);
// "h": the 20 user dash patterns (dash rows 11..30).
void strichmustersatzschreiben(platform::ByteWriter& w);
// "Z" and the printer name; the file ends here.
void dateiendeschreiben(platform::ByteWriter& w, const QString& druckername);

// ---- Writers: attribute records -----------------------------------------------------------

void ausgeblendetsatzschreiben(platform::ByteWriter& w, std::uint8_t ausgeblendet);
void farbsatzschreiben(platform::ByteWriter& w, std::int32_t farbe);
void planteilsatzschreiben(platform::ByteWriter& w, std::uint8_t planteil);
void foliensatzschreiben(platform::ByteWriter& w, std::uint8_t folie);
void stiftsatzschreiben(platform::ByteWriter& w, std::uint8_t stift);
// "S" for a line type of magnitude up to 127, else "s".
void linientypsatzschreiben(platform::ByteWriter& w, std::int16_t linientyp);
// The records before a dimension: "ü" (texts before and after the measure)
// followed by a bare end mark, "ä" with its end mark, "Ä" followed by a bare
// end mark, "l" with its end mark.
void masstextesatzschreiben(platform::ByteWriter& w, const QString& textvor,
                            const QString& textnach);
void zeichenMsatzschreiben(platform::ByteWriter& w, std::uint8_t zeichenM);
void textrechtssatzschreiben(platform::ByteWriter& w, std::uint8_t textrechts);
void massstiftesatzschreiben(platform::ByteWriter& w, std::uint8_t masslinienstift,
                             std::uint8_t masshilfslinienstift);
// "d" before a flowing text: the second colour, style bytes 1..3 and the line
// spacing.
void fliestextformatsatzschreiben(platform::ByteWriter& w, std::int32_t farbe2, std::uint8_t stil1,
                                  std::uint8_t stil2, std::uint8_t stil3,
                                  std::uint8_t zeilenabstand);

// ---- Writers: object records (each ends with its end mark) ------------------------------------

// "L", "R", "W", "O" by tag.
void liniensatzschreiben(platform::ByteWriter& w, std::uint8_t tag, double x1, double y1, double x2,
                         double y2);
void linie3dsatzschreiben(platform::ByteWriter& w, double x1, double y1, double z1, double x2,
                          double y2, double z2);

// The fill attributes of "b", "f", "a", "k" in a "ZEI.01" file of
// sub-version 7 and up; splineart only for "a".
struct Fuellattribute {
    QString schraffurname;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    std::uint16_t texturnummer = 0;
    std::uint8_t texturskalierung = 0;
    std::uint8_t transparenz = 0;
};

// "B", or "b" when fuellung is given (transparency from it then).
struct Bogenwerte {
    double mittex = 0, mittey = 0, radiusx = 0, radiusy = 0;
    float anfangswinkel = 0, endwinkel = 0, drehung = 0;
    std::uint8_t transparenz = 0;
};
void bogensatzschreiben(platform::ByteWriter& w, const Bogenwerte& b,
                        const Fuellattribute* fuellung);

// "F"/"f" and "A"/"a": u16 count and the points; the tag gives the kind.
// Plain records carry transparenz (and for "A" the spline type); filled ones
// the fill attributes. At most maxdateipunkte points are written.
void polygonsatzschreiben(platform::ByteWriter& w, std::uint8_t tag, std::span<const double> x,
                          std::span<const double> y, std::uint8_t transparenz,
                          std::uint8_t splineart, const Fuellattribute* fuellung);

// "K"/"k": p holds control points 1..4 as (x, y) pairs in curve order (1
// and 4 are the ends, as the store keeps them); the file has them in the
// order 1, 4, 2, 3.
void beziersatzschreiben(platform::ByteWriter& w, const std::array<double, 8>& p,
                         std::uint8_t transparenz, const Fuellattribute* fuellung);

// "V": type byte as the store keeps it; the second count only for 7, 57, 107.
void verlaufsatzschreiben(platform::ByteWriter& w, std::uint8_t verlaufart,
                          std::uint16_t zweitanzahl, std::int32_t farbe1, std::int32_t farbe2,
                          std::span<const double> x, std::span<const double> y,
                          std::uint8_t transparenz);
// Type bytes that carry a second point count.
constexpr bool verlaufmitzweitanzahl(std::uint8_t art) {
    return art == 7 || art == 57 || art == 107;
}

// "e": points 1..4, kind, the manual text position, and the settings. The
// three bytes of sub-version 8 are keinenullen, ohnemasslinie (the further
// flag) and stilbyte ("Kotendarstellung" for height marks, the opening
// height for the others).
struct Vermassungswerte {
    std::array<double, 8> punkte{};
    std::uint8_t art = 0;
    double textx = 0, texty = 0;
    Vermassungseinstellungen e;
};
void vermassungssatzschreiben(platform::ByteWriter& w, const Vermassungswerte& m);

// "T".
void textsatzschreiben(platform::ByteWriter& w, const Ttextdaten& t);
// "D": lines 1..anzahl of zeilen and formate; the frame width written is the
// signed one as it was given (vorzeichenbreite), which the adder takes back.
void fliestextsatzschreiben(platform::ByteWriter& w, const Tfliestextdaten& t);

// "G" (box and name) and "Y".
void gruppenanfangsatzschreiben(platform::ByteWriter& w, double x1, double y1, double x2, double y2,
                                const QString& name);
void gruppenendesatzschreiben(platform::ByteWriter& w);

// Corners of bitmaps and metafiles: P2 along the picture's x axis from P1,
// P3 along its y axis.
struct Bildecken {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    // Axis-parallel ("I", "J"): P1.y = P2.y and P1.x = P3.x once rounded to
    // whole stored units; then only P1.x, P1.y, P2.x, P3.y are written.
    bool achsparallel() const;
};
// "I" or "Ö" by the corners: PNG, transparency, end mark, fill flag (1 =
// kind 39), end mark. With a mask, "Ü" follows: u32 length, the BMP file,
// end mark.
void bitmapsatzschreiben(platform::ByteWriter& w, const Bildecken& ecken, const QByteArray& png,
                         std::uint8_t transparenz, std::uint8_t fuellung);
void bitmapmaskesatzschreiben(platform::ByteWriter& w, const QByteArray& bmp);
// "i" or "ö" by the corners: u16 width, u16 height, then pixel, which the
// caller lays out as the raw pixel block (rohpixelblockbytes long). Never
// written by the drawing writer; for building files of the older writers.
void rohbitmapsatzschreiben(platform::ByteWriter& w, const Bildecken& ecken, std::uint16_t breite,
                            std::uint16_t hoehe, const QByteArray& pixel);
// "J" or "j" by the corners: u32 length and the metafile's bytes.
void metafilesatzschreiben(platform::ByteWriter& w, const Bildecken& ecken,
                           const QByteArray& daten);

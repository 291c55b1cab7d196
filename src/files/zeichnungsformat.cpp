/*
 * Turns the drawing into the byte layout of a drawing file and holds the checks that interpret
 * such bytes: magic, sub-version, end mark, record tag and raw pixel sizes. The header blocks
 * carry no tag, so their place in the file identifies them; the records after them start with a
 * tag byte. Header blocks and document records mostly take their values from the global tables,
 * while attribute and object records get theirs as parameters. The order and width of the writes
 * is the format itself: swapping two lines or changing a table size changes what a reader sees.
 * The end mark closes blocks and longer records, but not the short attribute records or the file
 * end record.
 */
#include "files/zeichnungsformat.h"

#include <algorithm>
#include <cmath>

#include "model/benutzerursprung.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"
#include "render/freihandlinien.h"

using platform::ByteWriter;

namespace {

// Limits instead of wrapping: 70000 becomes 65535, where a plain cast would give 4464, and -5
// becomes 0.
std::uint16_t alsu16(std::int64_t v) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF));
}

// A long string: u16 length, then the code-page bytes (at most 65,535).
void langtextschreiben(ByteWriter& w, const QString& text) {
    // The length is taken after the conversion, because the field counts code-page bytes and not
    // the characters of the QString.
    const QByteArray b = platform::toCp1252(text);
    // Cutting here keeps the u16 length equal to the bytes that follow. The code page has one byte
    // per character, so the cut cannot split one.
    const qsizetype n = std::min<qsizetype>(b.size(), 0xFFFF);
    w.u16(static_cast<std::uint16_t>(n));
    w.bytes(QByteArrayView(b.constData(), n));
}

// Writes the points as x, y pairs, without a count. n must not exceed either span, since nothing
// is checked here; callers get it from punktanzahlbegrenzen and write it themselves.
void punkteschreiben(ByteWriter& w, std::span<const double> x, std::span<const double> y,
                     std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        w.f64(x[i]);
        w.f64(y[i]);
    }
}

// The points a record can carry: both spans, at most maxdateipunkte.
std::size_t punktanzahlbegrenzen(std::span<const double> x, std::span<const double> y) {
    // The shorter span decides: 5 x values and 4 y values give 4 points. Callers cast the result
    // to u16, so maxdateipunkte must not grow beyond 65535.
    return std::min({x.size(), y.size(), static_cast<std::size_t>(maxdateipunkte)});
}

// Stands where an unfilled object has its single transparency byte. A filled object therefore
// takes its transparency from f, and the value passed separately is not written.
void fuellattributeschreiben(ByteWriter& w, const Fuellattribute& f) {
    w.shortString(f.schraffurname);
    w.u8(f.rand);
    w.i32(f.randfarbe);
    w.u16(f.texturnummer);
    w.u8(f.texturskalierung);
    w.u8(f.transparenz);
}

// Writes four or six doubles and no hint which. The caller must choose the plain or the rotated
// tag from the same achsparallel() answer, or the reader takes the wrong number of values.
void eckenschreiben(ByteWriter& w, const Bildecken& e) {
    if (e.achsparallel()) {
        // Two opposite corners are enough for an upright image: corners (0,0), (10,0), (0,5) are
        // stored as 0, 0, 10, 5. y2 and x3 are dropped, so a difference from y1 and x1 that rounds
        // away is not kept.
        w.f64(e.x1);
        w.f64(e.y1);
        w.f64(e.x2);
        w.f64(e.y3);
        return;
    }
    w.f64(e.x1);
    w.f64(e.y1);
    w.f64(e.x2);
    w.f64(e.y2);
    w.f64(e.x3);
    w.f64(e.y3);
}

// The u32 byte length goes first so that a reader can take or skip the data without understanding
// it. An empty array still writes its length, 0.
void datenblockschreiben(ByteWriter& w, const QByteArray& daten) {
    w.u32(static_cast<std::uint32_t>(daten.size()));
    w.bytes(daten);
}

}  // namespace

// Resets only the values named here. Sheet, layer, pen and dimension tables stay as they are, and
// so does the user origin, although ursprungsatzschreiben stores it together with the grid origin.
void zeichnungsformat_init() {
    layoutmodus = 0;
    standardfarben = {};
    rasterursprungx = rasterursprungy = 0.0;
    rasterwinkel = 0.0f;
    symbollaenge = 20.0;
    ansichten = {};
    for (QString& n : ansichtsnamen) n.clear();
}

// ---- Families and sub-versions --------------------------------------------------------------

bool familieerkennen(QByteArrayView magie, Zeichnungsfamilie& familie) {
    // The table index is cast straight to the enum, so zeichnungsfamilien must stay in the order
    // of Zeichnungsfamilie. The comparison covers the whole view and is case-sensitive; padding
    // must be cut off first. Without a match familie keeps its old value.
    for (std::size_t i = 0; i < zeichnungsfamilien.size(); ++i) {
        if (magie == QByteArrayView(zeichnungsfamilien[i].magie)) {
            familie = static_cast<Zeichnungsfamilie>(i);
            return true;
        }
    }
    return false;
}

// Keeps two numbers apart: gelesen is the sub-version as the file gives it, v the one that
// decisions such as projektwerte() go by.
Zeichnungsversion Zeichnungsversion::aus(Zeichnungsfamilie familie, std::uint16_t unterversion) {
    Zeichnungsversion z;
    z.familie = familie;
    // A family without sub-versions gets 0, whatever number was passed in.
    z.gelesen = merkmale(familie).unterversion ? unterversion : 0;
    z.v = z.gelesen;
    // MK1.00 with sub-version 2 is treated as 1 plus the aelterelinie flag. gelesen stays 2, so
    // the number from the file is not lost.
    if (familie == Zeichnungsfamilie::MK100 && z.gelesen == 2) {
        z.v = 1;
        z.aelterelinie = true;
    }
    return z;
}

// The larger count applies only to ZEI.01 from v 2 on. projektdatensatzschreiben writes
// projektwerteneu values in any case, which agrees with this count only when the file's
// sub-version is at least 2.
int Zeichnungsversion::projektwerte() const {
    return familie == Zeichnungsfamilie::ZEI01 && v >= 2 ? projektwerteneu : projektwertealt;
}

// ---- End mark, tags and sizes -------------------------------------------------------------

bool endmarkebei(QByteArrayView data, qsizetype pos) {
    // Subtracting on the right avoids an overflow of pos + endmarkenlaenge. If the data is shorter
    // than the mark, the right side is negative and any pos from 0 up is refused.
    if (pos < 0 || pos > data.size() - endmarkenlaenge) return false;
    for (int i = 0; i < endmarkenlaenge; ++i)
        if (static_cast<std::uint8_t>(data[pos + i]) != endmarke[i]) return false;
    return true;
}

// Tells whether a byte can start a record. A new tag in kennung must be added to this list too, or
// it counts as unknown. The list is wider than what is written here: ignoriert, endmarkensatz and
// vermassungkurz have no writer of their own.
bool satzkennung(std::uint8_t tag) {
    namespace k = kennung;
    static constexpr std::uint8_t alle[] = {k::ausgeblendet,
                                            k::farbe,
                                            k::planteil,
                                            k::folie,
                                            k::stift,
                                            k::linientyp,
                                            k::linientypwort,
                                            k::ignoriert,
                                            k::textrechts,
                                            k::zeichenM,
                                            k::massstifte,
                                            k::masstexte,
                                            k::fliestextformat,
                                            k::endmarkensatz,
                                            k::linie,
                                            k::linie3d,
                                            k::schraffurlinie,
                                            k::wand,
                                            k::wandlinie,
                                            k::bogen,
                                            k::bogenflaeche,
                                            k::polygon,
                                            k::polygonflaeche,
                                            k::spline,
                                            k::splineflaeche,
                                            k::bezier,
                                            k::bezierflaeche,
                                            k::verlauf,
                                            k::vermassung,
                                            k::vermassungkurz,
                                            k::text,
                                            k::fliestext,
                                            k::gruppenanfang,
                                            k::gruppenende,
                                            k::bitmap,
                                            k::bitmapgedreht,
                                            k::bitmapmaske,
                                            k::rohbitmap,
                                            k::rohbitmapgedreht,
                                            k::metafile,
                                            k::metafilegedreht,
                                            k::ende,
                                            k::ansicht,
                                            k::projektdaten,
                                            k::schutz,
                                            k::palette,
                                            k::texturpng,
                                            k::texturjpeg,
                                            k::schraffur,
                                            k::ursprung,
                                            k::komplexmuster,
                                            k::strichmuster};
    return std::find(std::begin(alle), std::end(alle), tag) != std::end(alle);
}

// Three bytes per pixel with no padding at the row end: width 101 gives 303 bytes, not 304. The
// result 0 means either an empty row or a width that is refused.
std::int64_t rohpixelzeilenbytes(std::int64_t breite) {
    if (breite < 0 || breite * 3 > maxpixelzeile) return 0;
    return breite * 3;
}

// The height limit is that of the u16 field in the raw bitmap record. A refused width makes the
// product 0 as well; 100 by 50 pixels give 15000.
std::int64_t rohpixelblockbytes(std::int64_t breite, std::int64_t hoehe) {
    if (hoehe < 0 || hoehe > 0xFFFF) return 0;
    return rohpixelzeilenbytes(breite) * hoehe;
}

// Codes count from 1, so 3 gives "m". Code 0 and codes above 8 give an empty string.
QString einheitennamevoncode(std::uint8_t code) {
    static const char* const namen[] = {"mm", "cm", "m", "km", "in", "ft", "yd", "mls"};
    if (code < 1 || code > 8) return {};
    return QString::fromLatin1(namen[code - 1]);
}

// ---- Container and header blocks ------------------------------------------------------------

void endmarkeschreiben(ByteWriter& w) {
    for (std::uint8_t b : endmarke) w.u8(b);
}

// Writes a field of fixed size, so the sub-version sits at the same offset whatever the length of
// the magic. The family is always ZEI.01; only the sub-version is the caller's choice.
void magieschreiben(ByteWriter& w, std::uint16_t unterversion) {
    const char* magie = merkmale(Zeichnungsfamilie::ZEI01).magie;
    const auto n = static_cast<int>(std::char_traits<char>::length(magie));
    w.u8(static_cast<std::uint8_t>(n));
    w.bytes(QByteArrayView(magie, n));
    // The 1 is the length byte: with the six characters of "ZEI.01", magiefeldlaenge - 7 bytes are
    // filled.
    w.fill(magiefeldlaenge - 1 - n);
    w.u16(unterversion);
}

void block1schreiben(ByteWriter& w, const QByteArray& vorschau) {
    w.u8(layoutmodus);
    w.u16(alsu16(blattbreite));
    w.u16(alsu16(blatthoehe));
    w.u8(stiftegeschrieben);
    // Pens count from 1, so entry 0 is not stored. The table holds whole numbers scaled by 10000:
    // 2500 is written as 0.25.
    for (int p = 1; p <= stiftegeschrieben; ++p)
        w.f64(static_cast<double>(stiftbreiten[p]) / 10000.0);
    // An empty preview writes nothing, not even a zero length. The end mark then follows the pen
    // widths directly, and that is the only sign that no preview is there.
    if (!vorschau.isEmpty()) datenblockschreiben(w, vorschau);
    endmarkeschreiben(w);
}

void block2schreiben(ByteWriter& w) {
    // Any value other than 1 is stored as 0, so the file holds a clean flag.
    w.u8(freihandueberstandrelativ == 1 ? 1 : 0);
    // Both freehand values are stored as whole numbers; their fractions do not survive saving.
    w.i32(platform::round32(freihandauslenkungsfaktor));
    w.i32(platform::round32(freihandauslenkungen));
    w.f64(freihandueberstand());
    w.u8(freihandbeschleunigt);
    endmarkeschreiben(w);
}

// Only named sublayers are written, and no slot number goes with them: names in slots 1 and 3 come
// out as two adjacent entries.
void planteileintragschreiben(ByteWriter& w, int l) {
    w.shortString(planteilnamen[l]);
    w.u8(planteilsichtbar[l]);
    w.f64(planteilmassstab[l]);
    w.u8(folienanzeigemodus[l]);
    w.u8(aktivefolie[l]);
    for (int f = 1; f <= maxfolien; ++f) {
        if (folienamen[l][f].isEmpty()) continue;
        w.shortString(folienamen[l][f]);
        w.u8(foliesichtbar[l][f]);
    }
    // Ends the sublayer list. The zero stands where the next name would begin, and it is
    // unambiguous because the loop skips empty names.
    w.u8(0);
}

void planteilblockschreiben(ByteWriter& w) {
    w.u8(planteilanzeigemodus);
    for (int l = 1; l <= maxplanteile; ++l)
        if (!planteilnamen[l].isEmpty()) planteileintragschreiben(w, l);
    // Ends the layer list in the same way, since unnamed layers are skipped. The current layer and
    // sublayer can only be found after this byte.
    w.u8(0);
    w.u8(aktplanteil);
    w.u8(aktfolie);
    endmarkeschreiben(w);
}

// Mixes unit, scale and symbol length of the drawing with the dimension defaults from
// vermassungsvorgaben. There are no field tags, so symbollaenge must stay between the dimension
// values.
void block5schreiben(ByteWriter& w) {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    w.u8(einheit);
    w.f64(einheitenfaktor);
    w.u8(v.plusminus);
    w.u8(v.toleranznichthoch);
    w.u8(v.zeichenungefaehr);
    w.f64(zeichnungsmassstab);
    // Two filler bytes that hold their place in the layout; without them all later fields of the
    // block would shift.
    w.fill(2);
    w.u8(v.einheitanzeigen);
    w.u8(v.englischdezimal);
    w.u8(v.zeichenR);
    w.u8(v.zeichenD);
    w.u8(v.zeichenDurchmesser);
    w.u8(v.gradzeichen);
    w.u8(v.begrenzungsstift);
    w.f32(v.masslinienueberstand);
    w.f32(v.masshilfslinienlaenge);
    w.f32(v.masshilfslinienueberstand);
    w.f32(v.begrenzungsgroesse);
    w.f64(symbollaenge);
    w.u8(v.masslinienstift);
    w.f32(v.texthoehe);
    w.shortString(v.fontname);
    endmarkeschreiben(w);
}

// ---- Document records ---------------------------------------------------------------------

void ansichtschreiben(ByteWriter& w, const TAnsicht& a) {
    // Dumps the view with a fixed number of bytes: all layer and sublayer slots are written, named
    // or not. The sum must equal ansichtsatzgroesse, so a field added here needs that constant
    // changed too.
    w.i32(a.ursprungx);
    w.i32(a.ursprungy);
    w.f64(a.zoomfaktor);
    for (std::uint8_t s : a.schalter) w.u8(s);
    for (int l = 1; l <= maxplanteile; ++l) w.u8(a.planteilsichtbar[l]);
    // Runs layer by layer: all sublayers of layer 1, then all of layer 2.
    for (int l = 1; l <= maxplanteile; ++l)
        for (int f = 1; f <= maxfolien; ++f) w.u8(a.foliesichtbar[l][f]);
    w.u8(a.planteilanzeigemodus);
    for (int l = 1; l <= maxplanteile; ++l) w.u8(a.folienanzeigemodus[l]);
    for (int l = 1; l <= maxplanteile; ++l) w.u8(a.aktivefolie[l]);
    // Sublayer before layer, the reverse of planteilblockschreiben.
    w.u8(a.aktfolie);
    w.u8(a.aktplanteil);
    for (std::uint8_t r : a.rest) w.u8(r);
}

void ansichtsatzschreiben(ByteWriter& w, const QString& name, const TAnsicht& a) {
    w.u8(kennung::ansicht);
    w.shortString(name);
    // The size is a constant written ahead of the data and not measured from what ansichtschreiben
    // puts out.
    w.u32(ansichtsatzgroesse);
    ansichtschreiben(w, a);
    endmarkeschreiben(w);
}

// Empty values are written with length 0 and not skipped, because only the position tells which
// value is which.
void projektdatensatzschreiben(ByteWriter& w) {
    w.u8(kennung::projektdaten);
    for (int z = 0; z < projektwerteneu; ++z) langtextschreiben(w, projektdaten[z][pdWert]);
    endmarkeschreiben(w);
}

// Covers every slot, unlike the layer block with its named entries, so layer and sublayer number
// follow from the byte position.
void schutzsatzschreiben(ByteWriter& w) {
    w.u8(kennung::schutz);
    for (int l = 1; l <= maxplanteile; ++l) {
        w.u8(planteilgeschuetzt[l]);
        for (int f = 1; f <= maxfolien; ++f) w.u8(foliegeschuetzt[l][f]);
    }
    endmarkeschreiben(w);
}

// The count is a single byte, so palettenfarben must stay at or below 255. Colours count from 1;
// entry 0 is not stored.
void palettensatzschreiben(ByteWriter& w) {
    w.u8(kennung::palette);
    w.u8(palettenfarben);
    for (int i = 1; i <= palettenfarben; ++i) w.i32(standardfarben[i]);
    endmarkeschreiben(w);
}

// jpeg only selects the tag. The image bytes go in as given, so they must already be in the
// matching encoding.
void textursatzschreiben(ByteWriter& w, bool jpeg, const QString& name, const QByteArray& bild) {
    w.u8(jpeg ? kennung::texturjpeg : kennung::texturpng);
    w.shortString(name);
    datenblockschreiben(w, bild);
    endmarkeschreiben(w);
}

// datei is the content of the hatch file, not its path; the drawing carries the hatch with it.
void schraffursatzschreiben(ByteWriter& w, const QString& name, const QByteArray& datei) {
    w.u8(kennung::schraffur);
    w.shortString(name);
    datenblockschreiben(w, datei);
    endmarkeschreiben(w);
}

// The user origin comes before the grid origin, but the grid angle before the user angle. Angles
// are f32, origins f64.
void ursprungsatzschreiben(ByteWriter& w) {
    w.u8(kennung::ursprung);
    w.f64(benutzerursprungx);
    w.f64(benutzerursprungy);
    w.f64(rasterursprungx);
    w.f64(rasterursprungy);
    w.f32(rasterwinkel);
    w.f32(benutzerwinkel);
    endmarkeschreiben(w);
}

// Stores the first mustersaetze line-pattern names with their cells. Neither the number of
// patterns nor that of cells is written, so both are fixed parts of the format.
void komplexmustersatzschreiben(ByteWriter& w) {
    w.u8(kennung::komplexmuster);
    for (int i = 0; i < mustersaetze; ++i) {
        w.shortString(linienmusternamen[i]);
        w.u8(komplexmusterlaengefest[i]);
        w.f32(komplexmusterlaenge[i]);
        for (std::uint8_t z : komplexmusterzellen[i]) w.u8(z);
    }
    endmarkeschreiben(w);
}

void strichmustersatzschreiben(ByteWriter& w) {
    w.u8(kennung::strichmuster);
    for (int i = 0; i < mustersaetze; ++i) {
        // The user's own dash patterns start at this row; rows before it are not saved. Their
        // names are in the second half of linienmusternamen: i = 0 pairs name mustersaetze with
        // row ersteeigenestrichreihe.
        const int r = ersteeigenestrichreihe + i;
        w.shortString(linienmusternamen[mustersaetze + i]);
        w.f64(strichmusterlaengen[r][0]);
        w.f64(strichmusterlaengen[r][1]);
        for (double l : strichmusterstriche[r]) w.f64(l);
    }
    endmarkeschreiben(w);
}

// Must be the last record written. It has no end mark after the printer name.
void dateiendeschreiben(ByteWriter& w, const QString& druckername) {
    w.u8(kennung::ende);
    w.shortString(druckername);
}

// ---- Attribute records --------------------------------------------------------------------

void ausgeblendetsatzschreiben(ByteWriter& w, std::uint8_t ausgeblendet) {
    // The short attribute records from here to the line type are a tag and one value. They set a
    // state for the objects after them, so they must be written before the object they apply to;
    // object records do not repeat these values.
    w.u8(kennung::ausgeblendet);
    w.u8(ausgeblendet);
}

void farbsatzschreiben(ByteWriter& w, std::int32_t farbe) {
    w.u8(kennung::farbe);
    w.i32(farbe);
}

void planteilsatzschreiben(ByteWriter& w, std::uint8_t planteil) {
    w.u8(kennung::planteil);
    w.u8(planteil);
}

void foliensatzschreiben(ByteWriter& w, std::uint8_t folie) {
    w.u8(kennung::folie);
    w.u8(folie);
}

void stiftsatzschreiben(ByteWriter& w, std::uint8_t stift) {
    w.u8(kennung::stift);
    w.u8(stift);
}

void linientypsatzschreiben(ByteWriter& w, std::int16_t linientyp) {
    // Small line types take one byte, others two: 127 and -127 use the short form, -128 and 200
    // the word form. Widening to int first keeps the absolute value of -32768 in range.
    if (std::abs(int(linientyp)) <= 127) {
        w.u8(kennung::linientyp);
        w.i8(static_cast<std::int8_t>(linientyp));
    } else {
        w.u8(kennung::linientypwort);
        w.i16(linientyp);
    }
}

// These two texts are not part of the record of vermassungssatzschreiben and reach the file only
// here. The same holds for the M sign, the right-hand text flag and the two dimension pens below.
void masstextesatzschreiben(ByteWriter& w, const QString& textvor, const QString& textnach) {
    w.u8(kennung::masstexte);
    w.shortString(textvor);
    w.shortString(textnach);
    endmarkeschreiben(w);
}

void zeichenMsatzschreiben(ByteWriter& w, std::uint8_t zeichenM) {
    w.u8(kennung::zeichenM);
    w.u8(zeichenM);
    endmarkeschreiben(w);
}

void textrechtssatzschreiben(ByteWriter& w, std::uint8_t textrechts) {
    w.u8(kennung::textrechts);
    w.u8(textrechts);
    endmarkeschreiben(w);
}

void massstiftesatzschreiben(ByteWriter& w, std::uint8_t masslinienstift,
                             std::uint8_t masshilfslinienstift) {
    w.u8(kennung::massstifte);
    w.u8(masslinienstift);
    w.u8(masshilfslinienstift);
    endmarkeschreiben(w);
}

// Holds the flowing-text values that fliestextsatzschreiben leaves out: second colour, three
// styles and line spacing.
void fliestextformatsatzschreiben(ByteWriter& w, std::int32_t farbe2, std::uint8_t stil1,
                                  std::uint8_t stil2, std::uint8_t stil3,
                                  std::uint8_t zeilenabstand) {
    w.u8(kennung::fliestextformat);
    w.i32(farbe2);
    w.u8(stil1);
    w.u8(stil2);
    w.u8(stil3);
    w.u8(zeilenabstand);
    endmarkeschreiben(w);
}

// ---- Object records -----------------------------------------------------------------------

void liniensatzschreiben(ByteWriter& w, std::uint8_t tag, double x1, double y1, double x2,
                         double y2) {
    // tag is written unchecked; it must belong to a kind of line whose record is exactly two
    // points.
    w.u8(tag);
    w.f64(x1);
    w.f64(y1);
    w.f64(x2);
    w.f64(y2);
    endmarkeschreiben(w);
}

void linie3dsatzschreiben(ByteWriter& w, double x1, double y1, double z1, double x2, double y2,
                          double z2) {
    w.u8(kennung::linie3d);
    w.f64(x1);
    w.f64(y1);
    w.f64(z1);
    w.f64(x2);
    w.f64(y2);
    w.f64(z2);
    endmarkeschreiben(w);
}

// fuellung decides the kind: null gives the plain arc with one transparency byte, otherwise the
// filled tag and the fill attributes follow and b.transparenz is ignored.
void bogensatzschreiben(ByteWriter& w, const Bogenwerte& b, const Fuellattribute* fuellung) {
    w.u8(fuellung ? kennung::bogenflaeche : kennung::bogen);
    w.f64(b.mittex);
    w.f64(b.mittey);
    w.f64(b.radiusx);
    w.f64(b.radiusy);
    w.f32(b.anfangswinkel);
    w.f32(b.endwinkel);
    w.f32(b.drehung);
    if (fuellung)
        fuellattributeschreiben(w, *fuellung);
    else
        w.u8(b.transparenz);
    endmarkeschreiben(w);
}

void polygonsatzschreiben(ByteWriter& w, std::uint8_t tag, std::span<const double> x,
                          std::span<const double> y, std::uint8_t transparenz,
                          std::uint8_t splineart, const Fuellattribute* fuellung) {
    // Of the tag passed in, only spline or polygon counts; whether the area tag is used depends on
    // fuellung. So polygonflaeche with a null fuellung is written as polygon.
    const bool spline = tag == kennung::spline || tag == kennung::splineflaeche;
    if (spline)
        tag = fuellung ? kennung::splineflaeche : kennung::spline;
    else
        tag = fuellung ? kennung::polygonflaeche : kennung::polygon;
    const std::size_t n = punktanzahlbegrenzen(x, y);
    w.u8(tag);
    w.u16(static_cast<std::uint16_t>(n));
    punkteschreiben(w, x, y, n);
    if (fuellung)
        fuellattributeschreiben(w, *fuellung);
    else
        w.u8(transparenz);
    // Comes after the fill or transparency, and only for splines; a polygon record has no such
    // byte.
    if (spline) w.u8(splineart);
    endmarkeschreiben(w);
}

void beziersatzschreiben(ByteWriter& w, const std::array<double, 8>& p, std::uint8_t transparenz,
                         const Fuellattribute* fuellung) {
    w.u8(fuellung ? kennung::bezierflaeche : kennung::bezier);
    // The file holds the first and last point before the two middle ones: (0,0), (1,2), (3,2),
    // (4,0) is stored as (0,0), (4,0), (1,2), (3,2). A reader must undo this order.
    for (int i : {0, 1, 6, 7, 2, 3, 4, 5}) w.f64(p[i]);
    if (fuellung)
        fuellattributeschreiben(w, *fuellung);
    else
        w.u8(transparenz);
    endmarkeschreiben(w);
}

void verlaufsatzschreiben(ByteWriter& w, std::uint8_t verlaufart, std::uint16_t zweitanzahl,
                          std::int32_t farbe1, std::int32_t farbe2, std::span<const double> x,
                          std::span<const double> y, std::uint8_t transparenz) {
    const std::size_t n = punktanzahlbegrenzen(x, y);
    w.u8(kennung::verlauf);
    w.u16(static_cast<std::uint16_t>(n));
    w.u8(verlaufart);
    // Present only for some kinds, which is why verlaufart has to come first. The field is signed,
    // hence the limit: 40000 is stored as 32767 instead of turning into -25536.
    if (verlaufmitzweitanzahl(verlaufart))
        w.i16(static_cast<std::int16_t>(std::min<std::uint16_t>(zweitanzahl, 0x7FFF)));
    w.i32(farbe1);
    w.i32(farbe2);
    punkteschreiben(w, x, y, n);
    w.u8(transparenz);
    endmarkeschreiben(w);
}

// One long record without inner marks: strings of varying length lie between the numbers, so a
// reader has to go through the fields one by one.
void vermassungssatzschreiben(ByteWriter& w, const Vermassungswerte& m) {
    const Vermassungseinstellungen& e = m.e;
    w.u8(kennung::vermassung);
    for (double v : m.punkte) w.f64(v);
    w.u8(m.art);
    w.f64(m.textx);
    w.f64(m.texty);
    w.shortString(e.masstext);
    w.u8(e.begrenzungsart);
    w.u8(e.textposition);
    w.shortString(e.fontname);
    w.f32(e.texthoehe);
    w.u8(e.nachkommastellen);
    w.f32(e.begrenzungsgroesse);
    w.u8(e.begrenzungsstift);
    w.f32(e.masslinienueberstand);
    w.f32(e.masshilfslinienueberstand);
    w.f32(e.masshilfslinienlaenge);
    w.shortString(e.obertoleranz);
    w.shortString(e.untertoleranz);
    w.f32(e.toleranztexthoehe);
    // The order of this list is the byte order in the file and need not follow the struct. A new
    // flag in the middle would shift the ones after it.
    for (std::uint8_t b :
         {e.begrenzunggefuellt, e.zeichenR, e.zeichenD, e.zeichenDurchmesser, e.einheitanzeigen,
          e.gradzeichen, e.plusminus, e.toleranznichthoch, e.zeichenungefaehr, e.englischdezimal,
          e.keinenullen, e.ohnemasslinie, e.stilbyte})
        w.u8(b);
    endmarkeschreiben(w);
}

void textsatzschreiben(ByteWriter& w, const Ttextdaten& t) {
    w.u8(kennung::text);
    w.f64(t.x);
    w.f64(t.y);
    w.f32(t.groesse);
    w.f32(t.zweitgroesse);
    w.f32(t.winkel);
    for (std::uint8_t b : {t.fett, t.kursiv, t.unterstrichen, t.stil4, t.stil5, t.stil6}) w.u8(b);
    w.shortString(t.text);
    w.shortString(t.fontname);
    endmarkeschreiben(w);
}

void fliestextsatzschreiben(ByteWriter& w, const Tfliestextdaten& t) {
    // Lines count from 1, and the cap keeps the index below maxfliestextzeilen. The capped n is
    // also the count in the file, so count and line pairs agree even when t.anzahl is larger.
    const int n = std::min<int>(t.anzahl, maxfliestextzeilen - 1);
    w.u8(kennung::fliestext);
    w.f64(t.x);
    w.f64(t.y);
    w.f32(t.groesse);
    w.f32(t.vorzeichenbreite);
    w.f32(t.winkel);
    w.u8(t.ausrichtung);
    w.u8(static_cast<std::uint8_t>(n));
    w.shortString(t.fontname);
    // Each line is followed at once by its own format string, not by a separate list of formats.
    for (int k = 1; k <= n; ++k) {
        w.shortString(t.zeilen[k]);
        w.shortString(t.formate[k]);
    }
    endmarkeschreiben(w);
}

// Holds only the group's two corner points and its name. The members follow as ordinary records up
// to the matching gruppenendesatzschreiben, so each start needs an end.
void gruppenanfangsatzschreiben(ByteWriter& w, double x1, double y1, double x2, double y2,
                                const QString& name) {
    w.u8(kennung::gruppenanfang);
    w.f64(x1);
    w.f64(y1);
    w.f64(x2);
    w.f64(y2);
    w.shortString(name);
    endmarkeschreiben(w);
}

// Carries no name or number; which group it closes follows from the nesting alone.
void gruppenendesatzschreiben(ByteWriter& w) {
    w.u8(kennung::gruppenende);
    endmarkeschreiben(w);
}

bool Bildecken::achsparallel() const {
    // Compares after rounding to whole units, so tiny deviations still count as upright: y1 = 10.2
    // and y2 = 10.4 both give 10. With 10.4 and 10.6 the results are 10 and 11, and the image is
    // stored as rotated.
    return platform::roundEven(y1) == platform::roundEven(y2) &&
           platform::roundEven(x1) == platform::roundEven(x3);
}

void bitmapsatzschreiben(ByteWriter& w, const Bildecken& ecken, const QByteArray& png,
                         std::uint8_t transparenz, std::uint8_t fuellung) {
    w.u8(ecken.achsparallel() ? kennung::bitmap : kennung::bitmapgedreht);
    eckenschreiben(w, ecken);
    datenblockschreiben(w, png);
    w.u8(transparenz);
    // The record has two end marks. The fill byte lies behind the first and is closed by the
    // second, so a reader must go on after the first mark to reach the next record.
    endmarkeschreiben(w);
    w.u8(fuellung);
    endmarkeschreiben(w);
}

// Has neither corners nor a reference to an image, so only its place among the records can tie the
// mask to one.
void bitmapmaskesatzschreiben(ByteWriter& w, const QByteArray& bmp) {
    w.u8(kennung::bitmapmaske);
    datenblockschreiben(w, bmp);
    endmarkeschreiben(w);
}

// Unlike the other image records this one stores no byte length. A reader must work it out as in
// rohpixelblockbytes, so pixel has to hold exactly breite * hoehe * 3 bytes: 120 for 10 by 4. That
// is not checked here.
void rohbitmapsatzschreiben(ByteWriter& w, const Bildecken& ecken, std::uint16_t breite,
                            std::uint16_t hoehe, const QByteArray& pixel) {
    w.u8(ecken.achsparallel() ? kennung::rohbitmap : kennung::rohbitmapgedreht);
    eckenschreiben(w, ecken);
    w.u16(breite);
    w.u16(hoehe);
    w.bytes(pixel);
    endmarkeschreiben(w);
}

// Same layout as the bitmap record up to the data, but with no transparency or fill byte and a
// single end mark.
void metafilesatzschreiben(ByteWriter& w, const Bildecken& ecken, const QByteArray& daten) {
    w.u8(ecken.achsparallel() ? kennung::metafile : kennung::metafilegedreht);
    eckenschreiben(w, ecken);
    datenblockschreiben(w, daten);
    endmarkeschreiben(w);
}

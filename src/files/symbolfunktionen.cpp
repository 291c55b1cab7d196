/*
 * Converts between symbol files and drawing objects: a header with preview, pen widths, line
 * patterns and scale, then a stream of tagged records. Reading runs the same reader class twice
 * over the bytes, first to check and then to build, and the header tables translate the file's pen
 * and pattern numbers while objects are built. Writing walks the marked objects in slot order and
 * shifts their coordinates to the corner of the selection. Much of the traffic with the model goes
 * through global variables, which a session object sets up and puts back. The header must be
 * handled before the records, and symbolladedateiname or symbolspeicherdateiname must be set
 * before loading or saving by name.
 */
#include "files/symbolfunktionen.h"

#include "files/dateischreiben.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/flaechen.h"
#include "render/schraffurneu.h"
#include "render/zeichentest.h"
#include "resources/stringtabelle.h"

using platform::ByteReader;
using platform::ByteWriter;

namespace {

// The marker "{|}" before "d" and "Ü"; readers take each byte as an empty
// record.
constexpr std::uint8_t markerbyte1 = 0x7B, markerbyte2 = 0x7C, markerbyte3 = 0x7D;

constexpr std::uint8_t tagzeichenM = kennung::zeichenM;  // "ä"
constexpr std::uint8_t tagbitmapgedreht = kennung::bitmapgedreht;
constexpr std::uint8_t tagbitmapmaske = kennung::bitmapmaske;

// Restores a variable on every way out.
template <class T>
class Zurueck {
public:
    // Keeps a reference and a copy, so the variable must outlive this object. Copying is deleted
    // because a second owner would put the old value back at another moment.
    explicit Zurueck(T& wert) : wert_(wert), alt_(wert) {}
    ~Zurueck() { wert_ = alt_; }
    Zurueck(const Zurueck&) = delete;
    Zurueck& operator=(const Zurueck&) = delete;

private:
    T& wert_;
    T alt_;
};

// Sets a flag for the lifetime of the object and puts the old value back.
class Flagge {
public:
    // Puts back the value found, not 0, so flags can be nested: an inner object that found 1
    // leaves 1 for the outer one.
    explicit Flagge(std::uint8_t& f) : f_(f), alt_(f) { f_ = 1; }
    ~Flagge() { f_ = alt_; }
    Flagge(const Flagge&) = delete;
    Flagge& operator=(const Flagge&) = delete;

private:
    std::uint8_t& f_;
    std::uint8_t alt_;
};

QString ohneordner(const QString& name) {
    // Cuts by length, which relies on folderPart returning the leading part of the name.
    return name.mid(platform::folderPart(name).size());
}

// The slot an adder call appended, or 0 when it appended nothing.
template <class F>
std::int32_t angefuegt(F&& adder) {
    // The adders called through here are judged by the object count, not by a return value. Slots
    // start at 1, which leaves 0 free for "nothing appended"; a count going from 7 to 8 gives slot
    // 8. Should an adder append several objects, the last slot is returned.
    const std::int32_t vorher = objektanzahl;
    adder();
    return objektanzahl > vorher ? objektanzahl : 0;
}

}  // namespace

// Brings the shared symbol state to its empty start. The hooks are cleared too, so they have to be
// set after this call, not before it.
void symbolfunktionen_init() {
    symbolladedateiname.clear();
    symbolspeicherdateiname.clear();
    symbolmassstab = 0.0;
    symboleingefuegt = 0;
    symbolimage = QImage();
    stiftzuordnung.fill(0);
    musterzuordnung.fill(0);
    texturzuordnung.clear();
    symbolhooks = {};
}

// ---- Layout ------------------------------------------------------------------------------

int symbolmagiefeldlaenge(const QString& dateiname) {
    // The folder goes first, so that a dot in a folder name is not taken for the extension: a file
    // "plan" in a folder "a.qns" has none and gives 0. The extension alone decides here; the
    // content is looked at later by symbolversionerkennen.
    const QString name = ohneordner(dateiname);
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    if (punkt < 0) return 0;
    const QString endung = name.mid(punkt).toUpper();
    if (endung == QLatin1String(".SY2")) return symbolmagiefeldsy2;
    for (const char* e : {".QNS", ".DET", ".TMP", ".SY1"})
        if (endung == QLatin1String(e)) return symbolmagiefeld;
    return 0;
}

// Takes the field as a length byte followed by text and gives the index into symbolversionen, or
// -1. Bytes behind the text are ignored, so padding of the field does not matter.
int symbolversionerkennen(QByteArrayView feld) {
    if (feld.isEmpty()) return -1;
    // Through unsigned char, as a plain char may be signed: a length byte of 200 could turn
    // negative and slip past the comparison below.
    const qsizetype laenge = static_cast<unsigned char>(feld[0]);
    if (laenge > feld.size() - 1) return -1;
    const QByteArrayView text = feld.sliced(1, laenge);
    for (std::size_t i = 0; i < symbolversionen.size(); ++i)
        if (text == QByteArrayView(symbolversionen[i].magie)) return static_cast<int>(i);
    return -1;
}

// Calculated in 64 bits because the largest picture the file can name, 65535 x 65535, needs
// 12884508675 bytes, more than 32 bits hold. A side of zero or less gives an empty block.
std::int64_t symbolpixelblockbytes(std::int64_t breite, std::int64_t hoehe) {
    if (breite <= 0 || hoehe <= 0) return 0;
    return breite * hoehe * 3;
}

// Turns a picture into raw blue-green-red bytes, bottom row first. A null picture gives an empty
// block, which fits the 0 x 0 size the writer stores for it.
QByteArray symbolpixelblock(const QImage& bild) {
    if (bild.isNull()) return {};
    const QImage b = bild.convertToFormat(QImage::Format_BGR888);
    const std::int64_t w = b.width(), h = b.height();
    const std::int64_t n = symbolpixelblockbytes(w, h);
    // Rows are whole and unpadded (as in the drawing file's raw pixels), so
    // no width loses the last bytes of its top rows; row r is picture row
    // h - 1 - r.
    const std::int64_t zeile = w * 3;
    QByteArray block(static_cast<qsizetype>(n), 0);
    for (std::int64_t r = 0; r < h && r * zeile < n; ++r) {
        const std::int64_t anfang = r * zeile;
        const std::int64_t m = std::min(w * 3, n - anfang);
        // Copied row by row because QImage pads its scan lines to multiples of four bytes: at
        // width 5 a row has 15 bytes of pixels in a 16-byte scan line, and the padding must not
        // reach the block.
        std::memcpy(block.data() + anfang, b.constScanLine(static_cast<int>(h - 1 - r)),
                    static_cast<std::size_t>(m));
    }
    return block;
}

// The reverse of symbolpixelblock. The block must have exactly the size of the picture, 30 bytes
// for 5 x 2; any other size, an empty picture or a failed allocation gives a null image, which the
// caller tests.
QImage symbolpixelbild(QByteArrayView block, int breite, int hoehe) {
    const std::int64_t n = symbolpixelblockbytes(breite, hoehe);
    if (n == 0 || block.size() != n) return {};
    QImage b(breite, hoehe, QImage::Format_BGR888);
    if (b.isNull()) return {};
    b.fill(0);
    const std::int64_t zeile = std::int64_t{breite} * 3;
    for (std::int64_t r = 0; r < hoehe && r * zeile < n; ++r) {
        const std::int64_t anfang = r * zeile;
        const std::int64_t m = std::min<std::int64_t>(std::int64_t{breite} * 3, n - anfang);
        std::memcpy(b.scanLine(static_cast<int>(hoehe - 1 - r)), block.data() + anfang,
                    static_cast<std::size_t>(m));
    }
    return b;
}

// Makes a texture name from a file usable as a plain file name. The folder is dropped, control
// characters and the listed special characters become "-", and what would be empty or a folder
// reference becomes "_". For example "a:b.png" turns into "a-b.png".
QString symboltexturname(const QString& name) {
    QString n = ohneordner(name);
    for (QChar& c : n) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>:\"|?*").contains(c))
            c = u'-';
    }
    // Long names lose characters before their extension.
    const qsizetype punkt = n.lastIndexOf(QLatin1Char('.'));
    // An ending counts as an extension up to 10 characters including its dot. A longer one belongs
    // to the stem and is shortened with it.
    const QString endung = punkt >= 0 && n.size() - punkt <= 10 ? n.mid(punkt) : QString();
    QString stamm = n.left(n.size() - endung.size());
    while (!stamm.isEmpty() && (stamm + endung).toUtf8().size() > 200) stamm.chop(1);
    // The limit of 200 is in UTF-8 bytes, not characters: 150 times "ä" makes 300 bytes. The
    // second loop still cuts where the extension by itself is too long for the first one to
    // succeed.
    n = stamm + endung;
    while (n.toUtf8().size() > 200) n.chop(1);
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..")) n = QStringLiteral("_");
    return n;
}

// ---- Line patterns -----------------------------------------------------------------------

namespace {

// Cell c (1..12) of the drawing's complex pattern i (1..20).
std::uint8_t zeichnungszelle(int i, int c) {
    return komplexmusterzellen[i - 1][c - 1];
}

// Compares file pattern j with drawing pattern i, both counted from 1, after turning the drawing's
// cells by drehung places. The cells form a ring: with 12 cells, k = 11 and drehung = 3 the cell
// compared is 14 % 12 + 1 = 3.
bool mustergleich(const Symbolmuster& datei, int j, int i, int drehung) {
    for (int k = 0; k < symbolmusterzellen; ++k)
        if (datei[j - 1][k] != zeichnungszelle(i, (k + drehung) % symbolmusterzellen + 1))
            return false;
    return true;
}

// Scores how alike two patterns are by how often each cell value occurs, regardless of order. A
// value found equally often in both earns 3 points, one found in both but in different numbers
// earns 1. With 5,0 six times each against 5 six times, 0 four times and 2 twice, the score is 3 +
// 1 = 4.
int musteraehnlichkeit(const Symbolmuster& datei, int j, int i) {
    std::array<int, 256> f{}, d{};
    for (int k = 0; k < symbolmusterzellen; ++k) {
        ++f[datei[j - 1][k]];
        ++d[zeichnungszelle(i, k + 1)];
    }
    int punkte = 0;
    for (int v = 0; v < 256; ++v)
        if (f[v] > 0 && d[v] > 0) punkte += f[v] == d[v] ? 3 : 1;
    return punkte;
}

}  // namespace

// Finds for each file pattern the drawing pattern to use, in three passes from strict to loose. An
// entry of 0 means "not found yet", and a later pass leaves entries already filled alone. Several
// file patterns may end at the same drawing pattern.
void linienmusterzuordnen(const Symbolmuster& datei) {
    musterzuordnung.fill(0);
    for (int j = 1; j <= symbolmuster; ++j)
        for (int i = 1; i <= symbolmuster && musterzuordnung[j] == 0; ++i)
            if (mustergleich(datei, j, i, 0)) musterzuordnung[j] = static_cast<std::int16_t>(i);
    // Same cells but starting at another place. This comes after the search for exact matches, so
    // an exact match with a higher number still wins over a turned one with a lower number.
    for (int j = 1; j <= symbolmuster; ++j)
        for (int i = 1; i <= symbolmuster && musterzuordnung[j] == 0; ++i)
            for (int r = 1; r < symbolmusterzellen && musterzuordnung[j] == 0; ++r)
                if (mustergleich(datei, j, i, r)) musterzuordnung[j] = static_cast<std::int16_t>(i);
    for (int j = 1; j <= symbolmuster; ++j) {
        if (musterzuordnung[j] != 0) continue;
        int beste = 0;
        for (int i = 1; i <= symbolmuster; ++i) {
            const int p = musteraehnlichkeit(datei, j, i);
            // Strictly greater, so the lowest number wins a tie. A pattern that shares no cell
            // value with the drawing's patterns scores 0 everywhere and keeps the entry 0.
            if (p > beste) {
                beste = p;
                musterzuordnung[j] = static_cast<std::int16_t>(i);
            }
        }
    }
}

// ---- Reader ------------------------------------------------------------------------------

namespace {

// The fill fields shared by reader and writer. The defaults describe an object without a fill, so
// records that lack some of the fields can go through the same code as those that have them.
struct Fuellfelder {
    QString schraffur;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    // The texture's number within the symbol file, counted from 1, with 0 for none. It differs
    // from the number in the drawing and is translated by texturnummer when reading and by
    // texturschreiben when writing.
    std::uint16_t textur = 0;
    std::uint8_t skalierung = 0;
    std::uint8_t transparenz = 0;
};

// One pass over a file. The check pass (pruefen) reads every record in full
// and builds nothing, so a damaged file is known before the drawing is
// touched; the reading pass then builds from the same bytes. Every record is
// read completely before anything is built from it.
class Symbolleser {
public:
    // Holds a view of the bytes and a reference to the version; both must outlive the reader.
    Symbolleser(QByteArrayView daten, const Symbolversion& v, bool pruefen)
        : r_(daten), v_(v), pruefen_(pruefen) {}

    // Header: preview, pens, patterns, scale. The reading pass fills the
    // pen and pattern tables and symbolmassstab.
    bool kopf() {
        // The header starts right behind the length byte and the magic text, not behind the whole
        // magic field: a magic of five characters puts it at byte 6.
        r_.seek(1 + static_cast<std::int64_t>(std::strlen(v_.magie)));
        if (v_.vorschau) {
            // The skip includes the one byte that follows the preview. The sum is formed in 64
            // bits, as a length of 2147483647 plus 1 would overflow 32 bits.
            const std::int32_t laenge = r_.i32();
            if (laenge < 0 || !r_.skip(std::int64_t{laenge} + 1)) return false;
        }
        // Pens, patterns, then scale is the order in the file. Nothing marks where one part ends,
        // so a changed order would shift each later value.
        stiftelesen();
        if (v_.muster) musterlesen();
        const double massstab = zahl();
        if (!gut()) return false;
        // A scale of zero or below cannot be used for sizes, so 100 takes its place.
        if (!pruefen_) symbolmassstab = massstab > 0 ? massstab : 100.0;
        return true;
    }

    // Records up to "Z" or the end of the data; false at the first damaged
    // one. After each record the objects it appended are stamped with the
    // undo step.
    bool saetze() {
        // Bytes behind the end record are left unread. Each turn uses up at least the tag byte, so
        // the loop ends even on data that holds no known tag.
        while (!ende_ && r_.remaining() > 0) {
            const std::int32_t vorher = objektanzahl;
            if (!satz(r_.u8())) return false;
            if (!pruefen_) neuestempeln(vorher);
        }
        return true;
    }

    // Groups left open at the end get their end markers.
    void gruppenschliessen() {
        while (offenegruppen_ > 0) gruppeende();
    }

    // The first slot this read appended, or 0 when it appended nothing.
    std::int32_t ersterneuer() const { return erster_; }
    // Decoded textures of the check pass, handed to the reading pass.
    std::vector<QImage> texturbilder;

private:
    // Joins two kinds of damage: the byte reader's own failure state and values that were read but
    // make no sense, which set schaden_.
    bool gut() const { return r_.ok() && !schaden_; }
    // False throughout the check pass. Record methods therefore read all their fields first, then
    // leave with gut() when this is false; a test placed earlier would let the check pass stop in
    // the middle of a record and take the rest for tags.
    bool bauen() const { return gut() && !pruefen_; }

    // Reals of object records: a value that is no finite number is damage.
    double zahl() {
        const double v = r_.f64();
        if (!std::isfinite(v)) schaden_ = true;
        return v;
    }
    float zahl32() {
        const float v = r_.f32();
        if (!std::isfinite(v)) schaden_ = true;
        return v;
    }
    // Coordinates go to the adders in screen units (the view origin is 0);
    // the exact stored values are put in right after.
    double bild(double v) const {
        // With a zoom of 2 units per pixel a stored 300 goes in as 150. A zoom that is zero,
        // negative or not finite counts as 1, which avoids a division that would spoil the
        // coordinates.
        const double z = zoomfaktor > 0 && std::isfinite(zoomfaktor) ? zoomfaktor : 1.0;
        return v / z;
    }

    // Translates the file's pens by width, since the same number may stand for another width in
    // this drawing. Entry p is preset to p and then passed to stiftzubreite, so it stays as it is
    // where that call does not change it.
    void stiftelesen() {
        const std::uint8_t n = r_.u8();
        std::array<std::uint8_t, 25> zuordnung{};
        for (int p = 1; p <= symbolstifte; ++p) zuordnung[p] = static_cast<std::uint8_t>(p);
        // Runs to the file's count, even beyond the table: surplus widths are not used, but must
        // be read for the patterns and the scale to be found at their places.
        for (int p = 1; p <= n; ++p) {
            const double breite = zahl();
            if (p <= symbolstifte && !pruefen_) stiftzubreite(breite, zuordnung[p]);
        }
        if (bauen()) stiftzuordnung = zuordnung;
    }

    // Reads all cells into a local table first, so that the assignment is made once and from
    // complete data.
    void musterlesen() {
        Symbolmuster muster{};
        for (auto& m : muster)
            for (auto& zelle : m) zelle = r_.u8();
        if (bauen()) linienmusterzuordnen(muster);
    }

    void neuestempeln(std::int32_t vorher) {
        // A record can append more than one object or none, so the whole range since the last
        // count is stamped. For a count going from 4 to 6 these are slots 5 and 6.
        for (std::int32_t s = vorher + 1; s <= objektanzahl; ++s) {
            undoneuesobjekt(s);
            if (erster_ == 0) erster_ = s;
        }
    }

    bool satz(std::uint8_t tag);

    // -- Attribute records
    void stift() {
        const std::uint8_t p = r_.u8();
        // Pen numbers go through the table filled by the header, so kopf must have run in this
        // same pass.
        if (!bauen()) return;
        // A pen beyond the table has no width to match: the hairline.
        aktstift = p == 0 || p > symbolstifte ? 0 : stiftzuordnung[p];
    }
    void linientyp() {
        // Versions differ in the width of this field: two bytes or one signed byte. Reading the
        // wrong one would leave the reader out of step with the records.
        std::int16_t typ = v_.linientypi16 ? r_.i16() : std::int16_t{r_.i8()};
        if (!bauen()) return;
        // Types 12 to 31 are complex patterns 1 to 20 and take the drawing's number for the
        // pattern: type 15 is pattern 4, and if that was matched to 7 the result is 7 + 11 = 18.
        // Files without a pattern table have their types 12 to 32 moved to 71 to 91 instead.
        if (v_.muster) {
            if (typ >= 12 && typ <= 31)
                typ = static_cast<std::int16_t>(musterzuordnung[typ - 11] + 11);
        } else if (typ >= 12 && typ <= 32) {
            typ = static_cast<std::int16_t>(typ + 59);
        }
        aktlinientyp = typ;
    }
    void massstifte() {
        const std::uint8_t masslinie = r_.u8();
        const std::uint8_t hilfslinie = r_.u8();
        // The pens land in the dimension defaults, where vermassung picks them up as the starting
        // point of the next dimension record.
        if (!bauen()) return;
        vermassungsvorgaben.masslinienstift = masslinie;
        vermassungsvorgaben.masshilfslinienstift = hilfslinie;
    }
    void fliestextformat() {
        // Kept in members and not in globals, so it does no harm that the check pass fills them
        // too. They hold until the next format record.
        dfarbe_ = r_.i32();
        for (auto& b : dstil_) b = r_.u8();
    }

    // -- Object records
    void waehlen(std::int32_t slot) { markierungsetzen(slot, 1); }
    bool punkte(std::uint16_t n);
    Fuellfelder fuellfelder(bool gefuellt);
    std::int16_t texturnummer(std::uint16_t k) const;
    void fuellungsetzen(std::int32_t slot, const Fuellfelder& f);

    bool linie(std::uint8_t tag);
    bool bogen(bool gefuellt);
    bool polygon(bool gefuellt, bool spline);
    bool bezier(bool gefuellt);
    bool verlauf();
    bool vermassung();
    bool text();
    bool fliestext();
    bool gruppeanfang();
    void gruppeende();
    Bildecken ecken(bool gedreht);
    bool bitmap(bool gedreht);
    bool maske();
    bool metafile(bool gedreht);
    bool textur(bool png);

    ByteReader r_;
    const Symbolversion& v_;
    bool pruefen_;
    bool schaden_ = false;
    bool ende_ = false;
    // Begin markers built without an end marker so far. The check pass does not count them, as it
    // builds none.
    std::int32_t offenegruppen_ = 0;
    // Slot of the bitmap built last, to which a mask record belongs; 0 while there is none.
    std::int32_t letztesbild_ = 0;
    std::int32_t erster_ = 0;
    std::int32_t texturen_ = 0;  // accepted textures of this file
    // Place of the next texture in texturbilder. It moves on with each texture record of the
    // reading pass, also for one that is then turned away, which keeps pictures and records
    // paired.
    std::size_t naechstestexturbild_ = 0;
    std::int32_t dfarbe_ = 0;
    std::array<std::uint8_t, 4> dstil_{};
};

// Handles one record whose tag has been read. Attribute records change the current colour, pen,
// type or defaults and so act on the objects behind them; object records append to the drawing. A
// false result means damage and stops the reading, whereas a record that merely builds nothing
// still gives true.
bool Symbolleser::satz(std::uint8_t tag) {
    switch (tag) {
        case kennung::farbe: {
            const std::int32_t farbe = r_.i32();
            if (bauen()) aktfarbe = farbe;
            break;
        }
        case kennung::stift:
            stift();
            break;
        case kennung::linientyp:
            linientyp();
            break;
        case tagzeichenM: {
            const std::uint8_t m = r_.u8();
            if (bauen()) vermassungsvorgaben.zeichenM = m;
            break;
        }
        case kennung::massstifte:
            massstifte();
            break;
        case kennung::fliestextformat:
            fliestextformat();
            break;
        case markerbyte1:
        case markerbyte2:
        case markerbyte3:
            break;
        case kennung::ende:
            ende_ = true;
            break;
        case kennung::linie:
        case kennung::schraffurlinie:
        case kennung::wand:
        case kennung::wandlinie:
            return linie(tag);
        case kennung::bogen:
            return bogen(false);
        case kennung::bogenflaeche:
            return bogen(true);
        case kennung::polygon:
            return polygon(false, false);
        case kennung::polygonflaeche:
            return polygon(true, false);
        case kennung::spline:
            return polygon(false, true);
        case kennung::splineflaeche:
            return polygon(true, true);
        case kennung::bezier:
            return bezier(false);
        case kennung::bezierflaeche:
            return bezier(true);
        case kennung::verlauf:
            return verlauf();
        case kennung::vermassungkurz:
            return vermassung();
        case kennung::text:
            return text();
        case kennung::fliestext:
            return fliestext();
        case kennung::gruppenanfang:
            return gruppeanfang();
        case kennung::gruppenende:
            // An end marker without an open group is passed over, otherwise the drawing would get
            // more end markers than begin markers.
            if (!pruefen_ && offenegruppen_ > 0) gruppeende();
            break;
        case kennung::bitmap:
            return bitmap(false);
        case tagbitmapgedreht:
            return bitmap(true);
        case tagbitmapmaske:
            return maske();
        case kennung::metafile:
            return metafile(false);
        case kennung::metafilegedreht:
            return metafile(true);
        case kennung::texturpng:
            return textur(true);
        case kennung::texturjpeg:
            return textur(false);
        default:
            break;  // no record: the byte is skipped
    }
    return gut();
}

bool Symbolleser::punkte(std::uint16_t n) {
    // Tested before the loop: each point takes 16 bytes, so 1000 points need 16000 bytes in the
    // data. The upper limit also keeps the index within the shared point buffers.
    if (n > symbolmaxpunkte || !r_.canRead(n, 16)) {
        schaden_ = true;
        return false;
    }
    // The check pass leaves the drawing's point buffers alone.
    for (int i = 0; i < n; ++i) {
        const double x = zahl(), y = zahl();
        if (pruefen_) continue;
        // Points are stored with their file values, not passed through bild() as the coordinates
        // of the other objects are.
        punktex[i] = x;
        punktey[i] = y;
    }
    return gut();
}

// Which fields are present depends on both the tag and the version. A filled record of a version
// with transparency has hatch, border, border colour, texture, scaling and transparency; an
// unfilled one has the transparency alone; without that version feature an unfilled record has
// nothing here.
Fuellfelder Symbolleser::fuellfelder(bool gefuellt) {
    Fuellfelder f;
    if (gefuellt) {
        f.schraffur = r_.shortString();
        f.rand = r_.u8();
        f.randfarbe = r_.i32();
    }
    if (v_.transparenz) {
        if (gefuellt) {
            f.textur = r_.u16();
            f.skalierung = r_.u8();
        }
        f.transparenz = r_.u8();
    }
    return f;
}

std::int16_t Symbolleser::texturnummer(std::uint16_t k) const {
    // Only textures of this file count; the table keeps older reads' cells.
    if (k == 0 || k > texturen_ || k >= texturzuordnung.size()) return 0;
    // The table holds positions counted from 0, the objects hold numbers counted from 1: if the
    // file's texture 2 was put at position 6, the area gets 7.
    return static_cast<std::int16_t>(texturzuordnung[k] + 1);
}

void Symbolleser::fuellungsetzen(std::int32_t slot, const Fuellfelder& f) {
    QString schraffur = f.schraffur;
    std::uint8_t transparenz = f.transparenz;
    // "Alpha" and a number: how older files kept a transparency.
    if (schraffur.startsWith(QLatin1String("Alpha"))) {
        // "Alpha128" gives 128 and "Alpha300" is limited to 255. Where no number follows, the
        // transparency becomes 0, even if the record had its own. The name is then cleared, so it
        // is not set as a hatch.
        bool zahlok = false;
        const int wert = schraffur.mid(5).toInt(&zahlok);
        transparenz = zahlok ? static_cast<std::uint8_t>(std::clamp(wert, 0, 255)) : 0;
        schraffur.clear();
    }
    // Hatch names end up in file names: made plain before anything uses them.
    if (!schraffur.isEmpty()) schraffursetzen(slot, schraffurdateiname(schraffur));
    randsetzen(slot, f.rand);
    randfarbesetzen(slot, f.randfarbe);
    textursetzen(slot, texturnummer(f.textur), f.skalierung);
    transparenzsetzen(slot, transparenz);
}

// Reads the four line kinds, which share one layout. The object is made as an ordinary line and
// gets its kind afterwards from the tag.
bool Symbolleser::linie(std::uint8_t tag) {
    const double x1 = zahl(), y1 = zahl(), x2 = zahl(), y2 = zahl();
    if (!bauen()) return gut();
    const std::int32_t slot =
        angefuegt([&] { linieanfuegen(aktfarbe, bild(x1), bild(y1), bild(x2), bild(y2)); });
    // An adder that appends nothing is not damage: the record was read in full, so reading goes on
    // behind it.
    if (slot == 0) return true;
    if (tag == kennung::schraffurlinie) objekttypsetzen(slot, oaSchraffurlinie);
    if (tag == kennung::wand) objekttypsetzen(slot, oaWand);
    if (tag == kennung::wandlinie) objekttypsetzen(slot, oaWandlinie);
    linienkoordinatensetzen(slot, x1, y1, x2, y2);
    waehlen(slot);
    return true;
}

bool Symbolleser::bogen(bool gefuellt) {
    const double mx = zahl(), my = zahl(), rx = zahl(), ry = zahl();
    const float anfang = zahl32(), ende = zahl32(), drehung = zahl32();
    // Read before the test for a zero radius, so that a dropped arc still leaves the reader at the
    // start of the next record.
    const Fuellfelder f = fuellfelder(gefuellt);
    if (!bauen()) return gut();
    if (rx == 0.0 || ry == 0.0) return true;  // the adder takes no such arc
    const std::int32_t slot = angefuegt([&] {
        boganfuegen(aktfarbe, bild(mx), bild(my), bild(rx), bild(ry), anfang, ende, drehung);
    });
    if (slot == 0) return true;
    bogensetzen(slot, mx, my, rx, ry, anfang, ende, drehung);
    waehlen(slot);
    fuellungsetzen(slot, f);
    return true;
}

// Polygons and splines share this layout; a spline may have one more byte at the end, if the
// version stores it.
bool Symbolleser::polygon(bool gefuellt, bool spline) {
    const std::uint16_t n = r_.u16();
    if (!r_.ok() || !punkte(n)) return false;
    const Fuellfelder f = fuellfelder(gefuellt);
    const std::uint8_t splineart = spline && v_.splineart ? r_.u8() : 0;
    if (!bauen()) return gut();
    // The adders take the number of points from this global and the points from the buffers filled
    // by punkte. It is set back to 0 below whether or not an object came of it.
    punktanzahl = n;
    const std::int32_t slot = angefuegt([&] {
        if (spline)
            splineanfuegen(aktfarbe);
        else
            polygonanfuegen(aktfarbe);
    });
    punktanzahl = 0;
    if (slot == 0) return true;
    waehlen(slot);
    fuellungsetzen(slot, f);
    if (spline) splineartsetzen(slot, splineart);
    return true;
}

bool Symbolleser::bezier(bool gefuellt) {
    // The file holds control points 1, 4, 2, 3.
    std::array<double, 8> p{};
    // With that order p[0], p[1] is point 1, p[2], p[3] is point 4, p[4], p[5] is point 2 and
    // p[6], p[7] is point 3. The calls below put them back into the order 1 to 4.
    for (double& v : p) v = zahl();
    const Fuellfelder f = fuellfelder(gefuellt);
    if (!bauen()) return gut();
    const std::int32_t slot = angefuegt([&] {
        bezieranfuegen(aktfarbe, bild(p[0]), bild(p[1]), bild(p[4]), bild(p[5]), bild(p[6]),
                       bild(p[7]), bild(p[2]), bild(p[3]));
    });
    if (slot == 0) return true;
    bezierkoordinatensetzen(slot, p[0], p[1], p[4], p[5], p[6], p[7], p[2], p[3]);
    waehlen(slot);
    fuellungsetzen(slot, f);
    return true;
}

bool Symbolleser::verlauf() {
    const std::uint16_t n = r_.u16();
    const std::uint8_t art = r_.u8();
    const std::uint16_t zweitanzahl = verlaufmitzweitanzahl(art) ? r_.u16() : 0;
    const std::int32_t farbe1 = r_.i32();
    const std::int32_t farbe2 = r_.i32();
    if (!r_.ok() || !punkte(n)) return false;
    const std::uint8_t transparenz = v_.transparenz ? r_.u8() : 0;
    // As the writer lays it out (and the drawing file too): n is the whole
    // count, the second outline a part of it.
    if (zweitanzahl > n) schaden_ = true;
    if (!bauen()) return gut();
    // The two counters change roles with the kind. For 10 points of which 4 form the second
    // outline, verlaufpunktanzahl is 10 and punktanzahl is 4; for a kind without a second outline
    // punktanzahl is 10 and the other stays unset here.
    if (verlaufmitzweitanzahl(art)) {
        verlaufpunktanzahl = n;
        punktanzahl = zweitanzahl;
    } else {
        punktanzahl = n;
    }
    const std::int32_t slot = angefuegt([&] { verlaufanfuegen(art, farbe1, farbe2, 0, 0); });
    punktanzahl = 0;
    verlaufpunktanzahl = 0;
    if (slot == 0) return true;
    transparenzsetzen(slot, transparenz);
    waehlen(slot);
    return true;
}

bool Symbolleser::vermassung() {
    std::array<double, 8> p{};
    for (double& v : p) v = zahl();
    const std::uint8_t art = r_.u8();
    const double textx = zahl(), texty = zahl();
    // Starts from the defaults because the mark character and the two pens come from separate
    // records read before this one.
    Vermassungseinstellungen e = vermassungsvorgaben;
    e.masstext = r_.shortString();
    e.begrenzungsart = r_.u8();
    e.textposition = r_.u8();
    e.fontname = r_.shortString();
    if (e.fontname.isEmpty()) e.fontname = QStringLiteral("Arial");
    e.texthoehe = zahl32();
    e.nachkommastellen = r_.u8();
    e.begrenzungsgroesse = zahl32();
    e.begrenzungsstift = r_.u8();
    e.masslinienueberstand = zahl32();
    e.masshilfslinienueberstand = zahl32();
    e.masshilfslinienlaenge = zahl32();
    // Cleared first, so that in versions without these bytes a dimension does not inherit them
    // from the one before it.
    e.keinenullen = e.ohnemasslinie = e.stilbyte = 0;
    if (v_.massbytes) {
        e.keinenullen = r_.u8();
        e.ohnemasslinie = r_.u8();
        e.stilbyte = r_.u8();
    }
    QString vor, nach;
    if (v_.masstexte) {
        vor = r_.shortString();
        nach = r_.shortString();
    }
    if (!bauen()) return gut();
    // The adder's arguments carry just kind, colour and coordinates, so the settings have to be in
    // the global defaults when it is called. The read session restores the user's own defaults at
    // the end.
    vermassungsvorgaben = e;
    const std::int32_t slot = vermassunganfuegen(art, aktfarbe, bild(p[0]), bild(p[1]), bild(p[2]),
                                                 bild(p[3]), bild(p[4]), bild(p[5]), bild(p[6]),
                                                 bild(p[7]), bild(textx), bild(texty));
    if (slot == 0) return true;
    vermassungkoordinatensetzen(slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    // The text position and the style byte go straight into the new record, again with the exact
    // values from the file.
    tmessdaten& m = *vermassungssatz(slot);
    m.x5 = textx;
    m.y5 = texty;
    m.stilbyte = e.stilbyte;
    masszahltextesetzen(slot, vor, nach, 1, 1);
    waehlen(slot);
    return true;
}

bool Symbolleser::text() {
    const double x = zahl(), y = zahl();
    const float groesse = zahl32(), zweitgroesse = zahl32(), winkel = zahl32();
    std::array<std::uint8_t, 6> stil{};
    // Bold, italic and underlined come first, then three further style bytes, in the order in
    // which the writer puts them.
    for (auto& s : stil) s = r_.u8();
    const QString inhalt = r_.shortString();
    const QString font = r_.shortString();
    if (!bauen()) return gut();
    const std::int32_t slot = angefuegt([&] {
        textanfuegen(inhalt, font, bild(x), bild(y), groesse, zweitgroesse, winkel, stil[0],
                     stil[1], stil[2], stil[3], stil[4], stil[5], aktfarbe);
    });
    if (slot == 0) return true;
    Ttextdaten& d = *textsatz(slot);
    d.x = x;
    d.y = y;
    waehlen(slot);
    return true;
}

bool Symbolleser::fliestext() {
    const double x = zahl(), y = zahl();
    const float groesse = zahl32(), breite = zahl32(), winkel = zahl32();
    const std::uint8_t ausrichtung = r_.u8();
    const std::uint8_t anzahl = r_.u8();
    const QString font = r_.shortString();
    // Lines and their formats are collected locally, so the global tables stay untouched until the
    // record is known to be complete. The count is a byte, so at most 255 lines are held here.
    std::vector<std::pair<QString, QString>> zeilen(anzahl);
    for (auto& [zeile, format] : zeilen) {
        zeile = r_.shortString();
        format = r_.shortString();
    }
    if (!bauen()) return gut();
    // The adder takes its lines from the global tables.
    const Zurueck<Fliestexttabelle> altezeilen(fliestextzeilen);
    const Zurueck<Fliestexttabelle> alteformate(fliestextformate);
    // The global tables count lines from 1, the local vector from 0.
    for (int k = 1; k <= anzahl; ++k) {
        fliestextzeilen[k] = zeilen[k - 1].first;
        fliestextformate[k] = zeilen[k - 1].second;
    }
    const std::int32_t slot = angefuegt([&] {
        // Second colour and styles come from the last format record before this one; without such
        // a record they are 0.
        fliestextanfuegen(font, anzahl, bild(x), bild(y), breite, groesse, winkel, ausrichtung,
                          aktfarbe, dfarbe_, dstil_[0], dstil_[1], dstil_[2], dstil_[3]);
    });
    if (slot == 0) return true;
    Tfliestextdaten& d = *fliestextsatz(slot);
    d.x = x;
    d.y = y;
    waehlen(slot);
    return true;
}

bool Symbolleser::gruppeanfang() {
    const double x1 = zahl(), y1 = zahl(), x2 = zahl(), y2 = zahl();
    const QString name = r_.shortString();
    if (!bauen()) return gut();
    // The adder below takes no arguments: box and name reach it through these globals and must be
    // set before the call.
    auswahlxmin = x1;
    auswahlymin = y1;
    auswahlxmax = x2;
    auswahlymax = y2;
    neuergruppenname = name;
    const std::int32_t slot = angefuegt([] { gruppenanfanganfuegen(); });
    if (slot == 0) return true;
    ++offenegruppen_;
    waehlen(slot);
    return true;
}

// Also called by gruppenschliessen after the last record, outside the loop that stamps new
// objects. For that reason it does the stamping and the note of the first object itself.
void Symbolleser::gruppeende() {
    // Counted down before anything can return, so the loop in gruppenschliessen ends even when no
    // end marker could be appended.
    --offenegruppen_;
    const std::int32_t slot = angefuegt([] { gruppenendeanfuegen(); });
    if (slot == 0) return;
    undoneuesobjekt(slot);
    if (erster_ == 0) erster_ = slot;
    waehlen(slot);
    // Comes last because the frame is worked out for the group that this end marker closes.
    gruppenrahmenberechnen(slot);
}

// Gives three corners from either layout. The short one holds x1, y1, x2, y3 and the rest follows
// from the sides being parallel to the axes: 0, 0, 100, 50 becomes (0, 0), (100, 0) and (0, 50).
Bildecken Symbolleser::ecken(bool gedreht) {
    Bildecken e;
    e.x1 = zahl();
    e.y1 = zahl();
    if (gedreht) {
        e.x2 = zahl();
        e.y2 = zahl();
        e.x3 = zahl();
        e.y3 = zahl();
    } else {
        e.x2 = zahl();
        e.y2 = e.y1;
        e.x3 = e.x1;
        e.y3 = zahl();
    }
    return e;
}

bool Symbolleser::bitmap(bool gedreht) {
    const Bildecken e = ecken(gedreht);
    const std::uint16_t breite = r_.u16();
    const std::uint16_t hoehe = r_.u16();
    // The length of the pixel block is not stored but follows from width and height, so both have
    // to be read first. Transparency and fill byte come behind the block.
    const QByteArray block = r_.bytes(symbolpixelblockbytes(breite, hoehe));
    const std::uint8_t transparenz = v_.transparenz ? r_.u8() : 0;
    const std::uint8_t fuellung = v_.fuellbyte ? r_.u8() : 0;
    if (!bauen()) return gut();
    const QImage pixel = symbolpixelbild(block, breite, hoehe);
    if (pixel.isNull()) return true;  // no picture to be built: dropped
    // The fill flag reaches the adder through a global and is cleared right after the call, so
    // that it does not stick to the next bitmap.
    naechstesbitmapfuellung = fuellung == 1 ? 1 : 0;
    const std::int32_t slot = angefuegt([&] {
        bitmapanfuegen(0, pixel, bild(e.x1), bild(e.y1), bild(e.x2), bild(e.y2), bild(e.x3),
                       bild(e.y3), transparenz);
    });
    naechstesbitmapfuellung = 0;
    if (slot == 0) return true;
    // The kind is the file's, whatever tool is active.
    objekttypsetzen(slot, fuellung == 1 ? oaFuellung : oaBitmap);
    bitmapkoordinatensetzen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    letztesbild_ = slot;
    waehlen(slot);
    return true;
}

bool Symbolleser::maske() {
    const std::int32_t laenge = r_.i32();
    // A negative length is noted as damage and then treated as 0, so that no negative count
    // reaches the byte reader.
    if (laenge < 0) schaden_ = true;
    const QByteArray bmp = r_.bytes(std::max(laenge, 0));
    if (!bauen()) return gut();
    QImage maske;
    // A mask with no bitmap before it, or one that cannot be decoded, is passed over without
    // making the file damaged.
    if (letztesbild_ == 0 || !maske.loadFromData(bmp, "BMP")) return true;  // dropped
    bitmapmaskesetzen(letztesbild_, maske);
    return true;
}

bool Symbolleser::metafile(bool gedreht) {
    const Bildecken e = ecken(gedreht);
    const std::int32_t laenge = r_.i32();
    if (laenge < 0) schaden_ = true;
    const QByteArray daten = r_.bytes(std::max(laenge, 0));
    // The bytes are kept as they stand, as the drawing reader keeps them: a
    // metafile that came from a drawing comes back from the clipboard too,
    // and the renderer decides what it can draw.
    if (!bauen()) return gut();
    const std::int32_t slot = angefuegt([&] {
        metafileanfuegen(0, platform::Metafile(daten), bild(e.x1), bild(e.y1), bild(e.x2),
                         bild(e.y2), bild(e.x3), bild(e.y3));
    });
    if (slot == 0) return true;
    metafilekoordinatensetzen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    waehlen(slot);
    return true;
}

// Works differently in the two passes: the check pass decodes the pictures and collects them, the
// reading pass takes them from there in the same order and enters them into the drawing's texture
// list. Decoding twice is avoided that way.
bool Symbolleser::textur(bool png) {
    QString name = r_.shortString();
    const std::int32_t laenge = r_.i32();
    if (laenge < 0) schaden_ = true;
    const QByteArray daten = r_.bytes(std::max(laenge, 0));
    if (!gut()) return false;
    QImage bild;
    if (pruefen_) {
        // A picture that does not decode makes the file damaged.
        if (!bild.loadFromData(daten)) {
            schaden_ = true;
            return false;
        }
        texturbilder.push_back(bild);
        return true;
    }
    if (naechstestexturbild_ < texturbilder.size()) bild = texturbilder[naechstestexturbild_++];
    // A texture turned away here or for want of room takes no number; the next accepted one gets
    // it.
    if (bild.width() < symboltexturminbreite || bild.width() > symboltexturmaxbreite) return true;
    // As in drawing files: a plain file name, a PNG named so.
    name = symboltexturname(name);
    // The last four characters make way for the new ending, whatever they are: "holz.bmp" becomes
    // "holz.PNG".
    if (png) name = name.chopped(std::min<qsizetype>(4, name.size())) + QStringLiteral(".PNG");
    // A name the drawing already has is used again, and the drawing keeps its own picture for it.
    std::int32_t index = static_cast<std::int32_t>(bildtexturnamen.lastIndexOf(name));
    // Texture numbers are 16-bit in the areas.
    if (index < 0 && bildtexturnamen.size() >= 0x7FFF) return true;
    const std::int32_t k = ++texturen_;
    if (index < 0) {
        // Names and pictures stay in step: texture n is entry n - 1 of both.
        texturliste.resize(static_cast<std::size_t>(bildtexturnamen.size()));
        bildtexturnamen.append(name);
        texturliste.push_back(bild);
        index = static_cast<std::int32_t>(bildtexturnamen.size() - 1);
        hookrufen(symbolhooks.texturlisteaktualisieren);
    }
    // Numbers start at 1, so entry 0 stays unused and the table needs k + 1 entries.
    if (texturzuordnung.size() <= static_cast<std::size_t>(k)) texturzuordnung.resize(k + 1);
    texturzuordnung[k] = index;
    return true;
}

// What a read saves before and puts back after, whatever happens between.
class Lesesitzung {
public:
    Lesesitzung()
        : farbe_(aktfarbe),
          linientyp_(aktlinientyp),
          stift_(aktstift),
          ursprungx_(ursprungx),
          ursprungy_(ursprungy),
          vorgaben_(vermassungsvorgaben),
          gruppenname_(neuergruppenname),
          laden_(ladenaktiv),
          zugriff_(dateioperationlaeuft) {
        // The members above have saved the old origin by now. With the origin at 0, bild() has
        // just the zoom to undo.
        ursprungx = 0;
        ursprungy = 0;
    }
    ~Lesesitzung() {
        // These are set to their idle values, not restored. This body runs before the members are
        // destroyed, which then put the saved values back.
        naechstesbitmapfuellung = 0;
        punktanzahl = 0;
        verlaufpunktanzahl = 0;
        vermassungtextverschiebung = 0.0;
    }
    Lesesitzung(const Lesesitzung&) = delete;
    Lesesitzung& operator=(const Lesesitzung&) = delete;

private:
    Zurueck<std::int32_t> farbe_;
    Zurueck<std::int16_t> linientyp_;
    Zurueck<std::uint8_t> stift_;
    Zurueck<std::int32_t> ursprungx_;
    Zurueck<std::int32_t> ursprungy_;
    // All of them, not only those the dimension record carries: "ä", "l"
    // and the measure text would otherwise leak into the next dimension the
    // user draws.
    Zurueck<Vermassungseinstellungen> vorgaben_;
    Zurueck<QString> gruppenname_;
    Flagge laden_;
    Flagge zugriff_;
};

// Whatever the file holds, the callers go on to place "the selection": the
// one there was must not be it.
void auswahlvorherentfernen() {
    if (auswahlvorhanden != 1 && griffeangezeigt != 1) return;
    auswahlaufheben();
    // The frame is wiped after the selection has been dropped, and this whole step is skipped when
    // neither a selection nor handles are showing.
    hookrufen(shellhooks.rahmenloeschen);
}

void falschesformatmelden() {
    hookrufen(symbolhooks.zeichenflaechentext, 10, 10, QStringLiteral("Falsches Dateiformat"));
}

// The check pass: the version, or the reason why the file is not read.
Symbolstatus symbolpruefen(QByteArrayView daten, const QString& dateiname, int& version,
                           std::vector<QImage>& texturbilder) {
    // The results are told apart by what was recognised: an unknown extension or magic is a wrong
    // format, whereas a known extension with too few bytes for the magic field is a damaged file.
    const int feld = symbolmagiefeldlaenge(dateiname);
    if (feld == 0) return Symbolstatus::falschesformat;
    if (daten.size() < feld) return Symbolstatus::defekt;
    version = symbolversionerkennen(daten.first(feld));
    if (version < 0) return Symbolstatus::falschesformat;
    Symbolleser pruefung(daten, symbolversionen[version], true);
    if (!pruefung.kopf() || !pruefung.saetze()) return Symbolstatus::defekt;
    // Handed over after complete success; in the other cases the decoded pictures go away with the
    // checking reader.
    texturbilder = std::move(pruefung.texturbilder);
    return Symbolstatus::gelesen;
}

}  // namespace

// Reads a symbol from bytes in memory and appends its objects to the drawing. The name serves just
// to find the kind of file by its extension. A damaged or foreign file returns before the drawing
// gets any new object, though the earlier selection is dropped in each case.
Symbolstatus symbolausdaten(QByteArrayView daten, const QString& dateiname) {
    auswahlvorherentfernen();
    int version = -1;
    std::vector<QImage> texturbilder;
    const Symbolstatus status = symbolpruefen(daten, dateiname, version, texturbilder);
    if (status == Symbolstatus::defekt) {
        platform::errorBox(stringtabelle(60103));
        return status;
    }
    if (status == Symbolstatus::falschesformat) {
        falschesformatmelden();
        // Unlike damage, a foreign format sets the inserted flag, with 0 as the object, so callers
        // cannot take the flag alone as proof of new objects.
        symboleingefuegt = 1;
        gewaehltesobjekt1 = 0;
        return status;
    }

    // Begins after the check, so the early returns above have nothing to restore. It must live
    // until the function ends, since building and the closing of groups both depend on the values
    // it sets.
    const Lesesitzung sitzung;
    // Opened before the first object, because new objects are stamped with the undo step while
    // they are read.
    undoschrittbeginnen();
    Symbolleser leser(daten, symbolversionen[version], false);
    leser.texturbilder = std::move(texturbilder);
    // The check pass has seen every byte: the reading pass cannot fail.
    if (leser.kopf()) leser.saetze();
    leser.gruppenschliessen();
    symboleingefuegt = 1;
    gewaehltesobjekt1 = leser.ersterneuer();
    return Symbolstatus::gelesen;
}

// Loads the file named by symbolladedateiname into memory as a whole and leaves the rest to
// symbolausdaten.
Symbolstatus symbolladen() {
    auswahlvorherentfernen();
    QFile datei(symbolladedateiname);
    QByteArray daten;
    if (datei.open(QIODevice::ReadOnly)) daten = datei.readAll();
    // Covers a file that did not open and one that failed while being read. In the second case
    // part of the bytes may be there, but they are not used.
    if (!datei.isOpen() || datei.error() != QFileDevice::NoError) {
        platform::errorBox(stringtabelle(60105));
        return Symbolstatus::nichtlesbar;
    }
    datei.close();
    return symbolausdaten(daten, symbolladedateiname);
}

// ---- Writer ------------------------------------------------------------------------------

namespace {

// The preview: the selection drawn through a view fitted to its box, so the
// larger extent is 56 pixels long about one pixel from the left and top
// edges. The renderer takes the view origin in whole stored units; it is
// drawn into a picture larger by the remainder and cut out from there, which
// keeps small symbols where they belong.
void vorschauzeichnen(double xmin, double ymin, double xmax, double ymax) {
    const int g = symbolvorschaugroesse;
    symbolimage = QImage(g, g, QImage::Format_BGR888);
    symbolimage.fill(Qt::white);
    // Written as a negated comparison, so it also catches coordinates that are not a number. The
    // white picture made above stays as the result.
    if (!(xmin <= xmax && ymin <= ymax)) return;  // nothing selected
    // A single point has no extent; one unit in each direction gives it a box to scale by.
    if (xmax - xmin <= 0 && ymax - ymin <= 0) {
        xmax = xmin + 1;
        ymax = ymin + 1;
    }
    // At least 1/4096 unit per pixel, so the remainder stays small.
    const double ausdehnung = std::max({xmax - xmin, ymax - ymin, 56.0 / 4096.0});
    // Units per pixel. For a symbol 0.56 units wide at x = 10.3 this is 0.01, the margin is
    // 0.00875 and the origin becomes floor(10.29125) = 10, so the drawing starts 0.29125 / 0.01,
    // rounded 29 pixels, further right and is cut out from there.
    const double zoom = ausdehnung / 56.0;
    const double randbreite = ausdehnung / 64.0;  // two units of a 128-unit symbol
    const double ox = std::floor(xmin - randbreite), oy = std::floor(ymin - randbreite);
    constexpr double grenze = 2.0e9;
    // The origin is converted to 32-bit integers below. Beyond this limit the conversion could
    // overflow, so the preview stays white.
    if (!(std::fabs(ox) < grenze && std::fabs(oy) < grenze)) return;
    const int dx = platform::round32((xmin - randbreite - ox) / zoom);
    const int dy = platform::round32((ymin - randbreite - oy) / zoom);
    // The remainder is below one unit and the zoom at least 1/4096, so dx and dy are at most 4096
    // and the picture keeps a bounded size.
    QImage gross(g + dx + 1, g + dy + 1, QImage::Format_BGR888);
    gross.fill(Qt::white);
    {
        // The block ends the canvas before the picture is cut out, and puts the preview flag back
        // even if drawing throws.
        const Zurueck<std::uint8_t> vorschau(symbolvorschauaktiv);
        symbolvorschauaktiv = 1;
        platform::ImageCanvas canvas(gross, platform::TargetKind::SymbolPreview);
        canvas.setPen(platform::Pen{platform::rgb(255, 255, 255), 1, platform::PenStyle::Solid,
                                    platform::PenMode::Copy});
        canvas.setBrushColor(platform::rgb(255, 255, 255));
        canvas.setBrushStyle(platform::BrushStyle::Solid);
        canvas.setClipRect(dx, dy, dx + 62, dy + 62);
        objektbereichzeichnen(canvas, 1, objektanzahl, static_cast<std::int32_t>(ox),
                              static_cast<std::int32_t>(oy), gross.width(), gross.height(), 0, 0,
                              gross.width(), gross.height(), zoom, zeichnungsmassstab);
    }
    symbolimage = gross.copy(dx, dy, g, g);
}

// Encodes a picture in memory. An empty result stands for failure; a negative compression leaves
// the format's default.
QByteArray alsdatei(const QImage& bild, const char* format, int kompression = -1) {
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    QImageWriter schreiber(&puffer, format);
    if (kompression >= 0) schreiber.setCompression(kompression);
    if (!schreiber.write(bild)) return {};
    return daten;
}

// zlib level 9 in Qt's PNG writer, whose compression value c gives the level
// c * 9 / 91.
constexpr int pngstufe9 = 91;

class Symbolschreiber {
public:
    // The given corner is subtracted from the positions written. The calls must come in the order
    // kopf, then objekt for each object, then ende, as each adds to the same byte stream.
    Symbolschreiber(double xmin, double ymin) : xmin_(xmin), ymin_(ymin) {}

    void kopf(const QByteArray& vorschau) {
        w_.shortString(QString::fromLatin1(symbolversionen[symbolschreibversion].magie));
        // May be 0 when there is no preview; the zero byte behind it is written all the same,
        // because the reader skips length + 1 bytes.
        w_.i32(static_cast<std::int32_t>(vorschau.size()));
        w_.bytes(vorschau);
        w_.u8(0);
        w_.u8(symbolstifte);
        // Widths go out divided by 10000: a value of 2500 becomes 0.25. The reader matches pens by
        // these numbers.
        for (int p = 1; p <= symbolstifte; ++p)
            w_.f64(static_cast<double>(stiftbreiten[p]) / 10000.0);
        for (int j = 1; j <= symbolmuster; ++j)
            for (int c = 1; c <= symbolmusterzellen; ++c) w_.u8(zeichnungszelle(j, c));
        // The scale of the current plan part, if its index is within the table and the entry is
        // not 0; otherwise that of the drawing.
        const double massstab = aktplanteil <= maxplanteile ? planteilmassstab[aktplanteil] : 0.0;
        w_.f64(massstab != 0.0 ? massstab : zeichnungsmassstab);
    }

    void objekt(std::int32_t slot) {
        // Has to come first: the reader applies colour, pen and line type to the objects that
        // follow such records.
        attribute(slot);
        switch (objekttyplesen(slot)) {
            case oaLinie:
                linie(kennung::linie, slot);
                break;
            case oaWand:
                linie(kennung::wand, slot);
                break;
            case oaWandlinie:
                linie(kennung::wandlinie, slot);
                break;
            case oaSchraffurlinie:
                linie(kennung::schraffurlinie, slot);
                break;
            case oaBogen:
                bogen(slot);
                break;
            case oaPolygon:
                polygon(slot, false);
                break;
            case oaSpline:
                polygon(slot, true);
                break;
            case oaBezier:
                bezier(slot);
                break;
            case oaVerlauf:
                verlauf(slot);
                break;
            case oaBemassung:
                vermassung(slot);
                break;
            case oaText:
                text(slot);
                break;
            case oaFliestext:
                fliestext(slot);
                break;
            case oaGruppenanfang:
                gruppe(slot);
                break;
            case oaGruppenende:
                w_.u8(kennung::gruppenende);
                break;
            case oaBitmap:
            case oaFuellung:
                bitmap(slot);
                break;
            case oaMetafile:
                metafile(slot);
                break;
            default:
                break;  // only its attribute records
        }
    }

    QByteArray ende() {
        // The reader stops at this tag, so nothing may be written after it.
        w_.u8(kennung::ende);
        return w_.take();
    }

private:
    // Positions are shifted, lengths such as radii are not: with xmin_ = 500 an x of 530 is
    // written as 30.
    double x(double v) const { return v - xmin_; }
    double y(double v) const { return v - ymin_; }

    void attribute(std::int32_t slot) {
        // Kinds without a colour leave it as it is: no record for them.
        std::int32_t farbe = farbe_;
        // Starts from 0 and not from the last pen, unlike colour and type: if stiftlesen leaves it
        // alone, pen 0 is what counts for the object.
        std::uint8_t stift = 0;
        TLinientyp typ = linientyp_;
        farbelesen(slot, farbe);
        stiftlesen(slot, stift);
        linientyplesen(slot, typ);
        // Each attribute is written just when it differs from the last one written, so a row of
        // objects in one colour needs a single colour record. The members must follow what was
        // written, or the reader would keep an outdated value.
        if (farbe != farbe_) {
            w_.u8(kennung::farbe);
            w_.i32(farbe);
            farbe_ = farbe;
        }
        if (stift != stift_) {
            w_.u8(kennung::stift);
            w_.u8(stift);
            stift_ = stift;
        }
        if (typ != linientyp_) {
            w_.u8(kennung::linientyp);
            w_.i16(typ);
            linientyp_ = typ;
        }
    }

    void punkte(const Tpolygondaten& d) {
        // The smallest of the counts wins, so no index leaves either vector: a count of 10 with 8
        // x values writes 8 points.
        const int n = std::min<int>({d.anzahl, static_cast<int>(d.x.size()),
                                     static_cast<int>(d.y.size()), symbolmaxpunkte});
        w_.u16(static_cast<std::uint16_t>(n));
        for (int i = 0; i < n; ++i) {
            w_.f64(x(d.x[i]));
            w_.f64(y(d.y[i]));
        }
    }

    // The fill attributes an object has for the file: arcs, splines and
    // curves only when filled, polygons always.
    Fuellfelder fuellung(const Flaechenattribute& a, bool lesen) {
        Fuellfelder f;
        f.transparenz = a.transparenz;
        if (!lesen) return f;
        f.schraffur = a.schraffurname;
        f.rand = a.rand;
        f.randfarbe = a.randfarbe;
        // This may write a texture record into the stream at once. fuellung must therefore be
        // called before the object's own tag is written, otherwise the texture would land in the
        // middle of the object's record.
        f.textur = a.texturnummer > 0 ? texturschreiben(a.texturnummer) : 0;
        f.skalierung = a.texturskalierung;
        return f;
    }
    // Decides between the filled and the plain tag. Border colour, scaling or transparency alone
    // do not make an object filled.
    static bool hatfuellung(const Fuellfelder& f) {
        return !f.schraffur.isEmpty() || f.rand != 0 || f.textur != 0;
    }
    // Same fields in the same order as Symbolleser::fuellfelder reads for a filled record; both
    // have to be changed together.
    void fuellungschreiben(const Fuellfelder& f) {
        w_.shortString(f.schraffur);
        w_.u8(f.rand);
        w_.i32(f.randfarbe);
        w_.u16(f.textur);
        w_.u8(f.skalierung);
        w_.u8(f.transparenz);
    }
    // The tail of a record: the fill fields, or the transparency alone.
    void fuellungoderTransparenz(const Fuellfelder& f) {
        // Must come to the same answer as the choice of the tag, since the reader knows from the
        // tag which of the two forms follows.
        if (hatfuellung(f))
            fuellungschreiben(f);
        else
            w_.u8(f.transparenz);
    }

    std::uint16_t texturschreiben(std::int16_t nummer);

    void linie(std::uint8_t tag, std::int32_t slot) {
        const TLiniendaten& d = *liniensatz(slot);
        w_.u8(tag);
        for (double v : {x(d.x1), y(d.y1), x(d.x2), y(d.y2)}) w_.f64(v);
    }

    void bogen(std::int32_t slot) {
        const tbogendaten& d = *bogensatz(slot);
        // A negative line type lets the fill fields count; with any other they stay at their
        // defaults and just the transparency is taken over.
        const Fuellfelder f = fuellung(d, d.linientyp < 0);
        w_.u8(hatfuellung(f) ? kennung::bogenflaeche : kennung::bogen);
        for (double v : {x(d.mittex), y(d.mittey), d.radiusx, d.radiusy}) w_.f64(v);
        for (float v : {d.anfangswinkel, d.endwinkel, d.drehung}) w_.f32(v);
        fuellungoderTransparenz(f);
    }

    void polygon(std::int32_t slot, bool spline) {
        const Tpolygondaten& d = *polygonsatz(slot);
        const Fuellfelder f = fuellung(d, !spline || d.linientyp < 0);
        const bool gefuellt = hatfuellung(f);
        if (spline)
            w_.u8(gefuellt ? kennung::splineflaeche : kennung::spline);
        else
            w_.u8(gefuellt ? kennung::polygonflaeche : kennung::polygon);
        punkte(d);
        fuellungoderTransparenz(f);
        // Stands behind the fill fields, which is where the reader looks for it.
        if (spline) w_.u8(d.splineart);
    }

    void bezier(std::int32_t slot) {
        const Tbezierdaten& d = *beziersatz(slot);
        const Fuellfelder f = fuellung(d, d.linientyp < 0);
        w_.u8(hatfuellung(f) ? kennung::bezierflaeche : kennung::bezier);
        for (double v : {x(d.x1), y(d.y1), x(d.x4), y(d.y4), x(d.x2), y(d.y2), x(d.x3), y(d.y3)})
            w_.f64(v);
        fuellungoderTransparenz(f);
    }

    void verlauf(std::int32_t slot) {
        const Tpolygondaten& d = *polygonsatz(slot);
        // The same limit as in punkte, repeated because here kind, second count and colours stand
        // between the number of points and the points.
        const int n = std::min<int>({d.anzahl, static_cast<int>(d.x.size()),
                                     static_cast<int>(d.y.size()), symbolmaxpunkte});
        w_.u8(kennung::verlauf);
        w_.u16(static_cast<std::uint16_t>(n));
        w_.u8(d.verlaufart);
        if (verlaufmitzweitanzahl(d.verlaufart)) w_.u16(d.zweitanzahl);
        w_.i32(d.farbe);
        w_.i32(d.zweitfarbe);
        for (int i = 0; i < n; ++i) {
            w_.f64(x(d.x[i]));
            w_.f64(y(d.y[i]));
        }
        w_.u8(d.transparenz);
    }

    // The dimension's own settings, from its record: the measure text as
    // stored, not as the drawers show it.
    void vermassung(std::int32_t slot) {
        const tmessdaten& m = *vermassungssatz(slot);
        // These two records come before the dimension itself, so that the reader has the mark
        // character and both pens in its defaults when it builds the dimension.
        w_.u8(tagzeichenM);
        w_.u8(m.zeichenM);
        w_.u8(kennung::massstifte);
        w_.u8(m.masslinienstift);
        w_.u8(m.masshilfslinienstift);
        w_.u8(kennung::vermassungkurz);
        const bool schenkel = m.art == 10;  // its fourth point is a leg length
        for (double v : {x(m.x1), y(m.y1), x(m.x2), y(m.y2), x(m.x3), y(m.y3),
                         schenkel ? m.x4 : x(m.x4), schenkel ? m.y4 : y(m.y4)})
            w_.f64(v);
        w_.u8(m.art);
        // A text position of 0, 0 is written as it stands. Shifted by a corner at 500, 500 it
        // would become -500, -500 and no longer be recognised as this special value.
        const bool ohnetext = m.x5 == 0.0 && m.y5 == 0.0;
        w_.f64(ohnetext ? 0.0 : x(m.x5));
        w_.f64(ohnetext ? 0.0 : y(m.y5));
        w_.shortString(m.masstext);
        w_.u8(m.begrenzungsart);
        w_.u8(m.textposition);
        w_.shortString(m.fontname);
        w_.f32(m.texthoehe);
        w_.u8(m.nachkommastellen);
        w_.f32(m.begrenzungsgroesse);
        w_.u8(m.begrenzungsstift);
        w_.f32(m.masslinienueberstand);
        w_.f32(m.masshilfslinienueberstand);
        w_.f32(m.masshilfslinienlaenge);
        w_.u8(m.keinenullen);
        w_.u8(m.ohnemasslinie);
        w_.u8(m.stilbyte);
        w_.shortString(m.textvor);
        w_.shortString(m.textnach);
    }

    void text(std::int32_t slot) {
        const Ttextdaten& d = *textsatz(slot);
        w_.u8(kennung::text);
        w_.f64(x(d.x));
        w_.f64(y(d.y));
        for (float v : {d.groesse, d.zweitgroesse, d.winkel}) w_.f32(v);
        for (std::uint8_t b : {d.fett, d.kursiv, d.unterstrichen, d.stil4, d.stil5, d.stil6})
            w_.u8(b);
        w_.shortString(d.text);
        w_.shortString(d.fontname);
    }

    // "d", the marker, then "D". The frame width written is the signed one,
    // which the adder takes back with its magnitude.
    void fliestext(std::int32_t slot) {
        const Tfliestextdaten& d = *fliestextsatz(slot);
        w_.u8(kennung::fliestextformat);
        w_.i32(d.farbe2);
        for (std::uint8_t b : {d.stil1, d.stil2, d.stil3, d.zeilenabstand}) w_.u8(b);
        marker();
        w_.u8(kennung::fliestext);
        w_.f64(x(d.x));
        w_.f64(y(d.y));
        for (float v : {d.groesse, d.vorzeichenbreite, d.winkel}) w_.f32(v);
        w_.u8(d.ausrichtung);
        w_.u8(d.anzahl);
        w_.shortString(d.fontname);
        for (int k = 1; k <= d.anzahl; ++k) {
            w_.shortString(d.zeilen[k]);
            w_.shortString(d.formate[k]);
        }
    }

    void gruppe(std::int32_t slot) {
        const tgruppendaten& d = *gruppensatz(slot);
        w_.u8(kennung::gruppenanfang);
        for (double v : {x(d.x1), y(d.y1), x(d.x2), y(d.y2)}) w_.f64(v);
        w_.shortString(d.name);
    }

    // Writes the four-value form for pictures parallel to the axes and the six-value form for the
    // others, each under its own tag. Symbolleser::ecken rebuilds the left-out y2 and x3 from y1
    // and x1.
    void ecken(std::uint8_t achstag, std::uint8_t drehtag, const Bildecken& e) {
        if (e.achsparallel()) {
            w_.u8(achstag);
            for (double v : {e.x1, e.y1, e.x2, e.y3}) w_.f64(v);
        } else {
            w_.u8(drehtag);
            for (double v : {e.x1, e.y1, e.x2, e.y2, e.x3, e.y3}) w_.f64(v);
        }
    }
    Bildecken verschoben(double x1, double y1, double x2, double y2, double x3, double y3) const {
        return Bildecken{x(x1), y(y1), x(x2), y(y2), x(x3), y(y3)};
    }

    void bitmap(std::int32_t slot) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        std::uint8_t transparenz = 0;
        QImage pixel;
        bitmaplesen(slot, x1, y1, x2, y2, x3, y3, transparenz, pixel);
        ecken(kennung::bitmap, tagbitmapgedreht, verschoben(x1, y1, x2, y2, x3, y3));
        // A picture the format cannot hold goes as 0 x 0, which readers drop.
        if (pixel.width() > 0xFFFF || pixel.height() > 0xFFFF) pixel = QImage();
        w_.u16(static_cast<std::uint16_t>(pixel.width()));
        w_.u16(static_cast<std::uint16_t>(pixel.height()));
        w_.bytes(symbolpixelblock(pixel));
        w_.u8(transparenz);
        // Bitmaps and fillings share one record; this byte is what tells the reader which kind to
        // make.
        w_.u8(objekttyplesen(slot) == oaFuellung ? 1 : 0);
        QByteArray maske;
        // The mask follows its bitmap directly, because the reader gives a mask to the bitmap it
        // built last.
        if (bitmapmaskestreamlesen(slot, maske) == 1) {
            marker();
            w_.u8(tagbitmapmaske);
            w_.i32(static_cast<std::int32_t>(maske.size()));
            w_.bytes(maske);
        }
    }

    void metafile(std::int32_t slot) {
        const TMetafiledaten& d = *metafilesatz(slot);
        ecken(kennung::metafile, kennung::metafilegedreht,
              verschoben(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3));
        w_.i32(static_cast<std::int32_t>(d.metafile.size()));
        w_.bytes(d.metafile);
    }

    void marker() {
        for (std::uint8_t b : {markerbyte1, markerbyte2, markerbyte3}) w_.u8(b);
    }

    ByteWriter w_;
    double xmin_, ymin_;
    // Colour, pen and line type as last written, which is what a reader has in force at this point
    // of the stream.
    std::int32_t farbe_ = -1;
    std::uint8_t stift_ = 127;
    TLinientyp linientyp_ = 127;
    QStringList texturen_;  // embedded so far; position + 1 = number in the file
};

// Embeds texture nummer of the drawing once and gives its number in this
// file; 0 for a number that names no texture.
std::uint16_t Symbolschreiber::texturschreiben(std::int16_t nummer) {
    // Numbers count from 1, so number 1 is entry 0; zero and negative numbers fall below the range
    // and give 0.
    const qsizetype i = nummer - 1;
    if (i < 0 || i >= bildtexturnamen.size()) return 0;
    const QString& name = bildtexturnamen[i];
    // A second object with the same texture refers to the copy already embedded: a name found at
    // position 2 gives number 3, and no bytes are written again.
    if (const qsizetype da = texturen_.indexOf(name); da >= 0)
        return static_cast<std::uint16_t>(da + 1);
    if (static_cast<std::size_t>(i) >= texturliste.size() || texturliste[i].isNull()) return 0;
    // The ending of the name picks the encoding: ".JPG" in any case gives JPEG, everything else
    // PNG.
    const bool jpeg = name.toUpper().endsWith(QLatin1String(".JPG"));
    const QImage bild = texturliste[i].convertToFormat(QImage::Format_RGB888);
    const QByteArray daten = jpeg ? alsdatei(bild, "jpg") : alsdatei(bild, "png", pngstufe9);
    if (daten.isEmpty()) return 0;
    w_.u8(jpeg ? kennung::texturjpeg : kennung::texturpng);
    w_.shortString(ohneordner(name));
    w_.i32(static_cast<std::int32_t>(daten.size()));
    w_.bytes(daten);
    // Noted after the record has been written, so textures that could not be encoded take no
    // number and the numbers match the order of the records.
    texturen_.append(name);
    return static_cast<std::uint16_t>(texturen_.size());
}

// A slot can still be marked although its object is no longer alive, so both are asked.
bool geschrieben(std::int32_t slot) {
    return markierungen[slot] == 1 && objektlebt(slot);
}

}  // namespace

// Builds the complete symbol file in memory from the current selection, without touching the disk.
// With nothing selected the result still has a header and an end record.
QByteArray symboldatenschreiben() {
    auswahlauswerten();
    const double xmin = auswahlxmin, ymin = auswahlymin, xmax = auswahlxmax, ymax = auswahlymax;
    // With nothing selected the box is inverted or not a number; its corner is then no usable
    // offset, and 0 is used.
    const bool leer = !(xmin <= xmax && ymin <= ymax);
    QByteArray bmp;
    try {
        vorschauzeichnen(xmin, ymin, xmax, ymax);
        bmp = alsdatei(symbolimage, "bmp");
    } catch (...) {
        // A preview that fails leaves the symbol without one.
        bmp.clear();
    }
    Symbolschreiber s(leer ? 0.0 : xmin, leer ? 0.0 : ymin);
    s.kopf(bmp);
    // Ascending slot order keeps each group's begin marker, content and end marker in sequence,
    // which the reader relies on to rebuild the groups.
    for (std::int32_t slot = 1; slot <= objektanzahl; ++slot)
        if (geschrieben(slot)) s.objekt(slot);
    return s.ende();
}

namespace {}  // namespace

// Writes the selection to symbolspeicherdateiname and tells the user when that fails. The file
// operation flag stays set until the function returns, whichever way it does.
bool symbolspeichern() {
    const Flagge zugriff(dateioperationlaeuft);
    // The name for a new group is the file name without folder in capitals: "tuer.qns" gives
    // "TUER.QNS". It must be set before gruppebilden.
    neuergruppenname = ohneordner(symbolspeicherdateiname).toUpper();
    if (nurauswahlzeichnen != 1) {
        // The new begin marker takes the selection's box.
        auswahlauswerten();
        gruppebilden();
    }
    // Comes after the grouping, and works out the selection again, so the data reflect the drawing
    // as it is then.
    const QByteArray daten = symboldatenschreiben();
    QString grund;
    if (dateiersetzen(symbolspeicherdateiname, daten, grund)) return true;
    platform::errorBox(QStringLiteral("Das Symbol konnte nicht gespeichert werden.\r\n\r\n") +
                       grund);
    return false;
}

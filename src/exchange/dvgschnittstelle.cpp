/*
 * Imports DVG drawings and symbols from a byte array into the global object store. One read
 * position runs through the data: first text lines, then binary records of a code byte and its
 * payload. Records either change current attributes (colour, pen, line type, font) or append
 * objects that take those attributes, so their order matters. Data that ends early or holds an
 * unusable value raises Dvgende, which the two loading functions catch; once the signature has
 * been accepted, objects appended by then stay and ladefehler becomes 1. A drawing sets up sheet,
 * pens and layers first, while a symbol joins the open drawing and is moved to the origin.
 */
#include "exchange/dvgschnittstelle.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>

#include "exchange/exchangehilfen.h"
#include "exchange/textzeilen.h"
#include "files/symbolfunktionen.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "model/raumindex.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/cp1252.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "resources/stringtabelle.h"

namespace {

// Thrown when data runs out, a number can't be parsed or a value is out of range. It carries no
// reason, so the catching function decides by its place what the failure means.
struct Dvgende {};

// Cursor over the file's bytes, used for text lines and binary values alike. Reads check the
// remaining length and throw Dvgende, so callers need no length tests of their own.
class Dvgleser {
public:
    explicit Dvgleser(const QByteArray& d) : d_(d) {}

    // The text line up to CR (the byte after it consumed), CR, LF and '"'
    // dropped.
    QString zeile() {
        // Only a start at the end of the data throws; a last line without CR is still returned.
        if (p_ >= d_.size()) throw Dvgende();
        QByteArray z;
        while (p_ < d_.size() && d_[p_] != '\r') {
            const char c = d_[p_++];
            if (c != '\n' && c != '"') z += c;
        }
        // The byte after CR is skipped without being looked at. If CR is the last byte, the
        // position would pass the end, hence the clamp on the next line.
        if (p_ < d_.size()) p_ += 2;  // CR and the byte after it
        p_ = std::min<qsizetype>(p_, d_.size());
        return platform::fromCp1252(z);
    }
    double zahl() {
        const QByteArray z = platform::toCp1252(zeile().trimmed());
        double v = 0;
        if (!reelllesen(std::string_view(z.constData(), z.size()), v)) throw Dvgende();
        return v;
    }
    // For counts, codes and sizes that the header writes as real numbers. Halves go to the even
    // neighbour, so 2.5 gives 2.
    std::int64_t gerundet() {
        const double v = zahl();
        // Written as a negated comparison so that NaN is rejected too; what passes also fits a
        // 32-bit integer.
        if (!(std::fabs(v) < 1e9)) throw Dvgende();
        return static_cast<std::int64_t>(platform::roundEven(v));
    }

    bool amende() const { return p_ >= d_.size(); }
    qsizetype position() const { return p_; }
    qsizetype groesse() const { return d_.size(); }
    std::uint8_t byte() {
        if (p_ >= d_.size()) throw Dvgende();
        return static_cast<std::uint8_t>(d_[p_++]);
    }
    void ueberspringen(qsizetype n) {
        // Compares with the bytes left instead of adding to the position, so a large n cannot
        // overflow. Landing exactly on the end is allowed.
        if (n < 0 || n > d_.size() - p_) throw Dvgende();
        p_ += n;
    }
    // 3 bytes little-endian micrometres; above 2^23 left of or above the corner.
    double koordinate() { return koordinatenwert() / 1000.0; }
    double koordinatenwert() {
        const std::uint32_t u = byte() | (byte() << 8) | (std::uint32_t(byte()) << 16);
        // Bit 23 acts as a sign with the magnitude below it, not as two's complement: 8389608
        // gives -1000, that is -1 mm after koordinate. The value 2^23 itself stays positive.
        constexpr std::uint32_t grenze = 1u << 23;
        return u > grenze ? -static_cast<double>(u - grenze) : static_cast<double>(u);
    }
    std::uint16_t wort() { return static_cast<std::uint16_t>((byte() << 8) | byte()); }
    std::int32_t vorzeichenwort() {
        const std::int32_t w = wort();
        // Maps the upper half of the 16-bit range to negatives: 65535 becomes -1, 32767 stays.
        return w > 32767 ? w - 65536 : w;
    }
    std::int32_t i32() {
        std::uint32_t v = byte();
        v |= std::uint32_t(byte()) << 8;
        v |= std::uint32_t(byte()) << 16;
        v |= std::uint32_t(byte()) << 24;
        return static_cast<std::int32_t>(v);
    }
    std::int32_t farbe() {
        const std::int32_t r = byte(), g = byte(), b = byte();
        // Red lies in the lowest byte: pure red is 255, pure blue 16711680.
        return r + 256 * g + 65536 * b;
    }

private:
    // Only a reference: the byte array must outlive the reader.
    const QByteArray& d_;
    qsizetype p_ = 0;
};

// Font state that text records change and the end of a text block reads. The table is filled by
// schriftenlesen before the records; the defaults hold until a record replaces them.
struct Schriftzustand {
    std::array<QString, 256> schriften;
    QString schrift = QStringLiteral("Arial");
    double hoehe = 3.5;
    double winkel = 0;
    bool fett = false, kursiv = false, unterstrichen = false;
};

// Interprets the record stream. The members keep what must survive from one record to the next:
// the rotation, the previous code and the text block being collected.
class Dvgsaetze {
public:
    Dvgsaetze(Dvgleser& r, Schriftzustand& s, bool symbol) : r_(r), s_(s), symbol_(symbol) {}
    void lesen();

private:
    void stempeln(std::int32_t vorher);
    void randlos(std::int32_t slot);
    void punktliste(int art);
    // Used for both axes in spite of its name. The value is divided by zoomfaktor and gets no
    // origin added, unlike the points written straight to punktex and punktey.
    double x() { return r_.koordinate() / zoomfaktor; }

    Dvgleser& r_;
    Schriftzustand& s_;
    bool symbol_;
    // Tenths of a degree; the arc records divide it by 10.
    double drehung_ = 0;
    int letztercode_ = -1;
    // Set between a record 200 of text kind and its 201, and decides whether that 201 ends a text
    // or a group.
    bool textblock_ = false;
    bool textposition_ = false;
    QString text_;
    double textx_ = 0, texty_ = 0;
    std::int32_t textfarbe_ = 0;
};

// Stamps the objects appended since vorher with the current undo step, and for a symbol also
// selects them. After a record that appended nothing the loop is empty.
void Dvgsaetze::stempeln(std::int32_t vorher) {
    for (std::int32_t i = vorher + 1; i <= objektanzahl; ++i) {
        undostufesetzen(i, aktundostufe);
        undotauschstufesetzen(i, 0);
        if (symbol_) markierungsetzen(i, 1);
    }
}

// Clears border, hatch and texture of a slot. Callers pass objektanzahl, so it must run right
// after the append.
void Dvgsaetze::randlos(std::int32_t slot) {
    randsetzen(slot, 0);
    schraffursetzen(slot, QString());
    textursetzen(slot, 0, 0);
}

// Reads the records that share the point list layout, fills the global point buffer and appends a
// polygon, spline or gradient according to the code. The four leading coordinates are read only to
// advance.
void Dvgsaetze::punktliste(int code) {
    for (int i = 0; i < 4; ++i) r_.koordinate();
    const int lo = r_.byte(), hi = r_.byte();
    // The file stores the count less one: bytes 4 and 0 mean 5 points.
    const int anzahl = (lo | (hi << 8)) + 1;
    r_.byte();
    std::int32_t farbe = 0;
    // Codes from 105 up are gradients and carry one more coordinate and a second colour ahead of
    // the points.
    const bool verlauf = code >= 105;
    if (verlauf) {
        r_.koordinate();
        farbe = r_.farbe();
    }
    // Must precede the loop, which writes to the fixed-size point buffer; the file can ask for up
    // to 65536 points.
    if (anzahl > punktpuffergroesse) throw Dvgende();
    int n = 0;
    for (int i = 1; i <= anzahl; ++i) {
        const double px = r_.i32() / 1000.0, py = r_.i32() / 1000.0;
        // Code 106 leaves out its 5th and 10th point, though their bytes are still read. Counting
        // in n keeps the buffer without gaps: 10 points in the file leave 8.
        if (code == 106 && (i == 5 || i == 10)) continue;
        punktex[n] = px + ursprungx;
        punktey[n] = py + ursprungy;
        ++n;
    }
    punktanzahl = static_cast<std::uint16_t>(n);
    const TLinientyp alt = aktlinientyp;
    // The append functions take the line type from the global, so codes 102 and 103 negate it for
    // this one object and it is put back afterwards.
    if (code == 102 || code == 103) aktlinientyp = static_cast<TLinientyp>(-aktlinientyp);
    if (code == 103)
        polygonanfuegen(aktfarbe);
    else if (code == 101 || code == 102)
        splineanfuegen(aktfarbe);
    else {
        const int art = code == 105 ? 1 : code == 106 ? 2 : code == 107 ? 6 : code == 110 ? 3 : 4;
        verlaufanfuegen(static_cast<std::uint8_t>(art), farbe, aktfarbe, 0, 0);
    }
    aktlinientyp = alt;
    // Gradients keep their fill; only the other figures lose border, hatch and texture.
    if (!verlauf) randlos(objektanzahl);
}

// Handles one record per pass until the data ends. Each case must consume exactly its payload,
// since the next byte is taken as a code; an unknown code consumes nothing further.
void Dvgsaetze::lesen() {
    int prozent = -1;
    while (!r_.amende()) {
        const int p = static_cast<int>(platform::roundEven(100.0 * r_.position() / r_.groesse()));
        // The hook is called only when the rounded percentage changes, not for each record.
        if (p != prozent) {
            prozent = p;
            hookrufen(shellhooks.ladenfortschritt, p, objektanzahl);
        }
        const int code = r_.byte();
        const std::int32_t vorher = objektanzahl;
        switch (code) {
            case 1:
            case 108: {
                if (code == 108) r_.ueberspringen(3);
                const int b = r_.byte();
                // Values 17 to 23 are 16 plus bold 1, italic 2 and underline 4: 21 is bold and
                // underlined. Other values switch all three off.
                s_.fett = b == 17 || b == 19 || b == 21 || b == 23;
                s_.kursiv = b == 18 || b == 19 || b == 22 || b == 23;
                s_.unterstrichen = b >= 20 && b <= 23;
                break;
            }
            case 2: {
                // The angle is stored with an offset of 180 degrees and brought back to 0 or
                // above: 90 gives -90, then 270.
                double w = r_.wort() - 180.0;
                if (w < 0) w += 360;
                s_.winkel = w;
                break;
            }
            // These payloads are not used but must be read to stay in step with the records.
            case 3: case 21: case 26: r_.byte(); break;
            case 71: r_.ueberspringen(2); break;
            case 4: {
                const QString& f = s_.schriften[r_.byte()];
                // An empty table entry keeps the previous font.
                if (!f.isEmpty()) s_.schrift = f;
                break;
            }
            case 5: {
                const std::uint32_t v = (r_.byte() << 16) | (r_.byte() << 8) | r_.byte();
                s_.hoehe = v / 1000.0;
                break;
            }
            case 69: {
                const int e = r_.byte();
                // Numbers outside the layer table select nothing.
                if (e >= 1 && e <= maxplanteile) aktplanteil = static_cast<std::uint8_t>(e);
                break;
            }
            case 83: {
                const int t = r_.byte();
                // File values 0 to 8 become line types 1 to 9; larger ones leave the type
                // unchanged.
                if (t < 9) aktlinientyp = static_cast<TLinientyp>(t + 1);
                break;
            }
            case 66: {
                const int q = r_.byte();
                // Pen numbers above 8 fall back to pen 0.
                aktstift = q > 8 ? 0 : static_cast<std::uint8_t>(q);
                break;
            }
            case 87: {
                // Two 87 records in direct succession form one angle, tenths first and then whole
                // degrees: 5 gives 50, the following 30 gives 300 + 5 = 305, or 30.5 degrees. Any
                // other record in between drops the first part, so a lone 30 means 30 degrees.
                const double vorher87 = letztercode_ == 87 ? platform::roundEven(drehung_ / 10) : 0;
                drehung_ = r_.vorzeichenwort() * 10.0 + vorher87;
                break;
            }
            case 100: aktfarbe = r_.farbe(); break;
            case 76: case 70: case 35: {
                const double x1 = x(), y1 = x(), x2 = x(), y2 = x();
                // Codes 70 and 35 carry a fifth coordinate that is read and dropped.
                if (code != 76) r_.koordinate();
                linieanfuegen(aktfarbe, x1, y1, x2, y2);
                break;
            }
            case 84: {
                const double tx = x(), ty = x();
                const char c = static_cast<char>(r_.byte());
                // Tested after reading, so characters outside a text block are still consumed.
                if (!textblock_) break;
                // The first character fixes position and colour of the whole text; the positions
                // of later ones are ignored.
                if (!textposition_) {
                    textposition_ = true;
                    textx_ = tx;
                    texty_ = ty;
                    textfarbe_ = aktfarbe;
                }
                text_ += platform::fromCp1252Char(static_cast<unsigned char>(c));
                break;
            }
            case 109: r_.ueberspringen(6 + 2 + 5); break;
            case 75: case 22: {
                const double mx = x(), my = x(), rx = x(), ry = x();
                const std::int32_t a = r_.vorzeichenwort(), b = r_.vorzeichenwort();
                // Angles come in tenths and are mirrored, which reverses the direction, so the
                // second value yields the start. With a = 2700 and b = 900 the start is 270 and
                // the end 90, which the loop below raises to 450 so that it does not lie before
                // the start.
                const double anfang = (3600 - b) / 10.0;
                double ende = (3600 - a) / 10.0;
                while (ende < anfang) ende += 360;
                const TLinientyp alt = aktlinientyp;
                if (code == 22) aktlinientyp = static_cast<TLinientyp>(-aktlinientyp);
                boganfuegen(aktfarbe, mx, my, rx, ry, static_cast<float>(anfang),
                            static_cast<float>(ende), static_cast<float>(drehung_ / 10));
                aktlinientyp = alt;
                randlos(objektanzahl);
                break;
            }
            case 103: case 101: case 102: case 105: case 106: case 107: case 110: case 111:
                punktliste(code);
                break;
            case 77: r_.ueberspringen(24); break;
            case 6: {
                double p[6];
                for (double& v : p) v = r_.koordinate();
                punktex[0] = p[0] + ursprungx, punktey[0] = p[1] + ursprungy;
                // The file's third point goes to buffer place 1 and its second to place 2, so the
                // order differs from the file.
                punktex[1] = p[4] + ursprungx, punktey[1] = p[5] + ursprungy;
                punktex[2] = p[2] + ursprungx, punktey[2] = p[3] + ursprungy;
                punktanzahl = 3;
                splineanfuegen(aktfarbe);
                randlos(objektanzahl);
                break;
            }
            case 200: {
                double b[4];
                for (double& v : b) v = r_.koordinate();
                // The raw value tells the kinds apart: 100 opens a text block, anything else a
                // group, and 500 means a group with a name.
                const double k = r_.koordinatenwert();
                QString name;
                if (k == 500) {
                    QByteArray n;
                    // The nine name bytes take the room of the three coordinates skipped in the
                    // other branch, so the record has the same length either way.
                    for (int i = 0; i < 9; ++i) n += static_cast<char>(r_.byte());
                    name = platform::fromCp1252(n).trimmed();
                    name.remove(QChar(0));
                } else {
                    for (int i = 0; i < 3; ++i) r_.koordinate();
                }
                if (k == 100) {
                    textblock_ = true;
                    textposition_ = false;
                    text_.clear();
                } else {
                    // The box and the name are passed to gruppenanfanganfuegen through globals and
                    // must be set before the call.
                    auswahlxmin = b[0] + ursprungx;
                    auswahlymin = b[1] + ursprungy;
                    auswahlxmax = b[2] + ursprungx;
                    auswahlymax = b[3] + ursprungy;
                    neuergruppenname = name;
                    gruppenanfanganfuegen();
                }
                break;
            }
            case 201:
                if (textblock_) {
                    textblock_ = false;
                    fliestextzeilen[1] = text_;
                    // One format digit per character, '0' plus bold 1, italic 2 and underline 4:
                    // bold and underlined gives '5'. The style in force at the closing record
                    // applies to the whole text.
                    fliestextformate[1] = QString(
                        text_.size(), QChar(u'0' + s_.fett + 2 * s_.kursiv + 4 * s_.unterstrichen));
                    fliestextanfuegen(s_.schrift, 1, textx_, texty_,
                                      static_cast<float>(textgroessemessen(s_.schrift, text_, s_.hoehe)),
                                      static_cast<float>(s_.hoehe), static_cast<float>(s_.winkel), 0,
                                      textfarbe_, 0, 0, 0, 0, 0);
                } else {
                    gruppenendeanfuegen();
                    // Runs after the end object is appended, as it is given that object's slot.
                    gruppenrahmenberechnen(objektanzahl);
                }
                break;
            default: break;
        }
        stempeln(vorher);
        letztercode_ = code;
    }
}

void schriftenlesen(Dvgleser& r, Schriftzustand& s) {
    // The mask keeps the count within 0 to 255, so the index stays inside the 256 entries; entries
    // not filled remain empty and are ignored by record 4.
    const int n = static_cast<int>(r.gerundet() & 0xFF);
    for (int i = 0; i < n; ++i) s.schriften[i] = dvgschriftart(r.zeile());
}

struct Papier {
    int kurz, lang;
};

// Looks up the paper size in millimetres; codes are offset by 100, so 104 gives 210 x 297. An
// unknown code returns false and leaves p untouched.
bool papier(std::int64_t code, Papier& p) {
    static const std::array<std::pair<int, Papier>, 11> tabelle = {{{0, {841, 1189}},
                                                                    {1, {594, 841}},
                                                                    {2, {420, 594}},
                                                                    {3, {297, 420}},
                                                                    {4, {210, 297}},
                                                                    {5, {148, 210}},
                                                                    {12, {216, 279}},
                                                                    {13, {279, 432}},
                                                                    {14, {432, 559}},
                                                                    {15, {559, 864}},
                                                                    {16, {864, 1118}}}};
    for (const auto& [c, q] : tabelle)
        if (c == code - 100) {
            p = q;
            return true;
        }
    return false;
}

// Reads the header strictly in file order; numbers read without being stored only advance the
// position. Sets up sheet, scale, unit, pens, text heights and layers. Sets ende when no records
// are to be read.
void dvgkopf(Dvgleser& r, Schriftzustand& s, bool& ende) {
    r.zeile();
    schriftenlesen(r, s);
    const std::int64_t code = r.gerundet();
    const bool hoch = r.gerundet() != 0;
    Papier p{210, 297};
    if (!papier(code, p)) {
        // Only an unlisted paper code is followed by explicit sizes, the long side first.
        const std::int64_t lang = r.gerundet(), kurz = r.gerundet();
        p = {static_cast<int>(kurz), static_cast<int>(lang)};
    }
    const std::int64_t m1 = r.gerundet(), m2 = r.gerundet(), m3 = r.gerundet(), m4 = r.gerundet();
    // The sheet is the paper less its margins: portrait 210 x 297 with four margins of 10 gives
    // 190 x 277.
    const std::int64_t b = (hoch ? p.kurz : p.lang) - m3 - m4;
    const std::int64_t h = (hoch ? p.lang : p.kurz) - m1 - m2;
    if (b <= 0 || h <= 0 || b > weltbreite || h > welthoehe) throw Dvgende();
    blattzentrieren(static_cast<std::int32_t>(b), static_cast<std::int32_t>(h));
    ursprungx = ursprungy = 0;
    hookrufen(shellhooks.druckraenderberechnen);

    ebenenmenusloeschen();
    planteilanlegen(1);
    folieanlegen(1, 1);
    // A negative number ends the header here; scale, unit, pens and the remaining layers are then
    // not touched.
    if (r.zahl() < 0) {
        ende = true;
        return;
    }
    r.zahl();
    const double s2 = r.zahl() * 1000000;
    // Zero or a negative scale keeps the current one; 0.00005 in the file gives 50.
    if (s2 > 0) zeichnungsmassstab = s2;
    r.zeile();
    r.zahl();
    // Indexed by the file's unit code. Entries 0 and 9 are refused by the check below, so codes 8
    // and 11 change nothing.
    static const int einheiten[] = {1, 2, 3, 3, 5, 6, 7, 7, 0, 4, 8, 9};
    const std::int64_t e = r.gerundet();
    // Codes the program has no unit for leave the unit as it was.
    if (e >= 0 && e <= 11 && einheiten[e] >= 1 && einheiten[e] <= 8)
        einheit = static_cast<std::uint8_t>(einheiten[e]);
    r.zahl();
    r.zahl();
    Vermassungseinstellungen& v = vermassungsvorgaben;
    // Both branches consume 14 numbers, so the header stays in step. Unless eight pens are
    // announced, pens 1 to 4 get fixed widths.
    if (r.gerundet() != 8) {
        const double breiten[] = {0.25, 0.35, 0.5, 0.7};
        for (int i = 0; i < 4; ++i) stiftbreiten[i + 1] = std::llround(breiten[i] * 10000);
        for (int i = 0; i < 14; ++i) r.zahl();
    } else {
        for (int i = 1; i <= 8; ++i) {
            // Widths that no pen has read as 0.
            const double w = r.zahl() / 1000;
            // File widths are thousandths of a millimetre and pens store ten-thousandths: 250
            // becomes 0.25, then 2500. The range test also turns NaN into 0.
            stiftbreiten[i] = w >= 0 && w < 1000 ? std::llround(w * 10000) : 0;
        }
        const std::int64_t c = r.gerundet();
        r.zahl();
        double th = r.zahl() / 1000, tt = r.zahl() / 1000;
        // Both heights are read in any case, but replaced by the defaults unless the marker has
        // this exact value.
        if (c != 123456789) th = 3.5, tt = 2.5;
        v.texthoehe = static_cast<float>(th);
        v.toleranztexthoehe = static_cast<float>(tt);
        r.zahl();
        r.zahl();
    }
    hookrufen(shellhooks.stiftlistefuellen);
    r.zahl();
    // Skips 250 entries of varying length, each closed by a byte 255. A missing terminator ends in
    // Dvgende, not in an endless loop.
    for (int i = 0; i < 250; ++i)
        while (r.byte() != 255) {
        }
    // Creates the full layer table ahead of the records, because record 69 may select any number
    // in it.
    for (int l = 1; l <= maxplanteile; ++l) {
        planteilanlegen(l);
        folieanlegen(l, 1);
    }
    aktfolie = 1;
    planteilanzeigemodus = 1;
    hookrufen(shellhooks.ebenenlistefuellen);
}

}  // namespace

// Cuts the name at its first dot and maps it to a Windows font: "TIMES.X" gives Times New Roman.
// The comparison is case-sensitive, and an unlisted name is returned without its extension.
QString dvgschriftart(const QString& dateiname) {
    const qsizetype punkt = dateiname.indexOf(QLatin1Char('.'));
    const QString n = punkt >= 0 ? dateiname.left(punkt) : dateiname;
    static const std::array<std::pair<const char*, const char*>, 16> tabelle = {{
        {"STANDARD", "Arial"}, {"ANTIQUA", "Times New Roman"}, {"CASUAL", "Times New Roman"},
        {"CELTIC", "Times New Roman"}, {"CHICAGO", "Arial"}, {"DRAFT", "Courier New"},
        {"GREEK", "Symbol"}, {"HELVETIC", "Arial"}, {"KLARDON", "Times New Roman"},
        {"LUBALIN", "Times New Roman"}, {"QUADRATA", "Times New Roman"}, {"REVUE", "Arial"},
        {"SCRIPT", "Times New Roman"}, {"TEXAS", "Times New Roman"}, {"TIMES", "Times New Roman"},
        {"FUTURA", "Arial"},
    }};
    for (const auto& [dvg, win] : tabelle)
        if (n == QLatin1String(dvg)) return QString::fromLatin1(win);
    return n;
}

// If the file can't be opened, only ladefehler is set and the open drawing stays as it is.
void dvgladen(const QString& dateiname) {
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly)) {
        ladefehler = 1;
        return;
    }
    dvgausdatenladen(f.readAll());
}

// Loads a whole drawing: signature, header, then records. A wrong signature sets allesverwerfen
// and returns early, whereas a later failure keeps what was read and still runs the closing steps.
void dvgausdatenladen(const QByteArray& daten) {
    ladefehler = 0;
    Aktattributsicherung sicherung;
    Dvgleser r(daten);
    Schriftzustand s;
    ladenaktiv = 1;
    hookrufen(shellhooks.ladenfortschrittbeginnen, stringtabelle(60082));
    try {
        // Empty data throws here and so ends in the same message as a wrong signature.
        const QString kennung = r.zeile();
        if (kennung != QLatin1String("Zeichenkunst DVG") &&
            kennung != QLatin1String("Zeichenkunst 2.0 DVG"))
            throw Dvgende();
    } catch (const Dvgende&) {
        platform::errorBox(QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!"));
        ladefehler = 1;
        allesverwerfen = 1;
        ladenaktiv = 0;
        hookrufen(shellhooks.ladenfortschrittbeenden);
        return;
    }
    bool ende = false;
    try {
        dvgkopf(r, s, ende);
        // The undo count starts afresh before the step is opened, since stempeln writes
        // aktundostufe into the objects.
        aktundostufe = maxundostufe = 0;
        undoschrittbeginnen();
        if (!ende) {
            // Coordinates are measured from the sheet's corner.
            ursprungx = blattlinks;
            ursprungy = blattoben;
            Dvgsaetze(r, s, false).lesen();
        }
    } catch (const Dvgende&) {
        ladefehler = 1;
    }
    // Reached after success and failure alike; the origin was moved to the sheet corner only for
    // reading.
    ursprungx = ursprungy = 0;
    aktfolie = 1;
    auswahlaufheben();
    hookrufen(shellhooks.ladenfortschrittbeenden);
    ladenaktiv = 0;
}

void dvgsymbolladen(const QString& dateiname) {
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly)) {
        ladefehler = 1;
        return;
    }
    dvgsymbolausdatenladen(f.readAll());
}

// Adds a symbol to the open drawing as one undo step and leaves it selected. Without the expected
// signature it returns silently, with ladefehler still 0.
void dvgsymbolausdatenladen(const QByteArray& daten) {
    ladefehler = 0;
    Aktattributsicherung sicherung;
    Dvgleser r(daten);
    Schriftzustand s;
    try {
        if (r.zeile() != QLatin1String("DESIGN SYMBOL")) return;
    } catch (const Dvgende&) {
        return;
    }
    // The old selection must go first, because the new objects are marked as they are read and the
    // selection is measured at the end.
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
    undoschrittbeginnen();
    const std::int32_t anfang = objektanzahl;
    // The open drawing has its own origin, which is set to zero for reading and restored even
    // after a failure.
    const std::int32_t altx = ursprungx, alty = ursprungy;
    ursprungx = ursprungy = 0;
    try {
        schriftenlesen(r, s);
        for (int i = 0; i < 8; ++i) r.zahl();
        symbolmassstab = r.zahl();
        Dvgsaetze(r, s, true).lesen();
    } catch (const Dvgende&) {
        ladefehler = 1;
    }
    ursprungx = altx;
    ursprungy = alty;
    // Also runs after a failed read, for the objects that did arrive. The selection is evaluated
    // first because group records overwrite the box; with a minimum of 40 and 25 the objects move
    // by -40 and -25. The second evaluation brings the box in line with the new place.
    if (objektanzahl > anfang) {
        auswahlauswerten();
        slotsverschieben(anfang + 1, objektanzahl, -auswahlxmin, -auswahlymin);
        auswahlauswerten();
    }
}

// Moves the slots von to bis, both included and limited to 1 and objektende, by changing the
// records directly. Each slot is handled by the first accessor that returns a record; a slot
// without one is passed over.
void slotsverschieben(std::int32_t von, std::int32_t bis, double dx, double dy) {
    for (std::int32_t i = std::max(von, 1); i <= bis && i <= objektende; ++i) {
        if (TLiniendaten* d = liniensatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy;
        } else if (tbogendaten* d = bogensatz(i)) {
            // Only the centre moves; radii and angles do not depend on the place.
            d->mittex += dx, d->mittey += dy;
        } else if (Tbezierdaten* d = beziersatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy;
            d->x3 += dx, d->y3 += dy, d->x4 += dx, d->y4 += dy;
        } else if (Tpolygondaten* d = polygonsatz(i)) {
            for (double& v : d->x) v += dx;
            for (double& v : d->y) v += dy;
        } else if (Ttextdaten* d = textsatz(i)) {
            d->x += dx, d->y += dy;
        } else if (Tfliestextdaten* d = fliestextsatz(i)) {
            d->x += dx, d->y += dy;
        } else if (tmessdaten* d = vermassungssatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy, d->x3 += dx, d->y3 += dy;
            // For art 10 the fourth pair is left unshifted.
            if (d->art != 10) d->x4 += dx, d->y4 += dy;
            // A fifth point of exactly 0, 0 counts as not set and must stay so; a shift would turn
            // it into a real point.
            if (d->x5 != 0 || d->y5 != 0) d->x5 += dx, d->y5 += dy;
        } else if (tgruppendaten* d = gruppensatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy;
        } else if (TBitmapdaten* d = bitmapsatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy, d->x3 += dx, d->y3 += dy;
        } else if (TMetafiledaten* d = metafilesatz(i)) {
            d->x1 += dx, d->y1 += dy, d->x2 += dx, d->y2 += dy, d->x3 += dx, d->y3 += dy;
        }
    }
    // The records were written directly: the spatial index must see it.
    speichergeaendert();
}

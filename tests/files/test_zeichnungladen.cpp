// The drawing reader: files of every family built field by field from the
// layout tables, damaged and truncated files, the load-cancel answers, a
// merge, and a round trip through the drawing writer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <tuple>
#include <vector>

#include "files/symbolfunktionen.h"
#include "files/testmetafile.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/auswahlbefehle.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/modellfixture.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "platform/messagebox.h"
#include "render/flaechen.h"
#include "render/freihandlinien.h"
#include "render/schraffurfixture.h"

using platform::ByteWriter;
using platform::MessageQueue;
using platform::MsgResult;

namespace {

// What the reader says when the file does not start with a known magic. A file too short to hold
// the magic field and the two bytes after it gets this message as well.
const QString magiefehler =
    QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!");
// For a file whose magic is good but whose header ends too early; such a load fails and keeps
// nothing.
const QString defekt =
    QStringLiteral("Die gewählte Datei ist defekt und kann nicht verwendet werden.");
// For damage after the header. The load counts as successful, ladefehler stays 0, what was
// readable is kept and the drawing is marked changed.
const QString beschaedigt = QStringLiteral(
    "Die Datei ist beschädigt. Es wurde geladen, was lesbar war; Teile der Zeichnung können "
    "fehlen.\n\nDie Zeichnung ist als geändert markiert. Prüfen Sie sie, bevor Sie sie über die "
    "alte Datei speichern.");

// Returns the encoded file and not pixels, because the tests compare the stored picture with these
// bytes one for one.
QByteArray pngdaten(int w, int h, QRgb farbe) {
    QImage bild(w, h, QImage::Format_RGB888);
    bild.fill(farbe);
    bild.setPixel(0, 0, qRgb(1, 2, 3));
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

// An eight-bit grey picture as BMP file bytes, used as the mask of a bitmap object in the round
// trip.
QByteArray bmpdaten(int w, int h) {
    QImage maske(w, h, QImage::Format_Grayscale8);
    maske.fill(200);
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    maske.save(&puffer, "BMP");
    return bmp;
}

// ---- Files built from the layout tables ------------------------------------------------------

// A file of any family and sub-version: header blocks as the layout tables
// give them, then records appended through the helpers below.
struct Datei {
    // Has to be set before a record helper runs: the helpers ask it which optional fields and
    // marks the record carries. kopf() sets it, so a file always starts there.
    Zeichnungsversion ver;
    ByteWriter w;

    bool markiert() const { return ver.markiert(); }
    // Writes the end mark in the marked families and nothing in the others, where records follow
    // each other directly. The reader looks for this mark to find its way again after a damaged
    // record.
    void marke() {
        if (markiert()) endmarkeschreiben(w);
    }
    void tag(char t) { w.u8(static_cast<std::uint8_t>(t)); }
    QByteArray daten() const { return w.data(); }
};

// The defaults point at the second layer and its second sublayer, "Schnitt" and "Möbel" in block
// 4, so a test can tell the file's current layer from a new drawing's.
struct Kopfwerte {
    std::uint16_t breite = 420, hoehe = 297;
    std::uint8_t aktplanteil = 2, aktfolie = 2;
    QByteArray vorschau;  // ZEI.01 only; written with its length field
    // Leaves the length field out, so that the reader has to find the preview's end by searching
    // for the end mark.
    bool vorschauohnelaenge = false;
};

// Writes magic, optional sub-version and the header blocks in file order. Each block ends with
// d.marke(), and fields the version lacks are left out, since one byte too many would shift
// everything after it. The caller appends records and finishes with schluss().
Datei kopf(Zeichnungsfamilie familie, std::uint16_t unterversion, const Kopfwerte& k = {}) {
    Datei d;
    d.ver = Zeichnungsversion::aus(familie, unterversion);
    const Familienmerkmale& m = merkmale(familie);
    ByteWriter& w = d.w;
    const QByteArray magie(m.magie);
    // The magic field has a fixed size: a length byte, the text, and filling up to
    // magiefeldlaenge. The text therefore starts at offset 1, and the sixth character of "ZEI.01"
    // sits at offset 6, where the damage tests change it.
    w.u8(static_cast<std::uint8_t>(magie.size()));
    w.bytes(magie);
    w.fill(magiefeldlaenge - 1 - magie.size());
    if (m.unterversion) w.u16(unterversion);
    // Block 1.
    if (m.layoutbyte) w.u8(0);
    w.u16(k.breite);
    w.u16(k.hoehe);
    w.u8(26);  // two pens more than the table holds
    // Pen p is p * 0.05 mm wide. The reader has to step over the two surplus widths as well, 16
    // bytes, or the next block would be read from the wrong place.
    for (int p = 1; p <= 26; ++p) w.f64(p * 0.05);
    if (!k.vorschau.isEmpty()) {
        // An empty preview writes neither length nor bytes, so the file then has no preview part
        // at all.
        if (!k.vorschauohnelaenge) w.u32(static_cast<std::uint32_t>(k.vorschau.size()));
        w.bytes(k.vorschau);
    }
    d.marke();
    // Block 2.
    if (d.ver.block2()) {
        if (d.ver.altemuster()) w.fill(block2altbytes, 7);
        w.u8(1);
        w.i32(5);
        // This 9 is what freihandauslenkungen must show after loading; a version without block 2
        // leaves the new drawing's 8 standing.
        w.i32(9);
        w.f64(7.5);
        w.u8(1);
        // The version is part of the loop condition, so versions without the old patterns write no
        // rows. Each row is eight doubles, for row 2 the values 2.0, 2.1 up to 2.7.
        for (int r = 0; d.ver.altemuster() && r < alteStrichreihen; ++r)
            for (int i = 0; i < 8; ++i) w.f64(r + i / 10.0);
        d.marke();
    }
    // Block 3.
    if (d.ver.block3() && (d.ver.v != 0 || d.markiert())) {
        // An unmarked file whose version value is 0 has no block 3 at all. In a marked file
        // without the old patterns the block shrinks to its end mark, which still has to be there.
        for (int i = 0; d.ver.altemuster() && i < alteMusternamen; ++i)
            w.shortString(QStringLiteral("Muster %1").arg(i));
        d.marke();
    }
    // Block 4: two layers, the second with two sublayers.
    w.u8(1);
    w.shortString(QStringLiteral("Grundriss"));
    w.u8(1);
    w.f64(0);
    w.u8(0);
    w.u8(1);
    w.shortString(QStringLiteral("Wände"));
    w.u8(1);
    w.u8(0);
    // The second layer. The tests look for this name in planteilnamen[2], which shows that the
    // header was read at the right offsets up to here.
    w.shortString(QStringLiteral("Schnitt"));
    w.u8(0);
    w.f64(50);
    w.u8(1);
    w.u8(2);
    w.shortString(QStringLiteral("Achsen"));
    w.u8(1);
    w.shortString(QStringLiteral("Möbel"));
    w.u8(0);
    w.u8(0);
    w.u8(0);
    // Current layer and sublayer of the file. They become the drawing's own on a normal load and
    // stay so after it, unlike colour, line type and pen.
    w.u8(k.aktplanteil);
    w.u8(k.aktfolie);
    d.marke();
    // Block 5.
    if (d.ver.block5alt()) w.fill(block5altbytes, 9);
    w.u8(3);  // m
    w.f64(0.001);
    w.u8(1);
    w.u8(0);
    w.u8(1);
    w.f64(50);
    w.fill(2);
    for (std::uint8_t b : {1, 0, 1, 0, 1, 1}) w.u8(b);
    // Only some families carry dimension defaults. The font name at their end is distinctive
    // enough to show that the whole part was read in step.
    if (m.massvorgaben) {
        w.u8(4);
        w.f32(2.5f);
        w.f32(8.0f);
        w.f32(1.5f);
        w.f32(3.0f);
        w.f64(12.0);
        w.u8(5);
        w.f32(3.5f);
        w.shortString(QStringLiteral("Arial Narrow"));
    }
    d.marke();
    return d;
}

// The end record: tag and printer name, with no end mark after it even in marked families. For the
// reader the file is complete once the "Z" itself is present; a printer name cut short does no
// harm.
void schluss(Datei& d, const QString& drucker = QString()) {
    d.tag('Z');
    d.w.shortString(drucker);
}

// The record holds coordinates alone. Colour, line type, pen, layer and sublayer come from the
// attribute records read before it, so the order of the helper calls decides what the line looks
// like.
void linie(Datei& d, double x1, double y1, double x2, double y2, char tag = 'L') {
    d.tag(tag);
    for (double v : {x1, y1, x2, y2}) d.w.f64(v);
    d.marke();
}

// Picks the narrow or the wide record by magnitude: -105 fits the signed byte of "S", while 200
// needs the 16 bits of "s". Neither carries an end mark. The type holds for the objects after it
// until another one is read.
void linientyp(Datei& d, int typ) {
    if (std::abs(typ) <= 127) {
        d.tag('S');
        d.w.i8(static_cast<std::int8_t>(typ));
    } else {
        d.tag('s');
        d.w.i16(static_cast<std::int16_t>(typ));
    }
}

// Sets one running value for the records that follow: "H" layer, "E" sublayer, "P" pen, "N" the
// hidden flag. There is no end mark, in any family.
void attribut(Datei& d, char tag, std::uint8_t wert) {
    d.tag(tag);
    d.w.u8(wert);
}

// The count takes 16 bits, so a list may hold at most 65535 points; more would be cut by the cast
// without notice.
void punkte(Datei& d, const std::vector<std::pair<double, double>>& p) {
    d.w.u16(static_cast<std::uint16_t>(p.size()));
    for (auto [x, y] : p) {
        d.w.f64(x);
        d.w.f64(y);
    }
}

// The fill attributes as the file's family and sub-version carry them.
void fuellung(Datei& d, const QString& schraffur, std::uint16_t textur = 0, bool spline = false) {
    // Hatch name, border flag and border colour are there in every version; what follows depends
    // on it. The order is fixed by the format, so a new optional field has to go exactly where the
    // reader expects it.
    d.w.shortString(schraffur);
    d.w.u8(1);
    d.w.i32(0x112233);
    // Texture number and the byte after it belong to this one family. In the others a number
    // passed in is dropped.
    if (d.ver.familie == Zeichnungsfamilie::ZEI01) {
        d.w.u16(textur);
        d.w.u8(80);
    }
    if (d.ver.flaechentransparenz()) d.w.u8(40);
    if (spline && d.ver.splineart()) d.w.u8(1);
}

// Capital tags are outlines, small ones filled areas with the full fill attributes. Both can carry
// a transparency, 20 for an outline and 40 for a fill, so a test can tell which path was read. "A"
// and "a" are splines and may add the spline kind as their last byte.
void polygon(Datei& d, char tag, const std::vector<std::pair<double, double>>& p,
             const QString& schraffur = QString()) {
    d.tag(tag);
    punkte(d, p);
    const bool spline = tag == 'A' || tag == 'a';
    if (tag == 'f' || tag == 'a') {
        fuellung(d, schraffur, 0, spline);
    } else {
        if (d.ver.flaechentransparenz()) d.w.u8(20);
        if (spline && d.ver.splineart()) d.w.u8(1);
    }
    d.marke();
}

// Centre and radii are doubles, the three angles only floats. As with polygons the small tag is
// the filled form, with the fill attributes in place of the single transparency byte.
void bogen(Datei& d, bool gefuellt, const QString& schraffur = QString(),
           std::uint16_t textur = 0) {
    d.tag(gefuellt ? 'b' : 'B');
    for (double v : {100.0, 120.0, 15.0, 10.0}) d.w.f64(v);
    for (float a : {30.0f, 120.0f, 5.0f}) d.w.f32(a);
    if (gefuellt)
        fuellung(d, schraffur, textur);
    else if (d.ver.flaechentransparenz())
        d.w.u8(20);
    d.marke();
}

// The angle 15 and the six style bytes are fixed; tests vary content and place. The content goes
// through a short string, so umlauts such as in "Größe" also exercise the text conversion.
void text(Datei& d, const QString& inhalt, double x, double y) {
    d.tag('T');
    d.w.f64(x);
    d.w.f64(y);
    for (float f : {3.5f, 1.0f, 15.0f}) d.w.f32(f);
    for (std::uint8_t b : {1, 0, 1, 2, 3, 4}) d.w.u8(b);
    d.w.shortString(inhalt);
    d.w.shortString(QStringLiteral("Arial"));
    d.marke();
}

// Opens a group. Membership is by position: whatever follows belongs to it until the matching
// gruppenende(), and groups may nest.
void gruppe(Datei& d, const QString& name) {
    d.tag('G');
    for (double v : {1.0, 2.0, 3.0, 4.0}) d.w.f64(v);
    d.w.shortString(name);
    d.marke();
}

// Closes the innermost open group. It has no fields, so in an unmarked file the whole record is
// one byte.
void gruppenende(Datei& d) {
    d.tag('Y');
    d.marke();
}

// The second count is written only for the kinds that have one, as verlaufmitzweitanzahl() says;
// for the others zweit is ignored. With kind 57 the family test expects the 2 back.
void verlauf(Datei& d, std::uint8_t art, const std::vector<std::pair<double, double>>& p,
             std::int16_t zweit) {
    d.tag('V');
    d.w.u16(static_cast<std::uint16_t>(p.size()));
    d.w.u8(art);
    if (verlaufmitzweitanzahl(art)) d.w.i16(zweit);
    d.w.i32(0x0000FF);
    d.w.i32(0xFF0000);
    for (auto [x, y] : p) {
        d.w.f64(x);
        d.w.f64(y);
    }
    if (d.ver.verlauftransparenz()) d.w.u8(60);
    d.marke();
}

// Writes two records: "d" with the second colour, three style bytes and the line spacing 120, then
// "D" with the text itself. The "d" values apply to the text after it, so the order matters, and
// each record has its own end mark.
void fliestext(Datei& d, std::uint8_t ausrichtung) {
    d.tag('d');
    d.w.i32(0x00AA00);
    for (std::uint8_t b : {1, 2, 3, 120}) d.w.u8(b);
    if (d.markiert()) endmarkeschreiben(d.w);
    d.tag('D');
    d.w.f64(50);
    d.w.f64(60);
    d.w.f32(2.5f);
    d.w.f32(-40.0f);
    d.w.f32(0.0f);
    d.w.u8(ausrichtung);
    // The number of lines. For each one a pair of strings follows, the text and its format
    // characters, one per letter.
    d.w.u8(2);
    d.w.shortString(QStringLiteral("Arial"));
    d.w.shortString(QStringLiteral("Erste Zeile"));
    d.w.shortString(QStringLiteral("0"));  // short: padded to the line
    d.w.shortString(QStringLiteral("Zweite"));
    d.w.shortString(QStringLiteral("000000"));
    d.marke();
}

// A non-empty text in front adds a record of its own before the dimension, holding that text and
// "mm" as the text behind. Without it the dimension is written alone.
void vermassung(Datei& d, std::uint8_t art, const QString& vor = QString()) {
    if (!vor.isEmpty()) {
        // tag() casts to an unsigned byte again, so 0xFC reaches the file unchanged whether char
        // is signed or not.
        d.tag(char(0xFC));
        d.w.shortString(vor);
        d.w.shortString(QStringLiteral("mm"));
        if (d.markiert()) endmarkeschreiben(d.w);
    }
    d.tag('e');
    for (double v : {0.0, 0.0, 100.0, 0.0, 0.0, 10.0, 100.0, 10.0}) d.w.f64(v);
    d.w.u8(art);
    d.w.f64(0);
    d.w.f64(0);
    d.w.shortString(QString());
    d.w.u8(1);
    d.w.u8(0);
    d.w.shortString(QString());  // reads as "Arial"
    d.w.f32(2.5f);
    d.w.u8(2);
    d.w.f32(3.0f);
    d.w.u8(2);
    d.w.f32(1.0f);
    d.w.f32(2.0f);
    d.w.f32(7.0f);
    d.w.shortString(QStringLiteral("+0,1"));
    d.w.shortString(QStringLiteral("-0,1"));
    d.w.f32(1.5f);
    for (int i = 0; i < 10; ++i) d.w.u8(i % 2);
    // Three more bytes in the versions that have them, all 1. The family test reads stilbyte as 1
    // with them and 0 without.
    if (d.ver.vermassungzusatz())
        for (std::uint8_t b : {1, 1, 1}) d.w.u8(b);
    d.marke();
}

void bitmap(Datei& d, const QByteArray& png, const QString& seitendatei = QString()) {
    d.tag('I');
    for (double v : {10.0, 20.0, 50.0, 60.0}) d.w.f64(v);
    // Unmarked families do not embed the picture: the record ends with the name of a file beside
    // the drawing, and png is not used at all.
    if (!d.markiert()) {
        d.w.shortString(seitendatei);
        return;
    }
    d.w.u32(static_cast<std::uint32_t>(png.size()));
    d.w.bytes(png);
    if (d.ver.bildtransparenz()) d.w.u8(0);
    d.marke();
    // Where the version has it, a further byte with its own end mark follows the picture. With the
    // 1 written here the object arrives as oaFuellung instead of oaBitmap. A file cut between the
    // two marks does not yield the picture.
    if (d.ver.bildfuellung()) {
        d.w.u8(1);
        d.marke();
    }
}

// The bytes are taken as they are, length first. They need not be a real metafile: the family test
// passes plain text.
void metafile(Datei& d, const QByteArray& daten) {
    d.tag('J');
    for (double v : {10.0, 20.0, 50.0, 60.0}) d.w.f64(v);
    d.w.u32(static_cast<std::uint32_t>(daten.size()));
    d.w.bytes(daten);
    d.marke();
}

// ---- Fixture ---------------------------------------------------------------------------------

class Zeichnungladen : public ::testing::Test {
protected:
    Schraffurordner hatches_;
    // The folder the loaded drawing claims to lie in. Pictures that an unmarked file only names
    // are put here for the reader to find.
    QTemporaryDir ordner_;

    void SetUp() override {
        modellzuruecksetzen();
        neuezeichnung();
    }
    void TearDown() override {
        // The hooks of several tests capture local variables by reference. Those are gone once the
        // test body has ended, so the hooks are cleared before anything else can call them.
        shellhooks = {};
        zuladenaktiv = 0;
        ladenimfehlerfallabbrechen = 0;
    }

    // What the caller does before reading a drawing: an empty store and a
    // new drawing's values.
    static void neuezeichnung() {
        // Tests call this again between cases, so that nothing of one file shows up in the next.
        // Whatever a test needs differently, such as hooks, zoom or the merge flag, has to be set
        // after this call, since it resets them.
        alleobjekteloeschen();
        objektspeicher_init();
        undo_init();
        planteileneu();
        attribute_init();
        zeichnungsformat_init();
        vermassung_init();
        gruppen_init();
        texturliste.clear();
        shellhooks = {};
        zoomfaktor = 1;
        weltbreite = welthoehe = 10000;
        blattbreite = 420;
        blatthoehe = 297;
        blattlageberechnen();
        zuladenaktiv = 0;
        ladefehler = 0;
        allesverwerfen = folgendesverwerfen = 0;
        // Widths are kept in 1/10000 mm: p * 1000 is p * 0.1 mm. The file's pens go in steps of
        // 0.05 mm, so a load that replaces the table can be told from one that keeps it.
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;
    }

    // Nothing is written under this name. It only gives the reader a path, and with it the folder
    // to look in.
    QString dateiname() const { return ordner_.filePath(QStringLiteral("zeichnung.qnz")); }

    void laden(const QByteArray& daten) { zeichnungausdatenladen(daten, dateiname()); }

    // Lists the kind of every slot, dead ones included. The start and the end of a group are slots
    // of their own and count in objektanzahl.
    static std::vector<TObjektart> arten() {
        std::vector<TObjektart> a;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) a.push_back(objekttyplesen(i));
        return a;
    }
};

// ---- Families and sub-versions -----------------------------------------------------------------

struct Fassung {
    Zeichnungsfamilie familie;
    std::uint16_t unterversion;
};

// 33 versions: three families with sub-version 0 only, and three with sub-versions 0 to 9.
std::vector<Fassung> allefassungen() {
    using F = Zeichnungsfamilie;
    std::vector<Fassung> f = {{F::Vorbek, 0}, {F::vOrbek, 0}, {F::vK101, 0}};
    for (std::uint16_t v = 0; v <= 9; ++v) {
        f.push_back({F::vK102, v});
        f.push_back({F::MK100, v});
        f.push_back({F::ZEI01, v});
    }
    return f;
}

// A file of the family with one record of most kinds.
Datei familiendatei(const Fassung& f, const QByteArray& png) {
    // The attributes come before the first object, so each object below carries colour 0x123456,
    // layer 2, sublayer 2 and pen 3. The family test looks objects up by number, so a record added
    // in the middle shifts the numbers it uses.
    Datei d = kopf(f.familie, f.unterversion);
    d.tag('C');
    d.w.i32(0x123456);
    attribut(d, 'H', 2);
    attribut(d, 'E', 2);
    attribut(d, 'P', 3);
    linientyp(d, 2);
    linie(d, 10, 10, 30, 40);
    polygon(d, 'F', {{0, 0}, {10, 0}, {10, 10}});
    polygon(d, 'A', {{0, 0}, {5, 5}, {10, 0}});
    // A negative line type makes the next area a solid one. Together with the hatch name this is
    // the case the older sub-versions treat differently, so the type is set back to 2 right after
    // it.
    linientyp(d, -3);
    polygon(d, 'f', {{0, 0}, {10, 0}, {10, 10}}, QStringLiteral("Beton"));
    linientyp(d, 2);
    bogen(d, false);
    text(d, QStringLiteral("Größe"), 5, 6);
    gruppe(d, QStringLiteral("Tür"));
    linie(d, 1, 1, 2, 2);
    gruppenende(d);
    verlauf(d, 57, {{0, 0}, {9, 0}, {9, 9}, {0, 9}}, 2);
    fliestext(d, 0);
    vermassung(d, 1, QStringLiteral("ca. "));
    bitmap(d, png, QStringLiteral("Seite.png"));
    if (d.markiert()) metafile(d, QByteArray("EMF-Daten"));
    schluss(d);
    return d;
}

TEST_F(Zeichnungladen, EveryFamilyAndSubVersionLoads) {
    const QByteArray png = pngdaten(3, 2, qRgb(10, 20, 30));
    {
        // The record names "Seite.png", the file is "Seite.PNG". On a case-sensitive file system
        // the reader has to match the name regardless of case, or the unmarked families would get
        // no picture.
        QFile seite(ordner_.filePath(QStringLiteral("Seite.PNG")));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
        seite.write(png);
    }
    for (const Fassung& f : allefassungen()) {
        SCOPED_TRACE(std::string(merkmale(f.familie).magie) + " " + std::to_string(f.unterversion));
        neuezeichnung();
        Datei d = familiendatei(f, png);
        laden(d.daten());

        ASSERT_EQ(ladefehler, 0);
        // The expected kinds double as an index: the hatched area is object 4, the text 6, the
        // gradient 10, the flowing text 11, the dimension 12 and the picture 13. The metafile is
        // the fourteenth, in marked families only.
        std::vector<TObjektart> erwartet = {
            oaLinie,
            oaPolygon,
            oaSpline,
            oaPolygon,
            oaBogen,
            oaText,
            oaGruppenanfang,
            oaLinie,
            oaGruppenende,
            oaVerlauf,
            oaFliestext,
            oaBemassung,
            d.markiert() && d.ver.bildfuellung() ? oaFuellung : oaBitmap};
        if (d.markiert()) erwartet.push_back(oaMetafile);
        EXPECT_EQ(arten(), erwartet);
        EXPECT_EQ(planteilnamen[2], QStringLiteral("Schnitt"));
        EXPECT_EQ(folienamen[2][2], QStringLiteral("Möbel"));
        EXPECT_EQ(aktplanteil, 2);
        EXPECT_EQ(aktfolie, 2);
        EXPECT_EQ(blattbreite, 420);
        EXPECT_EQ(einheitenname, QStringLiteral("m"));
        EXPECT_EQ(zeichnungsmassstab, 50);
        EXPECT_EQ(stiftbreiten[24], 12000);  // 24 * 0.05 mm; pens 25 and 26 dropped
        EXPECT_EQ(freihandauslenkungen, d.ver.block2() ? 9 : 8);

        // Coordinates: unmarked files count from the sheet's corner.
        const double dx = d.markiert() ? 0 : blattlinks, dy = d.markiert() ? 0 : blattoben;
        const TLiniendaten& l = *liniensatz(1);
        EXPECT_EQ(l.x1, 10 + dx);
        EXPECT_EQ(l.y2, 40 + dy);
        EXPECT_EQ(l.farbe, 0x123456);
        EXPECT_EQ(l.planteil, 2);
        EXPECT_EQ(l.folie, 2);
        EXPECT_EQ(l.stift, 3);
        // The outline was written with 20. In a version without the field nothing was written, and
        // the value must be 0 instead of something left from an earlier record.
        EXPECT_EQ(polygonsatz(2)->transparenz, d.ver.flaechentransparenz() ? 20 : 0);
        EXPECT_EQ(polygonsatz(3)->splineart, d.ver.splineart() ? 1 : 0);
        // A hatched area: the older sub-versions drop a hatch on a solid area.
        QString schraffur;
        schraffurlesen(4, schraffur);
        // The file says just "Beton". The reader completes short names to the full form with
        // "()12345678", which later comparisons and hatch file names rely on.
        EXPECT_EQ(schraffur,
                  d.ver.schraffurregel() ? QString() : QStringLiteral("Beton()12345678"));
        EXPECT_EQ(polygonsatz(4)->texturnummer, 0);
        EXPECT_EQ(textsatz(6)->text, QStringLiteral("Größe"));
        EXPECT_EQ(polygonsatz(10)->zweitanzahl, 2);
        EXPECT_EQ(polygonsatz(10)->transparenz, d.ver.verlauftransparenz() ? 60 : 0);
        const Tfliestextdaten& ft = *fliestextsatz(11);
        // The file holds 0. Where the version does not know 0 as an alignment, it is read as 4.
        EXPECT_EQ(ft.ausrichtung, d.ver.ausrichtungnull() ? 0 : 4);
        EXPECT_EQ(ft.formate[1], QStringLiteral("00000000000"));
        EXPECT_EQ(ft.farbe2, 0x00AA00);
        EXPECT_EQ(ft.zeilenabstand, 120);
        const tmessdaten& m = *vermassungssatz(12);
        EXPECT_EQ(m.fontname, QStringLiteral("Arial"));
        EXPECT_EQ(m.textvor, QStringLiteral("ca. "));
        EXPECT_EQ(m.stilbyte, d.ver.vermassungzusatz() ? 1 : 0);
        EXPECT_EQ(bitmapsatz(13)->bild, png);
        // After a load each slot must be alive and unselected; a leftover mark would make the new
        // objects look selected.
        for (std::int32_t i = 1; i <= objektanzahl; ++i) {
            EXPECT_TRUE(objektlebt(i)) << i;
            EXPECT_EQ(markierunglesen(i), 0) << i;
        }
    }
}

// Writes the files of every family as the fuzzer's seeds into the folder
// named by QUARNEL_FUZZ_SEEDS; run by hand with --gtest_also_run_disabled_tests.
TEST_F(Zeichnungladen, DISABLED_FuzzSeeds) {
    const QString ziel = qEnvironmentVariable("QUARNEL_FUZZ_SEEDS");
    // Stops here when the variable is not set, so that no files end up in the working folder.
    ASSERT_FALSE(ziel.isEmpty());
    QDir().mkpath(ziel);
    for (const Fassung& f : allefassungen()) {
        QFile datei(QStringLiteral("%1/%2-%3.qnz")
                        .arg(ziel, QString::fromLatin1(merkmale(f.familie).magie))
                        .arg(f.unterversion));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(familiendatei(f, pngdaten(3, 2, qRgb(10, 20, 30))).daten());
    }
    // One file of the writer with every document record.
    laden(familiendatei({Zeichnungsfamilie::ZEI01, 9}, pngdaten(2, 2, 0)).daten());
    // Names a view and fills the lists by hand, as the loaded file brings none of them.
    // texturliste and bildtexturnamen belong together entry by entry, so both get exactly one.
    ansichtsnamen[1] = QStringLiteral("Ansicht");
    texturliste = {QImage(2, 2, QImage::Format_RGB888)};
    bildtexturnamen = {QStringLiteral("t.PNG")};
    bildschraffurnamen = {QStringLiteral("Beton()12345678")};
    QFile datei(ziel + QStringLiteral("/geschrieben.qnz"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write(zeichnungsdatenerzeugen(false).daten);
}

// The same number means different types by sub-version: 20 becomes 79 up to 5 but stays 20 from 6,
// and 200 becomes 100 in 8 but stays in 9. The sign is kept when mapping, -20 to -79, yet 32 in
// sub-version 5 turns into the solid type -9.
TEST_F(Zeichnungladen, LineTypeRulesFollowTheSubVersion) {
    const struct {
        std::uint16_t v;
        int gelesen, erwartet;
    } faelle[] = {
        {5, 20, 79}, {5, -20, -79}, {6, 20, 20},   {6, -20, -20},
        {5, 32, -9}, {8, 200, 100}, {9, 200, 200}, {8, -10, -10},
    };
    for (const auto& f : faelle) {
        neuezeichnung();
        Datei d = kopf(Zeichnungsfamilie::ZEI01, f.v);
        // 200 is the one case that goes out as an "s" record; the others fit into "S".
        linientyp(d, f.gelesen);
        bogen(d, false);
        schluss(d);
        laden(d.daten());
        ASSERT_EQ(objektanzahl, 1);
        EXPECT_EQ(bogensatz(1)->linientyp, f.erwartet) << f.v << " " << f.gelesen;
    }
}

TEST_F(Zeichnungladen, HatchRuleOfSubVersion8) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 8);
    // Sub-version 8 marks a hatched area by taking 100 off its line type: -5 - 100 = -105 and 4 -
    // 100 = -96. The reader adds the 100 back only for an area that has a hatch name, and only for
    // that object.
    linientyp(d, -105);  // a hatched solid area of type -5
    polygon(d, 'f', {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, QStringLiteral("Beton()12345678"));
    bogen(d, false);    // the current type is -105 again
    linientyp(d, -96);  // an unfilled hatched area of type 4
    polygon(d, 'f', {{0, 0}, {1, 0}, {1, 1}}, QStringLiteral("Holz()12345678"));
    linientyp(d, -96);
    bogen(d, true);  // without a hatch: a solid area of type -96
    schluss(d);
    laden(d.daten());
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(polygonsatz(1)->linientyp, -5);
    EXPECT_EQ(polygonsatz(1)->schraffurname, QStringLiteral("Beton()12345678"));
    // The mapping to -5 applied to the polygon alone; the running type was not changed by it, so
    // the arc gets the number as it stands in the file.
    EXPECT_EQ(bogensatz(2)->linientyp, -105);
    EXPECT_EQ(polygonsatz(3)->linientyp, 4);
    EXPECT_EQ(polygonsatz(3)->schraffurname, QStringLiteral("Holz()12345678"));
    EXPECT_EQ(polygonsatz(3)->anzahl, 3);  // unfilled: not closed
    // Without a hatch name -96 is an ordinary solid type and no mark, so nothing is added to it.
    EXPECT_EQ(bogensatz(4)->linientyp, -96);
}

// ---- Damage ------------------------------------------------------------------------------------

TEST_F(Zeichnungladen, UnknownMagicIsReportedByTheReader) {
    QByteArray daten = kopf(Zeichnungsfamilie::ZEI01, 9).daten();
    daten[6] = '2';  // "ZEI.02"
    MessageQueue q;
    q.answer(MsgResult::Ok);
    laden(daten);
    EXPECT_EQ(ladefehler, 1);
    EXPECT_EQ(allesverwerfen, 1);
    // The reader has already told the user about the magic and set allesverwerfen, so the general
    // error message has to stay silent. Only one answer is queued, and one question is expected.
    ladefehlermelden();  // no second message
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(q.asked()[0].text, magiefehler);
}

TEST_F(Zeichnungladen, DamagedRecordIsSkippedToTheNextEndMark) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linie(d, 1, 1, 2, 2);
    d.tag('L');
    d.w.f64(5);
    d.w.f64(5);
    // The reader wants 32 bytes of coordinates but only 16 are there, so it takes the mark and the
    // "?" for numbers too. It must search from the damaged record and not from where reading
    // stopped, or it would miss the marks in between and lose good records.
    d.w.bytes("xx{|}");  // a line cut short
    d.tag('?');          // no record at all
    endmarkeschreiben(d.w);
    linie(d, 3, 3, 4, 4);
    schluss(d);
    MessageQueue q;
    q.answer(MsgResult::Ok);
    zeichnunggeaendert = 0;
    laden(d.daten());
    EXPECT_EQ(ladefehler, 0);
    ASSERT_EQ(arten(), (std::vector<TObjektart>{oaLinie, oaLinie}));
    // The second object is the line after both damaged places, which proves that reading picked up
    // at a record start.
    EXPECT_EQ(liniensatz(2)->x1, 3);
    ASSERT_EQ(q.asked().size(), 1u);  // once for both damaged places
    EXPECT_EQ(q.asked()[0].text, beschaedigt);
    EXPECT_EQ(q.asked()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Zeichnungladen, DebuggerSwitchStopsAtTheFirstDamageKeepingWhatCameBefore) {
    // With this switch on, the first damage ends the load. The line before it stays, the good line
    // after it is not read, and the damage is still reported once.
    ladenimfehlerfallabbrechen = 1;
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linie(d, 1, 1, 2, 2);
    d.tag('?');
    endmarkeschreiben(d.w);
    linie(d, 3, 3, 4, 4);
    schluss(d);
    MessageQueue q;
    q.answer(MsgResult::Ok);
    laden(d.daten());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(q.asked().size(), 1u);
}

TEST_F(Zeichnungladen, SurplusGroupEndIsDropped) {
    // The second end matches no open group. It is dropped without a message, and the line after it
    // stays outside the group; a kept end would leave the store with more ends than starts.
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    gruppe(d, QStringLiteral("A"));
    linie(d, 1, 1, 2, 2);
    gruppenende(d);
    gruppenende(d);
    linie(d, 3, 3, 4, 4);
    schluss(d);
    laden(d.daten());  // no message box
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(arten(), (std::vector<TObjektart>{oaGruppenanfang, oaLinie, oaGruppenende, oaLinie}));
}

// Groups left open are closed, and the user is told so: with intact
// records, with a damaged "Y", and in a file cut off inside the groups (a
// line record half written). In a damaged file the damage message comes
// last.
TEST_F(Zeichnungladen, OpenGroupsAreRepaired) {
    enum class Schaden { keiner, ybeschaedigt, abgeschnitten };
    for (const Schaden schaden : {Schaden::keiner, Schaden::ybeschaedigt, Schaden::abgeschnitten}) {
        SCOPED_TRACE(int(schaden));
        neuezeichnung();
        Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
        // Two groups are opened and none is closed, so in all three cases the repair counts 2 and
        // adds two ends.
        gruppe(d, QStringLiteral("A"));
        gruppe(d, QStringLiteral("B"));
        linie(d, 1, 1, 2, 2);
        if (schaden == Schaden::ybeschaedigt) {
            d.tag('Y');
            d.w.bytes("{|!");  // damaged: this end is not built
            endmarkeschreiben(d.w);
        }
        QByteArray daten;
        if (schaden == Schaden::abgeschnitten) {
            linie(d, 3, 3, 4, 4);
            daten = d.daten();
            // A line record is a tag, 32 bytes of coordinates and the mark, so taking 20 bytes off
            // always cuts inside this second line. It is not built, and the result matches the
            // other two cases.
            daten.chop(20);
        } else {
            schluss(d);
            daten = d.daten();
        }
        MessageQueue q;
        // Three answers cover the longest run: two repair messages and the damage message. The
        // undamaged case uses only two of them.
        for (int i = 0; i < 3; ++i) q.answer(MsgResult::Ok);
        zeichnunggeaendert = 0;
        laden(daten);
        EXPECT_EQ(ladefehler, 0);
        EXPECT_EQ(zeichnunggeaendert, 1);
        std::vector<std::string> gefragt;
        for (const auto& a : q.asked()) gefragt.push_back(a.text.toStdString());
        std::vector<std::string> erwartet = {"Es sind defekte Gruppen enthalten!\nAnzahl: 2",
                                             "Es wird versucht, die Zeichnung zu reparieren!"};
        if (schaden != Schaden::keiner) erwartet.push_back(beschaedigt.toStdString());
        EXPECT_EQ(gefragt, erwartet);
        // The missing ends are appended at the very end, so the line stays in the inner group and
        // both groups close after it.
        EXPECT_EQ(arten(), (std::vector<TObjektart>{oaGruppenanfang, oaGruppenanfang, oaLinie,
                                                    oaGruppenende, oaGruppenende}));
        EXPECT_EQ(markierunglesen(3), 0);
    }
}

TEST_F(Zeichnungladen, PreviewIsSkippedByItsLength) {
    // Preview bytes holding the end mark where the search would stop.
    QByteArray vorschau(vorschaubmpbytes, 'B');
    // One false mark close to the end and one at offset 100. A reader that searched for the mark
    // instead of using the length would stop inside the preview and take picture bytes for header
    // fields.
    vorschau.replace(vorschau.size() - 8, 3, "{|}");
    vorschau.replace(100, 3, "{|}");
    // The usual size, a much larger one, and none at all. left() returns at most what is there, so
    // the large case gets its own bytes below; with 0 the header has no preview part.
    for (qsizetype laenge : {qsizetype(vorschaubmpbytes), qsizetype(100000), qsizetype(0)}) {
        neuezeichnung();
        Kopfwerte k;
        k.vorschau = vorschau.left(laenge);
        if (laenge == 100000) k.vorschau = QByteArray(100000, 'x');
        Datei d = kopf(Zeichnungsfamilie::ZEI01, 9, k);
        linie(d, 1, 1, 2, 2);
        schluss(d);
        laden(d.daten());
        EXPECT_EQ(ladefehler, 0) << laenge;
        EXPECT_EQ(objektanzahl, 1) << laenge;
        // The layer table comes after the preview. If this name is right, the preview was skipped
        // by exactly its length.
        EXPECT_EQ(planteilnamen[2], QStringLiteral("Schnitt")) << laenge;
    }
}

TEST_F(Zeichnungladen, PreviewWithoutLengthIsFoundBySearching) {
    Kopfwerte k;
    // The filling holds no end mark, so the first one the search meets is the one that closes the
    // block. The extra four bytes make the size differ from the usual preview size.
    k.vorschau = QByteArray(vorschaubmpbytes + 4, 'B');
    k.vorschauohnelaenge = true;
    Datei d = kopf(Zeichnungsfamilie::MK100, 1, k);
    linie(d, 1, 1, 2, 2);
    schluss(d);
    laden(d.daten());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(objektanzahl, 1);
}

// Every length of a small file short of its end record: no crash. Cut inside
// the header nothing is kept and the load fails; cut after it, every object
// read completely is kept, open groups are closed, one message says the file
// is damaged and the drawing is marked changed. From the end record on it
// loads clean.
TEST_F(Zeichnungladen, TruncatedAtEveryOffset) {
    const QByteArray png = pngdaten(2, 2, qRgb(0, 0, 255));
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    // Offsets are taken from the writer while the file grows. The loop below compares each cut
    // with them to know what must have survived.
    const qsizetype kopfende = d.w.size();
    // A palette record with two colours. It creates no object, so it is tracked by its own offset
    // instead of in the list below.
    d.tag('c');
    d.w.u8(2);
    d.w.i32(0x010203);
    d.w.i32(0x040506);
    d.marke();
    const qsizetype palettenende = d.w.size();
    // The offset after each object, and whether it opens or closes a group.
    std::vector<std::pair<qsizetype, int>> objekte;
    gruppe(d, QStringLiteral("G"));
    // The offset is the one just behind the record's end mark: an object counts as read only when
    // the mark is there too. +1 opens a group, -1 closes one.
    objekte.emplace_back(d.w.size(), 1);
    attribut(d, 'H', 2);
    linie(d, 1, 1, 2, 2);
    objekte.emplace_back(d.w.size(), 0);
    bogen(d, true, QStringLiteral("Beton()12345678"));
    objekte.emplace_back(d.w.size(), 0);
    gruppenende(d);
    objekte.emplace_back(d.w.size(), -1);
    bitmap(d, png);
    objekte.emplace_back(d.w.size(), 0);
    fliestext(d, 1);
    objekte.emplace_back(d.w.size(), 0);
    vermassung(d, 1, QStringLiteral("a"));
    objekte.emplace_back(d.w.size(), 0);
    // The position of the "Z". From one byte later on the file counts as complete, even when the
    // printer name is cut.
    const qsizetype zposition = d.w.size();
    schluss(d, QStringLiteral("Drucker"));
    const QByteArray ganz = d.daten();

    for (qsizetype n = 0; n < ganz.size(); ++n) {
        SCOPED_TRACE(n);
        neuezeichnung();
        // Marker values: 77 shows whether the palette was touched, and 150 that the current line
        // type comes back after every load, good or failed.
        standardfarben[1] = 77;
        aktlinientyp = 150;
        zeichnunggeaendert = 0;
        MessageQueue q;
        for (int i = 0; i < 3; ++i) q.answer(MsgResult::Ok);
        laden(ganz.left(n));
        ladefehlermelden();
        EXPECT_EQ(aktlinientyp, 150);
        if (n > zposition) {
            EXPECT_EQ(ladefehler, 0);
            EXPECT_EQ(objektanzahl, 7);
            EXPECT_FALSE(q.anyAsked());
            EXPECT_EQ(zeichnunggeaendert, 0);
            continue;
        }
        if (n >= kopfende) {
            int erwartet = 0, offen = 0;
            // Adds up the objects complete before the cut and the groups still open there; the
            // repair adds one end for each. Cut inside the arc, for example, group start and line
            // are complete and one group is open, so 2 + 1 = 3 objects are expected.
            for (auto [ende, gruppe] : objekte) {
                if (ende > n) break;
                ++erwartet;
                offen += gruppe;
            }
            EXPECT_EQ(ladefehler, 0);
            EXPECT_EQ(objektanzahl, erwartet + offen);
            if (offen > 0) {
                EXPECT_EQ(objekttyplesen(objektanzahl), oaGruppenende);
            }
            // The palette record is taken whole or not at all: a cut inside it leaves the 77.
            EXPECT_EQ(standardfarben[1], n >= palettenende ? 0x010203 : 77);
            EXPECT_EQ(planteilnamen[2], QStringLiteral("Schnitt"));
            EXPECT_EQ(zeichnunggeaendert, 1);
            // The repair messages of an open group, then the damage message.
            ASSERT_EQ(q.asked().size(), offen > 0 ? 3u : 1u);
            if (offen > 0) {
                EXPECT_EQ(q.asked()[0].text,
                          QStringLiteral("Es sind defekte Gruppen enthalten!\nAnzahl: 1"));
                EXPECT_EQ(q.asked()[1].text,
                          QStringLiteral("Es wird versucht, die Zeichnung zu reparieren!"));
            }
            EXPECT_EQ(q.asked().back().text, beschaedigt);
            continue;
        }
        // The cut lies in the header: exactly one message, and the drawing must look as if no load
        // had been tried, with the layer names of a new drawing and no changed mark.
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(ladefehler, 1);
        EXPECT_EQ(objektanzahl, 0);
        EXPECT_EQ(objektende, 0);
        EXPECT_EQ(standardfarben[1], 77);
        EXPECT_EQ(planteilnamen[1], QStringLiteral("Ebene 1"));
        EXPECT_TRUE(planteilnamen[2].isEmpty());
        EXPECT_EQ(blattbreite, 420);
        EXPECT_EQ(zeichnunggeaendert, 0);
        // The magic can be judged only when the whole field and the two-byte sub-version are
        // there. A shorter file counts as no drawing, a longer one as a defective drawing.
        EXPECT_EQ(q.asked()[0].text, n < magiefeldlaenge + 2 ? magiefehler : defekt);
    }
}

// Inputs the fuzzer found; each once crashed or misbehaved.
TEST_F(Zeichnungladen, FuzzFindingsLoadSafely) {
    const char* const funde[] = {
        // "H" with layer 90: read the layer table past its end.
        "065a45492e3031000000000000000000007b7c7d7b7c7d7b7c7d7b7c7d485a",
        // "ö" of 63,222 x 63,222 pixels: the size check overflowed.
        "06566f7262656bf6f6f6f6f6f6005200f6f6f6f6f6f6f6f6f6f6f6f6f6f6f6f6f6f6f6f600f6f6f6f6f6"
        "f6f6f6f6f600f6f6f6f6f6f6f6f6f6f6f6f600f6f6f6f6f6f6f6f6f6f6f6f6f6f600f6f6f6f6f6f6f6f6"
        "f6f6f6f6f60000f6f6f6f6f6f6f6f6f6f6f6f6f600f6f6f6f6f6f6f6f600f6f6f6f6f6f6f6f6f6f6f6f6"
        "f600f600000080fffffffff6f6f6f6f600f6f6f6f6f6f6f6f6f6f6f6f6f60000f6f6f6f6f6f6f6f6f6f6"
        "f6f6f600",
    };
    for (const char* fund : funde) {
        SCOPED_TRACE(fund);
        neuezeichnung();
        MessageQueue q;
        for (int i = 0; i < 4; ++i) q.answer(MsgResult::Ok);
        laden(QByteArray::fromHex(fund));
        ladefehlermelden();
        // Either the load succeeded, with whatever was readable, or it failed and left no object
        // behind. Which of the two happens is left open.
        EXPECT_TRUE(ladefehler == 0 || objektanzahl == 0);
        // A layer without a name does not exist. An object on such a layer would send later table
        // accesses astray, so each object must lie on a named one.
        for (std::int32_t i = 1; i <= objektanzahl; ++i) {
            std::uint8_t planteil = 0;
            planteillesen(i, planteil);
            EXPECT_FALSE(planteilnamen[planteil].isEmpty());
        }
    }
}

TEST_F(Zeichnungladen, RawPixelRowsStayWhole) {
    // Five pixels make a 15-byte row: the picture's own rows are padded.
    const int w = 5, h = 3;
    // QImage pads its rows to four bytes, 16 here for 15 bytes of pixels. Taking the file's block
    // in one piece would shift each row by one more byte, so the rows have to be copied one at a
    // time.
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    d.tag('i');
    for (double v : {0.0, 0.0, 5.0, 3.0}) d.w.f64(v);
    d.w.u16(w);
    d.w.u16(h);
    for (int zeile = 0; zeile < h; ++zeile)  // bottom-up
        for (int x = 0; x < w; ++x) {
            d.w.u8(static_cast<std::uint8_t>(x));        // blue
            d.w.u8(static_cast<std::uint8_t>(zeile));    // green
            d.w.u8(static_cast<std::uint8_t>(100 + x));  // red
        }
    d.marke();
    schluss(d);
    laden(d.daten());
    ASSERT_EQ(ladefehler, 0);
    ASSERT_EQ(objektanzahl, 1);
    // The file starts with the bottom row and stores blue first. File row 0 is therefore picture
    // row 2, and its green value 0 is expected at h - 1 - y = 0.
    QImage bild;
    bild.loadFromData(bitmapsatz(1)->bild, "PNG");
    ASSERT_EQ(bild.size(), QSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(bild.pixel(x, y), qRgb(100 + x, h - 1 - y, x)) << x << "," << y;
}

TEST_F(Zeichnungladen, HatchCopiesStayInTheHatchFolders) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    // Two of the names carry folder parts, one with slashes and one with backslashes and a drive.
    // None of them may lead the copy out of the folder for the drawing's own hatches.
    for (const char* name : {"../../boese()1", "Fremd()87654321", "C:\\x\\y()2"}) {
        d.tag('=');
        d.w.shortString(QString::fromLatin1(name));
        d.w.u32(5);
        d.w.bytes("12345");
        d.marke();
    }
    // A solid, closed area uses one of the three hatches. The other two are in the file but
    // unused, and so they drop out of the name list at the end of the load.
    linientyp(d, -1);
    polygon(d, 'f', {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, QStringLiteral("Fremd()87654321"));
    schluss(d);
    bool aktualisiert = false;
    // The copies add hatches the user interface does not know yet, so the reader has to call this
    // hook for its list to be renewed.
    shellhooks.schraffurlisteaktualisieren = [&] { aktualisiert = true; };
    laden(d.daten());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_TRUE(aktualisiert);
    const QStringList dateien = hatches_.alledateien();
    for (const QString& datei : dateien)
        EXPECT_TRUE(datei.startsWith(QStringLiteral("Schraffuren/Zeichnung/")))
            << datei.toStdString();
    EXPECT_TRUE(dateien.contains(QStringLiteral("Schraffuren/Zeichnung/Fremd()87654321.QSC")));
    // Only the used hatch stays listed; its file exists, so nothing is missing.
    EXPECT_EQ(bildschraffurnamen, QStringList{QStringLiteral("Fremd()87654321")});
}

TEST_F(Zeichnungladen, MissingHatchesAreListed) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linientyp(d, -1);
    polygon(d, 'f', {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, QStringLiteral("Kies()87654321"));
    schluss(d);
    QString text;
    QStringList namen;
    // The hook gets the finished sentence and the plain names: "Kies" without the "()87654321"
    // that belongs to the stored name. No file of this hatch was created, so it counts as missing.
    shellhooks.schraffurfehlerzeigen = [&](const QString& t, const QStringList& n) {
        text = t;
        namen = n;
    };
    laden(d.daten());
    EXPECT_EQ(text,
              QStringLiteral(
                  "Zur fehlerfreien Darstellung dieser Zeichnung fehlen 1 Schraffurdefinitionen:"));
    EXPECT_EQ(namen, QStringList{QStringLiteral("Kies")});
}

TEST_F(Zeichnungladen, TextureNamesBecomePlainAndNumbersFollowTheList) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    d.tag('X');
    // The name loses its folders, and as the data is a PNG its ending changes to match:
    // "ziegel.PNG". The name can then be used beside the drawing without reaching elsewhere.
    d.w.shortString(QStringLiteral("../../bilder/ziegel.bmp"));
    const QByteArray png = pngdaten(4, 4, qRgb(9, 9, 9));
    d.w.u32(static_cast<std::uint32_t>(png.size()));
    d.w.bytes(png);
    d.marke();
    linientyp(d, -1);
    // Texture numbers count from 1 in the file's list. The list has one entry, so 2 points beyond
    // it and becomes 0, which means no texture.
    bogen(d, true, QString(), 1);
    bogen(d, true, QString(), 2);  // beyond the list
    schluss(d);
    laden(d.daten());
    EXPECT_EQ(bildtexturnamen, QStringList{QStringLiteral("ziegel.PNG")});
    ASSERT_EQ(texturliste.size(), 1u);
    EXPECT_EQ(texturliste[0].size(), QSize(4, 4));
    EXPECT_EQ(bogensatz(1)->texturnummer, 1);
    EXPECT_EQ(bogensatz(2)->texturnummer, 0);
}

TEST_F(Zeichnungladen, HiddenFlagAndAttributeRecords) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linie(d, 1, 1, 2, 2);
    attribut(d, 'N', 1);
    linie(d, 3, 3, 4, 4);
    // The byte after "N" is a "C" and neither 0 nor 1, so it must not be used up as the flag's
    // value. The third line shows both effects: it is still hidden, and it has the new colour.
    d.tag('N');  // "N" followed by "C": the flag stays, "C" is the next record
    d.tag('C');
    d.w.i32(0x0000FF);
    linie(d, 5, 5, 6, 6);
    attribut(d, 'N', 0);
    attribut(d, 'H', 9);  // no such layer: layer 1
    attribut(d, 'E', 7);  // no such sublayer: sublayer 1
    linie(d, 7, 7, 8, 8);
    schluss(d);
    laden(d.daten());
    ASSERT_EQ(objektanzahl, 4);
    EXPECT_EQ(fixiertlesen(1), 0);
    EXPECT_EQ(fixiertlesen(2), 1);
    EXPECT_EQ(fixiertlesen(3), 1);
    EXPECT_EQ(liniensatz(3)->farbe, 0x0000FF);
    EXPECT_EQ(fixiertlesen(4), 0);
    // Layer 9 and sublayer 7 are not in the file's tables. Both fall back to 1, so the line stays
    // on a layer that exists.
    EXPECT_EQ(liniensatz(4)->planteil, 1);
    EXPECT_EQ(liniensatz(4)->folie, 1);
}

TEST_F(Zeichnungladen, LinesOutsideTheWorldAreNotBuilt) {
    // The limit applies to coordinate / zoom. At 0.5 the first line gives 9,999,998 and is built;
    // the second gives exactly 10,000,000 and the third -100,000,000, and both are dropped without
    // a message.
    zoomfaktor = 0.5;
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linie(d, 0, 4'999'999, 1, 1);  // y / zoom just inside
    linie(d, 0, 5'000'000, 1, 1);  // y / zoom exactly 10,000,000
    linie(d, 0, 0, -50'000'000, 1);
    schluss(d);
    laden(d.daten());
    EXPECT_EQ(objektanzahl, 1);
}

TEST_F(Zeichnungladen, GlobalsAreRestoredAfterTheLoad) {
    // Values the file does not use. The reader runs through the current attributes while building
    // objects, so it must save them first and put them back at the end.
    aktfarbe = 0x555555;
    aktlinientyp = 150;
    aktstift = 7;
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    d.tag('C');
    d.w.i32(1);
    linientyp(d, -4);
    attribut(d, 'P', 2);
    linie(d, 1, 1, 2, 2);
    schluss(d);
    laden(d.daten());
    EXPECT_EQ(aktfarbe, 0x555555);
    EXPECT_EQ(aktlinientyp, 150);
    EXPECT_EQ(aktstift, 7);
    // The file's current layer and sublayer are the drawing's now.
    EXPECT_EQ(aktplanteil, 2);
    EXPECT_EQ(aktfolie, 2);
    // Both flags say that a file operation is running. Left at 1 they would make later commands
    // behave as if the load went on.
    EXPECT_EQ(dateioperationlaeuft, 0);
    EXPECT_EQ(ladenaktiv, 0);
    // The dimension defaults belong to the drawing and not to the user's current attributes, so
    // here the file's value has to stay.
    EXPECT_EQ(vermassungsvorgaben.fontname, QStringLiteral("Arial Narrow"));
}

// ---- Load-cancel answers ---------------------------------------------------------------------

class Ladenabbruchantworten : public Zeichnungladen {
protected:
    // A file long enough for many progress steps, with a group in the middle.
    QByteArray grossedatei() {
        // 50 lines, a group of 1 + 50 + 1 slots, and 50 more lines: 152 objects. The group takes
        // slots 51 to 102, which the expected counts below rely on.
        Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
        for (int i = 0; i < 50; ++i) linie(d, i, i, i + 1, i + 1);
        gruppe(d, QStringLiteral("G"));
        for (int i = 0; i < 50; ++i) linie(d, i, i, i + 1, i + 1);
        gruppenende(d);
        for (int i = 0; i < 50; ++i) linie(d, i, i, i + 1, i + 1);
        schluss(d);
        return d.daten();
    }
    void antwortbei(int schritt, Ladenabbruchwahl wahl) {
        // The reader asks at each progress step. The hook counts the questions and gives the
        // chosen answer once, at the given step, and "go on" at all others. It has to be set after
        // neuezeichnung(), which clears the hooks.
        shellhooks.ladenabbruchfragen = [this, schritt, wahl] {
            return ++schritte_ == schritt ? wahl : Ladenabbruchwahl::weiterladen;
        };
    }
    int schritte_ = 0;
};

TEST_F(Ladenabbruchantworten, WeiterladenReadsEverything) {
    antwortbei(3, Ladenabbruchwahl::weiterladen);
    laden(grossedatei());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(objektanzahl, 152);
}

TEST_F(Ladenabbruchantworten, AllesFolgendeVerwerfenKeepsWhatWasRead) {
    // The third step lies within the first 50 lines. Stopping there is the user's choice and no
    // error: ladefehler stays 0 and the lines read so far remain.
    antwortbei(3, Ladenabbruchwahl::folgendesverwerfen);
    laden(grossedatei());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_GT(objektanzahl, 0);
    EXPECT_LT(objektanzahl, 50);
}

TEST_F(Ladenabbruchantworten, AllesFolgendeVerwerfenInsideAGroupReadsToItsEnd) {
    // Stop while the group is open (the middle of the file).
    antwortbei(50, Ladenabbruchwahl::folgendesverwerfen);
    laden(grossedatei());
    EXPECT_EQ(ladefehler, 0);
    // 50 lines and the complete group of 52. The stop took effect only after the group's end, so
    // no group is left half read.
    EXPECT_EQ(objektanzahl, 102);
    EXPECT_EQ(objekttyplesen(objektanzahl), oaGruppenende);
}

TEST_F(Ladenabbruchantworten, AllesVerwerfenDropsTheDrawingWithoutMessage) {
    antwortbei(3, Ladenabbruchwahl::allesverwerfen);
    laden(grossedatei());
    EXPECT_EQ(ladefehler, 1);
    // Tells this case from a damaged file: the user dropped the drawing on purpose, so the load
    // counts as failed, but ladefehlermelden() has nothing to say.
    EXPECT_EQ(allesverwerfen, 1);
    EXPECT_EQ(objektanzahl, 0);
    ladefehlermelden();  // a box would fail the test
}

// ---- Merge -----------------------------------------------------------------------------------

TEST_F(Zeichnungladen, MergeAppendsLayersAndMapsPens) {
    // With layer 1 the drawing now has three layers. The file's two are appended behind them, so
    // its layer 1 becomes 4 and its layer 2 becomes 5.
    planteilanlegen(2);
    planteilanlegen(3);
    folieanlegen(2, 1);
    folieanlegen(3, 1);
    for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;  // 0.1 mm steps
    undoschrittbeginnen();
    const std::int32_t eigen = objektanhaengen(oaLinie);
    undoneuesobjekt(eigen);
    liniensatz(eigen)->planteil = 1;
    zeichnungsmassstab = 100;

    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);  // file pen 7 is 7 * 0.05 mm
    // Layer and pen are the file's numbers and have to be mapped: layer 2 to 3 + 2 = 5, the pen by
    // its width.
    attribut(d, 'H', 2);
    attribut(d, 'P', 7);
    linie(d, 1, 1, 2, 2);
    schluss(d);
    zuladenaktiv = 1;
    laden(d.daten());
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(vorhandeneplanteile, 3);
    EXPECT_EQ(planteilnamen[4], QStringLiteral("Grundriss"));
    EXPECT_EQ(planteilnamen[5], QStringLiteral("Schnitt"));
    EXPECT_EQ(stiftbreiten[7], 7000);  // the drawing keeps its pens
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(liniensatz(2)->planteil, 5);
    // File pen 7 is 0.35 mm wide, halfway between the drawing's pens of 0.3 and 0.4 mm. Rounding
    // decides there, so the expected pen is computed with the reader's own rule instead of written
    // as a number.
    std::uint8_t stift = 0;
    stiftzubreite(7 * 0.05, stift);
    EXPECT_EQ(liniensatz(2)->stift, stift);
    EXPECT_EQ(zeichnungsmassstab, 100);
    // The drawing stays at 100 while the file was drawn at 50. The appended layers take the file's
    // scale as their own, so their contents keep the right size; the drawing's own layer 1 keeps
    // 0.
    EXPECT_EQ(planteilmassstab[4], 50);  // the file's scale for its layers
    EXPECT_EQ(planteilmassstab[5], 50);
    EXPECT_EQ(planteilmassstab[1], 0);
}

// A load that fails (a wrong magic, a header cut short), drawing or merge,
// leaves the store, the selection, the undo steps with their redo step and
// the changed mark exactly as they were.
TEST_F(Zeichnungladen, FailedLoadLeavesTheDrawingAsItWas) {
    QByteArray falsch = kopf(Zeichnungsfamilie::ZEI01, 9).daten();
    falsch[6] = '2';
    Datei gut = kopf(Zeichnungsfamilie::ZEI01, 9);
    gut.tag('c');
    gut.w.u8(3);
    for (int i = 0; i < 3; ++i) gut.w.i32(i);
    gut.marke();
    linie(gut, 1, 1, 2, 2);
    schluss(gut);
    // 60 bytes end within the header, as the pen table alone takes 26 * 8 = 208. The palette and
    // the line behind it are never reached.
    const QByteArray kopfkurz = gut.daten().left(60);
    struct Fall {
        const char* name;
        QByteArray daten;
        bool zuladen;
        QString meldung;
    };
    for (const Fall& f : {Fall{"falsche Magie", falsch, false, magiefehler},
                          Fall{"falsche Magie, Zuladen", falsch, true, magiefehler},
                          Fall{"Kopf zu kurz, Zuladen", kopfkurz, true, defekt}}) {
        SCOPED_TRACE(f.name);
        neuezeichnung();
        planteilanlegen(2);
        // Three steps with one line each. After the undo the drawing is at step 2 and step 3 waits
        // for a redo; a load that began its own undo step too early would wipe it.
        for (int schritt = 1; schritt <= 3; ++schritt) {
            undoschrittbeginnen();
            undoneuesobjekt(objektanhaengen(oaLinie));
        }
        undoausfuehren();  // step 3 becomes a redo step
        markierungsetzen(1, 1);
        auswahlvorhanden = 1;
        standardfarben[3] = 42;
        zeichnunggeaendert = 1;
        // Taken after the setup and right before the load, because a failed load has to leave
        // exactly these values.
        const std::int8_t stufe = aktundostufe, hoechste = maxundostufe;
        const std::int32_t anzahl = objektanzahl, ende = objektende;
        zuladenaktiv = f.zuladen ? 1 : 0;
        MessageQueue q;
        q.answer(MsgResult::Ok);
        laden(f.daten);
        ladefehlermelden();
        EXPECT_EQ(ladefehler, 1);
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text, f.meldung);
        EXPECT_EQ(objektanzahl, anzahl);
        EXPECT_EQ(objektende, ende);
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_EQ(maxundostufe, hoechste);
        EXPECT_EQ(markierunglesen(1), 1);
        EXPECT_EQ(auswahlvorhanden, 1);
        EXPECT_EQ(zeichnunggeaendert, 1);
        EXPECT_TRUE(planteilnamen[3].isEmpty());
        EXPECT_EQ(standardfarben[3], 42);
        // The stronger check: comparing step numbers alone would not show whether the undone
        // object was still in the store. Only a working redo brings slot 3 back to life.
        redoausfuehren();
        EXPECT_EQ(aktundostufe, 3);
        EXPECT_TRUE(objektlebt(3));
        zuladenaktiv = 0;
    }
}

// A merge of a file cut short keeps the drawing and adds what was read, as
// one undo step.
TEST_F(Zeichnungladen, MergeOfADamagedFileKeepsWhatWasRead) {
    undoschrittbeginnen();
    undoneuesobjekt(objektanhaengen(oaLinie));
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    linie(d, 1, 1, 2, 2);
    linie(d, 3, 3, 4, 4);
    // Ten bytes off the end lie inside the second line's record, so one line is complete and one
    // is lost.
    const QByteArray kurz = d.daten().chopped(10);  // inside the second line
    zuladenaktiv = 1;
    zeichnunggeaendert = 0;
    MessageQueue q;
    q.answer(MsgResult::Ok);
    laden(kurz);
    EXPECT_EQ(ladefehler, 0);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_EQ(q.asked()[0].text, beschaedigt);
    EXPECT_EQ(zeichnunggeaendert, 1);
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(liniensatz(2)->x1, 1);
    // Step 1 is the drawing's own line, step 2 the whole merge. A single undo therefore takes back
    // all that the merge added and leaves the drawing's line alone.
    EXPECT_EQ(aktundostufe, 2);
    undoausfuehren();
    EXPECT_TRUE(objektlebt(1));
    EXPECT_FALSE(objektlebt(2));
}

// Lines of flowing text from older files carry carriage returns: one at the
// end goes with its format character, one inside with the character at its
// place; a save writes none back.
TEST_F(Zeichnungladen, FlowingTextLinesLoseTheirCarriageReturns) {
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    d.tag('D');
    d.w.f64(50);
    d.w.f64(60);
    d.w.f32(2.5f);
    d.w.f32(40.0f);
    d.w.f32(0.0f);
    d.w.u8(1);
    d.w.u8(3);
    d.w.shortString(QStringLiteral("Arial"));
    // Text and format alternate. In "Mi\rtte" the return is the third character, so the third
    // format character goes with it: "012345" becomes "01345". In "zwei\r\r" both returns go, and
    // the format ends at "ABCD". Without this each later letter would take its neighbour's format.
    for (const char* t : {"Ende\r", "01234", "Mi\rtte", "012345", "zwei\r\r", "ABCDEF"})
        d.w.shortString(QString::fromLatin1(t));
    d.marke();
    schluss(d);
    laden(d.daten());
    ASSERT_EQ(ladefehler, 0);
    ASSERT_EQ(objektanzahl, 1);
    const Tfliestextdaten& t = *fliestextsatz(1);
    EXPECT_EQ(t.zeilen[1], QStringLiteral("Ende"));
    EXPECT_EQ(t.formate[1], QStringLiteral("0123"));
    EXPECT_EQ(t.zeilen[2], QStringLiteral("Mitte"));
    EXPECT_EQ(t.formate[2], QStringLiteral("01345"));
    EXPECT_EQ(t.zeilen[3], QStringLiteral("zwei"));
    EXPECT_EQ(t.formate[3], QStringLiteral("ABCD"));
    const QByteArray geschrieben = zeichnungsdatenerzeugen(false).daten;
    for (const char* zeile : {"Ende", "Mitte", "zwei"}) {
        const qsizetype wo = geschrieben.indexOf(zeile);
        ASSERT_GE(wo, 0) << zeile;
        // Looks at the byte directly behind each text in the saved file. The lines are found by
        // searching, so the check does not depend on where the record lies.
        EXPECT_NE(geschrieben[wo + qsizetype(std::strlen(zeile))], '\r') << zeile;
    }
}

// Metafile bytes the drawing reader keeps, copied through a symbol file (the
// clipboard's format), come back unchanged; so does a real EMF.
TEST_F(Zeichnungladen, MetafileBytesSurviveCopyAndPaste) {
    const QByteArray echt = kleinesemf();
    // The size is given because the text holds zero bytes, at which a plain conversion would stop.
    // The 18 bytes are the first 4, 13 characters and the literal's closing zero.
    const QByteArray fremd("\x01\x00\x00\x00 ein Metafile", 18);
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    metafile(d, fremd);
    metafile(d, echt);
    schluss(d);
    laden(d.daten());
    ASSERT_EQ(ladefehler, 0);
    ASSERT_EQ(objektanzahl, 2);
    // The symbol writer takes the selected objects, so everything is selected first. The store is
    // emptied afterwards, so that the two objects found later can only come from the symbol.
    allesauswaehlen();
    const QByteArray symbol = symboldatenschreiben();

    neuezeichnung();
    MessageQueue q;  // no message
    undoschrittbeginnen();
    ASSERT_EQ(symbolausdaten(symbol, QStringLiteral("Ablage.qns")), Symbolstatus::gelesen);
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(metafilesatz(1)->metafile, fremd);
    EXPECT_EQ(metafilesatz(2)->metafile, echt);
    EXPECT_FALSE(q.anyAsked());
}

// The reader's "a file is loading" flag is the one select-all reads.
TEST_F(Zeichnungladen, SelectAllDuringALoadKeepsTheSelection) {
    undoschrittbeginnen();
    undoneuesobjekt(objektanhaengen(oaLinie));
    Datei d = kopf(Zeichnungsfamilie::ZEI01, 9);
    // Enough lines for the progress hook to be called during the load; the check that gesehen is
    // not empty guards against a test that checks nothing.
    for (int i = 0; i < 300; ++i) linie(d, i, i, i + 1, i + 1);
    schluss(d);
    std::vector<std::uint8_t> gesehen;
    int rahmengeloescht = 0;
    shellhooks.rahmenloeschen = [&] { ++rahmengeloescht; };
    // Runs in the middle of the load. Select-all reads ladenaktiv there and must not deselect
    // first, so the frame hook stays silent; after the load the same call removes the frame once.
    shellhooks.ladenfortschritt = [&](int, std::int32_t) {
        gesehen.push_back(ladenaktiv);
        allesauswaehlen();  // selects without deselecting first
    };
    zuladenaktiv = 1;
    laden(d.daten());
    ASSERT_EQ(ladefehler, 0);
    ASSERT_FALSE(gesehen.empty());
    for (std::uint8_t g : gesehen) EXPECT_EQ(g, 1);
    EXPECT_EQ(rahmengeloescht, 0);
    EXPECT_EQ(ladenaktiv, 0);
    allesauswaehlen();
    EXPECT_EQ(rahmengeloescht, 1);
}

TEST(Stiftzubreite, NearestPenTiesKeepTheLower) {
    for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 1000;
    // Two pens of the same width, 0.55 mm: the lower number has to win. The other cases show that
    // width 0 gives pen 0, that a tiny width such as 0.01 gives pen 1, and that 9 mm ends at the
    // widest pen, 24.
    stiftbreiten[5] = stiftbreiten[6] = 5500;
    const struct {
        double breite;
        int stift;
    } faelle[] = {{0, 0}, {0.1, 1}, {0.34, 3}, {0.36, 4}, {0.55, 5}, {9, 24}, {0.01, 1}};
    for (const auto& f : faelle) {
        std::uint8_t s = 99;
        stiftzubreite(f.breite, s);
        EXPECT_EQ(s, f.stift) << f.breite;
    }
}

// ---- Round trip through the writer -------------------------------------------------------------

struct Rundgang {
    // Zoom and origin hold while writing and again while reading. They must not leave a trace in
    // the coordinates, which are compared exactly.
    double zoom;
    std::int32_t ox, oy;
    bool ueber90;  // a line type beyond 90: sub-version 9
};

class Zeichnungrundgang : public Zeichnungladen, public ::testing::WithParamInterface<Rundgang> {
protected:
    // Appends an object of the given kind and returns its record. D has to be the record type that
    // belongs to art, since it alone selects the accessor; for a type not listed d would stay
    // null. The reference must stay good while further objects are appended, as objekteaufbauen()
    // copies earlier records into later ones.
    template <class D>
    static D& neu(TObjektart art, std::uint8_t planteil, std::uint8_t folie, std::uint8_t verborgen,
                  std::int32_t& slot) {
        slot = objektanhaengen(art);
        undoneuesobjekt(slot);
        fixiertsetzen(slot, verborgen);
        D* d = nullptr;
        if constexpr (std::is_same_v<D, TLiniendaten>) d = liniensatz(slot);
        if constexpr (std::is_same_v<D, tbogendaten>) d = bogensatz(slot);
        if constexpr (std::is_same_v<D, Tpolygondaten>) d = polygonsatz(slot);
        if constexpr (std::is_same_v<D, Tbezierdaten>) d = beziersatz(slot);
        if constexpr (std::is_same_v<D, tmessdaten>) d = vermassungssatz(slot);
        if constexpr (std::is_same_v<D, Ttextdaten>) d = textsatz(slot);
        if constexpr (std::is_same_v<D, Tfliestextdaten>) d = fliestextsatz(slot);
        if constexpr (std::is_same_v<D, tgruppendaten>) d = gruppensatz(slot);
        if constexpr (std::is_same_v<D, TBitmapdaten>) d = bitmapsatz(slot);
        if constexpr (std::is_same_v<D, TMetafiledaten>) d = metafilesatz(slot);
        d->planteil = planteil;
        d->folie = folie;
        return *d;
    }

    // anzahl is taken before the extra zero is added, so three points give anzahl 3 and vectors of
    // four entries. The comparison takes the vectors whole, so this spare last entry has to match
    // what the reader builds.
    static void punktesetzen(Tpolygondaten& d, std::vector<double> x, std::vector<double> y) {
        d.anzahl = static_cast<std::uint16_t>(x.size());
        x.push_back(0);
        y.push_back(0);
        d.punkte.assign(x.size(), 0);
        d.x = std::move(x);
        d.y = std::move(y);
    }

    static void flaeche(Flaechenattribute& f, const QString& schraffur, std::uint8_t rand,
                        std::int16_t textur, std::uint8_t transparenz) {
        f.schraffurname = schraffur;
        f.rand = rand;
        f.randfarbe = 0x00C0FF;
        f.texturnummer = textur;
        // Without a texture the scale is 0, because a scale on its own would not come back from
        // the file.
        f.texturskalierung = textur ? 75 : 0;
        f.transparenz = transparenz;
    }

    // Fills each table the file carries with values that depend on the index, using different
    // remainders per table. Two swapped entries or a table read with a shift then show up in the
    // comparison.
    void tabellenaufbauen() {
        for (int l = 1; l <= maxplanteile; ++l) {
            planteilnamen[l] = QStringLiteral("Ebene %1 ä").arg(l);
            planteilsichtbar[l] = l % 2;
            planteilgeschuetzt[l] = l % 3 == 0;
            // Every fourth layer gets a scale of its own based on 1/3, which has no exact binary
            // form; a detour through a shorter number on the way to the file would be noticed.
            planteilmassstab[l] = l % 4 ? 0.0 : 1.0 / 3.0 * l;
            folienanzeigemodus[l] = l % 3;
            aktivefolie[l] = 1 + l % 2;
            // Between 2 and 6 sublayers, and on layer 64 the full 64. Layer 12 has 2 + 2 = 4, so
            // the current sublayer 3 set below does exist.
            const int folien = l == 64 ? 64 : 2 + l % 5;
            for (int f = 1; f <= folien; ++f) {
                folienamen[l][f] = QStringLiteral("Unterebene %1.%2").arg(l).arg(f);
                foliesichtbar[l][f] = (l + f) % 2;
                foliegeschuetzt[l][f] = (l * f) % 5 == 0;
            }
        }
        planteilanzeigemodus = 2;
        aktplanteil = 12;
        aktfolie = 3;
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = 1234 * p + 1;
        blattbreite = 594;
        blatthoehe = 420;
        blattlageberechnen();
        layoutmodus = 1;
        freihandueberstandrelativ = 0;
        freihandauslenkungsfaktor = 4;
        freihandauslenkungen = 11;
        freihandueberstandteiler = freihandueberstandmm = 2.75;
        freihandbeschleunigt = 1;
        einheit = 2;
        einheitenname = QStringLiteral("cm");
        einheitenfaktor = 0.1;
        zeichnungsmassstab = 75;
        symbollaenge = 17.25;
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.plusminus = 1, v.toleranznichthoch = 1, v.zeichenungefaehr = 0;
        v.einheitanzeigen = 1, v.englischdezimal = 0, v.zeichenR = 1, v.zeichenD = 0;
        v.zeichenDurchmesser = 1, v.gradzeichen = 1, v.begrenzungsstift = 6;
        v.masslinienueberstand = 1.25f, v.masshilfslinienlaenge = 6.5f;
        v.masshilfslinienueberstand = 2.25f, v.begrenzungsgroesse = 2.75f;
        v.masslinienstift = 4, v.texthoehe = 3.125f, v.fontname = QStringLiteral("Liberation Sans");
        // The views carry layer tables of their own, filled by rules different from the drawing's,
        // so a view that took over the drawing's state would be noticed.
        for (int a = 1; a <= maxansichten; ++a) {
            TAnsicht& t = ansichten[a];
            t.ursprungx = -100 * a;
            t.ursprungy = 77 * a;
            t.zoomfaktor = 0.1 * a;
            for (std::size_t i = 0; i < t.schalter.size(); ++i) t.schalter[i] = (a + i) % 2;
            for (int l = 1; l <= maxplanteile; ++l) {
                t.planteilsichtbar[l] = (a + l) % 2;
                t.folienanzeigemodus[l] = l % 3;
                t.aktivefolie[l] = 1 + (a * l) % 4;
                for (int f = 1; f <= maxfolien; ++f) t.foliesichtbar[l][f] = (a + l + f) % 3 == 0;
            }
            t.planteilanzeigemodus = a % 3;
            t.aktfolie = 2;
            t.aktplanteil = std::uint8_t(a);
            t.rest = {std::uint8_t(a), 9};
            ansichtsnamen[a] = QStringLiteral("Ansicht %1").arg(a);
        }
        for (int z = 0; z < projektwerteneu; ++z)
            projektdaten[z][pdWert] = QStringLiteral("Wert %1 ÄÖÜß").arg(z);
        for (int i = 1; i <= palettenfarben; ++i) standardfarben[i] = 0x010101 * i;
        // Pictures and names belong together by position. The second name ends in .jpg and its
        // picture is stored lossily, so after loading it is compared by size only.
        texturliste = {QImage(4, 3, QImage::Format_RGB888), QImage(8, 8, QImage::Format_RGB888)};
        texturliste[0].fill(qRgb(200, 100, 50));
        texturliste[1].fill(qRgb(10, 100, 200));
        bildtexturnamen = {QStringLiteral("ziegel.PNG"), QStringLiteral("holz.jpg")};
        bildschraffurnamen = {QStringLiteral("Beton()12345678"), QStringLiteral("Fremd()87654321")};
        // Puts a file behind each hatch name, one in the general folder and one in the folder for
        // the drawing's own hatches, so neither hatch is missing when the drawing is written and
        // read.
        Schraffurordner::schreiben(schraffurordner + QStringLiteral("Beton()12345678.QSC"), "b");
        Schraffurordner::schreiben(
            zeichnungsschraffurordner + QStringLiteral("Fremd()87654321.QSC"), "f");
        benutzerursprungx = 12.5, benutzerursprungy = -7.25, benutzerwinkel = 12.0f;
        rasterursprungx = 3.5, rasterursprungy = 4.5, rasterwinkel = 30.0f;
        for (int i = 0; i < mustersaetze; ++i) {
            linienmusternamen[i] = QStringLiteral("Komplex %1").arg(i);
            linienmusternamen[mustersaetze + i] = QStringLiteral("Strich %1").arg(i);
            komplexmusterlaengefest[i] = i % 2;
            komplexmusterlaenge[i] = 1.5f * i;
            for (int z = 0; z < 12; ++z) komplexmusterzellen[i][z] = std::uint8_t(i + z);
            // The drawing's own line patterns start at this row; the rows before it are not
            // changed here.
            const int r = ersteeigenestrichreihe + i;
            strichmusterlaengen[r] = {10.0 + i, 4};
            for (int k = 0; k < 12; ++k) strichmusterstriche[r][k] = 0.25 * (k + i);
        }
    }

    void objekteaufbauen(bool ueber90) {
        std::int32_t s = 0;
        // Two values that need the full precision of a double. Rounding anywhere on the way
        // through the file would break the exact comparison.
        const double a = 1.0 / 3.0, b = 123.456789012345;
        auto& l1 = neu<TLiniendaten>(oaLinie, 1, 1, 0, s);
        // Assigning the whole record also overwrites the layer and sublayer that neu() has set, so
        // the last two values, sublayer and then layer, repeat them. Type 95 is the one thing that
        // changes the file's sub-version to 9.
        l1 = {a, b, 5.5, -b, 2 * a, -2.25, 0x112233, TLinientyp(ueber90 ? 95 : 3), 2, 1, 1};
        auto& l2 = neu<TLiniendaten>(oaLinie, 2, 2, 1, s);
        l2 = {1e6 + a, -b, 0, 7, 8, 0, 0x445566, 1, 0, 2, 2};
        for (TObjektart art : {oaSchraffurlinie, oaWand, oaWandlinie}) {
            auto& l = neu<TLiniendaten>(art, 3, 1, 0, s);
            l = {a * art, b, 0, -a, art * 1.5, 0, art, 4, 5, 1, 3};
        }
        auto& bogen = neu<tbogendaten>(oaBogen, 1, 2, 0, s);
        bogen.mittex = b, bogen.mittey = -a, bogen.radiusx = 15.5, bogen.radiusy = 2 * a;
        bogen.anfangswinkel = 10.5f, bogen.endwinkel = 200.25f, bogen.drehung = 33.0f;
        bogen.linientyp = 2, bogen.stift = 3, bogen.farbe = 0x010203, bogen.transparenz = 30;
        auto& bogenf = neu<tbogendaten>(oaBogen, 4, 1, 0, s);
        // The copy brings the first arc's layer and sublayer along, so they are set again in the
        // next line.
        bogenf = bogen;
        bogenf.planteil = 4, bogenf.folie = 1, bogenf.linientyp = -3;
        flaeche(bogenf, QStringLiteral("Beton()12345678"), 1, 1, 10);
        auto& poly = neu<Tpolygondaten>(oaPolygon, 5, 2, 0, s);
        punktesetzen(poly, {0, a, b, 7}, {1, 2, -b, a});
        poly.linientyp = 2, poly.stift = 1, poly.farbe = 9, poly.transparenz = 5;
        auto& polyf = neu<Tpolygondaten>(oaPolygon, 5, 1, 1, s);
        // A solid area is closed: its last point repeats the first. The unfilled polygons above
        // and below end at their last corner instead.
        punktesetzen(polyf, {0, a, b, 0}, {1, 2, -b, 1});
        polyf.linientyp = -1, polyf.stift = 2, polyf.farbe = 10;
        flaeche(polyf, QString(), 0, 2, 0);
        // An unfilled area with a hatch (the sub-version-8 mark must not
        // turn it into a solid one).
        auto& polyh = neu<Tpolygondaten>(oaPolygon, 5, 1, 0, s);
        punktesetzen(polyh, {0, 10, 10}, {0, 0, 10});
        polyh.linientyp = 4, polyh.stift = 2, polyh.farbe = 11;
        flaeche(polyh, QStringLiteral("Fremd()87654321"), 0, 0, 0);
        auto& spl = neu<Tpolygondaten>(oaSpline, 6, 1, 0, s);
        punktesetzen(spl, {0, 5, 10, 15}, {0, a, -a, 0});
        spl.linientyp = 1, spl.stift = 4, spl.farbe = 12, spl.splineart = 1, spl.transparenz = 7;
        auto& splf = neu<Tpolygondaten>(oaSpline, 6, 2, 0, s);
        punktesetzen(splf, {0, 5, 10, 0}, {0, b, -a, 0});
        splf.linientyp = -2, splf.stift = 4, splf.farbe = 13;
        flaeche(splf, QStringLiteral("Beton()12345678"), 1, 0, 20);
        auto& bez = neu<Tbezierdaten>(oaBezier, 7, 1, 0, s);
        bez = {};
        bez.x1 = a, bez.y1 = b, bez.x2 = 2, bez.y2 = 3, bez.x3 = 4, bez.y3 = 5, bez.x4 = -a,
        bez.y4 = 6;
        bez.linientyp = 1, bez.stift = 2, bez.farbe = 14, bez.planteil = 7, bez.folie = 1;
        bez.transparenz = 3;
        auto& bezf = neu<Tbezierdaten>(oaBezier, 7, 2, 0, s);
        bezf = bez;
        bezf.folie = 2, bezf.linientyp = -5;
        flaeche(bezf, QString(), 1, 0, 0);
        auto& verl = neu<Tpolygondaten>(oaVerlauf, 8, 1, 0, s);
        // Six points with a second count of 2: four corners and two further points behind them in
        // the same list.
        punktesetzen(verl, {0, 10, 10, 0, 2, 8}, {0, 0, 10, 10, 2, 8});
        verl.linientyp = 1, verl.stift = 1, verl.farbe = 0x0000FF, verl.zweitfarbe = 0x00FF00;
        verl.verlaufart = 57, verl.zweitanzahl = 2, verl.transparenz = 15;
        auto& verl2 = neu<Tpolygondaten>(oaVerlauf, 8, 2, 0, s);
        punktesetzen(verl2, {0, 10, 10}, {0, 0, 10});
        verl2.linientyp = 1, verl2.stift = 1, verl2.farbe = 1, verl2.zweitfarbe = 2,
        verl2.verlaufart = 6;
        for (std::uint8_t art : {std::uint8_t(1), std::uint8_t(10), std::uint8_t(12)}) {
            auto& m = neu<tmessdaten>(oaBemassung, 9, 1, 0, s);
            // Copies the defaults into the base part of the record only; the fields that belong to
            // the single dimension are set after it and must not be moved in front.
            static_cast<Vermassungseinstellungen&>(m) = vermassungsvorgaben;
            m.x1 = a, m.y1 = b, m.x2 = 100 + a, m.y2 = b, m.x3 = 1, m.y3 = 2, m.x4 = 3, m.y4 = 4;
            // Only kind 1 gets a moved text, a fixed text and the texts in front and behind. The
            // other two leave them empty, so records with and without the extra part are both
            // written.
            m.x5 = art == 1 ? 50.5 : 0, m.y5 = art == 1 ? -b : 0;
            m.art = art, m.farbe = 0x777777;
            m.masstext = art == 1 ? QStringLiteral("1234,5") : QString();
            m.obertoleranz = QStringLiteral("+0,2"), m.untertoleranz = QStringLiteral("-0,1");
            m.begrenzungsart = art % 4, m.textposition = 1, m.nachkommastellen = 3;
            m.toleranztexthoehe = 1.75f, m.textrechts = 1, m.zeichenM = art == 10;
            m.masslinienstift = 7, m.masshilfslinienstift = 8, m.begrenzungsstift = 9;
            m.keinenullen = 1, m.ohnemasslinie = art == 10, m.stilbyte = art == 12;
            m.textvor = art == 1 ? QStringLiteral("ca. ") : QString();
            m.textnach = art == 1 ? QStringLiteral(" m") : QString();
        }
        auto& t = neu<Ttextdaten>(oaText, 10, 1, 1, s);
        t.x = a, t.y = b, t.text = QStringLiteral("Größe ½"), t.fontname = QStringLiteral("Arial");
        t.groesse = 3.5f, t.zweitgroesse = 1.25f, t.winkel = -12.5f;
        t.fett = 1, t.kursiv = 0, t.unterstrichen = 1, t.stil4 = 2, t.stil5 = 3, t.stil6 = 4;
        t.farbe = 0x102030;
        std::int32_t anfang = 0;
        auto& g = neu<tgruppendaten>(oaGruppenanfang, 11, 1, 0, anfang);
        g.x1 = 1, g.y1 = 2, g.x2 = 3 + a, g.y2 = b, g.name = QStringLiteral("Tür 1");
        auto& ft = neu<Tfliestextdaten>(oaFliestext, 11, 2, 0, s);
        ft.x = a, ft.y = -b, ft.anzahl = 3;
        ft.zeilen[1] = QStringLiteral("Erste Zeile"), ft.formate[1] = QStringLiteral("00000011111");
        // An empty line between two others: it has to come back as a line and must not be dropped,
        // or the third would move up.
        ft.zeilen[2] = QString(), ft.formate[2] = QString();
        ft.zeilen[3] = QStringLiteral("Dritte"), ft.formate[3] = QStringLiteral("222222");
        ft.breite = 40.5f, ft.vorzeichenbreite = -40.5f, ft.ausrichtung = 2;
        ft.fontname = QStringLiteral("Arial"), ft.groesse = 2.5f, ft.winkel = 90.0f;
        ft.farbe1 = 0x0A0B0C, ft.farbe2 = 0x0D0E0F, ft.stil1 = 1, ft.stil2 = 2, ft.stil3 = 3;
        ft.zeilenabstand = 150;
        // A group inside the group. The picture lies in the inner one, and the two ends appended
        // after it close the inner group first and then the outer one.
        neu<tgruppendaten>(oaGruppenanfang, 11, 1, 0, s).name = QStringLiteral("innen");
        auto& bm = neu<TBitmapdaten>(oaBitmap, 12, 1, 0, s);
        bm.x1 = 10, bm.y1 = 20.25, bm.x2 = 50 + a, bm.y2 = 20.25, bm.x3 = 10, bm.y3 = 60;
        bm.bild = pngdaten(5, 3, qRgb(1, 2, 3));
        bm.maske = bmpdaten(5, 3);
        bm.hatmaske = 1, bm.transparent = 1;
        objekt(oaGruppenende);
        objekt(oaGruppenende);
        auto& bf = neu<TBitmapdaten>(oaFuellung, 12, 2, 0, s);
        bf.x1 = 0, bf.y1 = 0, bf.x2 = 10, bf.y2 = 5, bf.x3 = -5, bf.y3 = 10;
        bf.bild = pngdaten(2, 2, qRgb(7, 7, 7)), bf.transparent = 0;
        auto& mf = neu<TMetafiledaten>(oaMetafile, 13, 1, 0, s);
        mf.x1 = 1, mf.y1 = 2, mf.x2 = 30, mf.y2 = 2, mf.x3 = 1, mf.y3 = 40;
        mf.metafile = QByteArray("\x01\x00\x00\x00 ein Metafile", 18);
        auto& mg = neu<TMetafiledaten>(oaMetafile, 13, 1, 1, s);
        mg.x1 = 1, mg.y1 = 2, mg.x2 = 30, mg.y2 = 12, mg.x3 = -9, mg.y3 = 40;
        mg.metafile = QByteArray("EMF", 3);
        // The highest layer with its highest sublayer. tabellenaufbauen() gives layer 64 all 64
        // sublayers for this, since an object on a missing one would be moved to sublayer 1.
        auto& danach = neu<TLiniendaten>(oaLinie, 64, 64, 0, s);
        danach = {1, 2, 0, 3, 4, 0, 5, 6, 7, 64, 64};
        // A deleted object is not part of the drawing.
        const std::int32_t weg = objekt(oaLinie);
        // Step -1 marks the slot as deleted. It still takes a number in the store, which is why
        // the comparison goes by the list of live objects and not by slot numbers.
        undostufesetzen(weg, -1);
    }

    // For objects that need no values, such as a group's end. Each one is entered in the current
    // undo step, as neu() does it.
    static std::int32_t objekt(TObjektart art) {
        const std::int32_t slot = objektanhaengen(art);
        undoneuesobjekt(slot);
        return slot;
    }
};

// Record fields by kind, for comparing.
auto felder(const Flaechenattribute& f) {
    // Ties references and copies nothing, so the record has to outlive the comparison. Each
    // felder() overload lists its fields by hand: a field added to a record goes unchecked until
    // it is added here too.
    return std::tie(f.schraffurname, f.rand, f.randfarbe, f.texturnummer, f.texturskalierung,
                    f.transparenz);
}
auto felder(const TLiniendaten& d) {
    return std::tie(d.x1, d.y1, d.z1, d.x2, d.y2, d.z2, d.farbe, d.linientyp, d.stift, d.folie,
                    d.planteil);
}
auto felder(const tbogendaten& d) {
    // The cast selects the overload for the shared fill attributes; without it the call would pick
    // this very function again.
    return std::tuple_cat(
        felder(static_cast<const Flaechenattribute&>(d)),
        std::tie(d.mittex, d.mittey, d.radiusx, d.radiusy, d.anfangswinkel, d.endwinkel, d.drehung,
                 d.linientyp, d.stift, d.farbe, d.folie, d.planteil));
}
auto felder(const Tpolygondaten& d) {
    // Serves polygons, splines and gradients alike. The point vectors are compared whole,
    // including the spare entry at their end.
    return std::tuple_cat(
        felder(static_cast<const Flaechenattribute&>(d)),
        std::tie(d.x, d.y, d.punkte, d.anzahl, d.zweitanzahl, d.farbe, d.zweitfarbe, d.verlaufart,
                 d.folie, d.planteil, d.stift, d.linientyp, d.splineart));
}
auto felder(const Tbezierdaten& d) {
    return std::tuple_cat(felder(static_cast<const Flaechenattribute&>(d)),
                          std::tie(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.x4, d.y4, d.linientyp,
                                   d.stift, d.farbe, d.folie, d.planteil));
}
auto felder(const tmessdaten& d) {
    return std::tie(d.obertoleranz, d.untertoleranz, d.begrenzungsart, d.textposition, d.fontname,
                    d.texthoehe, d.toleranztexthoehe, d.nachkommastellen, d.masslinienstift,
                    d.masshilfslinienstift, d.begrenzungsgroesse, d.begrenzungsstift,
                    d.masslinienueberstand, d.masshilfslinienueberstand, d.textrechts,
                    d.begrenzunggefuellt, d.zeichenR, d.zeichenD, d.zeichenM, d.zeichenDurchmesser,
                    d.einheitanzeigen, d.gradzeichen, d.plusminus, d.toleranznichthoch,
                    d.zeichenungefaehr, d.englischdezimal, d.masstext, d.masshilfslinienlaenge,
                    d.keinenullen, d.ohnemasslinie, d.stilbyte, d.textvor, d.textnach, d.x1, d.y1,
                    d.x2, d.y2, d.x3, d.y3, d.x4, d.y4, d.textverschiebung, d.x5, d.y5, d.art,
                    d.farbe, d.folie, d.planteil);
}
auto felder(const Ttextdaten& d) {
    return std::tie(d.x, d.y, d.text, d.fontname, d.groesse, d.zweitgroesse, d.winkel, d.fett,
                    d.kursiv, d.unterstrichen, d.stil4, d.stil5, d.stil6, d.farbe, d.folie,
                    d.planteil);
}
auto felder(const Tfliestextdaten& d) {
    return std::tie(d.x, d.y, d.zeilen, d.formate, d.anzahl, d.breite, d.ausrichtung, d.fontname,
                    d.groesse, d.vorzeichenbreite, d.winkel, d.farbe1, d.farbe2, d.stil1, d.stil2,
                    d.stil3, d.zeilenabstand, d.folie, d.planteil);
}
auto felder(const tgruppendaten& d) {
    return std::tie(d.x1, d.y1, d.x2, d.y2, d.folie, d.planteil, d.name);
}
auto felder(const TBitmapdaten& d) {
    return std::tie(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.wert, d.bild, d.maske, d.hatmaske,
                    d.folie, d.planteil, d.transparent);
}
auto felder(const TMetafiledaten& d) {
    return std::tie(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.wert, d.metafile, d.folie, d.planteil);
}

// A copy of every live slot: kind, hidden flag and record.
struct Slotkopie {
    TObjektart art = 0;
    std::uint8_t verborgen = 0;
    // Holds records of different types behind one pointer. make_shared remembers the real type for
    // the release, but reading it needs a cast to the type that belongs to art. It stays empty for
    // a group's end, which has no record.
    std::shared_ptr<void> satz;
};

template <class T>
std::shared_ptr<void> kopiere(const T* d) {
    // A real copy, needed because the store is emptied before the comparison. A missing record
    // gives an empty pointer instead of a crash.
    return d ? std::make_shared<T>(*d) : nullptr;
}

std::vector<Slotkopie> lebendeobjekte() {
    std::vector<Slotkopie> k;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        // Dead slots are skipped, so position in this list and slot number part ways after the
        // first deleted object.
        if (!objektlebt(i)) continue;
        Slotkopie s;
        s.art = objekttyplesen(i);
        s.verborgen = fixiertlesen(i);
        switch (s.art) {
            case oaBogen:
                s.satz = kopiere(bogensatz(i));
                break;
            case oaPolygon:
            case oaSpline:
            case oaVerlauf:
                s.satz = kopiere(polygonsatz(i));
                break;
            case oaBezier:
                s.satz = kopiere(beziersatz(i));
                break;
            case oaBemassung:
                s.satz = kopiere(vermassungssatz(i));
                break;
            case oaText:
                s.satz = kopiere(textsatz(i));
                break;
            case oaFliestext:
                s.satz = kopiere(fliestextsatz(i));
                break;
            case oaGruppenanfang:
                s.satz = kopiere(gruppensatz(i));
                break;
            case oaBitmap:
            case oaFuellung:
                s.satz = kopiere(bitmapsatz(i));
                break;
            case oaMetafile:
                s.satz = kopiere(metafilesatz(i));
                break;
            case oaGruppenende:
                break;
            // The remaining kinds are the line, the hatch line, the wall and the wall line, which
            // share one record type. A new kind with another record needs its own case, here and
            // in vergleichen().
            default:
                s.satz = kopiere(liniensatz(i));
                break;
        }
        k.push_back(std::move(s));
    }
    return k;
}

template <class T>
void satzvergleichen(const Slotkopie& a, const Slotkopie& b) {
    // T must be the type both copies were made with. vergleichen() makes sure of it by checking
    // the kind first and choosing T by the same grouping as lebendeobjekte().
    EXPECT_TRUE(felder(*static_cast<const T*>(a.satz.get())) ==
                felder(*static_cast<const T*>(b.satz.get())));
}

void vergleichen(const Slotkopie& a, const Slotkopie& b) {
    // ASSERT and not EXPECT: with different kinds the casts below would read one record as
    // another, so this object's comparison has to end here.
    ASSERT_EQ(a.art, b.art);
    EXPECT_EQ(a.verborgen, b.verborgen);
    ASSERT_EQ(a.satz == nullptr, b.satz == nullptr);
    switch (a.art) {
        case oaBogen:
            return satzvergleichen<tbogendaten>(a, b);
        case oaPolygon:
        case oaSpline:
        case oaVerlauf:
            return satzvergleichen<Tpolygondaten>(a, b);
        case oaBezier:
            return satzvergleichen<Tbezierdaten>(a, b);
        case oaBemassung:
            return satzvergleichen<tmessdaten>(a, b);
        case oaText:
            return satzvergleichen<Ttextdaten>(a, b);
        case oaFliestext:
            return satzvergleichen<Tfliestextdaten>(a, b);
        case oaGruppenanfang:
            return satzvergleichen<tgruppendaten>(a, b);
        case oaBitmap:
        case oaFuellung:
            return satzvergleichen<TBitmapdaten>(a, b);
        case oaMetafile:
            return satzvergleichen<TMetafiledaten>(a, b);
        case oaGruppenende:
            return;
        default:
            return satzvergleichen<TLiniendaten>(a, b);
    }
}

// The drawing values the file carries.
auto zeichnungswerte() {
    const Vermassungseinstellungen& v = vermassungsvorgaben;
    // make_tuple copies each value, unlike the tie in felder(). It has to, since the globals are
    // reset and loaded again before the two sets are compared.
    return std::make_tuple(
        planteilnamen, planteilsichtbar, planteilgeschuetzt, planteilmassstab, aktivefolie,
        folienanzeigemodus, folienamen, foliesichtbar, foliegeschuetzt, planteilanzeigemodus,
        aktplanteil, aktfolie, stiftbreiten, blattbreite, blatthoehe, layoutmodus,
        freihandueberstandrelativ, freihandauslenkungsfaktor, freihandauslenkungen,
        freihandueberstandteiler, freihandueberstandmm, freihandbeschleunigt, einheit,
        einheitenname, einheitenfaktor, zeichnungsmassstab, symbollaenge, v.plusminus,
        v.toleranznichthoch, v.zeichenungefaehr, v.einheitanzeigen, v.englischdezimal, v.zeichenR,
        v.zeichenD, v.zeichenDurchmesser, v.gradzeichen, v.begrenzungsstift, v.masslinienueberstand,
        v.masshilfslinienlaenge, v.masshilfslinienueberstand, v.begrenzungsgroesse, v.texthoehe,
        v.fontname, v.masslinienstift, v.masshilfslinienstift, v.textrechts, v.zeichenM,
        ansichtsnamen, standardfarben, bildtexturnamen, bildschraffurnamen, benutzerursprungx,
        benutzerursprungy, benutzerwinkel, rasterursprungx, rasterursprungy, rasterwinkel,
        linienmusternamen, komplexmusterlaengefest, komplexmusterlaenge, komplexmusterzellen,
        strichmusterlaengen, strichmusterstriche);
}

QByteArray ansichtenbytes() {
    ByteWriter w;
    // Compares views through their written form, which covers exactly what the file can carry.
    for (int a = 1; a <= maxansichten; ++a) ansichtschreiben(w, ansichten[a]);
    return w.take();
}

std::vector<QString> projektwerte() {
    std::vector<QString> w;
    for (int z = 0; z < projektwerteneu; ++z) w.push_back(projektdaten[z][pdWert]);
    return w;
}

TEST_P(Zeichnungrundgang, DrawingComesBackIdentical) {
    const Rundgang r = GetParam();
    // The order counts: the undo step has to be open before objects are entered in it, and the
    // tables must exist before objects refer to their layers.
    zoomfaktor = r.zoom;
    undoschrittbeginnen();
    tabellenaufbauen();
    objekteaufbauen(r.ueber90);
    ursprungx = r.ox;
    ursprungy = r.oy;

    const Zeichnungsdaten geschrieben = zeichnungsdatenerzeugen(true);
    // Nothing may be left out for being unwritable. The deleted line does not count here, as it is
    // no part of the drawing.
    ASSERT_EQ(geschrieben.nichtgeschrieben, 0);
    // The state is recorded after writing, so a change the writer made to the drawing by mistake
    // would show up in the comparison or in the second file.
    const auto objekte = lebendeobjekte();
    const auto werte = zeichnungswerte();
    const QByteArray ansichtenvorher = ansichtenbytes();
    const auto projektvorher = projektwerte();
    const std::vector<QImage> texturenvorher = texturliste;

    // As the open command: an empty drawing, then the file.
    neuezeichnung();
    // neuezeichnung() has put the zoom back to 1. Reading has to happen under the same zoom and
    // origin as writing, because the second file is compared with the first byte for byte.
    zoomfaktor = r.zoom;
    ursprungx = r.ox;
    ursprungy = r.oy;
    laden(geschrieben.daten);
    ASSERT_EQ(ladefehler, 0);

    const auto gelesen = lebendeobjekte();
    // Checked before the loop, which uses the index for both lists.
    ASSERT_EQ(gelesen.size(), objekte.size());
    for (std::size_t i = 0; i < objekte.size(); ++i) {
        SCOPED_TRACE(i);
        vergleichen(objekte[i], gelesen[i]);
    }
    // The loaded store has no gaps: the deleted line was not written, so every slot is alive,
    // unselected and free of old undo state.
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        EXPECT_TRUE(objektlebt(i)) << i;
        EXPECT_EQ(markierunglesen(i), 0) << i;
        EXPECT_EQ(undotauschstufelesen(i), 0) << i;
    }
    EXPECT_TRUE(zeichnungswerte() == werte);
    EXPECT_EQ(ansichtenbytes(), ansichtenvorher);
    EXPECT_EQ(projektwerte(), projektvorher);
    ASSERT_EQ(texturliste.size(), texturenvorher.size());
    EXPECT_EQ(texturliste[0].convertToFormat(QImage::Format_RGB888), texturenvorher[0]);
    EXPECT_EQ(texturliste[1].size(), texturenvorher[1].size());  // JPEG: lossy
    // Written again, the file is the same byte for byte.
    const QByteArray wieder = zeichnungsdatenerzeugen(true).daten;
    // Finds the first byte that differs, so that a failure can show the bytes around it in hex
    // instead of two whole files.
    qsizetype unterschied = 0;
    while (unterschied < std::min(wieder.size(), geschrieben.daten.size()) &&
           wieder[unterschied] == geschrieben.daten[unterschied])
        ++unterschied;
    EXPECT_EQ(wieder.size(), geschrieben.daten.size());
    EXPECT_EQ(unterschied, wieder.size())
        << geschrieben.daten.mid(unterschied - 40, 80).toHex().toStdString();
}

// The first case is the plain one. The other two use a zoom with no exact binary form and an
// origin away from zero, with the signs swapped between them; the last adds the line type above 90
// and with it the other sub-version.
INSTANTIATE_TEST_SUITE_P(Zoom, Zeichnungrundgang,
                         ::testing::Values(Rundgang{1.0, 0, 0, false},
                                           Rundgang{0.37, 1234, -567, false},
                                           Rundgang{0.37, -4321, 765, true}));

}  // namespace

// The drawing writer: the bytes it writes, read back field by field with the
// bounds-checked reader against the layout of the drawing file, and what it
// does when the disk refuses the file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <string_view>

#include "files/dateischreiben.h"
#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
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
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/freihandlinien.h"
#include "render/schraffurneu.h"

using platform::ByteReader;
using platform::MsgResult;

namespace {

// A file that cannot be opened gives the same empty array as an empty file. The callers compare
// the result with content that is not empty or assert on it, so a missing file still shows up as a
// failure.
QByteArray dateilesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// ASSERT_TRUE needs a void function and returns from this helper alone, so the calling test goes
// on after a failed open. The QFile destructor closes the file, so its bytes are on disk before
// the next call reads them.
void dateischreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// A byte string that may hold zero bytes.
template <std::size_t N>
QByteArray roh(const char (&s)[N]) {
    // N counts the closing zero of the literal, so N - 1 drops it, and the explicit length keeps
    // zeros inside. roh("\xE4\x00{|}") has 5 bytes, whereas the constructor without a length would
    // stop after the first.
    return QByteArray(s, N - 1);
}

// Reads the file's fields in order; every helper checks what it reads.
struct Leser {
    explicit Leser(const QByteArray& daten) : r(daten) {}
    ByteReader r;

    // The checks are EXPECTs, so three bytes are consumed even when they do not match, and the
    // later fields are still read at their own offsets. The message runs after the first read,
    // which is why it subtracts 1 to name the position of the brace.
    void endmarke() {
        EXPECT_EQ(r.u8(), '{') << "at " << r.pos() - 1;
        EXPECT_EQ(r.u8(), '|');
        EXPECT_EQ(r.u8(), '}');
    }
    // Long strings carry a 16-bit length, short strings a single length byte. Mixing the two up
    // shifts every field that follows.
    QString langtext() { return r.cp1252(r.u16()); }
    // The cast matters for tags above 127: where char is signed, 0xFC would arrive as -4 and never
    // equal the unsigned byte read. The position is taken before the read so that the message
    // points at the tag itself.
    void tag(char erwartet) {
        const qsizetype pos = r.pos();
        EXPECT_EQ(r.u8(), static_cast<std::uint8_t>(erwartet)) << "tag at " << pos;
    }
    // Reads from a copy of the reader, so peeking leaves the real position unchanged.
    bool tagist(char c) const {
        ByteReader kopie = r;
        return kopie.u8() == static_cast<std::uint8_t>(c);
    }
};

// Walks the header and the document records by the layout and leaves the
// reader at the first record after "h". Returns the sub-version.
std::uint16_t kopfueberspringen(Leser& l) {
    // A length byte, six characters and two padding bytes make a field of 9 bytes, so the
    // sub-version stands at offset 9. The tests that look at nothing but the sub-version seek
    // there directly.
    EXPECT_EQ(l.r.u8(), 6);
    EXPECT_EQ(l.r.bytes(6), QByteArray("ZEI.01"));
    l.r.skip(2);
    const std::uint16_t v = l.r.u16();
    // One byte plus the two sheet sizes. With the sub-version before them this puts the pen count
    // at offset 16, and 24 pens of 8 bytes then end at 17 + 192 = 209, where the preview or the
    // end mark begins.
    l.r.skip(1 + 2 + 2);
    const int stifte = l.r.u8();
    l.r.skip(8 * stifte);
    // No flag tells whether a preview follows, so the next byte decides. This works because the
    // preview length 84726 is made of the bytes 00, 01, 4A and F6, none of which is the brace 7B.
    if (!(l.tagist('{'))) l.r.skip(l.r.u32());  // preview
    l.endmarke();
    l.r.skip(1 + 4 + 4 + 8 + 1);  // block 2
    l.endmarke();
    l.r.skip(1);  // block 4
    // The list has no count: a name length of zero ends it. The same holds for the inner list of
    // sublayers, whose entries have one byte after the name. After a layer name come one byte, the
    // 8-byte scale and two more bytes.
    while (const int n = l.r.u8()) {
        l.r.skip(n + 1 + 8 + 1 + 1);
        while (const int m = l.r.u8()) l.r.skip(m + 1);
        // Without this check a truncated or shifted file could keep the loop running on a reader
        // that has already failed.
        if (l.r.failed()) break;
    }
    l.r.skip(2);
    l.endmarke();
    // The fixed part of block 5 is 58 bytes, summed in field order. The font name behind it has a
    // variable length, so its length byte is read separately.
    l.r.skip(1 + 8 + 3 + 10 + 6 + 1 + 16 + 8 + 1 + 4);  // block 5
    l.r.skip(l.r.u8());
    l.endmarke();
    // Document records are told apart by their tag alone, and many have no length field, so each
    // kind needs its own arithmetic here. A new kind of record must be added to this chain,
    // otherwise the tests that use this walk fail with "unexpected document tag".
    for (;;) {
        const std::uint8_t t = l.r.u8();
        if (t == 'Q') {
            l.r.shortString();
            l.r.skip(l.r.u32());
        } else if (t == 'p') {
            for (int i = 0; i < 47; ++i) l.langtext();
        } else if (t == 'U') {
            // Each of the 64 layers has 65 bytes: one for the layer itself and one for each of its
            // 64 sublayers.
            l.r.skip(64 * 65);
        } else if (t == 'c') {
            l.r.skip(4 * l.r.u8());
        } else if (t == 'X' || t == 'x' || t == '=') {
            l.r.shortString();
            l.r.skip(l.r.u32());
        } else if (t == 'n') {
            l.r.skip(4 * 8 + 2 * 4);
        } else if (t == 'g') {
            for (int i = 0; i < 20; ++i) l.r.skip(l.r.u8() + 1 + 4 + 12);
        } else if (t == 'h') {
            // "h" is the last document record, so this branch reads its own end mark and leaves
            // the loop. The shared end mark below is not reached, and the reader stops at the
            // first object's attributes or at "Z".
            for (int i = 0; i < 20; ++i) l.r.skip(l.r.u8() + 14 * 8);
            l.endmarke();
            break;
        } else {
            ADD_FAILURE() << "unexpected document tag " << int(t);
            break;
        }
        l.endmarke();
        if (l.r.failed()) break;
    }
    EXPECT_TRUE(l.r.ok()) << l.r.error().toStdString();
    return v;
}

// Skips the attribute records "N", "C", "H", "E", "P", "S", "s".
void attributeueberspringen(Leser& l) {
    // Looks at the tag through a copy and moves the real reader only for an attribute, so the
    // object's own tag stays unread for the caller. The lengths include the tag: 2 bytes for
    // one-byte values, 3 for a 16-bit line type, 5 for a colour. Order and repetition are not
    // checked, so tests about these records read them one by one.
    for (;;) {
        ByteReader kopie = l.r;
        const std::uint8_t t = kopie.u8();
        if (t == 'N' || t == 'H' || t == 'E' || t == 'P' || t == 'S') {
            l.r.skip(2);
        } else if (t == 's') {
            l.r.skip(3);
        } else if (t == 'C') {
            l.r.skip(5);
        } else {
            return;
        }
    }
}

// The model, the hooks and the file name are global, so a test sees whatever the one before it
// left unless SetUp resets it. Some tests call SetUp and TearDown again inside a loop to give each
// case an empty model; both must therefore stay repeatable. The temporary folder belongs to the
// fixture object and is shared by such cases.
class Zeichnungsdatei : public ::testing::Test {
protected:
    void SetUp() override {
        modellzuruecksetzen();
        attribute_init();
        gruppen_init();
        vermassung_init();
        textbildobjekte_init();
        strukturpruefung_init();
        zeichnungsformat_init();
        freihandlinien_init();
        texturliste.clear();
        // The hooks are emptied before zeichnungsdateien_init runs, because HooksSindEingerichtet
        // expects the save and emergency hooks to be filled after SetUp. Clearing them later would
        // remove those two again.
        shellhooks = {};
        zeichnungsdateien_init();
        ASSERT_TRUE(tmp.isValid());
        // The closing slash is part of the value: the texture test builds its hatch file path by
        // appending the file name straight to it.
        schraffurordner = tmp.filePath("Standard/");
        zeichnungsschraffurordner = tmp.filePath("Zeichnung/");
        // This number is part of a hatch file's name on disk: the hatch "Kreuz" is found as
        // "Kreuz()12345678.QSC".
        schraffurkennzahl = QStringLiteral("12345678");
        blattbreite = 420;
        blatthoehe = 297;
        weltbreite = welthoehe = 10000;
        blattlageberechnen();
        zeichnungsmassstab = 100;
        // Pen widths are stored in units 10000 times smaller than those in the file. Pen 1 has
        // 2500 and is written as 0.25; pen 24 has 60000 and is written as 6.0.
        for (int p = 1; p <= maxstifte; ++p) stiftbreiten[p] = p * 2500;
        // The objects a test creates are registered through undoneuesobjekt in the step opened
        // here. A test that wants to undo an object separately opens another step first.
        undoschrittbeginnen();
        zeichnungsdateiname = tmp.filePath("plan.qnz");
    }
    // Tests put lambdas into the hooks that capture their local variables by reference. Emptying
    // the hooks keeps a later call from reaching variables that no longer exist.
    void TearDown() override { shellhooks = {}; }

    static std::int32_t objekt(TObjektart art) {
        const std::int32_t slot = objektanhaengen(art);
        undoneuesobjekt(slot);
        return slot;
    }
    // Fills in every attribute with fixed values, so two lines with the same type need no
    // attribute records between them. Tests rely on the resulting records: colour 0x0000FF, pen 3,
    // line type 1.
    static std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1) {
        const std::int32_t slot = objekt(oaLinie);
        TLiniendaten& d = *liniensatz(slot);
        d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
        d.linientyp = typ;
        d.stift = 3;
        d.farbe = 0x0000FF;
        d.planteil = 1;
        d.folie = 1;
        return slot;
    }
    static Tpolygondaten& polygon(TObjektart art, int n, TLinientyp typ) {
        Tpolygondaten& d = *polygonsatz(objekt(art));
        // The arrays get one element more than there are points. The extra one stays at zero and
        // is not counted in anzahl, so the writer must go by the count and not by the array size.
        // The points for n = 3 are (0.5, 100), (10.5, 99) and (20.5, 98).
        d.x.assign(n + 1, 0.0);
        d.y.assign(n + 1, 0.0);
        for (int i = 0; i < n; ++i) d.x[i] = 10.0 * i + 0.5, d.y[i] = 100.0 - i;
        d.anzahl = static_cast<std::uint16_t>(n);
        d.linientyp = typ;
        d.planteil = d.folie = 1;
        d.stift = 1;
        return d;
    }

    // The written file, read from disk.
    QByteArray gespeichert() {
        // Goes through the real save and reads the result from disk, so it covers the file
        // handling as well. The helper below takes the bytes from memory instead and never touches
        // the disk.
        EXPECT_TRUE(zeichnungspeichern());
        return dateilesen(zeichnungsdateiname);
    }
    // The first object record of a file built without preview.
    static Leser objekte(QByteArray& puffer) {
        // The bytes go into a buffer owned by the caller, so they outlive this function together
        // with the returned reader.
        puffer = zeichnungsdatenerzeugen(false).daten;
        Leser l(puffer);
        kopfueberspringen(l);
        return l;
    }

    QTemporaryDir tmp;
};

// ---- The whole file at its offsets ------------------------------------------------------

TEST_F(Zeichnungsdatei, KleineZeichnungFolgtDemAufbauFeldFuerFeld) {
    layoutmodus = 1;
    planteilanzeigemodus = 2;
    planteilnamen[1] = QStringLiteral("Grundriss");
    planteilmassstab[1] = 50.0;
    folienanzeigemodus[1] = 1;
    aktivefolie[1] = 3;
    // Leaves a gap in the sublayers on purpose. The file is expected to list the names of slots 1
    // and 3 one after the other, with nothing standing for the free slot 2.
    folieanlegen(1, 3);  // sublayer slot 2 stays free
    foliesichtbar[1][3] = 0;
    planteilanlegen(2);
    folieanlegen(2, 1);
    planteilsichtbar[2] = 0;
    aktplanteil = 2;
    freihandueberstandrelativ = 0;
    // These two values are fractions, while the file holds 32-bit integers: 3.6 must arrive as 4
    // and 7.4 as 7, so plain truncation would fail the first.
    freihandauslenkungsfaktor = 3.6;
    freihandauslenkungen = 7.4;
    freihandueberstandmm = 2.5;
    freihandbeschleunigt = 1;
    einheit = 2;
    einheitenfaktor = 0.1;
    Vermassungseinstellungen& v = vermassungsvorgaben;
    // Flags alternate between 0 and 1 so that a shifted or swapped field is likely to be noticed.
    // The nine flags appear in the file in this order, three before the drawing scale and six
    // after it.
    v.plusminus = 1, v.toleranznichthoch = 0, v.zeichenungefaehr = 1;
    v.einheitanzeigen = 1, v.englischdezimal = 0, v.zeichenR = 1, v.zeichenD = 0;
    v.zeichenDurchmesser = 1, v.gradzeichen = 1, v.begrenzungsstift = 4;
    v.masslinienueberstand = 1.5f, v.masshilfslinienlaenge = 2.5f;
    v.masshilfslinienueberstand = 3.5f, v.begrenzungsgroesse = 2.0f, v.masslinienstift = 5;
    v.texthoehe = 3.5f, v.fontname = QStringLiteral("Arial");
    symbollaenge = 20.0;
    ansichtsnamen[2] = QStringLiteral("Süd");
    ansichten[2].zoomfaktor = 0.5;
    // The highest valid indices are used here, and likewise for the project data, the colours and
    // the patterns, so that a loop ending one step early is caught.
    ansichten[2].foliesichtbar[64][64] = 1;
    ansichten[2].rest = {7, 9};
    projektdaten[0][pdWert] = QStringLiteral("Bauherr");
    projektdaten[46][pdWert] = QStringLiteral("letzte");
    planteilgeschuetzt[2] = 1;
    foliegeschuetzt[1][3] = 1;
    standardfarben[1] = 0x112233;
    standardfarben[45] = 0x445566;
    benutzerursprungx = 1.5, benutzerursprungy = 2.5, benutzerwinkel = 30.0f;
    rasterursprungx = 3.5, rasterursprungy = 4.5, rasterwinkel = 15.0f;
    linienmusternamen[0] = QStringLiteral("K1");
    komplexmusterlaengefest[0] = 1;
    komplexmusterlaenge[0] = 2.5f;
    komplexmusterzellen[0][11] = 9;
    // The forty pattern names are split between two records: indices 0 to 19 go into "g" and 20 to
    // 39 into "h". Index 39 is therefore the twentieth entry of "h", the one reached after
    // skipping 19.
    linienmusternamen[39] = QStringLiteral("E20");
    strichmusterlaengen[30] = {14.0, 2.0};
    strichmusterstriche[30][11] = 6.0;
    shellhooks.druckername = [] { return QStringLiteral("Plotter"); };
    linie(1.0, 2.0, 3.0, 4.0);

    const QByteArray d = gespeichert();
    Leser l(d);
    ByteReader& r = l.r;
    // Magic field and sub-version.
    EXPECT_EQ(r.u8(), 6);
    EXPECT_EQ(r.bytes(6), QByteArray("ZEI.01"));
    // Both padding bytes are read as one 16-bit number, which is zero only if both bytes are.
    EXPECT_EQ(r.u16(), 0);  // the two padding bytes
    EXPECT_EQ(r.pos(), 9);
    EXPECT_EQ(r.u16(), 8);
    // Block 1.
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u16(), 420);
    EXPECT_EQ(r.u16(), 297);
    EXPECT_EQ(r.u8(), 24);
    for (int p = 1; p <= 24; ++p) EXPECT_DOUBLE_EQ(r.f64(), p * 0.25) << "pen " << p;
    EXPECT_EQ(r.pos(), 209);
    // The size follows from the picture: 168 rows of 168 pixels with 3 bytes each make 84672, and
    // the bitmap headers add 54. A row has 504 bytes, a multiple of 4, so no row padding is added.
    EXPECT_EQ(r.u32(), 84726u);
    EXPECT_EQ(r.pos(), 213);
    const QByteArray bmp = r.bytes(84726);
    EXPECT_TRUE(bmp.startsWith("BM"));
    // 213 + 84726 = 84939. The absolute positions are checked at several points so that a wrong
    // field size is reported near its cause and not at the end of the file.
    EXPECT_EQ(r.pos(), 84939);
    l.endmarke();
    // Block 2.
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.i32(), 4);
    EXPECT_EQ(r.i32(), 7);
    EXPECT_DOUBLE_EQ(r.f64(), 2.5);
    EXPECT_EQ(r.u8(), 1);
    l.endmarke();
    // Block 4: layer 1 with sublayers 1 and 3, layer 2 with sublayer 1.
    EXPECT_EQ(r.u8(), 2);
    EXPECT_EQ(r.shortString(), QStringLiteral("Grundriss"));
    EXPECT_EQ(r.u8(), 1);
    EXPECT_DOUBLE_EQ(r.f64(), 50.0);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 3);
    EXPECT_EQ(r.shortString(), folienamen[1][1]);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.shortString(), folienamen[1][3]);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 0);  // end of the sublayers of layer 1
    EXPECT_EQ(r.shortString(), planteilnamen[2]);
    EXPECT_EQ(r.u8(), 0);
    // Layer 2 was created without a scale, so zero is written for it; the field is not left out.
    EXPECT_DOUBLE_EQ(r.f64(), 0.0);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.shortString(), folienamen[2][1]);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 0);  // end of the layers
    EXPECT_EQ(r.u8(), 2);
    EXPECT_EQ(r.u8(), 1);
    l.endmarke();
    // Block 5.
    EXPECT_EQ(r.u8(), 2);
    EXPECT_DOUBLE_EQ(r.f64(), 0.1);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_DOUBLE_EQ(r.f64(), 100.0);
    EXPECT_EQ(r.u16(), 0);
    for (int b : {1, 0, 1, 0, 1, 1}) EXPECT_EQ(r.u8(), b);
    EXPECT_EQ(r.u8(), 4);
    EXPECT_FLOAT_EQ(r.f32(), 1.5f);
    EXPECT_FLOAT_EQ(r.f32(), 2.5f);
    EXPECT_FLOAT_EQ(r.f32(), 3.5f);
    EXPECT_FLOAT_EQ(r.f32(), 2.0f);
    EXPECT_DOUBLE_EQ(r.f64(), 20.0);
    EXPECT_EQ(r.u8(), 5);
    EXPECT_FLOAT_EQ(r.f32(), 3.5f);
    EXPECT_EQ(r.shortString(), QStringLiteral("Arial"));
    l.endmarke();
    // "Q" for the one named view.
    l.tag('Q');
    EXPECT_EQ(r.shortString(), QStringLiteral("Süd"));
    EXPECT_EQ(r.u32(), 4320u);
    const qsizetype ansicht = r.pos();
    r.skip(8);
    EXPECT_DOUBLE_EQ(r.f64(), 0.5);
    // The visibility bytes start at offset 91 of the view and run layer by layer with 64 sublayers
    // each, counted from 1. Layer 64 and sublayer 64 give 91 + 4032 + 63 = 4186. The two bytes of
    // "rest" fill the end, at 4318 and 4319 of 4320.
    r.seek(ansicht + 91 + 63 * 64 + 63);
    EXPECT_EQ(r.u8(), 1);  // sublayer 64 of layer 64
    r.seek(ansicht + 4318);
    EXPECT_EQ(r.u8(), 7);
    EXPECT_EQ(r.u8(), 9);
    l.endmarke();
    // "p": 47 long strings.
    l.tag('p');
    EXPECT_EQ(l.langtext(), QStringLiteral("Bauherr"));
    // Empty entries are written as strings too, so the index of an entry is known from its place
    // alone.
    for (int i = 1; i < 46; ++i) l.langtext();
    EXPECT_EQ(l.langtext(), QStringLiteral("letzte"));
    l.endmarke();
    // "U".
    l.tag('U');
    const qsizetype schutz = r.pos();
    // The byte for sublayer s of layer p lies at (p - 1) * 65 + s, and s = 0 stands for the layer
    // itself. Sublayer 3 of layer 1 is at 3, layer 2 at 65.
    r.seek(schutz + 3);
    EXPECT_EQ(r.u8(), 1);  // sublayer 3 of layer 1
    r.seek(schutz + 65);
    EXPECT_EQ(r.u8(), 1);  // layer 2
    r.seek(schutz + 64 * 65);
    l.endmarke();
    // "c".
    l.tag('c');
    EXPECT_EQ(r.u8(), 45);
    EXPECT_EQ(r.i32(), 0x112233);
    r.skip(43 * 4);
    EXPECT_EQ(r.i32(), 0x445566);
    l.endmarke();
    // "n".
    l.tag('n');
    for (double w : {1.5, 2.5, 3.5, 4.5}) EXPECT_DOUBLE_EQ(r.f64(), w);
    // The angles come in the opposite order to the origins: the user origin precedes the raster
    // origin, but the raster angle of 15 precedes the user angle of 30.
    EXPECT_FLOAT_EQ(r.f32(), 15.0f);
    EXPECT_FLOAT_EQ(r.f32(), 30.0f);
    l.endmarke();
    // "g": pattern 0 is line type 12.
    l.tag('g');
    EXPECT_EQ(r.shortString(), QStringLiteral("K1"));
    EXPECT_EQ(r.u8(), 1);
    EXPECT_FLOAT_EQ(r.f32(), 2.5f);
    r.skip(11);
    EXPECT_EQ(r.u8(), 9);
    for (int i = 1; i < 20; ++i) r.skip(r.u8() + 1 + 4 + 12);
    l.endmarke();
    // "h": the last entry is dash row 30.
    l.tag('h');
    for (int i = 0; i < 19; ++i) r.skip(r.u8() + 14 * 8);
    EXPECT_EQ(r.shortString(), QStringLiteral("E20"));
    EXPECT_DOUBLE_EQ(r.f64(), 14.0);
    EXPECT_DOUBLE_EQ(r.f64(), 2.0);
    // An entry has two lengths and twelve strokes, 14 doubles in all. Skipping 11 strokes reaches
    // the last one, which was set above.
    r.skip(11 * 8);
    EXPECT_DOUBLE_EQ(r.f64(), 6.0);
    l.endmarke();
    // The line: its attributes, then "L".
    l.tag('C');
    EXPECT_EQ(r.i32(), 0x0000FF);
    l.tag('H');
    EXPECT_EQ(r.u8(), 1);
    l.tag('E');
    EXPECT_EQ(r.u8(), 1);
    l.tag('P');
    EXPECT_EQ(r.u8(), 3);
    l.tag('S');
    EXPECT_EQ(r.i8(), 1);
    l.tag('L');
    for (double w : {1.0, 2.0, 3.0, 4.0}) EXPECT_DOUBLE_EQ(r.f64(), w);
    l.endmarke();
    l.endmarke();  // every object's records end with one more
    // The end.
    l.tag('Z');
    EXPECT_EQ(r.shortString(), QStringLiteral("Plotter"));
    // Nothing may follow the printer name. Together with the check of the reader's state this
    // shows that every byte of the file was accounted for.
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
}

TEST_F(Zeichnungsdatei, TexturenUndSchraffurenStehenAlsDokumentsaetze) {
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(Qt::red);
    bildtexturnamen = {QStringLiteral("ziegel.bmp"), QStringLiteral("holz.jpg")};
    texturliste = {bild, bild};
    QDir().mkpath(schraffurordner);
    dateischreiben(schraffurordner + "Kreuz()12345678.QSC", "muster");
    // The second name has no file in either folder. Its record must still be written, with a
    // length of zero.
    bildschraffurnamen = {QStringLiteral("Kreuz"), QStringLiteral("Fremd()999")};

    QByteArray puffer = zeichnungsdatenerzeugen(false).daten;
    const qsizetype x =
        puffer.indexOf(roh("X\x0A"
                           "ziegel.bmp"));
    // indexOf returns -1 when the record is missing, and seeking there would only produce
    // misleading follow-up errors, so the test stops here.
    ASSERT_GT(x, 0);
    Leser l(puffer);
    l.r.seek(x);
    l.tag('X');
    EXPECT_EQ(l.r.shortString(), QStringLiteral("ziegel.bmp"));
    QImage png;
    EXPECT_TRUE(png.loadFromData(l.r.bytes(l.r.u32()), "PNG"));
    EXPECT_EQ(png.size(), QSize(4, 3));
    l.endmarke();
    l.tag('x');
    EXPECT_EQ(l.r.shortString(), QStringLiteral("holz.jpg"));
    // JPEG is lossy, so its content is not compared; the two bytes FF D8 with which every JPEG
    // begins show the format. The bitmap texture is stored as PNG and is decoded in full.
    EXPECT_TRUE(l.r.bytes(l.r.u32()).startsWith("\xFF\xD8"));
    l.endmarke();
    l.tag('=');
    EXPECT_EQ(l.r.shortString(), QStringLiteral("Kreuz"));
    EXPECT_EQ(l.r.bytes(l.r.u32()), QByteArray("muster"));
    l.endmarke();
    l.tag('=');
    EXPECT_EQ(l.r.shortString(), QStringLiteral("Fremd()999"));
    EXPECT_EQ(l.r.u32(), 0u);  // not found
    l.endmarke();
    l.tag('n');
}

// ---- Every object kind ------------------------------------------------------------------

struct Objektfall {
    const char* name;
    std::function<void()> anlegen;
    std::function<void(Leser&)> pruefen;
};

// Expects the coordinates that polygon() assigns, written as x and y in turn and not as two
// separate arrays.
void punktepruefen(ByteReader& r, int n) {
    for (int i = 0; i < n; ++i) {
        EXPECT_DOUBLE_EQ(r.f64(), 10.0 * i + 0.5);
        EXPECT_DOUBLE_EQ(r.f64(), 100.0 - i);
    }
}

void fuellungpruefen(Leser& l, const char* schraffur, std::uint8_t transparenz) {
    EXPECT_EQ(l.r.shortString(), QString::fromLatin1(schraffur));
    EXPECT_EQ(l.r.u8(), 1);          // border
    EXPECT_EQ(l.r.i32(), 0x00AA00);  // border colour
    EXPECT_EQ(l.r.u16(), 2);         // texture
    EXPECT_EQ(l.r.u8(), 0);          // texture scale as stored
    EXPECT_EQ(l.r.u8(), transparenz);
}

// Leaves the hatch name alone, which is why the fill checks expect an empty one. The texture scale
// is set to zero so that the test notices a writer that replaces it with a default.
void fuellungsetzen(Flaechenattribute& f) {
    f.rand = 1;
    f.randfarbe = 0x00AA00;
    f.texturnummer = 2;
    f.texturskalierung = 0;
    f.transparenz = 40;
}

TEST_F(Zeichnungsdatei, JedeObjektartHatIhrenSatz) {
    const std::vector<Objektfall> faelle = {
        {"Linie", [] { linie(1, 2, 3, 4); },
         [](Leser& l) {
             l.tag('L');
             for (double w : {1, 2, 3, 4}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
         }},
        {"Linie mit z",
         [] {
             TLiniendaten& d = *liniensatz(linie(1, 2, 3, 4));
             d.z2 = 7.5;
         },
         [](Leser& l) {
             l.tag('3');
             for (double w : {1.0, 2.0, 0.0, 3.0, 4.0, 7.5}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
         }},
        {"Wandlinie, Wand, Schraffurlinie",
         [] {
             objekttypsetzen(linie(1, 2, 3, 4), oaWandlinie);
             objekttypsetzen(linie(5, 6, 7, 8), oaWand);
             objekttypsetzen(linie(9, 10, 11, 12), oaSchraffurlinie);
         },
         [](Leser& l) {
             // The counter runs on from 1 to 12 across the three records, so objects written in
             // the wrong order fail as well. End marks and attributes are skipped between the
             // records but not after the last, since the common loop takes those.
             double w = 1;
             for (char t : {'O', 'W', 'R'}) {
                 if (t != 'O') {
                     l.endmarke();
                     l.endmarke();  // after the object
                     attributeueberspringen(l);
                 }
                 l.tag(t);
                 for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(l.r.f64(), w++);
             }
         }},
        {"Art 15 nur mit Attributen", [] { objekttypsetzen(linie(1, 2, 3, 4), oaLinie15); },
         [](Leser&) {}},
        {"Bogen",
         [] {
             tbogendaten& b = *bogensatz(objekt(oaBogen));
             b.mittex = 10, b.mittey = 20, b.radiusx = 5, b.radiusy = 6;
             b.anfangswinkel = 30, b.endwinkel = 60, b.drehung = 15, b.transparenz = 7;
         },
         [](Leser& l) {
             l.tag('B');
             for (double w : {10, 20, 5, 6}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             for (float w : {30.f, 60.f, 15.f}) EXPECT_FLOAT_EQ(l.r.f32(), w);
             EXPECT_EQ(l.r.u8(), 7);
         }},
        {"Bogenflaeche",
         [] {
             tbogendaten& b = *bogensatz(objekt(oaBogen));
             // A negative line type makes the object a filled area, and the record changes from
             // "B" to "b": the single transparency byte gives way to the whole set of fill fields.
             // Polygons, splines and Bezier curves follow the same pattern.
             b.linientyp = -3;
             b.radiusx = b.radiusy = 1;
             fuellungsetzen(b);
         },
         [](Leser& l) {
             l.tag('b');
             l.r.skip(4 * 8 + 3 * 4);
             fuellungpruefen(l, "", 40);
         }},
        {"Polygon", [] { polygon(oaPolygon, 3, 1).transparenz = 9; },
         [](Leser& l) {
             l.tag('F');
             EXPECT_EQ(l.r.u16(), 3);
             punktepruefen(l.r, 3);
             EXPECT_EQ(l.r.u8(), 9);
         }},
        {"Polygonflaeche", [] { fuellungsetzen(polygon(oaPolygon, 2, -4)); },
         [](Leser& l) {
             l.tag('f');
             EXPECT_EQ(l.r.u16(), 2);
             punktepruefen(l.r, 2);
             fuellungpruefen(l, "", 40);
         }},
        {"Spline",
         [] {
             Tpolygondaten& d = polygon(oaSpline, 4, 2);
             d.transparenz = 3;
             d.splineart = 1;
         },
         [](Leser& l) {
             l.tag('A');
             EXPECT_EQ(l.r.u16(), 4);
             punktepruefen(l.r, 4);
             EXPECT_EQ(l.r.u8(), 3);
             // The spline kind closes the record in both forms. It follows the transparency here
             // and the fill fields in the filled form.
             EXPECT_EQ(l.r.u8(), 1);
         }},
        {"Splineflaeche",
         [] {
             Tpolygondaten& d = polygon(oaSpline, 2, -2);
             fuellungsetzen(d);
             d.splineart = 1;
         },
         [](Leser& l) {
             l.tag('a');
             EXPECT_EQ(l.r.u16(), 2);
             punktepruefen(l.r, 2);
             fuellungpruefen(l, "", 40);
             EXPECT_EQ(l.r.u8(), 1);
         }},
        {"Bezier in der Reihenfolge 1, 4, 2, 3",
         [] {
             Tbezierdaten& b = *beziersatz(objekt(oaBezier));
             // The coordinates are numbered 1 to 8 so that the order shows in the values: the file
             // holds 1, 2, 7, 8, 3, 4, 5, 6, with the fourth point directly after the first.
             b.x1 = 1, b.y1 = 2, b.x2 = 3, b.y2 = 4, b.x3 = 5, b.y3 = 6, b.x4 = 7, b.y4 = 8;
             b.transparenz = 5;
         },
         [](Leser& l) {
             l.tag('K');
             for (double w : {1, 2, 7, 8, 3, 4, 5, 6}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.u8(), 5);
         }},
        {"Bezierflaeche",
         [] {
             Tbezierdaten& b = *beziersatz(objekt(oaBezier));
             b.linientyp = -1;
             fuellungsetzen(b);
         },
         [](Leser& l) {
             l.tag('k');
             l.r.skip(8 * 8);
             fuellungpruefen(l, "", 40);
         }},
        {"Verlauf mit zweiter Anzahl",
         [] {
             Tpolygondaten& d = polygon(oaVerlauf, 5, 1);
             // Kind 57 puts a 16-bit second count between the kind byte and the two colours. In
             // the next case, kind 6 has no such field, so its colours follow at once and the
             // points start two bytes earlier.
             d.verlaufart = 57;
             d.zweitanzahl = 2;
             d.farbe = 0x10;
             d.zweitfarbe = 0x20;
             d.transparenz = 11;
         },
         [](Leser& l) {
             l.tag('V');
             EXPECT_EQ(l.r.u16(), 5);
             EXPECT_EQ(l.r.u8(), 57);
             EXPECT_EQ(l.r.i16(), 2);
             EXPECT_EQ(l.r.i32(), 0x10);
             EXPECT_EQ(l.r.i32(), 0x20);
             punktepruefen(l.r, 5);
             EXPECT_EQ(l.r.u8(), 11);
         }},
        {"Verlauf ohne zweite Anzahl", [] { polygon(oaVerlauf, 2, 1).verlaufart = 6; },
         [](Leser& l) {
             l.tag('V');
             EXPECT_EQ(l.r.u16(), 2);
             EXPECT_EQ(l.r.u8(), 6);
             l.r.skip(8);
             punktepruefen(l.r, 2);
             EXPECT_EQ(l.r.u8(), 0);
         }},
        {"Vermassung",
         [] {
             // A dimension takes several records. Four small ones with the texts, two single flags
             // and two pens come first, each with its own end mark, and the main record "e" comes
             // last. The order is checked as strictly as the content.
             tmessdaten& m = *vermassungssatz(objekt(oaBemassung));
             m.x1 = 1, m.y1 = 2, m.x2 = 3, m.y2 = 4, m.x3 = 5, m.y3 = 6, m.x4 = 7, m.y4 = 8;
             m.art = 2, m.x5 = 9, m.y5 = 10;
             m.masstext = QStringLiteral("12.5");
             m.begrenzungsart = 1, m.textposition = 2, m.fontname = QStringLiteral("Arial");
             m.texthoehe = 3.5f, m.nachkommastellen = 4, m.begrenzungsgroesse = 2.5f;
             m.begrenzungsstift = 6, m.masslinienueberstand = 1.5f;
             m.masshilfslinienueberstand = 2.5f, m.masshilfslinienlaenge = 4.5f;
             m.obertoleranz = QStringLiteral("+1"), m.untertoleranz = QStringLiteral("-1");
             m.toleranztexthoehe = 1.25f;
             m.begrenzunggefuellt = 1, m.zeichenR = 1, m.zeichenD = 0, m.zeichenDurchmesser = 1;
             m.einheitanzeigen = 1, m.gradzeichen = 0, m.plusminus = 1, m.toleranznichthoch = 1;
             m.zeichenungefaehr = 0, m.englischdezimal = 1, m.keinenullen = 1;
             m.ohnemasslinie = 1, m.stilbyte = 1;
             m.zeichenM = 1, m.textrechts = 1, m.masslinienstift = 7, m.masshilfslinienstift = 8;
             m.textvor = QStringLiteral("ca."), m.textnach = QStringLiteral("m");
         },
         [](Leser& l) {
             l.tag(static_cast<char>(0xFC));  // "ü"
             EXPECT_EQ(l.r.shortString(), QStringLiteral("ca."));
             EXPECT_EQ(l.r.shortString(), QStringLiteral("m"));
             l.endmarke();
             l.tag(static_cast<char>(0xE4));  // "ä"
             EXPECT_EQ(l.r.u8(), 1);
             l.endmarke();
             l.tag(static_cast<char>(0xC4));  // "Ä"
             EXPECT_EQ(l.r.u8(), 1);
             l.endmarke();
             l.tag('l');
             EXPECT_EQ(l.r.u8(), 7);
             EXPECT_EQ(l.r.u8(), 8);
             l.endmarke();
             l.tag('e');
             for (double w : {1, 2, 3, 4, 5, 6, 7, 8}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.u8(), 2);
             EXPECT_DOUBLE_EQ(l.r.f64(), 9);
             EXPECT_DOUBLE_EQ(l.r.f64(), 10);
             EXPECT_EQ(l.r.shortString(), QStringLiteral("12.5"));  // as stored
             EXPECT_EQ(l.r.u8(), 1);
             EXPECT_EQ(l.r.u8(), 2);
             EXPECT_EQ(l.r.shortString(), QStringLiteral("Arial"));
             EXPECT_FLOAT_EQ(l.r.f32(), 3.5f);
             EXPECT_EQ(l.r.u8(), 4);
             EXPECT_FLOAT_EQ(l.r.f32(), 2.5f);
             EXPECT_EQ(l.r.u8(), 6);
             for (float w : {1.5f, 2.5f, 4.5f}) EXPECT_FLOAT_EQ(l.r.f32(), w);
             EXPECT_EQ(l.r.shortString(), QStringLiteral("+1"));
             EXPECT_EQ(l.r.shortString(), QStringLiteral("-1"));
             EXPECT_FLOAT_EQ(l.r.f32(), 1.25f);
             // Thirteen flags in the order in which they are assigned above, from
             // begrenzunggefuellt to stilbyte. Three of them are zero, which gives a shift by one
             // position a visible effect.
             for (int b : {1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1}) EXPECT_EQ(l.r.u8(), b);
         }},
        {"Text",
         [] {
             Ttextdaten& t = *textsatz(objekt(oaText));
             t.x = 1, t.y = 2, t.groesse = 3, t.zweitgroesse = 4, t.winkel = 5;
             t.fett = 1, t.kursiv = 2, t.unterstrichen = 3, t.stil4 = 4, t.stil5 = 5, t.stil6 = 6;
             t.text = QStringLiteral("Größe"), t.fontname = QStringLiteral("Arial");
         },
         [](Leser& l) {
             l.tag('T');
             EXPECT_DOUBLE_EQ(l.r.f64(), 1);
             EXPECT_DOUBLE_EQ(l.r.f64(), 2);
             for (float w : {3.f, 4.f, 5.f}) EXPECT_FLOAT_EQ(l.r.f32(), w);
             for (int b = 1; b <= 6; ++b) EXPECT_EQ(l.r.u8(), b);
             EXPECT_EQ(l.r.u8(), 5);
             // The literal is split because "e" is a hexadecimal digit and would otherwise be
             // taken as part of the escape before it. The length byte of 5 shows that each
             // character takes one byte.
             EXPECT_EQ(l.r.bytes(5), QByteArray("Gr\xF6\xDF"
                                                "e"));  // Windows-1252
             EXPECT_EQ(l.r.shortString(), QStringLiteral("Arial"));
         }},
        {"Fliesstext",
         [] {
             Tfliestextdaten& t = *fliestextsatz(objekt(oaFliestext));
             // The plain width and the signed width differ in sign alone, so the test can tell
             // that the signed one is written.
             t.x = 1, t.y = 2, t.groesse = 3, t.breite = 40, t.vorzeichenbreite = -40;
             t.winkel = 5, t.ausrichtung = 2, t.fontname = QStringLiteral("Arial");
             // Lines and formats are counted from 1. In the file each line is followed directly by
             // its format.
             t.anzahl = 2;
             t.zeilen[1] = QStringLiteral("eins"), t.formate[1] = QStringLiteral("0000");
             t.zeilen[2] = QStringLiteral("zwei"), t.formate[2] = QStringLiteral("1111");
             t.farbe2 = 0x33, t.stil1 = 1, t.stil2 = 2, t.stil3 = 3, t.zeilenabstand = 0;
         },
         [](Leser& l) {
             l.tag('d');
             EXPECT_EQ(l.r.i32(), 0x33);
             for (int b : {1, 2, 3, 0}) EXPECT_EQ(l.r.u8(), b);
             l.endmarke();
             l.tag('D');
             EXPECT_DOUBLE_EQ(l.r.f64(), 1);
             EXPECT_DOUBLE_EQ(l.r.f64(), 2);
             EXPECT_FLOAT_EQ(l.r.f32(), 3);
             EXPECT_FLOAT_EQ(l.r.f32(), -40);
             EXPECT_FLOAT_EQ(l.r.f32(), 5);
             EXPECT_EQ(l.r.u8(), 2);
             EXPECT_EQ(l.r.u8(), 2);
             EXPECT_EQ(l.r.shortString(), QStringLiteral("Arial"));
             for (const char* s : {"eins", "0000", "zwei", "1111"})
                 EXPECT_EQ(l.r.shortString(), QString::fromLatin1(s));
         }},
        {"Gruppe",
         [] {
             tgruppendaten& g = *gruppensatz(objekt(oaGruppenanfang));
             g.x1 = 1, g.y1 = 2, g.x2 = 3, g.y2 = 4, g.name = QStringLiteral("Tür");
             g.planteil = g.folie = 1;
             // The start and the end of a group are two objects, each with its own attributes and
             // closing mark, so the check steps over the boundary before it expects "Y".
             objekt(oaGruppenende);
         },
         [](Leser& l) {
             l.tag('G');
             for (double w : {1, 2, 3, 4}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.shortString(), QStringLiteral("Tür"));
             l.endmarke();
             l.endmarke();  // after the object
             attributeueberspringen(l);
             l.tag('Y');
         }},
        {"Bitmap achsparallel mit Maske",
         [] {
             TBitmapdaten& b = *bitmapsatz(objekt(oaBitmap));
             // The corners are slightly off on purpose: y1 and y2 are 20.4 and 19.6, x1 and x3 are
             // 10.2 and 9.8. The image still counts as axis-parallel and gets the short record,
             // which keeps x1, y1, x2 and y3 unrounded and drops the other two values.
             b.x1 = 10.2, b.y1 = 20.4, b.x2 = 50, b.y2 = 19.6, b.x3 = 9.8, b.y3 = 60;
             b.bild = QByteArray("PNGDATA");
             b.transparent = 1;
             b.hatmaske = 1;
             b.maske = QByteArray("BMmaske");
         },
         [](Leser& l) {
             l.tag('I');
             for (double w : {10.2, 20.4, 50.0, 60.0}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.bytes(l.r.u32()), QByteArray("PNGDATA"));
             EXPECT_EQ(l.r.u8(), 1);
             l.endmarke();
             // The kind follows as a bare byte without a tag, between two end marks. It separates
             // the bitmap, with 0, from the bitmap fill, with 1.
             EXPECT_EQ(l.r.u8(), 0);  // kind 16
             l.endmarke();
             l.endmarke();                    // before the mask
             l.tag(static_cast<char>(0xDC));  // "Ü"
             EXPECT_EQ(l.r.bytes(l.r.u32()), QByteArray("BMmaske"));
         }},
        {"Bitmapfuellung gedreht",
         [] {
             const std::int32_t slot = objekt(oaFuellung);
             TBitmapdaten& b = *bitmapsatz(slot);
             // This image is turned by 45 degrees, so two corners would not describe it and the
             // record holds three.
             b.x1 = 0, b.y1 = 0, b.x2 = 10, b.y2 = 10, b.x3 = -10, b.y3 = 10;
             b.bild = QByteArray("P");
         },
         [](Leser& l) {
             l.tag(static_cast<char>(0xD6));  // "Ö"
             for (double w : {0, 0, 10, 10, -10, 10}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.bytes(l.r.u32()), QByteArray("P"));
             EXPECT_EQ(l.r.u8(), 0);
             l.endmarke();
             EXPECT_EQ(l.r.u8(), 1);  // kind 39
         }},
        {"Metafile",
         [] {
             TMetafiledaten& m = *metafilesatz(objekt(oaMetafile));
             m.x1 = 1, m.y1 = 2, m.x2 = 5, m.y2 = 2, m.x3 = 1, m.y3 = 9;
             m.metafile = QByteArray("EMF!");
         },
         [](Leser& l) {
             l.tag('J');
             for (double w : {1, 2, 5, 9}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.bytes(l.r.u32()), QByteArray("EMF!"));
         }},
        {"Metafile gedreht",
         [] {
             TMetafiledaten& m = *metafilesatz(objekt(oaMetafile));
             // Only y2 differs from y1 here, 4 against 2. That is enough for "j" with all six
             // coordinates in place of "J" with four. The metafile itself stays empty and gives a
             // length of zero.
             m.x1 = 1, m.y1 = 2, m.x2 = 5, m.y2 = 4, m.x3 = 1, m.y3 = 9;
         },
         [](Leser& l) {
             l.tag('j');
             for (double w : {1, 2, 5, 4, 1, 9}) EXPECT_DOUBLE_EQ(l.r.f64(), w);
             EXPECT_EQ(l.r.u32(), 0u);
         }},
    };
    for (const Objektfall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Called by hand, because the framework runs SetUp once per test and not once per case.
        // The objects of the previous case would otherwise appear in this file too.
        SetUp();
        f.anlegen();
        QByteArray puffer;
        Leser l = objekte(puffer);
        attributeueberspringen(l);
        f.pruefen(l);
        // The record's own end mark, then the one after every object (kind
        // 15 has no record).
        if (std::string_view(f.name).substr(0, 6) != "Art 15") l.endmarke();
        l.endmarke();
        // Reaching "Z" here shows that the check consumed exactly the bytes of its object, even
        // where it merely skipped fields.
        l.tag('Z');
        EXPECT_TRUE(l.r.ok()) << l.r.error().toStdString();
        TearDown();
    }
}

TEST_F(Zeichnungsdatei, AttributsaetzeNurBeiAenderung) {
    linie(0, 0, 1, 1);
    linie(0, 0, 2, 2);  // same attributes: no records
    // The third line differs in three attributes, so just N, P and s are expected, while colour
    // and the two records H and E are left out. Type 200 does not fit a signed byte, which is why
    // it uses the 16-bit record "s".
    const std::int32_t dritte = linie(0, 0, 3, 3, 200);
    fixiertsetzen(dritte, 1);
    liniensatz(dritte)->stift = 4;
    QByteArray puffer;
    Leser l = objekte(puffer);
    for (char t : {'C', 'H', 'E', 'P', 'S'}) {
        l.tag(t);
        l.r.skip(t == 'C' ? 4 : 1);
    }
    // The tag "L", four doubles and two end marks, which lead to the second line. Finding "L"
    // again at once shows that no attribute was repeated.
    l.r.skip(1 + 32 + 3 + 3);
    l.tag('L');
    l.r.skip(32 + 3 + 3);
    l.tag('N');
    EXPECT_EQ(l.r.u8(), 1);
    l.tag('P');
    EXPECT_EQ(l.r.u8(), 4);
    l.tag('s');
    EXPECT_EQ(l.r.i16(), 200);
    l.tag('L');
}

// The progress bar gets every whole percent of the slots, in order, once,
// whatever the count (the writer works out only where the next one starts).
TEST_F(Zeichnungsdatei, FortschrittZeigtJedesProzentEinmal) {
    for (int anzahl : {1, 7, 199, 1000}) {
        modellzuruecksetzen();
        undoschrittbeginnen();
        for (int i = 0; i < anzahl; ++i) linie(0, 0, i, 1);
        std::vector<int> gezeigt;
        // The hook captures a vector local to the loop body, so it is removed again below before
        // that vector is destroyed.
        shellhooks.fortschrittsetzen = [&](int p) { gezeigt.push_back(p); };
        zeichnungsdatenerzeugen(false);
        shellhooks.fortschrittsetzen = nullptr;
        std::vector<int> erwartet{0};  // the bar starts at 0
        for (int i = 1; i <= anzahl; ++i) {
            // The expected list is worked out plainly, slot by slot, as a reference for the
            // writer's shortcut. For 7 slots it is 0, 14, 29, 43, 57, 71, 86, 100; for a single
            // slot it is 0 and 100.
            const int p = platform::round32(100.0 * i / anzahl);
            // The first value is added even if it equals the starting 0. With 1000 slots the first
            // one gives 0.1, rounded to 0, so the list begins with two zeros.
            if (erwartet.size() == 1 || erwartet.back() != p) erwartet.push_back(p);
        }
        EXPECT_EQ(gezeigt, erwartet) << anzahl;
    }
}

TEST_F(Zeichnungsdatei, JedeVermassungMitTextenBekommtIhrenTextsatz) {
    for (int i = 0; i < 3; ++i) {
        tmessdaten& m = *vermassungssatz(objekt(oaBemassung));
        m.art = 2;
        // The third dimension has no texts and must get no text record, while the flag record
        // counted below is expected for all three, even with the value 0.
        if (i < 2) m.textvor = QStringLiteral("ca.");
    }
    const QByteArray d = zeichnungsdatenerzeugen(false).daten;
    EXPECT_EQ(d.count(roh("\xFC\x03"
                          "ca.\x00{|}")),
              2);
    EXPECT_EQ(d.count(roh("\xE4\x00{|}")), 3);
}

// ---- Sub-versions ---------------------------------------------------------------------------

TEST_F(Zeichnungsdatei, LinientypenUeber90GebenUnterversion9) {
    struct Fall {
        TLinientyp typ;
        std::uint16_t unterversion;
    };
    // The limit is tested on both sides and for both signs, since the amount of the line type
    // counts: 90 and -90 stay at 8, 91 and -91 give 9.
    for (const Fall f : {Fall{90, 8}, Fall{-90, 8}, Fall{91, 9}, Fall{-91, 9}, Fall{124, 9}}) {
        SetUp();
        linie(0, 0, 1, 1, f.typ);
        const QByteArray d = zeichnungsdatenerzeugen(false).daten;
        ByteReader r(d);
        r.seek(9);
        EXPECT_EQ(r.u16(), f.unterversion) << "line type " << f.typ;
        TearDown();
    }
}

TEST_F(Zeichnungsdatei, Unterversion8MarkiertSchraffierteFlaechen) {
    polygon(oaPolygon, 3, -5).schraffurname = QStringLiteral("Kreuz");
    polygon(oaPolygon, 3, -5).rand = 1;  // filled record without hatch
    QByteArray puffer;
    Leser l = objekte(puffer);
    // Steps over colour, H, E and pen without checking them; the lengths include the tags. The
    // line type is then read by hand, because it is written twice here.
    for (char t : {'C', 'H', 'E', 'P'}) l.r.skip(t == 'C' ? 5 : 2);
    l.tag('S');
    EXPECT_EQ(l.r.i8(), -5);
    l.tag('S');
    // The mark is the line type lowered by 100: -5 becomes -105, which still fits a signed byte.
    // It follows the normal line type record and stands directly before the area.
    EXPECT_EQ(l.r.i8(), -105);
    l.tag('f');
    l.r.skip(2 + 3 * 16);
    EXPECT_EQ(l.r.shortString(), QStringLiteral("Kreuz"));
    l.r.skip(1 + 4 + 2 + 1 + 1);
    l.endmarke();
    l.endmarke();
    l.tag('S');
    // The second area has the same line type but no hatch. Its type is written again, since the
    // mark was the last value in the file.
    EXPECT_EQ(l.r.i8(), -5);
    l.tag('f');
}

TEST_F(Zeichnungsdatei, Unterversion9OhneSchraffurmarke) {
    // A single line with type 95 raises the sub-version of the whole drawing, and with it changes
    // how the hatched area beside it is written.
    linie(0, 0, 1, 1, 95);
    polygon(oaPolygon, 3, -5).schraffurname = QStringLiteral("Kreuz");
    const QByteArray d = zeichnungsdatenerzeugen(false).daten;
    // Byte 97 is -105 as a signed byte, since 256 - 105 = 151. FB in the next check is -5 in the
    // same way.
    EXPECT_EQ(d.count("S\x97"), 0);  // -105
    EXPECT_EQ(d.count("S\xFB"
                      "f"),
              1);  // -5, then the record
}

// ---- Preview and emergency save ---------------------------------------------------------

TEST_F(Zeichnungsdatei, VorschauZeigtDasBlattOhneDieObjekteZuAendern) {
    alleanzeigeneinschalten();
    // A thick line across the sheet's middle, in stored units.
    const double mitte = blattoben + blatthoehe / 2.0;
    const std::int32_t slot = linie(blattlinks, mitte, blattlinks + blattbreite, mitte);
    liniensatz(slot)->stift = 24;  // 6 mm: 2 pixels at 2.5 units per pixel
    // A copy by value, since a reference would follow any change and the comparison at the end
    // would prove nothing.
    const TLiniendaten vorher = *liniensatz(slot);
    const double zoomvorher = zoomfaktor;

    const QByteArray bmp = zeichnungsvorschaubmp();
    ASSERT_EQ(bmp.size(), vorschaubmpbytes);
    QImage bild;
    ASSERT_TRUE(bild.loadFromData(bmp, "BMP"));
    EXPECT_EQ(bild.size(), QSize(168, 168));
    EXPECT_EQ(bild.pixel(2, 2), qRgb(255, 255, 255));
    // 148.5 / 2.5 = 59.4 puts the line at row 59. Column 84 is the middle of the sheet, as 420 /
    // 2.5 = 168 pixels. Three rows on either side are accepted, so small differences in rounding
    // or line width do not matter.
    const int y = static_cast<int>(blatthoehe / 2.0 / 2.5);
    bool gezeichnet = false;
    for (int dy = -3; dy <= 3; ++dy) gezeichnet |= bild.pixel(84, y + dy) != qRgb(255, 255, 255);
    EXPECT_TRUE(gezeichnet);

    const TLiniendaten& nachher = *liniensatz(slot);
    // Compared exactly and not with a tolerance: drawing the preview must leave the stored
    // coordinates as they were, bit for bit.
    EXPECT_EQ(nachher.x1, vorher.x1);
    EXPECT_EQ(nachher.y1, vorher.y1);
    EXPECT_EQ(nachher.x2, vorher.x2);
    EXPECT_EQ(nachher.y2, vorher.y2);
    EXPECT_EQ(zoomfaktor, zoomvorher);
}

TEST_F(Zeichnungsdatei, NotsicherungOhneVorschauNurMitLebendenObjekten) {
    linie(1, 1, 2, 2);
    const std::int32_t geaendert = linie(3, 3, 4, 4);
    markierungsetzen(geaendert, 1);
    undosichern();  // keeps a snapshot copy of the selected line
    // Sets the live line apart from its snapshot, which still holds 3. The file must contain 33,
    // and neither 3 nor the 5 of the line that is undone.
    liniensatz(geaendert)->x1 = 33;
    undoschrittbeginnen();
    linie(5, 5, 6, 6);  // undone below: not alive any more
    undoausfuehren();
    bool geschlossen = false;
    shellhooks.hauptfensterschliessen = [&] { geschlossen = true; };
    platform::MessageQueue q;
    q.answer(MsgResult::Ok);

    // Calling an empty std::function throws an exception, so the hook is checked first.
    ASSERT_TRUE(shellhooks.notsicherung);
    shellhooks.notsicherung();

    EXPECT_TRUE(geschlossen);
    ASSERT_EQ(q.asked().size(), 1u);
    const QByteArray d = dateilesen(tmp.filePath("Notsicherung.qnz"));
    ASSERT_FALSE(d.isEmpty());
    Leser l(d);
    // Without a preview the pen widths are followed directly by the end mark at offset 209. A
    // second reader then walks the file from the start.
    l.r.seek(209);
    l.endmarke();  // no preview
    Leser alles(d);
    kopfueberspringen(alles);
    std::vector<double> x1;
    for (;;) {
        attributeueberspringen(alles);
        if (alles.tagist('Z')) break;
        alles.tag('L');
        x1.push_back(alles.r.f64());
        // The remaining three coordinates of the line; x1 alone is enough to tell the objects
        // apart.
        alles.r.skip(24);
        alles.endmarke();
        alles.endmarke();
        if (alles.r.failed()) break;
    }
    EXPECT_EQ(x1, (std::vector<double>{1, 33}));
}

TEST_F(Zeichnungsdatei, HooksSindEingerichtet) {
    EXPECT_TRUE(shellhooks.zeichnungspeichern);
    EXPECT_TRUE(shellhooks.notsicherung);
    linie(0, 0, 1, 1);
    EXPECT_TRUE(shellhooks.zeichnungspeichern());
    EXPECT_TRUE(QFile::exists(zeichnungsdateiname));
}

// ---- Failed writes ----------------------------------------------------------------------

TEST_F(Zeichnungsdatei, MisslungenesSchreibenBehaeltDieAlteDatei) {
    linie(0, 0, 1, 1);
    zeichnunggeaendert = 1;
    const QByteArray alt("alte Zeichnung");
    zeichnungsdateiname = tmp.filePath("plan.qnz");
    dateischreiben(zeichnungsdateiname, alt);
    const QString ordner = tmp.filePath("ordner.qnz");
    QDir().mkpath(ordner);

    // Every refusal of the disk, injected at its step, and a folder as the
    // target: the old file stays, the reason is German, nothing is left over.
    struct Fall {
        const char* name;
        Schreibschritt schritt;
        int fehler;
        QString grund;
    };
    const Fall faelle[] = {
        {"voll beim Schreiben", Schreibschritt::schreiben, ENOSPC,
         QStringLiteral("Der Datenträger ist voll.")},
        {"voll beim Sichern", Schreibschritt::sichern, EDQUOT,
         QStringLiteral("Der Datenträger ist voll.")},
        {"Ordner schreibgeschützt", Schreibschritt::anlegen, EACCES,
         QStringLiteral("Keine Berechtigung, in diesen Ordner zu schreiben.")},
        {"anderer Fehler", Schreibschritt::ersetzen, EIO,
         QStringLiteral("Die Datei konnte nicht geschrieben werden (Systemmeldung: ")},
        {"Ziel ist ein Ordner", Schreibschritt::anlegen, 0,
         ordner + QStringLiteral(" ist ein Ordner.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        zeichnungsdateiname = f.fehler == 0 ? ordner : tmp.filePath("plan.qnz");
        // The hook returns an error number at the step under test and 0 at the others, which lets
        // them run normally. It is removed right after the save so that it cannot affect anything
        // else.
        schreibfehlereinspielen = [&f](Schreibschritt s) { return s == f.schritt ? f.fehler : 0; };
        platform::MessageQueue q;
        q.answer(MsgResult::Ok);
        EXPECT_FALSE(zeichnungspeichern());
        schreibfehlereinspielen = nullptr;
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].icon, platform::MsgIcon::Error);
        const QString kopf =
            QStringLiteral("Die Zeichnung konnte nicht gespeichert werden.\r\n\r\n");
        EXPECT_TRUE(q.asked()[0].text.startsWith(kopf + f.grund))
            << q.asked()[0].text.toStdString();
        // After a failed save the drawing must still count as changed, and the marker for a
        // running file operation must be reset.
        EXPECT_EQ(zeichnunggeaendert, 1);
        EXPECT_EQ(dateioperationlaeuft, 0);
        EXPECT_EQ(dateilesen(tmp.filePath("plan.qnz")), alt);
        // The one file is the old drawing. Hidden files are included so that a temporary file left
        // behind would be counted, while the folder used as a target is not.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    EXPECT_TRUE(QFileInfo(ordner).isDir());
}

TEST_F(Zeichnungsdatei, SchreibgeschuetzteDateiBleibt) {
    linie(0, 0, 1, 1);
    dateischreiben(zeichnungsdateiname, "alt");
    // Replacing a file by renaming needs write permission on the folder, not on the file, so the
    // system alone would not stop the save. The test requires the save to refuse by itself.
    QFile::setPermissions(zeichnungsdateiname, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    platform::MessageQueue q;
    q.answer(MsgResult::Ok);
    EXPECT_FALSE(zeichnungspeichern());
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.endsWith(QStringLiteral("Die Datei ist schreibgeschützt.")));
    QFile::setPermissions(zeichnungsdateiname, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dateilesen(zeichnungsdateiname), QByteArray("alt"));
}

// The temporary file beside a name near the file system's limit has a
// short name of its own; a second save replaces the first.
TEST_F(Zeichnungsdatei, LangerNameSpeichertImmerWieder) {
    // The name has 254 characters, just below the usual limit of 255, so a temporary name made by
    // appending a longer suffix would be refused.
    zeichnungsdateiname = tmp.filePath(QString(250, u'a') + QStringLiteral(".qnz"));
    linie(0, 0, 1, 1);
    ASSERT_TRUE(zeichnungspeichern());
    const QByteArray erste = dateilesen(zeichnungsdateiname);
    linie(2, 2, 3, 3);
    ASSERT_TRUE(zeichnungspeichern());
    const QByteArray zweite = dateilesen(zeichnungsdateiname);
    EXPECT_GT(zweite.size(), erste.size());
    // The bytes on disk equal those generated again in memory, so the replacement was complete and
    // the output depends on nothing but the model.
    EXPECT_EQ(zweite, zeichnungsdatenerzeugen(true).daten);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Zeichnungsdatei, SchreibgeschuetzterOrdnerBehaeltDieAlteDatei) {
    const QString ordner = tmp.filePath("nurlesen");
    QDir().mkpath(ordner);
    zeichnungsdateiname = ordner + QStringLiteral("/plan.qnz");
    dateischreiben(zeichnungsdateiname, "alt");
    QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The superuser can write despite the permissions, and the refusal under test would then not
    // occur. The permissions are restored before skipping so that the temporary folder can be
    // removed.
    if (access(ordner.toLocal8Bit().constData(), W_OK) == 0) {
        QFile::setPermissions(
            ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    zeichnunggeaendert = 1;
    platform::MessageQueue q;
    q.answer(MsgResult::Ok);
    EXPECT_FALSE(zeichnungspeichern());
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the folder locked.
    QFile::setPermissions(ordner,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.endsWith(
        QStringLiteral("Keine Berechtigung, in diesen Ordner zu schreiben.")));
    EXPECT_EQ(zeichnunggeaendert, 1);
    EXPECT_EQ(dateilesen(zeichnungsdateiname), QByteArray("alt"));
}

// ---- Layout helpers -------------------------------------------------------------------------

TEST(Zeichnungsformat, RohpixelzeilenBleibenGanz) {
    struct Fall {
        std::int64_t breite, zeile;
    };
    // A row has 3 bytes per pixel without padding, so 5 pixels give 15. Width 10922 gives 32766
    // and is still accepted; 10923 would give 32769, beyond a signed 16-bit number, and the result
    // is 0.
    for (const Fall f :
         {Fall{0, 0}, Fall{1, 3}, Fall{3, 9}, Fall{5, 15}, Fall{10922, 32766}, Fall{10923, 0}}) {
        EXPECT_EQ(rohpixelzeilenbytes(f.breite), f.zeile) << f.breite;
    }
    EXPECT_EQ(rohpixelblockbytes(5, 3), 45);

    platform::ByteWriter w;
    // 5 by 3 pixels need 45 bytes. The three corners are reduced to four coordinates, the 32 bytes
    // skipped below, and the sizes follow as 16-bit numbers.
    rohbitmapsatzschreiben(w, Bildecken{0, 0, 5, 0, 0, 3}, 5, 3, QByteArray(45, '\x01'));
    ByteReader r(w.data());
    EXPECT_EQ(r.u8(), 'i');
    r.skip(32);
    EXPECT_EQ(r.u16(), 5);
    EXPECT_EQ(r.u16(), 3);
    r.skip(45);
    EXPECT_EQ(r.bytes(3), QByteArray("{|}"));
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(Zeichnungsformat, FamilienUndUnterversionen) {
    Zeichnungsfamilie f{};
    ASSERT_TRUE(familieerkennen("MK1.00", f));
    // The resulting v is not the number read from the file: sub-version 2 of this family gives 1,
    // and 7 of the next family gives 0. The features are therefore asked for through the functions
    // and not derived from the raw number.
    const Zeichnungsversion alt = Zeichnungsversion::aus(f, 2);
    EXPECT_EQ(alt.v, 1);
    EXPECT_TRUE(alt.flaechentransparenz());
    EXPECT_FALSE(alt.verlauftransparenz());
    EXPECT_FALSE(alt.schraffurregel());
    EXPECT_TRUE(alt.altemuster());
    ASSERT_TRUE(familieerkennen("vK1.01", f));
    EXPECT_EQ(Zeichnungsversion::aus(f, 7).v, 0);
    EXPECT_TRUE(merkmale(f).massvorgaben);
    // One digit away from the name the writer uses, and still refused: names must match exactly
    // and are not accepted by their beginning.
    EXPECT_FALSE(familieerkennen("ZEI.02", f));
    EXPECT_TRUE(satzkennung(0xDC));
    EXPECT_FALSE(satzkennung('z'));
    EXPECT_EQ(einheitennamevoncode(8), QStringLiteral("mls"));
    // Code 8 still has a name; the next code gives an empty string and no error.
    EXPECT_TRUE(einheitennamevoncode(9).isEmpty());
}

}  // namespace

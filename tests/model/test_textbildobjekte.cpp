/*
 * Checks the storing, reading, measuring, replacing and duplicating of single-line texts, flowing
 * texts, bitmaps and metafiles in the global object list. Most tests set globals such as zoom,
 * origin, layer or the line tables, append an object, and then compare its record or its computed
 * box with numbers worked out by hand. Slots count from 1 and follow the order of appending, so
 * the literal slot numbers depend on that order. The tests do not restore the globals they change
 * and rely on the fixture to set the start state again.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>

#include "model/global.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/bytestream.h"
#include "platform/fonts.h"
#include "platform/metafile.h"

namespace {

class Textbildobjekte : public ::testing::Test {
protected:
    void SetUp() override {
        global_init();
        // At zoom 1 the coordinates passed in are stored unscaled, so the box tests can expect
        // their own numbers back. Tests about scaling set another zoom before they append.
        zoomfaktor = 1;
        undo_init();
        alleobjekteloeschen();
        objektspeicher_init();
        textbildobjekte_init();
    }
};

// The defaulted comparison is exact, without a tolerance. It suits corners that are copied or
// scaled by factors such as 2 and 2.5; computed boxes are compared through Rahmen with EXPECT_NEAR
// instead.
struct Ecken {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    bool operator==(const Ecken&) const = default;
};

Ecken bitmapecken(std::int32_t slot) {
    Ecken e;
    bitmapkoordinatenlesen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    return e;
}

Ecken metafileecken(std::int32_t slot) {
    Ecken e;
    metafilekoordinatenlesen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    return e;
}

// Corner 0 is the anchor, 1 lies along the width, 2 is opposite the anchor and 3 lies along the
// height. With y growing downwards, an unturned box has y[3] greater than y[0].
struct Rahmen {
    double x[4]{}, y[4]{};
};

Rahmen fliestextrahmen(std::int32_t slot) {
    Rahmen r;
    fliestextrahmenberechnen(slot, r.x[0], r.y[0], r.x[1], r.y[1], r.x[2], r.y[2], r.x[3], r.y[3]);
    return r;
}

Rahmen textrahmen(std::int32_t slot) {
    Rahmen r;
    textrahmenberechnen(slot, r.x[0], r.y[0], r.x[1], r.y[1], r.x[2], r.y[2], r.x[3], r.y[3]);
    return r;
}

// A picture whose pixels differ, so that a wrong decode shows.
QImage testbild(int w = 7, int h = 5) {
    QImage bild(w, h, QImage::Format_RGB32);
    // Red and blue change with x and green with y, so swapped channels, rows or columns all show.
    // At 7 by 5 each channel stays below 256; with nine rows green wraps, as qRgb keeps eight
    // bits, and row 8 gets 320 - 256 = 64.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bild.setPixel(x, y, qRgb(30 * x, 40 * y, 200 - 10 * x));
    return bild;
}

// The FLEVEL bits of the zlib header of the first image data chunk: 0 for
// levels 0 and 1, 3 for levels 7 to 9.
int zlibflevel(const QByteArray& png) {
    const qsizetype i = png.indexOf("IDAT");
    EXPECT_GE(i, 0);
    // The chunk's data starts four bytes after the found name. Its first byte is the zlib method
    // byte and the second, at i + 5, carries the level in its top two bits. The result -1 matches
    // no real level, so a missing or cut chunk also fails the caller's comparison.
    if (i < 0 || i + 5 >= png.size()) return -1;
    return static_cast<unsigned char>(png[i + 5]) >> 6;
}

QByteArray alsbmp(const QImage& bild) {
    QByteArray bmp;
    QBuffer puffer(&bmp);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    return bmp;
}

std::int32_t einfliestext(const QString& zeile1, float groesse = 10, std::uint8_t abstand = 0,
                          std::uint8_t anzahl = 1, float winkel = 0) {
    // The line tables are global input and count from 1. Each format string gets one character per
    // text character, so the cleaning done on appending has nothing to change here. The fixed
    // anchor (10, 20), width 50 and style bytes 3, 4 and 5 are what the box tests below expect.
    fliestextzeilen[1] = zeile1;
    fliestextformate[1] = QString(zeile1.size(), QLatin1Char('0'));
    for (int k = 2; k <= anzahl; ++k) {
        fliestextzeilen[k] = QStringLiteral("zeile");
        fliestextformate[k] = QStringLiteral("00000");
    }
    fliestextanfuegen(QStringLiteral("Arial"), anzahl, 10, 20, 50, groesse, winkel, 0, 1, 2, 3, 4,
                      5, abstand);
    return objektanzahl;
}

// An EMF header record with the given frame (0.01 mm).
QByteArray emfkopf(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    platform::ByteWriter w;
    w.u32(1);   // EMR_HEADER
    w.u32(88);  // record size
    for (int i = 0; i < 4; ++i) w.i32(0);
    w.i32(l), w.i32(t), w.i32(r), w.i32(b);
    w.u32(0x464D4520);
    // Type, size, four bounds, four frame values and one more word make 44 bytes, so 44 more bring
    // the record to the 88 it declares. A wrong count here would no longer match the header's own
    // size field.
    w.fill(88 - w.size());
    w.u32(14);  // an EOF record follows
    w.fill(10);
    return w.take();
}

}  // namespace

// ---- Single-line texts -------------------------------------------------------

TEST_F(Textbildobjekte, TextKeepsItsFieldsAndTakesTheOrigin) {
    zoomfaktor = 2;
    ursprungx = 100;
    ursprungy = -50;
    aktfolie = 3;
    aktplanteil = 4;
    textanfuegen("Hallo", "Arial", 5, 6, 2.5f, 7.5f, 30, 1, 0, 1, 4, 5, 6, 0x123456);
    ASSERT_EQ(objekttyplesen(1), oaText);
    double x = 0, y = 0;
    QString text, font;
    textlesen(1, x, y, text);
    // Position is scaled and then shifted by the origin: 5 x 2 + 100 = 110 and 6 x 2 - 50 = -38.
    // The sizes 2.5 and 7.5 below come back unscaled.
    EXPECT_EQ(x, 110);
    EXPECT_EQ(y, -38);
    EXPECT_EQ(text, "Hallo");
    float g = 0, g2 = 0, w = 0;
    // Each start value differs from the value expected later, so an output that was not written is
    // noticed. That is why i starts at 9: its expected value is 0.
    std::uint8_t b = 0, i = 9, u = 0, s4 = 0, s5 = 0, s6 = 0;
    textformatlesen(1, font, g, g2, w, b, i, u, s4, s5, s6);
    EXPECT_EQ(font, "Arial");
    EXPECT_EQ(g, 2.5f);
    EXPECT_EQ(g2, 7.5f);
    EXPECT_EQ(w, 30);
    EXPECT_EQ((std::array{b, i, u, s4, s5, s6}), (std::array<std::uint8_t, 6>{1, 0, 1, 4, 5, 6}));
    EXPECT_EQ(textsatz(1)->farbe, 0x123456);
    EXPECT_EQ(textsatz(1)->folie, 3);
    EXPECT_EQ(textsatz(1)->planteil, 4);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Textbildobjekte, TextBoxHasTheTextsWidthAndSize) {
    textanfuegen("W", "Arial", 100, 200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    textanfuegen("WWWW", "Arial", 100, 200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    textanfuegen("Hallo", "Arial", 100, 200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    textanfuegen("Hallo", "Arial", 100, 200, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    const Rahmen eins = textrahmen(1), vier = textrahmen(2);
    const Rahmen normal = textrahmen(3), fett = textrahmen(4);
    const double w = eins.x[1] - eins.x[0];
    // A 10-unit text of one capital W is roughly ten units wide.
    EXPECT_GT(w, 5);
    EXPECT_LT(w, 15);
    // The width must grow by exactly one W per letter. The bold check below cannot name a width,
    // as that depends on the installed font, and so asks only that bold is wider.
    EXPECT_NEAR(vier.x[1] - vier.x[0], 4 * w, 1e-9);  // no kerning
    EXPECT_GT(fett.x[1] - fett.x[0], normal.x[1] - normal.x[0]);
    // The cell is asked for at 1.38 x size, so the box is about size high.
    EXPECT_NEAR(eins.y[3] - eins.y[0], 10, 0.2);
    EXPECT_EQ(eins.x[0], 100);
    EXPECT_EQ(eins.y[0], 200);
    EXPECT_NEAR(eins.y[1], 200, 1e-9);
    EXPECT_NEAR(eins.x[2], eins.x[1], 1e-9);
    EXPECT_NEAR(eins.y[2], eins.y[3], 1e-9);
}

// Boxes of texts alike are measured once: a record changed in place is
// measured anew, and back as it was it has its old box again.
TEST_F(Textbildobjekte, TextBoxFollowsAChangedRecord) {
    const std::pair<const char*, std::function<void(Ttextdaten&)>> faelle[] = {
        {"text", [](Ttextdaten& d) { d.text = "Hallo Welt"; }},
        {"font", [](Ttextdaten& d) { d.fontname = "Courier New"; }},
        {"size", [](Ttextdaten& d) { d.groesse = 14; }},
        {"bold", [](Ttextdaten& d) { d.fett = 1; }},
    };
    textanfuegen("Hallo", "Arial", 100, 200, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const Ttextdaten alt = *textsatz(1);
    // Subtracting the anchor x of 100 leaves the bare text width.
    const double breite = textrahmen(1).x[1] - 100;
    for (const auto& [name, aendern] : faelle) {
        aendern(*textsatz(1));
        // A box remembered under too few fields would return the old width here. Each case changes
        // one field that affects the width, and the record is restored afterwards so that the
        // cases do not add up.
        EXPECT_NE(textrahmen(1).x[1] - 100, breite) << name;
        *textsatz(1) = alt;
        EXPECT_EQ(textrahmen(1).x[1] - 100, breite) << name;
    }
}

TEST_F(Textbildobjekte, TextBoxTurnsWithTheAngle) {
    textanfuegen("Abc", "Arial", 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    textanfuegen("Abc", "Arial", 0, 0, 10, 0, 90, 0, 0, 0, 0, 0, 0, 0);
    const Rahmen gerade = textrahmen(1), gedreht = textrahmen(2);
    // With the anchor at the origin, corner 1 gives the width and corner 3 the height directly. At
    // 90 degrees the width runs upwards to (0, -w) and the height to the right to (h, 0), so
    // positive angles turn counterclockwise on screen.
    const double w = gerade.x[1], h = gerade.y[3];
    EXPECT_NEAR(gedreht.x[1], 0, 1e-9);
    EXPECT_NEAR(gedreht.y[1], -w, 1e-9);
    EXPECT_NEAR(gedreht.x[2], h, 1e-9);
    EXPECT_NEAR(gedreht.y[2], -w, 1e-9);
    EXPECT_NEAR(gedreht.x[3], h, 1e-9);
    EXPECT_NEAR(gedreht.y[3], 0, 1e-9);
}

TEST_F(Textbildobjekte, TextBoxSurvivesAbsurdSizes) {
    // Zero, negative, huge and not-a-number sizes can all reach the font request. The test sets no
    // expected width and asks only that corner 1 stays finite, since a NaN or infinity would
    // spread into whatever uses the box.
    for (float g : {0.0f, -5.0f, 1e30f, NAN}) {
        textanfuegen("x", "Arial", 0, 0, g, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        const Rahmen r = textrahmen(objektanzahl);
        EXPECT_TRUE(std::isfinite(r.x[1])) << g;
    }
}

// ---- Flowing texts -----------------------------------------------------------

TEST_F(Textbildobjekte, NewFlowingTextLinesAreCleaned) {
    struct Fall {
        const char *zeile, *format, *zeileneu, *formatneu;
    };
    // Text and format must end up equally long, one format character per text character. The steps
    // run in this order: drop one CR with its format character, then cut or pad. For "a\rb\r" with
    // "12345" the trailing CR goes first and takes the 5, leaving three characters against "1234",
    // which is then cut to "123".
    const Fall faelle[] = {
        {"ab\r", "123", "ab", "12"},         // last CR goes with the last format char
        {"a\rbc", "1234", "abc", "134"},     // inner CR goes with the char at its place
        {"abcd", "12", "abcd", "1200"},      // padded with "0"
        {"ab", "1234", "ab", "12"},          // cut
        {"ab\r", "12", "ab", "10"},          // dropped, then padded
        {"a\rb\r", "12345", "a\rb", "123"},  // only one CR goes
        {"", "7", "", ""},
        {"\r", "", "", ""},
    };
    const int n = std::size(faelle);
    // All eight cases are lines of a single text, which also shows that cleaning one line does not
    // disturb its neighbours. The tables count from 1, hence k + 1.
    for (int k = 0; k < n; ++k) {
        fliestextzeilen[k + 1] = QString::fromLatin1(faelle[k].zeile);
        fliestextformate[k + 1] = QString::fromLatin1(faelle[k].format);
    }
    fliestextanfuegen("Arial", n, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0);
    const Tfliestextdaten* d = fliestextsatz(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->anzahl, n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(d->zeilen[k + 1], QString::fromLatin1(faelle[k].zeileneu)) << k;
        EXPECT_EQ(d->formate[k + 1], QString::fromLatin1(faelle[k].formatneu)) << k;
    }
    // The tables themselves are left alone.
    EXPECT_EQ(fliestextzeilen[1], "ab\r");
}

TEST_F(Textbildobjekte, NewFlowingTextStoresItsValues) {
    zoomfaktor = 2;
    ursprungx = 7;
    ursprungy = 9;
    aktfolie = 2;
    aktplanteil = 5;
    fliestextzeilen[1] = "eins";
    fliestextformate[1] = "1111";
    fliestextanfuegen("Times New Roman", 1, 10, 20, -30, 4, 45, 2, 11, 12, 1, 2, 3, 150);
    const Tfliestextdaten& d = *fliestextsatz(1);
    // Only the position is scaled and shifted: 10 x 2 + 7 = 27 and 20 x 2 + 9 = 49. Width and size
    // keep their values at zoom 2. A negative width is stored twice, as the amount 30 and with its
    // sign as -30.
    EXPECT_EQ(d.x, 27);
    EXPECT_EQ(d.y, 49);
    EXPECT_EQ(d.breite, 30);
    EXPECT_EQ(d.vorzeichenbreite, -30);
    EXPECT_EQ(d.fontname, "Times New Roman");
    EXPECT_EQ(d.groesse, 4);
    EXPECT_EQ(d.winkel, 45);
    EXPECT_EQ(d.ausrichtung, 2);
    EXPECT_EQ(d.farbe1, 11);
    EXPECT_EQ(d.farbe2, 12);
    EXPECT_EQ((std::array{d.stil1, d.stil2, d.stil3, d.zeilenabstand}),
              (std::array<std::uint8_t, 4>{1, 2, 3, 150}));
    EXPECT_EQ(d.folie, 2);
    EXPECT_EQ(d.planteil, 5);
}

TEST_F(Textbildobjekte, ReplacingAFlowingTextKeepsLayerAndTakesLinesAsTheyStand) {
    aktfolie = 1;
    aktplanteil = 1;
    const std::int32_t slot = einfliestext("alt", 10, 0, 3);
    // Layer and plan part now differ from those of the stored text, so a replacement that took the
    // current values would show. The new position is still scaled, 2 x 4 = 8 and 3 x 4 = 12, while
    // the x origin of 1000 must leave no trace.
    aktfolie = 7;
    aktplanteil = 8;
    zoomfaktor = 4;
    ursprungx = 1000;
    zeichnunggeaendert = 0;
    fliestextzeilen[1] = "neu\r";
    fliestextformate[1] = "1";
    fliestextersetzen(slot, "Courier New", 2, 3, 40, 6, 10, 1, 1, 21, 22, 0, 1, 2, 120);
    const Tfliestextdaten& d = *fliestextsatz(slot);
    EXPECT_EQ(d.x, 8);  // no origin
    EXPECT_EQ(d.y, 12);
    EXPECT_EQ(d.anzahl, 1);
    // Unlike appending, replacing neither removes the CR nor pads the format, so four characters
    // stay beside a single format character.
    EXPECT_EQ(d.zeilen[1], "neu\r");
    EXPECT_EQ(d.formate[1], "1");
    // The old text had three lines. Its second must be emptied, or it would come back once the
    // line count grows.
    EXPECT_EQ(d.zeilen[2], "");
    EXPECT_EQ(d.fontname, "Courier New");
    EXPECT_EQ(d.folie, 1);
    EXPECT_EQ(d.planteil, 1);
    EXPECT_EQ(d.zeilenabstand, 120);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Textbildobjekte, FlowingTextReadersFillTheirTables) {
    const std::int32_t slot = einfliestext("erste", 10, 0, 2);
    // Appending left the same strings in these tables. Emptied first, they can be filled again
    // only by the reader under test.
    fliestextzeilen.fill({});
    fliestextformate.fill({});
    double x = 0, y = 0;
    std::uint8_t n = 0;
    fliestextlesen(slot, x, y, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(fliestextzeilen[1], "erste");
    EXPECT_EQ(fliestextzeilen[2], "zeile");
    EXPECT_EQ(fliestextformate[1], "00000");
    fliestextpufferlesen(slot, x, y, n);
    // The two readers count differently: fliestextlesen fills its tables from index 1,
    // fliestextpufferlesen fills the buffer tables from index 0. The format at buffer index 1
    // therefore belongs to the second line.
    EXPECT_EQ(fliestextpufferzeilen[0], "erste");
    EXPECT_EQ(fliestextpufferzeilen[1], "zeile");
    EXPECT_EQ(fliestextpufferformate[1], "00000");
}

TEST_F(Textbildobjekte, FlowingTextFormatReadsSpacingZeroAsHundred) {
    const std::int32_t slot = einfliestext("x", 10, 0);
    QString font;
    float g = 0, b = 0, w = 0;
    std::uint8_t a = 9, s1 = 0, s2 = 0, s3 = 0, r = 0;
    fliestextformatlesen(slot, font, g, b, w, a, s1, s2, s3, r);
    EXPECT_EQ(r, 100);
    // The 100 is made while reading; the record itself keeps its 0. Code that reads the field
    // directly has to treat 0 as 100 on its own.
    EXPECT_EQ(fliestextsatz(slot)->zeilenabstand, 0);
    fliestextformatsetzen(slot, "Courier New", 3, -12, 15, 1, 7, 8, 9, 80);
    fliestextformatlesen(slot, font, g, b, w, a, s1, s2, s3, r);
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(g, 3);
    // The width was set as -12 and is read back as its amount.
    EXPECT_EQ(b, 12);
    EXPECT_EQ(w, 15);
    EXPECT_EQ((std::array{a, s1, s2, s3, r}), (std::array<std::uint8_t, 5>{1, 7, 8, 9, 80}));
    fliestextgroessesetzen(slot, 17);
    EXPECT_EQ(fliestextsatz(slot)->groesse, 17);
}

TEST_F(Textbildobjekte, FlowingTextBoxOfOneLine) {
    const std::int32_t slot = einfliestext("Text", 10, 0);
    const Rahmen r = fliestextrahmen(slot);
    // 10 x 1.38 x 20 x 1.25 / 20
    EXPECT_NEAR(r.y[3] - r.y[0], 17.25, 1e-9);
    EXPECT_EQ(r.x[0], 10);
    EXPECT_EQ(r.y[0], 20);
    EXPECT_NEAR(r.x[1], 60, 1e-9);
    EXPECT_NEAR(r.y[1], 20, 1e-9);
    EXPECT_NEAR(r.x[2], 60, 1e-9);
    EXPECT_NEAR(r.y[2], 37.25, 1e-9);
    EXPECT_NEAR(r.x[3], 10, 1e-9);
    // After the box is computed these globals hold the spacing and style bytes of the measured
    // text, with spacing 0 again given as 100. Measuring another text may change them.
    EXPECT_EQ(fliestextzeilenabstand, 100);
    EXPECT_EQ(fliestextstil1, 3);
    EXPECT_EQ(fliestextstil2, 4);
    EXPECT_EQ(fliestextstil3, 5);
}

TEST_F(Textbildobjekte, FlowingTextBoxGrowsWithLinesAndSpacing) {
    const struct {
        std::uint8_t zeilen, abstand;
        double hoehe;
    } faelle[] = {
        {1, 150, 17.25},
        {3, 100, (2 * 276.0 + 1.25 * 276) / 20},
        {3, 150, (2 * 276.0 * 1.5 + 1.25 * 276) / 20},
        {2, 0, (276.0 + 1.25 * 276) / 20},
    };
    for (const auto& f : faelle) {
        const Rahmen r = fliestextrahmen(einfliestext("a", 10, f.abstand, f.zeilen));
        EXPECT_NEAR(r.y[3] - r.y[0], f.hoehe, 1e-9) << int(f.zeilen) << " " << int(f.abstand);
    }
}

TEST_F(Textbildobjekte, FlowingTextBoxTurnsWithTheAngle) {
    // The box turns about its anchor (10, 20): the width of 50 leads up to y = -30 and the height
    // of 17.25 leads right to x = 27.25.
    const Rahmen r = fliestextrahmen(einfliestext("a", 10, 0, 1, 90));
    EXPECT_NEAR(r.x[1], 10, 1e-9);
    EXPECT_NEAR(r.y[1], 20 - 50, 1e-9);
    EXPECT_NEAR(r.x[3], 10 + 17.25, 1e-9);
    EXPECT_NEAR(r.y[3], 20, 1e-9);
}

TEST_F(Textbildobjekte, PlaceholderSetsTheBoxWidth) {
    projektdaten[pdDateiName][pdWert] = "plan.qnb";
    projektdaten[pdBauhName][pdWert] = "";
    // The line height in twentieths, 276. Each character counts 0.6 of it, so 276 x 0.6 / 20 =
    // 8.28 units. With values shown, "plan.qnb" has 8 characters and gives 66.24; with keys shown,
    // "$DateiName" has 10 and gives 82.8.
    const double s = 10 * 1.38 * 20;
    // Only the length of the date matters, and this format has ten characters on a usual date, so
    // a change of day during the test does no harm.
    const double datum = QDate::currentDate().toString("dd.MM.yyyy").size();
    const struct {
        const char* zeile;
        std::uint8_t zeigen;
        double zeichen;  // characters the box is sized for; -1: the record's width
    } faelle[] = {
        {"$DateiName", 1, 8},
        {"$DateiName", 0, 10},
        {"$LetzteAenderungDatum", 1, datum},
        {"$LetzteAenderungDatum", 0, 21},
        {"$BauhName", 1, 0.0},  // an empty value gives an empty box
        {"$dateiname", 1, -1},  // keys are compared exactly
        {"", 1, -1},            // rows without a key are no placeholders
    };
    for (const auto& f : faelle) {
        platzhalterzeigen = f.zeigen;
        const Rahmen r = fliestextrahmen(einfliestext(f.zeile));
        const double erwartet = f.zeichen < 0 ? 50 : f.zeichen * s * 0.6 / 20;
        EXPECT_NEAR(r.x[1] - r.x[0], erwartet, 1e-9) << f.zeile << " " << int(f.zeigen);
    }
}

TEST_F(Textbildobjekte, FlowingTextWithoutLinesIgnoresTheStaleTable) {
    fliestextzeilen[1] = "$DateiName";
    fliestextanfuegen("Arial", 0, 0, 0, 50, 10, 0, 0, 0, 0, 0, 0, 0, 0);
    // The key is put back right before measuring. If the box looked at the table without regard to
    // the line count of 0, it would take the key for a placeholder and return 82.8 instead of the
    // record's width of 50.
    fliestextzeilen[1] = "$DateiName";
    platzhalterzeigen = 0;
    const Rahmen r = fliestextrahmen(objektanzahl);
    EXPECT_NEAR(r.x[1], 50, 1e-9);
}

TEST_F(Textbildobjekte, ProjectDataKeys) {
    // The rows are addressed by fixed numbers, so inserting a row in the middle would shift the
    // keys behind it. The list here pins some rows across the table.
    EXPECT_EQ(projektdaten[0][pdSchluessel], "$BauhName");
    EXPECT_EQ(projektdaten[28][pdSchluessel], "$DateiName");
    EXPECT_EQ(projektdaten[29][pdSchluessel], "$GeschossName");
    EXPECT_EQ(projektdaten[30][pdSchluessel], "$MaszStab");
    EXPECT_EQ(projektdaten[34][pdSchluessel], "$LetzteAenderungDatum");
    EXPECT_EQ(projektdaten[48][pdSchluessel], "$SubLayerNr");
    // Running the init again must empty values that were filled in before, not only set up a fresh
    // table.
    projektdaten[5][pdWert] = "x";
    projektdaten_init();
    EXPECT_EQ(projektdaten[5][pdWert], "");
}

// ---- Bitmaps -------------------------------------------------------------

TEST_F(Textbildobjekte, BitmapKindFollowsToolAndFillFlag) {
    const struct {
        std::uint16_t werkzeug;
        std::uint8_t flag;
        // Either tool 141 or a flag of exactly 1 makes a fill; a flag of 2 does not. The flag
        // holds for one bitmap and is back at 0 after each append, even where it had no effect.
        TObjektart art;
    } faelle[] = {{0, 0, oaBitmap}, {141, 0, oaFuellung}, {0, 1, oaFuellung}, {0, 2, oaBitmap}};
    for (const auto& f : faelle) {
        aktwerkzeug = f.werkzeug;
        naechstesbitmapfuellung = f.flag;
        bitmapanfuegen(0, testbild(), 0, 0, 1, 0, 0, 1, 0);
        EXPECT_EQ(objekttyplesen(objektanzahl), f.art) << f.werkzeug << " " << int(f.flag);
        EXPECT_EQ(naechstesbitmapfuellung, 0);
    }
}

TEST_F(Textbildobjekte, BitmapStreamKindFollowsTheFlagWhichStays) {
    for (std::uint8_t flag : {0, 1, 2}) {
        naechstesbitmapfuellung = flag;
        aktwerkzeug = 141;  // not asked here
        bitmapstreamanfuegen(0, {}, 0, 0, 0, 0, 0, 0, 0);
        // Here the rule is looser than in bitmapanfuegen: a flag of 2 makes a fill as well. The
        // flag stays set, so a caller that appends several streams gets the same kind until it
        // changes the flag itself.
        EXPECT_EQ(objekttyplesen(objektanzahl), flag ? oaFuellung : oaBitmap) << int(flag);
        EXPECT_EQ(naechstesbitmapfuellung, flag);
    }
}

TEST_F(Textbildobjekte, BitmapStoresPngAndCornersWithoutOrigin) {
    zoomfaktor = 2.5;
    ursprungx = 100;
    ursprungy = 100;
    aktfolie = 3;
    aktplanteil = 6;
    bitmapanfuegen(42, testbild(), 1, 2, 3, 4, 5, 6, 1);
    // Corners are scaled only, 1 x 2.5 = 2.5 up to 6 x 2.5 = 15. The origin of 100 is left out, in
    // contrast to the two text kinds.
    EXPECT_EQ(bitmapecken(1), (Ecken{2.5, 5, 7.5, 10, 12.5, 15}));
    const TBitmapdaten& d = *bitmapsatz(1);
    EXPECT_TRUE(d.bild.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(zlibflevel(d.bild), 0);  // fastest
    EXPECT_EQ(d.wert, 42);
    EXPECT_EQ(d.transparent, 1);
    EXPECT_EQ(d.cachegueltig, 0);
    EXPECT_EQ(d.hatmaske, 0);
    EXPECT_TRUE(d.maske.isEmpty());
    EXPECT_EQ(d.folie, 3);
    EXPECT_EQ(d.planteil, 6);
    EXPECT_EQ(zeichnunggeaendert, 1);
}

TEST_F(Textbildobjekte, BitmapReadDecodesTo24BitAndCaches) {
    const QImage original = testbild();
    bitmapanfuegen(0, original, 0, 0, 1, 0, 0, 1, 1);
    Ecken e;
    std::uint8_t t = 0;
    QImage bild;
    bitmaplesen(1, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, t, bild);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(e, (Ecken{0, 0, 1, 0, 0, 1}));
    // The decoded picture has three bytes per pixel and no alpha. To compare it with the original,
    // both must be brought to the same format, as QImage equality on mixed formats would not test
    // the pixels.
    EXPECT_EQ(bild.format(), QImage::Format_BGR888);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), original);
    EXPECT_EQ(bitmapsatz(1)->cachegueltig, 1);
    // From now on the cache answers.
    bitmapsatz(1)->bild.clear();
    // The stored PNG bytes are gone at this point, so a second decode could only give a null
    // picture. An equal picture proves that it came from the cache.
    QImage nochmal;
    EXPECT_EQ(bitmapbildlesen(1, nochmal), 1);
    EXPECT_EQ(nochmal, bild);
}

TEST_F(Textbildobjekte, BitmapPictureReadCachesOnlyARealPicture) {
    // Lets the module encode a real picture, so that the damaged streams below are cuts of what it
    // would store itself. This takes a slot, which is why the loop uses objektanzahl instead of
    // fixed slots.
    const QByteArray gut = [] {
        bitmapanfuegen(0, testbild(), 0, 0, 0, 0, 0, 0, 0);
        return bitmapsatz(objektanzahl)->bild;
    }();
    // The cut at 33 bytes leaves the 8-byte signature and the 25-byte header chunk: the size is
    // known, but there are no pixels.
    const QByteArray faelle[] = {
        {},                                    // empty picture
        gut.left(gut.size() / 2),              // cut short
        gut.left(33),                          // header only
        QByteArray("\x89PNG\r\n\x1a\nMUELL"),  // signature and rubbish
        QByteArray(5000, '\xff'),
    };
    for (const QByteArray& png : faelle) {
        bitmapstreamanfuegen(0, png, 0, 0, 0, 0, 0, 0, 1);
        // Starts as a real picture, so the null check proves that a failed decode clears the
        // output. The return value is still 1, because it tells that the slot is a bitmap and not
        // that the picture could be read.
        QImage bild = testbild();
        EXPECT_EQ(bitmapbildlesen(objektanzahl, bild), 1);
        EXPECT_TRUE(bild.isNull()) << png.size();
        EXPECT_EQ(bitmapsatz(objektanzahl)->cachegueltig, 0) << png.size();
    }
    bitmapstreamanfuegen(0, gut, 0, 0, 0, 0, 0, 0, 0);
    QImage bild;
    bitmapbildlesen(objektanzahl, bild);
    EXPECT_EQ(bild.format(), QImage::Format_BGR888);
    EXPECT_EQ(bild.size(), QSize(7, 5));
    EXPECT_EQ(bitmapsatz(objektanzahl)->cachegueltig, 1);
}

TEST_F(Textbildobjekte, BitmapPictureReplacedAtHighestCompression) {
    bitmapanfuegen(0, testbild(), 0, 0, 0, 0, 0, 0, 0);
    QImage bild;
    bitmapbildlesen(1, bild);
    ASSERT_EQ(bitmapsatz(1)->cachegueltig, 1);
    // Another size as well as other pixels, so an old picture left in the cache could not pass for
    // the new one.
    const QImage neu = testbild(3, 9);
    bitmapbildsetzen(1, neu);
    // Setting a picture must drop the cached one. Otherwise the next read would still return the
    // old pixels although the record holds new bytes.
    EXPECT_EQ(bitmapsatz(1)->cachegueltig, 0);
    EXPECT_EQ(zlibflevel(bitmapsatz(1)->bild), 3);  // maximum
    bitmapbildlesen(1, bild);
    EXPECT_EQ(bild.convertToFormat(QImage::Format_RGB32), neu);
}

TEST_F(Textbildobjekte, BitmapStreamsAreCopiedOut) {
    // The bytes are no PNG at all, yet they come back unchanged: this path stores and returns them
    // without decoding.
    bitmapstreamanfuegen(3, "PNGDATEN", 1, 2, 3, 4, 5, 6, 1);
    Ecken e;
    std::uint8_t t = 0;
    QByteArray png = "alt";
    bitmapstreamlesen(1, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, t, png);
    EXPECT_EQ(png, "PNGDATEN");
    EXPECT_EQ(e, (Ecken{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t, 1);
    // Without a mask the reader returns 0 and also empties the output, so the caller does not go
    // on with its old content.
    QByteArray maske = "alt";
    EXPECT_EQ(bitmapmaskestreamlesen(1, maske), 0);
    EXPECT_TRUE(maske.isEmpty());
    EXPECT_FALSE(bitmapmaskepruefen(1));
    EXPECT_TRUE(bitmapmaskelesen(1).isNull());
}

TEST_F(Textbildobjekte, MaskSetAndCleared) {
    bitmapanfuegen(0, testbild(), 0, 0, 0, 0, 0, 0, 0);
    // The second bitmap gets the same mask and serves as a control: clearing the mask of slot 1
    // must not touch it.
    bitmapanfuegen(0, testbild(), 0, 0, 0, 0, 0, 0, 0);
    const QImage maske = testbild(4, 4);
    bitmapmaskesetzen(1, maske);
    bitmapmaskesetzen(2, maske);
    EXPECT_TRUE(bitmapmaskepruefen(1));
    EXPECT_EQ(bitmapsatz(1)->transparent, 1);
    EXPECT_EQ(bitmapmaskelesen(1).convertToFormat(QImage::Format_RGB32), maske);
    QByteArray bmp;
    EXPECT_EQ(bitmapmaskestreamlesen(1, bmp), 1);
    EXPECT_TRUE(bmp.startsWith("BM"));

    // A null picture removes the mask and switches transparency off with it, just as setting a
    // mask switched it on.
    bitmapmaskesetzen(1, QImage());
    EXPECT_FALSE(bitmapmaskepruefen(1));
    EXPECT_EQ(bitmapsatz(1)->transparent, 0);
    EXPECT_TRUE(bitmapmaskepruefen(2));
    EXPECT_EQ(bitmapsatz(2)->transparent, 1);
    EXPECT_EQ(bitmapsatz(2)->maske, alsbmp(maske));
}

TEST_F(Textbildobjekte, BitmapCornersAndTransparencyInStoredUnits) {
    zoomfaktor = 3;
    bitmapanfuegen(0, testbild(), 0, 0, 0, 0, 0, 0, 0);
    bitmapkoordinatensetzen(1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    // At zoom 3 the values come back unscaled: the setter takes stored units, while bitmapanfuegen
    // multiplies by the zoom. Passing drawing units to the wrong one of the two gives corners off
    // by that factor.
    EXPECT_EQ(bitmapecken(1), (Ecken{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
    bitmaptransparenzsetzen(1, 1);
    EXPECT_EQ(bitmapsatz(1)->transparent, 1);
}

TEST_F(Textbildobjekte, BitmapDuplicateIsCompleteAndLast) {
    zoomfaktor = 3;
    aktfolie = 4;
    aktplanteil = 2;
    naechstesbitmapfuellung = 1;
    bitmapanfuegen(77, testbild(), 0, 0, 0, 0, 0, 0, 1);
    bitmapkoordinatensetzen(1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    bitmapmaskesetzen(1, testbild(2, 2));
    // The current layer and plan part differ from those of the source, and the line takes slot 2.
    // The copy must therefore bring its own 4 and 2 along and go to the end as slot 3, not next to
    // its source.
    aktfolie = aktplanteil = 9;
    linieanfuegen(0, 0, 0, 1, 1);
    const std::int32_t neu = bitmapduplizieren(1);
    ASSERT_EQ(neu, 3);
    EXPECT_EQ(objektanzahl, 3);
    // The source became a fill through a flag that bitmapanfuegen reset, so the copy can only have
    // its kind from the source.
    EXPECT_EQ(objekttyplesen(3), oaFuellung);
    const TBitmapdaten &a = *bitmapsatz(1), &b = *bitmapsatz(3);
    EXPECT_EQ(bitmapecken(3), bitmapecken(1));
    EXPECT_EQ(b.bild, a.bild);
    EXPECT_EQ(b.maske, a.maske);
    EXPECT_EQ(b.wert, 77);
    EXPECT_EQ(b.hatmaske, 1);
    EXPECT_EQ(b.transparent, 1);
    EXPECT_EQ(b.folie, 4);
    EXPECT_EQ(b.planteil, 2);
    // The copy is a record of its own.
    bitmapmaskesetzen(3, QImage());
    EXPECT_TRUE(bitmapmaskepruefen(1));
}

// ---- Metafiles ---------------------------------------------------------

TEST_F(Textbildobjekte, MetafileStoredAndReadBack) {
    zoomfaktor = 2;
    ursprungx = 50;
    aktfolie = 1;
    aktplanteil = 3;
    const QByteArray emf = emfkopf(0, 0, 2540, 1270);
    metafileanfuegen(5, platform::Metafile(emf), 1, 2, 3, 4, 5, 6);
    ASSERT_EQ(objekttyplesen(1), oaMetafile);
    // Scaled by 2 without the x origin of 50, like bitmaps.
    EXPECT_EQ(metafileecken(1), (Ecken{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(metafilesatz(1)->wert, 5);
    EXPECT_EQ(metafilesatz(1)->folie, 1);
    EXPECT_EQ(metafilesatz(1)->planteil, 3);
    Ecken e;
    platform::Metafile mf;
    metafilelesen(1, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, mf);
    EXPECT_EQ(e, metafileecken(1));
    EXPECT_EQ(mf.data(), emf);
    // Frame units are hundredths of a millimetre: 2540 is one inch, or 96 pixels at 96 per inch,
    // and 1270 is half of that.
    EXPECT_EQ(mf.width(), 96);
    EXPECT_EQ(mf.height(), 48);
    metafilekoordinatensetzen(1, 0.7, 0.1, 0, 0, 0, 0.3);
    EXPECT_EQ(metafileecken(1), (Ecken{0.7, 0.1, 0, 0, 0, 0.3}));
}

TEST_F(Textbildobjekte, MetafileDuplicateCopiesCornersAndBytesExactly) {
    zoomfaktor = 3;
    aktfolie = 2;
    aktplanteil = 5;
    QByteArray daten = emfkopf(0, 0, 1000, 1000);
    daten.append(QByteArray(300, '\0'));  // NUL bytes must survive
    daten.append("ende");
    metafileanfuegen(9, platform::Metafile(daten), 0, 0, 0, 0, 0, 0);
    metafilekoordinatensetzen(1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    aktfolie = aktplanteil = 7;
    const std::int32_t neu = metafileduplizieren(1);
    ASSERT_EQ(neu, 2);
    EXPECT_EQ(objekttyplesen(2), oaMetafile);
    EXPECT_EQ(metafileecken(2), metafileecken(1));
    EXPECT_EQ(metafilesatz(2)->metafile, daten);
    // The number 9 given to the source is not carried over, whereas bitmapduplizieren keeps it.
    // Layer and plan part do come from the source, not from the current 7.
    EXPECT_EQ(metafilesatz(2)->wert, 0);
    EXPECT_EQ(metafilesatz(2)->folie, 2);
    EXPECT_EQ(metafilesatz(2)->planteil, 5);
}

TEST(Metafile, SizeFromAnEmfHeaderOnly) {
    const struct {
        QByteArray daten;
        bool emf;
        int breite, hoehe;
    } faelle[] = {
        {emfkopf(0, 0, 2540, 1270), true, 96, 48},
        {emfkopf(100, 200, 100 + 5080, 200 + 254), true, 192, 10},
        {emfkopf(2540, 2540, 0, 0), true, 96, 96},  // a reversed frame
        {emfkopf(INT32_MIN, 0, INT32_MAX, 10), false, 0, 0},
        {emfkopf(0, 0, 2540, 1270).left(60), false, 0, 0},                        // cut short
        {QByteArray("\xd7\xcd\xc6\x9a", 4) + QByteArray(40, '\0'), false, 0, 0},  // WMF
        {{}, false, 0, 0},
    };
    for (const auto& f : faelle) {
        platform::Metafile mf(f.daten);
        EXPECT_EQ(mf.isEnhanced(), f.emf) << f.daten.size();
        EXPECT_EQ(mf.width(), f.breite) << f.daten.size();
        EXPECT_EQ(mf.height(), f.hoehe) << f.daten.size();
        EXPECT_EQ(mf.data(), f.daten);
    }
}

// ---- Other kinds ---------------------------------------------------------

TEST_F(Textbildobjekte, RoutinesLeaveSlotsOfOtherKindsAlone) {
    linieanfuegen(1, 1, 2, 3, 4);                                     // 1
    textanfuegen("t", "Arial", 1, 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);  // 2
    const std::int32_t fliess = einfliestext("f");                    // 3
    bitmapanfuegen(0, testbild(), 1, 1, 1, 1, 1, 1, 0);               // 4
    metafileanfuegen(0, platform::Metafile("m"), 1, 1, 1, 1, 1, 1);   // 5
    ASSERT_EQ(fliess, 3);
    // Appending set the mark. Cleared here, it shows at the end whether one of the calls on a
    // wrong slot marked the drawing as changed.
    zeichnunggeaendert = 0;
    const std::int32_t anzahl = objektanzahl;

    // Each loop leaves out the slot of its own kind and adds 0 and 99, which lie outside the list.
    // The values -7 and "-" are markers that must survive, as the routines are to leave their
    // outputs alone on such slots.
    for (std::int32_t s : {1, 3, 4, 5, 0, 99}) {
        Rahmen r;
        r.x[1] = -7;
        textrahmenberechnen(s, r.x[0], r.y[0], r.x[1], r.y[1], r.x[2], r.y[2], r.x[3], r.y[3]);
        EXPECT_EQ(r.x[1], -7) << s;
        double x = -7, y = -7;
        QString text = "-";
        textlesen(s, x, y, text);
        EXPECT_EQ(text, "-");
    }
    for (std::int32_t s : {1, 2, 4, 5, 0, 99}) {
        fliestextformatsetzen(s, "X", 1, 1, 1, 1, 1, 1, 1, 1);
        fliestextgroessesetzen(s, 99);
        fliestextersetzen(s, "X", 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
        Rahmen r;
        r.x[1] = -7;
        fliestextrahmenberechnen(s, r.x[0], r.y[0], r.x[1], r.y[1], r.x[2], r.y[2], r.x[3], r.y[3]);
        EXPECT_EQ(r.x[1], -7) << s;
    }
    for (std::int32_t s : {1, 2, 3, 5, 0, 99}) {
        bitmapkoordinatensetzen(s, 9, 9, 9, 9, 9, 9);
        bitmapmaskesetzen(s, testbild());
        bitmapbildsetzen(s, testbild());
        bitmaptransparenzsetzen(s, 1);
        QImage bild = testbild();
        EXPECT_EQ(bitmapbildlesen(s, bild), 0);
        EXPECT_FALSE(bitmapmaskepruefen(s));
        EXPECT_EQ(bitmapduplizieren(s), 0);
    }
    for (std::int32_t s : {1, 2, 3, 4, 0, 99}) {
        metafilekoordinatensetzen(s, 9, 9, 9, 9, 9, 9);
        EXPECT_EQ(metafileduplizieren(s), 0);
    }
    EXPECT_EQ(objektanzahl, anzahl);
    EXPECT_EQ(zeichnunggeaendert, 0);
    // The records still hold the values they were appended with. The setters above passed 9, 99 or
    // "X", so a write into a record of another kind would show here.
    EXPECT_EQ(textsatz(2)->x, 1);
    EXPECT_EQ(fliestextsatz(3)->fontname, "Arial");
    EXPECT_EQ(fliestextsatz(3)->groesse, 10);
    EXPECT_EQ(bitmapecken(4), (Ecken{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(bitmapsatz(4)->hatmaske, 0);
    EXPECT_EQ(metafileecken(5), (Ecken{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(liniensatz(1)->x2, 3);
}

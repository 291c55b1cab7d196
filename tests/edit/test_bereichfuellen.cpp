// The pixel-based region fill on the real window: the region found on a
// rendering of the view becomes a keyed bitmap fill exactly over it, read
// back from the store and from the redrawn screen; one undo step per fill,
// none for a click on the fill colour or a fill that fails.
#include <QAbstractButton>

#include "edit/bereichfuellen.h"
#include "model/global.h"
#include "model/textbildobjekte.h"
#include "shell/ueberlagerungen.h"
#include "tools/werkzeugfixture.h"

namespace {

using platform::COLORREF;

constexpr COLORREF gruen = platform::rgb(0, 160, 80);
constexpr COLORREF weiss = 0xFFFFFF;

COLORREF pixel(const QImage& bild, int x, int y) {
    return platform::fromQColor(bild.pixelColor(x, y)) & 0xFFFFFF;
}

// The corners of a fill against the expected box, view pixels.
void eckengleich(const QRectF& ist, const QRectF& soll) {
    EXPECT_NEAR(ist.left(), soll.left(), 1e-6);
    EXPECT_NEAR(ist.top(), soll.top(), 1e-6);
    EXPECT_NEAR(ist.right(), soll.right(), 1e-6);
    EXPECT_NEAR(ist.bottom(), soll.bottom(), 1e-6);
}

class Bereichfuellen : public Werkzeuglauf {
protected:
    void SetUp() override {
        Werkzeuglauf::SetUp();
        werkzeug(141);
        aktflaechenfarbe = gruen;
        referenzpunktzeigen = 0;
        // The probes outside an outline expect the background, not a grid dot.
        rasterzeigen = 0;
    }
    void TearDown() override {
        aktflaechenfarbe = 16581375;
        referenzpunktzeigen = 1;
        rasterzeigen = 1;
        doppelpufferung = 1;
        Werkzeuglauf::TearDown();
    }

    // A closed rectangle outline of four lines, view pixels, one undo step.
    static void rechteck(int x1, int y1, int x2, int y2, COLORREF farbe = 0) {
        undoschrittbeginnen();
        linieanfuegen(farbe, x1, y1, x2, y1);
        undoneuesobjekt(objektanzahl);
        linieanfuegen(farbe, x2, y1, x2, y2);
        undoneuesobjekt(objektanzahl);
        linieanfuegen(farbe, x2, y2, x1, y2);
        undoneuesobjekt(objektanzahl);
        linieanfuegen(farbe, x1, y2, x1, y1);
        undoneuesobjekt(objektanzahl);
    }
    // An empty drawing in the running window (the view stays as it is).
    static void leeren() {
        alleobjekteloeschen();
        undo_init();
    }
    void zeichnen() {
        teilneuzeichnen = 0;
        fenster->Figurzeichnen();
    }

    // The fill the last click made: its picture and its corners in view
    // pixels (left, top, right, bottom).
    struct Fuellung {
        QImage bild;
        QRectF ecken;
        std::uint8_t transparent = 0;
    };
    static Fuellung fuellung(std::int32_t slot) {
        Fuellung f;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
        bitmaplesen(slot, x1, y1, x2, y2, x3, y3, f.transparent, f.bild);
        const auto px = [](double v) { return (v - ursprungx) / zoomfaktor; };
        const auto py = [](double v) { return (v - ursprungy) / zoomfaktor; };
        EXPECT_DOUBLE_EQ(y1, y2);
        EXPECT_DOUBLE_EQ(x1, x3);
        f.ecken = QRectF(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y3)));
        return f;
    }
    // Pixels of the colour in the picture, and their box.
    static int zaehlen(const QImage& bild, COLORREF farbe, QRect* box = nullptr) {
        int n = 0;
        QRect r;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (pixel(bild, x, y) == farbe) {
                    ++n;
                    r |= QRect(x, y, 1, 1);
                }
        if (box) *box = r;
        return n;
    }
    QAbstractButton* genauigkeit() const {
        return fenster->findChild<QAbstractButton*>(QStringLiteral("CheckBox16"));
    }
};

// The inside of a rectangle and nothing else, whatever colour bounds it:
// also the two colours an earlier marker-colour fill would have swallowed.
TEST_F(Bereichfuellen, FillsExactlyTheInsideOfARectangle) {
    for (const COLORREF rand : {COLORREF{0}, platform::rgb(2, 129, 254), platform::rgb(3, 131, 253),
                                platform::rgb(200, 30, 30)}) {
        SCOPED_TRACE(rand);
        leeren();
        rechteck(100, 100, 200, 180, rand);
        zeichnen();
        const std::int32_t vorher = objektanzahl;
        const std::int8_t stufe = aktundostufe;
        bereichfuellen(150, 140);
        ASSERT_EQ(objektanzahl, vorher + 1);
        EXPECT_EQ(objekttyplesen(objektanzahl), oaFuellung);
        EXPECT_EQ(aktundostufe, stufe + 1);
        EXPECT_EQ(naechstesbitmapfuellung, 0);
        const Fuellung f = fuellung(objektanzahl);
        EXPECT_EQ(f.transparent, 1);
        // Inside 101..199 x 101..179, one pixel of margin around it.
        eckengleich(f.ecken, QRectF(100, 100, 101, 81));
        ASSERT_EQ(f.bild.width(), 101);
        ASSERT_EQ(f.bild.height(), 81);
        QRect box;
        EXPECT_EQ(zaehlen(f.bild, gruen, &box), 99 * 79);
        EXPECT_EQ(box, QRect(1, 1, 99, 79));
        EXPECT_EQ(zaehlen(f.bild, weiss), 101 * 81 - 99 * 79);
        EXPECT_EQ(pixel(f.bild, 0, f.bild.height() - 1), weiss);
        // Redrawn: the fill shows inside, keyed out over the outline and outside.
        const QImage b = bild();
        EXPECT_EQ(pixel(b, 150, 140), gruen);
        EXPECT_EQ(pixel(b, 101, 101), gruen);
        EXPECT_EQ(pixel(b, 199, 179), gruen);
        // The screen shows outlines in their display colour.
        EXPECT_NE(pixel(b, 100, 140), gruen);
        EXPECT_NE(pixel(b, 150, 180), gruen);
        EXPECT_EQ(pixel(b, 99, 140), weiss);
        EXPECT_EQ(pixel(b, 150, 181), weiss);
    }
}

// An outline open at the top: the fill runs out to the whole background of
// the view, its last column and row included.
TEST_F(Bereichfuellen, OpenOutlineLeaksToTheViewsEdges) {
    undoschrittbeginnen();
    for (const auto& l :
         {QLine(100, 100, 100, 180), QLine(100, 180, 200, 180), QLine(200, 180, 200, 100)}) {
        linieanfuegen(0, l.x1(), l.y1(), l.x2(), l.y2());
        undoneuesobjekt(objektanzahl);
    }
    zeichnen();
    const int b = flaeche->width(), h = flaeche->height();
    bereichfuellen(150, 140);
    ASSERT_EQ(objekttyplesen(objektanzahl), oaFuellung);
    const Fuellung f = fuellung(objektanzahl);
    eckengleich(f.ecken, QRectF(0, 0, b, h));
    ASSERT_EQ(f.bild.width(), b);
    ASSERT_EQ(f.bild.height(), h);
    for (const QPoint p : {QPoint(150, 140), QPoint(150, 20), QPoint(0, 0), QPoint(b - 1, 0),
                           QPoint(b - 1, h - 1), QPoint(1, h - 1)})
        EXPECT_EQ(pixel(f.bild, p.x(), p.y()), gruen) << p.x() << "," << p.y();
    EXPECT_EQ(pixel(f.bild, 100, 140), weiss);
    EXPECT_EQ(pixel(f.bild, 0, h - 1), weiss);  // the key
    EXPECT_EQ(pixel(bild(), b - 1, h - 1), gruen);
}

// A click on a pixel of the fill colour adds nothing, asks nothing and
// leaves the screen as it was (the reference point mark too); one of
// another colour fills.
TEST_F(Bereichfuellen, ClickOnTheFillColourDoesNothing) {
    struct Fall {
        COLORREF flaechenfarbe;
        bool gefuellt;
    } faelle[] = {{0x00FF00, false}, {gruen, true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.flaechenfarbe);
        leeren();
        gefuelltesrechteck(100, 100, 200, 180);
        referenzpunktzeigen = 1;
        referenzpunktx = 300 + ursprungx / zoomfaktor;
        referenzpunkty = 300 + ursprungy / zoomfaktor;
        zeichnen();
        ASSERT_EQ(pixel(bild(), 150, 140), 0x00FF00u);
        aktflaechenfarbe = static_cast<std::int32_t>(fall.flaechenfarbe);
        const QImage vorher = bild();
        const std::int32_t anzahl = objektanzahl;
        const std::int8_t stufe = aktundostufe, max = maxundostufe;
        naechstesbitmapfuellung = 1;
        bereichfuellen(150, 140);
        EXPECT_EQ(naechstesbitmapfuellung, 0);
        EXPECT_FALSE(boxen.anyAsked());
        EXPECT_EQ(objektanzahl, anzahl + (fall.gefuellt ? 1 : 0));
        EXPECT_EQ(aktundostufe, stufe + (fall.gefuellt ? 1 : 0));
        if (!fall.gefuellt) {
            EXPECT_EQ(maxundostufe, max);
            EXPECT_TRUE(bild() == vorher) << "the screen changed";
        } else {
            EXPECT_EQ(pixel(bild(), 150, 140), gruen);
        }
    }
}

// The key differs from the fill: white, or black for a white fill.
TEST_F(Bereichfuellen, KeyColourIsBlackForAWhiteFill) {
    struct Fall {
        COLORREF farbe, schluessel;
        QPoint klick;
    } faelle[] = {{gruen, weiss, {150, 140}}, {weiss, 0, {350, 140}}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.farbe);
        leeren();
        rechteck(100, 100, 200, 180);
        gefuelltesrechteck(300, 100, 400, 180);
        zeichnen();
        aktflaechenfarbe = static_cast<std::int32_t>(fall.farbe);
        bereichfuellen(fall.klick.x(), fall.klick.y());
        ASSERT_EQ(objekttyplesen(objektanzahl), oaFuellung);
        const Fuellung f = fuellung(objektanzahl);
        ASSERT_FALSE(f.bild.isNull());
        const int n = zaehlen(f.bild, fall.farbe);
        EXPECT_GT(n, 90 * 70);
        EXPECT_EQ(zaehlen(f.bild, fall.schluessel), f.bild.width() * f.bild.height() - n);
        EXPECT_EQ(pixel(f.bild, 0, f.bild.height() - 1), fall.schluessel);
        EXPECT_EQ(pixel(bild(), fall.klick.x(), fall.klick.y()), fall.farbe);
        // Outside the region the view shows what was there, not the key.
        EXPECT_EQ(pixel(bild(), fall.klick.x(), 95), weiss);
    }
}

// "Füllen mit doppelter Genauigkeit": the same region over the same corners
// in twice the pixels per unit.
TEST_F(Bereichfuellen, DoublePrecisionGivesTwiceThePixelsPerUnit) {
    ASSERT_NE(genauigkeit(), nullptr);
    rechteck(100, 100, 200, 180);
    zeichnen();
    bereichfuellen(150, 140);
    const Fuellung einfach = fuellung(objektanzahl);
    undoausfuehren();
    zeichnen();
    genauigkeit()->setChecked(true);
    bereichfuellen(150, 140);
    genauigkeit()->setChecked(false);
    ASSERT_EQ(objekttyplesen(objektanzahl), oaFuellung);
    const Fuellung doppelt = fuellung(objektanzahl);
    EXPECT_NEAR(doppelt.bild.width(), 2 * doppelt.ecken.width(), 1e-6);
    EXPECT_NEAR(doppelt.bild.height(), 2 * doppelt.ecken.height(), 1e-6);
    for (const auto& [a, b] : {std::pair(doppelt.ecken.left(), einfach.ecken.left()),
                               std::pair(doppelt.ecken.top(), einfach.ecken.top()),
                               std::pair(doppelt.ecken.right(), einfach.ecken.right()),
                               std::pair(doppelt.ecken.bottom(), einfach.ecken.bottom())})
        EXPECT_NEAR(a, b, 1.0);
    const double n1 = zaehlen(einfach.bild, gruen), n2 = zaehlen(doppelt.bild, gruen);
    EXPECT_NEAR(n2 / n1, 4.0, 0.1);
}

// "Schneller Refresh" keeps its value, whichever it has.
TEST_F(Bereichfuellen, KeepsTheDoubleBufferSetting) {
    rechteck(100, 100, 200, 180);
    for (const std::uint8_t puffer : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(int(puffer));
        doppelpufferung = puffer;
        referenzpunktzeigen = 1;
        zeichnen();
        const std::int32_t vorher = objektanzahl;
        aktflaechenfarbe = puffer ? gruen : platform::rgb(10, 20, 200);
        bereichfuellen(150, 140);
        EXPECT_EQ(objektanzahl, vorher + 1);
        EXPECT_EQ(doppelpufferung, puffer);
        EXPECT_EQ(pixel(bild(), 150, 140), COLORREF(aktflaechenfarbe));
    }
}

// One fill is one undo step: undo takes the fill away, redo brings it back.
TEST_F(Bereichfuellen, OneFillIsOneUndoStep) {
    rechteck(100, 100, 200, 180);
    zeichnen();
    const std::int8_t stufe = aktundostufe;
    bereichfuellen(150, 140);
    const std::int32_t slot = objektanzahl;
    ASSERT_EQ(objekttyplesen(slot), oaFuellung);
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(maxundostufe, stufe + 1);
    EXPECT_TRUE(lebt(slot));
    undoausfuehren();
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_FALSE(lebt(slot));
    for (std::int32_t s = 1; s < slot; ++s) EXPECT_TRUE(lebt(s)) << s;
    zeichnen();
    EXPECT_EQ(pixel(bild(), 150, 140), weiss);
    redoausfuehren();
    EXPECT_TRUE(lebt(slot));
    zeichnen();
    EXPECT_EQ(pixel(bild(), 150, 140), gruen);
    // A fill after an undo drops the redo step and is one step again.
    undoausfuehren();
    zeichnen();
    aktflaechenfarbe = platform::rgb(10, 20, 200);
    bereichfuellen(150, 140);
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(maxundostufe, stufe + 1);
    EXPECT_EQ(objekttyplesen(objektanzahl), oaFuellung);
    EXPECT_TRUE(lebt(objektanzahl));
    zeichnen();
    EXPECT_EQ(pixel(bild(), 150, 140), platform::rgb(10, 20, 200));
}

// A fill that cannot be made says so and leaves no step and no object.
TEST_F(Bereichfuellen, FailureIsReportedWithoutAnUndoStep) {
    rechteck(100, 100, 200, 180);
    zeichnen();
    const int b = flaeche->width(), h = flaeche->height();
    for (const QPoint p : {QPoint(-1, 140), QPoint(150, -1), QPoint(b, 140), QPoint(150, h)}) {
        SCOPED_TRACE(p.x() * 10000 + p.y());
        boxen.clear();
        boxen.answer(platform::MsgResult::Ok);
        const std::int32_t anzahl = objektanzahl;
        const std::int8_t stufe = aktundostufe, max = maxundostufe;
        naechstesbitmapfuellung = 1;
        bereichfuellen(p.x(), p.y());
        ASSERT_EQ(boxen.asked().size(), 1u);
        EXPECT_EQ(boxen.asked()[0].text, QStringLiteral("Die Fläche konnte nicht gefüllt werden."));
        EXPECT_EQ(objektanzahl, anzahl);
        EXPECT_EQ(aktundostufe, stufe);
        EXPECT_EQ(maxundostufe, max);
        EXPECT_EQ(naechstesbitmapfuellung, 0);
    }
}

// The region search alone: 4-connected (a diagonal gap does not leak) and
// bounded by any other colour.
TEST(Bereichsuche, FourConnectedThroughADiagonalGap) {
    QImage bild(8, 8, QImage::Format_BGR888);
    bild.fill(Qt::white);
    for (int i = 0; i < 8; ++i) bild.setPixelColor(i, 7 - i, Qt::black);  // anti-diagonal
    const Fuellbereich b = bereichsuchen(bild, 0, 0);
    EXPECT_EQ(b.anzahl, 28);  // the triangle above the diagonal
    EXPECT_EQ(QRect(QPoint(b.links, b.oben), QPoint(b.rechts, b.unten)), QRect(0, 0, 7, 7));
    EXPECT_EQ(b.maske[7 * 8 + 7], 0);
    EXPECT_EQ(bereichsuchen(bild, 8, 0).anzahl, 0);
    EXPECT_EQ(bereichsuchen(bild.convertToFormat(QImage::Format_RGB32), 0, 0).anzahl, 0);
}

}  // namespace

// The single-object marking on the real window: the handles each kind gets
// (count, order, positions), the inverted squares they leave on the screen
// image and take back, the angle dimension shown by its frame with its
// redraw rectangle, and the two callers of the window's hook: the next pick
// candidate (F9) and the move panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <functional>
#include <vector>

#include "edit/objektmarkierung.h"
#include "edit/pfeilfunktionen.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/spinfeld.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/transformpanels.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

// A position in stored drawing units. Handles are kept divided by zoomfaktor, so the tests convert
// before they compare.
struct Punkt {
    double x, y;
};

// Runs against the started program window and compares both the handle list in punktpuffer and the
// pixels on the screen image. A test builds an object with a helper, marks it through vorbereiten,
// lets objektmarkierungzeigen show it, and then reads the globals and the image.
class Objektmarkierung : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        TFenster& f = starten();
        // Lets the events left over from the start run now, so that they do not disturb a picture
        // taken later.
        QCoreApplication::processEvents();
        f.Figurzeichnen();
        // A zoom other than 1 and an origin other than 0 make a forgotten conversion visible: the
        // stored point (300, 200) has the handle (150, 100) and lies on the pixel (100, 75).
        zoomfaktor = 2.0;
        ursprungx = 100;
        ursprungy = 50;
        undoschrittbeginnen();
    }
    void TearDown() override {
        // Two tests leave this at 0, because their last round runs with direct drawing.
        doppelpufferung = 1;
        transformoperationen_init();
        Programmlauf::TearDown();
    }

    static std::int32_t fertig(std::int32_t s) {
        undoneuesobjekt(s);
        return s;
    }
    static std::int32_t linie(Punkt a, Punkt b, TLinientyp typ = 1) {
        const std::int32_t s = objektanhaengen(oaLinie);
        TLiniendaten& d = *liniensatz(s);
        d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y, d.linientyp = typ, d.stift = 1;
        return fertig(s);
    }
    // Serves polygon, spline and gradient, which share one record type. Whether the outline is
    // closed depends on the caller repeating the first point at the end of p.
    static std::int32_t punkte(TObjektart art, const std::vector<Punkt>& p) {
        const std::int32_t s = objektanhaengen(art);
        Tpolygondaten& d = *polygonsatz(s);
        d.anzahl = static_cast<std::uint16_t>(p.size());
        // One entry more than the points, which stays 0 and is not counted in anzahl.
        d.x.assign(p.size() + 1, 0.0);
        d.y.assign(p.size() + 1, 0.0);
        d.punkte.assign(p.size() + 1, 0);
        for (std::size_t i = 0; i < p.size(); ++i) d.x[i] = p[i].x, d.y[i] = p[i].y;
        d.linientyp = 1;
        d.verlaufart = 3;
        return fertig(s);
    }
    // The parameter is a reference to an array of exactly four points, so a list of another length
    // does not compile.
    static std::int32_t bezier(const Punkt (&p)[4]) {
        const std::int32_t s = objektanhaengen(oaBezier);
        Tbezierdaten& d = *beziersatz(s);
        d.x1 = p[0].x, d.y1 = p[0].y, d.x2 = p[1].x, d.y2 = p[1].y;
        d.x3 = p[2].x, d.y3 = p[2].y, d.x4 = p[3].x, d.y4 = p[3].y;
        d.linientyp = 1;
        return fertig(s);
    }
    // A template because the bitmap and metafile records are different types that happen to name
    // their corner fields alike.
    template <class D>
    static void ecken(D& d, Punkt a, Punkt b, Punkt c) {
        d.x1 = a.x, d.y1 = a.y, d.x2 = b.x, d.y2 = b.y, d.x3 = c.x, d.y3 = c.y;
    }
    // Three corners describe the picture. The fourth handle is b + c - a: for (300, 200), (500,
    // 300) and (250, 400) that gives (450, 500), as the table of HandlesPerKind expects.
    static std::int32_t bild(TObjektart art, Punkt a, Punkt b, Punkt c) {
        const std::int32_t s = objektanhaengen(art);
        if (art == oaBitmap)
            ecken(*bitmapsatz(s), a, b, c);
        else
            ecken(*metafilesatz(s), a, b, c);
        return fertig(s);
    }
    static std::int32_t mass(std::uint8_t art, const Punkt (&p)[4]) {
        const std::int32_t s = objektanhaengen(oaBemassung);
        tmessdaten& m = *vermassungssatz(s);
        m.x1 = p[0].x, m.y1 = p[0].y, m.x2 = p[1].x, m.y2 = p[1].y;
        m.x3 = p[2].x, m.y3 = p[2].y, m.x4 = p[3].x, m.y4 = p[3].y;
        m.art = art;
        m.fontname = QStringLiteral("Arial");
        m.texthoehe = 3.5f;
        return fertig(s);
    }
    static std::int32_t bogen() {
        boganfuegen(0, 150, 150, 30, 30, 0, 0, 0);
        // The slot is taken from objektanzahl, since the arc was appended last.
        return fertig(objektanzahl);
    }
    // Takes three slots in a row, start, line and end, and returns the first, which stands for the
    // group when it is marked.
    static std::int32_t gruppe() {
        const std::int32_t anfang = fertig(objektanhaengen(oaGruppenanfang));
        linie({300, 200}, {400, 300});
        fertig(objektanhaengen(oaGruppenende));
        return anfang;
    }

    // Marks the slot as the pointer tool's click does before it shows it.
    static void vorbereiten(std::int32_t s) {
        // The old selection and its frame go first, so that the mark set below is the one that
        // remains.
        auswahlaufhebenstill();
        hookrufen(shellhooks.rahmenloeschen);
        gewaehltesobjekt1 = s;
        markierungen[s] = 1;
        // A group is picked whole.
        for (std::int32_t i = s + 1, tiefe = 1;
             objektarten[s] == oaGruppenanfang && tiefe > 0 && i <= objektanzahl; ++i) {
            // Counts nesting, so that the end of an inner group does not stop the loop. For
            // gruppe() the depth stays 1 at the line and falls to 0 at the end slot, which is
            // still marked because marking follows the count. For an object that is no group the
            // loop does not run.
            tiefe += objektarten[i] == oaGruppenanfang ? 1
                     : objektarten[i] == oaGruppenende ? -1
                                                       : 0;
            markierungen[i] = 1;
        }
    }
    static void markieren(std::int32_t s, std::uint8_t erweitern = 0) {
        vorbereiten(s);
        objektmarkierungzeigen(erweitern);
    }
    // A deep copy, so that the picture keeps its state while drawing on the screen image goes on.
    QImage schirm() const { return fenster->zeichenflaeche()->bildschirm().copy(); }
    // Counts the pixels that differ over the size of a; b must be at least as large.
    static int unterschiede(const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // The pixel at p is the inverse of its upper left neighbour: the corner
    // of a square drawn on an even background.
    static bool invertiert(const QImage& b, QPoint p) {
        // The exclusive-or flips the three colour bytes and leaves alpha alone. p must be at least
        // (1, 1), because the neighbour is read too.
        return (b.pixel(p) ^ 0xFFFFFFu) == b.pixel(p - QPoint(1, 1));
    }
    // The screen pixel of handle i.
    static QPoint griffpixel(int i) {
        // punktpuffer is already divided by the zoom, so the origin must be divided as well before
        // it is subtracted: 300 / 2 - 100 / 2 gives pixel 100.
        return {static_cast<int>(std::lround(punktpuffer[5][i] - ursprungx / zoomfaktor)),
                static_cast<int>(std::lround(punktpuffer[6][i] - ursprungy / zoomfaktor))};
    }
};

}  // namespace

TEST_F(Objektmarkierung, HandlesPerKind) {
    struct Fall {
        const char* name;
        std::function<std::int32_t()> anlegen;
        bool griffe;                 // shown as a single object with handles
        std::vector<Punkt> geladen;  // stored units, index 0 = handle 1
        int anzahl;                  // griffanzahl
        int quadrate;                // squares left on the screen
    };
    // For most dimensions the handles are not in the order of the points: P3 and P4 come first,
    // then P1 and P2. The height is different, with P1, P3 and P4 and no P2.
    const Punkt m1[4] = {{300, 200}, {500, 200}, {300, 300}, {500, 300}};
    const Punkt m7[4] = {{300, 200}, {350, 250}, {400, 300}, {600, 300}};
    const Punkt m12[4] = {{300, 200}, {0, 0}, {400, 300}, {500, 350}};
    const Punkt m10[4] = {{300, 300}, {500, 300}, {300, 200}, {40, 0}};
    const Punkt bz[4] = {{300, 200}, {350, 400}, {450, 180}, {500, 380}};
    // The repeated first point closes this outline. The polygon then gets four handles, while the
    // spline keeps five.
    const std::vector<Punkt> quadrat = {{300, 200}, {500, 200}, {500, 400}, {300, 400}, {300, 200}};
    const std::vector<Punkt> offen = {{300, 200}, {500, 200}, {500, 400}, {300, 400}, {320, 220}};
    const Fall faelle[] = {
        {"line",
         [] {
             return linie({300, 200}, {500, 400});
         },
         true,
         {{300, 200}, {500, 400}},
         2,
         2},
        {"help line 60",
         [] {
             // Type 60 counts as shown with handles although it has none, so griffeangezeigt is 1
             // while griffanzahl is 0. Type 55 below behaves like an ordinary line.
             return linie({300, 200}, {500, 400}, 60);
         },
         true,
         {},
         0,
         0},
        {"help line 55",
         [] {
             return linie({300, 200}, {500, 400}, 55);
         },
         true,
         {{300, 200}, {500, 400}},
         2,
         2},
        {"closed polygon",
         [&] { return punkte(oaPolygon, quadrat); },
         true,
         {quadrat.begin(), quadrat.end() - 1},
         4,
         4},
        {"open polygon", [&] { return punkte(oaPolygon, offen); }, true, offen, 5, 5},
        // Its first and last handle coincide: the two squares cancel.
        {"closed spline", [&] { return punkte(oaSpline, quadrat); }, true, quadrat, 5, 3},
        {"gradient", [&] { return punkte(oaVerlauf, offen); }, true, offen, 5, 5},
        {"bezier", [&] { return bezier(bz); }, true, {bz[0], bz[1], bz[2], bz[3]}, 4, 4},
        {"rotated bitmap",
         [] {
             return bild(oaBitmap, {300, 200}, {500, 300}, {250, 400});
         },
         true,
         {{300, 200}, {500, 300}, {250, 400}, {450, 500}},
         4,
         4},
        {"metafile",
         [] {
             return bild(oaMetafile, {300, 200}, {500, 300}, {250, 400});
         },
         true,
         {{300, 200}, {500, 300}, {250, 400}, {450, 500}},
         4,
         4},
        // Three shown; P2 rides along for the write-back.
        {"linear dimension", [&] { return mass(2, m1); }, true, {m1[2], m1[3], m1[0], m1[1]}, 3, 3},
        {"radius dimension", [&] { return mass(6, m1); }, true, {m1[2], m1[3], m1[0], m1[1]}, 3, 3},
        {"arrow", [&] { return mass(7, m7); }, true, {m7[2], m7[3], m7[0], m7[1]}, 2, 2},
        {"height", [&] { return mass(12, m12); }, true, {m12[0], m12[2], m12[3]}, 3, 3},
        {"angle dimension", [&] { return mass(10, m10); }, false, {}, 0, 0},
        {"arc", [] { return bogen(); }, false, {}, 0, 0},
        {"group", [] { return gruppe(); }, false, {}, 0, 0},
    };
    // Both ways of drawing must leave the same squares; they differ in the call that takes them
    // away again.
    for (const std::uint8_t puffer : {1, 0}) {
        doppelpufferung = puffer;
        fenster->Figurzeichnen();
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (puffer ? " buffered" : " direct"));
            // The model is not emptied between cases, so objects pile up. That does no harm,
            // because a case compares two pictures taken after its own object was added.
            const std::int32_t s = f.anlegen();
            vorbereiten(s);
            // Whatever a handle list held before must not show through.
            punktpuffer[5].fill(-12345.0);
            punktpuffer[6].fill(-12345.0);
            // Set to a mode that the marking does not use, so the check for Xor further down shows
            // that the marking set its pen itself.
            fenster->zeichenflaeche()->leinwandzustand().pen.mode = platform::PenMode::Copy;
            // Taken after vorbereiten, which has erased the previous case's marking, and before
            // the new one appears.
            const QImage vorher = schirm();
            objektmarkierungzeigen(0);
            if (!f.griffe) {
                EXPECT_EQ(griffeangezeigt, 0);
                EXPECT_EQ(griffanzahl, 0);
                EXPECT_EQ(auswahlvorhanden, 1) << "an ordinary selection";
                EXPECT_LT(auswahlxmin, auswahlxmax);
                continue;
            }
            EXPECT_EQ(griffeangezeigt, 1);
            EXPECT_EQ(griffanzahl, f.anzahl);
            for (std::size_t i = 0; i < f.geladen.size(); ++i) {
                EXPECT_DOUBLE_EQ(punktpuffer[5][i], f.geladen[i].x / zoomfaktor) << i;
                EXPECT_DOUBLE_EQ(punktpuffer[6][i], f.geladen[i].y / zoomfaktor) << i;
            }
            // Each square is an inverted outline of 7 x 7 pixels.
            const QImage mit = schirm();
            // The outline of a 7 x 7 square has 4 * 7 - 4 = 24 pixels. The closed spline therefore
            // changes 3 * 24 = 72 pixels, although it has five handles.
            EXPECT_EQ(unterschiede(vorher, mit), 24 * f.quadrate);
            // Looks at handles that are loaded but not counted, such as the third and fourth of
            // the arrow. The pixel is the upper left corner that a square around them would have.
            for (std::size_t i = f.anzahl; i < f.geladen.size(); ++i) {
                const QPoint p = griffpixel(int(i)) + QPoint(-3, -3);
                EXPECT_EQ(vorher.pixel(p), mit.pixel(p)) << "hidden handle " << i << " drawn";
            }
            const platform::CanvasState& z = fenster->zeichenflaeche()->leinwandzustand();
            // Exclusive-or makes a second drawing undo the first, and the clear brush keeps the
            // inside of the square untouched.
            EXPECT_EQ(z.pen.mode, platform::PenMode::Xor);
            EXPECT_EQ(z.pen.width, 1);
            EXPECT_EQ(z.brush.style, platform::BrushStyle::Clear);
            // Drawn again they are gone.
            if (puffer)
                griffezeichnen();
            else
                griffeentfernen();
            // The whole picture is compared, so a single pixel left behind fails the case.
            EXPECT_TRUE(schirm() == vorher);
        }
    }
}

TEST_F(Objektmarkierung, DimensionDragValues) {
    const Punkt m1[4] = {{300, 200}, {500, 200}, {300, 300}, {500, 300}};
    markieren(mass(3, m1));
    // P3 lies 100 stored units below P1, which at zoom 2 gives 50.
    EXPECT_DOUBLE_EQ(griffabstand, 50.0);
    // P1 -> P2 points right (0), P1 -> P3 down the screen (270).
    EXPECT_FLOAT_EQ(griffwinkeldifferenz, -270.0f);
    const Punkt m7[4] = {{300, 200}, {350, 250}, {400, 300}, {600, 300}};
    markieren(mass(8, m7));
    // For this kind the variable holds no angle from the points: 100 is the distance of 200
    // between P3 and P4, divided by the zoom.
    EXPECT_FLOAT_EQ(griffwinkeldifferenz, 100.0f);
}

TEST_F(Objektmarkierung, TheBoxIsTheMarkedObjects) {
    markieren(bild(oaBitmap, {300, 200}, {500, 300}, {250, 400}));
    // The box is in stored units, not divided by the zoom. Its lower edge, 500, comes from the
    // fourth corner (450, 500), which the record does not hold.
    EXPECT_DOUBLE_EQ(auswahlxmin, 250.0);
    EXPECT_DOUBLE_EQ(auswahlymin, 200.0);
    EXPECT_DOUBLE_EQ(auswahlxmax, 500.0);
    EXPECT_DOUBLE_EQ(auswahlymax, 500.0);
    EXPECT_EQ(bildobjekt, objektanzahl);
}

TEST_F(Objektmarkierung, AngleDimensionRedrawsItsAreaAndShowsTheFrame) {
    const Punkt m10[4] = {{300, 300}, {500, 300}, {300, 200}, {40, 0}};
    const std::int32_t s = mass(10, m10);
    markieren(s);
    EXPECT_EQ(griffeangezeigt, 0);
    EXPECT_EQ(rahmengezeichnet, 1);
    EXPECT_EQ(teilneuzeichnen, 0) << "the redraw took the rectangle";
    // The rectangle is the box divided by the zoom and widened by 10 on each side, without
    // subtracting the origin.
    EXPECT_EQ(neuzeichnenlinks, std::lround(auswahlxmin / zoomfaktor) - 10);
    EXPECT_EQ(neuzeichnenoben, std::lround(auswahlymin / zoomfaktor) - 10);
    EXPECT_EQ(neuzeichnenrechts, std::lround(auswahlxmax / zoomfaktor) + 10);
    EXPECT_EQ(neuzeichnenunten, std::lround(auswahlymax / zoomfaktor) + 10);

    // Widening keeps a larger rectangle pending.
    neuzeichnenlinks = neuzeichnenoben = -500;
    neuzeichnenrechts = neuzeichnenunten = 5000;
    // With erweitern set, the new area is joined to the pending one, so the larger bounds stay.
    // The call with 0 below replaces them by the object's own area.
    markieren(s, 1);
    EXPECT_EQ(neuzeichnenlinks, -500);
    EXPECT_EQ(neuzeichnenunten, 5000);
    markieren(s, 0);
    EXPECT_EQ(neuzeichnenlinks, std::lround(auswahlxmin / zoomfaktor) - 10);
}

TEST_F(Objektmarkierung, NextCandidateShowsItsHandles) {
    const std::int32_t a = linie({300, 200}, {500, 400});
    const std::int32_t b = linie({300, 400}, {500, 200});
    trefferliste[1] = a;
    trefferliste[2] = b;
    // The hit list is filled from index 1, and trefferanzahl stands one past the last entry.
    // trefferindex 2 makes b the next candidate.
    trefferanzahl = 3;
    trefferindex = 2;
    ASSERT_TRUE(naechstesobjektsuchen());
    EXPECT_EQ(gewaehltesobjekt1, b);
    EXPECT_EQ(griffeangezeigt, 1);
    ASSERT_EQ(griffanzahl, 2);
    EXPECT_DOUBLE_EQ(punktpuffer[5][0], 150.0);
    // Tells the two lines apart: the first handle of b has y = 400 / 2 = 200, that of a would have
    // 100.
    EXPECT_DOUBLE_EQ(punktpuffer[6][0], 200.0);
    // The redraw after it keeps the squares on the screen.
    const QImage s = schirm();
    const QPoint ecke = griffpixel(0) + QPoint(-3, -3);
    EXPECT_TRUE(invertiert(s, ecke));
}

TEST_F(Objektmarkierung, MovePanelTakesTheHandlesAlong) {
    for (const std::uint8_t puffer : {1, 0}) {
        SCOPED_TRACE(int(puffer));
        doppelpufferung = puffer;
        transformoperationen_init();
        fenster->transformfreigabe();
        const std::int32_t s = linie({300, 200}, {500, 200});
        fenster->Figurzeichnen();
        markieren(s);
        // Kept from before the move, to find both the expected new handle and the place where the
        // old square was.
        const double x0 = punktpuffer[5][0];
        fenster->ToolButton36Click();

        fenster->findChild<platform::Spinfeld*>("FSpinEdit12")->setValue(10);
        // Read from the program and not worked out here, so the test does not depend on how the
        // field's value is scaled.
        const double u = verschiebungx;
        fenster->SpeedButton25Click();
        EXPECT_EQ(griffeangezeigt, 1);
        ASSERT_EQ(griffanzahl, 2);
        EXPECT_DOUBLE_EQ(liniensatz(s)->x1, 300.0 + u);
        // The object moves by u in stored units, its handle by u / zoomfaktor.
        EXPECT_DOUBLE_EQ(punktpuffer[5][0], x0 + u / zoomfaktor);
        // One square at each end, none left where they were.
        const QImage nachher = schirm();
        const QPoint neu = griffpixel(0) + QPoint(-3, -3);
        EXPECT_TRUE(invertiert(nachher, neu));
        // The old corner is computed like griffpixel, but from x0. The move is horizontal, so the
        // row is the same as for the new corner.
        const QPoint alt(std::lround(x0 - ursprungx / zoomfaktor) - 3, neu.y());
        EXPECT_FALSE(invertiert(nachher, alt));
        // Ends the marking before the next round switches the way of drawing.
        auswahlaufheben();
    }
}

/*
 * Tests how the model evaluates a selection: its boxes, kind flags, command states, redraw
 * rectangle and the preview's timing trial. Each test builds objects through small helpers that
 * return slot numbers, marks slots in the global arrays, calls a routine such as auswahlauswerten
 * or auswahlaufheben, and reads the results back from globals. Calls meant for the main window go
 * to hooks that the fixture turns into counters. Since the state is global, the order matters: set
 * up, mark, evaluate, then compare before the next call overwrites the box.
 */
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/gruppen.h"
#include "model/kurven.h"
#include "model/massgeometrie.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vermassung.h"
#include "modellfixture.h"

namespace {

// Start value of an empty box: minima at +1e9 and maxima at -1e9, so the first point that is
// merged in sets all four limits.
constexpr double leer = 1e9;

// What the selection asked of the main window.
struct Aufrufe {
    // The first four counters form two pairs: the hook's argument true counts on aktiv or
    // bitmapan, false on inaktiv or bitmapaus. A test can therefore tell "not called" from "called
    // to switch off".
    int aktiv = 0;
    int inaktiv = 0;
    int bitmapan = 0;
    int bitmapaus = 0;
    int neuzeichnen = 0;
    int vorschau = 0;
    int griffe = 0;
    QString kuerzel;
};

// Fixture that gives the tests fixed view, scale and dimension settings and counting hooks. The
// numbers expected below depend on these settings.
class Auswahl : public Modell {
protected:
    // The init calls come before the fixed values, so a default they set cannot replace a value
    // the tests calculate with. The undo step is opened last, before a test adds its first object.
    void SetUp() override {
        Modell::SetUp();
        attribute_init();
        gruppen_init();
        vermassung_init();
        textbildobjekte_init();
        kurven_init();
        pfeilteilbereich = ziehenablegen = 0;
        alleanzeigeneinschalten();
        zeichnungsmassstab = 100;
        einheitenfaktor = 0.001;
        einheit = 3;
        einheitenname = QStringLiteral("m");
        // The view is 100 by 50 pixels. At zoom 1 and origin 0 a horizontal help line clipped to
        // it therefore runs from x = 0 to x = 100.
        zeichenflaechebreite = 100;
        zeichenflaechehoehe = 50;
        massvorgaben();
        shellhooks = {};
        // The conditional yields one of the two counters itself, not a copy, so the increment
        // lands in the chosen field.
        shellhooks.bereichsfunktionenzeigen = [this](bool an) { ++(an ? a.aktiv : a.inaktiv); };
        shellhooks.bitmapfunktionenzeigen = [this](bool an) { ++(an ? a.bitmapan : a.bitmapaus); };
        shellhooks.neuzeichnen = [this] { ++a.neuzeichnen; };
        shellhooks.auswahlvorschauzeichnen = [this](double, double) { ++a.vorschau; };
        shellhooks.griffeloeschen = [this] { ++a.griffe; };
        shellhooks.loeschenkuerzelsetzen = [this](const QString& k) { a.kuerzel = k; };
        undoschrittbeginnen();
    }
    // The hooks capture the fixture, and in the timing test also local variables, so they are
    // dropped before those objects are gone.
    void TearDown() override { shellhooks = {}; }

    // Several expected boxes are sums with these sizes. A dimension line at y = 100 gets extension
    // lines from 100 - 2 = 98 to 100 + 8 = 108, and a terminator of 3 gives a stub of 2 * 3 = 6.
    static void massvorgaben() {
        Vermassungseinstellungen& v = vermassungsvorgaben;
        v.fontname = QStringLiteral("Arial");
        v.texthoehe = 5;
        v.nachkommastellen = 2;
        v.begrenzungsart = 0;
        v.begrenzungsgroesse = 3;
        v.masslinienueberstand = 0;
        v.masshilfslinienueberstand = 2;
        v.masshilfslinienlaenge = 8;
        v.textposition = 0;
        v.textrechts = 1;
        v.masslinienstift = v.masshilfslinienstift = v.begrenzungsstift = 1;
    }

    // Tests assign {} to it between two phases, so that the following counts belong to the last
    // phase alone.
    Aufrufe a;
};

// ---- Building objects -------------------------------------------------------------

std::int32_t neu(TObjektart art) {
    // Appends the object and reports it to undo, as the other builders do for what they append.
    // The returned slot is the index into the marking arrays.
    const std::int32_t s = objektanhaengen(art);
    undoneuesobjekt(s);
    return s;
}

// The default type 1 is an ordinary line. Other types select help lines, and art lets the same
// data build a wall line.
std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1,
                   TObjektart art = oaLinie) {
    const std::int32_t s = neu(art);
    TLiniendaten& d = *liniensatz(s);
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    d.linientyp = typ;
    return s;
}

// Builds a circular arc with both radii equal and angles in degrees. Angles turn towards smaller
// y: 0 to 90 about (50, 50) with radius 10 covers x 50 to 60 and y 40 to 50.
std::int32_t bogen(double mx, double my, double r, float a1, float a2, TLinientyp typ = 1) {
    const std::int32_t s = neu(oaBogen);
    tbogendaten& b = *bogensatz(s);
    b.mittex = mx, b.mittey = my, b.radiusx = b.radiusy = r;
    b.anfangswinkel = a1, b.endwinkel = a2;
    b.linientyp = typ;
    return s;
}

std::int32_t punkte(TObjektart art, std::vector<std::pair<double, double>> p, TLinientyp typ) {
    const std::int32_t s = neu(art);
    // The points travel through the shared arrays punktex and punktey, starting at index 0. They
    // have to be filled before polygonpunktesetzen is called with their count, and their former
    // contents are lost.
    for (std::size_t i = 0; i < p.size(); ++i) punktex[i] = p[i].first, punktey[i] = p[i].second;
    polygonpunktesetzen(s, static_cast<std::uint16_t>(p.size()));
    polygonsatz(s)->linientyp = typ;
    return s;
}

// Places a picture by three corners, (0, 0), (4, 0) and (1, 3). The fourth follows as (4 + 1, 0 +
// 3) = (5, 3), which is why the expected box of a picture is 0, 0, 5, 3.
std::int32_t bild(TObjektart art) {
    const std::int32_t s = neu(art);
    // The record getters yield null for an object of another kind, so the kind passed in decides
    // which record is filled.
    if (TBitmapdaten* b = bitmapsatz(s))
        b->x1 = 0, b->y1 = 0, b->x2 = 4, b->y2 = 0, b->x3 = 1, b->y3 = 3;
    if (TMetafiledaten* m = metafilesatz(s))
        m->x1 = 0, m->y1 = 0, m->x2 = 4, m->y2 = 0, m->x3 = 1, m->y3 = 3;
    return s;
}

// Point 5 has a meaning that depends on the kind: a linear dimension takes it as the manual text
// position, an angle dimension as its vertex. The default (0, 0) leaves the linear text at its
// calculated place.
std::int32_t mass(std::uint8_t art, double x1, double y1, double x2, double y2, double x3,
                  double y3, double x4, double y4, double x5 = 0, double y5 = 0) {
    const std::int32_t s = vermassunganfuegen(art, 0, x1, y1, x2, y2, x3, y3, x4, y4, x5, y5);
    undoneuesobjekt(s);
    return s;
}

std::int32_t anfang() {
    gruppenanfanganfuegen();
    // The marker has just been appended, so its slot is the current object count. The same holds
    // for the end marker.
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

std::int32_t ende() {
    gruppenendeanfuegen();
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// Replaces the full selection, clearing the whole array first. Partial markings are left alone, so
// tests that need them set or clear them separately.
void waehlen(std::initializer_list<std::int32_t> slots) {
    std::fill(markierungen.begin(), markierungen.end(), 0);
    for (std::int32_t s : slots) markierungen[s] = 1;
}

// The order xmin, ymin, xmax, ymax matters, because the boxes are written as plain brace lists.
struct Box {
    double xmin, ymin, xmax, ymax;
};

Box auswahlbox() {
    return {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
}
Box teilbox() {
    return {teilauswahlxmin, teilauswahlymin, teilauswahlxmax, teilauswahlymax};
}

// The tolerance is widened by callers whose expected values come from sines and cosines of sampled
// arcs.
void boxpruefen(const Box& ist, const Box& soll, double genau = 1e-9) {
    EXPECT_NEAR(ist.xmin, soll.xmin, genau);
    EXPECT_NEAR(ist.ymin, soll.ymin, genau);
    EXPECT_NEAR(ist.xmax, soll.xmax, genau);
    EXPECT_NEAR(ist.ymax, soll.ymax, genau);
}

// Also the expected result wherever a routine leaves an object out, since nothing then moves the
// limits.
constexpr Box leerebox{leer, leer, -leer, -leer};

// The box of the flattened curve of a slot, in stored units.
Box kurvenbox(std::int32_t slot) {
    // Fills the global curve points and their count with the flattened curve. It runs in scale 1
    // without offset, so the values can be compared with stored coordinates.
    slotkurveberechnen(slot, 1, 0, 0, polygonsatz(slot)->linientyp);
    Box b = leerebox;
    // Curve points are counted from 1, unlike the polygon points, which start at 0.
    for (std::int32_t i = 1; i <= kurvenpunktanzahl; ++i) {
        b.xmin = std::min(b.xmin, kurvenpunktex[i]);
        b.ymin = std::min(b.ymin, kurvenpunktey[i]);
        b.xmax = std::max(b.xmax, kurvenpunktex[i]);
        b.ymax = std::max(b.ymax, kurvenpunktey[i]);
    }
    // Ties this helper to the spline (0, 0), (10, 20), (20, 0): the curve is pulled towards the
    // middle point but stays below its height. A box of the bare points would reach 20 and fail
    // here.
    EXPECT_LT(b.ymax, 20);  // below the middle control point
    return b;
}

double sind(double g) {
    return std::sin(g * M_PI / 180);
}
double cosd(double g) {
    return std::cos(g * M_PI / 180);
}

// ---- Extents per kind -----------------------------------------------------------------

// One object alone: the box of the evaluation, of auswahlgrenzen and of its
// group (gruppengrenzen over begin, object, end), and the evaluation's kind
// flags: F area, V gradient, T flowing text, B picture, H clipped help line.
TEST_F(Auswahl, ExtentsPerKindAndRoutine) {
    // The three boxes differ on purpose. For a wall line across the view the evaluation gives the
    // clipped part, auswahlgrenzen stays empty and the group takes the stored end points.
    struct Fall {
        const char* name;
        std::function<std::int32_t()> bauen;
        Box auswertung, grenzen, gruppe;
        const char* flaggen;
        double genau = 1e-9;
        bool kurve = false;  // auswahlgrenzen and the group take the flattened curve
    };
    // The sampled arc of radius 20 stops one degree short of the axis, so its right edge is 20 *
    // cos(1) = 19.997 and not 20.
    const double s1 = cosd(1);
    // Eighteen steps of 20 degrees miss the top; adaptive steps of 18 do not.
    const Box kreis{-10, -10 * sind(80), 10, 10 * sind(80)};
    const Box kreisadaptiv{-10, -10, 10, 10};
    // Some boxes need a short calculation. The length arrow starts in the middle of points 1 and
    // 2, at (5, 0), while the radius arrow starts at point 2, (10, 0). Help line types leave
    // auswahlgrenzen empty, and texts add nothing to any of the three boxes.
    const Fall faelle[] = {
        {"line", [] { return linie(3, 4, 1, 2); }, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, ""},
        {"help line of type 55",
         [] { return linie(0, 0, 10, 0, 55); },
         {0, 0, 10, 0},
         leerebox,
         {0, 0, 10, 0},
         ""},
        {"help line across the view",
         [] { return linie(10, 10, 20, 10, 65); },
         {0, 10, 100, 10},
         leerebox,
         {0, 10, 100, 10},
         "H"},
        {"wall line across the view: clipped only by the evaluation",
         [] { return linie(10, 10, 20, 10, 65, oaWandlinie); },
         {0, 10, 100, 10},
         leerebox,
         {10, 10, 20, 10},
         "H"},
        {"line of type 75",
         [] { return linie(0, 0, 10, 5, 75); },
         {0, 0, 10, 5},
         leerebox,
         {0, 0, 10, 5},
         ""},
        {"circle", [] { return bogen(0, 0, 10, 0, 360); }, kreis, kreisadaptiv, kreisadaptiv, "",
         1e-9},
        {"filled sector",
         [] { return bogen(50, 50, 10, 0, 90, -1); },
         {50, 40, 60, 50},
         {50, 40, 60, 50},
         {50, 40, 60, 50},
         "F",
         1e-9},
        {"filled polygon",
         [] {
             // Line type -1 marks a filled shape; the sector, the polygon and the spline with this
             // type are the cases that expect the flag F.
             return punkte(oaPolygon, {{20, 20}, {30, 20}, {30, 30}}, -1);
         },
         {20, 20, 30, 30},
         {20, 20, 30, 30},
         {20, 20, 30, 30},
         "F"},
        {"gradient",
         [] {
             return punkte(oaVerlauf, {{0, 5}, {-2, 6}}, 1);
         },
         {-2, 5, 0, 6},
         {-2, 5, 0, 6},
         {-2, 5, 0, 6},
         "V"},
        // The evaluation takes a spline's points, the others its curve.
        {"filled spline",
         [] {
             // The evaluation's box uses the three given points and reaches y = 20. The two empty
             // lists in this case are placeholders, replaced below by the box of the flattened
             // curve.
             return punkte(oaSpline, {{0, 0}, {10, 20}, {20, 0}}, -1);
         },
         {0, 0, 20, 20},
         {},
         {},
         "F",
         1e-9,
         true},
        {"bitmap", [] { return bild(oaBitmap); }, {0, 0, 5, 3}, {0, 0, 5, 3}, {0, 0, 5, 3}, "B"},
        {"metafile",
         [] { return bild(oaMetafile); },
         {0, 0, 5, 3},
         {0, 0, 5, 3},
         {0, 0, 5, 3},
         "B"},
        {"text", [] { return neu(oaText); }, leerebox, leerebox, leerebox, ""},
        {"length arrow",
         [] { return mass(7, 0, 0, 10, 0, 20, 5, 30, 5); },
         {5, 0, 30, 5},
         {5, 0, 30, 5},
         {5, 0, 30, 5},
         ""},
        {"radius arrow",
         [] { return mass(8, 0, 0, 10, 0, 20, 5, 30, 5); },
         {10, 0, 30, 5},
         {10, 0, 30, 5},
         {10, 0, 30, 5},
         ""},
        // About the crossing (0, 0) of the radials at the radius of point 4.
        {"arc length",
         [] { return mass(11, 10, 0, 5, 0, 0, -10, 0, -20); },
         {0, -20, 20 * s1, 0},
         {0, -20, 20 * s1, 0},
         {0, -20, 20 * s1, 0},
         "",
         1e-6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clearing first makes the group hold exactly one object between its markers, and slots
        // are handed out afresh for each case.
        alleobjekteloeschen();
        const std::int32_t g = anfang();
        const std::int32_t s = f.bauen();
        ende();
        // Slot numbers repeat from case to case, so a value left by an earlier picture could equal
        // s and fake the flag B.
        bildobjekt = 0;

        // Marks the object without its group markers, so the evaluation sees a single object and
        // not a group.
        waehlen({s});
        auswahlauswerten();
        EXPECT_EQ(auswahlvorhanden, 1);
        boxpruefen(auswahlbox(), f.auswertung, f.genau);
        std::string flaggen;
        if (flaechegewaehlt) flaggen += 'F';
        if (verlaufgewaehlt) flaggen += 'V';
        if (fliestextgewaehlt) flaggen += 'T';
        if (bildobjekt == s) flaggen += 'B';
        if (hilfsliniegeclippt) flaggen += 'H';
        EXPECT_EQ(flaggen, f.flaggen);
        // The curve switch has to be back at 0 after the evaluation, whatever kind of object was
        // measured.
        EXPECT_EQ(kurvenurberechnen, 0);

        // For curves the expected box is computed at this point, when the object exists, and
        // serves both auswahlgrenzen and the group.
        const Box grenzen = f.kurve ? kurvenbox(s) : f.grenzen;
        const Box gruppe = f.kurve ? grenzen : f.gruppe;
        auswahlgrenzen();
        boxpruefen(auswahlbox(), grenzen, f.genau);
        EXPECT_EQ(nichtdrehbar, objektarten[s] == oaMetafile ? 1 : 0);

        // Measures from the begin marker to its end and stores the result in the group's own
        // record, which is read back next.
        gruppengrenzen(g);
        const tgruppendaten& r = *gruppensatz(g);
        boxpruefen({r.x1, r.y1, r.x2, r.y2}, gruppe, f.genau);
        boxpruefen(auswahlbox(), grenzen, f.genau);  // the selection box is kept
    }
}

TEST_F(Auswahl, FlowingTextsGiveTheirBox) {
    fliestextzeilen[1] = QStringLiteral("Hallo");
    fliestextformate[1] = QStringLiteral("00000");
    fliestextanfuegen(QStringLiteral("Arial"), 1, 10, 20, 30, 2, 0, 0, 0, 0, 0, 0, 0, 100);
    const std::int32_t s = objektanzahl;
    undoneuesobjekt(s);
    double x[4], y[4];
    // The frame is taken from the model as four corners, so the expected box does not depend on
    // the widths of the installed font. The minimum and maximum over the corners would also fit a
    // turned frame.
    fliestextrahmenberechnen(s, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
    waehlen({s});
    auswahlauswerten();
    EXPECT_EQ(fliestextgewaehlt, 1);
    boxpruefen(auswahlbox(), {*std::min_element(x, x + 4), *std::min_element(y, y + 4),
                              *std::max_element(x, x + 4), *std::max_element(y, y + 4)});
}

TEST_F(Auswahl, HelpLinesKeepTheirPointsWhileTheViewIsFitted) {
    const std::int32_t s = linie(10, 10, 20, 10, 65);
    waehlen({s});
    // With clipping switched off the stored end points count, 10 to 20, and the clipped flag stays
    // 0.
    hilfslinienclipaus = 1;
    auswahlauswerten();
    boxpruefen(auswahlbox(), {10, 10, 20, 10});
    EXPECT_EQ(hilfsliniegeclippt, 0);
    hilfslinienclipaus = 0;
    // With the origin at 50 the 100 pixel wide view shows x from 50 to 150, so the same stored
    // line now gives that range.
    ursprungx = 50;  // the view moved: so does the clipped part
    auswahlauswerten();
    boxpruefen(auswahlbox(), {50, 10, 150, 10});
    EXPECT_EQ(hilfsliniegeclippt, 1);

    struct Fall {
        TLinientyp typ;
        std::uint8_t treffer, endlos;
    };
    // Type 55 is a hit but not endless, which is why it keeps its end points in the table of
    // extents while type 65 is stretched across the view. Types 71 and 1 are no hit at all.
    for (const Fall f : {Fall{55, 1, 0}, Fall{65, 1, 1}, Fall{71, 0, 0}, Fall{1, 0, 0}}) {
        liniensatz(s)->linientyp = f.typ;
        double x1 = 10, y1 = 10, x2 = 20, y2 = 10;
        hilfslinieclip(s, x1, y1, x2, y2);
        EXPECT_EQ(hilfslinietreffer, f.treffer) << f.typ;
        EXPECT_EQ(endloshilfslinie, f.endlos) << f.typ;
    }
}

TEST_F(Auswahl, PartlySelectedObjectsGrowThePartialBox) {
    // Adaptive steps: a tiny arc still gets one point beyond its end.
    const std::int32_t b = bogen(0, 0, 100, 0, 0.5f);
    const std::int32_t l = linie(200, 0, 210, 10);
    const std::int32_t t = bild(oaBitmap);  // pictures have no partial extents
    // The bitmap would pull the left edge to 0 if it counted. The expected left edge near 100
    // shows that it does not.
    teilmarkierungen[b] = teilmarkierungen[l] = teilmarkierungen[t] = 1;
    auswahlauswerten();
    // The circumference 200 * pi = 628.3 is cut into pieces of 5, about 125.7 of them, so one step
    // is 2.865 degrees. The point beyond the arc's end lies at about (99.88, -5.00).
    const double schritt = 360.0 / (200 * M_PI / 5);
    boxpruefen(teilbox(), {100 * cosd(schritt), -100 * sind(schritt), 210, 10}, 1e-6);
    boxpruefen(auswahlbox(), leerebox);
    EXPECT_EQ(teilauswahlvorhanden, 1);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(a.aktiv, 0);

    // Moving partly selected objects makes them a selection.
    teilmarkierteverschieben = 1;
    auswahlauswerten();
    EXPECT_EQ(auswahlvorhanden, 1);
    EXPECT_EQ(a.aktiv, 1);

    // auswahlgrenzen samples the same way; the selected tiny arc gets no
    // point between its ends.
    teilmarkierungen[b] = 0;
    markierungen[b] = 1;
    auswahlgrenzen();
    // Here the exact end at 0.5 degrees counts, giving about (99.996, -0.873) instead of the
    // overshooting sample from before.
    boxpruefen(auswahlbox(), {100 * cosd(0.5), -100 * sind(0.5), 100, 0}, 1e-6);
    boxpruefen(teilbox(), {200, 0, 210, 10});
}

// ---- Dimensions ---------------------------------------------------------------------

TEST_F(Auswahl, LinearDimensionsReachTextAndExtensionLines) {
    // The dimension line runs at y = 100 from x = 0 to x = 100. With the sizes of the fixture the
    // extension lines cover y 98 to 108.
    const std::int32_t s = mass(2, 0, 100, 100, 100, 0, 120, 100, 120);
    waehlen({s});
    auswahlauswerten();
    // The text sits above the line; the extension lines run from 2 above
    // the line to 8 below it.
    EXPECT_NEAR(auswahlxmin, 0, 1e-9);
    EXPECT_NEAR(auswahlxmax, 100, 1e-9);
    // The extension lines alone would end at 98, so a smaller value proves that the text is part
    // of the box.
    EXPECT_LT(auswahlymin, 98);
    EXPECT_NEAR(auswahlymax, 108, 1e-9);
    EXPECT_LT(masstextankery, 100);
    // The anchor is the left end of a text centred on x = 50, so it lies left of the middle by
    // half the text's width.
    EXPECT_GT(masstextankerx, 40);
    EXPECT_LT(masstextankerx, 50);

    // A text dragged to a manual position takes the box with it.
    const std::int32_t verschoben = mass(2, 0, 100, 100, 100, 0, 120, 100, 120, 300, 50);
    waehlen({verschoben});
    auswahlauswerten();
    EXPECT_EQ(masstextankerx, 300);
    EXPECT_EQ(masstextankery, 50);
    EXPECT_GT(auswahlxmax, 300);
    // The manual text is now the topmost part, and its anchor is its upper edge, so the limit is
    // exactly 50.
    EXPECT_EQ(auswahlymin, 50);
}

TEST_F(Auswahl, RadiusTextOutsideAddsTheStub) {
    // Too short for its text: the text goes beyond point 2 with a stub of
    // twice the terminator size.
    const std::int32_t s = mass(6, 0, 0, 5, 0, 0, 0, 5, 0);
    waehlen({s});
    auswahlauswerten();
    EXPECT_EQ(auswahlxmin, 0);
    // The radius ends at x = 5 and the stub adds 2 * 3 = 6, so 11 is the least that the text has
    // to exceed.
    EXPECT_GT(auswahlxmax, 11);
    EXPECT_LT(auswahlymin, -1);
    EXPECT_GE(masstextankerx, 5);
}

TEST_F(Auswahl, AngleDimensionsCoverTheFullLegCircle) {
    // Legs to the right and to the left of the vertex (100, 100), 100 long:
    // the arc between them reaches 100 above the vertex.
    const std::int32_t s = mass(10, 0, 0, 10, 0, -10, 0, 100, 0, 100, 100);
    waehlen({s});
    auswahlauswerten();
    EXPECT_NEAR(auswahlxmin, 0, 1e-9);
    EXPECT_NEAR(auswahlxmax, 200, 1e-9);
    EXPECT_NEAR(auswahlymin, 0, 1e-9);
    EXPECT_GT(auswahlymax, 100);  // the text below the first leg
}

TEST_F(Auswahl, HeightMarksByStyle) {
    // Foot (80, 0) of point 4 on the reference line; point 4 lies below.
    const std::int32_t dreieck = mass(12, 0, 0, 0, -10, 50, 0, 80, 20);
    // The style is stored with a dimension when it is appended. The first mark therefore keeps its
    // own style although it is evaluated after this change.
    vermassungsvorgaben.stilbyte = 1;
    const std::int32_t kreuz = mass(12, 0, 0, 0, -10, 50, 0, 80, 20);
    waehlen({dreieck});
    auswahlauswerten();
    EXPECT_EQ(auswahlymin, 0);
    EXPECT_EQ(auswahlxmin, 0);
    EXPECT_GT(auswahlymax, 3);  // the text below the symbol
    waehlen({kreuz});
    auswahlauswerten();
    EXPECT_EQ(auswahlymin, -3);  // the crosshair reaches 3 units around the foot
    EXPECT_EQ(auswahlxmin, 0);
    // The crosshair around the foot at x = 80 reaches 80 + 3 = 83.
    EXPECT_GE(auswahlxmax, 83);
}

TEST_F(Auswahl, TheTextOutlineIsTheEnlargedTextRectangle) {
    const std::int32_t s = mass(2, 0, 100, 100, 100, 0, 120, 100, 120);
    double x1, y1, x2, y2, x3, y3, x4, y4;
    std::uint8_t art = 0;
    // masstextumriss works on the points as seen in the view, so they are read with the current
    // origin first. The outline then lands in the shared point arrays.
    vermassunglesen(s, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
    masstextumriss(art, x1, y1, x2, y2, x3, y3, x4, y4);
    ASSERT_EQ(punktanzahl, 5);
    EXPECT_EQ(punktex[4], punktex[0]);
    EXPECT_EQ(punktey[4], punktey[0]);
    EXPECT_EQ(punktex[0], masstextankerx);
    EXPECT_EQ(punktey[0], masstextankery);
    // Horizontal text: along x, then down.
    EXPECT_NEAR(punktey[1], punktey[0], 1e-9);
    EXPECT_GT(punktex[1], punktex[0]);
    EXPECT_NEAR(punktex[2], punktex[1], 1e-9);
    EXPECT_GT(punktey[2], punktey[1]);
    // A point just beyond the text's end is still on it.
    const double breite = (punktex[1] - punktex[0]) / 1.1;
    const double mitte = (punktey[0] + punktey[2]) / 2;
    EXPECT_EQ(punktinpolygon(5, std::lround(punktex[0] + 1.05 * breite), std::lround(mitte)), 1);
    EXPECT_EQ(punktinpolygon(5, std::lround(punktex[0] + 1.2 * breite), std::lround(mitte)), 0);
}

// ---- The evaluation -------------------------------------------------------------------

TEST_F(Auswahl, EmptySelection) {
    linie(0, 0, 10, 10);
    // Values other than 0 are set beforehand, so the zeros expected below must come from the
    // evaluation itself.
    langsamevorschau1 = langsamevorschau2 = langsamevorschau3 = 1;
    gewaehltesobjekt1 = 4;
    auswahlauswerten();
    boxpruefen(auswahlbox(), leerebox);
    boxpruefen(teilbox(), leerebox);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(gewaehltesobjekt1, 0);
    EXPECT_EQ(auswahlelemente, 0);
    EXPECT_EQ(langsamevorschau1 + langsamevorschau2 + langsamevorschau3, 0);
    // The timing trial draws the preview once even when nothing is selected.
    EXPECT_EQ(a.vorschau, 1);
    EXPECT_EQ(a.aktiv, 0);  // the evaluation never disables
    EXPECT_EQ(a.inaktiv, 0);
    EXPECT_EQ(a.bitmapaus, 1);
    EXPECT_EQ(a.kuerzel, QString());
}

TEST_F(Auswahl, GroupsCountOnce) {
    const std::int32_t vor = linie(0, 0, 1, 1);
    const std::int32_t g = anfang();
    const std::int32_t m1 = linie(2, 2, 3, 3);
    const std::int32_t i = anfang();
    const std::int32_t m2 = linie(4, 4, 5, 5);
    const std::int32_t ie = ende();
    const std::int32_t ge = ende();
    const std::int32_t nach = linie(6, 6, 7, 7);

    // Counts refer to the outermost level: a nested group is part of its outer group. Grouping is
    // offered from two elements on, ungrouping when the one selected element is a group.
    struct Fall {
        const char* name;
        std::vector<std::int32_t> slots;
        std::int32_t elemente, gruppen, erster;
        std::uint8_t gruppieren, aufloesen;
    };
    // In the third case the line vor, the outer group and the line nach make 3 elements and 1
    // group, although eight slots are marked.
    const Fall faelle[] = {
        {"the outer group", {g, m1, i, m2, ie, ge}, 1, 1, g, 0, 1},
        {"the inner group", {i, m2, ie}, 1, 1, i, 0, 1},
        {"group and two lines", {vor, g, m1, i, m2, ie, ge, nach}, 3, 1, vor, 1, 0},
        {"one line", {nach}, 1, 0, nach, 0, 0},
        {"a lone end marker opens nothing", {ie, nach}, 2, 0, ie, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::fill(markierungen.begin(), markierungen.end(), 0);
        for (std::int32_t s : f.slots) markierungen[s] = 1;
        auswahlauswerten();
        EXPECT_EQ(auswahlelemente, f.elemente);
        EXPECT_EQ(auswahlgruppen, f.gruppen);
        EXPECT_EQ(gewaehltesobjekt1, f.erster);
        EXPECT_EQ(auswahlbefehle.gruppieren, f.gruppieren);
        EXPECT_EQ(auswahlbefehle.gruppeaufloesen, f.aufloesen);
    }
    EXPECT_EQ(a.kuerzel, u"Entf");
    EXPECT_EQ(loeschenkuerzel, u"Entf");
}

TEST_F(Auswahl, PictureCommandsNeedOnePictureAlone) {
    const std::int32_t b1 = bild(oaBitmap);
    const std::int32_t b2 = bild(oaFuellung);
    const std::int32_t l = linie(0, 0, 1, 1);
    struct Fall {
        std::vector<std::int32_t> slots;
        std::uint8_t aktiv;
        std::int32_t bild;
    };
    // With two pictures the later one stays in bildobjekt, but the commands are off, as they are
    // for a picture together with a line.
    for (const Fall& f : {Fall{{b1}, 1, b1}, Fall{{b2}, 1, b2}, Fall{{b1, b2}, 0, b2},
                          Fall{{b1, l}, 0, b1}, Fall{{l}, 0, 0}}) {
        std::fill(markierungen.begin(), markierungen.end(), 0);
        for (std::int32_t s : f.slots) markierungen[s] = 1;
        // Reset for each case, so that the value read afterwards was set by this evaluation. The
        // case with the line alone expects it to stay 0.
        bildobjekt = 0;
        auswahlauswerten();
        EXPECT_EQ(bitmapfunktionenaktiv, f.aktiv) << f.slots.size();
        EXPECT_EQ(bildobjekt, f.bild) << f.slots.size();
    }
}

TEST_F(Auswahl, SuppressionSwitchesKeepTheMenus) {
    const std::int32_t s = bild(oaBitmap);
    // While one of these switches is 1, neither evaluating nor deselecting may call the hooks that
    // show or hide menus. They are tried one at a time.
    std::uint8_t* schalter[] = {&speicherumbau, &symbolbearbeitung, &gruppeneinlesen,
                                &gruppenrahmenlauf, &ziehenablegen};
    for (std::uint8_t* w : schalter) {
        a = {};
        *w = 1;
        waehlen({s});
        auswahlauswerten();
        auswahlaufheben();
        EXPECT_EQ(a.aktiv + a.inaktiv + a.bitmapan + a.bitmapaus, 0);
        *w = 0;
    }
    // A pick that stands for a part of the object enables nothing either.
    a = {};
    // Picks of a part block the area commands alone; the picture commands are still switched on.
    pfeilteilbereich = 1;
    waehlen({s});
    auswahlauswerten();
    EXPECT_EQ(a.aktiv, 0);
    EXPECT_EQ(a.bitmapan, 1);
}

TEST_F(Auswahl, SelectionCommandStates) {
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        std::string erwartet;  // aufheben, loeschen, kopieren, kopierknopf, drehen, spiegeln,
                               // rahmen, ersetzen, ecken
    };
    // Each digit is one command in the order given above. "111111010" for the plain case means
    // that everything is on except the frame and the corner panel.
    const Fall faelle[] = {
        {"plain", [] {}, "111111010"},
        {"frame shown", [] { aufgezogenerrahmenzeigen = 1; }, "111111110"},
        {"part of an object", [] { pfeilteilbereich = 1; }, "011100000"},
        {"partly selected move along", [] { teilmarkierteverschieben = 1; }, "100010000"},
        {"single object while moving along",
         [] {
             // Together with the shown handles the selection counts as a single object, which
             // brings delete, copy and replace back compared with the case before.
             teilmarkierteverschieben = 1;
             griffeangezeigt = 1;
         },
         "111010010"},
        {"metafile", [] { nichtdrehbar = 1; }, "111010010"},
        {"area", [] { flaechegewaehlt = 1; }, "111111011"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears the result and the inputs, so each digit comes from the one condition that setzen
        // adds.
        auswahlbefehle = {};
        aufgezogenerrahmenzeigen = pfeilteilbereich = teilmarkierteverschieben = griffeangezeigt = 0;
        nichtdrehbar = flaechegewaehlt = 0;
        // Set by hand, because this test calls the command routine directly and has no objects to
        // evaluate.
        auswahlvorhanden = 1;
        f.setzen();
        bereichsfunktionen_aktiv();
        const Auswahlbefehle& b = auswahlbefehle;
        std::string ist;
        for (std::uint8_t w :
             {b.aufheben, b.loeschen, b.kopieren, b.kopierenknopf, b.drehen, b.spiegeln,
              b.rahmenheraustrennen, b.eigenschaftenersetzen, b.eckenpanel})
            ist += w ? '1' : '0';
        EXPECT_EQ(ist, f.erwartet);
        EXPECT_EQ(b.umkehren, 1);
        EXPECT_EQ(b.parameterpanel, 1);
    }
    bereichsfunktionen_inaktiv();
    EXPECT_EQ(auswahlbefehle.aufheben + auswahlbefehle.loeschen + auswahlbefehle.drehen, 0);
    EXPECT_EQ(auswahlbefehle.parameterpanel, 0);
}

TEST_F(Auswahl, TimingTrialOfThePreview) {
    std::int64_t uhr = 1000;
    std::int64_t dauer = 0;
    std::uint8_t messunglief = 0;
    // A clock under the test's control replaces the real one. The preview hook moves it on by
    // dauer, so the evaluation measures exactly that many units, however fast the machine is.
    auswahluhr = [&] { return uhr; };
    shellhooks.auswahlvorschauzeichnen = [&](double dx, double dy) {
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        // Keeps the state of the flag during the drawing, since it is back at 0 once the
        // evaluation returns.
        messunglief = vorschauzeitmessung;
        uhr += dauer;
        ++a.vorschau;
    };
    const std::int32_t s = linie(0, 0, 1, 1);
    waehlen({s});
    // The closing 0 follows a larger value and shows that a quick trial takes the slow flags back.
    for (std::int64_t d : {25, 26, 0}) {
        dauer = d;
        auswahlauswerten();
        EXPECT_EQ(messunglief, 1);
        EXPECT_EQ(vorschauzeitmessung, 0);
        // A trial counts as slow when it takes longer than the limit; reaching the limit exactly
        // is still quick.
        const std::uint8_t langsam = d > vorschauzeitgrenze ? 1 : 0;
        EXPECT_EQ(langsamevorschau1, langsam) << d;
        EXPECT_EQ(langsamevorschau2, langsam) << d;
        EXPECT_EQ(langsamevorschau3, langsam) << d;
    }
    EXPECT_EQ(a.vorschau, 3);

    // While a group box is recomputed there is no trial and no flag.
    dauer = 100;
    gruppenrahmenlauf = 1;
    auswahlauswerten();
    gruppenrahmenlauf = 0;
    EXPECT_EQ(a.vorschau, 3);
    EXPECT_EQ(langsamevorschau1, 0);

    // From 5000 selected slots on the trial is skipped and frames are used.
    for (int i = 1; i < vorschaumengengrenze; ++i) linie(i, 0, i, 1);
    std::fill(markierungen.begin() + 1, markierungen.begin() + objektanzahl + 1, 1);
    // With no time passing, a set flag can come from the number of slots alone and not from a
    // measurement.
    dauer = 0;
    auswahlauswerten();
    EXPECT_EQ(a.vorschau, 3);
    EXPECT_EQ(langsamevorschau1, 1);
    EXPECT_EQ(langsamevorschau3, 1);
}

// ---- Deselecting ----------------------------------------------------------------------

TEST_F(Auswahl, DeselectingClearsEverythingUpToTheCapacity) {
    const std::int32_t s = linie(10, 20, 30, 40);
    zoomfaktor = 2;
    waehlen({s});
    // Markings outside the used slots show that deselecting clears the arrays to their full
    // capacity and not just up to objektanzahl.
    markierungen[slotkapazitaet] = 1;  // behind the end
    teilmarkierungen[objektanzahl + 5] = 1;
    auswahlauswerten();
    gewaehltesobjekt2 = 7;
    griffeangezeigt = 1;
    griffanzahl = 3;
    langsamevorschau1 = langsamevorschau2 = langsamevorschau3 = 1;
    pfeilteilbereich = primaerfarbegesetzt = sekundaerfarbegesetzt = 1;
    sicherungswerkzeug = 5;
    // Drops the counts of the evaluation above, so that those checked below belong to
    // auswahlaufheben.
    a = {};

    auswahlaufheben();
    for (std::int32_t i = 0; i <= slotkapazitaet; ++i) {
        ASSERT_EQ(markierungen[i], 0) << i;
        ASSERT_EQ(teilmarkierungen[i], 0) << i;
    }
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(teilauswahlvorhanden, 0);
    EXPECT_EQ(gewaehltesobjekt1, 0);
    EXPECT_EQ(gewaehltesobjekt2, 0);
    EXPECT_EQ(griffeangezeigt, 0);
    EXPECT_EQ(griffanzahl, 0);
    EXPECT_EQ(langsamevorschau1 + langsamevorschau2 + langsamevorschau3, 0);
    EXPECT_EQ(pfeilteilbereich + primaerfarbegesetzt + sekundaerfarbegesetzt, 0);
    EXPECT_EQ(sicherungswerkzeug, -1);
    EXPECT_EQ(a.griffe, 1);
    EXPECT_EQ(a.inaktiv, 1);
    EXPECT_EQ(a.bitmapaus, 2);  // by the evaluation and by deselecting
    EXPECT_EQ(auswahlbefehle.aufheben, 0);
    // The box of the selection, in world pixels widened by 10.
    EXPECT_EQ(neuzeichnenlinks, -5);
    EXPECT_EQ(neuzeichnenoben, 0);
    EXPECT_EQ(neuzeichnenrechts, 25);
    EXPECT_EQ(neuzeichnenunten, 30);
    EXPECT_EQ(teilneuzeichnen, 1);
    EXPECT_EQ(a.neuzeichnen, 1);

    // Nothing selected: no evaluation, no rectangle, no redraw.
    a = {};
    teilneuzeichnen = 0;
    auswahlaufheben();
    EXPECT_EQ(teilneuzeichnen, 0);
    EXPECT_EQ(a.neuzeichnen, 0);
    // The evaluation would have drawn the preview, so a count of 0 shows that it was skipped. The
    // menus are still told to switch off.
    EXPECT_EQ(a.vorschau, 0);
    EXPECT_EQ(a.inaktiv, 1);
}

TEST_F(Auswahl, DeselectingRedrawsOnlyWhenTheColourShows) {
    const std::int32_t s = linie(0, 0, 1, 1);
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        int neuzeichnen;
    };
    // Tools 36 and 720 suppress the redraw and 751 does not, so the tools without it have to be
    // told apart by number.
    const Fall faelle[] = {
        {"plain", [] {}, 1},
        {"not coloured", [] { markierungsfarbe = 3; }, 0},
        {"tool 36", [] { aktwerkzeug = 36; }, 0},
        {"tool 720", [] { aktwerkzeug = 720; }, 0},
        {"tool 751", [] { aktwerkzeug = 751; }, 1},
        {"wall merge", [] { wandberechnunglaeuft = 1; }, 0},
        {"symbol edit", [] { symbolbearbeitung = 1; }, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        markierungsfarbe = 0;
        aktwerkzeug = 100;
        wandberechnunglaeuft = symbolbearbeitung = 0;
        f.setzen();
        waehlen({s});
        auswahlauswerten();
        // Taken back after the evaluation, so that a redraw counted below was asked for by
        // deselecting.
        a = {};
        auswahlaufheben();
        EXPECT_EQ(a.neuzeichnen, f.neuzeichnen);
    }
}

TEST_F(Auswahl, TheRedrawRectangleTakesPartialBoxAndFrame) {
    const std::int32_t s = linie(10, 10, 20, 20);
    // This line supplies the left limit and the frame the other three, so each of them must enter
    // the rectangle.
    const std::int32_t t = linie(-30.4, 5, -25, 6);
    waehlen({s});
    teilmarkierungen[t] = 1;
    aufgezogenerrahmen = {12, 0, 50.6, 40};
    aufgezogenerrahmenzeigen = teilmarkierteverschieben = 1;
    auswahlauswerten();
    auswahlaufheben();
    // Limits are rounded, not cut off: -30.4 becomes -30 and with the margin -40, while 50.6
    // becomes 51 and with the margin 61.
    EXPECT_EQ(neuzeichnenlinks, -40);
    EXPECT_EQ(neuzeichnenoben, -10);
    EXPECT_EQ(neuzeichnenrechts, 61);
    EXPECT_EQ(neuzeichnenunten, 50);
}

TEST_F(Auswahl, QuietDeselecting) {
    const std::int32_t s = linie(0, 0, 1, 1);
    waehlen({s});
    auswahlauswerten();
    const Box vorher = auswahlbox();
    pfeilteilbereich = primaerfarbegesetzt = 1;
    // Under tool 101 the second chosen object survives the quiet variant; under tool 100 it is
    // cleared.
    for (std::uint16_t werkzeug : {101, 100}) {
        gewaehltesobjekt2 = 9;
        aktwerkzeug = werkzeug;
        waehlen({s});
        a = {};
        auswahlaufhebenstill();
        EXPECT_EQ(gewaehltesobjekt2, werkzeug == 101 ? 9 : 0);
        EXPECT_EQ(markierungen[s], 0);
        EXPECT_EQ(a.neuzeichnen + a.vorschau, 0);
        EXPECT_EQ(a.inaktiv, 1);
    }
    // Unlike auswahlaufheben, the quiet variant leaves the box and the part and colour flags as
    // they were, and resets the stored tool.
    boxpruefen(auswahlbox(), vorher);
    EXPECT_EQ(pfeilteilbereich, 1);
    EXPECT_EQ(primaerfarbegesetzt, 1);
    EXPECT_EQ(sicherungswerkzeug, -1);
}

// ---- Group and object boxes --------------------------------------------------------------

TEST_F(Auswahl, GroupBoxesNeedTheirEnd) {
    const std::int32_t offen = anfang();
    linie(0, 0, 10, 10);
    tgruppendaten& r = *gruppensatz(offen);
    // A recognisable value that must survive: without an end marker the group's record is not
    // written.
    r.x1 = r.y1 = r.x2 = r.y2 = 7;
    gruppengrenzen(offen);  // the list ends first
    boxpruefen({r.x1, r.y1, r.x2, r.y2}, {7, 7, 7, 7});

    // Only dead members and texts: the empty box.
    alleobjekteloeschen();
    const std::int32_t g = anfang();
    // Undo level -1 makes the line dead, so it stays in the list but must not widen the box.
    undostufesetzen(linie(0, 0, 10, 10), -1);
    neu(oaText);
    ende();
    linie(50, 50, 60, 60);  // after the group
    gruppengrenzen(g);
    const tgruppendaten& h = *gruppensatz(g);
    boxpruefen({h.x1, h.y1, h.x2, h.y2}, leerebox);
    EXPECT_EQ(kurvenurberechnen, 0);
}

TEST_F(Auswahl, ObjectBoxFromTheHandles) {
    zoomfaktor = 2;
    const std::int32_t p = punkte(oaPolygon, {{0, 0}, {10, 0}, {10, 10}}, 1);
    gewaehltesobjekt1 = p;
    griffanzahl = 2;
    // Rows 5 and 6 of the buffer hold x and y of the handles in pixels. At zoom 2 the points (1,
    // 2) and (4, -3) become (2, 4) and (8, -6) in stored units.
    punktpuffer[5][0] = 1, punktpuffer[6][0] = 2;
    punktpuffer[5][1] = 4, punktpuffer[6][1] = -3;
    // Its index 2 lies outside the griffanzahl of 2, so it must not stretch the box to 200.
    punktpuffer[5][2] = 100, punktpuffer[6][2] = 100;  // not a handle
    objektgrenzen();
    boxpruefen(auswahlbox(), {2, -6, 8, 4});
    // The polygon has line type 1 and not -1, yet this routine reports it as an area.
    EXPECT_EQ(flaechegewaehlt, 1);

    // No handles: the empty box of this routine.
    griffanzahl = 0;
    gewaehltesobjekt1 = bild(oaBitmap);
    objektgrenzen();
    // The start values here are 1e6 and not the 1e9 of the evaluation, so the two empty boxes must
    // not be compared with each other.
    boxpruefen(auswahlbox(), {1e6, 1e6, -1e6, -1e6});
    EXPECT_EQ(bildobjekt, gewaehltesobjekt1);
    EXPECT_EQ(flaechegewaehlt, 0);

    // A help line across the view has no handles: its visible part.
    zoomfaktor = 1;
    gewaehltesobjekt1 = linie(10, 10, 20, 10, 65);
    objektgrenzen();
    boxpruefen(auswahlbox(), {0, 10, 100, 10});
    EXPECT_EQ(kurvenurberechnen, 0);
}

// ---- Point in polygon -------------------------------------------------------------------

TEST_F(Auswahl, PointInPolygon) {
    // Writes the corners into the shared arrays that punktinpolygon reads, and returns their count
    // for the call.
    auto setzen = [](std::vector<std::pair<double, double>> p) {
        for (std::size_t i = 0; i < p.size(); ++i)
            punktex[i] = p[i].first, punktey[i] = p[i].second;
        return static_cast<std::uint16_t>(p.size());
    };
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> polygon;
        std::uint8_t radius;
        std::int32_t px, py, erwartet;
    };
    // The same square without and with its first corner repeated at the end; both forms must give
    // the same answer.
    const std::vector<std::pair<double, double>> offen = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::pair<double, double>> zu = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const std::vector<std::pair<double, double>> dreieck = {{0, 0}, {10, 0}, {0, 10}};
    // With a radius of 2 the box of the square reaches to x = 12 and y = -2, and a point exactly
    // on that limit gives 0. A single corner gives 0 even when the point lies on it.
    const Fall faelle[] = {
        {"inside, open", offen, 0, 5, 5, 1},
        {"inside, closed", zu, 0, 5, 5, 1},
        {"outside", offen, 0, 15, 5, 0},
        {"in the box, not in the triangle", dreieck, 0, 8, 8, 0},
        {"in the triangle", dreieck, 0, 2, 2, 1},
        {"on the widened box limit", offen, 2, 12, 5, 0},
        {"on the widened box limit, top", offen, 2, 5, -2, 0},
        {"too few points", {{0, 0}}, 5, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fangradius = f.radius;
        const std::uint16_t n = setzen(f.polygon);
        EXPECT_EQ(punktinpolygon(n, f.px, f.py), f.erwartet);
    }
    // Stored units go through the view.
    zoomfaktor = 2;
    ursprungx = 100;
    // With origin 100 and zoom 2 the x range 100 to 120 appears as 0 to 10 pixels. Pixel 5 is
    // therefore inside and pixel 15 outside.
    const std::uint16_t n = setzen({{100, 0}, {120, 0}, {120, 20}, {100, 20}});
    EXPECT_EQ(punktinpolygon(n, 5, 5), 1);
    EXPECT_EQ(punktinpolygon(n, 15, 5), 0);
}

}  // namespace

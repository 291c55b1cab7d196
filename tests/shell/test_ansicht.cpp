// The view of the main window: zoom limits and steps, zoom to a rectangle,
// tool input carried through zoom and scroll, the strip redraw of a scroll,
// ruler spacing, overlays that leave no trace, and the status line.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "files/zeichnungsformat.h"
#include "interaction/koordinaten.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "platform/clock.h"
#include "shell/ansicht.h"
#include "shell/lineale.h"
#include "shell/programmeinstellungen.h"
#include "shell/shellfixture.h"
#include "shell/statuszeile.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

// Starts the main window, changes zoom, scroll and overlay state, and checks both the resulting
// globals and the pixels of the drawing surface. The tests share one mapping: surface pixel p
// shows the stored point p * zoomfaktor + ursprungx, with zoomfaktor as units per pixel and y
// handled likewise. A window test calls fenster_ first, because the helpers for size, picture and
// wheel go through the window it starts. State lives in globals, so SetUp and TearDown put a
// number of them back between tests. The ruler spacing and status text tests run without the
// fixture.
class Ansicht : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // A tick left by an earlier wheel test would otherwise be compared with the small tick
        // counts the next one sets by hand, and its first notch could be dropped.
        letzterradtakt = 0;
        mauszoom = 1;
        referenzpunktx = referenzpunkty = 0;
        rahmengezeichnet = griffegezeichnet = 0;
    }
    void TearDown() override {
        // The wheel test stores a lambda here that captures its own locals by reference. They are
        // gone once the test body has returned, so the hook is cleared before the base TearDown
        // runs.
        werkzeugeingabemitnehmen = nullptr;
        platform::setTickCount(std::nullopt);
        doppelpufferung = 1;
        Programmlauf::TearDown();
    }
    TFenster& fenster_() {
        TFenster& f = starten();
        QApplication::processEvents();
        return f;
    }
    int breite() const { return fenster->zeichenflaeche()->width(); }
    int hoehe() const { return fenster->zeichenflaeche()->height(); }
    // A line between stored points (the adders take pixels of the view).
    static void weltlinie(double x1, double y1, double x2, double y2) {
        // Inverse of the view mapping: linie turns pixels back into stored points with the current
        // origin and zoom, so the two cancel and the line lands at the given points wherever the
        // view is. With ursprungx 1000 and zoomfaktor 0.5, x1 = 1010 is handed over as pixel 20.
        const auto px = [](double x) { return (x - ursprungx) / zoomfaktor; };
        const auto py = [](double y) { return (y - ursprungy) / zoomfaktor; };
        linie(px(x1), py(y1), px(x2), py(y2));
    }
    // Lines spread over the sheet, so that every strip holds some.
    void linien() {
        aktstift = 1;
        aktlinientyp = 1;
        undoschrittbeginnen();
        for (int i = 0; i < 40; ++i)
            weltlinie(blattlinks + 10 + i * 9.7, blattoben + 15 + i * 6.1,
                      blattlinks + 300 - i * 5.3, blattoben + 20 + i * 3.3);
    }
    QImage sichtbar() const {
        return fenster->zeichenflaeche()->bildschirm().copy(0, 0, breite(), hoehe());
    }
    void rad(int delta, QPoint wo) {
        Zeichenflaeche* z = fenster->zeichenflaeche();
        // The real cursor is moved as well as the event position, so a handler that asks either
        // one gets the same point.
        QCursor::setPos(z->mapToGlobal(wo));
        QWheelEvent e(wo, z->mapToGlobal(wo), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(z, &e);
    }
};

TEST_F(Ansicht, ZoomInStopsAtTheUpperLimitAndStillRecentres) {
    fenster_();
    // A step divides the zoom by 1.414. Sixty steps would be a factor of about a billion, so the
    // limit is reached well before the loop ends.
    for (int i = 0; i < 60; ++i) ansichtvergroessern();
    EXPECT_DOUBLE_EQ(zoomfaktor, 10000.0 / 3200000.0);
    // The shift gives the next step an origin that no earlier step worked out. With the zoom held
    // at its limit, recentring on the middle of the surface must return exactly this origin.
    ursprungx -= 7;
    const std::int32_t vorher = ursprungx;
    ansichtvergroessern();
    EXPECT_DOUBLE_EQ(zoomfaktor, 0.003125);
    EXPECT_EQ(ursprungx, vorher);  // the centre of the surface is kept
}

TEST_F(Ansicht, ZoomOutStopsWhereTheWorldStillCoversTheSurface) {
    fenster_();
    for (int i = 0; i < 40; ++i) ansichtverkleinern();
    // The world is 10000 units a side, and the smaller ratio is the one that keeps both directions
    // covered. A surface of 1000 by 800 pixels gives 10 and 12.5; at zoom 10 it shows 10000 by
    // 8000 units.
    const double grenze = std::min(10000.0 / breite(), 10000.0 / hoehe());
    EXPECT_DOUBLE_EQ(zoomfaktor, grenze);
    EXPECT_GE(ursprungx, 0);
    EXPECT_GE(ursprungy, 0);
    // A further step neither moves the view nor redraws.
    ursprungx = 1;
    QImage& bild = fenster->zeichenflaeche()->bildschirm();
    // bild refers to the live buffer. A redraw would paint over this red pixel, so it serves as a
    // detector for one.
    bild.setPixelColor(3, 3, Qt::red);
    ansichtverkleinern();
    EXPECT_EQ(ursprungx, 1);
    EXPECT_EQ(bild.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(zoomfaktor, grenze);
}

TEST_F(Ansicht, ShowingARectangleFillsOneDirectionAndCentresTheOther) {
    fenster_();
    const double b = breite(), h = hoehe();
    struct Fall {
        double x1, y1, x2, y2;
        bool breitfuellend;
    };
    // Each rectangle comes twice, the second time with its corners swapped, since their order must
    // not matter. On a surface of 800 by 600 the 400 by 10 one gives zoom 0.5; the height then
    // shows 300 units, so ursprungy becomes 2005 - 150 = 1855.
    for (const Fall& f :
         {Fall{1000, 2000, 1400, 2010, true}, Fall{1400, 2010, 1000, 2000, true},
          Fall{3000, 1000, 3010, 1600, false}, Fall{3010, 1600, 3000, 1000, false}}) {
        ausschnittzeigen(f.x1, f.y1, f.x2, f.y2);
        const double xl = std::min(f.x1, f.x2), yo = std::min(f.y1, f.y2);
        const double w = std::abs(f.x2 - f.x1), hh = std::abs(f.y2 - f.y1);
        if (f.breitfuellend) {
            EXPECT_DOUBLE_EQ(zoomfaktor, w / b);
            EXPECT_EQ(ursprungx, std::lround(xl));
            EXPECT_NEAR(ursprungy + h * zoomfaktor / 2, yo + hh / 2, 1.0);
        } else {
            EXPECT_DOUBLE_EQ(zoomfaktor, hh / h);
            EXPECT_EQ(ursprungy, std::lround(yo));
            EXPECT_NEAR(ursprungx + b * zoomfaktor / 2, xl + w / 2, 1.0);
        }
    }
    // Two units wide: the view stays as it was.
    const double z = zoomfaktor;
    const std::int32_t ox = ursprungx, oy = ursprungy;
    ausschnittzeigen(500, 500, 502, 600);
    EXPECT_EQ(zoomfaktor, z);
    EXPECT_EQ(ursprungx, ox);
    EXPECT_EQ(ursprungy, oy);
}

TEST_F(Ansicht, ShowingTheCurrentLayerCountsOnlyItsObjectsAndKeepsTheSelection) {
    fenster_();
    undoschrittbeginnen();
    aktplanteil = 1;
    weltlinie(blattlinks + 50, blattoben + 50, blattlinks + 60, blattoben + 70);  // layer 1
    planteilanlegen(2);
    aktplanteil = 2;
    weltlinie(blattlinks + 300, blattoben + 200, blattlinks + 350, blattoben + 250);
    markierungsetzen(2, 1);  // the layer-2 line is selected
    auswahlauswerten();
    aktplanteil = 1;
    // The selected line lies on the layer that is not current. Were it counted, the centre would
    // miss (55, 60), the middle of the layer 1 line; were marks used to collect the objects, the
    // two checks below would notice.
    objektezeigen(true);
    EXPECT_NEAR(ursprungx + breite() * zoomfaktor / 2, blattlinks + 55, 1.0);
    EXPECT_NEAR(ursprungy + hoehe() * zoomfaktor / 2, blattoben + 60, 1.0);
    EXPECT_EQ(markierunglesen(1), 0);
    EXPECT_EQ(markierunglesen(2), 1);
    objektezeigen(false);
    // With both layers counted x runs from 50 to 350, which puts the middle at 200.
    EXPECT_NEAR(ursprungx + breite() * zoomfaktor / 2, blattlinks + 200, 1.0);
}

TEST_F(Ansicht, TheWheelZoomsAtTheCursorAndKeepsTheToolInputOnTheDrawing) {
    fenster_();
    ausschnittzeigen(blattlinks, blattoben, blattlinks + 200, blattoben + 100);
    // A polygon of two points being entered, and a tool point of its own.
    punktanzahl = 1;
    // punktanzahl holds the highest index in use, so 1 stands for the two points 0 and 1.
    punktex[0] = 100.25, punktey[0] = 80.5, punktex[1] = 300, punktey[1] = 200;
    const double wx = 100.25 * zoomfaktor + ursprungx, wy = 80.5 * zoomfaktor + ursprungy;
    double werkzeugx = 50, werkzeugy = 40;
    const double wwx = 50 * zoomfaktor + ursprungx, wwy = 40 * zoomfaktor + ursprungy;
    // The hook works as a pair around a view change: zurwelt is true while the old zoom and origin
    // still hold, and false once the new ones are set. It has to read the globals at call time, or
    // the point would return to its old pixel.
    werkzeugeingabemitnehmen = [&](Mitnahme, bool zurwelt) {
        if (zurwelt) {
            werkzeugx = werkzeugx * zoomfaktor + ursprungx;
            werkzeugy = werkzeugy * zoomfaktor + ursprungy;
        } else {
            werkzeugx = (werkzeugx - ursprungx) / zoomfaktor;
            werkzeugy = (werkzeugy - ursprungy) / zoomfaktor;
        }
    };
    const QPoint wo(breite() / 3, hoehe() / 3);
    const double zx = wo.x() * zoomfaktor + ursprungx, zy = wo.y() * zoomfaktor + ursprungy;
    const double alt = zoomfaktor;
    platform::setTickCount(1000);
    rad(120, wo);
    EXPECT_DOUBLE_EQ(zoomfaktor, alt / 1.414);
    // The point under the cursor is now in the middle.
    EXPECT_NEAR(ursprungx + breite() / 2.0 * zoomfaktor, zx, 1.0);
    EXPECT_NEAR(ursprungy + hoehe() / 2.0 * zoomfaktor, zy, 1.0);
    EXPECT_EQ(punktanzahl, 1);
    // The tolerance is tight here, though the middle of the view was allowed one unit: the
    // rounding of the origin may shift the picture but must not get into the converted input.
    EXPECT_NEAR(punktex[0] * zoomfaktor + ursprungx, wx, 1e-9);
    EXPECT_NEAR(punktey[0] * zoomfaktor + ursprungy, wy, 1e-9);
    EXPECT_NEAR(werkzeugx * zoomfaktor + ursprungx, wwx, 1e-9);
    EXPECT_NEAR(werkzeugy * zoomfaktor + ursprungy, wwy, 1e-9);
    // A second notch within 5 ms does nothing; one later zooms out again.
    platform::setTickCount(1004);
    rad(-120, wo);
    EXPECT_DOUBLE_EQ(zoomfaktor, alt / 1.414);
    // Tick 1010 is 10 ms after the notch that counted and 6 ms after the ignored one, so it passes
    // the limit measured from either.
    platform::setTickCount(1010);
    rad(-120, wo);
    EXPECT_NEAR(zoomfaktor, alt, 1e-12);
    // Scrolling keeps it too.
    fenster->hscrollbar->setValue(ursprungx + 37);
    fenster->vscrollbar->setValue(ursprungy - 23);
    EXPECT_NEAR(punktex[0] * zoomfaktor + ursprungx, wx, 1e-9);
    EXPECT_NEAR(punktey[0] * zoomfaktor + ursprungy, wy, 1e-9);
    EXPECT_NEAR(werkzeugx * zoomfaktor + ursprungx, wwx, 1e-9);
    EXPECT_NEAR(werkzeugy * zoomfaktor + ursprungy, wwy, 1e-9);
}

TEST_F(Ansicht, WithoutMouseZoomTheWheelScrollsAnEighthOfTheHeight) {
    fenster_();
    mauszoom = 0;
    ausschnittzeigen(blattlinks, blattoben, blattlinks + 200, blattoben + 100);
    const std::int32_t vorher = ursprungy;
    platform::setTickCount(500);
    rad(120, {10, 10});
    mauszoom = 1;
    // A notch of 120 raises the origin: with a height of 800 pixels and zoom 0.25, 200 units are
    // visible and the view moves by 25.
    EXPECT_EQ(ursprungy, vorher + std::lround(hoehe() * zoomfaktor / 8));
}

TEST_F(Ansicht, AScrolledViewEqualsAFullRedrawByteForByte) {
    fenster_();
    linien();
    for (const std::uint8_t puffer : {1, 0}) {
        doppelpufferung = puffer;
        ausschnittzeigen(blattlinks, blattoben, blattlinks + 320, blattoben + 200);
        // Two pixels a unit: a scroll by whole units moves by whole pixels,
        // so the shifted picture can equal a fresh one.
        zoomfaktor = 0.5;
        // Setting zoomfaktor by hand leaves the bars with the range of the old zoom, and a
        // QScrollBar clamps setValue to its range, so they are brought up to date first.
        scrollbalkensetzen();
        fenster->hscrollbar->setValue(ursprungx + 23);
        fenster->vscrollbar->setValue(ursprungy - 17);
        const QImage gescrollt = sichtbar();
        fenster->Figurzeichnen();
        const QImage ganz = sichtbar();
        // r grows to the bounding box of the differing pixels and stays null when there are none.
        QRect r;
        for (int y = 0; y < ganz.height(); ++y)
            for (int x = 0; x < ganz.width(); ++x)
                if (ganz.pixel(x, y) != gescrollt.pixel(x, y)) r |= QRect(x, y, 1, 1);
        EXPECT_TRUE(r.isNull()) << "double buffering " << int(puffer) << " differs in " << r.x()
                                << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

TEST_F(Ansicht, ScrollingStopsAtTheWorldsEdgeAndNeverGoesNegative) {
    fenster_();
    ausschnittzeigen(100, 100, 400, 300);
    fenster->hscrollbar->setValue(fenster->hscrollbar->maximum());
    EXPECT_LE(ursprungx, std::lround(10000 - breite() * zoomfaktor));
    EXPECT_GE(ursprungx + breite() * zoomfaktor, 10000 - 1);
    fenster->zentriere(0, 0);
    EXPECT_EQ(ursprungx, 0);
    EXPECT_EQ(ursprungy, 0);
    fenster->zentriere(10000, 10000);
    EXPECT_EQ(ursprungx, std::lround(10000 - breite() * zoomfaktor));
    EXPECT_EQ(ursprungy, std::lround(10000 - hoehe() * zoomfaktor));
    // Zoomed out past the world: the origin stays at 0.
    zoomfaktor = 20000.0 / breite();
    // Now 20000 units are visible in a world of 10000. Centring on 5000 asks for -5000 and the
    // upper bound itself is -10000, so the clamp at 0 has to win over it.
    fenster->zentriere(5000, 5000);
    EXPECT_EQ(ursprungx, 0);
}

TEST(Lineale, SpacingOfTheWorkedCases) {
    // Metres at 1:100 and zoom 0.1: labelled ticks every 100 pixels, 1 m.
    const Linealteilung m = linealteilung(0.1, 100, 1, 0.001, false);
    // 100 pixels at 0.1 mm each are 10 mm on the sheet, times 100 gives 1000 mm, and the factor
    // 0.001 turns that into a step of 1.
    EXPECT_NEAR(m.fein, 10.0, 1e-9);
    EXPECT_NEAR(m.haupt, 100.0, 1e-9);
    EXPECT_NEAR(m.mittel, 50.0, 1e-9);
    EXPECT_NEAR(double(m.schritt), 1.0, 1e-12);
    // Inch fractions at 1:1 and zoom 0.1: quarter inches 63.5 pixels apart.
    const Linealteilung z = linealteilung(0.1, 1, 5, 1, false);
    // 63.5 pixels cover 6.35 mm, a quarter of 25.4. The fine ticks lie 0.396875 mm apart, a
    // sixty-fourth of an inch, which makes 16 to a labelled step.
    EXPECT_NEAR(z.haupt, 63.5, 1e-9);
    EXPECT_NEAR(z.mittel, 31.75, 1e-9);
    EXPECT_NEAR(z.fein, 3.96875, 1e-9);
    EXPECT_NEAR(double(z.schritt), 0.25, 1e-12);
    // Feet and yards are the true lengths.
    EXPECT_DOUBLE_EQ(einheitinmm(6), 304.8);
    EXPECT_DOUBLE_EQ(einheitinmm(7), 914.4);
    // Decimal feet at 1:1 and zoom 1: a tenth of a foot is 30.48 pixels.
    const Linealteilung d = linealteilung(1, 1, 6, 1, true);
    EXPECT_NEAR(d.haupt, 30.48, 1e-9);
    EXPECT_NEAR(double(d.schritt), 0.1, 1e-12);
}

TEST(Lineale, LabelsOfTheTopAndTheLeftRuler) {
    const Linealteilung m = linealteilung(0.1, 100, 1, 0.001, false);
    EXPECT_EQ(lineallabel(2 * m.schritt, m, 1, false, false), "2");
    // The left ruler counts upwards while stored y grows downwards, so its labels have the sign
    // turned round.
    EXPECT_EQ(lineallabel(1 * m.schritt, m, 1, false, true), "-1");
    EXPECT_EQ(lineallabel(1e-9L, m, 1, false, false), "0");
}

TEST_F(Ansicht, RulersFollowTheUserOrigin) {
    TFenster& f = fenster_();
    zeichnungsmassstab = 1;
    einheit = 1;
    einheitenfaktor = 1;
    ausschnittzeigen(0, 0, 1000, 1000);
    zoomfaktor = 0.1;
    ursprungx = 1000;
    benutzerursprungx = 1010;  // 100 pixels into the view
    f.Figurzeichnen();
    const QImage& bild = f.Linealoben->bild();
    const QPoint z = f.zeichenflaeche()->mapTo(&f, QPoint(0, 0));
    // The ruler and the surface may start at different places in the window, so pixel 100 of the
    // surface is moved over by the difference of their left edges.
    const int x = 100 + z.x() - f.Linealoben->mapTo(&f, QPoint(0, 0)).x();
    const int h = bild.height();
    // A labelled (12 pixel) tick at the origin, none 5 pixels aside.
    EXPECT_EQ(bild.pixelColor(x, h - 11), QColor(Qt::black));
    EXPECT_NE(bild.pixelColor(x + 5, h - 11), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(linealhauptabstand, 100.0);
}

TEST_F(Ansicht, OverlaysDrawnTwiceLeaveTheScreenAsBefore) {
    fenster_();
    linien();
    ausschnittzeigen(blattlinks, blattoben, blattlinks + 320, blattoben + 200);
    doppelpufferung = 0;
    fenster->Figurzeichnen();
    const QImage vorher = sichtbar();
    // Selection frame with handles.
    auswahlxmin = blattlinks + 20, auswahlymin = blattoben + 30;
    auswahlxmax = blattlinks + 120, auswahlymax = blattoben + 90;
    auswahlrahmenzeichnen();
    const QImage mitrahmen = sichtbar();
    EXPECT_NE(mitrahmen, vorher);
    // A call while the frame is up has to do nothing, unlike the reference point and the cross
    // below, where a second call takes the drawing off again.
    auswahlrahmenzeichnen();  // once only
    EXPECT_EQ(sichtbar(), mitrahmen);
    auswahlrahmenloeschen();
    EXPECT_EQ(sichtbar(), vorher);
    // Handles, the reference point and the cursor cross in both forms.
    griffanzahl = 2;
    // Rows 5 and 6 hold x and y of the handles as pixels counted from the stored zero point, not
    // from the surface. Origin divided by zoom is the pixel of the surface's corner, so this
    // handle lies 40 pixels in from both edges.
    punktpuffer[5][0] = ursprungx / zoomfaktor + 40,
    punktpuffer[6][0] = ursprungy / zoomfaktor + 40;
    punktpuffer[5][1] = ursprungx / zoomfaktor + 90,
    punktpuffer[6][1] = ursprungy / zoomfaktor + 60;
    griffezeichnen();
    EXPECT_NE(sichtbar(), vorher);
    griffeentfernen();
    EXPECT_EQ(sichtbar(), vorher);
    referenzpunktzeigen = 1;
    referenzpunktx = ursprungx / zoomfaktor + 70, referenzpunkty = ursprungy / zoomfaktor + 50;
    referenzpunktzeichnen();
    EXPECT_NE(sichtbar(), vorher);
    referenzpunktzeichnen();
    EXPECT_EQ(sichtbar(), vorher);
    eingabepause = 0;
    for (const float winkel : {0.0f, 30.0f})
        for (const std::uint8_t haar : {0, 1}) {
            benutzerwinkel = winkel;
            fadenkreuz = haar;
            // The fractional position checks that both calls land on the same pixels; a cross
            // rounded differently the second time would leave traces.
            fadenkreuzzeichnen(101.4, 77.6);
            EXPECT_NE(sichtbar(), vorher);
            fadenkreuzzeichnen(101.4, 77.6);
            EXPECT_EQ(sichtbar(), vorher) << winkel << " " << int(haar);
        }
    // After a dialog no cross is drawn, so none is erased later.
    eingabepause = 1;
    // This is a position left over from before the pause. The call has to reset it to -1, the mark
    // for no cross, or a later call would try to erase one that is not on the screen.
    kreuzposx = 5;
    fadenkreuzzeichnen(50, 50);
    EXPECT_EQ(kreuzposx, -1.0);
    EXPECT_EQ(sichtbar(), vorher);
}

TEST_F(Ansicht, GridNeedsMoreThanFivePixelsAndFoldsItsAngle) {
    fenster_();
    // With a spacing of 10 units, zoom 2.0 gives exactly 5 pixels and no points, while zoom 1.9
    // gives about 5.26 pixels and the grid shows.
    rasterabstandx = rasterabstandy = 10;
    rasterursprungx = rasterursprungy = 0;
    rasterwinkel = 0;
    ursprungx = ursprungy = 0;
    const auto punkte = [&](double zoom) {
        zoomfaktor = zoom;
        QImage bild(200, 200, QImage::Format_BGR888);
        bild.fill(Qt::white);
        platform::ImageCanvas c(bild, platform::TargetKind::BackBuffer);
        rasterpunktezeichnen(c);
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) n += bild.pixelColor(x, y) == QColor(Qt::black);
        return std::pair{n, bild};
    };
    EXPECT_EQ(punkte(2.0).first, 0);
    const auto [n, bild] = punkte(1.9);
    EXPECT_GT(n, 0);
    // Points on the left or top edge are left out.
    EXPECT_NE(bild.pixelColor(0, 0), QColor(Qt::black));
    // The spacing is the same in both directions, so the grid repeats every 90 degrees and 135 has
    // to look exactly like 45.
    rasterwinkel = 135;
    const QImage a = punkte(1.0).second;
    rasterwinkel = 45;
    EXPECT_EQ(a, punkte(1.0).second);
    EXPECT_FLOAT_EQ(rasterwinkel, 45.0f);
}

TEST(Statuszeile, FieldsAreCutToTheirColumns) {
    statusfelderleeren();
    statusfeld1 = "X: 1";
    statusfeld2 = "Y: 2";
    EXPECT_EQ(statustext(), "  X: 1   Y: 2         ");
    const QString lang = QString(23, QLatin1Char('a'));
    // 23 characters overrun the first column. Its field is cut to 20, at positions 2 to 21, and
    // positions 22 to 24 hold the gap before the second.
    for (int i = 1; i <= 5; ++i) statusfeld(i) = lang;
    const QString t = statustext();
    EXPECT_EQ(t.size(), 114);
    EXPECT_EQ(t.mid(2, 21), QString(20, QLatin1Char('a')) + QLatin1Char(' '));
    EXPECT_EQ(t.mid(22, 3), "   ");
    statusfelderleeren();
}

TEST_F(Ansicht, StatusLineFollowsTheReadOutsAndTheModes) {
    TFenster& f = fenster_();
    koordinatenmodus = 1;
    groessenangaben = 0;
    f.koordinaten();
    const QString gezeigt = f.statusanzeige->text();
    EXPECT_TRUE(gezeigt.startsWith("  X: ")) << gezeigt.toStdString();
    EXPECT_EQ(gezeigt, statustext());
    koordinatenmodus = 0;
    // If the label were written in mode 0, the changed field would show up in it, so an unchanged
    // text proves that it was left alone.
    statusfeld1 = "anders";
    f.koordinaten();
    EXPECT_EQ(f.statusanzeige->text(), gezeigt);
    statusfelderleeren();
}

TEST_F(Ansicht, LayerSelectorShowsTheScale) {
    TFenster& f = fenster_();
    zeichnungsmassstab = 50;
    // Scale 0 means that the layer has none of its own, so the drawing's 1:50 is shown; the 20 set
    // further down takes its place.
    planteilmassstab[1] = 0;
    aktplanteil = 1;
    aktfolie = 1;
    ebenenlistefuellen();
    unterebenenlistefuellen();
    EXPECT_EQ(f.Panel1->text(), "M 1:50");
    EXPECT_EQ(f.ComboBox5->currentText(), planteilnamen[1]);
    // A single sublayer needs no sublayer controls, a third one alone
    // neither.
    folienamen[1][2].clear();
    folienamen[1][3] = "Drei";
    unterebenenlistefuellen();
    EXPECT_FALSE(f.ComboBox8->isVisibleTo(&f));
    planteilmassstab[1] = 20;
    ebenenlistefuellen();
    EXPECT_EQ(f.Panel1->text(), "M 1:20");
}

TEST_F(Ansicht, MenuZoomThroughTheWindowsMenuRows) {
    TFenster& f = fenster_();
    const double alt = zoomfaktor;
    f.aktion("Vergrern1")->trigger();
    EXPECT_DOUBLE_EQ(zoomfaktor, alt / 1.414);
    f.aktion("Verkleinern1")->trigger();
    EXPECT_NEAR(zoomfaktor, alt, 1e-12);
    // An empty drawing: "Aktuelle Ebene zeigen" shows the sheet.
    ansichtvergroessern();
    // The zoom step beforehand makes the effect visible: the zoom of the starting view has to come
    // back.
    f.aktion("AllesZeigen1")->trigger();
    EXPECT_NEAR(zoomfaktor, alt, 1e-9);
}

}  // namespace

namespace {

TEST_F(Ansicht, LayoutViewShowsFoldMarksAndARedrawKeepsThePolygon) {
    TFenster& f = fenster_();
    layoutmodus = 1;
    blattrandzeigen = 1;
    rasterzeigen = 0;
    nullpunktsichtbar = 0;
    blattbreite = 420;
    blatthoehe = 297;
    // The sheet position is worked out anew for the new size before the origin is taken from it.
    // At zoom 1 a pixel is one mm, and the sheet corner lies at pixel (20, 20).
    blattlageberechnen();
    zoomfaktor = 1.0;
    ursprungx = blattlinks - 20;
    ursprungy = blattoben - 20;
    punktanzahl = 2;
    for (int i = 0; i <= 2; ++i) punktex[i] = 10.5 * i, punktey[i] = 3.25 * i;
    f.Figurzeichnen();
    EXPECT_EQ(punktanzahl, 2);
    EXPECT_EQ(punktex[2], 21.0);
    EXPECT_EQ(punktey[1], 3.25);
    const QImage bild = sichtbar();
    const auto schwarz = [&](int x, int y) { return bild.pixelColor(x, y) == QColor(Qt::black); };
    // Outside the sheet grey, inside white; fold strokes 125 and 230 mm in.
    EXPECT_EQ(bild.pixelColor(5, 5), QColor(232, 232, 232));
    EXPECT_EQ(bild.pixelColor(20 + 100, 20 + 100), QColor(Qt::white));
    // The strokes are short: 3 mm from the upper and lower edge they are black, 12 mm in they have
    // ended.
    for (const int falte : {125, 230}) {
        EXPECT_TRUE(schwarz(20 + falte, 20 + 3)) << falte;
        EXPECT_TRUE(schwarz(20 + falte, 20 + 297 - 3)) << falte;
        EXPECT_FALSE(schwarz(20 + falte, 20 + 12)) << falte;
    }
    EXPECT_FALSE(schwarz(20 + 180, 20 + 3));
    layoutmodus = 0;
}

}  // namespace

namespace {

TEST_F(Ansicht, FrameOfAHorizontalLineHasOnlyItsSideHandles) {
    fenster_();
    ausschnittzeigen(blattlinks, blattoben, blattlinks + 320, blattoben + 200);
    zoomfaktor = 0.5;
    ursprungx = blattlinks;
    ursprungy = blattoben;
    fenster->Figurzeichnen();
    const QImage vorher = sichtbar();
    // A box only 0 high: pixels 20..120 wide at y 50.
    auswahlxmin = blattlinks + 10, auswahlxmax = blattlinks + 60;
    auswahlymin = auswahlymax = blattoben + 25;
    auswahlrahmenzeichnen();
    const QImage bild = sichtbar();
    const auto geaendert = [&](int x, int y) { return bild.pixel(x, y) != vorher.pixel(x, y); };
    // The handles reach 3 pixels outside the box, so the probes are taken there. At zoom 0.5 the
    // box ends of 10 and 60 units are pixels 20 and 120.
    EXPECT_TRUE(geaendert(20 - 3, 50));   // left middle handle
    EXPECT_TRUE(geaendert(120 + 3, 50));  // right middle handle
    EXPECT_FALSE(geaendert(70, 50));      // no centre mark, no edges
    EXPECT_FALSE(geaendert(70, 50 - 3));  // no top middle handle
    // In back-buffer mode removing the frame copies the buffer again.
    auswahlrahmenloeschen();
    EXPECT_EQ(sichtbar(), vorher);
    EXPECT_EQ(rahmengezeichnet, 0);
}

}  // namespace

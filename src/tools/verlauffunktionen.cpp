/*
 * Turns clicks and mouse moves into gradient objects. A mouse-down handler erases the band of its
 * step, then goes on to another step through weiter or hands the finished pixel points to
 * erzeugen, which converts them to sheet coordinates and appends the object. A move handler snaps
 * the step's point, erases the old band and draws the new one. Erasing means XORing the identical
 * band again, so it must precede changes to the step flags, outlines or points that the band
 * reads. Radii and far-edge offsets are measured while drawing a band and used by later clicks.
 */
#include "tools/verlauffunktionen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <functional>

#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "render/boegen.h"
#include "render/kurvenzeichnen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"
#include "tools/zeichenfunktionen.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;
using familie::kopiermodus;
using familie::kreuz;
using familie::xormodus;
using familie::zeichnen;

namespace {

using Punkte = std::vector<std::pair<double, double>>;

// The outline being clicked (402, 403, the first polygon of 407), the
// second polygon of 407, and for 403 the cursor point behind the outline
// when it was ended.
Punkte umriss1, umriss2;
std::pair<double, double> hinterpunkt;
// Radius of the second circle (405) and the offsets of the far edge (400).
double radius2 = 0.0;
// band3 measures these at the preview point and klick3 adds them to the third point, so they have
// to survive between the two calls.
double d1x = 0.0, d1y = 0.0, d2x = 0.0, d2y = 0.0;

// ---- What the family asks of the main window ---------------------------------

bool mitumriss() {
    // These tools repeat step 2 once per corner until a right click ends the outline; the others
    // reach step 3 or finish with the second click.
    return aktwerkzeug == 402 || aktwerkzeug == 403 || aktwerkzeug == 407;
}

void punktezaehlen() {
    punktanzahl = static_cast<std::uint16_t>(umriss1.size());
    verlaufpunktanzahl = static_cast<std::uint16_t>(umriss1.size() + umriss2.size());
}

// A point joins an outline while the buffers keep room for the rubber
// band's cursor point, the centre and the curve drawer's copy.
void punkthinzu(Punkte& liste, double x, double y) {
    // The sum of both outlines counts, whichever list grows. A point that would not fit is dropped
    // without a message.
    if (umriss1.size() + umriss2.size() + 3 > static_cast<std::size_t>(punktpuffergroesse)) return;
    liste.emplace_back(x, y);
    punktezaehlen();
}

// ---- Geometry -------------------------------------------------------------------

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2) {
    c.moveTo(platform::round32(x1), platform::round32(y1));
    c.lineTo(platform::round32(x2), platform::round32(y2));
}

void zug(platform::Canvas& c, const Punkte& p) {
    for (std::size_t i = 1; i < p.size(); ++i)
        strecke(c, p[i - 1].first, p[i - 1].second, p[i].first, p[i].second);
}

void rechteck(platform::Canvas& c, double x1, double y1, double x2, double y2) {
    zug(c, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

void kreis(platform::Canvas& c, double mx, double my, double r) {
    const std::uint8_t alt = vorschauaktiv;
    vorschauaktiv = 1;
    bogenzeichnen(c, 0, mx, my, r, r, 0.0f, 360.0f, 0.0f, 1, 0);
    vorschauaktiv = alt;
}

// The spline over the points, the first point repeated as the drawer wants.
void kurve(platform::Canvas& c, const Punkte& p) {
    // The global point buffers are the drawer's input, so every spline preview overwrites them.
    // The collected corners live in their own vectors, and erzeugen fills the buffers afresh.
    for (std::size_t i = 0; i < p.size(); ++i) {
        punktex[i] = p[i].first;
        punktey[i] = p[i].second;
    }
    const std::uint8_t alt = vorschauaktiv;
    vorschauaktiv = 1;
    kurvezeichnen(c, static_cast<std::int32_t>(p.size()), 3, 0, 1, 0, {}, 0, 0, 0, 0);
    vorschauaktiv = alt;
}

// The corners of 406 about P1 from (px, py): the clicked corner first, the
// others laid out in the user coordinate system turned by its rotation.
Punkte nEcken(double px, double py) {
    radius = std::hypot(px - punkt1x, py - punkt1y);
    radiusx = radiusy = radius;
    linienwinkelgedreht(startwinkel, punkt1x, punkt1y, px, py);
    // Limits the corner count to 3..99. With 6 corners endwinkel is 60 degrees, and the loop's six
    // steps end on the clicked corner again, so the list holds 7 points and is closed.
    const int n = std::clamp<int>(eckenzahl, 3, 99);
    endwinkel = 360.0f / static_cast<float>(n);
    Punkte q{{px, py}};
    for (int i = 1; i <= n; ++i) {
        startwinkel += endwinkel;
        const float a = startwinkel + benutzerwinkel;
        q.emplace_back(punkt1x + radius * cosinusgrad(a), punkt1y - radius * sinusgrad(a));
    }
    return q;
}

// 36 points of the circle r about (mx, my), the first straight below it.
void kreispunkte(Punkte& q, double mx, double my, double r) {
    // The steps 0, 10 up to 350 leave the first point unrepeated, so a caller that joins two
    // circles finds the second one starting at index 36.
    for (int a = 0; a < 360; a += 10)
        q.emplace_back(mx + r * sinusgrad(static_cast<float>(a)),
                       my + r * cosinusgrad(static_cast<float>(a)));
}

// ---- Rubber bands -------------------------------------------------------------

void band2(double px, double py) {
    zeichnen([&](platform::Canvas& c) {
        switch (aktwerkzeug) {
            case 402:
            case 407: {
                Punkte p = umriss1;
                p.emplace_back(px, py);
                zug(c, p);
                break;
            }
            case 403: {
                if (umriss1.size() < 2) {
                    strecke(c, punkt1x, punkt1y, px, py);
                    break;
                }
                Punkte p = umriss1;
                p.emplace_back(px, py);
                kurve(c, p);
                break;
            }
            case 401:
                rechteck(c, punkt1x, punkt1y, px, py);
                break;
            case 406:
                zug(c, nEcken(px, py));
                break;
            case 404:
            case 405:
                // The radius is stored as well as drawn: klick2 uses it for the 404 points, band3
                // and band4 draw the first circle with it and klick4 builds the 405 points from
                // it.
                radius = std::hypot(px - punkt1x, py - punkt1y);
                radiusx = radiusy = radius;
                kreis(c, punkt1x, punkt1y, radius);
                break;
            default:
                strecke(c, punkt1x, punkt1y, px, py);
                break;
        }
    });
}

// The outline with one more point at its end.
Punkte mitpunkt(const Punkte& umriss, std::pair<double, double> ende) {
    Punkte p;
    p.reserve(umriss.size() + 1);
    p.insert(p.end(), umriss.begin(), umriss.end());
    p.push_back(ende);
    return p;
}

void band3(double px, double py) {
    zeichnen([&](platform::Canvas& c) {
        switch (aktwerkzeug) {
            case 400: {
                double fx, fy;
                // Example: with P1 (0,0), P2 (10,0) and the cursor at (4,5) the foot is (4,0), so
                // d1 is (-4,0) and d2 is (6,0). The far edge then runs through the cursor from
                // (0,5) to (10,5), which makes a rectangle on P1-P2.
                lotfusspunkt(fx, fy, punkt1x, punkt1y, punkt2x, punkt2y, px, py);
                d1x = punkt1x - fx, d1y = punkt1y - fy;
                d2x = punkt2x - fx, d2y = punkt2y - fy;
                strecke(c, px + d1x, py + d1y, px + d2x, py + d2y);
                strecke(c, punkt1x, punkt1y, px + d1x, py + d1y);
                strecke(c, punkt2x, punkt2y, px + d2x, py + d2y);
                strecke(c, punkt1x, punkt1y, punkt2x, punkt2y);
                break;
            }
            case 401:
                rechteck(c, punkt1x, punkt1y, punkt2x, punkt2y);
                strecke(c, punkt1x, punkt1y, px, py);
                break;
            case 405:
                kreis(c, punkt1x, punkt1y, radius);
                strecke(c, punkt1x, punkt1y, px, py);
                break;
            case 402:
                if (umriss1.empty()) break;
                zug(c, mitpunkt(umriss1, umriss1.front()));
                strecke(c, umriss1.front().first, umriss1.front().second, px, py);
                strecke(c, px, py, umriss1.back().first, umriss1.back().second);
                break;
            case 403:
                if (umriss1.empty()) break;
                // The curve still ends at the cursor position where the right click ended it; that
                // point is shown here but is not stored in umriss1.
                kurve(c, mitpunkt(umriss1, hinterpunkt));
                strecke(c, umriss1.front().first, umriss1.front().second, px, py);
                strecke(c, px, py, hinterpunkt.first, hinterpunkt.second);
                strecke(c, hinterpunkt.first, hinterpunkt.second, umriss1.front().first,
                        umriss1.front().second);
                break;
            case 407: {
                if (umriss1.empty()) break;
                zug(c, mitpunkt(umriss1, umriss1.front()));
                // The second polygon is shown hanging from the first corner of the first one, a
                // leading line that is not part of umriss2.
                Punkte q{umriss1.front()};
                q.insert(q.end(), umriss2.begin(), umriss2.end());
                q.emplace_back(px, py);
                zug(c, q);
                break;
            }
            default:
                break;
        }
    });
}

void band4(double px, double py) {
    zeichnen([&](platform::Canvas& c) {
        if (aktwerkzeug == 401) {
            rechteck(c, punkt1x, punkt1y, punkt2x, punkt2y);
            rechteck(c, punkt3x, punkt3y, px, py);
            strecke(c, punkt1x, punkt1y, punkt3x, punkt3y);
            strecke(c, punkt2x, punkt2y, px, py);
        } else if (aktwerkzeug == 405) {
            kreis(c, punkt1x, punkt1y, radius);
            radius2 = std::hypot(px - punkt3x, py - punkt3y);
            kreis(c, punkt3x, punkt3y, radius2);
            strecke(c, punkt1x, punkt1y, punkt3x, punkt3y);
        }
    });
}

void band(int schritt, double px, double py) {
    if (schritt == 2) band2(px, py);
    if (schritt == 3) band3(px, py);
    if (schritt == 4) band4(px, py);
}

void vorschauloeschen(int schritt) {
    // Two negative coordinates mean that no preview is on the surface; drawing then would leave a
    // band instead of removing one. The preview point itself is not reset here, so the caller has
    // to replace it before the next erase.
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    kreuz(vorschaux, vorschauy);
    band(schritt, vorschaux, vorschauy);
}

void schritteloeschen() {
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4};
    for (int i = 0; i < 4; ++i)
        if (flags[i] == 1) vorschauloeschen(i + 1);
}

// ---- Creating -------------------------------------------------------------------

void weiter(int schritt) {
    // Drops the preview point without erasing, so vorschauloeschen has to run first. Step 1
    // switches to copy mode because erzeugen paints the finished object right after it; the later
    // steps need XOR for their bands.
    klickschritt1 = schritt == 1;
    klickschritt2 = schritt == 2;
    klickschritt3 = schritt == 3;
    klickschritt4 = schritt == 4;
    vorschaux = vorschauy = -1.0;
    if (schritt == 1)
        kopiermodus();
    else
        xormodus();
}

// The gradient of the type from the points (pixels); erste is the count of
// the first polygon of type 7.
void erzeugen(std::uint8_t art, const Punkte& p, std::size_t erste = 0) {
    const std::size_t n = std::min<std::size_t>(p.size(), punktpuffergroesse);
    for (std::size_t i = 0; i < n; ++i) {
        // Pixels become sheet coordinates: with zoomfaktor 0.5 and ursprungx 100, pixel 40 gives
        // 120.
        punktex[i] = p[i].first * zoomfaktor + ursprungx;
        punktey[i] = p[i].second * zoomfaktor + ursprungy;
    }
    // Type 7 needs both counts to show where the second polygon begins, for example 4 and 9 for
    // polygons of 4 and 5 corners.
    if (art == 7) {
        punktanzahl = static_cast<std::uint16_t>(erste);
        verlaufpunktanzahl = static_cast<std::uint16_t>(n);
    } else {
        punktanzahl = static_cast<std::uint16_t>(n);
    }
    umriss1.clear();
    umriss2.clear();
    weiter(1);
    undoschrittbeginnen();
    // Comparing the count shows whether verlaufanfuegen added an object. Without the check, the
    // transparency and undo marks would land on the last existing object when nothing was added.
    const std::int32_t vorher = objektanzahl;
    verlaufanfuegen(art, aktfarbe, aktflaechenfarbe, verlaufhls, verlaufgegenuhrzeigersinn);
    punktanzahl = 0;
    if (objektanzahl != vorher) {
        transparenzsetzen(objektanzahl, verlauftransparenzwert(verlauftransparenz));
        undostufesetzen(objektanzahl, aktundostufe);
        undotauschstufesetzen(objektanzahl, 0);
        if (TFenster* w = fenster()) {
            w->objektzeichnen(objektanzahl, 1);
            w->zeichenflaeche()->xorzustandsetzen();
        }
    }
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
}

void klick1() {
    eckenzahl = static_cast<std::uint8_t>(std::clamp<int>(eckenzahl, 3, 99));
    if (vorschaux >= 0.0 || vorschauy >= 0.0) kreuz(vorschaux, vorschauy);
    umriss1.clear();
    umriss2.clear();
    weiter(2);
    if (mitumriss()) punkthinzu(umriss1, punkt1x, punkt1y);
    punktezaehlen();
    cursorclip(1);
}

void klick2() {
    if (paneleingabeklick(2)) return;
    paneleingabe[2] = 0;
    vorschauloeschen(2);
    vorschaux = vorschauy = -1.0;
    switch (aktwerkzeug) {
        case 402:
        case 403:
        case 407:
            weiter(2);
            punkt1x = punkt2x;
            punkt1y = punkt2y;
            punkthinzu(umriss1, punkt1x, punkt1y);
            break;
        case 406: {
            // The centre goes behind the closed ring, so 6 corners give 8 points. Type 3 is also
            // what 402 makes, again with the centre last.
            Punkte q = nEcken(punkt2x, punkt2y);
            q.emplace_back(punkt1x, punkt1y);
            erzeugen(3, q);
            break;
        }
        case 404: {
            Punkte q;
            kreispunkte(q, punkt1x, punkt1y, radius);
            q.emplace_back(punkt1x, punkt1y);
            erzeugen(5, q);
            break;
        }
        default:
            weiter(3);
            break;
    }
}

void klick3() {
    vorschauloeschen(3);
    vorschaux = vorschauy = -1.0;
    switch (aktwerkzeug) {
        case 407:
            weiter(3);
            punkt1x = punkt3x;
            punkt1y = punkt3y;
            punkthinzu(umriss2, punkt1x, punkt1y);
            break;
        case 400:
            // The ring runs P1, P2, then back along the far edge from the P2 side to the P1 side,
            // and closes on P1; swapping the two far corners would cross the sides.
            erzeugen(1, {{punkt1x, punkt1y},
                         {punkt2x, punkt2y},
                         {punkt3x + d2x, punkt3y + d2y},
                         {punkt3x + d1x, punkt3y + d1y},
                         {punkt1x, punkt1y}});
            break;
        case 402:
        case 403: {
            Punkte q = umriss1;
            // The third click is the centre and goes last. The cursor point in hinterpunkt served
            // the preview alone and is left out.
            q.emplace_back(punkt3x, punkt3y);
            erzeugen(aktwerkzeug == 402 ? 3 : 4, q);
            break;
        }
        default:
            weiter(4);
            break;
    }
}

void klick4() {
    vorschauloeschen(4);
    if (aktwerkzeug == 401) {
        // Four corners of each rectangle in the same order, so point k of the first pairs with
        // point k + 4 of the second.
        erzeugen(2, {{punkt1x, punkt1y},
                     {punkt2x, punkt1y},
                     {punkt2x, punkt2y},
                     {punkt1x, punkt2y},
                     {punkt3x, punkt3y},
                     {punkt4x, punkt3y},
                     {punkt4x, punkt4y},
                     {punkt3x, punkt4y}});
    } else if (aktwerkzeug == 405) {
        Punkte q;
        kreispunkte(q, punkt1x, punkt1y, radius);
        kreispunkte(q, punkt3x, punkt3y, radius2);
        erzeugen(6, q);
    } else {
        weiter(1);
    }
}

void bewegung1(std::int32_t x, std::int32_t y) {
    statuszeileanzeigen();
    // A typed position must not be overwritten by the mouse, so snapping is skipped during numeric
    // entry.
    if (numerischeeingabe != 1) fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    if (vorschaux >= 0.0 || vorschauy >= 0.0) kreuz(vorschaux, vorschauy);
    if (cursorbereichaktiv == 0) cursorclip(1);
    if (cursorinnen()) {
        kreuz(punkt1x, punkt1y);
        vorschaux = punkt1x;
        vorschauy = punkt1y;
    } else {
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
    }
}

void bewegung(int schritt, std::int32_t x, std::int32_t y) {
    if (schritt == 2) statuszeileanzeigen();
    double* px = schrittpunktx(schritt);
    double* py = schrittpunkty(schritt);
    if (!px || !py) return;
    // Snapping may overwrite the step point before the old band is erased, because each band reads
    // earlier points and gets its own step's point through px and py, for the erasing from
    // vorschaux and vorschauy.
    if (numerischeeingabe != 1) fangpunktsuchen(nullptr, x, y, *px, *py);
    vorschauloeschen(schritt);
    kreuz(*px, *py);
    band(schritt, *px, *py);
    vorschaux = *px;
    vorschauy = *py;
    if (schritt > 2) statuszeileanzeigen();
}

// Everything pending goes; nothing is made.
void verwerfen() {
    // Has to come before weiter, which clears the step flags and the preview point that the
    // erasing reads.
    schritteloeschen();
    weiter(1);
    cursorclip(0);
    umriss1.clear();
    umriss2.clear();
    punktanzahl = 0;
    if (aktwerkzeug == 402 || aktwerkzeug == 403)
        if (TFenster* w = fenster()) {
            w->Figurzeichnen();
            w->zeichenflaeche()->xorzustandsetzen();
        }
}

}  // namespace

// Position 10 gives 256 - 127.5 = 128.5, which rounds to the even 128, and 20 gives 1. The clamp
// catches positions above 20, so 21 gives 0 instead of a negative value.
std::uint8_t verlauftransparenzwert(int position) {
    if (position <= 0) return 0;
    return static_cast<std::uint8_t>(
        std::clamp(std::nearbyint(256.0 - 12.75 * position), 0.0, 255.0));
}

void verlaufmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    if (!paneleingabeklick(1)) {
        paneleingabe[1] = 0;
        klick1();
    }
    winkelbasisx = punkt1x;
    winkelbasisy = punkt1y;
}
void verlaufmausdown2(void*, QObject*, std::int32_t, std::int32_t) {
    klick2();
    winkelbasisx = punkt1x;
    winkelbasisy = punkt1y;
}
void verlaufmausdown3(void*, QObject*, std::int32_t, std::int32_t) {
    klick3();
}
void verlaufmausdown4(void*, QObject*, std::int32_t, std::int32_t) {
    klick4();
}
void verlaufmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung1(x, y);
}
void verlaufmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(2, x, y);
}
void verlaufmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(3, x, y);
}
void verlaufmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(4, x, y);
}

void verlaufabbruch(void*) {
    // Only the user's right click ends an outline; a cancel from elsewhere
    // (the cursor leaving the surface, a tool change) drops everything.
    const bool rechtsklick = abbruchlaeuft == 0;
    if (rechtsklick && mitumriss() && klickschritt2 == 1) {
        // Taken before weiter(3) wipes the preview point. Without a shown preview the last step 2
        // point serves instead.
        hinterpunkt = {vorschaux, vorschauy};
        if (vorschaux < 0.0 && vorschauy < 0.0) hinterpunkt = {punkt2x, punkt2y};
        vorschauloeschen(2);
        verlaufpunktanzahl = punktanzahl;
        weiter(3);
        return;
    }
    if (rechtsklick && aktwerkzeug == 407 && klickschritt3 == 1) {
        vorschauloeschen(3);
        vorschaux = vorschauy = -1.0;
        // Here the cursor position becomes the last corner of the second polygon, while the right
        // click that ends the first outline adds none.
        punkthinzu(umriss2, punkt3x, punkt3y);
        Punkte q = umriss1;
        q.insert(q.end(), umriss2.begin(), umriss2.end());
        erzeugen(7, q, umriss1.size());
        return;
    }
    verwerfen();
}

void verlaufvorschauloeschen(void*) {
    schritteloeschen();
    // Marks the band as gone; a second call would otherwise XOR it back.
    vorschaux = vorschauy = -1.0;
}

// These leave the preview point set, so calling one twice in a row draws the band again.
void verlaufvorschau1loeschen() {
    vorschauloeschen(1);
}
void verlaufvorschau2loeschen() {
    vorschauloeschen(2);
}
void verlaufvorschau3loeschen() {
    vorschauloeschen(3);
}
void verlaufvorschau4loeschen() {
    vorschauloeschen(4);
}

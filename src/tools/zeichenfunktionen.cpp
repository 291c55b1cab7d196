#include "tools/zeichenfunktionen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "interaction/koordinaten.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/rounding.h"
#include "shell/fenster.h"
#include "shell/zeichenflaeche.h"

namespace {

// ---- What the family asks of the main window ---------------------------------

TFenster* fenster() {
    return TFenster::instanz();
}

// The new object on top of the view; with flag 1 onto the screen as well,
// which takes the rubber band with it.
void objektzeigen(std::int32_t slot, int flag) {
    TFenster* w = fenster();
    if (!w) return;
    w->objektzeichnen(slot, flag);
    if (flag == 1) vorschaux = vorschauy = -1.0;
    w->zeichenflaeche()->xorzustandsetzen();
}

void zeichnen(const std::function<void(platform::Canvas&)>& arbeit) {
    if (TFenster* w = fenster()) w->zeichenflaeche()->bildschirmzeichnen(arbeit);
}

void kreuz(double x, double y) {
    hookrufen(shellhooks.fadenkreuzzeichnen, x, y);
}

void cursorclip(std::uint8_t an) {
    if (TFenster* w = fenster()) w->cursorclip(an);
}

// ---- Geometry of the rubber bands ----------------------------------------------

bool gebaut(std::uint16_t code) {
    return code == 1 || code == 3 || code == 7 || code == 8 || code == 36;
}

void strecke(platform::Canvas& c, double x1, double y1, double x2, double y2) {
    c.moveTo(platform::round32(x1), platform::round32(y1));
    c.lineTo(platform::round32(x2), platform::round32(y2));
}

// Tool 7 in a rotated user system: the foot of P2 on the user axis through
// P1 nearest to the direction P1 -> P2.
void achsenpunkt(double px, double py, double& fx, double& fy) {
    const float k = benutzerwinkel;
    float a = 0.0f;
    linienwinkel(a, punkt1x, punkt1y, px, py);
    while (a < k) a += 360.0f;
    while (a >= k + 360.0f) a -= 360.0f;
    float d = k;
    if (a >= k + 45.0f && a < k + 135.0f)
        d = k + 90.0f;
    else if (a >= k + 135.0f && a < k + 225.0f)
        d = k + 180.0f;
    else if (a >= k + 225.0f && a < k + 315.0f)
        d = k + 270.0f;
    lotfusspunkt(fx, fy, punkt1x, punkt1y, punkt1x + 100.0 * cosinusgrad(d),
                 punkt1y - 100.0 * sinusgrad(d), px, py);
}

// The rectangle's other corners C1, C2 into punkt3 and punkt4.
void rechteckecken(double px, double py) {
    const float k = benutzerwinkel;
    if (k == 0.0f) {
        punkt3x = px;
        punkt3y = punkt1y;
        punkt4x = punkt1x;
        punkt4y = py;
        return;
    }
    const auto richtung = [](float w, double& dx, double& dy) {
        dx = 100.0 * sinusgrad(w);
        dy = 100.0 * cosinusgrad(w);
    };
    double ax, ay, bx, by;
    richtung(k, ax, ay);
    richtung(k - 90.0f, bx, by);
    geradenschnittpunkt(punkt3x, punkt3y, punkt1x, punkt1y, punkt1x + ax, punkt1y + ay, px, py,
                        px + bx, py + by);
    richtung(k + 90.0f, ax, ay);
    richtung(k + 180.0f, bx, by);
    geradenschnittpunkt(punkt4x, punkt4y, punkt1x, punkt1y, punkt1x + ax, punkt1y + ay, px, py,
                        px + bx, py + by);
}

// The corners Q0..Qn of the regular polygon with centre P1 through (px, py).
std::vector<std::pair<double, double>> vieleckecken(double px, double py) {
    radiusx = px - punkt1x;
    radiusy = py - punkt1y;
    radius = std::sqrt(radiusx * radiusx + radiusy * radiusy);
    radiusx = radiusy = radius;
    linienwinkel(startwinkel, punkt1x, punkt1y, px, py);
    const int n = std::max<int>(3, eckenzahl);
    endwinkel = 360.0f / static_cast<float>(n);
    std::vector<std::pair<double, double>> q{{px, py}};
    float a = startwinkel;
    for (int i = 1; i <= n; ++i) {
        a += endwinkel;
        q.emplace_back(punkt1x + radius * cosinusgrad(a), punkt1y - radius * sinusgrad(a));
    }
    return q;
}

// The outline of the pending object with (px, py) in the place of P2.
std::vector<std::pair<double, double>> umriss(double px, double py) {
    switch (aktwerkzeug) {
        case 3:
            rechteckecken(px, py);
            return {{punkt1x, punkt1y},
                    {punkt3x, punkt3y},
                    {px, py},
                    {punkt4x, punkt4y},
                    {punkt1x, punkt1y}};
        case 36:
            return vieleckecken(px, py);
        case 7:
            if (benutzerwinkel != 0.0f) {
                double fx, fy;
                achsenpunkt(px, py, fx, fy);
                return {{punkt1x, punkt1y}, {fx, fy}};
            }
            return {{punkt1x, punkt1y}, {px, py}};
        default:
            return {{punkt1x, punkt1y}, {px, py}};
    }
}

void gummiband(double px, double py) {
    const auto punkte = umriss(px, py);
    zeichnen([&](platform::Canvas& c) {
        for (std::size_t i = 1; i < punkte.size(); ++i)
            strecke(c, punkte[i - 1].first, punkte[i - 1].second, punkte[i].first,
                    punkte[i].second);
    });
}

void vorschauloeschen(int schritt) {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    kreuz(vorschaux, vorschauy);
    if (schritt == 2 && gebaut(aktwerkzeug)) gummiband(vorschaux, vorschauy);
}

// ---- Appending ------------------------------------------------------------------

void linieneu(double x1, double y1, double x2, double y2, int flag, bool markieren) {
    const std::int32_t vorher = objektanzahl;
    linieanfuegen(aktfarbe, x1, y1, x2, y2);
    if (objektanzahl == vorher) return;
    undostufesetzen(objektanzahl, aktundostufe);
    undotauschstufesetzen(objektanzahl, 0);
    objektzeigen(objektanzahl, flag);
    if (markieren) markierungsetzen(objektanzahl, 1);
}

void gruppieren() {
    neuergruppenname.clear();
    auswahlauswerten();
    gruppeohnemarkierung = 1;
    gruppebilden();
    auswahlaufheben();
}

void umrissanfuegen(const std::vector<std::pair<double, double>>& q) {
    for (std::size_t i = 1; i < q.size(); ++i)
        linieneu(q[i - 1].first, q[i - 1].second, q[i].first, q[i].second,
                 i + 1 == q.size() ? 1 : 0, true);
    gruppieren();
}

void xormodus() {
    if (TFenster* w = fenster()) w->zeichenflaeche()->xorzustandsetzen();
}

void zweiterklick() {
    switch (aktwerkzeug) {
        case 1:
        case 7:
        case 8: {
            double x2 = punkt2x, y2 = punkt2y;
            if (aktwerkzeug == 7 && benutzerwinkel != 0.0f) achsenpunkt(punkt2x, punkt2y, x2, y2);
            punkt2x = x2;
            punkt2y = y2;
            undoschrittbeginnen();
            linieneu(punkt1x, punkt1y, punkt2x, punkt2y, 1, false);
            if (aktwerkzeug == 8) {
                // The polyline goes on from the end of its last segment.
                klickschritt1 = 0;
                klickschritt2 = 1;
                punkt1x = punkt2x;
                punkt1y = punkt2y;
                xormodus();
            } else {
                cursorclip(0);
            }
            break;
        }
        case 3:
        case 36:
            undoschrittbeginnen();
            umrissanfuegen(umriss(punkt2x, punkt2y));
            break;
        default:
            break;
    }
}

void klick(int schritt) {
    if (!gebaut(aktwerkzeug) || schritt > 2) return;
    if (schritt == 1) eckenzahl = static_cast<std::uint8_t>(std::clamp<int>(eckenzahl, 3, 99));
    if (schritt == 2 && punkt2x == punkt1x && punkt2y == punkt1y) return;
    cursorclip(0);
    paneleingabe[schritt] = 0;
    if (!(vorschaux == -1.0 && vorschauy == -1.0)) vorschauloeschen(schritt);
    if (schritt == 1) {
        klickschritt1 = 0;
        klickschritt2 = 1;
        vorschaux = vorschauy = -1.0;
        xormodus();
        if (TFenster* w = fenster())
            w->zeichenflaeche()->leinwandzustand().pen.color = platform::rgb(255, 255, 255);
        // A second click with no move between lands on the first point and
        // is ignored, never a line to a point of an earlier tool.
        punkt2x = punkt1x;
        punkt2y = punkt1y;
        cursorclip(1);
    } else {
        klickschritt1 = 1;
        klickschritt2 = klickschritt3 = klickschritt4 = 0;
        if (TFenster* w = fenster())
            w->zeichenflaeche()->leinwandzustand().pen.mode = platform::PenMode::Copy;
        zweiterklick();
    }
    winkelbasisx = punkt1x;
    winkelbasisy = punkt1y;
}

bool cursorinnen() {
    TFenster* w = fenster();
    if (!w) return false;
    const QPoint p = w->cursorbildschirm();
    return cursorbereich[0] < p.x() && p.x() < cursorbereich[2] - 1 && cursorbereich[1] < p.y() &&
           p.y() < cursorbereich[3] - 1;
}

void bewegung(int schritt, std::int32_t x, std::int32_t y) {
    if (schritt == 1) statuszeileanzeigen();
    double* px = schrittpunktx(schritt);
    double* py = schrittpunkty(schritt);
    if (!px || !py) return;
    if (numerischeeingabe == 0) {
        fangpunktsuchen(nullptr, x, y, *px, *py);
        // The right-angled line keeps to the axis nearer to the cursor.
        if (schritt == 2 && aktwerkzeug == 7 && benutzerwinkel == 0.0f) {
            if (std::abs(x - punkt1x) > std::abs(y - punkt1y))
                punkt2y = punkt1y;
            else
                punkt2x = punkt1x;
        }
    }
    if (!(vorschaux == -1.0 && vorschauy == -1.0)) vorschauloeschen(schritt);
    if (cursorbereichaktiv == 0) cursorclip(1);
    if (!cursorinnen()) {
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
        if (schritt == 1) return;
    }
    kreuz(*px, *py);
    if (schritt == 2 && gebaut(aktwerkzeug)) gummiband(*px, *py);
    if (schritt >= 2) statuszeileanzeigen();
    vorschaux = *px;
    vorschauy = *py;
}

void schritteloeschen() {
    const std::uint8_t flags[] = {klickschritt1, klickschritt2, klickschritt3, klickschritt4};
    for (int i = 0; i < 4; ++i)
        if (flags[i] == 1) vorschauloeschen(i + 1);
}

}  // namespace

void zeichenmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    klick(1);
}
void zeichenmausdown2(void*, QObject*, std::int32_t, std::int32_t) {
    klick(2);
}
void zeichenmausdown3(void*, QObject*, std::int32_t, std::int32_t) {
    klick(3);
}
void zeichenmausdown4(void*, QObject*, std::int32_t, std::int32_t) {
    klick(4);
}
void zeichenmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(1, x, y);
}
void zeichenmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(2, x, y);
}
void zeichenmausmove3(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(3, x, y);
}
void zeichenmausmove4(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(4, x, y);
}

void zeichenabbruch(void*) {
    schritteloeschen();
    // A pending line, polyline segment, rectangle or polygon is dropped.
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = 0;
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
}

void zeichenvorschauloeschen(void*) {
    schritteloeschen();
    vorschaux = vorschauy = -1.0;
}

void zeichenvorschau1loeschen() {
    vorschauloeschen(1);
}
void zeichenvorschau2loeschen() {
    vorschauloeschen(2);
}
void zeichenvorschau3loeschen() {
    vorschauloeschen(3);
}
void zeichenvorschau4loeschen() {
    vorschauloeschen(4);
}

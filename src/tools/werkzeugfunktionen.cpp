/*
 * Trims, rounds and bevels lines, trims arcs, divides a line, completes a circle and cuts a piece
 * out of a line or arc. The first click picks gewaehltesobjekt1 and opens step 2; the second picks
 * the partner, changes the objects and returns to step 1. Dividing and completing end with the
 * first click, while multiple trimming stays at step 1 and collects lines in trimmliste until a
 * right click names the boundary. Clicks arrive in pixels, objects in sheet units. Layer and
 * attributes borrowed from an object for new pieces are put back afterwards.
 */
#include "tools/werkzeugfunktionen.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "interaction/koordinaten.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/pickhilfen.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"
#include "tools/konstruktionsfunktionen.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;
using familie::kreuz;
using familie::xormodus;

namespace {

// wx and wy turn pixels into sheet coordinates, bx and by go back: with zoomfaktor 0.5 and
// ursprungx 100, pixel 40 is 120 on the sheet. The line and arc appenders take pixels, the readers
// return sheet coordinates.
double wx(double px) {
    return px * zoomfaktor + ursprungx;
}
double wy(double py) {
    return py * zoomfaktor + ursprungy;
}
double bx(double x) {
    return (x - ursprungx) / zoomfaktor;
}
double by(double y) {
    return (y - ursprungy) / zoomfaktor;
}
std::int32_t pix(double v) {
    return platform::round32(v);
}

void schritt1() {
    klickschritt1 = 1;
    klickschritt2 = 0;
}

bool mehrfach() {
    return aktwerkzeug == 101 && konstruktionsparameter().mehrfachtrimmen == 1;
}

void vorschauloeschen() {
    // Erasing is XORing the cross a second time, so the point is reset to -1 at once; further
    // calls then do nothing.
    if (vorschaux == -1.0 && vorschauy == -1.0) return;
    kreuz(vorschaux, vorschauy);
    vorschaux = vorschauy = -1.0;
}

// Picks under a pixel point.
std::int32_t linieunter(double px, double py, bool alle) {
    std::int32_t s = 0;
    // The flag is 1 for an object that the operation just reads and 0 for one it will change; 0 as
    // the result means nothing was hit.
    liniesuchen(pix(px), pix(py), s, alle ? 1 : 0);
    return s;
}
std::int32_t kreisunter(double px, double py, bool alle) {
    std::int32_t s = 0;
    kreissuchen(pix(px), pix(py), s, alle ? 1 : 0);
    return s;
}

// Colour, pen, line type, layer and sublayer of a slot made current; the
// first three come back with stiftzurueck, the layer when the click ends.
struct Aktuelleattribute {
    // The members save the user's attributes on construction, before von overwrites the globals.
    // von in turn has to run before the slot it reads is deleted.
    std::int32_t farbe = aktfarbe;
    std::uint8_t stift = aktstift;
    std::int16_t typ = aktlinientyp;
    void von(std::int32_t slot) {
        farbelesen(slot, aktfarbe);
        stiftlesen(slot, aktstift);
        TLinientyp t = 0;
        linientyplesen(slot, t);
        aktlinientyp = t;
        planteillesen(slot, aktplanteil);
        folielesen(slot, aktfolie);
    }
    void zurueck() const {
        aktfarbe = farbe;
        aktstift = stift;
        aktlinientyp = typ;
    }
};

// Deselects quietly, keeping the picks.
void stillabwaehlen() {
    const std::int32_t g1 = gewaehltesobjekt1, g2 = gewaehltesobjekt2;
    auswahlaufhebenstill();
    gewaehltesobjekt1 = g1;
    gewaehltesobjekt2 = g2;
}

// Deletes the picked object undoably, and nothing else that was selected.
void alleinloeschen(std::int32_t slot) {
    stillabwaehlen();
    markierungsetzen(slot, 1);
    auswahlloeschen();
}

void alleinsichern() {
    stillabwaehlen();
    markierungsetzen(gewaehltesobjekt1, 1);
    undosichern();
    markierungsetzen(gewaehltesobjekt1, 0);
}

// Appends behind a slot; counts what was appended.
struct Einfuegen {
    // alt is read before the constructor body lowers objektanzahl. Example: with 10 objects and
    // hinter 4 the count runs from 4 while two pieces are added, and the destructor leaves 12.
    // Create it after deleting, so that alt is the count left by the deletion.
    std::int32_t alt = objektanzahl;
    std::int32_t anzahl = 0;
    explicit Einfuegen(std::int32_t hinter) { objektanzahl = hinter; }
    template <class F>
    void neu(F&& anfuegen) {
        const std::int32_t vorher = objektanzahl;
        anfuegen();
        if (objektanzahl == vorher) return;
        ++anzahl;
        undoneuesobjekt(objektanzahl);
        werkzeugobjektzeichnen(objektanzahl);
    }
    ~Einfuegen() { objektanzahl = alt + anzahl; }
};

// ---- Trimming -------------------------------------------------------------------------

void trimmlisteumschalten(std::int32_t slot) {
    // A line already listed is taken out: later entries move down one place and the line is drawn
    // once more. A second click on a line thus undoes the first.
    for (int i = 0; i < trimmgrenzenanzahl; ++i) {
        if (trimmliste[i].slot != slot) continue;
        std::copy(trimmliste.begin() + i + 1, trimmliste.begin() + trimmgrenzenanzahl,
                  trimmliste.begin() + i);
        --trimmgrenzenanzahl;
        werkzeugobjektzeichnen(slot);
        return;
    }
    // A full list ignores further lines. The click point is stored in sheet coordinates, which do
    // not depend on the view.
    if (trimmgrenzenanzahl >= trimmlistegroesse) return;
    trimmliste[trimmgrenzenanzahl++] = {double(slot), messpunkt1x, messpunkt1y};
}

void mehrerelinientrimmen() {
    // The snapshot moves the slots but keeps their order: the k-th listed
    // slot (by number) becomes the k-th selected one.
    std::vector<std::int32_t> alt;
    auswahlaufhebenstill();
    for (int i = 0; i < trimmgrenzenanzahl; ++i) {
        const auto s = static_cast<std::int32_t>(trimmliste[i].slot);
        if (s >= 1 && s <= objektanzahl && liniensatz(s) && !markierunglesen(s)) {
            markierungsetzen(s, 1);
            alt.push_back(s);
        }
    }
    gewaehltesobjekt1 = gewaehltesobjekt2 = 0;
    undosichern();
    // The list is in click order, the scan below in slot order, so alt is sorted to match. If alt
    // is 3, 7 and the marked slots afterwards are 5, 6, then nachher(7) gives 6; a slot without a
    // partner gives 0.
    std::sort(alt.begin(), alt.end());
    std::vector<std::int32_t> neu;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierunglesen(i)) neu.push_back(i);
    auswahlaufhebenstill();
    const auto nachher = [&](std::int32_t s) {
        const auto it = std::lower_bound(alt.begin(), alt.end(), s);
        const auto k = it - alt.begin();
        return it != alt.end() && *it == s && k < std::ssize(neu) ? neu[k] : 0;
    };
    // The boundary is picked after the snapshot, so its slot number is a current one.
    gewaehltesobjekt2 = linieunter(bx(messpunkt2x), by(messpunkt2y), true);
    klickpunkt2x = messpunkt2x;
    klickpunkt2y = messpunkt2y;
    // One redraw of the view at the end costs less than erasing and
    // drawing a thousand lines one by one, and shows the same.
    for (int i = 0; i < trimmgrenzenanzahl; ++i) {
        gewaehltesobjekt1 = nachher(static_cast<std::int32_t>(trimmliste[i].slot));
        // Leaves out lines without a slot, and the boundary itself when it is in the list too;
        // without a boundary no line is trimmed.
        if (gewaehltesobjekt1 == 0 || gewaehltesobjekt2 == 0 ||
            gewaehltesobjekt2 == gewaehltesobjekt1)
            continue;
        klickpunkt1x = trimmliste[i].x;
        klickpunkt1y = trimmliste[i].y;
        linientrimmen();
    }
    if (TFenster* w = fenster()) w->Figurzeichnen();
    trimmlisteleeren();
}

// Erases the objects the operation changes, runs it and draws them again.
template <class F>
void veraendern(bool erstes, bool zweites, F&& operation) {
    // Erasing draws the object's present shape, so it has to precede the operation, which replaces
    // that shape.
    if (erstes) werkzeugobjektloeschen(gewaehltesobjekt1);
    if (zweites) werkzeugobjektloeschen(gewaehltesobjekt2);
    klickpunkt2x = messpunkt2x;
    klickpunkt2y = messpunkt2y;
    operation();
    werkzeugobjektzeichnen(gewaehltesobjekt1);
    werkzeugobjektzeichnen(gewaehltesobjekt2);
}

void zweiterpick(std::int32_t x, std::int32_t y) {
    const Konstruktionsparameter p = konstruktionsparameter();
    const std::uint16_t c = aktwerkzeug;
    std::int32_t& g2 = gewaehltesobjekt2;
    g2 = 0;
    switch (c) {
        case 101:
            liniesuchen(x, y, g2, p.beidetrimmen == 0 ? 1 : 0);
            break;
        case 102:
            liniesuchen(x, y, g2, p.abrundenmodus < 2 ? 1 : 0);
            break;
        case 103:
            liniesuchen(x, y, g2, p.fasenmodus < 2 ? 1 : 0);
            break;
        case 104:
            kreissuchen(x, y, g2, 1);
            break;
        case 137:
            kurvesuchen(x, y, g2, 1);
            break;
        case 105:
            kreissuchen(x, y, g2, 0);
            break;
        case 106:
            liniesuchen(x, y, g2, 1);
            break;
        default:
            return;
    }
    werkzeughervorhebungbeenden();
    werkzeugobjektzeichnen(gewaehltesobjekt1);
    if (g2 == 0 || g2 == gewaehltesobjekt1) return;
    switch (c) {
        case 101:
            veraendern(true, p.beidetrimmen == 1, linientrimmen);
            break;
        case 102:
            // Mode 0 changes neither line, 1 the first one, 2 both; the flags here and the pick
            // flags above and in klick1 have to agree on this.
            veraendern(p.abrundenmodus > 0, p.abrundenmodus == 2, linienabrunden);
            break;
        case 103:
            veraendern(p.fasenmodus > 0, p.fasenmodus == 2, linienbefasen);
            break;
        case 104:
            veraendern(true, false, linieankreistrimmen);
            break;
        case 137:
            veraendern(true, false, linieankurvetrimmen);
            break;
        case 105:
            veraendern(true, true, kreisetrimmen);
            break;
        case 106:
            veraendern(true, false, kreisanlinietrimmen);
            break;
    }
}

// ---- Divide, full circle, pieces ------------------------------------------------------------

void teilen() {
    const std::int32_t s = linieunter(punkt1x, punkt1y, false);
    if (s == 0) return;
    gewaehltesobjekt1 = s;
    werkzeugobjektzeichnen(s);
    const int n = platform::round32(konstruktionswerte().teilstuecke);
    if (n <= 1) return;
    double x1, y1, x2, y2;
    linienkoordinatenlesen(s, x1, y1, x2, y2);
    Aktuelleattribute a;
    a.von(s);
    // Each end is computed from the start of the line, so piece k ends on exactly the value where
    // piece k + 1 begins and no rounding adds up. A line from 0 to 100 in 4 pieces gives 0-25,
    // 25-50, 50-75 and 75-100.
    const double dx = (x2 - x1) / n, dy = (y2 - y1) / n;
    alleinloeschen(s);
    for (int k = 0; k < n; ++k) {
        linieanfuegen(aktfarbe, bx(x1 + k * dx), by(y1 + k * dy), bx(x1 + (k + 1) * dx),
                      by(y1 + (k + 1) * dy));
        undoneuesobjekt(objektanzahl);
    }
    a.zurueck();
}

void vollkreis() {
    gewaehltesobjekt1 = kreisunter(punkt1x, punkt1y, false);
    if (gewaehltesobjekt1 == 0) return;
    double mx, my, rx, ry;
    float a, e, d;
    boglesen(gewaehltesobjekt1, mx, my, rx, ry, a, e, d);
    // The old arc has to be erased before its angles change. The object is changed in place,
    // keeping its centre and rotation d, and just gets the span 0 to 360.
    werkzeugobjektloeschen(gewaehltesobjekt1);
    alleinsichern();
    bogenwinkelsetzen(gewaehltesobjekt1, 0.0f, 360.0f, d);
    werkzeugobjektzeichnen(gewaehltesobjekt1);
}

// The line through both clicks among the two picks and their neighbours.
std::int32_t gemeinsamelinie() {
    const std::int32_t a = gewaehltesobjekt1, b = gewaehltesobjekt2;
    if (a == b) return a;
    // Where lines meet, a click can pick another line than the one meant, so the neighbours at
    // both clicks are compared with the opposite pick and then with each other. A 0 makes
    // linienstueck leave the drawing alone.
    std::int32_t s1 = 0, s2 = 0;
    linieanderesuchen(pix(punkt1x), pix(punkt1y), s1, a);
    if (s1 != 0 && s1 == b) return b;
    linieanderesuchen(pix(punkt2x), pix(punkt2y), s2, b);
    if (s2 != 0 && s2 == a) return a;
    if (s1 != 0 && s1 == s2) return s1;
    return 0;
}

// The foot of (px, py) on the segment A-B, held inside it.
void schnittaufstrecke(double ax, double ay, double bx_, double by_, double px, double py,
                       double& kx, double& ky) {
    const double dx = bx_ - ax, dy = by_ - ay, l = dx * dx + dy * dy;
    // A (0,0), B (10,0) and P (4,3) give t = 40 / 100 = 0.4 and the foot (4,0); beyond B t is held
    // at 1. A line of zero length takes t = 0, which avoids the division by 0.
    const double t = l > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l, 0.0, 1.0) : 0.0;
    kx = ax + t * dx;
    ky = ay + t * dy;
}

bool gleich(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < 0.001 && std::fabs(y1 - y2) < 0.001;
}

void linienstueck() {
    gewaehltesobjekt2 = linieunter(punkt2x, punkt2y, false);
    if (gewaehltesobjekt2 == 0) return;
    const std::int32_t s = gemeinsamelinie();
    if (s == 0 || !liniensatz(s)) return;
    double x1, y1, x2, y2;
    linienkoordinatenlesen(s, x1, y1, x2, y2);
    const double ax = bx(x1), ay = by(y1), ex = bx(x2), ey = by(y2);
    double k1x, k1y, k2x, k2y;
    schnittaufstrecke(ax, ay, ex, ey, punkt1x, punkt1y, k1x, k1y);
    schnittaufstrecke(ax, ay, ex, ey, punkt2x, punkt2y, k2x, k2y);
    // Orders the cuts from the line's start, whatever the order of the clicks. On a line from 0 to
    // 100, clicks at 70 and 30 leave the pieces 0-30 and 70-100.
    if (std::hypot(k1x - ax, k1y - ay) > std::hypot(k2x - ax, k2y - ay)) {
        std::swap(k1x, k2x);
        std::swap(k1y, k2y);
    }
    Aktuelleattribute a;
    a.von(s);
    werkzeugobjektloeschen(s);
    alleinloeschen(s);
    Einfuegen e(s);
    if (!gleich(ax, ay, k1x, k1y)) e.neu([&] { linieanfuegen(aktfarbe, ax, ay, k1x, k1y); });
    if (!gleich(k2x, k2y, ex, ey)) e.neu([&] { linieanfuegen(aktfarbe, k2x, k2y, ex, ey); });
    // From here the user's own colour, pen and line type apply again, so the middle piece, made
    // when teilaendern is set, takes them. It stays on the line's layer, which klick2 resets
    // later.
    a.zurueck();
    if (konstruktionswerte().teilaendern)
        e.neu([&] { linieanfuegen(aktfarbe, k1x, k1y, k2x, k2y); });
}

// A direction on the sheet held inside the arc [a, e].
float richtungimbogen(float phi, float a, float e) {
    while (phi < a) phi += 360.0f;
    while (phi >= a + 360.0f) phi -= 360.0f;
    // For the arc 30 to 120, 200 is 80 past the end and 190 before the start, so it becomes 120;
    // 350 is 40 before the start and becomes 30.
    if (phi <= e) return phi;
    // Beyond the end: the nearer end of the arc.
    return phi - e < a + 360.0f - phi ? e : a;
}

void bogenstueck() {
    werkzeughervorhebungbeenden();
    gewaehltesobjekt2 = kreisunter(punkt2x, punkt2y, false);
    const std::int32_t s = gewaehltesobjekt1;
    if (gewaehltesobjekt2 != s) return;
    double mx, my, r1, r2;
    float a, e, d;
    boglesen(s, mx, my, r1, r2, a, e, d);
    if (r1 != r2) return;
    const bool voll = e - a == 360.0f;
    if (voll) {
        a = 0.0f;
        e = 360.0f;
    } else {
        // Adding the rotation turns the angles into directions on the sheet, comparable with p1
        // and p2; the new arcs are then made with rotation 0.
        a += d;
        e += d;
    }
    float p1 = 0.0f, p2 = 0.0f;
    linienwinkel(p1, mx, my, wx(punkt1x), wy(punkt1y));
    linienwinkel(p2, mx, my, wx(punkt2x), wy(punkt2y));
    Aktuelleattribute att;
    att.von(s);
    werkzeugobjektloeschen(s);
    alleinloeschen(s);
    Einfuegen ein(s);
    const auto bogen = [&](float von, float bis) {
        ein.neu([&] {
            boganfuegen(aktfarbe, bx(mx), by(my), r1 / zoomfaktor, r1 / zoomfaktor, von, bis, 0.0f);
        });
    };
    float mitte1, mitte2;
    if (!voll) {
        // An arc loses the part between the clicks in either order: for 0 to 180 with clicks at
        // 150 and 40, 0-40 and 150-180 remain. A cut at an end makes no empty piece.
        p1 = richtungimbogen(p1, a, e);
        p2 = richtungimbogen(p2, a, e);
        if (p1 > p2) std::swap(p1, p2);
        if (a != p1) bogen(a, p1);
        if (p2 != e) bogen(p2, e);
        mitte1 = p1;
        mitte2 = p2;
    } else {
        // On a full circle the click order decides: the part from click 1 upwards to click 2 goes.
        // Clicks at 30 and 100 leave 100-390, clicks at 100 and 30 leave 30-100. The middle limits
        // are taken before p1 is raised by 360.
        mitte1 = p1;
        mitte2 = p2 < p1 ? p2 + 360.0f : p2;
        if (p1 < p2) p1 += 360.0f;
        if (p1 != p2) bogen(p2, p1);
    }
    att.zurueck();
    if (konstruktionswerte().teilaendern && mitte1 != mitte2) bogen(mitte1, mitte2);
}

// ---- Clicks and moves ---------------------------------------------------------------------------

void klick1() {
    vorschauloeschen();
    gewaehltesobjekt1 = gewaehltesobjekt2 = 0;
    klickschritt2 = 1;
    klickschritt1 = 0;
    xormodus();
    // teilen takes over the layer of its line, so the layer is kept here and put back at the end.
    const std::uint8_t planteil = aktplanteil, folie = aktfolie;
    messpunkt1x = klickpunkt1x = wx(punkt1x);
    messpunkt1y = klickpunkt1y = wy(punkt1y);
    const Konstruktionsparameter p = konstruktionsparameter();
    const std::uint16_t c = aktwerkzeug;
    if (c == 101 || c == 102 || c == 103 || c == 104 || c == 137) {
        const bool alle = (c == 102 && p.abrundenmodus == 0) || (c == 103 && p.fasenmodus == 0);
        gewaehltesobjekt1 = linieunter(punkt1x, punkt1y, alle);
        if (mehrfach()) {
            if (gewaehltesobjekt1 != 0) trimmlisteumschalten(gewaehltesobjekt1);
            gewaehltesobjekt1 = 0;
            schritt1();
            if (trimmgrenzenanzahl > 0)
                werkzeughervorhebungstarten();
            else
                werkzeughervorhebungbeenden();
        } else if (gewaehltesobjekt1 != 0) {
            werkzeughervorhebungstarten();
        }
    } else if (c == 105 || c == 106 || c == 127) {
        gewaehltesobjekt1 = kreisunter(punkt1x, punkt1y, false);
        if (gewaehltesobjekt1 != 0) werkzeughervorhebungstarten();
    } else if (c == 126) {
        gewaehltesobjekt1 = linieunter(punkt1x, punkt1y, false);
    } else if (c == 123 || c == 125) {
        if (c == 123)
            teilen();
        else
            vollkreis();
        gewaehltesobjekt1 = 0;
        schritt1();
    }
    if (gewaehltesobjekt1 == 0 && !mehrfach()) schritt1();
    if (klickschritt2 == 1) cursorclip(1);
    aktplanteil = planteil;
    aktfolie = folie;
}

void klick2(std::int32_t x, std::int32_t y) {
    vorschauloeschen();
    schritt1();
    const std::uint8_t planteil = aktplanteil, folie = aktfolie;
    // The changed objects are painted in copy mode, after the cross was erased in XOR; xormodus
    // below restores the preview state.
    if (TFenster* w = fenster())
        w->zeichenflaeche()->leinwandzustand().pen.mode = platform::PenMode::Copy;
    if (mehrfach()) {
        messpunkt2x = wx(x);
        messpunkt2y = wy(y);
        if (trimmgrenzenanzahl > 0) mehrerelinientrimmen();
    } else if (aktwerkzeug == 126) {
        linienstueck();
    } else if (aktwerkzeug == 127) {
        bogenstueck();
    } else {
        messpunkt2x = wx(x);
        messpunkt2y = wy(y);
        zweiterpick(x, y);
    }
    xormodus();
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
    werkzeughervorhebungbeenden();
    aktplanteil = planteil;
    aktfolie = folie;
}

void bewegung(int schritt, std::int32_t x, std::int32_t y) {
    xormodus();
    double* px = schritt == 1 ? &punkt1x : &punkt2x;
    double* py = schritt == 1 ? &punkt1y : &punkt2y;
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, *px, *py);
    vorschauloeschen();
    if (schritt == 2) {
        messpunkt2x = wx(*px);
        messpunkt2y = wy(*py);
    }
    if (schritt == 1 && cursorbereichaktiv == 0) cursorclip(1);
    if (schritt == 1 && !cursorinnen()) {
        cursorclip(0);
    } else {
        kreuz(*px, *py);
        vorschaux = *px;
        vorschauy = *py;
    }
    statuszeileanzeigen();
}

}  // namespace

void werkzeugmausdown1(void*, QObject*, std::int32_t, std::int32_t) {
    klick1();
}
void werkzeugmausdown2(void*, QObject*, std::int32_t x, std::int32_t y) {
    klick2(x, y);
}
void werkzeugmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(1, x, y);
}
void werkzeugmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    bewegung(2, x, y);
}

void werkzeugabbruch(void*) {
    xormodus();
    vorschauloeschen();
    // Collecting lines goes on at step 1 with its list; Esc empties it.
    schritt1();
    cursorclip(0);
    if (mehrfach() && trimmgrenzenanzahl > 0)
        werkzeughervorhebungstarten();
    else
        werkzeughervorhebungbeenden();
    vorschaux = vorschauy = -1.0;
}

void werkzeugvorschauloeschen(void*) {
    vorschauloeschen();
}

void werkzeugvorschau1loeschen() {
    vorschauloeschen();
}
void werkzeugvorschau2loeschen() {
    vorschauloeschen();
}

// True tells the caller that the right click has been used as the boundary click; with an empty
// list it returns false and starts nothing.
bool mehrerelinienrechtsklick(QObject* sender, std::int32_t x, std::int32_t y) {
    if (!mehrfach() || trimmgrenzenanzahl == 0) return false;
    werkzeugmausdown2(nullptr, sender, x, y);
    return true;
}

void trimmlisteleeren() {
    trimmgrenzenanzahl = 0;
}

void werkzeughervorhebungstarten() {
    blinkenstopp = 0;
    if (TFenster* w = fenster()) w->Timer5.start();
}

void werkzeughervorhebungbeenden() {
    blinkenstopp = 1;
    // Runs the timer's handler at once with the stop flag set instead of waiting for the next
    // tick; without a running timer there is nothing to end.
    if (TFenster* w = fenster())
        if (w->Timer5.isActive()) w->Timer5Timer();
}

std::vector<std::int32_t> blinkobjekte() {
    std::vector<std::int32_t> s;
    if (mehrfach()) {
        for (int i = 0; i < trimmgrenzenanzahl; ++i)
            s.push_back(static_cast<std::int32_t>(trimmliste[i].slot));
    } else if (gewaehltesobjekt1 > 0) {
        s.push_back(gewaehltesobjekt1);
        if ((aktwerkzeug == 212 || aktwerkzeug == 809) && gewaehltesobjekt2 > 0)
            s.push_back(gewaehltesobjekt2);
    }
    return s;
}

void werkzeugobjektzeichnen(std::int32_t slot, int flag) {
    if (slot < 1) return;
    if (TFenster* w = fenster()) w->objektzeichnen(slot, flag);
}

void werkzeugobjektloeschen(std::int32_t slot, int flag) {
    if (slot < 1) return;
    // The flag covers this one draw call, so the object has to have its old shape still; leaving
    // it set would make later drawing erase too.
    loeschzeichnen = 1;
    werkzeugobjektzeichnen(slot, flag);
    loeschzeichnen = 0;
}

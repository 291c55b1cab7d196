// The second step of the pointer family: the click, or the mouse-up that ends
// a drag, turns the rubber band into a pick or a window selection, zooms to
// a window, scales by a frame handle, moves the selection, the grabbed
// dimension text or the sheet, writes a dragged handle back into its object,
// mirrors by two clicks, adds a vertex to the selection polygon, transfers
// picked-up properties and turns the selection parallel to a line.
#include "edit/pfeilschritt2.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "edit/eigenschaftenuebertragen.h"
#include "edit/objektmarkierung.h"
#include "edit/pfeilfunktionen.h"
#include "files/zeichnungsformat.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/auswahlreihen.h"
#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/konstruktion.h"
#include "model/pickhilfen.h"
#include "model/rahmenauswahl.h"
#include "model/raumindex.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"

namespace {

double weltx(double px) {
    return px * zoomfaktor + ursprungx;
}
double welty(double py) {
    return py * zoomfaktor + ursprungy;
}

struct Box {
    double xmin, ymin, xmax, ymax;
    bool leer() const { return !(xmin <= xmax && ymin <= ymax); }
};

Box auswahlbox() {
    return {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
}
Box teilbox() {
    return {teilauswahlxmin, teilauswahlymin, teilauswahlxmax, teilauswahlymax};
}
Box rahmenbox() {
    const auto& r = aufgezogenerrahmen;
    return {r[0], r[1], r[2], r[3]};
}

// The redraw rectangle set to a box, or grown by it; an empty box (the
// evaluation's +-1e9) adds nothing.
void bereichsetzen(const Box& b) {
    if (!b.leer()) neuzeichnenbereichsetzen(b.xmin, b.ymin, b.xmax, b.ymax);
}
void bereicherweitern(const Box& b) {
    neuzeichnenbereicherweitern(b.xmin, b.ymin, b.xmax, b.ymax);
}

void auswahlboxleeren() {
    auswahlxmin = auswahlymin = 1'000'000.0;
    auswahlxmax = auswahlymax = -1'000'000.0;
}

void neuzeichnen(bool teil) {
    teilneuzeichnen = teil ? 1 : 0;
    if (TFenster* f = familie::fenster()) f->Figurzeichnen();
    teilneuzeichnen = 0;
}

void rahmenloeschen() {
    if (TFenster* f = familie::fenster()) f->rahmenloeschen();
}
void rahmenzeichnen() {
    if (TFenster* f = familie::fenster()) f->rahmenzeichnen();
}

// Back to the select tool with step 1 pending.
void zumpfeil() {
    aktwerkzeug = 100;
    klickschritt1 = 1;
    klickschritt2 = klickschritt3 = klickschritt4 = klickschritt5 = 0;
}

std::int32_t handlesanzahl() {
    return std::clamp<std::int32_t>(griffanzahl, 0, punktpuffergroesse - 1);
}

// Handle k (1-based) in stored units.
double griffx(int k) {
    return punktpuffer[5][k - 1] * zoomfaktor;
}
double griffy(int k) {
    return punktpuffer[6][k - 1] * zoomfaktor;
}

void griffeverschieben(double dx, double dy) {
    const std::int32_t n = handlesanzahl();
    for (std::int32_t i = 0; i < n; ++i) {
        punktpuffer[5][i] += dx;
        punktpuffer[6][i] += dy;
    }
}

// ---- Tool 100 -------------------------------------------------------------------------

bool markierbar(std::int32_t slot) {
    switch (objektarten[slot]) {
        case oaLinie:
        case oaPolygon:
        case oaSpline:
        case oaBezier:
        case oaBemassung:
        case oaBitmap:
        case oaMetafile:
            return true;
        default:
            return false;
    }
}

bool verlaufmitgriffen(std::int32_t slot) {
    if (objektarten[slot] != oaVerlauf) return false;
    std::uint8_t art = 0, a = 0, b = 0;
    verlaufartlesen(slot, art, a, b);
    return art == 3 || art == 4 || art == 5 || art == 7;
}

void klickauswahl(std::int32_t x, std::int32_t y) {
    auswahlauswerten();
    auswahlaufheben();
    rahmenloeschen();
    klickpositionx = x;
    klickpositiony = y;
    objektanklicken(x, y, gewaehltesobjekt1);
    trefferindex = 1;
    const std::int32_t s = gewaehltesobjekt1;
    if (pfeilteilbereich != 0 || s < 1 || s > objektanzahl) return;
    if (markierbar(s)) {
        objektmarkierungzeigen(0);
        bitmapfunktionen_aktiv();
    } else if (verlaufmitgriffen(s)) {
        objektmarkierungzeigen(0);
    } else {
        auswahlauswerten();
        if (auswahlvorhanden == 1) {
            auswahlneuzeichnenbereich();
            neuzeichnen(true);
        }
        rahmenzeichnen();
    }
}

void fensterwahl() {
    bool alterbereich = false;
    if (auswahlvorhanden == 1) {
        auswahlneuzeichnenbereich();
        alterbereich = true;
    }
    if (griffeangezeigt == 1) {
        objektgrenzen();
        bereichsetzen(auswahlbox());
        auswahlvorhanden = 1;
        alterbereich = true;
        griffeentfernen();
        griffeangezeigt = 0;
        griffegezeichnet = 0;
    }
    if (umschalttaste != 1) {
        const std::int32_t n = std::min<std::int32_t>(
            slotkapazitaet, static_cast<std::int32_t>(markierungen.size()) - 1);
        std::fill(markierungen.begin() + 1, markierungen.begin() + 1 + std::max(0, n), 0);
        const std::int32_t t = std::min<std::int32_t>(
            slotkapazitaet, static_cast<std::int32_t>(teilmarkierungen.size()) - 1);
        std::fill(teilmarkierungen.begin() + 1, teilmarkierungen.begin() + 1 + std::max(0, t), 0);
    }
    // The selection changed: the next drag-move takes its own snapshot.
    sicherungswerkzeug = -1;
    // Ordered, whichever way the window was drawn: the stretch, the frame
    // handles and the frame cut compare points against these corners.
    const double x1 = weltx(punkt1x), y1 = welty(punkt1y);
    const double x2 = weltx(punkt2x), y2 = welty(punkt2y);
    aufgezogenerrahmen = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    fensterauswahl(punkt1x, punkt1y, punkt2x, punkt2y);
    auswahlauswerten();
    if (auswahlvorhanden == 1 || alterbereich) {
        if (alterbereich)
            bereicherweitern(auswahlbox());
        else
            bereichsetzen(auswahlbox());
        if (aufgezogenerrahmenzeigen == 1) {
            bereicherweitern(rahmenbox());
            if (teilauswahlvorhanden == 1) bereicherweitern(teilbox());
        }
        neuzeichnen(true);
        rahmenzeichnen();
    }
    if (auswahlvorhanden != 1) {
        bereichsfunktionen_inaktiv();
        bitmapfunktionen_inaktiv();
    }
}

void auswaehlen(std::int32_t x, std::int32_t y) {
    punkt2x = x;
    punkt2y = y;
    if (std::abs(x - mausdownx) < 2 && std::abs(y - mausdowny) < 2 && pfeilteilbereich == 0 &&
        blattverschieben == 0)
        klickauswahl(x, y);
    else
        fensterwahl();
}

// ---- Tools 601, 602 ----------------------------------------------------------------------

void zweiklickspiegeln() {
    const bool einzeln = griffegezeichnet == 1 || griffeangezeigt == 1;
    if (einzeln) objektgrenzen();
    bereichsetzen(auswahlbox());
    if (aktwerkzeug == 601) {
        undosichern();
    } else {
        undoschrittbeginnen();
        auswahlduplizieren();
    }
    auswahlspiegeln(weltx(punkt1x), welty(punkt1y), weltx(punkt2x), welty(punkt2y));
    // The handles were the object's old points: it is shown as an ordinary
    // selection now (after 602 the copy is the selection).
    if (einzeln) {
        griffeentfernen();
        griffeangezeigt = 0;
        griffegezeichnet = 0;
        griffanzahl = 0;
    }
    auswahlauswerten();
    bereicherweitern(auswahlbox());
    const bool mitkopie = aktwerkzeug == 602;
    neuzeichnen(false);
    zumpfeil();
    if (mitkopie && auswahlvorhanden == 1) rahmenzeichnen();
}

// ---- Tool 139 ----------------------------------------------------------------------------

void naechsteecke() {
    klickschritt1 = 0;
    klickschritt2 = 1;
    familie::xormodus();
    punkt1x = punkt2x;
    punkt1y = punkt2y;
    if (punktanzahl < punktpuffergroesse - 1) {
        punktex[punktanzahl] = punkt2x;
        punktey[punktanzahl] = punkt2y;
        ++punktanzahl;
    }
    vorschaux = vorschauy = -1.0;
}

// ---- Tool 140 ----------------------------------------------------------------------------

void eigenschaftengeben(std::int32_t x, std::int32_t y) {
    auswahlaufhebenstill();
    std::int32_t s = 0;
    objektanklicken(x, y, s);
    if (s != 0) {
        // The pick selected the object (a group with its members).
        if (s >= 1 && s <= objektanzahl) markierungsetzen(s, 1);
        auswahlgrenzen();
        bereichsetzen(auswahlbox());
        undosichern();
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierunglesen(i) != 0 && objektlebt(i)) eigenschaftenuebertragen(i);
        auswahlaufhebenstill();
        auswahlvorhanden = 0;
        griffegezeichnet = 0;
        neuzeichnen(false);
    }
    aktwerkzeug = 140;
    klickschritt1 = 0;
    klickschritt2 = 1;
}

// ---- Tool 142 ----------------------------------------------------------------------------

void paralleldrehen(std::int32_t x, std::int32_t y) {
    std::int32_t s = 0;
    liniesuchen(x, y, s, 1);
    gewaehltesobjekt2 = s;
    blinkenstopp = 1;
    if (TFenster* f = familie::fenster()) f->objektzeichnen(gewaehltesobjekt1, 1);
    if (s != 0 && s != gewaehltesobjekt1) auswahldrehenzulinie(weltx(x), welty(y));
    aktwerkzeug = 142;
    klickschritt1 = 1;
    klickschritt2 = 0;
}

// ---- Tool 107 ----------------------------------------------------------------------------

void zoomfenster(std::int32_t x, std::int32_t y) {
    vorigerzoomfaktor = zoomfaktor;
    vorigerursprungx = ursprungx;
    vorigerursprungy = ursprungy;
    punkt2x = x;
    punkt2y = y;
    if (zoommodus == 1) {
        punkt1x -= punkt2x - punkt1x;
        punkt1y -= punkt2y - punkt1y;
    }
    if (punkt2x == punkt1x) punkt2x = punkt1x + 1;
    if (punkt2y == punkt1y) punkt2y = punkt1y + 1;
    TFenster* f = familie::fenster();
    if (strgtaste != 1) {
        ausschnittzeigen(weltx(punkt1x), welty(punkt1y), weltx(punkt2x), welty(punkt2y));
    } else if (f && zoomfaktor > 0.0) {
        // The present view shrinks into the drawn window.
        const double fx = std::abs(punkt2x - punkt1x) / std::max(1, f->zeichenflaeche()->width());
        const double fy = std::abs(punkt2y - punkt1y) / std::max(1, f->zeichenflaeche()->height());
        zoomfaktorsetzen(zoomfaktor / std::max(fx, fy));
    }
    familie::cursorclip(0);
    familie::xormodus();
    vorschaux = vorschauy = -1.0;
    aktwerkzeug = 107;
    klickschritt1 = 1;
    klickschritt2 = 0;
}

// ---- Tools 110-118 -----------------------------------------------------------------------

// Which side of the old box stays where it is along one axis.
enum class Anker { keiner, min, max };

struct Griffregel {
    std::uint16_t code;
    Anker x, y;
    bool vonx;    // the factor comes from the cursor's x (else from its y)
    bool gleich;  // both directions take the factor
};

constexpr Griffregel griffregeln[] = {
    {110, Anker::max, Anker::min, true, true},      {111, Anker::max, Anker::max, true, true},
    {112, Anker::min, Anker::min, true, true},      {114, Anker::min, Anker::max, true, true},
    {115, Anker::keiner, Anker::max, false, false}, {116, Anker::keiner, Anker::min, false, false},
    {117, Anker::max, Anker::keiner, true, false},  {118, Anker::min, Anker::keiner, true, false},
};

// The factor of the handle: the cursor's distance from the anchor side
// over the box's extent, signed; 0 for an extent of 0.
double griffaktor(Anker a, double cursor, double lo, double hi) {
    const double weite = hi - lo;
    if (weite == 0.0) return 0.0;
    return a == Anker::max ? (hi - cursor) / weite : (cursor - lo) / weite;
}

// The shift that puts the anchor side back: the same side of the new box
// while the factor is positive, the opposite one after a flip.
double ankerversatz(Anker a, double s, double altlo, double althi, double neulo, double neuhi) {
    if (a == Anker::keiner) return 0.0;
    const double alt = a == Anker::max ? althi : altlo;
    const bool gleicheseite = s > 0.0;
    const double neu = (a == Anker::max) == gleicheseite ? neuhi : neulo;
    return alt - neu;
}

void griffskalieren() {
    const Griffregel* r = nullptr;
    for (const Griffregel& g : griffregeln)
        if (g.code == aktwerkzeug) r = &g;
    bereichsetzen(auswahlbox());
    rahmenloeschen();
    aktwerkzeug = 100;
    if (!r) return;
    const Box alt = auswahlbox();
    const double cx = weltx(punkt2x), cy = welty(punkt2y);
    const double s = r->vonx ? griffaktor(r->x, cx, alt.xmin, alt.xmax)
                             : griffaktor(r->y, cy, alt.ymin, alt.ymax);
    if (s == 0.0) {
        // Nothing to scale: the frame comes back as it was.
        rahmenzeichnen();
        return;
    }
    const double sx = r->gleich || r->vonx ? s : 1.0;
    const double sy = r->gleich || !r->vonx ? s : 1.0;
    undosichern();
    auswahlskalieren(sx, sy);
    // The shown frame scales with the objects, kept ordered.
    auto& f = aufgezogenerrahmen;
    const double fx1 = f[0] * sx, fx2 = f[2] * sx, fy1 = f[1] * sy, fy2 = f[3] * sy;
    f = {std::min(fx1, fx2), std::min(fy1, fy2), std::max(fx1, fx2), std::max(fy1, fy2)};
    auswahlauswerten();
    const Box neu = auswahlbox();
    const double dx = ankerversatz(r->x, sx, alt.xmin, alt.xmax, neu.xmin, neu.xmax);
    const double dy = ankerversatz(r->y, sy, alt.ymin, alt.ymax, neu.ymin, neu.ymax);
    auswahlverschieben(dx, dy);
    auswahlauswerten();
    bereicherweitern(auswahlbox());
    neuzeichnen(true);
}

// ---- Tool 606 ----------------------------------------------------------------------------

void griffezurueckschreiben() {
    const std::int32_t s = gewaehltesobjekt1;
    if (s < 1 || s > objektanzahl) return;
    const std::int32_t n = handlesanzahl();
    const auto punkte = [n](std::int32_t k) { return n >= k; };
    switch (objektarten[s]) {
        case oaLinie:
            if (punkte(2)) linienkoordinatensetzen(s, griffx(1), griffy(1), griffx(2), griffy(2));
            break;
        case oaBitmap:
        case oaFuellung:
            if (punkte(3))
                bitmapkoordinatensetzen(s, griffx(1), griffy(1), griffx(2), griffy(2), griffx(3),
                                        griffy(3));
            break;
        case oaMetafile:
            if (punkte(3))
                metafilekoordinatensetzen(s, griffx(1), griffy(1), griffx(2), griffy(2), griffx(3),
                                          griffy(3));
            break;
        case oaBemassung: {
            const std::uint8_t art = vermassungsartlesen(s);
            if (art < 10 && punkte(4))
                vermassungkoordinatensetzen(s, griffx(3), griffy(3), griffx(4), griffy(4),
                                            griffx(1), griffy(1), griffx(2), griffy(2));
            else if (art >= 12 && punkte(3))
                vermassungkoordinatensetzen(s, griffx(1), griffy(1), griffx(1), griffy(2),
                                            griffx(2), griffy(2), griffx(3), griffy(3));
            break;
        }
        case oaBezier:
            // The marking hands out the control points in their stored
            // order, so they go back in that order.
            if (punkte(4))
                bezierkoordinatensetzen(s, griffx(1), griffy(1), griffx(2), griffy(2), griffx(3),
                                        griffy(3), griffx(4), griffy(4));
            break;
        case oaSpline:
        case oaPolygon:
        case oaVerlauf: {
            if (n < 1) break;
            // A polygon stored closed (last point on the first) has no
            // handle for its last point and gets it back; an open one, a
            // spline and a gradient (whose focus is its last point) get
            // exactly their handles.
            bool geschlossen = false;
            if (const Tpolygondaten* d = polygonsatz(s); d && objektarten[s] == oaPolygon) {
                const std::size_t m = std::min<std::size_t>({d->anzahl, d->x.size(), d->y.size()});
                geschlossen = m >= 2 && d->x[m - 1] == d->x[0] && d->y[m - 1] == d->y[0];
            }
            for (std::int32_t k = 1; k <= n; ++k) {
                punktex[k - 1] = griffx(k);
                punktey[k - 1] = griffy(k);
            }
            std::int32_t anzahl = n;
            if (geschlossen) {
                punktex[n] = punktex[0];
                punktey[n] = punktey[0];
                ++anzahl;
            }
            polygonpunktesetzen(s, static_cast<std::uint16_t>(anzahl));
            break;
        }
        default:
            break;
    }
}

void griffschreiben() {
    undosichern();
    objektgrenzen();
    bereicherweitern(auswahlbox());
    griffezurueckschreiben();
    if (gewaehltesobjekt1 >= 1 && gewaehltesobjekt1 <= objektanzahl &&
        objektarten[gewaehltesobjekt1] == oaBemassung) {
        objektgrenzen();
        bereicherweitern(auswahlbox());
    }
    neuzeichnen(true);
    zumpfeil();
}

// ---- Tool 119 ----------------------------------------------------------------------------

void blattziehen(double dx, double dy) {
    const bool einzeln = griffeangezeigt == 1;
    if (einzeln) griffeverschieben(-dx, -dy);
    const double wx = -dx * zoomfaktor, wy = -dy * zoomfaktor;
    zeichnungverschieben(wx, wy);
    const std::int32_t vx = platform::round32(wx), vy = platform::round32(wy);
    for (int i = 1; i <= maxansichten; ++i) {
        if (ansichtsnamen[i].isEmpty()) continue;
        ansichten[i].ursprungx += vx;
        ansichten[i].ursprungy += vy;
    }
    benutzerursprungx += wx;
    benutzerursprungy += wy;
    blattverschieben = 0;
    if (einzeln) {
        auswahlvorhanden = 0;
        auswahlboxleeren();
    } else {
        auswahlauswerten();
    }
    importmodus = 0;
    neuzeichnen(false);
    zumpfeil();
}

void masstextziehen(double dx, double dy) {
    std::int32_t s = gewaehltesobjekt1;
    if (s >= 1 && s <= objektanzahl) {
        markierungsetzen(s, 1);
        undosichern();
        s = gewaehltesobjekt1;
        if (s >= 1 && s <= objektanzahl) markierungsetzen(s, 0);
    }
    const double wx = dx * zoomfaktor, wy = dy * zoomfaktor;
    masstextpunktsetzen(s, masstextrahmenx[1] + wx, masstextrahmeny[1] + wy);
    auswahlboxleeren();
    for (int k = 1; k <= 4; ++k) grenzenerweitern(masstextrahmenx[k], masstextrahmeny[k]);
    bereichsetzen(auswahlbox());
    for (int k = 1; k <= 5; ++k) {
        masstextrahmenx[k] += wx;
        masstextrahmeny[k] += wy;
    }
    auswahlboxleeren();
    for (int k = 1; k <= 4; ++k) grenzenerweitern(masstextrahmenx[k], masstextrahmeny[k]);
    bereicherweitern(auswahlbox());
    neuzeichnen(true);
    zumpfeil();
}

// The slot the selection ends on after a duplicate: the last selected.
std::int32_t letzteausgewaehlte() {
    for (std::int32_t i = objektanzahl; i >= 1; --i)
        if (markierunglesen(i) != 0) return i;
    return 0;
}

void auswahlziehen(double dx, double dy) {
    const bool strecken =
        aufgezogenerrahmenzeigen == 1 && teilmarkierteverschieben == 1 && symbolplatzieren == 0;
    const bool kopieren = strgtaste == 1;
    const bool einzeln = griffeangezeigt == 1;
    if (strecken) {
        // The snapshot must cover the partly selected objects the stretch
        // changes too.
        auswahlsichern();
        for (std::int32_t i = 1; i <= objektende; ++i)
            if (teilmarkierunglesen(i) != 0) markierungen[i] = 1;
    }
    if (symbolplatzieren == 0) {
        // A copy leaves the originals as they are: its step needs no
        // snapshot of them, only the appended copies.
        if (kopieren && !strecken)
            undoschrittbeginnen();
        else
            undosichern();
    }
    if (strecken) auswahlwiederherstellen();
    if (kopieren) {
        auswahlduplizieren();
        // The copies' move is a step of its own from here on.
        sicherungswerkzeug = -1;
        if (einzeln) gewaehltesobjekt1 = letzteausgewaehlte();
    }
    if (einzeln) objektgrenzen();
    bereichsetzen(strecken ? teilbox() : auswahlbox());
    if (aufgezogenerrahmenzeigen == 1) bereicherweitern(rahmenbox());
    if (einzeln)
        griffeentfernen();
    else
        rahmenloeschen();
    aktwerkzeug = 100;
    const double wx = dx * zoomfaktor, wy = dy * zoomfaktor;
    if (strecken)
        auswahlstrecken(wx, wy);
    else
        auswahlverschieben(wx, wy);
    if (einzeln) {
        griffeverschieben(dx, dy);
        objektgrenzen();
    } else {
        auswahlauswerten();
    }
    bereicherweitern(strecken ? teilbox() : auswahlbox());
    if (aufgezogenerrahmenzeigen == 1) bereicherweitern(rahmenbox());
    if (symbolplatzieren == 1) {
        bereichsetzen(auswahlbox());
        symbolplatzieren = 0;
    }
    const bool ganz = hilfslinienbeteiligt == 1;
    hilfslinienbeteiligt = 0;
    neuzeichnen(!ganz);
    zumpfeil();
}

void ziehen() {
    const double dx = punkt2x - punkt1x, dy = punkt2y - punkt1y;
    if (blattverschieben == 1)
        blattziehen(dx, dy);
    else if (nurrahmenauswahl == 1)
        masstextziehen(dx, dy);
    else
        auswahlziehen(dx, dy);
}

// ---- Start ---------------------------------------------------------------------------------

// With the coordinate panel open, a drag-move or handle drag only records
// the released point as the reference point; the typed second point ends
// the drag.
bool nurvormerken() {
    TFenster* f = familie::fenster();
    if (!f || !f->Koordinateneingabe || !f->Koordinateneingabe->isVisible()) return false;
    if (eingabewiedergabe != 0 || (aktwerkzeug != 119 && aktwerkzeug != 606)) return false;
    if (zoomfaktor > 0.0) {
        referenzpunktzeichnen();
        referenzpunktx = ursprungx / zoomfaktor + punkt2x;
        referenzpunkty = ursprungy / zoomfaktor + punkt2y;
        referenzpunktzeichnen();
    }
    f->koordinaten();
    paneleingabe[2] = 1;
    koordinateneingabeanpassen();
    if (f->x2eingabe) f->x2eingabe->setFocus();
    return true;
}

}  // namespace

void pfeilmausdown2(void*, QObject*, std::int32_t x, std::int32_t y) {
    trefferanzahl = 1;
    if (nurvormerken()) return;
    paneleingabe[2] = 0;
    pfeilvorschauloeschen2();
    klickschritt1 = 1;
    klickschritt2 = 0;
    familie::kopiermodus();
    switch (aktwerkzeug) {
        case 100:
            auswaehlen(x, y);
            break;
        case 601:
        case 602:
            zweiklickspiegeln();
            break;
        case 139:
            naechsteecke();
            break;
        case 140:
            eigenschaftengeben(x, y);
            break;
        case 142:
            paralleldrehen(x, y);
            break;
        case 107:
            zoomfenster(x, y);
            break;
        case 110:
        case 111:
        case 112:
        case 114:
        case 115:
        case 116:
        case 117:
        case 118:
            griffskalieren();
            zumpfeil();
            break;
        case 606:
            griffschreiben();
            break;
        case 119:
            ziehen();
            break;
        default:
            break;
    }
    familie::xormodus();
    familie::cursorclip(0);
    vorschaux = vorschauy = -1.0;
}

void gezogenengriffloeschen() {
    const std::int32_t s = gewaehltesobjekt1;
    const bool mitecken =
        s >= 1 && s <= objektanzahl &&
        (objektarten[s] == oaSpline || objektarten[s] == oaPolygon || objektarten[s] == oaVerlauf);
    const std::int32_t n = handlesanzahl();
    if (mitecken && n > 3 && aktgriff >= 1 && aktgriff <= n) {
        // The ghost shows the dragged handle between its neighbours: it
        // goes before the list changes under it, for the last handle too.
        pfeilvorschauloeschen2();
        vorschaux = vorschauy = -1.0;
        for (std::int32_t k = aktgriff; k < n; ++k) {
            punktpuffer[5][k - 1] = punktpuffer[5][k];
            punktpuffer[6][k - 1] = punktpuffer[6][k];
        }
        --griffanzahl;
        if (punktanzahl > 0) --punktanzahl;
    }
    klickschritt1 = 0;
    klickschritt2 = 1;
}

bool gezogenengriffverdoppeln() {
    const std::int32_t n = handlesanzahl();
    // One corner more must still fit the handle buffers and the point count.
    if (aktgriff < 1 || aktgriff > n || n + 1 >= punktpuffergroesse ||
        punktanzahl >= std::numeric_limits<std::uint16_t>::max())
        return false;
    for (std::int32_t k = n; k >= aktgriff; --k) {
        punktpuffer[5][k] = punktpuffer[5][k - 1];
        punktpuffer[6][k] = punktpuffer[6][k - 1];
    }
    ++griffanzahl;
    ++punktanzahl;
    klickschritt1 = 0;
    klickschritt2 = 1;
    return true;
}

void zeichnungverschieben(double dx, double dy) {
    // Every record, whatever its undo state: the superseded and redo copies
    // must stay where their objects are.
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (undostufen[i] != 0) objektverschieben(i, dx, dy);
    auswahlxmin += dx;
    auswahlxmax += dx;
    auswahlymin += dy;
    auswahlymax += dy;
    auto& r = aufgezogenerrahmen;
    r[0] += dx;
    r[2] += dx;
    r[1] += dy;
    r[3] += dy;
    for (int k = 1; k <= 5; ++k) {
        masstextrahmenx[k] += dx;
        masstextrahmeny[k] += dy;
    }
    speichergeaendert();
    zeichnunggeaendert = 1;
}

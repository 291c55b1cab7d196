/*
 * Changes the view, which consists of zoomfaktor (world units per pixel) and the origin
 * ursprungx/ursprungy: world = pixel * zoomfaktor + origin. The zoom functions share one path: a
 * Werkzeugeingabehalter turns started input into world coordinates, the zoom is changed and
 * limited, pixel values tied to the old zoom are rescaled, and the holder's destructor turns the
 * input into pixels of the new view. scrollbalkensetzen carries the result to the scroll bars and
 * redraws.
 */
#include "shell/ansicht.h"

#include <QCursor>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <vector>

#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "shell/fenster.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

using platform::round32;

namespace {

// The size is at least 1 by 1, so dividing by breite or hoehe cannot hit zero. The pointers stay
// null when there is no window or drawing area.
struct Flaeche {
    TFenster* fenster = nullptr;
    Zeichenflaeche* z = nullptr;
    int breite = 1, hoehe = 1;
};

Flaeche flaeche() {
    Flaeche f;
    f.fenster = TFenster::instanz();
    if (f.fenster) f.z = f.fenster->zeichenflaeche();
    if (f.z) {
        f.breite = std::max(1, f.z->width());
        f.hoehe = std::max(1, f.z->height());
    }
    return f;
}

// The polygon being entered: points 0..punktanzahl of punktex/punktey, or
// of buffers 9 and 10 for the bitmap mask tool.
void polygonumrechnen(bool zurwelt) {
    auto& xs = aktwerkzeug == 455 ? punktpuffer[9] : punktex;
    auto& ys = aktwerkzeug == 455 ? punktpuffer[10] : punktey;
    // The points run up to index punktanzahl inclusive, so the limit is the last index of the
    // buffer. With zoom 2 and origin 100, pixel 50 becomes world 200; at zoom 1 and origin 150 it
    // returns as pixel 50.
    const int n = std::min<int>(punktanzahl, punktpuffergroesse - 1);
    for (int i = 0; i <= n; ++i) {
        if (zurwelt) {
            xs[i] = xs[i] * zoomfaktor + ursprungx;
            ys[i] = ys[i] * zoomfaktor + ursprungy;
        } else {
            xs[i] = (xs[i] - ursprungx) / zoomfaktor;
            ys[i] = (ys[i] - ursprungy) / zoomfaktor;
        }
    }
}

// Has to run before zoomfaktor changes, because the callers take their scaling factor from
// vorigerzoomfaktor afterwards.
void vorigeansichtmerken() {
    vorigerzoomfaktor = zoomfaktor;
    vorigerursprungx = ursprungx;
    vorigerursprungy = ursprungy;
}

// The reference point and the handles live in zoom-relative pixels.
void zoomrelativeskalieren(double alt) {
    // zoomfaktor must already hold its new, limited value. Going from 2 to 1 gives f = 2, and a
    // reference point at 30 moves to 60.
    const double f = alt / zoomfaktor;
    referenzpunktx *= f;
    referenzpunkty *= f;
    if (griffeangezeigt == 1) griffeskalieren(static_cast<float>(f));
}

QPoint cursorpixel(const Flaeche& f) {
    return f.z ? f.z->mapFromGlobal(QCursor::pos()) : QPoint(mauspixelx, mauspixely);
}

void cursorzurmitte(const Flaeche& f) {
    if (!f.z) return;
    const QPoint mitte(round32(f.z->width() / 2.0), round32(f.z->height() / 2.0));
    // Refused on some platforms; the zoom has happened all the same.
    QCursor::setPos(f.z->mapToGlobal(mitte));
}

void neuzeichnen(const Flaeche& f) {
    if (f.fenster) f.fenster->Figurzeichnen();
}

}  // namespace

namespace {
// A view change inside another (objektezeigen calls ausschnittzeigen) must
// not carry the input a second time.
int haltertiefe = 0;
}  // namespace

// Must be created while the old view still holds, since the conversion to world coordinates uses
// the current zoom and origin. Only the outermost holder acts, and its art decides. Horizontal and
// vertical scrolling leave the polygon points alone.
Werkzeugeingabehalter::Werkzeugeingabehalter(Mitnahme art) : art_(art) {
    if (haltertiefe++ > 0) return;
    if (werkzeugeingabemitnehmen) werkzeugeingabemitnehmen(art_, true);
    if (art_ != Mitnahme::waagerecht && art_ != Mitnahme::senkrecht && zoomfaktor > 0.0)
        polygonumrechnen(true);
}

// Runs the steps of the constructor in reverse order, with the zoom and origin valid by then. The
// view therefore has to be final before the outermost holder goes out of scope.
Werkzeugeingabehalter::~Werkzeugeingabehalter() {
    if (--haltertiefe > 0) return;
    if (art_ != Mitnahme::waagerecht && art_ != Mitnahme::senkrecht && zoomfaktor > 0.0)
        polygonumrechnen(false);
    if (werkzeugeingabemitnehmen) werkzeugeingabemitnehmen(art_, false);
}

void schrittpunktemitnehmen(Mitnahme art, bool zurwelt) {
    if (aktwerkzeug == 310 || !(zoomfaktor > 0.0)) return;
    const auto umrechnen = [zurwelt](double& wert, std::int32_t ursprung) {
        wert = zurwelt ? wert * zoomfaktor + ursprung : (wert - ursprung) / zoomfaktor;
    };
    double* const xs[] = {&punkt1x, &punkt2x, &punkt3x, &punkt4x};
    double* const ys[] = {&punkt1y, &punkt2y, &punkt3y, &punkt4y};
    // For a view rectangle the first two points are left as they are and only punkt3 and punkt4
    // are carried. Scrolling along one axis converts only the coordinates of that axis.
    for (int i = art == Mitnahme::ausschnitt ? 2 : 0; i < 4; ++i) {
        if (art != Mitnahme::senkrecht) umrechnen(*xs[i], ursprungx);
        if (art != Mitnahme::waagerecht) umrechnen(*ys[i], ursprungy);
    }
}

// Keeps the whole world within weltpixelgrenze pixels each way: a width of 40000 and a limit of
// 20000 allow no zoomfaktor below 2. The second line can only raise the value, so the first
// condition still holds after it.
void zoomobergrenze() {
    if (weltbreite / zoomfaktor > weltpixelgrenze) zoomfaktor = weltbreite / weltpixelgrenze;
    if (welthoehe / zoomfaktor > weltpixelgrenze) zoomfaktor = welthoehe / weltpixelgrenze;
}

// Keeps the world at least as large as the window: 10000 units on 800 pixels allow at most 12.5.
// The cast to double preserves that fraction. breite and hoehe must not be 0.
void zoomuntergrenze(int breite, int hoehe) {
    if (weltbreite / zoomfaktor < breite) zoomfaktor = double(weltbreite) / breite;
    if (welthoehe / zoomfaktor < hoehe) zoomfaktor = double(welthoehe) / hoehe;
}

void griffeskalieren(float faktor) {
    const int n = std::clamp<int>(griffanzahl, 0, punktpuffergroesse);
    for (int i = 0; i < n; ++i) {
        punktpuffer[5][i] *= faktor;
        punktpuffer[6][i] *= faktor;
    }
}

void ansichtvergroessern() {
    const Flaeche f = flaeche();
    if (!f.fenster || !(zoomfaktor > 0.0)) return;
    Werkzeugeingabehalter halter(Mitnahme::zoom);
    // The world point at the window centre has to be taken before the zoom changes; zentriere gets
    // it afterwards. With 800 pixels, zoom 2 and origin 100 it is 900.
    const double mx = f.breite / 2.0 * zoomfaktor + ursprungx;
    const double my = f.hoehe / 2.0 * zoomfaktor + ursprungy;
    vorigeansichtmerken();
    // 1.414 is close to the square root of two, so two steps roughly double the picture.
    zoomfaktor /= 1.414;
    zoomobergrenze();
    // Computed after the limit, so the factor is that of the zoom really reached, and 1 if nothing
    // changed.
    const double faktor = vorigerzoomfaktor / zoomfaktor;
    zoomrelativeskalieren(vorigerzoomfaktor);
    mauspixelx = round32(mauspixelx * faktor);
    mauspixely = round32(mauspixely * faktor);
    f.fenster->zentriere(mx, my);
}

void ansichtverkleinern() {
    const Flaeche f = flaeche();
    if (!f.fenster || !(zoomfaktor > 0.0)) return;
    Werkzeugeingabehalter halter(Mitnahme::zoom);
    const double mx = f.breite / 2.0 * zoomfaktor + ursprungx;
    const double my = f.hoehe / 2.0 * zoomfaktor + ursprungy;
    vorigeansichtmerken();
    zoomfaktor *= 1.414;
    zoomuntergrenze(f.breite, f.hoehe);
    const double faktor = vorigerzoomfaktor / zoomfaktor;
    zoomrelativeskalieren(vorigerzoomfaktor);
    mauspixelx = round32(mauspixelx * faktor);
    mauspixely = round32(mauspixely * faktor);
    // At the lower limit nothing moves and nothing is redrawn.
    if (zoomfaktor != vorigerzoomfaktor) f.fenster->zentriere(mx, my);
}

namespace {

void amcursorzoomen(double faktor, bool hinein) {
    const Flaeche f = flaeche();
    if (!f.fenster || !(zoomfaktor > 0.0) || !(faktor > 0.0)) return;
    const QPoint c = cursorpixel(f);
    mauspixelx = c.x();
    mauspixely = c.y();
    // The world point under the cursor is fixed here, with the old zoom and origin; it becomes the
    // new centre.
    const double wx = mauspixelx * zoomfaktor + ursprungx;
    const double wy = mauspixely * zoomfaktor + ursprungy;
    {
        Werkzeugeingabehalter halter(Mitnahme::zoom);
        vorigeansichtmerken();
        if (hinein) {
            zoomfaktor /= faktor;
            zoomobergrenze();
        } else {
            zoomfaktor *= faktor;
            zoomuntergrenze(f.breite, f.hoehe);
        }
        zoomrelativeskalieren(vorigerzoomfaktor);
        teilneuzeichnen = 0;
        if (hinein || zoomfaktor != vorigerzoomfaktor) f.fenster->zentriere(wx, wy);
    }
    // Worked out from the new origin instead of assuming the middle. Cursor pixel 600 at zoom 2
    // and origin 100 is world 1300; at zoom 1 and origin 900 that is pixel 400.
    mauspixelx = round32((wx - ursprungx) / zoomfaktor);
    mauspixely = round32((wy - ursprungy) / zoomfaktor);
    cursorzurmitte(f);
}

}  // namespace

void vergroessernamcursor(double faktor) {
    amcursorzoomen(faktor, true);
}

void verkleinernamcursor(double faktor) {
    amcursorzoomen(faktor, false);
}

// Keeps the upper left origin, not the centre, as far as the world's edge allows. NaN fails the
// comparison with 0 and infinity fails isfinite, so neither reaches zoomfaktor. The inner block
// ends the holder before scrollbalkensetzen redraws.
void zoomfaktorsetzen(double neu) {
    const Flaeche f = flaeche();
    if (!f.fenster || !(zoomfaktor > 0.0) || !(neu > 0.0) || !std::isfinite(neu)) return;
    {
        Werkzeugeingabehalter halter(Mitnahme::zoom);
        vorigeansichtmerken();
        zoomfaktor = neu;
        zoomobergrenze();
        zoomuntergrenze(f.breite, f.hoehe);
        zoomrelativeskalieren(vorigerzoomfaktor);
        // The inner maximum keeps the upper bound from falling below 0, as std::clamp needs
        // ordered bounds. A world of 10000 with 800 pixels at zoom 5 allows origins up to 6000.
        const auto klemmen = [](std::int32_t v, double grenze) {
            return std::clamp<std::int32_t>(v, 0, std::max(0, round32(grenze)));
        };
        ursprungx = klemmen(ursprungx, weltbreite - f.breite * zoomfaktor);
        ursprungy = klemmen(ursprungy, welthoehe - f.hoehe * zoomfaktor);
        const double faktor = vorigerzoomfaktor / zoomfaktor;
        mauspixelx = round32(mauspixelx * faktor);
        mauspixely = round32(mauspixely * faktor);
    }
    scrollbalkensetzen();
}

void ausschnittzeigen(double x1, double y1, double x2, double y2) {
    const Flaeche f = flaeche();
    if (!f.fenster) return;
    Werkzeugeingabehalter halter(Mitnahme::ausschnitt);
    // Put back at the end, before the holder's destructor runs, because that converts the points 0
    // to punktanzahl.
    const std::uint16_t anzahl = punktanzahl;
    const double alt = zoomfaktor;
    // A rectangle with a side of 2 units or less leaves zoom and origin as they are; the scroll
    // bars are still set.
    if (std::abs(x2 - x1) > 2.0 && std::abs(y2 - y1) > 2.0) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        const double w = x2 - x1, h = y2 - y1;
        const double zx = w / f.breite, zy = h / f.hoehe;
        // The larger ratio wins so that both sides fit, and the other axis is centred. 1600 by 600
        // units on 800 by 600 pixels gives zoom 2; the height then fills 300 pixels, so the origin
        // lies 300 units above y1.
        if (zx >= zy) {
            zoomfaktor = zx;
            zoomobergrenze();
            ursprungx = round32(x1);
            ursprungy = round32(y1 - (f.hoehe - h / zoomfaktor) / 2.0 * zoomfaktor);
        } else {
            zoomfaktor = zy;
            zoomobergrenze();
            ursprungx = round32(x1 - (f.breite - w / zoomfaktor) / 2.0 * zoomfaktor);
            ursprungy = round32(y1);
        }
    }
    if (alt > 0.0) zoomrelativeskalieren(alt);
    scrollbalkensetzen();
    punktanzahl = anzahl;
}

// Borrows the selection to measure the objects: the marks are saved, replaced, evaluated for their
// box and put back. With no objects, or none selected by this, the box of the sheet with a margin
// of 10 is shown.
void objektezeigen(bool nuraktuelleebene) {
    Werkzeugeingabehalter halter(Mitnahme::objekte);
    const std::uint8_t griffe = griffeangezeigt, gezeichnet = griffegezeichnet;
    const std::int32_t anzahl = griffanzahl, erstes = gewaehltesobjekt1;
    double x1 = blattlinks - 10.0, y1 = blattoben - 10.0;
    double x2 = blattlinks + blattbreite + 10.0, y2 = blattoben + blatthoehe + 10.0;
    if (objektanzahl > 0) {
        std::vector<std::uint8_t> marken(static_cast<std::size_t>(objektanzahl) + 1);
        for (std::int32_t s = 1; s <= objektanzahl; ++s) marken[s] = markierunglesen(s);
        if (nuraktuelleebene) {
            // Only the current layer's objects count for the box, not what
            // was selected before.
            for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, 0);
            ebeneauswaehlen(aktplanteil, 1);
        } else {
            allesauswaehlen();
        }
        hilfslinienclipaus = 1;
        auswahlauswerten();
        hilfslinienclipaus = 0;
        if (auswahlvorhanden == 1) {
            x1 = auswahlxmin - 10.0;
            y1 = auswahlymin - 10.0;
            x2 = auswahlxmax + 10.0;
            y2 = auswahlymax + 10.0;
        }
        for (std::int32_t s = 1; s <= objektanzahl; ++s) markierungsetzen(s, marken[s]);
        // Evaluates again so that auswahlvorhanden and the selection box match the restored marks;
        // x1 to y2 already hold the measured box.
        auswahlauswerten();
        if (griffe != 1) {
            if (auswahlvorhanden == 1)
                bereichsfunktionen_aktiv();
            else
                bereichsfunktionen_inaktiv();
        }
    }
    // Restored before ausschnittzeigen, whose rescaling reads griffeangezeigt and griffanzahl.
    griffeangezeigt = griffe;
    griffegezeichnet = gezeichnet;
    griffanzahl = anzahl;
    gewaehltesobjekt1 = erstes;
    ausschnittzeigen(x1, y1, x2, y2);
}

void scrollbalkensetzen() {
    const Flaeche f = flaeche();
    if (!f.fenster) return;
    // Stays 1 through all bar changes and the redraw, since setRange and setValue can make a
    // QScrollBar emit valueChanged.
    f.fenster->scrollsperre = 1;
    const auto setzen = [](QScrollBar* bar, int ausdehnung, std::int32_t welt, std::int32_t pos) {
        if (!bar) return;
        // One page is the visible part in world units: 800 pixels at zoom 2 give 1600, a single
        // step of 51 and, in a world of 10000, a range up to 8400. The range comes before the
        // value because Qt clamps a value to the current range.
        const int seite = std::clamp(round32(ausdehnung * zoomfaktor), 1, 10000);
        const int gross = std::max(1, round32(seite / 4.0));
        bar->setRange(0, std::max(0, welt - seite));
        bar->setPageStep(seite);
        bar->setSingleStep(round32(gross / 8.0 + 1.0));
        bar->setValue(pos);
    };
    setzen(f.fenster->hscrollbar, f.breite, weltbreite, ursprungx);
    setzen(f.fenster->vscrollbar, f.hoehe, welthoehe, ursprungy);
    // While ansichtaufruf is not 0 the bars are updated without a redraw.
    if (ansichtaufruf == 0) {
        teilneuzeichnen = 0;
        neuzeichnen(f);
    }
    f.fenster->scrollsperre = 0;
}

#include "edit/objektmarkierung.h"

#include <cmath>

#include "edit/pfeilfunktionen.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "shell/fenster.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

// The handle list is filled from index 0; a point in stored units becomes a
// handle in world pixels of the current scale.
void griff(std::int32_t i, double x, double y) {
    punktpuffer[5][i] = x / zoomfaktor;
    punktpuffer[6][i] = y / zoomfaktor;
}

// Loads the handles of the slot; false for a kind that has none (shown as an
// ordinary selection). A help line across the view has handles of its own
// kind but none to drag: true with a count of 0.
bool griffeladen(std::int32_t s) {
    switch (objektarten[s]) {
        case oaLinie: {
            TLinientyp typ = 1;
            linientyplesen(s, typ);
            if (typ >= 60 && typ <= 69) {
                griffanzahl = 0;
                return true;
            }
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            linienkoordinatenlesen(s, x1, y1, x2, y2);
            griff(0, x1, y1);
            griff(1, x2, y2);
            griffanzahl = 2;
            return true;
        }
        case oaBezier: {
            double x[4] = {}, y[4] = {};
            bezierlesen(s, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
            for (int i = 0; i < 4; ++i) griff(i, x[i], y[i]);
            griffanzahl = 4;
            return true;
        }
        case oaBitmap:
        case oaMetafile: {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
            if (objektarten[s] == oaBitmap)
                bitmapkoordinatenlesen(s, x1, y1, x2, y2, x3, y3);
            else
                metafilekoordinatenlesen(s, x1, y1, x2, y2, x3, y3);
            griff(0, x1, y1);
            griff(1, x2, y2);
            griff(2, x3, y3);
            // The picture may be turned or sheared: the fourth corner of the
            // parallelogram, not of its bounding box.
            griff(3, x2 - x1 + x3, y2 - y1 + y3);
            griffanzahl = 4;
            return true;
        }
        case oaPolygon:
        case oaSpline:
        case oaVerlauf: {
            std::uint16_t n = 0;
            polygonpunktelesen(s, n);
            std::int32_t anzahl = n;
            // A closed polygon repeats its first point at the end; that copy
            // is no handle of its own. An open one has a handle per point.
            if (objektarten[s] == oaPolygon && n > 1 && punktex[n - 1] == punktex[0] &&
                punktey[n - 1] == punktey[0])
                anzahl = n - 1;
            for (std::int32_t i = 0; i < anzahl; ++i) griff(i, punktex[i], punktey[i]);
            griffanzahl = anzahl;
            return true;
        }
        case oaBemassung: {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
            std::uint8_t art = 0;
            vermassunglesen(s, ursprungx, ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
            if (art <= 6) {
                griff(0, x3, y3);
                griff(1, x4, y4);
                griff(2, x1, y1);
                // Not shown and not hit, but the write-back after a handle
                // drag takes point 2 from here: a release without a move must
                // find the dimension's own point, not a stale one.
                griff(3, x2, y2);
                griffanzahl = 3;
                griffabstand = std::hypot(x3 - x1, y3 - y1) / zoomfaktor;
                float w12 = 0.0f, w13 = 0.0f;
                linienwinkel(w12, x1, y1, x2, y2);
                linienwinkel(w13, x1, y1, x3, y3);
                griffwinkeldifferenz = w12 - w13;
                return true;
            }
            if (art <= 9) {
                griff(0, x3, y3);
                griff(1, x4, y4);
                griff(2, x1, y1);
                griff(3, x2, y2);
                griffanzahl = 2;
                griffwinkeldifferenz = static_cast<float>((x4 - x3) / zoomfaktor);
                return true;
            }
            if (art == 12 || art == 13) {
                griff(0, x1, y1);
                griff(1, x3, y3);
                griff(2, x4, y4);
                griffanzahl = 3;
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

// Angle and arc-length dimensions are shown by their frame; the area they
// cover is redrawn first, so the pick's highlight shows.
void winkelmassauswahlzeigen(std::uint8_t erweitern) {
    if (auswahlvorhanden == 1 || erweitern == 1) {
        if (auswahlvorhanden == 1) {
            auswahlneuzeichnenbereich(erweitern == 1);
        } else if (aufgezogenerrahmenzeigen == 1) {
            // Nothing selected: only the frame and the partly selected
            // objects widen what is pending.
            const auto& f = aufgezogenerrahmen;
            neuzeichnenbereicherweitern(f[0], f[1], f[2], f[3]);
            if (teilauswahlvorhanden == 1)
                neuzeichnenbereicherweitern(teilauswahlxmin, teilauswahlymin, teilauswahlxmax,
                                            teilauswahlymax);
        }
        teilneuzeichnen = 1;
        if (TFenster* w = TFenster::instanz()) w->Figurzeichnen();
    }
    if (TFenster* w = TFenster::instanz()) w->rahmenzeichnen();
}

}  // namespace

void objektmarkierungzeigen(std::uint8_t erweitern) {
    const std::int32_t s = gewaehltesobjekt1;
    if (s < 1 || s > objektanzahl || !(zoomfaktor > 0.0)) {
        auswahlauswerten();
        return;
    }
    TFenster* w = TFenster::instanz();
    // Handles still on the screen belong to the points about to be replaced
    // (a panel moved the object): they go while their positions are known.
    griffeloeschen();
    if (!griffeladen(s)) {
        auswahlauswerten();
        const std::uint8_t art = objektarten[s] == oaBemassung ? vermassungsartlesen(s) : 0;
        if (art == 10 || art == 11) winkelmassauswahlzeigen(erweitern);
        return;
    }
    griffeangezeigt = 1;
    objektgrenzen();
    if (w) w->einzelelementfunktionen_aktiv();
    griffezeichnen();
    // Ready for the rubber bands of a handle drag.
    if (w) w->zeichenflaeche()->xorzustandsetzen();
}

/*
 * Answers the first mouse step of the tools that pick, mark or set a point, and their cancelling.
 * A mouse move snaps the cursor and draws an XOR mark whose position and tool are kept, since the
 * same drawing once more erases it. A mouse press erases that mark, sets step 2 as pending and
 * hands over by aktwerkzeug; a handler then puts step 1 back when its work is done, switches
 * aktwerkzeug to a drag tool, or leaves step 2 waiting. After the handler the screen is put back
 * from the view's image and frame and handles are drawn anew. Cancelling undoes the pending step,
 * except for the polygon selection, which it completes.
 */
#include "edit/pfeilfunktionen.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>

#include "edit/bereichfuellen.h"
#include "edit/eigenschaftenuebertragen.h"
#include "files/zeichnungsformat.h"
#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/pickhilfen.h"
#include "model/rahmenauswahl.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "shell/ansicht.h"
#include "shell/befehlstabellen.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/statuszeile.h"
#include "shell/symbole.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"
#include "tools/textwerkzeug.h"
#include "tools/werkzeugfunktionen.h"

namespace {

using familie::cursorclip;
using familie::fenster;
using familie::xormodus;

// The calls here use two states: (1, 0) waits for the first click, (0, 1) has step 2 pending.
// pfeilvorschauloeschen reads the same flags to choose which preview to erase.
void schritte(std::uint8_t eins, std::uint8_t zwei) {
    klickschritt1 = eins;
    klickschritt2 = zwei;
}

void neuzeichnen() {
    if (TFenster* w = fenster()) w->Figurzeichnen();
}

// Limits the redraw to the pending rectangle, so that rectangle has to be set or widened before
// the call.
void teilweiseneuzeichnen() {
    teilneuzeichnen = 1;
    neuzeichnen();
}

void rahmenweg() {
    if (TFenster* w = fenster()) w->rahmenloeschen();
}

void rahmenhin() {
    if (TFenster* w = fenster()) w->rahmenzeichnen();
}

void koordinatenzeigen() {
    if (TFenster* w = fenster()) w->koordinaten();
}

// A scale that is zero or negative counts as 1, so the divisions by it below stay defined.
double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}

// ---- The cursor mark of step 1 -------------------------------------------------------

// The origin (132) and reference point (134) symbols in XOR in the colour
// of the cursor cross; drawn twice they are gone.
void symbolzeichnen(double x, double y, bool ursprung) {
    familie::zeichnen([&](platform::Canvas& c) {
        c.setPen({xorfarbe(fadenkreuzfarbe), 1, platform::PenStyle::Solid, platform::PenMode::Xor});
        c.setBrushStyle(platform::BrushStyle::Clear);
        const int px = platform::round32(x), py = platform::round32(y);
        // The larger figure is the origin, the smaller one the reference point, so the two marks
        // differ on the screen.
        const int arm = ursprung ? 10 : 7, rad = ursprung ? 6 : 3;
        c.moveTo(px - arm, py);
        c.lineTo(px + arm + 1, py);
        c.moveTo(px, py - arm);
        c.lineTo(px, py + arm + 1);
        c.ellipse(px - rad, py - rad, px + rad + 1, py + rad + 1);
    });
}

// The tool that drew the step-1 mark at (markex, markey): a button that sets
// its code before the tool start clears the old mark must still erase the
// figure that was drawn.
std::uint16_t markenwerkzeug = 0;
// Position of the last mark in view pixels, -1 for none. pfeilvorschauloeschen1 compares it
// exactly with vorschaux and vorschauy, so both pairs must be set from the same values.
double markex = -1.0, markey = -1.0;

// Serves for drawing and for erasing: in XOR a second call with the same point and tool removes
// the figure. Tool 130 has no mark, so both calls do nothing for it.
void markezeichnen(double x, double y, std::uint16_t werkzeug) {
    switch (werkzeug) {
        case 130:
            break;
        case 132:
            symbolzeichnen(x, y, true);
            break;
        case 134:
            symbolzeichnen(x, y, false);
            break;
        default:
            familie::kreuz(x, y);
            break;
    }
}

// ---- Tool 100 ------------------------------------------------------------------------

// The click grabs the sheet by one of its edges (layout view only): strictly
// inside a band 2 px to either side of an edge, on the raw mouse position.
bool blattkantegetroffen(std::int32_t x, std::int32_t y) {
    // The scale is tested before it is used as a divisor below.
    if (layoutmodus != 1 || zoomfaktor <= 0.0) return false;
    // Stored units become view pixels. With blattlinks 1000, ursprungx 200 and zoomfaktor 10 the
    // left edge lies at 80, and whole x from 79 to 81 hit it.
    const double l = (blattlinks - ursprungx) / zoomfaktor;
    // The cast makes this a floating-point sum, which cannot wrap as an integer sum could.
    const double r = (double(blattlinks) + blattbreite - ursprungx) / zoomfaktor;
    const double t = (blattoben - ursprungy) / zoomfaktor;
    const double b = (double(blattoben) + blatthoehe - ursprungy) / zoomfaktor;
    const auto zwischen = [](double v, double von, double bis) { return von < v && v < bis; };
    bool treffer = false;
    // Each band reaches 2 px beyond the ends of its edge, so the corners belong to both edges that
    // meet there.
    if (zwischen(x, l - 2, l + 2) && zwischen(y, t - 2, b + 2)) treffer = true;
    if (zwischen(x, r - 2, r + 2) && zwischen(y, t - 2, b + 2)) treffer = true;
    if (zwischen(x, l - 2, r + 2) && zwischen(y, t - 2, t + 2)) treffer = true;
    if (zwischen(x, l - 2, r + 2) && zwischen(y, b - 2, b + 2)) treffer = true;
    return treffer;
}

// Shift-click: the hit object joins or leaves the selection; step 1 again.
void umschaltklick(std::int32_t x, std::int32_t y) {
    TFenster* w = fenster();
    // The single-object display ends here, because the click may turn the selection into several
    // objects or none.
    if (griffegezeichnet == 1) {
        griffeentfernen();
        griffeangezeigt = 0;
        if (w) w->einzelelementfunktionen_inaktiv();
    }
    rahmenweg();
    objektanklicken(x, y, gewaehltesobjekt1);
    // Step 1 comes back whether or not something was hit: a shift-click is complete in itself and
    // starts no drag.
    schritte(1, 0);
    if (gewaehltesobjekt1 > 0) {
        // The selection has to be evaluated first, since the choice of the redraw rectangle below
        // depends on auswahlvorhanden.
        auswahlauswerten();
        // Without a selection left the rectangle of the pick stays, grown
        // by the frames as the selection rectangle would be.
        if (auswahlvorhanden == 1)
            auswahlneuzeichnenbereich(false);
        else
            auswahlneuzeichnenbereich(true);
        teilweiseneuzeichnen();
        rahmenhin();
    }
    xormodus();
}

// One object is shown with its handle points: a hit handle starts its drag
// (the last hit wins), a hit on the object itself or Alt the drag-move.
void griffklick(double cx, double cy) {
    // Counted from 1, so that 0 can stand for no handle hit; the coordinates of handle i are at
    // index i - 1.
    aktgriff = 0;
    if (alttaste != 1) {
        // The handles are stored as value / zoomfaktor without the view's origin, so the origin is
        // scaled the same way and subtracted. With ursprungx 200 and a scale of 10, a stored 150.4
        // gives 130.4, rounded 130, and is hit from 126 to 134.
        const double nx = ursprungx / zoom(), ny = ursprungy / zoom();
        // Keeps the loop inside the point buffer whatever the count says; a help line across the
        // view has a count of 0 and falls through to the object test.
        const std::int32_t n = std::clamp<std::int32_t>(griffanzahl, 0, punktpuffergroesse);
        for (std::int32_t i = 1; i <= n; ++i) {
            const double hx = std::nearbyint(punktpuffer[5][i - 1] - nx);
            const double hy = std::nearbyint(punktpuffer[6][i - 1] - ny);
            if (hx - 4 <= cx && cx <= hx + 4 && hy - 4 <= cy && cy <= hy + 4) {
                aktgriff = i;
                // The object's box becomes the redraw rectangle while the object is still at its
                // old place, which the drag will leave.
                objektgrenzen();
                neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
                aktwerkzeug = 606;
            }
        }
    }
    if (aktgriff != 0) return;
    hilfslinienbeteiligt = 0;
    if (alttaste == 1) {
        aktwerkzeug = 119;
        return;
    }
    // The reverse way: a view position plus the scaled origin gives world pixels, the unit passed
    // to the hit test.
    const std::int32_t px = platform::round32(ursprungx / zoom() + cx);
    const std::int32_t py = platform::round32(ursprungy / zoom() + cy);
    // On a miss aktwerkzeug keeps its value, so step 2 stays pending for the tool that was active.
    if (gewaehltesobjekt1 > 0 && objektgetroffen(px, py, gewaehltesobjekt1) == 1) aktwerkzeug = 119;
}

// The frame handles in the order they are tested: code, corner or edge
// midpoint (0 left/top, 1 middle, 2 right/bottom), and what the box needs.
struct Rahmengriff {
    // The tool that takes over when this handle is hit.
    std::uint16_t code;
    std::uint8_t x, y;
    // breite and hoehe ask for a box that is not flat in that direction; mitte marks an edge
    // midpoint, which is passed over while fliestextgewaehlt is 1.
    bool breite, hoehe, mitte;
};
// The first hit wins, so in a small frame with overlapping handles the corners go before the
// midpoints. For example 114 is the top right corner and needs width and height, while 115 is the
// middle of the top edge and needs only height.
constexpr Rahmengriff rahmengriffe[] = {
    {111, 0, 0, true, true, false}, {114, 2, 0, true, true, false}, {110, 0, 2, true, true, false},
    {112, 2, 2, true, true, false}, {115, 1, 0, false, true, true}, {116, 1, 2, false, true, true},
    {117, 0, 1, true, false, true}, {118, 2, 1, true, false, true},
};

// A selection without a single marked object: its frame handles, the inside
// of the frame, or outside it, which drops the selection.
void rahmenklick(double cx, double cy) {
    // A frame drawn open by the user takes the place of the selection's own box for the hit tests.
    const bool aufgezogen = aufgezogenerrahmenzeigen == 1;
    const double x1 = aufgezogen ? aufgezogenerrahmen[0] : auswahlxmin;
    const double y1 = aufgezogen ? aufgezogenerrahmen[1] : auswahlymin;
    const double x2 = aufgezogen ? aufgezogenerrahmen[2] : auswahlxmax;
    const double y2 = aufgezogen ? aufgezogenerrahmen[3] : auswahlymax;
    // The corners may be stored in either order; sorting them keeps left below right and top below
    // bottom in the comparisons that follow.
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(y1, y2), ymax = std::max(y1, y2);
    const double l = bildpixel(xmin, ursprungx), r = bildpixel(xmax, ursprungx);
    const double t = bildpixel(ymin, ursprungy), b = bildpixel(ymax, ursprungy);
    if (aufgezogen && teilmarkierteverschieben == 1)
        neuzeichnenbereicherweitern(teilauswahlxmin, teilauswahlymin, teilauswahlxmax,
                                    teilauswahlymax);
    // The margin of one pixel lets a flat frame be grabbed too: with l = r = 50 a click from 49 to
    // 51 is inside.
    const bool innen = l - 1 <= cx && cx <= r + 1 && t - 1 <= cy && cy <= b + 1;
    if (pfeilteilbereich == 1) {
        // A layer or dimension-text frame has no handles; outside it the
        // click starts a window selection.
        if (alttaste == 1 || innen) {
            aktwerkzeug = 119;
            return;
        }
        rahmenweg();
        // With nurrahmenauswahl set only the frame goes and the selection stays. The flag is read
        // here, before it is reset below.
        if (nurrahmenauswahl == 0) auswahlaufheben();
        pfeilteilbereich = 0;
        nurrahmenauswahl = 0;
        xormodus();
        cursorclip(0);
        // Step 2 is left pending here, unlike the end of the function, so the same press goes on
        // as the window selection.
        return;
    }
    if (alttaste == 1) {
        aktwerkzeug = 119;
        return;
    }
    // A box without width, such as that of a vertical line, offers neither corners nor side
    // handles, only 115 and 116 at its top and bottom.
    const bool breit = xmin != xmax, hoch = ymin != ymax;
    const double xs[] = {l, (l + r) / 2.0, r}, ys[] = {t, (t + b) / 2.0, b};
    for (const Rahmengriff& g : rahmengriffe) {
        if ((g.breite && !breit) || (g.hoehe && !hoch) || (g.mitte && fliestextgewaehlt == 1))
            continue;
        const double gx = xs[g.x], gy = ys[g.y];
        // The handle's field is not symmetric: with gx = 100 whole positions from 98 to 103 hit.
        if (gx - 3 < cx && cx < gx + 4 && gy - 3 < cy && cy < gy + 4) {
            aktwerkzeug = g.code;
            return;
        }
    }
    // Tested after the handles, because a handle's field reaches into the frame and would
    // otherwise be taken for a drag-move.
    if (innen) {
        aktwerkzeug = 119;
        return;
    }
    auswahlauswerten();
    auswahlaufheben();
    rahmenweg();
    xormodus();
    cursorclip(0);
    // This click only drops the selection; the next one is a first click again.
    schritte(1, 0);
}

// Chooses what a press with the pointer does. The sheet edge is tested on the raw position,
// handles and frames on the snapped point, and the chosen action is passed on through aktwerkzeug.
void auswahlwerkzeugklick(std::int32_t x, std::int32_t y) {
    messpunkt1x = punkt1x;
    messpunkt1y = punkt1y;
    const double cx = messpunkt1x, cy = messpunkt1y;
    // A sheet drag of an earlier click is over.
    blattverschieben = 0;
    const bool blatt = blattkantegetroffen(x, y);
    if (blatt) {
        blattverschieben = 1;
        aktwerkzeug = 119;
    }
    // Shift counts only away from the sheet's edges; on an edge the grab of the sheet goes first.
    if (umschalttaste == 1 && !blatt) {
        umschaltklick(x, y);
    } else if (umschalttaste != 1 && griffeangezeigt == 1) {
        griffklick(cx, cy);
    } else if (umschalttaste != 1 && auswahlvorhanden == 1 && !blatt) {
        rahmenklick(cx, cy);
    }
    // Otherwise 100 (or 119 after a sheet grab) with step 2 pending.
}

// ---- The other tools ------------------------------------------------------------------

void pipette(bool voll) {
    pfeilpipettezeigen(voll);
}

// Tool 130: the colour of the object under the click. Pictures, fills,
// metafiles and gradients give the drawn pixel, read from the view's own
// image so that no mark on the screen counts.
void farbeaufnehmen(std::int32_t x, std::int32_t y) {
    // No packed colour is negative, so -1 can mean that no pixel was read; the kinds that need the
    // pixel then get colour 0.
    std::int32_t pixelfarbe = -1;
    if (TFenster* w = fenster()) {
        const QImage& bild = doppelpufferung == 1 ? w->zeichenflaeche()->bildpuffer()
                                                  : w->zeichenflaeche()->bildschirm();
        // A click outside the image leaves the -1 in place instead of reading beyond its bounds.
        if (bild.valid(x, y)) {
            const QRgb p = bild.pixel(x, y);
            // QRgb carries an alpha byte and Qt's own channel order, so the three channels are
            // taken out and packed anew in the platform's form.
            pixelfarbe = std::int32_t(platform::rgb(qRed(p), qGreen(p), qBlue(p)));
        }
    }
    std::int32_t slot = 0;
    objektanklicken(x, y, slot);
    if (slot > 0) {
        const TObjektart art = objekttyplesen(slot);
        std::int32_t farbe = 0;
        if (art == oaBitmap || art == oaFuellung || art == oaMetafile || art == oaVerlauf)
            farbe = pixelfarbe >= 0 ? pixelfarbe : 0;
        else
            farbelesen(slot, farbe);
        aktfarbe = farbe;
        aktflaechenfarbe = farbe;
        if (TFenster* w = fenster()) {
            if (w->Primaerfarbe) w->Primaerfarbe->farbesetzen(farbe);
            if (w->Sekundaerfarbe) w->Sekundaerfarbe->farbesetzen(farbe);
        }
        // The pick serves only to read the colour, so the object's mark is cleared and the
        // selection's bounds are worked out again.
        markierungsetzen(slot, 0);
        auswahlgrenzen();
    }
    gewaehltesobjekt1 = 0;
    if (TFenster* w = fenster()) w->pfeilaktiv();
    schritte(1, 0);
}

// Tool 131: colour, and by kind the text format or sublayer, line type and
// pen, become the current ones.
void eigenschaftenholen(std::int32_t x, std::int32_t y) {
    objektanklicken(x, y, gewaehltesobjekt1);
    const std::int32_t slot = gewaehltesobjekt1;
    if (slot > 0) {
        TFenster* w = fenster();
        farbelesen(slot, aktfarbe);
        const TObjektart art = objekttyplesen(slot);
        // The bar only shows the values; it must not restyle the selection.
        const auto schriftzeigen = [w](const QString& name, float groesse) {
            if (!w || !w->FontlistCL || !w->TexthoeheCL) return;
            // The blockers hold until the lambda returns, so setting the height and the font name
            // sends no change signals.
            const QSignalBlocker s1(w->FontlistCL), s2(w->TexthoeheCL);
            w->TexthoeheCL->setEditText(QString::number(double(groesse)));
            w->FontlistCL->setCurrentText(name);
            w->FontlistCL->setCurrentIndex(w->FontlistCL->findText(name));
        };
        if (art == oaText) {
            QString name;
            float groesse = 0, zweite = 0, winkel = 0;
            std::uint8_t fett = 0, kursiv = 0, unter = 0, s4 = 0, s5 = 0, s6 = 0;
            // The values this bar does not show are read into locals only because the reader
            // delivers the whole format.
            textformatlesen(slot, name, groesse, zweite, winkel, fett, kursiv, unter, s4, s5, s6);
            schriftzeigen(name, groesse);
            if (w && w->TextwinkelCL) {
                const QSignalBlocker s(w->TextwinkelCL);
                w->TextwinkelCL->setEditText(QString::number(double(winkel)));
            }
            if (w && w->FettCL) {
                const QSignalBlocker a(w->FettCL), b(w->KursivCL), c(w->underlineCL);
                w->FettCL->setChecked(fett != 0);
                w->KursivCL->setChecked(kursiv != 0);
                w->underlineCL->setChecked(unter != 0);
            }
        } else if (art == oaFliestext) {
            QString name;
            float groesse = 0, breite = 0, winkel = 0;
            std::uint8_t a = 0, s1 = 0, s2 = 0, s3 = 0, abstand = 0;
            fliestextformatlesen(slot, name, groesse, breite, winkel, a, s1, s2, s3, abstand);
            schriftzeigen(name, groesse);
        } else if (art != oaBitmap) {
            farbelesen(slot, aktfarbe);
            folielesen(slot, aktfolie);
            // Runs after aktfolie has taken the object's value, so that the list is filled for the
            // new one.
            unterebenenlistefuellen();
            linientyplesen(slot, aktlinientyp);
            stiftlesen(slot, aktstift);
        }
    }
    schritte(1, 0);
}

// Tools 132 and 134: the origins the switches name, or the reference point.
void ursprungklick() {
    // View pixels become stored units: a click at 50 with a scale of 10 and ursprungx 200 gives
    // 700.
    const double sx = punkt1x * zoom() + ursprungx, sy = punkt1y * zoom() + ursprungy;
    if (koordinatenursprungsetzen == 1) {
        benutzerursprungx = sx;
        benutzerursprungy = sy;
    }
    if (rasterursprungsetzen == 1) {
        rasterursprungx = sx;
        rasterursprungy = sy;
    }
    if (aktwerkzeug == 134) {
        // The symbol is drawn in XOR, so it has to be called once before the coordinates change,
        // for the old place, and once after, for the new one.
        referenzpunktzeichnen();
        // The reference point is kept in world pixels, not in stored units like the origins above:
        // the same click gives 200 / 10 + 50 = 70.
        referenzpunktx = ursprungx / zoom() + punkt1x;
        referenzpunkty = ursprungy / zoom() + punkt1y;
        referenzpunktzeichnen();
    }
    schritte(1, 0);
    // The whole view is redrawn, not just the pending rectangle.
    teilneuzeichnen = 0;
    neuzeichnen();
    if (TFenster* w = fenster()) {
        // Set only around startparameter, so that restarting the tool does not give up the
        // selection.
        auswahlbehalten = 1;
        // The destructor resets the flag even when startparameter leaves by an exception.
        struct Ende {
            ~Ende() { auswahlbehalten = 0; }
        } ende;
        w->startparameter();
    }
}

void transferaufnehmen(std::int32_t x, std::int32_t y) {
    // Set first so that a miss leaves the tool at step 1 with the empty pipette; only a successful
    // pick-up goes on to step 2.
    schritte(1, 0);
    objektanklicken(x, y, gewaehltesobjekt1);
    if (gewaehltesobjekt1 <= 0) {
        pipette(false);
        return;
    }
    // The object picked up is a source, not a selection, so its mark is cleared before the buffer
    // is filled.
    markierungsetzen(gewaehltesobjekt1, 0);
    auswahlgrenzen();
    eigenschaftenaufnehmen(gewaehltesobjekt1);
    pipette(true);
    schritte(0, 1);
}

// Modes 2 and 3 zoom by a factor of 2 at the cursor and are finished. With any other mode step 2
// stays pending from the press.
void zoomklick() {
    if (zoommodus == 2) {
        vergroessernamcursor(2.0);
        schritte(1, 0);
    } else if (zoommodus == 3) {
        verkleinernamcursor(2.0);
        schritte(1, 0);
    }
}

// Starts the point list anew with this click as its first corner, in view pixels;
// polygonabschliessen later reads the list from index 0.
void polygonbeginnen() {
    punktanzahl = 1;
    punktex[0] = punkt1x;
    punktey[0] = punkt1y;
}

// Tool 120: the information of the object under the click, by its kind.
void fliestextoeffnen(std::int32_t slot) {
    // fliestextbearbeiten takes no argument, so the slot has to be in place before the call.
    fliestextobjekt = slot;
    fliestextbearbeiten();
}
void informationsdialog(std::int32_t slot) {
    hookrufen(shellhooks.informationzeigen, slot);
}
// Pairs a kind with the routine that shows it. A kind without an entry, such as oaText, shows
// nothing.
struct Informationsart {
    TObjektart art;
    void (*oeffnen)(std::int32_t);
};
constexpr Informationsart informationsarten[] = {
    {oaLinie, informationsdialog},     {oaWand, informationsdialog},
    {oaBogen, informationsdialog},     {oaBezier, informationsdialog},
    {oaPolygon, informationsdialog},   {oaSpline, informationsdialog},
    {oaVerlauf, informationsdialog},   {oaFliestext, fliestextoeffnen},
    {oaBemassung, informationsdialog}, {oaGruppenanfang, informationsdialog},
    {oaMetafile, informationsdialog},  {oaBitmap, informationsdialog},
    {oaFuellung, informationsdialog},
};

}  // namespace

// Slots count from 1; anything outside 1..objektanzahl is ignored, so a caller may pass 0 for no
// object.
void objektinformationzeigen(std::int32_t slot) {
    if (slot < 1 || slot > objektanzahl) return;
    const TObjektart art = objekttyplesen(slot);
    for (const Informationsart& i : informationsarten)
        if (i.art == art) {
            i.oeffnen(slot);
            return;
        }
}

namespace {

void informationklick(std::int32_t x, std::int32_t y) {
    // Cleared so that the flowing text of an earlier click does not remain noted when this one
    // hits something else or nothing.
    fliestextobjekt = 0;
    objektanklicken(x, y, gewaehltesobjekt1);
    const std::int32_t slot = gewaehltesobjekt1;
    if (slot > 0) {
        // Unlike the pick of a colour, the object is left selected, and the selection is evaluated
        // before its information opens.
        markierungsetzen(slot, 1);
        auswahlauswerten();
        objektinformationzeigen(slot);
    }
    schritte(1, 0);
}

// A hit starts the highlight and leaves step 2 pending; pfeilabbruch ends the highlight if the
// tool is cancelled.
void linieblinken(std::int32_t x, std::int32_t y) {
    liniesuchen(x, y, gewaehltesobjekt1, 1);
    if (gewaehltesobjekt1 <= 0) {
        schritte(1, 0);
        return;
    }
    werkzeughervorhebungstarten();
}

// The end of every step-1 click: the marks on the screen are put back from
// the view's image.
void klickende() {
    TFenster* w = fenster();
    if (pfeilteilbereich == 1 || blattverschieben == 1) langsamevorschau1 = 1;
    if (w && w->Koordinateneingabe && w->Koordinateneingabe->isVisible())
        koordinateneingabeanpassen();
    bezugspunktposition = 0;
    // Only with double buffering is there an image from which the screen can be put back.
    if (doppelpufferung != 1 || !w) return;
    try {
        // This overwrites the XOR marks on the screen. The states below must therefore be reset
        // before frame and handles are drawn again, or they would still count as drawn.
        w->zeichenflaeche()->pufferzeigen();
        vorschaux = vorschauy = -1.0;
        rahmengezeichnet = 0;
        // Tool 120 and a running import go without the frame.
        if (auswahlvorhanden == 1 && aktwerkzeug != 120 && importmodus == 0) w->rahmenzeichnen();
        griffegezeichnet = 0;
        if (griffeangezeigt == 1) griffezeichnen();
    } catch (const std::exception&) {
        // The click is done; only the marks may be missing until the next
        // redraw.
    }
}

}  // namespace

// Shows the full or the empty pipette on its button. The icon's name is stored in the action as
// well, so that it matches the picture shown.
void pfeilpipettezeigen(bool voll) {
    TFenster* w = fenster();
    if (!w) return;
    if (QAction* a = w->aktion(QStringLiteral("SpeedButton45"))) {
        const char16_t* bild = voll ? pipette_voll : pipette_leer;
        a->setData(QString::fromUtf16(bild));
        a->setIcon(knopficon(bild));
    }
}

// The common start of a first click. The handlers find step 2 already pending and change that only
// if they need something else.
void pfeilmausdown1(void*, QObject*, std::int32_t x, std::int32_t y) {
    TFenster* w = fenster();
    // Returns before steps, mouse-down position and preview are touched, so ending the rotation
    // does not count as a first point.
    if (aktwerkzeug == 600) {
        // A click on the drawing ends the rotation.
        if (w) {
            w->SpeedButton24Click(nullptr);
            w->Figurzeichnen();
        }
        return;
    }
    gezogen = 0;
    // The old mark must go while vorschaux and vorschauy still hold its place and before a handler
    // changes aktwerkzeug.
    pfeilvorschauloeschen1();
    schritte(0, 1);
    vorschaux = vorschauy = -1.0;
    mausdownx = x;
    mausdowny = y;
    xormodus();
    // These tools are complete with one click and return to step 1, so no second point has to be
    // awaited inside the drawing area.
    if (aktwerkzeug != 130 && aktwerkzeug != 131 && aktwerkzeug != 132 && aktwerkzeug != 134 &&
        aktwerkzeug != 141)
        cursorclip(1);
    switch (aktwerkzeug) {
        case 100:
            auswahlwerkzeugklick(x, y);
            break;
        case 141:
            schritte(1, 0);
            bereichfuellen(x, y);
            break;
        case 140:
            transferaufnehmen(x, y);
            break;
        case 132:
        case 134:
            ursprungklick();
            break;
        case 142:
            linieblinken(x, y);
            break;
        case 130:
            farbeaufnehmen(x, y);
            break;
        case 131:
            eigenschaftenholen(x, y);
            break;
        case 107:
            zoomklick();
            break;
        case 139:
            polygonbeginnen();
            break;
        case 120:
            informationklick(x, y);
            break;
        default:
            // 108, 601, 602, 604, 605: the first point only.
            break;
    }
    // Runs after the handler because it depends on the tool, the selection and the handle display
    // the handler left behind.
    klickende();
}

void pfeilmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    // During numeric entry the typed point stands, and the mouse must not overwrite it.
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    pfeilvorschauloeschen1();
    if (cursorbereichaktiv == 0) cursorclip(1);
    xormodus();
    const QPoint c = fangcursor();
    // The outermost pixels count as outside: with a range from 0 to 800, positions 1 to 798 are
    // inside.
    const bool innen = cursorbereich[0] < c.x() && c.x() < cursorbereich[2] - 1 &&
                       cursorbereich[1] < c.y() && c.y() < cursorbereich[3] - 1;
    if (!innen) {
        // The mark has just been erased. Without this reset the next move would draw it again
        // instead of erasing it.
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
        koordinatenzeigen();
        return;
    }
    // Point and tool are noted along with the drawing, so that the mark can be erased with the
    // same figure even after a change of tool.
    markenwerkzeug = aktwerkzeug;
    markex = punkt1x;
    markey = punkt1y;
    markezeichnen(punkt1x, punkt1y, markenwerkzeug);
    vorschaux = punkt1x;
    vorschauy = punkt1y;
    koordinatenzeigen();
}

// Leaves vorschaux and vorschauy as they are, so the caller must reset or replace them; a second
// call would bring the mark back.
void pfeilvorschauloeschen1() {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    // If the preview is not the mark noted last, its tool is unknown and the current one is
    // assumed.
    const bool eigene = vorschaux == markex && vorschauy == markey;
    markezeichnen(vorschaux, vorschauy, eigene ? markenwerkzeug : aktwerkzeug);
}

// Erases the preview of whichever step is active and then forgets its position, so calling it
// twice does no harm in step 1.
void pfeilvorschauloeschen(void*) {
    if (klickschritt1 == 1)
        pfeilvorschauloeschen1();
    else if (klickschritt2 == 1)
        pfeilvorschauloeschen2();
    vorschaux = vorschauy = -1.0;
}

namespace {

// Cancelling the polygon selection closes the polygon and selects what lies
// inside it.
void polygonabschliessen() {
    TFenster* w = fenster();
    // The old selection's box is redrawn with the new one's.
    bool bereich = false;
    if (auswahlvorhanden == 1) {
        auswahlneuzeichnenbereich(false);
        bereich = true;
    }
    if (griffeangezeigt == 1) {
        objektgrenzen();
        neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
        // The object shown with handles counts as the old selection from here on, so its box is
        // kept for the redraw below.
        auswahlvorhanden = 1;
        griffeangezeigt = 0;
        bereich = true;
    }
    // With auswahlerweitern set the old marks stay and the polygon adds to them.
    if (auswahlerweitern != 1) {
        // The slot range is also capped by the size of the mark list, whose index 0 is not used
        // for an object.
        const std::int32_t ende =
            std::min<std::int32_t>(objektende, std::int32_t(markierungen.size()) - 1);
        for (std::int32_t s = 1; s <= ende; ++s) {
            markierungsetzen(s, 0);
            teilmarkierungsetzen(s, 0);
        }
    }
    const double z = zoom();
    const double ax = punkt1x * z + ursprungx, ay = punkt1y * z + ursprungy;
    const double bx = punkt2x * z + ursprungx, by = punkt2y * z + ursprungy;
    // Has to be computed before points 1 and 2 are replaced by the polygon's first corners below.
    aufgezogenerrahmen = {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
    // Limits the corners to what the point buffer can hold with one place to spare.
    const std::uint16_t n = std::min<std::uint16_t>(punktanzahl, punktpuffergroesse - 1);
    if (n >= 1) {
        punkt1x = punktex[0];
        punkt1y = punktey[0];
    }
    if (n >= 2) {
        punkt2x = punktex[1];
        punkt2y = punktey[1];
    }
    // Fewer than three corners enclose no area: nothing new is selected, but the old marks have
    // already been cleared unless the selection was being extended.
    if (n >= 3) {
        // The polygon's own box, so that no group inside it is left out.
        double x1 = punktex[0], y1 = punktey[0], x2 = x1, y2 = y1;
        for (std::uint16_t i = 1; i < n; ++i) {
            x1 = std::min(x1, punktex[i]);
            x2 = std::max(x2, punktex[i]);
            y1 = std::min(y1, punktey[i]);
            y2 = std::max(y2, punktey[i]);
        }
        punktanzahl = n;
        polygonauswahl(x1, y1, x2, y2);
    }
    // The list is emptied only after polygonauswahl has run, so the next polygon starts without
    // old corners.
    punktanzahl = 0;
    auswahlauswerten();
    // With an old box the rectangle is widened, so that both the old and the new selection are
    // redrawn; without one the new box alone is enough, and with neither the whole view is
    // redrawn.
    if (bereich) {
        auswahlneuzeichnenbereich(true);
        teilweiseneuzeichnen();
    } else if (auswahlvorhanden == 1) {
        auswahlneuzeichnenbereich(false);
        teilweiseneuzeichnen();
    } else {
        teilneuzeichnen = 0;
        neuzeichnen();
    }
    rahmenhin();
    if (auswahlvorhanden == 1) {
        if (w) w->pfeilaktiv();
    } else {
        bereichsfunktionen_inaktiv();
        bitmapfunktionen_inaktiv();
    }
    schritte(1, 0);
    xormodus();
    cursorclip(0);
}

}  // namespace

void pfeilabbruch(void*) {
    TFenster* w = fenster();
    importmodus = 0;
    // Must come before the steps are reset, because they decide which preview is erased.
    pfeilvorschauloeschen(nullptr);
    cursorclip(0);
    switch (aktwerkzeug) {
        case 140:
            schritte(1, 0);
            pipette(false);
            break;
        case 139:
            polygonabschliessen();
            break;
        // Tool 100 keeps its steps and its selection.
        case 100:
            break;
        default:
            schritte(1, 0);
            klickschritt3 = klickschritt4 = 0;
            if (aktwerkzeug == 142) werkzeughervorhebungbeenden();
            if (aktwerkzeug == 107) {
                if (w) w->knopfsetzen(u"ToolButton7", false);
                // Goes back to the tool used before the zoom; 0 or 107 itself would lead nowhere,
                // so 100 is taken then.
                aktwerkzeug =
                    vorherigeswerkzeug == 0 || vorherigeswerkzeug == 107 ? 100 : vorherigeswerkzeug;
                if (w) w->startparameter();
            } else if (w) {
                w->pfeilaktiv();
            }
            break;
    }
    if (w && w->Koordinateneingabe && w->Koordinateneingabe->isVisible()) {
        // The entry flags are cleared first, so that the panel is adapted to a step without typed
        // values.
        paneleingabe[1] = paneleingabe[2] = paneleingabe[3] = 0;
        koordinateneingabeanpassen();
    }
}

// Puts the shared drag and click state at rest: no handle, no sheet drag, no mark.
// vorherigeswerkzeug starts at 100 so that cancelling the zoom has a tool to return to.
void pfeilfunktionen_init() {
    mausdownx = mausdowny = 0;
    gezogen = 0;
    aktgriff = 0;
    blattverschieben = hilfslinienbeteiligt = importmodus = symbolplatzieren = 0;
    vorherigeswerkzeug = 100;
    klickpositionx = klickpositiony = 0;
    bezugspunktwechsel = 0;
    bezugspunktposition = 0;
    bezugspunktgemerktx = bezugspunktgemerkty = 0.0;
    griffabstand = 0.0;
    griffwinkeldifferenz = 0.0f;
    markenwerkzeug = 0;
    markex = markey = -1.0;
}

#include "render/bildaufbau.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/attribute.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/kurven.h"
#include "model/raumindex.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/rounding.h"
#include "render/bitmapzeichnen.h"
#include "render/boegen.h"
#include "render/flaechen.h"
#include "render/kurvenzeichnen.h"
#include "render/linienzeichnen.h"
#include "render/masszeichnen.h"
#include "render/metafilezeichnen.h"
#include "render/renderzustand.h"
#include "render/textzeichnen.h"
#include "render/verlaeufe.h"
#include "render/zeichentest.h"

namespace {

using platform::TargetKind;

// What every branch needs of the call.
struct Aufruf {
    platform::Canvas& canvas;
    TargetKind ziel;
    bool bildschirm;  // back buffer or drawing surface
    // The preview's picture, whose thin lines are drawn straight into it;
    // null elsewhere.
    platform::ImageCanvas* vorschaubild;
    double ursprungx, ursprungy, zoom;
    std::int32_t breite, hoehe;
    std::int32_t links, oben, rechts, unten;
    double standardmassstab;

    // The window grown by a pixel on every side, in stored units.
    double fensterlinks = 0, fensteroben = 0, fensterrechts = 0, fensterunten = 0;
    // The placeholder keys, asked of every text.
    std::vector<QString> platzhalter = platzhalterschluessel();

    double x(double v) const { return (v - ursprungx) / zoom; }
    double y(double v) const { return (v - ursprungy) / zoom; }

    // A segment beyond the grown window fails the window test in pixels as
    // well; most objects of a zoomed-in view are rejected here, before the
    // divisions of their conversion. Written without branches: which side a
    // line lies on cannot be predicted.
    bool weitausserhalb(double x1, double y1, double x2, double y2) const {
        const bool l = (x1 < fensterlinks) & (x2 < fensterlinks);
        const bool r = (x1 > fensterrechts) & (x2 > fensterrechts);
        const bool o = (y1 < fensteroben) & (y2 < fensteroben);
        const bool u = (y1 > fensterunten) & (y2 > fensterunten);
        return l | r | o | u;
    }
};

bool bildschirmziel(TargetKind z) {
    return z == TargetKind::BackBuffer || z == TargetKind::Screen;
}

// ---- Set-up -----------------------------------------------------------------------

// Pixel width of pen p: round(width / zoom / 10000), held to a range no
// target needs more of.
std::int32_t stiftpixel(std::int64_t breite, double zoom) {
    return std::clamp(platform::round32(static_cast<double>(breite) / zoom / 10000.0), 0, 100000);
}

void stiftpixelbreitenberechnen(double zoom) {
    const std::int32_t mindest = stiftmindestbreite != 0 ? 3 : 0;
    stiftpixelbreiten[0] = stiftmindestbreite != 0 ? 3 : 1;
    for (int p = 1; p <= maxstifte; ++p)
        stiftpixelbreiten[p] = std::max(stiftpixel(stiftbreiten[p], zoom), mindest);
}

// The scratch picture for transparent objects: the target's size where
// blends happen, a token size where they never do.
QSize transparenzpuffergroesse(const platform::Canvas& canvas) {
    switch (canvas.kind()) {
        case TargetKind::BackBuffer:
        case TargetKind::Screen:
        case TargetKind::Preview:
        case TargetKind::SymbolPreview:
        case TargetKind::ImageExport:
        case TargetKind::Overview:
            return {std::max(canvas.width(), 1), std::max(canvas.height(), 1)};
        case TargetKind::Printer:
        case TargetKind::Metafile:
            return {2, 2};
        default:
            return {1, 1};
    }
}

bool transparenzmoeglich(std::int32_t erster, std::int32_t letzter) {
    if (erster != letzter) return true;
    if (erster < 1 || erster > objektende) return false;
    std::uint8_t wert = 0;
    transparenzlesen(erster, wert);
    return wert > 0;
}

// Everything the drawers read is set afresh, so nothing of an earlier call
// (or of a call that failed) leaks into this one.
void renderzustandsetzen(const Aufruf& a, std::int32_t erster, std::int32_t letzter) {
    stiftpixelbreitenberechnen(a.zoom);
    bildmassstab = a.zoom;
    zielbreite = a.breite;
    zielhoehe = a.hoehe;
    bildursprungx = a.ursprungx;
    bildursprungy = a.ursprungy;
    zielart = a.ziel;
    texturnummer = 0;
    texturmassstab = 0;
    gruppentiefe = 0;
    gruppezeichnen = 0;
    kurvenurberechnen = 0;
    transparenzpuffer = QImage();
    if (transparenzmoeglich(erster, letzter))
        transparenzpuffer = QImage(transparenzpuffergroesse(a.canvas), QImage::Format_BGR888);
}

// Ends the call on every way out, exceptions included.
class Aufrufende {
public:
    explicit Aufrufende(bool bereich) : bereich_(bereich) { bildaufbauaktiv = 1; }
    ~Aufrufende() {
        transparenzpuffer = QImage();
        if (bereich_) {
            try {
                hookrufen(shellhooks.statusanzeigesetzen, QString());
                hookrufen(shellhooks.fortschrittausblenden);
            } catch (...) {
            }
        }
        bildaufbauaktiv = 0;
    }
    Aufrufende(const Aufrufende&) = delete;
    Aufrufende& operator=(const Aufrufende&) = delete;

private:
    bool bereich_;
};

// ---- Attributes ----------------------------------------------------------------------

// Pens beyond the pen table count as pen 0.
std::uint8_t stiftvon(std::int32_t slot) {
    std::uint8_t stift = 0;
    stiftlesen(slot, stift);
    return stift <= maxstifte ? stift : 0;
}

TLinientyp linientypvon(std::int32_t slot) {
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    return typ;
}

// Display colour on the screen, the stored colour elsewhere.
std::int32_t zeichenfarbe(const Aufruf& a, std::int32_t slot) {
    std::int32_t farbe = 0;
    if (a.bildschirm)
        anzeigefarbelesen(slot, farbe);
    else
        farbelesen(slot, farbe);
    return farbe;
}

bool alsmarkiertgezeigt(std::int32_t slot) {
    return markierungen[slot] == 1 || (teilmarkierungen[slot] == 1 && aufgezogenerrahmenzeigen == 1);
}

// A selected textured area shows in the flat selection colour.
void texturregel(std::int32_t slot) {
    texturnummer = 0;
    const bool auswahlfarbe = alsmarkiertgezeigt(slot) && markierungsfarbe < 3 &&
                              markierungsfarbeaus == 0 && exportaktiv == 0 &&
                              symbolvorschauaktiv == 0;
    if (auswahlfarbe || texturenzeigen != 1) return;
    std::int16_t nummer = 0;
    std::uint8_t skalierung = 0;
    texturlesen(slot, nummer, skalierung);
    texturnummer = nummer > 0 ? static_cast<std::uint16_t>(nummer) : 0;
    texturmassstab = skalierung;
}

// Selected objects and the screen with transparency switched off show
// opaque; the metafile export and vector printing never blend (a printer
// page has no pixels to blend with: transparency is lost there).
std::uint8_t transparenzregel(const Aufruf& a, std::int32_t slot, std::uint8_t wert) {
    if (a.ziel == TargetKind::Metafile || a.ziel == TargetKind::Printer) return 0;
    if (a.bildschirm &&
        ((markierungen[slot] == 1 && markierungsfarbe < 3) || transparenzzeigen == 0))
        return 0;
    return wert;
}

struct Fuellung {
    QString schraffur;
    std::uint8_t rand = 0;
    std::int32_t randfarbe = 0;
    std::uint8_t transparenz = 0;
};

// Hatch, border flag and border colour of a filled object.
Fuellung fuellunglesen(std::int32_t slot) {
    Fuellung f;
    schraffurlesen(slot, f.schraffur);
    randlesen(slot, f.rand);
    randanzeigefarbelesen(slot, f.randfarbe);
    return f;
}

// A filled object with an outline of its own line type is drawn twice: the
// fill without border, then (border flag 1 only) the outline with the
// positive line type in the border colour. Everything else is one call.
bool zweiaufrufe(TLinientyp typ, const Fuellung& f) {
    return typ < -1 && typ != -101 && f.rand != 0;
}

template <class Flaeche, class Umriss>
void randregel(TLinientyp typ, std::int32_t farbe, const Fuellung& f, Flaeche&& flaeche,
               Umriss&& umriss) {
    if (!zweiaufrufe(typ, f)) {
        flaeche(typ, farbe, f.schraffur, f.rand);
        return;
    }
    flaeche(typ, farbe, f.schraffur, std::uint8_t{0});
    if (f.rand == 1) umriss(static_cast<TLinientyp>(-typ), f.randfarbe);
}

// The control points of a curve or polygon, kept across the fill call, which
// may rewrite the point buffers.
class Punktsicherung {
public:
    explicit Punktsicherung(std::int32_t n)
        : x_(punktex.begin(), punktex.begin() + n), y_(punktey.begin(), punktey.begin() + n) {}
    void zurueck() const {
        std::copy(x_.begin(), x_.end(), punktex.begin());
        std::copy(y_.begin(), y_.end(), punktey.begin());
    }
    const std::vector<double>& x() const { return x_; }
    const std::vector<double>& y() const { return y_; }

private:
    std::vector<double> x_, y_;
};

void punktepixel(const Aufruf& a, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        punktex[i] = a.x(punktex[i]);
        punktey[i] = a.y(punktey[i]);
    }
}

// ---- Kinds ------------------------------------------------------------------------------

// Lines (kinds 1, 12 and hatch lines). Help lines of infinite length run
// across the whole target with pen 0; the rest are culled by the window
// except on the printer.
// d is the slot's record; during a render its line type is the stored one.
void liniedarstellen(const Aufruf& a, std::int32_t slot, const TLiniendaten* d) {
    if (!d) d = liniensatz(slot);
    if (!d) return;
    const TLinientyp typ = d->linientyp;
    const bool endlos = typ >= 60 && typ <= 69;
    const bool fenstertest = a.ziel != TargetKind::Printer && !endlos;
    if (fenstertest && a.weitausserhalb(d->x1, d->y1, d->x2, d->y2)) return;
    double x1 = a.x(d->x1), y1 = a.y(d->y1), x2 = a.x(d->x2), y2 = a.y(d->y2);
    if (fenstertest && !linieimbereich(x1, y1, x2, y2, a.links, a.oben, a.rechts, a.unten)) return;
    // Off the screen the colour and pen are the record's own (what
    // farbelesen and stiftlesen give a line), read without a second look-up.
    std::int32_t farbe = d->farbe;
    if (a.bildschirm)
        farbe = zeichenfarbe(a, slot);
    else
        markierungsfarbeaktiv = 0;
    if (a.bildschirm && radiermodus == 1) farbe = 0xFFFFFF;
    std::uint8_t stift = 0;
    if (endlos)
        geradeclippen(x1, y1, 0, 0, a.breite, a.hoehe, x2, y2);
    else
        stift = d->stift <= maxstifte ? d->stift : 0;
    if (a.vorschaubild && duenneliniezeichnen(*a.vorschaubild, stift, x1, y1, x2, y2, typ, farbe))
        return;
    liniezeichnen(a.canvas, stift, x1, y1, x2, y2, typ, farbe);
}

void bogendarstellen(const Aufruf& a, std::int32_t slot) {
    double mx = 0, my = 0, rx = 0, ry = 0;
    float anfang = 0, ende = 0, drehung = 0;
    boglesen(slot, mx, my, rx, ry, anfang, ende, drehung);
    mx = a.x(mx);
    my = a.y(my);
    rx /= a.zoom;
    ry /= a.zoom;
    if (!bogenimbereich(mx, my, rx, ry, a.links, a.oben, a.rechts, a.unten)) return;
    const std::int32_t farbe = zeichenfarbe(a, slot);
    const std::uint8_t stift = stiftvon(slot);
    const TLinientyp typ = linientypvon(slot);
    Fuellung f;
    texturnummer = 0;
    if (typ < 0) {
        f = fuellunglesen(slot);
        transparenzlesen(slot, f.transparenz);
        texturregel(slot);
    }
    f.transparenz = transparenzregel(a, slot, f.transparenz);
    auto zeichnen = [&](TLinientyp t, std::int32_t c, const QString& schraffur, std::uint8_t rand) {
        bogenzeichnen(a.canvas, stift, mx, my, rx, ry, anfang, ende, drehung, t, c, schraffur, rand,
                      f.randfarbe, f.transparenz);
    };
    randregel(typ, farbe, f, zeichnen,
              [&](TLinientyp t, std::int32_t c) { zeichnen(t, c, QString(), 0); });
}

void polygondarstellen(const Aufruf& a, std::int32_t slot) {
    std::uint16_t n = 0;
    polygonpunktelesen(slot, n);
    punktepixel(a, n);
    if (!polygonimbereich(n, a.links, a.oben, a.rechts, a.unten)) return;
    const std::int32_t farbe = zeichenfarbe(a, slot);
    const std::uint8_t stift = stiftvon(slot);
    const TLinientyp typ = linientypvon(slot);
    Fuellung f = fuellunglesen(slot);
    transparenzlesen(slot, f.transparenz);
    texturregel(slot);
    f.transparenz = transparenzregel(a, slot, f.transparenz);
    const Punktsicherung punkte(zweiaufrufe(typ, f) && f.rand == 1 ? n : 0);
    auto flaeche = [&](TLinientyp t, std::int32_t c, const QString& schraffur, std::uint8_t rand) {
        flaechezeichnen(a.canvas, n, stift, t, c, schraffur, rand, f.randfarbe, f.transparenz);
    };
    // The outline runs along the stored points, not along the clipped fill.
    auto umriss = [&](TLinientyp t, std::int32_t c) {
        for (std::int32_t j = 0; j + 1 < n; ++j)
            liniezeichnen(a.canvas, stift, punkte.x()[j], punkte.y()[j], punkte.x()[j + 1],
                          punkte.y()[j + 1], t, c);
    };
    randregel(typ, farbe, f, flaeche, umriss);
}

// Splines and Bézier curves share everything after their points.
template <class Kurve>
void kurvedarstellen(const Aufruf& a, std::int32_t slot, std::int32_t n, Kurve&& kurve) {
    const std::int32_t farbe = zeichenfarbe(a, slot);
    const std::uint8_t stift = stiftvon(slot);
    const TLinientyp typ = linientypvon(slot);
    Fuellung f;
    texturnummer = 0;
    if (typ < 0) {
        f = fuellunglesen(slot);
        texturregel(slot);
    }
    transparenzlesen(slot, f.transparenz);
    f.transparenz = transparenzregel(a, slot, f.transparenz);
    const Punktsicherung punkte(zweiaufrufe(typ, f) && f.rand == 1 ? n : 0);
    auto zeichnen = [&](TLinientyp t, std::int32_t c, const QString& schraffur, std::uint8_t rand) {
        kurve(stift, t, c, schraffur, rand, f.randfarbe, f.transparenz);
    };
    randregel(typ, farbe, f, zeichnen, [&](TLinientyp t, std::int32_t c) {
        punkte.zurueck();
        zeichnen(t, c, QString(), 0);
    });
}

void splinedarstellen(const Aufruf& a, std::int32_t slot) {
    std::uint16_t n = 0;
    polygonlesen(slot, n);
    std::uint8_t splineart = 0;
    splineartlesen(slot, splineart);
    punktepixel(a, n);
    if (!polygonimbereich(n, a.links, a.oben, a.rechts, a.unten)) return;
    kurvedarstellen(a, slot, n,
                    [&](std::uint8_t stift, TLinientyp t, std::int32_t c, const QString& schraffur,
                        std::uint8_t rand, std::int32_t randfarbe, std::uint8_t transparenz) {
                        punktkurvezeichnen(a.canvas, n, 3, stift, t, c, schraffur, rand, randfarbe,
                                           transparenz, splineart);
                    });
}

void bezierdarstellen(const Aufruf& a, std::int32_t slot) {
    std::array<double, 8> p{};
    bezierlesen(slot, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    for (int i = 0; i < 8; i += 2) {
        p[i] = a.x(p[i]);
        p[i + 1] = a.y(p[i + 1]);
    }
    if (!bezierimbereich(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], a.links, a.oben, a.rechts,
                         a.unten))
        return;
    kurvedarstellen(a, slot, 0,
                    [&](std::uint8_t stift, TLinientyp t, std::int32_t c, const QString& schraffur,
                        std::uint8_t rand, std::int32_t randfarbe, std::uint8_t transparenz) {
                        bezierzeichnen(a.canvas, stift, p[0], p[1], p[2], p[3], p[4], p[5], p[6],
                                       p[7], t, c, schraffur, rand, randfarbe, transparenz);
                    });
}

// ---- Kinds drawn by later work ---------------------------------------------------------
// Each of these is the seam for one kind: the branch reads the object,
// converts and culls it and calls the drawer of its kind once that exists.
// Until then they draw nothing.

// The scale a dimension on that layer measures with: the layer's, or
// standardmassstab when it is 0.
double massstabvon(const Aufruf& a, std::uint8_t planteil) {
    const double ebene = planteilmassstab[std::min<int>(planteil, maxplanteile)];
    return ebene != 0.0 ? ebene : a.standardmassstab;
}

// Dimensions (kind 7): vermassunglesen, objektmassstab from the layer scale,
// the dimension drawer of the dimension kind.
void vermassungdarstellen(const Aufruf& a, std::int32_t slot) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    std::uint8_t art = 0;
    vermassunglesen(slot, a.ursprungx, a.ursprungy, x1, y1, x2, y2, x3, y3, x4, y4, art);
    const tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    objektmassstab = massstabvon(a, m->planteil);
    const std::int32_t farbe = zeichenfarbe(a, slot);
    const bool winkel = art == 10;
    vermassungzeichnen(a.canvas, art, a.x(x1), a.y(y1), a.x(x2), a.y(y2), a.x(x3), a.y(y3),
                       winkel ? x4 / a.zoom : a.x(x4), winkel ? y4 / a.zoom : a.y(y4),
                       stiftvon(slot), farbe, objektmassstab, a.zoom);
}

// Gradients (kind 6): points and polygon test, colour pair, type, texture 0,
// transparency rule, the drawer of the gradient type or the transparent
// gradient dispatcher.
void verlaufdarstellen(const Aufruf& a, std::int32_t slot) {
    std::uint16_t n = 0;
    polygonpunktelesen(slot, n);
    punktepixel(a, n);
    if (!polygonimbereich(n, a.links, a.oben, a.rechts, a.unten)) return;
    std::int32_t farbe1 = 0, farbe2 = 0;
    if (a.bildschirm)
        verlaufanzeigefarbenlesen(slot, farbe1, farbe2);
    else
        verlauffarbenlesen(slot, farbe1, farbe2);
    std::uint8_t art = 0;
    hlsverlauf = farbkreisgegenuhrzeigersinn = 0;
    verlaufartlesen(slot, art, hlsverlauf, farbkreisgegenuhrzeigersinn);
    texturnummer = 0;
    std::uint8_t transparenz = 0;
    transparenzlesen(slot, transparenz);
    transparenz = transparenzregel(a, slot, transparenz);
    const std::uint16_t zweit = art == 7 ? polygonzweitanzahllesen(slot) : 0;
    if (transparenz == 0)
        verlaufzeichnen(a.canvas, art, n, zweit, farbe1, farbe2);
    else
        verlauftransparentzeichnen(a.canvas, art, n, zweit, farbe1, farbe2, transparenz);
}

// Corners 1 to 3 of a picture; corner 4 completes the parallelogram.
struct Ecken {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// Converts the stored corners to pixels; false when the picture lies
// wholly outside the window.
bool eckenimfenster(const Aufruf& a, Ecken& e) {
    e.x1 = a.x(e.x1), e.y1 = a.y(e.y1), e.x2 = a.x(e.x2), e.y2 = a.y(e.y2);
    e.x3 = a.x(e.x3), e.y3 = a.y(e.y3);
    return !viereckausserhalb(a.links, a.oben, a.rechts, a.unten, e.x1, e.y1, e.x2, e.y2, e.x3,
                              e.y3, e.x2 - e.x1 + e.x3, e.y2 - e.y1 + e.y3);
}

// Bitmaps and bitmap fills (kinds 16, 39): corners, the outside test and the
// bitmap drawer.
void bitmapdarstellen(const Aufruf& a, std::int32_t slot) {
    Ecken e;
    bitmapkoordinatenlesen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    if (!eckenimfenster(a, e)) return;
    QImage bild;
    const std::uint8_t transparent = bitmapbildlesen(slot, bild);
    bitmapzeichnen(a.canvas, slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, bild, transparent);
}

// Metafiles (kind 38): stretched into their rectangle, tinted when selected
// on the screen, rotated ones through the raster path of the bitmap drawer.
void metafiledarstellen(const Aufruf& a, std::int32_t slot) {
    Ecken e;
    metafilekoordinatenlesen(slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    if (!eckenimfenster(a, e)) return;
    double u = 0;
    platform::Metafile metafile;
    metafilelesen(slot, u, u, u, u, u, u, metafile);
    metafilezeichnen(a.canvas, slot, e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, metafile, a.bildschirm);
}

// Flowing texts (kind 17): left out while edited inline; format, lines and
// box, then the flowing-text drawer, whose failures go to the error label
// (shellhooks.fehleranzeigesetzen).
void fliestextdarstellen(const Aufruf& a, std::int32_t slot) {
    if (bearbeiteterfliestext == slot && textbearbeitungaktiv != 0) return;
    std::int32_t farbe1 = 0, farbe2 = 0;
    if (a.bildschirm)
        verlaufanzeigefarbenlesen(slot, farbe1, farbe2);
    else
        verlauffarbenlesen(slot, farbe1, farbe2);
    QString fontname;
    float groesse = 0, breite = 0, winkel = 0;
    std::uint8_t ausrichtung = 0, anzahl = 0;
    // The drawer reads the format bytes where the box leaves them.
    fliestextformatlesen(slot, fontname, groesse, breite, winkel, ausrichtung, fliestextstil1,
                         fliestextstil2, fliestextstil3, fliestextzeilenabstand);
    const std::uint8_t fuellung = fliestextstil1;
    double e[8] = {};
    // Only gradient letters use the box's corners.
    if (fuellung > 0)
        fliestextrahmenberechnen(slot, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
    double x = 0, y = 0;
    fliestextlesen(slot, x, y, anzahl);
    fliestextzeichnen(a.canvas, anzahl, a.x(x), a.y(y), a.x(e[0]), a.y(e[1]), a.x(e[2]), a.y(e[3]),
                      a.x(e[4]), a.y(e[5]), a.x(e[6]), a.y(e[7]), breite / a.zoom, ausrichtung,
                      fontname, groesse / a.zoom, winkel, farbe1, farbe2, fuellung);
}

void objektdarstellen(const Aufruf& a, std::int32_t slot, const TLiniendaten* linie) {
    switch (objekttyplesen(slot)) {
        case oaLinie:
        case oaWand:
            liniedarstellen(a, slot, linie);
            break;
        case oaSchraffurlinie:
            if (schraffurenzeigen == 1) liniedarstellen(a, slot, linie);
            break;
        case oaBogen:
            bogendarstellen(a, slot);
            break;
        case oaPolygon:
            polygondarstellen(a, slot);
            break;
        case oaBezier:
            bezierdarstellen(a, slot);
            break;
        case oaSpline:
            splinedarstellen(a, slot);
            break;
        case oaVerlauf:
            verlaufdarstellen(a, slot);
            break;
        case oaBemassung:
            vermassungdarstellen(a, slot);
            break;
        case oaBitmap:
        case oaFuellung:
            bitmapdarstellen(a, slot);
            break;
        case oaMetafile:
            metafiledarstellen(a, slot);
            break;
        case oaFliestext:
            fliestextdarstellen(a, slot);
            break;
        default:
            break;  // group markers, single-line texts, kinds 11 and 15
    }
}

// ---- Progress ------------------------------------------------------------------------

// The progress bar and the progressive copies of a range: the bar appears
// once the first percent is reached; on the back buffer the drawing surface
// is refreshed after every fifth of the range.
class Fortschritt {
public:
    Fortschritt(const Aufruf& a, std::int32_t erster, std::int32_t letzter)
        : bereich_(erster != letzter && letzter > 0),
          kopieren_(a.ziel == TargetKind::BackBuffer),
          letzter_(letzter),
          schritt_(platform::round64((static_cast<double>(letzter) - erster) / 5.0)) {}

    void slot(std::int32_t i) {
        if (!bereich_ || i < naechster_) return;
        const int p = prozent(i);
        naechster_ = naechsteaenderung(i, p);
        if (p == gezeigt_) return;
        if (!sichtbar_) hookrufen(shellhooks.fortschrittsetzen, 0);
        sichtbar_ = true;
        gezeigt_ = p;
        hookrufen(shellhooks.fortschrittsetzen, p);
    }
    void gezeichnet() { ++seitkopie_; }
    void nachobjekt() {
        if (!bereich_ || seitkopie_ <= schritt_) return;
        if (kopieren_) hookrufen(shellhooks.hauptpufferzeigen);
        seitkopie_ = 0;
    }

private:
    // round(i / letzter * 100), halves to even, in exact integer arithmetic.
    int prozent(std::int64_t i) const {
        if (i <= 0) return 0;
        const std::int64_t z = 100 * i, q = z / letzter_, r = z % letzter_;
        const bool auf = 2 * r > letzter_ || (2 * r == letzter_ && q % 2 == 1);
        return static_cast<int>(q + (auf ? 1 : 0));
    }
    // The first slot after i whose percentage differs from p; the percentage
    // grows with i, so the bar is asked only when it changes.
    std::int64_t naechsteaenderung(std::int64_t i, int p) const {
        std::int64_t k = std::max<std::int64_t>(i + 1, (2 * std::int64_t{p} + 1) * letzter_ / 200);
        while (k > i + 1 && prozent(k - 1) != p) --k;
        while (prozent(k) == p) ++k;
        return k;
    }

    bool bereich_, kopieren_;
    std::int64_t letzter_;
    std::int64_t schritt_;
    std::int64_t seitkopie_ = 0;
    std::int64_t naechster_ = 0;
    int gezeigt_ = 0;
    bool sichtbar_ = false;
};

// Texts and linear dimensions that cannot reach the clip box, told from
// their records before their layer, colour, lines or settings are read:
// most of those of a zoomed-in view.
bool vorabausserhalb(const Aufruf& a, std::int32_t slot) {
    if (slot < 1 || slot > objektende) return false;
    const TObjektart art = objekttyplesen(slot);
    if (art == oaFliestext) {
        const Tfliestextdaten* d = fliestextsatz(slot);
        return d != nullptr &&
               fliestextausserhalb(a.canvas, *d, a.x(d->x), a.y(d->y), a.zoom, a.platzhalter);
    }
    if (art != oaBemassung) return false;
    const tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr || m->art >= 7) return false;
    return streckenmassausserhalb(a.canvas, *m, m->art, a.x(m->x1), a.y(m->y1), a.x(m->x2),
                                  a.y(m->y2), a.x(m->x3), a.y(m->y3), a.x(m->x4), a.y(m->y4),
                                  stiftvon(slot), massstabvon(a, m->planteil), a.zoom,
                                  m->x5 != 0.0 || m->y5 != 0.0);
}

void slotzeichnen(const Aufruf& a, std::int32_t i, Fortschritt& fortschritt) {
    fortschritt.slot(i);
    if (vorabausserhalb(a, i)) return;
    std::uint8_t planteil = 0;
    const TLiniendaten* linie = nullptr;
    if (!objektzeichenbar(i, a.ziel, planteil, linie)) return;
    fortschritt.gezeichnet();
    if (a.bildschirm) gezeichnetsetzen(i, 1);
    objektdarstellen(a, i, linie);
    fortschritt.nachobjekt();
}

void rahmenzeichnen(platform::Canvas& canvas) {
    canvas.setPen(platform::Pen{0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    canvas.setBrushStyle(platform::BrushStyle::Clear);
    canvas.rectangle(0, 0, canvas.width(), canvas.height());
}

}  // namespace

void objektbereichzeichnen(platform::Canvas& canvas, std::int32_t erster, std::int32_t letzter,
                           std::int32_t scrollx, std::int32_t scrolly, std::int32_t breite,
                           std::int32_t hoehe, std::int32_t links, std::int32_t oben,
                           std::int32_t rechts, std::int32_t unten, double zoom,
                           double standardmassstab) {
    const Aufrufende ende(erster != letzter);
    if (!(zoom > 0) || !std::isfinite(zoom)) return;
    const TargetKind ziel = canvas.kind();
    Aufruf a{canvas,
             ziel,
             bildschirmziel(ziel),
             ziel == TargetKind::Preview && vorschaupixelweg
                 ? dynamic_cast<platform::ImageCanvas*>(&canvas)
                 : nullptr,
             double(scrollx),
             double(scrolly),
             zoom,
             breite,
             hoehe,
             links,
             oben,
             rechts,
             unten,
             standardmassstab};
    a.fensterlinks = scrollx + (links - 1.0) * zoom;
    a.fensteroben = scrolly + (oben - 1.0) * zoom;
    a.fensterrechts = scrollx + (rechts + 1.0) * zoom;
    a.fensterunten = scrolly + (unten + 1.0) * zoom;
    renderzustandsetzen(a, erster, letzter);
    Fortschritt fortschritt(a, erster, letzter);
    const auto zeichnen = [&](std::int64_t i) {
        try {
            slotzeichnen(a, static_cast<std::int32_t>(i), fortschritt);
        } catch (...) {
            // A failing object is left as far as it got; the next one is drawn.
        }
    };
    // The drawing preview shows the whole sheet: the index would report
    // nearly every slot, after a rebuild if the drawing just changed.
    if (ziel != TargetKind::Printer && ziel != TargetKind::Preview && erster >= 0 &&
        letzter <= objektende) {
        // Lines and arcs wholly beside the grown window fail the window test
        // anyway (the printer tests none): the spatial index leaves them out.
        std::vector<std::int32_t> slots;
        raumabfrage(a.fensterlinks, a.fensteroben, a.fensterrechts, a.fensterunten,
                    raLinie | raBogen, slots);
        for (auto k = std::lower_bound(slots.begin(), slots.end(), erster);
             k != slots.end() && *k <= letzter; ++k)
            zeichnen(*k);
    } else {
        for (std::int64_t i = erster; i <= letzter; ++i) zeichnen(i);
    }
    transparenzpuffer = QImage();
    if (ziel == TargetKind::BackBuffer) rahmenzeichnen(canvas);
}

struct Objektfolge::Zustand {
    Aufrufende ende{false};
    Aufruf a;
    Fortschritt fortschritt;
    Zustand(platform::Canvas& canvas, std::int32_t scrollx, std::int32_t scrolly,
            std::int32_t breite, std::int32_t hoehe, double zoom, double standardmassstab)
        : a{canvas,
            canvas.kind(),
            bildschirmziel(canvas.kind()),
            canvas.kind() == TargetKind::Preview && vorschaupixelweg
                ? dynamic_cast<platform::ImageCanvas*>(&canvas)
                : nullptr,
            double(scrollx),
            double(scrolly),
            zoom,
            breite,
            hoehe,
            0,
            0,
            breite,
            hoehe,
            standardmassstab},
          fortschritt(a, 0, 0) {
        a.fensterlinks = scrollx - zoom;
        a.fensteroben = scrolly - zoom;
        a.fensterrechts = scrollx + (breite + 1.0) * zoom;
        a.fensterunten = scrolly + (hoehe + 1.0) * zoom;
        renderzustandsetzen(a, 1, 2);  // with the transparency buffer of a range
    }
};

Objektfolge::Objektfolge(platform::Canvas& canvas, std::int32_t scrollx, std::int32_t scrolly,
                         std::int32_t breite, std::int32_t hoehe, double zoom,
                         double standardmassstab) {
    if (zoom > 0 && std::isfinite(zoom))
        z_ = std::make_unique<Zustand>(canvas, scrollx, scrolly, breite, hoehe, zoom,
                                       standardmassstab);
}

Objektfolge::~Objektfolge() = default;

void Objektfolge::zeichnen(std::int32_t slot) {
    if (!z_) return;
    gruppentiefe = 0;
    gruppezeichnen = 0;
    try {
        slotzeichnen(z_->a, slot, z_->fortschritt);
    } catch (...) {
        // As in a range: the object is left as far as it got.
    }
}

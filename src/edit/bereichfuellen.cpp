/*
 * Turns a click into a bitmap object covering the patch of equal colour around it. bereichfuellen
 * drives the stages: the drawing is rendered to a picture, a run-based flood fill marks the
 * clicked region in a mask, and the mask is cropped, painted in two colours and placed in view
 * pixels counted from the drawing's zero. The undo step opens only when picture and slot are
 * ready, and a failure after that takes both back. The toggled reference point mark and
 * naechstesbitmapfuellung are shared state that has to be put right on the way out.
 */
#include "edit/bereichfuellen.h"

#include <QAbstractButton>
#include <QString>
#include <algorithm>
#include <cstring>
#include <utility>

#include "model/global.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "render/bildaufbau.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

using platform::COLORREF;

// More pixels than any screen at double precision: a damaged size asks for
// no gigabytes.
constexpr std::int64_t groesstesbild = std::int64_t{1} << 27;

// Expects a 24-bit picture with blue first, and x and y inside it; neither is checked here.
COLORREF pixellesen(const QImage& bild, int x, int y) {
    const uchar* p = bild.constScanLine(y) + 3 * x;
    return platform::rgb(p[2], p[1], p[0]);
}

// The reference point mark toggled on the back buffer, whatever the
// "Schneller Refresh" setting says.
void referenzpunktumschalten() {
    // The old setting is put back on both ways out, so a drawing routine that throws cannot leave
    // double buffering switched on.
    const std::uint8_t alt = doppelpufferung;
    doppelpufferung = 1;
    try {
        referenzpunktzeichnen();
    } catch (...) {
        doppelpufferung = alt;
        throw;
    }
    doppelpufferung = alt;
}

// A window without this check box counts as single precision.
bool doppeltegenauigkeit(const TFenster& f) {
    const auto* c = f.findChild<QAbstractButton*>(QStringLiteral("CheckBox16"));
    return c && c->isChecked();
}

// Takes back an undo step that received nothing, so that Ctrl+Z never
// undoes an empty step. The redo steps it discarded stay discarded.
void leerenschrittzuruecknehmen(std::int8_t stufe, std::uint8_t undovorher) {
    // stufe is the number of the step that was opened: if that was 4, both the current and the
    // highest step go back to 3. With the two equal there is nothing left to redo, hence the 0
    // below, while undo gets the state it had before.
    aktundostufe = static_cast<std::int8_t>(stufe - 1);
    maxundostufe = aktundostufe;
    undobefehlaktiv = undovorher;
    redobefehlaktiv = 0;
    hookrufen(shellhooks.undobefehleaktualisieren);
}

}  // namespace

QImage fuellbildzeichnen(int breite, int hoehe, int faktor) {
    // The negated comparison also refuses a zoom factor that is not a number, which a test for <=
    // 0 would let through.
    if (breite <= 0 || hoehe <= 0 || faktor < 1 || !(zoomfaktor > 0.0)) return {};
    // Widened to 64 bits before multiplying, so that neither a side nor the area can overflow an
    // int.
    const std::int64_t b = std::int64_t{breite} * faktor, h = std::int64_t{hoehe} * faktor;
    // Both limits are needed: 20000 x 10000 keeps each side under 32767 but has 200 million
    // pixels, above the 134217728 allowed.
    if (b * h > groesstesbild || b > 32767 || h > 32767) return {};
    QImage bild(static_cast<int>(b), static_cast<int>(h), QImage::Format_BGR888);
    if (bild.isNull()) return {};
    // A new QImage holds undefined bytes. White is also all that an empty drawing shows, so a
    // click there finds the whole view as one region.
    bild.fill(Qt::white);
    if (objektanzahl > 0) {
        platform::ImageCanvas c(bild, platform::TargetKind::Other);
        c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
        c.setBrushColor(0xFFFFFF);
        const int w = bild.width(), ht = bild.height();
        // Dividing the zoom factor makes the picture finer, not larger in extent: at 0.5 and
        // faktor 2 it is 0.25, so a length of 100 covers 400 pixels instead of 200. The origin
        // stays the same.
        objektbereichzeichnen(c, 1, objektanzahl, ursprungx, ursprungy, w, ht, 0, 0, w, ht,
                              zoomfaktor / faktor, zeichnungsmassstab);
    }
    return bild;
}

// Works by horizontal runs. A seed is widened left and right to a full run, the run is marked, and
// each free stretch directly above or below it leaves one new seed. Only columns within the run
// are looked at, so the region never passes through a diagonal gap. An explicit stack replaces
// recursion, which a large area could drive too deep.
Fuellbereich bereichsuchen(const QImage& bild, int x, int y) {
    Fuellbereich b;
    if (bild.format() != QImage::Format_BGR888 || x < 0 || y < 0 || x >= bild.width() ||
        y >= bild.height())
        return b;
    const int w = bild.width(), h = bild.height();
    b.breite = w;
    b.hoehe = h;
    b.maske.assign(static_cast<std::size_t>(w) * h, 0);
    const uchar* start = bild.constScanLine(y) + 3 * x;
    const uchar c0 = start[0], c1 = start[1], c2 = start[2];
    // A pixel joins while it is unvisited and has the clicked colour; the
    // mask, not a marker colour, tells visited pixels, so any drawn colour
    // bounds the region.
    const auto frei = [&](const uchar* zeile, const std::uint8_t* m, int i) {
        const uchar* p = zeile + 3 * i;
        return m[i] == 0 && p[0] == c0 && p[1] == c1 && p[2] == c2;
    };
    // The box starts inside out so that the first run sets all four sides. The clicked pixel
    // always matches its own colour, so there is at least one run.
    int minx = w, maxx = -1, miny = h, maxy = -1;
    // Seeds of runs still to grow; one per run of a neighbouring row.
    std::vector<std::pair<int, int>> stapel;
    stapel.reserve(1024);
    stapel.emplace_back(x, y);
    while (!stapel.empty()) {
        const auto [sx, sy] = stapel.back();
        stapel.pop_back();
        const uchar* zeile = bild.constScanLine(sy);
        std::uint8_t* m = b.maske.data() + static_cast<std::size_t>(sy) * w;
        // Another seed's run may have swallowed this one while it waited on the stack.
        if (!frei(zeile, m, sx)) continue;
        int l = sx, r = sx;
        while (l > 0 && frei(zeile, m, l - 1)) --l;
        while (r < w - 1 && frei(zeile, m, r + 1)) ++r;
        std::memset(m + l, 1, static_cast<std::size_t>(r - l + 1));
        b.anzahl += r - l + 1;
        minx = std::min(minx, l);
        maxx = std::max(maxx, r);
        miny = std::min(miny, sy);
        maxy = std::max(maxy, sy);
        // The row the seed came from is looked at again, because this run can reach further than
        // the one above or below it; marked cells are skipped.
        for (const int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            const uchar* z2 = bild.constScanLine(ny);
            const std::uint8_t* m2 = b.maske.data() + static_cast<std::size_t>(ny) * w;
            // Example: for a run over columns 2 to 9 with 2 to 4 and 7 to 9 free in the
            // neighbouring row, seeds are left at 2 and 7 only.
            for (int i = l; i <= r;) {
                if (!frei(z2, m2, i)) {
                    ++i;
                    continue;
                }
                // The stretch may go on beyond l or r; it gets its full length when the seed is
                // taken from the stack.
                stapel.emplace_back(i, ny);
                while (i <= r && frei(z2, m2, i)) ++i;
            }
        }
    }
    b.links = minx;
    b.rechts = maxx;
    b.oben = miny;
    b.unten = maxy;
    return b;
}

QImage fuellbildausschneiden(const Fuellbereich& bereich, COLORREF farbe, COLORREF hintergrund,
                             QRect& ausschnitt) {
    ausschnitt = QRect();
    if (bereich.anzahl <= 0 || bereich.rechts < bereich.links || bereich.unten < bereich.oben)
        return {};
    // One pixel of margin; the far sides may reach the picture's edge, so a
    // fill that leaked out of an open outline covers the last column and row
    // of the view too.
    const int l = std::max(bereich.links - 1, 0), t = std::max(bereich.oben - 1, 0);
    // r and u are exclusive. A region over columns 10 to 20 of a 100 wide picture gives l = 9 and
    // r = 22, thus 13 columns; one that ends at column 99 is held at r = 100.
    const int r = std::min(bereich.rechts + 2, bereich.breite);
    const int u = std::min(bereich.unten + 2, bereich.hoehe);
    QImage bild(r - l, u - t, QImage::Format_BGR888);
    if (bild.isNull()) return {};
    const uchar f[3] = {uchar(platform::blueOf(farbe)), uchar(platform::greenOf(farbe)),
                        uchar(platform::redOf(farbe))};
    const uchar g[3] = {uchar(platform::blueOf(hintergrund)), uchar(platform::greenOf(hintergrund)),
                        uchar(platform::redOf(hintergrund))};
    const int b = r - l;
    for (int j = 0; j < u - t; ++j) {
        uchar* z = bild.scanLine(j);
        const std::uint8_t* m =
            bereich.maske.data() + static_cast<std::size_t>(t + j) * bereich.breite + l;
        for (int i = 0; i < b; ++i, z += 3) std::memcpy(z, m[i] ? f : g, 3);
    }
    // Three bytes are one pixel. A region that fills the picture's lower left corner has no margin
    // there, and the fill colour itself would become the key.
    std::memcpy(bild.scanLine(bild.height() - 1), g, 3);
    ausschnitt = QRect(l, t, b, u - t);
    return bild;
}

void bereichfuellen(std::int32_t x, std::int32_t y) {
    // The destructor covers every way out, including an exception from the message at the end.
    struct Ende {
        ~Ende() { naechstesbitmapfuellung = 0; }
    } ende;
    TFenster* f = TFenster::instanz();
    Zeichenflaeche* z = f ? f->zeichenflaeche() : nullptr;
    enum class Ausgang { nichts, gefuellt, fehler };
    // Failure is the starting assumption: any branch left early, such as a click outside the view
    // or a picture that cannot be made, ends in the message without setting anything.
    Ausgang ausgang = Ausgang::fehler;
    bool umgeschaltet = false;
    bool schrittoffen = false;
    std::int8_t stufe = 0;
    const std::uint8_t undovorher = undobefehlaktiv;
    // The live count once the step is open (which may drop redo steps).
    std::int32_t vorher = objektanzahl;
    try {
        if (z) {
            const int c = doppeltegenauigkeit(*f) ? 2 : 1;
            referenzpunktumschalten();
            // Set only after the toggle has succeeded, so that a mark which was never toggled is
            // not toggled back.
            umgeschaltet = true;
            teilneuzeichnen = 0;
            const int b = z->width(), h = z->height();
            QImage arbeit;
            if (x >= 0 && y >= 0 && x < b && y < h) arbeit = fuellbildzeichnen(b, h, c);
            if (!arbeit.isNull()) {
                const COLORREF farbe = static_cast<COLORREF>(aktflaechenfarbe) & 0xFFFFFF;
                // The click is in view pixels, the picture c times finer: x = 50 reads column 100
                // at double precision.
                if (pixellesen(arbeit, c * x, c * y) == farbe) {
                    ausgang = Ausgang::nichts;
                } else {
                    Fuellbereich bereich = bereichsuchen(arbeit, c * x, c * y);
                    // The rendering can take hundreds of megabytes and is dropped before the next
                    // picture is built.
                    arbeit = QImage();
                    // The key colour must differ from the fill.
                    const COLORREF hintergrund = farbe == 0xFFFFFF ? 0 : 0xFFFFFF;
                    QRect a;
                    const QImage bild = fuellbildausschneiden(bereich, farbe, hintergrund, a);
                    bereich = {};
                    // The slot is reserved before the undo step opens, so a lack of room leaves
                    // the undo history untouched.
                    if (!bild.isNull() && slotsreservieren(1)) {
                        // Picture pixels go back to view pixels, then the origin is added. With
                        // left edge 201, c = 2, origin 100 and zoom 0.5, x1 is 100.5 + 200 =
                        // 300.5.
                        const double ox = ursprungx / zoomfaktor, oy = ursprungy / zoomfaktor;
                        const double x1 = double(a.left()) / c + ox, y1 = double(a.top()) / c + oy;
                        // left + width is the outer edge; QRect::right() would be one pixel short.
                        const double x2 = double(a.left() + a.width()) / c + ox;
                        const double y3 = double(a.top() + a.height()) / c + oy;
                        undoschrittbeginnen();
                        schrittoffen = true;
                        stufe = aktundostufe;
                        vorher = objektanzahl;
                        naechstesbitmapfuellung = 1;
                        bitmapanfuegen(0, bild, x1, y1, x2, y1, x1, y3, 1);
                        QByteArray png;
                        double e[6];
                        std::uint8_t t = 0;
                        // The add is checked by its result: one more object, and a picture that
                        // can be read back. If either is missing, the outcome stays a failure and
                        // the slot is withdrawn below.
                        if (objektanzahl == vorher + 1)
                            bitmapstreamlesen(objektanzahl, e[0], e[1], e[2], e[3], e[4], e[5], t,
                                              png);
                        if (!png.isEmpty()) {
                            undostufesetzen(objektanzahl, aktundostufe);
                            undotauschstufesetzen(objektanzahl, 0);
                            ausgang = Ausgang::gefuellt;
                        }
                    }
                }
            }
        }
    } catch (...) {
        ausgang = Ausgang::fehler;
    }
    if (ausgang == Ausgang::fehler) {
        // Nothing half made stays: a slot added without its picture goes,
        // and so does the step opened for it.
        try {
            // When the step was never opened, vorher is still the count from the start and this
            // loop finds nothing to do.
            for (std::int32_t s = objektanzahl; s > vorher; --s) undostufesetzen(s, -1);
            if (schrittoffen) leerenschrittzuruecknehmen(stufe, undovorher);
        } catch (...) {
        }
    }
    // Cleared here already, so that the redraw and the message below do not run with the flag
    // still set.
    naechstesbitmapfuellung = 0;
    try {
        if (ausgang == Ausgang::gefuellt) {
            teilneuzeichnen = 0;
            f->Figurzeichnen();
        } else if (umgeschaltet) {
            // No redraw follows: the mark goes back as it was.
            referenzpunktumschalten();
        }
    } catch (...) {
    }
    if (ausgang == Ausgang::fehler)
        platform::showMessage(platform::MsgIcon::Warning, QString::fromUtf16(bereichfuellenfehler));
}

/*
 * Carries a print job from the settings to paper. zeichnungdrucken wraps druckjob, which chooses
 * vector or raster output, fills an Auftrag with area, scale, orientation and sheet grid, and
 * prints the grid column by column. Jobzustand saves the globals the job overwrites and puts them
 * back on the way out. Raster output passes through the shared druckpuffer, while frame, fold and
 * cut marks are drawn straight onto the printer canvas afterwards. Lengths in millimetres become
 * pixels by dividing by s.
 */
#include "render/drucken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/systemtexte.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/bitmapzeichnen.h"
#include "render/renderzustand.h"
#include "render/zeichentest.h"

using platform::Canvas;
using platform::PageOrientation;
using platform::PrinterPage;
using platform::round32;
using platform::trunc32;

namespace {

std::int64_t puffermaximum = 0;

// The print area and how it falls onto sheets.
struct Auftrag {
    double breite = 0, hoehe = 0;  // mm
    double links = 0, oben = 0;    // top-left corner, stored units
    double s = 1;
    int spalten = 1, zeilen = 1;
    double versatzx = 0, versatzy = 0;
    PageOrientation lage = PageOrientation::Portrait;
    PrinterPage seite;
};

// Everything the job changes that must come back however it ends.
class Jobzustand {
public:
    Jobzustand() : wb_(weltbreite), wh_(welthoehe), massstab_(zeichnungsmassstab) {
        druckobjektanzahl = objektanzahl;
        druckjobaktiv = 1;
        // The cursor hook gets false here and true only after the sheet question in druckjob, so
        // both questions appear without the wait cursor.
        hookrufen(shellhooks.wartecursor, false);
    }
    ~Jobzustand() {
        weltbreite = wb_;
        welthoehe = wh_;
        zeichnungsmassstab = massstab_;
        druckpuffer = QImage();
        druckjobaktiv = 0;
        stiftmindestbreite = 0;
        // An exception leaving a destructor would end the program, so a failing cursor hook is
        // swallowed.
        try {
            hookrufen(shellhooks.wartecursor, false);
        } catch (...) {
        }
    }

private:
    std::int32_t wb_, wh_;
    double massstab_;
};

// Returns 1 for raster, 0 for vectors. Transparency is checked only while raster is not already
// fixed: without any it stays vector, setting 0 then switches to raster silently, and setting 1
// asks, where No keeps vectors.
std::uint8_t rastermethode() {
    if (druckmethode >= 2) return 1;
    transparenzpruefen(platform::TargetKind::Screen);
    if (transparenzvorhanden == 0) return 0;
    if (druckmethode == 0) return 1;
    const auto a = platform::showMessage(
        platform::MsgIcon::Warning,
        QStringLiteral("Das Drucken von transparenten Objekten ist mit der aktuell eingestellten "
                       "Druckmethode \"Rastern im Druckertreiber\" nicht möglich. Soll für diesen "
                       "Ausdruck die Druckmethode \"Rastern in Quarnel\" verwendet werden?"),
        platform::MsgButtons::YesNo);
    return a == platform::MsgResult::Yes ? 1 : 0;
}

// A selection starts one unit before its minimum and ends at its maximum: x from 10 to 50 gives
// links 9 and breite 41.
void druckbereich(Auftrag& a) {
    a.breite = blattbreite;
    a.hoehe = blatthoehe;
    a.links = blattlinks;
    a.oben = blattoben;
    if (auswahldrucken != 1) return;
    auswahlauswerten();
    if (auswahlvorhanden != 1) return;  // nothing selected: the sheet
    a.breite = platform::round64(auswahlxmax - auswahlxmin + 1);
    a.hoehe = platform::round64(auswahlymax - auswahlymin + 1);
    a.links = auswahlxmin - 1;
    a.oben = auswahlymin - 1;
}

PageOrientation quer(bool q) {
    return q ? PageOrientation::Landscape : PageOrientation::Portrait;
}

// Adds 2 mm to each side and takes the larger ratio, the one at which both directions fit: 420 x
// 297 on 6600 x 4700 pixels gives 0.0639 and 0.0636, so s is 0.0639.
void angepasst(Auftrag& a, const platform::Printer& drucker) {
    a.lage = quer(a.hoehe < a.breite);
    a.seite = drucker.page(a.lage);
    a.s =
        std::max((a.hoehe + 2) / a.seite.printableHeight, (a.breite + 2) / a.seite.printableWidth);
}

void einszueins(Auftrag& a, const platform::Printer& drucker) {
    a.lage = quer(blattbreite > blatthoehe);
    a.seite = drucker.page(a.lage);
    const int dpi = a.seite.dpi;
    if (dpi <= 0) throw std::runtime_error("printer without resolution");
    a.s = 25.4 / dpi;
    const double wpx = platform::round64(a.breite / a.s), hpx = platform::round64(a.hoehe / a.s);
    // Compares with the physical paper, not the printable part, and allows about one millimetre
    // more, 24 pixels at 600 dpi.
    if (wpx <= a.seite.physicalWidth + dpi / 25 && hpx <= a.seite.physicalHeight + dpi / 25) {
        // With the offset, the first printable pixel shows the drawing point lying that far inside
        // the paper edge, so sheet and paper line up.
        if (druckbereichpasst != 1) {
            a.versatzx = a.seite.offsetX * a.s;
            a.versatzy = a.seite.offsetY * a.s;
        }
        return;
    }
    const auto zaehlen = [&](PageOrientation o, int& sp, int& ze) {
        const PrinterPage p = drucker.page(o);
        if (p.printableWidth <= 0 || p.printableHeight <= 0)
            throw std::runtime_error("printer without page");
        sp = trunc32(wpx / p.printableWidth) + 1;
        ze = trunc32(hpx / p.printableHeight) + 1;
    };
    int sh = 0, zh = 0, sq = 0, zq = 0;
    zaehlen(PageOrientation::Portrait, sh, zh);
    zaehlen(PageOrientation::Landscape, sq, zq);
    // The counts are used only when both orientations need several sheets, and portrait wins a
    // tie. If either needs just one, the grid stays 1 x 1 and the longer side decides.
    if (sh * zh > 1 && sq * zq > 1) {
        const bool q = sq * zq < sh * zh;
        a.lage = quer(q);
        a.spalten = q ? sq : sh;
        a.zeilen = q ? zq : zh;
    } else {
        a.lage = quer(a.hoehe < a.breite);
    }
    a.seite = drucker.page(a.lage);
}

QString dokumenttitel(int zaehler) {
    QString basis = zeichnungsdateiname;
    if (basis.isEmpty() && shellhooks.fenstertitel) basis = shellhooks.fenstertitel();
    return basis + QLatin1Char(' ') + QString::number(zaehler);
}

// The origin is rounded to whole stored units here, so a caller's fractional offset is lost.
void rendern(Canvas& canvas, double x0, double y0, int breite, int hoehe, double s) {
    objektbereichzeichnen(canvas, 1, objektanzahl, round32(x0), round32(y0), breite, hoehe, 0, 0,
                          breite, hoehe, s, zeichnungsmassstab);
}

void neuerpuffer(int breite, int hoehe) {
    druckpuffer = QImage(breite, hoehe, QImage::Format_BGR888);
    if (druckpuffer.isNull()) throw std::runtime_error("no memory for the raster");
    puffermaximum = std::max<std::int64_t>(puffermaximum, druckpuffer.sizeInBytes());
}

// Draws the page in one piece when a band would be taller than it, otherwise band by band. The
// white fill is needed each time, because a new QImage is uninitialised and the bands share one
// picture.
void rasterdrucken(Canvas& ziel, const Auftrag& a, double x0, double y0) {
    const int pw = a.seite.printableWidth, ph = a.seite.printableHeight;
    if (pdfoptimieren == 1 && a.seite.dpi > 300) stiftmindestbreite = 1;
    std::int32_t e = druckbandhoehe(drucksegmente, pw);
    if (e > ph) {
        neuerpuffer(pw, ph);
        druckpuffer.fill(Qt::white);
        {
            platform::ImageCanvas c(druckpuffer, platform::TargetKind::ImageExport);
            rendern(c, x0, y0, pw, ph, a.s);
        }
        bitmapzeichnen(ziel, 0, 0, 0, pw, 0, 0, ph, druckpuffer, 0);
    } else {
        // Brings the band close to whole millimetres, which suits the rounding in rendern: 64 rows
        // at 600 dpi are 2.71 mm, rounded to 3, which gives 71 rows. The minimum of 1 keeps the
        // division below valid.
        e = std::max(1, round32(platform::round64(e * a.s) / a.s));
        neuerpuffer(pw, e);
        // The loop includes baender itself, so a quotient rounded down still covers the page: 10.4
        // gives bands 0 to 10.
        const int baender = round32(static_cast<double>(ph) / e);
        for (int k = 0; k <= baender; ++k) {
            druckpuffer.fill(Qt::white);
            {
                platform::ImageCanvas c(druckpuffer, platform::TargetKind::ImageExport);
                rendern(c, x0, y0 + k * e * a.s, pw, e, a.s);
            }
            bitmapzeichnen(ziel, 0, 0, k * e, pw, k * e, 0, k * e + e, druckpuffer, 0);
        }
    }
    druckpuffer = QImage(1, 1, QImage::Format_BGR888);
}

void strich(Canvas& c, int x1, int y1, int x2, int y2) {
    c.moveTo(x1, y1);
    c.lineTo(x2, y2);
}

// Draws 10 mm strokes at the ends of those edges that border another sheet; the outer edges of the
// print get none.
void schnittmarkenzeichnen(Canvas& c, const Auftrag& a, int spalte, int zeile) {
    const int pw = a.seite.printableWidth, ph = a.seite.printableHeight;
    const int m = round32(10 / a.s);
    c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    if (spalte > 0) {
        strich(c, 1, m, 1, 1);
        strich(c, 1, ph - m, 1, ph - 1);
    }
    if (zeile > 0) {
        strich(c, 1, 1, m, 1);
        strich(c, pw - 1, 1, pw - m, 1);
    }
    if (spalte < a.spalten - 1) {
        strich(c, pw - 1, m, pw - 1, 1);
        strich(c, pw - 1, ph - m, pw - 1, ph - 1);
    }
    if (zeile < a.zeilen - 1) {
        strich(c, 1, ph - 1, m, ph - 1);
        strich(c, pw - 1, ph - 1, pw - m, ph - 1);
    }
}

void blattdrucken(platform::Printer& drucker, const Auftrag& a, int spalte, int zeile,
                  std::int32_t kx, std::int32_t ky) {
    Canvas& c = drucker.canvas();
    const double x0 = kx * a.s + a.links, y0 = ky * a.s + a.oben + a.versatzy;
    const int pw = a.seite.printableWidth, ph = a.seite.printableHeight;
    if (druckrastern == 0)
        rendern(c, x0 + a.versatzx, y0, pw, ph, a.s);
    else
        rasterdrucken(c, a, x0 + platform::round64(a.versatzx), y0);
    Druckblatt b;
    b.breite = a.breite;
    b.hoehe = a.hoehe;
    b.s = a.s;
    b.kachelx = kx;
    b.kachely = ky;
    b.versatzx = a.versatzx;
    b.versatzy = a.versatzy;
    b.einzeile = a.zeilen == 1;
    b.papierlaenge = a.seite.physicalHeight * 25.4 / a.seite.dpi;
    blattrahmendrucken(c, b);
    if (schnittmarken == 1 && a.spalten * a.zeilen > 1 && angepasstdrucken != 1)
        schnittmarkenzeichnen(c, a, spalte, zeile);
}

// The area must be known before the layout, and no document is begun until the sheet question is
// answered with Yes. On refusal a plain return is enough, since Jobzustand restores the globals.
void druckjob(platform::Printer& drucker) {
    druckrastern = rastermethode();
    Auftrag a;
    druckbereich(a);
    weltbreite = round32(a.breite);
    welthoehe = round32(a.hoehe);
    if (angepasstdrucken == 1)
        angepasst(a, drucker);
    else
        einszueins(a, drucker);
    const int n = a.spalten * a.zeilen;
    if (n > 1) {
        const QString frage = systemtext(60003) + QString::number(n) + systemtext(60004);
        if (platform::showMessage(platform::MsgIcon::Question, frage,
                                  platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
            return;
    }
    hookrufen(shellhooks.wartecursor, true);
    drucker.setOrientation(a.lage);
    // Either each sheet is a document of its own, or the first opens one document that is closed
    // after the loops.
    const bool einzeln = drucker.separateDocuments();
    int zaehler = 0;
    std::int32_t kx = 0;
    for (int sp = 0; sp < a.spalten; ++sp) {
        std::int32_t ky = 0;
        for (int ze = 0; ze < a.zeilen; ++ze) {
            ++zaehler;
            if (einzeln || zaehler == 1)
                drucker.beginDocument(dokumenttitel(zaehler));
            else
                drucker.newPage();
            blattdrucken(drucker, a, sp, ze, kx, ky);
            if (einzeln) drucker.endDocument();
            ky += a.seite.printableHeight;
        }
        kx += a.seite.printableWidth;
    }
    if (!einzeln && drucker.documentOpen()) drucker.endDocument();
}

// The fold positions along the longer side of length l (mm).
std::vector<double> faltstellen(double l) {
    // In this range and the next, the last two values depend on the length: 841 gives 210, 400,
    // 651 and 525.5, halfway between 400 and 651. The order does not matter, as each value becomes
    // its own tick.
    if (l >= 950 && l <= 1329) return {210, 400, 590, 780, l - 190, (780 + l - 190) / 2};
    if (l >= 610 && l < 950) return {210, 400, l - 190, (400 + l - 190) / 2};
    if (l >= 430 && l < 610) return {210, 402};
    if (l >= 320 && l < 430) return {125, 230};
    return {};
}

// r - 297, r - 594, ... down to and including the first value below 0.
std::vector<double> ablagestellen(double r) {
    // Runs at least once and ends on a negative value, which lies before the sheet's edge: 420
    // gives 123 and -174.
    std::vector<double> v;
    double p = r;
    do {
        p -= 297;
        v.push_back(p);
    } while (p >= 0);
    return v;
}

}  // namespace

void blattrahmendrucken(Canvas& c, const Druckblatt& b) {
    if (blattrandzeigen != 1) return;
    // h is half the 0.25 mm pen width, which keeps the border line within the sheet.
    const double s = b.s, w = b.breite, hh = b.hoehe, h = 0.125;
    // Each term is rounded by itself, so a tile shifts marks by whole pixels: without an offset,
    // 127 mm at 600 dpi is pixel 3000, or 600 on a tile starting at 2400.
    const auto px = [&](double p) {
        return platform::roundPixel(p / s) - b.kachelx - platform::roundPixel(b.versatzx / s);
    };
    const auto py = [&](double p) {
        return platform::roundPixel(p / s) - b.kachely - platform::roundPixel(b.versatzy / s);
    };
    c.setPen({0, round32(0.25 / s), platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.rectangle(px(h), py(h), px(w - h), py(hh - h));
    // Decides whether the 20 mm margin is on the left or on top. 210 x 297 and 420 x 297 get it on
    // the left, 297 x 210 and 297 x 420 on top, because the rule turns round once a sheet side
    // reaches 300.
    const bool links = (w > hh) != (blattbreite < 300 && blatthoehe < 300);
    const double l = links ? 20 : 5, o = links ? 5 : 20;
    const std::array<QPoint, 5> rahmen{QPoint(px(l), py(o)), QPoint(px(w - 5), py(o)),
                                       QPoint(px(w - 5), py(hh - 5)), QPoint(px(l), py(hh - 5)),
                                       QPoint(px(l), py(o))};
    c.polyline(rahmen);
    const auto senkrecht = [&](double x) {  // ticks on the top and bottom edges
        strich(c, px(x), py(h), px(x), py(h + 5));
        strich(c, px(x), py(hh - h), px(x), py(hh - h - 5));
    };
    const auto waagrecht = [&](double y) {  // ticks on the left and right edges
        strich(c, px(h), py(y), px(h + 5), py(y));
        strich(c, px(w - h), py(y), px(w - h - 5), py(y));
    };
    if (w > hh) {
        for (double x : faltstellen(w)) senkrecht(x);
        if (hh > 300)
            for (double y : ablagestellen(hh)) waagrecht(y);
    } else if (w < hh) {
        for (double y : faltstellen(hh)) waagrecht(y);
        if (w >= 301) {
            // A single-row print counts from the paper length when that is below w + 50: 841 on
            // 880 mm paper gives 583 and 286 instead of 544 and 247.
            const double r = b.einzeile && w + 50 > b.papierlaenge ? b.papierlaenge : w;
            for (double x : ablagestellen(r)) senkrecht(x);
        }
    }
}

// The limits are an eighth of the band size in bytes, and rows come in blocks of eight: setting 1
// at 4800 pixels gives trunc(8000000 / 14400) = 555, so 4440 rows. Settings above 3 count as 3.
std::int32_t druckbandhoehe(std::uint8_t segmente, std::int32_t seitenbreite) {
    static constexpr std::array<double, 4> grenze{32000000.0, 8000000.0, 1000000.0, 125000.0};
    if (seitenbreite <= 0) return 1;
    return 8 * trunc32(grenze[std::min<int>(segmente, 3)] / (3.0 * seitenbreite));
}

std::int64_t druckpuffermaximum() {
    return puffermaximum;
}

// The inner block closes before the error box, so the globals are restored by the time it appears.
// An empty drawing ends quietly even without a printer, as the object count is tested first.
void zeichnungdrucken() {
    puffermaximum = 0;
    platform::Printer* drucker = platform::currentPrinter();
    bool fehler = false;
    {
        Jobzustand zustand;
        try {
            if (objektanzahl > 0) {
                if (!drucker) throw std::runtime_error("no printer");
                druckjob(*drucker);
            }
        } catch (...) {
            fehler = true;
            if (drucker) drucker->abort();
        }
    }
    if (fehler) platform::errorBox(QStringLiteral("Der Ausdruck ist fehlgeschlagen."));
}

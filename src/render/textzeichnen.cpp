#include "render/textzeichnen.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/logfont.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"
#include "render/verlaeufe.h"

namespace {

using platform::Canvas;
using platform::COLORREF;
using platform::round32;
using platform::roundPixel;

// Style of a format character: 1 bold, 2 italic, 4 underline; 8 only
// starts a run. Anything but a digit 0..8 is plain.
int stilvon(const QString& format, qsizetype k) {
    // A format shorter than its line is allowed; the characters beyond its end are plain.
    if (k >= format.size()) return 0;
    const char16_t c = format[k].unicode();
    return c >= u'0' && c <= u'8' ? c - u'0' : 0;
}

// winkel is in tenths of a degree. The second call takes no arguments and relies on what the first
// one set, so the two belong together. Style 5 gives bold and underlined; style 8 sets none of the
// three bits and looks plain.
platform::Font runschrift(std::int32_t h, std::int32_t winkel, int stil, const QString& name) {
    logfontsetzen(h, 0, winkel, (stil & 1) != 0, (stil & 2) != 0, (stil & 4) != 0, name);
    return logfontschrift();
}

// A line cut into runs of equal style; carriage returns left out.
struct Lauf {
    QString text;
    int stil = 0;
};

// Refills aus, so one vector can serve many lines. "abc" with format "01" gives three runs: "a"
// style 0, "b" style 1, "c" style 0, because the missing third character counts as plain. An empty
// line gives no runs.
void laeufe(int j, std::vector<Lauf>& aus) {
    aus.clear();
    const QString& zeile = fliestextzeilen[j];
    const QString& format = fliestextformate[j];
    // Most lines are one run: the line itself.
    bool eins = !zeile.contains(u'\r');
    for (qsizetype k = 1; eins && k < zeile.size(); ++k)
        eins = stilvon(format, k) == stilvon(format, 0);
    if (eins && !zeile.isEmpty()) {
        aus.push_back({zeile, stilvon(format, 0)});
        return;
    }
    for (qsizetype k = 0; k < zeile.size(); ++k) {
        const int stil = stilvon(format, k);
        // The style is compared before the carriage return is dropped, so a return with a style of
        // its own can leave a run with empty text; callers skip those.
        if (aus.empty() || aus.back().stil != stil) aus.push_back({QString(), stil});
        if (zeile[k] != u'\r') aus.back().text += zeile[k];
    }
}

// Channels stay fractional so that small steps per layer add up: a difference of 10 over 4 layers
// is 2.5 each. Rounding happens only in gerundet.
struct Farbe {
    double r = 0, g = 0, b = 0;
};
Farbe farbevon(std::int32_t c) {
    const auto v = static_cast<COLORREF>(c);
    return {double(platform::redOf(v)), double(platform::greenOf(v)), double(platform::blueOf(v))};
}
COLORREF gerundet(Farbe f) {
    return platform::rgb(round32(f.r), round32(f.g), round32(f.b));
}

// Only reports; the caller carries on after it, which lets fliestextzeichnen reach its clean-up.
void fehler(const char* bereich) {
    hookrufen(shellhooks.fehleranzeigesetzen, QString::fromLatin1(bereich));
}

// The 3-D directions 1..8 as screen steps (up = smaller y).
constexpr std::array<QPoint, 9> tiefenrichtung = {QPoint(0, 0),  QPoint(1, 0),   QPoint(1, -1),
                                                  QPoint(0, -1), QPoint(-1, -1), QPoint(-1, 0),
                                                  QPoint(-1, 1), QPoint(0, 1),   QPoint(1, 1)};

// A template because it serves both the shared lines and those of a Tfliestextdaten. Gives 0 when
// bis is below von, as for a text without lines.
template <class Zeilen>
qsizetype laengstezeile(const Zeilen& zeilen, int von, int bis) {
    qsizetype zeichen = 0;
    for (int j = von; j <= bis; ++j) zeichen = std::max(zeichen, zeilen[j].size());
    return zeichen;
}

// True when nothing a flowing text draws can reach the clip box. Its lines
// start at the anchor (x, y), one below the other at the line spacing, and
// run along the angle within the box width, moved by their alignment; no
// glyph is wider than one and a half times the font height H, and ink keeps
// within a cell height of its cell. The 3-D layers lie up to tiefe pixels
// off along the screen's axes.
bool textjenseits(const Canvas& canvas, double x, double y, double winkel, double H,
                  qsizetype zeichen, int n, int zeilenabstand, double tiefe, double boxbreite) {
    const double abstand = zeilenabstand == 0 ? 100.0 : zeilenabstand;
    // Deliberately too long rather than too short: 20 characters at H = 10 reserve 310 pixels. It
    // is added on both sides of the box, since alignment can push a line wider than the box out at
    // either end.
    const double zeile = 1.5 * H * double(zeichen) + H;
    const double laengs[2] = {std::min(boxbreite, 0.0) - zeile, std::max(boxbreite, 0.0) + zeile};
    const double quer[2] = {-H, std::max(n - 1, 0) * H * abstand / 100 + 2 * H};
    const float wf = static_cast<float>(winkel);
    const double sinw = sinusgrad(wf), cosw = cosinusgrad(wf);
    const double lx = sinusgrad(wf + 90.0f), ly = cosinusgrad(wf + 90.0f);
    double xmin = x, xmax = x, ymin = y, ymax = y;
    // The four corners of the unrotated area are turned by the angle, and their upright bounding
    // box is what gets compared with the clip.
    for (const double a : laengs)
        for (const double q : quer) {
            const double px = x + a * lx + q * sinw, py = y + a * ly + q * cosw;
            xmin = std::min(xmin, px), xmax = std::max(xmax, px);
            ymin = std::min(ymin, py), ymax = std::max(ymax, py);
        }
    const double rand = tiefe + 2;
    const QRect clip = canvas.clipBox();
    // QRect's right and bottom are the last pixels inside, hence the + 1. The overlap test is
    // negated as a whole, so an anchor that is NaN counts as outside.
    return !(xmax + rand >= clip.left() && xmin - rand <= clip.right() + 1 &&
             ymax + rand >= clip.top() && ymin - rand <= clip.bottom() + 1);
}

// The 3-D depth of a text in pixels, at least as deep as it is drawn.
double tiefevon(int richtung3d, double groesse, int stil3) {
    // The + 1 covers the rounding of the drawn depth. Size 40 with stil3 10 is drawn 4 deep and
    // gives 5 here.
    return richtung3d == 0 ? 0.0 : std::max(2.0, groesse / 100 * stil3 + 1);
}

}  // namespace

// Works on d alone, without touching the shared text arrays. The factor 1.38, the limit on the
// line count and the 3-D rule must match fliestextzeichnen, or a visible text could be reported as
// outside.
bool fliestextausserhalb(const Canvas& canvas, const Tfliestextdaten& d, double x, double y,
                         double zoom, const std::vector<QString>& platzhalter) {
    const int n = std::clamp<int>(d.anzahl, 0, maxfliestextzeilen - 1);
    // The text that replaces a placeholder may be longer than its key, so the key's length proves
    // nothing.
    if (n >= 1 &&
        std::find(platzhalter.begin(), platzhalter.end(), d.zeilen[1]) != platzhalter.end())
        return false;
    const double groesse = d.groesse / zoom;
    const int richtung3d = d.stil2 <= 8 ? d.stil2 : 0;
    return textjenseits(canvas, x, y, d.winkel, 1.38 * groesse, laengstezeile(d.zeilen, 1, n), n,
                        d.zeilenabstand, tiefevon(richtung3d, groesse, d.stil3), d.breite / zoom);
}

void platzhalterersetzen(platform::TargetKind ziel) {
    QString& zeile = fliestextzeilen[1];
    QString& format = fliestextformate[1];
    // Screen drawing shows "$name$" unless values are switched on; any other target gets the
    // values.
    const bool werte = platzhalterzeigen == 1 || ziel != platform::TargetKind::BackBuffer;
    // Gives the added characters the style of the first one: format "1" for a seven-character
    // value becomes "1111111". A format that is too long is left alone, because laeufe reads only
    // as far as the line goes.
    const auto formatstrecken = [&] {
        const QChar erstes = format.isEmpty() ? QChar(u'0') : format[0];
        while (format.size() < zeile.size()) format += erstes;
    };
    for (int r = 0; r < projektdatenzeilen; ++r) {
        const Projektdatenzeile& z = projektdaten[r];
        // Rows without a key hold no placeholder.
        if (z[pdSchluessel].isEmpty() || zeile != z[pdSchluessel]) continue;
        if (!werte) {
            zeile = u'$' + z[pdName] + u'$';
        } else if (r == pdDateiName) {
            zeile = QFileInfo(zeichnungsdateiname).fileName();
        } else if (r == pdGeschossName) {
            zeile = planteilnamen[std::min<int>(aktplanteil, maxplanteile)];
        } else if (r == pdMaszStab) {
            // A layer scale of 0 means the drawing's scale: 0 with a zeichnungsmassstab of 50 uses
            // 50.
            const double m = planteilmassstab[std::min<int>(aktplanteil, maxplanteile)];
            zeile = QStringLiteral("M 1:") + allgemeinerzahltext(m != 0.0 ? m : zeichnungsmassstab);
        } else if (r == pdLetzteAenderungDatum) {
            zeile = heutigesdatum().toString(QStringLiteral("dd.MM.yyyy"));
        } else {
            zeile = z[pdWert];
        }
        formatstrecken();
    }
}

// Measures at twenty times the height and divides once at the end, so the rounding of single glyph
// widths hardly counts: a sum of 1234 gives 61.7 before rounding. It also leaves the canvas text
// colour at objektfarbe, even for an invalid j, so callers must set theirs afterwards.
std::int32_t textbreiteberechnen(Canvas& canvas, int j, const QString& fontname, std::int32_t h,
                                 std::int32_t winkel) {
    canvas.setTextColor(static_cast<COLORREF>(objektfarbe));
    if (j < 0 || j >= maxfliestextzeilen) return 0;
    std::vector<Lauf> l;
    laeufe(j, l);
    double summe = 0;
    for (const Lauf& lauf : l) {
        if (lauf.text.isEmpty()) continue;
        summe +=
            platform::fontTextExtent(runschrift(20 * h, winkel, lauf.stil, fontname), lauf.text)
                .width();
    }
    return round32(summe / 20);
}

// Expects the lines, formats, spacing and 3-D values in the shared fliestext variables. The
// corners x1..y4 matter only for a filled text; position comes from x, y and the box width.
void fliestextzeichnen(Canvas& canvas, int n, double x, double y, double x1, double y1, double x2,
                       double y2, double x3, double y3, double x4, double y4, double boxbreite,
                       std::uint8_t ausrichtung, const QString& fontname, double groesse,
                       double winkel, std::int32_t farbe1, std::int32_t farbe2,
                       std::uint8_t fuellung) {
    // Values above 8 mean no 3-D, which also keeps the index into tiefenrichtung within its nine
    // cells.
    const int richtung3d = fliestextstil2 <= 8 ? fliestextstil2 : 0;
    Farbe anfang, ende;
    bool gruppe = false;
    QRect altclip;
    bool althatclip = false;
    double H = 1.38 * groesse;
    std::int32_t h = 0;
    bool gegriechelt = false;
    std::int32_t winkelz = 0;
    try {
        // The far layer is drawn first, so in 3-D the colours swap and the layers run from farbe2
        // towards farbe1.
        anfang = farbevon(richtung3d == 0 ? farbe1 : farbe2);
        ende = farbevon(richtung3d == 0 ? farbe2 : farbe1);
        if (fuellung > 0) {
            // The clip must be saved before the path narrows it. gruppe is set only once the path
            // is open, so the clean-up at the end never runs for a path that was not begun.
            althatclip = canvas.hasClip();
            altclip = canvas.clipBox();
            canvas.beginPath();
            gruppe = true;
        }
        h = round32(H);
        // Tiny text is drawn as one stroke per run. Its widths are measured with a font of height
        // 20 and scaled down: 80 pixels at 20 become 20 at H = 5.
        if (H <= 6) {
            gegriechelt = true;
            h = 20;
            canvas.setPenColor(static_cast<COLORREF>(farbe1));
            canvas.setPenWidth(1);
        }
        winkelz = round32(winkel * 10);
        canvas.setBrushStyle(platform::BrushStyle::Clear);
        canvas.setBackgroundMode(platform::BackgroundMode::Transparent);
    } catch (const std::exception&) {
        fehler("Fehler in Bereich 1");
    }

    // Not caught here: a failing placeholder leaves the text undrawn.
    if (n >= 1) platzhalterersetzen(canvas.kind());
    n = std::clamp(n, 0, maxfliestextzeilen - 1);

    // A text that cannot reach the clip box is not laid out.
    if (!gruppe && textjenseits(canvas, x, y, winkel, H, laengstezeile(fliestextzeilen, 1, n), n,
                                fliestextzeilenabstand,
                                tiefevon(richtung3d, groesse, fliestextstil3), boxbreite)) {
        // Both exits leave the brush solid. Filled text never takes this one, because its open
        // path has to be closed and the clip restored.
        canvas.setBrushStyle(platform::BrushStyle::Solid);
        return;
    }

    try {
        int tiefe = 0;
        Farbe farbschritt;
        double ox = x, oy = y;
        const QPoint r = tiefenrichtung[richtung3d];
        if (richtung3d != 0) {
            // The depth follows groesse, not H: size 200 with stil3 5 gives 10 layers, and small
            // sizes still get 2.
            tiefe = std::max(2, round32(groesse / 100 * fliestextstil3));
            ox += r.x() * tiefe;
            oy += r.y() * tiefe;
            // With depth 4 and a channel going from 0 to 200, the layers get 0, 50, 100 and 150 at
            // offsets of 4, 3, 2 and 1 pixels from the anchor.
            farbschritt = {(ende.r - anfang.r) / tiefe, (ende.g - anfang.g) / tiefe,
                           (ende.b - anfang.b) / tiefe};
        }
        const double abstand = fliestextzeilenabstand == 0 ? 100.0 : fliestextzeilenabstand;
        const float wf = static_cast<float>(winkel);
        // sinw, cosw point to the next line and lx, ly along the text. At angle 0 these are (0,
        // 1), down, and (1, 0), to the right; at 90 the text runs upwards and its lines follow to
        // the right.
        const double sinw = sinusgrad(wf), cosw = cosinusgrad(wf);
        const double lx = sinusgrad(wf + 90.0f), ly = cosinusgrad(wf + 90.0f);
        std::vector<Lauf> l;
        Farbe farbe = anfang;
        const int lagen = std::max(tiefe, 1);
        for (int lage = 0; lage < lagen; ++lage) {
            const COLORREF textfarbe = gerundet(farbe);
            for (int j = 1; j <= n; ++j) {
                const double quer = (j - 1) * H * abstand / 100;
                double px = ox + platform::roundEven(quer * sinw);
                double py = oy + platform::roundEven(quer * cosw);
                if (ausrichtung == 1 || ausrichtung == 2) {
                    // Measured at the whole-number height h, then scaled to the exact H. In a box
                    // of 200, a width of 50 moves the line by 150 for alignment 2 and by 75 for 1;
                    // other values start at the anchor.
                    const double w = textbreiteberechnen(canvas, j, fontname, h, winkelz) * H / h;
                    const double weg = ausrichtung == 2 ? boxbreite - w : (boxbreite - w) / 2;
                    px += platform::roundEven(weg * lx);
                    py += platform::roundEven(weg * ly);
                }
                laeufe(j, l);
                for (const Lauf& lauf : l) {
                    const platform::Font f = runschrift(h, winkelz, lauf.stil, fontname);
                    canvas.setFont(f);
                    // Set for each run because measuring an aligned line has just changed the text
                    // colour.
                    canvas.setTextColor(textfarbe);
                    if (lauf.text.isEmpty()) continue;
                    double weite = 0;
                    if (gegriechelt) {
                        weite = platform::fontTextExtent(f, lauf.text).width() / 20.0 * H;
                        canvas.moveTo(roundPixel(px), roundPixel(py));
                        canvas.lineTo(roundPixel(px + weite * lx), roundPixel(py + weite * ly));
                    } else {
                        canvas.textOut(roundPixel(px), roundPixel(py), lauf.text);
                        weite = canvas.textExtent(lauf.text).width();
                    }
                    // The position stays fractional and is rounded only for output, so rounding
                    // errors do not add up from run to run.
                    px += weite * lx;
                    py += weite * ly;
                }
            }
            // One pixel back towards the anchor, one colour step on.
            ox -= r.x();
            oy -= r.y();
            farbe = {farbe.r + farbschritt.r, farbe.g + farbschritt.g, farbe.b + farbschritt.b};
        }

        if (gruppe) {
            // The path has to be closed before it can become the clip; the gradient then shows
            // only inside the glyphs.
            canvas.endPath();
            canvas.intersectClipPath();
            int typ = fuellung;
            bool hls = false, gegen = false;
            // The value carries two options on top of the type: 3 is plain, 53 sets hls, and 103
            // sets hls and gegen, all with typ 3.
            if (fuellung > 100) {
                hls = gegen = true;
                typ = fuellung - 100;
            } else if (fuellung > 50) {
                hls = true;
                typ = fuellung - 50;
            }
            // Overwrites the first three shared points and punktanzahl. Type 1 uses corners 1, 2,
            // 3, all others 1, 4, 3.
            punktex[0] = x1;
            punktey[0] = y1;
            punktex[1] = typ == 1 ? x2 : x4;
            punktey[1] = typ == 1 ? y2 : y4;
            punktex[2] = x3;
            punktey[2] = y3;
            punktanzahl = 3;
            const auto c1 = static_cast<std::int32_t>(gerundet(anfang));
            const auto c2 = static_cast<std::int32_t>(gerundet(ende));
            if (fliestextverlaufzeichnen) {
                fliestextverlaufzeichnen(canvas, 3, c1, c2, hls, gegen);
            } else {
                // linearverlaufzeichnen is given no such arguments, so the shared flags are set
                // around it. They are put back on an exception too, because the outer handler
                // swallows it and later gradients would inherit them.
                const std::uint8_t althls = hlsverlauf, altgegen = farbkreisgegenuhrzeigersinn;
                hlsverlauf = hls;
                farbkreisgegenuhrzeigersinn = gegen;
                try {
                    linearverlaufzeichnen(canvas, 3, c1, c2);
                } catch (...) {
                    hlsverlauf = althls;
                    farbkreisgegenuhrzeigersinn = altgegen;
                    throw;
                }
                hlsverlauf = althls;
                farbkreisgegenuhrzeigersinn = altgegen;
            }
        }
    } catch (const std::exception&) {
        fehler("Fehler in Bereich 3");
    }
    if (gruppe) {
        // Still open only when an exception came before endPath above.
        if (canvas.pathOpen()) canvas.endPath();
        // setClipRect takes exclusive right and bottom edges, hence the + 1 there. Without an
        // earlier clip it is removed altogether, or later drawing would stay confined to the
        // glyphs.
        if (althatclip)
            canvas.setClipRect(altclip.left(), altclip.top(), altclip.right() + 1,
                               altclip.bottom() + 1);
        else
            canvas.clearClip();
    }
    canvas.setBrushStyle(platform::BrushStyle::Solid);
}

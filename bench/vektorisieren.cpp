// "In Vektoren umwandeln" on a 4000 x 3000 scanned plan (about 3 % ink: lines
// 1 to 6 pixels wide, diagonals, blobs) through the drawing path, from the
// analysis to the last line laid out, against potrace tracing the same bitmap
// in the same run; then the photo path on a 4000 x 3000 synthetic photo.
// Target: the drawing path within potrace's time. Best of three runs each.
#include <potracelib.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "model/auswahl.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "raster/bitmapfunktionen.h"
#include "raster/bitmapvektorisieren.h"
#include "scanplan.h"

namespace {

using Uhr = std::chrono::steady_clock;

double ms(Uhr::time_point a, Uhr::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Gradients, soft shapes and a little grain.
QImage foto() {
    QImage b(4000, 3000, QImage::Format_BGR888);
    for (int yy = 0; yy < 3000; ++yy) {
        uchar* z = b.scanLine(yy);
        for (int xx = 0; xx < 4000; ++xx, z += 3) {
            // The three ramps stay within a byte without clamping: the first channel runs from 40
            // to 219, the second from 60 to 209, the third from 200 down to 51.
            z[0] = static_cast<uchar>(40 + xx * 180 / 4000);
            z[1] = static_cast<uchar>(60 + yy * 150 / 3000);
            z[2] = static_cast<uchar>(200 - (xx + yy) * 150 / 7000);
        }
    }
    QPainter p(&b);
    std::mt19937 zufall(5);
    std::uniform_int_distribution<int> x(0, 3999), y(0, 2999), r(20, 300), f(0, 255);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 150; ++i) {
        p.setBrush(QColor(f(zufall), f(zufall), f(zufall)));
        p.drawEllipse(QPoint(x(zufall), y(zufall)), r(zufall), r(zufall));
    }
    // Painting ends before the bytes are written directly, so the grain also lies on the ellipses.
    p.end();
    std::uniform_int_distribution<int> korn(-4, 4);
    for (int yy = 0; yy < 3000; ++yy) {
        uchar* z = b.scanLine(yy);
        // Each colour channel gets its own grain. The clamp stops a byte from wrapping: 253 + 4
        // becomes 255 instead of 1.
        for (int i = 0; i < 4000 * 3; ++i)
            z[i] = static_cast<uchar>(std::clamp(z[i] + korn(zufall), 0, 255));
    }
    return b;
}

// Times are in milliseconds. The four phases share their boundary stamps, so they add up to
// gesamt.
struct Lauf {
    double gesamt = 0, analyse = 0, abtasten = 0, phasen = 0, uebertragen = 0;
    std::int32_t vektoren = 0, linien = 0;
};

// Sets up the picture as the only object, selected and active as the command expects it, then runs
// the command and times its phases through the progress hooks.
Lauf vektorisieren(const QImage& bild) {
    modell_init();
    undoschrittbeginnen();
    bitmapanfuegen(0, bild, 0, 0, 4000, 0, 0, 3000, 0);
    bitmapbildsetzen(objektanzahl, bild);
    undoneuesobjekt(objektanzahl);
    markierungsetzen(objektanzahl, 1);
    auswahlvorhanden = 1;
    bildobjekt = objektanzahl;
    bitmapfunktionenaktiv = 1;

    Lauf l;
    Uhr::time_point t[4] = {};
    bitmaphooks = {};
    // The progress titles serve as phase marks and must match the program's texts exactly. A title
    // that never arrives leaves its stamp at the clock's zero point and spoils the times computed
    // from it.
    bitmaphooks.fortschrittzeigen = [&](const QString& titel) {
        if (titel == "Bild analysieren") t[0] = Uhr::now();
        if (titel == "Bild vektorisieren") t[1] = Uhr::now();
        if (titel == "Vektoren optimieren") {
            t[2] = Uhr::now();
            // Read at this moment to hold the count before the merge phases work on the vectors.
            l.vektoren = vektoranzahl;
        }
    };
    bitmaphooks.uebertragungzeigen = [&](int wert, std::int32_t) {
        if (wert == 0) t[3] = Uhr::now();
    };
    const std::int32_t vorher = objektanzahl;
    bitmapvektorisieren();
    const Uhr::time_point ende = Uhr::now();
    // Counts from the analysis title, not from the call, so any work before it is left out. Stamps
    // at 5, 105, 405 and 905 ms with the end at 1005 give 100, 300, 500 and 100, together 1000.
    l.gesamt = ms(t[0], ende);
    l.analyse = ms(t[0], t[1]);
    l.abtasten = ms(t[1], t[2]);
    l.phasen = ms(t[2], t[3]);
    l.uebertragen = ms(t[3], ende);
    // Objects numbered above vorher were added by the run; deleted ones and those that are not
    // lines are passed over.
    for (std::int32_t s = vorher + 1; s <= objektanzahl; ++s)
        if (objektlebt(s) && liniensatz(s)) ++l.linien;
    return l;
}

Lauf besterlauf(const QImage& bild) {
    Lauf best;
    for (int i = 0; i < 3; ++i) {
        const Lauf l = vektorisieren(bild);
        // The whole record of the fastest run is kept, so its phases belong together and are not
        // the best of different runs.
        if (i == 0 || l.gesamt < best.gesamt) best = l;
    }
    return best;
}

void zeigen(const char* name, const Lauf& l) {
    std::printf(
        "%s: %.0f ms analysis to transfer (analysis %.0f, scan %.0f, merge phases %.0f, "
        "transfer %.0f); %d runs found, %d lines\n",
        name, l.gesamt, l.analyse, l.abtasten, l.phasen, l.uebertragen, l.vektoren, l.linien);
}

// potrace on the same pixels, black meaning not white.
double potrace(const QImage& bild, int& pfade) {
    const int w = bild.width(), h = bild.height();
    constexpr int bits = 8 * sizeof(potrace_word);
    // Words per row, rounded up: 4000 pixels in 64-bit words need 63, whose last 32 bits stay 0.
    const int dy = (w + bits - 1) / bits;
    double best = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        const Uhr::time_point a = Uhr::now();
        std::vector<potrace_word> karte(std::size_t(dy) * h, 0);
        for (int y = 0; y < h; ++y) {
            const uchar* z = bild.constScanLine(y);
            potrace_word* k = karte.data() + std::size_t(y) * dy;
            // A pixel is ink unless all three channels are 255. The leftmost pixel takes the
            // highest bit of a word: with 64 bits, x = 65 goes to word 1, bit 62.
            for (int x = 0; x < w; ++x, z += 3)
                if ((z[0] & z[1] & z[2]) != 255)
                    k[x / bits] |= potrace_word(1) << (bits - 1 - x % bits);
        }
        potrace_bitmap_t bm{w, h, dy, karte.data()};
        potrace_param_t* param = potrace_param_default();
        potrace_state_t* st = potrace_trace(param, &bm);
        // The time includes packing the bitmap but not counting the paths or freeing memory.
        const double zeit = ms(a, Uhr::now());
        pfade = 0;
        // The path list belongs to the state, so it is counted before the state is freed. Without
        // a complete trace pfade stays 0.
        if (st && st->status == POTRACE_STATUS_OK)
            for (potrace_path_t* p = st->plist; p; p = p->next) ++pfade;
        potrace_state_free(st);
        potrace_param_free(param);
        if (lauf == 0 || zeit < best) best = zeit;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QImage scan = scanplan();
    std::int64_t tinte = 0;
    for (int y = 0; y < scan.height(); ++y) {
        const uchar* z = scan.constScanLine(y);
        for (int x = 0; x < scan.width(); ++x, z += 3) tinte += (z[0] & z[1] & z[2]) != 255;
    }
    std::printf("scanned plan 4000 x 3000, %.2f %% ink\n", 100.0 * tinte / (4000.0 * 3000));
    const Lauf zeichnung = besterlauf(scan);
    zeigen("drawing path", zeichnung);
    int pfade = 0;
    const double pt = potrace(scan, pfade);
    std::printf("potrace: %.0f ms (bitmap and trace), %d paths\n", pt, pfade);
    // A value up to 1.00 meets the target: 600 ms against 800 ms prints 0.75.
    std::printf("drawing path / potrace: %.2f\n", zeichnung.gesamt / pt);
    // Recognised only as the first argument; the photo is then not even generated.
    if (argc > 1 && std::string_view(argv[1]) == "--ohne-foto") return 0;
    zeigen("photo path", besterlauf(foto()));
    return 0;
}

// The clipboard on 100,000 selected lines (1 to 30 units, on an A3 sheet):
// copy in the own format, paste with scale and move, and the metafile and
// bitmap forms, and the frame copy and cut. Prints the milliseconds of each
// (median of five runs).
// Targets: own-format copy and paste under 150 ms each, metafile and bitmap
// copy under 300 ms each.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "fensterbench.h"
#include "model/auswahl.h"
#include "model/bereichkopieren.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/zwischenablage.h"

namespace {

using Uhr = std::chrono::steady_clock;

void zeichnungaufbauen() {
    modell_init();
    weltbreite = welthoehe = 10000;
    blattbreite = 420;
    blatthoehe = 297;
    blattlageberechnen();
    linienzeigen = 1;
    std::mt19937 zufall(17);
    std::uniform_real_distribution<double> x(blattlinks, blattlinks + 420.0),
        y(blattoben, blattoben + 297.0), laenge(1, 30), winkel(0, 6.2831853);
    undoschrittbeginnen();
    for (int i = 0; i < 100000; ++i) {
        const double x1 = x(zufall), y1 = y(zufall), l = laenge(zufall), w = winkel(zufall);
        linieanfuegen(0, x1, y1, x1 + l * std::cos(w), y1 + l * std::sin(w));
        undoneuesobjekt(objektanzahl);
    }
}

void alleauswaehlen() {
    for (std::int32_t i = 1; i <= objektanzahl; ++i) markierungsetzen(i, objektlebt(i) ? 1 : 0);
    auswahlauswerten();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double messen(const std::function<void()>& vorher, const std::function<void()>& arbeit) {
    std::vector<double> zeiten;
    for (int i = 0; i < 5; ++i) {
        vorher();
        const auto t0 = Uhr::now();
        arbeit();
        zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - t0).count());
    }
    return median(zeiten);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    fensterbenchvorbereiten(ordner);
    zwischenablagedatei = ordner.path() + QStringLiteral("/qnclip.tmp");
    zeichnungaufbauen();
    zoomfaktor = 0.5;

    zwischenablageformat = 0;
    const double kopie = messen(alleauswaehlen, [] { zwischenablagekopieren(); });
    const std::int32_t basis = objektanzahl;
    zeichnungsmassstab = 50;  // pasted at another scale: scaled and moved
    const double einfuegen = messen(
        [basis] {
            while (objektanzahl > basis) objektentfernen(objektanzahl);
            auswahlaufheben();
        },
        [] { zwischenablageeinfuegen(); });
    zeichnungsmassstab = 100;
    while (objektanzahl > basis) objektentfernen(objektanzahl);
    zwischenablageformat = 1;
    const double metafile = messen(alleauswaehlen, [] { zwischenablagekopieren(); });
    zwischenablageformat = 2;
    const double bitmap = messen(alleauswaehlen, [] { zwischenablagekopieren(); });

    // The frame commands over the middle of the sheet, on a fresh drawing each.
    const auto frisch = [] {
        zeichnungaufbauen();
        alleauswaehlen();
    };
    const double x1 = blattlinks + 100, y1 = blattoben + 70, x2 = blattlinks + 320,
                 y2 = blattoben + 227;
    const double bereichkopie = messen(frisch, [=] {
        undoschrittbeginnen();
        bereichkopieren(x1, y1, x2, y2);
    });
    const double bereichschnitt = messen(frisch, [=] {
        undoschrittbeginnen();
        bereichausschneiden(x1, y1, x2, y2);
    });

    std::printf("100,000 selected lines (median of 5, ms)\n");
    std::printf("  own-format copy       %8.1f   (target 150)\n", kopie);
    std::printf("  paste, scale and move %8.1f   (target 150)\n", einfuegen);
    std::printf("  metafile copy         %8.1f   (target 300)\n", metafile);
    std::printf("  bitmap copy           %8.1f   (target 300)\n", bitmap);
    std::printf("  frame copy            %8.1f\n", bereichkopie);
    std::printf("  frame cut             %8.1f\n", bereichschnitt);
    return 0;
}

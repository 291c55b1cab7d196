// The release that ends a drag-move of the select tool over a drawing of
// 100,000 lines, all of them selected (the ghost is only the frame): the
// undo snapshot (the first release; later ones join it, as repeated drags
// of one selection do), the move, the evaluation of the selection and the
// redraw of the rectangle the selection swept. Target: under 150 ms per
// release. Prints the median and the worst of 200 releases, alternating
// left and right so the drawing stays where it is.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "edit/pfeilfunktionen.h"
#include "fensterbench.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    linienfuellen(f, 100'000, 3);
    allesauswaehlen();
    auswahlauswerten();
    f.Figurzeichnen();
    fensteraktiv = 1;
    eingabepause = 0;
    if (langsamevorschau1 != 1) std::printf("the ghost is not frame-only\n");

    Zeichenflaeche* z = f.zeichenflaeche();
    const double start = auswahlxmin;
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        const int d = i % 2 == 0 ? 25 : -25;
        // Step 2 of the drag-move as the press and the moves leave it.
        aktwerkzeug = 119;
        klickschritt1 = 0;
        klickschritt2 = 1;
        punkt1x = 800;
        punkt1y = 500;
        punkt2x = 800 + d;
        punkt2y = 500;
        gezogen = 1;
        QElapsedTimer uhr;
        uhr.start();
        f.ZeichenflaecheMouseUp(z, Qt::LeftButton, {}, 800 + d, 500);
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    std::int64_t ausgewaehlt = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) ausgewaehlt += markierunglesen(i) != 0;
    if (aktwerkzeug != 100 || std::abs(auswahlxmin - start) > 1e-6)
        std::printf("the drag-move did not end where it began\n");
    std::printf(
        "drag-move release, %lld of %d objects selected, %d undo steps: median %.3f ms, worst "
        "%.3f ms (target < 150 ms)\n",
        static_cast<long long>(ausgewaehlt), objektanzahl, int(aktundostufe),
        zeiten[zeiten.size() / 2], zeiten.back());
    return 0;
}

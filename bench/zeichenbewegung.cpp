// One mouse move (snap, erase the rubber band, draw it again) of the circle
// tool 2, the spline tool 25 with 1,000 points collected and the spline
// gradient 403 over a drawing of 100,000 lines. Target: under 16 ms per move
// (one frame). Prints the median and the worst of 200 moves per tool.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "fensterbench.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

namespace {

TFenster* fenster = nullptr;
int schritt = 0;

// Steps of 37 and 53 pixels wrap at the drawing area's size, so x stays in 1 to b - 2 and y in 1
// to h - 2, clear of the outermost pixels; both sides must exceed 2. The counter runs on from one
// tool to the next: after the circle's 1 click and 200 moves, the spline starts at step 202.
QPoint punkt() {
    const int b = fenster->zeichenflaeche()->width(), h = fenster->zeichenflaeche()->height();
    ++schritt;
    return {1 + (schritt * 37) % (b - 2), 1 + (schritt * 53) % (h - 2)};
}

void klicken(QPoint p) {
    Zeichenflaeche* z = fenster->zeichenflaeche();
    fenster->cursorbildschirmsetzen(z->mapToGlobal(p));
    fenster->ZeichenflaecheMouseMove(z, {}, p.x(), p.y());
    fenster->ZeichenflaecheMouseDown(z, Qt::LeftButton, {}, p.x(), p.y());
}

void messen(const char* name, std::uint16_t code, int klicks) {
    // Must come before the new code is set, so that the abort still finds the previous tool in
    // aktwerkzeug.
    fenster->funktionsabbruch();
    aktwerkzeug = code;
    fenster->startparameter();
    for (int i = 0; i < klicks; ++i) klicken(punkt());
    fenster->cursorclip(1);
    std::vector<double> zeiten;
    for (int i = 0; i < 200; ++i) {
        const QPoint p = punkt();
        fenster->cursorbildschirmsetzen(fenster->zeichenflaeche()->mapToGlobal(p));
        // The clock starts after the cursor is placed, so only the move handler counts; events it
        // posts are not processed in this loop.
        QElapsedTimer uhr;
        uhr.start();
        fenster->ZeichenflaecheMouseMove(fenster->zeichenflaeche(), {}, p.x(), p.y());
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    // Tested once, after the last move; the figures are printed either way.
    if (entscheidenderschritt() != 2 || vorschaux < 0.0) std::printf("%s: no rubber band\n", name);
    // With 200 sorted times the median is element 100, the upper of the two middle ones.
    std::printf("%s, %d objects: median %.3f ms, worst %.3f ms (target < 16 ms)\n", name,
                objektanzahl, zeiten[zeiten.size() / 2], zeiten.back());
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1600, 1000));
    TFenster& f = bank.fenster;
    fenster = &f;
    linienfuellen(*fenster, 100'000, 3);
    f.Figurzeichnen();
    fensteraktiv = 1;
    eingabepause = 0;
    fangenendpunkte = fangenmittelpunkte = fangenquadranten = fangenlinienschnitt = 1;
    fangenkanten = 1;
    // Gives the snap a cursor position computed from mausx and mausy instead of the system
    // pointer.
    fangcursorlesen = [] { return fenster->zeichenflaeche()->mapToGlobal(QPoint(mausx, mausy)); };
    messen("circle tool 2", 2, 1);
    messen("spline tool 25, 1000 points", 25, 1000);
    messen("spline gradient 403, 100 points", 403, 100);
    return 0;
}

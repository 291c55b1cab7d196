// The hatch list of the area panel, offscreen: one repaint of the list with
// ten patterns, every entry drawing its hatched preview (target under 16 ms).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "fensterbench.h"
#include "render/schraffurneu.h"
#include "shell/fenster.h"
#include "shell/fensterfunktionen.h"
#include "shell/programmstart.h"

namespace {

QListWidget* liste = nullptr;

// Ten patterns of one to three directions, some with two sub-lines.
void musteranlegen(const QTemporaryDir& ordner) {
    // The program folder's hatch folder stays untouched.
    schraffurordner = ordner.path() + QStringLiteral("/Schraffuren/Standard/");
    QDir().mkpath(schraffurordner);
    for (int i = 0; i < 10; ++i) {
        TMBSchraffur m;
        m.zuruecksetzen(QStringLiteral("Muster%1()").arg(i) + schraffurkennzahl);
        for (int r = 1; r <= 1 + i % 3; ++r) {
            m.richtung[r].winkel = 15 * (i + 2 * r);
            m.richtung[r].linie[1].aktiv = 1;
            m.richtung[r].linie[1].abstand = 1.5 + 0.5 * (i % 4);
            if (i % 2) {
                m.richtung[r].linie[2].aktiv = 1;
                m.richtung[r].linie[2].abstand = 0.8;
            }
        }
        m.speichern();
    }
}

double messen(int n) {
    QElapsedTimer uhr;
    uhr.start();
    for (int i = 0; i < n; ++i) liste->viewport()->repaint();
    return uhr.nsecsElapsed() / 1e6 / n;
}

void BM_Schraffurliste(benchmark::State& state) {
    for (auto _ : state) liste->viewport()->repaint();
}
BENCHMARK(BM_Schraffurliste)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1200, 1100));
    TFenster& f = bank.fenster;
    musteranlegen(bank.ordner);
    f.schraffuren_init();
    f.aktion(QStringLiteral("Toolbutton163"))->trigger();
    f.ComboBox1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    liste = f.schraffurlistbox;
    int sichtbar = 0;
    for (int i = 0; i < liste->count(); ++i)
        sichtbar += liste->viewport()->rect().intersects(liste->visualItemRect(liste->item(i)));
    const double ms = messen(20);
    std::printf(
        "hatch list repaint, %d patterns, %d entries visible, %dx%d: %.2f ms "
        "(target < 16 ms)\n",
        liste->count(), sichtbar, liste->viewport()->width(), liste->viewport()->height(), ms);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// "Eigenschaften ersetzen" on a drawing of 100,000 objects (lines, arcs,
// filled polygons, splines and Bézier curves, every one selected):
// - the colour replacement for "allen Objekten" (farbenersetzen), which the
//   OK button runs after its snapshot; target under 100 ms;
// - opening the dialog from the menu command until it is shown with its
//   lists filled; target under 100 ms.
// Each is timed 200 times; printed are the median, the worst and a count
// that shows the work was done (objects recoloured per run, lists filled).
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "dialogs/eigenschaftendialog.h"
#include "edit/eigenschaftenersetzen.h"
#include "fensterbench.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"

namespace {

using Uhr = std::chrono::steady_clock;
constexpr int objekte = 100'000;
constexpr int laeufe = 200;
constexpr std::int32_t rot = 0x0000FF, blau = 0xFF0000;

void zeichnungaufbauen() {
    std::mt19937 zufall(23);
    std::uniform_real_distribution<double> ort(0, 2000), weg(1, 30);
    undoschrittbeginnen();
    for (int i = 0; i < objekte; ++i) {
        const double x = ort(zufall), y = ort(zufall), d = weg(zufall);
        switch (i % 5) {
            case 0:
            case 1:
                linieanfuegen(rot, x, y, x + d, y + d);
                break;
            case 2:
                boganfuegen(rot, x, y, d, d, 0, 360, 0);
                break;
            case 3:
                for (int k = 0; k < 4; ++k) {
                    punktex[k] = x + (k % 2) * d;
                    punktey[k] = y + (k / 2) * d;
                }
                punktanzahl = 4;
                aktlinientyp = i % 2 ? -1 : 1;
                if (i % 10 == 3)
                    polygonanfuegen(rot);
                else
                    splineanfuegen(rot);
                aktlinientyp = 1;
                break;
            default:
                bezieranfuegen(rot, x, y, x + d, y, x + d, y + d, x, y + d);
                break;
        }
        undoneuesobjekt(objektanzahl);
        markierungen[objektanzahl] = 1;
    }
    auswahlvorhanden = 1;
}

struct Zahlen {
    double median = 0, schlechteste = 0;
};

Zahlen auswerten(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.back()};
}

std::int32_t mitfarbe(std::int32_t farbe) {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (const TLiniendaten* l = liniensatz(i)) n += l->farbe == farbe;
        if (const tbogendaten* b = bogensatz(i)) n += b->farbe == farbe;
        if (const Tpolygondaten* p = polygonsatz(i)) n += p->farbe == farbe;
        if (const Tbezierdaten* z = beziersatz(i)) n += z->farbe == farbe;
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fensterbench bank(QSize(1200, 900));
    TFenster& f = bank.fenster;
    zeichnungaufbauen();

    // The colour replacement, back and forth, so every run recolours.
    Farbklassen allen = {true, true, true, true, true, true, true, true, true, true, true, false};
    std::vector<double> zeiten;
    std::int32_t umgefaerbt = 0;
    for (int i = 0; i < laeufe; ++i) {
        const bool hin = i % 2 == 0;
        const auto t0 = Uhr::now();
        farbenersetzen(hin ? rot : blau, hin ? blau : rot, false, allen);
        zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - t0).count());
        if (i == 0) umgefaerbt = mitfarbe(blau);
    }
    const Zahlen farben = auswerten(zeiten);

    // Opening the form: from the menu command until it is shown.
    platform::DialogQueue dialoge;
    zeiten.clear();
    int eintraege = 0;
    for (int i = 0; i < laeufe; ++i) {
        Uhr::time_point t0, t1;
        dialoge.answerDialog([&](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            t1 = Uhr::now();
            if (i == 0) {
                auto& e = static_cast<TEigenschaftendialog&>(d);
                eintraege = e.ComboBox1->count() + e.ComboBox4->count() + e.ComboBox7->count() +
                            e.ComboBox10->count() + e.ComboBox13->count();
            }
            return int(QDialog::Rejected);
        });
        t0 = Uhr::now();
        f.Eigenschaftenersetzen1Click();
        zeiten.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    const Zahlen oeffnen = auswerten(zeiten);

    std::printf("Eigenschaften ersetzen, %d selected objects, %d runs each (ms)\n", objekte,
                laeufe);
    std::printf("  colour replacement  median %7.2f  worst %7.2f  (target 100)  recoloured %d\n",
                farben.median, farben.schlechteste, umgefaerbt);
    std::printf("  opening the dialog  median %7.2f  worst %7.2f  (target 100)  list items %d\n",
                oeffnen.median, oeffnen.schlechteste, eintraege);
    return 0;
}

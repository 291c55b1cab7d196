/*
 * Saves and restores the selection around an operation, lines selected objects up with the box of
 * the whole selection, and lays out rows and grids of copies. The alignment and both series put
 * the saved flags back at the end, because in between the selection serves as a tool: one object
 * at a time for measuring, or the newest copies for the next step. They share one saved array, so
 * a save nested inside another pair would replace the outer one.
 */
#include "model/auswahlreihen.h"

#include <algorithm>
#include <cmath>

#include "model/auswahl.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/vektorenverwaltung.h"

// ---- Saving the selection --------------------------------------------------------------------

void auswahlsichern() {
    // The smaller of the two ends keeps the index inside the saved array. With an empty array n is
    // -1, and the max below keeps the fill from starting before begin().
    const std::int32_t n = std::min<std::int32_t>(objektende, std::ssize(markierungsicherung) - 1);
    for (std::int32_t i = 1; i <= n; ++i) markierungsicherung[i] = markierungen[i];
    // Cells behind the end become the slots of later copies: those must
    // come back deselected.
    std::fill(markierungsicherung.begin() + std::max<std::int32_t>(n + 1, 0),
              markierungsicherung.end(), 0);
    auswahlvorhandensicherung = auswahlvorhanden;
}

void auswahlwiederherstellen() {
    const std::int32_t n = std::min<std::int32_t>(objektende, std::ssize(markierungsicherung) - 1);
    for (std::int32_t i = 1; i <= n; ++i) markierungsetzen(i, markierungsicherung[i]);
    auswahlvorhanden = auswahlvorhandensicherung;
}

// ---- Alignment -------------------------------------------------------------------------------

namespace {

struct Box {
    double xmin, ymin, xmax, ymax;
    bool leer() const { return xmin > xmax || ymin > ymax; }
};

Box auswahlbox() {
    return {auswahlxmin, auswahlymin, auswahlxmax, auswahlymax};
}

Box gruppenbox(std::int32_t slot) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    gruppenrahmenlesen(slot, x1, y1, x2, y2);
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Offset that brings box b onto target z along one axis; the other axis stays 0. With z from 0 to
// 100 and b from 10 to 30 in x, mode 1 gives -10, mode 3 gives 70 and mode 5 gives 50 - 20 = 30.
// An unknown mode moves nothing.
void ausrichtversatz(std::uint8_t modus, const Box& z, const Box& b, double& dx, double& dy) {
    dx = dy = 0.0;
    switch (modus) {
        case 1:
            dx = z.xmin - b.xmin;
            break;
        case 2:
            dy = z.ymin - b.ymin;
            break;
        case 3:
            dx = z.xmax - b.xmax;
            break;
        case 4:
            dy = z.ymax - b.ymax;
            break;
        case 5:
            dx = (z.xmin + z.xmax) / 2.0 - (b.xmin + b.xmax) / 2.0;
            break;
        case 6:
            dy = (z.ymin + z.ymax) / 2.0 - (b.ymin + b.ymax) / 2.0;
            break;
        default:
            break;
    }
}

}  // namespace

void auswahlausrichten(std::uint8_t modus) {
    // Taken before the walk, since objektbox leaves its result in the same globals that auswahlbox
    // reads.
    const Box ziel = auswahlbox();
    auswahlsichern();
    auswahlaufhebenstill();
    Box b{1, 1, 0, 0};
    std::int32_t tiefe = 0;
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        if (markierungsicherung[i] != 1 || !objektlebt(i)) continue;
        const TObjektart art = objektarten[i];
        markierungsetzen(i, 1);
        if (art == oaGruppenende && tiefe > 0) --tiefe;
        // Members of a group take the offset of the group's box.
        if (tiefe == 0) {
            if (art == oaGruppenanfang) {
                b = gruppenbox(i);
            } else {
                objektbox(i);
                b = auswahlbox();
            }
        }
        if (!b.leer()) {
            double dx = 0, dy = 0;
            ausrichtversatz(modus, ziel, b, dx, dy);
            if (dx != 0.0 || dy != 0.0) objektverschieben(i, dx, dy);
        }
        // Raised only after the start record itself has been measured and moved; until the group's
        // end b then stays as it is.
        if (art == oaGruppenanfang) ++tiefe;
        markierungsetzen(i, 0);
    }
    auswahlwiederherstellen();
    speichergeaendert();
}

// ---- Copy series -----------------------------------------------------------------------------

namespace {

// The series' frame: the running flag, a cleared abort request, the text
// and the gauge at 0; hidden again at the end however the series ends.
class Kopierreihe {
public:
    // The former flag is kept so that a series begun while another operation runs does not clear
    // that operation's flag on leaving.
    explicit Kopierreihe(int textnummer) : vorher_(vorganglaeuft) {
        vorganglaeuft = 1;
        abbruchflag = 0;
        hookrufen(shellhooks.kopierfortschritt, systemtext(textnummer), 0);
    }
    ~Kopierreihe() {
        hookrufen(shellhooks.kopierfortschritt, QString(), -1);
        vorganglaeuft = vorher_;
    }
    Kopierreihe(const Kopierreihe&) = delete;
    Kopierreihe& operator=(const Kopierreihe&) = delete;

    // The gauge changes, and events get through, once per percent.
    void zeigen(int prozent) {
        prozent = std::clamp(prozent, 0, 100);
        if (prozent == gezeigt_) return;
        gezeigt_ = prozent;
        hookrufen(shellhooks.kopierfortschritt, QString(), prozent);
    }

private:
    std::uint8_t vorher_;
    int gezeigt_ = 0;
};

// Duplicating leaves the copies selected, so the move takes them and a second call copies the
// moved copies. Offsets therefore add up: with dx 10 the third copy lies 30 from the source.
void kopieverschieben(double dx, double dy) {
    auswahlduplizieren();
    auswahlverschieben(dx, dy);
}

int prozent(double teil, double ganzes) {
    return static_cast<int>(std::nearbyint(teil / ganzes * 100.0));
}

}  // namespace

void auswahllinearkopieren(std::int32_t anzahl, double dx, double dy) {
    auswahlsichern();
    {
        Kopierreihe reihe(60073);
        for (std::int32_t i = 1; i <= anzahl; ++i) {
            reihe.zeigen(prozent(i, anzahl));
            kopieverschieben(dx, dy);
            if (abbruchflag != 0) break;
        }
    }
    auswahlwiederherstellen();
}

void auswahlmatrixkopieren(std::int32_t n, std::int32_t m, double ax, double ay) {
    const float rho = benutzerwinkel;
    double zeilex = 0.0, zeiley = ay, spaltex = ax, spaltey = 0.0;
    // The steps are turned onto the user axes; y grows downward, hence the minus signs. At 90
    // degrees a step within a row becomes (0, -ax) and a step between rows (ay, 0).
    if (rho != 0.0f) {
        zeilex = -cosinusgrad(rho + 90.0f) * ay;
        zeiley = sinusgrad(rho + 90.0f) * ay;
        spaltex = cosinusgrad(rho) * ax;
        spaltey = -sinusgrad(rho) * ax;
    }
    Kopierreihe reihe(60074);
    int p = 0;
    for (std::int32_t i = 0; i <= m; ++i) {
        auswahlsichern();
        // From the second row on, the source, restored after the row before, is copied again, so
        // the offset is i whole row steps. n = 2 and m = 1 give 2 copies in row 0 and 1 + 2 in row
        // 1: six instances with the source.
        if (i > 0) kopieverschieben(i * zeilex, i * zeiley);
        for (std::int32_t j = 1; j <= n; ++j) {
            if (n > 0 && m > 0)
                p = prozent(static_cast<double>(i) * n + j, static_cast<double>(n) * m);
            reihe.zeigen(p);
            kopieverschieben(spaltex, spaltey);
            if (abbruchflag != 0) break;
        }
        auswahlwiederherstellen();
        if (abbruchflag != 0) break;
    }
}

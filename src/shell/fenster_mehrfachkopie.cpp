// The copy series of the edit menu: linear, matrix, radial and rotation
// copies of the selection, each from its dialog and as one undo step.
// Reads the dialogs' results (dialogs/lineardialog.h, matrixdialog.h,
// zirkulardialog.h), benutzerwinkel and the user origin, the reference point
// and the selection box; the linear and matrix series are the store's
// (model/auswahlreihen.h), the radial and rotation loops run here.
#include <QDialog>
#include <QLabel>

#include "dialogs/lineardialog.h"
#include "dialogs/matrixdialog.h"
#include "dialogs/zirkulardialog.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlreihen.h"
#include "model/auswahlverschieben.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/ui/dialoge.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/ueberlagerungen.h"

namespace {

// The dialog of the key, made afresh so that it shows the remembered fields.
template <class Dialog>
Dialog* kopierdialog(TFenster& f, const char* schluessel) {
    if (!f.formularerzeugen(QString::fromLatin1(schluessel))) return nullptr;
    return dynamic_cast<Dialog*>(f.dialogform());
}

// The radial (true) or rotation series about the centre the dialog chose:
// each copy is made from the one before and carried on by the angle per
// copy.
void zirkularkopieren(TFenster& f, bool radial) {
    auto* d = kopierdialog<Tzirkulardialog>(f, "zirkulardialog");
    if (!d) return;
    aktwerkzeug = radial ? 604 : 605;
    d->setWindowTitle(stringtabelle(radial ? 60063 : 60062));
    // Whatever did not end with OK (a closed window too) leaves nothing to do.
    if (platform::execDialog(*d) != QDialog::Accepted) radialanzahl = 0;
    const std::int32_t n = radialanzahl;
    // The angle alone: the user axes' angle is already in how the copied
    // objects lie, adding it per copy would break a full circle.
    const float winkel = radialwinkel;
    if (n <= 0 || !(winkel > 0.0f)) {
        f.pfeilaktiv();
        return;
    }

    f.wartecursor(1);
    const std::uint8_t lief = vorganglaeuft;
    vorganglaeuft = 1;
    abbruchflag = 0;
    f.kopierfortschrittzeigen(stringtabelle(radial ? 60075 : 60076), 0);
    undoschrittbeginnen();
    double cx = 0.0, cy = 0.0;
    switch (static_cast<int>(radialanordnen)) {
        case 1:
            cx = referenzpunktx * zoomfaktor;
            cy = referenzpunkty * zoomfaktor;
            break;
        case 2:
            cx = benutzerursprungx;
            cy = benutzerursprungy;
            break;
        default:
            cx = auswahlxmin + (auswahlxmax - auswahlxmin) * 0.5;
            cy = auswahlymin + (auswahlymax - auswahlymin) * 0.5;
            break;
    }
    auswahlsichern();
    const double s = sinusgrad(winkel), c = cosinusgrad(winkel);
    int gezeigt = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        const int p = static_cast<int>(std::nearbyint(static_cast<double>(i) / n * 100.0));
        if (p != gezeigt) {
            gezeigt = p;
            f.kopierfortschrittzeigen(QString(), p);
        }
        auswahlduplizieren();
        if (radial) {
            // Carried round the centre without turning.
            const double bx = auswahlxmin + (auswahlxmax - auswahlxmin) * 0.5;
            const double by = auswahlymin + (auswahlymax - auswahlymin) * 0.5;
            const double dx = bx - cx, dy = by - cy;
            auswahlverschieben(cx + dx * c + dy * s - bx, cy + dy * c - dx * s - by);
        } else {
            auswahldrehen(cx, cy, winkel);
        }
        auswahlauswerten();
        if (abbruchflag != 0) break;
    }
    f.wartecursor(0);
    f.kopierfortschrittzeigen(QString(), -1);
    vorganglaeuft = lief;
    auswahlwiederherstellen();
    auswahlauswerten();
    if (griffegezeichnet == 1) auswahlvorhanden = 0;
    f.Figurzeichnen();
    f.pfeilaktiv();
}

}  // namespace

void TFenster::Linear1Click() {
    auto* d = kopierdialog<TLineardialog>(*this, "lineardialog");
    if (!d) return;
    d->Label4->setText(einheitenname);
    d->Label5->setText(einheitenname);
    if (platform::execDialog(*d) != QDialog::Accepted) linearanzahl = 0;
    const std::int32_t n = linearanzahl;
    if (n <= 0) return;
    undoschrittbeginnen();
    double dx = linearversatzx, dy = linearversatzy;
    // The offsets run along the user axes.
    if (const float a = benutzerwinkel; a != 0.0f) {
        const double s = sinusgrad(a), c = cosinusgrad(a);
        dx = linearversatzx * c + linearversatzy * s;
        dy = -linearversatzx * s + linearversatzy * c;
    }
    auswahllinearkopieren(n, dx, dy);
    // The series leaves the box on its last copy; the source is selected.
    auswahlauswerten();
    Figurzeichnen();
}

void TFenster::Matrix1Click() {
    auto* d = kopierdialog<Tmatrixdialog>(*this, "matrixdialog");
    if (!d) return;
    d->Label5->setText(einheitenname);
    d->Label6->setText(einheitenname);
    if (platform::execDialog(*d) != QDialog::Accepted) matrixanzahlx = matrixanzahly = 0;
    if (matrixanzahlx <= 0 && matrixanzahly <= 0) return;
    undoschrittbeginnen();
    auswahlmatrixkopieren(matrixanzahlx, matrixanzahly, matrixabstandx, matrixabstandy);
    auswahlauswerten();
    Figurzeichnen();
}

void TFenster::Radial1Click() {
    zirkularkopieren(*this, true);
}

void TFenster::Rotieren2Click() {
    zirkularkopieren(*this, false);
}

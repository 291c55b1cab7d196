/*
 * Copies the way the drawing is looked at between the program's globals and the numbered records
 * in ansichten. ansichtmerken fills a record, ansichtuebernehmen checks one and reads it back, and
 * ansichtzeigen wraps that reading with the updates of the window. The toggles travel through one
 * pointer list that both directions share, so its order decides what each byte of a record stands
 * for. ansichtaufruf is raised for the length of a recall and has to be lowered on every way out.
 */
#include "shell/ansichten.h"

#include <QTabBar>
#include <cmath>

#include "files/zeichnungsformat.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "shell/ansicht.h"
#include "shell/attributlisten.h"
#include "shell/fenster.h"

namespace {

// The eleven toggles in their record order.
std::array<std::uint8_t*, 11> schalter() {
    // A record holds bare bytes without names, so moving an entry here would make existing records
    // restore the wrong toggle.
    return {
        &flaechenzeigen,    &schraffurenzeigen,         &beschriftungenzeigen, &vermassungzeigen,
        &bitmapszeigen,     &verlaeufezeigen,           &blattrandzeigen,      &stiftbreitenzeigen,
        &hilfslinienzeigen, &editiertevermassungzeigen, &platzhalterzeigen};
}

bool gueltig(int n) {
    return n >= 1 && n <= maxansichten;
}

// Visibility and display modes are taken over unchecked, the current layer and sublayer only while
// they still have a name. A layer without a name ends the routine early, so aktplanteil and
// aktfolie both keep their old values; a named layer with an unnamed sublayer changes aktplanteil
// alone.
void ebenenuebernehmen(const TAnsicht& a) {
    for (int l = 1; l <= maxplanteile; ++l) {
        planteilsichtbar[l] = a.planteilsichtbar[l];
        foliesichtbar[l] = a.foliesichtbar[l];
        folienanzeigemodus[l] = a.folienanzeigemodus[l];
        const int f = a.aktivefolie[l];
        if (f >= 1 && f <= maxfolien && !folienamen[l][f].isEmpty())
            aktivefolie[l] = a.aktivefolie[l];
    }
    planteilanzeigemodus = a.planteilanzeigemodus;
    const int p = a.aktplanteil;
    if (p < 1 || p > maxplanteile || planteilnamen[p].isEmpty()) return;
    aktplanteil = a.aktplanteil;
    const int f = a.aktfolie;
    if (f >= 1 && f <= maxfolien && !folienamen[p][f].isEmpty()) aktfolie = a.aktfolie;
}

}  // namespace

void ansichtmerken(int n) {
    if (!gueltig(n)) return;
    TAnsicht& a = ansichten[n];
    a.ursprungx = ursprungx;
    a.ursprungy = ursprungy;
    a.zoomfaktor = zoomfaktor;
    const auto s = schalter();
    for (std::size_t i = 0; i < s.size(); ++i) a.schalter[i] = *s[i];
    a.planteilsichtbar = planteilsichtbar;
    a.foliesichtbar = foliesichtbar;
    a.planteilanzeigemodus = planteilanzeigemodus;
    a.folienanzeigemodus = folienanzeigemodus;
    a.aktivefolie = aktivefolie;
    a.aktfolie = aktfolie;
    a.aktplanteil = aktplanteil;
}

bool ansichtuebernehmen(int n) {
    if (!gueltig(n) || ansichtsnamen[n].isEmpty()) return false;
    const TAnsicht& a = ansichten[n];
    // A record from a damaged file must not leave the view unusable.
    if (std::isfinite(a.zoomfaktor) && a.zoomfaktor > 0.0) {
        ursprungx = a.ursprungx;
        ursprungy = a.ursprungy;
        zoomfaktor = a.zoomfaktor;
    }
    const auto s = schalter();
    // Any non-zero byte becomes 1, because the toggles are flipped with 1 - wert: a stored 5 would
    // flip to 252 in a byte instead of 0.
    for (std::size_t i = 0; i < s.size(); ++i) *s[i] = a.schalter[i] != 0 ? 1 : 0;
    ebenenuebernehmen(a);
    return true;
}

void ansichtzeigen(TFenster& f, int n) {
    ansichtaufruf = 1;
    if (!ansichtuebernehmen(n)) {
        ansichtaufruf = 0;
        return;
    }
    if (QTabBar* t = f.ansichtencontrol) {
        // Without the blocker setCurrentIndex would emit the tab bar's change signal, which could
        // start a second recall from inside this one.
        const QSignalBlocker sperre(t);
        for (int k = 0; k < t->count(); ++k)
            if (ansichtvontab(k, ansichtsnamen) == n) t->setCurrentIndex(k);
    }
    scrollbalkensetzen();
    f.anzeigeschalterzeigen();
    hookrufen(shellhooks.ebenenlistefuellen);
    f.Figurzeichnen();
    ansichtaufruf = 0;
}

// ---- The window's keys for views 1..12 ---------------------------------------------------

void TFenster::Ansicht1aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 1);
}
void TFenster::Ansicht1aufrufen2Click() {
    hookrufen(::ansichtaufrufen, 2);
}
void TFenster::Ansicht1aufrufen3Click() {
    hookrufen(::ansichtaufrufen, 3);
}
void TFenster::Ansicht4aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 4);
}
void TFenster::Ansicht5aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 5);
}
void TFenster::Ansicht6aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 6);
}
void TFenster::Ansicht7aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 7);
}
void TFenster::Ansicht8aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 8);
}
void TFenster::Ansicht9aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 9);
}
void TFenster::Ansicht10aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 10);
}
void TFenster::Ansicht11aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 11);
}
void TFenster::Ansicht12aufrufen1Click() {
    hookrufen(::ansichtaufrufen, 12);
}

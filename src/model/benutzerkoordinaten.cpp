#include "model/benutzerkoordinaten.h"

#include <algorithm>
#include <cmath>

#include "model/berechnungen.h"
#include "model/global.h"
#include "model/zahltexte.h"

namespace {

// The scale of the conversions: always the current layer's, not the layer of
// the object shown.
double benutzermassstab() {
    return planteilmassstablesen(aktplanteil);
}

// The text a checked numeric field shows for a value: three decimals, the
// general number form, clamped to the field's range; nothing readable is "0".
QString feldtext(double wert, double min, double max) {
    if (!std::isfinite(wert)) return QStringLiteral("0");
    double r = std::round(wert * 1000.0) / 1000.0;  // as a fixed "%.3f" rounds
    if (!std::isfinite(r)) r = wert;
    return allgemeinerzahltext(std::clamp(r, min, max));
}

// Rotates a point about the user origin by a degrees.
void umursprungdrehen(double& x, double& y, float a) {
    const double dx = x - benutzerursprungx;
    const double dy = y - benutzerursprungy;
    const double s = sinusgrad(a);
    const double c = cosinusgrad(a);
    x = benutzerursprungx + dx * c + dy * s;
    y = benutzerursprungy + dy * c - dx * s;
}

}  // namespace

void punktbenutzerkoord(double& ux, double& uy, double x, double y) {
    if (benutzerwinkel != 0.0f) umursprungdrehen(x, y, -benutzerwinkel);
    const double fs = einheitenfaktor * benutzermassstab();
    ux = (x - benutzerursprungx) * fs;
    uy = -(y - benutzerursprungy) * fs;
}

QString laengealstext(double laenge) {
    double v = laenge * einheitenfaktor * benutzermassstab();
    v = std::nearbyint(v * 1e6 + 1e-6) / 1e6;
    return feldtext(v, -2e9, 2e9);
}

void punktalstext(QString& textx, QString& texty, double x, double y) {
    double ux = 0.0;
    double uy = 0.0;
    punktbenutzerkoord(ux, uy, x, y);
    textx = feldtext(ux, -2e7, 2e7);
    texty = feldtext(uy, -2e7, 2e7);
}

void textalspunkt(const QString& textx, const QString& texty, double& x, double& y) {
    const double ux = textzuzahl(textx);
    const double uy = textzuzahl(texty);
    const double f = einheitenfaktor;
    const double s = benutzermassstab();
    if (f == 0.0 || s == 0.0 || !std::isfinite(f) || !std::isfinite(s))
        throw Konvertierungsfehler(QStringLiteral("Einheitenfaktor oder Maßstab ist 0"));
    double px = ux / f / s + benutzerursprungx;
    double py = -(uy / f / s) + benutzerursprungy;
    if (benutzerwinkel != 0.0f) umursprungdrehen(px, py, benutzerwinkel);
    x = px;
    y = py;
}

double zahllesen(const QString& text) {
    return textzuzahl(text);
}

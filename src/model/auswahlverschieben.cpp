#include "model/auswahlverschieben.h"

#include "model/global.h"
#include "model/raumindex.h"
#include "model/vektorenverwaltung.h"

namespace {

void verschieben(double& x, double& y, double dx, double dy) {
    x += dx;
    y += dy;
}

void objektverschieben(std::int32_t i, double dx, double dy) {
    if (TLiniendaten* d = liniensatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
    } else if (tbogendaten* d = bogensatz(i)) {
        verschieben(d->mittex, d->mittey, dx, dy);
    } else if (Tbezierdaten* d = beziersatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
        verschieben(d->x3, d->y3, dx, dy);
        verschieben(d->x4, d->y4, dx, dy);
    } else if (Tpolygondaten* d = polygonsatz(i)) {
        for (double& v : d->x) v += dx;
        for (double& v : d->y) v += dy;
    } else if (Ttextdaten* d = textsatz(i)) {
        verschieben(d->x, d->y, dx, dy);
    } else if (Tfliestextdaten* d = fliestextsatz(i)) {
        verschieben(d->x, d->y, dx, dy);
    } else if (tmessdaten* d = vermassungssatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
        verschieben(d->x3, d->y3, dx, dy);
        if (d->art != 10) verschieben(d->x4, d->y4, dx, dy);
        if (d->x5 != 0 || d->y5 != 0) verschieben(d->x5, d->y5, dx, dy);
    } else if (tgruppendaten* d = gruppensatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
    } else if (TBitmapdaten* d = bitmapsatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
        verschieben(d->x3, d->y3, dx, dy);
    } else if (TMetafiledaten* d = metafilesatz(i)) {
        verschieben(d->x1, d->y1, dx, dy);
        verschieben(d->x2, d->y2, dx, dy);
        verschieben(d->x3, d->y3, dx, dy);
    }
}

}  // namespace

void auswahlverschieben(double dx, double dy) {
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i)
        if (markierunglesen(i) != 0 && objektlebt(i)) objektverschieben(i, dx, dy);
    auswahlxmin += dx;
    auswahlxmax += dx;
    auswahlymin += dy;
    auswahlymax += dy;
    speichergeaendert();
}

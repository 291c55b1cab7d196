#include "edit/auswahlattribute.h"

#include <QImage>

#include "model/attribute.h"
#include "model/global.h"
#include "model/raumindex.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"

namespace {

constexpr std::uint16_t infowerkzeug = 120;
constexpr std::uint16_t palettenwerkzeug = 901;

template <class T>
T* satzvon(Objektpool<T>& pool, std::int32_t slot) {
    return pool.satz(poolindizes[slot]);
}

// Runs f for every selected slot, after the snapshot the setters share;
// the partial redraw is prepared in every case, an empty store included.
template <class F>
void fuerauswahl(F&& f) {
    if (objektanzahl >= 1) {
        if (sammelaenderung != 1) undosichern();
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierungen[i] == 1) f(i, objektarten[i]);
    }
    teilneuzeichnenvorbereiten();
}

bool linienart(TObjektart a) {
    return a == oaLinie || a == oaWandlinie || a == oaWand || a == oaSchraffurlinie ||
           a == oaLinie15;
}

// The fields of the curve kinds 2..5 that the setters touch.
struct Kurvenfelder {
    TLinientyp* linientyp = nullptr;
    std::int32_t* farbe = nullptr;
    Flaechenattribute* flaeche = nullptr;
};

Kurvenfelder kurve(std::int32_t slot, TObjektart a) {
    const auto felder = [](auto* d) {
        return d ? Kurvenfelder{&d->linientyp, &d->farbe, d} : Kurvenfelder{};
    };
    switch (a) {
        case oaBogen:
            return felder(satzvon(bogenpool, slot));
        case oaPolygon:
        case oaSpline:
            return felder(satzvon(polygonpool, slot));
        case oaBezier:
            return felder(satzvon(bezierpool, slot));
        default:
            return {};
    }
}

// Non-white pixels of a bitmap fill take the colour.
void fuellungfaerben(std::int32_t slot, std::int32_t farbe) {
    QImage bild;
    bitmapbildlesen(slot, bild);
    if (bild.isNull()) return;
    bild = bild.convertToFormat(QImage::Format_BGR888);
    const QColor neu = platform::toQColor(static_cast<platform::COLORREF>(farbe));
    const uchar r = static_cast<uchar>(neu.red()), g = static_cast<uchar>(neu.green()),
                b = static_cast<uchar>(neu.blue());
    for (int y = 0; y < bild.height(); ++y) {
        uchar* z = bild.scanLine(y);
        for (int x = 0; x < bild.width(); ++x, z += 3)
            if (!(z[0] == 255 && z[1] == 255 && z[2] == 255)) z[0] = b, z[1] = g, z[2] = r;
    }
    bitmapbildsetzen(slot, bild);
}

}  // namespace

void auswahllinientypsetzen() {
    const TLinientyp t = aktlinientyp;
    const bool info = aktwerkzeug == infowerkzeug;
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        if (linienart(a)) {
            TLiniendaten* d = satzvon(linienpool, i);
            if (d && (info || !hilfslinientyp(d->linientyp))) {
                d->linientyp = t;
                slotgeaendert(i);
            }
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (!k.linientyp) return;
        if (a == oaBogen && hilfslinientyp(*k.linientyp) && !info) return;
        *k.linientyp = *k.linientyp > 0 || info ? t : static_cast<TLinientyp>(-t);
    });
}

void auswahlfarbesetzen() {
    const std::int32_t c = aktfarbe;
    const bool palette = aktwerkzeug == palettenwerkzeug;
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        switch (a) {
            case oaLinie:
            case oaWandlinie:
            case oaWand:
                if (auto* d = satzvon(linienpool, i)) d->farbe = c;
                return;
            case oaText:
                if (auto* d = satzvon(textpool, i)) d->farbe = c;
                return;
            case oaFliestext:
                if (auto* d = satzvon(fliestextpool, i)) d->farbe1 = c;
                return;
            case oaBemassung:
                if (auto* d = satzvon(vermassungspool, i)) d->farbe = c;
                return;
            default:
                break;
        }
        const Kurvenfelder k = kurve(i, a);
        if (!k.farbe) return;
        if (palette && *k.linientyp < 0)
            k.flaeche->randfarbe = c;
        else
            *k.farbe = c;
    });
}

void auswahlfuellfarbesetzen(std::int32_t farbe) {
    fuerauswahl([&](std::int32_t i, TObjektart a) {
        if (a == oaFuellung) {
            fuellungfaerben(i, farbe);
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (k.farbe && *k.linientyp < 0) *k.farbe = farbe;
    });
}

void auswahlfarbentauschen() {
    fuerauswahl([](std::int32_t i, TObjektart a) {
        if (a == oaVerlauf) {
            std::int32_t f1 = 0, f2 = 0;
            verlauffarbenlesen(i, f1, f2);
            verlauffarbensetzen(i, f2, f1);
            return;
        }
        const Kurvenfelder k = kurve(i, a);
        if (k.flaeche && k.flaeche->rand == 1) std::swap(*k.farbe, k.flaeche->randfarbe);
    });
}

/*
 * Reads and writes the attributes that several kinds of object share, such as colour, pen, line
 * type, layer and hatch. kopf turns a slot into pointers to the fields of its pool record, and the
 * accessors test the pointer they need: when it is null, setters do nothing and readers keep the
 * caller's value or give a default. The display readers put selection colours and greying on top
 * of the stored values. The selection-wide setters take their undo snapshot first and then walk
 * the selected slots.
 */
#include "model/attribute.h"

#include <cstdlib>
#include <type_traits>

#include "model/auswahlvorschau.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"

namespace {

constexpr std::int32_t rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr std::int32_t grau = rgb(192, 192, 192);
constexpr std::int32_t markierungsfarben[3] = {rgb(255, 0, 0), rgb(0, 128, 0), rgb(0, 0, 255)};

// Where a slot's shared attributes live. One table for every accessor: a
// null field means the kind has no such attribute.
struct Objektkopf {
    // The pointers lead into the pool record, so writing through them changes the stored object.
    // art is set even when the record is missing; it stays oaFrei for a slot outside the list.
    TObjektart art = oaFrei;
    std::int32_t* farbe = nullptr;  // colour 1 of flowing texts
    std::uint8_t* stift = nullptr;
    TLinientyp* linientyp = nullptr;
    // ebene sets this and planteil together, so testing one of them is enough.
    std::uint8_t* folie = nullptr;
    std::uint8_t* planteil = nullptr;
    Flaechenattribute* flaeche = nullptr;  // hatch, border, texture: kinds 2..5
    // Kept apart from flaeche because gradients have a transparency but offer no area attributes.
    std::uint8_t* transparenz = nullptr;
};

template <class T>
T* satzin(Objektpool<T>& pool, std::int32_t slot) {
    return pool.satz(poolindizes[slot]);
}

template <class T>
void ebene(Objektkopf& k, T* d) {
    k.folie = &d->folie;
    k.planteil = &d->planteil;
}

// Line-like records: colour, pen, line type, layer; the fill kinds also carry
// the area attributes.
template <class T>
void strich(Objektkopf& k, T* d) {
    k.farbe = &d->farbe;
    k.stift = &d->stift;
    k.linientyp = &d->linientyp;
    ebene(k, d);
    if constexpr (std::is_base_of_v<Flaechenattribute, T>) {
        k.flaeche = d;
        k.transparenz = &d->transparenz;
    }
}

Objektkopf kopf(std::int32_t slot) {
    Objektkopf k;
    // Guards the per-slot arrays; the result then has no attributes at all, and the readers fall
    // back as they do for a kind that lacks them.
    if (slot < 1 || slot > objektende) return k;
    k.art = objektarten[slot];
    switch (k.art) {
        case oaLinie:
        case oaWandlinie:
        case oaWand:
        case oaSchraffurlinie:
        case oaLinie15:
            if (auto* d = satzin(linienpool, slot)) strich(k, d);
            break;
        case oaBogen:
            if (auto* d = satzin(bogenpool, slot)) strich(k, d);
            break;
        case oaBezier:
            if (auto* d = satzin(bezierpool, slot)) strich(k, d);
            break;
        case oaPolygon:
        case oaSpline:
            if (auto* d = satzin(polygonpool, slot)) strich(k, d);
            break;
        case oaVerlauf:
            // Gradients share the polygon record but expose only part of it: pen and line type
            // stay null and read as 1.
            if (auto* d = satzin(polygonpool, slot)) {
                k.farbe = &d->farbe;
                k.transparenz = &d->transparenz;
                ebene(k, d);
            }
            break;
        case oaBemassung:
            if (auto* d = satzin(vermassungspool, slot)) {
                k.farbe = &d->farbe;
                // A dimension gives its pen but no line type, so stiftsetzen, which asks for the
                // line type, leaves it alone.
                k.stift = &d->masslinienstift;
                ebene(k, d);
            }
            break;
        case oaText:
            if (auto* d = satzin(textpool, slot)) {
                k.farbe = &d->farbe;
                ebene(k, d);
            }
            break;
        case oaFliestext:
            if (auto* d = satzin(fliestextpool, slot)) {
                k.farbe = &d->farbe1;
                ebene(k, d);
            }
            break;
        case oaGruppenanfang:
            if (auto* d = satzin(gruppenpool, slot)) ebene(k, d);
            break;
        case oaBitmap:
        case oaFuellung:
            if (auto* d = satzin(bitmappool, slot)) ebene(k, d);
            break;
        case oaMetafile:
            if (auto* d = satzin(metafilepool, slot)) ebene(k, d);
            break;
        // Kinds not listed, group end markers among them, have no attributes here and so read as
        // lying on the current layer and sublayer.
        default:
            break;
    }
    return k;
}

// Arcs, polygons, splines and Bézier curves: the kinds that can be areas.
bool flaechenart(TObjektart a) {
    return a == oaBogen || a == oaPolygon || a == oaSpline || a == oaBezier;
}

bool speicherleer() {
    return objektanzahl == 0;
}

std::uint8_t stiftfarbindex(std::uint8_t stift) {
    return stift <= maxstifte ? stift : 0;
}

// Selected, or partly selected while the range functions are on.
bool alsmarkiertgezeigt(std::int32_t slot) {
    return markierungen[slot] == 1 ||
           (teilmarkierungen[slot] == 1 && aufgezogenerrahmenzeigen == 1);
}

// A layer whose second sublayer has no name counts as undivided, so nothing on it is greyed by
// sublayer.
bool hatzweitefolie(std::uint8_t planteil) {
    return planteil <= maxplanteile && !folienamen[planteil][2].isEmpty();
}

struct Lage {
    std::uint8_t planteil, folie;
};

Lage lagevon(const Objektkopf& k) {
    if (!k.planteil) return {aktplanteil, aktfolie};
    // A stored 0 reads as 1. The casts are needed because the conditional yields an int, which the
    // braces would refuse to narrow.
    return {std::uint8_t(*k.planteil ? *k.planteil : 1), std::uint8_t(*k.folie ? *k.folie : 1)};
}

// Greying of the object colour: the object's own sublayer counts against the
// active sublayer of its layer.
bool objektgrau(Lage l) {
    if (l.planteil != aktplanteil && planteilgrau == 1) return true;
    if (foliegrau != 1 || !hatzweitefolie(l.planteil)) return false;
    if (l.planteil != aktplanteil) return aktivefolie[l.planteil] != l.folie;
    return l.folie != aktfolie;
}

// Greying of border and gradient colours: any other layer greys them.
bool randgrau(Lage l) {
    // Example with foliegrau 1, planteilgrau 0 and aktplanteil 1: an object on sublayer 2 of a
    // divided layer 3 whose active sublayer is 2 keeps its own colour in objektgrau, but its
    // border turns grey here.
    if (planteilgrau != 1 && foliegrau != 1) return false;
    if (druckaktiv == 1) return false;
    if (l.planteil != aktplanteil && planteilgrau == 1) return true;
    if (foliegrau != 1 || !hatzweitefolie(l.planteil)) return false;
    return l.planteil != aktplanteil || l.folie != aktfolie;
}

bool gespeichertefarbezeigen() {
    return stiftbreitenzeigen == 1 || (aktwerkzeug == 120 && neuzeichnenlaeuft == 0);
}

// The snapshot of the selection-wide setters; none on an empty store.
void attributundosichern(bool auchimdialog) {
    // Has to run before the first change. auchimdialog lifts only the dialog condition; while
    // sammelaenderung is 1 no snapshot is taken either way.
    if (sammelaenderung == 1 || (infodialogoffen == 1 && !auchimdialog)) return;
    undosichern();
}

// Calls f for every selected slot of the live list.
template <class F>
void fuerauswahl(F&& f) {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] == 1) f(i);
}

}  // namespace

void attribute_init() {
    bildschraffurnamen.clear();
    bildtexturnamen.clear();
    gewaehlteschraffurname.clear();
    transparenzvorhanden = 0;
    markierungsfarbeaktiv = 0;
}

void clrschraffurbezeichnung(QString& name) {
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.replace(QLatin1Char('?'), QLatin1Char('-'));
    name.replace(QLatin1Char('*'), QLatin1Char('x'));
    // Undoes the dot rule for the ending: "Holz/1.5.QSC" becomes "Holz-1_5_QSC" and then
    // "Holz-1_5.QSC". The match is case-sensitive, so ".qsc" stays "_qsc". Cleaning a name twice
    // changes nothing more.
    name.replace(QLatin1String("_QSC"), QLatin1String(".QSC"));
}

// ---- Layer ---------------------------------------------------------------------

void folielesen(std::int32_t slot, std::uint8_t& folie) {
    folie = lagevon(kopf(slot)).folie;
}

void planteillesen(std::int32_t slot, std::uint8_t& planteil) {
    planteil = lagevon(kopf(slot)).planteil;
}

void planteilsetzen(std::int32_t slot, std::uint8_t planteil) {
    if (Objektkopf k = kopf(slot); k.planteil) *k.planteil = planteil;
}

void foliesetzen(std::int32_t slot, std::uint8_t folie) {
    if (Objektkopf k = kopf(slot); k.folie) *k.folie = folie;
}

// ---- Colour and pen --------------------------------------------------------------

void farbelesen(std::int32_t slot, std::int32_t& farbe) {
    // The stored colour is no selection colour, so the flag that anzeigefarbelesen may have set is
    // cleared. Without a colour attribute farbe keeps the caller's value.
    markierungsfarbeaktiv = 0;
    if (Objektkopf k = kopf(slot); k.farbe) farbe = *k.farbe;
}

void farbesetzen(std::int32_t slot, std::int32_t farbe) {
    Objektkopf k = kopf(slot);
    // Gradients take their colours through verlauffarbensetzen.
    if (!k.farbe || k.art == oaVerlauf) return;
    if (istlinienart(k.art) && hilfslinientyp(*k.linientyp)) return;
    *k.farbe = farbe;
}

void objektfarbesetzen(std::int32_t slot, std::int32_t farbe) {
    if (!speicherleer()) farbesetzen(slot, farbe);
}

void stiftlesen(std::int32_t slot, std::uint8_t& stift) {
    Objektkopf k = kopf(slot);
    stift = k.stift ? *k.stift : 1;
}

// For area kinds a pen with the top bit set is kept: 200 is -56 as a signed byte and is not
// overwritten. Line kinds keep their pen when they are help lines.
void stiftsetzen(std::int32_t slot, std::uint8_t stift) {
    if (speicherleer()) return;
    Objektkopf k = kopf(slot);
    if (!k.linientyp) return;  // only the line kinds and the area kinds
    if (istlinienart(k.art)) {
        if (!hilfslinientyp(*k.linientyp)) *k.stift = stift;
    } else if (static_cast<std::int8_t>(*k.stift) >= 0) {
        *k.stift = stift;
    }
}

// ---- Line type ---------------------------------------------------------------------

namespace {
// Drawing gets the stored type; only with a dialog open and no drawing under way are numbers
// shifted. 75 exceeds 69 and becomes 36, -75 becomes -36, 175 exceeds 169 and becomes 136, while
// 120 stays. What is read here may thus differ from what is stored.
TLinientyp gezeigterlinientyp(const Objektkopf& k) {
    const int t = k.linientyp ? *k.linientyp : 1;
    int r = t;
    if (infodialogoffen == 1 && bildaufbauaktiv == 0 && vorschauzeichnet == 0) {
        // The dialogs list the millimetre dash types right behind the others.
        const int grenze = std::abs(t) < 100 ? 69 : 169;
        if (t > grenze) r = t - 39;
        if (t < -grenze) r = t + 39;
    }
    return static_cast<TLinientyp>(r);
}
}  // namespace

void linientyplesen(std::int32_t slot, TLinientyp& typ) {
    typ = gezeigterlinientyp(kopf(slot));
}

void strichattributelesen(std::int32_t slot, Strichattribute& a) {
    const Objektkopf k = kopf(slot);
    markierungsfarbeaktiv = 0;
    if (k.farbe) a.farbe = *k.farbe;
    const Lage l = lagevon(k);
    a.planteil = l.planteil;
    a.folie = l.folie;
    a.stift = k.stift ? *k.stift : 1;
    a.linientyp = gezeigterlinientyp(k);
}

// The sign that marks an area is kept: line kinds refuse a negative type, and for the others a
// type that is zero or negative is replaced only under the tools 120 and 140. Help lines among the
// line kinds keep their type.
void linientypsetzen(std::int32_t slot, TLinientyp typ) {
    if (speicherleer()) return;
    Objektkopf k = kopf(slot);
    if (!k.linientyp) return;
    if (istlinienart(k.art)) {
        // A line may become a help line across the view: the index must know.
        if (!hilfslinientyp(*k.linientyp) && typ >= 0) {
            *k.linientyp = typ;
            slotgeaendert(slot);
        }
    } else if (*k.linientyp > 0 || aktwerkzeug == 120 || aktwerkzeug == 140) {
        *k.linientyp = typ;
    }
}

bool hilfsliniepruefen(std::int32_t slot) {
    TLinientyp t = 1;
    linientyplesen(slot, t);
    return hilfslinientyp(t);
}

bool linientypenpruefen() {
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        // Takes the stored type, not the one linientyplesen gives: with a dialog open a stored 95
        // would read as 56 and be missed.
        if (Objektkopf k = kopf(i); k.linientyp && std::abs(int(*k.linientyp)) > 90) return true;
    }
    return false;
}

// A negative type marks an area. Taking the absolute value first means that a second call changes
// nothing: 3 and -3 both give -3. Polygons are left as they are.
void flaechesetzen(std::int32_t slot) {
    Objektkopf k = kopf(slot);
    if (k.art == oaBogen || k.art == oaBezier || k.art == oaSpline)
        if (k.linientyp) *k.linientyp = static_cast<TLinientyp>(-std::abs(int(*k.linientyp)));
}

// Not an exact reverse for Bézier curves: an arc goes from -3 back to 3, a Bézier curve gets type
// 1 whatever it had.
void flaecheaufheben(std::int32_t slot) {
    Objektkopf k = kopf(slot);
    if (!k.linientyp) return;
    if (k.art == oaBogen || k.art == oaSpline)
        *k.linientyp = static_cast<TLinientyp>(std::abs(int(*k.linientyp)));
    else if (k.art == oaBezier)
        *k.linientyp = 1;
}

// ---- Hatch, border, texture, transparency --------------------------------------------

void schraffursetzen(std::int32_t slot, QString name) {
    // Cleaned before it is stored and compared, so "A.B" and "A_B" make one entry in the list.
    clrschraffurbezeichnung(name);
    if (Objektkopf k = kopf(slot); k.flaeche) k.flaeche->schraffurname = name;
    // No name is no hatch: nothing to list or to write into the drawing.
    if (!name.isEmpty() && !bildschraffurnamen.contains(name)) bildschraffurnamen.append(name);
}

// For kinds without area attributes name keeps the caller's value, so it has to be passed in empty
// if that is to mean no hatch.
void schraffurlesen(std::int32_t slot, QString& name) {
    if (Objektkopf k = kopf(slot); k.flaeche) name = k.flaeche->schraffurname;
}

void randsetzen(std::int32_t slot, std::uint8_t rand) {
    if (Objektkopf k = kopf(slot); k.flaeche) k.flaeche->rand = rand;
}

void randlesen(std::int32_t slot, std::uint8_t& rand) {
    Objektkopf k = kopf(slot);
    rand = k.flaeche ? k.flaeche->rand : 0;
}

void randfarbesetzen(std::int32_t slot, std::int32_t farbe) {
    if (Objektkopf k = kopf(slot); k.flaeche) k.flaeche->randfarbe = farbe;
}

void randfarbelesen(std::int32_t slot, std::int32_t& farbe) {
    Objektkopf k = kopf(slot);
    farbe = k.flaeche ? k.flaeche->randfarbe : 0;
}

// A negative nummer or a skalierung of 0 leaves that field as it is: -1 and 50 change the scale
// only. A nummer of 0 is stored.
void textursetzen(std::int32_t slot, std::int16_t nummer, std::uint8_t skalierung) {
    Objektkopf k = kopf(slot);
    if (!k.flaeche) return;
    if (nummer >= 0) k.flaeche->texturnummer = nummer;
    if (skalierung != 0) k.flaeche->texturskalierung = skalierung;
}

void texturlesen(std::int32_t slot, std::int16_t& nummer, std::uint8_t& skalierung) {
    if (Objektkopf k = kopf(slot); k.flaeche) {
        nummer = k.flaeche->texturnummer;
        skalierung = k.flaeche->texturskalierung;
    }
    if (skalierung == 0) skalierung = 100;
}

void transparenzsetzen(std::int32_t slot, std::uint8_t wert) {
    if (Objektkopf k = kopf(slot); k.transparenz) *k.transparenz = wert;
}

void transparenzlesen(std::int32_t slot, std::uint8_t& wert) {
    Objektkopf k = kopf(slot);
    wert = k.transparenz ? *k.transparenz : 0;
}

// ---- Display colours --------------------------------------------------------------

void anzeigefarbelesen(std::int32_t slot, std::int32_t& farbe) {
    // The selection colour wins over the stored or pen colour and over greying;
    // markierungsfarbeaktiv tells afterwards whether it was used.
    const Objektkopf k = kopf(slot);
    const bool markiert = slot >= 1 && slot <= objektende && alsmarkiertgezeigt(slot);
    if (markiert && markierungsfarbeaus == 0 && exportaktiv == 0 && symbolvorschauaktiv == 0 &&
        markierungsfarbe < 3) {
        farbe = markierungsfarben[markierungsfarbe];
        markierungsfarbeaktiv = 1;
    } else {
        markierungsfarbeaktiv = 0;
        if (gespeichertefarbezeigen()) {
            if (k.farbe) farbe = *k.farbe;
        } else {
            farbe = stiftfarben[stiftfarbindex(k.stift ? *k.stift : 1)];
        }
        if ((planteilgrau == 1 || foliegrau == 1) && druckaktiv == 0 && exportaktiv == 0 &&
            objektgrau(lagevon(k)))
            farbe = grau;
    }
    // Comes last and beats everything above, but leaves markierungsfarbeaktiv as it was set.
    if (werkzeugmarkierung == 1) farbe = werkzeugmarkierungsfarbe;
}

void randanzeigefarbelesen(std::int32_t slot, std::int32_t& farbe) {
    farbe = 0;
    if (slot < 1 || slot > objektende) return;
    if (alsmarkiertgezeigt(slot) && markierungsfarbeaus == 0 && symbolvorschauaktiv == 0 &&
        exportaktiv == 0 && markierungsfarbe < 3) {
        farbe = markierungsfarben[markierungsfarbe];
        return;
    }
    const Objektkopf k = kopf(slot);
    if (gespeichertefarbezeigen())
        farbe = k.flaeche ? k.flaeche->randfarbe : 0;
    else
        farbe = stiftfarben[stiftfarbindex(k.stift ? *k.stift : 1)];
    if (randgrau(lagevon(k))) farbe = grau;
}

void verlaufanzeigefarbenlesen(std::int32_t slot, std::int32_t& farbe1, std::int32_t& farbe2) {
    if (slot < 1 || slot > objektende) return;
    // Both colours become the same, so a selected gradient shows as one flat colour.
    if (alsmarkiertgezeigt(slot) && markierungsfarbeaus == 0 && markierungsfarbe < 3) {
        farbe1 = farbe2 = markierungsfarben[markierungsfarbe];
        return;
    }
    verlauffarbenlesen(slot, farbe1, farbe2);
    if (randgrau(lagevon(kopf(slot)))) farbe1 = farbe2 = grau;
}

// ---- Selection-wide setters ----------------------------------------------------------

void teilneuzeichnenvorbereiten() {
    // Two negative coordinates mean that no cross is shown. They are reset after the call because
    // another XOR drawing would bring the cross back.
    if (vorschaux >= 0 || vorschauy >= 0) {
        // Drawing the cross once more in XOR erases it.
        hookrufen(shellhooks.fadenkreuzzeichnen, vorschaux, vorschauy);
        vorschaux = -1.0;
        vorschauy = -1.0;
    }
    neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    teilneuzeichnen = 1;
}

void auswahlstiftsetzen() {
    if (!speicherleer()) {
        attributundosichern(false);
        fuerauswahl([](std::int32_t i) {
            Objektkopf k = kopf(i);
            if (!k.linientyp) return;
            const bool hilfslinie = hilfslinientyp(*k.linientyp);
            const bool negativ = static_cast<std::int8_t>(*k.stift) < 0;
            // Line kinds change unless they are help lines; the others change unless their pen is
            // negative as a signed byte or they are arcs with a help line type.
            if (istlinienart(k.art) ? !hilfslinie : !negativ && !(k.art == oaBogen && hilfslinie))
                *k.stift = aktstift;
        });
    }
    teilneuzeichnenvorbereiten();
}

void auswahlschraffursetzen() {
    // An empty name means no hatch was chosen: hatched areas keep theirs.
    if (!speicherleer() && !gewaehlteschraffurname.isEmpty()) {
        attributundosichern(false);
        fuerauswahl([](std::int32_t i) {
            // Areas without a hatch are left alone; the new name goes through schraffursetzen,
            // which cleans and lists it.
            Objektkopf k = kopf(i);
            if (k.flaeche && !k.flaeche->schraffurname.isEmpty())
                schraffursetzen(i, gewaehlteschraffurname);
        });
    }
    teilneuzeichnenvorbereiten();
    hookrufen(shellhooks.neuzeichnen);
}

void auswahltransparenzsetzen(std::uint8_t wert) {
    if (!speicherleer()) {
        // The information dialogs' own snapshot does not cover this change.
        attributundosichern(true);
        fuerauswahl([wert](std::int32_t i) {
            // Goes by kind and not by the sign of the line type, so unfilled outlines take the
            // value too.
            const TObjektart a = objektarten[i];
            if (flaechenart(a) || a == oaVerlauf) transparenzsetzen(i, wert);
        });
    }
    teilneuzeichnenvorbereiten();
}

// A negative colour means keep: with -1 and 255 the first colour is read and written back, the
// second becomes 255. Both are read first because verlauffarbensetzen takes the pair.
void auswahlverlauffarbensetzen(std::int32_t farbe1, std::int32_t farbe2) {
    if (speicherleer()) return;
    attributundosichern(false);
    fuerauswahl([=](std::int32_t i) {
        const TObjektart a = objektarten[i];
        if (a != oaVerlauf && a != oaFliestext) return;
        std::int32_t f1 = 0, f2 = 0;
        verlauffarbenlesen(i, f1, f2);
        verlauffarbensetzen(i, farbe1 >= 0 ? farbe1 : f1, farbe2 >= 0 ? farbe2 : f2);
    });
}

// With alle 1 areas whose texture number is 0 are changed as well; otherwise only areas that
// already have a number. As with the gradient colours, no redraw is prepared here.
void auswahltextursetzen(std::int16_t nummer, std::uint8_t skalierung, std::uint8_t alle) {
    if (speicherleer()) return;
    attributundosichern(false);
    fuerauswahl([=](std::int32_t i) {
        Objektkopf k = kopf(i);
        if (!k.flaeche || (k.flaeche->texturnummer == 0 && alle != 1)) return;
        textursetzen(i, nummer, skalierung);
    });
}

// The object store: every object of the drawing, as numbered slots in drawing
// order (slot 1 is drawn first) with parallel per-slot arrays, and one pool of
// records per family of kinds. Slot numbers are the only handle other code
// has on an object. This unit owns the slot list, the pools, the point
// buffers and the geometric adders; undo lives in undo.h, the other record
// kinds in their own units.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "model/auswahl.h"  // auswahlaufheben, for the callers of the store
#include "model/global.h"
#include "model/objektdaten.h"
#include "model/raumindex.h"
#include "platform/largememory.h"

// ---- Pools ----------------------------------------------------------------

// Cells 1..kapazitaet; a free cell holds no record. Small plain records are
// kept inline, the others behind a pointer each. Cells live in fixed blocks of
// a power of two just above the growth step, so growing adds one block and
// never moves a record: a million lines would otherwise be copied (and their
// memory touched) about twice over, and a record reference held across an
// append would dangle.
template <class T>
class Objektpool {
    static constexpr bool inlinegespeichert = std::is_trivially_copyable_v<T>;

public:
    // schritt: cells added by one growth; fehlerstufe: the number of the
    // "Kernelfehler" reported when that growth fails.
    Objektpool(std::int32_t schritt, int fehlerstufe)
        : schritt_(schritt),
          fehlerstufe_(fehlerstufe),
          blockbits_(std::bit_width(static_cast<std::uint32_t>(schritt))) {}

    std::int32_t kapazitaet() const { return kapazitaet_; }
    std::int32_t schritt() const { return schritt_; }
    int fehlerstufe() const { return fehlerstufe_; }

    bool belegt(std::int32_t i) const {
        if (i < 1 || i > kapazitaet_) return false;
        if constexpr (inlinegespeichert)
            return belegt_[i] != 0;
        else
            return zelle(i) != nullptr;
    }

    // The record of a cell, or nullptr when the cell is free or out of range.
    T* satz(std::int32_t i) {
        if (!belegt(i)) return nullptr;
        if constexpr (inlinegespeichert)
            return &zelle(i);
        else
            return zelle(i).get();
    }
    const T* satz(std::int32_t i) const { return const_cast<Objektpool*>(this)->satz(i); }

    // Puts a new record into a free cell.
    T& anlegen(std::int32_t i, T wert = T{}) {
        if constexpr (inlinegespeichert) {
            zelle(i) = wert;
            belegt_[i] = 1;
        } else {
            zelle(i) = std::make_unique<T>(std::move(wert));
        }
        // Step over the taken run behind it too, or a pool with many holes
        // would rescan that run on every append (quadratic snapshots).
        if (i == ersterfrei_) {
            ++ersterfrei_;
            while (ersterfrei_ <= kapazitaet_ && belegt(ersterfrei_)) ++ersterfrei_;
        }
        return *satz(i);
    }

    void freigeben(std::int32_t i) {
        if (!belegt(i)) return;
        if constexpr (inlinegespeichert) {
            zelle(i) = T{};
            belegt_[i] = 0;
        } else {
            zelle(i).reset();
        }
        if (i < ersterfrei_) ersterfrei_ = i;
    }

    // Grows by one step (throws std::bad_alloc when memory runs out).
    void vergroessern() {
        std::size_t neu = static_cast<std::size_t>(kapazitaet_) + schritt_ + 1;
        while (bloecke_.size() << blockbits_ < neu) bloecke_.push_back(neuerblock());
        if constexpr (inlinegespeichert) belegt_.resize(neu, 0);
        kapazitaet_ += schritt_;
    }

    void leeren() {
        bloecke_.clear();
        bloecke_.shrink_to_fit();
        if constexpr (inlinegespeichert) {
            belegt_.clear();
            belegt_.shrink_to_fit();
        }
        kapazitaet_ = 0;
        ersterfrei_ = 1;
    }

    // The first free cell at or above ab, or 0 when none is below the
    // capacity. Every cell below ersterfrei_ is taken, so the search may
    // start there.
    std::int32_t freiezelle(std::int32_t ab) const {
        std::int32_t i = ab < ersterfrei_ ? ersterfrei_ : (ab < 1 ? 1 : ab);
        for (; i <= kapazitaet_; ++i)
            if (!belegt(i)) return i;
        return 0;
    }

private:
    using Zelle = std::conditional_t<inlinegespeichert, T, std::unique_ptr<T>>;
    Zelle& zelle(std::int32_t i) const {
        const auto u = static_cast<std::uint32_t>(i);
        return bloecke_[u >> blockbits_][u & ((1u << blockbits_) - 1)];
    }

    // Plain records live in zero-filled large blocks (zero bytes are an empty
    // record), the others in ordinary arrays of empty pointers.
    struct Blockfreigabe {
        void operator()(Zelle* block) const {
            if constexpr (inlinegespeichert)
                platform::freeLarge(block, bytes);
            else
                delete[] block;
        }
        std::size_t bytes = 0;
    };
    using Block = std::unique_ptr<Zelle[], Blockfreigabe>;

    Block neuerblock() const {
        const std::size_t zellen = std::size_t{1} << blockbits_;
        if constexpr (inlinegespeichert) {
            const std::size_t bytes = zellen * sizeof(Zelle);
            return Block(static_cast<Zelle*>(platform::allocateLarge(bytes)), Blockfreigabe{bytes});
        } else {
            return Block(new Zelle[zellen](), Blockfreigabe{});
        }
    }

    std::vector<Block> bloecke_;
    std::vector<std::uint8_t> belegt_;  // inline records only
    std::int32_t kapazitaet_ = 0;
    std::int32_t ersterfrei_ = 1;
    std::int32_t schritt_;
    int fehlerstufe_;
    int blockbits_;
};

inline Objektpool<TLiniendaten> linienpool{32767, 3};
inline Objektpool<tbogendaten> bogenpool{2047, 4};
inline Objektpool<Tbezierdaten> bezierpool{2047, 5};
inline Objektpool<Tpolygondaten> polygonpool{1023, 6};
inline Objektpool<Ttextdaten> textpool{1023, 7};
inline Objektpool<tmessdaten> vermassungspool{1023, 8};
inline Objektpool<tgruppendaten> gruppenpool{4095, 9};
inline Objektpool<TBitmapdaten> bitmappool{1023, 10};
inline Objektpool<Tfliestextdaten> fliestextpool{1023, 11};
inline Objektpool<TMetafiledaten> metafilepool{1023, 12};

inline constexpr std::int32_t slotschritt = 65535;

// Calls f with the pool that holds the records of a kind; kinds without a
// record (group end, free cells) call nothing and give false.
template <class F>
bool mitpool(TObjektart art, F&& f) {
    switch (art) {
        case oaLinie:
        case oaWandlinie:
        case oaWand:
        case oaSchraffurlinie:
        case oaLinie15:
            f(linienpool);
            return true;
        case oaBogen:
            f(bogenpool);
            return true;
        case oaBezier:
            f(bezierpool);
            return true;
        case oaPolygon:
        case oaSpline:
        case oaVerlauf:
            f(polygonpool);
            return true;
        case oaText:
            f(textpool);
            return true;
        case oaFliestext:
            f(fliestextpool);
            return true;
        case oaBemassung:
            f(vermassungspool);
            return true;
        case oaGruppenanfang:
            f(gruppenpool);
            return true;
        case oaBitmap:
        case oaFuellung:
            f(bitmappool);
            return true;
        case oaMetafile:
            f(metafilepool);
            return true;
        default:
            return false;
    }
}

// ---- Slot list ------------------------------------------------------------

inline std::int32_t objektanzahl = 0;
inline std::int32_t objektende = 0;
inline std::int32_t slotkapazitaet = 0;
inline std::uint8_t zeichnunggeaendert = 0;
inline std::uint8_t auswahlvorhanden = 0;
inline std::uint8_t auswahlvorhandensicherung = 0;  // saved by auswahlsichern

// Per-slot arrays, cells 0..slotkapazitaet (cell 0 unused).
inline std::vector<std::uint8_t> objektarten;
inline std::vector<std::int32_t> poolindizes;
inline std::vector<std::uint8_t> markierungen;
inline std::vector<std::int8_t> undostufen;
inline std::vector<std::int8_t> undotauschstufen;
inline std::vector<std::uint8_t> markierungsicherung;
inline std::vector<std::uint8_t> teilmarkierungen;
inline std::vector<std::uint8_t> ausblendflags;
inline std::vector<std::uint8_t> zeichenflags;
inline std::vector<std::uint8_t> fangflags;
inline std::vector<std::uint8_t> fangbereichfeld;
inline std::vector<std::uint8_t> gruppenmarkierungsicherung;

// Applies f to every per-slot array. Whatever moves, grows or clears slots
// goes through this, so no per-slot value can be left behind.
template <class F>
void fuerjedeslotspalte(F&& f) {
    f(objektarten);
    f(poolindizes);
    f(markierungen);
    f(undostufen);
    f(undotauschstufen);
    f(markierungsicherung);
    f(teilmarkierungen);
    f(ausblendflags);
    f(zeichenflags);
    f(fangflags);
    f(fangbereichfeld);
    f(gruppenmarkierungsicherung);
}

// The frame dragged with the pointer tool: x1, y1, x2, y2 in stored units.
inline std::array<double, 4> aufgezogenerrahmen{};

// Group state that the store itself resets.
inline std::uint8_t gruppenbildung = 0;

// ---- Point buffers --------------------------------------------------------

inline constexpr int punktpuffergroesse = 32768;
using Punktpuffer = std::array<double, punktpuffergroesse>;
inline std::array<Punktpuffer, 11> punktpuffer{};  // buffers 1..10
inline Punktpuffer& punktex = punktpuffer[1];
inline Punktpuffer& punktey = punktpuffer[2];
inline std::uint16_t punktanzahl = 0;
inline std::uint16_t verlaufpunktanzahl = 0;

// ---- Per-slot accessors (no range check: the caller passes 1..objektende) --

inline std::uint8_t objekttyplesen(std::int32_t s) {
    return objektarten[s];
}
inline void objekttypsetzen(std::int32_t s, std::uint8_t art) {
    objektarten[s] = art;
    speichergeaendert();
}
inline std::int8_t undostufelesen(std::int32_t s) {
    return undostufen[s];
}
inline void undostufesetzen(std::int32_t s, std::int8_t v) {
    undostufen[s] = v;
}
inline std::int8_t undotauschstufelesen(std::int32_t s) {
    return undotauschstufen[s];
}
inline void undotauschstufesetzen(std::int32_t s, std::int8_t v) {
    undotauschstufen[s] = v;
}
inline std::uint8_t markierunglesen(std::int32_t s) {
    return markierungen[s];
}
inline void markierungsetzen(std::int32_t s, std::uint8_t v) {
    markierungen[s] = v;
    sicherungswerkzeug = -1;  // the next undo snapshot must be taken
}
inline std::uint8_t fixiertlesen(std::int32_t s) {
    return ausblendflags[s];
}
inline void fixiertsetzen(std::int32_t s, std::uint8_t v) {
    ausblendflags[s] = v;
}
inline std::uint8_t teilmarkierunglesen(std::int32_t s) {
    return teilmarkierungen[s];
}
inline void teilmarkierungsetzen(std::int32_t s, std::uint8_t v) {
    teilmarkierungen[s] = v;
}
inline std::uint8_t gezeichnetlesen(std::int32_t s) {
    return zeichenflags[s];
}
inline void gezeichnetsetzen(std::int32_t s, std::uint8_t v) {
    zeichenflags[s] = v;
}
inline std::uint8_t fangbarlesen(std::int32_t s) {
    return fangflags[s];
}
inline void fangbarsetzen(std::int32_t s, std::uint8_t v) {
    fangflags[s] = v;
}

// True while the slot's object is alive at the current undo step.
bool objektlebt(std::int32_t slot);

// The record of a slot, or nullptr when the slot holds another kind.
TLiniendaten* liniensatz(std::int32_t slot);
tbogendaten* bogensatz(std::int32_t slot);
Tbezierdaten* beziersatz(std::int32_t slot);
Tpolygondaten* polygonsatz(std::int32_t slot);  // kinds 3, 5 and 6
Ttextdaten* textsatz(std::int32_t slot);
Tfliestextdaten* fliestextsatz(std::int32_t slot);
tmessdaten* vermassungssatz(std::int32_t slot);
tgruppendaten* gruppensatz(std::int32_t slot);
TBitmapdaten* bitmapsatz(std::int32_t slot);  // kinds 16 and 39
TMetafiledaten* metafilesatz(std::int32_t slot);

// ---- Store operations ------------------------------------------------------

bool punktimrechteck(double x, double y);
void objektspeicher_init();
// Growers; false (after the failure has been reported) when memory ran out.
bool objektlistevergroessern();
// Room for n more slots behind objektende in one growth of every per-slot
// array, for a reader that knows roughly how many objects follow. false when
// memory ran out; that is not reported (appending grows as before).
bool slotsreservieren(std::int32_t n);
bool linienpoolvergroessern();
bool bogenpoolvergroessern();
bool bezierpoolvergroessern();
bool polygonpoolvergroessern();
bool textpoolvergroessern();
bool fliestextpoolvergroessern();
bool vermassungspoolvergroessern();
bool gruppenpoolvergroessern();
bool bitmappoolvergroessern();
bool metafilepoolvergroessern();

void objektdatenfreigeben(std::int32_t slot);
void objektentfernen(std::int32_t slot);
void auswahlentfernen();
void alleobjekteloeschen();

// ---- Append protocol (for the adders of every kind) -----------------------

// Appends a slot of the given kind with a fresh record in the pool and
// returns its number, or 0 when memory ran out (reported). Marks the drawing
// changed when aendern is true. The record is default-initialised; the adder
// fills it through the returned slot.
std::int32_t objektanhaengen(TObjektart art, bool aendern = true);

// Frees the records of every slot for which entfernen(slot) holds (tested on
// 1..bis) and closes the gaps in one pass; every per-slot value moves with its
// slot, the cells behind the new end are cleared. Returns how many went.
template <class P>
std::int32_t slotsauskaemmen(std::int32_t bis, P&& entfernen);

// Moves the slots [von, objektende] up by n places (the arrays grow first when
// needed) and clears the n freed cells; false when memory ran out.
bool slotsaufruecken(std::int32_t von, std::int32_t n);

// Copies every per-slot value of slot von to slot nach.
void slotkopieren(std::int32_t von, std::int32_t nach);

// ---- Geometric adders -----------------------------------------------------

void linieanfuegen(std::int32_t farbe, double x1, double y1, double x2, double y2);
void linie3danfuegen(std::int32_t farbe, double x1, double y1, double z1, double x2, double y2,
                     double z2);
void linieanfuegen_typ11(std::int32_t farbe, double x1, double y1, double x2, double y2);
void linieanfuegen_typ12(std::int32_t farbe, double x1, double y1, double x2, double y2);
void linieanfuegen_typ14(std::int32_t farbe, double x1, double y1, double x2, double y2);
void linieanfuegen_typ15(std::int32_t farbe, double x1, double y1, double x2, double y2);
void leerlinieanfuegen();
void boganfuegen(std::int32_t farbe, double mx, double my, double rx, double ry, float anfang,
                 float ende, float drehung);
void polygonanfuegen(std::int32_t farbe);
void splineanfuegen(std::int32_t farbe);
void verlaufanfuegen(std::uint8_t art, std::int32_t farbe1, std::int32_t farbe2, std::uint8_t flaga,
                     std::uint8_t flagb);
void bezieranfuegen(std::int32_t farbe, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4);

// The angle rule of arcs: start = end gives 0..360, the end follows the
// start, both are brought below 360 and the span to at most 360.
void bogenwinkelnormalisieren(float& anfang, float& ende);

// ---- Geometry readers and setters (stored units) --------------------------

inline std::int32_t polygonkante = 1;  // edge read for polygons, 1-based

void linienkoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2);
void linie3dlesen(std::int32_t slot, double& x1, double& y1, double& z1, double& x2, double& y2,
                  double& z2);
void linienkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2);
void boglesen(std::int32_t slot, double& mx, double& my, double& rx, double& ry, float& anfang,
              float& ende, float& drehung);
float bogendrehunglesen(std::int32_t slot);
void bogensetzen(std::int32_t slot, double mx, double my, double rx, double ry, float anfang,
                 float ende, float drehung);
void bogenwinkelsetzen(std::int32_t slot, float anfang, float ende, float drehung);
void bezierlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                 double& y3, double& x4, double& y4);
void bezierkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                             double x3, double y3, double x4, double y4);
void polygonlesen(std::int32_t slot, std::uint16_t& anzahl);
void polygonpunktelesen(std::int32_t slot, std::uint16_t& anzahl);
void zweitpolygonlesen(std::int32_t slot, std::uint16_t& anzahl);
std::uint16_t polygonzweitanzahllesen(std::int32_t slot);
void polygonpunktesetzen(std::int32_t slot, std::uint16_t anzahl);
void splineartsetzen(std::int32_t slot, std::uint8_t art);
void splineartlesen(std::int32_t slot, std::uint8_t& art);
void verlauffarbenlesen(std::int32_t slot, std::int32_t& farbe1, std::int32_t& farbe2);
void verlauffarbensetzen(std::int32_t slot, std::int32_t farbe1, std::int32_t farbe2);
void verlaufartlesen(std::int32_t slot, std::uint8_t& art, std::uint8_t& flaga,
                     std::uint8_t& flagb);
void verlaufartsetzen(std::int32_t slot, std::uint8_t art, std::uint8_t flaga, std::uint8_t flagb);
void polygonzulinien(std::int32_t slot);

// ---- Template implementation ----------------------------------------------

template <class P>
std::int32_t slotsauskaemmen(std::int32_t bis, P&& entfernen) {
    speichergeaendert();
    std::int32_t w = 1;
    std::int32_t wegvorne = 0;  // removed slots inside the live part
    const std::int32_t ende = objektende;
    for (std::int32_t r = 1; r <= ende; ++r) {
        if (r <= bis && entfernen(r)) {
            objektdatenfreigeben(r);
            if (r <= objektanzahl) ++wegvorne;
            continue;
        }
        if (w != r) slotkopieren(r, w);
        ++w;
    }
    fuerjedeslotspalte(
        [&](auto& spalte) { std::fill(spalte.begin() + w, spalte.begin() + ende + 1, 0); });
    const std::int32_t weg = ende - (w - 1);
    objektende -= weg;
    objektanzahl = std::min(objektanzahl - wegvorne, objektende);
    return weg;
}

/*
 * Keeps the objects of a drawing in numbered slots: parallel arrays hold kind, pool index and
 * flags, while the geometry lies in one pool per group of kinds. Slots 1 to objektanzahl form the
 * live part and slots up to objektende follow behind it, so structural changes must keep both
 * counts and the arrays in step. An adder passes through objektanhaengen, which finds a pool cell
 * and a slot, then fetches the record by slot and fills it. Readers and setters use the same
 * record lookup, which yields null when the slot's kind does not fit. Line, arc and Bézier adders
 * convert through zoomfaktor and the origin; the setters take stored coordinates.
 */
#include "model/vektorenverwaltung.h"

#include <QString>
#include <cmath>
#include <new>

#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vermassung.h"
#include "platform/messagebox.h"

namespace {

// True while objektspeicher_init runs: a failed growth then only reports.
bool speicherinitlaeuft = false;

// Out of memory while growing: at start-up the stage reports and the next
// one runs; later the emergency save takes over once the shell provides it.
void speicherfehler(int stufe) {
    // During initialisation the message box is used even if the shell already provides the
    // emergency save, because the remaining growth stages still have to run.
    if (!speicherinitlaeuft && shellhooks.notsicherung) {
        shellhooks.notsicherung();
        return;
    }
    platform::errorBox(QStringLiteral("Kernelfehler %1").arg(stufe));
}

// Turns bad_alloc into a false result after reporting it under the pool's own stage number, so
// callers only need to stop and must not report again.
template <class T>
bool poolvergroessern(Objektpool<T>& pool) {
    try {
        pool.vergroessern();
        return true;
    } catch (const std::bad_alloc&) {
        speicherfehler(pool.fehlerstufe());
        return false;
    }
}

// The first free cell at or above ab; the pool grows as often as needed.
// 0 when memory ran out.
template <class T>
std::int32_t zellebeschaffen(Objektpool<T>& pool, std::int32_t ab) {
    // Ends when a cell turns up or growth fails; each round without a hit enlarges the pool once.
    for (;;) {
        std::int32_t z = pool.freiezelle(ab);
        if (z != 0) return z;
        // Must run before the growth, while kapazitaet() is still the old value. With ab = 1 and
        // capacity 100 the next search starts at 101, so the full cells are not scanned again. An
        // ab already beyond the capacity stays, and the pool grows until it reaches it.
        if (ab <= pool.kapazitaet()) ab = pool.kapazitaet() + 1;
        if (!poolvergroessern(pool)) return 0;
    }
}

// A pool index means something only within the pool of the slot's kind. Callers therefore pass the
// kind test in passt, and without a match the pool is not consulted at all.
template <class T>
T* satzvon(Objektpool<T>& pool, std::int32_t slot, bool passt) {
    return passt ? pool.satz(poolindizes[slot]) : nullptr;
}

// Slot 0 is never valid, which lets 0 serve as the failure result of the append functions. The
// limit is objektende, not objektanzahl, so the slots behind the live part are reachable too.
bool slotgueltig(std::int32_t slot) { return slot >= 1 && slot <= objektende; }

// From input to stored coordinates: with zoomfaktor 0.5 and ursprungx 10, a value of 40 is stored
// as 30. Values that are already stored must not pass through here again.
double speicherx(double v) { return v * zoomfaktor + ursprungx; }
double speichery(double v) { return v * zoomfaktor + ursprungy; }

}  // namespace

// ---- Records by slot -------------------------------------------------------

bool objektlebt(std::int32_t slot) {
    // At current step 3 a byte of 2 counts as alive, 4 belongs to an undone step, -2 is removed
    // and 0 is free. The slot is not range-checked here, so the caller must pass an index inside
    // the arrays.
    std::int8_t s = undostufen[slot];
    return s >= 1 && s <= aktundostufe;
}

// Accepts every kind that istlinienart recognises, since these share one pool. Like the lookups
// below, it gives null for an invalid slot or a foreign kind, so the result doubles as a kind
// test.
TLiniendaten* liniensatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(linienpool, s, istlinienart(objektarten[s])) : nullptr;
}
tbogendaten* bogensatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(bogenpool, s, objektarten[s] == oaBogen) : nullptr;
}
Tbezierdaten* beziersatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(bezierpool, s, objektarten[s] == oaBezier) : nullptr;
}
// Polygons, splines and gradients share this pool. A non-null result therefore does not tell which
// of them it is; code meant for one kind has to check objektarten as well, as splineartsetzen and
// verlaufartsetzen do.
Tpolygondaten* polygonsatz(std::int32_t s) {
    if (!slotgueltig(s)) return nullptr;
    TObjektart a = objektarten[s];
    return satzvon(polygonpool, s, a == oaPolygon || a == oaSpline || a == oaVerlauf);
}
Ttextdaten* textsatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(textpool, s, objektarten[s] == oaText) : nullptr;
}
Tfliestextdaten* fliestextsatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(fliestextpool, s, objektarten[s] == oaFliestext) : nullptr;
}
tmessdaten* vermassungssatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(vermassungspool, s, objektarten[s] == oaBemassung) : nullptr;
}
tgruppendaten* gruppensatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(gruppenpool, s, objektarten[s] == oaGruppenanfang) : nullptr;
}
// Bitmaps and fills share one pool, so both kinds are let through.
TBitmapdaten* bitmapsatz(std::int32_t s) {
    if (!slotgueltig(s)) return nullptr;
    TObjektart a = objektarten[s];
    return satzvon(bitmappool, s, a == oaBitmap || a == oaFuellung);
}
TMetafiledaten* metafilesatz(std::int32_t s) {
    return slotgueltig(s) ? satzvon(metafilepool, s, objektarten[s] == oaMetafile) : nullptr;
}

// ---- Store operations ------------------------------------------------------

bool punktimrechteck(double x, double y) {
    // The comparisons are strict: a point exactly on the frame counts as outside. The frame must
    // be ordered with r[0] below r[2] and r[1] below r[3], otherwise no point matches.
    const auto& r = aufgezogenerrahmen;
    return x > r[0] && x < r[2] && y > r[1] && y < r[3];
}

// Adds one fixed growth step to all slot arrays. They hold one entry more than slotkapazitaet
// because slot numbers start at 1 and entry 0 lies unused in front.
bool objektlistevergroessern() {
    try {
        const std::int32_t neu = slotkapazitaet + slotschritt;
        // New cells are value-initialised: kind 0, pool index 0, every flag 0.
        fuerjedeslotspalte([&](auto& spalte) { spalte.resize(static_cast<std::size_t>(neu) + 1); });
        // Raised only after every array has grown; the catch branch relies on the old value to
        // bring back those that were already enlarged.
        slotkapazitaet = neu;
        return true;
    } catch (const std::bad_alloc&) {
        // Keep every array at the old capacity so that they stay parallel.
        fuerjedeslotspalte(
            [&](auto& spalte) { spalte.resize(static_cast<std::size_t>(slotkapazitaet) + 1); });
        speicherfehler(2);
        return false;
    }
}

// Makes room for n further slots in one go; a negative n counts as 0. Unlike
// objektlistevergroessern, a failure is returned without a report or an emergency save.
bool slotsreservieren(std::int32_t n) {
    const std::int64_t ziel = std::int64_t{objektende} + std::max(n, 0) + 1;
    if (ziel < slotkapazitaet) return true;
    // Whole growth steps, so the capacity stays what appending would make it.
    const std::int64_t schritte = (ziel - slotkapazitaet) / slotschritt + 1;
    // The result always lies above ziel. With capacity 1000, a step of 500 and ziel 1000, one step
    // gives 1500; with ziel 1500 two steps give 2000. The 64-bit arithmetic keeps the sum from
    // overflowing before the limit test below.
    const std::int64_t neu = slotkapazitaet + schritte * slotschritt;
    if (neu > INT32_MAX - 1) return true;  // appending reports the limit itself
    try {
        fuerjedeslotspalte([&](auto& spalte) { spalte.resize(static_cast<std::size_t>(neu) + 1); });
        slotkapazitaet = static_cast<std::int32_t>(neu);
        return true;
    } catch (const std::bad_alloc&) {
        fuerjedeslotspalte(
            [&](auto& spalte) { spalte.resize(static_cast<std::size_t>(slotkapazitaet) + 1); });
        return false;
    }
}

bool linienpoolvergroessern() { return poolvergroessern(linienpool); }
bool bogenpoolvergroessern() { return poolvergroessern(bogenpool); }
bool bezierpoolvergroessern() { return poolvergroessern(bezierpool); }
bool polygonpoolvergroessern() { return poolvergroessern(polygonpool); }
bool textpoolvergroessern() { return poolvergroessern(textpool); }
bool fliestextpoolvergroessern() { return poolvergroessern(fliestextpool); }
bool vermassungspoolvergroessern() { return poolvergroessern(vermassungspool); }
bool gruppenpoolvergroessern() { return poolvergroessern(gruppenpool); }
bool bitmappoolvergroessern() { return poolvergroessern(bitmappool); }
bool metafilepoolvergroessern() { return poolvergroessern(metafilepool); }

// Empties the whole store and gives every array and pool its first growth step. A failed stage
// does not stop the others: speicherfehler has shown its number by then, which is why the results
// of the growth calls are not looked at.
void objektspeicher_init() {
    speichergeaendert();
    speicherinitlaeuft = true;
    gruppenbildung = 0;
    slotkapazitaet = 0;
    // clear() alone would keep the memory reserved; shrink_to_fit() asks for its release.
    // slotkapazitaet is already 0 here, so the growth below starts from nothing and ends at
    // exactly one step.
    fuerjedeslotspalte([](auto& spalte) {
        spalte.clear();
        spalte.shrink_to_fit();
    });
    auto leeren = [](auto& pool) { pool.leeren(); };
    leeren(linienpool);
    leeren(bogenpool);
    leeren(bezierpool);
    leeren(polygonpool);
    leeren(textpool);
    leeren(fliestextpool);
    leeren(vermassungspool);
    leeren(gruppenpool);
    leeren(bitmappool);
    leeren(metafilepool);
    objektlistevergroessern();
    linienpoolvergroessern();
    bogenpoolvergroessern();
    bezierpoolvergroessern();
    polygonpoolvergroessern();
    textpoolvergroessern();
    vermassungspoolvergroessern();
    gruppenpoolvergroessern();
    bitmappoolvergroessern();
    fliestextpoolvergroessern();
    metafilepoolvergroessern();
    objektanzahl = 0;
    objektende = 0;
    aktundostufe = 0;
    // A ZVG import's leader gap belongs to that drawing only.
    masspfeilabstand = 0.0;
    speicherinitlaeuft = false;
    // The shell's handler may throw; that is reported here and does not leave the initialisation.
    try {
        hookrufen(shellhooks.ansichtenloeschen);
    } catch (...) {
        platform::errorBox(QStringLiteral("Kernelfehler 13"));
    }
}

// Releases only the record; the slot itself and its kind stay. The index is set to 0 because the
// freed cell can go to another object, whose record this slot would otherwise reach.
void objektdatenfreigeben(std::int32_t slot) {
    speichergeaendert();
    if (!slotgueltig(slot)) return;
    mitpool(objektarten[slot], [&](auto& pool) { pool.freigeben(poolindizes[slot]); });
    poolindizes[slot] = 0;
}

// Copies the array entries including the pool index, not the record. Both slots then refer to the
// same record, so the caller must overwrite or clear one of them before anything is released. nach
// has to lie within the capacity.
void slotkopieren(std::int32_t von, std::int32_t nach) {
    speichergeaendert();
    fuerjedeslotspalte([&](auto& spalte) { spalte[nach] = spalte[von]; });
}

// Opens a gap of n zeroed slots at von. With objektende 5, von 3 and n 2, slots 3 to 5 move to 5
// to 7, slots 3 and 4 become empty and objektende is 7. objektanzahl is left alone, so a caller
// filling the gap with live objects must raise it.
bool slotsaufruecken(std::int32_t von, std::int32_t n) {
    speichergeaendert();
    if (n <= 0) return true;
    while (objektende + n >= slotkapazitaet)
        if (!objektlistevergroessern()) return false;
    fuerjedeslotspalte([&](auto& spalte) {
        auto anfang = spalte.begin() + von;
        auto ende = spalte.begin() + objektende + 1;
        // Source and target overlap towards higher indices, hence the copy from the back; a
        // forward copy would overwrite slots not yet moved.
        std::copy_backward(anfang, ende, ende + n);
        std::fill(anfang, anfang + n, 0);
    });
    objektende += n;
    return true;
}

// Removes a slot for good, without a way back through undo. All later slots move down by one, so
// remembered slot numbers above it no longer fit and a loop going upwards would skip the
// successor.
void objektentfernen(std::int32_t slot) {
    speichergeaendert();
    if (slot <= 0 || objektanzahl == 0 || slot > objektende) return;
    // Has to come before the arrays close up, as it needs the slot's own kind and pool index.
    objektdatenfreigeben(slot);
    fuerjedeslotspalte([&](auto& spalte) {
        std::copy(spalte.begin() + slot + 1, spalte.begin() + objektende + 1,
                  spalte.begin() + slot);
        // Without clearing the old last slot, its pool index would remain as a second reference to
        // the record that has just moved down with its neighbour.
        spalte[objektende] = 0;
    });
    --objektende;
    // A slot behind the live part shortens only objektende.
    if (slot <= objektanzahl) --objektanzahl;
    if (objektanzahl > objektende) objektanzahl = objektende;
}

// Drops the marked objects from the store itself, whereas auswahlloeschen only sets their step
// bytes so that undo can bring them back. It does nothing unless auswahlvorhanden is 1, even if
// marks are set.
void auswahlentfernen() {
    if (auswahlvorhanden != 1) return;
    speicherumbau = 1;
    slotsauskaemmen(objektanzahl, [](std::int32_t s) { return markierungen[s] != 0; });
    auswahlvorhanden = 0;
    // An inverted box stands for an empty selection: the first point compared with it replaces
    // both minimum and maximum.
    auswahlxmin = auswahlymin = 1'000'000.0;
    auswahlxmax = auswahlymax = -1'000'000.0;
    speicherumbau = 0;
    auswahlaufheben();
}

// Releases every record, including those of slots behind the live part. The arrays and their
// capacity stay for reuse.
void alleobjekteloeschen() {
    speichergeaendert();
    for (std::int32_t i = 1; i <= objektende; ++i) {
        objektdatenfreigeben(i);
        markierungen[i] = markierungsicherung[i] = teilmarkierungen[i] = ausblendflags[i] = 0;
    }
    // The counts fall only after the loop, because objektdatenfreigeben refuses slots above
    // objektende.
    objektanzahl = 0;
    objektende = 0;
    auswahlvorhanden = auswahlvorhandensicherung = 0;
}

// ---- Append ----------------------------------------------------------------

namespace {

// Makes room for a new last live slot; 0 when memory ran out.
std::int32_t neuerslot() {
    // Room is made before any count changes, so a failure leaves the list as it was.
    if (objektende + 1 >= slotkapazitaet)
        while (objektende + 1 >= slotkapazitaet)
            if (!objektlistevergroessern()) return 0;
    // Nothing lies behind the live part, so the list is simply extended at its end.
    if (objektende == objektanzahl) {
        ++objektanzahl;
        objektende = objektanzahl;
        return objektanzahl;
    }
    // Slots behind the live end move up one place to free the cell.
    speichergeaendert();
    // With objektanzahl 5 and objektende 8, slots 6 to 8 move to 7 to 9 and slot 6 is cleared and
    // returned. The new object thus stays the last live one, and the slots behind it keep their
    // order.
    const std::int32_t alteende = objektende;
    const std::int32_t frei = objektanzahl + 1;
    fuerjedeslotspalte([&](auto& spalte) {
        std::copy_backward(spalte.begin() + frei, spalte.begin() + alteende + 1,
                           spalte.begin() + alteende + 2);
        spalte[frei] = 0;
    });
    ++objektende;
    ++objektanzahl;
    return objektanzahl;
}

// The order makes failure harmless: a cell is looked up first, then a slot is taken, and the
// record is created last. If either is missing, neither a slot without a record nor a record
// without a slot is left behind.
template <class T>
std::int32_t anhaengenin(Objektpool<T>& pool, TObjektart art, std::int32_t ab) {
    std::int32_t zelle = zellebeschaffen(pool, ab);
    if (zelle == 0) return 0;
    std::int32_t slot = neuerslot();
    if (slot == 0) return 0;
    objektarten[slot] = art;
    pool.anlegen(zelle);
    poolindizes[slot] = zelle;
    return slot;
}

}  // namespace

// The common entry for appending. On success the new slot equals objektanzahl, which
// linieanfuegen_art and polygonzulinien rely on; on failure the result is 0 and objektanzahl is
// unchanged. The undo bytes are not stamped here; undoneuesobjekt does that.
std::int32_t objektanhaengen(TObjektart art, bool aendern) {
    std::int32_t slot = 0;
    // A group end carries no data of its own, so it gets a slot with pool index 0 and no pool is
    // asked.
    if (art == oaGruppenende) {
        slot = neuerslot();
        if (slot != 0) {
            objektarten[slot] = art;
            poolindizes[slot] = 0;
        }
    } else {
        // Lines search near the previous line's cell, the other pools from 1.
        std::int32_t ab = 1;
        if (istlinienart(art) && objektanzahl >= 2 && objektarten[objektanzahl - 1] == oaLinie)
            ab = poolindizes[objektanzahl - 1];
        mitpool(art, [&](auto& pool) { slot = anhaengenin(pool, art, ab); });
    }
    if (slot != 0 && aendern) zeichnunggeaendert = 1;
    return slot;
}

// ---- Geometric adders ------------------------------------------------------

namespace {

// Appends a line from input coordinates and stamps it with the current attributes; null when
// memory ran out.
TLiniendaten* neuelinie(std::int32_t farbe, double x1, double y1, double z1, double x2, double y2,
                        double z2) {
    std::int32_t slot = objektanhaengen(oaLinie);
    if (slot == 0) return nullptr;
    // This changes the global setting, not just this line: objects added later see type 1 too. For
    // polygons a type below 1 means a filled area, which a line cannot be.
    if (aktlinientyp < 1) aktlinientyp = 1;
    TLiniendaten& d = *liniensatz(slot);
    d.x1 = speicherx(x1);
    d.y1 = speichery(y1);
    d.z1 = z1 * zoomfaktor + ursprungz;
    d.x2 = speicherx(x2);
    d.y2 = speichery(y2);
    d.z2 = z2 * zoomfaktor + ursprungz;
    d.farbe = farbe;
    d.linientyp = aktlinientyp;
    d.stift = aktstift;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    return &d;
}

// Appends an ordinary line and then changes its kind. The success test matters: after a failed
// append objektanzahl still names the previous object, which would be retyped instead.
void linieanfuegen_art(TObjektart art, std::int32_t farbe, double x1, double y1, double x2,
                       double y2) {
    if (neuelinie(farbe, x1, y1, 0, x2, y2, 0)) objekttypsetzen(objektanzahl, art);
}

// Copies the working polygon out of the buffers into a record, never more
// points than a buffer holds.
void punkteuebernehmen(Tpolygondaten& d, int anzahl, int zellen) {
    // assign discards whatever the record held, including the per-point values in punkte, which
    // all restart at 0. zellen must be at least anzahl; the callers pass one more, so a zero cell
    // follows the last point.
    d.x.assign(zellen, 0.0);
    d.y.assign(zellen, 0.0);
    d.punkte.assign(zellen, 0);
    for (int i = 0; i < anzahl; ++i) {
        d.x[i] = punktex[i];
        d.y[i] = punktey[i];
    }
    d.anzahl = static_cast<std::uint16_t>(anzahl);
}

int pufferanzahl(int n) { return std::min(n, punktpuffergroesse); }

// Takes the current drawing attributes and makes the object opaque. Unlike neuelinie it leaves a
// line type below 1 as it is, so filled areas keep it.
template <class D>
void attributestempeln(D& d, std::int32_t farbe) {
    d.farbe = farbe;
    d.linientyp = aktlinientyp;
    d.stift = aktstift;
    d.folie = aktfolie;
    d.planteil = aktplanteil;
    d.transparenz = 0;
}

}  // namespace

// Height 0 is converted like any other value, so both ends are stored at ursprungz.
void linieanfuegen(std::int32_t farbe, double x1, double y1, double x2, double y2) {
    neuelinie(farbe, x1, y1, 0, x2, y2, 0);
}

void linie3danfuegen(std::int32_t farbe, double x1, double y1, double z1, double x2, double y2,
                     double z2) {
    neuelinie(farbe, x1, y1, z1, x2, y2, z2);
}

void linieanfuegen_typ11(std::int32_t f, double x1, double y1, double x2, double y2) {
    linieanfuegen_art(oaWandlinie, f, x1, y1, x2, y2);
}
void linieanfuegen_typ12(std::int32_t f, double x1, double y1, double x2, double y2) {
    linieanfuegen_art(oaWand, f, x1, y1, x2, y2);
}
void linieanfuegen_typ14(std::int32_t f, double x1, double y1, double x2, double y2) {
    linieanfuegen_art(oaSchraffurlinie, f, x1, y1, x2, y2);
}
void linieanfuegen_typ15(std::int32_t f, double x1, double y1, double x2, double y2) {
    linieanfuegen_art(oaLinie15, f, x1, y1, x2, y2);
}

// Adds a line whose coordinates are not set here, and does not mark the drawing as changed.
void leerlinieanfuegen() { objektanhaengen(oaLinie, false); }

// Brings two angles into a form with e not below s and a span of at most one turn. 350 and 10
// become 350 and 370; 10 and 800 become 10 and 80. Angles that are not finite give the full
// circle, and a negative start may stay negative.
void bogenwinkelnormalisieren(float& s, float& e) {
    if (!std::isfinite(s) || !std::isfinite(e)) {
        s = 0.0f;
        e = 360.0f;
        return;
    }
    // Far-off angles are first reduced to whole turns, so that the stepwise
    // rules below stay short (and end: a float stops changing by 360 at large
    // magnitudes).
    constexpr float weit = 1.0e6f;
    if (std::fabs(s) > weit) s = std::fmod(s, 360.0f);
    if (std::fabs(e) > weit) e = std::fmod(e, 360.0f);
    // Equal angles mean a full circle, not an empty arc. The test follows the reduction above, so
    // large angles that become equal there are covered as well.
    if (s == e) {
        s = 0.0f;
        e = 360.0f;
    }
    while (s > e) e += 360.0f;
    // Both angles drop together, which keeps the span: 400 and 500 become 40 and 140. The loop
    // stops once s is below 360, so 350 and 370 stay as they are.
    while (s >= 360.0f && e >= 360.0f) {
        s -= 360.0f;
        e -= 360.0f;
    }
    while (e - s > 360.0f) e -= 360.0f;
}

void boganfuegen(std::int32_t farbe, double mx, double my, double rx, double ry, float anfang,
                 float ende, float drehung) {
    // Tested before the append, so that a rejected arc leaves no slot or record behind.
    if (rx == 0.0 || ry == 0.0 || !std::isfinite(anfang) || !std::isfinite(ende)) return;
    std::int32_t slot = objektanhaengen(oaBogen);
    if (slot == 0) return;
    tbogendaten& d = *bogensatz(slot);
    d.mittex = speicherx(mx);
    d.mittey = speichery(my);
    // A negative input radius or scale would otherwise give a negative radius; the stored one is
    // kept positive.
    d.radiusx = std::fabs(rx * zoomfaktor);
    d.radiusy = std::fabs(ry * zoomfaktor);
    bogenwinkelnormalisieren(anfang, ende);
    d.anfangswinkel = anfang;
    d.endwinkel = ende;
    d.drehung = drehung;
    attributestempeln(d, farbe);
}

// Turns the working polygon in punktex and punktey into an object. The points are copied as they
// stand, without the conversion the line adders apply. On success punktanzahl is 0 and the buffers
// are ready for the next outline; if no slot is found, the working polygon is kept.
void polygonanfuegen(std::int32_t farbe) {
    std::int32_t slot = objektanhaengen(oaPolygon);
    if (slot == 0) return;
    Tpolygondaten& d = *polygonsatz(slot);
    int n = pufferanzahl(punktanzahl);
    // A filled area is closed by repeating its first point, while the
    // buffer has room for it.
    bool schliessen = n > 0 && aktlinientyp < 1 && n < punktpuffergroesse &&
                      (punktex[n - 1] != punktex[0] || punktey[n - 1] != punktey[0]);
    // Three corners of an open triangle become four points, the last equal to the first. An
    // outline that already ends on its first point gets no second copy.
    if (schliessen) {
        punktex[n] = punktex[0];
        punktey[n] = punktey[0];
        ++n;
    }
    punkteuebernehmen(d, n, n + 1);
    attributestempeln(d, farbe);
    punktanzahl = 0;
}

void splineanfuegen(std::int32_t farbe) {
    std::int32_t slot = objektanhaengen(oaSpline);
    if (slot == 0) return;
    Tpolygondaten& d = *polygonsatz(slot);
    int n = pufferanzahl(punktanzahl);
    // A repeated end point is dropped once: five points with the last two equal leave four. The
    // shortened count is written back to punktanzahl, which, unlike in polygonanfuegen, is not
    // reset afterwards.
    if (n >= 2 && punktex[n - 1] == punktex[n - 2] && punktey[n - 1] == punktey[n - 2]) {
        --n;
        punktanzahl = static_cast<std::uint16_t>(n);
    }
    punkteuebernehmen(d, n, n + 1);
    attributestempeln(d, farbe);
    d.splineart = 0;
}

void verlaufanfuegen(std::uint8_t art, std::int32_t farbe1, std::int32_t farbe2,
                     std::uint8_t flaga, std::uint8_t flagb) {
    std::int32_t slot = objektanhaengen(oaVerlauf);
    if (slot == 0) return;
    Tpolygondaten& d = *polygonsatz(slot);
    // For these three values the buffers hold two outlines: verlaufpunktanzahl is the total number
    // of points to copy, and punktanzahl goes into zweitanzahl. For the others punktanzahl is the
    // total and zweitanzahl is 0.
    const bool zweiumrisse = art == 7 || art == 57 || art == 107;
    int n = pufferanzahl(zweiumrisse ? verlaufpunktanzahl : punktanzahl);
    punkteuebernehmen(d, n, n + 1);
    d.zweitanzahl = zweiumrisse ? punktanzahl : 0;
    attributestempeln(d, farbe1);
    d.zweitfarbe = farbe2;
    // Works only because objektanhaengen has already entered the kind oaVerlauf; the setter
    // ignores other kinds.
    verlaufartsetzen(slot, art, flaga, flagb);
    punktanzahl = 0;
}

void bezieranfuegen(std::int32_t farbe, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4) {
    std::int32_t slot = objektanhaengen(oaBezier);
    if (slot == 0) return;
    Tbezierdaten& d = *beziersatz(slot);
    d.x1 = speicherx(x1);
    d.y1 = speichery(y1);
    d.x2 = speicherx(x2);
    d.y2 = speichery(y2);
    d.x3 = speicherx(x3);
    d.y3 = speichery(y3);
    d.x4 = speicherx(x4);
    d.y4 = speichery(y4);
    attributestempeln(d, farbe);
}

// ---- Geometry readers and setters -------------------------------------------

void linienkoordinatenlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2) {
    if (const TLiniendaten* d = liniensatz(slot)) {
        x1 = d->x1;
        y1 = d->y1;
        x2 = d->x2;
        y2 = d->y2;
        return;
    }
    // A polygon gives its edge from point n to point n + 1 (1-based).
    if (const Tpolygondaten* p = polygonsatz(slot)) {
        // polygonkante 3 reads indices 2 and 3. An edge number of 0 or one past the stored cells
        // fails the range test below.
        const int i = polygonkante - 1;
        if (i >= 0 && i + 1 < static_cast<int>(p->x.size())) {
            x1 = p->x[i];
            y1 = p->y[i];
            x2 = p->x[i + 1];
            y2 = p->y[i + 1];
        }
    }
}

void linie3dlesen(std::int32_t slot, double& x1, double& y1, double& z1, double& x2, double& y2,
                  double& z2) {
    const TLiniendaten* d = liniensatz(slot);
    if (!d) return;
    // Heights that are tiny, huge or not finite are returned as 0; 0.000001 becomes 0 while 2500
    // passes. The finiteness test is needed for NaN, for which both comparisons are false. The
    // record keeps its value.
    auto filter = [](double z) {
        double b = std::fabs(z);
        return (b < 0.00001 || b > 100'000'000.0 || !std::isfinite(z)) ? 0.0 : z;
    };
    x1 = d->x1;
    y1 = d->y1;
    x2 = d->x2;
    y2 = d->y2;
    z1 = filter(d->z1);
    z2 = filter(d->z2);
}

// Expects stored coordinates and writes them unchanged. The heights z1 and z2 keep their old
// values.
void linienkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2) {
    slotgeaendert(slot);
    if (TLiniendaten* d = liniensatz(slot)) {
        d->x1 = x1;
        d->y1 = y1;
        d->x2 = x2;
        d->y2 = y2;
    }
}

void boglesen(std::int32_t slot, double& mx, double& my, double& rx, double& ry, float& anfang,
              float& ende, float& drehung) {
    if (const tbogendaten* d = bogensatz(slot)) {
        mx = d->mittex;
        my = d->mittey;
        rx = d->radiusx;
        ry = d->radiusy;
        anfang = d->anfangswinkel;
        ende = d->endwinkel;
        drehung = d->drehung;
    }
}

// A result of 0 can mean an unrotated arc or a slot that is no arc.
float bogendrehunglesen(std::int32_t slot) {
    const tbogendaten* d = bogensatz(slot);
    return d ? d->drehung : 0.0f;
}

// Applies the same rules as boganfuegen, positive radii and normalised angles, but takes stored
// coordinates without scaling.
void bogensetzen(std::int32_t slot, double mx, double my, double rx, double ry, float anfang,
                 float ende, float drehung) {
    slotgeaendert(slot);
    tbogendaten* d = bogensatz(slot);
    if (!d) return;
    d->mittex = mx;
    d->mittey = my;
    d->radiusx = std::fabs(rx);
    d->radiusy = std::fabs(ry);
    bogenwinkelnormalisieren(anfang, ende);
    d->anfangswinkel = anfang;
    d->endwinkel = ende;
    d->drehung = drehung;
}

// Stores the angles exactly as given, without the normalisation in bogensetzen, so the caller has
// to supply them in the wanted form.
void bogenwinkelsetzen(std::int32_t slot, float anfang, float ende, float drehung) {
    slotgeaendert(slot);
    if (tbogendaten* d = bogensatz(slot)) {
        d->anfangswinkel = anfang;
        d->endwinkel = ende;
        d->drehung = drehung;
    }
}

void bezierlesen(std::int32_t slot, double& x1, double& y1, double& x2, double& y2, double& x3,
                 double& y3, double& x4, double& y4) {
    if (const Tbezierdaten* d = beziersatz(slot)) {
        x1 = d->x1, y1 = d->y1, x2 = d->x2, y2 = d->y2;
        x3 = d->x3, y3 = d->y3, x4 = d->x4, y4 = d->y4;
    }
}

void bezierkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                             double x3, double y3, double x4, double y4) {
    slotgeaendert(slot);
    if (Tbezierdaten* d = beziersatz(slot)) {
        d->x1 = x1, d->y1 = y1, d->x2 = x2, d->y2 = y2;
        d->x3 = x3, d->y3 = y3, d->x4 = x4, d->y4 = y4;
    }
}

namespace {

// Copies a record's points into two buffers, at most a buffer's worth.
bool punktekopieren(std::int32_t slot, Punktpuffer& px, Punktpuffer& py, std::uint16_t& anzahl) {
    // Besides the points it sets the global objektfarbe to the record's colour. For a slot without
    // a polygon record the count becomes 0, while buffers and colour stay unchanged.
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d) {
        anzahl = 0;
        return false;
    }
    // The smallest of the recorded count, both array lengths and the buffer size, so neither side
    // is overrun if they disagree.
    const int n = std::min({static_cast<int>(d->anzahl), static_cast<int>(d->x.size()),
                            static_cast<int>(d->y.size()), punktpuffergroesse});
    std::copy_n(d->x.begin(), n, px.begin());
    std::copy_n(d->y.begin(), n, py.begin());
    anzahl = static_cast<std::uint16_t>(n);
    objektfarbe = d->farbe;
    return true;
}

}  // namespace

void polygonlesen(std::int32_t slot, std::uint16_t& anzahl) {
    punktekopieren(slot, punktex, punktey, anzahl);
}

void polygonpunktelesen(std::int32_t slot, std::uint16_t& anzahl) {
    // Saved and put back because punktekopieren overwrites it; this is the only difference from
    // polygonlesen.
    const std::int32_t farbe = objektfarbe;
    punktekopieren(slot, punktex, punktey, anzahl);
    objektfarbe = farbe;
}

void zweitpolygonlesen(std::int32_t slot, std::uint16_t& anzahl) {
    // Goes to a different buffer pair than polygonlesen, but objektfarbe is overwritten here as
    // well.
    punktekopieren(slot, punktpuffer[3], punktpuffer[4], anzahl);
}

std::uint16_t polygonzweitanzahllesen(std::int32_t slot) {
    const Tpolygondaten* d = polygonsatz(slot);
    return d ? d->zweitanzahl : 0;
}

// Replaces the points with the first anzahl entries of the working buffers, limited to their size.
// Colours and zweitanzahl stay, while the per-point values are reset to 0.
void polygonpunktesetzen(std::int32_t slot, std::uint16_t anzahl) {
    slotgeaendert(slot);
    if (Tpolygondaten* d = polygonsatz(slot)) {
        const int n = pufferanzahl(anzahl);
        punkteuebernehmen(*d, n, n + 1);
    }
}

void splineartsetzen(std::int32_t slot, std::uint8_t art) {
    if (Tpolygondaten* d = polygonsatz(slot); d && objektarten[slot] == oaSpline) d->splineart = art;
}

void splineartlesen(std::int32_t slot, std::uint8_t& art) {
    if (const Tpolygondaten* d = polygonsatz(slot); d && objektarten[slot] == oaSpline)
        art = d->splineart;
}

// Two kinds carry a colour pair: gradients and flow text. For other slots the outputs stay as they
// were.
void verlauffarbenlesen(std::int32_t slot, std::int32_t& farbe1, std::int32_t& farbe2) {
    if (const Tpolygondaten* d = polygonsatz(slot); d && objektarten[slot] == oaVerlauf) {
        farbe1 = d->farbe;
        farbe2 = d->zweitfarbe;
    } else if (const Tfliestextdaten* f = fliestextsatz(slot)) {
        farbe1 = f->farbe1;
        farbe2 = f->farbe2;
    }
}

void verlauffarbensetzen(std::int32_t slot, std::int32_t farbe1, std::int32_t farbe2) {
    if (Tpolygondaten* d = polygonsatz(slot); d && objektarten[slot] == oaVerlauf) {
        d->farbe = farbe1;
        d->zweitfarbe = farbe2;
    } else if (Tfliestextdaten* f = fliestextsatz(slot)) {
        f->farbe1 = farbe1;
        f->farbe2 = farbe2;
    }
}

void verlaufartlesen(std::int32_t slot, std::uint8_t& art, std::uint8_t& flaga,
                     std::uint8_t& flagb) {
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d || objektarten[slot] != oaVerlauf) return;
    // One byte holds the type and two flags: 7 gives type 7 without flags, 57 gives type 7 with
    // flaga, and 157 gives type 7 with both.
    const std::uint8_t b = d->verlaufart;
    if (b <= 50) {
        art = b, flaga = 0, flagb = 0;
    } else if (b <= 150) {
        art = b - 50, flaga = 1, flagb = 0;
    } else {
        art = b - 150, flaga = 1, flagb = 1;
    }
}

void verlaufartsetzen(std::int32_t slot, std::uint8_t art, std::uint8_t flaga, std::uint8_t flagb) {
    Tpolygondaten* d = polygonsatz(slot);
    if (!d || objektarten[slot] != oaVerlauf) return;
    // The reverse of verlaufartlesen: type 7 with both flags becomes 7 + 50 + 100 = 157. flagb
    // counts only together with flaga. A type above 50 passed without flags is read back
    // differently, for example 57 as type 7 with flaga.
    int b = art;
    if (flaga == 1) {
        b += 50;
        if (flagb == 1) b += 100;
    }
    d->verlaufart = static_cast<std::uint8_t>(b);
}

// Appends one line per edge, so four points give three lines, drawn in aktfarbe and not in the
// polygon's colour. The polygon itself stays in place; removing it is up to the caller.
void polygonzulinien(std::int32_t slot) {
    const Tpolygondaten* d = polygonsatz(slot);
    if (!d || d->anzahl < 2) return;
    // The record may move when the line pool grows; copy the points first.
    const int n = std::min<int>(d->anzahl, static_cast<int>(d->x.size()));
    std::vector<double> xs(d->x.begin(), d->x.begin() + n), ys(d->y.begin(), d->y.begin() + n);
    for (int i = 0; i + 1 < n; ++i) {
        // linieanfuegen returns nothing, so an unchanged count is the sign of failure. The lines
        // appended before it remain.
        const std::int32_t vorher = objektanzahl;
        linieanfuegen(aktfarbe, 0, 0, 0, 0);
        if (objektanzahl == vorher) return;
        // The stored points are taken as they are; a trip through screen
        // values would not give them back bit for bit.
        linienkoordinatensetzen(objektanzahl, xs[i], ys[i], xs[i + 1], ys[i + 1]);
        // Enters the line as created in the current undo step. No step is begun here, so all the
        // lines belong to the step that is active on entry.
        undoneuesobjekt(objektanzahl);
    }
}

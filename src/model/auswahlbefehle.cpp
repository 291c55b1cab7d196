/*
 * Carries out the commands that change which objects are selected, by writing the per-slot flags
 * through markierungsetzen. Small predicates at the top answer whether one slot is of a kind or
 * has an attribute, and three loops take such a predicate to select, deselect or keep what
 * matches. The layer commands use a separate loop, which treats a qualifying group as a unit by
 * way of its begin marker. Groups are flat in the store: a begin marker, the members, an end
 * marker, so the loops track nesting with a counter while walking the slots upwards. Only
 * gruppeaufloesen changes the slot list itself, and it must take its undo snapshot before
 * planning.
 */
#include "model/auswahlbefehle.h"

#include <QString>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

using Bedingung = bool (*)(std::int32_t);

TLinientyp linientyp(std::int32_t slot) {
    // Starts at 1, so a slot for which the read delivers nothing counts as line type 1 rather than
    // as an area (negative) or a help line.
    TLinientyp typ = 1;
    linientyplesen(slot, typ);
    return typ;
}

bool linieoderbogen(std::int32_t slot) {
    return objektarten[slot] == oaLinie || objektarten[slot] == oaBogen;
}

bool hilfslinie(std::int32_t slot) {
    return linieoderbogen(slot) && hilfslinientyp(linientyp(slot));
}

// Arcs, Bezier curves, splines and polygons drawn as areas.
bool flaechenobjekt(std::int32_t slot) {
    // The negative line type is what marks an area. Plain lines are not among the kinds tested, so
    // they never count as one.
    const TObjektart art = objektarten[slot];
    const bool kurve = art == oaBogen || art == oaBezier || art == oaSpline || art == oaPolygon;
    return kurve && linientyp(slot) < 0;
}

// Splits the areas in two: schraffur and flaeche ask this question with opposite signs, so an area
// object belongs to exactly one of them.
bool schraffiert(std::int32_t slot) {
    QString name;
    schraffurlesen(slot, name);
    return !name.isEmpty();
}

bool schraffur(std::int32_t slot) {
    return flaechenobjekt(slot) && schraffiert(slot);
}
bool flaeche(std::int32_t slot) {
    return flaechenobjekt(slot) && !schraffiert(slot);
}

// Independent of the split into hatched and plain areas, so an object can match this as well as
// one of those two. The scale is read only because the call delivers both values.
bool textur(std::int32_t slot) {
    if (!flaechenobjekt(slot)) return false;
    std::int16_t nummer = 0;
    std::uint8_t skalierung = 0;
    texturlesen(slot, nummer, skalierung);
    return nummer != 0;
}

// Any value other than 0 counts, for the pictures as for the areas (their
// byte is not an area attribute); metafiles keep none.
bool transparent(std::int32_t slot) {
    const TObjektart art = objektarten[slot];
    if (art == oaBitmap || art == oaFuellung) {
        const TBitmapdaten* b = bitmapsatz(slot);
        // A picture slot without a record counts as opaque instead of being dereferenced.
        return b != nullptr && b->transparent != 0;
    }
    const bool mitbyte = art == oaPolygon || art == oaSpline || art == oaVerlauf ||
                         art == oaBogen || art == oaBezier;
    if (!mitbyte) return false;
    std::uint8_t wert = 0;
    transparenzlesen(slot, wert);
    return wert != 0;
}

bool linie(std::int32_t slot) {
    // Negative types pass too. Help line types start at 50, so type 49 still matches and type 60
    // does not.
    return objektarten[slot] == oaLinie && linientyp(slot) < 50;
}
// Takes arcs of every line type, help arcs and filled arcs included; nurkreis is the variant
// without help arcs.
bool kreis(std::int32_t slot) {
    return objektarten[slot] == oaBogen;
}
bool kurve(std::int32_t slot) {
    return objektarten[slot] == oaBezier || objektarten[slot] == oaSpline;
}
bool fliestext(std::int32_t slot) {
    return objektarten[slot] == oaFliestext;
}
bool bemassung(std::int32_t slot) {
    return objektarten[slot] == oaBemassung;
}
bool bitmap(std::int32_t slot) {
    return objektarten[slot] == oaBitmap;
}
bool fuellung(std::int32_t slot) {
    return objektarten[slot] == oaFuellung;
}
bool metafile(std::int32_t slot) {
    return objektarten[slot] == oaMetafile;
}
bool verlauf(std::int32_t slot) {
    return objektarten[slot] == oaVerlauf;
}

// What the keep-only commands keep of lines and arcs: no help lines.
bool nurlinie(std::int32_t slot) {
    return objektarten[slot] == oaLinie && !hilfslinientyp(linientyp(slot));
}
bool nurkreis(std::int32_t slot) {
    return objektarten[slot] == oaBogen && !hilfslinientyp(linientyp(slot));
}

bool strichobjekt(std::int32_t slot) {
    return linieoderbogen(slot) || kurve(slot);
}

bool farbe(std::int32_t slot) {
    const TObjektart art = objektarten[slot];
    // These kinds are rejected before the colour is read, so a group never matches through its
    // markers, only through its members.
    if (art == oaVerlauf || art == oaGruppenanfang || art == oaGruppenende || art == oaBitmap ||
        art == oaMetafile || art == oaFuellung)
        return false;
    std::int32_t f = 0;
    farbelesen(slot, f);
    return f == aktfarbe;
}

bool stift(std::int32_t slot) {
    if (!strichobjekt(slot)) return false;
    const TLinientyp typ = linientyp(slot);
    std::uint8_t s = 0;
    stiftlesen(slot, s);
    // Only line types 0 to 49 reach the pen comparison: negative types are areas, and 50 upwards
    // begins the help lines.
    return typ >= 0 && typ < 50 && s == aktstift;
}

bool linienstil(std::int32_t slot) {
    if (!strichobjekt(slot)) return false;
    const TLinientyp typ = linientyp(slot);
    // When the current line type is itself negative or a help line type, nothing can match.
    return typ >= 0 && !hilfslinientyp(typ) && typ == aktlinientyp;
}

bool istgruppenmarke(std::int32_t slot) {
    return objektarten[slot] == oaGruppenanfang || objektarten[slot] == oaGruppenende;
}

void rahmenloeschen() {
    hookrufen(shellhooks.rahmenloeschen);
}

// The slot of the end marker closing the group begun in anfang (alive markers
// counted), or objektanzahl.
std::int32_t gruppenende(std::int32_t anfang) {
    // Expects an alive begin marker in anfang. With begins in 10 and 12 and ends in 15 and 18 the
    // depth runs 1, 2, 1, 0, so 18 is returned and not the inner end 15.
    std::int32_t tiefe = 0;
    for (std::int32_t i = anfang; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        if (objektarten[i] == oaGruppenanfang) ++tiefe;
        if (objektarten[i] == oaGruppenende && --tiefe == 0) return i;
    }
    return objektanzahl;
}

// Selects the markers and the qualifying alive members of the group begun in
// anfang; returns its end.
template <class P>
std::int32_t gruppewaehlen(std::int32_t anfang, P&& passt) {
    // Nested markers are selected even when passt rejects them, so begin and end markers in the
    // selection stay paired. Members that fail passt stay as they were.
    const std::int32_t ende = gruppenende(anfang);
    for (std::int32_t i = anfang; i <= ende; ++i)
        if (objektlebt(i) && (istgruppenmarke(i) || passt(i))) markierungsetzen(i, 1);
    return ende;
}

// Layer or sublayer selection: qualifying objects, whole groups.
template <class P>
void lagewaehlen(P&& passt) {
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        // The begin marker decides for a group. If it fails passt, the walk goes on into the group
        // and tests the members one by one. End markers are skipped here because gruppewaehlen
        // sets them together with their begin.
        if (!objektlebt(i) || objektarten[i] == oaGruppenende || !passt(i)) continue;
        auswahlvorhanden = 1;
        if (objektarten[i] == oaGruppenanfang)
            i = gruppewaehlen(i, passt);
        else
            markierungsetzen(i, 1);
    }
}

void hilfslinienabwaehlenstill() {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] != 0 && hilfslinie(i)) markierungsetzen(i, 0);
}

// Deselects quietly: auswahlvorhanden is 0, so there is neither evaluation
// nor redraw.
void neuanfangen() {
    auswahlvorhanden = 0;
    auswahlaufheben();
    rahmenloeschen();
}

bool mauergruppe(std::int32_t slot) {
    QString name;
    gruppennamelesen(slot, name);
    // Blanks around the stored name are ignored, but upper and lower case must match.
    return name.trimmed() == QStringLiteral("Mauerlinien");
}

// The selection family; ohnemauern skips what lies in a wall group and tests
// pickability with the group depth as mode.
void sichtbareauswaehlen(Bedingung bedingung, bool ohnemauern = false) {
    // Cleared before the early return, so an empty store also ends with no selection.
    auswahlvorhanden = 0;
    if (objektanzahl <= 0) return;
    neuanfangen();
    std::int32_t tiefe = 0;
    bool mauer = false;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        // Taken before the counter moves: a begin marker is tested with the depth outside its
        // group, its end marker with the depth inside. The depth counts downwards, so top level is
        // 0, a member of a group -1 and a member of a nested group -2.
        const std::int32_t modus = ohnemauern ? tiefe : 0;
        if (objektarten[i] == oaGruppenanfang) {
            --tiefe;
            if (mauergruppe(i)) mauer = true;
        } else if (objektarten[i] == oaGruppenende) {
            ++tiefe;
            mauer = false;
        }
        // The flag is set just above, so the begin marker of a wall group is skipped along with
        // what follows it.
        if (ohnemauern && mauer) continue;
        if (bedingung(i) && objektanwaehlbar(i, modus)) {
            markierungsetzen(i, 1);
            // Set only on a hit; if nothing matches, the command ends with the old selection gone
            // and the flag at 0.
            auswahlvorhanden = 1;
        }
    }
}

// Always tests pickability with mode 0 and has no exception for wall groups. auswahlvorhanden is
// not updated, so it is current again only after the calling command has evaluated the selection.
void sichtbareabwaehlen(Bedingung bedingung) {
    rahmenloeschen();
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i) && bedingung(i) && objektanwaehlbar(i, 0)) markierungsetzen(i, 0);
}

void nurbehalten(Bedingung bedingung) {
    rahmenloeschen();
    // Neither life nor pickability is asked. Group markers fail each condition passed in here, so
    // they lose their flag while members of the kept kind stay selected.
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] != 0 && !bedingung(i)) markierungsetzen(i, 0);
}

void umschalten(std::int32_t slot) {
    markierungsetzen(slot, markierungen[slot] != 0 ? 0 : 1);
}

// Which selected slots dissolving removes; wall outlines become lines on the
// way.
std::vector<std::uint8_t> aufloesungplanen() {
    // One entry more than there are slots, because slots count from 1 and serve directly as index;
    // entry 0 stays unused.
    std::vector<std::uint8_t> weg(std::size_t(objektanzahl) + 1, 0);
    const bool alle = untergruppenaufloesen == 1;
    // Number of selected groups open at the current slot. Begin markers are tested before counting
    // up and end markers before counting down, so the outermost pair is seen with 0 and 1. For an
    // outer group in 3 to 8 with an inner one in 5 to 7, slots 3 and 8 are marked while 5 and 7
    // stay, unless subgroups are dissolved too.
    std::int32_t n = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (markierungen[i] == 0) continue;
        switch (objektarten[i]) {
            case oaWand:
                // Changes the store already during planning, which is why the undo snapshot has to
                // be taken before this function runs.
                if (n == 1 || alle) objekttypsetzen(i, oaLinie);
                break;
            case oaWandlinie:
                if (n == 1 || alle) weg[i] = 1;
                break;
            case oaGruppenanfang:
                if (n == 0 || alle) weg[i] = 1;
                ++n;
                break;
            case oaGruppenende:
                if (n == 1 || alle) weg[i] = 1;
                --n;
                break;
            default:
                break;
        }
    }
    return weg;
}

}  // namespace

void auswahlbefehle_init() {
    symbolslotanzahl = 0;
    einfuegemodus = 0;
    einfuegebeginn = 0;
    untergruppenaufloesen = 0;
    ebeneverschieben = 0;
    massstabumrechnung = 0;
}

void allesauswaehlen() {
    std::int32_t von = 1;
    if (symbolbearbeitung != 0) {
        von = symbolslotanzahl + 1;
    } else {
        if (objektanzahl <= 0) return;
        if (ladenaktiv == 0) {
            // While a file is loading, the existing selection is kept and added to; edit mode does
            // not deselect either.
            auswahlaufheben();
            rahmenloeschen();
        }
        if (einfuegemodus != 0) von = einfuegebeginn + 1;
    }
    // The lower bound keeps slot 0 out whatever the start values are. With symbolslotanzahl at 40,
    // edit mode starts at slot 41.
    for (std::int32_t i = std::max(von, 1); i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        markierungsetzen(i, 1);
        auswahlvorhanden = 1;
    }
}

void gruppeaufloesen() {
    if (auswahlvorhanden != 1) return;
    // Removing markers and wall lines must be undoable: the snapshot keeps
    // their old state.
    undosichern();
    // The plan is indexed by the slot numbers before compaction, so it must be complete before
    // slotsauskaemmen starts.
    const std::vector<std::uint8_t> weg = aufloesungplanen();
    speicherumbau = 1;
    slotsauskaemmen(objektanzahl, [&weg](std::int32_t s) {
        return s < std::int32_t(weg.size()) && weg[std::size_t(s)] != 0;
    });
    speicherumbau = 0;
    zeichnunggeaendert = 1;
    // auswahlvorhanden is still 1 here, so this call also evaluates and redraws, now on the
    // compacted store.
    auswahlaufheben();
    rahmenloeschen();
}

void auswahlfixieren() {
    for (std::int32_t i = 1; i <= objektende; ++i)
        if (markierungen[i] != 0) fixiertsetzen(i, 1);
}

void fixierungaufheben() {
    // Runs to objektende and asks neither for selection nor for life, so undo copies are released
    // as well.
    for (std::int32_t i = 1; i <= objektende; ++i) fixiertsetzen(i, 0);
}

void unterebeneauswaehlen(std::uint8_t folie) {
    auswahlvorhanden = 0;
    if (objektanzahl <= 0) return;
    neuanfangen();
    lagewaehlen([folie](std::int32_t slot) {
        std::uint8_t p = 1, f = 1;
        planteillesen(slot, p);
        folielesen(slot, f);
        return p == aktplanteil && f == folie;
    });
    // Done after the selection, so help lines inside selected groups are dropped too.
    if (ebeneverschieben == 1) hilfslinienabwaehlenstill();
}

void ebeneauswaehlen(std::uint8_t planteil, std::uint8_t filter) {
    // The layer number indexes the sublayer tables below, so anything outside 1 to maxplanteile
    // must be turned away first.
    if (objektanzahl <= 0 || planteil < 1 || planteil > maxplanteile) return;
    rahmenloeschen();
    lagewaehlen([&](std::int32_t slot) {
        std::uint8_t p = 1, f = 1;
        planteillesen(slot, p);
        folielesen(slot, f);
        if (p != planteil) return false;
        // With a filter, a sublayer counts as shown if it is the layer's active one, if display
        // mode 1 is set, or if mode 2 is set and its own switch is on. In mode 2 on layer 2,
        // sublayer 5 thus needs foliesichtbar[2][5] unless it is active. The check against
        // maxfolien must stay before that lookup, as it bounds the index.
        return filter == 0 || f == aktivefolie[planteil] || folienanzeigemodus[planteil] == 1 ||
               (folienanzeigemodus[planteil] == 2 && f <= maxfolien &&
                foliesichtbar[planteil][f] == 1);
    });
    // Walks the whole store, so help lines that were selected before this call, on other layers
    // too, are deselected as well.
    if (hilfslinienaufebenen == 0 && massstabumrechnung == 0) hilfslinienabwaehlenstill();
}

void auswahlumkehren() {
    rahmenloeschen();
    std::int32_t tiefe = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        // Asked before the depth changes, so a begin marker is judged by the depth outside its
        // group.
        const bool anwaehlbar = objektanwaehlbar(i, tiefe);
        const TObjektart art = objektarten[i];
        if (art == oaGruppenende) ++tiefe;
        if (art == oaGruppenanfang) --tiefe;
        // A group that is not pickable as a whole is not skipped: the walk enters it with the
        // lowered depth and judges its members singly.
        if (!anwaehlbar) continue;
        auswahlvorhanden = 1;
        if (art != oaGruppenanfang) {
            if (art != oaGruppenende) umschalten(i);
            continue;
        }
        const std::int32_t ende = gruppenende(i);
        for (std::int32_t k = i; k <= ende; ++k) umschalten(k);
        // The group's markers cancel out in the depth.
        ++tiefe;
        // Continues behind the end marker, so its depth step is never made in this loop; that is
        // why the depth was put back by hand.
        i = ende;
    }
}

void hilfslinienauswaehlen() {
    sichtbareauswaehlen(hilfslinie);
}
void linienauswaehlen() {
    sichtbareauswaehlen(linie);
}
void kreiseauswaehlen() {
    sichtbareauswaehlen(kreis);
}
void kurvenauswaehlen() {
    sichtbareauswaehlen(kurve);
}
void texteauswaehlen() {
    sichtbareauswaehlen(fliestext);
}
void bemassungenauswaehlen() {
    sichtbareauswaehlen(bemassung);
}
void bitmapsauswaehlen() {
    sichtbareauswaehlen(bitmap);
}
void fuellungenauswaehlen() {
    sichtbareauswaehlen(fuellung);
}
void metafilesauswaehlen() {
    sichtbareauswaehlen(metafile);
}
void verlaeufeauswaehlen() {
    sichtbareauswaehlen(verlauf);
}
void schraffurenauswaehlen() {
    sichtbareauswaehlen(schraffur, true);
}
void texturenauswaehlen() {
    sichtbareauswaehlen(textur);
}
void transparenzenauswaehlen() {
    sichtbareauswaehlen(transparent, true);
}
void flaechenauswaehlen() {
    sichtbareauswaehlen(flaeche, true);
}
// Compares with the current drawing colour at the time of the call; the pen and line style
// commands likewise use the current settings.
void farbeauswaehlen() {
    sichtbareauswaehlen(farbe);
}
void stiftauswaehlen() {
    sichtbareauswaehlen(stift);
}
void linienstilauswaehlen() {
    sichtbareauswaehlen(linienstil);
}

void hilfslinienabwaehlen() {
    sichtbareabwaehlen(hilfslinie);
}
void linienabwaehlen() {
    sichtbareabwaehlen(linie);
}
void kreiseabwaehlen() {
    sichtbareabwaehlen(kreis);
}
void kurvenabwaehlen() {
    sichtbareabwaehlen(kurve);
}
void texteabwaehlen() {
    sichtbareabwaehlen(fliestext);
}
void bemassungenabwaehlen() {
    sichtbareabwaehlen(bemassung);
}
void bitmapsabwaehlen() {
    sichtbareabwaehlen(bitmap);
}
void fuellungenabwaehlen() {
    sichtbareabwaehlen(fuellung);
}
void metafilesabwaehlen() {
    sichtbareabwaehlen(metafile);
}
void verlaeufeabwaehlen() {
    sichtbareabwaehlen(verlauf);
}
// Unlike schraffurenauswaehlen this does not leave out wall groups, so hatched areas in them are
// deselected too if they are pickable with mode 0. The same holds for transparent objects and
// plain areas.
void schraffurenabwaehlen() {
    sichtbareabwaehlen(schraffur);
}
void texturenabwaehlen() {
    sichtbareabwaehlen(textur);
}
void transparenzenabwaehlen() {
    sichtbareabwaehlen(transparent);
}
void flaechenabwaehlen() {
    sichtbareabwaehlen(flaeche);
}

void nurhilfslinienbehalten() {
    nurbehalten(hilfslinie);
}
// Uses nurlinie instead of linie, so the line type is judged by hilfslinientyp and not by the
// limit 50.
void nurlinienbehalten() {
    nurbehalten(nurlinie);
}
void nurkreisebehalten() {
    nurbehalten(nurkreis);
}
void nurkurvenbehalten() {
    nurbehalten(kurve);
}
void nurtextebehalten() {
    nurbehalten(fliestext);
}
void nurbemassungenbehalten() {
    nurbehalten(bemassung);
}
void nurbitmapsbehalten() {
    nurbehalten(bitmap);
}
void nurfuellungenbehalten() {
    nurbehalten(fuellung);
}
void nurmetafilesbehalten() {
    nurbehalten(metafile);
}
void nurverlaeufebehalten() {
    nurbehalten(verlauf);
}
void nurschraffurenbehalten() {
    nurbehalten(schraffur);
}
void nurtexturenbehalten() {
    nurbehalten(textur);
}
// Keeps transparent pictures and fills besides areas and gradients, because the condition covers
// both sources of the value.
void nurtransparenzenbehalten() {
    nurbehalten(transparent);
}
// Hatched areas are dropped here, so running this after nurschraffurenbehalten leaves nothing
// selected.
void nurflaechenbehalten() {
    nurbehalten(flaeche);
}

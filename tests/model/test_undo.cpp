/*
 * Checks undo and redo on the global object list, where each slot carries step numbers beside its
 * record in a pool. A positive number shows an object from that step on; a negative one marks it
 * as deleted or replaced at that step, and undotauschstufen then holds the step it came from.
 * Commands either begin a step and append, or mark slots and then delete or snapshot them. Undone
 * objects keep their slots until the next command purges them. The final test runs random commands
 * and compares the list with a simple model after each.
 */
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "modellfixture.h"

namespace {

using Undo = Modell;

// A command that draws one line; its x tells it apart.
std::int32_t zeichnen(double x) {
    // The step must begin first: this purges what was undone and frees its slots. Only then is the
    // line appended, and undoneuesobjekt ties its slot to the new step. Appended before the purge,
    // the line could be moved and the returned slot would be wrong.
    undoschrittbeginnen();
    linieanfuegen(0, x, 0, x, 10);
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}

// The x of every line shown at the current step, in drawing order.
std::vector<double> sichtbar() {
    // Slots alone do not tell what is shown, since undone, deleted and replaced lines stay in the
    // list. The objektlebt test picks those that belong to the current step.
    std::vector<double> x;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) x.push_back(liniensatz(s)->x1);
    return x;
}

std::int32_t slotvon(double x) {
    // Slots move when a snapshot inserts copies or a purge closes gaps, so tests look a line up
    // again by its x. The pointer is checked first because a slot may have no line record. The
    // result 0 means not found, as slots start at 1.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (liniensatz(s) && liniensatz(s)->x1 == x && objektlebt(s)) return s;
    return 0;
}

void waehlen(std::initializer_list<std::int32_t> slots) {
    for (std::int32_t s : slots) markierungsetzen(s, 1);
    // The marks alone are not the whole selection state; this flag says that there is one, so both
    // are set together.
    auswahlvorhanden = 1;
}

int belegtelinienzellen() {
    // Counts the cells in use whether or not their line is shown. A record that was dropped from
    // the list but not freed is noticed here and not by sichtbar().
    int n = 0;
    for (std::int32_t i = 1; i <= linienpool.kapazitaet(); ++i) n += linienpool.belegt(i);
    return n;
}

using Liste = std::vector<double>;

// ---- Single steps -------------------------------------------------------------

TEST_F(Undo, UndoneCreationIsPurgedByTheNextCommand) {
    const std::int32_t a = zeichnen(1);
    const std::int32_t b = zeichnen(2);
    EXPECT_EQ(undostufen[a], 1);
    EXPECT_EQ(undostufen[b], 2);
    undoausfuehren();
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(sichtbar(), Liste{1});
    redoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 2}));
    undoausfuehren();
    zeichnen(3);
    EXPECT_EQ(undostufen[2], 2);
    EXPECT_EQ(sichtbar(), (Liste{1, 3}));
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(belegtelinienzellen(), 2);
    EXPECT_EQ(redobefehlaktiv, 0);
    redoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 3}));
}

TEST_F(Undo, DeletedObjectComesBackAndStaysAfterANewCommand) {
    const std::int32_t a = zeichnen(1);
    zeichnen(2);
    waehlen({a});
    zeichnunggeaendert = 0;
    auswahlloeschen();
    EXPECT_EQ(zeichnunggeaendert, 1);
    // The delete was the third command, so the slot carries -3 and keeps its creation step 1
    // aside. Undo needs that step to know from where on the line is shown.
    EXPECT_EQ(undostufen[a], -3);
    EXPECT_EQ(undotauschstufen[a], 1);
    EXPECT_EQ(markierungen[a], 0);
    EXPECT_EQ(sichtbar(), Liste{2});

    zeichnunggeaendert = 0;
    undoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 2}));
    redoausfuehren();
    EXPECT_EQ(sichtbar(), Liste{2});
    EXPECT_EQ(zeichnunggeaendert, 0);  // undo and redo leave the mark alone

    undoausfuehren();
    zeichnen(3);
    // The new command came after an undo, so the deletion can no longer be redone. The line must
    // become an ordinary object again, with no swap step left, or a later step would hide it once
    // more.
    const std::int32_t wieder = slotvon(1);
    ASSERT_NE(wieder, 0);
    EXPECT_EQ(undotauschstufen[wieder], 0);
    EXPECT_EQ(sichtbar(), (Liste{1, 2, 3}));
    undoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 2}));
}

TEST_F(Undo, SnapshotPutsCopiesBehindTheirRun) {
    for (int x = 1; x <= 6; ++x) zeichnen(x);
    // Slot 6 gets a value in each of these parallel arrays because it is about to move. Forgetting
    // one array while shifting would leave its value at the old place.
    teilmarkierungen[6] = 1;
    markierungsicherung[6] = 1;
    ausblendflags[6] = 1;
    zeichenflags[6] = 1;
    waehlen({4, 5});
    teilmarkierungen[5] = 1;
    markierungsicherung[4] = 1;
    aktwerkzeug = 42;
    undosichern();
    const std::int8_t c = aktundostufe;
    EXPECT_EQ(c, 7);
    ASSERT_EQ(objektanzahl, 8);
    EXPECT_EQ(objektende, 8);
    // The run of slots 4 and 5 is followed by its two copies, and the old slot 6 ends up at 8.
    const double x[9] = {0, 1, 2, 3, 4, 5, 4, 5, 6};
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(liniensatz(s)->x1, x[s]) << s;
    for (int s : {4, 5}) {
        // The source keeps its slot and its marks and now counts from the snapshot step 7 on. The
        // copy holds the old state and carries -7, so it stands in for the source at the steps
        // before. Its swap step is the source's creation step, here equal to the source's slot
        // because each line was drawn in its own step.
        EXPECT_EQ(undostufen[s], c);
        EXPECT_EQ(undotauschstufen[s], -c);
        EXPECT_EQ(markierungen[s], 1);
    }
    for (int s : {6, 7}) {
        EXPECT_EQ(undostufen[s], -c);
        EXPECT_EQ(undotauschstufen[s], s - 2);  // the source's old step
        EXPECT_EQ(markierungen[s] + teilmarkierungen[s] + markierungsicherung[s], 0) << s;
        EXPECT_NE(poolindizes[s], poolindizes[s - 2]);
    }
    EXPECT_EQ(teilmarkierungen[5], 1);
    EXPECT_EQ(markierungsicherung[4], 1);
    // The old slot 6 moved with every value.
    EXPECT_EQ(undostufen[8], 6);
    EXPECT_EQ(teilmarkierungen[8], 1);
    EXPECT_EQ(markierungsicherung[8], 1);
    EXPECT_EQ(ausblendflags[8], 1);
    EXPECT_EQ(zeichenflags[8], 1);
    EXPECT_EQ(markierungen[8], 0);
    EXPECT_EQ(sicherungswerkzeug, 42);
    EXPECT_EQ(sichtbar(), (Liste{1, 2, 3, 4, 5, 6}));

    // The change made after the snapshot is what undo takes back.
    linienkoordinatensetzen(4, 40, 0, 40, 10);
    undoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 2, 3, 4, 5, 6}));
    redoausfuehren();
    EXPECT_EQ(sichtbar(), (Liste{1, 2, 3, 40, 5, 6}));
}

TEST_F(Undo, SnapshotWalkEndsAtTheListEnd) {
    for (int x = 1; x <= 3; ++x) zeichnen(x);
    waehlen({3});
    // Stale flags behind the end must not count as part of the run.
    markierungen[4] = markierungen[5] = 1;
    teilmarkierungen[4] = 1;
    undosichern();
    EXPECT_EQ(objektanzahl, 4);
    EXPECT_EQ(objektende, 4);
    EXPECT_EQ(liniensatz(4)->x1, 3.0);
    EXPECT_EQ(markierungen[4] + teilmarkierungen[4], 0);
    // Three lines and one copy. Had the stale marks lengthened the run, there would be more cells
    // or a list end beyond 4.
    EXPECT_EQ(belegtelinienzellen(), 4);
}

TEST_F(Undo, SnapshotLeavesSlotsBehindTheLiveEndUncopied) {
    for (int x = 1; x <= 3; ++x) zeichnen(x);
    // Shortens the live list to two while a third slot is still occupied behind it. Slot 3 is
    // marked but lies beyond the live end: it gets no copy, and only moves to 4 with its mark,
    // making room for the copy of 2.
    objektanzahl = 2;
    waehlen({2, 3});
    undosichern();
    EXPECT_EQ(objektanzahl, 3);
    EXPECT_EQ(objektende, 4);
    EXPECT_EQ(liniensatz(3)->x1, 2.0);
    EXPECT_EQ(liniensatz(4)->x1, 3.0);
    EXPECT_EQ(markierungen[4], 1);
}

TEST_F(Undo, RememberedSlotsFollowTheSelection) {
    struct Fall {
        std::int32_t g1, g2, bild, erwartet1, erwartet2, erwartetbild;
    };
    // Selected 2 and 4 of five; afterwards they are slots 2 and 5.
    const Fall faelle[] = {{4, 2, 4, 5, 2, 2}, {2, 4, 0, 2, 5, 0}};
    for (const Fall& f : faelle) {
        modellzuruecksetzen();
        for (int x = 1; x <= 5; ++x) zeichnen(x);
        waehlen({2, 4});
        gewaehltesobjekt1 = f.g1;
        gewaehltesobjekt2 = f.g2;
        bildobjekt = f.bild;
        undosichern();
        EXPECT_EQ(gewaehltesobjekt1, f.erwartet1);
        EXPECT_EQ(gewaehltesobjekt2, f.erwartet2);
        EXPECT_EQ(bildobjekt, f.erwartetbild);
        EXPECT_EQ(liniensatz(5)->x1, 4.0);
    }
}

TEST_F(Undo, SnapshotKeepsTheCurrentAttributesAndTheLineType) {
    aktlinientyp = 150;
    punktex[0] = 0, punktey[0] = 0, punktex[1] = 5, punktey[1] = 5;
    punktanzahl = 2;
    undoschrittbeginnen();
    polygonanfuegen(0x123);
    undoneuesobjekt(1);
    // The current attributes now differ from those the polygon was drawn with. The copy must take
    // 150 from its source and not -3 from here, and making it must leave these three globals as
    // they are.
    aktlinientyp = -3;
    aktfarbe = 0x456;
    aktstift = 7;
    waehlen({1});
    undosichern();
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(objektarten[2], oaPolygon);
    EXPECT_EQ(polygonsatz(2)->linientyp, 150);
    EXPECT_EQ(polygonsatz(1)->linientyp, 150);
    EXPECT_EQ(aktlinientyp, -3);
    EXPECT_EQ(aktfarbe, 0x456);
    EXPECT_EQ(aktstift, 7);
}

// ---- Exact copies of every kind ----------------------------------------------------

auto flaeche(const Flaechenattribute& f) {
    // Ties hold references, so comparing two of them compares the fields themselves without
    // copying strings or arrays. The kinds with a fill share this part and join it to their own
    // fields with tuple_cat.
    return std::tie(f.schraffurname, f.rand, f.randfarbe, f.texturnummer, f.texturskalierung,
                    f.transparenz);
}
// One overload for each record type, chosen by the type of the pool in eigenekopie. A field that
// is missing here is not compared, so a new record field belongs both here and in the matching
// fuellen.
auto felder(const TLiniendaten& d) {
    return std::tie(d.x1, d.y1, d.z1, d.x2, d.y2, d.z2, d.farbe, d.linientyp, d.stift, d.folie,
                    d.planteil);
}
auto felder(const tbogendaten& d) {
    return std::tuple_cat(
        flaeche(d), std::tie(d.mittex, d.mittey, d.radiusx, d.radiusy, d.anfangswinkel, d.endwinkel,
                             d.drehung, d.linientyp, d.stift, d.farbe, d.folie, d.planteil));
}
auto felder(const Tpolygondaten& d) {
    return std::tuple_cat(
        flaeche(d), std::tie(d.x, d.y, d.punkte, d.anzahl, d.zweitanzahl, d.farbe, d.zweitfarbe,
                             d.verlaufart, d.folie, d.planteil, d.stift, d.linientyp, d.splineart));
}
auto felder(const Tbezierdaten& d) {
    return std::tuple_cat(flaeche(d), std::tie(d.x1, d.y1, d.x4, d.y4, d.linientyp, d.stift,
                                               d.farbe, d.folie, d.planteil));
}
auto felder(const tgruppendaten& d) {
    return std::tie(d.x1, d.y1, d.x2, d.y2, d.folie, d.planteil, d.name);
}
// Of the coordinates only x1 and y5 are compared, the same two that fuellen sets.
auto felder(const tmessdaten& d) {
    return std::tie(d.x1, d.y5, d.textverschiebung, d.art, d.farbe, d.masstext, d.textvor,
                    d.textnach, d.obertoleranz, d.untertoleranz, d.fontname, d.texthoehe,
                    d.begrenzungsart, d.stilbyte, d.masshilfslinienlaenge);
}
auto felder(const Ttextdaten& d) {
    return std::tie(d.x, d.y, d.text, d.fontname, d.groesse, d.zweitgroesse, d.winkel, d.fett,
                    d.stil6, d.farbe, d.folie, d.planteil);
}
auto felder(const Tfliestextdaten& d) {
    return std::tie(d.x, d.y, d.zeilen, d.formate, d.anzahl, d.breite, d.fontname, d.farbe1,
                    d.farbe2, d.zeilenabstand, d.planteil);
}
auto felder(const TBitmapdaten& d) {
    return std::tie(d.x1, d.y3, d.wert, d.bild, d.maske, d.hatmaske, d.transparent, d.planteil);
}
auto felder(const TMetafiledaten& d) {
    return std::tie(d.x1, d.y3, d.wert, d.metafile, d.folie, d.planteil);
}

// Fills the fields with values that are mostly not zero, so one that was left out of a copy
// differs from a fresh record. The number n, the slot in use, keeps records of the same type
// apart, so a copy taken from the wrong slot shows too.
void fuellen(Flaechenattribute& f, int n) {
    f.schraffurname = QStringLiteral("Schraffur %1").arg(n);
    f.rand = 1;
    f.randfarbe = n * 3;
    f.texturnummer = static_cast<std::int16_t>(n);
    f.texturskalierung = 50;
    f.transparenz = 128;
}
void fuellen(TLiniendaten& d, int n) {
    d = {n + 0.25, 2, 3, 4, 5, 6, n, 77, 3, 2, 1};
}
void fuellen(tbogendaten& d, int n) {
    // The cast selects the overload for the shared fill attributes. Without it the call would pick
    // this very function again and never return.
    fuellen(static_cast<Flaechenattribute&>(d), n);
    d.mittex = n, d.mittey = 2, d.radiusx = 3, d.radiusy = 4;
    d.anfangswinkel = 10, d.endwinkel = 370, d.drehung = 15;
    d.linientyp = -150, d.stift = 4, d.farbe = n, d.folie = 2, d.planteil = 3;
}
void fuellen(Tpolygondaten& d, int n) {
    fuellen(static_cast<Flaechenattribute&>(d), n);
    d.x = {1, 2, n + 0.5, 0};
    d.y = {4, 5, 6, 0};
    d.punkte = {1, 0, 2, 0};
    d.anzahl = 3, d.zweitanzahl = 2;
    d.farbe = n, d.zweitfarbe = 9, d.verlaufart = 153;
    d.folie = 5, d.planteil = 6, d.stift = 7, d.linientyp = 150, d.splineart = 1;
}
void fuellen(Tbezierdaten& d, int n) {
    fuellen(static_cast<Flaechenattribute&>(d), n);
    d.x1 = n, d.y1 = 2, d.x4 = 3, d.y4 = 4;
    d.linientyp = 99, d.stift = 1, d.farbe = n, d.folie = 2, d.planteil = 3;
}
void fuellen(tgruppendaten& d, int n) {
    d.x1 = n, d.y1 = 1, d.x2 = 2, d.y2 = 3, d.folie = 4, d.planteil = 5;
    d.name = QStringLiteral("Gruppe %1").arg(n);
}
void fuellen(tmessdaten& d, int n) {
    d.x1 = n, d.y5 = 5, d.textverschiebung = 1.5, d.art = 11, d.farbe = n;
    d.masstext = "Maß", d.textvor = "ca. ", d.textnach = " mm";
    d.obertoleranz = "+0,1", d.untertoleranz = "-0,2", d.fontname = "Arial";
    d.texthoehe = 3.5f, d.begrenzungsart = 2, d.stilbyte = 4, d.masshilfslinienlaenge = 2.5f;
}
void fuellen(Ttextdaten& d, int n) {
    d.x = n, d.y = 2, d.text = "Grundriß", d.fontname = "Times New Roman";
    d.groesse = 5, d.zweitgroesse = 6, d.winkel = 45, d.fett = 1, d.stil6 = 1, d.farbe = n;
    d.folie = 3, d.planteil = 4;
}
void fuellen(Tfliestextdaten& d, int n) {
    d.x = n, d.y = 2, d.anzahl = 2, d.breite = 80, d.fontname = "Arial";
    // Lines count from 1, and the format lengths 11 and 6 match the two texts.
    d.zeilen[1] = "Erste Zeile", d.zeilen[2] = "Zweite";
    d.formate[1] = QString(11, QChar('a')), d.formate[2] = QString(6, QChar('b'));
    d.farbe1 = n, d.farbe2 = 8, d.zeilenabstand = 120, d.planteil = 2;
}
void fuellen(TBitmapdaten& d, int n) {
    d.x1 = n, d.y3 = 3, d.wert = 4;
    d.bild = QByteArray("\x89PNG bild", 9), d.maske = QByteArray("BM maske");
    d.hatmaske = 1, d.transparent = 1, d.planteil = 2;
}
void fuellen(TMetafiledaten& d, int n) {
    // The explicit length of 7 keeps the zero bytes; taken as a C string, the data would end after
    // its first byte.
    d.x1 = n, d.y3 = 3, d.wert = 4, d.metafile = QByteArray("\x01\x00\x00\x00emf", 7);
    d.folie = 1, d.planteil = 2;
}

// True when slot b holds a record of its own equal to that of slot a.
bool eigenekopie(std::int32_t a, std::int32_t b) {
    // Stays false if mitpool finds no pool for the kind. Requiring two different records matters
    // as much as equal fields: slots that shared a record would compare equal, and a later change
    // to the source would then alter the saved state too.
    bool gleich = false;
    mitpool(objektarten[a], [&](auto& pool) {
        const auto* x = pool.satz(poolindizes[a]);
        const auto* y = pool.satz(poolindizes[b]);
        gleich = x && y && x != y && felder(*x) == felder(*y);
    });
    return gleich;
}

TEST_F(Undo, SnapshotCopiesEveryKindExactly) {
    const TObjektart arten[] = {
        oaLinie,   oaWandlinie, oaWand,      oaSchraffurlinie, oaLinie15,   oaBogen,
        oaPolygon, oaBezier,    oaSpline,    oaVerlauf,        oaBemassung, oaGruppenanfang,
        oaText,    oaBitmap,    oaFliestext, oaMetafile,       oaFuellung,  oaGruppenende};
    const int n = std::size(arten);
    undoschrittbeginnen();
    for (int i = 0; i < n; ++i) {
        // Creates slots directly by kind, without the drawing routines, so that each kind goes
        // through the same path. The record is then filled through its pool; a group end has none,
        // so its pool index is expected to be 0.
        const std::int32_t s = objektanhaengen(arten[i]);
        ASSERT_EQ(s, i + 1);
        mitpool(arten[i], [&](auto& pool) { fuellen(*pool.satz(poolindizes[s]), s); });
        undoneuesobjekt(s);
        markierungsetzen(s, 1);
    }
    auswahlvorhanden = 1;
    undosichern();
    ASSERT_EQ(objektanzahl, 2 * n);
    for (int i = 0; i < n; ++i) {
        // The 18 objects are all marked and form one run, so their copies follow as a block: the
        // copy of slot 1 is slot 19.
        const std::int32_t quelle = i + 1, kopie = n + i + 1;
        SCOPED_TRACE(int(arten[i]));
        EXPECT_EQ(objektarten[kopie], arten[i]);
        // All were drawn in step 1 and the snapshot is step 2, hence -2 with swap step 1.
        EXPECT_EQ(undostufen[kopie], -2);
        EXPECT_EQ(undotauschstufen[kopie], 1);
        if (arten[i] == oaGruppenende)
            EXPECT_EQ(poolindizes[kopie], 0);
        else
            EXPECT_TRUE(eigenekopie(quelle, kopie));
    }
    // Undo shows the copies, redo the sources again, each with its record.
    undoausfuehren();
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(objektlebt(i + 1));
        EXPECT_TRUE(objektlebt(n + i + 1));
    }
    redoausfuehren();
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(objektlebt(i + 1));
        EXPECT_FALSE(objektlebt(n + i + 1));
    }
}

// ---- Compaction, depth and commands -------------------------------------------------

TEST_F(Undo, UndoneOnlyObjectIsFreedByTheNextStep) {
    zeichnen(1);
    undoausfuehren();
    EXPECT_EQ(aktundostufe, 0);
    // Beginning a step purges by itself, even if no object follows. The list, its end, the pool
    // cell and the kind of slot 1 must all be cleared.
    undoschrittbeginnen();
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(objektanzahl, 0);
    EXPECT_EQ(objektende, 0);
    EXPECT_EQ(belegtelinienzellen(), 0);
    EXPECT_EQ(objektarten[1], 0);
}

TEST_F(Undo, NewObjectDoesNotInheritThePurgedSlotsFlags) {
    zeichnen(1);
    const std::int32_t b = zeichnen(2);
    waehlen({b});
    // The flags are set on a line that is then undone. They sit in arrays indexed by slot, so they
    // would pass to the next line in this slot if the purge did not clear them.
    teilmarkierungen[b] = 1;
    undoausfuehren();
    // The purge frees slot 2, and the next line lands in the same cell.
    const std::int32_t c = zeichnen(3);
    ASSERT_EQ(c, b);
    EXPECT_EQ(markierungen[c], 0);
    EXPECT_EQ(teilmarkierungen[c], 0);
}

TEST_F(Undo, RepeatedDragsShareOneStepUnlessCtrlIsHeld) {
    struct Fall {
        std::uint8_t strg;
        std::int8_t stufen;
        std::int32_t objekte;
    };
    // Two drawn lines and one snapshot make three steps and four objects. With the same tool 119
    // the second snapshot adds nothing unless Ctrl is held; then it makes a fourth step and two
    // more copies.
    const Fall faelle[] = {{0, 3, 4}, {1, 4, 6}};
    for (const Fall& f : faelle) {
        modellzuruecksetzen();
        zeichnen(1);
        zeichnen(2);
        waehlen({1, 2});
        aktwerkzeug = 119;
        undosichern();
        strgtaste = f.strg;
        undosichern();
        EXPECT_EQ(aktundostufe, f.stufen) << int(f.strg);
        EXPECT_EQ(objektanzahl, f.objekte) << int(f.strg);
    }
}

TEST_F(Undo, DepthLimitShiftsEveryStepByTen) {
    undotiefe = 10;
    for (int x = 1; x <= 4; ++x) zeichnen(x);
    waehlen({slotvon(1)});
    auswahlloeschen();  // step 5
    for (int x = 6; x <= 20; ++x) zeichnen(x);
    ASSERT_EQ(aktundostufe, 20);
    // Step 20 is the depth plus ten, the highest number allowed here. Step 21 therefore moves all
    // steps down by ten and itself becomes 11.
    zeichnen(21);
    EXPECT_EQ(aktundostufe, 11);
    EXPECT_EQ(maxundostufe, 11);
    EXPECT_EQ(objektanzahl, 19);
    EXPECT_EQ(belegtelinienzellen(), 19);
    for (std::int32_t s = 1; s <= objektanzahl; ++s) EXPECT_NE(liniensatz(s)->x1, 1.0);
    // Steps up to 11 all end at 1, and later ones lose ten: 12 becomes 2 and 15 becomes 5.
    const std::pair<double, int> stufen[] = {{2, 1}, {4, 1}, {11, 1}, {12, 2}, {15, 5}, {21, 11}};
    for (const auto& [x, stufe] : stufen) EXPECT_EQ(undostufen[slotvon(x)], stufe) << x;
    EXPECT_EQ(undoschritteanzeige(), 10);
    EXPECT_EQ(redoschritteanzeige(), 0);
}

TEST_F(Undo, UndoStopsAtStepOneOnceThereAreSeveral) {
    zeichnen(1);
    zeichnen(2);
    zeichnen(3);
    EXPECT_EQ(undobefehlaktiv, 1);
    EXPECT_EQ(redobefehlaktiv, 0);
    undoausfuehren();
    EXPECT_EQ(undobefehlaktiv, 1);
    EXPECT_EQ(undoschritteanzeige(), 1);
    EXPECT_EQ(redoschritteanzeige(), 1);
    undoausfuehren();
    EXPECT_EQ(aktundostufe, 1);
    // Step 1 is the end once there are more steps; the empty drawing before it is then out of
    // reach. If step 1 is the only step it can be undone, as the next test uses.
    EXPECT_EQ(undobefehlaktiv, 0);
    EXPECT_EQ(redobefehlaktiv, 1);
    redoausfuehren();
    EXPECT_EQ(undobefehlaktiv, 1);
    redoausfuehren();
    EXPECT_EQ(redobefehlaktiv, 0);
}

TEST_F(Undo, RedoOntoTheOnlyStepEnablesUndo) {
    zeichnen(1);
    undoausfuehren();
    EXPECT_EQ(undobefehlaktiv, 0);
    EXPECT_EQ(undoschritteanzeige(), 0);
    redoausfuehren();
    EXPECT_EQ(aktundostufe, 1);
    EXPECT_EQ(undobefehlaktiv, 1);
    EXPECT_EQ(redobefehlaktiv, 0);
    EXPECT_EQ(undoschritteanzeige(), 1);
}

TEST_F(Undo, InitClearsEveryStep) {
    zeichnen(1);
    zeichnen(2);
    undo_init();
    EXPECT_EQ(aktundostufe, 0);
    EXPECT_EQ(maxundostufe, 0);
    // Joined with a bitwise or, the sum is 0 only if each part is; a plain sum could hide a
    // positive and a negative step that cancel out.
    EXPECT_EQ(undostufen[1] | undostufen[2] | undotauschstufen[1], 0);
    EXPECT_EQ(undobefehlaktiv | redobefehlaktiv, 0);
}

// ---- Mixed sequences against what the user sees ---------------------------------------

// What the user expects: one drawing per step (line x -> line y), the
// current one at index; a new command drops the steps that could be redone.
struct Erwartung {
    // Starts with one empty drawing for step 0, so index and aktundostufe can be compared
    // directly.
    std::vector<std::map<double, double>> zeichnungen{{}};
    int index = 0;

    const std::map<double, double>& jetzt() const { return zeichnungen[index]; }
    void befehl(std::map<double, double> neu) {
        zeichnungen.resize(index + 1);
        zeichnungen.push_back(std::move(neu));
        ++index;
        // Beyond the depth the oldest ten steps merge into the first.
        if (index > undotiefe + 10) {
            // With a depth of 10 this happens at index 21: entries 1 to 10 go, the old 11 becomes
            // 1, and the index drops to 11. Entry 0, the empty drawing, stays.
            zeichnungen.erase(zeichnungen.begin() + 1, zeichnungen.begin() + 11);
            index -= 10;
        }
    }
    bool undomoeglich() const {
        const int maxi = static_cast<int>(zeichnungen.size()) - 1;
        // Mirrors the rule for the command flag: no undo at step 0, and none at step 1 once later
        // steps exist.
        return !(index == 0 || (index == 1 && maxi > 1));
    }
    bool redomoeglich() const { return index + 1 < static_cast<int>(zeichnungen.size()); }
};

std::map<double, double> gezeigt() {
    std::map<double, double> z;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objektlebt(s)) {
            const TLiniendaten& d = *liniensatz(s);
            // A line's x is unique among the drawn lines, so a second one means that a source and
            // its snapshot copy are shown at the same step.
            EXPECT_TRUE(z.emplace(d.x1, d.y1).second) << "line " << d.x1 << " shown twice";
        }
    return z;
}

// The store holds nothing that no step could show again, and its lists agree.
void speicherpruefen(const Erwartung& e) {
    ASSERT_EQ(objektende, objektanzahl);
    std::set<std::int32_t> zellen;
    for (std::int32_t s = 1; s <= objektende; ++s) {
        ASSERT_EQ(objektarten[s], oaLinie) << s;
        ASSERT_TRUE(linienpool.belegt(poolindizes[s])) << s;
        // Two slots on one cell would let a change to one line alter another. Together with the
        // count of used cells below, this proves that slots and cells match one to one.
        ASSERT_TRUE(zellen.insert(poolindizes[s]).second) << "cell shared by slot " << s;
        ASSERT_NE(undostufen[s], 0) << s;
        const TLiniendaten& d = *liniensatz(s);
        bool bekannt = false;
        // A record must occur with this x and y in at least one drawing that undo or redo can
        // still reach. One that matches none should have been purged.
        for (const auto& z : e.zeichnungen) {
            auto it = z.find(d.x1);
            bekannt = bekannt || (it != z.end() && it->second == d.y1);
        }
        ASSERT_TRUE(bekannt) << "slot " << s << " holds line " << d.x1 << "/" << d.y1
                             << " that no step shows";
    }
    ASSERT_EQ(belegtelinienzellen(), objektende);
    // Looks at up to 64 slots behind the end, where marks or kinds left over from moved or purged
    // objects would pass to the next new one.
    for (std::int32_t s = objektende + 1; s <= std::min(objektende + 64, slotkapazitaet); ++s)
        ASSERT_EQ(markierungen[s] + teilmarkierungen[s] + objektarten[s], 0) << s;
}

TEST_F(Undo, MixedCommandsMatchWhatTheUserExpects) {
    for (unsigned saat : {1u, 2u, 3u}) {
        modellzuruecksetzen();
        // Fixed seeds make the generator yield the same numbers on each run. The shuffle below may
        // still use them differently from one standard library to another.
        std::mt19937 zufall(saat);
        Erwartung e;
        double naechste = 1;
        auto zufallswahl = [&](int maxanzahl) {
            std::vector<std::int32_t> lebend;
            for (std::int32_t s = 1; s <= objektanzahl; ++s)
                if (objektlebt(s)) lebend.push_back(s);
            std::shuffle(lebend.begin(), lebend.end(), zufall);
            // The count may be 0. The delete or snapshot then runs without a marked object and
            // must still make a step, since the model counts one in any case.
            const int k = std::min<int>(lebend.size(), zufall() % (maxanzahl + 1));
            lebend.resize(k);
            for (std::int32_t s : lebend) markierungsetzen(s, 1);
            auswahlvorhanden = 1;
            return lebend;
        };
        for (int schritt = 0; schritt < 1500; ++schritt) {
            SCOPED_TRACE(testing::Message() << "seed " << saat << " step " << schritt);
            // Out of 100, 30 draw, 20 delete, 20 move, 20 undo and 10 redo. On an empty drawing
            // the shares for deleting and moving go to drawing.
            const int wurf = zufall() % 100;
            const bool leer = e.jetzt().empty();
            if (wurf < 30 || (leer && wurf < 70)) {
                // Draw one to three lines in one command.
                auto neu = e.jetzt();
                undoschrittbeginnen();
                for (int i = 0, n = 1 + zufall() % 3; i < n; ++i) {
                    neu[naechste] = 0;
                    linieanfuegen(0, naechste, 0, naechste, 10);
                    undoneuesobjekt(objektanzahl);
                    ++naechste;
                }
                e.befehl(neu);
            } else if (wurf < 50 && !leer) {
                auto neu = e.jetzt();
                // The x values are read before the delete, while the chosen slots are still valid.
                for (std::int32_t s : zufallswahl(4)) neu.erase(liniensatz(s)->x1);
                auswahlloeschen();
                auswahlaufheben();
                e.befehl(neu);
            } else if (wurf < 70 && !leer) {
                // Change the selection in place: snapshot, then move it.
                auto neu = e.jetzt();
                zufallswahl(5);
                // The snapshot comes before the change, so its copies hold the old y. It also
                // shifts slots, so the list returned by zufallswahl no longer fits; the loop finds
                // the lines by their marks, which stay with the sources.
                undosichern();
                for (std::int32_t s = 1; s <= objektanzahl; ++s) {
                    if (!markierungen[s]) continue;
                    TLiniendaten& d = *liniensatz(s);
                    d.y1 = naechste++;
                    neu[d.x1] = d.y1;
                }
                auswahlaufheben();
                e.befehl(neu);
            } else if (wurf < 90) {
                ASSERT_EQ(undobefehlaktiv == 1, e.undomoeglich());
                // The flag was right and nothing changed, so the checks below are skipped for this
                // round.
                if (!e.undomoeglich()) continue;
                undoausfuehren();
                --e.index;
            } else {
                ASSERT_EQ(redobefehlaktiv == 1, e.redomoeglich());
                if (!e.redomoeglich()) continue;
                redoausfuehren();
                ++e.index;
            }
            // Compares the step first, then the drawing shown, and at last the store, so a failure
            // names the outermost difference.
            ASSERT_EQ(aktundostufe, e.index);
            ASSERT_EQ(gezeigt(), e.jetzt());
            speicherpruefen(e);
        }
    }
}

}  // namespace

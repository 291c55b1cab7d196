/*
 * Checks the searches for duplicate lines, arcs, polygons and objects sharing a record. A search
 * marks the duplicates it finds, reports them in a message box and deletes them if the answer is
 * Yes. The helpers append objects to the global drawing, and the answer has to be queued in boxen
 * before the search runs; marks, living slots and the recorded question are compared afterwards. A
 * table covers what counts as a duplicate, and single tests cover deletion with undo, progress,
 * cancelling, a drawing that shrinks during the search, and agreement with a plain pairwise
 * comparison.
 */
#include "model/duplikate.h"

#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/shellhooks.h"
#include "modellfixture.h"
#include "platform/messagebox.h"

namespace {

using platform::MsgResult;

std::int32_t neu() {
    undoneuesobjekt(objektanzahl);
    return objektanzahl;
}
std::int32_t linie(double x1, double y1, double x2, double y2, TLinientyp typ = 1,
                   std::int32_t farbe = 0) {
    // The end points given here are replaced at once by linienkoordinatensetzen, so the record
    // holds the coordinates as that call stores them.
    linieanfuegen(farbe, 0, 0, 1, 1);
    linienkoordinatensetzen(objektanzahl, x1, y1, x2, y2);
    liniensatz(objektanzahl)->linientyp = typ;
    return neu();
}
std::int32_t bogen(double mx, double my, double rx, double ry, std::uint8_t planteil = 1,
                   std::uint8_t folie = 1, float anfang = 0, float ende = 360) {
    boganfuegen(0, 1, 1, 1, 1, 0, 360, 0);
    // The values are written straight into the record, so differences as small as 0.00002 reach
    // the search whatever the append does with its arguments. The defaults describe a full ellipse
    // on layer 1, sub-layer 1.
    tbogendaten& d = *bogensatz(objektanzahl);
    d.mittex = mx, d.mittey = my, d.radiusx = rx, d.radiusy = ry;
    d.anfangswinkel = anfang, d.endwinkel = ende;
    d.planteil = planteil, d.folie = folie;
    return neu();
}
// Passes the points through the global buffer, which polygonanfuegen reads together with
// punktanzahl and aktlinientyp; all of them must be set before the call.
std::int32_t polygon(std::vector<std::pair<double, double>> p) {
    for (std::size_t k = 0; k < p.size(); ++k) {
        punktex[k] = p[k].first;
        punktey[k] = p[k].second;
    }
    punktanzahl = static_cast<std::uint16_t>(p.size());
    aktlinientyp = 1;
    polygonanfuegen(0);
    return neu();
}
// Returns the marked slots in ascending order, so the lists of expected duplicates must be
// ascending too.
std::vector<std::int32_t> gewaehlt() {
    std::vector<std::int32_t> v;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] != 0) v.push_back(i);
    return v;
}
std::vector<std::int32_t> lebende() {
    std::vector<std::int32_t> v;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i)) v.push_back(i);
    return v;
}

class Duplikate : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        undoschrittbeginnen();
        aktplanteil = 1;
        aktfolie = 1;
    }
    // The tests install hooks that capture their local variables by reference. They must be gone
    // before the next test, or a later call would reach into a dead stack frame.
    void TearDown() override { shellhooks = {}; }

    // Takes the answers in advance and records the boxes asked, so a search runs through without a
    // user.
    platform::MessageQueue boxen;
};

// ---- The store cases -------------------------------------------------------------------------

struct Fall {
    const char* name;
    std::function<void()> aufbau;
    void (*suche)();
    // 1 limits the search to the current layer and 2 to the current sub-layer, both set to 1 by
    // SetUp.
    std::uint8_t bereich;
    // With 1 the attributes such as colour or hatch must agree as well; with 0 a different colour
    // is ignored, while a different line type still separates two lines.
    std::uint8_t streng;
    std::vector<std::int32_t> duplikate;  // slots found, answered with No
    QString meldung;
};

const QString keinelinie = QStringLiteral("Es wurden keine doppelte Linien gefunden");
const QString keinobjekt = QStringLiteral("Es wurden keine doppelte Objekte gefunden");
const QString einelinie =
    QStringLiteral("Es wurde eine doppelte Linie gefunden. Soll diese Linie gelöscht werden?");
const QString einobjekt =
    QStringLiteral("Es wurde ein doppeltes Objekt gefunden. Soll dieses Objekt gelöscht werden?");
QString linien(int n) {
    return QStringLiteral(
               "Es wurden %1 doppelte Linien gefunden. Sollen diese Linien nun "
               "gelöscht werden?")
        .arg(n);
}
QString objekte(int n) {
    return QStringLiteral(
               "Es wurden %1 doppelte Objekte gefunden. Sollen diese Objekte nun "
               "gelöscht werden?")
        .arg(n);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Fall.
// Failures then show the case name instead of a dump of the bytes.
void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.name;
}

class Duplikatfaelle : public Duplikate, public ::testing::WithParamInterface<Fall> {};

TEST_P(Duplikatfaelle, FindetDieFruehenDuplikate) {
    const Fall& f = GetParam();
    duplikatbereich = f.bereich;
    duplikatnurgleicheparameter = f.streng;
    f.aufbau();
    const auto vorher = lebende();
    // With no duplicates there is only a notice to confirm. Otherwise No keeps both the objects
    // and the marks, which is how the found slots can be read afterwards.
    boxen.answer(f.duplikate.empty() ? MsgResult::Ok : MsgResult::No);
    f.suche();
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, f.meldung);
    EXPECT_EQ(gewaehlt(), f.duplikate);
    EXPECT_EQ(lebende(), vorher) << "No deletes nothing";
}

// Slots are numbered from 1 in the order of the calls in aufbau. Among equal objects the last one
// stays and the earlier ones count as duplicates.
const Fall faelle[] = {
    {"UmgekehrteLinie",
     [] {
         linie(0, 0, 10, 0);
         linie(10, 0, 0, 0);
         // Shares only the end (0, 0) with the other two, which is not enough.
         linie(10, 5, 0, 0);
     },
     doppeltelinienloeschen,
     0,
     1,
     {1},
     einelinie},
    {"HilfslinienUndTypenAb40",
     [] {
         // Lines of type 40 and above are left out of the search, so of three equal pairs only the
         // one with type 39 yields a duplicate, slot 5.
         linie(0, 0, 10, 0, 50);
         linie(0, 0, 10, 0, 50);
         linie(0, 5, 10, 5, 40);
         linie(0, 5, 10, 5, 40);
         linie(0, 9, 10, 9, 39);
         linie(0, 9, 10, 9, 39);
     },
     doppeltelinienloeschen,
     0,
     1,
     {5},
     einelinie},
    {"AndereFarbeStreng",
     [] {
         linie(0, 0, 10, 0, 1, 0x0000ff);
         linie(0, 0, 10, 0, 1, 0x00ff00);
     },
     doppeltelinienloeschen,
     0,
     1,
     {},
     keinelinie},
    {"AndereFarbeOhneStrenge",
     [] {
         linie(0, 0, 10, 0, 1, 0x0000ff);
         linie(0, 0, 10, 0, 1, 0x00ff00);
     },
     doppeltelinienloeschen,
     0,
     0,
     {1},
     einelinie},
    {"AndererLinientypOhneStrenge",
     [] {
         linie(0, 0, 10, 0, 1);
         linie(0, 0, 10, 0, 2);
     },
     doppeltelinienloeschen,
     0,
     0,
     {},
     keinelinie},
    {"LinienNurAufDerAktuellenEbene",
     [] {
         linie(0, 0, 10, 0);
         // The line in between moves to layer 2 and drops out, yet slot 3 must still find slot 1
         // behind it.
         liniensatz(linie(0, 0, 10, 0))->planteil = 2;
         linie(0, 0, 10, 0);
     },
     doppeltelinienloeschen,
     1,
     0,
     {1},
     einelinie},
    // Slot 2 lies on layer 2: it is neither found nor the one slot 1 is
    // compared with.
    {"BogenAufAndererEbene",
     [] {
         bogen(5, 5, 3, 3, 1);
         bogen(5, 5, 3, 3, 2);
     },
     doppeltekreiseloeschen,
     1,
     0,
     {},
     keinobjekt},
    {"BogenAufAndererUnterebene",
     [] {
         bogen(5, 5, 3, 3, 1, 1);
         bogen(5, 5, 3, 3, 1, 2);
         bogen(5, 5, 3, 3, 1, 1);
     },
     doppeltekreiseloeschen,
     2,
     0,
     {1},
     einobjekt},
    {"ZweiterRadiusUm0_0005",
     [] {
         bogen(5, 5, 3, 2);
         // The second radius has a tolerance of 0.001, ten times that of the first, so a
         // difference of 0.0005 passes here and fails in the next case.
         bogen(5, 5, 3, 2.0005);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {1},
     einobjekt},
    {"ErsterRadiusUm0_0005",
     [] {
         bogen(5, 5, 3, 2);
         bogen(5, 5, 3.0005, 2);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {},
     keinobjekt},
    {"AndererWinkel",
     [] {
         bogen(5, 5, 3, 3, 1, 1, 0, 90);
         bogen(5, 5, 3, 3, 1, 1, 0, 91);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {},
     keinobjekt},
    {"DreiBoegen",
     [] {
         bogen(5, 5, 3, 3);
         bogen(5, 5, 3, 3);
         bogen(5, 5, 3, 3);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {1, 2},
     objekte(2)},
    // The tolerance is no equivalence: slot 3 takes slot 2 (0.00007 away) but
    // not slot 1 (0.00014), and the found slot 2 takes nothing.
    {"ToleranzKette",
     [] {
         bogen(1.0, 5, 3, 3);
         bogen(1.00007, 5, 3, 3);
         bogen(1.00014, 5, 3, 3);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {2},
     einobjekt},
    // Either side of a cell border of the grid.
    {"ToleranzUeberZellgrenze",
     [] {
         bogen(0.00077, -0.00081, 3, 3);
         // The differences are 0.00006, 0.00002, 0.00005 and 0.0009, each just within its
         // tolerance, so the pair must be found although it lies in different cells.
         bogen(0.00083, -0.00079, 3.00005, 3.0009);
     },
     doppeltekreiseloeschen,
     0,
     1,
     {1},
     einobjekt},
    {"UmgekehrtesPolygon",
     [] {
         polygon({{0, 0}, {10, 0}, {10, 10}});
         // Unlike a line, a polygon with its points in reverse order is not a duplicate.
         polygon({{10, 10}, {10, 0}, {0, 0}});
     },
     doppeltepolygoneloeschen,
     0,
     1,
     {},
     keinobjekt},
    {"GleichePolygone",
     [] {
         polygon({{0, 0}, {10, 0}, {10, 10}});
         // The extra point sets slot 2 apart, and slot 3 has to look past it to find slot 1.
         polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
         polygon({{0, 0}, {10, 0}, {10, 10}});
     },
     doppeltepolygoneloeschen,
     0,
     1,
     {1},
     einobjekt},
    {"PolygonAndereSchraffurStreng",
     [] {
         polygon({{0, 0}, {10, 0}, {10, 10}});
         polygonsatz(polygon({{0, 0}, {10, 0}, {10, 10}}))->schraffurname = "Ziegel";
     },
     doppeltepolygoneloeschen,
     0,
     1,
     {},
     keinobjekt},
    {"PolygonTexturmassstabOhneTextur",
     [] {
         // The texture scale differs but no texture is set, so even the strict comparison ignores
         // it.
         polygonsatz(polygon({{0, 0}, {10, 0}, {10, 10}}))->texturskalierung = 50;
         polygon({{0, 0}, {10, 0}, {10, 10}});
     },
     doppeltepolygoneloeschen,
     0,
     1,
     {1},
     einobjekt},
    // Slots 1 and 3 share one record; slot 2 is an equal polygon of its own.
    {"GeteilterSatz",
     [] {
         const std::int32_t a = polygon({{0, 0}, {10, 0}, {10, 10}});
         polygon({{0, 0}, {10, 0}, {10, 10}});
         const std::int32_t c = polygon({{5, 5}, {6, 6}, {7, 5}});
         // The release needs the old index and so comes before slot 3 is pointed at the record of
         // slot 1. Only sharing a record counts for this search, hence slot 2 is not found.
         polygonpool.freigeben(poolindizes[c]);
         poolindizes[c] = poolindizes[a];
     },
     identischeobjekteloeschen,
     0,
     1,
     {1},
     einobjekt},
};

// The case names become test names, which may hold only letters, digits and underscores and must
// be unique.
INSTANTIATE_TEST_SUITE_P(Tabelle, Duplikatfaelle, ::testing::ValuesIn(faelle),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Answers, progress and cancelling --------------------------------------------------------

TEST_F(Duplikate, JaLoeschtInEinemUndoSchritt) {
    linie(0, 0, 10, 0);
    linie(0, 0, 10, 0);
    linie(0, 0, 10, 0);
    linie(1, 1, 2, 2);
    int neuzeichnen = 0;
    shellhooks.neuzeichnen = [&] { ++neuzeichnen; };
    boxen.answer(MsgResult::Yes);
    doppeltelinienloeschen();
    ASSERT_EQ(boxen.asked().size(), 1u);
    EXPECT_EQ(boxen.asked()[0].text, linien(2));
    EXPECT_EQ(lebende(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_EQ(neuzeichnen, 1);
    // The lines were entered in the step opened by SetUp. That one undo revives slots 1 and 2
    // without removing any line shows that the deletion opened a step of its own.
    undoausfuehren();
    EXPECT_EQ(lebende(), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

// On an empty drawing even the notice that nothing was found is left out.
TEST_F(Duplikate, LeereZeichnungFragtNichts) {
    doppeltelinienloeschen();
    doppeltekreiseloeschen();
    identischeobjekteloeschen();
    EXPECT_FALSE(boxen.anyAsked());
}

TEST_F(Duplikate, LinienSucheLoeschtDieGesicherteAuswahl) {
    linie(0, 0, 10, 0);
    linie(5, 5, 10, 0);
    // The two lines differ, so nothing is found; the saved selection must be cleared all the same.
    markierungsicherung[2] = 1;
    boxen.answer(MsgResult::Ok);
    doppeltelinienloeschen();
    for (std::int32_t i = 1; i <= objektende; ++i) EXPECT_EQ(markierungsicherung[i], 0);
}

TEST_F(Duplikate, FortschrittJeProzentUndAbbruch) {
    for (int i = 0; i < 400; ++i) bogen(i, 0, 1, 1);
    // Repeats the first 400 arcs, so slot i and slot i + 400 are equal and the lower half is
    // found.
    for (int i = 0; i < 400; ++i) bogen(i, 0, 1, 1);
    std::vector<int> anzeige;
    QString status;
    int abbrechenbei = 0;
    shellhooks.kopierfortschritt = [&](const QString& t, int p) {
        // The text may be empty in a call, so the last real one is kept.
        if (!t.isEmpty()) status = t;
        anzeige.push_back(p);
        // Sets the flag from inside the progress call, while the search is running, as a cancel by
        // the user would.
        if (abbrechenbei > 0 && p == abbrechenbei) abbruchflag = 1;
    };
    boxen.answer(MsgResult::No);
    doppeltekreiseloeschen();
    EXPECT_EQ(status, QStringLiteral("Doppelte Kreise und Ellipsen suchen..."));
    ASSERT_EQ(anzeige.size(), 102u);  // 0, 1 .. 100, hidden
    for (int p = 0; p <= 100; ++p) EXPECT_EQ(anzeige[p], p);
    EXPECT_EQ(anzeige.back(), -1);
    EXPECT_EQ(gewaehlt().size(), 400u);
    EXPECT_EQ(vorganglaeuft, 0);

    // Esc at 30 %: the marks go, nothing is asked, nothing deleted.
    anzeige.clear();
    abbrechenbei = 30;
    // Forgets the question of the first run, so that anyAsked() below speaks for the second run
    // alone.
    boxen.clear();
    doppeltekreiseloeschen();
    EXPECT_FALSE(boxen.anyAsked());
    EXPECT_TRUE(gewaehlt().empty());
    EXPECT_EQ(anzeige.back(), -1);
    // The entry before the closing -1 is 30: the search stopped without reporting another percent.
    EXPECT_EQ(anzeige[anzeige.size() - 2], 30);
    EXPECT_EQ(lebende().size(), 800u);
}

// Events get through at each percent: a drawing that lost slots meanwhile
// ends the search as Esc does, with no question about stale marks.
TEST_F(Duplikate, GeschrumpfteZeichnungBeendetDieSuche) {
    for (int i = 0; i < 200; ++i) bogen(5, 5, 3, 3);
    bool entfernt = false;
    shellhooks.kopierfortschritt = [&](const QString&, int p) {
        // The flag makes the removal happen once, even if 50 is reported again.
        if (p != 50 || entfernt) return;
        entfernt = true;
        // Removes from the end, where objektanzahl is read anew each time, leaving 50 of the 200
        // slots.
        for (int k = 0; k < 150; ++k) objektentfernen(objektanzahl);
    };
    doppeltekreiseloeschen();
    EXPECT_TRUE(entfernt);
    EXPECT_FALSE(boxen.anyAsked());
    EXPECT_TRUE(gewaehlt().empty());
}

// The grid against the pairwise comparison, on arcs scattered around the
// tolerances.
TEST_F(Duplikate, RasterGibtDasErgebnisDesPaarvergleichs) {
    std::mt19937 zufall(7);
    // Both ranges are six times the tolerance they test, 0.0001 and 0.001, so the arcs fall on
    // either side of it. The fixed seed repeats the same scatter in each run.
    std::uniform_real_distribution<double> nah(0.0, 0.0006), naher(0.0, 0.006);
    for (int i = 0; i < 600; ++i)
        bogen(1000.0 + nah(zufall), -3.0 + nah(zufall), 2.0 + nah(zufall), 2.0 + naher(zufall));
    std::vector<char> gefunden(objektanzahl + 1, 0);
    // Runs from the last slot down and skips arcs already found, the same order that gives only
    // slot 2 in ToleranzKette. Any other order could mark different slots.
    for (std::int32_t a = objektanzahl; a >= 2; --a) {
        if (gefunden[a]) continue;
        const tbogendaten& x = *bogensatz(a);
        for (std::int32_t i = a - 1; i >= 1; --i) {
            const tbogendaten& y = *bogensatz(i);
            if (!gefunden[i] && std::abs(x.mittex - y.mittex) < 0.0001 &&
                std::abs(x.mittey - y.mittey) < 0.0001 &&
                std::abs(x.radiusx - y.radiusx) < 0.0001 && std::abs(x.radiusy - y.radiusy) < 0.001)
                gefunden[i] = 1;
        }
    }
    std::vector<std::int32_t> erwartet;
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (gefunden[i]) erwartet.push_back(i);
    // Makes sure the scatter yields enough duplicates for the comparison to mean something.
    ASSERT_GT(erwartet.size(), 100u);
    boxen.answer(MsgResult::No);
    doppeltekreiseloeschen();
    EXPECT_EQ(gewaehlt(), erwartet);
}

}  // namespace

// The spatial index against the full walk: random drawings are changed at
// random (appends, removals, moves, line type changes, undo and redo), and
// after every change each pick, pick helper, hit-list cycle, window and
// polygon selection must give what it gives with the index switched off.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/anklicken.h"
#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/gruppen.h"
#include "model/pickhilfen.h"
#include "model/rahmenauswahl.h"
#include "model/raumindex.h"
#include "model/textbildobjekte.h"
#include "modellfixture.h"

namespace {

// Fixture that grows a random drawing, changes it and compares query results with the index on and
// off. objektanfuegen and aendern work on the global object store. aendern may leave a focus point
// through hinsehen, and allesvergleichen aims its first round of queries there. Each query goes
// through vergleichen, which runs it twice from the same selection flags. Randomness comes from
// the one generator zufall, so adding or reordering a draw changes every later drawing and query
// of that test.
class Raumindex : public Modell {
protected:
    void SetUp() override {
        Modell::SetUp();
        alleanzeigeneinschalten();
        fangradius = 6;
        aktwerkzeug = wzAuswahl;
        zeichenflaechebreite = 1000;
        zeichenflaechehoehe = 1000;
        // Every drawing here is small: index it anyway, leaving a short tail.
        raumindexrest = 8;
    }

    std::mt19937 zufall{20260217};
    double ort() { return std::uniform_real_distribution<double>(0, 1000)(zufall); }
    double weg(double w) { return std::uniform_real_distribution<double>(-w, w)(zufall); }
    // Gives 0 to n - 1, so n must be at least 1; an upper bound below the lower one is undefined
    // for the distribution.
    int wahl(int n) { return std::uniform_int_distribution<int>(0, n - 1)(zufall); }

    void objektanfuegen() {
        const double x = ort(), y = ort();
        // Nine equally likely draws set the mix: three in nine give a line, two a polygon, and one
        // each an arc, a bitmap, a text and a group.
        switch (wahl(9)) {
            case 0:
            case 1:
            case 2: {
                linieanfuegen(0, x, y, x + weg(80), y + weg(80));
                const int t = wahl(10);
                liniensatz(objektanzahl)->linientyp = TLinientyp(t == 0 ? 65 : t == 1 ? 99 : 1);
                // One line in five becomes a wall, so that wandliniensuchen has something to find.
                // The type is changed last, after the line record has been edited.
                if (wahl(5) == 0) objekttypsetzen(objektanzahl, oaWand);
                break;
            }
            case 3:
                boganfuegen(0, x, y, 5 + wahl(60), 5 + wahl(60), float(wahl(360)), float(wahl(360)),
                            float(wahl(90)));
                if (wahl(3) == 0) bogensatz(objektanzahl)->linientyp = -1;
                break;
            case 4:
            case 5: {
                punktanzahl = std::uint16_t(wahl(5));  // some without a point
                for (int k = 0; k < punktanzahl; ++k) {
                    punktex[k] = x + weg(60);
                    punktey[k] = y + weg(60);
                }
                polygonanfuegen(0);
                break;
            }
            case 6:
                bitmapanfuegen(0, QImage(2, 2, QImage::Format_RGB32), x, y, x + 40, y + weg(20),
                               x + weg(20), y + 40, 0);
                break;
            case 7:
                textanfuegen(QStringLiteral("Text"), QStringLiteral("Arial"), x, y, 5, 0, 0, 0, 0,
                             0, 0, 0, 0, 0);
                break;
            default: {
                // A group of two lines.
                gruppenanfanganfuegen();
                // The group takes four slots, and each must be reported to undo while it is still
                // the newest one. The end marker is reported by the shared call after the switch,
                // so a call here as well would report it twice.
                undoneuesobjekt(objektanzahl);
                linieanfuegen(0, x, y, x + weg(40), y + weg(40));
                undoneuesobjekt(objektanzahl);
                linieanfuegen(0, x, y, x + weg(40), y + weg(40));
                undoneuesobjekt(objektanzahl);
                gruppenendeanfuegen();
                break;
            }
        }
        undoneuesobjekt(objektanzahl);
    }

    // Slots count from 1. In an empty drawing this still returns 1, which then names no object, so
    // callers have to check for that themselves.
    std::int32_t irgendeinslot() { return 1 + wahl(std::max(objektanzahl, 1)); }

    // Where the last change put an object: the queries look there first.
    bool brennpunkt = false;
    // Meaningful only while brennpunkt is true; otherwise they hold the values of an earlier
    // change.
    double brennx = 0, brenny = 0;
    void hinsehen(double x, double y) {
        brennpunkt = true;
        brennx = x;
        brenny = y;
    }

    // One random change through the store's own operations.
    void aendern() {
        const std::int32_t s = irgendeinslot();
        // Cleared before every change, so a case that does not call hinsehen leads to purely
        // random queries instead of looking at a stale place.
        brennpunkt = false;
        switch (wahl(8)) {
            case 0:
                undoschrittbeginnen();
                for (int k = 0; k < 5; ++k) objektanfuegen();
                break;
            case 1:
                // Group markers are left alone here, because removing just one would leave its
                // partner unpaired. Members of a group may go. The count is tested first since s
                // is 1 even in an empty drawing.
                if (objektanzahl > 0 && objektarten[s] != oaGruppenanfang &&
                    objektarten[s] != oaGruppenende)
                    objektentfernen(s);
                break;
            case 2: {
                // Move: the slot's points go elsewhere.
                const double dx = weg(300), dy = weg(300);
                if (const TLiniendaten* d = liniensatz(s)) {
                    linienkoordinatensetzen(s, d->x1 + dx, d->y1 + dy, d->x2 + dx, d->y2 + dy);
                    // The record is read again after the setter has run, so the focus is where the
                    // line starts now, not where it was before the move.
                    hinsehen(d->x1, d->y1);
                } else if (const tbogendaten* b = bogensatz(s)) {
                    bogensetzen(s, b->mittex + dx, b->mittey + dy, b->radiusx, b->radiusy,
                                b->anfangswinkel, b->endwinkel, b->drehung);
                    hinsehen(b->mittex + b->radiusx, b->mittey);
                } else if (const TBitmapdaten* m = bitmapsatz(s)) {
                    bitmapkoordinatensetzen(s, m->x1 + dx, m->y1 + dy, m->x2 + dx, m->y2 + dy,
                                            m->x3 + dx, m->y3 + dy);
                    hinsehen(m->x1 + 2, m->y1 + 2);
                } else if (const Tpolygondaten* p = polygonsatz(s)) {
                    // The smaller of the stored count and the array size keeps the loop inside the
                    // arrays. A polygon without points passes through with n = 0 and sets no
                    // focus, as punktex[0] would then hold something left over from another
                    // polygon.
                    const int n = std::min<int>(p->anzahl, int(p->x.size()));
                    for (int k = 0; k < n; ++k) {
                        punktex[k] = p->x[k] + dx;
                        punktey[k] = p->y[k] + dy;
                    }
                    polygonpunktesetzen(s, std::uint16_t(n));
                    if (n > 0) hinsehen(punktex[0], punktey[0]);
                }
                break;
            }
            case 3:
                if (const TLiniendaten* d = liniensatz(s)) {
                    linientypsetzen(s, TLinientyp(wahl(2) == 0 ? 62 : 2));
                    hinsehen(d->x1, d->y1);
                }
                break;
            case 4:
                // A changed object keeps its old state for undo.
                auswahlaufhebenstill();
                markierungsetzen(s, 1);
                undosichern();
                auswahlaufhebenstill();
                break;
            case 5:
                // Not past the drawing's first step, or little would be left.
                if (aktundostufe > 1) undoausfuehren();
                break;
            case 6:
                redoausfuehren();
                break;
            default:
                auswahlaufhebenstill();
                // The three draws may hit the same slot, so between one and three objects are
                // marked.
                for (int k = 0; k < 3; ++k) markierungsetzen(irgendeinslot(), 1);
                auswahlvorhanden = 1;
                auswahlentfernen();
                break;
        }
    }

    // What a query leaves behind: its own answer and the per-slot flags.
    struct Befund {
        std::vector<std::int64_t> werte;
        std::vector<std::uint8_t> markiert, teilmarkiert;
        bool operator==(const Befund&) const = default;
    };

    // Runs f with the index and with the full walk, each from the same
    // selection, and expects the same outcome.
    template <class F>
    void vergleichen(const std::string& was, F&& f) {
        // Copies, not references: the queries write to both flag arrays, and each run must start
        // from the same flags.
        const auto markiert = markierungen, teil = teilmarkierungen;
        Befund mit, ohne;
        for (Befund* b : {&mit, &ohne}) {
            markierungen = markiert;
            teilmarkierungen = teil;
            // True for mit, which runs first, and false for ohne. f is called twice, so it must
            // set up for itself any other global it changes.
            raumindexaktiv = b == &mit;
            f(b->werte);
            // One more than objektende, because slot numbers start at 1 and the unused entry 0 is
            // copied along.
            b->markiert.assign(markierungen.begin(), markierungen.begin() + objektende + 1);
            b->teilmarkiert.assign(teilmarkierungen.begin(),
                                   teilmarkierungen.begin() + objektende + 1);
        }
        // Index and flags are put back before the assertion, since ASSERT_EQ returns at once on a
        // difference and would otherwise leave the full walk switched on for later queries.
        raumindexaktiv = true;
        markierungen = markiert;
        teilmarkierungen = teil;
        ASSERT_EQ(mit, ohne) << was;
    }

    void allesvergleichen() {
        for (int k = 0; k < 6; ++k) {
            // Only the first of the six rounds looks at the changed object; the other five probe
            // random places.
            const bool hin = k == 0 && brennpunkt;
            // All random values are drawn outside the lambdas. Drawn inside, they would differ
            // between the two runs and the comparison would mean nothing.
            const int px = int(hin ? brennx : ort()), py = int(hin ? brenny : ort());
            const std::string wo = std::to_string(px) + "," + std::to_string(py);
            vergleichen("pick " + wo, [&](auto& w) {
                std::int32_t s = 0;
                objektanklicken(px, py, s);
                w = {s, trefferanzahl};
                w.insert(w.end(), trefferliste.begin() + 1, trefferliste.begin() + trefferanzahl);
                // Cycling through the candidates.
                trefferindex = 1;
                // At most four steps, ending early once no further candidate is reported. Each
                // chosen slot is recorded, so the order of the candidates is compared too.
                for (int n = 0; n < 4 && naechstesobjektsuchen(); ++n)
                    w.push_back(gewaehltesobjekt1);
            });
            vergleichen("helpers " + wo, [&](auto& w) {
                std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
                liniesuchen(px, py, a, 0);
                liniesuchen(px, py, b, 1);
                // Stored right after the line searches, before later helpers can change
                // polygonkante and before linieanderesuchen is handed a and b.
                w = {a, b, polygonkante};
                kreissuchen(px, py, c, 0);
                polygonsuchen(px, py, d, 0);
                bitmapsuchen(px, py, e);
                wandliniensuchen(px, py, f, g);
                w.insert(w.end(), {c, d, e, f, g});
                linieanderesuchen(px, py, a, b);
                w.push_back(a);
            });
            // With a focus the window always encloses it: at px = 500, draws of 10 and 20 give 487
            // to 523. Without one, weg may be negative, so the corners come in either order.
            const double x1 = hin ? px - 3 - wahl(40) : ort(), y1 = hin ? py - 3 - wahl(40) : ort();
            const double x2 = hin ? px + 3 + wahl(40) : x1 + weg(300);
            const double y2 = hin ? py + 3 + wahl(40) : y1 + weg(300);
            vergleichen("window " + wo, [&](auto& w) {
                fensterauswahl(x1, y1, x2, y2);
                w = {std::int64_t(auswahlxmin), std::int64_t(auswahlxmax)};
            });
            vergleichen("polygon " + wo, [&](auto& w) {
                // The point buffer is shared and polygonauswahl works on it, so it is filled
                // afresh for each of the two runs.
                punktanzahl = 4;
                punktex[0] = x1, punktey[0] = y1;
                punktex[1] = x2, punktey[1] = y1 + 40;
                punktex[2] = x2 - 30, punktey[2] = y2;
                punktex[3] = x1 + 20, punktey[3] = y2 - 50;
                polygonauswahl(x1, y1, x2, y2);
                w = {std::int64_t(auswahlxmin), std::int64_t(auswahlxmax)};
            });
        }
    }
};

TEST_F(Raumindex, EqualsTheFullWalkThroughRandomChanges) {
    for (int runde = 0; runde < 3; ++runde) {
        modellzuruecksetzen();
        // The fixture's settings, such as the short tail, are applied again after the reset. Seeds
        // 1, 2 and 3 then make each round repeatable by itself.
        SetUp();
        zufall.seed(runde + 1);
        undoschrittbeginnen();
        for (int k = 0; k < 150; ++k) objektanfuegen();
        for (int schritt = 0; schritt < 40; ++schritt) {
            SCOPED_TRACE("round " + std::to_string(runde) + " step " + std::to_string(schritt));
            aendern();
            allesvergleichen();
            // A failed ASSERT_EQ leaves only vergleichen, not this test, so the loop has to stop
            // here or one difference would be reported again and again.
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(Raumindex, ZoomedAndHiddenLayersToo) {
    undoschrittbeginnen();
    for (int k = 0; k < 300; ++k) objektanfuegen();
    for (std::int32_t s = 1; s <= objektanzahl; s += 7) planteilsetzen(s, 2);
    // Set after the objects are placed, so pixels and stored coordinates no longer coincide and
    // both runs have to convert between them alike. aendern is never called here, so all six
    // rounds use random places.
    zoomfaktor = 0.37;
    ursprungx = 120;
    ursprungy = -40;
    planteilanzeigemodus = 0;
    symbolezeigen = 0;
    allesvergleichen();
}

TEST_F(Raumindex, RectangleQueryGivesExactlyTheSlotsWhoseExtentsMeetIt) {
    undoschrittbeginnen();
    for (int k = 0; k < 400; ++k) objektanfuegen();
    for (int runde = 0; runde < 20; ++runde) {
        aendern();
        const double x1 = ort(), y1 = ort(), x2 = x1 + weg(200), y2 = y1 + weg(200);
        std::vector<std::int32_t> erhalten, erwartet;
        slotsimrechteck(x1, y1, x2, y2, raAlle, erhalten);
        for (std::int32_t s = 1; s <= objektende; ++s) {
            double l, o, r, u;
            std::uint8_t art;
            // The expected list comes from testing every slot. Touching counts as meeting: with x1
            // = 100 and x2 = 40 the range is 40 to 100, and an extent starting at exactly 100 is
            // included. Slots without an extent are left out.
            if (slotausdehnung(s, l, o, r, u, art) && l <= std::max(x1, x2) &&
                r >= std::min(x1, x2) && o <= std::max(y1, y2) && u >= std::min(y1, y2))
                erwartet.push_back(s);
        }
        // Compares order as well as content, so the query must return its slots ascending and
        // without duplicates.
        EXPECT_EQ(erhalten, erwartet) << runde;
        // The query for culling: lines only, everything else reported.
        raumabfrage(x1, y1, x2, y2, raLinie, erhalten);
        for (std::int32_t s = 1; s <= objektende; ++s) {
            double l, o, r, u;
            std::uint8_t art = 0;
            // The binary search needs raumabfrage to return its slots in ascending order.
            const bool drin = std::binary_search(erhalten.begin(), erhalten.end(), s);
            // Only a line whose extent misses the rectangle may be absent. Lines that meet it,
            // other kinds of object and slots without an extent all reach the else branch and must
            // be reported.
            if (slotausdehnung(s, l, o, r, u, art) && art == raLinie &&
                !(l <= std::max(x1, x2) && r >= std::min(x1, x2) && o <= std::max(y1, y2) &&
                  u >= std::min(y1, y2)))
                EXPECT_FALSE(drin) << s;
            else
                EXPECT_TRUE(drin) << s;
        }
    }
}

}  // namespace

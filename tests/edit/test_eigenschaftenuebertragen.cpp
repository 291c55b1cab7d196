// The pipette of "Eigenschaften übertragen" on store records: the pairs of
// picked-up and receiving kinds, the gradient colours that only a gradient or
// flowing text replaces, the values a pick-up must not inherit from the one
// before, and one pick-up given to several objects.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "edit/eigenschaftenuebertragen.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"

namespace {

// The tool number that aktwerkzeug holds while properties are picked up and written; TearDown puts
// 0 back.
constexpr std::uint16_t uebertragenwerkzeug = 140;

// The objects are built straight in the model's records, without a window. A helper appends a
// slot, fills its record and returns the slot number. The tests give the source's number to
// eigenschaftenaufnehmen and the receiver's to eigenschaftenuebertragen; the global
// eigenschaftenpuffer carries the values from one call to the other.
class Eigenschaftenuebertragen : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        // The buffer is global and outlives a test, so a pick-up left by the test before would
        // otherwise show up in this one.
        eigenschaftenpuffer = {};
        zoomfaktor = 1.0;
        aktwerkzeug = uebertragenwerkzeug;
        // Opened before any helper runs, because fertig reports the new object to the undo.
        undoschrittbeginnen();
    }
    void TearDown() override { aktwerkzeug = 0; }

    static std::int32_t fertig(std::int32_t s) {
        undoneuesobjekt(s);
        return s;
    }
    // The defaults, type 1 and pen 2, differ from what the receiving lines are expected to get
    // (type 7 and pen 5, or pen 4 from a dimension), so a line that was not written to makes its
    // check fail.
    static std::int32_t linie(std::int32_t farbe, TLinientyp typ = 1, std::uint8_t stift = 2) {
        const std::int32_t s = objektanhaengen(oaLinie);
        TLiniendaten& d = *liniensatz(s);
        d.x2 = d.y2 = 10;
        d.farbe = farbe, d.linientyp = typ, d.stift = stift;
        return fertig(s);
    }
    static std::int32_t polygon(TLinientyp typ, std::int32_t farbe = 0x0000FF,
                                const QString& schraffur = {}, std::int16_t textur = 0) {
        const std::int32_t s = objektanhaengen(oaPolygon);
        Tpolygondaten& d = *polygonsatz(s);
        d.anzahl = 4;
        // anzahl counts the four corners while the arrays hold five entries; the last one repeats
        // the first corner.
        d.x = {0, 10, 10, 0, 0};
        d.y = {0, 0, 10, 10, 0};
        d.punkte.assign(5, 0);
        d.linientyp = typ, d.farbe = farbe, d.stift = 1;
        d.schraffurname = schraffur;
        d.texturnummer = textur, d.texturskalierung = 100;
        return fertig(s);
    }
    // A gradient keeps its data in a polygon record, so a polygon is built first and its kind then
    // changed in objektarten. polygonsatz still finds the record after the change.
    static std::int32_t verlauf(std::int32_t farbe1, std::int32_t farbe2) {
        const std::int32_t s = polygon(-1);
        objektarten[s] = oaVerlauf;
        polygonsatz(s)->farbe = farbe1;
        polygonsatz(s)->zweitfarbe = farbe2;
        return s;
    }
    static std::int32_t fliestext(const QString& font, float groesse, float breite) {
        const std::int32_t s = objektanhaengen(oaFliestext);
        Tfliestextdaten& d = *fliestextsatz(s);
        d.fontname = font, d.groesse = groesse, d.breite = d.vorzeichenbreite = breite;
        // The gradients and lines used as sources have neither of these colours, so an unchanged
        // receiver can be told from one that was written to.
        d.farbe1 = 0x111111, d.farbe2 = 0x222222;
        d.anzahl = 2;
        // The lines count from 1: with anzahl 2 the entries in use are zeilen[1] and zeilen[2].
        d.zeilen[1] = QStringLiteral("Erste Zeile,");
        d.zeilen[2] = QStringLiteral("zweite.");
        return fertig(s);
    }
    static std::int32_t mass(std::int32_t farbe, std::uint8_t begrenzung, const QString& font) {
        const std::int32_t s = objektanhaengen(oaBemassung);
        tmessdaten& m = *vermassungssatz(s);
        m.art = 2, m.x2 = 100, m.farbe = farbe;
        m.begrenzungsart = begrenzung, m.fontname = font, m.texthoehe = 3.5f;
        // Differs from the default pen 2 of linie, so the case "dimension to line" can see this
        // pen arrive.
        m.masslinienstift = 4;
        m.masstext = QStringLiteral("12,5");
        return fertig(s);
    }
};

}  // namespace

TEST_F(Eigenschaftenuebertragen, PairsOfKinds) {
    struct Fall {
        const char* name;
        // Builds the objects; returns the slots picked up in turn and, last,
        // the one that receives.
        std::function<std::vector<std::int32_t>()> anlegen;
        std::function<void(std::int32_t)> pruefen;
    };
    const Fall faelle[] = {
        {"gradient to flowing text",
         [] {
             // A braced list is evaluated from left to right, so the source is appended before the
             // receiver.
             return std::vector{verlauf(0x0000AA, 0x00BB00), fliestext("Arial", 5, 40)};
         },
         [](std::int32_t t) {
             const Tfliestextdaten& d = *fliestextsatz(t);
             EXPECT_EQ(d.farbe1, 0x0000AA);
             EXPECT_EQ(d.farbe2, 0x00BB00);
             EXPECT_EQ(d.fontname, QStringLiteral("Arial")) << "no format was picked up";
             EXPECT_FLOAT_EQ(d.groesse, 5);
         }},
        {"flowing text to flowing text",
         [] {
             const std::int32_t q = fliestext("Times New Roman", 7, 80);
             Tfliestextdaten& d = *fliestextsatz(q);
             // Set on the source alone, so finding these values in the receiver shows that they
             // were transferred.
             d.winkel = 30, d.ausrichtung = 2, d.stil1 = 1, d.stil3 = 1, d.zeilenabstand = 150;
             return std::vector{q, fliestext("Arial", 5, 40)};
         },
         [](std::int32_t t) {
             const Tfliestextdaten& d = *fliestextsatz(t);
             EXPECT_EQ(d.fontname, QStringLiteral("Times New Roman"));
             EXPECT_FLOAT_EQ(d.groesse, 7);
             EXPECT_FLOAT_EQ(d.breite, 80);
             EXPECT_FLOAT_EQ(d.winkel, 30);
             EXPECT_EQ(d.ausrichtung, 2);
             EXPECT_EQ(d.stil1, 1);
             EXPECT_EQ(d.stil3, 1);
             EXPECT_EQ(d.zeilenabstand, 150);
             // The wrapping waits for the next re-wrap.
             EXPECT_EQ(d.anzahl, 2);
             // The receiver's width went from 40 to 80, yet its line breaks are still those it had
             // before.
             EXPECT_EQ(d.zeilen[1], QStringLiteral("Erste Zeile,"));
             EXPECT_EQ(d.zeilen[2], QStringLiteral("zweite."));
         }},
        {"dimension to dimension",
         [] {
             return std::vector{mass(0x00AA00, 2, QStringLiteral("Courier New")),
                                mass(0x0000AA, 0, QStringLiteral("Arial"))};
         },
         [](std::int32_t t) {
             const tmessdaten& m = *vermassungssatz(t);
             EXPECT_EQ(m.begrenzungsart, 2);
             EXPECT_EQ(m.fontname, QStringLiteral("Courier New"));
             EXPECT_EQ(m.farbe, 0x00AA00);
             EXPECT_EQ(m.x2, 100) << "the points stay";
         }},
        {"dimension to line",
         [] {
             return std::vector{mass(0x00AA00, 2, QStringLiteral("Courier New")), linie(0x0000AA)};
         },
         [](std::int32_t t) {
             EXPECT_EQ(liniensatz(t)->farbe, 0x00AA00);
             EXPECT_EQ(liniensatz(t)->stift, 4) << "the dimension line's pen";
         }},
        {"gradient, then line, to flowing text",
         [] {
             // The line's pick-up brings a plain colour but no gradient pair, so the pair of the
             // first pick-up stays in the buffer. The text therefore ends with 0x0000AA and
             // 0x00BB00 and not with 0x333333.
             return std::vector{verlauf(0x0000AA, 0x00BB00), linie(0x333333),
                                fliestext("Arial", 5, 40)};
         },
         [](std::int32_t t) {
             // The line's colour comes first; the older gradient colours win.
             EXPECT_EQ(fliestextsatz(t)->farbe1, 0x0000AA);
             EXPECT_EQ(fliestextsatz(t)->farbe2, 0x00BB00);
         }},
        {"outlined polygon to filled polygon",
         [] {
             // This case and the next swap the same two line types, 3 and -2, so the type must
             // carry over in both directions, whatever its sign.
             return std::vector{polygon(3), polygon(-2)};
         },
         [](std::int32_t t) { EXPECT_EQ(polygonsatz(t)->linientyp, 3); }},
        {"filled polygon to outlined polygon",
         [] {
             return std::vector{polygon(-2), polygon(3)};
         },
         [](std::int32_t t) { EXPECT_EQ(polygonsatz(t)->linientyp, -2); }},
        {"hatched and textured, then line, to hatched polygon",
         [] {
             // Three different texture numbers separate the possible results: 7 would mean the
             // receiver kept its own, 5 that the first pick-up shone through the second, and 0
             // that the line's lack of a texture was applied.
             return std::vector{polygon(-1, 0xFF, QStringLiteral("Beton"), 5), linie(0x444444),
                                polygon(-1, 0xFF, QStringLiteral("Holz"), 7)};
         },
         [](std::int32_t t) {
             const Tpolygondaten& d = *polygonsatz(t);
             EXPECT_EQ(d.schraffurname, QString()) << "the line had no hatch";
             EXPECT_EQ(d.texturnummer, 0) << "nor a texture";
             EXPECT_EQ(d.farbe, 0x444444);
             // Taking a hatch away must not enter an empty name in the list of hatch names.
             EXPECT_FALSE(bildschraffurnamen.contains(QString()));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // SetUp runs once for the whole table, so each case empties the model and the buffer
        // itself; otherwise a pick-up would reach the next case.
        modell_init();
        eigenschaftenpuffer = {};
        aktwerkzeug = uebertragenwerkzeug;
        undoschrittbeginnen();
        const std::vector<std::int32_t> slots = f.anlegen();
        // The last slot is left out because it receives. Two slots give one pick-up, three give
        // two in a row. Writing i + 1 on the left avoids size() - 1, which would wrap around for
        // an empty list.
        for (std::size_t i = 0; i + 1 < slots.size(); ++i) eigenschaftenaufnehmen(slots[i]);
        eigenschaftenuebertragen(slots.back());
        f.pruefen(slots.back());
    }
}

TEST_F(Eigenschaftenuebertragen, OnePickUpForSeveralObjects) {
    const std::int32_t quelle = linie(0x00CC00, 7, 5);
    // No receiver starts with the source's values: the lines have colours 0 and 1, type 1 and pen
    // 2, the polygon has colour 0x0000FF, type 2 and pen 1.
    const std::int32_t ziele[] = {linie(0), linie(1), polygon(2)};
    eigenschaftenaufnehmen(quelle);
    for (const std::int32_t z : ziele) eigenschaftenuebertragen(z);
    for (const std::int32_t z : ziele) {
        std::int32_t farbe = 0;
        std::uint8_t stift = 0;
        TLinientyp typ = 0;
        // These readers take a slot of either kind, so lines and the polygon share one loop. The
        // start values of 0 differ from the expected ones, so a reader that writes nothing is
        // noticed.
        farbelesen(z, farbe);
        stiftlesen(z, stift);
        linientyplesen(z, typ);
        EXPECT_EQ(farbe, 0x00CC00) << z;
        EXPECT_EQ(stift, 5) << z;
        EXPECT_EQ(typ, 7) << z;
    }
}

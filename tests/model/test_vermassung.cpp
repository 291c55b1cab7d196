/*
 * Exercises the dimension functions that append, read, update and restyle records in the shared
 * object list, almost entirely through global state. A test first sets the global defaults and
 * switches, then appends a dimension, which copies those defaults into its record and yields a
 * slot number. The test then inspects the stored record through vermassungssatz, or reads it and
 * checks the globals that the read fills. Order matters: defaults count only if set before the
 * append, display switches only if set before the read. The fixture resets the dimension state
 * around each test and fixes the scale, unit and locale on which the expected texts depend.
 */
#include <QLocale>

#include "model/berechnungen.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "modellfixture.h"

namespace {

// Switches Qt's default locale for the lifetime of the object and restores the previous one
// afterwards, so guards can be nested.
class Gebietsschema {
public:
    explicit Gebietsschema(QLocale::Language sprache) { QLocale::setDefault(QLocale(sprache)); }
    ~Gebietsschema() { QLocale::setDefault(alt_); }

private:
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor body runs, so this holds the old locale by the time setDefault replaces it.
    QLocale alt_;
};

class Vermassung : public Modell {
protected:
    // As a member it is in force before SetUp and until after TearDown. Expected texts can
    // therefore use a decimal point whatever the machine's locale is.
    Gebietsschema punkt_{QLocale::C};

    void SetUp() override {
        Modell::SetUp();
        // With these two values a stored length of 10 means 10 * 100 * 0.001 = 1 metre, the
        // conversion behind most expected texts below.
        zeichnungsmassstab = 100;
        einheitenfaktor = 0.001;
        vermassung_init();
    }
    void TearDown() override { vermassung_init(); }

    // A kind-2 dimension from (0, 0) to (laenge, 0), screen = stored here.
    static std::int32_t strecke(double laenge, std::uint8_t art = 2) {
        // Point 4 repeats point 2, so a kind-12 mark of non-zero length is accepted too. The last
        // two zeros mean that there is no manual text position.
        return vermassunganfuegen(art, 0, 0, 0, laenge, 0, 0, 0, laenge, 0, 0, 0);
    }

    // Drops the coordinates and returns just the kind. Callers look at the globals that the read
    // leaves behind, such as vermassungstext and vermassungsobjektwerte.
    static std::uint8_t lesen(std::int32_t slot, double ox = 0, double oy = 0) {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        std::uint8_t art = 0;
        vermassunglesen(slot, ox, oy, x1, y1, x2, y2, x3, y3, x4, y4, art);
        return art;
    }

    // Must run before the append, because a dimension joins the layer that is current at that
    // moment. At scale 50 a stored length of 10 is 0.5 m instead of 1 m.
    static void skaliertesplanteil() {
        planteilanlegen(2);
        planteilmassstab[2] = 50;
        aktplanteil = 2;
    }
};

// ---- Adding -------------------------------------------------------------------

TEST_F(Vermassung, CoincidentPointsAppendNothing) {
    struct Fall {
        std::uint8_t art;
        double x1, y1, x2, y2, x4;
        bool angefuegt;
    };
    // Kinds 2 and 6 are refused when points 1 and 2 coincide, even if x4 differs. Kind 12 is
    // refused only if x4 also equals x1; its y4 of 0 against y1 of 5 does not save it.
    const Fall faelle[] = {
        {2, 5, 5, 5, 5, 9, false}, {2, 5, 5, 6, 5, 5, true},   {2, 5, 5, 5, 6, 5, true},
        {6, 5, 5, 5, 5, 9, false}, {12, 5, 5, 5, 5, 5, false}, {12, 5, 5, 5, 5, 9, true},
        {13, 5, 5, 5, 5, 9, true},
    };
    for (const Fall& f : faelle) {
        // Cleared for each case, since an accepted append raises it and a refused one has to leave
        // it at 0.
        zeichnunggeaendert = 0;
        const std::int32_t vorher = objektanzahl;
        const std::int32_t slot =
            vermassunganfuegen(f.art, 0, f.x1, f.y1, f.x2, f.y2, 0, 0, f.x4, 0, 0, 0);
        EXPECT_EQ(slot != 0, f.angefuegt) << int(f.art);
        EXPECT_EQ(objektanzahl - vorher, f.angefuegt ? 1 : 0) << int(f.art);
        EXPECT_EQ(zeichnunggeaendert, f.angefuegt ? 1 : 0) << int(f.art);
    }
}

TEST_F(Vermassung, AppendStoresScreenPointsAsStoredPoints) {
    // Stored value = screen value * zoom + origin: x1 is 1 * 2 + 100 = 102 and y1 is 2 * 2 + 50 =
    // 54. The text shift is a distance, so it takes the zoom alone, 1.5 * 2 = 3, and the pending
    // value is used up by the append.
    zoomfaktor = 2;
    ursprungx = 100;
    ursprungy = 50;
    vermassungtextverschiebung = 1.5;
    const tmessdaten& m = *vermassungssatz(vermassunganfuegen(2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_EQ(m.x1, 102);
    EXPECT_EQ(m.y1, 54);
    EXPECT_EQ(m.x2, 106);
    EXPECT_EQ(m.y4, 66);
    EXPECT_EQ(m.x5, 118);
    EXPECT_EQ(m.y5, 70);
    EXPECT_EQ(m.textverschiebung, 3);
    EXPECT_EQ(vermassungtextverschiebung, 0);

    // An angle keeps its leg length and its text shift unzoomed; a manual
    // position needs both coordinates.
    vermassungtextverschiebung = 1.5;
    // Kind 10 stores 7 and 8 as 14 and 16, without the origin, because they are no point. The
    // manual position (9, 0) has a zero coordinate, so both parts are stored as 0 rather than as
    // 118 and 50.
    const tmessdaten& w = *vermassungssatz(vermassunganfuegen(10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0));
    EXPECT_EQ(w.x4, 14);
    EXPECT_EQ(w.y4, 16);
    EXPECT_EQ(w.x5, 0);
    EXPECT_EQ(w.y5, 0);
    EXPECT_EQ(w.textverschiebung, 1.5);
}

TEST_F(Vermassung, AppendTakesTheDefaultsAndThePendingTexts) {
    // A reference to the global defaults, so each assignment below directly affects the next
    // append.
    Vermassungseinstellungen& v = vermassungsvorgaben;
    v.textposition = 1;
    v.fontname = "Arial";
    v.texthoehe = 3.5f;
    v.nachkommastellen = 2;
    v.masstext = "123";
    v.obertoleranz = "+0.1";
    v.keinenullen = 1;
    v.ohnemasslinie = 1;
    v.stilbyte = 1;
    v.textvor = "vor";
    v.masshilfslinienlaenge = 5;
    aktfolie = 1;
    const tmessdaten& m = *vermassungssatz(strecke(10));
    EXPECT_EQ(m.art, 2);
    EXPECT_EQ(m.planteil, 1);
    EXPECT_EQ(m.folie, 1);
    EXPECT_EQ(m.textposition, 1);
    EXPECT_EQ(m.fontname, "Arial");
    EXPECT_EQ(m.nachkommastellen, 2);
    EXPECT_EQ(m.masstext, "123");
    EXPECT_EQ(m.obertoleranz, "+0.1");
    EXPECT_EQ(m.keinenullen, 1);
    EXPECT_EQ(m.ohnemasslinie, 1);
    EXPECT_EQ(m.masshilfslinienlaenge, 5);
    // Unlike the measure text and the tolerance, the leading text in the defaults is not copied
    // into the new record.
    EXPECT_TRUE(m.textvor.isEmpty());
    EXPECT_EQ(m.stilbyte, 0);  // below kind 12 only the opening height sets it

    vermassungoeffnungshoehe = 1;
    EXPECT_EQ(vermassungssatz(strecke(10))->stilbyte, 1);
    // Switched off again so that the style byte of the kind-12 mark can come only from the
    // defaults.
    vermassungoeffnungshoehe = 0;
    v.stilbyte = 1;  // crosshair height mark
    EXPECT_EQ(vermassungssatz(strecke(10, 12))->stilbyte, 1);
}

// 24 is the highest pen kept; 25 and 30 are replaced by 3. The correction is written to the global
// defaults as well as to the new record.
TEST_F(Vermassung, OutOfRangeDefaultPensBecomePen3) {
    vermassungsvorgaben.begrenzungsstift = 30;
    vermassungsvorgaben.masslinienstift = 25;
    vermassungsvorgaben.masshilfslinienstift = 24;
    const tmessdaten& m = *vermassungssatz(strecke(10));
    EXPECT_EQ(vermassungsvorgaben.begrenzungsstift, 3);
    EXPECT_EQ(vermassungsvorgaben.masslinienstift, 3);
    EXPECT_EQ(vermassungsvorgaben.masshilfslinienstift, 24);
    EXPECT_EQ(m.begrenzungsstift, 3);
    EXPECT_EQ(m.masslinienstift, 3);
    EXPECT_EQ(m.masshilfslinienstift, 24);
}

// With tool 312 the length is 5 + counter * 2.5, and the counter rises after each append: 5, 7.5,
// 10. The default itself stays at 5, so another tool gets the plain length again and leaves the
// counter alone.
TEST_F(Vermassung, ChainToolLengthensTheExtensionLines) {
    vermassungsvorgaben.masshilfslinienlaenge = 5;
    vermassungkettenabstand = 2.5;
    aktwerkzeug = 312;
    EXPECT_EQ(vermassungssatz(strecke(10))->masshilfslinienlaenge, 5);
    EXPECT_EQ(vermassungssatz(strecke(10))->masshilfslinienlaenge, 7.5);
    EXPECT_EQ(vermassungssatz(strecke(10))->masshilfslinienlaenge, 10);
    EXPECT_EQ(vermassungkettenzaehler, 3);
    aktwerkzeug = 300;
    EXPECT_EQ(vermassungssatz(strecke(10))->masshilfslinienlaenge, 5);
    EXPECT_EQ(vermassungkettenzaehler, 3);
}

// ---- Reading ------------------------------------------------------------------

TEST_F(Vermassung, ReadReturnsPointsKindAndSettings) {
    const std::int32_t slot = vermassunganfuegen(6, 0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 30);
    vermassungssatz(slot)->textposition = 2;
    // A leftover value that the read has to replace with the record's own shift of 0.
    vermassungtextverschiebung = 4;
    double x1, y1, x2, y2, x3, y3, x4, y4;
    std::uint8_t art = 0;
    // The origin (5, 10) is taken off the manual text position only, 20 - 5 = 15 and 30 - 10 = 20.
    // The four points come back as stored.
    vermassunglesen(slot, 5, 10, x1, y1, x2, y2, x3, y3, x4, y4, art);
    EXPECT_EQ(art, 6);
    EXPECT_EQ(x1, 1);
    EXPECT_EQ(y4, 8);
    EXPECT_EQ(masszahlpositionx, 15);
    EXPECT_EQ(masszahlpositiony, 20);
    EXPECT_EQ(vermassungtextverschiebung, 0);
    EXPECT_EQ(vermassungsobjektwerte.textposition, 2);
    EXPECT_EQ(vermassungsartlesen(slot), 6);

    // Without a manual position the origin is not taken off.
    vermassungkoordinatensetzen(slot, 11, 12, 13, 14, 15, 16, 17, 18);
    vermassungssatz(slot)->x5 = 0;
    vermassungssatz(slot)->y5 = 0;
    vermassunglesen(slot, 5, 10, x1, y1, x2, y2, x3, y3, x4, y4, art);
    EXPECT_EQ(masszahlpositionx, 0);
    EXPECT_EQ(x1, 11);
    EXPECT_EQ(y4, 18);

    // Dimensions share the object list with lines, and the newest object's slot equals
    // objektanzahl. A slot holding another object reads as kind 0.
    linieanfuegen(0, 0, 0, 1, 1);
    EXPECT_EQ(vermassungsartlesen(objektanzahl), 0);
    EXPECT_EQ(lesen(objektanzahl), 0);
}

TEST_F(Vermassung, ScaledLayerIsUsedAndTheDrawingScaleStays) {
    skaliertesplanteil();
    const std::int32_t slot = strecke(10);
    // 1000 stored units at the layer's scale are 1000 * 50 * 0.001 = 50 m; the drawing scale of
    // 100 would give 100.
    vermassungssatz(slot)->masstext = "1000";
    editiertevermassungzeigen = 1;
    lesen(slot);
    EXPECT_EQ(vermassungstext, "50");
    EXPECT_EQ(vermassungsobjektwerte.masstext, "50");
    EXPECT_EQ(zeichnungsmassstab, 100);

    // A measure text that is no number is kept as it stands.
    editiertevermassungzeigen = 0;
    vermassungssatz(slot)->masstext = "abc";
    vermassungssatz(slot)->stilbyte = 1;  // opening height: shown for this read
    // The failed number conversion must not escape, and the drawing scale and the display switch
    // must still have their old values afterwards.
    EXPECT_NO_THROW(lesen(slot));
    EXPECT_EQ(vermassungsobjektwerte.masstext, "abc");
    EXPECT_EQ(vermassungstext, "abc");
    EXPECT_EQ(zeichnungsmassstab, 100);
    EXPECT_EQ(editiertevermassungzeigen, 0);
}

TEST_F(Vermassung, MeasureTextInEveryUnit) {
    const std::int32_t slot = strecke(10);
    // A decimal comma is understood even under the C locale. The value is 10 * 100 = 1000 before
    // the unit factor, so factor 0.03937 gives 39.37.
    vermassungssatz(slot)->masstext = "10,0";
    editiertevermassungzeigen = 1;
    struct Fall {
        double faktor;
        const char* text;
    };
    for (const Fall& f :
         {Fall{1.0, "1000"}, Fall{0.1, "100"}, Fall{0.001, "1"}, Fall{0.03937, "39.37"},
          Fall{0.0032786, "3.2786"}, Fall{0.001094, "1.094"}}) {
        einheitenfaktor = f.faktor;
        lesen(slot);
        EXPECT_EQ(vermassungstext, f.text) << f.faktor;
    }
}

TEST_F(Vermassung, EditedTextIsShownOnlyWhenSwitchedOn) {
    const std::int32_t slot = strecke(10);
    // 12.5 stored units are shown as 12.5 * 100 * 0.001 = 1.25. Raw reading delivers this text
    // too, but does not mark it as edited.
    vermassungssatz(slot)->masstext = "12.5";
    struct Fall {
        std::uint8_t zeigen, roh, oeffnung;
        const char* masstext;
        std::uint8_t vorhanden, editiert;
    };
    const Fall faelle[] = {
        {0, 0, 0, "", 0, 0},
        {1, 0, 0, "1.25", 1, 1},
        {0, 1, 0, "1.25", 1, 0},
        {0, 0, 1, "1.25", 1, 1},  // an opening height always shows its value
    };
    for (const Fall& f : faelle) {
        editiertevermassungzeigen = f.zeigen;
        vermassungrohlesen = f.roh;
        vermassungssatz(slot)->stilbyte = f.oeffnung;
        lesen(slot);
        EXPECT_EQ(vermassungsobjektwerte.masstext, f.masstext);
        EXPECT_EQ(vermassungstext, f.masstext);
        EXPECT_EQ(masstextvorhanden, f.vorhanden);
        EXPECT_EQ(masstexteditiert, f.editiert);
        EXPECT_EQ(editiertevermassungzeigen, f.zeigen);
    }
}

// Four decimals select the architectural form, which an angle does not use: the read falls back to
// two and builds no measure text. The record itself is not what is checked here.
TEST_F(Vermassung, AngleReadsArchitecturalDecimalsAsTwo) {
    vermassungsvorgaben.nachkommastellen = 4;
    const std::int32_t slot = vermassunganfuegen(10, 0, 0, 0, 10, 0, 0, 10, 5, 0, 0, 0);
    lesen(slot);
    EXPECT_EQ(vermassungsobjektwerte.nachkommastellen, 2);
    EXPECT_TRUE(vermassungsobjektwerte.masstext.isEmpty());
}

// ---- Architectural form -------------------------------------------------------

struct Architektenfall {
    double meter;
    const char* text;
    const char* hoch;
};

// Lengths go to the nearest half centimetre: 234.7 cm becomes 234.5, written "2.34" with a raised
// 5, while 234.8 cm becomes 235, written "2.35". Below one metre the text is in whole centimetres,
// so 45.5 cm gives "45" and a raised 5.
const Architektenfall architektenfaelle[] = {
    {2.347, "2.34", "5"}, {2.348, "2.35", ""}, {2.3, "2.30", ""}, {1, "1.00", ""},
    {0.455, "45", "5"},   {0.458, "46", ""},   {0.452, "45", ""},
};

TEST_F(Vermassung, ArchitecturalFormFromTheMeasuredLength) {
    vermassungsvorgaben.nachkommastellen = 4;
    vermassungsvorgaben.texthoehe = 4;
    for (const Architektenfall& f : architektenfaelle) {
        // At scale 100 one metre is 10 stored units.
        lesen(strecke(f.meter * 10));
        EXPECT_EQ(vermassungsobjektwerte.masstext, f.text) << f.meter;
        EXPECT_EQ(vermassungsobjektwerte.obertoleranz, f.hoch) << f.meter;
        // The raised digit travels in the upper tolerance, so it is drawn with the tolerance
        // height, here 3 for a text height of 4.
        EXPECT_EQ(vermassungsobjektwerte.toleranztexthoehe, 3);
    }
}

// Rounding works on the magnitude and the sign goes in front, so -2.347 gives "-2.34" with a
// raised 5. The real length of 1 plays no part, because the edited text wins.
TEST_F(Vermassung, ArchitecturalFormOfEditedValuesAndTheirNegatives) {
    vermassungsvorgaben.nachkommastellen = 4;
    editiertevermassungzeigen = 1;
    const std::int32_t slot = strecke(1);
    for (const Architektenfall& f : architektenfaelle) {
        for (int vorzeichen : {1, -1}) {
            vermassungssatz(slot)->masstext = allgemeinerzahltext(vorzeichen * f.meter * 10);
            lesen(slot);
            const QString text = (vorzeichen < 0 ? "-" : "") + QString(f.text);
            EXPECT_EQ(vermassungsobjektwerte.masstext, text) << vorzeichen * f.meter;
            EXPECT_EQ(vermassungsobjektwerte.obertoleranz, f.hoch) << vorzeichen * f.meter;
        }
    }
}

TEST_F(Vermassung, ArchitecturalHeightMarksAreSignedMetres) {
    vermassungsvorgaben.nachkommastellen = 4;
    editiertevermassungzeigen = 1;
    // The rise from 0 to 4.55 is 0.455 m. A height mark stays in metres below one metre, hence
    // "+0.45" where a length would read "45". No edited text is stored yet, so the measured value
    // is used despite the switch.
    const std::int32_t slot = vermassunganfuegen(12, 0, 0, 0, 0, 4.55, 0, 0, 0, 0, 0, 0);
    lesen(slot);
    EXPECT_EQ(vermassungsobjektwerte.masstext, "+0.45");
    EXPECT_EQ(vermassungsobjektwerte.obertoleranz, "5");
    vermassungssatz(slot)->masstext = "-23.47";
    lesen(slot);
    EXPECT_EQ(vermassungsobjektwerte.masstext, "-2.34");
    EXPECT_EQ(vermassungsobjektwerte.obertoleranz, "5");
}

TEST_F(Vermassung, ArchitecturalFormUsesTheSystemSeparator) {
    // Nested inside the fixture's guard, so the C locale returns when this test ends.
    Gebietsschema g(QLocale::German);
    vermassungsvorgaben.nachkommastellen = 4;
    lesen(strecke(23.47));
    EXPECT_EQ(vermassungsobjektwerte.masstext, "2,34");
}

TEST_F(Vermassung, ArchitecturalArcLengthRunsAlongTheArc) {
    vermassungsvorgaben.nachkommastellen = 4;
    // Radius 15 about (100, 100), from angle 0 to 90: 23.56 units, 2.356 m.
    const std::int32_t slot = vermassunganfuegen(11, 0, 115, 100, 130, 100, 100, 85, 100, 70, 0, 0);
    punkt3x = punkt3y = punkt4x = punkt4y = 999;  // the tools' step points play no part
    lesen(slot);
    EXPECT_EQ(vermassungsobjektwerte.masstext, "2.35");
    EXPECT_EQ(vermassungsobjektwerte.obertoleranz, "5");
    // TearDown resets only the dimension state, so the overwritten step points are dealt with
    // here.
    berechnungen_init();
}

// ---- Writing back -------------------------------------------------------------

TEST_F(Vermassung, UpdateWritesTheEditedValueInStoredUnits) {
    skaliertesplanteil();
    const std::int32_t slot = strecke(10);
    vermassungrohlesen = 1;
    lesen(slot);
    // Has to follow the read, which overwrites this text and the position. The update reverses the
    // read's conversion: 2.5 / (50 * 0.001) = 50.
    vermassungstext = "2,5";
    masszahlpositionx = 3;
    masszahlpositiony = 4;
    vermassungsobjektwerte.obertoleranz = "+1";
    vermassungsobjektwerte.untertoleranz = "-1";
    vermassungaktualisieren(slot);
    const tmessdaten& m = *vermassungssatz(slot);
    EXPECT_EQ(m.masstext, "50");  // 2.5 m at scale 50
    EXPECT_EQ(m.x5, 3);
    EXPECT_EQ(m.y5, 4);
    EXPECT_EQ(m.obertoleranz, "+1");
    EXPECT_EQ(m.untertoleranz, "-1");
    EXPECT_EQ(zeichnungsmassstab, 100);

    for (const char* leer : {"0", ""}) {
        // Refilled each time so that an empty result proves the clearing. Both "0" and an empty
        // text remove the edited value.
        vermassungssatz(slot)->masstext = "50";
        vermassungstext = leer;
        vermassungaktualisieren(slot);
        EXPECT_TRUE(m.masstext.isEmpty()) << leer;
    }
}

TEST_F(Vermassung, UpdateWithAZeroUnitFactorChangesNothing) {
    const std::int32_t slot = strecke(10);
    vermassungssatz(slot)->masstext = "50";
    vermassungstext = "2.5";
    masszahlpositionx = 3;
    einheitenfaktor = 0;
    // Converting back divides by scale times unit factor, which is 0 here. The exception comes
    // before anything is written, so the pending position 3 does not reach the record either.
    EXPECT_THROW(vermassungaktualisieren(slot), Konvertierungsfehler);
    EXPECT_EQ(vermassungssatz(slot)->masstext, "50");
    EXPECT_EQ(vermassungssatz(slot)->x5, 0);
    EXPECT_EQ(zeichnungsmassstab, 100);
}

TEST_F(Vermassung, NumberTextsFollowTheirFlags) {
    const std::int32_t slot = strecke(10);
    struct Fall {
        std::uint8_t mitvor, mitnach;
        const char *vor, *nach;
    };
    for (const Fall& f : {Fall{1, 1, "ca.", "lang"}, Fall{1, 0, "ca.", ""}, Fall{0, 1, "", "lang"},
                          Fall{0, 0, "", ""}}) {
        // All cases use the same record, so a flag of 0 must also erase what an earlier case
        // stored, as with "lang" in the second case.
        masszahltextesetzen(slot, "ca.", "lang", f.mitvor, f.mitnach);
        EXPECT_EQ(vermassungssatz(slot)->textvor, f.vor);
        EXPECT_EQ(vermassungssatz(slot)->textnach, f.nach);
    }
}

TEST_F(Vermassung, StyleTransferMovesTheStyleOnly) {
    vermassungsvorgaben.textposition = 2;
    vermassungsvorgaben.begrenzungsart = 1;
    vermassungsvorgaben.fontname = "Courier New";
    const std::int32_t quelle = strecke(10);
    // Clears the defaults between the appends; otherwise the target would start with the source's
    // style and the transfer would prove nothing.
    vermassung_init();
    const std::int32_t ziel = strecke(20);
    tmessdaten& z = *vermassungssatz(ziel);
    // These four values belong to the single dimension, not to its style, and have to survive the
    // transfer.
    z.masstext = "77";
    z.textvor = "ca.";
    z.stilbyte = 1;
    z.masshilfslinienlaenge = 9;

    // Fetching puts the source's style into shared state, and the transfer then writes it to the
    // target, so the two calls must come in this order.
    vermassungstilholen(quelle);
    vermassungstiluebertragen(ziel);
    EXPECT_EQ(z.textposition, 2);
    EXPECT_EQ(z.begrenzungsart, 1);
    EXPECT_EQ(z.fontname, "Courier New");
    EXPECT_EQ(z.masstext, "77");
    EXPECT_EQ(z.textvor, "ca.");
    EXPECT_EQ(z.stilbyte, 1);
    EXPECT_EQ(z.masshilfslinienlaenge, 9);
    EXPECT_EQ(z.x2, 20);

    linieanfuegen(0, 0, 0, 1, 1);
    vermassungstiluebertragen(objektanzahl);  // not a dimension: nothing happens
    EXPECT_NE(liniensatz(objektanzahl), nullptr);
}

}  // namespace

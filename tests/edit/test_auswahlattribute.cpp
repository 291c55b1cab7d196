// The attribute setters of the selection: line type, colour, fill colour,
// swapped colours, line spacing, sublayer and the dimension dialog's
// settings, with their undo steps, on records of every kind they touch.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "edit/auswahlattribute.h"
#include "edit/vermassungsdialogwerte.h"
#include "model/attribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

// The setters read their input from globals and work on the slots whose markierungen entry is 1,
// so the fixture gives each test a new store, helpers to add selected objects and readers for the
// resulting records. SetUp opens an undo step after modell_init, which puts aktundostufe at 1; one
// snapshot by a setter then shows as 2.
class Auswahlattribute : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        zoomfaktor = 1.0;
        undoschrittbeginnen();
    }
    void TearDown() override {
        // These globals outlive a test. A tool number or batch flag left set would steer the
        // setters of the next test, and the cross hook may hold a lambda that refers to a local
        // vector of the finished test.
        aktwerkzeug = 0;
        sammelaenderung = 0;
        shellhooks.fadenkreuzzeichnen = nullptr;
        vermassungsdialogwerte_init();
    }

    // A selected object of the kind with line type typ and colour farbe.
    static std::int32_t objekt(TObjektart art, TLinientyp typ, std::int32_t farbe = 7) {
        // Each accessor yields a record only for its own kinds, so the lines below fill whichever
        // record the slot has. Kinds such as oaBemassung or oaText match none of the four, and typ
        // and farbe then have no effect.
        const std::int32_t s = objektanhaengen(art);
        if (auto* d = liniensatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = bogensatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = polygonsatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = beziersatz(s)) d->linientyp = typ, d->farbe = farbe;
        undoneuesobjekt(s);
        // Every object made here starts selected; a test that needs an unselected one clears the
        // mark afterwards.
        markierungen[s] = 1;
        return s;
    }
    // The live record of a kind that the setters left in slot s or copied.
    static TLinientyp typ(std::int32_t s) {
        // The slot must hold a line, arc, Bezier or polygon record: the last return dereferences
        // without a check.
        if (auto* d = liniensatz(s)) return d->linientyp;
        if (auto* d = bogensatz(s)) return d->linientyp;
        if (auto* d = beziersatz(s)) return d->linientyp;
        return polygonsatz(s)->linientyp;
    }
    // Returns a reference into the live record, so tests also use it to set rand and randfarbe.
    // Lines are not looked up here; the slot must hold an arc, Bezier or polygon.
    static Flaechenattribute& flaeche(std::int32_t s) {
        if (auto* d = bogensatz(s)) return *d;
        if (auto* d = beziersatz(s)) return *d;
        return *polygonsatz(s);
    }
    // For a filled area this is the fill colour; its border colour is randfarbe, reached through
    // flaeche().
    static std::int32_t farbe(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->farbe;
        if (auto* d = bogensatz(s)) return d->farbe;
        if (auto* d = beziersatz(s)) return d->farbe;
        return polygonsatz(s)->farbe;
    }
};

// With aktlinientyp 5 and no tool, an ordinary type becomes 5 and a filled area keeps its minus
// sign, so -2 turns into -5, while 53 on a line and 62 on an arc stay as they are. Tool 120
// overrides all of this: 53, 62 and -2 become plain 5.
TEST_F(Auswahlattribute, LineTypeTable) {
    struct Fall {
        TObjektart art;
        TLinientyp vorher;
        std::uint16_t werkzeug;
        TLinientyp nachher;
    };
    const Fall faelle[] = {
        {oaLinie, 1, 0, 5},    {oaLinie, 53, 0, 53},   {oaLinie, 53, 120, 5},
        {oaWand, 2, 0, 5},     {oaPolygon, -2, 0, -5}, {oaPolygon, -2, 120, 5},
        {oaSpline, 2, 0, 5},   {oaBezier, -1, 0, -5},  {oaBogen, 62, 0, 62},
        {oaBogen, 62, 120, 5}, {oaBogen, -3, 0, -5},   {oaBogen, 3, 0, 5},
    };
    for (const Fall& f : faelle) {
        // A new store for each row brings the undo level back to 1, so the expected 2 below holds
        // for every row and not just the first.
        modell_init();
        zoomfaktor = 1.0;
        undoschrittbeginnen();
        const std::int32_t s = objekt(f.art, f.vorher);
        aktlinientyp = 5;
        aktwerkzeug = f.werkzeug;
        auswahllinientypsetzen();
        EXPECT_EQ(typ(s), f.nachher) << int(f.art) << " " << f.vorher << " " << f.werkzeug;
        EXPECT_EQ(aktundostufe, 2);
    }
}

// Type -1 makes an area filled, type 1 leaves it open. With tool 901 the colour 255 goes to
// randfarbe on the filled polygon and arc but to farbe on the line and the open polygon. Objects
// start with colour 7, so a 7 read back means the field was left alone.
TEST_F(Auswahlattribute, PaletteColourGoesToTheBorderOfFilledAreas) {
    const std::int32_t linie = objekt(oaLinie, 1);
    const std::int32_t schraffur = objekt(oaSchraffurlinie, 1);
    const std::int32_t gefuellt = objekt(oaPolygon, -1);
    const std::int32_t offen = objekt(oaPolygon, 1);
    const std::int32_t bogen = objekt(oaBogen, -1);
    aktfarbe = 255;
    aktwerkzeug = 901;
    auswahlfarbesetzen();
    EXPECT_EQ(farbe(linie), 255);
    EXPECT_EQ(farbe(schraffur), 7) << "hatch lines keep their colour";
    EXPECT_EQ(flaeche(gefuellt).randfarbe, 255);
    EXPECT_EQ(farbe(gefuellt), 7);
    EXPECT_EQ(farbe(offen), 255);
    EXPECT_EQ(flaeche(bogen).randfarbe, 255);
    // Outside the palette a filled area takes it as its colour.
    aktwerkzeug = 0;
    // 100 differs from both 7 and 255, so finding it in farbe proves that this second call wrote
    // it.
    aktfarbe = 100;
    auswahlfarbesetzen();
    EXPECT_EQ(farbe(gefuellt), 100);
}

// The counterpart of the border test under the same tool 901: here the colour comes as an argument
// and lands in farbe of the filled area, and the open polygon keeps its 7.
TEST_F(Auswahlattribute, FillColourReachesFilledAreasOnly) {
    const std::int32_t gefuellt = objekt(oaPolygon, -1);
    const std::int32_t offen = objekt(oaPolygon, 1);
    aktwerkzeug = 901;
    auswahlfuellfarbesetzen(0x00FF00);
    EXPECT_EQ(farbe(gefuellt), 0x00FF00);
    EXPECT_EQ(farbe(offen), 7);
}

// A bitmap fill keeps its key colour (bottom-left pixel) transparent and
// shows every other pixel in the new colour; a new colour equal to the key
// turns the background over, so the fill never vanishes.
TEST_F(Auswahlattribute, BitmapFillRecolouredStaysVisible) {
    const QColor weiss(255, 255, 255), schwarz(0, 0, 0), gruen(0, 255, 0), rot(255, 0, 0);
    struct Fall {
        QColor grund, fuellung, fastgrund;  // the last one pixel off the key
        // Red sits in the low byte of a colour number: 0x0000FF is rot (255, 0, 0) and 0x00FF00 is
        // gruen.
        std::int32_t neu;
        QColor neuergrund, neuefuellung;
    };
    // The first two rows change only the fill. In the third the new colour is white on a white
    // key, so the background must turn black for the white fill to show; the fourth is the same
    // with black and white exchanged.
    const Fall faelle[] = {
        {weiss, schwarz, QColor(254, 255, 255), 0x00FF00, weiss, gruen},
        // The fill tool's white fill lies on black.
        {schwarz, weiss, QColor(0, 0, 1), 0x0000FF, schwarz, rot},
        {weiss, rot, QColor(254, 255, 255), 0xFFFFFF, schwarz, weiss},
        {schwarz, weiss, QColor(0, 0, 1), 0x000000, weiss, schwarz},
    };
    for (const Fall& f : faelle) {
        modell_init();
        zoomfaktor = 1.0;
        undoschrittbeginnen();
        // Rows count downwards in a QImage, so (0, 1) is the bottom-left key pixel. The top row is
        // all fill; the bottom row holds two key pixels and one that misses the key by a single
        // step. Three pixels of three bytes make 9 bytes, which QImage pads to 12, so rows do not
        // follow each other without a gap.
        QImage bild(3, 2, QImage::Format_BGR888);
        bild.fill(f.fuellung);
        bild.setPixelColor(0, 1, f.grund);
        bild.setPixelColor(1, 1, f.grund);
        bild.setPixelColor(2, 1, f.fastgrund);
        // Has to be set before the append; the assertion on oaFuellung below checks that the
        // bitmap was stored as a fill.
        naechstesbitmapfuellung = 1;
        bitmapanfuegen(0, bild, 0, 0, 10, 0, 0, 10, 1);
        // Slots count from 1 and new objects go to the end, so the count is also the slot of the
        // bitmap just added.
        const std::int32_t s = objektanzahl;
        ASSERT_EQ(objektarten[s], oaFuellung);
        undoneuesobjekt(s);
        markierungen[s] = 1;
        aktwerkzeug = 901;
        auswahlfuellfarbesetzen(f.neu);
        QImage neu;
        bitmapbildlesen(s, neu);
        // Stops the case before any pixel is read from an image of the wrong size.
        ASSERT_EQ(neu.size(), QSize(3, 2));
        const auto text = [&](int x, int y) { return neu.pixelColor(x, y).name().toStdString(); };
        const std::string grund = f.neuergrund.name().toStdString();
        const std::string fuellung = f.neuefuellung.name().toStdString();
        const std::string fall = f.grund.name().toStdString() + " -> " + std::to_string(f.neu);
        EXPECT_EQ(text(0, 1), grund) << fall;
        // A second key pixel away from the corner shows that the background goes by colour, not by
        // position.
        EXPECT_EQ(text(1, 1), grund) << fall;
        // One step off the key already counts as fill, so the key comparison must be exact and
        // without tolerance.
        EXPECT_EQ(text(2, 1), fuellung) << fall << " (near the key)";
        EXPECT_EQ(text(1, 0), fuellung) << fall;
    }
}

TEST_F(Auswahlattribute, SwapTouchesBorderedAreasAndEveryGradient) {
    const std::int32_t mitrand = objekt(oaPolygon, -1, 1);
    // The rand flag is the only difference between the two polygons: both have colour 1 and
    // randfarbe 2. The bordered one ends with 2 and 1, the other keeps its 1.
    flaeche(mitrand).rand = 1;
    flaeche(mitrand).randfarbe = 2;
    const std::int32_t ohnerand = objekt(oaPolygon, -1, 1);
    flaeche(ohnerand).randfarbe = 2;
    // The gradient has its own append function, so it needs the undo registration and the mark
    // that objekt() otherwise supplies. Its colours 10 and 20 come back as 20 and 10 without any
    // border flag.
    verlaufanfuegen(0, 10, 20, 0, 0);
    const std::int32_t verlauf = objektanzahl;
    undoneuesobjekt(verlauf);
    markierungen[verlauf] = 1;
    auswahlfarbentauschen();
    EXPECT_EQ(farbe(mitrand), 2);
    EXPECT_EQ(flaeche(mitrand).randfarbe, 1);
    EXPECT_EQ(farbe(ohnerand), 1);
    std::int32_t f1 = 0, f2 = 0;
    verlauffarbenlesen(verlauf, f1, f2);
    EXPECT_EQ(f1, 20);
    EXPECT_EQ(f2, 10);
}

TEST_F(Auswahlattribute, BatchFlagSilencesTheSnapshotAndAnEmptyStoreStillFrames) {
    objekt(oaLinie, 1);
    // In a batch the setters leave the snapshot out, so two calls in a row keep the level at 1.
    sammelaenderung = 1;
    auswahlfarbesetzen();
    auswahlfoliesetzen();
    EXPECT_EQ(aktundostufe, 1);
    sammelaenderung = 0;
    // The store is now empty and no undo step is opened, so the level is 0 and must stay there,
    // yet the setter still has to mark the selection frame for redrawing.
    modell_init();
    // Stored units are divided by the zoom and the frame gets 10 px on each side: 20 / 2 - 10
    // gives 0 on the left, and 41 / 2 = 20.5 leads to 20 + 10 = 30 on the right.
    zoomfaktor = 2.0;
    auswahlxmin = 20;
    auswahlxmax = 41;
    auswahllinientypsetzen();
    EXPECT_EQ(aktundostufe, 0);
    EXPECT_EQ(teilneuzeichnen, 1);
    EXPECT_EQ(neuzeichnenlinks, 0);
    EXPECT_EQ(neuzeichnenrechts, 30);  // 20.5 rounds to 20
}

// With nothing in the store no setter takes a snapshot, batch or not.
TEST_F(Auswahlattribute, EmptyStoreTakesNoSnapshot) {
    const std::pair<const char*, std::function<void()>> setzer[] = {
        {"linientyp", [] { auswahllinientypsetzen(); }},
        {"farbe", [] { auswahlfarbesetzen(); }},
        {"fuellfarbe", [] { auswahlfuellfarbesetzen(255); }},
        {"tauschen", [] { auswahlfarbentauschen(); }},
        {"zeilenabstand", [] { fliestextzeilenabstandsetzen(150); }},
        {"folie", [] { auswahlfoliesetzen(); }},
        {"vermassung", [] { auswahlvermassungsetzen(true, true, true); }},
        {"masstext", [] { auswahlmasstextsetzen(); }},
    };
    for (const auto& [name, f] : setzer) {
        // No undo step is opened here, so both levels start at 0 and even a first snapshot would
        // show.
        modell_init();
        f();
        EXPECT_EQ(aktundostufe, 0) << name;
        EXPECT_EQ(maxundostufe, 0) << name;
    }
}

// The closing step of the colour and line-type setters erases the cursor
// cross only where one was drawn.
TEST_F(Auswahlattribute, ClosingStepErasesOnlyADrawnCross) {
    std::vector<std::pair<double, double>> kreuze;
    // Erasing reaches the shell as a call of this hook with the position of the cross, so the
    // recorded calls tell how often and where it was erased.
    shellhooks.fadenkreuzzeichnen = [&](double x, double y) { kreuze.emplace_back(x, y); };
    const std::pair<const char*, std::function<void()>> setzer[] = {
        {"linientyp", [] { auswahllinientypsetzen(); }},
        {"farbe", [] { auswahlfarbesetzen(); }},
        {"fuellfarbe", [] { auswahlfuellfarbesetzen(255); }},
        {"tauschen", [] { auswahlfarbentauschen(); }},
    };
    struct Fall {
        double x, y;
        std::size_t kreuze;
    };
    // Only -1 in both coordinates means that no cross was drawn. One coordinate other than -1 is
    // enough, and 0 is a valid position.
    const Fall faelle[] = {{-1.0, -1.0, 0}, {12.0, -1.0, 1}, {0.0, 30.0, 1}};
    for (const auto& [name, f] : setzer) {
        for (const Fall& k : faelle) {
            // Keeps the store from being empty. The lines pile up over the rounds, which does no
            // harm since no slot is read here.
            objekt(oaLinie, 1);
            kreuze.clear();
            vorschaux = k.x;
            vorschauy = k.y;
            f();
            // An assertion, because the next check reads kreuze[0].
            ASSERT_EQ(kreuze.size(), k.kreuze) << name << " " << k.x << " " << k.y;
            if (k.kreuze == 1) {
                EXPECT_EQ(kreuze[0], std::make_pair(k.x, k.y)) << name;
            }
            // The position is reset even when nothing was erased, so a following setter does not
            // erase the same cross twice.
            EXPECT_EQ(vorschaux, -1.0) << name;
            EXPECT_EQ(vorschauy, -1.0) << name;
        }
    }
}

// Unlike the colour, line-type and sublayer setters, this one takes its snapshot even while
// sammelaenderung is 1, so the level is 2 in both rounds.
TEST_F(Auswahlattribute, LineSpacingIsAStepOfItsOwnEvenInABatch) {
    for (const std::uint8_t sammeln : {0, 1}) {
        modell_init();
        zoomfaktor = 1.0;
        undoschrittbeginnen();
        fliestextanfuegen(QStringLiteral("Arial"), 1, 0, 0, 100, 3.5f, 0, 0, 0, 0, 0, 0, 0, 100);
        const std::int32_t text = objektanzahl;
        undoneuesobjekt(text);
        markierungen[text] = 1;
        // Selected along with the text, to show that the setter passes over objects that are not
        // flowing text.
        const std::int32_t linie = objekt(oaLinie, 1);
        sammelaenderung = sammeln;
        fliestextzeilenabstandsetzen(150);
        EXPECT_EQ(aktundostufe, 2) << int(sammeln);
        // Everything selected: the snapshot leaves the live slots in place.
        EXPECT_EQ(fliestextsatz(text)->zeilenabstand, 150) << int(sammeln);
        EXPECT_EQ(liniensatz(linie)->linientyp, 1);
    }
}

// Two separate numbers are at stake: folie is the sublayer, which must change from 2 to 7, and
// planteil is the layer, which must survive for every kind listed.
TEST_F(Auswahlattribute, SublayerChangeKeepsEveryObjectOnItsLayer) {
    const TObjektart arten[] = {oaLinie,  oaWand,      oaBogen, oaPolygon,       oaSpline,
                                oaBezier, oaBemassung, oaText,  oaGruppenanfang, oaFliestext};
    std::vector<std::pair<std::int32_t, std::uint8_t>> slots;
    std::uint8_t planteil = 1;
    for (const TObjektart art : arten) {
        const std::int32_t s = objekt(art, 1);
        planteilsetzen(s, planteil);
        foliesetzen(s, 2);
        slots.emplace_back(s, planteil);
        // Alternates 1 and 3, so the ten kinds get five of each and a setter that wrote one fixed
        // layer to all of them would be caught.
        planteil = planteil == 1 ? 3 : 1;
    }
    // An unselected line on the same sublayer 2, which must still be there after the change.
    const std::int32_t fremd = objekt(oaLinie, 1);
    foliesetzen(fremd, 2);
    markierungen[fremd] = 0;
    // In a batch, so that no snapshot moves the slots.
    sammelaenderung = 1;
    aktfolie = 7;
    auswahlfoliesetzen();
    EXPECT_EQ(aktundostufe, 1);
    for (const auto& [s, p] : slots) {
        std::uint8_t folie = 0, ebene = 0;
        folielesen(s, folie);
        planteillesen(s, ebene);
        EXPECT_EQ(folie, 7) << int(objektarten[s]);
        EXPECT_EQ(ebene, p) << int(objektarten[s]);
    }
    std::uint8_t folie = 0;
    folielesen(fremd, folie);
    EXPECT_EQ(folie, 2);
    sammelaenderung = 0;
    // Outside the batch only the undo level is checked, because the snapshot may move the slots
    // recorded above.
    auswahlfoliesetzen();
    EXPECT_EQ(aktundostufe, 2);
}

// ---- The dimension dialog's transfer

namespace {

// Every setting different for each n of 1 and 2 (flags 1 and 0).
void einstellungenfuellen(Vermassungseinstellungen& e, int n) {
    // Works on dimension records and on the dialog's values alike, since both have these settings
    // as their base. With n = 1 the strings read "+0.1" and "Schrift 1", with n = 2 "+0.2" and
    // "Schrift 2", so a value tells which side it came from.
    const QString t = QString::number(n);
    e.obertoleranz = QStringLiteral("+0.") + t;
    e.untertoleranz = QStringLiteral("-0.") + t;
    e.begrenzungsart = std::uint8_t(n);
    e.textposition = std::uint8_t(n);
    e.fontname = QStringLiteral("Schrift ") + t;
    e.texthoehe = 3.0f + n;
    e.toleranztexthoehe = 2.0f + n;
    e.nachkommastellen = std::uint8_t(n);
    e.masslinienstift = std::uint8_t(n);
    // The offsets keep the three pens apart within a set and between the sets: 1, 3, 5 for n = 1
    // and 2, 4, 6 for n = 2. A pen copied into the wrong field therefore shows.
    e.masshilfslinienstift = std::uint8_t(n + 2);
    e.begrenzungsgroesse = 1.0f + n;
    e.begrenzungsstift = std::uint8_t(n + 4);
    e.masslinienueberstand = 1.5f * n;
    e.masshilfslinienueberstand = 2.5f * n;
    e.masshilfslinienlaenge = 3.5f * n;
    const std::uint8_t b = n % 2;
    for (std::uint8_t* f : {&e.textrechts, &e.begrenzunggefuellt, &e.zeichenR, &e.zeichenD,
                            &e.zeichenM, &e.zeichenDurchmesser, &e.einheitanzeigen, &e.gradzeichen,
                            &e.plusminus, &e.toleranznichthoch, &e.zeichenungefaehr,
                            &e.englischdezimal, &e.keinenullen, &e.ohnemasslinie, &e.stilbyte})
        *f = b;
    e.masstext = QStringLiteral("12") + t;
    e.textvor = QStringLiteral("vor ") + t;
    e.textnach = QStringLiteral("nach ") + t;
}

// Every field of a dimension as "name=value", so a mismatch names its field.
std::vector<std::string> felder(const tmessdaten& d) {
    std::vector<std::string> v;
    const auto feld = [&](const char* name, const auto& wert) {
        // The branch must be chosen at compile time: std::to_string does not take a QString, and a
        // number has no toStdString. Byte fields come out as numbers, not as characters.
        if constexpr (std::is_same_v<std::decay_t<decltype(wert)>, QString>)
            v.push_back(std::string(name) + "=" + wert.toStdString());
        else
            v.push_back(std::string(name) + "=" + std::to_string(wert));
    };
// Takes label and value from one token, so they cannot drift apart. The list below is kept by
// hand: a field added to tmessdaten is compared only once it is entered here too.
#define FELD(f) feld(#f, d.f)
    FELD(obertoleranz), FELD(untertoleranz), FELD(begrenzungsart), FELD(textposition);
    FELD(fontname), FELD(texthoehe), FELD(toleranztexthoehe), FELD(nachkommastellen);
    FELD(masslinienstift), FELD(masshilfslinienstift), FELD(begrenzungsgroesse);
    FELD(begrenzungsstift), FELD(masslinienueberstand), FELD(masshilfslinienueberstand);
    FELD(textrechts), FELD(begrenzunggefuellt), FELD(zeichenR), FELD(zeichenD), FELD(zeichenM);
    FELD(zeichenDurchmesser), FELD(einheitanzeigen), FELD(gradzeichen), FELD(plusminus);
    FELD(toleranznichthoch), FELD(zeichenungefaehr), FELD(englischdezimal);
    FELD(masstext), FELD(masshilfslinienlaenge), FELD(keinenullen), FELD(ohnemasslinie);
    FELD(stilbyte), FELD(textvor), FELD(textnach);
    FELD(x1), FELD(y1), FELD(x2), FELD(y2), FELD(x3), FELD(y3), FELD(x4), FELD(y4);
    FELD(textverschiebung), FELD(x5), FELD(y5), FELD(art), FELD(farbe), FELD(folie);
    FELD(planteil);
#undef FELD
    return v;
}

}  // namespace

// Three selected dimensions of art 2, 10 (angle) and 12 (height mark) and one unselected carry
// settings set 1, the dialog set 2, so a changed value can only have come from the dialog. vorher
// keeps the selected records as they were, both to build the expected result and to restore them
// between cases.
class Vermassungsuebertragung : public Auswahlattribute {
protected:
    void SetUp() override {
        // Must come first, because it empties the store that the dimensions below are added to.
        Auswahlattribute::SetUp();
        vermassungsdialogwerte_init();
        for (const std::uint8_t art : {2, 10, 12}) {
            const std::int32_t s = objekt(oaBemassung, 1);
            tmessdaten& d = *vermassungssatz(s);
            einstellungenfuellen(d, 1);
            d.art = art;
            // x4 must differ from the dialog's winkelsymbol of 25 so that its transfer shows; x5
            // and y5 are the manual text position and must not be 0, the value they are cleared
            // to.
            d.x4 = 40.0;
            d.y4 = 5.0;
            d.x5 = 8.0;
            d.y5 = 9.0;
            slots.push_back(s);
        }
        fremd = objekt(oaBemassung, 1);
        einstellungenfuellen(*vermassungssatz(fremd), 1);
        markierungen[fremd] = 0;
        einstellungenfuellen(vermassungsdialogwerte, 2);
        vermassungsdialogwerte.winkelsymbol = 25.0;
        // One box ticked and one not: the text before the number is to be written, the text after
        // it cleared.
        vermassungsdialogwerte.mittextvor = 1;
        vermassungsdialogwerte.mittextnach = 0;
        for (const std::int32_t s : slots) vorher.push_back(*vermassungssatz(s));
    }
    std::vector<std::int32_t> slots;
    std::vector<tmessdaten> vorher;
    std::int32_t fremd = 0;
};

TEST_F(Vermassungsuebertragung, UndecidedDialogWritesOnlyTheSpaceShortageFlag) {
    // With every setting undecided, the whole record is compared to show that only textrechts
    // changes, from 1 to 0. The request to clear the manual position has no effect either, since
    // no text position is transferred: x5 and y5 keep 8 and 9.
    vermassungsunentschieden = Vermassungsunentschieden::alle();
    masspositionloeschen = 1;
    const auto stufe = aktundostufe;
    auswahlvermassungsetzen(false, false, false);
    auswahlmasstextsetzen();
    EXPECT_EQ(aktundostufe, stufe) << "the dialog takes the snapshot";
    for (std::size_t k = 0; k < slots.size(); ++k) {
        tmessdaten erwartet = vorher[k];
        erwartet.textrechts = vermassungsdialogwerte.textrechts;
        EXPECT_EQ(felder(*vermassungssatz(slots[k])), felder(erwartet)) << int(erwartet.art);
    }
}

TEST_F(Vermassungsuebertragung, DecidedDialogWritesEveryTransferredSetting) {
    masspositionloeschen = 1;
    const auto stufe = aktundostufe;
    auswahlvermassungsetzen(true, true, true);
    auswahlmasstextsetzen();
    EXPECT_EQ(aktundostufe, stufe);
    const Vermassungsdialogwerte& w = vermassungsdialogwerte;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        tmessdaten erwartet = vorher[k];
        // Assigns just the settings base, so geometry, art, colour and layer of the record stay;
        // the lines after it take back what the dialog must not transfer.
        static_cast<Vermassungseinstellungen&>(erwartet) = w;
        // Not the dialog's to transfer.
        erwartet.masstext = vorher[k].masstext;
        erwartet.ohnemasslinie = vorher[k].ohnemasslinie;
        // The height-mark style reaches height marks only; the angle symbol
        // angle dimensions only.
        if (erwartet.art != 12) erwartet.stilbyte = vorher[k].stilbyte;
        // The dialog's winkelsymbol is stored in x4 of an angle dimension, which goes from 40 to
        // 25; the other two keep their 40.
        if (erwartet.art == 10) erwartet.x4 = w.winkelsymbol;
        erwartet.textnach.clear();  // its box is not ticked
        erwartet.x5 = erwartet.y5 = 0.0;
        EXPECT_EQ(felder(*vermassungssatz(slots[k])), felder(erwartet)) << int(erwartet.art);
    }
    // The unselected dimension must still show set 1.
    tmessdaten unberuehrt;
    einstellungenfuellen(unberuehrt, 1);
    EXPECT_EQ(vermassungssatz(fremd)->fontname, unberuehrt.fontname);
    EXPECT_EQ(vermassungssatz(fremd)->textvor, unberuehrt.textvor);
}

TEST_F(Vermassungsuebertragung, ManualPositionClearedOnlyWithATextPosition) {
    struct Fall {
        bool position;
        std::uint8_t loeschen;
        std::uint8_t textposition;
        double x5;
    };
    // Clearing needs both the position argument and masspositionloeschen. The first row writes
    // position 2 and clears x5 to 0, the second writes the position but keeps 8, the third asks
    // for clearing without a position and changes neither.
    const Fall faelle[] = {{true, 1, 2, 0.0}, {true, 0, 2, 8.0}, {false, 1, 1, 8.0}};
    for (const Fall& f : faelle) {
        // Undoes the previous row by assigning the saved records, so the slot numbers stay valid.
        for (std::size_t k = 0; k < slots.size(); ++k) *vermassungssatz(slots[k]) = vorher[k];
        masspositionloeschen = f.loeschen;
        auswahlvermassungsetzen(f.position, false, false);
        const tmessdaten& d = *vermassungssatz(slots[0]);
        EXPECT_EQ(d.textposition, f.textposition) << f.position << " " << int(f.loeschen);
        EXPECT_EQ(d.x5, f.x5) << f.position << " " << int(f.loeschen);
        EXPECT_EQ(d.y5, f.x5 == 0.0 ? 0.0 : 9.0);
        // The other two arguments are false, so the decimals and the limiter kind keep their 1
        // although the dialog holds 2.
        EXPECT_EQ(d.nachkommastellen, 1);
        EXPECT_EQ(d.begrenzungsart, 1);
    }
}

TEST_F(Vermassungsuebertragung, TextsBeforeAndAfterTheNumber) {
    struct Fall {
        bool unentschieden;
        std::uint8_t angehakt;
        const char* text;
    };
    // Decided and ticked takes the dialog's text, decided and unticked empties it, and undecided
    // keeps "vor 1" even though the box is ticked.
    const Fall faelle[] = {{false, 1, "vor 2"}, {false, 0, ""}, {true, 1, "vor 1"}};
    for (const Fall& f : faelle) {
        for (std::size_t k = 0; k < slots.size(); ++k) *vermassungssatz(slots[k]) = vorher[k];
        // Sets every flag back to decided, so nothing carries over from the previous row.
        vermassungsunentschieden = {};
        vermassungsunentschieden.textvor = f.unentschieden;
        // Undecided in all rows: the unticked box for this text would otherwise clear it, and
        // "nach 1" must remain.
        vermassungsunentschieden.textnach = true;
        vermassungsdialogwerte.mittextvor = f.angehakt;
        auswahlmasstextsetzen();
        for (const std::int32_t s : slots) {
            EXPECT_EQ(vermassungssatz(s)->textvor, QString::fromUtf8(f.text))
                << f.unentschieden << " " << int(f.angehakt);
            EXPECT_EQ(vermassungssatz(s)->textnach, QStringLiteral("nach 1"));
            // The font is decided and differs in the dialog, yet this setter writes only the
            // texts.
            EXPECT_EQ(vermassungssatz(s)->fontname, QStringLiteral("Schrift 1"));
        }
    }
}

}  // namespace

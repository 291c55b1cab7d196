// The attribute setters of the selection: line type, colour, fill colour and
// swapped colours, each as one undo step, on records of every kind they
// touch.
#include <gtest/gtest.h>

#include <QImage>

#include "edit/auswahlattribute.h"
#include "model/global.h"
#include "model/modell.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"

namespace {

class Auswahlattribute : public ::testing::Test {
protected:
    void SetUp() override {
        modell_init();
        zoomfaktor = 1.0;
        undoschrittbeginnen();
    }
    void TearDown() override { aktwerkzeug = 0; }

    // A selected object of the kind with line type typ and colour farbe.
    static std::int32_t objekt(TObjektart art, TLinientyp typ, std::int32_t farbe = 7) {
        const std::int32_t s = objektanhaengen(art);
        if (auto* d = liniensatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = bogensatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = polygonsatz(s)) d->linientyp = typ, d->farbe = farbe;
        if (auto* d = beziersatz(s)) d->linientyp = typ, d->farbe = farbe;
        undoneuesobjekt(s);
        markierungen[s] = 1;
        return s;
    }
    // The live record of a kind that the setters left in slot s or copied.
    static TLinientyp typ(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->linientyp;
        if (auto* d = bogensatz(s)) return d->linientyp;
        if (auto* d = beziersatz(s)) return d->linientyp;
        return polygonsatz(s)->linientyp;
    }
    static Flaechenattribute& flaeche(std::int32_t s) {
        if (auto* d = bogensatz(s)) return *d;
        if (auto* d = beziersatz(s)) return *d;
        return *polygonsatz(s);
    }
    static std::int32_t farbe(std::int32_t s) {
        if (auto* d = liniensatz(s)) return d->farbe;
        if (auto* d = bogensatz(s)) return d->farbe;
        if (auto* d = beziersatz(s)) return d->farbe;
        return polygonsatz(s)->farbe;
    }
};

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
    aktfarbe = 100;
    auswahlfarbesetzen();
    EXPECT_EQ(farbe(gefuellt), 100);
}

TEST_F(Auswahlattribute, FillColourReachesFilledAreasAndNonWhitePixels) {
    const std::int32_t gefuellt = objekt(oaPolygon, -1);
    const std::int32_t offen = objekt(oaPolygon, 1);
    QImage bild(3, 1, QImage::Format_BGR888);
    bild.setPixelColor(0, 0, QColor(255, 255, 255));
    bild.setPixelColor(1, 0, QColor(254, 255, 255));
    bild.setPixelColor(2, 0, QColor(0, 0, 0));
    naechstesbitmapfuellung = 1;
    bitmapanfuegen(0, bild, 0, 0, 10, 0, 0, 10, 0);
    naechstesbitmapfuellung = 0;
    const std::int32_t fuellung = objektanzahl;
    ASSERT_EQ(objektarten[fuellung], oaFuellung);
    undoneuesobjekt(fuellung);
    markierungen[fuellung] = 1;
    aktwerkzeug = 901;
    auswahlfuellfarbesetzen(0x00FF00);
    EXPECT_EQ(farbe(gefuellt), 0x00FF00);
    EXPECT_EQ(farbe(offen), 7);
    QImage neu;
    bitmapbildlesen(fuellung, neu);
    ASSERT_EQ(neu.width(), 3);
    EXPECT_EQ(neu.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(neu.pixelColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(neu.pixelColor(2, 0), QColor(0, 255, 0));
}

TEST_F(Auswahlattribute, SwapTouchesBorderedAreasAndEveryGradient) {
    const std::int32_t mitrand = objekt(oaPolygon, -1, 1);
    flaeche(mitrand).rand = 1;
    flaeche(mitrand).randfarbe = 2;
    const std::int32_t ohnerand = objekt(oaPolygon, -1, 1);
    flaeche(ohnerand).randfarbe = 2;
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
    sammelaenderung = 1;
    auswahlfarbesetzen();
    EXPECT_EQ(aktundostufe, 1);
    sammelaenderung = 0;
    modell_init();
    zoomfaktor = 2.0;
    auswahlxmin = 20;
    auswahlxmax = 41;
    auswahllinientypsetzen();
    EXPECT_EQ(aktundostufe, 0);
    EXPECT_EQ(teilneuzeichnen, 1);
    EXPECT_EQ(neuzeichnenlinks, 0);
    EXPECT_EQ(neuzeichnenrechts, 30);  // 20.5 rounds to 20
}

}  // namespace

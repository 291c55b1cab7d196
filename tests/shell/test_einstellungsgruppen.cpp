// The settings groups: the defaults of an empty file, and every group
// written and read back.
#include "files/einstellungsdatei.h"
#include "files/einstellungsgruppen.h"
#include "platform/cp1252.h"
#include "shellfixture.h"

using Gruppen = Programmlauf;

// Loads and saves the option groups through the settings file in three situations: nothing stored,
// everything stored by the matching save function, and damaged entries. Most groups travel in an
// option struct or in arrays, but some values live in globals such as aktstift, wanddicke and
// drucksegmente, which the load functions fill as well. A load succeeds even when entries are
// missing or bad, since defaults step in; it fails when there is no settings path.
TEST_F(Gruppen, EmptyFileGivesTheDefaults) {
    TProjektopt p;
    ASSERT_TRUE(projektoptionenladen(p));
    EXPECT_EQ(p.blattbreite, 390);
    EXPECT_EQ(p.blatthoehe, 270);
    EXPECT_EQ(p.einheit, 3);
    EXPECT_EQ(p.einheitenname, "m");
    EXPECT_DOUBLE_EQ(p.einheitenfaktor, 0.001);
    EXPECT_DOUBLE_EQ(p.massstab, 100.0);

    TSpeicherOptionen s;
    ASSERT_TRUE(speicheroptionenladen(s));
    EXPECT_EQ(s.autosaveaktiv, 1);
    EXPECT_EQ(s.intervall, 600000);
    EXPECT_EQ(s.sicherheitskopie, 1);
    EXPECT_EQ(s.beiprogrammende, 1);
    EXPECT_EQ(drucksegmente, 1);

    TVermassOpt v;
    ASSERT_TRUE(vermassungladen(v));
    EXPECT_EQ(v.architektenstil, 4);
    EXPECT_FLOAT_EQ(v.masslinienueberstand, 1.5f);
    EXPECT_FLOAT_EQ(v.begrenzungsgroesse, 1.414f);
    EXPECT_EQ(v.schrift, "Arial");
    EXPECT_EQ(v.editfarbe, 16711871);
    EXPECT_DOUBLE_EQ(v.mlabstand, 10.0);
    EXPECT_EQ(messtexthoehe, 16);

    TZeichenhilfen z;
    ASSERT_TRUE(zeichenhilfenladen(z));
    EXPECT_EQ(z.koordinatenmodus, 1);
    EXPECT_DOUBLE_EQ(z.rasterabstandx, 10.0);
    EXPECT_DOUBLE_EQ(z.winkelschrittweite, 15.0);
    EXPECT_EQ(z.fangradius, 5);
    EXPECT_EQ(z.auswahlalleplanteile, 0);
    EXPECT_EQ(z.primaerfarbe, 0);
    EXPECT_EQ(z.sekundaerfarbe, 16581375);

    std::array<std::int64_t, maxstifte + 1> breiten{};
    std::array<std::int32_t, maxstifte + 1> farben{};
    std::uint8_t norm = 0;
    ASSERT_TRUE(stiftbreitenladen(breiten, farben, norm));
    // Pens 1 to 8 have widths of their own; index 0 stays 0, and pens 9 to 24 share the width
    // 10000.
    const std::int64_t erwartet[9] = {0, 1800, 2500, 3500, 5000, 7000, 10000, 14000, 20000};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(breiten[i], erwartet[i]) << i;
    for (int i = 9; i <= 24; ++i) EXPECT_EQ(breiten[i], 10000) << i;
    EXPECT_EQ(farben[0], 8421504);
    EXPECT_EQ(farben[1], 33023);
    EXPECT_EQ(farben[8], 65280);
    EXPECT_EQ(farben[24], 8421504);
    EXPECT_EQ(norm, 1);
    EXPECT_EQ(aktstift, 3);

    TWerkzeugOpt w;
    ASSERT_TRUE(werkzeugeinstellungenladen(w));
    EXPECT_DOUBLE_EQ(w.abrundungsradius, 5.0);
    EXPECT_EQ(w.markierungsfarbe, 65280);
    THilfslinienOpt h;
    ASSERT_TRUE(hilfslinienladen(h));
    EXPECT_EQ(h.art, 5);
    EXPECT_DOUBLE_EQ(h.teilung, 50.0);
    std::array<std::uint8_t, 9> fangen{};
    // Filled with 1 so that the zeros checked below must come from the load. The visibility
    // buttons further down work the other way round: they start at 0 and default to 1.
    fangen.fill(1);
    ASSERT_TRUE(fangenbuttonsladen("FangenButtons", fangen));
    for (auto b : fangen) EXPECT_EQ(b, 0);
    EXPECT_EQ(deftexthoehe, "3,5");
    EXPECT_EQ(editorzoom, 5);
    std::array<std::uint8_t, 11> sichtbar{};
    ASSERT_TRUE(sichtbarbuttonsladen("SichtbarButtons", sichtbar));
    for (auto b : sichtbar) EXPECT_EQ(b, 1);
    ASSERT_TRUE(architektureinstellungenladen());
    EXPECT_DOUBLE_EQ(wanddicke, 365.0);
    EXPECT_DOUBLE_EQ(tuerbreite, 1010.0);
    EXPECT_DOUBLE_EQ(fensterbreite, 1260.0);
    EXPECT_EQ(wandschraffiert, 1);

    TFreihandOpt f;
    ASSERT_TRUE(freihandladen(f));
    EXPECT_DOUBLE_EQ(f.ueberstandrelativ, 10.0);
    EXPECT_EQ(f.beschleunigt, 1);
    TBildexportOpt b;
    ASSERT_TRUE(bildexportladen(b));
    EXPECT_EQ(b.breite, 640);
    EXPECT_EQ(b.aufloesung, 4);
    TImportOpt i;
    ASSERT_TRUE(importskalierungladen(i));
    EXPECT_DOUBLE_EQ(i.faktor, 1000.0);
    EXPECT_EQ(importfilter, 1);
    ASSERT_TRUE(darstellungladen());
    EXPECT_EQ(zeichenobjektfarbe, 2);
    EXPECT_EQ(markierungsfarbe, 3);
    ASSERT_TRUE(ebeneaktivierenladen());
    EXPECT_EQ(objekteanpassen, 1);
}

// An empty program path gives an empty settings file name. Loading then returns false and leaves
// the struct as it was, which the 7 shows, because the default would be 390. Saving returns false
// too.
TEST_F(Gruppen, NoSettingsPathTouchesNothing) {
    programmdatei.clear();
    TProjektopt p;
    p.blattbreite = 7;
    EXPECT_FALSE(projektoptionenladen(p));
    EXPECT_EQ(p.blattbreite, 7);
    EXPECT_FALSE(undoschrittespeichern(10));
}

// Saves under the German locale and loads under the C locale, so that real numbers are written
// with a comma and read where the point is the separator. The values mostly differ from the
// defaults, because a value that was never stored would otherwise look like one read back.
TEST_F(Gruppen, WrittenGroupsReadBack) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // These structs are filled by position, so the values must follow the order in which the
    // fields are declared; here 297 is the sheet width and 50.0 the scale.
    TProjektopt p{297, 210, 1, "mm", 1.0, 50.0};
    TSpeicherOptionen s{0, 120000, 0, 1, 2, 0, 1, 0, 1, "/tmp/a"};
    TVermassOpt v;
    v.architektenstil = 2;
    v.masslinienueberstand = 2.25f;
    v.schrift = "Times New Roman";
    // Sets bits 0, 2 and 7, so the switches must be stored as a whole number and not as a plain
    // yes or no.
    v.symbolschalter = 0x85;
    // The tolerance is text, not a number: its sign and comma must come back unchanged although
    // the locale is switched before loading.
    v.toleranz1 = "+0,1";
    v.mlabstand = 7.5;
    TZeichenhilfen z;
    z.koordinatenmodus = 2;
    z.rasterabstandx = 2.5;
    z.fangradius = 9;
    z.sekundaerfarbe = 255;
    TWerkzeugOpt w{3.5, 1.25, 1, 255, 0};
    THilfslinienOpt h{3, 0, 4, 25.5, 30.0};
    TFreihandOpt f{1.5, 2.5, 3.5, 4.5, 1, 0};
    TBildexportOpt b{800, 600, 1, 2, 3, 4};
    TImportOpt i{2, 25.4};
    std::array<std::int64_t, maxstifte + 1> breiten{};
    std::array<std::int32_t, maxstifte + 1> farben{};
    // Width and colour depend on the index, so an entry stored under the wrong pen shows up: pen 3
    // gets 3750 and 3000, pen 4 gets 5000 and 4000.
    for (int k = 0; k <= maxstifte; ++k) {
        breiten[k] = k * 1250;
        farben[k] = k * 1000;
    }
    // The alternating patterns contain both 0 and 1, so neither array can match a load that only
    // returned defaults, which are all 0 here and all 1 for the visibility buttons.
    const std::array<std::uint8_t, 9> fangen{1, 0, 1, 0, 1, 0, 1, 0, 1};
    const std::array<std::uint8_t, 11> sichtbar{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    // Wall thickness and current pen are globals. They are not passed to the save functions below,
    // so they must be set before those calls.
    wanddicke = 240.0;
    aktstift = 7;
    ASSERT_TRUE(projektoptionenspeichern(p));
    ASSERT_TRUE(speicheroptionenspeichern(s));
    ASSERT_TRUE(vermassungspeichern(v));
    ASSERT_TRUE(zeichenhilfenspeichern(z));
    ASSERT_TRUE(werkzeugeinstellungenspeichern(w));
    ASSERT_TRUE(hilfslinienspeichern(h));
    ASSERT_TRUE(freihandspeichern(f));
    ASSERT_TRUE(bildexportspeichern(b));
    ASSERT_TRUE(importskalierungspeichern(i));
    ASSERT_TRUE(stiftbreitenspeichern(breiten, farben, 0));
    ASSERT_TRUE(fangenbuttonsspeichern("FangenButtons", fangen));
    ASSERT_TRUE(sichtbarbuttonsspeichern("SichtbarButtons", sichtbar));
    ASSERT_TRUE(architektureinstellungenspeichern());
    ASSERT_TRUE(graueinstellungenspeichern(1, 0));
    QLocale::setDefault(QLocale::c());  // the reader takes either separator

    const QByteArray datei = inilesen();
    // The file is encoded in Windows-1252, where "ö" is one byte, so the search text is converted
    // first. The colon before "=" belongs to the key.
    EXPECT_TRUE(datei.contains(platform::toCp1252("varBlattformatHöhe:=210\r\n")));
    EXPECT_TRUE(datei.contains("Rasterabstand=2,5\r\n"));
    // Also fixes the position: Zeichenstift is the first entry directly below the group heading.
    EXPECT_TRUE(datei.contains("[Stifte]\r\nZeichenstift=7\r\n"));

    TProjektopt p2;
    TSpeicherOptionen s2;
    TVermassOpt v2;
    TZeichenhilfen z2;
    TWerkzeugOpt w2;
    THilfslinienOpt h2;
    TFreihandOpt f2;
    TBildexportOpt b2;
    TImportOpt i2;
    std::array<std::int64_t, maxstifte + 1> breiten2{};
    std::array<std::int32_t, maxstifte + 1> farben2{};
    // The targets start with the opposite of what was stored: norm goes from 1 to 0, folien from 0
    // to 1 and planteile from 1 to 0. A load that left them alone would be noticed.
    std::uint8_t norm = 1;
    std::array<std::uint8_t, 9> fangen2{};
    std::array<std::uint8_t, 11> sichtbar2{};
    std::uint8_t folien = 0, planteile = 1;
    // Cleared so that the 7 expected below has to come from the file and not from the assignment
    // made before saving.
    aktstift = 0;
    ASSERT_TRUE(projektoptionenladen(p2));
    ASSERT_TRUE(speicheroptionenladen(s2));
    ASSERT_TRUE(vermassungladen(v2));
    ASSERT_TRUE(zeichenhilfenladen(z2));
    ASSERT_TRUE(werkzeugeinstellungenladen(w2));
    ASSERT_TRUE(hilfslinienladen(h2));
    ASSERT_TRUE(freihandladen(f2));
    ASSERT_TRUE(bildexportladen(b2));
    ASSERT_TRUE(importskalierungladen(i2));
    ASSERT_TRUE(stiftbreitenladen(breiten2, farben2, norm));
    ASSERT_TRUE(fangenbuttonsladen("FangenButtons", fangen2));
    ASSERT_TRUE(sichtbarbuttonsladen("SichtbarButtons", sichtbar2));
    ASSERT_TRUE(architektureinstellungenladen());
    ASSERT_TRUE(graueinstellungenladen(folien, planteile));

    EXPECT_EQ(p2.blattbreite, 297);
    EXPECT_EQ(p2.einheitenname, "mm");
    EXPECT_DOUBLE_EQ(p2.massstab, 50.0);
    EXPECT_EQ(s2.intervall, 120000);
    EXPECT_EQ(s2.beiprogrammende, 2);
    EXPECT_EQ(s2.ordner, "/tmp/a");
    EXPECT_EQ(v2.architektenstil, 2);
    EXPECT_FLOAT_EQ(v2.masslinienueberstand, 2.25f);
    EXPECT_EQ(v2.schrift, "Times New Roman");
    EXPECT_EQ(v2.symbolschalter, 0x85);
    EXPECT_EQ(v2.toleranz1, "+0,1");
    EXPECT_DOUBLE_EQ(v2.mlabstand, 7.5);
    EXPECT_EQ(z2.koordinatenmodus, 2);
    EXPECT_DOUBLE_EQ(z2.rasterabstandx, 2.5);
    EXPECT_EQ(z2.fangradius, 9);
    EXPECT_EQ(z2.sekundaerfarbe, 255);
    EXPECT_DOUBLE_EQ(w2.fasenlaenge, 1.25);
    EXPECT_EQ(w2.blinkmodus, 1);
    EXPECT_EQ(h2.farbe, 4);
    EXPECT_DOUBLE_EQ(h2.teilung, 25.5);
    EXPECT_DOUBLE_EQ(f2.faktor, 4.5);
    EXPECT_EQ(b2.qualitaet, 4);
    EXPECT_DOUBLE_EQ(i2.faktor, 25.4);
    EXPECT_EQ(breiten2[0], 0);  // the hairline is never read
    for (int k = 1; k <= maxstifte; ++k) EXPECT_EQ(breiten2[k], k * 1250) << k;
    EXPECT_EQ(farben2, farben);
    EXPECT_EQ(norm, 0);
    EXPECT_EQ(aktstift, 7);
    EXPECT_EQ(fangen2, fangen);
    EXPECT_EQ(sichtbar2, sichtbar);
    EXPECT_DOUBLE_EQ(wanddicke, 240.0);
    // The load also sets the text shown for the wall thickness, which is a tenth of the number:
    // 240.0 gives "24".
    EXPECT_EQ(wandtext, "24");
    EXPECT_EQ(folien, 1);
    EXPECT_EQ(planteile, 0);
}

// Mixes unusable entries with good ones in the same file. Each load still returns true, and a bad
// entry leaves the default in place instead of making the whole load fail.
TEST_F(Gruppen, BadValuesKeepTheirDefaultsAndTheRestIsRead) {
    inischreiben(
        "[Projektoptionen]\r\nEinheit=12\r\nEinheitenname=km\r\n"
        "[Zeichenhilfen]\r\nKoordinaten in=x\r\nRasterabstand=abc\r\nFangradius=7\r\n"
        "[Vermassung]\r\nMasslinienabstand=abc\r\nmtp=2\r\n"
        "[Texteinstellungen]\r\nEditorzoom=abc\r\nFarbe1=abc\r\nFarbe2=255\r\n"
        "[Drucken]\r\nSegmente=5\r\n"
        "[Druckereinstellungen]\r\nAktiver Drucker)=PDF\r\n");
    TProjektopt p;
    ASSERT_TRUE(projektoptionenladen(p));
    // The unit number 12 is not accepted, and the name "km" is not taken over either: number and
    // name both end at their defaults, 3 and "m", so they stay a matching pair.
    EXPECT_EQ(p.einheit, 3);
    EXPECT_EQ(p.einheitenname, "m");
    // The printer name sits in another group of the file but is already available after loading
    // the project options.
    EXPECT_EQ(aktiverdrucker, "PDF");
    TZeichenhilfen z;
    ASSERT_TRUE(zeichenhilfenladen(z));
    EXPECT_EQ(z.koordinatenmodus, 1);
    EXPECT_DOUBLE_EQ(z.rasterabstandx, 10.0);
    // Read correctly although two entries before it in the same group are bad, so one error does
    // not end the reading of this group.
    EXPECT_EQ(z.fangradius, 7);
    TVermassOpt v;
    ASSERT_TRUE(vermassungladen(v));
    EXPECT_DOUBLE_EQ(v.masslinienabstand, 10.0);
    EXPECT_EQ(v.textposition, 2);
    std::array<std::uint8_t, 9> fangen{};
    ASSERT_TRUE(fangenbuttonsladen("FangenButtons", fangen));
    // The text settings are checked after fangenbuttonsladen(), with no load call of their own.
    EXPECT_EQ(editorzoom, 5);
    EXPECT_EQ(textfarbe1, 0);
    // Here a readable entry is not taken: Farbe2 is 255 in the file, yet the value stays 0 after
    // the unreadable entries before it. This group behaves differently from Zeichenhilfen above,
    // where Fangradius is still read.
    EXPECT_EQ(textfarbe2, 0);
    TSpeicherOptionen s;
    ASSERT_TRUE(speicheroptionenladen(s));
    // Segmente=5 is a proper number but is not accepted, so the default 1 remains.
    EXPECT_EQ(drucksegmente, 1);
}

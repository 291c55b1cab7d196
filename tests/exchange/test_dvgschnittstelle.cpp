// The DVG reader on files built here: header forms, every record code, the
// text block, symbols and damaged files.
#include <cmath>

#include "exchange/dvgschnittstelle.h"
#include "files/symbolfunktionen.h"
#include "mbafixture.h"
#include "model/auswahl.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"

using platform::MessageQueue;
using platform::MsgResult;

namespace {

// Collects a file in d strictly front to back, text lines and binary fields alike. Nothing marks
// field borders, so the calls must follow the record layout byte for byte.
struct Dvgdatei {
    QByteArray d;
    void zeile(const QString& t) { d += platform::toCp1252(t) + "\r\n"; }
    void b(int v) { d += static_cast<char>(v); }
    // Micrometres, 3 bytes little-endian.
    void k(double mm) {
        std::int64_t u = std::llround(mm * 1000);
        // Negative values are sign and magnitude, not two's complement: bit 23 is set and the
        // amount added. -2.5 mm is 2500 um, stored as 8388608 + 2500, bytes C4 09 80. Amounts must
        // stay below 2^23 um, about 8388 mm, or they run into the sign bit.
        if (u < 0) u = (1 << 23) - u;
        b(u & 0xFF), b((u >> 8) & 0xFF), b((u >> 16) & 0xFF);
    }
    // High byte first, unlike k() and i32(): 900 is written as 03 84.
    void wort(int w) {
        const std::uint16_t u = static_cast<std::uint16_t>(w);
        b(u >> 8), b(u & 0xFF);
    }
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        b(u & 0xFF), b((u >> 8) & 0xFF), b((u >> 16) & 0xFF), b(u >> 24);
    }
};

Dvgdatei dvgkopf(int x = 0, int stifte = 8, int papiercode = 104) {
    Dvgdatei f;
    f.zeile(QStringLiteral("Zeichenkunst 2.0 DVG"));
    f.zeile(QStringLiteral("egal"));
    f.zeile(QStringLiteral("2"));
    f.zeile(QStringLiteral("DRAFT.FNT"));
    f.zeile(QStringLiteral("\"Eigene\""));
    f.zeile(QString::number(papiercode));
    f.zeile(QStringLiteral("1"));
    // Only codes 106 to 111 are followed by two extra lines. The default 104 has none.
    if (papiercode - 100 > 5 && papiercode - 100 < 12) {
        f.zeile(QStringLiteral("500"));
        f.zeile(QStringLiteral("300"));
    }
    for (int i = 0; i < 4; ++i) f.zeile(QStringLiteral("10"));
    f.zeile(QString::number(x));
    // With a negative x the header ends here, and neither pens nor the byte block follow.
    if (x < 0) return f;
    f.zeile(QStringLiteral("0"));
    f.zeile(QStringLiteral("0.00005"));
    f.zeile(QString());
    f.zeile(QStringLiteral("0"));
    f.zeile(QStringLiteral("4"));  // inch
    f.zeile(QStringLiteral("0"));
    f.zeile(QStringLiteral("0"));
    f.zeile(QString::number(stifte));
    // Both branches write 14 lines, here 8 widths and 6 further values, so what follows stays in
    // place whatever the pen count.
    if (stifte == 8) {
        for (int i = 1; i <= 8; ++i) f.zeile(QString::number(100 * i));
        f.zeile(QStringLiteral("123456789"));
        f.zeile(QStringLiteral("350"));
        f.zeile(QStringLiteral("5000"));
        f.zeile(QStringLiteral("3000"));
        f.zeile(QStringLiteral("0"));
        f.zeile(QStringLiteral("0"));
    } else {
        for (int i = 0; i < 14; ++i) f.zeile(QStringLiteral("0"));
    }
    f.zeile(QStringLiteral("0"));
    // These 750 bytes close the header. The first record code comes directly after them, so one
    // byte more or less would shift every record.
    for (int i = 0; i < 250; ++i) {
        f.b(1), f.b(2);
        f.b(255);
    }
    return f;
}

TEST_F(Austausch, DvgKopfUndSaetze) {
    Dvgdatei f = dvgkopf();
    // Codes 100, 69, 83 and 66 draw nothing themselves. They set what later objects carry, which
    // is why the first line is checked for colour, layer, line type and pen.
    f.b(100), f.b(1), f.b(2), f.b(3);
    f.b(69), f.b(3);
    f.b(69), f.b(99);  // no such layer: nothing selected
    f.b(83), f.b(2);
    f.b(66), f.b(9);
    f.b(76), f.k(1000), f.k(2), f.k(3), f.k(4);
    f.b(70), f.k(1), f.k(2), f.k(3), f.k(4), f.k(0);
    f.b(87), f.wort(1), f.b(87), f.wort(2);
    f.b(75), f.k(50), f.k(60), f.k(5), f.k(5), f.wort(0), f.wort(900);
    // The three bytes after the coordinates hold the index of the last point, not the number of
    // points: 2 is followed by three pairs, in micrometres as 4-byte values.
    f.b(103), f.k(0), f.k(0), f.k(0), f.k(0), f.b(2), f.b(0), f.b(0);
    for (int v : {0, 0, 10000, 0, 10000, 10000}) f.i32(v);
    // Both ends come first and the point between them last, so the spline is expected to have 5,
    // not 10, as its second x.
    f.b(6), f.k(0), f.k(0), f.k(10), f.k(0), f.k(5), f.k(5);
    f.b(106), f.k(0), f.k(0), f.k(0), f.k(0), f.b(10), f.b(0), f.b(0), f.k(0), f.b(0), f.b(0),
        f.b(255);
    for (int i = 0; i < 11; ++i) f.i32(i * 1000), f.i32(0);
    f.b(4), f.b(0);
    // High byte first here: 0BB8 is 3000, which comes back as text size 3.
    f.b(5), f.b(0), f.b(0x0B), f.b(0xB8);  // 3000 um
    f.b(2), f.wort(270);
    f.b(1), f.b(21);
    // The fifth value tells the two uses of code 200 apart: 0.1 opens a text block, 0.5 a group.
    // Nine bytes follow it in both cases, here three zero coordinates, below the name padded with
    // blanks.
    f.b(200), f.k(0), f.k(0), f.k(1), f.k(1), f.k(0.1), f.k(0), f.k(0), f.k(0);
    // Each character is a record with its own position. Two on the same y join into one line "Hi",
    // placed at the x of the first.
    f.b(84), f.k(7), f.k(8), f.b('H');
    f.b(84), f.k(9), f.k(8), f.b('i');
    f.b(201);
    f.b(200), f.k(0), f.k(0), f.k(1), f.k(1), f.k(0.5);
    for (char c : QByteArray("Gruppe   ")) f.b(c);
    f.b(76), f.k(1), f.k(1), f.k(2), f.k(2);
    f.b(201);
    f.b(250);  // unknown codes carry nothing
    dvgausdatenladen(f.d);
    ASSERT_EQ(ladefehler, 0);
    EXPECT_EQ(blattbreite, 190);
    EXPECT_EQ(blatthoehe, 277);
    EXPECT_EQ(zeichnungsmassstab, 50);
    EXPECT_EQ(einheit, 5);
    EXPECT_EQ(stiftbreiten[8], 8000);
    EXPECT_EQ(vermassungsvorgaben.texthoehe, 5.0f);
    EXPECT_EQ(planteilnamen[64], QStringLiteral("Ebene 64"));
    // Read after loading, because the file brings its own sheet. Coordinates in the file count
    // from the sheet's corner, so every expected x is shifted by this.
    const double bx = blattlinks;
    std::int32_t s = 1;
    ASSERT_EQ(objekttyplesen(s), oaLinie);
    EXPECT_DOUBLE_EQ(liniensatz(s)->x1, 1000 + bx);
    EXPECT_EQ(liniensatz(s)->farbe, 1 + 256 * 2 + 65536 * 3);
    EXPECT_EQ(liniensatz(s)->planteil, 3);
    EXPECT_EQ(liniensatz(s)->linientyp, 3);
    EXPECT_EQ(liniensatz(s)->stift, 0);
    EXPECT_EQ(objekttyplesen(++s), oaLinie);
    ASSERT_EQ(objekttyplesen(++s), oaBogen);
    // The file holds 0 and 900, tenths of a degree. The expected angles are these mirrored, 360 -
    // 90 = 270 and 360 - 0 = 360.
    EXPECT_EQ(bogensatz(s)->anfangswinkel, 270);
    EXPECT_EQ(bogensatz(s)->endwinkel, 360);
    EXPECT_FLOAT_EQ(bogensatz(s)->drehung, 2.1f);
    ASSERT_EQ(objekttyplesen(++s), oaPolygon);
    EXPECT_EQ(polygonsatz(s)->linientyp, -3);
    EXPECT_DOUBLE_EQ(polygonsatz(s)->x[1], 10 + bx);
    ASSERT_EQ(objekttyplesen(++s), oaSpline);
    EXPECT_DOUBLE_EQ(polygonsatz(s)->x[1], 5 + bx);
    ASSERT_EQ(objekttyplesen(++s), oaVerlauf);
    EXPECT_EQ(polygonsatz(s)->anzahl, 9);  // entries 5 and 10 skipped
    EXPECT_EQ(polygonsatz(s)->zweitfarbe, 1 + 256 * 2 + 65536 * 3);
    ASSERT_EQ(objekttyplesen(++s), oaFliestext);
    EXPECT_EQ(fliestextsatz(s)->zeilen[1], QStringLiteral("Hi"));
    EXPECT_EQ(fliestextsatz(s)->formate[1], QStringLiteral("55"));
    EXPECT_EQ(fliestextsatz(s)->fontname, QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(fliestextsatz(s)->x, 7 + bx);
    EXPECT_FLOAT_EQ(fliestextsatz(s)->winkel, 90);
    EXPECT_FLOAT_EQ(fliestextsatz(s)->groesse, 3);
    ASSERT_EQ(objekttyplesen(++s), oaGruppenanfang);
    EXPECT_EQ(gruppensatz(s)->name, QStringLiteral("Gruppe"));
    EXPECT_EQ(objekttyplesen(s + 2), oaGruppenende);
    // The group encloses a single line at s + 1, and the unknown code 250 has added no object
    // after its end.
    EXPECT_EQ(objektanzahl, s + 2);
}

TEST_F(Austausch, DvgKoordinatenUndKopfformen) {
    EXPECT_EQ(dvgschriftart(QStringLiteral("HELVETIC.FNT")), QStringLiteral("Arial"));
    EXPECT_EQ(dvgschriftart(QStringLiteral("EIGEN")), QStringLiteral("EIGEN"));
    // 64, 66, 15 is 1,000,000 um; above 2^23 left of the corner.
    Dvgdatei f = dvgkopf(0, 4);
    f.b(76), f.b(64), f.b(66), f.b(15), f.k(-2.5), f.k(0), f.k(0);
    dvgausdatenladen(f.d);
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(einheit, 5);
    EXPECT_EQ(stiftbreiten[2], 3500);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_DOUBLE_EQ(liniensatz(1)->x1, 1000 + blattlinks);
    EXPECT_DOUBLE_EQ(liniensatz(1)->y1, -2.5 + blattoben);

    // Puts the sheet back to 420 wide and empties the drawing, so that the 190 below must come
    // from the short header.
    austauschzuruecksetzen();
    dvgausdatenladen(dvgkopf(-1).d);
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(blattbreite, 190);
    EXPECT_EQ(objektanzahl, 0);
}

TEST_F(Austausch, DvgFehler) {
    {
        MessageQueue q;
        q.answer(MsgResult::Ok);
        dvgausdatenladen(QByteArray("Zeichenkunst 3 DVG\r\n"));
        EXPECT_EQ(ladefehler, 1);
        EXPECT_EQ(q.asked().size(), 1u);
    }
    // A file ending inside a record keeps what was read, on the sheet.
    austauschzuruecksetzen();
    // A value of its own, to show that the colour set by the file's record 100 does not stay
    // behind when loading breaks off.
    aktfarbe = 4;
    Dvgdatei f = dvgkopf();
    f.b(100), f.b(9), f.b(9), f.b(9);
    f.b(76), f.k(1), f.k(2), f.k(3), f.k(4);
    // Three bytes of the twelve a line needs. This record is dropped, while the complete one
    // before it stays and is still shifted onto the sheet.
    f.b(76), f.k(1);
    dvgausdatenladen(f.d);
    EXPECT_EQ(ladefehler, 1);
    ASSERT_EQ(objektanzahl, 1);
    EXPECT_DOUBLE_EQ(liniensatz(1)->x1, 1 + blattlinks);
    EXPECT_EQ(aktfarbe, 4);
    // A count past the point buffers.
    austauschzuruecksetzen();
    f = dvgkopf();
    // FF FF 00 is a count of 65535 with no points behind it. The load must end with an error and
    // leave no half-built object.
    f.b(101), f.k(0), f.k(0), f.k(0), f.k(0), f.b(0xFF), f.b(0xFF), f.b(0);
    dvgausdatenladen(f.d);
    EXPECT_EQ(ladefehler, 1);
    EXPECT_EQ(objektanzahl, 0);
}

TEST_F(Austausch, DvgSymbolLiegtAmUrsprungUndIstAusgewaehlt) {
    Dvgdatei f;
    f.zeile(QStringLiteral("DESIGN SYMBOL"));
    f.zeile(QStringLiteral("0"));
    for (int i = 0; i < 8; ++i) f.zeile(QStringLiteral("0"));
    f.zeile(QStringLiteral("50"));
    f.b(76), f.k(10), f.k(20), f.k(30), f.k(25);
    f.b(75), f.k(40), f.k(40), f.k(5), f.k(5), f.wort(0), f.wort(0);
    // Stands in the drawing beforehand as slot 1, so the checks can tell that only the symbol's
    // objects are moved and selected.
    linieanfuegen(1, 500, 500, 600, 600);
    dvgsymbolausdatenladen(f.d);
    EXPECT_EQ(ladefehler, 0);
    EXPECT_EQ(symbolmassstab, 50);
    ASSERT_EQ(objektanzahl, 3);
    EXPECT_EQ(markierunglesen(1), 0);
    EXPECT_EQ(markierunglesen(2), 1);
    EXPECT_EQ(markierunglesen(3), 1);
    EXPECT_DOUBLE_EQ(liniensatz(2)->x1, 0);
    EXPECT_DOUBLE_EQ(liniensatz(2)->y1, 0);
    // The symbol's smallest x and y are 10 and 20, from the line's start. Taking them off puts
    // that start at 0, 0 and the centre 40, 40 at 30, 20, with no sheet offset added.
    EXPECT_DOUBLE_EQ(bogensatz(3)->mittex, 30);
    EXPECT_DOUBLE_EQ(bogensatz(3)->mittey, 20);
    EXPECT_DOUBLE_EQ(liniensatz(1)->x1, 500);
    // A file that is no symbol reads nothing and says nothing.
    dvgsymbolausdatenladen(QByteArray("Zeichenkunst DVG\r\n"));
    EXPECT_EQ(objektanzahl, 3);
}

}  // namespace

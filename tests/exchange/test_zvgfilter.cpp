// The ZVG reader on files built field by field here: the header, every tag,
// truncated files, open groups and pictures.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "exchange/zvgfilter.h"
#include "mbafixture.h"
#include "model/gruppen.h"
#include "model/textbildobjekte.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"

using platform::ByteWriter;
using platform::MessageQueue;
using platform::MsgResult;

namespace {

// Encodes a picture of 3 x 2 pixels in memory. The same bytes serve as the picture file on disk
// and as the picture embedded in the drawing.
QByteArray png() {
    QImage bild(3, 2, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    QByteArray b;
    QBuffer p(&b);
    p.open(QIODevice::WriteOnly);
    bild.save(&p, "PNG");
    return b;
}

// A header with n layers; the records follow.
ByteWriter zvgkopf(int ebenen = 2, bool quer = false) {
    ByteWriter w;
    // The length byte 3 belongs to the magic "ZVG". The wrong-magic test keeps this byte and
    // changes just one letter.
    w.u8(3);
    w.bytes("ZVG");
    w.fill(5);
    w.shortString(QStringLiteral("Plan"));
    // Sheet of 210 x 297, followed by four margins. The drawing area expected from them is 210 - 5
    // - 5 = 200 wide and 297 - 10 - 7 = 280 high.
    w.u16(210);
    w.u16(297);
    w.u8(quer ? 1 : 0);
    w.u16(10), w.u16(7), w.u16(5), w.u16(5);
    w.u8(9);
    // Nine pen widths, 0.1 to 0.9. The eighth, 0.8, is expected as 8000 in stiftbreiten[8], while
    // slot 9 must be 0 although the file has a ninth value.
    for (int i = 1; i <= 9; ++i) w.f64(0.1 * i);
    w.u16(static_cast<std::uint16_t>(ebenen));
    for (int i = 1; i <= ebenen; ++i) {
        // Layer 2 gets an empty name, so the reader has to supply "Ebene 2" itself.
        w.shortString(i == 2 ? QString() : QStringLiteral("L%1").arg(i));
        w.u16(0);
    }
    w.u8(1);
    w.fill(2 + 72);
    w.u8(1);
    w.f64(1.0);
    w.u8(0), w.u8(0);
    w.u8(2);
    w.u8(1), w.u8(0), w.u8(1);
    w.f64(50);
    w.u16(0);
    for (int i = 0; i < 6; ++i) w.u8(0);
    w.f64(0.35), w.f64(0.35), w.f64(3.5), w.f64(2.5), w.f64(2.0), w.f64(0.0), w.f64(2.5);
    w.u8(1), w.u8(0);
    return w;
}

// The content comes from the writer's buffer. The path matters for pictures that are looked up
// beside the drawing; the default one is for tests without such pictures.
void lesen(const ByteWriter& w, const QString& datei = QStringLiteral("/nirgends/a.zvg")) {
    zvgausdatenladen(w.data(), datei);
}

// Writes one tag byte and four doubles, the layout that the tags L, R, W and O share.
void linie(ByteWriter& w, char tag, double a, double b, double c, double d) {
    w.u8(static_cast<std::uint8_t>(tag));
    w.f64(a), w.f64(b), w.f64(c), w.f64(d);
}

TEST_F(Austausch, ZvgKopfUndJederSatz) {
    QTemporaryDir ordner;
    // Has to exist before the read, because the first 'I' record names this file and brings no
    // picture bytes.
    ASSERT_TRUE(QImage::fromData(png()).save(ordner.filePath(QStringLiteral("bild.png"))));
    // 70 layers are more than the 64 whose last slot is checked below. The surplus names must
    // still be read past, or every later field would be taken from the wrong position.
    ByteWriter w = zvgkopf(70);
    // E, C, P and S create no object. They set the state for the objects after them: the first
    // line must have planteil 2, farbe 0x123456, stift 3 and linientyp 4.
    w.u8('E'), w.u8(2);
    w.u8('C'), w.i32(0x123456);
    w.u8('P'), w.u8(3);
    w.u8('S'), w.u8(4);
    linie(w, 'L', 1, 2, 3, 4);
    linie(w, 'R', 1, 2, 3, 4);
    linie(w, 'W', 1, 2, 3, 4);
    linie(w, 'O', 1, 2, 3, 4);
    w.u8('K');
    for (int i = 0; i < 8; ++i) w.f64(i);
    // The count is in points, not numbers: 3 points take 6 doubles, x and y in turn.
    w.u8('F'), w.u16(3);
    for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0}) w.f64(v);
    w.u8('A'), w.u16(2);
    for (double v : {0.0, 0.0, 10.0, 10.0}) w.f64(v);
    w.u8('V'), w.u16(2), w.u8(1), w.i32(1), w.i32(2);
    for (double v : {0.0, 0.0, 10.0, 10.0}) w.f64(v);
    w.u8('B');
    for (double v : {50.0, 60.0, 5.0, 5.0}) w.f64(v);
    w.f32(0), w.f32(90), w.f32(0);
    w.u8('M');
    for (double v : {0.0, 0.0, 10.0, 0.0, 0.0, 5.0, 10.0, 5.0}) w.f64(v);
    w.u8(0), w.f64(0);
    w.shortString({}), w.shortString(QStringLiteral("+0,1")), w.shortString(QStringLiteral("-0,1"));
    w.u8('T'), w.f64(5), w.f64(6), w.f32(3.5f), w.f32(0), w.f32(0);
    w.u8(1), w.u8(0), w.u8(1), w.fill(3);
    // The format expected for this text is "5555", one digit for each of its four letters.
    w.shortString(QStringLiteral("Text")), w.shortString(QStringLiteral("Arial"));
    w.u8('d'), w.f64(5), w.f64(6), w.f32(2.5f), w.f32(1), w.f32(7), w.f32(0), w.u8(1), w.u8(2);
    w.shortString(QStringLiteral("Arial"));
    w.shortString(QStringLiteral("eins")), w.shortString(QStringLiteral("0000"));
    w.shortString(QStringLiteral("zwei")), w.shortString(QStringLiteral("1111"));
    w.u8('Y');  // no group open: nothing
    w.u8('G');
    for (double v : {0.0, 0.0, 1.0, 1.0}) w.f64(v);
    w.shortString(QStringLiteral("Gr"));
    linie(w, 'L', 1, 1, 2, 2);
    w.u8('Y');
    w.u8('I');
    for (double v : {0.0, 0.0, 30.0, 20.0}) w.f64(v);
    // Length 0 means that no picture bytes follow. The folders are separated by backslashes, so
    // the plain name has to be found on systems that use a slash too.
    w.shortString(QStringLiteral("..\\..\\bild.png")), w.u32(0);
    w.u8('I');
    for (double v : {0.0, 0.0, 30.0, 20.0}) w.f64(v);
    const QByteArray bild = png();
    // The opposite case: no name, but the size and the bytes of the picture in the record itself.
    w.shortString({}), w.u32(static_cast<std::uint32_t>(bild.size())), w.bytes(bild);
    w.u8('?');  // unknown tags carry nothing
    w.u8('Z');
    lesen(w, ordner.filePath(QStringLiteral("a.zvg")));
    ASSERT_EQ(ladefehler, 0);
    EXPECT_EQ(blattbreite, 200);
    EXPECT_EQ(blatthoehe, 280);
    EXPECT_EQ(stiftbreiten[8], 8000);
    EXPECT_EQ(stiftbreiten[9], 0);
    EXPECT_EQ(planteilnamen[1], QStringLiteral("L1"));
    EXPECT_EQ(planteilnamen[2], QStringLiteral("Ebene 2"));
    EXPECT_EQ(planteilnamen[64], QStringLiteral("L64"));
    EXPECT_EQ(folienamen[64][1], QStringLiteral("Unterebene 1"));
    EXPECT_EQ(zeichnungsmassstab, 50);
    EXPECT_EQ(vermassungsvorgaben.nachkommastellen, 2);
    EXPECT_EQ(vermassungsvorgaben.texthoehe, 3.5f);
    // Coordinates in the file count from the sheet's corner, so the stored ones are shifted by
    // blattlinks and blattoben: x 1 becomes 1 + bx.
    const double bx = blattlinks, by = blattoben;
    // Object numbers start at 1, and each ++s below moves on to the next object. The checks
    // therefore depend on the order of the records above; a record added there needs its check at
    // the same place here.
    std::int32_t s = 1;
    EXPECT_EQ(liniensatz(s)->x1, 1 + bx);
    EXPECT_EQ(liniensatz(s)->y2, 4 + by);
    EXPECT_EQ(liniensatz(s)->planteil, 2);
    EXPECT_EQ(liniensatz(s)->farbe, 0x123456);
    EXPECT_EQ(liniensatz(s)->stift, 3);
    EXPECT_EQ(liniensatz(s)->linientyp, 4);
    EXPECT_EQ(objekttyplesen(++s), oaSchraffurlinie);
    EXPECT_EQ(objekttyplesen(++s), oaWand);
    EXPECT_EQ(objekttyplesen(++s), oaWandlinie);
    EXPECT_EQ(objekttyplesen(++s), oaBezier);
    EXPECT_EQ(objekttyplesen(++s), oaPolygon);
    EXPECT_EQ(polygonsatz(s)->x[1], 10 + bx);
    EXPECT_EQ(objekttyplesen(++s), oaSpline);
    EXPECT_EQ(objekttyplesen(++s), oaVerlauf);
    EXPECT_EQ(objekttyplesen(++s), oaBogen);
    EXPECT_EQ(bogensatz(s)->mittex, 50 + bx);
    // A radius is a length, so it is not shifted like the centre.
    EXPECT_EQ(bogensatz(s)->radiusx, 5);
    EXPECT_EQ(objekttyplesen(++s), oaBemassung);
    EXPECT_EQ(vermassungssatz(s)->obertoleranz, QStringLiteral("+0,1"));
    ASSERT_EQ(objekttyplesen(++s), oaFliestext);
    EXPECT_EQ(fliestextsatz(s)->formate[1], QStringLiteral("5555"));
    ASSERT_EQ(objekttyplesen(++s), oaFliestext);
    EXPECT_EQ(fliestextsatz(s)->anzahl, 2);
    EXPECT_EQ(fliestextsatz(s)->zeilen[2], QStringLiteral("zwei"));
    EXPECT_EQ(objekttyplesen(++s), oaGruppenanfang);
    // Steps over the line inside the group: start at s, line at s + 1, end at s + 2.
    EXPECT_EQ(objekttyplesen(s += 2), oaGruppenende);
    // The named picture is found by its plain name beside the file.
    EXPECT_EQ(objekttyplesen(++s), oaBitmap);
    EXPECT_EQ(objekttyplesen(++s), oaBitmap);
    // Shows that the state tags, the 'Y' without a group and the unknown tag added no objects.
    EXPECT_EQ(objektanzahl, s);
    for (std::int32_t i = 1; i <= objektanzahl; ++i) EXPECT_EQ(undostufelesen(i), 1);
}

TEST_F(Austausch, ZvgFalscheMagieUndAbgeschnitteneDatei) {
    {
        ByteWriter w;
        w.u8(3);
        w.bytes("ZVX");
        w.fill(10);
        MessageQueue q;
        // The answer is queued before the read, because the reader puts up its message while
        // loading.
        q.answer(MsgResult::Ok);
        lesen(w);
        EXPECT_EQ(ladefehler, 1);
        ASSERT_EQ(q.asked().size(), 1u);
        EXPECT_EQ(q.asked()[0].text,
                  QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!"));
    }
    // Set before the failing load and compared after it: a broken file must not change the current
    // colour.
    aktfarbe = 9;
    ByteWriter w = zvgkopf();
    linie(w, 'L', 1, 2, 3, 4);
    // 60000 points would need 960000 bytes, but a single double follows. The load must report an
    // error and still keep the line read before.
    w.u8('F'), w.u16(60000);  // more points than the file holds
    w.f64(1);
    lesen(w);
    EXPECT_EQ(ladefehler, 1);
    EXPECT_EQ(objektanzahl, 1);
    EXPECT_EQ(aktfarbe, 9);
}

TEST_F(Austausch, ZvgOffeneGruppenWerdenGeschlossen) {
    ByteWriter w = zvgkopf();
    // Two groups are opened and no 'Y' follows. The reader adds both ends itself, which makes five
    // objects: two starts, the line and two ends.
    for (int i = 0; i < 2; ++i) {
        w.u8('G');
        for (double v : {0.0, 0.0, 1.0, 1.0}) w.f64(v);
        w.shortString({});
    }
    linie(w, 'L', 1, 1, 2, 2);
    w.u8('Z');
    MessageQueue q;
    q.answer(MsgResult::Ok);
    lesen(w);
    EXPECT_EQ(ladefehler, 0);
    ASSERT_EQ(q.asked().size(), 1u);
    EXPECT_TRUE(q.asked()[0].text.contains(QStringLiteral("Anzahl: 2")));
    EXPECT_EQ(objektanzahl, 5);
    EXPECT_EQ(objekttyplesen(5), oaGruppenende);
}

}  // namespace

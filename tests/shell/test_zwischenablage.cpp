/*
 * Runs copy, cut and paste on the real main window and checks Qt's clipboard and the drawing
 * afterwards. In the own format a copy has two halves: the objects go to the file named by
 * zwischenablagedatei, and a marker fitting that file's content goes to the clipboard, so a paste
 * works while the two agree. Formats 1 and 2 give a metafile or a bitmap, and a picture on the
 * clipboard is pasted as one object. Clipboard, format and file path are state shared by the whole
 * process, so SetUp brings them to a known start. A copy needs a selection that has been
 * evaluated, which gewaehltelinie provides.
 */
#include "shell/zwischenablage.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QtEndian>
#include <cmath>

#include "files/symbolfunktionen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "platform/canvas.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "shell/programmeinstellungen.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

class Zwischenablage : public Programmlauf {
protected:
    // The window is started first and the globals are set after it, so these values hold whatever
    // the start puts there. The clipboard outlives a test, so it is emptied too.
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        QGuiApplication::clipboard()->clear();
        zwischenablageformat = 0;
        referenzpunktx = referenzpunkty = 0;
        // Each test its own clipboard file.
        zwischenablagedatei = pfad("qnclip.tmp");
    }
    // Tests here leave the format at 1 or 2; without the reset the next fixture in the process
    // would inherit it.
    void TearDown() override {
        zwischenablageformat = 0;
        Programmlauf::TearDown();
    }
    // A selected line in a step of its own, in stored units from the sheet's
    // corner (the adders take zoom-relative pixels).
    static std::int32_t gewaehltelinie(double x1, double y1, double x2, double y2) {
        undoschrittbeginnen();
        const double z = zoomfaktor;
        // Dividing by the zoom cancels the adder's scaling: at zoom 0.5 a length of 50 stored
        // units is handed over as 100 pixels and stored as 50 again.
        linie((blattlinks + x1) / z, (blattoben + y1) / z, (blattlinks + x2) / z,
              (blattoben + y2) / z);
        // A new object is appended, so its slot is objektanzahl. The mark has to be set before
        // auswahlauswerten evaluates the selection.
        markierungsetzen(objektanzahl, 1);
        auswahlauswerten();
        return objektanzahl;
    }
    static int lebende() {
        int n = 0;
        for (std::int32_t i = 1; i <= objektanzahl; ++i) n += objektlebt(i) ? 1 : 0;
        return n;
    }
    static const QMimeData* ablage() { return QGuiApplication::clipboard()->mimeData(); }
};

TEST_F(Zwischenablage, OwnFormatPastesACopyAtTheSheetCornerInOneStep) {
    gewaehltelinie(10, 20, 30, 40);
    fenster->Kopieren1Click();
    ASSERT_TRUE(ablage()->hasFormat(zwischenablagemarkertyp()));
    EXPECT_TRUE(zwischenablageeinfuegbar());

    fenster->Einfgen1Click();
    ASSERT_EQ(lebende(), 2);
    const TLiniendaten& neu = *liniensatz(objektanzahl);
    // The copy is shifted by (-10, -20) so that the line's start lands on the sheet's corner; its
    // x end is then 30 - 10 = 20 from the corner.
    EXPECT_NEAR(neu.x1, blattlinks, 1e-9);
    EXPECT_NEAR(neu.y1, blattoben, 1e-9);
    EXPECT_NEAR(neu.x2, blattlinks + 20.0, 1e-9);
    EXPECT_EQ(markierunglesen(objektanzahl), 1);
    EXPECT_EQ(aktwerkzeug, 100);

    fenster->Einfgen1Click();  // a second copy
    EXPECT_EQ(lebende(), 3);
    // Each paste is an undo step of its own, so two Undos go from three lines back to the original
    // one.
    fenster->Undo1Click();
    fenster->Undo1Click();
    EXPECT_EQ(lebende(), 1);
}

TEST_F(Zwischenablage, OwnFormatFollowsTheLayerScale) {
    // The scale is kept for the drawing and for the layer, and both are set alike. A length of 40
    // at scale 50 stands for 40 * 50 = 2000, which needs 2000 / 100 = 20 units at scale 100.
    zeichnungsmassstab = planteilmassstab[aktplanteil] = 50;
    gewaehltelinie(0, 0, 40, 0);
    fenster->Kopieren1Click();
    zeichnungsmassstab = planteilmassstab[aktplanteil] = 100;
    fenster->Einfgen1Click();
    const TLiniendaten& neu = *liniensatz(objektanzahl);
    EXPECT_NEAR(neu.x2 - neu.x1, 20.0, 1e-9);
}

TEST_F(Zwischenablage, AChangedOrForeignFilePastesNothing) {
    gewaehltelinie(0, 0, 40, 0);
    fenster->Kopieren1Click();
    {
        // One byte more is enough to make the file differ from the marker's digest. The block
        // closes the file, so the byte is written before the paste reads it.
        QFile f(zwischenablagedatei);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x");
    }
    EXPECT_FALSE(zwischenablageeinfuegen());
    EXPECT_EQ(lebende(), 1);

    // Another program's marker with the digest of some other file.
    auto* fremd = new QMimeData;
    fremd->setData(zwischenablagemarkertyp(), zwischenablagemarker("anders"));
    // The clipboard takes ownership of the object, so the test must not delete it.
    QGuiApplication::clipboard()->setMimeData(fremd);
    EXPECT_FALSE(zwischenablageeinfuegen());
    EXPECT_EQ(lebende(), 1);
}

TEST_F(Zwischenablage, TheOlderLinesMarkerPastesItsFileWhenThere) {
    gewaehltelinie(0, 0, 40, 0);
    fremdzwischenablagedatei = pfad("MKclip.TMP");
    auto* fremd = new QMimeData;
    fremd->setData(QStringLiteral("ZVG-Format"), QByteArray(1, '\0'));
    QGuiApplication::clipboard()->setMimeData(fremd);
    // The marker alone makes the clipboard count as pasteable; whether its file exists shows only
    // in the paste, which then returns false and adds nothing.
    EXPECT_TRUE(zwischenablageeinfuegbar());
    EXPECT_FALSE(zwischenablageeinfuegen());  // no file yet
    EXPECT_EQ(lebende(), 1);

    {
        QFile f(fremdzwischenablagedatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content comes from the drawing itself, whose single line is still selected, so
        // pasting it gives a second line.
        f.write(symboldatenschreiben());
    }
    EXPECT_TRUE(zwischenablageeinfuegen());
    ASSERT_EQ(lebende(), 2);
    EXPECT_NEAR(liniensatz(objektanzahl)->x1, blattlinks, 1e-9);
    EXPECT_EQ(markierunglesen(objektanzahl), 1);
}

TEST_F(Zwischenablage, AFailedCopyLeavesClipboardAndDrawing) {
    gewaehltelinie(0, 0, 40, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The folder "fehlt" is not created, so the clipboard file cannot be written and the copy half
    // of the cut fails.
    zwischenablagedatei = pfad("fehlt/qnclip.tmp");
    boxen.answer(platform::MsgResult::Ok);
    fenster->Ausschneiden1Click();
    EXPECT_TRUE(boxen.anyAsked());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("vorher"));
    // Cut deletes after a successful copy only; otherwise the line would be gone from the drawing
    // without being on the clipboard.
    EXPECT_EQ(lebende(), 1);
}

TEST_F(Zwischenablage, CutRemovesAndUndoBringsBack) {
    gewaehltelinie(0, 0, 40, 0);
    fenster->Ausschneiden1Click();
    EXPECT_EQ(lebende(), 0);
    fenster->Undo1Click();
    EXPECT_EQ(lebende(), 1);
    // Undo restores the drawing but leaves the clipboard alone, so the cut line can still be
    // pasted beside the restored one.
    fenster->Einfgen1Click();
    EXPECT_EQ(lebende(), 2);
}

TEST_F(Zwischenablage, BitmapFormIsTheSelectionFivePixelsInOnWhite) {
    zoomfaktor = 0.5;
    const std::int32_t slot = gewaehltelinie(0.1, 0.3, 50.1, 25.3);  // 100 x 50 pixels
    // Taken by value, because a reference into the slot would show later changes on both sides of
    // the comparison.
    const TLiniendaten vorher = *liniensatz(slot);
    zeichnunggeaendert = 0;
    zwischenablageformat = 2;
    fenster->Kopieren1Click();

    const QImage bild = QGuiApplication::clipboard()->image();
    // The line measures 50 / 0.5 = 100 by 25 / 0.5 = 50 pixels, and 5 pixels on each side make 110
    // by 60. Its start therefore falls on pixel (5, 5).
    ASSERT_EQ(bild.size(), QSize(110, 60));
    EXPECT_EQ(bild.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(109, 59), QColor(Qt::white));
    EXPECT_NE(bild.pixelColor(5, 5), QColor(Qt::white));
    // The drawing is exactly as it was.
    const TLiniendaten& nachher = *liniensatz(slot);
    // Compared exactly, not with a tolerance: the odd start (0.1, 0.3) would reveal a line that
    // was moved for the picture and moved back with a rounding error.
    EXPECT_EQ(nachher.x1, vorher.x1);
    EXPECT_EQ(nachher.y1, vorher.y1);
    EXPECT_EQ(nachher.x2, vorher.x2);
    EXPECT_EQ(nachher.y2, vorher.y2);
    EXPECT_EQ(zeichnunggeaendert, 0);
    EXPECT_EQ(zwischenablageformat, 2);
}

TEST_F(Zwischenablage, CopyAsPictureKeepsTheChosenForm) {
    zoomfaktor = 0.5;
    gewaehltelinie(0, 0, 50, 25);
    fenster->AlsBildKopieren1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(110, 60));
    // The command makes a bitmap although format 0 is set, and it must not leave its own choice
    // behind for the next plain copy.
    EXPECT_EQ(zwischenablageformat, 0);
}

// The extent of the first record of a type (two 32-bit values after the head).
QSize emfausdehnung(const QByteArray& emf, std::uint32_t typ) {
    qsizetype pos = 0;
    // Each record begins with its type and its size in bytes, both little-endian, and the size
    // leads to the next record. Type, size and two extent values take 16 bytes, so a shorter rest
    // is not read.
    while (pos + 16 <= emf.size()) {
        const auto* p = reinterpret_cast<const uchar*>(emf.constData() + pos);
        const std::uint32_t t = qFromLittleEndian<std::uint32_t>(p);
        const std::uint32_t n = qFromLittleEndian<std::uint32_t>(p + 4);
        if (t == typ)
            return QSize(qFromLittleEndian<std::int32_t>(p + 8),
                         qFromLittleEndian<std::int32_t>(p + 12));
        // A size below 8 would not even cover the type and size fields, and a size of 0 would keep
        // the loop on the same record for ever.
        if (n < 8) break;
        pos += n;
    }
    // A default QSize is -1 by -1, so a missing record fails the comparison with a real extent.
    return {};
}

TEST_F(Zwischenablage, MetafileFormCarriesTheSizesAndThePicture) {
    gewaehltelinie(0, 0, 200, 100);
    zwischenablageformat = 1;
    fenster->Kopieren1Click();
    const QByteArray emf = ablage()->data(QStringLiteral("image/x-emf"));
    const platform::Metafile mf(emf);
    ASSERT_TRUE(mf.isEnhanced());
    // In hundredths of a millimetre: (200 + 2 * 2) * 100 = 20400 wide and (100 + 2 * 2) * 100 =
    // 10400 high.
    EXPECT_EQ(mf.frameWidth(), 20400);
    EXPECT_EQ(mf.frameHeight(), 10400);
    // The longer side is set to 32000 and the other follows the frame's proportions: 32000 * 104 /
    // 204 = 16313.7, rounded to 16314.
    EXPECT_EQ(emfausdehnung(emf, 9), QSize(32000, 16314));  // SETWINDOWEXTEX
    EXPECT_FALSE(ablage()->data(QStringLiteral("image/svg+xml")).isEmpty());

    // Played back, the diagonal runs from corner to corner (2 mm margins).
    QImage bild(204, 104, QImage::Format_BGR888);
    bild.fill(Qt::white);
    {
        // The canvas lives in a block of its own, so it is finished with the image before the
        // pixels are read.
        platform::ImageCanvas c(bild);
        platform::playMetafile(c, emf, 0, 0, 204, 104);
    }
    // At one pixel per millimetre the line runs from (2, 2) to (202, 102), so its middle is (102,
    // 52). At x = 20 it is at y = 11, far from the white pixel tested at y = 80.
    EXPECT_NE(bild.pixelColor(102, 52), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(20, 80), QColor(Qt::white));

    // Pasted back it is one metafile object the frame's size.
    fenster->Einfgen1Click();
    EXPECT_EQ(objekttyplesen(objektanzahl), oaMetafile);
}

TEST_F(Zwischenablage, APastedPictureCoversOneScreenPixelPerPixel) {
    zoomfaktor = 0.5;
    QImage bild(300, 200, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(bild);
    const std::int8_t stufe = aktundostufe;
    fenster->Einfgen1Click();
    ASSERT_EQ(objekttyplesen(objektanzahl), oaBitmap);
    const TBitmapdaten& d = *bitmapsatz(objektanzahl);
    EXPECT_DOUBLE_EQ(d.x1, blattlinks);
    EXPECT_DOUBLE_EQ(d.y1, blattoben);
    // At zoom 0.5 one screen pixel is half a stored unit, so 300 by 200 pixels become 150 by 100
    // units.
    EXPECT_DOUBLE_EQ(d.x2 - d.x1, 150.0);
    EXPECT_DOUBLE_EQ(d.y3 - d.y1, 100.0);
    EXPECT_EQ(markierunglesen(objektanzahl), 1);
    EXPECT_EQ(aktundostufe, stufe + 1);
    // The picture shows at once, not only with the next redraw.
    const QPoint mitte(static_cast<int>((d.x1 + 75.0 - ursprungx) / zoomfaktor),
                       static_cast<int>((d.y1 + 50.0 - ursprungy) / zoomfaktor));
    // The point is the picture's middle, turned from stored units into pixels by taking off the
    // origin and dividing by the zoom. No events are processed before the read, so the paste
    // itself must have drawn it.
    EXPECT_EQ(fenster->zeichenflaeche()->bildschirm().pixelColor(mitte), QColor(Qt::red));
    fenster->Undo1Click();
    EXPECT_EQ(lebende(), 0);
}

TEST_F(Zwischenablage, TheEndDeletesOnlyItsOwnFile) {
    gewaehltelinie(0, 0, 40, 0);
    fenster->Kopieren1Click();
    // The text replaces the marker, so the clipboard no longer refers to the file, and the
    // clean-up leaves the file where it is.
    QGuiApplication::clipboard()->setText(QStringLiteral("fremd"));
    zwischenablageaufraeumen();
    EXPECT_TRUE(QFile::exists(zwischenablagedatei));
    // The line is still selected, so this copy puts the marker back, and the same clean-up now
    // deletes the file.
    fenster->Kopieren1Click();
    zwischenablageaufraeumen();
    EXPECT_FALSE(QFile::exists(zwischenablagedatei));
}

// The frame commands are reached by their shortcuts, though their submenu
// is hidden, and only while the dragged frame is shown.
TEST_F(Zwischenablage, FrameCopyAndCutByTheirShortcuts) {
    QApplication::setActiveWindow(fenster.get());
    // Shortcuts reach the active window only, so the key presses below would prove nothing without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    aufgezogenerrahmenzeigen = 1;  // a frame was dragged
    const std::int32_t a = gewaehltelinie(0, 10, 40, 10);
    const std::int32_t b = gewaehltelinie(0, 15, 40, 15);
    markierungsetzen(a, 1);
    auswahlauswerten();
    // The frame 10 to 20 units into the lines, across both.
    const double l = liniensatz(a)->x1, o = liniensatz(a)->y1;
    // The frame spans y from o - 10 to o + 10. Line a lies at o and line b at o + 5, so it crosses
    // both and cuts out their part from 10 to 20.
    aufgezogenerrahmen = {l + 10, o - 10, l + 20, o + 10};
    aufgezogenerrahmenzeigen = 1;
    teilmarkierteverschieben = 1;
    QTest::keyClick(fenster.get(), Qt::Key_F6, Qt::ControlModifier);
    ASSERT_EQ(lebende(), 4);
    // The two pieces are appended behind the originals, in slots b + 1 and b + 2, and they take
    // over the selection.
    for (std::int32_t stueck : {b + 1, b + 2}) {
        const TLiniendaten& d = *liniensatz(stueck);
        EXPECT_NEAR(d.x1 - l, 10.0, 1e-9);
        EXPECT_NEAR(d.x2 - l, 20.0, 1e-9);
        EXPECT_EQ(markierunglesen(stueck), 1);
    }
    EXPECT_EQ(markierunglesen(a), 0);
    EXPECT_EQ(aufgezogenerrahmenzeigen, 0);
    EXPECT_EQ(teilmarkierteverschieben, 0);

    // Without the frame shown the commands are off: the shortcut cuts nothing.
    fenster->Undo1Click();
    // One Undo removes both pieces, so the frame copy was a single step.
    ASSERT_EQ(lebende(), 2);
    markierungsetzen(a, 1);
    markierungsetzen(b, 1);
    auswahlauswerten();
    QTest::keyClick(fenster.get(), Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(lebende(), 2);
    EXPECT_TRUE(objektlebt(a));
    EXPECT_TRUE(objektlebt(b));

    // With nothing selected and no frame the shortcuts do nothing.
    auswahlaufheben();
    auswahlauswerten();
    const std::int32_t n = objektanzahl;
    QTest::keyClick(fenster.get(), Qt::Key_F6, Qt::ControlModifier);
    // The slot count is compared, so an appended object would show even if it were no longer
    // alive.
    EXPECT_EQ(objektanzahl, n);
}

}  // namespace

TEST_F(Zwischenablage, PasteCommandsFollowTheClipboard) {
    const auto frei = [this] {
        // Pending events are handled first, so a delayed update of the two actions is done before
        // their state is read.
        QCoreApplication::processEvents();
        return std::pair{fenster->aktion(QStringLiteral("Einfgen1"))->isEnabled(),
                         fenster->aktion(QStringLiteral("ToolButton140"))->isEnabled()};
    };
    EXPECT_EQ(frei(), std::pair(false, false));
    gewaehltelinie(10, 20, 30, 40);
    fenster->Kopieren1Click();
    EXPECT_EQ(frei(), std::pair(true, true));
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Plan"));
    EXPECT_EQ(frei(), std::pair(false, false));
}

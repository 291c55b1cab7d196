// DXF, WMF and MBA files through the main window's file commands: opened by
// name (recent list, command line) and through the open dialog as the
// drawing, and added as a new layer by the older import; files that cannot
// be converted leave the drawing as it was and no temporary file behind.
#include <QAction>
#include <QDir>

#include "exchange/mbaladen.h"
#include "exchange/mbaspeichern.h"
#include "files/einstellungsgruppen.h"
#include "model/auswahlbefehle.h"
#include "model/global.h"
#include "model/strukturpruefung.h"
#include "platform/folders.h"
#include "platform/wmfbau.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

using platform::MsgResult;

const char* liniendxf =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nWand\n10\n0\n20\n0\n11\n100\n21\n50\n"
    "0\nCIRCLE\n8\nWand\n10\n50\n20\n25\n40\n10\n"
    "0\nENDSEC\n0\nEOF\n";

QByteArray strichwmf() {
    Wmfbau w(1440, 1440);
    w.stift(0x0000FF);
    w.linie({{0, 0}, {1440, 1440}});
    w.linie({{0, 1440}, {1440, 0}});
    return w.bytes();
}

class Austauschdateien : public Programmlauf {
protected:
    void schreiben(const QString& name, const QByteArray& daten) {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
    }
    // No converted file stays in the private temporary folder.
    static bool keinetemporaeren() {
        return QDir(platform::tempFolder())
            .entryList({QStringLiteral("*.MBA")}, QDir::Files)
            .isEmpty();
    }
};

}  // namespace

TEST_F(Austauschdateien, DxfAndWmfOpenByNameThroughTheConverter) {
    TFenster& f = starten();
    schreiben("plan.dxf", liniendxf);
    schreiben("bild.WMF", strichwmf());
    struct Fall {
        const char* name;
        std::int32_t objekte;
    };
    for (const Fall c : {Fall{"plan.dxf", 2}, Fall{"bild.WMF", 2}}) {
        f.aktion("Sichern1")->setEnabled(true);
        ASSERT_TRUE(f.zeichnungsdateioeffnen(pfad(c.name))) << c.name;
        EXPECT_EQ(objektanzahl, c.objekte) << c.name;
        EXPECT_EQ(zeichnungsdateiname, pfad(c.name)) << c.name;
        EXPECT_EQ(f.windowTitle(), programmtitel + " - " + pfad(c.name)) << c.name;
        EXPECT_EQ(zuletztgeoeffnet[0], pfad(c.name)) << c.name;
        // Not a drawing file: the next save asks for a name.
        EXPECT_FALSE(f.aktion("Sichern1")->isEnabled()) << c.name;
        EXPECT_EQ(zeichnunggeaendert, 0) << c.name;
        EXPECT_EQ(dxfimport + wmfimport + einfuegemodus, 0) << c.name;
        EXPECT_TRUE(keinetemporaeren()) << c.name;
    }
}

TEST_F(Austauschdateien, MbaAndDxfOpenThroughTheDialog) {
    TFenster& f = starten();
    schreiben("plan.dxf", liniendxf);
    dialoge.answerFile(pfad("plan.dxf"));
    f.ffnen1Click();
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(planteilnamen[1], QStringLiteral("Wand"));
    // The drawing written as MBA opens again with the same objects.
    QFile::remove(pfad("plan.dxf"));
    ASSERT_TRUE(mbaspeichern(pfad("plan.mba")));
    boxen.answer(MsgResult::No);
    linieanfuegen(0, 1, 1, 2, 2);
    zeichnunggeaendert = 1;
    dialoge.answerFile(pfad("plan.mba"));
    f.ffnen1Click();
    EXPECT_EQ(objektanzahl, 2);
    EXPECT_EQ(zuletztgeoeffnet[0], pfad("plan.mba"));
    EXPECT_EQ(zuletztgeoeffnet[1], pfad("plan.dxf"));
}

TEST_F(Austauschdateien, FilesThatCannotBeConvertedKeepTheDrawing) {
    TFenster& f = starten();
    undoschrittbeginnen();
    linie(10, 10, 200, 150);
    zeichnungsdateiname = pfad("a.qnz");
    zeichnunggeaendert = 1;
    schreiben("kaputt.wmf", "kein Bild");
    schreiben("binaer.dxf", QByteArray("AutoCAD Binary DXF\r\n\x1a", 21) + QByteArray(40, '\0'));
    struct Fall {
        const char* name;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"kaputt.wmf", "Die Datei enthält keine gültige Windows-Metadatei."},
        {"fehlt.wmf", "Die gewählte Datei ist defekt und kann nicht verwendet werden."},
        {"binaer.dxf", "Binäre DXF"},
    };
    for (const Fall& c : faelle) {
        boxen.clear();
        boxen.answer(MsgResult::Ok);
        EXPECT_FALSE(f.zeichnungsdateioeffnen(pfad(c.name))) << c.name;
        // One message: the converter's, or the window's for a missing file.
        ASSERT_EQ(boxen.asked().size(), 1u) << c.name;
        EXPECT_TRUE(boxen.asked()[0].text.contains(QString::fromUtf8(c.meldung))) << c.name;
        EXPECT_EQ(objektanzahl, 1) << c.name;
        EXPECT_EQ(zeichnunggeaendert, 1) << c.name;
        EXPECT_EQ(zeichnungsdateiname, pfad("a.qnz")) << c.name;
        EXPECT_TRUE(zuletztgeoeffnet[0].isEmpty()) << c.name;
        EXPECT_TRUE(keinetemporaeren()) << c.name;
    }
}

TEST_F(Austauschdateien, OlderImportAddsTheFileAsANewLayer) {
    TFenster& f = starten();
    linie(10, 10, 200, 150);
    const std::int32_t vorher = objektanzahl;
    const auto ebene = liniensatz(1)->planteil;
    schreiben("teil.wmf", strichwmf());
    dialoge.answerFile(pfad("teil.wmf"));
    f.Importalt1Click();
    EXPECT_EQ(dialoge.shown().back(), "DXF importieren");
    EXPECT_EQ(objektanzahl, vorher + 2);
    EXPECT_EQ(planteilnamen[importplanteil], QStringLiteral("teil.wmf"));
    EXPECT_EQ(liniensatz(1)->planteil, ebene);
    EXPECT_NE(importplanteil, ebene);
    EXPECT_EQ(vorganglaeuft, 0);
    EXPECT_TRUE(keinetemporaeren());
    // Cancelled, or a file of another kind: nothing happens.
    dialoge.answerFile(QString());
    f.Importalt1Click();
    schreiben("x.qnz", "x");
    dialoge.answerFile(pfad("x.qnz"));
    f.Importalt1Click();
    EXPECT_EQ(objektanzahl, vorher + 2);
    EXPECT_FALSE(f.aktion("Importalt1")->isVisible());
}

// A plan of 100 m x 75 m in millimetres is ten times the world: it opens
// through the dialog at 1:10 on a sheet of the world's width, whole.
TEST_F(Austauschdateien, DxfLargerThanTheWorldOpensWholeAtItsScale) {
    TFenster& f = starten();
    ASSERT_EQ(weltbreite, 10000);
    QByteArray d = "0\nSECTION\n2\nENTITIES\n";
    for (const char* l :
         {"10\n0\n20\n0\n11\n1000\n21\n0\n", "10\n100000\n20\n75000\n11\n99000\n21\n75000\n"})
        d += QByteArray("0\nLINE\n8\nWand\n") + l;
    schreiben("grundriss.dxf", d + "0\nENDSEC\n0\nEOF\n");
    dialoge.answerFile(pfad("grundriss.dxf"));
    f.ffnen1Click();  // a message box of any kind fails the test
    ASSERT_EQ(objektanzahl, 2);
    EXPECT_EQ(f.windowTitle(), programmtitel + " - " + pfad("grundriss.dxf"));
    EXPECT_EQ(blattbreite, 10000);
    EXPECT_EQ(blatthoehe, 7500);
    EXPECT_EQ(zeichnungsmassstab, 10);
    // Corner to corner of the sheet, each line 1 m long at 1:10.
    const TLiniendaten* a = liniensatz(1);
    const TLiniendaten* b = liniensatz(2);
    EXPECT_DOUBLE_EQ(a->x1, blattlinks);
    EXPECT_DOUBLE_EQ(a->y1, blattoben + blatthoehe);
    EXPECT_DOUBLE_EQ(b->x1, blattlinks + blattbreite);
    EXPECT_DOUBLE_EQ(b->y1, blattoben);
    EXPECT_DOUBLE_EQ((a->x2 - a->x1) * zeichnungsmassstab * einheitenfaktor, 1000);
    // The whole sheet is shown: both corners lie on the surface.
    const QImage& bild = f.zeichenflaeche()->bildschirm();
    for (const TLiniendaten* l : {a, b}) {
        const double px = (l->x1 - ursprungx) / zoomfaktor, py = (l->y1 - ursprungy) / zoomfaktor;
        EXPECT_GE(px, 0);
        EXPECT_LT(px, bild.width());
        EXPECT_GE(py, 0);
        EXPECT_LT(py, bild.height());
    }
}

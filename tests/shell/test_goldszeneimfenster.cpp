// The golden scene saved with the drawing writer and opened through the
// window's open command: the back buffer the window draws must be the
// offscreen render of the same view, byte for byte.
#include <QImage>
#include <cstring>

#include "files/zeichnungsformat.h"
#include "files/zeichnungspeichern.h"
#include "model/global.h"
#include "model/strukturpruefung.h"
#include "platform/printer.h"
#include "render/bildaufbau.h"
#include "render/goldszene.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"
#include "shellfixture.h"

namespace {

// Opening a drawing chooses the printer it names; later tests start
// without one.
class Goldszeneimfenster : public Programmlauf {
protected:
    void TearDown() override {
        Programmlauf::TearDown();
        platform::setCurrentPrinter(nullptr);
    }
};

// The view as the window shows it, drawn offscreen onto a picture of the
// back buffer's size: white within a black border, the objects, the
// buffer's border. Cut to the surface.
QImage offscreen(QSize puffer, QSize flaeche) {
    QImage bild(puffer, QImage::Format_BGR888);
    bild.fill(Qt::white);
    {
        platform::ImageCanvas c(bild, platform::TargetKind::BackBuffer);
        c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
        c.setBrushColor(0xFFFFFF);
        c.rectangle(0, 0, flaeche.width(), flaeche.height());
        objektbereichzeichnen(c, 1, objektanzahl, ursprungx, ursprungy, flaeche.width(),
                              flaeche.height(), 0, 0, flaeche.width(), flaeche.height(), zoomfaktor,
                              zeichnungsmassstab);
    }
    return bild.copy(QRect(QPoint(0, 0), flaeche));
}

bool gleichebytes(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y),
                        static_cast<std::size_t>(a.width()) * 3) != 0)
            return false;
    return true;
}

int farbigepunkte(const QImage& bild) {
    int n = 0;
    for (int y = 1; y + 1 < bild.height(); ++y)
        for (int x = 1; x + 1 < bild.width(); ++x) n += bild.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

}  // namespace

TEST_F(Goldszeneimfenster, TheOpenedSceneShowsAsItRendersOffscreen) {
    TFenster& f = starten();
    ASSERT_EQ(doppelpufferung, 1);
    // Nothing but the drawing on the surface.
    layoutmodus = rasterzeigen = nullpunktsichtbar = referenzpunktzeigen = 0;
    transparenzzeigen = 1;
    einheitenfaktor = 0.1;  // measure numbers in centimetres, as in the offscreen scene
    undoschrittbeginnen();
    goldszene::goldszeneaufbauen();
    const std::int32_t objekte = objektanzahl;
    zeichnungsdateiname = pfad("gold.qnz");
    ASSERT_TRUE(zeichnungspeichern());
    zeichnunggeaendert = 0;
    f.PlanSchlieen1Click();
    ASSERT_EQ(objektanzahl, 0);

    dialoge.answerFile(pfad("gold.qnz"));
    f.ffnen1Click();
    ASSERT_EQ(objektanzahl, objekte);
    f.AllesZeigen1Click();  // the opened view shows the sheet, the scene lies beside it
    Zeichenflaeche& z = *f.zeichenflaeche();
    const QImage soll = offscreen(z.bildpuffer().size(), z.size());
    const QImage ist = z.bildpuffer().copy(QRect(QPoint(0, 0), z.size()));
    EXPECT_GT(farbigepunkte(soll), 5000) << "zoom " << zoomfaktor;
    EXPECT_TRUE(gleichebytes(ist, soll))
        << "zoom " << zoomfaktor << " origin " << ursprungx << "," << ursprungy;
}

// The copy series on the real main window: the status text and the gauge
// while it runs, Esc stopping it after the current copy.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include "model/auswahl.h"
#include "model/auswahlreihen.h"
#include "model/systemtexte.h"
#include "shellfixture.h"

namespace {

class Kopierreihen : public Programmlauf {};

TEST_F(Kopierreihen, EscStopsTheSeriesAfterTheCurrentCopy) {
    starten();
    undoschrittbeginnen();
    linie(0, 0, 10, 0);
    markierungsetzen(objektanzahl, 1);
    auswahlauswerten();
    // Reaches the window at the first pump, with the gauge up.
    static bool sichtbar = false;
    static QString text;
    QMetaObject::invokeMethod(
        fenster.get(),
        [] {
            TFenster& f = *TFenster::instanz();
            sichtbar = f.Fortschrittsanzeige->isVisible();
            text = f.statusanzeige->text();
            QCoreApplication::postEvent(
                &f, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        },
        Qt::QueuedConnection);
    undoschrittbeginnen();
    auswahllinearkopieren(50, 20, 0);

    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(text, systemtext(60073));
    std::int32_t lebend = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) lebend += objektlebt(i) ? 1 : 0;
    // The key arrived while copy 1 was due (the pump before it) or just
    // after it: at most two copies, never the fifty.
    EXPECT_GE(lebend, 2);
    EXPECT_LE(lebend, 3);
    EXPECT_EQ(abbruchflag, 1);
    EXPECT_FALSE(fenster->Fortschrittsanzeige->isVisible());
    EXPECT_EQ(vorganglaeuft, 0);
    undoausfuehren();
    lebend = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) lebend += objektlebt(i) ? 1 : 0;
    EXPECT_EQ(lebend, 1);
}

}  // namespace

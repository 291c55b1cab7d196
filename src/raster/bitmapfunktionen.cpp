/*
 * Gives the bitmap commands a shared course: a command body handed to bitmapbefehlausfuehren reads
 * a working copy, walks its rows and writes the result back. The reading functions report failure
 * by exception, and that one frame turns it into a message. Two globals tie the steps together:
 * vorganglaeuft keeps commands from nesting, and abbruchflag carries a cancel from the event loop
 * into the walk.
 */
#include "raster/bitmapfunktionen.h"

#include <cmath>
#include <new>

#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/systemtexte.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "render/bitmapfarben.h"

// The range test stands before the calls, so they are asked only about slots 1 to objektanzahl.
bool bitmappixelbefehlemoeglich() {
    return bitmapfunktionenaktiv != 0 && vorganglaeuft == 0 && bildobjekt >= 1 &&
           bildobjekt <= objektanzahl && objektlebt(bildobjekt) &&
           bitmapsatz(bildobjekt) != nullptr;
}

void bitmapbefehlausfuehren(const std::function<void()>& befehl) {
    if (vorganglaeuft != 0) return;
    vorganglaeuft = 1;
    hookrufen(shellhooks.wartecursor, true);
    QString fehler;
    try {
        befehl();
    } catch (const Bildunlesbar&) {
        fehler = QStringLiteral("Das Bild kann nicht gelesen werden.");
    } catch (const std::bad_alloc&) {
        fehler = systemtext(64003);
    }
    // An exception can leave the progress window open, so it is closed before the message.
    // vorganglaeuft stays set until the message returns, so a command started meanwhile does
    // nothing.
    if (!fehler.isEmpty()) {
        hookrufen(bitmaphooks.fortschrittschliessen);
        hookrufen(shellhooks.wartecursor, false);
        platform::errorBox(fehler);
    }
    vorganglaeuft = 0;
    hookrufen(shellhooks.wartecursor, false);
}

QImage arbeitsbildlesen(std::int32_t slot) {
    QImage bild;
    bitmapbildlesen(slot, bild);
    if (bild.isNull() || bild.width() < 1 || bild.height() < 1) throw Bildunlesbar{};
    bild = bild24(bild);
    // The store keeps the decoded picture; the working copy is our own.
    if (bild.isNull() || bild.depth() != 24 || bild.bits() == nullptr) throw std::bad_alloc();
    return bild;
}

QImage bildanlegen(int breite, int hoehe, std::uint8_t grau) {
    QImage bild(breite, hoehe, QImage::Format_BGR888);
    if (bild.isNull()) throw std::bad_alloc();
    bild.fill(QColor(grau, grau, grau));
    return bild;
}

// A stored mask keeps its own size, so callers must walk by the mask's width and height.
QImage arbeitsmaskelesen(std::int32_t slot, const QImage& bild) {
    if (!bitmapmaskepruefen(slot)) return bildanlegen(bild.width(), bild.height(), 255);
    QImage maske = bitmapmaskelesen(slot);
    if (maske.isNull()) throw Bildunlesbar{};
    maske = bild24(maske);
    if (maske.isNull() || maske.bits() == nullptr) throw std::bad_alloc();
    return maske;
}

void Zeilenfortschritt::zeile(int y) {
    // With 1000 rows, rows 0 to 5 all give 0 and row 6 gives 1, so events are pumped about a
    // hundred times, not per row.
    const int wert = static_cast<int>(std::nearbyint(100.0 * y / hoehe_));
    if (wert == letzter_) return;
    letzter_ = wert;
    hookrufen(bitmaphooks.fortschrittsetzen, wert);
    hookrufen(bitmaphooks.ereignisseverarbeiten);
}

void fortschrittbeginnen(const QString& titel) {
    abbruchflag = 0;
    hookrufen(bitmaphooks.fortschrittzeigen, titel);
}

void fortschrittbeenden() {
    hookrufen(bitmaphooks.fortschrittschliessen);
}

void arbeitsbildspeichern(const QImage& bild) {
    // The snapshot must come first, or it would hold the new picture.
    undosichern();
    hookrufen(shellhooks.wartecursor, true);
    bitmapbildsetzen(bildobjekt, bild);
    hookrufen(shellhooks.objektzeichnen, bildobjekt, 0);
}

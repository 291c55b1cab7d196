// The frame of the bitmap commands: they work on the picture of the selected
// bitmap object bildobjekt (kinds 16 and 39) as a 24-bit working copy, show
// the progress window, walk the rows while polling the cancel flag, and store
// the result back in one undo step.
//
// Owns bitmaphooks. Reads and sets vorganglaeuft and abbruchflag (global.h);
// reads bildobjekt and bitmapfunktionenaktiv.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

#include "model/global.h"

// The seams to the progress window and the event loop; with no shell each
// one does nothing. fortschrittzeigen shows the window in its short form with
// "A&bbrechen" enabled and the caption given, without blocking;
// fortschrittsetzen puts a value 0..100 into its bar; ereignisseverarbeiten
// lets pending events through (the window's buttons may set abbruchflag);
// fortschrittschliessen hides it. For the vectoriser: vektoranzahlzeigen
// shows the live vector count in the window; zeitgeberanhalten stops (true)
// and restarts the main window's timers; uebertragungzeigen shows the main
// window's gauge at a percentage with the count of lines made so far, and
// uebertragungbeenden hides it.
struct Bitmaphooks {
    std::function<void(const QString&)> fortschrittzeigen;
    std::function<void(int)> fortschrittsetzen;
    std::function<void()> ereignisseverarbeiten;
    std::function<void()> fortschrittschliessen;
    std::function<void(std::int32_t)> vektoranzahlzeigen;
    std::function<void(bool)> zeitgeberanhalten;
    std::function<void(int, std::int32_t)> uebertragungzeigen;
    std::function<void()> uebertragungbeenden;
};

inline Bitmaphooks bitmaphooks;

// True when the pixel commands may start: exactly one object is picked for
// the bitmap commands, it is a bitmap or a bitmap fill (a metafile has no
// pixels), and no long operation runs.
bool bitmappixelbefehlemoeglich();

// ---- For the routines of the bitmap commands ---------------------------------

// A picture that cannot be decoded.
struct Bildunlesbar {};

// Runs one bitmap command: nothing while another long operation runs;
// otherwise vorganglaeuft and the wait cursor are on while it works. A
// picture that cannot be read or a lack of memory is told to the user and
// stores nothing.
void bitmapbefehlausfuehren(const std::function<void()>& befehl);

// The slot's picture as a fresh 24-bit working copy of its own. Throws
// Bildunlesbar when it cannot be decoded, std::bad_alloc when memory fails.
QImage arbeitsbildlesen(std::int32_t slot);

// The slot's transparency mask as a 24-bit picture; a white one of the
// picture's size when it has none.
QImage arbeitsmaskelesen(std::int32_t slot, const QImage& bild);

// A 24-bit picture of the size, filled with the colour; throws
// std::bad_alloc when it cannot be made.
QImage bildanlegen(int breite, int hoehe, std::uint8_t grau);

// The progress of a row walk: before each row the value row / hoehe * 100,
// rounded, goes to the progress window when it changed, and events are let
// through.
class Zeilenfortschritt {
public:
    explicit Zeilenfortschritt(int hoehe) : hoehe_(hoehe) {}
    void zeile(int y);

private:
    int hoehe_;
    int letzter_ = -1;
};

// Shows the progress window with the caption after clearing abbruchflag.
void fortschrittbeginnen(const QString& titel);
void fortschrittbeenden();

// Stores a changed working picture into bildobjekt in one undo step and
// draws the object again.
void arbeitsbildspeichern(const QImage& bild);

// Runs f(pixel) over every pixel of the 24-bit picture (blue, green, red
// bytes) under the progress window with that caption, polling the cancel
// flag after every pixel. True when it ran to the end (the window is then
// closed); false when cancelled (the window's "&Ja" closed it).
template <class F>
bool pixelwalk(QImage& bild, const QString& titel, F f) {
    fortschrittbeginnen(titel);
    const int w = bild.width(), h = bild.height();
    Zeilenfortschritt fortschritt(h);
    for (int y = 0; y < h && abbruchflag == 0; ++y) {
        fortschritt.zeile(y);
        uchar* p = bild.scanLine(y);
        for (int x = 0; x < w; ++x, p += 3) {
            f(p);
            if (abbruchflag != 0) break;
        }
    }
    if (abbruchflag != 0) return false;
    fortschrittbeenden();
    return true;
}

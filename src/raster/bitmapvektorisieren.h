// Turns the picture of the selected bitmap object into line objects: the
// picture is analysed first and then scanned as a drawing (straight runs of
// one colour) or as a photo (runs of similar colours), and the runs found are
// merged and laid over the bitmap in one undo step.
//
// Reads bildobjekt and restores it after its undo snapshot; reads and sets
// abbruchflag, vorganglaeuft and aktfarbe (global.h); fills the raster vector
// list (vektorscanner.h).
#pragma once

#include <QImage>
#include <cstdint>

#include "raster/vektorscanner.h"

// "In Vektoren umwandeln" on bildobjekt. Ends by deselecting; removes no
// object.
void bitmapvektorisieren();

// The pixels of the picture that are not white, counted under the progress
// window "Bild analysieren"; -1 when the count was cancelled (polled after
// every row).
std::int64_t bildanalysieren(const QImage& bild);

// The two paths over a 24-bit working picture, which they take over and
// paint white where pixels became vectors. Each ends with vektorenuebertragen
// and leaves the list empty. A cancel stops the scan after its row; the
// phases and the transfer then run on what was found.
void zeichnungvektorisieren(QImage arbeit);
void fotovektorisieren(QImage arbeit);

// ---- For the scan ------------------------------------------------------------

// A colour outside the picture: equals no pixel and is never chosen.
inline constexpr std::int32_t keinefarbe = -1;

// Pixel access of a 24-bit picture (bytes blue, green, red); colours have red
// in the low byte. The picture must outlive it and not be shared.
class Rasterbild {
public:
    explicit Rasterbild(QImage& bild);
    int breite() const { return breite_; }
    int hoehe() const { return hoehe_; }
    std::int32_t farbe(int x, int y) const {
        const uchar* p = bits_ + y * zeile_ + 3 * x;
        return p[2] | (p[1] << 8) | (p[0] << 16);
    }
    // keinefarbe outside the picture.
    std::int32_t farbeoderkeine(int x, int y) const {
        if (x < 0 || y < 0 || x >= breite_ || y >= hoehe_) return keinefarbe;
        return farbe(x, y);
    }
    bool weiss(int x, int y) const {
        const uchar* p = bits_ + y * zeile_ + 3 * x;
        return (p[0] & p[1] & p[2]) == 255;
    }
    void setzen(int x, int y, std::int32_t farbe) const {
        uchar* p = bits_ + y * zeile_ + 3 * x;
        p[2] = farbe & 0xff;
        p[1] = (farbe >> 8) & 0xff;
        p[0] = (farbe >> 16) & 0xff;
    }
    void weissmalen(int x, int y) const { setzen(x, y, 0xffffff); }

private:
    uchar* bits_;
    qsizetype zeile_;
    int breite_, hoehe_;
};

struct Pixelpunkt {
    int x = 0, y = 0;
    bool operator==(const Pixelpunkt&) const = default;
};

// Drawing path: the end of the longest straight run of the start pixel's
// colour in the reference picture (right, down, down-right, down-left; a tie
// keeps the earlier direction).
Pixelpunkt strichverfolgen(const Rasterbild& referenz, int x0, int y0);
// Paints the run white in the working picture and returns its kind.
TRastervektorart strichentfernen(const Rasterbild& arbeit, int x1, int y1, int x2, int y2);

// Photo path: every component closer than 24; never for keinefarbe.
bool farbenaehnlich(std::int32_t a, std::int32_t b);
int farbabstand(std::int32_t a, std::int32_t b);
// One horizontal or vertical run of colour c from (x0, y0), appended and
// painted white (the horizontal one leaves one-pixel lines that cross it).
void zeilenlaufvektorisieren(const Rasterbild& arbeit, int x0, int y0, std::int32_t c);
void spaltenlaufvektorisieren(const Rasterbild& arbeit, int x0, int y0, std::int32_t c);

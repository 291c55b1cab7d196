// Tinting and greying of pictures: the selection tint of selected pictures
// and metafiles, and the grey of greyed pictures. They belong with the raster
// images but sit here because the renderer needs them.
//
// Reads markierungsfarbe (global.h). Owns nothing.
#pragma once

#include <QImage>

// The picture as 24-bit rows (blue, green, red); the same picture when it is
// one already, a null picture for a null one.
QImage bild24(const QImage& bild);

// Switches the picture to 24 bit and tints it in the selection colour of
// markierungsfarbe (0 red, 1 green, 2 blue; 3 and above grey): with the
// luminance L = (77 r + 151 g + 28 b) div 256, L < 128 gives 2L in the chosen
// channel and 0 in the others, L >= 128 gives 255 and 2L - 256; grey gives L
// in all three. Shows the wait cursor while it works; failures are swallowed.
void bitmapeinfaerben(QImage& bild);

// Switches the picture to 24 bit and makes every pixel grey with the value L
// above. Shows the wait cursor while it works; failures are swallowed.
void bitmapgraustufen(QImage& bild);

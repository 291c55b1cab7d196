// Fonts: Windows face names and logical-font sizes on top of QFont.
//
// Drawings name Windows faces and give sizes the way a Windows logical font
// does. windowsFont() turns such a description into a QFont with a pixel
// size, so that text measures and draws at the size the drawing expects.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The installed face that stands in for a Windows face (case-insensitive).
// Unknown faces are returned unchanged; an empty face gives Liberation Sans.
QString mapFaceName(const QString& windowsFace);

// height > 0: cell height (ascent + descent) in pixels; height < 0: character
// (em) height |height| in pixels; 0: a 16 px cell. weight: 100..900, 400
// normal, 700 bold, 0 normal.
QFont windowsFont(const QString& face, int height, int weight = 400, bool italic = false,
                  bool underline = false);

// Advance width of text, like GetTextExtentPoint's cx.
double textWidth(const QFont& font, const QString& text);
// Cell height (ascent + descent), like GetTextExtentPoint's cy.
double textHeight(const QFont& font);

}  // namespace platform

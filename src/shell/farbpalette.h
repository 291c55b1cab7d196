// The colour palette of the left tool bar: the 45 palette entries shown by
// two columns of swatches (left: primary colour aktfarbe, right: secondary
// colour aktflaechenfarbe), the palette file (.QNP), and which columns the
// active tool group enables.
//
// Owns the dimension colours, the applied enable state palettenzustand and
// the two seams to the area panel. The palette table standardfarben is the
// drawing file's; the text colours are the settings'.
#pragma once

#include <QByteArray>
#include <QFrame>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "files/zeichnungsformat.h"

class QWidget;

inline std::int32_t bemassungsfarbe1 = 0;  // colour of new dimensions
inline std::int32_t bemassungsfarbe2 = 0;  // kept by the palette only

// How the palette answers the active tool group.
enum class Farbmodus : std::uint8_t { normal, textfarben, bemassungsfarben };
struct Palettenzustand {
    bool linien = false, flaechen = false;
    Farbmodus modus = Farbmodus::normal;
    bool operator==(const Palettenzustand&) const = default;
};
// The state last applied by TFenster::refreshpalette (all off at start).
inline Palettenzustand palettenzustand;

// The area panel's "Rand" check box and its fill mode "mit Textur"; empty
// while the area panel does not exist (then false).
inline std::function<bool()> flaechenrandgewaehlt;
inline std::function<bool()> flaechentexturgewaehlt;
// Refreshes the gradient preview after a colour change (the gradient panel
// installs it).
inline std::function<void()> verlaufvorschauaktualisieren;

// The default colours of entries 1..45.
void standardpalettesetzen();

// The palette file: 5, "MKPAL", two reserved bytes, a count, the colours.
inline constexpr int palettendateigroesse = 9 + 4 * palettenfarben;
QByteArray palettedatei();
// Reads a palette file into standardfarben; false (nothing changed) when the
// magic is wrong. A count above 45 counts as 45; a short file stops early.
bool palettedateilesen(const QByteArray& daten);
// Writes the file atomically; false when it could not be written (the old
// file is then unchanged).
bool palettedateischreiben(const QString& name);

// ---- Enable state per tool group --------------------------------------------

struct Palettengruppe {
    const char16_t* hinweis;  // the group button's hint
    bool linien, flaechen;
    Farbmodus modus;
    bool flaechengruppe;  // lines follow "Rand", fills "mit Textur"
};
std::span<const Palettengruppe> palettengruppen();
// The state for a group button; rand and textur are the area panel's.
Palettenzustand palettenzustandfuer(const Palettengruppe& g, bool rand, bool textur);

// ---- Swatches -------------------------------------------------------------------

// A panel showing one colour; a left click (on release) and any press are
// handed on.
class Farbfeld : public QFrame {
public:
    Farbfeld(const QString& name, QWidget* parent);
    void farbesetzen(std::int32_t farbe);
    std::int32_t farbe() const { return farbe_; }
    std::function<void()> klick;
    std::function<void(Qt::MouseButton)> druck;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::int32_t farbe_ = -1;
};

// The system colour of button faces, as a colour value.
std::int32_t knopffarbe();
// A palette colour as a column that does not apply to the tool group shows
// it: its grey value halfway to the button face.
std::int32_t ausgegraut(std::int32_t farbe);

// The colour dialog "Farbauswahl" preset with farbe; true and farbe changed
// when confirmed.
bool farbauswahl(QWidget* parent, std::int32_t& farbe);

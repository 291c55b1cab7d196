/*
 * Shows the whole drawing, or the sheet in layout mode, in a small window with a red rectangle for
 * the part the main view covers. PaintBox1Paint computes scale and origin, renders into
 * zweitpuffer, copies that to the picture surface and adds the rectangle; mouse handling and
 * objektzeichnen rely on the scale it leaves behind. Dragging draws XOR bands on the surface's
 * copy, and releasing turns the pixels back into stored coordinates, moves the main view and
 * restores the picture from zweitpuffer. Renderer and rulers work on the main view's globals,
 * which are therefore borrowed and put back around each use.
 */
#include "shell/uebersicht.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "shell/ansicht.h"
#include "shell/anwendungscursor.h"
#include "shell/fenster.h"
#include "shell/lineale.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"

// The renderer is a replaceable variable; both the full picture and single objects are drawn
// through it.
Uebersichtrenderer uebersichtrenderer = objektbereichzeichnen;

namespace {

// Width in pixels of the ruler strips at the top and left; the picture gets the window size less
// this amount.
constexpr int linealbreite = 23;
constexpr platform::COLORREF rot = 0x0000FF;
// Colours hold blue in the high byte and red in the low one. XORed with white, 0xFFFF00 gives
// 0x0000FF, so the drag band looks red on empty paper.
constexpr platform::COLORREF cyan = 0xFFFF00;

using platform::round32;

// Puts zoomfaktor (and the flowing-text tables, which the renderer uses,
// while a text is typed) back on every exit.
class Geliehen {
public:
    // text_ remembers whether the tables were copied, so the destructor restores them exactly in
    // that case, even if textbearbeitungaktiv changes in between.
    explicit Geliehen(double zoom) : zoom_(zoomfaktor), text_(textbearbeitungaktiv == 1) {
        if (text_) {
            zeilen_ = fliestextzeilen;
            formate_ = fliestextformate;
        }
        zoomfaktor = zoom;
    }
    ~Geliehen() {
        zoomfaktor = zoom_;
        if (text_) {
            fliestextzeilen = zeilen_;
            fliestextformate = formate_;
        }
    }
    // A copy would put the old values back a second time, possibly over newer ones.
    Geliehen(const Geliehen&) = delete;
    Geliehen& operator=(const Geliehen&) = delete;
    double alterzoom() const { return zoom_; }

private:
    double zoom_;
    bool text_;
    Fliestexttabelle zeilen_, formate_;
};

QSize hauptflaeche() {
    TFenster* f = TFenster::instanz();
    if (!f || !f->zeichenflaeche()) return {};
    return f->zeichenflaeche()->size();
}

// The main view in overview pixels, unrounded.
std::array<double, 4> hauptansicht(double hauptzoom) {
    // The main zoom is a parameter because zoomfaktor may hold the overview's at the time. With
    // ursprungx 2000, overview origin 0 and scale 40, the left edge is pixel 50; a main surface
    // 800 pixels wide at zoom 5 covers 4000 units, which puts the right edge at 150.
    const QSize s = hauptflaeche();
    const double oz = uebersichtzoom;
    const double l = (ursprungx - uebersichtursprungx) / oz;
    const double t = (ursprungy - uebersichtursprungy) / oz;
    return {l, t, l + s.width() * hauptzoom / oz, t + s.height() * hauptzoom / oz};
}

}  // namespace

// ---- The picture surface ----------------------------------------------------

Uebersichtbild::Uebersichtbild(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaintBox1"));
    // paintEvent fills the whole widget itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive without a pressed button too, because the move handler also updates the
    // tool cursor.
    setMouseTracking(true);
}

void Uebersichtbild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The image can still be null or smaller than the widget, so white goes beneath it.
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, bild_);
}

void Uebersichtbild::mousePressEvent(QMouseEvent* e) {
    if (auto* u = dynamic_cast<TUebersicht*>(parentWidget()))
        u->PaintBox1MouseDown(e->button(), e->buttons(), e->modifiers(),
                              e->position().toPoint().x(), e->position().toPoint().y());
}

void Uebersichtbild::mouseMoveEvent(QMouseEvent* e) {
    if (auto* u = dynamic_cast<TUebersicht*>(parentWidget()))
        u->PaintBox1MouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

void Uebersichtbild::mouseReleaseEvent(QMouseEvent* e) {
    if (auto* u = dynamic_cast<TUebersicht*>(parentWidget()))
        u->PaintBox1MouseUp(e->position().toPoint().x(), e->position().toPoint().y());
}

// ---- The window ----------------------------------------------------------------

TUebersicht::TUebersicht(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Uebersicht"));
    setWindowTitle(QStringLiteral("Zeichnungsübersicht"));
    PaintBox1 = new Uebersichtbild(this);
    linealoben = new Lineal(true, this);
    linealoben->setObjectName(QStringLiteral("linealoben"));
    lineallinks = new Lineal(false, this);
    lineallinks->setObjectName(QStringLiteral("lineallinks"));
    // Lifts the size limits of the rulers, so that anordnen alone decides their geometry.
    for (Lineal* l : {linealoben, lineallinks})
        l->setMinimumSize(0, 0), l->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAutoFillBackground(true);
    resize(280 + linealbreite, 220 + linealbreite);
    anordnen();
}

void TUebersicht::anordnen() {
    // At least one pixel, so that a tiny window does not yield an empty picture area.
    const int b = std::max(1, width() - linealbreite), h = std::max(1, height() - linealbreite);
    Image1->setGeometry(0, 0, linealbreite, linealbreite);
    linealoben->setGeometry(linealbreite, 0, b, linealbreite);
    lineallinks->setGeometry(0, linealbreite, linealbreite, h);
    PaintBox1->setGeometry(linealbreite, linealbreite, b, h);
}

bool TUebersicht::zoomberechnen(double& zoom, double& ox, double& oy) const {
    const double b = std::max(1, width() - linealbreite);
    const double h = std::max(1, height() - linealbreite);
    const bool blatt = layoutmodus == 1;
    // Stored units per pixel needed in each direction. Outside layout mode 10100 units are
    // assumed, slightly more than the 10000 groesseanpassen sizes the window for.
    const double zy = (blatt ? blatthoehe : 10100.0) / h;
    const double zx = (blatt ? blattbreite : 10100.0) / b;
    ox = blatt ? blattlinks : 0.0;
    oy = blatt ? blattoben : 0.0;
    // The smaller ratio wins, so the drawing fills one side and the other side must be resized to
    // match; true means that the height has to follow. For a picture of 280 x 220, zx is about
    // 36.1 and zy about 45.9, so the scale is 36.1 and the result is true.
    zoom = zy > zx ? zx : zy;
    return zy > zx;
}

void TUebersicht::groesseanpassen() {
    double zoom = 0.0, ox = 0.0, oy = 0.0;
    const bool hoehefolgt = zoomberechnen(zoom, ox, oy);
    // A sheet size of zero or a value that is not finite would give a useless window size, so the
    // window then stays as it is.
    if (!(zoom > 0.0) || !std::isfinite(zoom)) return;
    const bool blatt = layoutmodus == 1;
    if (hoehefolgt) {
        const int h = round32((blatt ? blatthoehe : 10000.0) / zoom) + linealbreite;
        // resize leads back here through resizeEvent, so it is called just when the size differs.
        // A picture 280 wide at about 36.07 units per pixel needs 277 rows, which makes the window
        // 300 high with the ruler; the next pass finds the same value and stops.
        if (h != height()) resize(width(), h);
    } else {
        const int b = round32((blatt ? blattbreite : 10000.0) / zoom) + linealbreite;
        if (b != width()) resize(b, height());
    }
    anordnen();
}

void TUebersicht::ansichtgewechselt() {
    groesseanpassen();
    // A hidden window merely gets its size; showEvent paints it later.
    if (isVisible()) PaintBox1Paint();
}

void TUebersicht::PaintBox1Paint() {
    double zoom = 0.0, ox = 0.0, oy = 0.0;
    zoomberechnen(zoom, ox, oy);
    // Published for the mouse handlers, the rulers and objektzeichnen, which convert with these
    // values until the next painting.
    uebersichtzoom = zoom;
    uebersichtursprungx = ox;
    uebersichtursprungy = oy;
    const int b = std::max(1, PaintBox1->width()), h = std::max(1, PaintBox1->height());
    {
        // From here to the end of the block zoomfaktor is the overview's; the main zoom is
        // available through g.alterzoom().
        Geliehen g(zoom);
        try {
            if (zweitpuffer.size() != QSize(b, h) || zweitpuffer.format() != QImage::Format_BGR888)
                zweitpuffer = QImage(b, h, QImage::Format_BGR888);
            zweitpuffer.fill(Qt::white);
            // Objects are numbered from 1, and an empty drawing leaves the buffer white.
            if (objektanzahl > 0) {
                platform::ImageCanvas c(zweitpuffer, platform::TargetKind::Overview);
                c.setPen({0xFFFFFF, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
                c.setBrushStyle(platform::BrushStyle::Solid);
                c.setBrushColor(0xFFFFFF);
                c.setPenColor(0);
                uebersichtrenderer(c, 1, objektanzahl, round32(ox), round32(oy), b, h, -40, -40,
                                   b + 40, h + 40, zoom, zeichnungsmassstab);
            }
        } catch (...) {
            // A failing render is given up quietly; what was drawn is shown.
        }
        // zweitpuffer stays without rectangle or bands, so that PaintBox1MouseUp can restore the
        // surface without rendering again.
        PaintBox1->bild() = zweitpuffer;
        const auto v = hauptansicht(g.alterzoom());
        rotesrechteck(round32(v[0]), round32(v[1]), round32(v[2]), round32(v[3]));
    }
    linealzeichnen();
    PaintBox1->update();
}

void TUebersicht::rotesrechteck(int l, int t, int r, int b) {
    platform::ImageCanvas c(PaintBox1->bild(), platform::TargetKind::Other);
    // Drawn in copy mode, so a second call does not remove it; the old rectangle goes when the
    // picture is replaced from zweitpuffer.
    c.setPen({rot, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.rectangle(l, t, r, b);
}

void TUebersicht::xorrechteck(int l, int t, int r, int b) {
    platform::ImageCanvas c(PaintBox1->bild(), platform::TargetKind::Other);
    // A second call with the same corners restores the pixels, which is how the mouse handlers
    // move the band.
    c.setPen({cyan, 1, platform::PenStyle::Dot, platform::PenMode::Xor});
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.rectangle(l, t, r, b);
    PaintBox1->update();
}

void TUebersicht::linealzeichnen() {
    // The main rulers' drawer with the overview's zoom and origin.
    const double zoom = zoomfaktor, fein = linealfeinabstand, mittel = linealmittelabstand,
                 haupt = linealhauptabstand;
    const std::int32_t ux = ursprungx, uy = ursprungy;
    zoomfaktor = uebersichtzoom;
    ursprungx = round32(uebersichtursprungx);
    ursprungy = round32(uebersichtursprungy);
    try {
        linealoben->zeichnen(0.0);
        lineallinks->zeichnen(0.0);
    } catch (...) {
    }
    zoomfaktor = zoom;
    ursprungx = ux;
    ursprungy = uy;
    linealfeinabstand = fein;
    linealmittelabstand = mittel;
    linealhauptabstand = haupt;
}

void TUebersicht::objektzeichnen(std::int32_t index) {
    // Needs a valid object number and an overview that has been painted once, since scale and
    // picture come from there.
    if (index < 1 || index > objektanzahl || !(uebersichtzoom > 0.0)) return;
    QImage& bild = PaintBox1->bild();
    if (bild.isNull()) return;
    {
        Geliehen g(uebersichtzoom);
        platform::ImageCanvas c(bild, platform::TargetKind::Other);
        c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
        c.setBrushStyle(platform::BrushStyle::Solid);
        c.setBrushColor(0xFFFFFF);
        try {
            uebersichtrenderer(c, index, index, round32(uebersichtursprungx),
                               round32(uebersichtursprungy), bild.width(), bild.height(), 0, 0,
                               bild.width(), bild.height(), uebersichtzoom, zeichnungsmassstab);
        } catch (...) {
        }
    }
    // Except for tools 101 to 106, the cursor cross is recorded as not drawn.
    if (aktwerkzeug < 101 || aktwerkzeug > 106) kreuzposx = kreuzposy = -1.0;
    PaintBox1->update();
}

// ---- Mouse ------------------------------------------------------------------------

void TUebersicht::PaintBox1MouseDown(Qt::MouseButton button, Qt::MouseButtons gedrueckt,
                                     Qt::KeyboardModifiers shift, int x, int y) {
    if (!(uebersichtzoom > 0.0)) return;  // not painted yet
    // The main view is frozen at the press; moving and releasing measure against this rectangle,
    // not against the current view.
    uebersichtansicht = hauptansicht(zoomfaktor);
    const auto& v = uebersichtansicht;
    const bool innen = x > v[0] && x < v[2] && y > v[1] && y < v[3];
    const bool nurrechts =
        button == Qt::RightButton && gedrueckt == Qt::RightButton &&
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    // Stands for no band drawn yet, so the first move has nothing to erase.
    uebersichtletzter = {-1, -1};
    uebersichtstart = {x, y};
    // The right button alone, without modifiers and inside the rectangle, moves the view. Any
    // other press starts a band for a new section.
    if (innen && nurrechts) {
        uebersichtverschieben = 1;
        PaintBox1->setCursor(anwendungscursor(cursorverschieben));
    } else {
        uebersichtverschieben = 0;
        uebersichtaufziehen = 1;
    }
}

void TUebersicht::PaintBox1MouseMove(int x, int y) {
    if (TFenster* f = TFenster::instanz()) f->toolboxcursor();
    const auto& v = uebersichtansicht;
    const auto& s = uebersichtstart;
    auto& z = uebersichtletzter;
    const bool gezeichnet = z[0] != -1 || z[1] != -1;
    if (uebersichtverschieben == 1) {
        const auto versetzt = [&](int dx, int dy) {
            xorrechteck(round32(v[0] + dx), round32(v[1] + dy), round32(v[2] + dx),
                        round32(v[3] + dy));
        };
        // The old band must be erased at exactly its former position before the new one is drawn,
        // or traces would remain in the picture.
        if (gezeichnet) versetzt(z[0] - s[0], z[1] - s[1]);
        versetzt(x - s[0], y - s[1]);
        z = {x, y};
    } else if (uebersichtaufziehen == 1) {
        if (gezeichnet) xorrechteck(s[0], s[1], z[0], z[1]);
        xorrechteck(s[0], s[1], x, y);
        z = {x, y};
    }
}

void TUebersicht::PaintBox1MouseUp(int x, int y) {
    PaintBox1->unsetCursor();
    // A release that belongs to no drag, such as one after a press before the first painting, ends
    // here.
    if (uebersichtverschieben == 0 && uebersichtaufziehen == 0) return;
    TFenster* f = TFenster::instanz();
    const auto& v = uebersichtansicht;
    const auto& s = uebersichtstart;
    const auto& z = uebersichtletzter;
    const bool gezeichnet = z[0] != -1 || z[1] != -1;
    const double oz = uebersichtzoom, ox = uebersichtursprungx, oy = uebersichtursprungy;
    std::array<int, 4> rahmen{};
    if (uebersichtverschieben == 1) {
        // The shift comes from the last move, where the band was drawn, not from the release
        // position; without a move it is zero.
        const int dx = gezeichnet ? z[0] - s[0] : 0, dy = gezeichnet ? z[1] - s[1] : 0;
        if (f) f->wartecursor(1);
        // Reverses hauptansicht: with the left edge at 50, dx = 10, scale 40 and overview origin
        // 0, the new ursprungx is 2400. The scroll bars are set after both origins have changed.
        ursprungx = round32((v[0] + dx) * oz + ox);
        ursprungy = round32((v[1] + dy) * oz + oy);
        scrollbalkensetzen();
        if (f) f->wartecursor(0);
        rahmen = {round32(v[0] + dx), round32(v[1] + dy), round32(v[2] + dx), round32(v[3] + dy)};
    } else {
        // Less than 2 pixels in either direction is enough to count as a click, so a band 1 wide
        // and 100 high is dropped too.
        if (std::abs(x - s[0]) < 2 || std::abs(y - s[1]) < 2) {
            // A click, not a drag: the band goes and the view stays.
            if (gezeichnet) xorrechteck(s[0], s[1], z[0], z[1]);
            uebersichtverschieben = uebersichtaufziehen = 0;
            return;
        }
        if (f) f->wartecursor(1);
        ausschnittzeigen(ox + oz * s[0], oy + oz * s[1], ox + oz * x, oy + oz * y);
        if (f) f->wartecursor(0);
        rahmen = {s[0], s[1], x, y};
    }
    uebersichtverschieben = uebersichtaufziehen = 0;
    // Removes the band and the old rectangle in one step before the new rectangle is drawn.
    PaintBox1->bild() = zweitpuffer;
    rotesrechteck(rahmen[0], rahmen[1], rahmen[2], rahmen[3]);
    PaintBox1->update();
}

// ---- Window events ------------------------------------------------------------

void TUebersicht::FormShow() {
    uebersichtsichtbar = 1;
    // Marks the window as active beforehand, so that the activation following the show does not
    // paint again; showEvent already does.
    uebersichtaktiv = 1;
}

void TUebersicht::FormClose() {
    if (QWidget* p = parentWidget()) {
        if (auto* a = p->findChild<QAction*>(QStringLiteral("GesamterPlan1"))) a->setChecked(false);
        if (auto* k = p->findChild<QAbstractButton*>(QStringLiteral("ToolButton143")))
            k->setChecked(false);
    }
    uebersichtsichtbar = 0;
    uebersichtverlassen = 0;
    // While this is set, fadenkreuzzeichnen draws no cross.
    eingabepause = 1;
}

void TUebersicht::FormActivate() {
    if (TFenster* f = TFenster::instanz()) f->toolboxcursor();
    // The drawing may have changed while another window was active, so coming back repaints.
    if (uebersichtaktiv == 0) PaintBox1Paint();
}

void TUebersicht::FormDeactivate() {
    uebersichtverlassen = 1;
    uebersichtaktiv = 0;
}

void TUebersicht::FormResize() {
    eingabepause = 1;
}

void TUebersicht::FormKeyDown(Qt::KeyboardModifiers shift) {
    // The comparisons want one modifier alone: Shift with Ctrl sets none of the flags. The flags
    // are set here, not cleared.
    const auto m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (m == Qt::ShiftModifier) umschalttaste = 1;
    if (m == Qt::ControlModifier) strgtaste = 1;
    if (m == Qt::AltModifier) alttaste = 1;
}

void TUebersicht::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!erstgezeigt_) {
        erstgezeigt_ = true;
        // Centred on the first show; later shows keep the position the window has.
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    FormShow();
    // The size has to be settled before painting, because the scale is derived from it.
    groesseanpassen();
    PaintBox1Paint();
}

void TUebersicht::closeEvent(QCloseEvent* e) {
    // Hidden first: the deactivation of hiding must not count as leaving.
    e->accept();
    // Once hidden, isVisible is false and changeEvent ignores the deactivation, so FormClose can
    // clear uebersichtverlassen for good.
    hide();
    FormClose();
}

void TUebersicht::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
    groesseanpassen();
    // Rendering is left out while hidden, for instance for the size set in the constructor.
    if (isVisible()) PaintBox1Paint();
}

void TUebersicht::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    eingabepause = 1;
}

void TUebersicht::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Hiding deactivates too; a closed window is not "left".
    if (e->type() != QEvent::ActivationChange || !isVisible()) return;
    if (isActiveWindow())
        FormActivate();
    else
        FormDeactivate();
}

void TUebersicht::keyPressEvent(QKeyEvent* e) {
    FormKeyDown(e->modifiers());
    QWidget::keyPressEvent(e);
}

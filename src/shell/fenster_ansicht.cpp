// The view of the main window: the layout of the drawing area with its
// rulers and scroll bars, the whole and the partial redraw, drawing one
// object, scrolling with the strip redraw, centring, the mouse wheel, the
// zoom commands and the status line.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QWheelEvent>
#include <cmath>
#include <cstring>
#include <vector>

#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/zeichentest.h"
#include "shell/ansicht.h"
#include "shell/fenster.h"
#include "shell/lineale.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/statuszeile.h"
#include "shell/ueberlagerungen.h"
#include "shell/uebersicht.h"
#include "shell/zeichenflaeche.h"

using platform::round32;

namespace {

// The same grey fills the area beside the sheet and the printer margins on it.
constexpr platform::COLORREF grau = platform::rgb(232, 232, 232);

// Forwards the wheel over the drawing surface and the mouse over the status
// line to the main window.
class Ansichtfilter : public QObject {
public:
    // The window is also the QObject parent and deletes the filter, so the plain pointer needs no
    // ownership.
    explicit Ansichtfilter(TFenster* f) : QObject(f), fenster_(f) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // Returning true consumes the event, so neither the surface nor a parent widget sees it.
        // FormMouse1Wheel therefore has to move the vertical bar itself.
        if (e->type() == QEvent::Wheel && o == fenster_->zeichenflaeche()) {
            fenster_->FormMouse1Wheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
            return true;
        }
        // The move is only observed: the filter returns false and the label still gets the event.
        if (e->type() == QEvent::MouseMove && o == fenster_->statusanzeige)
            fenster_->StatuszeileMouseMove();
        return false;
    }

private:
    TFenster* fenster_;
};

// A combo box counts only when it is editable, since a plain list takes no typed text. Without a
// focus widget the result is false.
bool textfeldhatfokus() {
    const QWidget* w = QApplication::focusWidget();
    return w &&
           (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QTextEdit*>(w) ||
            (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable()));
}

// Hatches do not survive a shift of the picture.
bool schraffurenimbild() {
    // The scan runs over the whole drawing in the worst case, so the cheap test for hidden hatches
    // comes first. bildverschieben uses the result to choose between shifting the picture and
    // drawing it all again.
    if (schraffurenzeigen != 1) return false;
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (objekttyplesen(s) == oaSchraffurlinie) return true;
    return false;
}

// Shifts the rows of an image by k pixels (positive: to the left).
void waagerechtschieben(QImage& bild, int k, int breite) {
    // The surface may be wider than the image, and the move must stay inside a row.
    breite = std::min(breite, bild.width());
    // With a shift of the full width or more no pixel would remain, and the image stays as it is.
    if (k == 0 || std::abs(k) >= breite) return;
    // For a width of 800, k = 30 and 4 bytes per pixel, n is 770 * 4 = 3080 bytes per row. The 30
    // columns left free keep their old pixels until the strip redraw covers them.
    const int bpp = bild.depth() / 8, n = (breite - std::abs(k)) * bpp;
    for (int y = 0; y < bild.height(); ++y) {
        uchar* zeile = bild.scanLine(y);
        // Source and target overlap within the row, so this must be memmove and not memcpy. A
        // negative k makes zeile - k * bpp point to the right.
        if (k > 0)
            std::memmove(zeile, zeile + k * bpp, n);
        else
            std::memmove(zeile - k * bpp, zeile, n);
    }
}

// Positive k moves the picture up. Rows lie one after another in memory, so a single memmove does
// it: with hoehe = 600 and k = 40, 560 rows move from row 40 to row 0. The lowest 40 rows keep
// their old content for the redraw.
void senkrechtschieben(QImage& bild, int k, int hoehe) {
    hoehe = std::min(hoehe, bild.height());
    if (k == 0 || std::abs(k) >= hoehe) return;
    const qsizetype zeile = bild.bytesPerLine();
    uchar* d = bild.bits();
    if (k > 0)
        std::memmove(d, d + k * zeile, (hoehe - k) * zeile);
    else
        std::memmove(d - k * zeile, d, (hoehe + k) * zeile);
}

}  // namespace

// ---- Layout -------------------------------------------------------------------------

void TFenster::ansichtaufbauen() {
    setMinimumSize(640, 453);
    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Zeichenbereich"));
    auto* gitter = new QGridLayout(flaeche);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(0);
    zeichenflaeche_ = new Zeichenflaeche(flaeche);
    Linealoben = new Lineal(true, flaeche);
    Lineallinks = new Lineal(false, flaeche);
    hscrollbar = new QScrollBar(Qt::Horizontal, flaeche);
    hscrollbar->setObjectName(QStringLiteral("hscrollbar"));
    vscrollbar = new QScrollBar(Qt::Vertical, flaeche);
    vscrollbar->setObjectName(QStringLiteral("vscrollbar"));
    auto* ecke = new QWidget(flaeche);
    // linealesichtbar finds this corner by its object name, so the two strings must agree.
    ecke->setObjectName(QStringLiteral("Linealecke"));
    ecke->setFixedSize(25, 25);
    // The grid has three rows and columns: rulers in row 0 and column 0, the surface in the middle
    // cell, the bars to its right and below it. Both rulers span two cells and so also run along
    // the scroll bars.
    gitter->addWidget(ecke, 0, 0);
    auto* eckpanel = new QWidget(flaeche);
    eckpanel->setObjectName(QStringLiteral("Eckpanel"));
    gitter->addWidget(eckpanel, 2, 2);
    gitter->addWidget(Linealoben, 0, 1, 1, 2);
    gitter->addWidget(Lineallinks, 1, 0, 2, 1);
    gitter->addWidget(zeichenflaeche_, 1, 1);
    gitter->addWidget(vscrollbar, 1, 2);
    gitter->addWidget(hscrollbar, 2, 1);
    setCentralWidget(flaeche);
    // Needs both rulers and the named corner, so it comes after they have been created.
    linealesichtbar();
    // valueChanged also fires when the program sets a bar, not only when the user drags it.
    // bildverschieben tells the two apart by scrollsperre.
    connect(hscrollbar, &QScrollBar::valueChanged, this, [this] { hScrollBarChange(); });
    connect(vscrollbar, &QScrollBar::valueChanged, this, [this] { vScrollBarChange(); });
    auto* filter = new Ansichtfilter(this);
    zeichenflaeche_->installEventFilter(filter);

    statusanzeige = new QLabel(this);
    statusanzeige->setObjectName(QStringLiteral("statusanzeige"));
    // Without tracking, Qt reports moves only while a button is held, and the filter would miss
    // the plain hover.
    statusanzeige->setMouseTracking(true);
    statusanzeige->installEventFilter(filter);
    statusBar()->addWidget(statusanzeige, 1);
    Panel24 = new QLabel(this);
    Panel24->setObjectName(QStringLiteral("Panel24"));
    Panel24->setToolTip(QStringLiteral("Aktueller Maßstab"));
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setToolTip(QStringLiteral("Aktueller Maßstab"));
    statusBar()->addPermanentWidget(Panel24);
    statusBar()->addPermanentWidget(Panel1);

    auto* leiste = addToolBar(QStringLiteral("Ebenen"));
    leiste->setObjectName(QStringLiteral("Ebenenleiste"));
    ComboBox5 = new QComboBox(leiste);
    ComboBox5->setObjectName(QStringLiteral("ComboBox5"));
    ComboBox5->setToolTip(QStringLiteral("Aktuelle Ebene"));
    ComboBox5->setAccessibleName(QStringLiteral("Aktuelle Ebene"));
    ComboBox5->setMinimumContentsLength(16);
    ComboBox8 = new QComboBox(leiste);
    ComboBox8->setObjectName(QStringLiteral("ComboBox8"));
    ComboBox8->setToolTip(QStringLiteral("Aktuelle Unterebene"));
    ComboBox8->setAccessibleName(QStringLiteral("Aktuelle Unterebene"));
    ComboBox8->setMinimumContentsLength(16);
    leiste->addWidget(ComboBox5);
    leiste->addWidget(ComboBox8);

    // The model reaches the view through these hooks. Several of the lambdas hold this, so
    // ansichtabbauen must empty them before the window goes.
    shellhooks.objektzeichnen = [this](std::int32_t i, int flag) { objektzeichnen(i, flag); };
    shellhooks.rahmenzeichnen = [this] { rahmenzeichnen(); };
    shellhooks.rahmenloeschen = [this] { rahmenloeschen(); };
    shellhooks.griffeloeschen = [] { griffeentfernen(); };
    shellhooks.fadenkreuzzeichnen = [](double x, double y) { fadenkreuzzeichnen(x, y); };
    shellhooks.hauptpufferzeigen = [this] { zeichenflaeche_->pufferzeigen(); };
    shellhooks.ebenenlistefuellen = [] {
        ebenenlistefuellen();
        unterebenenlistefuellen();
    };
    shellhooks.statuszeileaktualisieren = [] { statuszeileaktualisieren(); };
    shellhooks.foliemenuesetzen = [this](int k) {
        // Both indices count from 1. Values outside the arrays are dropped without a message, also
        // while no valid plan part is current.
        if (k < 1 || k > maxfolien || aktplanteil < 1 || aktplanteil > maxplanteile) return;
        foliemenue[k]->setText(folienamen[aktplanteil][k]);
        foliemenue[k]->setVisible(true);
    };
}

// Counterpart to the hook block in ansichtaufbauen: a hook added there needs its line here, or it
// would keep a pointer to a dead window.
void TFenster::ansichtabbauen() {
    shellhooks.objektzeichnen = nullptr;
    shellhooks.rahmenzeichnen = nullptr;
    shellhooks.rahmenloeschen = nullptr;
    shellhooks.griffeloeschen = nullptr;
    shellhooks.fadenkreuzzeichnen = nullptr;
    shellhooks.hauptpufferzeigen = nullptr;
    shellhooks.ebenenlistefuellen = nullptr;
    shellhooks.statuszeileaktualisieren = nullptr;
    shellhooks.foliemenuesetzen = nullptr;
}

// ---- Redraw ---------------------------------------------------------------------------

namespace {

// Sheet edges in pixels of the drawing surface. They may be negative or lie beyond the surface
// when the sheet is only partly in view.
struct Blattpixel {
    int l, t, r, b;
};

Blattpixel blattpixel() {
    // zoomfaktor is drawing units per pixel, so a smaller value means a larger picture. With the
    // sheet edge at 100, the origin at 50 and a zoomfaktor of 0.5, the edge falls on pixel 100.
    // zoomfaktor must not be zero.
    const auto px = [](double w, std::int32_t o) { return round32((w - o) / zoomfaktor); };
    return {px(blattlinks, ursprungx), px(blattoben, ursprungy),
            px(blattlinks + blattbreite, ursprungx), px(blattoben + blatthoehe, ursprungy)};
}

void hintergrundzeichnen(platform::Canvas& c, int b, int h) {
    c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Solid);
    // Without layout mode there is no sheet to show: the whole surface becomes white with a black
    // border, and druckraenderunbekannt keeps its value.
    if (layoutmodus != 1) {
        c.setBrushColor(0xFFFFFF);
        c.rectangle(0, 0, b, h);
        return;
    }
    const Blattpixel s = blattpixel();
    c.setPen({grau, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
    c.setBrushColor(grau);
    // Grey is laid only on the sides where the sheet leaves a gap. The strips overlap in the
    // corners, which does no harm with one colour.
    if (s.t > 0) c.rectangle(0, 0, b, s.t);
    if (s.l > 0) c.rectangle(0, 0, s.l, h);
    if (s.b < h) c.rectangle(0, s.b, b, h);
    if (s.r < b) c.rectangle(s.r, 0, b, h);
    c.setPenColor(0);
    c.setBrushColor(0xFFFFFF);
    // If any edge of the sheet is in view, the sheet gets its outline and a second line at the
    // right and bottom, which looks like a thin shadow. If it covers the surface, one white
    // rectangle is enough.
    if (s.l > 0 || s.t > 0 || s.r < b || s.b < h) {
        c.rectangle(s.l, s.t, s.r, s.b);
        c.moveTo(s.r, s.t + 1);
        c.lineTo(s.r, s.b + 1);
        c.lineTo(s.l, s.b);
    } else {
        c.rectangle(0, 0, b, h);
    }
    // One margin other than zero is enough to count the margins as known; if all four are zero,
    // the flag records that they are not.
    if (druckrandoben || druckrandunten || druckrandlinks || druckrandrechts) {
        druckraenderunbekannt = 0;
        c.setPenStyle(platform::PenStyle::Null);
        c.setBrushColor(grau);
        const int o = round32(druckrandoben / zoomfaktor), u = round32(druckrandunten / zoomfaktor);
        const int li = round32(druckrandlinks / zoomfaktor);
        const int re = round32(druckrandrechts / zoomfaktor);
        // Null-pen rectangles fill one pixel short; hence the +1.
        c.rectangle(s.l + 1, s.t + 1, s.r + 1, s.t + 1 + o + 1);
        c.rectangle(s.l + 1, s.t + 1, s.l + 1 + li + 1, s.b + 1);
        c.rectangle(s.l + 1, s.b - u, s.r + 1, s.b + 1);
        c.rectangle(s.r - re, s.t + 1, s.r + 1, s.b + 1);
        c.setPenStyle(platform::PenStyle::Solid);
    } else {
        druckraenderunbekannt = 1;
    }
    // The grey strips have painted over the edge of the surface. The border is drawn again last,
    // with a clear brush so that it leaves the inside alone.
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.rectangle(0, 0, b, h);
}

// Fold positions (mm from the sheet edge) across a sheet side of length w.
std::vector<double> faltstellen(double w) {
    // The ranges include their lower and exclude their upper limit, so 430 already belongs to the
    // next row. Sides below 320 or from 1330 on get no fold marks.
    if (w >= 320 && w < 430) return {125, 230};
    if (w >= 430 && w < 610) return {210, 402};
    // The last panel is 190 wide and the rest is halved: w = 841 gives 210, 400, 651 and 525.5.
    // The list is therefore not sorted, which does not matter for drawing marks.
    if (w >= 610 && w < 950) return {210, 400, w - 190, (400 + w - 190) / 2};
    // The same scheme with two more fixed folds: w = 1189 gives 210, 400, 590, 780, 999 and 889.5.
    if (w >= 950 && w < 1330) return {210, 400, 590, 780, w - 190, (780 + w - 190) / 2};
    return {};
}

void blattrahmenzeichnen(platform::Canvas& c) {
    // The line is 0.25 mm wide on the sheet but at least one pixel: 5 pixels at a zoomfaktor of
    // 0.05, 1 pixel at 1.0.
    c.setPen({0, std::max(1, round32(0.25 / zoomfaktor)), platform::PenStyle::Solid,
              platform::PenMode::Copy});
    c.setBrushStyle(platform::BrushStyle::Clear);
    const double l = blattlinks, t = blattoben, w = blattbreite, h = blatthoehe;
    const double r = l + w, b = t + h;
    const auto sx = [](double x) { return round32((x - ursprungx) / zoomfaktor); };
    const auto sy = [](double y) { return round32((y - ursprungy) / zoomfaktor); };
    const auto strich = [&](double x1, double y1, double x2, double y2) {
        c.moveTo(sx(x1), sy(y1));
        c.lineTo(sx(x2), sy(y2));
    };
    // Chooses the side with the 20 mm margin. A sheet of 420 x 297 or 210 x 297 gets it on the
    // left, one of 297 x 210 or 594 x 841 at the top. The other sides have 5 mm.
    const bool linksheften = (w > h) != (w < 300 && h < 300);
    const double bl = linksheften ? 20 : 5, bt = linksheften ? 5 : 20;
    c.rectangle(sx(l + bl), sy(t + bt), sx(r - 5), sy(b - 5));
    // The long side carries the marks from faltstellen, the short side those at every 297 mm. A
    // square sheet enters neither branch and gets no marks.
    if (h < w) {
        for (const double f : faltstellen(w)) {
            strich(l + f, t, l + f, t + 5);
            strich(l + f, b, l + f, b - 5);
        }
        // Counted from the bottom edge. With h = 594 the first mark lies at t + 297; the next
        // would fall on t itself and ends the loop. The left mark is 20 long because such a sheet
        // has its wide margin there.
        if (h > 300)
            for (double y = b - 297; y > t; y -= 297) {
                strich(l, y, l + 20, y);
                strich(r, y, r - 5, y);
            }
    } else if (w < h) {
        for (const double f : faltstellen(h)) {
            strich(l, t + f, l + 5, t + f);
            strich(r, t + f, r - 5, t + f);
        }
        // Counted from the right edge. A sheet of this shape has its wide margin at the top, hence
        // the longer mark there.
        if (w > 300)
            for (double x = r - 297; x > l; x -= 297) {
                strich(x, t, x, t + 20);
                strich(x, b, x, b - 5);
            }
    }
}

// Expects a freshly drawn picture that carries no marks yet. The flags are reset first to say so,
// then the marks are drawn again as the current state asks.
void rahmenundgriffe(TFenster& f) {
    rahmengezeichnet = 0;
    griffegezeichnet = 0;
    if (auswahlvorhanden == 1 && aktwerkzeug != 120) f.rahmenzeichnen();
    if (griffeangezeigt == 1) griffezeichnen();
}

}  // namespace

void TFenster::linealesichtbar() {
    const bool an = linealzeigen == 1;
    // isVisibleTo asks for the state relative to the window, so the comparison also holds before
    // the window is shown. Widgets already in the right state are left alone.
    for (QWidget* w : {static_cast<QWidget*>(Linealoben), static_cast<QWidget*>(Lineallinks),
                       findChild<QWidget*>(QStringLiteral("Linealecke"))})
        if (w && w->isVisibleTo(this) != an) w->setVisible(an);
}

// Draws from back to front: background, objects, sheet frame, grid points, then the marks. With
// teilneuzeichnen set it is limited to the neuzeichnen rectangle. That request holds for one call
// only, as the flag is cleared at the end.
void TFenster::Figurzeichnen() {
    Zeichenflaeche& z = *zeichenflaeche_;
    linealesichtbar();
    z.bilderanpassen();
    QElapsedTimer uhr;
    uhr.start();
    const int b = std::max(1, z.width()), h = std::max(1, z.height());
    if (Panel24)
        Panel24->setText(QString::number(round32(blattbreite)) + QLatin1Char('*') +
                         QString::number(blatthoehe) + QStringLiteral(" mm"));
    const bool puffer = doppelpufferung == 1;
    QImage& ziel = puffer ? z.bildpuffer() : z.bildschirm();
    linienzeigen = 1;
    // The renderer uses the point buffers as scratch; a tool's polygon under
    // construction must survive the redraw.
    const std::uint16_t anzahl = punktanzahl;
    // Indices 0 to punktanzahl are saved, one more than the count: 3 points mean 4 entries. The
    // cap keeps the copy inside the buffer.
    const std::size_t n = std::min<std::size_t>(anzahl + 1u, punktpuffergroesse);
    const std::vector<double> polyx(punktex.begin(), punktex.begin() + n);
    const std::vector<double> polyy(punktey.begin(), punktey.begin() + n);
    neuzeichnenlaeuft = 1;
    // The timer is started again below only if it was running before.
    const bool timer1 = Timer1.isActive();
    Timer1.stop();
    bool teil = teilneuzeichnen == 1 && zoomfaktor > 0.0;
    try {
        // The canvas lives only in this block, so it is finished before the image is copied or the
        // marks are drawn over it.
        platform::ImageCanvas c(
            ziel, puffer ? platform::TargetKind::BackBuffer : platform::TargetKind::Screen);
        int links = 0, oben = 0, rechts = b, unten = h;
        if (teil) {
            // The rectangle arrives in pixels counted from the world origin, and the view origin
            // is taken off here. Example: with ox = 500, b = 800 and a strip from 1270 to 1300,
            // the clip runs from 750 to 820 and objects are considered from 730 to 840.
            const int ox = round32(ursprungx / zoomfaktor), oy = round32(ursprungy / zoomfaktor);
            const int l = neuzeichnenlinks - ox - 20, t = neuzeichnenoben - oy - 20;
            const int r = neuzeichnenrechts - ox + 20, u = neuzeichnenunten - oy + 20;
            // Coordinates that do not fit into 16 bits cannot be used as a clip. The call then
            // falls back to a full redraw.
            const auto imbereich = [](int v) { return v >= -32767 && v <= 32766; };
            if (imbereich(l) && imbereich(t) && imbereich(r) && imbereich(u)) {
                c.setClipRect(l, t, r, u);
                links = l - 20, oben = t - 20, rechts = r + 20, unten = u + 20;
            } else {
                teil = false;
            }
        }
        hintergrundzeichnen(c, b, h);
        if (objektanzahl > 0 && zoomfaktor > 0.0) {
            // A partial redraw leaves the drawn flags alone, since objects outside the strip still
            // stand in the shifted picture.
            if (!teil)
                for (std::int32_t s = 1; s <= objektanzahl; ++s) gezeichnetsetzen(s, 0);
            c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
            c.setBrushColor(0xFFFFFF);
            objektbereichzeichnen(c, 1, objektanzahl, ursprungx, ursprungy, b, h, links, oben,
                                  rechts, unten, zoomfaktor, zeichnungsmassstab);
        }
        if (layoutmodus == 1 && blattrandzeigen == 1 && zoomfaktor > 0.0) blattrahmenzeichnen(c);
        if (rasterzeigen == 1) rasterpunktezeichnen(c);
        // Drawn within the clip: after a scroll the shifted part carries
        // the marks already.
        if (zoomfaktor > 0.0) {
            if (nullpunktsichtbar == 1) nullpunktzeichnen(c);
            if (referenzpunktzeigen == 1) referenzpunktmarke(c);
        }
        if (teil) {
            // A shifted picture has moved the border of the surface inward.
            c.clearClip();
            c.setPen({0, 1, platform::PenStyle::Solid, platform::PenMode::Copy});
            c.setBrushStyle(platform::BrushStyle::Clear);
            c.rectangle(0, 0, b, h);
        }
        // The time covers the drawing up to here, not the copy of the buffer or the selection
        // marks.
        if (zeitmessung == 1 && statusanzeige)
            statusanzeige->setText(QString::number(uhr.elapsed() / 1000.0) + QStringLiteral(" s"));
    } catch (...) {
        // A failing redraw leaves what it drew; the copy and the restoring
        // below still run.
    }
    try {
        // Drawing directly, the marks go onto the finished picture at once. With the buffer they
        // must wait until after pufferzeigen, which would cover them.
        if (!puffer) {
            rahmenundgriffe(*this);
            if (kreuzposx != -1.0 || kreuzposy != -1.0) fadenkreuzzeichnen(kreuzposx, kreuzposy);
        }
        if (linealzeigen == 1) linealzeichnen();
    } catch (...) {
    }
    if (puffer) {
        // Also after a partial redraw the whole buffer goes to the screen: a
        // scroll has shifted all of it, not only the strip.
        z.pufferzeigen();
        // The copy has wiped the cross from the screen; -1 in both values means that none is
        // drawn.
        kreuzposx = kreuzposy = -1.0;
        rahmenundgriffe(*this);
    }
    neuzeichnenlaeuft = 0;
    if (timer1) Timer1.start();
    zeichenflaechebreite = b;
    zeichenflaechehoehe = h;
    z.gezeichnetsetzen(QSize(b, h));
    std::copy(polyx.begin(), polyx.end(), punktex.begin());
    std::copy(polyy.begin(), polyy.end(), punktey.begin());
    punktanzahl = anzahl;
    teilneuzeichnen = 0;
    z.update();
}

// Draws one object over the existing picture without clearing anything beneath it. With flag 1 the
// result is also shown and the marks are renewed. With any other flag and double buffering it
// stays in the back buffer until someone calls pufferzeigen.
void TFenster::objektzeichnen(std::int32_t index, int flag) {
    if (index < 1 || index > objektanzahl || !(zoomfaktor > 0.0)) return;
    Zeichenflaeche& z = *zeichenflaeche_;
    const bool puffer = doppelpufferung == 1;
    const int b = std::max(1, z.width()), h = std::max(1, z.height());
    if (flag == 1) referenzpunktzeichnen();
    neuzeichnenlaeuft = 1;
    {
        platform::ImageCanvas c(
            puffer ? z.bildpuffer() : z.bildschirm(),
            puffer ? platform::TargetKind::BackBuffer : platform::TargetKind::Screen);
        c.setClipRect(0, 0, b, h);
        // While loeschzeichnen is 1 the object is drawn with the white pen, which takes its lines
        // out of the picture.
        c.setPen({0, 1, platform::PenStyle::Solid,
                  loeschzeichnen == 1 ? platform::PenMode::White : platform::PenMode::Copy});
        c.setBrushStyle(platform::BrushStyle::Solid);
        c.setBrushColor(0xFFFFFF);
        // Exceptions end here, so neuzeichnenlaeuft is reset below even if the object fails to
        // draw.
        try {
            objektbereichzeichnen(c, index, index, ursprungx, ursprungy, b, h, 0, 0, b, h,
                                  zoomfaktor, zeichnungsmassstab);
        } catch (...) {
        }
    }
    // Drawn over directly, a cross on the screen can no longer be erased.
    if (!puffer) kreuzposx = kreuzposy = -1.0;
    neuzeichnenlaeuft = 0;
    // New objects appear in the overview at once.
    if (uebersichtsichtbar == 1 && Uebersicht) Uebersicht->objektzeichnen(index);
    if (flag == 1) {
        referenzpunktzeichnen();
        if (puffer) {
            z.pufferzeigen();
            rahmenundgriffe(*this);
        } else {
            // Unlike rahmenundgriffe this keeps the two drawn flags, because the screen picture
            // was not replaced.
            if (auswahlvorhanden == 1 && aktwerkzeug != 120) rahmenzeichnen();
            if (griffeangezeigt == 1) griffezeichnen();
        }
    }
    z.update();
}

void TFenster::Vollbild() {
    blattzeigen();
    // A pending partial request would describe a strip of the old view.
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::blattzeigen() {
    // Leaves 15 mm at the sides and 10 mm above and below: a sheet of 420 x 297 at the origin asks
    // for -15, -10 to 435, 307.
    ausschnittzeigen(blattlinks - 15.0, blattoben - 10.0, blattlinks + blattbreite + 15.0,
                     blattoben + blatthoehe + 10.0);
}

void TFenster::rasterzeichnen() {
    rasterpunktezeichnen();
}

void TFenster::koordinaten() {
    statuszeileaktualisieren();
}

void TFenster::linealzeichnen() {
    randlinealezeichnen();
}

void TFenster::rahmenzeichnen() {
    // The architecture tools show their own marks.
    if (aktwerkzeug == 701 || aktwerkzeug == 702) return;
    auswahlrahmenzeichnen();
}

void TFenster::rahmenloeschen() {
    auswahlrahmenloeschen();
}

// ---- Scrolling and centring ---------------------------------------------------------

void TFenster::zentriere(double x, double y) {
    const int b = std::max(1, zeichenflaeche_->width()), h = std::max(1, zeichenflaeche_->height());
    // The lower limit is applied last. If the view is larger than the world, the upper limit is
    // negative and the result is 0.
    const auto klemmen = [](double wert, double grenze) {
        const std::int32_t v = round32(wert), g = round32(grenze);
        return std::max<std::int32_t>(0, std::min(v, g));
    };
    // With x = 500, 800 pixels at a zoomfaktor of 0.5 and a world width of 1000, the origin
    // becomes 500 - 200 = 300, below the limit of 600.
    ursprungx = klemmen(x - b * zoomfaktor / 2.0, weltbreite - b * zoomfaktor);
    ursprungy = klemmen(y - h * zoomfaktor / 2.0, welthoehe - h * zoomfaktor);
    scrollbalkensetzen();
}

namespace {

// Moves the polygon being entered along one axis by d pixels.
void polygonschieben(bool waagerecht, double d) {
    // Tool 455 keeps its points in buffers 9 and 10 instead of punktex and punktey.
    auto& werte =
        aktwerkzeug == 455 ? punktpuffer[waagerecht ? 9 : 10] : (waagerecht ? punktex : punktey);
    // The loop includes n, so it covers the same entries that Figurzeichnen saves; the cap is the
    // last valid index.
    const int n = std::min<int>(punktanzahl, punktpuffergroesse - 1);
    for (int i = 0; i <= n; ++i) werte[i] += d;
}

}  // namespace

void TFenster::hScrollBarChange() {
    bildverschieben(true);
}

void TFenster::vScrollBarChange() {
    // The request swallows exactly one change of the bar and then also lifts the lock, so the next
    // scroll works normally.
    if (radscrollunterdruecken == 1) {
        radscrollunterdruecken = 0;
        scrollsperre = 0;
        return;
    }
    bildverschieben(false);
}

// Takes the new origin from the bar, shifts the existing picture by whole pixels and has only the
// uncovered strip drawn. Where shifting is not possible, it redraws everything.
void TFenster::bildverschieben(bool waagerecht) {
    // The program sets the bars to the origin it has chosen; that origin
    // stays, even where the bar can only show its nearest end.
    if (scrollsperre == 1 || !(zoomfaktor > 0.0)) return;
    Zeichenflaeche& z = *zeichenflaeche_;
    const int b = std::max(1, z.width()), h = std::max(1, z.height());
    std::int32_t& ursprung = waagerecht ? ursprungx : ursprungy;
    const QScrollBar* bar = waagerecht ? hscrollbar : vscrollbar;
    const double ausdehnung = (waagerecht ? b : h) * zoomfaktor;
    const std::int32_t welt = waagerecht ? weltbreite : welthoehe;
    const std::uint16_t anzahl = punktanzahl;
    const std::int32_t d = round32(ursprung / zoomfaktor);
    const std::int32_t alt = ursprung;
    {
        Werkzeugeingabehalter halter(waagerecht ? Mitnahme::waagerecht : Mitnahme::senkrecht);
        ursprung = std::max<std::int32_t>(0, std::min(bar->value(), round32(welt - ausdehnung)));
        // The points are in pixels and move against the origin: from 100 to 130 at a zoomfaktor of
        // 0.5 gives -60. The amount is not rounded, so repeated scrolling adds up no rounding
        // error.
        polygonschieben(waagerecht, (alt - ursprung) / zoomfaktor);
    }
    // The difference of two rounded origins, not the rounded difference, because the drawing
    // rounds the origin in the same way. At a zoomfaktor of 0.3, going from 10 to 11 means pixel
    // 33 to 37, so k is 4, while 1 / 0.3 would round to 3 and leave a seam.
    const int k = round32(ursprung / zoomfaktor) - d;
    if (k != 0) {
        transparenzpruefen(platform::TargetKind::Screen);
        // A shift by the full size or more keeps nothing of the old picture, and the shift
        // functions would not move it at all.
        if (schraffurenimbild() || transparenzvorhanden == 1 ||
            std::abs(k) >= (waagerecht ? b : h)) {
            teilneuzeichnen = 0;
            Figurzeichnen();
        } else {
            if (doppelpufferung != 1) {
                // Shifted, these marks could no longer be erased; the strip
                // redraw puts them back.
                auswahlrahmenloeschen();
                griffeentfernen();
                if (kreuzposx != -1.0 || kreuzposy != -1.0)
                    fadenkreuzzeichnen(kreuzposx, kreuzposy);
            }
            QImage& ziel = doppelpufferung == 1 ? z.bildpuffer() : z.bildschirm();
            // Uses the new origin, the same one that Figurzeichnen subtracts again.
            const int ox = round32(ursprungx / zoomfaktor), oy = round32(ursprungy / zoomfaktor);
            if (waagerecht) {
                waagerechtschieben(ziel, k, b);
                // For b = 800, k = 30 uncovers the pixels from 770 to 800 at the right, k = -30
                // those from 0 to 30 at the left.
                neuzeichnenlinks = (k > 0 ? b - k : 0) + ox;
                neuzeichnenrechts = (k > 0 ? b : -k) + ox;
                neuzeichnenoben = oy;
                neuzeichnenunten = h + oy;
            } else {
                senkrechtschieben(ziel, k, h);
                neuzeichnenoben = (k > 0 ? h - k : 0) + oy;
                neuzeichnenunten = (k > 0 ? h : -k) + oy;
                neuzeichnenlinks = ox;
                neuzeichnenrechts = b + ox;
            }
            // Set only after the rectangle is complete, directly before the call that uses it up.
            teilneuzeichnen = 1;
            Figurzeichnen();
        }
    }
    punktanzahl = anzahl;
}

// ---- Wheel and zoom commands ----------------------------------------------------------

void TFenster::FormMouse1Wheel(int wheeldelta) {
    // Only while the drawing surface, not a field, is being used.
    if (textfeldhatfokus()) return;
    const std::int64_t jetzt = platform::tickCount();
    // The time is stored even for ignored events, so a dense burst counts as one step: of events
    // at ticks 100, 104 and 108 following a pause only the first acts.
    const bool handeln = jetzt - letzterradtakt > 5;
    eingabepause = 1;
    letzterradtakt = jetzt;
    if (mauszoom == 1) {
        scrollsperre = 1;
        radscrollunterdruecken = 1;
        if (handeln) {
            // Two steps change the scale by almost exactly 2, since 1.414 squared is about 1.999.
            if (wheeldelta > 0)
                vergroessernamcursor(1.414);
            else
                verkleinernamcursor(1.414);
        }
        scrollsperre = 0;
        // Qt gives the wheel to no scroll bar here, so no change of the bar
        // is left to swallow; a pending request would eat the next scroll.
        radscrollunterdruecken = 0;
        return;
    }
    if (!handeln || !vscrollbar) return;
    // One step is an eighth of the visible height in drawing units, the unit of the bar: 800
    // pixels at a zoomfaktor of 0.5 give 50.
    const int s = round32(zeichenflaeche_->height() * zoomfaktor / 8.0);
    // Setting the value is enough: valueChanged leads through vScrollBarChange to bildverschieben.
    // At the end of the bar the value stays the same, and nothing is drawn.
    vscrollbar->setValue(vscrollbar->value() + (wheeldelta > 0 ? s : -s));
}

void TFenster::Vergrern1Click() {
    ansichtvergroessern();
}

void TFenster::Verkleinern1Click() {
    ansichtverkleinern();
}

void TFenster::AllesZeigen1Click() {
    // An empty drawing has no extent to fit, so the sheet is shown instead.
    if (objektanzahl <= 0) {
        Vollbild();
        return;
    }
    objektezeigen(true);
}

void TFenster::StatuszeileMouseMove() {
    // This replaces whatever the label held, including the redraw time from Figurzeichnen.
    if (statusanzeige) statusanzeige->setText(programmtitel + QStringLiteral(" - Zeichenprogramm"));
}

// Tools on the drawing surface: starting, clearing and cancelling a tool,
// the cursor area, the surface's mouse and key handlers that route events
// through the tool model's table, the line tool buttons and undo and redo.
#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "dimensions/wandverschmelzen.h"
#include "edit/pfeilfunktionen.h"
#include "files/zeichnungsformat.h"
#include "interaction/koordinaten.h"
#include "interaction/koordinateneingabe.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/anklicken.h"
#include "model/auswahl.h"
#include "model/berechnungen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "shell/anwendungscursor.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/symbole.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"
// Construction and editing families.
#include "edit/pfeilfunktionen.h"
#include "tools/werkzeugfunktionen.h"

namespace {

// The pause between two structure checks of tool starts.
constexpr std::int64_t strukturpruefungabstand = 15000;
// A double click of the select tool: the first press held at most this
// long, the second press at most this long after the release.
constexpr std::int64_t doppelklickhalten = 150, doppelklickpause = 250;

// A lock on the whole plan part counts before one on its layer. With the protection switched off
// or aktplanteil outside 1 to maxplanteile the answer is false, and the range checks come first
// because both numbers index the arrays.
bool ebenegeschuetzt() {
    if (ebenenschutzaktiv != 1 || aktplanteil == 0 || aktplanteil > maxplanteile) return false;
    return planteilgeschuetzt[aktplanteil] == 1 ||
           (aktfolie <= maxfolien && foliegeschuetzt[aktplanteil][aktfolie] == 1);
}

// While this holds, the mouse handlers still note press times and the pointer position but run no
// tool step.
bool beschaeftigt() {
    return numerischeeingabe == 1 || vorganglaeuft == 1 || fensteraktiv == 0;
}

// Sets a flag only when its key is held alone: Ctrl+Shift matches none of the three comparisons.
// The mask first drops other bits such as the keypad's, which would spoil the comparison. Nothing
// is cleared here; FormKeyDown and FormKeyUp do that.
void tastenflags(Qt::KeyboardModifiers m) {
    m &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (m == Qt::ShiftModifier) umschalttaste = 1;
    if (m == Qt::ControlModifier) strgtaste = 1;
    if (m == Qt::AltModifier) alttaste = 1;
}

// An unknown name yields the first row instead of an error, so the table must not be empty.
const Werkzeugknopf& knopfzeile(const char16_t* name) {
    for (const Werkzeugknopf& k : linienknoepfe())
        if (std::u16string_view(k.name) == name) return k;
    return linienknoepfe().front();
}

}  // namespace

// ---- Start, clear, cancel -------------------------------------------------------

void TFenster::startparameter() {
    // An optional hook; it runs before any state changes and outside the try block, so an
    // exception from it reaches the caller.
    if (startparameterspion) startparameterspion();
    try {
        // Cleared ahead of clr(), whose block that drops the selection needs a 1 here.
        pickauswahl = 0;
        // These tools start without the clean-up. 601 and 602 come from OhneKopie1Click and
        // MitKopie1Click, and ZeichenflaecheMouseMove keeps the selection for all three.
        if (aktwerkzeug != 142 && aktwerkzeug != 601 && aktwerkzeug != 602) {
            clr();
            // Leaving the cursor area cancels what ran there; the tool being
            // started stays (the pointer family's cancel would put 100).
            const std::uint16_t neu = aktwerkzeug;
            toolboxcursor();
            aktwerkzeug = neu;
        }
        // aktwerkzeug must be set by the caller before this point; from here on the new tool waits
        // for its first click. -1 lies outside the positions that ZeichenflaecheMouseMove accepts,
        // so it cannot be mistaken for a real preview point.
        klickschritt1 = 1;
        vorschaux = vorschauy = -1.0;
        zeichenflaeche_->xorzustandsetzen();
        const std::int64_t jetzt = platform::tickCount();
        if (jetzt > strukturpruefungzeit + strukturpruefungabstand) {
            strukturpruefen();
            // The clock is read again after the check, so the time the check takes does not
            // shorten the pause before the next one.
            strukturpruefungzeit = platform::tickCount();
        }
        if (aktwerkzeug != 119 && aktwerkzeug != 39 && aktwerkzeug != 100 && vorganglaeuft == 0)
            hookrufen(werkzeugstartautosave);
        // The coordinate panel follows the new tool.
        if (Koordinateneingabe && Koordinateneingabe->isVisible()) koordinateneingabeanpassen();
    } catch (...) {
        // A damaged store is reported (and saved) by the check; anything
        // else is only reported, and the tool stays usable.
        strukturpruefen();
        // Read after strukturpruefen(), so the message is left out when notsicherungerfolgt is set
        // by then.
        if (notsicherungerfolgt == 0)
            platform::showMessage(platform::MsgIcon::Warning,
                                  QStringLiteral("Beim Starten des Werkzeugs ist ein Fehler "
                                                 "aufgetreten. Das Werkzeug kann weiter "
                                                 "benutzt werden."));
        // Repeated because the exception may have come before the same resets in the try block.
        klickschritt1 = 1;
        vorschaux = vorschauy = -1.0;
    }
    // The parameter panels of the new tool.
    panelsfuerwerkzeug();
}

// Clears the running tool's leftovers without changing aktwerkzeug itself. It does nothing while
// bearbeiteterfliestext is set, so callers cannot count on a reset in that state.
void TFenster::clr() {
    if (bearbeiteterfliestext != 0) return;
    blinkenstopp = 1;
    try {
        loeschenrouten();
        // ZeichenflaecheMouseMove takes a set entry for typing in a panel field; clearing them
        // lets the surface take the keyboard focus again.
        paneleingabe.fill(0);
        vorschaux = vorschauy = -1.0;
        // The selection goes only if pickauswahl is 1 and no input is being replayed.
        // auswahlbehalten spares the selection, yet the two pick flags are still cleared.
        if (pickauswahl == 1 && eingabewiedergabe == 0) {
            if (auswahlbehalten == 0) {
                hookrufen(shellhooks.rahmenloeschen);
                auswahlaufheben();
            }
            pickauswahl = 0;
            pickhervorheben = 0;
        }
    } catch (...) {
        // An exception ends here: the store is checked, and the caller carries on as if the
        // clearing had finished.
        strukturpruefen();
    }
}

// abbruchlaeuft is 1 exactly while abbruchrouten() runs. The local object resets it on leaving,
// also when a routine throws.
void TFenster::funktionsabbruch() {
    abbruchlaeuft = 1;
    struct Ende {
        ~Ende() { abbruchlaeuft = 0; }
    } ende;
    abbruchrouten();
}

// cursorclip(0) comes first and sets cursorbereichaktiv to 0, so a call back into this method
// during the cancel returns at once. The cancel may change aktwerkzeug, which is why
// startparameter saves and restores it around this call.
void TFenster::toolboxcursor() {
    if (cursorbereichaktiv != 1) return;
    cursorclip(0);
    funktionsabbruch();
    vorschaux = vorschauy = -1.0;
}

void TFenster::cursorclip(std::uint8_t an) {
    // The system cursor hides under the crosshair only where one is drawn.
    const bool kreuzstatt = fadenkreuz == 1 && static_cast<bool>(shellhooks.fadenkreuzzeichnen) &&
                            aktwerkzeug != 130 && aktwerkzeug != 131 && aktwerkzeug != 132 &&
                            aktwerkzeug != 501;
    // Without a screen a square of 32768 pixels serves as the bounds.
    const QRect bildschirm = screen() ? screen()->geometry() : QRect(0, 0, 1 << 15, 1 << 15);
    // Both branches act on a change of state only, so switching on or off twice does no harm.
    if (an == 1 && cursorbereichaktiv == 0) {
        // The area is kept in screen coordinates: a surface at 200, 100 that is 800 by 600 gives
        // 200, 100, 1000, 700.
        const QPoint o = zeichenflaeche_->mapToGlobal(QPoint(0, 0));
        cursorbereich = {o.x(), o.y(), o.x() + zeichenflaeche_->width(),
                         o.y() + zeichenflaeche_->height()};
        cursorbereichaktiv = 1;
        if (kreuzstatt) {
            zeichenflaeche_->setCursor(Qt::BlankCursor);
            cursorversteckt_ = true;
            // -1 matches no cursor code, so zeichenflaechecursor will not skip its next setCursor
            // as already done.
            flaechencursor_ = -1;
        }
    } else if (an == 0 && cursorbereichaktiv == 1) {
        cursorbereich = {0, 0, bildschirm.width(), bildschirm.height()};
        cursorbereichaktiv = 0;
        if (kreuzstatt) {
            zeichenflaeche_->unsetCursor();
            cursorversteckt_ = false;
            flaechencursor_ = -1;
        }
    }
    // Numeric entry needs the whole screen, so this overrides the area set above even when an is
    // 1.
    if (numerischeeingabe == 1) cursorbereich = {0, 0, bildschirm.width(), bildschirm.height()};
}

void TFenster::zeichenflaechecursor(std::int32_t X, std::int32_t Y) {
    // Codes of our own above Qt's shapes for the program's cursors.
    constexpr int eigener = 1000;
    int form = Qt::ArrowCursor;
    const Qt::CursorShape fensterform = cursor().shape();
    // Only a cursor set on the window itself counts. Help and wait shapes go before the forbidden
    // sign, and that goes before the zoom tool's cursor.
    if (testAttribute(Qt::WA_SetCursor) &&
        (fensterform == Qt::WhatsThisCursor || fensterform == Qt::WaitCursor))
        form = fensterform;
    else if (numerischeeingabe == 1)
        form = Qt::ForbiddenCursor;
    else if (aktwerkzeug == 107)
        form = eigener + cursorzoomfenster;
    // The sheet's edges are converted to surface pixels: with blattlinks 100, ursprungx 20 and
    // zoomfaktor 2 the left edge lies at 40, and X from 39 to 41 grabs it. This runs before the
    // check for a hidden cursor, so blattrandgriff stays current under the crosshair too.
    if (aktwerkzeug == 100 && layoutmodus == 1 && zoomfaktor > 0.0) {
        const double l = (blattlinks - ursprungx) / zoomfaktor;
        const double r = (blattlinks + blattbreite - ursprungx) / zoomfaktor;
        const double t = (blattoben - ursprungy) / zoomfaktor;
        const double b = (blattoben + blatthoehe - ursprungy) / zoomfaktor;
        const bool rand = (std::abs(X - l) < 2 && Y > t - 2 && Y < b + 2) ||
                          (std::abs(X - r) < 2 && Y > t && Y < b) ||
                          ((std::abs(Y - t) < 2 || std::abs(Y - b) < 2) && X > l && X < r);
        if (rand) {
            form = eigener + cursorverschieben;
            blattrandgriff = 1;
        } else if (blattrandgriff == 1) {
            // Only the move that leaves the edge calls pfeilaktiv(); later moves find the flag at
            // 0.
            blattrandgriff = 0;
            pfeilaktiv();
        }
    }
    // Under the crosshair the system cursor stays hidden, whatever its shape.
    if (cursorversteckt_) return;
    // This runs on pointer moves, so an unchanged shape is not set again.
    if (form == flaechencursor_) return;
    flaechencursor_ = form;
    if (form >= eigener)
        zeichenflaeche_->setCursor(anwendungscursor(form - eigener));
    else if (form == Qt::ForbiddenCursor)
        zeichenflaeche_->setCursor(Qt::ForbiddenCursor);
    else
        zeichenflaeche_->unsetCursor();  // the window's arrow, help or wait cursor
}

// Takes drawing units and divides by zoomfaktor, so 300 at factor 2 gives pixel 150; a factor of
// zero or less draws nothing. While the pen is in the mode set by xorzustandsetzen, a second call
// at the same place removes the cross.
void TFenster::marker(double x, double y) {
    if (zoomfaktor <= 0.0) return;
    const int px = platform::round32(x / zoomfaktor), py = platform::round32(y / zoomfaktor);
    zeichenflaeche_->bildschirmzeichnen([&](platform::Canvas& c) {
        c.moveTo(px - 5, py - 5);
        c.lineTo(px + 6, py + 6);
        c.moveTo(px + 6, py - 5);
        c.lineTo(px - 5, py + 6);
    });
}

// ---- Mouse --------------------------------------------------------------------------

void TFenster::ZeichenflaecheMouseDown(QObject* Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, std::int32_t X,
                                       std::int32_t Y) {
    if (ebenegeschuetzt()) return;
    tastenflags(Shift);
    try {
        // Leaving a field commits what was typed into it before the click
        // acts; the keys are the surface's again.
        setdummyfocus();
        // Panning starts ahead of the checks below, so it works without a current plan part and
        // while the program is busy.
        if (Button == Qt::MiddleButton) {
            panningaktiv = 1;
            panningstartx = panningletztx = X;
            panningstarty = panningletzty = Y;
        }
        if (aktplanteil == 0) return;
        if (Button == Qt::LeftButton) {
            // Noted before the busy check because ZeichenflaecheDblClick needs the times of both
            // presses, even of one that has no other effect.
            vorigerdruck_ = linksgedrueckt_;
            linksgedrueckt_ = platform::tickCount();
            linksgehalten_ = true;
        }
        if (beschaeftigt()) return;
        const int schritt = entscheidenderschritt();
        if (Button == Qt::LeftButton) {
            // The click that follows an open context menu is used up by closing it; the tool does
            // not see it. The same goes for uebersichtverlassen below.
            if (kontextmenuoffen == 1) {
                kontextmenuoffen = 0;
                return;
            }
            if (uebersichtverlassen == 1) {
                uebersichtverlassen = 0;
                return;
            }
            double* px = schrittpunktx(schritt);
            double* py = schrittpunkty(schritt);
            const bool messen = aktwerkzeug >= 300 && aktwerkzeug <= 399;
            // The search starts from the step's stored point, not from X and Y. fangsucheaktiv
            // blocks a nested search and is reset even if the search throws. From step 5 on, only
            // tools 300 to 399 search.
            if (px && py && fangsucheaktiv == 0 && (schritt < 5 || messen)) {
                fangsucheaktiv = 1;
                struct Ende {
                    ~Ende() { fangsucheaktiv = 0; }
                } ende;
                fangpunktsuchen(nullptr, platform::round32(*px), platform::round32(*py), *px, *py);
            }
            // In their first step these tools leave the reference point where it is.
            const bool festerbezug =
                schritt == 1 && (aktwerkzeug == 130 || aktwerkzeug == 140 || aktwerkzeug == 141);
            if (px && py && !festerbezug && zoomfaktor > 0.0) {
                // The first call works with the old position and the second with the new one, so
                // the assignments must stay between them.
                referenzpunktzeichnen();
                // Adding the origin in pixels makes the point independent of scrolling: pixel 50
                // with ursprungx 200 and zoomfaktor 2 is stored as 150.
                referenzpunktx = *px + ursprungx / zoomfaktor;
                referenzpunkty = *py + ursprungy / zoomfaktor;
                if (aktwerkzeug != 130) referenzpunktzeichnen();
            }
            klickrouten(schritt, Sender, X, Y);
            return;
        }
        if (Button != Qt::RightButton) return;
        // "Mehrere Linien trimmen": the right click trims the listed lines.
        if (schritt == 1 && mehrerelinienrechtsklick(Sender, X, Y)) return;
        // The right button has its own action before the first point is set; in later steps it
        // goes to the tool's route. A step below 1 does nothing.
        if (schritt == 1) {
            rechtsklickschritt1(X, Y);
        } else if (schritt > 1) {
            rechtsrouten();
        }
    } catch (...) {
    }
}

void TFenster::ZeichenflaecheMouseMove(QObject* Sender, Qt::KeyboardModifiers, std::int32_t X,
                                       std::int32_t Y) {
    if (panningaktiv == 1) {
        // The view itself moves with the scroll bars; here only the lock.
        // The drawing follows the pointer; the bars keep it inside the world.
        if (X != panningletztx && zoomfaktor > 0.0) {
            // The bar counts drawing units: 10 pixels to the right at zoomfaktor 2 lowers it by 40
            // / 2 = 20, so the drawing moves with the pointer.
            hscrollbar->setValue(hscrollbar->value() -
                                 platform::round32((X - panningletztx) * zoomfaktor));
            // Holds back the tool's move routines, which test this flag further down.
            eingabepause = 1;
            // Moved on after each scroll, so the next event adds only its own distance.
            panningletztx = X;
        }
        if (Y != panningletzty && zoomfaktor > 0.0) {
            vscrollbar->setValue(vscrollbar->value() -
                                 platform::round32((Y - panningletzty) * zoomfaktor));
            eingabepause = 1;
            panningletzty = Y;
        }
        return;
    }
    if (aktwerkzeug >= 608 && aktwerkzeug <= 610) return;
    // With a button held Qt also reports positions outside the widget; those and the outermost
    // left and top pixels are ignored.
    if (X < 1 || Y < 1 || X >= zeichenflaeche_->width() || Y >= zeichenflaeche_->height()) return;
    try {
        zeichenflaechecursor(X, Y);
        if (aktplanteil == 0) return;
        // The pointer on the surface takes the keys there, unless a panel
        // field is being typed into.
        const bool feldineingabe =
            panelwertgesichert == 1 ||
            std::any_of(paneleingabe.begin() + 1, paneleingabe.end(), [](auto v) { return v; });
        if (fensteraktiv == 1 && !feldineingabe && !dummy->hasFocus()) setdummyfocus();
        // Stored before the lock and busy checks, so the position stays current for FormKeyDown,
        // which replays a move with it on F8.
        mausx = X;
        mausy = Y;
        if (ebenegeschuetzt()) return;
        if (druckaktiv == 1 || eingabepause == 1 || beschaeftigt()) return;
        const int schritt = entscheidenderschritt();
        if (schritt == 1) {
            // Tools that work on an existing selection or build one. With any other tool the first
            // move in step 1 drops the selection.
            static constexpr std::uint16_t auswahlwerkzeuge[] = {100, 107, 109, 132, 134, 142,
                                                                 600, 601, 602, 604, 605};
            // "Auswahl polygonförmig erweitern" adds to the selection.
            const bool behalten =
                std::find(std::begin(auswahlwerkzeuge), std::end(auswahlwerkzeuge), aktwerkzeug) !=
                    std::end(auswahlwerkzeuge) ||
                (aktwerkzeug == 139 && auswahlerweitern == 1);
            if (auswahlvorhanden == 1 && !behalten) {
                auswahlaufheben();
                hookrufen(shellhooks.rahmenloeschen);
                vorschaux = vorschauy = -1.0;
            }
            // If no route takes the move, the raw pointer position becomes the first point.
            if (!bewegungrouten(1, Sender, X, Y)) {
                punkt1x = X;
                punkt1y = Y;
                statuszeileanzeigen();
            }
        } else if (schritt > 1) {
            bewegungrouten(schritt, Sender, X, Y);
        }
    } catch (...) {
    }
}

void TFenster::ZeichenflaecheMouseUp(QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers,
                                     std::int32_t X, std::int32_t Y) {
    // Releasing any button ends the panning, not just the middle one.
    panningaktiv = 0;
    if (Button == Qt::LeftButton) {
        // Taken before the early returns, so the time of the release is there for the double click
        // even without a plan part.
        linksgeloest_ = platform::tickCount();
        linksgehalten_ = false;
    }
    if (aktplanteil == 0) return;
    try {
        if (entscheidenderschritt() != 2) return;
        // The frame handles and the drag-move end at the release only
        // after a move; a release where the press was cancels them.
        if (aktwerkzeug >= 110 && aktwerkzeug <= 119) {
            // gezogen other than 1 means press and release without a move: the tool's cancel
            // routine runs, if it has one, and the release goes no further.
            if (gezogen != 1) {
                if (const Werkzeugroute* r = werkzeugroute(aktwerkzeug))
                    if (Stammroutine f = stammroutinen(r->stamm).abbruch) f(nullptr);
                return;
            }
            // The end point of the drag becomes the new reference point, taken over between the
            // two drawing calls as in ZeichenflaecheMouseDown.
            if (zoomfaktor > 0.0) {
                referenzpunktzeichnen();
                referenzpunktx = punkt2x + ursprungx / zoomfaktor;
                referenzpunkty = punkt2y + ursprungy / zoomfaktor;
                referenzpunktzeichnen();
            }
        }
        mausaufrouten(2, Sender, X, Y);
    } catch (...) {
    }
}

// True means the double click is used up. On false Zeichenflaeche treats the event as an ordinary
// press, so each refusal here still gives a normal click.
bool TFenster::ZeichenflaecheDblClick(QObject* Sender, std::int32_t X, std::int32_t Y) {
    if (aktwerkzeug != 100 || dateioperationlaeuft != 0 || ebenegeschuetzt() || aktplanteil == 0)
        return false;
    // The second press may have come through as a press of its own.
    const bool zweiterdruck = linksgehalten_;
    // If the button counts as held, the second press is already recorded and the first one has
    // moved to vorigerdruck_; otherwise the second press is now.
    const std::int64_t erster = zweiterdruck ? vorigerdruck_ : linksgedrueckt_;
    const std::int64_t zweiter = zweiterdruck ? linksgedrueckt_ : platform::tickCount();
    // A release older than the first press belongs to an earlier click. Press at 1000, release at
    // 1100 and second press at 1300 pass: held for 100, paused for 200.
    if (linksgeloest_ < erster || linksgeloest_ - erster > doppelklickhalten ||
        zweiter - linksgeloest_ > doppelklickpause)
        return false;
    try {
        clr();
        if (auswahlvorhanden == 1) {
            hookrufen(shellhooks.rahmenloeschen);
            auswahlaufheben();
        }
        // A marked object's handles go with it: the redraw of its box
        // removes them.
        if (griffeangezeigt == 1) {
            objektgrenzen();
            auswahlvorhanden = 1;
            griffeangezeigt = 0;
            griffegezeichnet = 0;
            auswahlaufheben();
        }
        vorschaux = vorschauy = -1.0;
        // Tool 120 is set just for the call below. If the routine switches to another tool, that
        // one stays; otherwise the select tool 100 returns.
        aktwerkzeug = 120;
        pickauswahl = 0;
        pfeilteilbereich = 0;
        nurrahmenauswahl = 0;
        if (Mausroutine f = stammroutinen(Werkzeugstamm::pfeil).mausdown[1])
            f(nullptr, Sender, X, Y);
        if (aktwerkzeug == 120) aktwerkzeug = 100;
    } catch (...) {
    }
    // Also after an exception, so that the same event is not handled again as a press.
    return true;
}

// ---- Keys -----------------------------------------------------------------------------

bool TFenster::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // Cleared first because tastenflags only sets; without this a flag from an earlier key would
    // survive.
    umschalttaste = strgtaste = alttaste = 0;
    tastenflags(Shift);
    if (Key == Qt::Key_Space) {
        // The space bar is used up in every tool, but it switches only between the line tools 1
        // and 7.
        if (aktwerkzeug != 1 && aktwerkzeug != 7) return true;
        aktwerkzeug = aktwerkzeug == 1 ? 7 : 1;
        letzteswerkzeuglinien = aktwerkzeug;
        if (QAction* a = aktion(QStringLiteral("ToolButton119"))) {
            const char16_t* bild = aktwerkzeug == 7 ? linie_rechtwinklig : linie_gerade;
            // The button's data and icon change together, so that both name the tool now in use.
            a->setData(QString::fromUtf16(bild));
            a->setIcon(knopficon(bild));
        }
        return true;
    }
    // F8 during a drag-move moves the grab point on to the next reference
    // point; a replayed move shows the ghost there (Shift+F8 is a view).
    if (Key == Qt::Key_F8 && !Shift.testFlag(Qt::ShiftModifier) && aktwerkzeug == 119 && dummy &&
        dummy->hasFocus()) {
        pfeilvorschauloeschen2();
        vorschaux = vorschauy = -1.0;
        bezugspunktwechsel = 1;
        // Replays the last pointer position, so the preview follows the new grab point without
        // waiting for the mouse to move.
        ZeichenflaecheMouseMove(zeichenflaeche_, Shift, mausx, mausy);
        return true;
    }
    if (Key != Qt::Key_Escape) return flaechentastedruecken(Key, Shift);
    // Esc in a panel field puts back the value it had when entered.
    if (panelfeldzuruecksetzen()) return true;
    if (kontextmenuoffen == 1) {
        kontextmenuoffen = 0;
        return true;
    }
    const auto abbrechen = [] {
        if (const Werkzeugroute* r = werkzeugroute(aktwerkzeug))
            if (Stammroutine f = stammroutinen(r->stamm).abbruch) f(nullptr);
    };
    // Asked once, ahead of the calls below, so that all of them judge by the step at which Esc was
    // pressed.
    const bool schritt1 = entscheidenderschritt() == 1;
    // Esc empties the list of "Mehrere Linien trimmen" and shows the view.
    if (schritt1 && aktwerkzeug == 101 && trimmgrenzenanzahl > 0) {
        trimmlisteleeren();
        Figurzeichnen();
    }
    // abbrechen looks up the route of the current aktwerkzeug, so it has to run before
    // pfeilaktiv() can change the tool.
    if (schritt1 && (aktwerkzeug == 800 || aktwerkzeug == 801)) abbrechen();
    if (schritt1 && aktwerkzeug != 39) pfeilaktiv();
    // Reads aktwerkzeug afresh after pfeilaktiv(). The listed tools end through their own cancel
    // routine; the rest are cleared and put back to their first step.
    switch (aktwerkzeug) {
        case 25:
        case 39:
        case 311:
        case 9:
        case 35:
        case 702:
        case 107:
            abbrechen();
            break;
        default:
            clr();
            klickschritt1 = 1;
            break;
    }
    return true;
}

// Returns false for a key it does not use, and keyPressEvent then hands it to QMainWindow. A table
// entry either runs a command or scrolls by eighths of the view.
bool TFenster::flaechentastedruecken(int Key, Qt::KeyboardModifiers Shift) {
    // The other keys belong to the surface only while no field has them.
    if (!dummy || !dummy->hasFocus()) return false;
    const Flaechentaste* t = flaechentaste(Key, Shift.testFlag(Qt::KeypadModifier));
    if (!t) return false;
    if (t->befehl) {
        t->befehl(*this);
    } else if (zoomfaktor > 0.0) {
        // Through the bars: their change handlers move the view and keep
        // it inside the world.
        const auto schritt = [](int ausdehnung) {
            // A width of 800 pixels at zoomfaktor 2 gives a step of 200 drawing units. The lower
            // limit of 1 keeps the bar moving when a strong magnification would round the step to
            // 0.
            return std::max(1, platform::round32(ausdehnung * zoomfaktor / 8.0));
        };
        if (t->achtelx != 0)
            hscrollbar->setValue(hscrollbar->value() +
                                 t->achtelx * schritt(zeichenflaeche_->width()));
        if (t->achtely != 0)
            vscrollbar->setValue(vscrollbar->value() +
                                 t->achtely * schritt(zeichenflaeche_->height()));
    }
    if (t->bewegungsperre) eingabepause = 1;
    return true;
}

// Shift holds the modifiers left after the release. A flag survives only if its key is the sole
// one still down: letting go of Ctrl while Shift is held clears strgtaste and keeps umschalttaste.
// No flag is set here.
void TFenster::FormKeyUp(int, Qt::KeyboardModifiers Shift) {
    Shift &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (Shift != Qt::ShiftModifier) umschalttaste = 0;
    if (Shift != Qt::AltModifier) alttaste = 0;
    if (Shift != Qt::ControlModifier) strgtaste = 0;
}

void TFenster::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers())) QMainWindow::keyPressEvent(event);
}

void TFenster::keyReleaseEvent(QKeyEvent* event) {
    FormKeyUp(event->key(), event->modifiers());
    QMainWindow::keyReleaseEvent(event);
}

// ---- Undo and redo ----------------------------------------------------------------------

void TFenster::Undo1Click() {
    ToolButton21Click();
}

void TFenster::Redo1Click() {
    ToolButton22Click();
}

void TFenster::ToolButton21Click() {
    // Kept before the undo changes aktundostufe. Going from 7 to 6 marks the range 7 to 7; if the
    // level does not change, the start lies above the end and the range is empty.
    const std::int8_t vorher = aktundostufe;
    undoausfuehren();
    // No outline may stay trimmed against a wall that is gone.
    wandplanteilemarkieren(static_cast<std::int8_t>(aktundostufe + 1), vorher);
    waendeberechnen();
    if (auswahlvorhanden == 1) {
        hookrufen(shellhooks.rahmenloeschen);
        auswahlaufheben();
    }
    Figurzeichnen();
    vorschaux = vorschauy = -1.0;
}

void TFenster::ToolButton22Click() {
    const std::int8_t vorher = aktundostufe;
    redoausfuehren();
    // The mirror image of the undo: from 6 to 7 the range is again 7 to 7, now counted from the
    // old level. The marking has to come before waendeberechnen() here too.
    wandplanteilemarkieren(static_cast<std::int8_t>(vorher + 1), aktundostufe);
    waendeberechnen();
    if (auswahlvorhanden == 1) {
        hookrufen(shellhooks.rahmenloeschen);
        auswahlaufheben();
    }
    Figurzeichnen();
    vorschaux = vorschauy = -1.0;
}

// ---- Pick-up commands of the edit menu ------------------------------------------------------

void TFenster::Farbesuchen1Click() {
    // Ends what is running before the tool number changes; startparameter then reads the new
    // number.
    funktionaus();
    aktwerkzeug = 130;
    startparameter();
}

// Unlike Farbesuchen1Click there is no funktionaus() here, as the tool goes on with the current
// selection. If handles are drawn, the object's bounds are worked out first.
void TFenster::MitKopie1Click() {
    if (griffegezeichnet == 1) objektgrenzen();
    aktwerkzeug = 602;
    startparameter();
}

void TFenster::OhneKopie1Click() {
    if (griffegezeichnet == 1) objektgrenzen();
    aktwerkzeug = 601;
    startparameter();
}

void TFenster::Eigenschaftsuchen1Click() {
    funktionaus();
    aktwerkzeug = 131;
    startparameter();
}

// ---- Line tool buttons ----------------------------------------------------------------------

void TFenster::werkzeugleisteaufbauen() {
    knoepfeaufbauen();
}

void TFenster::werkzeugknopf(const Werkzeugknopf& knopf) {
    knopfklick(knopf);
}

// The row is looked up by name at each click, so the order of the table does not matter. The space
// bar in FormKeyDown changes this same button's picture.
void TFenster::ToolButton119Click() {
    werkzeugknopf(knopfzeile(u"ToolButton119"));
}

void TFenster::ToolButton122Click() {
    werkzeugknopf(knopfzeile(u"ToolButton122"));
}

void TFenster::ToolButton125Click() {
    werkzeugknopf(knopfzeile(u"ToolButton125"));
}

void TFenster::ToolButton48Click() {
    werkzeugknopf(knopfzeile(u"ToolButton48"));
}

// ---- The surface's side -------------------------------------------------------------------------

void Zeichenflaeche::xorzustandsetzen() {
    leinwandzustand_.pen.mode = platform::PenMode::Xor;
    leinwandzustand_.pen.width = 1;
    leinwandzustand_.brush.style = platform::BrushStyle::Clear;
}

// The canvas lives for one call, so pen and brush are loaded from leinwandzustand_ and written
// back afterwards; a change made in arbeit lasts into the next call. The inner block ends the
// canvas before the repaint is requested.
void Zeichenflaeche::bildschirmzeichnen(const std::function<void(platform::Canvas&)>& arbeit) {
    {
        platform::ImageCanvas c(bildschirm_, platform::TargetKind::Screen);
        c.setState(leinwandzustand_);
        arbeit(c);
        leinwandzustand_ = c.state();
    }
    update();
}

namespace {
// Called first in each mouse handler, so the screen position is up to date before the window
// reacts to the event.
void cursormerken(const QMouseEvent* e) {
    if (TFenster* f = TFenster::instanz()) f->cursorbildschirmsetzen(e->globalPosition().toPoint());
}
}  // namespace

void Zeichenflaeche::mousePressEvent(QMouseEvent* e) {
    cursormerken(e);
    if (TFenster* f = TFenster::instanz())
        f->ZeichenflaecheMouseDown(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                                   e->position().toPoint().y());
}

void Zeichenflaeche::mouseMoveEvent(QMouseEvent* e) {
    cursormerken(e);
    if (TFenster* f = TFenster::instanz())
        f->ZeichenflaecheMouseMove(this, e->modifiers(), e->position().toPoint().x(),
                                   e->position().toPoint().y());
}

void Zeichenflaeche::mouseReleaseEvent(QMouseEvent* e) {
    cursormerken(e);
    if (TFenster* f = TFenster::instanz())
        f->ZeichenflaecheMouseUp(this, e->button(), e->modifiers(), e->position().toPoint().x(),
                                 e->position().toPoint().y());
}

void Zeichenflaeche::mouseDoubleClickEvent(QMouseEvent* e) {
    cursormerken(e);
    TFenster* f = TFenster::instanz();
    const QPoint p = e->position().toPoint();
    // Qt sends the second press of a fast pair as a double click instead of a press. Passing a
    // refused one on keeps quick successive clicks from being lost.
    if (f && e->button() == Qt::LeftButton && f->ZeichenflaecheDblClick(this, p.x(), p.y())) return;
    mousePressEvent(e);
}

// Tool and group buttons: every tool bar is built from its table, the group
// buttons (Panel21) choose which group panel is shown, and every button runs
// its row through one tool-button pattern. Right clicks on some buttons open
// an options dialog; invert selection sits here too.
//
// Writes aktwerkzeug, hilfekontext, the letzteswerkzeug slots and the
// variant switches of shell/panelwerte.h.
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>

#include "edit/pfeilfunktionen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/symbole.h"

namespace {

// Runs a right click on a button and keeps it from reaching the button.
class Rechtsklick : public QObject {
public:
    Rechtsklick(QObject* parent, std::function<void()> ziel)
        : QObject(parent), ziel_(std::move(ziel)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Press and release of the right button are both swallowed, but only the press runs the
        // target, so one click runs it once. Other event types and other buttons return false and
        // go on to the widget.
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        // The cast is valid only because the type test above lets nothing but mouse button events
        // through.
        if (static_cast<QMouseEvent*>(e)->button() != Qt::RightButton) return false;
        if (e->type() == QEvent::MouseButtonPress) ziel_();
        return true;
    }

private:
    std::function<void()> ziel_;
};

// The pressed button of each exclusive bar before a help-mode click, so the
// click can put it back.
std::map<const QActionGroup*, QPointer<QAction>> gedrueckt;

QString text(const char16_t* t) {
    return QString::fromUtf16(t);
}

// The action and the widget the bar made for it share one name, so a widget search such as
// panelzeigen's finds the button too. The action must already be on the bar: widgetForAction
// returns null before that and the widget would stay unnamed.
void knopfbeschriften(QToolBar* leiste, QAction* a, const QString& name, const QString& hinweis) {
    a->setObjectName(name);
    a->setToolTip(hinweis);
    if (QWidget* w = leiste->widgetForAction(a)) {
        w->setObjectName(name);
        w->setAccessibleName(hinweis);
        w->setToolTip(hinweis);
        // Right mouse events stay with the button instead of bringing up a context menu, so a
        // Rechtsklick filter on it can pick them up.
        w->setContextMenuPolicy(Qt::PreventContextMenu);
    }
}

// Decides whether a button starts enabled; the first matching line wins. Switches and rows without
// an action are enabled even with no handler, commands and direct rows need one, and a tool button
// depends on whether the family of its tool code is built.
bool knopffrei(const Werkzeugknopf& k) {
    if (k.art & (knopf::umschalter | knopf::ohneaktion)) return true;
    if (k.art & (knopf::befehl | knopf::direkt)) return k.handler != nullptr;
    return werkzeugfamiliegebaut(k.werkzeug);
}

// The topic has to be in hilfekontext before the call; with no help function registered nothing
// happens.
void hilfezeigen(TFenster& f) {
    if (f.hilfethemazeigen) f.hilfethemazeigen(hilfekontext);
}

}  // namespace

namespace {
// The picture of the button that runs this handler, or nullptr.
const char16_t* knopfsymbolfuer(void (TFenster::*handler)()) {
    // The first row in table order that has both a picture and this handler wins, so the order of
    // the tables decides when several buttons share a handler.
    for (const Werkzeugleiste& l : werkzeugleisten())
        for (const Werkzeugknopf& k : l.knoepfe)
            if (k.symbol && k.handler == handler) return k.symbol;
    return nullptr;
}

// A menu item shows the picture of the button that runs the same handler.
void menuesymbolesetzen(TFenster& f) {
    // A std::function, because the lambda calls itself for the entries below a row. Rows without a
    // handler are searched for their entries but get no picture, and an icon already set is kept.
    const std::function<void(std::span<const Befehl>)> zeilen = [&](std::span<const Befehl> t) {
        for (const Befehl& b : t) {
            zeilen(b.eintraege);
            if (!b.handler) continue;
            if (const char16_t* s = knopfsymbolfuer(b.handler))
                if (QAction* a = f.aktion(text(b.name)); a && a->icon().isNull())
                    a->setIcon(knopficon(s));
        }
    };
    for (const auto menues : {hauptmenues(), kontextmenues()})
        for (const Menuetabelle& t : menues) zeilen(t.befehle);
}
}  // namespace

// ---- Building -----------------------------------------------------------------------

void TFenster::knoepfeaufbauen() {
    symbolthemaeinrichten();
    // The group panels share one tool bar area; only one of them is shown.
    gruppenbereich_ = new QWidget(this);
    gruppenbereich_->setObjectName(QStringLiteral("Gruppenbereich"));
    auto* bereichlayout = new QHBoxLayout(gruppenbereich_);
    bereichlayout->setContentsMargins(0, 0, 0, 0);
    // The panels have to exist before the bars are built, since a bar with a panel name looks its
    // parent up among them. All start hidden; panelzeigen and gruppenpanelzeigen bring one up by
    // its name.
    for (const char16_t* name : gruppenpanels()) {
        auto* panel = new QWidget(gruppenbereich_);
        panel->setObjectName(text(name));
        auto* l = new QHBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        panel->hide();
        bereichlayout->addWidget(panel);
    }
    // The stretch takes the spare width, so the panel that is shown stays at the left edge.
    bereichlayout->addStretch(1);

    for (const Werkzeugleiste& t : werkzeugleisten()) {
        auto* leiste = new QToolBar(text(t.titel), this);
        leiste->setObjectName(text(t.name));
        leiste->setIconSize(QSize(24, 24));
        if (t.panel) {
            // The name must be one of gruppenpanels(), because the result is used without a test.
            QWidget* panel = gruppenbereich_->findChild<QWidget*>(text(t.panel));
            panel->layout()->addWidget(leiste);
        } else {
            addToolBar(t.rechts ? Qt::RightToolBarArea : Qt::TopToolBarArea, leiste);
        }
        if (std::u16string_view(t.name) == u"ToolBar3_Linien") ToolBar3_Linien = leiste;
        auto* gruppe = new QActionGroup(leiste);
        gruppe->setExclusive(true);
        for (const Werkzeugknopf& k : t.knoepfe) {
            const QString name = text(k.name), hinweis = text(k.hinweis);
            QAction* a = leiste->addAction(knopficon(k.symbol), hinweis);
            // The symbol's name travels with the action as data; knopfklick reads it to learn
            // which form of the line the line button shows at the moment.
            a->setData(k.symbol ? text(k.symbol) : QString());
            // Three kinds of button come out of the next lines. Commands and direct rows cannot
            // stay pressed. Switches can, but remain outside the exclusive group, so turning one
            // on does not release the current tool. The rest join the group, where pressing one
            // releases the other.
            a->setCheckable(!(k.art & (knopf::befehl | knopf::direkt)));
            if (!(k.art & (knopf::befehl | knopf::umschalter | knopf::direkt)))
                gruppe->addAction(a);
            a->setEnabled(knopffrei(k));
            if (k.verborgen) a->setVisible(false);
            knopfbeschriften(leiste, a, name, hinweis);
            // The connection keeps a pointer to the table row for as long as the action lives, so
            // the rows must not move or go away while the window exists.
            const Werkzeugknopf* zeile = &k;
            // A handler on a row without the befehl bit is called directly and has to deal with
            // the help mode and the pressed look itself. A befehl handler is reached through
            // knopfklick, after its help check.
            connect(a, &QAction::triggered, this, [this, zeile] {
                if (zeile->handler && !(zeile->art & knopf::befehl))
                    (this->*(zeile->handler))();
                else
                    knopfklick(*zeile);
            });
            if (k.rechts)
                if (QWidget* w = leiste->widgetForAction(a)) {
                    const auto ziel = k.rechts;
                    // The button's widget owns the filter, which is deleted together with it.
                    w->installEventFilter(new Rechtsklick(w, [this, ziel] { (this->*ziel)(); }));
                }
            aktionen_[name] = a;
        }
    }
    // Starts a new line in the top area, so the bar with the group panels sits below the tool bars
    // added so far.
    addToolBarBreak();
    auto* bereich = new QToolBar(QStringLiteral("Werkzeuge"), this);
    bereich->setObjectName(QStringLiteral("Gruppenleiste"));
    bereich->addWidget(gruppenbereich_);
    addToolBar(bereich);
    panelsaufbauen();
    gruppenknoepfeaufbauen();
    // Only menu actions that already exist receive a picture, so the menus must be built before
    // this runs.
    menuesymbolesetzen(*this);
    // The window opens with the pointer group.
    panelzeigen(u"pfeilpanel", true);
    // This goes through druckzeigen, which also records the button for its group, so a help click
    // made before the first real choice has something to go back to.
    knopfsetzen(u"Toolbutton158", true);
}

// The group buttons form one exclusive column. A row with its own handler bypasses
// gruppenknopfklick and with it the help check, the panel change and the start of the tool, so
// that handler has to do these itself.
void TFenster::gruppenknoepfeaufbauen() {
    auto* spalte = new QToolBar(QStringLiteral("Gruppen"), this);
    spalte->setObjectName(QStringLiteral("Panel21"));
    spalte->setIconSize(QSize(24, 24));
    addToolBar(Qt::LeftToolBarArea, spalte);
    auto* gruppe = new QActionGroup(spalte);
    gruppe->setExclusive(true);
    for (const Gruppenknopf& g : gruppenknoepfe()) {
        const QString name = text(g.name), hinweis = text(g.hinweis);
        QAction* a = spalte->addAction(knopficon(g.symbol), hinweis);
        a->setCheckable(true);
        gruppe->addAction(a);
        knopfbeschriften(spalte, a, name, hinweis);
        const Gruppenknopf* zeile = &g;
        connect(a, &QAction::triggered, this, [this, zeile] {
            if (zeile->handler)
                (this->*(zeile->handler))();
            else
                gruppenknopfklick(*zeile);
        });
        aktionen_[name] = a;
    }
}

// Brings the buttons in line with their variables when these were changed by something other than
// a click. Only the value 1 shows as pressed.
void TFenster::umschalterzeigen() {
    for (const Werkzeugleiste& t : werkzeugleisten())
        for (const Werkzeugknopf& k : t.knoepfe)
            if (k.schaltwert) knopfsetzen(k.name, *k.schaltwert == 1);
}

// ---- The tool-button pattern ------------------------------------------------------------

namespace {
// Puts the pressed state of the clicked button's bar back after a click that
// only showed help.
void druckzuruecksetzen(QAction* a) {
    // Qt has already changed the check mark when the click arrives, so it is undone here. Without
    // a group the toggle is reversed: off, on by the click, off again. In an exclusive bar the
    // recorded button is checked again, which releases the clicked one.
    if (!a) return;
    QActionGroup* g = a->actionGroup();
    if (!g) {
        a->setChecked(!a->isChecked());
        return;
    }
    // A recorded action that has since been deleted reads as null through its QPointer and counts
    // as no record; the clicked button is then just released.
    const auto vorher = gedrueckt.find(g);
    if (vorher != gedrueckt.end() && vorher->second)
        vorher->second->setChecked(true);
    else
        a->setChecked(false);
}
// Records the button as the last real choice of its group. Help clicks return before they get
// here, so the record still holds the state to go back to.
void druckzeigen(QAction* a) {
    if (!a) return;
    a->setChecked(true);
    if (QActionGroup* g = a->actionGroup()) gedrueckt[g] = a;
}
}  // namespace

// Handles a row in stages that return early: help mode, then commands, then switches. Only tool
// buttons get as far as starting a tool and being recorded as pressed. The help topic is set in
// every case but ohneaktion, also outside the help mode.
void TFenster::knopfklick(const Werkzeugknopf& k) {
    if (k.art & knopf::ohneaktion) return;
    QAction* a = aktion(text(k.name));
    hilfekontext = k.hilfeid;
    if (kontexthilfeaktiv()) {
        hilfezeigen(*this);
        // Without the hilfeende bit the help mode stays on, and the next click shows help again.
        if (k.art & knopf::hilfeende) kontexthilfeaus();
        druckzuruecksetzen(a);
        return;
    }
    // Has to come before the tool code changes, because transformpanelschliessen picks the cancel
    // button by the aktwerkzeug still in force.
    if (k.art & knopf::transformzu) transformpanelschliessen();
    if (k.art & knopf::befehl) {
        if (k.handler) (this->*(k.handler))();
        return;
    }
    if (k.art & knopf::umschalter) {
        *k.schaltwert = *k.schaltwert == 1 ? 0 : 1;
        // The value was just flipped, 1 to 0 and anything else to 1. The button is set from it,
        // not from Qt's own toggle, so the two cannot drift apart. Rows with the umschalter bit
        // therefore need a schaltwert.
        knopfsetzen(k.name, *k.schaltwert == 1);
        if (k.extras) k.extras(*this);
        return;
    }
    if (k.art & knopf::clr) clr();
    const bool behalten = (k.art & knopf::auswahlbehalten) != 0;
    // The flag is up only while the row's schalter and the start of the tool run; it is down again
    // before the slot, the panels and the extras are handled.
    if (behalten) auswahlbehalten = 1;
    if (k.schalter) k.schalter();
    std::uint16_t code = k.werkzeug;
    // The line button shows the right-angled line after the space bar.
    if (std::u16string_view(k.name) == u"ToolButton119" && a &&
        a->data().toString() == text(linie_rechtwinklig))
        code = 7;
    // The order differs by row. With startvorher, startparameter still sees the old tool and the
    // new code is set afterwards; with ohnestart only the code is set; otherwise the code comes
    // first and startparameter sees the new tool.
    if (k.art & knopf::startvorher) {
        if (k.art & knopf::nullpunktstart) nullpunktstartaktiv = 1;
        startparameter();
        nullpunktstartaktiv = 0;
        aktwerkzeug = code;
    } else if (k.art & knopf::ohnestart) {
        aktwerkzeug = code;
    } else {
        aktwerkzeug = code;
        if ((k.art & knopf::slotvorher) && k.slot) *k.slot = code;
        startparameter();
    }
    if (behalten) auswahlbehalten = 0;
    // Without slotvorher the slot takes aktwerkzeug rather than code, so a tool changed by
    // startparameter is what the group button resumes later.
    if (k.slot && !(k.art & knopf::slotvorher)) *k.slot = aktwerkzeug;
    if (k.zeigen) panelzeigen(k.zeigen, true);
    if (k.verbergen) panelzeigen(k.verbergen, false);
    if (k.extras) k.extras(*this);
    // The rows are recognised by the address of their slot, not by name, so buttons that share
    // this slot all refit the coordinate panel, provided it is visible.
    if (k.slot == &letzteswerkzeugnullpunkt) {
        const QWidget* p = findChild<QWidget*>(QStringLiteral("Koordinateneingabe"));
        if (p && p->isVisible()) hookrufen(shellhooks.koordinateneingabeanpassen);
    }
    druckzeigen(a);
}

// Cancels an open panel by clicking its own button, so the same steps run as when the user clicks
// it. With aktwerkzeug at 608, for example, SpeedButton26 is clicked; a tool outside the four
// codes leaves everything as it is. click() has no effect on a disabled button.
void TFenster::transformpanelschliessen() {
    const char* abbruch = aktwerkzeug == 600   ? "SpeedButton24"
                          : aktwerkzeug == 608 ? "SpeedButton26"
                          : aktwerkzeug == 609 ? "SpeedButton28"
                          : aktwerkzeug == 610 ? "SpeedButton30"
                                               : nullptr;
    if (!abbruch) return;
    if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(abbruch))) b->click();
}

// ---- Group buttons --------------------------------------------------------------------------

namespace {
void farbfeldersetzen(TFenster& f) {
    // The colour swatches show the current line and fill colours.
    const auto setzen = [&f](const char* name, std::int32_t farbe) {
        if (auto* w = f.findChild<QWidget*>(QString::fromLatin1(name))) {
            QPalette p = w->palette();
            // Red is in the low byte and blue in the third: 0xFF8040 gives red 64, green 128 and
            // blue 255. Higher bits are ignored.
            p.setColor(QPalette::Window,
                       QColor(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff));
            w->setPalette(p);
        }
    };
    setzen("Primaerfarbe", aktfarbe);
    setzen("Sekundaerfarbe", aktflaechenfarbe);
}
}  // namespace

// Shows the one group panel whose name matches and hides the rest. The second argument rules the
// side panels: Texturpanel is hidden unless the value is nachfuellart, Schraffurpanel only with
// beideverbergen.
void TFenster::gruppenpanelzeigen(const char16_t* panel, Nebenpanels neben) {
    for (const char16_t* p : gruppenpanels()) panelzeigen(p, std::u16string_view(p) == panel);
    const auto verbergen = [this](const char* name) {
        auto* w = findChild<QWidget*>(QString::fromLatin1(name));
        if (w && w->isVisible()) w->hide();
    };
    if (neben != Nebenpanels::nachfuellart) verbergen("Texturpanel");
    if (neben == Nebenpanels::beideverbergen) verbergen("Schraffurpanel");
    if (neben != Nebenpanels::nachfuellart) return;
    // The area group shows the panel of its fill kind.
    const auto* art = findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    if (!art) return;
    // Entry 2 of ComboBox1 brings up Texturpanel and entry 1 Schraffurpanel. With another entry,
    // or with none chosen (-1), neither is brought up.
    if (art->currentIndex() == 2) panelzeigen(u"Texturpanel", true);
    auto* schraffur = findChild<QWidget*>(QStringLiteral("Schraffurpanel"));
    if (art->currentIndex() == 1 && schraffur && schraffur->isHidden()) schraffur->show();
}

// Changes to another group and starts its tool at once: the panel first, then the tool, then the
// pressed look of the group button and of the matching tool button. In help mode only the topic is
// shown, and panel and tool stay as they were.
void TFenster::gruppenknopfklick(const Gruppenknopf& g) {
    QAction* a = aktion(text(g.name));
    hilfekontext = g.hilfeid;
    if (kontexthilfeaktiv()) {
        hilfezeigen(*this);
        druckzuruecksetzen(a);
        return;
    }
    if (g.farbfelder == Farbfelder::vorherunddanach) farbfeldersetzen(*this);
    gruppenpanelzeigen(g.panel, g.nebenpanels);
    // Runs while aktwerkzeug still names the tool being left.
    clr();
    // A group with a slot resumes the tool that knopfklick last stored there; a group without one
    // starts the fixed tool of its row.
    const auto code = static_cast<std::uint16_t>(g.slot ? *g.slot : g.werkzeug);
    // The zoom tool's cancel returns to the tool before it.
    if (code == 107 && aktwerkzeug != 107) vorherigeswerkzeug = aktwerkzeug;
    // The tool to return to has to be saved before this assignment. A second click on the zoom
    // group finds 107 already set and keeps the earlier value, so zoom never becomes its own way
    // back.
    aktwerkzeug = code;
    startparameter();
    if (g.nebenpanels == Nebenpanels::nachfuellart) punktanzahl = 0;
    if (g.farbfelder == Farbfelder::danach || g.farbfelder == Farbfelder::vorherunddanach)
        farbfeldersetzen(*this);
    druckzeigen(a);
    werkzeugknopfzeigen(g.panel);
}

// The bar of the group shows its current tool pressed.
void TFenster::werkzeugknopfzeigen(const char16_t* panel) {
    // Code 7 is the right-angled form that knopfklick starts from the line button, so it is looked
    // up as 1. The first match in the panel's bars is pressed, with commands and switches passed
    // over; without a match the bars stay as they are.
    const std::uint16_t code = aktwerkzeug == 7 ? 1 : aktwerkzeug;
    for (const Werkzeugleiste& l : werkzeugleisten()) {
        if (!l.panel || std::u16string_view(l.panel) != panel) continue;
        for (const Werkzeugknopf& k : l.knoepfe)
            if (k.werkzeug == code && !(k.art & (knopf::befehl | knopf::umschalter))) {
                druckzeigen(aktion(text(k.name)));
                return;
            }
    }
}

// Goes back to the pointer tool, code 100. It does not pass through gruppenknopfklick and
// therefore repeats the help check and the pressed look here.
void TFenster::ToolButton158Click() {
    QAction* a = aktion(QStringLiteral("Toolbutton158"));
    hilfekontext = 1100;
    if (kontexthilfeaktiv()) {
        hilfezeigen(*this);
        druckzuruecksetzen(a);
        return;
    }
    // Only the visibility changes: a button that knopffrei left disabled appears, but greyed out.
    // Names without an action are skipped.
    for (const char* n : {"Toolbutton9", "Toolbutton36", "Toolbutton72", "Toolbutton77",
                          "Toolbutton144", "Toolbutton146", "SpeedButton61", "toolbutton124",
                          "Toolbutton134", "Toolbutton136", "Toolbutton137"})
        if (QAction* b = aktion(QString::fromLatin1(n))) b->setVisible(true);
    auto* quelle = findChild<QComboBox*>(QStringLiteral("ComboBox9"));
    auto* ziel = findChild<QComboBox*>(QStringLiteral("ComboBox12"));
    if (quelle && ziel) {
        // The list is emptied first, or its entries would double with each click. Only the texts
        // are copied, not any data of the items.
        ziel->clear();
        for (int i = 0; i < quelle->count(); ++i) ziel->addItem(quelle->itemText(i));
    }
    gruppenpanelzeigen(u"pfeilpanel", Nebenpanels::beideverbergen);
    // With pickauswahl other than 0 both clr and startparameter are left out, and only the tool
    // code, panels and buttons change. Otherwise clr sees the old tool and startparameter the new
    // one.
    if (pickauswahl == 0) clr();
    aktwerkzeug = 100;
    druckzeigen(aktion(QStringLiteral("Toolbutton9")));
    panelzeigen(u"CheckBox16", false);
    if (pickauswahl == 0) startparameter();
    farbfeldersetzen(*this);
    druckzeigen(a);
}

// update() only schedules the repaint, so several calls in a row are merged by Qt. Names without a
// widget are skipped.
void TFenster::refreshpanels() {
    for (const char* n : {"Nullpunktpanel", "Hilfslinienpanel", "Linienpanel", "Flaechen1panel",
                          "Konstruieren1panel", "werkzeug1panel", "Messen1panel", "Verlaufpanel",
                          "Bitmappanel", "Architekturpanel", "Panel3"})
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->update();
}

// ---- Commands on the bars ---------------------------------------------------------------------

void TFenster::toolbutton3Click() {
    // The button follows the state of the menu item: while Sichern1 is disabled or absent, the
    // click goes to Sichernunter1Click.
    const QAction* s = aktion(QStringLiteral("Sichern1"));
    if (s && s->isEnabled())
        Sichern1Click();
    else
        Sichernunter1Click();
}

// The inverted selection is evaluated before anything is drawn, teilneuzeichnen is cleared ahead
// of Figurzeichnen, and the frame follows the finished figure.
void TFenster::Auswahlumkehren1Click() {
    auswahlumkehren();
    auswahlauswerten();
    griffeloeschen();
    teilneuzeichnen = 0;
    Figurzeichnen();
    rahmenzeichnen();
    pfeilaktiv();
}

// Expects winkelraster to hold its new value already. Switched to 1 while rasterzeigen is 1, it
// turns that off along with its menu item and button, then redraws. At 0 and 0 it only redraws;
// the two mixed cases need nothing.
void TFenster::winkelrastergeschaltet() {
    if (rasterzeigen == 1 && winkelraster == 1) {
        rasterzeigen = 0;
        if (QAction* r = aktion(QStringLiteral("Raster1"))) r->setChecked(false);
        knopfsetzen(u"ToolButton11", false);
        Figurzeichnen();
    } else if (rasterzeigen == 0 && winkelraster == 0) {
        Figurzeichnen();
    }
}

void TFenster::pixelfuellenvorbereiten() {
    // The selection is evaluated while it still exists; the next call lifts it.
    auswahlauswerten();
    auswahlaufheben();
    hookrufen(shellhooks.rahmenloeschen);
    clr();
    for (const char16_t* n : {u"Parameterpanel", u"CheckBox18", u"Pfeiltransparenzpanel"})
        panelzeigen(n, false);
}

void TFenster::pixelfuellenanzeigen() {
    auto* c = findChild<QAbstractButton*>(QStringLiteral("CheckBox16"));
    if (!c) return;
    // Where ntplattform is not 1 the box is not brought up and its mark is cleared, so an earlier
    // choice cannot stay in force.
    if (ntplattform == 1)
        c->show();
    else
        c->setChecked(false);
}

void TFenster::eckenpanel2zeigen() {
    panelzeigen(u"Eckenpanel2", true);
}

// ---- Small steps by objectName ----------------------------------------------------------------

void TFenster::panelzeigen(const char16_t* name, bool an) {
    // An unknown name is ignored without a message. A widget inside a hidden parent appears only
    // once that parent is shown.
    if (auto* w = findChild<QWidget*>(text(name))) w->setVisible(an);
}

void TFenster::freigeben(const char16_t* name, bool an) {
    if (auto* w = findChild<QWidget*>(text(name))) w->setEnabled(an);
}

void TFenster::hinweissetzen(const char16_t* name, const char16_t* hinweis) {
    if (auto* w = findChild<QWidget*>(text(name))) w->setToolTip(text(hinweis));
}

void TFenster::knopfsetzen(const char16_t* name, bool an) {
    if (QAction* a = aktion(text(name))) {
        if (an)
            druckzeigen(a);
        else
            a->setChecked(false);
    }
}

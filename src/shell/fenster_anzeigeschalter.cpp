// Display toggles and view commands of the main window: the table of
// anzeigeschalter.h, the actions and right-hand buttons built from it, and
// the handlers whose work goes beyond flipping their switch (grid, rulers,
// snapping, reference point, cross-hair, the sheet views, refresh modes).
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <string_view>

#include "files/zeichnungsformat.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "render/renderzustand.h"
#include "shell/ansicht.h"
#include "shell/ansichten.h"
#include "shell/anzeigeschalter.h"
#include "shell/attributlisten.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/symbole.h"
#include "shell/transformpanels.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

using S = Schalterart;
using F = TFenster;

// One row per command: name, caption, shortcut, menu, help number, switch, kind, value to choose,
// button, full redraw, handler. anzeigeschalteraufbauen() makes an action from each row,
// anzeigeschalten() finds the row again by its name, and anzeigeschalterzeigen() derives the ticks
// from the switch. Several rows may share one switch: Hilfslinien2 prints F7 only as part of its
// caption, while the real shortcut belongs to the hidden row Hilfslinie1. An empty menu puts the
// action on the window, a help number of -1 keeps it out of context help, and a null switch means
// there is nothing to flip.
constexpr Anzeigeschalter schalter[] = {
    // "Sichtbare &Elemente": the object kinds shown.
    {u"Vermaung1", u"&Bemaßungen", u"", u"SichtbareElemente1", 14, &vermassungzeigen, S::umschalten,
     0, u"ToolButton17", true, &F::Vermaung1Click},
    {u"Bitmaps1", u"B&itmaps", u"", u"SichtbareElemente1", 12, &bitmapszeigen, S::umschalten, 0,
     u"ToolButton18", true, &F::Bitmaps1Click},
    {u"Flchen1", u"&Flächen", u"", u"SichtbareElemente1", 17, &flaechenzeigen, S::umschalten, 0,
     u"ToolButton14", true, &F::Flchen1Click},
    {u"Linien1", u"&Linien", u"", u"", 16, &linienzeigen, S::umschalten, 0, u"", true,
     &F::Linien1Click},
    {u"Schraffuren1", u"&Schraffuren", u"", u"SichtbareElemente1", 18, &schraffurenzeigen,
     S::umschalten, 0, u"ToolButton15", true, &F::Schraffuren1Click},
    {u"Farbverlufe1", u"&Verläufe", u"", u"SichtbareElemente1", 5007, &verlaeufezeigen,
     S::umschalten, 0, u"ToolButton152", true, &F::Farbverlufe1Click},
    {u"Texturen5", u"T&exturen", u"", u"SichtbareElemente1", 10708, &texturenzeigen, S::umschalten,
     0, u"ToolButton178", true, &F::Texturen5Click},
    {u"Beschriftungen1", u"&Texte", u"", u"SichtbareElemente1", 13, &beschriftungenzeigen,
     S::umschalten, 0, u"ToolButton16", true, &F::Beschriftungen1Click},
    {u"Hilfslinien2", u"&Hilfslinien                      F7", u"", u"SichtbareElemente1", -1,
     &hilfslinienzeigen, S::umschalten, 0, u"ToolButton12", true, &F::Hilfslinien2Click},
    {u"Hilfslinie1", u"Hilfslinie", u"F7", u"", -1, &hilfslinienzeigen, S::umschalten, 0,
     u"ToolButton12", true, &F::Hilfslinie1Click},
    // "Zeichen&hilfen" and the hidden snapping keys.
    {u"Fadenkreuz1", u"&Fadenkreuz                 F6", u"", u"Zeichenhilfen1", 14000, &fadenkreuz,
     S::umschalten, 0, u"", false, &F::Fadenkreuz1Click},
    {u"Fadenkreuz2", u"Fadenkreuz", u"F6", u"", -1, &fadenkreuz, S::umschalten, 0, u"", false,
     &F::Fadenkreuz2Click},
    {u"Grenangaben1", u"&Größenangaben", u"", u"Zeichenhilfen1", 13900, &groessenangaben,
     S::umschalten, 0, u"", false, &F::Grenangaben1Click},
    {u"kar1", u"&Kartesisch", u"", u"Zeichenhilfen1", 13650, &koordinatenmodus, S::wahl, 1, u"",
     false, &F::kar1Click},
    {u"polar1", u"&Polar", u"", u"Zeichenhilfen1", 13700, &koordinatenmodus, S::wahl, 2, u"", false,
     &F::polar1Click},
    {u"Keine1", u"K&eine", u"", u"Zeichenhilfen1", 13800, &koordinatenmodus, S::wahl, 0, u"", false,
     &F::Keine1Click},
    {u"Lineal1", u"&Lineal", u"Ctrl+L", u"Zeichenhilfen1", 10, &linealzeigen, S::umschalten, 0,
     u"ToolButton10", false, &F::Lineal1Click},
    {u"Nullpunkt1", u"&Nullpunkt", u"", u"Zeichenhilfen1", 14100, &nullpunktsichtbar, S::umschalten,
     0, u"", true, &F::Nullpunkt1Click},
    {u"Raster3", u"&Raster", u"Ctrl+R", u"Zeichenhilfen1", 11, &rasterzeigen, S::umschalten, 0,
     u"ToolButton11", false, &F::Raster3Click},
    {u"Referenzpunkt1", u"Referenzpunkt", u"", u"Zeichenhilfen1", 0, &referenzpunktzeigen,
     S::umschalten, 0, u"", false, &F::Referenzpunkt1Click},
    {u"Winkelraster1", u"Winkelraster", u"Ctrl+W", u"", -1, &winkelraster, S::umschalten, 0,
     u"ToolButton185", false, &F::Winkelraster1Click},
    {u"Fangeneinaus1", u"Fangen ein/aus", u"F3", u"", -1, &fangaktiv, S::umschalten, 0, u"", false,
     &F::Fangeneinaus1Click},
    {u"Bildschirmrefresh1", u"Bildschirmrefresh", u"F5", u"", -1, nullptr, S::befehl, 0, u"", true,
     &F::Bildschirmrefresh1Click},
    // The sheet and the whole views.
    {u"Normalansicht1", u"&Normalansicht", u"", u"", 1, &layoutmodus, S::eigen, 0, u"", true,
     &F::Normalansicht1Click},
    {u"Layoutansicht1", u"&Blatt darstellen", u"", u"Ansicht1", 10702, &layoutmodus, S::umschalten,
     0, u"", true, &F::Layoutansicht1Click},
    {u"Blattrand1", u"Blatt&rand", u"", u"Ansicht1", 10717, &blattrandzeigen, S::umschalten, 0, u"",
     false, &F::Blattrand1Click},
    {u"Alleszeigen2", u"&Alles zeigen", u"Ctrl+Home", u"Ansicht1", 10713, nullptr, S::befehl, 0,
     u"", false, &F::Alleszeigen2Click},
    {u"GesamtesBlatt1", u"&Gesamtes Blatt", u"Home", u"Ansicht1", 10706, nullptr, S::befehl, 0, u"",
     false, &F::GesamtesBlatt1Click},
    {u"GesamteZeichnung2", u"Gesamte Zeichnung", u"", u"", 1, nullptr, S::befehl, 0, u"", false,
     &F::GesamteZeichnung2Click},
    // The dragged selection frame ("&Bearbeiten", hidden).
    {u"AufgezogenenRahmenanzeigen1", u"Aufgezogenen Rahmen an&zeigen", u"", u"", -1,
     &aufgezogenerrahmenzeigen, S::umschalten, 0, u"", false, &F::AufgezogenenRahmenanzeigen1Click},
    // Placeholders and symbols.
    {u"Projektdaten1", u"&Platzhalter", u"", u"Ansicht1", 10711, &platzhalterzeigen, S::umgekehrt,
     0, u"", true, &F::Projektdaten1Click},
    {u"Details1", u"S&ymbole ", u"", u"Ansicht1", 0, &symbolezeigen, S::umschalten, 0, u"", true,
     &F::Details1Click},
    // Transparent fills and bitmap masks on the screen.
    {u"Transparenz1", u"Transparen&z", u"", u"Ansicht1", 10714, &transparenzzeigen, S::umschalten,
     0, u"", true, &F::Transparenz1Click},
    // The hidden key that shows the symbol converter.
    {u"Einschalten1", u"Einschalten", u"Ctrl+Shift+F9", u"", -1, nullptr, S::befehl, 0, u"", false,
     &F::Einschalten1Click},
    // The hidden refresh modes.
    {u"SchnellerRefresh1", u"Schneller Refresh", u"Ctrl+Shift+F5", u"", -1, &doppelpufferung,
     S::wahl, 1, u"", true, &F::SchnellerRefresh1Click},
    {u"LangsamerRefresh1", u"Langsamer Refresh", u"Ctrl+Shift+F6", u"", -1, &doppelpufferung,
     S::wahl, 0, u"", true, &F::LangsamerRefresh1Click},
    // The hidden keys that recall the saved views.
    {u"Ansicht1aufrufen1", u"Ansicht 1 aufrufen", u"Shift+F1", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht1aufrufen1Click},
    {u"Ansicht1aufrufen2", u"Ansicht 2 aufrufen", u"Shift+F2", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht1aufrufen2Click},
    {u"Ansicht1aufrufen3", u"Ansicht 3 aufrufen", u"Shift+F3", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht1aufrufen3Click},
    {u"Ansicht4aufrufen1", u"Ansicht 4 aufrufen", u"Shift+F4", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht4aufrufen1Click},
    {u"Ansicht5aufrufen1", u"Ansicht 5 aufrufen", u"Shift+F5", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht5aufrufen1Click},
    {u"Ansicht6aufrufen1", u"Ansicht 6 aufrufen", u"Shift+F6", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht6aufrufen1Click},
    {u"Ansicht7aufrufen1", u"Ansicht 7 aufrufen", u"Shift+F7", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht7aufrufen1Click},
    {u"Ansicht8aufrufen1", u"Ansicht 8 aufrufen", u"Shift+F8", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht8aufrufen1Click},
    {u"Ansicht9aufrufen1", u"Ansicht 9 aufrufen", u"Shift+F9", u"", -1, nullptr, S::befehl, 0, u"",
     false, &F::Ansicht9aufrufen1Click},
    {u"Ansicht10aufrufen1", u"Ansicht 10 aufrufen", u"Shift+F10", u"", -1, nullptr, S::befehl, 0,
     u"", false, &F::Ansicht10aufrufen1Click},
    {u"Ansicht11aufrufen1", u"Ansicht 11 aufrufen", u"Shift+F11", u"", -1, nullptr, S::befehl, 0,
     u"", false, &F::Ansicht11aufrufen1Click},
    {u"Ansicht12aufrufen1", u"Ansicht 12 aufrufen", u"Shift+F12", u"", -1, nullptr, S::befehl, 0,
     u"", false, &F::Ansicht12aufrufen1Click},
};

// These submenus are built before the actions, since rows of the switch table name them as their
// menu.
constexpr Schaltermenue menues[] = {
    {u"SichtbareElemente1", u"Sichtbare &Elemente", u"Ansicht1"},
    {u"Zeichenhilfen1", u"Zeichen&hilfen", u"Ansicht1"},
};

// The name ties a button to the button column of the switch table, which drives its tick. The
// handler ties it to a menu item, which borrows its picture. Changing either one here breaks that
// link without any compile error.
constexpr Schalterknopf knoepfe[] = {
    {u"ToolButton8", u"Gesamtes Blatt zeigen", u"anzeige-gesamtes-blatt-zeigen", 10706,
     &F::GesamtesBlatt1Click},
    {u"ToolButton10", u"Randlineale", u"anzeige-randlineale", 10712, &F::Lineal1Click},
    {u"ToolButton11", u"Raster", u"anzeige-raster", 527, &F::Raster3Click},
    {u"ToolButton185", u"Winkelraster", u"anzeige-winkelraster", 527, &F::ToolButton185Click},
    {u"ToolButton12", u"Hilfslinien sichtbar", u"anzeige-hilfslinien-sichtbar", 10708,
     &F::Hilfslinien2Click},
    {u"ToolButton14", u"Flächen sichtbar", u"anzeige-flaechen-sichtbar", 10708, &F::Flchen1Click},
    {u"ToolButton15", u"Schraffuren sichtbar", u"anzeige-schraffuren-sichtbar", 10708,
     &F::Schraffuren1Click},
    {u"ToolButton16", u"Text sichtbar", u"anzeige-text-sichtbar", 10708, &F::Beschriftungen1Click},
    {u"ToolButton17", u"Bemaßung sichtbar", u"anzeige-bemassung-sichtbar", 10708,
     &F::Vermaung1Click},
    {u"ToolButton18", u"Grafiken sichtbar", u"anzeige-grafiken-sichtbar", 10708, &F::Bitmaps1Click},
    {u"ToolButton152", u"Verläufe sichtbar", u"anzeige-verlaeufe-sichtbar", 10708,
     &F::Farbverlufe1Click},
    {u"ToolButton178", u"Texturen sichtbar", u"anzeige-texturen-sichtbar", 10708,
     &F::Texturen5Click},
};

// The snap-mode buttons that follow "Fangen ein/aus".
constexpr const char16_t* fangknoepfe[] = {u"ToolButton24", u"ToolButton25",  u"ToolButton26",
                                           u"ToolButton44", u"ToolButton45",  u"ToolButton46",
                                           u"ToolButton47", u"ToolButton194", u"ToolButton195"};

// Reads up to the terminating zero, so empty table fields are written as u"" and not as null. The
// tests on the first character, such as *s.menue, rely on the same rule.
QString text(const char16_t* t) {
    return QString::fromUtf16(t);
}

// Tells whether a row's item is ticked. A toggle needs exactly 1, an inverted one exactly 0, and a
// choice needs its own value: with koordinatenmodus at 2, polar1 is ticked while kar1 and Keine1
// are not. Commands and rows that manage their own tick give false, and so does a row without a
// switch.
bool angezeigt(const Anzeigeschalter& s) {
    if (!s.wert) return false;
    switch (s.art) {
        case S::umschalten:
            return *s.wert == 1;
        case S::umgekehrt:
            return *s.wert == 0;
        case S::wahl:
            return *s.wert == s.wahlwert;
        case S::eigen:
        case S::befehl:
            break;
    }
    return false;
}

}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run.
std::span<const Anzeigeschalter> anzeigeschalter() {
    return schalter;
}

std::span<const Schaltermenue> schaltermenues() {
    return menues;
}

std::span<const Schalterknopf> schalterknoepfe() {
    return knoepfe;
}

// Searches the table from the top and returns null for an unknown name. The pointer leads into the
// static table, so it may be kept and must not be freed.
const Anzeigeschalter* anzeigeschalter(const QString& name) {
    for (const Anzeigeschalter& s : schalter)
        if (text(s.name) == name) return &s;
    return nullptr;
}

// ---- Building -------------------------------------------------------------------------

void TFenster::anzeigeschalteraufbauen() {
    for (const Schaltermenue& m : menues) {
        QMenu* oben = menue(text(m.in));
        // Without the parent menu the submenu is left out, and its rows are still given an action
        // further down.
        if (!oben) continue;
        QMenu* sub = oben->addMenu(text(m.titel));
        sub->setObjectName(text(m.name));
        menues_[sub->objectName()] = sub;
    }
    for (const Anzeigeschalter& s : schalter) {
        const QString name = text(s.name);
        auto* a = new QAction(text(s.titel), this);
        a->setObjectName(name);
        // Commands have no state to show, so only the other kinds can carry a tick.
        a->setCheckable(s.art != S::befehl);
        if (*s.kuerzel) a->setShortcut(QKeySequence(text(s.kuerzel)));
        // Hidden items act through their shortcut: they sit on the window.
        if (QMenu* m = *s.menue ? menue(text(s.menue)) : nullptr)
            m->addAction(a);
        else
            addAction(a);
        const auto handler = s.handler;
        const int hilfe = s.hilfeid;
        // With context help on, a click selects the help topic instead of running the command,
        // unless the number is negative; 0 counts as a topic. Qt has already flipped the tick of a
        // checkable action by the time triggered arrives, so anzeigeschalterzeigen() must run on
        // both paths. Otherwise a click spent on help would leave a tick that contradicts the
        // switch.
        connect(a, &QAction::triggered, this, [this, handler, hilfe] {
            if (hilfe >= 0 && kontexthilfeaktiv()) {
                hilfekontext = hilfe;
                kontexthilfeaus();
            } else {
                (this->*handler)();
            }
            anzeigeschalterzeigen();
        });
        aktionen_[name] = a;
    }
    // The saved views are recalled on this window.
    ::ansichtaufrufen = [this](int n) { ansichtzeigen(*this, n); };
    auto* leiste = addToolBar(QStringLiteral("Ansicht"));
    leiste->setObjectName(QStringLiteral("Ansichtleiste"));
    leiste->setIconSize(QSize(24, 24));
    // The first call placed the bar in the default area at the top; adding it again with an area
    // moves it to the right edge.
    addToolBar(Qt::RightToolBarArea, leiste);
    for (const Schalterknopf& k : knoepfe) {
        const QString name = text(k.name), hinweis = text(k.hinweis);
        // Another bar may have built the button already; it gets the click.
        QAction* a = aktion(name);
        if (!a) {
            a = leiste->addAction(knopficon(k.symbol), hinweis);
            a->setData(text(k.symbol));
            a->setObjectName(name);
            a->setToolTip(hinweis);
            // The widget gets the same object name as its action, so steuerelementfreigeben() and
            // steuerelementzeigen() reach it through findChild().
            if (QWidget* w = leiste->widgetForAction(a)) {
                w->setObjectName(name);
                w->setAccessibleName(hinweis);
                w->setToolTip(hinweis);
            }
            aktionen_[name] = a;
        }
        // ToolButton8 only shows the whole sheet and has no switch behind it, so it must not stay
        // pressed after a click.
        a->setCheckable(name != QLatin1String("ToolButton8"));
        const auto handler = k.handler;
        const int hilfe = k.hilfeid;
        // Unlike the menu actions, a button records its help number on every click, even when
        // context help is off. No test for a negative number is needed, as the button table holds
        // none. The ticks are set again at the end for the same reason as above: Qt has already
        // toggled the button.
        connect(a, &QAction::triggered, this, [this, handler, hilfe] {
            hilfekontext = hilfe;
            if (kontexthilfeaktiv()) {
                kontexthilfeaus();
            } else {
                (this->*handler)();
            }
            anzeigeschalterzeigen();
        });
    }
    // A menu item shows the picture of the button that runs the same handler.
    for (const Anzeigeschalter& s : schalter) {
        // Rows without a menu act through their shortcut or are not shown in a menu here, so a
        // picture would serve no purpose.
        if (!*s.menue) continue;
        // Compares the member pointers: Raster3 and ToolButton11 both name Raster3Click, so the
        // menu item takes the grid picture. Layoutansicht1 matches no button and stays without
        // one.
        const auto k = std::find_if(std::begin(knoepfe), std::end(knoepfe),
                                    [&](const Schalterknopf& z) { return z.handler == s.handler; });
        if (k == std::end(knoepfe)) continue;
        // A picture that was set earlier is kept.
        if (QAction* a = aktion(text(s.name)); a && a->icon().isNull())
            a->setIcon(knopficon(k->symbol));
    }
    blattkuerzel = QStringLiteral("Home");
    // Needs both sheet actions to exist, so it follows the loop that builds them. It replaces the
    // shortcut the table gave GesamtesBlatt1 according to the view in force.
    blattkuerzelverteilen();
    anzeigeschalterzeigen();
}

// Copies the switches to the ticks and never the other way round. setChecked() does not emit
// triggered, so no handler runs again from here. Call it after any direct change to a switch,
// because rows that share the switch, and their button, are brought into line only here.
void TFenster::anzeigeschalterzeigen() {
    for (const Anzeigeschalter& s : schalter) {
        // Commands have no tick, and the tick of Normalansicht1 is set by its own handler.
        if (s.art == S::befehl || s.art == S::eigen) continue;
        if (QAction* a = aktion(text(s.name))) a->setChecked(angezeigt(s));
        // Only plain toggles drive a button. Hilfslinien2 and Hilfslinie1 both set ToolButton12,
        // which is harmless because they read the same switch.
        if (*s.knopf && s.art == S::umschalten)
            if (QAction* k = aktion(text(s.knopf))) k->setChecked(*s.wert == 1);
    }
}

QAction* TFenster::aktionoderknopf(const QString& name) const {
    return aktion(name);
}

// Looks for an action first and for a button widget of that name second. If neither exists the
// answer is false, so a missing button counts as not pressed.
bool TFenster::knopfgedrueckt(const QString& name) const {
    if (const QAction* a = aktion(name)) return a->isChecked();
    const auto* b = findChild<QAbstractButton*>(name);
    return b && b->isChecked();
}

// Passing true is only a request, since both permission checks can still refuse it; passing false
// always disables. Action and widget are handled separately because either one may exist without
// the other, and a name that matches nothing is ignored.
void TFenster::steuerelementfreigeben(const QString& name, bool an) {
    // A command whose form is not there stays disabled.
    an = an && formularbefehlerlaubt(name) && transformbefehlerlaubt(name);
    if (QAction* a = aktion(name)) a->setEnabled(an);
    if (QWidget* w = findChild<QWidget*>(name)) w->setEnabled(an);
}

// Changes visibility only, without the permission checks that steuerelementfreigeben() makes.
void TFenster::steuerelementzeigen(const QString& name, bool an) {
    if (QAction* a = aktion(name)) a->setVisible(an);
    if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(an);
}

// ---- The common toggle ------------------------------------------------------------------

void TFenster::anzeigeschalten(const char16_t* name) {
    // The name must match a row exactly; an unknown one ends here with no change and no redraw.
    const Anzeigeschalter* s = anzeigeschalter(text(name));
    if (!s) return;
    if (s->wert) {
        // A choice sets its fixed value, so clicking it twice changes nothing more. The other
        // kinds flip, and whatever is not 1 becomes 1. Inverted rows flip in the same way, as only
        // their tick is read the other way round. Rows without a switch skip this block and may
        // still redraw below.
        if (s->art == S::wahl)
            *s->wert = s->wahlwert;
        else
            *s->wert = *s->wert == 1 ? 0 : 1;
    }
    if (s->neuzeichnen) {
        // 0 asks for the full picture. A handler such as AufgezogenenRahmenanzeigen1Click() leaves
        // the flag at 1, which would otherwise confine this redraw to an old area.
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
    anzeigeschalterzeigen();
}

// The table stores member pointers, so each row needs a member of its own even where the whole job
// is done by anzeigeschalten(). The string has to stay equal to the name in the row, because the
// compiler does not check it.
void TFenster::Vermaung1Click() {
    anzeigeschalten(u"Vermaung1");
}
void TFenster::Bitmaps1Click() {
    anzeigeschalten(u"Bitmaps1");
}
void TFenster::Flchen1Click() {
    anzeigeschalten(u"Flchen1");
}
void TFenster::Linien1Click() {
    anzeigeschalten(u"Linien1");
}
void TFenster::Schraffuren1Click() {
    anzeigeschalten(u"Schraffuren1");
}
void TFenster::Farbverlufe1Click() {
    anzeigeschalten(u"Farbverlufe1");
}
void TFenster::Texturen5Click() {
    anzeigeschalten(u"Texturen5");
}
void TFenster::Beschriftungen1Click() {
    anzeigeschalten(u"Beschriftungen1");
}
void TFenster::Grenangaben1Click() {
    anzeigeschalten(u"Grenangaben1");
}
// Chooses value 1 of koordinatenmodus; polar1 sets 2 and Keine1 sets 0. Refreshing the ticks
// clears the two that were not chosen.
void TFenster::kar1Click() {
    anzeigeschalten(u"kar1");
}
void TFenster::polar1Click() {
    anzeigeschalten(u"polar1");
}
void TFenster::Keine1Click() {
    anzeigeschalten(u"Keine1");
}
void TFenster::Nullpunkt1Click() {
    anzeigeschalten(u"Nullpunkt1");
}
// This row has no switch, so the full redraw requested by its table entry is all that happens.
void TFenster::Bildschirmrefresh1Click() {
    anzeigeschalten(u"Bildschirmrefresh1");
}
// The row is inverted: platzhalterzeigen going from 1 to 0 puts the tick on.
void TFenster::Projektdaten1Click() {
    anzeigeschalten(u"Projektdaten1");
}
void TFenster::Details1Click() {
    anzeigeschalten(u"Details1");
}
void TFenster::Transparenz1Click() {
    anzeigeschalten(u"Transparenz1");
}

// ---- Toggles with more to do -------------------------------------------------------------

void TFenster::Hilfslinien2Click() {
    // Written out instead of using anzeigeschalten(), because the value may be corrected after the
    // flip and before the redraw. With Toolbutton160 pressed, switching from 1 to 0 ends at 1
    // again.
    hilfslinienzeigen = hilfslinienzeigen == 1 ? 0 : 1;
    // Help lines stay shown while their tools are in use.
    if (knopfgedrueckt(QStringLiteral("Toolbutton160"))) hilfslinienzeigen = 1;
    teilneuzeichnen = 0;
    Figurzeichnen();
    anzeigeschalterzeigen();
}

void TFenster::Hilfslinie1Click() {
    anzeigeschalten(u"Hilfslinie1");
}

void TFenster::Fadenkreuz1Click() {
    // Called before the flip, while fadenkreuz still has its old value.
    clr();
    anzeigeschalten(u"Fadenkreuz1");
}

void TFenster::Fadenkreuz2Click() {
    clr();
    anzeigeschalten(u"Fadenkreuz2");
    werkzeugbehalten = 1;
    // The rest is needed only while the cursor area is active; otherwise flipping the switch is
    // enough.
    if (cursorbereichaktiv != 1) return;
    if (fadenkreuz == 0) {
        // The system cursor comes back as if the cross were still on.
        fadenkreuz = 1;
        cursorclip(0);
        fadenkreuz = 0;
        // Set again after cursorclip(0), so the area still counts as active whatever that call did
        // to the flag, and the next F6 gets past the test above.
        cursorbereichaktiv = 1;
    } else {
        // Cleared before cursorclip(1), so that call starts with the area marked as inactive.
        cursorbereichaktiv = 0;
        cursorclip(1);
    }
}

void TFenster::Lineal1Click() {
    anzeigeschalten(u"Lineal1");
    // Follows the flip so that it works with the new value of linealzeigen. The table row asks for
    // no redraw of the drawing.
    linealesichtbar();
}

void TFenster::Raster3Click() {
    // Trace with the angle grid on: 0 and 1 become 1 and 0, so the two grids do not stay on
    // together after this handler switches the grid on.
    rasterzeigen = rasterzeigen == 1 ? 0 : 1;
    // The grid pushes the angle grid out; the other way round it does not.
    if (rasterzeigen == 1 && winkelraster == 1) winkelraster = 0;
    anzeigeschalterzeigen();
    // Switching off needs a full redraw to get rid of the grid already painted. Switching on can
    // draw the grid over the present picture, which saves drawing all objects again.
    if (rasterzeigen == 0) {
        teilneuzeichnen = 0;
        Figurzeichnen();
        return;
    }
    rasterzeichnen();
    if (doppelpufferung == 1) {
        // Once the buffer is on the screen, the selection frame and the grips are drawn on top of
        // it, so this order matters. The frame needs a selection, a tool other than 120 and no
        // operation in progress; the grips depend on their own flag.
        zeichenflaeche_->pufferzeigen();
        if (auswahlvorhanden == 1 && aktwerkzeug != 120 && vorganglaeuft == 0) rahmenzeichnen();
        if (griffeangezeigt == 1) griffezeichnen();
        zeichenflaeche_->xorzustandsetzen();
    }
    zeichenflaeche_->update();
}

// Works through four cases of grid and angle grid. From 1 and 0 the grid gives way, leaving 0 and
// 1, with a full redraw. From 0 and 1 both end at 0, also with a redraw. From 0 and 0, or from 1
// and 1, only the ticks change. The hidden action Winkelraster1 uses another handler, which leaves
// the grid alone.
void TFenster::ToolButton185Click() {
    winkelraster = winkelraster == 1 ? 0 : 1;
    if (rasterzeigen == 1 && winkelraster == 1) {
        rasterzeigen = 0;
        anzeigeschalterzeigen();
        teilneuzeichnen = 0;
        Figurzeichnen();
    } else if (rasterzeigen == 0 && winkelraster == 0) {
        anzeigeschalterzeigen();
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
    anzeigeschalterzeigen();
}

// Flips winkelraster only, so after Ctrl+W both grids can be on. The row asks for no redraw.
void TFenster::Winkelraster1Click() {
    anzeigeschalten(u"Winkelraster1");
}

void TFenster::Referenzpunkt1Click() {
    // One call before the flip and one after, so the point is handled once under the old value and
    // once under the new one. The row requests no redraw, which makes these two calls the only
    // drawing done here.
    referenzpunktzeichnen();
    anzeigeschalten(u"Referenzpunkt1");
    referenzpunktzeichnen();
}

void TFenster::Fangeneinaus1Click() {
    anzeigeschalten(u"Fangeneinaus1");
    // The snap buttons need snapping on and at least one of the three settings at 1. With
    // fangaktiv at 1 and all three at 0 they stay disabled.
    const bool an = fangaktiv == 1 && (fangenafap == 1 || fangensfap == 1 || fangensfsp == 1);
    for (const char16_t* k : fangknoepfe) steuerelementfreigeben(text(k), an);
}

// ---- Sheet and views ------------------------------------------------------------------------

void TFenster::blattkuerzelverteilen() {
    QAction* blatt = aktion(QStringLiteral("GesamtesBlatt1"));
    QAction* zeichnung = aktion(QStringLiteral("GesamteZeichnung2"));
    // Before the actions are built there is nothing to share out, so an early call does nothing.
    if (!blatt || !zeichnung) return;
    const bool layout = layoutmodus == 1;
    blatt->setEnabled(layout);
    // The key in blattkuerzel belongs to one of the two commands at a time, and an empty sequence
    // takes it from the other. With layoutmodus at 1, Home shows the whole sheet; otherwise it
    // shows the whole drawing. Call this after every change of layoutmodus or blattkuerzel.
    blatt->setShortcut(layout ? QKeySequence(blattkuerzel) : QKeySequence());
    zeichnung->setEnabled(!layout);
    zeichnung->setShortcut(layout ? QKeySequence() : QKeySequence(blattkuerzel));
    steuerelementfreigeben(QStringLiteral("ToolButton8"), layout);
}

void TFenster::Normalansicht1Click() {
    // Sets the value instead of flipping it, so choosing the normal view twice keeps it.
    layoutmodus = 0;
    // anzeigeschalterzeigen() skips this row, so the tick is set by hand. The action must already
    // have been built, as the pointer is used directly.
    aktion(QStringLiteral("Normalansicht1"))->setChecked(true);
    blattkuerzelverteilen();
    teilneuzeichnen = 0;
    Figurzeichnen();
    anzeigeschalterzeigen();
}

void TFenster::Layoutansicht1Click() {
    // Leaving the layout view this way does not tick "&Normalansicht".
    anzeigeschalten(u"Layoutansicht1");
    // Must follow the flip, because the new layoutmodus decides which command gets the key.
    blattkuerzelverteilen();
}

void TFenster::Blattrand1Click() {
    blattrandzeigen = blattrandzeigen == 1 ? 0 : 1;
    // The sheet position depends on the border switch here, so it is worked out between the flip
    // and the redraw. It is done in the normal view too, to be ready when the layout view is
    // chosen, though the redraw is left out there.
    blattlageberechnen();
    if (layoutmodus == 1) {
        teilneuzeichnen = 0;
        Figurzeichnen();
    }
    anzeigeschalterzeigen();
}

void TFenster::Alleszeigen2Click() {
    // With objects present the view is fitted to them by objektezeigen(). An empty drawing has no
    // extent to fit, so the sheet is shown instead.
    if (objektanzahl > 0) {
        objektezeigen(false);
        return;
    }
    blattzeigen();
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::GesamtesBlatt1Click() {
    blattzeigen();
}

void TFenster::GesamteZeichnung2Click() {
    // In the normal view Home therefore does the same as Ctrl+Home.
    Alleszeigen2Click();
}

void TFenster::SchnellerRefresh1Click() {
    anzeigeschalten(u"SchnellerRefresh1");
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("Eckpanel"))) {
        // Takes back the blue background that LangsamerRefresh1Click() gives the corner panel; an
        // empty palette lets it inherit its colours again.
        e->setAutoFillBackground(false);
        e->setPalette(QPalette());
    }
}

// Chooses doppelpufferung 0 and paints the corner panel blue, which makes the mode visible while
// it is on.
void TFenster::LangsamerRefresh1Click() {
    anzeigeschalten(u"LangsamerRefresh1");
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("Eckpanel"))) {
        QPalette p = e->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 255));
        e->setPalette(p);
        // A child widget does not normally fill its background from the palette, so the colour
        // would not show without this.
        e->setAutoFillBackground(true);
    }
}

void TFenster::AufgezogenenRahmenanzeigen1Click() {
    anzeigeschalten(u"AufgezogenenRahmenanzeigen1");
    // The table row requests no redraw, so the smaller one is done here. Without a positive zoom
    // factor the switch and its tick still change, but nothing is drawn.
    if (zoomfaktor > 0.0) {
        // Only the union of the selection box and the dragged frame is redrawn.
        const auto& f = aufgezogenerrahmen;
        // The first call sets the area to the selection and the second widens it, so they cannot
        // be swapped. A selection from 0,0 to 10,10 and a frame from 5,5 to 30,20 give 0,0 to
        // 30,20.
        neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
        neuzeichnenbereicherweitern(f[0], f[1], f[2], f[3]);
        teilneuzeichnen = 1;
        Figurzeichnen();
    }
    // The command needs both a selection and a visible frame, so it is updated after the flip,
    // whatever the zoom factor is.
    steuerelementfreigeben(QStringLiteral("Rahmenheraustrennen1"),
                           auswahlvorhanden == 1 && aufgezogenerrahmenzeigen == 1);
}

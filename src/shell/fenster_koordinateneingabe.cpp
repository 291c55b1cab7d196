// The coordinate-entry panel of the main window: its widgets, the handlers
// of its edits, switches and buttons, showing and hiding it, the Enter key
// ("Tastatur") and the hidden field that keeps keys away from the panel.
// What the typed values mean is interaction/koordinateneingabe's.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <initializer_list>
#include <utility>

#include "interaction/koordinateneingabe.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"
#include "shell/statuszeile.h"

namespace {

// The range an edit is checked against when it is left.
constexpr double feldgrenze = 10'000'000.0;

// A widget counts as inside itself. A null w gives false, which the focusChanged connection needs,
// as Qt passes null when no widget of the program has the focus.
bool innerhalb(const QWidget* w, const QWidget* vorfahr) {
    for (; w; w = w->parentWidget())
        if (w == vorfahr) return true;
    return false;
}

// Focus, key and change events of the panel's edits, routed to the
// window's handlers.
class Feldfilter : public QObject {
public:
    explicit Feldfilter(TFenster* f) : QObject(f), f_(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* feld = qobject_cast<QLineEdit*>(o);
        // Nothing reaches a window that is being destroyed.
        if (!feld || TFenster::instanz() != f_) return false;
        if (feld == f_->dummy) {
            // The parked keys are the window's: its shortcuts fire and its
            // key handler sees them before the edit could.
            if (e->type() == QEvent::ShortcutOverride) return true;
            if (e->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                // The handler's result decides: true swallows the key, false lets it reach the
                // edit, whose textChanged connection then wipes the character.
                return f_->FormKeyDown(k->key(), k->modifiers());
            }
        }
        // Focus events are only observed. They end in return false, so the edit still does its own
        // focus handling.
        if (e->type() == QEvent::FocusIn) {
            if (feld == f_->dummy) return false;
            f_->x1eingabeEnter(feld);
        } else if (e->type() == QEvent::FocusOut) {
            if (feld == f_->dummy)
                f_->dummyExit();
            else
                f_->x1eingabeExit(feld);
        } else if (e->type() == QEvent::ShortcutOverride && feld != f_->dummy) {
            // Undo and redo stay the drawing's while an edit has the keys.
            auto* k = static_cast<QKeyEvent*>(e);
            // QLineEdit would accept the override and use the keys for its own text undo. Held
            // back here, the override stays unaccepted and the window's shortcut fires.
            if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) return true;
        } else if (e->type() == QEvent::KeyPress && feld != f_->dummy) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter is consumed after this call, so neither the edit nor its parents act on it
                // a second time.
                f_->Button2Click();
                return true;
            }
            // "Q" confirms the point; the character still goes to the edit.
            if (feld == f_->x1eingabe && k->text() == QLatin1String("Q")) f_->Button2Click();
        }
        return false;
    }

private:
    TFenster* f_;
};

// Position is relative to the group box, which owns the edit. The starting "0" is set before
// textChanged is connected, so it starts no preview.
QLineEdit* feld(QWidget* eltern, const char* name, int x, int y) {
    auto* e = new QLineEdit(QStringLiteral("0"), eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(x, y, 70, 21);
    return e;
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, int x, int y) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, 30, 21);
    return l;
}

QCheckBox* schalter(QWidget* eltern, const char* name, const QString& text, bool an, int x, int y) {
    auto* c = new QCheckBox(text, eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(an);
    // A click on a switch leaves the focus in the edit, so x1eingabeExit does not run in the
    // middle of an entry.
    c->setFocusPolicy(Qt::NoFocus);
    c->setGeometry(x, y, 58, 21);
    return c;
}

// The notice covers the area of the two edits in its box and starts hidden.
QLabel* nurmaus(QWidget* eltern, const char* name) {
    auto* l = new QLabel(QStringLiteral("Eingabe nur mit der Maus"), eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(6, 16, 150, 40);
    l->setWordWrap(true);
    l->hide();
    return l;
}

}  // namespace

// ---- Building ----------------------------------------------------------------------------

void TFenster::koordinateneingabeaufbauen() {
    // Builds the panel hidden, then the hidden key field, the event filter, the tool button and
    // the F2 action. The central widget has to exist before this is called.
    Koordinateneingabe = new QWidget(centralWidget());
    Koordinateneingabe->setObjectName(QStringLiteral("Koordinateneingabe"));
    Koordinateneingabe->setFixedHeight(74);
    Koordinateneingabe->setFocusPolicy(Qt::TabFocus);
    // The panel takes row 3 across three columns. Under a layout that is not a grid it remains a
    // child without a managed place.
    if (auto* gitter = qobject_cast<QGridLayout*>(centralWidget()->layout()))
        gitter->addWidget(Koordinateneingabe, 3, 0, 1, 3);
    Koordinateneingabe->hide();

    const auto gruppe = [this](const char* name, const QString& titel, int links) {
        auto* g = new QGroupBox(titel, Koordinateneingabe);
        g->setObjectName(QString::fromLatin1(name));
        // The boxes are 159 wide and start 164 apart (4, 168, 332), which leaves gaps of 5; the
        // third ends at 491 and the buttons begin at 496.
        g->setGeometry(links, 0, 159, 72);
        return g;
    };
    GroupBox1 = gruppe("GroupBox1", QStringLiteral("1.) Erster Punkt"), 4);
    GroupBox2 = gruppe("GroupBox2", QStringLiteral("2.) Zweiter Punkt"), 168);
    GroupBox3 = gruppe("GroupBox3", QStringLiteral("3.) Dritter Punkt"), 332);
    x1eingabe = feld(GroupBox1, "x1eingabe", 28, 18);
    y1eingabe = feld(GroupBox1, "y1eingabe", 28, 44);
    x2eingabe = feld(GroupBox2, "x2eingabe", 28, 18);
    y2eingabe = feld(GroupBox2, "y2eingabe", 28, 44);
    x3eingabe = feld(GroupBox3, "x3eingabe", 28, 18);
    y3eingabe = feld(GroupBox3, "y3eingabe", 28, 44);
    Label17 = beschriftung(GroupBox1, "Label17", QStringLiteral("x1:"), 4, 18);
    Label18 = beschriftung(GroupBox1, "Label18", QStringLiteral("y1:"), 4, 44);
    Label19 = beschriftung(GroupBox2, "Label19", QStringLiteral("x2:"), 4, 18);
    Label20 = beschriftung(GroupBox2, "Label20", QStringLiteral("y2:"), 4, 44);
    Label21 = beschriftung(GroupBox3, "Label21", QStringLiteral("x3:"), 4, 18);
    Label22 = beschriftung(GroupBox3, "Label22", QStringLiteral("y3:"), 4, 44);
    Label3 = nurmaus(GroupBox1, "Label3");
    Label4 = nurmaus(GroupBox2, "Label4");
    Label23 = nurmaus(GroupBox3, "Label23");
    // The ampersands sit on six different letters (r, p, e, o, l, a), so each Alt key reaches
    // exactly one switch.
    CheckBox1 = schalter(GroupBox1, "CheckBox1", QStringLiteral("&relativ"), true, 100, 18);
    CheckBox3 = schalter(GroupBox1, "CheckBox3", QStringLiteral("&polar"), false, 100, 44);
    CheckBox4 = schalter(GroupBox2, "CheckBox4", QStringLiteral("r&elativ"), true, 100, 18);
    CheckBox5 = schalter(GroupBox2, "CheckBox5", QStringLiteral("p&olar"), false, 100, 44);
    CheckBox6 = schalter(GroupBox3, "CheckBox6", QStringLiteral("re&lativ"), true, 100, 18);
    CheckBox7 = schalter(GroupBox3, "CheckBox7", QStringLiteral("pol&ar"), false, 100, 44);

    Button2 = new QPushButton(QStringLiteral("OK"), Koordinateneingabe);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("OK"));
    Button2->setAccessibleName(QStringLiteral("OK"));
    Button2->setDefault(true);
    Button2->setGeometry(496, 8, 90, 26);
    BitBtn2 = new QPushButton(QStringLiteral("Abbrechen"), Koordinateneingabe);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Abbrechen"));
    BitBtn2->setAccessibleName(QStringLiteral("Abbrechen"));
    BitBtn2->setGeometry(496, 40, 90, 26);
    // Tab cycles within the point being typed, never onto the buttons.
    for (QPushButton* b : {Button2, BitBtn2}) b->setFocusPolicy(Qt::ClickFocus);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    dummy = new QLineEdit(statusBar());
    dummy->setObjectName(QStringLiteral("dummy"));
    // The field lies above the visible part of the status bar. It is out of sight but not hidden,
    // because a hidden widget cannot hold the focus.
    dummy->setGeometry(0, -50, 20, 20);
    dummy->setFocusPolicy(Qt::ClickFocus);  // out of the Tab chain
    // Characters that get through are wiped at once. clear() emits textChanged again, and the test
    // for empty text ends that second call.
    connect(dummy, &QLineEdit::textChanged, this, [this] {
        if (!dummy->text().isEmpty()) dummy->clear();
    });

    // One filter object serves the hidden field and the six edits; the window owns it.
    auto* filter = new Feldfilter(this);
    dummy->installEventFilter(filter);
    // The selection hands "&Löschen" its key when one exists; fields that
    // need Delete themselves take it away while they have the focus.
    shellhooks.loeschenkuerzelsetzen = [](const QString& taste) {
        // The window is looked up at each call instead of being captured, and without one the call
        // does nothing.
        if (TFenster* f = TFenster::instanz()) f->loeschenkuerzelsetzen(taste);
    };
    for (QLineEdit* e : {x1eingabe, y1eingabe, x2eingabe, y2eingabe, x3eingabe, y3eingabe}) {
        e->installEventFilter(filter);
        connect(e, &QLineEdit::textChanged, this, [this, e] { x1eingabeChange(e); });
    }
    for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
        connect(c, &QCheckBox::clicked, this, [this, c] { CheckBox1Click(c); });
    // Leaving the panel as a whole is derived from the application's focus changes. A move from
    // x1eingabe to y1eingabe has both ends inside and does not count; a move to another widget, or
    // to none, does.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* alt, QWidget* neu) {
        if (TFenster::instanz() == this && innerhalb(alt, Koordinateneingabe) &&
            !innerhalb(neu, Koordinateneingabe))
            KoordinateneingabeExit();
    });

    ToolBar_Eingabe = addToolBar(QStringLiteral("Eingabe"));
    ToolBar_Eingabe->setObjectName(QStringLiteral("ToolBar_Eingabe"));
    const QString hinweis = QStringLiteral("Numerische Eingabe ");
    QAction* knopf = ToolBar_Eingabe->addAction(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView), hinweis);
    knopf->setObjectName(QStringLiteral("ToolButton83"));
    knopf->setCheckable(true);
    knopf->setToolTip(hinweis);
    if (QWidget* w = ToolBar_Eingabe->widgetForAction(knopf)) {
        w->setObjectName(QStringLiteral("ToolButton83"));
        w->setAccessibleName(hinweis);
    }
    // The button's state follows the panel, not the click.
    connect(knopf, &QAction::triggered, this, [this, knopf] {
        // Qt has already toggled the mark, so this takes the toggle back; ToolButton83Click then
        // sets it by the panel's visibility. In help mode the button therefore looks as it did
        // before the click.
        knopf->setChecked(!knopf->isChecked());
        ToolButton83Click();
    });
    aktionen_[QStringLiteral("ToolButton83")] = knopf;
    // F2 works while its menu item stays hidden.
    auto* f2 = new QAction(this);
    f2->setObjectName(QStringLiteral("Tastatureingabanaus1Taste"));
    f2->setShortcut(QKeySequence(Qt::Key_F2));
    addAction(f2);
    connect(f2, &QAction::triggered, this, [this] { Tastatureingabanaus1Click(); });

    // A hidden panel needs no refit here, since ToolButton83Click fits it when it is shown.
    shellhooks.koordinateneingabeanpassen = [this] {
        if (Koordinateneingabe->isVisible()) koordinateneingabeanpassen();
    };
}

// ---- Showing and hiding ------------------------------------------------------------------

void TFenster::ToolButton83Click() {
    // In help mode the panel stays as it is; only the topic is set and the mode ended.
    if (kontexthilfeaktiv()) {
        hilfekontext = 3;
        kontexthilfeaus();
        return;
    }
    // Qt does not support exceptions passing through its event handling, so they end in the
    // handler.
    try {
        QAction* knopf = aktion(QStringLiteral("ToolButton83"));
        // Visibility of the panel is the state that is switched. Hiding it also drops
        // numerischeeingabe and the stored panel entries, so no value typed earlier carries over
        // to the next time.
        if (Koordinateneingabe->isVisible()) {
            if (knopf) knopf->setChecked(false);
            Koordinateneingabe->hide();
            numerischeeingabe = 0;
            paneleingabe.fill(0);
        } else {
            if (knopf) knopf->setChecked(true);
            Tastatureingabeeinblenden();
            koordinateneingabeanpassen();
        }
        kreuzposx = kreuzposy = -1.0;
        eingabepause = 1;
        // x1eingabeEnter takes the Delete shortcut away and x1eingabeExit does not give it back,
        // so hiding the panel from within an edit would otherwise leave the shortcut off.
        shortcutsein();
    } catch (...) {
    }
}

void TFenster::Tastatureingabeeinblenden() {
    Koordinateneingabe->show();
    if (cursorbereichaktiv == 1) cursorclip(0);
}

void TFenster::Tastatureingabanaus1Click() {
    ToolButton83Click();
    kreuzposx = kreuzposy = -1.0;
}

// ---- OK, cancel and Enter ------------------------------------------------------------------

void TFenster::Button2Click() {
    // Like every command, OK only names its help topic in the help mode.
    if (kontexthilfeaktiv()) {
        hilfekontext = 1001;
        kontexthilfeaus();
        return;
    }
    try {
        // The values are taken before the step is asked for below, so the focus goes to the point
        // that is due after this entry.
        eingabeuebernehmen(Button2);
    } catch (...) {
    }
    const auto bereit = [](QWidget* w, QWidget* gruppe) {
        return w->isVisible() && w->isEnabled() && gruppe->isVisible();
    };
    // An edit takes the focus only if it and its box are visible and it is enabled. Otherwise the
    // focus is parked in the hidden field, and the keys go to the window.
    const auto fokus = [this, &bereit](QLineEdit* e, QGroupBox* g) {
        (bereit(e, g) ? static_cast<QWidget*>(e) : dummy)->setFocus();
    };
    // Steps 1 to 3 lead to the x edit of the box with the same number. Step 4 leads to y3eingabe,
    // but only for the six tools listed; with any other result the focus stays where it is.
    const int schritt = entscheidenderschritt();
    if (schritt == 1)
        fokus(x1eingabe, GroupBox1);
    else if (schritt == 2)
        fokus(x2eingabe, GroupBox2);
    else if (schritt == 3)
        fokus(x3eingabe, GroupBox3);
    else if (schritt == 4 && (aktwerkzeug == 5 || aktwerkzeug == 6 || aktwerkzeug == 11 ||
                              aktwerkzeug == 12 || aktwerkzeug == 19 || aktwerkzeug == 21))
        fokus(y3eingabe, GroupBox3);
    shortcutsein();
}

void TFenster::BitBtn2Click() {
    try {
        panelabbruchrouten();
    } catch (...) {
    }
    // Outside the try block, so the entries are emptied even when the cancel routing throws.
    paneleingabe.fill(0);
    // Clicks on the surface count again at once, not only after the next
    // step change lays the panel out.
    if (Koordinateneingabe->isVisible()) koordinateneingabeanpassen();
    shortcutsein();
}

void TFenster::Tastatur1Click() {
    // The two steps are independent: a visible panel takes Enter as OK, and after that
    // eingabetastepanels, if set, is asked too. If it returns true, the focus is parked in the
    // hidden field.
    if (Koordinateneingabe->isVisible()) Button2Click();
    if (eingabetastepanels && eingabetastepanels()) setdummyfocus();
}

// ---- Edits and switches ------------------------------------------------------------------------

void TFenster::x1eingabeEnter(QLineEdit* feld) {
    // While an edit has the focus, Delete must erase text rather than selected objects, so its
    // shortcut is taken away first. The cyan background marks the active edit until x1eingabeExit
    // restores it.
    shortcutsaus();
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    feld->setPalette(p);
}

// Restores the colour, checks the value and then steers the focus, so that Tab cycles between x
// and y of one point.
void TFenster::x1eingabeExit(QLineEdit* feld) {
    try {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        feld->setPalette(p);
        platform::eingabepruefen_edit(feld, -feldgrenze, feldgrenze);
        // When the old edit hears of the loss, Qt already reports the new owner of the focus. Null
        // means the focus left the program, and then nothing is steered.
        QWidget* jetzt = QApplication::focusWidget();
        // Parking the keys in the hidden field is no Tab to cycle back from.
        if (!jetzt || jetzt == Button2 || jetzt == BitBtn2 || jetzt == dummy) return;
        const auto bereit = [](QWidget* w) { return w->isVisible() && w->isEnabled(); };
        const auto zurueck = [&bereit](QLineEdit* x, QGroupBox* g) {
            if (bereit(x) && g->isVisible()) x->setFocus();
        };
        // Leaving y1eingabe returns to x1eingabe, so Tab runs x1, y1, x1. If the x edit cannot
        // take the focus, it stays where Tab put it; only the third point passes it to OK instead.
        if (feld == y1eingabe) zurueck(x1eingabe, GroupBox1);
        if (feld == y2eingabe) zurueck(x2eingabe, GroupBox2);
        if (feld == y3eingabe) {
            zurueck(x3eingabe, GroupBox3);
            if (!bereit(x3eingabe)) Button2->setFocus();
        }
        // With the matching y edit hidden or disabled the point needs just one value, so the focus
        // goes from x straight to OK.
        if (feld == x2eingabe && !bereit(y2eingabe)) Button2->setFocus();
        if (feld == x3eingabe && !bereit(y3eingabe)) Button2->setFocus();
    } catch (...) {
    }
}

void TFenster::x1eingabeChange(QLineEdit* feld) {
    // textChanged also fires when the program writes into an edit. The focus test keeps the
    // preview to the edit being typed in.
    if (feld->hasFocus()) eingabevorschau(feld);
    feld->update();
}

void TFenster::CheckBox1Click(QCheckBox* box) {
    // The panel is refitted first, so the test for a visible and enabled edit below sees the new
    // layout.
    koordinateneingabeanpassen();
    statuszeileaktualisieren();
    // Switches 1 and 3 belong to the first point, 4 and 5 to the second, and what remains, 6 and
    // 7, to the third.
    QLineEdit* x = box == CheckBox1 || box == CheckBox3   ? x1eingabe
                   : box == CheckBox4 || box == CheckBox5 ? x2eingabe
                                                          : x3eingabe;
    if (x->isVisible() && x->isEnabled()) x->setFocus();
}

void TFenster::KoordinateneingabeExit() {
    // Both values at -1.0 stand for no preview; clr is then spared. Otherwise the preview is
    // dropped and the values reset, so leaving the panel again does nothing more.
    if (vorschaux != -1.0 || vorschauy != -1.0) {
        clr();
        vorschaux = vorschauy = -1.0;
    }
}

// ---- Focus parking and the keys
// ------------------------------------------------------------------

void TFenster::setdummyfocus() {
    dummy->setFocus();
}

void TFenster::dummyExit() {
    try {
        // Without a focus widget the program itself has lost the focus, and the panel must not
        // claim it back.
        if (!Koordinateneingabe->isVisible() || !QApplication::focusWidget()) return;
        const std::pair<QLineEdit*, QGroupBox*> felder[] = {
            {x1eingabe, GroupBox1}, {x2eingabe, GroupBox2}, {x3eingabe, GroupBox3}};
        // The loop does not stop at the first hit, so the last ready point wins: with the first
        // and second ready, the focus ends in x2eingabe.
        for (const auto& [e, g] : felder)
            if (e->isEnabled() && e->isVisible() && g->isVisible()) e->setFocus();
    } catch (...) {
    }
}

void TFenster::loeschenkuerzelsetzen(const QString& taste) {
    // Only whether taste is empty matters: an empty text removes the shortcut, any other brings
    // back the key of the menu row.
    QAction* a = aktion(QStringLiteral("MarkiertenBereich1"));
    if (!a) return;
    // The key handed over is the one the menu row names ("Entf" is the
    // Delete key's name); the row keeps it as data.
    a->setShortcut(taste.isEmpty() ? QKeySequence() : befehlskuerzel(u"MarkiertenBereich1"));
}

// Only the menu item loses its key; loeschenkuerzel is left alone, so shortcutsein can hand the
// same value back.
void TFenster::shortcutsaus() {
    tastaturimfeld = 1;
    hookrufen(shellhooks.loeschenkuerzelsetzen, QString());
}

// Hands over loeschenkuerzel as it stands now, so if it has become empty in the meantime, Delete
// stays unassigned.
void TFenster::shortcutsein() {
    tastaturimfeld = 0;
    hookrufen(shellhooks.loeschenkuerzelsetzen, loeschenkuerzel);
}

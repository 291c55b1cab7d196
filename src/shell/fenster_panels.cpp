// The tool parameter panels on the group panels: one number field each
// (angle, ratio, count, distance, chamfer length, fillet radius, pieces,
// corners, coordinate rotation), shown while its tool is current, checked
// when it is left and kept in the variables of shell/panelwerte.h that the
// tools read. Also the undo-depth track bar and the exit of the rotate
// panel's angle field, which moves its track bar.
//
// Lengths are shown in user units: stored × einheitenfaktor × the scale of
// the current layer (the drawing scale when the layer has none).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "tools/zeichenfunktionen.h"

namespace {

// Read on each call instead of being cached, so limits and values computed later follow a change
// of aktplanteil.
double massstab() {
    return planteilmassstablesen(aktplanteil);
}

// Enter and leave of a field reach the window's handlers.
class Feldfokus : public QObject {
public:
    // In this file the parent is also the watched field, so Qt deletes the filter together with it
    // and the captured field pointer never outlives its use.
    Feldfokus(QObject* parent, std::function<void()> eintritt, std::function<void()> austritt)
        : QObject(parent), eintritt_(std::move(eintritt)), austritt_(std::move(austritt)) {}

protected:
    // Event filters run before the field's own event handling, so the callbacks act first.
    // Returning false lets the focus event go on to the field, which would otherwise never notice
    // that it gained or lost the focus.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) eintritt_();
        if (e->type() == QEvent::FocusOut) austritt_();
        return false;
    }

private:
    std::function<void()> eintritt_, austritt_;
};

// One row of the field table. A null beschriftung builds no caption. For the distance, chamfer and
// radius fields min and max are 0 here; their working range depends on unit and scale and is set
// by the init…panel methods before the panel is shown.
struct Feldangaben {
    const char* panel;
    const char* beschriftung;
    const char* feld;
    double min, max;
    int nachkomma;
    double start;
};

// The user value of a stored length and back.
double anzeigefaktor() {
    // Multiply a stored length by this to show it, divide to store it again. With einheitenfaktor
    // 0.1 and a scale of 100 the factor is 10, so a stored 2.5 is shown as 25. Either part may be
    // 0, so code that divides checks first.
    return einheitenfaktor * massstab();
}

// Sets the text colour explicitly along with the enabled state. Switching on writes plain black
// and does not bring back an earlier palette colour.
void grauschalten(platform::Spinfeld* feld, bool an) {
    feld->setEnabled(an);
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, an ? QColor(0, 0, 0) : QColor(192, 192, 192));
    feld->setPalette(p);
}

}  // namespace

// ---- Building -------------------------------------------------------------------------

void TFenster::panelsaufbauen() {
    // The group panels must exist, each with a layout, before panelsaufbauen runs: the lookups
    // below go by object name and their results are used directly.
    const auto gruppe = [this](const char* name) {
        return findChild<QWidget*>(QString::fromLatin1(name));
    };
    // Makes a named, hidden child in the group's layout. The name is what panelsfuerwerkzeug later
    // uses to show it for its tool.
    const auto panel = [&](const char* gruppenname, const char* name) {
        QWidget* g = gruppe(gruppenname);
        auto* p = new QWidget(g);
        p->setObjectName(QString::fromLatin1(name));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(4, 0, 4, 0);
        g->layout()->addWidget(p);
        p->hide();
        return p;
    };
    // Builds panel, caption, field and unit label in one go. Range and decimals are set before the
    // start value, so that value is already subject to them. The unit label exists only if it has
    // a name or a text, and only then is *einheit written; the init…panel methods use that pointer
    // to renew the unit.
    const auto feld = [&](const char* gruppenname, const Feldangaben& a, QLabel** einheit,
                          const char* einheitname, const QString& einheittext) {
        QWidget* p = panel(gruppenname, a.panel);
        if (a.beschriftung)
            p->layout()->addWidget(new QLabel(QString::fromUtf8(a.beschriftung), p));
        auto* f = new platform::Spinfeld(p);
        f->setObjectName(QString::fromLatin1(a.feld));
        f->setRange(a.min, a.max);
        f->setDecimals(a.nachkomma);
        f->setValue(a.start);
        f->setFixedWidth(70);
        p->layout()->addWidget(f);
        if (einheitname || !einheittext.isEmpty()) {
            auto* l = new QLabel(einheittext, p);
            if (einheitname) l->setObjectName(QString::fromLatin1(einheitname));
            p->layout()->addWidget(l);
            if (einheit) *einheit = l;
        }
        return f;
    };
    const QString grad = QStringLiteral("°"), prozent = QStringLiteral("%");
    FSpinEdit1 = feld(
        "Hilfslinienpanel",
        {"winkelpanel", "Winkel zur Referenzlinie:", "FSpinEdit1", 0, 180, 2, hilfslinienwinkel},
        nullptr, nullptr, grad);
    FSpinEdit2 =
        feld("Hilfslinienpanel",
             {"Teilerpanel", "Teilungsverhältnis:", "FSpinEdit2", 0, 0, 2, hilfslinienteilung},
             nullptr, nullptr, prozent);
    // Here hlanzahl is the window's field. A global of the same name holds the count, which is why
    // hlanzahlChange writes ::hlanzahl; lanzahl follows the same pattern.
    hlanzahl = feld("Hilfslinienpanel", {"Anzahlpanel", "Anzahl:", "hlanzahl", 1, 99, 0, 1},
                    nullptr, nullptr, {});
    FSpinEdit3 = feld(
        "Hilfslinienpanel",
        {"Abstandpanel", "Abstand zur Referenzlinie:", "FSpinEdit3", 0, 0, 4, hilfslinienabstand},
        &Label26, "Label26", einheitenname);
    FSpinEdit6 = feld(
        "Konstruieren1panel",
        {"Winkelpanel2", "Winkel zur Referenzlinie:", "FSpinEdit6", 0, 180, 2, konstruktionswinkel},
        nullptr, "Label27", grad);
    FSpinEdit7 =
        feld("Konstruieren1panel",
             {"Teilerpanel2", "Teilungsverhältnis:", "FSpinEdit7", 0, 0, 2, konstruktionsteilung},
             nullptr, "Label29", prozent);
    lanzahl = feld("Konstruieren1panel", {"Anzahlpanel2", "Anzahl:", "lanzahl", 1, 99, 0, 1},
                   nullptr, nullptr, {});
    FSpinEdit5 = feld("Konstruieren1panel",
                      {"Abstandpanel2", "Abstand zur Referenzlinie:", "FSpinEdit5", 0, 0, 4,
                       konstruktionsabstand},
                      &Label28, "Label28", einheitenname);
    FSpinEdit8 = feld("werkzeug1panel", {"fasenpanel", "Länge:", "FSpinEdit8", 0, 0, 4, 0},
                      &Label36, "Label36", einheitenname);
    FSpinEdit9 = feld("werkzeug1panel", {"Abrundenpanel", "Radius:", "FSpinEdit9", 0, 0, 4, 0},
                      &Label38, "Label38", einheitenname);
    // The cast is required: converting an integer variable to double inside braces is a narrowing
    // conversion and would not compile.
    FSpinEdit10 = feld("werkzeug1panel",
                       {"teilerpanel3", "Teilstücke:", "FSpinEdit10", 2, 100, 0,
                        static_cast<double>(teilstueckanzahl)},
                       nullptr, nullptr, {});
    FSpinEdit16 = feld("Linienpanel", {"Eckenpanel1", "Ecken:", "FSpinEdit16", 3, 99, 0, 6},
                       nullptr, nullptr, {});
    FSpinEdit17 = feld("Flaechen1panel", {"Eckenpanel2", "Ecken:", "FSpinEdit17", 3, 99, 0, 6},
                       nullptr, nullptr, {});
    FSpinEdit4 = feld("Nullpunktpanel", {"kdrehpanel", nullptr, "FSpinEdit4", -360, 360, 2, 0},
                      nullptr, "Label40", grad);

    // Controls of the trim and dimension panels that the tool start shows.
    QWidget* trimmen = gruppe("werkzeug1panel");
    auto* c15 = new QCheckBox(QStringLiteral("Eigenschaften übernehmen"), trimmen);
    c15->setObjectName(QStringLiteral("CheckBox15"));
    auto* r7 = new QRadioButton(QStringLiteral("Löschen"), trimmen);
    r7->setObjectName(QStringLiteral("RadioButton7"));
    r7->setChecked(true);
    auto* r8 = new QRadioButton(QStringLiteral("Ändern"), trimmen);
    r8->setObjectName(QStringLiteral("RadioButton8"));
    for (QWidget* w :
         {static_cast<QWidget*>(c15), static_cast<QWidget*>(r7), static_cast<QWidget*>(r8)}) {
        trimmen->layout()->addWidget(w);
        w->hide();
    }
    // The tools read the switches, never the widgets.
    c15->setChecked(eigenschaftenuebernehmen == 1);
    // Connected after the initial setChecked, so building the panel does not write the switch
    // back.
    connect(c15, &QCheckBox::toggled, this, [](bool an) { eigenschaftenuebernehmen = an ? 1 : 0; });
    // One connection serves both radio buttons. They share a parent and are therefore exclusive:
    // choosing RadioButton7 switches this one off, which sets teilaendern to 0.
    connect(r8, &QRadioButton::toggled, this, [](bool an) { teilaendern = an ? 1 : 0; });
    // Pen and line style of new objects on the trim and construction panels.
    auto* stift = new QComboBox(trimmen);
    stift->setObjectName(QStringLiteral("ComboBox10"));
    stift->setToolTip(QStringLiteral("Aktueller Zeichenstift"));
    // Entries run from 0 to 24 without gaps, so the index is the pen number and the handlers can
    // use it directly.
    for (int i = 0; i <= 24; ++i) stift->addItem(QString::number(i));
    trimmen->layout()->addWidget(stift);
    stift->hide();
    // activated comes only from a choice by the user, not from setCurrentIndex, so mirroring the
    // pen into this box does not run the handler.
    connect(stift, &QComboBox::activated, this, [this] { ComboBox10Click(); });
    // Both boxes list the types by linientypvonindex, so an index must go through the same
    // function to become a type again. The button's own box is captured, as linienstilgewaehlt
    // reads the choice from it.
    for (const auto& [gruppenname, name] : {std::pair{"werkzeug1panel", "ComboBox11"},
                                            std::pair{"Konstruieren1panel", "ComboBox7"}}) {
        QWidget* g = gruppe(gruppenname);
        auto* stil = new QComboBox(g);
        stil->setObjectName(QString::fromLatin1(name));
        stil->setToolTip(QStringLiteral("Aktueller Linienstil"));
        for (int i = 0; i < linienstilanzahl; ++i)
            stil->addItem(QString::number(linientypvonindex(i)));
        g->layout()->addWidget(stil);
        connect(stil, &QComboBox::activated, this, [this, stil] { linienstilgewaehlt(stil); });
    }
    // ComboBox11 belongs to certain trim tools and waits for panelsfuerwerkzeug; ComboBox7 stays
    // visible within its group.
    findChild<QWidget*>(QStringLiteral("ComboBox11"))->hide();

    // The pointer panel changes the pen and line style of the selection.
    QWidget* pfeil = gruppe("pfeilpanel");
    auto* parameter = new QWidget(pfeil);
    parameter->setObjectName(QStringLiteral("Parameterpanel"));
    auto* pl = new QHBoxLayout(parameter);
    pl->setContentsMargins(4, 0, 4, 0);
    pfeil->layout()->addWidget(parameter);
    auto* auswahlstift = new QComboBox(parameter);
    auswahlstift->setObjectName(QStringLiteral("ComboBox12"));
    auswahlstift->setToolTip(QStringLiteral("Zeichenstift ändern"));
    for (int i = 0; i <= 24; ++i) auswahlstift->addItem(QString::number(i));
    auto* auswahlstil = new QComboBox(parameter);
    auswahlstil->setObjectName(QStringLiteral("ComboBox13"));
    auswahlstil->setToolTip(QStringLiteral("Linienstil ändern"));
    // The selection's list has its own length and its own index mapping, separate from the one for
    // new objects. ComboBox13Change has to use the same mapping.
    for (int i = 0; i < auswahlstilanzahl; ++i)
        auswahlstil->addItem(QString::number(auswahllinientypvonindex(i)));
    pl->addWidget(auswahlstift);
    pl->addWidget(auswahlstil);
    connect(auswahlstift, &QComboBox::activated, this, [this] { ComboBox12Click(); });
    connect(auswahlstil, &QComboBox::activated, this, [this] { ComboBox13Change(); });

    QWidget* messen = gruppe("Messen1panel");
    auto* c17 = new QCheckBox(QStringLiteral("Auch Umfang angeben"), messen);
    c17->setObjectName(QStringLiteral("CheckBox17"));
    auto* summe = new QLabel(QStringLiteral("Gesamtmaß:"), messen);
    summe->setObjectName(QStringLiteral("maslabel"));
    auto* anzeige = new QLineEdit(messen);
    anzeige->setObjectName(QStringLiteral("Masanzeige"));
    anzeige->setFixedWidth(90);
    anzeige->setReadOnly(true);
    connect(c17, &QCheckBox::toggled, this, [](bool an) { umfangangeben = an ? 1 : 0; });
    // These start hidden. panelsfuerwerkzeug shows CheckBox17 for tool 313 and takes its state
    // from umfangangeben then.
    for (QWidget* w : {static_cast<QWidget*>(c17), static_cast<QWidget*>(summe),
                       static_cast<QWidget*>(anzeige)}) {
        messen->layout()->addWidget(w);
        w->hide();
    }

    // The nine presets of the coordinate rotation.
    QWidget* dreh = findChild<QWidget*>(QStringLiteral("kdrehpanel"));
    // The kdrehpanel looked up above is created together with FSpinEdit4, so the presets must be
    // built after that field. Each button hands its degrees to k.
    static constexpr struct {
        const char* name;
        int wert;
    } vorgaben[] = {{"SpeedButton8", -180}, {"SpeedButton5", -90}, {"SpeedButton6", -45},
                    {"SpeedButton7", -30},  {"SpeedButton13", 0},  {"SpeedButton9", 30},
                    {"SpeedButton10", 45},  {"SpeedButton11", 90}, {"SpeedButton12", 180}};
    for (const auto& v : vorgaben) {
        auto* b = new QToolButton(dreh);
        b->setObjectName(QString::fromLatin1(v.name));
        b->setText(QString::number(v.wert));
        dreh->layout()->addWidget(b);
        const double w = v.wert;
        connect(b, &QToolButton::clicked, this, [this, w] { k(w); });
    }

    // Enter, leave and change of the fields.
    const auto binden = [this](platform::Spinfeld* f, void (TFenster::*austritt)()) {
        // FSpinEdit1Enter serves every field and therefore gets the field as an argument, while
        // the exit handler is chosen per field.
        f->installEventFilter(new Feldfokus(
            f, [this, f] { FSpinEdit1Enter(f); },
            [this, f, austritt] {
                (this->*austritt)();
                // The field's own range applies on top of the check.
                f->setValue(f->value());
            }));
    };
    binden(FSpinEdit1, &TFenster::FSpinEdit1Exit);
    binden(FSpinEdit2, &TFenster::FSpinEdit2Exit);
    // The two count fields borrow this handler to have the shortcut restored. It checks
    // FSpinEdit2, not the counts; those are stored by hlanzahlChange and lanzahlChange as the text
    // changes.
    binden(hlanzahl, &TFenster::FSpinEdit2Exit);
    binden(lanzahl, &TFenster::FSpinEdit2Exit);
    binden(FSpinEdit3, &TFenster::FSpinEdit3Exit);
    binden(FSpinEdit5, &TFenster::FSpinEdit5Exit);
    binden(FSpinEdit6, &TFenster::FSpinEdit6Exit);
    binden(FSpinEdit7, &TFenster::FSpinEdit7Exit);
    binden(FSpinEdit8, &TFenster::FSpinEdit8Exit);
    binden(FSpinEdit9, &TFenster::FSpinEdit9Exit);
    binden(FSpinEdit10, &TFenster::FSpinEdit10Exit);
    // For these three FSpinEdit11Exit does no more than restore the shortcut, since it goes on
    // only for a sender named FSpinEdit11. Their values are taken over by the change connections
    // below.
    for (platform::Spinfeld* f : {FSpinEdit4, FSpinEdit16, FSpinEdit17})
        f->installEventFilter(new Feldfokus(
            f, [this, f] { FSpinEdit1Enter(f); },
            [this, f] {
                FSpinEdit11Exit(f);
                f->setValue(f->value());
            }));
    // The change handlers are connected after feld has set the start values, so building the
    // fields triggers none of them.
    connect(FSpinEdit4, &QLineEdit::textChanged, this, [this] { FSpinEdit4Change(); });
    connect(FSpinEdit5, &QLineEdit::textChanged, this, [this] { FSpinEdit5Change(); });
    connect(hlanzahl, &QLineEdit::textChanged, this, [this] { hlanzahlChange(); });
    connect(lanzahl, &QLineEdit::textChanged, this, [this] { lanzahlChange(); });
    // Stored as shown, in user units, without dividing by anzeigefaktor. panelfelderfuellen puts
    // it back in the same way.
    connect(FSpinEdit3, &QLineEdit::textChanged, this,
            [this] { hilfslinienabstand = FSpinEdit3->value(); });
    connect(FSpinEdit10, &QLineEdit::textChanged, this,
            [this] { teilstueckanzahl = static_cast<int>(std::nearbyint(FSpinEdit10->value())); });
    // textChanged fires while the user is still typing, so the number may be incomplete. On the
    // way to 12 the text is 1 for a moment; the clamp stores 3 until the second digit arrives, so
    // the tools never see fewer than three corners.
    connect(FSpinEdit16, &QLineEdit::textChanged, this, [this] {
        eckenzahl = static_cast<std::uint8_t>(
            std::clamp<int>(static_cast<int>(std::nearbyint(FSpinEdit16->value())), 3, 99));
    });
    connect(FSpinEdit17, &QLineEdit::textChanged, this, [this] {
        flaecheneckenzahl =
            std::clamp<int>(static_cast<int>(std::nearbyint(FSpinEdit17->value())), 3, 99);
    });

    // The undo depth beside the main tool bar's commands.
    TrackBar2 = new QSlider(Qt::Vertical, this);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setToolTip(QStringLiteral("Undospeichereinstellung"));
    // The positions stand for the depths 100, 50 and 10, see TrackBar2Change.
    TrackBar2->setRange(1, 3);
    TrackBar2->setFixedHeight(30);
    // A vertical slider normally has its minimum at the bottom. Inverted, position 1, the greatest
    // depth, is at the top.
    TrackBar2->setInvertedAppearance(true);
    if (auto* standard = findChild<QWidget*>(QStringLiteral("Standardleiste")))
        static_cast<QToolBar*>(standard)->addWidget(TrackBar2);
    // Takes the position from undotiefe before the handler is connected, so the start does not
    // change the depth.
    undoreglersetzen();
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
}

// ---- Pen and line-style combos -----------------------------------------------------------------

void TFenster::ComboBox10Click() {
    // currentIndex is -1 when nothing is chosen; max turns that into pen 0 before the cast to an
    // unsigned byte, where it would become 255.
    const auto* quelle = findChild<QComboBox*>(QStringLiteral("ComboBox10"));
    aktstift = static_cast<std::uint8_t>(std::max(0, quelle->currentIndex()));
    // The pen boxes of several panels show the same current pen. Those not found are skipped, and
    // the blocker keeps the mirrored index from setting off their signals.
    for (const char* n : {"ComboBox3", "ComboBox9", "ComboBox4", "ComboBox10"})
        if (auto* c = findChild<QComboBox*>(QString::fromLatin1(n))) {
            const QSignalBlocker sperre(c);
            c->setCurrentIndex(aktstift);
        }
}

// Shared by the line-style boxes: whichever one the user changed is the source, and the others are
// brought to the same index with their signals blocked.
void TFenster::linienstilgewaehlt(QComboBox* quelle) {
    const int index = std::max(0, quelle->currentIndex());
    aktlinientyp = static_cast<std::int16_t>(index + 1);
    for (const char* n : {"ComboBox6", "ComboBox7", "ComboBox11", "ComboBox20"})
        if (auto* c = findChild<QComboBox*>(QString::fromLatin1(n))) {
            const QSignalBlocker sperre(c);
            c->setCurrentIndex(index);
        }
    // The index is only a place in the list. This mapping gives the type that remains current when
    // the method returns.
    aktlinientyp = static_cast<std::int16_t>(linientypvonindex(index));
}

void TFenster::ComboBox7Change() {
    linienstilgewaehlt(findChild<QComboBox*>(QStringLiteral("ComboBox7")));
}

void TFenster::ComboBox11Change() {
    linienstilgewaehlt(findChild<QComboBox*>(QStringLiteral("ComboBox11")));
}

// The selection gets the attribute; the current one stays as it was.
void TFenster::auswahlattributsetzen(const std::function<void()>& setzen) {
    // The setters take no value as argument: the callers put the new pen or type into the current
    // attribute before the call and restore it afterwards. aktwerkzeug is likewise lent out as 902
    // just for setzen and is back before the drawing is redrawn.
    if (griffeangezeigt == 1) objektgrenzen();
    const std::uint16_t werkzeug = aktwerkzeug;
    aktwerkzeug = 902;
    setzen();
    aktwerkzeug = werkzeug;
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::ComboBox12Click() {
    // The old pen is kept because aktstift carries the new one to auswahlstiftsetzen. Without the
    // restore, recolouring the selection would also change the pen for new objects.
    const std::uint8_t stift = aktstift;
    aktstift = static_cast<std::uint8_t>(
        std::max(0, findChild<QComboBox*>(QStringLiteral("ComboBox12"))->currentIndex()));
    auswahlattributsetzen([] { auswahlstiftsetzen(); });
    aktstift = stift;
}

void TFenster::ComboBox13Change() {
    // Same exchange as for the pen, with the type taken from the selection's own index mapping.
    const std::int16_t typ = aktlinientyp;
    aktlinientyp = static_cast<std::int16_t>(auswahllinientypvonindex(
        std::max(0, findChild<QComboBox*>(QStringLiteral("ComboBox13"))->currentIndex())));
    auswahlattributsetzen([] { hookrufen(auswahllinientypsetzenaufruf); });
    aktlinientyp = typ;
}

// ---- Shown per tool -------------------------------------------------------------------------

void TFenster::panelsfuerwerkzeug() {
    const std::uint16_t w = aktwerkzeug;
    const auto ist = [w](std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == w) return true;
        return false;
    };
    // FSpinEdit1 is the first field panelsaufbauen makes and stands for all of them: while it is
    // null there are no panels to switch.
    if (!FSpinEdit1) return;
    panelzeigen(u"CheckBox17", w == 313);
    if (auto* c17 = findChild<QCheckBox*>(QStringLiteral("CheckBox17")); c17 && w == 313)
        c17->setChecked(umfangangeben == 1);
    panelzeigen(u"winkelpanel", w == 804);
    panelzeigen(u"Winkelpanel2", w == 209);
    // Here the variable follows the field, so the tool starts with the angle that is displayed.
    if (w == 209) konstruktionswinkel = FSpinEdit6->value();
    panelzeigen(u"Teilerpanel", w == 806);
    panelzeigen(u"Anzahlpanel", w == 806);
    panelzeigen(u"Teilerpanel2", w == 210);
    panelzeigen(u"Anzahlpanel2", w == 210);
    // The init methods run before their panel is shown, so that unit text and limits fit the
    // current unit and layer scale. The same order holds for the panels below.
    if (ist({807, 812})) initabstandpanel();
    panelzeigen(u"Abstandpanel", ist({807, 812}));
    if (ist({208, 213})) initabstandpanel2();
    panelzeigen(u"Abstandpanel2", ist({208, 213}));
    if (w == 103) initfasenpanel();
    panelzeigen(u"fasenpanel", w == 103);
    if (w == 102) initabrundenpanel();
    panelzeigen(u"Abrundenpanel", w == 102);
    panelzeigen(u"CheckBox15", false);
    panelzeigen(u"CheckBox15", ist({102, 103}));
    panelzeigen(u"teilerpanel3", w == 123);
    panelzeigen(u"ComboBox10", ist({102, 103, 126, 127}));
    panelzeigen(u"ComboBox11", ist({102, 103, 126, 127}));
    panelzeigen(u"RadioButton7", ist({126, 127}));
    panelzeigen(u"RadioButton8", ist({126, 127}));
    panelzeigen(u"CheckBox16", false);
    gruppensichtbarkeit();
}

void TFenster::gruppensichtbarkeit() {
    // What the last tool of a group makes is switched on when it is hidden.
    struct Gruppe {
        // The entries point to the globals, so a row compares the value of the moment and can
        // switch the group on through zeigen.
        const std::int32_t* slot;
        std::uint8_t* zeigen;
        const char16_t* knopf;
    };
    const Gruppe gruppen[] = {
        {&letzteswerkzeughilfslinien, &hilfslinienzeigen, u"ToolButton12"},
        {&letzteswerkzeugverlauf, &verlaeufezeigen, u"ToolButton152"},
        {&letzteswerkzeugtext, &beschriftungenzeigen, u"ToolButton16"},
        {&letzteswerkzeugbemassung, &vermassungzeigen, u"ToolButton17"},
        {&letzteswerkzeugbitmap, &bitmapszeigen, u"ToolButton18"},
    };
    bool geaendert = false;
    // If the current tool is the one in letzteswerkzeugtext and beschriftungenzeigen is 0, it
    // becomes 1 and ToolButton16 is set. Groups already visible are left alone, and the drawing is
    // redrawn once at the end, only if something changed.
    for (const Gruppe& g : gruppen)
        if (aktwerkzeug == *g.slot && *g.zeigen == 0) {
            *g.zeigen = 1;
            knopfsetzen(g.knopf, true);
            geaendert = true;
        }
    if (geaendert) Figurzeichnen();
}

// The limit is 100000 in stored units, either side of the reference line; with a factor of 10 the
// field accepts ±1000000. Only the range is renewed, the number in the field is not converted.
void TFenster::initabstandpanel() {
    Label26->setText(einheitenname);
    const double g = 100000.0 * anzeigefaktor();
    FSpinEdit3->setRange(-g, g);
}

// Like initabstandpanel, but with a limit of 10000 stored units.
void TFenster::initabstandpanel2() {
    Label28->setText(einheitenname);
    const double g = 10000.0 * anzeigefaktor();
    FSpinEdit5->setRange(-g, g);
}

// The range is set before the value, which would otherwise be measured against the limits of the
// previous unit or scale. With a factor of 10 a fasenlaenge of 0.5 is shown as 5, within 0.1 to
// 10000.
void TFenster::initfasenpanel() {
    Label36->setText(einheitenname);
    const double fs = anzeigefaktor();
    FSpinEdit8->setRange(0.01 * fs, 1000.0 * fs);
    FSpinEdit8->setValue(fasenlaenge * fs);
}

// Same order and limits as initfasenpanel, for abrundungsradius.
void TFenster::initabrundenpanel() {
    Label38->setText(einheitenname);
    const double fs = anzeigefaktor();
    FSpinEdit9->setRange(0.01 * fs, 1000.0 * fs);
    FSpinEdit9->setValue(abrundungsradius * fs);
}

// ---- Enter and exit -------------------------------------------------------------------------

void TFenster::panelkuerzel(bool an) {
    // Called with false on entering a field and with true on leaving. Both the text-field flag and
    // the delete shortcut depend on the pair being complete, so each exit handler calls it first,
    // ahead of any early return.
    tastenbeitextfeld = an ? 0 : 1;
    hookrufen(shellhooks.loeschenkuerzelsetzen, an ? loeschenkuerzel : QString());
}

void TFenster::FSpinEdit1Enter(platform::Spinfeld* feld) {
    // Clears spinsperre so that FSpinEdit4Change responds again. The value on entry is kept as a
    // property of the field itself, so each field has its own, while panelwertgesichert is a
    // single flag for all.
    spinsperre = 0;
    feld->setProperty("eintrittswert", static_cast<double>(feld->value()));
    panelwertgesichert = 1;
    panelkuerzel(false);
}

bool TFenster::panelfeldzuruecksetzen() {
    // Puts back the value the focused field had on entry: entered at 45 and changed to 60, it
    // shows 45 again. Returns true only if it handled a field, so a caller can tell whether there
    // was anything to reset.
    if (panelwertgesichert != 1) return false;
    auto* feld = dynamic_cast<platform::Spinfeld*>(QApplication::focusWidget());
    if (!feld) return false;
    const QVariant wert = feld->property("eintrittswert");
    if (wert.isValid()) feld->setValue(wert.toDouble());
    // Value first, then focus: moving the focus away runs the field's exit handler, which has to
    // find the restored value. With the flag cleared, a second call returns false until a field is
    // entered again.
    panelwertgesichert = 0;
    if (auto* dummy = findChild<QWidget*>(QStringLiteral("dummy")))
        dummy->setFocus();
    else
        setFocus();
    return true;
}

namespace {
// The exit check of a field: arithmetic, clamp, four decimals, then the
// field's own range.
float geprueft(platform::Spinfeld* f, double min, double max) {
    // The caller's limits are applied first. Setting the field to its own value afterwards brings
    // in the range given by setRange, so the narrower of the two decides what is returned.
    platform::eingabepruefen_spin(f, min, max);
    f->setValue(f->value());
    return f->value();
}
}  // namespace

// The limits here are wider than the 0 to 180 the field was built with: 200 passes the first step
// and ends as 180.
void TFenster::FSpinEdit1Exit() {
    panelkuerzel(true);
    hilfslinienwinkel = geprueft(FSpinEdit1, -360, 360);
}

void TFenster::FSpinEdit6Exit() {
    panelkuerzel(true);
    konstruktionswinkel = geprueft(FSpinEdit6, -360, 360);
}

void TFenster::FSpinEdit2Exit() {
    panelkuerzel(true);
    hilfslinienteilung = geprueft(FSpinEdit2, 0, 100000);
}

// konstruktionsteiler has to be kept in step, because panelfelderfuellen refills both the field
// and konstruktionsteilung from it.
void TFenster::FSpinEdit7Exit() {
    panelkuerzel(true);
    konstruktionsteilung = geprueft(FSpinEdit7, 0, 100);
    konstruktionsteiler = konstruktionsteilung;
}

// Turns the shown length back into a stored one: with einheitenfaktor 0.1 and a scale of 100, an
// entry of 25 gives 25 / 100 / 0.1 = 2.5. If either is 0 the division is skipped and fasenlaenge
// keeps its value.
void TFenster::FSpinEdit8Exit() {
    panelkuerzel(true);
    const double f = einheitenfaktor, s = massstab();
    if (f == 0.0 || s == 0.0) return;
    fasenlaenge = geprueft(FSpinEdit8, 0.01 * f * s, 10000.0 * f * s) / s / f;
}

// Same conversion and zero check as for the chamfer length.
void TFenster::FSpinEdit9Exit() {
    panelkuerzel(true);
    const double f = einheitenfaktor, s = massstab();
    if (f == 0.0 || s == 0.0) return;
    abrundungsradius = geprueft(FSpinEdit9, 0.01 * f * s, 10000.0 * f * s) / s / f;
}

// Rounds the checked entry to whole pieces. teilstueckanzahl is not written here but by the
// textChanged connection.
void TFenster::FSpinEdit10Exit() {
    panelkuerzel(true);
    FSpinEdit10->setValue(std::nearbyint(geprueft(FSpinEdit10, 2, 100)));
}

// The distance is already stored on each change, so leaving only restores the shortcut; the focus
// filter then applies the field's range.
void TFenster::FSpinEdit3Exit() {
    panelkuerzel(true);
}

void TFenster::FSpinEdit5Exit() {
    panelkuerzel(true);
}

// Bound to several fields, but only FSpinEdit11 moves TrackBar4; any other sender stops after the
// shortcut.
void TFenster::FSpinEdit11Exit(QObject* Sender) {
    panelkuerzel(true);
    if (!Sender || Sender->objectName() != QLatin1String("FSpinEdit11")) return;
    auto* feld = qobject_cast<QLineEdit*>(Sender);
    auto* regler = findChild<QSlider*>(QStringLiteral("TrackBar4"));
    if (!feld || !regler) return;
    // The field holds either separator until its own check ran.
    bool ok = false;
    QString t = feld->text();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double a = t.toDouble(&ok);
    if (!ok) return;
    // Moving the slider would make TrackBar4Change write its whole-number position back into the
    // field, and an entry of 45.5 would lose its fraction. The flag stops that echo.
    drehwinkelaenderung = 1;
    regler->setValue(drehreglerposition(a));
    drehwinkelaenderung = 0;
}

// The opposite direction, from slider to field. It does nothing while FSpinEdit11Exit is moving
// the slider.
void TFenster::TrackBar4Change() {
    if (drehwinkelaenderung == 1) return;
    auto* regler = findChild<QSlider*>(QStringLiteral("TrackBar4"));
    auto* feld = findChild<QLineEdit*>(QStringLiteral("FSpinEdit11"));
    if (!regler || !feld) return;
    if (auto* spin = dynamic_cast<platform::Spinfeld*>(feld))
        spin->setValue(regler->value());
    else
        feld->setText(QString::number(regler->value()));
}

// ---- Changes ----------------------------------------------------------------------------------

void TFenster::FSpinEdit4Change() {
    if (spinsperre == 1) return;
    const float w = FSpinEdit4->value();
    benutzerwinkel = w;
    // The grid takes the angle only while rastermitdrehen is 1; otherwise it keeps its own.
    if (rastermitdrehen == 1) rasterwinkel = w;
    QAction* lineal = aktion(QStringLiteral("Lineal1"));
    if (w != 0.0f) {
        // The rulers are switched off before their action is disabled, since a disabled QAction
        // ignores trigger. Without an action the flag is cleared directly. Back at 0 the action is
        // enabled again, but the rulers stay off until the user calls them.
        if (linealzeigen == 1) {
            if (lineal) {
                lineal->trigger();
            } else {
                linealzeigen = 0;
                linealesichtbar();
            }
        }
        if (lineal) lineal->setEnabled(false);
    } else if (lineal) {
        lineal->setEnabled(true);
    }
    Figurzeichnen();
}

// Only sets the field. The user angle, the grid and the redraw follow through textChanged and
// FSpinEdit4Change.
void TFenster::k(double winkel) {
    FSpinEdit4->setValue(winkel);
}

// Keeps the distance twice: as shown, and in stored units for konstruktionsabstandgespeichert.
// With a factor of 10, an entry of 50 stores 5; a factor of 0 leaves the stored one unchanged.
void TFenster::FSpinEdit5Change() {
    konstruktionsabstand = FSpinEdit5->value();
    const double fs = anzeigefaktor();
    if (fs != 0.0) konstruktionsabstandgespeichert = konstruktionsabstand / fs;
}

void TFenster::hlanzahlChange() {
    ::hlanzahl = static_cast<int>(std::nearbyint(hlanzahl->value()));
    // The ratio can be edited only with a count of 1; from 2 on its field is disabled and greyed.
    grauschalten(FSpinEdit2, ::hlanzahl == 1);
}

void TFenster::lanzahlChange() {
    ::lanzahl = static_cast<int>(std::nearbyint(lanzahl->value()));
    grauschalten(FSpinEdit7, ::lanzahl == 1);
}

// ---- Undo depth
// ----------------------------------------------------------------------------------

void TFenster::TrackBar2Change() {
    // While context help is active, moving the slider asks for its help topic and undotiefe keeps
    // its value.
    hilfekontext = TrackBar2->property("Tag").toInt();
    if (kontexthilfeaktiv()) {
        if (hilfethemazeigen) hilfethemazeigen(hilfekontext);
        return;
    }
    static constexpr std::int8_t tiefen[] = {100, 50, 10};
    // Position 2 gives index 1 and so a depth of 50. The clamp keeps the index inside the table,
    // and 100 still fits the signed byte.
    undotiefe = tiefen[std::clamp(TrackBar2->value(), 1, 3) - 1];
}

void TFenster::panelfelderfuellen() {
    // Blocked signals keep the change handlers from storing the values again while they are being
    // filled in.
    const QSignalBlocker a(FSpinEdit1), b(FSpinEdit2), c(FSpinEdit3), d(FSpinEdit5), e(FSpinEdit6),
        f(FSpinEdit7);
    FSpinEdit1->setValue(hilfslinienwinkel);
    FSpinEdit2->setValue(hilfslinienteilung);
    FSpinEdit3->setValue(hilfslinienabstand);
    FSpinEdit5->setValue(konstruktionsabstand);
    FSpinEdit6->setValue(konstruktionswinkel);
    // konstruktionsteiler is the leading value here and overwrites konstruktionsteilung before the
    // field is set.
    konstruktionsteilung = static_cast<float>(konstruktionsteiler);
    FSpinEdit7->setValue(konstruktionsteilung);
}

void TFenster::undoreglersetzen() {
    if (!TrackBar2) return;
    const QSignalBlocker sperre(TrackBar2);
    // The reverse of TrackBar2Change, by thresholds: a depth of 70 shows position 2, anything
    // below 50 position 3. With the signals blocked, that 70 is not replaced by the 50 of its
    // position.
    TrackBar2->setValue(undotiefe >= 100 ? 1 : undotiefe >= 50 ? 2 : 3);
}

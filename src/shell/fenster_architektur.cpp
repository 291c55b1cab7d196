// The architecture panel: the sizes of walls, doors and windows in the
// drawing unit, the pens and line styles of the architecture tools, filled
// or hatched walls, the wall's reference side and the hatch catalog; the
// group button that opens it, and the two hidden commands "Mauerseite
// wechseln" (Ctrl+M) and "Wände berechnen".
//
// The tools read wanddicke, tuerbreite, fensterbreite, the pens and styles
// (files/einstellungsgruppen.h) and mauerbezug (dimensions/architektur.h),
// never the widgets.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

#include "dimensions/architektur.h"
#include "dimensions/wandroutinen.h"
#include "dimensions/wandverschmelzen.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/global.h"
#include "model/zahltexte.h"
#include "shell/befehlstabellen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"

namespace {

QComboBox* box(const TFenster& f, const char* name) {
    return f.findChild<QComboBox*>(QString::fromLatin1(name));
}

bool wandwerkzeug() {
    return aktwerkzeug == 701 || aktwerkzeug == 702;
}

// A size typed in the drawing unit, in mm; the fallback when the text is no
// number (the box keeps what was typed).
void groesselesen(const QString& text, double& mm, double ersatz) {
    if (text.isEmpty()) return;
    try {
        const double wert = textzuzahl(text) / einheitenfaktor;
        mm = std::isfinite(wert) ? wert : ersatz;
    } catch (const Konvertierungsfehler&) {
        mm = ersatz;
    }
}

// The items (mm) of a size box shown in the drawing unit, its hint and text.
void groessenbox(QComboBox* b, std::initializer_list<double> vorgaben, const QString& hinweis,
                 double mm) {
    if (!b) return;
    const QSignalBlocker still(b);
    b->clear();
    for (double v : vorgaben) b->addItem(allgemeinerzahltext(v * einheitenfaktor));
    b->setToolTip(hinweis + einheitenname);
    b->setEditText(allgemeinerzahltext(mm * einheitenfaktor));
}

}  // namespace

void TFenster::architekturpanelaufbauen() {
    QWidget* g = findChild<QWidget*>(QStringLiteral("Architekturpanel"));
    if (!g || !g->layout()) return;
    QLayout* l = g->layout();
    const auto neu = [&](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        l->addWidget(w);
        return w;
    };
    const auto groesse = [&](const char* name, const QString& hinweis, double& mm, double ersatz) {
        auto* b = neu(new QComboBox(g), name);
        b->setEditable(true);
        b->setToolTip(hinweis);
        b->setFixedWidth(80);
        connect(b, &QComboBox::editTextChanged, this,
                [&mm, ersatz](const QString& t) { groesselesen(t, mm, ersatz); });
        return b;
    };
    groesse("ComboBox14", QStringLiteral("Wandstärke in cm"), wanddicke, 365.0);
    groesse("ComboBox16", QStringLiteral("Türbreite in cm"), tuerbreite, 1010.0)->hide();
    groesse("ComboBox17", QStringLiteral("Fensterbreite in cm"), fensterbreite, 1260.0)->hide();

    auto* stift = neu(new QComboBox(g), "ComboBox15");
    stift->setToolTip(QStringLiteral("Aktueller Zeichenstift"));
    for (int i = 0; i <= 24; ++i) stift->addItem(QString::number(i));
    connect(stift, &QComboBox::activated, this, [](int i) {
        const auto s = static_cast<std::uint8_t>(std::max(0, i));
        switch (aktwerkzeug) {
            case 701:
            case 702:
                wandstift = s;
                break;
            case 703:
                nischenstift = s;
                break;
            case 704:
                tuerstift = s;
                break;
            case 705:
                fensterstift = s;
                break;
            default:
                break;
        }
    });
    auto* stil = neu(new QComboBox(g), "ComboBox18");
    stil->setToolTip(QStringLiteral("Aktueller Linienstil"));
    for (int i = 0; i < linienstilanzahl; ++i) stil->addItem(QString::number(linientypvonindex(i)));
    connect(stil, &QComboBox::activated, this, [](int i) {
        (wandwerkzeug() ? wandstil : nischenstil) = static_cast<std::uint8_t>(std::max(0, i) + 1);
    });
    auto* bruestung = neu(new QComboBox(g), "ComboBox19");
    bruestung->setToolTip(QStringLiteral("Zeichenstift für Brüstungslinien"));
    for (int i = 0; i <= 24; ++i) bruestung->addItem(QString::number(i));
    bruestung->hide();
    connect(bruestung, &QComboBox::activated, this,
            [](int i) { bruestungsstift = static_cast<std::uint8_t>(std::max(0, i)); });

    auto* gefuellt = neu(new QRadioButton(QStringLiteral("gefüllt"), g), "RadioButton5");
    auto* schraffiert = neu(new QRadioButton(QStringLiteral("schraffiert"), g), "RadioButton6");
    gefuellt->setChecked(true);
    connect(gefuellt, &QRadioButton::clicked, this, [] { wandschraffiert = 0; });
    connect(schraffiert, &QRadioButton::clicked, this, [] { wandschraffiert = 1; });

    auto* bezug = neu(new QGroupBox(QStringLiteral("Bezugspunkt"), g), "RadioGroup1");
    auto* bl = new QHBoxLayout(bezug);
    bl->setContentsMargins(4, 0, 4, 0);
    auto* knoepfe = new QButtonGroup(bezug);
    knoepfe->setObjectName(QStringLiteral("RadioGroup1Knoepfe"));
    int i = 0;
    for (const char* t : {"Links", "Mitte", "Rechts"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), bezug);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        bl->addWidget(r);
        knoepfe->addButton(r, i++);
    }
    knoepfe->button(1)->setChecked(true);
    connect(knoepfe, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });

    auto* panel22 = neu(new QWidget(g), "Panel22");
    auto* pl = new QHBoxLayout(panel22);
    pl->setContentsMargins(4, 0, 4, 0);
    auto* katalog = new QCheckBox(QStringLiteral("Schraffurkatalog "), panel22);
    katalog->setObjectName(QStringLiteral("CheckBox11"));
    katalog->setChecked(true);
    pl->addWidget(katalog);
    connect(katalog, &QCheckBox::clicked, this, [this] { CheckBox11Click(); });
}

void TFenster::archi_init() {
    if (wanddicke == 0) wanddicke = 365.0;
    groessenbox(box(*this, "ComboBox14"), {365, 300, 240, 175, 115, 100},
                QStringLiteral("Wandstärke in "), wanddicke);
    groessenbox(box(*this, "ComboBox16"), {1135, 1010, 885, 760, 635},
                QStringLiteral("Türbreite in "), tuerbreite);
    groessenbox(box(*this, "ComboBox17"),
                {2010, 1885, 1760, 1635, 1510, 1385, 1260, 1135, 1010, 885, 760, 635, 510, 385},
                QStringLiteral("Fensterbreite in "), fensterbreite);
}

void TFenster::ToolButton76Click() {
    const Gruppenknopf* zeile = nullptr;
    for (const Gruppenknopf& g : gruppenknoepfe())
        if (std::u16string_view(g.name) == u"Toolbutton76") zeile = &g;
    if (!zeile) return;
    if (kontexthilfeaktiv()) return gruppenknopfklick(*zeile);  // shows the help topic
    archi_init();
    gruppenknopfklick(*zeile);
    QComboBox* stift = box(*this, "ComboBox15");
    QComboBox* stil = box(*this, "ComboBox18");
    if (stift && stil) {
        const QSignalBlocker s1(stift), s2(stil);
        if (wandwerkzeug()) {
            stift->setCurrentIndex(wandstift);
            stil->setCurrentIndex(wandstil - 1);
        } else if (aktwerkzeug == 704) {
            stift->setCurrentIndex(tuerstift);
        } else if (aktwerkzeug == 705) {
            stift->setCurrentIndex(fensterstift);
        }
    }
    if (QComboBox* b = box(*this, "ComboBox19")) {
        const QSignalBlocker still(b);
        b->setCurrentIndex(bruestungsstift);
    }
    if (auto* r = findChild<QRadioButton*>(QStringLiteral("RadioButton5")))
        wandschraffiert = r->isChecked() ? 0 : 1;
    if (Schraffurpanel && !Schraffurpanel->isVisible()) CheckBox11Click();
}

void TFenster::CheckBox11Click() {
    auto* katalog = findChild<QCheckBox*>(QStringLiteral("CheckBox11"));
    if (!katalog || !Schraffurpanel) return;
    const bool an = katalog->isChecked();
    Schraffurpanel->setVisible(an);
    if (an && schraffurlistbox) {
        const QSignalBlocker still(schraffurlistbox);
        schraffurlistbox->clear();
        schraffurlistbox->addItems(schraffurnamenliste);
        schraffurlistbox->setCurrentRow(schraffurlistenindex);
    }
}

void TFenster::RadioGroup1Click() {
    if (!wandwerkzeug()) return;
    auto* knoepfe = findChild<QButtonGroup*>(QStringLiteral("RadioGroup1Knoepfe"));
    if (!knoepfe) return;
    static constexpr std::uint8_t seite[] = {1, 0, 2};  // Links, Mitte, Rechts
    const int i = knoepfe->checkedId();
    if (i >= 0 && i <= 2) mauerbezug = seite[i];
}

void TFenster::Mauerseitewechsell1Click() {
    if (!wandwerkzeug()) return;
    mauerbezug = static_cast<std::uint8_t>(mauerbezug >= 2 ? 0 : mauerbezug + 1);
    if (auto* knoepfe = findChild<QButtonGroup*>(QStringLiteral("RadioGroup1Knoepfe"))) {
        static constexpr int knopf[] = {1, 0, 2};  // middle, left, right
        knoepfe->button(knopf[mauerbezug])->setChecked(true);
    }
}

void TFenster::Wndeberechnen1Click() {
    waendegeaendert.fill(1);
    waendeberechnen();
}

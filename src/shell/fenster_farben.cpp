// The colour palette of the main window: the swatches, the two current
// colours, swapping them, loading and saving palette files, and the enable
// state by tool group. A colour chosen while objects are selected goes to
// the selection as one undo step.
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "edit/auswahlattribute.h"
#include "files/einstellungsgruppen.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

namespace {

// Put into hilfekontext by the click handlers when context help is active; the click then does
// nothing else.
constexpr int palettenhilfe = 4;

// The accessible name falls back to the object name when there is no hint, as for the swap button.
QToolButton* knopf(QWidget* eltern, const QString& name, const QString& hinweis, QSize groesse) {
    auto* k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setToolTip(hinweis);
    k->setAccessibleName(hinweis.isEmpty() ? name : hinweis);
    k->setFixedSize(groesse);
    return k;
}

}  // namespace

// Has to run before the other palette methods can act: refreshpalette() and farbfelderfaerben()
// test for missing fields and return at once. The widgets come first, then their colours, and last
// the hook through which other code can ask for a repaint.
void TFenster::farbpaletteaufbauen() {
    auto* leiste = new QToolBar(QStringLiteral("Farben"), this);
    leiste->setObjectName(QStringLiteral("Farbleiste"));
    addToolBar(Qt::LeftToolBarArea, leiste);
    auto* rahmen = new QWidget(leiste);
    auto* spalte = new QVBoxLayout(rahmen);
    spalte->setContentsMargins(1, 1, 1, 1);
    spalte->setSpacing(1);
    auto* laden = knopf(rahmen, QStringLiteral("SpeedButton1"), QStringLiteral("Farbpalette laden"),
                        {60, 29});
    auto* speichern = knopf(rahmen, QStringLiteral("SpeedButton2"),
                            QStringLiteral("Farbpalette speichern"), {60, 29});
    laden->setText(QStringLiteral("Laden"));
    speichern->setText(QStringLiteral("Sichern"));
    connect(laden, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(speichern, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    spalte->addWidget(laden);
    spalte->addWidget(speichern);

    auto* aktuell = new QWidget(rahmen);
    auto* zeile = new QHBoxLayout(aktuell);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(1);
    Primaerfarbe = new Farbfeld(QStringLiteral("Primaerfarbe"), aktuell);
    Primaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe für  Linien"));
    Primaerfarbe->setFixedSize(22, 29);
    auto* tauschen = knopf(aktuell, QStringLiteral("SpeedButton3"), QString(), {16, 29});
    tauschen->setText(QStringLiteral("↔"));
    Sekundaerfarbe = new Farbfeld(QStringLiteral("Sekundaerfarbe"), aktuell);
    Sekundaerfarbe->setToolTip(QStringLiteral("Aktuelle Zeichenfarbe für Flächen"));
    Sekundaerfarbe->setFixedSize(20, 29);
    zeile->addWidget(Primaerfarbe);
    zeile->addWidget(tauschen);
    zeile->addWidget(Sekundaerfarbe);
    spalte->addWidget(aktuell);
    connect(tauschen, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    Primaerfarbe->klick = [this] { PrimaerfarbeClick(); };
    Sekundaerfarbe->klick = [this] { SekundaerfarbeClick(); };
    Primaerfarbe->druck = [this](Qt::MouseButton b) { PrimaerfarbeMouseDown(b); };
    Sekundaerfarbe->druck = [this](Qt::MouseButton b) { SekundaerfarbeMouseDown(b); };

    auto* scroller = new QScrollArea(rahmen);
    scroller->setObjectName(QStringLiteral("PageScroller4"));
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* farbPanel = new QWidget(scroller);
    farbPanel->setObjectName(QStringLiteral("farbPanel"));
    auto* gitter = new QGridLayout(farbPanel);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setHorizontalSpacing(0);
    gitter->setVerticalSpacing(0);
    // Numbering starts at 1, so element 0 of both arrays is left unset here. For n = 1 the loop
    // makes color1a in column 0 and color1b in column 1, both in grid row 0.
    for (int n = 1; n <= palettenfarben; ++n) {
        for (const bool links : {true, false}) {
            auto* f = new Farbfeld(
                QStringLiteral("color%1%2").arg(n).arg(QLatin1Char(links ? 'a' : 'b')), farbPanel);
            f->setFixedSize(30, 15);
            f->klick = [this, n, links] { color1aClick(n, links); };
            f->druck = [this, n, links](Qt::MouseButton b) { color1aMouseDown(n, links, b); };
            gitter->addWidget(f, n - 1, links ? 0 : 1);
            (links ? farbfelderlinks : farbfelderrechts)[n] = f;
        }
    }
    scroller->setWidget(farbPanel);
    scroller->setFixedWidth(62);
    spalte->addWidget(scroller, 1);
    leiste->addWidget(rahmen);
    farbfelderfaerben();
    Primaerfarbe->farbesetzen(aktfarbe);
    Sekundaerfarbe->farbesetzen(aktflaechenfarbe);
    shellhooks.farbpaletteaktualisieren = [this] { farbfelderfaerben(); };
}

void TFenster::farbfelderfaerben() {
    if (!farbfelderlinks[1]) return;
    for (int n = 1; n <= palettenfarben; ++n) {
        for (Farbfeld* f : {farbfelderlinks[n], farbfelderrechts[n]})
            f->farbesetzen(f->isEnabled() ? standardfarben[n] : ausgegraut(standardfarben[n]));
    }
}

// Finds out whether a tool group is active by comparing the tool tips of the checked buttons with
// the given text. The match is exact, so a reworded tool tip has to be changed in the callers as
// well, or the group is no longer recognised.
bool TFenster::gruppengedrueckt(const QString& hinweis) const {
    for (const QAbstractButton* k : findChildren<QAbstractButton*>())
        if (k->isChecked() && k->toolTip() == hinweis) return true;
    return false;
}

// Brings the field colours to the selection. Without a selection and without handles shown it does
// nothing. The side that is not chosen is passed as -1, so a click on the left column hands over
// the line colour and -1 for the area colour.
void TFenster::farbeanauswahl(bool primaer, bool sekundaer) {
    if (auswahlvorhanden != 1 && griffeangezeigt != 1) return;
    if (griffeangezeigt == 1) objektgrenzen();
    // The tool number is replaced for the duration of the attribute calls and put back before the
    // redraw, so the user's tool is the same afterwards.
    const std::uint16_t werkzeug = aktwerkzeug;
    aktwerkzeug = 901;
    if (primaer) {
        auswahlfarbesetzen();
        // Set after the first change, not before it: the calls that follow run with 1 and so
        // belong to the same undo step. The flag returns to 0 once the last one is done.
        sammelaenderung = 1;
    }
    auswahlverlauffarbensetzen(primaer ? Primaerfarbe->farbe() : -1,
                               sekundaer ? Sekundaerfarbe->farbe() : -1);
    sammelaenderung = 1;
    if (sekundaer) auswahlfuellfarbesetzen(Sekundaerfarbe->farbe());
    sammelaenderung = 0;
    aktwerkzeug = werkzeug;
    Figurzeichnen();
}

// A swatch click sets the current colour, shows it in the field and hands it to the selection.
// While a text or dimension button is down, the colour ends up in that group's own variable and
// the current colours get their old values back. Example: left swatch 3 with a text tool puts
// standardfarben[3] into textfarbe1, and aktfarbe is what it was before.
void TFenster::color1aClick(int zeile, bool links) {
    if (zeile < 1 || zeile > palettenfarben) return;
    const bool text = gruppengedrueckt(QStringLiteral("Textfunktionen"));
    const bool bemassung = gruppengedrueckt(QStringLiteral("Bemaßungsfunktionen"));
    const std::int32_t alt1 = aktfarbe, alt2 = aktflaechenfarbe;
    (links ? aktfarbe : aktflaechenfarbe) = standardfarben[zeile];
    Timer6Timer();
    if (links) {
        Primaerfarbe->farbesetzen(aktfarbe);
        Primaerfarbe->setVisible(true);
        primaerfarbegesetzt = 1;
    } else {
        Sekundaerfarbe->farbesetzen(aktflaechenfarbe);
        Sekundaerfarbe->setVisible(true);
        sekundaerfarbegesetzt = 1;
    }
    farbeanauswahl(links, !links);
    sammelaenderung = 0;
    hookrufen(verlaufvorschauaktualisieren);
    if (!text && !bemassung) return;
    // Text wins if both groups are down. The reference picks one of four variables: for a right
    // swatch with only a dimension button down it is bemassungsfarbe2.
    std::int32_t& ziel =
        text ? (links ? textfarbe1 : textfarbe2) : (links ? bemassungsfarbe1 : bemassungsfarbe2);
    ziel = links ? aktfarbe : aktflaechenfarbe;
    aktfarbe = alt1;
    aktflaechenfarbe = alt2;
}

void TFenster::color1aMouseDown(int zeile, bool links, Qt::MouseButton taste) {
    if (taste != Qt::RightButton || zeile < 1 || zeile > palettenfarben) return;
    std::int32_t f = standardfarben[zeile];
    // The dialog works on the copy f, so a cancelled choice leaves the palette entry alone.
    if (farbauswahl(this, f)) standardfarben[zeile] = f;
    farbfelderlinks[zeile]->farbesetzen(standardfarben[zeile]);
    if (!farbfelderrechts[zeile]->isEnabled()) return;
    farbfelderrechts[zeile]->farbesetzen(standardfarben[zeile]);
    // With a selection the entry is applied at once through the normal click path, including its
    // handling of text and dimension tools.
    if (auswahlvorhanden == 1 || griffeangezeigt == 1) color1aClick(zeile, links);
}

void TFenster::PrimaerfarbeClick() {
    if (kontexthilfeaktiv()) {
        hilfekontext = palettenhilfe;
        return;
    }
    hookrufen(verlaufvorschauaktualisieren);
    farbeanauswahl(true, false);
    hookrufen(verlaufvorschauaktualisieren);
}

void TFenster::SekundaerfarbeClick() {
    if (kontexthilfeaktiv()) {
        hilfekontext = palettenhilfe;
        return;
    }
    farbeanauswahl(false, true);
    hookrufen(verlaufvorschauaktualisieren);
}

void TFenster::PrimaerfarbeMouseDown(Qt::MouseButton taste) {
    if (taste != Qt::RightButton) return;
    std::int32_t f = Primaerfarbe->farbe();
    if (farbauswahl(this, f)) Primaerfarbe->farbesetzen(f);
    aktfarbe = Primaerfarbe->farbe();
    hookrufen(verlaufvorschauaktualisieren);
    farbeanauswahl(true, false);
}

void TFenster::SekundaerfarbeMouseDown(Qt::MouseButton taste) {
    if (taste != Qt::RightButton) return;
    std::int32_t f = Sekundaerfarbe->farbe();
    if (farbauswahl(this, f)) Sekundaerfarbe->farbesetzen(f);
    aktflaechenfarbe = Sekundaerfarbe->farbe();
    hookrufen(verlaufvorschauaktualisieren);
    farbeanauswahl(false, true);
}

void TFenster::SpeedButton3Click() {
    if (kontexthilfeaktiv()) {
        hilfekontext = palettenhilfe;
        return;
    }
    // Both colours are read before either is written; otherwise the second field would get its own
    // colour back.
    const std::int32_t p = Primaerfarbe->farbe(), s = Sekundaerfarbe->farbe();
    aktfarbe = s;
    aktflaechenfarbe = p;
    Primaerfarbe->farbesetzen(s);
    Sekundaerfarbe->farbesetzen(p);
    hookrufen(verlaufvorschauaktualisieren);
    // Without a selection the exchange ends with the two current colours. With one,
    // auswahlfarbentauschen() runs under tool number 901, as the calls in farbeanauswahl() do.
    if (auswahlvorhanden != 1 && griffeangezeigt != 1) return;
    if (griffeangezeigt == 1) objektgrenzen();
    const std::uint16_t werkzeug = aktwerkzeug;
    aktwerkzeug = 901;
    auswahlfarbentauschen();
    aktwerkzeug = werkzeug;
    sammelaenderung = 0;
    Figurzeichnen();
}

void TFenster::SpeedButton1Click() {
    if (kontexthilfeaktiv()) {
        hilfekontext = palettenhilfe;
        return;
    }
    const QString name =
        platform::openFileName(this, QStringLiteral("Farbpalette laden"), QString(),
                               QStringLiteral("Quarnel Farbpaletten (*.QNP *.qnp)"));
    if (!name.isEmpty()) {
        QFile f(name);
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            // The read is capped at 1024 bytes beyond palettendateigroesse, so a huge file picked
            // by mistake is not loaded whole; palettedateilesen() decides whether the bytes are
            // accepted.
            const QByteArray daten = f.read(palettendateigroesse + 4 * 256);
            if (!palettedateilesen(daten))
                platform::errorBox(
                    QStringLiteral("Die gewählte Datei ist keine gültige Farbpalette."));
        }
    }
    farbfelderfaerben();
}

void TFenster::SpeedButton2Click() {
    if (kontexthilfeaktiv()) {
        hilfekontext = palettenhilfe;
        return;
    }
    QString name = platform::saveFileName(this, QStringLiteral("Farbpalette speichern"), QString(),
                                          QStringLiteral("Quarnel Farbpalette (*.QNP *.qnp)"));
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".qnp");
    if (!palettedateischreiben(name))
        platform::errorBox(QStringLiteral("Die Farbpalette konnte nicht gespeichert werden."));
}

// Switches the two columns to the tool group whose button is down. The hints of the checked
// buttons are matched against palettengruppen(), and the group found, together with the border and
// texture hooks, gives the state to show.
void TFenster::refreshpalette() {
    if (!Primaerfarbe) return;
    // One walk over the buttons per tick: the hints of those that are down.
    QStringList unten;
    for (const QAbstractButton* k : findChildren<QAbstractButton*>())
        if (k->isChecked() && !k->toolTip().isEmpty()) unten << k->toolTip();
    const Palettengruppe* g = nullptr;
    // The order of palettengruppen() decides when buttons of several groups are down: the first
    // hit wins.
    for (const Palettengruppe& p : palettengruppen())
        if (unten.contains(QString::fromUtf16(p.hinweis))) {
            g = &p;
            break;
        }
    // With no group button down the columns keep their last state.
    if (!g) return;
    // An empty std::function throws when called, so a hook that is not set counts as false.
    const auto frage = [](const std::function<bool()>& f) { return f && f(); };
    const Palettenzustand z =
        palettenzustandfuer(*g, frage(flaechenrandgewaehlt), frage(flaechentexturgewaehlt));
    // Nothing is touched while the state is unchanged, so frequent calls cause no repaint. A
    // changed colour alone does not get past this line.
    if (z == palettenzustand) return;
    // Sets one column: its field, then its swatches. The field shows the text, dimension or normal
    // colour by mode; a column switched off gets the button colour in the field and greyed
    // swatches.
    const auto seite = [&](bool an, Farbfeld* panel, const auto& felder, std::int32_t text,
                           std::int32_t mass, std::int32_t normal) {
        panel->setEnabled(an);
        const std::int32_t farbe = z.modus == Farbmodus::textfarben         ? text
                                   : z.modus == Farbmodus::bemassungsfarben ? mass
                                                                            : normal;
        panel->farbesetzen(an ? farbe : knopffarbe());
        for (int n = 1; n <= palettenfarben; ++n) {
            felder[n]->setEnabled(an);
            felder[n]->farbesetzen(an ? standardfarben[n] : ausgegraut(standardfarben[n]));
        }
    };
    seite(z.linien, Primaerfarbe, farbfelderlinks, textfarbe1, bemassungsfarbe1, aktfarbe);
    seite(z.flaechen, Sekundaerfarbe, farbfelderrechts, textfarbe2, bemassungsfarbe2,
          aktflaechenfarbe);
    palettenzustand = z;
}

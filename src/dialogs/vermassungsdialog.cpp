/*
 * Lets the user edit the dimensioning settings, either as defaults for the drawing or for one
 * marked dimension; einstellungsmodus decides which. FormShow runs at each showing and fills the
 * controls from vermassungsvorgaben or vermassungsobjektwerte, and einstellungenuebernehmen later
 * carries them back into the globals. With a selection in settings mode the controls start
 * undecided, and the transfer gets flags telling which values the user has settled. OK in
 * Button1Click takes one of three ways: store defaults, transfer to the selection, or rewrite the
 * one dimension; the last two put the defaults back afterwards. The same controls can be written
 * to and read from profile files, whose line order speichern and laden must share.
 */
#include "dialogs/vermassungsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "dialogs/dialogknoepfe.h"
#include "edit/auswahlattribute.h"
#include "edit/vermassungsdialogwerte.h"
#include "files/dateischreiben.h"
#include "files/einstellungsdatei.h"
#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerkoordinaten.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "platform/ui/radiogruppe.h"
#include "platform/ui/spinfeld.h"
#include "render/masszeichnen.h"
#include "shell/farbpalette.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"

namespace {

// Text colour of an undecided field. The alpha byte is 0, which does no harm because QColor built
// from a QRgb ignores it.
constexpr QRgb silber = 0xC0C0C0;
const QString profilfilter = QStringLiteral("Quarnel Bemaßungseinstellungen (*.qnb)");

// Gives the switch's weight or 0, so that results can be joined with |=. For instance bit(true, 4)
// | bit(false, 8) is 4.
std::uint8_t bit(bool an, std::uint8_t wert) {
    return an ? wert : 0;
}

// Switches 1 and 2 of the record, bit by bit.
struct Schalter {
    // Pointer to the settings field that holds the switch, which lets vermassungsoptionenaus pack
    // both tables with the same kind of loop.
    std::uint8_t Vermassungseinstellungen::*feld;
    std::uint8_t wert;
};
// The weights fix the places in vermassungssymbole: Button3Click unpacks weight 1 into element 0,
// weight 4 into element 2 and weight 128 into element 7. Changing a weight here moves the switch
// there as well.
constexpr Schalter schalter1[] = {
    {&Vermassungseinstellungen::einheitanzeigen, 1},
    {&Vermassungseinstellungen::englischdezimal, 2},
    {&Vermassungseinstellungen::zeichenR, 4},
    {&Vermassungseinstellungen::zeichenD, 8},
    {&Vermassungseinstellungen::zeichenDurchmesser, 16},
    {&Vermassungseinstellungen::gradzeichen, 32},
    {&Vermassungseinstellungen::zeichenM, 64},
    {&Vermassungseinstellungen::begrenzunggefuellt, 128},
};
// Same scheme for vermassungstoleranzen. Button3Click unpacks three bits, so a fourth entry would
// also need that loop's bound raised.
constexpr Schalter schalter2[] = {
    {&Vermassungseinstellungen::plusminus, 1},
    {&Vermassungseinstellungen::toleranznichthoch, 2},
    {&Vermassungseinstellungen::zeichenungefaehr, 4},
};

// The limits given here are also the ones eventFilter and zahlfelderpruefen check against later,
// since both read minimum() and maximum() back from the field. The parent owns the new field.
platform::Spinfeld* zahl(QWidget* eltern, const char* name, double min, double max, int stellen) {
    auto* f = new platform::Spinfeld(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setRange(min, max);
    f->setDecimals(stellen);
    f->setMinimumWidth(70);
    return f;
}

QString zahltext(double wert) {
    return allgemeinerzahltext(wert);
}

}  // namespace

// ---- The record of the settings file ------------------------------------------------------------

TVermassOpt vermassungsoptionenaus(const Vermassungseinstellungen& e, const TVermassOpt& bisher) {
    // Starts from the previous record, so whatever the settings have no field for is carried over.
    // Button3Click relies on this and fills in symbollaenge, editfarbe and editdrucken itself.
    TVermassOpt o = bisher;
    // Takes the index of buttons 9 to 13: 0 to 3 are the numbers of decimals, and 4 is the
    // architectural form.
    o.architektenstil = e.nachkommastellen;
    o.masslinienueberstand = e.masslinienueberstand;
    o.masslinienstift = e.masslinienstift;
    o.hilfslinienstift = e.masshilfslinienstift;
    o.hilfslinienlaenge = e.masshilfslinienlaenge;
    o.hilfslinienueberstand = e.masshilfslinienueberstand;
    o.begrenzungsgroesse = e.begrenzungsgroesse;
    o.begrenzungsstift = e.begrenzungsstift;
    o.texthoehe = e.texthoehe;
    o.toleranztexthoehe = e.toleranztexthoehe;
    o.schrift = e.fontname;
    o.textposition = e.textposition;
    // Cleared first because the loop only adds bits; a switch turned off would otherwise survive
    // from the previous record. With unit display and the letter R on, the result is 1 | 4 = 5.
    o.symbolschalter = 0;
    for (const Schalter& s : schalter1) o.symbolschalter |= bit(e.*s.feld != 0, s.wert);
    o.toleranzschalter = 0;
    for (const Schalter& s : schalter2) o.toleranzschalter |= bit(e.*s.feld != 0, s.wert);
    o.toleranz1 = e.obertoleranz;
    o.toleranz2 = e.untertoleranz;
    o.ende = e.begrenzungsart;
    return o;
}

// ---- Profile files -----------------------------------------------------------------------------

namespace {

QStringList profileim(const QString& ordner) {
    QStringList namen;
    // An empty name has to stop here, because QDir would take it for the current directory and
    // list profiles from there.
    if (ordner.isEmpty()) return namen;
    const QDir d(ordner);
    // Compares the ending without regard to case and then cuts four characters, so "Plan.QNB"
    // becomes "Plan". The size check drops a file called just ".qnb", which would give an empty
    // profile name.
    for (const QFileInfo& i : d.entryInfoList(QDir::Files))
        if (i.fileName().endsWith(QStringLiteral(".qnb"), Qt::CaseInsensitive) &&
            i.fileName().size() > 4)
            namen << i.fileName().chopped(4);
    return namen;
}

}  // namespace

// Collects the names from the writable folder first and then from the program folder. Of names
// that differ only in letter case the first found stays, so the spelling in the writable folder
// wins.
QStringList bemassungsprofile() {
    QStringList alle;
    for (const QString& ordner : {platform::writableFolder(), programmordner})
        for (const QString& n : profileim(ordner)) {
            bool da = false;
            for (const QString& a : alle) da = da || a.compare(n, Qt::CaseInsensitive) == 0;
            if (!da) alle << n;
        }
    alle.sort(Qt::CaseInsensitive);
    return alle;
}

// Searches the folders in the same order as bemassungsprofile, so a profile in the writable folder
// hides one of the same name in the program folder. An empty result means the name is unusable or
// no such file exists; ComboBox2Click then does nothing.
QString bemassungsprofildatei(const QString& name) {
    const QString n = bemassungsprofilname(name);
    if (n.isEmpty()) return {};
    for (const QString& ordner : {platform::writableFolder(), programmordner}) {
        if (ordner.isEmpty()) continue;
        const QString d = platform::findFileCaseInsensitive(ordner, n + QStringLiteral(".qnb"));
        if (!d.isEmpty()) return d;
    }
    return {};
}

// Reduces typed text to a bare file name: the folder part and surrounding blanks go, and "." and
// ".." count as no name. Both callers treat an empty result as unusable, and SpeicherbuttonClick
// appends the result directly to the writable folder.
QString bemassungsprofilname(const QString& name) {
    QString n = name.mid(platform::folderPart(name).size()).trimmed();
    if (n == QLatin1String(".") || n == QLatin1String("..")) n.clear();
    return n;
}

// ---- The form -----------------------------------------------------------------------------------

TVermassung::TVermassung(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Vermassung"));
    setWindowTitle(QStringLiteral("Bemaßung"));
    auto* spalte = new QVBoxLayout(this);
    auto* raster = new QGridLayout;
    spalte->addLayout(raster);

    // The lists are indexed by the numbers in the control names, which start at 1. Element 0 stays
    // null, so loops over them must begin at 1.
    RadioButton.assign(14, nullptr);
    CheckBox.assign(19, nullptr);
    const auto knopf = [this](int i, const QString& titel, QWidget* eltern) {
        auto* b = new QRadioButton(titel, eltern);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(i));
        RadioButton[i] = b;
        return b;
    };
    const auto kasten = [this](int i, const QString& titel, QWidget* eltern) {
        auto* c = new QCheckBox(titel, eltern);
        c->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        CheckBox[i] = c;
        // A grayed box the user clicks is decided from then on.
        connect(c, &QCheckBox::clicked, c, [c] { c->setTristate(false); });
        return c;
    };
    const auto gruppe = [](const QString& titel, QWidget* eltern, const char* name = nullptr) {
        auto* g = new QGroupBox(titel, eltern);
        if (name) g->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(g);
        return g;
    };
    // Adds a labelled row and remembers the pair of field and label. FormShow uses these pairs to
    // hide a label together with its field. The cast holds because gruppe gives its boxes a
    // QVBoxLayout.
    const auto zeile = [this](QGroupBox* g, const QString& titel, QWidget* feld) {
        auto* z = new QHBoxLayout;
        auto* l = new QLabel(titel, g);
        z->addWidget(l);
        z->addWidget(feld);
        beschriftungen_.emplace_back(feld, l);
        static_cast<QVBoxLayout*>(g->layout())->addLayout(z);
    };

    // Terminators.
    QGroupBox* begrenzung = gruppe(QStringLiteral("Maßbegrenzungen"), this);
    const QString begrenzungen[] = {QStringLiteral("Pfeil"), QStringLiteral("Schrägstrich"),
                                    QStringLiteral("Kreis"), QStringLiteral("ohne")};
    // The explicit button group is needed by gruppesetzen, which reaches it through group() and
    // switches its exclusiveness off for a moment. Buttons without a group would make that a null
    // pointer.
    auto* begrenzunggruppe = new QButtonGroup(this);
    for (int i = 1; i <= 4; ++i) {
        begrenzung->layout()->addWidget(knopf(i, begrenzungen[i - 1], begrenzung));
        begrenzunggruppe->addButton(RadioButton[i]);
        // Connected to clicked, which setChecked does not emit. gruppesetzen can therefore show a
        // dimension's terminator without writing to vermassungsvorgaben.
        connect(RadioButton[i], &QRadioButton::clicked, this,
                [i] { vermassungsvorgaben.begrenzungsart = static_cast<std::uint8_t>(i - 1); });
    }
    begrenzung->layout()->addWidget(kasten(5, QStringLiteral("gefüllt zeichnen"), begrenzung));
    edit4 = zahl(begrenzung, "edit4", 0, 25, 3);
    zeile(begrenzung, QStringLiteral("Größe:"), edit4);
    begrenzung->layout()->addWidget(
        kasten(15, QStringLiteral("auch beim Messen verwenden"), begrenzung));
    raster->addWidget(begrenzung, 0, 0);

    // Text position.
    QGroupBox* position = gruppe(QStringLiteral("Maßzahlposition"), this);
    const QString positionen[] = {
        QStringLiteral("oberhalb der Maßlinie"), QStringLiteral("auf der Maßlinie"),
        QStringLiteral("unterhalb der Maßlinie"), QStringLiteral("manuell positioniert")};
    auto* positiongruppe = new QButtonGroup(this);
    for (int i = 5; i <= 8; ++i) {
        position->layout()->addWidget(knopf(i, positionen[i - 5], position));
        positiongruppe->addButton(RadioButton[i]);
        // Unlike clicked, toggled also comes when the program sets the button, so the offset
        // fields follow gruppesetzen and a loaded profile too.
        connect(RadioButton[i], &QRadioButton::toggled, this, [this] { positionfreigeben(); });
    }
    position->layout()->addWidget(
        kasten(14, QStringLiteral("bei Platzmangel nach rechts"), position));
    connect(CheckBox[14], &QCheckBox::clicked, this,
            [this] { vermassungsvorgaben.textrechts = CheckBox[14]->isChecked() ? 1 : 0; });
    Label2 = new QLabel(QStringLiteral("Manuelle Position:"), position);
    Label2->setObjectName(QStringLiteral("Label2"));
    position->layout()->addWidget(Label2);
    // The range 0 to 0 is a placeholder. FormShow derives the real one from the size of the
    // drawing and must do so before it sets a value.
    HorVerschiebung_edit = zahl(position, "HorVerschiebung_edit", 0, 0, 4);
    VertVerschiebung_edit = zahl(position, "VertVerschiebung_edit", 0, 0, 4);
    zeile(position, QStringLiteral("horizontal:"), HorVerschiebung_edit);
    zeile(position, QStringLiteral("vertikal:"), VertVerschiebung_edit);
    raster->addWidget(position, 0, 1);

    // Decimals and tolerances.
    QGroupBox* dezimalen = gruppe(QStringLiteral("Maßzahl"), this);
    const QString stellen[] = {QStringLiteral("ohne Nachkommastellen (1)"),
                               QStringLiteral("eine Nachkommastelle (1,0)"),
                               QStringLiteral("zwei Nachkommastellen (1,00)"),
                               QStringLiteral("drei Nachkommastellen (1,000)"),
                               QStringLiteral("architektengerechte Darstellung")};
    auto* stellengruppe = new QButtonGroup(this);
    for (int i = 9; i <= 13; ++i) {
        dezimalen->layout()->addWidget(knopf(i, stellen[i - 9], dezimalen));
        stellengruppe->addButton(RadioButton[i]);
        connect(RadioButton[i], &QRadioButton::toggled, this, [this] { dezimalenfreigeben(); });
    }
    // Pairs of control number and title; the numbers, not the order of display, are what the rest
    // of the class goes by. The titles contain characters beyond ASCII, hence fromUtf8 in the
    // loop.
    const std::pair<int, const char*> kaesten[] = {
        {1, "Zeichen ± vor einzeiligen Toleranzen"},
        {2, "einzeilige Toleranzangaben nicht hochstellen"},
        {11, "Zeichen ~ vor der Maßzahl"},
        {18, "Keine Nullen anhängen"},
        {10, "Maßeinheit anzeigen"},
        {12, "Dezimaldarstellung englischer Einheiten"},
        {6, "Buchstabe R bei Radiusbemaßung"},
        {7, "Buchstabe D bei Durchmesserbemaßung"},
        {8, "Zeichen Ø bei Durchmesserbemaßung"},
        {13, "Buchstabe M vor der Maßzahl"},
    };
    for (const auto& [i, titel] : kaesten)
        dezimalen->layout()->addWidget(kasten(i, QString::fromUtf8(titel), dezimalen));
    Edit7 = new QLineEdit(dezimalen);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Edit8 = new QLineEdit(dezimalen);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    zeile(dezimalen, QStringLiteral("obere Toleranzangabe:"), Edit7);
    zeile(dezimalen, QStringLiteral("untere Toleranzangabe:"), Edit8);
    raster->addWidget(dezimalen, 0, 2, 2, 1);

    // Texts around the number.
    QGroupBox* texte = gruppe(QStringLiteral("Texte"), this);
    auto* vor = new QHBoxLayout;
    vor->addWidget(kasten(16, QString(), texte));
    Edit9 = new QLineEdit(texte);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit9->setToolTip(QStringLiteral("Text vor der Maßzahl"));
    vor->addWidget(Edit9);
    auto* nach = new QHBoxLayout;
    nach->addWidget(kasten(17, QString(), texte));
    Edit10 = new QLineEdit(texte);
    Edit10->setObjectName(QStringLiteral("Edit10"));
    Edit10->setToolTip(QStringLiteral("Text hinter der Maßzahl"));
    nach->addWidget(Edit10);
    static_cast<QVBoxLayout*>(texte->layout())->addLayout(vor);
    static_cast<QVBoxLayout*>(texte->layout())->addLayout(nach);
    texte->layout()->addWidget(kasten(9, QStringLiteral("Gradzeichen bei Winkelbemaßung"), texte));
    raster->addWidget(texte, 1, 0);

    // Lengths and text heights.
    QGroupBox* laengen = gruppe(QStringLiteral("Maße"), this);
    edit1 = zahl(laengen, "edit1", 0, 25, 2);
    FSpinEdit2 = zahl(laengen, "FSpinEdit2", 0, 25, 2);
    edit2 = zahl(laengen, "edit2", 0, 25, 2);
    edit3 = zahl(laengen, "edit3", 0, 25, 2);
    mastexthoehe = zahl(laengen, "mastexthoehe", 1, 25, 2);
    toleranztexthoehe = zahl(laengen, "toleranztexthoehe", 1, 25, 2);
    FSpinEdit1 = zahl(laengen, "FSpinEdit1", 1, 200, 0);
    zeile(laengen, QStringLiteral("Überstand der Maßlinien:"), edit1);
    zeile(laengen, QStringLiteral("Abstand der Maßlinien bei Mehrfachbemaßungen:"), FSpinEdit2);
    zeile(laengen, QStringLiteral("Länge der Maßhilfslinien:"), edit2);
    zeile(laengen, QStringLiteral("Überstand der Maßhilfslinien:"), edit3);
    zeile(laengen, QStringLiteral("Maßtexthöhe:"), mastexthoehe);
    zeile(laengen, QStringLiteral("Toleranztexthöhe:"), toleranztexthoehe);
    laengen->layout()->addWidget(kasten(4, QStringLiteral("Texthöhen maßstabsabhängig"), laengen));
    zeile(laengen, QStringLiteral("Messtexte (Pixel):"), FSpinEdit1);
    // Stays hidden but is still in use: steuerelementesetzen loads messtexthoehe into it and
    // Button1Click writes the value back on OK.
    FSpinEdit1->hide();
    ComboBox3 = new QComboBox(laengen);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    zeile(laengen, QStringLiteral("Font:"), ComboBox3);
    raster->addWidget(laengen, 1, 1);

    Winkel_groupBox = gruppe(QStringLiteral("Winkelbemaßung"), this, "Winkel_groupBox");
    edit5 = zahl(Winkel_groupBox, "edit5", 1, 25, 2);
    zeile(Winkel_groupBox, QStringLiteral("Größe des Winkelsymbols:"), edit5);
    raster->addWidget(Winkel_groupBox, 2, 0);

    // Pens and colours.
    QGroupBox* stifte = gruppe(QStringLiteral("Stifte"), this);
    ComboBox7 = new QComboBox(stifte);
    ComboBox7->setObjectName(QStringLiteral("ComboBox7"));
    Combobox4 = new QComboBox(stifte);
    Combobox4->setObjectName(QStringLiteral("Combobox4"));
    ComboBox1 = new QComboBox(stifte);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    zeile(stifte, QStringLiteral("Maßlinien:"), ComboBox7);
    zeile(stifte, QStringLiteral("Maßhilfslinien:"), Combobox4);
    zeile(stifte, QStringLiteral("Maßbegrenzungen:"), ComboBox1);
    Shape1 = new Farbfeld(QStringLiteral("Shape1"), stifte);
    Shape1->setFixedSize(40, 16);
    zeile(stifte, QStringLiteral("Farbe : "), Shape1);
    Shape2 = new Farbfeld(QStringLiteral("Shape2"), stifte);
    Shape2->setFixedSize(40, 16);
    Shape2->setToolTip(QStringLiteral("Farbe für editierte Maßzahlen"));
    Label22 = new QLabel(QStringLiteral("editierte Maßzahlen:"), stifte);
    Label22->setObjectName(QStringLiteral("Label22"));
    auto* editiert = new QHBoxLayout;
    editiert->addWidget(Label22);
    editiert->addWidget(Shape2);
    editiert->addWidget(kasten(3, QStringLiteral("drucken"), stifte));
    static_cast<QVBoxLayout*>(stifte->layout())->addLayout(editiert);
    // The colour picked goes only into the field. Button1Click moves it to the globals on OK, so
    // cancelling leaves them as they were.
    for (Farbfeld* f : {Shape1, Shape2})
        f->klick = [this, f] {
            std::int32_t farbe = f->farbe();
            if (farbauswahl(this, farbe)) f->farbesetzen(farbe);
        };
    raster->addWidget(stifte, 2, 1);

    RadioGroup2 = new platform::Radiogruppe(
        QStringLiteral("RadioGroup2"), QStringLiteral("Kotendarstellung"),
        {QStringLiteral("als Dreieck"), QStringLiteral("als Fadenkreuz")}, this);
    raster->addWidget(RadioGroup2, 3, 0);

    // The picked dimension.
    Eigenschaften_groupbox =
        gruppe(QStringLiteral("Eigenschaften"), this, "Eigenschaften_groupbox");
    EbenenBox = new QComboBox(Eigenschaften_groupbox);
    EbenenBox->setObjectName(QStringLiteral("EbenenBox"));
    zeile(Eigenschaften_groupbox, QStringLiteral("Unterebene: "), EbenenBox);
    Edit6 = new QLineEdit(Eigenschaften_groupbox);
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Label24 = new QLabel(QStringLiteral("Wert:"), Eigenschaften_groupbox);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label25 = new QLabel(Eigenschaften_groupbox);
    Label25->setObjectName(QStringLiteral("Label25"));
    auto* wert = new QHBoxLayout;
    wert->addWidget(Label24);
    wert->addWidget(Edit6);
    wert->addWidget(Label25);
    static_cast<QVBoxLayout*>(Eigenschaften_groupbox->layout())->addLayout(wert);
    raster->addWidget(Eigenschaften_groupbox, 2, 2);

    // Profiles.
    auto* profile = new QHBoxLayout;
    profile->addWidget(new QLabel(QStringLiteral("Profilname:"), this));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    // Pressing Enter in the name field must not add an entry. SpeicherbuttonClick adds the name
    // itself once the file has been written.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    profile->addWidget(ComboBox2, 1);
    Speicherbutton = new QPushButton(QStringLiteral("Speichern"), this);
    Speicherbutton->setObjectName(QStringLiteral("Speicherbutton"));
    Button6 = new QPushButton(QStringLiteral("Laden..."), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button7 = new QPushButton(QStringLiteral("Speichern..."), this);
    Button7->setObjectName(QStringLiteral("Button7"));
    for (QPushButton* b : {Speicherbutton, Button6, Button7}) profile->addWidget(b);
    spalte->addLayout(profile);
    // Typing only switches the save button on or off, while activated, which comes from a user's
    // choice in the list, loads the profile. Selecting an entry in code therefore reads no file.
    connect(ComboBox2, &QComboBox::editTextChanged, this, [this] { ComboBox2Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(Speicherbutton, &QPushButton::clicked, this, [this] { SpeicherbuttonClick(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });

    // The buttons.
    auto* knoepfe = new QHBoxLayout;
    Button5 = new QPushButton(QStringLiteral("&Übertragen"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button3 = new QPushButton(QStringLiteral("als &Standard"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("Button4"));
    knoepfe->addWidget(Button5);
    knoepfe->addStretch(1);
    for (QPushButton* b : {Button3, Button1, Button2, hilfe}) knoepfe->addWidget(b);
    spalte->addLayout(knoepfe);
    // The values are taken before accept, because accept leads through done, which closes the
    // dialog.
    connect(Button1, &QPushButton::clicked, this, [this] {
        Button1Click();
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The undo step is saved here and not inside Button5Click, because Button1Click calls that
    // method after saving one of its own. This way one press makes one step.
    connect(Button5, &QPushButton::clicked, this, [this] {
        undosichern();
        Button5Click();
    });
    connect(hilfe, &QPushButton::clicked, this, [] { dialoghilfezeigen(534); });

    // Numeric fields: checked on leaving, black once entered.
    for (platform::Spinfeld* f :
         {edit1, edit2, edit3, edit4, edit5, FSpinEdit1, FSpinEdit2, mastexthoehe,
          toleranztexthoehe, HorVerschiebung_edit, VertVerschiebung_edit})
        f->installEventFilter(this);
    // The two tolerances are plain line edits. The filter turns them black on entry, and its range
    // check on leaving passes them over because they are no Spinfeld.
    for (QLineEdit* f : {Edit7, Edit8}) f->installEventFilter(this);
}

// Entering an undecided field is enough to decide it: feldsilber takes it off silber_, and
// unentschieden then answers false even if nothing was typed. Leaving a number field checks it
// against its own limits. The event itself is handed on to the base class.
bool TVermassung::eventFilter(QObject* objekt, QEvent* ereignis) {
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (feld && ereignis->type() == QEvent::FocusIn) feldsilber(feld, false);
    if (feld && ereignis->type() == QEvent::FocusOut)
        if (auto* s = dynamic_cast<platform::Spinfeld*>(feld))
            platform::eingabepruefen_spin(s, s->minimum(), s->maximum());
    return QDialog::eventFilter(objekt, ereignis);
}

// Refills the controls at each showing, so edits left over from a cancelled session do not come
// back.
void TVermassung::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    teilneuzeichnen = 0;
    FormShow();
}

// Both accept and reject end here, so the two flags are set however the dialog is closed by its
// buttons.
void TVermassung::done(int result) {
    teilneuzeichnen = 0;
    eingabepause = 1;
    QDialog::done(result);
}

// ---- Undecided controls ---------------------------------------------------------------------

void TVermassung::feldsilber(QLineEdit* feld, bool an) {
    // Keeps colour and bookkeeping in step: silver text means the field is in silber_. The entry
    // is erased before it is added, so repeated calls leave no duplicates.
    QPalette p = feld->palette();
    p.setColor(QPalette::Text, an ? QColor(silber) : QColor(Qt::black));
    feld->setPalette(p);
    std::erase(silber_, feld);
    if (an) silber_.push_back(feld);
}

void TVermassung::zahlenschwarz() {
    // Works on a copy because feldsilber erases from silber_ while the loop is running; iterating
    // the member itself would use invalid iterators.
    for (QLineEdit* f : std::vector<QLineEdit*>(silber_)) feldsilber(f, false);
}

// "Undecided" shows differently by kind of control: a partly checked box, a list or radio group
// without a current entry, or a line edit found in silber_. A number field is a line edit too and
// so ends up in the last test.
bool TVermassung::unentschieden(const QWidget* c) const {
    if (auto* k = qobject_cast<const QCheckBox*>(c)) return k->checkState() == Qt::PartiallyChecked;
    if (auto* l = qobject_cast<const QComboBox*>(c)) return l->currentIndex() < 0;
    if (auto* g = dynamic_cast<const platform::Radiogruppe*>(c)) return g->itemIndex() < 0;
    for (const QLineEdit* f : silber_)
        if (f == c) return true;
    return false;
}

// Sets buttons von to bis from an, whose element 0 belongs to button von; {false, false, false,
// true} for 5 to 8 presses button 8. The vector needs at least bis - von + 1 elements.
void TVermassung::gruppesetzen(int von, int bis, const std::vector<bool>& an) {
    QButtonGroup* g = RadioButton[von]->group();
    // An exclusive group does not let its pressed button be released, so without this step the
    // state with no button pressed could not be reached.
    g->setExclusive(false);
    for (int i = von; i <= bis; ++i) RadioButton[i]->setChecked(an[i - von]);
    g->setExclusive(true);
}

// Puts the controls into the state for a selection whose dimensions may differ. Box 15 is left out
// because it concerns measuring, not the dimensions. Has to run after steuerelementesetzen, which
// ends by turning the fields black.
void TVermassung::allesunentschieden() {
    gruppesetzen(1, 4, std::vector<bool>(4, false));
    gruppesetzen(5, 8, std::vector<bool>(4, false));
    gruppesetzen(9, 13, std::vector<bool>(5, false));
    for (int i = 1; i <= 18; ++i)
        if (CheckBox[i] && i != 15) {
            CheckBox[i]->setTristate(true);
            CheckBox[i]->setCheckState(Qt::PartiallyChecked);
        }
    for (QComboBox* c : {ComboBox1, ComboBox3, Combobox4, ComboBox7}) c->setCurrentIndex(-1);
    RadioGroup2->setItemIndex(-1);
    Edit9->clear();
    Edit10->clear();
    for (QLineEdit* f :
         std::initializer_list<QLineEdit*>{edit1, edit2, edit3, edit4, edit5, FSpinEdit2,
                                           mastexthoehe, toleranztexthoehe, Edit7, Edit8})
        feldsilber(f, true);
}

// Returns the pressed button counted from von, or 255 when none is pressed. Button 11 within 9 to
// 13 gives 2, which means two decimals.
std::uint8_t TVermassung::gewaehlt(int von, int bis) const {
    for (int i = von; i <= bis; ++i)
        if (RadioButton[i]->isChecked()) return static_cast<std::uint8_t>(i - von);
    return 255;
}

// ---- Showing ----------------------------------------------------------------------------------

void TVermassung::steuerelementesetzen(const Vermassungseinstellungen& e) {
    std::vector<bool> an(5, false);
    // A value beyond the four buttons leaves the group without a choice instead of writing past
    // the intended entries.
    if (e.begrenzungsart <= 3) an[e.begrenzungsart] = true;
    gruppesetzen(1, 4, {an[0], an[1], an[2], an[3]});
    // The manual position is not part of e but comes from vermassungsoptionen, and it overrules
    // e.textposition. Despite its name, textautomatisch is nonzero when button 8 is to be pressed.
    const bool manuell = vermassungsoptionen.textautomatisch != 0;
    gruppesetzen(5, 8,
                 {!manuell && e.textposition == 0, !manuell && e.textposition == 1,
                  !manuell && e.textposition == 2, manuell});
    an.assign(5, false);
    if (e.nachkommastellen <= 4) an[e.nachkommastellen] = true;
    gruppesetzen(9, 13, an);
    const auto setze = [this](int i, std::uint8_t wert) {
        // Must come off first, since allesunentschieden or a loaded profile may have left the box
        // with three states.
        CheckBox[i]->setTristate(false);
        CheckBox[i]->setChecked(wert != 0);
    };
    setze(1, e.plusminus);
    setze(2, e.toleranznichthoch);
    setze(3, editiertemasszahldrucken);
    setze(4, vermassungsoptionen.texthoeheabhaengig);
    setze(5, e.begrenzunggefuellt);
    setze(6, e.zeichenR);
    setze(7, e.zeichenD);
    setze(8, e.zeichenDurchmesser);
    setze(9, e.gradzeichen);
    setze(10, e.einheitanzeigen);
    setze(11, e.zeichenungefaehr);
    setze(12, e.englischdezimal);
    setze(13, e.zeichenM);
    setze(14, e.textrechts);
    setze(15, auchbeimmessen);
    // The boxes beside the two texts are derived from the texts: an empty one shows as switched
    // off.
    setze(16, !e.textvor.isEmpty());
    setze(17, !e.textnach.isEmpty());
    setze(18, e.keinenullen);
    Edit9->setText(e.textvor);
    Edit10->setText(e.textnach);
    edit1->setValue(e.masslinienueberstand);
    FSpinEdit2->setValue(vermassungsoptionen.mlabstand);
    edit2->setValue(e.masshilfslinienlaenge);
    edit3->setValue(e.masshilfslinienueberstand);
    edit4->setValue(e.begrenzungsgroesse);
    edit5->setValue(symbollaenge);
    mastexthoehe->setValue(e.texthoehe);
    toleranztexthoehe->setValue(e.toleranztexthoehe);
    FSpinEdit1->setValue(messtexthoehe);
    Edit7->setText(e.obertoleranz);
    Edit8->setText(e.untertoleranz);
    Shape2->farbesetzen(editiertemasszahlfarbe);
    // A pen number beyond the list shows as no choice. einstellungenuebernehmen skips an index of
    // -1, so the stored pen number is kept in that case.
    ComboBox1->setCurrentIndex(e.begrenzungsstift < ComboBox1->count() ? e.begrenzungsstift : -1);
    Combobox4->setCurrentIndex(e.masshilfslinienstift < Combobox4->count() ? e.masshilfslinienstift
                                                                           : -1);
    ComboBox7->setCurrentIndex(e.masslinienstift < ComboBox7->count() ? e.masslinienstift : -1);
    // A font that is not installed here is added to the list. Otherwise the selection would be
    // empty and the user could not see which font the settings name.
    if (ComboBox3->findText(e.fontname) < 0 && !e.fontname.isEmpty())
        ComboBox3->addItem(e.fontname);
    ComboBox3->setCurrentIndex(ComboBox3->findText(e.fontname));
    RadioGroup2->setItemIndex(e.stilbyte <= 1 ? e.stilbyte : 0);
    zahlenschwarz();
}

void TVermassung::FormShow() {
    RadioGroup2->hide();
    FSpinEdit1->hide();
    // Clearing and filling an editable list changes its text and would call ComboBox2Change each
    // time. The save button is set by hand once the list is ready.
    ComboBox2->blockSignals(true);
    ComboBox2->clear();
    ComboBox2->addItems(bemassungsprofile());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->blockSignals(false);
    Speicherbutton->setEnabled(false);

    QStringList schriften = QFontDatabase::families();
    schriften.sort(Qt::CaseInsensitive);
    ComboBox3->clear();
    ComboBox3->addItems(schriften);

    // The pen lists take the main window's entries.
    const QComboBox* stiftliste = nullptr;
    if (TFenster* f = TFenster::instanz())
        stiftliste = f->findChild<QComboBox*>(QStringLiteral("ComboBox9"));
    // The pens are addressed by their place in the list, so these lists must keep the order of the
    // main window's. Without that list, plain numbers from 0 to maxstifte stand in.
    for (QComboBox* c : {ComboBox1, Combobox4, ComboBox7}) {
        c->clear();
        if (stiftliste)
            for (int i = 0; i < stiftliste->count(); ++i) c->addItem(stiftliste->itemText(i));
        else
            for (int i = 0; i <= maxstifte; ++i) c->addItem(QString::number(i));
    }

    // Finds the lowest-numbered marked object; 0 means there is none, and Button1Click then
    // rewrites no dimension.
    bearbeitet_ = 0;
    for (std::int32_t s = 1; s <= objektanzahl && bearbeitet_ == 0; ++s)
        if (markierunglesen(s) == 1) bearbeitet_ = s;
    std::uint8_t art = 0;
    if (!einstellungsmodus && bearbeitet_ > 0) art = vermassungsartlesen(bearbeitet_);
    const bool winkel = art == 10;
    // einstellungenuebernehmen leaves a position or terminator alone when no button of its group
    // is pressed. With the manual position chosen, gewaehlt(5, 7) is 255 and the position already
    // in vermassungsvorgaben goes into the dimension, so it has to be that dimension's own.
    if (!einstellungsmodus) {
        vermassungsvorgaben.textposition = vermassungsobjektwerte.textposition;
        vermassungsvorgaben.textrechts = vermassungsobjektwerte.textrechts;
        vermassungsvorgaben.begrenzungsart = vermassungsobjektwerte.begrenzungsart;
    }
    steuerelementesetzen(einstellungsmodus ? vermassungsvorgaben : vermassungsobjektwerte);

    // Limit of the manual offset: twice the larger side of the drawing, in the user's unit and at
    // scale. A drawing 400 by 300 with factor 1 and scale 100 gives 400 * 1 * 2 * 100, so -80000
    // to 80000. A scale of 0 counts as 1, as the range would otherwise shrink to nothing.
    const double flaeche = std::max(weltbreite, welthoehe) * einheitenfaktor * 2.0 *
                           (zeichnungsmassstab == 0 ? 1.0 : zeichnungsmassstab);
    for (platform::Spinfeld* f : {HorVerschiebung_edit, VertVerschiebung_edit})
        f->setRange(-flaeche, flaeche);

    CheckBox[4]->setVisible(einstellungsmodus);
    Button5->setVisible(einstellungsmodus);
    Eigenschaften_groupbox->setVisible(!einstellungsmodus);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Shape1, HorVerschiebung_edit,
                                                      VertVerschiebung_edit})
        w->setVisible(!einstellungsmodus);
    for (QWidget* w : std::initializer_list<QWidget*>{Shape2, Label22, CheckBox[3]})
        w->setEnabled(einstellungsmodus);
    Winkel_groupBox->setVisible(einstellungsmodus || winkel);
    RadioButton[8]->setEnabled(einstellungsmodus || !winkel);
    // The transfer needs something to act on, so it is offered only while a selection exists.
    Button5->setEnabled(einstellungsmodus && auswahlvorhanden == 1);
    if (!einstellungsmodus) {
        std::int32_t farbe = aktfarbe;
        if (bearbeitet_ > 0) farbelesen(bearbeitet_, farbe);
        Shape1->farbesetzen(farbe);
        Edit6->setText(vermassungstext);
        HorVerschiebung_edit->setValue(masszahlpositionx);
        VertVerschiebung_edit->setValue(masszahlpositiony);
        // An offset other than 0, 0 marks a number placed by hand, so button 8 is pressed here
        // whatever steuerelementesetzen chose. Button1Click writes 0, 0 back when the manual
        // position is given up.
        if (masszahlpositionx != 0.0 || masszahlpositiony != 0.0)
            gruppesetzen(5, 8, {false, false, false, true});
    }
    Label25->setText(!einstellungsmodus && winkel ? QStringLiteral("Grad") : einheitenname);
    // For a single angular dimension buttons 5 to 7 are disabled as well as button 8, so its
    // position can't be changed here.
    for (int i = 5; i <= 7; ++i) RadioButton[i]->setEnabled(einstellungsmodus || !winkel);
    // A label goes with its field.
    for (const auto& [feld, beschriftung] : beschriftungen_)
        beschriftung->setVisible(!feld->isHidden());
    // Must follow the filling above, which marks everything as decided.
    if (einstellungsmodus && auswahlvorhanden == 1) allesunentschieden();
    // Called directly because toggled comes only when a button changes. Reopening in the other
    // mode with the same button pressed would otherwise leave box 14 as it was.
    positionfreigeben();
    dezimalenfreigeben();
    Button1->setFocus();
}

// Copies the main window's sublayer list. aktfolie counts from 1 and the list from 0, so sublayer
// 3 selects entry 2, and 0 falls back to the first entry. Button1Click turns the index back with +
// 1, so the order must stay the same.
void TVermassung::unterebenenlisteuebernehmen() {
    EbenenBox->clear();
    if (TFenster* f = TFenster::instanz(); f && f->ComboBox8)
        for (int i = 0; i < f->ComboBox8->count(); ++i)
            EbenenBox->addItem(f->ComboBox8->itemText(i));
    EbenenBox->setCurrentIndex(std::max(0, static_cast<int>(aktfolie) - 1));
}

// ---- Enabling ---------------------------------------------------------------------------------

void TVermassung::dezimalenfreigeben() {
    const bool architekt = RadioButton[13]->isChecked();
    for (int i : {1, 2, 11, 18}) CheckBox[i]->setEnabled(!architekt);
    for (QLineEdit* e : {Edit7, Edit8}) e->setEnabled(!architekt);
}

void TVermassung::positionfreigeben() {
    const bool manuell = RadioButton[8]->isChecked();
    HorVerschiebung_edit->setEnabled(manuell);
    VertVerschiebung_edit->setEnabled(manuell);
    // Moving the text to the right when space is short makes sense only for an automatic position,
    // and it is offered only among the defaults.
    CheckBox[14]->setVisible(!manuell && einstellungsmodus);
}

// ---- Taking the controls -----------------------------------------------------------------------

void TVermassung::zahlfelderpruefen() {
    for (platform::Spinfeld* f : {edit1, edit2, edit3, edit4, edit5, FSpinEdit2, mastexthoehe,
                                  toleranztexthoehe, HorVerschiebung_edit, VertVerschiebung_edit})
        if (!unentschieden(f)) platform::eingabepruefen_spin(f, f->minimum(), f->maximum());
}

// Carries the controls into two places: the globals used as defaults, and vermassungsdialogwerte
// with vermassungsunentschieden for the transfer to a selection. It overwrites the defaults
// without keeping a copy; Button1Click makes one beforehand when they must come back.
void TVermassung::einstellungenuebernehmen() {
    Vermassungseinstellungen& v = vermassungsvorgaben;
    vermassungsoptionen.textautomatisch = RadioButton[8]->isChecked() ? 1 : 0;
    // 255 means no button is pressed, and the earlier value then stays. With the manual position
    // chosen, textposition keeps its last automatic setting.
    if (const std::uint8_t p = gewaehlt(5, 7); p != 255) v.textposition = p;
    if (const std::uint8_t d = gewaehlt(9, 13); d != 255) v.nachkommastellen = d;
    if (const std::uint8_t b = gewaehlt(1, 4); b != 255) v.begrenzungsart = b;
    // A partly checked box also answers true to isChecked, so the 1 stored here can't tell "on"
    // from "undecided". The flags in vermassungsunentschieden make that difference for the
    // transfer.
    const auto an = [this](int i) -> std::uint8_t { return CheckBox[i]->isChecked() ? 1 : 0; };
    const auto mm = [](const platform::Spinfeld* f) { return static_cast<float>(f->value()); };
    // Rounds text heights to two decimals: 3.456 becomes 345.6, then 346, then 3.46.
    const auto hundertstel = [](double wert) {
        return static_cast<float>(std::nearbyint(wert * 100.0) / 100.0);
    };
    v.masslinienueberstand = mm(edit1);
    vermassungsoptionen.mlabstand = FSpinEdit2->value();
    v.masshilfslinienlaenge = mm(edit2);
    v.masshilfslinienueberstand = mm(edit3);
    v.begrenzungsgroesse = mm(edit4);
    symbollaenge = edit5->value();
    v.texthoehe = hundertstel(mastexthoehe->value());
    v.toleranztexthoehe = hundertstel(toleranztexthoehe->value());
    if (ComboBox7->currentIndex() >= 0)
        v.masslinienstift = static_cast<std::uint8_t>(ComboBox7->currentIndex());
    if (Combobox4->currentIndex() >= 0)
        v.masshilfslinienstift = static_cast<std::uint8_t>(Combobox4->currentIndex());
    if (ComboBox1->currentIndex() >= 0)
        v.begrenzungsstift = static_cast<std::uint8_t>(ComboBox1->currentIndex());
    if (ComboBox3->currentIndex() >= 0) v.fontname = ComboBox3->currentText();
    if (RadioButton[13]->isChecked()) {
        v.obertoleranz.clear();
        v.untertoleranz.clear();
    } else {
        v.obertoleranz = Edit7->text();
        v.untertoleranz = Edit8->text();
    }
    v.plusminus = an(1);
    v.toleranznichthoch = an(2);
    v.begrenzunggefuellt = an(5);
    v.zeichenR = an(6);
    v.zeichenD = an(7);
    v.zeichenDurchmesser = an(8);
    v.gradzeichen = an(9);
    v.einheitanzeigen = an(10);
    v.zeichenungefaehr = an(11);
    v.englischdezimal = an(12);
    v.zeichenM = an(13);
    v.textrechts = an(14);
    v.keinenullen = an(18);
    vermassungsoptionen.texthoeheabhaengig = an(4);
    if (RadioGroup2->itemIndex() >= 0)
        v.stilbyte = static_cast<std::uint8_t>(RadioGroup2->itemIndex());
    // vortext and nachtext keep what was typed even when the box is off, while the settings get an
    // empty text in that case.
    vortextflag = an(16);
    nachtextflag = an(17);
    vortext = Edit9->text();
    nachtext = Edit10->text();
    v.textvor = vortextflag ? vortext : QString();
    v.textnach = nachtextflag ? nachtext : QString();

    // What the transfer to the selected dimensions reads.
    Vermassungsdialogwerte& w = vermassungsdialogwerte;
    // Copies the shared settings part first, then replaces the two texts with the typed ones.
    // Whether they apply travels separately in mittextvor and mittextnach.
    static_cast<Vermassungseinstellungen&>(w) = v;
    w.textvor = Edit9->text();
    w.textnach = Edit10->text();
    w.winkelsymbol = edit5->value();
    w.mittextvor = vortextflag;
    w.mittextnach = nachtextflag;
    Vermassungsunentschieden& u = vermassungsunentschieden;
    // A true flag means the user left this control undecided. A new setting that is to be
    // transferred needs its line here as well as its value above.
    const auto grau = [this](int i) { return unentschieden(CheckBox[i]); };
    u.begrenzunggefuellt = grau(5);
    u.zeichenR = grau(6);
    u.zeichenD = grau(7);
    u.zeichenDurchmesser = grau(8);
    u.zeichenM = grau(13);
    u.gradzeichen = grau(9);
    u.einheitanzeigen = grau(10);
    u.plusminus = grau(1);
    u.toleranznichthoch = grau(2);
    u.zeichenungefaehr = grau(11);
    u.englischdezimal = grau(12);
    u.keinenullen = grau(18);
    u.textvor = grau(16);
    u.textnach = grau(17);
    u.kotendarstellung = unentschieden(RadioGroup2);
    u.masslinienstift = unentschieden(ComboBox7);
    u.masshilfslinienstift = unentschieden(Combobox4);
    u.begrenzungsstift = unentschieden(ComboBox1);
    u.fontname = unentschieden(ComboBox3);
    u.masslinienueberstand = unentschieden(edit1);
    u.begrenzungsgroesse = unentschieden(edit4);
    u.masshilfslinienueberstand = unentschieden(edit3);
    u.masshilfslinienlaenge = unentschieden(edit2);
    u.texthoehe = unentschieden(mastexthoehe);
    u.toleranztexthoehe = unentschieden(toleranztexthoehe);
    u.winkelsymbol = unentschieden(edit5);
    // The architectural form clears both tolerances, decided or not.
    u.obertoleranz = unentschieden(Edit7) && !RadioButton[13]->isChecked();
    u.untertoleranz = unentschieden(Edit8) && !RadioButton[13]->isChecked();
}

// Transfers the controls to the selected dimensions, then evaluates the selection again and
// redraws. Saving the undo step is up to the caller. The values must be taken first, because the
// transfer reads them from vermassungsdialogwerte.
void TVermassung::Button5Click() {
    einstellungenuebernehmen();
    // Choosing anything but the manual position asks for hand-placed offsets to be dropped.
    masspositionloeschen = RadioButton[8]->isChecked() ? 0 : 1;
    // Tells for position, decimals and terminator whether a button is pressed. With the manual
    // position, or no choice at all, the first argument is false.
    auswahlvermassungsetzen(gewaehlt(5, 7) != 255, gewaehlt(9, 13) != 255, gewaehlt(1, 4) != 255);
    auswahlmasstextsetzen();
    auswahlauswerten();
    hookrufen(shellhooks.neuzeichnen);
}

// Makes the current controls the defaults and saves them. Its button is hidden; Button1Click calls
// it when OK is pressed in settings mode without a selection.
void TVermassung::Button3Click() {
    einstellungenuebernehmen();
    vermassungsoptionen = vermassungsoptionenaus(vermassungsvorgaben, vermassungsoptionen);
    vermassungsoptionen.symbollaenge = symbollaenge;
    vermassungsoptionen.editfarbe = editiertemasszahlfarbe;
    vermassungsoptionen.editdrucken = editiertemasszahldrucken;
    // Spreads the packed switches into single values. A symbolschalter of 37, which is 1 + 4 + 32,
    // sets elements 0, 2 and 5: unit display, letter R and degree sign.
    for (int b = 0; b < 8; ++b)
        vermassungssymbole[b] = (vermassungsoptionen.symbolschalter >> b) & 1;
    for (int b = 0; b < 3; ++b)
        vermassungstoleranzen[b] = (vermassungsoptionen.toleranzschalter >> b) & 1;
    // A failed save is reported only if there is a settings file to write to; without a file name
    // the values simply hold in memory.
    if (!vermassungspeichern(vermassungsoptionen) && !inidateinameholen().isEmpty())
        platform::warningBox(
            QStringLiteral("Die Bemaßungseinstellungen konnten nicht gespeichert werden."));
}

// In settings mode without a selection the new values stay and are saved. With a selection, or for
// a single dimension, the globals serve only to pass values along and return at the end. The
// copies must therefore be taken before anything below writes to them.
void TVermassung::Button1Click() {
    zahlfelderpruefen();
    messtexthoehe = static_cast<std::int16_t>(std::nearbyint(FSpinEdit1->value()));
    auchbeimmessen = CheckBox[15]->isChecked() ? 1 : 0;
    const Vermassungseinstellungen kopie = vermassungsvorgaben;
    // The values kept beside the settings return with them.
    const TVermassOpt optionen = vermassungsoptionen;
    const double symbol = symbollaenge;
    const std::uint8_t mitvor = vortextflag, mitnach = nachtextflag;
    const QString vor = vortext, nach = nachtext;
    const std::uint8_t folie = aktfolie;
    const std::int32_t farbe = aktfarbe;
    const bool auswahl = auswahlvorhanden == 1;
    if (infodialogoffen == 1 || auswahl) undosichern();
    // Runs before the general taking of the controls and uses the undo step just saved, so OK with
    // a selection can be undone in one go.
    if (auswahl && einstellungsmodus) Button5Click();
    einstellungenuebernehmen();
    if (einstellungsmodus) {
        if (Shape2->farbe() != editiertemasszahlfarbe) {
            editiertemasszahlfarbe = Shape2->farbe();
            auswahlfarbesetzen();
        }
        editiertemasszahldrucken = CheckBox[3]->isChecked() ? 1 : 0;
        if (!auswahl) Button3Click();
    } else {
        // The chosen sublayer and colour pass through the drawing's current ones, which the two
        // calls work with; the earlier values return at the end of the method.
        aktfolie = static_cast<std::uint8_t>(EbenenBox->currentIndex() + 1);
        auswahlfoliesetzen();
        aktfarbe = Shape1->farbe();
        auswahlfarbesetzen();
        if (RadioButton[8]->isChecked())
            textalspunkt(HorVerschiebung_edit->text(), VertVerschiebung_edit->text(),
                         masszahlpositionx, masszahlpositiony);
        else
            masszahlpositionx = masszahlpositiony = 0.0;
        vermassungstext = Edit6->text();
        if (tmessdaten* m = bearbeitet_ > 0 ? vermassungssatz(bearbeitet_) : nullptr) {
            // The settings go into the dimension; what only it carries stays.
            const QString masstext = m->masstext;
            const std::uint8_t stilbyte = m->stilbyte, ohnemasslinie = m->ohnemasslinie;
            // Assigns the settings part only, so the dimension's measured data outside it is
            // untouched.
            static_cast<Vermassungseinstellungen&>(*m) = vermassungsvorgaben;
            m->masstext = masstext;
            m->ohnemasslinie = ohnemasslinie;
            // Below kind 12 the dimension keeps its own stilbyte; from 12 on it takes the one from
            // the settings, which RadioGroup2 feeds.
            if (m->art < 12) m->stilbyte = stilbyte;
            if (m->art == 10) m->x4 = edit5->value();
            vermassungsobjektwerte = vermassungsvorgaben;
            // The typed value may not be convertible. The user is then told so, and the method
            // carries on, so the texts are still set and the globals still restored.
            try {
                vermassungaktualisieren(bearbeitet_);
            } catch (const Konvertierungsfehler&) {
                platform::warningBox(
                    QStringLiteral("'%1' ist kein gültiger Wert.").arg(Edit6->text()));
            }
            masszahltextesetzen(bearbeitet_, Edit9->text(), Edit10->text(), vortextflag,
                                nachtextflag);
        }
    }
    // Has to stand before the restoring below, after which vermassungsvorgaben would hold the old
    // unit display again.
    vermassungsobjektwerte.einheitanzeigen = vermassungsvorgaben.einheitanzeigen;
    if (!einstellungsmodus || auswahl) {
        aktfolie = folie;
        aktfarbe = farbe;
        vermassungsvorgaben = kopie;
        vermassungsoptionen = optionen;
        symbollaenge = symbol;
        vortextflag = mitvor;
        nachtextflag = mitnach;
        vortext = vor;
        nachtext = nach;
    }
}

// ---- Profiles -----------------------------------------------------------------------------------

bool TVermassung::speichern(const QString& datei, QString& grund) {
    QStringList z;
    const auto flag = [&z](bool an) { z << boolzutext(an ? 1 : 0); };
    for (int i = 1; i <= 13; ++i) flag(RadioButton[i]->isChecked());
    for (int i = 1; i <= 12; ++i) flag(CheckBox[i]->isChecked());
    for (const platform::Spinfeld* f :
         {edit1, FSpinEdit2, edit2, edit3, edit4, edit5, mastexthoehe, toleranztexthoehe})
        z << zahltext(f->value());
    z << Edit7->text() << Edit8->text();
    z << QString::number(Shape1->farbe()) << QString::number(Shape2->farbe());
    z << QString::number(ComboBox1->currentIndex()) << ComboBox3->currentText()
      << QString::number(Combobox4->currentIndex()) << QString::number(ComboBox7->currentIndex());
    flag(CheckBox[13]->isChecked());
    flag(CheckBox[14]->isChecked());
    flag(CheckBox[16]->isChecked());
    flag(CheckBox[17]->isChecked());
    z << Edit9->text() << Edit10->text();
    flag(CheckBox[18]->isChecked());
    // An undecided group has the index -1 and is written as 0, so the file holds a usable entry.
    z << QString::number(std::max(0, RadioGroup2->itemIndex()));
    QByteArray daten;
    for (const QString& zeile : z) daten += platform::toCp1252(zeile) + "\r\n";
    return dateiersetzen(datei, daten, grund);
}

// Reads the lines in the order speichern writes them and sets the controls directly; the globals
// change only when the values are taken. A file that can't be opened changes nothing.
void TVermassung::laden(const QString& datei) {
    QFile f(datei);
    if (datei.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
    QList<QByteArray> zeilen = f.readAll().split('\n');
    // The final line break leaves an empty element behind. Without removing it a file of 43 lines
    // would count 44, and the end checks below would not notice that it is complete.
    if (!zeilen.isEmpty() && zeilen.last().isEmpty()) zeilen.removeLast();
    qsizetype n = 0;
    // Asking for a line beyond the end throws, which ends the reading just as a damaged line does.
    const auto naechste = [&]() -> QString {
        if (n >= zeilen.size()) throw Konvertierungsfehler(QStringLiteral("Dateiende"));
        QByteArray z = zeilen[n++];
        if (z.endsWith('\r')) z.chop(1);
        return platform::fromCp1252(z);
    };
    const auto ganz = [&]() {
        bool ok = false;
        const int w = naechste().trimmed().toInt(&ok);
        if (!ok) throw Konvertierungsfehler(QStringLiteral("keine Zahl"));
        return w;
    };
    const auto kasten = [&](int i) {
        const bool an = textzubool(naechste().trimmed());
        CheckBox[i]->setTristate(false);
        CheckBox[i]->setChecked(an);
    };
    // An index outside the list, including the -1 written for an undecided one, leaves the list
    // without a choice.
    const auto liste = [&](QComboBox* c) {
        const int i = ganz();
        c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
    };
    try {
        // Reads the whole group before setting it, so a bad line among the four or five leaves the
        // group as it was.
        const auto gruppe = [&](int von, int bis) {
            std::vector<bool> an;
            for (int i = von; i <= bis; ++i) an.push_back(textzubool(naechste().trimmed()));
            gruppesetzen(von, bis, an);
        };
        gruppe(1, 4);
        gruppe(5, 8);
        gruppe(9, 13);
        for (int i = 1; i <= 12; ++i) kasten(i);
        for (platform::Spinfeld* s :
             {edit1, FSpinEdit2, edit2, edit3, edit4, edit5, mastexthoehe, toleranztexthoehe})
            s->setValue(textzuzahl(naechste().trimmed()));
        // Texts are taken untrimmed, unlike numbers and switches, because blanks in them may be
        // wanted.
        Edit7->setText(naechste());
        Edit8->setText(naechste());
        naechste();  // the dimension colour stays as it is
        Shape2->farbesetzen(ganz());
        liste(ComboBox1);
        // The font line may hold a name or a position. "3" selects the fourth entry if there is
        // one and otherwise leaves the choice alone; "Arial" is looked up by name and added to the
        // list if it is not there.
        const QString schrift = naechste();
        bool zahl = false;
        const int position = schrift.trimmed().toInt(&zahl);
        if (zahl) {
            if (position >= 0 && position < ComboBox3->count())
                ComboBox3->setCurrentIndex(position);
        } else {
            if (ComboBox3->findText(schrift) < 0 && !schrift.isEmpty()) ComboBox3->addItem(schrift);
            ComboBox3->setCurrentIndex(ComboBox3->findText(schrift));
        }
        liste(Combobox4);
        liste(ComboBox7);
        kasten(13);
        kasten(14);
        // A profile may end here after 43 lines, or after 47 at the next check. The controls not
        // covered then keep their state, and this does not count as damage.
        if (n >= zeilen.size()) return;
        kasten(16);
        kasten(17);
        Edit9->setText(naechste());
        Edit10->setText(naechste());
        if (n >= zeilen.size()) return;
        kasten(18);
        RadioGroup2->setItemIndex(ganz());
    } catch (const Konvertierungsfehler&) {
        // A damaged line ends the reading; what was read stays.
    }
    dezimalenfreigeben();
    positionfreigeben();
}

void TVermassung::ComboBox2Change() {
    Speicherbutton->setEnabled(!ComboBox2->currentText().isEmpty());
}

// Mirrors the profile list and the current choice into the main window. Its signals are blocked so
// that filling the list does not look like a user's choice there.
void TVermassung::profillistekopieren() {
    TFenster* f = TFenster::instanz();
    if (!f || !f->ComboBox21) return;
    f->ComboBox21->blockSignals(true);
    f->ComboBox21->clear();
    for (int i = 0; i < ComboBox2->count(); ++i) f->ComboBox21->addItem(ComboBox2->itemText(i));
    f->ComboBox21->setCurrentIndex(ComboBox2->findText(ComboBox2->currentText()));
    f->ComboBox21->blockSignals(false);
}

void TVermassung::SpeicherbuttonClick() {
    const QString eingabe = ComboBox2->currentText();
    const QString name = bemassungsprofilname(eingabe);
    QString grund;
    bool ok = false;
    if (name.isEmpty()) {
        grund = QStringLiteral("Der Name ist kein gültiger Dateiname.");
    } else {
        // The same name in other letter case is the same profile.
        QString datei = platform::findFileCaseInsensitive(platform::writableFolder(),
                                                          name + QStringLiteral(".qnb"));
        // Joined without a separator, so the folder name has to end with one.
        if (datei.isEmpty()) datei = platform::writableFolder() + name + QStringLiteral(".qnb");
        ok = speichern(datei, grund);
    }
    if (!ok) {
        platform::warningBox(
            QStringLiteral("Das Bemaßungsprofil \"%1\" konnte nicht gespeichert werden.\n%2")
                .arg(eingabe, grund));
        return;
    }
    // Looks for the name without regard to case, as the file search above does, so saving "plan"
    // over "Plan" adds no second entry.
    int stelle = -1;
    for (int i = 0; i < ComboBox2->count(); ++i)
        if (ComboBox2->itemText(i).toUpper() == name.toUpper()) stelle = i;
    // Selecting the entry changes the text and would otherwise call ComboBox2Change.
    ComboBox2->blockSignals(true);
    if (stelle < 0) {
        ComboBox2->addItem(name);
        stelle = ComboBox2->count() - 1;
    }
    ComboBox2->setCurrentIndex(stelle);
    ComboBox2->blockSignals(false);
    profillistekopieren();
}

void TVermassung::ComboBox2Click() {
    const QString datei = bemassungsprofildatei(ComboBox2->currentText());
    if (datei.isEmpty()) return;
    laden(datei);
    // What came from the profile counts as decided, so a transfer to the selection uses the number
    // and tolerance fields.
    zahlenschwarz();
    // The texts before and after the number are shown but marked undecided, whatever the profile
    // says, so u.textvor and u.textnach come out true until the user clicks the box.
    for (int i : {16, 17}) {
        CheckBox[i]->setTristate(true);
        CheckBox[i]->setCheckState(Qt::PartiallyChecked);
    }
    if (TFenster* f = TFenster::instanz(); f && f->ComboBox21) {
        f->ComboBox21->blockSignals(true);
        f->ComboBox21->setCurrentIndex(f->ComboBox21->findText(ComboBox2->currentText()));
        f->ComboBox21->blockSignals(false);
    }
}

void TVermassung::Button6Click() {
    const QString datei =
        platform::openFileName(this, QStringLiteral("Bemaßungseinstellungen laden"),
                               platform::folderPart(bemassungsdatei), profilfilter);
    // Covers a cancelled choice as well as a name typed by hand that does not exist.
    // bemassungsdatei is set only after this, so the next file dialog opens in the folder of the
    // last file found.
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return;
    bemassungsdatei = datei;
    laden(datei);
    zahlenschwarz();
    // Same treatment as in ComboBox2Click: the two texts stay undecided after loading.
    for (int i : {16, 17}) {
        CheckBox[i]->setTristate(true);
        CheckBox[i]->setCheckState(Qt::PartiallyChecked);
    }
}

void TVermassung::Button7Click() {
    QString datei = platform::saveFileName(this, QStringLiteral("Bemaßungseinstellungen speichern"),
                                           platform::folderPart(bemassungsdatei), profilfilter);
    if (datei.isEmpty()) return;
    // The extension is added when the user left it out, since profileim lists only names ending in
    // it.
    if (!datei.endsWith(QStringLiteral(".qnb"), Qt::CaseInsensitive))
        datei += QStringLiteral(".qnb");
    QString grund;
    if (!speichern(datei, grund)) {
        platform::warningBox(
            QStringLiteral("Das Bemaßungsprofil \"%1\" konnte nicht gespeichert werden.\n%2")
                .arg(QFileInfo(datei).completeBaseName(), grund));
        return;
    }
    // Remembered only after a successful save; a failed one leaves the starting folder of the next
    // file dialog unchanged.
    bemassungsdatei = datei;
}

// Registers a factory under the name "vermassung", so the form is built when it is asked for. The
// caller gets it as a unique_ptr although eltern is its Qt parent; deleting it through the pointer
// also takes it off the parent's list of children.
void vermassungsdialoganmelden() {
    formularregistrieren(QStringLiteral("vermassung"), [](QWidget* eltern) {
        return std::unique_ptr<QDialog>(new TVermassung(eltern));
    });
}

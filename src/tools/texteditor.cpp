/*
 * Runs a modal rich-text dialog that edits a list of text lines, each paired with a string of
 * style digits. A caller fills both lists and calls zeigen; FormShow sets the controls from shared
 * global values and steuerungladen builds the document from the lists. OK writes the controls back
 * to the globals and has listenholen split the laid-out document into lines again, while
 * cancelling leaves the lists alone and restores two colours. While busy_ is set, the change
 * handlers ignore what the program itself does to the controls. Text files and RTF files are read
 * into and written from the same document.
 */
#include "tools/texteditor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "files/einstellungsgruppen.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "tools/rtftext.h"
#include "tools/textumbruch.h"
#include "tools/textwerkzeug.h"

namespace {

// Shares its index with zoomtexte and with the Zoom box, so the two tables must keep the same
// length and order. The clamps to 0..11 elsewhere depend on there being twelve entries.
constexpr double zoomfaktoren[] = {0.05, 0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 5.0};
constexpr const char16_t* zoomtexte[] = {u"5%",    u"10%",   u"25%",   u"50 %",
                                         u"75 %",  u"100 %", u"125 %", u"150 %",
                                         u"200 %", u"300 %", u"400 %", u"500 %"};
// Only suggestions: the size box is editable. They carry a decimal comma, which zahl accepts.
constexpr const char16_t* groessen[] = {u"1,8", u"2,5", u"3,5", u"5", u"7", u"10", u"14", u"20"};
// The position in this table is the button id in Effekt3D and also the value kept in text3deffekt,
// so reordering it would change the meaning of stored values.
constexpr const char16_t* effekte[] = {u"ohne", u"0°",   u"45°",  u"90°", u"135°",
                                       u"180°", u"225°", u"270°", u"315°"};

struct Symbol {
    char16_t zeichen;
    const char16_t* hinweis;
};
// aufbauen lays these out in two columns in this order and names the buttons by index, Symbol0
// onwards.
constexpr Symbol symbole[] = {
    {u'™', u"Warenzeichen einfügen"},
    {u'¹', u"Hochgestellte Eins einfügen"},
    {u'²', u"Hochgestellte 2 einfügen"},
    {u'³', u"Hochgestellte 3 einfügen"},
    {u'±', u"Plusminus-Zeichen einfügen"},
    {u'¼', u"Einviertel einfügen"},
    {u'½', u"Einhalb einfügen"},
    {u'¾', u"Dreiviertel einfügen"},
    {u'Ø', u"Durchmesserzeichen einfügen"},
    {u'°', u"Gradzeichen einfügen"},
    {u'÷', u"Divisionszeichen einfügen"},
    {u'®', u"Registrierte Marke einfügen"},
    {u'©', u"Copyright-Zeichen einfügen"},
    {u'‰', u"Promillezeichen einfügen"},
    {u'µ', u"Mikrozeichen einfügen"},
    {u'€', u"Eurozeichen einfügen"},
    {u'ß', u"ß einfügen"},
    {u'~', u"MikroUngefährzeichen einfügen"},
};

QString T(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Red sits in the lowest byte: 0x00112233 gives red 0x33, green 0x22 and blue 0x11. The value -1
// for an automatic colour is not handled here and would come out white, so LoadFromFile replaces
// it first.
QColor farbe(std::int32_t c) {
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}
// The inverse of farbe; alpha is dropped.
std::int32_t colorref(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Packs the style into one number from 0 to 7: bold and underlined give 1 + 4 = 5. Each weight
// above normal counts as bold, so a semi-bold text comes back from stilsetzen as plain bold.
int stilvon(const QTextCharFormat& f) {
    return (f.fontWeight() > QFont::Normal ? 1 : 0) | (f.fontItalic() ? 2 : 0) |
           (f.fontUnderline() ? 4 : 0);
}
// Sets all three properties, the cleared ones too. Merging such a format therefore also switches
// off a style the text had before.
void stilsetzen(QTextCharFormat& f, int stil) {
    f.setFontWeight(stil & 1 ? QFont::Bold : QFont::Normal);
    f.setFontItalic((stil & 2) != 0);
    f.setFontUnderline((stil & 4) != 0);
}
// A style string holds one digit per character of its line. A string that is too short, or a
// character outside 0 to 7, counts as plain, so callers need not keep both lengths equal.
int ziffer(const QString& stil, qsizetype k) {
    if (k >= stil.size()) return 0;
    const char16_t c = stil[k].unicode();
    return c >= u'0' && c <= u'7' ? c - u'0' : 0;
}

// A number with "," or "." as decimal separator.
bool zahl(QString text, double& wert) {
    // With the comma turned into a point, "3,5" reads as 3.5, while "1.234,5" becomes "1.234.5"
    // and is refused. Thousands separators are thus not understood: "1,000" is 1.
    text.replace(u',', u'.');
    bool ok = false;
    wert = QLocale::c().toDouble(text.trimmed(), &ok);
    // The C locale also reads words such as "inf" and "nan" as numbers; the finite check keeps
    // them out of the size calculations.
    return ok && std::isfinite(wert);
}

Qt::Alignment qtausrichtung(int a) {
    return a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

void farbknopf(QToolButton* b, std::int32_t c) {
    b->setStyleSheet(QStringLiteral("background-color: %1").arg(farbe(c).name()));
}

// The first pattern matches the ending that mitendung adds for the same dialog: rtf when saving,
// txt when opening.
QString filter(bool speichern) {
    return QStringLiteral(
               "Alle unterstützten Formate (%1);;TextFiles (*.txt);;RichTextFormat "
               "(*.rtf);;Alle Dateien (*.*)")
        .arg(speichern ? QStringLiteral("*.rtf *.txt") : QStringLiteral("*.txt *.rtf"));
}

// "Notiz" becomes "Notiz.rtf", while "Notiz.txt" stays. Anything after the last point counts as an
// ending, so "Plan1.2" stays as well.
QString mitendung(const QString& name, const char* endung) {
    return QFileInfo(name).suffix().isEmpty() ? name + QLatin1Char('.') + QLatin1String(endung)
                                              : name;
}

// The lines of a plain text: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252; CR LF, LF or CR end a line.
QStringList textzeilen(const QByteArray& daten) {
    // Stateless makes a multi-byte character cut off at the end of the data count as an error,
    // instead of being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder decodes only when its result is turned into a QString. With auto here, hasError
    // below would be asked before any byte was looked at.
    QString text = utf8(daten);
    if (utf8.hasError()) text = platform::fromCp1252(daten);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The pairs must go first; otherwise each CR LF would turn into two line ends and so into an
    // additional empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList z = text.split(u'\n');
    // A final line end closes the last line and does not open a new one: "a\r\nb\r\n" gives two
    // lines. The size check keeps an empty file as one empty line.
    if (z.size() > 1 && z.back().isEmpty()) z.removeLast();
    return z;
}

// The default values of the run mean "none given", so LoadFromFile fills in the font, size and
// colour of the editor. An empty line becomes a paragraph without runs, which keeps the line
// count.
RtfText alsrtf(const QStringList& zeilen) {
    RtfText t;
    for (const QString& z : zeilen) {
        t.absaetze.emplace_back();
        if (!z.isEmpty()) t.absaetze.back().laeufe.push_back({z, 0, {}, 0.0, -1});
    }
    return t;
}

// The form belongs to its parent widget, which deletes it. The guarded pointer then turns null,
// and fTextEditor builds a new form instead of returning a dead one.
QPointer<TfTextEditor> editor;

}  // namespace

// ---- Building the form -----------------------------------------------------------

TfTextEditor::TfTextEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fTextEditor"));
    setWindowTitle(QStringLiteral("Texteditor"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(646, 480);
    aufbauen();
    maxlines_ = 255;
    // Runs after aufbauen has connected the signals, so a changed index already calls
    // Zoomgeaendert. The box starts at index 0, though, and a stored zoom of 0 sends no signal;
    // that is why the factor is also set by hand in the next line.
    Zoom->setCurrentIndex(std::clamp(editorzoom, 0, 11));
    editorzoomfaktor = zoomfaktoren[Zoom->currentIndex()];
}

TfTextEditor::~TfTextEditor() = default;

void TfTextEditor::aufbauen() {
    auto* haupt = new QVBoxLayout(this);
    // The tool bar is built before RichEdit1 exists. Its handlers reach the text control through
    // this when they are clicked, so they must not capture the pointer itself at this point.
    Leiste = werkzeugleiste();
    haupt->addWidget(Leiste);
    auto* mitte = new QHBoxLayout;
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    mitte->addWidget(RichEdit1, 1);
    auto* zeichen = new QGridLayout;
    int k = 0;
    for (const Symbol& s : symbole) {
        auto* b = new QToolButton(this);
        b->setText(QString(QChar(s.zeichen)));
        b->setToolTip(T(s.hinweis));
        b->setObjectName(QStringLiteral("Symbol%1").arg(k));
        const QChar c(s.zeichen);
        connect(b, &QToolButton::clicked, this, [this, c] { Zeichengeklickt(c); });
        zeichen->addWidget(b, k / 2, k % 2);
        ++k;
    }
    mitte->addLayout(zeichen);
    haupt->addLayout(mitte, 1);
    Bodenpanel = unterespanel();
    haupt->addWidget(Bodenpanel);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("A&bbrechen"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1->setAutoDefault(false);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    connect(BitBtn1, &QPushButton::clicked, this, &TfTextEditor::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfTextEditor::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [] { hilfekontext = 512; });

    Kontextmenue = new QMenu(this);
    Kontextmenue->setObjectName(QStringLiteral("Kontextmenue"));
    // Auswahlgeaendert addresses these actions by position: 0 cut, 1 copy, 2 paste, 3 delete. A
    // new action placed between them would shift the enabling onto the wrong entries.
    Kontextmenue->addAction(QStringLiteral("&Ausschneiden"), RichEdit1, &QTextEdit::cut);
    Kontextmenue->addAction(QStringLiteral("&Kopieren"), RichEdit1, &QTextEdit::copy);
    Kontextmenue->addAction(QStringLiteral("&Einfügen"), RichEdit1, &QTextEdit::paste);
    Kontextmenue->addAction(QStringLiteral("&Löschen"), this,
                            [this] { RichEdit1->textCursor().removeSelectedText(); });
    Kontextmenue->addAction(QStringLiteral("&Hintergrundfarbe ändern..."), this, [this] {
        QColorDialog d(this);
        if (platform::execDialog(d) == QDialog::Accepted) {
            QPalette p = RichEdit1->palette();
            p.setColor(QPalette::Base, d.currentColor());
            RichEdit1->setPalette(p);
        }
    });
    connect(RichEdit1, &QTextEdit::customContextMenuRequested, this,
            [this](QPoint p) { Kontextmenue->popup(RichEdit1->mapToGlobal(p)); });
    // Connected last, because the handlers use the tool bar, the context menu and the fields of
    // the bottom panel.
    connect(RichEdit1, &QTextEdit::textChanged, this, &TfTextEditor::Textgeaendert);
    connect(RichEdit1, &QTextEdit::selectionChanged, this, &TfTextEditor::Auswahlgeaendert);
    connect(RichEdit1, &QTextEdit::undoAvailable, this, &TfTextEditor::Auswahlgeaendert);
}

QWidget* TfTextEditor::werkzeugleiste() {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The button is passed as a reference to the member pointer, so that one helper both creates
    // it and stores it in the form.
    const auto knopf = [&](QToolButton*& b, const char* name, const QString& text,
                           const QString& hinweis, bool umschalter) {
        b = new QToolButton(w);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hinweis);
        b->setCheckable(umschalter);
        l->addWidget(b);
    };
    knopf(Neu, "Neu", QStringLiteral("Neu"), QStringLiteral("Neu"), false);
    knopf(Oeffnen, "Oeffnen", QStringLiteral("Öffnen"), QStringLiteral("Öffnen"), false);
    knopf(Speichern, "Speichern", QStringLiteral("Speichern"), QStringLiteral("Speichern"), false);
    knopf(Ausschneiden, "Ausschneiden", QStringLiteral("✂"), QStringLiteral("Ausschneiden"), false);
    knopf(Kopieren, "Kopieren", QStringLiteral("Kop."), QStringLiteral("Kopieren"), false);
    knopf(Einfuegen, "Einfuegen", QStringLiteral("Einf."), QStringLiteral("Einfügen"), false);
    knopf(Rueckgaengig, "Rueckgaengig", QStringLiteral("↶"), QStringLiteral("Rückgängig machen"),
          false);
    Schriftart = new QComboBox(w);
    Schriftart->setObjectName(QStringLiteral("Schriftart"));
    Schriftart->setToolTip(QStringLiteral("Schriftart"));
    for (const QString& f : QFontDatabase::families()) {
        Schriftart->addItem(f);
        // Lists each family in its own face.
        Schriftart->setItemData(Schriftart->count() - 1, QFont(f, 8), Qt::FontRole);
    }
    l->addWidget(Schriftart);
    Schriftgroesse = new QComboBox(w);
    Schriftgroesse->setObjectName(QStringLiteral("Schriftgroesse"));
    Schriftgroesse->setToolTip(QStringLiteral("Schriftgröße"));
    // The line edit of a combo box exists only once the box is editable, so this must stay ahead
    // of the connection to lineEdit() below.
    Schriftgroesse->setEditable(true);
    l->addWidget(Schriftgroesse);
    knopf(Fett, "Fett", QStringLiteral("F"), QStringLiteral("Fett"), true);
    knopf(Kursiv, "Kursiv", QStringLiteral("K"), QStringLiteral("Kursiv"), true);
    knopf(Unterstrichen, "Unterstrichen", QStringLiteral("U"), QStringLiteral("Unterstrichen"),
          true);
    knopf(Zeilenumbruch, "Zeilenumbruch", QStringLiteral("↵"),
          QStringLiteral("Zeilenumbruch ein-/ausschalten"), true);
    knopf(Linksbuendig, "Linksbuendig", QStringLiteral("⇤"), QStringLiteral("Linksbündig"), true);
    knopf(Zentriert, "Zentriert", QStringLiteral("↔"), QStringLiteral("Zentriert"), true);
    knopf(Rechtsbuendig, "Rechtsbuendig", QStringLiteral("⇥"), QStringLiteral("Rechtsbündig"),
          true);
    auto* ausrichtungen = new QButtonGroup(w);
    // The ids are the values of ausrichtung_ and of RtfAbsatz::ausrichtung: 0 left, 1 centred, 2
    // right. The group is exclusive, so one button stays pressed.
    ausrichtungen->addButton(Linksbuendig, 0);
    ausrichtungen->addButton(Zentriert, 1);
    ausrichtungen->addButton(Rechtsbuendig, 2);
    l->addStretch();
    connect(Neu, &QToolButton::clicked, this, [this] { RichEdit1->clear(); });
    connect(Oeffnen, &QToolButton::clicked, this, &TfTextEditor::Oeffnengeklickt);
    connect(Speichern, &QToolButton::clicked, this, &TfTextEditor::Speicherngeklickt);
    connect(Ausschneiden, &QToolButton::clicked, this, [this] { RichEdit1->cut(); });
    connect(Kopieren, &QToolButton::clicked, this, [this] { RichEdit1->copy(); });
    connect(Einfuegen, &QToolButton::clicked, this, [this] { RichEdit1->paste(); });
    connect(Rueckgaengig, &QToolButton::clicked, this, [this] { RichEdit1->undo(); });
    // textActivated fires only for a choice by the user, so setCurrentIndex in FormShow does not
    // come here. The name is remembered as chosen, while the document gets the face name it is
    // mapped to.
    connect(Schriftart, &QComboBox::textActivated, this, [this](const QString& n) {
        textname_ = n;
        ganzertext([&](QTextCharFormat& f) { f.setFontFamilies({platform::mapFaceName(n)}); });
    });
    connect(Schriftgroesse, &QComboBox::editTextChanged, this,
            &TfTextEditor::Schriftgroessegeaendert);
    connect(Schriftgroesse->lineEdit(), &QLineEdit::editingFinished, this,
            &TfTextEditor::Schriftgroesseverlassen);
    for (QToolButton* b : {Fett, Kursiv, Unterstrichen})
        connect(b, &QToolButton::clicked, this, &TfTextEditor::Stilgeklickt);
    connect(Zeilenumbruch, &QToolButton::clicked, this, &TfTextEditor::Zeilenumbruchgeklickt);
    connect(ausrichtungen, &QButtonGroup::idClicked, this, &TfTextEditor::Ausrichtunggeklickt);
    return w;
}

// Builds the lower panel. Each radio group uses the index of its text as button id, and these ids
// are what sichtbarkeiten, FormShow and BitBtn1Click work with.
QWidget* TfTextEditor::unterespanel() {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const auto feld = [&](QSpinBox*& s, const char* name, int min, int max, const QString& vor,
                          const QString& nach, QWidget* in, QLayout* lay) {
        s = new QSpinBox(in);
        s->setObjectName(QLatin1String(name));
        s->setRange(min, max);
        s->setSingleStep(1);
        lay->addWidget(new QLabel(vor, in));
        lay->addWidget(s);
        lay->addWidget(new QLabel(nach, in));
        // Enter in the box goes on to the text.
        if (auto* e = s->findChild<QLineEdit*>())
            connect(e, &QLineEdit::returnPressed, this, [this] { RichEdit1->setFocus(); });
    };
    auto* spalte = new QVBoxLayout;
    auto* z1 = new QHBoxLayout;
    feld(textwinkel, "textwinkel", -360, 360, QStringLiteral("Textdrehung"), QStringLiteral(" °"),
         w, z1);
    feld(Zeilenabstand, "Zeilenabstand", 0, 300, QStringLiteral("Zeilenabstand:"),
         QStringLiteral("%"), w, z1);
    spalte->addLayout(z1);
    Zeilenbreitefelder = new QWidget(w);
    auto* z2 = new QHBoxLayout(Zeilenbreitefelder);
    z2->setContentsMargins(0, 0, 0, 0);
    feld(Zeilenbreite, "Zeilenbreite", 1, 999, QStringLiteral("Zeilenbreite:"),
         QStringLiteral("mm"), Zeilenbreitefelder, z2);
    spalte->addWidget(Zeilenbreitefelder);
    // Set before the connection is made, so that the default does not run FormResize in the middle
    // of building.
    Zeilenbreite->setValue(150);
    connect(Zeilenbreite, &QSpinBox::valueChanged, this, &TfTextEditor::FormResize);
    l->addLayout(spalte);

    const auto gruppe = [&](const char* titel, QButtonGroup*& g, const auto& texte) {
        auto* box = new QGroupBox(QString::fromUtf8(titel), w);
        box->setObjectName(QString::fromUtf8(titel));
        auto* gl = new QGridLayout(box);
        g = new QButtonGroup(box);
        int i = 0;
        for (const char16_t* t : texte) {
            auto* r = new QRadioButton(T(t), box);
            r->setObjectName(QString::fromUtf8(titel) + QString::number(i));
            g->addButton(r, i);
            // Fills downwards, three to a column: entry 4 lands in row 1, column 1.
            gl->addWidget(r, i % 3, i / 3);
            ++i;
        }
        // With one button checked from the start, an exclusive group has a valid checkedId from
        // here on.
        g->button(0)->setChecked(true);
        l->addWidget(box);
    };
    gruppe("3D-Effekt", Effekt3D, effekte);
    Tiefefelder = new QWidget(w);
    auto* z3 = new QHBoxLayout(Tiefefelder);
    z3->setContentsMargins(0, 0, 0, 0);
    feld(Tiefe3D, "Tiefe3D", 1, 100, QStringLiteral("3D-Tiefe:"), QStringLiteral("%"), Tiefefelder,
         z3);
    l->addWidget(Tiefefelder);
    const char16_t* richtungen[] = {u"Ohne", u"Horizontal", u"Vertikal"};
    gruppe("Farbverlauf", Verlauf, richtungen);
    const char16_t* modelle[] = {u"RGB", u"HLS 1", u"HLS 2"};
    gruppe("Farbmodell", Farbmodell, modelle);

    const auto farbfeld = [&](QToolButton*& b, const char* name, const QString& hinweis) {
        b = new QToolButton(w);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hinweis);
        b->setMinimumSize(24, 24);
        l->addWidget(b);
    };
    farbfeld(Primaerfarbe, "Primaerfarbe", QStringLiteral("Aktuelle Zeichenfarbe"));
    farbfeld(Farbtausch, "Farbtausch", QStringLiteral("Farben tauschen"));
    Farbtausch->setText(QStringLiteral("⇄"));
    farbfeld(Sekundaerfarbe, "Sekundaerfarbe", QStringLiteral("Aktuelle Zweitfarbe"));
    Verlaufsvorschau = new QLabel(w);
    Verlaufsvorschau->setObjectName(QStringLiteral("Verlaufsvorschau"));
    Verlaufsvorschau->setToolTip(QStringLiteral("Verlaufsvorschau"));
    Verlaufsvorschau->setFixedSize(60, 24);
    l->addWidget(Verlaufsvorschau);
    // The entries are added before currentIndexChanged is connected. The first entry selects
    // itself, which would otherwise call Zoomgeaendert too early.
    Zoom = new QComboBox(w);
    Zoom->setObjectName(QStringLiteral("Zoom"));
    Zoom->setToolTip(QStringLiteral("Darstellungsgröße im Editor"));
    for (const char16_t* t : zoomtexte) Zoom->addItem(T(t));
    l->addWidget(Zoom);
    l->addStretch();

    connect(Effekt3D, &QButtonGroup::idClicked, this, &TfTextEditor::Effektgeklickt);
    connect(Verlauf, &QButtonGroup::idClicked, this, &TfTextEditor::Verlaufgeklickt);
    connect(Farbmodell, &QButtonGroup::idClicked, this, &TfTextEditor::Farbmodellgeklickt);
    connect(Primaerfarbe, &QToolButton::clicked, this, [this] { Farbegeklickt(false); });
    connect(Sekundaerfarbe, &QToolButton::clicked, this, [this] { Farbegeklickt(true); });
    connect(Farbtausch, &QToolButton::clicked, this, &TfTextEditor::Farbtauschgeklickt);
    connect(Zoom, &QComboBox::currentIndexChanged, this, &TfTextEditor::Zoomgeaendert);
    return w;
}

// ---- Properties -----------------------------------------------------------------

void TfTextEditor::setTextName(const QString& name) {
    textname_ = name;
}

// Rounds to two decimals: 3.456 is kept as 3.46.
void TfTextEditor::setTextHoehe(float hoehe) {
    texthoehe_ = static_cast<float>(std::round(double(hoehe) * 100.0) / 100.0);
}

// 4 stands for text without line wrapping; the other values are the alignment. The number thus
// gives no alignment for unwrapped text, and setTextFormat reads 4 as left.
float TfTextEditor::TextFormat() const {
    return Zeilenumbruch->isChecked() ? float(ausrichtung_) : 4.0f;
}

void TfTextEditor::setTextFormat(float format) {
    ausrichtung_ = format == 1.0f ? 1 : format == 2.0f ? 2 : 0;
}

float TfTextEditor::TextStyle() const {
    return float(stilvon(RichEdit1->currentCharFormat()));
}

void TfTextEditor::setTextStyle(float stil) {
    // Only whole numbers from 1 to 7 are styles. 2.5, 8 or a negative value fall back to plain.
    const int s = stil >= 1.0f && stil <= 7.0f && stil == std::floor(stil) ? int(stil) : 0;
    // Kept because the format of an empty control is lost when steuerungladen clears it; there it
    // serves as the style for an empty text.
    vorgabestil_ = s;
    QTextCharFormat f;
    stilsetzen(f, s);
    RichEdit1->mergeCurrentCharFormat(f);
}

// Does not count nested calls: the first setBusy(false) ends the busy state for all callers. Code
// that may run inside another busy section, such as ganzertext and clear, saves busy_ and puts it
// back instead.
void TfTextEditor::setBusy(bool an) {
    busy_ = an;
    Leiste->setEnabled(!an);
    Bodenpanel->setEnabled(!an);
}

// ---- Lists ------------------------------------------------------------------------

QString TfTextEditor::Line(int n) const {
    // An index outside the list gives an empty string. For Style this reads as plain, so the style
    // list may be shorter than the line list.
    return n >= 0 && n < zeilen_.size() ? zeilen_[n] : QString();
}

QString TfTextEditor::Style(int n) const {
    return n >= 0 && n < stile_.size() ? stile_[n] : QString();
}

void TfTextEditor::SetLine(int n, const QString& text) {
    // The upper bound keeps a wild index from filling memory with empty lines. Below it gaps are
    // filled: SetLine(3, ...) on an empty list makes four entries.
    if (n < 0 || n > 100000) return;
    while (zeilen_.size() <= n) zeilen_.append(QString());
    zeilen_[n] = text;
}

void TfTextEditor::SetStyle(int n, const QString& text) {
    if (n < 0 || n > 100000) return;
    while (stile_.size() <= n) stile_.append(QString());
    stile_[n] = text;
}

void TfTextEditor::clear() {
    // Clearing the control fires its change signals. The old value is restored rather than false,
    // so that a caller that is already busy stays so.
    const bool vorher = busy_;
    busy_ = true;
    RichEdit1->clear();
    busy_ = vorher;
    zeilen_.clear();
    stile_.clear();
}

// ---- The control ------------------------------------------------------------------

void TfTextEditor::ganzertext(const std::function<void(QTextCharFormat&)>& setzen) {
    // Only the properties that setzen puts into this empty format are merged; everything else in
    // the text, such as mixed bold and plain runs, stays as it is.
    QTextCharFormat f;
    setzen(f);
    // A format change is no change of the text: the line limit need not
    // lay the whole text out for it.
    const bool vorher = busy_;
    busy_ = true;
    // A cursor of its own, so that selecting the whole document leaves the selection of the user
    // alone.
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(f);
    // The merge above reaches only existing characters. This also gives the new format to what is
    // typed next, which matters most in an empty document.
    RichEdit1->mergeCurrentCharFormat(f);
    busy_ = vorher;
}

void TfTextEditor::schriftpixelsetzen(int pixel) {
    ganzertext([&](QTextCharFormat& f) {
        QFont s;
        s.setPixelSize(std::max(1, pixel));
        // Copies just the pixel size, the only property set on this font. Without the flag the
        // default family and weight would overwrite those of the text. Qt refuses pixel sizes
        // below 1, hence the lower bound.
        f.setFont(s, QTextCharFormat::FontPropertiesSpecifiedOnly);
    });
}

// Rebuilds the document from zeilen_ and stile_, one block per line and one insertion per stretch
// of equal style. It needs textname_, anzeigegroesse_, textfarbe_, ausrichtung_ and the zoom
// factor to be set already, so FormShow calculates the size first.
void TfTextEditor::steuerungladen() {
    setBusy(true);
    QTextDocument* d = RichEdit1->document();
    // Turning undo off also empties its history, so the user cannot undo back past the loaded text
    // into the one before it. It is switched on again once the text is in place.
    d->setUndoRedoEnabled(false);
    RichEdit1->clear();
    RichEdit1->setFocus();
    QTextCharFormat basis;
    basis.setFontFamilies({platform::mapFaceName(textname_)});
    QFont s;
    s.setPixelSize(std::max(1, int(std::lround(anzeigegroesse_ * editorzoomfaktor))));
    basis.setFont(s, QTextCharFormat::FontPropertiesSpecifiedOnly);
    basis.setForeground(farbe(textfarbe_));
    QTextCursor c(d);
    QTextBlockFormat absatz;
    absatz.setAlignment(qtausrichtung(ausrichtung_));
    c.setBlockFormat(absatz);
    int letzter = vorgabestil_;
    // One edit: the control lays the text out once, not after every run.
    c.beginEditBlock();
    for (int i = 0; i < zeilen_.size(); ++i) {
        // An empty document already has one block. Inserting one for the first line too would put
        // an empty paragraph on top.
        if (i > 0) c.insertBlock(absatz);
        const QString& z = zeilen_[i];
        const QString st = Style(i);
        qsizetype k = 0;
        while (k < z.size()) {
            const int stil = ziffer(st, k);
            // Collects characters of equal style: "Text" with "0011" is inserted as "Te" plain and
            // "xt" bold. Characters past the end of the style string count as 0 and may join the
            // last plain stretch.
            qsizetype e = k + 1;
            while (e < z.size() && ziffer(st, e) == stil) ++e;
            QTextCharFormat f = basis;
            stilsetzen(f, stil);
            c.insertText(z.mid(k, e - k), f);
            letzter = stil;
            k = e;
        }
    }
    c.endEditBlock();
    QTextCharFormat vorgabe = basis;
    // Text typed next follows the style of the last stretch loaded, or the preset style when there
    // is no text.
    stilsetzen(vorgabe, zeilen_.isEmpty() || (zeilen_.size() == 1 && zeilen_[0].isEmpty())
                            ? vorgabestil_
                            : letzter);
    Fett->setChecked(letzter & 1);
    Kursiv->setChecked(letzter & 2);
    Unterstrichen->setChecked(letzter & 4);
    c.movePosition(QTextCursor::Start);
    // The order matters: setting the cursor replaces the current character format with the one the
    // cursor carries, so the typing format has to be set after it.
    RichEdit1->setTextCursor(c);
    RichEdit1->setCurrentCharFormat(vorgabe);
    d->setUndoRedoEnabled(true);
    connected_ = true;
    setBusy(false);
}

// The reverse of steuerungladen, except that a line here is a line as laid out. A paragraph that
// wraps into three lines gives three entries, so the wrap width decides the result.
void TfTextEditor::listenholen() {
    setBusy(true);
    zeilen_.clear();
    stile_.clear();
    QTextDocument* d = RichEdit1->document();
    d->documentLayout()->documentSize();  // lays every block out
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // Starts with a "0" for each character; the fragments then overwrite their range. Fragment
        // positions count from the start of the document, hence the subtraction of the block
        // position.
        QString stil(text.size(), u'0');
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const qsizetype von = f.position() - b.position();
            const QChar z(u'0' + stilvon(f.charFormat()));
            for (qsizetype k = von; k < von + f.length() && k < stil.size(); ++k) stil[k] = z;
        }
        const QTextLayout* l = b.layout();
        const int n = l ? l->lineCount() : 0;
        // An empty block, or one without layout lines, still yields one entry, so empty lines
        // survive.
        for (int i = 0; i < std::max(1, n); ++i) {
            const int von = n > 0 ? l->lineAt(i).textStart() : 0;
            const int laenge = n > 0 ? l->lineAt(i).textLength() : int(text.size());
            QString zeile = text.mid(von, laenge);
            QString s = stil.mid(von, laenge);
            // A soft line break inside a block ends its line.
            if (zeile.endsWith(QChar::LineSeparator)) {
                // Both strings lose the separator, so text and style digits keep the same length.
                zeile.chop(1);
                s.chop(1);
            }
            zeilen_.append(zeile);
            stile_.append(s);
        }
    }
    connected_ = false;
    setBusy(false);
}

// Counts lines the way listenholen produces them. Without wrapping, a block is one line plus one
// for each soft break, which can be counted without laying the text out; this keeps typing quick.
int TfTextEditor::steuerzeilen() const {
    QTextDocument* d = RichEdit1->document();
    int n = 0;
    if (!Zeilenumbruch->isChecked()) {
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            n += 1 + int(b.text().count(QChar::LineSeparator));
        return n;
    }
    // Asking for the document size forces the layout to finish. Before that, later blocks may
    // still report too few lines.
    d->documentLayout()->documentSize();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        n += std::max(1, b.layout() ? b.layout()->lineCount() : 0);
    return n;
}

// Surplus lines go in one edit, so no change event sees a text over the
// limit half trimmed.
void TfTextEditor::zeilenbegrenzen() {
    // The removal below changes the text and fires textChanged again; the busy check stops that
    // from coming back in here.
    if (busy_ || steuerzeilen() <= maxlines_) return;
    setBusy(true);
    QTextDocument* d = RichEdit1->document();
    d->documentLayout()->documentSize();
    int n = 0;
    int ab = -1;
    for (QTextBlock b = d->begin(); b.isValid() && ab < 0; b = b.next()) {
        const int zeilen = std::max(1, b.layout() ? b.layout()->lineCount() : 0);
        if (n + zeilen > maxlines_) {
            // The number of lines of this block that still fit. With a limit of 255 and 254 lines
            // so far, a block of three lines keeps its first and is cut where its second starts.
            // If none fit, the cut goes one position earlier and takes the paragraph end along, so
            // no empty block stays behind.
            const int i = maxlines_ - n;
            ab = i == 0 ? b.position() - 1 : b.position() + b.layout()->lineAt(i).textStart();
        }
        n += zeilen;
    }
    if (ab >= 0) {
        QTextCursor c(d);
        c.setPosition(ab);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    // Tells the user about the limit by showing it as the window title; FormShow puts the normal
    // title back.
    setWindowTitle(QString::number(maxlines_));
    setBusy(false);
}

void TfTextEditor::Textgeaendert() {
    if (!busy_) zeilenbegrenzen();
}

void TfTextEditor::Auswahlgeaendert() {
    // Loading and formatting move cursors often. FormShow calls this once at its end to catch up
    // on what was skipped.
    if (busy_) return;
    const bool auswahl = RichEdit1->textCursor().hasSelection();
    Ausschneiden->setEnabled(auswahl);
    Kopieren->setEnabled(auswahl);
    const auto aktionen = Kontextmenue->actions();
    aktionen[0]->setEnabled(auswahl);
    aktionen[1]->setEnabled(auswahl);
    aktionen[3]->setEnabled(auswahl);
    Rueckgaengig->setEnabled(RichEdit1->document()->isUndoAvailable());
    // A placeholder text is read-only, so pasting stays off even when the clipboard has something
    // to offer.
    const bool einfuegen = RichEdit1->canPaste() && !platzhaltermodus();
    Einfuegen->setEnabled(einfuegen);
    aktionen[2]->setEnabled(einfuegen);
}

void TfTextEditor::Zeichengeklickt(QChar zeichen) {
    // Read-only stops input by the user but not edits through a cursor, so a placeholder text
    // needs this check.
    if (RichEdit1->isReadOnly()) return;
    // Inserting through the cursor replaces a selection, as typing would.
    RichEdit1->textCursor().insertText(QString(zeichen));
    RichEdit1->setFocus();
}

// ---- Showing, confirming, cancelling ------------------------------------------------

void TfTextEditor::sichtbarkeiten() {
    // Gradient and 3D effect exclude each other: while one is on, the buttons of the other are
    // disabled. Both need the second colour, so either one shows it together with the swap button.
    const bool verlauf = Verlauf->checkedId() > 0;
    const bool effekt = Effekt3D->checkedId() > 0;
    Farbtausch->setVisible(verlauf || effekt);
    Sekundaerfarbe->setVisible(verlauf || effekt);
    Tiefefelder->setVisible(effekt);
    for (QAbstractButton* b : Effekt3D->buttons()) b->setEnabled(!verlauf);
    for (QAbstractButton* b : Verlauf->buttons()) b->setEnabled(!effekt);
    Verlaufsvorschau->setVisible(verlauf);
    if (verlauf) vorschauzeigen();
}

void TfTextEditor::vorschauzeigen() {
    // A painter set from outside takes over the preview entirely; the plain two-colour gradient
    // below is the fallback.
    if (verlaufvorschaumalen) {
        verlaufvorschaumalen(*Verlaufsvorschau);
        return;
    }
    QPixmap p(Verlaufsvorschau->size());
    QPainter g(&p);
    const bool senkrecht = Verlauf->checkedId() == 2;
    // The end point sets the direction: (0, height) runs from top to bottom, (width, 0) from left
    // to right.
    QLinearGradient v(0, 0, senkrecht ? 0 : p.width(), senkrecht ? p.height() : 0);
    v.setColorAt(0, farbe(aktprimaerfarbe));
    v.setColorAt(1, farbe(aktsekundaerfarbe));
    g.fillRect(p.rect(), v);
    // The painter has to let go of the pixmap before it is handed on.
    g.end();
    Verlaufsvorschau->setPixmap(p);
}

// Prepares the form for one showing. The form object is reused, so everything a previous showing
// left behind must be set again here. The order counts: size factor, then display size, then the
// text, then wrapping, and the placeholder last, since it replaces text already loaded.
void TfTextEditor::FormShow() {
    setWindowTitle(QStringLiteral("Texteditor"));
    // Kept for BitBtn2Click, which puts them back on cancelling.
    gemerktefarbe_ = aktfarbe;
    gemerktefuellfarbe_ = aktflaechenfarbe;
    farbknopf(Primaerfarbe, aktprimaerfarbe);
    farbknopf(Sekundaerfarbe, aktsekundaerfarbe);
    Zeilenabstand->setValue(textzeilenabstand);
    Tiefe3D->setValue(std::max<int>(1, text3dtiefe));
    // textverlauf holds the direction plus 50 or 100 for the colour model: 52 is direction 2 with
    // model 1, and 101 is direction 1 with model 2. Other directions fall back to no gradient.
    int richtung = textverlauf, modell = 0;
    if (textverlauf > 100) {
        modell = 2;
        richtung = textverlauf - 100;
    } else if (textverlauf > 50) {
        modell = 1;
        richtung = textverlauf - 50;
    }
    Farbmodell->button(modell)->setChecked(true);
    Verlauf->button(richtung == 1 || richtung == 2 ? richtung : 0)->setChecked(true);
    Effekt3D->button(text3deffekt <= 8 ? text3deffekt : 0)->setChecked(true);

    // Filling the size box fires editTextChanged; busy keeps that from formatting the old text.
    setBusy(true);
    // The list is filled only at the first showing; later ones find it there.
    if (Schriftgroesse->count() == 0)
        for (const char16_t* g : groessen) Schriftgroesse->addItem(T(g));
    Schriftgroesse->setEditText(platform::zahlenlocale().toString(double(texthoehe_), 'g', 7));
    // The text Schriftgroessegeaendert returns to after invalid input, so it must be a readable
    // number from the start.
    letztegroesse_ = Schriftgroesse->currentText();
    Linksbuendig->setChecked(ausrichtung_ == 0);
    Zentriert->setChecked(ausrichtung_ == 1);
    Rechtsbuendig->setChecked(ausrichtung_ == 2);
    // A font that is not installed is added to the list, so that it can be selected and its name
    // survives the OK button.
    if (Schriftart->findText(textname_) < 0) Schriftart->addItem(textname_);
    Schriftart->setCurrentIndex(Schriftart->findText(textname_));
    setBusy(false);
    // Pixels per millimetre, rounded to a whole number: 96 dpi gives 3.78 and so 4.
    textsizefaktor_ = std::round((screen() ? screen()->logicalDotsPerInch() : 96.0) * 0.0393700787);
    // A height of 3.5 at factor 4 gives 14 * 1.38 / 1.1 = 17.56, so 18 pixels. The zoom is left
    // out here and applied wherever the size is used.
    anzeigegroesse_ = int(std::lround(texthoehe_ * textsizefaktor_ * 1.38 / 1.1));
    steuerungladen();
    // Called by hand, because the signal for the new size was ignored while the form was busy.
    Schriftgroessegeaendert();

    Zeilenumbruch->setChecked(fliestextformat != 4);
    // setChecked does not send clicked, so the handler of the wrap button has not run.
    FormResize();
    sichtbarkeiten();

    // A placeholder text shows its meaning and cannot be edited.
    platzhalterzeile_ = -1;
    const QString erste = Line(0);
    // An empty first line is left out, as it would match any row with an empty key.
    for (int r = 0; r <= 46 && !erste.isEmpty(); ++r)
        if (projektdaten[r][pdSchluessel] == erste) platzhalterzeile_ = r;
    RichEdit1->setReadOnly(platzhaltermodus());
    if (platzhaltermodus()) {
        setBusy(true);
        QTextCursor c(RichEdit1->document());
        // Selects the first paragraph only, so the shown name replaces just the key. BitBtn1Click
        // puts the key back into the result.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(QLatin1Char('$') + projektdaten[platzhalterzeile_][pdName] + QLatin1Char('$'));
        setBusy(false);
    }
    if (dialogfarbe_ >= 0) textfarbe_ = dialogfarbe_;
    ganzertext([](QTextCharFormat& f) { f.setForeground(farbe(aktprimaerfarbe)); });
    Zoomgeaendert();
    Auswahlgeaendert();
}

int TfTextEditor::zeigen() {
    abgeschlossen_ = false;
    // Assumes cancelling until BitBtn1Click sets it to 0, so each way out other than OK counts as
    // cancelled.
    texteditorabgebrochen = 1;
    FormShow();
    const int r = platform::execDialog(*this);
    // The dialog can end without either handler having run. The matching one is then called here,
    // so that the lists and globals always fit the result; the form is hidden by then, and the
    // handler only sets the result.
    if (!abgeschlossen_) {
        if (r == QDialog::Accepted)
            BitBtn1Click();
        else
            BitBtn2Click();
    }
    FormClose();
    return texteditorabgebrochen == 0 ? QDialog::Accepted : QDialog::Rejected;
}

void TfTextEditor::BitBtn1Click() {
    texteditorabgebrochen = 0;
    text3dtiefe = static_cast<std::uint8_t>(Tiefe3D->value());
    textzeilenabstand = static_cast<std::uint8_t>(Zeilenabstand->value());
    text3deffekt = static_cast<std::uint8_t>(std::max(0, Effekt3D->checkedId()));
    const int richtung = std::max(0, Verlauf->checkedId());
    const int modell = std::max(0, Farbmodell->checkedId());
    // Packs direction and colour model as FormShow unpacks them: direction 2 with model 1 gives
    // 52. Without a gradient it is plain 0 and the chosen model is not kept.
    textverlauf = static_cast<std::uint8_t>(richtung == 0 ? 0
                                                          : richtung + (modell == 1   ? 50
                                                                        : modell == 2 ? 100
                                                                                      : 0));
    deffontname = Schriftart->currentText();
    deftexthoehe = Schriftgroesse->currentText();
    RichEdit1->hide();
    listenholen();
    RichEdit1->show();
    // The control shows the readable name; the list must hold the key again. Its style is the
    // first digit repeated over the new length, so a bold placeholder stays bold throughout.
    if (platzhaltermodus() && !zeilen_.isEmpty()) {
        const QString variable = projektdaten[platzhalterzeile_][pdSchluessel];
        zeilen_[0] = variable;
        stile_[0] = QString(variable.size(), stile_[0].isEmpty() ? u'0' : stile_[0][0]);
    }
    abgeschlossen_ = true;
    if (isVisible())
        accept();
    else
        setResult(QDialog::Accepted);
}

void TfTextEditor::BitBtn2Click() {
    texteditorabgebrochen = 1;
    aktfarbe = gemerktefarbe_;
    aktflaechenfarbe = gemerktefuellfarbe_;
    abgeschlossen_ = true;
    if (isVisible())
        QDialog::reject();
    else
        setResult(QDialog::Rejected);
}

// Escape and the close button of the window arrive here, so they restore the colours just like the
// cancel button.
void TfTextEditor::reject() {
    BitBtn2Click();
}

void TfTextEditor::FormClose() {
    hookrufen(werkzeuggruppenfreigeben);
    connected_ = false;
    // Undoes the read-only state of a placeholder, since the same form serves the next text.
    RichEdit1->setReadOnly(false);
}

// ---- Size, zoom, layout -------------------------------------------------------------

void TfTextEditor::Schriftgroessegeaendert() {
    if (busy_) return;
    textsizefaktor_ = std::round((screen() ? screen()->logicalDotsPerInch() : 96.0) * 0.0393700787);
    const QString text = Schriftgroesse->currentText();
    if (text.isEmpty()) return;
    double h = 0.0;
    if (!zahl(text, h)) {
        // Busy around setEditText, because it fires the signal that called this method.
        setBusy(true);
        Schriftgroesse->setEditText(letztegroesse_);
        setBusy(false);
        if (!zahl(letztegroesse_, h)) return;
    } else if (h > 1000.0) {
        setBusy(true);
        Schriftgroesse->setEditText(QStringLiteral("1000"));
        setBusy(false);
        h = 1000.0;
    }
    if (h < 0.0) return;
    letztegroesse_ = Schriftgroesse->currentText();
    setTextHoehe(float(h));
    anzeigegroesse_ = int(std::lround(texthoehe_ * textsizefaktor_ * 1.38 / 1.1));
    schriftpixelsetzen(int(std::lround(anzeigegroesse_ * editorzoomfaktor)));
}

void TfTextEditor::Schriftgroesseverlassen() {
    // Fills a box left empty from the pixel size at the cursor: 12 pixels at factor 4 show as 3.
    // The check on the factor also guards the division. The new text then runs
    // Schriftgroessegeaendert.
    if (!Schriftgroesse->currentText().isEmpty() || textsizefaktor_ <= 0) return;
    const int px = RichEdit1->currentCharFormat().font().pixelSize();
    Schriftgroesse->setEditText(QString::number(std::lround(px / textsizefaktor_)));
}

void TfTextEditor::Zoomgeaendert() {
    const int i = std::clamp(Zoom->currentIndex(), 0, 11);
    // Outlives the form: the constructor selects this zoom again for a new one.
    editorzoom = i;
    textsizefaktor_ = std::round((screen() ? screen()->logicalDotsPerInch() : 96.0) * 0.0393700787);
    double h = 0.0;
    // An empty or unreadable size box leaves the last valid height in place.
    if (zahl(Schriftgroesse->currentText(), h) && h >= 0.0 && h <= 1000.0) setTextHoehe(float(h));
    editorzoomfaktor = zoomfaktoren[i];
    anzeigegroesse_ = int(std::lround(texthoehe_ * textsizefaktor_));
    // Only the pixel size changes, so runs of different style stay intact.
    if (!busy_) {
        setBusy(true);
        schriftpixelsetzen(int(std::lround(anzeigegroesse_ * editorzoomfaktor)));
        setBusy(false);
    }
    // The wrap width grows with the zoom as the font does, so it has to be set anew.
    FormResize();
}

void TfTextEditor::FormResize() {
    const bool umbruch = Zeilenumbruch->isChecked();
    Zeilenbreitefelder->setVisible(umbruch);
    for (QToolButton* b : {Linksbuendig, Zentriert, Rechtsbuendig}) b->setVisible(umbruch);
    if (umbruch) {
        // The width is fixed in pixels and does not follow the window. The wrapped lines become
        // the lines of the result, so resizing the window must not move the breaks. With 150 mm,
        // factor 4 and zoom 0.5 the width is 300 pixels.
        RichEdit1->setLineWrapMode(QTextEdit::FixedPixelWidth);
        RichEdit1->setLineWrapColumnOrWidth(std::max(
            1, int(std::lround(Zeilenbreite->value() * textsizefaktor_ * editorzoomfaktor))));
    } else {
        RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    }
}

void TfTextEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    FormResize();
}

// ---- Tool bar ---------------------------------------------------------------------------

void TfTextEditor::Stilgeklickt() {
    if (busy_) return;
    QTextCharFormat f;
    stilsetzen(f, (Fett->isChecked() ? 1 : 0) | (Kursiv->isChecked() ? 2 : 0) |
                      (Unterstrichen->isChecked() ? 4 : 0));
    // Applies to the selection, or without one to what is typed next.
    RichEdit1->mergeCurrentCharFormat(f);
}

void TfTextEditor::Zeilenumbruchgeklickt() {
    FormResize();
}

void TfTextEditor::Ausrichtunggeklickt(int ausrichtung) {
    ausrichtung_ = ausrichtung;
    // There is one alignment for the whole text, so all blocks are changed wherever the cursor
    // stands.
    QTextCursor c(RichEdit1->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(qtausrichtung(ausrichtung));
    c.mergeBlockFormat(f);
}

void TfTextEditor::Effektgeklickt(int richtung) {
    // Checking a button from code does not send idClicked, so this and Verlaufgeklickt do not call
    // each other in turn.
    if (richtung > 0) Verlauf->button(0)->setChecked(true);
    sichtbarkeiten();
}

void TfTextEditor::Verlaufgeklickt(int richtung) {
    if (richtung > 0) Effekt3D->button(0)->setChecked(true);
    sichtbarkeiten();
}

void TfTextEditor::Farbmodellgeklickt(int modell) {
    // The three models become two flags: 0 gives 0 and 0, 1 gives 1 and 0, 2 gives 1 and 1. They
    // go out before the preview is drawn, so that an outside painter can already use them.
    hookrufen(verlaufmodellsetzen, std::uint8_t(modell > 0 ? 1 : 0),
              std::uint8_t(modell == 2 ? 1 : 0));
    if (Verlauf->checkedId() > 0) vorschauzeigen();
}

void TfTextEditor::Farbegeklickt(bool zweite) {
    QColorDialog d(farbe(zweite ? aktsekundaerfarbe : aktprimaerfarbe), this);
    if (platform::execDialog(d) != QDialog::Accepted) return;
    const std::int32_t c = colorref(d.currentColor());
    dialogfarbe_ = c;
    if (zweite) {
        aktsekundaerfarbe = c;
        farbknopf(Sekundaerfarbe, c);
    } else {
        aktprimaerfarbe = c;
        textfarbe_ = c;
        farbknopf(Primaerfarbe, c);
        // Only the first colour belongs to the characters; the second serves gradient and effect
        // and leaves the text alone.
        ganzertext([&](QTextCharFormat& f) { f.setForeground(farbe(c)); });
    }
    hookrufen(hauptfarbenanzeigen);
    if (Verlauf->checkedId() > 0) vorschauzeigen();
}

void TfTextEditor::Farbtauschgeklickt() {
    std::swap(aktprimaerfarbe, aktsekundaerfarbe);
    farbknopf(Primaerfarbe, aktprimaerfarbe);
    farbknopf(Sekundaerfarbe, aktsekundaerfarbe);
    hookrufen(hauptfarbenanzeigen);
    if (Verlauf->checkedId() > 0) vorschauzeigen();
}

// ---- Files ------------------------------------------------------------------------------

void TfTextEditor::Oeffnengeklickt() {
    QString name =
        platform::openFileName(this, QStringLiteral("Öffnen"), programmordner, filter(false));
    if (name.isEmpty()) return;
    name = mitendung(name, "txt");
    if (!QFile::exists(name) || !LoadFromFile(name)) return;
    // After loading, the settings of the editor win over those of the file: alignment, size and
    // colour are set for the whole text. Fonts and bold, italic or underlined runs from the file
    // remain.
    Ausrichtunggeklickt(ausrichtung_);
    schriftpixelsetzen(int(std::lround(anzeigegroesse_ * editorzoomfaktor)));
    ganzertext([&](QTextCharFormat& f) { f.setForeground(farbe(textfarbe_)); });
}

void TfTextEditor::Speicherngeklickt() {
    const QString name =
        platform::saveFileName(this, QStringLiteral("Speichern"), programmordner, filter(true));
    if (!name.isEmpty()) SaveToFile(mitendung(name, "rtf"));
}

// Parses the file completely before it touches the control, so a file that is missing, too large
// or damaged leaves the present text as it was.
bool TfTextEditor::LoadFromFile(const QString& name) {
    QFile f(name);
    if (!f.exists()) return false;
    const auto nichtlesbar = [&](const QString& grund) {
        platform::warningBox(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.")
                                 .arg(QFileInfo(name).fileName(), grund));
        return false;
    };
    if (!f.open(QIODevice::ReadOnly)) return nichtlesbar(QStringLiteral("kein Zugriff"));
    // Checked before reading, so that a huge file is never taken into memory. The limit holds for
    // plain text as well.
    if (f.size() > rtfhoechstgroesse) return nichtlesbar(QStringLiteral("die Datei ist zu groß"));
    const QByteArray daten = f.readAll();
    RtfText text;
    // The content decides, not the ending: an RTF file named .txt is still read as RTF.
    if (rtferkennen(daten)) {
        QString fehler;
        if (!rtflesen(daten, text, fehler))
            return nichtlesbar(QStringLiteral("die RTF-Datei ist beschädigt (%1)").arg(fehler));
    } else {
        text = alsrtf(textzeilen(daten));
    }
    // Counts paragraphs, not wrapped lines; wrapping depends on the width and is not known yet.
    if (int(text.absaetze.size()) > maxlines_) {
        platform::warningBox(
            QStringLiteral("Achtung: Es werden nur bis zu %1 Zeilen unterstützt.").arg(maxlines_));
        text.absaetze.resize(std::size_t(maxlines_));
    }
    setBusy(true);
    QTextDocument* d = RichEdit1->document();
    RichEdit1->clear();
    QTextCursor c(d);
    const int pixel = std::max(1, int(std::lround(anzeigegroesse_ * editorzoomfaktor)));
    c.beginEditBlock();
    for (std::size_t i = 0; i < text.absaetze.size(); ++i) {
        const RtfAbsatz& a = text.absaetze[i];
        QTextBlockFormat b;
        b.setAlignment(qtausrichtung(a.ausrichtung));
        if (i > 0)
            c.insertBlock(b);
        else
            c.setBlockFormat(b);
        for (const RtfLauf& l : a.laeufe) {
            QTextCharFormat z;
            z.setFontFamilies({l.schrift.isEmpty() ? platform::mapFaceName(textname_)
                                                   : platform::mapFaceName(l.schrift)});
            QFont s;
            // Points to pixels at 96 dpi: 12 points become 16 pixels. SaveToFile turns this back
            // with 0.75. A run without a size gets the display size of the editor.
            s.setPixelSize(l.punkte > 0 ? std::max(1, int(std::lround(l.punkte * 4.0 / 3.0)))
                                        : pixel);
            z.setFont(s, QTextCharFormat::FontPropertiesSpecifiedOnly);
            z.setForeground(farbe(l.farbe >= 0 ? l.farbe : textfarbe_));
            stilsetzen(z, l.stil);
            QString t = l.text;
            // Tabs are dropped without a replacement, so words parted only by a tab run together.
            t.remove(u'\t');
            c.insertText(t, z);
        }
    }
    c.endEditBlock();
    setBusy(false);
    return true;
}

bool TfTextEditor::SaveToFile(const QString& name) {
    QByteArray daten;
    QTextDocument* d = RichEdit1->document();
    // The ending alone picks the format, in any letter case; whatever is not rtf is written as
    // plain text.
    if (QFileInfo(name).suffix().toUpper() == QLatin1String("RTF")) {
        RtfText t;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
            RtfAbsatz a;
            const Qt::Alignment al = b.blockFormat().alignment();
            a.ausrichtung = al & Qt::AlignHCenter ? 1 : al & Qt::AlignRight ? 2 : 0;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const QTextCharFormat z = f.charFormat();
                const QStringList familien = z.fontFamilies().toStringList();
                const int px = z.font().pixelSize();
                a.laeufe.push_back(
                    {f.text(), stilvon(z), familien.isEmpty() ? textname_ : familien[0],
                     px > 0 ? px * 0.75 : 0.0,
                     z.foreground().style() == Qt::NoBrush ? -1
                                                           : colorref(z.foreground().color())});
            }
            t.absaetze.push_back(std::move(a));
        }
        daten = rtfschreiben(t);
    } else {
        QStringList z;
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) z.append(b.text());
        // Plain text is written in Windows-1252 with CR LF, and the last line is closed too.
        // textzeilen drops that final line end again on reading.
        daten = platform::toCp1252(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    // Writes to a temporary file that replaces the target only on commit, so a failure at any of
    // the three steps leaves an existing file unchanged.
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit()) {
        platform::warningBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.")
                                 .arg(QFileInfo(name).fileName()));
        return false;
    }
    return true;
}

TfTextEditor& fTextEditor() {
    // Built at the first call and then reused, so fields such as dialogfarbe_ and the line lists
    // last from one showing to the next.
    if (!editor) editor = new TfTextEditor(TFenster::instanz());
    return *editor;
}

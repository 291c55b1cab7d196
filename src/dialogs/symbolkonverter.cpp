/*
 * Runs a batch over the file names in a hidden list, using the open drawing as its workspace. The
 * mask in maske_ decides which files of the source folder are listed. A new mask or source folder
 * refills the list, and each refill or new target folder checks again whether converting is
 * possible. Button1Click walks the list and hands each file to konvertieren, which passes paths
 * and scale to the load and save functions through globals and takes the symbol out of the drawing
 * again.
 */
#include "dialogs/symbolkonverter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "exchange/dvgschnittstelle.h"
#include "exchange/symbolkonverter.h"
#include "files/symbolfunktionen.h"
#include "files/zeichnungladen.h"
#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/radiogruppe.h"
#include "shell/formulare.h"

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& titel) {
    auto* k = new QPushButton(titel, eltern);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

// Read-only, so a folder changes only through ordnerwaehlen, which sets the global and the shown
// text together.
QLineEdit* ordnerfeld(QWidget* eltern, const char* name) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// Accepts a folder with or without a closing slash: "/a/" and "/a" joined with "b.sy2" both give
// "/a/b.sy2".
QString verbinden(const QString& ordner, const QString& name) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner + name : ordner + QLatin1Char('/') + name;
}

}  // namespace

TSymbolkonverterdialog::TSymbolkonverterdialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Symbolkonverterdialog"));
    setWindowTitle(QStringLiteral("Symbolkonverter"));
    auto* spalte = new QVBoxLayout(this);
    RadioGroup1 =
        new platform::Radiogruppe(QStringLiteral("RadioGroup1"), QStringLiteral("Quellformat"),
                                  {QStringLiteral("SY2-Dateien"), QStringLiteral("DET-Dateien"),
                                   QStringLiteral("DXF-Dateien")},
                                  this);
    RadioGroup1->setItemIndex(0);
    // Attached after the preset index, so setting that index cannot reach listefuellen before the
    // list and Button1 exist.
    RadioGroup1->onClick = [this] { RadioGroup1Click(); };
    spalte->addWidget(RadioGroup1);

    auto* ordner = new QGridLayout;
    Edit1 = ordnerfeld(this, "Edit1");
    Edit2 = ordnerfeld(this, "Edit2");
    Button2 = knopf(this, "Button2", QStringLiteral("Ändern..."));
    Button3 = knopf(this, "Button3", QStringLiteral("Ändern..."));
    ordner->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 0, 0);
    ordner->addWidget(Edit1, 0, 1);
    ordner->addWidget(Button2, 0, 2);
    ordner->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 1, 0);
    ordner->addWidget(Edit2, 1, 1);
    ordner->addWidget(Button3, 1, 2);
    spalte->addLayout(ordner);

    auto* massstab = new QHBoxLayout;
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(1, 100000000);
    SpinEdit1->setValue(1);
    massstab->addWidget(new QLabel(QStringLiteral("DXF-Symbole liegen vor im Maßstab 1:"), this));
    massstab->addWidget(SpinEdit1);
    spalte->addLayout(massstab);

    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    auto* s = new QHBoxLayout(status);
    Label1 = new QLabel(status);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(status);
    Label2->setObjectName(QStringLiteral("Label2"));
    s->addWidget(Label1);
    s->addWidget(new QLabel(QStringLiteral("wird konvertiert nach:"), status));
    s->addWidget(Label2);
    spalte->addWidget(status);

    auto* knoepfe = new QHBoxLayout;
    Button1 = knopf(this, "Button1", QStringLiteral("Konvertieren"));
    QFont fett = Button1->font();
    fett.setBold(true);
    Button1->setFont(fett);
    Button1->setEnabled(false);
    Button4 = knopf(this, "Button4", QStringLiteral("Schließen"));
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button4);
    spalte->addLayout(knoepfe);

    // The file list and the catalogs lie below the dialog's visible part.
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    // Although hidden, this is the working list: converting and packing both take their file names
    // from it.
    FileListBox1->hide();
    Radiogroup2 =
        new platform::Radiogruppe(QStringLiteral("Radiogroup2"), QStringLiteral("Quellformat"),
                                  {QStringLiteral("Symbole"), QStringLiteral("Texturen")}, this);
    Radiogroup2->setItemIndex(0);
    Radiogroup2->onClick = [this] { Radiogroup2Click(); };
    Radiogroup2->hide();
    Button5 = knopf(this, "Button5", QStringLiteral("Einpacken"));
    Button6 = knopf(this, "Button6", QStringLiteral("Auspacken"));
    Button5->hide();
    Button6->hide();

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Edit1->setText(symbolquellordner);
    Edit2->setText(symbolzielordner);
    // Comes last because it needs the finished list and Button1, and it sets the button's first
    // real state from the folders kept from an earlier opening.
    listefuellen(maske_);
}

// The mask is kept even without a source folder, so choosing the folder later lists the right
// files. In that case the list stays empty, and the check still runs to update the button.
void TSymbolkonverterdialog::listefuellen(const QString& maske) {
    maske_ = maske;
    FileListBox1->clear();
    if (!symbolquellordner.isEmpty())
        FileListBox1->addItems(konverterdateien(symbolquellordner, maske));
    konvertercheck();
}

void TSymbolkonverterdialog::konvertercheck() {
    // The leading :: reaches the free function; inside the class the member of the same name would
    // hide it.
    Button1->setEnabled(::konvertercheck(symbolquellordner, symbolzielordner, maske_));
}

void TSymbolkonverterdialog::RadioGroup1Click() {
    // The order follows the entries of RadioGroup1. An index outside 0..2, such as no choice,
    // leaves the list as it is.
    static const char* const masken[] = {"*.sy2", "*.det", "*.dxf"};
    const int i = RadioGroup1->itemIndex();
    if (i >= 0 && i < 3) listefuellen(QString::fromLatin1(masken[i]));
}

// Shares maske_ and the list with RadioGroup1Click, so whichever group was clicked last decides
// what is listed.
void TSymbolkonverterdialog::Radiogroup2Click() {
    listefuellen(Radiogroup2->itemIndex() == 1 ? QStringLiteral("*.jpg") : QStringLiteral("*.qns"));
}

// ordner refers to the global itself. An empty answer from the folder dialog leaves both the
// global and the field unchanged.
bool TSymbolkonverterdialog::ordnerwaehlen(const QString& titel, QString& ordner, QLineEdit* feld) {
    const QString o = platform::folderName(this, titel, ordner);
    if (o.isEmpty()) return false;
    ordner = o;
    feld->setText(o);
    return true;
}

void TSymbolkonverterdialog::Button2Click() {
    if (ordnerwaehlen(QStringLiteral("Quellverzeichnis für Symbolkonvertierung auswählen"),
                      symbolquellordner, Edit1))
        listefuellen(maske_);
}

void TSymbolkonverterdialog::Button3Click() {
    // The target folder has no influence on the list, so only the button's state is checked again.
    if (ordnerwaehlen(QStringLiteral("Zielverzeichnis für Symbolkonvertierung auswählen"),
                      symbolzielordner, Edit2))
        konvertercheck();
}

void TSymbolkonverterdialog::Button4Click() {
    reject();
}

// The old selection is dropped first because auswahlentfernen later removes whatever is selected,
// and objects selected by the user would go with the symbol. The object count taken at the start
// tells afterwards whether the file brought anything in.
bool TSymbolkonverterdialog::konvertieren(const QString& quelle, const QString& ziel) {
    const std::int32_t vorher = objektanzahl;
    auswahlaufheben();
    // Cleared before each file, since an error left from an earlier load would make a good file
    // count as failed.
    ladefehler = 0;
    if (RadioGroup1->itemIndex() == 0) {
        symbolladedateiname = quelle;
        // With 0 the scaling below is skipped, unless reading the file supplies a scale.
        symbolmassstab = 0;
        dvgsymbolladen(quelle);
        if (ladefehler) {
            // What was read of a damaged file goes again.
            if (objektanzahl > vorher) auswahlentfernen();
            return false;
        }
    } else {
        // This path takes the file name from the global and reports through its return value
        // instead of ladefehler.
        symbolladedateiname = quelle;
        if (symbolladen() != Symbolstatus::gelesen) return false;
    }
    auswahlauswerten();
    // A file that reads without error but adds no objects, or leaves nothing selected, counts as
    // failed, so no empty symbol is written.
    if (objektanzahl == vorher || !auswahlvorhanden) return false;
    // A layer without a scale of its own, held as 0, falls back to the scale of the drawing.
    double s = planteilmassstab[aktplanteil];
    if (s == 0) s = zeichnungsmassstab;
    if (symbolmassstab > 0 && s > 0 && s != symbolmassstab) {
        // A symbol at scale 50 on a layer at scale 100 is scaled by 50 / 100 = 0.5 in both
        // directions. The selection is evaluated again afterwards because its size has changed.
        auswahlskalieren(symbolmassstab / s, symbolmassstab / s);
        auswahlauswerten();
    }
    symbolspeicherdateiname = ziel;
    const bool geschrieben = symbolspeichern();
    // Runs whether or not the writing succeeded, so the next file starts from the drawing as it
    // was.
    auswahlentfernen();
    // Lets the window repaint between files; otherwise the status labels would lag behind during a
    // long run.
    QCoreApplication::processEvents();
    return geschrieben;
}

void TSymbolkonverterdialog::Button1Click() {
    if (RadioGroup1->itemIndex() == 2) {
        platform::errorBox(
            QStringLiteral("DXF-Symbole können erst mit dem CAD-Import konvertiert werden."));
        return;
    }
    for (int i = 0; i < FileListBox1->count(); ++i) {
        const QString eintrag = FileListBox1->item(i)->text();
        // Cuts the last four characters, which fits the dot and three letters of each source mask:
        // "wand.sy2" becomes "wand.QNS".
        const QString ziel = eintrag.left(eintrag.size() - 4) + QStringLiteral(".QNS");
        Label1->setText(eintrag);
        Label2->setText(ziel);
        if (!konvertieren(verbinden(symbolquellordner, eintrag),
                          verbinden(symbolzielordner, ziel))) {
            platform::errorBox(QStringLiteral("Die Datei \"") + eintrag +
                               QStringLiteral("\" konnte nicht konvertiert werden."));
            break;
        }
    }
}

// Packs exactly the files listed at this moment, while the catalog kind comes from Radiogroup2.
// The list is read again afterwards, also after a failure, because the folder's content may have
// changed.
void TSymbolkonverterdialog::Button5Click() {
    const bool texturen = Radiogroup2->itemIndex() == 1;
    Label2->setText(verbinden(symbolquellordner, texturen ? texturkatalog : symbolkatalog));
    QStringList dateien;
    for (int i = 0; i < FileListBox1->count(); ++i) dateien << FileListBox1->item(i)->text();
    if (!einpacken(texturen, symbolquellordner, dateien))
        platform::errorBox(QStringLiteral("Der Katalog konnte nicht geschrieben werden."));
    listefuellen(maske_);
}

// Works on the source folder, like packing, and lists it again so that newly unpacked files
// appear.
void TSymbolkonverterdialog::Button6Click() {
    auspacken(Radiogroup2->itemIndex() == 1, symbolquellordner);
    listefuellen(maske_);
}

void symbolkonverteranmelden() {
    formularregistrieren(QStringLiteral("symbolkonverter"), [](QWidget* eltern) {
        return std::make_unique<TSymbolkonverterdialog>(eltern);
    });
}

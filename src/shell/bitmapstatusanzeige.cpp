/*
 * Shows a small window with a progress bar while a bitmap routine runs, and locks part of the main
 * window meanwhile. Opening leads to FormShow, which locks the menus and tool bars and sets the
 * wait cursor; closing leads to FormClose, which undoes this. offen_ ties the two together, so
 * that each opening is undone once. Cancelling first unfolds a question, and only "&Ja" raises
 * abbruchflag for the routine.
 */
#include "shell/bitmapstatusanzeige.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>

#include "model/global.h"
#include "shell/fenster.h"

namespace {

// The main menus locked while a routine runs, by caption.
constexpr const char16_t* gesperrtemenues[] = {
    u"&Datei",       u"&Bearbeiten", u"A&nsicht", u"&Ebenen",
    u"&Unterebenen", u"&Symbole",    u"B&itmaps", u"&Optionen",
};
// Found by objectName, unlike the menus above; a name without a match is skipped.
constexpr const char16_t* gesperrteleisten[] = {u"Standardleiste", u"ToolBar3_Linien"};

// The parent owns the new widget and deletes it with the window.
template <class W>
W* teil(QWidget* eltern, const char* name, QRect ort) {
    auto* w = new W(eltern);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(ort);
    return w;
}

}  // namespace

TBitmapstatus::TBitmapstatus(TFenster& fenster)
    : QDialog(&fenster, Qt::Tool | Qt::WindowStaysOnTopHint), fenster_(fenster) {
    setObjectName(QStringLiteral("Bitmapstatus"));
    setWindowTitle(QStringLiteral("Bitmapstatus"));
    setModal(false);
    anzeige = teil<QProgressBar>(this, "anzeige", {8, 10, 289, 20});
    anzeige->setRange(0, 100);
    anzeige->setTextVisible(false);
    Label2 = teil<QLabel>(this, "Label2", {8, 32, 125, 14});
    Label2->setText(QStringLiteral("Aktuelle Anzahl Vektoren:"));
    Label3 = teil<QLabel>(this, "Label3", {136, 32, 160, 14});
    Label1 = teil<QLabel>(this, "Label1", {8, 48, 289, 14});
    Label1->setText(QStringLiteral("Soll die Funktion wirklich abgebrochen werden?"));
    BitBtn2 = teil<QPushButton>(this, "BitBtn2", {8, 80, 65, 21});
    BitBtn2->setText(QStringLiteral("&Ja"));
    BitBtn2->setDefault(true);
    BitBtn3 = teil<QPushButton>(this, "BitBtn3", {80, 80, 65, 21});
    BitBtn3->setText(QStringLiteral("&Nein"));
    BitBtn1 = teil<QPushButton>(this, "BitBtn1", {232, 80, 65, 21});
    BitBtn1->setText(QStringLiteral("A&bbrechen"));
    Label2->hide();
    Label3->hide();
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    setMouseTracking(true);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(anzeige),
                       static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2),
                       static_cast<QWidget*>(BitBtn3)}) {
        // Without tracking, moves arrive only while a mouse button is held, and eventFilter would
        // miss the others. Each child needs this itself, since it gets the moves above its own
        // area.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    hoehesetzen(kurz);
}

void TBitmapstatus::hoehesetzen(int hoehe) {
    // "A&bbrechen" sits at the foot of the long form; the short one shows
    // it beside the bar's row.
    setFixedSize(303, hoehe);
    // Any height other than lang gives the short form, without the question and its two buttons.
    const bool langform = hoehe == lang;
    Label1->setVisible(langform);
    BitBtn2->setVisible(langform);
    BitBtn3->setVisible(langform);
    BitBtn1->move(232, langform ? 80 : 46);
}

void TBitmapstatus::zeigen(const QString& titel) {
    hoehesetzen(kurz);
    BitBtn1->setEnabled(true);
    setWindowTitle(titel);
    // A window already visible gets no new show event, so FormShow is called directly to put the
    // bar back to 0.
    if (isVisible())
        FormShow();
    else
        show();
}

void TBitmapstatus::schliessen() {
    // close leads to FormClose, which clears offen_, so a second call does nothing.
    if (offen_) close();
}

void TBitmapstatus::vektoranzahlzeigen(std::int32_t anzahl) {
    Label3->setText(QString::number(anzahl));
    Label2->show();
    Label3->show();
}

void TBitmapstatus::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window restored after minimising gets a show event too; offen_ keeps that from resetting
    // the bar.
    if (!offen_) FormShow();
}

void TBitmapstatus::closeEvent(QCloseEvent* e) {
    // Not the dialog's own close, which would reject: the close box only
    // hides the window and the routine goes on.
    if (offen_) FormClose();
    e->accept();
}

void TBitmapstatus::reject() {
    // Esc answers the question as "&Nein"; it never hides the window.
    if (BitBtn3->isVisible()) BitBtn3Click();
}

bool TBitmapstatus::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove) fenster_.toolboxcursor();
    return QDialog::eventFilter(o, e);
}

void TBitmapstatus::hauptfenstersperren(bool frei) {
    for (const char16_t* n : gesperrteleisten)
        if (auto* l = fenster_.findChild<QToolBar*>(QString::fromUtf16(n))) l->setEnabled(frei);
    for (QAction* a : fenster_.menuBar()->actions())
        for (const char16_t* t : gesperrtemenues)
            if (a->text() == QString::fromUtf16(t)) a->setEnabled(frei);
}

void TBitmapstatus::FormShow() {
    offen_ = true;
    anzeige->setValue(0);
    hauptfenstersperren(false);
    fenster_.wartecursor(1);
}

void TBitmapstatus::FormClose() {
    offen_ = false;
    hauptfenstersperren(true);
    fenster_.wartecursor(0);
    Label2->hide();
    Label3->hide();
    // A routine may still run (close box, "&Ja" before its next poll).
    fenster_.bitmapbefehlesetzen();
}

void TBitmapstatus::BitBtn1Click() {
    // Only asks: the routine goes on and abbruchflag is untouched until "&Ja". The button stays
    // disabled while the question is open.
    hoehesetzen(lang);
    BitBtn1->setEnabled(false);
}

void TBitmapstatus::BitBtn3Click() {
    hoehesetzen(kurz);
    BitBtn1->setEnabled(true);
}

void TBitmapstatus::BitBtn2Click() {
    // Only raises the flag. The close that follows unlocks the main window at once, without
    // waiting for the routine to stop.
    abbruchflag = 1;
    close();
}

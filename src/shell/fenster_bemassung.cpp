// The main window's dimension settings: the menu command that opens the
// dimension dialog for the settings of new dimensions, the profile list
// "Bemaßungsprofile" of the measuring panel, which applies a profile
// through that dialog, and the drawing statistics.
#include <QComboBox>
#include <QLayout>

#include "dialogs/vermassungsdialog.h"
#include "dialogs/zeichnungsstatistik.h"
#include "platform/ui/dialoge.h"
#include "shell/fenster.h"

// Creates the profile list and registers the dialogs that the commands below open by name.
// Choosing a profile runs ComboBox21Click(), which drives the same dialog as the menu command, but
// out of the user's sight. bemassungaufbauen() has to run first, because that routine reads the
// ComboBox21 made here.
void TFenster::bemassungaufbauen() {
    vermassungsdialoganmelden();
    zeichnungsstatistikanmelden();
    QWidget* messen = findChild<QWidget*>(QStringLiteral("Messen1panel"));
    ComboBox21 = new QComboBox(messen ? messen : this);
    ComboBox21->setObjectName(QStringLiteral("ComboBox21"));
    ComboBox21->setToolTip(QStringLiteral("Bemaßungsprofile"));
    ComboBox21->setAccessibleName(QStringLiteral("Bemaßungsprofile"));
    ComboBox21->setMinimumContentsLength(12);
    if (messen && messen->layout()) messen->layout()->addWidget(ComboBox21);
    ComboBox21->addItems(bemassungsprofile());
    // Filling an empty box selects its first entry; -1 undoes that, so no profile looks applied at
    // the start.
    ComboBox21->setCurrentIndex(-1);
    connect(ComboBox21, &QComboBox::activated, this, [this] { ComboBox21Click(); });
}

void TFenster::Vermaung2Click() {
    if (!formularerzeugen(QStringLiteral("vermassung"))) return;
    auto* d = static_cast<TVermassung*>(dialogform());
    d->setWindowTitle(QStringLiteral("Bemaßungseinstellungen"));
    d->einstellungsmodus = true;
    if (platform::execDialog(*d) == QDialog::Accepted) Figurzeichnen();
}

void TFenster::Zeichnungsstatistik1Click() {
    if (formularerzeugen(QStringLiteral("zeichnungsstatistik")))
        platform::execDialog(*dialogform());
}

void TFenster::ComboBox21Click() {
    const QString name = ComboBox21->currentText();
    const QString datei = bemassungsprofildatei(name);
    if (datei.isEmpty() || !formularerzeugen(QStringLiteral("vermassung"))) return;
    auto* d = static_cast<TVermassung*>(dialogform());
    d->einstellungsmodus = true;
    // Moved far to the left before show(), because the dialog's own controls do the work unseen,
    // in the order choose, load, press.
    d->move(-1000, d->y());
    d->show();
    // MatchFixedString ignores case; a name not in the list gives -1 and leaves the dialog's box
    // without a choice.
    d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(name, Qt::MatchFixedString));
    d->laden(datei);
    d->Button1Click();
    d->hide();
    activateWindow();
}

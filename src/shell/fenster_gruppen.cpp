// Grouping the selection (with or without a name) and the searches for
// duplicate lines, circles and polygons of the edit menu.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/duplikatesuchen.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/duplikate.h"
#include "model/gruppen.h"
#include "model/undo.h"
#include "platform/ui/dialoge.h"
#include "platform/ui/radiogruppe.h"
#include "shell/fenster.h"
#include "shell/programmstart.h"

namespace {

// "Gruppen mit Namen" asks for a name; Ctrl held inverts it for one command.
bool nameerfragen(const TFenster& f) {
    const auto* box = f.findChild<QCheckBox*>(QStringLiteral("CheckBox18"));
    const bool mitnamen = box ? box->isChecked() : gruppenmitnamen == 1;
    return mitnamen != (strgtaste == 1);
}

void gruppieren(TFenster& f) {
    if (nameerfragen(f)) {
        // The dialog asks for the name and groups on OK.
        if (!f.formularerzeugen(QStringLiteral("gruppendialog"))) return;
        QDialog* d = f.dialogform();
        if (auto* feld = d->findChild<QLineEdit*>(QStringLiteral("Edit1"))) feld->clear();
        platform::execDialog(*d);
        return;
    }
    neuergruppenname = QStringLiteral("unbenannte Gruppe");
    undosichern();
    gruppebilden();
    auswahlaufheben();
    f.rahmenloeschen();
    f.Figurzeichnen();
}

// Shows the duplicates dialog with the search's captions and runs the search
// when it ended with OK. The status label stays empty while it runs.
void duplikatesuchen(TFenster& f, const QString& titel, const QString& gruppe, void (*suche)()) {
    if (!f.Duplikate) return;
    f.Duplikate->setWindowTitle(titel);
    f.Duplikate->RadioGroup1->setTitle(gruppe);
    duplikatestart = 0;
    platform::execDialog(*f.Duplikate);
    if (duplikatestart == 1) {
        f.Label16->clear();
        f.fortschrittsleistezeigen(true);
        suche();
    }
    f.fortschrittsleistezeigen(false);
}

}  // namespace

void TFenster::Gruppieren1Click() {
    kontextmenuoffen = 0;
    gruppieren(*this);
}

void TFenster::Gruppieren2Click() {
    ToolButton136Click();
}

void TFenster::ToolButton136Click() {
    if (kontexthilfeaktiv()) {
        const QObject* s = befehlsender();
        const QVariant tag = s ? s->property("Tag") : QVariant();
        hilfekontext = tag.isValid() ? tag.toInt() : 10211;
        if (hilfethemazeigen) hilfethemazeigen(hilfekontext);
        kontexthilfeaus();
        return;
    }
    // An open rotate, move, scale or mirror panel is given up first.
    panelabbrechen(befehlsender());
    gruppieren(*this);
    pfeilaktiv();
}

void TFenster::DoppeltenLinien1Click() {
    duplikatesuchen(*this, QStringLiteral("Doppelte Linien löschen"),
                    QStringLiteral("Doppelte Linien suchen"), &doppeltelinienloeschen);
}

void TFenster::DoppeltenKreiseEllipsen1Click() {
    duplikatesuchen(*this, QStringLiteral("Doppelte Kreise und Ellipsen löschen"),
                    QStringLiteral("Doppelte Kreise und Ellipsen suchen"), &doppeltekreiseloeschen);
}

void TFenster::DoppeltenPolygone1Click() {
    duplikatesuchen(*this, QStringLiteral("Doppelte Polygone löschen"),
                    QStringLiteral("Doppelte Polygone suchen"), &doppeltepolygoneloeschen);
}

void TFenster::IdentischenObjekte1Click() {
    Label16->clear();
    fortschrittsleistezeigen(true);
    identischeobjekteloeschen();
    fortschrittsleistezeigen(false);
}

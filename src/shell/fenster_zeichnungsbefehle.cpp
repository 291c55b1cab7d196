// Drawing and selection commands of the main window: new drawing, delete,
// select all, the current sublayer or a named group, the stacking order,
// fix and release, the form launchers, and the owner-drawn layer lists.
// Opening lives with the file commands (fenster_datei.cpp).
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QStyledItemDelegate>

#include "dialogs/gruppenauswahl.h"
#include "edit/pfeilschritt2.h"
#include "files/einstellungsgruppen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "platform/ui/dialoge.h"
#include "resources/stringtabelle.h"
#include "shell/ebenenlisten.h"
#include "shell/fenster.h"
#include "shell/formulare.h"
#include "shell/makroanbindung.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/ueberlagerungen.h"
#include "shell/zeichenflaeche.h"

namespace {

// The partial redraw of the selection box grown by 10 pixels.
void auswahlbereichvormerken() {
    neuzeichnenbereichsetzen(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    teilneuzeichnen = 1;
}

// An installed autostartausfuehren hook takes the macro over completely; makrodateistarten runs
// only when no hook is set.
void autostartmakrolaufen(const QString& datei) {
    if (autostartausfuehren) {
        autostartausfuehren(datei);
        return;
    }
    makrodateistarten(datei);
}

}  // namespace

// ---- New drawing ----------------------------------------------------------------------------

void TFenster::Neu1Click() {
    // Starting with No sends an unchanged drawing straight to the else branch below, so it is
    // replaced without a question.
    auto antwort = platform::MsgResult::No;
    if (zeichnunggeaendert == 1)
        antwort = platform::showMessage(platform::MsgIcon::Question, stringtabelle(60000),
                                        platform::MsgButtons::YesNoCancel);
    // Cancel keeps the drawing and starts nothing.
    if (antwort == platform::MsgResult::Cancel) return;
    if (antwort == platform::MsgResult::Yes) {
        // Both flags are reset before the save command runs, because its outcome is read from them
        // afterwards. A value left from an earlier save would otherwise decide whether the drawing
        // is dropped.
        speichernabgebrochen = 0;
        gespeichert = false;
        if (sichernerlaubt())
            Sichern1Click();
        else
            Sichernunter1Click();
        // Without a completed save the old drawing stays. The steps after this block still run in
        // that case, the autostart macro included; only Cancel skips them.
        if (gespeichert && speichernabgebrochen == 0) zeichnungneu();
    } else {
        zeichnungneu();
    }
    speicheroptionenuebernehmen();
    strukturpruefen();
    strukturpruefungzeit = platform::tickCount();
    pfeilaktiv();
    const QString makro = standardpfade.autostart;
    if (!makro.isEmpty()) autostartmakrolaufen(makro);
    // Runs after the macro, so that the layer and sublayer commands are enabled from the
    // protection state the macro leaves behind.
    fixstatus();
}

// ---- Delete, select --------------------------------------------------------------------------

void TFenster::MarkiertenBereich1Click() {
    // During a handle drag the key drops the dragged vertex, never the
    // object.
    if (aktwerkzeug == 606) {
        gezogenengriffloeschen();
        return;
    }
    if (dateioperationlaeuft == 0) {
        // A value of -1.0 in both coordinates means that no preview cross is pending. One
        // coordinate at zero or above is enough to call the hook, and the reset afterwards keeps a
        // second delete from calling it again for the same position.
        if (vorschaux >= 0.0 || vorschauy >= 0.0) {
            hookrufen(shellhooks.fadenkreuzzeichnen, std::nearbyint(vorschaux),
                      std::nearbyint(vorschauy));
            vorschaux = vorschauy = -1.0;
        }
        // With handles showing, the bounds are worked out and the selection flag is set before the
        // handles go, so the steps below treat the object like an ordinary selection.
        if (griffeangezeigt == 1) {
            auswahlgrenzen();
            auswahlvorhanden = 1;
            griffeloeschen();
        }
        // The redraw area is taken from the selection bounds, so it is noted while the selection
        // still exists. Figurzeichnen comes last and draws the state after the deletion.
        auswahlbereichvormerken();
        auswahlloeschen();
        auswahlaufhebenstill();
        Figurzeichnen();
    }
    // The click steps are reset even when a running file operation has blocked the deletion, but
    // not after a dropped vertex, which returns earlier.
    klickschritt1 = 1;
    klickschritt2 = 0;
}

// The old selection is cleared first. auswahlvorhanden is read only after auswahlauswerten, and an
// empty result skips the redraw.
void TFenster::Alles1Click() {
    clr();
    allesauswaehlen();
    auswahlauswerten();
    if (auswahlvorhanden == 1) {
        auswahlbereichvormerken();
        Figurzeichnen();
    }
    rahmenzeichnen();
    pfeilaktiv();
}

void TFenster::AktiveEbene2Click() {
    clr();
    unterebeneauswaehlen(aktfolie);
    auswahlauswerten();
    griffeloeschen();
    if (auswahlvorhanden == 1) {
        // Asks for a full redraw, where selecting everything or a named group limits it to the
        // selection bounds.
        teilneuzeichnen = 0;
        Figurzeichnen();
        rahmenzeichnen();
    }
    pfeilaktiv();
}

void TFenster::Gruppe1Click() {
    // If the form can't be built, the command ends before the present selection is touched.
    if (!formularerzeugen(QStringLiteral("gruppenauswahl"))) return;
    clr();
    griffeloeschen();
    QDialog* d = dialogform();
    d->setWindowTitle(QStringLiteral("Gruppe auswählen"));
    // Emptied before the dialog opens, so a name from an earlier call can't pass for a new choice.
    // An empty name afterwards ends the command, with the old selection already cleared.
    gruppenauswahlname.clear();
    platform::execDialog(*d);
    QString name = gruppenauswahlname;
    if (name.isEmpty()) return;
    // Wall lines are stored under their own group name.
    if (name == QLatin1String("Wand")) name = QStringLiteral("Mauerlinien");
    gruppeauswaehlen(name);
    auswahlauswerten();
    if (auswahlvorhanden == 1) {
        auswahlbereichvormerken();
        Figurzeichnen();
        rahmenzeichnen();
    }
    pfeilaktiv();
}

// ---- Order, fix -------------------------------------------------------------------------------

void TFenster::Nachvornebringen1Click() {
    // The store takes its own undo snapshot of the order.
    auswahlnachvorne();
    // Changing the order redraws the whole drawing, not just the selection bounds.
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::Nachhintenbringen1Click() {
    auswahlnachhinten();
    teilneuzeichnen = 0;
    Figurzeichnen();
}

void TFenster::Fixieren1Click() {
    // Visible handles need their bounds computed first, since the partial redraw below reads those
    // bounds. The area is noted before the selection is lifted.
    if (griffeangezeigt == 1) {
        auswahlgrenzen();
        griffeloeschen();
    }
    auswahlbereichvormerken();
    auswahlfixieren();
    auswahlaufheben();
    griffeangezeigt = 0;
    griffeangezeigt = 0;
    Figurzeichnen();
}

void TFenster::Fixierunglsen1Click() {
    // The released objects appear with the next redraw.
    fixierungaufheben();
}

// ---- Launchers --------------------------------------------------------------------------------

namespace {

// formularerzeugen releases the previous dialog before building the new one, so a pointer from an
// earlier dialogform() must not be kept across this call. An unknown key gives false and nothing
// is shown.
void formularzeigen(TFenster& f, const char* schluessel) {
    if (f.formularerzeugen(QString::fromLatin1(schluessel))) platform::execDialog(*f.dialogform());
}

}  // namespace

void TFenster::Zeichenstifte1Click() {
    formularzeigen(*this, "stifte");
}

void TFenster::Farben1Click() {
    // A submenu: only its help topic.
}

void TFenster::Zwischenablage1Click() {
    formularzeigen(*this, "zwischenablage");
}

void TFenster::Darstellung1Click() {
    formularzeigen(*this, "darstellung");
}

void TFenster::Eigenschaftenersetzen1Click() {
    formularzeigen(*this, "eigenschaftendialog");
}

void TFenster::Konvertieren1Click() {
    formularzeigen(*this, "symbolkonverter");
}

void TFenster::Einschalten1Click() {
    steuerelementzeigen(QStringLiteral("N43"), true);
    steuerelementzeigen(QStringLiteral("Konvertieren1"), true);
}

// ---- The layer lists ----------------------------------------------------------------------------

namespace {

constexpr QColor schwarz(0, 0, 0), rot(255, 0, 0), orange(255, 128, 0);

// Paints the background itself and receives no item state, so a selected row looks like the
// others.
void eintragzeichnen(QPainter& g, const QRect& r, const QString& text, const QColor& farbe) {
    g.fillRect(r, QPalette().color(QPalette::Base));
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPointSize(8);
    g.setFont(schrift);
    g.setPen(farbe);
    g.drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

// The window is both the parent, which deletes the delegate, and the target of the paint calls.
// folien_ picks the sublayer list when true and the layer list when false.
class Ebenenliste : public QStyledItemDelegate {
public:
    Ebenenliste(TFenster* f, bool folien) : QStyledItemDelegate(f), fenster_(f), folien_(folien) {}
    void paint(QPainter* g, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        if (folien_)
            fenster_->ComboBox8DrawItem(*g, i.row(), o.rect);
        else
            fenster_->ComboBox5DrawItem(*g, i.row(), o.rect);
    }

private:
    TFenster* fenster_;
    bool folien_;
};

}  // namespace

// List rows count from 0, the layer tables from 1: row 0 reads entry 1. Row -1 gives p = 0 and so
// an empty entry, as does a row past maxplanteile.
Ebeneneintrag ebeneneintrag(int index) {
    const int p = index + 1;
    if (p < 1 || p > maxplanteile) return {};
    QString text = planteilnamen[p];
    const double m = planteilmassstab[p];
    // The scale is added only where it is set and differs from the drawing's. In a drawing at 100,
    // a layer at 50 gets the suffix, while one at 100 or 0 shows its bare name.
    if (m != 0.0 && m != zeichnungsmassstab)
        text += QStringLiteral("   [M 1:") + allgemeinerzahltext(m) + QLatin1Char(']');
    return {text, planteilgeschuetzt[p] == 1 ? rot : schwarz};
}

// Reads the current layer at each call, so the same row can give another sublayer once aktplanteil
// changes. The sublayer's own protection is tested first: red wins when both are protected, and
// orange marks a sublayer protected only through its layer.
Ebeneneintrag unterebeneneintrag(int index) {
    const int p = aktplanteil, k = index + 1;
    if (p < 1 || p > maxplanteile || k < 1 || k > maxfolien) return {};
    QColor farbe = schwarz;
    if (foliegeschuetzt[p][k] == 1)
        farbe = rot;
    else if (planteilgeschuetzt[p] == 1)
        farbe = orange;
    return {folienamen[p][k], farbe};
}

void TFenster::ComboBox5DrawItem(QPainter& canvas, int index, const QRect& rect) {
    const Ebeneneintrag e = ebeneneintrag(index);
    eintragzeichnen(canvas, rect, e.text, e.farbe);
}

void TFenster::ComboBox8DrawItem(QPainter& canvas, int index, const QRect& rect) {
    const Ebeneneintrag e = unterebeneneintrag(index);
    eintragzeichnen(canvas, rect, e.text, e.farbe);
}

// setItemDelegate does not take ownership, so the delegates live until the window deletes them as
// its children. A box that doesn't exist is skipped.
void ebenenlistenzeichnen(TFenster& f) {
    if (f.ComboBox5) f.ComboBox5->setItemDelegate(new Ebenenliste(&f, false));
    if (f.ComboBox8) f.ComboBox8->setItemDelegate(new Ebenenliste(&f, true));
}

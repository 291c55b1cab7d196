/*
 * Places flowing texts with the mouse and edits placed ones. The move handlers snap a point and
 * draw the preview there. The last click hands over to editorrundgang, which fills the one shared
 * editor, shows it modally, copies its lists into the line tables, works out the wrap width and
 * appends the object. fliestextbearbeiten makes the same round for an existing object and replaces
 * it. The handlers share the two points, the step flags and vorschaux/vorschauy, the place of the
 * drawn preview or -1 for none; a preview must be erased before these change.
 */
#include "tools/textwerkzeug.h"

#include <QComboBox>
#include <QPoint>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "files/einstellungsgruppen.h"
#include "interaction/koordinaten.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/berechnungen.h"
#include "model/logfont.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/rounding.h"
#include "shell/fenster.h"
#include "shell/panelwerte.h"
#include "shell/programmstart.h"
#include "shell/zeichenflaeche.h"
#include "tools/familienhilfen.h"
#include "tools/texteditor.h"
#include "tools/textumbruch.h"

using familie::cursorclip;
using familie::cursorinnen;
using familie::fenster;

namespace {

// Drawing the cross a second time at the same place removes it. Rounding here makes both calls hit
// the same pixel.
void kreuz(double x, double y) {
    hookrufen(shellhooks.fadenkreuzzeichnen, double(platform::round32(x)),
              double(platform::round32(y)));
}

// For these two tools the second point sets the direction, so they alone get the rubber line and
// the sample text.
bool zweipunktwerkzeug() {
    return aktwerkzeug == 502 || aktwerkzeug == 503;
}

void bildschirm(const std::function<void(platform::Canvas&)>& arbeit) {
    if (TFenster* w = fenster()) w->zeichenflaeche()->bildschirmzeichnen(arbeit);
}

// Also erases: the same end point drawn again removes the line, so punkt1x/punkt1y must not change
// in between.
void gummilinie(double x2, double y2) {
    bildschirm([&](platform::Canvas& c) {
        c.moveTo(platform::round32(punkt1x), platform::round32(punkt1y));
        c.lineTo(platform::round32(x2), platform::round32(y2));
    });
}

// "Beispieltext" at point 1 in the direction the text will take; it is
// drawn opaque, so only the back buffer removes it.
void beispieltext(float winkel) {
    bildschirm([&](platform::Canvas& c) {
        const platform::Font vorher = c.state().font;
        // The angle goes in as tenths of a degree: 45.0 becomes 450.
        logfontsetzen(12, 0, platform::round32(winkel * 10.0), false, false, false,
                      QStringLiteral("Verdana"));
        c.setFont(logfontschrift());
        const platform::PenMode modus = c.state().pen.mode;
        c.setPenMode(platform::PenMode::Copy);
        c.textOut(platform::round32(punkt1x), platform::round32(punkt1y),
                  QStringLiteral("Beispieltext"));
        // The rubber line drawn next relies on the earlier pen mode to be removable, so Copy must
        // not stay set.
        c.setPenMode(modus);
        c.setFont(vorher);
    });
}

// A number with "," or "." as decimal separator; an empty text is 0.
bool zahllesen(QString text, double& wert) {
    // "3,5" is read as 3.5, while "1.000,5" turns into "1.000.5" and fails.
    text = text.trimmed().replace(u',', u'.');
    if (text.isEmpty()) {
        wert = 0.0;
        return true;
    }
    bool ok = false;
    wert = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(wert);
}

// A text default as an integer, or its default when it is none.
int ganzzahl(QString& vorgabe, int standard) {
    bool ok = false;
    const int n = vorgabe.trimmed().toInt(&ok);
    if (ok) return n;
    // The default is written back, so a setting that held no number is repaired as well. One
    // caller uses the function for this alone and drops the result.
    vorgabe = QString::number(standard);
    return standard;
}

QString schriftfeld() {
    TFenster* w = fenster();
    return w && w->FontlistCL ? w->FontlistCL->currentText() : deffontname;
}

QString hoehenfeld() {
    TFenster* w = fenster();
    return w && w->TexthoeheCL ? w->TexthoeheCL->currentText() : deftexthoehe;
}

// A text made only of empty lines counts as none, but a single blank counts as text.
bool editorhattext(const TfTextEditor& e) {
    for (int i = 0; i < e.LineCount(); ++i)
        if (!e.Line(i).isEmpty()) return true;
    return false;
}

// Lines 1..n of the tables from the editor's lists.
void tabellenausfuellen(const TfTextEditor& e) {
    // The editor counts lines from 0, the tables from 1. The limit keeps the count within its
    // eight bits: 300 lines give 255. Entries past the end are emptied so that nothing of an
    // earlier text remains, and a missing style string is measured as style 0.
    fliestextzeilenanzahl = static_cast<std::uint8_t>(std::min(e.LineCount(), maxtextzeilen));
    for (int i = 1; i <= maxtextzeilen; ++i) {
        fliestextzeilen[i] = i <= fliestextzeilenanzahl ? e.Line(i - 1) : QString();
        fliestextformate[i] =
            i <= std::min(e.StyleCount(), maxtextzeilen) ? e.Style(i - 1) : QString();
    }
}

// The wrap width: the editor's line width, or without wrapping the widest
// measured line.
void umbruchbreite(const TfTextEditor& e) {
    // The width is kept in tenths: a field value of 150 gives 1500, and the callers divide by 10
    // again.
    if (e.TextFormat() != 4.0f) {
        fliestextbreite = e.Zeilenbreite->value() * 10;
        return;
    }
    // Measuring uses fliestextschrift, fliestextzeilenhoehe and the filled tables, so all three
    // must be set before this call.
    std::int32_t breitest = 0;
    for (int i = 1; i <= fliestextzeilenanzahl; ++i)
        breitest = std::max(breitest, textzeilenbreite(fliestextzeilen[i], fliestextformate[i]));
    fliestextbreite = breitest;
    fliestextformat = 4;
}

void editorrundgang(float winkel) {
    try {
        TfTextEditor& e = fTextEditor();
        e.textwinkel->setValue(platform::round32(winkel));
        e.setTextName(schriftfeld());
        double hoehe = 3.5;
        // A height that is unreadable or outside 0 to 1000 falls back to 3.5.
        if (!zahllesen(hoehenfeld(), hoehe) || hoehe < 0.0 || hoehe > 1000.0) hoehe = 3.5;
        e.setTextHoehe(float(hoehe));
        e.Zeilenbreite->setValue(ganzzahl(zeilenbreite, 150));
        ganzzahl(zeilenabstand, 100);
        fliestextformat = static_cast<std::uint8_t>(std::clamp(ganzzahl(absatzformat, 4), 0, 4));
        // The editor is shared by all rounds and would otherwise still hold the lines of the last
        // one.
        e.clear();
        e.zeigen();
        eingabepause = 1;
        // Leaving here, before the undo step begins, means a cancelled or empty text leaves no
        // undo step behind.
        if (texteditorabgebrochen != 0 || !editorhattext(e)) return;
        fliestextschrift = e.TextName();
        // The height is in tenths like the wrap width: 3.5 * 1.38 * 10 = 48.3, rounded to 48.
        fliestextzeilenhoehe = static_cast<std::int16_t>(std::lround(e.TextHoehe() * 1.38 * 10.0));
        fliestextformat = static_cast<std::uint8_t>(e.TextFormat());
        if (TFenster* w = fenster()) w->textleistesetzen(e.TextName(), e.TextHoehe());
        zeilenbreite = QString::number(e.Zeilenbreite->value());
        zeilenabstand = QString::number(e.Zeilenabstand->value());
        tabellenausfuellen(e);
        umbruchbreite(e);
        absatzformat = QString::number(fliestextformat);
        const float endwinkel = float(e.textwinkel->value());
        undoschrittbeginnen();
        const std::int32_t vorher = objektanzahl;
        fliestextanfuegen(fliestextschrift, fliestextzeilenanzahl, punkt1x, punkt1y,
                          float(fliestextbreite) / 10.0f, e.TextHoehe(), endwinkel, fliestextformat,
                          aktprimaerfarbe, aktsekundaerfarbe, textverlauf, text3deffekt,
                          text3dtiefe, textzeilenabstand);
        // Undo levels are set only when the count has grown; the new text is then the last object.
        if (objektanzahl != vorher) {
            undostufesetzen(objektanzahl, aktundostufe);
            undotauschstufesetzen(objektanzahl, 0);
        }
        if (TFenster* w = fenster()) w->Figurzeichnen();
    } catch (...) {
        // Nothing is appended; the tool stays usable.
    }
}

}  // namespace

// 503 turns the direction by a quarter: 300 degrees become 390 and come back as 30. Exactly 360
// stays 360.
float textrichtungswinkel(std::uint16_t werkzeug, double x1, double y1, double x2, double y2) {
    float winkel = 0.0f;
    linienwinkel(winkel, x1, y1, x2, y2);
    if (werkzeug == 503) winkel += 90.0f;
    if (winkel > 360.0f) winkel -= 360.0f;
    return winkel;
}

// Leaves vorschaux/vorschauy as they are, so the caller must reset or redraw afterwards; a second
// call would bring the cross back.
void textfadenkreuzloeschen() {
    if (vorschaux >= 0.0 || vorschauy >= 0.0) kreuz(vorschaux, vorschauy);
}

void textbeispielloeschen() {
    if (vorschaux < 0.0 && vorschauy < 0.0) return;
    kreuz(vorschaux, vorschauy);
    if (!zweipunktwerkzeug()) return;
    gummilinie(vorschaux, vorschauy);
    // Must come last: cross and line go by being drawn again, the opaque sample text only by
    // showing the buffer.
    if (TFenster* w = fenster()) w->zeichenflaeche()->pufferzeigen();
}

void textmausdown1(void*, QObject*, std::int32_t x, std::int32_t y) {
    textfadenkreuzloeschen();
    fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    vorschaux = vorschauy = -1.0;
    // This tool needs no second point: the editor opens at once with angle 0 and the step flags
    // stay as they are.
    if (aktwerkzeug == 500) {
        cursorclip(0);
        editorrundgang(0.0f);
        return;
    }
    klickschritt1 = 0;
    klickschritt2 = 1;
}

void textmausdown2(void*, QObject*, std::int32_t x, std::int32_t y) {
    // Comes first because it needs the old preview position and klickschritt flags play no part in
    // it; the flags then return to the first step before the editor opens.
    textbeispielloeschen();
    klickschritt1 = klickschritt2 = 0;
    klickschritt1 = 1;
    fangpunktsuchen(nullptr, x, y, punkt2x, punkt2y);
    vorschaux = vorschauy = -1.0;
    cursorclip(0);
    editorrundgang(textrichtungswinkel(aktwerkzeug, punkt1x, punkt1y, punkt2x, punkt2y));
}

void textmausmove1(void*, QObject*, std::int32_t x, std::int32_t y) {
    statuszeileanzeigen();
    // During numeric entry point 1 keeps its value and does not follow the mouse.
    if (numerischeeingabe == 0) fangpunktsuchen(nullptr, x, y, punkt1x, punkt1y);
    textfadenkreuzloeschen();
    if (cursorbereichaktiv == 0) cursorclip(1);
    if (!cursorinnen()) {
        // The old cross is already gone, so -1 keeps the next call from drawing it again as an
        // erase.
        vorschaux = vorschauy = -1.0;
        cursorclip(0);
        return;
    }
    kreuz(punkt1x, punkt1y);
    vorschaux = punkt1x;
    vorschauy = punkt1y;
}

void textmausmove2(void*, QObject*, std::int32_t x, std::int32_t y) {
    fangpunktsuchen(nullptr, x, y, punkt2x, punkt2y);
    // Erases at the old vorschaux/vorschauy although punkt2x/punkt2y already hold the new point.
    textbeispielloeschen();
    statuszeileanzeigen();
    kreuz(punkt2x, punkt2y);
    vorschaux = punkt2x;
    vorschauy = punkt2y;
    // Written only when it differs, since this runs on every move.
    if (TFenster* w = fenster())
        if (w->TextwinkelCL && w->TextwinkelCL->currentText() != QLatin1String("0"))
            w->TextwinkelCL->setCurrentText(QStringLiteral("0"));
    if (!zweipunktwerkzeug()) return;
    beispieltext(textrichtungswinkel(aktwerkzeug, punkt1x, punkt1y, punkt2x, punkt2y));
    gummilinie(punkt2x, punkt2y);
}

void textabbruch(void*) {
    if (klickschritt2 == 1) textbeispielloeschen();
    klickschritt1 = 1;
    klickschritt2 = 0;
    vorschaux = vorschauy = -1.0;
    if (TFenster* w = fenster()) w->pfeilaktiv();
}

// Unlike textabbruch it leaves the step flags alone, so the placing goes on and the next move
// draws a fresh preview.
void textvorschauloeschen(void*) {
    if (klickschritt1 == 1) textfadenkreuzloeschen();
    if (klickschritt2 == 1) textbeispielloeschen();
    vorschaux = vorschauy = -1.0;
}

// ---- Editing a placed text -----------------------------------------------------------

namespace {

struct Textwerte {
    std::int32_t farbe1, farbe2;
    std::uint8_t tiefe, effekt, verlauf, abstand;
};

// The order must match the fields of Textwerte; four of them share one type, so a swap would
// compile unnoticed.
Textwerte textwertemerken() {
    return {aktprimaerfarbe, aktsekundaerfarbe, text3dtiefe,
            text3deffekt,    textverlauf,       textzeilenabstand};
}

void textwertesetzen(const Textwerte& w) {
    aktprimaerfarbe = w.farbe1;
    aktsekundaerfarbe = w.farbe2;
    text3dtiefe = w.tiefe;
    text3deffekt = w.effekt;
    textverlauf = w.verlauf;
    textzeilenabstand = w.abstand;
}

}  // namespace

void fliestextbearbeiten() {
    TFenster* w = fenster();
    if (fliestextobjekt <= 0 || fliestextobjekt > objektanzahl ||
        objekttyplesen(fliestextobjekt) != oaFliestext) {
        if (w) w->wartecursor(0);
        return;
    }
    // Reading the object below overwrites these current settings with its own values, so they are
    // saved first and put back at the end, after OK and cancel alike.
    const Textwerte gemerkt = textwertemerken();
    for (int i = 1; i <= maxtextzeilen; ++i) {
        fliestextzeilen[i].clear();
        fliestextformate[i].clear();
    }
    QString schrift;
    float hoehe = 0, breite = 0, winkel = 0;
    std::uint8_t format = 0, n = 0;
    fliestextformatlesen(fliestextobjekt, schrift, hoehe, breite, winkel, format, textverlauf,
                         text3deffekt, text3dtiefe, textzeilenabstand);
    fliestextformat = format;
    double x = 0, y = 0;
    fliestextlesen(fliestextobjekt, x, y, n);
    verlauffarbenlesen(fliestextobjekt, aktprimaerfarbe, aktsekundaerfarbe);
    aktwerkzeug = 501;
    klickschritt1 = 1;
    textbearbeitungaktiv = 1;
    textfadenkreuzloeschen();
    vorschaux = vorschauy = -1.0;

    TfTextEditor& e = fTextEditor();
    e.setTextName(schrift);
    e.setTextHoehe(hoehe);
    e.setTextFormat(fliestextformat);
    e.setTextFarbe(aktprimaerfarbe);
    e.textwinkel->setValue(platform::round32(winkel));
    e.clear();
    for (int i = 0; i < n; ++i) {
        e.SetLine(i, fliestextzeilen[i + 1]);
        e.SetStyle(i, fliestextformate[i + 1]);
    }
    // Without wrapping the field shows the text default, otherwise the object's own width, at
    // least 1: 0.4 rounds to 0 and becomes 1.
    e.Zeilenbreite->setValue(format > 3 ? ganzzahl(zeilenbreite, 150)
                                        : std::max(1, platform::round32(breite)));
    e.zeigen();
    eingabepause = 1;
    aktwerkzeug = 100;
    klickschritt1 = klickschritt2 = 1;
    textbearbeitungaktiv = 0;
    if (texteditorabgebrochen == 0) {
        markierungsetzen(fliestextobjekt, 1);
        undosichern();
        fliestextschrift = e.TextName();
        fliestextzeilenhoehe = static_cast<std::int16_t>(std::lround(e.TextHoehe() * 1.38 * 10.0));
        fliestextformat = static_cast<std::uint8_t>(e.TextFormat());
        const float endwinkel = float(e.textwinkel->value());
        if (editorhattext(e)) {
            tabellenausfuellen(e);
            n = fliestextzeilenanzahl;
        } else {
            // When the editor comes back empty the tables are not refilled and the object's line
            // count stays; font, height and angle are still taken over.
            fliestextzeilenanzahl = n;
        }
        umbruchbreite(e);
        // The position is divided by the zoom before it is stored: 300 at factor 2 gives 150. A
        // factor of 0 or less counts as 1.
        const double z = zoomfaktor > 0.0 ? zoomfaktor : 1.0;
        fliestextersetzen(
            fliestextobjekt, fliestextschrift, x / z, y / z, float(fliestextbreite) / 10.0f,
            e.TextHoehe(), endwinkel, fliestextzeilenanzahl, fliestextformat, aktprimaerfarbe,
            aktsekundaerfarbe, textverlauf, text3deffekt, text3dtiefe, textzeilenabstand);
        markierungsetzen(fliestextobjekt, 0);
    }
    if (w) w->Figurzeichnen();
    textbearbeitungaktiv = 0;
    // With 0 here, a further call without a newly chosen object ends at the check at the top.
    fliestextobjekt = 0;
    if (w) w->wartecursor(0);
    textwertesetzen(gemerkt);
}

// Resets settings only; points, step flags and the contents of the line tables are not touched,
// though the line count becomes 0.
void textwerkzeug_init() {
    textverlauf = 0;
    text3deffekt = 0;
    text3dtiefe = 10;
    textzeilenabstand = 100;
    texteditorabgebrochen = 0;
    textumbruch_init();
}

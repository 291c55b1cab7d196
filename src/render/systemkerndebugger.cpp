/*
 * Lists the drawing store slot by slot as text and carries out a few direct switches on scale,
 * layer visibility and sheet position. The list only reads the store; its one running value, the
 * group depth, passes by reference from row to row, so slots must be visited in ascending order.
 * The switches write the shared globals directly, and of them only the move onto the sheet takes
 * an undo snapshot and redraws.
 */
#include "render/systemkerndebugger.h"

#include <cmath>

#include "model/anwaehlbar.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/auswahlverschieben.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/messagebox.h"
#include "render/zeichentest.h"

namespace {

// tiefe is the caller's running group depth and is changed here, so a second call for the same
// group marker would falsify the rows after it. An empty fangbar just leaves out the "F".
QString zeile(std::int32_t i, std::int32_t& tiefe,
              const std::function<bool(std::int32_t)>& fangbar) {
    const TObjektart art = objekttyplesen(i);
    QString z = QString::number(i) + QStringLiteral("    ") + QString::number(art) +
                QStringLiteral("    ") + QString::number(undostufelesen(i)) +
                QStringLiteral("    ") + QString::number(undotauschstufelesen(i)) +
                QStringLiteral("     ");
    if (markierunglesen(i) != 0) z += QLatin1Char('*');
    if (teilmarkierunglesen(i) != 0) z += QLatin1Char('+');
    if (objektsichtbar(i)) z += QLatin1Char('B');
    if (fangbar && fangbar(i)) z += QLatin1Char('F');
    if (art == oaGruppenanfang) ++tiefe;
    if (art == oaGruppenende) --tiefe;
    // Tested after the depth was adjusted: for an outermost group the start marker and its direct
    // members are tested at depth 1, the end marker at 0.
    if (objektanwaehlbar(i, tiefe)) z += QLatin1Char('S');
    if (i == gewaehltesobjekt1) z += QStringLiteral(" S1");
    if (i == gewaehltesobjekt2) z += QStringLiteral(" S2");
    TLinientyp typ = 0;
    linientyplesen(i, typ);
    std::uint8_t planteil = 0, folie = 0;
    planteillesen(i, planteil);
    folielesen(i, folie);
    z += QStringLiteral(" ST ") + QString::number(typ) + QStringLiteral(" E: ") +
         QString::number(planteil) + QStringLiteral(" UE: ") + QString::number(folie) +
         QStringLiteral("   ");
    return z;
}

}  // namespace

Debuggerliste debuggerliste(bool nurgruppen, const std::function<bool(std::int32_t)>& fangbar) {
    Debuggerliste l;
    std::int32_t tiefe = 0;
    for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
        const TObjektart art = objekttyplesen(i);
        const QString z = zeile(i, tiefe, fangbar);
        if (!nurgruppen || art == oaGruppenanfang || art == oaGruppenende) l.zeilen << z;
    }
    l.label1 = QString::number(aktundostufe);
    l.label2 = QString::number(maxundostufe);
    // Group starts minus group ends: 3 starts and 2 ends give 1, so anything but 0 shows
    // unbalanced markers.
    l.label3 = QString::number(tiefe);
    return l;
}

bool debuggermassstabsetzen(const QString& text) {
    bool ok = false;
    const double wert =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    if (!ok || !(wert > 0) || !std::isfinite(wert)) {
        platform::errorBox(QStringLiteral("\"%1\" ist kein gültiger Maßstab. Bitte geben Sie "
                                          "eine positive Zahl ein.")
                               .arg(text));
        return false;
    }
    zeichnungsmassstab = wert;
    return true;
}

// 0 is the value for which the scale placeholder of a text falls back to zeichnungsmassstab.
void alleebenenmitzeichnungsmassstab() {
    for (int p = 1; p <= maxplanteile; ++p) planteilmassstab[p] = 0;
}

void alleebenensichtbarmachen() {
    for (int p = 1; p <= maxplanteile; ++p) {
        planteilsichtbar[p] = 1;
        for (int f = 1; f <= maxfolien; ++f) foliesichtbar[p][f] = 1;
    }
}

void zeichnungaufsblattholen() {
    hookrufen(shellhooks.vorschaubeenden);
    allesauswaehlen();
    auswahlauswerten();
    // Leaves before the undo snapshot, so an empty drawing adds no undo step.
    if (auswahlvorhanden != 1) return;
    undosichern();
    // The extents must come from the evaluation above. With the sheet's left edge at 0 and
    // auswahlxmin at 30, dx is -30.
    const double dx = blattlinks - auswahlxmin;
    const double dy = blattoben + blatthoehe - auswahlymax;
    auswahlverschieben(dx, dy);
    zeichnunggeaendert = 1;
    auswahlauswerten();
    hookrufen(shellhooks.neuzeichnen);
}

/*
 * Counts the stored objects by kind and shows the counts in a read-only table, split into those of
 * the current drawing and those held only for undo or redo. Each show event runs the count afresh
 * and refills all cells, so the table follows changes made between two openings. Row 0 holds the
 * headings, rows 1 to 13 follow the order of the kind table, and row 14 holds the totals.
 */
#include "dialogs/zeichnungsstatistik.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "model/objektdaten.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "shell/formulare.h"
#include "shell/programmstart.h"

namespace {

// The position in the table fixes the display row: entry 0 is row 1. With 13 entries the totals
// land in row 14, so a new entry also means changing the fixed 14 and 15 below.
struct Zeile {
    const char* titel;
    TObjektart art1, art2;  // art2 == art1 for a row of one kind
};

// Single-line texts (10) and hatch lines (14, 15) belong to no row.
constexpr Zeile zeilen[] = {
    {"Bemaßungen", oaBemassung, oaBemassung},
    {"Bézierkurven", oaBezier, oaBezier},
    {"Bitmaps", oaBitmap, oaBitmap},
    {"Bögen", oaBogen, oaBogen},
    {"Füllungen", oaFuellung, oaFuellung},
    {"Gruppenobjekte", oaGruppenanfang, oaGruppenende},
    {"Linien", oaLinie, oaLinie},
    {"Metafiles", oaMetafile, oaMetafile},
    {"Polygone", oaPolygon, oaPolygon},
    {"Splines", oaSpline, oaSpline},
    {"Textobjekte", oaFliestext, oaFliestext},
    {"Verläufe", oaVerlauf, oaVerlauf},
    {"Wandobjekte", oaWandlinie, oaWand},
};

}  // namespace

Statistikzeilen zeichnungsstatistikzaehlen() {
    Statistikzeilen z{};
    for (std::int32_t s = 1; s <= objektanzahl; ++s) {
        const TObjektart art = objekttyplesen(s);
        const std::int8_t stufe = undostufelesen(s);
        // With aktundostufe at 5, an object of level 3 counts for the drawing; levels 0, -3 and 7
        // go to the undo/redo column.
        const int spalte = stufe > 0 && stufe <= aktundostufe ? 0 : 1;
        for (std::size_t r = 0; r < std::size(zeilen); ++r)
            if (art == zeilen[r].art1 || art == zeilen[r].art2) {
                ++z[r + 1][spalte];
                // Added only on a match, so the total is the sum of the rows and leaves out kinds
                // without a row.
                ++z[14][spalte];
            }
    }
    return z;
}

TZeichnungsstatistik::TZeichnungsstatistik(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Zeichnungsstatistik"));
    setWindowTitle(QStringLiteral("Zeichnungsstatistik"));
    auto* spalte = new QVBoxLayout(this);
    anzeige = new QTableWidget(15, 4, this);
    anzeige->setObjectName(QStringLiteral("anzeige"));
    anzeige->horizontalHeader()->hide();
    anzeige->verticalHeader()->hide();
    anzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < 4; ++c) anzeige->setColumnWidth(c, 128);
    anzeige->setMinimumSize(4 * 128 + 4, 15 * anzeige->verticalHeader()->defaultSectionSize() + 4);
    spalte->addWidget(anzeige);
}

void TZeichnungsstatistik::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TZeichnungsstatistik::done(int result) {
    // Set here because accepting, rejecting and closing the visible dialog all pass through done.
    eingabepause = 1;
    QDialog::done(result);
}

void TZeichnungsstatistik::FormShow() {
    const auto setze = [this](int r, int c, const QString& t) {
        // The table owns the item and deletes the one it replaces, so refilling leaks nothing.
        anzeige->setItem(r, c, new QTableWidgetItem(t));
    };
    setze(0, 0, QString());
    setze(0, 1, QStringLiteral("Zeichnung"));
    setze(0, 2, QStringLiteral("Undo-/Redospeicher"));
    setze(0, 3, QStringLiteral("Gesamt"));
    for (std::size_t r = 0; r < std::size(zeilen); ++r)
        setze(static_cast<int>(r) + 1, 0, QString::fromUtf8(zeilen[r].titel));
    setze(14, 0, QStringLiteral("Gesamt"));
    const Statistikzeilen z = zeichnungsstatistikzaehlen();
    for (int r = 1; r <= 14; ++r) {
        setze(r, 1, QString::number(z[r][0]));
        setze(r, 2, QString::number(z[r][1]));
        setze(r, 3, QString::number(z[r][0] + z[r][1]));
    }
}

void zeichnungsstatistikanmelden() {
    formularregistrieren(QStringLiteral("zeichnungsstatistik"), [](QWidget* eltern) {
        return std::unique_ptr<QDialog>(new TZeichnungsstatistik(eltern));
    });
}

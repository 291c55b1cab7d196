// The window "Zeichnungsstatistik": how many objects of each kind the
// drawing holds, and how many of them are only kept for undo and redo.
//
// Reads the store (kinds, undo steps) and aktundostufe; writes nothing.
#pragma once

#include <QDialog>
#include <array>

class QTableWidget;

// Rows 1 .. 13 of the table and their sum (row 14); per row the objects of
// the drawing [0] and of the undo and redo store [1].
using Statistikzeilen = std::array<std::array<int, 2>, 15>;
Statistikzeilen zeichnungsstatistikzaehlen();

class TZeichnungsstatistik : public QDialog {
public:
    explicit TZeichnungsstatistik(QWidget* parent = nullptr);

    void FormShow();

    QTableWidget* anzeige;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

// Registers the form under "zeichnungsstatistik" for the main window.
void zeichnungsstatistikanmelden();

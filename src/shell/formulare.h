// The forms the main window makes by key (formularerzeugen): each dialog's
// unit registers a maker under its key. A command whose form has no maker
// stays disabled, so the menus never offer a dialog that is not there.
//
// Owns the table of makers and the start-up macro seam.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

using Formularbauer = std::function<std::unique_ptr<QDialog>(QWidget* eltern)>;

// Registers (or with an empty maker removes) the maker of a key; keys are
// compared in lower case.
void formularregistrieren(const QString& schluessel, Formularbauer bauer);
bool formularbekannt(const QString& schluessel);
std::unique_ptr<QDialog> formularbauen(const QString& schluessel, QWidget* eltern);

// The menu commands that only open a form, with the form's key.
struct Formularbefehl {
    const char16_t* name;
    const char16_t* schluessel;
};
bool formularbefehlerlaubt(const QString& name);

// Runs the start-up macro file of a new drawing; empty: the file runs as a
// compiled macro (makrodateistarten).
inline std::function<void(const QString& datei)> autostartausfuehren;

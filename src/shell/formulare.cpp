/*
 * Keeps a table of dialog makers by lower-cased key and builds dialogs from it; a menu command
 * listed in befehle is allowed just while its form's maker is registered.
 */
#include "shell/formulare.h"

#include <QDialog>
#include <map>

namespace {

std::map<QString, Formularbauer>& bauer() {
    // Built at the first call, so a unit may register its maker even during static initialisation,
    // whatever the order of the units.
    static std::map<QString, Formularbauer> b;
    return b;
}

constexpr Formularbefehl befehle[] = {
    {u"Zeichenstifte1", u"stifte"},
    {u"Gruppe1", u"gruppenauswahl"},
    {u"Zwischenablage1", u"zwischenablage"},
    {u"Darstellung1", u"darstellung"},
    {u"Eigenschaftenersetzen1", u"eigenschaftendialog"},
    {u"Konvertieren1", u"symbolkonverter"},
};

}  // namespace

void formularregistrieren(const QString& schluessel, Formularbauer b) {
    if (b)
        bauer()[schluessel.toLower()] = std::move(b);
    else
        bauer().erase(schluessel.toLower());
}

bool formularbekannt(const QString& schluessel) {
    return bauer().count(schluessel.toLower()) != 0;
}

std::unique_ptr<QDialog> formularbauen(const QString& schluessel, QWidget* eltern) {
    const auto it = bauer().find(schluessel.toLower());
    // An unknown key gives null, which the caller must expect.
    return it == bauer().end() ? nullptr : it->second(eltern);
}

bool formularbefehlerlaubt(const QString& name) {
    for (const Formularbefehl& b : befehle)
        if (QString::fromUtf16(b.name) == name)
            return formularbekannt(QString::fromUtf16(b.schluessel));
    // Commands outside befehle need no maker.
    return true;
}

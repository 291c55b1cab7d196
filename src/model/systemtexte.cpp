/*
 * Keeps the string-table texts in one hash by id; loading refills it, and a reload or release
 * invalidates references that systemtext handed out, except the shared empty string.
 */
#include "model/systemtexte.h"

#include <QHash>

#include "resources/stringtabelle.h"

namespace {
QHash<int, QString>& textslots() {
    static QHash<int, QString> texte;
    return texte;
}
}  // namespace

void systemtexteladen() {
    auto& texte = textslots();
    texte.clear();
    for (const Stringeintrag& e : stringtabelleneintraege()) texte.insert(e.id, stringtabelle(e.id));
}

const QString& systemtext(int id) {
    static const QString leer;
    auto it = textslots().constFind(id);
    return it == textslots().constEnd() ? leer : *it;
}

void systemtextefreigeben() { textslots().clear(); }

/*
 * Holds the user texts in one constant array and finds them by binary search over the ids. The
 * search is correct only while the ids ascend without duplicates, so a new entry has to go in at
 * its sorted place and not simply at the end. The texts are UTF-16 literals that become a QString
 * only when asked for. Spaces at the start or end of an entry belong to the text and are returned
 * unchanged, so trimming one changes what the caller gets.
 */
#include "resources/stringtabelle.h"

#include <algorithm>

namespace {

// The German user texts by id, sorted by id.
constexpr Stringeintrag eintraege[] = {
    {3003, u"Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!"},
    {30040, u"X: "},
    {30041, u"Y: "},
    {30043, u"dx: "},
    {30044, u"dy: "},
    {30045, u"L: "},
    {30046, u"B: "},
    {30047, u"X-"},
    {30048, u"Y-"},
    {50000, u"Info"},
    {50020, u"Quarnel"},
    {50030, u"Dieses Programm wird ohne jede Gewährleistung bereitgestellt."},
    {50040,
     u"Warnung: Prüfen Sie Zeichnungen und Maße vor der Verwendung. Die Entwickler haften "
     u"nicht für Schäden, die aus der Benutzung des Programms entstehen."},
    {60000, u"Wollen Sie die aktuelle Zeichnung jetzt speichern?"},
    {60001, u"Sollen die markierten Objekte auf die neu gewählte Unterebene verschoben werden?"},
    {60003, u"Quarnel wird jetzt "},
    {60004, u" Seiten drucken. Wollen Sie das wirklich?"},
    {60007, u"Wollen Sie "},
    {60008, u"die aktuelle Unterebene"},
    {60009, u"die aktuelle Ebene"},
    {60010, u" wirklich löschen?"},
    {60011, u"Soll die aktuelle Schraffur wirklich gelöscht werden?"},
    {60031, u"Unterebene selektieren"},
    {60042, u"Ebene "},
    {60043, u"Unterebene "},
    {60044, u"Stift"},
    {60045, u"Haarlinie"},
    {60048, u"Länge: "},
    {60049, u"Winkel: "},
    {60050, u"Breite: "},
    {60051, u"Höhe: "},
    {60052, u"Abstand: "},
    {60054, u"Radius: "},
    {60055, u"Anfangswinkel: "},
    {60056, u"Endwinkel: "},
    {60057, u" Objekte"},
    {60062, u"Mehrfachkopie Rotation"},
    {60063, u"Mehrfachkopie radial"},
    {60073, u"  Mehrfachkopie Linear"},
    {60074, u"  Mehrfachkopie Matrix"},
    {60075, u"  Mehrfachkopie radial"},
    {60076, u"  Mehrfachkopie Rotation"},
    {60077, u"  Zeichnung öffnen... "},
    {60078, u"  Zeichnung speichern... "},
    {60082, u"  Importieren..."},
    {60083, u"  Exportieren..."},
    {60084, u" Bitmap umwandeln"},
    {60085, u"Bild optimieren"},
    {60087, u"Vektoren erzeugen"},
    {60090, u"Konverter aktiv, bitte warten."},
    {60100,
     u"Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden."},
    {60103, u"Die gewählte Datei ist defekt und kann nicht verwendet werden."},
    {60104, u"Die gewählte Austauschdatei ist fehlerhaft und kann nicht verwendet werden."},
    {60105, u"Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft."},
    {60106, u"Das Programm wird beendet!"},
    {63000, u"Datei defekt!!!  "},
    {63001, u" CodeFeld: "},
    {63002, u"Fehler beim Exportieren von Linien aufgetreten!"},
    {63003, u"Fehler beim Exportieren von Bögen aufgetreten!"},
    {63004, u"Fehler beim Exportieren von Polygonen aufgetreten!"},
    {63005, u"Fehler beim Exportieren von Splines aufgetreten!"},
    {63006, u"Fehler beim Exportieren von Bezier-Splines aufgetreten!"},
    {63007, u"Fehler beim Exportieren von Vermaßungen aufgetreten!"},
    {63008, u"Fehler beim Exportieren von Text aufgetreten!"},
    {63009, u"Fehler beim Exportieren von FliesText aufgetreten!"},
    {63010, u"Overflow beim Exportieren von Vermassungslinien aufgetreten: Objekt "},
    {63011, u"Underflow  beim Exportieren von Vermassungslinien aufgetreten: Objekt "},
    {63012, u"Teilungsfehler beim Exportieren von Vermassungslinien aufgetreten: Objekt "},
    {63013, u"Fehler beim Speichern aufgetreten!"},
    {64003,
     u"Der Speicher reicht nicht zum Durchführen dieser Funktion. Bitte versuchen Sie es mit einer "
     u"kleineren Bitmapgröße."},
    {64004, u"Die gewählte Datei ist keine gültige Farbpalette."},
    {65000, u"Entf"},
};

}  // namespace

// The span points straight at the constant array, which lives as long as the program, so callers
// may keep it; nothing is copied or converted.
std::span<const Stringeintrag> stringtabelleneintraege() {
    return eintraege;
}

QString stringtabelle(int id) {
    // Gives the first entry whose id is not below the one wanted. For 60001 that is the entry
    // itself; for 60002, which is not in the table, it is the entry 60003.
    auto it = std::lower_bound(std::begin(eintraege), std::end(eintraege), id,
                               [](const Stringeintrag& e, int i) { return e.id < i; });
    // The end has to be tested first: an id above the last one, such as 65001, yields the end
    // position, which must not be dereferenced. The comparison of ids then sorts out the gaps.
    if (it == std::end(eintraege) || it->id != id) return {};
    // No length is passed, so the conversion reads up to the terminating zero of the literal and
    // makes a QString with its own copy.
    return QString::fromUtf16(it->text);
}

/*
 * Opens, reads, writes and closes a macro's text files. The handlers share one reading and one
 * writing handle with a flag each; FILEOPEN fills them, and the other words check them first and
 * report an error when nothing is open. Text is converted between the file's bytes and the stack
 * on the way, and makrodateienschliessen releases whatever a run left open.
 */
#include "macro/makrotextdateien.h"

#include <QFileInfo>

#include "macro/makrohooks.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"

namespace {

bool lesenoeffnen(const QString& pfad) {
    // Opened in a local object first, so a failure leaves the shared handle and flag as they were.
    auto f = std::make_unique<QFile>(pfad);
    if (!f->open(QIODevice::ReadOnly)) return false;
    lesedatei = std::move(f);
    lesedateioffen = 1;
    return true;
}

bool schreibenoeffnen(const QString& pfad) {
    auto f = std::make_unique<QFile>(pfad);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    schreibdatei = std::move(f);
    schreibdateioffen = 1;
    return true;
}

// Takes name, title and mode, with the mode on top; mode 0 reads, others write. The result pushed
// is the path, or Error when opening fails. With an empty or blank title the name is opened
// directly, otherwise a dialog asks for the file.
void b_fileopen(const QString& befehl) {
    if (!operanden(3, befehl)) return;
    const std::int32_t modus = makroganzzahl(Stack.oben(0));
    const QString name = Stack.oben(2);
    const QString titel = Stack.oben(1);
    Stack.entfernen(3);
    const bool schreiben = modus != 0;
    if (titel.isEmpty() || titel == QStringLiteral(" ")) {
        // Only names inside the macro's folder.
        if (schreiben) {
            // A second file is refused before anything is opened, and no result is pushed.
            if (schreibdateioffen) {
                kmfehler(27, befehl);
                return;
            }
            const QString pfad = makropfad(name, false);
            drauflegen(!pfad.isEmpty() && schreibenoeffnen(pfad) ? pfad : QStringLiteral("Error"),
                       befehl);
        } else {
            if (lesedateioffen) {
                kmfehler(28, befehl);
                return;
            }
            const QString pfad = makropfad(name, true);
            drauflegen(!pfad.isEmpty() && lesenoeffnen(pfad) ? pfad : QStringLiteral("Error"),
                       befehl);
        }
        return;
    }
    // From liste.txt come the ending .txt and the filter .txt-Dateien|*.txt.
    const QString endung = name.contains(u'.') ? name.mid(name.lastIndexOf(u'.')) : QString();
    const QString filter = endung == QStringLiteral(".*")
                               ? QStringLiteral("Alle Dateien|*.*")
                               : endung + QStringLiteral("-Dateien|*") + endung;
    const QString ordner = makroordner.isEmpty() ? programmordner : makroordner;
    if (!makrohooks.dateiwaehlen) return;
    const QString gewaehlt =
        makrohooks.dateiwaehlen(schreiben, ordner, titel, name, filter, endung);
    // A cancelled dialog pushes nothing, not even Error.
    if (gewaehlt.isEmpty()) return;
    if (schreiben) {
        if (schreibdateioffen) {
            kmfehler(27, befehl);
            return;
        }
        drauflegen(schreibenoeffnen(gewaehlt) ? gewaehlt : QStringLiteral("Error"), befehl);
    } else {
        if (!QFileInfo(gewaehlt).isFile()) return;
        if (lesedateioffen) {
            kmfehler(28, befehl);
            return;
        }
        drauflegen(lesenoeffnen(gewaehlt) ? gewaehlt : QStringLiteral("Error"), befehl);
    }
}

void b_fileclose(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    const std::int32_t modus = makroganzzahl(Stack.oben());
    Stack.entfernen(1);
    if (modus == 0) {
        if (!lesedateioffen) {
            kmfehler(29, befehl);
            return;
        }
        // Destroying the QFile also closes the file.
        lesedatei.reset();
        lesedateioffen = 0;
    } else {
        if (!schreibdateioffen) {
            kmfehler(30, befehl);
            return;
        }
        schreibdatei.reset();
        schreibdateioffen = 0;
    }
}

bool leerzeichen(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void b_fileread(const QString& befehl) {
    if (!lesedateioffen || !lesedatei) {
        kmfehler(29, befehl);
        return;
    }
    QFile& f = *lesedatei;
    char c = 0;
    bool gefunden = false;
    // Skips blanks and line ends first, so empty lines and indents are not delivered, and EOF
    // comes when nothing else is left.
    while (f.getChar(&c)) {
        if (!leerzeichen(c)) {
            gefunden = true;
            break;
        }
    }
    if (!gefunden) {
        drauflegen(QStringLiteral("EOF"), befehl);
        return;
    }
    // The character that ended the skipping already belongs to the line. Blanks at the end of the
    // line stay; just the line end is cut off.
    QByteArray zeile(1, c);
    while (f.getChar(&c)) {
        if (c == '\n') break;
        zeile += c;
    }
    if (zeile.endsWith('\r')) zeile.chop(1);
    drauflegen(platform::fromCp1252(zeile), befehl);
}

void b_filewrite(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    if (!schreibdateioffen || !schreibdatei) {
        kmfehler(30, befehl);
        return;
    }
    const QByteArray zeile = platform::toCp1252(Stack.oben()) + "\r\n";
    // The operand is still on the stack when a short write throws.
    if (schreibdatei->write(zeile) != zeile.size())
        throw Konvertierungsfehler(QStringLiteral("Schreibfehler"));
    Stack.entfernen(1);
}

}  // namespace

void makrodateienschliessen() {
    // May be called repeatedly: reset on an empty pointer does nothing.
    if (schreibdateioffen || schreibdatei) schreibdatei.reset();
    if (lesedateioffen || lesedatei) lesedatei.reset();
    schreibdateioffen = 0;
    lesedateioffen = 0;
}

void textdateibefehleeintragen(Befehlstabelle& t) {
    befehleintragen(t, "FILEOPEN", b_fileopen);
    befehleintragen(t, "FILECLOSE", b_fileclose);
    befehleintragen(t, "FILEREAD", b_fileread);
    befehleintragen(t, "FILEWRITE", b_filewrite);
}

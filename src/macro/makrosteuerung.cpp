/*
 * Handlers for calls, counted loops, conditions, included files and started programs. They steer
 * the run by setting programmzeiger; the run goes on with the token after it, so a jump lands on a
 * label, brace or ELSE and continues behind it. Calls and loops keep their state in shared stacks
 * used from index 1, so a depth of 0 means none is open. Skipped branches are passed by scanning
 * Programm, to which INCLUDE appends lines.
 */
#include "macro/makrosteuerung.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "macro/makrohooks.h"

namespace {

// Scanning forward covers programmzeiger + 1 .. tokenanzahl - 1.
int scanende() {
    // The smaller of the two counts keeps the scans from indexing past the stored lines.
    return std::min<int>(tokenanzahl, Programm.anzahl());
}

bool istwort(int i, const char* wort) {
    return Programm.zeilen[i].text.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0;
}

void b_call(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    if (aufruftiefe >= maxtabelle || aufrufnamenanzahl >= maxtabelle) {
        kmfehler(31, befehl);
        return;
    }
    const QString name = Stack.oben();
    // aufrufnamen holds the newest name at 0, so older ones move up one place first; at the
    // table's limit the oldest drops out.
    if (!aufrufnamen[0].isEmpty()) {
        for (int i = std::min(aufrufnamenbelegt, maxtabelle - 1); i > 0; --i)
            aufrufnamen[i] = aufrufnamen[i - 1];
        aufrufnamenbelegt = std::min(aufrufnamenbelegt + 1, maxtabelle);
    }
    aufrufnamen[0] = name;
    aufrufnamenbelegt = std::max(aufrufnamenbelegt, 1);
    ++aufrufnamenanzahl;
    Stack.entfernen(1);
    // A label is the name with # behind it, compared in lower case: a call of Rahmen looks for
    // rahmen#.
    const QString marke = name.toLower() + u'#';
    int ziel = -1;
    for (int i = 1; i <= sprungmarkenanzahl; ++i)
        if (sprungmarken[i] == marke) {
            ziel = sprungmarkenziele[i];
            break;
        }
    // Not in the cache yet: the program is searched from its first token, so a subroutine may
    // stand before or after the call, or in included lines.
    if (ziel < 0) {
        const int ende = std::min<int>(tokenanzahl, Programm.anzahl());
        for (int i = 0; i < ende; ++i)
            if (Programm.zeilen[i].klein == marke) {
                ziel = i;
                break;
            }
        if (ziel >= 0) {
            if (sprungmarkenanzahl >= maxtabelle) {
                kmfehler(31, befehl);
                return;
            }
            ++sprungmarkenanzahl;
            sprungmarken[sprungmarkenanzahl] = marke;
            sprungmarkenziele[sprungmarkenanzahl] = ziel;
        }
    }
    if (ziel < 0) {
        kmfehler(2, name);
        return;
    }
    ++aufruftiefe;
    // The loop depth is stored beside the return place so that RETURN can drop loops the
    // subroutine left open.
    ruecksprungstapel[aufruftiefe] = programmzeiger;
    ruecksprungschleifen[aufruftiefe] = schleifentiefe;
    programmzeiger = ziel;
}

void b_return(const QString&) {
    if (aufruftiefe == 0) {
        kmfehler(3, QString());
        return;
    }
    // With a caller's name at 1, the names move down one place; otherwise the list becomes empty.
    if (!aufrufnamen[1].isEmpty()) {
        const int ende = std::min(aufrufnamenbelegt, maxtabelle);
        for (int i = 0; i + 1 < ende; ++i) aufrufnamen[i] = aufrufnamen[i + 1];
        aufrufnamen[ende - 1].clear();
        aufrufnamenbelegt = ende - 1;
        if (aufrufnamenanzahl > 0) --aufrufnamenanzahl;
    } else {
        aufrufnamen[0].clear();
        aufrufnamenanzahl = 0;
    }
    programmzeiger = ruecksprungstapel[aufruftiefe];
    // Loops opened inside the subroutine end with it.
    schleifentiefe = std::min(schleifentiefe, ruecksprungschleifen[aufruftiefe]);
    --aufruftiefe;
}

void b_schleifenanfang(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    if (schleifentiefe >= maxtabelle) {
        kmfehler(31, befehl);
        return;
    }
    ++schleifentiefe;
    Schleife& s = schleifenstapel[schleifentiefe];
    // The loop goes back to the brace itself and the run continues with the token after it, so the
    // count is read just once.
    s.anfang = programmzeiger;
    s.erledigt = 0;
    s.durchlaeufe = makroganzzahl(Stack.oben());
    Stack.entfernen(1);
}

void b_schleifenende(const QString&) {
    if (schleifentiefe == 0) {
        kmfehler(11, QString());
        return;
    }
    Schleife& s = schleifenstapel[schleifentiefe];
    // Counted after the pass, so the body runs at least once, even with a count of 0; with 3, the
    // third pass reaches 3 and closes the loop.
    ++s.erledigt;
    if (s.erledigt >= s.durchlaeufe || makroabbruch)
        --schleifentiefe;
    else
        programmzeiger = s.anfang;
}

void b_exit(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    if (schleifentiefe == 0) {
        kmfehler(10, befehl);
        return;
    }
    // Compared as text: anything but exactly 0 leaves the loop.
    if (Stack.oben() != QStringLiteral("0")) {
        Schleife& s = schleifenstapel[schleifentiefe];
        // Makes the closing brace see a finished loop. The scan then goes to just before that
        // brace and passes over nested pairs: an inner { raises tiefe to 1, its } brings it back
        // to 0, and the next } is the one sought.
        s.erledigt = s.durchlaeufe;
        int tiefe = 0;
        const int ende = scanende();
        for (int i = programmzeiger + 1; i < ende; ++i) {
            const QString& t = Programm.zeilen[i].text;
            if (t == QStringLiteral("{")) ++tiefe;
            if (t == QStringLiteral("}")) {
                if (tiefe > 0) {
                    --tiefe;
                } else {
                    programmzeiger = i - 1;
                    break;
                }
            }
        }
    }
    Stack.entfernen(1);
}

void b_if(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    if (Stack.oben() == QStringLiteral("0")) {
        // ifzaehler stays above ifmerker while a branch is being skipped. Nested IFs raise it
        // further, so their ELSE is ignored: for IF, IF, ELSE, ENDIF, ELSE starting at 0 it goes
        // 1, 2, 2, 1, 0, and the run continues behind the last ELSE.
        ifmerker = ifzaehler;
        ++ifzaehler;
        const int ende = scanende();
        for (int i = programmzeiger + 1; i < ende; ++i) {
            if (istwort(i, "ENDIF")) --ifzaehler;
            if (ifzaehler == ifmerker + 1 && istwort(i, "ELSE")) --ifzaehler;
            if (istwort(i, "IF")) ++ifzaehler;
            if (ifzaehler == ifmerker) {
                programmzeiger = i;
                break;
            }
        }
        ifzaehler = ifmerker;
    }
    Stack.entfernen(1);
}

void b_else(const QString&) {
    // Reached when the true branch has run: skips to the matching ENDIF, with nested IFs counted
    // as in b_if.
    ifmerker = ifzaehler;
    ++ifzaehler;
    const int ende = scanende();
    for (int i = programmzeiger + 1; i < ende; ++i) {
        if (istwort(i, "ENDIF")) --ifzaehler;
        if (istwort(i, "IF")) ++ifzaehler;
        if (ifzaehler == ifmerker) {
            programmzeiger = i;
            break;
        }
    }
    ifzaehler = ifmerker;
}

void b_include(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    const QString name = Stack.oben();
    const QString anzeige = makroordner + name;
    Stack.entfernen(1);
    const QString pfad = makropfad(name, true);
    if (pfad.isEmpty()) {
        kmfehler(23, anzeige);
        return;
    }
    if (QFileInfo(pfad).suffix().toUpper() != QStringLiteral("MAK")) {
        kmfehler(24, anzeige);
        return;
    }
    QStringList zeilen;
    if (!makrodateilesen(pfad, zeilen)) {
        kmfehler(23, anzeige);
        return;
    }
    // Checked before the first line is added, so a file goes in whole or not at all.
    if (Programm.anzahl() + zeilen.size() > maxtokens) {
        kmfehler(31, befehl);
        return;
    }
    // Appended behind the running program, so no stored token index shifts. tokenanzahl has to
    // grow as well, because the scans stop there.
    for (const QString& z : zeilen) Programm.anhaengen(z);
    tokenanzahl += static_cast<std::int32_t>(zeilen.size());
}

// The shell's "open": a program starts, a document opens in its program.
bool oeffnen(const QString& datei, const QString& parameter) {
    if (makrohooks.starten) return makrohooks.starten(datei, parameter);
    if (datei.isEmpty()) return false;
    if (datei.contains(QStringLiteral("://"))) return QDesktopServices::openUrl(QUrl(datei));
    QString programm = datei;
    QFileInfo info(datei);
    // A bare name that is no existing file is looked up in the executable search path.
    if (!info.exists() && !datei.contains(u'/')) programm = QStandardPaths::findExecutable(datei);
    if (programm.isEmpty()) return false;
    info = QFileInfo(programm);
    if (!info.exists()) return false;
    // A single blank stands for no parameters.
    const QString p = parameter == QStringLiteral(" ") ? QString() : parameter;
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(p));
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

void b_runfile(const QString& befehl) {
    if (!operanden(3, befehl)) return;
    QString datei = Stack.oben(2);
    const QString parameter = Stack.oben(1);
    const QString warten = Stack.oben(0);
    Stack.entfernen(3);
    datei.replace(u'\\', u'/');
    // Without waiting, the name is tried as given and then below makroordner; the error names the
    // second path.
    if (warten == QStringLiteral("0")) {
        if (oeffnen(datei, parameter)) return;
        const QString zweiter = makroordner + datei;
        if (!oeffnen(zweiter, parameter)) kmfehler(22, zweiter);
        return;
    }
    ExecuteAndWait(datei, parameter);
}

}  // namespace

int ExecuteAndWait(const QString& datei, const QString& parameter) {
    if (makrohooks.warten) return makrohooks.warten(datei, parameter);
    QFileInfo info(datei);
    QString programm =
        info.exists() ? info.absoluteFilePath() : QStandardPaths::findExecutable(datei);
    if (programm.isEmpty()) return 254;
    info = QFileInfo(programm);
    if (!(info.isFile() && info.isExecutable())) {
        // A document opens in its program, which cannot be waited for.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(programm)) ? 0 : 253;
    }
    QProcess prozess;
    const QString p = parameter == QStringLiteral(" ") ? QString() : parameter;
    prozess.start(programm, QProcess::splitCommand(p));
    if (!prozess.waitForStarted()) return 255;
    // Waits in slices of 50 ms so that events and makroabbruch are handled in between.
    while (prozess.state() != QProcess::NotRunning) {
        if (prozess.waitForFinished(50)) break;
        if (makrohooks.ereignissedurchlassen) makrohooks.ereignissedurchlassen();
        if (makroabbruch) {
            // Nothing waits for an abandoned program any more.
            prozess.kill();
            prozess.waitForFinished();
            return 1;
        }
    }
    return 0;
}

void steuerbefehleeintragen(Befehlstabelle& t) {
    befehleintragen(t, "CALL", b_call);
    befehleintragen(t, "RETURN", b_return);
    befehleintragen(t, "{", b_schleifenanfang);
    befehleintragen(t, "}", b_schleifenende);
    befehleintragen(t, "EXIT", b_exit);
    befehleintragen(t, "IF", b_if);
    befehleintragen(t, "ELSE", b_else);
    befehleintragen(t, "INCLUDE", b_include);
    befehleintragen(t, "RUNFILE", b_runfile);
}

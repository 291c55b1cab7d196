/*
 * Handlers for the macro words that copy, drop and swap stack entries, define variables and push
 * the date, the time or a tick count. Values travel as text through the shared Stack. Names
 * defined here go into Variablen in lower case, and the variable form of EXCH looks them up the
 * same way. A handler that can fail passes its own command word on for the error message.
 */
#include "macro/makrostapel.h"

#include <QDateTime>
#include <chrono>
#include <cmath>

#include "macro/makrohooks.h"
#include "model/global.h"

namespace {

void b_clear(const QString&) {
    Stack.leeren();
}

void b_dup(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    const QString wert = Stack.oben();
    drauflegen(wert, befehl);
}

void b_multidup(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    const double zahl = std::trunc(makrozahl(Stack.oben()));
    Stack.entfernen(1);
    if (zahl < 1.0) return;
    // Compared as a double before the cast, so a count too large for an int ends here; the count
    // itself is already off the stack.
    if (zahl > Stack.stackzeiger) {
        kmfehler(1, befehl);
        return;
    }
    // The source index stays n - 1 because each push moves the block one place down: with n = 2
    // and a b on the stack, a is pushed first, then b, giving a b a b.
    const int n = static_cast<int>(zahl);
    for (int k = 0; k < n; ++k)
        if (!drauflegen(QString(Stack.oben(n - 1)), befehl)) return;
}

void b_pop(const QString& befehl) {
    if (!operanden(1, befehl)) return;
    Stack.entfernen(1);
}

void b_exch(const QString& befehl) {
    if (!operanden(2, befehl)) return;
    // With the marker on top, the entry below it is a variable name and is replaced by its value.
    // An unknown name stays as it is; the marker goes in both cases.
    if (Stack.oben().compare(QLatin1String("\\VAR"), Qt::CaseInsensitive) == 0) {
        const int z = Variablen.suchen(Stack.oben(1).toLower());
        if (z >= 0) Stack.oben(1) = Variablen.werte[z];
        Stack.entfernen(1);
        return;
    }
    std::swap(Stack.oben(0), Stack.oben(1));
}

struct Einheit {
    const char* wort;
    std::uint8_t code;
    double faktor;
    const char* name;
};
constexpr Einheit einheiten[] = {
    {"mm", 1, 1.0, "mm"},        {"cm", 2, 0.1, "cm"},
    {"m", 3, 0.001, "m"},        {"km", 4, 0.000001, "km"},
    {"inch", 5, 0.03937, "in"},  {"feet", 6, 0.0032786, "ft"},
    {"yard", 7, 0.001094, "yd"}, {"miles", 8, 0.0000005399568, "mls"},
};

void b_def(const QString& befehl) {
    if (Stack.stackzeiger < 2) return;
    QString name = Stack.oben(1);
    const QString wert = Stack.oben(0);
    if (name.startsWith(u'/')) name.remove(0, 1);
    name = name.toLower();
    if (name == QStringLiteral("einheit")) {
        const QString w = wert.toLower();
        for (const Einheit& e : einheiten)
            if (w == QLatin1String(e.wort)) {
                einheit = e.code;
                einheitenfaktor = e.faktor;
                einheitenname = QString::fromLatin1(e.name);
            }
        if (!Variablen.setzen(QStringLiteral("umrfaktor"), makrozahltext(einheitenfaktor))) {
            kmfehler(31, befehl);
            return;
        }
    }
    if (!Variablen.setzen(name, wert)) {
        kmfehler(31, befehl);
        return;
    }
    // Reached after setzen succeeded; on an error, name and value stay on the stack.
    Stack.entfernen(2);
}

QDateTime jetzt() {
    return makrohooks.jetzt ? makrohooks.jetzt() : QDateTime::currentDateTime();
}

void b_getdate(const QString& befehl) {
    drauflegen(jetzt().date().toString(QStringLiteral("dd.MM.yyyy")), befehl);
}
void b_gettime(const QString& befehl) {
    drauflegen(jetzt().time().toString(QStringLiteral("hh:mm:ss")), befehl);
}

void b_timer(const QString& befehl) {
    std::uint32_t t = 0;
    if (makrohooks.systemticks) {
        t = makrohooks.systemticks();
    } else {
        const auto seit = std::chrono::steady_clock::now().time_since_epoch();
        // Milliseconds cut to 32 bits, so the count starts again at 0 after about 49.7 days.
        t = static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(seit).count());
    }
    drauflegen(QString::number(t), befehl);
}

}  // namespace

void stapelbefehleeintragen(Befehlstabelle& t) {
    befehleintragen(t, "CLEAR", b_clear);
    befehleintragen(t, "DUP", b_dup);
    befehleintragen(t, "MULTIDUP", b_multidup);
    befehleintragen(t, "POP", b_pop);
    befehleintragen(t, "EXCH", b_exch);
    befehleintragen(t, "DEF", b_def);
    befehleintragen(t, "GETDATE", b_getdate);
    befehleintragen(t, "GETTIME", b_gettime);
    befehleintragen(t, "TIMER", b_timer);
}

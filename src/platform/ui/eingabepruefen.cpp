/*
 * Turns the text of a numeric field into a checked number and writes it back. The edit and spin
 * checks go through umwandeln, which evaluates the text as arithmetic with "." as separator, puts
 * in the separator the locale wants and converts; the combo check starts at the separator step.
 * The number is then clamped by begrenzen and formatted with zahlenlocale(), so the same locale
 * can read it again.
 */
#include "platform/ui/eingabepruefen.h"

#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "platform/expression.h"
#include "platform/ui/spinfeld.h"

namespace platform {

QLocale zahlenlocale() {
    QLocale l;
    // Rejecting group separators keeps a German locale from reading "1.234" as 1234.
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

namespace {

QString allgemein(double v) {
    return zahlenlocale().toString(v, 'g', 15);
}

// Step 1: "," becomes ".", a leading "." gets a "0", then the arithmetic.
void ausdruckauswerten(QString& text) {
    // These texts skip the arithmetic: an empty one becomes "0" in the next step, while a lone "-"
    // goes on to fail the conversion.
    if (text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("-")) return;
    // For example ",5*3" becomes ".5*3" and then "0.5*3", and the value 1.5 comes back written in
    // the locale's form.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('.'))) text.prepend(QLatin1Char('0'));
    eingabeberechnen(text);
}

// Steps 2 and 3: the separator the locale wants, and "0" for nothing.
void trennzeichenrichten(QString& text) {
    // A sample number shows which separator the locale writes. Just the first wrong one in the
    // text is exchanged, so "1.5" becomes "1,5" in a German locale.
    const QString probe = zahlenlocale().toString(9.9);
    if (!probe.contains(QLatin1Char('.'))) {
        const int i = text.indexOf(QLatin1Char('.'));
        if (probe.contains(QLatin1Char(',')) && i >= 0) text[i] = QLatin1Char(',');
    } else {
        const int i = text.indexOf(QLatin1Char(','));
        if (i >= 0) text[i] = QLatin1Char('.');
    }
    if (text.isEmpty()) text = QStringLiteral("0");
}

// Steps 1 to 4 of the edit and spin checks: false when the text does not
// convert.
bool umwandeln(QString& text, double& v) {
    ausdruckauswerten(text);
    trennzeichenrichten(text);
    bool ok = false;
    v = zahlenlocale().toDouble(text, &ok);
    return ok;
}

// The upper bound is applied last, so it wins if min is greater than max.
double begrenzen(double v, double min, double max) {
    if (v < min) v = min;
    if (v > max) v = max;
    return v;
}

}  // namespace

void eingabeberechnen(QString& text) {
    const auto wert = evaluateExpression(text);
    text = wert ? allgemein(*wert) : QStringLiteral("0");
}

void eingabepruefen_edit(QLineEdit* feld, double min, double max) {
    QString text = feld->text();
    double v = 0.0;
    if (!umwandeln(text, v)) {
        feld->setFocus();
        feld->setText(QStringLiteral("0"));
        return;
    }
    const double b = begrenzen(v, min, max);
    // A value within the bounds keeps its text as converted; a clamped one is formatted anew.
    feld->setText(b != v ? allgemein(b) : text);
}

void eingabepruefen_spin(Spinfeld* feld, double min, double max) {
    const QString vorher = feld->text();
    QString text = vorher;
    double v = 0.0;
    if (!umwandeln(text, v)) {
        feld->setFocus();
        feld->setValue(0.0);
    } else {
        const double b = begrenzen(v, min, max);
        if (b != v)
            feld->setValue(b);
        else if (text != vorher)
            feld->setText(text);
    }
    // Reached on both paths, and it reads the field back: 1.23456 is scaled to 12345.6, rounded to
    // 12346 and stored as 1.2346. setValue then applies the field's own bounds and decimals.
    feld->setValue(std::nearbyint(static_cast<double>(feld->value()) * 10000.0) / 10000.0);
}

void eingabepruefen_combo(QComboBox* feld, double min, double max) {
    QString text = feld->currentText();
    trennzeichenrichten(text);
    bool ok = false;
    double v = zahlenlocale().toDouble(text, &ok);
    if (!ok) {
        feld->setFocus();
        // This 0 still passes through the clamping below, so with min 1 an unreadable text ends as
        // "1".
        v = 0.0;
    }
    feld->setEditText(allgemein(begrenzen(v, min, max)));
}

}  // namespace platform

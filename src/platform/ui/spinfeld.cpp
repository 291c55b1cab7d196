/*
 * Implements numeric fields whose text is the only store of the value: value() parses it,
 * setValue() clamps and rewrites it. TFSpinEdit overrides setValue with its own rounding; its
 * arrow buttons and the up and down keys meet in schritt, which reads the field, adds the
 * increment and writes back. Other keys pass zeichenerlaubt before the line edit sees them.
 */
#include "platform/ui/spinfeld.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <cmath>

#include "platform/ui/eingabepruefen.h"

namespace platform {

Spinfeld::Spinfeld(QWidget* parent) : QLineEdit(parent) {}

float Spinfeld::value() const {
    bool ok = false;
    const double v = zahlenlocale().toDouble(text(), &ok);
    return static_cast<float>(ok ? v : min_);
}

void Spinfeld::setValue(double v) {
    // A new field has both bounds at 0 and so no limits until setRange sets two different ones.
    if (min_ != max_) {
        if (v < min_) v = min_;
        if (v > max_) v = max_;
    }
    setText(zahlenlocale().toString(static_cast<float>(v), 'f', decimals_));
}

void beep() {
    if (beepersatz) {
        beepersatz();
        return;
    }
    QApplication::beep();
}

}  // namespace platform

TFSpinEdit::TFSpinEdit(QWidget* parent) : platform::Spinfeld(parent) {
    setDecimals(2);
    QAction* auf = addAction(style()->standardIcon(QStyle::SP_ArrowUp), TrailingPosition);
    QAction* ab = addAction(style()->standardIcon(QStyle::SP_ArrowDown), TrailingPosition);
    connect(auf, &QAction::triggered, this, [this] { schritt(1); });
    connect(ab, &QAction::triggered, this, [this] { schritt(-1); });
}

void TFSpinEdit::setValue(double v) {
    if (minimum() != maximum()) {
        if (v < minimum()) v = minimum();
        if (v > maximum()) v = maximum();
    }
    const QLocale l = platform::zahlenlocale();
    // Seven significant digits first, then the precision as decimals.
    const double gerundet = QString::number(static_cast<float>(v), 'g', 7).toDouble();
    // From 1e7 on, seven digits leave no room for decimals, so 12345678 is rounded to 12345680 and
    // shown in exponent form.
    if (std::fabs(gerundet) >= 1e7)
        setText(l.toString(gerundet, 'g', 7));
    else
        setText(l.toString(gerundet, 'f', decimals()));
}

void TFSpinEdit::schritt(int richtung) {
    // The step starts from the text as it stands, and a text that is no number counts as the lower
    // bound: with bounds 1 to 9 and increment 1, stepping up gives 2.
    setValue(static_cast<double>(value()) + richtung * increment_);
}

bool TFSpinEdit::zeichenerlaubt(QChar c) {
    if (c.isDigit() || (c >= u'a' && c <= u'z')) return true;
    if (QStringLiteral("()*+-./").contains(c)) return true;
    // Lets in the comma of a German locale; the point is accepted above in any locale.
    return platform::zahlenlocale().decimalPoint() == QString(c);
}

void TFSpinEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
        schritt(e->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    const QString t = e->text();
    // Keys that yield no single printable character, such as Backspace, Enter or Ctrl+C, go on to
    // the line edit unfiltered.
    if (t.size() == 1 && t[0].isPrint() && !zeichenerlaubt(t[0])) {
        platform::beep();
        return;
    }
    platform::Spinfeld::keyPressEvent(e);
}

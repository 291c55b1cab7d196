#include "platform/ui/spinfeld.h"

#include "platform/ui/eingabepruefen.h"

namespace platform {

Spinfeld::Spinfeld(QWidget* parent) : QLineEdit(parent) {}

float Spinfeld::value() const {
    bool ok = false;
    const double v = zahlenlocale().toDouble(text(), &ok);
    return static_cast<float>(ok ? v : min_);
}

void Spinfeld::setValue(double v) {
    if (min_ != max_) {
        if (v < min_) v = min_;
        if (v > max_) v = max_;
    }
    setText(zahlenlocale().toString(static_cast<float>(v), 'f', decimals_));
}

}  // namespace platform

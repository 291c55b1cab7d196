// A numeric edit field with a single-precision value, its own bounds and a
// number of decimals: what the program's dialogs use for spin fields.
#pragma once

#include <QLineEdit>

namespace platform {

class Spinfeld : public QLineEdit {
public:
    explicit Spinfeld(QWidget* parent = nullptr);

    // The text as a number in the locale; a text that is no number reads as
    // the lower bound.
    float value() const;
    // Clamps to the field's bounds when they differ and shows the value in
    // fixed-point notation with the field's decimals.
    void setValue(double v);

    double minimum() const { return min_; }
    double maximum() const { return max_; }
    void setRange(double min, double max) {
        min_ = min;
        max_ = max;
    }
    int decimals() const { return decimals_; }
    void setDecimals(int d) { decimals_ = d; }

private:
    double min_ = 0.0;
    double max_ = 0.0;
    int decimals_ = 4;
};

}  // namespace platform

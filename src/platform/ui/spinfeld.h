// Numeric edit fields with a single-precision value, their own bounds and a
// number of decimals. Spinfeld is what the program's dialogs use; TFSpinEdit
// adds the up and down steps and the key filter of the tool panels' fields.
#pragma once

#include <QLineEdit>
#include <functional>

namespace platform {

class Spinfeld : public QLineEdit {
public:
    explicit Spinfeld(QWidget* parent = nullptr);

    // The text as a number in the locale; a text that is no number reads as
    // the lower bound.
    float value() const;
    // Clamps to the field's bounds when they differ and shows the value in
    // fixed-point notation with the field's decimals.
    virtual void setValue(double v);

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

// The refusal signal of a field. Tests replace it to count the refusals.
void beep();
inline std::function<void()> beepersatz;

}  // namespace platform

// The spin edit of the tool parameter and transform panels: a value given
// from code or stepped with the up and down keys or buttons is clamped to the
// range at once and shown with 7 significant digits and the field's
// precision as decimals (default 2); typing takes digits, ( ) * + - . /, the
// letters a to z (for expressions), the locale's decimal separator and
// control keys, and refuses anything else with a beep. Equal bounds mean no
// range.
class TFSpinEdit : public platform::Spinfeld {
public:
    explicit TFSpinEdit(QWidget* parent = nullptr);

    void setValue(double v) override;
    double increment() const { return increment_; }
    void setIncrement(double i) { increment_ = i; }
    // One step up (+1) or down (-1) by the increment.
    void schritt(int richtung);

    // Whether typing the character is allowed.
    static bool zeichenerlaubt(QChar c);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    double increment_ = 1.0;
};

// Numeric fields: either separator, arithmetic, clamping, under a "," and a
// "." locale.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include "platform/ui/eingabepruefen.h"
#include "platform/ui/spinfeld.h"

namespace {

// Puts raw text into line edits, spin fields and combo boxes, runs the matching check function and
// compares the text it leaves in the field. Each table row holds the input, the limits and the
// expected text for two locales, and each table runs once under German and once under English.
// Input may use either decimal separator, while the output follows the default locale. Unreadable
// text counts as 0 before the limits apply, so "abc" within 1 to 99 becomes "1".
struct Fall {
    const char* eingabe;
    double min, max;
    const char* de;  // text after the check under a German locale
    const char* en;  // under an English locale
};

// Sets the default locale for the lifetime of the object. The destructor goes back to the C
// locale, not to the one found before, so nested objects would not restore the outer locale.
class Gebietsschema {
public:
    explicit Gebietsschema(const char* name) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~Gebietsschema() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST(Eingabepruefen, EditFields) {
    // Arithmetic runs before clamping and accepts the comma as a decimal separator: "2*3,5+1" is 2
    // * 3.5 + 1 = 8. A second comma, as in "12,5,3", makes the text unreadable and gives "0".
    const Fall faelle[] = {
        {"", 0, 100, "0", "0"},        {"0", 0, 100, "0", "0"},
        {"-", -5, 100, "0", "0"},  // fails to convert: "0", no clamping
        {".5", 0, 100, "0,5", "0.5"},  {"1,5", 0, 100, "1,5", "1.5"},
        {"1.5", 0, 100, "1,5", "1.5"}, {"2*3", 0, 100, "6", "6"},
        {"2*3,5+1", 0, 100, "8", "8"}, {"(1+2)/4", 0, 100, "0,75", "0.75"},
        {"12,5,3", 0, 100, "0", "0"},  {"150", 1, 99, "99", "99"},
        {"0", 1, 99, "1", "1"},    // "0" skips the arithmetic and is clamped
        {"abc", 1, 99, "1", "1"},  // the parser makes it "0", which is clamped
        {"5", 10, 1, "1", "1"},    // min above max gives max
    };
    for (const char* loc : {"de_DE", "en_US"}) {
        // Must be created before the check and live until the comparison, because the check
        // formats with the default locale.
        Gebietsschema g(loc);
        const bool de = loc[0] == 'd';
        for (const Fall& f : faelle) {
            QLineEdit feld;
            feld.setText(QString::fromLatin1(f.eingabe));
            platform::eingabepruefen_edit(&feld, f.min, f.max);
            const char* erwartet = de ? f.de : f.en;
            EXPECT_EQ(feld.text().toStdString(), erwartet) << loc << " " << f.eingabe;
        }
    }
}

TEST(Eingabepruefen, SpinFieldsRoundToFourDecimals) {
    // The decimals are padded as well as rounded: 1234.56789 becomes 1234.5679, and a clamped 150
    // becomes 99.0000.
    const Fall faelle[] = {
        {"1234.56789", 0, 100000, "1234,5679", "1234.5679"},
        {"0,00005", 0, 1, "0,0000", "0.0000"},  // half to even
        {"2*3", 0, 100, "6,0000", "6.0000"},
        {"150", 1, 99, "99,0000", "99.0000"},
        {"abc", 1, 99, "1,0000", "1.0000"},
    };
    for (const char* loc : {"de_DE", "en_US"}) {
        Gebietsschema g(loc);
        const bool de = loc[0] == 'd';
        for (const Fall& f : faelle) {
            platform::Spinfeld feld;
            feld.setDecimals(4);
            feld.setText(QString::fromLatin1(f.eingabe));
            platform::eingabepruefen_spin(&feld, f.min, f.max);
            EXPECT_EQ(feld.text().toStdString(), de ? f.de : f.en) << loc << " " << f.eingabe;
        }
    }
}

TEST(Eingabepruefen, ComboBoxesTakeNoArithmetic) {
    const Fall faelle[] = {
        {"3,5", 0.5, 100, "3,5", "3.5"}, {"3.5", 0.5, 100, "3,5", "3.5"},
        {"2*3", 0.5, 100, "0,5", "0.5"},  // no arithmetic: 0, then clamped
        {"200", 0.5, 100, "100", "100"}, {"", 0.5, 100, "0,5", "0.5"},
    };
    for (const char* loc : {"de_DE", "en_US"}) {
        Gebietsschema g(loc);
        const bool de = loc[0] == 'd';
        for (const Fall& f : faelle) {
            QComboBox feld;
            // Has to come first: setEditText() has no effect on a combo box without an edit line.
            feld.setEditable(true);
            feld.setEditText(QString::fromLatin1(f.eingabe));
            platform::eingabepruefen_combo(&feld, f.min, f.max);
            EXPECT_EQ(feld.currentText().toStdString(), de ? f.de : f.en)
                << loc << " " << f.eingabe;
        }
    }
}

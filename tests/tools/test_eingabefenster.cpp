// The one-number dialog through the dialog seam: what OK, cancel, Esc and
// the close box leave in the result.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "platform/ui/dialoge.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/programmstart.h"
#include "tools/eingabefenster.h"

namespace {

// One row of the value table: the text typed into the edit and the number expected back after OK.
struct Dialogfall {
    const char* eingabe;
    double wert;
};

// The fixture carries a parameter for the TEST_P cases. The TEST_F cases share it but have no
// parameter, so they must not call GetParam.
class Eingabedialog : public ::testing::TestWithParam<Dialogfall> {
protected:
    // Types text and presses a button (or closes the form) inside the dialog.
    double fragen(const QString& text, const std::function<void(TEingabefenster&)>& tun,
                  double vorgabe = 7.0) {
        // Queued before the call that opens the dialog, because eingabefensterfragen returns after
        // the dialog has ended. The handler runs within this call, so capturing locals by
        // reference holds. Its result is whatever the button or the close left in the form.
        dialoge.answerDialog([&](QDialog& d) {
            auto& f = static_cast<TEingabefenster&>(d);
            f.Edit1->setText(text);
            tun(f);
            return f.result();
        });
        return eingabefensterfragen(QStringLiteral("Abstand paralleler Linien"),
                                    QStringLiteral("Abstand zur Referenzlinie"),
                                    QStringLiteral("mm"), -100.0, 100.0, vorgabe);
    }
    platform::DialogQueue dialoge;
};

TEST_P(Eingabedialog, OkStoresTheCheckedValueInFourDecimals) {
    const Dialogfall f = GetParam();
    const double w =
        fragen(QString::fromUtf8(f.eingabe), [](TEingabefenster& d) { d.Button1->click(); });
    EXPECT_DOUBLE_EQ(w, f.wert);
    // The checked value is both returned and kept in the global, and the two must agree.
    EXPECT_DOUBLE_EQ(eingabefensterwert, f.wert);
}

// Comma and point both serve as the decimal sign, and a quotient is worked out and rounded: 1/3
// gives 0.3333. Values outside the range from -100 to 100 are brought to the nearer limit, so 250
// gives 100.
INSTANTIATE_TEST_SUITE_P(Eingabefenster, Eingabedialog,
                         ::testing::Values(Dialogfall{"2,5", 2.5}, Dialogfall{"2.5", 2.5},
                                           Dialogfall{"1/3", 0.3333}, Dialogfall{"250", 100.0},
                                           Dialogfall{"-1e9", -100.0}, Dialogfall{"", 0.0}));

TEST_F(Eingabedialog, TheDialogShowsTheCallersTextsAndPreset) {
    QString titel, frage, einheit, vorgabe;
    dialoge.answerDialog([&](QDialog& d) {
        auto& f = static_cast<TEingabefenster&>(d);
        titel = f.windowTitle();
        frage = f.Label1->text();
        einheit = f.Label2->text();
        vorgabe = f.Edit1->text();
        return int(QDialog::Rejected);
    });
    eingabefensterfragen(QStringLiteral("Abstand konzentrischer Bögen"),
                         QStringLiteral("Abstand zum Referenzbogen"), QStringLiteral("cm"), 0, 10,
                         2.5);
    EXPECT_EQ(titel, QStringLiteral("Abstand konzentrischer Bögen"));
    EXPECT_EQ(frage, QStringLiteral("Abstand zum Referenzbogen"));
    EXPECT_EQ(einheit, QStringLiteral("cm"));
    // Read back as a number through the locale, because the text of 2.5 depends on its decimal
    // sign.
    EXPECT_EQ(platform::zahlenlocale().toDouble(vorgabe), 2.5);
    EXPECT_EQ(&Eingabefenster(), &Eingabefenster()) << "one form for the run";
}

TEST_F(Eingabedialog, TheQuotientIsShownUnroundedAfterOk) {
    QString gezeigt;
    fragen(QStringLiteral("1/3"), [&](TEingabefenster& d) {
        d.Button1->click();
        gezeigt = d.Edit1->text();
    });
    // The tolerance of 1e-12 rules out the rounded 0.3333: the edit keeps the full quotient while
    // the returned value has four decimals.
    EXPECT_NEAR(platform::zahlenlocale().toDouble(gezeigt), 1.0 / 3.0, 1e-12);
}

TEST_F(Eingabedialog, CancelAndEscStoreZeroTheCloseBoxKeepsThePreset) {
    // Zeroed so that the 1 checked below must come from closing the dialog.
    eingabepause = 0;
    QString text;
    // The preset is 7 and the typed text 12, so a result of 0 can be neither of them.
    EXPECT_EQ(fragen(QStringLiteral("12"),
                     [&](TEingabefenster& d) {
                         d.BitBtn2->click();
                         text = d.Edit1->text();
                     }),
              0.0);
    EXPECT_EQ(text, QStringLiteral("12")) << "a caller reading the edit sees the typed text";
    EXPECT_EQ(eingabepause, 1) << "closing locks the surface's mouse moves";
    EXPECT_EQ(fragen(QStringLiteral("12"),
                     [](TEingabefenster& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              0.0);
    // Here the preset 3.5 comes back, neither the typed 12 nor the 0 of a cancel.
    EXPECT_EQ(fragen(
                  QStringLiteral("12"), [](TEingabefenster& d) { d.close(); }, 3.5),
              3.5);
}

}  // namespace

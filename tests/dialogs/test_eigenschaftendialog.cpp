// The form "Eigenschaften ersetzen" opened from the real main window's menu
// command: its start state, the "Alle" switches, the help-line style lists,
// the text-height check, the colour shapes and what OK does to the drawing,
// the undo steps and the screen.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "dialogs/eigenschaftendialog.h"
#include "edit/eigenschaftenersetzen.h"
#include "model/attribute.h"
#include "model/global.h"
#include "platform/ui/eingabepruefen.h"
#include "render/schraffurneu.h"
#include "shell/farbpalette.h"
#include "shell/panelwerte.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"

namespace {

// Starts the whole program for each test, since the form copies lists and colours from the main
// window. The list of missing hatches is global and one test fills it, so it is emptied before and
// after.
class Eigenschaftendialog : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        starten();
        fehlendeschraffuren.clear();
    }
    void TearDown() override {
        fehlendeschraffuren.clear();
        Programmlauf::TearDown();
    }

    // Opens the form through the menu command; tun is what the user does,
    // its answer the form's result.
    void oeffnen(const std::function<int(TEigenschaftendialog&)>& tun) {
        // The answer is registered before the menu command, because the form opens and closes
        // inside that call; this is also why tun can be captured by reference. The cast to a
        // reference throws if a different dialog appears, so a wrong form cannot pass unnoticed.
        dialoge.answerDialog([&tun](QDialog& d) {
            auto& e = dynamic_cast<TEigenschaftendialog&>(d);
            e.show();
            return tun(e);
        });
        fenster->Eigenschaftenersetzen1Click();
    }
    static int ok(TEigenschaftendialog& d) {
        QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
        return d.result();
    }
    // Gives the main window's own list, so that the tests compare against its real contents
    // instead of fixed counts.
    QComboBox* hauptliste(const char* name) {
        return fenster->findChild<QComboBox*>(QString::fromLatin1(name));
    }

    // A selected line of pen 2, as one undo step.
    std::int32_t gewaehltelinie() {
        undoschrittbeginnen();
        linie(10, 10, 50, 50);
        // Objects are numbered from 1 and a new one goes to the end, so objektanzahl is the index
        // of the line just drawn. A selection needs both the mark on the object and the flag
        // auswahlvorhanden.
        const std::int32_t s = objektanzahl;
        liniensatz(s)->stift = 2;
        markierungsetzen(s, 1);
        auswahlvorhanden = 1;
        return s;
    }
    // A mark on the screen that only a redraw removes.
    QImage& markieren() {
        // The reference is to the live screen image, not a copy; otherwise a later redraw would
        // not show in markiert().
        QImage& b = fenster->zeichenflaeche()->bildschirm();
        b.setPixelColor(3, 3, QColor(1, 2, 3));
        return b;
    }
    static bool markiert(const QImage& b) { return b.pixelColor(3, 3) == QColor(1, 2, 3); }
};

TEST_F(Eigenschaftendialog, ShowsItsStartStateAndAlleDisablesTheLookForBox) {
    oeffnen([this](TEigenschaftendialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eigenschaften ersetzen"));
        EXPECT_EQ(d.ComboBox1->count(), hauptliste("ComboBox9")->count());
        EXPECT_EQ(d.ComboBox2->itemText(0), hauptliste("ComboBox9")->itemText(0));
        EXPECT_EQ(d.ComboBox4->count(), hauptliste("ComboBox13")->count());
        EXPECT_EQ(d.ComboBox14->itemText(d.ComboBox14->count() - 1), ohneschraffur);
        EXPECT_EQ(d.Shape1->farbe(), fenster->Primaerfarbe->farbe());
        EXPECT_EQ(d.Shape2->farbe(), fenster->Sekundaerfarbe->farbe());
        // Each pair is an "Alle" switch and the look-for box it makes pointless: with every value
        // accepted, there is nothing left to choose.
        const std::pair<QCheckBox*, QWidget*> paare[] = {{d.CheckBox4, d.ComboBox1},
                                                         {d.CheckBox5, d.ComboBox4},
                                                         {d.CheckBox2, d.ComboBox7},
                                                         {d.CheckBox3, d.ComboBox10},
                                                         {d.CheckBox6, d.ComboBox13}};
        for (const auto& [alle, suche] : paare) {
            alle->click();
            EXPECT_FALSE(suche->isEnabled()) << alle->objectName().toStdString();
        }
        d.CheckBox1->click();
        EXPECT_TRUE(d.CheckBox1->isChecked());
        EXPECT_TRUE(d.Shape1->isEnabled()) << "the colours' Alle leaves the shape alone";
        // The second click on this switch; the loop above disabled ComboBox1 with the first one,
        // and it must come back.
        d.CheckBox4->click();
        EXPECT_TRUE(d.ComboBox1->isEnabled());
        // Left at 2 on closing, so that index 0 at the next opening proves a reset and not merely
        // an untouched list.
        d.ComboBox3->setCurrentIndex(2);
        return int(QDialog::Rejected);
    });
    // Shown again: every group back at its start.
    oeffnen([](TEigenschaftendialog& d) {
        // Five of the six switches were still on when the form was closed; only CheckBox4 had been
        // clicked back.
        for (QCheckBox* c :
             {d.CheckBox1, d.CheckBox2, d.CheckBox3, d.CheckBox4, d.CheckBox5, d.CheckBox6})
            EXPECT_FALSE(c->isChecked());
        for (QWidget* w : {d.ComboBox1, d.ComboBox4, d.ComboBox7, d.ComboBox10, d.ComboBox13})
            EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(d.ComboBox3->currentIndex(), 0);
        EXPECT_EQ(d.ComboBox3->currentText(), QStringLiteral("keinem Objekt"));
        return int(QDialog::Rejected);
    });
}

TEST_F(Eigenschaftendialog, HelpLineClassSwitchesTheStyleListsAndBack) {
    oeffnen([this](TEigenschaftendialog& d) {
        const int stile = hauptliste("ComboBox13")->count();
        // Item 10 serves as a marker: if the change to "Bögen" refilled the list, this choice
        // would not be expected to survive.
        d.ComboBox4->setCurrentIndex(10);
        d.ComboBox6->setCurrentIndex(3);  // "Bögen": still line styles, untouched
        EXPECT_EQ(d.ComboBox4->currentIndex(), 10);
        d.ComboBox6->setCurrentIndex(2);  // "Hilfslinien"
        EXPECT_EQ(d.ComboBox4->count(), hauptliste("ComboBox2")->count());
        EXPECT_EQ(d.ComboBox5->itemText(0), QStringLiteral("1"));
        // Leaving the help lines must bring the ordinary line styles back into both lists, the
        // look-for one and the replacement one.
        d.ComboBox6->setCurrentIndex(1);
        EXPECT_EQ(d.ComboBox4->count(), stile);
        EXPECT_EQ(d.ComboBox5->count(), stile);
        return int(QDialog::Rejected);
    });
}

TEST_F(Eigenschaftendialog, TextHeightsAreClampedWhenTheBoxIsLeft) {
    const QLocale zahlen = platform::zahlenlocale();
    oeffnen([&](TEigenschaftendialog& d) {
        EXPECT_EQ(d.ComboBox7->currentText(), zahlen.toString(3.5)) << "the current height";
        EXPECT_EQ(d.ComboBox8->count(), 8);
        // The cases cover both limits and the range between: 30 comes back as 25, 0,1 as 0.5, and
        // 7 stays as it is. The expected text is formatted with the program's number locale, so
        // the decimal sign matches the one the form writes.
        const struct {
            QComboBox* feld;
            const char* text;
            double wert;
        } faelle[] = {{d.ComboBox7, "30", 25}, {d.ComboBox8, "0,1", 0.5}, {d.ComboBox8, "7", 7}};
        for (const auto& f : faelle) {
            f.feld->setEditText(QString::fromLatin1(f.text));
            // Setting the text does not run the check; it hangs on leaving the box, so the focus
            // event is sent directly and no real focus change is needed.
            QFocusEvent raus(QEvent::FocusOut);
            QApplication::sendEvent(f.feld, &raus);
            EXPECT_EQ(f.feld->currentText(), zahlen.toString(f.wert)) << f.text;
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(Eigenschaftendialog, NothingChosenTakesNoSnapshotAndDoesNotRedraw) {
    const std::int32_t s = gewaehltelinie();
    const int stufe = aktundostufe;
    QImage& bild = markieren();
    oeffnen([](TEigenschaftendialog& d) {
        // Pens are chosen from 2 to 5, which would fit the selected line, but ComboBox3 stays at
        // its start item "keinem Objekt". OK must therefore leave the undo level, the screen, the
        // selection and the pen alone.
        d.ComboBox1->setCurrentIndex(2);
        d.ComboBox2->setCurrentIndex(5);
        return ok(d);
    });
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_TRUE(markiert(bild));
    EXPECT_EQ(markierungen[s], 1) << "the selection stays";
    EXPECT_EQ(liniensatz(s)->stift, 2);
}

TEST_F(Eigenschaftendialog, OkReplacesDeselectsRedrawsAndUndoes) {
    gewaehltelinie();
    const int stufe = aktundostufe;
    QImage& bild = markieren();
    int ergebnis = 0;
    oeffnen([&](TEigenschaftendialog& d) {
        d.ComboBox3->setCurrentIndex(1);  // "Linien"
        d.ComboBox1->setCurrentIndex(2);
        d.ComboBox2->setCurrentIndex(5);
        // A colour chosen through the colour dialog, replaced nowhere.
        dialoge.answerDialog([](QDialog& farbe) {
            static_cast<QColorDialog&>(farbe).setCurrentColor(QColor(0, 0, 9));
            return int(QDialog::Accepted);
        });
        // The press opens the colour dialog inside the form that is still open, so its answer had
        // to be registered just before.
        QTest::mousePress(d.Shape2, Qt::LeftButton);
        // Blue sits in the third byte of the colour value: blue 9 with no red or green gives 9 *
        // 65536 = 0x090000.
        EXPECT_EQ(d.Shape2->farbe(), 0x090000);
        ergebnis = ok(d);
        return ergebnis;
    });
    EXPECT_EQ(ergebnis, int(QDialog::Accepted));
    // The whole replacement counts as exactly one undo step, which is why a single
    // undoausfuehren() below is enough to restore pen 2.
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(auswahlvorhanden, 0);
    EXPECT_FALSE(markiert(bild));
    // Looks for the living objects instead of reusing the line's old index, so the test does not
    // depend on where the replaced object is stored. Indexes start at 1, so 0 means that none was
    // found.
    std::int32_t lebend = 0;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        lebend = i;
        EXPECT_EQ(markierungen[i], 0);
    }
    ASSERT_NE(lebend, 0);
    EXPECT_EQ(liniensatz(lebend)->stift, 5);
    undoausfuehren();
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (objektlebt(i)) {
            EXPECT_EQ(liniensatz(i)->stift, 2);
        }
}

TEST_F(Eigenschaftendialog, HelpLineItemsAndAMissingHatchFromTheLists) {
    undoschrittbeginnen();
    linie(10, 10, 50, 50);
    liniensatz(objektanzahl)->linientyp = 63;
    markierungsetzen(objektanzahl, 1);
    undoschrittbeginnen();
    punktanzahl = 4;
    // Gives the points (100,100), (110,100), (100,110) and (110,110): i % 2 steps x, i / 2 steps
    // y.
    for (int i = 0; i < 4; ++i) punktex[i] = 100 + 10 * (i % 2), punktey[i] = 100 + 10 * (i / 2);
    // The current line type is a global, so it is changed only around this call and set to 1 again
    // afterwards.
    aktlinientyp = -1;
    polygonanfuegen(0);
    aktlinientyp = 1;
    undoneuesobjekt(objektanzahl);
    // The object and the list of picture hatches carry the full name with its suffix, while the
    // list of missing hatches and the form's box use only "Ziegel". The form has to match the
    // short name to the long one.
    polygonsatz(objektanzahl)->schraffurname = QStringLiteral("Ziegel()87654321");
    fehlendeschraffuren = {QStringLiteral("Ziegel")};
    bildschraffurnamen = {QStringLiteral("Ziegel()87654321")};
    auswahlvorhanden = 1;
    oeffnen([](TEigenschaftendialog& d) {
        d.ComboBox6->setCurrentIndex(2);  // "Hilfslinien"
        // With "Alle" on for the line style, no help-line style has to be picked in ComboBox4; the
        // line of type 63 matches anyway.
        d.CheckBox5->setChecked(true);
        d.ComboBox5->setCurrentIndex(1);   // the item "2"
        d.ComboBox16->setCurrentIndex(1);  // "Bögen": the missing hatch goes everywhere
        const int ziegel = d.ComboBox13->findText(QStringLiteral("Ziegel"));
        EXPECT_GE(ziegel, 0);
        d.ComboBox13->setCurrentIndex(ziegel);
        // The last item is ohneschraffur, which ends up as an empty hatch name in the polygon.
        d.ComboBox14->setCurrentIndex(d.ComboBox14->count() - 1);  // solid
        return ok(d);
    });
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        if (!objektlebt(i)) continue;
        // The record getters return null for an object of another kind, so one loop can check both
        // the line and the polygon. Item "2" of the help-line styles is stored as line type 62.
        if (const TLiniendaten* l = liniensatz(i)) {
            EXPECT_EQ(l->linientyp, 62);
        }
        if (const Tpolygondaten* p = polygonsatz(i)) {
            EXPECT_TRUE(p->schraffurname.isEmpty());
        }
    }
    // Once no object uses the missing hatch, its name must also leave the picture's list; the next
    // opening then no longer offers it.
    EXPECT_TRUE(bildschraffurnamen.isEmpty());
    oeffnen([](TEigenschaftendialog& d) {
        EXPECT_EQ(d.ComboBox13->findText(QStringLiteral("Ziegel")), -1) << "no longer offered";
        return int(QDialog::Rejected);
    });
}

}  // namespace

// The text tools on the real window with a scripted editor, editing a placed
// text again, and the text tool bar.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "edit/auswahlattribute.h"
#include "files/einstellungsgruppen.h"
#include "interaction/punktsuchen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/clock.h"
#include "platform/ui/eingabepruefen.h"
#include "shell/panelwerte.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/shellfixture.h"
#include "shell/zeichenflaeche.h"
#include "tools/texteditor.h"
#include "tools/textumbruch.h"
#include "tools/textwerkzeug.h"

namespace {

// Runs the text tools on the started main window with simulated mouse and key input, and answers
// the text editor by script. A test picks a tool with werkzeug(), queues the editor's work with
// editor(), and then clicks; the click opens the dialog, which runs the queued work at once. The
// outcome is read from the object records, the undo step numbers and copies of the drawing
// surface. Tools, snapping and settings live in globals, so SetUp and TearDown put them into a
// known state around each test.
class Textwerkzeug : public Programmlauf {
protected:
    // The stored text settings are set before starten(), so the window starts with them. The clock
    // is fixed as well and moves on only when klicken() advances it.
    void SetUp() override {
        Programmlauf::SetUp();
        werkzeuge_init();
        textwerkzeug_init();
        zeilenbreite = QStringLiteral("150");
        zeilenabstand = QStringLiteral("100");
        absatzformat = QStringLiteral("4");
        deftexthoehe = QStringLiteral("3,5");
        platform::setTickCount(5'000'000);
        TFenster& f = starten();
        // Qt gives keyboard focus only to widgets of the active window, which the focus and
        // shortcut tests depend on.
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        flaeche = f.zeichenflaeche();
        fensteraktiv = 1;
        eingabepause = 0;
        fangaktiv = 0;
    }
    // The hooks are cleared before the base class tears down, because tests store lambdas in them
    // that refer to the fixture or to local variables already gone.
    void TearDown() override {
        fangaktiv = 1;
        fangenendpunkte = 0;
        fangcursorlesen = nullptr;
        shellhooks.loeschenkuerzelsetzen = nullptr;
        platform::setTickCount(std::nullopt);
        textwerkzeug_init();
        Programmlauf::TearDown();
    }

    // Setting the code alone is not enough; startparameter() then starts the tool on the window.
    void werkzeug(std::uint16_t code) {
        aktwerkzeug = code;
        fenster->startparameter();
    }
    void bewegen(QPoint p) {
        eingabepause = 0;
        QTest::mouseMove(flaeche, p);
    }
    void klicken(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        bewegen(p);
        QTest::mouseClick(flaeche, b, {}, p);
        // Time stands still otherwise, so two clicks in a row would carry the same tick count.
        platform::setTickCount(platform::tickCount() + 1000);
    }
    // The next editor: arbeit writes into it, then OK or Abbrechen.
    void editor(std::function<void(TfTextEditor&)> arbeit, bool ok = true) {
        // Must be called before the click that opens the dialog. The work is captured by value
        // since it runs later, but whatever it refers to itself must still exist then. A dialog of
        // another type makes the cast throw.
        dialoge.answerDialog([arbeit, ok](QDialog& d) {
            auto& e = dynamic_cast<TfTextEditor&>(d);
            arbeit(e);
            if (ok)
                e.BitBtn1Click();
            else
                e.BitBtn2Click();
            // The result has to agree with the button handler called above, as the caller sees
            // only this value.
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
    }
    // Writes ten characters of which the last four are bold, so the expected style string is
    // "0000001111".
    static void halloweltschreiben(TfTextEditor& e) {
        QTextCursor c = e.RichEdit1->textCursor();
        c.insertText(QStringLiteral("Hallo "));
        QTextCharFormat fett = c.charFormat();
        fett.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Welt"), fett);
    }
    // The deep copy keeps the picture as it was while the surface is drawn on further.
    QImage bild() const { return flaeche->bildschirm().copy(); }
    // a and b agree but for the marks at the given points.
    static bool gleich(const QImage& a, const QImage& b, std::initializer_list<QPoint> marken) {
        // Both images must have the same size, as only the extent of a is walked. Around each mark
        // a square of 15 by 15 pixels is left out: a mark at x = 300 frees columns 293 to 307.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                bool frei = true;
                for (QPoint m : marken)
                    if (std::abs(x - m.x()) <= 7 && std::abs(y - m.y()) <= 7) frei = false;
                if (frei && a.pixel(x, y) != b.pixel(x, y)) return false;
            }
        return true;
    }
    // Undo does not remove an object, it lowers aktundostufe below the object's step. An object of
    // step 5 is alive at aktundostufe 5 and not at 4; a step of 0 or less never counts as alive.
    static bool lebt(std::int32_t slot) {
        const int s = undostufelesen(slot);
        return s > 0 && s <= aktundostufe;
    }
    static const Tfliestextdaten& text(std::int32_t slot) { return *fliestextsatz(slot); }
    // A flowing text of the current undo step at (50, 60) mm.
    static std::int32_t textanlegen(const QStringList& z, float breite) {
        // The caller opens the undo step first with undoschrittbeginnen(), so several texts can
        // share one step. The lines go through the global arrays, counted from 1, and all
        // characters get style 0.
        for (int i = 0; i < z.size(); ++i) {
            fliestextzeilen[i + 1] = z[i];
            fliestextformate[i + 1] = QString(z[i].size(), u'0');
        }
        fliestextanfuegen(QStringLiteral("Arial"), std::uint8_t(z.size()), 50.0 / zoomfaktor,
                          60.0 / zoomfaktor, breite, 3.5f, 0.0f, 0, 255, 0, 0, 0, 0, 100);
        // The new text is the last object, so objektanzahl is its slot both here and in the return
        // value.
        undoneuesobjekt(objektanzahl);
        return objektanzahl;
    }

    Zeichenflaeche* flaeche = nullptr;
};

}  // namespace

TEST_F(Textwerkzeug, OneClickOf500AtASnappedPointAppendsOneTextInOneUndoStep) {
    undoschrittbeginnen();
    linieanfuegen(0, 100, 100, 200, 100);
    undoneuesobjekt(objektanzahl);
    // The line is drawn before the first picture is taken, so that only the text can make the
    // later one differ.
    fenster->Figurzeichnen();
    fangaktiv = 1;
    fangenendpunkte = 1;
    rasterzeigen = 0;
    linealzeigen = 0;
    // Snapping reads the cursor through this hook; it gets the simulated mouse position in place
    // of the real pointer's.
    fangcursorlesen = [this] { return flaeche->mapToGlobal(QPoint(mausx, mausy)); };
    aktprimaerfarbe = 0x0000ff;
    const std::int32_t n = objektanzahl;
    const int stufe = aktundostufe;
    const QImage vorher = bild();
    werkzeug(500);
    editor(halloweltschreiben);
    // The click lands a few pixels beside the line's end, so the exact match with x2 and y2 below
    // can only come from snapping.
    klicken({203, 102});
    ASSERT_EQ(objektanzahl, n + 1);
    ASSERT_EQ(objekttyplesen(n + 1), oaFliestext);
    const Tfliestextdaten& t = text(n + 1);
    const TLiniendaten& l = *liniensatz(n);
    EXPECT_DOUBLE_EQ(t.x, l.x2);
    EXPECT_DOUBLE_EQ(t.y, l.y2);
    EXPECT_EQ(t.anzahl, 1);
    EXPECT_EQ(t.zeilen[1], QStringLiteral("Hallo Welt"));
    EXPECT_EQ(t.formate[1], QStringLiteral("0000001111"));
    EXPECT_FLOAT_EQ(t.groesse, 3.5f);
    EXPECT_FLOAT_EQ(t.winkel, 0.0f);
    EXPECT_EQ(t.ausrichtung, 4);
    EXPECT_EQ(t.fontname, fenster->FontlistCL->currentText());
    EXPECT_EQ(t.farbe1, 0x0000ff);
    EXPECT_EQ(t.zeilenabstand, 100);
    fliestextschrift = t.fontname;
    // textzeilenbreite() measures with the global font and line height, so both must match the
    // text before its width is recalculated. The record holds a tenth of the measured value.
    fliestextzeilenhoehe = 48;
    EXPECT_FLOAT_EQ(t.breite, textzeilenbreite(t.zeilen[1], t.formate[1]) / 10.0f);
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(aktwerkzeug, 500);
    EXPECT_EQ(entscheidenderschritt(), 1);
    EXPECT_EQ(dialoge.shown().back(), QStringLiteral("Texteditor"));
    const QImage mittext = bild();
    EXPECT_NE(mittext, vorher) << "the text shows on the sheet";

    QTest::keyClick(fenster.get(), Qt::Key_Z, Qt::ControlModifier);
    // Only the text goes; the line belongs to the step before and stays alive.
    EXPECT_FALSE(lebt(n + 1));
    EXPECT_TRUE(lebt(n));
    QTest::keyClick(fenster.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(lebt(n + 1));
}

// Two ways to end up without text: cancelling after typing, and confirming an untouched editor.
// Two dialogs shown prove that both clicks really opened it.
TEST_F(Textwerkzeug, AbbrechenOrAnEmptyTextAppendsNothingAndOpensNoUndoStep) {
    const std::int32_t n = objektanzahl;
    const int stufe = aktundostufe;
    werkzeug(500);
    editor(halloweltschreiben, false);
    klicken({200, 200});
    editor([](TfTextEditor&) {});
    klicken({220, 200});
    EXPECT_EQ(objektanzahl, n);
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(dialoge.shown().size(), 2u);
    // A right click switches to the select tool.
    bewegen({240, 200});
    QTest::mouseClick(flaeche, Qt::RightButton, {}, {240, 200});
    EXPECT_EQ(aktwerkzeug, 100);
}

TEST_F(Textwerkzeug, TheDirectionToolsTakeTheClickedAngleAndLeaveTheSurfaceAsBefore) {
    struct Fall {
        std::uint16_t code;
        QPoint zweiter;
        float winkel;
    };
    // Tool 502 takes the angle of the line from the first to the second point: 100 right and 100
    // up is 45 degrees. Tool 503 adds 90: straight up gives 90 + 90 = 180, straight down 270 + 90
    // = 360. Clicking the same point twice counts as direction 0, hence 0 and 90.
    const QPoint p1(300, 250);
    for (const Fall& f :
         {Fall{503, {300, 150}, 180.0f}, Fall{503, {300, 350}, 360.0f},
          Fall{502, {400, 150}, 45.0f}, Fall{502, p1, 0.0f}, Fall{503, p1, 90.0f}}) {
        SCOPED_TRACE(f.code);
        werkzeug(f.code);
        bewegen(p1 + QPoint(5, 5));
        klicken(p1);
        EXPECT_EQ(klickschritt2, 1);
        const QImage vorher = bild();
        // The second move has to take away the sample drawn by the first, or its remains would
        // show in the comparison further down.
        for (QPoint p : {QPoint(420, 260), QPoint(350, 120)}) bewegen(p);
        EXPECT_NE(bild(), vorher) << "sample text and line";
        float winkel = -1.0f;
        // The editor is cancelled after its angle is read, so no text stays on the surface and the
        // pictures can be compared.
        editor([&](TfTextEditor& e) { winkel = float(e.textwinkel->value()); }, false);
        klicken(f.zweiter);
        EXPECT_FLOAT_EQ(winkel, f.winkel);
        EXPECT_FLOAT_EQ(textrichtungswinkel(f.code, p1.x(), p1.y(), f.zweiter.x(), f.zweiter.y()),
                        f.winkel);
        // Marks at the two clicked points may differ; everything else must be as it was after the
        // first click.
        EXPECT_TRUE(gleich(bild(), vorher, {p1, f.zweiter}));
        EXPECT_EQ(entscheidenderschritt(), 1);
    }
    // A right click at step 2 removes the sample and ends the tool.
    werkzeug(502);
    klicken(p1);
    const QImage vorher = bild();
    bewegen({450, 300});
    QTest::mouseClick(flaeche, Qt::RightButton, {}, {450, 300});
    EXPECT_TRUE(gleich(bild(), vorher, {p1}));
    EXPECT_EQ(aktwerkzeug, 100);
}

TEST_F(Textwerkzeug, WidthAndFormatComeFromTheEditorAndBecomeTheNextDefaults) {
    // Format 1 opens the editor with wrapping on, format 4 with wrapping off.
    absatzformat = QStringLiteral("1");
    werkzeug(500);
    editor([](TfTextEditor& e) {
        EXPECT_TRUE(e.Zeilenumbruch->isChecked());
        // Without wrapping the width field does not count: the text becomes as wide as its widest
        // line, and the format becomes 4.
        e.Zeilenumbruch->click();  // wrapping off
        e.RichEdit1->textCursor().insertText(QStringLiteral("kurz\nviel laengere Zeile\nmittel"));
        e.Schriftgroesse->setEditText(QStringLiteral("5"));
        e.Zeilenabstand->setValue(120);
    });
    klicken({150, 150});
    const Tfliestextdaten& t = text(objektanzahl);
    fliestextschrift = t.fontname;
    fliestextzeilenhoehe = 69;
    std::int32_t breitest = 0;
    // Measures the three lines with the text's own font and takes the largest width, which must be
    // ten times the stored one.
    for (int i = 1; i <= 3; ++i)
        breitest = std::max(breitest, textzeilenbreite(t.zeilen[i], t.formate[i]));
    EXPECT_EQ(t.anzahl, 3);
    EXPECT_FLOAT_EQ(t.breite, breitest / 10.0f);
    EXPECT_EQ(t.ausrichtung, 4);
    EXPECT_EQ(absatzformat, QStringLiteral("4"));
    EXPECT_EQ(zeilenabstand, QStringLiteral("120"));
    EXPECT_EQ(fenster->TexthoeheCL->currentText(), QStringLiteral("5"));

    editor([](TfTextEditor& e) {
        // The format 4 left by the first text is now the default, so the box starts unchecked and
        // the click turns wrapping on.
        EXPECT_FALSE(e.Zeilenumbruch->isChecked());
        e.Zeilenumbruch->click();
        e.Zeilenbreite->setValue(120);
        e.RichEdit1->textCursor().insertText(QStringLiteral("umbrochen"));
    });
    // No new call of werkzeug() is needed, since the tool stays active after placing a text.
    klicken({150, 300});
    // With wrapping on, the width comes from the field, however short the text is.
    EXPECT_FLOAT_EQ(text(objektanzahl).breite, 120.0f);
    EXPECT_EQ(text(objektanzahl).ausrichtung, 0);
    EXPECT_EQ(zeilenbreite, QStringLiteral("120"));
}

// Each unreadable value is replaced on its own: width 150, no wrapping, height 3.5.
TEST_F(Textwerkzeug, UnreadableDefaultsFallBackInsteadOfKeepingTheEditorShut) {
    zeilenbreite = QStringLiteral("breit");
    absatzformat = QStringLiteral("?");
    fenster->TexthoeheCL->setEditText(QStringLiteral("hoch"));
    werkzeug(500);
    editor([](TfTextEditor& e) {
        EXPECT_EQ(e.Zeilenbreite->value(), 150);
        EXPECT_FALSE(e.Zeilenumbruch->isChecked());
        EXPECT_FLOAT_EQ(e.TextHoehe(), 3.5f);
        // Some text is needed, because an empty one would append nothing and hide whether the
        // editor worked.
        e.RichEdit1->textCursor().insertText(QStringLiteral("x"));
    });
    const std::int32_t n = objektanzahl;
    klicken({100, 100});
    EXPECT_EQ(objektanzahl, n + 1);
}

TEST_F(Textwerkzeug, EditingATextReplacesItInOneUndoStepOrChangesNothing) {
    undoschrittbeginnen();
    const std::int32_t slot = textanlegen({QStringLiteral("alt")}, 100.0f);
    // These two differ from what the text itself carries, so it shows if editing leaves the text's
    // values behind in the settings.
    textverlauf = 52;
    text3dtiefe = 33;
    const int stufe = aktundostufe;
    const std::int32_t n = objektanzahl;
    const double x0 = text(slot).x, y0 = text(slot).y;

    // Abbrechen: drawing, undo list and settings as before.
    fliestextobjekt = slot;
    editor([](TfTextEditor& e) { e.RichEdit1->textCursor().insertText(QStringLiteral("neu")); },
           false);
    // The slot to edit is taken from fliestextobjekt, which is back at 0 afterwards; the second
    // round has to set it again.
    fliestextbearbeiten();
    EXPECT_EQ(objektanzahl, n);
    EXPECT_EQ(aktundostufe, stufe);
    EXPECT_EQ(text(slot).zeilen[1], QStringLiteral("alt"));
    EXPECT_EQ(textverlauf, 52);
    EXPECT_EQ(text3dtiefe, 33);
    EXPECT_EQ(fliestextobjekt, 0);
    EXPECT_EQ(aktwerkzeug, 100);

    fliestextobjekt = slot;
    editor([](TfTextEditor& e) {
        EXPECT_EQ(e.RichEdit1->toPlainText(), QStringLiteral("alt"));
        EXPECT_EQ(textbearbeitungaktiv, 1);
        EXPECT_EQ(aktwerkzeug, 501);
        // Selecting everything first makes the insertion replace "alt" instead of adding to it.
        e.RichEdit1->selectAll();
        e.RichEdit1->textCursor().insertText(QStringLiteral("neuer Text"));
        // The button with id 2 is the one that arrives as stil2 = 2 in the new record.
        e.Effekt3D->button(2)->click();
    });
    fliestextbearbeiten();
    EXPECT_EQ(aktundostufe, stufe + 1);
    std::int32_t neu = 0;
    // The edited text need not keep its slot, so the living flowing text is searched for. Only one
    // is alive at a time, as old and new belong to different sides of the undo step.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (lebt(s) && objekttyplesen(s) == oaFliestext) neu = s;
    ASSERT_NE(neu, 0);
    EXPECT_EQ(text(neu).zeilen[1], QStringLiteral("neuer Text"));
    EXPECT_EQ(text(neu).stil2, 2);
    EXPECT_DOUBLE_EQ(text(neu).x, x0);
    EXPECT_DOUBLE_EQ(text(neu).y, y0);
    EXPECT_EQ(textverlauf, 52) << "editing gives the settings back";
    // The effect chosen in the editor belongs to the text alone and does not become the setting
    // for the next one.
    EXPECT_EQ(text3deffekt, 0);
    EXPECT_EQ(textbearbeitungaktiv, 0);
    fenster->Undo1Click();
    std::int32_t alt = 0;
    // After undo the same search must find the old text again.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (lebt(s) && objekttyplesen(s) == oaFliestext) alt = s;
    ASSERT_NE(alt, 0);
    EXPECT_EQ(text(alt).zeilen[1], QStringLiteral("alt"));
}

TEST_F(Textwerkzeug, TheHeightFieldIsClampedAndKeepsDeleteWhileFocused) {
    QStringList kuerzel;
    // The hook records each shortcut it is given; the list is local, so the hook must not outlive
    // the test.
    shellhooks.loeschenkuerzelsetzen = [&](const QString& k) { kuerzel << k; };
    fenster->aktion(QStringLiteral("Toolbutton162"))->trigger();  // the text group's panel
    fenster->Textpanel->show();
    QComboBox* h = fenster->TexthoeheCL;
    // Types a value and leaves the field. 250 is cut to 100 and 0,2 raised to 0.5; comma and point
    // are both read, while the result is written in the program's number format.
    const auto pruefen = [&](const char* ein, double aus) {
        h->setEditText(QString::fromLatin1(ein));
        fenster->TexthoeheCLExit();
        EXPECT_EQ(h->currentText(), platform::zahlenlocale().toString(aus)) << ein;
    };
    pruefen("250", 100.0);
    pruefen("0,2", 0.5);
    pruefen("7.5", 7.5);
    // Drops what the steps before may have recorded, so the list covers just one gain and one loss
    // of focus.
    kuerzel.clear();
    h->setEditText(QStringLiteral("12"));
    h->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(h->hasFocus());
    // With the cursor at the start, Delete takes the 1 of "12". The key reaches the field only
    // while the drawing has given up its shortcut.
    QTest::keyClick(h, Qt::Key_Home);
    QTest::keyClick(h, Qt::Key_Delete);
    EXPECT_EQ(h->currentText(), QStringLiteral("2"));
    flaeche->setFocus();
    QCoreApplication::processEvents();
    // One call comes when the field gains focus, and one with "Entf" when it loses it, giving
    // Delete back to the drawing.
    EXPECT_EQ(kuerzel, QStringList({QString(), QStringLiteral("Entf")}));
}

TEST_F(Textwerkzeug, TwoSelectedTextsTakeANewFontInOneUndoStep) {
    undoschrittbeginnen();
    const std::int32_t a = textanlegen({QStringLiteral("eins zwei drei")}, 200.0f);
    const std::int32_t b = textanlegen({QStringLiteral("vier")}, 200.0f);
    markierungsetzen(a, 1);
    markierungsetzen(b, 1);
    // Marking alone does not make a selection; the marks have to be evaluated first.
    auswahlauswerten();
    ASSERT_EQ(auswahlvorhanden, 1);
    const int stufe = aktundostufe;
    QComboBox* f = fenster->FontlistCL;
    int anders = 0;
    while (anders < f->count() && f->itemText(anders) == QStringLiteral("Arial")) ++anders;
    // The loop above stops at the first font other than Arial; the test needs one, as choosing the
    // same font would prove nothing.
    ASSERT_LT(anders, f->count());
    const QString schrift = f->itemText(anders);
    f->setCurrentIndex(anders);
    // Setting the index only changes the box; the handler is what applies the font to the
    // selection.
    fenster->FontlistCLChange();
    EXPECT_EQ(aktundostufe, stufe + 1);
    EXPECT_EQ(schriftgeaendert, 0);
    QStringList schriften;
    // Only living texts count, so records the change has replaced are passed over and exactly two
    // names must remain.
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (lebt(s) && objekttyplesen(s) == oaFliestext) {
            schriften << text(s).fontname;
            EXPECT_FLOAT_EQ(text(s).groesse, 3.5f) << "only the font changes";
        }
    EXPECT_EQ(schriften, QStringList({schrift, schrift}));
    fenster->Undo1Click();
    schriften.clear();
    for (std::int32_t s = 1; s <= objektanzahl; ++s)
        if (lebt(s) && objekttyplesen(s) == oaFliestext) schriften << text(s).fontname;
    EXPECT_EQ(schriften, QStringList({QStringLiteral("Arial"), QStringLiteral("Arial")}));
}

TEST_F(Textwerkzeug, CtrlZRightAfterATextTakesItBack) {
    // The keys are the drawing's again once the editor has closed.
    const std::int32_t n = objektanzahl;
    werkzeug(500);
    editor(halloweltschreiben);
    klicken({203, 102});
    ASSERT_EQ(objektanzahl, n + 1);
    // The click parked them in the hidden edit.
    QWidget* fokus = QApplication::focusWidget();
    // The key goes to the widget that really holds the focus, as it would for a user; the window
    // is just the fallback if there is none.
    EXPECT_EQ(fokus, fenster->dummy);
    QTest::keyClick(fokus ? fokus : static_cast<QWidget*>(fenster.get()), Qt::Key_Z,
                    Qt::ControlModifier);
    EXPECT_FALSE(lebt(n + 1));
}

namespace {

// The bar shows the stored default height with the program's separator,
// whichever one the settings or the editor wrote it with.
TEST_F(Textwerkzeug, DefaultHeightShowsTheProgramsSeparator) {
    // Built from the separator in use, so the result holds under any locale.
    const QString erwartet = QStringLiteral("3") + dezimaltrenner() + QStringLiteral("5");
    for (const char* gespeichert : {"3,5", "3.5"}) {
        deftexthoehe = QString::fromLatin1(gespeichert);
        // A changed setting does not reach the bar by itself; this call copies it there.
        fenster->textleistevorgabenzeigen();
        EXPECT_EQ(fenster->TexthoeheCL->currentText(), erwartet) << gespeichert;
    }
}

}  // namespace

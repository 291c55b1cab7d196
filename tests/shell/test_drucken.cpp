// The print command and the system debugger in the real main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "model/global.h"
#include "model/zahltexte.h"
#include "render/drucken.h"
#include "render/systemkerndebugger.h"
#include "shell/shellfixture.h"
#include "shell/sysdebugger.h"

namespace {

using Drucken = Programmlauf;

// Drives printing and the debugger window through the started main window with a shortcut, action
// triggers and mouse clicks. Answers to modal dialogs and message boxes are registered before the
// step that opens them, because that step returns only after the box has been answered. The
// outcome is then read from global variables, widget states, the PDF and the settings file. Both
// printing tests end by setting the current printer back to null.
void klick(QWidget* w) {
    // A null widget ends only this helper, since ASSERT_NE returns from the current function; the
    // calling test carries on with its next line.
    ASSERT_NE(w, nullptr);
    // Five pixels from the left edge hits the indicator of a check box; the centre of a wide one
    // may lie outside the area that reacts to clicks.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

TEST_F(Drucken, CtrlPPrintsTheSheetIntoAPdfFile) {
    TFenster& f = starten();
    blattbreite = 297;  // one A4 page
    blatthoehe = 210;
    blattlageberechnen();
    // Placed relative to blattlinks and blattoben, so the sheet size and blattlageberechnen() must
    // come first.
    linie(blattlinks + 10, blattoben + 10, blattlinks + 100, blattoben + 50);
    const QString ziel = pfad(QStringLiteral("blatt.pdf"));
    // The callback stands in for the user: it sets up the printer held by the dialog, then
    // accepts. The cast requires that the dialog shown is a QPrintDialog.
    dialoge.answerDialog([&](QDialog& d) {
        QPrinter* p = static_cast<QPrintDialog&>(d).printer();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(ziel);
        p->setPageSize(QPageSize(QPageSize::A4));
        return int(QDialog::Accepted);
    });
    QAction* drucken = f.aktion(QStringLiteral("Drucken1"));
    ASSERT_NE(drucken, nullptr);
    EXPECT_EQ(drucken->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The key goes to the window rather than to the action, and Qt matches a shortcut only in an
    // active window, hence the wait.
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(dialoge.shown().size(), 1u);
    QFile pdf(ziel);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(angepasstdrucken, 0);
    EXPECT_EQ(schnittmarken, 1);
    EXPECT_EQ(druckaktiv, 0);
    EXPECT_TRUE(inilesen().contains("[Druckereinstellungen]"));
    platform::setCurrentPrinter(nullptr);
}

TEST_F(Drucken, CancelledPrintDialogPrintsNothing) {
    TFenster& f = starten();
    linie(0, 0, 10, 10);
    dialoge.answerDialog([](QDialog&) { return int(QDialog::Rejected); });
    f.aktion(QStringLiteral("Angepasstdrucken1"))->trigger();
    EXPECT_EQ(dialoge.shown().size(), 1u);
    // The ")" is part of the key, as the settings group tests also spell it. Without it this check
    // would no longer look for the key that is written.
    EXPECT_FALSE(inilesen().contains("Aktiver Drucker)"));
    platform::setCurrentPrinter(nullptr);
}

TEST_F(Drucken, DebuggerWindowListsAndSwitches) {
    TFenster& f = starten();
    QAction* a = f.aktion(QStringLiteral("Debugger1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F7")));
    EXPECT_FALSE(f.menue(QStringLiteral("Test1"))->menuAction()->isVisible());
    linie(0, 0, 10, 10);
    a->trigger();
    Tsysdebugger* d = f.sysdebugger;
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Systemkern-Debugger"));
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d->Objektliste->count(), objektanzahl);
    EXPECT_TRUE(d->Objektliste->item(0)->text().startsWith(QStringLiteral("1    1    ")));

    klick(d->CheckBox1);
    EXPECT_TRUE(f.Debugtimer.isActive());
    EXPECT_EQ(f.Debugtimer.interval(), 50);

    // Both start at 0, so the two values of 1 below can only come from the single click on
    // CheckBox12.
    dxfznichtfiltern = dxfyzvertauschen = 0;
    klick(d->CheckBox12);
    EXPECT_TRUE(d->CheckBox10->isChecked());
    EXPECT_EQ(dxfznichtfiltern, 1);
    EXPECT_EQ(dxfyzvertauschen, 1);
    // The coupling works one way: unticking CheckBox12 clears dxfyzvertauschen but leaves
    // CheckBox10 ticked.
    klick(d->CheckBox12);
    EXPECT_TRUE(d->CheckBox10->isChecked());
    EXPECT_EQ(dxfyzvertauschen, 0);

    zeichnungsmassstab = 100;
    // Text that is no number brings up a message box, keeps the scale at 100 and puts "100" back
    // into the field. The valid "50" afterwards is taken without a further answer.
    d->Edit1->setText(QStringLiteral("abc"));
    boxen.answer(platform::MsgResult::Ok);
    klick(d->Button1);
    EXPECT_EQ(zeichnungsmassstab, 100);
    EXPECT_EQ(d->Edit1->text(), QStringLiteral("100"));
    d->Edit1->setText(QStringLiteral("50"));
    klick(d->Button1);
    EXPECT_EQ(zeichnungsmassstab, 50);

    // Switches read at close act only then.
    zeitmessung = 0;
    schutzsperre = 0;
    klick(d->CheckBox4);
    d->CheckBox13->setChecked(false);
    EXPECT_EQ(zeitmessung, 0);
    d->close();
    EXPECT_EQ(zeitmessung, 1);
    EXPECT_EQ(schutzsperre, 1);
    EXPECT_FALSE(f.Debugtimer.isActive());
    zeitmessung = schutzsperre = 0;
    dxfznichtfiltern = 0;
}

}  // namespace

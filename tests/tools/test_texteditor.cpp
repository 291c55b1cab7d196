// The rich-text editor: lists into the control and back, the line limit,
// plain-text and rich-text files, the codes of its settings on OK and
// placeholder texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "model/textbildobjekte.h"
#include "platform/messagebox.h"
#include "tools/rtftext.h"
#include "tools/texteditor.h"
#include "tools/textumbruch.h"
#include "tools/textwerkzeug.h"

namespace {

// Runs the rich-text editor without user input and checks its line and style lists, its files and
// the settings it writes. The text lives in two places: the lists, reached by Line() and Style(),
// and the control RichEdit1. FormShow() fills the control from the lists, while BitBtn1Click() or
// listenholen() brings its contents back. Loading and saving work on the control, so a test opens
// the form first and calls listenholen() before it looks at the lists. Message boxes take their
// answers from the queue boxen, which must be empty at the end.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        textwerkzeug_init();
        projektdaten_init();
        editor.setTextName(QStringLiteral("Arial"));
        editor.setTextHoehe(3.5f);
        editor.clear();
    }
    void TearDown() override {
        // The settings live outside the editor and outlast the test, so they are reset here as
        // well as in SetUp.
        textwerkzeug_init();
        projektdaten_init();
        // An answer still pending means that an expected message box did not appear.
        EXPECT_EQ(boxen.pending(), 0u);
    }

    // Both lists must have the same length, and each style string holds one digit per character of
    // its line.
    void fuellen(const QStringList& z, const QStringList& s) {
        editor.clear();
        for (int i = 0; i < z.size(); ++i) {
            editor.SetLine(i, z[i]);
            editor.SetStyle(i, s[i]);
        }
    }
    QStringList zeilen() const {
        QStringList z;
        for (int i = 0; i < editor.LineCount(); ++i) z << editor.Line(i);
        return z;
    }
    QStringList stile() const {
        QStringList s;
        for (int i = 0; i < editor.StyleCount(); ++i) s << editor.Style(i);
        return s;
    }
    // One complete session confirmed with OK. The order matters: the control must be filled before
    // OK reads it back, and closing comes last.
    void ok() {
        editor.FormShow();
        editor.BitBtn1Click();
        editor.FormClose();
    }
    QString pfad(const char* name) const { return ordner.filePath(QLatin1String(name)); }
    // A failed ASSERT leaves only this helper and not the calling test. It also requires the void
    // return type.
    static void schreiben(const QString& p, const QByteArray& b) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    // Covers an empty line in the middle and a line ending in a blank, both easily lost on the way
    // through a text control. The styles use the digits 0 to 7, with a change on the trailing
    // blank itself.
    const QStringList beispiel{QStringLiteral("Abcdefgh"), QString(), QStringLiteral("Hallo Welt "),
                               QStringLiteral("zz")};
    const QStringList beispielstile{QStringLiteral("01234567"), QString(),
                                    QStringLiteral("00000011117"), QStringLiteral("76")};
    QTemporaryDir ordner;
    // Declared before the editor and therefore destroyed after it, so the queue outlives the form.
    platform::MessageQueue boxen;
    TfTextEditor editor;
};

}  // namespace

TEST_F(Editor, ListsGoThroughTheControlUnchangedWrappedOrNot) {
    for (const std::uint8_t format : {std::uint8_t(4), std::uint8_t(0)}) {
        SCOPED_TRACE(int(format));
        fliestextformat = format;
        // Wide enough for the sample lines to stay whole in format 0, which wraps at this width.
        // The next test sets 10 to force breaks.
        editor.Zeilenbreite->setValue(400);
        fuellen(beispiel, beispielstile);
        ok();
        EXPECT_EQ(zeilen(), beispiel);
        EXPECT_EQ(stile(), beispielstile);
        EXPECT_EQ(editor.TextFormat(), format == 4 ? 4.0f : 0.0f);
        EXPECT_FALSE(editor.Connected());
        EXPECT_EQ(texteditorabgebrochen, 0);
    }
}

TEST_F(Editor, WrappedLinesAreTheLinesOfTheFixedWidthKeepingTheirBlank) {
    fliestextformat = 0;
    editor.Zeilenbreite->setValue(10);
    // The text has 38 characters, matching the 38 style digits.
    fuellen({QStringLiteral("eins zwei drei vier fuenf sechs sieben")}, {QString(38, u'1')});
    ok();
    ASSERT_GT(editor.LineCount(), 1);
    // Joining without a separator must restore the text, so a break may neither drop nor add a
    // blank. The blank stays at the end of the line before the break.
    EXPECT_EQ(zeilen().join(QString()), QStringLiteral("eins zwei drei vier fuenf sechs sieben"));
    EXPECT_TRUE(editor.Line(0).endsWith(u' '));
    for (int i = 0; i < editor.LineCount(); ++i)
        EXPECT_EQ(editor.Style(i), QString(editor.Line(i).size(), u'1'));
}

TEST_F(Editor, APasted256thLineGoesAtOnce) {
    fliestextformat = 4;
    QStringList z, s;
    for (int i = 0; i < 255; ++i) {
        z << QStringLiteral("Zeile %1").arg(i);
        s << QString(z.back().size(), u'0');
    }
    fuellen(z, s);
    editor.FormShow();
    QTextCursor c = editor.RichEdit1->textCursor();
    c.movePosition(QTextCursor::End);
    editor.RichEdit1->setTextCursor(c);
    QApplication::clipboard()->setText(QStringLiteral("\nneu\nnoch eine"));
    editor.RichEdit1->paste();
    // Checked before OK: the surplus lines have to be gone as soon as the paste is done, and the
    // last permitted line must be unchanged.
    EXPECT_EQ(editor.RichEdit1->document()->blockCount(), 255);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("255"));
    editor.BitBtn1Click();
    EXPECT_EQ(editor.LineCount(), 255);
    EXPECT_EQ(editor.Line(254), QStringLiteral("Zeile 254"));
}

TEST_F(Editor, PlainTextFilesLoseTheirTabsAndAreReadAsUtf8OrWindows1252) {
    fliestextformat = 4;
    editor.FormShow();
    const QString utf8 = pfad("u.txt"), ansi = pfad("a.txt");
    // Mixes CRLF and LF. The final line feed must not produce a third, empty line.
    schreiben(utf8, "a\tb\r\nc\xc3\xa4\t\n");
    // The byte E4 followed by a tab is not valid UTF-8, so the file has to be read as
    // Windows-1252, where E4 is ä.
    schreiben(ansi, "\xe4\tx\r\ny");
    // A marker that shows whether loading a file disturbs the user's clipboard.
    QApplication::clipboard()->setText(QStringLiteral("bleibt"));
    ASSERT_TRUE(editor.LoadFromFile(utf8));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bleibt"));
    editor.listenholen();
    EXPECT_EQ(zeilen(), QStringList({QStringLiteral("ab"), QStringLiteral("cä")}));
    ASSERT_TRUE(editor.LoadFromFile(ansi));
    editor.listenholen();
    EXPECT_EQ(zeilen(), QStringList({QStringLiteral("äx"), QStringLiteral("y")}));
    // The failed load must leave the previous text in the control, since the save below still
    // expects it.
    EXPECT_FALSE(editor.LoadFromFile(pfad("fehlt.txt")));
    // Saved as Windows-1252 with CRLF.
    ASSERT_TRUE(editor.SaveToFile(pfad("aus.txt")));
    QFile f(pfad("aus.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xe4x\r\ny\r\n"));
}

TEST_F(Editor, ASavedRichTextFileReopensToTheSameLists) {
    fliestextformat = 4;
    QStringList z = beispiel, s = beispielstile;
    // Braces and the backslash are syntax in rich text and have to be escaped, and the euro sign
    // and Ω lie outside ASCII. Written out, the line has 10 characters, as many as the style
    // digits.
    z << QStringLiteral("{\\}€ 1/2 Ω");
    s << QStringLiteral("0123456701");
    fuellen(z, s);
    editor.FormShow();
    // The extension is in capitals, and the file must still be written as rich text.
    const QString name = pfad("text.RTF");
    ASSERT_TRUE(editor.SaveToFile(name));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("{\\rtf1"));
    // Emptied so that the text compared below can come only from the file.
    editor.RichEdit1->clear();
    ASSERT_TRUE(editor.LoadFromFile(name));
    editor.listenholen();
    EXPECT_EQ(zeilen(), z);
    EXPECT_EQ(stile(), s);
}

TEST_F(Editor, ADamagedRichTextFileIsRefusedAndTheTextStays) {
    fliestextformat = 4;
    fuellen({QStringLiteral("bleibt")}, {QStringLiteral("000000")});
    editor.FormShow();
    // In order: a group left open, an invalid hex code, a number too large for 32 bits, surplus
    // closing braces, and 301 nested groups without an end.
    const QByteArray kaputt[] = {"{\\rtf1 {\\b abc", "{\\rtf1 \\'zz}", "{\\rtf1 \\fs99999999999 a}",
                                 "{\\rtf1 a}}}", QByteArray(300, '{').prepend("{\\rtf1")};
    for (const QByteArray& b : kaputt) {
        SCOPED_TRACE(b.left(40).toStdString());
        schreiben(pfad("k.rtf"), b);
        // Has to be queued before the load, which raises the message box while it runs.
        boxen.answer(platform::MsgResult::Ok);
        EXPECT_FALSE(editor.LoadFromFile(pfad("k.rtf")));
        ASSERT_FALSE(boxen.asked().empty());
        EXPECT_TRUE(boxen.asked().back().text.contains(QStringLiteral("beschädigt")));
        editor.listenholen();
        EXPECT_EQ(zeilen(), QStringList({QStringLiteral("bleibt")}));
    }
}

TEST_F(Editor, TheRichTextReaderTakesWhatOtherWritersWrite) {
    RtfText t;
    QString fehler;
    ASSERT_TRUE(
        rtflesen("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0"
                 "\\blue0;}{\\*\\generator x;}\\pard\\qc\\f0\\fs20\\cf1 A\\b B\\b0\\uc1\\u8364?"
                 "\\'e4\\par\\i\\ul C\\ulnone D\\par}",
                 t, fehler))
        << fehler.toStdString();
    // The closing par ends the second paragraph without starting an empty third.
    ASSERT_EQ(t.absaetze.size(), 2u);
    EXPECT_EQ(t.absaetze[0].ausrichtung, 1);
    ASSERT_EQ(t.absaetze[0].laeufe.size(), 3u);
    EXPECT_EQ(t.absaetze[0].laeufe[0].text, QStringLiteral("A"));
    // Red sits in the lowest byte.
    EXPECT_EQ(t.absaetze[0].laeufe[0].farbe, 0x0000ff);
    EXPECT_EQ(t.absaetze[0].laeufe[0].schrift, QStringLiteral("Arial"));
    EXPECT_EQ(t.absaetze[0].laeufe[0].punkte, 10.0);
    EXPECT_EQ(t.absaetze[0].laeufe[1].stil, 1);
    EXPECT_EQ(t.absaetze[0].laeufe[2].text, QStringLiteral("€ä"));
    // The style is a sum: 1 for bold, 2 for italic, 4 for underline. Italic and underline give 6,
    // and after ulnone italic alone leaves 2.
    EXPECT_EQ(t.absaetze[1].laeufe[0].stil, 6);
    EXPECT_EQ(t.absaetze[1].laeufe[1].stil, 2);
}

TEST_F(Editor, EveryCutOfASoundFileIsReadOrRefusedWithAReason) {
    fuellen(beispiel, beispielstile);
    editor.FormShow();
    ASSERT_TRUE(editor.SaveToFile(pfad("ganz.rtf")));
    QFile f(pfad("ganz.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ganz = f.readAll();
    for (qsizetype n = 0; n < ganz.size(); ++n) {
        RtfText t;
        QString fehler;
        QByteArray teil = ganz.left(n);
        // Every third cut also has its middle byte inverted, so the reader meets wrong contents as
        // well as missing ends. For n = 9 this is byte 4.
        if (n % 3 == 0 && n > 0) teil[n / 2] = char(0xff - teil[n / 2]);
        // Either outcome is allowed. A refusal has to give a reason and must not hand out
        // half-read paragraphs.
        if (!rtflesen(teil, t, fehler)) {
            EXPECT_FALSE(fehler.isEmpty()) << n;
            EXPECT_TRUE(t.absaetze.empty()) << n;
        }
    }
}

TEST_F(Editor, TheCodesOfGradientAnd3DEffect) {
    editor.FormShow();
    editor.Verlauf->button(2)->click();
    editor.Farbmodell->button(2)->click();
    editor.BitBtn1Click();
    // Gradient 2 and colour model 2 share this one code. Reopening the form must split it into the
    // two selections again.
    EXPECT_EQ(textverlauf, 102);
    EXPECT_EQ(text3deffekt, 0);
    editor.FormShow();
    EXPECT_EQ(editor.Verlauf->checkedId(), 2);
    EXPECT_EQ(editor.Farbmodell->checkedId(), 2);
    EXPECT_FALSE(editor.Effekt3D->button(3)->isEnabled()) << "a gradient excludes the 3D effect";
    // The gradient has to be switched off first, as it keeps the 3D buttons disabled. Once an
    // effect is chosen, the lock works the other way round.
    editor.Verlauf->button(0)->click();
    editor.Effekt3D->button(3)->click();
    EXPECT_FALSE(editor.Verlauf->button(1)->isEnabled());
    editor.Tiefe3D->setValue(40);
    editor.Zeilenabstand->setValue(150);
    editor.BitBtn1Click();
    EXPECT_EQ(textverlauf, 0);
    EXPECT_EQ(text3deffekt, 3);
    EXPECT_EQ(text3dtiefe, 40);
    EXPECT_EQ(textzeilenabstand, 150);
    editor.FormShow();
    editor.Effekt3D->button(0)->click();
    editor.Verlauf->button(1)->click();
    editor.Farbmodell->button(1)->click();
    // Cancels after a gradient was selected, so the variable must still hold the 0 from the
    // previous OK.
    editor.BitBtn2Click();
    EXPECT_EQ(texteditorabgebrochen, 1);
    EXPECT_EQ(textverlauf, 0) << "Abbrechen writes no code";
}

TEST_F(Editor, APlaceholderTextOpensReadOnlyAndKeepsItsVariable) {
    // The name is set here because the control shows it in place of the variable's own spelling,
    // Dateiname instead of DateiName.
    projektdaten[pdDateiName][pdName] = QStringLiteral("Dateiname");
    fliestextformat = 4;
    fuellen({QStringLiteral("$DateiName"), QStringLiteral("zwei")},
            {QStringLiteral("1111111111"), QStringLiteral("0000")});
    editor.FormShow();
    EXPECT_TRUE(editor.RichEdit1->isReadOnly());
    EXPECT_TRUE(editor.platzhaltermodus());
    EXPECT_EQ(editor.RichEdit1->document()->firstBlock().text(), QStringLiteral("$Dateiname$"));
    editor.BitBtn1Click();
    editor.FormClose();
    // The list must keep the variable as it was. Taking over the displayed text would replace
    // $DateiName with $Dateiname$.
    EXPECT_EQ(zeilen(), QStringList({QStringLiteral("$DateiName"), QStringLiteral("zwei")}));
    EXPECT_EQ(editor.Style(0), QStringLiteral("1111111111"));
    // A new text is never a placeholder.
    fuellen({QString()}, {QString()});
    editor.FormShow();
    EXPECT_FALSE(editor.RichEdit1->isReadOnly());
}

TEST_F(Editor, TheHeightBoxKeepsANumberAndCapsIt) {
    editor.FormShow();
    // The decimal comma must be understood. This value is also what the box returns to when the
    // next entry is not a number.
    editor.Schriftgroesse->setEditText(QStringLiteral("7,5"));
    EXPECT_FLOAT_EQ(editor.TextHoehe(), 7.5f);
    editor.Schriftgroesse->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(editor.Schriftgroesse->currentText(), QStringLiteral("7,5"));
    // Above the limit the entry is not rejected but replaced by 1000, in the visible text as well
    // as in the value.
    editor.Schriftgroesse->setEditText(QStringLiteral("5000"));
    EXPECT_EQ(editor.Schriftgroesse->currentText(), QStringLiteral("1000"));
    EXPECT_FLOAT_EQ(editor.TextHoehe(), 1000.0f);
    EXPECT_EQ(editor.TextSizeFaktor(), 4.0);
}

// "Neue Zeichnung" on the real main window: the new drawing keeps nothing of
// the one before it. Saved at once it is the same file, byte for byte, as
// the empty drawing of the program's start saved under the same name.
#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>

#include "files/zeichnungsformat.h"
#include "model/anklicken.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/benutzerursprung.h"
#include "model/textbildobjekte.h"
#include "render/flaechen.h"
#include "shell/ansichten.h"
#include "shellfixture.h"

namespace {

using platform::MsgResult;

class Neuezeichnung : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        datumsquelle = [] { return QDate(2025, 6, 7); };
    }
    void TearDown() override {
        datumsquelle = nullptr;
        Programmlauf::TearDown();
    }

    // Saved as plan.qnz in a folder of its own: the file keeps its name.
    QByteArray speichernunter(TFenster& f, const QString& ordnername) {
        QDir().mkpath(pfad(ordnername));
        const QString name = pfad(ordnername + QStringLiteral("/plan.qnz"));
        dialoge.answerFile(name);
        f.Sichernunter1Click();
        EXPECT_TRUE(f.gespeichert);
        QFile d(name);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    }

    // A hatched area with a texture, a saved view, drawing information,
    // handles shown, a pick's candidates and turned user coordinates.
    static void zeichnungfuellen(TFenster& f) {
        gefuelltesrechteck(10, 10, 90, 60);
        schraffursetzen(objektanzahl, QStringLiteral("Quergestreift()12345678"));
        QImage holz(16, 16, QImage::Format_RGB888);
        holz.fill(Qt::darkYellow);
        texturliste.push_back(holz);
        bildtexturnamen.append(QStringLiteral("Eichenholz.PNG"));
        textursetzen(objektanzahl, 1, 1);
        ansichtsnamen[3] = QStringLiteral("Suedansicht");
        ansichtmerken(3);
        f.ansichtentabsfuellen();
        projektdaten[0][pdWert] = QStringLiteral("Bauherrin Müller");
        griffeangezeigt = 1;
        trefferliste[1] = objektanzahl;
        trefferanzahl = 2;
        benutzerwinkel = 30.0f;
        f.aktion("Lineal1")->setEnabled(false);
        zeichnunggeaendert = 1;
    }
};

}  // namespace

TEST_F(Neuezeichnung, NewDrawingSavedIsTheEmptyDrawingOfTheStart) {
    TFenster& f = starten();
    const QByteArray leer = speichernunter(f, "leer");
    ASSERT_FALSE(leer.isEmpty());

    zeichnungfuellen(f);
    const QByteArray voll = speichernunter(f, "voll");
    // The records are there to lose: the hatch, the texture, the view.
    for (const char* name : {"Quergestreift()12345678", "Eichenholz", "Bauherrin"})
        EXPECT_TRUE(voll.contains(name)) << name;

    zeichnunggeaendert = 1;
    boxen.answer(MsgResult::No);  // not saved again
    f.Neu1Click();
    EXPECT_TRUE(bildschraffurnamen.isEmpty());
    EXPECT_TRUE(bildtexturnamen.isEmpty());
    EXPECT_TRUE(texturliste.empty());
    EXPECT_TRUE(ansichtsnamen[3].isEmpty());
    EXPECT_EQ(griffeangezeigt, 0);
    EXPECT_EQ(trefferanzahl, 1);
    EXPECT_EQ(benutzerwinkel, 0.0f);
    EXPECT_TRUE(f.aktion("Lineal1")->isEnabled());
    EXPECT_TRUE(projektdaten[0][pdWert].isEmpty());
    EXPECT_EQ(projektdaten[10][pdWert], QStringLiteral("07.06.2025"));

    const QByteArray neu = speichernunter(f, "neu");
    for (const char* name : {"Quergestreift", "Eichenholz", "Bauherrin", "Suedansicht"})
        EXPECT_FALSE(neu.contains(name)) << name;
    EXPECT_EQ(neu.size(), leer.size());
    EXPECT_TRUE(neu == leer);
}

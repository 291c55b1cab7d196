// The icon set: every button of a built tool or display toggle names an icon
// that exists, each icon draws at the sizes the window asks for, no two
// tools look alike, and the real window's buttons carry them. The transform
// dials, drawn by hand, stay sharp and press where they did at double scale.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "shell/anzeigeschalter.h"
#include "shell/befehlstabellen.h"
#include "shell/symbole.h"
#include "shellfixture.h"

namespace {

struct Knopf {
    QString leiste, name, hinweis, symbol;  // symbol empty: a tool for later
};

// Every row of every button table, the group column and the display bar
// included.
std::vector<Knopf> alleknoepfe() {
    std::vector<Knopf> k;
    const auto s = [](const char16_t* t) { return t ? QString::fromUtf16(t) : QString(); };
    for (const Werkzeugleiste& l : werkzeugleisten())
        for (const Werkzeugknopf& z : l.knoepfe)
            k.push_back({s(l.name), s(z.name), s(z.hinweis), s(z.symbol)});
    for (const Gruppenknopf& g : gruppenknoepfe())
        k.push_back({QStringLiteral("Panel21"), s(g.name), s(g.hinweis), s(g.symbol)});
    for (const Schalterknopf& z : schalterknoepfe())
        k.push_back({QStringLiteral("Ansichtleiste"), s(z.name), s(z.hinweis), s(z.symbol)});
    return k;
}

// Each icon name once, with the hint of its first button; the pictures that
// change at run time come with them.
std::map<QString, QString> allesymbole() {
    std::map<QString, QString> m;
    for (const Knopf& k : alleknoepfe())
        if (!k.symbol.isEmpty()) m.emplace(k.symbol, k.hinweis);
    m.emplace(QString::fromUtf16(linie_rechtwinklig), QStringLiteral("Rechtwinklige Linie"));
    m.emplace(QString::fromUtf16(pipette_voll), QStringLiteral("Eigenschaften übertragen (voll)"));
    return m;
}

int deckendepixel(const QImage& bild) {
    const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += qAlpha(b.pixel(x, y)) > 0;
    return n;
}

QImage bild(const QIcon& icon, int groesse, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(groesse, groesse), 1.0, mode)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TEST(Symbole, EveryButtonNamesAnIconOfTheSet) {
    int mit = 0;
    for (const Knopf& k : alleknoepfe()) {
        // No blank buttons, not even those of tools still to come.
        EXPECT_FALSE(k.symbol.isEmpty()) << k.leiste.toStdString() << " " << k.name.toStdString();
        if (k.symbol.isEmpty()) continue;
        ++mit;
        EXPECT_TRUE(symbolvorhanden(k.symbol))
            << k.leiste.toStdString() << " " << k.name.toStdString() << ": "
            << k.symbol.toStdString() << ".svg missing";
    }
    for (const char16_t* extra : {linie_rechtwinklig, pipette_voll})
        EXPECT_TRUE(symbolvorhanden(QString::fromUtf16(extra)));
    EXPECT_GT(mit, 100);
    // Every group button and display toggle has its picture.
    for (const Gruppenknopf& g : gruppenknoepfe()) EXPECT_NE(g.symbol, nullptr);
    for (const Schalterknopf& z : schalterknoepfe()) EXPECT_NE(z.symbol, nullptr);
}

TEST(Symbole, EachIconDrawsAtBothSizesAndSharpAtDoubleScale) {
    for (const auto& [name, hinweis] : allesymbole()) {
        const QIcon icon = symbolicon(name);
        for (const int g : {24, 48}) {
            const QImage b = bild(icon, g);
            EXPECT_EQ(b.size(), QSize(g, g)) << name.toStdString();
            EXPECT_GT(deckendepixel(b), g / 2) << name.toStdString() << " at " << g << " px";
        }
        // At a pixel ratio of 2 the picture is drawn with 48 pixels, not
        // blown up from 24.
        const QPixmap doppelt = icon.pixmap(QSize(24, 24), 2.0);
        EXPECT_EQ(doppelt.size(), QSize(48, 48)) << name.toStdString();
        QImage scharf = doppelt.toImage().convertToFormat(QImage::Format_ARGB32);
        scharf.setDevicePixelRatio(1.0);
        EXPECT_EQ(scharf, bild(icon, 48)) << name.toStdString();
    }
}

TEST(Symbole, TwoDifferentToolsNeverShareAPicture) {
    const std::map<QString, QString> symbole = allesymbole();
    std::vector<std::pair<QString, QImage>> bilder;
    for (const auto& [name, hinweis] : symbole)
        bilder.emplace_back(name, bild(symbolicon(name), 24));
    for (std::size_t i = 0; i < bilder.size(); ++i)
        for (std::size_t j = i + 1; j < bilder.size(); ++j)
            EXPECT_NE(bilder[i].second, bilder[j].second)
                << bilder[i].first.toStdString() << " looks like " << bilder[j].first.toStdString();
}

TEST(Symbole, IconsTakeThePalettesTextColourAndAnUnknownNameDrawsNothing) {
    const QPalette vorher = QApplication::palette();
    QPalette p = vorher;
    p.setColor(QPalette::Active, QPalette::WindowText, QColor(200, 0, 0));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 160, 0));
    QApplication::setPalette(p);
    // The neutral drawing takes the text colour; no opaque black is left.
    int rot = 0, gruen = 0, schwarz = 0;
    for (const auto& [name, hinweis] : allesymbole()) {
        const QIcon icon = symbolicon(name);
        for (const QIcon::Mode m : {QIcon::Normal, QIcon::Disabled}) {
            const QImage b = bild(icon, 48, m);
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) {
                    const QRgb c = b.pixel(x, y);
                    rot += c == qRgb(200, 0, 0);
                    gruen += c == qRgb(0, 160, 0);
                    schwarz += c == qRgb(0, 0, 0);
                    if (m == QIcon::Normal) {
                        EXPECT_NE(c, qRgb(0, 160, 0)) << name.toStdString();
                    }
                }
        }
    }
    QApplication::setPalette(vorher);
    EXPECT_GT(rot, 0);
    EXPECT_GT(gruen, 0);
    EXPECT_EQ(schwarz, 0);

    QStringList warnungen;
    static QStringList* ziel = nullptr;
    ziel = &warnungen;
    const auto alt = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { ziel->append(m); });
    EXPECT_FALSE(symbolvorhanden(QStringLiteral("gibt-es-nicht")));
    const QIcon leer = symbolicon(QStringLiteral("gibt-es-nicht"));
    qInstallMessageHandler(alt);
    EXPECT_FALSE(leer.isNull()) << "a button must not fall back to its text";
    EXPECT_EQ(deckendepixel(bild(leer, 24)), 0);
    ASSERT_EQ(warnungen.size(), 1);
    EXPECT_TRUE(warnungen.front().contains(QStringLiteral("gibt-es-nicht")));
}

TEST(Symbole, StandardCommandsTakeTheirThemeNames) {
    EXPECT_EQ(themensymbolname(QStringLiteral("befehl-laden")), QStringLiteral("document-open"));
    EXPECT_EQ(themensymbolname(QStringLiteral("zoom-alles-zeigen")),
              QStringLiteral("zoom-fit-best"));
    EXPECT_EQ(themensymbolname(QStringLiteral("auswahl-loeschen")), QStringLiteral("edit-delete"));
    EXPECT_TRUE(themensymbolname(QStringLiteral("werkzeug-linie")).isEmpty());
    // Each standard command's own picture is there as the fallback.
    for (const Knopf& k : alleknoepfe())
        if (!themensymbolname(k.symbol).isEmpty()) {
            EXPECT_TRUE(symbolvorhanden(k.symbol));
        }
}

class SymboleImFenster : public Programmlauf {};

TEST_F(SymboleImFenster, TheButtonsCarryTheirIcons) {
    TFenster& f = starten();
    for (const Knopf& k : alleknoepfe()) {
        QAction* a = f.aktion(k.name);
        ASSERT_NE(a, nullptr) << k.name.toStdString();
        ASSERT_FALSE(a->icon().isNull()) << k.name.toStdString();
        // Drawn as the button shows it: a disabled button, or one of a tool
        // still to come, is not blank either.
        const QIcon::Mode m = a->isEnabled() ? QIcon::Normal : QIcon::Disabled;
        EXPECT_GT(deckendepixel(bild(a->icon(), 24, m)), 0) << k.name.toStdString();
        if (k.leiste != QStringLiteral("Panel21")) {
            EXPECT_EQ(a->data().toString(), k.symbol);
        }
    }
    // The dimension tools are built: their buttons are enabled.
    for (const char* n : {"ToolButton92", "ToolButton103", "ToolButton156"})
        EXPECT_TRUE(f.aktion(QString::fromLatin1(n))->isEnabled()) << n;
    // A menu item shows the picture of the button with the same handler.
    for (const auto& [menue, knopf] :
         {std::pair{"Neu1", "ToolButton1"}, {"AllesZeigen1", "ToolButton75"}}) {
        QAction* m = f.aktion(QString::fromLatin1(menue));
        ASSERT_NE(m, nullptr) << menue;
        EXPECT_EQ(bild(m->icon(), 24), bild(f.aktion(QString::fromLatin1(knopf))->icon(), 24))
            << menue;
    }
    // The theme's picture where it has one, ours otherwise.
    symbolthemaeinrichten();
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-open"))) << "Breeze is installed";
    EXPECT_EQ(f.aktion(QStringLiteral("ToolButton2"))->icon().name(),
              QStringLiteral("document-open"));
}

TEST(Symbole, ADesktopWithoutAThemeGetsBreeze) {
    // Qt names "hicolor" under X11 when no desktop sets a theme.
    const QString vorher = QIcon::themeName();
    for (const char* gegeben : {"", "hicolor"}) {
        QIcon::setThemeName(QString::fromLatin1(gegeben));
        symbolthemaeinrichten();
        EXPECT_EQ(QIcon::themeName(), QStringLiteral("breeze")) << gegeben;
    }
    QIcon::setThemeName(QStringLiteral("Adwaita"));  // a desktop's own choice stays
    symbolthemaeinrichten();
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
    QIcon::setThemeName(vorher);
}

TEST_F(SymboleImFenster, DisplayTogglesShowTheirIconsAndKeepTheirHints) {
    TFenster& f = starten();
    for (const Schalterknopf& k : schalterknoepfe()) {
        const QString name = QString::fromUtf16(k.name), hinweis = QString::fromUtf16(k.hinweis);
        auto* b = f.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name.toStdString();
        EXPECT_EQ(b->toolTip(), hinweis);
        EXPECT_EQ(b->accessibleName(), hinweis);
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_EQ(bild(b->icon(), 24), bild(symbolicon(QString::fromUtf16(k.symbol)), 24))
            << name.toStdString();
        // A command, not a switch: the whole sheet.
        EXPECT_EQ(b->isCheckable(), name != QStringLiteral("ToolButton8")) << name.toStdString();
    }
    // A menu item shows the picture of the toggle with the same handler;
    // the others stay without one.
    int mitbild = 0;
    for (const Anzeigeschalter& s : anzeigeschalter()) {
        if (!*s.menue) continue;
        QAction* m = f.aktion(QString::fromUtf16(s.name));
        ASSERT_NE(m, nullptr);
        const Schalterknopf* knopf = nullptr;
        for (const Schalterknopf& k : schalterknoepfe())
            if (k.handler == s.handler) knopf = &k;
        if (!knopf) {
            EXPECT_TRUE(m->icon().isNull()) << m->objectName().toStdString();
            continue;
        }
        ++mitbild;
        EXPECT_EQ(bild(m->icon(), 24), bild(symbolicon(QString::fromUtf16(knopf->symbol)), 24))
            << m->objectName().toStdString();
        EXPECT_EQ(m->isCheckable(), s.art != Schalterart::befehl);
    }
    // The eight kinds, grid, rulers and the whole sheet.
    EXPECT_EQ(mitbild, 11);
}

TEST_F(SymboleImFenster, TheLineButtonShowsTheRightAngledLineAfterTheSpaceBar) {
    TFenster& f = starten();
    QAction* linie = f.aktion(QStringLiteral("ToolButton119"));
    linie->trigger();
    ASSERT_EQ(aktwerkzeug, 1);
    const QImage gerade = bild(linie->icon(), 24);
    QTest::keyClick(&f, Qt::Key_Space);
    ASSERT_EQ(aktwerkzeug, 7);
    EXPECT_EQ(linie->data().toString(), QString::fromUtf16(linie_rechtwinklig));
    EXPECT_NE(bild(linie->icon(), 24), gerade);
    // The button starts what its picture shows.
    f.aktion(QStringLiteral("Toolbutton9"))->trigger();
    linie->trigger();
    EXPECT_EQ(aktwerkzeug, 7);
    QTest::keyClick(&f, Qt::Key_Space);
    EXPECT_EQ(bild(linie->icon(), 24), gerade);
}

// A contact sheet of the whole set with the hints, for a look by eye, on the
// light palette and on a dark one.
TEST(Symbole, ContactSheetOfAllIcons) {
    const std::map<QString, QString> symbole = allesymbole();
    constexpr int spalten = 8, zelle = 120, hoehe = 96;
    const int zeilen = (static_cast<int>(symbole.size()) + spalten - 1) / spalten;
    const QPalette vorher = QApplication::palette();
    for (const bool dunkel : {false, true}) {
        const QColor grund = dunkel ? QColor(0x2b, 0x2b, 0x2b) : QColor(Qt::white);
        const QColor tinte = dunkel ? QColor(0xe6, 0xe6, 0xe6) : vorher.color(QPalette::WindowText);
        QPalette p = vorher;
        p.setColor(QPalette::WindowText, tinte);
        QApplication::setPalette(p);
        QImage blatt(spalten * zelle, zeilen * hoehe, QImage::Format_ARGB32);
        blatt.fill(grund);
        QPainter g(&blatt);
        QFont schrift(QStringLiteral("DejaVu Sans"));
        schrift.setPixelSize(9);
        g.setFont(schrift);
        g.setPen(tinte);
        int i = 0;
        for (const auto& [name, hinweis] : symbole) {
            const QPoint o((i % spalten) * zelle, (i / spalten) * hoehe);
            g.drawPixmap(o + QPoint((zelle - 48) / 2, 6), symbolicon(name).pixmap(48, 48));
            g.drawText(QRect(o + QPoint(2, 58), QSize(zelle - 4, hoehe - 60)),
                       Qt::AlignHCenter | Qt::TextWordWrap, hinweis);
            ++i;
        }
        g.end();
        const QString datei = QDir::current().filePath(dunkel ? QStringLiteral("symbole-dunkel.png")
                                                              : QStringLiteral("symbole.png"));
        ASSERT_TRUE(blatt.save(datei));
        std::printf("contact sheet %s: %d x %d px, %d icons\n", qPrintable(datei), blatt.width(),
                    blatt.height(), i);
        EXPECT_EQ(i, static_cast<int>(symbole.size()));
    }
    QApplication::setPalette(vorher);
}

// ---- The transform dials at double scale ----------------------------------------------

namespace {

// The dials' pictures after presses at logical points near the borders of
// their regions, so a press taken in device pixels lands elsewhere.
std::vector<QImage> scheibenbilder(TFenster& f) {
    undoschrittbeginnen();
    linieanfuegen(0, 100, 100, 300, 200);
    undoneuesobjekt(objektanzahl);
    allesauswaehlen();
    auswahlauswerten();
    std::vector<QImage> bilder;
    const auto druecken = [&](const char* name, std::initializer_list<QPoint> punkte) {
        auto* s = f.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(s, nullptr) << name;
        if (!s) return;
        const qreal ratio = s->devicePixelRatioF();
        for (const QPoint p : punkte) {
            QTest::mouseClick(s, Qt::LeftButton, {}, p);
            const QPixmap b = s->pixmap();
            EXPECT_EQ(b.devicePixelRatio(), ratio) << name;
            EXPECT_EQ(b.size(), s->size() * ratio) << name << " drawn with every device pixel";
            bilder.push_back(b.toImage().convertToFormat(QImage::Format_RGB32));
        }
    };
    f.ToolButton77Click();
    druecken("Image15", {{8, 8}, {9, 18}, {19, 19}, {14, 3}, {30, 12}, {30, 14}});
    f.ToolButton72Click();
    druecken("Image16", {{8, 8}, {18, 9}, {24, 24}, {13, 13}});
    f.ToolButton146Click();
    druecken("Image17", {{14, 10}, {10, 14}, {4, 12}, {21, 12}, {12, 21}, {12, 5}});
    return bilder;
}

// The centre of the red marks in logical pixels.
QPointF rotmitte(const QImage& b, qreal ratio) {
    QPointF summe;
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QRgb c = b.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) {
                summe += QPointF(x + 0.5, y + 0.5);
                ++n;
            }
        }
    return n ? summe / n / ratio : QPointF(-1, -1);
}

}  // namespace

class Scheiben : public Programmlauf {};

// Run by the test below in a second process at double scale: writes the
// pictures it sees into the folder it is given.
TEST_F(Scheiben, DISABLED_PicturesAtTheScaleOfThisRun) {
    const QString ordner = qEnvironmentVariable("QUARNEL_SCHEIBENORDNER");
    if (ordner.isEmpty()) GTEST_SKIP() << "started by the double-scale test below";
    TFenster& f = starten();
    const std::vector<QImage> bilder = scheibenbilder(f);
    for (std::size_t i = 0; i < bilder.size(); ++i)
        ASSERT_TRUE(bilder[i].save(ordner + QStringLiteral("/%1.png").arg(i)));
}

TEST_F(Scheiben, DialsAtDoubleScaleAreSharpShowTheSameAndPressTheSame) {
    TFenster& f = starten();
    const std::vector<QImage> einfach = scheibenbilder(f);
    ASSERT_EQ(einfach.size(), 16u);
    // Each press shows a mark of its own.
    for (std::size_t i = 1; i < einfach.size(); ++i) EXPECT_NE(einfach[i], einfach[i - 1]) << i;

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QProcess lauf;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    umgebung.insert(QStringLiteral("QUARNEL_SCHEIBENORDNER"), ordner.path());
    lauf.setProcessEnvironment(umgebung);
    lauf.setProcessChannelMode(QProcess::MergedChannels);
    lauf.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=Scheiben.DISABLED_PicturesAtTheScaleOfThisRun"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(lauf.waitForFinished(180000));
    ASSERT_EQ(lauf.exitCode(), 0) << lauf.readAll().toStdString();

    for (std::size_t i = 0; i < einfach.size(); ++i) {
        const QImage doppelt(ordner.filePath(QStringLiteral("%1.png").arg(i)));
        ASSERT_EQ(doppelt.size(), einfach[i].size() * 2) << i;
        // The frame and the marks fall on the same logical pixels; only the
        // round dot's outline may differ, and the letters, drawn finer.
        int anders = 0;
        for (int y = 0; y < einfach[i].height(); ++y)
            for (int x = 0; x < std::min(27, einfach[i].width()); ++x)
                anders += doppelt.pixel(2 * x + 1, 2 * y + 1) != einfach[i].pixel(x, y);
        EXPECT_LE(anders, 4) << "picture " << i;
        const QPointF a = rotmitte(einfach[i], 1),
                      b = rotmitte(doppelt.convertToFormat(QImage::Format_RGB32), 2);
        EXPECT_NEAR(a.x(), b.x(), 0.5) << "picture " << i;
        EXPECT_NEAR(a.y(), b.y(), 0.5) << "picture " << i;
    }
}

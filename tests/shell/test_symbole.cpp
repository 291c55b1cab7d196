// The icon set: every button of a built tool names an icon that exists, each
// icon draws at the sizes the window asks for, no two tools look alike, and
// the real window's buttons carry them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <cstdio>
#include <map>
#include <vector>

#include "shell/befehlstabellen.h"
#include "shell/symbole.h"
#include "shellfixture.h"

namespace {

struct Knopf {
    QString leiste, name, hinweis, symbol;  // symbol empty: a tool for later
};

// Every row of every button table, the group column included.
std::vector<Knopf> alleknoepfe() {
    std::vector<Knopf> k;
    const auto s = [](const char16_t* t) { return t ? QString::fromUtf16(t) : QString(); };
    for (const Werkzeugleiste& l : werkzeugleisten())
        for (const Werkzeugknopf& z : l.knoepfe)
            k.push_back({s(l.name), s(z.name), s(z.hinweis), s(z.symbol)});
    for (const Gruppenknopf& g : gruppenknoepfe())
        k.push_back({QStringLiteral("Panel21"), s(g.name), s(g.hinweis), s(g.symbol)});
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

TEST(Symbole, EveryButtonOfABuiltToolNamesAnIconOfTheSet) {
    int mit = 0;
    for (const Knopf& k : alleknoepfe()) {
        if (k.symbol.isEmpty()) continue;
        ++mit;
        EXPECT_TRUE(symbolvorhanden(k.symbol))
            << k.leiste.toStdString() << " " << k.name.toStdString() << ": "
            << k.symbol.toStdString() << ".svg missing";
    }
    for (const char16_t* extra : {linie_rechtwinklig, pipette_voll})
        EXPECT_TRUE(symbolvorhanden(QString::fromUtf16(extra)));
    EXPECT_GT(mit, 100);
    // Every group button has its picture.
    for (const Gruppenknopf& g : gruppenknoepfe()) EXPECT_NE(g.symbol, nullptr);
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

TEST_F(SymboleImFenster, TheButtonsCarryTheirIconsAndToolsForLaterStayAsTheyWere) {
    TFenster& f = starten();
    for (const Knopf& k : alleknoepfe()) {
        QAction* a = f.aktion(k.name);
        ASSERT_NE(a, nullptr) << k.name.toStdString();
        ASSERT_FALSE(a->icon().isNull()) << k.name.toStdString();
        const int tinte = deckendepixel(bild(a->icon(), 24));
        if (k.symbol.isEmpty()) {
            EXPECT_EQ(tinte, 0) << k.name.toStdString() << " is for later";
            EXPECT_TRUE(a->data().toString().isEmpty());
        } else {
            EXPECT_GT(tinte, 0) << k.name.toStdString();
            if (k.leiste != QStringLiteral("Panel21")) {
                EXPECT_EQ(a->data().toString(), k.symbol);
            }
        }
    }
    // The dimension tools are not built: their buttons stay disabled.
    for (const char* n : {"ToolButton92", "ToolButton103", "ToolButton156"})
        EXPECT_FALSE(f.aktion(QString::fromLatin1(n))->isEnabled()) << n;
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

// A contact sheet of the whole set with the hints, for a look by eye.
TEST(Symbole, ContactSheetOfAllIcons) {
    const std::map<QString, QString> symbole = allesymbole();
    constexpr int spalten = 8, zelle = 120, hoehe = 96;
    const int zeilen = (static_cast<int>(symbole.size()) + spalten - 1) / spalten;
    QImage blatt(spalten * zelle, zeilen * hoehe, QImage::Format_ARGB32);
    blatt.fill(Qt::white);
    QPainter g(&blatt);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(9);
    g.setFont(schrift);
    int i = 0;
    for (const auto& [name, hinweis] : symbole) {
        const QPoint o((i % spalten) * zelle, (i / spalten) * hoehe);
        g.drawPixmap(o + QPoint((zelle - 48) / 2, 6), symbolicon(name).pixmap(48, 48));
        g.drawText(QRect(o + QPoint(2, 58), QSize(zelle - 4, hoehe - 60)),
                   Qt::AlignHCenter | Qt::TextWordWrap, hinweis);
        ++i;
    }
    g.end();
    const QString datei = QDir::current().filePath(QStringLiteral("symbole.png"));
    ASSERT_TRUE(blatt.save(datei));
    std::printf("contact sheet %s: %d x %d px, %d icons\n", qPrintable(datei), blatt.width(),
                blatt.height(), i);
    EXPECT_EQ(i, static_cast<int>(symbole.size()));
}

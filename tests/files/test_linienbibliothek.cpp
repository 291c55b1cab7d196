// The shipped "Linien.ini": read at start through the line-pattern set-up
// with no failure, every pattern present under its German name, none a copy
// of a built-in pattern, and each drawn by the renderer with the dashes,
// dots and gaps its lengths give.
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <vector>

#include "files/linienmuster.h"
#include "model/global.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "render/linienzeichnen.h"
#include "render/renderzustand.h"

namespace {

struct Muster {
    const char* name;
    std::array<double, 6> laengen;  // mm: dash, gap, dash, gap, dash, gap
};

// The line kinds of technical drawings that the built-in rows lack.
const Muster erwartet[] = {
    {"Strichlinie weit", {6, 9, 6, 9, 6, 9}},
    {"Langstrich-Punktlinie", {12, 2, 0, 2, 0, 0}},
    {"Langstrich-Zweipunktlinie", {12, 2, 0, 2, 0, 2}},
    {"Langstrich-Kurzstrichlinie", {12, 2, 3, 2, 0, 0}},
    {"Langstrich-Zweikurzstrichlinie", {12, 2, 3, 2, 3, 2}},
    {"Zweistrich-Punktlinie", {6, 2, 6, 2, 0, 2}},
    {"Punktlinie", {0, 2, 0, 2, 0, 2}},
};
constexpr int ersteeigenereihe = 11;

class Linienbibliothek : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eigener_.isValid());
        QLocale::setDefault(QLocale(QLocale::German));
        platform::setProgramFolder(QStringLiteral(QUARNEL_PROGRAMMORDNER_QUELLE));
        platform::setWritableFolder(eigener_.path());  // no "standard.qlm" of the user
        global_init();
    }
    void TearDown() override {
        platform::setProgramFolder({});
        platform::setWritableFolder({});
        QLocale::setDefault(alt_);
        bildmassstab = 0;
    }

    QTemporaryDir eigener_;
    QLocale alt_;
};

// Ink and gap runs (pixels) along row y between the first and the last gap,
// so that only whole runs count: ink, gap, ink, gap, ...
std::vector<int> laeufe(const QImage& bild, int y) {
    std::vector<int> r;
    int x = 0;
    auto tinte = [&](int i) { return qGray(bild.pixel(i, y)) < 128; };
    while (x < bild.width() && tinte(x)) ++x;  // a run cut by the start
    while (x < bild.width() && !tinte(x)) ++x;
    while (x < bild.width()) {
        const bool art = tinte(x);
        int n = 0;
        while (x < bild.width() && tinte(x) == art) ++x, ++n;
        if (x < bild.width()) r.push_back(n);  // a run cut by the end is left out
    }
    if (r.size() % 2) r.pop_back();
    return r;
}

// The runs one period gives at p pixels per mm: marks with no gap between
// them join, a dot is one pixel.
std::vector<int> periodenlaeufe(const std::array<double, 6>& l, double p) {
    std::vector<double> mm;
    for (int i = 0; i < 6; i += 2) {
        if (!mm.empty() && mm.size() % 2 == 1) {
            mm.back() += l[i];  // joins the mark before (a gap of 0)
        } else {
            mm.push_back(l[i]);
        }
        if (l[i + 1] > 0) mm.push_back(l[i + 1]);
    }
    if (mm.size() % 2 == 1) {  // the period ends in a mark: it joins the first
        mm.front() += mm.back();
        mm.pop_back();
    }
    std::vector<int> px;
    for (std::size_t i = 0; i < mm.size(); ++i)
        px.push_back(i % 2 == 0 ? std::max(1, static_cast<int>(mm[i] * p)) + 1
                                : static_cast<int>(mm[i] * p) - 1);
    return px;
}

}  // namespace

TEST_F(Linienbibliothek, EveryShippedPatternIsReadUnderItsNameAndIsNoBuiltInOne) {
    ASSERT_NO_THROW(linienstileinit());
    EXPECT_EQ(linienmusterladen(), 1);
    const int n = static_cast<int>(std::size(erwartet));
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(erwartet[i].name);
        const int r = ersteeigenereihe + i;
        EXPECT_EQ(eigenestrichmusternamen[i], QString::fromUtf8(erwartet[i].name));
        double summe = 0;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(strichmusterstriche[r][k], erwartet[i].laengen[k]) << k;
            summe += erwartet[i].laengen[k];
        }
        EXPECT_EQ(strichmusterlaengen[r], (std::array<double, 2>{summe, 6}));
        for (int b = 1; b <= 8; ++b)
            EXPECT_NE(strichmusterstriche[r], strichmusterstriche[b]) << "built-in row " << b;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(strichmusterstriche[r], strichmusterstriche[ersteeigenereihe + j]);
    }
    // The rows after the shipped ones keep their start values for the user.
    EXPECT_EQ(eigenestrichmusternamen[n], QStringLiteral("Selbstdefiniert %1").arg(n + 1));
}

TEST_F(Linienbibliothek, EveryShippedPatternDrawsItsDashesDotsAndGaps) {
    linienstileinit();
    const double p = 4;  // pixels per mm
    bildmassstab = 1 / p;
    for (int i = 0; i < static_cast<int>(std::size(erwartet)); ++i) {
        SCOPED_TRACE(erwartet[i].name);
        const TLinientyp typ = static_cast<TLinientyp>(60 + ersteeigenereihe + i);
        QImage bild(1000, 9, QImage::Format_BGR888);
        bild.fill(Qt::white);
        {
            platform::ImageCanvas c(bild, platform::TargetKind::BackBuffer);
            c.setPenColor(platform::rgb(0, 0, 0));
            c.setPenWidth(1);
            const QPointF zug[] = {{0, 4}, {999, 4}};
            strichlinienzugzeichnen(c, zug, strichmusterberechnen(1, typ));
        }
        const std::vector<int> ist = laeufe(bild, 4);
        const std::vector<int> soll = periodenlaeufe(erwartet[i].laengen, p);
        ASSERT_GE(ist.size(), 2 * soll.size()) << "too few marks: solid or empty";
        // Some turn of the period matches every run to within two pixels.
        bool passt = false;
        for (std::size_t d = 0; d < soll.size() && !passt; d += 2) {
            passt = true;
            for (std::size_t k = 0; k < ist.size() && passt; ++k)
                passt = std::abs(ist[k] - soll[(k + d) % soll.size()]) <= 2;
        }
        EXPECT_TRUE(passt) << ::testing::PrintToString(ist) << " vs "
                           << ::testing::PrintToString(soll);
    }
}

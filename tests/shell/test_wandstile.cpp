// The multi-line styles of the real program: a first start with no settings
// file gives the wall of the start values, and both those and a user's own
// styles come back the same after the program has written its settings at
// the end and started again.
#include <gtest/gtest.h>

#include "files/linienmuster.h"
#include "shell/shellfixture.h"

namespace {

struct Wand {
    std::array<std::uint8_t, 6> darstellen;
    std::array<double, 6> abstand;
    std::array<std::uint8_t, 6> stift, stil;
    std::array<std::int32_t, 6> farbe;
    bool operator==(const Wand&) const = default;
};

Wand jetzt() {
    return {mehrfachliniedarstellen, mehrfachlinieabstand, mehrfachliniestift, mehrfachliniestil,
            mehrfachliniefarbe};
}

// Inner face, 24 cm masonry and 12,5 cm insulation drawn; the faces of
// 11,5, 17,5 and 30 cm masonry ready; cut edges in pen 4 (0,5 mm).
const Wand startwand = {{1, 0, 0, 1, 0, 1},
                        {0, 115, 175, 240, 300, 365},
                        {4, 4, 4, 4, 4, 4},
                        {1, 1, 1, 1, 1, 1},
                        {0, 0, 0, 0, 0, 0}};

class Wandstile : public Programmlauf {
protected:
    // Ends the program as the user does and starts it again from nothing.
    void neustart() {
        ASSERT_TRUE(fenster->FormCloseQuery());
        fenster.reset();
        linienmuster_init();
        inidateinamezaehler = 0;
        starten();
    }
};

}  // namespace

TEST_F(Wandstile, AFirstStartGivesTheWallAndItComesBackAfterAnEndAndAStart) {
    linienmuster_init();
    ASSERT_FALSE(QFile::exists(inidatei()));
    starten();
    EXPECT_EQ(jetzt(), startwand);
    neustart();
    EXPECT_TRUE(QFile::exists(inidatei()));
    EXPECT_EQ(jetzt(), startwand);
}

TEST_F(Wandstile, AUsersOwnStylesOutliveTheSettingsWrittenAtTheEnd) {
    starten();
    ASSERT_TRUE(fenster->FormCloseQuery());
    fenster.reset();
    QFile f(inidatei());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(
        "[Mehrfachlinien]\r\ndarstellen=1;1;0;0;0;0;\r\n"
        "Abstand=0,00;175,00;0,00;0,00;0,00;0,00;\r\nStift=3;3;1;1;1;1;\r\n");
    f.close();
    const Wand eigene = {{1, 1, 0, 0, 0, 0},
                         {0, 175, 0, 0, 0, 0},
                         {3, 3, 1, 1, 1, 1},
                         {1, 1, 1, 1, 1, 1},
                         {0, 0, 0, 0, 0, 0}};
    linienmuster_init();
    inidateinamezaehler = 0;
    starten();
    EXPECT_EQ(jetzt(), eigene);
    neustart();
    EXPECT_EQ(jetzt(), eigene);
}

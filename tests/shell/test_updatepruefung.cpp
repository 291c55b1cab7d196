/*
 * Tests three things: the functions that read a version page and judge an address, the conditions
 * under which checkupdate asks for a page, and the switch in the about box with its way through
 * the settings. The fixture puts its own function in the seiteabrufen hook. It notes the address
 * and hands over a fixed page at once, so no network is needed and the whole check has run when
 * checkupdate returns. The hook and the updatepruefung switch are globals, which is why the
 * fixture clears both after a test.
 */
#include "shell/updatepruefung.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "files/einstellungsgruppen.h"
#include "shell/info.h"
#include "shellfixture.h"

namespace {

TEST(Updatepruefung, ThePageOffersOnlyANewerReleasedVersion) {
    struct Fall {
        const char* seite;
        const char* version;  // empty: nothing offered
    };
    // An offer needs both numbers, four digits each, in either order and after = or a colon. S50
    // has to be above 5050 and not above SAV: 5060 with SAV 5080 is offered as 5.06, while 5070
    // with SAV 5060 is not.
    const Fall faelle[] = {
        {"<p>S50=5060 SAV=5060</p>", "5.06"},
        {"S50=5050 SAV=5060", ""},
        {"S50=5060", ""},
        {"xx S50:5060 yy SAV:5080", "5.06"},
        {"S50=5070 SAV=5060", ""},
        {"S50=50a0 SAV=5080", ""},
        {"SAV=5080 S50=5070", "5.07"},
        {"S50=507", ""},  // the marker at the very end
        {"keine Marke", ""},
    };
    for (const Fall& f : faelle) {
        const QString frage = updateangebot(QString::fromLatin1(f.seite));
        if (*f.version == 0) {
            EXPECT_TRUE(frage.isEmpty()) << f.seite;
        } else {
            EXPECT_EQ(frage, QStringLiteral("Es steht ein kostenloses Update auf Version ") +
                                 QLatin1String(f.version) +
                                 QStringLiteral(" zum Download bereit.\n\r\n\rMöchten Sie die "
                                                "Supportseite besuchen?"))
                << f.seite;
        }
    }
}

TEST(Updatepruefung, OnlyHttpsAddressesWithAHostAreUsed) {
    EXPECT_TRUE(sichereadresse(QStringLiteral("https://example.org/version.html")));
    EXPECT_FALSE(sichereadresse(QStringLiteral("http://example.org/version.html")));
    EXPECT_FALSE(sichereadresse(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(sichereadresse(QStringLiteral("https://")));
    EXPECT_FALSE(sichereadresse({}));
}

class Updatelauf : public Programmlauf {
protected:
    void SetUp() override {
        Programmlauf::SetUp();
        // The recorder holds a pointer to this fixture, so it must not stay in the global hook
        // after the test.
        seiteabrufen = [this](const QUrl& url, std::function<void(const QByteArray&)> fertig) {
            abrufe.push_back(url.toString());
            if (fertig) fertig(seite);
        };
    }
    void TearDown() override {
        seiteabrufen = nullptr;
        updatepruefung = 0;
        Programmlauf::TearDown();
    }
    void adresse(const char* wert) {
        inischreiben(QByteArray("[Updates]\r\nVersionsseite=") + wert + "\r\n");
    }
    std::vector<QString> abrufe;
    QByteArray seite = "S50=5060 SAV=5060";
};

TEST_F(Updatelauf, NoRequestUnlessSwitchedOnWithASafeAddress) {
    adresse("https://example.org/v.html");
    // Three calls that must all stay silent: switch off with a good address, switch on with an
    // empty one, switch on with plain http. The list is never cleared in between, so the one check
    // below covers all three.
    updatepruefung = 0;
    checkupdate();
    updatepruefung = 1;
    adresse("");
    checkupdate();
    adresse("http://example.org/v.html");
    checkupdate();
    EXPECT_TRUE(abrufe.empty());

    adresse("https://example.org/v.html");
    // The answer has to be ready before the call, because the question comes up inside
    // checkupdate.
    boxen.answer(platform::MsgResult::No);
    checkupdate();
    ASSERT_EQ(abrufe.size(), 1u);
    EXPECT_EQ(abrufe[0], QStringLiteral("https://example.org/v.html"));
    ASSERT_TRUE(boxen.anyAsked());
    EXPECT_TRUE(boxen.asked().back().text.contains(QStringLiteral("Version 5.06")));
}

TEST_F(Updatelauf, TheAboutBoxKeepsTheSwitch) {
    updatepruefung = 0;
    Tinfo info;
    info.show();
    auto* box = info.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
    EXPECT_FALSE(info.findChild<QLabel*>(QStringLiteral("Label3"))->isVisible());  // no address
    box->setChecked(true);
    QTest::mouseClick(info.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(updatepruefung, 1);
    EXPECT_EQ(eingabepause, 1);

    // The switch reaches the settings and comes back from them.
    TZeichenhilfen z;
    ASSERT_TRUE(zeichenhilfenspeichern(z));
    // Set back to 0 so that the 1 expected below can come only from loading, not from the value
    // left by the click.
    updatepruefung = 0;
    ASSERT_TRUE(zeichenhilfenladen(z));
    EXPECT_EQ(updatepruefung, 1);
    EXPECT_TRUE(inilesen().contains("automatisch=1"));
}

}  // namespace

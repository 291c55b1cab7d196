// Qt's own dialogs speak German like the rest of the program, whatever the
// system's locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

namespace {

TEST(Uebersetzung, QtsFileDialogShowsGermanButtons) {
    QFileDialog d(nullptr, QStringLiteral("Zeichnung öffnen"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    auto* knoepfe = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(knoepfe, nullptr);
    QStringList texte;
    for (QAbstractButton* b : knoepfe->buttons()) texte << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(texte.contains(QStringLiteral("Abbrechen"))) << texte.join(u'|').toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Öffnen"))) << texte.join(u'|').toStdString();
}

}  // namespace

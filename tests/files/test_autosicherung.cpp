// Names of the automatic save and the backup copies, the recent-file list
// and the dialog filters: tables of cases on plain names, and the backup
// copy on real files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "files/autosicherung.h"
#include "files/oeffnenvorschau.h"

namespace {

void schreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// A missing file and an empty one both give an empty array, so this suits only comparisons with
// content that is not empty.
QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Autosicherung, SaveNamesEndInQNZ) {
    // Just a dot in the file name starts an extension; the one in the folder "/a 1.2" must not cut
    // the path. An extension that is already qnz keeps its case, any other becomes QNZ.
    const std::pair<const char*, const char*> faelle[] = {
        {"/a/plan.dxf", "/a/plan.QNZ"},       {"/a/plan", "/a/plan.QNZ"},
        {"/a/plan.ab", "/a/plan.QNZ"},        {"/a/plan.qnz", "/a/plan.qnz"},
        {"/a/plan.QNZ", "/a/plan.QNZ"},       {"/a 1.2/plan", "/a 1.2/plan.QNZ"},
        {"/a 1.2/haus.x", "/a 1.2/haus.QNZ"},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(zeichnungsendungerzwingen(ein), aus) << ein;
}

TEST(Autosicherung, SaveAsProposalKeepsTheFolder) {
    // Unlike the save names above, the proposal turns an upper-case QNZ into lower case. An empty
    // name stays empty and does not become ".qnz".
    EXPECT_EQ(speichernunterVorschlag("/Plaene 1.2/haus.QNZ"), "/Plaene 1.2/haus.qnz");
    EXPECT_EQ(speichernunterVorschlag("/Plaene 1.2/haus.BAK"), "/Plaene 1.2/haus.qnz");
    EXPECT_EQ(speichernunterVorschlag("/Plaene 1.2/haus"), "/Plaene 1.2/haus.qnz");
    EXPECT_EQ(speichernunterVorschlag(""), "");
}

TEST(Autosicherung, AutosaveAndBackupNames) {
    // The backup folder counts only if the flag is set and the folder is not empty. In the other
    // two cases the copy lies beside the drawing.
    EXPECT_EQ(autosavename("/Plaene/haus.QNZ", false, "/Sich"), "/Plaene/haus_autosave.QNZ");
    EXPECT_EQ(autosavename("/Plaene/haus.QNZ", true, ""), "/Plaene/haus_autosave.QNZ");
    const QString eigen = autosavename("/Plaene/haus.QNZ", true, "/Sich");
    // The part after "haus_autosave_" depends on the drawing's folder, so the test checks the
    // start and the end and leaves that part open.
    EXPECT_TRUE(eigen.startsWith("/Sich/haus_autosave_")) << eigen.toStdString();
    EXPECT_TRUE(eigen.endsWith(".QNZ"));
    // A slash at the end of the folder must not change the name, or one drawing would get two
    // copies.
    EXPECT_EQ(autosavename("/Plaene/haus.QNZ", true, "/Sich/"), eigen);
    // Two drawings of the same name from different folders keep their own
    // copies; the same drawing always gets the same one.
    EXPECT_NE(autosavename("/Andere/haus.QNZ", true, "/Sich"), eigen);
    EXPECT_EQ(autosavename("/Plaene/haus.QNZ", true, "/Sich"), eigen);

    EXPECT_EQ(sicherungsname("/Plaene/haus.QNZ"), "/Plaene/haus.BAK");
    EXPECT_EQ(sicherungsname("/Plaene/haus_autosave.QNZ"), "/Plaene/haus_autosave.BAK");
}

TEST(Autosicherung, BackupCopyReplacesAnOlderOneAndKeepsTheTarget) {
    QTemporaryDir d;
    const QString ziel = d.filePath("haus.QNZ");
    schreiben(ziel, "neu");
    // An older backup is already there, so the call has to replace it and not fail or keep it.
    schreiben(d.filePath("haus.BAK"), "ganz alt");
    QString backup;
    ASSERT_TRUE(sicherungskopieanlegen(ziel, backup));
    EXPECT_EQ(backup, d.filePath("haus.BAK"));
    EXPECT_EQ(lesen(backup), "neu");
    // The target must still exist afterwards, so the backup has to be a copy and not a renamed
    // target.
    EXPECT_EQ(lesen(ziel), "neu");
}

TEST(Autosicherung, RecentList) {
    using Liste = std::array<QString, 6>;
    struct Fall {
        Liste vorher;
        const char* name;
        Liste nachher;
    };
    // Names are compared without regard to case. A known name moves to the front in its new
    // spelling, and just the entries before its old place shift: "/e" and "/f" stay where they
    // were. A new name in a full list pushes out the last entry, here "/6".
    const Fall faelle[] = {
        {{}, "/a.qnz", {"/a.qnz"}},
        {{"/a", "/b", "/c", "/plan.qnz", "/e", "/f"},
         "/PLAN.QNZ",
         {"/PLAN.QNZ", "/a", "/b", "/c", "/e", "/f"}},
        {{"/a.qnz", "/b"}, "/A.QNZ", {"/a.qnz", "/b"}},  // entry 0 keeps its case
        {{"/1", "/2", "/3", "/4", "/5", "/6"}, "/7", {"/7", "/1", "/2", "/3", "/4", "/5"}},
        {{"/1", "/2"}, "/3", {"/3", "/1", "/2"}},
    };
    for (const Fall& c : faelle) {
        // The list is changed in place, so each case works on a copy.
        Liste l = c.vorher;
        ringspeichereintragen(l, c.name);
        EXPECT_EQ(l, c.nachher) << c.name;
    }
}

TEST(Autosicherung, LeftoversBesideTheProgram) {
    QTemporaryDir d;
    // Two names to delete and two that differ from them only in how suffix and extension are
    // paired: "_1" goes with png, the plain name with bkp.
    for (const char* n : {"zeichnen.bkp", "zeichnen_1.png", "zeichnen.png", "zeichnen_1.bkp"})
        schreiben(d.filePath(n), "x");
    programmresteloeschen(d.filePath("zeichnen"));
    EXPECT_FALSE(QFile::exists(d.filePath("zeichnen.bkp")));
    EXPECT_FALSE(QFile::exists(d.filePath("zeichnen_1.png")));
    EXPECT_TRUE(QFile::exists(d.filePath("zeichnen.png")));
    EXPECT_TRUE(QFile::exists(d.filePath("zeichnen_1.bkp")));
    programmresteloeschen(d.filePath("zeichnen"));  // missing files are fine
}

TEST(Autosicherung, DialogFilters) {
    // Label and pattern alternate between the bars, and each pair becomes one entry with its
    // patterns in brackets. Semicolons become spaces, and the one at the end must not leave an
    // empty pattern. Brackets already in a label stay.
    EXPECT_EQ(dateifilterumwandeln("Plan (*.PLA)|*.pla|Alle geeigneten Dateien|*.qnz;*.zei;"),
              (QStringList{"Plan (*.PLA) (*.pla)", "Alle geeigneten Dateien (*.qnz *.zei)"}));
    EXPECT_TRUE(dateifilterumwandeln("").isEmpty());
}

/*
 * Exercises file lookup without regard to case, the temporary folder of a run, the program and
 * writable folders and the cutting of a path, mostly on real directories. The folder settings and
 * the temporary folder outlive a single call, so the tests that change them clear them at the end.
 * These folders are returned with a trailing slash, which lets a file name be appended directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/folders.h"

using namespace platform;

namespace {
// Leaves an empty file at path. A failed ASSERT_TRUE returns from this helper only: the test is
// marked as failed, but its next lines still run.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}
}  // namespace

TEST(Folders, CaseInsensitiveLookup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.filePath("Linien.ini"));
    // This name and the next differ only in case, which takes a case-sensitive file system to keep
    // them apart. The exact lookups below show that an identical spelling beats a match by case.
    touch(dir.filePath("a.QSC"));
    touch(dir.filePath("a.qsc"));
    QDir(dir.path()).mkdir("Sub.dir");

    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "linien.INI"), dir.filePath("Linien.ini"));
    EXPECT_EQ(findFileCaseInsensitive(dir.path() + "/", "LINIEN.ini"), dir.filePath("Linien.ini"));
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "a.qsc"), dir.filePath("a.qsc"));
    EXPECT_EQ(findFileCaseInsensitive(dir.path(), "a.QSC"), dir.filePath("a.QSC"));
    // Neither file is spelled like this, so either one may be returned; the test only requires a
    // hit.
    EXPECT_FALSE(findFileCaseInsensitive(dir.path(), "A.Qsc").isEmpty());
    EXPECT_TRUE(findFileCaseInsensitive(dir.path(), "missing.ini").isEmpty());
    EXPECT_TRUE(findFileCaseInsensitive(dir.path(), "sub.DIR").isEmpty()) << "folders are no files";
    EXPECT_TRUE(findFileCaseInsensitive(dir.path(), "").isEmpty());
    EXPECT_TRUE(findFileCaseInsensitive(dir.filePath("nowhere"), "a.qsc").isEmpty());
}

TEST(Folders, TempFolderIsPrivateAndRemoved) {
    const QString folder = tempFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith('/'));
    EXPECT_EQ(tempFolder(), folder) << "one folder per run";
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask drops the file type bits, which st_mode carries as well; 0700 leaves access to the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, getuid());

    // With a file inside, the removal has to clear the contents too, since a plain rmdir fails on
    // a folder that isn't empty.
    touch(folder + "work.tmp");
    removeTempFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QString next = tempFolder();
    EXPECT_NE(next, folder);
    EXPECT_TRUE(QFileInfo(next).isDir());
    removeTempFolder();
}

TEST(Folders, ProgramAndWritableFolders) {
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + "/");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setProgramFolder(dir.path());
    EXPECT_EQ(programFolder(), dir.path() + "/");
    EXPECT_EQ(writableFolder(), dir.path() + "/");

    // Without a writable program folder, written files go to the user's config.
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString fallback = config.path() + "/quarnel/";
    // The folder "gone" doesn't exist, so it can't take files and the config folder steps in. The
    // config directory starts empty, so writableFolder must also create the subfolder.
    setProgramFolder(dir.filePath("gone"));
    EXPECT_EQ(writableFolder(), fallback);
    EXPECT_TRUE(QFileInfo(fallback).isDir());
    setProgramFolder(dir.path());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(dir.path()).isWritable()) {  // root may write anyway
        EXPECT_EQ(writableFolder(), fallback);
    }
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_CONFIG_HOME");

    // An explicit writable folder takes precedence over the program folder, although that one is
    // writable again by now.
    setWritableFolder(config.path());
    EXPECT_EQ(writableFolder(), config.path() + "/");
    setWritableFolder({});
    setProgramFolder({});
    EXPECT_EQ(programFolder(), QCoreApplication::applicationDirPath() + "/");
}

TEST(Folders, FolderPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\x\\y.qnz", "C:\\x\\"},
        {"y.qnz", ""},
        {"/home/u/a.qnz", "/home/u/"},
        {"C:\\x/y\\z.qnz", "C:\\x/y\\"},
        {"dir/", "dir/"},
        {"", ""},
        {"/", "/"},
    };
    // The cut comes after the last separator of either kind, so C:\x/y\z.qnz keeps its final
    // backslash; without a separator the result is empty.
    for (const auto& [path, folder] : cases) EXPECT_EQ(folderPart(path), folder) << path;
}

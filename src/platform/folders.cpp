/*
 * Works out the folders the program uses and looks names up in them. The program and writable
 * folders are computed on each call unless an override is set, and the writable one falls back on
 * the program folder's answer first. The temporary folder is the one result kept between calls,
 * until it is removed.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace platform {

namespace {

QString programOverride;
QString writableOverride;

// Guards tempDir, so that two threads asking for the first time at once share one folder.
std::mutex tempMutex;
std::unique_ptr<QTemporaryDir> tempDir;

// An empty path stays empty: as "/" it would make an empty override name the root instead of
// clearing it.
QString withSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

}  // namespace

QString programFolder() {
    if (!programOverride.isEmpty()) return programOverride;
    return withSlash(QCoreApplication::applicationDirPath());
}

void setProgramFolder(const QString& folder) {
    programOverride = withSlash(folder);
}

QString writableFolder() {
    if (!writableOverride.isEmpty()) return writableOverride;
    const QString program = programFolder();
    const QFileInfo info(program);
    if (info.isDir() && info.isWritable()) return program;
    const QString config =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quarnel/";
    QDir().mkpath(config);
    return config;
}

void setWritableFolder(const QString& folder) {
    writableOverride = withSlash(folder);
}

QString tempFolder() {
    std::lock_guard lock(tempMutex);
    if (!tempDir) {
        // QTemporaryDir makes the folder with a unique name and mode 0700.
        auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quarnel-XXXXXX");
        // tempDir is still null here, so the next call tries again.
        if (!dir->isValid()) return {};
        tempDir = std::move(dir);
    }
    return withSlash(tempDir->path());
}

void removeTempFolder() {
    std::lock_guard lock(tempMutex);
    tempDir.reset();
}

QString runtimeFolder() {
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (basis.isEmpty()) return {};
    const QString pfad = basis + QStringLiteral("/quarnel");
    QDir().mkpath(pfad);
    const QFileInfo info(pfad);
    // Only a folder of our own that nobody else can enter is used.
    constexpr QFile::Permissions fremd = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // This also catches a failed mkpath. The link test is separate because isDir() follows links,
    // and it comes before the mode is changed, which would act on the link's target.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) return {};
    // With a umask of 022 mkpath leaves 0755, so a new folder is narrowed to 0700 here.
    if (info.permissions() & fremd) {
        if (!QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadUser | QFile::WriteUser | QFile::ExeUser))
            return {};
    }
    return withSlash(pfad);
}

QString findFileCaseInsensitive(const QString& folder, const QString& name) {
    if (name.isEmpty()) return {};
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QString exact = dir.filePath(name);
    // A folder of that name does not count as a match.
    if (QFileInfo(exact).isFile()) return exact;
    // Sorted, so that several case variants give the same answer every time.
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    }
    return {};
}

QString folderPart(const QString& path) {
    // A missing separator gives -1, so the larger index is the last one present: "a/b\c" has 1 and
    // 3 and gives "a/b\".
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? QString() : path.left(cut + 1);
}

}  // namespace platform

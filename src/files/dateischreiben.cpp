#include "files/dateischreiben.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The seam's error for a step, else 0.
int eingespielt(Schreibschritt schritt) {
    return schreibfehlereinspielen ? schreibfehlereinspielen(schritt) : 0;
}

// ---- Names of the temporary files ------------------------------------------------------------

// ".qn", four hex digits of the target, four random ones, ".tmp".
constexpr char temppraefix[] = ".qn";
constexpr char tempendung[] = ".tmp";
constexpr std::size_t kopflaenge = 3 + 4;
constexpr std::size_t templaenge = kopflaenge + 4 + 4;

QByteArray hex4(std::uint16_t wert) {
    return QByteArray::number(wert, 16).rightJustified(4, '0');
}

// The target's part of the name: its file name hashed (FNV-1a folded to 16
// bits), the same in every run of the program.
std::uint16_t zielkennung(const QByteArray& dateiname) {
    std::uint32_t h = 2166136261u;
    for (const char c : dateiname) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::uint16_t>(h ^ (h >> 16));
}

// No lock of a shared generator: a save may run in a process just forked.
std::uint16_t zufall16() {
    std::uint16_t z = 0;
    if (::getrandom(&z, sizeof z, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof z)) return z;
    static std::uint32_t zaehler = 0;
    return static_cast<std::uint16_t>(std::uint32_t(::getpid()) * 40503u + ++zaehler * 2654435761u);
}

QByteArray tempname(const QByteArray& ordner, std::uint16_t kennung) {
    return ordner + '/' + temppraefix + hex4(kennung) + hex4(zufall16()) + tempendung;
}

bool hexziffer(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A name this writer gives the temporary files of the target with that head.
bool eigenertempname(const char* name, const QByteArray& kopf) {
    if (std::strlen(name) != templaenge || std::strncmp(name, kopf.constData(), kopflaenge) != 0)
        return false;
    for (std::size_t i = kopflaenge; i < kopflaenge + 4; ++i)
        if (!hexziffer(name[i])) return false;
    return std::strcmp(name + kopflaenge + 4, tempendung) == 0;
}

bool gleichedatei(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What killed saves of the target left: a regular file of this user under
// our name that no writer holds locked (a writer's lock ends with its
// process). A file under another name, another user's, or one in use stays.
void resteentfernen(const QByteArray& ordner, std::uint16_t kennung) {
    DIR* d = ::opendir(ordner.constData());
    if (!d) return;
    const QByteArray kopf = QByteArray(temppraefix) + hex4(kennung);
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (!eigenertempname(e->d_name, kopf)) continue;
        constexpr int art = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(dfd, e->d_name, O_RDONLY | art);
        if (fd < 0) fd = ::openat(dfd, e->d_name, O_WRONLY | art);
        if (fd < 0) continue;
        struct stat offen {
        }, jetzt{};
        if (::fstat(fd, &offen) == 0 && S_ISREG(offen.st_mode) && offen.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, e->d_name, &jetzt, AT_SYMLINK_NOFOLLOW) == 0 &&
            gleichedatei(offen, jetzt))
            ::unlinkat(dfd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(d);
}

// ---- Writing ----------------------------------------------------------------------------------

// A new named temporary file, locked while it is written. A save that runs
// at the same time may have taken it for a leftover between its creation
// and the lock: then it is gone and another name is tried.
int benannteanlegen(const QByteArray& ordner, std::uint16_t kennung, QByteArray& name) {
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = tempname(ordner, kennung);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // A file system without locks keeps the file unlocked: no leftover
        // on it is ever taken for stale.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat offen {
        }, jetzt{};
        if (::fstat(fd, &offen) == 0 && ::lstat(name.constData(), &jetzt) == 0 &&
            gleichedatei(offen, jetzt))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// File systems that have no unnamed files answer with one of these.
bool ohneunbenannte(int fehler) {
    return fehler == EOPNOTSUPP || fehler == EISDIR || fehler == EINVAL;
}

// Gives the complete unnamed file a fresh hidden name in its folder. Through
// /proc as every user may; without /proc only a privileged process can.
bool benennen(int fd, const QByteArray& ordner, std::uint16_t kennung, QByteArray& name) {
    char pfad[40];
    std::snprintf(pfad, sizeof pfad, "/proc/self/fd/%d", fd);
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = tempname(ordner, kennung);
        if (::linkat(AT_FDCWD, pfad, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno == EEXIST) continue;
        if (::linkat(fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) continue;
        break;
    }
    name.clear();
    return false;
}

bool allesschreiben(int fd, const QByteArray& daten) {
    const char* p = daten.constData();
    qsizetype rest = daten.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<std::size_t>(rest));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

struct Ziel {
    QByteArray pfad, ordner;
    std::uint16_t kennung = 0;
    bool vorhanden = false;
    mode_t modus = 0;
};

enum class Ausgang { fertig, fehler, ohnenamen };

// One write of the whole content; ohnenamen when the file system cannot
// give an unnamed file (or its name), which the caller then writes named.
Ausgang schreiben(const Ziel& z, const QByteArray& daten, bool unbenannt, int& fehler) {
    const auto scheitern = [&fehler](int nummer) {
        fehler = nummer;
        return Ausgang::fehler;
    };
    if (const int e = eingespielt(Schreibschritt::anlegen)) return scheitern(e);
    QByteArray temp;
    int fd = -1;
    if (unbenannt) {
        fd = ::open(z.ordner.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) return ohneunbenannte(errno) ? Ausgang::ohnenamen : scheitern(errno);
        // Locked before it gets its name, as a named one is.
        ::flock(fd, LOCK_EX | LOCK_NB);
    } else {
        fd = benannteanlegen(z.ordner, z.kennung, temp);
        if (fd < 0) return scheitern(errno);
    }
    // The file goes, its name too once it has one.
    const auto abbrechen = [&](int nummer) {
        ::close(fd);
        if (!temp.isEmpty()) ::unlink(temp.constData());
        return scheitern(nummer);
    };
    if (z.vorhanden) ::fchmod(fd, z.modus);
    if (const int e = eingespielt(Schreibschritt::schreiben)) return abbrechen(e);
    if (!allesschreiben(fd, daten)) return abbrechen(errno);
    if (const int e = eingespielt(Schreibschritt::sichern)) return abbrechen(e);
    if (::fsync(fd) != 0) return abbrechen(errno);
    // A link cannot replace a file: the complete file gets a fresh name,
    // which the rename then puts over the target.
    if (unbenannt && !benennen(fd, z.ordner, z.kennung, temp)) {
        ::close(fd);
        return Ausgang::ohnenamen;
    }
    if (const int e = eingespielt(Schreibschritt::ersetzen)) return abbrechen(e);
    // The lock holds until the name is gone, so no other save takes the
    // file for a leftover.
    if (::rename(temp.constData(), z.pfad.constData()) != 0) return abbrechen(errno);
    ::close(fd);  // the content is on the disk since the fsync
    // The new name itself must reach the disk too.
    const int dir = ::open(z.ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Ausgang::fertig;
}

}  // namespace

QString schreibfehlertext(int fehler) {
    switch (fehler) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("Der Datenträger ist voll.");
        case EACCES:
        case EPERM:
            return QStringLiteral("Keine Berechtigung, in diesen Ordner zu schreiben.");
        case EROFS:
            return QStringLiteral("Der Datenträger ist schreibgeschützt.");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Der Ordner ist nicht vorhanden.");
        default:
            return QStringLiteral("Die Datei konnte nicht geschrieben werden (Systemmeldung: %1).")
                .arg(QString::fromLocal8Bit(std::strerror(fehler)));
    }
}

bool dateiersetzen(const QString& name, const QByteArray& daten, QString& grund) {
    if (name.isEmpty()) {
        grund = QStringLiteral("Es ist kein Dateiname angegeben.");
        return false;
    }
    QFileInfo info(name);
    // A link is kept: its target gets the new content.
    if (info.isSymLink() && !info.symLinkTarget().isEmpty()) info = QFileInfo(info.symLinkTarget());
    if (info.isDir()) {
        grund = name + QStringLiteral(" ist ein Ordner.");
        return false;
    }
    Ziel z;
    z.pfad = QFile::encodeName(info.absoluteFilePath());
    z.ordner = QFile::encodeName(info.absolutePath());
    z.kennung = zielkennung(QFile::encodeName(info.fileName()));

    // The old file's write protection holds even for a user the system
    // would let replace it.
    struct stat alt {};
    z.vorhanden = ::stat(z.pfad.constData(), &alt) == 0;
    z.modus = alt.st_mode & 07777;
    if (z.vorhanden && ((alt.st_mode & 0222) == 0 || ::access(z.pfad.constData(), W_OK) != 0)) {
        grund = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }

    resteentfernen(z.ordner, z.kennung);
    int fehler = 0;
    Ausgang a = Ausgang::ohnenamen;
    if (!unbenanntedateiaus) a = schreiben(z, daten, true, fehler);
    if (a == Ausgang::ohnenamen) a = schreiben(z, daten, false, fehler);
    if (a == Ausgang::fertig) return true;
    grund = schreibfehlertext(fehler);
    return false;
}

#include "files/dateischreiben.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace {

// The seam's error for a step, else 0.
int eingespielt(Schreibschritt schritt) {
    return schreibfehlereinspielen ? schreibfehlereinspielen(schritt) : 0;
}

// A free short name in the folder: ".qn" and eight random hex digits.
int temporaeranlegen(const QByteArray& ordner, QByteArray& name) {
    for (int versuch = 0; versuch < 100; ++versuch) {
        name =
            ordner + "/.qn" +
            QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0') +
            ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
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
    const QByteArray ziel = QFile::encodeName(info.absoluteFilePath());
    const QByteArray ordner = QFile::encodeName(info.absolutePath());

    // The old file's write protection holds even for a user the system
    // would let replace it.
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.constData(), &alt) == 0;
    if (vorhanden && ((alt.st_mode & 0222) == 0 || ::access(ziel.constData(), W_OK) != 0)) {
        grund = QStringLiteral("Die Datei ist schreibgeschützt.");
        return false;
    }

    const auto fehler = [&](int nummer) {
        grund = schreibfehlertext(nummer);
        return false;
    };
    if (const int e = eingespielt(Schreibschritt::anlegen)) return fehler(e);
    QByteArray temp;
    const int fd = temporaeranlegen(ordner, temp);
    if (fd < 0) return fehler(errno);
    const auto abbrechen = [&](int nummer) {
        ::close(fd);
        ::unlink(temp.constData());
        return fehler(nummer);
    };
    if (vorhanden) ::fchmod(fd, alt.st_mode & 07777);
    if (const int e = eingespielt(Schreibschritt::schreiben)) return abbrechen(e);
    if (!allesschreiben(fd, daten)) return abbrechen(errno);
    if (const int e = eingespielt(Schreibschritt::sichern)) return abbrechen(e);
    if (::fsync(fd) != 0) return abbrechen(errno);
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        return fehler(e);
    }
    const auto entfernen = [&](int nummer) {
        ::unlink(temp.constData());
        return fehler(nummer);
    };
    if (const int e = eingespielt(Schreibschritt::ersetzen)) return entfernen(e);
    if (::rename(temp.constData(), ziel.constData()) != 0) return entfernen(errno);
    // The new name itself must reach the disk too.
    const int dir = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

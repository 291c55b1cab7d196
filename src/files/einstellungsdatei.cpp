/*
 * Finds the user's settings file and reads and writes typed values in it. The path is put together
 * from the program's name, the user and a folder that the command line can set. An
 * Einstellungsdatei loads that file when constructed; the write methods change ini_, and speichern
 * saves it to the same path. Readers fall back to the caller's default for a missing key, and some
 * count unreadable values in the shared einstellungsfehler.
 */
#include "files/einstellungsdatei.h"

#include <pwd.h>
#include <unistd.h>
#include <QFileInfo>
#include <QLocale>

#include "model/benutzerkoordinaten.h"
#include "platform/folders.h"

QString benutzernameholen() {
    const passwd* pw = getpwuid(geteuid());
    if (pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString inidateinameholen() {
    // The arguments are searched on the first call alone, so programmargumente must be filled
    // before it. The last "-i" wins; one with nothing after it leaves the folder empty, and
    // platform::writableFolder() is used below.
    if (inidateinamezaehler++ == 0) {
        for (int i = 0; i < programmargumente.size(); ++i) {
            if (programmargumente[i].toLower() != QLatin1String("-i")) continue;
            einstellungsordner =
                i + 1 < programmargumente.size() ? programmargumente[i + 1] : QString();
        }
        // A Linux folder given without its closing "/" still means that folder.
        if (!einstellungsordner.isEmpty() && !einstellungsordner.endsWith(QLatin1Char('/')))
            einstellungsordner += QLatin1Char('/');
    }
    if (programmdatei.isEmpty()) return {};
    const QString name = QFileInfo(programmdatei).fileName();
    const QString benutzer = benutzernameholen();
    // Program "prog" and user "anna" give "prog_anna.ini", so users sharing a folder keep separate
    // settings.
    const QString datei = benutzer.isEmpty()
                              ? name + QStringLiteral(".ini")
                              : name + QLatin1Char('_') + benutzer + QStringLiteral(".ini");
    const QString ordner =
        einstellungsordner.isEmpty() ? platform::writableFolder() : einstellungsordner;
    return ordner + datei;
}

namespace {

QLocale zahlenformat() {
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

bool ganzzahl(QString text, long long& wert) {
    text = text.trimmed();
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        wert = text.mid(2).toLongLong(&ok, 16);
    else
        wert = text.toLongLong(&ok, 10);
    return ok;
}

}  // namespace

QString realtext(double wert) {
    // Fifteen significant digits keep 0.1 short instead of showing its binary rounding; the
    // decimal sign is that of the default locale.
    return zahlenformat().toString(wert, 'g', 15);
}

Einstellungsdatei::Einstellungsdatei() : pfad_(inidateinameholen()) {
    if (!pfad_.isEmpty()) ini_ = platform::IniFile::load(pfad_);
}

std::uint8_t Einstellungsdatei::lesebool(const QString& s, const QString& k, bool standard) const {
    // Any number but 0 counts as true; unreadable text gives the default.
    return leseint(s, k, standard ? 1 : 0) != 0 ? 1 : 0;
}

int Einstellungsdatei::leseint(const QString& s, const QString& k, int standard) const {
    if (!ini_.contains(s, k)) return standard;
    long long v = 0;
    // The range covers signed and unsigned 32-bit notation. Values above INT32_MAX wrap in the
    // cast: "0xFFFFFFFF" is read as 4294967295 and returned as -1.
    if (!ganzzahl(ini_.value(s, k), v) || v < INT32_MIN || v > UINT32_MAX) return standard;
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

int Einstellungsdatei::lesestrikt(const QString& s, const QString& k, int standard,
                                  bool* fehlerhaft) const {
    if (fehlerhaft) *fehlerhaft = false;
    if (!ini_.contains(s, k)) return standard;
    bool ok = false;
    // Decimal only, and within int: "0x10", which leseint reads as 16, is an error here. A missing
    // key is none.
    const int v = ini_.value(s, k).trimmed().toInt(&ok, 10);
    if (!ok) {
        if (fehlerhaft) *fehlerhaft = true;
        ++einstellungsfehler;
        return standard;
    }
    return v;
}

double Einstellungsdatei::lesereal(const QString& s, const QString& k, double standard) const {
    if (!ini_.contains(s, k)) return standard;
    const QString text = ini_.value(s, k);
    // A key that is present but empty means 0, not the default, and is not counted as an error.
    if (text.isEmpty()) return 0.0;
    try {
        return zahllesen(text);
    } catch (...) {
        ++einstellungsfehler;
        return standard;
    }
}

QString Einstellungsdatei::lesetext(const QString& s, const QString& k,
                                    const QString& standard) const {
    return ini_.value(s, k, standard);
}

void Einstellungsdatei::schreibebool(const QString& s, const QString& k, bool wert) {
    ini_.setValue(s, k, wert ? QStringLiteral("1") : QStringLiteral("0"));
}

void Einstellungsdatei::schreibeint(const QString& s, const QString& k, long long wert) {
    ini_.setValue(s, k, QString::number(wert));
}

void Einstellungsdatei::schreibereal(const QString& s, const QString& k, double wert) {
    ini_.setValue(s, k, realtext(wert));
}

void Einstellungsdatei::schreibetext(const QString& s, const QString& k, const QString& wert) {
    ini_.setValue(s, k, wert);
}

bool Einstellungsdatei::speichern() {
    // The path is empty when programmdatei was not set at construction; nothing is written then.
    if (pfad_.isEmpty()) return false;
    return ini_.save(pfad_);
}

#include "render/schraffurneu.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "model/attribute.h"
#include "model/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/registry.h"

namespace {

constexpr qint64 groesstedatei = 1 << 20;  // pattern files and the old ini are tiny
const QString endung = QStringLiteral(".QSC");

QString klammern() {
    return QStringLiteral("()");
}

bool enthaeltkennzahl(const QString& name) {
    return !schraffurkennzahl.isEmpty() && name.contains(schraffurkennzahl);
}

// ---- Lists of values, each followed by ";" ---------------------------------------

// The items of a list: the text up to each ";", and a last item not followed
// by one (the old ini may end a list without it).
QStringList listenteile(const QString& text) {
    QStringList teile = text.split(u';');
    if (teile.last().isEmpty()) teile.removeLast();
    return teile;
}

// Sets every cell to 0, then stores the items that are integers.
template <std::size_t N>
std::array<int, N> intlistelesen(const QString& text) {
    std::array<int, N> zellen{};
    const QStringList teile = listenteile(text);
    for (int i = 0; i < teile.size() && i < static_cast<int>(N); ++i) {
        int wert = 0;
        if (ganzzahllesen(teile[i], wert)) zellen[static_cast<std::size_t>(i)] = wert;
    }
    return zellen;
}

// Reads the items into the cells from the first; an empty item is 0, an item
// that is no number throws Konvertierungsfehler. Cells without an item keep
// their values.
template <std::size_t N>
void zahlenlistelesen(const QString& text, std::array<double, N>& zellen) {
    const QStringList teile = listenteile(text);
    for (int i = 0; i < teile.size() && i < static_cast<int>(N); ++i)
        zellen[static_cast<std::size_t>(i)] = textzuzahl(teile[i].trimmed());
}

QString intlisteschreiben(const std::vector<int>& werte) {
    QString text;
    for (int w : werte) text += QString::number(w) + u';';
    return text;
}

// Two decimals in fixed notation after rounding to 7 significant digits, the
// locale's separator; beyond 7 integer digits the exponent form.
QString zahltext(double wert) {
    char puffer[64];
    if (!std::isfinite(wert)) wert = 0.0;
    if (std::fabs(wert) >= 1e7) {
        std::snprintf(puffer, sizeof puffer, "%.6E", wert);
    } else {
        std::snprintf(puffer, sizeof puffer, "%.6e", wert);
        double gerundet = std::strtod(puffer, nullptr);
        std::snprintf(puffer, sizeof puffer, "%.2f", gerundet);
        if (QByteArray(puffer) == "-0.00") std::snprintf(puffer, sizeof puffer, "0.00");
    }
    QString t = QString::fromLatin1(puffer);
    t.replace(u'.', dezimaltrenner());
    return t;
}

QString zahlenlisteschreiben(const std::vector<double>& werte) {
    QString text;
    for (double w : werte) text += zahltext(w) + u';';
    return text;
}

// ---- Whole small files -----------------------------------------------------------

// The file's bytes; false when it cannot be read or is too large to be ours.
bool dateilesen(const QString& pfad, QByteArray& inhalt) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    if (datei.size() > groesstedatei) return false;
    inhalt = datei.readAll();
    return datei.error() == QFileDevice::NoError;
}

// Lines ended by CR LF, CR or LF.
QStringList zeilen(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList liste = t.split(u'\n');
    if (!liste.isEmpty() && liste.last().isEmpty()) liste.removeLast();
    return liste;
}

// ---- The old settings file --------------------------------------------------------

// Profile file semantics: sections and keys case-insensitive, the first match
// wins, blanks around keys and values dropped, a quoted value unquoted.
class Altesini {
public:
    explicit Altesini(const QString& pfad) {
        QByteArray inhalt;
        if (dateilesen(pfad, inhalt)) einlesen(platform::fromCp1252(inhalt));
    }

    QStringList schluessel(const QString& abschnitt) const {
        QStringList namen;
        if (const Abschnitt* a = finden(abschnitt))
            for (const auto& [k, w] : a->werte) namen.append(k);
        return namen;
    }

    QString lesen(const QString& abschnitt, const QString& schluessel,
                  const QString& vorgabe) const {
        if (const Abschnitt* a = finden(abschnitt))
            for (const auto& [k, w] : a->werte)
                if (k.compare(schluessel, Qt::CaseInsensitive) == 0) return w;
        return vorgabe;
    }

private:
    struct Abschnitt {
        QString name;
        std::vector<std::pair<QString, QString>> werte;
    };

    void einlesen(const QString& text) {
        for (const QString& roh : zeilen(text)) {
            const QString zeile = roh.trimmed();
            if (zeile.startsWith(u'[')) {
                const int ende = zeile.indexOf(u']');
                abschnitte_.push_back({zeile.mid(1, ende < 0 ? -1 : ende - 1).trimmed(), {}});
                continue;
            }
            const int gleich = zeile.indexOf(u'=');
            if (abschnitte_.empty() || gleich <= 0 || zeile.startsWith(u';')) continue;
            QString wert = zeile.mid(gleich + 1).trimmed();
            if (wert.size() >= 2 && (wert.front() == u'"' || wert.front() == u'\'') &&
                wert.back() == wert.front())
                wert = wert.mid(1, wert.size() - 2);
            abschnitte_.back().werte.emplace_back(zeile.left(gleich).trimmed(), wert);
        }
    }

    const Abschnitt* finden(const QString& name) const {
        for (const Abschnitt& a : abschnitte_)
            if (a.name.compare(name, Qt::CaseInsensitive) == 0) return &a;
        return nullptr;
    }

    std::vector<Abschnitt> abschnitte_;
};

const QString namensabschnitt = QStringLiteral("Schraffur-Namen");
const QString altesmuster = QStringLiteral("Windows-Standard 1");

// ---- File names ------------------------------------------------------------------

// Folder and stem of a pattern's file by the naming rule; loading looks for
// the installation number first and takes patterns of other installations
// from the drawings' folder.
QString schraffurpfad(const QString& name, bool laden) {
    if (enthaeltkennzahl(name)) return schraffurordner + schraffurdateiname(name) + endung;
    if (name.contains(klammern())) {
        const QString& ordner = laden ? zeichnungsschraffurordner : schraffurordner;
        return ordner + schraffurdateiname(name) + endung;
    }
    return schraffurordner + schraffurdateiname(name + klammern() + schraffurkennzahl) + endung;
}

// The existing file of that name, ignoring case; empty when there is none.
QString vorhandenedatei(const QString& pfad) {
    return platform::findFileCaseInsensitive(platform::folderPart(pfad),
                                             QFileInfo(pfad).fileName());
}

}  // namespace

// ---- Folders and the installation number ------------------------------------------------

void schraffurordner_init() {
    const QString basis = platform::writableFolder() + QStringLiteral("Schraffuren/");
    schraffurordner = basis + QStringLiteral("Standard/");
    zeichnungsschraffurordner = basis + QStringLiteral("Zeichnung/");
}

QString schraffurkennzahlpruefen(const QString& gelesen) {
    bool ok = false;
    const qlonglong zahl = gelesen.toLongLong(&ok, 10);
    if (!ok) return {};
    if (gelesen == QStringLiteral("999999") || zahl > 99999999)
        return QString::number(10000000 + QRandomGenerator::global()->bounded(88888888));
    return gelesen;
}

QString schraffurdateiname(const QString& name) {
    QString stamm = name.left(200);
    clrschraffurbezeichnung(stamm);
    for (QChar& c : stamm) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("<>:\"|/\\?*").contains(c))
            c = u'-';
    }
    while (stamm.toUtf8().size() > 200) stamm.chop(1);
    if (stamm.isEmpty() || stamm == QStringLiteral(".") || stamm == QStringLiteral(".."))
        stamm = QStringLiteral("_");
    return stamm;
}

// ---- TMBSchraffur ----------------------------------------------------------------

TMBSchraffur::TMBSchraffur() : bezeichnung(QStringLiteral("<Keine Angaben>")) {
    constexpr std::array<int, 7> winkel{0, 0, 45, 90, 135, 30, 30};
    for (int d = 1; d <= 6; ++d) richtung[d].winkel = winkel[d];
}

void TMBSchraffur::zuruecksetzen(const QString& name) {
    constexpr std::array<int, 7> winkel{0, 0, 45, 90, 135, 30, 60};
    constexpr std::array<std::uint8_t, 7> stifte{0, 0, 1, 2, 3, 3, 3};
    bezeichnung = name;
    massstab = 0;
    for (int d = 1; d <= 6; ++d) {
        richtung[d] = Tschraffurrichtung{};
        richtung[d].winkel = winkel[d];
        for (int k = 1; k <= 5; ++k) richtung[d].linie[k].stift = stifte[d];
    }
}

namespace {

// The four list lines of one direction, or the fields from them.
template <class T, class F>
std::vector<T> feld(const Tschraffurrichtung& r, F f) {
    std::vector<T> werte;
    for (int k = 1; k <= 5; ++k) werte.push_back(static_cast<T>(f(r.linie[k])));
    return werte;
}

QString mustertext(const TMBSchraffur& s) {
    QStringList z;
    z << QString::number(s.massstab);
    std::vector<int> winkel;
    for (int d = 1; d <= 6; ++d) winkel.push_back(s.richtung[d].winkel);
    z << intlisteschreiben(winkel);
    for (int d = 1; d <= 6; ++d) {
        const Tschraffurrichtung& r = s.richtung[d];
        z << intlisteschreiben(feld<int>(r, [](auto& l) { return l.aktiv; }));
        z << zahlenlisteschreiben(feld<double>(r, [](auto& l) { return l.abstand; }));
        z << intlisteschreiben(feld<int>(r, [](auto& l) { return l.art; }));
        z << intlisteschreiben(feld<int>(r, [](auto& l) { return l.stift; }));
    }
    return z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// Byte-sized fields keep the low byte of what was read.
template <class G>
void bytesetzen(Tschraffurrichtung& r, const QString& text, G g) {
    const auto werte = intlistelesen<5>(text);
    for (int k = 1; k <= 5; ++k) g(r.linie[k]) = static_cast<std::uint8_t>(werte[k - 1]);
}

void abstaendesetzen(Tschraffurrichtung& r, const QString& text) {
    std::array<double, 5> werte{};
    for (int k = 1; k <= 5; ++k) werte[k - 1] = r.linie[k].abstand;
    zahlenlistelesen(text, werte);
    for (int k = 1; k <= 5; ++k) r.linie[k].abstand = werte[k - 1];
}

void winkelsetzen(TMBSchraffur& s, const QString& text) {
    const auto werte = intlistelesen<6>(text);
    for (int d = 1; d <= 6; ++d) s.richtung[d].winkel = werte[d - 1];
}

// One direction from its four list texts. Throws on a damaged distance.
void richtunglesen(Tschraffurrichtung& r, const QString& aktiv, const QString& abstand,
                   const QString& art, const QString& stift) {
    bytesetzen(r, aktiv, [](Tschraffurlinie& l) -> std::uint8_t& { return l.aktiv; });
    abstaendesetzen(r, abstand);
    bytesetzen(r, art, [](Tschraffurlinie& l) -> std::uint8_t& { return l.art; });
    bytesetzen(r, stift, [](Tschraffurlinie& l) -> std::uint8_t& { return l.stift; });
}

}  // namespace

bool TMBSchraffur::speichern() {
    if (!bezeichnung.contains(klammern())) clrschraffurbezeichnung(bezeichnung);
    QString pfad = schraffurpfad(bezeichnung, false);
    if (const QString alt = vorhandenedatei(pfad); !alt.isEmpty()) pfad = alt;
    if (!QDir().mkpath(platform::folderPart(pfad))) return false;
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly)) return false;
    const QByteArray inhalt = platform::toCp1252(mustertext(*this));
    if (datei.write(inhalt) != inhalt.size()) {
        datei.cancelWriting();
        return false;
    }
    return datei.commit();
}

bool TMBSchraffur::laden(const QString& name) {
    const QString pfad = vorhandenedatei(schraffurpfad(name, true));
    if (pfad.isEmpty() || QFileInfo(pfad).size() == 0) return false;
    QByteArray inhalt;
    if (!dateilesen(pfad, inhalt) || inhalt.isEmpty()) return false;
    QStringList z = zeilen(platform::fromCp1252(inhalt));
    while (z.size() < 26) z.append(QString());
    // Read into a copy, so that a damaged file leaves this pattern whole.
    TMBSchraffur neu = *this;
    neu.bezeichnung = name;
    try {
        if (int wert = 0; ganzzahllesen(z[0], wert)) neu.massstab = static_cast<std::uint8_t>(wert);
        winkelsetzen(neu, z[1]);
        for (int d = 1; d <= 6; ++d) {
            const int a = 2 + 4 * (d - 1);
            richtunglesen(neu.richtung[d], z[a], z[a + 1], z[a + 2], z[a + 3]);
        }
    } catch (const Konvertierungsfehler&) {
        return false;
    }
    *this = std::move(neu);
    return true;
}

void TMBSchraffur::loeschen(const QString& name) {
    const QString pfad = vorhandenedatei(schraffurpfad(name, false));
    if (!pfad.isEmpty()) QFile::remove(pfad);
}

bool TMBSchraffur::iniladen(const QString& name) {
    if (inipfad.isEmpty() || name.isEmpty()) return false;
    const Altesini ini(inipfad);
    QString muster = name;
    if (!ini.schluessel(namensabschnitt).contains(name, Qt::CaseInsensitive)) muster = altesmuster;
    const auto wert = [&](const QString& schluessel, const char* vorgabe) {
        return ini.lesen(muster, schluessel, QString::fromLatin1(vorgabe));
    };
    TMBSchraffur neu = *this;
    neu.bezeichnung = muster;
    try {
        int skala = 0;
        neu.massstab = ganzzahllesen(wert(QStringLiteral("Masstab"), "0"), skala)
                           ? static_cast<std::uint8_t>(skala)
                           : 0;
        winkelsetzen(neu, wert(QStringLiteral("Richtung"), "0;45;90;135;30;60;"));
        for (int d = 1; d <= 6; ++d) {
            const QString n = QString::number(d);
            richtunglesen(neu.richtung[d], wert(QStringLiteral("Aktiv") + n, "0;0;0;0;0;"),
                          wert(QStringLiteral("Abstand") + n, "1,50;5,00;5,00;5,00;5,00;"),
                          wert(QStringLiteral("Art") + n, "0;0;0;0;0;"),
                          wert(QStringLiteral("Stiftdicke") + n, "1;0;0;0;0;"));
        }
    } catch (const Konvertierungsfehler&) {
        return false;
    }
    *this = std::move(neu);
    return true;
}

// ---- Start-up work on the hatch folders ---------------------------------------------

namespace {

// Converts every pattern of the old file; it is renamed only when all of
// them were written, so a failed conversion is offered again next time.
void altesinikonvertieren() {
    const QString ordner = platform::writableFolder();
    const QString ini = platform::findFileCaseInsensitive(ordner, QStringLiteral("schraffur.ini"));
    if (ini.isEmpty()) return;
    const auto antwort = platform::showMessage(
        platform::MsgIcon::Question,
        QStringLiteral("Soll die vorhanden Schraffur.ini konvertiert werden?"),
        platform::MsgButtons::YesNo);
    if (antwort != platform::MsgResult::Yes) return;
    bool geschrieben = true;
    for (const QString& name : Altesini(ini).schluessel(namensabschnitt)) {
        TMBSchraffur muster;
        muster.inipfadsetzen(ini);
        if (muster.iniladen(name) && !muster.speichern()) geschrieben = false;
    }
    if (!geschrieben) return;
    const QString alt = platform::findFileCaseInsensitive(ordner, QStringLiteral("schraffur.old"));
    if (!alt.isEmpty()) QFile::remove(alt);
    QFile::rename(ini, ordner + QStringLiteral("schraffur.old"));
}

bool istmusterdatei(const QString& dateiname) {
    return dateiname.size() > endung.size() && dateiname.endsWith(endung, Qt::CaseInsensitive);
}

// Renames unless a file of the new name is there already.
void umbenennen(const QDir& ordner, const QString& alt, const QString& neu) {
    if (alt == neu || QFileInfo::exists(ordner.filePath(neu))) return;
    QFile::rename(ordner.filePath(alt), ordner.filePath(neu));
}

// Every pattern file gets the name that loading computes for it.
void namenangleichen(const QString& pfad) {
    const QDir ordner(pfad);
    for (const QString& datei : ordner.entryList(QDir::Files, QDir::Name)) {
        if (!istmusterdatei(datei)) continue;
        umbenennen(ordner, datei, schraffurdateiname(datei.chopped(endung.size())) + endung);
    }
}

// Own patterns: tiny files go, and patterns without an installation number
// get this one.
void eigenemusterkennzeichnen(const QString& pfad) {
    const QDir ordner(pfad);
    for (const QString& datei : ordner.entryList(QDir::Files, QDir::Name)) {
        if (!istmusterdatei(datei)) continue;
        if (QFileInfo(ordner.filePath(datei)).size() < 10) {
            QFile::remove(ordner.filePath(datei));
            continue;
        }
        const QString stamm = datei.chopped(endung.size());
        if (schraffurkennzahl.isEmpty() || enthaeltkennzahl(stamm) || stamm.contains(klammern()))
            continue;
        const QString neu = schraffurdateiname(stamm + klammern() + schraffurkennzahl) + endung;
        QFile::remove(ordner.filePath(neu));
        QFile::rename(ordner.filePath(datei), ordner.filePath(neu));
    }
}

QString bibliotheksendung() {
    return klammern() + schraffurbibliothekskennzahl + endung;
}

// The shipped patterns: file name and bytes, sorted by name.
std::vector<std::pair<QString, QByteArray>> bibliothekslesen(const QDir& ordner) {
    std::vector<std::pair<QString, QByteArray>> muster;
    for (const QString& datei : ordner.entryList(QDir::Files, QDir::Name)) {
        if (!bibliotheksschraffur(datei)) continue;
        QByteArray inhalt;
        if (dateilesen(ordner.filePath(datei), inhalt) && inhalt.size() >= 10)
            muster.emplace_back(datei, inhalt);
    }
    return muster;
}

void bibliothekseinrichten() {
    const QDir quelle(platform::programFolder() + QStringLiteral("Schraffuren/Standard/"));
    if (schraffurordner.isEmpty() || schraffurkennzahl.isEmpty() || !quelle.exists()) return;
    const auto muster = bibliothekslesen(quelle);
    QCryptographicHash summe(QCryptographicHash::Sha1);
    for (const auto& [datei, inhalt] : muster) {
        summe.addData(datei.toUtf8());
        summe.addData(QByteArrayView("\0", 1));
        summe.addData(inhalt);
    }
    const QString stand = QString::fromLatin1(summe.result().toHex());
    const QString gruppe = QStringLiteral("Schraffur"), wert = QStringLiteral("Bibliothek");
    if (platform::registryValue(QStringLiteral("Quarnel"), gruppe, wert, QString()) == stand)
        return;
    bool vollstaendig = QDir().mkpath(schraffurordner);
    for (const auto& [datei, inhalt] : muster) {
        const QString eigene = schraffurdateiname(datei.chopped(bibliotheksendung().size()) +
                                                  klammern() + schraffurkennzahl) +
                               endung;
        if (!platform::findFileCaseInsensitive(schraffurordner, eigene).isEmpty()) continue;
        // Written whole under a temporary name and then renamed, without the
        // disk sync of QSaveFile: the original stays in the program folder.
        const QString ziel = schraffurordner + eigene, neu = ziel + QStringLiteral(".neu");
        QFile kopie(neu);
        const bool geschrieben = kopie.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                                 kopie.write(inhalt) == inhalt.size() && kopie.flush();
        kopie.close();
        if (!geschrieben || !QFile::rename(neu, ziel)) {
            QFile::remove(neu);
            vollstaendig = false;
        }
    }
    // Tried again at the next start when a copy failed.
    if (vollstaendig) platform::setRegistryValue(QStringLiteral("Quarnel"), gruppe, wert, stand);
}

}  // namespace

bool bibliotheksschraffur(const QString& dateiname) {
    return schraffurkennzahl != schraffurbibliothekskennzahl &&
           dateiname.size() > bibliotheksendung().size() &&
           dateiname.endsWith(bibliotheksendung(), Qt::CaseInsensitive);
}

void schraffurdateien_init() {
    altesinikonvertieren();
    namenangleichen(zeichnungsschraffurordner);
    namenangleichen(schraffurordner);
    eigenemusterkennzeichnen(schraffurordner);
    bibliothekseinrichten();
}

/*
 * Fetches a version page over HTTPS, reads two numbers from it and offers a download when they
 * announce a newer version. With the default fetch, checkupdate only starts the request and
 * returns; the bytes arrive later from the event loop and pass through updateangebot and
 * versionenlesen, and a Yes leads on to webseiteoeffnen. sichereadresse is asked before a fetch
 * and again before a page is opened. A refused address, a failed transfer or an unreadable page
 * ends the path without a message.
 */
#include "shell/updatepruefung.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

#include "files/einstellungsdatei.h"
#include "files/einstellungsgruppen.h"
#include "platform/messagebox.h"

namespace {

constexpr qint64 hoechstegroesse = 1 << 20;
constexpr int zeitgrenzems = 15000;

// The four digits after a marker and one more character; -1 when they are
// not there or not digits.
int vierziffern(const QString& text, qsizetype marke) {
    // The marker is three characters and one more is skipped: in "S50=5060" with marke 0 the
    // digits start at 4, and 4 + 4 just fits the size of 8.
    const qsizetype von = marke + 4;
    if (von + 4 > text.size()) return -1;
    int wert = 0;
    for (qsizetype i = von; i < von + 4; ++i) {
        const QChar z = text.at(i);
        // Only ASCII digits pass, since subtracting u'0' below gives the right value for no
        // others.
        if (z < QLatin1Char('0') || z > QLatin1Char('9')) return -1;
        wert = wert * 10 + (z.unicode() - u'0');
    }
    return wert;
}

QNetworkAccessManager& netz() {
    static QNetworkAccessManager manager;
    return manager;
}

void httpsabrufen(const QUrl& adresse, std::function<void(const QByteArray&)> fertig) {
    QNetworkRequest anfrage(adresse);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setTransferTimeout(zeitgrenzems);
    QNetworkReply* antwort = netz().get(anfrage);
    QObject::connect(antwort, &QNetworkReply::downloadProgress, antwort,
                     [antwort](qint64 n, qint64) {
                         // The abort makes the reply finish with an error, so the handler below
                         // drops the page instead of handing on a cut one.
                         if (n > hoechstegroesse) antwort->abort();
                     });
    QObject::connect(antwort, &QNetworkReply::finished, antwort,
                     [antwort, fertig = std::move(fertig)] {
                         // Comes before the returns so that every path frees the reply; the
                         // deletion waits for the event loop because the reply is still emitting
                         // its signal.
                         antwort->deleteLater();
                         if (antwort->error() != QNetworkReply::NoError) return;
                         // This is the address after any redirects, not the one asked for.
                         if (antwort->url().scheme() != QLatin1String("https")) return;
                         const QByteArray bytes = antwort->read(hoechstegroesse);
                         if (fertig) fertig(bytes);
                     });
}

}  // namespace

Updateadressen updateadressenlesen() {
    const Einstellungsdatei d;
    const QString s = QStringLiteral("Updates");
    Updateadressen a;
    a.versionsseite = d.lesetext(s, QStringLiteral("Versionsseite"));
    a.downloadseite = d.lesetext(s, QStringLiteral("Downloadseite"));
    a.startseite = d.lesetext(s, QStringLiteral("Startseite"));
    a.newsletter = d.lesetext(s, QStringLiteral("Newsletter"));
    a.feedback = d.lesetext(s, QStringLiteral("Feedback"));
    a.produktseite = d.lesetext(s, QStringLiteral("Produktseite"));
    a.importkitseite = d.lesetext(s, QStringLiteral("Importkitseite"));
    return a;
}

bool sichereadresse(const QString& adresse) {
    const QUrl url(adresse.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

bool versionenlesen(const QString& text, int& b, int& c) {
    b = c = 0;
    const qsizetype p = text.indexOf(QLatin1String("S50"));
    if (p < 0) return false;
    b = vierziffern(text, p);
    if (b < 0) {
        b = 0;
        return false;
    }
    const qsizetype q = text.indexOf(QLatin1String("SAV"));
    // A missing or broken c counts as 0 and the call still succeeds; updateangebot then finds b
    // above c and offers nothing.
    if (q >= 0) c = std::max(vierziffern(text, q), 0);
    return true;
}

QString updateangebot(const QString& text) {
    int b = 0, c = 0;
    if (!versionenlesen(text, b, c)) return {};
    // With 5050 built in, b 5060 and c 5100 make an offer, while 5060 and 5055 do not.
    if (b <= eingebauteversion || b > c) return {};
    const QString version = QString::number(b / 1000.0, 'g', 15).replace(QLatin1Char(','), '.');
    return QStringLiteral("Es steht ein kostenloses Update auf Version ") + version +
           QStringLiteral(" zum Download bereit.") + QStringLiteral("\n\r\n\r") +
           QStringLiteral("Möchten Sie die Supportseite besuchen?");
}

void checkupdate() {
    if (updatepruefung != 1) return;
    const Updateadressen adressen = updateadressenlesen();
    if (!sichereadresse(adressen.versionsseite)) return;
    auto abruf = seiteabrufen ? seiteabrufen : httpsabrufen;
    abruf(QUrl(adressen.versionsseite.trimmed()), [](const QByteArray& bytes) {
        const QString frage = updateangebot(QString::fromUtf8(bytes));
        if (frage.isEmpty()) return;
        if (platform::showMessage(platform::MsgIcon::Information, frage,
                                  platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
            webseiteoeffnen(updateadressenlesen().downloadseite);
    });
}

bool webseiteoeffnen(const QString& adresse) {
    if (!sichereadresse(adresse)) return false;
    return QDesktopServices::openUrl(QUrl(adresse.trimmed()));
}

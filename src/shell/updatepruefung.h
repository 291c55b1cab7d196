// The check for a newer free version at start-up, and the maker's web pages.
//
// The version page is fetched with one HTTPS GET (certificate checked, no
// redirect to a less safe scheme, a time limit, at most 1 MiB) and only
// searched as text for the markers "S50" and "SAV". The page addresses are
// settings of section "Updates", empty by default; an empty or non-https
// address means no request and no link.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

// The version of this program times 1000.
inline constexpr int eingebauteversion = 5050;

// The addresses kept in section "Updates".
struct Updateadressen {
    QString versionsseite, downloadseite, startseite, newsletter, feedback, produktseite,
        importkitseite;
};
Updateadressen updateadressenlesen();

// An address that may be opened or fetched: https with a host.
bool sichereadresse(const QString& adresse);

// The two numbers of a version page: after "S50" and one more character the
// four digits b, likewise after "SAV" c. False when "S50" is missing or its
// digits are not four digits; c is 0 when "SAV" or its digits are missing.
bool versionenlesen(const QString& text, int& b, int& c);

// The question offering the update the page announces, or empty when there
// is none (b above our version and not above c).
QString updateangebot(const QString& text);

// Fetches a page and hands its bytes on (not called on a failure). Tests put
// a fake in; by default it is a guarded HTTPS GET.
inline std::function<void(const QUrl&, std::function<void(const QByteArray&)>)> seiteabrufen;

// What the main window's start runs last: the check when updatepruefung is 1
// and the version page is a safe address; a found update is offered and Yes
// opens the download page. A failure shows nothing.
void checkupdate();

// Opens a page in the user's browser; false (and nothing opened) for an
// address that is not a safe one.
bool webseiteoeffnen(const QString& adresse);

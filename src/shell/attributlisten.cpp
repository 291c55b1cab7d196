/*
 * Translates list positions into the values behind them by plain arithmetic or a walk over the
 * view names, and holds the table of the keep-only menu. The mappings keep no state, so their
 * results depend on the arguments alone. Some functions have to be changed in pairs:
 * linientypvoneintrag with eintragvonlinientyp, and ansichtentabs with ansichtvontab.
 */
#include "shell/attributlisten.h"

#include "model/auswahlbefehle.h"

namespace {

constexpr Behalteintrag behalten[] = {
    {u"Bemassungen5", u"&Bemaßungen", nurbemassungenbehalten},
    {u"Bitmaps5", u"B&itmaps", nurbitmapsbehalten},
    {u"Flaechen5", u"&Flächen", nurflaechenbehalten},
    {u"Fuellungen5", u"F&üllungen", nurfuellungenbehalten},
    {u"Hilfslinien5", u"&Hilfslinien", nurhilfslinienbehalten},
    {u"Kreise5", u"&Kreise && Ellipsen", nurkreisebehalten},
    {u"Linien5", u"&Linien", nurlinienbehalten},
    {u"Metafiles5", u"&Metafiles", nurmetafilesbehalten},
    {u"Schraffuren5", u"&Schaffuren", nurschraffurenbehalten},
    {u"Kurven5", u"S&plines && Bézierkurven", nurkurvenbehalten},
    {u"Texte5", u"&Texte", nurtextebehalten},
    {u"Texturen6", u"Te&xturen", nurtexturenbehalten},
    {u"Transparenzen5", u"T&ransparenzen", nurtransparenzenbehalten},
    {u"Verlaeufe5", u"&Verläufe", nurverlaeufebehalten},
};

}  // namespace

// Entry 30 gives type 31; entry 31 first becomes 32 and is then lifted to 71, which jumps over 32
// to 70.
std::int16_t linientypvoneintrag(int eintrag) {
    const int typ = eintrag + 1;
    return static_cast<std::int16_t>(typ > 31 ? typ + 39 : typ);
}

int eintragvonlinientyp(std::int16_t typ) {
    if (typ >= 1 && typ <= 31) return typ - 1;
    if (typ >= 71) return typ - 40;
    return -1;
}

// Positions 5 to 33 give 91 to 119. Positions 34 and 35 are taken by 41 and 42, so 36 goes on with
// 120 and the last position, 40, gives 124.
std::int16_t zuzuzlinientyp(int position, std::int16_t bisher) {
    constexpr std::int16_t erste[] = {0, 3, 4, 6, 8};
    if (position < 0) return bisher;
    if (position <= 4) return erste[position];
    if (position <= 33) return static_cast<std::int16_t>(position + 86);
    if (position == 34) return 41;
    if (position == 35) return 42;
    return static_cast<std::int16_t>(position + 84);
}

std::int16_t hilfslinientyp(int stil, bool geraden) {
    return static_cast<std::int16_t>((geraden ? 60 : 50) + stil);
}

QStringList ansichtentabs(std::span<const QString> namen) {
    QStringList tabs{QStringLiteral("Freie Ansicht")};
    for (std::size_t i = 1; i < namen.size(); ++i)
        if (!namen[i].isEmpty()) tabs << namen[i];
    return tabs;
}

// Counts the named views until the count reaches tab. With views 1 and 3 named, tab 2 skips the
// empty entry and returns 3; tab 0 and a tab past the last name return 0.
int ansichtvontab(int tab, std::span<const QString> namen) {
    int k = 0;
    for (std::size_t i = 1; i < namen.size() && tab > 0; ++i)
        if (!namen[i].isEmpty() && ++k == tab) return static_cast<int>(i);
    return 0;
}

std::span<const Behalteintrag> behalteintraege() {
    return behalten;
}

/*
 * Replaces one value by another across the marked objects: pens, line styles, colours, text
 * heights, fonts and hatches. Class flags decide by kind which objects take part; a field changes
 * when it holds the old value, and alle widens that to other values within limits that differ by
 * kind. The writes go straight into the records and the replacers take no snapshot, so
 * eigenschaftenundosichern has to run before them. A missing hatch reaches beyond the selection to
 * every living object, and snapshot and replacement share the test schraffurersetzbar so that both
 * find the same ones.
 */
#include "edit/eigenschaftenersetzen.h"

#include <cmath>

#include "edit/auswahlattribute.h"
#include "model/attribute.h"
#include "model/raumindex.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "render/schraffurneu.h"
#include "shell/panelwerte.h"  // auswahllinientypvonindex

namespace {

// Marks the objects a missing-hatch replacement reaches beyond the
// selection while the snapshot is taken; no other code uses this value.
constexpr std::uint8_t vorgemerkt = 2;

// Unlike the helper of the same name in auswahlattribute.cpp, this one takes no snapshot.
template <class F>
void fuerauswahl(F&& f) {
    for (std::int32_t i = 1; i <= objektanzahl; ++i)
        if (markierungen[i] == 1) f(i, objektarten[i]);
}

// The lists show an entry for "no hatch", while an object without one stores an empty name; both
// sides of a replacement pass through here.
QString leerfuerohne(const QString& name) {
    return name == ohneschraffur ? QString() : name;
}

// The kinds a hatch replacement reaches, and whether the object's line type
// lets it: polygons always, the others only when filled; a missing hatch
// reaches all four, whatever they are.
bool schraffurart(TObjektart art, const Schraffurklassen& k, bool fehlend) {
    // Arcs answer to two flags, their own and that of the polygons.
    switch (art) {
        case oaBogen:
            return fehlend || k.boegen || k.polygone;
        case oaBezier:
        case oaSpline:
            return fehlend || k.kurven;
        case oaPolygon:
            return fehlend || k.polygone;
        default:
            return false;
    }
}

// The kind is tested first, then the fill, then the name, and alle lifts only the last of these.
// For a missing hatch k has no influence, so a caller may pass an empty one.
bool schraffurersetzbar(std::int32_t slot, const QString& von, bool alle, const Schraffurklassen& k,
                        bool fehlend) {
    const TObjektart art = objektarten[slot];
    if (!schraffurart(art, k, fehlend)) return false;
    const Kurvenfelder f = kurvenfelder(slot, art);
    if (!f.flaeche) return false;
    // Polygons are exempt from the test for a negative, that is filled, line type.
    if (!fehlend && art != oaPolygon && *f.linientyp >= 0) return false;
    return alle || schraffurnamepasst(f.flaeche->schraffurname, von);
}

}  // namespace

// Searching "Ziegel", the name "Ziegel()3" has "()" from position 6 and matches, while
// "Ziegelrot()3" has "ro" there and does not. An empty gesucht finds the objects without a hatch.
bool schraffurnamepasst(const QString& name, const QString& gesucht) {
    // Only a name followed by the number's brackets: "Ziegel" must not catch
    // "AltZiegel()3".
    return name == gesucht ||
           (name.startsWith(gesucht) && name.mid(gesucht.size(), 2) == QStringLiteral("()"));
}

// ---- Pens and line styles ---------------------------------------------------------

void stifteersetzen(std::uint8_t von, std::uint8_t nach, bool alle, const Stiftklassen& k) {
    // With vorzeichen the pen byte is read as signed, so 128 to 255 count as negative and alle
    // passes over them: 200 is -56 and stays. An exact match with von replaces such a byte all the
    // same.
    const auto ersetzen = [&](std::uint8_t& stift, bool vorzeichen) {
        if (stift == von || (alle && (!vorzeichen || static_cast<std::int8_t>(stift) >= 0)))
            stift = nach;
    };
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        switch (art) {
            case oaLinie:
                if (auto* d = liniensatz(i); d && k.linien && !hilfslinientyp(d->linientyp))
                    ersetzen(d->stift, false);
                return;
            case oaWand:
                if (auto* d = liniensatz(i); d && k.wandlinien) ersetzen(d->stift, false);
                return;
            case oaBezier:
                if (auto* d = beziersatz(i); d && k.kurven) ersetzen(d->stift, false);
                return;
            // Splines heed the sign of the pen byte under alle, Béziers above do not.
            case oaSpline:
                if (auto* d = polygonsatz(i); d && k.kurven) ersetzen(d->stift, true);
                return;
            case oaBogen:
                // Help arcs are help lines: they keep their pen.
                if (auto* d = bogensatz(i); d && k.boegen && !hilfslinientyp(d->linientyp))
                    ersetzen(d->stift, true);
                return;
            default:
                return;
        }
    });
}

void linienstileersetzen(std::uint8_t von, std::uint8_t nach, bool alle, const Stiftklassen& k) {
    // The dialog passes list positions; the records hold line types, so both ends are converted
    // once before the walk.
    const auto typ = [](std::uint8_t index) {
        return static_cast<TLinientyp>(auswahllinientypvonindex(index));
    };
    const TLinientyp alt = typ(von), neu = typ(nach);
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        if (art == oaLinie || art == oaWand) {
            TLiniendaten* d = liniensatz(i);
            if (!d || !(art == oaLinie ? k.linien : k.wandlinien)) return;
            // Help lines are left out even under alle; they have a replacer of their own below.
            if (hilfslinientyp(d->linientyp) || !(alle || d->linientyp == alt)) return;
            d->linientyp = neu;
            slotgeaendert(i);
            return;
        }
        // Polygons are not offered here: they match neither flag and drop out.
        const bool gewaehlt =
            art == oaBogen ? k.boegen : (art == oaBezier || art == oaSpline) && k.kurven;
        if (!gewaehlt) return;
        const Kurvenfelder f = kurvenfelder(i, art);
        if (!f.linientyp) return;
        // A help arc would become a drawn arc.
        if (art == oaBogen && hilfslinientyp(*f.linientyp)) return;
        // Under alle only types from 0 upward change. A filled curve has a negative type, and
        // writing neu over it would open the area.
        if (*f.linientyp == alt || (alle && *f.linientyp >= 0)) {
            *f.linientyp = neu;
            if (art == oaBogen) slotgeaendert(i);
        }
    });
}

// Help line types lie in two rows, 50 plus the style and 60 plus the style. Replacing style 3 by 1
// turns 53 into 51 and 63 into 61, so each object stays in its row.
void hilfslinienstileersetzen(std::uint8_t von, std::uint8_t nach, bool alle) {
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        TLinientyp* typ = nullptr;
        if (art == oaLinie) {
            if (auto* d = liniensatz(i)) typ = &d->linientyp;
        } else if (art == oaBogen) {
            if (auto* d = bogensatz(i)) typ = &d->linientyp;
        }
        // Also drops the kinds for which no pointer was set above.
        if (!typ || !hilfslinientyp(*typ)) return;
        if (!(alle || *typ == 50 + von || *typ == 60 + von)) return;
        *typ = static_cast<TLinientyp>((*typ >= 60 ? 60 : 50) + nach);
        slotgeaendert(i);
    });
}

// ---- Colours ---------------------------------------------------------------------

void farbenersetzen(std::int32_t von, std::int32_t nach, bool alle, const Farbklassen& k) {
    // One row of the classes: the field takes the new colour when it holds
    // the old one, or under alle when the row's condition holds.
    const auto ersetzen = [&](std::int32_t& feld, bool bedingung) {
        // bedingung narrows only alle. An exact match is replaced even where it is false, so with
        // ungefuelltebogen set a filled arc in the old colour changes too.
        if (feld == von || (alle && bedingung)) feld = nach;
    };
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        switch (art) {
            case oaLinie:
                if (auto* d = liniensatz(i)) {
                    const bool hilfe = hilfslinientyp(d->linientyp);
                    // One record kind, two classes: the line type decides which flag applies.
                    if (hilfe ? k.hilfslinien : k.linien) ersetzen(d->farbe, true);
                }
                return;
            case oaWand:
                if (auto* d = liniensatz(i); d && k.wandlinien) ersetzen(d->farbe, true);
                return;
            case oaFliestext:
                if (auto* d = fliestextsatz(i); d && k.texte) ersetzen(d->farbe1, true);
                return;
            case oaBemassung:
                if (auto* d = vermassungssatz(i); d && k.bemassungen) ersetzen(d->farbe, true);
                return;
            default:
                break;
        }
        const Kurvenfelder f = kurvenfelder(i, art);
        if (!f.flaeche) return;
        const TLinientyp typ = *f.linientyp;
        const bool gefuellt = typ < 0;
        const bool schraffiert = !f.flaeche->schraffurname.isEmpty();
        switch (art) {
            case oaBogen:
                // This row and the next look at the same field; when the first has replaced it,
                // the second sees the new colour.
                if (k.ungefuelltebogen) ersetzen(*f.farbe, !gefuellt);
                if (k.gefuelltebogen && !schraffiert) ersetzen(*f.farbe, gefuellt);
                break;
            case oaBezier:
                // Only open Bézier curves, even for an exact match.
                if (k.ungefuelltekurven && !gefuellt) ersetzen(*f.farbe, true);
                if (k.gefuelltekurven && !schraffiert) ersetzen(*f.farbe, gefuellt);
                break;
            case oaSpline:
                if (k.ungefuelltekurven) ersetzen(*f.farbe, !gefuellt);
                // A filled spline goes with the filled polygons, a filled Bézier with the filled
                // curves.
                if (k.gefuelltepolygone && !schraffiert) ersetzen(*f.farbe, gefuellt);
                break;
            case oaPolygon:
                if (k.gefuelltepolygone && !schraffiert) ersetzen(*f.farbe, gefuellt);
                break;
            default:
                return;
        }
        // The filled rows above step aside for a hatched shape, whose colour is governed here
        // instead. An open spline or arc may still have been changed by its own row.
        if (k.schraffuren && schraffiert) ersetzen(*f.farbe, gefuellt);
        // The border has its own field and is handled independently of the fill and hatch flags.
        if (k.raender) ersetzen(f.flaeche->randfarbe, gefuellt);
    });
}

// ---- Texts -----------------------------------------------------------------------

namespace {

// A height to the thousandth, as the lists show it.
long long tausendstel(double mm) {
    // Heights are stored as float and would rarely equal the double from the list: 1.8 is held as
    // about 1.79999995, yet both give 1800.
    return static_cast<long long>(std::nearbyint(mm * 1000.0));
}

}  // namespace

void schriftgroessenersetzen(double von, double nach, bool alle, const Textklassen& k) {
    const long long gesucht = tausendstel(von);
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        if (art == oaFliestext && k.texte) {
            Tfliestextdaten* d = fliestextsatz(i);
            // A frame 100 wide at height 2.5 becomes 200 wide at height 5. The width has to be
            // worked out before groesse is overwritten, since the ratio needs the old height.
            if (!d || !(alle || tausendstel(d->groesse) == gesucht)) return;
            // The frame keeps its proportion to the height; a text of
            // height 0 has none and keeps its width.
            if (d->groesse != 0.0f) d->breite = static_cast<float>(d->breite * nach / d->groesse);
            d->groesse = static_cast<float>(nach);
        } else if (art == oaBemassung && k.bemassungen) {
            tmessdaten* d = vermassungssatz(i);
            if (d && (alle || tausendstel(d->texthoehe) == gesucht))
                d->texthoehe = static_cast<float>(nach);
        }
    });
}

void schriftartenersetzen(const QString& von, const QString& nach, bool alle,
                          const Textklassen& k) {
    fuerauswahl([&](std::int32_t i, TObjektart art) {
        // Points into the record of a matching object and stays null for other kinds or cleared
        // flags, so the assignment below serves both kinds.
        QString* name = nullptr;
        if (art == oaFliestext && k.texte) {
            if (auto* d = fliestextsatz(i)) name = &d->fontname;
        } else if (art == oaBemassung && k.bemassungen) {
            if (auto* d = vermassungssatz(i)) name = &d->fontname;
        }
        if (name && (alle || *name == von)) *name = nach;
    });
}

// ---- Hatches ---------------------------------------------------------------------

void schraffurenersetzen(const QString& vonliste, const QString& nachliste, bool alle,
                         const Schraffurklassen& k) {
    const QString von = leerfuerohne(vonliste);
    QString nach = leerfuerohne(nachliste);
    // Decided before the name leaves the list below, because the whole walk depends on it.
    const bool fehlend = !von.isEmpty() && fehlendeschraffuren.contains(von);
    if (fehlend) {
        // Once replaced, the hatch no longer counts as missing. The second list holds names with
        // brackets and number, so it needs the looser comparison.
        fehlendeschraffuren.removeAll(von);
        bildschraffurnamen.removeIf([&](const QString& n) { return schraffurnamepasst(n, von); });
    }
    // Stored names carry "()" and a number after the plain name, the form schraffurnamepasst looks
    // for. An empty name stays empty and takes the hatch away.
    if (!nach.isEmpty()) nach += QStringLiteral("()") + schraffurkennzahl;
    for (std::int32_t i = 1; i <= objektanzahl; ++i) {
        // For a missing hatch the selection is ignored and only dead slots are skipped; otherwise
        // the mark decides.
        if (fehlend ? !objektlebt(i) : markierungen[i] != 1) continue;
        if (schraffurersetzbar(i, von, alle, k, fehlend)) schraffursetzen(i, nach);
    }
}

// Has to run before schraffurenersetzen, which takes the name off fehlendeschraffuren; afterwards
// the hatch would no longer be recognised as missing and objects outside the selection would not
// be marked for the snapshot.
void eigenschaftenundosichern(bool schraffurengruppe, const QString& schraffurvon, bool alle) {
    const QString von = leerfuerohne(schraffurvon);
    const bool fehlend = schraffurengruppe && !von.isEmpty() && fehlendeschraffuren.contains(von);
    bool vorgemerkte = false;
    if (fehlend)
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierungen[i] == 0 && objektlebt(i) &&
                schraffurersetzbar(i, von, alle, {}, true)) {
                // A value other than 1 keeps these objects apart from the user's selection, so the
                // loop at the end can clear exactly them. Only slots with mark 0 are touched,
                // which makes 0 the right value to go back to.
                markierungen[i] = vorgemerkt;
                vorgemerkte = true;
            }
    // Taken in every case, with or without extra marks, and while those marks are still set.
    undosichern();
    // The marks moved with their slots; the copies carry none.
    if (vorgemerkte)
        for (std::int32_t i = 1; i <= objektanzahl; ++i)
            if (markierungen[i] == vorgemerkt) markierungen[i] = 0;
}

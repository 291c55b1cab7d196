/*
 * Stores dimension objects in the slot list and turns a stored one back into coordinates and
 * display text. Adding converts the caller's coordinates with zoomfaktor and the origin into
 * stored units and copies the shared defaults in vermassungsvorgaben into the new record. Reading
 * copies the record's settings into vermassungsobjektwerte and forms the measure text there, so
 * the record itself keeps what was entered. Updating goes the other way: it takes the number text,
 * position and tolerances from the shared variables, so these must hold the values of the slot
 * being written.
 */
#include "model/vermassung.h"

#include "model/massgeometrie.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/benutzerkoordinaten.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "model/vektorenverwaltung.h"
#include "model/zahltexte.h"
#include "platform/rounding.h"

namespace {

constexpr std::uint16_t kettenwerkzeug = 312;

// Restores a variable on every exit.
template <class T>
class Wertsicherung {
public:
    // Holds a reference, so the guarded variable must outlive the guard.
    explicit Wertsicherung(T& wert) : wert_(wert), alt_(wert) {}
    ~Wertsicherung() { wert_ = alt_; }
    Wertsicherung(const Wertsicherung&) = delete;
    Wertsicherung& operator=(const Wertsicherung&) = delete;

private:
    T& wert_;
    T alt_;
};

// Pen numbers above maxstifte fall back to pen 3; 0 passes unchanged.
void stiftpruefen(std::uint8_t& stift) {
    if (stift > maxstifte) stift = 3;
}

// Rounds to 1/schritte: with 1000 steps, 3.6148 becomes 3615 / 1000 = 3.615.
double gerundet(double wert, double schritte) {
    return std::nearbyint(wert * schritte) / schritte;
}

// ---- Architectural form -----------------------------------------------------

// The measured length of a dimension in metres at the current scale.
double architektenlaenge(const tmessdaten& m) {
    // A straight distance of 50 stored units at scale 100 gives 50 * 100 * 0.001 = 5 m.
    const double s = zeichnungsmassstab;
    if (m.art != 11) return std::hypot(m.x1 - m.x2, m.y1 - m.y2) * s * 0.001;
    // Along the arc from point 1 to point 3 about the crossing of the radials.
    double cx = 0.0;
    double cy = 0.0;
    geradenschnittpunkt(cx, cy, m.x1, m.y1, m.x2, m.y2, m.x3, m.y3, m.x4, m.y4);
    float a1 = 0.0f;
    float a2 = 0.0f;
    linienwinkel(a1, cx, cy, m.x1, m.y1);
    linienwinkel(a2, cx, cy, m.x3, m.y3);
    // An arc that crosses zero degrees would give a negative span: from 350 to 10, the end becomes
    // 370 and the span 20.
    if (a2 < a1) a2 += 360.0f;
    const double r = std::hypot(m.x1 - cx, m.y1 - cy);
    return (a2 - a1) * (2.0 * std::numbers::pi * r / 360.0) * 0.001 * s;
}

// Metres with two decimals, or whole centimetres below one metre; the half
// centimetre goes into the upper tolerance as a raised "5". Negative values
// are formed from their magnitude with the sign in front.
void architektenformbilden(const tmessdaten& m) {
    Vermassungseinstellungen& w = vermassungsobjektwerte;
    w.toleranztexthoehe = w.texthoehe / 4 * 3;
    double k = 0.0;
    // An entered value wins over the measured length only while edited values are shown. The clamp
    // keeps the later conversion to whole centimetres far inside the integer range.
    if (!w.masstext.isEmpty() && editiertevermassungzeigen == 1)
        k = std::clamp(zahllesen(w.masstext) * zeichnungsmassstab * 0.001, -1e6, 1e6);
    else
        k = architektenlaenge(m);
    // Rounding to millimetres first removes floating-point noise, so the fraction f below falls
    // close to a tenth of a centimetre and clear of the 0.25 and 0.75 limits.
    k = gerundet(k, 1000.0);

    const double betrag = std::fabs(k);
    const double c = betrag * 100.0;
    std::int64_t n = platform::trunc64(c);
    const double f = c - static_cast<double>(n);
    // 3.615 m gives n = 361 and f = 0.5, shown as 3.61 with a raised 5; 2.998 m gives f = 0.8, so
    // n rises to 300 and the text is 3.00. Below 0.25 the rest is dropped.
    if (f >= 0.75 && f < 1.0) ++n;
    QString text;
    if (betrag >= 1.0 || m.art > 11)
        text = QStringLiteral("%1%2%3")
                   .arg(n / 100)
                   .arg(dezimaltrenner())
                   .arg(n % 100, 2, 10, QLatin1Char('0'));
    else
        text = QString::number(n);
    w.obertoleranz = (f >= 0.25 && f < 0.75) ? QStringLiteral("5") : QString();
    // Kinds above 11 carry a sign even when positive, and use the metre form below one metre too:
    // 0.5 becomes +0.50.
    if (m.art > 11)
        text.prepend(k < 0 ? u'-' : u'+');
    else if (k < 0)
        text.prepend(u'-');
    w.masstext = text;
}

// Loads the measure text and its number text (steps that depend on
// vermassungrohlesen and editiertevermassungzeigen).
void masstextladen() {
    Vermassungseinstellungen& w = vermassungsobjektwerte;
    // An entered text survives only for a raw read or while edited values are shown; otherwise the
    // empty text sends the dimension back to its measured length.
    if (vermassungrohlesen != 1 && editiertevermassungzeigen != 1) w.masstext.clear();
    masstextvorhanden = w.masstext.isEmpty() ? 0 : 1;
    if (w.masstext.isEmpty()) {
        vermassungstext.clear();
    } else {
        try {
            // Entered 50 with unit factor 0.1 and scale 100 is shown as 500;
            // vermassungaktualisieren divides by the same two factors when storing.
            const double wert = zahllesen(w.masstext) * einheitenfaktor * zeichnungsmassstab;
            vermassungstext = allgemeinerzahltext(gerundet(wert, 10000.0));
            // For the architectural form the text stays unscaled, because architektenformbilden
            // multiplies by the scale itself and would otherwise apply it twice.
            if (!(w.nachkommastellen == 4 && vermassungrohlesen == 0)) w.masstext = vermassungstext;
        } catch (const Konvertierungsfehler&) {
            // A text that is no number is shown as it stands; the dimension
            // stays visible and pickable.
            vermassungstext = w.masstext;
        }
    }
    // Decided before architektenformbilden writes its own text into masstext, so a measured length
    // is not flagged as edited.
    masstexteditiert = (!w.masstext.isEmpty() && editiertevermassungzeigen == 1) ? 1 : 0;
}

}  // namespace

// Resets only the shared variables; dimension records already in the store are untouched.
void vermassung_init() {
    vermassungsvorgaben = {};
    vermassungsobjektwerte = {};
    vermassungtextverschiebung = 0.0;
    vermassungoeffnungshoehe = 0;
    vermassungstext.clear();
    masszahlpositionx = 0.0;
    masszahlpositiony = 0.0;
    masstexteditiert = 0;
    masstextvorhanden = 0;
    vermassungrohlesen = 0;
    vermassungkettenzaehler = 0;
    vermassungkettenabstand = 0.0;
    vermassungsstil = {};
}

// ---- Adding -----------------------------------------------------------------

std::int32_t vermassunganfuegen(std::uint8_t art, std::int32_t farbe, double x1, double y1,
                                double x2, double y2, double x3, double y3, double x4, double y4,
                                double x5, double y5) {
    // Coinciding points 1 and 2 are refused with 0 before anything is changed, so the chain
    // counter and pending text shift survive. Kinds 12 and 13 may have them coincide as long as
    // point 4 differs in x.
    const bool hoehenkote = art == 12 || art == 13;
    if (x1 == x2 && y1 == y2 && !(hoehenkote && x1 != x4)) return 0;
    Vermassungseinstellungen& v = vermassungsvorgaben;
    stiftpruefen(v.begrenzungsstift);
    stiftpruefen(v.masslinienstift);
    stiftpruefen(v.masshilfslinienstift);

    const std::int32_t slot = objektanhaengen(oaBemassung);
    if (slot == 0) return 0;
    tmessdaten& m = *vermassungssatz(slot);
    // Copies just the settings part of the record; the fields that depend on this one dimension
    // are set after it.
    static_cast<Vermassungseinstellungen&>(m) = v;
    m.stilbyte = art < 12 ? (vermassungoeffnungshoehe != 0 ? 1 : 0) : v.stilbyte;
    m.textvor.clear();
    m.textnach.clear();
    // Each further dimension of a chain gets longer extension lines: base 5 and spacing 8 give 5,
    // 13, 21. The counter moves on only once a slot exists.
    if (aktwerkzeug == kettenwerkzeug) {
        m.masshilfslinienlaenge = static_cast<float>(
            v.masshilfslinienlaenge + vermassungkettenzaehler * vermassungkettenabstand);
        ++vermassungkettenzaehler;
    }

    auto sx = [](double p) { return p * zoomfaktor + ursprungx; };
    auto sy = [](double p) { return p * zoomfaktor + ursprungy; };
    m.x1 = sx(x1), m.y1 = sy(y1);
    m.x2 = sx(x2), m.y2 = sy(y2);
    m.x3 = sx(x3), m.y3 = sy(y3);
    if (art == 10) {
        m.x4 = x4 * zoomfaktor, m.y4 = y4 * zoomfaktor;  // a leg length, not a position
    } else {
        m.x4 = sx(x4), m.y4 = sy(y4);
    }
    if (x5 != 0.0 && y5 != 0.0) m.x5 = sx(x5), m.y5 = sy(y5);
    const bool ohnezoom = art == 10 || art == 11;
    m.textverschiebung =
        ohnezoom ? vermassungtextverschiebung : vermassungtextverschiebung * zoomfaktor;
    // The shift applies to one dimension only and must be set again before the next call.
    vermassungtextverschiebung = 0.0;

    m.art = art;
    m.farbe = farbe;
    m.folie = aktfolie;
    m.planteil = aktplanteil;
    zeichnunggeaendert = 1;
    return slot;
}

// ---- Reading ----------------------------------------------------------------

void vermassunglesen(std::int32_t slot, double ox, double oy, double& x1, double& y1, double& x2,
                     double& y2, double& x3, double& y3, double& x4, double& y4,
                     std::uint8_t& art) {
    // Cleared first, so a slot of another kind gives kind 0 and zero coordinates, while the shared
    // variables keep their previous contents.
    x1 = y1 = x2 = y2 = x3 = y3 = x4 = y4 = 0.0;
    art = 0;
    const tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    // The flag may be forced on further down for this one dimension; the guard restores it even
    // when a conversion throws.
    Wertsicherung<std::uint8_t> editiertzeigen(editiertevermassungzeigen);
    Massstabwechsel massstab(m->planteil);

    x1 = m->x1, y1 = m->y1, x2 = m->x2, y2 = m->y2;
    x3 = m->x3, y3 = m->y3, x4 = m->x4, y4 = m->y4;
    art = m->art;
    // Also discards a shift meant for the next vermassunganfuegen, so set that after reading.
    vermassungtextverschiebung = 0.0;
    masszahlpositionx = m->x5;
    masszahlpositiony = m->y5;
    // A pair of zeros means no placed number and must stay zero; subtracting the offset would turn
    // it into a position.
    if (m->x5 != 0.0 || m->y5 != 0.0) {
        masszahlpositionx -= ox;
        masszahlpositiony -= oy;
    }

    // A working copy: the text and tolerance changes below do not reach the record.
    vermassungsobjektwerte = *m;
    vermassungsmassstab = zeichnungsmassstab;
    // The opening height always shows its entered value.
    if (m->art == 2 && m->stilbyte == 1) editiertevermassungzeigen = 1;
    masstextladen();
    Vermassungseinstellungen& w = vermassungsobjektwerte;
    // Kind 10 never takes the architectural form; its places are lowered to 2 in the working copy
    // alone.
    if (m->art == 10 && w.nachkommastellen == 4) w.nachkommastellen = 2;
    if (w.nachkommastellen == 4 && vermassungrohlesen == 0) architektenformbilden(*m);
}

std::uint8_t vermassungsartlesen(std::int32_t slot) {
    const tmessdaten* m = vermassungssatz(slot);
    return m != nullptr ? m->art : 0;
}

// ---- Writing ----------------------------------------------------------------

void vermassungkoordinatensetzen(std::int32_t slot, double x1, double y1, double x2, double y2,
                                 double x3, double y3, double x4, double y4) {
    // Expects stored units, without the zoom and origin conversion done when adding. The number
    // position x5, y5 stays where it was.
    tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    m->x1 = x1, m->y1 = y1, m->x2 = x2, m->y2 = y2;
    m->x3 = x3, m->y3 = y3, m->x4 = x4, m->y4 = y4;
}

void masszahltextesetzen(std::int32_t slot, const QString& textvor, const QString& textnach,
                         std::uint8_t mitvor, std::uint8_t mitnach) {
    tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    // A flag other than 1 clears the text rather than leaving the old one.
    m->textvor = mitvor == 1 ? textvor : QString();
    m->textnach = mitnach == 1 ? textnach : QString();
}

// Everything that can throw on a bad number or factor runs before the first assignment, so a
// failed conversion leaves the record as it was. An empty text or "0" removes the entered value.
void vermassungaktualisieren(std::int32_t slot) {
    tmessdaten* m = vermassungssatz(slot);
    if (m == nullptr) return;
    Massstabwechsel massstab(m->planteil);
    QString masstext;
    if (!vermassungstext.isEmpty() && vermassungstext != u"0") {
        const double f = einheitenfaktor;
        const double s = zeichnungsmassstab;
        const double wert = zahllesen(vermassungstext);
        if (f == 0.0 || s == 0.0 || !std::isfinite(f) || !std::isfinite(s))
            throw Konvertierungsfehler(QStringLiteral("Einheitenfaktor oder Maßstab ist 0"));
        masstext = allgemeinerzahltext(wert / f / s);
    }
    // Stored as it stands: an offset that vermassunglesen subtracted has to be added back by the
    // caller first.
    m->x5 = masszahlpositionx;
    m->y5 = masszahlpositiony;
    m->masstext = masstext;
    m->obertoleranz = vermassungsobjektwerte.obertoleranz;
    m->untertoleranz = vermassungsobjektwerte.untertoleranz;
}

// ---- Style transfer ---------------------------------------------------------

void vermassungstilholen(std::int32_t slot) {
    // For a slot without a dimension the previously fetched style remains and would be used by the
    // next transfer.
    const tmessdaten* m = vermassungssatz(slot);
    if (m != nullptr) vermassungsstil = *m;
}

// Replaces only the style part of the record, with whatever vermassungstilholen fetched last.
void vermassungstiluebertragen(std::int32_t slot) {
    tmessdaten* m = vermassungssatz(slot);
    if (m != nullptr) static_cast<Vermassungsstil&>(*m) = vermassungsstil;
}

/*
 * Reads a binary ZVG drawing into the global drawing state. The header sets up the sheet, pens,
 * layers and dimension defaults; then tagged records follow, some only changing the current layer,
 * colour, pen or line type for later objects, others appending objects through the model's
 * functions. Zvgende ends the reading where the data runs short, and what was appended up to then
 * stays. Finally, groups left open are closed and the previous colour, pen and line type come
 * back.
 */
#include "exchange/zvgfilter.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "exchange/exchangehilfen.h"
#include "files/zeichnungladen.h"
#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/auswahlbefehle.h"
#include "model/benutzerursprung.h"
#include "model/global.h"
#include "model/gruppen.h"
#include "model/shellhooks.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "model/vermassung.h"
#include "platform/bytestream.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "resources/stringtabelle.h"

namespace {

// Thrown when the data runs short or the sheet has no area left; it carries nothing, since the
// handlers only need to know that reading stopped.
struct Zvgende {};

// Holds the cursor over the bytes for one load. kopf() has to succeed before saetze(), because the
// records start where the header ended; offenegruppen() then tells the caller how many groups were
// begun without an end.
class Zvgleser {
public:
    Zvgleser(const QByteArray& daten, const QString& dateiname)
        : r_(daten), ordner_(dateiordner(dateiname)) {}

    // False for a wrong magic.
    bool kopf();
    // False when the file ended before "Z".
    bool saetze();
    std::int32_t offenegruppen() const { return gruppen_; }

private:
    // A record's fields are read first and checked together here before an object is appended, so
    // a record cut short adds none.
    void pruefen() {
        if (r_.failed()) throw Zvgende();
    }
    std::uint8_t u8() { return r_.u8(); }
    double f64() {
        const double v = r_.f64();
        return std::isfinite(v) ? v : 0.0;
    }
    float f32() {
        const float v = r_.f32();
        return std::isfinite(v) ? v : 0.0f;
    }
    // For coordinates and lengths passed as arguments to the append functions, x and y alike.
    // Points put into punktex and punktey, and group frames, are not divided but get the origin
    // added instead.
    double x() { return f64() / zoomfaktor; }
    void punkte(std::uint16_t m);
    void randlos();
    void fortschritt();

    platform::ByteReader r_;
    QString ordner_;
    std::int32_t gruppen_ = 0;
    int prozent_ = -1;
    std::int32_t anfang_ = objektanzahl;
};

bool Zvgleser::kopf() {
    const QByteArray magie = r_.bytes(9);
    // The failure test comes first, since a short array may have no element 0. Of the 9 bytes, the
    // leading 3 and the letters are compared and the other five ignored.
    if (r_.failed() || magie.at(0) != 3 || magie.mid(1, 3) != "ZVG") return false;
    r_.shortString();
    std::int32_t pb = r_.u16(), ph = r_.u16();
    if (u8() != 0) std::swap(pb, ph);
    const std::int32_t a = r_.u16(), b = r_.u16(), c = r_.u16(), d = r_.u16();
    pruefen();
    // Signed values, so margins larger than the page give a negative size, rejected below, instead
    // of wrapping round. A page 2100 wide with 100 on either side leaves 1900.
    const std::int32_t breite = pb - c - d, hoehe = ph - a - b;
    if (breite <= 0 || hoehe <= 0) throw Zvgende();
    blattzentrieren(breite, hoehe);
    hookrufen(shellhooks.druckraenderberechnen);

    const int stifte = u8();
    // All widths are read to keep the reader in step, though only the first eight are kept: 0.25
    // is stored as 2500.
    for (int i = 1; i <= stifte; ++i) {
        const double w = f64();
        // Widths that no pen has (negative, huge, not a number) read as 0.
        if (i <= 8) stiftbreiten[i] = w >= 0 && w < 1000 ? std::llround(w * 10000) : 0;
    }
    pruefen();
    hookrufen(shellhooks.stiftlistefuellen);

    ebenenmenusloeschen();
    planteilanzeigemodus = 1;
    const int n = r_.u16();
    for (int i = 1; i <= n; ++i) {
        const QString name = r_.shortString();
        r_.skip(2);
        pruefen();
        // Tested only after the entry is read, so layers beyond the limit do not cost the reader
        // its position.
        if (i > maxplanteile) continue;
        planteilanlegen(i);
        if (!name.isEmpty()) planteilnamen[i] = name;
        folieanlegen(i, 1);
        folienanzeigemodus[i] = 0;
    }
    // Layer 1 has to exist, as it is the fallback for the active layer just below.
    if (planteilnamen[1].isEmpty()) {
        planteilanlegen(1);
        folieanlegen(1, 1);
    }
    const int akt = u8();
    aktplanteil = akt >= 1 && akt <= maxplanteile && !planteilnamen[akt].isEmpty()
                      ? static_cast<std::uint8_t>(akt)
                      : 1;
    aktfolie = 1;
    hookrufen(shellhooks.planteilmenueklick, aktplanteil);
    hookrufen(shellhooks.foliemenueklick, aktfolie);
    r_.skip(2 + 72);

    einheit = u8();
    einheitenfaktor = f64();
    Vermassungseinstellungen& v = vermassungsvorgaben;
    r_.skip(2);  // two settings without a counterpart here
    v.nachkommastellen = u8();
    v.plusminus = u8();
    v.toleranznichthoch = u8();
    v.zeichenungefaehr = u8();
    zeichnungsmassstab = f64();
    if (!(zeichnungsmassstab > 0)) zeichnungsmassstab = 1;
    r_.skip(2);
    v.einheitanzeigen = u8();
    v.englischdezimal = u8();
    v.zeichenR = u8();
    v.zeichenD = u8();
    v.zeichenDurchmesser = u8();
    v.gradzeichen = u8();
    // Two reals without a target, read so that the fields after them are taken from the right
    // place.
    f64();
    f64();
    v.texthoehe = static_cast<float>(f64());
    v.toleranztexthoehe = static_cast<float>(f64());
    v.masslinienueberstand = static_cast<float>(f64());
    v.masshilfslinienueberstand = static_cast<float>(f64());
    v.begrenzungsgroesse = static_cast<float>(f64());
    v.begrenzunggefuellt = u8();
    u8();
    pruefen();
    hookrufen(shellhooks.ebenenlistefuellen);
    return true;
}

void Zvgleser::punkte(std::uint16_t m) {
    // Checked for all points at once, 16 bytes each, before the buffer is touched: 3 points need
    // 48 bytes.
    if (!r_.canRead(m, 16)) throw Zvgende();
    for (int i = 0; i < m; ++i) {
        punktex[i] = f64() + ursprungx;
        punktey[i] = f64() + ursprungy;
    }
    punktanzahl = m;
}

// Clears border, hatch and texture of the object just appended, as the records that use it carry
// none of these. It goes by objektanzahl, so it must run before another object is added.
void Zvgleser::randlos() {
    randsetzen(objektanzahl, 0);
    schraffursetzen(objektanzahl, QString());
    textursetzen(objektanzahl, 0, 0);
}

// Runs before each record but calls the hook only when the whole percentage has changed, so many
// small records do not each cause a call.
void Zvgleser::fortschritt() {
    const int p = r_.size() > 0 ? static_cast<int>(platform::roundEven(100.0 * r_.pos() / r_.size())) : 100;
    if (p == prozent_) return;
    prozent_ = p;
    hookrufen(shellhooks.ladenfortschritt, p, objektanzahl);
}

// Each pass of the loop reads one record. Only the tag 'Z' ends it with true; running out of data
// gives false, whether between records or inside one.
bool Zvgleser::saetze() {
    try {
        for (;;) {
            fortschritt();
            if (!r_.canRead(1)) return false;
            const char tag = static_cast<char>(u8());
            const std::int32_t vorher = objektanzahl;
            switch (tag) {
                case 'E': {
                    int e = u8();
                    // Layer 0 names no layer: it is the first one.
                    e = std::clamp(e, 1, maxplanteile);
                    aktplanteil = static_cast<std::uint8_t>(e);
                    break;
                }
                case 'C': aktfarbe = r_.i32(); break;
                case 'P': aktstift = u8(); break;
                case 'S': aktlinientyp = u8(); break;
                case 'L': case 'R': case 'W': case 'O': {
                    const double x1 = x(), y1 = x(), x2 = x(), y2 = x();
                    pruefen();
                    linieanfuegen(aktfarbe, x1, y1, x2, y2);
                    // The four tags share one layout; the new object, at index objektanzahl, gets
                    // its type afterwards unless the tag is 'L'.
                    if (tag != 'L')
                        objekttypsetzen(objektanzahl, tag == 'R' ? oaSchraffurlinie
                                                      : tag == 'W' ? oaWand
                                                                   : oaWandlinie);
                    break;
                }
                case 'K': {
                    double p[8];
                    for (double& w : p) w = x();
                    pruefen();
                    bezieranfuegen(aktfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
                    randlos();
                    break;
                }
                case 'F': case 'A': {
                    const std::uint16_t m = r_.u16();
                    pruefen();
                    punkte(m);
                    if (tag == 'F')
                        polygonanfuegen(aktfarbe);
                    else
                        splineanfuegen(aktfarbe);
                    randlos();
                    break;
                }
                case 'V': {
                    const std::uint16_t m = r_.u16();
                    const std::uint8_t art = u8();
                    const std::int32_t f1 = r_.i32(), f2 = r_.i32();
                    pruefen();
                    punkte(m);
                    verlaufanfuegen(art, f1, f2, 0, 0);
                    break;
                }
                case 'B': {
                    const double mx = x(), my = x(), rx = x(), ry = x();
                    const float a = f32(), e = f32(), d = f32();
                    pruefen();
                    boganfuegen(aktfarbe, mx, my, rx, ry, a, e, d);
                    randlos();
                    break;
                }
                case 'M': {
                    double p[8];
                    for (double& w : p) w = x();
                    const std::uint8_t art = u8();
                    const double wert = f64();
                    // The texts and the shift reach vermassunganfuegen through globals, not
                    // arguments, so they must be set before the call.
                    Vermassungseinstellungen& v = vermassungsvorgaben;
                    v.masstext = r_.shortString();
                    v.obertoleranz = r_.shortString();
                    v.untertoleranz = r_.shortString();
                    pruefen();
                    // The shift is divided by the zoom like the coordinates, but for kinds 10 and
                    // 11 it is taken as it stands.
                    vermassungtextverschiebung = (art == 10 || art == 11) ? wert : wert / zoomfaktor;
                    vermassunganfuegen(art, aktfarbe, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7],
                                       0, 0);
                    // Reset so that the shift does not carry over to the next dimension.
                    vermassungtextverschiebung = 0;
                    break;
                }
                case 'T': {
                    const double tx = x(), ty = x();
                    const float h = f32();
                    f32();
                    const float w = f32();
                    const int fett = u8() == 1, kursiv = u8() == 1, unter = u8() == 1;
                    r_.skip(3);
                    const QString text = r_.shortString();
                    const QString font = r_.shortString();
                    pruefen();
                    fliestextzeilen[1] = text;
                    // One digit per character, the sum of bold 1, italic 2 and underline 4: "Tor"
                    // in bold and underlined gets "555".
                    fliestextformate[1] =
                        QString(text.size(), QChar(u'0' + fett + 2 * kursiv + 4 * unter));
                    fliestextanfuegen(font, 1, tx, ty,
                                      static_cast<float>(textgroessemessen(font, text, h)), h, w, 0,
                                      aktfarbe, 0, 0, 0, 0, 0);
                    break;
                }
                case 'D': case 'd': {
                    const double tx = x(), ty = x();
                    const float h = f32();
                    const float faktor = f32();
                    // This form has one more real, dropped here to reach the next field.
                    if (tag == 'd') f32();
                    const float w = f32();
                    const std::uint8_t stil = u8();
                    const std::uint8_t q = u8();
                    const QString font = r_.shortString();
                    for (int j = 1; j <= q && j < maxfliestextzeilen; ++j) {
                        fliestextzeilen[j] = r_.shortString();
                        fliestextformate[j] = r_.shortString();
                    }
                    pruefen();
                    fliestextanfuegen(font, q, tx, ty, faktor, h, w, stil, aktfarbe, 0, 0, 0, 0, 100);
                    break;
                }
                case 'G': case 'g': {
                    const double x1 = f64(), y1 = f64(), x2 = f64(), y2 = f64();
                    neuergruppenname = r_.shortString();
                    if (tag == 'g') r_.skip(4 + 32);
                    pruefen();
                    // gruppenanfanganfuegen has no parameters, so the frame and the name are put
                    // into globals before it is called.
                    auswahlxmin = x1 + ursprungx;
                    auswahlymin = y1 + ursprungy;
                    auswahlxmax = x2 + ursprungx;
                    auswahlymax = y2 + ursprungy;
                    gruppenanfanganfuegen();
                    ++gruppen_;
                    break;
                }
                case 'Y':
                    // An end without a begun group is ignored, so the count never goes below 0 and
                    // no unmatched end is appended.
                    if (gruppen_ > 0) {
                        gruppenendeanfuegen();
                        gruppenrahmenberechnen(objektanzahl);
                        --gruppen_;
                    }
                    break;
                case 'I': {
                    const double x1 = x(), y1 = x(), x2 = x(), y2 = x();
                    const QString name = r_.shortString();
                    const std::uint32_t groesse = r_.u32();
                    pruefen();
                    QImage bild;
                    // With a name the picture comes from a file of its own and no picture bytes
                    // are taken from the record; without one, groesse bytes of PNG follow.
                    if (!name.isEmpty()) {
                        // Beside the file, never in the working folder.
                        const QString pfad = nebendateisuchen(name, ordner_);
                        if (!pfad.isEmpty()) bild.load(pfad, "PNG");
                    } else {
                        const QByteArray png = r_.bytes(groesse);
                        pruefen();
                        bild.loadFromData(png, "PNG");
                    }
                    // A picture that is not found or cannot be decoded adds no object, and the
                    // reading goes on.
                    if (!bild.isNull()) bitmapanfuegen(0, bild, x1, y1, x2, y2, x1, y2, 0);
                    break;
                }
                case 'Z': return true;
                default: break;
            }
            // Stamps the objects of this record with the current undo step. Done after each
            // record, so earlier objects are already marked if a later record breaks off.
            for (std::int32_t i = vorher + 1; i <= objektanzahl; ++i) {
                undostufesetzen(i, aktundostufe);
                undotauschstufesetzen(i, 0);
            }
        }
    } catch (const Zvgende&) {
        return false;
    }
}

}  // namespace

void zvgladen(const QString& dateiname) {
    QFile f(dateiname);
    if (!f.open(QIODevice::ReadOnly)) {
        ladefehler = 1;
        return;
    }
    zvgausdatenladen(f.readAll(), dateiname);
}

// The outcome is left in ladefehler, 0 or 1. The name serves only to find pictures beside the
// file; it is not opened here.
void zvgausdatenladen(const QByteArray& daten, const QString& dateiname) {
    ladefehler = 0;
    const std::int32_t altfarbe = aktfarbe;
    const TLinientyp alttyp = aktlinientyp;
    const std::uint8_t altstift = aktstift;
    const std::uint8_t altkeinenullen = vermassungsvorgaben.keinenullen;
    const std::uint8_t altohne = vermassungsvorgaben.ohnemasslinie;
    // The header reads neither of these two settings, so they are 0 during the load and get their
    // old values back afterwards.
    vermassungsvorgaben.keinenullen = 0;
    vermassungsvorgaben.ohnemasslinie = 0;
    ladenaktiv = 1;
    hookrufen(shellhooks.ladenfortschrittbeginnen, stringtabelle(60082));
    Zvgleser leser(daten, dateiname);
    bool kopfgut = false;
    try {
        // A wrong magic returns false and is reported in a box; a header cut short throws, which
        // leaves kopfgut false as well. Both end with ladefehler 1.
        kopfgut = leser.kopf();
        if (!kopfgut) {
            platform::errorBox(QStringLiteral("Datei enthält keine gültige Zeichnung oder ist defekt!"));
            allesverwerfen = 1;
        }
    } catch (const Zvgende&) {
        ladefehler = 1;
    }
    if (!kopfgut) {
        ladefehler = 1;
    } else {
        // The undo levels restart before the records are read, because saetze stamps new objects
        // with aktundostufe.
        aktundostufe = maxundostufe = 0;
        undoschrittbeginnen();
        // Set only while records are read, for punkte and the group frames, and back to 0 right
        // after.
        ursprungx = blattlinks;
        ursprungy = blattoben;
        if (!leser.saetze()) ladefehler = 1;
        ursprungx = ursprungy = 0;
        const std::int32_t offen = leser.offenegruppen();
        if (offen > 0 && folgendesverwerfen == 0 && allesverwerfen == 0) {
            platform::errorBox(QStringLiteral("Es sind defekte Gruppen enthalten!") +
                               QLatin1Char('\n') + QStringLiteral("Anzahl: ") +
                               QString::number(offen) + QLatin1Char('\n') +
                               QStringLiteral("Es wird versucht, die Zeichnung zu reparieren!"));
            // One end per open group: two begun and none closed means two are appended. The undo
            // stamp is set here because the loop in saetze no longer runs.
            for (std::int32_t i = 0; i < offen; ++i) {
                gruppenendeanfuegen();
                undostufesetzen(objektanzahl, aktundostufe);
                undotauschstufesetzen(objektanzahl, 0);
                gruppenrahmenberechnen(objektanzahl);
            }
            // A drawing repaired this way counts as loaded, even when saetze stopped early.
            ladefehler = 0;
            folgendesverwerfen = 0;
        }
    }
    // Reached after a failed load too, so the changes made by the colour, pen and line type
    // records do not outlast it.
    aktfarbe = altfarbe;
    aktlinientyp = alttyp;
    aktstift = altstift;
    vermassungsvorgaben.keinenullen = altkeinenullen;
    vermassungsvorgaben.ohnemasslinie = altohne;
    auswahlaufheben();
    hookrufen(shellhooks.ladenfortschrittbeenden);
    ladenaktiv = 0;
}

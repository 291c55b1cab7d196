#include "files/zeichnungspeichern.h"

#include "files/dateischreiben.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>

#include "files/zeichnungsformat.h"
#include "model/attribute.h"
#include "model/auswahl.h"
#include "model/global.h"
#include "model/shellhooks.h"
#include "model/strukturpruefung.h"
#include "model/vektorenverwaltung.h"
#include "platform/bytestream.h"
#include "platform/folders.h"
#include "platform/messagebox.h"
#include "platform/rounding.h"
#include "render/flaechen.h"
#include "render/schraffurneu.h"

using platform::ByteWriter;

namespace {

// Keeps a variable's value for the lifetime of the guard.
template <class T>
class Wertsicherung {
public:
    explicit Wertsicherung(T& wert) : wert_(wert), alt_(wert) {}
    Wertsicherung(T& wert, T neu) : wert_(wert), alt_(wert) { wert_ = neu; }
    ~Wertsicherung() { wert_ = alt_; }
    Wertsicherung(const Wertsicherung&) = delete;
    Wertsicherung& operator=(const Wertsicherung&) = delete;

private:
    T& wert_;
    T alt_;
};

const QString zeilenumbruch = QStringLiteral("\r\n");

// ---- Document records -----------------------------------------------------------------------

// A texture picture as the file keeps it: PNG at the strongest compression,
// or JPEG at the encoder's defaults for a name ending in ".JPG" (encoded anew
// at each save). Empty when the picture is missing or cannot be encoded.
QByteArray texturdaten(const QImage& bild, bool jpeg) {
    if (bild.isNull()) return {};
    QByteArray daten;
    QBuffer puffer(&daten);
    if (!puffer.open(QIODevice::WriteOnly)) return {};
    const QImage bitmap = bild.convertToFormat(QImage::Format_RGB888);
    const bool ok = jpeg ? bitmap.save(&puffer, "JPG") : bitmap.save(&puffer, "PNG", 0);
    return ok ? daten : QByteArray();
}

bool jpegname(const QString& name) {
    return name.toUpper().endsWith(QStringLiteral(".JPG"));
}

void texturenschreiben(ByteWriter& w) {
    for (qsizetype i = 0; i < bildtexturnamen.size(); ++i) {
        const QString& name = bildtexturnamen[i];
        const bool jpeg = jpegname(name);
        QByteArray daten;
        try {
            if (i < static_cast<qsizetype>(texturliste.size()))
                daten = texturdaten(texturliste[static_cast<std::size_t>(i)], jpeg);
        } catch (const std::exception&) {
            daten.clear();  // the record stays, so the texture numbers after it hold
        }
        textursatzschreiben(w, jpeg, name, daten);
    }
}

// The pattern file of a used hatch: an own pattern carries the installation
// number or no "()" at all; the others came with drawings of other
// installations.
QString schraffurquelle(const QString& name) {
    const QString klammern = QStringLiteral("()");
    QString ordner = zeichnungsschraffurordner;
    QString stamm = name;
    if (!schraffurkennzahl.isEmpty() && name.contains(schraffurkennzahl)) {
        ordner = schraffurordner;
    } else if (!name.contains(klammern)) {
        ordner = schraffurordner;
        stamm = name + klammern + schraffurkennzahl;
    }
    if (ordner.isEmpty()) return {};
    return platform::findFileCaseInsensitive(ordner,
                                             schraffurdateiname(stamm) + QStringLiteral(".QSC"));
}

QByteArray schraffurdatei(const QString& name) {
    try {
        const QString pfad = schraffurquelle(name);
        if (pfad.isEmpty()) return {};
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly)) return {};
        return datei.readAll();
    } catch (const std::exception&) {
        return {};
    }
}

void dokumentsaetzeschreiben(ByteWriter& w) {
    for (int a = 1; a <= maxansichten; ++a)
        if (!ansichtsnamen[a].isEmpty()) ansichtsatzschreiben(w, ansichtsnamen[a], ansichten[a]);
    projektdatensatzschreiben(w);
    schutzsatzschreiben(w);
    palettensatzschreiben(w);
    texturenschreiben(w);
    for (const QString& name : bildschraffurnamen)
        schraffursatzschreiben(w, name, schraffurdatei(name));
    ursprungsatzschreiben(w);
    komplexmustersatzschreiben(w);
    strichmustersatzschreiben(w);
}

// A header block whose values fail is left incomplete; its end mark is
// written all the same, so the reader finds its way on.
template <class F>
void blockschreiben(ByteWriter& w, F&& block) {
    ByteWriter teil;
    try {
        block(teil);
        w.bytes(teil.data());
    } catch (const std::exception&) {
        w.bytes(teil.data());
        endmarkeschreiben(w);
    }
}

// ---- Objects --------------------------------------------------------------------------------

// The attribute values written last; each record changes only what differs.
struct Zuletzt {
    std::uint8_t ausgeblendet = 0;
    std::int32_t farbe = -1;
    std::uint8_t planteil = 0;
    std::uint8_t folie = 0;
    std::uint8_t stift = 127;
    std::int16_t linientyp = 127;
};

class Objektschreiber {
public:
    Objektschreiber(ByteWriter& w, bool unterversion8) : w_(w), unterversion8_(unterversion8) {}

    // Writes one object with its attribute records; on a failure nothing of
    // it stays in the file and false is returned.
    bool schreiben(std::int32_t slot) {
        const qsizetype anfang = w_.size();
        const Zuletzt vorher = z_;
        try {
            attributeschreiben(slot);
            objektschreiben(slot);
            // A bare end mark closes every object's records, so a reader
            // can resynchronise on it.
            endmarkeschreiben(w_);
            return true;
        } catch (const std::exception&) {
            z_ = vorher;
            zuruecksetzen(anfang);
            return false;
        }
    }

private:
    void zuruecksetzen(qsizetype groesse) { w_.truncate(groesse); }

    void attributeschreiben(std::int32_t slot) {
        const std::uint8_t ausgeblendet = fixiertlesen(slot);
        Strichattribute a;
        strichattributelesen(slot, a);
        const auto [farbe, planteil, folie, stift, linientyp] = a;
        if (ausgeblendet != z_.ausgeblendet)
            ausgeblendetsatzschreiben(w_, z_.ausgeblendet = ausgeblendet);
        if (farbe != z_.farbe) farbsatzschreiben(w_, z_.farbe = farbe);
        if (planteil != z_.planteil) planteilsatzschreiben(w_, z_.planteil = planteil);
        if (folie != z_.folie) foliensatzschreiben(w_, z_.folie = folie);
        if (stift != z_.stift) stiftsatzschreiben(w_, z_.stift = stift);
        if (linientyp != z_.linientyp) linientypsatzschreiben(w_, z_.linientyp = linientyp);
    }

    // A sub-version-8 file marks a hatched area by a line-type record 100
    // below the one written; the reader's hatch rule takes it back.
    void schraffurmarke(const Flaechenattribute& f) {
        if (!unterversion8_ || f.schraffurname.isEmpty()) return;
        const int marke = std::max<int>(z_.linientyp - 100, INT16_MIN);
        linientypsatzschreiben(w_, z_.linientyp = static_cast<std::int16_t>(marke));
    }

    // The fill attributes when the area needs the filled record: with a
    // hatch, a border or a texture.
    static bool gefuellt(const Flaechenattribute& f) {
        return !f.schraffurname.isEmpty() || f.rand != 0 || f.texturnummer != 0;
    }
    static Fuellattribute fuellattribute(const Flaechenattribute& f) {
        Fuellattribute a;
        a.schraffurname = f.schraffurname;
        a.rand = f.rand;
        a.randfarbe = f.randfarbe;
        a.texturnummer = static_cast<std::uint16_t>(std::max<int>(f.texturnummer, 0));
        a.texturskalierung = f.texturskalierung;
        a.transparenz = f.transparenz;
        return a;
    }

    // Writes the filled or the plain record through schreib(fuellung).
    template <class F>
    void flaecheschreiben(const Flaechenattribute& f, F&& schreib) {
        if (!gefuellt(f)) {
            schreib(nullptr);
            return;
        }
        schraffurmarke(f);
        const Fuellattribute a = fuellattribute(f);
        schreib(&a);
    }

    void objektschreiben(std::int32_t slot) {
        const TObjektart art = objekttyplesen(slot);
        switch (art) {
            case oaLinie:
                return linieschreiben(slot);
            case oaSchraffurlinie:
                return linienartschreiben(slot, kennung::schraffurlinie);
            case oaWand:
                return linienartschreiben(slot, kennung::wand);
            case oaWandlinie:
                return linienartschreiben(slot, kennung::wandlinie);
            case oaBogen:
                return bogenschreiben(slot);
            case oaPolygon:
                return polygonschreiben(slot, kennung::polygon);
            case oaSpline:
                return polygonschreiben(slot, kennung::spline);
            case oaBezier:
                return bezierschreiben(slot);
            case oaVerlauf:
                return verlaufschreiben(slot);
            case oaBemassung:
                return vermassungschreiben(slot);
            case oaText:
                return textschreiben(slot);
            case oaFliestext:
                return fliestextschreiben(slot);
            case oaGruppenanfang:
                return gruppenanfangschreiben(slot);
            case oaGruppenende:
                return gruppenendesatzschreiben(w_);
            case oaBitmap:
            case oaFuellung:
                return bitmapschreiben(slot, art);
            case oaMetafile:
                return metafileschreiben(slot);
            default:
                // Kind 15 and anything unknown: only the attribute records.
                return;
        }
    }

    void linieschreiben(std::int32_t slot) {
        double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
        linie3dlesen(slot, x1, y1, z1, x2, y2, z2);
        if (z1 != 0.0 || z2 != 0.0)
            linie3dsatzschreiben(w_, x1, y1, z1, x2, y2, z2);
        else
            liniensatzschreiben(w_, kennung::linie, x1, y1, x2, y2);
    }

    void linienartschreiben(std::int32_t slot, std::uint8_t tag) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        linienkoordinatenlesen(slot, x1, y1, x2, y2);
        liniensatzschreiben(w_, tag, x1, y1, x2, y2);
    }

    void bogenschreiben(std::int32_t slot) {
        const tbogendaten& d = satz(bogensatz(slot));
        const Bogenwerte b{d.mittex,        d.mittey,    d.radiusx, d.radiusy,
                           d.anfangswinkel, d.endwinkel, d.drehung, d.transparenz};
        flaecheschreiben(d, [&](const Fuellattribute* f) { bogensatzschreiben(w_, b, f); });
    }

    void polygonschreiben(std::int32_t slot, std::uint8_t tag) {
        const Tpolygondaten& d = satz(polygonsatz(slot));
        const auto xy = punkte(d);
        const auto& x = xy.first;
        const auto& y = xy.second;
        flaecheschreiben(d, [&](const Fuellattribute* f) {
            polygonsatzschreiben(w_, tag, x, y, d.transparenz, d.splineart, f);
        });
    }

    void bezierschreiben(std::int32_t slot) {
        const Tbezierdaten& d = satz(beziersatz(slot));
        const std::array<double, 8> p{d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.x4, d.y4};
        flaecheschreiben(
            d, [&](const Fuellattribute* f) { beziersatzschreiben(w_, p, d.transparenz, f); });
    }

    void verlaufschreiben(std::int32_t slot) {
        const Tpolygondaten& d = satz(polygonsatz(slot));
        const auto xy = punkte(d);
        const auto& x = xy.first;
        const auto& y = xy.second;
        verlaufsatzschreiben(w_, d.verlaufart, d.zweitanzahl, d.farbe, d.zweitfarbe, x, y,
                             d.transparenz);
    }

    // A dimension is written from its own record: its measure text stays in
    // stored units and its decimals as they are.
    void vermassungschreiben(std::int32_t slot) {
        const tmessdaten& d = satz(vermassungssatz(slot));
        Vermassungswerte m;
        m.punkte = {d.x1, d.y1, d.x2, d.y2, d.x3, d.y3, d.x4, d.y4};
        m.art = d.art;
        m.textx = d.x5;
        m.texty = d.y5;
        m.e = d;
        if (!d.textvor.isEmpty() || !d.textnach.isEmpty())
            masstextesatzschreiben(w_, d.textvor, d.textnach);
        zeichenMsatzschreiben(w_, d.zeichenM);
        textrechtssatzschreiben(w_, d.textrechts);
        massstiftesatzschreiben(w_, d.masslinienstift, d.masshilfslinienstift);
        vermassungssatzschreiben(w_, m);
    }

    void textschreiben(std::int32_t slot) { textsatzschreiben(w_, satz(textsatz(slot))); }

    void fliestextschreiben(std::int32_t slot) {
        const Tfliestextdaten& d = satz(fliestextsatz(slot));
        fliestextformatsatzschreiben(w_, d.farbe2, d.stil1, d.stil2, d.stil3, d.zeilenabstand);
        fliestextsatzschreiben(w_, d);
    }

    void gruppenanfangschreiben(std::int32_t slot) {
        const tgruppendaten& d = satz(gruppensatz(slot));
        gruppenanfangsatzschreiben(w_, d.x1, d.y1, d.x2, d.y2, d.name);
    }

    void bitmapschreiben(std::int32_t slot, TObjektart art) {
        const TBitmapdaten& d = satz(bitmapsatz(slot));
        const Bildecken ecken{d.x1, d.y1, d.x2, d.y2, d.x3, d.y3};
        bitmapsatzschreiben(w_, ecken, d.bild, d.transparent, art == oaFuellung ? 1 : 0);
        if (d.hatmaske == 1 && !d.maske.isEmpty()) {
            endmarkeschreiben(w_);
            bitmapmaskesatzschreiben(w_, d.maske);
        }
    }

    void metafileschreiben(std::int32_t slot) {
        const TMetafiledaten& d = satz(metafilesatz(slot));
        const Bildecken ecken{d.x1, d.y1, d.x2, d.y2, d.x3, d.y3};
        metafilesatzschreiben(w_, ecken, d.metafile);
    }

    template <class T>
    static const T& satz(const T* p) {
        if (!p) throw std::runtime_error("object without its record");
        return *p;
    }

    static std::pair<std::span<const double>, std::span<const double>> punkte(
        const Tpolygondaten& d) {
        const std::size_t n = std::min<std::size_t>({d.anzahl, d.x.size(), d.y.size()});
        return {std::span<const double>(d.x.data(), n), std::span<const double>(d.y.data(), n)};
    }

    ByteWriter& w_;
    bool unterversion8_;
    Zuletzt z_;
};

// Shows the whole percent of slot i when it changed, letting events through.
// The percentage grows with i: it is worked out again only from the first
// slot where it may have changed.
class Fortschritt {
public:
    void schritt(std::int32_t i) {
        if (i < naechster_) return;
        const int p = prozent(i);
        naechster_ = naechsteaenderung(i, p);
        if (p == letzter_) return;
        letzter_ = p;
        hookrufen(shellhooks.fortschrittsetzen, p);
        QCoreApplication::processEvents();
    }

private:
    static int prozent(std::int64_t i) {
        return objektanzahl > 0 ? platform::round32(100.0 * double(i) / objektanzahl) : 100;
    }
    // The first slot after i whose percentage differs from p (a slot beyond
    // the end when none does), found by halving: the percentage never falls.
    static std::int64_t naechsteaenderung(std::int64_t i, int p) {
        const std::int64_t ende = std::int64_t{objektanzahl} + 1;
        const auto anders = [&](std::int64_t k) { return k >= ende || prozent(k) != p; };
        std::int64_t unten = i, oben = i + 1;
        while (!anders(oben)) {
            unten = oben;
            oben = std::min(ende, i + 2 * (oben - i));
        }
        while (oben - unten > 1) {
            const std::int64_t mitte = unten + (oben - unten) / 2;
            (anders(mitte) ? oben : unten) = mitte;
        }
        return oben;
    }

    int letzter_ = -1;
    std::int64_t naechster_ = 0;
};

// An upper bound of the bytes of the object records, so the file's buffer
// is sized once: fresh memory is touched once and nothing is moved. Most
// objects need far less than the allowance per object; the variable parts
// (points, texts, pictures) are added.
constexpr qsizetype bytesproobjekt = 64;

qsizetype objektbytesschaetzen() {
    qsizetype n = 0;
    for (std::int32_t slot = 1; slot <= objektanzahl; ++slot) {
        if (!objektlebt(slot)) continue;
        n += bytesproobjekt;
        switch (objekttyplesen(slot)) {
            case oaPolygon:
            case oaSpline:
            case oaVerlauf:
                if (const Tpolygondaten* d = polygonsatz(slot)) n += 16 * qsizetype(d->x.size());
                break;
            case oaText:
                if (const Ttextdaten* d = textsatz(slot))
                    n += 2 * (d->text.size() + d->fontname.size());
                break;
            case oaFliestext:
                if (const Tfliestextdaten* d = fliestextsatz(slot))
                    n += 2 * 256 * (qsizetype(d->anzahl) + 1);
                break;
            case oaBemassung:
                n += 8 * 256;
                break;
            case oaBitmap:
            case oaFuellung:
                if (const TBitmapdaten* d = bitmapsatz(slot))
                    n += d->bild.size() + d->maske.size() + 256;
                break;
            case oaMetafile:
                if (const TMetafiledaten* d = metafilesatz(slot)) n += d->metafile.size();
                break;
            default:
                break;
        }
    }
    return n;
}

std::int32_t objekteschreiben(ByteWriter& w, bool unterversion8) {
    Objektschreiber schreiber(w, unterversion8);
    Fortschritt fortschritt;
    std::int32_t nichtgeschrieben = 0;
    for (std::int32_t slot = 1; slot <= objektanzahl; ++slot) {
        fortschritt.schritt(slot);
        if (!objektlebt(slot)) continue;
        if (!schreiber.schreiben(slot)) ++nichtgeschrieben;
    }
    return nichtgeschrieben;
}

QString druckername() {
    return shellhooks.druckername ? shellhooks.druckername() : QString();
}

// ---- Steps around the build -----------------------------------------------------------------

void statusleeren() {
    hookrufen(shellhooks.statusanzeigesetzen, QString());
    hookrufen(shellhooks.fortschrittausblenden);
}

void unvollstaendigmelden(std::int32_t anzahl) {
    platform::warningBox(QStringLiteral("Speichern unvollständig: ") + QString::number(anzahl) +
                         QStringLiteral(" Objekte konnten nicht gespeichert werden!") +
                         zeilenumbruch + zeilenumbruch +
                         QStringLiteral("Eventuell ist der Datenträger voll oder es liegt ein "
                                        "anderes Problem vor.") +
                         zeilenumbruch + zeilenumbruch +
                         QStringLiteral("Versuchen Sie die Zeichnung auf einem anderen "
                                        "Speichermedium zu sichern."));
}

}  // namespace

// ---- Writer -------------------------------------------------------------------------------

Zeichnungsdaten zeichnungsdatenerzeugen(bool mitvorschau) {
    const std::uint16_t unterversion =
        linientypenpruefen() ? unterversionlinientypen : unterversionstandard;
    const QByteArray vorschau = mitvorschau ? zeichnungsvorschaubmp() : QByteArray();

    ByteWriter w;
    magieschreiben(w, unterversion);
    blockschreiben(w, [&](ByteWriter& b) { block1schreiben(b, vorschau); });
    blockschreiben(w, [](ByteWriter& b) { block2schreiben(b); });
    blockschreiben(w, [](ByteWriter& b) { planteilblockschreiben(b); });
    blockschreiben(w, [](ByteWriter& b) { block5schreiben(b); });

    hookrufen(shellhooks.statusanzeigesetzen, QStringLiteral("  Zeichnung speichern... "));
    hookrufen(shellhooks.fortschrittsetzen, 0);
    QCoreApplication::processEvents();

    dokumentsaetzeschreiben(w);
    Zeichnungsdaten z;
    w.reserve(w.size() + objektbytesschaetzen() + 512);
    z.nichtgeschrieben = objekteschreiben(w, unterversion == unterversionstandard);
    dateiendeschreiben(w, druckername());
    z.daten = w.take();
    return z;
}

bool zeichnungspeichern() {
    QElapsedTimer uhr;
    uhr.start();
    Wertsicherung<std::uint8_t> laeuft(dateioperationlaeuft, 1);
    const QString ziel = zeichnungsdateiname;

    Zeichnungsdaten z;
    try {
        z = zeichnungsdatenerzeugen(notsicherungerfolgt != 1);
    } catch (const std::exception&) {
        // The old file is kept: half a drawing would replace a whole one.
        platform::errorBox(QStringLiteral("Fehler beim Speichern aufgetreten!"));
        statusleeren();
        return false;
    }

    if (z.nichtgeschrieben > 0) unvollstaendigmelden(z.nichtgeschrieben);
    if (griffeangezeigt != 1) auswahlauswerten();
    statusleeren();
    hookrufen(shellhooks.texteingabewiederherstellen);

    QString grund;
    if (!dateiersetzen(ziel, z.daten, grund)) {
        platform::errorBox(QStringLiteral("Die Zeichnung konnte nicht gespeichert werden.") +
                           zeilenumbruch + zeilenumbruch + grund);
        return false;
    }
    hookrufen(shellhooks.zeitanzeigesetzen,
              QString::number(uhr.elapsed()) + QStringLiteral("      "));
    return true;
}

void zeichnungsdateien_init() {
    shellhooks.zeichnungspeichern = [] { return zeichnungspeichern(); };
    shellhooks.notsicherung = [] { notsicherung(); };
}

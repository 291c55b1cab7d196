/*
 * Copies the selection to the system clipboard as a metafile, a bitmap or the program's own
 * format, and pastes pictures, metafiles and own-format objects back as a new selection. In the
 * own format the objects travel in a file, and the clipboard carries only a marker with that
 * file's digest, which the paste and the final clean-up compare before they use the file. The
 * drawing code works on global state (selection bounds, origin, flags, file names), so the copy
 * paths change it for one call and put it back. A paste lifts the old selection, adds the objects,
 * evaluates the new bounds and then draws the frame.
 */
#include "shell/zwischenablage.h"

#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>
#include <QSvgGenerator>
#include <QVariant>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "files/symbolfunktionen.h"
#include "interaction/werkzeuge.h"
#include "model/auswahl.h"
#include "model/auswahlskalieren.h"
#include "model/auswahlverschieben.h"
#include "model/global.h"
#include "model/strukturpruefung.h"
#include "model/textbildobjekte.h"
#include "model/undo.h"
#include "model/vektorenverwaltung.h"
#include "platform/canvas.h"
#include "platform/emfcanvas.h"
#include "platform/messagebox.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rounding.h"
#include "render/bildaufbau.h"
#include "render/zeichentest.h"
#include "shell/bildexport.h"
#include "shell/fenster.h"
#include "shell/programmeinstellungen.h"
#include "shell/programmstart.h"
#include "shell/ueberlagerungen.h"

namespace {

const QString emftyp = QStringLiteral("image/x-emf");
const QString svgtyp = QStringLiteral("image/svg+xml");
// The older product line registers this clipboard format by name and leaves
// its objects as a symbol file in fremdzwischenablagedatei; a Windows program
// bridged to the desktop's clipboard offers it under that name.
const QString zvgtyp = QStringLiteral("ZVG-Format");
constexpr char markerkopf[] = "QNC-Format\n";

// The marker this run put on the clipboard last.
QByteArray eigenermarker;

QClipboard* ablage() {
    return QGuiApplication::clipboard();
}

QString digest(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Sets a flag for as long as the guard lives.
struct Flagsetzen {
    // A reference to the caller's variable, which must outlive the guard.
    std::uint8_t& flag;
    std::uint8_t alt;
    // The old value is taken in the initialiser list, before the body overwrites the flag.
    Flagsetzen(std::uint8_t& f, std::uint8_t wert) : flag(f), alt(f) { flag = wert; }
    ~Flagsetzen() { flag = alt; }
};

// Puts a file name into one of the symbol dialogs' names for a call.
struct Namesetzen {
    QString& name;
    QString alt;
    Namesetzen(QString& n, const QString& wert) : name(n), alt(n) { name = wert; }
    ~Namesetzen() { name = alt; }
};

// The records of the selected slots as they are now, put back when the guard
// goes: the bitmap form moves the selection for its picture and must leave
// the drawing exactly as it was.
class Auswahlsicherung {
public:
    // The bounds and the changed flag are already saved by the member initialisers when this body
    // runs; it adds a copy of the record of each living selected slot.
    Auswahlsicherung() {
        for (std::int32_t i = 1; i <= objektanzahl && i <= objektende; ++i) {
            if (markierunglesen(i) == 0 || !objektlebt(i)) continue;
            const std::int32_t zelle = poolindizes[i];
            mitpool(static_cast<TObjektart>(objekttyplesen(i)), [&](auto& pool) {
                if (auto* satz = pool.satz(zelle))
                    zurueck_.push_back([&pool, zelle, kopie = *satz]() mutable {
                        // The cell is looked up anew when the copy goes back, so no pointer to a
                        // record is held while the drawing is worked on.
                        if (auto* z = pool.satz(zelle)) *z = std::move(kopie);
                    });
            });
        }
    }
    ~Auswahlsicherung() {
        for (auto& f : zurueck_) f();
        auswahlxmin = xmin_, auswahlymin = ymin_, auswahlxmax = xmax_, auswahlymax = ymax_;
        zeichnunggeaendert = geaendert_;
        speichergeaendert();
    }
    Auswahlsicherung(const Auswahlsicherung&) = delete;
    Auswahlsicherung& operator=(const Auswahlsicherung&) = delete;

private:
    std::vector<std::function<void()>> zurueck_;
    double xmin_ = auswahlxmin, ymin_ = auswahlymin, xmax_ = auswahlxmax, ymax_ = auswahlymax;
    std::uint8_t geaendert_ = zeichnunggeaendert;
};

void wartecursor(std::uint8_t an) {
    if (TFenster* f = TFenster::instanz()) f->wartecursor(an);
}

// ---- Copy -----------------------------------------------------------------

bool eigenesformatkopieren() {
    QByteArray bytes;
    {
        // The guards end with this block, so the early returns inside it restore both flags and
        // the file name too.
        const Flagsetzen laeuft(vorganglaeuft, 1);
        const Flagsetzen nurauswahl(nurauswahlzeichnen, 1);
        const Namesetzen name(symbolspeicherdateiname, zwischenablagedatei);
        wartecursor(1);
        // With no file name set, nothing is saved and the copy fails; the wait cursor is taken
        // back either way.
        const bool ok = !zwischenablagedatei.isEmpty() && symbolspeichern();
        wartecursor(0);
        if (!ok) return false;
        // The digest is formed from the file as it reads back, because the paste will compare it
        // with the same bytes on disk.
        QFile datei(zwischenablagedatei);
        if (!datei.open(QIODevice::ReadOnly)) return false;
        bytes = datei.readAll();
    }
    auto* daten = new QMimeData;
    // Kept so that zwischenablageaufraeumen can tell at the end whether the clipboard still holds
    // this copy.
    eigenermarker = zwischenablagemarker(bytes);
    daten->setData(zwischenablagemarkertyp(), eigenermarker);
    // The clipboard takes ownership of daten.
    ablage()->setMimeData(daten);
    return true;
}

// The metafile form: the EMF, and an SVG of the same picture for programs
// that read SVG rather than EMF. The SVG is made from the EMF only when a
// program asks for it, so a copy does not pay for it.
class Metafiledaten : public QMimeData {
public:
    Metafiledaten(QByteArray emf, QSize groesse) : emf_(std::move(emf)), groesse_(groesse) {}
    QStringList formats() const override { return {emftyp, svgtyp}; }
    bool hasFormat(const QString& typ) const override { return typ == emftyp || typ == svgtyp; }

protected:
    QVariant retrieveData(const QString& typ, QMetaType) const override {
        if (typ == emftyp) return emf_;
        if (typ != svgtyp) return {};
        // The SVG is made at the first request and kept; svg_ is mutable because this method is
        // const.
        if (svg_.isEmpty()) {
            QBuffer puffer(&svg_);
            QSvgGenerator generator;
            generator.setOutputDevice(&puffer);
            generator.setSize(groesse_);
            generator.setViewBox(QRect(QPoint(0, 0), groesse_));
            // Declared last so that it is destroyed first, while the generator and the buffer it
            // draws into still exist.
            platform::PainterCanvas c(generator, platform::TargetKind::Other);
            platform::playMetafile(c, emf_, 0, 0, groesse_.width(), groesse_.height());
        }
        return svg_;
    }

private:
    QByteArray emf_;
    QSize groesse_;
    mutable QByteArray svg_;
};

// The selection drawn onto a canvas of the metafile's logical size.
void metafilezeichnen(platform::Canvas& c, double f, int breite, int hoehe) {
    // The 2 taken off here and the 4 added to width and height in metafilekopieren leave a margin
    // of 2 stored units on every side.
    objektbereichzeichnen(c, 1, objektanzahl, platform::round32(auswahlxmin - 2),
                          platform::round32(auswahlymin - 2), breite, hoehe, 0, 0, breite, hoehe, f,
                          zeichnungsmassstab);
}

bool metafilekopieren() {
    const Flagsetzen nurauswahl(nurauswahlzeichnen, 1);
    const double w = auswahlxmax - auswahlxmin + 4, h = auswahlymax - auswahlymin + 4;
    // The longer side becomes 32000 logical units: w 6400 and h 3200 give f 0.2 and a picture of
    // 32000 by 16000.
    const double f = std::max(h / 32000.0, w / 32000.0);
    // Written as a negation so that a NaN factor is refused as well as zero.
    if (!(f > 0.0)) return false;
    const int breite = platform::round32(w / f), hoehe = platform::round32(h / f);
    const platform::EmfMapping abbildung{
        QSize(breite, hoehe), QSize(platform::round32(w * 2.8), platform::round32(h * 2.8)),
        QSize(platform::round32(w * 100.0), platform::round32(h * 100.0))};
    QByteArray emf;
    {
        platform::EmfCanvas c(abbildung, platform::TargetKind::Other);
        metafilezeichnen(c, f, breite, hoehe);
        emf = c.finish();
    }
    if (emf.isEmpty()) {
        platform::errorBox(QStringLiteral("Das Metafile konnte nicht erzeugt werden."));
        return false;
    }
    ablage()->setMimeData(new Metafiledaten(emf, QSize(breite, hoehe)));
    return true;
}

bool bitmapkopieren() {
    QImage bild;
    {
        // The origin is zero while the picture is made and is put back below, before the result is
        // tested, so a failed picture restores it too.
        const std::int32_t altx = ursprungx, alty = ursprungy;
        ursprungx = ursprungy = 0;
        const Flagsetzen nurauswahl(nurauswahlzeichnen, 1);
        auswahlauswerten();
        // Kept in locals because the sizes and the shift below need the bounds from before the
        // selection is moved.
        const double xmin = auswahlxmin, ymin = auswahlymin;
        // The 10 is a border of 5 pixels on each side: a selection 300 stored units wide at
        // zoomfaktor 2 gives 150 + 10 = 160 pixels.
        const int breite = platform::round32((auswahlxmax - xmin) / zoomfaktor + 10);
        const int hoehe = platform::round32((auswahlymax - ymin) / zoomfaktor + 10);
        {
            const Auswahlsicherung sicherung;
            // Moves the top left corner of the selection to pixel (5, 5); the guard above must
            // exist before this, as it undoes the move when the block ends.
            auswahlverschieben(5 * zoomfaktor - xmin, 5 * zoomfaktor - ymin);
            bild = exportbildzeichnen(breite, hoehe);
        }
        ursprungx = altx;
        ursprungy = alty;
    }
    if (bild.isNull()) {
        platform::errorBox(QStringLiteral("Das Bild konnte nicht erzeugt werden."));
        return false;
    }
    ablage()->setImage(bild);
    return true;
}

// ---- Paste ----------------------------------------------------------------

void auswahlvorherweg() {
    if (auswahlvorhanden == 1 || griffeangezeigt == 1) {
        auswahlrahmenloeschen();
        auswahlaufheben();
    }
}

// The sheet's top left corner in zoom-relative pixels, as the adders take it.
void blattecke(double& x, double& y) {
    x = blattlinks / zoomfaktor;
    y = blattoben / zoomfaktor;
}

// A pasted picture or metafile: drawn, selected, framed, the pointer tool.
void einzelobjektzeigen() {
    // The object just added sits in the last slot, so this must run right after the append, before
    // anything else is added.
    const std::int32_t slot = objektanzahl;
    undoneuesobjekt(slot);
    TFenster* f = TFenster::instanz();
    // Shown at once: drawn into the back buffer, the picture must reach the screen too.
    if (f) f->objektzeichnen(slot, 1);
    markierungsetzen(slot, 1);
    // The frame is drawn from the selection's bounds, so marking and evaluating come first.
    auswahlauswerten();
    auswahlrahmenzeichnen();
    if (f) f->pfeilaktiv();
}

bool bildeinfuegen(const QImage& bild) {
    // Tested before the old selection is lifted, so an unusable picture leaves it alone.
    if (bild.isNull()) return false;
    auswahlvorherweg();
    const QImage rgb = bild.convertToFormat(QImage::Format_BGR888);
    undoschrittbeginnen();
    double x = 0, y = 0;
    // The reference point counts only when both coordinates are non-zero; otherwise the sheet's
    // corner is used.
    if (referenzpunktx != 0 && referenzpunkty != 0) {
        x = referenzpunktx;
        y = referenzpunkty;
    } else {
        blattecke(x, y);
    }
    // The append reports no result here; an unchanged count is the sign that nothing was added.
    const std::int32_t vorher = objektanzahl;
    // The corners passed are top left, top right and bottom left, one picture pixel to one
    // zoom-relative pixel.
    bitmapanfuegen(0, rgb, x, y, x + rgb.width(), y, x, y + rgb.height(), 0);
    if (objektanzahl == vorher) return false;
    einzelobjektzeigen();
    return true;
}

bool metafileeinfuegen(const QByteArray& bytes) {
    platform::Metafile mf(bytes);
    if (!mf.isEnhanced()) return false;
    auswahlvorherweg();
    undoschrittbeginnen();
    double x = 0, y = 0;
    blattecke(x, y);
    // Read before mf is moved away below. A frame width of 640000 gives 6400 stored units, at
    // zoomfaktor 2 a width of 3200 pixels.
    const double b = mf.frameWidth() / 100.0 / zoomfaktor,
                 h = mf.frameHeight() / 100.0 / zoomfaktor;
    const std::int32_t vorher = objektanzahl;
    metafileanfuegen(0, std::move(mf), x, y, x + b, y, x, y + h);
    if (objektanzahl == vorher) return false;
    einzelobjektzeigen();
    return true;
}

// The own-format file, when it is the one the marker names.
QByteArray eigenesformatlesen(const QMimeData& daten) {
    const QByteArray marker = daten.data(zwischenablagemarkertyp());
    if (zwischenablagedatei.isEmpty()) return {};
    QFile datei(zwischenablagedatei);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = datei.readAll();
    // A file rewritten with other content since the copy no longer fits the marker and is not
    // pasted; the empty result makes the caller skip it.
    if (zwischenablagemarker(bytes) != marker) return {};
    return bytes;
}

// The older product line's file: its marker names no digest, so whatever
// file is there is read, once, into memory.
QByteArray fremdformatlesen() {
    if (fremdzwischenablagedatei.isEmpty()) return {};
    QFile datei(fremdzwischenablagedatei);
    if (!datei.open(QIODevice::ReadOnly)) return {};
    return datei.readAll();
}

bool eigenesformateinfuegen(const QByteArray& bytes, const QString& dateiname) {
    auswahlvorherweg();
    // The scale of the current part, to be compared with the one the symbol brings in
    // symbolmassstab.
    const double s = planteilmassstablesen(aktplanteil);
    {
        const Flagsetzen laeuft(vorganglaeuft, 1);
        const Namesetzen name(symbolladedateiname, dateiname);
        if (symbolausdaten(bytes, dateiname) != Symbolstatus::gelesen) return false;
    }
    auswahlauswerten();
    // A symbolmassstab of 100 on a part with scale 50 enlarges the objects by 2; a zero scale is
    // left out, as it would divide by zero.
    if (symbolmassstab != s && s != 0.0) {
        auswahlskalieren(symbolmassstab / s, symbolmassstab / s);
        // Scaling has changed the extent, so the bounds are taken anew.
        auswahlauswerten();
    }
    // The reference point is in zoom-relative pixels and needs zoomfaktor to become stored units;
    // blattlinks and blattoben are stored units already.
    if (referenzpunktx != 0 && referenzpunkty != 0)
        auswahlverschieben(referenzpunktx * zoomfaktor, referenzpunkty * zoomfaktor);
    else
        auswahlverschieben(blattlinks, blattoben);
    symboleingefuegt = 0;
    // The area to redraw below is taken from these bounds, so they must follow the last move.
    auswahlauswerten();
    auswahlvorhanden = 1;
    teilneuzeichnenbereich(auswahlxmin, auswahlymin, auswahlxmax, auswahlymax);
    if (TFenster* f = TFenster::instanz()) {
        // The figure is redrawn first so that the selection frame lies on top of it.
        f->Figurzeichnen();
        auswahlrahmenzeichnen();
        f->pfeilaktiv();
    }
    return true;
}

}  // namespace

QString zwischenablagemarkertyp() {
    return QStringLiteral("application/x-quarnel-qnc-format");
}

// The header line followed by 64 hex digits of SHA-256; equal file contents give equal markers,
// whoever wrote them.
QByteArray zwischenablagemarker(const QByteArray& dateibytes) {
    return QByteArray(markerkopf) + digest(dateibytes).toLatin1();
}

bool zwischenablagekopieren() {
    if (auswahlvorhanden != 1) return false;
    switch (zwischenablageformat) {
        case 1:
            return metafilekopieren();
        case 2:
            return bitmapkopieren();
        // Any value other than 1 or 2 copies in the own format.
        default:
            return eigenesformatkopieren();
    }
}

bool zwischenablageeinfuegen() {
    const QMimeData* daten = ablage()->mimeData();
    // The paste divides by zoomfaktor, so zero, negative and NaN values are refused here.
    if (!daten || !(zoomfaktor > 0.0)) return false;
    wartecursor(1);
    bool eingefuegt = false;
    try {
        // The first form found wins: a clipboard offering both a picture and an EMF is pasted as a
        // picture, and no other form is tried if that fails.
        if (daten->hasImage())
            eingefuegt = bildeinfuegen(qvariant_cast<QImage>(daten->imageData()));
        else if (daten->hasFormat(emftyp))
            eingefuegt = metafileeinfuegen(daten->data(emftyp));
        else if (daten->hasFormat(zwischenablagemarkertyp())) {
            const QByteArray bytes = eigenesformatlesen(*daten);
            if (!bytes.isEmpty()) eingefuegt = eigenesformateinfuegen(bytes, zwischenablagedatei);
        } else if (daten->hasFormat(zvgtyp)) {
            const QByteArray bytes = fremdformatlesen();
            if (!bytes.isEmpty())
                eingefuegt = eigenesformateinfuegen(bytes, fremdzwischenablagedatei);
        }
    } catch (...) {
        // An exception is swallowed here so that the wait cursor and the structure check below
        // still get their turn; eingefuegt is then still false.
        symboleingefuegt = 0;
    }
    wartecursor(0);
    strukturpruefen();
    return eingefuegt;
}

void teilneuzeichnenbereich(double xmin, double ymin, double xmax, double ymax) {
    neuzeichnenbereichsetzen(xmin, ymin, xmax, ymax);
    teilneuzeichnen = 1;
}

// Looks only at the formats offered, so a paste can still fail, for instance when the file no
// longer fits its marker.
bool zwischenablageeinfuegbar() {
    const QMimeData* daten = ablage()->mimeData();
    if (!daten) return false;
    return daten->hasImage() || daten->hasFormat(emftyp) ||
           daten->hasFormat(zwischenablagemarkertyp()) || daten->hasFormat(zvgtyp);
}

void zwischenablageaufraeumen() {
    const QMimeData* daten = ablage()->mimeData();
    // The file goes only while the clipboard still carries this run's own marker; after a later
    // copy with another marker, or in another form, it stays.
    if (eigenermarker.isEmpty() || !daten ||
        daten->data(zwischenablagemarkertyp()) != eigenermarker)
        return;
    QFile::remove(zwischenablagedatei);
}

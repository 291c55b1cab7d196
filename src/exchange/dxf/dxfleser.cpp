/*
 * Reads ASCII DXF into a Zeichnung and then gives its entities as plain elements with the inserts
 * resolved. In lesen, Paarleser cuts the pairs, a small state machine follows sections, blocks and
 * records, and feld puts each value into the entity being read. Names, texts and the version are
 * copied into the Zeichnung, so the data may go once lesen has returned. ablaufen works on the
 * finished Zeichnung without changing it: Lauf goes through the lists recursively, carries one
 * matrix per nesting level and hands elements to the callback. A false result passes up through
 * the recursion and ends the whole walk.
 */
#include "exchange/dxf/dxfleser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "platform/cp1252.h"

namespace dxf {

// The last line may lack its line end; then the rest of the data is the line and p_ stops at
// ende_. One carriage return is dropped, so both line end styles give the same text. Blanks stay,
// since they may belong to a text value.
std::string_view Paarleser::zeile() {
    const char* nl = static_cast<const char*>(std::memchr(p_, '\n', ende_ - p_));
    const char* e = nl ? nl : ende_;
    std::string_view z(p_, e - p_);
    if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
    p_ = nl ? nl + 1 : ende_;
    return z;
}

static std::string_view getrimmt(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The whole trimmed word must be the number: "12x" and an empty word fail. A leading plus is taken
// off first because from_chars refuses it. After a false result v may already hold the leading
// digits, so callers must test the result before they use v.
bool ganzzahl(std::string_view w, std::int64_t& v) {
    w = getrimmt(w);
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size();
}

// A plain decimal of at most 15 digits: the digits are a whole number below
// 2^53 and the power of ten below 10^23 is exact, so one division rounds the
// value exactly as from_chars does. Anything else is left to from_chars.
static bool schlichtezahl(std::string_view w, double& v) {
    static constexpr double zehner[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const bool negativ = !w.empty() && w[0] == '-';
    if (negativ) ++i;
    std::uint64_t m = 0;
    int ziffern = 0, vorn = 0, nachkomma = 0;
    for (; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i, ++ziffern, ++vorn)
        m = m * 10 + std::uint64_t(w[i] - '0');
    // Forms such as ".5" and "5." are left to the general path, as are exponents, which stop the
    // digit loops before the end of the word.
    if (vorn == 0) return false;
    if (i < w.size() && w[i] == '.') {
        for (++i; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i, ++ziffern, ++nachkomma)
            m = m * 10 + std::uint64_t(w[i] - '0');
        if (nachkomma == 0) return false;
    }
    // The digit limit also keeps nachkomma inside the table. A longer word may have wrapped m
    // around, but that is unsigned arithmetic and the value is dropped here.
    if (i != w.size() || ziffern > 15) return false;
    // "12.50" gives m = 1250 and nachkomma = 2, so 1250 / 100 = 12.5.
    const double r = double(m) / zehner[nachkomma];
    v = negativ ? -r : r;
    return true;
}

bool zahl(std::string_view w, double& v) {
    w = getrimmt(w);
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    if (schlichtezahl(w, v)) return true;
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also accepts "inf" and "nan"; the finite check keeps them out of the coordinates.
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(v);
}

bool Paarleser::naechstes(Paar& paar) {
    while (p_ < ende_) {
        const std::string_view c = zeile();
        // A blank last line ends the data quietly. A blank code line with more data behind it is
        // no integer and fails below.
        if (getrimmt(c).empty() && p_ >= ende_) return false;
        std::int64_t code = 0;
        // If a line is lost, values slide into the place of codes. A word like "LINE" there throws
        // instead of being read as geometry, and lesen turns that into its refusal.
        if (!ganzzahl(c, code) || code < -5 || code > 1071)
            throw std::runtime_error("bad group code");
        paar.code = static_cast<int>(code);
        // A code on the last line gets an empty value. The value is not trimmed here; lesen trims
        // where it compares keywords.
        paar.wert = p_ < ende_ ? zeile() : std::string_view();
        return true;
    }
    return false;
}

namespace {

// An unreadable number counts as 0 here and in the integer version below, so one bad value does
// not refuse the file, while a bad group code does.
double d(std::string_view w) {
    double v = 0;
    return zahl(w, v) ? v : 0.0;
}
int i(std::string_view w) {
    std::int64_t v = 0;
    return ganzzahl(w, v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

using Typ = Rohelement::Typ;

// Layer and block names, each stored once; the views point into the data.
class Namen {
public:
    explicit Namen(std::deque<std::string>& namen) : namen_(namen) {
        // Index 0 must be the name "0": it is the default layer of a Rohelement, and the walk
        // tests for index 0 to find entities that take the insert's layer. The keys made here
        // point into the deque, whose strings stay in place when it grows at the end.
        if (namen_.empty()) namen_.emplace_back("0");
        for (std::uint32_t k = 0; k < namen_.size(); ++k) index_.emplace(namen_[k], k);
    }
    std::uint32_t operator()(std::string_view n) {
        // Neighbouring entities often share a layer, so a repeated name is answered without a hash
        // lookup.
        if (hatletzten_ && n == letzter_) return letzterindex_;
        auto it = index_.find(n);
        if (it == index_.end()) {
            // The new index is the size before the append, so the index entry has to be made ahead
            // of the name.
            it = index_.emplace(n, static_cast<std::uint32_t>(namen_.size())).first;
            namen_.emplace_back(n);
        }
        letzter_ = n;
        hatletzten_ = true;
        letzterindex_ = it->second;
        return it->second;
    }

private:
    std::deque<std::string>& namen_;
    std::unordered_map<std::string_view, std::uint32_t> index_;
    std::string_view letzter_;
    std::uint32_t letzterindex_ = 0;
    bool hatletzten_ = false;
};

// The kinds the walk gives; others are skipped while reading.
bool elementtyp(std::string_view w, Typ& t) {
    static constexpr std::pair<std::string_view, Typ> typen[] = {
        {"LINE", Typ::Linie},           {"CIRCLE", Typ::Kreis}, {"ARC", Typ::Bogen},
        {"LWPOLYLINE", Typ::Polylinie}, {"TEXT", Typ::Text},    {"MTEXT", Typ::Mtext},
        {"INSERT", Typ::Insert}};
    for (const auto& [n, k] : typen)
        if (w == n) {
            t = k;
            return true;
        }
    return false;
}

// Fills the fields of an entity from one pair. Fields the walk does not use
// for the entity's kind are left out.
void feld(Rohelement& e, const Paar& p, Namen& namen) {
    const bool poly = e.typ == Typ::Polylinie, insert = e.typ == Typ::Insert;
    const bool text = e.typ == Typ::Text || e.typ == Typ::Mtext;
    switch (p.code) {
        case 8:
            e.layer = namen(p.wert);
            break;
        case 62:
            e.farbe = i(p.wert);
            break;
        case 420:
            // The mask makes the value non-negative, which keeps -1 free to mean that no true
            // colour was given.
            e.echtfarbe = i(p.wert) & 0xFFFFFF;
            break;
        case 10:
            // For a polyline, code 10 opens a new point, and codes 20 and 42 fill in the last one
            // opened. So 10/1, 20/2, 42/0.5, 10/5 gives the point (1, 2) with bulge 0.5 and starts
            // a second one at x = 5.
            if (poly)
                e.mitzusatz().punkte.push_back({d(p.wert), 0, 0});
            else
                e.x1 = d(p.wert);
            break;
        case 20:
            if (poly && !e.mitzusatz().punkte.empty())
                e.zusatz->punkte.back().y = d(p.wert);
            else
                e.y1 = d(p.wert);
            break;
        case 11:
            e.x2 = d(p.wert);
            break;
        case 21:
            e.y2 = d(p.wert);
            break;
        case 40:
            if (text)
                e.mitzusatz().hoehe = d(p.wert);
            else
                e.r = d(p.wert);
            break;
        case 41:
            if (insert) e.mitzusatz().sx = d(p.wert);
            break;
        case 42:
            if (poly && !e.mitzusatz().punkte.empty())
                e.zusatz->punkte.back().ausbuchtung = d(p.wert);
            else if (insert)
                e.mitzusatz().sy = d(p.wert);
            break;
        case 44:
            if (insert) e.mitzusatz().spaltenabstand = d(p.wert);
            break;
        case 45:
            if (insert) e.mitzusatz().reihenabstand = d(p.wert);
            break;
        case 50:
            e.winkel1 = d(p.wert);
            break;
        case 51:
            e.winkel2 = d(p.wert);
            break;
        case 70:
            // Code 70 means columns for an insert and flags for a polyline. A zero or unreadable
            // column count becomes 1, so the insert is still placed once.
            if (insert)
                e.mitzusatz().spalten = std::max(1, i(p.wert));
            else if (poly)
                e.mitzusatz().flags = i(p.wert);
            break;
        case 71:
            if (insert) e.mitzusatz().reihen = std::max(1, i(p.wert));
            break;
        case 230:
            e.gespiegelt = d(p.wert) < 0;
            break;
        case 1:
            if (text) e.mitzusatz().text = std::string(p.wert);
            break;
        case 3:
            if (text) e.mitzusatz().text += p.wert;
            break;
        case 2:
            // An empty name leaves the insert without a block, and lesen takes such an insert out
            // again when it is complete.
            if (insert) e.mitzusatz().block = p.wert.empty() ? Rohelement::keinname : namen(p.wert);
            break;
        default:
            break;
    }
}

enum class Abschnitt { Keiner, Header, Tables, Blocks, Entities };

Abschnitt abschnittvon(std::string_view n) {
    if (n == "HEADER") return Abschnitt::Header;
    if (n == "TABLES") return Abschnitt::Tables;
    if (n == "BLOCKS") return Abschnitt::Blocks;
    if (n == "ENTITIES") return Abschnitt::Entities;
    return Abschnitt::Keiner;
}

}  // namespace

QString lesen(QByteArrayView daten, Zeichnung& z) {
    if (daten.startsWith("AutoCAD Binary DXF"))
        return QStringLiteral(
            "Binäre DXF-Dateien können nicht gelesen werden. Bitte speichern Sie "
            "die Datei als ASCII-DXF.");
    Paarleser r(std::string_view(daten.data(), static_cast<std::size_t>(daten.size())));
    Namen namen(z.namen);
    Paar p;
    Abschnitt abschnitt = Abschnitt::Keiner;
    Elementliste* ziel = nullptr;
    // The pointer stays good while the list grows, because Elementliste opens a new part instead
    // of moving a full one.
    Rohelement* e = nullptr;  // the entity being read, in place in its list
    bool blockkopf = false;
    bool naechsteistname = false;
    bool layereintrag = false;
    std::string variable;
    auto abschliessen = [&] {
        // The entity being read is the last one in ziel, so removing the last removes exactly this
        // insert.
        if (e != nullptr && e->typ == Typ::Insert &&
            e->zusatzoderleer().block == Rohelement::keinname)
            ziel->letzteweg();
        e = nullptr;
    };
    try {
        while (r.naechstes(p)) {
            if (p.code == 0) {
                // This has to come before the branches below clear or change ziel, since an
                // unfinished insert is removed through it.
                abschliessen();
                naechsteistname = false;
                const std::string_view w = getrimmt(p.wert);
                if (w == "SECTION") {
                    naechsteistname = true;
                    continue;
                }
                if (w == "ENDSEC") {
                    abschnitt = Abschnitt::Keiner;
                    ziel = nullptr;
                    continue;
                }
                // Nothing behind the end mark is cut into pairs, so trailing blank lines or other
                // remains cannot raise an error.
                if (w == "EOF") break;
                if (abschnitt == Abschnitt::Blocks) {
                    if (w == "BLOCK") {
                        blockkopf = true;
                        ziel = nullptr;
                        continue;
                    }
                    if (w == "ENDBLK") {
                        ziel = nullptr;
                        continue;
                    }
                }
                if (abschnitt == Abschnitt::Tables) {
                    // A layer record starts with the code 0 value "LAYER". The head of the table
                    // has "TABLE" there and "LAYER" under code 2, so the table's own name is not
                    // taken for a layer.
                    layereintrag = w == "LAYER";
                    continue;
                }
                Typ t{};
                // For any other kind e stays null, and its pairs fall through to the end of the
                // loop without effect.
                if (ziel != nullptr && elementtyp(w, t)) {
                    e = &ziel->neues();
                    e->typ = t;
                }
                continue;
            }
            if (naechsteistname && p.code == 2) {
                abschnitt = abschnittvon(getrimmt(p.wert));
                naechsteistname = false;
                if (abschnitt == Abschnitt::Entities) ziel = &z.elemente;
                continue;
            }
            if (abschnitt == Abschnitt::Header) {
                // Code 9 names a header variable and the pairs after it carry its value, so the
                // name is kept until the next code 9.
                if (p.code == 9)
                    variable = std::string(p.wert);
                else if (variable == "$ACADVER" && p.code == 1)
                    z.version = std::string(getrimmt(p.wert));
                continue;
            }
            if (abschnitt == Abschnitt::Tables) {
                if (layereintrag && p.code == 2) z.layer.emplace_back(p.wert);
                continue;
            }
            if (abschnitt == Abschnitt::Blocks && blockkopf) {
                if (p.code == 2) {
                    // Entities of the block go to this list from here on. A second block of the
                    // same name adds to the same list. The address holds while more blocks come
                    // in, as an unordered_map does not move its elements.
                    ziel = &z.bloecke[namen(p.wert)];
                    blockkopf = false;
                }
                continue;
            }
            if (e != nullptr) feld(*e, p, namen);
        }
        // Data that stops without an end mark still has its last entity closed.
        abschliessen();
    } catch (const std::exception&) {
        return QStringLiteral("Die DXF-Datei ist fehlerhaft und kann nicht gelesen werden.");
    }
    return {};
}

namespace {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + b y + e, y' = c x + d y + f
    void anwenden(double& x, double& y) const {
        const double nx = a * x + b * y + e, ny = c * x + d * y + f;
        x = nx;
        y = ny;
    }
    // Scaling by 2 and then moving by 10 is move.mal(scale): x = 3 becomes 2 * 3 + 10 = 16.
    Matrix mal(const Matrix& m) const {  // this after m
        return {a * m.a + b * m.c, a * m.b + b * m.d,     c * m.a + d * m.c,
                c * m.b + d * m.d, a * m.e + b * m.f + e, c * m.e + d * m.f + f};
    }
    // The root of the area factor serves as the one factor for radii and text heights. With scales
    // 2 and 8 it is sqrt(16) = 4.
    double skalierung() const { return std::sqrt(std::fabs(a * d - b * c)); }
    double drehung() const { return std::atan2(c, a) * 180 / M_PI; }
    bool gespiegelt() const { return a * d - b * c < 0; }
};

// One walk over a read drawing. It holds references to the drawing and the callback, so both must
// outlive it. The counters run over the whole walk, not per block.
class Lauf {
public:
    Lauf(const Zeichnung& z, const std::function<void(const Element&)>& ziel, std::size_t grenze,
         bool utf8)
        : z_(z),
          ziel_(ziel),
          grenze_(grenze),
          utf8_(utf8),
          layer_(z.namen.size()),
          umgewandelt_(z.namen.size(), false) {}
    bool liste(const Elementliste& l, const Matrix& m, int tiefe, std::uint32_t eltern);
    QString meldung;

private:
    // The count goes up before the element is handed over: with a limit of 1000 the 1000th is
    // still given and the next one stops the walk.
    bool geben(Element& e) {
        if (++anzahl_ > grenze_) return zuviel();
        ziel_(e);
        return true;
    }
    // Block visits count as well: arrays of inserts over empty blocks give
    // no elements, yet two levels of 1000 x 1000 are 10^12 visits.
    bool besuchen() { return ++besuche_ <= maxblockbesuche || zuviel(); }
    bool zuviel() {
        meldung = QStringLiteral(
            "Die DXF-Datei enthält mehr Objekte, als die Zeichnung "
            "aufnehmen kann. Es wurde nur ein Teil gelesen.");
        return false;
    }
    QString text(const std::string& s) const {
        return utf8_ ? QString::fromUtf8(s.data(), qsizetype(s.size()))
                     : platform::fromCp1252(QByteArrayView(s.data(), qsizetype(s.size())));
    }

    // Layer names repeat: each is converted once.
    const QString& layertext(std::uint32_t n) {
        // The flag is kept apart from the text because a converted name may itself be empty. The
        // shared QString also matters outside: the converter recognises a layer by the address of
        // its characters.
        if (!umgewandelt_[n]) layer_[n] = text(z_.namen[n]), umgewandelt_[n] = true;
        return layer_[n];
    }

    // One element for the whole walk: its point buffer is reused.
    Element& neues() {
        // The callback gets a reference to this one element, so what it wants to keep beyond the
        // call it has to copy.
        std::vector<Punkt> p = std::move(e_.punkte);
        p.clear();
        e_ = Element{};
        e_.punkte = std::move(p);
        return e_;
    }
    bool element(const Rohelement& r, const Matrix& m, std::uint32_t eltern);
    bool teilliste(const std::vector<Rohelement>& l, const Matrix& m, int tiefe,
                   std::uint32_t eltern);

    const Zeichnung& z_;
    const std::function<void(const Element&)>& ziel_;
    std::size_t grenze_;
    std::size_t anzahl_ = 0;
    std::size_t besuche_ = 0;
    bool utf8_;
    std::vector<QString> layer_;
    std::vector<bool> umgewandelt_;
    Element e_;
    std::unordered_set<std::uint32_t> stapel_;
};

// Gives one entity other than an insert.
bool Lauf::element(const Rohelement& r, const Matrix& m, std::uint32_t eltern) {
    Element& e = neues();
    // The parent layer is keinname at the top level and under an insert whose layer name is empty;
    // then the entity keeps its own layer, which also keeps keinname from being used as an index.
    e.layer = layertext(r.layer == 0 && eltern != Rohelement::keinname ? eltern : r.layer);
    e.farbe = r.farbe;
    e.echtfarbe = r.echtfarbe;
    switch (r.typ) {
        case Typ::Linie: {
            e.art = Element::Art::Linie;
            Punkt a{r.x1, r.y1, 0}, b{r.x2, r.y2, 0};
            m.anwenden(a.x, a.y);
            m.anwenden(b.x, b.y);
            e.punkte.push_back(a);
            e.punkte.push_back(b);
            return geben(e);
        }
        case Typ::Kreis:
        case Typ::Bogen: {
            const bool bogen = r.typ == Typ::Bogen;
            e.art = bogen ? Element::Art::Bogen : Element::Art::Kreis;
            e.mx = r.x1, e.my = r.y1;
            m.anwenden(e.mx, e.my);
            e.r = r.r * m.skalierung();
            double a1 = bogen ? r.winkel1 : 0, a2 = bogen ? r.winkel2 : 360;
            if (m.gespiegelt() && bogen) {
                const double t = a1;
                a1 = 180 - a2;
                a2 = 180 - t;
            }
            const double dreh = m.drehung();
            e.anfang = a1 + (bogen ? dreh : 0);
            e.ende = a2 + (bogen ? dreh : 0);
            return geben(e);
        }
        case Typ::Polylinie:
            e.art = Element::Art::Polylinie;
            e.geschlossen = (r.zusatzoderleer().flags & 1) != 0;
            // The points are copied, since the same block may be placed again with another matrix.
            e.punkte = r.zusatzoderleer().punkte;
            for (Punkt& p : e.punkte) {
                m.anwenden(p.x, p.y);
                // A mirror reverses the sense of rotation, so an arc that bulged to the left of
                // its segment now bulges to the right.
                if (m.gespiegelt()) p.ausbuchtung = -p.ausbuchtung;
            }
            // A polyline without points is passed over and the walk goes on; false would end it.
            return e.punkte.empty() || geben(e);
        case Typ::Text:
        case Typ::Mtext:
            e.art = Element::Art::Text;
            e.mx = r.x1, e.my = r.y1;
            m.anwenden(e.mx, e.my);
            e.hoehe = r.zusatzoderleer().hoehe * m.skalierung();
            e.winkel = r.winkel1 + m.drehung();
            e.text = text(r.zusatzoderleer().text);
            if (r.typ == Typ::Mtext) e.text.replace(QStringLiteral("\\P"), QStringLiteral("\n"));
            return geben(e);
        case Typ::Insert:
            break;
    }
    return true;
}

bool Lauf::liste(const Elementliste& l, const Matrix& m0, int tiefe, std::uint32_t eltern) {
    for (const auto& teil : l.teile())
        if (!teilliste(teil, m0, tiefe, eltern)) return false;
    return true;
}

bool Lauf::teilliste(const std::vector<Rohelement>& l, const Matrix& m0, int tiefe,
                     std::uint32_t eltern) {
    for (const Rohelement& r : l) {
        Matrix m = m0;
        // An extrusion along -z mirrors the entity's x axis.
        if (r.gespiegelt) m = m.mal(Matrix{-1, 0, 0, 1, 0, 0});
        if (r.typ != Typ::Insert) {
            if (!element(r, m, eltern)) return false;
            continue;
        }
        const Rohelement::Zusatz& ins = r.zusatzoderleer();
        // An unknown block, too deep a nesting or a block already open on this path skips just
        // this insert, and the entities after it still come.
        const auto b = z_.bloecke.find(ins.block);
        // Blocks nest 32 deep at most and never in themselves.
        if (b == z_.bloecke.end() || tiefe >= maxblocktiefe || stapel_.count(ins.block)) continue;
        stapel_.insert(ins.block);
        const double w = r.winkel1 * M_PI / 180, cw = std::cos(w), sw = std::sin(w);
        // Entities on layer 0 take the layer of the insert.
        std::uint32_t ebene = r.layer == 0 && eltern != Rohelement::keinname ? eltern : r.layer;
        if (z_.namen[ebene].empty()) ebene = Rohelement::keinname;
        // Rows and columns are capped at 1000 each, whatever the file asks for.
        for (int reihe = 0; reihe < std::min(ins.reihen, 1000); ++reihe)
            for (int spalte = 0; spalte < std::min(ins.spalten, 1000); ++spalte) {
                // The spacing is turned with the insert but not scaled. At 90 degrees with a
                // column spacing of 10, the second column lies 10 above the first.
                const double ox = spalte * ins.spaltenabstand, oy = reihe * ins.reihenabstand;
                Matrix t{cw * ins.sx,
                         -sw * ins.sy,
                         sw * ins.sx,
                         cw * ins.sy,
                         r.x1 + cw * ox - sw * oy,
                         r.y1 + sw * ox + cw * oy};
                // The visit is counted before the block is entered, so empty blocks use up the
                // limit too. The block's own matrix is applied first, then the one of the
                // surrounding level.
                if (!besuchen() || !liste(b->second, m.mal(t), tiefe + 1, ebene)) {
                    stapel_.erase(ins.block);
                    return false;
                }
            }
        // The set holds just the blocks open on the current path; without this a later insert of
        // the same block would be taken for a recursion.
        stapel_.erase(ins.block);
    }
    return true;
}

}  // namespace

bool ablaufen(const Zeichnung& z, const std::function<void(const Element&)>& ziel,
              std::size_t grenze, QString& meldung) {
    // The version marks have the same length, so comparing them as text orders them by release. A
    // file without the variable has an empty version and is read as Windows-1252.
    const bool utf8 = z.version >= "AC1021";
    Lauf l(z, ziel, grenze, utf8);
    const bool ok = l.liste(z.elemente, Matrix{}, 0, Rohelement::keinname);
    meldung = l.meldung;
    return ok;
}

}  // namespace dxf

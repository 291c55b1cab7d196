#include "exchange/dxf/dxfleser.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#include "platform/cp1252.h"

namespace dxf {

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

bool ganzzahl(std::string_view w, std::int64_t& v) {
    w = getrimmt(w);
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size();
}

bool zahl(std::string_view w, double& v) {
    w = getrimmt(w);
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    return ec == std::errc() && p == w.data() + w.size() && std::isfinite(v);
}

bool Paarleser::naechstes(Paar& paar) {
    while (p_ < ende_) {
        const std::string_view c = zeile();
        if (getrimmt(c).empty() && p_ >= ende_) return false;
        std::int64_t code = 0;
        if (!ganzzahl(c, code) || code < -5 || code > 1071) throw std::runtime_error("bad group code");
        paar.code = static_cast<int>(code);
        paar.wert = p_ < ende_ ? zeile() : std::string_view();
        return true;
    }
    return false;
}

namespace {

double d(std::string_view w) {
    double v = 0;
    return zahl(w, v) ? v : 0.0;
}
int i(std::string_view w) {
    std::int64_t v = 0;
    return ganzzahl(w, v) && v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
}

// Fills the fields of an entity from one pair.
void feld(Rohelement& e, const Paar& p) {
    switch (p.code) {
        case 8: e.layer = std::string(p.wert); break;
        case 62: e.farbe = i(p.wert); break;
        case 420: e.echtfarbe = i(p.wert) & 0xFFFFFF; break;
        case 10:
            if (e.typ == "LWPOLYLINE") e.punkte.push_back({d(p.wert), 0, 0});
            else e.x1 = d(p.wert);
            break;
        case 20:
            if (e.typ == "LWPOLYLINE" && !e.punkte.empty()) e.punkte.back().y = d(p.wert);
            else e.y1 = d(p.wert);
            break;
        case 11: e.x2 = d(p.wert); break;
        case 21: e.y2 = d(p.wert); break;
        case 40:
            if (e.typ == "TEXT" || e.typ == "MTEXT") e.hoehe = d(p.wert);
            else e.r = d(p.wert);
            break;
        case 41: e.sx = d(p.wert); break;
        case 42:
            if (e.typ == "LWPOLYLINE" && !e.punkte.empty()) e.punkte.back().ausbuchtung = d(p.wert);
            else e.sy = d(p.wert);
            break;
        case 44: e.spaltenabstand = d(p.wert); break;
        case 45: e.reihenabstand = d(p.wert); break;
        case 50: e.winkel1 = d(p.wert); break;
        case 51: e.winkel2 = d(p.wert); break;
        case 70:
            if (e.typ == "INSERT") e.spalten = std::max(1, i(p.wert));
            else e.flags = i(p.wert);
            break;
        case 71:
            if (e.typ == "INSERT") e.reihen = std::max(1, i(p.wert));
            break;
        case 230: e.extrusionz = d(p.wert); break;
        case 1: e.text = std::string(p.wert); break;
        case 3: e.text += std::string(p.wert); break;
        case 2: e.block = std::string(p.wert); break;
        default: break;
    }
}

}  // namespace

QString lesen(QByteArrayView daten, Zeichnung& z) {
    if (daten.startsWith("AutoCAD Binary DXF"))
        return QStringLiteral("Binäre DXF-Dateien können nicht gelesen werden. Bitte speichern Sie "
                              "die Datei als ASCII-DXF.");
    Paarleser r(std::string_view(daten.data(), static_cast<std::size_t>(daten.size())));
    Paar p;
    std::string abschnitt;
    std::vector<Rohelement>* ziel = nullptr;
    std::string block;
    Rohelement e;
    bool inelement = false;
    bool blockkopf = false;
    bool naechsteistname = false;
    std::string tabelle;
    std::string variable;
    auto abschliessen = [&] {
        if (inelement && ziel != nullptr) {
            if (e.typ == "INSERT" && e.block.empty()) {
            } else {
                ziel->push_back(std::move(e));
            }
        }
        inelement = false;
        e = Rohelement{};
    };
    try {
        while (r.naechstes(p)) {
            if (p.code == 0) {
                abschliessen();
                naechsteistname = false;
                const std::string_view w = getrimmt(p.wert);
                if (w == "SECTION") {
                    naechsteistname = true;
                    continue;
                }
                if (w == "ENDSEC") {
                    abschnitt.clear();
                    ziel = nullptr;
                    continue;
                }
                if (w == "EOF") break;
                if (abschnitt == "BLOCKS") {
                    if (w == "BLOCK") {
                        blockkopf = true;
                        block.clear();
                        ziel = nullptr;
                        continue;
                    }
                    if (w == "ENDBLK") {
                        ziel = nullptr;
                        continue;
                    }
                }
                if (abschnitt == "TABLES") {
                    tabelle = std::string(w);
                    continue;
                }
                if (ziel != nullptr) {
                    e.typ = std::string(w);
                    inelement = true;
                }
                continue;
            }
            if (naechsteistname && p.code == 2) {
                abschnitt = std::string(getrimmt(p.wert));
                naechsteistname = false;
                if (abschnitt == "ENTITIES") ziel = &z.elemente;
                continue;
            }
            if (abschnitt == "HEADER") {
                if (p.code == 9) variable = std::string(p.wert);
                else if (variable == "$ACADVER" && p.code == 1) z.version = std::string(getrimmt(p.wert));
                continue;
            }
            if (abschnitt == "TABLES") {
                if (tabelle == "LAYER" && p.code == 2) z.layer.emplace_back(p.wert);
                continue;
            }
            if (abschnitt == "BLOCKS" && blockkopf) {
                if (p.code == 2) {
                    block = std::string(p.wert);
                    ziel = &z.bloecke[block];
                    blockkopf = false;
                }
                continue;
            }
            if (inelement) feld(e, p);
        }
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
    Matrix mal(const Matrix& m) const {  // this after m
        return {a * m.a + b * m.c, a * m.b + b * m.d, c * m.a + d * m.c, c * m.b + d * m.d,
                a * m.e + b * m.f + e, c * m.e + d * m.f + f};
    }
    double skalierung() const { return std::sqrt(std::fabs(a * d - b * c)); }
    double drehung() const { return std::atan2(c, a) * 180 / M_PI; }
    bool gespiegelt() const { return a * d - b * c < 0; }
};

class Lauf {
public:
    Lauf(const Zeichnung& z, const std::function<void(const Element&)>& ziel, std::size_t grenze,
         bool utf8)
        : z_(z), ziel_(ziel), grenze_(grenze), utf8_(utf8) {}
    bool liste(const std::vector<Rohelement>& l, const Matrix& m, int tiefe, const std::string& eltern);
    QString meldung;

private:
    bool geben(Element& e) {
        if (++anzahl_ > grenze_) {
            meldung = QStringLiteral("Die DXF-Datei enthält mehr Objekte, als die Zeichnung "
                                     "aufnehmen kann. Es wurde nur ein Teil gelesen.");
            return false;
        }
        ziel_(e);
        return true;
    }
    QString text(const std::string& s) const {
        return utf8_ ? QString::fromUtf8(s.data(), qsizetype(s.size()))
                     : platform::fromCp1252(QByteArrayView(s.data(), qsizetype(s.size())));
    }

    // Layer names repeat: each is converted once.
    const QString& layertext(const std::string& s) {
        auto it = layer_.find(s);
        if (it == layer_.end()) it = layer_.emplace(s, text(s)).first;
        return it->second;
    }

    std::unordered_map<std::string, QString> layer_;
    const Zeichnung& z_;
    const std::function<void(const Element&)>& ziel_;
    std::size_t grenze_;
    std::size_t anzahl_ = 0;
    bool utf8_;
    std::unordered_set<std::string> stapel_;
};

bool Lauf::liste(const std::vector<Rohelement>& l, const Matrix& m0, int tiefe,
                 const std::string& eltern) {
    for (const Rohelement& r : l) {
        Matrix m = m0;
        // An extrusion along -z mirrors the entity's x axis.
        if (r.extrusionz < 0) m = m.mal(Matrix{-1, 0, 0, 1, 0, 0});
        Element e;
        e.layer = layertext(r.layer == "0" && !eltern.empty() ? eltern : r.layer);
        e.farbe = r.farbe;
        e.echtfarbe = r.echtfarbe;
        if (r.typ == "LINE") {
            e.art = Element::Art::Linie;
            Punkt a{r.x1, r.y1, 0}, b{r.x2, r.y2, 0};
            m.anwenden(a.x, a.y);
            m.anwenden(b.x, b.y);
            e.punkte = {a, b};
            if (!geben(e)) return false;
        } else if (r.typ == "CIRCLE" || r.typ == "ARC") {
            e.art = r.typ == "CIRCLE" ? Element::Art::Kreis : Element::Art::Bogen;
            e.mx = r.x1, e.my = r.y1;
            m.anwenden(e.mx, e.my);
            e.r = r.r * m.skalierung();
            double a1 = r.typ == "CIRCLE" ? 0 : r.winkel1, a2 = r.typ == "CIRCLE" ? 360 : r.winkel2;
            if (m.gespiegelt() && r.typ == "ARC") {
                const double t = a1;
                a1 = 180 - a2;
                a2 = 180 - t;
            }
            const double dreh = m.drehung();
            e.anfang = a1 + (r.typ == "ARC" ? dreh : 0);
            e.ende = a2 + (r.typ == "ARC" ? dreh : 0);
            if (!geben(e)) return false;
        } else if (r.typ == "LWPOLYLINE") {
            e.art = Element::Art::Polylinie;
            e.geschlossen = (r.flags & 1) != 0;
            e.punkte = r.punkte;
            for (Punkt& p : e.punkte) {
                m.anwenden(p.x, p.y);
                if (m.gespiegelt()) p.ausbuchtung = -p.ausbuchtung;
            }
            if (!e.punkte.empty() && !geben(e)) return false;
        } else if (r.typ == "TEXT" || r.typ == "MTEXT") {
            e.art = Element::Art::Text;
            e.mx = r.x1, e.my = r.y1;
            m.anwenden(e.mx, e.my);
            e.hoehe = r.hoehe * m.skalierung();
            e.winkel = r.winkel1 + m.drehung();
            e.text = text(r.text);
            if (r.typ == "MTEXT") e.text.replace(QStringLiteral("\\P"), QStringLiteral("\n"));
            if (!geben(e)) return false;
        } else if (r.typ == "INSERT") {
            const auto b = z_.bloecke.find(r.block);
            // Blocks nest 32 deep at most and never in themselves.
            if (b == z_.bloecke.end() || tiefe >= maxblocktiefe || stapel_.count(r.block)) continue;
            stapel_.insert(r.block);
            const double w = r.winkel1 * M_PI / 180, cw = std::cos(w), sw = std::sin(w);
            for (int reihe = 0; reihe < std::min(r.reihen, 1000); ++reihe)
                for (int spalte = 0; spalte < std::min(r.spalten, 1000); ++spalte) {
                    const double ox = spalte * r.spaltenabstand, oy = reihe * r.reihenabstand;
                    Matrix t{cw * r.sx, -sw * r.sy, sw * r.sx, cw * r.sy,
                             r.x1 + cw * ox - sw * oy, r.y1 + sw * ox + cw * oy};
                    // Entities on layer 0 take the layer of the insert.
                    const std::string& ebene = r.layer == "0" && !eltern.empty() ? eltern : r.layer;
                    if (!liste(b->second, m.mal(t), tiefe + 1, ebene)) {
                        stapel_.erase(r.block);
                        return false;
                    }
                }
            stapel_.erase(r.block);
        }
    }
    return true;
}

}  // namespace

bool ablaufen(const Zeichnung& z, const std::function<void(const Element&)>& ziel, std::size_t grenze,
              QString& meldung) {
    const bool utf8 = z.version >= "AC1021";
    Lauf l(z, ziel, grenze, utf8);
    const bool ok = l.liste(z.elemente, Matrix{}, 0, std::string());
    meldung = l.meldung;
    return ok;
}

}  // namespace dxf

// Our DXF reader: ASCII DXF cut into code/value pairs in place (numbers
// through std::from_chars), the header values that matter, the layer table,
// the blocks and the entities, and a walk over the entities that carries the
// transform of the inserts it passes (insert point, scales, rotation, MINSERT
// rows and columns, the extrusion's mirror). Blocks nest 32 deep at most and
// never in themselves; a walk that would give more elements, or visit more
// block instances, than allowed stops with a message. Binary DXF is refused
// with a message.
//
// Texts are UTF-8 from R2007 (AC1021) on, Windows-1252 before. Owns nothing
// program-wide.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dxf {

// One code/value pair; the value points into the read data.
struct Paar {
    int code = 0;
    std::string_view wert;
};

// Cuts the pairs of ASCII DXF data. False at the end of the data; throws
// std::runtime_error for a code line that is no integer.
class Paarleser {
public:
    explicit Paarleser(std::string_view daten)
        : p_(daten.data()), ende_(daten.data() + daten.size()) {}
    bool naechstes(Paar& paar);

private:
    std::string_view zeile();
    const char* p_;
    const char* ende_;
};

bool zahl(std::string_view wert, double& v);
bool ganzzahl(std::string_view wert, std::int64_t& v);

struct Punkt {
    double x = 0, y = 0;
    double ausbuchtung = 0;  // bulge to the next point
};

// An entity as read, in its own coordinate system. Layer and block names are
// indices into Zeichnung::namen. What only texts, polylines and inserts carry
// sits in a side part, so a million LINEs stay small.
struct Rohelement {
    enum class Typ : std::uint8_t { Linie, Kreis, Bogen, Polylinie, Text, Mtext, Insert };
    static constexpr std::uint32_t keinname = UINT32_MAX;
    struct Zusatz {
        std::uint32_t block = keinname;
        int flags = 0;
        int spalten = 1, reihen = 1;
        double hoehe = 0;
        double sx = 1, sy = 1;
        double spaltenabstand = 0, reihenabstand = 0;
        std::string text;
        std::vector<Punkt> punkte;
    };
    Typ typ = Typ::Linie;
    bool gespiegelt = false;      // extrusion along -z
    std::uint32_t layer = 0;      // "0"
    int farbe = 256;              // ACI, 256 = by layer
    std::int32_t echtfarbe = -1;  // 0xRRGGBB, -1 = none
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double r = 0, winkel1 = 0, winkel2 = 0;
    std::unique_ptr<Zusatz> zusatz;

    // Only the members' own defaults: no zeroing first (a million of these).
    Rohelement() {}

    Zusatz& mitzusatz() {
        if (!zusatz) zusatz = std::make_unique<Zusatz>();
        return *zusatz;
    }
    const Zusatz& zusatzoderleer() const {
        static const Zusatz leer;
        return zusatz ? *zusatz : leer;
    }
};

// Entities in large parts: a million of them grow without being moved.
class Elementliste {
public:
    // A new entity at the end; it stays where it is while the list grows.
    Rohelement& neues() {
        if (teile_.empty() || teile_.back().size() == teile_.back().capacity()) {
            teile_.emplace_back();
            // Small lists (blocks) stay small; parts grow to 4096 entities.
            teile_.back().reserve(std::size_t{8} << std::min<std::size_t>(teile_.size() - 1, 9));
        }
        return teile_.back().emplace_back();
    }
    void letzteweg() { teile_.back().pop_back(); }
    const std::vector<std::vector<Rohelement>>& teile() const { return teile_; }

private:
    std::vector<std::vector<Rohelement>> teile_;
};

struct Zeichnung {
    std::string version;  // $ACADVER
    std::vector<std::string> layer;
    std::deque<std::string> namen;  // layer and block names as used, "0" first
    std::unordered_map<std::uint32_t, Elementliste> bloecke;  // by name index
    Elementliste elemente;                                    // only the kinds the walk gives
};

// Reads the data; an empty result, or the German message of the refusal.
QString lesen(QByteArrayView daten, Zeichnung& z);

// An element of the walk in drawing coordinates (y up).
struct Element {
    enum class Art { Linie, Kreis, Bogen, Polylinie, Text };
    Art art = Art::Linie;
    QString layer;
    int farbe = 256;
    std::int32_t echtfarbe = -1;
    std::vector<Punkt> punkte;  // line: 2; polyline: all, bulges kept
    bool geschlossen = false;
    double mx = 0, my = 0, r = 0, anfang = 0, ende = 360;
    double ry = 0;  // an ellipse's second radius (metafiles); 0: r
    QString text;
    double hoehe = 0, winkel = 0;
};

inline constexpr int maxblocktiefe = 32;
// Block instances one walk visits at most: as many as the converter takes
// elements, so a drawing it could take whole never meets this limit.
inline constexpr std::size_t maxblockbesuche = 1000000;

// Walks the entities with the inserts resolved. Returns false with the
// message when more than grenze elements would be given or more than
// maxblockbesuche block instances visited.
bool ablaufen(const Zeichnung& z, const std::function<void(const Element&)>& ziel,
              std::size_t grenze, QString& meldung);

}  // namespace dxf

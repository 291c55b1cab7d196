#include "tools/textumbruch.h"

#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "model/global.h"
#include "platform/fonts.h"

namespace {

// The font name textzeilenteilbreite measures with.
QString umbruchschrift;

int stilvon(const QString& stil, qsizetype k) {
    if (k >= stil.size()) return 0;
    const char16_t c = stil[k].unicode();
    return c >= u'0' && c <= u'7' ? c - u'0' : 0;
}

// One measuring font per style, built once for a face and height: a re-wrap
// measures thousands of partial lines.
class Messschriften {
public:
    const QFontMetricsF& metrik(const QString& name, int hoehe, int stil) {
        if (name != name_ || hoehe != hoehe_) {
            for (auto& m : metriken_) m.reset();
            name_ = name;
            hoehe_ = hoehe;
        }
        auto& m = metriken_[stil & 7];
        if (!m) {
            const QFont f = platform::windowsFont(name, -std::max(1, hoehe), (stil & 1) ? 700 : 400,
                                                  (stil & 2) != 0, (stil & 4) != 0);
            m.emplace(f);
        }
        return *m;
    }

private:
    QString name_;
    int hoehe_ = -1;
    std::array<std::optional<QFontMetricsF>, 8> metriken_;
};

Messschriften& messschriften() {
    static Messschriften m;
    return m;
}

// Runs of equal style, each measured with its own font; carriage returns
// are left out.
std::int32_t breite(const QString& zeile, const QString& stil, qsizetype n, const QString& name) {
    double summe = 0.0;
    QString lauf;
    int aktuell = -1;
    const auto messen = [&] {
        if (!lauf.isEmpty())
            summe +=
                messschriften().metrik(name, fliestextzeilenhoehe, aktuell).horizontalAdvance(lauf);
        lauf.clear();
    };
    for (qsizetype k = 0; k < n && k < zeile.size(); ++k) {
        const int s = stilvon(stil, k);
        if (s != aktuell) {
            messen();
            aktuell = s;
        }
        if (zeile[k] != u'\r') lauf += zeile[k];
    }
    messen();
    return static_cast<std::int32_t>(std::lround(summe * 1.02));
}

// The style string brought to the length of its line.
QString stilpassend(const QString& zeile, const QString& stil) {
    if (stil.size() == zeile.size()) return stil;
    if (stil.size() > zeile.size()) return stil.left(zeile.size());
    return stil + QString(zeile.size() - stil.size(), u'0');
}

struct Absatz {
    QString text, stil;
};

// A stored line ends its paragraph with a carriage return, and also when it
// does not end in a blank: the store keeps no carriage returns, and gluing
// a line's last word to the next line's first would change the text.
std::vector<Absatz> absaetze(int n) {
    std::vector<Absatz> a;
    bool offen = false;
    for (int i = 1; i <= n; ++i) {
        const QString& z = fliestextzeilen[i];
        if (!offen) a.emplace_back();
        a.back().text += z;
        a.back().stil += stilpassend(z, fliestextformate[i]);
        offen = !z.isEmpty() && z.back() == u' ';
    }
    return a;
}

// The words of a paragraph: each up to and including its blank.
std::vector<qsizetype> wortenden(const QString& text) {
    std::vector<qsizetype> enden;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k] == u' ') enden.push_back(k + 1);
    if (enden.empty() || enden.back() != text.size()) enden.push_back(text.size());
    return enden;
}

double laufbreite(const QString& zeile, qsizetype von, qsizetype bis, int stil) {
    QString lauf = zeile.mid(von, bis - von);
    lauf.remove(u'\r');
    if (lauf.isEmpty()) return 0.0;
    return messschriften()
        .metrik(umbruchschrift, fliestextzeilenhoehe, stil)
        .horizontalAdvance(lauf);
}

// The width of the line being filled, kept run by run: only the open last
// run is measured again when a word is appended. The sum is the one
// textzeilenteilbreite takes, in the same order.
struct Zeilenmass {
    double fest = 0.0;  // the closed runs
    qsizetype laufanfang = 0;
    int laufstil = -1;

    std::int32_t anhaengen(const QString& z, const QString& f, qsizetype von) {
        for (qsizetype k = von; k < z.size(); ++k) {
            const int st = stilvon(f, k);
            if (st == laufstil) continue;
            if (laufstil >= 0) fest += laufbreite(z, laufanfang, k, laufstil);
            laufanfang = k;
            laufstil = st;
        }
        const double offen = laufstil >= 0 ? laufbreite(z, laufanfang, z.size(), laufstil) : 0.0;
        return static_cast<std::int32_t>(std::lround((fest + offen) * 1.02));
    }
};

class Umbruch {
public:
    void absatz(const Absatz& a) {
        qsizetype anfang = 0;
        for (qsizetype ende : wortenden(a.text)) {
            wort(a.text.mid(anfang, ende - anfang), a.stil.mid(anfang, ende - anfang));
            anfang = ende;
        }
    }
    // Every paragraph after the first starts a line of its own; past the
    // last line the rest is joined into it, with a blank between paragraphs.
    void neuerabsatz() {
        if (j_ < maxtextzeilen) {
            ++j_;
            mass_ = {};
            return;
        }
        QString& z = fliestextzeilen[j_];
        if (!z.isEmpty() && z.back() != u' ') {
            fliestextformate[j_] +=
                fliestextformate[j_].isEmpty() ? u'0' : fliestextformate[j_].back();
            z += u' ';
        }
    }
    int anzahl() const { return j_; }

private:
    void wort(const QString& w, const QString& s) {
        QString& z = fliestextzeilen[j_];
        QString& f = fliestextformate[j_];
        const qsizetype vorher = z.size();
        const Zeilenmass gemerkt = mass_;
        z += w;
        f += s;
        // The last line takes whatever is left, unmeasured.
        if (j_ == maxtextzeilen || mass_.anhaengen(z, f, vorher) < fliestextbreite) return;
        z.truncate(vorher);
        f.truncate(vorher);
        mass_ = gemerkt;
        if (!z.isEmpty()) ++j_;
        fliestextzeilen[j_] = w;
        fliestextformate[j_] = s;
        mass_ = {};
        if (j_ < maxtextzeilen) mass_.anhaengen(fliestextzeilen[j_], fliestextformate[j_], 0);
    }
    int j_ = 1;
    Zeilenmass mass_;
};

}  // namespace

QString stilziffer() {
    return QString::number((textfett == 1 ? 1 : 0) + (textkursiv == 1 ? 2 : 0) +
                           (textunterstrichen == 1 ? 4 : 0));
}

std::int32_t textzeilenbreite(const QString& zeile, const QString& stil) {
    return breite(zeile, stil, zeile.size(), fliestextschrift);
}

std::int32_t textzeilenteilbreite(int i, int n) {
    if (i < 0 || i >= maxfliestextzeilen || n <= 0 || fliestextzeilen[i].isEmpty()) return 0;
    return breite(fliestextzeilen[i], fliestextformate[i], n, umbruchschrift);
}

void textumbrechen(std::int32_t hoehe, const QString& fontname) {
    const int n = std::min<int>(fliestextzeilenanzahl, maxtextzeilen);
    const std::vector<Absatz> text = absaetze(n);
    for (int i = 1; i <= maxtextzeilen; ++i) {
        fliestextzeilen[i].clear();
        fliestextformate[i].clear();
    }
    fliestextzeilenhoehe = static_cast<std::int16_t>(std::clamp<std::int32_t>(hoehe, 0, 32767));
    umbruchschrift = fontname;
    Umbruch u;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k > 0) u.neuerabsatz();
        u.absatz(text[k]);
    }
    fliestextzeilenanzahl = static_cast<std::uint8_t>(text.empty() ? 0 : u.anzahl());
}

void textumbruch_init() {
    fliestextzeilenanzahl = 0;
    fliestextbreite = 0;
    fliestextformat = 4;
    fliestextzeilenhoehe = 0;
    fliestextwinkel = 0;
    fliestextschrift.clear();
    textfett = textkursiv = textunterstrichen = 0;
    umbruchschrift.clear();
}

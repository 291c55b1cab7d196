/*
 * Lets typed numbers stand in for mouse clicks. paneleingabeklick holds a click back and opens the
 * edits of that step, eingabevorschau moves the preview while the numbers change, and
 * eingabeuebernehmen checks them, stores the step's point or radii in the tool globals and replays
 * the click. In the other direction eingabefelderfuellen writes the mouse position into edits
 * without focus. koordinateneingabeanpassen lays the panel out from a table per tool and runs
 * again after each change of step. Two flags, uebernahmelaeuft and eingabewiedergabe, keep the
 * rewriting of edits and the replayed click from entering this cycle a second time.
 */
#include "interaction/koordinateneingabe.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "interaction/koordinaten.h"
#include "interaction/werkzeuge.h"
#include "model/benutzerursprung.h"
#include "model/berechnungen.h"
#include "model/global.h"
#include "platform/rounding.h"
#include "platform/ui/eingabepruefen.h"
#include "resources/stringtabelle.h"
#include "shell/fenster.h"
#include "shell/ueberlagerungen.h"

namespace {

// 1 while OK takes the typed input: the checks rewrite the focused edit,
// which must not start a preview of its own.
std::uint8_t uebernahmelaeuft = 0;

// Pixels or stored units, depending on the function; pixel and welt convert between them.
struct Punkt {
    double x = 0.0, y = 0.0;
};

TFenster* fenster() {
    return TFenster::instanz();
}

bool istin(std::uint16_t w, std::initializer_list<std::uint16_t> liste) {
    return std::find(liste.begin(), liste.end(), w) != liste.end();
}

// These codes overlap with the circle tools (5, 11, 19) and the ellipse tools (6, 12, 21) on
// purpose: step 2 asks for radii and tests the circle or ellipse group, steps 3 and 4 ask for
// angles and test this one.
bool bogenwerkzeug(std::uint16_t w) {
    return istin(w, {5, 6, 11, 12, 19, 21});
}
bool kreiswerkzeug(std::uint16_t w) {
    return istin(w, {2, 5, 11, 17, 19, 206, 404, 810});
}
bool ellipsenwerkzeug(std::uint16_t w) {
    return istin(w, {4, 6, 12, 18, 21});
}
// Their second step takes one distance from a reference line instead of a point.
bool abstandwerkzeug(std::uint16_t w) {
    return istin(w, {200, 201, 805});
}
bool messwerkzeug(std::uint16_t w) {
    return w >= 300 && w <= 399;
}

// User units per stored unit: einheitenfaktor times the layer scale. A
// drawing without either set is taken at 1, never as a division by zero.
double faktor() {
    const double f = einheitenfaktor * planteilmassstablesen(aktplanteil);
    // The comparison is also false for NaN and negative products, so what callers divide by is
    // always positive and finite.
    return f > 0.0 && std::isfinite(f) ? f : 1.0;
}

// The same fallback as in faktor, so that the conversions below cannot divide by zero.
double zoom() {
    return zoomfaktor > 0.0 ? zoomfaktor : 1.0;
}

Punkt pixel(Punkt s) {
    return {(s.x - ursprungx) / zoom(), (s.y - ursprungy) / zoom()};
}
Punkt welt(Punkt p) {
    return {p.x * zoom() + ursprungx, p.y * zoom() + ursprungy};
}

// The locale's number, or one written with "." as the panel's own texts are.
double zahl(const QString& text) {
    // The locale goes first, so its own decimal sign counts before the plain point is tried.
    // Unreadable text gives 0, and so does an infinity that the parser accepts.
    bool ok = false;
    double v = platform::zahlenlocale().toDouble(text, &ok);
    if (!ok) v = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Visible within the panel (the panel itself may be hidden while it is laid
// out).
bool sichtbar(const QWidget* w) {
    TFenster* f = fenster();
    return w && f && w->isVisibleTo(f->Koordinateneingabe);
}

bool panelsichtbar() {
    TFenster* f = fenster();
    return f && f->Koordinateneingabe && f->Koordinateneingabe->isVisible();
}

// ---- The panel's parts -------------------------------------------------------------

struct Gruppenteile {
    // Borrowed pointers to the window's widgets, gathered so that the code can treat the three
    // groups alike.
    QGroupBox* box;
    QLineEdit *x, *y;
    QLabel *lx, *ly, *maus;
    QCheckBox *relativ, *polar;
};

// Needs an existing window; the entry points test for it. A number other than 1 or 2 lands in
// group 3.
Gruppenteile teile(int g) {
    TFenster& f = *fenster();
    switch (g) {
        case 1:
            return {f.GroupBox1, f.x1eingabe, f.y1eingabe, f.Label17,
                    f.Label18,   f.Label3,    f.CheckBox1, f.CheckBox3};
        case 2:
            return {f.GroupBox2, f.x2eingabe, f.y2eingabe, f.Label19,
                    f.Label20,   f.Label4,    f.CheckBox4, f.CheckBox5};
        default:
            return {f.GroupBox3, f.x3eingabe, f.y3eingabe, f.Label21,
                    f.Label22,   f.Label23,   f.CheckBox6, f.CheckBox7};
    }
}

// The range test is needed because teile would answer group 0, meaning no group, with the switches
// of group 3.
bool relativ(int g) {
    return g >= 1 && g <= 3 && teile(g).relativ->isChecked();
}
bool polar(int g) {
    return g >= 1 && g <= 3 && teile(g).polar->isChecked();
}

// ---- Layout per tool (data) ----------------------------------------------------------

// One group of a tool's layout: caption (string id or literal), fixed axis
// labels, and what is hidden or shown.
struct Gruppe {
    // Zero, null and false mean "leave as reset", so an entry names just its differences from the
    // state that zuruecksetzen and achsenbeschriften produce.
    int titel = 0;
    const char16_t* text = nullptr;
    int xlabel = 0, ylabel = 0;
    bool yweg = false;         // the y edit, its label and both switches hidden
    bool schalterweg = false;  // both switches hidden
    bool nurmaus = false;      // mouse only: edits, labels, switches hidden, note shown
    bool hinweis = false;      // the "mouse only" note shown
    bool editsweg = false;     // both edits hidden
    bool weg = false;          // the whole group hidden
    bool ursprung = false;     // caption by the origin the tool sets
};

// Unused places in codes are filled with zeros, which is why layoutvon refuses to match code 0.
struct Layout {
    std::array<std::uint16_t, 10> codes;
    Gruppe g1, g2, g3;
};

constexpr Gruppe ohne{.weg = true};
constexpr Gruppe radiusgruppe{.titel = 30060, .xlabel = 30061, .yweg = true};
constexpr Gruppe winkelgruppe{
    .titel = 30068, .xlabel = 30069, .ylabel = 30070, .schalterweg = true};
constexpr Gruppe maus(int titel) {
    return {.titel = titel, .nurmaus = true};
}

// The search takes the first row that holds the code, so a tool belongs in one row. A group with
// no axis labels of its own keeps those chosen by its two switches.
const Layout layouts[] = {
    {{1, 8, 9, 701, 702}, {.titel = 30055}, {.titel = 30056}, ohne},
    {{3, 16, 28}, {.titel = 30057}, {.titel = 30058}, ohne},
    {{2, 17, 404, 810}, {.titel = 30059}, radiusgruppe, ohne},
    {{206}, maus(30062), radiusgruppe, ohne},
    {{202}, maus(30062), {.titel = 30064}, ohne},
    {{204}, maus(30063), {.titel = 30064}, ohne},
    {{200, 209}, maus(30063), {.text = u"Länge bestimmen", .xlabel = 30045, .yweg = true}, ohne},
    {{5, 11, 19}, {.titel = 30059}, radiusgruppe, winkelgruppe},
    {{14, 15, 30, 31, 38, 400}, {.titel = 30071}, {.titel = 30072}, {.titel = 30073}},
    {{26}, {.titel = 30071}, {.titel = 30072}, ohne},
    {{36, 37, 406}, {.titel = 30059}, {.titel = 30072}, ohne},
    {{4, 18},
     {.titel = 30059},
     {.titel = 30060, .xlabel = 30074, .ylabel = 30075, .schalterweg = true},
     ohne},
    {{6, 12, 21},
     {.titel = 30059},
     {.titel = 30076, .xlabel = 30074, .ylabel = 30075, .schalterweg = true},
     winkelgruppe},
    {{105, 203, 205}, maus(30077), maus(30078), ohne},
    {{104}, maus(30079), maus(30080), ohne},
    {{106},
     {.text = u"1.) Kreis wählen", .nurmaus = true},
     {.text = u"2.) Linie wählen", .nurmaus = true},
     ohne},
    {{101, 102, 103}, maus(30081), maus(30082), ohne},
    {{10, 34}, {.titel = 30055}, {.titel = 30056}, maus(30083)},
    {{25, 35}, {.titel = 30055}, {.titel = 30084}, ohne},
    {{100}, maus(30085), {.hinweis = true, .weg = true}, ohne},
    {{119}, maus(30086), {.titel = 30087}, ohne},
    {{606}, maus(30086), {.titel = 30088}, ohne},
    {{132, 134}, {.ursprung = true}, ohne, ohne},
};
// For tools without a row. Group 2 is hidden, yet its note is still marked as shown:
// schrittschalten asks that mark, not the box, and so removes the buttons in step 2.
constexpr Layout sonstige{{}, maus(30093), {.hinweis = true, .editsweg = true, .weg = true}, ohne};

const Layout& layoutvon(std::uint16_t code) {
    for (const Layout& l : layouts)
        if (code != 0 && std::find(l.codes.begin(), l.codes.end(), code) != l.codes.end()) return l;
    return sonstige;
}

void zeigen(QWidget* w, bool an) {
    if (w) w->setVisible(an);
}

int ursprungstitel() {
    // The pair selects one of four captions, with (1, 1) giving 30090, (1, 0) 30089, (0, 1) 30091
    // and (0, 0) 30092. Without an installed function both count as 0.
    const auto [raster, koordinaten] =
        ursprungswahllesen ? ursprungswahllesen() : std::pair<int, int>{0, 0};
    if (raster == 1) return koordinaten == 1 ? 30090 : 30089;
    return koordinaten == 1 ? 30091 : 30092;
}

// Hides parts and replaces texts but restores nothing from an earlier tool, so it relies on
// zuruecksetzen having run. It must also follow achsenbeschriften, or that would overwrite the
// fixed labels set here.
void gruppeanwenden(int g, const Gruppe& d) {
    const Gruppenteile t = teile(g);
    if (d.ursprung) t.box->setTitle(stringtabelle(ursprungstitel()));
    if (d.titel) t.box->setTitle(stringtabelle(d.titel));
    if (d.text) t.box->setTitle(QString::fromUtf16(d.text));
    if (d.xlabel) t.lx->setText(stringtabelle(d.xlabel));
    if (d.ylabel) t.ly->setText(stringtabelle(d.ylabel));
    if (d.yweg) {
        for (QWidget* w : std::initializer_list<QWidget*>{t.y, t.ly, t.relativ, t.polar})
            zeigen(w, false);
    }
    if (d.schalterweg) {
        zeigen(t.relativ, false);
        zeigen(t.polar, false);
    }
    if (d.nurmaus) {
        for (QWidget* w : std::initializer_list<QWidget*>{t.x, t.y, t.lx, t.ly, t.relativ, t.polar})
            zeigen(w, false);
    }
    if (d.nurmaus || d.hinweis) zeigen(t.maus, true);
    if (d.editsweg) {
        zeigen(t.x, false);
        zeigen(t.y, false);
    }
    if (d.weg) zeigen(t.box, false);
}

void achsenbeschriften(int g) {
    const Gruppenteile t = teile(g);
    const bool r = t.relativ->isChecked(), p = t.polar->isChecked();
    // The label ids come in neighbouring pairs, so the y label is the next number: polar and
    // relative give 30053 and 30054, neither gives 30049 and 30050.
    const int x = p ? (r ? 30053 : 30051) : (r ? 30043 : 30049);
    t.lx->setText(stringtabelle(x));
    t.ly->setText(stringtabelle(x + 1));
}

// The panel stays up while it is laid out: hiding it would take the focus
// out of the edit being typed in.
void zuruecksetzen() {
    TFenster& f = *fenster();
    for (int g = 1; g <= 3; ++g) {
        const Gruppenteile t = teile(g);
        for (QWidget* w :
             std::initializer_list<QWidget*>{t.box, t.x, t.y, t.lx, t.ly, t.relativ, t.polar})
            w->show();
        // The note starts hidden and appears just for groups that take the mouse alone; its state
        // later decides about the buttons.
        t.maus->hide();
    }
    f.Button2->show();
    f.BitBtn2->show();
    // The place to the right of three groups. koordinateneingabeanpassen moves the buttons left
    // when groups are missing.
    f.Button2->move(496, f.Button2->y());
    f.BitBtn2->move(496, f.BitBtn2->y());
    f.Button2->setEnabled(true);
}

void knoepfenach(int links) {
    TFenster& f = *fenster();
    f.Button2->move(links, f.Button2->y());
    f.BitBtn2->move(links, f.BitBtn2->y());
}

void felderschalten(std::initializer_list<QLineEdit*> frei) {
    TFenster& f = *fenster();
    // The new edits first, so the focus never has to leave the panel.
    for (QLineEdit* e : frei) eingabefeldfreigeben(e);
    for (QLineEdit* e :
         {f.x1eingabe, f.y1eingabe, f.x2eingabe, f.y2eingabe, f.x3eingabe, f.y3eingabe})
        if (std::find(frei.begin(), frei.end(), e) == frei.end()) eingabefeldsperren(e);
}

// Unlocks the edits of one step and copies that step's panel flag to numerischeeingabe. Step 0
// matches no branch and leaves everything as it was. The notes are asked with isHidden because
// isVisible would also be false while the panel itself is not up.
void schrittschalten(int schritt) {
    TFenster& f = *fenster();
    const auto knoepfeweg = [&f] {
        f.Button2->hide();
        f.BitBtn2->hide();
    };
    if (schritt == 1) {
        felderschalten({f.x1eingabe, f.y1eingabe});
        numerischeeingabe = paneleingabe[1];
        if (!f.Label3->isHidden()) knoepfeweg();
    } else if (schritt == 2) {
        felderschalten({f.x2eingabe, f.y2eingabe});
        numerischeeingabe = paneleingabe[2];
        if (!f.Label4->isHidden()) knoepfeweg();
    } else if (schritt >= 3) {
        numerischeeingabe = paneleingabe[3];
        // A third group for the mouse alone keeps its buttons on the screen, with Button2
        // disabled.
        if (!f.Label23->isHidden()) f.Button2->setEnabled(false);
        if (!bogenwerkzeug(aktwerkzeug))
            felderschalten({f.x3eingabe, f.y3eingabe});
        else if (schritt == 3)
            felderschalten({f.x3eingabe});
        else {
            // Arc tools spread group 3 over two steps, the start angle in x3 and the end angle in
            // y3, so step 4 has a flag of its own. Other tools use flag 3 here in step 4 as well.
            felderschalten({f.y3eingabe});
            numerischeeingabe = paneleingabe[4];
        }
    }
}

// ---- Conversions --------------------------------------------------------------------------

// The pixel point of two typed numbers with group g's switches.
Punkt umrechnen(double a, double b, int g) {
    // Goes through text so that preview and OK share one conversion. 17 significant digits bring a
    // double back unchanged, and the locale is the one that zahl tries first.
    const QLocale l = platform::zahlenlocale();
    double x = 0.0, y = 0.0;
    eingabepunktberechnen(l.toString(a, 'g', 17), l.toString(b, 'g', 17), relativ(g), polar(g), x,
                          y);
    return pixel({x, y});
}

// The drawing call brackets the change: the first still sees the old coordinates, the second the
// new ones. The point is kept in pixels measured from the stored zero, so multiplying by the zoom
// gives stored units. With origin 100, zoom 2 and p.x 30 it becomes 80, and 80 * 2 = 160 equals
// welt(p).
void referenzpunktsetzen(Punkt p) {
    referenzpunktzeichnen();
    referenzpunktx = p.x + ursprungx / zoom();
    referenzpunkty = p.y + ursprungy / zoom();
    referenzpunktzeichnen();
}

// Step N's point of the current tool; the dimension tools keep D2 in stored
// units.
void schrittpunktsetzen(int schritt, Punkt p) {
    double* px = schrittpunktx(schritt);
    double* py = schrittpunkty(schritt);
    // A step without variables for the current tool has null pointers and is passed over silently.
    if (!px || !py) return;
    if (messwerkzeug(aktwerkzeug) && schritt == 2) p = welt(p);
    *px = p.x;
    *py = p.y;
}

// The counterpart of schrittpunktsetzen: the result is in pixels for every tool, and (0, 0) where
// the step has no variables.
Punkt schrittpunktlesen(int schritt) {
    const double* px = schrittpunktx(schritt);
    const double* py = schrittpunkty(schritt);
    if (!px || !py) return {};
    if (messwerkzeug(aktwerkzeug) && schritt == 2) return pixel({*px, *py});
    return {*px, *py};
}

// The point at angle s on the arc or elliptic arc about P1 (pixels).
Punkt bogenpunkt(float s) {
    // The ellipse in its own axes, turned by the user angle, with y subtracted because pixels
    // count downwards. With no turn and s = 90 the point lies radiusy above P1. With unequal radii
    // s is the parameter of the ellipse, not the angle seen from the centre.
    const float w = benutzerwinkel;
    return {
        punkt1x + radiusx * cosinusgrad(s) * cosinusgrad(w) - radiusy * sinusgrad(s) * sinusgrad(w),
        punkt1y - radiusy * sinusgrad(s) * cosinusgrad(w) -
            radiusx * cosinusgrad(s) * sinusgrad(w)};
}

// The rotated corners P3 and P2 of a box of width a and height b (pixels)
// at P1.
void gedrehteecken(double a, double b) {
    // Walks from P1 along the width to P3 and from there along the height to P2, so P3 must be set
    // first. With no turn P3 is (x + a, y) and P2 is (x + a, y + b), which puts a positive height
    // below P1.
    const float w = benutzerwinkel;
    punkt3x = punkt1x + a * cosinusgrad(-w);
    punkt3y = punkt1y + a * sinusgrad(-w);
    punkt2x = punkt3x + b * cosinusgrad(90.0f - w);
    punkt2y = punkt3y + b * sinusgrad(90.0f - w);
}

// Relative and not polar in a turned system: just then the two numbers of group 2 are taken as the
// sides of the box.
bool gedrehtesrechteck() {
    TFenster& f = *fenster();
    return istin(aktwerkzeug, {3, 16, 28}) && f.CheckBox4->isChecked() &&
           !f.CheckBox5->isChecked() && benutzerwinkel != 0.0f;
}

// The point at distance d (stored units) from the foot point T on the
// reference line towards D2; sets T, bezugswinkel and D2.
Punkt abstandspunkt(double d) {
    // Without a reference line D2 itself serves as the foot point.
    double tx = messpunkt2x, ty = messpunkt2y;
    if (bezugslinielesen) {
        const std::array<double, 4> l = bezugslinielesen();
        lotfusspunkt(tx, ty, l[0], l[1], l[2], l[3], messpunkt2x, messpunkt2y);
    }
    schnittpunktx = tx;
    schnittpunkty = ty;
    // The direction has to be taken before D2 is overwritten below.
    linienwinkelgedreht(bezugswinkel, tx, ty, messpunkt2x, messpunkt2y);
    // The added 90 degrees turn the sine into the cosine of the direction and the cosine into its
    // negative sine, which fits a y axis that grows downwards.
    const float a = bezugswinkel + 90.0f + benutzerwinkel;
    messpunkt2x = tx + d * sinusgrad(a);
    messpunkt2y = ty + d * cosinusgrad(a);
    return pixel({messpunkt2x, messpunkt2y});
}

// ---- Replay ------------------------------------------------------------------------------------

void wiedergeben(int schritt, QObject* sender, std::int32_t x, std::int32_t y) {
    // While the flag is set paneleingabeklick declines, so the replayed click reaches the tool
    // instead of being held back again. The guard's destructor clears it on any way out,
    // exceptions included.
    eingabewiedergabe = 1;
    struct Ende {
        ~Ende() { eingabewiedergabe = 0; }
    } ende;
    wiedergaberouten(schritt, sender, x, y);
}

// The check may rewrite the edit, so the number is read from the text afterwards and not before.
double geprueft(QLineEdit* e, double lo, double hi) {
    platform::eingabepruefen_edit(e, lo, hi);
    return zahl(e->text());
}

void vorschauende() {
    if (TFenster* f = fenster()) f->clr();
    vorschaux = vorschauy = -1.0;
}

void schritt1uebernehmen(QObject* sender) {
    TFenster& f = *fenster();
    const double g = eingabegrenze();
    platform::eingabepruefen_edit(f.x1eingabe, -g, g);
    platform::eingabepruefen_edit(f.y1eingabe, -g, g);
    double x = 0.0, y = 0.0;
    eingabepunktberechnen(f.x1eingabe->text(), f.y1eingabe->text(), relativ(1), polar(1), x, y);
    const Punkt p = pixel({x, y});
    // The step keeps the unrounded point; whole pixels go to the replay alone.
    schrittpunktsetzen(1, p);
    referenzpunktsetzen(p);
    wiedergeben(1, sender, platform::round32(p.x), platform::round32(p.y));
}

void schritt2uebernehmen(QObject* sender) {
    TFenster& f = *fenster();
    const double g = eingabegrenze(), m = faktor();
    // Here the flag covers nothing but the clr call. wiedergeben sets it anew for the replay at
    // the end.
    if (pickauswahl == 1) eingabewiedergabe = 1;
    f.clr();
    eingabewiedergabe = 0;
    vorschaux = vorschauy = -1.0;
    const double a = geprueft(f.x2eingabe, -g, g);
    // Tools with a single number hide the y edit, and whatever text is left in it must not count.
    const double b = sichtbar(f.y2eingabe) ? geprueft(f.y2eingabe, -g, g) : 0.0;
    const std::uint16_t w = aktwerkzeug;
    if (kreiswerkzeug(w)) {
        // Dividing by the factor gives stored units, dividing by the zoom then gives pixels: 50
        // with factor 0.5 and zoom 2 is 100 stored units or 50 pixels.
        radiusx = radiusy = a / m / zoom();
        if (w == 206) {
            // Tool 206 wants its radius in stored units, so the zoom is multiplied back in;
            // radius2 stays in pixels.
            radius = radiusx * zoom();
            radius2 = radiusy;
        }
    } else if (ellipsenwerkzeug(w)) {
        radiusx = a / m / zoom();
        radiusy = b / m / zoom();
    } else if (gedrehtesrechteck()) {
        radiusx = a / m / zoom();
        radiusy = b / m / zoom();
        gedrehteecken(radiusx, radiusy);
        referenzpunktsetzen({punkt2x, punkt2y});
    } else if (abstandwerkzeug(w)) {
        const Punkt p = abstandspunkt(a / m);
        punkt2x = p.x;
        punkt2y = p.y;
    } else {
        double x = 0.0, y = 0.0;
        // A relative entry counts from the reference point of the step before, so the conversion
        // has to come before referenzpunktsetzen moves it.
        eingabepunktberechnen(f.x2eingabe->text(), f.y2eingabe->text(), relativ(2), polar(2), x, y);
        const Punkt p = pixel({x, y});
        schrittpunktsetzen(2, p);
        referenzpunktsetzen(p);
        if (w == 202 || w == 204) {
            // These tools also need the point in stored units, taken straight from the conversion
            // without a detour through pixels.
            messpunkt2x = x;
            messpunkt2y = y;
        }
    }
    wiedergeben(2, sender, 0, 0);
}

// Steps 3 and 4: start and end angle of the arc tools, else a point.
void schritt34uebernehmen(int schritt, QObject* sender) {
    TFenster& f = *fenster();
    const double g = eingabegrenze();
    platform::eingabepruefen_edit(f.x3eingabe, -g, g);
    platform::eingabepruefen_edit(f.y3eingabe, -g, g);
    if (bogenwerkzeug(aktwerkzeug)) {
        // The start angle step accepts 0 to 360, the end angle step negative angles as well. Both
        // edits are checked and read in either step.
        const double lo = schritt == 3 ? 0.0 : -360.0;
        bezugswinkel = static_cast<float>(geprueft(f.x3eingabe, lo, 360.0));
        bezugsendwinkel = static_cast<float>(geprueft(f.y3eingabe, lo, 360.0));
        vorschauende();
        const Punkt p = bogenpunkt(bezugswinkel);
        // Keeps the end behind the start: from 300 to 30 becomes 300 to 390, an arc of 90 degrees.
        if (bezugsendwinkel < bezugswinkel) bezugsendwinkel += 360.0f;
        if (schritt == 3)
            wiedergeben(3, sender, platform::round32(p.x), platform::round32(p.y));
        else
            wiedergeben(4, sender, 0, 0);
        return;
    }
    vorschauende();
    double x = 0.0, y = 0.0;
    eingabepunktberechnen(f.x3eingabe->text(), f.y3eingabe->text(), relativ(3), polar(3), x, y);
    const Punkt p = pixel({x, y});
    schrittpunktsetzen(schritt, p);
    referenzpunktsetzen(p);
    if (schritt == 3) {
        // The circle only, with no preview of it left on the screen.
        eingabewiedergabe = 1;
        if (istin(aktwerkzeug, {14, 15, 30, 31, 400}))
            kreisdreipunkte(punkt1x, punkt1y, punkt2x, punkt2y, punkt3x, punkt3y);
        else if (aktwerkzeug == 38)
            kreisdreipunkte(punkt1x, punkt1y, punkt3x, punkt3y, punkt2x, punkt2y);
        eingabewiedergabe = 0;
    }
    wiedergeben(schritt, sender, 0, 0);
}

// ---- Feedback --------------------------------------------------------------------------------

// Lengths as decimals in every unit: an inch fraction would not read back
// as the number it shows when OK converts the untouched edit.
QString laenge(double nutzerlaenge) {
    return koordinatenzahltext(nutzerlaenge);
}
QString pixellaenge(double p) {
    return laenge(p * zoom() * faktor());
}
double abstand(Punkt a, Punkt b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The group whose switches the step's texts follow (0: none).
int schrittgruppe(int schritt) {
    // Steps 3 and 4 share the switches of group 3; anything outside 1 to 4 gives 0, for which
    // relativ and polar answer false.
    return schritt >= 1 && schritt <= 4 ? std::min(schritt, 3) : 0;
}

// The reverse of eingabepunktberechnen: with the same switches, OK must get back the point that
// these texts were made from, up to the decimals shown. Change both together.
void punkttexte(Punkt p, bool rel, bool pol, QString& a, QString& b) {
    const Punkt r{referenzpunktx, referenzpunkty};
    const Punkt o{benutzerursprungx, benutzerursprungy};
    if (pol) {
        // Brings the point into the system of the reference point, pixels from the stored zero, so
        // that both ends of the distance match. The zoom is multiplied in afterwards.
        const Punkt q{p.x + ursprungx / zoom(), p.y + ursprungy / zoom()};
        const Punkt von = rel ? r : Punkt{o.x / zoom(), o.y / zoom()};
        float w = 0.0f;
        linienwinkelgedreht(w, von.x, von.y, q.x, q.y);
        a = laenge(abstand(von, q) * zoom() * faktor());
        b = koordinatenzahltext(w);
        return;
    }
    Punkt s = welt(p);
    const Punkt um = rel ? Punkt{r.x * zoom(), r.y * zoom()} : o;
    if (benutzerwinkel != 0.0f) {
        // Turns by the negative angle to undo the turn that the input conversion applies; y is
        // negated below since user y points up.
        const double sn = sinusgrad(-benutzerwinkel), cs = cosinusgrad(-benutzerwinkel);
        const double dx = s.x - um.x, dy = s.y - um.y;
        s = {um.x + dy * sn + dx * cs, um.y + dy * cs - dx * sn};
    }
    a = laenge((s.x - um.x) * faktor());
    b = laenge(-(s.y - um.y) * faktor());
}

void schreiben(QLineEdit* x, QLineEdit* y, const QString& a, const QString& b) {
    // Focus in either edit blocks both, so typing is not overwritten and a pair never mixes a
    // typed number with one from the mouse.
    if (x->hasFocus() || y->hasFocus()) return;
    x->setText(a);
    y->setText(b);
}

}  // namespace

// ---- Interface ---------------------------------------------------------------------------------

double eingabegrenze() {
    // The limit is fixed in stored units and handed out in the user's: with a factor of 0.1 it is
    // 1000.
    return 10000.0 * faktor();
}

void eingabefeldfreigeben(QLineEdit* feld) {
    feld->setEnabled(true);
    QPalette p = feld->palette();
    // A newly made palette has the application's own colours, so the edit gets back its normal
    // background however it was coloured before.
    p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    feld->setPalette(p);
}

void eingabefeldsperren(QLineEdit* feld) {
    feld->setEnabled(false);
    QPalette p = feld->palette();
    p.setColor(QPalette::Base, QPalette().color(QPalette::Button));
    feld->setPalette(p);
}

// The order is fixed: show everything, label the axes from the switches, let the tool's layout
// hide and rename, place the buttons, and unlock the step last because it asks which notes the
// layout left shown.
void koordinateneingabeanpassen() {
    TFenster* f = fenster();
    if (!f || !f->Koordinateneingabe) return;
    zuruecksetzen();
    for (int g = 1; g <= 3; ++g) achsenbeschriften(g);
    const Layout& l = layoutvon(aktwerkzeug);
    gruppeanwenden(1, l.g1);
    gruppeanwenden(2, l.g2);
    gruppeanwenden(3, l.g3);
    if (f->GroupBox3->isHidden()) knoepfenach(332);
    // Runs second so that it wins when groups 2 and 3 are both hidden.
    if (f->GroupBox2->isHidden()) knoepfenach(168);
    schrittschalten(entscheidenderschritt());
    f->Koordinateneingabe->show();
}

void eingabepunktberechnen(const QString& a, const QString& b, bool relativ, bool polar, double& x,
                           double& y) {
    const double u = zahl(a), v = zahl(b), m = faktor();
    const float w = benutzerwinkel;
    // The base is in stored units in both cases; the reference point gets there by the zoom.
    const double bx = relativ ? referenzpunktx * zoom() : benutzerursprungx;
    const double by = relativ ? referenzpunkty * zoom() : benutzerursprungy;
    if (polar) {
        const double d = u / m;
        // A typed angle counts from the turned user axis, so the user angle is added and no
        // further rotation is needed.
        const float phi = static_cast<float>(v + w);
        x = bx + cosinusgrad(phi) * d;
        y = by - sinusgrad(phi) * d;
        return;
    }
    // Places the offset as if the system were not turned, then rotates it about the base. Typing
    // 10 and 0 at 90 degrees with factor 1 gives dx 10 and dy 0, and so a point 10 above the base.
    // The differences are saved first because x and y are overwritten.
    x = bx + u / m;
    y = by - v / m;
    if (w != 0.0f) {
        const double s = sinusgrad(w), c = cosinusgrad(w);
        const double dx = x - bx, dy = y - by;
        x = bx + dy * s + dx * c;
        y = by + dy * c - dx * s;
    }
}

void eingabeuebernehmen(QObject* Sender) {
    if (!fenster() || !fenster()->Koordinateneingabe) return;
    // Stays set until the function returns, past the new layout too, and is cleared by the
    // destructor. eingabevorschau does nothing in the meantime.
    uebernahmelaeuft = 1;
    struct Ende {
        ~Ende() { uebernahmelaeuft = 0; }
    } ende;
    switch (entscheidenderschritt()) {
        case 1:
            schritt1uebernehmen(Sender);
            break;
        case 2:
            schritt2uebernehmen(Sender);
            break;
        case 3:
        case 4:
            schritt34uebernehmen(entscheidenderschritt(), Sender);
            break;
        default:
            break;
    }
    // The replay may have opened another step, so the panel is laid out again for whatever is
    // pending now.
    koordinateneingabeanpassen();
}

// True means that the panel has taken the click and waits for numbers; on false nothing was
// changed here and the caller goes on with the click. A replayed click is declined, otherwise OK
// could never finish a step.
bool paneleingabeklick(int schritt) {
    TFenster* f = fenster();
    if (!f || !panelsichtbar() || eingabewiedergabe != 0 || schritt < 1 || schritt > 4)
        return false;
    QLineEdit* const felder[] = {f->x1eingabe, f->x2eingabe, f->x3eingabe, f->y3eingabe};
    QLineEdit* feld = felder[schritt - 1];
    // The second click of tool 135 always places its point, and so does a
    // step whose typed point could never be replayed.
    const Werkzeugroute* r = werkzeugroute(aktwerkzeug);
    // Bit number schritt of the route's mask says whether the step can be replayed; step 2 tests
    // the bit of value 4.
    if (!r || !((r->wiedergabe >> schritt) & 1u)) return false;
    if (!sichtbar(feld) || (schritt == 2 && aktwerkzeug == 135)) return false;
    referenzpunktsetzen(schrittpunktlesen(schritt));
    statuszeileanzeigen();
    // Must be set before the layout runs, which copies it to numerischeeingabe.
    paneleingabe[schritt] = 1;
    koordinateneingabeanpassen();
    if (feld->isVisible() && feld->isEnabled()) feld->setFocus();
    return true;
}

void eingabefelderfuellen() {
    if (!panelsichtbar()) return;
    TFenster& f = *fenster();
    nachkommastellenausname();
    const int schritt = entscheidenderschritt();
    const std::uint16_t w = aktwerkzeug;
    // The texts follow the switches that OK converts them with.
    const int g = schrittgruppe(schritt);
    const Punkt p =
        messwerkzeug(w) || (schritt >= 1 && schritt <= 4) ? schrittpunktlesen(schritt) : Punkt{};
    // b starts as the text of status field 2 and keeps it in the branches that work out a alone.
    QString a, b = statusfeld2;
    if (schritt == 2 && kreiswerkzeug(w)) {
        // Tool 206 has its radius in stored units, so the zoom is left out.
        a = w == 206 ? laenge(radius * faktor()) : pixellaenge(radius);
    } else if (schritt == 3 && bogenwerkzeug(w)) {
        a = koordinatenzahltext(bezugswinkel);
        b.clear();
    } else if (schritt == 4 && bogenwerkzeug(w)) {
        a = koordinatenzahltext(bezugswinkel);
        // Takes back the full turn that schritt34uebernehmen adds: 390 is shown as 30.
        b = koordinatenzahltext(bezugsendwinkel > 360.0f ? bezugsendwinkel - 360.0f
                                                         : bezugsendwinkel);
    } else if (schritt == 2 && gedrehtesrechteck()) {
        a = pixellaenge(abstand({punkt2x, punkt2y}, {punkt3x, punkt3y}));
        b = pixellaenge(abstand({punkt2x, punkt2y}, {punkt4x, punkt4y}));
    } else if (schritt == 2 && ellipsenwerkzeug(w)) {
        a = pixellaenge(radiusx);
        b = pixellaenge(radiusy);
    } else if (schritt == 2 && abstandwerkzeug(w)) {
        a = pixellaenge(abstand({punkt2x, punkt2y}, pixel({schnittpunktx, schnittpunkty})));
    } else {
        punkttexte(p, relativ(g), polar(g), a, b);
    }
    if (schritt == 1) {
        schreiben(f.x1eingabe, f.y1eingabe, a, b);
    } else if (schritt == 2) {
        schreiben(f.x2eingabe, f.y2eingabe, a, b);
    } else if (schritt >= 3 && bogenwerkzeug(w)) {
        // Arc steps write their own edit alone, so the start angle stays as entered while the end
        // angle follows the mouse.
        if (schritt == 3 && !f.x3eingabe->hasFocus()) f.x3eingabe->setText(a);
        if (schritt == 4 && !f.y3eingabe->hasFocus()) f.y3eingabe->setText(b);
    } else if (schritt >= 3) {
        schreiben(f.x3eingabe, f.y3eingabe, a, b);
    }
}

double eingabewertlesen(const QLineEdit* feld, double lo, double hi) {
    QString t = feld->text();
    // An empty edit or a lone minus is a number still being typed and counts as 0, without regard
    // to lo and hi.
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("-")) return 0.0;
    // The expression routine is given points as decimal signs, and its result is then put back
    // into the locale's form. Formatting 9.9 shows which sign that is. In a comma locale "12,5"
    // becomes "12.5", then "12,5" again, and reads as 12.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    platform::eingabeberechnen(t);
    const QString probe = platform::zahlenlocale().toString(9.9);
    if (probe.contains(QLatin1Char('.'))) {
        const int i = t.indexOf(QLatin1Char(','));
        if (i >= 0) t[i] = QLatin1Char('.');
    } else {
        const int i = t.indexOf(QLatin1Char('.'));
        if (i >= 0) t[i] = QLatin1Char(',');
    }
    if (t.isEmpty()) t = platform::zahlenlocale().toString(0);
    // Taking the larger of lo and hi keeps the bounds in the order that std::clamp requires.
    return std::clamp(zahl(t), lo, std::max(lo, hi));
}

void eingabevorschau(QObject* Sender) {
    TFenster* f = fenster();
    if (!f || !panelsichtbar() || uebernahmelaeuft == 1) return;
    const double g = eingabegrenze(), m = faktor();
    const std::uint16_t w = aktwerkzeug;
    // Reads through eingabewertlesen, which leaves the edit untouched, whereas the check behind OK
    // may rewrite the text under the user's cursor.
    const auto wert = [g](const QLineEdit* e) { return eingabewertlesen(e, -g, g); };
    const auto leer = [](const QLineEdit* e) { return e->text().isEmpty(); };
    const auto bewegen = [Sender](int schritt, Punkt p) {
        vorschaurouten(schritt, Sender, platform::round32(p.x), platform::round32(p.y));
    };
    switch (entscheidenderschritt()) {
        case 1: {
            if (leer(f->x1eingabe) || leer(f->y1eingabe)) return;
            const Punkt p = umrechnen(wert(f->x1eingabe), wert(f->y1eingabe), 1);
            schrittpunktsetzen(1, p);
            bewegen(1, p);
            return;
        }
        case 2: {
            const bool ysichtbar = sichtbar(f->y2eingabe);
            // A hidden y edit is left out of the test, or tools with a single number would never
            // get a preview.
            if (leer(f->x2eingabe) || (ysichtbar && leer(f->y2eingabe))) return;
            const double a = wert(f->x2eingabe), b = ysichtbar ? wert(f->y2eingabe) : 0.0;
            Punkt p;
            // Tools 11 and 404 preview their typed radius as the replay takes it.
            if (kreiswerkzeug(w)) {
                radiusx = a / m / zoom();
                radiusy = 0.0;
                if (w == 206) {
                    radius = radiusx * zoom();
                    radius2 = 0.0;
                }
                // A radius has no direction, so the mouse is imagined straight to the right of the
                // centre at that distance.
                p = {punkt1x + radiusx, punkt1y};
                punkt2x = p.x;
                punkt2y = p.y;
            } else if (ellipsenwerkzeug(w) || gedrehtesrechteck()) {
                radiusx = a / m / zoom();
                radiusy = b / m / zoom();
                if (benutzerwinkel != 0.0f || !ellipsenwerkzeug(w)) {
                    gedrehteecken(radiusx, radiusy);
                } else {
                    // Without a turn the corner of the ellipse's box is simply the centre plus
                    // both radii; otherwise it is found along the turned axes.
                    punkt2x = punkt1x + radiusx;
                    punkt2y = punkt1y + radiusy;
                }
                p = {punkt2x, punkt2y};
            } else if (abstandwerkzeug(w)) {
                p = abstandspunkt(a / m);
                punkt2x = p.x;
                punkt2y = p.y;
            } else {
                p = umrechnen(a, b, 2);
                schrittpunktsetzen(2, p);
                if (istin(w, {200, 201, 202, 204, 805})) {
                    // Keeps the stored-unit copy of the second point in step with the pixel point.
                    const Punkt s = welt(p);
                    messpunkt2x = s.x;
                    messpunkt2y = s.y;
                }
            }
            bewegen(2, p);
            return;
        }
        case 3:
        case 4: {
            const int schritt = entscheidenderschritt();
            const bool bogen = bogenwerkzeug(w);
            // Step 3 of an arc tool needs the start angle alone, since y3 is still locked; in the
            // other cases an empty y3 stops the preview too.
            if (leer(f->x3eingabe)) return;
            if (schritt == 3 && !bogen && leer(f->y3eingabe)) return;
            if (schritt == 4 && leer(f->y3eingabe)) return;
            if (bogen) {
                bezugswinkel = static_cast<float>(eingabewertlesen(f->x3eingabe, -360, 360));
                // No end angle has been entered in step 3, so the preview uses 360 until step 4
                // supplies one.
                bezugsendwinkel =
                    schritt == 3 ? 360.0f
                                 : static_cast<float>(eingabewertlesen(f->y3eingabe, -360, 360));
                // The preview is moved to the end of the arc that is being typed: its start in
                // step 3, its end in step 4.
                bewegen(schritt, bogenpunkt(schritt == 3 ? bezugswinkel : bezugsendwinkel));
                return;
            }
            const Punkt p = umrechnen(wert(f->x3eingabe), wert(f->y3eingabe), 3);
            schrittpunktsetzen(schritt, p);
            bewegen(schritt, p);
            return;
        }
        default:
            return;
    }
}

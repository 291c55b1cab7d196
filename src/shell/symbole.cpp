/*
 * Turns icon names into QIcons that are drawn only when a widget paints them. knopficon first
 * tries the desktop theme for standard commands and otherwise goes to symbolicon, which wraps the
 * name in an SvgSymbol engine. The engine recolours the SVG text, renders it and keeps the result
 * in QPixmapCache, while the file bytes stay in a table of their own. symbolthemaeinrichten
 * belongs before the first knopficon call, because the theme is queried when the icon is made.
 */
#include "shell/symbole.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtDebug>

namespace {

// The file bytes per name; an unknown name is remembered as empty so it
// warns once.
QHash<QString, QByteArray>& dateien() {
    // Created on first use and kept until the program ends. Access is not locked, so it belongs to
    // the GUI thread, like the pixmaps.
    static QHash<QString, QByteArray> d;
    return d;
}

// Reads each file once; a failed open is stored as empty bytes and not tried again. The reference
// points into the hash and a later insert may move the entry, so use or copy it at once.
const QByteArray& svgdaten(const QString& name) {
    auto& d = dateien();
    auto it = d.find(name);
    if (it == d.end()) {
        QByteArray bytes;
        QFile f(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
        it = d.insert(name, bytes);
    }
    return *it;
}

// The icons are drawn in the colour of the window's text, so they stay
// readable on a dark palette and grey out like the caption when disabled.
QColor textfarbe(QIcon::Mode mode) {
    const QPalette p = QGuiApplication::palette();
    return p.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                   QPalette::WindowText);
}

// An invalid size becomes 1 x 1. The fill is needed because a new QPixmap has undefined content.
QPixmap leer(const QSize& groesse) {
    QPixmap p(groesse.isValid() ? groesse : QSize(1, 1));
    p.fill(Qt::transparent);
    return p;
}

// Holds nothing but the name, so a clone is cheap and a changed palette takes effect at the next
// paint. The QIcon built from it owns the engine.
class SvgSymbol : public QIconEngine {
public:
    explicit SvgSymbol(QString name) : name_(std::move(name)) {}

    QIconEngine* clone() const override { return new SvgSymbol(name_); }
    QString key() const override { return QStringLiteral("QuarnelSvgSymbol"); }
    QString iconName() override { return name_; }
    // symbolicon creates an engine only for names that have data, so there is always something to
    // draw.
    bool isNull() override { return false; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // rect is in logical units: at a ratio of 2, a 24 x 24 rect gets a pixmap of 48 x 48
        // pixels, which fills it without blurring.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, gezeichnet(rect.size() * ratio, mode, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return gezeichnet(size, mode, 1.0);
    }

    // Qt 6.4 hands the size in device pixels, already times the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        return gezeichnet(size, mode, scale);
    }

private:
    // Drawn with as many pixels as the device has, cached per size and colour.
    QPixmap gezeichnet(const QSize& pixel, QIcon::Mode mode, qreal scale) const {
        if (pixel.isEmpty()) return QPixmap();
        const QColor farbe = textfarbe(mode);
        // The colour is part of the key, so a palette change or the disabled state finds its own
        // entry. Opaque black at 48 x 48 ends in "48x48:ff000000".
        const QString schluessel = QStringLiteral("qsym:%1:%2x%3:%4")
                                       .arg(name_)
                                       .arg(pixel.width())
                                       .arg(pixel.height())
                                       .arg(farbe.rgba(), 0, 16);
        QPixmap p;
        if (!QPixmapCache::find(schluessel, &p)) {
            p = zeichnen(pixel, farbe);
            QPixmapCache::insert(schluessel, p);
        }
        // The scale is not in the key and is set on this copy only; the pixmap detaches, so the
        // cached one stays usable for other scales.
        p.setDevicePixelRatio(scale);
        return p;
    }

    QPixmap zeichnen(const QSize& pixel, const QColor& farbe) const {
        QPixmap p = leer(pixel);
        QByteArray bytes = svgdaten(name_);
        if (bytes.isEmpty()) return p;
        // Works on a copy, so the stored bytes keep their black. Only the literal text #000000 is
        // replaced; other colours, or black written another way, stay as drawn.
        bytes.replace("#000000", farbe.name(QColor::HexRgb).toLatin1());
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return p;
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        renderer.render(&g, QRectF(QPointF(0, 0), pixel));
        return p;
    }

    QString name_;
};

// Standard commands follow the desktop's icon theme.
struct Themenname {
    const char* eigener;
    const char* thema;
};
// Left the program's name, right the freedesktop name. Each row still relies on an SVG of the left
// name for themes that lack the right one.
constexpr Themenname themennamen[] = {
    {"befehl-neue-zeichnung", "document-new"}, {"befehl-laden", "document-open"},
    {"befehl-speichern", "document-save"},     {"befehl-drucken", "document-print"},
    {"befehl-ausschneiden", "edit-cut"},       {"befehl-kopieren", "edit-copy"},
    {"befehl-einfuegen", "edit-paste"},        {"befehl-schritt-zurueck", "edit-undo"},
    {"befehl-schritt-vor", "edit-redo"},       {"zoom-vergroessern", "zoom-in"},
    {"zoom-verkleinern", "zoom-out"},          {"zoom-alles-zeigen", "zoom-fit-best"},
    {"auswahl-loeschen", "edit-delete"},
};

}  // namespace

bool symbolvorhanden(const QString& name) {
    return !name.isEmpty() && !svgdaten(name).isEmpty();
}

QIcon symbolicon(const QString& name) {
    // The check also loads the bytes into the table, so the first paint needs no file access.
    if (!symbolvorhanden(name)) {
        qWarning("Quarnel: no icon \"%s\"", qPrintable(name));
        return QIcon(leer(QSize(24, 24)));
    }
    return QIcon(new SvgSymbol(name));
}

QString themensymbolname(const QString& name) {
    for (const Themenname& t : themennamen)
        if (name == QLatin1String(t.eigener)) return QString::fromLatin1(t.thema);
    return {};
}

QIcon knopficon(const char16_t* name) {
    if (!name) return QIcon(leer(QSize(24, 24)));
    const QString n = QString::fromUtf16(name);
    const QString thema = themensymbolname(n);
    if (!thema.isEmpty() && QIcon::hasThemeIcon(thema)) return QIcon::fromTheme(thema);
    return symbolicon(n);
}

void symbolthemaeinrichten() {
    // "hicolor" is what Qt names on a desktop that names none: the
    // freedesktop fallback, which holds no command icons.
    const QString thema = QIcon::themeName();
    if (!thema.isEmpty() && thema != QLatin1String("hicolor")) return;
    // Without a desktop's platform theme Qt searches no system folder.
    QStringList pfade = QIcon::themeSearchPaths();
    for (const QString& o :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!pfade.contains(o)) pfade.append(o);
    // The existing paths stay in front and duplicates were skipped. If the theme has no match for
    // a command, knopficon still falls back to the program's SVG.
    QIcon::setThemeSearchPaths(pfade);
    QIcon::setThemeName(QStringLiteral("breeze"));
}

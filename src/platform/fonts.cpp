#include "platform/fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

struct FaceMap {
    const char* windows;
    const char* installed;
};

constexpr FaceMap kFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "DejaVu Sans"},
};

// The largest em size a TrueType rasteriser handles (GDI's limit as well);
// beyond it Qt's metrics overflow and no page needs it.
constexpr int kMaxPixels = 16383;
constexpr int kDefaultCell = 16;

QFont::Weight qtWeight(int weight) {
    if (weight <= 0) return QFont::Normal;  // FW_DONTCARE
    // Windows weights and Qt 6 weights share the 100..900 scale.
    return static_cast<QFont::Weight>(std::clamp(weight, 100, 900));
}

double cellHeight(const QFont& f) {
    return QFontMetricsF(f).height();
}

// The em size whose cell is closest to the requested one. Qt's pixel sizes
// are whole numbers, as are the em heights GDI's font mapper chooses, so a
// cell within half an em-pixel's share of the request is what Windows gives
// too; sub-pixel point sizes would only make our text differ from it.
int emForCell(QFont f, int cell) {
    f.setPixelSize(cell);
    const double measured = cellHeight(f);
    if (measured <= 0) return cell;
    int em = std::clamp(static_cast<int>(std::lround(cell * (cell / measured))), 1, kMaxPixels);
    // Hinted metrics are not quite linear; settle on the nearest neighbour.
    auto error = [&](int e) {
        f.setPixelSize(e);
        return std::abs(cellHeight(f) - cell);
    };
    while (em > 1 && error(em - 1) < error(em)) --em;
    while (em < kMaxPixels && error(em + 1) < error(em)) ++em;
    return em;
}

}  // namespace

QString mapFaceName(const QString& windowsFace) {
    const QString face = windowsFace.trimmed();
    if (face.isEmpty()) return QStringLiteral("Liberation Sans");
    for (const FaceMap& m : kFaces) {
        if (face.compare(QLatin1String(m.windows), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(m.installed);
        }
    }
    return windowsFace;
}

QFont windowsFont(const QString& face, int height, int weight, bool italic, bool underline) {
    QFont f(mapFaceName(face));
    f.setWeight(qtWeight(weight));
    f.setItalic(italic);
    f.setUnderline(underline);
    // GDI does not kern in TextOut or GetTextExtentPoint.
    f.setKerning(false);
    // 64-bit so that -INT_MIN cannot overflow.
    const std::int64_t h = height;
    if (h < 0) {
        f.setPixelSize(static_cast<int>(std::min<std::int64_t>(-h, kMaxPixels)));
    } else {
        const int cell =
            h == 0 ? kDefaultCell : static_cast<int>(std::min<std::int64_t>(h, kMaxPixels));
        f.setPixelSize(emForCell(f, cell));
    }
    return f;
}

double textWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

double textHeight(const QFont& font) {
    return cellHeight(font);
}

}  // namespace platform

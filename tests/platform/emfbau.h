// Builds enhanced metafiles in memory with libuemf, for the player's tests.
// The reference device has 4 pixels per millimetre; a picture of w x h
// pixels has the frame (0, 0) - (w, h) in MM_TEXT units.
#pragma once

extern "C" {
#include <uemf.h>
}

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstring>
#include <vector>

// Owns a libuemf record track and a handle table. The constructor writes the header record, the
// drawing methods append records in call order, and bytes() closes the stream and patches the
// header. Call bytes() once and last, since it appends the end record each time.
class Emfbau {
public:
    Emfbau(int breite, int hoehe) {
        // The track needs a file name, but the bytes are taken from its memory buffer in bytes(),
        // so the null device serves as the file.
        emf_start("/dev/null", 4096, 4096, &et_);
        htable_create(128, 128, &eht_);
        // The bounds are inclusive pixels, hence one less than the size.
        const U_RECTL grenzen = rectl_set({0, 0}, {breite - 1, hoehe - 1});
        // The frame counts hundredths of a millimetre. At 1000 pixels over 250 mm a pixel is 0.25
        // mm, or 25 units, so 100 pixels give 2500.
        const U_RECTL rahmen = rectl_set({0, 0}, {breite * 25, hoehe * 25});
        add(U_EMRHEADER_set(grenzen, rahmen, nullptr, 0, nullptr, {1000, 1000}, {250, 250}, 0));
    }
    ~Emfbau() {
        emf_free(&et_);
        htable_free(&eht_);
    }
    // The two raw pointers are freed in the destructor; a copy would free them twice.
    Emfbau(const Emfbau&) = delete;
    Emfbau& operator=(const Emfbau&) = delete;

    // U_REC_FREE hands the record over: it is freed after appending, so it must come from the heap
    // and must not be used afterwards.
    void add(char* satz) { emf_append(reinterpret_cast<U_ENHMETARECORD*>(satz), et_, U_REC_FREE); }

    // Pen and brush in COLORREF colours (red in the low byte).
    void stift(std::uint32_t farbe, int breite = 1, std::uint32_t stil = U_PS_SOLID) {
        std::uint32_t ih = 0;
        // Creating the pen only enters it in the handle table and stores its number in ih. It
        // takes effect with the select record that follows, so the order matters.
        add(createpen_set(&ih, eht_, logpen_set(stil, {breite, 0}, farbe_(farbe))));
        add(selectobject_set(ih, eht_));
    }
    void pinsel(std::uint32_t farbe) {
        std::uint32_t ih = 0;
        add(createbrushindirect_set(&ih, eht_, logbrush_set(U_BS_SOLID, farbe_(farbe), 0)));
        add(selectobject_set(ih, eht_));
    }
    void linie(std::vector<std::pair<int, int>> p) { add(poly(p, false)); }
    void polygon(std::vector<std::pair<int, int>> p) { add(poly(p, true)); }
    void welt(float m11, float m12, float m21, float m22, float dx, float dy) {
        add(U_EMRSETWORLDTRANSFORM_set(xform_set(m11, m12, m21, m22, dx, dy)));
    }
    void text(int x, int y, const QString& t, int hoehe, std::uint32_t farbe) {
        // The face name is a fixed field of 32 UTF-16 units; the zero fill supplies the
        // terminator.
        std::vector<uint16_t> name(32, 0);
        const QString face = QStringLiteral("Arial");
        for (int i = 0; i < face.size(); ++i) name[i] = face[i].unicode();
        // A negative height asks for the character height without the internal leading, as in GDI.
        const U_LOGFONT lf = logfont_set(-hoehe, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, name.data());
        std::uint32_t ih = 0;
        add(extcreatefontindirectw_set(&ih, eht_, nullptr, reinterpret_cast<const char*>(&lf)));
        add(selectobject_set(ih, eht_));
        add(U_EMRSETTEXTCOLOR_set(farbe_(farbe)));
        add(U_EMRSETBKMODE_set(U_TRANSPARENT));
        std::vector<uint16_t> zeichen(t.size());
        for (int i = 0; i < t.size(); ++i) zeichen[i] = t[i].unicode();
        // Every character advances by the font height, so the spacing in the file does not depend
        // on the font that is installed.
        std::vector<uint32_t> dx(t.size(), static_cast<uint32_t>(hoehe));
        char* et = emrtext_set({x, y}, static_cast<U_NUM_STR>(t.size()), 2, zeichen.data(), 0,
                               rectl_set({0, 0}, {-1, -1}), dx.data());
        add(U_EMREXTTEXTOUTW_set(rectl_set({0, 0}, {-1, -1}), U_GM_COMPATIBLE, 1, 1,
                                 reinterpret_cast<PU_EMRTEXT>(et)));
        // The text block is copied into the record, and add() frees only the record.
        free(et);
    }
    // A 24-bit DIB of the picture into the logical rectangle.
    void dib(const QImage& bild, int x, int y, int b, int h) {
        const QImage q = bild.convertToFormat(QImage::Format_BGR888);
        // DIB rows are padded to four bytes: 5 pixels are 120 bits, which gives 16 bytes instead
        // of 15.
        const int zeile = ((q.width() * 24 + 31) / 32) * 4;
        std::vector<char> px(static_cast<std::size_t>(zeile) * q.height(), 0);
        for (int j = 0; j < q.height(); ++j)  // bottom-up rows
            std::memcpy(px.data() + static_cast<std::size_t>(zeile) * (q.height() - 1 - j),
                        q.constScanLine(j), static_cast<std::size_t>(q.width()) * 3);
        const U_BITMAPINFOHEADER bh =
            bitmapinfoheader_set(q.width(), q.height(), 1, 24, U_BI_RGB, px.size(), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bh, nullptr);
        add(U_EMRSTRETCHDIBITS_set(rectl_set({x, y}, {x + b, y + h}), {x, y}, {b, h}, {0, 0},
                                   {q.width(), q.height()}, U_DIB_RGB_COLORS, U_SRCCOPY, bmi,
                                   static_cast<uint32_t>(px.size()), px.data()));
        free(bmi);
    }

    // The finished bytes, with the header's size and record count filled in.
    QByteArray bytes() {
        add(U_EMREOF_set(0, nullptr, et_));
        QByteArray b(et_->buf, static_cast<qsizetype>(et_->used));
        const std::uint32_t n = static_cast<std::uint32_t>(b.size()), r = et_->records;
        // The header was written before the final size was known. Offsets 48, 52 and 56 hold the
        // byte count, the record count and the handle count of an EMF header.
        std::memcpy(b.data() + 48, &n, 4);
        std::memcpy(b.data() + 52, &r, 4);
        // Handle 0 is reserved for the metafile itself, hence one more than the peak.
        const std::uint16_t handles = static_cast<std::uint16_t>(eht_->peak + 1);
        std::memcpy(b.data() + 56, &handles, 2);
        return b;
    }

private:
    static U_COLORREF farbe_(std::uint32_t c) {
        return colorref_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    char* poly(const std::vector<std::pair<int, int>>& p, bool flaeche) {
        std::vector<U_POINT16> q;
        for (auto [x, y] : p)
            q.push_back(point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)));
        const U_RECTL r = rectl_set({0, 0}, {0, 0});
        return flaeche ? U_EMRPOLYGON16_set(r, static_cast<uint32_t>(q.size()), q.data())
                       : U_EMRPOLYLINE16_set(r, static_cast<uint32_t>(q.size()), q.data());
    }
    EMFTRACK* et_ = nullptr;
    EMFHANDLES* eht_ = nullptr;
};

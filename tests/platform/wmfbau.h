// Builds placeable WMFs in memory with libuemf, for the player's tests.
// The bounding box is (0, 0) - (w, h) at 1440 units per inch; the window
// is set to the same box.
#pragma once

extern "C" {
#include <uwmf.h>
}

#include <QByteArray>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

class Wmfbau {
public:
    Wmfbau(int breite, int hoehe) {
        wmf_start("/dev/null", 4096, 4096, &wt_);
        wmf_htable_create(128, 128, &wht_);
        U_PAIRF* groesse = U_PAIRF_set(breite / 1440.0f, hoehe / 1440.0f);
        wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(groesse, 1440)), wt_,
                          U_REC_FREE);
        free(groesse);
        add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        add(U_WMRSETWINDOWORG_set(punkt(0, 0)));
        add(U_WMRSETWINDOWEXT_set(punkt(breite, hoehe)));
    }
    ~Wmfbau() {
        wmf_free(&wt_);
        wmf_htable_free(&wht_);
    }
    Wmfbau(const Wmfbau&) = delete;
    Wmfbau& operator=(const Wmfbau&) = delete;

    void add(char* satz) { wmf_append(reinterpret_cast<U_METARECORD*>(satz), wt_, U_REC_FREE); }
    static U_POINT16 punkt(int x, int y) {
        return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }

    // Pen and brush in COLORREF colours (red in the low byte); libuemf's handle.
    std::uint32_t stift(std::uint32_t farbe, int breite = 1, bool waehlen = true) {
        std::uint32_t ih = 0;
        add(wcreatepenindirect_set(&ih, wht_,
                                   U_PEN_set(U_PS_SOLID, static_cast<uint16_t>(breite),
                                             farbe_(farbe))));
        if (waehlen) add(wselectobject_set(ih, wht_));
        return ih;
    }
    std::uint32_t pinsel(std::uint32_t farbe) {
        std::uint32_t ih = 0;
        add(wcreatebrushindirect_set(&ih, wht_, U_WLOGBRUSH_set(U_BS_SOLID, farbe_(farbe), 0)));
        add(wselectobject_set(ih, wht_));
        return ih;
    }
    void loeschen(std::uint32_t ih) { add(wdeleteobject_set(&ih, wht_)); }
    // The table slot a handle's select record names.
    std::uint16_t slot(std::uint32_t ih) {
        char* r = wselectobject_set(ih, wht_);
        std::uint16_t n = 0;
        std::memcpy(&n, r + 6, 2);
        free(r);
        return n;
    }
    void waehlen(std::uint32_t slot) { add(U_WMRSELECTOBJECT_set(static_cast<uint16_t>(slot))); }
    void linie(std::vector<std::pair<int, int>> p) { add(U_WMRPOLYLINE_set(n(p), pk(p).data())); }
    void polygon(std::vector<std::pair<int, int>> p) {
        add(U_WMRPOLYGON_set(n(p), pk(p).data()));
    }
    void rechteck(int l, int t, int r, int b) {
        add(U_WMRRECTANGLE_set(U_RECT16_set(punkt(l, t), punkt(r, b))));
    }
    void ellipse(int l, int t, int r, int b) {
        add(U_WMRELLIPSE_set(U_RECT16_set(punkt(l, t), punkt(r, b))));
    }
    void text(int x, int y, const char* t, int hoehe, std::uint32_t farbe) {
        std::uint32_t ih = 0;
        std::string name = "Arial";
        U_FONT* f = U_FONT_set(static_cast<int16_t>(-hoehe), 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0,
                               name.data());
        add(wcreatefontindirect_set(&ih, wht_, f));
        free(f);
        add(wselectobject_set(ih, wht_));
        add(U_WMRSETTEXTCOLOR_set(farbe_(farbe)));
        add(U_WMRSETBKMODE_set(U_TRANSPARENT));
        std::string s = t;
        add(U_WMRTEXTOUT_set(punkt(x, y), s.data()));
    }
    // A 24-bit DIB of the picture into the logical rectangle.
    void dib(const QImage& bild, int x, int y, int b, int h) {
        const QImage q = bild.convertToFormat(QImage::Format_BGR888);
        const int zeile = ((q.width() * 24 + 31) / 32) * 4;
        std::vector<char> px(static_cast<std::size_t>(zeile) * q.height(), 0);
        for (int j = 0; j < q.height(); ++j)  // bottom-up rows
            std::memcpy(px.data() + static_cast<std::size_t>(zeile) * (q.height() - 1 - j),
                        q.constScanLine(j), static_cast<std::size_t>(q.width()) * 3);
        const U_BITMAPINFOHEADER bh =
            bitmapinfoheader_set(q.width(), q.height(), 1, 24, U_BI_RGB, px.size(), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bh, nullptr);
        add(U_WMRSTRETCHDIB_set(punkt(x, y), punkt(b, h), punkt(0, 0),
                                punkt(q.width(), q.height()), U_DIB_RGB_COLORS, U_SRCCOPY, bmi,
                                static_cast<uint32_t>(px.size()), px.data()));
        free(bmi);
    }

    // The finished bytes, with the header's sizes and object count filled in.
    QByteArray bytes() {
        add(U_WMREOF_set());
        QByteArray b(wt_->buf, static_cast<qsizetype>(wt_->used));
        const std::uint32_t woerter = static_cast<std::uint32_t>((b.size() - 22) / 2);
        std::memcpy(b.data() + 22 + 6, &woerter, 4);
        const std::uint16_t objekte = static_cast<std::uint16_t>(wht_->peak + 1);
        std::memcpy(b.data() + 22 + 10, &objekte, 2);
        const std::uint32_t groesste = wt_->largest / 2;
        std::memcpy(b.data() + 22 + 12, &groesste, 4);
        return b;
    }

private:
    static U_COLORREF farbe_(std::uint32_t c) {
        return colorref_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    static uint16_t n(const std::vector<std::pair<int, int>>& p) {
        return static_cast<uint16_t>(p.size());
    }
    static std::vector<U_POINT16> pk(const std::vector<std::pair<int, int>>& p) {
        std::vector<U_POINT16> q;
        for (auto [x, y] : p) q.push_back(punkt(x, y));
        return q;
    }
    WMFTRACK* wt_ = nullptr;
    WMFHANDLES* wht_ = nullptr;
};

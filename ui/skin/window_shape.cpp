#include "ui/skin/window_shape.h"

#include <algorithm>
#include <array>

namespace tarvenor {

namespace {

bool is_white(QRgb pixel) {
    return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu;
}

// `is_white_at(x)` tells whether pixel x of row y is white.
template <typename IsWhiteAt>
void collect_row_runs(int y, int width, IsWhiteAt is_white_at, std::vector<QRect>& runs) {
    int x = 0;
    while (x < width) {
        while (x < width && is_white_at(x)) {
            ++x;
        }
        const int start = x;
        while (x < width && !is_white_at(x)) {
            ++x;
        }
        if (x > start) {
            runs.emplace_back(start, y, x - start, 1);
        }
    }
}

// Which palette entries are white.
std::array<bool, 256> white_entries(const QImage& picture) {
    std::array<bool, 256> white{};
    const QList<QRgb> palette = picture.colorTable();
    for (qsizetype i = 0; i < palette.size() && i < 256; ++i) {
        white[static_cast<std::size_t>(i)] = is_white(palette[i]);
    }
    return white;
}

// Outlines are usually one-bit pictures (the skin's masks): read bit by bit through their two
// colours, without a wider copy of the whole window.
bool is_mono(const QImage& picture) {
    return picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
}

void collect_mono_runs(const QImage& outline, std::vector<QRect>& runs) {
    const std::array<bool, 256> white = white_entries(outline);
    const bool lsb_first = outline.format() == QImage::Format_MonoLSB;
    for (int y = 0; y < outline.height(); ++y) {
        const uchar* line = outline.constScanLine(y);
        const auto is_white_at = [&](int x) {
            const int shift = lsb_first ? (x & 7) : 7 - (x & 7);
            return white[static_cast<std::size_t>((line[x >> 3] >> shift) & 1)];
        };
        collect_row_runs(y, outline.width(), is_white_at, runs);
    }
}

void collect_indexed_runs(const QImage& outline, std::vector<QRect>& runs) {
    const std::array<bool, 256> white = white_entries(outline);
    for (int y = 0; y < outline.height(); ++y) {
        const uchar* line = outline.constScanLine(y);
        collect_row_runs(
            y, outline.width(), [&](int x) { return white[line[x]]; }, runs);
    }
}

void collect_rgb_runs(const QImage& outline, std::vector<QRect>& runs) {
    const QImage pixels = outline.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        collect_row_runs(
            y, pixels.width(), [&](int x) { return is_white(line[x]); }, runs);
    }
}

} // namespace

std::vector<QRect> opaque_runs(const QImage& outline) {
    std::vector<QRect> runs;
    if (outline.isNull()) {
        return runs;
    }
    if (is_mono(outline)) {
        collect_mono_runs(outline, runs);
    } else if (outline.format() == QImage::Format_Indexed8) {
        collect_indexed_runs(outline, runs);
    } else {
        collect_rgb_runs(outline, runs);
    }
    return runs;
}

QRegion outline_region(const QImage& outline, int batch) {
    const std::vector<QRect> runs = opaque_runs(outline);
    QRegion region;
    for (std::size_t first = 0; first < runs.size(); first += static_cast<std::size_t>(batch)) {
        const auto count = std::min(runs.size() - first, static_cast<std::size_t>(batch));
        QRegion part;
        part.setRects(runs.data() + first, static_cast<int>(count));
        region += part;
    }
    return region;
}

} // namespace tarvenor

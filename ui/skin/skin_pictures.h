#pragma once

#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <vector>

class QPainter;

namespace tarvenor {

// One picture of the skin: its 1x file and the files drawn at higher scales beside it
// ("name@2x.jpg"). The 1x file and its size are checked when it is named; a file's pixels are
// decoded when it is first drawn and kept, in the screen's format, until the cache releases them.
class SkinPicture {
public:
    explicit SkinPicture(std::filesystem::path file);

    const std::filesystem::path& file() const { return variants_.front().file; }
    // In logical pixels, whatever file is drawn.
    QSize size() const { return size_; }
    // The picture for a surface of `ratio` device pixels per logical pixel, decoded on first use:
    // the file of the smallest scale at or above the ratio (else the largest), with its device
    // pixel ratio set so that it measures size() in logical pixels. A file that does not decode
    // to its scale's size is named once on standard error and a smaller scale serves; when none
    // does, the pixmap is null and draws nothing.
    const QPixmap& pixmap(qreal ratio = 1) const;
    // The scale whose file pixmap(ratio) decodes first.
    int scale_for(qreal ratio) const;
    bool decoded() const { return decoded_count() > 0; }
    // How many of its files are decoded.
    int decoded_count() const;
    // The 1x file's pixels for a single use (a window's outline): the drawn ones when they are
    // decoded, else decoded now (or taken from a prefetch) and not kept. Throws SkinError.
    QImage image() const;
    // Drops the decoded pixels and any prefetch not yet taken.
    void release() const;

    // The file drawn first at `ratio`, to be decoded elsewhere; the picture takes the pixels
    // when it is first drawn, waiting for them if need be.
    struct DecodeJob {
        std::filesystem::path file;
        std::promise<QImage> decoded;
    };
    // Nothing when that file is decoded or on its way already.
    std::optional<DecodeJob> decode_later(qreal ratio) const;

private:
    struct Variant {
        int scale;
        std::filesystem::path file;
        mutable QPixmap pixmap;
        mutable bool failed = false;
        mutable std::future<QImage> prefetched;
    };
    const QPixmap& decoded_variant(const Variant& variant) const;
    // The variant's pixels: from its prefetch when there is one, else decoded now.
    static QImage take_image(const Variant& variant);

    // By rising scale; the first is the 1x file.
    std::vector<Variant> variants_;
    QSize size_;
};

// Draws the block `source` (logical pixels of the picture) into `target`, from the file that fits
// the painter's device; a picture of another scale than the device's is smoothed.
void draw_skin_picture(QPainter& painter, const QRectF& target, const SkinPicture& picture,
                       const QRectF& source);
// The whole picture at its logical size, its top-left at `at`.
void draw_skin_picture(QPainter& painter, QPointF at, const SkinPicture& picture);

// The skin pictures of the program, one entry per file, shared by every window, control and
// state that draws from the same file. Entries live as long as the cache; only their pixels come
// and go.
class SkinPictures {
public:
    // The cache every window uses.
    static SkinPictures& shared();

    SkinPictures() = default;
    ~SkinPictures();
    SkinPictures(const SkinPictures&) = delete;
    SkinPictures& operator=(const SkinPictures&) = delete;

    // The picture of `file`, checked on first mention: throws SkinError naming the file when it
    // is missing or its header names no picture.
    const SkinPicture& picture(const std::filesystem::path& file);
    // Decodes the files a window about to be shown draws first on a thread of its own, in
    // order, while the window is being built; each picture waits for its own when first drawn.
    // Throws SkinError as picture() does.
    void prefetch(const std::vector<std::filesystem::path>& files, qreal ratio);
    // Drops every decoded picture and every prefetch, and hands the memory back to the system;
    // the next draw of a picture decodes it again.
    void release();
    // How many files are decoded (a picture decoded at two scales counts twice).
    int decoded_count() const;

private:
    // Ends the prefetch after the file in hand.
    void stop_prefetch();

    std::map<std::filesystem::path, SkinPicture> pictures_;
    std::thread prefetcher_;
    std::atomic<bool> prefetch_stopped_ = false;
};

// Reads a picture file whole and decodes it (bitmap, JPEG, GIF, PNG); throws SkinError naming the
// file when it cannot be read or decoded.
QImage decode_skin_picture(const std::filesystem::path& file);

} // namespace tarvenor

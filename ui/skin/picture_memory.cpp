#include "ui/skin/picture_memory.h"

#include <QImageReader>

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace tarvenor {

namespace {

#if defined(__linux__)

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct MappedArea {
    void* start;
    std::size_t bytes;
};

void unmap_area(void* info) {
    auto* area = static_cast<MappedArea*>(info);
    munmap(area->start, area->bytes);
    delete area;
}

// `bytes` of fresh memory that starts on a huge-page boundary, or null.
MappedArea* map_aligned(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t wanted = (bytes + page - 1) / page * page;
    const std::size_t mapped = wanted + kHugePage;
    void* area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        return nullptr;
    }
    const auto first = reinterpret_cast<std::uintptr_t>(area);
    const std::uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t head = start - first;
    if (head > 0) {
        munmap(area, head);
    }
    munmap(reinterpret_cast<void*>(start + wanted), mapped - head - wanted);
    // Only advice: without huge pages the memory is as good, merely slower to fill.
    madvise(reinterpret_cast<void*>(start), wanted, MADV_HUGEPAGE);
    return new MappedArea{reinterpret_cast<void*>(start), wanted};
}

#endif

} // namespace

QImage picture_memory(QSize size, QImage::Format format) {
#if defined(__linux__)
    if (size.isEmpty() || format == QImage::Format_Invalid ||
        QImage::toPixelFormat(format).bitsPerPixel() != 32) {
        return {};
    }
    const qsizetype line = qsizetype{size.width()} * 4;
    const auto bytes = static_cast<std::size_t>(line) * static_cast<std::size_t>(size.height());
    // A size beyond the reader's limit is the reader's to refuse, not memory to hand it.
    const auto limit = static_cast<std::size_t>(QImageReader::allocationLimit()) << 20;
    if (bytes >= kHugePage && (limit == 0 || bytes <= limit)) {
        if (MappedArea* area = map_aligned(bytes)) {
            return QImage(static_cast<uchar*>(area->start), size.width(), size.height(), line,
                          format, unmap_area, area);
        }
    }
#else
    (void)size;
    (void)format;
#endif
    return {};
}

} // namespace tarvenor

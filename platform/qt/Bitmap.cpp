/*
 * Takes an image's pixels from an anonymous mapping aligned to 2 MiB and hands the mapping to the
 * QImage, which calls Unmap when the last copy sharing the pixels is gone. Where the size is too
 * large or the mapping fails, the QImage allocates its own memory instead.
 */
#include "platform/qt/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <sys/mman.h>

namespace pendrava {

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

void Unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// A block of whole huge pages, aligned to one, with the kernel asked to back it by huge pages.
Mapping* MapHugePages(std::size_t bytes)
{
    // Rounds up to whole huge pages: 1920 by 1080 pixels need 8294400 bytes, so four pages,
    // 8388608 bytes.
    const std::size_t length = (bytes + HugePage - 1) / HugePage * HugePage;
    // mmap aligns only to ordinary pages, so one huge page extra is reserved; the part before the
    // aligned start and the rest behind the block are then given back.
    void* const reserved = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(reserved);
    const std::uintptr_t aligned = (base + HugePage - 1) / HugePage * HugePage;
    if (aligned > base)
        munmap(reserved, aligned - base);
    if (const std::uintptr_t tail = base + length + HugePage - (aligned + length); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* const start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE); // only advice: ordinary pages serve where it is refused
    auto* const mapping = new (std::nothrow) Mapping{start, length};
    if (mapping == nullptr)
        munmap(start, length);
    return mapping;
}

} // namespace

QImage NewBitmap(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const auto bytesPerLine = static_cast<std::int64_t>(width) * 4;
    // The row is tested first, which keeps the product with height within 64 bits.
    if (bytesPerLine > std::numeric_limits<int>::max() / 2 ||
        bytesPerLine * height > std::numeric_limits<int>::max() / 2)
        return QImage(width, height, QImage::Format_RGB32); // as large as the image itself allows
    Mapping* const mapping = MapHugePages(static_cast<std::size_t>(bytesPerLine * height));
    if (mapping == nullptr)
        return QImage(width, height, QImage::Format_RGB32);
    return QImage(static_cast<uchar*>(mapping->start), width, height, static_cast<qsizetype>(bytesPerLine),
                  QImage::Format_RGB32, Unmap, mapping);
}

} // namespace pendrava

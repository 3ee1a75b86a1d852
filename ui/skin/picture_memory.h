#pragma once

#include <QImage>
#include <QSize>

namespace tarvenor {

// An image of `size` and `format` for a decoder to write into (QImageReader::read fills an image
// of the right size and format in place), or a null image where the decoder's own serves as well.
// A window-sized picture is megabytes written at once: on Linux a 32-bit picture of 2 MiB or more
// lies in memory of its own marked for huge pages, so that writing it costs a few page faults
// instead of one per 4 KiB.
QImage picture_memory(QSize size, QImage::Format format);

} // namespace tarvenor

// The JPEG codec between a cDIBSection and JPEG bytes in memory, on libjpeg-turbo's TurboJPEG interface.
// Exported for the library's tests, fuzz entry and benchmark; hosts have no use for it.
#pragma once

#include <cstdint>

#include "tembo/DibSection.h"
#include "tembo/Pellox.h"
#include "tembo/Seams.h"

namespace pellox {

// Decodes count JPEG bytes at data (one channel or three) into dib, made anew at the image's size. True
// when the whole image was decoded; otherwise dib is left empty. Bytes whose header cannot be read show
// "Failed to read JPG" on messages (a decoder that cannot start shows its own message), unless one of
// these boxes is open already on this thread: a modal box runs the event loop, where the next bad frame
// would open another.
TEMBO_EXPORT bool LoadJpegFromPtr(cDIBSection& dib, const std::uint8_t* data, std::int32_t count,
                                  MessageSink& messages);

// Encodes dib at quality 0-100 with 4:2:0 chroma into the size bytes at buffer. On success size becomes
// the count of bytes written; on any failure (an empty dib, a quality out of range, a JPEG that does not
// fit) the result is false, size is unchanged and nothing is written past buffer + size.
TEMBO_EXPORT bool SaveJpegToPtr(const cDIBSection& dib, std::uint8_t* buffer, std::int32_t& size,
                                int quality);

}  // namespace pellox

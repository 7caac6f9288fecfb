// The JPEG codec on TurboJPEG: its calls report errors as results, where the underlying library's default
// error handler would end the process. One compressor and one decompressor per thread, made on first use.
#include "tembo/JpegCodec.h"

#include <turbojpeg.h>

#include <cstring>

#include "ControlSupport.h"

namespace pellox {

namespace {

struct Handles {
    tjhandle compressor = nullptr;
    tjhandle decompressor = nullptr;
    // The encoder's own output, for callers whose buffer is smaller than the worst case a JPEG can take.
    unsigned char* scratch = nullptr;
    unsigned long scratchSize = 0;

    ~Handles() {
        if (compressor) tjDestroy(compressor);
        if (decompressor) tjDestroy(decompressor);
        tjFree(scratch);
    }

    tjhandle Compressor() {
        if (!compressor) compressor = tjInitCompress();
        return compressor;
    }
    tjhandle Decompressor() {
        if (!decompressor) decompressor = tjInitDecompress();
        return decompressor;
    }
    // A handle that failed can keep the state of the image it failed on, so that the next header read
    // takes stale values for good ones: it is made anew.
    void DropDecompressor() {
        if (decompressor) tjDestroy(decompressor);
        decompressor = nullptr;
    }
    void DropCompressor() {
        if (compressor) tjDestroy(compressor);
        compressor = nullptr;
    }
    unsigned char* Scratch(unsigned long size) {
        if (size > scratchSize) {
            tjFree(scratch);
            scratch = tjAlloc(static_cast<int>(size));
            scratchSize = scratch ? size : 0;
        }
        return scratch;
    }
};

thread_local Handles handles;
// Whether one of the decoder's boxes is open on this thread.
thread_local bool decoderBoxOpen = false;

void ShowDecoderBox(MessageSink& messages, const QString& text) {
    if (decoderBoxOpen) return;
    decoderBoxOpen = true;
    struct Closed {
        ~Closed() { decoderBoxOpen = false; }
    } closed;
    messages.Show(text, ApplicationTitle, MessageIcon::Warning);
}

}  // namespace

bool LoadJpegFromPtr(cDIBSection& dib, const std::uint8_t* data, std::int32_t count, MessageSink& messages) {
    dib.ClearUp();
    tjhandle decompressor = handles.Decompressor();
    if (!decompressor) {
        ShowDecoderBox(messages, QStringLiteral("Failed to initialise the IJL library: %1").arg(-1));
        return false;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (!data || count <= 0 ||
        tjDecompressHeader3(decompressor, data, static_cast<unsigned long>(count), &width, &height,
                            &subsampling, &colourspace) != 0) {
        handles.DropDecompressor();
        ShowDecoderBox(messages, QStringLiteral("Failed to read JPG"));
        return false;
    }
    // One channel or three; four-channel (CMYK) images are not this codec's.
    if (colourspace == TJCS_CMYK || colourspace == TJCS_YCCK || !dib.CreateUnfilled(width, height)) {
        handles.DropDecompressor();
        return false;
    }
    // A progressive image with an unreasonable number of scans is refused rather than decoded for minutes.
    if (tjDecompress2(decompressor, data, static_cast<unsigned long>(count), dib.DIBSectionBitsPtr(), width,
                      dib.BytesPerScanLine(), height, TJPF_BGR, TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS) != 0) {
        handles.DropDecompressor();
        dib.ClearUp();
        return false;
    }
    return true;
}

bool SaveJpegToPtr(const cDIBSection& dib, std::uint8_t* buffer, std::int32_t& size, int quality) {
    if (!dib.DIBSectionBitsPtr() || !buffer || size <= 0 || quality < 0 || quality > 100) return false;
    tjhandle compressor = handles.Compressor();
    if (!compressor) return false;
    const unsigned long worst = tjBufSize(dib.Width(), dib.Height(), TJSAMP_420);
    if (worst == static_cast<unsigned long>(-1)) return false;
    // TurboJPEG writes into a buffer it may take to be the worst case's size: the caller's buffer only
    // when it is that large, else the thread's own, copied out when the result fits.
    const bool direct = static_cast<unsigned long>(size) >= worst;
    unsigned char* out = direct ? buffer : handles.Scratch(worst);
    if (!out) return false;
    unsigned long written = worst;
    if (tjCompress2(compressor, dib.DIBSectionBitsPtr(), dib.Width(), dib.BytesPerScanLine(), dib.Height(),
                    TJPF_BGR, &out, &written, TJSAMP_420, quality, TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0) {
        handles.DropCompressor();
        return false;
    }
    if (written > static_cast<unsigned long>(size)) return false;
    if (!direct) std::memcpy(buffer, out, written);
    size = static_cast<std::int32_t>(written);
    return true;
}

}  // namespace pellox

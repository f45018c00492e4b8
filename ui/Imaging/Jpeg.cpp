// JPEG decoding with libjpeg. libjpeg reports errors through a callback that must not
// return; it jumps back here with GCC's __builtin_longjmp, which is safe because no C++
// object with a destructor lives between the jump and its target. Unlike the C library's
// longjmp it unwinds nothing, so libjpeg is built without unwind tables (scripts/bootstrap).
#include "Imaging/Jpeg.h"

#include "ResourceBytes.h"
#include "StampHooks.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

namespace ui {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    void* jump[5];  // what __builtin_setjmp keeps
};

void FailDecoding(j_common_ptr info) {
    __builtin_longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}
void ShowNoMessage(j_common_ptr) {}
void FormatNoMessage(j_common_ptr, char* buffer) { buffer[0] = '\0'; }
void ResetErrors(j_common_ptr info) {
    info->err->num_warnings = 0;
    info->err->msg_code = 0;
}

// Decodes into `pixels` (bottom-up BGR rows padded to 4 bytes, as a DIB wants them),
// allocated by `allocate` once the size is known. False on any decoding error.
bool DecodeRows(const unsigned char* data, std::size_t size, unsigned char* (*allocate)(void*, int, int),
                void* context) {
    jpeg_decompress_struct info;
    // Filled here rather than by jpeg_std_error, whose table of message texts the setup
    // would carry without ever showing one.
    ErrorManager errors{};
    errors.base.error_exit = FailDecoding;
    errors.base.emit_message = IgnoreMessage;
    errors.base.output_message = ShowNoMessage;
    errors.base.format_message = FormatNoMessage;
    errors.base.reset_error_mgr = ResetErrors;
    info.err = &errors.base;
    // No object with a destructor may live between here and a jump. `info` is read after
    // one, which is sound because libjpeg changes it only through its address.
    if (__builtin_setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Blue, green, red: the byte order of a DIB's pixels, straight from the converter.
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    unsigned char* pixels = allocate(context, width, height);
    if (!pixels || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    while (info.output_scanline < info.output_height) {
        unsigned char* row = pixels + stride * (info.output_height - 1 - info.output_scanline);
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

unsigned char* AllocateDib(void* context, int width, int height) {
    auto* picture = static_cast<DecodedPicture*>(context);
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    picture->bitmap.Reset(::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture->bitmap) return nullptr;
    picture->width = width;
    picture->height = height;
    return static_cast<unsigned char*>(bits);
}

}  // namespace

DecodedPicture DecodeJpeg(const unsigned char* data, std::size_t size) {
    DecodedPicture picture;
    if (!data || size == 0) return picture;
    if (!DecodeRows(data, size, &AllocateDib, &picture)) picture = DecodedPicture{};
    return picture;
}

DecodedPicture LoadJpegResource(HMODULE module, const char* type, int id) {
    const Base::StampSpan stamp(Base::StampPoint::kPicture);
    const char* data = nullptr;
    DWORD size = 0;
    if (!Base::FindResourceBytes(module, MAKEINTRESOURCEA(id), type, data, size)) return {};
    return DecodeJpeg(reinterpret_cast<const unsigned char*>(data), size);
}

}  // namespace ui

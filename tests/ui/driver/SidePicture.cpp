// Loading the side picture resource and decoding it with libjpeg.
#include "SidePicture.h"

#include "FormResources.h"
#include "Handles.h"

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

namespace UiDriver {

namespace {

struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Decodes into `image`; answers false when libjpeg gave up. Kept free of C++ objects
// with destructors, because libjpeg's error exit leaves it by longjmp.
bool Decode(const unsigned char* data, unsigned long size, Image& image) {
    jpeg_decompress_struct info{};
    ErrorExit error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<ErrorExit*>(common->err)->jump, 1);
    };
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.bgr.resize(size_t(image.width) * image.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &image.bgr[size_t(info.output_scanline) * image.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

Image SidePictureOf(const std::string& exePath) {
    Base::UniqueModule module(::LoadLibraryExA(exePath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) throw DriverError("cannot open " + exePath + " for its resources");
    HRSRC found = ::FindResourceA(module.Get(), MAKEINTRESOURCEA(IDR_SIDE_PICTURE), RT_JPEG_NAME);
    HGLOBAL loaded = found ? ::LoadResource(module.Get(), found) : nullptr;
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data) throw DriverError("the setup carries no side picture");
    Image image;
    if (!Decode(static_cast<const unsigned char*>(data), ::SizeofResource(module.Get(), found), image))
        throw DriverError("the side picture is not a readable JPEG");
    return image;
}

}  // namespace UiDriver

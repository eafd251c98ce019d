#include "image/png_decode.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct CPngInput {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    std::string error;
};

// libpng gives up by jumping back to the setjmp of the call that started the work; the reason
// is kept for the caller, and nothing is printed.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    static_cast<CPngInput*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<CPngInput*>(png_get_io_ptr(png));
    if (length > input->size - input->at) png_error(png, "the file ends inside its image data");
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

// Every kind of PNG becomes blue, green, red and a filler byte: the bytes of Format_RGB32.
void AskForRgb32(png_structp png, png_infop info) {
    png_set_expand(png);  // palette to RGB, gray below 8 bits to 8 bits
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    const png_byte colour = png_get_color_type(png, info);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// The two steps that call into libpng, each with its own landing place for an error. They
// hold nothing that needs destroying, so the jump leaks nothing.
bool ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    AskForRgb32(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

QImage ReadImage(png_structp png, png_infop info) {
    if (!ReadHeader(png, info)) return QImage();
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull() || png_get_rowbytes(png, info) != size_t(width) * 4) return QImage();
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) rows[size_t(y)] = image.scanLine(y);
    if (!ReadRows(png, rows.data())) return QImage();
    return image;
}

}  // namespace

QImage DecodePng(const uint8_t* data, size_t size, std::string& error) {
    CPngInput input{data, size, 0, {}};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    QImage image;
    if (info) {
        png_set_read_fn(png, &input, OnRead);
        image = ReadImage(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (image.isNull()) error = input.error.empty() ? "out of memory" : input.error;
    return image;
}

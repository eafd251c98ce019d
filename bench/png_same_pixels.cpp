// Compares two PNG files pixel for pixel, row by row, whatever their colour types: the render
// benchmark's check that ours and the peer drew the same image. Exit 0 when every pixel is the
// same (as opaque RGBA), 1 with the first difference, 2 when a file cannot be read.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

class CPngRows {
public:
    explicit CPngRows(const char* path) : m_file(std::fopen(path, "rb")) {
        if (!m_file) return;
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        m_info = m_png ? png_create_info_struct(m_png) : nullptr;
        if (!m_info || setjmp(png_jmpbuf(m_png))) return;
        png_init_io(m_png, m_file);
        png_read_info(m_png, m_info);
        // Every colour type as 8-bit RGBA, opaque where the file has no alpha.
        png_set_expand(m_png);
        png_set_strip_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_filler(m_png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(m_png, m_info);
        width = png_get_image_width(m_png, m_info);
        height = png_get_image_height(m_png, m_info);
        row.resize(size_t(width) * 4);
        ok = png_get_interlace_type(m_png, m_info) == PNG_INTERLACE_NONE;
    }
    ~CPngRows() {
        if (m_png) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
        if (m_file) std::fclose(m_file);
    }
    bool Next() {
        if (setjmp(png_jmpbuf(m_png))) return false;
        png_read_row(m_png, row.data(), nullptr);
        return true;
    }

    bool ok = false;
    png_uint_32 width = 0, height = 0;
    std::vector<png_byte> row;

private:
    std::FILE* m_file;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_same_pixels A.png B.png\n");
        return 2;
    }
    CPngRows a(argv[1]), b(argv[2]);
    if (!a.ok || !b.ok) {
        std::fprintf(stderr, "png_same_pixels: cannot read %s\n", a.ok ? argv[2] : argv[1]);
        return 2;
    }
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %ux%u and %ux%u\n", a.width, a.height, b.width, b.height);
        return 1;
    }
    for (png_uint_32 y = 0; y < a.height; ++y) {
        if (!a.Next() || !b.Next()) {
            std::fprintf(stderr, "png_same_pixels: cannot decode row %u\n", y);
            return 2;
        }
        for (png_uint_32 x = 0; x < a.width; ++x)
            for (int c = 0; c < 4; ++c)
                if (a.row[x * 4 + c] != b.row[x * 4 + c]) {
                    std::printf("first difference at pixel %u,%u\n", x, y);
                    return 1;
                }
    }
    std::printf("the same %u x %u pixels\n", a.width, a.height);
    return 0;
}

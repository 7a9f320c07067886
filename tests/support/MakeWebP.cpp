// Writes a 4 x 3 lossless WebP picture whose alpha falls from left to right, with libwebp.
#include <cstdio>
#include <vector>
#include <webp/encode.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lingrove_make_webp OUT.webp\n");
        return 2;
    }
    constexpr int width = 4;
    constexpr int height = 3;
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {uint8_t(40 * y), 100, 200, uint8_t(255 - 85 * x)});
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessBGRA(pixels.data(), width, height, width * 4, &output);
    FILE* file = size ? std::fopen(argv[1], "wb") : nullptr;
    const bool written = file && std::fwrite(output, 1, size, file) == size;
    if (file)
        std::fclose(file);
    WebPFree(output);
    return written ? 0 : 1;
}

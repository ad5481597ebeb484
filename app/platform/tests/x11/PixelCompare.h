// Pixel reads of Cairo image surfaces, for comparing what the X server shows with the headless
// drawing of the same window.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace pixelcompare {

// The pixel's RGB, without alpha.
inline std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y)
{
    cairo_surface_flush(surface);
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

// How many pixels differ; every pixel when the sizes differ.
inline int DifferentPixels(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a);
    const int height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return width * height;
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            different += PixelAt(a, x, y) != PixelAt(b, x, y);
    return different;
}

// DifferentPixels; when any differ, both drawings are written to the temporary folder as
// <stem>-x11.png and <stem>-headless.png for a look.
inline int DifferentPixelsKeepingScreenshots(cairo_surface_t* fromServer, cairo_surface_t* headless,
                                             const std::string& stem)
{
    const int different = DifferentPixels(fromServer, headless);
    if (different != 0) {
        const auto dir = std::filesystem::temp_directory_path();
        cairo_surface_write_to_png(fromServer, (dir / (stem + "-x11.png")).c_str());
        cairo_surface_write_to_png(headless, (dir / (stem + "-headless.png")).c_str());
    }
    return different;
}

}  // namespace pixelcompare

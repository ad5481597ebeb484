// Bitmap files read back by readers that are not ours: gdk-pixbuf for the pixels and the stated
// resolution, libtiff for TIFF's tags and scanlines.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace bitmapreadback {

struct Picture {
    int width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> pixels;  // RGB or RGBA, rows packed
    std::string xdpi;
    const std::uint8_t* At(int x, int y) const
    {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * static_cast<std::size_t>(channels);
    }
};

// Width 0 when gdk-pixbuf cannot read the bytes.
inline Picture Decode(const std::string& bytes)
{
    Picture d;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    const bool written =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr) != 0;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != 0;
    GdkPixbuf* pb = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pb != nullptr) {
        d.width = gdk_pixbuf_get_width(pb);
        d.height = gdk_pixbuf_get_height(pb);
        d.channels = gdk_pixbuf_get_n_channels(pb);
        const int stride = gdk_pixbuf_get_rowstride(pb);
        const guchar* data = gdk_pixbuf_get_pixels(pb);
        for (int y = 0; y < d.height; ++y)
            d.pixels.insert(d.pixels.end(), data + y * stride, data + y * stride + d.width * d.channels);
        if (const gchar* dpi = gdk_pixbuf_get_option(pb, "x-dpi"))
            d.xdpi = dpi;
    }
    g_object_unref(loader);
    return d;
}

// A TIFF read by libtiff from a scratch file; tif is null when it cannot be opened.
struct TIFFFile {
    explicit TIFFFile(const std::string& bytes)
    {
        path = testing::TempDir() + "/bitmap_read_back-" + std::to_string(::getpid()) + ".tif";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        tif = TIFFOpen(path.c_str(), "r");
    }
    ~TIFFFile()
    {
        if (tif != nullptr)
            TIFFClose(tif);
        std::remove(path.c_str());
    }
    TIFFFile(const TIFFFile&) = delete;
    TIFFFile& operator=(const TIFFFile&) = delete;
    template <typename T>
    T Get(ttag_t tag)
    {
        T v{};
        TIFFGetFieldDefaulted(tif, tag, &v);
        return v;
    }
    // Compressed strips are read from their start: ask for rows in order. Empty on failure.
    std::vector<std::uint8_t> Row(std::uint32_t row, std::uint16_t plane = 0)
    {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(TIFFScanlineSize(tif)));
        if (TIFFReadScanline(tif, line.data(), row, plane) != 1)
            line.clear();
        return line;
    }
    std::string path;
    TIFF* tif = nullptr;
};

}  // namespace bitmapreadback

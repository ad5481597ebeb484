#pragma once
// What the live-view tests share: an element shown through a window record of an X11 browser
// (windowless with no drawable, or a real window), and the headless drawing of the same document
// by a browser of the Core Graphics model, to compare with.

#include "BrowserHost.h"

#include "PluginEvents.h"
#include "PluginX11View.h"

#include "compatQuartz.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace browser {

inline std::string BenzeneInline() { return "data:chemical/x-mdl-molfile," + kBenzeneMolfile; }

// An opaque white image and a context over it, y-down from the top left as a browser hands it.
struct WhiteImage {
    WhiteImage(int width, int height)
    {
        image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        context = compat::CGContextCreateForSurface(image, height, true);
        compat::CGContextTranslateCTM(context, 0, height);
        compat::CGContextScaleCTM(context, 1, -1);
    }
    ~WhiteImage()
    {
        compat::CGContextRelease(context);
        cairo_surface_destroy(image);
    }
    WhiteImage(const WhiteImage&) = delete;
    WhiteImage& operator=(const WhiteImage&) = delete;

    std::uint32_t Pixel(int x, int y) const
    {
        cairo_surface_flush(image);
        const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    }

    cairo_surface_t* image = nullptr;
    compat::CGContextRef context = nullptr;
};

inline std::uint32_t PixelOf(cairo_surface_t* image, int x, int y)
{
    cairo_surface_flush(image);
    const auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

// Pixels that are not white.
inline int InkIn(cairo_surface_t* image)
{
    int ink = 0;
    for (int y = 0; y < cairo_image_surface_get_height(image); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
            ink += PixelOf(image, x, y) != 0xFFFFFF;
    return ink;
}

// The document of an element with benzene, drawn by an update event of the Core Graphics model
// into a white image of the element's size.
class HeadlessDrawing {
public:
    HeadlessDrawing(int width, int height)
        : element(Attributes{{"WIDTH", std::to_string(width)},
                             {"HEIGHT", std::to_string(height)},
                             {"DATAURL", BenzeneInline()}},
                  false)
        , white(width, height)
    {
        drawing = NP_CGContext{white.context, nullptr};
        element.window = NPWindow{&drawing,
                                  0,
                                  0,
                                  static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height),
                                  {0, 0, 0, 0},
                                  nullptr,
                                  NPWindowTypeWindow};
        element.SetWindow();
        element.window.clipRect = NPRect{0, 0, static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width)};
        PluginEventRecord update{kPluginUpdate, 0, 0, 0, 0, 0};
        Plugin().event(&element.npp, &update);
    }

    Element element;
    WhiteImage white;
    NP_CGContext drawing{};
};

// An element with benzene in an area of an X11 browser.
class X11Element {
public:
    X11Element(int width, int height, NPWindowType type, void* display, unsigned long window = 0)
        : element(Attributes{{"WIDTH", std::to_string(width)},
                             {"HEIGHT", std::to_string(height)},
                             {"DATAURL", BenzeneInline()}},
                  false)
    {
        info = NPSetWindowCallbackStruct{NP_SETWINDOW, display, nullptr, 0, 24};
        element.window = NPWindow{reinterpret_cast<void*>(window),
                                  0,
                                  0,
                                  static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height),
                                  {0, 0, static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(width)},
                                  &info,
                                  type};
        element.SetWindow();
    }
    PluginX11View* View() const
    {
        const auto* view =
            element.Instance() ? dynamic_cast<const CZVPluginView*>(element.Instance()->GetView()) : nullptr;
        return view ? view->GetX11View() : nullptr;
    }

    NPSetWindowCallbackStruct info{};
    Element element;
};

}  // namespace browser

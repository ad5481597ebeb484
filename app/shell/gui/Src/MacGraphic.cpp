/*
 * Turns a toolbar graphic, either a plain colour or an image file, into images that can be drawn.
 * Two images are made on first demand and then kept: a native one, in which a colour gets a bezel,
 * and a flat one without it. The public getters take a shared mutex only while preloading is on,
 * then leave the work to their WithoutThreadChecking counterparts. GetNativeImage lends the
 * object's own reference, whereas GetCGImage hands out an extra one that the caller must release.
 */
#include "MacGraphic.h"

#include "FileNameText.h"
#include "FileReference.h"

#include "compatDataTree.h"
#include "compatImages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace ToolbarContext {

// One mutex serves every graphic. It is not recursive, so code that runs under it has to call the
// WithoutThreadChecking methods, not the public getters.
std::mutex MacGraphic::sPreloadMutex;
std::atomic<bool> MacGraphic::sPreloading{false};

namespace {

constexpr int kSwatchSize = 20;
// Image files larger than this are not button images.
constexpr std::uintmax_t kMaxImageFileBytes = 8u << 20;

// Gives nullopt for a null reference, a missing file, a directory, contents that cannot be
// obtained, or more than 8 MiB; a file of exactly 8 MiB still passes.
std::optional<std::string> ReadBytes(const std::shared_ptr<FileReference>& file)
{
    if (!file || !file->ActuallyExists() || file->IsDirectory())
        return std::nullopt;
    const compat::CFRef<compat::CFDataRef> data(MacFileReference::SGetContents(file));
    if (!data || static_cast<std::uintmax_t>(compat::CFDataGetLength(data.get())) > kMaxImageFileBytes)
        return std::nullopt;
    return std::string(compat::CFDataGetBytes(data.get()));
}

// For "Photo.JPG", extension() yields ".JPG"; the dot is dropped and the rest lowered to "jpg". A
// name without an extension gives an empty string, which AnyFormat maps to no format.
std::string LowerExtension(const std::shared_ptr<FileReference>& file)
{
    const std::string name = FileTextToBytes(file->GetName()).value_or(std::string());
    std::string extension = std::filesystem::path(name).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The format of an image file by its extension, for the button image (any bitmap format).
std::optional<compat::ImageFormat> AnyFormat(const std::string& extension)
{
    if (extension == "png")
        return compat::ImageFormat::PNG;
    if (extension == "jpg" || extension == "jpeg")
        return compat::ImageFormat::JPEG;
    if (extension == "gif")
        return compat::ImageFormat::GIF;
    if (extension == "tif" || extension == "tiff")
        return compat::ImageFormat::TIFF;
    if (extension == "bmp")
        return compat::ImageFormat::BMP;
    return std::nullopt;
}

// The format is tested first, so a file of unknown type is never read. The result is a reference
// the caller must keep or release.
compat::CGImageRef ImageFromFile(const std::shared_ptr<FileReference>& file, std::optional<compat::ImageFormat> format)
{
    if (!format)
        return nullptr;
    const std::optional<std::string> bytes = ReadBytes(file);
    return bytes ? compat::CGImageCreateFromData(*bytes, *format) : nullptr;
}

// Takes over the caller's surface reference, so the surface must not be used after this call.
compat::CGImageRef SurfaceImage(cairo_surface_t* surface)
{
    compat::CGImageRef image = compat::CGImageCreateWithSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace

MacGraphic::MacGraphic(const ZVColor& color) { SetColor(color); }

// Fills just the flat image. A missing or unreadable resource still gives a graphic, but one whose
// flat image is null.
std::shared_ptr<MacGraphic> MacGraphic::SCreateFromResource(const std::string& name)
{
    auto graphic = std::make_shared<MacGraphic>();
    const std::filesystem::path path = std::filesystem::path(compat::DataTreeDirectory()) / "Images" / (name + ".png");
    graphic->m_cgImage =
        ImageFromFile(FileReference::SCreate(FileTextFromBytes(path.string())), compat::ImageFormat::PNG);
    return graphic;
}

// Releases the one reference held on each image. References given out by GetCGImage are separate
// and stay with their callers.
MacGraphic::~MacGraphic()
{
    if (m_nativeImage)
        compat::CGImageRelease(m_nativeImage);
    if (m_cgImage)
        compat::CGImageRelease(m_cgImage);
}

// Channels are scaled from 16 bits to cairo's 0 to 1 by way of the high byte: 0xFFFF becomes 255
// and then 1.0, 0x8000 becomes 128 and then about 0.502.
void MacGraphic::SwatchComponents(const ZVColor& color, double& red, double& green, double& blue)
{
    red = (color.red >> 8) / 255.0;
    green = (color.green >> 8) / 255.0;
    blue = (color.blue >> 8) / 255.0;
}

// Does not create the image, so the width is 0 until GetNativeImage or Preload has succeeded.
int MacGraphic::GetWidth() const
{
    return m_nativeImage ? static_cast<int>(compat::CGImageGetWidth(m_nativeImage)) : 0;
}

int MacGraphic::GetHeight() const
{
    return m_nativeImage ? static_cast<int>(compat::CGImageGetHeight(m_nativeImage)) : 0;
}

void MacGraphic::Preload() { GetNativeImage(); }

compat::CGImageRef MacGraphic::GetNativeImage()
{
    if (!SIsPreloading())
        return GetNativeImageWithoutThreadChecking();
    const std::lock_guard<std::mutex> lock(sPreloadMutex);
    return GetNativeImageWithoutThreadChecking();
}

compat::CGImageRef MacGraphic::GetCGImage()
{
    if (!SIsPreloading())
        return GetCGImageWithoutThreadChecking();
    const std::lock_guard<std::mutex> lock(sPreloadMutex);
    return GetCGImageWithoutThreadChecking();
}

compat::CGImageRef MacGraphic::GetNativeImageWithoutThreadChecking()
{
    if (m_nativeImage)
        return m_nativeImage;
    if (IsColorSwatch()) {
        double red, green, blue;
        SwatchComponents(*GetColor(), red, green, blue);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSwatchSize, kSwatchSize);
        cairo_t* cr = cairo_create(surface);
        // A light bezel round the colour, which leaves a 2-point margin.
        cairo_rectangle(cr, 0, 0, kSwatchSize, kSwatchSize);
        // Clipping also consumes the current path, so the rectangles below start from an empty
        // one.
        cairo_clip(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        // Half-pixel coordinates put a line of width 1 exactly on one pixel row or column: this
        // stroke covers pixel 0 at the edge, the next one pixel 1, and the fill takes the 16 by 16
        // pixels from 2 to 18.
        cairo_rectangle(cr, 0.5, 0.5, kSwatchSize - 1, kSwatchSize - 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 0.6, 0.6, 0.6, 0.8);
        cairo_rectangle(cr, 1.5, 1.5, kSwatchSize - 3, kSwatchSize - 3);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, red, green, blue);
        cairo_rectangle(cr, 2, 2, kSwatchSize - 4, kSwatchSize - 4);
        cairo_fill(cr);
        cairo_destroy(cr);
        m_nativeImage = SurfaceImage(surface);
        return m_nativeImage;
    }
    // A failed load leaves m_nativeImage null, so the next call tries the file again.
    const std::shared_ptr<FileReference> file = GetBestSizeFile(kSmall);
    if (file)
        m_nativeImage = ImageFromFile(file, AnyFormat(LowerExtension(file)));
    return m_nativeImage;
}

compat::CGImageRef MacGraphic::GetCGImageWithoutThreadChecking()
{
    if (!m_cgImage) {
        if (IsColorSwatch()) {
            double red, green, blue;
            SwatchComponents(*GetColor(), red, green, blue);
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSwatchSize, kSwatchSize);
            // Both failure exits leave m_cgImage unset, so nothing bad is cached and a later call
            // starts over.
            if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
                std::fputs("Memory not allocated!\n", stderr);
                cairo_surface_destroy(surface);
                return nullptr;
            }
            cairo_t* cr = cairo_create(surface);
            if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
                std::fputs("Context not created!\n", stderr);
                cairo_destroy(cr);
                cairo_surface_destroy(surface);
                return nullptr;
            }
            cairo_set_source_rgb(cr, red, green, blue);
            cairo_paint(cr);
            cairo_destroy(cr);
            m_cgImage = SurfaceImage(surface);
        } else if (const std::shared_ptr<FileReference> file = GetBestSizeFile(kSmall)) {
            // Only PNG and JPEG files give the flat image.
            const std::string extension = LowerExtension(file);
            if (extension == "png")
                m_cgImage = ImageFromFile(file, compat::ImageFormat::PNG);
            else if (extension == "jpg")
                m_cgImage = ImageFromFile(file, compat::ImageFormat::JPEG);
        }
    }
    // The extra reference lets the caller's image outlive this graphic.
    return m_cgImage ? compat::CGImageRetain(m_cgImage) : nullptr;
}

std::shared_ptr<Graphic> Graphic::SCreate(const ZVColor& color) { return std::make_shared<MacGraphic>(color); }

// Despite the name, this returns the flat image, already retained for the caller. A null graphic
// or one of another class gives null.
compat::CGImageRef Graphic::SGetNativeImage(const std::shared_ptr<Graphic>& graphic)
{
    auto* mac = dynamic_cast<MacGraphic*>(graphic.get());
    return mac ? mac->GetCGImage() : nullptr;
}

}  // namespace ToolbarContext

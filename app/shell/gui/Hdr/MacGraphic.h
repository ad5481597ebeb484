#pragma once
// The native images of a graphic of the GUI description: the button image (for toolbar buttons
// and menu items: any bitmap format, swatches with a light bezel) and the flat image (for menu
// items drawn by the platform and dialog values: PNG and JPEG files, flat swatches). Each is made
// on first request and kept. While the GUI context preloads graphics on its worker thread, making
// or fetching an image holds one process-wide mutex.

#include "GuiStatusBroadcaster.h"

#include "compatQuartz.h"

#include <atomic>
#include <mutex>
#include <string>

namespace ToolbarContext {

class MacGraphic : public Graphic {
public:
    MacGraphic() = default;
    explicit MacGraphic(const ZVColor& color);
    // A graphic from the program's own image resources ("<name>.png" in the resource "Images"
    // folder): it has a flat image at once and never a button image.
    static std::shared_ptr<MacGraphic> SCreateFromResource(const std::string& name);
    ~MacGraphic() override;

    // The button image's size in points; 0 until it was made.
    int GetWidth() const override;
    int GetHeight() const override;
    void Preload() override;

    // Owned by the graphic: callers retain what they keep.
    compat::CGImageRef GetNativeImage();
    compat::CGImageRef GetNativeImageWithoutThreadChecking();
    // With an extra reference that the caller releases.
    compat::CGImageRef GetCGImage();
    compat::CGImageRef GetCGImageWithoutThreadChecking();

    // Whether the context's preloading is running (the getters then take the mutex).
    static void SSetPreloading(bool preloading) { sPreloading = preloading; }
    static bool SIsPreloading() { return sPreloading; }
    static std::mutex sPreloadMutex;

    // The colour's channels as fractions: the high byte of each 16-bit channel over 255.
    static void SwatchComponents(const ZVColor& color, double& red, double& green, double& blue);

private:
    static std::atomic<bool> sPreloading;
    compat::CGImageRef m_nativeImage = nullptr;
    compat::CGImageRef m_cgImage = nullptr;
};

}  // namespace ToolbarContext

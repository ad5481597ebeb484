#pragma once
// File types, export and clipboard: the file type table, export, clipboard data, drag and drop,
// and the raster images of labels. Members are added here by the app issue that needs one (see
// ZvServices.h).

#include "ZvServices.h"

#include "qkPointTemplate.h"

#include <optional>

class ZVText;

class ZvFileTypeService {
public:
    static constexpr const char* kName = "file types, export and clipboard";
    virtual ~ZvFileTypeService() = default;

    // The clearance of a label's ink along a bond: over the inked pixels (32-bit value at least
    // 0x01000000) of the label's raster within halfBand of the line through p along direction,
    // the largest projection onto direction divided by length; 0 when none. No value when the
    // label has no raster image. pixelSize is document units per device pixel.
    virtual std::optional<double> GetMaxClipMargin(const ZVText& /*label*/, const qk::PointTemplate3D<double>& /*p*/,
                                                   const qk::PointTemplate3D<double>& /*direction*/, double /*length*/,
                                                   double /*halfBand*/, double /*pixelSize*/) const
    {
        throw MissingService(kName, "RasterImageMac::GetMaxClipMargin");
    }
    // Drag_GetDropPoint: the window point of the drag being dropped; none while no drop is under
    // way (and without drag and drop at all).
    virtual std::optional<qk::PointTemplate3D<long>> Drag_GetDropPoint() const { return std::nullopt; }
};

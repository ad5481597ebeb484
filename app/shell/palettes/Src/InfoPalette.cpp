#include "InfoPalette.h"

#include "TrackingStatistics.h"

namespace palettes {

namespace {

std::vector<std::string> TrackingPaths()
{
    std::vector<std::string> paths;
    MouseSelectionTrackingStatistics::SAddAllPathsToVector(paths);
    return paths;
}

constexpr int kRowHeight = 16;

}  // namespace

compat::Rect InfoToolbarMac::ContentSize() const
{
    return {0, 0, static_cast<std::int16_t>(8 + kRowHeight * static_cast<int>(TrackingPaths().size())), 220};
}

void InfoToolbarMac::AwakeFromNib() { TrackingChanged(); }

void InfoToolbarMac::TrackingChanged()
{
    ++m_reloads;
    m_controls.clear();
    int top = 4;
    for (const std::string& path : TrackingPaths()) {
        PaletteControl label;
        label.kind = PaletteControl::kLabel;
        label.frame = {static_cast<std::int16_t>(top), 4, static_cast<std::int16_t>(top + kRowHeight), 110};
        label.title = path.substr(path.find('.') + 1);
        PaletteControl value = label;
        value.frame.left = 112;
        value.frame.right = 216;
        value.title = MouseSelectionTrackingStatistics::SGetValueForPath(path + ".inDisplayUnits").AsString();
        if (value.title.empty())
            value.title = MouseSelectionTrackingStatistics::SGetValueForPath(path).AsString();
        m_controls.push_back(label);
        m_controls.push_back(value);
        top += kRowHeight;
    }
    if (Window())
        Redraw();
}

}  // namespace palettes

#pragma once
// The info palette's window: one row per tracking value, read again whenever the numbers change.

#include "NativePalettes.h"

namespace palettes {

class InfoToolbarMac : public PaletteController {
public:
    explicit InfoToolbarMac(NativePaletteModel* model)
        : PaletteController(model)
    {
    }
    compat::Rect ContentSize() const override;
    std::string WindowTitle() const override { return "Info"; }
    void AwakeFromNib() override;
    // The numbers changed: every value under "tracking." is read again.
    void TrackingChanged();
    int Reloads() const { return m_reloads; }

private:
    int m_reloads = 0;
};

}  // namespace palettes

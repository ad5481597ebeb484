// The text double of the view layer's tests and benchmarks: a text whose position, bounds and
// justification are the ZVText's own, laid out as the real text is.
#pragma once

#include "AppModelTestBed.h"
#include "ZVTextDraw.h"

#include "ZVXDrawingSettings.h"

namespace viewtest {

// A text whose position, bounds and justification are the ZVText's own; validating lays it out
// as the real text does.
class LaidText : public testbed::TestText {
public:
    explicit LaidText(Page* page)
        : testbed::TestText(page)
    {
        takesAllSettings = true;
    }
    Point GetPos() const override { return ZVText::GetPos(); }
    void SetPos(const Point& p) override { SetRawPosition(p); }
    Rect GetBoundsWithoutTags() const override { return GetTextBounds(); }
    void SetJust(char j) override
    {
        ++justificationsSet;
        SetDrawSetting(GetLabelAtom() != nullptr ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification,
                       ZVVariant(static_cast<std::int32_t>(j)));
    }
    void Validate() const override
    {
        if (!IsValid() && GetPage() != nullptr)
            if (CwPortBase* port = GetPage()->GetPort()) {
                DeleteTitleBitmap();
                DrawTitle(*this, port, true, false);
            }
        testbed::TestText::Validate();
    }
    void SetLineHeightSetting(long h)
    {
        SetDrawSetting(GetLabelAtom() != nullptr ? kZVXProp_LabelLineHeight : kZVXProp_CaptionLineHeight,
                       ZVVariant(static_cast<std::int32_t>(h)));
    }
    void SetJustification(int j) { SetJust(static_cast<char>(j)); }
    int justificationsSet = 0;
};

}  // namespace viewtest

#pragma once
// What the property text tests share: the caption that shows them, and the analysis provider
// with the CIP display (another front end) standing aside.

#include "AppModelTestBed.h"
#include "ChemicalPropertyKinds.h"
#include "ZvAnalysisService.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace testbed {

// A caption whose bounds follow its position: 6 units a character, 12 a line, placed by its
// justification.
class Caption : public TestText {
public:
    using TestText::TestText;
    void SetWrapWidth(double width) override
    {
        wrapWidths.push_back(width);
        TestText::SetWrapWidth(width);
    }
    std::vector<double> wrapWidths;
    // As a caption: its own labels of the property kinds and the live flag.
    bool ValidSetting(ZVXDatumID id) const override
    {
        return (id >= kZVXProp_Kelmiro_First && id < kZVXProp_Kelmiro_Last) ||
            id == kZVXProp_ChemicalPropertyIsActive || id == kZVXProp_InterpretChemically || TestText::ValidSetting(id);
    }
    Rect GetBoundsWithoutTags() const override
    {
        std::size_t longest = 0;
        std::size_t lines = 1;
        std::size_t run = 0;
        for (const char c : text) {
            if (c == '\r') {
                ++lines;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        const double width = 6.0 * static_cast<double>(std::max<std::size_t>(longest, 1));
        const double left = justification == 1 ? position.x - width / 2
            : justification == -1              ? position.x - width
                                               : position.x;
        return {position.y - 10, left, position.y - 10 + 12.0 * static_cast<double>(lines), left + width};
    }
};

// The program's analysis provider; the CIP display (another front end) stands aside.
class Analysis : public ZvAnalysisService {
public:
    explicit Analysis(std::shared_ptr<ZvAnalysisService> real)
        : m_real(std::move(real))
    {
    }
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
    ZVChemicalProperty* AddTextDisplayPropertyBelow(std::int32_t kind, const ZvSelection& selection) override
    {
        return m_real->AddTextDisplayPropertyBelow(kind, selection);
    }
    ZVChemicalProperty* MakeChemicalProperty(Page& page, const std::set<std::int32_t>& kinds,
                                             const ZVText* display) override
    {
        return m_real->MakeChemicalProperty(page, kinds, display);
    }

private:
    std::shared_ptr<ZvAnalysisService> m_real;
};

}  // namespace testbed

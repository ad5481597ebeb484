// Texts laid out with fixed metrics: a text double that keeps its layout in the ZVText caches, a
// scripted label service (first atom, style swap, label reversal), real raster images and the
// view layer's text services, on a page of the test document.
#pragma once

#include "AppModelTestBed.h"
#include "FileTypeServices.h"
#include "LaidText.h"
#include "ModelServices.h"
#include "TitleDrawer.h"
#include "ViewFontTestKit.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVTextDraw.h"
#include "ZvModelService.h"

#include "ZVXDrawingSettings.h"

#include <cctype>
#include <string>
#include <vector>

namespace viewtest {

// Labels as the label subsystem splits them: an atom is an upper-case letter with the lower-case
// letters and digits after it.
class ScriptedLabels : public testbed::TestLabels {
public:
    static std::vector<std::pair<int, int>> Atoms(const std::string& text, int length)
    {
        std::vector<std::pair<int, int>> atoms;
        for (int i = 0; i < length;) {
            int j = i + 1;
            while (j < length && !std::isupper(static_cast<unsigned char>(text[j])))
                ++j;
            atoms.emplace_back(i, j);
            i = j;
        }
        return atoms;
    }
    int ParseOneAtom(const std::string& text, int length, const std::vector<CaptionStyleElement>&, int, bool) override
    {
        ++parses;
        if (firstAtomLength >= 0)
            return firstAtomLength;
        const auto atoms = Atoms(text, length);
        return atoms.empty() ? 0 : atoms.front().second;
    }
    // Bytes from..to go in front of the bytes before them (runs are left alone: one run).
    void SwapStyles(std::string& text, std::vector<CaptionStyleElement>&, int from, int to,
                    std::vector<std::uint16_t>& map) override
    {
        text = text.substr(from, to - from) + text.substr(0, from) + text.substr(to);
        std::vector<std::uint16_t> m(map.begin() + from, map.begin() + to);
        m.insert(m.end(), map.begin(), map.begin() + from);
        m.insert(m.end(), map.begin() + to, map.end());
        map = m;
    }
    // The atoms in reverse order, each with its map entries and kinds.
    void SwapLabel(std::string& text, int length, std::vector<CaptionStyleElement>&, std::vector<std::uint16_t>& map,
                   std::vector<std::uint8_t>& kinds, bool) override
    {
        ++reversals;
        const auto atoms = Atoms(text, length);
        std::string t;
        std::vector<std::uint16_t> m;
        std::vector<std::uint8_t> k;
        for (auto it = atoms.rbegin(); it != atoms.rend(); ++it) {
            t += text.substr(it->first, it->second - it->first);
            m.insert(m.end(), map.begin() + it->first, map.begin() + it->second);
            if (static_cast<int>(kinds.size()) >= it->second)
                k.insert(k.end(), kinds.begin() + it->first, kinds.begin() + it->second);
        }
        text = t + text.substr(length);
        map = m;
        kinds = k;
    }
    int firstAtomLength = -1;
    int parses = 0;
    int reversals = 0;
};

// Texts on a page, with the fonts of the base: with FakeFontsTest's fixed metrics 12 points
// (240 units) have the advance 144, ascent 192, descent 48 and cap height 168.
template <class Fonts>
struct LayoutTestOf : Fonts {
    static constexpr std::int16_t kFont = 21;
    static constexpr double kSize = 240;

    void SetUp() override
    {
        Fonts::SetUp();
        InstallTextLayoutServices();
        ClearWidthCacheForTesting();
        page.SetInternRect(qk::RectTemplate<double>(0, 0, 15840, 12240));
    }

    static CaptionStyleElement Run(std::int16_t start, std::int16_t face = 0, double size = kSize)
    {
        CaptionStyleElement run;
        run.start = start;
        run.font = kFont;
        run.size = size;
        run.face = face;
        run.color = ZVColor(kColorMethodForeground);
        return run;
    }
    // A caption on the page at the position, one plain run unless runs are given.
    LaidText& Caption(const std::string& text, ZVObject::Point at = {1000, 1000, 0},
                      std::vector<CaptionStyleElement> runs = {Run(0)})
    {
        auto* caption = new LaidText(&page);
        caption->text = text;
        caption->styles = std::move(runs);
        caption->SetRawPosition(at);
        caption->SetLineHeightSetting(0);
        caption->SetJustification(0);
        owned.emplace_back(caption);
        return *caption;
    }
    // An atom of the type with a label it owns.
    ZVAtom* Atom(double x, double y, std::int32_t type = kAtomPlain)
    {
        ZVAtom* atom = page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1);
        atom->StoreAtomType(type);
        return atom;
    }
    LaidText& Label(ZVAtom* atom, const std::string& text, std::vector<CaptionStyleElement> runs = {Run(0)})
    {
        auto* label = new LaidText(&page);
        label->text = text;
        label->styles = std::move(runs);
        label->SetLabelAtom(atom);
        label->SetRawPosition(atom->GetPos());
        atom->AdoptLabel(label);
        label->SetLineHeightSetting(0);
        return *label;
    }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b) { return page.MakeZVBond(a, b, 1, 1, -1, -1, -1); }

    std::shared_ptr<TitleDrawer> Laid(const ZVText& text, bool rotateInPort = true, int angle = 0)
    {
        auto drawer = TitleDrawer::SCreate(&text, rotateInPort);
        drawer->angle = static_cast<std::int16_t>(angle);
        drawer->cosAngle = std::cos(angle * kDegreesToRadians);
        drawer->sinAngle = std::sin(angle * kDegreesToRadians);
        drawer->CalcTitle();
        return drawer;
    }

    testbed::TestServices services;
    std::shared_ptr<ScriptedLabels> labels = std::make_shared<ScriptedLabels>();
    testbed::ScopedService<ZvTextObjectService> labelSlot{ZvServices::TextObjects(), labels};
    testbed::ScopedService<ZvFileTypeService> rasterSlot{ZvServices::FileTypes(), nullptr};
    testbed::TestDocument document;
    Page& page = document.NewPage();
    std::vector<std::unique_ptr<LaidText>> owned;
};

using LayoutTest = LayoutTestOf<FakeFontsTest>;

// Texts drawn on a port of the test document, with the model's and the file types' services.
template <class Port>
struct DrawnLayoutTestOf : LayoutTest {
    void SetUp() override
    {
        LayoutTest::SetUp();
        previousModel = ZvServices::Model().Install(nullptr);
        InstallModelServices();
        InstallFileTypeServices();
        port.SetPage(&page);
        document.SetPort(&port);
    }
    void TearDown() override
    {
        ZvServices::Model().Install(previousModel);
        LayoutTest::TearDown();
    }

    Port port;
    std::shared_ptr<ZvModelService> previousModel;
};

}  // namespace viewtest

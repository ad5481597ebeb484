/*
 * The classes here override a few service methods each and either answer with a fixed value or
 * write the call into public fields, which a test reads afterwards. PasteServices creates the
 * view, tools and preferences and puts them, with a PasteLayout, into the slots of ZvServices, so
 * the code under test finds them by its usual lookup while the test keeps typed pointers to the
 * same objects. The named fonts, the nickname double and the context click are not among them, so
 * a test that needs one must install it itself. The counters and vectors grow over a test, while
 * lassoedNew, centred and distributed hold the last call only.
 */
#pragma once
// Doubles the typed paste road reaches besides the test bed's: a font table for reads, a view
// that takes read settings, places and records captions, tools that really move and scale atoms,
// the hotkeys of DNA and one-letter peptides, and a nickname list without entries.

#include "AppModelTestBed.h"
#include "FontConversionTable.h"
#include "ZVAtom.h"
#include "ZvContextMenuService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <string>
#include <vector>

namespace testbed {

// Two carbons 1.5 apart.
inline const char* const kEthaneMolfile = "ethane\n  test\n\n"
                                          "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
                                          "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                          "    1.5000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                                          "  1  2  1  0  0  0  0\n"
                                          "M  END\n";

class PasteLayout : public TestTextLayout {
public:
    // Each call makes a new table that the caller owns, so nothing one read puts in its table
    // reaches the next.
    std::unique_ptr<FontConversionTable> MakeFontConversionTable() override
    {
        return std::make_unique<TestFontConversion>();
    }
};

// A layout whose fonts have names, for the font table a writer puts before the pages.
class NamedFontLayout : public PasteLayout {
public:
    std::string FontIDToName(short font) override { return "Font" + std::to_string(font); }
    int FontGetCharSet(short) override { return 0; }
};

class PasteView : public TestView {
public:
    // Accepts the settings without applying them: the document stays as it was, and a test can't
    // read them back from here.
    bool SetDocSetting(Document&, const DocSettings&, const std::string&, CwPrint*, int,
                       const qk::RectTemplate<double>*) override
    {
        return true;
    }
    bool WillFitToWindow(const Document&) override { return false; }
    void MaybeRepositionOffpageObjects(Document&, const ZvSelection&, bool, bool) override { ++repositions; }
    // Keeps the number of new objects at the moment of the call, so it depends on what the
    // document lists as new by then.
    void LassoNewObjects(Document& document) override { lassoedNew = document.NewObjects().size(); }
    // Creates no caption on the page. The text and its point go to the same index of pasted and
    // points, which must stay in step.
    void PasteText(Page&, const std::string& text, const std::string*, const std::string*,
                   const qk::PointTemplate3D<double>& point) override
    {
        pasted.push_back(text);
        points.push_back(point);
    }
    qk::PointTemplate3D<double> GetDropPoint(Page&) override { return {5, 6, 0}; }
    int repositions = 0;
    std::size_t lassoedNew = 0;
    std::vector<std::string> pasted;
    std::vector<qk::PointTemplate3D<double>> points;
};

class MovingTools : public TestTools {
public:
    // Shifts atoms and texts only; other objects in the set keep their place. The counter goes up
    // once a call, even for an empty set.
    void MoveStructure(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool) override
    {
        ++moves;
        for (ZVObject* object : objects)
            if (dynamic_cast<ZVAtom*>(object) || dynamic_cast<ZVText*>(object))
                object->SetPos(object->GetPos() + ZVObject::Point(dx, dy, 0));
    }
    // Scales about the page origin, not the structure's centre: with s = 2 an atom at (1.5, 0)
    // goes to (3, 0). Depth becomes 0, and texts are not scaled.
    void ScaleStructure(const ZvSelection& selection, double s) override
    {
        scales.push_back(s);
        for (ZVAtom* atom : selection.RefreshCachedAtoms())
            atom->SetPos(ZVObject::Point(atom->GetPos().x * s, atom->GetPos().y * s, 0));
    }
    bool AddCircleToRing(const std::vector<ZVAtom*>& ring, bool) override
    {
        rings.push_back(ring.size());
        return true;
    }
    void CenterStructure(Page&, const ZVObjectSet<ZVObject*>& objects) override { centred = objects.size(); }
    void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>& objects) override
    {
        distributed = objects.size();
    }
    int moves = 0;
    std::size_t distributed = 0;
    std::vector<double> scales;
    std::vector<std::size_t> rings;
    std::size_t centred = 0;
};

class HotkeyPreferences : public TestPreferences {
public:
    // The kind must match exactly; any other gives an empty list. In the AA1 entries the second
    // field differs from the other two, so a mix-up of fields shows there but not with DNA.
    std::vector<Hotkey> GetHotkeys(const std::string& kind) override
    {
        if (kind == "DNA")
            return {{"A", "A", "A"}, {"C", "C", "C"}, {"G", "G", "G"}, {"T", "T", "T"}};
        if (kind == "AA1")
            return {{"A", "Ala", "A"}, {"C", "Cys", "C"}};
        return {};
    }
};

class NoNicknames : public TestLabels {
public:
    std::int16_t GetGenericFile() override
    {
        ++genericLoads;
        return 0;
    }
    void LoadNicknamesFromFolder(bool) override { ++nicknameLoads; }
    // No text matches, so callers take their path for unknown labels.
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string&) override
    {
        return std::nullopt;
    }
    int genericLoads = 0;
    int nicknameLoads = 0;
};

// A pending context click at a point of the page.
class ContextClick : public ZvContextMenuService {
public:
    explicit ContextClick(Page* page)
        : page(page)
    {
    }
    Page* GetContextMenuPage() override { return page; }
    qk::PointTemplate3D<double> GetContextClickPoint() override { return point; }
    Page* page;
    qk::PointTemplate3D<double> point;
};

// The doubles above in their slots.
struct PasteServices {
    // Members are initialised in the order of declaration, so the three doubles must stand before
    // the slots that are given their pointers.
    std::shared_ptr<PasteView> view = std::make_shared<PasteView>();
    std::shared_ptr<MovingTools> tools = std::make_shared<MovingTools>();
    std::shared_ptr<HotkeyPreferences> preferences = std::make_shared<HotkeyPreferences>();
    ScopedService<ZvTextLayoutService> layoutSlot{ZvServices::TextLayout(), std::make_shared<PasteLayout>()};
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ScopedService<ZvToolService> toolsSlot{ZvServices::Tools(), tools};
    ScopedService<ZvPreferenceService> preferencesSlot{ZvServices::Preferences(), preferences};
};

}  // namespace testbed

#pragma once
// The test bed of the app model: a document, selections, objects, tags, groups and a PostScript
// sink that record what is asked of them, and doubles for every service slot the model calls.
// No test framework in it, so that tests and benchmarks of every app layer can use it; they link
// the target AppModelTestBed, which compiles AppModelTestBed.cpp once.
//
//   TestServices services;                 // installs the doubles, puts the old ones back
//   TestDocument document;                 // the built-in default settings
//   Page& page = document.NewPage();
//   auto* object = Make<TestObject>(page); // made on the page and added with a fresh id
//   auto* a = Make<TestAtom>(page);
//   auto* bond = Connect(page, *a, *Make<TestAtom>(page));
//
// The page's selections are the real kinds (ZvSelection.h); TestSelection is a kind whose
// membership a test sets and whose Contains calls are counted.
//
// Each polymorphic double declares its destructor here and defines it in AppModelTestBed.cpp: the
// destructor is the class's key function, so that the vtable, with every virtual member and all
// they use, is compiled there once and not into every unit that includes this header. A virtual
// member defined below its class is declared inline in the class, so that it is not the key
// function instead. A new double does the same.

#include "AnalysisError.h"
#include "AtomBondTable.h"
#include "CMultiCenterNode.h"
#include "ChargeEffects.h"
#include "CwPict.h"
#include "Document.h"
#include "DrawStatusRec.h"
#include "FontConversionTable.h"
#include "FragmentationAnalyzer.h"
#include "LabelParser.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "SequenceHandler.h"
#include "UndoCommand.h"
#include "ZVAltGroup.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVChemicalProperty.h"
#include "ZVCrossReference.h"
#include "ZVGeometry.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVObjectUndo.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRLogic.h"
#include "ZVSequence.h"
#include "ZVSpectrum.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvBioObjectService.h"
#include "ZvDialogService.h"
#include "ZvDocumentIOService.h"
#include "ZvFileTypeService.h"
#include "ZvFrontEndService.h"
#include "ZvGraphicService.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvStatusStyle.h"
#include "ZvTableService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "ffZvt.h"
#include "qkGeometry.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace testbed {

using Point = qk::PointTemplate3D<double>;
using Rect = qk::RectTemplate<double>;
using PixelRect = qk::RectTemplate<long>;

// ---- service slots ----

// Installs a provider for its lifetime and puts the previous one back.
template <class Interface>
class ScopedService {
public:
    ScopedService(ZvService<Interface>& slot, std::shared_ptr<Interface> provider)
        : m_slot(slot)
        , m_previous(slot.Install(std::move(provider)))
    {
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;
    ~ScopedService() { m_slot.Install(std::move(m_previous)); }

private:
    ZvService<Interface>& m_slot;
    std::shared_ptr<Interface> m_previous;
};

// The preference definitions' defaults (internal key to value). The unit preference takes
// inches and the hot-link base address a host that does not exist.
std::map<std::string, ZVVariant> DefaultPreferenceValues();

class TestPreferences : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override
    {
        const auto found = values.find(key);
        return found != values.end() && found->second.AsBool();
    }
    double GetPrefDouble(const char* key) override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second.AsDouble() : 0;
    }
    int GetPrefInteger(const char* key) override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second.AsInt() : 0;
    }
    std::string GetPrefString(const char* key) override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second.AsString() : std::string();
    }
    void SetPrefBool(const char* key, bool value) override { values[key] = ZVVariant(value); }
    void SetPrefInteger(const char* key, int value) override { values[key] = ZVVariant(value); }
    std::map<std::string, ZVVariant> values = DefaultPreferenceValues();
    bool IsVoskVersion() override { return vosk; }
    bool vosk = false;

    ~TestPreferences() override;
};

class TestShell : public ZvShellService {
public:
    void App_InvalMenus() override { ++menuInvalidations; }
    void ModifiedRect(CwDocument&, const PixelRect& rect) override { modifiedRects.push_back(rect); }
    // Items-folder files by id, each with its modification time; read again when the kept time
    // differs or when forced.
    std::int16_t ReadZelvaneFolderTextFile(int id, std::string& text, double& time, bool force, bool& read) override
    {
        read = false;
        const auto found = folderFiles.find(id);
        if (found == folderFiles.end())
            return -43;
        ++folderReads;
        if (!force && time == found->second.second)
            return 0;
        text = found->second.first;
        time = found->second.second;
        read = true;
        return 0;
    }
    void DisplayFileError(int id, int line, const std::string& text) override
    {
        fileErrors.push_back({id, line, text});
    }
    std::string ErrToString(int code) override { return "error " + std::to_string(code); }
    void BuildSamplesMenu() override { ++samplesBuilt; }
    void BuildScriptsMenu() override { ++scriptsBuilt; }
    int samplesBuilt = 0;
    int scriptsBuilt = 0;
    struct FileError {
        int id;
        int line;
        std::string text;
    };
    int menuInvalidations = 0;
    int modifications = 0;
    std::vector<PixelRect> modifiedRects;
    // The elements table (file 69) is the compiled-in one.
    std::map<int, std::pair<std::string, double>> folderFiles = {{69, {qk::kDefaultElementTableText, 1.0}}};
    int folderReads = 0;
    std::vector<FileError> fileErrors;

    ~TestShell() override;
};

class TestPlatform : public ZvPlatformService {
public:
    short StringAlert(short, short id, CwDocument*, const std::string (&)[4]) override
    {
        stringAlerts.push_back(id);
        return 1;
    }
    std::vector<short> stringAlerts;
    void WatchCursorTimer_Tick() override { ++watchCursorTicks; }
    int GetMemoryLevel() override { return memoryLevel; }
    void SetMemoryLevel(int level) override { memoryLevel = level; }
    void InvalRect(CwPortBase& port, const PixelRect& rect) override { invalidated.emplace_back(&port, rect); }
    void InvalidateHighlightLayer(CwPortBase& port) override { highlightRedraws.push_back(&port); }
    PixelRect GetPortRect(CwPortBase&) override { return portRect; }
    void TickStatusBar(long steps) override { statusTicks += steps; }
    // No progress window opens here.
    std::int16_t NewStatusBar(const std::string&, long) override { return -128; }
    void CloseStatusBar() override { }
    long GetNumEventsInQueue() override { return eventsWaiting; }
    void PlayAlertSound() override { ++beeps; }
    // A tip window stands for itself by a token; the test sees what it showed and whether it is
    // still held.
    std::shared_ptr<CwPopupTip> CreatePopupTip(CwPortBase*&, const PixelRect& beside,
                                               const std::vector<std::string>& lines,
                                               std::shared_ptr<CwPopupTip> reuse) override
    {
        auto token = std::make_shared<int>(static_cast<int>(tips.size()));
        std::shared_ptr<CwPopupTip> tip(token, reinterpret_cast<CwPopupTip*>(token.get()));
        tips.push_back({beside, lines, reuse != nullptr, tip});
        return tip;
    }
    struct Tip {
        PixelRect beside;
        std::vector<std::string> lines;
        bool reusedWindow = false;
        std::weak_ptr<CwPopupTip> window;
    };
    std::vector<Tip> tips;
    int watchCursorTicks = 0;
    std::vector<std::pair<CwPortBase*, PixelRect>> invalidated;
    std::vector<CwPortBase*> highlightRedraws;
    long statusTicks = 0;
    long eventsWaiting = 0;
    int beeps = 0;
    PixelRect portRect{0, 0, 600, 800};
    int memoryLevel = 0;

    ~TestPlatform() override;
};

class TestView : public ZvViewService {
public:
    void NeedToValidateObjects() override { ++validationRequests; }
    void DrawRankIndicator(CwPortBase*, int invert, const ZVColor& colour, const std::string& text,
                           const Point& origin) override
    {
        rankIndicators.push_back({invert, colour, text, origin});
    }
    struct RankIndicator {
        int invert;
        ZVColor colour;
        std::string text;
        Point origin;
    };
    std::vector<RankIndicator> rankIndicators;
    void SetMySize(Document&) override { ++resizes; }
    PixelRect GetDrawingPaneRect(const Document&) override { return drawingPane; }
    void HandleDocumentListChange() override { ++documentListChanges; }
    void DocWindow_Draw(Document&) override { ++windowDraws; }
    void KillStructure(Document&) override { ++structureKills; }
    // Window activation, counted (activations up, deactivations down).
    void ActvtMyWindow(Document&) override { ++activations; }
    void DeActvtMyWindow(Document&) override { --activations; }
    int activations = 0;
    void DrawXHair(Document&, CwPortBase*, const Rect* rect) override
    {
        drawLog.push_back("cross-hair");
        xHairRects.push_back(rect ? *rect : Rect{});
    }
    void DrawGuides(Document&, CwPortBase*) override { drawLog.push_back("guides"); }
    // The picture scale is the screen scale, as on this platform; with failPictures set no picture
    // opens.
    bool CalculateNewScale(double, double& scale) override
    {
        scale = kScreenScale;
        return true;
    }
    std::unique_ptr<CwPict> CreatePicture(CwPortBase*, const PixelRect& pixels, double, const Rect&, bool,
                                          bool) override
    {
        pictureRects.push_back(pixels);
        return failPictures ? nullptr : std::make_unique<CwPict>();
    }
    void SetSelectedZoom(Document&, double scale) override { zooms.push_back(scale); }
    std::vector<std::string> drawLog;
    std::vector<Rect> xHairRects;
    std::vector<PixelRect> pictureRects;
    std::vector<double> zooms;
    bool failPictures = false;
    void DrawObjectAssignmentFlag(Document&, const ObjectHighlighterBase&, ZVObject* object, bool erase) override
    {
        assignmentFlags.emplace_back(object, erase);
    }
    std::vector<std::pair<ZVObject*, bool>> assignmentFlags;
    int validationRequests = 0;
    int resizes = 0;
    int structureKills = 0;
    int documentListChanges = 0;
    int windowDraws = 0;
    PixelRect drawingPane{0, 0, 600, 800};
    // The background drawing run to its end (quitting), counted.
    void CompleteDrawingPicture() override { ++drawTaskCompletions; }
    int drawTaskCompletions = 0;

    ~TestView() override;
};

class TestGuiModel : public ZvGuiModelService {
public:
    void App_InvalGUI() override { ++guiInvalidations; }
    int guiInvalidations = 0;

    ~TestGuiModel() override;
};

class TestStatusStyle : public ZvStatusStyle {
public:
    void Invalidate() const override { ++invalidations; }
    const std::set<ZVColor>* Colors() const override { return colors ? &*colors : nullptr; }
    mutable int invalidations = 0;
    std::optional<std::set<ZVColor>> colors;  // none: unknown

    ~TestStatusStyle() override;
};

class TestTextLayout : public ZvTextLayoutService {
public:
    // Fixed metrics: ascent 0.8 and advance 0.6 of the size.
    FontMetricValues GetFontMetrics(short, double size, unsigned char) override
    {
        return {0.8 * size, 0.2 * size, 0, 0.7 * size};
    }
    double GetTextWidth(short, double size, unsigned char, const std::string& text) override
    {
        return 0.6 * size * static_cast<double>(text.size());
    }
    std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page&, bool, bool) override
    {
        return std::make_unique<TestStatusStyle>();
    }
    // 0.7 of the size unless the test sets a height; the requests are recorded.
    double FontCapHeight(short font, double size, unsigned char face) override
    {
        capHeightRequests.push_back({font, size, face});
        return capHeight.value_or(0.7 * size);
    }
    struct FontRequest {
        short font;
        double size;
        unsigned char face;
    };
    std::optional<double> capHeight;
    std::vector<FontRequest> capHeightRequests;

    ~TestTextLayout() override;
};

// The charge bookkeeping a test writes: what each object's symbols give it and which symbols
// belong to an object.
class TestChargeEffects : public ChargeEffects {
public:
    int GetObjectCharge(const ZVObject* object) const override { return Find(charges, object, 0); }
    int GetObjectRadical(const ZVObject* object) const override { return Find(radicals, object, 0); }
    int GetBondsFromRadical(const ZVObject* object) const override { return Find(radicalBonds, object, 0); }
    double GetRadicalSum(const ZVObject* object) const override { return Find(radicalSums, object, 0.0); }
    const ZVObject* GetAssignedObject(const ZVSymbol* symbol) const override
    {
        return Find(assigned, symbol, static_cast<const ZVObject*>(nullptr));
    }
    bool IsChargeText(const ZVText* text) const override { return chargeTexts.count(text) != 0; }
    // The symbols assigned or recorded; a recorded symbol answers its records, an assigned one
    // its object at the character the test gives (-1 without).
    int CountChargeObjects() const override
    {
        std::set<const ZVSymbol*> symbols;
        for (const auto& entry : assigned)
            symbols.insert(entry.first);
        for (const auto& entry : records)
            symbols.insert(entry.first);
        return static_cast<int>(symbols.size());
    }
    std::vector<ChargeRecord> GetChargeRecords(const ZVSymbol* symbol) const override
    {
        if (const auto found = records.find(symbol); found != records.end())
            return found->second;
        if (const auto found = assigned.find(symbol); found != assigned.end())
            return {ChargeRecord{found->second, Find(characters, symbol, -1)}};
        return {};
    }
    std::map<const ZVSymbol*, std::vector<ChargeRecord>> records;
    std::map<const ZVSymbol*, int> characters;
    std::map<const ZVObject*, int> charges;
    std::map<const ZVObject*, int> radicals;
    std::map<const ZVObject*, int> radicalBonds;
    std::map<const ZVObject*, double> radicalSums;
    std::map<const ZVSymbol*, const ZVObject*> assigned;
    std::set<const ZVText*> chargeTexts;

private:
    template <class Map, class T>
    static T Find(const Map& map, typename Map::key_type key, T none)
    {
        const auto found = map.find(key);
        return found == map.end() ? none : found->second;
    }

public:
    ~TestChargeEffects() override;
};

// Clears the lasso as the tools do: every object of the page not deleted is unlassoed.
class TestTools : public ZvToolService {
public:
    void ScrAutoScrollRect(Page&, const qk::PointTemplate3D<long>&, const qk::RectTemplate<long>& rect) override
    {
        scrolledTo.push_back(rect);
    }
    std::vector<qk::RectTemplate<long>> scrolledTo;
    void NothingLassoed(Page& page) override
    {
        ++lassoClears;
        const ZVOrderedObjects objects = page.GetObjects();
        for (ZVObject* object : objects)
            if (!object->IsDeleted())
                object->SetLassoed(false);
    }
    void NothingLassoedInDocument(Document&) override { ++documentLassoClears; }
    void CenterOnVisiblePage(Page&, ZVObject& object) override { centredOnVisiblePage.push_back(&object); }
    std::vector<ZVObject*> centredOnVisiblePage;
    std::vector<ZVObject*> StructureSetContaining(ZVObject&) override { return structure; }
    void ModifiedLasso(Page&) override { ++lassoModifications; }
    // As outside the custom installation kind with a tolerance of 5 pixels.
    int GetLassoMargin(bool always) override { return always ? marginAlways : marginOtherwise; }
    std::int32_t GetCurrentTool() override { return currentTool; }
    // A recording highlighter (defined after it); with a list given, its primitives are appended
    // there when it goes. The kinds made are recorded.
    inline std::unique_ptr<ObjectHighlighterBase> MakeHighlighter(HighlighterKind kind, Page& page, CwPortBase* port,
                                                                  std::vector<GraphicPrimitive>* collect) override;
    struct MadeHighlighter {
        HighlighterKind kind;
        Page* page;
        CwPortBase* port;
        bool collects;
    };
    std::vector<MadeHighlighter> highlighters;
    void DrawLasso(Document&, CwPortBase&) override { ++lassoDrawings; }
    int lassoDrawings = 0;
    std::int16_t GetCurrentToolSubType() override { return currentToolSubType; }
    void AddNewObject(Document& document, ZVObject* object) override { document.NewObjects().insert(object); }
    bool IsCrossCheckDeferred() override { return deferCrossCheck; }
    void DeferCrossCheck(int change) override { crossCheckDeferrals += change; }
    void CrossCheckBond(ZVBond& bond) override { crossChecked.push_back(&bond); }
    int GetObjectCharge(const ZvSelection&, const ZVObject& object) override
    {
        return objectCharges.count(&object) != 0 ? objectCharges.at(&object) : 0;
    }
    int GetObjectRadical(const ZvSelection&, const ZVObject& object) override
    {
        return radicals.count(&object) != 0 ? radicals.at(&object) : 0;
    }
    int UnusedValences(const ZVAtom&, const ZvSelection&, int element) override
    {
        valenceElements.push_back(element);
        return freeValences;
    }
    // A bond length to the right of the point.
    Point GetOtherPtForBond(const Point& p, int&, bool, ZVAtom&) override { return {p.x + sproutLength, p.y, p.z}; }
    double GetSproutedBondLength(const ZVAtom&) override { return sproutLength; }
    // A bond a sprout length to the right, through DropBondBetweenAtoms.
    ZVBond* DropBond(Page& page, ZVAtom& atom, const Point& p, bool) override
    {
        ZVAtom* far = page.MakeZVAtom({p.x + sproutLength, p.y, p.z}, atom.GetOwnGroup(), -1);
        return DropBondBetweenAtoms(atom, *far, -1, -1, 1, 1);
    }
    std::shared_ptr<void> SwitchFixedLength(bool on) override
    {
        const bool was = fixedLength;
        fixedLength = on;
        return std::shared_ptr<void>(nullptr, [this, was](void*) { fixedLength = was; });
    }
    bool fixedLength = true;
    // Bonds through the page's factory; null when the atoms are bonded already.
    ZVBond* DropBondBetweenAtoms(ZVAtom& b, ZVAtom& e, int bChar, int eChar, int order, int type) override
    {
        for (ZVBond* bond : b.GetBonds())
            if (bond->OtherAtom(&b) == &e)
                return nullptr;
        droppedBonds.push_back({&b, &e, order, type, fixedLength});
        return b.GetPage()->MakeZVBond(&b, &e, static_cast<std::int8_t>(order), static_cast<std::int8_t>(type),
                                       static_cast<std::int8_t>(bChar), static_cast<std::int8_t>(eChar), -1);
    }
    inline std::shared_ptr<ChargeEffects> MakeChargeEffects(const ZvSelection&) override;
    // Bond orders plus the extra valences a test gives the atom.
    int UsedValences(const ZVAtom& atom, int) override
    {
        int used = 0;
        for (const ZVBond* bond : atom.GetBonds())
            used += bond->GetOrder();
        const auto extra = extraValences.find(&atom);
        return used + (extra == extraValences.end() ? 0 : extra->second);
    }
    int UsedValences(const ZVAtom& atom, const ZvSelection&, int element) override
    {
        return UsedValences(atom, element);
    }
    int GetAtomDativeCharges(const ZVAtom& atom) override
    {
        const auto found = dativeCharges.find(&atom);
        return found == dativeCharges.end() ? 0 : found->second;
    }
    const ZVObject* FindClosestChargeableObjectExact(const ZvSelection&, const ZVSymbol& symbol, int) override
    {
        const auto found = chargeableNear.find(&symbol);
        return found == chargeableNear.end() ? nullptr : found->second;
    }
    // Every bond of the page counts as near.
    bool CrossCheckPoints(const Point&, const Point&, const Point&, const Point&, double) override
    {
        ++crossTests;
        return segmentsCross;
    }
    int crossTests = 0;
    bool segmentsCross = true;
    std::map<const ZVAtom*, int> extraValences;
    std::map<const ZVAtom*, int> dativeCharges;
    std::map<const ZVSymbol*, const ZVObject*> chargeableNear;
    // One bookkeeping for every selection.
    std::shared_ptr<TestChargeEffects> charges = std::make_shared<TestChargeEffects>();
    void SetLastTool(std::int32_t tool, std::int16_t subtype) override { lastTool = {tool, subtype}; }
    short GetOptionCursor() override { return optionCursor; }
    // Each side of 8 pixels or less grows symmetrically to 9.
    bool EnforceMinimumLassoSize(PixelRect& r) override { return Grow(r, 9L); }
    bool EnforceMinimumLassoSize(Rect& r, const DocScale* scale) override
    {
        return Grow(r, static_cast<double>(static_cast<long>(9 * (scale ? scale->scale : 1.0))));
    }
    int lassoClears = 0;
    int documentLassoClears = 0;
    int lassoModifications = 0;
    int marginAlways = 7;
    int marginOtherwise = 0;
    std::int32_t currentTool = 3;
    std::int16_t currentToolSubType = 0;
    bool deferCrossCheck = false;
    // The deferral a bond build raises and lowers again.
    int crossCheckDeferrals = 0;
    std::vector<ZVBond*> crossChecked;
    std::pair<std::int32_t, std::int16_t> lastTool{-1, -1};
    short optionCursor = 305;
    // What StructureSetContaining answers.
    std::vector<ZVObject*> structure;
    // Charge effects by object, the free valences and the elements they were asked for.
    std::map<const ZVObject*, int> objectCharges;
    std::map<const ZVObject*, int> radicals;
    int freeValences = 4;
    std::vector<int> valenceElements;
    double sproutLength = 600;
    struct DroppedBond {
        ZVAtom* begin;
        ZVAtom* end;
        int order;
        int type;
        bool fixedLength;
    };
    std::vector<DroppedBond> droppedBonds;

private:
    template <class R, class T>
    static bool Grow(R& r, T minimum)
    {
        bool changed = false;
        if (r.right - r.left < minimum) {
            const T grow = minimum - (r.right - r.left);
            r.left -= grow / 2;
            r.right = r.left + minimum;
            changed = true;
        }
        if (r.bottom - r.top < minimum) {
            const T grow = minimum - (r.bottom - r.top);
            r.top -= grow / 2;
            r.bottom = r.top + minimum;
            changed = true;
        }
        return changed;
    }

public:
    ~TestTools() override;
};

// Records the tools made current for a scope and their restoring ("3.1", "restore").
class TestFrontEnd : public ZvFrontEndService {
public:
    std::shared_ptr<void> StCurrentToolRestorer(std::int32_t tool, std::int16_t subtype) override
    {
        toolLog.push_back(std::to_string(tool) + "." + std::to_string(subtype));
        return std::shared_ptr<void>(nullptr, [this](void*) { toolLog.push_back("restore"); });
    }
    std::vector<std::string> toolLog;

    ~TestFrontEnd() override;
};

// ---- selections ----

// A selection kind whose membership the test sets; it counts what Contains is asked.
class TestSelection : public ZvSelection {
public:
    TestSelection(const Page* page, std::function<bool(const ZVObject*)> holds, bool withTablePages = false)
        : ZvSelection(page, withTablePages)
        , m_holds(std::move(holds))
    {
    }
    bool Contains(const ZVObject* object) const override
    {
        ++containsCalls;
        return object != nullptr && m_holds(object);
    }
    mutable int containsCalls = 0;

private:
    std::function<bool(const ZVObject*)> m_holds;

public:
    ~TestSelection() override;
};

// The page's own selections (the page alone).
inline ZvLassoedOnly& Lassoed(const Page& page) { return page.LassoedOnly(); }
inline ZvAllObjects& AllOf(const Page& page) { return page.AllObjects(); }
inline TestStatusStyle& LassoedStyle(const Page& page)
{
    return static_cast<TestStatusStyle&>(page.LassoedStatusStyle());
}

class TestSelections : public ZvSelectionService {
public:
    // For documents other than TestDocument: a step is kept unless recording is suspended.
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override
    {
        if (!document.IsUndoDisabled())
            steps.push_back(std::move(step));
    }
    void BeginUndoReset(Document&) override { ++undoResets; }
    void EndRecordUndo(Document&) override { ++undoRecordsClosed; }
    int undoRecordsClosed = 0;
    void EndUndoReset(Document&) override { --undoResets; }
    void ClearUndoStack(Document&) override { ++undoStackClears; }
    int undoStackClears = 0;
    void FindAromaticBonds(const ZvSelection&, ZVObjectSet<ZVBond*>& bonds) override { bonds = aromaticBonds; }
    void FindOddSystems(const ZvSelection&, ZVObjectSet<ZVObject*>& systems) override { systems = oddSystems; }
    std::vector<std::unique_ptr<UndoCommand>> steps;
    ZVObjectSet<ZVObject*> oddSystems;
    int undoResets = 0;
    ZVObjectSet<ZVBond*> aromaticBonds;

    ~TestSelections() override;
};

// Label rasters: ARGB32 pixels laid out from a document point, one pixel per pixelSize units;
// a value of at least 0x01000000 is ink. Labels without one have no raster image.
class TestRasters : public ZvFileTypeService {
public:
    struct Raster {
        ZVObject::Point origin;  // top left of the first pixel
        double pixelSize = 20;
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
    };
    std::optional<double> GetMaxClipMargin(const ZVText& label, const ZVObject::Point& p,
                                           const ZVObject::Point& direction, double length, double halfBand,
                                           double) const override
    {
        const auto it = rasters.find(&label);
        if (it == rasters.end())
            return std::nullopt;
        const Raster& r = it->second;
        const double reach = std::hypot(direction.x, direction.y);
        double best = 0;
        for (int row = 0; row < r.height; ++row)
            for (int col = 0; col < r.width; ++col) {
                if (r.pixels[static_cast<std::size_t>(row * r.width + col)] < 0x01000000u)
                    continue;
                const double cx = r.origin.x + (col + 0.5) * r.pixelSize - p.x;
                const double cy = r.origin.y + (row + 0.5) * r.pixelSize - p.y;
                if (reach == 0 || std::fabs(direction.x * cy - direction.y * cx) / reach > halfBand)
                    continue;
                best = std::max(best, (cx * direction.x + cy * direction.y) / length);
            }
        return best;
    }
    // A block of ink from (left, top) to (right, bottom) in document units.
    static Raster Ink(double left, double top, double right, double bottom, double pixelSize = 20)
    {
        Raster r;
        r.origin = ZVObject::Point(left, top, 0);
        r.pixelSize = pixelSize;
        r.width = static_cast<int>((right - left) / pixelSize);
        r.height = static_cast<int>((bottom - top) / pixelSize);
        r.pixels.assign(static_cast<std::size_t>(r.width * r.height), 0xFF000000u);
        return r;
    }
    std::map<const ZVText*, Raster> rasters;

    ~TestRasters() override;
};

// Records the objects whose common part would be written; reads the atoms and bonds of an
// exchange document onto a page through the page's factories (external connection points keep
// their kind, elements other than carbon get their symbol as label).
class TestDocumentIO : public ZvDocumentIOService {
public:
    void ReadZVX(Page& page, const ZVXDocument& document, int readType, int pastePreference,
                 std::map<std::int32_t, ZVObject*>*, const qk::PointTemplate3D<double>&) override
    {
        reads.push_back({readType, pastePreference});
        std::map<std::int32_t, ZVAtom*> atoms;
        ZvxGetChildrenIgnoringGroups nodes(&document, ZVXNode::kTag);
        while (auto* node = static_cast<const ZVXNode*>(nodes.NextChild())) {
            const auto& p = node->position2D.value;
            ZVAtom* atom = page.MakeZVAtom({p.x * 20.0 / 65536, p.y * 20.0 / 65536, 0}, nullptr, -1);
            if (node->NodeType == kZVXNodeType_ExternalConnectionPoint) {
                atom->StoreAtomType(kAtomExternalConnection);
                atom->StoreExternalConnectionType(node->ExternalConnectionType);
            } else if (node->Element != 6) {
                atom->SetLabel(symbols.count(node->Element) != 0 ? symbols.at(node->Element) : "?");
            }
            atoms[node->GetID()] = atom;
        }
        ZvxGetChildrenIgnoringGroups bonds(&document, ZVXBond::kTag);
        while (auto* bond = static_cast<const ZVXBond*>(bonds.NextChild())) {
            short order = 1;
            short style = 1;
            ZVXToZvtBondType(bond->Order, bond->Display, bond->Display2, bond->DoublePosition, order, style);
            page.MakeZVBond(atoms.at(bond->B), atoms.at(bond->E), static_cast<std::int8_t>(order),
                            static_cast<std::int8_t>(style), -1, -1, -1);
        }
    }
    // The labels of the elements read (the page's atoms carry no element of their own).
    std::map<int, std::string> symbols = {{7, "N"}, {8, "O"}, {16, "S"}};
    std::vector<std::pair<int, int>> reads;

    void WriteZVObjectToZVX(const ZVObject& object, ZVXGraphicObject&, const ZvSelection&, std::int32_t&) override
    {
        written.push_back(&object);
    }
    std::vector<const ZVObject*> written;

    // The label as a text of the label's id and characters.
    std::unique_ptr<ZVXObject> WriteZVXTitle(const ZvSelection&, std::int32_t&, const ZVText& text) override
    {
        return std::make_unique<ZVXText>(text.GetID(), text.GetText());
    }
    // Empty fragments; the log names what each stands for ("molecule 3 objects", "table 2 atoms").
    std::unique_ptr<ZVXObject> WriteZVXMolecule(const ZvSelection&, std::int32_t&, const ZVObjectSet<ZVObject*>& set,
                                                std::int32_t id, bool) override
    {
        writerLog.push_back("molecule " + std::to_string(set.size()) + " objects");
        return std::make_unique<ZVXFragment>(id);
    }
    std::unique_ptr<ZVXObject> WriteZVXAtomBondTable(const Page&, const ZVAtom&, const LabelParser& parser,
                                                     std::int32_t& nextID) override
    {
        writerLog.push_back("table " + std::to_string(parser.GetAtomTable().size()) + " atoms");
        return std::make_unique<ZVXFragment>(++nextID);
    }
    void WriteZVXAtomTabEntry(const ZVAtom&, ZVXNode& node, const LabelAtomEntry& entry) override
    {
        writerLog.push_back("entry");
        node.Element = static_cast<std::uint16_t>(entry.element);
        node.Isotope = static_cast<std::int16_t>(entry.isotope);
        node.NumHydrogens = static_cast<std::uint16_t>(entry.hydrogens);
        node.Charge = entry.charge * ZVXNode::kChargeUnit;
    }
    void WriteZVXAtomGeometry(const ZvSelection&, ZVXNode&, const ZVAtom&) override { writerLog.push_back("geometry"); }
    void WriteZVXAtomQueryProperties(ZVXNode&, const ZVAtom&) override { writerLog.push_back("query"); }
    std::vector<std::string> writerLog;

    ~TestDocumentIO() override;
};

class TestReactions : public ZvReactionService {
public:
    void DisposeReactionMappings(Page& page) override
    {
        ++disposals;
        page.SetReactionMappings(nullptr);
    }
    // Defined after the object doubles.
    inline std::unique_ptr<ZVStoichiometryGrid> MakeStoichiometryGrid(Page* page) override;
    // An atom shows a map number when it has a rectangle here.
    bool IsMapNumberVisible(const ZVAtom& atom) override { return mapNumberRects.count(&atom) != 0; }
    qk::RectTemplate<double> GetMapNumberRect(const ZVAtom& atom) override { return mapNumberRects.at(&atom); }
    std::vector<ZVAtom*> GetMappedAtoms(const ZVAtom& atom) override
    {
        const auto found = mapped.find(&atom);
        return found == mapped.end() ? std::vector<ZVAtom*>() : found->second;
    }
    void DeleteMapping(ZVAtom& atom) override { unmapped.push_back(&atom); }
    bool IsReactionPlus(const ZvSelection&, const ZVSymbol& symbol) override
    {
        return reactionPluses.count(&symbol) != 0;
    }
    std::set<const ZVSymbol*> reactionPluses;
    int disposals = 0;
    std::vector<const ZVAtom*> unmapped;
    std::map<const ZVAtom*, qk::RectTemplate<double>> mapNumberRects;
    std::map<const ZVAtom*, std::vector<ZVAtom*>> mapped;

    ~TestReactions() override;
};

// Records the atoms whose query values were brought into range.
class TestDialogs : public ZvDialogService {
public:
    void CheckAtomProperties(ZVAtom& atom) override { checkedAtoms.push_back(&atom); }
    void IncrementFreeSiteCount(ZVAtom* atom) override { freeSiteSteps.emplace_back(atom, 1); }
    void DecrementFreeSiteCount(ZVAtom* atom) override { freeSiteSteps.emplace_back(atom, -1); }
    std::vector<const ZVAtom*> checkedAtoms;
    std::vector<std::pair<const ZVAtom*, int>> freeSiteSteps;

    ~TestDialogs() override;
};
class TestChemicalProperty;

// Records the objects its analyzers are told about ("enter 12", "exit 12" by object id).
class TestAnalysis : public ZvAnalysisService {
public:
    class Analyzer : public FragmentationAnalyzer {
    public:
        explicit Analyzer(std::vector<std::string>& log)
            : m_log(log)
        {
        }
        void OnObjectEnter(const ObjectHighlighterBase&, const ZVObject* object) override
        {
            m_log.push_back("enter " + std::to_string(object->GetID()));
        }
        void OnObjectExit(const ObjectHighlighterBase&, const ZVObject* object) override
        {
            m_log.push_back("exit " + std::to_string(object->GetID()));
        }

    private:
        std::vector<std::string>& m_log;
    };
    std::unique_ptr<FragmentationAnalyzer> MakeFragmentationAnalyzer(ZVFragment&) override
    {
        ++analyzersMade;
        return std::make_unique<Analyzer>(log);
    }
    int analyzersMade = 0;
    std::vector<std::string> log;
    // Abt2vrMol: what the test installs (the core molecule kit's CopyTableIntoMolecule), else
    // the empty slot's error.
    void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule) override
    {
        if (!abt2vrMol)
            return ZvAnalysisService::Abt2vrMol(table, molecule);
        abt2vrMol(table, molecule);
    }
    std::function<void(const AtomBondTable&, vrMolecule&)> abt2vrMol;
    // SDGCleanUp: what the test installs, else the empty slot's error.
    std::int16_t SDGCleanUp(AtomBondTable& table, std::uint32_t mode, std::int16_t length, std::int16_t angle) override
    {
        if (!sdgCleanUp)
            return ZvAnalysisService::SDGCleanUp(table, mode, length, angle);
        return sdgCleanUp(table, mode, length, angle);
    }
    std::function<std::int16_t(AtomBondTable&, std::uint32_t, std::int16_t, std::int16_t)> sdgCleanUp;
    // Each new display below a selection, of the type, based on the selection's objects.
    inline ZVChemicalProperty* AddTextDisplayPropertyBelow(std::int32_t type, const ZvSelection& selection) override;
    std::vector<std::shared_ptr<TestChemicalProperty>> addedDisplays;
    // Page::MakeZVChemicalProperty: a property with the kinds and display (among madeProperties),
    // or the empty slot's error while makeProperties is off.
    inline ZVChemicalProperty* MakeChemicalProperty(Page& page, const std::set<std::int32_t>& kinds,
                                                    const ZVText* display) override;
    bool makeProperties = false;
    std::vector<std::shared_ptr<TestChemicalProperty>> madeProperties;
    // UpdateOnEditText: the property and the two texts, recorded.
    void UpdateOnEditText(ZVChemicalProperty& property, const std::string& from, const std::string& to, bool) override
    {
        editedTexts.push_back({&property, from, to});
    }
    struct EditedText {
        ZVChemicalProperty* property;
        std::string from;
        std::string to;
    };
    std::vector<EditedText> editedTexts;

    ~TestAnalysis() override;
};

class TestFactories;

// Installs a double in every slot the model calls and puts the previous providers back.
class TestLabels;

class TestServices {
public:
    // Defined after the object doubles, which the factories make.
    TestServices();

    std::shared_ptr<TestPreferences> preferences;
    std::shared_ptr<TestShell> shell;
    std::shared_ptr<TestPlatform> platform;
    std::shared_ptr<TestView> view;
    std::shared_ptr<TestTextLayout> textLayout;
    std::shared_ptr<TestTools> tools;
    std::shared_ptr<TestSelections> selections;
    std::shared_ptr<TestReactions> reactions;
    std::shared_ptr<TestAnalysis> analysis;
    std::shared_ptr<TestGuiModel> guiModel;
    // The constructors of the kinds the page's factories make (graphics, arrows, biological
    // objects, tables, queries; the reactions double makes stoichiometry grids).
    std::shared_ptr<TestFactories> factories;
    // Element symbols and the scripted parses of atom labels.
    std::shared_ptr<TestLabels> labels;
    std::shared_ptr<TestRasters> rasters;
    std::shared_ptr<TestDocumentIO> documentIO;
    std::shared_ptr<TestFrontEnd> frontEnd;
    std::shared_ptr<TestDialogs> dialogs;

private:
    ScopedService<ZvPreferenceService> m_preferences;
    ScopedService<ZvShellService> m_shell;
    ScopedService<ZvPlatformService> m_platform;
    ScopedService<ZvViewService> m_view;
    ScopedService<ZvTextLayoutService> m_textLayout;
    ScopedService<ZvToolService> m_tools;
    ScopedService<ZvSelectionService> m_selections;
    ScopedService<ZvReactionService> m_reactions;
    ScopedService<ZvAnalysisService> m_analysis;
    ScopedService<ZvGuiModelService> m_guiModel;
    ScopedService<ZvGraphicService> m_graphics;
    ScopedService<ZvArrowService> m_arrows;
    ScopedService<ZvBioObjectService> m_bioObjects;
    ScopedService<ZvTableService> m_tables;
    ScopedService<ZvQueryService> m_queries;
    ScopedService<ZvTextObjectService> m_labels;
    ScopedService<ZvFileTypeService> m_rasters;
    ScopedService<ZvDocumentIOService> m_documentIO;
    ScopedService<ZvFrontEndService> m_frontEnd;
    ScopedService<ZvDialogService> m_dialogs;
};

// ---- document ----

// The built-in default document settings.
std::map<ZVXDatumID, ZVVariant> DefaultDocumentSettings(bool autoLabels = true);

// A document without a window whose undo steps, modifications and redraw rectangles are
// recorded instead of reaching the undo core and the shell.
class TestDocument : public Document {
public:
    TestDocument()
        : Document(Bare())
    {
        Settings() = DefaultDocumentSettings();
    }
    ~TestDocument() override;

    // A new page, listed by the document.
    Page& NewPage() { return *AddPage(std::make_unique<Page>(this, nullptr)); }

    void UndoByObject(std::unique_ptr<UndoCommand> step) override
    {
        if (IsUndoDisabled())
            return;
        undoSteps.push_back(std::move(step));
    }
    void SetModified() override
    {
        SetModifiedFlag(true);
        ++modifications;
    }
    void ModifiedRect(const PixelRect& rect) override { modifiedRects.push_back(rect); }
    void AddNewObject(ZVObject* object) override { NewObjects().insert(object); }
    void SetMySize() override { ++resizes; }
    // The port is a token the test passes along: kept, never used or deleted.
    void SetPort(CwPortBase* port) override { StorePort(port); }
    void SaveSettingsForUndo() override { calls.push_back("SaveSettingsForUndo"); }
    void SavePageLayoutForUndo() override { calls.push_back("SavePageLayoutForUndo"); }
    void NothingLassoed() override { calls.push_back("NothingLassoed"); }
    void KillStructure() override { calls.push_back("KillStructure"); }
    void DisposeOffscreen() override { calls.push_back("DisposeOffscreen"); }
    PixelRect GetDrawingPaneRect() const override { return drawingPane; }
    void DrawObjectAssignmentFlag(const ObjectHighlighterBase&, ZVObject* object, bool erase) override
    {
        assignmentFlags.emplace_back(object, erase);
    }
    // Steps recorded while a resetter lives count as joining the latest one.
    void BeginUndoReset() override { ++undoResetDepth; }
    void EndUndoReset() override { --undoResetDepth; }

    std::vector<std::int32_t> UndoLabels() const
    {
        std::vector<std::int32_t> labels;
        for (const auto& step : undoSteps)
            labels.push_back(step->GetLabel());
        return labels;
    }
    // Performs the recorded steps last to first, as undo does, while the replay flag is up.
    void PerformUndoSteps()
    {
        std::vector<std::unique_ptr<UndoCommand>> steps;
        steps.swap(undoSteps);
        SetReplayingUndo(true);
        while (!steps.empty()) {
            steps.back()->Perform();
            steps.pop_back();
        }
        SetReplayingUndo(false);
    }

    std::vector<std::unique_ptr<UndoCommand>> undoSteps;
    // The assignment flags drawn (false) and erased (true), in order.
    std::vector<std::pair<ZVObject*, bool>> assignmentFlags;
    int undoResetDepth = 0;
    std::vector<PixelRect> modifiedRects;
    int modifications = 0;
    int resizes = 0;
    // The document-wide operations asked of it, in order.
    std::vector<std::string> calls;
    PixelRect drawingPane{0, 0, 600, 800};
};

// ---- objects ----

// The page's list of an object's kind, for each list the object belongs in.
template <class Object, class Action>
void ForEachKindList(Page& page, Action action)
{
    if constexpr (std::is_base_of_v<ZVBond, Object>)
        action(page.Bonds());
    if constexpr (std::is_base_of_v<ZVAtom, Object>)
        action(page.Atoms());
    if constexpr (std::is_base_of_v<ZVArrow, Object>)
        action(page.Arrows());
    if constexpr (std::is_base_of_v<ZVBracket, Object>)
        action(page.Brackets());
    if constexpr (std::is_base_of_v<ZVSymbol, Object>)
        action(page.Symbols());
    if constexpr (std::is_base_of_v<ZVSpline, Object>)
        action(page.Splines());
    if constexpr (std::is_base_of_v<ZVGeometry, Object>)
        action(page.Geometries());
    if constexpr (std::is_base_of_v<ZVConstraint, Object>)
        action(page.Constraints());
    if constexpr (std::is_base_of_v<ZVGroupLikeThing, Object>)
        action(page.Groups());
    if constexpr (std::is_base_of_v<ZVTable, Object>)
        action(page.Tables());
    if constexpr (std::is_base_of_v<ZVTLCPlate, Object>)
        action(page.TLCPlates());
    if constexpr (std::is_base_of_v<ZVGEPPlate, Object>)
        action(page.GEPPlates());
    if constexpr (std::is_base_of_v<ZVGraphic, Object>)
        action(page.Graphics());
    if constexpr (std::is_base_of_v<ZVPlasmidMap, Object>)
        action(page.PlasmidMaps());
    if constexpr (std::is_base_of_v<ZVPictLikeThing, Object>)
        action(page.PictLikeThings());
    if constexpr (std::is_base_of_v<ZVStoichiometryGrid, Object>)
        action(page.StoichiometryGrids());
    if constexpr (std::is_base_of_v<ZVRLogic, Object>)
        action(page.RLogicTexts());
    if constexpr (std::is_base_of_v<ZVSequence, Object>)
        action(page.Sequences());
    if constexpr (std::is_base_of_v<ZVCrossReference, Object>)
        action(page.CrossReferences());
    if constexpr (std::is_base_of_v<ZVText, Object> && !std::is_base_of_v<ZVObjectTag, Object> &&
                  !std::is_base_of_v<ZVRLogic, Object> && !std::is_base_of_v<ZVSequence, Object> &&
                  !std::is_base_of_v<ZVCrossReference, Object>)
        action(page.Texts());
}

// An object of any kind whose answers tests set: bounds, position, what it draws, and the
// capability switches that subclasses override. It counts invalidations and records its
// drawing passes in a log that tests may share with a sink.
template <class Base>
class TestObjectOf : public Base {
public:
    explicit TestObjectOf(Page* page)
        : Base(page)
    {
    }

    Rect GetBoundsWithoutTags() const override { return bounds; }
    Point GetPos() const override { return position; }
    void SetPos(const Point& p) override { position = p; }
    void Delete() override
    {
        this->SetDeleted(true);
        if (Page* page = this->GetPage())
            page->RemoveObject(this);
    }
    void RemoveFromPage() override
    {
        ++removalsFromPage;
        if (Page* page = this->GetPage())
            ForEachKindList<Base>(*page, [this](auto& list) { this->Erase(list); });
    }
    // Near nothing, or (nearInBounds) anywhere within its bounds.
    bool Near(const Point& p) const override
    {
        ++nearCalls;
        return nearInBounds && p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
    }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return hitByTools; }
    void Select() override { }
    void SetPaletteTool() const override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    void AddToPage(Page& page) override
    {
        if constexpr (std::is_base_of_v<ZVBond, Base>)
            page.InsertObject(static_cast<ZVBond*>(this));
        else if constexpr (std::is_base_of_v<ZVGeometry, Base>)
            page.InsertObject(static_cast<ZVGeometry*>(this));
        else if constexpr (std::is_base_of_v<ZVGroupLikeThing, Base>)
            page.InsertObject(static_cast<ZVGroupLikeThing*>(this));
        else if constexpr (std::is_base_of_v<ZVText, Base> && !std::is_base_of_v<ZVObjectTag, Base>)
            page.InsertObject(static_cast<ZVText*>(this));
        else
            page.InsertObjectCommon(this);
    }

    bool IsSubselectable(const SubIndex&) const override { return subselectable; }
    // The settings the test lets the object take, besides the colour.
    bool ValidSetting(ZVXDatumID id) const override
    {
        return takesAllSettings || validSettings.count(id) != 0 || Base::ValidSetting(id);
    }
    void GetAdjustmentPoints(bool, bool, std::vector<Point>& points) const override
    {
        points.insert(points.end(), adjustmentPoints.begin(), adjustmentPoints.end());
    }
    bool CanBeInFragment() const override { return canBeInFragment; }
    bool CanDistort() const override { return distortable.value_or(Base::CanDistort()); }
    ZVColor GetColor() const override { return colour.value_or(Base::GetColor()); }
    bool DrawWithGraphic() const override { return drawsGraphic; }
    void Invalidate() const override
    {
        if (this->IsValid())
            ++invalidations;
        Base::Invalidate();
    }
    void Validate() const override
    {
        if (!this->IsValid()) {
            ++validations;
            if (onValidate)
                onValidate();
        }
        Base::Validate();
    }
    void DrawGraphicQD(CwPortBase*&) const override { Log("graphic to port"); }
    void DrawGraphicPS(PostScriptSink*) const override { Log("graphic to sink"); }
    void DrawNonGraphicQD(CwPortBase*& port) const override
    {
        Log("text to port");
        Base::DrawNonGraphicQD(port);
    }
    void DrawNonGraphicPS(PostScriptSink* sink) const override
    {
        Log("text to sink");
        Base::DrawNonGraphicPS(sink);
    }

    Rect bounds{0, 0, 10, 10};
    bool nearInBounds = false;
    mutable int nearCalls = 0;
    bool hitByTools = false;
    Point position;
    bool takesAllSettings = false;
    std::set<ZVXDatumID> validSettings;
    std::vector<Point> adjustmentPoints;
    // The class a factory double made the object as, and the kind it was asked for.
    std::string madeAs;
    std::int32_t madeKind = -1;
    bool subselectable = false;
    bool canBeInFragment = false;
    // Answers that replace the base's when set.
    std::optional<bool> distortable;
    std::optional<ZVColor> colour;
    bool drawsGraphic = false;
    std::vector<std::string>* drawLog = nullptr;
    mutable int invalidations = 0;
    mutable int validations = 0;
    // Runs when an invalid object is validated.
    std::function<void()> onValidate;
    int removalsFromPage = 0;

    // Puts a tag into the object's tags (which own it) and makes the object its owner.
    template <class Tag>
    Tag* AttachTag(Tag* tag)
    {
        this->Tags().insert(tag);
        tag->SetOwner(this);
        return tag;
    }

    // The factory's part of making an object: the list of its kind.
    void FileInKindList()
    {
        ForEachKindList<Base>(*this->GetPage(), [this](auto& list) { list.push_back(this); });
    }

protected:
    void Log(const char* what) const
    {
        if (drawLog != nullptr)
            drawLog->push_back(what);
    }

private:
    template <class List>
    void Erase(List& list)
    {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
};

// Made on the page, filed in the list of its kind and added with the asked id, as a page
// factory does.
template <class T>
T* Make(Page& page, std::int32_t askedID = -1)
{
    auto object = std::make_unique<T>(&page);
    object->FileInKindList();
    try {
        page.AddObject(object.get(), askedID);
    } catch (...) {
        object->RemoveFromPage();
        throw;
    }
    return object.release();
}

using TestObject = TestObjectOf<ZVObject>;
// A bracket of the kind it was made as (a round pair when made directly), between two points
// that the test sets.
class TestBracket : public TestObjectOf<ZVBracket> {
public:
    using TestObjectOf::TestObjectOf;
    ZVXBracketType GetBracketType() const override
    {
        return madeKind < 0 ? kZVXBracketType_RoundPair : static_cast<ZVXBracketType>(madeKind);
    }
    Point GetStartPoint() const override { return start; }
    Point GetEndPoint() const override { return end; }
    void SetStartAndEnd(const Point& s, const Point& e) override
    {
        start = s;
        end = e;
    }
    Point start;
    Point end;

    ~TestBracket() override;
};
// A symbol of the kind it was made as (madeKind), placed by two points that the test sets; a
// test may also say whether it keeps its size.
template <class Base>
class TestSymbolOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
    bool IsOneSize() const override { return oneSize ? *oneSize : Base::IsOneSize(); }
    Point GetStartPoint() const override { return start; }
    Point GetEndPoint() const override { return end; }
    void SetStartAndEnd(const Point& s, const Point& e) override
    {
        start = s;
        end = e;
    }
    // Scales both points with the matrix.
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        for (Point* p : {&start, &end})
            *p = Point(m.a * p->x + m.c * p->y + m.e, m.b * p->x + m.d * p->y + m.f, p->z);
    }
    std::optional<bool> oneSize;
    Point start;
    Point end;
    std::int32_t GetSymbolType() const override { return this->madeKind; }
};
using TestSymbol = TestSymbolOf<ZVSymbol>;

// A curve that counts how often it was given the current curve style.
class TestSpline : public TestObjectOf<ZVSpline> {
public:
    using TestObjectOf::TestObjectOf;
    void SetDefaults() override { ++defaultsSet; }
    int defaultsSet = 0;

    // What arrows ask of their curves: the style calls are counted by name, the points kept.
    void SetBold(bool on) override { Style("bold", on); }
    void SetDashed(bool on) override { Style("dashed", on); }
    void SetShadowed(bool on) override { Style("shadowed", on); }
    void SetClosed(bool on) override { Style("closed", on); }
    void SetFilled(bool on) override { Style("filled", on); }
    void SetShaded(bool on) override { Style("shaded", on); }
    void SetFaded(bool on) override { Style("faded", on); }
    // A sharp corner every five degrees along the arc, in the plane z of the centre; the start
    // angle counts from twelve o'clock as the curve's arcs do (90 degrees less in plane terms).
    void ComputeArc(const Point& centre, const Point& point, double start, double sweep) override
    {
        ++arcs;
        m_points.clear();
        const double r = std::hypot(point.x - centre.x, point.y - centre.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5)));
        for (int k = 0; k <= steps; ++k) {
            const double a = (start - 90 + sweep * k / steps) * 3.14159265358979323846 / 180;
            AppendCorner(Point(centre.x + r * std::cos(a), centre.y + r * std::sin(a), centre.z));
        }
    }
    // The drawn line of a test curve is its anchors.
    void Validate() const override
    {
        m_drawn.clear();
        for (std::size_t i = 1; i < m_points.size(); i += 3)
            m_drawn.push_back(m_points[i]);
        TestObjectOf::Validate();
    }
    void Transform(const qk::MatrixTemplate3D<double>& m) override
    {
        for (Point& p : m_points)
            p = m * p;
    }
    void Transform(const qk::MatrixTemplate2D<double>& m) override
    {
        for (Point& p : m_points)
            p = Point(m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z);
    }
    // Near the polyline of the anchors; without points as any test object.
    bool Near(const Point& p) const override
    {
        if (m_points.empty())
            return TestObjectOf::Near(p);
        Validate();
        const std::vector<Point>& line = GetDrawnPoints();
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            if (qk::DistToLineSegment2D(p, line[i], line[i + 1]) <= nearDistance)
                return true;
        return false;
    }
    Rect GetBoundsWithoutTags() const override
    {
        if (m_points.empty())
            return bounds;
        Rect r(m_points[0].y, m_points[0].x, m_points[0].y, m_points[0].x);
        for (const Point& p : m_points)
            r = Rect(std::min(r.top, p.y), std::min(r.left, p.x), std::max(r.bottom, p.y), std::max(r.right, p.x));
        return r;
    }
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        ++drawnToPort;
        TestObjectOf::DrawGraphicQD(port);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        ++drawnToSink;
        TestObjectOf::DrawGraphicPS(sink);
    }

    std::map<std::string, bool> styles;
    double nearDistance = 1;
    int arcs = 0;
    mutable int drawnToPort = 0;
    mutable int drawnToSink = 0;

private:
    void Style(const char* name, bool on) { styles[name] = on; }

public:
    ~TestSpline() override;
};

// A text whose text, styles and parser tests set.
template <class Base>
class TestTextOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;

    const std::string& GetText() const override { return text; }
    const std::vector<CaptionStyleElement>& GetStyles() const override { return styles; }
    void SetStyles(const std::vector<CaptionStyleElement>& newStyles) override { styles = newStyles; }
    LabelParser* GetParser() const override { return parser.get(); }
    void ClearParser() override
    {
        parser.reset();
        ++parserClears;
    }
    void SwapParser(std::unique_ptr<LabelParser>& slot) override
    {
        parser.swap(slot);
        ++parserSwaps;
    }
    void SetText(const std::string& newText, bool) override { text = newText; }
    // Runs after the replaced characters move by the change of length.
    void AdjustTextLength(int offset, int removed, int inserted) override
    {
        lengthAdjustments.push_back({offset, removed, inserted});
        for (CaptionStyleElement& run : styles)
            if (run.start > offset)
                run.start = static_cast<std::int16_t>(std::max(offset, run.start + inserted - removed));
    }
    void ResetLineStarts() override { ++lineResets; }
    // Characters laid out as cells of charWidth from the position, one text line high.
    Rect GetCharRect(int index) const override
    {
        const double left = this->position.x + index * charWidth;
        return {this->position.y - charWidth, left, this->position.y + charWidth, left + charWidth};
    }
    // With hitsCharacters, the character whose cell holds the point.
    int GetSubObjectHit(const Point& p) const override
    {
        if (hitsCharacters)
            for (int i = 0; i < static_cast<int>(text.size()); ++i) {
                const Rect r = GetCharRect(i);
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
                    return i;
            }
        return -1;
    }
    void ResizeOneCaption(const qk::MatrixTemplate2D<double>& m) override { resizes.push_back(m); }
    // A run replaces one with the same start, else goes in start order.
    void InsertStyle(const CaptionStyleElement& style, unsigned char mask) override
    {
        insertMasks.push_back(mask);
        auto at = std::find_if(styles.begin(), styles.end(),
                               [&style](const CaptionStyleElement& run) { return run.start >= style.start; });
        if (at != styles.end() && at->start == style.start)
            *at = style;
        else
            styles.insert(at, style);
    }
    void SetJust(char value) override { justification = value; }
    int GetJustification() const override { return justification; }
    int GetRotation() const override { return rotation; }
    void SetRotation(int value) override { rotation = value; }
    ZVObject* GetLabelAtom() const override { return labelAtom; }
    void SetLabelAtom(ZVObject* atom) override { labelAtom = atom; }
    void SetLabelDefaults(ZVObject* atom) override
    {
        labelAtom = atom;
        ++defaultsGiven;
    }
    // Settings and a style run as the real label takes them; the text stays unbound.
    void SetLabelDefaultsButNotAtom(const ZVObject& atom) override
    {
        this->SetDrawSettings(atom.GetOwnDrawSettings());
        styles = {CaptionStyleElement{0, 3, 10, 0, atom.GetColor()}};
        ++defaultsGiven;
    }
    void DrawNonGraphicQD(CwPortBase*& port) const override
    {
        if (onDraw)
            onDraw(*this);
        TestObjectOf<Base>::DrawNonGraphicQD(port);
    }
    void DrawNonGraphicPS(PostScriptSink* sink) const override
    {
        if (onDraw)
            onDraw(*this);
        TestObjectOf<Base>::DrawNonGraphicPS(sink);
    }
    // Runs when the text draws in either non-graphic pass.
    std::function<void(const TestTextOf&)> onDraw;
    void SetWrapWidth(double value) override { wrapWidth = value; }
    void SetLineHeight(long value) override { lineHeight = value; }
    void SetEditable(bool value) override { editable = value; }
    // A live atom's label, as its deletion does, leaves the atom plain; the double frees itself
    // at once (the real label's undo step keeps it).
    void Delete() override
    {
        if constexpr (std::is_base_of_v<ZVText, Base>) {
            auto* atom = dynamic_cast<ZVAtom*>(labelAtom);
            if (atom != nullptr && atom->GetLabel() == this && !atom->IsDeleted()) {
                atom->AdoptLabel(nullptr);
                atom->StoreAtomType(kAtomPlain);
                delete this;
                return;
            }
        }
        TestObjectOf<Base>::Delete();
    }
    void SetDisplayFlag(bool value) override { displayFlag = value; }
    bool IsParseable() const override { return parseable; }

    std::string text;
    bool parseable = false;
    std::vector<CaptionStyleElement> styles;
    std::vector<unsigned char> insertMasks;
    int justification = -99;
    int rotation = 0;
    ZVObject* labelAtom = nullptr;
    int defaultsGiven = 0;
    double wrapWidth = -1;
    long lineHeight = -1;
    int editable = -1;  // -1 until set
    int displayFlag = -1;
    std::unique_ptr<LabelParser> parser;
    std::vector<std::array<int, 3>> lengthAdjustments;
    int parserClears = 0;
    int parserSwaps = 0;
    int lineResets = 0;
    double charWidth = 100;
    bool hitsCharacters = false;
    std::vector<qk::MatrixTemplate2D<double>> resizes;
};

using TestText = TestTextOf<ZVText>;

// A spectrum object: its internal rectangle and the data the spectra slot gave it.
class TestSpectrum : public TestObjectOf<ZVSpectrum> {
public:
    using TestObjectOf::TestObjectOf;
    void SetInternalRect(const Rect& rect) override { internalRect = rect; }
    Rect GetInternalRect() const override { return internalRect; }
    // The spectrum is recorded, not owned: the model's tests have no spectrum kinds.
    void SetSpect(Spectrum* spectrum) override { shown = spectrum; }
    const Spectrum* GetSpect() const override { return shown; }
    std::string GetSelectionString() const override { return {}; }
    bool IsMatchingTag(const ZVObjectTag&) const override { return false; }
    std::set<ZVObjectTag*> GetSelectedSubobjectTags() const override { return {}; }

    Rect internalRect;
    Spectrum* shown = nullptr;
    std::vector<double> data;
    double step = 0;
    double firstX = 0;
    int xUnit = -1;

    ~TestSpectrum() override;
};
// An alternative-group caption; its text is its name.
class TestAltGroup : public TestTextOf<ZVAltGroup> {
public:
    using TestTextOf::TestTextOf;
    Rect GetGroupFrame() const override { return groupFrame; }
    Rect GetTextFrame() const override { return textFrame; }
    ZVObjectSet<ZVObject*> GetContentSet() const override { return content; }
    Rect groupFrame;
    Rect textFrame;
    ZVObjectSet<ZVObject*> content;

    ~TestAltGroup() override;
};

// The structure a scripted label parser gives: atoms, bonds (a negative begin is an outside bond)
// and the classification (1: one element).
struct ScriptedStructure {
    std::vector<LabelAtomEntry> atoms;
    std::vector<LabelBondEntry> bonds;
    int classification = 0;
    std::vector<qk::MatrixTemplate3D<double>>* transforms = nullptr;
    // The parse result, and the valence check's answer (GetInvalidValencePosition).
    int result = 1;
    int invalidAt = -1;
    int invalidElement = 6;
    int invalidHydrogens = 0;
    int invalidCharge = 0;
    int needed = 0;
    int attachOut = 0;
};

// A typed label's parser whose structure the test writes.
class TestDerivedLabel : public LabelParserDerived {
public:
    TestDerivedLabel() = default;
    explicit TestDerivedLabel(ScriptedStructure s, std::string text = {})
        : structure(std::move(s))
        , parsedText(std::move(text))
    {
    }
    const std::vector<LabelAtomEntry>& GetAtomTable() const override { return structure.atoms; }
    const std::vector<LabelBondEntry>& GetBondTable() const override { return structure.bonds; }
    std::vector<LabelBondEntry>& BondTableForEdit() override { return structure.bonds; }
    int Classify() const override { return structure.classification; }
    int Result() const override { return structure.result; }
    const std::string& GetParsedText() const override { return parsedText; }
    int GetInvalidValencePosition(LabelAtomEntry& entry, int& needed) const override
    {
        entry = LabelAtomEntry{};
        entry.element = structure.invalidElement;
        entry.hydrogens = structure.invalidHydrogens;
        entry.charge = structure.invalidCharge;
        needed = structure.needed;
        return structure.invalidAt;
    }
    int TotalAttachOut() const override { return structure.attachOut; }
    void SetClassification(int value) override { structure.classification = value; }
    void ParseElementList(bool& isNot, std::vector<int>& elements, std::vector<std::string>& names) override
    {
        isNot = notList;
        elements = elementList;
        names = genericList;
    }
    std::string GetAtomText(std::size_t index) const override
    {
        return index < atomTexts.size() ? atomTexts[index] : std::string();
    }
    int CountAlternatives() override { return static_cast<int>(alternatives.size()); }
    // The alternative's atoms and result become the parser's.
    std::int16_t ParseOneAlternative(int index) override
    {
        const ScriptedStructure& alternative = alternatives.at(static_cast<std::size_t>(index));
        structure.atoms = alternative.atoms;
        structure.result = alternative.result;
        return alternativeError;
    }
    void ParseLinkNode(int& low, int& high) override
    {
        low = linkCounts.first;
        high = linkCounts.second;
    }
    ScriptedStructure structure;
    std::string parsedText;
    std::vector<std::string> atomTexts;
    bool notList = false;
    std::vector<int> elementList;
    std::vector<std::string> genericList;
    std::vector<ScriptedStructure> alternatives;
    std::int16_t alternativeError = 0;
    std::pair<int, int> linkCounts{1, 1};

    ~TestDerivedLabel() override;
};

// A contracted label's parser, holding the objects the label stands for, its attachment points
// and its map of outside bonds; it records how its hidden structure was moved.
class TestContractedLabel : public LabelParserContracted {
public:
    TestContractedLabel() = default;
    TestContractedLabel(const TestContractedLabel&) = delete;
    TestContractedLabel& operator=(const TestContractedLabel&) = delete;
    // Frees the hidden objects it owns, bonds first.
    ~TestContractedLabel() override;
    const ZVObjectSet<ZVObject*>& GetObjects() const override { return objects; }
    void SetObjects(const ZVObjectSet<ZVObject*>& set, bool own) override
    {
        objects = set;
        owned = own;
        ++objectResets;
    }
    const std::vector<ZVAtom*>& GetLeavingGroups() const override { return leaving; }
    const std::vector<LabelAtomEntry>& GetAtomTable() const override { return atoms; }
    const std::vector<LabelBondEntry>& GetBondTable() const override { return bonds; }
    std::vector<LabelBondEntry>& BondTableForEdit() override { return bonds; }
    int Classify() const override { return 0; }
    int Result() const override { return result; }
    const std::vector<ZVAtom*>& GetAttachmentPoints() const override { return points; }
    const ECMap& GetECMap() const override { return map; }
    void SetECMap(const ECMap& m) override { map = m; }
    void Transform(const qk::MatrixTemplate3D<double>& m) override { transforms.push_back(m); }
    bool NeedsClean() const override { return needsClean; }
    ZVObjectSet<ZVObject*> objects;
    std::vector<LabelAtomEntry> atoms;
    std::vector<LabelBondEntry> bonds;
    std::vector<ZVAtom*> points;
    std::vector<ZVAtom*> leaving;
    ECMap map;
    int result = 0;
    bool owned = false;
    int objectResets = 0;
    bool needsClean = false;
    const AtomBondTable* table = nullptr;
    std::vector<qk::MatrixTemplate3D<double>> transforms;
};

class TestBond;

// An atom with bonds, a label it owns, and the kind and query switches tests set.
class TestAtom : public TestObjectOf<ZVAtom> {
public:
    using TestObjectOf::TestObjectOf;

    const std::vector<ZVBond*>& GetBonds() const override { return bonds; }
    ZVText* GetLabel() const override { return label.get(); }
    bool IsLabeled() const override { return label && !label->text.empty(); }
    bool IsResidue() const override { return residue && label != nullptr; }
    bool UsesProperties() const override { return usesProperties; }
    std::int32_t GetAtomType() const override { return atomType; }
    std::int32_t GetExternalConnectionType() const override { return externalConnectionType; }
    // Breadth first over the bonds, the atom itself included.
    inline void GetAtomsInSameStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>& barrier,
                                        const ZVObjectSet<ZVBond*>& skipped) const override;

    // Gives the atom a label text (not a page object: the atom owns it).
    TestText& SetLabel(std::string text)
    {
        label = std::make_unique<TestText>(this->GetPage());
        label->text = std::move(text);
        return *label;
    }

    const std::string& GetAtomNum() const override { return atomNum; }
    void SetAtomNum(const std::string& text) override
    {
        UndoByObject(std::make_unique<UndoSetAtomNum>(this));
        atomNum = text;
        if (text.empty())
            SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(false));
    }
    const std::string& GetResidueID() const override { return residueID; }
    void SetResidueID(const std::string& text) override
    {
        UndoByObject(std::make_unique<UndoSetResidueID>(this));
        residueID = text;
    }
    bool InvertChirality() override
    {
        UndoByObject(std::make_unique<UndoInvertChirality>(this));
        ++chiralityInversions;
        return true;
    }

    std::vector<ZVBond*> bonds;
    std::unique_ptr<TestText> label;
    std::string atomNum;
    std::string residueID;
    int chiralityInversions = 0;
    bool residue = false;
    bool usesProperties = false;
    std::int32_t atomType = 1;
    std::int32_t externalConnectionType = 0;

    ~TestAtom() override;
};

class TestBond : public TestObjectOf<ZVBond> {
public:
    using TestObjectOf::TestObjectOf;

    ZVAtom* GetAtom1() const override { return atom1; }
    ZVAtom* GetAtom2() const override { return atom2; }
    std::int8_t GetOrder() const override { return order; }
    bool GetBondQueryTag() const override { return queryTag; }
    const ZVObjectSet<ZVBond*>& GetCrossings() const override { return crossings; }
    // Only marks itself valid: its accessors are not what the bond geometry reads.
    void Validate() const override { ZVObject::Validate(); }

    TestAtom* atom1 = nullptr;
    TestAtom* atom2 = nullptr;
    std::int8_t order = 1;
    bool queryTag = false;
    ZVObjectSet<ZVBond*> crossings;

    ~TestBond() override;
};

inline void TestAtom::GetAtomsInSameStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>& barrier,
                                              const ZVObjectSet<ZVBond*>& skipped) const
{
    std::deque<const TestAtom*> queue{this};
    atoms.insert(const_cast<TestAtom*>(this));
    while (!queue.empty()) {
        const TestAtom* atom = queue.front();
        queue.pop_front();
        for (ZVBond* bond : atom->bonds) {
            if (skipped.count(bond) != 0)
                continue;
            const auto* testBond = static_cast<const TestBond*>(bond);
            TestAtom* other = testBond->atom1 == atom ? testBond->atom2 : testBond->atom1;
            if (other != nullptr && barrier.count(other) == 0 && atoms.insert(other).second)
                queue.push_back(other);
        }
    }
}

// A bond between two atoms of the page, made as the page's factory makes one.
inline TestBond* Connect(Page& page, TestAtom& a, TestAtom& b)
{
    auto* bond = Make<TestBond>(page);
    bond->atom1 = &a;
    bond->atom2 = &b;
    a.bonds.push_back(bond);
    b.bonds.push_back(bond);
    return bond;
}

// A tag of a kind, attached to its owner by Attach; records how its owner moved.
class TestTag : public TestTextOf<ZVObjectTag> {
public:
    TestTag(Page* page, std::string kind)
        : TestTextOf(page)
        , kind(std::move(kind))
    {
        ++Alive();
    }
    ~TestTag() override;

    // The tags that exist, so that tests see who deleted which.
    static int& Alive()
    {
        static int alive = 0;
        return alive;
    }

    // Made on the owner's page and put into the owner's tags (which own it).
    template <class Owner>
    static TestTag* Attach(Owner& owner, std::string kind, std::string text = "tag")
    {
        auto* tag = new TestTag(owner.GetPage(), std::move(kind));
        tag->text = std::move(text);
        return owner.AttachTag(tag);
    }

    const std::string& GetName() const override { return kind; }
    PositioningType GetPositioning() const override { return positioning; }
    double GetPositioningAngle() const override { return positioningAngle; }
    Point GetPositioningOffset() const override { return positioningOffset; }
    void SetPositioning(PositioningType type) override { positioning = type; }
    void SetPositioningAngle(double radians) override { positioningAngle = radians; }
    void SetPositioningOffset(const Point& offset) override { positioningOffset = offset; }
    // As tags delete: destroyed at once while undo is not recorded.
    void Delete() override
    {
        SetDeleted(true);
        if (IsUndoDisabled())
            delete this;
    }
    // Moving the tag moves its box with it.
    void SetPos(const Point& p) override
    {
        bounds.left += p.x - position.x;
        bounds.right += p.x - position.x;
        bounds.top += p.y - position.y;
        bounds.bottom += p.y - position.y;
        position = p;
    }
    ZVObject* GetOwner() const override { return owner; }
    void SetOwner(ZVObject* newOwner) override { owner = newOwner; }
    void FlippedParent(FlipType type) override { flips.push_back(type); }
    // Of one kind with the same text.
    bool ValueMatches(const ZVObjectTag& other) const override
    {
        return other.GetName() == kind && other.GetText() == this->text;
    }
    void TransformedParent(const qk::MatrixTemplate2D<double>&) override { ++transforms2D; }
    void TransformedParent(const qk::MatrixTemplate3D<double>&) override { ++transforms3D; }
    void SetLassoed(bool lassoed) override
    {
        if (!lassoed)
            ++unlassoings;
        ZVObjectTag::SetLassoed(lassoed);
    }

    std::string kind;
    ZVObject* owner = nullptr;
    PositioningType positioning = kPositioningAuto;
    double positioningAngle = 0;
    Point positioningOffset;
    std::vector<FlipType> flips;
    int transforms2D = 0;
    int transforms3D = 0;
    int unlassoings = 0;
};

// Groups and fragments that keep their members in a set and record what they are told.
template <class Base>
class TestGroupOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;

    void InsertObject(ZVObject* object) override { members.insert(object); }
    void RemoveObject(ZVObject* object) override { members.erase(object); }
    void ClearMembers() override
    {
        members.clear();
        ++memberClears;
    }
    void SetObjectLassoed(ZVObject* object, bool lassoed) override { lassoNotices.emplace_back(object, lassoed); }
    ZVGroupLikeThing* GetGroup(bool) const override { return const_cast<TestGroupOf*>(this); }
    ZVGroupLikeThing* GetIntegralGroup() const override { return integral ? const_cast<TestGroupOf*>(this) : nullptr; }
    void GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool) const override
    {
        objects->insert(members.begin(), members.end());
    }
    void GetAllContainedObjects(ZVObjectSet<ZVObject*>& objects) const override
    {
        for (ZVObject* member : members)
            if (objects.insert(member).second)
                if (const auto* nested = dynamic_cast<const ZVGroupLikeThing*>(member))
                    nested->GetAllContainedObjects(objects);
    }
    void ChemistryChanged() override
    {
        ++chemistryChanges;
        TestObjectOf<Base>::ChemistryChanged();
    }
    std::size_t GetMemberCount() const override { return members.size(); }

    ZVObjectSet<ZVObject*> members;
    std::vector<std::pair<ZVObject*, bool>> lassoNotices;
    bool integral = false;
    int memberClears = 0;
    int chemistryChanges = 0;
};

using TestGroup = TestGroupOf<ZVGroup>;
using TestFragment = TestGroupOf<ZVFragment>;

// One drawing of a temporary shape made by the factories: "<class> to port" or "... to sink",
// its centre (an arrow's tail), major axis end (an arrow's head) and minor axis end, shading,
// fading, waviness, colour and bold width.
struct ShapeDrawing {
    std::string what;
    ZVObject::Point centre;
    ZVObject::Point majorEnd;
    ZVObject::Point minorEnd;
    bool shaded = false;
    bool faded = false;
    bool wavy = false;
    ZVColor colour;
    double boldWidth = 0;
};

// An arrow joining two objects by id.
class TestArrow : public TestObjectOf<ZVArrow> {
public:
    using TestObjectOf::TestObjectOf;
    std::int32_t GetArrowSource() const override { return source; }
    std::int32_t GetArrowTarget() const override { return target; }
    void SetArrowSource(std::int32_t id) override { source = id; }
    void SetArrowTarget(std::int32_t id) override { target = id; }
    void ApplySubtype(std::int32_t type) override { subtype = type; }
    void SetHeadAndTail(const Point& h, const Point& t) override
    {
        head = h;
        tail = t;
    }
    Point GetHeadPoint() const override { return head; }
    Point GetTailPoint() const override { return tail; }
    // Straight: the stored end point is the tail, the midpoint halfway.
    Point GetEndPoint() const override { return tail; }
    std::int32_t GetHeadPositionAtHead() const override { return headPosition; }
    std::int32_t GetHeadPositionAtTail() const override { return tailPosition; }
    double GetHeadSize() const override { return headSize; }
    double GetArcAngle() const override { return arcAngle; }
    Point GetMidPoint() const override { return (head + tail) * 0.5; }
    Point GetTailBase() const override { return tail; }
    void MakeWavy() override { wavy = true; }
    void DrawGraphicQD(CwPortBase*& port) const override
    {
        Drawn("to port");
        TestObjectOf::DrawGraphicQD(port);
    }
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        Drawn("to sink");
        TestObjectOf::DrawGraphicPS(sink);
    }
    bool HasHead() const override { return subtype == 2; }
    // A head headLength long from the head point back along the shaft.
    Point GetHeadBase() const override
    {
        const double length = std::hypot(tail.x - head.x, tail.y - head.y);
        return length > 0 ? head + (tail - head) * (headLength / length) : head;
    }
    std::vector<Point> GetHeadOutline() const override
    {
        const Point base = GetHeadBase();
        const Point side((head.y - base.y) / 2, (base.x - head.x) / 2, 0);
        return {head, base + side, base - side};
    }
    std::int32_t source = -1;
    std::int32_t target = -1;
    std::int32_t subtype = 0;
    bool wavy = false;
    Point head;
    Point tail;
    double headLength = 120;
    // A full head at the head point.
    std::int32_t headPosition = 2;
    std::int32_t tailPosition = 1;
    double headSize = 1000;
    double arcAngle = 0;
    std::vector<ShapeDrawing>* drawings = nullptr;

private:
    void Drawn(const char* where) const
    {
        if (drawings != nullptr)
            drawings->push_back(
                {"ZVArrow " + std::string(where), tail, head, {}, false, false, wavy, GetColor(), GetPropBoldWid()});
    }

public:
    ~TestArrow() override;
};

// The kinds of geometry and constraint that leave their code to a concrete kind answer the kind
// they were made as.
template <class Base>
inline constexpr bool kTestGeometryCategory =
    std::is_same_v<Base, ZVGeometry> || std::is_same_v<Base, ZVGeometryPoint> || std::is_same_v<Base, ZVGeometryLine> ||
    std::is_same_v<Base, ZVGeometryPlane>;
template <class Base, bool = kTestGeometryCategory<Base>, bool = std::is_same_v<Base, ZVConstraint>>
class TestKindOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
};
template <class Base>
class TestKindOf<Base, true, false> : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
    ZVXGeometricFeature GetFeatureType() const override { return static_cast<ZVXGeometricFeature>(this->madeKind); }
};
template <class Base>
class TestKindOf<Base, false, true> : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
    ZVXConstraintType GetConstraintType() const override { return static_cast<ZVXConstraintType>(this->madeKind); }
};

// Geometry objects and constraints over basis objects.
template <class Base>
class TestBasisOf : public TestKindOf<Base> {
public:
    using TestKindOf<Base>::TestKindOf;
    const std::vector<ZVObject*>& GetBasisObjects() const override { return basis; }
    void RemoveBasisObject(ZVObject* object) override
    {
        basis.erase(std::remove(basis.begin(), basis.end(), object), basis.end());
    }
    void AddBasisObject(ZVObject* object) override { basis.push_back(object); }
    std::vector<ZVObject*> basis;
};

// A constraint whose points and range the test sets.
template <class Base>
class TestConstraintOf : public TestBasisOf<Base> {
public:
    using TestBasisOf<Base>::TestBasisOf;
    Point GetPoint1() const override { return point1; }
    Point GetPoint2() const override { return point2; }
    double GetLowerValue() const override { return lower; }
    double GetUpperValue() const override { return upper; }
    void SetLowerValue(double value) override { lower = value; }
    void SetUpperValue(double value) override { upper = value; }
    Point point1;
    Point point2;
    double lower = 0;
    double upper = 0;
};

using TestGeometry = TestBasisOf<ZVGeometry>;
using TestConstraint = TestConstraintOf<ZVConstraint>;
using TestDistanceConstraint = TestConstraintOf<ZVConstraintDistance>;
using TestAngleConstraint = TestConstraintOf<ZVConstraintAngle>;
using TestSphereConstraint = TestConstraintOf<ZVConstraintSphere>;

// Lines and planes fitted to points whose ends, corners and deviation the test sets.
class TestFittedLine : public TestBasisOf<ZVGeometryLineFromPoints> {
public:
    using TestBasisOf::TestBasisOf;
    Point GetEndPoint1() const override { return end1; }
    Point GetEndPoint2() const override { return end2; }
    double GetRMSDeviation() const override { return rms; }
    Point end1;
    Point end2;
    double rms = 0;

    ~TestFittedLine() override;
};

class TestFittedPlane : public TestBasisOf<ZVGeometryPlaneFromPoints> {
public:
    using TestBasisOf::TestBasisOf;
    std::array<Point, 4> GetCorners() const override { return corners; }
    double GetRMSDeviation() const override { return rms; }
    std::array<Point, 4> corners{};
    double rms = 0;

    ~TestFittedPlane() override;
};

// A table whose edges and cell pages tests set (the cell pages are the test's).
class TestTable : public TestObjectOf<ZVTable> {
public:
    using TestObjectOf::TestObjectOf;
    const std::vector<double>& GetColumnEdges() const override { return columnEdges; }
    const std::vector<double>& GetRowEdges() const override { return rowEdges; }
    const std::vector<Page*>& GetCellPages() const override { return cellPages; }
    void ChangeScale(double scale) override { scales.push_back(scale); }
    bool IsCellSelected(const Point&) const override { return cellSelected; }
    int HittingRow(const Point&) const override { return hitRow; }
    int HittingCol(const Point&) const override { return hitColumn; }
    bool cellSelected = false;
    int hitRow = -1;
    int hitColumn = -1;
    std::vector<double> scales;
    std::vector<double> columnEdges;
    std::vector<double> rowEdges;
    std::vector<Page*> cellPages;

    ~TestTable() override;
};

// Tables of one cell whose cell pages a test owns. Declared after the document, it frees the
// cell pages (the last made first) before the document goes, and each table forgets its cell.
class TestCells {
public:
    explicit TestCells(Document& document)
        : m_document(document)
    {
    }
    TestCells(const TestCells&) = delete;
    TestCells& operator=(const TestCells&) = delete;
    ~TestCells()
    {
        while (!m_cells.empty()) {
            m_cells.back().first->cellPages.clear();
            m_cells.pop_back();
        }
    }

    // A new table on the page with one cell (edges 0 and 10 both ways); returns the cell page.
    Page& AddTable(Page& on, TestTable** table = nullptr)
    {
        auto* made = Make<TestTable>(on);
        made->columnEdges = {0, 10};
        made->rowEdges = {0, 10};
        auto cell = std::make_unique<Page>(&m_document, made);
        made->cellPages = {cell.get()};
        if (table != nullptr)
            *table = made;
        m_cells.emplace_back(made, std::move(cell));
        return *m_cells.back().second;
    }

private:
    Document& m_document;
    std::vector<std::pair<TestTable*, std::unique_ptr<Page>>> m_cells;
};

class TestPlateItem : public PlateItemBase {
public:
    explicit TestPlateItem(std::int32_t id)
        : id(id)
    {
    }
    std::int32_t GetID() const override { return id; }
    void SetDistanceToBase(double distance) override { distanceToBase = distance; }
    ZVPictDesc* GetCustomPict() const override { return customPict; }
    void SetCustomPict(ZVPictDesc* picture) override { customPict = picture; }
    std::int32_t id;
    double distanceToBase = -1;
    ZVPictDesc* customPict = nullptr;  // not owned: the tests keep their pictures

    ~TestPlateItem() override;
};

// A gel band that keeps its distance and size.
class TestBand : public GEPBand {
public:
    explicit TestBand(std::int32_t id)
        : id(id)
    {
    }
    std::int32_t GetID() const override { return id; }
    void SetDistanceToBase(double distance) override { distanceToBase = distance; }
    ZVPictDesc* GetCustomPict() const override { return customPict; }
    void SetCustomPict(ZVPictDesc* picture) override { customPict = picture; }
    void SetSize(double value) override { size = value; }
    ZVPictDesc* customPict = nullptr;  // not owned: the tests keep their pictures
    std::int32_t id;
    double distanceToBase = -1;
    double size = -1;

    ~TestBand() override;
};

// The items of a plate's tags and the plate's reading of a tag's number, as tests set them.
template <class Base>
class TestPlateItemsOf : public Base {
public:
    using Base::Base;
    PlateItemBase* GetItemForTag(const ZVObjectTag& tag) const override
    {
        const auto found = tagItems.find(&tag);
        return found == tagItems.end() ? nullptr : found->second;
    }
    // A number, read with strtod; false without one.
    bool IsLegalDistance(const std::string& text, double& value) const override
    {
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        return end != text.c_str();
    }
    std::map<const ZVObjectTag*, PlateItemBase*> tagItems;
};

class TestLane : public PlateLane {
public:
    explicit TestLane(std::int32_t id)
        : id(id)
    {
    }
    std::int32_t GetID() const override { return id; }
    const std::vector<PlateItemBase*>& GetItems() const override { return items; }
    std::int32_t id;
    std::vector<PlateItemBase*> items;

    ~TestLane() override;
};

// A TLC plate whose lanes tests set (the lanes are the test's).
class TestPlate : public TestPlateItemsOf<TestObjectOf<ZVTLCPlate>> {
public:
    using TestPlateItemsOf::TestPlateItemsOf;
    std::int32_t MaxID() const override
    {
        std::int32_t largest = 0;
        for (const PlateLane* lane : lanes) {
            largest = std::max(largest, lane->GetID());
            for (const PlateItemBase* item : lane->GetItems())
                largest = std::max(largest, item->GetID());
        }
        return largest;
    }
    const std::vector<PlateLane*>& GetLanes() const override { return lanes; }
    std::vector<PlateLane*> lanes;

    ~TestPlate() override;
};

// A chemical property text that records what it is told; onRemove runs on each removal.
class TestChemicalProperty : public ZVChemicalProperty {
public:
    // Forgets the object as a basis, and records that it was told.
    void RemoveBasisObject(ZVObject* object) override
    {
        basis.erase(std::remove(basis.begin(), basis.end(), object), basis.end());
        removed.push_back(object);
        if (onRemove)
            onRemove();
    }
    void Dispose() override { ++disposals; }
    bool IsActive() const override { return active; }
    bool IsSupported() const override { return supported; }
    // Every basis object is held by the selection.
    bool BasisWithin(const ZvSelection& selection) const override
    {
        return std::all_of(basis.begin(), basis.end(),
                           [&selection](const ZVObject* o) { return selection.Contains(o); });
    }
    const std::string& GetName() const override { return name; }
    bool HasBasisObject(const ZVObject* object) const override
    {
        return std::find(basis.begin(), basis.end(), object) != basis.end();
    }
    std::size_t GetBasisObjectCount() const override { return basis.size(); }
    ZVText* GetDisplay() const override { return display; }
    PositioningType GetPositioning() const override { return positioning; }
    void SetPositioningOffset(const qk::PointTemplate3D<double>& offset) override { positioningOffset = offset; }
    PositioningType positioning = kPositioningAuto;
    qk::PointTemplate3D<double> positioningOffset;
    void InvalidateDisplay() override { ++displayInvalidations; }
    void Activate() override { active = true; }
    void Deactivate() override { active = false; }
    void UpdateText() override { ++textUpdates; }
    int textUpdates = 0;
    void SetDrawSettings(const std::map<ZVXDatumID, ZVVariant>& copied) override { settings = copied; }
    std::map<ZVXDatumID, ZVVariant> settings;
    std::vector<ZVObject*> removed;
    std::function<void()> onRemove;
    int disposals = 0;
    bool active = true;
    bool supported = true;
    std::vector<ZVObject*> basis;
    std::string name;
    ZVText* display = nullptr;
    int displayInvalidations = 0;
    ZVObject* GetParentObj() const override { return parent; }
    bool IsDeleted() const override { return deleted; }
    std::vector<ZVXChemicalPropertyType> GetPropertyTypes() const override { return types; }
    // The objects took the basis with them: each basis object still held is among them, and
    // so is one held or already forgotten.
    bool BasisIsDeleted(const ZVObjectSet<ZVObject*>& gone) const override
    {
        const auto isGone = [&gone](ZVObject* o) { return gone.count(o) != 0; };
        return std::all_of(basis.begin(), basis.end(), isGone) &&
            (std::any_of(basis.begin(), basis.end(), isGone) || std::any_of(removed.begin(), removed.end(), isGone));
    }
    void ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& objects) override
    {
        basis.assign(objects.begin(), objects.end());
    }
    void UpdateProperty(const ZVObjectSet<ZVObject*>& objects, bool) override
    {
        ReplaceBasisObjects(objects);
        ++propertyUpdates;
    }
    void Delete() override { deleted = true; }
    ZVObject* parent = nullptr;
    bool deleted = false;
    std::vector<ZVXChemicalPropertyType> types;
    int propertyUpdates = 0;
    void SetID(std::int32_t value) override { id = value; }
    void SetName(const std::string& value) override { name = value; }
    void SetPositioning(PositioningType type) override { positioning = type; }
    void SetPositioningAngle(double radians) override { positioningAngle = radians; }
    void AddBasisObjects(const std::vector<ZVObject*>& objects) override
    {
        basis.insert(basis.end(), objects.begin(), objects.end());
    }
    Page* GetDisplayPage() const override { return display ? display->GetPage() : nullptr; }
    void ResetPreviousBounds() override { ++boundsResets; }
    std::int32_t id = 0;
    double positioningAngle = 0;
    int boundsResets = 0;

    ~TestChemicalProperty() override;
};

inline ZVChemicalProperty* TestAnalysis::MakeChemicalProperty(Page& page, const std::set<std::int32_t>& kinds,
                                                              const ZVText* display)
{
    if (!makeProperties)
        return ZvAnalysisService::MakeChemicalProperty(page, kinds, display);
    madeProperties.push_back(std::make_shared<TestChemicalProperty>());
    madeProperties.back()->types.assign(kinds.begin(), kinds.end());
    madeProperties.back()->display = const_cast<ZVText*>(display);
    return madeProperties.back().get();
}

inline ZVChemicalProperty* TestAnalysis::AddTextDisplayPropertyBelow(std::int32_t type, const ZvSelection& selection)
{
    addedDisplays.push_back(std::make_shared<TestChemicalProperty>());
    addedDisplays.back()->types = {type};
    const ZVObjectSet<ZVObject*>& objects = selection.RefreshCachedObjects();
    addedDisplays.back()->basis.assign(objects.begin(), objects.end());
    return addedDisplays.back().get();
}

class TestSequenceHandler : public SequenceHandler {
public:
    ZVAtom* GetActiveSequenceResidue() const override { return active; }
    void SetActiveSequenceResidue(ZVAtom* residue) override { active = residue; }
    std::vector<ZVAtom*> FindResidueEndAtoms(const ZVChemicalProperty&) const override { return ends; }
    void AssignResidueID(ZVFragment* fragment) override { assigned.push_back(fragment); }
    void ShowBlockNumbers(ZVFragment* fragment, bool) override { blockNumbers.push_back(fragment); }
    void CleanUp(const ZvSelection&, bool, bool, bool) override { ++cleanUps; }
    int cleanUps = 0;
    void CleanUpBridges(ZVFragment* fragment) override { bridgesCleaned.push_back(fragment); }
    std::vector<ZVFragment*> bridgesCleaned;
    void DeleteSequenceAtom(ZVAtom* residue) override { deletedResidues.push_back(residue); }
    std::vector<ZVAtom*> deletedResidues;
    int GetBiopolymerEditMode() const override { return editMode; }
    int editMode = 0;
    ZVAtom* active = nullptr;
    std::vector<ZVAtom*> ends;
    std::vector<ZVFragment*> assigned;
    std::vector<ZVFragment*> blockNumbers;

    ~TestSequenceHandler() override;
};

// Counts its instances, so that tests see multi-centre nodes deleted.
class TestMultiCenterNode : public CMultiCenterNode {
public:
    explicit TestMultiCenterNode(int& alive, ZVAtom* atom = nullptr)
        : atom(atom)
        , m_alive(alive)
    {
        ++m_alive;
    }
    ~TestMultiCenterNode() override;
    ZVAtom* GetAtom() const override { return atom; }
    bool IsActive() const override { return active; }
    bool IsInSameMoleculeAs(const ZVObjectSet<ZVAtom*>& atoms) const override
    {
        return std::any_of(attached.begin(), attached.end(), [&atoms](ZVAtom* a) { return atoms.count(a) != 0; });
    }
    void GetAtomsInAttachedStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>*) const override
    {
        atoms.insert(attached.begin(), attached.end());
    }
    void DrawMarker(const ObjectHighlighterBase&) const override { log.push_back("marker"); }
    void DrawMarker(CwPortBase*&) const override { log.push_back("marker on port"); }
    bool IsVariable() const override { return variable; }
    void DrawHitBoxes(const ObjectHighlighterBase&) const override { log.push_back("node hit boxes"); }
    void InvalidateHitBoxes() override { log.push_back("invalidate hit boxes"); }
    std::vector<ZVAtom*> GetAttachedAtoms() const override { return attached; }
    void RemoveOneAttachment(ZVAtom* a) override
    {
        attached.erase(std::remove(attached.begin(), attached.end(), a), attached.end());
        log.push_back("remove attachment");
    }
    int GetNodeKind() const override { return kind; }
    ZVAtom* atom;
    int kind = 0;
    bool active = true;
    bool variable = false;
    std::vector<ZVAtom*> attached;
    mutable std::vector<std::string> log;

private:
    int& m_alive;
};

// Graphics: shapes whose shading tests set, and an orbital of a type.
template <class Base>
class TestGraphicOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
    bool IsOrbital() const override { return false; }
    bool IsShaded() const override { return shaded; }
    bool IsFaded() const override { return faded; }
    void SetShaded(bool on) override { shaded = on; }
    void SetFaded(bool on) override { faded = on; }
    bool shaded = false;
    bool faded = false;
};

using TestGraphic = TestGraphicOf<ZVGraphic>;

// A rectangle or ellipse that keeps its axis ends and records its drawings.
template <class Base>
class TestPlanarShape : public TestGraphicOf<Base> {
public:
    using TestGraphicOf<Base>::TestGraphicOf;
    void SetMajorAxisEnd(const ZVObject::Point& end) override { majorEnd = end; }
    void SetMinorAxisEnd(const ZVObject::Point& end) override { minorEnd = end; }
    void DrawGraphicQD(CwPortBase*&) const override { Drawn("to port"); }
    void DrawGraphicPS(PostScriptSink*) const override { Drawn("to sink"); }
    ZVObject::Point majorEnd;
    ZVObject::Point minorEnd;
    std::vector<ShapeDrawing>* drawings = nullptr;

private:
    void Drawn(const char* where) const
    {
        if (drawings != nullptr)
            drawings->push_back({this->madeAs + " " + where, this->position, majorEnd, minorEnd, this->shaded,
                                 this->faded, false, this->GetColor(), this->GetPropBoldWid()});
    }
};

class TestOrbital : public TestObjectOf<ZVGraphicOrbital> {
public:
    using TestObjectOf::TestObjectOf;
    bool IsOrbital() const override { return true; }
    bool IsShaded() const override { return false; }
    bool IsFaded() const override { return false; }
    void SetShaded(bool) override { }
    void SetFaded(bool) override { }
    std::int32_t GetOrbitalType() const override { return orbitalType; }
    std::int32_t orbitalType = 1;

    ~TestOrbital() override;
};

// A plasmid map region with settings of its own (no fallback) and text runs.
class TestRegion : public PlasmidMapRegion {
public:
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const override
    {
        static const ZVVariant none;
        const auto found = settings.find(id);
        return found == settings.end() ? none : found->second;
    }
    const std::vector<CaptionStyleElement>& GetTextStyles() const override { return styles; }
    std::map<ZVXDatumID, ZVVariant> settings;
    std::vector<CaptionStyleElement> styles;

    ~TestRegion() override;
};

// A plasmid map: its text runs, regions and markers by sub-object number are the test's.
class TestPlasmidMap : public TestObjectOf<ZVPlasmidMap> {
public:
    using TestObjectOf::TestObjectOf;
    ZVText* GetMarker(int subIndex) const override
    {
        const auto found = markers.find(subIndex);
        return found == markers.end() ? nullptr : found->second;
    }
    const std::vector<CaptionStyleElement>& GetTextStyles() const override { return styles; }
    const std::vector<PlasmidMapRegion*>& GetRegions() const override { return regions; }
    bool IsSubselectable(const SubIndex&) const override { return true; }
    std::map<int, ZVText*> markers;
    std::vector<CaptionStyleElement> styles;
    std::vector<PlasmidMapRegion*> regions;
    void DeleteMarker(int subIndex) override { deletedParts.push_back(subIndex); }
    void DeleteRegion(int subIndex) override { deletedParts.push_back(-subIndex); }
    // Deleted markers by number, regions by negative number.
    std::vector<int> deletedParts;

    ~TestPlasmidMap() override;
};

class TestGelLane : public GelLane {
public:
    explicit TestGelLane(std::int32_t id)
        : id(id)
    {
    }
    std::int32_t GetID() const override { return id; }
    const std::vector<PlateItemBase*>& GetItems() const override { return items; }
    ZVText* GetLabel() const override { return label; }
    std::int32_t id;
    std::vector<PlateItemBase*> items;
    ZVText* label = nullptr;

    ~TestGelLane() override;
};

// A gel plate whose lanes and lane labels by sub-object number are the test's.
class TestGelPlate : public TestPlateItemsOf<TestObjectOf<ZVGEPPlate>> {
public:
    using TestPlateItemsOf::TestPlateItemsOf;
    int GetScaleUnit() const override { return scaleUnit; }
    double GetLogScaleMinimum() const override { return logMinimum; }
    double GetLogScaleMaximum() const override { return logMaximum; }
    double GetMinimum() const override { return minimum; }
    double GetMaximum() const override { return maximum; }
    int scaleUnit = 3;
    double logMinimum = 2;
    double logMaximum = 4;
    double minimum = 100;
    double maximum = 10000;
    std::int32_t MaxID() const override { return 0; }
    const std::vector<PlateLane*>& GetLanes() const override { return lanes; }
    ZVText* GetLaneLabelFromSubIndex(int subIndex) const override
    {
        const auto found = laneLabels.find(subIndex);
        return found == laneLabels.end() ? nullptr : found->second;
    }
    bool IsSubselectable(const SubIndex&) const override { return true; }
    std::vector<PlateLane*> lanes;
    std::map<int, ZVText*> laneLabels;

    ~TestGelPlate() override;
};

// ---- PostScript ----

// Each operation is one log entry: "enter", "exit", "init", "done", "gsave", "grestore",
// "num 3", "point 10 20" (device units of the scale), "poly 4 closed", "stroke", "fill",
// "op 5", "char 13", "colour r g b method", "style font size face", "string text",
// "settings".
class RecordingPsSink : public PostScriptSink {
public:
    void PSEnter() override { log.push_back("enter"); }
    void PSExit() override { log.push_back("exit"); }
    bool IsNonGraphicPostScript() const override { return nonGraphic; }
    void PSInit(const PSSettings& s, const PixelRect& pixels) override
    {
        settings = s;
        initRect = pixels;
        log.push_back("init");
    }
    void PSDone() override { log.push_back("done"); }
    void PSGSave() override { log.push_back("gsave"); }
    void PSGRestore() override { log.push_back("grestore"); }
    void PSnum(double value) override { log.push_back("num " + Num(value)); }
    void PSpoint(const DocScale* scale, const Point& p) override
    {
        const double s = scale && scale->scale != 0 ? scale->scale : 1;
        log.push_back("point " + Num(p.x / s) + " " + Num(p.y / s));
    }
    void PSpoly(const DocScale*, const std::vector<Point>& points, bool closed) override
    {
        polygons.push_back(points);
        log.push_back("poly " + std::to_string(points.size()) + (closed ? " closed" : " open"));
    }
    void Stroke() override { log.push_back("stroke"); }
    void Fill() override { log.push_back("fill"); }
    void PSstrn(int index) override { log.push_back("op " + std::to_string(index)); }
    void PSchar(char c) override { log.push_back("char " + std::to_string(static_cast<int>(c))); }
    void PScolor(const ZVColor& c) override
    {
        colour = c;
        log.push_back("colour " + std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue) +
                      " " + std::to_string(static_cast<int>(c.method)));
    }
    void PSParenString(const std::string& text) override { log.push_back("string " + text); }
    void PSTextStyle(short font, double size, unsigned char face) override
    {
        log.push_back("style " + std::to_string(font) + " " + Num(size) + " " + std::to_string(face));
    }
    ZVColor GetColor() const override { return colour; }
    void SetForeColor(const ZVColor& c) override { colour = c; }
    bool NeedToUpdateDrawSettings(const ZVObject&) const override { return needsSettings; }
    void UpdateDrawSettings(const ZVObject&) override { log.push_back("settings"); }
    PictureSink* AsPictureSink() override { return pictureSink; }

    static std::string Num(double v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }

    std::vector<std::string> log;
    bool nonGraphic = false;
    bool needsSettings = false;
    ZVColor colour;
    PSSettings settings;
    PixelRect initRect;
    std::vector<std::vector<Point>> polygons;
    PictureSink* pictureSink = nullptr;

    ~RecordingPsSink() override;
};

// A drawing task whose slice ends after `slice` objects: the next object is remembered for
// resuming and the task is interrupted. Resume clears the interruption for the next slice.
class TestDrawStatus : public DrawStatusRec {
public:
    explicit TestDrawStatus(int slice)
        : slice(slice)
    {
    }
    const ZVObject* GetResumeObject() const override { return resume; }
    bool NothingDrawnYet() const override { return drawnInTask == 0; }
    bool IsInterrupted() const override { return interrupted; }
    bool Tick(const ZVObject* object) override
    {
        if (drawnInSlice >= slice) {
            resume = object;
            interrupted = true;
            return true;
        }
        ++drawnInSlice;
        ++drawnInTask;
        return false;
    }
    void NextSlice()
    {
        drawnInSlice = 0;
        interrupted = false;
    }
    int slice;
    int drawnInSlice = 0;
    int drawnInTask = 0;
    bool interrupted = false;
    const ZVObject* resume = nullptr;

    ~TestDrawStatus() override;
};

// A drawing port for tests that only pass one along: the model never looks into a port, it
// hands it to the platform layer.
inline CwPortBase* TestPort()
{
    static int token;
    return reinterpret_cast<CwPortBase*>(&token);
}

// ---- feedback and reading ----

// Records what objects draw through it, in order ("frame", "hit box", "primitive").
class RecordingHighlighter : public ObjectHighlighterBase {
public:
    void Frame(const Rect& rect) const override
    {
        log.push_back("frame");
        frames.push_back(rect);
    }
    void Frame(const CwPoly& region) const override
    {
        log.push_back("frame region");
        regions.push_back(region.GetBounds());
    }
    void Fill(const Rect& rect) const override
    {
        log.push_back("fill");
        fills.push_back(rect);
    }
    void DrawOneHitBox(const Point& point, int size) const override
    {
        log.push_back("hit box");
        hitBoxes.emplace_back(point, size);
    }
    void DrawOneHitBox(const Point& a, const Point& b, int tolerance, bool) const override
    {
        log.push_back("segment hit box");
        segments.push_back({a, b, tolerance});
    }
    struct Segment {
        Point a;
        Point b;
        int tolerance;
    };
    void AddPrimitive(const GraphicPrimitive& primitive) const override
    {
        log.push_back("primitive");
        primitives.push_back(primitive);
    }
    mutable std::vector<std::string> log;
    mutable std::vector<Rect> frames;
    mutable std::vector<std::pair<Point, int>> hitBoxes;
    mutable std::vector<Rect> regions;
    mutable std::vector<Rect> fills;
    mutable std::vector<Segment> segments;
    mutable std::vector<GraphicPrimitive> primitives;

    ~RecordingHighlighter() override;
};

// Hands its primitives to a list when it goes, as a highlighter that only collects does.
class CollectingHighlighter : public RecordingHighlighter {
public:
    explicit CollectingHighlighter(std::vector<GraphicPrimitive>* collect)
        : m_collect(collect)
    {
    }
    ~CollectingHighlighter() override;

private:
    std::vector<GraphicPrimitive>* m_collect;
};

inline std::unique_ptr<ObjectHighlighterBase>
TestTools::MakeHighlighter(HighlighterKind kind, Page& page, CwPortBase* port, std::vector<GraphicPrimitive>* collect)
{
    highlighters.push_back({kind, &page, port, collect != nullptr});
    return std::make_unique<CollectingHighlighter>(collect);
}

// Font numbers of a read document map to themselves plus an offset.
class TestFontConversion : public FontConversionTable {
public:
    short TranslateFont(short font) const override { return static_cast<short>(font + offset); }
    void ReadFontList(const ZVXFontTable&) override { }
    short offset = 100;

    ~TestFontConversion() override;
};

// ---- factories ----

// Makes test objects of the kinds the page's factories ask for, recording the class (by name)
// and kind of each; with failNext set, the next construction throws.
class TestFactories : public ZvGraphicService,
                      public ZvArrowService,
                      public ZvBioObjectService,
                      public ZvTableService,
                      public ZvQueryService {
public:
    void SetFrameRectSize(ZVText&) override { ++frameRectSizes; }
    int frameRectSizes = 0;
    std::unique_ptr<ZVObjectTag> MakeObjectTag(Page* page, const std::string& kind) override
    {
        ++tagsMade;
        return std::make_unique<TestTag>(page, kind);
    }
    std::unique_ptr<ZVBracket> MakeBracket(Page* page, ZVXBracketType kind) override
    {
        return Made<TestBracket>(page, "ZVBracket", kind);
    }
    std::unique_ptr<ZVGraphicRectangle> MakeRectangle(Page* page) override
    {
        auto shape = Made<TestPlanarShape<ZVGraphicRectangle>>(page, "ZVGraphicRectangle", -1);
        shape->drawings = &shapeDrawings;
        return shape;
    }
    std::unique_ptr<ZVGraphicEllipse> MakeEllipse(Page* page) override
    {
        auto shape = Made<TestPlanarShape<ZVGraphicEllipse>>(page, "ZVGraphicEllipse", -1);
        shape->drawings = &shapeDrawings;
        return shape;
    }
    std::unique_ptr<ZVGraphicOrbital> MakeOrbital(Page* page, OrbitalClass c, ZVXOrbitalType kind) override
    {
        auto orbital = Made<TestOrbital>(page, ClassName(c), kind);
        orbital->orbitalType = kind;
        return orbital;
    }
    std::unique_ptr<ZVSymbol> MakeSymbol(Page* page, SymbolClass c, ZVXSymbolType kind) override
    {
        if (c == SymbolClass::kRelStereo)
            return Made<TestSymbolOf<ZVSymbolRelStereo>>(page, ClassName(c), kind);
        return Made<TestSymbol>(page, ClassName(c), kind);
    }
    std::unique_ptr<ZVCrossReference> MakeCrossReference(Page* page) override
    {
        return Made<TestTextOf<ZVCrossReference>>(page, "ZVCrossReference", -1);
    }
    inline std::unique_ptr<ZVFragment> MakeFragment(Page* page) override;
    inline std::unique_ptr<ZVGroup> MakeGroup(Page* page) override;
    std::unique_ptr<ZVArrow> MakeArrow(Page* page) override
    {
        auto arrow = Made<TestArrow>(page, "ZVArrow", -1);
        arrow->drawings = &shapeDrawings;
        return arrow;
    }
    std::unique_ptr<ZVSpline> MakeSpline(Page* page) override { return Made<TestSpline>(page, "ZVSpline", -1); }
    std::unique_ptr<ZVBioShapeBase> MakeBioShape(Page* page, BioShapeClass c, ZVXBioShapeType kind) override
    {
        return Made<TestGraphicOf<ZVBioShapeBase>>(page, ClassName(c), kind);
    }
    std::unique_ptr<ZVTLCPlate> MakeTLCPlate(Page* page) override { return Made<TestPlate>(page, "ZVTLCPlate", -1); }
    std::unique_ptr<ZVGEPPlate> MakeGEPPlate(Page* page) override { return Made<TestGelPlate>(page, "ZVGEPPlate", -1); }
    std::unique_ptr<ZVPlasmidMap> MakePlasmidMap(Page* page) override
    {
        return Made<TestPlasmidMap>(page, "ZVPlasmidMap", -1);
    }
    std::unique_ptr<ZVSequence> MakeSequence(Page* page) override
    {
        return Made<TestTextOf<ZVSequence>>(page, "ZVSequence", -1);
    }
    std::unique_ptr<ZVSpectrum> MakeSpectrum(Page* page) override
    {
        std::unique_ptr<TestSpectrum> spectrum = Made<TestSpectrum>(page, "ZVSpectrum", -1);
        spectrum->bounds = spectrumBounds;
        return spectrum;
    }
    std::unique_ptr<ZVTable> MakeTable(Page* page) override { return Made<TestTable>(page, "ZVTable", -1); }
    void SetSpectrumData(ZVSpectrum& spectrum, std::vector<double> data, double step, double firstX, int xUnit) override
    {
        auto& made = dynamic_cast<TestSpectrum&>(spectrum);
        made.data = std::move(data);
        made.step = step;
        made.firstX = firstX;
        made.xUnit = xUnit;
    }
    ZVObject::Rect spectrumBounds{0, 0, 10, 10};
    void SetAltGroupNodeFlag(ZVAtom& atom) override { altGroupNodes.push_back(&atom); }
    int ParseAltGroup(const ZVText&) override { return altGroupError; }
    int altGroupError = 0;
    std::vector<ZVAtom*> altGroupNodes;
    // The core molecule and derived table a group hands the double-bond ring rule.
    const vrMolecule* GetVrMolecule(const ZVGroupLikeThing& group) override
    {
        const auto found = groupMolecules.find(&group);
        return found == groupMolecules.end() ? nullptr : found->second;
    }
    const DerivedAtomBondTable* GetDerivedAtomBondTable(const ZVGroupLikeThing& group) override
    {
        const auto found = groupTables.find(&group);
        return found == groupTables.end() ? nullptr : found->second;
    }
    // The bonds each ring circle or curve marks as aromatic.
    void FindAromaticBonds(const ZVObject& drawing, const ZvSelection&, ZVObjectSet<ZVBond*>& bonds) override
    {
        const auto found = ringBonds.find(&drawing);
        if (found != ringBonds.end())
            bonds = found->second;
    }
    std::map<const ZVObject*, ZVObjectSet<ZVBond*>> ringBonds;
    std::map<const ZVGroupLikeThing*, const vrMolecule*> groupMolecules;
    std::map<const ZVGroupLikeThing*, const DerivedAtomBondTable*> groupTables;
    std::unique_ptr<ZVRLogic> MakeRLogic(Page* page) override
    {
        return Made<TestTextOf<ZVRLogic>>(page, "ZVRLogic", -1);
    }
    std::unique_ptr<ZVGeometry> MakeGeometry(Page* page, GeometryClass c, ZVXGeometricFeature feature) override
    {
        return Made<TestGeometry>(page, ClassName(c), feature);
    }
    std::unique_ptr<ZVConstraint> MakeConstraint(Page* page, ConstraintClass c, ZVXConstraintType kind) override
    {
        return Made<TestConstraint>(page, ClassName(c), kind);
    }

    template <class T>
    std::unique_ptr<T> Made(Page* page, const std::string& name, std::int32_t kind)
    {
        if (failNext) {
            failNext = false;
            throw std::runtime_error("construction failed");
        }
        auto object = std::make_unique<T>(page);
        object->madeAs = name;
        object->madeKind = kind;
        ++made;
        if (onMade)
            onMade(*object);
        return object;
    }

    bool failNext = false;
    int made = 0;
    int tagsMade = 0;
    // Runs for every object made here, before the caller sees it.
    std::function<void(ZVObject&)> onMade;
    // What the rectangles, ellipses and arrows made here drew.
    std::vector<ShapeDrawing> shapeDrawings;

    ~TestFactories() override;
};

inline std::shared_ptr<ChargeEffects> TestTools::MakeChargeEffects(const ZvSelection&) { return charges; }

inline std::unique_ptr<ZVFragment> TestFactories::MakeFragment(Page* page)
{
    return Made<TestFragment>(page, "ZVFragment", -1);
}

inline std::unique_ptr<ZVGroup> TestFactories::MakeGroup(Page* page) { return Made<TestGroup>(page, "ZVGroup", -1); }

inline std::unique_ptr<ZVStoichiometryGrid> TestReactions::MakeStoichiometryGrid(Page* page)
{
    auto grid = std::make_unique<TestObjectOf<ZVStoichiometryGrid>>(page);
    grid->madeAs = "ZVStoichiometryGrid";
    return grid;
}

// Element symbols of a small table, and label parses by label text: a label whose text has a
// script gets a derived parser with that structure.
class TestLabels : public ZvTextObjectService {
public:
    // Captions come from makeCaption; without it the empty slot's error.
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText* model) override
    {
        if (!makeCaption)
            return ZvTextObjectService::MakeCaptionText(page, model);
        return makeCaption(page, model);
    }
    std::function<std::unique_ptr<ZVText>(Page*, const ZVText*)> makeCaption;
    // The caption goes to the point; each call is recorded.
    void SetTitleDefaults(ZVText& text, const qk::PointTemplate3D<double>& point) override
    {
        text.SetPos(point);
        titleDefaults.emplace_back(&text, point);
    }
    std::vector<std::pair<ZVText*, qk::PointTemplate3D<double>>> titleDefaults;
    // The switch of chemical reading, recorded and applied to the setting alone.
    void SetInterpretChemically(const ZvSelection& selection, bool on) override
    {
        interpretChemically.push_back(on);
        for (const auto* set : {&selection.RefreshCachedTitles(), &selection.RefreshCachedAtomLabels()})
            for (ZVText* text : *set)
                text->SetDrawSetting(kZVXProp_InterpretChemically, ZVVariant(on));
    }
    std::vector<bool> interpretChemically;
    void ColorMenuID(Document* document, const ZVColor& color) override { colored.emplace_back(document, color); }
    std::vector<std::pair<Document*, ZVColor>> colored;
    std::int16_t GetGenericFile() override
    {
        ++genericFileLoads;
        return 0;
    }
    int genericFileLoads = 0;
    // The caption editor asks whether a text may be edited, and whether a chemical property display
    // took over the refusal.
    bool IsTextEditable(const ZVText&) override { return textEditable; }
    bool AskUserToMakeEditable(ZVText&) override
    {
        ++editableAsks;
        return showsChemicalProperty;
    }
    bool textEditable = true;
    bool showsChemicalProperty = false;
    int editableAsks = 0;
    void SetTextJust(ZVText& text, int justification) override { justified.emplace_back(&text, justification); }
    std::vector<std::pair<ZVText*, int>> justified;
    int FindElement(const std::string& text, int* length) override
    {
        int best = 0;
        int bestLength = 0;
        for (const auto& [number, symbol] : kSymbols)
            if (static_cast<int>(symbol.size()) > bestLength && text.compare(0, symbol.size(), symbol) == 0) {
                best = number;
                bestLength = static_cast<int>(symbol.size());
            }
        *length = bestLength;
        return best;
    }
    std::string ElementSymbol(int number) override
    {
        const auto found = kSymbols.find(number);
        return found == kSymbols.end() ? "?" : found->second;
    }
    LabelParser* ParseLabel(ZVText& label, ZVAtom&) override
    {
        ++parses;
        auto* text = dynamic_cast<TestText*>(&label);
        const auto script = scripts.find(label.GetText());
        if (text == nullptr || script == scripts.end())
            return nullptr;
        text->parser = std::make_unique<TestDerivedLabel>(script->second, label.GetText());
        return text->parser.get();
    }
    // A copy of the model's text and runs (an empty text without one).
    inline std::unique_ptr<ZVText> MakeLabelText(Page* page, const ZVText* model) override;
    int CountValences(int element, int charge) override
    {
        const auto found = valences.find({element, charge});
        return found == valences.end() ? 1 : found->second;
    }
    bool GetNickname(const std::string& text, const ZVXDocument** content, const AtomBondTable** table) override
    {
        const auto found = nicknames.find(text);
        *content = found != nicknames.end() ? found->second.get() : nullptr;
        const auto tabled = nicknameTables.find(text);
        *table = tabled != nicknameTables.end() ? &tabled->second : nullptr;
        return found != nicknames.end() || tabled != nicknameTables.end();
    }
    // Captions parse by script like labels.
    LabelParser* ParseCaption(ZVText& caption) override
    {
        auto* text = dynamic_cast<TestText*>(&caption);
        const auto script = scripts.find(caption.GetText());
        if (text == nullptr || script == scripts.end())
            return nullptr;
        text->parser = std::make_unique<TestDerivedLabel>(script->second, caption.GetText());
        return text->parser.get();
    }
    // Nickname structures as atom-bond tables, by name.
    std::map<std::string, AtomBondTable> nicknameTables;
    LabelParserContracted* ContractLabelParser(ZVText& label, ZVAtom&, const ZVObjectSet<ZVObject*>& objects,
                                               const AtomBondTable* table,
                                               const LabelParserContracted::ECMap& map) override
    {
        auto* text = dynamic_cast<TestText*>(&label);
        if (text == nullptr)
            return nullptr;
        auto parser = std::make_unique<TestContractedLabel>();
        parser->objects = objects;
        parser->owned = true;
        parser->table = table;
        parser->map = map;
        for (ZVObject* object : objects)
            if (auto* atom = dynamic_cast<ZVAtom*>(object); atom != nullptr && atom->IsAttachmentPoint())
                parser->points.push_back(atom);
        text->parser = std::move(parser);
        return static_cast<TestContractedLabel*>(text->parser.get());
    }
    void SetStylesForAminoAcids(ZVText& label) override { styledResidues.push_back(&label); }
    // Nickname structures by name (a null document: a nickname without content).
    std::map<std::string, std::unique_ptr<ZVXDocument>> nicknames;
    std::vector<const ZVText*> styledResidues;
    std::map<std::string, ScriptedStructure> scripts;
    // Elements with several valences, by element and charge (every other has one).
    std::map<std::pair<int, int>, int> valences = {{{15, 0}, 2}, {{16, 0}, 3}, {{7, 0}, 2}};
    int parses = 0;
    int labelsMade = 0;
    // Runs for every label made.
    std::function<void(TestText&)> onLabelMade;

private:
    inline static const std::map<int, std::string> kSymbols = {{1, "H"},   {6, "C"},   {7, "N"},  {8, "O"},
                                                               {9, "F"},   {11, "Na"}, {15, "P"}, {16, "S"},
                                                               {17, "Cl"}, {35, "Br"}, {80, "Hg"}};

public:
    ~TestLabels() override;
};

inline std::unique_ptr<ZVText> TestLabels::MakeLabelText(Page* page, const ZVText* model)
{
    ++labelsMade;
    auto label = std::make_unique<TestText>(page);
    if (model != nullptr) {
        label->text = model->GetText();
        label->styles = model->GetStyles();
    }
    if (onLabelMade)
        onLabelMade(*label);
    return label;
}

// An object that fills its bounds in its colour when drawn as PostScript (set drawsGraphic).
class FilledBox : public TestObject {
public:
    using TestObject::TestObject;
    void DrawGraphicPS(PostScriptSink* sink) const override
    {
        const Rect& b = bounds;
        sink->PScolor(GetColor());
        sink->PSpoly(GetScale(),
                     {Point(b.left, b.top, 0), Point(b.right, b.top, 0), Point(b.right, b.bottom, 0),
                      Point(b.left, b.bottom, 0)},
                     true);
        sink->Fill();
    }

    ~FilledBox() override;
};

}  // namespace testbed

#pragma once
// The test bed of the app model: a document, selections, objects, tags, groups and a PostScript
// sink that record what is asked of them, and doubles for every service slot the model calls.
// Header-only, with no test framework in it, so that tests and benchmarks of every app layer
// can use it; later issues extend it.
//
//   TestServices services;                 // installs the doubles, puts the old ones back
//   TestDocument document;                 // the built-in default settings
//   Page& page = document.NewPage();
//   auto* object = Make<TestObject>(page); // made on the page and added with a fresh id

#include "AnalysisError.h"
#include "CMultiCenterNode.h"
#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "SequenceHandler.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZVPlateBase.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvServices.h"
#include "ZvShellService.h"
#include "ZvStatusStyle.h"
#include "ZvTextLayoutService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
        : m_slot(slot), m_previous(slot.Install(std::move(provider)))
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
inline std::map<std::string, ZVVariant> DefaultPreferenceValues()
{
    std::map<std::string, ZVVariant> values = {
        {"currentThemeName", ZVVariant("ZelvaneThemeID")},
        {"infoOrigin", ZVVariant(0)},
        {"prefUnit", ZVVariant(1)},
        {"tolerance", ZVVariant(5)},
        {"analyzeDecimals", ZVVariant(2)},
        {"tiffColor", ZVVariant(4)},
        {"tiffCompression", ZVVariant(5)},
        {"tiffResolution", ZVVariant(300)},
        {"epsColor", ZVVariant(1)},
        {"epsResolution", ZVVariant(300)},
        {"pngResolution", ZVVariant(300)},
        {"openFormat", ZVVariant(0)},
        {"openTool", ZVVariant(0)},
        {"saveFormat", ZVVariant(0)},
        {"autoSaveMinutes", ZVVariant(5.0)},
        {"INTLFontName", ZVVariant("")},
        {"tableRowsDefault", ZVVariant(2)},
        {"tableColsDefault", ZVVariant(2)},
        {"textFileEOL", ZVVariant(1)},
        {"graphicsOutputBorder", ZVVariant(40.0)},
        {"nmrHSolvent", ZVVariant(1)},
        {"nmrHFrequency", ZVVariant(300)},
        {"tlcLanesDefault", ZVVariant(3)},
        {"expandGenericMaxNumMols", ZVVariant(500)},
        {"customInstallation", ZVVariant("")},
        {"basePairsDefault", ZVVariant(1000000)},
        {"splineSmoothing", ZVVariant(60.0)},
        {"splinePrecision", ZVVariant(3.0)},
        {"shadowRatio", ZVVariant(0.25)},
        {"fragmentationMode", ZVVariant(1)},
        {"hotlinkBaseURL", ZVVariant("https://hotlink.invalid/hotlink1.0/")},
        {"sciFinderProxyURL", ZVVariant("")},
    };
    const char* const on[] = {
        "putPSHeader", "putStructure", "printBGColor", "lblOptReturn", "autoLasso", "autoLabels", "putSketch",
        "putZVX", "showAttachRank", "autoRxnMap", "showRxnIndViewOnly", "showChemicalWarnings",
        "warnAboutDataLoss", "gifAntialiased", "paginatePDFs", "embedMetadataInPDFs", "displayAntialiased",
        "useAntialiasedMetafiles", "checkFileExtensionsWhenLaunching", "nmrHSystemData", "nmrHUserData",
        "nmrCSystemData", "enableSequenceEdit", "openingStationeryChangesDefault", "rectifyHydrogens",
        "tryToCapitalizeLabels", "includeStereoParens", "labelOnExpand", "fragmentationAutoUpdate",
        "fragmentationSpectrum", "showWarnValence", "showWarnParens", "showWarnIsotopes", "showWarnStrayBonds",
        "showWarnStrayAtoms", "showWarnUndefinedStereo", "showWarnAmbigStereo", "showWarnStereoBtw",
        "showWarnLinearAtoms", "showWarnMisc", "pastePropertyFormula", "pastePropertyExactMass",
        "pastePropertyMolWt", "pastePropertyAnalysis", "pastePropertyMOverZ",
        "pasteChemicalPropertyBoilingPoint", "pasteChemicalPropertyMeltingPoint",
        "pasteChemicalPropertyCriticalTemperature", "pasteChemicalPropertyCriticalVolume",
        "pasteChemicalPropertyCriticalPressure", "pasteChemicalPropertyGibbsEnergy",
        "pasteChemicalPropertyLogP", "pasteChemicalPropertyLogS", "pasteChemicalPropertyMR",
        "pasteChemicalPropertyHenrysLaw", "pasteChemicalPropertyHeatOfFormation", "pasteChemicalPropertyPSA",
        "pasteChemicalPropertyRUdeD", "pasteChemicalPropertyCMR", "pasteChemicalPropertyPKA", "fixedLength",
        "fixedAngle", "fragmentationHighlightTypeMass", "fragmentationHighlightTypeFormula",
        "fragmentationHighlightTypeFragment", "fragmentationHighlightTypeIsotopes"};
    const char* const off[] = {
        "slideGuides", "drawFooter", "ttlOptReturn", "checkCopy", "showRxnMap", "showRxnMapViewOnly",
        "showStereoViewOnly", "suppressWideStereo", "saveZVXAsBase64", "useOpenFormat", "useDocsDirectory",
        "useSaveFormat", "autoSave", "promptForComment", "showXHair", "showRulers", "gifTransparent",
        "psPreviewUsesWMF", "psPreviewUsesTIFF", "useInPlaceEditiong", "showRxnInterpretation",
        "expandGenericCleanGeneratedMols", "putPostScript", "saveTIFFWithZVX", "saveEPSWithZVX",
        "saveMolFileWithZVX", "splitters", "sproutRingsInsteadOfSpiro", "autoMarkRegion",
        "disablePerspectiveStereoPerception", "dragAndDrop", "disableLonePairDiradicals"};
    for (const char* key : on)
        values.emplace(key, ZVVariant(true));
    for (const char* key : off)
        values.emplace(key, ZVVariant(false));
    return values;
}

class TestPreferences : public ZvPreferenceService {
public:
    bool GetPrefBool(const char* key) override
    {
        const auto found = values.find(key);
        return found != values.end() && found->second.AsBool();
    }
    std::map<std::string, ZVVariant> values = DefaultPreferenceValues();
};

class TestShell : public ZvShellService {
public:
    void App_InvalMenus() override { ++menuInvalidations; }
    void ModifiedRect(CwDocument&, const PixelRect& rect) override { modifiedRects.push_back(rect); }
    void SetModified(Document&) override { ++modifications; }
    int menuInvalidations = 0;
    int modifications = 0;
    std::vector<PixelRect> modifiedRects;
};

class TestPlatform : public ZvPlatformService {
public:
    void WatchCursorTimer_Tick() override { ++watchCursorTicks; }
    void InvalRect(CwPortBase& port, const PixelRect& rect) override { invalidated.emplace_back(&port, rect); }
    int watchCursorTicks = 0;
    std::vector<std::pair<CwPortBase*, PixelRect>> invalidated;
};

class TestView : public ZvViewService {
public:
    void NeedToValidateObjects() override { ++validationRequests; }
    void SetMySize(Document&) override { ++resizes; }
    int validationRequests = 0;
    int resizes = 0;
};

class TestStatusStyle : public ZvStatusStyle {
public:
    void Invalidate() const override { ++invalidations; }
    mutable int invalidations = 0;
};

class TestTextLayout : public ZvTextLayoutService {
public:
    std::unique_ptr<ZvStatusStyle> MakeStatusStyle(const Page&, bool, bool) override
    {
        return std::make_unique<TestStatusStyle>();
    }
};

// Clears the lasso as the tools do: every object of the page not deleted is unlassoed.
class TestTools : public ZvToolService {
public:
    void NothingLassoed(Page& page) override
    {
        ++lassoClears;
        const ZVOrderedObjects objects = page.GetObjects();
        for (ZVObject* object : objects)
            if (!object->IsDeleted())
                object->SetLassoed(false);
    }
    void ChangeBondOnTree(Page&, ZVBond* bond, bool add) override { bondIndexChanges.emplace_back(bond, add); }
    void AddNewObject(Document& document, ZVObject* object) override { document.NewObjects().insert(object); }
    int lassoClears = 0;
    std::vector<std::pair<ZVBond*, bool>> bondIndexChanges;
};

// ---- selections ----

// Counts what is dropped; the ordered objects are the page's objects on the page (or the
// lassoed ones), re-read after every invalidation.
template <class Base>
class TestSelectionOf : public Base {
public:
    TestSelectionOf(const Page& page, bool lassoedOnly) : m_page(page), m_lassoedOnly(lassoedOnly) {}

    void Invalidate() const override
    {
        ++invalidations;
        m_cached = false;
    }
    void InvalidateChemistry() const override { ++chemistryInvalidations; }
    void InvalidateAnalyzer() const override { ++analyzerInvalidations; }
    void InvalidateChargeEffects() const override { ++chargeInvalidations; }
    const ZVOrderedObjects& RefreshCachedOrderedObjects() const override
    {
        if (!m_cached) {
            m_ordered.clear();
            for (ZVObject* object : m_page.GetObjects())
                if (!m_lassoedOnly || object->IsAnythingLassoed())
                    m_ordered.insert(object);
            m_cached = true;
        }
        return m_ordered;
    }

    mutable int invalidations = 0;
    mutable int chemistryInvalidations = 0;
    mutable int analyzerInvalidations = 0;
    mutable int chargeInvalidations = 0;

private:
    const Page& m_page;
    bool m_lassoedOnly;
    mutable bool m_cached = false;
    mutable ZVOrderedObjects m_ordered;
};

class TestLassoedOnly : public TestSelectionOf<ZvLassoedOnly> {
public:
    TestLassoedOnly(const Page& page) : TestSelectionOf(page, true) {}
    void InvalidateLassoRect() const override { ++lassoRectInvalidations; }
    mutable int lassoRectInvalidations = 0;
};

class TestAllObjects : public TestSelectionOf<ZvAllObjects> {
public:
    TestAllObjects(const Page& page) : TestSelectionOf(page, false) {}
};

inline TestLassoedOnly& Lassoed(const Page& page) { return static_cast<TestLassoedOnly&>(page.LassoedOnly()); }
inline TestAllObjects& AllOf(const Page& page) { return static_cast<TestAllObjects&>(page.AllObjects()); }
inline TestStatusStyle& LassoedStyle(const Page& page)
{
    return static_cast<TestStatusStyle&>(page.LassoedStatusStyle());
}

class TestSelections : public ZvSelectionService {
public:
    std::unique_ptr<ZvLassoedOnly> MakeLassoedOnly(const Page& page, bool) override
    {
        return std::make_unique<TestLassoedOnly>(page);
    }
    std::unique_ptr<ZvAllObjects> MakeAllObjects(const Page& page, bool) override
    {
        return std::make_unique<TestAllObjects>(page);
    }
    // For documents other than TestDocument: a step is kept unless recording is suspended.
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override
    {
        if (!document.IsUndoDisabled())
            steps.push_back(std::move(step));
    }
    std::vector<std::unique_ptr<UndoCommand>> steps;
};

class TestReactions : public ZvReactionService {
public:
    void DisposeReactionMappings(Page& page) override
    {
        ++disposals;
        page.SetReactionMappings(nullptr);
    }
    int disposals = 0;
};

// Installs a double in every slot the model calls and puts the previous providers back.
class TestServices {
public:
    TestServices()
        : preferences(std::make_shared<TestPreferences>()), shell(std::make_shared<TestShell>()),
          platform(std::make_shared<TestPlatform>()), view(std::make_shared<TestView>()),
          textLayout(std::make_shared<TestTextLayout>()), tools(std::make_shared<TestTools>()),
          selections(std::make_shared<TestSelections>()), reactions(std::make_shared<TestReactions>()),
          m_preferences(ZvServices::Preferences(), preferences), m_shell(ZvServices::Shell(), shell),
          m_platform(ZvServices::Platform(), platform), m_view(ZvServices::View(), view),
          m_textLayout(ZvServices::TextLayout(), textLayout), m_tools(ZvServices::Tools(), tools),
          m_selections(ZvServices::Selection(), selections), m_reactions(ZvServices::Reactions(), reactions)
    {
    }

    std::shared_ptr<TestPreferences> preferences;
    std::shared_ptr<TestShell> shell;
    std::shared_ptr<TestPlatform> platform;
    std::shared_ptr<TestView> view;
    std::shared_ptr<TestTextLayout> textLayout;
    std::shared_ptr<TestTools> tools;
    std::shared_ptr<TestSelections> selections;
    std::shared_ptr<TestReactions> reactions;

private:
    ScopedService<ZvPreferenceService> m_preferences;
    ScopedService<ZvShellService> m_shell;
    ScopedService<ZvPlatformService> m_platform;
    ScopedService<ZvViewService> m_view;
    ScopedService<ZvTextLayoutService> m_textLayout;
    ScopedService<ZvToolService> m_tools;
    ScopedService<ZvSelectionService> m_selections;
    ScopedService<ZvReactionService> m_reactions;
};

// ---- document ----

// The built-in default document settings.
inline std::map<ZVXDatumID, ZVVariant> DefaultDocumentSettings(bool autoLabels = true)
{
    const auto tag = [](int value) { return static_cast<ZVXDatumID>(value); };
    std::map<ZVXDatumID, ZVVariant> settings = {
        {kZVXProp_LabelStyleFont, ZVVariant(21)},
        {kZVXProp_LabelStyleSize, ZVVariant(10 * kScreenScale)},
        {kZVXProp_LabelStyleFace, ZVVariant(96)},
        {kZVXProp_CaptionStyleFont, ZVVariant(20)},
        {kZVXProp_CaptionStyleSize, ZVVariant(12 * kScreenScale)},
        {kZVXProp_CaptionStyleFace, ZVVariant(0)},
        {kZVXProp_LineWidth, ZVVariant(20.0)},
        {kZVXProp_BoldWidth, ZVVariant(80.0)},
        {kZVXProp_BondLength, ZVVariant(600.0)},
        {kZVXProp_BondSpacing, ZVVariant(0.12)},
        {kZVXProp_BondSpacingAbs, ZVVariant(72)},
        {tag(0x082F), ZVVariant(0)},  // BondSpacingType
        {kZVXProp_ChainAngle, ZVVariant(120)},
        {kZVXProp_MarginWidth, ZVVariant(40.0)},
        {kZVXProp_HashSpacing, ZVVariant(54.00000000000001)},
        {kZVXProp_FractionalWidths, ZVVariant(true)},
        {kZVXProp_InterpretChemically, ZVVariant(true)},
        {kZVXProp_LabelJustification, ZVVariant(autoLabels ? 5 : 6)},
        {kZVXProp_CaptionJustification, ZVVariant(0)},
        {kZVXProp_AminoAcidTermini, ZVVariant(1)},
        {kZVXProp_ShowSequenceTermini, ZVVariant(true)},
        {kZVXProp_ShowSequenceBonds, ZVVariant(true)},
        {kZVXProp_ResidueWrapCount, ZVVariant(40)},
        {kZVXProp_ResidueBlockCount, ZVVariant(10)},
        {kZVXProp_ResidueZigZag, ZVVariant(true)},
        {kZVXProp_NumberResidueBlocks, ZVVariant(false)},
        {kZVXProp_LabelLineHeight, ZVVariant(0)},
        {kZVXProp_CaptionLineHeight, ZVVariant(1)},
        {kZVXProp_ShowAtomQuery, ZVVariant(true)},
        {kZVXProp_ShowAtomStereo, ZVVariant(false)},
        {kZVXProp_ShowAtomEnhancedStereo, ZVVariant(true)},
        {kZVXProp_ShowAtomNumber, ZVVariant(false)},
        {kZVXProp_ShowResidueID, ZVVariant(false)},
        {kZVXProp_ShowBondQuery, ZVVariant(true)},
        {kZVXProp_ShowBondRxn, ZVVariant(true)},
        {kZVXProp_ShowBondStereo, ZVVariant(false)},
        {kZVXProp_ShowTerminalCarbonLabels, ZVVariant(false)},
        {kZVXProp_ShowNonTerminalCarbonLabels, ZVVariant(false)},
        {kZVXProp_HideImplicitHydrogens, ZVVariant(false)},
        {tag(0x0BB2), ZVVariant(true)},  // ChemicalPropertyIsActive
        {kZVXProp_BackgroundColor, ZVVariant(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}))},
        {kZVXProp_ForegroundColor, ZVVariant(ZVColor(RGBColor{0, 0, 0}))},
    };
    const char* const prefixes[] = {
        "", "Chemical Formula: ", "Exact Mass: ", "Molecular Weight: ", "m/z: ", "Elemental Analysis: ",
        "Boiling Point: ", "Melting Point: ", "Critical Temp: ", "Critical Pres: ", "Critical Vol: ",
        "Gibbs Energy: ", "Log P: ", "MR: ", "Henry's Law: ", "Heat of Form: ", "tPSA: ", "RUdeD: ", "CMR: ",
        "LogS: ", "pKa: "};
    int key = kZVXProp_Kelmiro_First;
    for (const char* prefix : prefixes)
        settings.emplace(tag(key++), ZVVariant(prefix));
    return settings;
}

// A document without a window whose undo steps, modifications and redraw rectangles are
// recorded instead of reaching the undo core and the shell.
class TestDocument : public Document {
public:
    TestDocument() { Settings() = DefaultDocumentSettings(); }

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
    std::vector<PixelRect> modifiedRects;
    int modifications = 0;
    int resizes = 0;
};

// ---- objects ----

// An object of any kind whose answers tests set: bounds, position, what it draws, and the
// capability switches that subclasses override. It counts invalidations and records its
// drawing passes in a log that tests may share with a sink.
template <class Base>
class TestObjectOf : public Base {
public:
    explicit TestObjectOf(Page* page) : Base(page) {}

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
        if (Page* page = this->GetPage()) {
            if constexpr (std::is_base_of_v<ZVBond, Base>)
                Erase(page->Bonds());
            if constexpr (std::is_base_of_v<ZVAtom, Base>)
                Erase(page->Atoms());
            if constexpr (std::is_base_of_v<ZVArrow, Base>)
                Erase(page->Arrows());
            if constexpr (std::is_base_of_v<ZVGeometry, Base>)
                Erase(page->Geometries());
            if constexpr (std::is_base_of_v<ZVConstraint, Base>)
                Erase(page->Constraints());
            if constexpr (std::is_base_of_v<ZVGroupLikeThing, Base>)
                Erase(page->Groups());
        }
    }
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void Select() override {}
    void SetPaletteTool() const override {}
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    void AddToPage(Page& page) override
    {
        if constexpr (std::is_base_of_v<ZVBond, Base>)
            page.InsertObject(static_cast<ZVBond*>(this));
        else if constexpr (std::is_base_of_v<ZVGeometry, Base>)
            page.InsertObject(static_cast<ZVGeometry*>(this));
        else if constexpr (std::is_base_of_v<ZVGroupLikeThing, Base>)
            page.InsertObject(static_cast<ZVGroupLikeThing*>(this));
        else
            page.InsertObjectCommon(this);
    }

    bool IsSubselectable(const SubIndex&) const override { return subselectable; }
    bool CanBeInFragment() const override { return canBeInFragment; }
    bool DrawWithGraphic() const override { return drawsGraphic; }
    void Invalidate() const override
    {
        if (this->IsValid())
            ++invalidations;
        Base::Invalidate();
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
    Point position;
    bool subselectable = false;
    bool canBeInFragment = false;
    bool drawsGraphic = false;
    std::vector<std::string>* drawLog = nullptr;
    mutable int invalidations = 0;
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
        Page& page = *this->GetPage();
        if constexpr (std::is_base_of_v<ZVBond, Base>)
            page.Bonds().push_back(this);
        if constexpr (std::is_base_of_v<ZVAtom, Base>)
            page.Atoms().push_back(this);
        if constexpr (std::is_base_of_v<ZVArrow, Base>)
            page.Arrows().push_back(this);
        if constexpr (std::is_base_of_v<ZVGeometry, Base>)
            page.Geometries().push_back(this);
        if constexpr (std::is_base_of_v<ZVConstraint, Base>)
            page.Constraints().push_back(this);
        if constexpr (std::is_base_of_v<ZVGroupLikeThing, Base>)
            page.Groups().push_back(this);
        if constexpr (std::is_base_of_v<ZVTable, Base>)
            page.Tables().push_back(this);
        if constexpr (std::is_base_of_v<ZVTLCPlate, Base>)
            page.TLCPlates().push_back(this);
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
using TestAtom = TestObjectOf<ZVAtom>;
using TestBond = TestObjectOf<ZVBond>;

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

    std::string text;
    std::vector<CaptionStyleElement> styles;
    std::unique_ptr<LabelParser> parser;
    int parserClears = 0;
};

using TestText = TestTextOf<ZVText>;

// A tag of a kind, attached to its owner by Attach; records how its owner moved.
class TestTag : public TestTextOf<ZVObjectTag> {
public:
    TestTag(Page* page, std::string kind) : TestTextOf(page), kind(std::move(kind)) {}

    // Made on the owner's page and put into the owner's tags (which own it).
    template <class Owner>
    static TestTag* Attach(Owner& owner, std::string kind, std::string text = "tag")
    {
        auto* tag = new TestTag(owner.GetPage(), std::move(kind));
        tag->text = std::move(text);
        return owner.AttachTag(tag);
    }

    const std::string& GetName() const override { return kind; }
    ZVObject* GetOwner() const override { return owner; }
    void SetOwner(ZVObject* newOwner) override { owner = newOwner; }
    void FlippedParent(FlipType type) override { flips.push_back(type); }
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
    ZVGroupLikeThing* GetIntegralGroup() const override
    {
        return integral ? const_cast<TestGroupOf*>(this) : nullptr;
    }
    void GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool) const override
    {
        objects->insert(members.begin(), members.end());
    }
    void ChemistryChanged() override
    {
        ++chemistryChanges;
        TestObjectOf<Base>::ChemistryChanged();
    }

    ZVObjectSet<ZVObject*> members;
    std::vector<std::pair<ZVObject*, bool>> lassoNotices;
    bool integral = false;
    int memberClears = 0;
    int chemistryChanges = 0;
};

using TestGroup = TestGroupOf<ZVGroup>;
using TestFragment = TestGroupOf<ZVFragment>;

// An arrow joining two objects by id.
class TestArrow : public TestObjectOf<ZVArrow> {
public:
    using TestObjectOf::TestObjectOf;
    std::int32_t GetArrowSource() const override { return source; }
    std::int32_t GetArrowTarget() const override { return target; }
    std::int32_t source = -1;
    std::int32_t target = -1;
};

// Geometry objects and constraints over basis objects.
template <class Base>
class TestBasisOf : public TestObjectOf<Base> {
public:
    using TestObjectOf<Base>::TestObjectOf;
    const std::vector<ZVObject*>& GetBasisObjects() const override { return basis; }
    void RemoveBasisObject(ZVObject* object) override
    {
        basis.erase(std::remove(basis.begin(), basis.end(), object), basis.end());
    }
    std::vector<ZVObject*> basis;
};

using TestGeometry = TestBasisOf<ZVGeometry>;
using TestConstraint = TestBasisOf<ZVConstraint>;

// A table whose edges and cell pages tests set (the cell pages are the test's).
class TestTable : public TestObjectOf<ZVTable> {
public:
    using TestObjectOf::TestObjectOf;
    const std::vector<double>& GetColumnEdges() const override { return columnEdges; }
    const std::vector<double>& GetRowEdges() const override { return rowEdges; }
    const std::vector<Page*>& GetCellPages() const override { return cellPages; }
    std::vector<double> columnEdges;
    std::vector<double> rowEdges;
    std::vector<Page*> cellPages;
};

class TestPlateItem : public PlateItemBase {
public:
    explicit TestPlateItem(std::int32_t id) : id(id) {}
    std::int32_t GetID() const override { return id; }
    std::int32_t id;
};

class TestLane : public PlateLane {
public:
    explicit TestLane(std::int32_t id) : id(id) {}
    std::int32_t GetID() const override { return id; }
    const std::vector<PlateItemBase*>& GetItems() const override { return items; }
    std::int32_t id;
    std::vector<PlateItemBase*> items;
};

// A TLC plate whose lanes tests set (the lanes are the test's).
class TestPlate : public TestObjectOf<ZVTLCPlate> {
public:
    using TestObjectOf::TestObjectOf;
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
};

// A chemical property text that records what it is told; onRemove runs on each removal.
class TestChemicalProperty : public ZVChemicalProperty {
public:
    void RemoveBasisObject(ZVObject* object) override
    {
        removed.push_back(object);
        if (onRemove)
            onRemove();
    }
    void Dispose() override { ++disposals; }
    std::vector<ZVObject*> removed;
    std::function<void()> onRemove;
    int disposals = 0;
};

class TestSequenceHandler : public SequenceHandler {
public:
    ZVAtom* GetActiveSequenceResidue() const override { return active; }
    void SetActiveSequenceResidue(ZVAtom* residue) override { active = residue; }
    ZVAtom* active = nullptr;
};

// Counts its instances, so that tests see multi-centre nodes deleted.
class TestMultiCenterNode : public CMultiCenterNode {
public:
    explicit TestMultiCenterNode(int& alive) : m_alive(alive) { ++m_alive; }
    ~TestMultiCenterNode() override { --m_alive; }

private:
    int& m_alive;
};

// ---- PostScript ----

class RecordingPsSink : public PostScriptSink {
public:
    void PSEnter() override { log.push_back("enter"); }
    void PSExit() override { log.push_back("exit"); }
    bool IsNonGraphicPostScript() const override { return nonGraphic; }
    std::vector<std::string> log;
    bool nonGraphic = false;
};

// A drawing port for tests that only pass one along: the model never looks into a port, it
// hands it to the platform layer.
inline CwPortBase* TestPort()
{
    static int token;
    return reinterpret_cast<CwPortBase*>(&token);
}

} // namespace testbed

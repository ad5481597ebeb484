// The out-of-line members of the test bed's doubles. Each polymorphic double's destructor is its
// key function, so that its vtable and the virtual members it names are compiled once, here, and
// not again in every test unit that includes the header.

#include "AppModelTestBed.h"

namespace testbed {

// Builds a new map on each call. TestPreferences takes one as its initial values, so a test can
// change its own copy without touching another's. Numbers and strings go in first, then the two
// lists of switches.
std::map<std::string, ZVVariant> DefaultPreferenceValues()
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
    // Switches that start as true. GetPrefBool finds a key by its exact characters and answers
    // false for one it does not find, so a key spelled differently from the caller's reads as off.
    const char* const on[] = {"putPSHeader",
                              "putStructure",
                              "printBGColor",
                              "lblOptReturn",
                              "autoLasso",
                              "autoLabels",
                              "putSketch",
                              "putZVX",
                              "showAttachRank",
                              "autoRxnMap",
                              "showRxnIndViewOnly",
                              "showChemicalWarnings",
                              "warnAboutDataLoss",
                              "gifAntialiased",
                              "paginatePDFs",
                              "embedMetadataInPDFs",
                              "displayAntialiased",
                              "useAntialiasedMetafiles",
                              "checkFileExtensionsWhenLaunching",
                              "nmrHSystemData",
                              "nmrHUserData",
                              "nmrCSystemData",
                              "enableSequenceEdit",
                              "openingStationeryChangesDefault",
                              "rectifyHydrogens",
                              "tryToCapitalizeLabels",
                              "includeStereoParens",
                              "labelOnExpand",
                              "fragmentationAutoUpdate",
                              "fragmentationSpectrum",
                              "showWarnValence",
                              "showWarnParens",
                              "showWarnIsotopes",
                              "showWarnStrayBonds",
                              "showWarnStrayAtoms",
                              "showWarnUndefinedStereo",
                              "showWarnAmbigStereo",
                              "showWarnStereoBtw",
                              "showWarnLinearAtoms",
                              "showWarnMisc",
                              "pastePropertyFormula",
                              "pastePropertyExactMass",
                              "pastePropertyMolWt",
                              "pastePropertyAnalysis",
                              "pastePropertyMOverZ",
                              "pasteChemicalPropertyBoilingPoint",
                              "pasteChemicalPropertyMeltingPoint",
                              "pasteChemicalPropertyCriticalTemperature",
                              "pasteChemicalPropertyCriticalVolume",
                              "pasteChemicalPropertyCriticalPressure",
                              "pasteChemicalPropertyGibbsEnergy",
                              "pasteChemicalPropertyLogP",
                              "pasteChemicalPropertyLogS",
                              "pasteChemicalPropertyMR",
                              "pasteChemicalPropertyHenrysLaw",
                              "pasteChemicalPropertyHeatOfFormation",
                              "pasteChemicalPropertyPSA",
                              "pasteChemicalPropertyRUdeD",
                              "pasteChemicalPropertyCMR",
                              "pasteChemicalPropertyPKA",
                              "fixedLength",
                              "fixedAngle",
                              "fragmentationHighlightTypeMass",
                              "fragmentationHighlightTypeFormula",
                              "fragmentationHighlightTypeFragment",
                              "fragmentationHighlightTypeIsotopes"};
    const char* const off[] = {"slideGuides",
                               "drawFooter",
                               "ttlOptReturn",
                               "checkCopy",
                               "showRxnMap",
                               "showRxnMapViewOnly",
                               "showStereoViewOnly",
                               "suppressWideStereo",
                               "saveZVXAsBase64",
                               "useOpenFormat",
                               "useDocsDirectory",
                               "useSaveFormat",
                               "autoSave",
                               "promptForComment",
                               "showXHair",
                               "showRulers",
                               "gifTransparent",
                               "psPreviewUsesWMF",
                               "psPreviewUsesTIFF",
                               "useInPlaceEditiong",
                               "showRxnInterpretation",
                               "expandGenericCleanGeneratedMols",
                               "putPostScript",
                               "saveTIFFWithZVX",
                               "saveEPSWithZVX",
                               "saveMolFileWithZVX",
                               "splitters",
                               "sproutRingsInsteadOfSpiro",
                               "autoMarkRegion",
                               "disablePerspectiveStereoPerception",
                               "dragAndDrop",
                               "disableLonePairDiradicals"};
    // emplace leaves an existing key alone, so a name that also stood in the table above would
    // keep its value there, and a name in both lists would stay true.
    for (const char* key : on)
        values.emplace(key, ZVVariant(true));
    for (const char* key : off)
        values.emplace(key, ZVVariant(false));
    return values;
}

// TestDocument's constructor assigns the result to its Settings(), with autoLabels at its default
// of true. The flag changes one entry, the label justification, which is 5 with it and 6 without.
std::map<ZVXDatumID, ZVVariant> DefaultDocumentSettings(bool autoLabels)
{
    const auto tag = [](int value) { return static_cast<ZVXDatumID>(value); };
    // The bond entries agree with one another: 0.12 times the length of 600 is 72, so changing
    // only one of BondLength, BondSpacing and BondSpacingAbs ends that agreement. The two style
    // sizes are multiplied by kScreenScale; the other numbers are entered as they are.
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
    // The position in this list decides the key: the text at index i goes to
    // kZVXProp_Kelmiro_First + i. The empty text is at 0, "Chemical Formula: " at 1 and "pKa: " at
    // 20. A text inserted or removed in the middle moves every later one to another property.
    const char* const prefixes[] = {"",
                                    "Chemical Formula: ",
                                    "Exact Mass: ",
                                    "Molecular Weight: ",
                                    "m/z: ",
                                    "Elemental Analysis: ",
                                    "Boiling Point: ",
                                    "Melting Point: ",
                                    "Critical Temp: ",
                                    "Critical Pres: ",
                                    "Critical Vol: ",
                                    "Gibbs Energy: ",
                                    "Log P: ",
                                    "MR: ",
                                    "Henry's Law: ",
                                    "Heat of Form: ",
                                    "tPSA: ",
                                    "RUdeD: ",
                                    "CMR: ",
                                    "LogS: ",
                                    "pKa: "};
    int key = kZVXProp_Kelmiro_First;
    // key++ hands tag the value before the step, so the first text goes to kZVXProp_Kelmiro_First
    // itself. A key already set in the table above would keep its value, because emplace does not
    // overwrite.
    for (const char* prefix : prefixes)
        settings.emplace(tag(key++), ZVVariant(prefix));
    return settings;
}

// ClearPort runs before the members go and before Document's own destructor. The port given to
// SetPort is only a token of the test, so it is not the document's to delete. Undo steps not yet
// performed are destroyed after this body but before the Document part.
TestDocument::~TestDocument() { ClearPort(); }

TestContractedLabel::~TestContractedLabel()
{
    // ContractLabelParser hands the objects over with owned set, and SetObjects sets it as its
    // caller asks. Without it the objects belong to someone else, and deleting them here could
    // free them twice.
    if (!owned)
        return;
    // The objects are sorted into two lists before the first delete, since nothing here makes the
    // set yield bonds first and dynamic_cast needs a living object. A set of atom A, bond B and
    // atom C is deleted in the order B, A, C.
    std::vector<ZVObject*> bonds;
    std::vector<ZVObject*> others;
    for (ZVObject* object : objects)
        (dynamic_cast<ZVBond*>(object) != nullptr ? bonds : others).push_back(object);
    // Bonds go first because they point at their atoms: whatever a bond does on its way out still
    // finds the atoms of this set alive.
    for (ZVObject* object : bonds)
        delete object;
    for (ZVObject* object : others)
        delete object;
}

// Takes back the constructor's count, whoever deleted the tag. Alive() is one static counter for
// the whole process, so a test does better to compare it with the value read before making tags
// than with zero.
TestTag::~TestTag() { --Alive(); }

// m_alive refers to the counter the test passed in, so that integer must outlive the node.
TestMultiCenterNode::~TestMultiCenterNode() { --m_alive; }

// Delivers at the end of its life: a caller of MakeHighlighter finds nothing new in its list until
// the highlighter is destroyed, and the list must still exist then. The primitives belong to
// RecordingHighlighter, whose members are destroyed only after this body, so they can still be
// read here.
CollectingHighlighter::~CollectingHighlighter()
{
    // Appends, keeping what the list has: two entries there and three recorded give five. Without
    // a list the primitives are dropped.
    if (m_collect)
        m_collect->insert(m_collect->end(), primitives.begin(), primitives.end());
}

// Members are initialised in the order of their declaration in the class, not of this list: the
// doubles come first, then the ScopedService members, which install them and keep the previous
// providers. Destruction runs backwards, so each slot has its old provider back before the doubles
// are released. One TestFactories object fills five slots, from Graphics to Queries, through its
// five base classes, so its counters and failNext are common to them. With two TestServices alive
// the later one must go first, since it holds the earlier one's doubles as its previous providers.
TestServices::TestServices()
    : preferences(std::make_shared<TestPreferences>())
    , shell(std::make_shared<TestShell>())
    , platform(std::make_shared<TestPlatform>())
    , view(std::make_shared<TestView>())
    , textLayout(std::make_shared<TestTextLayout>())
    , tools(std::make_shared<TestTools>())
    , selections(std::make_shared<TestSelections>())
    , reactions(std::make_shared<TestReactions>())
    , analysis(std::make_shared<TestAnalysis>())
    , guiModel(std::make_shared<TestGuiModel>())
    , factories(std::make_shared<TestFactories>())
    , labels(std::make_shared<TestLabels>())
    , rasters(std::make_shared<TestRasters>())
    , documentIO(std::make_shared<TestDocumentIO>())
    , frontEnd(std::make_shared<TestFrontEnd>())
    , dialogs(std::make_shared<TestDialogs>())
    , m_preferences(ZvServices::Preferences(), preferences)
    , m_shell(ZvServices::Shell(), shell)
    , m_platform(ZvServices::Platform(), platform)
    , m_view(ZvServices::View(), view)
    , m_textLayout(ZvServices::TextLayout(), textLayout)
    , m_tools(ZvServices::Tools(), tools)
    , m_selections(ZvServices::Selection(), selections)
    , m_reactions(ZvServices::Reactions(), reactions)
    , m_analysis(ZvServices::Analysis(), analysis)
    , m_guiModel(ZvServices::GuiModel(), guiModel)
    , m_graphics(ZvServices::Graphics(), factories)
    , m_arrows(ZvServices::Arrows(), factories)
    , m_bioObjects(ZvServices::BioObjects(), factories)
    , m_tables(ZvServices::Tables(), factories)
    , m_queries(ZvServices::Queries(), factories)
    , m_labels(ZvServices::TextObjects(), labels)
    , m_rasters(ZvServices::FileTypes(), rasters)
    , m_documentIO(ZvServices::DocumentIO(), documentIO)
    , m_frontEnd(ZvServices::FrontEnd(), frontEnd)
    , m_dialogs(ZvServices::Dialogs(), dialogs)
{
}

TestPreferences::~TestPreferences() = default;
TestShell::~TestShell() = default;
TestPlatform::~TestPlatform() = default;
TestView::~TestView() = default;
TestGuiModel::~TestGuiModel() = default;
TestStatusStyle::~TestStatusStyle() = default;
TestTextLayout::~TestTextLayout() = default;
TestChargeEffects::~TestChargeEffects() = default;
// The guard returned by SwitchFixedLength writes fixedLength through a captured this, so it has to
// be released before the double is. The same holds for TestFrontEnd and the guard from
// StCurrentToolRestorer, which appends to toolLog.
TestTools::~TestTools() = default;
TestFrontEnd::~TestFrontEnd() = default;
TestSelection::~TestSelection() = default;
TestSelections::~TestSelections() = default;
TestRasters::~TestRasters() = default;
TestDocumentIO::~TestDocumentIO() = default;
TestReactions::~TestReactions() = default;
TestDialogs::~TestDialogs() = default;
// addedDisplays and madeProperties own the properties whose plain pointers were handed out, so
// those pointers end with this object unless a test shares ownership. Each Analyzer writes to log
// by reference and must be gone by then as well.
TestAnalysis::~TestAnalysis() = default;
TestBracket::~TestBracket() = default;
TestSpline::~TestSpline() = default;
TestSpectrum::~TestSpectrum() = default;
TestAltGroup::~TestAltGroup() = default;
TestDerivedLabel::~TestDerivedLabel() = default;
// Frees the label, which the atom owns, but no bond: bonds holds plain pointers.
TestAtom::~TestAtom() = default;
TestBond::~TestBond() = default;
TestArrow::~TestArrow() = default;
TestFittedLine::~TestFittedLine() = default;
TestFittedPlane::~TestFittedPlane() = default;
// cellPages holds plain pointers. For tables made through TestCells, that class owns the pages and
// clears this list before it frees them, so the table must still be alive then.
TestTable::~TestTable() = default;
TestPlateItem::~TestPlateItem() = default;
TestBand::~TestBand() = default;
TestLane::~TestLane() = default;
TestPlate::~TestPlate() = default;
TestChemicalProperty::~TestChemicalProperty() = default;
TestSequenceHandler::~TestSequenceHandler() = default;
TestOrbital::~TestOrbital() = default;
TestRegion::~TestRegion() = default;
TestPlasmidMap::~TestPlasmidMap() = default;
TestGelLane::~TestGelLane() = default;
TestGelPlate::~TestGelPlate() = default;
RecordingPsSink::~RecordingPsSink() = default;
TestDrawStatus::~TestDrawStatus() = default;
RecordingHighlighter::~RecordingHighlighter() = default;
TestFontConversion::~TestFontConversion() = default;
// Rectangles, ellipses and arrows made here keep a pointer to shapeDrawings, so they must not be
// drawn once the factories are gone.
TestFactories::~TestFactories() = default;
// GetNickname hands out plain pointers to the documents and tables held here; they last no longer
// than this object and its map entries.
TestLabels::~TestLabels() = default;
FilledBox::~FilledBox() = default;

}  // namespace testbed

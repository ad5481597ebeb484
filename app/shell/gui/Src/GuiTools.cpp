/*
 * Keeps the table of drawing tools, numbers and registers their commands, and translates between
 * command numbers and pairs of tool and sub-tool. A chosen command runs through ChooseTool, which
 * unpacks the pair from the command's key and hands it to ZvToolBar. SelectNewXMLTool goes the
 * other way: from a pair it finds the command, records it as current and moves the toggles of the
 * sub-toolbar buttons. Buttons that open a sub-toolbar resolve first to the tool selected inside
 * it and then follow the same route. The last toggled group is shared state that lives as long as
 * the program.
 */
#include "GuiTools.h"

#include "CurrentTool.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiXml.h"
#include "MenuUtilities.h"
#include "ToolSelection.h"
#include "ToolbarLayout.h"

#include <map>
#include <set>

namespace XMLToolbars {

// Built on the first call and returned by mutable reference, because RegisterToolCommands writes
// the allocated command numbers back into these rows. A later call therefore sees the numbered
// rows, not the literal values below. The pair of tool and sub-tool tells rows apart: the sub-tool
// alone repeats, as 0 does for many tools. The chooseTemplateTool row is the one with a non-zero
// first value, 29, which equals kTemplateToolSource.
std::vector<ToolDefinition>& ToolDefinitions()
{
    // Sub-tool ids of 0x8000 and more are the negative 16-bit values the tools receive.
    static std::vector<ToolDefinition> table = {
        {0, 12, 0, "chooseQueryTool_AlternativeGroup", 0},
        {0, 1, 9, "chooseArrowTool_90_CW", 0},
        {0, 1, 15, "chooseArrowTool_90_CCW", 0},
        {0, 1, 138, "chooseArrowTool_90_Double", 0},
        {0, 1, 30, "chooseArrowTool_90_Single_CW", 0},
        {0, 1, 34, "chooseArrowTool_90_Single_CCW", 0},
        {0, 1, 137, "chooseArrowTool_120_Double", 0},
        {0, 1, 29, "chooseArrowTool_120_Single_CW", 0},
        {0, 1, 33, "chooseArrowTool_120_Single_CCW", 0},
        {0, 1, 8, "chooseArrowTool_120_Solid_CW", 0},
        {0, 1, 14, "chooseArrowTool_120_Solid_CCW", 0},
        {0, 1, 7, "chooseArrowTool_180_CW", 0},
        {0, 1, 13, "chooseArrowTool_180_CCW", 0},
        {0, 1, 136, "chooseArrowTool_180_Double", 0},
        {0, 1, 28, "chooseArrowTool_180_Single_CW", 0},
        {0, 1, 32, "chooseArrowTool_180_Single_CCW", 0},
        {0, 1, 6, "chooseArrowTool_270_CW", 0},
        {0, 1, 12, "chooseArrowTool_270_CCW", 0},
        {0, 1, 135, "chooseArrowTool_2Sided_270", 0},
        {0, 1, 142, "chooseArrowTool_270_Eliptical_CW", 0},
        {0, 1, 143, "chooseArrowTool_270_Eliptical_CCW", 0},
        {0, 1, 31, "chooseArrowTool_270_Single_CCW", 0},
        {0, 1, 27, "chooseArrowTool_270_Single_CW", 0},
        {0, 1, 3, "chooseArrowTool_Large_Bold", 0},
        {0, 1, 18, "chooseArrowTool_Large_Dashed", 0},
        {0, 1, 71, "chooseArrowTool_Large_Equilibrium", 0},
        {0, 1, 17, "chooseArrowTool_Large_Hollow", 0},
        {0, 1, 129, "chooseArrowTool_Large_NoGo_Cross", 0},
        {0, 1, 132, "chooseArrowTool_Large_NoGo_Hash", 0},
        {0, 1, 21, "chooseArrowTool_Large_OneSided_Left", 0},
        {0, 1, 24, "chooseArrowTool_Large_OneSided_Right", 0},
        {0, 1, 68, "chooseArrowTool_Large_Resonance", 0},
        {0, 1, 16, "chooseArrowTool_Large_Retrosynthetic", 0},
        {0, 1, 0, "chooseArrowTool_Large_Solid", 0},
        {0, 1, 139, "chooseArrowTool_Large_UnbalancedE", 0},
        {0, 1, 4, "chooseArrowTool_Medium_Bold", 0},
        {0, 1, 19, "chooseArrowTool_Medium_Dashed", 0},
        {0, 1, 72, "chooseArrowTool_Medium_Equilibrium", 0},
        {0, 1, 11, "chooseArrowTool_Medium_Hollow", 0},
        {0, 1, 130, "chooseArrowTool_Medium_NoGo_Cross", 0},
        {0, 1, 133, "chooseArrowTool_Medium_NoGo_Hash", 0},
        {0, 1, 22, "chooseArrowTool_Medium_OneSided_Left", 0},
        {0, 1, 25, "chooseArrowTool_Medium_OneSided_Right", 0},
        {0, 1, 69, "chooseArrowTool_Medium_Resonance", 0},
        {0, 1, 1, "chooseArrowTool_Medium_Solid", 0},
        {0, 1, 140, "chooseArrowTool_Medium_UnbalancedE", 0},
        {0, 1, 5, "chooseArrowTool_Small_Bold", 0},
        {0, 1, 20, "chooseArrowTool_Small_Dashed", 0},
        {0, 1, 73, "chooseArrowTool_Small_Equilibrium", 0},
        {0, 1, 131, "chooseArrowTool_Small_NoGo_Cross", 0},
        {0, 1, 134, "chooseArrowTool_Small_NoGo_Hash", 0},
        {0, 1, 23, "chooseArrowTool_Small_OneSided_Left", 0},
        {0, 1, 26, "chooseArrowTool_Small_OneSided_Right", 0},
        {0, 1, 70, "chooseArrowTool_Small_Resonance", 0},
        {0, 1, 10, "chooseArrowTool_Small_Retrosynthetic", 0},
        {0, 1, 2, "chooseArrowTool_Small_Solid", 0},
        {0, 1, 141, "chooseArrowTool_Small_UnbalancedE", 0},
        {0, 1, 108, "chooseDrawingTool_Arc_90_Dashed", 0},
        {0, 1, 38, "chooseDrawingTool_Arc_90", 0},
        {0, 1, 107, "chooseDrawingTool_Arc_120_Dashed", 0},
        {0, 1, 37, "chooseDrawingTool_Arc_120", 0},
        {0, 1, 106, "chooseDrawingTool_Arc_180_Dashed", 0},
        {0, 1, 36, "chooseDrawingTool_Arc_180", 0},
        {0, 1, 105, "chooseDrawingTool_Arc_270_Dashed", 0},
        {0, 1, 35, "chooseDrawingTool_Arc_270", 0},
        {0, 1, 59, "chooseDrawingTool_Line_Bold", 0},
        {0, 1, 60, "chooseDrawingTool_Line_Dashed", 0},
        {0, 1, 128, "chooseDrawingTool_Line_Wavy", 0},
        {0, 1, 58, "chooseDrawingTool_Line", 0},
        {0, 2, 116, "chooseSymbolTool_Attachment_Diamond", 0},
        {0, 2, 117, "chooseSymbolTool_Attachment_Star", 0},
        {0, 2, 119, "chooseSymbolTool_Attachment_Wavy", 0},
        {0, 2, 11, "chooseSymbolTool_HDash", 0},
        {0, 2, 118, "chooseSymbolTool_PolymerBeadAttachmentPoint", 0},
        {0, 2, 10, "chooseSymbolTool_HDot", 0},
        {0, 3, 1, "chooseBondTool_Solid", 0},
        {0, 3, 2, "chooseBondTool_Dashed", 0},
        {0, 3, 3, "chooseBondTool_Hashed", 0},
        {0, 3, 6, "chooseBondTool_Bold", 0},
        {0, 3, 4, "chooseBondTool_Hashed_Wedged", 0},
        {0, 3, 10, "chooseBondTool_Hollow_Wedged", 0},
        {0, 3, 9, "chooseBondTool_Wavy", 0},
        {0, 3, 7, "chooseBondTool_Wedged", 0},
        {0, 3, 14, "chooseMultipleBondsTool_AnyBond", 0},
        {0, 3, 12, "chooseMultipleBondsTool_DativeBond", 0},
        {0, 3, 16, "chooseMultipleBondsTool_DoubleOrAromaticBond", 0},
        {0, 3, 17, "chooseMultipleBondsTool_SingleOrAromaticBond", 0},
        {0, 3, 15, "chooseMultipleBondsTool_SingleOrDoubleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF200), "chooseMultipleBondsTool_DoubleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF210), "chooseMultipleBondsTool_BoldDoubleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF204), "chooseMultipleBondsTool_DashedDoubleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF240), "chooseMultipleBondsTool_DoubleDashedDoubleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF220), "chooseMultipleBondsTool_DoubleEitherBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF300), "chooseMultipleBondsTool_TripleBond", 0},
        {0, 3, static_cast<std::int16_t>(0xF400), "chooseMultipleBondsTool_QuadrupleBond", 0},
        {0, 4, 0, "chooseAlkaneTool_Acyclic_Chain", 0},
        {0, 4, 1, "chooseAlkaneTool_Snaking_Chain", 0},
        {0, 5, 0, "chooseEdittingTool_Eraser", 0},
        {0, 6, 0, "chooseSelectionTool_Lasso", 0},
        {0, 6, 1, "chooseSelectionTool_Marquee", 0},
        {0, 6, 2, "chooseStructurePerspectiveTool", 0},
        {0, 6, 3, "chooseSelectionTool_Rotate", 0},
        {0, 7, 3, "chooseRingTool_Cyclopropane", 0},
        {0, 7, 4, "chooseRingTool_Cyclobutane", 0},
        {0, 7, 5, "chooseRingTool_Cyclopentane", 0},
        {0, 7, 6, "chooseRingTool_Cyclohexane", 0},
        {0, 7, 7, "chooseRingTool_Cycloheptane", 0},
        {0, 7, 8, "chooseRingTool_Cyclooctane", 0},
        {0, 7, 9, "chooseRingTool_Chair_Cyclohexane1", 0},
        {0, 7, 10, "chooseRingTool_Chair_Cyclohexane2", 0},
        {0, 7, 11, "chooseRingTool_Cyclopentadiene", 0},
        {0, 7, 12, "chooseRingTool_Benzene", 0},
        {0, 7, 13, "chooseRingTool_Cyclopentadiene_Up", 0},
        {0, 7, 14, "chooseRingTool_Cyclopentadiene_Down", 0},
        {0, 7, 15, "chooseRingTool_RightAngle_Cyclopentane_Up", 0},
        {0, 7, 16, "chooseRingTool_RightAngle_Cyclopentane_Down", 0},
        {0, 7, 17, "chooseRingTool_Cyclopentane_Up", 0},
        {0, 7, 18, "chooseRingTool_Cyclopropane_Up", 0},
        {0, 8, 0, "choosePenTool_EditCurve", 0},
        {29, 9, 0, "chooseTemplateTool", 0},
        {0, 11, 0, "chooseEdittingTool_Text", 0},
        {0, 13, 0, "chooseQueryTool_ReactionAtomAtomMap", 0},
        {0, 14, 0, "chooseQueryTool_FreeSite", 0},
        {0, 15, 0, "chooseTableTool", 0},
        {0, 16, 0, "chooseFragmentTool_MassFragmentation", 0},
        {0, 16, 1, "chooseFragmentTool_MassFragmentationSpline", 0},
        {0, 17, 0, "chooseTLCPlateTool", 0},
        {0, 18, 0, "chooseGEPPlateTool", 0},
        {0, 19, 0, "chooseFragmentTool_Synthesis", 0},
        {0, 20, 0, "chooseFragmentTool_Retrosynthesis", 0},
        {0, 21, 2, "chooseBracketTool_CurlyBrackets", 0},
        {0, 21, 4, "chooseBracketTool_LeftCurlyBracket", 0},
        {0, 21, 5, "chooseBracketTool_LeftParenthesis", 0},
        {0, 21, 3, "chooseBracketTool_LeftSquareBracket", 0},
        {0, 21, 0, "chooseBracketTool_Parenthesis", 0},
        {0, 21, 1, "chooseBracketTool_SquareBrackets", 0},
        {0, 22, 16, "chooseDrawingTool_Rectangle_Dashed", 0},
        {0, 22, 0, "chooseDrawingTool_Rectangle_Hollow", 0},
        {0, 22, 4, "chooseDrawingTool_Rectangle_Shaded", 0},
        {0, 22, 2, "chooseDrawingTool_Rectangle_Shadowed", 0},
        {0, 22, 8, "chooseDrawingTool_Rectangle_Solid", 0},
        {0, 22, 17, "chooseDrawingTool_RoundRect_Dashed", 0},
        {0, 22, 1, "chooseDrawingTool_RoundRect_Hollow", 0},
        {0, 22, 5, "chooseDrawingTool_RoundRect_Shaded", 0},
        {0, 22, 3, "chooseDrawingTool_RoundRect_Shadowed", 0},
        {0, 22, 9, "chooseDrawingTool_RoundRect_Solid", 0},
        {0, 23, 8, "chooseDrawingTool_Oval_Dashed", 0},
        {0, 23, 0, "chooseDrawingTool_Oval_Hollow", 0},
        {0, 23, 2, "chooseDrawingTool_Oval_Shaded", 0},
        {0, 23, 32, "chooseDrawingTool_Oval_Shadowed", 0},
        {0, 23, 4, "chooseDrawingTool_Oval_Solid", 0},
        {0, 24, 9, "chooseDrawingTool_Circle_Dashed", 0},
        {0, 24, 1, "chooseDrawingTool_Circle_Hollow", 0},
        {0, 24, 3, "chooseDrawingTool_Circle_Shaded", 0},
        {0, 24, 33, "chooseDrawingTool_Circle_Shadowed", 0},
        {0, 24, 5, "chooseDrawingTool_Circle_Solid", 0},
        {0, 25, 8, "chooseOrbitalTool_dxy_Shaded", 0},
        {0, 25, 0x0208, "chooseOrbitalTool_dxy_Solid", 0},
        {0, 25, 7, "chooseOrbitalTool_dz2_Shaded", 0},
        {0, 25, 6, "chooseOrbitalTool_dz2_Shaded2", 0},
        {0, 25, 0x0207, "chooseOrbitalTool_dz2_Solid", 0},
        {0, 25, 0x0206, "chooseOrbitalTool_dz2_Solid2", 0},
        {0, 25, 3, "chooseOrbitalTool_p_Shaded", 0},
        {0, 25, 0x0203, "chooseOrbitalTool_p_Solid", 0},
        {0, 25, 5, "chooseOrbitalTool_sp3_Shaded", 0},
        {0, 25, 4, "chooseOrbitalTool_sp3_Shaded2", 0},
        {0, 25, 0x0205, "chooseOrbitalTool_sp3_Solid", 0},
        {0, 25, 0x0204, "chooseOrbitalTool_sp3_Solid2", 0},
        {0, 25, 2, "chooseOrbitalTool_spLobe_Open", 0},
        {0, 25, 0x0202, "chooseOrbitalTool_spLobe_Solid", 0},
        {0, 25, 0x0102, "chooseOrbitalTool_spLobe_Shaded", 0},
        {0, 26, static_cast<std::int16_t>(0x8000), "chooseOrbitalTool_Sigma_Open", 0},
        {0, 26, static_cast<std::int16_t>(0x8002), "chooseOrbitalTool_Sigma_Shaded", 0},
        {0, 26, static_cast<std::int16_t>(0x8004), "chooseOrbitalTool_Sigma_Solid", 0},
        {0, 27, static_cast<std::int16_t>(0x8001), "chooseOrbitalTool_s_Open", 0},
        {0, 27, static_cast<std::int16_t>(0x8003), "chooseOrbitalTool_s_Shaded", 0},
        {0, 27, static_cast<std::int16_t>(0x8005), "chooseOrbitalTool_s_Solid", 0},
        {0, 28, 11, "chooseQueryTool_AbsoluteStereochemistry", 0},
        {0, 28, 10, "chooseQueryTool_RacemicStereochemistry", 0},
        {0, 28, 12, "chooseQueryTool_RelativeStereochemistry", 0},
        {0, 28, 7, "chooseBracketTool_DoubleDagger", 0},
        {0, 28, 6, "chooseBracketTool_SingleDagger", 0},
        {0, 29, 5, "chooseSymbolTool_CircleMinus", 0},
        {0, 29, 4, "chooseSymbolTool_CirclePlus", 0},
        {0, 29, 0, "chooseSymbolTool_DoubleRadical", 0},
        {0, 29, 9, "chooseSymbolTool_Minus", 0},
        {0, 29, 8, "chooseSymbolTool_Plus", 0},
        {0, 29, 1, "chooseSymbolTool_Radical", 0},
        {0, 29, 2, "chooseSymbolTool_RadicalCation", 0},
        {0, 29, 3, "chooseSymbolTool_RadicalAnion", 0},
        {0, 30, 1, "chooseBioTool_1SubstrateEnzyme", 0},
        {0, 30, 2, "chooseBioTool_2SubstrateEnzyme", 0},
        {0, 30, 3, "chooseBioTool_Receptor", 0},
        {0, 30, 8, "chooseBioTool_IonChannel", 0},
        {0, 30, 10, "chooseBioTool_Golgi", 0},
        {0, 30, 18, "chooseBioTool_Cloud", 0},
        {0, 30, 4, "chooseBioTool_GProteinAlpha", 0},
        {0, 30, 5, "chooseBioTool_GProteinBeta", 0},
        {0, 30, 6, "chooseBioTool_GProteinGamma", 0},
        {0, 30, 7, "chooseBioTool_Immunoglobin", 0},
        {0, 30, 9, "chooseBioTool_Er", 0},
        {0, 30, 20, "chooseBioTool_RibosomeA", 0},
        {0, 30, 21, "chooseBioTool_RibosomeB", 0},
        {0, 31, 15, "chooseBioTool_DNA", 0},
        {0, 32, 16, "chooseBioTool_HelixProtein", 0},
        {0, 33, 11, "chooseBioTool_MembraneLine", 0},
        {0, 33, 12, "chooseBioTool_MembraneArc", 0},
        {0, 33, 14, "chooseBioTool_Membrane_Micelle", 0},
        {0, 33, 13, "chooseBioTool_Membrane_Ellipse", 0},
        {0, 34, 17, "chooseBioTool_Mitochondrion", 0},
        {0, 35, 19, "chooseBioTool_tRNA", 0},
        {0, 36, 0, "chooseBioTool_PlasmidMap", 0},
        {0, 37, 0, "choosePenTool_DrawCurve", 0},
        {0, 38, 1, "chooseSingleLetterAminoAcid", 0},
        {0, 38, 2, "chooseTripleLetterAminoAcid", 0},
        {0, 38, 3, "chooseDNASequence", 0},
        {0, 38, 4, "chooseRNASequence", 0},
        {0, 38, 5, "chooseBiopolymerText", 0},
        {0, 39, 0, "chooseFragmentTool_MassSpec", 0},
        {0, 40, 0, "choosePushElectronTool", 0},
        {0, 40, 1, "choosePushRadicalTool", 0},
    };
    return table;
}

// Works on a copy, so the caller's rows keep their zero numbers. Three rows numbered 0, 500, 0
// come out as 9984, 500, 9985: a preset number is kept and does not use up one from the range.
void SAddToolDefinitions(const std::vector<ToolDefinition>& tools)
{
    // Rows without a number take one from the tools' own range; tool kind 0 ends a table.
    constexpr CommandNumber kFirstToolNumber = 9984;
    // Exclusive bound: the last number handed out is 10495, which leaves room for 512
    // automatically numbered rows.
    constexpr CommandNumber kEndOfToolNumbers = 10496;
    std::vector<ToolDefinition> numbered;
    CommandNumber next = kFirstToolNumber;
    for (const ToolDefinition& tool : tools) {
        // Both tests end the whole table rather than skip a row. Once the range is used up, even a
        // later row that brings its own number is left out.
        if (tool.tool == 0 || next >= kEndOfToolNumbers)
            break;
        numbered.push_back(tool);
        if (numbered.back().commandNumber == 0)
            numbered.back().commandNumber = next++;
    }
    // Registration waits until the numbering is finished, so every row passed on has a non-zero
    // number.
    SSetupToolDefinitions(numbered);
}

// Expects rows that are already numbered, since a zero would be registered as it stands.
// SAddToolDefinitions is the route for tables that still have gaps.
void SSetupToolDefinitions(const std::vector<ToolDefinition>& tools)
{
    for (const ToolDefinition& tool : tools) {
        // Both registrations use the same number. The first ties it to the image source and name,
        // the second to the pair of tool and sub-tool.
        ToolbarContext::Command::SAddCommand({tool.commandNumber, true, tool.imageSource, tool.Name()});
        ToolbarContext::Context::SAddToolCommand(tool.commandNumber, tool.tool, tool.subTool);
    }
}

// Gives a name a sub-tool id on first sight and the same id on every later call. The first new
// name gets 1000, the next 1001, and asking for the first again still returns 1000. Ids follow the
// order of first requests, so they hold only within one run and must not be stored for the next.
std::int16_t SubToolIDForName(const std::string& name)
{
    // The map and the counter must live equally long: if the map were emptied while the counter
    // went on, a known name would come back with a different id.
    static std::map<std::string, std::int16_t> ids;
    static int next = 1000;
    const auto it = ids.find(name);
    if (it != ids.end())
        return it->second;
    const auto id = static_cast<std::int16_t>(next++);
    ids.emplace(name, id);
    return id;
}

namespace {

// Tool commands don't depend on a document or selection to be enabled, so the visitor is ignored.
// The selection callbacks below receive their status separately and pass it through unchanged.
EnableStatus EnableAlways(EnableVisitor*) { return kEnabled; }

}  // namespace

// Gives each table row a command number and a handler, once. Unlike SAddToolDefinitions it takes
// numbers from the menu manager and changes the shared table itself.
void RegisterToolCommands()
{
    std::vector<ToolDefinition>& tools = ToolDefinitions();
    // The first row stands for the whole table: if its name already resolves to a command, all
    // rows are taken as registered. Without this test a second call would allocate new numbers and
    // overwrite those that the existing handlers were built with. The test for an empty table must
    // come first, because front() on an empty vector is undefined.
    if (tools.empty() || GetCommandForName(tools.front().Name()) != 0)
        return;
    // Iterates by reference so that the number stays in the shared table; a copy would lose it
    // after the handler is built.
    for (ToolDefinition& tool : tools) {
        tool.commandNumber = MenuMgr_AllocateCommandID();
        // All tools share the same callbacks. The command number is what distinguishes them:
        // ChooseTool and SelectIfToolChosen work out the tool from it, so no handler needs data of
        // its own.
        auto* handler =
            new VoidCommandHandlerDocCmd(tool.commandNumber, tool.Name(), ChooseTool, EnableAlways, SelectIfToolChosen);
        handler->SetOwned(true);
    }
}

// Makes the two handler kinds available by name. The sub-tool kind is for a button that stands for
// whichever tool its sub-toolbar has selected, the other for a button bound to one tool.
void RegisterToolHandlerFactories()
{
    // Factories live for the program's life.
    static bool registered = false;
    if (registered)
        return;
    // Set before the factories are created, so a nested call during their construction would
    // return at once instead of creating a second pair.
    registered = true;
    // The pointer isn't kept, so nothing here can delete the factory later.
    new CommandHandlerFactory<VoidCommandHandlerDocCmd>("chooseSubToolHandler", ChooseSubTool, EnableAlways,
                                                        SelectIfSubToolChosen, nullptr);
    new CommandHandlerFactory<VoidCommandHandlerDocCmd>("chooseToolHandler", ChooseTool, EnableAlways,
                                                        SelectIfToolChosen, nullptr);
}

}  // namespace XMLToolbars

namespace {

// Holds the button commands that SelectNewXMLTool last switched on. It is the only record of what
// has to be switched off at the next change, so it must be updated whenever those toggles are.
std::set<CommandNumber>& GroupCommands()
{
    static std::set<CommandNumber> group;
    return group;
}

// These values must agree with the chooseTemplateTool row of the table, which carries tool 9 and
// source 29.
constexpr int kTemplateTool = 9;
constexpr std::uint32_t kTemplateToolSource = 29;
constexpr CommandNumber kTemplateGroupCommand = 8216;

}  // namespace

// Only forgets the group; it doesn't switch any button off. The next selection then compares
// against an empty set and sends its toggles again.
void ClearToolGroupForTesting() { GroupCommands().clear(); }

// Brings the toolbar state in line with a tool that has been selected. It records the current
// command, then works out which buttons should be lit for that tool and changes the toggles only
// if that set differs from the last one.
void SelectNewXMLTool(int tool, std::int16_t subTool)
{
    using ToolbarContext::Command;
    const CommandNumber number = Command::SGetCommandForTool(tool, subTool);
    // A pair without a command leaves the current tool and the lit buttons as they were.
    if (number == 0)
        return;
    Command::SSetCurrentTool(number);
    // The template tool is left out of the per-source record; its group button is the fixed
    // command below and isn't looked up through a sub-toolbar.
    if (tool != kTemplateTool)
        Command::SSetCurrentToolForSource(number);
    const std::uint32_t source = Command::SGetImageSourceEnum(number);
    // Starts empty and may stay so, when there is no current context or no sub-toolbar shares the
    // source. The old buttons are then switched off and none is lit. Being a set, it also absorbs
    // a button that is found through more than one model.
    std::set<CommandNumber> group;
    if (source == kTemplateToolSource) {
        group.insert(kTemplateGroupCommand);
    } else if (const auto context = ToolbarContext::Context::SGetCurrentContext()) {
        for (const auto& model : context->GetNativeWindowModels()) {
            // The cast yields null both for models of another kind and for an empty pointer, so
            // the one test below covers both.
            const auto* buttons = dynamic_cast<const XMLToolbars::SubToolbarButtons*>(model.get());
            if (!buttons)
                continue;
            // One model can refer to several sub-toolbars, and more than one may match the source,
            // so the search doesn't stop at the first hit. A sub-toolbar for which the context
            // returns no command adds nothing.
            for (const std::string& subToolbar : buttons->GetSubToolbarIDs())
                if (ToolbarContext::StatusBroadcaster::SGetDataSourceFromTag(subToolbar) == source)
                    if (const CommandNumber button = context->GetCommandFromXMLEnumeration(subToolbar))
                        group.insert(button);
        }
    }
    // Moving between two tools of the same group ends here, with the current tool already recorded
    // above and no toggle sent. Set comparison ignores the order in which the models were visited.
    if (group == GroupCommands())
        return;
    // Switching off must come before switching on. Going from {100, 101} to {101, 102} turns off
    // 100 and 101, then turns on 101 and 102; in the reverse order 101 would end up off although
    // it belongs to the new group.
    for (const CommandNumber old : GroupCommands())
        Command::SSetCommandToggle(old, false);
    for (const CommandNumber now : group)
        Command::SSetCommandToggle(now, true);
    GroupCommands() = std::move(group);
}

// Turns a command number back into its tool and selects it. The document isn't used, which is why
// ChooseSubTool can pass null.
void ChooseTool(Document*, CommandNumber number)
{
    const std::uint32_t key = ToolbarContext::Command::SGetKeyForCommand(number);
    // Zero marks a command without a tool. A sub-tool of 0 is no problem, because the tool sits in
    // the upper half: tool 1 with sub-tool 0 has the key 0x00010000.
    if (key == 0)
        return;
    const int tool = static_cast<int>(key >> 16);
    // The cast restores the sign of sub-tools stored in the low 16 bits. Key 0x0003F200 gives tool
    // 3 and sub-tool -3584, the same value the table holds for chooseMultipleBondsTool_DoubleBond.
    const auto subTool = static_cast<std::int16_t>(key & 0xFFFF);
    ZvToolBar::SelectNewTool(static_cast<ToolID>(tool), subTool, true);
}

// The button's own number names no tool, so the tool is looked up at the moment of the click. If
// none can be found, the click does nothing.
void ChooseSubTool(Document*, CommandNumber number)
{
    if (const CommandNumber tool = GetSubToolsCommand(number))
        ChooseTool(nullptr, tool);
}

// Follows a button to its sub-toolbar and returns the command of the tool selected there. Every
// step that fails gives 0: no auxiliary data, no subToolbarID, no current context, no window model
// with that id, or no selected tool. Callers need only test for 0.
CommandNumber GetSubToolsCommand(CommandNumber number)
{
    const std::shared_ptr<AuxData> data = ToolbarContext::Command::SGetAuxDataForCommand(number);
    if (!data)
        return 0;
    const std::string id = data->GetProperty("subToolbarID", {});
    // Stops before the search, since an empty id could otherwise match a model whose own id is
    // empty.
    if (id.empty())
        return 0;
    const auto context = ToolbarContext::Context::SGetCurrentContext();
    if (!context)
        return 0;
    for (const auto& model : context->GetNativeWindowModels())
        if (model && model->GetUniqueID() == id) {
            // The first model with the id decides. If it has no selected tool the answer is 0, and
            // later models aren't tried.
            const std::string name = model->FindSelectedToolCommandID();
            return name.empty() ? 0 : GetCommandForName(name);
        }
    return 0;
}

SelectionResult SelectIfToolChosen(EnableVisitor*, CommandNumber number, EnableStatus status)
{
    const auto context = ToolbarContext::Context::SGetCurrentContext();
    // The test against 0 keeps an unresolved command from counting as chosen if the context also
    // reports 0 as its current tool.
    const bool chosen = context && number != 0 && context->GetCurrentToolCommand() == number;
    return {status, chosen ? 2 : 0};
}

// Shows a sub-toolbar's button as chosen while the tool selected inside it is the current one. The
// resolved number is passed on instead of the button's own, which would be compared with the
// current tool command and not match it. An unresolved button keeps its status and is shown as not
// chosen.
SelectionResult SelectIfSubToolChosen(EnableVisitor* visitor, CommandNumber number, EnableStatus status)
{
    const CommandNumber tool = GetSubToolsCommand(number);
    return tool ? SelectIfToolChosen(visitor, tool, status) : SelectionResult{status, 0};
}

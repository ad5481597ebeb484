// The context-menu commands in the program's registry, the two data sources their dynamic items
// fill, and the context-menu slot.

#include "ContextCommands.h"
#include "ContextMenus.h"
#include "ContextPlateCommands.h"

#include "AnnotationDialogs.h"
#include "CommandStash.h"
#include "EnableVisitor.h"
#include "NMRPrediction.h"
#include "PropertyDialogCommands.h"
#include "PropertyDialogs.h"
#include "TableDialogWindows.h"
#include "TextPlacementDialogs.h"
#include "ZvContextMenuService.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"

#include <memory>
#include <vector>

namespace {

using SCmd = OSErrCommandHandlerWhichobjCmd::Function;
using VCmd = VoidCommandHandlerWhichobjCmd::Function;

// One row covers the commands that share a function, an enable callback and a select callback, so
// a group is written once and registered command by command. Rows are filled by position:
// commands, statusFunction, voidFunction, enable, select. The unused function slot therefore has
// to be spelled out as nullptr, or the callbacks after it would land in the wrong member.
struct Row {
    // Number and name of each command, registered in the order listed, which need not be numeric:
    // 673 comes before 672, and 881 before 880. The names are string literals, so the pointers
    // stay valid after the table itself is gone.
    std::vector<std::pair<CommandNumber, const char*>> commands;
    // Set for functions that return a status. It also picks the handler class: RegisterTable tests
    // this member alone, and a non-null value wins over voidFunction.
    SCmd statusFunction = nullptr;
    // Set for functions that return nothing. It is read only when statusFunction is null, so a row
    // must fill one of the two and leave the other null.
    VCmd voidFunction = nullptr;
    // Shared by all commands of the row. Every row below sets it; a command that needs a different
    // condition needs a row of its own, even if its function is the same.
    EnableCallback enable = nullptr;
    // Stays null for commands that are given no selected state, such as 1040 and 1041, which add
    // table rows. Choices and toggles such as the bond types from 576 on supply one.
    SelectCallback select = nullptr;
};

// Commands whose function also gets the command number; S+id return a status, V+id nothing.
std::vector<Row> Rows()
{
    using namespace contextmenu;
    // Commands with the same function are split over several rows when their callbacks differ.
    // ContextArrowMenu, for example, has four rows: 1296 and 1297, then 1298, then 1299 and 1300,
    // then 1301, all with the same select callback but each with its own enable callback. Since
    // the function receives the command number, that number is what tells it which item of the
    // group was chosen; changing a number here changes what the function is passed. Numbers within
    // a row may jump, as from 767 to 784.
    return {
        {{{416, "editAtomLabel"}}, ContextAtomLabelMenu, nullptr, EnableIfSingleAtomSelectedAndEditable, nullptr},
        {{{417, "repeatLastAtomLabel"}}, ContextAtomLabelMenu, nullptr, EnableIfAtomRepeatable, nullptr},
        {{{428, "toggleAtomQueryIndicator"}, {429, "toggleAtomStereochemistry"}},
         ContextAtomLabelMenu,
         nullptr,
         EnableIfAtomsNotLabelSelected,
         SelectIfAtomShowingProperty},
        {{{434, "toggleEnhancedStereochemistry"},
          {430, "toggleShowingAtomNumber"},
          {431, "toggleShowingTerminalCarbonLabels"}},
         ContextAtomLabelMenu,
         nullptr,
         EnableIfAtomsSelected,
         SelectIfAtomShowingProperty},
        {{{2058, "toggleShowingBiopolymerBlockNumber"}},
         ContextBiopolymerMenu,
         nullptr,
         EnableIfUnExpandedResidueSelected,
         nullptr},
        {{{2057, "toggleShowingBiopolymerResidueID"}, {2064, "toggleShowingBiopolymerTermini"}},
         ContextBiopolymerMenu,
         nullptr,
         EnableIfUnExpandedResidueSelected,
         SelectIfAtomShowingProperty},
        {{{480, "editSelectedText"}}, ContextCaptionMenu, nullptr, EnableIfEditableTextOrLabelsSelected, nullptr},
        {{{456, "toggleBondQueryIndicator"}, {457, "toggleReactionIndicator"}, {458, "toggleBondStereochemistry"}},
         nullptr,
         ContextBondMenu,
         EnableIfBondSelected,
         SelectIfBondShowingProperty},
        {{{2065, "toggleShowingBiopolymerBonds"}},
         ContextBiopolymerMenu,
         nullptr,
         EnableIfUnExpandedResidueSelected,
         SelectIfBondShowingProperty},
        {{{2054, "selectSequenceBackbone"}}, ContextBiopolymerMenu, nullptr, EnableIfSequenceSelected, nullptr},
        {{{2067, "mergeResidue"}}, ContextBiopolymerMenu, nullptr, EnableIfExpandedResidueSelected, nullptr},
        {{{543, "showSelectionChemicalWarnings"}},
         ContextSelectionMenu,
         nullptr,
         EnableIfASelectionAndWarningsEnabled,
         SelectIfSelectionShowingChemicalWarnings},
        {{{544, "showAtomChemicalWarnings"}},
         ContextSelectionMenu,
         nullptr,
         EnableIfAtomsSelectedAndWarningsEnabled,
         SelectIfAtomsShowingChemicalWarnings},
        {{{545, "explainSelectionChemicalWarnings"}},
         ContextSelectionMenu,
         nullptr,
         EnableIfWarningsToExplain,
         nullptr},
        {{{688, "groupIntegral"}}, ContextGroupMenu, nullptr, EnableIfGroupSelected, SelectIfIntegralGroupSelected},
        {{{1040, "addRowToTableBefore"}, {1041, "addRowToTableAfter"}},
         nullptr,
         ContextTableMenu,
         EnableIfRowAddable,
         nullptr},
        {{{1042, "addColumnToTableBefore"}, {1043, "addColumnToTableAfter"}},
         nullptr,
         ContextTableMenu,
         EnableIfColumnAddable,
         nullptr},
        {{{1044, "deleteRowFromTable"}}, nullptr, ContextTableMenu, EnableIfRowDeletable, nullptr},
        {{{1045, "deleteColumnFromTable"}}, nullptr, ContextTableMenu, EnableIfColumnDeletable, nullptr},
        {{{1047, "sizeTableToFitContents"}}, nullptr, ContextTableMenu, EnableIfTableSelected, nullptr},
        {{{1156, "togglePlateBorders"}, {1181, "togglePlateTransparency"}},
         nullptr,
         ContextZVPlateCommonMenu,
         EnableIfPlateSelected,
         SelectIfZVPlateShowingProperty},
        {{{1158, "addPlateAddLane"}, {1159, "duplicatePlateLane"}, {1160, "deletePlateLane"}},
         nullptr,
         ContextZVPlateCommonMenu,
         EnableIfPlateLaneIsOnlySelection,
         nullptr},
        {{{1154, "toggleTLCPlateOrigin"}, {1155, "toggleTLCPlateSolventFront"}, {1157, "toggleTLCPlateSideTicks"}},
         nullptr,
         ContextTLCPlateMenu,
         EnableIfTLCPlateSelected,
         SelectIfZVPlateShowingProperty},
        {{{1177, "addTLCPlateSpot"}}, nullptr, ContextTLCPlateMenu, EnableIfPlateLaneIsOnlySelection, nullptr},
        {{{1182, "addGEPPlateBand"}}, nullptr, ContextGEPPlateMenu, EnableIfPlateLaneIsOnlySelection, nullptr},
        {{{1175, "setPlateItemShowSize"},
          {1169, "setPlateItemSolid"},
          {1171, "setPlateItemDashed"},
          {1172, "setPlateItemBold"},
          {1174, "setPlateItemDouble"}},
         nullptr,
         ContextCommonItemMenu,
         EnableIfPlateItemSelected,
         SelectIfSelectedPlateItemHasProperty},
        {{{1176, "setTLCSpotSetRF"}}, nullptr, ContextTLCSpotMenu, EnableIfPlateItemSelected, nullptr},
        {{{1178, "setPlateItemDelete"}, {1179, "setPlateItemCustomItem"}},
         nullptr,
         ContextCommonItemMenu,
         EnableIfPlateItemSelected,
         nullptr},
        {{{1184, "setGEPBandSetSize"}}, nullptr, ContextGEPBandMenu, EnableIfGEPPlateItemSelected, nullptr},
        {{{1189, "setGEPPlateShowLog"},
          {1190, "setGEPPlateShowMass"},
          {1191, "setGEPPlateShowDistance"},
          {1192, "toggleGEPPlateScale"},
          {2304, "toggleGEPPlateLaneLabels"}},
         nullptr,
         ContextGEPPlateMenu,
         EnableIfGEPPlateSelected,
         SelectIfZVPlateShowingProperty},
        {{{1180, "removePlateItemCustom"}}, nullptr, ContextCommonItemMenu, EnableIfCustomPlateItemSelected, nullptr},
        {{{576, "setBondTypeSinglePlain"},
          {577, "setBondTypeSingleDashed"},
          {578, "setBondTypeSingleHashed"},
          {579, "setBondTypeSingleHashWedged"},
          {580, "setBondTypeSingleBold"},
          {581, "setBondTypeSingleBoldWedged"},
          {582, "setBondTypeSingleHollowWedged"},
          {583, "setBondTypeSingleDative"},
          {584, "setBondTypeSingleWavy"},
          {592, "setBondTypeDoublePlain"},
          {593, "setBondTypeDoubleBold"},
          {594, "setBondTypeDoubleEither"},
          {595, "setBondTypeDoubleTautomeric"},
          {596, "setBondTypeDoubleAromatic"},
          {608, "setBondTypeTriplePlain"},
          {624, "setBondTypeQuadruplePlain"},
          {640, "setBondQueryAny"},
          {641, "setBondQueryS_Or_D"},
          {642, "setBondQueryS_Or_A"},
          {643, "setBondQueryD_Or_A"}},
         nullptr,
         ContextBondTypeMenu,
         EnableIfBondSelected,
         SelectIfBondOfGivenTypeIsSelected},
        {{{656, "setBondPositionAutomatic"},
          {657, "setBondPositionLeftTop"},
          {658, "setBondPostionCentered"},
          {659, "setBondPositionRightBottom"}},
         nullptr,
         ContextBondPositionMenu,
         EnableIfBondSelectedHasAPosition,
         SelectIfDoubleBondOfGivenAlignmentSelected},
        {{{673, "copyMolecule"}, {672, "cutMolecule"}, {674, "clearMolecule"}},
         ContextMoleculeMenu,
         nullptr,
         EnableIfAtomOrBondSelected,
         nullptr},
        {{{675, "selectMolecule"}}, ContextMoleculeMenu, nullptr, EnableIfPartOfMoleculeSelected, nullptr},
        {{{1296, "setArrowHeadToSolid"}, {1297, "setArrowHeadHollow"}},
         nullptr,
         ContextArrowMenu,
         EnableIfSolidHeadEnableable,
         SelectIfArrowHasGivenHead},
        {{{1298, "setArrowHeadAngled"}},
         nullptr,
         ContextArrowMenu,
         EnableIfAngleHeadEnableable,
         SelectIfArrowHasGivenHead},
        {{{1299, "setArrowTypeCross"}, {1300, "setArrowTypeHash"}},
         nullptr,
         ContextArrowMenu,
         EnableIfArrowCanBeNoGoCross,
         SelectIfArrowHasGivenHead},
        {{{1301, "setArrowTypeDipole"}},
         nullptr,
         ContextArrowMenu,
         EnabledIfArrowCanBeDipole,
         SelectIfArrowHasGivenHead},
        {{{1056, "setBracketVariationBrackets"},
          {1057, "setBracketVariationParenthesis"},
          {1058, "setBracketVariationBraces"}},
         nullptr,
         ContextBracketMenu,
         EnableIfBracketsSelected,
         SelectIfBracketOfTypeSelected},
        {{{1072, "setBracketUsageUnspecified"},
          {1073, "setBracketUsageAnyPolymer"},
          {1074, "setBracketUsageComponent"},
          {1075, "setBracketUsageCopolymer"},
          {1076, "setBracketUsageAlternateCopolymer"},
          {1077, "setBracketUsageBlockCopolymer"},
          {1078, "setBracketUsageRandomCopolymer"},
          {1079, "setBracketUsageCrosslink"},
          {1080, "setBracketUsageGeneric"},
          {1081, "setBracketUsageGraft"},
          {1082, "setBracketUsageMer"},
          {1083, "setBracketUsageOrderedMixture"},
          {1084, "setBracketUsageUnorderedMixture"},
          {1085, "setBracketUsageModification"},
          {1086, "setBracketUsageMonomer"},
          {1087, "setBracketUsageMultipleGroup"},
          {1088, "setBracketUsageSRU"}},
         nullptr,
         ContextBracketUsageMenu,
         EnableIfBracketsSelected,
         SelectIfGivenBracketUsageSelected},
        {{{1104, "setBracketRepeatPatternHeadToTail"},
          {1105, "setBracketRepeatPatternHeadToHead"},
          {1106, "setBracketRepeatPatternEitherOrUknown"}},
         nullptr,
         ContextRepeatPatternMenu,
         EnableIfBracketsSelected,
         SelectIfGivenRepeatPatternSelected},
        {{{1120, "setBracketFlipTypeUnspecified"},
          {1121, "setBracketFlipTypeNoFlip"},
          {1122, "setBracketFlipTypeFlip"}},
         nullptr,
         ContextFlipTypeMenu,
         EnableIfBracketsWith2CrossingBonds,
         SelectIfGivenFlipTypeSelected},
        {{{752, "setAtomSubstituentQueryUnspecified"},
          {753, "setAtomSubstituentQueryFreeSite0"},
          {754, "setAtomSubstituentQueryFreeSite1"},
          {755, "setAtomSubstituentQueryFreeSite2"},
          {756, "setAtomSubstituentQueryFreeSite3"},
          {757, "setAtomSubstituentQueryFreeSite4"},
          {758, "setAtomSubstituentQueryUpTo0"},
          {759, "setAtomSubstituentQueryUpTo1"},
          {760, "setAtomSubstituentQueryUpTo2"},
          {761, "setAtomSubstituentQueryUpTo3"},
          {762, "setAtomSubstituentQueryUpTo4"},
          {763, "setAtomSubstituentQueryExactly0"},
          {764, "setAtomSubstituentQueryExactly1"},
          {765, "setAtomSubstituentQueryExactly2"},
          {766, "setAtomSubstituentQueryExactly3"},
          {767, "setAtomSubstituentQueryExactly4"},
          {784, "setAtomQueryImplicitHydrogenNotAllowed"},
          {785, "setAtomQueryImplicitHydrogenAllowed"},
          {800, "setAtomQueryRingAny"},
          {801, "setAtomQueryNoRingBonds"},
          {802, "setAtomQueryRingAsDrawn"},
          {803, "setAtomQuerySimpleRing"},
          {804, "setAtomQueryRingFusion"},
          {805, "setAtomQueryRingSpiroOrHigher"},
          {816, "setAtomQueryUnsaturationUnspecified"},
          {817, "setAtomQueryUnsaturationMustBeAbsent"},
          {818, "setAtomQueryUnsaturationMustBePresent"},
          {832, "setReactionChangeMayBeAnything"},
          {833, "setReactionChangeMustBeAsSpecified"},
          {848, "setAtomQueryReactionStereoAny"},
          {849, "setAtomQueryReactionStereoInversion"},
          {850, "setAtomQueryReactionStereoRetention"},
          {864, "setAtomQueryTranslationEqual"},
          {865, "setAtomQueryTranslationBroad"},
          {866, "setAtomQueryTranslationNarrow"},
          {867, "setAtomQueryTranslationAny"},
          {890, "setAtomQueryIsotopicAbundanceUnspecified"},
          {891, "setAtomQueryIsotopicAbundanceAny"},
          {892, "setAtomQueryIsotopicAbundanceNatural"},
          {893, "setAtomQueryIsotopicAbundanceEnriched"},
          {894, "setAtomQueryIsotopicAbundanceDeficient"},
          {895, "setAtomQueryIsotopicAbundanceNonnatural"},
          {881, "setAtomQueryAbnormalValenceNotAllowed"},
          {880, "setAtomQueryAbnormalValenceAllowed"}},
         nullptr,
         ContextAtomQueryMenu,
         EnableIfAtomsSelected,
         SelectIfGivenAtomQuerySelected},
        {{{1185, "changeEnhancedStereochemistry_ClearAll"}},
         nullptr,
         ContextAtomEnhancedStereochemistryMenu,
         EnableIfEnhanceStereoCanBeCleared,
         nullptr},
        {{{1186, "changeEnhancedStereochemistry_MarkAsAbsolute"},
          {1187, "changeEnhancedStereochemistry_CreateOrGroup"},
          {1188, "changeEnhancedStereochemistry_CreateAndGroup"}},
         nullptr,
         ContextAtomEnhancedStereochemistryMenu,
         EnableIfAtomsSelected,
         SelectIfGivenPropertyActive},
        {{{720, "setBondTopologyUnspecified"},
          {721, "setBondTopologyRing"},
          {722, "setBondTopologyChain"},
          {723, "setBondTopologyRingOrChain"},
          {736, "setBondReactionCenterUnspecified"},
          {737, "setBondReactionCenterCenter"},
          {738, "setBondReactionCenterMakeOrBreak"},
          {739, "setBondReactionCenterChange"},
          {740, "setBondReactionCenterMakeAndChange"},
          {741, "setBondReactionCenterNotCenter"},
          {742, "setBondReactionCenterNotModified"},
          {743, "setBondReactionCenterUnmapped"}},
         nullptr,
         ContextBondTopologyMenu,
         EnableIfBondSelected,
         SelectIfGivenTopologySelected},
    };
}

// The property dialogs and table clearing take the selection alone.
void RegisterSelectionOnlyCommands()
{
    using namespace contextmenu;
    // These functions take no command number, so they don't fit the function types in Row and use
    // the handler classes without the Cmd ending. The new handler's address isn't kept here and
    // nothing in this code deletes it, so the constructor is what has to make the command known.
    new OSErrCommandHandlerWhichobj(377, "convertStructureToName", StructureToName,
                                    EnableIfStructToNameWorksOnSelection, nullptr);
    // The enable callback here is not the EnableIfAtomsSelected of the atom query rows, so a
    // change to that one does not alter when this dialog is offered.
    new OSErrCommandHandlerWhichobj(352, "showAtomPropertiesDialog", DoAtomPropertiesDialog,
                                    EnableIfAtomWithoutMultiCenteredAttachmentSelected, nullptr);
    // Likewise separate from the table's EnableIfBondSelected: the bond type items and this dialog
    // can be enabled under different conditions for the same selection.
    new OSErrCommandHandlerWhichobj(353, "showBondPropertiesDialog", DoBondPropertiesDialog,
                                    EnableIfBondWithoutMultiCenteredAttachmentSelected, nullptr);
    // Shares EnableIfBracketsSelected with the bracket variation, usage and repeat pattern rows,
    // so changing that callback affects all of them together with this dialog.
    new OSErrCommandHandlerWhichobj(354, "showBracketPropertiesDialog", DoBracketPropertiesDialog,
                                    EnableIfBracketsSelected, nullptr);
    // Its number lies among the table commands 1040 to 1047, but its function takes the selection
    // alone, so it is registered here. The enable callback is the same one that 1047 uses. No
    // status comes back, hence the void handler class.
    new VoidCommandHandlerWhichobj(1046, "clearTableContents", ContextTableMenuClearContents, EnableIfTableSelected,
                                   nullptr);
    // Enabled under the same condition as 1046 and 1047, so the three table-wide commands become
    // available together.
    new VoidCommandHandlerWhichobj(1048, "showTableBordersDialog", DoTableBordersDialog, EnableIfTableSelected,
                                   nullptr);
    // Called without the plugin flag, so program and plug-in make the same call.
    RegisterAnnotationCommands();
}

// Creates a handler for every command in one pass. The plugin flag changes only the callbacks of
// 370 and 371; the rest is registered identically in both cases. Nothing here guards against a
// second call, which would construct all the handlers again; Install provides that guard for
// normal use.
void RegisterTable(bool plugin)
{
    using namespace contextmenu;
    // The loop keeps the temporary vector alive until it ends, so the references into it are good
    // for the whole body. Each command gets its own handler with the row's shared callbacks: the
    // row for 1040 and 1041 yields two handlers, both with ContextTableMenu and
    // EnableIfRowAddable.
    for (const Row& row : Rows())
        for (const auto& [number, name] : row.commands) {
            // The choice follows which slot is filled: 416 has a status function and takes the
            // first branch, 456 has none and takes the second. The second branch doesn't check
            // voidFunction, so a row with both slots empty would register a command with a null
            // function.
            if (row.statusFunction != nullptr)
                new OSErrCommandHandlerWhichobjCmd(number, name, row.statusFunction, row.enable, row.select);
            else
                new VoidCommandHandlerWhichobjCmd(number, name, row.voidFunction, row.enable, row.select);
        }
    // The numbers registered from here on do not occur in Rows(), so each command is registered
    // once per pass. A command moved into the table must be removed from its separate
    // registration.
    RegisterSelectionOnlyCommands();
    // The text menu's tag position and hiding.
    RegisterTagCommands();
    // NMR prediction belongs to the program alone: the plug-in keeps the items hidden.
    const EnableCallback nmr = plugin ? EnableInvisibleAlways : EnableIfNMRDoableOnSelection;
    // The plug-in still registers both commands under their usual numbers and names, but with a
    // function that does no work. Should one be invoked in spite of its enable callback, the
    // selection is left alone and the result is 0.
    const SCmd predict = plugin ? DoNothing : DoSpinquill;
    // Both predictions share one function and are told apart by the command number passed to it,
    // which is why they use the Cmd handler class.
    new OSErrCommandHandlerWhichobjCmd(370, "predict1H_NMR_Shifts", predict, nmr, nullptr);
    // Gets the same pair of callbacks as 370. With plugin true that is DoNothing and
    // EnableInvisibleAlways; with false, DoSpinquill and EnableIfNMRDoableOnSelection.
    new OSErrCommandHandlerWhichobjCmd(371, "predict13C_NMR_Shifts", predict, nmr, nullptr);
}

// Sets up the menu provider, then the data sources, then the commands, at most once per process.
// The first call decides the variant: after Install(false), a later Install(true) returns at once
// and the NMR commands keep the program's callbacks.
void Install(bool plugin)
{
    using namespace contextmenu;
    // One flag serves both public entry points, since both go through this function.
    static bool installed = false;
    if (installed)
        return;
    // Set before the work starts, so a nested call during setup returns straight away. It also
    // means that a setup cut short by an exception is not repeated by the next call.
    installed = true;
    ZvServices::ContextMenus().Install(MakeContextMenuProvider());
    // Source id 0: the GUI model numbers them and finds them by tag.
    ZvServices::GuiModel()->InstallDataSource(0, 2, "suggestedSpellings");
    // Passes the same two numbers as the call before, so the tag is the only argument that
    // distinguishes the two sources.
    ZvServices::GuiModel()->InstallDataSource(0, 2, "genericQueries");
    RegisterTable(plugin);
}

}  // namespace

CommandStatus DoNothing(const ZvSelection&, CommandNumber) { return 0; }

// Entry point for the program, with NMR prediction active. It has no effect if either install
// function has already run.
void InstallContextMenus() { Install(false); }
// Entry point for the plug-in. It must come before any call to InstallContextMenus in the same
// process, or its variant isn't applied.
void InstallPluginContextMenus() { Install(true); }

// Registers the commands without the menu provider or the data sources, and neither reads nor sets
// the installed flag. A test can therefore choose either variant, but each call creates a fresh
// set of handlers, and a later install registers the commands again.
void RegisterContextMenuCommandsForTesting(bool plugin) { RegisterTable(plugin); }

/*
 * Puts the analysis functions behind the ZvAnalysisService interface, so that callers reach them
 * through ZvServices::Analysis(). The adapter keeps no state: its methods forward to free
 * functions or to the concrete class behind an interface reference, and turn results into the form
 * the interface wants. InstallAnalysisServices has to run before the first call through
 * ZvServices::Analysis(), such as the one KindsOf makes for a menu command.
 */
#include "AnalysisServices.h"

#include "AbtBridge.h"
#include "AnalysisCommands.h"
#include "AtomBondTable.h"
#include "ChemicalPropertyText.h"
#include "LineNotationMolecule.h"
#include "MassFragmentation.h"
#include "NameToStructureFrontEnd.h"
#include "StereoDisplay.h"
#include "StructureToNameFrontEnd.h"
#include "ZVObjectSet.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"

#include <memory>

namespace {

class AnalysisServices : public ZvAnalysisService {
public:
    // The :: is needed here and in the other forwards of the same name: without it the call would
    // find the member instead of the free function.
    void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule) override { ::Abt2vrMol(table, molecule); }
    bool AskUserToMakeEditable(ZVText& text) override
    {
        ZVChemicalPropertyObject* property = GetChemicalProperty(text);
        // A text without a chemical property answers false, and the user is not asked.
        return property != nullptr && property->AskUserToMakeEditable();
    }
    std::int16_t SDGCleanUp(AtomBondTable& table, std::uint32_t mode, std::int16_t bondLength,
                            std::int16_t chainAngle) override
    {
        // Success is turned into a status, 0 for true and 1 for false. The two null pointers are
        // passed where SDGCleanUpSelected gives its sets of atoms and bonds.
        return ::SDGCleanUp(table, mode, nullptr, nullptr, bondLength, chainAngle) ? 0 : 1;
    }
    bool SDGCleanUpSelected(AtomBondTable& table, std::uint32_t mode, const std::set<int>& atoms,
                            const std::set<int>& bonds, std::int16_t bondLength, std::int16_t chainAngle,
                            const std::map<int, int>& atomCodes, const std::map<int, int>& bondCodes) override
    {
        // The bool goes out as it is, unlike the status from SDGCleanUp. The sets are passed by
        // address, so even an empty one arrives as a non-null pointer.
        return ::SDGCleanUp(table, mode, &atoms, &bonds, bondLength, chainAngle, &atomCodes, &bondCodes);
    }
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>& objects) override
    {
        ::CalculateCIPStereochemistry(objects);
    }
    ZVChemicalProperty* AddTextDisplayPropertyBelow(std::int32_t kind, const ZvSelection& selection) override
    {
        return ::AddTextDisplayPropertyBelow(kind, selection, nullptr);
    }
    ZVChemicalProperty* MakeChemicalProperty(Page& page, const std::set<std::int32_t>& kinds,
                                             const ZVText* display) override
    {
        // Without a display text the id -1 is passed. The null before it means that no fixed text
        // is given.
        return MakeZVChemicalProperty(page, PropertyKinds(kinds.begin(), kinds.end()), nullptr,
                                      display != nullptr ? display->GetID() : -1);
    }
    void UpdateOnEditText(ZVChemicalProperty& property, const std::string& before, const std::string& after,
                          bool interactive) override
    {
        // A property of another class is left untouched, without an error.
        if (auto* live = dynamic_cast<ZVChemicalPropertyObject*>(&property))
            live->UpdateOnEditText(before, after, interactive);
    }
    std::shared_ptr<vrMolecule> LineNotationMolecule(const ZVXObject& tree) override
    {
        return LineNotationMoleculeOfTree(tree);
    }

    // ---- the naming front ends ----
    bool IsStructToNameAvailable() override { return ::IsStructToNameAvailable(); }
    // Empty when no name comes (the reason stays stored for an error report).
    std::string GetNameFromStructure(const ZvSelection& selection) override
    {
        std::string name;
        // A non-zero status gives an empty name, even if something had already been written to the
        // local string.
        return ::GetNameFromStructure(selection, name) == 0 ? name : std::string();
    }
    bool IsNameToStructAvailable() override { return ::IsNameToStructAvailable(); }
    // Failures are thrown as the callers expect: a runtime error with the user's message, or
    // MacError with the page's status.
    std::int16_t PasteNameAsStruct(Page& page, const std::string& name, bool pasteNameBelow) override
    {
        ::PasteNameAsStruct(page, name, pasteNameBelow);
        // Reached only when nothing was thrown, so a caller that gets a result at all gets 0.
        return 0;
    }

    // Mass fragmentation.
    std::unique_ptr<FragmentationAnalyzer> MakeFragmentationAnalyzer(ZVFragment& structure) override
    {
        return MakeMassFragmentationAnalyzer(structure);
    }
    void HighlightShownFragments(FragmentationAnalyzer& analyzer, Page& page, CwPortBase* port) override
    {
        // Highlighting exists only for the mass analyzer; one of another class is ignored without
        // an error.
        if (auto* mass = dynamic_cast<MassFragmentationAnalyzer*>(&analyzer))
            mass->HighlightShownFragments(page, port);
    }
};

}  // namespace

void InstallAnalysisServices() { ZvServices::Analysis().Install(std::make_shared<AnalysisServices>()); }

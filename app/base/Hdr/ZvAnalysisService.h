#pragma once
// Chemical analysis front ends: property texts, CIP display, mass fragmentation, the naming, NMR and
// clean-up commands.

#include "ZvServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class AtomBondTable;
class FragmentationAnalyzer;
class Page;
class ZVChemicalProperty;
class ZVFragment;
class ZVObject;
class ZVText;
class ZVXObject;
template <class T>
class ZVObjectSet;
class ZvSelection;
class vrMolecule;

class CwPortBase;

class ZvAnalysisService {
public:
    static constexpr const char* kName = "chemical analysis front ends";
    virtual ~ZvAnalysisService() = default;

    // The fragment's mass-fragmentation analyzer (made when the fragment first needs one).
    virtual std::unique_ptr<FragmentationAnalyzer> MakeFragmentationAnalyzer(ZVFragment&)
    {
        throw MissingService(kName, "ZVFragment::GetFragmentationAnalyzer");
    }
    // Abt2vrMol: fills the core molecule from the table (atoms, labels, valence overrides,
    // bonds), atoms and bonds in table order with their indexes kept; no styles.
    virtual void Abt2vrMol(const AtomBondTable&, vrMolecule&) { throw MissingService(kName, "Abt2vrMol"); }
    // SDGCleanUp: lays the table's atoms out afresh in the mode (0x1720A831 expands a label),
    // with the bond length and chain angle as 16-bit integers; the layout's status (0 laid out).
    virtual std::int16_t SDGCleanUp(AtomBondTable&, std::uint32_t /*mode*/, std::int16_t /*bondLength*/,
                                    std::int16_t /*chainAngle*/)
    {
        throw MissingService(kName, "SDGCleanUp");
    }
    // AddTextDisplayPropertyBelow: a new chemical-property display of the type placed below the
    // selection's objects, or null.
    virtual ZVChemicalProperty* AddTextDisplayPropertyBelow(std::int32_t, const ZvSelection&)
    {
        throw MissingService(kName, "AddTextDisplayPropertyBelow");
    }
    // PasteNameAsStruct: converts a chemical name (UTF-8) into a structure on the page.
    virtual std::int16_t PasteNameAsStruct(Page&, const std::string&, bool)
    {
        throw MissingService(kName, "PasteNameAsStruct");
    }
    // MassSpecFragment::Highlight of every fragment of the analyzer whose shown flag is set, each
    // through a hit-box highlighter on the page and port.
    virtual void HighlightShownFragments(FragmentationAnalyzer&, Page&, CwPortBase*)
    {
        throw MissingService(kName, "MassSpecFragment::Highlight");
    }
    // CalculateCIPStereochemistry: recomputes the CIP descriptors shown on the objects' atoms and
    // bonds.
    virtual void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&)
    {
        throw MissingService(kName, "CalculateCIPStereochemistry");
    }
    // ZVChemicalProperty::UpdateOnEditText: the property hears that its display was edited from
    // the first text to the second.
    virtual void UpdateOnEditText(ZVChemicalProperty&, const std::string&, const std::string&, bool)
    {
        throw MissingService(kName, "ZVChemicalProperty::UpdateOnEditText");
    }
    // ZVText::GetChemicalProperty, AskUserToMakeEditable: whether the text, when it shows a
    // chemical property, may be edited after the property asked the user; false for other texts.
    virtual bool AskUserToMakeEditable(ZVText&) { throw MissingService(kName, "AskUserToMakeEditable"); }
    // IsNameToStructAvailable: name to structure can be used (false while it is not installed).
    virtual bool IsNameToStructAvailable() { return false; }
    // Page::MakeZVChemicalProperty: a property of the kinds on the page, shown by a copy of the
    // display's styled text under the display's id (none: no display); null when none is made.
    virtual ZVChemicalProperty* MakeChemicalProperty(Page&, const std::set<std::int32_t>& /*kinds*/,
                                                     const ZVText* /*display*/)
    {
        throw MissingService(kName, "Page::MakeZVChemicalProperty");
    }

    // SDGCleanUp of a selection: only the listed table atoms and bonds move (empty: all), the
    // layout keeps the three-bit stereo codes given per table atom and bond; true when laid out.
    virtual bool SDGCleanUpSelected(AtomBondTable&, std::uint32_t /*mode*/, const std::set<int>& /*atoms*/,
                                    const std::set<int>& /*bonds*/, std::int16_t /*bondLength*/,
                                    std::int16_t /*chainAngle*/, const std::map<int, int>& /*atomCodes*/,
                                    const std::map<int, int>& /*bondCodes*/)
    {
        throw MissingService(kName, "SDGCleanUp");
    }
    // IsStructToNameAvailable: the structure-to-name engine can be used (false while it is not
    // installed).
    virtual bool IsStructToNameAvailable() { return false; }
    // GetNameFromStructure: the systematic name of the selection's structure.
    virtual std::string GetNameFromStructure(const ZvSelection&)
    {
        throw MissingService(kName, "GetNameFromStructure");
    }

    // LineNotationMol::GetVRMolecule of the line-notation reading of an exchange tree: the
    // structure as a core molecule, none when it reads as nothing or as a reaction.
    virtual std::shared_ptr<vrMolecule> LineNotationMolecule(const ZVXObject&)
    {
        throw MissingService(kName, "LineNotationMol::GetVRMolecule");
    }
};

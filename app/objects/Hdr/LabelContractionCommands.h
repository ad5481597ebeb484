#pragma once
// The Contract Label and Check Structure commands. Contracting turns the selected fragment into
// one labelled atom through the text-object core (LabelContraction.h); selected expanded residues
// contract back into their own residue labels without asking for a text.

#include "CommandStash.h"
#include "UndoCommand.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <string>

class EnableVisitor;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZvSelection;

inline constexpr std::int32_t kUndoLabelContractLabel = 243;
inline constexpr std::int32_t kUndoLabelContractStep = 244;
inline constexpr CommandNumber kContractLabelCommand = 358;
inline constexpr CommandNumber kCheckStructureCommand = 355;
// The alert that says the structure has no errors.
inline constexpr short kNoStructureErrorsAlert = 693;

// Residue kinds of an atom's external connection type.
inline constexpr std::int32_t kResiduePeptide = 6;
inline constexpr std::int32_t kResidueNucleotide = 7;

// The last label text typed: the next prompt's default.
extern std::string theName;

// The command body: asks for the label (unless residues contract by themselves) and contracts.
// 0; -128 when the prompt was cancelled or the text is empty; an alert or error code otherwise.
std::int16_t ContractLabel(const ZvSelection& selection);
// Contracts the selection into a label of the text (residues into their own labels).
std::int16_t ContractLabel(const ZvSelection& selection, std::string label);
EnableStatus EnableIfSelectionContractable(EnableVisitor* visitor);
// Check Structure: the analysis errors of the selection, or the alert that there are none.
std::int16_t CheckLabelSyntaxDefault(const ZvSelection& selection);
// 6 when the set's first atom lies in an expanded peptide, 7 in an expanded nucleotide, else 0.
int GetResidueType(const ZVObjectSet<ZVObject*>& objects);

// Made before a contraction: records the properties of the selection's atoms and bonds, so that
// undoing the record puts them back after the contraction's own steps are undone.
class UndoContractLabel : public UndoCommand {
public:
    explicit UndoContractLabel(const ZvSelection& selection);
    void Perform() override { }

private:
    ZVObjectSet<ZVAtom*> m_atoms;
    ZVObjectSet<ZVBond*> m_bonds;
};

// Registers "contractLabel" and "checkStructure" (with the structure commands).
void RegisterLabelContractionCommands();

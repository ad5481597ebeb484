// Biopolymer residues and termini: which labelled atoms are residues, how they join their
// neighbours, which atoms close a chain, and how the chain ends are shown.

#include "Document.h"
#include "LabelParser.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>

namespace {

bool LabelBeginsWithO(const ZVAtom* atom)
{
    // Only the first letter counts, so "O", "OH" and "O-" all pass.
    return atom != nullptr && atom->IsLabeled() && atom->GetLabel()->GetText().front() == 'O';
}

// A bond of order 2 from the atom leads to an atom labelled with an oxygen first.
bool HasDoubleBondToOxygenLabel(const ZVAtom& atom)
{
    return std::any_of(atom.GetBonds().begin(), atom.GetBonds().end(), [&atom](const ZVBond* bond) {
        return bond->GetOrder() == 2 && LabelBeginsWithO(bond->OtherAtom(&atom));
    });
}

// The ends a derived label's structure offers outside: per outside bond, its inner atom.
void CountDerivedEnds(const LabelParser& parser, int innerCarbonylElement, int& carbonyl, int& amine)
{
    const auto& atoms = parser.GetAtomTable();
    const auto& bonds = parser.GetBondTable();
    // An index outside the table gives element 0, which matches none of the elements tested below.
    const auto at = [&atoms](int index) {
        return index >= 0 && index < static_cast<int>(atoms.size()) ? atoms[static_cast<std::size_t>(index)].element
                                                                    : 0;
    };
    for (const LabelBondEntry& external : bonds) {
        // A negative begin marks a bond leaving the label; its end is the atom inside.
        if (external.begin >= 0)
            continue;
        const int inner = external.end;
        if (at(inner) == innerCarbonylElement) {
            // The joining atom counts as a carbonyl when a double bond inside the label links it
            // to an oxygen, whichever end of the entry it is.
            for (const LabelBondEntry& b : bonds)
                if (b.begin >= 0 && b.order == 2 && (b.begin == inner || b.end == inner) &&
                    at(b.begin == inner ? b.end : b.begin) == 8)
                    ++carbonyl;
        } else if (at(inner) == 7) {
            ++amine;
        }
    }
}

// The atoms of an expanded residue, found among the page's atoms.
std::vector<ZVAtom*> ResidueAtoms(const ZVChemicalProperty& residue, Page& page)
{
    // The residue is asked about each atom of the page, so the cost grows with the page and not
    // with the residue.
    std::vector<ZVAtom*> atoms;
    for (ZVAtom* atom : page.Atoms())
        if (residue.HasBasisObject(atom))
            atoms.push_back(atom);
    return atoms;
}

// Counts the ends where bonds leave the expanded residue: joining atoms and heteroatoms.
bool ExpandedResidueHasBothEnds(const ZVAtom& atom, bool peptide)
{
    const ZVChemicalProperty* residue = atom.GetExpandedResidue();
    if (residue == nullptr || atom.GetPage() == nullptr)
        return false;
    int joins = 0;
    int others = 0;
    for (ZVAtom* member : ResidueAtoms(*residue, *atom.GetPage())) {
        // Only bonds whose far end lies outside the residue matter. A peptide needs a carbonyl and
        // a nitrogen among such ends, a nucleotide a phosphate and an oxygen.
        for (const ZVBond* bond : member->GetBonds()) {
            const ZVAtom* outside = bond->OtherAtom(member);
            if (outside == nullptr || residue->HasBasisObject(outside))
                continue;
            if (peptide ? member->IsCarbonyl() : member->IsPhosphate())
                ++joins;
            else if (member->IsElement(peptide ? 7 : 8, true))
                ++others;
            if (joins > 0 && others > 0)
                return true;
        }
    }
    return false;
}

}  // namespace

// Without a label an atom is never a residue, whatever its stored kind. A stored kind answers
// next, and only then is the label's structure examined.
bool ZVAtom::IsResidue() const
{
    if (!IsLabeled())
        return false;
    // Relies on the order of the enumeration: each kind between these two must be a residue kind.
    if (m_connection >= kConnectionResidue && m_connection <= kConnectionRNA)
        return true;
    return IsPeptide() || IsNucleotide();
}

// Recognises an amino acid by its open ends: at least one outside bond must lead to a carbonyl and
// one to a nitrogen. A label open at one end only is therefore no peptide unless its kind is
// stored.
bool ZVAtom::IsPeptide() const
{
    if (m_connection == kConnectionPeptide)
        return true;
    if (!IsLabeled() || GetLabel()->GetParser() == nullptr)
        return false;
    const LabelParser* parser = GetLabel()->GetParser();
    int carbonyl = 0;
    int amine = 0;
    if (const auto* contracted = parser->AsContracted()) {
        // The atom behind an attachment point is the one really joined to the outside; points
        // without a bond offer no end.
        for (const ZVAtom* point : contracted->GetAttachmentPoints()) {
            if (point == nullptr || point->GetBonds().empty())
                continue;
            const ZVAtom* n = point->GetBonds().front()->OtherAtom(point);
            if (n == nullptr)
                continue;
            // IsCarbonyl asks IsResidue of the hidden atom in turn, so the test can descend into
            // labels within the label.
            if (n->IsCarbonyl())
                ++carbonyl;
            else if (n->IsElement(7, true))
                ++amine;
        }
    } else if (parser->AsDerived() != nullptr) {
        if (parser->GetAtomTable().size() < 4)
            return false;
        CountDerivedEnds(*parser, 6, carbonyl, amine);
    }
    return carbonyl > 0 && amine > 0;
}

// Like IsPeptide, but with a phosphate at one end and an oxygen at the other. A label without a
// parser is not parsed here; it counts only by its stored kind.
bool ZVAtom::IsNucleotide() const
{
    if (m_connection == kConnectionDNA || m_connection == kConnectionRNA ||
        m_connection == kConnectionNucleotideFromLabel)
        return true;
    if (!IsLabeled() || GetLabel()->GetParser() == nullptr)
        return false;
    const LabelParser* parser = GetLabel()->GetParser();
    // The recognised kind is remembered, so that later tests answer at once.
    const auto remember = [this] {
        const_cast<ZVAtom*>(this)->m_connection = kConnectionNucleotideFromLabel;
        return true;
    };
    if (const auto* contracted = parser->AsContracted()) {
        int phosphate = 0;
        int oxygen = 0;
        for (const ZVAtom* point : contracted->GetAttachmentPoints()) {
            if (point == nullptr || point->GetBonds().empty())
                continue;
            const ZVAtom* n = point->GetBonds().front()->OtherAtom(point);
            if (n == nullptr || !n->IsLabeled())
                continue;
            if (n->IsPhosphate())
                ++phosphate;
            else if (n->IsElement(8, true))
                ++oxygen;
        }
        if (phosphate > 0 && oxygen > 0)
            return remember();
        // A nucleotide at the end of a chain has just one open end. The closed one must then show
        // inside the label: a hidden "3'" goes with an open phosphate, a hidden "5'" with an open
        // oxygen.
        if (GetBonds().size() == 1 && phosphate + oxygen == 1) {
            for (const ZVObject* object : contracted->GetObjects()) {
                const auto* hidden = dynamic_cast<const ZVAtom*>(object);
                if (hidden == nullptr || !hidden->IsLabeled())
                    continue;
                const std::string& text = hidden->GetLabel()->GetText();
                if ((text == "3'" && phosphate == 1) || (text == "5'" && oxygen == 1))
                    return remember();
            }
        }
        return false;
    }
    if (parser->AsDerived() == nullptr || parser->GetAtomTable().size() < 10)
        return false;
    const auto& atoms = parser->GetAtomTable();
    int oxygen = 0;
    int phosphorus = 0;
    for (const LabelBondEntry& external : parser->GetBondTable()) {
        // The index is checked on both sides before it is used on the atom table.
        if (external.begin >= 0 || external.end < 0 || external.end >= static_cast<int>(atoms.size()))
            continue;
        const int element = atoms[static_cast<std::size_t>(external.end)].element;
        // Each comparison adds 0 or 1. Both elements must be met among the outside bonds, in
        // either order.
        oxygen += element == 8;
        phosphorus += element == 15;
        if (oxygen > 0 && phosphorus > 0)
            return true;
    }
    return false;
}

// The spelling alone is not enough, since "C" can name other residues. The parsed text must be
// "Cys", or the structure must contain sulfur, element 16.
bool ZVAtom::IsCys() const
{
    if (!IsResidue())
        return false;
    const std::string& text = GetLabel()->GetText();
    // Spellings are matched exactly, so "CYS" does not pass.
    if (text != "Cys" && text != "C" && text != "c" && text != "cys" && text != "D-Cys")
        return false;
    const LabelParser* parser = GetLabel()->GetParser();
    if (parser == nullptr)
        return false;
    if (const auto* derived = parser->AsDerived(); derived != nullptr && derived->GetParsedText() == "Cys")
        return true;
    const auto& atoms = parser->GetAtomTable();
    return std::any_of(atoms.begin(), atoms.end(), [](const LabelAtomEntry& e) { return e.element == 16; });
}

bool ZVAtom::IsSingleLetterResidue() const { return IsResidue() && GetLabel()->GetText().size() == 1; }

bool ZVAtom::IsCarbonyl() const
{
    if (IsResidue())
        return false;
    // Carbon may be drawn without a label, with an empty one or as "C"; anything else, even "CH",
    // is refused.
    if (GetLabel() != nullptr && !GetLabel()->GetText().empty() && GetLabel()->GetText() != "C")
        return false;
    // The double bond to oxygen takes one of the two bonds, so at least one more must lead on. The
    // oxygen itself has to be labelled.
    return GetBonds().size() >= 2 && HasDoubleBondToOxygenLabel(*this);
}

bool ZVAtom::IsPhosphate() const
{
    if (IsResidue())
        return false;
    // Unlike the carbonyl test, this one sets no minimum number of bonds.
    return GetLabel() != nullptr && GetLabel()->GetText() == "P" && HasDoubleBondToOxygenLabel(*this);
}

// Returns the first property named "Residue" that has this atom in its basis, or null when the
// atom has no page or belongs to none.
ZVChemicalProperty* ZVAtom::GetExpandedResidue() const
{
    Page* page = GetPage();
    if (page == nullptr)
        return nullptr;
    for (ZVChemicalProperty* property : page->ChemicalProperties())
        if (property->GetName() == "Residue" && property->HasBasisObject(this))
            return property;
    return nullptr;
}

bool ZVAtom::IsInExpandedPeptide() const { return ExpandedResidueHasBothEnds(*this, true); }

bool ZVAtom::IsInExpandedNucleotide() const { return ExpandedResidueHasBothEnds(*this, false); }

// The neighbour's inner atom for the bond is the head (or tail) joining atom of its kind.
static ZVBond* BondToAdjacent(const ZVAtom& atom, bool head)
{
    // The first matching bond in the atom's bond order wins. Head means the nitrogen of a peptide
    // or the phosphate of a nucleotide, tail the carbonyl or the oxygen.
    for (ZVBond* bond : atom.GetBonds()) {
        const ZVAtom* n = bond->OtherAtom(&atom);
        if (n == nullptr)
            continue;
        const ZVAtom* inner = nullptr;
        // A residue drawn as a label hides its joining atom, which is looked up through the bond.
        // In an expanded residue the neighbour is itself the joining atom.
        if (n->IsPeptide()) {
            inner = n->GetInternalAtomForExternalBond(bond);
            if (inner != nullptr && (head ? inner->IsElement(7, true) : inner->IsCarbonyl()))
                return bond;
        } else if (n->IsNucleotide()) {
            inner = n->GetInternalAtomForExternalBond(bond);
            if (inner != nullptr && (head ? inner->IsPhosphate() : inner->IsElement(8, true)))
                return bond;
        } else if (n->IsInExpandedPeptide()) {
            if (head ? n->IsElement(7, true) : n->IsCarbonyl())
                return bond;
        } else if (n->IsInExpandedNucleotide()) {
            if (head ? n->IsPhosphate() : n->IsElement(8, true))
                return bond;
        }
    }
    return nullptr;
}

ZVBond* ZVAtom::GetBondToAdjacentHead() const { return BondToAdjacent(*this, true); }

ZVBond* ZVAtom::GetBondToAdjacentTail() const { return BondToAdjacent(*this, false); }

// Decides whether the atom closes a chain. After the quick tests an atom of an expanded residue is
// judged by that residue, and any other atom by whether its neighbour is a residue end that
// nothing else occupies.
bool ZVAtom::IsTerminus() const
{
    // Comes before the stored kind, so even a marked terminus stops being one when it loses its
    // bond or gains a second.
    if (GetBonds().size() != 1)
        return false;
    if (m_connection == kConnectionTerminus)
        return true;
    // A contracted label with several attachment points could continue the chain, so it cannot
    // close it.
    if (GetLabel() != nullptr)
        if (const LabelParserContracted* contracted =
                GetLabel()->GetParser() ? GetLabel()->GetParser()->AsContracted() : nullptr;
            contracted != nullptr && contracted->GetAttachmentPoints().size() > 1)
            return false;
    const ZVBond* bond = GetBonds().front();
    if (bond->GetOrder() != 1)
        return false;
    const ZVAtom* n = bond->OtherAtom(this);
    if (n == nullptr)
        return false;

    if (const ZVChemicalProperty* residue = GetExpandedResidue()) {
        // A residue made of this atom alone is a terminus in itself.
        if (residue->GetBasisObjectCount() < 2)
            return true;
        // The only bond stays within the residue, so it closes nothing.
        if (residue->HasBasisObject(n))
            return false;
        const Document* document = GetPage()->GetDocument();
        const SequenceHandler* handler = document ? document->GetSequenceHandler() : nullptr;
        if (handler == nullptr)
            return false;
        // The neighbour must be one of the end atoms the handler finds for this atom's own
        // residue; without a handler the answer is no.
        const std::vector<ZVAtom*> ends = handler->FindResidueEndAtoms(*residue);
        return std::find(ends.begin(), ends.end(), n) != ends.end();
    }
    // These two texts name chain ends by themselves, so the neighbour is not examined.
    if (GetLabel() != nullptr && (GetLabel()->GetText() == "3'" || GetLabel()->GetText() == "5'"))
        return true;

    // Inside a chain the neighbour holds more than one unbridged bond to residues.
    if (n->GetBonds().size() > 2) {
        // With two residues already joined to the neighbour, this atom is a branch in mid-chain
        // and no end. Bridged bonds, which do not form the chain, are left out of the count.
        int toResidues = 0;
        for (const ZVBond* b : n->GetBonds()) {
            const ZVAtom* other = b->OtherAtom(n);
            if (b->GetConnectivity() != kConnectivityBridged && other != nullptr && other->IsResidue())
                ++toResidues;
        }
        if (toResidues > 1)
            return false;
    }
    const ZVChemicalProperty* neighbourResidue = n->GetExpandedResidue();
    const ZVAtom* inner = n->GetInternalAtomForExternalBond(bond);
    // A neighbour drawn as a label has its end taken when another unbridged bond reaches the same
    // inner atom. Two bonds for which no inner atom is found also compare equal and give false.
    if (neighbourResidue == nullptr && n->IsResidue()) {
        for (const ZVBond* b : n->GetBonds())
            if (b != bond && b->GetConnectivity() != kConnectivityBridged &&
                n->GetInternalAtomForExternalBond(b) == inner)
                return false;
    } else if (neighbourResidue != nullptr) {
        // For an expanded neighbour the end is taken when it already joins a different expanded
        // residue.
        for (const ZVBond* b : n->GetBonds()) {
            if (b == bond || b->GetConnectivity() == kConnectivityBridged)
                continue;
            const ZVAtom* other = b->OtherAtom(n);
            const ZVChemicalProperty* otherResidue = other ? other->GetExpandedResidue() : nullptr;
            if (otherResidue != nullptr && otherResidue != neighbourResidue)
                return false;
        }
    }
    // The end is free; now the bond must also reach an atom that can join a chain, and not, say, a
    // side chain.
    if (n->IsPeptide())
        return inner != nullptr && (inner->IsCarbonyl() || inner->IsElement(7, true));
    if (n->IsNucleotide())
        return inner != nullptr && (inner->IsPhosphate() || inner->IsElement(8, true));
    if (n->IsInExpandedPeptide() && (n->IsCarbonyl() || n->IsElement(7, true)))
        return true;
    if (n->IsInExpandedNucleotide() && (n->IsPhosphate() || n->IsElement(8, true)))
        return true;
    // Reached by neighbours that none of the tests above settled; being a residue of some other
    // kind is enough.
    return n->IsResidue();
}

// Hides a terminus only when the setting is off and its neighbour is a residue drawn as a label.
// Beside an expanded residue it stays, as IsResidue looks at the neighbour's own label.
bool ZVAtom::ShouldShowTerminus() const
{
    if (GetDrawSetting(kZVXProp_ShowSequenceTermini).AsBool() || !IsTerminus())
        return true;
    // IsTerminus was true, so there is exactly one bond and front() is valid.
    const ZVAtom* n = GetBonds().front()->OtherAtom(this);
    return n == nullptr || !n->IsResidue();
}

// Page::FindZVAtom asks this as well, so a hidden terminus can be neither seen nor hit.
bool ZVAtom::WillDraw() const { return ShouldShowTerminus() && ZVObject::WillDraw(); }

ZVAtom* ZVAtom::GetAdjacentTerminus() const
{
    // A terminus is no starting point, even when it lies in a residue; otherwise two termini
    // joined to each other would report one another.
    if ((!IsResidue() && GetExpandedResidue() == nullptr) || IsTerminus())
        return nullptr;
    for (const ZVBond* bond : GetBonds())
        if (ZVAtom* n = bond->OtherAtom(this); n != nullptr && n->IsTerminus())
            return n;
    return nullptr;
}

// A stored number counts even while it is hidden, and the setting counts even while no number is
// stored.
bool ZVAtom::HasAtomNumber() const { return !m_atomNum.empty() || GetDrawSetting(kZVXProp_ShowAtomNumber).AsBool(); }

bool ZVAtom::HasResidueID() const
{
    return IsResidue() && (!m_residueID.empty() || GetDrawSetting(kZVXProp_ShowResidueID).AsBool());
}

// The text a terminus shows for the setting (1 "H"/"OH", 2 "NH2"/"COOH"); empty when it stays.
static std::string TerminusText(const std::string& text, int element, int setting)
{
    // Text and element must agree: "NH2" becomes "H" only when the atom's label holds hydrogen,
    // element 1. The text may come from a residue's display while the element comes from the
    // atom's own label.
    if (setting == 1) {
        if (text == "NH2" && element == 1)
            return "H";
        if (text == "COOH" && element == 8)
            return "OH";
    } else if (setting == 2) {
        if (text == "H" && element == 1)
            return "NH2";
        if (text == "OH" && element == 8)
            return "COOH";
    }
    return {};
}

// Rewrites the end of a peptide chain to match the termini setting; ends beside nucleotides and
// atoms without a group of their own keep their text.
void ZVAtom::AdjustSequenceTerminiDisplay()
{
    if (GetOwnGroup() == nullptr || GetBonds().empty() || !IsLabeled() || !IsTerminus())
        return;
    const ZVAtom* n = GetBonds().front()->OtherAtom(this);
    if (n == nullptr || !(n->IsPeptide() || n->IsInExpandedPeptide()))
        return;
    const LabelParser* parser = GetLabel()->GetParser();
    // Only a label that parses to a single atom has one element to go by.
    if (parser == nullptr || parser->GetAtomTable().size() != 1)
        return;
    const int element = parser->GetAtomTable().front().element;
    const int setting = GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt();
    if (ZVChemicalProperty* residue = GetExpandedResidue()) {
        // In an expanded residue the text shown belongs to the residue's display, so that is
        // changed and the atom's own label stays.
        if (ZVText* display = residue->GetDisplay()) {
            const std::string text = TerminusText(display->GetText(), element, setting);
            if (!text.empty())
                display->SetText(text, true);
            display->ModifiedBounds();
        }
        // The residue takes over the atom's own settings, so that both follow the same choice.
        residue->SetDrawSettings(GetOwnDrawSettings());
    } else {
        const std::string text = TerminusText(GetLabel()->GetText(), element, setting);
        if (!text.empty()) {
            GetLabel()->SetText(text, true);
            // Stores the kind because the longer text is no longer a bare end group; IsTerminus
            // then answers from it without judging the new label.
            if (setting == 2)
                m_connection = kConnectionTerminus;
        }
    }
    ModifiedBounds();
}

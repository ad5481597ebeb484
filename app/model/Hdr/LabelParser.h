#pragma once
// The interpretation of an atom label (the base) and the parser of a typed label.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObjectSet.h"

#include "qkMatrixTemplate.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ZVAtom;
class ZVBond;
class ZVObject;

// One atom of the structure a label stands for.
struct LabelAtomEntry {
    int element = 6;
    int isotope = 0;
    int charge = 0;
    int radicals = 0;
    int hydrogens = 0;  // as the text writes them
    std::string symbol = {};  // the element symbol, or the nickname an entry stands for
    double position[3] = {0, 0, 0};  // where the entry is drawn, in document coordinates
    std::vector<int> attachments = {};  // bond table indexes of the entry's attachments, in order
};

// One element of a label's formula with its count, as CountElements gives them.
struct LabelElementCount {
    LabelAtomEntry entry;
    double count = 0;
};

// One bond of that structure, by atom table index; a negative begin marks a bond to the outside
// of the label attached at the end atom.
struct LabelBondEntry {
    int begin = -1;
    int end = -1;
    int order = 1;
    int type = 1;  // the drawn bond type (4, 5, 7, 8: wedges)
};

class LabelParserContracted;
class LabelParserDerived;

class LabelParser {
public:
    virtual ~LabelParser() = default;
    // The parser as a contracted label's or as one read from text, without a cast's walk of the
    // class tree (labels are asked this for every drawing of their atoms); none when it is not.
    virtual const LabelParserContracted* AsContracted() const { return nullptr; }
    virtual const LabelParserDerived* AsDerived() const { return nullptr; }
    // The structure the label was parsed to.
    virtual const std::vector<LabelAtomEntry>& GetAtomTable() const = 0;
    virtual const std::vector<LabelBondEntry>& GetBondTable() const = 0;
    // The same table for changing the bond types in place (inverting the chirality).
    virtual std::vector<LabelBondEntry>& BondTableForEdit() = 0;
    // What the label is (1: one element).
    virtual int Classify() const = 0;
    // How the parse went: 1 parsed cleanly; 0 and 15 for structures that were not parsed from
    // text.
    virtual int Result() const = 0;
    // The label's element counts with its charge and radicals, for a label whose structure
    // cannot be drawn: by default the parsed atoms with their hydrogens, one entry each.
    virtual void CountElements(std::vector<LabelElementCount>& counts, int& charge, int& radicals) const
    {
        charge = 0;
        radicals = 0;
        for (const LabelAtomEntry& atom : GetAtomTable()) {
            counts.push_back({atom, 1.0});
            charge += atom.charge;
            radicals += atom.radicals;
        }
    }
    // Moves the hidden structure the parser keeps along with its atom (a derived parser keeps
    // none).
    virtual void Transform(const qk::MatrixTemplate3D<double>&) { }
};

class LabelParserDerived : public LabelParser {
public:
    const LabelParserDerived* AsDerived() const final { return this; }
    // The text the parser read.
    virtual const std::string& GetParsedText() const = 0;
    // The character at which the first atom with a wrong valence is written (negative when every
    // valence is right); entry receives that atom (element, hydrogens written, charge) and
    // needed the hydrogen count it needs.
    virtual int GetInvalidValencePosition(LabelAtomEntry& entry, int& needed) const = 0;
    // The number of bonds the label's structure makes to the outside.
    virtual int TotalAttachOut() const = 0;
    // Overrides what Classify answers.
    virtual void SetClassification(int classification) = 0;
    // The name an atom entry stands for: a nickname's (element 200) or a generic group's.
    virtual std::string GetAtomText(std::size_t index) const = 0;
    // An element list label: its element numbers and generic names; notList tells a list of
    // what the atom must not be.
    virtual void ParseElementList(bool& notList, std::vector<int>& elements, std::vector<std::string>& generics) = 0;
    // An anonymous alternative group: the number of alternatives, and parsing one of them into
    // the atom table (an error code, 0 when it parsed).
    virtual int CountAlternatives() = 0;
    virtual std::int16_t ParseOneAlternative(int index) = 0;
    // A link node: the repeat counts.
    virtual void ParseLinkNode(int& low, int& high) = 0;
    // The one atom a label of one element or generic group stands for, as its classification
    // read it; null when there is none. The table stays empty when the parse failed (an atom
    // with more bonds than its valence allows), and the atom is still what its label says.
    virtual const LabelAtomEntry* GetSingleEntry() const { return nullptr; }
};

// The label's first atom: its table's first, or the single entry when the table is empty; null
// when it has neither.
inline const LabelAtomEntry* FirstAtomEntry(const LabelParser& parser)
{
    const std::vector<LabelAtomEntry>& table = parser.GetAtomTable();
    if (!table.empty())
        return &table.front();
    const auto* derived = dynamic_cast<const LabelParserDerived*>(&parser);
    return derived != nullptr ? derived->GetSingleEntry() : nullptr;
}

// The parser of a contracted label: it keeps the objects the label stands for.
class LabelParserContracted : public LabelParser {
public:
    const LabelParserContracted* AsContracted() const final { return this; }
    virtual const ZVObjectSet<ZVObject*>& GetObjects() const = 0;
    // Replaces the hidden objects (owned when owned is true).
    virtual void SetObjects(const ZVObjectSet<ZVObject*>& objects, bool owned) = 0;
    // The hidden atoms that leave the label as termini when it bonds.
    virtual const std::vector<ZVAtom*>& GetLeavingGroups() const = 0;
    bool HasLeavingGroups() const { return !GetLeavingGroups().empty(); }
    // The hidden atoms that may take outside bonds, in order.
    virtual const std::vector<ZVAtom*>& GetAttachmentPoints() const = 0;
    // Hidden atom to the outside bond attached to it, in the hidden atoms' drawing order.
    using ECMap = std::vector<std::pair<ZVAtom*, ZVBond*>>;
    virtual const ECMap& GetECMap() const = 0;
    virtual void SetECMap(const ECMap& map) = 0;
    // The hidden structure wants a clean-up when it is expanded.
    virtual bool NeedsClean() const = 0;
};

#include "vrMoleculeProperty.h"

#include "qkStringUtils.h"
#include "vrMolecule.h"
#include "vrOutput.h"

#include <algorithm>
#include <cmath>
#include <limits>

vrMoleculeProperty::vrMoleculeProperty(PropertyType type)
    : m_type(type)
{
}

vrMoleculeProperty::vrMoleculeProperty(const vrMoleculeProperty& other)
    : m_type(other.m_type)
    , m_atoms(other.m_atoms)
    , m_bonds(other.m_bonds)
    , m_nested(vrCopyMoleculeProperties(other.m_nested))
    , m_count(other.m_count)
    , m_text(other.m_text)
    , m_componentNumber(other.m_componentNumber)
{
}

vrMoleculeProperty& vrMoleculeProperty::operator=(const vrMoleculeProperty& other)
{
    if (this == &other)
        return *this;
    m_nested.clear();
    m_type = other.m_type;
    m_atoms = other.m_atoms;
    m_bonds = other.m_bonds;
    m_nested = vrCopyMoleculeProperties(other.m_nested);
    m_count = other.m_count;
    m_text = other.m_text;
    m_componentNumber = other.m_componentNumber;
    return *this;
}

vrMoleculeProperty::~vrMoleculeProperty() = default;

vrMoleculePropertyList vrCopyMoleculeProperties(const vrMoleculePropertyList& list)
{
    vrMoleculePropertyList copy;
    copy.reserve(list.size());
    for (const auto& p : list)
        copy.push_back(std::make_unique<vrMoleculeProperty>(*p));
    return copy;
}

bool vrMoleculeProperty::operator<(const vrMoleculeProperty& other) const
{
    if (m_type != other.m_type)
        return m_type < other.m_type;
    if (m_type == kMultipleGroup && !(m_count == other.m_count))
        return m_count < other.m_count;
    if (!(m_atoms == other.m_atoms))
        return vrSet::CompareFast(m_atoms, other.m_atoms) < 0;
    if (!(m_bonds == other.m_bonds))
        return vrSet::CompareFast(m_bonds, other.m_bonds) < 0;
    if (m_nested.size() != other.m_nested.size())
        return m_nested.size() < other.m_nested.size();
    for (size_t i = 0; i < m_nested.size(); ++i) {
        if (*m_nested[i] < *other.m_nested[i])
            return true;
        if (*other.m_nested[i] < *m_nested[i])
            return false;
    }
    return false;
}

bool vrMoleculeProperty::DeleteEmptyNestedProperties(bool remove)
{
    bool found = false;
    for (size_t i = m_nested.size(); i-- > 0;) {
        vrMoleculeProperty& nested = *m_nested[i];
        found |= nested.DeleteEmptyNestedProperties(true);
        if (nested.m_atoms.IsEmpty() && nested.m_bonds.IsEmpty()) {
            found = true;
            if (remove)
                m_nested.erase(m_nested.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return found;
}

bool vrMoleculeProperty::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    m_atoms = vrApplyMapToSet(m_atoms, oldToNew);
    for (auto& nested : m_nested)
        nested->OnChangeExternalAtomNumbering(oldToNew);
    DeleteEmptyNestedProperties(true);
    return true;
}

bool vrMoleculeProperty::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    m_atoms = vrApplyMapToSet(m_atoms, oldToNew);
    for (auto& nested : m_nested)
        nested->OnChangeExternalAtomNumbering(oldToNew);
    DeleteEmptyNestedProperties(true);
    return true;
}

bool vrMoleculeProperty::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    if (m_atoms.IsMem(atom)) {
        m_atoms.SetMem(atom, false);
        m_atoms += replacement;
        for (auto& nested : m_nested)
            nested->OnChangeExternalAtomNumbering(atom, replacement);
    }
    DeleteEmptyNestedProperties(true);
    return true;
}

bool vrMoleculeProperty::OnChangeExternalBondNumbering(const std::vector<int>& oldToNew)
{
    m_bonds = vrApplyMapToSet(m_bonds, oldToNew);
    for (auto& nested : m_nested)
        nested->OnChangeExternalBondNumbering(oldToNew);
    DeleteEmptyNestedProperties(true);
    return true;
}

void vrMoleculeProperty::ClearNestedStoichiometry()
{
    for (size_t i = m_nested.size(); i-- > 0;) {
        vrMoleculeProperty& nested = *m_nested[i];
        nested.ClearNestedStoichiometry();
        if (!nested.IsStoichiometry())
            continue;
        if (nested.m_nested.empty())
            m_nested.erase(m_nested.begin() + static_cast<std::ptrdiff_t>(i));
        else
            nested.m_count = 1.0;
    }
}

bool vrMoleculeProperty::IsOrContainsNonStoichiometry() const
{
    if (!IsStoichiometry())
        return true;
    return std::any_of(m_nested.begin(), m_nested.end(),
                       [](const auto& p) { return p->IsOrContainsNonStoichiometry(); });
}

void vrMoleculeProperty::ClearValuesNotIntersecting(const vrSet& atoms, const vrSet& bonds)
{
    if (m_nested.empty())
        return;
    for (size_t i = m_nested.size(); i-- > 0;) {
        vrMoleculeProperty& nested = *m_nested[i];
        if (nested.m_atoms.Intersects(atoms) && nested.m_bonds.Intersects(bonds))
            nested.ClearValuesNotIntersecting(atoms, bonds);
        else
            m_nested.erase(m_nested.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_atoms.clear();
    m_bonds.clear();
    m_text.clear();
}

std::string vrMoleculeProperty::GetDisplayText() const
{
    switch (m_type) {
    case kSRU:
        return m_text.empty() ? "n" : m_text;
    case kMonomer:
        return "mon";
    case kMer:
        return "mer";
    case kCopolymer:
        return "co";
    case kCopolymerAlternating:
        return "alt";
    case kCopolymerRandom:
        return "ran";
    case kCopolymerBlock:
        return "blk";
    case kCrosslink:
        return "xl";
    case kGraft:
        return "grf";
    case kModification:
        return "mod";
    case kMixtureComponent:
        return m_componentNumber > 0 ? "c" + std::to_string(m_componentNumber) : "c";
    case kMixtureUnordered:
        return "mix";
    case kMixtureOrdered:
        return "f";
    case kMultipleGroup:
        return qk::NumToStr(m_count);
    case kAnypolymerQuery:
        return "anyp";
    default:
        return "";
    }
}

std::string vrMoleculeProperty::TypeString(PropertyType type)
{
    switch (type) {
    case kSRU:
        return "SRU";
    case kMonomer:
        return "Monomer";
    case kMer:
        return "Mer";
    case kCopolymer:
        return "Copolymer";
    case kCopolymerAlternating:
        return "Copolymer_Alternating";
    case kCopolymerRandom:
        return "Copolymer_Random";
    case kCopolymerBlock:
        return "Copolymer_Block";
    case kCrosslink:
        return "Crosslink";
    case kGraft:
        return "Graft";
    case kModification:
        return "Modification";
    case kMixtureComponent:
        return "Mixture_Component";
    case kMixtureUnordered:
        return "Mixture_Unordered";
    case kMixtureOrdered:
        return "Mixture_Ordered";
    case kMultipleGroup:
        return "MultipleGroup";
    case kGeneric:
        return "Generic";
    case kAnypolymerQuery:
        return "AnypolymerQuery";
    default:
        return "Unspecified";
    }
}

void vrMoleculeProperty::Dump() const
{
    vrOut << TypeString(m_type) << ": atoms=" << m_atoms << ", bonds=" << m_bonds;
    if (IsStoichiometry())
        vrOut << "; count=" << m_count;
    vrOut << "\n";
    if (m_nested.empty())
        return;
    vrOut << "Nested properties (" << static_cast<int>(m_nested.size()) << ")\n";
    vrIndenter indent(3, vrOut);
    const std::string rule(20, '-');
    for (const auto& nested : m_nested) {
        vrOut << rule << "\n";
        nested->Dump();
    }
    vrOut << rule << "\n";
}

int ExciseStoichiometry(vrMoleculePropertyList& list)
{
    for (size_t i = 0; i < list.size();) {
        ExciseStoichiometry(list[i]->GetNested());
        if (!list[i]->IsStoichiometry()) {
            ++i;
            continue;
        }
        vrMoleculePropertyList nested = std::move(list[i]->GetNested());
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        const size_t n = nested.size();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), std::make_move_iterator(nested.begin()),
                    std::make_move_iterator(nested.end()));
        i += n;
    }
    return static_cast<int>(list.size());
}

void SortMoleculeProperties(vrMoleculePropertyList& list)
{
    for (auto& p : list)
        SortMoleculeProperties(p->GetNested());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return *a < *b; });
}

namespace {

bool Compatible(int typeA, int typeB, bool exactTypes)
{
    if (typeA == typeB)
        return true;
    if (exactTypes)
        return false;
    auto in = [typeB](std::initializer_list<int> types) {
        return std::find(types.begin(), types.end(), typeB) != types.end();
    };
    switch (typeA) {
    case vrMoleculeProperty::kUnspecified:
        return true;
    case vrMoleculeProperty::kSRU:
        return in({3, 4, 5, 10, 11, 12, 18});
    case vrMoleculeProperty::kMonomer:
        return in({4, 10, 11, 12});
    case vrMoleculeProperty::kCopolymer:
        return in({6, 7, 8, 9});
    case vrMoleculeProperty::kAnypolymerQuery:
        return in({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 18});
    default:
        return false;
    }
}

bool Examined(const vrMoleculeProperty& p, int atom, bool skipStoichiometry)
{
    return p.GetAtoms().IsMem(atom) && !(skipStoichiometry && p.IsStoichiometry());
}

}  // namespace

bool MoleculePropertiesMatch(int a, const vrMoleculePropertyList& listA, int b, const vrMoleculePropertyList& listB,
                             bool exactTypes, bool skipStoichiometry)
{
    for (const auto& pa : listA) {
        if (!Examined(*pa, a, skipStoichiometry))
            continue;
        // The first examined property of A decides: atom b must lie in some examined property
        // of B. A compatible pair whose nested lists match settles it at once; other pairs do
        // not count against the match.
        bool bExamined = false;
        for (const auto& pb : listB) {
            if (!Examined(*pb, b, skipStoichiometry))
                continue;
            bExamined = true;
            if (Compatible(pa->GetType(), pb->GetType(), exactTypes) &&
                MoleculePropertiesMatch(a, pa->GetNested(), b, pb->GetNested(), exactTypes, skipStoichiometry))
                return true;
        }
        return bExamined;
    }
    return true;
}

namespace {

double MeanX(const vrMolecule& mol, const vrSet& atoms)
{
    double sum = 0.0;
    int n = 0;
    for (int m = atoms.NextMem(-1); m >= 0 && m < mol.GetNA(); m = atoms.NextMem(m))
        if (const vrAtom* a = mol.GetAtom(m)) {
            sum += a->GetPos().x;
            ++n;
        }
    // A bracket without atoms has no place of its own: it goes last.
    return n ? sum / n : std::numeric_limits<double>::infinity();
}

void Append(std::string& text, std::vector<unsigned char>* styles, const std::string& piece, unsigned char style)
{
    text += piece;
    if (styles)
        styles->insert(styles->end(), piece.size(), style);
}

constexpr int kMaxFormulaDepth = 64;

std::string FormulaForProperties(const vrMolecule& mol, const vrSet& atoms, const vrMoleculePropertyList& properties,
                                 std::vector<unsigned char>* styles, const vrFormulaTextOfAtoms& formulaText, int depth)
{
    // Left to right in the drawing; brackets at the same place keep their list order.
    std::vector<std::pair<double, const vrMoleculeProperty*>> ordered;
    for (const auto& p : properties)
        ordered.emplace_back(MeanX(mol, p->GetAtoms()), p.get());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    std::string text;
    vrSet remaining = atoms;
    for (const auto& [meanX, p] : ordered) {
        if (!p->IsOrContainsNonStoichiometry())
            continue;
        if (!text.empty())
            Append(text, styles, " ", 0);
        const bool bracket = !p->IsStoichiometry();
        if (bracket)
            Append(text, styles, "[", 0);
        if (p->GetNested().empty() || depth >= kMaxFormulaDepth)
            text += formulaText(p->GetAtoms(), styles);
        else
            text += FormulaForProperties(mol, p->GetAtoms(), p->GetNested(), styles, formulaText, depth + 1);
        if (bracket) {
            Append(text, styles, "]", 0);
            Append(text, styles, p->GetDisplayText(), 32);
        }
        remaining -= p->GetAtoms();
    }
    if (!remaining.IsEmpty()) {
        if (!text.empty())
            Append(text, styles, " ", 0);
        text += formulaText(remaining, styles);
    }
    return text;
}

}  // namespace

std::string GetFormulaStringForProperties(const vrMolecule& mol, const vrSet& atoms,
                                          const vrMoleculePropertyList& properties, std::vector<unsigned char>* styles,
                                          const vrFormulaTextOfAtoms& formulaText)
{
    return FormulaForProperties(mol, atoms, properties, styles, formulaText, 0);
}

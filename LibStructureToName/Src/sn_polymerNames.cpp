// Source-based polymer names: "poly" and the monomer's name, and copolymers as
// "poly(A-<i>co</i>-B)" or "poly(A-<i>alt</i>-B)", from the polymer brackets of a molecule.
// The polymer text holds a placeholder "%k" for each group of fragments until its name is known.
#include "sn_polymerNames.h"

#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_structutils.h"

#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kCo = "-<i>co</i>-";
const char* const kAlt = "-<i>alt</i>-";
const char* const kPoly = "poly(";

struct Hierarchy {
    const vrMolecule& mol;
    std::vector<vrSet> fragmentAtoms;
    std::vector<vrSet> groups;  // fragment indices
    std::map<int, std::string> separators;  // group index -> separator of its copolymer
    std::map<int, int> depths;
};

// The fragments that make up the bracket's atoms, as a new group; 1062 when its atoms are not
// whole fragments.
int NewGroup(Hierarchy& h, const vrSet& atoms, int depth)
{
    vrSet left = atoms;
    vrSet fragments;
    for (size_t f = 0; f < h.fragmentAtoms.size(); ++f)
        if (atoms.Contains(h.fragmentAtoms[f])) {
            fragments.SetMem(static_cast<int>(f));
            left -= h.fragmentAtoms[f];
        }
    if (left.Count() > 0)
        ThrowSNException(1062);
    if (fragments.Count() == 0)
        return -1;
    h.groups.push_back(fragments);
    const int index = static_cast<int>(h.groups.size()) - 1;
    h.depths[index] = depth;
    return index;
}

std::string GetPolymerHierarchyName(Hierarchy& h, const vrMoleculePropertyList& properties, int depth)
{
    if (properties.size() == 1 && properties[0]->GetType() == vrMoleculeProperty::kMonomer &&
        !properties[0]->GetNested().empty())
        return GetPolymerHierarchyName(h, properties[0]->GetNested(), depth + 1);
    std::string text;
    for (const auto& property : properties) {
        const vrMoleculeProperty::PropertyType type = property->GetType();
        if (type != vrMoleculeProperty::kMonomer && type != vrMoleculeProperty::kCopolymer &&
            type != vrMoleculeProperty::kCopolymerAlternating)
            ThrowSNException(1062);
        const std::string separator = type == vrMoleculeProperty::kCopolymer
            ? kCo
            : (type == vrMoleculeProperty::kCopolymerAlternating ? kAlt : "");
        if (text.empty() || type == vrMoleculeProperty::kMonomer)
            text += kPoly;
        std::string piece;
        // The separator stands between the members of a copolymer, not before the first.
        auto add = [&](const std::string& member) {
            if (!piece.empty())
                piece += separator;
            piece += member;
        };
        if (property->GetNested().empty()) {
            const int group = NewGroup(h, property->GetAtoms(), depth);
            if (group >= 0)
                piece += "%" + std::to_string(group);
        } else {
            vrSet gathered;
            for (const auto& nested : property->GetNested())
                gathered += nested->GetAtoms();
            for (const auto& nested : property->GetNested())
                if (!nested->GetNested().empty())
                    add(GetPolymerHierarchyName(h, nested->GetNested(), depth + 1));
            for (const auto& nested : property->GetNested()) {
                if (!nested->GetNested().empty())
                    continue;
                const int group = NewGroup(h, nested->GetAtoms(), depth);
                if (group < 0)
                    continue;
                h.separators[group] = separator;
                add("%" + std::to_string(group));
            }
            if (!(gathered == property->GetAtoms()))
                ThrowSNException("Can't name now");
        }
        text += piece + ")";
    }
    return text;
}

// Whether the text at the position is the placeholder and not the start of a longer one.
size_t FindPlaceholder(const std::string& text, const std::string& token)
{
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) {
        const size_t end = at + token.size();
        if (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))
            return at;
    }
    return std::string::npos;
}

}  // namespace

void GetRidOfPercentSign(std::string& text)
{
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%')) {
        size_t end = at + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string token = text.substr(at, end - at);
        bool removed = false;
        for (const char* separator : {kCo, kAlt, kPoly}) {
            const std::string withToken = std::string(separator) + token;
            if (text.find(withToken) == std::string::npos)
                continue;
            const size_t length = std::string(separator).size();
            if (at < length)
                break;
            // "poly(%k)" goes with its closing bracket.
            const size_t extra = separator == kPoly && end < text.size() ? 1 : 0;
            text.erase(at - length, length + token.size() + extra);
            removed = true;
            break;
        }
        if (!removed)
            text.erase(at, token.size());
    }
}

bool Component_Sort_By_Name::operator()(const POLYMER_COMPONENT& a, const POLYMER_COMPONENT& b) const
{
    return a.value != b.value ? a.value < b.value : b.name < a.name;
}

bool Component_Sort_By_Pos::operator()(const POLYMER_COMPONENT& a, const POLYMER_COMPONENT& b) const
{
    return a.position > b.position;
}

std::string SNNamePolymer(const vrMolecule& mol, const std::function<std::string(const vrMolecule&)>& name)
{
    const vrMoleculePropertyList& properties = mol.GetProperties();
    const int fragments = vrNumFrags(mol);
    if (fragments == 1) {
        // Only monomer and copolymer brackets give source-based names.
        std::vector<const vrMoleculeProperty*> walk;
        for (const auto& p : properties)
            walk.push_back(p.get());
        for (const vrMoleculeProperty* p : walk)
            if (!p->IsStoichiometry() && p->GetType() != vrMoleculeProperty::kMonomer &&
                p->GetType() != vrMoleculeProperty::kCopolymer &&
                p->GetType() != vrMoleculeProperty::kCopolymerAlternating)
                ThrowSNException(1062);
        vrMolecule plain(mol);
        plain.GetProperties().clear();
        std::string monomer = name(plain);
        if (monomer.find_first_of(" -(") != std::string::npos)
            monomer = "(" + monomer + ")";
        return "poly" + monomer;
    }

    Hierarchy h{mol, {}, {}, {}, {}};
    for (int f = 0; f < fragments; ++f)
        h.fragmentAtoms.push_back(vrGetAtomsInFrag(mol, f));
    std::string text = GetPolymerHierarchyName(h, properties, 0);
    const vrSet& first = properties.front()->GetAtoms();
    if (first.Count() < mol.GetNA()) {
        vrSet rest;
        for (int f = 0; f < fragments; ++f) {
            bool grouped = false;
            for (const vrSet& g : h.groups)
                grouped = grouped || g.IsMem(f);
            if (!grouped)
                rest.SetMem(f);
        }
        if (rest.Count() > 0) {
            h.groups.push_back(rest);
            h.depths[static_cast<int>(h.groups.size()) - 1] = 0;
        }
    }

    std::vector<POLYMER_COMPONENT> placed;
    for (size_t k = 0; k < h.groups.size(); ++k) {
        const vrSet& group = h.groups[k];
        const int firstFragment = group.NextMem(-1);
        // Components outside the polymer and groups of several fragments take the salt and
        // compound-with forms, which this engine does not write.
        if (!first.Contains(h.fragmentAtoms[static_cast<size_t>(firstFragment)]) || group.Count() != 1)
            ThrowSNException(1214);
        const std::string component = name(vrMolecule(mol, h.fragmentAtoms[static_cast<size_t>(firstFragment)]));
        const int depth = h.depths[static_cast<int>(k)];
        bool known = false;
        for (const POLYMER_COMPONENT& c : placed)
            known = known || (c.name == component && c.value == depth);
        if (known)
            continue;
        const size_t at = FindPlaceholder(text, "%" + std::to_string(k));
        if (at == std::string::npos)
            continue;
        const size_t length = 1 + std::to_string(k).size();
        text.replace(at, length, component);
        for (POLYMER_COMPONENT& c : placed)
            if (c.position > at)
                c.position = c.position + component.size() - length;
        placed.push_back(POLYMER_COMPONENT{component, at, depth});
    }

    // Names of one depth stand in alphabetical order from left to right.
    std::vector<POLYMER_COMPONENT> byName = placed;
    std::stable_sort(byName.begin(), byName.end(), Component_Sort_By_Name());
    std::stable_sort(placed.begin(), placed.end(), Component_Sort_By_Pos());
    std::map<int, size_t> taken;
    for (const POLYMER_COMPONENT& c : placed) {
        size_t& k = taken[c.value];
        size_t seen = 0;
        for (const POLYMER_COMPONENT& n : byName) {
            if (n.value != c.value)
                continue;
            if (seen++ == k) {
                text.replace(c.position, c.name.size(), n.name);
                break;
            }
        }
        ++k;
    }
    GetRidOfPercentSign(text);
    return text;
}

// Molecule-property tidying (rules 15-20): counts of 1, nested and overlapping multiple groups,
// properties over part of a fragment, empty and unspecified properties.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"

#include <iterator>
#include <string>

namespace {

// Tidies a tree of molecule properties in place, each list from its last entry to its first.
// Nested lists are handled by recursion before their owner, and an owner that is dropped as
// meaningless hands its nested entries to the outer list, where they are examined again beside
// their new neighbours. Every level shares the caller's discard set and changed flag, which are
// only added to or set, never cleared. The text helper starts with the plural suffix because the
// log messages end in "atom" just before it.
std::string AtomsAndBondsText(const vrSet& atoms, const vrSet& bonds)
{
    return std::string(vrNorm::Plural(atoms)) + " " + atoms.SetToText() + " and bond" + vrNorm::Plural(bonds) + " " +
        bonds.SetToText();
}

}  // namespace

void Normalizer::TidyMoleculeProperties(vrMoleculePropertyList& list, vrSet& discard, bool& changed)
{
    vrMolecule& mol = *m_pMolecule;
    const vrNormalizationInfo& info = *m_pInfo;
    // Puts P's nested properties in its place; the index of the next property to examine.
    auto replaceByNested = [&](int i) {
        // The nested list must be moved out first, since erasing the entry destroys the property
        // that owns it.
        vrMoleculePropertyList nested = std::move(list[static_cast<size_t>(i)]->GetNested());
        const int n = static_cast<int>(nested.size());
        list.erase(list.begin() + i);
        list.insert(list.begin() + i, std::make_move_iterator(nested.begin()), std::make_move_iterator(nested.end()));
        changed = true;
        // With i = 2 and three nested entries, they fill slots 2 to 4 and the walk resumes at 4;
        // with none, it resumes at 1.
        return n > 0 ? i + n - 1 : i - 1;
    };

    // The loop header has no step because entries are erased and inserted on the way: each path
    // through the body must set i itself. An empty list starts at -1 and is skipped.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0;) {
        vrMoleculeProperty* p = list[static_cast<size_t>(i)].get();
        if (!p->GetNested().empty())
            TidyMoleculeProperties(p->GetNested(), discard, changed);

        if (p->IsStoichiometry()) {
            if (info.IsRuleActive(15) && p->GetCount() == 1.0) {
                // The text has to be built before the replacement, which destroys p; that is also
                // why the loop continues at once afterwards.
                const std::string text = AtomsAndBondsText(p->GetAtoms(), p->GetBonds());
                Log(15, p->GetAtoms(), p->GetBonds(),
                    new vrErr(".i.#Cleared stoichiometry of 1 on atom%s", text.c_str()));
                i = replaceByNested(i);
                continue;
            }
            // Atoms with a count of zero are only collected here; neither the molecule nor this
            // property is altered by this rule.
            if (info.IsRuleActive(16) && p->GetCount() == 0.0)
                discard += p->GetAtoms();
            if (info.IsRuleActive(17)) {
                // Compares p with the entries after it, which the backward walk has already
                // visited. Running j downwards and staying above i means an erase at j shifts
                // neither i nor the entries still to be compared.
                for (int j = static_cast<int>(list.size()) - 1; j > i; --j) {
                    vrMoleculeProperty* q = list[static_cast<size_t>(j)].get();
                    if (!q->IsStoichiometry())
                        continue;
                    if (q->GetAtoms() == p->GetAtoms()) {
                        // Two counts on the same atoms multiply: 2 and 3 become a single 6 on p,
                        // and q is removed.
                        p->SetCount(p->GetCount() * q->GetCount());
                        const std::string text = AtomsAndBondsText(p->GetAtoms(), p->GetBonds());
                        Log(15, p->GetAtoms(), p->GetBonds(),
                            new vrErr(".i.#Consolidated multiple stoichiometry values on atom%s", text.c_str()));
                        list.erase(list.begin() + j);
                        changed = true;
                    } else if (q->GetAtoms().Intersects(p->GetAtoms())) {
                        // The shared atoms and bonds are saved for the message, because the
                        // subtraction below takes them out of one of the two properties.
                        const vrSet commonAtoms = p->GetAtoms() & q->GetAtoms();
                        const vrSet commonBonds = p->GetBonds() & q->GetBonds();
                        const double product = p->GetCount() * q->GetCount();
                        // When q lies inside p, q keeps the shared part with the product and p
                        // keeps the rest with its own count. For example, p = 2 on atoms 1 to 4
                        // and q = 3 on atoms 3 and 4 end as 2 on atoms 1 and 2, and 6 on atoms 3
                        // and 4.
                        if (p->GetAtoms().Contains(q->GetAtoms())) {
                            p->GetAtoms() -= q->GetAtoms();
                            p->GetBonds() -= q->GetBonds();
                            q->SetCount(product);
                        } else {
                            q->GetAtoms() -= p->GetAtoms();
                            q->GetBonds() -= p->GetBonds();
                            p->SetCount(product);
                        }
                        const std::string text = AtomsAndBondsText(commonAtoms, commonBonds);
                        Log(15, p->GetAtoms(), p->GetBonds(),
                            new vrErr(".i.#Consolidated multiple stoichiometry values on atom%s", text.c_str()));
                        changed = true;
                    }
                }
            }
        }

        // A property with no atoms and no bonds touches no fragment, so it is left to rule 19.
        if (info.IsRuleActive(18) && (!p->GetAtoms().IsEmpty() || !p->GetBonds().IsEmpty())) {
            const vrAdj& adj = *mol.GetAdjInfo();
            const vrFragInfo& frags = *adj.GetFragInfo();
            vrSet fragNums = frags.GetAtomsFragNums(p->GetAtoms());
            fragNums += frags.GetBondsFragNums(p->GetBonds());
            vrSet atoms(mol.GetNA());
            vrSet bonds(mol.GetNB());
            for (int f = fragNums.NextMem(-1); f >= 0; f = fragNums.NextMem(f)) {
                atoms += adj.GetAtomsInFrag(f);
                bonds += adj.GetBondsInFrag(f);
            }
            // Bonds count as well as atoms: a property holding all of a fragment's atoms but not
            // all of its bonds is still expanded. One that already covers its fragments is neither
            // logged nor marked as changed.
            if (!p->GetAtoms().Contains(atoms) || !p->GetBonds().Contains(bonds)) {
                // Taken before the sets grow, so the message names the original extent.
                const std::string text = AtomsAndBondsText(p->GetAtoms(), p->GetBonds());
                Log(18, vrSet::kNullSet, vrSet::kNullSet,
                    new vrErr(".i.#Molecule property of fragment containing atom%s expanded to encompass entire "
                              "fragment",
                              text.c_str()));
                p->GetAtoms() += atoms;
                p->GetBonds() += bonds;
                changed = true;
            }
        }

        if (info.IsRuleActive(19) && p->GetAtoms().IsEmpty() && p->GetBonds().IsEmpty()) {
            Log(19, p->GetAtoms(), p->GetBonds(),
                new vrErr(".i.#Cleared molecule property referencing no atoms or bonds"));
            list.erase(list.begin() + i);
            changed = true;
            --i;
            continue;
        }

        if (info.IsRuleActive(20) && p->GetType() == vrMoleculeProperty::kUnspecified) {
            const std::string text = AtomsAndBondsText(p->GetAtoms(), p->GetBonds());
            Log(20, p->GetAtoms(), p->GetBonds(),
                new vrErr(".i.#Remove unspecified molecule property from atom%s", text.c_str()));
            // Only the unspecified wrapper goes; its nested properties take its place and are
            // visited next.
            i = replaceByNested(i);
            continue;
        }
        --i;
    }
}

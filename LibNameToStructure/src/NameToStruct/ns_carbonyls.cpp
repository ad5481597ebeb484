// "carbonyl" after a one-valent group in the same word ("butoxycarbonyl", "(1-phenylbutoxy)
// carbonyl", "methylcarbonyl") is the C=O that links that group to the parent: it keeps one of
// its two valences for the parent, and its carbon, named "omega", takes the group before it,
// as the linking sulfur of "methylthio" does. Without such a group (a metal's ligand, a carbonyl
// between two copies) it stays as it is.
#include "ChemNameException.h"
#include "nomPending.h"

#include <cctype>
#include <string>

namespace {

bool IsOneValentGroup(const LigandNode* x)
{
    return x && x->IsRootLike() && x->HasAtoms() && x->attachOut.size() == 1 && x->attachOut.front().second == 1 &&
        !x->IsMetal();
}

// A counted group ("dimethylcarbonyl") would need one carbonyl per copy.
bool IsCounted(const LigandNode* x)
{
    return x->multiplier != 1 || x->explicitMultiplier || (x->prev && x->prev->type == kTypePrefix);
}

// A parent hydride written right before "carbonyl" in its word ("cyclohexanecarbonyl",
// "benzenecarbonyl"): the acyl group of that parent. It takes the carbonyl at the locant written
// between them, else at its atom 1.
bool IsBareParent(const LigandNode* x)
{
    return x && x->IsRootLike() && x->HasAtoms() && x->attachOut.empty() && x->attachIn.empty() &&
        x->subtype != kSubCarbonyl && !x->IsMetal() && x->multiplier == 1 && !x->explicitMultiplier &&
        !(x->prev && x->prev->type == kTypePrefix);
}

void GiveParentItsBond(LigandNode* x, const std::string& locant)
{
    const int atom = x->LocantToAtomNum(locant.empty() ? "1" : locant, false, false, nullptr);
    if (atom < 0 || x->FreeValences(atom, true, true) < 1)
        throw ChemNameExceptionVerbose("Could not identify locant", 2);
    x->CreateAttachOut(atom, true, false);
}

}  // namespace

void nomLinkCarbonyls(Segment& list)
{
    for (LigandNode* c = list.first; c; c = c->next) {
        bool acylOfParent = false;
        if (c->IsRootLike() && c->subtype == kSubCarbonyl && c->multiplier == 1 && c->NumAtoms() == 2 &&
            c->attachOut.size() == 2 && c->delimBefore != ' ' && c->delimBefore != '(') {
            LigandNode* before = c->prev;
            std::string locant;
            if (before && before->IsUnknownOrOrdinal() && !before->HasAtoms() && before->delimBefore != ' ' &&
                !before->name.empty() && std::isdigit(static_cast<unsigned char>(before->name[0]))) {
                locant = before->name;
                before = before->prev;
            }
            if (IsBareParent(before) && (locant.empty() || locant.find(',') == std::string::npos)) {
                if (!locant.empty())
                    list.DeleteNode(c->prev, true);
                GiveParentItsBond(before, locant);
                acylOfParent = true;
            }
        }
        if (!c->IsRootLike() || c->subtype != kSubCarbonyl || c->multiplier != 1 || c->NumAtoms() != 2 ||
            c->attachOut.size() != 2 || c->delimBefore == ' ' || !IsOneValentGroup(c->prev))
            continue;
        bool single = true;
        for (const auto& point : c->attachOut)
            single = single && point.first == 0 && point.second == 1;
        if (!single)
            continue;
        // Left alone, the carbonyl would end up as a bare C=O radical beside the group.
        if (IsCounted(c->prev))
            nomNotBuilt("nomLinkCarbonyls for a counted group");
        // Words before the group may still belong to it ("1-phenylbutoxycarbonyl"); then the
        // group merging joins it, which works only where nothing follows the carbonyl in its
        // list (a bracket's last word). Elsewhere the carbonyl is left as it was.
        LigandNode* x = c->prev;
        const LigandNode* before = x->prev;
        const bool alone =
            x->subtype == kSubClosed || !before || (!before->IsUnknownOrOrdinal() && !nomIsGroup(before));
        if (!alone && c->next && !acylOfParent)
            nomNotBuilt("nomLinkCarbonyls after a group with words of its own");
        c->attachOut.pop_back();
        c->AddLocant("omega", 0);
        c->subtype = kSubRoot;
        if (!alone)
            continue;
        list.MergeAmbig(x, false, true);
        LigandNode copy(*x);
        c->MergeLigand(copy, std::string("omega"), false, false, false, false);
        c->name = x->name + c->name;
        c->RemoveOmegaLocants();
        c->arbitraryChoice = c->arbitraryChoice || x->arbitraryChoice;
        list.DeleteNode(x, true);
    }
}

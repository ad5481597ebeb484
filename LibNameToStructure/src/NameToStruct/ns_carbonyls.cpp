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
    // A hydro prefix of the parent may name that ring nitrogen ("1,2,3,4-tetrahydroquinoline-1-carbonyl"),
    // or it is the nitrogen that holds a five-membered ring's hydrogen ("pyrazole-1-carbonyl"), or
    // a hydro prefix names that ring carbon ("decahydronaphthalene-4a-carbonyl").
    if (!locant.empty() && !nomRingNitrogenTakesHydroHydrogen(*x, atom, locant) &&
        !nomRingNitrogenHoldsTheHydrogen(*x, atom, locant))
        nomRingCarbonTakesHydroHydrogen(*x, atom, locant);
    if (atom < 0 || x->FreeValences(atom, true, true) < 1)
        throw ChemNameExceptionVerbose("Could not identify locant", 2);
    x->CreateAttachOut(atom, true, false);
}

bool IsDigitLocant(const LigandNode* l)
{
    return l && l->IsUnknownOrOrdinal() && !l->HasAtoms() && l->delimBefore != ' ' && !l->name.empty() &&
        std::isdigit(static_cast<unsigned char>(l->name[0])) && l->name.find(',') == std::string::npos;
}

// A parent hydride with counted carbonyls at its locants ("benzene-1,4-dicarbonyl"): each
// carbonyl takes one of the parent's atoms and keeps its other valence, which the word after it
// ("dichloride") or a parent fills. Null when the words do not have that shape.
LigandNode* JoinCountedCarbonyls(Segment& list, LigandNode* c)
{
    LigandNode* count = c->prev;
    if (!c->IsRootLike() || c->subtype != kSubCarbonyl || c->multiplier != 1 || c->NumAtoms() != 2 ||
        c->attachOut.size() != 2 || !count || count->type != kTypePrefix || count->subtype != kSubPrefix ||
        count->value < 2 || count->HasAtoms())
        return nullptr;
    std::vector<LigandNode*> locants;
    LigandNode* parent = count->prev;
    while (IsDigitLocant(parent)) {
        locants.insert(locants.begin(), parent);
        parent = parent->prev;
    }
    if (static_cast<int>(locants.size()) != count->value || !IsBareParent(parent))
        return nullptr;
    for (const LigandNode* l : locants) {
        const int atom = parent->LocantToAtomNum(l->name, false, false, nullptr);
        if (atom < 0 || parent->FreeValences(atom, true, true) < 1)
            throw ChemNameExceptionVerbose("Could not identify locant '" + l->name + "'", 2);
        LigandNode copy(*c);
        copy.multiplier = 1;
        parent->MergeLigand(copy, l->name, false, false, false, false);
        parent->name += "-" + l->name + "-" + c->name;
    }
    for (LigandNode* l : locants)
        list.DeleteNode(l, true);
    list.DeleteNode(count, true);
    list.DeleteNode(c, true);
    return parent;
}

}  // namespace

void nomLinkCarbonyls(Segment& list)
{
    for (LigandNode* c = list.first; c; c = c->next) {
        if (LigandNode* joined = JoinCountedCarbonyls(list, c)) {
            c = joined;
            continue;
        }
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
            // The older order puts the locant before the parent's word ("2-thiophenecarbonyl
            // chloride").
            LigandNode* front = nullptr;
            if (locant.empty() && IsBareParent(before) && IsDigitLocant(before->prev) &&
                !(before->prev->prev && before->prev->prev->IsUnknownOrOrdinal()) &&
                before->LocantToAtomNum(before->prev->name, false, false, nullptr) >= 0) {
                front = before->prev;
                locant = front->name;
            }
            if (IsBareParent(before) && (locant.empty() || locant.find(',') == std::string::npos)) {
                if (!locant.empty())
                    list.DeleteNode(front ? front : c->prev, true);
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
        // A locant right before the group that names none of its atoms nor the carbonyl's places
        // the whole acyl group on the parent ("2-chloro-4-methylcarbonylphenol"): the words
        // before that locant are the parent's.
        const bool parentLocant = IsDigitLocant(before) &&
            x->LocantToAtomNum(before->name, false, false, nullptr) < 0 &&
            c->LocantToAtomNum(before->name, false, false, nullptr) < 0;
        const bool alone = x->subtype == kSubClosed || !before || parentLocant ||
            (!before->IsUnknownOrOrdinal() && !nomIsGroup(before));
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

// Ring names whose numbers or multipliers say how to build the ring: phenanthrolines (two
// locants name the nitrogens), crown ethers ("18-crown-6": ring size and oxygen count),
// annulenes ("[18]annulene"), acenes and aphenes ("tetracene", "pentaphene": a count of fused
// benzene rings) and quinones ("1,4-naphthoquinone", "anthraquinone", "p-benzoquinone").
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

bool IsLocant(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsNumberToken(const LigandNode* n, int* value)
{
    int v = 0;
    if (!IsLocant(n) || !qk::IsInteger(n->name, &v))
        return false;
    *value = v;
    return true;
}

bool IsNumericLocant(const LigandNode* n) { return IsLocant(n) && n->BeginsWithDigit(); }

bool IsMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool HasRings(const nomToken& t)
{
    if (!t.HasAtoms())
        return false;
    const vrRingInfo* rings = t.mol.GetRingInfo(0);
    return rings && rings->GetNumRings() > 0;
}

bool IsRingBearing(const LigandNode* n)
{
    return n && (n->IsRootLike() || n->type == kTypeBenzo || n->type == kTypeOpfuser);
}

// A ring of n carbons numbered 1 to n from atom 0, bonded in ring order.
void BuildCarbonRing(LigandNode& r, int n, short order)
{
    // The bond check would stop a huge ring only after every atom was made.
    if (n > 10000)
        throw ChemNameExceptionVerbose("Atom count exceeds 10000 -- probable parsing error", 1);
    for (int i = 1; i <= n; ++i) {
        r.mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
        r.mol.Modified();
        if (i > 1)
            r.CreateBond(i - 2, i - 1, order, false);
    }
    if (n > 0)
        r.rootAtoms.FillRange(0, n - 1);
}

}  // namespace

void Segment::FixEndingInos()
{
    if (!first || !first->next)
        return;
    LigandNode* z = first;
    while (z->next)
        z = z->next;
    if (z->type == kTypeDeriveracid)
        z = ReplaceWithNextLexName(z);
    if (!z || z->attachOut.size() != 1 || z->NumAtoms() < 2)
        return;
    LigandNode* p = z->prev;
    const std::string& word = z->name;
    if (!p || word.empty() || word.back() != 'o')
        return;
    int out = z->attachOut.front().first;
    if (out < 0 || out >= z->NumAtoms())
        out = 0;
    // The locant names the group's own nitrogen ("(1-piperidino)"), not a place on a parent, so
    // it is part of the group's word.
    if (z->mol.GetAtom(out)->GetElement() != 7 || CheckPrevOrdinal(z, *z, 0, false) != p ||
        z->LocantToAtomNum(p->name, true, true, nullptr) != out)
        return;
    z->name = p->name + "-" + z->name;
    DeleteNode(p, true);
}

// "thiol" read as the suffix where a ring name meant the "thi" replacement and the "ol" stem of
// its five-membered ring ("1,3-dithiol-2-one", "2H-1,3-dithiol-2-ylidene",
// "benzo[d][1,3]oxathiol-2-one"): the ring's "thiol" has a suffix of its own after its locant,
// and a replacement prefix or a count whose locants open the word, or follow a group word, before
// it. The suffix after a parent ("benzene-1,3-dithiol") has its parent before the count's locants.
void nomSplitRingThiols(Segment& list)
{
    if (!list.lexicon)
        return;
    for (LigandNode* t = list.first; t; t = t->next) {
        if (t->type != kTypeSuffix || t->name != "thiol" || !t->prev || !t->next)
            continue;
        const LigandNode* after = t->next;
        if (!after->IsUnknownOrOrdinal() || after->delimBefore == ' ' || !after->next ||
            after->next->delimBefore == ' ' || after->next->IsUnknownOrOrdinal())
            continue;
        const LigandNode* p = t->prev;
        bool ring = p->type == kTypeReplacement;
        if (!ring && p->type == kTypePrefix && p->subtype == kSubPrefix && p->value >= 2) {
            const LigandNode* l = p->prev;
            int locants = 0;
            for (; l && l->IsUnknownOrOrdinal(); l = l->prev)
                ++locants;
            // A group word before them ("4,5-dimethyl-", "4-chloro-") leaves the ring the parent.
            const bool group =
                l && ((l->IsRootLike() && l->HasAttachOut()) || (l->type == kTypeSuffix && l->subtype == kSubYl));
            // So does the ring's indicated hydrogen ("2H-1,3-dithiol-2-ylidene").
            ring = locants == p->value && (!l || group || l->type == kTypeHydroh || l->type == kTypeHydrolocant);
        }
        if (!ring)
            continue;
        const nomToken* thi = list.lexicon->LookForFirstLigand("thi");
        const nomToken* ol = list.lexicon->LookForFirstLigand("ol");
        if (!thi || thi->type != kTypeReplacement || !ol || ol->type != kTypeHeterocyc)
            continue;
        auto* replacement = new LigandNode(*thi);
        replacement->name = "thi";
        replacement->delimBefore = t->delimBefore;
        auto* stem = new LigandNode(*ol);
        stem->name = "ol";
        stem->delimBefore = 'a';
        list.InsertNodeAfter(replacement, t);
        list.InsertNodeAfter(stem, replacement);
        list.DeleteNode(t, false);
        t = stem;
    }
}

void Segment::BuildPhenanthrolines()
{
    for (LigandNode* n = first; n; n = n->next) {
        if (n->subtype != kSubPhenanthroline)
            continue;
        const std::string written = n->name;
        if (!CheckPrevOrdinal(n, *n, 0, false) || !CheckPrevOrdinal(n->prev, *n, 0, false))
            throw ChemNameExceptionVerbose("Could not find required locants: " + written, 1);
        LigandNode* l2 = n->prev;
        LigandNode* l1 = l2->prev;
        const int a = n->LocantToAtomNum(l1->name, true, true, nullptr);
        const int b = n->LocantToAtomNum(l2->name, true, true, nullptr);
        if (a == -1 || b == -1 || a == b)
            throw ChemNameExceptionVerbose("Could not find required locants: " + written, 1);
        n->SetAtomType(a, 7);
        n->SetAtomType(b, 7);
        n->AddLocant("n", a);
        n->AddLocant("n'", b);
        n->subtype = kSubRoot;
        n->name = l1->name + "," + l2->name + "-" + n->name;
        DeleteNode(n->prev, true);
        DeleteNode(n->prev, true);
    }
}

void Segment::BuildCrowns()
{
    for (LigandNode* c = first; c; c = c->next) {
        LigandNode* p = c->prev;
        LigandNode* q = c->next;
        int size = 0;
        int oxygens = 0;
        if (c->type == kTypeCrown && IsNumberToken(p, &size) && IsNumberToken(q, &oxygens)) {
            std::unique_ptr<LigandNode> r(new LigandNode("", kTypeRoot, kSubRoot));
            BuildCarbonRing(*r, size, 1);
            r->AssignNumericLocants(0, 9999, 0);
            r->CreateBond(0, size - 1, 1, false);
            r->SetAtomType(0, 8);
            // The oxygens are spread evenly round the ring from atom 0.
            for (int i = 1; i < oxygens; ++i)
                r->SetAtomType(size - (i * size / oxygens), 8);
            r->name = p->name + "-" + c->name + "-" + q->name;
            DeleteNode(q, true);
            DeleteNode(p, true);
            LigandNode* ring = r.release();
            InsertNodeAfter(ring, c);
            DeleteNode(c, true);
            c = ring;
            if (c->next && c->next->type == kTypePart2acid)
                ReplaceWithNextLexName(c->next);
            if (c->next && c->next->subtype == kSubEther) {
                c->name += " " + c->next->name;
                DeleteNode(c->next, true);
            }
        } else if (c->type == kTypeAnnulene && IsNumberToken(p, &size)) {
            std::unique_ptr<LigandNode> r(new LigandNode("", kTypeRoot, kSubRoot));
            BuildCarbonRing(*r, size, 6);
            r->CreateBond(0, size - 1, 6, false);
            r->AssignNumericLocants(0, 9999, 0);
            r->name = "[" + p->name + "]" + c->name;
            DeleteNode(p, true);
            LigandNode* ring = r.release();
            InsertNodeAfter(ring, c);
            DeleteNode(c, true);
            c = ring;
        }
    }
}

void Segment::MakeAcenes()
{
    for (LigandNode* a = first; a; a = a->next) {
        if (a->type != kTypeAcene || (a->subtype != kSubAcene && a->subtype != kSubAphene))
            continue;
        LigandNode* p = a->prev;
        // "pentacene" and "hexacene" elide the count's "a", which leaves the alkane stem of
        // that many carbons in front.
        int rings = IsMultiplier(p) ? p->value : 0;
        if (p && p->type == kTypeRoot && p->subtype == kSubAlkane && p->multiplier == 1 && !p->HasAttachOut())
            rings = p->NumAtoms();
        if (rings < 4)
            continue;
        const nomToken unit(*a);
        for (int i = 1; i < rings; ++i) {
            const int n = a->NumAtoms();
            nomToken copy(unit);
            // The last-but-one pair of the ring added last continues the row; the last pair
            // turns it, which an aphene does once, in its middle.
            const bool turn = a->subtype == kSubAphene && i == (rings + 1) / 2;
            const std::vector<int> at = turn ? std::vector<int>{n - 2, n - 1} : std::vector<int>{n - 3, n - 2};
            a->OPFuse(copy, at, {0, 1}, {2});
        }
        a->NumberAtomsOfOrthoPeriSystem();
        if (a->HasAttachOut()) {
            a->attachOut.clear();
            a->type = kTypeOpfuser;
            a->subtype = kSubUnknown;
        } else {
            a->type = kTypeRoot;
            a->subtype = kSubRoot;
        }
        a->name = p->name + a->name;
        DeleteNode(p, true);
        DoLambda(a, true);
    }
}

void Segment::PrepQuinones()
{
    auto impliedRing = [this]() -> LigandNode* {
        nomToken* benzo = lexicon ? lexicon->LookForFirstLigand("benzo") : nullptr;
        if (!benzo)
            throw ChemNameExceptionVerbose("Could not find ring for quinone", 1);
        return new LigandNode(*benzo);
    };
    for (LigandNode* q = first; q; q = q->next) {
        if (q->type != kTypeSuffix || q->subtype != kSubQuinone)
            continue;
        LigandNode* p = q->prev;
        if (IsRingBearing(p) && !p->HasAttachOut()) {
            LigandNode* h = p->prev;
            if (IsLocant(h) && !(q->next && q->next->type == kTypeYlene) &&
                (h->IsNonNumericOrdinal() || IsNumericLocant(h->prev))) {
                p->type = kTypeRoot;
                p->subtype = kSubRoot;
                q->subtype = kSubSuffix;
                MergeAmbig(q, false, true);
                // An o- or p-quinone has its oxygens on the ring's 1 and 2, or 1 and 4.
                const char* paired = nullptr;
                if (h->name == "o" || h->name == "ortho")
                    paired = "2";
                else if (h->name == "p" || h->name == "para")
                    paired = "4";
                {
                    nomToken once(*q);
                    p->MergeLigand(once, paired ? "1" : h->name, false, false, false, false);
                }
                p->tildeMark = false;
                std::string written;
                nomToken again(*q);
                if (h->IsNonNumericOrdinal()) {
                    p->MergeLigand(again, paired ? paired : "", false, false, false, false);
                } else {
                    LigandNode* h2 = h->prev;
                    p->MergeLigand(again, h2->name, false, false, false, false);
                    written = h2->name + ",";
                    DeleteNode(h2, true);
                }
                p->name = written + h->name + "-" + p->name + q->name;
                DeleteNode(h, true);
                DeleteNode(q, true);
                q = p;
                continue;
            }
            const std::string key = p->name + "-" + q->name;
            nomToken* word = lexicon && lexicon->IsKey(key) ? lexicon->LookForFirstLigand(key) : nullptr;
            if (word) {
                auto* whole = new LigandNode(*word);
                InsertNodeAfter(whole, q);
                whole->delimBefore = p->delimBefore;
                q->delimBefore = p->delimBefore;
                whole->name = p->name + q->name;
                DeleteNode(p, true);
                DeleteNode(q, true);
                q = whole;
                continue;
            }
            if (HasRings(*p)) {
                q->subtype = kSubSuffix;
                q->multiplier = 2;
            } else {
                InsertNodeBefore(impliedRing(), q);
                q = q->prev;
            }
            continue;
        }
        if (IsNumericLocant(p) && IsNumericLocant(p->prev)) {
            LigandNode* l2 = p->prev;
            LigandNode* x = l2->prev;
            while (x && (x->type == kTypeSuffix || x->IsUnknownOrOrdinal()))
                x = x->prev;
            if (x && x->type == kTypeOpfuser && HasRings(*x)) {
                x->type = kTypeRoot;
                x->subtype = kSubRoot;
            }
            if (x && x->IsRootLike() && HasRings(*x)) {
                if (!x->HasAttachOut()) {
                    q->subtype = kSubSuffix;
                    q->multiplier = 2;
                } else {
                    InsertNodeBefore(impliedRing(), l2);
                    q = p;
                }
                continue;
            }
            if (x && x->type == kTypeBenzo)
                DeleteNode(x, true);
        } else if (p && p->IsRootLike() && HasRings(*p)) {
            continue;
        }
        InsertNodeBefore(impliedRing(), q);
        // The walk moves on to the quinone again, now with the ring before it.
        q = q->prev;
    }
}

// Simple benzo names ("1-benzothiophene", "2H-1-benzopyran", "1,3-benzodioxole"): a benzo ring
// fused onto the one hetero ring that follows it, without a bracketed descriptor. The locant in
// front of the name is the place of the ring's heteroatom in the fused numbering; heteroatom
// prefixes of the ring go onto the fused system's own numbering once the benzene is on.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"
#include "qkStringUtils.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingAlign.h"
#include "vrRingInfo.h"

#include <string>
#include <vector>

namespace {

bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsMultiplier(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool IsReplacementToken(const LigandNode* n) { return n && n->type == kTypeReplacement; }

bool IsIntegerText(const std::string& text, int* value = nullptr)
{
    int v = 0;
    const bool ok = qk::IsInteger(text, &v);
    if (ok && value)
        *value = v;
    return ok;
}

bool IsIntegerLocant(const LigandNode* n, int* value = nullptr)
{
    return IsLocantToken(n) && IsIntegerText(n->UnPrime(), value);
}

int BenzoRingCount(const nomToken& t)
{
    if (!t.HasAtoms())
        return 0;
    const vrRingInfo* rings = t.mol.GetRingInfo(0);
    return rings ? rings->GetNumRings() : 0;
}

bool HasRings(const nomToken& t) { return BenzoRingCount(t) > 0; }

bool IsCarbonAtom(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.NumAtoms() && t.mol.GetAtom(atom)->GetElement() == 6;
}

bool HasBridgeheads(const nomToken& t)
{
    const vrRingInfo* rings = t.HasAtoms() ? t.mol.GetRingInfo(0) : nullptr;
    return rings && !rings->AllBridgeheadAtoms().IsEmpty();
}

// The fusion prefix marks that the fusion-prefix step gives a prefix ending in "o"; a benzo that
// is handed on to the fusion step comes after that step has run.
void BecomeFusionPrefix(LigandNode* b)
{
    b->type = kTypeOpfuser;
    b->aneMark = true;
    b->tildeMark = false;
    b->equalsMark = false;
    b->ineMark = false;
}

}  // namespace

void nomToken::BenzoFuse(const nomToken& benzo)
{
    const int n = NumAtoms();
    const int x = LocantToAtomNum(std::to_string(n), false, false, nullptr);
    const int y = LocantToAtomNum(std::to_string(n - 1), false, false, nullptr);
    if (n < 3 || benzo.NumAtoms() < 3 || x < 0 || y < 0 || FindBond(x, y) < 0)
        throw ChemNameExceptionVerbose("Contradictory pericyclic definition", 4);
    nomToken ring(benzo);
    ring.locants.clear();
    const int offset = NumAtoms();
    OPFuse(ring, {x, y}, {0, 1}, {2});
    // OPFuse fused the benzo atoms 0 and 1 away; its atoms 2 onwards now follow the ring's.
    DeleteLocant(std::to_string(n));
    DeleteLocant(std::to_string(n - 1));
    AddLocant(std::to_string(n - 2) + "a", y);
    AddLocant(std::to_string(n + 2) + "a", x);
    for (int k = 0; k + 2 < benzo.NumAtoms(); ++k)
        AddLocant(std::to_string(n - 1 + k), offset + k);
}

void Segment::MakeBenzos()
{
    for (LigandNode* b = first; b && b->next;) {
        if (b->type != kTypeBenzo) {
            b = b->next;
            continue;
        }

        // The component: the first node after the locants, heteroatom prefixes, added hydrogen
        // and counts that follow the benzo.
        bool allInteger = true;
        bool replacementSeen = false;
        LigandNode* c = b->next;
        while (c && (IsLocantToken(c) || IsReplacementToken(c) || c->type == kTypeHydrolocant || IsMultiplier(c))) {
            if (IsLocantToken(c) && !IsIntegerText(c->name))
                allInteger = false;
            if (IsReplacementToken(c))
                replacementSeen = true;
            c = c->next;
        }
        auto lastOfComponent = [](LigandNode* from) {
            LigandNode* last = from;
            while (last->next && last->next->type == kTypeSuffix &&
                   (last->next->subtype == kSubAne || last->next->subtype == kSubIne))
                last = last->next;
            return last;
        };

        bool fused = allInteger;
        LigandNode* s0 = nullptr;
        if (c) {
            // The heteroatoms named right before the component, and the locants that name them.
            int count = 0;
            LigandNode* at = c;
            while (IsReplacementToken(at->prev)) {
                LigandNode* r = at->prev;
                if (IsMultiplier(r->prev)) {
                    count += r->multiplier * r->prev->value;
                    at = r->prev;
                } else {
                    count += r->multiplier;
                    at = r;
                }
            }
            while (count > 0 && IsLocantToken(at->prev)) {
                at = at->prev;
                --count;
            }
            if (count == 0)
                s0 = at;

            // Two locants in front of the benzo and nothing after the component: an old-style
            // fusion bond ("2,3-benzofuran"), which the fusion step reads. A locant in brackets is
            // the name's own, after a spiro locant ("spiro[azetidine-3,1'-[2]benzofuran]").
            if (s0 && s0 == b->next) {
                const LigandNode* after = lastOfComponent(c)->next;
                const bool endsHere = !after || IsLocantToken(after) ||
                    (after->IsRootLike() && after->subtype == kSubHydrochloride) ||
                    (BenzoRingCount(*c) >= 2 && after->type == kTypeSuffix);
                if (endsHere && IsIntegerLocant(b->prev) && b->prev->subtype != kSubClosed &&
                    IsIntegerLocant(b->prev->prev))
                    fused = false;
            }
            if (fused && s0 && lastOfComponent(c) == c) {
                int between = 0;
                bool integers = true;
                for (const LigandNode* k = b->next; k && k != s0; k = k->next) {
                    ++between;
                    integers = integers && IsLocantToken(k) && IsIntegerText(k->UnPrime());
                }
                if (between == 2 && integers)
                    fused = false;
            }
            if (fused && IsLocantToken(b->next)) {
                c = MaybeMergeReplacementsForOneCore(c);
                if (IsLocantToken(c->prev) && IsLocantToken(c->prev->prev))
                    fused = false;
            }
        }
        if (fused && !c) {
            b = ReplaceWithNextLexName(b);
            b = b->next;
            continue;
        }

        // Only a single hetero ring takes a simple benzo name.
        if (fused) {
            const bool ringToken = c->IsRootLike() || c->type == kTypeOpfuser;
            const bool hetero = c->subtype == kSubHeterocyc || replacementSeen || c->FindHetero(-1, -1) >= 0;
            if (!ringToken || !hetero || !c->IsSimpleRing(false))
                fused = false;
        }
        // "dibenzo" names belong to the fusion step.
        if (fused && IsMultiplier(b->prev) && b->prev->subtype != kSubKis)
            fused = false;

        if (!fused) {
            if (!c) {
                b = ReplaceWithNextLexName(b);
                b = b->next;
            } else if ((c->IsRootLike() || c->type == kTypeOpfuser || c->type == kTypeBenzo) && HasRings(*c)) {
                BecomeFusionPrefix(b);
                b = b->next;
            } else if (c->IsRootLike()) {
                b->type = kTypeUnknown;
                b = b->next;
            } else {
                b = ReplaceWithNextLexName(b);
                b = b->next;
            }
            continue;
        }

        // A heteroatom prefix in front of the benzo: the component is built with its own
        // prefixes first.
        LigandNode* k = c;
        if (IsReplacementToken(b->prev)) {
            // Both parts are freed if building the component throws.
            TempSegment tail(SplitSegment(c));
            TempSegment piece(SplitSegment(b));
            piece.lexicon = lexicon;
            piece.ConsolidateChunks(true, false);
            k = piece.LastChunkOf();
            AppendSegment(piece);
            piece.first = nullptr;
            AppendSegment(tail);
            if (!k) {
                b = b->next;
                continue;
            }
        }
        LigandNode* last = k == c ? lastOfComponent(c) : k;

        if (k->subtype == kSubOline) {
            const int m = k->NumAtoms();
            k->BreakBond(std::to_string(m), std::to_string(m - 1));
            k->CreateBond(std::to_string(m), std::to_string(m - 1), 6);
            if (!IsReplacementToken(k->prev))
                k->subtype = kSubRoot;
        } else if ((k->mol.GetNB() == 0 || k->BondOrder(0) != 6) && k->next && k->next->type == kTypeSuffix &&
                   k->next->subtype == kSubBondchange && !HasBridgeheads(*k)) {
            // "benzoxepine": the ending makes the ring fully unsaturated.
            k->equalsMark = false;
            k->aneMark = true;
            k->name += k->next->name;
            if (last == k->next)
                last = k;
            DeleteNode(k->next, true);
            for (int bond = 0; bond < k->mol.GetNB(); ++bond)
                k->SetBondOrder(bond, 6);
        }

        LigandNode* l = b->prev;
        while (l && l->type == kTypeHydrolocant)
            l = l->prev;
        // A bonding number in front ("2lambda6-benzothiophene") stands on the heteroatom the
        // name's locant would name: its locant orients the fusion and stays for the bonding number.
        const bool lambdaLocant = l && l->prev && l->prev->type == kTypeLambda;
        if (lambdaLocant)
            l = IsIntegerLocant(l->prev->prev) ? l->prev->prev : nullptr;

        int p = 0;
        const LigandNode* after = last->next;
        if (after && !IsLocantToken(after) && after->delimBefore != ' ') {
            k->BenzoFuse(*b);
        } else if (IsIntegerLocant(l, &p) && k->FindHetero(-1, -1) >= 0) {
            // Orient the fusion so that the heteroatom gets the locant written before the name:
            // counted along the rim from the fusion atom, the ring's own atoms come first.
            OuterAtoms w(k->mol);
            w.SetStartAtom(k->LocantToAtomNum("1", true, true, nullptr), k->LocantToAtomNum("2", true, true, nullptr));
            const int size = w.Size();
            bool oriented = size - p + 1 >= 0 && size > 0;
            if (oriented) {
                int hetero = -1;
                for (int i = 0; i < size && hetero < 0; ++i)
                    if (w[i] >= 0 && w[i] < k->NumAtoms() && !IsCarbonAtom(*k, w[i]))
                        hetero = i;
                if (hetero >= 0) {
                    std::vector<int32_t> rotated;
                    const int start = ((size + hetero - p + 1) % size + size) % size;
                    for (int i = 0; i < size; ++i)
                        rotated.push_back(w[(start + i) % size]);
                    w.atoms = rotated;
                }
                const int x = w[size - 2];
                const int y = w[size - 1];
                oriented = IsCarbonAtom(*k, x) && IsCarbonAtom(*k, y);
                if (oriented) {
                    k->OPFuse(*b, {x, y}, {0, 1}, {2});
                    k->NumberAtomsOfOrthoPeriSystem();
                    b->name = l->name + "-" + b->name;
                    if (!lambdaLocant)
                        DeleteNode(l, true);
                }
            }
            if (!oriented)
                k->BenzoFuse(*b);
        } else {
            k->BenzoFuse(*b);
        }

        k->name = b->name + k->name;
        DeleteNode(b, true);
        if (k->subtype == kSubHeterocyc) {
            LigandNode* done = MaybeMergeReplacementsForOneCore(k);
            b = done ? done->next : nullptr;
        } else {
            DoLambda(k, false);
            b = k->next;
        }
    }
}

// Cyanic-type acid words ("cyanic" tokens): the "ic" acid word after them with an ester ending,
// a counterion word of derivatives, or an "ate" word that makes their anion sites.
#include "ChemNameException.h"
#include "nomLexicon.h"
#include "nomToken.h"

#include <string>

namespace {

int ElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

bool IsCounterionWord(const LigandNode* n) { return n && (n->type == kTypeCounterion || n->subtype == kSubCounterion); }

bool IsIcAcid(const LigandNode* n) { return n && n->type == kTypeAcid && n->subtype == kSubIc; }

// The first attach-in point: its oxygen becomes an attach-out, any other atom turns every
// attach-in point into an attach-out.
void ConvertFirstAttachIn(nomToken& t, bool allOxygens)
{
    const int atom = t.attachIn.front().first;
    if (allOxygens) {
        t.attachIn.Erase(atom);
        t.AtomBecomesAttachOut(atom, false);
    } else {
        t.AttachInBecomesOut();
    }
}

}  // namespace

void Segment::BuildCyanics()
{
    for (LigandNode* t = first; t; t = t->next) {
        if (t->type == kTypeEndercyanic) {
            t = ReplaceWithNextLexName(t);
            continue;
        }
        if (t->type != kTypeCyanic)
            continue;
        LigandNode* n = t->next;
        if (!n)
            continue;
        if (IsIcAcid(n) && n->next && n->next->type == kTypeEndercyanic) {
            LigandNode* x = n->next;
            const char kept = x->next ? x->next->delimBefore : 'a';
            t->name += n->name + " " + x->name;
            DeleteNode(n, true);
            DeleteNode(x, true);
            if (t->next)
                t->next->delimBefore = kept;
            t->type = kTypeRoot;
            continue;
        }
        if (IsIcAcid(n) && IsCounterionWord(n->next)) {
            LigandNode* c = n->next;
            const int points = static_cast<int>(t->attachIn.size());
            if (points < 1 || points < c->multiplier)
                throw ChemNameExceptionVerbose("Cannot handle multiple drerivative of cyanic-type acid: '" + t->name +
                                                   n->name + " " + c->name + "'",
                                               1);
            bool allOxygens = true;
            if (c->explicitMultiplier) {
                allOxygens = ElementOf(*t, t->attachIn.front().first) == 8;
                ConvertFirstAttachIn(*t, allOxygens);
            } else {
                if (c->multiplier == 1)
                    c->multiplier = points;
                for (const auto& p : t->attachIn)
                    allOxygens = allOxygens && ElementOf(*t, p.first) == 8;
                while (!t->attachIn.empty())
                    ConvertFirstAttachIn(*t, allOxygens);
                t->ClearAttachIn(false);
            }
            t->name += n->name;
            DeleteNode(n, true);
            t->type = kTypeRoot;
            continue;
        }
        if (n->type == kTypeOrganometallicanion) {
            LigandNode* p = t->prev;
            if (p && p->type == kTypeLoveracid) {
                p = ReplaceWithNextLexName(p);
                n = t->next;
            }
            if (n->subtype == kSubAte && p && p->type != kTypePart2acid &&
                !(p->IsRootLike() && p->NumAtoms() == 1 && ElementOf(*p, 0) == 1)) {
                bool allRoot = true;
                for (int a = 0; a < p->NumAtoms(); ++a)
                    allRoot = allRoot && p->rootAtoms.IsMem(a);
                if ((p->TotalAttachOut() == 1 || (n->next && n->next->type == kTypeRoman)) && allRoot &&
                    p->TotalFreeValences(false, nullptr, 1) == 0) {
                    t = ReplaceWithNextLexName(t);
                    continue;
                }
            }
            // The attach-in points become anion sites.
            for (auto& point : t->attachIn)
                point.second = 2;
            t->name += n->name;
            DeleteNode(n, true);
            t->type = kTypeRoot;
            continue;
        }
        t = ReplaceWithNextLexName(t);
    }
}

// Spiro unions of named ring components ("spiro[cyclohexane-1,1'-indene]", "1,1'-spirobi[indene]"):
// each component is finished on its own, the two named atoms become one spiro atom, and the
// locants of the later component are primed.
#include "ChemNameException.h"
#include "nomToken.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Replaces a spiro word and the ring component tokens around it in a Segment by one token holding
// the joined structure. LinkSpiros drives this: it finishes the components on their own, picks a
// host token and a partner, reads the locants between them and hands both to AttachSpiro, which
// merges the atoms and fuses the named pair. A component doubled by a ring multiplier is joined to
// a copy of itself, and three or more copies go through JoinMultipliedUnion. The host token
// survives and takes a name rebuilt from the parts, and the consumed tokens are deleted only after
// their names have been read. A union that cannot be made throws ChemNameExceptionVerbose.
bool IsLocantToken(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

bool IsRingMultiplier(const LigandNode* n) { return n && n->type == kTypePrefix && n->subtype == kSubRingmult; }

// Drops every prime wherever it stands, so "4'a" gives "4a" as "4a'" does.
std::string Unprimed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\'')
            out += c;
    return out;
}

// The count doubles as the index of a copy in a multiplied union: "2" has 0 primes and means the
// first copy, "2''" has 2 and means the third.
int PrimeCount(const std::string& text)
{
    int count = 0;
    for (char c : text)
        count += c == '\'';
    return count;
}

// A strict lookup only, with an empty text naming nothing, so a caller can test one reading of a
// locant and go on to the next when it fails.
bool Names(const nomToken& t, const std::string& text)
{
    return !text.empty() && t.LocantToAtomNum(text, false, false, nullptr) >= 0;
}

// The atom a spiro locant names, strictly first; without a text the lowest candidate for two
// bonds, the choice reported when the candidates differ.
int SpiroAtom(nomToken& t, const std::string& text, nomToken& ligand)
{
    if (!text.empty()) {
        const int atom = t.LocantToAtomNum(text, false, false, nullptr);
        return atom >= 0 ? atom : t.LocantToAtomNum(text, true, true, nullptr);
    }
    const vrSet candidates = t.FindAllAttachmentCandidates(2, 0, ligand.candidateLimit, &ligand);
    int lowest = -1;
    // Stops at the first member, which is the lowest atom number. Without candidates the result
    // stays -1, which callers must refuse.
    for (int a = 0; a < t.NumAtoms() && lowest < 0; ++a)
        if (candidates.IsMem(a))
            lowest = a;
    if (lowest >= 0 && !t.AtomsAreEquivalent(candidates, 1, 0))
        t.arbitraryChoice = true;
    return lowest;
}

// A union of several copies of one component ("2,2':6',2''-dispiroter[bicyclo[2.2.1]heptane]"):
// the locant pairs written before the spiro prefix each join two copies, the copy of a locant
// told by its primes; the copies are primed as they join. Every pair must join a copy already
// in the union to a new one, so the pairs make one chain or tree of all the copies.
void JoinMultipliedUnion(Segment& segment, LigandNode* s, LigandNode* mult, LigandNode* x)
{
    const int copies = mult->value;
    const auto refuse = [](const std::string& why) {
        throw ChemNameExceptionVerbose("Unable to merge spiro: " + why, 1);
    };
    std::vector<LigandNode*> written;
    // Walks back from the spiro word and inserts at the front, so the locants end up in written
    // order. Three copies need 2 * (3 - 1) = 4 of them, and locants further left are not taken.
    for (LigandNode* q = s->prev; IsLocantToken(q) && static_cast<int>(written.size()) < 2 * (copies - 1); q = q->prev)
        written.insert(written.begin(), q);
    if (static_cast<int>(written.size()) != 2 * (copies - 1))
        refuse(std::to_string(copies - 1) + " locant pairs needed before " + s->name + mult->name);

    // The merge has to come before the snapshot, since every further copy is made from the unit
    // while x itself grows.
    segment.MergeAmbig(x, false, true);
    const LigandNode unit(*x);
    // Indexed by prime count. Copy 0 is x itself, so it counts as joined from the start.
    std::vector<bool> joined(static_cast<size_t>(copies), false);
    joined[0] = true;
    std::vector<bool> pairDone(static_cast<size_t>(copies - 1), false);
    std::vector<int> spiroAtoms;
    // Each round searches the pairs from the beginning, because a pair may become usable only
    // after a later one is joined. With three copies and "2',2'':6,6'", the first round must take
    // 6,6' to bring in copy 1, and the second can then take 2',2''.
    for (int made = 0; made < copies - 1; ++made) {
        int pick = -1;
        int side = 0;
        for (int k = 0; k < copies - 1 && pick < 0; ++k) {
            if (pairDone[static_cast<size_t>(k)])
                continue;
            // Either locant of a pair may be the one already in the union, so both directions are
            // tried.
            for (int e = 0; e < 2 && pick < 0; ++e) {
                const std::string& hostText = written[static_cast<size_t>(2 * k + e)]->name;
                const std::string& otherText = written[static_cast<size_t>(2 * k + 1 - e)]->name;
                const int host = PrimeCount(hostText);
                const int other = PrimeCount(otherText);
                if (host >= copies || other >= copies)
                    refuse("locant " + (host >= copies ? hostText : otherText) + " names no copy of " + unit.name);
                if (host == other)
                    refuse("locants " + hostText + "," + otherText + " name one copy twice");
                if (joined[static_cast<size_t>(host)] && !joined[static_cast<size_t>(other)]) {
                    pick = k;
                    side = e;
                }
            }
        }
        // Pairs are left but none reaches a new copy. With three copies, "2,2':6,6'" ends here:
        // the first pair joins copy 1, the second then has both ends in the union, and copy 2 is
        // never reached.
        if (pick < 0)
            refuse("the locant pairs do not join every copy of " + unit.name + " once");
        const std::string& hostText = written[static_cast<size_t>(2 * pick + side)]->name;
        const std::string& otherText = written[static_cast<size_t>(2 * pick + 1 - side)]->name;
        const int primes = PrimeCount(otherText);
        LigandNode copy(unit);
        // The host locant is looked up with its primes, since copies already in x were primed
        // before they joined. For "6',2''" x is asked for "6'".
        const int hostAtom = SpiroAtom(*x, hostText, copy);
        // The new copy is not primed yet, so its locant is looked up bare: "2''" is found as "2".
        const int otherAtom = SpiroAtom(copy, Unprimed(otherText), copy);
        if (hostAtom < 0 || otherAtom < 0)
            refuse("locant " + (hostAtom < 0 ? hostText : otherText) + " names no atom of " + unit.name);
        // A spiro atom takes two ring bonds from each ring system: an atom already shared, a
        // fusion or bridgehead atom, or a chain atom cannot be one.
        if (std::find(spiroAtoms.begin(), spiroAtoms.end(), hostAtom) != spiroAtoms.end() ||
            x->Natch(hostAtom) + copy.Natch(otherAtom) > 4 || !x->IsInRing(hostAtom) || !copy.IsInRing(otherAtom))
            refuse("locants " + hostText + "," + otherText + " name no spiro position of " + unit.name);
        // Primed after the lookup and before the merge: the copy named by "2''" is primed twice,
        // which keeps its locants apart from those already in x.
        for (int p = 0; p < primes; ++p)
            copy.PrimifyLocants();
        x->AttachSpiro(copy, hostAtom, otherAtom);
        // The host atom keeps its number as x grows, because new atoms are appended behind it, so
        // the list stays valid for later rounds.
        spiroAtoms.push_back(hostAtom);
        joined[static_cast<size_t>(primes)] = true;
        pairDone[static_cast<size_t>(pick)] = true;
    }

    std::string locantText;
    // Rebuilds the separators from the position: a comma inside a pair, a colon between pairs, as
    // in "2,2':6',2''".
    for (size_t k = 0; k < written.size(); ++k)
        locantText += (k == 0 ? "" : k % 2 == 1 ? "," : ":") + written[k]->name;
    x->name = locantText + "-" + s->name + mult->name + "[" + x->name + "]";
    // The spiro word itself is left in the list, and LinkSpiros deletes it once its passes are
    // done.
    segment.DeleteNode(mult, true);
    for (LigandNode* n : written)
        segment.DeleteNode(n, true);
}

}  // namespace

int nomToken::AttachSpiro(nomToken& other, const int& hostAtom, const int& otherAtom)
{
    // Both atoms are checked before anything is merged, so a refused union leaves the two tokens
    // unchanged. The -1 of a failed SpiroAtom ends here.
    if (hostAtom < 0 || otherAtom < 0 || hostAtom >= NumAtoms() || otherAtom >= other.NumAtoms())
        throw ChemNameExceptionVerbose("Unable to merge spiro", 1);
    CheckNLocantStatus(other, "");
    arbitraryChoice = arbitraryChoice || other.arbitraryChoice;
    // Taken before the merge, which changes NumAtoms. Atom k of the other token becomes offset + k
    // here, and its held descriptors and locants are shifted by the same offset.
    const int offset = NumAtoms();
    const int count = other.NumAtoms();
    MergeMolecule(other);
    MergeHeldStereo(other, offset);
    MergeLocants(other, offset);
    // Both positions are read before the fusion, while the two atoms still exist separately.
    const vrPoint3D target = mol.GetAtom(hostAtom)->GetPos();
    const vrPoint3D source = mol.GetAtom(offset + otherAtom)->GetPos();
    FuseAtoms(hostAtom, offset + otherAtom, true);
    // Bond type 6 is the aromatic one. A spiro atom has four ring bonds and no room for a double
    // bond, so one still drawn with aromatic bonds, such as C1 of an indene, is entered among the
    // indicated hydrogens.
    if (mol.GetAtom(hostAtom)->GetValenceOverride() == 0 && NumAttachedBondsOfType(hostAtom, 6) > 0)
        indicatedHydrogens.SetMem(hostAtom);
    if (count >= 2) {
        // One atom of the other token went into the fusion, so count - 1 remain. Six host atoms
        // and nine others leave atoms 6 to 13, which are shifted so that the fused positions
        // coincide and are marked as root atoms.
        for (int a = offset; a < offset + count - 1 && a < NumAtoms(); ++a) {
            vrAtom* atom = mol.GetAtom(a);
            vrPoint3D p = atom->GetPos();
            p.x += target.x - source.x;
            p.y += target.y - source.y;
            p.z += target.z - source.z;
            atom->SetPos(p);
            rootAtoms.SetMem(a);
        }
        mol.Modified();
    }
    return offset;
}

// An empty locant lets SpiroAtom choose the position, and a locant that names no atom is refused
// by the overload above.
int nomToken::AttachSpiro(nomToken& other, const std::string& hostLocant, const std::string& otherLocant)
{
    const int x = SpiroAtom(*this, hostLocant, other);
    const int y = SpiroAtom(other, otherLocant, other);
    return AttachSpiro(other, x, y);
}

void Segment::LinkSpiros()
{
    for (LigandNode* s = first; s;) {
        if (s->type != kTypeSpiro || !FindNextRoot(s, false, false)) {
            s = s->next;
            continue;
        }
        // The count of spiro atoms before a count of alike components ("trispiroquater") is left
        // apart by the number words' pass, which folds only "di".
        LigandNode* count = s->prev;
        // Joining n copies takes n - 1 spiro atoms, so only a count one below the ring multiplier
        // qualifies: 3 before "quater", which is 4.
        if (s->multiplier == 1 && !s->explicitMultiplier && count && count->type == kTypePrefix &&
            count->subtype == kSubPrefix && count->value >= 2 && IsRingMultiplier(s->next) &&
            s->next->value == count->value + 1)
            MaybeExpandOnePrefix(s, true);
        bool allMade = true;
        // Each pass joins one more component to the token grown so far. The partner of pass i gets
        // i + 1 primes, the third component of a dispiro name therefore two.
        for (int i = 0; i < s->multiplier; ++i) {
            const bool ringMult = IsRingMultiplier(s->next);
            // Each component is finished with its own prefixes and suffixes before the union.
            LigandNode* r = FindNextRoot(s, false, false);
            // Without a ring multiplier the stretch to finish runs through the second root after
            // the spiro word, or the first when there is no other.
            if (r && !ringMult)
                r = FindNextRoot(r, false, false) ? FindNextRoot(r, false, false) : r;
            if (r && !(IsRingMultiplier(r->prev) && r->subtype == kSubClosed)) {
                LigandNode* f = FindStartOfNextRoot(r);
                // The pieces cut off own their nodes until they are joined again: a reading
                // that throws in between must not lose them.
                TempSegment t3(lexicon);
                if (f && f->prev) {
                    LigandNode* cut = f->prev;
                    // A bracketed spiro word just before the next root belongs to that later part,
                    // so the cut moves back and it goes with the tail.
                    if (cut->prev && cut->type == kTypeSpiro && cut != s && cut->delimBefore == '(')
                        cut = cut->prev;
                    Segment tail = SplitSegment(cut);
                    t3.AppendSegment(tail);
                }
                LigandNode* t1Start = ringMult ? s->next : s;
                TempSegment t1(SplitSegment(t1Start));
                t1.lexicon = lexicon;
                TempSegment t0(lexicon);
                // Locants directly before the spiro word may be its own, so the part in front is
                // consolidated only when something else stands there.
                if (s->prev && !IsLocantToken(s->prev)) {
                    Segment head = SplitSegment(s->prev);
                    t0.AppendSegment(head);
                    ConsolidateChunks(true, false);
                }
                t1.ConsolidateChunks(true, false);
                if (t0.first)
                    AppendSegment(t0);
                // The pieces go back in their written order: the spiro word, the finished
                // components, then the tail. The locant search below relies on that order.
                AppendSegment(t1);
                t1.first = nullptr;
                if (t3.first)
                    AppendSegment(t3);
            }

            LigandNode* a = FindNextRoot(s, false, false);
            LigandNode* b = nullptr;
            if (IsRingMultiplier(s->next))
                b = a;
            else if (a && s->delimBefore == '(' && s->prev && s->prev->IsRootLike() && !s->prev->HasAttachOut())
                b = s->prev;
            else if (a)
                b = FindNextRoot(a, false, false);
            // With a single root after the spiro word, the other component is sought before it.
            if (!b)
                b = FindPrevRootOrInfix(s);
            LigandNode* x = a;
            LigandNode* y = b;
            // The component directly before the spiro word becomes the host, because its locants
            // come first in the name.
            if (b && b->next == s) {
                x = b;
                y = a;
            }
            if (!x || !y) {
                // A pass without two components leaves the spiro word in the list instead of
                // deleting it.
                allMade = false;
                continue;
            }

            if (x != y) {
                LigandNode* l1 = nullptr;
                LigandNode* l2 = nullptr;
                std::string loc1;
                std::string loc2;
                bool primeY = true;
                const std::string primes(static_cast<size_t>(i + 1), '\'');
                LigandNode* n3 = x->next == s ? s->next : x->next;
                // In the first pass the host has not taken in a primed component, so its locant is
                // read bare. Later passes must keep the primes, which tell the joined components
                // apart.
                if (IsLocantToken(n3) && Names(*x, i == 0 ? Unprimed(n3->name) : n3->name)) {
                    l1 = n3;
                    loc1 = n3->name;
                    if (i == 0)
                        loc1 = Unprimed(loc1);
                    LigandNode* n4 = l1->next;
                    if (n4 && n4->type == kTypeHydrolocant && IsLocantToken(n4->next) &&
                        Names(*y, Unprimed(n4->next->name))) {
                        l2 = n4->next;
                        loc2 = Unprimed(l2->name) + primes;
                        x->AttachAromHydro(n4);
                        DeleteNode(n4, true);
                    } else if (n4 && n4->type == kTypeHydrolocant && Names(*x, n4->name) && IsLocantToken(n4->next)) {
                        l2 = n4->next;
                        loc2 = Unprimed(l2->name) + primes;
                        x->AttachAromHydro(n4);
                        DeleteNode(n4, true);
                        // When the partner already has this primed locant of its own, priming it
                        // again would move the name to another atom.
                        primeY = !Names(*y, loc2);
                    } else if (IsLocantToken(n4)) {
                        // For "1,1'" the partner is asked for "1", and the locant becomes "1'"
                        // again to match the priming below.
                        if (Names(*y, Unprimed(n4->name))) {
                            l2 = n4;
                            loc2 = Unprimed(n4->name) + primes;
                        } else if (Names(*y, n4->name)) {
                            l2 = n4;
                            loc2 = n4->name;
                            primeY = false;
                        } else {
                            std::string text = n4->name;
                            for (int k = 1; k < PrimeCount(n4->name) && !text.empty(); ++k) {
                                text.pop_back();
                                if (Names(*y, text)) {
                                    l2 = n4;
                                    loc2 = text + "'";
                                }
                            }
                        }
                    }
                    LigandNode* after = l2 ? l2->next : l1->next;
                    // Attached while the partner's locants are still unprimed, hence the bare
                    // text.
                    if (after && after->type == kTypeHydrolocant && Names(*y, Unprimed(after->name))) {
                        after->name = Unprimed(after->name);
                        y->AttachAromHydro(after);
                        DeleteNode(after, true);
                    }
                }
                // Adds as many primes as loc2 was given, and before the merge, so that equal
                // numbers of the two components stay distinct.
                if (primeY)
                    for (int k = 0; k <= i; ++k)
                        y->PrimifyLocants();
                MergeAmbig(y, false, true);
                x->AttachSpiro(*y, loc1, loc2);
                std::string joined = s->name + "[" + x->name + "-";
                if (l1)
                    joined += l1->name + "-";
                if (l2)
                    joined += l2->name + "-";
                x->name = joined + y->name + "]";
                x->tildeMark = y->tildeMark;
                x->equalsMark = x->equalsMark || y->equalsMark;
                DeleteNode(y, true);
                if (l1)
                    DeleteNode(l1, true);
                if (l2)
                    DeleteNode(l2, true);
                continue;
            }

            // The same component twice ("spirobi"), or more often ("dispiroter").
            LigandNode* mult = s->next;
            if (IsRingMultiplier(mult) && mult->value >= 3 && s->multiplier == mult->value - 1) {
                JoinMultipliedUnion(*this, s, mult, x);
                // All the copies were joined in one call, so no further pass is needed.
                break;
            }
            if (!IsRingMultiplier(mult) || mult->value != 2 || s->multiplier != 1)
                throw ChemNameExceptionVerbose("Polyspiro fusions currently not supported: " + s->name + " + " +
                                                   (mult ? mult->name : std::string()),
                                               1);
            LigandNode* q = s->prev;
            while (q && q->type == kTypeHydrolocant)
                q = q->prev;
            LigandNode* lf = nullptr;
            LigandNode* ls = nullptr;
            // Reads back from the spiro word: in "1,1'-spirobi" q is "1'" and the locant before it
            // "1". With only one locant, the second position is left for SpiroAtom to choose.
            if (IsLocantToken(q) && Names(*x, Unprimed(q->name))) {
                lf = q;
                if (IsLocantToken(q->prev) && Names(*x, Unprimed(q->prev->name))) {
                    lf = q->prev;
                    ls = q;
                }
            }
            MergeAmbig(x, false, true);
            // The copy is taken before x is changed, so both halves of the union start from the
            // same structure.
            LigandNode copy(*x);
            x->AttachSpiro(copy, lf ? Unprimed(lf->name) : std::string(), ls ? Unprimed(ls->name) : std::string());
            std::string joined;
            if (lf)
                joined += lf->name + "-";
            if (ls)
                joined += ls->name + "-";
            x->name = joined + s->name + mult->name + "[" + x->name + "]";
            DeleteNode(mult, true);
            if (lf)
                DeleteNode(lf, true);
            if (ls)
                DeleteNode(ls, true);
        }
        // Read after all passes, since they delete and relink the nodes behind the spiro word, and
        // before that word is deleted.
        LigandNode* after = s->next;
        if (allMade)
            DeleteNode(s, true);
        s = after;
    }
}

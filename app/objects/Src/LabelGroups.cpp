/*
 * Works out how the groups of a label bond to each other and writes them as atoms and bonds into
 * an AtomBondTable. A super group walks its children left to right in BuildGroupBonds, and
 * ForceStrayConnections then suits valences still left over; both record each bond on its two
 * ends. CheckLabelGroup settles or reports what remains free. ConvertLGNode reads those recorded
 * connections, so the bonding has to be done before it, and table.atoms must have room for the
 * node numbers of single-atom groups. The static switch lMakeBondTables decides whether element
 * valences are limited at all. Failures come back as a ParseError, thrown or returned.
 */
#include "LabelGroups.h"

#include <algorithm>
#include <utility>

// While this is false, elements report 0 available and 99 at most, and elements and nicknames
// write no bonds.
bool LabelGroup::lMakeBondTables = false;
int LabelGroupReal::lNumAtoms = 0;
int LabelGroupReal::lNumBonds = 0;

namespace {

struct AtomBondEntry {
    int atoms;
    int bonds;
};
// A stack, so saves can be nested: each restore takes back the latest save.
std::vector<AtomBondEntry> m_atomBondSavedStates;

// Both outputs are zeroed before the call, so a group that leaves them alone counts as having no
// valences.
void Valences(const LabelGroup* group, int* a, int* m)
{
    *a = 0;
    *m = 0;
    group->GetAvailableValences(a, m);
}

bool Lists(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// ---- LabelGroup / LabelGroupReal ----

LabelGroup* LabelGroup::CloneAndMap(LabelGroupMap& map) const
{
    LabelGroup* copy = Clone();
    // The map from original to copy lets ReplaceConnections redirect pointers once all the copies
    // exist.
    map[this] = copy;
    return copy;
}

LabelGroup* LabelGroupReal::CloneAndMap(LabelGroupMap& map) const { return LabelGroup::CloneAndMap(map); }

void LabelGroupReal::ReplaceConnections(const LabelGroupMap& map)
{
    for (ExternalConnection& connection : connections) {
        // A null partner stands for a bond to the outside and has nothing to redirect. A partner
        // that is not in the map keeps pointing to the original group.
        if (connection.partner == nullptr)
            continue;
        if (const auto found = map.find(connection.partner); found != map.end())
            connection.partner = dynamic_cast<LabelGroupReal*>(found->second);
    }
    if (const auto found = map.find(sourceGroup); found != map.end())
        sourceGroup = found->second;
}

void LabelGroupReal::SaveAtomsAndBonds() { m_atomBondSavedStates.push_back({lNumAtoms, lNumBonds}); }

void LabelGroupReal::RestoreAtomsAndBonds()
{
    // A restore without a matching save leaves the counters as they are.
    if (m_atomBondSavedStates.empty())
        return;
    lNumAtoms = m_atomBondSavedStates.back().atoms;
    lNumBonds = m_atomBondSavedStates.back().bonds;
    m_atomBondSavedStates.pop_back();
}

int LabelGroupReal::SumConnectionOrders() const
{
    // Bonds to the outside are included, since they use up valence as well.
    int sum = 0;
    for (const ExternalConnection& connection : connections)
        sum += connection.order;
    return sum;
}

// True when some bond leads to a group with a lower node number. Bonds to the outside do not
// count.
bool LabelGroupReal::IsLinkedBack() const
{
    return std::any_of(connections.begin(), connections.end(), [this](const ExternalConnection& c) {
        return c.partner != nullptr && c.partner->nodeNumber < nodeNumber;
    });
}

void LabelGroupReal::SetBondOrder(unsigned long index, int order)
{
    if (index >= connections.size())
        return;
    connections[index].order = order;
    // The order is kept on both ends, so the partner's entry has to change too. The search runs
    // from the back: of several bonds between the same two groups, the partner's latest one is
    // changed.
    if (LabelGroupReal* partner = connections[index].partner)
        for (auto it = partner->connections.rbegin(); it != partner->connections.rend(); ++it)
            if (it->partner == this) {
                it->order = order;
                break;
            }
}

// Uses up what is still free and returns an error if something remains. It is not a pure check:
// lone pairs, radicals, the free site count and hidden hydrogens can change.
std::optional<ParseError> LabelGroupReal::CheckLabelGroup()
{
    int available = 0;
    int maximum = 0;
    GetAvailableValences(&available, &maximum);
    ApplyFreeSitesToAvailValence(&available, &maximum);
    if (available != 0) {
        // Lone pairs that do not fit become radical electrons.
        while (GetLonePair() > 0 && 2 * GetLonePair() <= available) {
            // One pair yields two radical electrons. With 4 available and 2 pairs, two rounds
            // leave no pairs, 4 more radicals and 0 available; with 3 available and 1 pair, 1
            // stays over and is reported.
            SetLonePair(GetLonePair() - 1);
            SetRadical(GetRadical() + 2);
            available -= 2;
        }
        if (available != 0) {
            SetFreeSiteCount(available);
            return ParseError({}, 0, 1, GetStartChar(), available + GetHydrogenCount());
        }
    }
    const int lonePairs = GetLonePair();
    if (lonePairs > 0 && 2 * lonePairs > maximum) {
        const int s = SumConnectionOrders() + GetHydrogenCount();
        const int z = GetAtomicNumber();
        // Hydrogen and helium are held to one shell of two, other elements to eight electrons. Two
        // pairs with bond orders and hydrogens summing to 2 make 4 + 4 = 8 and pass; three pairs
        // with the same sum make 10 and fail.
        const bool over = z == 1 || z == 2 ? s <= 1 && s + lonePairs >= 2 : 2 * lonePairs + 2 * s >= 9;
        if (over)
            return ParseError({}, 0, 22, GetStartChar(), lonePairs);
    }
    return std::nullopt;
}

// Enters each connection in the bond list of its own atom. Both ends of a bond run this: the first
// one adds the bond to the table and the second one finds it there.
void LabelGroupReal::HookUpConnectionBonds(AtomBondTable& table)
{
    for (std::size_t i = 0; i < connections.size(); ++i) {
        const int node = GetConnectionNodeNumber(static_cast<int>(i));
        if (node < 0 || node >= static_cast<int>(table.atoms.size()))
            throw ParseError({}, 0, 1, -1, -1);
        std::vector<int>& own = table.atoms[static_cast<std::size_t>(node)].bonds;
        const LabelGroupReal* partner = connections[i].partner;
        if (partner == nullptr) {
            // Bonds to the outside head the bond list.
            bool matched = false;
            for (std::size_t b = 0; b < table.bonds.size(); ++b) {
                const BondTabEntry& bond = table.bonds[b];
                // The entries with a negative begin come first, so the first ordinary bond ends
                // the search.
                if (bond.begin >= 0)
                    break;
                // An entry already listed at this atom is passed over, so two outside bonds on one
                // atom take two different entries.
                if (bond.end == node && !Lists(own, static_cast<int>(b))) {
                    own.push_back(static_cast<int>(b));
                    matched = true;
                    break;
                }
            }
            if (!matched)
                throw ParseError({}, 0, 1, -1, -1);
            continue;
        }
        LabelGroupReal* partnerFirst = const_cast<LabelGroupReal*>(partner)->FirstRealGroup();
        int other = -1;
        // The partner's own connection back to this group tells which of its atoms is bonded,
        // which matters for a nickname with several atoms.
        for (std::size_t c = 0; c < partnerFirst->connections.size(); ++c)
            if (partnerFirst->connections[c].partner == this) {
                other = partnerFirst->GetConnectionNodeNumber(static_cast<int>(c));
                break;
            }
        if (other < 0)
            throw ParseError({}, 0, 1, -1, -1);
        int found = -1;
        for (int b = static_cast<int>(table.bonds.size()) - 1; b >= 0; --b) {
            const BondTabEntry& bond = table.bonds[static_cast<std::size_t>(b)];
            // Either end may have created the bond, so both directions are compared.
            if ((bond.begin == node && bond.end == other) || (bond.begin == other && bond.end == node)) {
                found = b;
                break;
            }
        }
        if (found < 0) {
            BondTabEntry bond;
            bond.begin = static_cast<std::int16_t>(node);
            bond.end = static_cast<std::int16_t>(other);
            bond.order = static_cast<std::uint8_t>(connections[i].order);
            bond.display = connections[i].order == 1 ? 1 : 0;
            table.bonds.push_back(bond);
            found = static_cast<int>(table.bonds.size()) - 1;
        }
        // The table may have been grown by the call above: take the list again.
        table.atoms[static_cast<std::size_t>(node)].bonds.push_back(found);
    }
}

// ---- LabelGroupSuperGroup ----

LabelGroupSuperGroup::~LabelGroupSuperGroup()
{
    // The super group owns its children; their connection pointers to each other are not owned.
    for (LabelGroup* child : children)
        delete child;
}

void LabelGroupSuperGroup::GetAvailableValences(int* available, int* maximum) const
{
    int sum = 0;
    for (const LabelGroup* child : children) {
        int a = 0;
        int m = 0;
        Valences(child, &a, &m);
        sum += a;
    }
    // Outside, the group shows at most two free valences, keeping the parity of the sum: 3 gives 1
    // and 4 gives 2. The maxima of the children play no part.
    const int answer = sum == 0 ? 0 : (sum % 2 != 0 ? 1 : 2);
    *available = answer;
    *maximum = answer;
}

void LabelGroupSuperGroup::ConvertLGNode(AtomBondTable& table)
{
    for (LabelGroup* child : children)
        child->ConvertLGNode(table);
}

std::optional<ParseError> LabelGroupSuperGroup::CheckLabelGroup()
{
    // Stops at the first error; children before it have been checked and perhaps changed, those
    // after it have not.
    for (LabelGroup* child : children)
        if (std::optional<ParseError> error = child->CheckLabelGroup())
            return error;
    return std::nullopt;
}

// All levels share one map. The copied children still hold their old source pointers until
// ReplaceConnections runs, so a caller other than Clone must run it on the finished copy.
LabelGroup* LabelGroupSuperGroup::CloneAndMap(LabelGroupMap& map) const
{
    auto* copy = new LabelGroupSuperGroup;
    map[this] = copy;
    copy->sourceGroup = sourceGroup;
    for (const LabelGroup* child : children)
        copy->children.push_back(child->CloneAndMap(map));
    return copy;
}

LabelGroup* LabelGroupSuperGroup::Clone() const
{
    LabelGroupMap map;
    LabelGroup* copy = CloneAndMap(map);
    // Redirecting comes after the whole tree is copied, because a child may refer to a sibling
    // that had no copy yet.
    copy->ReplaceConnections(map);
    return copy;
}

void LabelGroupSuperGroup::ReplaceConnections(const LabelGroupMap& map)
{
    for (LabelGroup* child : children)
        child->ReplaceConnections(map);
    if (const auto found = map.find(sourceGroup); found != map.end())
        sourceGroup = found->second;
}

LabelGroupReal* LabelGroupSuperGroup::FirstRealGroup()
{
    // Gives null for an empty group, and also when the first child is itself an empty super group.
    return children.empty() ? nullptr : children.front()->FirstRealGroup();
}

LabelGroupReal* LabelGroupSuperGroup::LastRealGroup()
{
    return children.empty() ? nullptr : children.back()->LastRealGroup();
}

// Searches from the front. A child with valences free now wins over one that could take a bond
// only by expanding, and null means that neither kind exists.
LabelGroupReal* LabelGroupSuperGroup::LastAvailableGroup()
{
    for (LabelGroup* child : children) {
        int a = 0;
        int m = 0;
        Valences(child, &a, &m);
        if (a > 0)
            return child->LastAvailableGroup();
    }
    for (LabelGroup* child : children) {
        int a = 0;
        int m = 0;
        Valences(child, &a, &m);
        if (m > 0)
            return child->LastAvailableGroup();
    }
    return nullptr;
}

// Bonds each child after the first to a suitable partner, mostly one to its left. reserved is the
// number of valences that the first child must keep for the bond to the enclosing group; nested
// calls pass 1.
void LabelGroupSuperGroup::BuildGroupBonds(int reserved)
{
    const int n = static_cast<int>(children.size());
    if (n < 2)
        return;
    // The reserved valences belong to child 0 alone, so its figures are reduced before the partner
    // search sees them.
    const auto adjusted = [this, reserved](int q, int* a, int* m) {
        Valences(children[static_cast<std::size_t>(q)], a, m);
        if (q == 0) {
            *a -= reserved;
            *m -= reserved;
        }
    };
    LabelGroupReal* first = FirstRealGroup();
    const bool outsideFirst = first != nullptr &&
        std::any_of(first->connections.begin(), first->connections.end(),
                    [](const ExternalConnection& c) { return c.partner == nullptr; });

    // Labels such as Me3N: the leading copies all bond to the central group.
    int central = -1;
    if (reserved == 0 && !outsideFirst && n >= 3 && children[1]->sourceGroup == children[0]) {
        int a0 = 0;
        int m0 = 0;
        Valences(children[0], &a0, &m0);
        if (a0 == 1)
            for (int k = 1; k < n; ++k)
                if (children[static_cast<std::size_t>(k)]->sourceGroup != children[0]) {
                    int ak = 0;
                    int mk = 0;
                    Valences(children[static_cast<std::size_t>(k)], &ak, &mk);
                    // The central group needs room for all k copies before it. In Me3N k is 3:
                    // copies 1 and 2 bond forward to N, then N, when its turn comes, finds copy 0
                    // by the ordinary search.
                    if (mk >= k)
                        central = k;
                    break;
                }
    }

    // Children before this index have been found to have no maximum left. The search starts one
    // place earlier, so the last of them is looked at again.
    int searchStart = 0;
    int lastMaximum = 0;
    int current = 0;
    std::map<const LabelGroupReal*, int> bondCounts;
    for (int j = current + 1; j < n; ++j) {
        LabelGroup* child = children[static_cast<std::size_t>(j)];
        // The nested group is bonded inside first, as its free valences are read just below.
        child->BuildGroupBonds(1);
        int a = 0;
        int m = 0;
        Valences(child, &a, &m);
        // Once the central group itself is reached, later children search to the left again.
        if (j == central)
            central = -1;
        int startAvailable = 0;
        bool testedStart = false;
        bool picked = false;
        if (reserved == 0 && !outsideFirst && m == 0) {
            int as = 0;
            int ms = 0;
            Valences(children[static_cast<std::size_t>(searchStart)], &as, &ms);
            testedStart = true;
            startAvailable = as;
            // A child without room of its own still takes part when the child at searchStart has a
            // valence waiting for a partner.
            picked = as > 0;
        }
        if (!picked && m > 0)
            picked = true;
        if (!picked) {
            const LabelGroupReal* g = child->FirstRealGroup();
            // The last way in is for a group that carries hydrogens and whose bonds all lead to
            // the outside.
            picked = g != nullptr && !g->connections.empty() && g->GetHydrogenCount() > 0 &&
                std::all_of(g->connections.begin(), g->connections.end(),
                            [](const ExternalConnection& c) { return c.partner == nullptr; });
        }
        if (!picked)
            continue;
        const int prev = j - 1;
        current = j;
        const int from = central >= 0 ? central : std::max(searchStart - 1, 0);
        const int to = central >= 0 ? n - 1 : prev;

        LabelGroupReal* r = a > 0 ? child->LastAvailableGroup() : child->FirstRealGroup();
        if (r == nullptr)
            throw ParseError({}, 0, 1, -1, -1);

        LabelGroupReal* partner = nullptr;
        int lastRead = testedStart ? startAvailable : 0;
        bool searched = false;
        // A group with a required bond order tries its direct predecessor first, and takes it if
        // enough valences are free there.
        if (r->requiredOrder >= 0) {
            int ap = 0;
            int mp = 0;
            adjusted(prev, &ap, &mp);
            lastRead = ap;
            if (ap >= r->requiredOrder)
                partner = children[static_cast<std::size_t>(prev)]->FirstRealGroup();
        }
        // When this super group is a repeated copy, a child with one free valence joins the group
        // that the source is singly bonded back to, so the repeats hang on the same atom.
        if (partner == nullptr && a == 1 && sourceGroup != this) {
            LabelGroupReal* source = sourceGroup->FirstRealGroup();
            if (source != nullptr && !source->IsHydrogen())
                for (auto it = source->connections.rbegin(); it != source->connections.rend(); ++it)
                    if (it->partner != nullptr && it->partner->nodeNumber < source->nodeNumber && it->order == 1) {
                        partner = it->partner;
                        break;
                    }
        }
        int maximumUsed = lastMaximum;
        if (partner == nullptr) {
            searched = true;
            LabelGroupReal* fallback = nullptr;
            int fallbackMaximum = 0;
            // The search stops at the first child with a valence free now. A child that could only
            // expand is remembered and the search goes on, so a later find replaces it.
            for (int q = from; q <= to && q < n; ++q) {
                LabelGroup* candidateChild = children[static_cast<std::size_t>(q)];
                int aq = 0;
                int mq = 0;
                adjusted(q, &aq, &mq);
                lastRead = aq;
                LabelGroupReal* g = candidateChild->FirstRealGroup();
                if (mq > 0) {
                    const int zg = g != nullptr ? g->GetAtomicNumber() : 0;
                    // A halogen whose one bond is used (the Cl of CH2Cl) bonds again only as an oxyhalogen
                    // (ClO3): an oxygen takes it at once, any other group only when nothing else is left.
                    if (aq == 0 && (zg == 17 || zg == 35 || zg == 53) && r->GetAtomicNumber() != 8) {
                        fallback = candidateChild->LastAvailableGroup();
                        fallbackMaximum = mq;
                        continue;
                    }
                    LabelGroupReal* candidate = candidateChild->LastAvailableGroup();
                    // A group already bonded to r is not chosen again, which would give two
                    // separate bonds between the same pair.
                    const bool connected = candidate != nullptr &&
                        std::any_of(candidate->connections.begin(), candidate->connections.end(),
                                    [r](const ExternalConnection& c) { return c.partner == r; });
                    if (!connected && candidate != nullptr) {
                        partner = candidate;
                        lastMaximum = mq;
                    }
                    if (aq != 0)
                        break;
                    continue;
                }
                // The direct predecessor may serve although it is full, provided it has a bond to
                // the outside.
                if (q == prev && q != 0 && g != nullptr &&
                    std::any_of(g->connections.begin(), g->connections.end(),
                                [](const ExternalConnection& c) { return c.partner == nullptr; }))
                    partner = g;
                // A full child that is not a copy and has no bond to its left means the chain is
                // broken here. The reported value is one less than the hydrogens of the child
                // before it, and not below 0.
                if (partner == nullptr && q != 0 && candidateChild->sourceGroup == candidateChild &&
                    (g == nullptr || !g->IsLinkedBack())) {
                    LabelGroupReal* before = children[static_cast<std::size_t>(q - 1)]->FirstRealGroup();
                    const int position = before != nullptr ? before->GetStartChar() : -1;
                    const int value = before != nullptr ? std::max(0, before->GetHydrogenCount() - 1) : 0;
                    throw ParseError({}, 0, 1, position, value);
                }
                // A child with no maximum moves the start forward, but only if it is the one at
                // the start; skipping further would lose open children in between.
                if (q == searchStart)
                    ++searchStart;
            }
            maximumUsed = lastMaximum;
            // The halogen kept aside is used when the loop found nothing else, together with its
            // own maximum.
            if (partner == nullptr) {
                partner = fallback;
                maximumUsed = fallbackMaximum;
            }
        }
        (void)searched;

        const bool metalOrHydrogen = r->GetAtomicNumber() == 1 || qk::qkPeriodicTable::IsMetal(r->GetAtomicNumber());
        LabelGroupReal* saved = nullptr;
        bool lower = false;
        if (partner == nullptr) {
            lower = true;
        } else if (lastRead == 1 && partner->IsExpandedValence() && metalOrHydrogen) {
            lower = true;
            saved = partner;
        }
        // With no partner, or only an expanded-valence one for a hydrogen or metal, the previous group's latest
        // multiple bond gives up one order to make room.
        if (lower) {
            LabelGroupReal* p = children[static_cast<std::size_t>(prev)]->FirstRealGroup();
            bool found = false;
            if (p != nullptr)
                for (int c = static_cast<int>(p->connections.size()) - 1; c >= 0; --c) {
                    const ExternalConnection& connection = p->connections[static_cast<std::size_t>(c)];
                    LabelGroupReal* h = connection.partner;
                    if (h != nullptr && h->nodeNumber < p->nodeNumber && connection.order >= 2 &&
                        connection.order > p->requiredOrder) {
                        // Lowering a double bond to a single one frees a valence on both ends.
                        // Bonds to lower node numbers qualify, from the latest back, and never
                        // below the required order.
                        p->SetBondOrder(static_cast<unsigned long>(c), connection.order - 1);
                        // The freed valence on the far end is used when that end is not carbon and
                        // there was no partner before; otherwise the near end takes the bond.
                        partner = saved == nullptr && h->GetAtomicNumber() != 6 ? h : p;
                        found = true;
                        break;
                    }
                }
            if (!found) {
                // With no partner and no bond to lower, the child stays unbonded in this pass.
                if (saved == nullptr)
                    continue;
                partner = saved;
            }
        }

        // One group bonded 32 times is a malformed label; stopping there keeps the parse bounded.
        if (++bondCounts[r] >= 32 || ++bondCounts[partner] >= 32)
            throw ParseError({}, 0, 2, -1, -1);
        int order = 1;
        if (r->requiredOrder >= 0) {
            order = r->requiredOrder;
        } else {
            const int big = maximumUsed;
            const auto doubleRule = [&] {
                // A maximum of 99 is what elements report when their valences are not limited, so
                // it says nothing about real room. In that case a single free valence on the child
                // gives a single bond.
                if (!CanDoubleBond(r, partner))
                    return 1;
                return big == 99 && a == 1 ? 1 : 2;
            };
            // With a partner maximum of 99, a child with 2 free valences gets the double-bond rule
            // instead of a triple bond. A maximum of 3 or more where the triple rule refuses also
            // ends at the double-bond rule.
            if (big >= 3 && CanTripleBond(r, partner))
                order = big == 99 && (a == 1 || a == 2) ? doubleRule() : 3;
            else if (big < 2)
                order = 1;
            else
                order = doubleRule();
        }
        // Both ends are tested before either is changed, so a refusal cannot leave a bond recorded
        // on one side.
        r->TestConnection(partner, order, kConnectFirst);
        partner->TestConnection(r, order, kConnectFirst);
        r->AddConnection(partner, order, kConnectFirst);
        partner->AddConnection(r, order, kConnectFirst);
    }
}

// Places valences that BuildGroupBonds left over. Unlike that method it bonds without calling
// TestConnection, so the element rules for double and triple bonds are not applied.
void LabelGroupSuperGroup::ForceStrayConnections()
{
    const int n = static_cast<int>(children.size());
    if (n < 2)
        return;
    for (int i = 0; i < n; ++i) {
        LabelGroup* child = children[static_cast<std::size_t>(i)];
        child->ForceStrayConnections();
        int a = 0;
        int m = 0;
        Valences(child, &a, &m);
        LabelGroupReal* first = child->FirstRealGroup();
        LabelGroup* target = nullptr;
        bool chargeMove = false;
        bool linked = true;
        bool generic = false;
        if (i > 0) {
            generic = first != nullptr && first == child->LastRealGroup() && first->IsGeneric();
            // A child without free valences counts as linked and is skipped below. A generic group
            // is the exception: without a bond to its left it is joined to the previous child
            // whatever it reports.
            if (!generic && a <= 0)
                linked = true;
            else
                linked = first != nullptr && first->IsLinkedBack();
            target = children[static_cast<std::size_t>(i - 1)];
        }
        if (generic && !linked) {
            a = 1;
        } else if (a <= 0) {
            continue;
        } else if (linked) {
            target = nullptr;
            for (int k = i + 1; k < n; ++k) {
                LabelGroupReal* g = children[static_cast<std::size_t>(k)]->FirstRealGroup();
                if (g == nullptr || g->GetCharge() == 0)
                    continue;
                // The first charged child to the right decides: if it already has a bond to its
                // left, the search ends without a charge move.
                if (!g->IsLinkedBack()) {
                    target = children[static_cast<std::size_t>(k)];
                    chargeMove = true;
                }
                break;
            }
            if (target == nullptr && i + 1 < n) {
                LabelGroupReal* g = children[static_cast<std::size_t>(i + 1)]->FirstRealGroup();
                // Failing that, the next child is taken when it is not yet bonded to its left and
                // carries at least as many hydrogens as there are free valences.
                if (g != nullptr && !g->IsLinkedBack() && g->GetHydrogenCount() >= a)
                    target = children[static_cast<std::size_t>(i + 1)];
            }
            if (target == nullptr)
                continue;
        }
        LabelGroupReal* from = child->LastAvailableGroup();
        LabelGroupReal* to = target != nullptr ? target->FirstRealGroup() : nullptr;
        // A required order of 0 marks a group that must not be bonded here.
        if (from == nullptr || to == nullptr || to->requiredOrder == 0)
            continue;
        if (chargeMove && to->GetHydrogenCount() == 0 && to->requiredOrder < 0) {
            from->SetCharge(to->GetCharge());
            to->SetCharge(0);
            // A new charge selects another set of valences, so the figures read before the move no
            // longer hold.
            Valences(child, &a, &m);
        }
        if (a <= 0)
            continue;
        int order = 1;
        if (to->requiredOrder > 0) {
            order = to->requiredOrder;
        } else if (a >= 2) {
            int at = 0;
            int mt = 0;
            Valences(target, &at, &mt);
            // The target's maximum limits the order when it is positive and smaller: 3 free
            // against a maximum of 1 gives a single bond. A target with no maximum gets the full
            // a.
            order = mt > 0 && mt < a ? mt : a;
        }
        from->AddConnection(to, order, kConnectFirst);
        to->AddConnection(from, order, kConnectFirst);
    }
}

// ---- LabelGroupElement ----

LabelGroupElement::LabelGroupElement(qk::ElementNumber element, int hydrogens, int charge, int radical, int lonePairs,
                                     int isotope, int freeSites, int fixedValence, bool exactMode, int startChar)
    : atomicNumber(element)
    , charge(charge)
    , radical(radical)
    , lonePairs(lonePairs)
    , hydrogenCount(hydrogens)
    , isotope(isotope)
    , freeSiteCount(freeSites)
    , exactMode(exactMode)
    , fixedValence(fixedValence)
    , startChar(startChar)
{
    TakeNodeNumbers(1, 1);
    // Needs the element number and charge from the initializer list, so it runs in the body.
    ChooseValences();
}

// The valence list depends on the sum of charge and pseudoCharge, so both setters call this again.
// An unknown element gets an empty list, which GetAvailableValences treats as unlimited.
void LabelGroupElement::ChooseValences()
{
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    if (table.IsValid(atomicNumber))
        valences = table.GetElements()[static_cast<std::size_t>(atomicNumber)].GetValences(charge + pseudoCharge);
    else
        valences = qk::qkValenceList();
}

bool LabelGroupElement::SetCharge(int value)
{
    charge = value;
    ChooseValences();
    return true;
}

bool LabelGroupElement::SetPseudoCharge(int value)
{
    pseudoCharge = value;
    ChooseValences();
    return true;
}

// Cuts the requested count to the valence at valenceIndex, so 3 requested at valence 2 become 2.
// An index outside the list gives 0, and true is returned when nothing is left.
bool LabelGroupElement::RepeatGroup(int* count, int requested)
{
    const std::vector<int>& values = valences.GetValues();
    const int valence = valenceIndex >= 0 && valenceIndex < static_cast<int>(values.size())
        ? values[static_cast<std::size_t>(valenceIndex)]
        : 0;
    *count = std::min(requested, valence);
    return *count == 0;
}

// Each radical electron and each hydrogen takes one valence. Lone pairs and free sites are not
// counted here.
int LabelGroupElement::UsedValences() const { return SumConnectionOrders() + radical + hydrogenCount; }

// available is what is free at the valence now in use, maximum what is free at the highest one.
// With valences 2, 4 and 6, 2 used and 2 in use, these are 0 and 4.
void LabelGroupElement::GetAvailableValences(int* available, int* maximum) const
{
    if (!lMakeBondTables || valences.empty()) {
        *available = 0;
        *maximum = 99;
        return;
    }
    const int used = UsedValences();
    const int v = fixedValence >= 0 ? fixedValence : valences.FindSmallest(used);
    int free = v - used;
    // Where an extra bond is tolerated, the sum is done again with one bond fewer. If it still
    // does not fit, or the valence is fixed above 0, the label is refused.
    if (free < 0 && extraBondTolerated) {
        const int tolerated = valences.FindSmallest(used - 1);
        if (fixedValence > 0 || tolerated - (used - 1) < 0)
            throw ParseError({}, 0, 1, startChar, free);
        free = tolerated - (used - 1);
    }
    if (free < 0)
        free = std::max(valences.FindSmallest(v), valences.GetPreferred()) - used;
    *available = free;
    const std::vector<int>& values = valences.GetValues();
    *maximum = values.size() >= 2 && fixedValence < 0 ? values.back() - used : free;
}

// Needs at least two valences and more in use than the first: with 2, 4 and 6 listed, 3 used is
// expanded and 2 is not.
bool LabelGroupElement::IsExpandedValence() const
{
    const std::vector<int>& values = valences.GetValues();
    return values.size() >= 2 && UsedValences() > values.front();
}

void LabelGroupElement::ApplyFreeSitesToAvailValence(int* available, int*)
{
    const int connectionsAndRadicals = static_cast<int>(connections.size()) + radical;
    // In exact mode the written free sites are a ceiling: bonds and radicals together may not
    // exceed them, counting bonds by number and not by order.
    if (exactMode && connectionsAndRadicals > freeSiteCount)
        throw ParseError({}, 0, 1, startChar, freeSiteCount - connectionsAndRadicals - hydrogenCount);
    // Written free sites account for open valences, so 3 available with 2 sites leave 1, and never
    // less than 0.
    if (*available > 0 && freeSiteCount > 0)
        *available = std::max(0, *available - freeSiteCount);
    // Hidden hydrogens absorb the rest, which leaves CheckLabelGroup nothing to report. This needs
    // a count of 0, so hydrogens already present are not increased.
    if (hydrogenCount == 0 && hydrogensHidden && *available > 0) {
        hydrogenCount = *available;
        *available = 0;
    }
}

void LabelGroupElement::TestConnection(LabelGroupReal* partner, int order, preferredConnection) const
{
    // A single bond is accepted without a look at valences; the orders 2 and 3 go through the
    // element rules.
    const bool allowed = order == 3 ? CanTripleBond(this, partner) : order == 2 ? CanDoubleBond(this, partner) : true;
    if (allowed)
        return;
    int a = 0;
    int m = 0;
    GetAvailableValences(&a, &m);
    throw ParseError({}, 0, 1, startChar, a - order);
}

LabelGroup* LabelGroupElement::Clone() const
{
    // The constructor takes a new node number, so the copy is an atom of its own. Connections are
    // not copied and have to be built again.
    auto* copy = new LabelGroupElement(atomicNumber, hydrogenCount, charge, radical, lonePairs, isotope, freeSiteCount,
                                       fixedValence, exactMode, startChar);
    copy->valenceIndex = valenceIndex;
    copy->sourceGroup = sourceGroup;
    return copy;
}

void LabelGroupElement::ConvertLGNode(AtomBondTable& table)
{
    // The table must already be large enough; unlike a nickname, a single atom does not grow it.
    if (nodeNumber < 0 || nodeNumber >= static_cast<int>(table.atoms.size()))
        throw ParseError({}, 0, 2, -1, -1);
    AtomTabEntry& entry = table.atoms[static_cast<std::size_t>(nodeNumber)];
    entry.symbol = qk::qkPeriodicTable::m_pActiveTable->GetSymbol(atomicNumber);
    entry.element = static_cast<std::int16_t>(atomicNumber);
    entry.radicals = static_cast<std::uint8_t>(radical);
    entry.charge = static_cast<std::int8_t>(charge);
    entry.isotope = static_cast<std::int16_t>(isotope);
    entry.hydrogens = static_cast<std::int16_t>(hydrogenCount);
    if (lMakeBondTables)
        HookUpConnectionBonds(table);
}

// ---- bonding rules ----

namespace {

bool In(int z, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), z) != set.end(); }

// The atomic numbers and free valences of two groups to be bonded with the order (a missing
// group counts as number 0); false when an end cannot take that order (the first end's required
// order included).
bool ReadEnds(const LabelGroupReal* a, const LabelGroupReal* b, int order, int* za, int* zb, int* aa, int* ab)
{
    *za = a != nullptr ? a->GetAtomicNumber() : 0;
    *zb = b != nullptr ? b->GetAtomicNumber() : 0;
    *aa = 0;
    *ab = 0;
    int m = 0;
    if (a != nullptr) {
        // The required order is tested for the first end alone, so swapping the arguments can
        // change the answer.
        if (a->requiredOrder >= 0 && a->requiredOrder != order)
            return false;
        a->GetAvailableValences(aa, &m);
        // The maximum decides here, so an end that must expand its valence still qualifies. The
        // free count goes back to the caller for its own rules.
        if (m < order)
            return false;
    }
    if (b != nullptr) {
        b->GetAvailableValences(ab, &m);
        if (m < order)
            return false;
    }
    return true;
}

}  // namespace

bool CanDoubleBond(const LabelGroupReal* a, const LabelGroupReal* b)
{
    int za = 0;
    int zb = 0;
    int aa = 0;
    int ab = 0;
    if (!ReadEnds(a, b, 2, &za, &zb, &aa, &ab))
        return false;
    const std::initializer_list<int> chalcogens = {16, 34, 52, 84};
    const std::initializer_list<int> pnictogens = {15, 33, 51, 83};
    const std::initializer_list<int> halogenLike = {14, 17, 32, 35, 50, 53};
    // Carbon takes a double bond to sulfur, selenium, tellurium or polonium if that atom has
    // exactly two free valences, as in C=S. The next test is the same with the ends exchanged.
    if (za == 6 && In(zb, chalcogens) && ab != 2)
        return false;
    if (zb == 6 && za != 6 && In(za, chalcogens) && aa != 2)
        return false;
    // A chalcogen with one free valence gets a single bond to phosphorus, arsenic, antimony or
    // bismuth, whichever side it is on.
    if (aa == 1 && In(za, chalcogens) && In(zb, pnictogens))
        return false;
    if (ab == 1 && In(zb, chalcogens) && In(za, pnictogens))
        return false;
    // The halogenLike list also holds silicon, germanium and tin; phosphorus and sulfur form no
    // double bond with its members.
    if (In(za, {15, 16}) && In(zb, halogenLike))
        return false;
    if (zb == 15 || zb == 16) {
        if (In(za, halogenLike))
            return false;
        // This accepts O=P, N=P and the pairs ending in sulfur that passed the tests above. C=P
        // matches nothing and falls through to false.
        if (za == 8 || zb == 16 || In(za, {7, 16, 34, 52}))
            return true;
    } else if (In(za, {7, 8, 16, 34, 52}) || In(zb, {7, 8, 16, 34, 52})) {
        return true;
    }
    // Of the remaining pairs, C=C is allowed, as is a missing or numberless second end.
    return zb == 0 || (za == 6 && zb == 6);
}

bool CanTripleBond(const LabelGroupReal* a, const LabelGroupReal* b)
{
    int za = 0;
    int zb = 0;
    int aa = 0;
    int ab = 0;
    if (!ReadEnds(a, b, 3, &za, &zb, &aa, &ab))
        return false;
    // Carbon may form a triple bond with carbon, nitrogen or oxygen.
    if (za == 0 || za == 6)
        return In(zb, {0, 6, 7, 8});
    // Nitrogen and oxygen need carbon or an open end on the other side, so N with N is refused.
    if (za == 7 || za == 8)
        return zb == 0 || zb == 6;
    return false;
}

// ---- LabelGroupGeneric / LabelGroupAltGroup ----

LabelGroupGeneric::LabelGroupGeneric(const AtomTabEntry& from)
    : entry(from)
{
    TakeNodeNumbers(1, 1);
}

void LabelGroupGeneric::ConvertLGNode(AtomBondTable& table)
{
    if (nodeNumber < 0 || nodeNumber >= static_cast<int>(table.atoms.size()))
        throw ParseError({}, 0, 2, -1, -1);
    // The stored entry replaces the whole table row, including its bond list, so it must be
    // written before the bonds are hooked up.
    table.atoms[static_cast<std::size_t>(nodeNumber)] = entry;
    HookUpConnectionBonds(table);
}

LabelGroup* LabelGroupGeneric::Clone() const
{
    auto* copy = new LabelGroupGeneric(entry);
    copy->sourceGroup = sourceGroup;
    return copy;
}

LabelGroupAltGroup::LabelGroupAltGroup(std::string groupName)
    : name(std::move(groupName))
{
    TakeNodeNumbers(1, 1);
}

void LabelGroupAltGroup::ConvertLGNode(AtomBondTable& table)
{
    if (nodeNumber < 0 || nodeNumber >= static_cast<int>(table.atoms.size()))
        throw ParseError({}, 0, 2, -1, -1);
    AtomTabEntry& entry = table.atoms[static_cast<std::size_t>(nodeNumber)];
    entry.symbol = name;
    entry.element = 201;
    // The bonds are hooked up whatever lMakeBondTables says, as for a generic group.
    HookUpConnectionBonds(table);
}

LabelGroup* LabelGroupAltGroup::Clone() const
{
    auto* copy = new LabelGroupAltGroup(name);
    copy->sourceGroup = sourceGroup;
    return copy;
}

// ---- LabelGroupNickname ----

LabelGroupNickname::LabelGroupNickname(std::string nicknameName, const AtomBondTable* table)
    : name(std::move(nicknameName))
    , nickname(table)
{
    const int atoms = table != nullptr ? static_cast<int>(table->atoms.size()) : 0;
    const int bonds = table != nullptr ? static_cast<int>(table->bonds.size()) : 0;
    // A nickname takes a run of node numbers, one for each of its atoms; without a table it takes
    // none.
    TakeNodeNumbers(atoms, bonds);
    if (table == nullptr)
        return;
    std::vector<const BondTabEntry*> outside;
    for (const BondTabEntry& bond : table->bonds)
        if (bond.begin < 0)
            outside.push_back(&bond);
    std::stable_sort(outside.begin(), outside.end(),
                     [](const BondTabEntry* x, const BondTabEntry* y) { return x->begin < y->begin; });
    // Sorting and reversing puts begin -1 first, then -2, then -3. Entries with the same begin end
    // up in the reverse of their table order.
    std::reverse(outside.begin(), outside.end());
    for (const BondTabEntry* bond : outside) {
        auto* point = new CNicknameConnectionPoint;
        point->order = bond->order;
        point->atom = bond->end;
        point->number = -bond->begin;
        connectionPoints.push_back(point);
    }
    for (int i = 0; i < atoms; ++i)
        atomMap[i] = nodeNumber + i;
}

LabelGroupNickname::~LabelGroupNickname() { clearConnectionPoints(); }

void LabelGroupNickname::clearConnectionPoints()
{
    // The points are owned here through plain pointers, so each must be deleted before the list is
    // cleared.
    for (CNicknameConnectionPoint* point : connectionPoints)
        delete point;
    connectionPoints.clear();
}

// Adds up the orders of the unused points. Maximum equals available, because a nickname cannot
// expand its valence.
void LabelGroupNickname::GetAvailableValences(int* available, int* maximum) const
{
    int sum = 0;
    for (const CNicknameConnectionPoint* point : connectionPoints)
        if (!point->used)
            sum += point->order;
    *available = sum;
    *maximum = sum;
}

void LabelGroupNickname::TestConnection(LabelGroupReal*, int order, preferredConnection) const
{
    for (const CNicknameConnectionPoint* point : connectionPoints)
        if (!point->used && point->order == order)
            return;
    throw ParseError({}, 0, 1, -1, -1);
}

void LabelGroupNickname::AddConnection(LabelGroupReal* partner, int order, preferredConnection kind)
{
    std::vector<CNicknameConnectionPoint*> candidates;
    for (CNicknameConnectionPoint* point : connectionPoints)
        if (!point->used && point->order == order)
            candidates.push_back(point);
    if (candidates.empty())
        throw ParseError({}, 0, 1, -1, -1);
    // Points of the right order are told apart by position. The middle one of three is index 1,
    // and of four it is index 2.
    CNicknameConnectionPoint* chosen = kind == kConnectLast ? candidates.back()
        : kind == kConnectMiddle                            ? candidates[candidates.size() / 2]
                                                            : candidates.front();
    chosen->used = true;
    // The number now becomes the index of the connection, by which GetConnectionNodeNumber finds
    // the point. It has to be read before the base class adds the connection.
    chosen->number = static_cast<int>(connections.size());
    LabelGroupReal::AddConnection(partner, order, kind);
}

int LabelGroupNickname::GetConnectionNodeNumber(int index) const
{
    if (index < 0 || index >= static_cast<int>(connectionPoints.size()))
        throw ParseError(name, 0, 5, 0, 0);
    for (const CNicknameConnectionPoint* point : connectionPoints)
        if (point->number == index) {
            const auto mapped = atomMap.find(point->atom);
            // An atom missing from the map gives node 1, as does an index that no point carries;
            // an index beyond the points throws.
            return mapped != atomMap.end() ? mapped->second : 1;
        }
    return 1;
}

void LabelGroupNickname::ConvertLGNode(AtomBondTable& table)
{
    if (nickname == nullptr)
        return;
    const std::size_t count = nickname->atoms.size();
    // The table is grown when needed, which can move its atoms, so references into it do not
    // survive this call.
    if (table.atoms.size() < nodeNumber + count)
        table.atoms.resize(nodeNumber + count);
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    for (std::size_t i = 0; i < count; ++i) {
        AtomTabEntry entry = nickname->atoms[i];
        // The copied bond indices refer to the nickname's own table and would point to wrong bonds
        // here; the loop below fills the list anew.
        entry.bonds.clear();
        if (entry.symbol.empty())
            entry.symbol = elements.GetSymbol(entry.element);
        table.atoms[nodeNumber + i] = std::move(entry);
    }
    if (lMakeBondTables) {
        for (const BondTabEntry& bond : nickname->bonds) {
            // Bonds to the outside are left to HookUpConnectionBonds, which enters the real
            // partners.
            if (bond.begin < 0 || bond.end < 0)
                continue;
            BondTabEntry mapped = bond;
            // Shifts both ends by the first node number: with nodeNumber 5, a bond from 0 to 1
            // becomes 5 to 6.
            mapped.begin = static_cast<std::int16_t>(nodeNumber + bond.begin);
            mapped.end = static_cast<std::int16_t>(nodeNumber + bond.end);
            table.bonds.push_back(mapped);
            const int index = static_cast<int>(table.bonds.size()) - 1;
            table.atoms[static_cast<std::size_t>(mapped.begin)].bonds.push_back(index);
            table.atoms[static_cast<std::size_t>(mapped.end)].bonds.push_back(index);
        }
        // Every connection point must have been used, so a nickname with two points and one bond
        // is refused.
        if (connections.size() != connectionPoints.size())
            throw ParseError({}, 0, 1, -1, -1);
        HookUpConnectionBonds(table);
    }
    // Equal sizes mean that the nickname is the whole label, so its own table is taken over as it
    // stands, with its bond order and indices.
    if (table.atoms.size() == nickname->atoms.size() && table.bonds.size() == nickname->bonds.size()) {
        table.atoms = nickname->atoms;
        table.bonds = nickname->bonds;
    }
}

LabelGroup* LabelGroupNickname::Clone() const
{
    // The nickname table is shared by pointer and not owned, while the copy builds connection
    // points and node numbers of its own.
    auto* copy = new LabelGroupNickname(name, nickname);
    copy->sourceGroup = sourceGroup;
    return copy;
}

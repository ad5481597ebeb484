#include "vrSuperatom.h"

#include "vrAdj.h"
#include "vrOutput.h"

#include <cstdio>

namespace {

int MapIndex(const std::vector<int>& oldToNew, int i)
{
    return i >= 0 && i < static_cast<int>(oldToNew.size()) ? oldToNew[static_cast<size_t>(i)] : -1;
}

const vrAdj::Atchs& OuterNeighbours(const vrMolecule& outer, int atom)
{
    return outer.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(atom);
}

}  // namespace

vrSuperatom::vrSuperatom()
    : vrAtom(kType, 0.0, 0.0, 0.0)
{
}

vrSuperatom::vrSuperatom(vrMolecule& inner, int anchor, TransferOwnership transfer)
    : vrAtom(kType, 0.0, 0.0, 0.0)
    , m_anchor(anchor)
{
    if (transfer == kTakeOwnership)
        m_inner.Swap(inner);
    else
        m_inner = inner;
}

vrSuperatom::vrSuperatom(const vrMolecule& inner, int anchor)
    : vrAtom(kType, 0.0, 0.0, 0.0)
    , m_inner(inner)
    , m_anchor(anchor)
{
}

vrSuperatom::vrSuperatom(const vrSuperatom& other)
    : vrAtom()
{
    *this = other;
}

vrSuperatom& vrSuperatom::operator=(const vrSuperatom& other)
{
    if (this == &other)
        return *this;
    vrAtom::operator=(other);
    m_inner = other.m_inner;
    m_anchor = other.m_anchor;
    m_links = other.m_links;
    return *this;
}

vrSuperatom::~vrSuperatom() = default;

bool vrSuperatom::IsValid() const { return HasValidWord() && IsInternallyValid(kvrErrDiscard); }

vrAtom* vrSuperatom::Clone() const { return new vrSuperatom(*this); }

void vrSuperatom::Swap(vrSuperatom& other)
{
    m_inner.Swap(other.m_inner);
    std::swap(m_anchor, other.m_anchor);
    m_links.swap(other.m_links);
}

void vrSuperatom::AddLink(const Link& link, const vrMolecule*) { m_links.push_back(link); }

bool vrSuperatom::IsVacuous() const
{
    for (int i = 0; i < m_inner.GetNA(); ++i)
        if (const vrAtom* a = m_inner.GetAtom(i); !a || a->GetElement() != kConnectionPointType)
            return false;
    return true;
}

bool vrSuperatom::IsInternallyValid(vrErr** errors) const
{
    if (IsVacuous())
        return true;
    const int n = m_inner.GetNA();
    for (const Link& link : m_links) {
        for (int index : {link.internalAnchor, link.internalConnection}) {
            if (index < 0 || index >= n || !m_inner.GetAtom(index)) {
                SetFRE(errors, new vrErr(2092, index));
                return false;
            }
        }
        const int type = m_inner.GetAtom(link.internalConnection)->GetElement();
        if (type != kConnectionPointType) {
            SetFRE(
                errors,
                new vrErr(".e.Internal connecting atom [%d] not typed correctly [%d]", link.internalConnection, type));
            return false;
        }
    }
    return true;
}

bool vrSuperatom::IsProperlyBound(vrMolecule& outer, bool repair, vrErr** errors, bool* changed)
{
    if (changed)
        *changed = false;
    if (m_anchor == -1) {
        SetFRE(errors, new vrErr(".e.Nickname not rooted in external mol"));
        return false;
    }
    const int n = outer.GetNA();
    if (m_anchor < 0 || m_anchor >= n) {
        SetFRE(errors, new vrErr(2092, m_anchor));
        return false;
    }
    const vrAtom* self = outer.GetAtom(m_anchor);
    if (!self || !self->IsSuperatom()) {
        SetFRE(errors, new vrErr(".e.Nickname lost"));
        return false;
    }
    if (OuterNeighbours(outer, m_anchor).Count() != static_cast<int>(m_links.size())) {
        if (!repair || !vrProvideSingleMissingLink(outer, m_anchor)) {
            SetFRE(errors, new vrErr(".e.Nickname has wrong number of connections"));
            return false;
        }
    }
    // The superatom at the anchor may have gained a link above; it is normally this one.
    const vrAdj::Atchs& neighbours = OuterNeighbours(outer, m_anchor);
    if (neighbours.Count() != static_cast<int>(m_links.size())) {
        SetFRE(errors, new vrErr(".e.Nickname has wrong number of connections"));
        return false;
    }
    vrSet fromLinks(n);
    vrSet fromBonds(n);
    for (size_t i = 0; i < m_links.size(); ++i) {
        Link& link = m_links[i];
        if (link.externalConnection < 0 || link.externalConnection >= n) {
            if (repair && m_links.size() == 1 && neighbours.Count() == 1) {
                link.externalConnection = neighbours.Atom(0);
                if (changed)
                    *changed = true;
            } else {
                SetFRE(errors, new vrErr(".e.Nickname lacks external connection point"));
                return false;
            }
        }
        fromLinks.SetMem(link.externalConnection);
        fromBonds.SetMem(neighbours.Atom(static_cast<int>(i)));
    }
    if (fromLinks == fromBonds)
        return true;
    SetFRE(errors, new vrErr(2094));
    return false;
}

bool vrProvideSingleMissingLink(vrMolecule& outer, int atom)
{
    if (atom < 0 || atom >= outer.GetNA())
        return false;
    vrAtom* a = outer.GetAtom(atom);
    if (!a || !a->IsSuperatom())
        return false;
    auto* super = static_cast<vrSuperatom*>(a);
    const vrAdj::Atchs& neighbours = OuterNeighbours(outer, atom);
    if (neighbours.Count() != 1 || !super->GetLinks().empty())
        return false;
    const vrMolecule& inner = super->GetInnerMolecule();
    int point = -1;
    for (int i = 0; i < inner.GetNA(); ++i) {
        if (const vrAtom* x = inner.GetAtom(i); x && x->GetElement() == vrSuperatom::kConnectionPointType) {
            if (point != -1)
                return false;
            point = i;
        }
    }
    if (point == -1)
        return false;
    const vrAdj::Atchs& innerNeighbours = inner.GetAdjInfo(kvrErrThrow, kvrErrDiscard)->GetAtchs(point);
    if (innerNeighbours.Count() != 1)
        return false;
    super->AddLink({neighbours.Atom(0), point, innerNeighbours.Atom(0)});
    return true;
}

void vrSuperatom::SetDefaultBinding(vrMolecule& outer, int atom)
{
    if (m_links.empty())
        vrProvideSingleMissingLink(outer, atom);
    m_anchor = atom;
    const vrAdj::Atchs& neighbours = OuterNeighbours(outer, atom);
    // Links beyond the atom's neighbours stay unbound, which expansion refuses.
    for (size_t i = 0; i < m_links.size(); ++i)
        m_links[i].externalConnection =
            static_cast<int>(i) < neighbours.Count() ? neighbours.Atom(static_cast<int>(i)) : -1;
}

bool vrSuperatom::OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew)
{
    if (m_anchor != -1)
        m_anchor = MapIndex(oldToNew, m_anchor);
    bool changed = false;
    for (Link& link : m_links) {
        if (link.externalConnection == -1)
            continue;
        const int now = MapIndex(oldToNew, link.externalConnection);
        changed |= now != link.externalConnection;
        link.externalConnection = now;
    }
    return changed;
}

bool vrSuperatom::OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew)
{
    if (auto it = oldToNew.find(m_anchor); it != oldToNew.end())
        m_anchor = it->second;
    bool changed = false;
    for (Link& link : m_links) {
        if (auto it = oldToNew.find(link.externalConnection); it != oldToNew.end()) {
            changed |= it->second != link.externalConnection;
            link.externalConnection = it->second;
        }
    }
    return changed;
}

bool vrSuperatom::OnChangeExternalAtomNumbering(int atom, const vrSet& replacement)
{
    const int first = replacement.NextMem(-1);
    bool changed = false;
    for (Link& link : m_links) {
        if (link.externalConnection == atom) {
            changed |= first != atom;
            link.externalConnection = first;
        }
    }
    return changed;
}

bool vrSuperatom::OnChangeInternalAtomNumbering(const std::vector<int>& oldToNew)
{
    bool changed = false;
    for (Link& link : m_links) {
        const int connection = MapIndex(oldToNew, link.internalConnection);
        const int anchor = MapIndex(oldToNew, link.internalAnchor);
        changed |= connection != link.internalConnection || anchor != link.internalAnchor;
        link.internalConnection = connection;
        link.internalAnchor = anchor;
    }
    return changed;
}

void vrSuperatom::Dump(unsigned flags, int indent) const
{
    vrOut << "IsInternallyValid = " << (IsInternallyValid(kvrErrDiscard) ? "T" : "F")
          << ";  External anchor atom = " << m_anchor << "\n";
    if (m_links.empty()) {
        vrOut << "(No links)\n";
    } else {
        vrOut << "Link#  Intern_Anchor  External_Conn  (Internal_Conn)\n";
        for (size_t i = 0; i < m_links.size(); ++i) {
            char line[80];
            std::snprintf(line, sizeof line, "%4d  %12d  %12d  %13d", static_cast<int>(i), m_links[i].internalAnchor,
                          m_links[i].externalConnection, m_links[i].internalConnection);
            vrOut << line << "\n";
        }
    }
    m_inner.Dump(flags, indent);
}

#include "vrAtom.h"
#include "vrBlockCache.h"

#include "qkPeriodicTable.h"
#include "vrGlobals.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"

#include <cmath>

namespace {

const std::string& EmptyText()
{
    static const std::string empty;
    return empty;
}

// A molecule keeps its atoms as long as it lives: 72 bytes fill a chunk of the C library's 80.
static_assert(sizeof(void*) != 8 || sizeof(vrAtom) <= 72, "an atom outgrew its block");

}  // namespace

vrAtom::vrAtom(int element, double x, double y, double z)
    : m_element(element)
    , m_pos(x, y, z)
{
}

vrAtom::vrAtom(const vrAtom& other)
    : vrObject(other)
    , m_element(other.m_element)
    , m_pos(other.m_pos)
    , m_charge(other.m_charge)
    , m_radical(other.m_radical)
    , m_isotope(other.m_isotope)
    , m_valenceOverride(other.m_valenceOverride)
    , m_flags(other.m_flags)
    , m_rare(other.m_rare ? std::make_unique<RareFields>(*other.m_rare) : nullptr)
{
}

vrAtom& vrAtom::operator=(const vrAtom& other)
{
    if (this == &other)
        return *this;
    m_element = other.m_element;
    m_pos = other.m_pos;
    m_charge = other.m_charge;
    m_radical = other.m_radical;
    m_isotope = other.m_isotope;
    m_valenceOverride = other.m_valenceOverride;
    m_flags = other.m_flags;
    if (other.m_rare)
        Rare() = *other.m_rare;
    else
        m_rare.reset();
    return *this;
}

void* vrAtom::operator new(std::size_t size) { return vr_block_cache::Allocate(size); }

void vrAtom::operator delete(void* block, std::size_t size) noexcept { vr_block_cache::Release(block, size); }

vrAtom::~vrAtom() = default;

vrAtom* vrAtom::Clone() const { return new vrAtom(*this); }

bool vrAtom::OnChangeExternalAtomNumbering(const std::vector<int>&) { return false; }

bool vrAtom::OnChangeExternalAtomNumbering(const std::map<int, int>&) { return false; }

bool vrAtom::OnChangeExternalAtomNumbering(int, const vrSet&) { return false; }

bool vrAtom::OnChangeExternalBondNumbering(const std::vector<int>&) { return false; }

const std::string& vrAtom::GetLabel() const { return m_rare ? m_rare->label : EmptyText(); }

void vrAtom::SetLabel(const std::string& label)
{
    if (!label.empty() || m_rare)
        Rare().label = label;
}

const std::string& vrAtom::GetAtomNumberString() const { return m_rare ? m_rare->atomNumber : EmptyText(); }

void vrAtom::SetAtomNumberString(const std::string& text)
{
    if (!text.empty() || m_rare)
        Rare().atomNumber = text;
}

bool vrAtom::IsSimple() const
{
    return m_charge == 0 && m_radical == 0 && m_isotope == 0 && m_valenceOverride == 0 && GetLabel().empty();
}

bool vrAtom::IsVariableAtom() const
{
    return IsQuery() || m_charge == kvrFlexibleCharge || m_charge == kvrAnyCharge ||
        vrGlob().m_variableAtomTypes.IsMem(m_element);
}

bool vrAtom::IsIndeterminateHFromAtomType() const
{
    if (m_element <= 218)
        return m_element >= 128 || (m_element == 6 && AsLinkNode());
    return m_element != vrGenericTypes::Halogen && m_element != vrGenericTypes::Deuterium &&
        m_element != vrGenericTypes::Tritium;
}

const vrQueryAtom* vrAtom::AsLinkNode() const
{
    if (!IsQuery())
        return nullptr;
    const auto* query = static_cast<const vrQueryAtom*>(this);
    return query->IsLinkNode() ? query : nullptr;
}

int vrGetMassDiff(const vrAtom& atom)
{
    int massNumber = atom.GetMassNumber();
    int element = atom.GetElement();
    if (massNumber == 0 || element < 1 || element > 112)
        return 0;
    double mass = qk::qkPeriodicTable::m_pActiveTable->GetMass(element).GetValue();
    return static_cast<int>(std::lround(massNumber - mass));
}

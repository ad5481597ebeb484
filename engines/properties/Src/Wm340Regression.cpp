// Henry's law constant by regression on the carbon and hydrogen counts, the counts of polar
// groups and the first-order connectivity index. It holds for molecules with at most one polar
// group whose every heteroatom belongs to a counted group.

#include "Molunit.h"
#include "Wm116c.h"
#include "Wm340.h"

namespace Wm340 {

namespace {

using PropertyEngine::CBaseFunc;
using PropertyEngine::CMolUnit;

using Counter = int16_t (CBaseFunc::*)(int16_t);

struct Term {
    Counter count;
    long double coefficient;
};

// The polar groups, in the order of the equation's sum.
constexpr Term kGroups[] = {
    {&CBaseFunc::F_aliphatic, -0.80L},       {&CBaseFunc::Cl_aliphatic, -0.97L},
    {&CBaseFunc::Cl_aromatic, +0.37L},       {&CBaseFunc::Br_aliphatic, -1.22L},
    {&CBaseFunc::Br_aromatic, +0.04L},       {&CBaseFunc::I_aliphatic, -1.29L},
    {&CBaseFunc::Oh_alcohols, -4.64L},       {&CBaseFunc::Oh_phenols, -3.86L},
    {&CBaseFunc::O_nonring, -2.57L},         {&CBaseFunc::O_ring, -3.19L},
    {&CBaseFunc::O_ring_furan, -0.02L},      {&CBaseFunc::O_attached_to_benzene, -0.02L},
    {&CBaseFunc::Cho_aliphatic, -3.01L},     {&CBaseFunc::Cho_aromatic, -1.61L},
    {&CBaseFunc::Co_aliphatic, -3.34L},      {&CBaseFunc::Co_aromatic, -2.18L},
    {&CBaseFunc::Coo_aliphatic, -2.62L},     {&CBaseFunc::Coo_aromatic, -1.78L},
    {&CBaseFunc::Cooh_aliphatic, -5.25L},    {&CBaseFunc::Nh2_aliphatic, -4.90L},
    {&CBaseFunc::Nh_aliphatic, -4.68L},      {&CBaseFunc::Nitrogen_aliphatic, -4.04L},
    {&CBaseFunc::Nitrogen_aromatic, -2.80L}, {&CBaseFunc::Cn_aliphatic, -3.08L},
    {&CBaseFunc::No2_aliphatic, -3.07L},     {&CBaseFunc::No2_aromatic, -1.77L},
    {&CBaseFunc::S_nonring, -2.29L},         {&CBaseFunc::S_attached_to_benzene, -1.26L},
    {&CBaseFunc::Sh_aliphatic, -1.94L},      {&CBaseFunc::Sh_aromatic, -1.03L},
};

// Groups the equation has no coefficient for.
constexpr Counter kExcluded[] = {&CBaseFunc::F_aromatic,    &CBaseFunc::I_aromatic,   &CBaseFunc::Cn_aromatic,
                                 &CBaseFunc::Cooh_aromatic, &CBaseFunc::Nh2_aromatic, &CBaseFunc::Nh_aromatic,
                                 &CBaseFunc::S_ring};

constexpr long double kCarbon = -0.31L, kHydrogen = 0.30L, kConnectivity = -0.34L, kIntercept = 0.37L;

void Clear_marks(CMolUnit& m, int16_t k)
{
    for (int a = m.FirstAtom(k); a <= m.LastAtom(k); ++a)
        m.Atom(a).Mark = 0;
}

// Whether some atom other than carbon and hydrogen is in no counted group.
bool Uncovered_heteroatom(CMolUnit const& m, int16_t k)
{
    for (int16_t a = m.FirstAtom(k); a <= m.LastAtom(k); ++a) {
        int16_t const e = Wm116c::Element_of(m, a);
        if (e != 1 && e != 6 && !m.Atom(a).Mark)
            return true;
    }
    return false;
}

}  // namespace

void Suzuki_method(CMolUnit& m, int16_t k, double& value, double& error, int16_t& status)
{
    error = 0.2;
    status = Status_computed;
    auto refuse = [&](int16_t why) {
        status = why;
        Clear_marks(m, k);
    };
    for (Counter excluded : kExcluded)
        if ((m.*excluded)(k) >= 1)
            return refuse(Status_not_usable);
    // The furan oxygen rides along with another group.
    int groups = 0;
    for (Term const& t : kGroups)
        if (t.count != &CBaseFunc::O_ring_furan)
            groups += (m.*t.count)(k);
    if (groups > 1)
        return refuse(Status_polar_groups);
    Clear_marks(m, k);

    long double sum = kCarbon * m.C_total(k);
    sum += kHydrogen * m.H_total(k);
    for (Term const& t : kGroups)
        sum += t.coefficient * (m.*t.count)(k);
    if (Uncovered_heteroatom(m, k))
        return refuse(Status_not_usable);
    long double const log_h =
        static_cast<long double>(m.First_order_connectivity_term(k)) * kConnectivity + sum + kIntercept;
    Clear_marks(m, k);
    value = -static_cast<double>(log_h);
}

}  // namespace Wm340

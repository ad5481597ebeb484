// Fragment counts of the group-contribution Henry's-law method and its connectivity index. The
// counters look at an atom's first two neighbour slots and its neighbour code; a slot beyond the
// atom's neighbours holds no atom and passes no test (a halogen without a neighbour is counted
// by neither halogen counter, so it stays unmarked and outside the method).

#include "Basefunc.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace PropertyEngine {

namespace {

size_t SlotOfHenryFragments(int s) { return static_cast<size_t>(s); }

// These codes are compared as whole strings with what Atom_surroundings writes, so digits and
// spacing must match exactly. Acids and esters share one code; the counters tell them apart by
// looking at the oxygens.
char const kAcidOrEster[] = "1 61 82 8";
char const kFormate[] = "1 11 82 8";
char const kAldehyde[] = "1 11 62 8";
char const kFormamide[] = "1 11 72 8";
char const kKetone[] = "1 61 62 8";
char const kAmide[] = "1 61 72 8";
char const kUrea[] = "1 71 72 8";
char const kPrimaryAmine[] = "1 11 11 6";
char const kSecondaryAmine[] = "1 11 61 6";
char const kTertiaryAmine[] = "1 61 61 6";
char const kNitrile[] = "1 63 7";

// Reads of one molecule k that the counters share.
class Fragments {
public:
    // Holds only a reference and the molecule number, so it must not outlive m. The reference is
    // not const because counting also marks atoms.
    Fragments(CBaseFunc& m, int16_t k)
        : m_(m)
        , k_(k)
    {
    }

    // Neighbour in slot s, 0 when the atom has fewer neighbours.
    int16_t Neighbour(int atom, int s) const
    {
        AtomRecord const& a = m_.Atom(atom);
        return s <= a.NeighbourCount ? a.Neighbours[SlotOfHenryFragments(s)] : int16_t{0};
    }
    // Number 0, as returned by Neighbour for an empty slot, gives element 0 and so matches no
    // element asked for. Type, Aromatic and Hydroxy guard in the same way, which lets the counters
    // chain these calls without checks.
    int Element(int atom) const { return atom ? m_.Atom(atom).Element : 0; }
    int Type(int atom) const { return atom ? m_.Atom(atom).AtomType : 0; }
    bool Aromatic(int atom) const { return atom && m_.Atom_is_aromatic(static_cast<int16_t>(atom)); }
    bool Hydroxy(int atom) const { return atom && m_.Oxygen_is_in_hydroxy(static_cast<int16_t>(atom)); }
    // Unlike the tests above, this one has no guard for atom 0; the counters pass it only atoms
    // taken from the molecule scan.
    bool InRing(int atom) const { return m_.Atom_in_cycle(k_, static_cast<int16_t>(atom)); }
    std::string Code(int atom) const
    {
        // Without an atom no code is fetched, so CodeIs fails for a missing neighbour.
        std::string code;
        if (atom)
            m_.Atom_surroundings(k_, static_cast<int16_t>(atom), code);
        return code;
    }
    bool CodeIs(int atom, std::initializer_list<char const*> codes) const
    {
        // The code is built once and then compared with each candidate, instead of once per
        // candidate.
        std::string const code = Code(atom);
        for (char const* c : codes)
            if (code == c)
                return true;
        return false;
    }

    bool FirstOrSecondAromatic(int atom) const { return Aromatic(Neighbour(atom, 1)) || Aromatic(Neighbour(atom, 2)); }
    // The carbon when the first two neighbours are a hydrogen and a carbon, in either order.
    int HydrogenAndCarbon(int atom) const
    {
        // Water and ethers both give 0: exactly one hydrogen and one carbon must fill the two
        // slots.
        int const a = Neighbour(atom, 1), b = Neighbour(atom, 2);
        if (Element(a) == 1 && Element(b) == 6)
            return b;
        if (Element(a) == 6 && Element(b) == 1)
            return a;
        return 0;
    }
    // Whether test holds for some neighbour of the atom.
    template <class Test>
    bool AnyNeighbour(int atom, Test test) const
    {
        for (int s = 1; s <= m_.Atom(atom).NeighbourCount; ++s)
            if (test(Neighbour(atom, s)))
                return true;
        return false;
    }
    // Not the opposite of EveryCarbonNeighbourAromatic: with one aromatic and one aliphatic
    // carbon, this holds and the other fails.
    bool SomeCarbonNeighbourAromatic(int atom) const
    {
        return AnyNeighbour(atom, [&](int x) { return Element(x) == 6 && Aromatic(x); });
    }
    bool EveryCarbonNeighbourAromatic(int atom) const
    {
        // Phrased as "no carbon neighbour fails", so an atom without carbon neighbours passes.
        return !AnyNeighbour(atom, [&](int x) { return Element(x) == 6 && !Aromatic(x); });
    }

    // One count for each atom of the molecule that passes.
    template <class Passes>
    int16_t PerAtom(Passes passes)
    {
        // Counting goes through _inc, so each atom that passes is also marked as covered by a
        // fragment.
        int16_t count = 0;
        for (int i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i)
            if (passes(i))
                m_._inc(count, static_cast<int16_t>(i));
        return count;
    }
    // One count of atom i for each of its neighbours that passes, over the atoms that are scanned.
    template <class Scanned, class Passes>
    int16_t PerNeighbour(Scanned scanned, Passes passes)
    {
        // An atom with two passing neighbours adds 2, whereas PerAtom would add 1. Marking it
        // twice changes nothing.
        int16_t count = 0;
        for (int i = m_.FirstAtom(k_); i <= m_.LastAtom(k_); ++i)
            if (scanned(i))
                CountNeighbours(count, i, passes);
        return count;
    }
    template <class Passes>
    void CountNeighbours(int16_t& count, int i, Passes passes)
    {
        for (int s = 1; s <= m_.Atom(i).NeighbourCount; ++s)
            if (passes(Neighbour(i, s)))
                m_._inc(count, static_cast<int16_t>(i));
    }

    int16_t Halogen(int element, bool aromatic)
    {
        // The halogen's first neighbour decides between the aliphatic and the aromatic count, so
        // one halogen enters at most one of them.
        return PerAtom([&](int i) {
            int const first = Neighbour(i, 1);
            return Element(i) == element && first && Aromatic(first) == aromatic;
        });
    }
    int16_t Amine(char const* code, bool aromatic)
    {
        // The aromatic count needs all carbon neighbours aromatic, and the aliphatic count needs
        // none. An amine nitrogen with one carbon of each kind therefore enters neither.
        return PerAtom([&](int i) {
            return Element(i) == 7 && CodeIs(i, {code}) &&
                (aromatic ? EveryCarbonNeighbourAromatic(i) : !SomeCarbonNeighbourAromatic(i));
        });
    }
    int16_t Nitro(bool aromatic)
    {
        // The scan finds the nitrogen but counts its carbon neighbours, so a nitro group bound to
        // something other than carbon adds nothing.
        return PerNeighbour([&](int i) { return Element(i) == 7 && m_.Nitrogen_is_in_nitro(static_cast<int16_t>(i)); },
                            [&](int x) { return Element(x) == 6 && Aromatic(x) == aromatic; });
    }
    int16_t Nitrile(bool aromatic)
    {
        // The scan runs over the triple-bonded carbon, not the nitrogen. Its nitrogen neighbour
        // fails the element test, so only the carbon that carries the group is counted.
        return PerNeighbour([&](int i) { return Type(i) == 7 && CodeIs(i, {kNitrile}); },
                            [&](int x) { return Element(x) == 6 && Aromatic(x) == aromatic; });
    }
    int16_t Thiol(bool aromatic)
    {
        // HydrogenAndCarbon returns 0 for a sulphur between two carbons, which keeps sulphides out
        // of the thiol counts.
        return PerAtom([&](int i) {
            int const c = Type(i) == 19 ? HydrogenAndCarbon(i) : 0;
            return c && Aromatic(c) == aromatic;
        });
    }
    // An ether oxygen off the ring: beside neither an acid nor an ester carbon.
    bool ChainEther(int i) const
    {
        // Both first neighbours are tested because the acid or ester carbon may stand in either
        // slot. Without this the linking oxygen of an ester would count as an ether as well as in
        // the ester group.
        return Type(i) == 2 && !Hydroxy(i) && !InRing(i) && !CodeIs(Neighbour(i, 1), {kAcidOrEster, kFormate}) &&
            !CodeIs(Neighbour(i, 2), {kAcidOrEster, kFormate});
    }
    // The search matches anywhere in the code, not just at its start. A code such as "1 11 61 6"
    // would be rejected, while "1 61 61 6" would pass.
    bool ChainSulphide(int i) const { return Type(i) == 19 && Code(i).find("1 1") == std::string::npos && !InRing(i); }
    // An acid carbon: a hydroxy oxygen on it, or a peroxy acid's far hydroxy oxygen.
    bool IsAcid(int i, bool markFarOxygen) const
    {
        // Both an acid and a peroxy acid end the search at once. An ester passes through the inner
        // loop without a hit, because no oxygen next to its own oxygens carries a hydrogen.
        for (int s = 1; s <= m_.Atom(i).NeighbourCount; ++s) {
            int const o = Neighbour(i, s);
            if (Type(o) != 2)
                continue;
            if (Hydroxy(o))
                return true;
            for (int t = 1; t <= m_.Atom(o).NeighbourCount; ++t) {
                int const p = Neighbour(o, t);
                if (Type(p) == 2 && Hydroxy(p)) {
                    // When the carbon is counted, _inc marks only its direct neighbours. The far
                    // oxygen is two bonds away, so it has to be marked here.
                    if (markFarOxygen)
                        m_.Atom(p).Mark = 1;
                    return true;
                }
            }
        }
        return false;
    }

    CBaseFunc& m_;
    int16_t k_;
};

}  // namespace

// Counts a fragment and records which atoms it covers. A carbon or nitrogen centre covers its
// neighbours too, as a carbonyl carbon covers its oxygen; oxygen, sulphur and halogen centres
// cover only themselves. Marks are only set here, so they add up over successive counters until
// someone else clears them.
void CBaseFunc::_inc(int16_t& counter, int16_t atom)
{
    ++counter;
    AtomRecord& a = Atom(atom);
    a.Mark = 1;
    if (a.Element == 6 || a.Element == 7)
        for (int s = 1; s <= a.NeighbourCount; ++s)
            Atom(a.Neighbours[SlotOfHenryFragments(s)]).Mark = 1;
}

// A plain element count that leaves the marks alone, unlike the fragment counters.
int16_t CBaseFunc::C_total(int16_t k) const
{
    int16_t n = 0;
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i)
        n = static_cast<int16_t>(n + (Atom(i).Element == 6));
    return n;
}

int16_t CBaseFunc::H_total(int16_t k) const
{
    int16_t n = 0;
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i)
        n = static_cast<int16_t>(n + (Atom(i).Element == 1));
    return n;
}

int16_t CBaseFunc::F_aliphatic(int16_t k) { return Fragments(*this, k).Halogen(9, false); }
int16_t CBaseFunc::F_aromatic(int16_t k) { return Fragments(*this, k).Halogen(9, true); }
int16_t CBaseFunc::Cl_aliphatic(int16_t k) { return Fragments(*this, k).Halogen(17, false); }
int16_t CBaseFunc::Cl_aromatic(int16_t k) { return Fragments(*this, k).Halogen(17, true); }
int16_t CBaseFunc::Br_aliphatic(int16_t k) { return Fragments(*this, k).Halogen(35, false); }
int16_t CBaseFunc::Br_aromatic(int16_t k) { return Fragments(*this, k).Halogen(35, true); }
int16_t CBaseFunc::I_aliphatic(int16_t k) { return Fragments(*this, k).Halogen(53, false); }
int16_t CBaseFunc::I_aromatic(int16_t k) { return Fragments(*this, k).Halogen(53, true); }

// The carbon beside the oxygen decides: an aromatic one belongs to Oh_phenols, and one with the
// acid code is left to the acid counters.
int16_t CBaseFunc::Oh_alcohols(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        int const c = f.Type(i) == 2 ? f.HydrogenAndCarbon(i) : 0;
        return c && !f.Aromatic(c) && !f.CodeIs(c, {kAcidOrEster});
    });
}

int16_t CBaseFunc::Oh_phenols(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        int const c = f.Type(i) == 2 ? f.HydrogenAndCarbon(i) : 0;
        return c && f.Aromatic(c);
    });
}

// Together with O_attached_to_benzene this splits the ChainEther oxygens into two groups without
// overlap.
int16_t CBaseFunc::O_nonring(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.ChainEther(i) && !f.FirstOrSecondAromatic(i); });
}

int16_t CBaseFunc::O_attached_to_benzene(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.ChainEther(i) && f.FirstOrSecondAromatic(i); });
}

// Ring oxygens beside an aromatic atom are included, so an atom counted by O_ring_furan is counted
// here too.
int16_t CBaseFunc::O_ring(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.Type(i) == 2 && f.InRing(i); });
}

int16_t CBaseFunc::O_ring_furan(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.Type(i) == 2 && f.FirstOrSecondAromatic(i) && f.InRing(i); });
}

int16_t CBaseFunc::Cho_aliphatic(int16_t k)
{
    Fragments f(*this, k);
    int16_t count = 0;
    for (int i = FirstAtom(k); i <= LastAtom(k); ++i) {
        if (f.Type(i) != 6)
            continue;
        // The method counts one aliphatic aldehyde group per molecule: the scan ends at the
        // first one.
        if (f.CodeIs(i, {kAldehyde})) {
            f.CountNeighbours(count, i, [&](int x) { return f.Element(x) == 6 && !f.Aromatic(x); });
            return count;
        }
        // A formamide carbon adds one for its nitrogen and, unlike an aldehyde, does not end the
        // scan.
        if (f.CodeIs(i, {kFormamide}))
            f.CountNeighbours(count, i, [&](int x) { return f.Element(x) == 7; });
    }
    return count;
}

int16_t CBaseFunc::Cho_aromatic(int16_t k)
{
    Fragments f(*this, k);
    // Scans the whole molecule, so two aldehyde groups on aromatic carbons give 2.
    return f.PerNeighbour([&](int i) { return f.Type(i) == 6 && f.CodeIs(i, {kAldehyde}); },
                          [&](int x) { return f.Element(x) == 6 && f.Aromatic(x); });
}

int16_t CBaseFunc::Co_aliphatic(int16_t k)
{
    Fragments f(*this, k);
    // Amide and urea carbons count together with ketones here; the aromatic counterpart accepts
    // the ketone code only.
    return f.PerAtom([&](int i) {
        return f.Type(i) == 6 && f.CodeIs(i, {kKetone, kAmide, kUrea}) && !f.SomeCarbonNeighbourAromatic(i);
    });
}

int16_t CBaseFunc::Co_aromatic(int16_t k)
{
    Fragments f(*this, k);
    // One aromatic side is enough, and the count is per carbonyl carbon: acetophenone and
    // benzophenone each give 1.
    return f.PerAtom(
        [&](int i) { return f.Type(i) == 6 && f.CodeIs(i, {kKetone}) && f.SomeCarbonNeighbourAromatic(i); });
}

int16_t CBaseFunc::Coo_aliphatic(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        if (f.Type(i) != 6 || !f.CodeIs(i, {kAcidOrEster, kFormate}) || f.SomeCarbonNeighbourAromatic(i))
            return false;
        // An ester: no oxygen of it carries a hydrogen, an aromatic partner or a hydroxy oxygen.
        return !f.AnyNeighbour(i, [&](int o) {
            // The condition x != i keeps the ester carbon itself from being taken for the aromatic
            // partner of its oxygen.
            return f.Type(o) == 2 && (f.Hydroxy(o) || f.AnyNeighbour(o, [&](int x) {
                       return x != i && f.Aromatic(x);
                   }) || f.AnyNeighbour(o, [&](int x) { return f.Type(x) == 2 && f.Hydroxy(x); }));
        });
    });
}

int16_t CBaseFunc::Coo_aromatic(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        if (f.Type(i) != 6 || !f.CodeIs(i, {kAcidOrEster, kFormate}))
            return false;
        // The first oxygen that decides: an acid or peroxy acid is no ester, an aromatic partner
        // makes an aryl ester; otherwise the acid side decides.
        for (int s = 1; s <= Atom(i).NeighbourCount; ++s) {
            int const o = f.Neighbour(i, s);
            if (f.Element(o) != 8)
                continue;
            // The order matters: the acid test comes first, so an acid carbon is refused before
            // any aromatic partner of the same oxygen is looked at.
            if (f.Hydroxy(o) || f.AnyNeighbour(o, [&](int x) { return f.Type(x) == 2 && f.Hydroxy(x); }))
                return false;
            // Phenyl acetate is accepted here through its linking oxygen, although its acid side
            // is aliphatic. Methyl benzoate finds no aromatic partner on either oxygen and is
            // accepted by the return after the loop.
            if (f.AnyNeighbour(o, [&](int x) { return x != i && f.Aromatic(x); }))
                return true;
        }
        return f.SomeCarbonNeighbourAromatic(i);
    });
}

int16_t CBaseFunc::Cooh_aliphatic(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        // IsAcid stands last because it may mark an atom: it runs only after the other tests have
        // passed, so a rejected carbon leaves no mark behind.
        return f.Type(i) == 6 && f.CodeIs(i, {kAcidOrEster}) && !f.SomeCarbonNeighbourAromatic(i) && f.IsAcid(i, true);
    });
}

int16_t CBaseFunc::Cooh_aromatic(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        return f.Type(i) == 6 && f.CodeIs(i, {kAcidOrEster}) && f.EveryCarbonNeighbourAromatic(i) && f.IsAcid(i, false);
    });
}

int16_t CBaseFunc::Nh2_aliphatic(int16_t k) { return Fragments(*this, k).Amine(kPrimaryAmine, false); }
int16_t CBaseFunc::Nh2_aromatic(int16_t k) { return Fragments(*this, k).Amine(kPrimaryAmine, true); }
int16_t CBaseFunc::Nh_aliphatic(int16_t k) { return Fragments(*this, k).Amine(kSecondaryAmine, false); }
int16_t CBaseFunc::Nh_aromatic(int16_t k) { return Fragments(*this, k).Amine(kSecondaryAmine, true); }
int16_t CBaseFunc::Nitrogen_aliphatic(int16_t k) { return Fragments(*this, k).Amine(kTertiaryAmine, false); }

// Finds nitrogens of the pyridine kind: exactly two neighbours, both bonds of kind 4. A ring
// nitrogen with a third neighbour, such as the N-H of pyrrole, is not counted. BondKinds is read
// here, so it must be filled beforehand, as Bond_transfer_i does.
int16_t CBaseFunc::Nitrogen_aromatic(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) {
        AtomRecord const& a = Atom(i);
        return a.Element == 7 && a.NeighbourCount == 2 && a.BondKinds[1] == 4 && a.BondKinds[2] == 4;
    });
}

int16_t CBaseFunc::Cn_aliphatic(int16_t k) { return Fragments(*this, k).Nitrile(false); }
int16_t CBaseFunc::Cn_aromatic(int16_t k) { return Fragments(*this, k).Nitrile(true); }
int16_t CBaseFunc::No2_aliphatic(int16_t k) { return Fragments(*this, k).Nitro(false); }
int16_t CBaseFunc::No2_aromatic(int16_t k) { return Fragments(*this, k).Nitro(true); }

// This count, S_attached_to_benzene and S_ring exclude one another: ChainSulphide demands a
// sulphur outside a ring, and the neighbour test separates the other two.
int16_t CBaseFunc::S_nonring(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.ChainSulphide(i) && !f.FirstOrSecondAromatic(i); });
}

int16_t CBaseFunc::S_attached_to_benzene(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.ChainSulphide(i) && f.FirstOrSecondAromatic(i); });
}

int16_t CBaseFunc::Sh_aliphatic(int16_t k) { return Fragments(*this, k).Thiol(false); }
int16_t CBaseFunc::Sh_aromatic(int16_t k) { return Fragments(*this, k).Thiol(true); }

int16_t CBaseFunc::S_ring(int16_t k)
{
    Fragments f(*this, k);
    return f.PerAtom([&](int i) { return f.Type(i) == 19 && f.InRing(i); });
}

// Sums 1 / sqrt(da * db) over the bonds between non-hydrogen atoms, where da and db count the
// non-hydrogen neighbours at each end. Propane has two bonds with degrees 1 and 2, giving 2 *
// 0.7071 = 1.414; isobutane has three with degrees 1 and 3, giving 1.732. A molecule with a single
// heavy atom gives 0.
double CBaseFunc::First_order_connectivity_term(int16_t k) const
{
    auto heavyDegree = [&](int x) {
        AtomRecord const& a = Atom(x);
        int d = 0;
        for (int s = 1; s <= a.NeighbourCount; ++s)
            d += Atom(a.Neighbours[SlotOfHenryFragments(s)]).AtomType != 4;
        return d;
    };
    double sum = 0.0;
    for (int a = FirstAtom(k); a <= LastAtom(k); ++a) {
        AtomRecord const& atom = Atom(a);
        if (atom.AtomType == 4)
            continue;
        for (int s = 1; s <= atom.NeighbourCount; ++s) {
            int const b = atom.Neighbours[SlotOfHenryFragments(s)];
            // The test a < b takes each bond once. Both ends are heavy and list each other, so
            // neither degree is 0 and the division is defined.
            if (a < b && Atom(b).AtomType != 4)
                sum += 1.0 / std::sqrt(static_cast<double>(heavyDegree(a) * heavyDegree(b)));
        }
    }
    return sum;
}

}  // namespace PropertyEngine

#pragma once
// Query atoms and bonds: atoms and bonds of a query structure that stand for a choice (a list of
// elements, a set of charges, counting restrictions; a set of bond codes, ring or chain) rather
// than one fixed element or bond code. They live in a molecule's ordinary atom and bond lists;
// code that needs their properties asks IsQuery and casts.

#include "vrAtom.h"
#include "vrBond.h"
#include "vrSet.h"

// The "not set" value of every bound of a query atom's count ranges.
constexpr int kvrUnsetRange = -487;

class vrQueryAtom : public vrAtom {
public:
    // Flex types hold atom type codes 0 to 218.
    static constexpr int kFlexTypeSize = 219;
    // Charge c is stored in the flex charges as member c + kFlexChargeOffset.
    static constexpr int kFlexChargeOffset = 16;

    // How the substituent count range was stated.
    enum SubstituentCountKind { kSubstNotStated = 0, kSubstExactly = 1, kSubstFreeSites = 2, kSubstUpTo = 3 };
    // 0 no restriction, 1 saturated, 2 not aromatic, 3 unsaturated, 4 aromatic.
    enum Unsaturation {
        kUnsatAny = 0,
        kUnsatSaturated = 1,
        kUnsatNotAromatic = 2,
        kUnsatUnsaturated = 3,
        kUnsatAromatic = 4
    };

    vrQueryAtom();
    explicit vrQueryAtom(int element);
    explicit vrQueryAtom(const vrAtom& atom);
    vrQueryAtom(const vrQueryAtom& other);
    vrQueryAtom& operator=(const vrQueryAtom& other);
    ~vrQueryAtom() override;

    int ObjType() const override { return 2; }
    vrAtom* Clone() const override;
    bool IsQuery() const override { return true; }
    bool ShouldBeQueryAtomType() const override;
    bool QueryCouldMatchH() const override;
    bool Validate(vrValidationPacket& packet, int index) override;

    const vrSet& GetFlexType() const { return m_flexTypes; }
    // Members 219 and above are dropped.
    void SetFlexType(const vrSet& types);
    const vrSet& GetFlexCharge() const { return m_flexCharges; }
    // Sized to the highest member + 1, or 0 when empty.
    void SetFlexCharge(const vrSet& charges);

    int GetSubstituentCountKind() const { return m_substCountKind; }
    void SetSubstituentCountKind(int kind) { m_substCountKind = kind; }
    int GetRingBondCountMin() const { return m_ringBondMin; }
    int GetRingBondCountMax() const { return m_ringBondMax; }
    void SetRingBondCount(int min, int max)
    {
        m_ringBondMin = min;
        m_ringBondMax = max;
    }
    int GetRepeatCountMin() const { return m_repeatMin; }
    int GetRepeatCountMax() const { return m_repeatMax; }
    void SetRepeatCount(int min, int max)
    {
        m_repeatMin = min;
        m_repeatMax = max;
    }
    int GetHCountMin() const { return m_hMin; }
    int GetHCountMax() const { return m_hMax; }
    void SetHCount(int min, int max)
    {
        m_hMin = min;
        m_hMax = max;
    }
    int GetSubstituentCountMin() const { return m_substMin; }
    int GetSubstituentCountMax() const { return m_substMax; }
    void SetSubstituentCount(int min, int max)
    {
        m_substMin = min;
        m_substMax = max;
    }
    int GetUnsaturation() const { return m_unsaturation; }
    void SetUnsaturation(int u) { m_unsaturation = u; }

    // A query atom whose repeat count is set is a link node.
    bool IsLinkNode() const { return m_repeatMin != kvrUnsetRange; }

private:
    int m_substCountKind = kSubstNotStated;
    int m_ringBondMin = kvrUnsetRange;
    int m_ringBondMax = kvrUnsetRange;
    int m_repeatMin = kvrUnsetRange;
    int m_repeatMax = kvrUnsetRange;
    vrSet m_flexTypes{kFlexTypeSize};
    vrSet m_flexCharges{0};
    int m_hMin = kvrUnsetRange;
    int m_hMax = kvrUnsetRange;
    int m_substMin = kvrUnsetRange;
    int m_substMax = kvrUnsetRange;
    int m_unsaturation = kUnsatAny;
};

class vrQueryBond : public vrBond {
public:
    // 0 no restriction, 1 ring bond, 2 chain bond.
    enum Topology { kTopologyAny = 0, kTopologyRing = 1, kTopologyChain = 2 };

    vrQueryBond() = default;
    // Takes the atoms, code, drawn stereo, flags and reaction-centre mark of a plain bond.
    explicit vrQueryBond(const vrBond& bond);
    vrQueryBond(const vrQueryBond& other);
    vrQueryBond& operator=(const vrQueryBond& other);
    ~vrQueryBond() override;

    int ObjType() const override { return 6; }
    vrBond* Clone() const override;
    bool IsQuery() const override { return true; }
    bool ShouldBeQueryBondType() const override { return !m_flexTypes.IsEmpty() || m_topology != kTopologyAny; }
    bool Validate(vrValidationPacket& packet, int index) override;

    // The allowed bond codes of a list bond.
    const vrSet& GetFlexType() const { return m_flexTypes; }
    void SetFlexType(const vrSet& types) { m_flexTypes = types; }
    int GetTopology() const { return m_topology; }
    void SetTopology(int topology) { m_topology = topology; }

private:
    vrSet m_flexTypes;
    int m_topology = kTopologyAny;
};

// Structure validation of a molecule: each check with its message, check-only and in repair
// mode, and the driver's passes, notes and caching.

#include "vrConstraint.h"
#include "vrDerivedTestSupport.h"
#include "vrGeom3d.h"
#include "vrMolBuilder.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"
#include "vrValidationPacket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Outcome {
    bool ok = false;
    std::vector<int> codes;  // of the failure chain, head first
    std::vector<std::string> texts;  // of the failure chain
    std::vector<std::string> notes;  // of the notes chain
    bool modified = false;
};

std::vector<std::string> Texts(const vrErr* e)
{
    std::vector<std::string> v;
    for (; e; e = e->GetNext())
        v.push_back(e->GetText());
    return v;
}

Outcome Check(vrMolecule& mol, unsigned flags)
{
    Outcome o;
    vrErr* errors = nullptr;
    vrErr* notes = nullptr;
    o.ok = mol.Validate(flags, &errors, &notes, &o.modified);
    for (const vrErr* e = errors; e; e = e->GetNext())
        o.codes.push_back(e->GetCode());
    o.texts = Texts(errors);
    o.notes = Texts(notes);
    delete errors;
    delete notes;
    return o;
}

constexpr unsigned kRepair = vrValidationPacket::kRepair;

}  // namespace

TEST(Validation, IllegalChargeIsReportedOrReset)
{
    auto mol = Chain(2);
    mol->GetAtom(0)->SetCharge(4095);
    EXPECT_TRUE(Check(*mol, 0).ok);

    mol = Chain(2);
    mol->GetAtom(0)->SetCharge(4096);
    Outcome check = Check(*mol, 0);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ((std::vector<std::string>{"Molecule is faulty or too complex.", "Atom 0 has illegal charge 4096"}),
              check.texts);
    EXPECT_EQ(2063, check.codes[0]);
    EXPECT_EQ(4096, mol->GetAtom(0)->GetCharge());

    Outcome repaired = Check(*mol, kRepair);
    EXPECT_TRUE(repaired.ok);
    EXPECT_TRUE(repaired.modified);
    EXPECT_EQ(0, mol->GetAtom(0)->GetCharge());
    EXPECT_EQ((std::vector<std::string>{"Patched", "Atom 0 has illegal charge 4096"}), repaired.notes);
}

TEST(Validation, AtomAndBondChecksWithTheirRepairs)
{
    struct Case {
        const char* name;
        void (*spoil)(vrMolecule&);
        const char* message;
        bool (*repaired)(const vrMolecule&);
    };
    const Case cases[] = {
        {"bond order 7", [](vrMolecule& m) { m.GetBond(0)->SetCode(7); }, "Bond 0 has illegal order/type 7.",
         [](const vrMolecule& m) { return m.GetBond(0)->GetCode() == 1; }},
        {"non-graphical stereo 4", [](vrMolecule& m) { m.GetAtom(1)->GetFlags().SetStereoNG(4); },
         "Atom[X] 1 has illegal stereo code 4.",
         [](const vrMolecule& m) { return m.GetAtom(1)->GetFlags().GetStereoNG() == 0; }},
        {"enhanced group", [](vrMolecule& m) { m.GetAtom(0)->SetEnhancedStereoType(3); },
         "Atom 0 has an invalid Enhanced Stereochemistry Group Number 0",
         [](const vrMolecule& m) { return m.GetAtom(0)->GetEnhancedStereoType() == 0; }},
        {"bond flags", [](vrMolecule& m) { m.GetBond(0)->GetFlags().SetWord(0x10010u); },
         "Bond 0 has unknown flags 65552",
         [](const vrMolecule& m) { return m.GetBond(0)->GetFlags().GetWord() == 0x10u; }},
        {"wedge on a double bond",
         [](vrMolecule& m) {
             m.GetBond(0)->SetCode(2);
             m.GetBond(0)->SetGStereo(vrGStereo::Up);
         },
         "Bond 0 (order 2) has incompatible graphical stereo code [1]",
         [](const vrMolecule& m) { return m.GetBond(0)->GetGStereo() == vrGStereo::NoStereo; }},
        {"reaction centre", [](vrMolecule& m) { m.GetBond(0)->SetRxnCenter(8); },
         "Bond 0's Reaction Center value [8] out of range",
         [](const vrMolecule& m) { return m.GetBond(0)->GetRxnCenter() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mol = Chain(2);
        c.spoil(*mol);
        Outcome check = Check(*mol, 0);
        EXPECT_FALSE(check.ok);
        ASSERT_EQ(2u, check.texts.size());
        EXPECT_EQ(c.message, check.texts[1]);
        Outcome repair = Check(*mol, kRepair);
        EXPECT_TRUE(repair.ok);
        ASSERT_EQ(2u, repair.notes.size());
        EXPECT_EQ(c.message, repair.notes[1]);
        EXPECT_TRUE(c.repaired(*mol));
    }
}

TEST(Validation, SelfBondIsDeletedOnRepair)
{
    auto mol = MakeMol(2, {{0, 1}, {1, 1}});
    EXPECT_FALSE(Check(*mol, 0).ok);  // a table built here refuses it first

    // A bond made into a loop after its table was cached reaches the bond check.
    for (unsigned flags : {0u, kRepair}) {
        auto cached = MakeMol(3, {{0, 1}, {1, 2}});
        ASSERT_NE(nullptr, cached->GetAdjInfo());
        cached->GetBond(1)->SetAtom2(1);
        Outcome o = Check(*cached, flags);
        const std::string message = "Atom 1 is bonded to itself (bond 1)";
        if (flags == 0) {
            EXPECT_FALSE(o.ok);
            ASSERT_EQ(2u, o.texts.size());
            EXPECT_EQ(message, o.texts[1]);
        } else {
            EXPECT_TRUE(o.ok);
            EXPECT_EQ(1, cached->GetNB());
            ASSERT_EQ(2u, o.notes.size());
            EXPECT_EQ(message, o.notes[1]);
        }
    }
}

TEST(Validation, DuplicateBondsWithoutACachedTableFailInBothModes)
{
    for (unsigned flags : {0u, kRepair}) {
        auto mol = MakeMol(2, {{0, 1}, {0, 1}});
        Outcome o = Check(*mol, flags);
        EXPECT_FALSE(o.ok);
        ASSERT_EQ(3u, o.codes.size());
        EXPECT_EQ((std::vector<int>{2063, 2016, 2017}), o.codes);
    }
}

TEST(Validation, DuplicateBondsInATolerantCachedTableAreMerged)
{
    auto mol = MakeMol(2, {{0, 1}, {0, 1}});
    ASSERT_NE(nullptr, mol->GetAdjInfo(kvrErrThrow, kvrErrDiscard, vrMolecule::kCtTolerateDuplicates));
    Outcome check = Check(*mol, 0);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ((std::vector<int>{2063, 2017}), check.codes);

    struct Case {
        int code1, code2, expected;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 2, 4}, Case{2, 3, 2}}) {
        auto m = MakeMol(2, {{0, 1}, {0, 1}});
        m->GetBond(0)->SetCode(c.code1);
        m->GetBond(1)->SetCode(c.code2);
        m->GetAdjInfo(kvrErrThrow, kvrErrDiscard, vrMolecule::kCtTolerateDuplicates);
        Outcome repair = Check(*m, kRepair);
        EXPECT_TRUE(repair.ok);
        ASSERT_EQ(1, m->GetNB());
        EXPECT_EQ(c.expected, m->GetBond(0)->GetCode());
        ASSERT_FALSE(repair.notes.empty());
        EXPECT_EQ("Patched", repair.notes[0]);
    }
}

TEST(Validation, FragmentStoichiometryBound)
{
    for (double count : {20000.0, 0.0}) {
        auto mol = Chain(2);
        auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
        group->SetAtoms(MakeSet(2, {0, 1}));
        group->SetCount(count);
        mol->AddProperty(group);
        Outcome o = Check(*mol, 0);
        EXPECT_EQ(count > 0, o.ok);
        if (count == 0) {
            EXPECT_EQ((std::vector<int>{2063, 2105}), o.codes);
        }
    }
}

TEST(Validation, QueryAtomWithoutQueryPropertiesBecomesPlain)
{
    auto mol = Chain(2);
    vrQueryAtom* q = mol->ConvertToQueryAtom(0);
    q->SetFlexType(MakeSet(219, {7}));
    Outcome check = Check(*mol, 0);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ((std::vector<int>{2063, 2090}), check.codes);
    EXPECT_EQ("(Program Error) Query atom 0 had no query properties.", check.texts[1]);

    Outcome repair = Check(*mol, kRepair);
    EXPECT_TRUE(repair.ok);
    EXPECT_FALSE(mol->GetAtom(0)->IsQuery());
    ASSERT_EQ(2u, repair.notes.size());
    EXPECT_EQ("(Program Error) Query atom 0 had no query properties.", repair.notes[1]);
}

TEST(Validation, QueryAtomRangesAreMendedSilently)
{
    auto mol = Chain(2);
    vrQueryAtom* q = mol->ConvertToQueryAtom(0);
    q->SetHCount(1, 2);
    q->SetRingBondCount(3, 21);
    EXPECT_TRUE(Check(*mol, 0).ok);  // nothing is reported without repair
    mol->Modified();
    Outcome repair = Check(*mol, kRepair);
    EXPECT_TRUE(repair.ok);
    EXPECT_TRUE(repair.modified);
    EXPECT_TRUE(repair.notes.empty());
    q = static_cast<vrQueryAtom*>(mol->GetAtom(0));
    EXPECT_EQ(kvrUnsetRange, q->GetRingBondCountMin());
    EXPECT_EQ(kvrUnsetRange, q->GetRingBondCountMax());
}

TEST(Validation, QueryFeaturesFailUnderFlagOne)
{
    auto mol = Chain(2);
    mol->ConvertToQueryAtom(0)->SetHCount(1, 1);
    EXPECT_TRUE(Check(*mol, kRepair).ok);
    Outcome o = Check(*mol, vrValidationPacket::kQueryIsError);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ((std::vector<int>{2063, 2064}), o.codes);
}

TEST(Validation, GeometryAndConstraintBasisKinds)
{
    auto mol = Chain(3);
    auto* plane = new vrGeom3d(vrGeom3d::kPlaneFromPointLine);
    plane->SetBasis(0, 1);
    mol->AddAtom(plane);
    Outcome o = Check(*mol, 0);
    ASSERT_EQ(2u, o.texts.size());
    EXPECT_EQ("Expected type 'line' for geometry's 1'st basis atom, but it is 'point'", o.texts[1]);

    auto mol2 = Chain(3);
    auto* line = new vrGeom3d(vrGeom3d::kLineFromPoints);
    line->SetAtoms(MakeSet(3, {0, 1}));
    const int lineIndex = mol2->AddAtom(line);
    vrConstraint c(vrConstraint::kDistancePointPoint);
    c.SetBasis(0, 2);
    c.SetBasis(1, lineIndex);
    mol2->AddConstraint(c);
    o = Check(*mol2, 0);
    ASSERT_EQ(2u, o.texts.size());
    EXPECT_EQ("Expected type point for constraint's 1'th basis atom, but it is line", o.texts[1]);
    // Repair cannot mend it and removes the constraint instead.
    EXPECT_TRUE(Check(*mol2, kRepair).ok);
    EXPECT_TRUE(mol2->GetConstraints().empty());
}

TEST(Validation, InvertedConstraintRangeIsSwapped)
{
    auto mol = Chain(2);
    vrConstraint c(vrConstraint::kDistancePointPoint);
    c.SetBasis(0, 0);
    c.SetBasis(1, 1);
    c.SetRange(3.0, 1.0);
    mol->AddConstraint(c);
    EXPECT_FALSE(Check(*mol, 0).ok);
    EXPECT_TRUE(Check(*mol, kRepair).ok);
    EXPECT_EQ(1.0, mol->GetConstraints()[0].GetMin());
    EXPECT_EQ(3.0, mol->GetConstraints()[0].GetMax());
}

TEST(Validation, EmptyPropertyIsRemovedOnRepair)
{
    auto mol = Chain(2);
    mol->AddProperty(new vrMoleculeProperty(vrMoleculeProperty::kSRU));
    Outcome o = Check(*mol, 0);
    EXPECT_EQ((std::vector<int>{2063, 2104}), o.codes);
    EXPECT_TRUE(Check(*mol, kRepair).ok);
    EXPECT_TRUE(mol->GetProperties().empty());
}

TEST(Validation, ValidatedFlagShortCutsUntilTheNextChange)
{
    auto mol = Chain(2);
    EXPECT_TRUE(Check(*mol, 0).ok);
    EXPECT_TRUE(mol->GetFlags().IsSet(vrMolFlags::Validated));
    const vrAdj* built = mol->PeekAdjInfo();  // the table of a clean check stays for later requests
    ASSERT_NE(nullptr, built);
    EXPECT_EQ(built, mol->GetAdjInfo());
    mol->GetAtom(0)->SetCharge(5000);  // not announced: the flag still answers
    EXPECT_TRUE(Check(*mol, 0).ok);
    mol->Modified();
    EXPECT_FALSE(Check(*mol, 0).ok);

    // A table that existed before stays; repair flags do not mark the molecule validated.
    auto kept = Chain(2);
    const vrAdj* adj = kept->GetAdjInfo();
    EXPECT_TRUE(Check(*kept, kRepair).ok);
    EXPECT_EQ(adj, kept->PeekAdjInfo());
    EXPECT_FALSE(kept->GetFlags().IsSet(vrMolFlags::Validated));
}

// A table that is not the one a plain request would build goes with the check: after a repair,
// over an empty slot that the check was told to skip (a plain request refuses it), and after a
// failure.
TEST(Validation, TablesThatAPlainRequestWouldNotBuildAreDropped)
{
    auto repaired = Chain(2);
    repaired->GetAtom(0)->SetCharge(4096);
    EXPECT_TRUE(Check(*repaired, kRepair).modified);
    EXPECT_EQ(nullptr, repaired->PeekAdjInfo());

    auto gap = Chain(2);
    gap->SetAtomListSize(3);
    EXPECT_TRUE(Check(*gap, vrValidationPacket::kTolerateUndefined).ok);
    EXPECT_EQ(nullptr, gap->PeekAdjInfo());
    vrErr* errors = nullptr;
    EXPECT_EQ(nullptr, gap->GetAdjInfo(&errors));
    EXPECT_NE(nullptr, errors);
    delete errors;

    auto faulty = Chain(2);
    faulty->GetAtom(0)->SetCharge(4096);
    EXPECT_FALSE(Check(*faulty, 0).ok);
    EXPECT_EQ(nullptr, faulty->PeekAdjInfo());
}

TEST(Validation, LoneSuperatomValidation)
{
    auto inner = Chain(2);
    vrSuperatom sa(*inner, 0);
    EXPECT_TRUE(sa.Validate(0, -1, nullptr, kvrErrDiscard));
    sa.SetElement(6);
    vrErr* errors = nullptr;
    EXPECT_FALSE(sa.Validate(0, -1, nullptr, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ(2093, errors->GetCode());
    delete errors;
    EXPECT_TRUE(sa.Validate(vrValidationPacket::kSkipSuperatomDetails, -1, nullptr, kvrErrDiscard));
}

namespace {

// An atom that finds and "repairs" a problem on every pass.
class NeverSatisfiedAtom : public vrAtom {
public:
    explicit NeverSatisfiedAtom(int* calls)
        : vrAtom(6, 0, 0, 0)
        , m_calls(calls)
    {
    }
    vrAtom* Clone() const override { return new NeverSatisfiedAtom(*this); }
    bool Validate(vrValidationPacket& packet, int index) override
    {
        ++*m_calls;
        packet.Add(new vrErr("Atom %d is never right", index));
        packet.MarkModified();
        return true;
    }

private:
    int* m_calls;
};

}  // namespace

TEST(Validation, RepairStopsAfterTheLastAllowedPass)
{
    int calls = 0;
    MolBuilder b;
    b.Mol().AddAtom(new NeverSatisfiedAtom(&calls));
    auto mol = b.Done();
    vrErr* errors = nullptr;
    vrErr* notes = nullptr;
    EXPECT_FALSE(mol->Validate(kRepair, &errors, &notes));
    EXPECT_EQ(502, calls);
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ("Atom 0 is never right", errors->GetText());
    EXPECT_EQ(2, errors->GetSeverity());
    EXPECT_EQ(nullptr, errors->GetNext());
    EXPECT_EQ(nullptr, notes);  // the notes of the repaired passes are dropped on failure
    delete errors;
}

TEST(Validation, ValenceOverrideBelowTheBonding)
{
    auto mol = Chain(3);
    mol->GetAtom(1)->SetValenceOverride(2);  // valence 1, but two bonds
    Outcome o = Check(*mol, kRepair);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(0, mol->GetAtom(1)->GetValenceOverride());
    ASSERT_EQ(2u, o.notes.size());
    EXPECT_EQ("Atom 1's bonding gives it a valence of at least 2, but its valence override is only 1", o.notes[1]);
}

TEST(Validation, SuperatomInAMoleculeMustBeAnchoredToItself)
{
    // Carbon 0 bonded to superatom 1, whose inner carbon 0 carries connection point 1.
    MolBuilder inner;
    inner.Atom(6);
    inner.Bond(0, inner.Atom(vrSuperatom::kConnectionPointType));
    auto innerMol = inner.Done();
    MolBuilder b;
    b.Atom(6);
    auto* sa = new vrSuperatom(*innerMol, 1);
    sa->AddLink({0, 1, 0});
    b.Mol().AddAtom(sa);
    b.Bond(0, 1);
    auto mol = b.Done();
    EXPECT_TRUE(Check(*mol, 0).ok);

    mol->Modified();
    static_cast<vrSuperatom*>(mol->GetAtom(1))->SetAnchor(0);
    Outcome check = Check(*mol, 0);
    EXPECT_FALSE(check.ok);
    ASSERT_EQ(2u, check.texts.size());
    EXPECT_EQ("Nickname 1 not bound to its outside mol", check.texts[1]);
    EXPECT_TRUE(Check(*mol, kRepair).ok);
    EXPECT_EQ(1, static_cast<vrSuperatom*>(mol->GetAtom(1))->GetAnchor());

    // Properties inside a superatom are removed on repair.
    mol->Modified();
    static_cast<vrSuperatom*>(mol->GetAtom(1))
        ->GetInnerMolecule()
        .AddProperty(new vrMoleculeProperty(vrMoleculeProperty::kSRU));
    EXPECT_EQ((std::vector<int>{2063, 2103}), Check(*mol, 0).codes);
    EXPECT_TRUE(Check(*mol, kRepair).ok);
    EXPECT_TRUE(static_cast<vrSuperatom*>(mol->GetAtom(1))->GetInnerMolecule().GetProperties().empty());
}

// Cross-fragment properties (geometry objects, variable attachments, delocalized systems,
// constraints, molecule properties) and the R-group table of the serialized connection table.

#include "vrSerializedCTWriter.h"

#include "qkBinaryStream.h"
#include "vrCanonicalCode.h"
#include "vrCanonicalTestSupport.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrMolBuilder.h"
#include "vrOldSerialization.h"
#include "vrPackerTestSupport.h"
#include "vrRGroupTable.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>
#include <vector>

namespace {

class SerializedCross : public ::testing::Test {
protected:
    CodePerceptionsInstalled m_installed;
};

std::string CodeBits(const vrMolecule& mol, unsigned criteria = 0, unsigned short version = 0)
{
    vrCanonicalCode code(mol, criteria, nullptr, nullptr, version, nullptr, true);
    std::string bits;
    for (uint8_t b : code.BinaryRepresentation())
        bits += std::bitset<8>(b).to_string();
    return bits;
}

std::string WithoutPadding(std::string bits)
{
    while (!bits.empty() && bits.back() == '0')
        bits.pop_back();
    return bits;
}

std::vector<uint8_t> Code(const vrMolecule& mol, unsigned criteria = 0)
{
    vrCanonicalCode code(mol, criteria, nullptr, nullptr, 0, nullptr, true);
    return code.BinaryRepresentation();
}

std::string Float(float f)
{
    vrStreamPacker p;
    p._Float_32(f);
    return Bits(p);
}

// The structure-wide cross-fragment properties of the plain writer: written after the
// structure was set, with the component atoms met in atom records given.
std::string TrailBits(const vrMolecule& mol, unsigned short version = 31, std::vector<int> geom = {},
                      std::vector<int> varAttach = {}, std::vector<int> deloc = {})
{
    cSerCtiOut w(version, 0, false, false);
    w.SetStructure(mol, nullptr);
    for (int a : geom)
        w.m_geom3dAtoms.push_back({&mol, a});
    for (int a : varAttach)
        w.m_varAttachAtoms.push_back({&mol, a});
    for (int a : deloc)
        w.m_delocAtoms.push_back({&mol, a});
    vrStreamPacker p;
    w.MI_Write_CrossFragmentProperties(p, nullptr, nullptr);
    return Bits(p);
}

// A chain of n carbons, numbered along it, so that the plain writer's numbers are the indices.
std::unique_ptr<vrMolecule> SerializedCTCrossChain(int n)
{
    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i + 1 < n; ++i)
        bonds.emplace_back(i, i + 1);
    return MakeMol(n, bonds);
}

// A property over the atoms, with the bonds crossing its bracket.
vrMoleculeProperty* Bracket(vrMoleculeProperty::PropertyType type, std::initializer_list<int> atoms,
                            std::initializer_list<int> bonds, const std::string& text = "")
{
    auto* p = new vrMoleculeProperty(type);
    p->SetAtoms(MakeSet(-1, atoms));
    p->SetBonds(MakeSet(-1, bonds));
    p->SetText(text);
    return p;
}

}  // namespace

TEST_F(SerializedCross, IdenticalFragmentsCarryTheirMultiplicityAsAMultipleGroup)
{
    auto waters = MolFromLine("O.O");
    // ... constraints 0, properties 1, count 1, then the group: type 16, over the whole
    // fragment, a whole number, 2 in the compact field, no nested properties.
    EXPECT_TRUE(WithoutPadding(CodeBits(*waters))
                    .ends_with(WithoutPadding("0"
                                              "1"
                                              "101"
                                              "10000"
                                              "1"
                                              "0"
                                              "10010"
                                              "100")))
        << CodeBits(*waters);
    // Multiplicity ignored: one fragment of coefficient 1, nothing cross-fragment.
    auto water = MolFromLine("O");
    EXPECT_EQ(Code(*water, 0x80000), Code(*waters, 0x80000));
    EXPECT_NE(Code(*water), Code(*waters));
}

TEST_F(SerializedCross, BracketsGiveTheSameRecordsInEitherDrawingOrder)
{
    auto plain = MolFromLine("CCCCCO");
    auto drawn = [](bool reversed, const std::string& first, const std::string& second) {
        auto mol = MolFromLine("CCCCCO");
        vrMoleculeProperty* a = Bracket(vrMoleculeProperty::kSRU, {1}, {0, 1}, first);
        vrMoleculeProperty* b = Bracket(vrMoleculeProperty::kSRU, {3}, {2, 3}, second);
        mol->AddProperty(reversed ? b : a);
        mol->AddProperty(reversed ? a : b);
        mol->Modified();
        return mol;
    };
    const std::vector<uint8_t> code = Code(*drawn(false, "x", "y"));
    ASSERT_FALSE(code.empty());
    EXPECT_NE(Code(*plain), code);
    EXPECT_EQ(code, Code(*drawn(true, "x", "y")));
    // Labels are numbered as met ("n", "n1"): other texts give the same code, one text twice not.
    EXPECT_EQ(code, Code(*drawn(false, "p", "q")));
    EXPECT_NE(code, Code(*drawn(false, "x", "x")));
}

TEST_F(SerializedCross, ConstraintReferencesLoseTheOrderTheyWereGivenIn)
{
    struct SerializedCTCrossCase {
        vrConstraint::ConstraintType type;
        std::vector<int> basis;
        std::string typeBits;
        std::string references;  // 3 bits each: the atom ceiling is 6
    } cases[] = {
        {vrConstraint::kAnglePointPointPoint,
         {5, 2, 1},
         "100",
         "001"
         "010"
         "101"},
        {vrConstraint::kAnglePointPointPoint,
         {1, 2, 5},
         "100",
         "001"
         "010"
         "101"},
        {vrConstraint::kDihedral,
         {4, 3, 2, 1},
         "001",
         "001"
         "010"
         "011"
         "100"},
        {vrConstraint::kDihedral,
         {1, 3, 2, 4},
         "001",
         "001"
         "011"
         "010"
         "100"},
        {vrConstraint::kDistancePointPoint,
         {3, 0},
         "111",
         "000"
         "011"},
        {vrConstraint::kDistancePointLine,
         {3, 0},
         "110",
         "011"
         "000"},
    };
    for (const SerializedCTCrossCase& c : cases) {
        auto chain = SerializedCTCrossChain(6);
        vrConstraint constraint(c.type);
        for (size_t k = 0; k < c.basis.size(); ++k)
            constraint.SetBasis(static_cast<int>(k), c.basis[k]);
        constraint.SetRange(0.0, 1.0);
        chain->AddConstraint(constraint);
        // No geometry, variable attachments or delocalized systems; one constraint; no properties.
        EXPECT_EQ("1"
                  "101" +
                      c.typeBits + c.references + Float(0.0f) + Float(1.0f) + "0",
                  TrailBits(*chain))
            << c.typeBits << " " << c.basis[0];
    }

    // An exclusion sphere has its flag and atom set; a constraint on an atom not written is
    // left out.
    auto chain = SerializedCTCrossChain(6);
    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetBasis(0, 2);
    sphere.SetAtoms(MakeSet(-1, {0, 5}));
    chain->AddConstraint(sphere);
    EXPECT_EQ("1"
              "101"
              "000"
              "010" +
                  Float(0.0f) + Float(0.0f) + "1" +
                  "0"
                  "00100001" +
                  "0",
              TrailBits(*chain));
    vrConstraint beyond(vrConstraint::kDistancePointPoint);
    beyond.SetBasis(0, 1);
    beyond.SetBasis(1, 6);
    chain->GetConstraints().assign(1, beyond);
    EXPECT_EQ("0"
              "0",
              TrailBits(*chain));
}

TEST_F(SerializedCross, PseudoAtomsAreWrittenWithTheirAtomsOrBonds)
{
    // C0-C1-C2 with a geometry object 3 (a point at 1.5 from C0 towards C2), a variable
    // attachment 4 over C0 and C2 and a delocalized system 5 over both bonds.
    auto mol = SerializedCTCrossChain(3);
    auto* point = new vrGeom3d(vrGeom3d::kPointFromPointPointDistance);
    point->SetBasis(0, 2);
    point->SetValue(1.5);
    mol->AddAtom(point);
    auto* attach = new vrVarAttachAtom;
    attach->SetAtoms(MakeSet(-1, {0, 2}));
    mol->AddAtom(attach);
    mol->AddAtom(vrMolecule::MakeDelocAtom(MakeSet(-1, {0, 1})));
    mol->Modified();
    // Six atoms (ceiling 6: references in 3 bits below 5), two bonds.
    EXPECT_EQ("111"
              "000"
              "010" +
                  Float(1.5f) +
                  "0"
                  "00000101" +
                  "0"
                  "00000011" +
                  "0"
                  "0",
              TrailBits(*mol, 31, {3}, {4}, {5}));
    // Before version 18 only points carry a value; a line from points carries its atoms.
    auto* line = new vrGeom3d(vrGeom3d::kLineFromPoints);
    line->SetAtoms(MakeSet(-1, {1, 2}));
    line->SetValue(2.0);
    mol->ReplaceAtom(3, line);
    mol->Modified();
    EXPECT_EQ("100"
              "0"
              "00000110"
              "0",
              TrailBits(*mol, 17, {3}));
    EXPECT_EQ("100" + Float(2.0f) +
                  "0"
                  "00000110"
                  "0"
                  "0",
              TrailBits(*mol, 31, {3}));
}

TEST_F(SerializedCross, PropertyRecordsByType)
{
    struct SerializedCTCrossCase {
        vrMoleculeProperty* property;
        std::string bits;  // after the type, the cover bit and the two sets
    } cases[] = {
        {Bracket(vrMoleculeProperty::kSRU, {1}, {0, 1}, "x"),
         "101"
         "1111000"},
        {Bracket(vrMoleculeProperty::kMixtureComponent, {1}, {0, 1}), "1010"},
        {Bracket(vrMoleculeProperty::kMultipleGroup, {1}, {0, 1}),
         "0"
         "10001"},
        {Bracket(vrMoleculeProperty::kMultipleGroup, {1}, {0, 1}), "1" + Float(1.5f)},
        {Bracket(vrMoleculeProperty::kGeneric, {1}, {0, 1}), ""},
    };
    cases[1].property->SetComponentNumber(2);
    cases[3].property->SetCount(1.5);
    for (const SerializedCTCrossCase& c : cases) {
        auto chain = SerializedCTCrossChain(3);
        const int type = c.property->GetType();
        chain->AddProperty(c.property);
        chain->Modified();
        // No constraints; one property: its type, not covering a fragment, atom {1} of 3, bonds
        // {0, 1} of 2, the type's own data, no nested properties.
        EXPECT_EQ("0"
                  "1"
                  "101" +
                      std::bitset<5>(static_cast<unsigned>(type)).to_string() + "0" +
                      "0"
                      "00000010" +
                      "0"
                      "00000011" +
                      c.bits + "100",
                  TrailBits(*chain))
            << type;
    }
}

TEST_F(SerializedCross, RGroupTableInBothForms)
{
    auto mol = MolFromLine("CC");
    mol->GetAtom(1)->SetElement(229);
    mol->GetAtom(1)->SetLabel("R1");
    vrRGroupTable& table = mol->GetRGroupTable();
    const int group = table.FindOrCreateRGroup("R1");
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 0, 0, 0));
    inner.AddAtom(vrMolecule::MakeAtom(8, 1, 0, 0));
    inner.AddBond(vrMolecule::MakeBond(0, 1, 1));
    inner.Modified();
    vrSuperatom value(inner, -1);
    value.AddLink({-1, 0, 1});
    table.GetRGroup(group).AddValue(value, 7, kCopyOwnership);
    mol->Modified();

    auto written = [&](unsigned short version) {
        cSerCtiOut w(version, 0, false, false);
        w.SetStructure(*mol, nullptr);
        vrStreamPacker p;
        w.MI_WriteRGroupTable(p);
        return Bits(p);
    };
    // Version 29: the older byte form as a binary string.
    qkBinaryStream_OnBuffer_WithEndian<false> old;
    vrSerializeRGroupTable(table, old);
    std::string bytes;
    for (int i = 0; i < old.GetSize(); ++i)
        bytes += std::bitset<8>(old.GetBuffer()[i]).to_string();
    ASSERT_LT(old.GetSize(), 256);
    EXPECT_EQ("1" + std::bitset<8>(static_cast<unsigned>(old.GetSize())).to_string() + bytes, written(29));

    // Version 31: one group with one attachment and one value filed as 7, the value, one label.
    const std::string v31 = written(31);
    EXPECT_EQ("101"
              "101"
              "10001"
              "010111",
              v31.substr(0, 17))
        << v31;
    EXPECT_EQ("11"
              "110"
              "1010010"
              "0110001",
              v31.substr(v31.size() - 19));
    // The whole table and its label reach the canonical code.
    auto other = std::make_unique<vrMolecule>(*mol);
    other->GetRGroupTable().GetRGroup(group).Unload();
    vrSuperatom sulfur = value;
    sulfur.GetInnerMolecule().GetAtom(1)->SetElement(16);
    sulfur.GetInnerMolecule().Modified();
    other->GetRGroupTable().GetRGroup(group).AddValue(sulfur, 7, kCopyOwnership);
    EXPECT_NE(Code(*mol), Code(*other));
}

#include "HexBytes.h"

#include "qkBinaryStream.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrOldSerialization.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Buffer = qkBinaryStream_OnBuffer_WithEndian<false>;

std::string Bytes(const Buffer& out)
{
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.GetSize()));
}

template <class T>
std::string Written(T& object, void (*serialize)(T&, qkBinaryStream&))
{
    Buffer out;
    serialize(object, out);
    return Bytes(out);
}

std::string Written(vrMolecule& mol) { return Written(mol, vrSerializeMolecule); }

// Reads the bytes into the object; the stream must be used up.
template <class T>
void ReadInto(T& object, const std::string& bytes, void (*serialize)(T&, qkBinaryStream&))
{
    Buffer in(bytes.data(), static_cast<int>(bytes.size()));
    serialize(object, in);
    EXPECT_EQ(0, in.BytesLeft());
}

std::unique_ptr<vrMolecule> Read(const std::string& bytes)
{
    auto mol = std::make_unique<vrMolecule>();
    ReadInto(*mol, bytes, vrSerializeMolecule);
    return mol;
}

// The text of the std::runtime_error that f throws, or "" when it throws none.
std::string Error(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

vrAtom* Atom(int element, double x = 0.0, double y = 0.0) { return vrMolecule::MakeAtom(element, x, y, 0.0); }

// An R-group value: a connection point bonded to one carbon, with one link.
vrSuperatom Value(int carbons)
{
    vrMolecule inner;
    inner.AddAtom(Atom(vrSuperatom::kConnectionPointType));
    for (int c = 0; c < carbons; ++c) {
        inner.AddAtom(Atom(6, c + 1.0));
        inner.AddBond(vrMolecule::MakeBond(c, c + 1, 1));
    }
    inner.Modified();
    vrSuperatom value(inner, -1);
    value.AddLink({-1, 0, 1});
    return value;
}

// A table of one group of two values tagged 7 and 0, labelled "R1".
void FillTable(vrRGroupTable& table)
{
    table.SetNumRGroups(1);
    table.SetLabel(0, "R1");
    vrSuperatom first = Value(1);
    vrSuperatom second = Value(2);
    table.GetRGroup(0).AddValue(first, 7, kCopyOwnership);
    table.GetRGroup(0).AddValue(second, 0, kCopyOwnership);
}

// One atom of every kind the format knows, a query bond, three kinds of constraint and an
// R-group table.
std::unique_ptr<vrMolecule> EveryKind()
{
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(Atom(6, 1.0, 2.0));
    vrQueryAtom* query = vrMolecule::MakeQueryAtom(7);
    query->SetFlexType(MakeSet(-1, {7, 8}));
    mol->AddAtom(query);
    auto* nickname = new vrSuperatom(Value(1));
    nickname->SetLabel("Ph");
    mol->AddAtom(nickname);
    mol->AddAtom(new vrDelocAtom(MakeSet(-1, {0}), -1, 3.0, 4.0));
    mol->AddAtom(new vrVarAttachAtom);
    mol->AddBond(vrMolecule::MakeBond(0, 1, 2));
    vrQueryBond* bond = vrMolecule::MakeQueryBond();
    bond->SetAtom1(1);
    bond->SetAtom2(2);
    bond->SetCode(7);
    mol->AddBond(bond);
    vrConstraint angle(vrConstraint::kAnglePointPointPoint);
    angle.SetBasis(0, 2);
    angle.SetBasis(1, 1);
    angle.SetBasis(2, 0);
    angle.SetRange(1.0, 2.0);
    angle.SetText("not written");
    mol->AddConstraint(angle);
    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetIgnoreUnconnectedAtoms(false);
    sphere.SetAtoms(MakeSet(-1, {1, 3}));
    mol->AddConstraint(sphere);
    vrConstraint set(vrConstraint::kAtomSet1);
    set.SetAtoms(MakeSet(-1, {4}));
    mol->AddConstraint(set);
    FillTable(mol->GetRGroupTable());
    mol->Modified();
    mol->SetName("every kind");
    mol->GetFlags().Set(vrMolFlags::Chiral);
    return mol;
}

}  // namespace

TEST(vrOldSerialization, EmptyMoleculeIsVersionCountsFlagsNameAndTwoZeroCounts)
{
    vrMolecule empty;
    EXPECT_EQ(Hex("02 | 0000 0000 | 00000000 | 00 | 00 | 00"), Written(empty));

    vrMolecule named;
    named.SetName("ab");
    named.GetFlags().Set(vrMolFlags::Chiral);
    const std::string bytes = Written(named);
    EXPECT_EQ(Hex("02 | 0000 0000 | 00010000 | 02 6162 | 00 | 00"), bytes);
    std::unique_ptr<vrMolecule> back = Read(bytes);
    EXPECT_EQ("ab", back->GetName());
    EXPECT_TRUE(back->GetFlags().IsSet(vrMolFlags::Chiral));
    EXPECT_EQ(nullptr, back->PeekRGroupTable());
}

TEST(vrOldSerialization, AtomAndBondRecordsFieldByField)
{
    vrMolecule mol;
    vrAtom* carbon = Atom(6, 1.5, -2.0);
    carbon->SetCharge(-1);
    carbon->SetMassNumber(13);
    carbon->SetAbundance(vrAbundance::Enriched);  // not part of the record
    carbon->SetLabel("x");
    mol.AddAtom(carbon);
    vrAtom* oxygen = Atom(8);
    oxygen->SetRadical(vrRadical::Doublet);
    oxygen->SetValenceOverride(3);
    mol.AddAtom(oxygen);
    vrBond* bond = vrMolecule::MakeBond(1, 0, 2);
    bond->SetGStereo(vrGStereo::Up);
    bond->SetRxnCenter(vrRxnCenter::MadeOrBroken);
    mol.AddBond(bond);
    mol.Modified();

    const std::string bytes = Written(mol);
    EXPECT_EQ(ToHex(Hex("02 | 0200 0100 | 00000000 | 00"
                        "| 01 | 06 00 00 00 FF | 0D000000 | 10000000"
                        "| 000000000000F83F 00000000000000C0 0000000000000000 | 01 78"
                        "| 01 | 08 01 03 00 00 | 00000000 | 10000000"
                        "| 0000000000000000 0000000000000000 0000000000000000 | 00"
                        "| 05 | 0100 0000 | 02 01 02 | 10000000"
                        "| 00 | 00")),
              ToHex(bytes));

    std::unique_ptr<vrMolecule> back = Read(bytes);
    ASSERT_EQ(2, back->GetNA());
    const vrAtom& c = *back->GetAtom(0);
    EXPECT_EQ(6, c.GetElement());
    EXPECT_EQ(-1, c.GetCharge());
    EXPECT_EQ(13u, c.GetIsotope());
    EXPECT_EQ("x", c.GetLabel());
    EXPECT_EQ(1.5, c.GetPos().x);
    EXPECT_EQ(-2.0, c.GetPos().y);
    const vrAtom& o = *back->GetAtom(1);
    EXPECT_EQ(vrRadical::Doublet, o.GetRadical());
    EXPECT_EQ(3, o.GetValenceOverride());
    const vrBond& b = *back->GetBond(0);
    EXPECT_EQ(1, b.GetAtom1());  // the drawn stereo does not move the ends
    EXPECT_EQ(0, b.GetAtom2());
    EXPECT_EQ(2, b.GetCode());
    EXPECT_EQ(vrGStereo::Up, b.GetGStereo());
    EXPECT_EQ(vrRxnCenter::MadeOrBroken, b.GetRxnCenter());

    // The high half of a read isotope word is kept: it is the abundance.
    std::string withAbundance = bytes;
    withAbundance[18] = 0x03;
    EXPECT_EQ(vrAbundance::Enriched, Read(withAbundance)->GetAtom(0)->GetAbundance());
}

TEST(vrOldSerialization, EnhancedStereoOnlyUnderALaterMoleculeLayout)
{
    vrAtom atom(6, 0.0, 0.0, 0.0);
    atom.SetEnhancedStereoType(vrEnhancedStereo::Or);
    atom.SetEnhancedStereoGroup(5);
    const std::string plain = Written(atom, vrSerializeAtom_Base);
    EXPECT_EQ(38u, plain.size());

    Buffer out;
    out.DeclareVersion("Molecule", 2);
    vrSerializeAtom_Base(atom, out);
    const std::string later = Bytes(out);
    EXPECT_EQ(ToHex(plain.substr(0, 13) + Hex("03 05000000") + plain.substr(13)), ToHex(later));

    vrAtom back;
    Buffer in(later.data(), static_cast<int>(later.size()));
    in.DeclareVersion("Molecule", 2);
    vrSerializeAtom_Base(back, in);
    EXPECT_EQ(vrEnhancedStereo::Or, back.GetEnhancedStereoType());
    EXPECT_EQ(5, back.GetEnhancedStereoGroup());

    atom.SetEnhancedStereoType(vrEnhancedStereo::Absolute);
    Buffer absolute;
    absolute.DeclareVersion("Molecule", 2);
    vrSerializeAtom_Base(atom, absolute);
    EXPECT_EQ(39, absolute.GetSize());  // the group only for "Or" and "And"
}

TEST(vrOldSerialization, ConstraintRecordsCarryFlagAndSetByType)
{
    vrConstraint angle(vrConstraint::kAnglePointPointPoint);
    angle.SetBasis(0, 5);
    angle.SetBasis(1, 2);
    angle.SetBasis(2, 1);
    angle.SetRange(0.5, 1.0);
    EXPECT_EQ(ToHex(Hex("F4 | 0500 0200 0100 FFFF | 000000000000E03F 000000000000F03F")),
              ToHex(Written(angle, vrSerializeConstraint)));

    vrConstraint sphere(vrConstraint::kExclusionSphere);
    sphere.SetAtoms(MakeSet(3, {0, 2}));
    const std::string bytes = Written(sphere, vrSerializeConstraint);
    EXPECT_EQ(ToHex(Hex("F0 | FFFF FFFF FFFF FFFF | 0000000000000000 0000000000000000 | 01 | 03000000 0100 05")),
              ToHex(bytes));

    vrConstraint back(vrConstraint::kDistancePointPoint);
    back.SetText("kept");
    ReadInto(back, bytes, vrSerializeConstraint);
    EXPECT_EQ(vrConstraint::kExclusionSphere, back.GetType());
    EXPECT_TRUE(back.GetIgnoreUnconnectedAtoms());
    EXPECT_EQ("0,2", back.GetAtoms().SetToText());
    EXPECT_EQ("kept", back.GetText());
}

TEST(vrOldSerialization, RGroupWritesOneTagOfFourBytesPerValue)
{
    vrRGroupTable table;
    FillTable(table);
    const std::string bytes = Written(table, vrSerializeRGroupTable);
    EXPECT_EQ(ToHex(Hex("01 | 0000 | 0100 | 01 | 0200")), ToHex(bytes.substr(0, 8)));
    EXPECT_EQ(ToHex(Hex("0200 | 07000000 00000000 | 01 | 02 5231 | 00 | 24 01 3E")),
              ToHex(bytes.substr(bytes.size() - 18)));

    vrRGroupTable back;
    back.FindOrCreateRGroup("Rold");
    ReadInto(back, bytes, vrSerializeRGroupTable);
    ASSERT_EQ(1, back.NumRGroups());
    const vrRGroup& group = back.GetRGroup(0);
    EXPECT_EQ(1, group.GetAttachmentCount());
    ASSERT_EQ(2, group.NumValues());
    EXPECT_EQ(7u, group.GetTag(0));
    EXPECT_EQ(0u, group.GetTag(1));
    EXPECT_EQ(3, group.GetValue(1).GetInnerMolecule().GetNA());
    ASSERT_EQ(1u, group.GetValue(1).GetLinks().size());
    EXPECT_EQ(1, group.GetValue(1).GetLinks()[0].internalAnchor);
    EXPECT_EQ(0, back.LabelToInternal("R1"));
    EXPECT_EQ(-1, back.LabelToInternal("Rold"));
    EXPECT_EQ(bytes, Written(back, vrSerializeRGroupTable));
}

TEST(vrOldSerialization, LabelsComeBackNumberedInOrder)
{
    vrRGroupTable table;
    table.SetNumRGroups(6);
    table.SetLabel(0, "R1");
    table.SetLabel(5, "R7");
    vrRGroupTable back;
    ReadInto(back, Written(table, vrSerializeRGroupTable), vrSerializeRGroupTable);
    EXPECT_EQ(6, back.NumRGroups());
    EXPECT_EQ((std::map<int, std::string>{{0, "R1"}, {1, "R7"}}), back.GetLabels());
    EXPECT_EQ(1, back.LabelToInternal("R7"));

    table.SetLabel(1, "R2");
    ReadInto(back, Written(table, vrSerializeRGroupTable), vrSerializeRGroupTable);
    EXPECT_EQ((std::map<int, std::string>{{0, "R1"}, {1, "R2"}, {2, "R7"}}), back.GetLabels());
}

TEST(vrOldSerialization, EveryKindRoundTripsAsAtomRecords)
{
    std::unique_ptr<vrMolecule> mol = EveryKind();
    const std::string bytes = Written(*mol);
    std::unique_ptr<vrMolecule> back = Read(bytes);
    EXPECT_EQ(bytes, Written(*back));

    ASSERT_EQ(5, back->GetNA());
    const int kinds[] = {1, 2, 3, 4, 11};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kinds[i], back->GetAtom(i)->ObjType()) << i;
    // Kinds keep their class, not their contents.
    const auto& nickname = static_cast<const vrSuperatom&>(*back->GetAtom(2));
    EXPECT_EQ(0, nickname.GetInnerMolecule().GetNA());
    EXPECT_TRUE(nickname.GetLinks().empty());
    EXPECT_EQ("Ph", nickname.GetLabel());
    EXPECT_EQ(vrSuperatom::kType, nickname.GetElement());
    EXPECT_TRUE(static_cast<const vrQueryAtom&>(*back->GetAtom(1)).GetFlexType().IsEmpty());
    EXPECT_TRUE(static_cast<const vrDelocAtom&>(*back->GetAtom(3)).GetBonds().IsEmpty());
    EXPECT_EQ(-1, back->GetAtom(3)->GetCharge());
    EXPECT_EQ(6, back->GetBond(1)->ObjType());
    EXPECT_EQ(7, back->GetBond(1)->GetCode());

    ASSERT_EQ(3u, back->GetConstraints().size());
    EXPECT_EQ(vrConstraint::kAnglePointPointPoint, back->GetConstraints()[0].GetType());
    EXPECT_EQ(2, back->GetConstraints()[0].GetBasis(0));
    EXPECT_EQ("", back->GetConstraints()[0].GetText());
    EXPECT_FALSE(back->GetConstraints()[1].GetIgnoreUnconnectedAtoms());
    EXPECT_EQ("1,3", back->GetConstraints()[1].GetAtoms().SetToText());
    EXPECT_EQ("4", back->GetConstraints()[2].GetAtoms().SetToText());

    ASSERT_NE(nullptr, back->PeekRGroupTable());
    EXPECT_EQ(2, back->PeekRGroupTable()->GetRGroup(0).NumValues());
    EXPECT_EQ("every kind", back->GetName());
    EXPECT_TRUE(back->GetFlags().IsSet(vrMolFlags::Chiral));
}

TEST(vrOldSerialization, AnyVersionByteReadsLikeTheWrittenOne)
{
    vrRGroupTable table;
    FillTable(table);
    vrMolecule mol;
    mol.AddAtom(Atom(6));
    mol.GetRGroupTable() = table;
    mol.Modified();
    const std::string bytes = Written(mol);
    const size_t tableAt = bytes.find(Hex("01 | 0000 | 0100 | 01 | 0200"));
    ASSERT_NE(std::string::npos, tableAt);

    std::string other = bytes;
    other[0] = 0x07;
    other[tableAt] = 0x09;
    vrMolecule back;
    Buffer in(other.data(), static_cast<int>(other.size()));
    vrSerializeMolecule(back, in);
    EXPECT_EQ(9, in.GetDeclaredVersion("vrRGroupTable").value_or(-1));
    EXPECT_EQ(bytes, Written(back));

    vrMolecule plain;
    std::string seven = Written(plain);
    seven[0] = 0x07;
    Buffer sevenIn(seven.data(), static_cast<int>(seven.size()));
    vrSerializeMolecule(plain, sevenIn);
    EXPECT_EQ(7, sevenIn.GetDeclaredVersion("vrMolecule").value_or(-1));
}

TEST(vrOldSerialization, GeometryObjectsWriteAKindNoReaderTakes)
{
    vrMolecule mol;
    mol.AddAtom(new vrGeom3d(vrGeom3d::kCentroidFromPoints));
    const std::string bytes = Written(mol);
    EXPECT_EQ(0x0C, bytes[10]);
    EXPECT_EQ("Bad mol format (unknown type) 12", Error([&] { Read(bytes); }));
}

TEST(vrOldSerialization, WritingRefusesWhatItsFieldsCannotHold)
{
    const std::string overflow = "Serialization overflow";

    vrMolecule many;
    for (int i = 0; i < 65536; ++i)
        many.AddAtom(Atom(6));
    EXPECT_EQ(overflow, Error([&] { Written(many); }));

    vrMolecule farBond;
    for (int i = 0; i < 40000; ++i)
        farBond.AddAtom(Atom(6));
    farBond.AddBond(vrMolecule::MakeBond(0, 39999, 1));
    EXPECT_EQ(overflow, Error([&] { Written(farBond); }));

    vrMolecule constrained;
    for (int i = 0; i < 256; ++i)
        constrained.AddConstraint(vrConstraint(vrConstraint::kDistancePointPoint));
    EXPECT_EQ(overflow, Error([&] { Written(constrained); }));

    vrSuperatom linked = Value(1);
    for (int i = 0; i < 255; ++i)
        linked.AddLink({});
    EXPECT_EQ(overflow, Error([&] { Written(linked, vrSerializeAtom); }));

    vrRGroupTable labelled;
    labelled.SetNumRGroups(256);
    for (int i = 0; i < 256; ++i)
        labelled.SetLabel(i, "R" + std::to_string(i));
    EXPECT_EQ(overflow, Error([&] { Written(labelled, vrSerializeRGroupTable); }));

    std::vector<vrSet> sets(65536);
    Buffer out;
    EXPECT_EQ(overflow, Error([&] { qkSerializeVector_Ext(out, sets); }));

    vrMolecule hole;
    hole.SetAtomListSize(1);
    EXPECT_EQ("Bad mol format (unknown type) ", Error([&] { Written(hole); }));
}

TEST(vrOldSerialization, BadInputIsRefusedAndLeavesNothingHalfRead)
{
    std::unique_ptr<vrMolecule> two = std::make_unique<vrMolecule>();
    two->AddAtom(Atom(6));
    two->AddAtom(Atom(8));
    two->AddBond(vrMolecule::MakeBond(0, 1, 1));
    vrConstraint set(vrConstraint::kAtomSet2);
    set.SetAtoms(MakeSet(2, {0}));
    two->AddConstraint(set);
    FillTable(two->GetRGroupTable());
    two->Modified();
    const std::string good = Written(*two);
    const size_t atom0 = 10;
    const size_t atom1 = atom0 + 39;
    const size_t bond = atom1 + 39;
    const size_t constraint = bond + 13;
    ASSERT_EQ(0x05, good[bond]);
    ASSERT_EQ(static_cast<char>(0xEE), good[constraint]);
    const size_t table = constraint + 1 + 8 + 16 + 7 + 1;
    ASSERT_EQ(Hex("01 | 0000 | 0100"), good.substr(table, 5));
    const size_t firstLink = table + 8 + 38 + 1 + 2;

    struct Case {
        const char* what;
        size_t at;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"atom kind 12", atom1, Hex("0C"), "Bad mol format (unknown type) 12"},
        {"atom kind of a bond", atom1, Hex("05"), "Bad mol format (unknown type) 5"},
        {"atom kind 0", atom0, Hex("00"), "Bad mol format (unknown type) 0"},
        {"bond kind of an atom", bond, Hex("01"), "Bad mol format (unknown type) 1"},
        {"bond to atom 2 of 2", bond + 3, Hex("0200"), "Bad mol format (atom index out of range)"},
        {"bond from atom -1", bond + 1, Hex("FFFF"), "Bad mol format (atom index out of range)"},
        {"constraint basis 2 of 2", constraint + 1, Hex("0200"), "Bad mol format (atom index out of range)"},
        {"constraint basis -2", constraint + 3, Hex("FEFF"), "Bad mol format (atom index out of range)"},
        {"constraint set member 2", constraint + 1 + 8 + 16, Hex("03000000 0100 04"),
         "Bad mol format (atom index out of range)"},
        {"value link to inner atom 2 of 2", firstLink, Hex("0200"), "Bad mol format (atom index out of range)"},
        {"value link to inner atom -2", firstLink + 4, Hex("FEFF"), "Bad mol format (atom index out of range)"},
        {"value anchor -2", firstLink - 2, Hex("FEFF"), "Bad mol format (atom index out of range)"},
        {"attachment count 2, values with 1 link", table + 5, Hex("02"),
         "R-value has unexpected number of attachment points"},
        {"two labels for one group", good.size() - 8, Hex("02 02 5231 00"),
         "Bad mol format (more R labels than R-groups)"},
        {"wrong end mark", good.size() - 1, Hex("3C"), "Stream read error (at mark \">\")"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        bytes.replace(c.at, c.bytes.size(), c.bytes);
        vrMolecule mol;
        mol.AddAtom(Atom(6));
        EXPECT_EQ(c.error, Error([&] { ReadInto(mol, bytes, vrSerializeMolecule); })) << c.what;
        EXPECT_EQ(0, mol.GetNA()) << c.what;
        EXPECT_EQ(nullptr, mol.PeekRGroupTable()) << c.what;
    }

    // A table that fails is left cleared.
    std::string badTable = Written(two->GetRGroupTable(), vrSerializeRGroupTable);
    badTable[5] = 0x02;
    vrRGroupTable filled;
    FillTable(filled);
    EXPECT_EQ("R-value has unexpected number of attachment points",
              Error([&] { ReadInto(filled, badTable, vrSerializeRGroupTable); }));
    EXPECT_EQ(0, filled.NumRGroups());
    EXPECT_TRUE(filled.GetLabels().empty());

    // Cut anywhere, the data ends in the stream's error (or a missing mark).
    for (size_t n = 0; n < good.size(); ++n) {
        const std::string error = Error([&] { Read(good.substr(0, n)); });
        EXPECT_TRUE(error == "Stream read error (past the end)" || error == "Stream read error (at mark \">\")")
            << n << ": " << error;
    }
}

TEST(vrOldSerialization, NestingIsLimited)
{
    // A molecule whose table's only value holds a molecule whose table's only value ...
    const std::string empty = Hex("02 0000 0000 00000000 00 00 00");
    const std::string down = Hex("02 0000 0000 00000000 00 00 01"  // molecule with a table
                                 "01 0000 0100"  // table of one group
                                 "00 0100"  // group of one value
                                 "00 00 00 00 00 00000000 00000000"  // the value's atom record
                                 "0000000000000000 0000000000000000 0000000000000000 00"
                                 "00 FFFF");  // no links, no anchor
    const std::string up = Hex("0100 00000000 | 00 | 00 | 24 01 3E");  // tag 0; no labels or entries
    auto nested = [&](int levels) {
        std::string bytes;
        for (int i = 0; i < levels; ++i)
            bytes += down;
        bytes += empty;
        for (int i = 0; i < levels; ++i)
            bytes += up;
        return bytes;
    };
    std::unique_ptr<vrMolecule> deep = Read(nested(64));
    EXPECT_TRUE(nested(64) == Written(*deep));
    EXPECT_EQ("Bad mol format (nested too deeply)", Error([&] { Read(nested(65)); }));
}

/*
 * Checks the binary code of molecules at two levels: the whole code as hex, to ask whether two
 * structures count as the same, and single fragment records as bit strings, to pin the layout.
 * CodeHex serves the first; WrittenCT keeps the canonical code alive so that its writer, header
 * length and records can be read. Most cases build a molecule from a line of text, edit it, call
 * Modified() and code it again. The non-canonical writer is driven directly through SetStructure
 * and then GetOutput or GetRecords.
 */
#include "vrSerializedCT.h"
#include "vrSerializedCTWriter.h"

#include "vrCanonicalCode.h"
#include "vrCanonicalOrder.h"
#include "vrPackerTestSupport.h"
#include "vrQueryAtom.h"
#include "vrStubReaction.h"
#include "vrSuperatom.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "vrCanonicalTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetry.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SerializedCT : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this member exists before the test body starts
    // coding molecules and until that body ends.
    CodePerceptionsInstalled m_installed;
};

// Turns a molecule into its canonical code and that into hex, so two structures can be compared as
// text. Version 0 selects the default version, which HeaderVersionsAndCriteria finds to be 31.
std::string CodeHex(const vrMolecule& mol, unsigned criteria = 0, bool header = true, unsigned short version = 0)
{
    vrCanonicalCode code(mol, criteria, nullptr, nullptr, version, nullptr, header);
    return HexOf(code.BinaryRepresentation());
}

}  // namespace

TEST_F(SerializedCT, MethaneWithAndWithoutHeader)
{
    auto methane = MolFromLine("C");
    // With the header there are 21 header bits, 12 bits of total counts and the 16-bit record: 49
    // bits, padded with seven zeros to 7 bytes. Without it the header part shrinks to 12 bits,
    // giving exactly 40 bits; there the last two bytes, C1 48, are the record that
    // OneAtomAndRingRecords spells out.
    EXPECT_EQ("7F 68 2C 14 E0 A4 00", CodeHex(*methane));
    EXPECT_EQ("D8 58 29 C1 48", CodeHex(*methane, 0, false));
}

namespace {

// The writer of a canonical code, to look at its parts.
struct WrittenCT {
    WrittenCT(const vrMolecule& mol, unsigned criteria = 0, unsigned short version = 0, bool header = true)
        : code(mol, criteria, nullptr, nullptr, version, nullptr, header)
    {
    }
    // The reference points into the code member, so it must not outlive this object.
    const cSerCtiOut& Writer() const { return code.GetWriter(); }
    // Gives one fragment's record without the header and total counts. The at() call throws for an
    // index past the last record, so a missing fragment shows up as a test failure and not as a
    // stray read.
    std::string Record(size_t i) const { return BitsOf(Writer().GetRecords().at(i)); }
    vrCanonicalCode code;
};

// Spells out repeated groups of expected bits; n = 0 gives an empty string.
std::string RepeatText(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

}  // namespace

TEST_F(SerializedCT, HeaderVersionsAndCriteria)
{
    auto methane = MolFromLine("C");
    vrCanonicalCode byDefault(*methane, 0, nullptr, nullptr, 0, nullptr, true);
    EXPECT_EQ(31, byDefault.GetVersion());
    // The version fills the top six bits of the first byte: 0x7F >> 2 is 31.
    EXPECT_EQ(31, byDefault.BinaryRepresentation()[0] >> 2);

    // One header to check: the criteria asked for, whether the header is wanted, the criteria the
    // code then reports, and the expected leading bits.
    struct Case {
        unsigned criteria;
        bool header;
        unsigned heldCriteria;
        const char* bits;
    };
    // Criteria 0x410 are held as 0x450, with 0x40, the bit that disregards enhanced stereo, added.
    // The held value is what gets written: after the code 11 comes a set bit and then 0x0450 in 16
    // bits. Without a header the version, the canonical bit and the criteria code drop out. The
    // closing 101 is a set bit followed by the fragment count 1 in two bits.
    const Case cases[] = {
        // version, 54, canonical, criteria code, open valences, reaction, cross-fragment, fragments
        {0, true, 0,
         "011111"
         "110110"
         "1"
         "00"
         "0"
         "0"
         "0"
         "101"},
        {0x410, true, 0x450,
         "011111"
         "110110"
         "1"
         "11"
         "10000010001010000"
         "0"
         "0"
         "0"
         "101"},
        {0, false, 0,
         "110110"
         "0"
         "0"
         "0"
         "101"},
    };
    for (const Case& c : cases) {
        WrittenCT w(*methane, c.criteria, 0, c.header);
        EXPECT_EQ(c.heldCriteria, w.code.GetEquivCriteria());
        const std::string all = BitsOf(vrVecWithBitCount{w.code.BinaryRepresentation(), 8});
        // Only the first GetHeaderLength() bits are compared, so a header of the wrong length
        // fails as well as one with wrong bits.
        EXPECT_EQ(c.bits, all.substr(0, static_cast<size_t>(w.Writer().GetHeaderLength()))) << c.criteria;
    }
}

TEST_F(SerializedCT, OneAtomAndRingRecords)
{
    // all featureless, counts (1, 0), carbon without a hydrogen count
    EXPECT_EQ("1"
              "1000001"
              "0"
              "1001"
              "00"
              "0",
              WrittenCT(*MolFromLine("C")).Record(0));

    // Benzene: every atom bonded to the one before, one ring closure (0, 5), every bond
    // alternating (code 6); no stereo candidates.
    const std::string benzene = "1"
                                "1000110"
                                "0"
                                "1000"
                                "000" +
        RepeatText("0"
                   "10"
                   "000",
                   5) +
        "000"
        "101"
        "10" +
        "0"
        "0";
    // The delocalized and the Kekulé spelling must give the same record. In the closure, path
    // positions 0 and 5 take three bits each, 000 and 101, followed by the same two bond bits, 10,
    // as in the five repeated groups.
    for (const char* line : {"c1ccccc1", "C1=CC=CC=C1"}) {
        WrittenCT w(*MolFromLine(line));
        ASSERT_EQ(1u, w.Writer().GetRecords().size());
        EXPECT_EQ(benzene, w.Record(0)) << line;
    }
}

TEST_F(SerializedCT, HydrogenCounts)
{
    // Water's oxygen leaves its count out; with a valence override of 3 it is written.
    auto water = MolFromLine("O");
    EXPECT_EQ("1"
              "1000001"
              "0"
              "1001"
              "10"
              "0",
              WrittenCT(*water).Record(0));
    // With no bonds drawn, a valence of 3 means three hydrogens. The count is announced by a set
    // bit and written as 111: a set bit and then 3 in two bits.
    water->GetAtom(0)->SetValenceOverride(3 + 1);  // the word holds the valence plus one
    water->Modified();
    EXPECT_EQ("1"
              "1000001"
              "0"
              "1001"
              "10"
              "1"
              "111",
              WrittenCT(*water).Record(0));

    // Hydrogen with mass 2 or 3 is written as deuterium or tritium, without an isotope.
    auto labelled = [](int mass) {
        auto mol = MolFromLine("C");
        const int h = mol->AddAtom(vrMolecule::MakeAtom(1, 1.0, 0.0, 0.0));
        mol->GetAtom(h)->SetMassNumber(mass);
        mol->AddBond(vrMolecule::MakeBond(0, h, 1));
        mol->Modified();
        return mol;
    };
    auto drawn = [](int element) {
        auto mol = MolFromLine("C");
        const int h = mol->AddAtom(vrMolecule::MakeAtom(element, 1.0, 0.0, 0.0));
        mol->AddBond(vrMolecule::MakeBond(0, h, 1));
        mol->Modified();
        return mol;
    };
    EXPECT_EQ(CodeHex(*drawn(225)), CodeHex(*labelled(2)));
    EXPECT_EQ(CodeHex(*drawn(226)), CodeHex(*labelled(3)));
    EXPECT_NE(CodeHex(*labelled(2)), CodeHex(*labelled(3)));
    const std::string record = WrittenCT(*labelled(2)).Record(0);
    // Carbon is written as 00 and oxygen as 10, while 11 announces an element number in eight
    // bits: 11100001 is 225, the number used for deuterium above. The pattern is searched for
    // because its place depends on the order in which the canonical path visits the atoms.
    EXPECT_NE(std::string::npos,
              record.find("11"
                          "11100001"
                          "0"))
        << record;
}

TEST_F(SerializedCT, DrawingDetailsNeverChangeTheCode)
{
    auto plain = MolFromLine("CC(C)CO");
    const std::string expected = CodeHex(*plain);
    auto drawn = MolFromLine("CC(C)CO");
    vrBond* bond = drawn->GetBond(3);
    // The first end has to be saved, since SetAtom1 overwrites it before SetAtom2 needs it. The
    // result is the same bond with its ends exchanged.
    const int a1 = bond->GetAtom1();
    bond->SetAtom1(bond->GetAtom2());
    bond->SetAtom2(a1);
    // Atom 1 carries two methyl groups, so a stereo mark on one of its bonds cannot make it a
    // stereocentre and must leave the code alone.
    drawn->GetBond(0)->SetGStereo(3);
    drawn->GetAtom(4)->SetLabel("OH");
    drawn->GetAtom(1)->GetFlags().Set(0x102);
    drawn->GetBond(1)->GetFlags().Set(0x82);
    drawn->Modified();
    EXPECT_EQ(expected, CodeHex(*drawn));
}

TEST_F(SerializedCT, QueryAtomsUnderQueryBlindCriteriaAreWrittenPlain)
{
    auto plain = MolFromLine("CCO");
    auto query = MolFromLine("CCO");
    // The query atom is made from the very atom it replaces, so being a query atom is the
    // difference under test. The last expectation shows that this does change the code under
    // default criteria, which gives the equality under 0x1000 its meaning.
    query->ReplaceAtom(1, vrMolecule::MakeQueryAtom(*query->GetAtom(1)));
    query->Modified();
    EXPECT_EQ(CodeHex(*plain, 0x1000), CodeHex(*query, 0x1000));
    EXPECT_NE(CodeHex(*plain), CodeHex(*query));
}

TEST_F(SerializedCT, IdenticalFragmentsMergeWithTheirMultiplicity)
{
    auto two = MolFromLine("O.O");
    WrittenCT w(*two);
    ASSERT_EQ(1, w.Writer().NumFragments());
    // The two waters share one fragment entry, and the coefficient holds how often it occurs.
    // GetTotalAtoms still counts both copies, hence 2 for a fragment of one atom.
    EXPECT_DOUBLE_EQ(2.0, w.Writer().m_groups[0][0].coefficient);
    EXPECT_TRUE(w.Writer().HasCrossFragmentData());
    EXPECT_EQ(2, w.Writer().GetTotalAtoms());
    EXPECT_NE(CodeHex(*MolFromLine("O")), CodeHex(*two));

    // Criteria 0x80000 disregard the multiplicity: the coefficient stays 1, no cross-fragment data
    // is needed, and O.O gets the code of a single O.
    WrittenCT blind(*two, 0x80000);
    ASSERT_EQ(1, blind.Writer().NumFragments());
    EXPECT_DOUBLE_EQ(1.0, blind.Writer().m_groups[0][0].coefficient);
    EXPECT_FALSE(blind.Writer().HasCrossFragmentData());
    EXPECT_EQ(CodeHex(*MolFromLine("O"), 0x80000), CodeHex(*two, 0x80000));

    // Different fragments stay apart, larger first.
    WrittenCT mixed(*MolFromLine("O.CC"));
    ASSERT_EQ(2, mixed.Writer().NumFragments());
    EXPECT_EQ(2, mixed.Writer().m_groups[0][0].atoms.Count());
}

TEST_F(SerializedCT, MoleculeWithoutAtomsIsOneEmptyFragment)
{
    vrMolecule empty;
    WrittenCT w(empty);
    EXPECT_EQ(1, w.Writer().NumFragments());
    EXPECT_TRUE(w.code.IsValid());
    // The first 13 bits are the featureless bit and the counts: 0 atoms in six bits after a set
    // bit, then a clear bit and 1000 for a difference of 0 between atoms and bonds.
    EXPECT_EQ("1"
              "1000000"
              "0"
              "1000",
              w.Record(0).substr(0, 13));
}

TEST_F(SerializedCT, KekuleAndDelocalizedRingsShareACode)
{
    // The nitrogen and the methyl group make ring positions distinguishable, so the last two pairs
    // test more than benzene, whose ring atoms are all alike.
    for (const auto& [kekule, delocalized] :
         {std::pair{"C1=CC=CC=C1", "c1ccccc1"}, std::pair{"C1=CC=NC=C1", "c1ccncc1"},
          std::pair{"CC1=CC=CC=N1", "Cc1ccccn1"}})
        EXPECT_EQ(CodeHex(*MolFromLine(kekule)), CodeHex(*MolFromLine(delocalized))) << kekule;
}

namespace {

// Ethane with a superatom on one carbon; the superatom stands for innerLine's first atom,
// bonded through a connection point. superatomFirst puts the superatom at index 0.
std::unique_ptr<vrMolecule> WithSuperatom(const char* innerLine, bool superatomFirst)
{
    auto inner = MolFromLine(innerLine);
    // The connection point is appended last, so the inner atoms keep their indices and atom 0 is
    // the one bonded to it.
    const int point = inner->AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 5, 0, 0));
    inner->AddBond(vrMolecule::MakeBond(0, point, 1));
    inner->Modified();
    auto mol = std::make_unique<vrMolecule>();
    // Indices of the superatom (s), its carbon neighbour (c1) and the far carbon (c0): 0, 2, 1
    // with the superatom first, otherwise 2, 1, 0. Atoms get their index from the order of adding,
    // so the loop must insert the superatom exactly when i reaches s.
    const int s = superatomFirst ? 0 : 2;
    const int c1 = superatomFirst ? 2 : 1, c0 = superatomFirst ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        if (i == s) {
            auto* super = new vrSuperatom(*inner, s);
            // The link names the outer neighbour by index and the connection point inside. With
            // the superatom first, atom c1 = 2 has not been added yet at this moment.
            super->AddLink({c1, point, 0});
            mol->AddAtom(super);
        } else {
            mol->AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
        }
    }
    mol->AddBond(vrMolecule::MakeBond(c0, c1, 1));
    mol->AddBond(vrMolecule::MakeBond(superatomFirst ? s : c1, superatomFirst ? c1 : s, 1));
    mol->Modified();
    return mol;
}

}  // namespace

TEST_F(SerializedCT, SuperatomsCarryTheirInnerMoleculesCode)
{
    const std::string code = CodeHex(*WithSuperatom("CO", false));
    // Checked first because two codes that both failed could also compare equal below.
    EXPECT_FALSE(code.empty());
    EXPECT_EQ(code, CodeHex(*WithSuperatom("CO", true)));
    EXPECT_NE(code, CodeHex(*WithSuperatom("CN", false)));

    // An inner molecule without canonical order leaves the whole code empty.
    auto mol = WithSuperatom("CO", false);
    vrMolecule& inner = static_cast<vrSuperatom*>(mol->GetAtom(2))->GetInnerMolecule();
    // The order matters: the clock is fixed at 1000, the limit of 10 is created and installed on
    // the inner molecule alone, and then the clock jumps to 100000. The limit has thus run out
    // before the canonical code is built, and the failure arises inside the superatom.
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(10, false);
    vrMoleculeOrReaction::InstallTimeout guard;
    guard.Install(&inner, &limit, true);
    compat::SetTickCountForTesting(100000);
    vrCanonicalCode expired(*mol, 0, nullptr, nullptr, 0, nullptr, true);
    // Hands the clock back before the expectations, so that later tests do not run on the fixed
    // tick.
    compat::SetTickCountForTesting(std::nullopt);
    EXPECT_FALSE(expired.IsValid());
    EXPECT_TRUE(expired.GetWriter().Failed());
}

TEST_F(SerializedCT, PlainWriterKeepsTheDrawingOnlyWithExtras)
{
    auto plain = [](const vrMolecule& mol, bool extras) {
        cSerCtiOut writer(0, 0, true, extras);
        writer.SetStructure(mol, nullptr);
        return HexOf(writer.GetOutput());
    };
    auto mol = MolFromLine("CCO");
    auto coloured = MolFromLine("CCO");
    coloured->GetAtom(2)->GetFlags().Set(0x100);
    coloured->Modified();
    // Without extras the colour flag is lost and both outputs agree; with extras it is kept. The
    // check for output comes first so that two empty results cannot pass as agreement.
    EXPECT_FALSE(plain(*mol, false).empty());
    EXPECT_EQ(plain(*mol, false), plain(*coloured, false));
    EXPECT_NE(plain(*mol, true), plain(*coloured, true));

    // The plain walk starts at atom 0 and writes the molecule's own numbers: with extras the
    // header says so, and methane's record carries its atom number.
    cSerCtiOut writer(0, 0, true, true);
    auto methane = MolFromLine("C");
    writer.SetStructure(*methane, nullptr);
    ASSERT_EQ(1u, writer.GetRecords().size());
    // all featureless, last record (no counts), own number 0 in 1 bit, carbon, no count,
    // no colour or highlight, no override; no z coordinates (the coordinates follow)
    EXPECT_EQ("1"
              "0"
              "00"
              "0"
              "0"
              "0"
              "0",
              BitsOf(writer.GetRecords()[0]).substr(0, 8));
}

TEST_F(SerializedCT, AReactionOfAnotherKindIsRefused)
{
    StubReaction rxn;
    cSerCtiOut plain(0, 0, true, true);
    cSerCtiOutCanonical canonical(0, 0, true);
    // The cast gives both list entries the same base pointer type, so one loop checks that either
    // writer throws the same error and leaves no output behind.
    for (cSerCtiOut* writer : {&plain, static_cast<cSerCtiOut*>(&canonical)}) {
        const ThrownError e = CatchVrErr([&] { writer->SetStructure(rxn, nullptr); });
        EXPECT_TRUE(e.thrown);
        EXPECT_EQ(2210, e.code);
        EXPECT_EQ("Program error: (No reaction support)", e.text);
        EXPECT_TRUE(writer->GetOutput().empty());
    }
}

TEST_F(SerializedCT, EnhancedStereoGroupsAreNumberedAsFirstMet)
{
    // A wedged centre with three different halogens and a hydrogen.
    auto centre = [](int type, int group) {
        auto mol = Drawn({{6, 0, 0}, {9, 0, 1}, {17, -0.87, -0.5}, {35, 0.87, -0.5}}, {{0, 1}, {0, 2}, {0, 3, 1, 1}});
        mol->GetAtom(0)->SetEnhancedStereoType(type);
        mol->GetAtom(0)->SetEnhancedStereoGroup(group);
        return mol;
    };
    // Group 7 is the first group met and becomes 1, so it codes like group 1. Another kind, or
    // none, must still give another code.
    const std::string or7 = CodeHex(*centre(3, 7));
    EXPECT_EQ(or7, CodeHex(*centre(3, 1)));
    EXPECT_NE(or7, CodeHex(*centre(4, 1)));
    EXPECT_NE(or7, CodeHex(*centre(0, 0)));
    // Disregarded with the enhanced-stereo criteria bit.
    EXPECT_EQ(CodeHex(*centre(0, 0), 0x40), CodeHex(*centre(3, 7), 0x40));

    WrittenCT w(*centre(3, 7));
    // all featureless bit cleared: the centre carries its kind (3) and group 1 renumbered
    const std::string record = w.Record(0);
    EXPECT_EQ('0', record[0]);
    // After a set bit the kind 3 stands in four bits, 0011, and the group as 101: a set bit and
    // then 1 in two bits. A group number left at 7 would not match.
    EXPECT_NE(std::string::npos,
              record.find("1"
                          "0011"
                          "101"))
        << record;
}

// Stereo lists and coordinates of the serialized connection table's fragment records.

#include "vrSerializedCTWriter.h"

#include "vrCanonicalCode.h"
#include "vrCanonicalTestSupport.h"
#include "vrCoordScaler.h"
#include "vrPackerTestSupport.h"
#include "vrStereoTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <string>

namespace {

class SerializedStereo : public ::testing::Test {
protected:
    CodePerceptionsInstalled m_installed;
};

// What the writer puts after the ring closures of the molecule's first fragment: the stereo
// lists and, for the plain writer, the coordinates.
std::string StereoBits(cSerCtiOut& w, const vrMolecule& mol, const vrSet* smeared = nullptr)
{
    w.SetStructure(mol, nullptr);
    const cSerCtiOut::FromFragment& fragment = w.m_groups.at(0).at(0);
    vrPathThroughStructure path(mol, 1.0);
    w.MI_TraceCanonicalPath_F(fragment, path);
    vrStreamPacker p;
    w.MI_WriteStereoTautomersAndCoordinates(fragment, path, smeared ? *smeared : vrSet(mol.GetNB()), p);
    return Bits(p);
}

std::string Bits32(uint32_t v) { return std::bitset<32>(v).to_string(); }

std::string Parity(vrStereoCode code) { return std::bitset<2>(static_cast<unsigned>(code)).to_string(); }

// 2-butanol in a zigzag (C0 C1 C2 C3, O4 on C1) with a wedge from C1 to O4; mirrored: x negated.
std::unique_ptr<vrMolecule> Butanol(double mirror = 1.0)
{
    return Drawn(
        {{6, 0, 0}, {6, 0.87 * mirror, 0.5}, {6, 1.73 * mirror, 0}, {6, 2.6 * mirror, 0.5}, {8, 0.87 * mirror, 1.5}},
        {{0, 1}, {1, 2}, {2, 3}, {1, 4, 1, vrGStereo::Up}});
}

// 2-bromo-3-chlorobutane (Br4 on C1, Cl5 on C2) with both centres wedged.
std::unique_ptr<vrMolecule> BromoChlorobutane(double mirror, vrEnhancedStereoType type)
{
    auto mol = Drawn({{6, 0, 0},
                      {6, 0.87 * mirror, 0.5},
                      {6, 1.73 * mirror, 0},
                      {6, 2.6 * mirror, 0.5},
                      {35, 0.87 * mirror, 1.5},
                      {17, 1.73 * mirror, -1}},
                     {{0, 1}, {1, 2}, {2, 3}, {1, 4, 1, vrGStereo::Up}, {2, 5, 1, vrGStereo::Up}});
    for (int centre : {1, 2}) {
        mol->GetAtom(centre)->SetEnhancedStereoType(type);
        mol->GetAtom(centre)->SetEnhancedStereoGroup(1);
    }
    return mol;
}

std::vector<uint8_t> PlainOutput(const vrMolecule& mol)
{
    cSerCtiOut w(31, 0, false, false);
    w.SetStructure(mol, nullptr);
    return w.GetOutput();
}

}  // namespace

TEST_F(SerializedStereo, ListsThatTheFragmentIsTooSmallForLeaveNoBitFromVersion15)
{
    auto propanol = Drawn({{6, 0, 0}, {6, 1, 0}, {8, 2, 0}}, {{0, 1}, {1, 2}});
    cSerCtiOut v31(31, 0, false, false);
    EXPECT_EQ("0", StereoBits(v31, *propanol));  // the z bit alone
    cSerCtiOut v14(14, 0, false, false);
    EXPECT_EQ("000", StereoBits(v14, *propanol));  // no centres, no double bonds, no z

    // Without tetrahedral stereo, and without double-bond stereo before version 15.
    auto butanol = Butanol();
    cSerCtiOut noTetrahedral(31, 0x10, false, false);
    EXPECT_EQ("00", StereoBits(noTetrahedral, *butanol));
    cSerCtiOut noDoubleBonds(14, 0x400, false, false);
    EXPECT_EQ("1", StereoBits(noDoubleBonds, *butanol).substr(0, 1));
    EXPECT_EQ("00", StereoBits(noDoubleBonds, *butanol).substr(8));
}

TEST_F(SerializedStereo, CentresAreWrittenWithThePerceivedParity)
{
    for (double mirror : {1.0, -1.0}) {
        auto butanol = Butanol(mirror);
        const vrStereoCode code = butanol->GetStereo()->Atoms().GetCode(1);
        ASSERT_TRUE(code == vrStereoCodes::P1 || code == vrStereoCodes::P2);
        // One centre, path index 1 of 5 (3 bits), its parity in 2 bits; no double bonds; no z.
        cSerCtiOut w(31, 0, false, false);
        EXPECT_EQ("1"
                  "000"
                  "001" +
                      Parity(code) +
                      "0"
                      "0",
                  StereoBits(w, *butanol))
            << mirror;
        // Before version 22 the parity is one bit: set for P2.
        cSerCtiOut v21(21, 0, false, false);
        EXPECT_EQ(std::string("1000001") + (code == vrStereoCodes::P2 ? "1" : "0") + "00", StereoBits(v21, *butanol));
    }
    EXPECT_NE(Butanol(1.0)->GetStereo()->Atoms().GetCode(1), Butanol(-1.0)->GetStereo()->Atoms().GetCode(1));
}

TEST_F(SerializedStereo, WriterWithExtrasListsAtomsCarryingCodesOrTheirOwnGroup)
{
    auto butanol = Butanol();
    const vrStereoCode code = butanol->GetStereo()->Atoms().GetCode(1);
    cSerCtiOut extras(31, 0, false, true);
    EXPECT_EQ("0", StereoBits(extras, *butanol).substr(0, 1));  // no non-graphical code yet

    butanol->GetAtom(1)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
    EXPECT_EQ("1"
              "000"
              "001" +
                  Parity(code),
              StereoBits(extras, *butanol).substr(0, 9));

    auto grouped = Butanol();
    grouped->GetAtom(1)->SetEnhancedStereoType(vrEnhancedStereo::And);
    EXPECT_EQ("1"
              "000"
              "001",
              StereoBits(extras, *grouped).substr(0, 7));
    cSerCtiOut ignoringGroups(31, 0x40, false, true);
    EXPECT_EQ("0", StereoBits(ignoringGroups, *grouped).substr(0, 1));
}

TEST_F(SerializedStereo, MirrorImagesOfOneRelativeGroupGiveTheSameEntries)
{
    for (vrEnhancedStereoType type : {vrEnhancedStereo::Or, vrEnhancedStereo::And}) {
        auto drawn = BromoChlorobutane(1.0, type);
        auto mirror = BromoChlorobutane(-1.0, type);
        ASSERT_NE(drawn->GetStereo()->Atoms().GetCode(1), mirror->GetStereo()->Atoms().GetCode(1));
        EXPECT_EQ(PlainOutput(*drawn), PlainOutput(*mirror)) << type;
        // The first member is written as P1, the second relative to it.
        cSerCtiOut w(31, 0, false, false);
        EXPECT_EQ("1"
                  "001"
                  "001"
                  "01",
                  StereoBits(w, *mirror).substr(0, 9));
    }
    // Absolute centres: the mirror image is another structure.
    EXPECT_NE(PlainOutput(*BromoChlorobutane(1.0, vrEnhancedStereo::Absolute)),
              PlainOutput(*BromoChlorobutane(-1.0, vrEnhancedStereo::Absolute)));
}

TEST_F(SerializedStereo, SmearedBondsAreNoCandidates)
{
    // (E)-2-butene: C0 C1=C2 C3.
    auto butene = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    const vrStereoCode code = butene->GetStereo()->Bonds().GetCode(1);
    ASSERT_TRUE(code == vrStereoCodes::P1 || code == vrStereoCodes::P2);
    cSerCtiOut w(31, 0, false, false);
    // No centre; one double bond, the second bond of the path.
    EXPECT_EQ("0"
              "1"
              "00"
              "01" +
                  Parity(code) + "0",
              StereoBits(w, *butene));
    vrSet smeared = MakeSet(3, {1});
    EXPECT_EQ("0"
              "0"
              "0",
              StereoBits(w, *butene, &smeared));

    // Kekulé benzene: its bonds are cyclically alternating, so the canonical writer lists none.
    std::vector<DrawnAtom> hexagon;
    for (int i = 0; i < 6; ++i)
        hexagon.push_back({6, std::cos(i * M_PI / 3), std::sin(i * M_PI / 3)});
    auto benzene = Drawn(hexagon, {{0, 1, 2}, {1, 2}, {2, 3, 2}, {3, 4}, {4, 5, 2}, {5, 0}});
    const vrSet& alternating = benzene->GetCyclicallyAlternatingBonds(true);
    EXPECT_EQ(6, alternating.Count());
    cSerCtiOutCanonical canonical(31, 0, false);
    EXPECT_EQ("0"
              "0",
              StereoBits(canonical, *benzene, &alternating));
}

TEST_F(SerializedStereo, CanonicalParitiesDoNotDependOnNumbering)
{
    auto butanol = Butanol();
    // The same drawing with the atoms numbered backwards.
    auto backwards = Drawn({{8, 0.87, 1.5}, {6, 2.6, 0.5}, {6, 1.73, 0}, {6, 0.87, 0.5}, {6, 0, 0}},
                           {{4, 3}, {3, 2}, {2, 1}, {3, 0, 1, vrGStereo::Up}});
    vrCanonicalCode a(*butanol, 0, nullptr, nullptr, 0, nullptr, true);
    ASSERT_FALSE(a.BinaryRepresentation().empty());
    vrCanonicalCode b(*backwards, 0, nullptr, nullptr, 0, nullptr, true);
    vrCanonicalCode mirror(*Butanol(-1.0), 0, nullptr, nullptr, 0, nullptr, true);
    EXPECT_EQ(a.BinaryRepresentation(), b.BinaryRepresentation());
    EXPECT_NE(a.BinaryRepresentation(), mirror.BinaryRepresentation());

    // A relative group: both mirror images, however numbered, are one structure.
    auto group = BromoChlorobutane(1.0, vrEnhancedStereo::Or);
    auto mirrored = BromoChlorobutane(-1.0, vrEnhancedStereo::Or);
    auto renumbered = BromoChlorobutane(-1.0, vrEnhancedStereo::Or);
    renumbered->RemapAb({5, 4, 3, 2, 1, 0}, nullptr, false);
    const std::vector<uint8_t> code =
        vrCanonicalCode(*group, 0, nullptr, nullptr, 0, nullptr, true).BinaryRepresentation();
    EXPECT_EQ(code, vrCanonicalCode(*mirrored, 0, nullptr, nullptr, 0, nullptr, true).BinaryRepresentation());
    EXPECT_EQ(code, vrCanonicalCode(*renumbered, 0, nullptr, nullptr, 0, nullptr, true).BinaryRepresentation());
}

TEST_F(SerializedStereo, CoordinatesAreScaledAndKeptWithin32Bits)
{
    auto co = Drawn({{6, 0, 0}, {8, 1.5, 0}}, {{0, 1}});
    double s = 0;
    vrComputeCoordinateScalingFactor(*co, s);
    cSerCtiOut extras(31, 0, false, true);
    EXPECT_EQ("0" + Bits32(0) + Bits32(0) + Bits32(static_cast<uint32_t>(static_cast<int32_t>(1.5 * s))) + Bits32(0),
              StereoBits(extras, *co));
    cSerCtiOut plain(31, 0, false, false);
    EXPECT_EQ("0", StereoBits(plain, *co));

    // z coordinates are written by either writer.
    auto tilted = Drawn({{6, 0, 0, 0.5}, {8, 1.5, 0}}, {{0, 1}});
    vrComputeCoordinateScalingFactor(*tilted, s);
    EXPECT_EQ("1" + Bits32(0) + Bits32(0) + Bits32(static_cast<uint32_t>(static_cast<int32_t>(0.5 * s))) +
                  Bits32(static_cast<uint32_t>(static_cast<int32_t>(1.5 * s))) + Bits32(0) + Bits32(0),
              StereoBits(plain, *tilted));

    // A coordinate beyond what 32 bits hold is cut to the nearest value they hold.
    auto far = Drawn({{6, -1e12, 0}, {8, 1.5, 0}}, {{0, 1}});
    EXPECT_EQ(Bits32(0x80000000u), StereoBits(extras, *far).substr(1, 32));
}

// One molecule, one identity: spellings of one structure (Kekule or aromatic, any atom order,
// a stereocentre written first or later) give one canonical code, one canonical SMILES, the
// same descriptors and one InChI, and different stereoisomers do not. Lower-case rings are read
// as delocalized bonds and Kekule rings as drawn; the two meet in the Kekule form that symmetry,
// canonical code and descriptors work on.

#include "vrSmilesTestSupport.h"

#include "ZVXObject.h"
#include "ffReadLineNotation.h"
#include "ffWriteInChI.h"
#include "vrAdj.h"
#include "vrCanonicalCode.h"
#include "vrKekule.h"
#include "vrTopologicalIndices.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>

namespace {

std::vector<uint8_t> Code(const vrMolecule& mol)
{
    return vrCanonicalCode(mol, 0, nullptr, nullptr, 0, nullptr, true).BinaryRepresentation();
}

// The InChI of a text read as files are, through the exchange tree; the refusal's text when
// there is none.
std::string InChIOf(const std::string& text)
{
    try {
        const LineNotationMol model(text, SMILES);
        const std::unique_ptr<ZVXObject> tree(model.MakeDocument());
        return GetInChI(tree.get());
    } catch (const std::exception& e) {
        return e.what();
    }
}

// The same structure in another atom order: the parsed text with its atoms and bonds shuffled,
// written again. Direction marks are dropped, so that the writer sets them from the double
// bonds' neighbours in the new order.
std::string ShuffledSmiles(const std::string& text, std::mt19937& random)
{
    const LineNotationMol parsed(text, SMILES);
    const size_t na = parsed.atoms.size();
    const size_t nb = parsed.bonds.size();
    std::vector<int> atomOrder(na), bondOrder(nb), newAtom(na), newBond(nb);
    std::iota(atomOrder.begin(), atomOrder.end(), 0);
    std::iota(bondOrder.begin(), bondOrder.end(), 0);
    std::shuffle(atomOrder.begin(), atomOrder.end(), random);
    std::shuffle(bondOrder.begin(), bondOrder.end(), random);
    for (size_t i = 0; i < na; ++i)
        newAtom[static_cast<size_t>(atomOrder[i])] = static_cast<int>(i);
    for (size_t i = 0; i < nb; ++i)
        newBond[static_cast<size_t>(bondOrder[i])] = static_cast<int>(i);
    const auto bondIndex = [&](int b) { return b < 0 ? b : newBond[static_cast<size_t>(b)]; };

    LineNotationMol out(static_cast<const ZVXObject*>(nullptr));
    for (int old : atomOrder) {
        LineNotationAtom a = parsed.atoms[static_cast<size_t>(old)];
        a.index = static_cast<int>(out.atoms.size());
        for (int& b : a.bonds)
            b = bondIndex(b);
        for (int& b : a.bondOrdering)
            b = bondIndex(b);
        if (!a.bondOrdering.empty())
            a.geometry = 7;
        std::shuffle(a.bonds.begin(), a.bonds.end(), random);
        out.atoms.push_back(std::move(a));
    }
    for (int old : bondOrder) {
        LineNotationBond b = parsed.bonds[static_cast<size_t>(old)];
        b.index = static_cast<int>(out.bonds.size());
        b.atom1 = newAtom[static_cast<size_t>(b.atom1)];
        b.atom2 = newAtom[static_cast<size_t>(b.atom2)];
        if (random() & 1) {
            // The neighbour list names the first atom's bonds first.
            std::swap(b.atom1, b.atom2);
            if (b.neighbours.size() == 4) {
                std::swap(b.neighbours[0], b.neighbours[2]);
                std::swap(b.neighbours[1], b.neighbours[3]);
            }
        }
        for (int& n : b.neighbours)
            n = bondIndex(n);
        if (b.type == LineNotationBond::kUp || b.type == LineNotationBond::kDown)
            b.type = LineNotationBond::kSingle;
        b.ringClosure = false;
        out.bonds.push_back(std::move(b));
    }
    return out.AsSMILES(false, nullptr);
}

class SmilesIdentity : public SmilesTest {
protected:
    struct Identity {
        std::vector<uint8_t> code;
        std::string canonical;
        std::vector<std::string> descriptors;
    };

    static Identity Of(const std::string& text)
    {
        const auto mol = ReadMol(text);
        if (!mol)
            return {};
        return {Code(*mol), mol->GetSMILES(kvrSmilesCanonical, kvrErrThrow), Descriptors(*mol)};
    }

    // Every one of some random atom orders of the text has the identity of the text itself.
    static void ExpectOneIdentityInEveryOrder(const std::string& text, std::mt19937& random, int orders)
    {
        const Identity expected = Of(text);
        ASSERT_FALSE(expected.code.empty()) << text;
        for (int round = 0; round < orders; ++round) {
            const std::string shuffled = ShuffledSmiles(text, random);
            const Identity found = Of(shuffled);
            EXPECT_EQ(expected.code, found.code) << text << " as " << shuffled;
            EXPECT_EQ(expected.canonical, found.canonical) << text << " as " << shuffled;
            EXPECT_EQ(expected.descriptors, found.descriptors) << text << " as " << shuffled;
        }
    }
};

}  // namespace

TEST_F(SmilesIdentity, SpellingsOfOneMoleculeShareCodeCanonicalTextDescriptorsAndInChI)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"thiophene", "c1ccsc1", "C1=CC=CS1"},
        {"pyrrole", "c1cc[nH]c1", "C1=CC=CN1"},
        {"indole", "c1ccc2[nH]ccc2c1", "C1=CC=C2NC=CC2=C1"},
        {"imidazole", "c1c[nH]cn1", "C1=CNC=N1"},
        {"thiazole", "c1cscn1", "C1=CSC=N1"},
        {"2-pyridone", "O=c1cccc[nH]1", "O=C1C=CC=CN1"},
        {"biphenyl", "c1ccc(cc1)-c1ccccc1", "C1=CC=C(C=C1)C1=CC=CC=C1"},
        {"biphenyl, biaryl bond unmarked", "c1ccc(cc1)c1ccccc1", "C1=CC=C(C=C1)C1=CC=CC=C1"},
        {"N-phenylpyrrole", "c1ccccc1-n1cccc1", "C1=CC=C(C=C1)N1C=CC=C1"},
        {"naphthalene, two Kekule structures", "C1=CC2=CC=CC=C2C=C1", "C1=CC=C2C=CC=CC2=C1"},
        {"perylene", "c1cc2cccc3c4cccc5cccc(c(c1)c23)c54", "C12=CC=CC3=C1C(C4=C5C3=CC=CC5=CC=C4)=CC=C2"},
        {"tryptophan", "N[C@@H](Cc1c[nH]c2ccccc12)C(=O)O", "N[C@@H](CC1=CNC2=CC=CC=C12)C(=O)O"},
        {"enol ether of a 4-pyridone", "C/C=C\\Oc1cc(=O)[nH]cc1", "C/C=C\\OC1=CC(=O)NC=C1"},
        // A centre written first with three neighbours has its lone pair first, whatever the
        // element; with four neighbours there is none.
        {"sulfoxide", "[S@@](C)(=O)CC", "C[S@](=O)CC"},
        {"selenoxide", "[Se@@](C)(=O)CC", "C[Se@](=O)CC"},
        {"phosphine", "[P@@](C)(CC)c1ccccc1", "C[P@](CC)c1ccccc1"},
        {"arsine", "[As@@](C)(CC)c1ccccc1", "C[As@](CC)c1ccccc1"},
        {"phosphinate, four neighbours", "[P@@](=O)(OC)(CC)c1ccccc1", "CO[P@](=O)(CC)c1ccccc1"},
        {"arsine oxide, four neighbours", "[As@@](=O)(C)(CC)c1ccccc1", "C[As@](=O)(CC)c1ccccc1"},
        {"aziridine", "[N@@]1(C)C[C@H]1C", "C[N@@]1C[C@H]1C"},
        // A bridgehead nitrogen's lone pair in every place: closing a ring, opening one, first
        // with two ring bonds, and with a branch and a chain only.
        {"quinuclidine, nitrogen closing a ring", "C[C@H]1C[C@@H]2CC[N@]1CC2", "C1C[C@H]2CC[N@@]1[C@@H](C)C2"},
        {"quinuclidine, nitrogen opening a ring", "C[C@H]1C[C@@H]2CC[N@]1CC2", "C1C[N@]2CC[C@@H]1C[C@@H]2C"},
        {"quinuclidine, nitrogen first", "C[C@H]1C[C@@H]2CC[N@]1CC2", "[N@]12CC[C@@H](CC2)C[C@@H]1C"},
        {"quinuclidine, nitrogen first, then a centre", "C[C@H]1C[C@@H]2CC[N@]1CC2", "[N@]12[C@@H](C)C[C@@H](CC2)CC1"},
        {"quinuclidine, nitrogen without ring digits", "C[C@H]1C[C@@H]2CC[N@]1CC2", "C1[C@H]2CC[N@](CC2)[C@H]1C"},
        {"ring sulfoxide first", "C[C@H]1CC[S@@](=O)C1", "[S@]1(=O)C[C@@H](C)CC1"},
        // Centres that are stereogenic only through each other, and a mirror image that is the
        // same molecule.
        {"sugar hydrazone and its mirror image", "NC(=S)NN=C1[C@@H](O)[C@H](O)C(O)[C@H](O)[C@H]1O",
         "NC(=S)NN=C1[C@H](O)[C@@H](O)C(O)[C@@H](O)[C@@H]1O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Identity first = Of(c.first);
        const Identity second = Of(c.second);
        ASSERT_FALSE(first.code.empty());
        EXPECT_EQ(first.code, second.code);
        EXPECT_EQ(first.canonical, second.canonical);
        EXPECT_EQ(first.descriptors, second.descriptors);
        EXPECT_EQ(InChIOf(c.first), InChIOf(c.second));
    }
}

TEST_F(SmilesIdentity, StereoisomersKeepTheirOwnIdentity)
{
    const std::pair<const char*, const char*> cases[] = {
        {"F[C@@H](Cl)Br", "F[C@H](Cl)Br"},
        {"[P@@](=O)(OC)(CC)c1ccccc1", "CO[P@@](=O)(CC)c1ccccc1"},
        {"[S@@](=O)(C)CC", "C[S@](=O)CC"},
        {"[Se@@](C)(=O)CC", "C[Se@@](=O)CC"},
        {"F/C=C/F", "F/C=C\\F"},
        {"C/C=C/C(=O)c1ccccc1", "C/C=C\\C(=O)c1ccccc1"},
        {"C[C@@H]1CC[C@H](C)CC1", "C[C@@H]1CC[C@@H](C)CC1"},
        {"C[C@@H](O)[C@@H](O)[C@H](C)O", "C[C@@H](O)[C@H](O)[C@H](C)O"},
        {"C[C@@H](O)C(=NC)[C@H](C)O", "C[C@@H](O)C(=NC)[C@@H](C)O"},
        {"C[C@@H]1CC(C)[C@H](C)C1", "C[C@H]1CC(C)[C@H](C)C1"},
        // One bridgehead inverted: the two bridgeheads no longer fit one cage.
        {"C[C@H]1C[C@@H]2CC[N@]1CC2", "C[C@H]1C[C@H]2CC[N@]1CC2"},
        {"C[C@H]1CC[S@@](=O)C1", "[S@@]1(=O)C[C@@H](C)CC1"},
    };
    for (const auto& [first, second] : cases) {
        const Identity a = Of(first);
        const Identity b = Of(second);
        EXPECT_NE(a.code, b.code) << first << " and " << second;
        EXPECT_NE(a.canonical, b.canonical) << first << " and " << second;
    }
}

TEST_F(SmilesIdentity, EveryAtomOrderGivesOneIdentity)
{
    // Unspecified centres and double bonds that become stereogenic only through specified
    // centres (pseudo-asymmetric centres, double bonds between mirror-image branches).
    std::mt19937 random(20270311);
    for (const char* text :
         {"C[C@@H]1CC(C)C[C@@H](C)C1", "C[C@@H]1CC(C)[C@H](C)C1", "C[C@@H](O)C(=NC)[C@H](C)O",
          "C[C@@H](Cl)C(=CC)[C@H](C)Cl", "C[C@@H](O)C(O)[C@H](C)O", "NC(=S)NN=C1[C@@H](O)[C@H](O)C(O)[C@H](O)[C@H]1O",
          "c1cccc1", "C[C@H]1C[C@@H]2CC[N@]1CC2", "C[C@H]1CC[S@@](=O)C1"})
        ExpectOneIdentityInEveryOrder(text, random, 20);
}

TEST_F(SmilesIdentity, DrugLikeSetKeepsOneIdentityInEveryOrderAndBothSpellings)
{
    // The structures of the line-notation benchmarks (an independent toolkit's aromatic
    // SMILES): ten atom orders each, and the Kekule form our writer gives of each, which must
    // also give the same InChI.
    std::string tests = TOLVARINE_TEST_DATA;
    tests.erase(tests.rfind('/'));
    std::ifstream in(tests + "/../../../bench/data/smiles_set.smi");
    ASSERT_TRUE(in);
    std::mt19937 random(20270312);
    int kekuleWritten = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string text = line.substr(0, line.find_first_of(" \t"));
        if (text.empty())
            continue;
        ExpectOneIdentityInEveryOrder(text, random, 10);

        const auto mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        vrMolecule kekule(*mol);
        vrDekekInfo request(kekule, kvrDekek_Default, nullptr, false);
        ASSERT_TRUE(vrDekekulize(request)) << text;
        bool delocalized = false;
        for (int b = 0; b < kekule.GetNB(); ++b)
            delocalized = delocalized || kekule.GetBond(b)->GetCode() == vrBondCodes::Deloc;
        kekuleWritten += delocalized ? 0 : 1;
        const std::string written = kekule.GetSMILES(0, kvrErrThrow);
        const auto back = ReadMol(written);
        ASSERT_TRUE(back) << text << " -> " << written;
        EXPECT_EQ(Code(*mol), Code(*back)) << text << " -> " << written;
        EXPECT_EQ(Descriptors(*mol), Descriptors(*back)) << text << " -> " << written;
        EXPECT_EQ(InChIOf(text), InChIOf(written)) << text << " -> " << written;
    }
    EXPECT_LT(200, kekuleWritten);
}

TEST_F(SmilesIdentity, WhatIsWrittenReadsBackAsTheSameMolecule)
{
    // No configuration is invented for an eight-ring read without coordinates.
    const auto ring = ReadMol("C1=CCCCCCC1");
    ASSERT_TRUE(ring);
    EXPECT_EQ("C1=CCCCCCC1", ring->GetSMILES(0, kvrErrThrow));
    EXPECT_TRUE(Descriptors(*ring).empty());

    // Hypervalent atoms of the organic subset keep their brackets, and both spellings read the
    // same.
    for (const auto& [text, bare] : {std::pair{"Cl[I]Cl", "ClICl"}, std::pair{"F[P](F)(F)(F)(F)F", "FP(F)(F)(F)(F)F"},
                                     std::pair{"F[Cl](F)F", "FCl(F)F"}}) {
        const auto mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        EXPECT_EQ(text, mol->GetSMILES(0, kvrErrThrow));
        const auto other = ReadMol(bare);
        ASSERT_TRUE(other) << bare;
        EXPECT_EQ(Code(*mol), Code(*other)) << text;
        EXPECT_EQ(mol->GetFormulaString(nullptr), other->GetFormulaString(nullptr)) << text;
    }

    // The bond between the rings of a biaryl is single, written "-", while the rings keep
    // their delocalized bonds: the pyrrole nitrogen of N-phenylpyrrole has the published polar
    // surface area of one aromatic nitrogen with a single bond out of its ring.
    const auto biphenyl = ReadMol("c1ccc(cc1)-c1ccccc1");
    ASSERT_TRUE(biphenyl);
    EXPECT_EQ(vrBondCodes::Single, biphenyl->GetBond(biphenyl->GetAdjInfo()->FindBond(3, 6))->GetCode());
    EXPECT_NE(std::string::npos, biphenyl->GetSMILES(kvrSmilesAromatic, kvrErrThrow).find('-'));
    const auto phenylpyrrole = ReadMol("c1ccccc1-n1cccc1");
    ASSERT_TRUE(phenylpyrrole);
    for (int b = 0; b < phenylpyrrole->GetNB(); ++b)
        EXPECT_EQ(b == 6 ? vrBondCodes::Single : vrBondCodes::Deloc, phenylpyrrole->GetBond(b)->GetCode()) << b;
    EXPECT_NEAR(4.93, vrTopologicalIndices(*phenylpyrrole, 0).PolarSurfaceArea(), 0.005);
}

TEST_F(SmilesIdentity, KeptPerceptionsAnswerAgainAndFollowEdits)
{
    // Codes and descriptors come from the symmetry and the Kekule form that the molecule keeps
    // with its derived data: asked again they repeat themselves exactly, and after an edit they
    // are those of the edited structure read afresh.
    const struct {
        const char* before;
        int atom;
        int element;
        const char* after;
    } cases[] = {
        {"Cc1ccccc1", 0, 7, "Nc1ccccc1"},  // outside the delocalized ring
        {"Cc1ccccc1", 3, 7, "Cc1cnccc1"},  // inside it: another Kekule form
        {"C[C@@H](Cl)CO", 0, 35, "Br[C@@H](Cl)CO"},  // the centre's ranking turns
        {"OC/C=C/c1ccccc1", 0, 17, "ClC/C=C/c1ccccc1"},
    };
    for (const auto& c : cases) {
        const auto mol = ReadMol(c.before);
        const auto expectedAfter = ReadMol(c.after);
        ASSERT_TRUE(mol && expectedAfter) << c.before;
        const std::vector<uint8_t> code = Code(*mol);
        const std::vector<std::string> descriptors = Descriptors(*mol);
        ASSERT_FALSE(code.empty()) << c.before;
        EXPECT_EQ(code, Code(*mol)) << c.before;
        EXPECT_EQ(descriptors, Descriptors(*mol)) << c.before;

        mol->GetAtom(c.atom)->SetElement(c.element);
        mol->Modified();
        const std::vector<uint8_t> edited = Code(*mol);
        EXPECT_NE(code, edited) << c.before;
        EXPECT_EQ(Code(*expectedAfter), edited) << c.before << " -> " << c.after;
        EXPECT_EQ(Descriptors(*expectedAfter), Descriptors(*mol)) << c.before << " -> " << c.after;
    }
}

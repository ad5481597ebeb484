/*
 * Checks how a vrMolecule becomes SMILES, at two levels: the finished text, and the
 * LineNotationMol model built before it, where charges, valences, element lists and bond
 * neighbours can be read directly. Molecules come from ReadMol; some tests then edit atoms, bonds
 * or properties in place and call Modified() before asking for output. The round-trip tests write,
 * read back and compare formula and stereo descriptors instead of fixed text. The tests share the
 * global gvrMolToSmiles_Disabled, so it must be false again when a test ends, or later requests
 * would return empty text.
 */
#include "vrSmilesTestSupport.h"

#include "vrMoleculeProperty.h"
#include "vrQueryAtom.h"
#include "vrStereo.h"
#include "vrStereoCIP.h"

#include <algorithm>
#include <fstream>
#include <tuple>

namespace {

// Gives one value per atom in ascending order, so two molecules compare equal even if writing has
// renumbered the atoms. The charges of "CC(=O)[O-].[Na+]" come out as {-1, 0, 0, 0, 1}.
std::vector<int> Sorted(const vrMolecule& mol, int (*field)(const vrAtom&))
{
    std::vector<int> out;
    for (int a = 0; a < mol.GetNA(); ++a)
        out.push_back(field(*mol.GetAtom(a)));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST_F(SmilesTest, NullMoleculeAndNestedRequestGiveNoText)
{
    EXPECT_EQ("", vrGetSmilesForMolecule_Priv(nullptr, nullptr, 0));
    EXPECT_FALSE(gvrMolToSmiles_Disabled);
    EXPECT_EQ(0u, LineNotationMolFromMolecule(nullptr, 0, nullptr).atoms.size());

    auto mol = ReadMol("CCO");
    ASSERT_TRUE(mol);
    // Setting the flag by hand imitates a request made while another is running. The refusal is
    // empty text, not an exception, even with kvrErrThrow. The checks up to the reset are EXPECT,
    // so a failed comparison still reaches it.
    gvrMolToSmiles_Disabled = true;
    EXPECT_EQ("", vrGetSmilesForMolecule_Priv(mol.get(), nullptr, 0));
    EXPECT_EQ("", mol->GetSMILES(0, kvrErrThrow));
    gvrMolToSmiles_Disabled = false;
    EXPECT_EQ("CCO", vrGetSmilesForMolecule_Priv(mol.get(), nullptr, 0));
    EXPECT_FALSE(gvrMolToSmiles_Disabled);
}

TEST_F(SmilesTest, AromaticOptionWritesAlternatingRingsInLowerCaseOnlyForPermittedElements)
{
    auto benzene = ReadMol("C1=CC=CC=C1");
    ASSERT_TRUE(benzene);
    EXPECT_EQ("c1ccccc1", benzene->GetSMILES(kvrSmilesAromatic, kvrErrThrow));
    EXPECT_EQ("C1=CC=CC=C1", benzene->GetSMILES(0, kvrErrThrow));

    // Boron alternates like carbon, but may not be written aromatic: the whole text stays Kekule.
    auto borine = ReadMol("B1=CC=CC=C1CC1=CC=CC=C1");
    ASSERT_TRUE(borine);
    // Six bonds from each ring; the two bonds of the CH2 bridge do not alternate and are not
    // counted.
    EXPECT_EQ(12, borine->GetCyclicallyAlternatingOrGraphicallyDelocBonds().Count());
    // The model still marks the boron ring aromatic, so the fallback to Kekule form happens later,
    // when the text is made from it.
    const LineNotationMol raw = LineNotationMolFromMolecule(borine.get(), kvrSmilesAromatic, nullptr);
    EXPECT_EQ(LineNotationBond::kAromatic, raw.bonds[0].type);
    const std::string kekule = borine->GetSMILES(kvrSmilesAromatic, kvrErrThrow);
    EXPECT_EQ(std::string::npos, kekule.find_first_of("bc")) << kekule;
    // Three double bonds per ring: the phenyl ring, which could be lower case on its own, is
    // written Kekule as well.
    EXPECT_EQ(6u, std::count(kekule.begin(), kekule.end(), '='));

    // Atomic numbers, in ascending order. Boron, 5, is not among them, which is what forces the
    // fallback above.
    const vrSet permitted = vrGetSmilesPermittedAromaticTypes();
    std::vector<int> members;
    vrSetToVector(permitted, members);
    EXPECT_EQ((std::vector<int>{6, 7, 8, 15, 16, 33, 34}), members);
}

TEST_F(SmilesTest, StoichiometryRepeatsFragments)
{
    auto mol = ReadMol("O.C");
    ASSERT_TRUE(mol);
    // The group is handed to the molecule and not deleted here; the later steps reach it again
    // through GetProperties().
    auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    // Only atom 0, the water oxygen, is in the group. The methane is outside it and so appears
    // once, in the first copy, whatever the count.
    group->SetAtoms(vrMakeSet(0));
    group->SetCount(2);
    mol->AddProperty(group);
    mol->Modified();
    // Each copy writes the fragments that take part in it, in atom order.
    EXPECT_EQ("O.C.O", mol->GetSMILES(0, kvrErrThrow));

    // 2.5 copies of water: the last copy is the third.
    mol->GetProperties()[0]->SetCount(2.5);
    mol->Modified();
    // A fractional count is rounded up: the first copy writes "O.C", the second and third add one
    // "O" each.
    EXPECT_EQ("O.C.O.O", mol->GetSMILES(0, kvrErrThrow));

    // A factor from a file that would make a huge text is refused, and the guard is cleared.
    mol->GetProperties()[0]->SetCount(1e9);
    mol->Modified();
    // Passing the address of a pointer instead of kvrErrThrow makes the failure come back as an
    // object, which the caller must delete.
    vrErr* errors = nullptr;
    EXPECT_EQ("", mol->GetSMILES(0, &errors));
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ("Stoichiometry too large to write as SMILES", errors->GetText());
    delete errors;
    // The error path has to clear the guard too; otherwise one refused molecule would silence
    // every later request.
    EXPECT_FALSE(gvrMolToSmiles_Disabled);
}

TEST_F(SmilesTest, DativeBondsBecomeDoubleBondsOrCharges)
{
    // Text, the dative bond (first atom the donor), the text written.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"CS(C)O", 2, "CS(C)=O"},
        {"C[N](C)(C)O", 3, "C[N+](C)([O-])C"},
        {"C[Se](C)O", 2, "C[Se](C)=O"},
    };
    for (const auto& [text, bond, written] : cases) {
        auto mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        // The bond index follows the text: in "CS(C)O" bond 2 is S-O. Sulfur and selenium can take
        // a double bond to oxygen, while nitrogen with four neighbours cannot, so there the pair
        // becomes N+ and O-.
        mol->GetBond(bond)->SetCode(vrBondCodes::Dative);
        mol->Modified();
        EXPECT_EQ(written, mol->GetSMILES(0, kvrErrThrow)) << text;
    }

    // A metal giving to carbon: no charges, the carbon's valence left open.
    auto mol = ReadMol("[Fe]C");
    ASSERT_TRUE(mol);
    // Iron is the bond's first atom and therefore the donor, the reverse of the cases above, where
    // the metal-free donor gives to oxygen.
    mol->GetBond(0)->SetCode(vrBondCodes::Dative);
    mol->Modified();
    const LineNotationMol model = LineNotationMolFromMolecule(mol.get(), 0, nullptr);
    EXPECT_EQ(LineNotationBond::kSingle, model.bonds[0].type);
    EXPECT_EQ(0, model.atoms[0].charge);
    EXPECT_EQ(0, model.atoms[1].charge);
    // -1 stands for a valence that is not fixed; an ordinary methyl carbon gets 4, as the map
    // number test shows.
    EXPECT_EQ(-1, model.atoms[1].valence);
}

TEST_F(SmilesTest, StereoOptionsLeaveTheirKindOut)
{
    // Seen from F, the centre reads H, Cl, C clockwise, "@@". Writing the vinyl branch before Cl
    // exchanges two neighbours, and one exchange turns the mark into "@" with the geometry
    // unchanged.
    auto mol = ReadMol("F[C@@H](Cl)/C=C/F");
    ASSERT_TRUE(mol);
    // The writer's walk takes the longer branch first, so the centre reads "@" here.
    EXPECT_EQ("F[C@H](/C=C/F)Cl", mol->GetSMILES(0, kvrErrThrow));
    EXPECT_EQ("FC(/C=C/F)Cl", mol->GetSMILES(kvrSmilesNoTetrahedralStereo, kvrErrThrow));
    // Dropping the direction marks does not change the walk, so the centre keeps the same "@" as
    // in the full text.
    EXPECT_EQ("F[C@H](C=CF)Cl", mol->GetSMILES(kvrSmilesNoDoubleBondStereo, kvrErrThrow));
    EXPECT_EQ("FC(C=CF)Cl", mol->GetSMILES(kvrSmilesNoTetrahedralStereo | kvrSmilesNoDoubleBondStereo, kvrErrThrow));
}

TEST_F(SmilesTest, RingDoubleBondsGetANeighbourOrderOnlyWhenAsked)
{
    // Ring size, text.
    const std::vector<std::pair<int, std::string>> cases = {
        {6, "C1C/C=C\\CC1"},
        {7, "C1CC/C=C\\CC1"},
        {8, "C1CCC/C=C/CC1"},
    };
    for (const auto& [size, text] : cases) {
        auto mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        // Each text has exactly one double bond, so the scan for it has a single possible result.
        int dbl = -1;
        for (int b = 0; b < mol->GetNB(); ++b)
            if (mol->GetBond(b)->GetCode() == vrBondCodes::Double)
                dbl = b;
        ASSERT_GE(dbl, 0);
        // Even the six-ring's bond has a configuration (cis, as the ring forces).
        const vrStereoCode code = mol->GetStereo()->Bonds().GetCode(dbl);
        ASSERT_TRUE(code == vrStereoCodes::P1 || code == vrStereoCodes::P2) << text;
        // An empty neighbour list means that the model carries no configuration for the bond,
        // although the molecule itself has one.
        const bool plain =
            LineNotationMolFromMolecule(mol.get(), 0, nullptr).bonds[static_cast<size_t>(dbl)].neighbours.empty();
        const bool asked = LineNotationMolFromMolecule(mol.get(), kvrSmilesSmallRingStereo, nullptr)
                               .bonds[static_cast<size_t>(dbl)]
                               .neighbours.empty();
        // Rings of six and seven leave the configuration out by default; the eight-ring, where cis
        // and trans are both possible, keeps it without being asked.
        EXPECT_EQ(size <= 7, plain) << text;
        EXPECT_FALSE(asked) << text;
        // With both options set, leaving double bond stereo out wins over asking for it in small
        // rings.
        EXPECT_TRUE(
            LineNotationMolFromMolecule(mol.get(), kvrSmilesSmallRingStereo | kvrSmilesNoDoubleBondStereo, nullptr)
                .bonds[static_cast<size_t>(dbl)]
                .neighbours.empty());
        const std::string again = mol->GetSMILES(kvrSmilesSmallRingStereo, kvrErrThrow);
        auto back = ReadMol(again);
        ASSERT_TRUE(back) << again;
        EXPECT_EQ(Descriptors(*mol), Descriptors(*back)) << text << " -> " << again;
    }
}

TEST_F(SmilesTest, QueryAtomsAndNamesInTheModel)
{
    auto mol = ReadMol("CCCCCCCCC");
    ASSERT_TRUE(mol);
    // 0: a list of all but C and N; 1: exactly 3 substituents; 2: free sites (maximum counts the
    // drawn neighbours); 3: a link node; 4: a text atom with neighbours; 5: Icp; 6: A; 7: R1.
    vrSet allButCN(219);
    // The set is filled with 1 to 218 and then loses 6 and 7. The model turns this around: instead
    // of 216 allowed elements it lists the two excluded ones and sets elementListIsNot.
    allButCN.FillRange(1, 218);
    allButCN.SetMem(6, false);
    allButCN.SetMem(7, false);
    vrQueryAtom* q = mol->ConvertToQueryAtom(0);
    q->SetElement(221);
    q->SetFlexType(allButCN);
    q = mol->ConvertToQueryAtom(1);
    q->SetSubstituentCountKind(vrQueryAtom::kSubstExactly);
    q->SetSubstituentCount(3, 3);
    q->SetRingBondCount(2, 2);
    q = mol->ConvertToQueryAtom(2);
    q->SetSubstituentCountKind(vrQueryAtom::kSubstFreeSites);
    q->SetSubstituentCount(2, 4);
    q = mol->ConvertToQueryAtom(3);
    q->SetRepeatCount(1, 3);
    // A text atom with neighbours enters the model as element 229, the same as the R1 atom below,
    // and only the label tells them apart.
    mol->GetAtom(4)->SetElement(232);
    mol->GetAtom(4)->SetLabel("Ph");
    mol->GetAtom(5)->SetElement(243);
    mol->GetAtom(6)->SetElement(220);
    mol->GetAtom(7)->SetElement(229);
    mol->GetAtom(7)->SetLabel("R1");
    mol->AddAtom(vrMolecule::MakeAtom(232, 0, 0, 0));  // a text atom on its own: left out
    mol->Modified();

    const LineNotationMol model = LineNotationMolFromMolecule(mol.get(), 0, nullptr);
    // The molecule now has ten atoms. The one left out was added last, so model indices 0 to 8
    // still match the molecule's, which the checks below rely on.
    ASSERT_EQ(9u, model.atoms.size());
    EXPECT_EQ(0, model.atoms[0].element);
    EXPECT_TRUE(model.atoms[0].elementListIsNot);
    EXPECT_EQ((std::vector<int16_t>{6, 7}), model.atoms[0].elementList);
    EXPECT_EQ(3, model.atoms[1].substituents);
    EXPECT_EQ(2, model.atoms[1].ringBondCount);
    EXPECT_EQ(4, model.atoms[2].substituents);
    EXPECT_EQ("C1-3", model.atoms[3].label);
    EXPECT_EQ(229, model.atoms[4].element);
    EXPECT_EQ("Ph", model.atoms[4].label);
    EXPECT_EQ(243, model.atoms[5].element);
    EXPECT_EQ(220, model.atoms[6].element);
    EXPECT_EQ("*", model.atoms[6].label);
    EXPECT_EQ(229, model.atoms[7].element);
    EXPECT_EQ("R1", model.atoms[7].label);
    // The option changes only how the atom is modelled: the same atom gave 243 without it.
    EXPECT_EQ(229, LineNotationMolFromMolecule(mol.get(), kvrSmilesIcpAsR, nullptr).atoms[5].element);

    const std::string text = mol->GetSMILES(0, kvrErrThrow);
    // Position 0 means the text begins with the list atom. The exclusions are joined with "&"
    // because both must hold.
    EXPECT_EQ(0u, text.find("[!#6&!#7]")) << text;
    EXPECT_NE(std::string::npos, text.find("[R1]")) << text;
}

TEST_F(SmilesTest, MapNumbersHydrogensAndValences)
{
    auto mol = ReadMol("C[NH3+].[13CH3][O-]");
    ASSERT_TRUE(mol);
    // One entry per atom, in atom order; -1 means that the atom has no number.
    const std::vector<int> numbers = {4, -1, 7, 2};
    const vrAtomMapNumbers maps = {{mol.get(), numbers}};
    const LineNotationMol model = LineNotationMolFromMolecule(mol.get(), 0, &numbers);
    ASSERT_EQ(4u, model.atoms.size());
    EXPECT_EQ(4, model.atoms[0].aaMap);
    EXPECT_EQ(-1, model.atoms[1].aaMap);
    EXPECT_EQ(3, model.atoms[0].hCount);
    // The valence counts hydrogens as well as drawn bonds: three hydrogens and one bond to
    // nitrogen.
    EXPECT_EQ(4, model.atoms[0].valence);
    EXPECT_EQ(3, model.atoms[1].hCount);
    EXPECT_EQ(1, model.atoms[1].charge);
    EXPECT_EQ(13, model.atoms[2].isotope);
    EXPECT_EQ((std::vector<int>{0}), model.atoms[0].bonds);
    // A map number needs brackets, and bracket atoms must state their hydrogens, so the plain "C"
    // becomes "[CH3:4]". The nitrogen, with -1, is written without a number.
    EXPECT_EQ("[CH3:4][NH3+].[13CH3:7][O-:2]", vrGetSmilesForMolecule_Priv(mol.get(), &maps, 0));
    // A molecule without an entry gets no numbers.
    const vrAtomMapNumbers other = {{nullptr, numbers}};
    // Numbers are looked up by molecule pointer, and the null key does not match this molecule.
    EXPECT_EQ("C[NH3+].[13CH3][O-]", vrGetSmilesForMolecule_Priv(mol.get(), &other, 0));
}

TEST_F(SmilesTest, AtomSubsetThroughTheService)
{
    auto mol = ReadMol("CCO.N");
    ASSERT_TRUE(mol);
    vrSet atoms(4);
    atoms.SetMem(1);
    atoms.SetMem(2);
    // Atoms 1 and 2 are the second carbon and the oxygen. The bond cut at the edge of the subset
    // leaves no mark, and the carbon reads as a plain "C".
    EXPECT_EQ("CO", vrServices::Smiles()(*mol, &atoms, 0));
}

TEST_F(SmilesTest, RoundTripKeepsFormulaChargesIsotopesAndStereo)
{
    const std::vector<std::string> cases = {
        "F[C@@H](Cl)Br",
        "[C@@H](F)(Cl)Br",
        "N[C@@H](C)C(=O)O",
        "OC(=O)[C@@H]1CCCN1",
        "C[C@H]1CC[C@@H](C)CC1",
        "O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",
        "F/C=C/F",
        "F/C=C\\F",
        "C/C=C/C=C\\Cl",
        "C1CCC/C=C/CC1",
        "C[S@](=O)CC",
        "C[N@+]1(CC)CCCC1",
        "NC(Br)=[C@]=C(O)C",
        "[13CH3][NH3+].[2H]C([2H])=O",
        "CC(=O)[O-].[Na+]",
        "c1ccccc1O",
        "c1cc[nH]c1",
        // Exocyclic imines on aromatic rings, marked on a ring bond or on the ring closure.
        "C/N=c1\\ccccn1C",
        "C/N=c1ccccn/1C",
        "C/N=c1/ssc(=O)n1C",
        "C1=CC=CB=C1",
        "[Fe+2].[Cl-].[Cl-]",
        "*CC[Foo]",
    };
    for (const std::string& text : cases) {
        auto first = ReadMol(text);
        ASSERT_TRUE(first) << text;
        // Each option starts again from the same first molecule, so a loss under one option cannot
        // hide or cause one under another.
        for (unsigned options : {0u, kvrSmilesAromatic, kvrSmilesCanonical}) {
            const std::string written = first->GetSMILES(options, kvrErrThrow);
            auto second = ReadMol(written);
            ASSERT_TRUE(second) << text << " -> " << written;
            // The formula includes hydrogens, so it catches an atom whose implicit hydrogen count
            // changed on the way.
            EXPECT_EQ(first->GetFormulaString(nullptr), second->GetFormulaString(nullptr)) << text << " -> " << written;
            EXPECT_EQ(Sorted(*first, [](const vrAtom& a) { return a.GetCharge(); }),
                      Sorted(*second, [](const vrAtom& a) { return a.GetCharge(); }))
                << text << " -> " << written;
            EXPECT_EQ(Sorted(*first, [](const vrAtom& a) { return a.GetMassNumber(); }),
                      Sorted(*second, [](const vrAtom& a) { return a.GetMassNumber(); }))
                << text << " -> " << written;
            EXPECT_EQ(Descriptors(*first), Descriptors(*second)) << text << " -> " << written;
        }
    }
}

TEST_F(SmilesTest, DrugLikeSetRoundTripsWithItsDescriptors)
{
    // The 247 structures the line-notation benchmarks read (a set from an independent toolkit's
    // data): each reads, writes under three options and reads back with the same formula and
    // descriptors.
    std::string tests = TOLVARINE_TEST_DATA;
    // Cuts the last path component. The constant must contain a "/": without one, rfind gives npos
    // and erase throws.
    tests.erase(tests.rfind('/'));
    std::ifstream in(tests + "/../../../bench/data/smiles_set.smi");
    ASSERT_TRUE(in);
    int lines = 0;
    size_t descriptors = 0;
    for (std::string line; std::getline(in, line);) {
        // Keeps the structure and drops a name after it: "CCO ethanol" gives "CCO". With no blank
        // in the line, the whole line is kept.
        const std::string text = line.substr(0, line.find_first_of(" \t"));
        if (text.empty())
            continue;
        ++lines;
        auto first = ReadMol(text);
        ASSERT_TRUE(first) << text;
        const std::vector<std::string> expected = Descriptors(*first);
        descriptors += expected.size();
        for (unsigned options : {0u, kvrSmilesAromatic, kvrSmilesCanonical}) {
            const std::string written = first->GetSMILES(options, kvrErrThrow);
            auto second = ReadMol(written);
            ASSERT_TRUE(second) << text << " -> " << written;
            EXPECT_EQ(first->GetFormulaString(nullptr), second->GetFormulaString(nullptr)) << text << " -> " << written;
            EXPECT_EQ(expected, Descriptors(*second)) << text << " -> " << written;
        }
    }
    // Without this count a truncated or empty file would pass, since the loop would simply check
    // less.
    EXPECT_EQ(247, lines);
    // Two empty descriptor lists compare equal, so the total shows that the set really exercises
    // stereo.
    EXPECT_LT(40u, descriptors);
}

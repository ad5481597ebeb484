// Structure utilities, ion names and isotope descriptors on small molecules.

#include "snTestKit.h"

#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_isotopes.h"
#include "sn_structutils.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"

#include <functional>

namespace {

using snkit::AllAtoms;
using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

std::vector<int> Charges(const vrMolecule& mol)
{
    std::vector<int> charges;
    for (int a = 0; a < mol.GetNA(); ++a)
        charges.push_back(mol.GetAtom(a)->GetCharge());
    return charges;
}

class SNStructure : public snkit::Engine { };

TEST_F(SNStructure, ForwardersReadTheConnectionTable)
{
    const auto mol = Smiles("OC(=O)c1ccccc1");
    EXPECT_EQ(3, vrNatch(*mol, 1));
    EXPECT_EQ(0, vrAatch(*mol, 1, 0));
    EXPECT_EQ(2, vrValence(*mol, 0));
    EXPECT_EQ(1, vrSumOfBondOrdersToAtom(*mol, 0));
    EXPECT_EQ(1, vrNumImplicitHydrogens(*mol, 0));
    EXPECT_EQ(Set({0, 2, 3}), vrAlpha_AA(*mol, 1));
    EXPECT_TRUE(vrAlpha_AA(*mol, mol->GetNA()).IsEmpty());
    EXPECT_TRUE(vrAlpha_AB(*mol, -1).IsEmpty());
    EXPECT_TRUE(vrIsAtomInRing(*mol, 3));
    EXPECT_FALSE(vrIsAtomInRing(*mol, 1));
    EXPECT_TRUE(vrIsAtomDeloc(*mol, 4));
    EXPECT_FALSE(vrIsAtomDeloc(*mol, 1));
    EXPECT_EQ(1, vrNumFrags(*mol));
    EXPECT_TRUE(vrGetAtomsInFrag(*mol, 1).IsEmpty());

    const int firstDouble = vrHasAttachedBondOfOrder(*mol, 1, vrBondCodes::Double, -1);
    ASSERT_GE(firstDouble, 0);
    EXPECT_EQ(Set({1, 2}), vrAlpha_BA(*mol, firstDouble));
    EXPECT_EQ(-1, vrHasAttachedBondOfOrder(*mol, 1, vrBondCodes::Double, firstDouble));
    EXPECT_EQ(vrBatch(*mol, 1, 0), vrHasAttachedBondOfOrder(*mol, 1, vrBondCodes::Single, -1));
    EXPECT_EQ(2, vrOtherAtom(*mol, 1, 0, nullptr));
    const vrSet ring = Set({3});
    EXPECT_EQ(3, vrOtherAtom(*mol, 1, 0, &ring));
}

TEST_F(SNStructure, NitrogenOxides)
{
    const auto mol = Smiles("C[N+](C)(C)[O-]");
    int oxygen = -1;
    EXPECT_TRUE(IsNitrogenOxide(*mol, 1, &oxygen));
    EXPECT_EQ(4, oxygen);
    EXPECT_FALSE(IsNitrogenOxide(*mol, 0, nullptr));
    EXPECT_FALSE(IsNitrogenOxide(*Smiles("C[N+](C)(C)C"), 1, nullptr));
}

TEST_F(SNStructure, ElementChecksRefuseOrRemovePseudoAtoms)
{
    auto geometry = Smiles("CCO");
    const int g = geometry->AddAtom(vrMolecule::MakeAtom(vrGenericTypes::Geom, 0, 0, 0));
    geometry->AddBond(vrMolecule::MakeBond(0, g, vrBondCodes::Single));
    geometry->Modified();
    CheckValidElements(*geometry);
    EXPECT_EQ(3, geometry->GetNA());
    EXPECT_EQ(2, geometry->GetNB());

    // The first offending atom decides; a delocalised-system atom is refused even after a
    // geometry atom, and nothing is removed then.
    vrMolecule refused;
    for (int code : {vrGenericTypes::Geom, vrGenericTypes::DelocalizedSystem, vrGenericTypes::AnyNonH})
        refused.AddAtom(vrMolecule::MakeAtom(code, 0, 0, 0));
    refused.Modified();
    EXPECT_EQ(1206, ThrownCode([&] { CheckValidElements(refused); }));
    EXPECT_EQ(3, refused.GetNA());
    refused.GetAtom(1)->SetElement(vrGenericTypes::AnyNonH);
    EXPECT_EQ(1011, ThrownCode([&] { CheckValidElements(refused); }));
}

TEST_F(SNStructure, OxoanionRootsAndAcids)
{
    const auto sulfate = Smiles("[O-]S(=O)(=O)[O-]");
    EXPECT_EQ(Set({16}), GetAcidAnionRoots(*sulfate, AllAtoms(*sulfate), false));
    const auto acetate = Smiles("CC(=O)[O-]");
    EXPECT_TRUE(GetAcidAnionRoots(*acetate, AllAtoms(*acetate), false).IsEmpty());
    EXPECT_EQ(Set({6}), GetAcidAnionRoots(*acetate, AllAtoms(*acetate), true));
    const auto phosphate = Smiles("[O-]P([O-])([O-])=O");
    EXPECT_EQ(Set({15}), GetAcidAnionRoots(*phosphate, AllAtoms(*phosphate), false));

    // A carboxylic and a phosphonic acid: only the carboxylic oxygen is charged.
    auto both = Smiles("OC(=O)CP(=O)(O)O");
    EXPECT_EQ(3, NumAcids(*both, AllAtoms(*both)));
    EXPECT_TRUE(ConvertAcidsToAnions(*both, AllAtoms(*both)));
    EXPECT_EQ((std::vector<int>{-1, 0, 0, 0, 0, 0, 0, 0}), Charges(*both));

    auto already = Smiles("CC(=O)[O-]");
    EXPECT_FALSE(ConvertAcidsToAnions(*already, AllAtoms(*already)));
    EXPECT_EQ((std::vector<int>{0, 0, 0, -1}), Charges(*already));
    auto ethanol = Smiles("CCO");
    EXPECT_FALSE(ConvertAcidsToAnions(*ethanol, AllAtoms(*ethanol)));
}

TEST_F(SNStructure, CopiesOfAFragmentCountOnce)
{
    const auto mol = Smiles("O.O.[Na+].C");
    SNFragmentMap fragments;
    for (int f = 0; f < vrNumFrags(*mol); ++f)
        fragments[vrGetAtomsInFrag(*mol, f)] = 1.0;
    EXPECT_EQ(3, CountUniqueFrags(*mol, fragments));
    SNFragmentMap one;
    one[vrGetAtomsInFrag(*mol, 0)] = 1.0;
    EXPECT_EQ(1, CountUniqueFrags(*mol, one));
}

TEST_F(SNStructure, BridgePropertyWords)
{
    EXPECT_TRUE(IsBridgeMonocyclic(16));
    EXPECT_TRUE(IsBridgeMonocyclic(32));
    EXPECT_FALSE(IsBridgeCyclic(32));
    EXPECT_TRUE(IsBridgePolyValent(1 | 256));
    EXPECT_TRUE(IsBridgeHomogeneousCarbo(8 | 2));
    EXPECT_FALSE(IsBridgeHomogeneousCarbo(8 | 4));
    EXPECT_TRUE(IsBridgeHomogeneousHeteroatom(4));
    EXPECT_FALSE(IsBridgeHomogeneousHeteroatom(512));
}

TEST_F(SNStructure, AtomGroupsThroughGivenBonds)
{
    const auto mol = Smiles("CCCCC");
    std::vector<vrSet> groups;
    // Bonds 0 (atoms 0-1) and 3 (atoms 3-4) only: three groups, by their lowest atom.
    GetAtomGroups(*mol, AllAtoms(*mol), Set({0, 3}), groups);
    EXPECT_EQ((std::vector<vrSet>{Set({0, 1}), Set({2}), Set({3, 4})}), groups);
    groups.clear();
    GetAtomGroups(*mol, vrSet(), Set({0}), groups);
    EXPECT_TRUE(groups.empty());
}

TEST_F(SNStructure, CovalentOxidesOfOneElementBecomeIons)
{
    const struct {
        const char* smiles;
        std::vector<int> charges;  // empty: unchanged
        int bondsLeft;
    } cases[] = {
        {"O=[Fe]O[Fe]=O", {-2, 3, -2, 3, -2}, 0},
        {"O=C=O", {-2, 4, -2}, 0},
        {"O=S(=O)=O", {-2, 6, -2, -2}, 0},
        {"[Na]O", {}, 1},  // a hydroxide: the oxygen's value is 3
        {"COC", {}, 2},  // the carbons carry hydrogens
        {"ClOCl", {}, 2},  // halogen
        {"O=C=C=C=O", {}, 4},  // more than one carbon
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        const std::vector<int> before = Charges(*mol);
        NormalizeMetalOxides(*mol, false);
        EXPECT_EQ(c.charges.empty() ? before : c.charges, Charges(*mol)) << c.smiles;
        EXPECT_EQ(c.bondsLeft, mol->GetNB()) << c.smiles;
    }
}

TEST_F(SNStructure, PeptideBackbonesAlongAChain)
{
    // Atoms: C0(=O1) N2 C3 C4(=O5) N6 C7 C8(=O9) O10.
    const auto mol = Smiles("C(=O)NCC(=O)NCC(=O)O");
    const std::vector<int> chain = {0, 2, 3, 4, 6, 7, 8};
    vrSet atoms;
    for (int a : chain)
        atoms.SetMem(a);
    EXPECT_TRUE(CheckChainForPeptide(*mol, {4, 3, 2, 0, 7}, atoms));
    // Four atoms are never a peptide chain, even a whole residue.
    EXPECT_FALSE(CheckChainForPeptide(*mol, {4, 6, 7, 8}, atoms));
    EXPECT_FALSE(CheckChainForPeptide(*Smiles("CCCCCC"), {0, 1, 2, 3, 4, 5}, Set({0, 1, 2, 3, 4, 5})));

    // A carbonyl carbon on a proline ring, and on a pyrrole ring.
    const auto proline = Smiles("O=C(C)C1CCCN1");
    EXPECT_TRUE(CheckChainForPeptide(*proline, {1}, Set({1})));
    for (const char* pyrrole : {"O=C(C)C1=CC=CN1", "O=C(C)c1ccc[nH]1"})
        EXPECT_FALSE(CheckChainForPeptide(*Smiles(pyrrole), {1}, Set({1}))) << pyrrole;
}

TEST_F(SNStructure, IonWordsOfElements)
{
    const struct {
        int element, charge, oxidation, bonding, substituents;
        bool oxidationForm, replacement;
        const char* name;  // null: error 1013
    } cases[] = {
        {11, 1, 1, 0, 0, false, false, "sodium"},
        {11, 1, 1, 0, 0, true, false, "sodium(I)"},
        {26, 3, 3, 0, 0, false, false, "iron(III)"},
        {26, 2, 2, 0, 0, false, false, "iron(II)"},
        {1, 1, 1, 0, 0, false, false, "hydrogen"},
        {1, 1, 2, 0, 0, false, false, nullptr},
        {17, -1, -1, 0, 0, false, false, "chloride"},
        {8, -2, -2, 0, 0, false, false, "oxide"},
        {7, -3, -3, 0, 0, false, false, "nitride"},
        {6, -4, -4, 0, 0, false, false, "carbide"},
        // The element words are of the bare atoms: NH2- is no nitride, CH2 2- no carbide.
        {7, -2, -2, 1, 0, false, false, nullptr},
        {6, -2, -2, 2, 0, false, false, nullptr},
        {16, -3, -3, 0, 0, false, false, nullptr},
        {8, -1, -1, 1, 0, false, false, "hydroxide"},
        {16, -1, -1, 1, 0, false, false, "hydrogensulfide"},
        {7, -1, -1, 2, 0, false, false, "azanide"},
        {5, -1, -1, 4, 0, false, false, "tetrahydroborate"},
        {5, -1, -1, 4, 4, false, false, "borate"},
        {5, -1, -1, 4, 0, false, true, "boranuida"},
        {15, -1, -1, 2, 0, false, false, "dihydrophosphanide"},
        {1, -1, -1, 0, 0, false, false, "hydride"},
        {7, 1, 1, 4, 0, false, false, "ammonium"},
        {7, 1, 1, 4, 0, false, true, "azonia"},
        {7, 1, 1, 3, 0, false, false, nullptr},
        {8, 1, 1, 3, 0, false, false, "oxonium"},
        {8, -1, -1, 1, 0, false, true, nullptr},
        {26, -1, 3, 4, 4, false, false, "ferrate(III)"},
        {16, -2, 6, 4, 4, false, false, nullptr},
        {14, -1, 4, 4, 4, false, false, "silicate(IV)"},  // phosphorus, its isoelectronic element, binds 3
        {14, -1, -1, 3, 0, false, false, "silanide"},
        {26, 2, 2, 2, 0, false, false, "dihydridoiron(II)"},
        {25, 0, 0, 0, 0, false, false, "manganese"},
    };
    for (const auto& c : cases) {
        const auto call = [&] {
            return GetIonName(c.element, c.charge, c.oxidation, c.bonding, c.substituents, c.oxidationForm,
                              c.replacement);
        };
        if (c.name)
            EXPECT_EQ(c.name, call()) << c.element << " " << c.charge;
        else
            EXPECT_EQ(1013, ThrownCode([&] { call(); })) << c.element << " " << c.charge;
    }
}

TEST_F(SNStructure, SingleIonComponents)
{
    bool enclose = true;
    bool peptides = false;
    int residues = 0;
    auto name = [&](const vrMolecule& mol) { return GetIonName(&mol, &mol, enclose, peptides, residues); };

    EXPECT_EQ("sodium", name(*Smiles("[Na+]")));
    EXPECT_FALSE(enclose);
    EXPECT_EQ("chloride-<sup>37</sup><i>Cl</i>", name(*Smiles("[37Cl-]")));
    EXPECT_EQ("ammonium-<i>d</i><sub>4</sub>", name(*Smiles("[N+]([2H])([2H])([2H])[2H]")));
    EXPECT_EQ(1081, ThrownCode([&] { name(*Smiles("[O-][2H]")); }));
    EXPECT_EQ(1091, ThrownCode([&] { name(*Smiles("[2H+]")); }));
    // An implicit hydrogen is no atom: the labelled ones stand for all.
    EXPECT_EQ("ammonium-<i>d</i><sub>3</sub>", name(*Smiles("[NH+]([2H])([2H])[2H]")));

    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ("chloride-37Cl", name(*Smiles("[37Cl-]")));
}

// Ions of several atoms are named as molecules of their own; a multiplied name is enclosed where
// it cites locants, markup or several words, never for a bare word.
TEST_F(SNStructure, IonComponentsOfSeveralAtoms)
{
    struct Case {
        const char* smiles;
        const char* name;
        bool enclose;
    };
    const Case cases[] = {
        {"C[NH3+]", "methanaminium", false},
        {"CC(=O)[O-]", "acetate", false},
        {"C[N+](C)(C)C", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium", true},
        {"ClCC(=O)[O-]", "2-chloroethanoate", true},
        // Any locant encloses, not only a substituent's: "bis(propan-2-olate)".
        {"CCC(C)[O-]", "butan-2-olate", true},
        {"C1=CC=[NH+]C=C1", "pyridin-1-ium", true},
        {"CCCC[N+](C)(C)C", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylbutan-1-aminium", true},
    };
    for (const Case& c : cases) {
        bool enclose = !c.enclose;
        bool peptides = true;
        int residues = 7;
        const auto mol = Smiles(c.smiles);
        EXPECT_EQ(c.name, GetIonName(mol.get(), mol.get(), enclose, peptides, residues)) << c.smiles;
        EXPECT_EQ(c.enclose, enclose) << c.smiles << " enclose";
        EXPECT_FALSE(peptides) << c.smiles;
        EXPECT_EQ(0, residues) << c.smiles;
    }
}

TEST_F(SNStructure, IsotopeDescriptorsWithoutANamedObject)
{
    EXPECT_EQ("", GetIsotopeString(*Smiles("CCO"), nullptr, nullptr, nullptr, nullptr));
    const auto ethanol = Smiles("[2H]C([2H])(C)O");
    EXPECT_EQ(Set({0, 2}), GetNonStandardIsotopes(*ethanol, 1));
    EXPECT_TRUE(GetNonStandardIsotopes(*ethanol, 6).IsEmpty());
    EXPECT_EQ("-<i>d</i><sub>2</sub>", GetIsotopeString(*ethanol, nullptr, nullptr, nullptr, nullptr));
    const vrSet first = Set({0});
    EXPECT_EQ("-<i>d</i>", GetIsotopeString(*ethanol, nullptr, nullptr, nullptr, &first));

    // Groups by element symbol, masses in increasing order; a whole labelling cites no locant.
    const auto mixed = Smiles("[15NH2][13CH2][14CH2][2H]");
    EXPECT_EQ("-<sup>13</sup><i>C</i>-<sup>14</sup><i>C</i>-<i>d</i>-<sup>15</sup><i>N</i>",
              GetIsotopeString(*mixed, nullptr, nullptr, nullptr, nullptr));
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ("-d2", GetIsotopeString(*ethanol, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ("-13C", GetIsotopeString(*Smiles("[13CH4]"), nullptr, nullptr, nullptr, nullptr));
}

}  // namespace

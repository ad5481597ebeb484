// The named object's own rules: renumbering a base chain from scratch, the questions only a part
// of a larger object answers, the nesting limit of substituents, halogen prefixes on every
// hydrogen and the words cited in front of an ester name.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snkit::AnalogGroup;
using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

class SNAssemblyRulesTest : public snkit::AssembledNames {
protected:
    void SetUp() override
    {
        snkit::AssembledNames::SetUp();
        StructureToName_GetConfig()->useTrivialNames = false;
    }
};

// The locant text of every atom of the base chain, in atom order.
std::vector<std::string> ChainLocants(const SNNamedObject& named)
{
    std::vector<std::string> locants;
    const vrSet& atoms = named.GetParentBaseChain().GetChainAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        locants.push_back(named.GetAtomLocant(a).Get());
    return locants;
}

// A substituent of one carbon hung on the parent's first atom.
std::unique_ptr<SNNamedObjectSubstituent> MethylOn(const SNNamedObject& parent, const vrMolecule& carbon)
{
    return std::make_unique<SNNamedObjectSubstituent>(&parent, carbon, Set({0}), Set({0}), std::vector<int>{0},
                                                      std::vector<int>{}, std::vector<int>{0}, std::vector<int>{});
}

TEST_F(SNAssemblyRulesTest, RecalculatedLocantsAgreeWithTheFirstNumbering)
{
    // Heteroatoms, principal groups, cationic centres, multiple bonds and prefixes each decide
    // one of these; numbered again from every numbering, each keeps the numbering of its name.
    const char* const molecules[] = {
        "Oc1cccnc1",  // pyridin-3-ol: the ring nitrogen first
        "OCCC(Cl)C",  // 3-chlorobutan-1-ol: the principal group before the prefix
        "ClCC=CC",  // 1-chlorobut-2-ene: the double bond before the prefix
        "CC(Br)CCC(Cl)C",  // 2-bromo-5-chlorohexane: the first cited prefix
        "C1CC(Br)CC(Cl)C1",  // 1-bromo-3-chlorocyclohexane
        "C[n+]1ccccc1",  // 1-methylpyridin-1-ium
        "CCCC(=O)CC",  // hexan-3-one
        "CC1=CCCC1",  // 1-methylcyclopent-1-ene
    };
    for (const char* smiles : molecules) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
        ASSERT_EQ(name.rfind("%", 0), std::string::npos) << smiles;
        const std::vector<std::string> before = ChainLocants(named);
        named.ForceRecalculationOfLocants();
        EXPECT_EQ(ChainLocants(named), before) << smiles << " named " << name;
    }
}

TEST_F(SNAssemblyRulesTest, RecalculationNeedsANumbering)
{
    // The empty base chain of an object not yet initialized offers no numbering at all.
    auto mol = Smiles("CCC");
    SNNamedObject unnamed(*mol, mol.get(), nullptr);
    EXPECT_EQ(ThrownCode([&] { unnamed.ForceRecalculationOfLocants(); }), 1025);
    // A one-atom parent has a single numbering, which stays.
    auto methane = Smiles("CCl");
    SNNamedObject one(*methane, methane.get(), nullptr);
    EXPECT_EQ(one.GetStructureName(false, nullptr, nullptr, nullptr), "chloromethane");
    EXPECT_EQ(ThrownCode([&] { one.ForceRecalculationOfLocants(); }), -1);
    EXPECT_EQ(ChainLocants(one), std::vector<std::string>{"1"});
}

TEST_F(SNAssemblyRulesTest, SaturatedRingNamesAreNumberedAgainWithoutIndicatedHydrogen)
{
    // Numbered again, the ring ketones keep the lowest locants: a saturated ring places no
    // indicated hydrogen that would rank before them. The link of a multiplied unit's copy ranks
    // before the prefixes, as it did in the copy's first numbering.
    const snkit::NameCase cases[] = {
        {"CCC1(C)NC(=O)NC1=O", "5-ethyl-5-methylimidazolidine-2,4-dione"},
        {"O=C1CN(N=CC2=CC=CC=C2)C(=O)N1", "1-((phenylmethylene)amino)imidazolidine-2,4-dione"},
        {"CC1CCC(C)N1", "2,5-dimethylpyrrolidine"},
        {"OCC1OC(OC2OC(CO)C(O)C(O)C2O)C(O)C(O)C1O", "2,2'-oxybis(6-(hydroxymethyl)oxane-3,4,5-triol)"},
    };
    Expect(cases);
    auto mol = Smiles("CC1(C)NC(=O)NC1=O");
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_TRUE(named.SuppressesIndicatedHydrogen());
    EXPECT_EQ(named.GetParentBaseChain().GetPrefixIndicatedHydrogenAtoms().Count(), 0);
    // A mancude ring is not marked.
    auto pyridine = Smiles("CC1=CC=CC=N1");
    SNNamedObject ring(*pyridine, pyridine.get(), nullptr);
    EXPECT_EQ(ring.GetStructureName(false, nullptr, nullptr, nullptr), "2-methylpyridine");
    EXPECT_FALSE(ring.SuppressesIndicatedHydrogen());
}

TEST_F(SNAssemblyRulesTest, WholeMoleculesAnswerNoPartQuestions)
{
    auto mol = Smiles("CC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_EQ(ThrownCode([&] { root.GetParentAttachmentAtoms(); }), 1022);
    EXPECT_EQ(ThrownCode([&] { root.GetBaseBondOrder(0); }), 1023);
    EXPECT_EQ(ThrownCode([&] { root.GetParentSpiroAtoms(); }), 1220);
    EXPECT_EQ(ThrownCode([&] { root.GetParentFusionAtoms(); }), 1220);
    // A part answers them: a methyl cut from ethane at its second carbon.
    auto carbon = Smiles("C");
    SNNamedObjectSubstituent methyl(&root, *carbon, Set({0}), Set({0}), std::vector<int>{1, 0}, {}, std::vector<int>{1},
                                    {});
    EXPECT_EQ(methyl.GetParentAttachmentAtoms(), Set({0}));
    EXPECT_EQ(methyl.GetBaseBondOrder(0), 1);
}

TEST_F(SNAssemblyRulesTest, PartsOfAParent)
{
    // Hydrogen isotopes as substituents take their own names.
    auto mol = Smiles("CC=O");
    SNNamedObject root(*mol, mol.get(), nullptr);
    const std::pair<const char*, const char*> isotopes[] = {
        {"[2H]", "deuterium"}, {"[3H]", "tritium"}, {"[1H]", "hydrogen"}};
    for (const auto& [smiles, name] : isotopes) {
        auto hydrogen = Smiles(smiles);
        const auto isotope = MethylOn(root, *hydrogen);
        EXPECT_EQ(isotope->GetStructureName(false, nullptr, nullptr, nullptr), name) << smiles;
        EXPECT_EQ(isotope->GetStructureName(), name) << smiles;
    }
    // An oxo group cut from ethanal at its oxygen (atom 2), bound to carbon 1 by a double bond.
    auto oxygen = Smiles("O");
    SNNamedObjectSubstituent oxo(&root, *oxygen, Set({0}), Set({1}), std::vector<int>{-1, -1, 0}, {},
                                 std::vector<int>{2}, {});
    EXPECT_EQ(oxo.GetParentAtomNumber(0), 2);
    EXPECT_EQ(oxo.GetSubAtomNumber(2), 0);
    EXPECT_EQ(oxo.GetCorrespondingParentBase(0), 1);
    EXPECT_EQ(oxo.GetBaseBondOrder(0), 2);
    EXPECT_EQ(oxo.GetBondOrderToParent(0, 1), 2);
    EXPECT_EQ(oxo.GetBondOrderToParent(0, 0), -1);
    EXPECT_EQ(oxo.GetBondOrderToParent(0, -1), -1);
    EXPECT_EQ(oxo.GetBondOrderToParent(3, 1), -1);
    oxo.OverrideName("oxo");
    EXPECT_EQ(oxo.GetStructureName(false, nullptr, nullptr, nullptr), "oxo");
    EXPECT_EQ(oxo.GetNamePrefix(), "");
}

TEST_F(SNAssemblyRulesTest, AtomBookkeeping)
{
    // 2-chloropropan-1-ol: the hydroxy oxygen (atom 0) is the principal group, the chlorine
    // (atom 3) a substituent on the chain.
    auto mol = Smiles("OCC(Cl)C");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "2-chloropropan-1-ol");
    EXPECT_TRUE(named.IsPrincipalAtom(0));
    EXPECT_FALSE(named.IsPrincipalAtom(3));
    EXPECT_FALSE(named.IsPrincipalAtom(-1));
    EXPECT_FALSE(named.IsPrincipalAtom(mol->GetNA()));
    EXPECT_TRUE(named.IsSubstituentAtom(3));
    EXPECT_FALSE(named.IsSubstituentAtom(2));
    EXPECT_TRUE(named.HasNonPrincipalSubstituents());
    EXPECT_EQ(named.CountSubstituentAtoms(), 1);
    EXPECT_EQ(named.GetParentAtomLocant(2, false).Get(), "2");

    auto alcohol = Smiles("CC(O)C");
    SNNamedObject plain(*alcohol, alcohol.get(), nullptr);
    EXPECT_EQ(plain.GetStructureName(false, nullptr, nullptr, nullptr), "propan-2-ol");
    EXPECT_FALSE(plain.HasNonPrincipalSubstituents());
    EXPECT_EQ(plain.CountSubstituentAtoms(), 0);
}

TEST_F(SNAssemblyRulesTest, SpiroAndFusionAtomsOfTheParent)
{
    // A part that copies the whole spiro[4.4]nonane sees its spiro atom (atom 3), and no fusion
    // atom; a part of a molecule without spiro atoms sees none, on every call.
    auto spiro = Smiles("C1CCC2(C1)CCCC2");
    SNNamedObject root(*spiro, spiro.get(), nullptr);
    std::vector<int> identity;
    for (int a = 0; a < spiro->GetNA(); ++a)
        identity.push_back(a);
    SNNamedObjectSubstituent part(&root, *spiro, Set({0}), Set({0}), identity, {}, identity, {});
    EXPECT_EQ(part.GetParentSpiroAtoms(), Set({3}));
    EXPECT_EQ(part.GetParentFusionAtoms().Count(), 0);

    auto chain = Smiles("CCC");
    SNNamedObject plain(*chain, chain.get(), nullptr);
    const auto methyl = MethylOn(plain, *Smiles("C"));
    EXPECT_EQ(methyl->GetParentSpiroAtoms().Count(), 0);
    EXPECT_EQ(methyl->GetParentSpiroAtoms().Count(), 0);
}

TEST_F(SNAssemblyRulesTest, SubstituentsNestThirtyDeep)
{
    auto mol = Smiles("C");
    auto carbon = Smiles("C");
    SNNamedObject root(*mol, mol.get(), nullptr);
    std::vector<std::unique_ptr<SNNamedObjectSubstituent>> chain;
    const SNNamedObject* parent = &root;
    for (int depth = 1; depth <= 30; ++depth) {
        chain.push_back(MethylOn(*parent, *carbon));
        parent = chain.back().get();
        EXPECT_EQ(parent->GetSubstitutentDepth(), depth);
    }
    EXPECT_EQ(ThrownCode([&] { MethylOn(*parent, *carbon); }), 1025);
}

TEST_F(SNAssemblyRulesTest, HalogenOnEveryHydrogen)
{
    // One halogen kind on every hydrogen is "per" by default, on a substituent too.
    const snkit::NameCase per[] = {
        {"FC(F)(F)C(F)(F)F", "perfluoroethane"},
        {"Clc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", "perchlorobenzene"},
        {"ClC(Cl)=C(Cl)Cl", "perchloroethene"},
        {"CCCC(CCC)C(F)(F)C(F)(F)F", "4-(perfluoroethyl)heptane"},
        {"CC(=O)Oc1c(F)c(F)c(F)c(F)c1F", "perfluorophenyl ethanoate"},
        // Not every hydrogen: locants stay.
        {"FC(F)(F)C(F)F", "1,1,1,2,2-pentafluoroethane"},
        // Two halogen kinds: no single prefix takes every hydrogen.
        {"FC(F)(F)C(Cl)(Cl)Cl", "1,1,1-trichloro-2,2,2-trifluoroethane"},
        // Fewer than four groups are never "per".
        {"ClC(Cl)Cl", "trichloromethane"},
    };
    Expect(per);
    ExpectReadBack({"FC(F)(F)C(F)(F)F", "Clc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", "CCCC(CCC)C(F)(F)C(F)(F)F",
                    "CC(=O)Oc1c(F)c(F)c(F)c(F)c1F", "ClC1=C(Cl)C(Cl)(Cl)C(Cl)(Cl)C1(Cl)Cl"});

    // Switched off, the prefix is multiplied without locants; a substituent keeps its locants.
    StructureToName_GetConfig()->usePerPrefixes = false;
    const snkit::NameCase multiplied[] = {
        {"FC(F)(F)C(F)(F)F", "hexafluoroethane"},
        {"Clc1c(Cl)c(Cl)c(Cl)c(Cl)c1Cl", "hexachlorobenzene"},
        {"ClC(Cl)=C(Cl)Cl", "tetrachloroethene"},
        {"CCCC(CCC)C(F)(F)C(F)(F)F", "4-(1,1,2,2,2-pentafluoroethyl)heptane"},
    };
    Expect(multiplied);
}

TEST_F(SNAssemblyRulesTest, IndicatedHydrogenOfRingParents)
{
    // Saturated ring positions as indicated hydrogen, hydro prefixes and added hydrogen, with
    // the charged centre of a ring cation among them.
    const snkit::NameCase cases[] = {
        {"C1C=Cc2ccccc12", "1<i>H</i>-indene"},
        {"C1Cc2ccccc2C1", "2,3-dihydro-1<i>H</i>-indene"},
        {"O=c1ccc2ccccc2[nH]1", "quinolin-2(1<i>H</i>)-one"},
        {"C1OC=CO1", "2<i>H</i>-1,3-dioxole"},
        {"C1=CC[NH2+]C=C1", "1,2-dihydropyridin-1-ium"},
        {"C[N+]1=CC=CC1", "1-methyl-2<i>H</i>-pyrrol-1-ium"},
    };
    Expect(cases);
}

// A substituent made of the whole molecule, attached at one atom.
std::unique_ptr<SNNamedObjectSubstituent> WholeSubstituent(const SNNamedObject& parent, const vrMolecule& mol,
                                                           int attachment)
{
    std::vector<int> identity;
    for (int a = 0; a < mol.GetNA(); ++a)
        identity.push_back(a);
    return std::make_unique<SNNamedObjectSubstituent>(&parent, mol, Set({attachment}), Set({attachment}), identity,
                                                      std::vector<int>{}, identity, std::vector<int>{});
}

TEST_F(SNAssemblyRulesTest, AminoAcidResidueShapes)
{
    struct Shape {
        const char* smiles;
        int attachment;
        bool residue;
    };
    const Shape shapes[] = {
        {"C(=O)C(N)C", 0, true},  // alanyl
        {"C(=O)C1CCCN1", 0, true},  // prolyl
        {"C(=O)C1CC=CN1", 0, false},  // the ring with a double bond
        {"C(=O)C1CCCCN1", 0, false},  // a six-membered ring
        // Beta-aspartyl: the amino group on the next-to-last carbon of an unbranched chain that
        // ends in the acid carbon.
        {"C(=O)CC(N)C(=O)O", 0, true},
        {"C(=O)CC(N)C", 0, false},  // 3-aminobutanoyl: no acid carbon beside the amino carbon
        {"C(=O)CCCN", 0, false},  // 4-aminobutanoyl
        {"C(=O)CCC", 0, false},  // no nitrogen
        {"N1CCCC1C", 0, false},  // attached through the one ring nitrogen of the molecule
        {"C(=S)C(N)C", 0, true},  // a thioacyl carbon
        {"C(C)C(N)C", 0, false},  // no double bond on the attachment carbon
    };
    auto mol = Smiles("C");
    SNNamedObject root(*mol, mol.get(), nullptr);
    for (const Shape& shape : shapes) {
        auto residue = Smiles(shape.smiles);
        const auto substituent = WholeSubstituent(root, *residue, shape.attachment);
        EXPECT_EQ(substituent->MightPossiblyBeAminoAcidSubstituent(), shape.residue) << shape.smiles;
    }
    // A whole molecule is no residue.
    auto alanine = Smiles("CC(N)C(=O)O");
    EXPECT_FALSE(SNNamedObject(*alanine, alanine.get(), nullptr).MightPossiblyBeAminoAcidSubstituent());
}

TEST_F(SNAssemblyRulesTest, PeptidesAndAminoAcidCounts)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    auto dipeptide = Smiles("CC(N)C(=O)NCC(=O)O");
    SNNamedObject peptide(*dipeptide, dipeptide.get(), nullptr);
    EXPECT_TRUE(peptide.ArePeptidesFound());
    EXPECT_TRUE(peptide.ArePeptidesFound());

    // Alanine is named by its retained name: one amino acid, no peptide bond.
    auto alanine = Smiles("CC(N)C(=O)O");
    SNNamedObject acid(*alanine, alanine.get(), nullptr);
    const std::string name = acid.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_NE(name.find("alanine"), std::string::npos) << name;
    EXPECT_FALSE(acid.ArePeptidesFound());
    EXPECT_EQ(acid.GetAminoAcidCount(), 1);

    auto propanoic = Smiles("CCC(=O)O");
    SNNamedObject plain(*propanoic, propanoic.get(), nullptr);
    plain.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_EQ(plain.GetAminoAcidCount(), 0);
}

TEST_F(SNAssemblyRulesTest, TheAssemblyAnswersForItsObjectInBothPeptidePasses)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    struct Pass {
        const char* smiles;
        bool found;
        int residues;  // the peptide pass's count; 0 where the first name stands
    };
    const Pass passes[] = {
        {"NCC(=O)NCC(=O)O", true, 2},
        {"N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)O", true, 3},
        // An amino acid alone has no peptide bond; asked in the peptide pass all the same, its
        // first pass met no peptide chain: a fresh object would name it alike, the first name stands.
        {"CC(N)C(=O)O", false, 0},
        {"NCCCC(=O)NCC(=O)O", false, 0},  // a 4-aminobutanoyl amide is no peptide bond
        // A pipecolyl amide is one, but its acyl group has no amino-acid residue's shape (a
        // six-membered ring): the peptide pass names nothing.
        {"O=C(C1CCCCN1)NCC(=O)O", true, 0},
        // A salt of a dipeptide: its component counts its residues; an amino acid's salt has no
        // peptide bond, and its amino acid, named by its retained name, counts one.
        {"NCC(=O)NCC(=O)O.Cl", true, 2},
        {"NCC(=O)O.Cl", false, 1},
    };
    for (const Pass& pass : passes) {
        auto mol = Smiles(pass.smiles);
        bTryToFindPeptides = false;
        EXPECT_EQ(SNAssembleWholeName(*mol).peptidesFound, pass.found) << pass.smiles;
        bTryToFindPeptides = true;
        const SNNamingAttempt peptide = SNAssembleWholeName(*mol);
        bTryToFindPeptides = false;
        EXPECT_EQ(peptide.aminoAcidCount, pass.residues) << pass.smiles;
        EXPECT_EQ(peptide.name.empty(), pass.residues == 0) << pass.smiles << " " << peptide.name;
    }
}

// A molecule of two units whose base chain is the first unit with the second as its duplicate
// chain, as a multiplicative name takes them.
class SNMultipliedUnits : public SNNamedObject {
public:
    SNMultipliedUnits(const vrMolecule& mol, vrSet first, vrSet second)
        : SNNamedObject(mol, &mol, nullptr)
        , m_first(std::move(first))
        , m_second(std::move(second))
    {
    }

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_first, baseTypeNone);
        parent->AddDuplicateChain(MakeParentHydride(this, m_second, baseTypeNone), *GetMolecule().GetSymmetry(8192, 0));
        return parent;
    }

private:
    vrSet m_first, m_second;
};

vrSet Range(int first, int last)
{
    vrSet atoms;
    atoms.FillRange(first, last);
    return atoms;
}

TEST_F(SNAssemblyRulesTest, MultiplicativeStructureCheck)
{
    struct Units {
        const char* smiles;
        int secondFirst, secondLast;
        bool correct;
    };
    const Units cases[] = {
        // Two phenyl units about one oxygen: symmetric by the classes alone.
        {"c1ccccc1Oc1ccccc1", 7, 12, true},
        // Nothing between the units: no linking part.
        {"c1ccccc1-c1ccccc1", 6, 11, false},
        // A chloro group on one unit breaks the classes, but the oxy group is still the middle
        // of the tree ("2-chloro-1,1'-oxydibenzene").
        {"c1ccccc1Oc1ccccc1Cl", 7, 12, true},
        // An unsymmetric linking part is the middle as well ("(oxymethylene)dibenzene").
        {"c1ccccc1OCc1ccccc1", 8, 13, true},
    };
    for (const Units& c : cases) {
        auto mol = Smiles(c.smiles);
        SNMultipliedUnits units(*mol, Range(0, 5), Range(c.secondFirst, c.secondLast));
        units.Initialize();
        EXPECT_EQ(units.CheckIfMultiplicativeNameCorrect(), c.correct) << c.smiles;
    }
    // The oxymethylene group meets the units at atoms 5 and 8 by single bonds.
    auto benzyl = Smiles("c1ccccc1OCc1ccccc1");
    SNMultipliedUnits unlike(*benzyl, Range(0, 5), Range(8, 13));
    unlike.Initialize();
    std::map<int, int> baseAtoms;
    unlike.GetMultiplicativeSubstituentBaseAtoms(baseAtoms);
    EXPECT_EQ(baseAtoms, (std::map<int, int>{{5, 1}, {8, 1}}));
    SNNamedObject::SNSubTreeMap tree;
    SNNamedObject::SNSubTreeAtoms covered;
    unlike.BuildSubTree(tree, covered, nullptr);
    // The linking group, then the root; each object once.
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_EQ(covered.front().second, Set({6, 7}));
    EXPECT_EQ(covered.back().first, &unlike);
}

TEST_F(SNAssemblyRulesTest, MultipliedNamesPassTheStructureCheck)
{
    // Each layout of the multiplicative road is proved symmetric about its linking group as a
    // multiplied parent before its name is written: by the symmetry classes, or (an unsymmetric
    // linking group) by the middle object of the substituent tree.
    const snkit::NameCase cases[] = {
        {"COC1=CC=C(CC2=CC=C(OC)C=C2)C=C1", "1,1'-methylenebis(4-methoxybenzene)"},
        {"ClC(CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"COC(C1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(methoxymethylene)dibenzene"},
        {"C[N+](C)(C)CC1=C(C[N+](C)(C)C)C=CC=C1",
         "1,1'-(1,2-phenylene)bis(<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium)"},
        {"OC1=C(C=CC=C1)C=NN=CC1=C(O)C=CC=C1", "2,2'-(hydrazine-1,2-diylidenebis(methanylylidene))diphenol"},
        {"O=S(=O)(N1CCOCC1)N1CCOCC1", "4,4'-sulfonyldimorpholine"},
    };
    Expect(cases);
}

TEST_F(SNAssemblyRulesTest, FunctionalReplacementInfixes)
{
    struct Analog {
        const char* smiles;
        int centre;
        int skip;
        molecularBaseType kind;
        const char* infix;
        const char* positions;
    };
    const Analog analogs[] = {
        {"CC(=O)S", 1, 1, baseTypeCarboxylicAcid, "thio", "<i>S</i>"},
        {"CC(=S)O", 1, 1, baseTypeCarboxylicAcid, "thio", "<i>O</i>"},
        {"CC(=O)O", 1, 1, baseTypeCarboxylicAcid, "", ""},
        // Phosphorus centres keeping a hydroxy group, and one that keeps none (the class word
        // then says chloride or amide).
        {"P(=O)(O)(Cl)Cl", 0, 0, baseTypePhosphorusAcid, "dichlorido", ""},
        {"P(=O)(Cl)(Cl)Cl", 0, 0, baseTypePhosphorusAcid, "", ""},
        {"P(=O)(N)(N)N", 0, 0, baseTypePhosphorusAcid, "", ""},
        {"P(=O)(N)(O)O", 0, 0, baseTypePhosphorusAcid, "amid", ""},
        {"P(=N)(N)(O)O", 0, 0, baseTypePhosphorusAcid, "amidimid", ""},
        {"P(=S)(N)(O)O", 0, 0, baseTypePhosphorusAcid, "amidothio", "<i>O</i>,<i>O</i>"},
        {"P(=S)(S)(O)O", 0, 0, baseTypePhosphorusAcid, "dithio", "<i>O</i>,<i>O</i>,<i>S</i>"},
        {"P(=O)(O)(O)SS", 0, 0, baseTypePhosphorusAcid, "(dithioperoxo)", "<i>O</i>,<i>O</i>,<i>S</i>"},
        {"P(=O)(O)(SS)SS", 0, 0, baseTypePhosphorusAcid, "di(dithioperoxo)", "<i>O</i>,<i>S</i>,<i>S</i>"},
        {"P(=O)(O)(O)OS", 0, 0, baseTypePhosphorusAcid, "(thioperoxo)", "<i>O</i>,<i>O</i>,<i>S</i>"},
        {"P(=O)(O)(O)OO", 0, 0, baseTypePhosphorusAcid, "peroxo", ""},
        // A sulfonamide as the principal group: its one amino group needs no infix.
        {"CS(=O)(=O)N", 1, 1, baseTypeChalcogenAmide, "", ""},
    };
    for (const Analog& analog : analogs) {
        auto mol = Smiles(analog.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFGCarboxylicAcid syntax(analog.kind, baseTypeCarboxylicEster);
        const SNFunctionalGroupMatches group = AnalogGroup(*mol, analog.centre, analog.skip);
        EXPECT_EQ(syntax.GetAnalogInfix(named, group), analog.infix) << analog.smiles;
        EXPECT_EQ(syntax.GetAnalogPositions(named, group), analog.positions) << analog.smiles;
    }
    // Two hydrazide chains on a carbon have no infix name.
    auto hydrazide = Smiles("NNC(=O)NN");
    SNNamedObject named(*hydrazide, hydrazide.get(), nullptr);
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    const SNFunctionalGroupMatches twice = AnalogGroup(*hydrazide, 2, 0);
    EXPECT_EQ(ThrownCode([&] { acid.GetAnalogInfix(named, twice); }), 1173);
}

TEST_F(SNAssemblyRulesTest, MixedFunctionalAnalogs)
{
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    struct Mixed {
        const char* smiles;
        bool analog;
        bool mixed;
        int drop;
    };
    const Mixed cases[] = {
        {"CC(=O)O", true, false, 0},  // a plain carboxy group
        {"CC(=O)S", true, true, 0},  // oxygen and sulfur
        {"CC=O", false, false, 0},  // one oxygen alone
        {"CC(=O)NC", false, false, 1},  // an amide nitrogen with a group does not count on carbon
        {"CC(O)=NC", true, false, 1},  // an imino nitrogen with a group does
    };
    for (const Mixed& c : cases) {
        auto mol = Smiles(c.smiles);
        bool mixed = !c.mixed;
        EXPECT_EQ(acid.IsMixedFunctionalAnalog(*mol, AnalogGroup(*mol, 1, 1, c.drop), mixed), c.analog) << c.smiles;
        EXPECT_EQ(mixed, c.mixed) << c.smiles;
    }
}

// A molecule named on the given atoms as its parent, with a carboxylic acid group as its
// principal group (central atom and member atoms given).
class SNAminoAcidParent : public SNNamedObject {
public:
    SNAminoAcidParent(const vrMolecule& mol, vrSet parentAtoms, int acidCarbon, vrSet acidAtoms)
        : SNNamedObject(mol, &mol, nullptr)
        , m_parentAtoms(std::move(parentAtoms))
        , m_group{SNFunctionalGroupMatch(acidCarbon, acidCarbon, acidAtoms)}
    {
    }

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_parentAtoms, baseTypeNone);
        parent->AddPrincipalGroup(new SNFunctionalGroup(baseTypeCarboxylicAcid, m_group));
        return parent;
    }

private:
    vrSet m_parentAtoms;
    SNFunctionalGroupMatches m_group;
};

TEST_F(SNAssemblyRulesTest, AminoAcidSubstituentLocants)
{
    const SNFGCarboxylicAcid acid(baseTypeCarboxylicAcid, baseTypeCarboxylicEster);
    auto locants = [&](SNAminoAcidParent& named, std::map<int, SNLocant> fixed) {
        named.Initialize();
        const SNParentHydride& parent = named.GetParentBaseChain();
        parent.FindSubstituents();
        std::vector<SNNamedObjectSubstituent*> substituents;
        for (const auto& [atom, list] : parent.GetSubstituents())
            for (SNParentSubstituent* substituent : list)
                substituents.push_back(dynamic_cast<SNNamedObjectSubstituent*>(substituent));
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        return acid.GetAminoAcidLocant(named, group, substituents, fixed, false);
    };
    // A methyl on the one nitrogen of the parent (atoms 1 to 3), which has no locant of its own:
    // the element alone.
    auto nMethyl = Smiles("CNCCC(=O)O");
    SNAminoAcidParent onNitrogen(*nMethyl, Range(1, 3), 4, Set({4, 5, 6}));
    EXPECT_EQ(locants(onNitrogen, {{1, SNLocant()}, {2, SNLocant(3, "")}, {3, SNLocant(2, "")}}), "<i>N</i>");
    // The same nitrogen numbered 1 by the retained name: the plain locant.
    EXPECT_EQ(locants(onNitrogen, {{1, SNLocant(1, "")}, {2, SNLocant(3, "")}, {3, SNLocant(2, "")}}), "1");
    // A chloro group on the parent carbon numbered 3 of several: the element with its locant.
    auto chloro = Smiles("OC(=O)CC(Cl)C");
    SNAminoAcidParent onCarbon(*chloro, Set({3, 4, 6}), 1, Set({0, 1, 2}));
    EXPECT_EQ(locants(onCarbon, {{3, SNLocant(2, "")}, {4, SNLocant(3, "")}, {6, SNLocant(4, "")}}),
              "<i>C</i><sup>3</sup>");
    // A nitrogen without a locant between two parent carbons has none to borrow.
    auto between = Smiles("OC(=O)CCN(C)CC");
    SNAminoAcidParent twoCarbons(*between, Set({3, 4, 5, 7, 8}), 1, Set({0, 1, 2}));
    EXPECT_EQ(ThrownCode([&] {
                  locants(twoCarbons,
                          {{3, SNLocant(2, "")},
                           {4, SNLocant(3, "")},
                           {5, SNLocant()},
                           {7, SNLocant(4, "")},
                           {8, SNLocant(5, "")}});
              }),
              1245);
    // One substituted nitrogen beside the acid carbon's neighbour cites nothing here.
    auto glycine = Smiles("CNCC(=O)O");
    SNAminoAcidParent alpha(*glycine, Set({1, 2}), 3, Set({3, 4, 5}));
    EXPECT_EQ(locants(alpha, {{1, SNLocant()}, {2, SNLocant(2, "")}}), "");
}

// Exposes the check of the words cited in front of an ester name.
class SNOutFrontProbe : public SNNamedObject {
public:
    using SNNamedObject::CheckOutFrontEsterLocants;
    using SNNamedObject::SNNamedObject;
};

TEST_F(SNAssemblyRulesTest, EsterWordsThatWouldNeedLocants)
{
    auto carbon = Smiles("C");
    auto word = [&](std::initializer_list<int> onParent) {
        return std::make_unique<SNParentSubstituent>(*carbon, Set({0}), Set(onParent), std::vector<int>{0},
                                                     std::vector<int>{}, std::vector<int>{0}, std::vector<int>{});
    };
    using Groups = std::vector<SNParentHydride::SNSubstituentsByName>;

    // Propane-1,2,3-tricarboxylic acid: its hydroxy oxygens are atoms 0, 7 and 11.
    auto acid = Smiles("OC(=O)CC(C(=O)O)CC(=O)O");
    SNOutFrontProbe tricarboxylate(*acid, acid.get(), nullptr);
    const auto ethyl0 = word({0}), ethyl11 = word({11}), methyl7 = word({7});
    // One word for two acid groups and another word: which groups carry it needs locants.
    const Groups apart = {{{"ethyl", {ethyl0.get(), ethyl11.get()}}}, {{"methyl", {methyl7.get()}}}};
    EXPECT_EQ(ThrownCode([&] { tricarboxylate.CheckOutFrontEsterLocants(apart); }), 1234);
    // Each word once: the words are counted against the acid groups.
    const Groups once = {{{"ethyl", {ethyl0.get()}}}, {{"methyl", {methyl7.get()}}}};
    EXPECT_EQ(ThrownCode([&] { tricarboxylate.CheckOutFrontEsterLocants(once); }), -1);
    // One kind of word alone names every ester group.
    const Groups alone = {{{"ethyl", {ethyl0.get(), ethyl11.get()}}}};
    EXPECT_EQ(ThrownCode([&] { tricarboxylate.CheckOutFrontEsterLocants(alone); }), -1);

    // Phosphoric acid: two ethyls on oxygens of the one phosphorus beside a methyl need none.
    auto phosphoric = Smiles("OP(=O)(O)O");
    SNOutFrontProbe phosphate(*phosphoric, phosphoric.get(), nullptr);
    const auto ethylA = word({0}), ethylB = word({3}), methyl = word({4});
    const Groups together = {{{"ethyl", {ethylA.get(), ethylB.get()}}}, {{"methyl", {methyl.get()}}}};
    EXPECT_EQ(ThrownCode([&] { phosphate.CheckOutFrontEsterLocants(together); }), -1);

    // The ester road cites the locants that "diethyl methyl propane-1,1,3-tricarboxylate" would
    // leave out.
    EXPECT_EQ(Name("CCOC(=O)C(CCC(=O)OC)C(=O)OCC"), "1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate");
    const snkit::NameCase named[] = {
        {"CCOC(=O)CCC(=O)OC", "ethyl methyl butanedioate"},
        {"Clc1ccccc1OP(=O)(Oc1ccccc1)Oc1ccccc1", "2-chlorophenyl diphenyl phosphate"},
        {"CCOC(=O)C(CCC(=O)OCC)C(=O)OCC", "triethyl propane-1,1,3-tricarboxylate"},
    };
    Expect(named);
}

}  // namespace

// Counted with the engine's own options.
class SNObjectWithEngineOptionsTest : public snkit::AssembledNames { };

TEST_F(SNObjectWithEngineOptionsTest, WithAndWithoutThePrincipalGroups)
{
    struct CountCase {
        const char* smiles;
        int onParent;
        int withPrincipalGroups;
        int inTree;
    };
    // The groups on an amine's nitrogen belong to its principal group: counted only when asked.
    // The tree count climbs into the substituents; a retained prefix has none below it.
    const CountCase cases[] = {
        {"CCN(C)C", 0, 2, 0},
        {"CNCCCCNC", 0, 2, 0},
        {"CNCC(Cl)CCNC", 1, 3, 1},
        {"CN(C)C1=CC=C(C=C1)C1=CC=C(Cl)C=C1", 1, 3, 1},
        {"CNC1=CC=C(C=C1)C(C)(C)C", 1, 2, 1},
        {"CNC1=CC=C(CCCCl)C=C1", 1, 2, 2},
    };
    for (const CountCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
        ASSERT_EQ(name.rfind("%", 0), std::string::npos) << c.smiles;
        EXPECT_EQ(named.GetSubstituentCount(false), c.onParent) << c.smiles << " named " << name;
        EXPECT_EQ(named.GetSubstituentCount(true), c.withPrincipalGroups) << c.smiles << " named " << name;
        EXPECT_EQ(named.CountSubstituentsBelow(), c.inTree) << c.smiles << " named " << name;
    }
    // The principal atoms counted whole, and off the chain with the groups on them.
    const std::pair<const char*, std::pair<int, int>> principal[] = {
        {"CCN(C)C", {1, 3}},
        {"CCCC(=O)O", {2, 2}},
        {"CCCC", {0, 0}},
    };
    for (const auto& [smiles, counts] : principal) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_EQ(named.GetPrincipalAtomCount(), counts.first) << smiles;
        EXPECT_EQ(named.CountPrincipalAtoms(), counts.second) << smiles;
    }
    // Asked before naming, the parent finds its substituents first.
    auto mol = Smiles("CCC(C)CC");
    SNNamedObject fresh(*mol, mol.get(), nullptr);
    fresh.Initialize();
    EXPECT_EQ(fresh.GetSubstituentCount(false), 1);
}

TEST_F(SNAssemblyRulesTest, SkeletalReplacementIsAskedOfTheObject)
{
    // A parent built for the object takes its answer; a second attempt starts without it.
    auto mol = Smiles("C1CCOCC1");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_FALSE(named.UseSkeletalReplacement());
    EXPECT_TRUE(named.UseSkeletalReplacement(true));
    named.Initialize();
    EXPECT_TRUE(named.GetParentBaseChain().UseSkeletalReplacement());
    named.Destroy(true);
    EXPECT_FALSE(named.UseSkeletalReplacement());
    named.Initialize();
    EXPECT_FALSE(named.GetParentBaseChain().UseSkeletalReplacement());
    // The answer of a substituent's own enhanced-stereo name is empty: its centres are the whole
    // name's to cite.
    auto ethanol = Smiles("CCO");
    SNNamedObject root(*ethanol, ethanol.get(), nullptr);
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "ethanol");
    auto carbon = Smiles("C");
    auto methyl = MethylOn(root, *carbon);
    EXPECT_EQ(methyl->GetStructureNameWithEnhancedStereo(false, nullptr, nullptr), "");
}

TEST_F(SNObjectWithEngineOptionsTest, ASecondAttemptChoosesTheSameParent)
{
    // Reset for a second attempt, the object keeps its molecule and chooses the same parent and
    // numbering again; the switches a naming sets are back at their defaults.
    for (const char* smiles : {"CCC(C)CC(=O)O", "CC1=CC=NC=C1Cl", "C1CC2(C1)CCOC2"}) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::string first = named.GetStructureName(false, nullptr, nullptr, nullptr);
        ASSERT_EQ(first.rfind("%", 0), std::string::npos) << smiles;
        const vrSet chain = named.GetParentBaseChain().GetChainAtoms();
        const std::vector<std::string> locants = ChainLocants(named);
        named.UseAnalogInfix(false);
        named.Destroy(true);
        EXPECT_FALSE(named.IsInitialized()) << smiles;
        EXPECT_FALSE(named.IsNamed()) << smiles;
        EXPECT_TRUE(named.UseAnalogInfix()) << smiles;
        EXPECT_EQ(named.GetNumAtoms(), 0) << smiles;
        EXPECT_EQ(named.GetMolecule().GetNA(), mol->GetNA()) << smiles;
        EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), first) << smiles;
        EXPECT_EQ(named.GetParentBaseChain().GetChainAtoms(), chain) << smiles;
        EXPECT_EQ(ChainLocants(named), locants) << smiles;
    }
}

TEST_F(SNObjectWithEngineOptionsTest, AMultipliedParentCountsEachUnit)
{
    // Two units of four chain atoms; the chloro on the first unit stands for both units', the
    // sulfanediyl between them is counted once, and each unit's hydroxy oxygen counts.
    auto mol = Smiles("CC(Cl)C(O)CSCC(O)C(C)Cl");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "1,1'-sulfanediylbis(3-chlorobutan-2-ol)");
    ASSERT_EQ(named.GetParentBaseChain().GetDuplicateChains().size(), 1u);
    EXPECT_EQ(named.GetNumAtoms(), 4);
    EXPECT_EQ(named.GetAtoms().Count(), 8);
    EXPECT_EQ(named.CountSubstituentAtoms(), 3);
    EXPECT_EQ(named.CountPrincipalAtoms(), 2);
    EXPECT_EQ(named.GetAtomCount(), mol->GetNA());
}

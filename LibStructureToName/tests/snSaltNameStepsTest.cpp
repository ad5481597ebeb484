// The salt name of the named object: which molecules it names and which it leaves to the other
// roads, the refusals of its steps, and the adduct form's metal-like and boron components.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include "vrAdj.h"
#include "vrMoleculeProperty.h"

#include <string>
#include <utility>

namespace {

using snkit::Smiles;
using snkit::ThrownCode;

class SNSaltNameStepsTest : public snkit::AssembledNames {
protected:
    static std::string SaltName(const std::string& smiles)
    {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        return named.GetSaltName();
    }
};

TEST_F(SNSaltNameStepsTest, NamesSeveralFragmentsAndLeavesTheRestToTheOtherRoads)
{
    // One fragment is no salt.
    EXPECT_EQ(SaltName("CCO"), "");
    EXPECT_EQ(SaltName("CC(=O)[O-].[Na+]"), "sodium acetate");
    EXPECT_EQ(SaltName("CCO.O"), "ethanol hydrate");
    EXPECT_EQ(SaltName("[Na+].[Cl-]"), "sodium chloride");
    EXPECT_EQ(SaltName("CC(=O)[O-].CC(=O)[O-].[Ca+2]"), "calcium acetate");
    // The full-name assembly asks for the salt name first and keeps it.
    auto mol = Smiles("CCN.Cl");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "ethanamine hydrochloride");
    EXPECT_EQ(Name("c1ccncc1.Cl"), "pyridine hydrochloride");
}

// Salts of ions alone: each ion by its ion name, the cation then the anion; balanced, one
// structure on a side takes no multiplier.
TEST_F(SNSaltNameStepsTest, IonTextsOfBalancedSalts)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    const Case cases[] = {
        {"C[NH3+].CS(=O)(=O)[O-]", "methanaminium methanesulfonate"},
        {"[Ca+2].ClCC(=O)[O-].ClCC(=O)[O-]", "calcium 2-chloroethanoate"},
        {"[Zn+2].CC[O-].CC[O-]", "zinc(II) ethanolate"},
        // A lone ion of charge one counted beside a counter-ion of several atoms says its count;
        // beside lone ions it does not.
        {"[Na+].[Na+].[O-]C(=O)CCC([O-])=O", "disodium succinate"},
        {"[NH3+]CC[NH3+].[Cl-].[Cl-]", "ethane-1,2-diaminium dichloride"},
        {"[Al+3].[Al+3].[O-]C(=O)CCC([O-])=O.[O-]C(=O)CCC([O-])=O.[O-]C(=O)CCC([O-])=O", "aluminium(III) succinate"},
        // Several cation structures take their counts.
        {"[Li+].[Na+].[O-]C(=O)CCC([O-])=O", "lithium sodium succinate"},
        {"[K+].[Na+].[Na+].[O-]C(=O)CC(O)(CC([O-])=O)C([O-])=O",
         "potassium disodium 2-hydroxypropane-1,2,3-tricarboxylate"},
        {"[C-]#[N+][O-].[Tl+]", "thallium(I) fulminate"},
        // Several organic cation structures: the anion says its count, without which the reader
        // does not balance it; a multiplied hydrogen anion's word is enclosed.
        {"CC[NH3+].C[NH3+].CC(=O)[O-].CC(=O)[O-]", "ethanaminium methanaminium diacetate"},
        {"CC[NH3+].C[NH3+].OC(=O)CCC(=O)[O-].OC(=O)CCC(=O)[O-]", "ethanaminium methanaminium bis(hydrogen succinate)"},
        {"[NH4+].[Na+].CC(=O)[O-].CC(=O)[O-]", "ammonium sodium acetate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaltName(c.smiles), c.name) << c.smiles;
    // A carboxylate drawn beside a sulfo group takes the acid-derivative road's word, which the
    // anion alone does not reach (the road names the engine's prepared molecule).
    EXPECT_EQ(Name("O=C([O-])c1ccc(S(=O)(=O)O)cc1.O=C([O-])c1ccc(S(=O)(=O)O)cc1.[Ca+2]"), "calcium 4-sulfobenzoate");
    ExpectReadBack({"[Na+].[Na+].[O-]C(=O)CCC([O-])=O", "[NH3+]CC[NH3+].[Cl-].[Cl-]",
                    "[K+].[Na+].[Na+].[O-]C(=O)CC(O)(CC([O-])=O)C([O-])=O", "[C-]#[N+][O-].[Tl+]",
                    "O=C([O-])c1ccc(S(=O)(=O)O)cc1.O=C([O-])c1ccc(S(=O)(=O)O)cc1.[Ca+2]",
                    "CC[NH3+].C[NH3+].CC(=O)[O-].CC(=O)[O-]", "CC[NH3+].C[NH3+].OC(=O)CCC(=O)[O-].OC(=O)CCC(=O)[O-]",
                    "[NH4+].[Na+].CC(=O)[O-].CC(=O)[O-]"});
}

// The NH2- anion is "azanide"; an amine's anion beside a metal takes its carbon and silyl groups
// as prefixes of that word. A group of other atoms is left to the other roads, which refuse it.
TEST_F(SNSaltNameStepsTest, AzanideAnionsByTheirGroups)
{
    const snkit::NameCase cases[] = {
        {"[Na+].[NH2-]", "sodium azanide"},
        {"[Li+].CC(C)[N-]C(C)C", "lithium diisopropylazanide"},
        {"[Li+].C[Si](C)(C)[N-][Si](C)(C)C", "lithium bis(trimethylsilyl)azanide"},
        {"[Li+].CC[N-]C", "lithium ethyl(methyl)azanide"},
        {"[Li+].C1=CC=C(C=C1)[NH-]", "lithium phenylazanide"},
        {"[Mg+2].CC(C)[N-]C(C)C.CC(C)[N-]C(C)C", "magnesium diisopropylazanide"},
        // The azanide word states its charge, as an alcoholate's does, beside other anions.
        {"[Mg+2].CC(C)[N-]C(C)C.[Cl-]", "magnesium chloride diisopropylazanide"},
        {"C[Si](C)(C)[N-][Si](C)(C)C.C[Si](C)(C)[N-][Si](C)(C)C.[Br-].[Sm+3]",
         "samarium(III) bis(bis(trimethylsilyl)azanide) bromide"},
    };
    for (const snkit::NameCase& c : cases)
        EXPECT_EQ(SaltName(c.smiles), c.name) << c.smiles;
    ExpectReadBack({"[Na+].[NH2-]", "[Li+].CC(C)[N-]C(C)C", "[Li+].C[Si](C)(C)[N-][Si](C)(C)C", "[Li+].CC[N-]C",
                    "[Li+].c1ccccc1[NH-]", "[Mg+2].CC(C)[N-]C(C)C.CC(C)[N-]C(C)C", "[Mg+2].CC(C)[N-]C(C)C.[Cl-]",
                    "C[Si](C)(C)[N-][Si](C)(C)C.C[Si](C)(C)[N-][Si](C)(C)C.[Br-].[Sm+3]"});
    EXPECT_EQ(Name("[Li+].COCC[N-]C"), snkit::Refused("an anionic nitrogen here"));
}

// Salts whose words would not read back as drawn are refused by the steps, saying why: unbalanced
// charges beside a word that does not state its charge or beside a metal with its ligands, two
// anion structures (whose words the reader takes as one anion) and copies of one salt drawn
// apart (whose words tell the ratio only). No other road names them.
TEST_F(SNSaltNameStepsTest, SaltsWhoseWordsWouldNotReadBackAreRefusedSayingWhy)
{
    const std::string unbalanced =
        "ions whose charges do not balance beside an ion whose word does not state its charge";
    const std::string severalAnions = "anions of several kinds beside an ion whose word does not state its charge";
    const std::string copies = "counted or repeated units in this form";
    const std::pair<const char*, std::string> cases[] = {
        {"CC(=O)[O-].[Na+].[Na+]", unbalanced},
        {"C[NH3+].[Cl-].[Cl-]", unbalanced},
        {"N[Co+3](N)(N)(N)(N)N.[O-][N+]([O-])=O",
         "ions whose charges do not balance beside a metal cation with its ligands"},
        {"[Ca+2].CC(=O)[O-].CCC(=O)[O-]", severalAnions},
        {"CC(=O)[O-].[Na+].[K+].[Cl-]", severalAnions},
        {"[Na+].[Na+].CC([O-])=O.CC([O-])=O", copies},
        {"C[NH3+].C[NH3+].[Cl-].[Cl-]", copies},
    };
    for (const auto& [smiles, why] : cases)
        EXPECT_EQ(Name(smiles), snkit::Refused(why)) << smiles;
}

// One lone cation counted once whose word states an oxidation state of the list drops it where
// the charges balance, the anion's count saying the ratio; an element that is no metal would then
// name its covalent compound, and such a salt is refused. "aluminium(III)" is not on the list
// (spelt "aluminum" there) and keeps its word.
TEST_F(SNSaltNameStepsTest, OxidationStatesTheCountedAnionMakesPlain)
{
    const snkit::NameCase cases[] = {
        {"[Ga+3].[Cl-].[Cl-].[Cl-]", "gallium trichloride"},
        {"[Ga+3].CC(=O)[O-].CC(=O)[O-].CC(=O)[O-]", "gallium triacetate"},
        {"[Ga+3].[O-]P([O-])([O-])=O", "gallium phosphate"},
        // Two cations: the list is not searched.
        {"[Ga+3].[Ga+3].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O", "gallium(III) sulfate"},
        {"[Al+3].[Cl-].[Cl-].[Cl-]", "aluminium(III) chloride"},
    };
    Expect(cases);
    ExpectReadBack(
        {"[Ga+3].[Cl-].[Cl-].[Cl-]", "[Ga+3].CC(=O)[O-].CC(=O)[O-].CC(=O)[O-]", "[Ga+3].[O-]P([O-])([O-])=O"});
    // "boron trichloride" and "silicon tetrachloride" would be read as the covalent molecules.
    EXPECT_EQ(Name("[B+3].[Cl-].[Cl-].[Cl-]"),
              snkit::Refused("a lone boron cation, whose salt name reads as its covalent compound"));
    EXPECT_EQ(Name("[Si+4].[Cl-].[Cl-].[Cl-].[Cl-]"),
              snkit::Refused("a lone silicon cation, whose salt name reads as its covalent compound"));
}

// An oxide or sulfide of carbon or a chalcogen, or an oxide of silicon or germanium, drawn
// covalently reaches the salt steps as ions: the plain word then names what was drawn, and reads
// back so. A sulfide of silicon or germanium has no such word and stays refused.
TEST_F(SNSaltNameStepsTest, CovalentOxidesOfCarbonAndTheChalcogensNameWhatWasDrawn)
{
    const snkit::NameCase cases[] = {
        {"O=C=O", "carbon dioxide"},     {"S=C=S", "carbon disulfide"},     {"O=C=S", "carbon oxide sulfide"},
        {"O=S=O", "sulfur dioxide"},     {"O=S(=O)=O", "sulfur trioxide"},  {"O=[Se]=O", "selenium dioxide"},
        {"O=[Si]=O", "silicon dioxide"}, {"O=[Ge]=O", "germanium dioxide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C=O", "S=C=S", "O=C=S", "O=S=O", "O=S(=O)=O", "O=[Se]=O", "O=[Si]=O", "O=[Ge]=O"});
    for (const char* smiles : {"S=[Si]=S", "S=[Ge]=S"})
        EXPECT_NE(Name(smiles).find("a covalent oxide or sulfide of "), std::string::npos) << smiles;
    EXPECT_EQ(Name("[C+4].[O-2].[O-2]"),
              snkit::Refused("a lone carbon cation, whose salt name reads as its covalent compound"));
}

// A salt whose labels all lie in its one anion, on carbon or hydrogen, cites them in the anion's
// word, which the reader takes with it; labels on a cation's or a lone ion's word, or on an
// anion's oxygen, are not read back so and stay refused.
TEST_F(SNSaltNameStepsTest, LabelsInTheAnionsWord)
{
    const snkit::NameCase cases[] = {
        {"[2H]C([2H])([2H])C(=O)[O-].[Na+]", "sodium acetate-2,2,2-<i>d</i><sub>3</sub>"},
        {"[13CH3]C(=O)[O-].[Na+]", "sodium acetate-2-<sup>13</sup><i>C</i>"},
        // The one uncharged component's word cites its labels by its own naming.
        {"[2H]C([2H])([2H])O.O", "methan-<i>d</i><sub>3</sub>-ol hydrate"},
        {"[2H]C([2H])([2H])c1ccncc1.Cl", "4-(methyl-<i>d</i><sub>3</sub>)pyridine hydrochloride"},
        // A lone cation's labelled hydrogens follow its element word.
        {"[N+]([2H])([2H])([2H])[2H].[Cl-]", "ammonium-<i>d</i><sub>4</sub> chloride"},
    };
    Expect(cases);
    ExpectReadBack({"[2H]C([2H])([2H])C(=O)[O-].[Na+]", "[13CH3]C(=O)[O-].[Na+]",
                    "[2H]c1c([2H])c([2H])c(C(=O)[O-])c([2H])c1[2H].[Na+]", "[2H]C([2H])([2H])O.O", "CC([2H])([2H])O.O",
                    "[2H]C([2H])([2H])c1ccncc1.Cl", "OC[13C@H]1OC(O)C(O)C(O)C1O.O", "[N+]([2H])([2H])([2H])[2H].[Cl-]",
                    "[N+]([2H])([2H])([2H])[2H].[O-]S(=O)(=O)[O-].[Na+]"});
    for (const char* smiles : {"C[15NH3+].[Cl-]", "[N+]([2H])([2H])([2H])C.[Cl-]", "[Na+].[37Cl-]",
                               "CC(=O)[18O-].[Na+]", "[2H]C([2H])([2H])C(=O)[O-].[2H]C([2H])([2H])C(=O)[O-].[Ca+2]"})
        EXPECT_NE(Name(smiles).find("This structure cannot be named yet: an isotope label "), std::string::npos)
            << smiles;
}

// A carbamate in a salt's anion is a prefix of the anion's senior group: the carboxylate's, the
// sulfonate's ("sodium 2-((ethoxycarbonyl)amino)ethane-1-sulfonate"); beside a counter-ion it
// leaves the molecule to the salt steps and the roads after it, which say what stops the name.
TEST_F(SNSaltNameStepsTest, CarbamatesInSaltAnions)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)NCC(=O)[O-].[Na+]", "sodium <i>N</i>-(ethoxycarbonyl)glycinate"},
        {"CCOC(=O)NCCS(=O)(=O)[O-].[Na+]", "sodium 2-((ethoxycarbonyl)amino)ethane-1-sulfonate"},
        {"CCOC(=O)Nc1ccc(cc1)S(=O)(=O)[O-].[Na+]", "sodium 4-((ethoxycarbonyl)amino)benzene-1-sulfonate"},
        {"CCOC(=O)NCCS(=O)(=O)[O-]", "2-((ethoxycarbonyl)amino)ethane-1-sulfonate"},
    };
    Expect(cases);
    // A phosphate diester's anion outranks the carbamate in its ester group, an amino prefix there.
    EXPECT_EQ(Name("CCCCCCCCCCCC(=O)OC[C@H](COP(=O)([O-])OCCNC(=O)OCCOC)OC(=O)CCCCCCCCCCC.[Na+]"),
              "(<i>R</i>)-sodium 2,3-bis(dodecanoyloxy)propyl 2-(((2-methoxyethoxy)carbonyl)amino)ethyl phosphate");
    ExpectReadBack(
        {"CCOC(=O)NCC(=O)[O-].[Na+]", "CCOC(=O)NCCS(=O)(=O)[O-].[Na+]", "CCOC(=O)Nc1ccc(cc1)S(=O)(=O)[O-].[Na+]"});
}

// A salt named without its one stereo element cites it before the word of the component that
// holds it, where that word ends the name; before another anion's word it stays in front.
TEST_F(SNSaltNameStepsTest, LoneDescriptorStandsBeforeItsComponent)
{
    EXPECT_EQ(Name("C/C=C/CCOS(=O)(=O)[O-].[Na+]"), "sodium (<i>E</i>)-pent-3-en-1-yl sulfate");
    EXPECT_EQ(Name("OC(=O)C[C@](O)(CC([O-])=O)C(O)=O.[Na+]"),
              "sodium dihydrogen (<i>R</i>)-2-hydroxypropane-1,2,3-tricarboxylate");
    EXPECT_EQ(Name("C/C=C(/[C@H](C)OC)\\[O-].[Cl-].[Cl-].[Cl-].[Ti+4]").rfind("(<i>S</i>,<i>Z</i>)-titanium(IV) ", 0),
              0u);
}

TEST_F(SNSaltNameStepsTest, StepsRefuseWhatTheyCannotName)
{
    struct Refusal {
        const char* smiles;
        int code;
    };
    const Refusal cases[] = {
        // An anion of halogen atoms alone, beside a cation and beside a neutral molecule.
        {"[K+].I[I-]I", 1002},
        {"CCN.[NH4+].I[I-]I", 1002},
        // Dihydrogen beside another molecule has no addend word.
        {"CCO.[H][H]", 1118},
        // Ions beside a molecule that is no addend.
        {"CCO.[Na+].[Cl-]", 1214},
    };
    for (const Refusal& c : cases)
        EXPECT_EQ(ThrownCode([&] { SaltName(c.smiles); }), c.code) << c.smiles;
    // A counted fragment: a half count takes "hemi", any other fraction has no multiplier word.
    auto counted = [](double count) {
        auto mol = Smiles("CCO.O");
        auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
        vrSet water(mol->GetNA());
        water.SetMem(3);
        group->SetAtoms(water);
        group->SetCount(count);
        mol->AddProperty(group);
        mol->Modified();
        SNNamedObject named(*mol, mol.get(), nullptr);
        return named.GetSaltName();
    };
    EXPECT_EQ(counted(0.5), "ethanol hemihydrate");
    EXPECT_EQ(ThrownCode([&] { counted(0.3); }), 1010);
}

// The salt's amino-acid count is what this naming's parts count: what an earlier naming of the
// object left is not added to, and a naming that fails leaves none.
TEST_F(SNSaltNameStepsTest, EachNamingCountsItsPartsAfresh)
{
    auto salt = Smiles("CCN.Cl");
    SNNamedObject named(*salt, salt.get(), nullptr);
    named.AddAminoAcidCount(2);
    EXPECT_EQ(named.GetSaltName(), "ethanamine hydrochloride");
    EXPECT_EQ(named.GetAminoAcidCount(), 0);
    EXPECT_EQ(named.GetSaltName(), "ethanamine hydrochloride");
    EXPECT_EQ(named.GetAminoAcidCount(), 0);
    auto refused = Smiles("CCO.[Na+].[Cl-]");
    SNNamedObject failing(*refused, refused.get(), nullptr);
    failing.AddAminoAcidCount(2);
    EXPECT_EQ(ThrownCode([&] { failing.GetSaltName(); }), 1214);
    EXPECT_EQ(failing.GetAminoAcidCount(), 0);
}

// Each component reports its peptide bonds and its amino acids to the salt's object: the first
// pass names a dipeptide systematically and counts none, the peptide pass by its residues; an
// amino acid named by its retained name counts one in either pass.
TEST_F(SNSaltNameStepsTest, ComponentsReportTheirPeptidesAndAminoAcids)
{
    struct Pass {
        const char* smiles;
        bool peptideMode;
        const char* name;
        bool peptides;
        int aminoAcids;
    };
    const Pass passes[] = {
        {"NCC(=O)NCC(=O)O.Cl", false, "2-(glycylamino)ethanoic acid hydrochloride", true, 0},
        {"NCC(=O)NCC(=O)O.Cl", true, "glycylglycine hydrochloride", true, 2},
        {"NCC(=O)O.Cl", false, "glycine hydrochloride", false, 1},
        {"NCC(=O)O.Cl", true, "glycine hydrochloride", false, 1},
    };
    for (const Pass& pass : passes) {
        auto salt = Smiles(pass.smiles);
        SNNamedObject named(*salt, salt.get(), nullptr);
        bTryToFindPeptides = pass.peptideMode;
        std::string name;
        try {
            name = named.GetSaltName();
        } catch (...) {
            bTryToFindPeptides = false;
            throw;
        }
        bTryToFindPeptides = false;
        EXPECT_EQ(name, pass.name);
        EXPECT_EQ(named.ArePeptidesFound(), pass.peptides) << pass.smiles;
        EXPECT_EQ(named.GetAminoAcidCount(), pass.aminoAcids) << pass.smiles << " " << pass.peptideMode;
    }
    // The engine keeps the peptide pass's name where it counts residues.
    EXPECT_EQ(Name("NCC(=O)NCC(=O)O.Cl"), "glycylglycine hydrochloride");
    EXPECT_EQ(Name("C[C@H](N)C(=O)N[C@@H](C)C(=O)O.Cl"), "<i>L</i>-alanyl-<i>L</i>-alanine hydrochloride");
}

// A ring's nitrogen anion beside a metal is the ring's name with "ide" at the nitrogen; a mancude
// ring cites the hydrogen the nitrogen gave up as its indicated hydrogen, other groups on the
// ring stand as prefixes. An amine's anion outside rings keeps its azanide word.
TEST_F(SNSaltNameStepsTest, RingNitrogenAnionsTakeTheRingsNameWithIde)
{
    const snkit::NameCase cases[] = {
        {"[K+].C1CCCC[N-]1", "potassium piperidin-1-ide"},
        {"[Li+].C1CC[N-]C1", "lithium pyrrolidin-1-ide"},
        {"[Na+].C1COCC[N-]1", "sodium morpholin-4-ide"},
        {"[Li+].CC1(C)CCCC(C)(C)[N-]1", "lithium 2,2,6,6-tetramethylpiperidin-1-ide"},
        {"[Na+].c1cnc[n-]1", "sodium 1<i>H</i>-imidazol-1-ide"},
        {"[Na+].Cc1cc(C)[n-]n1", "sodium 3,5-dimethyl-1<i>H</i>-pyrazol-1-ide"},
        {"[Na+].c1nc[n-]n1", "sodium 1<i>H</i>-1,2,4-triazol-1-ide"},
        {"[Na+].c1ccc2[n-]ccc2c1", "sodium 1<i>H</i>-indol-1-ide"},
        {"[K+].c1ccc2[n-]c3ccccc3c2c1", "potassium 9<i>H</i>-carbazol-9-ide"},
        {"[K+].O=C1CCC(=O)[N-]1", "potassium 2,5-dioxopyrrolidin-1-ide"},
        {"[K+].O=C1[N-]C(=O)c2ccccc12", "potassium 1,3-dioxoisoindolin-2-ide"},
        {"[Na+].O=C1[N-]C(=O)C(N1)(c1ccccc1)c1ccccc1", "sodium 2,5-dioxo-4,4-diphenylimidazolidin-1-ide"},
        // In a partly hydrogenated ring the anion's place is cited with the other saturated
        // places, as the hydride's NH it gave up.
        {"[Na+].O=C1[N-]S(=O)(=O)c2ccccc12", "sodium 3-oxo-2,3-dihydrobenzo[<i>d</i>]isothiazol-2-ide 1,1-dioxide"},
        {"[Na+].O=c1[n-]c(=O)c2ccccc2[nH]1", "sodium 2,4-dioxo-1,2,3,4-tetrahydroquinazolin-3-ide"},
        {"[Na+].CC1=CC(=O)[N-]C(=O)N1", "sodium 4-methyl-2,6-dioxo-1,2,3,6-tetrahydropyrimidin-1-ide"},
        {"[Na+].Cn1c(=O)c2[n-]cnc2n(C)c1=O", "sodium 1,3-dimethyl-2,6-dioxo-2,3,6,7-tetrahydro-1<i>H</i>-purin-7-ide"},
        {"[K+].c1ccc(cc1)-c1nn[n-]n1", "potassium 5-phenyl-2<i>H</i>-tetrazol-2-ide"},
        {"[Li+].CC(C)[N-]C(C)C", "lithium diisopropylazanide"},
    };
    Expect(cases);
    ExpectReadBack({"[K+].C1CCCC[N-]1", "[Li+].C1CC[N-]C1", "[Na+].C1COCC[N-]1", "[Na+].c1cnc[n-]1",
                    "[Na+].Cc1cc(C)[n-]n1", "[Na+].c1nc[n-]n1", "[Na+].c1ccc2[n-]ccc2c1", "[K+].c1ccc2[n-]c3ccccc3c2c1",
                    "[K+].O=C1CCC(=O)[N-]1", "[K+].O=C1[N-]C(=O)c2ccccc12", "[Na+].O=C1[N-]S(=O)(=O)c2ccccc12",
                    "[Na+].O=c1[n-]c(=O)c2ccccc2[nH]1", "[Na+].O=C1[N-]C(=O)C(N1)(c1ccccc1)c1ccccc1",
                    "[K+].c1ccc(cc1)-c1nn[n-]n1", "[Na+].COc1ccc2[n-]c(nc2c1)S(=O)Cc1ncc(C)c(OC)c1C",
                    "C[n+]1ccc(cc1)-c1nnn[n-]1", "[Na+].CC1=CC(=O)[N-]C(=O)N1", "[Na+].Cn1c(=O)c2[n-]cnc2n(C)c1=O"});
}

TEST_F(SNSaltNameStepsTest, BaseCountedTwiceBesideOneAcidTakesTheHalfCount)
{
    // One pyridine fragment counted twice is the two fragments drawn apart.
    auto mol = Smiles("C1=CC=NC=C1.OS(=O)(=O)O");
    auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    vrSet pyridine(mol->GetNA());
    for (int a = 0; a < 6; ++a)
        pyridine.SetMem(a);
    group->SetAtoms(pyridine);
    group->SetCount(2);
    mol->AddProperty(group);
    mol->Modified();
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(named.GetSaltName(), "pyridine hemisulfate");
}

// Counts in halves beside the words that state whole counts: the adduct's ratio is written in
// whole numbers, doubled ("(4:3)" for two to one and a half), and a count that no multiplier word
// states ("dihydrate" for two and a half) is refused.
TEST_F(SNSaltNameStepsTest, HalfCountsTakeTheWordsTheirRatioNeeds)
{
    // Fragments by their place in the SMILES, each with its count.
    auto counted = [](const char* smiles, std::initializer_list<std::pair<int, double>> counts) {
        auto mol = Smiles(smiles);
        for (const auto& [fragment, count] : counts) {
            auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
            group->SetAtoms(mol->GetAdjInfo()->GetAtomsInFrag(fragment));
            group->SetCount(count);
            mol->AddProperty(group);
        }
        mol->Modified();
        SNNamedObject named(*mol, mol.get(), nullptr);
        return named.GetSaltName();
    };
    EXPECT_EQ(counted("C1=CC=NC=C1.OS(=O)(=O)O", {{0, 2}, {1, 1.5}}), "pyridine compound with sulfuric acid (4:3)");
    EXPECT_EQ(counted("CCO.CO", {{0, 0.5}}), "ethanol compound with methanol (1:2)");
    std::string refusal;
    try {
        counted("CCO.O", {{1, 2.5}});
    } catch (const SNException& e) {
        refusal = e.m_text;
    }
    EXPECT_NE(refusal.find("counted or repeated units in this form"), std::string::npos) << refusal;
}

TEST_F(SNSaltNameStepsTest, MetalLikeComponentsJoinOnlyEachOther)
{
    // A metal-bearing molecule beside an organic one is no adduct of the two (the name was not
    // read back); boron complexes with a name of their own keep the adduct form, which reads back.
    EXPECT_EQ(ThrownCode([&] { SaltName("CC[Pb](CC)(CC)CC.CCO"); }), 1214);
    ExpectReadBack({"FB(F)F.CCOCC", "CCCCB(CCCC)CCCC.CCO", "[BH3].C1CCOC1"});
    EXPECT_EQ(Name("FB(F)F.CCOCC"), "ethoxyethane compound with trifluoroborane (1:1)");
}

TEST_F(SNSaltNameStepsTest, AnionsWithFreeAcidGroupsCiteTheirHydrogens)
{
    // The free carboxy groups are hydrogens before the word of the whole anion; the cations take
    // their count as in the other salts ("disodium succinate").
    const snkit::NameCase cases[] = {
        {"OC(=O)CCC(=O)[O-].[Na+]", "sodium hydrogen succinate"},
        {"OC(=O)CC(O)(CC(=O)[O-])C(=O)[O-].[K+].[K+]", "dipotassium hydrogen 2-hydroxypropane-1,2,3-tricarboxylate"},
        {"OC(=O)CC(O)(CC(=O)O)C(=O)[O-].[K+]", "potassium dihydrogen 2-hydroxypropane-1,2,3-tricarboxylate"},
        {"OC(=O)CCC(=O)[O-].[NH4+]", "ammonium hydrogen succinate"},
        {"C[C@H](C(=O)O)CC(=O)[O-].[Na+]", "sodium hydrogen (<i>S</i>)-2-methylbutanedioate"},
        {"OC(=O)CCC(=O)[O-].[Na+].O", "sodium hydrogen succinate hydrate"},
        {"N[C@@H](CCC(=O)O)C(=O)[O-].[Na+]", "sodium hydrogen <i>L</i>-glutamate"},
        {"OS(=O)(=O)c1ccc(cc1)S(=O)(=O)[O-].[Na+]", "sodium hydrogen benzene-1,4-disulfonate"},
        // Beside an organic cation and a metal of charge two the word is the anion's in the other
        // salt forms, which cite no multipliers where the charges balance.
        {"OC(=O)CCC(=O)[O-].C[NH3+]", "methanaminium hydrogen succinate"},
        {"OC(=O)CC(=O)[O-].OC(=O)CC(=O)[O-].[Ca+2]", "calcium hydrogen malonate"},
    };
    Expect(cases);
    // The name leaves open which carboxy group keeps its hydrogen (as the standard InChI does):
    // read back, the molecules are compared as drawn where the reader's choice is the drawn one.
    ExpectReadBack({"OC(=O)CCC(=O)[O-].[Na+]", "OS(=O)(=O)c1ccc(cc1)S(=O)(=O)[O-].[Na+]",
                    "OC(=O)c1ccccc1C(=O)[O-].[K+]", "OC(=O)CC(O)(CC(=O)[O-])C(=O)[O-].[K+].[K+]",
                    "C[C@H](C(=O)O)CC(=O)[O-].[Na+]", "OC(=O)C(=O)[O-].[Li+]", "OC(=O)CCC(=O)[O-].C[NH3+]",
                    "OC(=O)CC(=O)[O-].OC(=O)CC(=O)[O-].[Ca+2]"});
    // A free acid group of another kind leaves the salt to the other roads.
    EXPECT_EQ(SaltName("OP(=O)(O)c1ccc(C(=O)[O-])cc1.[Na+]"), "");
}

}  // namespace

// Structures of several components as a chemist draws them (a molecule beside water, a hydrogen
// halide, hydrogen sulfide or ammonia, also two or three of it beside one or two; acids beside
// bases in ratios 1:1, 1:2 and 2:1; the same salts drawn as ions; metal salts and their hydrates;
// adducts of neutral molecules): each name is the one expected, and the name reader gives the
// structure back from it.

#include "snTestKit.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The structure, its name, and the structure the name reads back to when it is not the one drawn
// (the salt word gives the ions).
struct ComponentsCase {
    const char* smiles;
    const char* name;
    const char* readBack = nullptr;
};

class SNComponentsReadBackTest : public snkit::AssembledNames {
protected:
    static void ExpectNamesReadBack(const ComponentsCase* begin, const ComponentsCase* end)
    {
        NameToStruct reader;
        ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        auto canonical = [](const vrMolecule& mol) {
            return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
        };
        for (const ComponentsCase* c = begin; c != end; ++c) {
            std::string name = Name(c->smiles);
            for (const char* tag : {"<i>", "</i>"})
                for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
                    name.erase(at, std::strlen(tag));
            EXPECT_EQ(name, c->name) << c->smiles;
            std::string cleaned, message;
            bool ambiguous = false;
            std::unique_ptr<vrMolecule> mol(
                reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
            if (!mol) {
                ADD_FAILURE() << c->smiles << " as " << name << ": " << message;
                continue;
            }
            EXPECT_EQ(canonical(*mol), canonical(*snkit::Smiles(c->readBack ? c->readBack : c->smiles)))
                << c->smiles << " as " << name;
        }
    }
};

TEST_F(SNComponentsReadBackTest, NamesOfSeveralComponentsReadBack)
{
    const ComponentsCase cases[] = {
        {"CCO.O", "ethanol hydrate"},
        {"CCO.S", "ethanol compound with hydrogen sulfide (1:1)"},
        {"CCO.N", "ethanol compound with ammonia (1:1)"},
        {"CCO.Cl", "ethanol hydrochloride"},
        {"CCO.Br", "ethanol hydrobromide"},
        {"c1ccccc1.O", "benzene hydrate"},
        {"c1ccncc1.O", "pyridine hydrate"},
        {"c1ccncc1.Cl", "pyridine hydrochloride"},
        {"c1ccncc1.Br", "pyridine hydrobromide"},
        {"c1ccncc1.Cl.Cl", "pyridine dihydrochloride"},
        {"c1ccncc1.OS(=O)(=O)O", "pyridine hydrogen sulfate"},
        {"c1ccncc1.c1ccncc1.OS(=O)(=O)O", "pyridine hemisulfate"},
        {"c1ccncc1.OP(=O)(O)O", "pyridine dihydrogen phosphate"},
        {"c1ccncc1.S", "pyridine compound with hydrogen sulfide (1:1)"},
        {"c1ccncc1.N", "pyridine compound with ammonia (1:1)"},
        {"CCN.Cl", "ethanamine hydrochloride"},
        {"CCN.CC(=O)O", "ethanamine acetate"},
        {"CCN.CCN.OC(=O)C(=O)O", "ethanamine hemioxalate"},
        {"CCN.OC(=O)C(=O)O", "ethanamine compound with oxalic acid (1:1)"},
        {"CC[NH3+].[Cl-]", "ethanaminium chloride"},
        {"CC[NH3+].CC(=O)[O-]", "ethanaminium acetate"},
        {"CC[NH3+].CC[NH3+].[O-]S(=O)(=O)[O-]", "ethanaminium sulfate"},
        {"CC[NH3+].OS(=O)(=O)[O-]", "ethanaminium hydrogen sulfate"},
        {"CC(=O)[O-].[Na+]", "sodium acetate"},
        {"[Na+].[Cl-]", "sodium chloride"},
        {"[Ca+2].[Cl-].[Cl-]", "calcium chloride"},
        {"[Cu+2].[O-]S(=O)(=O)[O-]", "copper(II) sulfate"},
        {"[Fe+3].[Cl-].[Cl-].[Cl-]", "iron(III) chloride"},
        {"[Mg+2].[O-]S(=O)(=O)[O-].O.O.O.O.O.O.O", "magnesium sulfate heptahydrate"},
        {"[Cu+2].[O-]S(=O)(=O)[O-].O.O.O.O.O", "copper(II) sulfate pentahydrate"},
        {"CCO.CO", "ethanol compound with methanol (1:1)"},
        {"CCO.CCO.CO", "ethanol compound with methanol (2:1)"},
        {"c1ccccc1.Cc1ccccc1", "benzene compound with methylbenzene (1:1)"},
        {"CC(C)=O.ClC(Cl)Cl", "chloroform compound with propan-2-one (1:1)"},
        {"OCC(O)CO.O.O", "propane-1,2,3-triol dihydrate"},
        {"CC(=O)O.O", "acetic acid hydrate"},
        {"OC(=O)C(O)C(O)C(=O)O.O.O", "2,3-dihydroxybutanedioic acid dihydrate"},
        {"N.O", "ammonia hydrate"},
        {"CCO.S.S", "ethanol compound with hydrogen sulfide (1:2)"},
        {"CCO.CCO.S", "ethanol compound with hydrogen sulfide (2:1)"},
        {"c1ccccc1.S", "benzene compound with hydrogen sulfide (1:1)"},
        {"CC(=O)O.S", "acetic acid compound with hydrogen sulfide (1:1)"},
        {"CCO.[SH2]", "ethanol compound with hydrogen sulfide (1:1)"},
        {"CCO.[SeH2]", "ethanol compound with hydrogen selenide (1:1)"},
        {"CC(=O)O.N", "acetic acid, ammonia salt", "CC(=O)[O-].[NH4+]"},
        {"CC(=O)O.N.N", "acetic acid compound with ammonia (1:2)"},
        {"OC(=O)C(=O)O.N.N", "oxalic acid compound with ammonia (1:2)"},
        {"[NH4+].[Cl-]", "ammonium chloride"},
        {"[NH4+].CC(=O)[O-]", "ammonium acetate"},
        {"c1ccncc1.CC(=O)O", "pyridine acetate"},
        {"C1CCNCC1.Cl", "piperidine hydrochloride"},
        {"C[N+](C)(C)C.[Br-]", "N,N,N-trimethylmethanaminium bromide"},
        {"C[N+](C)(C)C.[I-]", "N,N,N-trimethylmethanaminium iodide"},
        {"[K+].[O-][N+](=O)[O-]", "potassium nitrate"},
        {"[Na+].[Na+].[O-]C(=O)[O-]", "sodium carbonate"},
        {"[Na+].OC(=O)[O-]", "sodium hydrogen carbonate"},
        {"[K+].[K+].[O-]S(=O)(=O)[O-]", "potassium sulfate"},
        {"[Li+].[Br-]", "lithium bromide"},
        {"[Zn+2].[Cl-].[Cl-]", "zinc(II) chloride"},
        {"[Ag+].[O-][N+](=O)[O-]", "silver(I) nitrate"},
        {"[Al+3].[Cl-].[Cl-].[Cl-]", "aluminium(III) chloride"},
        {"CC(=O)O.CCO", "acetic acid compound with ethanol (1:1)"},
        {"CCO.I", "ethanol hydroiodide"},
        {"CCO.F", "ethanol hydrofluoride"},
        {"c1ccncc1.I", "pyridine hydroiodide"},
        {"CCOCC.O", "ethoxyethane hydrate"},
        {"CS(C)=O.O", "(methanesulfinyl)methane hydrate"},
        {"C1CCOC1.O.O", "oxolane dihydrate"},
        {"CCO.O.O.O", "ethanol trihydrate"},
        {"CC(=O)[O-].[Na+].O.O.O", "sodium acetate trihydrate"},
        {"OC(=O)c1ccccc1.OC(=O)c1ccccc1.NCCN", "benzoic acid compound with ethane-1,2-diamine (2:1)"},
        {"NCCN.Cl.Cl", "ethane-1,2-diamine dihydrochloride"},
        {"OC(=O)CCC(=O)O.c1ccncc1", "pyridine compound with succinic acid (1:1)"},
        {"c1ccncc1.c1ccncc1.OC(=O)CCC(=O)O", "pyridine hemisuccinate"},
        {"NC(N)=N.Cl", "guanidine hydrochloride"},
        {"CCCC[N+](CCCC)(CCCC)CCCC.[F-]", "N,N,N-tributylbutan-1-aminium fluoride"},
        {"C[NH+](C)C.[Cl-]", "N,N-dimethylmethanaminium chloride"},
        {"CC(=O)[O-].[K+]", "potassium acetate"},
        {"[O-]S(=O)(=O)C.[Na+]", "sodium methanesulfonate"},
        {"[Na+].[OH-]", "sodium hydroxide"},
        {"[K+].[OH-]", "potassium hydroxide"},
        {"[Ca+2].[OH-].[OH-]", "calcium hydroxide"},
        {"CCN(CC)CC.Cl", "N,N-diethylethanamine hydrochloride"},
        {"CCN(CC)CC.OS(=O)(=O)O", "N,N-diethylethanamine hydrogen sulfate"},
        {"CCN(CC)CC.CCN(CC)CC.OS(=O)(=O)O", "N,N-diethylethanamine hemisulfate"},
        {"OCC.OCCO", "ethane-1,2-diol compound with ethanol (1:1)"},
        {"CO.S", "methanol compound with hydrogen sulfide (1:1)"},
        {"CO.Cl.Cl", "methanol dihydrochloride"},
        {"CCO.[TeH2]", "ethanol compound with hydrogen telluride (1:1)"},
        {"c1ccncc1.[SeH2]", "pyridine compound with hydrogen selenide (1:1)"},
        {"NCC(=O)O.Cl", "glycine hydrochloride"},
        {"NCC(=O)O.O", "glycine hydrate"},
        {"CC(N)C(=O)O.N", "DL-alanine, ammonia salt", "CC(C(=O)[O-])N.[NH4+]"},
        {"OC(=O)c1ccccc1.N", "benzoic acid, ammonia salt", "[O-]C(=O)c1ccccc1.[NH4+]"},
        {"CS(=O)(=O)O.N", "methanesulfonic acid, ammonia salt", "CS(=O)(=O)[O-].[NH4+]"},
        {"OC(=O)CC(O)(CC(=O)O)C(=O)O.N", "2-hydroxypropane-1,2,3-tricarboxylic acid compound with ammonia (1:1)"},
        {"CCO.Cl.O", "ethanol hydrochloride hydrate"},
        {"c1ccncc1.Cl.O", "pyridine hydrochloride hydrate"},
        {"CCO.S.O", "ethanol compound with hydrogen sulfide (1:1) hydrate"},
        {"CCO.N.O", "ethanol compound with ammonia (1:1) hydrate"},
        {"CCO.CO.S", "ethanol compound with methanol and hydrogen sulfide (1:1:1)"},
        {"N.S", "ammonia compound with hydrogen sulfide (1:1)"},
        {"CCN.S", "ethanamine compound with hydrogen sulfide (1:1)"},
        {"C1CCCCC1.N", "cyclohexane compound with ammonia (1:1)"},
        {"CC(=O)O.CC(=O)O.N", "acetic acid compound with ammonia (2:1)"},
        {"[Na+].[Cl-].O", "sodium chloride hydrate"},
        {"CCN.CCN.CCN.OP(=O)(O)O", "ethanamine phosphate"},
        {"CCN.CCN.OP(=O)(O)O", "ethanamine hemiphosphate"},
        {"c1ccc2ccccc2c1.Oc1ccccc1", "naphthalene compound with phenol (1:1)"},
        {"ClCCl.CO", "dichloromethane compound with methanol (1:1)"},
        {"[NH3+]CC[NH3+].[Cl-].[Cl-]", "ethane-1,2-diaminium dichloride"},
        {"CC[NH3+].CC[NH3+].[O-]C(=O)C(=O)[O-]", "ethanaminium oxalate"},
        {"[Na+].[Na+].[O-]C(=O)C(=O)[O-]", "disodium oxalate"},
        {"[K+].[O-]C(=O)c1ccccc1", "potassium benzoate"},
        {"[NH4+].[NH4+].[O-]S(=O)(=O)[O-]", "ammonium sulfate"},
        {"[NH4+].[O-]S(=O)(=O)O", "ammonium hydrogen sulfate"},
        {"c1cc[nH+]cc1.[Cl-]", "pyridin-1-ium chloride"},
        {"c1cc[nH+]cc1.c1cc[nH+]cc1.[O-]S(=O)(=O)[O-]", "pyridin-1-ium sulfate"},
        {"C[N+](C)(C)C.C[N+](C)(C)C.[O-]S(=O)(=O)[O-]", "N,N,N-trimethylmethanaminium sulfate"},
        {"CC[NH3+].[Br-].O", "ethanaminium bromide hydrate"},
        {"[Co+2].[Cl-].[Cl-].O.O.O.O.O.O", "cobalt(II) chloride hexahydrate"},
        {"[Fe+2].[O-]S(=O)(=O)[O-].O.O.O.O.O.O.O", "iron(II) sulfate heptahydrate"},
        {"CCO.CC(C)O", "ethanol compound with propan-2-ol (1:1)"},
        {"c1ccccc1.c1ccccc1.Clc1ccccc1", "benzene compound with chlorobenzene (2:1)"},
        {"OC(=O)C(F)(F)F.CCN(CC)CC", "N,N-diethylethanamine trifluoroethanoate"},
        {"CC(=O)O.CC(=O)O.NCCN", "acetic acid compound with ethane-1,2-diamine (2:1)"},
        {"OC(=O)CC(=O)O.CN", "malonic acid compound with methanamine (1:1)"},
        {"OC(=O)C=CC(=O)O.CN.CN", "methanamine hemi(but-2-enedioate)"},
        {"Cc1ccc(cc1)S(=O)(=O)O.c1ccncc1", "pyridine 4-methylbenzene-1-sulfonate"},
        {"Nc1ccccc1.Cl", "aniline hydrochloride"},
        {"Nc1ccccc1.OS(=O)(=O)O", "aniline hydrogen sulfate"},
        {"CN(C)C.Cl", "N,N-dimethylmethanamine hydrochloride"},
        {"[Li+].[Cl-].O", "lithium chloride hydrate"},
        {"[K+].[I-]", "potassium iodide"},
        {"[Ba+2].[Cl-].[Cl-].O.O", "barium chloride dihydrate"},
        // Half counts for two of the first component, and several of it before whole counts.
        {"CCO.CCO.O", "ethanol hemihydrate"},
        {"c1ccncc1.c1ccncc1.Cl", "pyridine hemihydrochloride"},
        {"CS(C)=O.CS(C)=O.O", "(methanesulfinyl)methane hemihydrate"},
        {"CCO.CCO.Br", "ethanol hemihydrobromide"},
        {"CCO.CCO.O.O.O", "ethanol sesquihydrate"},
        {"c1ccncc1.c1ccncc1.Cl.O", "pyridine hemihydrochloride hemihydrate"},
        {"CCO.CCO.CCO.O.O", "tris(ethanol) dihydrate"},
        {"CCO.CCO.CCO.O", "tris(ethanol) hydrate"},
        {"CCO.CCO.CCO.Cl.Cl", "tris(ethanol) dihydrochloride"},
        {"CCO.CCO.CCO.CCO.O", "tetrakis(ethanol) hydrate"},
        {"c1ccncc1.c1ccncc1.c1ccncc1.Cl", "tris(pyridine) hydrochloride"},
        // Hydrogen cyanide alone and as a component of an adduct or hydrate.
        {"C#N", "hydrogen cyanide"},
        {"C#N.CCO", "ethanol compound with hydrogen cyanide (1:1)"},
        {"C#N.c1ccncc1", "hydrogen cyanide compound with pyridine (1:1)"},
        {"C#N.CO.CCO", "ethanol compound with hydrogen cyanide and methanol (1:1:1)"},
        {"C#N.O", "hydrogen cyanide hydrate"},
        {"C#N.C#N.O", "hydrogen cyanide hemihydrate"},
        {"C#N.Cl", "hydrogen cyanide hydrochloride"},
    };
    ExpectNamesReadBack(std::begin(cases), std::end(cases));
}

TEST_F(SNComponentsReadBackTest, HalfCountedAcidWordsAndCopiesOfSaltsReadBack)
{
    // Two of one base to one or three of one acid: the anion word's half count tells the ratio,
    // and the addends are counted against one base. Two copies of a salt of ions drawn apart are
    // counted once, their addends against one copy, where one of those counts is a half.
    const ComponentsCase cases[] = {
        {"c1ccncc1.c1ccncc1.OS(=O)(=O)O.OS(=O)(=O)O.OS(=O)(=O)O", "pyridine sesquisulfate"},
        {"CCN.CCN.CC(=O)O.CC(=O)O.CC(=O)O", "ethanamine sesquiacetate"},
        {"c1ccncc1.c1ccncc1.Nc1ccc(cc1)C(=O)O", "pyridine hemi(4-aminobenzoate)"},
        {"c1ccncc1.c1ccncc1.OS(=O)(=O)O.O", "pyridine hemisulfate hemihydrate"},
        {"c1ccncc1.c1ccncc1.OS(=O)(=O)O.O.O", "pyridine hemisulfate hydrate"},
        {"NC(N)=N.NC(N)=N.OC(O)=O.O.O.O", "guanidine hemicarbonate sesquihydrate"},
        {"[Na+].[Cl-].[Na+].[Cl-].O", "sodium chloride hemihydrate"},
        {"[Ca+2].[Cl-].[Cl-].[Ca+2].[Cl-].[Cl-].O.O.O", "calcium chloride sesquihydrate"},
        {"[Na+].[Na+].[O-]S(=O)(=O)[O-].[Na+].[Na+].[O-]S(=O)(=O)[O-].O", "sodium sulfate hemihydrate"},
    };
    ExpectNamesReadBack(std::begin(cases), std::end(cases));
    // No word carries the copies where every count stays whole ("sodium chloride hydrate" is one
    // of each), nor five waters to two of the base.
    for (const char* smiles :
         {"[Na+].[Cl-].[Na+].[Cl-]", "[Na+].[Cl-].[Na+].[Cl-].O.O", "c1ccncc1.c1ccncc1.OS(=O)(=O)O.O.O.O.O.O"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: counted or repeated units in this form"))
            << smiles;
}

TEST_F(SNComponentsReadBackTest, MetalSaltsOfOrganicAnionsReadBack)
{
    // A metal of a charge above one with the organic anions that balance it: no multipliers, as
    // the charges tell the ratio. Metals of one charge keep their counted names.
    const ComponentsCase cases[] = {
        {"CC(=O)[O-].CC(=O)[O-].[Ca+2]", "calcium acetate"},
        {"[Ca+2].[O-]C(=O)C(=O)[O-]", "calcium oxalate"},
        {"CC(=O)[O-].CC(=O)[O-].[Cu+2]", "copper(II) acetate"},
        {"CC(=O)[O-].CC(=O)[O-].CC(=O)[O-].[Fe+3]", "iron(III) acetate"},
        {"[O-]C(=O)c1ccccc1.[O-]C(=O)c1ccccc1.[Ca+2]", "calcium benzoate"},
        {"CCCCCCCCCCCCCCCCCC(=O)[O-].CCCCCCCCCCCCCCCCCC(=O)[O-].[Mg+2]", "magnesium stearate"},
        {"CC(O)C(=O)[O-].CC(O)C(=O)[O-].[Ca+2]", "calcium 2-hydroxypropanoate"},
        {"CS(=O)(=O)[O-].CS(=O)(=O)[O-].[Ca+2]", "calcium methanesulfonate"},
        {"CC(=O)[O-].[Na+]", "sodium acetate"},
        {"[Na+].[Na+].[O-]C(=O)C(=O)[O-]", "disodium oxalate"},
    };
    ExpectNamesReadBack(std::begin(cases), std::end(cases));
    // A magnesium drawn with four bonds to charged oxygens: the refusal names the ion's obstacle.
    EXPECT_EQ(Name("CC1=[O+][Mg]2([O+]=C(C)C1)[O+]=C(C)CC(C)=[O+]2"),
              snkit::Failure("This structure cannot be named yet; an oxidation state above the element's highest"));
}

TEST_F(SNComponentsReadBackTest, ComponentsWithNoReadableNameAreRefused)
{
    // Dihydrogen has no word the reader takes beside other molecules; beside ions "hydrogen
    // sulfide" would read as the anion; water or a hydrogen halide alone, and ions beside a
    // molecule that is no addend, have no salt or adduct name.
    for (const char* smiles : {"CCO.[Na+].[Cl-]", "CCO.[Na+].[OH-]", "S.O", "Cl.O", "[Na+].[Cl-].S"})
        EXPECT_EQ(Name(smiles), snkit::Failure("Unable to name this structure with multiple fragments; failed"))
            << smiles;
    EXPECT_EQ(Name("CCO.[H][H]"), snkit::Failure("Unable to name this neutral hydro fragment; failed"));
    // Beside an oxoacid or its anion hydrogen cyanide would be the base of a salt name
    // ("hydrogen cyanide acetate"), which is not read.
    for (const char* smiles : {"C#N.CC(=O)O", "C#N.OS(=O)(=O)O", "C#N.CC(=O)[O-].[Na+]"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: hydrogen cyanide beside another component"))
            << smiles;
    // Beside an uncharged metal atom the metal's salt form ("acetic acid, sodium salt") reads as
    // the metal's ions; a molecule with no name of its own gives its own refusal first.
    for (const char* smiles : {"CC(=O)O.[Na]", "CCO.[Na]", "[Li].[Li].CC#CC(=C)C"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a molecule beside an uncharged "
                                 "metal atom, whose salt name reads as the metal's ions"))
            << smiles;
    EXPECT_EQ(Name("[Be].C=[C-]C=C[C+]=C"),
              snkit::Failure("This structure cannot be named yet: a charged carbon atom in this position"));
    // Copies of one molecule have one name and no word for their count; a double bond without
    // configuration keeps them apart as drawn, and they are refused as the counted fragment is.
    for (const char* smiles : {"CC=CCO.CC=CCO", "CC=CCO.CC=CCO.CC=CCO.CC=CCO", "CCO.CCO"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: counted or repeated units in this form"))
            << smiles;
}

TEST_F(SNComponentsReadBackTest, CopiesOfOneMoleculeAreRefusedOnEveryRoad)
{
    // Copies of one molecule or ion drawn as one structure are one counted fragment. The roads
    // that name polyol esters, carbonates, multiplied acids, isothioureas and lone inorganic
    // anions named it as one ("butane-1,2-diyl diacetate" for two, "sulfate" for two sulfates);
    // like any copies they have no name form.
    for (const char* smiles : {
             "CC(=O)OCC(OC(C)=O)CC.CC(=O)OCC(OC(C)=O)CC",
             "CC(=O)OCCOC(C)=O.CC(=O)OCCOC(C)=O.CC(=O)OCCOC(C)=O",
             "CC(=O)OCC(COC(C)=O)OC(C)=O.CC(=O)OCC(COC(C)=O)OC(C)=O",
             "CC(=O)OC1CCCCC1OC(C)=O.CC(=O)OC1CCCCC1OC(C)=O",
             "ClC1=CC=C(OC(=O)OCC=C)C=C1.ClC1=CC=C(OC(=O)OCC=C)C=C1",
             "NC(=N)SCCCCCSC(N)=N.NC(=N)SCCCCCSC(N)=N",
             "O=S(=O)(O)c1cc(O)c2ccc(Nc3ccc4c(O)cc(S(=O)(=O)O)cc4c3)cc2c1."
             "O=S(=O)(O)c1cc(O)c2ccc(Nc3ccc4c(O)cc(S(=O)(=O)O)cc4c3)cc2c1",
             "CC(=O)OCC.CC(=O)OCC",
             "c1ccccc1.c1ccccc1",
             "[O-]S(=O)(=O)[O-].[O-]S(=O)(=O)[O-]",
             "[O-]S(=O)(=O)S([O-])(=O)=O.[O-]S(=O)(=O)S([O-])(=O)=O",
             "C[N+](C)(C)C.C[N+](C)(C)C",
             "CC(=O)[O-].CC(=O)[O-]",
         })
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: counted or repeated units in this form"))
            << smiles;
    // Beside another component the copies are counted in the adduct's ratio.
    const ComponentsCase cases[] = {
        {"CC(=O)OCCOC(C)=O.CC(=O)OCCOC(C)=O.CCO", "ethane-1,2-diyl diacetate compound with ethanol (2:1)"},
        {"CC(=O)OCC(OC(C)=O)CC.CCO", "butane-1,2-diyl diacetate compound with ethanol (1:1)"},
        {"CC(=O)OCC(OC(C)=O)CC.O", "butane-1,2-diyl diacetate hydrate"},
    };
    ExpectNamesReadBack(std::begin(cases), std::end(cases));
}

}  // namespace

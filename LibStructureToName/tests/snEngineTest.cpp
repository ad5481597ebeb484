// The engine object, its error table and the entry points' failure texts.

#include "snTestKit.h"

#include "sn_exception.h"
#include "sn_parentOwner.h"

#include "qkTimer.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCodes.h"
#include "vrStereoCIP.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using snkit::Failure;
using snkit::Smiles;

TEST(SNErrorTable, CodesGiveTheirTextsAndUnknownCodesSayTheirNumber)
{
    StructureToName_Dispose();
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {1000, "Failed to formulate molecular base name"},
        {1090, "Identified one of (oxazole, isooxazole, thiazole, isothiazole) "},
        {1210, "Unable to name massively bridged ring systems such as fullerenes; failed"},
        {1240, "Unable to name due a timeout; too complex"},
        {1245, "Unable to get a locant for an amino acid substituent; failed"},
        {1019, "Unknown error code (1019)"},
        {-1, "Unknown error code (-1)"},
        {9999, "Unknown error code (9999)"},
    };
    StructName* engine = StructName::Instance();
    for (const auto& c : cases)
        EXPECT_EQ(c.text, engine->GetErrorString(c.code)) << c.code;
    StructureToName_Dispose();
}

TEST(SNErrorTable, ThrowingCarriesCodeAndTextAndTheFreeTextFormUses9999)
{
    StructureToName_Dispose();
    try {
        ThrowSNException(1053);
    } catch (const SNException& e) {
        EXPECT_EQ(1053, e.m_code);
        EXPECT_EQ("Detected an unsupported radical centre; molecule too complex", e.m_text);
    }
    EXPECT_EQ(kSNFreeTextError, snkit::ThrownCode([] { ThrowSNException(""); }));
    try {
        ThrowSNException("free text");
    } catch (const SNException& e) {
        EXPECT_EQ("free text", e.m_text);
    }
    StructureToName_Dispose();
}

TEST(SNDebugPrint, WritesToStandardErrorOnlyWhileSwitchedOn)
{
    SNConfig config;
    ::testing::internal::CaptureStderr();
    DebugPrint(&config, "hidden %d\n", 1);
    config.debugOutput = true;
    DebugPrint(&config, "Found %d matches of functional group: %s\n", 2, "Ketone");
    EXPECT_EQ("Found 2 matches of functional group: Ketone\n", ::testing::internal::GetCapturedStderr());
}

TEST(SNConfigLifecycle, TheFirstCreationFixesTheTimeLimits)
{
    StructureToName_Dispose();
    SNConfig* config = StructureToName_GetConfig();
    EXPECT_EQ(0u, config->queryTimeout);
    EXPECT_EQ(1000u, config->namingTimeout);
    EXPECT_TRUE(config->symbolFontMarkup);
    EXPECT_FALSE(config->nestedEnclosingMarks);
    EXPECT_TRUE(config->usePerPrefixes);
    EXPECT_TRUE(StructureToName_Initialize(100, 1000));
    EXPECT_EQ(0u, StructureToName_GetConfig()->queryTimeout);

    StructureToName_Dispose();
    StructureToName_Dispose();
    EXPECT_TRUE(StructureToName_Initialize(100, 2000));
    EXPECT_EQ(100u, StructureToName_GetConfig()->queryTimeout);
    EXPECT_EQ(2000u, StructureToName_GetConfig()->namingTimeout);
    StructureToName_Dispose();
}

TEST(SNEngineTables, ElementSetsAreLoadedWhenTheEngineIsMade)
{
    StructureToName_Dispose();
    StructName* engine = StructName::Instance();
    EXPECT_EQ((std::vector<int>{7, 15, 33, 51, 83, 5, 14, 32, 50, 82, 8, 16, 34, 52}), engine->GetHeteroAtomList());
    EXPECT_TRUE(engine->GetHeteroAtomSet().IsMem(83));
    EXPECT_FALSE(engine->GetHeteroAtomSet().IsMem(6));
    EXPECT_TRUE(engine->GetHantzschWidmanClassATypes().IsMem(80));
    EXPECT_TRUE(engine->GetHantzschWidmanClassCTypes().IsMem(9));
    EXPECT_EQ(19, engine->GetHantzschWidmanHeteroatomTypes().Count());
    // The syntax classes are made once per kind and cached.
    ASSERT_NE(nullptr, engine->GetFunctionalGroupImpl(baseTypeKetone));
    EXPECT_EQ(engine->GetFunctionalGroupImpl(baseTypeKetone), engine->GetFunctionalGroupImpl(baseTypeKetone));
    StructureToName_Dispose();
}

class SNGetName : public snkit::Engine {
protected:
    // Installs an assembly that hands back a fixed name and keeps the prepared molecule.
    void Answer(const std::string& name)
    {
        StructName::InstallNameAssembler([this, name](const vrMolecule& prepared) {
            m_prepared = std::make_unique<vrMolecule>(prepared);
            return SNNamingAttempt{name, false, 0};
        });
    }
    std::unique_ptr<vrMolecule> m_prepared;
};

TEST_F(SNGetName, WithoutANameAssemblyEveryMoleculeFailsWithAClearText)
{
    const std::string expected = Failure("Structure naming is not available: no name assembly is installed");
    EXPECT_EQ(expected, StructureToName_GetName(vrMolecule()));
    EXPECT_EQ(expected, StructureToName_GetName(*Smiles("CCO")));
}

TEST_F(SNGetName, APlainNameIsReturnedAndPlaceholdersBecomeFailures)
{
    const struct {
        const char* produced;
        std::string answer;
    } cases[] = {
        {"(2<i>R</i>)-butan-2-ol", "(2<i>R</i>)-butan-2-ol"},
        {"2-%1047%-butane", Failure("Unable to get stereochemical identifier for atom; failed")},
        {"50% ethanol", Failure("Error parsing error; failed")},
        {"%ab%", Failure("Error parsing error; failed")},
        {"%abcd%", Failure("Unknown error code (0)")},
    };
    const auto mol = Smiles("CC(O)CC");
    for (const auto& c : cases) {
        Answer(c.produced);
        EXPECT_EQ(c.answer, StructureToName_GetName(*mol)) << c.produced;
    }
}

TEST_F(SNGetName, EveryKindOfExceptionBecomesItsFailureText)
{
    const auto mol = Smiles("C");
    const struct {
        void (*thrower)();
        std::string answer;
    } cases[] = {
        {[] { throw qkTimer::Timeout(); }, Failure("Unable to name due a timeout; too complex")},
        {[] { ThrowSNException(1031); }, Failure("Not all atoms have been accounted for in this name; failed")},
        {[] { throw std::runtime_error("bad table"); }, "%Failure% (std::exception): bad table"},
        {[] { throw 7; }, "%Failure% (other): Unknown error in GetName()"},
    };
    for (const auto& c : cases) {
        StructName::InstallNameAssembler([&c](const vrMolecule&) -> SNNamingAttempt {
            c.thrower();
            return {};
        });
        EXPECT_EQ(c.answer, StructureToName_GetName(*mol));
    }
}

TEST_F(SNGetName, APeptideAttemptReplacesTheNameOnlyWhenItFindsResidues)
{
    const auto mol = Smiles("NCC(=O)NCC(=O)O");
    for (int residues : {0, 2}) {
        std::vector<bool> flags;
        StructName::InstallNameAssembler([&](const vrMolecule&) {
            flags.push_back(bTryToFindPeptides);
            return bTryToFindPeptides ? SNNamingAttempt{"glycylglycine", false, residues}
                                      : SNNamingAttempt{"2-[(2-aminoacetyl)amino]acetic acid", true, 0};
        });
        EXPECT_EQ(residues ? "glycylglycine" : "2-[(2-aminoacetyl)amino]acetic acid", StructureToName_GetName(*mol));
        EXPECT_EQ((std::vector<bool>{false, true}), flags);
        // The mode is on for the second attempt only.
        EXPECT_FALSE(bTryToFindPeptides);
    }
    // A peptide attempt that throws leaves the mode off too.
    StructName::InstallNameAssembler([](const vrMolecule&) -> SNNamingAttempt {
        if (bTryToFindPeptides)
            throw qkTimer::Timeout();
        return {"2-[(2-aminoacetyl)amino]acetic acid", true, 0};
    });
    EXPECT_EQ(Failure("Unable to name due a timeout; too complex"), StructureToName_GetName(*mol));
    EXPECT_FALSE(bTryToFindPeptides);
}

// A first attempt that refused keeps its refusal unless the peptide attempt names residues.
TEST_F(SNGetName, AKeptRefusalStandsWhereThePeptideAttemptFindsNoResidues)
{
    const auto mol = Smiles("NCC(=O)NCC(=O)NCC(=O)O");
    for (int residues : {0, 3}) {
        StructName::InstallNameAssembler([&](const vrMolecule&) {
            if (bTryToFindPeptides)
                return SNNamingAttempt{residues ? "glycylglycylglycine" : "", false, residues};
            SNNamingAttempt refused{"", true, 0};
            try {
                ThrowSNException(1031);
            } catch (const SNException&) {
                refused.refusal = std::current_exception();
            }
            return refused;
        });
        EXPECT_EQ(residues ? "glycylglycylglycine"
                           : Failure("Not all atoms have been accounted for in this name; failed"),
                  StructureToName_GetName(*mol));
    }
}

TEST_F(SNGetName, TheCallersMoleculeIsLeftAsItWas)
{
    Answer("sodium chloride");
    const auto mol = Smiles("[Na]Cl");
    StructureToName_GetName(*mol);
    EXPECT_EQ(1, mol->GetNB());
    EXPECT_EQ(0, mol->GetAtom(0)->GetCharge());
    ASSERT_TRUE(m_prepared);
    EXPECT_EQ(0, m_prepared->GetNB());
}

// The prepared molecule, as the name assembly receives it, of a few SMILES.
TEST_F(SNGetName, PolarBondsToMetalsBecomeIonPairs)
{
    Answer("x");
    const struct {
        const char* smiles;
        int bondsLeft;
        int chargeOfAtom0;
    } cases[] = {
        {"[Na]Cl", 0, 1},  // a terminal halogen
        {"[Fe]O", 1, 0},  // transition metals keep bonds to chalcogens
        {"[Na]OC", 1, 1},  // sodium methoxide: sodium and methanolate
        {"[K][B](C)(C)C", 3, 1},
    };
    for (const auto& c : cases) {
        m_prepared.reset();
        StructureToName_GetName(*Smiles(c.smiles));
        ASSERT_TRUE(m_prepared) << c.smiles;
        EXPECT_EQ(c.bondsLeft, m_prepared->GetNB()) << c.smiles;
        EXPECT_EQ(c.chargeOfAtom0, m_prepared->GetAtom(0)->GetCharge()) << c.smiles;
    }
}

TEST_F(SNGetName, AMetalWithImplicitHydrogensGainsHydrideIons)
{
    Answer("x");
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(12, 0, 0, 0));
    mol.GetAtom(0)->SetValenceOverride(2 + 1);
    mol.Modified();
    StructureToName_GetName(mol);
    ASSERT_TRUE(m_prepared);
    // The two hydride ions leave the final normalization as one with a stoichiometry of two.
    ASSERT_EQ(2, m_prepared->GetNA());
    EXPECT_EQ(2, m_prepared->GetAtom(0)->GetCharge());
    EXPECT_EQ(1, m_prepared->GetAtom(1)->GetElement());
    EXPECT_EQ(-1, m_prepared->GetAtom(1)->GetCharge());
    EXPECT_TRUE(m_prepared->HasStoichiometry());
}

TEST_F(SNGetName, PlainExplicitHydrogensGoAndLabelledOnesStay)
{
    Answer("x");
    StructureToName_GetName(*Smiles("[H]C([2H])([H])O"));
    ASSERT_TRUE(m_prepared);
    EXPECT_EQ(3, m_prepared->GetNA());
    int deuterium = 0;
    for (int a = 0; a < m_prepared->GetNA(); ++a)
        deuterium += m_prepared->GetAtom(a)->GetMassNumber() == 2;
    EXPECT_EQ(1, deuterium);
}

TEST_F(SNGetName, AStereocentreKeepsItsConfigurationWhenItsHydrogenGoes)
{
    Answer("x");
    // The hydrogen at each place around the centre, both configurations.
    for (const char* smiles : {"[H][C@](F)(Cl)Br", "[H][C@@](F)(Cl)Br", "F[C@]([H])(Cl)Br", "F[C@@]([H])(Cl)Br",
                               "F[C@](Cl)([H])Br", "F[C@](Cl)(Br)[H]", "F[C@@](Cl)(Br)[H]"}) {
        const auto mol = Smiles(smiles);
        int centre = 0;
        while (mol->GetAtom(centre)->GetElement() != 6)
            ++centre;
        const vrCIPAtomType before =
            vrStereoCIP(*mol, vrStereoCIP::kSpecifiedOnly, false, true, true).GetAtomStereo(centre, true);
        ASSERT_TRUE(before == vrCIPAtomTypes::R || before == vrCIPAtomTypes::S) << smiles;
        m_prepared.reset();
        StructureToName_GetName(*mol);
        ASSERT_TRUE(m_prepared) << smiles;
        ASSERT_EQ(4, m_prepared->GetNA()) << smiles;
        int after = 0;
        while (m_prepared->GetAtom(after)->GetElement() != 6)
            ++after;
        EXPECT_EQ(before,
                  vrStereoCIP(*m_prepared, vrStereoCIP::kSpecifiedOnly, false, true, true).GetAtomStereo(after, true))
            << smiles;
    }
}

TEST_F(SNGetName, RefusalsOfStructuresTheEngineCannotName)
{
    Answer("x");
    auto radical = Smiles("CC");
    radical->GetAtom(0)->SetRadical(2);
    radical->Modified();
    EXPECT_EQ(Failure("Detected an unsupported radical centre; molecule too complex"),
              StructureToName_GetName(*radical));

    EXPECT_EQ(Failure("Unsupported inorganic complex; failed"), StructureToName_GetName(*Smiles("C1CC[Fe]CC1")));

    auto dative = Smiles("CNC");
    dative->GetBond(0)->SetCode(vrBondCodes::Dative);
    dative->Modified();
    EXPECT_EQ(Failure("Unsupported inorganic complex; failed"), StructureToName_GetName(*dative));

    vrMolecule delocalised;
    delocalised.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    delocalised.AddAtom(vrMolecule::MakeAtom(vrGenericTypes::DelocalizedSystem, 0, 0, 0));
    delocalised.Modified();
    EXPECT_EQ(Failure("Unsupported inorganic complex; failed"), StructureToName_GetName(delocalised));
}

TEST_F(SNGetName, CopiesMadeWhileNamingKeepToTheRunsTimeLimit)
{
    // The roads name copies of the molecule (acid, acyl and stand-in copies), which carry no
    // limit of their own: a copy's naming ran without end on large peptides.
    bool seen = false, exceeded = true;
    StructName::InstallNameAssembler([&](const vrMolecule& prepared) {
        const vrMolecule copy(prepared);
        seen = copy.GetTimeout() == nullptr && SNRunTimeout() != nullptr && SNRunTimeout() == prepared.GetTimeout();
        exceeded = SNTimeExceeded(copy);
        return SNNamingAttempt{"ethanol", false, 0};
    });
    EXPECT_EQ("ethanol", StructureToName_GetName(*Smiles("CCO")));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(exceeded);
    EXPECT_EQ(nullptr, SNRunTimeout());

    // The clock ticks 60 times a second.
    qkTimeout passed(1, false);
    usleep(60000);
    const SNRunTimeoutScope run(&passed);
    EXPECT_TRUE(SNTimeExceeded(*Smiles("CCO")));
}

class SNWholeNames : public snkit::AssembledNames { };

TEST_F(SNWholeNames, ARuleListThatDropsTheBestRankedParentAndFailsDoesNotLeaveItInUse)
{
    // A polyamide dendron: the rule lists removed the best-ranked chain (destroying it) and then
    // could not settle, and the namer went on with the destroyed chain.
    const std::string name = Name(
        "CCCNCCC(=O)N(CCC(=O)NCCNCCC(=O)N(CCC(=O)NCCNCCC(=O)N(CCC(=O)N(CCC(=O)NCCN(CCC(=O)CO)C(=O)CCN(CCN)C(=O)"
        "CCN(CCN)C(=O)CCN(CCNC(=O)CCNCCNC(=O)CCNCCN)C(=O)CCN(CCN)C(=O)CCN(CCN)C(=O)CCNCCN)CCN)CCNC(=O)CCN(CCN)C(=O)"
        "CCNCCN)CCNC(=O)CCNCCN)CCN");
    EXPECT_FALSE(name.empty());
}

TEST_F(SNWholeNames, ANamingAfterACaughtFailureGivesTheAnswerOfANamingAlone)
{
    // The salt's road names its cation, whose refusal it catches, and goes on to the roads of the
    // whole molecule. The modes switched on inside (acyl words, filed groups, stereo copies,
    // retained names off, a label moved) come back on every way out: a salt, its cation and
    // molecules that touch those modes are named alike before and after it.
    const std::string cation =
        "CCN(CC)c1ccc2c(-c3ccc(S(=O)(=O)NCCCCCCCCCCCCNC(=O)NCCCC[C@H](NC(=O)CC4=CSC(=N)[NH+]4C)C(=O)N[C@@H]"
        "(Cc4cn(Cc5ccccc5)c[n+]4C)C(=O)NC4CC[NH+](C)CC4)cc3S(=O)(=O)[O-])c3ccc(=[N+](CC)CC)cc-3oc2c1";
    const std::string salt = cation + ".O=C([O-])C(F)(F)F.O=C([O-])C(F)(F)F.O=C([O-])C(F)(F)F";
    const char* const probes[] = {
        "COS(=O)(=O)[O-].[Na+]", "CC(=O)O[C@H](C)C(C)C",      "NC(=S)N/N=C\\c1ccccc1",
        "OC(=O)CC[18OH]",        "CN(C)C(=O)c1ccccc1C(=O)OC", "C[C@H](N)C(=O)N[C@@H](C)C(=O)O",
    };
    std::vector<std::string> alone;
    for (const char* probe : probes)
        alone.push_back(Name(probe));
    const std::string cationAlone = Name(cation);
    ASSERT_EQ(snkit::Refused("an iminium nitrogen outside a ring here"), cationAlone);
    const std::string saltFirst = Name(salt);
    EXPECT_EQ(0u, saltFirst.rfind("%Failure%", 0)) << saltFirst;
    EXPECT_EQ(saltFirst, Name(salt));
    EXPECT_EQ(cationAlone, Name(cation));
    for (size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(alone[i], Name(probes[i])) << probes[i];
}

}  // namespace

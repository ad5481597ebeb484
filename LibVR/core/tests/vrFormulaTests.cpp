/*
 * Builds small molecules and checks the formulas counted from them: atoms with their implied
 * hydrogens, residues, bracketed units, cached texts, reaction pieces and the dump. Mol runs a
 * lambda of Add and Bond calls and then reports the molecule as modified, and Counts flattens a
 * formula into one line for comparison. The molecules' own formula caches get their content from
 * an installed builder, which a scoped guard swaps in and puts back. Each test sets up the element
 * or residue table before it counts.
 */
#include "vrFormula.h"

#include "qkStringUtils.h"
#include "vrDelocAtom.h"
#include "vrMolBuilder.h"
#include "vrMoleculeProperty.h"
#include "vrProteinAnalyzer.h"
#include "vrQueryAtom.h"
#include "vrResidueTableTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Every count of a formula as one text: elements as [isotope]symbol count, then symbols,
// charge and radicals.
std::string Counts(const vrFormula& f)
{
    std::string s;
    auto add = [&](const std::string& item) { s += (s.empty() ? "" : " ") + item; };
    auto num = [](double d) { return qk::NumToStr_T<double>(d, nullptr); };
    for (const auto& [key, count] : f.GetElementCounts())
        add((key.GetIsotope() ? std::to_string(key.GetIsotope()) : "") + key.GetSymbol() + " " + num(count));
    for (const auto& [symbol, count] : f.GetLabelCounts())
        add(symbol + " " + num(count));
    // Zero charge and zero radicals are left out, so a neutral formula ends with its counts and an
    // empty one gives an empty text.
    if (f.GetCharge() != 0)
        add("charge " + num(f.GetCharge()));
    if (f.GetRadicalCount() != 0)
        add("radicals " + num(f.GetRadicalCount()));
    return s;
}

std::unique_ptr<vrMolecule> Mol(const std::function<void(vrMolecule&)>& build)
{
    auto mol = std::make_unique<vrMolecule>();
    build(*mol);
    // The build functions also change atoms through pointers after adding them, so Modified comes
    // once at the end, when the molecule is complete.
    mol->Modified();
    return mol;
}

// Returns the index that Bond takes. Tests that write fixed indices rely on atoms being numbered
// from 0 in the order they are added.
int Add(vrMolecule& mol, int element, double x, double y = 0)
{
    return mol.AddAtom(vrMolecule::MakeAtom(element, x, y, 0));
}

void Bond(vrMolecule& mol, int a, int b, int code = 1) { mol.AddBond(vrMolecule::MakeBond(a, b, code)); }

// Residues in a row along x, with an optional cap atom before the first and after the last.
std::unique_ptr<vrMolecule> Peptide(int n, int headCap, int tailCap)
{
    return Mol([&](vrMolecule& m) {
        // Stays -1 until there is an atom to bond to, so without a head cap the first residue gets
        // no bond to its left. With n = 3 and both caps there are five atoms at x = -1 to 3,
        // joined by four bonds. A tail cap needs at least one atom before it.
        int previous = headCap ? Add(m, headCap, -1) : -1;
        for (int i = 0; i < n; ++i) {
            const int r = Add(m, ResidueTable::kGly, i);
            if (previous >= 0)
                Bond(m, previous, r);
            previous = r;
        }
        if (tailCap)
            Bond(m, previous, Add(m, tailCap, n));
    });
}

// Makes the formula code the builder of the molecules' formula caches while it lives.
class FormulaBuilderInstalled {
public:
    // Installing returns the builder that was active before. It is kept and put back by the
    // destructor, so the change does not reach beyond the test.
    FormulaBuilderInstalled()
        : m_saved(vrMoleculeOrReaction::InstallFormulaBuilder(vrBuildFormula))
    {
    }
    ~FormulaBuilderInstalled() { vrMoleculeOrReaction::InstallFormulaBuilder(std::move(m_saved)); }
    // A copy would restore the saved builder a second time, at the end of its own life.
    FormulaBuilderInstalled(const FormulaBuilderInstalled&) = delete;
    FormulaBuilderInstalled& operator=(const FormulaBuilderInstalled&) = delete;

private:
    vrMoleculeOrReaction::FormulaBuilder m_saved;
};

}  // namespace

TEST(vrFormula, CountsMoleculesAtomByAtom)
{
    vrEnsureElementTable();
    FormulaBuilderInstalled builder;
    struct Case {
        const char* name;
        std::function<void(vrMolecule&)> build;
        const char* counts;
    };
    const Case cases[] = {
        {"ethanol without hydrogens",
         [](vrMolecule& m) {
             Add(m, 6, 0), Add(m, 6, 1), Add(m, 8, 2);
             Bond(m, 0, 1), Bond(m, 1, 2);
         },
         "C 2 H 6 O 1"},
        {"deuterium atom",
         [](vrMolecule& m) {
             // Code 225 is counted as hydrogen of mass 2, apart from the ordinary hydrogens. Its
             // bond takes one of carbon's four valences, which leaves 4 - 1 = 3 to fill.
             Add(m, 6, 0), Add(m, 225, 1);
             Bond(m, 0, 1);
         },
         "C 1 H 3 2H 1"},
        {"tritium and carbon 13",
         [](vrMolecule& m) {
             Add(m, 6, 0), Add(m, 226, 1);
             m.GetAtom(0)->SetMassNumber(13);
             Bond(m, 0, 1);
         },
         "13C 1 H 3 3H 1"},
        {"sodium chloride as ions",
         [](vrMolecule& m) {
             Add(m, 11, 0), Add(m, 17, 2);
             // The charges +1 and -1 cancel, and a total of 0 is not shown.
             m.GetAtom(0)->SetCharge(1);
             m.GetAtom(1)->SetCharge(-1);
         },
         "Cl 1 Na 1"},
        {"methyl radical",
         [](vrMolecule& m) {
             Add(m, 6, 0);
             m.GetAtom(0)->SetRadical(vrRadical::Doublet);
         },
         "C 1 H 3 radicals 1"},
        {"carbene as triplet",
         [](vrMolecule& m) {
             Add(m, 6, 0);
             // Each unpaired electron takes the place of a hydrogen: the doublet above leaves CH3
             // with 1 radical, the triplet CH2 with 2.
             m.GetAtom(0)->SetRadical(vrRadical::Triplet);
         },
         "C 1 H 2 radicals 2"},
        {"any charge: no charge, hydrogens unknown",
         [](vrMolecule& m) {
             Add(m, 8, 0);
             m.GetAtom(0)->SetCharge(4095);
         },
         "O 1"},
        {"stoichiometry doubles its fragment",
         [](vrMolecule& m) {
             Add(m, 8, 0), Add(m, 6, 3);
             auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
             // The group holds the oxygen alone, a water with its hydrogens. Doubled it gives
             // H4O2, and the carbon outside adds CH4 once, so H is 4 + 4 = 8.
             group->SetAtoms(MakeSet(2, {0}));
             group->SetCount(2);
             m.AddProperty(group);
         },
         "C 1 H 8 O 2"},
        {"variable attachment on benzene",
         [](vrMolecule& m) {
             for (int i = 0; i < 6; ++i)
                 Add(m, 6, i);
             for (int i = 0; i < 6; ++i)
                 Bond(m, i, (i + 1) % 6, i % 2 ? 1 : 2);
             // The chlorine is bonded to the attachment node and not to a ring atom, so every ring
             // carbon looks unsubstituted. The attachment must still cost the ring one hydrogen: 6
             // - 1 = 5.
             auto* var = new vrVarAttachAtom;
             var->SetAtoms(MakeSet(6, {0, 1, 2, 3, 4, 5}));
             const int v = m.AddAtom(var);
             Bond(m, v, Add(m, 17, 7));
         },
         "C 6 Cl 1 H 5"},
        {"delocalized system carries the charge",
         [](vrMolecule& m) {
             for (int i = 0; i < 5; ++i)
                 Add(m, 6, i);
             for (int i = 0; i < 5; ++i)
                 Bond(m, i, (i + 1) % 5);
             // The ring bonds are single, so each carbon fills up with two hydrogens, 5 * 2 = 10.
             // The charge is held by the system and not by an atom, yet has to reach the total.
             m.AddDelocalizedSystem(MakeSet(5, {0, 1, 2, 3, 4}), -1, kvrErrThrow);
         },
         "C 5 H 10 charge -1"},
        {"link node of lower bound 0 is left out",
         [](vrMolecule& m) {
             Add(m, 6, 0);
             auto* q = new vrQueryAtom(8);
             // With 0 as the lower bound the oxygen may be absent and is not counted. Its bond
             // still uses a valence of the carbon, which therefore gets three hydrogens and not
             // four.
             q->SetRepeatCount(0, 3);
             m.AddAtom(q);
             Bond(m, 0, 1);
         },
         "C 1 H 3"},
        {"superatom adds its inner formula",
         [](vrMolecule& m) {
             Add(m, 6, 0);
             vrMolecule inner;
             Add(inner, 6, 0), Add(inner, vrSuperatom::kConnectionPointType, 1);
             Bond(inner, 0, 1);
             // Mol reports only the outer molecule as modified, so the inner one has to do this
             // itself before the superatom is made from it. The connection point is not counted,
             // but its bond is: the inner part adds CH3, and with the outer CH3 the sum is C2H6.
             inner.Modified();
             auto* super = new vrSuperatom(inner, 0);
             super->AddLink({0, 1, 0});
             m.AddAtom(super);
             Bond(m, 0, 1);
         },
         "C 2 H 6"},
    };
    for (const Case& c : cases) {
        auto mol = Mol(c.build);
        vrFormula f(*mol, nullptr);
        EXPECT_EQ(c.counts, Counts(f)) << c.name;
    }

    auto ethanol = MolFromLine("CCO");
    vrFormula f(*ethanol, nullptr);
    EXPECT_EQ("C2H6O", f.GetFormula());
    EXPECT_EQ(6, f.GetCount(1, 0));

    // Only the given atoms.
    const vrSet oxygen = MakeSet(3, {2});
    // Hydrogens are worked out from the bonds of the whole molecule. The oxygen keeps its bond to
    // the carbon that is left out and so has one hydrogen, not two.
    vrFormula part(*ethanol, &oxygen);
    EXPECT_EQ("H 1 O 1", Counts(part));
}

TEST(vrFormula, MalformedMoleculeIsCountedWithoutHydrogens)
{
    ResidueTable table;
    auto mol = Mol([](vrMolecule& m) {
        Add(m, 6, 0), Add(m, ResidueTable::kGly, 1), Add(m, 8, 2);
        Bond(m, 0, 1);
        Bond(m, 2, 99);  // no such atom: no connection table
    });
    // The bond to atom 99 makes the adjacency lookup fail. The formula then falls back to bare
    // atoms: the residue appears only under its symbol, without elements of its own, and no
    // protein analyzer is made.
    EXPECT_EQ(nullptr, mol->GetAdjInfo(kvrErrDiscard, kvrErrDiscard));
    vrFormula f(*mol, nullptr);
    EXPECT_EQ("C 1 O 1 Gly 1", Counts(f));
    EXPECT_EQ(nullptr, f.GetProteinAnalyzer());
}

TEST(vrFormula, AminoAcidResidues)
{
    ResidueTable table;
    vrFormula gly;
    gly.AddAminoAcid(ResidueTable::kGly, 1);
    EXPECT_EQ("C 2 H 5 N 1 O 2 Gly 1", Counts(gly));
    // Amounts add up over calls and each residue counts as the free acid. Two cysteines, C3H7NO2S,
    // on top of glycine give C 2 + 6 = 8, H 5 + 14 = 19 and O 2 + 4 = 6.
    gly.AddAminoAcid(ResidueTable::kCys, 2);
    EXPECT_EQ("C 8 H 19 N 3 O 6 S 2 Cys 2 Gly 1", Counts(gly));
    vrFormula none;
    none.AddAminoAcid(131, 1);  // a code the table does not name
    EXPECT_EQ("", Counts(none));

    // H-Gly-Gly-Gly-OH: three residues lose two waters; the hydrogen and hydroxyl caps
    // take the acid's own terminal hydrogen and hydroxyl.
    auto triglycine = Peptide(3, 1, 8);
    vrFormula f(*triglycine, nullptr);
    EXPECT_EQ("C 6 H 11 N 3 O 4 Gly 3", Counts(f));
    ASSERT_NE(nullptr, f.GetProteinAnalyzer());
    const auto& chain = f.GetProteinAnalyzer()->GetChains().at(0);
    EXPECT_EQ(vrProteinAnalyzer::kHydrogenCap, chain.m_headCapKind);
    EXPECT_EQ(vrProteinAnalyzer::kOxygenCap, chain.m_tailCapKind);
    // Three free glycines have H 15 and O 6. The correction takes off 6 H and 3 O, and the caps
    // then count themselves, H at the head and OH at the tail: 15 - 6 + 2 = 11 and 6 - 3 + 1 = 4.
    const vrProteinAnalyzer::Correction expected{-6, 0, 0, -3};
    EXPECT_EQ(expected, f.GetProteinAnalyzer()->GetMfCorrection());

    // A copy keeps its own analyzer.
    vrFormula copy(f);
    ASSERT_NE(nullptr, copy.GetProteinAnalyzer());
    EXPECT_NE(f.GetProteinAnalyzer(), copy.GetProteinAnalyzer());
    // Equality goes by content, so separate analyzer objects do not make the copies differ.
    EXPECT_TRUE(copy == f);

    // cyclo-(Gly)4 loses four waters.
    auto cyclic = Mol([](vrMolecule& m) {
        Add(m, ResidueTable::kGly, 0, 0), Add(m, ResidueTable::kGly, 1, 0);
        Add(m, ResidueTable::kGly, 1, 1), Add(m, ResidueTable::kGly, 0, 1);
        for (int i = 0; i < 4; ++i)
            Bond(m, i, (i + 1) % 4);
    });
    // Four free glycines are C8H20N4O8. The ring has four peptide bonds and no ends, so H is 20 -
    // 8 = 12 and O is 8 - 4 = 4.
    EXPECT_EQ("C 8 H 12 N 4 O 4 Gly 4", Counts(vrFormula(*cyclic, nullptr)));
}

TEST(vrFormula, FormulaTextOfBracketsOverRealFormulas)
{
    vrEnsureElementTable();
    auto ethylene = MolFromLine("C=C");
    auto* sru = new vrMoleculeProperty(vrMoleculeProperty::kSRU);
    sru->SetAtoms(MakeSet(2, {0, 1}));
    ethylene->AddProperty(sru);
    // GetFormulaStringForProperties finds the brackets and calls back for the text of each set of
    // atoms. The callback counts those atoms within the full molecule, so bonds leading out of a
    // bracket still reduce the hydrogens.
    auto text = [](const vrMolecule& mol) {
        vrSet all(mol.GetNA());
        all.Fill(mol.GetNA());
        return GetFormulaStringForProperties(mol, all, mol.GetProperties(), nullptr,
                                             [&](const vrSet& atoms, std::vector<unsigned char>* styles) {
                                                 vrFormula f(mol, &atoms);
                                                 std::vector<unsigned char> own;
                                                 const std::string text = f.GetFormula(&own);
                                                 // The styles are appended and not assigned, since
                                                 // one vector can gather several pieces; null means
                                                 // that they are not wanted.
                                                 if (styles)
                                                     styles->insert(styles->end(), own.begin(), own.end());
                                                 return text;
                                             });
    };
    EXPECT_EQ("[C2H4]n", text(*ethylene));
    sru->SetText("m");
    EXPECT_EQ("[C2H4]m", text(*ethylene));
    // Type and text are read anew on each call: as a multiple group the same property no longer
    // writes brackets, and without a count set here the amounts stay single.
    sru->SetType(vrMoleculeProperty::kMultipleGroup);
    EXPECT_EQ("C2H4", text(*ethylene));

    // Pentane with the right pair of atoms in one bracket and the left pair in another: left to
    // right, then the middle carbon, each with the hydrogens it has in the whole molecule.
    auto pentane = MolFromLine("CCCCC");
    for (const vrSet& atoms : {MakeSet(5, {3, 4}), MakeSet(5, {0, 1})}) {
        auto* unit = new vrMoleculeProperty(vrMoleculeProperty::kSRU);
        unit->SetAtoms(atoms);
        pentane->AddProperty(unit);
    }
    // Each bracket holds an end CH3 and the CH2 next to it, together C2H5.
    EXPECT_EQ("[C2H5]n [C2H5]n CH2", text(*pentane));
}

TEST(vrFormula, MoleculeFormulaTextThroughTheCache)
{
    vrEnsureElementTable();
    FormulaBuilderInstalled builder;
    auto ethylene = MolFromLine("C=C");
    std::vector<unsigned char> styles;
    EXPECT_EQ("C2H4", ethylene->GetFormulaString(&styles));
    // There is one style per character: 32 on the digits 2 and 4, 0 on the letters.
    EXPECT_EQ((std::vector<unsigned char>{0, 32, 0, 32}), styles);

    auto* sru = new vrMoleculeProperty(vrMoleculeProperty::kSRU);
    sru->SetAtoms(MakeSet(2, {0, 1}));
    ethylene->AddProperty(sru);
    EXPECT_EQ("[C2H4]n", ethylene->GetFormulaString(&styles));
    // The vector is refilled and not extended: it came in with four entries and leaves with seven,
    // one per character of [C2H4]n. The unit's n has style 32 like the digits.
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 32, 0, 32, 0, 32}), styles);
    sru->SetText("m");
    EXPECT_EQ("[C2H4]m", ethylene->GetFormulaString(nullptr));
    sru->SetType(vrMoleculeProperty::kMultipleGroup);
    EXPECT_EQ("C2H4", ethylene->GetFormulaString(nullptr));

    // The cached formula stays until the bonding changes.
    auto ethane = MolFromLine("CC");
    const vrFormula* cached = ethane->GetFormula(true, true);
    // Equal pointers show that the second call reused the cached object.
    EXPECT_EQ(cached, ethane->GetFormula(true, true));
    EXPECT_EQ("C2H6", ethane->GetFormulaString(nullptr));
    ethane->GetBond(0)->SetCode(vrBondCodes::Double);
    // Changing the bond code has to be followed by this call, which drops the cached formula. The
    // next text is counted anew, and the double bond costs each carbon one hydrogen, turning C2H6
    // into C2H4.
    ethane->OnChangeBonding();
    EXPECT_FALSE(ethane->HasCachedFormula());
    EXPECT_EQ("C2H4", ethane->GetFormulaString(nullptr));

    // The two options reach the text: sign before or after the number, radical mark.
    auto cation = Mol([](vrMolecule& m) {
        Add(m, 20, 0);
        m.GetAtom(0)->SetCharge(2);
    });
    EXPECT_NE(cation->GetFormulaString(true, nullptr, true, true),
              cation->GetFormulaString(true, nullptr, false, true));
    auto radical = Mol([](vrMolecule& m) {
        Add(m, 6, 0);
        m.GetAtom(0)->SetRadical(vrRadical::Doublet);
    });
    EXPECT_NE(radical->GetFormulaString(true, nullptr, true, true),
              radical->GetFormulaString(true, nullptr, true, false));
    // Built directly, past the cache, with both options on. The match shows that the short
    // overload of GetFormulaString gives the text of such a formula.
    vrFormula built(*vrBuildFormula(*radical, true, true));
    EXPECT_EQ(built.GetFormula(false, nullptr), radical->GetFormulaString(nullptr));
}

TEST(vrFormula, ReactionFormulaPieces)
{
    vrEnsureElementTable();
    vrFormula f;
    f.IncrementAtom(2, 6, 0, 0, 0, 0, false);
    EXPECT_EQ("C2", f.GetFormula());
    // From here on GetFormula returns the reaction text, while the counts of the formula itself
    // stay as they are.
    f.AppendPlainTextToRxnFormula("A");
    // The flag picks the piece as well as the side of the plus: true takes the first and gives [+
    // CH2], false takes the second and gives [O +]. Empty pieces add no bracket.
    f.DepositOneStepDiff({"CH2", "O"}, {{0, 32}, {0}}, true);
    f.DepositOneStepDiff({"CH2", "O"}, {{0, 32}, {0}}, false);
    f.DepositOneStepDiff({"", ""}, {{}, {}}, true);
    std::vector<unsigned char> styles;
    EXPECT_EQ("A [+ CH2]   [O +]  ", f.GetFormula(&styles));
    ASSERT_EQ(f.GetFormula().size(), styles.size());
    // CH2 came with two styles for three characters. Index 6 is the H with its 32, and index 7 is
    // the digit, which had no style and is filled with 0, so that text and styles keep the same
    // length.
    EXPECT_EQ(32, styles[6]);
    EXPECT_EQ(0, styles[7]);
    // With false as the first argument the text comes from the counts, even while a reaction text
    // is present.
    EXPECT_EQ("C2", f.GetFormula(false, nullptr));
    // Any change of the counts drops the reaction text.
    f.IncrementCharge(1);
    EXPECT_EQ(nullptr, f.GetRxnFormula());
}

TEST(vrFormula, GenericCodesAndDump)
{
    vrEnsureElementTable();
    vrFormula f;
    // The result tells whether the code was counted; a refused code leaves no entry, as the dump
    // below shows.
    EXPECT_TRUE(f.IncrementAtom(1, 222, 0, 0, 0, 0, false));  // X
    EXPECT_FALSE(f.IncrementAtom(1, 233, 0, 0, 0, 0, false));  // variable attachment: no count
    EXPECT_FALSE(f.IncrementAtom(1, 119, 0, 0, 0, 0, false));
    EXPECT_EQ(1, f.GetCount(222, 0));
    // Mass 13 and two attached hydrogens go in with one call, but the hydrogens get an entry of
    // their own.
    f.IncrementAtom(1, 6, 0, 0, 13, 2, false);
    f.IncrementCharge(-1);
    f.IncrementRadical(1);
    CaptureVrOut out;
    f.Dump();
    EXPECT_EQ("vrFormula = 13C(1)H(2)X(1)(chrg = -1)(rad = 1)\n", out.Text());
}

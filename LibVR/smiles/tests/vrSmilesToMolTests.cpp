/*
 * Checks how SMILES text and hand-built line-notation models turn into molecules and reactions,
 * down to positions, hydrogen counts, stereo and reaction roles. Many tests read a text through
 * the fixture's Read or ReadMol, which record a failure if an error is reported, and then inspect
 * the resulting atoms and bonds. Cases needing a special model fill or alter a LineNotationMol and
 * hand it straight to LineNotationMol_GenerateVRMolecule. The fixture installs the core services
 * for each test, but a test that swaps a service or the global clean-up hook itself puts it back
 * right after the read, before its assertions.
 */
#include "vrSmilesTestSupport.h"

#include "vrGlobals.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrStereoCIP.h"
#include "vrVal.h"

#include <tuple>

namespace {

// Refusals are compared as this prefix, the detail and a closing full stop, so the whole message
// has to match to the letter.
const char* const kParseFailure = "Sorry, an error occurred while parsing SMILES string: ";

// Looks the descriptor up by position: 2 to 5 give a letter and the other values in the table an
// empty string, which CIPLabels takes as "no label". A value outside 0 to 7 gives "?", so it shows
// up in a comparison instead of reading past the table.
std::string CIPAtom(vrCIPAtomType d)
{
    static const char* const names[] = {"", "", "R", "S", "r", "s", "", ""};
    return d >= 0 && d < 8 ? names[d] : "?";
}

// "index:label" of every atom and bond with a real descriptor, atoms first.
std::string CIPLabels(const vrMolecule& mol)
{
    vrStereoCIP cip(mol, vrStereoCIP::kSpecifiedOnly, false, false, true);
    std::string out;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (const std::string l = CIPAtom(cip.GetAtomStereo(a, true)); !l.empty())
            out += (out.empty() ? "" : " ") + std::to_string(a) + ":" + l;
    // The leading b keeps bond numbers apart from atom numbers: C/C=C/C=C\Cl gives "b1:E b3:Z".
    for (int b = 0; b < mol.GetNB(); ++b) {
        const vrCIPBondType d = cip.GetBondStereo(b, true);
        if (d == vrCIPBondTypes::E || d == vrCIPBondTypes::Z)
            out += (out.empty() ? "b" : " b") + std::to_string(b) + ":" + (d == vrCIPBondTypes::E ? "E" : "Z");
    }
    return out;
}

int ImplicitH(const vrMolecule& mol, int atom) { return mol.GetValenceInfo()->NumImplicitHydrogens(atom); }

}  // namespace

TEST_F(SmilesTest, ParserRefusalsBecomeOneMessageAndNoStructure)
{
    // The ring bond message counts characters from 1, while the position arrays tested further
    // down count from 0.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C1NC", "non-matching branch (ring bond 1 of the atom at character 1 is never closed)"},
        {"[C+4094]", "charge out of range"},
        {"[CH40]", "hydrogen count out of range"},
        {"C(C", "parenthesis mismatch"},
        {"C>C>C>C", "exactly two reaction separators required in SMIRKS strings"},
        {"C\x01", "unexpected character"},
        {"", "empty structure"},
    };
    for (const auto& [text, message] : cases) {
        vrErr* errors = nullptr;
        // The stale 7 is there so that the empty check below proves the reader cleared the vector,
        // not merely left it alone.
        std::vector<int> positions{7}, atomsAt;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, &positions, &atomsAt, &errors));
        EXPECT_EQ(nullptr, s) << text;
        ASSERT_NE(nullptr, errors) << text;
        EXPECT_EQ(std::string(kParseFailure) + message + ".", errors->GetText()) << text;
        EXPECT_EQ(nullptr, errors->GetNext()) << text;
        EXPECT_TRUE(positions.empty());
        // Even a refused text gets one entry per character: "C(C" leaves three times -1, the empty
        // text an empty vector.
        EXPECT_EQ(std::vector<int>(text.size(), -1), atomsAt) << text;
        delete errors;
    }
    // A discarding sink takes the message away; nothing is shown or thrown.
    EXPECT_EQ(nullptr, vrSmilesToMol("C1NC", 0, nullptr, nullptr, kvrErrDiscard));
    // The throwing sink turns the same refusal into an exception, so no result comes back that
    // would need deleting.
    EXPECT_THROW(vrSmilesToMol("C1NC", 0, nullptr, nullptr, kvrErrThrow), vrErr2);
}

TEST_F(SmilesTest, ExternalAttachmentsAreGenericAtomsAtTheTextsEnds)
{
    // An end that is a bond symbol gets a [*] beside it, and a leading minus counts as one. A lone
    // # gets one on each side, while a text with atoms at both ends, or no text, stays unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"=CC#", "[*]=CC#[*]"}, {"-C", "[*]-C"}, {"C#", "C#[*]"}, {"#", "[*]#[*]"},
        {"CC", "CC"},           {"", ""},        {"C=C", "C=C"},
    };
    for (const auto& [text, prepared] : cases) {
        // The preparation edits its argument in place, hence the copy of the constant test case.
        std::string t = text;
        vrSmilesToMol_PrepExternalAttachments(t);
        EXPECT_EQ(prepared, t) << text;
    }

    std::vector<int> atomsAt;
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(
        vrSmilesToMol("=CC#", kvrSmilesExternalAttachments, nullptr, &atomsAt, &errors));
    ASSERT_NE(nullptr, s) << (errors ? errors->GetText() : "");
    const auto& mol = static_cast<const vrMolecule&>(*s);
    // Two carbons and two added attachment atoms, numbered in the order of the prepared text. The
    // count must hold before the atoms are fetched by index.
    ASSERT_EQ(4, mol.GetNA());
    EXPECT_EQ(220, mol.GetAtom(0)->GetElement());
    EXPECT_EQ(6, mol.GetAtom(1)->GetElement());
    EXPECT_EQ(220, mol.GetAtom(3)->GetElement());
    // Bond 0 is the = behind the first [*] and bond 2 the # before the last one, so the open bonds
    // keep their orders.
    EXPECT_EQ(vrBondCodes::Double, mol.GetBond(0)->GetCode());
    EXPECT_EQ(vrBondCodes::Triple, mol.GetBond(2)->GetCode());
    // Positions count in the prepared text: "[*]=CC#[*]".
    EXPECT_EQ((std::vector<int>{-1, 0, -1, -1, 1, 2, -1, -1, 3, -1}), atomsAt);
}

TEST_F(SmilesTest, PositionArraysAreSizedByTheReader)
{
    // All three reads share these vectors, so each read must also replace what the previous one
    // left in them.
    std::vector<int> atomPositions, atomsAt;
    std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol("C(=O)[NH2]", 0, &atomPositions, &atomsAt, kvrErrThrow));
    // A bracket atom is located at its symbol, not at its bracket: in C(=O)[NH2] the bracket is
    // character 5 and the N character 6. The second array is the inverse, giving the atom at each
    // character or -1.
    EXPECT_EQ((std::vector<int>{0, 3, 6}), atomPositions);
    EXPECT_EQ((std::vector<int>{0, -1, -1, 1, -1, -1, 2, -1, -1, -1}), atomsAt);

    // Surrounding white space is not parsed but still counted.
    s.reset(vrSmilesToMol("  CO ", 0, &atomPositions, &atomsAt, kvrErrThrow));
    EXPECT_EQ((std::vector<int>{2, 3}), atomPositions);
    EXPECT_EQ((std::vector<int>{-1, -1, 0, 1, -1}), atomsAt);

    // A reaction fills neither.
    s.reset(vrSmilesToMol("C>>O", 0, &atomPositions, &atomsAt, kvrErrThrow));
    ASSERT_TRUE(s && s->IsRxn());
    EXPECT_TRUE(atomPositions.empty());
    // Unfilled still means sized: the four characters give four entries of -1, just as after a
    // refusal.
    EXPECT_EQ(std::vector<int>(4, -1), atomsAt);
}

TEST_F(SmilesTest, AtomNamesAndQueries)
{
    auto mol = ReadMol("*[Foo][R]N[C,N][C;D3](C)C");
    ASSERT_TRUE(mol);
    EXPECT_EQ(220, mol->GetAtom(0)->GetElement());
    // A name that is no element gets code 229 and keeps its text as the label. [R] gets the same
    // code but an empty label, so the code alone does not tell the two apart.
    EXPECT_EQ(229, mol->GetAtom(1)->GetElement());
    EXPECT_EQ("Foo", mol->GetAtom(1)->GetLabel());
    EXPECT_EQ(229, mol->GetAtom(2)->GetElement());
    EXPECT_EQ("", mol->GetAtom(2)->GetLabel());
    EXPECT_EQ(7, mol->GetAtom(3)->GetElement());

    // Query atoms are reached by an unchecked static_cast, so IsQuery has to be asserted first.
    ASSERT_TRUE(mol->GetAtom(4)->IsQuery());
    const auto& list = static_cast<const vrQueryAtom&>(*mol->GetAtom(4));
    // A list atom carries the code 221 as its element; the elements it really allows are in the
    // flex type.
    EXPECT_EQ(221, list.GetElement());
    EXPECT_EQ(2, list.GetFlexType().Count());
    EXPECT_TRUE(list.GetFlexType().IsMem(6) && list.GetFlexType().IsMem(7));

    ASSERT_TRUE(mol->GetAtom(5)->IsQuery());
    const auto& counted = static_cast<const vrQueryAtom&>(*mol->GetAtom(5));
    // A degree condition leaves the element in place, here carbon, and D3 becomes an exact count
    // whose minimum and maximum are both 3.
    EXPECT_EQ(6, counted.GetElement());
    EXPECT_EQ(vrQueryAtom::kSubstExactly, counted.GetSubstituentCountKind());
    EXPECT_EQ(3, counted.GetSubstituentCountMin());
    EXPECT_EQ(3, counted.GetSubstituentCountMax());

    // Dots do not split the result: all four atoms land in one molecule and are numbered on across
    // the dots, which makes the sodium atom 3.
    mol = ReadMol("[13CH4].[2H][O-].[Na+]");
    ASSERT_TRUE(mol);
    EXPECT_EQ(13, mol->GetAtom(0)->GetMassNumber());
    EXPECT_EQ(2, mol->GetAtom(1)->GetMassNumber());
    EXPECT_EQ(-1, mol->GetAtom(2)->GetCharge());
    EXPECT_EQ(1, mol->GetAtom(3)->GetCharge());
}

TEST_F(SmilesTest, ElementListsOfAHandMadeModel)
{
    LineNotationMol model(static_cast<const ZVXObject*>(nullptr));
    const auto addList = [&](std::vector<int16_t> members, bool isNot) {
        LineNotationAtom a;
        a.index = static_cast<int>(model.atoms.size());
        // Element 0 leaves it to the list what gets built.
        a.element = 0;
        a.hCount = 0;
        a.elementList = std::move(members);
        a.elementListIsNot = isNot;
        model.atoms.push_back(a);
    };
    std::vector<int16_t> everything;
    for (int16_t e = 1; e <= 218; ++e)
        everything.push_back(e);
    addList(everything, true);  // allows nothing: a plain carbon
    addList({6, 7}, true);  // all but C and N
    addList({0, 300, -5, 9}, false);  // only fluorine survives the range check
    addList({0, 219, 220}, false);  // nothing in range: a plain carbon

    vrMolecule mol;
    // The last four numbers select what is built, atoms first and then bonds: here four atoms from
    // 0 and no bonds.
    LineNotationMol_GenerateVRMolecule(model, mol, nullptr, nullptr, false, 0, 4, 0, 0);
    ASSERT_EQ(4, mol.GetNA());
    EXPECT_FALSE(mol.GetAtom(0)->IsQuery());
    EXPECT_EQ(6, mol.GetAtom(0)->GetElement());

    ASSERT_TRUE(mol.GetAtom(1)->IsQuery());
    const vrSet& allowed = static_cast<const vrQueryAtom&>(*mol.GetAtom(1)).GetFlexType();
    EXPECT_EQ(221, mol.GetAtom(1)->GetElement());
    // A negated list is stored as its complement within 1 to 218: 218 less carbon and nitrogen
    // leaves 216, and 0 is not among them.
    EXPECT_EQ(216, allowed.Count());
    EXPECT_FALSE(allowed.IsMem(6) || allowed.IsMem(7) || allowed.IsMem(0));
    EXPECT_TRUE(allowed.IsMem(8) && allowed.IsMem(218));

    ASSERT_TRUE(mol.GetAtom(2)->IsQuery());
    EXPECT_EQ(1, static_cast<const vrQueryAtom&>(*mol.GetAtom(2)).GetFlexType().Count());
    EXPECT_FALSE(mol.GetAtom(3)->IsQuery());
    EXPECT_EQ(6, mol.GetAtom(3)->GetElement());
}

TEST_F(SmilesTest, BondKindsGiveOrderCodesAndQueryBonds)
{
    // Kind, expected order code, allowed orders of a query bond.
    const std::vector<std::tuple<int, int, std::vector<int>>> cases = {
        {1, 1, {}},     {2, 2, {}},     {3, 3, {}},      {4, 1, {}},  {5, 1, {}},  {6, 1, {}},  {7, 1, {}},
        {8, 7, {1, 2}}, {9, 7, {1, 6}}, {10, 7, {2, 6}}, {11, 6, {}}, {12, 0, {}}, {13, 1, {}}, {99, 1, {}},
    };
    LineNotationMol model(static_cast<const ZVXObject*>(nullptr));
    // A chain with one atom more than there are bonds: 14 kinds need 15 atoms. Bond i joins atoms
    // i and i + 1, so a bond's index is also the index of its case.
    for (size_t i = 0; i <= cases.size(); ++i) {
        LineNotationAtom a;
        a.index = static_cast<int>(i);
        a.element = 6;
        a.hCount = 0;
        model.atoms.push_back(a);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        LineNotationBond b;
        b.index = static_cast<int>(i);
        b.type = std::get<0>(cases[i]);
        b.atom1 = static_cast<int>(i);
        b.atom2 = static_cast<int>(i + 1);
        model.bonds.push_back(b);
    }
    LineNotationBond self;  // joins an atom to itself: not made
    self.atom1 = self.atom2 = 0;
    model.bonds.push_back(self);
    vrMolecule mol;
    // The limit of 1000 lies far beyond the model's atoms and bonds, so the range has to be cut to
    // what exists.
    LineNotationMol_GenerateVRMolecule(model, mol, nullptr, nullptr, false, 0, 1000, 0, 1000);
    // The model holds 15 bonds with the self bond, of which 14 are built. Since that one comes
    // last, skipping it shifts no index.
    ASSERT_EQ(static_cast<int>(cases.size()), mol.GetNB());
    for (size_t i = 0; i < cases.size(); ++i) {
        const vrBond& bond = *mol.GetBond(static_cast<int>(i));
        // Kinds 8 to 10 share the order code 7 and differ in their allowed orders, while the
        // out-of-table kind 99 falls back to order 1.
        EXPECT_EQ(std::get<1>(cases[i]), bond.GetCode()) << "kind " << std::get<0>(cases[i]);
        const std::vector<int>& orders = std::get<2>(cases[i]);
        EXPECT_EQ(!orders.empty(), bond.IsQuery()) << "kind " << std::get<0>(cases[i]);
        if (bond.IsQuery()) {
            std::vector<int> allowed;
            vrSetToVector(static_cast<const vrQueryBond&>(bond).GetFlexType(), allowed);
            EXPECT_EQ(orders, allowed) << "kind " << std::get<0>(cases[i]);
        }
    }
}

TEST_F(SmilesTest, HydrogenCountsTheTextFixes)
{
    auto mol = ReadMol("Cl");
    ASSERT_TRUE(mol);
    // A chlorine without brackets is filled up to its valence: alone it has one hydrogen, in ClC
    // below its bond takes that place.
    EXPECT_EQ(1, ImplicitH(*mol, 0));

    // Atom, implicit hydrogens.
    const std::vector<std::tuple<std::string, int, int>> cases = {
        {"ClC", 0, 0},      {"CI", 1, 0},        {"[C]", 0, 0},    {"[CH2]=C", 0, 2},
        {"[NH4+]", 0, 4},   {"CN(C)(C)C", 1, 1}, {"CN(C)C", 1, 0}, {"c1cc[nH]c1", 3, 1},
        {"c1ccccc1", 0, 1}, {"[OH-]", 0, 1},     {"C=C=C", 1, 0},  {"C=C=C", 0, 2},
    };
    // Bracket atoms have just the hydrogens they state, so [C] has none and [NH4+] four. Others
    // are filled up from their bonds: the uncharged nitrogen with four single bonds in CN(C)(C)C
    // gets one more, reaching five.
    for (const auto& [text, atom, count] : cases) {
        mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        EXPECT_EQ(count, ImplicitH(*mol, atom)) << text << " atom " << atom;
    }
    // The ring bond marked for the imine's configuration leaves the 2-iminopyridine aromatic.
    mol = ReadMol("C/N=c1\\ccccn1C");
    ASSERT_TRUE(mol);
    // Atoms 3 to 6 are the four ring carbons without a substituent, each of which keeps one
    // hydrogen.
    for (int atom : {3, 4, 5, 6})
        EXPECT_EQ(1, ImplicitH(*mol, atom)) << atom;
}

TEST_F(SmilesTest, EveryNegativeHydrogenCountIsUnstated)
{
    // Counts as models read from exchange trees carry them: -1 to -5 all mean "not stated".
    LineNotationMol model("CC(C)(C)C.O.FC", SMILES);
    for (int a : {1, 5})
        model.atoms[static_cast<size_t>(a)].hCount = -3;
    model.atoms[6].hCount = -5;
    // A stated count wins over the valence: this end carbon would otherwise take three hydrogens.
    model.atoms[0].hCount = 2;
    vrMolecule mol;
    LineNotationMol_GenerateVRMolecule(model, mol, nullptr, nullptr, false, 0, 8, 0, 6);
    EXPECT_EQ(2, ImplicitH(mol, 0));
    // Unstated counts are worked out from the bonds: the carbon with four neighbours has no room
    // left, the lone oxygen takes two.
    EXPECT_EQ(0, ImplicitH(mol, 1));
    EXPECT_EQ(2, ImplicitH(mol, 5));
    EXPECT_EQ(0, ImplicitH(mol, 6));  // a bonded fluorine: none
}

TEST_F(SmilesTest, ReactionComponentsTakeTheirRolesFromTheArrows)
{
    auto s = Read("CN>O>CO");
    ASSERT_TRUE(s && s->IsRxn());
    const auto& rxn = static_cast<const vrReaction&>(*s);
    ASSERT_EQ(3, rxn.GetComponentCount());
    EXPECT_EQ(2, rxn.GetComponent(0)->GetNA());
    EXPECT_EQ(1, rxn.GetComponent(1)->GetNA());
    EXPECT_EQ(2, rxn.GetComponent(2)->GetNA());
    ASSERT_EQ(1u, rxn.GetSteps().size());
    const vrReactionStep& step = *rxn.GetSteps()[0];
    // The groups are pointers that can be null, so they are asserted before being dereferenced.
    ASSERT_TRUE(step.GetReactants() && step.GetMoleculesAboveArrow() && step.GetProducts());
    EXPECT_TRUE(step.GetReactants()->Contains(rxn.GetComponent(0)));
    EXPECT_TRUE(step.GetMoleculesAboveArrow()->Contains(rxn.GetComponent(1)));
    EXPECT_TRUE(step.GetProducts()->Contains(rxn.GetComponent(2)));

    s = Read("C.N>>CN");
    ASSERT_TRUE(s && s->IsRxn());
    const auto& two = static_cast<const vrReaction&>(*s);
    ASSERT_EQ(3, two.GetComponentCount());
    const vrReactionStep& step2 = *two.GetSteps()[0];
    // The dot makes two reactants, components 0 and 1, which moves the product to index 2.
    EXPECT_EQ(2u, step2.GetReactants()->GetMolecules().size());
    // An empty middle part gives no group at all instead of an empty one, so users of a step must
    // test for null.
    EXPECT_EQ(nullptr, step2.GetMoleculesAboveArrow());
    EXPECT_TRUE(step2.GetProducts()->Contains(two.GetComponent(2)));

    // Nothing on the left: the one component is a product.
    s = Read(">>O");
    ASSERT_TRUE(s && s->IsRxn());
    const auto& product = static_cast<const vrReaction&>(*s);
    ASSERT_EQ(1, product.GetComponentCount());
    EXPECT_TRUE(product.GetSteps()[0]->GetProducts()->Contains(product.GetComponent(0)));
}

TEST_F(SmilesTest, TetrahedralAndDoubleBondStereoGiveTheirDescriptors)
{
    // Descriptors from an independent toolkit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"F[C@@H](Cl)Br", "1:S"},
        {"F[C@H](Cl)Br", "1:R"},
        {"[C@@H](F)(Cl)Br", "0:R"},
        {"[C@H](F)(Cl)Br", "0:S"},
        {"N[C@@H](C)C(=O)O", "1:S"},
        {"OC(=O)[C@@H]1CCCN1", "3:S"},
        {"[NH3+][C@@H](C)C(=O)[O-]", "1:S"},
        {"F/C=C/F", "b1:E"},
        {"F/C=C\\F", "b1:Z"},
        {"C/C=C/C=C\\Cl", "b1:E b3:Z"},
        {"F\\C=C/F", "b1:Z"},
        {"C(\\F)=C/F", "b1:E"},
    };
    // The first two pairs show that the mark depends on the writing order: in [C@@H](F)(Cl)Br the
    // hydrogen comes before the fluorine, one swap against F[C@@H](Cl)Br, so the same @@ gives R
    // instead of S. Likewise C(\F)=C/F equals F/C=C/F, because a slash turns round when its atom
    // is written after the double-bond carbon.
    for (const auto& [text, labels] : cases) {
        auto mol = ReadMol(text);
        ASSERT_TRUE(mol) << text;
        EXPECT_EQ(labels, CIPLabels(*mol)) << text;
    }
}

TEST_F(SmilesTest, StereoOfEveryReactionComponentIsKept)
{
    // Components after the first have their own line indices: their stereo must not be lost.
    auto s = Read("CCO.CC>>F[C@@H](Cl)Br.F/C=C\\F");
    ASSERT_TRUE(s && s->IsRxn());
    const auto& rxn = static_cast<const vrReaction&>(*s);
    ASSERT_EQ(4, rxn.GetComponentCount());
    // Labels count within the component, not through the whole reaction: 1:S is the second atom of
    // the third molecule.
    EXPECT_EQ("1:S", CIPLabels(*rxn.GetComponent(2)));
    EXPECT_EQ("b1:Z", CIPLabels(*rxn.GetComponent(3)));

    s = Read("F/C=C/F>>[C@@H](F)(Cl)Br");
    ASSERT_TRUE(s && s->IsRxn());
    const auto& back = static_cast<const vrReaction&>(*s);
    EXPECT_EQ("b1:E", CIPLabels(*back.GetComponent(0)));
    EXPECT_EQ("0:R", CIPLabels(*back.GetComponent(1)));
}

TEST_F(SmilesTest, StereoReferencesLeavingTheRangeAreIgnored)
{
    auto mol = ReadMol("F[C@@H](Cl)Br");
    ASSERT_TRUE(mol);
    // The unaltered text must yield a stereo code first; otherwise the missing codes below would
    // prove nothing.
    EXPECT_NE(vrStereoCodesNG::NoValue, mol->GetAtom(1)->GetFlags().GetStereoNG());

    // The same model, its neighbour order naming a bond that is not built.
    LineNotationMol model("F[C@@H](Cl)Br", SMILES);
    // The model has three bonds, so 77 can match none. The atom must still be built, merely
    // without its stereo.
    model.atoms[1].bondOrdering[2] = 77;
    vrMolecule broken;
    LineNotationMol_GenerateVRMolecule(model, broken, nullptr, nullptr, false, 0, 4, 0, 3);
    EXPECT_EQ(vrStereoCodesNG::NoValue, broken.GetAtom(1)->GetFlags().GetStereoNG());

    LineNotationMol e("F/C=C/F", SMILES);
    // The next line writes into this list, so its size is asserted beforehand.
    ASSERT_EQ(4u, e.bonds[1].neighbours.size());
    e.bonds[1].neighbours[0] = 1;  // the double bond itself
    vrMolecule noBond;
    LineNotationMol_GenerateVRMolecule(e, noBond, nullptr, nullptr, false, 0, 4, 0, 3);
    EXPECT_EQ(vrStereoCodesNG::NoValue, noBond.GetBond(1)->GetFlags().GetStereoNG());
}

TEST_F(SmilesTest, CleanUpHookReplacesEachComponent)
{
    // The hook lambda captures nothing, so the counter it raises must be static. It is set to 0
    // because a static would carry its value into a repeated run of the test.
    static int calls = 0;
    calls = 0;
    const vrSdgHook saved = vrVarnesse::pSdg;
    vrVarnesse::pSdg = [](const vrMolecule& mol, unsigned mode, const vrSet*, const vrSet*, vrErr**,
                          qkTimeout_Base*) -> vrMolecule* {
        // Counted before the decision, so declined components are included: C, CC and O make three
        // calls.
        ++calls;
        // Returning null declines, and the component stays as read, which is why CC still has two
        // atoms afterwards. The nitrogens found later thus also prove that mode 4 was passed.
        if (mode != 4 || mol.GetNA() != 1)
            return nullptr;
        auto* out = new vrMolecule;
        out->AddAtom(vrMolecule::MakeAtom(7, 1.0, 2.0, 0.0));
        out->Modified();
        return out;
    };
    auto s = Read("C.CC>>O", kvrSmilesCleanUp);
    // Restored before the first ASSERT, which would leave the test early and let the hook reach
    // later tests.
    vrVarnesse::pSdg = saved;
    ASSERT_TRUE(s && s->IsRxn());
    const auto& rxn = static_cast<const vrReaction&>(*s);
    EXPECT_EQ(3, calls);
    EXPECT_EQ(7, rxn.GetComponent(0)->GetAtom(0)->GetElement());
    // A replacement must be tied to the reaction just like the component it displaces.
    EXPECT_EQ(&rxn, rxn.GetComponent(0)->GetOwningReaction());
    EXPECT_EQ(2, rxn.GetComponent(1)->GetNA());
    EXPECT_EQ(7, rxn.GetComponent(2)->GetAtom(0)->GetElement());

    // Without the flag the hook is not asked.
    s = Read("C", 0);
    EXPECT_EQ(3, calls);
}

TEST_F(SmilesTest, CoreErrorsKeepTheirCodes)
{
    // Stereo needs the drawn-stereo perception; without it the core's own error is reported.
    auto saved = vrServices::GraphicalStereo().Install(nullptr);
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol("F[C@@H](Cl)Br", 0, nullptr, nullptr, &errors));
    // Put back ahead of the assertions, since a failing ASSERT returns at once.
    vrServices::GraphicalStereo().Install(std::move(saved));
    EXPECT_EQ(nullptr, s);
    ASSERT_NE(nullptr, errors);
    EXPECT_EQ(2210, errors->GetCode());
    delete errors;
}

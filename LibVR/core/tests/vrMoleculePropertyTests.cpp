/*
 * Exercises molecule properties as a tree: each one has a type, atoms, bonds and perhaps nested
 * properties, and renumbering, pruning, sorting and copying have to reach the nested levels too.
 * Small helpers build such trees from bare pointers, which are then handed to a molecule, a parent
 * property or a list that owns them. Multiple groups get separate attention because they carry a
 * count and are treated apart from the other types in stoichiometry, matching and formula text.
 * The formula tests put a simple counting function in place of a real formula, so the expected
 * strings show only the bracket logic.
 */
#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using MP = vrMoleculeProperty;

// The result is a bare pointer that the caller must give to an owner: a molecule, a parent
// property, ListOf or a unique_ptr.
MP* Make(MP::PropertyType type, std::initializer_list<int> atoms, std::initializer_list<int> bonds = {})
{
    auto* p = new MP(type);
    p->SetAtoms(MakeSet(32, atoms));
    p->SetBonds(MakeSet(32, bonds));
    return p;
}

// The nested properties pass to the new group, so they must not be owned elsewhere. The count is a
// double because fractional counts such as 2.5 are allowed.
MP* Group(double count, std::initializer_list<int> atoms, std::vector<MP*> nested = {})
{
    MP* p = Make(MP::kMultipleGroup, atoms);
    p->SetCount(count);
    for (MP* n : nested)
        p->AddNested(n);
    return p;
}

// The list becomes the owner of the pointers and keeps the order given, which the sorting tests
// rely on for their unsorted start.
vrMoleculePropertyList ListOf(std::vector<MP*> properties)
{
    vrMoleculePropertyList list;
    for (MP* p : properties)
        list.emplace_back(p);
    return list;
}

// Only the top level is read. To check nested properties, call it again on the list from
// GetNested.
std::vector<int> TypesOf(const vrMoleculePropertyList& list)
{
    std::vector<int> types;
    for (const auto& p : list)
        types.push_back(p->GetType());
    return types;
}

// Stands in for the formula of a set of atoms: "C" and the atom count as a subscript.
std::string CountFormula(const vrSet& atoms, std::vector<unsigned char>* styles)
{
    // One style byte is appended for each character of the returned text, so text and styles stay
    // in step: 12 atoms give C12 and the styles 0, 32, 32. The styles pointer may be null.
    const std::string count = std::to_string(atoms.Count());
    if (styles) {
        styles->push_back(0);
        styles->insert(styles->end(), count.size(), 32);
    }
    return "C" + count;
}

// Passes the whole molecule as the atom set, so atoms outside the brackets also show up in the
// text.
std::string FormulaText(const vrMolecule& mol, std::vector<unsigned char>* styles = nullptr)
{
    vrSet all(mol.GetNA());
    all.Fill(mol.GetNA());
    return GetFormulaStringForProperties(mol, all, mol.GetProperties(), styles, CountFormula);
}

}  // namespace

// The table uses freshly made properties, so it also fixes the defaults: component number 1 gives
// c1 and count 1 gives 1. The last row is a type value without a text of its own, which falls back
// to Unspecified.
TEST(vrMoleculeProperty, DisplayAndTypeTexts)
{
    struct Case {
        MP::PropertyType type;
        const char* name;
        const char* display;
    } cases[] = {
        {MP::kUnspecified, "Unspecified", ""},
        {MP::kSRU, "SRU", "n"},
        {MP::kMonomer, "Monomer", "mon"},
        {MP::kMer, "Mer", "mer"},
        {MP::kCopolymer, "Copolymer", "co"},
        {MP::kCopolymerAlternating, "Copolymer_Alternating", "alt"},
        {MP::kCopolymerRandom, "Copolymer_Random", "ran"},
        {MP::kCopolymerBlock, "Copolymer_Block", "blk"},
        {MP::kCrosslink, "Crosslink", "xl"},
        {MP::kGraft, "Graft", "grf"},
        {MP::kModification, "Modification", "mod"},
        {MP::kMixtureComponent, "Mixture_Component", "c1"},
        {MP::kMixtureUnordered, "Mixture_Unordered", "mix"},
        {MP::kMixtureOrdered, "Mixture_Ordered", "f"},
        {MP::kMultipleGroup, "MultipleGroup", "1"},
        {MP::kGeneric, "Generic", ""},
        {MP::kAnypolymerQuery, "AnypolymerQuery", "anyp"},
        {MP::PropertyType(2), "Unspecified", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, MP::TypeString(c.type));
        EXPECT_EQ(c.display, MP(c.type).GetDisplayText()) << c.name;
    }
    // A text that has been set replaces the default n of the type.
    MP sru(MP::kSRU);
    sru.SetText("m");
    EXPECT_EQ("m", sru.GetDisplayText());
    MP component(MP::kMixtureComponent);
    component.SetComponentNumber(2);
    EXPECT_EQ("c2", component.GetDisplayText());
    // Component number 0 stands for no number, so only the letter is shown.
    component.SetComponentNumber(0);
    EXPECT_EQ("c", component.GetDisplayText());
    MP group(MP::kMultipleGroup);
    group.SetCount(2.5);
    EXPECT_EQ("2.5", group.GetDisplayText());
}

// The vector form is indexed by old atom, with -1 for a lost one. Here only atom 2 survives, as
// atom 0, and the outer property and its nested ones are renumbered in the same call.
TEST(vrMoleculeProperty, RenumberingDropsEmptiedNestedProperties)
{
    std::unique_ptr<MP> outer(Make(MP::kCopolymer, {0, 1, 2, 3}));
    outer->AddNested(Make(MP::kSRU, {0, 1}));
    outer->AddNested(Make(MP::kSRU, {2, 3}, {4}));
    outer->AddNested(Make(MP::kSRU, {3}));
    EXPECT_TRUE(outer->OnChangeExternalAtomNumbering(std::vector<int>{-1, -1, 0, -1}));
    // The first lost every atom and had no bonds; the second keeps its bond; the third is gone.
    ASSERT_EQ(1u, outer->GetNested().size());
    EXPECT_EQ(MakeSet(4, {0}), outer->GetNested()[0]->GetAtoms());
    EXPECT_EQ(MakeSet(4, {0}), outer->GetAtoms());

    outer->AddNested(Make(MP::kSRU, {0}));
    // The map form does the same with old and new pairs, and it reaches the nested property that
    // was just added.
    outer->OnChangeExternalAtomNumbering(std::map<int, int>{{0, 5}});
    EXPECT_EQ(MakeSet(8, {5}), outer->GetAtoms());
    EXPECT_EQ(MakeSet(8, {5}), outer->GetNested()[1]->GetAtoms());
    // This form replaces one atom by several: wherever atom 5 was a member, atoms 6 and 7 now
    // stand.
    outer->OnChangeExternalAtomNumbering(5, MakeSet(8, {6, 7}));
    EXPECT_EQ(MakeSet(8, {6, 7}), outer->GetNested()[0]->GetAtoms());
    // Bond 4, kept by the nested property since the start, is sent to 1 by the last entry of the
    // vector.
    outer->OnChangeExternalBondNumbering(std::vector<int>{0, 1, 2, 3, 1});
    EXPECT_EQ(MakeSet(8, {1}), outer->GetNested()[0]->GetBonds());

    // Without removal an empty nested property is only reported.
    outer->AddNested(new MP(MP::kGraft));
    EXPECT_TRUE(outer->DeleteEmptyNestedProperties(false));
    EXPECT_EQ(3u, outer->GetNested().size());
    // The return value says whether an empty nested property was found. It is true here and
    // removes the graft, and false on the next call because nothing empty is left.
    EXPECT_TRUE(outer->DeleteEmptyNestedProperties(true));
    EXPECT_EQ(2u, outer->GetNested().size());
    EXPECT_FALSE(outer->DeleteEmptyNestedProperties(true));
}

// Multiple groups carry the stoichiometry; other types do not count as such. Clearing drops the
// group at the top together with the SRU inside it, whereas ExciseStoichiometry below takes out
// the group and keeps what it held.
TEST(vrMoleculeProperty, StoichiometryIsClearedAndExcised)
{
    auto mol = MakeMol(4, {{0, 1}, {2, 3}});
    mol->AddProperty(Group(2, {0, 1}, {Make(MP::kSRU, {0})}));
    mol->AddProperty(Make(MP::kCopolymer, {2, 3}));
    mol->GetProperties()[1]->AddNested(Group(3, {2}, {Make(MP::kSRU, {2})}));
    mol->GetProperties()[1]->AddNested(Group(4, {3}));
    EXPECT_TRUE(mol->HasStoichiometry());
    EXPECT_TRUE(mol->HasNonStoichiometryMoleculeProperty());

    mol->ClearStoichiometry();
    ASSERT_EQ(1u, mol->GetProperties().size());
    const MP& copolymer = *mol->GetProperties()[0];
    ASSERT_EQ(1u, copolymer.GetNested().size());
    EXPECT_EQ(MP::kMultipleGroup, copolymer.GetNested()[0]->GetType());
    // A multiple group with count 1 may remain, because a count of 1 is not stoichiometry. This is
    // why HasStoichiometry is false below although a group is still there.
    EXPECT_EQ(1.0, copolymer.GetNested()[0]->GetCount());
    EXPECT_FALSE(mol->HasStoichiometry());

    vrMoleculePropertyList list =
        ListOf({Group(2, {0, 1}, {Make(MP::kSRU, {0}), Make(MP::kSRU, {1})}), Make(MP::kGraft, {2})});
    list[1]->AddNested(Group(2, {2}, {Make(MP::kMonomer, {2})}));
    // The result equals the number of properties lifted out, two SRUs and one monomer, and not the
    // two groups removed. The SRUs take the place of their group in the list, so the graft moves
    // from position 1 to position 2.
    EXPECT_EQ(3, ExciseStoichiometry(list));
    EXPECT_EQ((std::vector<int>{MP::kSRU, MP::kSRU, MP::kGraft}), TypesOf(list));
    EXPECT_EQ(MakeSet(32, {1}), list[1]->GetAtoms());
    EXPECT_EQ((std::vector<int>{MP::kMonomer}), TypesOf(list[2]->GetNested()));

    // Nested groups that each have count 1 answer no to both questions: they neither multiply
    // anything nor count as another kind of property.
    vrMolecule groupsOnly;
    groupsOnly.AddProperty(Group(1, {0}, {Group(1, {0})}));
    EXPECT_FALSE(groupsOnly.HasStoichiometry());
    EXPECT_FALSE(groupsOnly.HasNonStoichiometryMoleculeProperty());
}

// The type decides first, and between two multiple groups the count decides next, the smaller one
// in front.
TEST(vrMoleculeProperty, Ordering)
{
    vrMoleculePropertyList list = ListOf({Make(MP::kCopolymer, {0}), Make(MP::kSRU, {0})});
    SortMoleculeProperties(list);
    EXPECT_EQ((std::vector<int>{MP::kSRU, MP::kCopolymer}), TypesOf(list));

    list = ListOf({Group(3, {0}), Group(2, {0})});
    SortMoleculeProperties(list);
    EXPECT_EQ(2.0, list[0]->GetCount());
    EXPECT_EQ(3.0, list[1]->GetCount());

    // Then atoms, bonds, the number of nested properties and the nested properties in turn.
    std::unique_ptr<MP> a(Make(MP::kSRU, {0}, {1}));
    // An exact copy must be less in neither direction, or the comparison would not be a valid
    // ordering for a sort.
    std::unique_ptr<MP> b(new MP(*a));
    EXPECT_FALSE(*a < *b);
    EXPECT_FALSE(*b < *a);
    // With equal atoms and bonds the property with fewer nested ones comes first. Once both have
    // one, the nested types decide: the SRU in b sorts before the copolymer in a, so b is now the
    // smaller.
    b->AddNested(Make(MP::kSRU, {0}));
    EXPECT_TRUE(*a < *b);
    a->AddNested(Make(MP::kCopolymer, {0}));
    EXPECT_TRUE(*b < *a);
    EXPECT_FALSE(*a < *b);

    // Nested lists are sorted too.
    list = ListOf({Make(MP::kCopolymer, {0})});
    list[0]->AddNested(Make(MP::kGraft, {0}));
    list[0]->AddNested(Make(MP::kSRU, {0}));
    SortMoleculeProperties(list);
    EXPECT_EQ((std::vector<int>{MP::kSRU, MP::kGraft}), TypesOf(list[0]->GetNested()));
}

// Copies are deep: nested properties are cloned and not shared, so changing the type in the
// original after the copy was made does not show in the copy.
TEST(vrMoleculeProperty, CopiesPruningAndDump)
{
    std::unique_ptr<MP> outer(Group(2, {0, 1, 2}, {Make(MP::kSRU, {0}, {0}), Make(MP::kSRU, {2}, {3})}));
    outer->SetText("t");
    MP copy(*outer);
    outer->GetNested()[0]->SetType(MP::kGraft);
    EXPECT_EQ(MP::kSRU, copy.GetNested()[0]->GetType());
    EXPECT_NE(outer->GetNested()[0].get(), copy.GetNested()[0].get());
    MP assigned(MP::kMer);
    // Assignment onto a property of another type takes over the count and the nested properties
    // too.
    assigned = copy;
    EXPECT_EQ(2u, assigned.GetNested().size());
    EXPECT_EQ(2.0, assigned.GetCount());

    {
        // The inner block limits the capture to this one dump. The expected text has the outer
        // property on the first line, then the nested ones indented by three spaces, with a rule
        // before the first and after each.
        CaptureVrOut out;
        copy.Dump();
        const std::string rule(20, '-');
        EXPECT_EQ("MultipleGroup: atoms=0-2, bonds=empty; count=2\nNested properties (2)\n   " + rule +
                      "\n   SRU: atoms=0, bonds=0\n   " + rule + "\n   SRU: atoms=2, bonds=3\n   " + rule + "\n",
                  out.Text());
    }

    // Of the nested properties, the one on atom 0 and bond 0 stays and the one on atom 2 and bond
    // 3 goes. The outer property loses its own atoms and text although atom 0 is in the set.
    copy.ClearValuesNotIntersecting(MakeSet(8, {0}), MakeSet(8, {0}));
    ASSERT_EQ(1u, copy.GetNested().size());
    EXPECT_EQ(MakeSet(8, {0}), copy.GetNested()[0]->GetAtoms());
    EXPECT_TRUE(copy.GetAtoms().IsEmpty());
    EXPECT_TRUE(copy.GetText().empty());
    // A property without nested ones is left as it is by this call, even though atom 5 is not in
    // the set.
    std::unique_ptr<MP> leaf(Make(MP::kSRU, {5}));
    leaf->ClearValuesNotIntersecting(MakeSet(8, {0}), MakeSet(8, {0}));
    EXPECT_EQ(MakeSet(8, {5}), leaf->GetAtoms());

    auto mol = MakeMol(3, {{0, 1}});
    // The unique_ptr has to let go here, since the molecule becomes the owner and a second delete
    // would follow otherwise.
    mol->AddProperty(outer.release());
    vrMolecule molCopy(*mol);
    ASSERT_EQ(1u, molCopy.GetProperties().size());
    EXPECT_NE(mol->GetProperties()[0].get(), molCopy.GetProperties()[0].get());
    EXPECT_EQ(2u, molCopy.GetProperties()[0]->GetNested().size());
    molCopy.Empty();
    EXPECT_TRUE(molCopy.GetProperties().empty());
}

// The question is whether each atom lies in some property, not in which: an SRU matches a monomer.
// With the fifth argument true, an atom in no property also matches one that is in a property. Two
// atoms that are both in none match.
TEST(vrMoleculeProperty, MatchingOfAtomsInProperties)
{
    vrMoleculePropertyList a = ListOf({Make(MP::kSRU, {0})});
    vrMoleculePropertyList b = ListOf({Make(MP::kMonomer, {1})});
    EXPECT_TRUE(MoleculePropertiesMatch(0, {}, 1, b, true, false));
    EXPECT_TRUE(MoleculePropertiesMatch(0, a, 1, b, false, false));
    EXPECT_TRUE(MoleculePropertiesMatch(5, a, 9, b, true, false));
    // Atom a in a property, atom b in none.
    EXPECT_FALSE(MoleculePropertiesMatch(0, a, 2, b, false, false));
    // Multiple groups may be passed over on both sides.
    vrMoleculePropertyList groups = ListOf({Group(2, {1})});
    vrMoleculePropertyList groupA = ListOf({Group(2, {0})});
    // With the last argument true the multiple group does not count, so atom 1 is in no property
    // while atom 0 is in one. With it false the group counts and the two match.
    EXPECT_FALSE(MoleculePropertiesMatch(0, a, 1, groups, false, true));
    EXPECT_TRUE(MoleculePropertiesMatch(0, a, 1, groups, false, false));
    EXPECT_TRUE(MoleculePropertiesMatch(0, groupA, 7, b, false, true));
}

// The styles have one entry for each character of the text: bracket and letter 0, the digit 32,
// the closing bracket 0 and the label 32.
TEST(vrMoleculeProperty, FormulaTextWithBrackets)
{
    auto ethylene = MakeMol(2, {{0, 1}});
    ethylene->AddProperty(Make(MP::kSRU, {0, 1}));
    std::vector<unsigned char> styles;
    EXPECT_EQ("[C2]n", FormulaText(*ethylene, &styles));
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 32, 0, 32}), styles);
    ethylene->GetProperties()[0]->SetText("m");
    EXPECT_EQ("[C2]m", FormulaText(*ethylene));

    // Multiple groups alone leave the plain formula.
    auto groups = MakeMol(3, {{0, 1}});
    groups->AddProperty(Group(2, {0, 1}));
    // The count of 2 does not appear and no bracket is drawn, so the three atoms read as one
    // formula.
    EXPECT_EQ("C3", FormulaText(*groups));

    // Left to right whatever the list order, then the atoms in no bracket.
    auto chain = MakeMol(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    chain->AddProperty(Make(MP::kSRU, {3, 4}));
    chain->GetProperties()[0]->SetText("a");
    chain->AddProperty(Make(MP::kSRU, {0, 1}));
    chain->GetProperties()[1]->SetText("b");
    // CountFormula appends to the vector, so it is emptied before it is used for the next text.
    styles.clear();
    // The property over atoms 0 and 1 was added second but lies further left, so b comes before a.
    // Atom 2 is in neither and follows at the end as C1. The spaces between the parts have style
    // 0, which makes 14 entries for 14 characters.
    EXPECT_EQ("[C2]b [C2]a C1", FormulaText(*chain, &styles));
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 32, 0, 32, 0, 0, 0, 32, 0, 32, 0, 0, 32}), styles);

    // A multiple group holding a bracket shows neither brackets nor its count.
    auto grouped = MakeMol(3, {{0, 1}, {1, 2}});
    grouped->AddProperty(Group(2, {0, 1, 2}, {Make(MP::kSRU, {0, 1})}));
    // The SRU inside the group covers atoms 0 and 1. Atom 2 belongs only to the group, so it
    // counts as being in no bracket and follows as C1.
    EXPECT_EQ("[C2]n C1", FormulaText(*grouped));
}

TEST(vrMoleculeProperty, BracketsAtTheSamePlaceKeepBothInListOrder)
{
    // Atoms at x = 0, 1, 2, 3: brackets {0, 2} and {1} both have mean x 1.
    auto mol = MakeMol(4, {{0, 1}, {1, 2}, {2, 3}});
    mol->AddProperty(Make(MP::kSRU, {0, 2}));
    mol->GetProperties()[0]->SetText("a");
    mol->AddProperty(Make(MP::kSRU, {1}));
    mol->GetProperties()[1]->SetText("b");
    // Ordering by position alone must not let one bracket replace the other when their means are
    // equal. Both stay, a before b as they were added, and atom 3 is left over for the final C1.
    EXPECT_EQ("[C2]a [C1]b C1", FormulaText(*mol));
}

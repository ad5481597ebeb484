// Typing biopolymers residue by residue, reading drawn chains as backbones, residues and side
// chains, and laying typed chains out on wrapped lines.

#include "SequenceEditor.h"

#include "AtomTestKit.h"
#include "CommandStash.h"
#include "ModelSlotKit.h"
#include "NicknameDictionary.h"

#include "ZVXDocument.h"
#include "ZVXDrawingSettings.h"
#include "ZVXMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using namespace testbed;

// Serves small hot-key tables by kind. Judging by the lookups below, each entry holds the key, the
// residue name and the one-letter code, so "C" leads to "Cys" and "C". Order matters: Ala comes
// before Arg, so the prefix "A" alone finds Ala.
class ResidueHotkeys : public TestPreferences {
public:
    std::vector<Hotkey> GetHotkeys(const std::string& kind) override
    {
        if (kind == "AA1")
            return {{"A", "Ala", "A"}, {"R", "Arg", "R"}, {"C", "Cys", "C"}, {"G", "Gly", "G"}};
        if (kind == "DNA")
            return {{"A", "A", "A"}, {"T", "T", "T"}};
        // Any other kind has an empty table, so a key looked up in it finds no residue.
        return {};
    }
};

// Nickname handling is the text subsystem's; here it only records what it was asked.
class RecordingNicknames : public TestLabels {
public:
    int EditNicknames(ZVAtom&, const std::string& protection) override
    {
        // Only the protection text is kept, in call order. The atom is left as it was, and 0 is
        // returned whatever was asked.
        edited.push_back(protection);
        return 0;
    }
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string&) override
    {
        // No text is ever recognised as a nickname through this service, so labels in these tests
        // are never split or expanded on its account.
        return std::nullopt;
    }
    // The caption editor's keys on the text being edited: backspace takes the last character off.
    void TitleKey(Document&, std::uint16_t key, bool, bool) override
    {
        if (key == 8) {
            // Backspace on an empty text must do nothing, because pop_back on an empty string is
            // undefined behaviour.
            if (!editorText.empty())
                editorText.pop_back();
        } else {
            // Every other key code is narrowed to one char and appended, which is enough for the
            // plain ASCII names typed here.
            editorText += static_cast<char>(key);
        }
    }
    // The structure clean-up: only the modes asked are of interest here.
    void CleanUp(const ZvSelection&, std::int32_t mode, bool, const std::map<ZVAtom*, int>&,
                 const std::map<ZVBond*, int>&, bool) override
    {
        // Nothing is moved or redrawn, so a test that passes through the structure clean-up still
        // sees the coordinates the sequence layout gave. Modes are kept in call order.
        cleanUps.push_back(mode);
    }
    std::string editorText;
    std::vector<std::string> edited;
    std::vector<std::int32_t> cleanUps;
};

// Labels set by the shell, recorded atom by atom.
class LabellingShell : public TestShell {
public:
    std::int16_t SetAtomLabelText(ZVAtom& atom, const std::string& text) override
    {
        // The text is recorded but the atom's own label does not change. A test that needs the
        // label really present, as when going back from linear to zig-zag, must set it with Label
        // itself. A second call for the same atom overwrites the first.
        labelled[&atom] = text;
        return 0;
    }
    std::map<ZVAtom*, std::string> labelled;
};

// An expanded residue's property, which follows its atoms when they move.
class ResidueProperty : public TestChemicalProperty {
public:
    // Counts calls, not atoms, so a test can tell one notice for a whole layout from one notice
    // per moved atom.
    void UpdateOnMove(const ZvSelection&) override { ++moves; }
    int moves = 0;
};

// The caption editor's text and selection, as the completion reads and sets them.
class EditorTexts : public TestTextLayout {
public:
    // Only a reference is held, so the RecordingNicknames passed in must outlive this object. The
    // fixture's shared pointer sees to that, as it lasts longer than anything made inside a test
    // body.
    explicit EditorTexts(const RecordingNicknames& keys)
        : m_keys(keys)
    {
    }
    // Reads the same buffer that TitleKey changes, so a completion that sends keys sees their
    // effect when it asks for the text again.
    std::string GetEditorTextAsMBCS(Ter&) override { return m_keys.editorText; }
    void SetEditorSelect(Ter&, int begin, int end) override { selection = {begin, end}; }
    // Begin and end of the last selection set; the pair of -1 means that none has been set yet.
    std::pair<int, int> selection{-1, -1};

private:
    const RecordingNicknames& m_keys;
};

// Sets up a page with the biopolymer tool chosen and the one-letter peptide subtype. Member order
// matters: the services are put in place before the editor is built and, as members are destroyed
// in reverse, are taken out only after the editor is gone.
struct SequenceTest : AtomPageTest {
    SequenceTest()
    {
        services.tools->currentTool = kBiopolymerTool;
        services.tools->currentToolSubType = kSeqPeptide1;
        document.SetHotKeyLastPoint({2000, 2000, 0});
    }
    ScopedService<ZvPreferenceService> hotkeys{ZvServices::Preferences(), std::make_shared<ResidueHotkeys>()};
    // Must be declared before labels, which is initialised from it. The test keeps this pointer to
    // read what was recorded while the service slot uses the same object.
    std::shared_ptr<RecordingNicknames> nicknames = std::make_shared<RecordingNicknames>();
    ScopedService<ZvTextObjectService> labels{ZvServices::TextObjects(), nicknames};
    ModelSlot model;
    SequenceEditor editor{&document};

    // Termini "H" and "OH" around residues of the given names, left to right.
    std::vector<ZVAtom*> Chain(std::initializer_list<const char*> residues, double step = 600)
    {
        // Each atom is placed at step times the number of atoms so far. Chain({"Ala", "Gly"})
        // therefore gives x = 0, 600, 1200 and 1800 with three bonds. The returned vector includes
        // both termini, so the residues are at index 1 up to size minus 2.
        std::vector<ZVAtom*> atoms{AtomAt(0, 0)};
        Label(atoms.back(), "H");
        atoms.back()->StoreExternalConnectionType(9);
        for (const char* name : residues) {
            // The new atom joins the group of the one before it, which keeps the whole chain in
            // one group. Tests rely on this when they take the fragment from the first atom alone.
            ZVAtom* residue = AtomAt(step * static_cast<double>(atoms.size()), 0, atoms.back()->GetOwnGroup());
            residue->SetType(kResidueAtomPeptide, 0);
            Label(residue, name);
            Bond(atoms.back(), residue);
            atoms.push_back(residue);
        }
        ZVAtom* end = AtomAt(step * static_cast<double>(atoms.size()), 0, atoms.back()->GetOwnGroup());
        Label(end, "OH");
        end->StoreExternalConnectionType(9);
        Bond(atoms.back(), end);
        atoms.push_back(end);
        return atoms;
    }
    ZVObjectSet<ZVObject*> ObjectsOf(const std::vector<ZVAtom*>& atoms)
    {
        // Both ends of a bond list it, and the set keeps it once. Bonds leading to atoms outside
        // the given list are included too, so a cross-link or a branch comes along with its atom.
        ZVObjectSet<ZVObject*> objects(atoms.begin(), atoms.end());
        for (ZVAtom* atom : atoms)
            objects.insert(atom->GetBonds().begin(), atom->GetBonds().end());
        return objects;
    }
    std::vector<ZVAtom*> LiveAtoms()
    {
        // Looks at the whole page, so the atoms of other chains made in the same test are counted
        // as well. Deleted atoms are filtered out explicitly, because deletion marks an atom
        // rather than making its pointer unusable.
        std::vector<ZVAtom*> atoms;
        for (ZVObject* object : page.GetObjects())
            if (auto* atom = dynamic_cast<ZVAtom*>(object); atom != nullptr && !atom->IsDeleted())
                atoms.push_back(atom);
        return atoms;
    }
    // An atom without a label gives an empty string, so unlabelled carbons can be compared and
    // printed without a null check.
    static std::string Text(const ZVAtom* atom) { return atom->GetLabel() ? atom->GetLabel()->GetText() : ""; }
};

// ---- backbone perception ----

TEST_F(SequenceTest, TheBackboneOfALinearPeptideRunsFromTerminusToTerminus)
{
    const std::vector<ZVAtom*> chain = Chain({"Ala", "Gly", "Ser"});
    std::vector<ZVAtom*> atoms;
    std::vector<ZVBond*> bonds;
    editor.GetBackboneAtomsAndBonds({}, ObjectsOf(chain), atoms, bonds);
    ASSERT_EQ(atoms.size(), 5u);
    EXPECT_EQ(bonds.size(), 4u);
    // The walk may begin at either terminus. Turning the result round when needed lets the test
    // fix the sequence of atoms without fixing the direction.
    if (atoms.front() != chain.front())
        std::reverse(atoms.begin(), atoms.end());
    EXPECT_EQ(atoms, chain);

    // A lone atom has no termini, hence no backbone.
    editor.GetBackboneAtomsAndBonds({}, ObjectsOf({AtomAt(9000, 9000)}), atoms, bonds);
    // Both vectors still held the five atoms and four bonds of the first chain, so finding them
    // empty shows that the call clears its outputs. FindShortestPathBetweenAtoms, by contrast,
    // appends.
    EXPECT_TRUE(atoms.empty());
    EXPECT_TRUE(bonds.empty());
}

// The shortest bond path never takes the bond joining its two atoms, nor an avoided atom, a bridge
// or a ring closure of a sequence; it appends, and leaves its outputs alone when there is no path.
TEST_F(SequenceTest, TheShortestBondPathGoesAroundTheDirectBondAndAppends)
{
    std::vector<ZVAtom*> ring;
    // Six corners on a circle of radius 600, which also makes neighbouring atoms 600 apart. Below,
    // ringBonds[i] joins ring[i] to the next atom, and ringBonds[5] closes the ring back to
    // ring[0].
    for (int i = 0; i < 6; ++i)
        ring.push_back(AtomAt(600 * std::cos(i * M_PI / 3), 600 * std::sin(i * M_PI / 3)));
    std::vector<ZVBond*> ringBonds;
    for (int i = 0; i < 6; ++i)
        ringBonds.push_back(Bond(ring[i], ring[(i + 1) % 6]));
    ZVAtom* tail = AtomAt(1500, 0);
    Bond(ring[0], tail);

    // One atom is already in the output before the search. It has to stay at index 0, with the
    // path starting at index 1.
    const std::vector<ZVAtom*> sentinelAtoms{tail};
    std::vector<ZVAtom*> atoms = sentinelAtoms;
    std::vector<ZVBond*> bonds;
    FindShortestPathBetweenAtoms(ring[0], ring[1], nullptr, atoms, bonds);
    // The long way round: six atoms and five bonds, after what was already there.
    ASSERT_EQ(atoms.size(), 7u);
    EXPECT_EQ(atoms[1], ring[0]);
    EXPECT_EQ(atoms.back(), ring[1]);
    ASSERT_EQ(bonds.size(), 5u);
    EXPECT_EQ(std::count(bonds.begin(), bonds.end(), ringBonds[0]), 0);
    // The atom list is one longer at the front because of the atom placed there beforehand, hence
    // the shifted index. At i = 2, bonds[0] must join atoms[1] and atoms[2]; at i = 6, bonds[4]
    // must join the last two.
    for (std::size_t i = 2; i < atoms.size(); ++i)
        EXPECT_EQ(bonds[i - 2], BondBetween(atoms[i - 1], atoms[i], -1, -1));

    struct NoPath {
        const char* why;
        ZVAtom* from;
        ZVAtom* to;
        ZVObjectSet<ZVAtom*> avoid;
    };
    // The tail hangs on ring[0] by one bond, and that direct bond may not be used. In the second
    // row the only other way runs 0-5-4-3-2-1, so avoiding ring[3] cuts it.
    const NoPath noPaths[] = {
        {"joined only directly", ring[0], tail, {}},
        {"only through an avoided atom", ring[0], ring[1], {ring[3]}},
    };
    for (const NoPath& c : noPaths) {
        atoms = sentinelAtoms;
        bonds.clear();
        FindShortestPathBetweenAtoms(c.from, c.to, &c.avoid, atoms, bonds);
        EXPECT_EQ(atoms, sentinelAtoms) << c.why;
        EXPECT_TRUE(bonds.empty()) << c.why;
    }

    // The same atom twice: that atom alone.
    atoms.clear();
    FindShortestPathBetweenAtoms(ring[2], ring[2], nullptr, atoms, bonds);
    EXPECT_EQ(atoms, std::vector<ZVAtom*>{ring[2]});
    EXPECT_TRUE(bonds.empty());

    // A bridge and a ring closure of a sequence are no road.
    for (const std::int32_t role : {kConnectivityBridged, kConnectivityCyclic}) {
        // This bond joins ring[3] and ring[4] and so lies on the long way round. With the direct
        // bond excluded as well, giving it either role leaves no path at all.
        ringBonds[3]->SetConnectivity(role);
        atoms.clear();
        FindShortestPathBetweenAtoms(ring[0], ring[1], nullptr, atoms, bonds);
        EXPECT_TRUE(atoms.empty()) << role;
        ringBonds[3]->SetConnectivity(kConnectivityUnspecified);
    }
}

TEST_F(SequenceTest, AResidueWithTwoBondsStandsAloneAndAPlainChainStopsAtResidues)
{
    const std::vector<ZVAtom*> chain = Chain({"Ala", "Gly"});
    ZVObjectSet<ZVObject*> residue;
    editor.GetObjectsInResidue({}, chain[1], residue);
    // The set holds the residue atom alone: neither of its two bonds, nor the terminus and the
    // glycine next to it, is collected.
    EXPECT_EQ(residue, ZVObjectSet<ZVObject*>{chain[1]});

    // A two-carbon linker between the residues is one residue of its own.
    ZVAtom* c1 = AtomAt(1200, 600, chain[1]->GetOwnGroup());
    ZVAtom* c2 = AtomAt(1800, 600, chain[1]->GetOwnGroup());
    ZVBond* b1 = Bond(chain[1], c1);
    ZVBond* b2 = Bond(c1, c2);
    ZVBond* b3 = Bond(c2, chain[2]);
    ZVObjectSet<ZVObject*> linker;
    // Starting from c1 the collection crosses b2 to c2 and stops at Ala and Gly. The bonds b1 and
    // b3 that lead to those residues are not part of the linker.
    editor.GetObjectsInResidue({}, c1, linker);
    EXPECT_EQ(linker, (ZVObjectSet<ZVObject*>{c1, c2, b2}));
    (void)b1, (void)b3;
}

TEST_F(SequenceTest, SideChainsNeedTwoAtomsAndSectionsGoTopToBottom)
{
    // Backbone a-b-c; b carries a methyl (one atom) and an ethyl (two atoms).
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVAtom* c = AtomAt(1200, 0);
    ZVAtom* methyl = AtomAt(600, -600);
    ZVAtom* e1 = AtomAt(600, 600);
    ZVAtom* e2 = AtomAt(600, 1200);
    Bond(a, b);
    Bond(b, c);
    Bond(b, methyl);
    ZVBond* ethyl = Bond(b, e1);
    ZVBond* inner = Bond(e1, e2);
    ZVObjectSet<ZVObject*> objects = ObjectsOf({a, b, c, methyl, e1, e2});
    // The single methyl atom is too small to count. The ethyl group is returned as its two atoms
    // and the bond between them; the bond that ties it to the backbone is left out.
    const auto chains = editor.GetSideChains(objects, {a, b, c}, {});
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0], (ZVObjectSet<ZVObject*>{e1, e2, inner}));
    (void)ethyl;

    const std::vector<ZVAtom*> low = Chain({"Ala"});
    // The peptide was built on y = 0, level with the plain chain. Moving it down to 5000 fixes the
    // expected order of the sections, even though its objects go into the combined set first.
    for (ZVAtom* atom : low)
        atom->SetPos({atom->GetPos().x, 5000, 0});
    ZVObjectSet<ZVObject*> both = ObjectsOf(low);
    both.Union(objects);
    std::vector<ZVObjectSet<ZVObject*>> sections;
    editor.GetDisconnectedSequenceSections(both, sections);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0], objects);
    EXPECT_EQ(sections[1], ObjectsOf(low));
}

TEST_F(SequenceTest, ARingOfResiduesGetsAtMostOneCyclicBondAndAnOpenChainNone)
{
    // Four residues in a square, no termini.
    std::vector<ZVAtom*> ring;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {600.0, 0.0}, {600.0, 600.0}, {0.0, 600.0}}) {
        // The first residue has no group to join, so it gets a null one; the other three join the
        // group of the first.
        ZVAtom* residue = AtomAt(x, y, ring.empty() ? nullptr : ring.front()->GetOwnGroup());
        residue->SetType(kResidueAtomPeptide, 0);
        Label(residue, "Ala");
        ring.push_back(residue);
    }
    std::vector<ZVBond*> bonds;
    for (std::size_t i = 0; i < ring.size(); ++i)
        bonds.push_back(Bond(ring[i], ring[(i + 1) % ring.size()]));
    editor.PerceiveCyclicBonds(ZVObjectSet<ZVAtom*>(ring.begin(), ring.end()));
    const auto cyclic = std::count_if(bonds.begin(), bonds.end(),
                                      [](const ZVBond* b) { return b->GetConnectivity() == kConnectivityCyclic; });
    // Whether a bond gets marked is left open here; a second one is ruled out. If the first
    // residue does report a bond to an adjacent tail, that bond has to be the cyclic one.
    EXPECT_LE(cyclic, 1);
    if (ZVBond* tail = ring[0]->GetBondToAdjacentTail()) {
        EXPECT_EQ(tail->GetConnectivity(), kConnectivityCyclic);
    }

    // An open chain has none.
    const std::vector<ZVAtom*> chain = Chain({"Ala", "Gly", "Ser"});
    editor.PerceiveCyclicBonds(ZVObjectSet<ZVAtom*>(chain.begin(), chain.end()));
    for (ZVAtom* atom : chain)
        for (const ZVBond* bond : atom->GetBonds())
            EXPECT_NE(bond->GetConnectivity(), kConnectivityCyclic);
}

TEST_F(SequenceTest, TopLeftOrderRoundsToWholeUnits)
{
    // Rounded, the first two atoms both lie at y = 100, so x decides and the one at 5 comes before
    // the one at 10. The atom at y = 200 comes after them although its x is smallest.
    ZVAtom* a = AtomAt(10, 100.4);
    ZVAtom* b = AtomAt(5, 100.0);
    ZVAtom* c = AtomAt(0, 200);
    EXPECT_TRUE(CompareAtomsByTopLeft(b, a));
    EXPECT_FALSE(CompareAtomsByTopLeft(a, b));
    EXPECT_TRUE(CompareAtomsByTopLeft(a, c));
    // An atom must not come before itself; the standard sorting functions need such a strict
    // order.
    EXPECT_FALSE(CompareAtomsByTopLeft(a, a));
}

// ---- lookup ----

TEST_F(SequenceTest, AminoAcidNamesMatchByUpperCasedPrefixInFileOrder)
{
    const std::vector<Hotkey> aminoAcids = ResidueHotkeys().GetHotkeys("AA1");
    // "A" fits Ala and Arg, and the earlier entry wins; "AR" reaches Arg. Names are raised to
    // upper case but the prefix is not, so "ala" finds nothing and the caller has to raise it
    // first. An empty prefix matches nothing rather than everything.
    const struct {
        const char* prefix;
        const char* match;
    } rows[] = {{"A", "Ala"}, {"AR", "Arg"}, {"CY", "Cys"}, {"X", ""}, {"", ""}, {"ala", ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(GetAminoAcidMatch(row.prefix, aminoAcids), row.match);
    }
}

TEST_F(SequenceTest, TypedNamesCompleteFromTheAminoAcidsAndSelectTheAddedPart)
{
    auto editorTexts = std::make_shared<EditorTexts>(*nicknames);
    const ScopedService<ZvTextLayoutService> layout(ZvServices::TextLayout(), editorTexts);
    ZVAtom* residue = AtomAt(0, 0);
    TestText& label = Label(residue, "");
    int captionEditor = 0;  // stands for the caption editor, which the doubles never look into
    page.SetEditedText(&label, reinterpret_cast<Ter*>(&captionEditor));
    {
        // The selection starts after the typed letters and ends at the end of the text, so "a"
        // becomes "Ala" with positions 1 to 3 selected. When nothing completes, it is empty at the
        // end, as in {2, 2}.
        const struct {
            const char* typed;
            bool first;
            const char* shown;
            std::pair<int, int> selected;
        } rows[] = {
            {"a", true, "Ala", {1, 3}},
            {"Ar", false, "Arg", {2, 3}},
            // Nothing known starts with it, nor without its last letter: what was typed stays.
            {"Qz", true, "Qz", {2, 2}},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(row.typed);
            nicknames->editorText = row.typed;
            // Among the doubles only TitleKey alters editorText, so the completed name must arrive
            // as keystrokes. Turning "a" into "Ala" needs a backspace first, since the other keys
            // can only append.
            editor.AutoComplete(&label, row.first);
            EXPECT_EQ(nicknames->editorText, row.shown);
            EXPECT_EQ(editorTexts->selection, row.selected);
        }
    }
    // The page was given the address of a local variable, so it has to let go of it before the
    // test body ends and the address becomes invalid.
    page.SetEditedText(nullptr, nullptr);
}

TEST_F(SequenceTest, KeysMeanResiduesOfTheToolsKind)
{
    std::string label;
    std::string text;
    // Starts as the free type so that the change to the peptide type is visible. The label
    // receives the residue name and the text its code, and a lower-case key finds the upper-case
    // entry.
    std::int32_t type = kResidueAtomFree;
    EXPECT_TRUE(editor.GetSequenceData('c', label, text, type));
    EXPECT_EQ(label, "Cys");
    EXPECT_EQ(text, "C");
    EXPECT_EQ(type, kResidueAtomPeptide);

    services.tools->currentToolSubType = kSeqDNA;
    EXPECT_TRUE(editor.GetSequenceData('T', label, text, type));
    EXPECT_EQ(type, kResidueAtomDNA);

    // Free text needs no table: the key itself becomes the label, and its case is kept.
    services.tools->currentToolSubType = kSeqFreeText;
    EXPECT_TRUE(editor.GetSequenceData('q', label, text, type));
    EXPECT_EQ(label, "q");
    EXPECT_EQ(type, kResidueAtomFree);

    // The three-letter subtype maps no keys.
    services.tools->currentToolSubType = kSeqPeptide3;
    EXPECT_FALSE(editor.GetSequenceData('A', label, text, type));
}

TEST_F(SequenceTest, TheDChoicePrefixesTheNameAndLowersTheCodeExceptForGlycine)
{
    // The value 1 chooses the D form. The choice stays in the editor and holds for all three calls
    // below.
    editor.SetStereo(1);
    std::string label = "Ala";
    std::string text = "A";
    // Both strings are changed in place: "Ala" and "A" go in, "D-Ala" and "a" come out. The
    // lower-case letter is what marks the D form in one-letter text.
    editor.GetAminoAcidLabels(label, text);
    EXPECT_EQ(label, "D-Ala");
    EXPECT_EQ(text, "a");

    // Glycine has no stereocentre, so there is no D form to name and both strings stay as they are
    // even though D is chosen.
    label = "Gly";
    text = "G";
    editor.GetAminoAcidLabels(label, text);
    EXPECT_EQ(label, "Gly");
    EXPECT_EQ(text, "G");

    // Outside the one-letter subtype the residue shows its full name.
    services.tools->currentToolSubType = kSeqPeptide3;
    label = "Ala";
    text = "A";
    editor.GetAminoAcidLabels(label, text);
    EXPECT_EQ(label, "D-Ala");
    EXPECT_EQ(text, "D-Ala");
}

// ---- typing ----

TEST_F(SequenceTest, TypingOneLetterCodesBuildsAChainBetweenTermini)
{
    // The first key on an empty page makes three atoms: the residue and a terminus on either side
    // of it. That is why the residue already has two bonds.
    EXPECT_EQ(editor.DoHotKey('A'), kSeqHandled);
    ZVAtom* ala = editor.GetActiveSequenceResidue();
    ASSERT_NE(ala, nullptr);
    EXPECT_TRUE(ala->IsResidue());
    EXPECT_EQ(ala->GetExternalConnectionType(), 6);
    ASSERT_EQ(ala->GetBonds().size(), 2u);
    ASSERT_NE(ala->GetFragment(), nullptr);
    EXPECT_EQ(ala->GetFragment()->GetSequenceType(), kSeqTypeBiopolymer);
    EXPECT_EQ(LiveAtoms().size(), 3u);
    for (const ZVBond* bond : ala->GetBonds())
        EXPECT_EQ(bond->GetConnectivity(), kConnectivityStaggered);

    // The new residue goes in behind the active one and becomes active itself. The page grows from
    // three atoms to four, so the end terminus is reused and not added again.
    EXPECT_EQ(editor.DoHotKey('C'), kSeqHandled);
    ZVAtom* cys = editor.GetActiveSequenceResidue();
    ASSERT_NE(cys, ala);
    EXPECT_NE(BondBetween(ala, cys, -1, -1), nullptr);
    EXPECT_EQ(LiveAtoms().size(), 4u);

    // A key the hot keys do not define for amino acids adds nothing and says so.
    EXPECT_EQ(editor.DoHotKey('X'), kSeqRefused);
    EXPECT_EQ(LiveAtoms().size(), 4u);
    // Exactly one alert in total also shows that the two accepted keys raised none.
    EXPECT_EQ(services.platform->stringAlerts.size(), 1u);

    // Another tool: not ours.
    services.tools->currentTool = 1;
    EXPECT_EQ(editor.DoHotKey('A'), kSeqNotBiopolymerTool);
}

TEST_F(SequenceTest, ReplaceModeRelabelsAlongTheChainAndFallsBackToInsertAfterTheLast)
{
    editor.DoHotKey('A');
    ZVAtom* first = editor.GetActiveSequenceResidue();
    editor.DoHotKey('C');
    ZVAtom* second = editor.GetActiveSequenceResidue();
    ASSERT_EQ(LiveAtoms().size(), 4u);

    // Typing left the second residue active, so the test steps back to the first before replacing.
    // "G" then relabels the first and moves on to the second; "R" relabels the second, and with no
    // residue after it the mode drops back to insert. The atom count stays at four because
    // replacing adds nothing.
    editor.SetActiveSequenceResidue(first);
    editor.SetBiopolymerEditMode(SequenceEditor::kReplace);
    editor.DoHotKey('G');
    EXPECT_EQ(Text(first), "G");
    EXPECT_EQ(editor.GetActiveSequenceResidue(), second);
    EXPECT_EQ(editor.GetBiopolymerEditMode(), SequenceEditor::kReplace);
    editor.DoHotKey('R');
    EXPECT_EQ(Text(second), "R");
    EXPECT_EQ(editor.GetBiopolymerEditMode(), SequenceEditor::kInsert);
    EXPECT_EQ(LiveAtoms().size(), 4u);
}

TEST_F(SequenceTest, BackTabTogglesTheModeOnlyWithAnActiveResidue)
{
    constexpr char kBackTab = 25;
    // With no active residue the key is reported as not handled, by 0, and the mode stays at
    // insert. The residue typed next is what makes the toggle available.
    EXPECT_EQ(editor.ProcessSpecialKeys(kBackTab), 0);
    EXPECT_EQ(editor.GetBiopolymerEditMode(), SequenceEditor::kInsert);
    editor.DoHotKey('A');
    EXPECT_EQ(editor.ProcessSpecialKeys(kBackTab), kSeqHandledQuietly);
    EXPECT_EQ(editor.GetBiopolymerEditMode(), SequenceEditor::kReplace);
    EXPECT_EQ(editor.ProcessSpecialKeys(kBackTab), kSeqHandledQuietly);
    EXPECT_EQ(editor.GetBiopolymerEditMode(), SequenceEditor::kInsert);
}

TEST_F(SequenceTest, DeletingAMiddleResidueJoinsItsNeighboursAndTheOnlyOneTakesTheTermini)
{
    const std::vector<ZVAtom*> chain = Chain({"Ala", "Gly", "Ser"});
    editor.DeleteSequenceAtom(chain[2]);
    EXPECT_TRUE(chain[2]->IsDeleted());
    // The two neighbours get a bond of their own, so the chain stays in one piece with four of its
    // five atoms.
    EXPECT_NE(BondBetween(chain[1], chain[3], -1, -1), nullptr);
    EXPECT_EQ(LiveAtoms().size(), 4u);

    const std::vector<ZVAtom*> single = Chain({"Ala"});
    // With the only residue gone the termini would have nothing between them, so they are deleted
    // with it.
    editor.DeleteSequenceAtom(single[1]);
    for (ZVAtom* atom : single)
        EXPECT_TRUE(atom->IsDeleted());

    // A plain atom is not a residue: nothing happens.
    ZVAtom* plain = AtomAt(0, 9000);
    editor.DeleteSequenceAtom(plain);
    EXPECT_FALSE(plain->IsDeleted());
}

// ---- layout and numbers ----

TEST_F(SequenceTest, OneLetterResiduesStandAGapApartAndWrapOntoANewLine)
{
    const std::vector<ZVAtom*> chain = Chain({"A", "C", "G", "A"}, 137);
    ZVFragment* fragment = chain.front()->GetFragment();
    ASSERT_NE(fragment, nullptr);
    // Two residues per line, so the four residues are laid out as 1-2 and 3-4. The setting has to
    // be in place before CleanUp reads it.
    document.Settings()[kZVXProp_ResidueWrapCount] = ZVVariant(static_cast<std::int32_t>(2));
    ASSERT_EQ(editor.CleanUp(fragment, true, false), 0);
    // The chain may be walked from either end; order the residues as walked.
    std::vector<ZVAtom*> residues(chain.begin() + 1, chain.end() - 1);
    if (residues[0]->GetResidueID() != "1")
        std::reverse(residues.begin(), residues.end());
    EXPECT_EQ(residues[1]->GetResidueID(), "2");
    EXPECT_DOUBLE_EQ(residues[0]->GetPos().y, residues[1]->GetPos().y);
    const double gap = std::fabs(residues[1]->GetPos().x - residues[0]->GetPos().x);
    // This is a lower limit, so a wider gap also passes. The small tolerance keeps rounding error
    // from failing a gap that lies exactly on the limit.
    EXPECT_GE(gap, 0.43301 * fragment->GetMedianBondLength() - 1e-9);
    // Residue 3 starts the next line, below the first; the bond into it is staggered.
    EXPECT_GT(residues[2]->GetPos().y, residues[1]->GetPos().y);
    EXPECT_EQ(BondBetween(residues[1], residues[2], -1, -1)->GetConnectivity(), kConnectivityStaggered);
    // The difference is signed: the second line must run in the same direction as the first and
    // with the same spacing.
    EXPECT_DOUBLE_EQ(residues[3]->GetPos().x - residues[2]->GetPos().x,
                     residues[1]->GetPos().x - residues[0]->GetPos().x);
}

// H - N - CA - C(=O) - Gly - OH, with N, CA, C and O an expanded residue drawn at odd angles.
struct ExpandedResidueTest : SequenceTest {
    // Builds the part shared by all tests of this fixture, up to the carbonyl. The chain has no
    // second terminus yet, so each test must call EndWithGlycine or EndAt before it cleans up.
    ExpandedResidueTest()
    {
        h = AtomAt(0, 0);
        Label(h, "H");
        h->StoreExternalConnectionType(9);
        ZVGroupLikeThing* group = h->GetOwnGroup();
        n = AtomAt(600, 300, group);
        Label(n, "N");
        ca = AtomAt(1100, -100, group);
        c = AtomAt(1500, 400, group);
        o = AtomAt(1900, 900, group);
        Label(o, "O");
        Bond(h, n);
        residue.name = "Residue";
        // The basis holds the three bonds inside the residue and, below, its four atoms. The bond
        // from the terminus to N stays outside, because it joins the residue to its neighbour.
        for (ZVBond* bond : {Bond(n, ca), Bond(ca, c), Bond(c, o, 2)})
            residue.basis.push_back(bond);
        for (ZVAtom* atom : {n, ca, c, o})
            residue.basis.push_back(atom);
        page.ChemicalProperties().push_back(&residue);
        // A fragment keeps its own layout style.
        FragmentOf(h)->takesAllSettings = true;
    }
    // The chain goes on with a glycine and ends with the terminus OH.
    void EndWithGlycine()
    {
        gly = AtomAt(2200, 0, h->GetOwnGroup());
        gly->SetType(kResidueAtomPeptide, 0);
        Label(gly, "Gly");
        Bond(c, gly);
        EndAt(gly, 2800);
    }
    void EndAt(ZVAtom* last, double x)
    {
        oh = AtomAt(x, 0, h->GetOwnGroup());
        Label(oh, "OH");
        oh->StoreExternalConnectionType(9);
        Bond(last, oh);
    }
    ~ExpandedResidueTest() override
    {
        // The page holds plain pointers to members of this fixture, so they are removed while both
        // still exist; the members are destroyed only after this body has run. For a test that
        // never added the second property, that removal simply finds nothing.
        auto& list = page.ChemicalProperties();
        list.erase(std::remove(list.begin(), list.end(), &residue), list.end());
        list.erase(std::remove(list.begin(), list.end(), &second), list.end());
    }
    static Point Mid(const ZVAtom* a, const ZVAtom* b)
    {
        return {(a->GetPos().x + b->GetPos().x) / 2, (a->GetPos().y + b->GetPos().y) / 2, 0};
    }
    ZVFragment* Fragment() { return h->GetFragment(); }

    std::shared_ptr<LabellingShell> shell = std::make_shared<LabellingShell>();
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    ResidueProperty residue;
    ResidueProperty second;
    ZVAtom* h = nullptr;
    ZVAtom* n = nullptr;
    ZVAtom* ca = nullptr;
    ZVAtom* c = nullptr;
    ZVAtom* o = nullptr;
    // This and the closing terminus stay null until EndWithGlycine or EndAt sets them.
    ZVAtom* gly = nullptr;
    ZVAtom* oh = nullptr;
};

TEST_F(ExpandedResidueTest, ZigZagPutsTheResidueOnTheLineWithItsCarbonylAwayFromIt)
{
    EndWithGlycine();
    std::vector<ZVAtom*> backbone;
    std::vector<ZVBond*> bonds;
    ZVObjectSet<ZVObject*> objects;
    Fragment()->GetAllContainedObjects(objects);
    editor.GetBackboneAtomsAndBonds({}, objects, backbone, bonds);
    // The carbonyl oxygen is absent although it belongs to the residue: the backbone goes from C
    // straight on to the glycine.
    ASSERT_EQ(backbone, (std::vector<ZVAtom*>{h, n, ca, c, gly, oh}));

    // This overload takes the backbone and bonds already found and uses up the atom list, which is
    // empty afterwards. A caller that still needs the atoms has to keep a copy.
    ASSERT_EQ(editor.CleanUp(Fragment(), backbone, bonds, true, false), 0);
    EXPECT_TRUE(backbone.empty());
    const double L = Fragment()->GetMedianBondLength();
    // The midpoints of the residue's two backbone bonds lie on one horizontal line.
    EXPECT_NEAR(Mid(n, ca).y, Mid(ca, c).y, 1e-9);
    EXPECT_GT(Mid(ca, c).x, Mid(n, ca).x);
    // The carbonyl oxygen stands straight off its carbon, on the far side of the line.
    EXPECT_NEAR(o->GetPos().x, c->GetPos().x, 1e-9);
    // Positive when the carbon is above the line, as y grows downwards. With the line at 300, the
    // carbon at 200 and the oxygen at -300, the factors are 100 and 500 and the product is
    // positive. Below the line both are negative, so one check covers either side.
    const double side = Mid(n, ca).y - c->GetPos().y;
    EXPECT_GT((c->GetPos().y - o->GetPos().y) * side, 0);
    // The residue after an expanded one stands a bond length on.
    EXPECT_NEAR(gly->GetPos().x - c->GetPos().x, L, 1e-9);
    EXPECT_NEAR(gly->GetPos().y, c->GetPos().y, 1e-9);
    // The first backbone atom is back where it was; the property follows again.
    EXPECT_EQ(h->GetPos(), Point(0, 0, 0));
    EXPECT_TRUE(residue.IsActive());
    // One notice for the whole layout, however many atoms of the residue were moved.
    EXPECT_EQ(residue.moves, 1);
    EXPECT_EQ(residue.GetPositioning(), kPositioningOffset);
    EXPECT_TRUE(Fragment()->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool());
    EXPECT_TRUE(shell->labelled.empty());
}

TEST_F(ExpandedResidueTest, ConsecutiveExpandedResiduesLieOnAlternateSidesOfTheLine)
{
    // A second residue N2-CA2-C2(=O2) in place of the glycine, drawn bent the same way.
    ZVGroupLikeThing* group = h->GetOwnGroup();
    ZVAtom* n2 = AtomAt(2100, 300, group);
    Label(n2, "N");
    ZVAtom* ca2 = AtomAt(2600, -100, group);
    ZVAtom* c2 = AtomAt(3000, 400, group);
    ZVAtom* o2 = AtomAt(3400, 900, group);
    Label(o2, "O");
    // The bond between the two residues belongs to neither basis, just like the bonds to the
    // termini.
    Bond(c, n2);
    second.name = "Residue";
    for (ZVBond* bond : {Bond(n2, ca2), Bond(ca2, c2), Bond(c2, o2, 2)})
        second.basis.push_back(bond);
    for (ZVAtom* atom : {n2, ca2, c2, o2})
        second.basis.push_back(atom);
    EndAt(c2, 3800);
    page.ChemicalProperties().push_back(&second);

    ASSERT_EQ(editor.CleanUp(Fragment(), true, false), 0);
    // The first residue's N-CA midpoint defines the line. Below, each product multiplies two
    // signed distances from it, so a negative result means that the two atoms lie on opposite
    // sides.
    const double line = Mid(n, ca).y;
    EXPECT_NEAR(Mid(n2, ca2).y, line, 1e-9);
    // The bond from one residue to the next crosses the line.
    EXPECT_LT((c->GetPos().y - line) * (n2->GetPos().y - line), 0);
    EXPECT_LT((ca->GetPos().y - line) * (ca2->GetPos().y - line), 0);
}

TEST_F(ExpandedResidueTest, TheLinearStyleStraightensTheBackboneAndLabelsItsCarbons)
{
    EndWithGlycine();
    // The first flag chooses the style: false lays the chain out straight, true in zig-zag.
    ASSERT_EQ(editor.CleanUp(Fragment(), false, false), 0);
    const double L = Fragment()->GetMedianBondLength();
    for (ZVAtom* atom : {h, n, ca, c, gly})
        EXPECT_NEAR(atom->GetPos().y, h->GetPos().y, 1e-6) << Text(atom);
    // The carbonyl oxygen stands one bond length straight above its carbon.
    EXPECT_NEAR(o->GetPos().x, c->GetPos().x, 1e-6);
    // As y grows downwards, a smaller y for the oxygen means that it stands above the carbon.
    EXPECT_NEAR(c->GetPos().y - o->GetPos().y, L, 1e-6);
    // Every acyclic unlabelled atom becomes an explicit carbon; the single bonds are plain.
    EXPECT_EQ(shell->labelled, (std::map<ZVAtom*, std::string>{{ca, "C"}, {c, "C"}}));
    EXPECT_EQ(BondBetween(n, ca, -1, -1)->GetType(), 1);
    EXPECT_FALSE(Fragment()->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool());

    // Back to zig-zag: exactly the plain "C" labels go; the fragment was linear, so it is
    // cleaned up as a structure first.
    Label(ca, "C");
    Label(c, "C");
    // Forgets the labels of the linear pass, so that the next comparison sees only what the return
    // to zig-zag sets.
    shell->labelled.clear();
    ASSERT_EQ(editor.CleanUp(Fragment(), true, false), 0);
    EXPECT_EQ(shell->labelled, (std::map<ZVAtom*, std::string>{{ca, ""}, {c, ""}}));
    // Searches among the recorded modes instead of comparing the whole list, so other clean-up
    // calls before or after this one do not matter.
    EXPECT_NE(std::find(nicknames->cleanUps.begin(), nicknames->cleanUps.end(), 0x600), nicknames->cleanUps.end());
}

TEST_F(SequenceTest, ACarbonylOxygenPointsAwayFromTheLine)
{
    const struct {
        double carbonY;
        double oxygenY;
        double expected;  // the oxygen's new y
    } rows[] = {
        {-300, -300, -800},  // above the line: further up
        {300, 300, 800},  // below it: further down
        {0, 0, 500},  // on it, level: to larger y
        {0, -500, -500},  // on it: keeps its side
    };
    for (const auto& row : rows) {
        ZVAtom* carbon = AtomAt(1000, row.carbonY);
        // An oxygen level with its carbon starts 500 to the right of it, otherwise straight above
        // it. The bond is 500 long in each row, and that length is kept: a carbon at -300 sends
        // its oxygen to -800.
        ZVAtom* oxygen = AtomAt(row.oxygenY == row.carbonY ? 1500 : 1000, row.oxygenY);
        Label(oxygen, "O");
        Bond(carbon, oxygen, 2);
        // The point gives the line, here y = 0; the carbon's own y tells which side it is on.
        editor.CleanUpCarbonyl(carbon, {0, 0, 0});
        EXPECT_NEAR(oxygen->GetPos().x, 1000, 1e-9) << row.carbonY << " " << row.oxygenY;
        EXPECT_NEAR(oxygen->GetPos().y, row.expected, 1e-9) << row.carbonY << " " << row.oxygenY;
    }
}

TEST_F(SequenceTest, BlockNumbersShowAtTheFirstAndLastResidueOfEachBlock)
{
    // Chain takes a braced list fixed in the source, so this longer chain of 22 residues is built
    // here by the same steps.
    std::vector<const char*> names(22, "A");
    std::vector<ZVAtom*> chain{AtomAt(0, 0)};
    Label(chain.back(), "H");
    for (const char* name : names) {
        ZVAtom* residue = AtomAt(300.0 * static_cast<double>(chain.size()), 0, chain.back()->GetOwnGroup());
        residue->SetType(kResidueAtomPeptide, 0);
        Label(residue, name);
        Bond(chain.back(), residue);
        chain.push_back(residue);
    }
    ZVAtom* end = AtomAt(300.0 * static_cast<double>(chain.size()), 0, chain.back()->GetOwnGroup());
    Label(end, "OH");
    Bond(chain.back(), end);
    ZVFragment* fragment = chain.front()->GetFragment();
    // Numbers are set by hand so that the index in the vector equals the number shown. The end
    // terminus gets 23 as well, and it must not show up in the result.
    for (std::size_t i = 1; i < chain.size(); ++i)
        chain[i]->SetResidueID(std::to_string(i));
    editor.ShowBlockNumbers(fragment, false);
    std::vector<int> shown;
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (chain[i]->GetDrawSetting(kZVXProp_ShowResidueID).AsBool())
            shown.push_back(static_cast<int>(i));
    // Blocks of ten: 1 to 10, 11 to 20, and an unfinished one from 21. Only a full block shows its
    // last number, so 22 stays hidden.
    EXPECT_EQ(shown, (std::vector<int>{1, 10, 11, 20, 21}));
}

// ---- residue commands ----

TEST_F(SequenceTest, SwitchingTheTypeTradesOneAndThreeLetterNamesKeepingGroups)
{
    // Letter case carries the stereo form: "a" and "D-Ala" are the same residue, and "A" and "Ala"
    // another. A group in brackets is carried over unchanged, and a name found in neither form,
    // such as "Xyz", is left alone.
    const struct {
        const char* from;
        const char* to;
    } rows[] = {{"A", "Ala"}, {"Ala", "A"}, {"a", "D-Ala"}, {"D-Ala", "a"}, {"Ala(Boc)", "A(Boc)"}, {"Xyz", "Xyz"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        const std::vector<ZVAtom*> chain = Chain({row.from});
        ZVFragment* fragment = chain.front()->GetFragment();
        // Without this mark the switch does nothing, as the unmarked chain at the end of the test
        // shows.
        fragment->SetSequenceType(kSeqTypeBiopolymer);
        editor.SwitchAminoAcidType(fragment, {chain[1]});
        EXPECT_EQ(Text(chain[1]), row.to);
    }
    // A fragment that is no sequence is left alone.
    const std::vector<ZVAtom*> plain = Chain({"A"});
    editor.SwitchAminoAcidType(plain.front()->GetFragment(), {plain[1]});
    EXPECT_EQ(Text(plain[1]), "A");
}

TEST_F(SequenceTest, TheResidueCommandsAreRegisteredAndSwitchTheSelectedResidues)
{
    RegisterSequenceCommands();
    const CommandHandler* type = CommandStash::Instance().GetHandler(2055);
    const CommandHandler* stereo = CommandStash::Instance().GetHandler(2066);
    ASSERT_NE(type, nullptr);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(type->GetName(), "switchAminoAcidType");
    EXPECT_EQ(stereo->GetName(), "switchAminoAcidStereo");
    // The command reaches the document's own handler.
    document.SetSequenceHandler(std::make_unique<SequenceEditor>(&document));
    const std::vector<ZVAtom*> chain = Chain({"Ala"});
    chain.front()->GetFragment()->SetSequenceType(kSeqTypeBiopolymer);
    // The command is given only the lassoed objects, so the residue has to be marked first. The
    // work is done by the handler owned by the document, a different instance from the fixture's
    // editor.
    chain[1]->SetLassoed(true);
    CommandStash::Instance().GetHandler(2055)->Execute(page.LassoedOnly());
    EXPECT_EQ(Text(chain[1]), "A");
}

TEST_F(SequenceTest, TheStereoNameChangesOnlyWhenStereoBondsFlip)
{
    // A residue without stereo bonds keeps its L name.
    const std::vector<ZVAtom*> chain = Chain({"Ala"});
    // The residue is drawn with plain bonds only, so there is nothing to invert. Renaming it
    // anyway would make the label disagree with the drawing.
    editor.SwitchAminoAcidStereo(chain.front()->GetFragment(), {chain[1]});
    EXPECT_EQ(Text(chain[1]), "Ala");

    std::map<std::string, std::string> lToD;
    std::map<std::string, std::string> dToL;
    // Fills both directions in one call. Names gain or lose the "D-" prefix, also in front of
    // "bAla", while one-letter codes change case.
    editor.GetDAndLMaps(lToD, dToL);
    EXPECT_EQ(lToD.at("Ala"), "D-Ala");
    EXPECT_EQ(lToD.at("bAla"), "D-bAla");
    EXPECT_EQ(lToD.at("A"), "a");
    EXPECT_EQ(dToL.at("D-bAla"), "bAla");
}

TEST_F(SequenceTest, InvertingStereoBondsSwapsWedgesAndHashesAndSolidifiesHollowWedges)
{
    // Display codes: 4 hashed wedge at the begin, 5 at the end; 7 and 8 wedges; 10 and 11 hollow.
    const struct {
        std::int8_t type;
        std::int8_t once;
        std::int8_t twice;
    } rows[] = {{7, 4, 7}, {4, 7, 4}, {11, 8, 5}, {10, 7, 4}, {1, 1, 1}};
    // Type 7 turns to 4 and back to 7. A hollow wedge does not come back: 11 becomes the solid 8,
    // and a second inversion gives the hashed 5. A plain bond stays 1, and the return value then
    // says that nothing changed.
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(600, 0), 1, row.type);
        const ZVObjectSet<ZVObject*> objects{bond};
        EXPECT_EQ(InvertChirality(objects), row.type != 1);
        EXPECT_EQ(bond->GetType(), row.once);
        InvertChirality(objects);
        EXPECT_EQ(bond->GetType(), row.twice);
    }
}

TEST_F(SequenceTest, ACrossLinkIsNoShortCutForTheBackboneAndGoesBackWhereItWas)
{
    const std::vector<ZVAtom*> chain = Chain({"Cys", "Gly", "Cys"});
    ZVBond* link = Bond(chain[1], chain[3]);
    // The link joins the two cysteines directly and would let a shortest path skip the glycine.
    // The bridged role is what keeps it out of the backbone.
    link->SetConnectivity(kConnectivityBridged);
    // Copies of the bond lists, taken before the call. Comparing vectors checks the order too, so
    // the link has to return to its old position in each list and not just to the end.
    const std::vector<ZVBond*> before1 = chain[1]->GetBonds();
    const std::vector<ZVBond*> before3 = chain[3]->GetBonds();

    const ZvSetSelection selection(&page, ObjectsOf(chain), false);
    ZVObjectSet<ZVObject*> backbone;
    editor.GetBiopolymerBackboneSet(selection, backbone);
    EXPECT_EQ(backbone.count(chain[2]), 1u);
    EXPECT_EQ(backbone.count(link), 0u);
    EXPECT_EQ(chain[1]->GetBonds(), before1);
    EXPECT_EQ(chain[3]->GetBonds(), before3);

    {
        // While this object lives the link is detached from both cysteines, which leaves each with
        // its two chain bonds. Its destructor puts the link back at the end of the block.
        const DeleteAndRestoreBridgedBonds out({link});
        EXPECT_EQ(chain[1]->GetBonds().size(), 2u);
        EXPECT_EQ(chain[3]->GetBonds().size(), 2u);
    }
    EXPECT_EQ(chain[1]->GetBonds(), before1);
    EXPECT_EQ(chain[3]->GetBonds(), before3);
}

TEST_F(SequenceTest, ResidueNumbersCountResiduesFromTheFirstTerminus)
{
    const std::vector<ZVAtom*> chain = Chain({"Ala", "Gly", "Ser"});
    editor.AssignResidueID(chain.front()->GetFragment());
    std::vector<std::string> ids;
    for (ZVAtom* atom : chain)
        ids.push_back(atom->GetResidueID());
    // Counting may start from either end of the chain. The termini have empty numbers and are not
    // counted, so the first residue is 1 and not 2.
    if (ids[1] != "1")
        std::reverse(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"", "1", "2", "3", ""}));
}

// ---- nickname lookup ----

class NicknameLookup : public ::testing::Test {
protected:
    // The dictionary is one shared instance for the whole process. It is cleared before and after
    // each test, so that names neither arrive from other tests nor stay behind for them.
    NicknameLookup() { dictionary.ClearNicknames(); }
    ~NicknameLookup() override { dictionary.ClearNicknames(); }
    // A nickname whose structure has the given number of attachment points.
    void Add(const std::string& name, int points)
    {
        // Each attachment point is a node numbered from 10 and joined to atom 3 by a bond numbered
        // from 20; two points give nodes 10 and 11 and bonds 20 and 21. More than ten points would
        // make node and bond ids collide.
        std::string xml = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>";
        for (int i = 0; i < points; ++i)
            xml += "<n id=\"" + std::to_string(10 + i) + "\" p=\"14 " + std::to_string(i) +
                "\" NodeType=\"ExternalConnectionPoint\"/><b id=\"" + std::to_string(20 + i) + "\" B=\"3\" E=\"" +
                std::to_string(10 + i) + "\"/>";
        xml += "</fragment></page></ZVXML>";
        ZVXMLParser parser;
        // A fatal assertion in a helper leaves only the helper. If parsing failed, the test body
        // would go on without this nickname.
        ASSERT_EQ(parser.parseString(xml.c_str()), 1);
        // Ownership is handed on by plain pointers: the parser gives up its document to the
        // nickname, and the nickname goes to the dictionary. Neither is deleted here.
        dictionary.AddNickname(new CNickname(name, parser.ReleaseDocument().release()));
    }
    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
};

TEST_F(NicknameLookup, TheFirstNameInDictionaryOrderWinsWhateverItsAttachments)
{
    Add("Boc", 1);
    Add("Bn", 0);
    Add("Bz", 2);
    int count = -1;
    // Boc was added first, yet Bn is found, so the dictionary's own order decides and not the
    // order of adding. Bn wins even though it has no attachment point; the count only reports
    // that.
    EXPECT_EQ(GetNicknamesMatch("B", count), "Bn");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(GetNicknamesMatch("BO", count), "Boc");
    EXPECT_EQ(count, 1);
    // The value 7 shows that the count is left untouched when nothing matches, so a caller must
    // check the returned name before using the count.
    count = 7;
    EXPECT_EQ(GetNicknamesMatch("Q", count), "");
    EXPECT_EQ(count, 7);
    EXPECT_EQ(GetNicknamesMatch("", count), "");

    // The number is a minimum: asking for 1 accepts Boc with one point and Bz with two, and drops
    // Bn. Here an empty prefix matches every name, unlike in GetNicknamesMatch, where it finds
    // none.
    EXPECT_EQ(GetNicknamesMatches("B", 1), (std::vector<std::string>{"Boc", "Bz"}));
    EXPECT_EQ(GetNicknamesMatches("", 2), (std::vector<std::string>{"Bz"}));
}

}  // namespace

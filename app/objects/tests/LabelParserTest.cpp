/*
 * Checks how a label typed on an atom is read into a table of atoms and bonds, and how the same
 * reader classifies labels, counts formulas, reverses text and reports bad input. The fixture puts
 * a text-object provider wrapped in a small nickname dictionary into a global slot; its helpers
 * then draw a labelled atom with neighbours and build a parser over that label. Most results are
 * flattened to a short string, so one literal states the whole expected table. The slot is shared
 * state, so the real provider has to be installed before it can be taken out and wrapped, and two
 * tests swap it again for their own needs.
 */
#include "LabelParserText.h"

#include "GenericGroups.h"
#include "LabelCoreKit.h"
#include "TextObjectServices.h"
#include "ZVTextObject.h"

#include "AppModelTestBed.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

namespace {

using namespace testbed;
using P = ZVObject::Point;

// A small nickname dictionary (Me, OMe, Ph, Boc) over the real text-object provider.
class NicknameDouble : public ZvTextObjectService {
public:
    // Atoms are given as {element, hydrogens} and bonds as {begin, end, order}, where a begin of
    // -1 stands for the bond that leaves the nickname. The tables are filled only here, so the
    // pointers GetNickname gives out stay valid as long as this object lives.
    explicit NicknameDouble(std::shared_ptr<ZvTextObjectService> real)
        : m_real(std::move(real))
    {
        AddBond(m_tables["Me"], {{6, 3}}, {{-1, 0, 1}});
        AddBond(m_tables["OMe"], {{8, 0}, {6, 3}}, {{-1, 0, 1}, {0, 1, 1}});
        // Ring carbon 0 has no hydrogen because it holds the outside bond. The ring orders run 2,
        // 1, 2, 1, 2, 1, and the last entry, 5 to 0, closes the ring.
        AddBond(m_tables["Ph"], {{6, 0}, {6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}},
                {{-1, 0, 1}, {0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {5, 0, 1}});
        // Carbon 0 holds the outside bond, a double bond to oxygen 1 and a single bond to oxygen
        // 2; carbon 3 carries the three methyls. Behind another atom the indices shift by one, so
        // in "OBoc" the bond 0=1 shows up as 1=2.
        AddBond(m_tables["Boc"], {{6, 0}, {8, 0}, {8, 0}, {6, 0}, {6, 3}, {6, 3}, {6, 3}},
                {{-1, 0, 1}, {0, 1, 2}, {0, 2, 1}, {2, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}});
    }
    std::unique_ptr<ZVText> MakeLabelText(Page* page, const ZVText* model) override
    {
        return m_real->MakeLabelText(page, model);
    }
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText* model) override
    {
        return m_real->MakeCaptionText(page, model);
    }
    LabelParser* ParseLabel(ZVText& text, ZVAtom& atom) override { return m_real->ParseLabel(text, atom); }
    int ParseOneAtom(const std::string& text, int length, const std::vector<CaptionStyleElement>& runs, int bonds,
                     bool takeHydrogen) override
    {
        return m_real->ParseOneAtom(text, length, runs, bonds, takeHydrogen);
    }
    // The content is null even for a known name, so a caller gets the nickname through the table
    // alone. That table still belongs to this object.
    bool GetNickname(const std::string& name, const ZVXDocument** content, const AtomBondTable** table) override
    {
        *content = nullptr;
        // Looking up with find matters: operator[] would add an empty table for an unknown name,
        // which would then count as known.
        const auto found = m_tables.find(name);
        *table = found != m_tables.end() ? &found->second : nullptr;
        return found != m_tables.end();
    }
    // The comparison is anchored at the start of the text, so "OMe" finds OMe and not the Me
    // inside it. A longer name replaces a shorter one, and no match gives an empty optional.
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        std::optional<std::pair<std::string, int>> best;
        for (const auto& [name, table] : m_tables)
            if (text.compare(0, name.size(), name) == 0 && (!best || name.size() > best->first.size()))
                best = std::make_pair(name, 1);
        return best;
    }

private:
    // Appends to the table, and bond indices count from the table's first atom, so it is meant for
    // a table that is still empty. The symbols stay unset, which is why Describe must be able to
    // look them up by element number.
    static void AddBond(AtomBondTable& table, const std::vector<std::pair<int, int>>& atoms,
                        const std::vector<std::array<int, 3>>& bonds)
    {
        for (const auto& [element, hydrogens] : atoms) {
            AtomTabEntry entry;
            entry.element = static_cast<std::int16_t>(element);
            entry.hydrogens = static_cast<std::int16_t>(hydrogens);
            table.atoms.push_back(entry);
        }
        for (const auto& [begin, end, order] : bonds) {
            BondTabEntry bond;
            bond.begin = static_cast<std::int16_t>(begin);
            bond.end = static_cast<std::int16_t>(end);
            bond.order = static_cast<std::uint8_t>(order);
            table.bonds.push_back(bond);
        }
    }

    // Shared ownership keeps the real provider alive after this object has taken its place in the
    // slot.
    std::shared_ptr<ZvTextObjectService> m_real;
    // Map nodes do not move, so the address of a table can be handed out.
    std::map<std::string, AtomBondTable> m_tables;
};

// The real provider's label members with the nickname dictionary left unfilled.
class NoDictionary : public NicknameDouble {
public:
    using NicknameDouble::NicknameDouble;
    // The qualified call goes past the dictionary of the parent class to the service's own
    // default, while parsing and text making are still forwarded to the real provider.
    bool GetNickname(const std::string& name, const ZVXDocument** content, const AtomBondTable** table) override
    {
        return ZvTextObjectService::GetNickname(name, content, table);
    }
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        return ZvTextObjectService::GetLongestMatchingNickname(text);
    }
};

// A run holds from its start character up to the next run's start. Font and size are fixed, so
// runs made here differ only in where they begin and in their face; 64 is the superscript face in
// these tests.
CaptionStyleElement StyleRun(std::int16_t start, std::int16_t face)
{
    CaptionStyleElement run;
    run.start = start;
    run.font = 3;
    run.size = 240;
    run.face = face;
    return run;
}

// The table as text: atoms "symbol[Hn][charge]" in order, then the bonds "a-b", "a=b", "a#b".
std::string Describe(const AtomBondTable& table)
{
    // Hydrogens are printed with their number even when there is one, so OH reads "OH1". Isotopes
    // come last, as in "CH3@13".
    std::ostringstream out;
    for (const AtomTabEntry& atom : table.atoms) {
        // A nickname's own table may leave symbols to the element numbers.
        out << (atom.symbol.empty() ? qk::qkPeriodicTable::m_pActiveTable->GetSymbol(atom.element) : atom.symbol);
        if (atom.hydrogens != 0)
            out << 'H' << atom.hydrogens;
        if (atom.charge > 0)
            out << std::string(static_cast<std::size_t>(atom.charge), '+');
        // The charge is negated before the cast, since a negative number turned into size_t would
        // ask for an enormous string.
        if (atom.charge < 0)
            out << std::string(static_cast<std::size_t>(-atom.charge), '-');
        if (atom.isotope != 0)
            out << '@' << atom.isotope;
        out << ' ';
    }
    // The bar is written even for an empty table, which therefore reads "|", and a table without
    // bonds ends in it, as "OH2 |" does.
    out << '|';
    // Only orders 2 and 3 have signs of their own; every other order prints as "-".
    for (const BondTabEntry& bond : table.bonds)
        out << ' ' << bond.begin << (bond.order == 3 ? '#' : bond.order == 2 ? '=' : '-') << bond.end;
    return out.str();
}

// The members are built before the constructor body runs, so the test services and the page exist
// by the time the text provider is installed.
class LabelParsing : public ::testing::Test {
protected:
    LabelParsing()
    {
        // The active periodic table is shared by the whole process, so it is loaded only when no
        // earlier test has filled it.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        // Fixes the generic names, so that labels such as "XH2" and "R12" do not depend on any
        // other list. The destructor resets it.
        ResetGenericNamesForTesting({"R", "X", "Ar", "A"});
        InstallTextObjectServices();
        // Install returns the provider it replaces. Installing null takes out the real one just
        // put in, and the next line puts it back inside the nickname double.
        std::shared_ptr<ZvTextObjectService> real = ZvServices::TextObjects().Install(nullptr);
        ZvServices::TextObjects().Install(std::make_shared<NicknameDouble>(real));
    }
    ~LabelParsing() override { ResetGenericNamesForTesting(); }

    // An atom labelled with the text, with one single bond per listed attachment character
    // (-1 for none stored) to a plain carbon.
    ZVAtom& Labelled(const std::string& text, const std::vector<int>& attachments = {}, int order = 1)
    {
        // Holds until the function returns, so drawing the atom, its neighbours and its label is
        // kept out of the undo record.
        UndoDisabler noUndo(&document);
        ZVAtom* atom = page.MakeZVAtom({1000, 1000, 0}, nullptr, -1);
        std::vector<ZVBond*> bonds;
        for (std::size_t k = 0; k < attachments.size(); ++k) {
            // Neighbours stand 300 apart to the right of the atom, at x = 1300, 1600 and so on, so
            // no two share a place.
            ZVAtom* other = page.MakeZVAtom({1300 + 300.0 * static_cast<double>(k), 1000, 0}, nullptr, -1);
            // The labelled atom is the bond's end. The attachment is later set by naming that
            // atom, so it lands on the label's side of the bond.
            bonds.push_back(page.MakeZVBond(other, atom, static_cast<std::int8_t>(order), 1, -1, -1, -1));
        }
        ZVText* label = atom->MakeLabel(nullptr);
        label->SetText(text, false);
        // Labelling places the bonds anew: the attachment characters come last.
        for (std::size_t k = 0; k < bonds.size(); ++k)
            bonds[k]->SetAttachmentAt(atom, static_cast<std::int8_t>(attachments[k]));
        return *atom;
    }

    // Makes a parser apart from any that the label holds itself. It is given the label and the
    // atom by pointer, so the atom has to outlive it.
    std::unique_ptr<LabelParserText> Parser(const ZVAtom& atom)
    {
        return std::make_unique<LabelParserText>(atom.GetLabel(), &atom, false);
    }

    // The page is made by the document, so the document must be declared before it.
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
};

// The attachments are character offsets into the label, one for each outside bond; the table is in
// Describe's notation.
struct Case {
    const char* label;
    std::vector<int> attachments;
    const char* table;
};

TEST_F(LabelParsing, LabelsBecomeTheAtomsAndBondsAChemistExpects)
{
    // Outside bonds come first and count down from -1. "(CH2)3" with two of them gives -1-0 for
    // the first unit and -2-2 for the last. The offset picks the atom: in "(CH3)3C" character 6 is
    // the final C, which is atom 3 after the three methyls. "CO" without bonds becomes a charged
    // triple bond, while with one bond it is a valence error, tested further down.
    const Case cases[] = {
        {"OH", {0}, "OH1 | -1-0"},
        {"NH2", {0}, "NH2 | -1-0"},
        {"CO2H", {0}, "C O OH1 | -1-0 0=1 0-2"},
        {"CF3", {0}, "C F F F | -1-0 0-1 0-2 0-3"},
        {"N(CH3)2", {0}, "N CH3 CH3 | -1-0 0-1 0-2"},
        {"CH2CH2OH", {0}, "CH2 CH2 OH1 | -1-0 0-1 1-2"},
        {"NH3+", {0}, "NH3+ | -1-0"},
        {"O-", {0}, "O- | -1-0"},
        {"CN", {0}, "C N | -1-0 0#1"},
        {"NO2", {0}, "N+ O O- | -1-0 0=1 0-2"},
        {"N3", {0}, "N N+ N- | -1-0 0=1 1=2"},
        {"OMe", {0}, "O CH3 | -1-0 0-1"},
        {"Ph", {0}, "C CH1 CH1 CH1 CH1 CH1 | -1-0 0=1 1-2 2=3 3-4 4=5 5-0"},
        {"HO", {1}, "OH1 | -1-0"},
        {"H2N", {2}, "NH2 | -1-0"},
        {"(CH2)3", {0, 0}, "CH2 CH2 CH2 | -1-0 -2-2 0-1 1-2"},
        {"H2O", {}, "OH2 |"},
        {"CO", {}, "C- O+ | 0#1"},
        {"PF6-", {}, "P- F F F F F F | 0-1 0-2 0-3 0-4 0-5 0-6"},
        {"", {}, "|"},
        {"(CH3)3C", {6}, "CH3 CH3 CH3 C | -1-3 0-3 1-3 2-3"},
        {"CHO", {0}, "CH1 O | -1-0 0=1"},
        {"SO3H", {0}, "S O O OH1 | -1-0 0=1 0=2 0-3"},
        {"COOCH3", {0}, "C O O CH3 | -1-0 0=1 0-2 2-3"},
        {"NMe2", {0}, "N CH3 CH3 | -1-0 0-1 0-2"},
        {"XH2", {0}, "XH2 | -1-0"},
        {"R12", {0}, "R12 | -1-0"},
        {"OBoc", {0}, "O C O O C CH3 CH3 CH3 | -1-0 0-1 1=2 1-3 3-4 4-5 4-6 4-7"},
    };
    for (const Case& c : cases) {
        // Each label gets a new atom on the same page, and the parser sees only that atom's label
        // and bonds.
        ZVAtom& atom = Labelled(c.label, c.attachments);
        auto parser = Parser(atom);
        EXPECT_EQ(parser->Result(), 0) << c.label;
        std::string described = Describe(parser->Table());
        // Positions and nickname symbols aside, only what the table says chemically.
        EXPECT_EQ(described, c.table) << c.label;
    }
}

TEST_F(LabelParsing, HydrogenCountsAgreeWithTheChemistryCore)
{
    // Each outside bond is capped by a methyl; the core fills the valences by its own rules.
    for (const char* text : {"OH", "NH2", "CO2H", "CF3", "N(CH3)2", "CH2CH2OH", "NH3+", "NO2", "SO3H", "COOCH3",
                             "(CH3)3C", "CHO", "CN", "N3", "OMe"}) {
        // Offset 0 suits the labels whose first atom takes the bond. "(CH3)3C" begins with a
        // bracket and bonds through its last character, at offset 6.
        ZVAtom& atom = Labelled(text, {static_cast<int>(std::string(text) == "(CH3)3C" ? 6 : 0)});
        auto parser = Parser(atom);
        // Stops at a failed parse, because some error codes leave the table empty and comparing
        // the counts of an empty table would prove little.
        ASSERT_EQ(parser->Result(), 0) << text;
        EXPECT_EQ(labelkit::TableCounts(parser->Table()), labelkit::CoreCounts(parser->Table())) << text;
    }
}

TEST_F(LabelParsing, ABondWithoutAStoredCharacterAttachesAtTheCharacterOverTheAtom)
{
    // The -1 stores no attachment character, so the parser has to find one from the character
    // rectangles.
    ZVAtom& atom = Labelled("HO", {-1});
    // The O is drawn over the atom's position.
    atom.GetLabel()->CharRects() = {{990, 970, 1010, 985}, {990, 990, 1010, 1010}};
    // Built only after the rectangles are set. The atom is at 1000, 1000: the first rectangle ends
    // at 985 on one axis and misses it, while the second spans 990 to 1010 on both, hence position
    // 1.
    auto parser = Parser(atom);
    ASSERT_EQ(parser->Attachments().size(), 1u);
    EXPECT_EQ(parser->Attachments()[0].position, 1);
    EXPECT_EQ(parser->Result(), 0);
    EXPECT_EQ(Describe(parser->Table()), "OH1 | -1-0");
}

TEST_F(LabelParsing, AtomsLieInARowFromTheLabelAndTheModelSeesTheSameTable)
{
    ZVAtom& atom = Labelled("CH2CH2OH", {0});
    auto parser = Parser(atom);
    const std::vector<LabelAtomEntry>& atoms = parser->GetAtomTable();
    ASSERT_EQ(atoms.size(), 3u);
    // Atoms are set 10 units apart from the label's atom, at x = 1000, 1010 and 1020, all at the
    // same y.
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        EXPECT_DOUBLE_EQ(atoms[k].position[0], 1000 + 10.0 * static_cast<double>(k));
        EXPECT_DOUBLE_EQ(atoms[k].position[1], 1000);
    }
    EXPECT_EQ(atoms[2].hydrogens, 1);
    // One outside bond and two chain bonds; the outside one is first and is the only one
    // TotalAttachOut counts.
    ASSERT_EQ(parser->GetBondTable().size(), 3u);
    EXPECT_EQ(parser->GetBondTable()[0].begin, -1);
    EXPECT_EQ(parser->GetBondTable()[0].end, 0);
    EXPECT_EQ(parser->TotalAttachOut(), 1);
}

TEST_F(LabelParsing, MovingTheParsedAtomsIsUndone)
{
    ZVAtom& atom = Labelled("CH2OH", {0});
    auto parser = Parser(atom);
    ASSERT_EQ(parser->Result(), 0);
    // Empties the record so that only the steps of the move are compared below.
    document.undoSteps.clear();
    qk::MatrixTemplate3D<double> move;
    // The fourth row holds the translation, here 100 in x and 50 in y.
    move.m[3][0] = 100;
    move.m[3][1] = 50;
    parser->Transform(move);
    // One move records two steps, and both must be undone to bring back the atom table as well as
    // the parser's own position.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{203, 203}));
    // The second atom started at 1010, ten units after the first, so the move puts it at 1110.
    EXPECT_DOUBLE_EQ(parser->GetAtomTable()[1].position[0], 1110);
    EXPECT_DOUBLE_EQ(parser->Position().y, 1050);
    document.PerformUndoSteps();
    EXPECT_DOUBLE_EQ(parser->GetAtomTable()[1].position[0], 1010);
    EXPECT_DOUBLE_EQ(parser->Position().y, 1000);
}

TEST_F(LabelParsing, BadLabelsGiveTheirErrorCode)
{
    struct Bad {
        const char* label;
        std::vector<int> attachments;
        int code;
    };
    // The codes tell the kind of error: 3 for brackets, 4 for a stray sign, 2 for an unknown
    // symbol and 1 for a valence that does not come out. "CH2" with one bond uses three of
    // carbon's four valences, and "OH" with two bonds uses three where oxygen has two.
    const Bad cases[] = {
        {"()", {}, 3},
        {"(CH2", {}, 3},
        {")", {}, 3},
        {"+", {}, 4},
        {"Qz", {}, 2},
        {"CH2", {0}, 1},
        {"OH", {0, 0}, 1},
        // On a single bond to an unlabelled carbon, CO is carbon and oxygen: the carbon lacks a
        // hydrogen (hydrogen rectification makes it CHO).
        {"CO", {0}, 1},
    };
    for (const Bad& c : cases) {
        ZVAtom& atom = Labelled(c.label, c.attachments);
        auto parser = Parser(atom);
        EXPECT_EQ(parser->Result(), c.code) << c.label;
        // A valence error still leaves the table built (for rectifying hydrogens).
        EXPECT_EQ(parser->Table().atoms.empty(), c.code != 1) << c.label;
    }
    // Where reading failed: the offset of the character at fault.
    const std::tuple<const char*, int, int> offsets[] = {
        {")", 3, 0}, {"C()", 3, 1}, {"(CH2", 3, 0}, {"CQ", 2, 1}, {"CH2+(", 3, 4}, {"N=+", 4, 2},
    };
    // Offsets count from 0. An unclosed bracket is reported at the bracket itself, so "(CH2" gives
    // 0 and not its end, while "CH2+(" gives 4.
    for (const auto& [text, code, offset] : offsets) {
        // This parser has only text, with neither label nor atom, which is enough for reading
        // groups.
        LabelParserText bare(text);
        try {
            // MakeSubGroups returns a raw pointer that the caller owns. The unique_ptr frees it if
            // a bad label is read after all, and the next line then reports the failure.
            std::unique_ptr<LabelGroupSuperGroup> groups(bare.MakeSubGroups(0, std::strlen(text)));
            ADD_FAILURE() << text << " was read";
        } catch (const ParseError& error) {
            EXPECT_EQ(error.code, code) << text;
            EXPECT_EQ(error.offset, offset) << text;
        }
    }

    // Labels from files may nest brackets at will: deep nesting is refused, not followed.
    const std::string deep = std::string(2000, '(') + "CH3" + std::string(2000, ')');
    // At 2000 levels, following each bracket by recursion could exhaust the stack. The label gets
    // the ordinary bracket code, and counting its elements yields nothing.
    LabelParserText nested(deep);
    EXPECT_EQ(nested.Result(), 3);
    std::vector<LabelElementCount> counts;
    int charge = 0;
    int radicals = 0;
    nested.CountElements(counts, charge, radicals);
    EXPECT_TRUE(counts.empty());
    LabelParserText blanks(std::string(5000, ' ') + "C");
    blanks.CountElements(counts, charge, radicals);
    // Leading blanks in such number make the label classify as 0, the same as an empty one.
    EXPECT_EQ(blanks.Classify(), 0);

    // The valence error names the character to correct and the count it should show.
    ZVAtom& atom = Labelled("CH2", {0});
    auto parser = Parser(atom);
    ASSERT_EQ(parser->Result(), 1);
    LabelAtomEntry entry;
    int needed = -1;
    // The C at offset 0 has one outside bond, so it needs three hydrogens to reach four valences,
    // where the label shows two.
    EXPECT_EQ(parser->GetInvalidValencePosition(entry, needed), 0);
    EXPECT_EQ(needed, 3);
    EXPECT_EQ(entry.element, 6);
}

TEST_F(LabelParsing, IsotopesAndChargesComeFromSuperscriptText)
{
    ZVAtom& labelled = Labelled("13CH3", {0});
    UndoDisabler noUndo(&document);
    // The first run raises characters 0 and 1, the "13"; the second starts at the C. The raised
    // digits become the isotope and leave the 3 after H as a hydrogen count.
    labelled.GetLabel()->SetStyles({StyleRun(0, 64), StyleRun(2, 96)});
    auto parser = Parser(labelled);
    EXPECT_EQ(parser->Result(), 0);
    EXPECT_EQ(Describe(parser->Table()), "CH3@13 | -1-0");

    ZVAtom& wrong = Labelled("5C", {0});
    wrong.GetLabel()->SetStyles({StyleRun(0, 64), StyleRun(1, 96)});
    // A raised 5 is read as a mass number but not accepted for carbon, which has its own error
    // code.
    EXPECT_EQ(Parser(wrong)->Result(), 6);

    // Fe(III) gives a fixed valence; a superscript 2+ after a symbol is a charge of 2.
    ZVAtom& iron = Labelled("Fe2+", {});
    // Raising from character 2 makes "2+" one charge of two, so the 2 does not multiply the iron.
    iron.GetLabel()->SetStyles({StyleRun(0, 0), StyleRun(2, 64)});
    auto ironParser = Parser(iron);
    EXPECT_EQ(ironParser->Result(), 0);
    EXPECT_EQ(Describe(ironParser->Table()), "Fe++ |");
}

TEST_F(LabelParsing, ClassificationTellsWhatTheLabelIs)
{
    // Kind 1 is a single atom with its hydrogens, 5 several atoms, 4 a nickname alone, 7 a generic
    // name, and 2 an element list, with or without brackets or NOT.
    const std::pair<const char*, int> cases[] = {
        {"OH", 1}, {"Cl,Br", 2}, {"[Cl,Br]", 2}, {"NOT Cl", 2}, {"Ph", 4}, {"R", 7}, {"R12", 7}, {"CH2OH", 5}, {"", 0},
    };
    for (const auto& [text, kind] : cases) {
        ZVAtom& atom = Labelled(text, {0});
        EXPECT_EQ(Parser(atom)->Classify(), kind) << text;
    }
    ZVAtom& list = Labelled("Cl,Br", {0});
    auto parser = Parser(list);
    // Starts as the opposite of the expected answer, so the check below shows that the parser
    // wrote it.
    bool notList = true;
    std::vector<int> elements;
    std::vector<std::string> generics;
    parser->ParseElementList(notList, elements, generics);
    EXPECT_FALSE(notList);
    EXPECT_EQ(elements, (std::vector<int>{17, 35}));
    EXPECT_EQ(parser->CountAlternatives(), 2);
    // Alternatives count from 0, so 1 is the second item.
    EXPECT_EQ(parser->GetOneAlternative(1), "Br");
    // Builds the table for the chosen alternative alone, with the outside bond attached to it, as
    // though the label were just "Br".
    EXPECT_EQ(parser->ParseOneAlternative(1), 0);
    EXPECT_EQ(Describe(parser->Table()), "Br | -1-0");

    // Not lists: a trailing comma, two items without one (read up to the second), a single item.
    EXPECT_EQ(Parse_ElementList("Cl,Br,", nullptr, nullptr, nullptr, nullptr), 0u);
    // The 3 is the offset of the B, where the second item starts without a comma. The output
    // pointers may be null when only this position is wanted.
    EXPECT_EQ(Parse_ElementList("Cl Br", nullptr, nullptr, nullptr, nullptr), 3u);
    EXPECT_EQ(Parse_ElementList("Cl", nullptr, nullptr, nullptr, nullptr), 0u);
}

TEST_F(LabelParsing, ALinkNodeHasItsUnitAndCountRange)
{
    ZVAtom& atom = Labelled("(CH2)1-3", {0, 0});
    UndoDisabler noUndo(&document);
    // Character 5 is the 1 after the closing bracket, so the whole range "1-3" has face 32 and the
    // unit has face 0.
    atom.GetLabel()->SetStyles({StyleRun(0, 0), StyleRun(5, 32)});
    auto parser = Parser(atom);
    EXPECT_EQ(parser->Classify(), 13);
    int low = 0;
    int high = 0;
    parser->ParseLinkNode(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 3);
    // The single atom is the repeated unit, CH2, without the count range.
    EXPECT_EQ(parser->SingleAtom().element, 6);
    EXPECT_EQ(parser->SingleAtom().hydrogens, 2);

    // Counts on the baseline make no link node.
    ZVAtom& plain = Labelled("(CH2)1-3", {0, 0});
    plain.GetLabel()->SetStyles({StyleRun(0, 0)});
    short l = 0;
    short h = 0;
    // This overload takes pointers to short and reports by its return value whether the label is a
    // link node.
    EXPECT_FALSE(Parser(plain)->ParseLinkNode(&l, &h));
}

TEST_F(LabelParsing, SaltsWrittenCationFirstAreReadAnionFirst)
{
    // The cation moves to the end with its count: H2 in front of SO4 becomes "SO4H2". Water has no
    // such split and stays as typed.
    for (const auto& [typed, read] : {std::pair{"H2SO4", "SO4H2"}, {"KMnO4", "MnO4K"}, {"H2O", "H2O"}}) {
        ZVAtom& atom = Labelled(typed);
        EXPECT_EQ(Parser(atom)->GetParsedText(), read) << typed;
    }
    ZVAtom& acid = Labelled("H2SO4");
    auto parser = Parser(acid);
    ASSERT_EQ(parser->Result(), 0);
    int hydrogens = 0;
    int oxygens = 0;
    // Sums over the whole table, so the result does not depend on which atoms carry the two
    // hydrogens.
    for (const AtomTabEntry& entry : parser->Table().atoms) {
        hydrogens += entry.hydrogens;
        oxygens += entry.element == 8;
    }
    EXPECT_EQ(oxygens, 4);
    EXPECT_EQ(hydrogens, 2);
}

TEST_F(LabelParsing, FormulasCountElementsWithTheirMultipliers)
{
    const auto count = [](const std::string& formula) {
        LabelParserText parser(formula);
        std::vector<LabelElementCount> counts;
        int charge = 0;
        int radicals = 0;
        parser.CountElements(counts, charge, radicals);
        std::map<int, double> totals;
        for (const LabelElementCount& c : counts) {
            // Hydrogens held by an atom are added under element 1, scaled by the atom's count. In
            // "2Ca(OH)2" the oxygen counts 2 x 2 = 4 and brings 4 hydrogens.
            totals[c.entry.element] += c.count;
            totals[1] += c.count * c.entry.hydrogens;
        }
        // Entries with element number 0 stand for no element and are left out of the comparison.
        totals.erase(0);
        // The loop above creates a hydrogen total even when it is zero. Zero totals are erased so
        // that "Fe2(SO4)3" equals a map without hydrogen; erase returns the next iterator, which
        // keeps the loop valid.
        for (auto it = totals.begin(); it != totals.end();)
            it = it->second == 0 ? totals.erase(it) : std::next(it);
        return totals;
    };
    EXPECT_EQ(count("C6H12O6"), (std::map<int, double>{{1, 12}, {6, 6}, {8, 6}}));
    EXPECT_EQ(count("Fe2(SO4)3"), (std::map<int, double>{{8, 12}, {16, 3}, {26, 2}}));
    EXPECT_EQ(count("2Ca(OH)2"), (std::map<int, double>{{1, 4}, {8, 4}, {20, 2}}));
    // The 5 multiplies only the water after it: 5 x 2 = 10 hydrogens and 4 + 5 = 9 oxygens.
    EXPECT_EQ(count("CuSO4 5H2O"), (std::map<int, double>{{1, 10}, {8, 9}, {16, 1}, {29, 1}}));
    EXPECT_EQ(count("CH2=CH2"), (std::map<int, double>{{1, 4}, {6, 2}}));
    // Unbalanced brackets, a count of 1000 and a dangling bond sign read as no formula.
    for (const char* bad : {"Fe2(SO4", "C1000", "CH2="})
        EXPECT_TRUE(count(bad).empty()) << bad;
}

TEST_F(LabelParsing, AReversedLabelKeepsEachAtomWithItsCountsAndStyles)
{
    // The text and runs are taken by value because SwapLabel changes them in place. The data array
    // needs one entry per character.
    const auto reversed = [](std::string text, std::vector<CaptionStyleElement> runs) {
        std::vector<unsigned char> data(text.size());
        std::vector<unsigned char> spare;
        SwapLabel(text, static_cast<int>(text.size()), runs, data, spare, true);
        return text;
    };
    EXPECT_EQ(reversed("OH", {StyleRun(0, 0)}), "HO");
    // The count stays behind its own atom, so the result is "H2N" and not "2HN".
    EXPECT_EQ(reversed("NH2", {StyleRun(0, 0), StyleRun(2, 32)}), "H2N");
    EXPECT_EQ(reversed("C2H5", {StyleRun(0, 96)}), "C2H5");
    EXPECT_EQ(reversed("(CH3)3C", {StyleRun(0, 0), StyleRun(3, 32), StyleRun(4, 0), StyleRun(5, 32), StyleRun(6, 0)}),
              "C(H3C)3");
    EXPECT_EQ(reversed("NOT [C,N]", {StyleRun(0, 0)}), "NOT [C,N]");

    std::string text = "ABCD";
    std::vector<CaptionStyleElement> runs = {StyleRun(0, 0), StyleRun(1, 1), StyleRun(3, 0)};
    std::vector<unsigned char> data = {0, 1, 2, 3};
    // Exchanges the blocks before and after character 1, up to character 3: A|BC becomes BC|A and
    // D stays. The data entries follow their characters.
    SwapStyles(text, runs, 1, 3, data);
    EXPECT_EQ(text, "BCAD");
    EXPECT_EQ(data, (std::vector<unsigned char>{1, 2, 0, 3}));
    // A and D both have face 0 and are now neighbours, so their runs merge. What remains is face 1
    // from 0 and face 0 from 2.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].face, 1);
    EXPECT_EQ(runs[1].start, 2);

    // Returns how many characters the first unit takes. "t-Bu" is one unit of 4, while a leading
    // number is taken without the symbol behind it, so "12CH" gives 2.
    const auto first = [](const std::string& s, std::vector<CaptionStyleElement> styles) {
        return ParseOneAtom(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()), styles, 1,
                            false);
    };
    EXPECT_EQ(first("t-Bu", {StyleRun(0, 0)}), 4);
    EXPECT_EQ(first("+12C", {StyleRun(0, 0)}), 3);
    EXPECT_EQ(first("12CH", {StyleRun(0, 0)}), 2);
}

TEST_F(LabelParsing, ALabelNeedingAMissingNicknameDictionaryNamesIt)
{
    // Takes out the fixture's double first, so that the provider wrapped below is the real one and
    // not the double with its dictionary.
    ZvServices::TextObjects().Install(nullptr);
    InstallTextObjectServices();
    std::shared_ptr<ZvTextObjectService> real = ZvServices::TextObjects().Install(nullptr);
    ZvServices::TextObjects().Install(std::make_shared<NoDictionary>(real));
    // A label without nicknames must still parse, since the dictionary is asked for only when it
    // is needed.
    ZVAtom& plain = Labelled("OH", {0});
    EXPECT_EQ(Parser(plain)->Result(), 0);
    ZVAtom& nickname = Labelled("OMe", {0});
    // Caught by hand because the name the exception carries is checked too, not just its type.
    try {
        Parser(nickname)->Result();
        ADD_FAILURE() << "OMe parsed without a dictionary";
    } catch (const MissingService& missing) {
        EXPECT_EQ(missing.Member(), "CNicknameParser::GetLongestMatchingNickname");
    }
}

TEST_F(LabelParsing, TheSlotParsesAnAtomsLabelAndGivesItTheParser)
{
    ZVAtom& atom = Labelled("NH2", {0});
    // The returned pointer is the label's own parser, as the next checks show, so the caller must
    // not delete it.
    LabelParser* parser = ZvServices::TextObjects()->ParseLabel(*atom.GetLabel(), atom);
    ASSERT_NE(parser, nullptr);
    EXPECT_EQ(atom.GetLabel()->GetParser(), parser);
    EXPECT_EQ(parser->Result(), 0);
    EXPECT_EQ(parser->Classify(), 1);
    ASSERT_EQ(parser->GetAtomTable().size(), 1u);
    EXPECT_EQ(parser->GetAtomTable()[0].hydrogens, 2);
    // Without taking hydrogens, the first unit of "NH2" is the N alone.
    EXPECT_EQ(ZvServices::TextObjects()->ParseOneAtom("NH2", 3, {StyleRun(0, 0), StyleRun(2, 32)}, 1, false), 1);

    // The element table's words, as label making and hydrogen rectification ask them.
    ZvServices::TextObjects().Install(nullptr);
    InstallTextObjectServices();
    ZvTextObjectService& labels = ZvServices::TextObjects().Get();
    int length = 0;
    // The length covers only the symbol, so the digit in "Cl2" is not counted. An unknown symbol
    // gives element 0.
    EXPECT_EQ(labels.FindElement("Cl2", &length), 17);
    EXPECT_EQ(length, 2);
    EXPECT_EQ(labels.FindElement("Xq", &length), 0);
    EXPECT_EQ(labels.ElementSymbol(16), "S");
    EXPECT_EQ(labels.CountValences(16, 0), 3);  // 2, 4, 6
    EXPECT_EQ(labels.CountValences(7, 1), 1);  // N+ as carbon
}

}  // namespace

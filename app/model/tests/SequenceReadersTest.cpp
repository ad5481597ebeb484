// Sequences read as drawings: FASTA records and their headers, peptide lines with residue names,
// and the chains both readers draw.
#include "SequenceReaders.h"

#include "AtomTestKit.h"
#include "PasteFrom.h"
#include "PasteTestKit.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace testbed;

namespace {

// Nicknames of residues (two points) and of the protecting group Boc and termini (one point).
class NicknameLabels : public TestLabels {
public:
    // Finds the known name that the token begins with, ignoring case, and prefers the longest.
    // "Ala,Gly" gives "Ala" with 2 points. The spelling returned is the table's, not the token's,
    // and a token that matches nothing gives an empty result.
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& token) override
    {
        std::optional<std::pair<std::string, int>> best;
        const std::string upper = Upper(token);
        for (const auto& [name, points] : known)
            if (upper.rfind(Upper(name), 0) == 0 && (!best || name.size() > best->first.size()))
                best = {name, points};
        return best;
    }
    void LoadNicknamesFromFolder(bool) override { ++loads; }
    // Only records the request and leaves the label alone. The page's flag is noted now because it
    // is lowered again by the time a test can look.
    int EditNicknames(ZVAtom& atom, const std::string& text) override
    {
        edits.emplace_back(&atom, text);
        buildingWhileEditing.push_back(atom.GetPage()->IsBuildingSequence());
        return 0;
    }
    std::vector<bool> buildingWhileEditing;
    static std::string Upper(std::string text)
    {
        // toupper is undefined for negative values other than EOF, so characters pass through
        // unsigned char first.
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    std::map<std::string, int> known = {{"Ala", 2}, {"Gly", 2}, {"Lys", 2}, {"D-Ala", 2}, {"Boc", 1}};
    int loads = 0;
    std::vector<std::pair<ZVAtom*, std::string>> edits;
};

class SequenceReadersProgressPlatform : public TestPlatform {
public:
    std::int16_t NewStatusBar(const std::string& message, long) override
    {
        messages.push_back(message);
        return 0;
    }
    void CloseStatusBar() override { ++closed; }
    void SetStatusString(const std::string& message) override { messages.push_back(message); }
    // A negative cancelAfter never cancels; otherwise the bar reads as cancelled once the ticks
    // have reached that number.
    bool StatusBarCancelled() override { return cancelAfter >= 0 && statusTicks >= cancelAfter; }
    std::vector<std::string> messages;
    int closed = 0;
    long cancelAfter = -1;
};

struct SequenceReadTest : AtomPageTest {
    // Comes first because view and tools are references into it. The two slots below are filled
    // later, so this fixture's own label and platform services take effect over any set before
    // them.
    PasteServices paste;
    std::shared_ptr<PasteView>& view = paste.view;
    std::shared_ptr<MovingTools>& tools = paste.tools;
    std::shared_ptr<NicknameLabels> nicknames = std::make_shared<NicknameLabels>();
    std::shared_ptr<SequenceReadersProgressPlatform> progress = std::make_shared<SequenceReadersProgressPlatform>();
    ScopedService<ZvTextObjectService> nicknamesSlot{ZvServices::TextObjects(), nicknames};
    ScopedService<ZvPlatformService> progressSlot{ZvServices::Platform(), progress};

    std::int16_t Fasta(const std::string& text, const std::string& kind)
    {
        std::istringstream in(text);
        return ReadFASTA(&page, in, kind);
    }
    // The label texts along the chain of each fragment, in x order.
    std::vector<std::vector<std::string>> Chains()
    {
        // Atoms count as one chain when their y values are exactly equal, and the maps sort rows
        // by y and atoms by x whatever their order on the page. An atom without a label shows as
        // an empty string, which the cancelling test relies on.
        std::map<double, std::map<double, std::string>> byRow;
        for (ZVAtom* atom : page.Atoms())
            byRow[atom->GetPos().y][atom->GetPos().x] = atom->GetLabel() ? atom->GetLabel()->GetText() : "";
        std::vector<std::vector<std::string>> chains;
        for (const auto& [y, row] : byRow) {
            chains.emplace_back();
            for (const auto& [x, text] : row)
                chains.back().push_back(text);
        }
        return chains;
    }
};

TEST(FASTARecords, LinesEndAtAnyLineBreak)
{
    // "\r\n" is one break, not two. Empty lines inside the text are kept, but a break at its end
    // adds no further line.
    EXPECT_EQ(SplitTextLines("a\rb\nc\r\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
}

TEST(FASTARecords, RecordsAndTheirRefusals)
{
    const std::string dna = "*.-ACGTacgt";
    std::vector<FASTARecord> records;
    // Lines before the first '>' form a record without a header. In the second record '*' ends
    // only its own line: "GC" is dropped, yet " GG " on the next line is read with its outer
    // blanks ignored, giving "ACGTGG".
    ASSERT_EQ(SplitFASTARecords("AC\n>one\r\nACGT*GC\n  GG \n>two\rTT\n", dna, records), 0);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_FALSE(records[0].hasHeader);
    EXPECT_EQ(records[1].header, "one");
    EXPECT_EQ(FASTAResidueLetters(records[1]), "ACGTGG");
    EXPECT_EQ(records[2].lines, std::vector<std::string>{"TT"});
    // A '.' or '-' is allowed and skipped.
    ASSERT_EQ(SplitFASTARecords(">x\nA.C-G\n", dna, records), 0);
    // The record found at index 0 is the new one, so a call replaces what an earlier call left in
    // the vector.
    EXPECT_EQ(FASTAResidueLetters(records[0]), "ACG");

    const struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"", "empty"},
        {">x\nAC1G\n", "a digit"},
        {">x\nAC GT\n", "a blank between letters"},
        {">x\nACGT\n>y\n", "ending in a header"},
        {">x\nACGU\n", "a letter without a hotkey"},
    };
    for (const auto& row : refused)
        EXPECT_EQ(SplitFASTARecords(row.text, dna, records), -50) << row.why;
    // One residue above the limit refuses the whole text instead of cutting it.
    EXPECT_EQ(SplitFASTARecords(">x\n" + std::string(kMaxSequenceResidues + 1, 'A'), dna, records), -50);
}

TEST(FASTARecords, HeaderFieldsBecomeAnnotations)
{
    using Map = std::map<std::string, std::string>;
    // Fields are read in order, split at '|'. "gi" and "sp" each take the next field as their
    // value, "pdb" takes two, and a field that follows no tag is a comment.
    EXPECT_EQ(FASTAHeaderAnnotations("gi|123|sp|P1|x"),
              (Map{{"Identifier", "123"}, {"Accession", "P1"}, {"Comment", "x"}}));
    EXPECT_EQ(FASTAHeaderAnnotations("pdb|1ABC|A"), (Map{{"Identifier", "1ABC"}, {"Chain", "A"}}));
    // There is one comment per record, so the later one replaces the earlier, with its leading
    // blank removed.
    EXPECT_EQ(FASTAHeaderAnnotations("a comment| later one"), (Map{{"Comment", "later one"}}));
    // An empty value makes no annotation, but it still uses up its place, so "x" is read as a
    // comment and not as the identifier.
    EXPECT_EQ(FASTAHeaderAnnotations("gi||x"), (Map{{"Comment", "x"}}));
    EXPECT_TRUE(FASTAHeaderAnnotations("").empty());
}

TEST(PeptideLines, Tokens)
{
    EXPECT_EQ(PeptideTokens("H-Ala-Gly-OH"), (std::vector<std::string>{"H", "Ala", "Gly", "OH"}));
    // A single "D" joined to the residue after it becomes "D-Ala". At the end of the line nothing
    // follows, so it stays a token of its own.
    EXPECT_EQ(PeptideTokens("D Ala Gly D"), (std::vector<std::string>{"D-Ala", "Gly", "D"}));
    // The tab separates and the comma does not; a quoted part stays whole, blank and quotation
    // marks included.
    EXPECT_EQ(PeptideTokens("Ala,Gly\t\"a b\""), (std::vector<std::string>{"Ala,Gly", "\"a b\""}));
}

TEST_F(SequenceReadTest, PeptideTextNamesResiduesAndTermini)
{
    PeptideText peptide;
    ASSERT_EQ(ParsePeptideText("H-Ala-Gly-OH", peptide), 0);
    EXPECT_EQ(peptide.nTerminus, "H");
    EXPECT_EQ(peptide.residues, (std::vector<std::string>{"Ala", "Gly"}));
    EXPECT_EQ(peptide.cTerminus, "OH");

    // "Boc" has one point, so it can close the chain at either end, while the names with two
    // points are residues. The text in parentheses is taken off its residue.
    ASSERT_EQ(ParsePeptideText("Boc-Lys(Boc)-D Ala-Boc", peptide), 0);
    EXPECT_EQ(peptide.nTerminus, "Boc");
    EXPECT_EQ(peptide.residues, (std::vector<std::string>{"Lys", "D-Ala"}));
    // Runs parallel to the residues, with an empty string where there is no modification, so both
    // lists must be read by the same index.
    EXPECT_EQ(peptide.modifications, (std::vector<std::string>{"Boc", ""}));
    EXPECT_EQ(peptide.cTerminus, "Boc");

    // Two termini with no residue between them are refused.
    EXPECT_EQ(ParsePeptideText("H-OH", peptide), -50);
    // Commas do not separate: the token is read as its longest matching nickname.
    ASSERT_EQ(ParsePeptideText("Ala,Gly", peptide), 0);
    EXPECT_EQ(peptide.residues, std::vector<std::string>{"Ala"});
}

TEST_F(SequenceReadTest, AllowedKeysOfAKind)
{
    EXPECT_EQ(GetAllowedKeys("DNA"), "*.-AaCcGgTt");
    // No letters are known for this kind here, so only the three marks that every kind allows
    // remain.
    EXPECT_EQ(GetAllowedKeys("RNA"), "*.-");
}

TEST_F(SequenceReadTest, DNARecordsAreDrawnOneBelowTheOther)
{
    // The '*' drops "GC" from the first chain, and "ac" is drawn in capitals. Each chain also gets
    // an atom at either end, so four letters make six labels.
    ASSERT_EQ(Fasta(">gi|123|sp|P1|x\nACGT*GC\n>pdb|1ABC|A\nac\n>third\nG\n", "DNA"), 0);
    const auto chains = Chains();
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0], (std::vector<std::string>{"5'", "A", "C", "G", "T", "3'"}));
    EXPECT_EQ(chains[1], (std::vector<std::string>{"5'", "A", "C", "3'"}));  // case ignored
    EXPECT_EQ(chains[2], (std::vector<std::string>{"5'", "G", "3'"}));

    std::vector<double> rows;
    for (ZVAtom* atom : page.Atoms()) {
        // Collects each row once, in the order the atoms were added, so the checks below also show
        // that later records lie further down.
        if (std::find(rows.begin(), rows.end(), atom->GetPos().y) == rows.end())
            rows.push_back(atom->GetPos().y);
        EXPECT_EQ(atom->GetFragment()->GetSequenceType(), 3);
    }
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], 1000);
    EXPECT_GT(rows[1], rows[0] + 1000);
    EXPECT_GT(rows[2], rows[1] + 1000);

    ZVFragment* first = page.Atoms().front()->GetFragment();
    EXPECT_EQ(first->GetAnnotation("Identifier"), "123");
    EXPECT_EQ(first->GetAnnotation("Accession"), "P1");
    // A header without tags becomes the comment of its record.
    EXPECT_EQ(page.Atoms().back()->GetFragment()->GetAnnotation("Comment"), "third");
    // Index 0 is the 5' end, so the first residue is at index 1, and the numbering starts at 1.
    EXPECT_EQ(page.Atoms()[1]->GetResidueID(), "1");
    // Residue types 121 to 123 are connection points of kinds 6 to 8.
    EXPECT_EQ(page.Atoms()[1]->GetAtomType(), 16);
    EXPECT_EQ(page.Atoms()[1]->GetExternalConnectionType(), 7);
    // One progress bar for each record, each closed before the read ends.
    EXPECT_EQ(progress->closed, 3);
    EXPECT_EQ(view->lassoedNew, page.GetObjects().size());
}

TEST_F(SequenceReadTest, PeptideCaseChoosesTheMirrorImage)
{
    document.SetDrawSetting(kZVXProp_AminoAcidTermini, ZVVariant(1));
    ASSERT_EQ(Fasta(">p\nAc\n", "AA1"), 0);
    // Unlike DNA, the case survives here: 'A' and 'c' remain as typed, because for these letters
    // it carries meaning.
    EXPECT_EQ(Chains().front(), (std::vector<std::string>{"H", "A", "c", "OH"}));
    EXPECT_EQ(page.Atoms()[1]->GetExternalConnectionType(), 6);
    EXPECT_EQ(page.Atoms()[1]->GetFragment()->GetSequenceType(), 1);
}

TEST_F(SequenceReadTest, BadFASTADrawsNothing)
{
    for (const char* text : {"", ">x\nAC1G\n", ">x\nACGT\n>y\n"}) {
        EXPECT_EQ(Fasta(text, "DNA"), -50) << text;
        // The whole text is checked before anything is drawn, so even a fault in the last record
        // leaves the page empty.
        EXPECT_TRUE(page.GetObjects().empty()) << text;
    }
    std::istringstream sequence("H-OH");
    EXPECT_EQ(ReadSequence(&page, sequence, "Sequence"), -50);
    EXPECT_TRUE(page.GetObjects().empty());
}

TEST_F(SequenceReadTest, CancellingLeavesTheRestOfTheChainUnlabelled)
{
    // Cancelling is not a failure: the read still returns 0. The chain is laid out in full with
    // both of its ends, and only the letters after the cancelled step have no label.
    progress->cancelAfter = 1;
    ASSERT_EQ(Fasta(">x\nACGTACGTAC\n>y\nGG\n", "DNA"), 0);
    const auto chains = Chains();
    ASSERT_EQ(chains.size(), 2u);
    EXPECT_EQ(chains[0][1], "A");
    EXPECT_EQ(chains[0][5], "");
    EXPECT_EQ(chains[0].back(), "3'");
    // The next record is read (its first letter is applied before the check).
    EXPECT_EQ(chains[1][1], "G");
}

TEST_F(SequenceReadTest, PeptideLineDrawsResiduesAndAppliesModifications)
{
    std::istringstream in("H-Ala-Lys(Boc)-OH");
    ASSERT_EQ(ReadSequence(&page, in, "Sequence"), 0);
    EXPECT_EQ(Chains().front(), (std::vector<std::string>{"H", "Ala", "Lys(Boc)", "OH"}));
    ASSERT_EQ(nicknames->edits.size(), 1u);
    EXPECT_EQ(nicknames->edits[0].second, "Boc");
    // The edit gets the bare "Boc", while the atom's label already shows the parentheses, so the
    // label is set before the modification is applied.
    EXPECT_EQ(nicknames->edits[0].first->GetLabel()->GetText(), "Lys(Boc)");
    EXPECT_EQ(page.Atoms().front()->GetFragment()->GetSequenceType(), 2);
    EXPECT_EQ(tools->centred, 7u);
}

TEST_F(SequenceReadTest, TheChainIsBuiltUnderThePagesSequenceFlagAndOnlyTheNTerminusShowsItsAlias)
{
    std::istringstream in("H-Ala-Lys(Boc)-OH");
    ASSERT_EQ(ReadSequence(&page, in, "Sequence"), 0);
    // The flag is up while the modification is applied and down after the read.
    EXPECT_EQ(nicknames->buildingWhileEditing, std::vector<bool>{true});
    EXPECT_FALSE(page.IsBuildingSequence());
    std::map<std::string, int> flags;
    // Labels that are not of the test's own type are passed over, as only those keep the display
    // flag. Keying by text works because each label in this chain is different.
    for (ZVAtom* atom : page.Atoms())
        if (auto* label = dynamic_cast<TestText*>(atom->GetLabel()))
            flags[label->GetText()] = label->displayFlag;
    EXPECT_EQ(flags["H"], 1);
    EXPECT_EQ(flags["Ala"], 0);
    EXPECT_EQ(flags["Lys(Boc)"], 0);

    EXPECT_NE(Fasta("ACGT1GC", "DNA"), 0);
    // A refused read must leave the flag down as well, or later edits on the page would be treated
    // as part of a sequence.
    EXPECT_FALSE(page.IsBuildingSequence());
}

TEST_F(SequenceReadTest, PasteRoadSendsSequencesByName)
{
    // Both calls carry the same type code, so it is the name, "DNA" or "Sequence", that chooses
    // the reader.
    EXPECT_EQ(PasteFrom(&page, std::string(">x\nAC\n"), "DNA", FileTypeCode("FAST"), false, 0, nullptr, false), 0);
    EXPECT_EQ(PasteFrom(&page, std::string("H-Ala-OH"), "Sequence", FileTypeCode("FAST"), false, 0, nullptr, false), 0);
    // The second paste gets a row of its own; at the same y the two chains would be counted as
    // one.
    EXPECT_EQ(Chains().size(), 2u);
}

}  // namespace

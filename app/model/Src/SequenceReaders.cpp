/*
 * Turns sequence text into chains of residues on a page. Both readers parse the whole text first
 * and return an error before the page is touched, then build a straight chain with one extra atom
 * at each end for the termini, name the residues, lay the chain out and lasso the new objects. One
 * reads residue names separated by blanks or hyphens and makes a single chain; the other reads
 * FASTA letters and makes a chain for each record, one below another. Guard objects hold deferrals
 * and the page's sequence-building flag, so early returns and exceptions undo them as well.
 */
#include "SequenceReaders.h"

#include "DeferralGuards.h"
#include "Document.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvContextMenuService.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <iterator>
#include <optional>

namespace {

constexpr std::int16_t kParamErr = -50;

std::string Trim(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    // Testing against begin keeps a text of blanks only from running below its start; it becomes
    // empty.
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

std::string ReadAll(std::istream& in)
{
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The start of a chain: the context-click point when the paste came from a context menu.
std::optional<qk::PointTemplate3D<double>> ContextPoint(Page* page)
{
    // A context click on another page does not count, so the caller falls back to its own starting
    // point.
    if (ZvServices::ContextMenus()->GetContextMenuPage() != page)
        return std::nullopt;
    return ZvServices::ContextMenus()->GetContextClickPoint();
}

ZVObjectSet<ZVObject*> ChainObjects(const std::vector<ZVAtom*>& atoms, const std::vector<ZVBond*>& bonds)
{
    ZVObjectSet<ZVObject*> objects(atoms.begin(), atoms.end());
    objects.insert(bonds.begin(), bonds.end());
    return objects;
}

// Empties the lasso and the set of new objects, so that the lassoing in FinishRead does not pick
// up objects left from an earlier action. It must run before the first atom is made.
void PrepareNewObjects(Page* page)
{
    page->GetDocument()->NothingLassoed();
    page->GetDocument()->NewObjects().clear();
}

// Holds the page's sequence-building flag up for one read, however it ends.
class SequenceBuilding {
public:
    explicit SequenceBuilding(Page* page)
        : m_page(page)
    {
        m_page->SetBuildingSequence(true);
    }
    ~SequenceBuilding() { m_page->SetBuildingSequence(false); }
    SequenceBuilding(const SequenceBuilding&) = delete;
    SequenceBuilding& operator=(const SequenceBuilding&) = delete;

private:
    Page* m_page;
};

// Lassos what the read created and clears the active residue. A document without a sequence
// handler skips the second step.
void FinishRead(Page* page)
{
    Document* document = page->GetDocument();
    ZvServices::View()->LassoNewObjects(*document);
    if (SequenceHandler* handler = document->GetSequenceHandler())
        handler->SetActiveSequenceResidue(nullptr);
}

// Cleans up the chain through the document's sequence handler. Without a handler the atoms stay on
// the straight line where BuildLinearChain put them.
void LayOut(Page* page, const std::vector<ZVAtom*>& atoms, const std::vector<ZVBond*>& bonds)
{
    if (SequenceHandler* handler = page->GetDocument()->GetSequenceHandler()) {
        const ZvSetSelection chain(page, ChainObjects(atoms, bonds), false);
        handler->CleanUp(chain, true, false, false);
    }
}

// The key must already be in upper case, since only the hotkey's side is converted here. The first
// of several equal keys wins.
std::optional<Hotkey> FindHotkey(const std::vector<Hotkey>& hotkeys, const std::string& key)
{
    for (const Hotkey& hotkey : hotkeys)
        if (Upper(hotkey.key) == key)
            return hotkey;
    return std::nullopt;
}

// Any kind other than DNA and RNA, compared exactly and with case, gives 1.
int FASTASequenceType(const std::string& kind) { return kind == "DNA" ? 3 : kind == "RNA" ? 4 : 1; }

}  // namespace

// Accepts CR, LF and CR LF as line ends. Empty lines inside the text are kept, but a final line
// end adds none: "A\r\n\nB\n" gives "A", "" and "B".
std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise count as an extra empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Splits the text at lines starting with '>' and checks each other line against the allowed
// characters. Lines before the first header form a record without one. The records are usable only
// when 0 is returned, as a failure can leave some of them filled in.
std::int16_t SplitFASTARecords(const std::string& text, const std::string& allowed, std::vector<FASTARecord>& records)
{
    records.clear();
    std::size_t residues = 0;
    FASTARecord current;
    bool any = false;
    for (const std::string& raw : SplitTextLines(text)) {
        const std::string line = Trim(raw);
        any = true;
        if (!line.empty() && line[0] == '>') {
            // Keeps the untouched starting record from being stored when the text opens with a
            // header.
            if (current.hasHeader || !current.lines.empty())
                records.push_back(std::move(current));
            // The record was moved from, so it is replaced by a fresh one before it is used again.
            current = FASTARecord{};
            current.hasHeader = true;
            current.header = line.substr(1);
            continue;
        }
        // Only the ends of a line are trimmed, so a blank within it is refused unless it is an
        // allowed key.
        if (line.find_first_not_of(allowed) != std::string::npos)
            return kParamErr;
        current.lines.push_back(line);
        residues += line.size();
        // The limit covers all records together and counts each character of the trimmed lines,
        // including '*', '.' and '-'.
        if (residues > kMaxSequenceResidues)
            return kParamErr;
    }
    // Refuses a text without lines and one that ends in a header with nothing after it.
    if (!any || (current.hasHeader && current.lines.empty()))
        return kParamErr;
    records.push_back(std::move(current));
    return 0;
}

std::string FASTAResidueLetters(const FASTARecord& record)
{
    std::string letters;
    // Each line is cut at its own '*', and lines after it are still read. "AC-D*EF" gives "ACD".
    // Without a '*', find returns npos and substr takes the whole line.
    for (const std::string& line : record.lines)
        for (const char c : line.substr(0, line.find('*')))
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += c;
    return letters;
}

// Reads the fields between bars as code and value pairs, with leftover text as the comment.
// "gi|123|gb|ABC|Some text" gives Identifier 123, Accession ABC and Comment "Some text". A later
// value for the same annotation replaces the earlier one.
std::map<std::string, std::string> FASTAHeaderAnnotations(const std::string& header)
{
    static const std::map<std::string, std::string> codes = {
        {"gi", "Identifier"}, {"pir", "Identifier"}, {"prf", "Identifier"}, {"pdb", "Identifier"},
        {"gb", "Accession"},  {"emb", "Accession"},  {"dbj", "Accession"},  {"sp", "Accession"}};
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = header.find('|', start);
        std::string field = header.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Drops leading blanks. For a field of blanks only, the search returns npos and the whole
        // field is erased.
        field.erase(0, field.find_first_not_of(' '));
        fields.push_back(field);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::map<std::string, std::string> annotations;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto code = codes.find(fields[i]);
        if (code != codes.end()) {
            if (i + 1 < fields.size() && !fields[i + 1].empty())
                annotations[code->second] = fields[i + 1];
            // The code pdb may take two values: "pdb|1ABC|A" gives Identifier 1ABC and Chain A.
            const bool chain = fields[i] == "pdb" && i + 2 < fields.size() && !fields[i + 2].empty();
            if (chain)
                annotations["Chain"] = fields[i + 2];
            // Fields taken as a code's value are no comments.
            i += chain ? 2 : (i + 1 < fields.size() ? 1 : 0);
        } else if (!fields[i].empty()) {
            annotations["Comment"] = fields[i];
        }
    }
    return annotations;
}

// Splits a line at blanks and hyphens outside quotes, then joins a lone "D" with the token after
// it: "D-Ala-Gly" becomes "D-Ala" and "Gly". Quote marks stay in the token, and an unclosed quote
// runs to the end of the line.
std::vector<std::string> PeptideTokens(const std::string& line)
{
    std::vector<std::string> tokens;
    std::string token;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"') {
            quoted = !quoted;
            token += c;
        } else if (!quoted && (c == ' ' || c == '-' || c == '\n' || c == '\t' || c == '\r')) {
            if (!token.empty())
                tokens.push_back(std::move(token));
            // Puts the string back into a known state after the move above.
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // A "D" at the end of the line has nothing to join and stays a token of its own.
        if (tokens[i] == "D" && i + 1 < tokens.size()) {
            joined.push_back("D-" + tokens[i + 1]);
            ++i;
        } else {
            joined.push_back(tokens[i]);
        }
    }
    return joined;
}

// Sorts the tokens into residues and termini by looking up their nicknames. The lists of residues
// and modifications grow together and keep the same length, which ReadSequence relies on when it
// indexes both.
std::int16_t ParsePeptideText(const std::string& text, PeptideText& peptide)
{
    ZvTextObjectService& nicknames = ZvServices::TextObjects().Get();
    peptide = PeptideText{};
    for (std::string line : SplitTextLines(text)) {
        // Control characters become blanks so that they separate tokens and do not end up in
        // names.
        for (char& c : line)
            if (std::iscntrl(static_cast<unsigned char>(c)))
                c = ' ';
        for (const std::string& token : PeptideTokens(Trim(line))) {
            const auto match = nicknames.GetLongestMatchingNickname(token);
            // A token without a match, or whose match carries 1, is a terminus: the N-terminus
            // before the first residue, the C-terminus after it. If only Ala and Gly match as
            // residues, "H-Ala-Gly-OH" gives H and OH as termini. The last token seen for an end
            // is the one that stays.
            if (!match || match->second == 1) {
                (peptide.residues.empty() ? peptide.nTerminus : peptide.cTerminus) = token;
                continue;
            }
            peptide.residues.push_back(match->first);
            const std::size_t open = token.find('(');
            std::string modification;
            // "Lys(Ac)" has its brackets at 3 and 6, so 2 characters, "Ac", are taken. If the
            // closing bracket is missing, the length is cut off at the end of the token.
            if (open != std::string::npos)
                modification = token.substr(open + 1, token.find(')', open) - open - 1);
            // Stored even when empty, to keep the index in step with the residues.
            peptide.modifications.push_back(modification);
            if (peptide.residues.size() > kMaxSequenceResidues)
                return kParamErr;
        }
    }
    if (peptide.residues.empty())
        return kParamErr;
    // The stored name can be shorter than the token it came from, so it is looked up again by
    // itself and refused if it now matches with 1.
    for (const std::string& residue : peptide.residues) {
        const auto match = nicknames.GetLongestMatchingNickname(residue);
        if (match && match->second == 1)
            return kParamErr;
    }
    return 0;
}

// Lists each hotkey in both cases, since lower-case letters are legal input, together with the
// stop, dot and gap characters that FASTAResidueLetters later drops.
std::string GetAllowedKeys(const std::string& kind)
{
    std::string allowed = "*.-";
    for (const Hotkey& hotkey : ZvServices::Preferences()->GetHotkeys(kind))
        allowed += Upper(hotkey.key) + Lower(hotkey.key);
    return allowed;
}

void AnnotateFASTASequence(const std::string& header, ZVFragment* fragment)
{
    if (header.empty() || fragment == nullptr)
        return;
    for (const auto& [key, value] : FASTAHeaderAnnotations(header))
        fragment->SetAnnotation(key, value);
}

// Appends n atoms in a row to the right, one bond length apart, with n - 1 bonds between them.
// Both vectors must come in empty, because the loop counts the atoms already in them. At least one
// atom is made, even when n is 0.
void BuildLinearChain(Page* page, const qk::PointTemplate3D<double>& start, std::size_t n, std::vector<ZVBond*>& bonds,
                      std::vector<ZVAtom*>& atoms)
{
    const double b = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    qk::PointTemplate3D<double> point = start;
    atoms.push_back(page->MakeZVAtom(point, nullptr, -1));
    while (atoms.size() < n) {
        point.x += b;
        // Passing the previous atom's fragment keeps the whole chain in one fragment.
        ZVAtom* next = page->MakeZVAtom(point, atoms.back()->GetFragment(), -1);
        bonds.push_back(page->MakeZVBond(atoms.back(), next, 1, 1, -1, -1, -1));
        atoms.push_back(next);
    }
}

// Labels the two end atoms of a finished chain. DNA and RNA return early, so the label size from
// the document is applied to the other kinds only.
void AssignTermini(Page* page, const std::string& kind, ZVAtom* first, ZVAtom* last)
{
    if (kind == "DNA" || kind == "RNA") {
        first->SetAlias("5'", "5'", false);
        last->SetAlias("3'", "3'", false);
        return;
    }
    if (page->GetDocument()->GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt() == 1) {
        first->SetAlias("H", "H", false);
        last->SetAlias("OH", "OH", false);
    } else {
        first->SetAlias("3'", "NH2", true);
        last->SetAlias("5'", "COOH", true);
    }
    const ZVVariant size = page->GetDocument()->GetDrawSetting(kZVXProp_LabelStyleSize);
    first->SetDrawSetting(kZVXProp_LabelStyleSize, size);
    last->SetDrawSetting(kZVXProp_LabelStyleSize, size);
}

// Reads a peptide written as residue names and makes one chain of it. It returns 0, or the
// parser's error with the page unchanged.
std::int16_t ReadSequence(Page* page, std::istream& in, const std::string&)
{
    // The parser looks tokens up among the nicknames, so they are loaded before it runs.
    ZvServices::TextObjects()->LoadNicknamesFromFolder(false);
    const CrossCheckDeferral deferCrossCheck;
    // A stream in a failed state ignores seekg, so the state is cleared before going back to the
    // start.
    in.clear();
    in.seekg(0);
    PeptideText peptide;
    if (const std::int16_t parsed = ParsePeptideText(ReadAll(in), peptide); parsed != 0)
        return parsed;

    PrepareNewObjects(page);
    const auto context = ContextPoint(page);
    const qk::PointTemplate3D<double> start = context ? *context : page->FindInterestingCenter();
    const SequenceBuilding building(page);
    std::vector<ZVAtom*> atoms;
    std::vector<ZVBond*> bonds;
    {
        // This scope ends before EditNicknames runs, so updates are deferred only while the chain
        // is built and laid out.
        const UpdateDeferral deferUpdates;
        // Two atoms more than residues, for the termini. With 3 residues there are 5 atoms, and
        // residue i sits at atom i + 1.
        BuildLinearChain(page, start, peptide.residues.size() + 2, bonds, atoms);
        if (ZVFragment* fragment = atoms.front()->GetFragment())
            fragment->SetSequenceType(2);
        atoms.front()->SetLabel(peptide.nTerminus);
        atoms.back()->SetLabel(peptide.cTerminus);
        // The size in force at the first atom is set on both ends, so that their labels match.
        const ZVVariant size = atoms.front()->GetDrawSetting(kZVXProp_LabelStyleSize);
        atoms.front()->SetDrawSetting(kZVXProp_LabelStyleSize, size);
        atoms.back()->SetDrawSetting(kZVXProp_LabelStyleSize, size);
        // The N-terminus shows its own text, as an alias displayed for itself.
        if (ZVText* label = atoms.front()->GetLabel())
            label->SetDisplayFlag(true);
        for (std::size_t i = 0; i < peptide.residues.size(); ++i) {
            ZVAtom* residue = atoms[i + 1];
            residue->SetType(121, 0);
            const std::string& name = peptide.residues[i];
            const std::string& modification = peptide.modifications[i];
            // The alias is known by the residue's name but carries the modification in its text,
            // as in "Lys" and "Lys(Ac)".
            residue->SetAlias(name, modification.empty() ? name : name + "(" + modification + ")", false);
            if (ZVText* label = residue->GetLabel())
                label->SetDisplayFlag(false);
        }
        if (ZVFragment* fragment = atoms.front()->GetFragment())
            fragment->Invalidate();
        LayOut(page, atoms, bonds);
        // Without a context click the chain is centred once its layout is known; otherwise it
        // stays where the user clicked.
        if (!context)
            ZvServices::Tools()->CenterStructure(*page, ChainObjects(atoms, bonds));
    }
    // Runs after the layout and on modified residues only.
    for (std::size_t i = 0; i < peptide.modifications.size(); ++i)
        if (!peptide.modifications[i].empty())
            ZvServices::TextObjects()->EditNicknames(*atoms[i + 1], peptide.modifications[i]);
    FinishRead(page);
    ZvServices::Platform()->TickStatusBar(1);
    return 0;
}

// Reads FASTA text of the given kind and builds a chain for each record. Unlike ReadSequence it
// does not rewind the stream, so it reads from the current position.
std::int16_t ReadFASTA(Page* page, std::istream& in, const std::string& kind)
{
    ZvServices::TextObjects()->LoadNicknamesFromFolder(false);
    const UpdateDeferral deferUpdates;
    const CrossCheckDeferral deferCrossCheck;
    std::vector<FASTARecord> records;
    // Splitting comes first, so text that is refused leaves the page and its selection alone.
    if (const std::int16_t split = SplitFASTARecords(ReadAll(in), GetAllowedKeys(kind), records); split != 0)
        return split;
    const std::vector<Hotkey> hotkeys = ZvServices::Preferences()->GetHotkeys(kind);
    const int sequenceType = FASTASequenceType(kind);
    const std::int32_t atomType = kind == "DNA" ? 122 : kind == "RNA" ? 123 : 121;
    const bool mirrorsLowerCase = kind != "DNA" && kind != "RNA";

    PrepareNewObjects(page);
    const auto context = ContextPoint(page);
    qk::PointTemplate3D<double> start = context ? *context : qk::PointTemplate3D<double>{1000, 1000, 0};
    const SequenceBuilding building(page);
    std::string header;
    ZvPlatformService& platform = ZvServices::Platform().Get();
    for (const FASTARecord& record : records) {
        if (record.hasHeader)
            header = record.header;
        const std::string letters = FASTAResidueLetters(record);
        const bool opened = platform.NewStatusBar("Loading FASTA sequence", 100) == 0;
        // As in ReadSequence, the first and last atoms are the termini and letter i belongs to
        // atom i + 1.
        const std::size_t n = letters.size() + 2;
        std::vector<ZVAtom*> atoms;
        std::vector<ZVBond*> bonds;
        BuildLinearChain(page, start, n, bonds, atoms);
        ZVFragment* fragment = atoms.front()->GetFragment();
        if (fragment)
            fragment->SetSequenceType(sequenceType);
        AssignTermini(page, kind, atoms.front(), atoms.back());
        long reported = 0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char c = letters[i];
            // Hotkeys are looked up in upper case; the letter's own case is kept in c for the test
            // further down.
            const std::string key(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            std::string name = key;
            std::string text = key;
            // A letter without a hotkey serves as its own name and text.
            if (const auto hotkey = FindHotkey(hotkeys, key)) {
                name = hotkey->description;
                text = hotkey->value;
            }
            ZVAtom* residue = atoms[i + 1];
            residue->SetType(atomType, 0);
            // Outside DNA and RNA a lower-case letter means the D form. An "a" without a hotkey
            // gets the name "D-A" and the text "a".
            if (mirrorsLowerCase && std::islower(static_cast<unsigned char>(c))) {
                name = "D-" + name;
                text = Lower(text);
            }
            residue->SetAlias(name, text, false);
            // Residue IDs count from 1 and start again with each record.
            residue->SetResidueID(std::to_string(i + 1));
            // The bar is ticked by the difference from the last report. With 8 letters n is 10, so
            // the first residue reports 10 percent and the last one 80.
            const long percent = static_cast<long>((i + 1) * 100 / n);
            if (percent > reported) {
                platform.TickStatusBar(percent - reported);
                reported = percent;
            }
            if (platform.StatusBarCancelled())
                break;
        }
        if (fragment) {
            fragment->Invalidate();
            AnnotateFASTASequence(header, fragment);
            platform.SetStatusString("Cleaning sequence");
            fragment->SetDrawSetting(kZVXProp_NumberResidueBlocks, ZVVariant(true));
            LayOut(page, atoms, bonds);
            // The next chain starts 1000 below the bottom of this one, at the same x. The
            // rectangle is taken after LayOut, since cleaning up can change the chain's extent.
            start.y =
                ZvSetSelection(page, ChainObjects(atoms, bonds), false).GetAllSelectableObjectsRect().bottom + 1000;
        }
        if (opened)
            platform.CloseStatusBar();
    }
    FinishRead(page);
    ZvServices::Tools()->ModifiedLasso(*page);
    return 0;
}

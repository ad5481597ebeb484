#pragma once
// Biopolymer text read as drawings: a peptide written with residue names ("H-Ala-Gly-OH") or
// one-letter FASTA records become straight chains of residue atoms with their termini, laid out
// by the document's sequence handler; FASTA header lines become annotations of the fragment.
// Main thread only.

#include "qkPointTemplate.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class Page;
class ZVAtom;
class ZVBond;
class ZVFragment;

// More residues than this in one read are refused before anything is drawn.
inline constexpr std::size_t kMaxSequenceResidues = 100000;

// The lines of a text, split at CR, LF and CR LF.
std::vector<std::string> SplitTextLines(const std::string& text);

// One FASTA record: its header line without the '>' (when it has one) and its sequence lines.
struct FASTARecord {
    bool hasHeader = false;
    std::string header;
    std::vector<std::string> lines;
};
// The records of a FASTA text, lines trimmed of blanks; -50 for a sequence line holding a
// character outside allowed, for a text without lines, for a last record of only its header, or
// for more than kMaxSequenceResidues letters.
std::int16_t SplitFASTARecords(const std::string& text, const std::string& allowed, std::vector<FASTARecord>& records);
// The residue letters of a record: the letters of each line up to its first '*'.
std::string FASTAResidueLetters(const FASTARecord& record);
// The annotations a header gives ("Identifier", "Accession", "Chain", "Comment").
std::map<std::string, std::string> FASTAHeaderAnnotations(const std::string& header);

// A peptide line read into residue names: the termini (H and OH unless the text names others),
// the residues' nickname names and each residue's modification (the text in parentheses).
struct PeptideText {
    std::string nTerminus = "H";
    std::string cTerminus = "OH";
    std::vector<std::string> residues;
    std::vector<std::string> modifications;
};
// Tokens of a peptide line: blanks, hyphens, tabs and line ends separate, quoted text stays
// together, a "D" before another token makes it "D-" and that token.
std::vector<std::string> PeptideTokens(const std::string& line);
// -50 when no residue is recognised or a residue resolves to a one-attachment nickname.
std::int16_t ParsePeptideText(const std::string& text, PeptideText& peptide);

// The characters a FASTA record of the kind may hold: "*.-" and each hotkey's key in upper and
// lower case.
std::string GetAllowedKeys(const std::string& kind);
void AnnotateFASTASequence(const std::string& header, ZVFragment* fragment);
// n atoms along x from the start, one bond length apart, joined by single bonds.
void BuildLinearChain(Page* page, const qk::PointTemplate3D<double>& start, std::size_t n, std::vector<ZVBond*>& bonds,
                      std::vector<ZVAtom*>& atoms);
void AssignTermini(Page* page, const std::string& kind, ZVAtom* first, ZVAtom* last);

std::int16_t ReadSequence(Page* page, std::istream& in, const std::string& name);
std::int16_t ReadFASTA(Page* page, std::istream& in, const std::string& kind);

// Reads arbitrary text as a FASTA file and as a peptide written with residue names. The readers
// fail only with their status; what they accept keeps to the letters allowed and to the residue
// limit, header annotations have only their four keys, and peptide tokens hold no separator
// outside quotes.
#include "FuzzCheck.h"
#include "SequenceReaders.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A few residue nicknames (two attachment points) and caps (one), matched from the token's start
// in upper case as the nickname dictionary matches them.
class Nicknames : public ZvTextObjectService {
public:
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        static const std::pair<const char*, int> known[] = {{"Ala", 2}, {"Gly", 2}, {"Lys", 2}, {"D-Ala", 2},
                                                            {"Ac", 1},  {"NH2", 1}, {"Boc", 1}};
        std::string upper = text;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::optional<std::pair<std::string, int>> best;
        for (const auto& [name, attachments] : known) {
            std::string key = name;
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (upper.compare(0, key.size(), key) == 0 && (!best || key.size() > best->first.size()))
                best = std::make_pair(std::string(name), attachments);
        }
        return best;
    }
};

void CheckFASTA(const std::string& text, const std::string& allowed)
{
    std::vector<FASTARecord> records;
    const std::int16_t status = SplitFASTARecords(text, allowed, records);
    fuzzkit::Check(status == 0 || status == -50);
    if (status != 0)
        return;
    fuzzkit::Check(!records.empty());
    std::size_t residues = 0;
    for (const FASTARecord& record : records) {
        fuzzkit::Check(record.header.find_first_of("\r\n") == std::string::npos);
        for (const std::string& line : record.lines) {
            fuzzkit::Check(line.find_first_not_of(allowed) == std::string::npos);
            residues += line.size();
        }
        const std::string letters = FASTAResidueLetters(record);
        fuzzkit::Check(letters.find_first_of("*.-") == std::string::npos);
        for (const auto& [key, value] : FASTAHeaderAnnotations(record.header)) {
            fuzzkit::Check(key == "Identifier" || key == "Accession" || key == "Chain" || key == "Comment");
            fuzzkit::Check(!value.empty());
        }
    }
    fuzzkit::Check(residues <= kMaxSequenceResidues);
}

void CheckPeptide(const std::string& text)
{
    for (const std::string& line : SplitTextLines(text)) {
        fuzzkit::Check(line.find_first_of("\r\n") == std::string::npos);
        for (const std::string& token : PeptideTokens(line)) {
            fuzzkit::Check(!token.empty());
            if (std::count(token.begin(), token.end(), '"') == 0)
                fuzzkit::Check(token.find_first_of(" \t") == std::string::npos);
        }
    }
    PeptideText peptide;
    const std::int16_t status = ParsePeptideText(text, peptide);
    fuzzkit::Check(status == 0 || status == -50);
    if (status == 0)
        fuzzkit::Check(!peptide.residues.empty() && peptide.modifications.size() == peptide.residues.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (ZvServices::TextObjects().Install(std::make_shared<Nicknames>()), true);
    (void)installed;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckFASTA(text, "ACGTUacgtu*.-");
    CheckFASTA(text, "ACDEFGHIKLMNPQRSTVWYacdefghiklmnpqrstvwy*.-");
    CheckPeptide(text);
    return 0;
}

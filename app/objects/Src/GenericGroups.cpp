/*
 * Keeps one process-wide list of generic names and matches the start of a label text against it.
 * GetGenericFile fills the list from a text file, and the lookup functions only read it, so on an
 * empty list they report no match. Parse__FindGeneric picks the longest name that begins the text
 * and gives "R" special treatment when digits or quote marks follow it. Parse__TestGeneric then
 * decides from the text length and bond count whether that match counts.
 */
#include "GenericGroups.h"

#include "ZvServices.h"
#include "ZvShellService.h"

#include <cmath>
#include <limits>

namespace {

// The string resource naming the generic-group file.
constexpr int kGenericGroupsFile = 71;

std::vector<std::string> lGenerics;
// Older than any file, so the first request reads it.
double lGenericsModTime = std::numeric_limits<double>::quiet_NaN();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Accepted(unsigned long matched, bool numberedR, unsigned long nameLength, unsigned long minimumLength,
              int bondCount)
{
    if (matched == 0)
        return false;
    if (numberedR || nameLength == 1)
        return true;
    // The caller passes the whole text's length as the minimum, so a longer name must cover the
    // entire text and have fewer than two bonds.
    return matched >= minimumLength && bondCount < 2;
}

}  // namespace

void AppendGenericNames(const std::string& text, std::vector<std::string>& names)
{
    // The added newline closes the last line, which the loop would otherwise drop when the text
    // does not end in one.
    std::string all = text + '\n';
    for (char& c : all)
        if (c == '\r')
            c = '\n';
    std::size_t start = 0;
    for (std::size_t end = all.find('\n'); end != std::string::npos; start = end + 1, end = all.find('\n', start)) {
        std::string line = all.substr(start, end - start);
        if (line.empty() || line[0] == '-' || line[0] == '#')
            continue;
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            line.erase(tab);
        // The tab cut comes first, and only the semicolon itself goes: "A;b", tab, "c" becomes
        // "Ab".
        if (const std::size_t semicolon = line.find(';'); semicolon != std::string::npos)
            line.erase(semicolon, 1);
        names.push_back(std::move(line));
    }
}

std::int16_t GetGenericFile()
{
    std::string text;
    bool read = false;
    const std::int16_t status = ZvServices::Shell()->ReadZelvaneFolderTextFile(
        kGenericGroupsFile, text, lGenericsModTime, lGenerics.empty(), read);
    if (status == 0 && read)
        AppendGenericNames(text, lGenerics);
    return status;
}

const std::vector<std::string>& GenericNames() { return lGenerics; }

void ResetGenericNamesForTesting(std::vector<std::string> names)
{
    lGenerics = std::move(names);
    lGenericsModTime = std::numeric_limits<double>::quiet_NaN();
}

void Parse__FindGeneric(const std::string& text, int* index, unsigned long* matched, bool allowNumberedR,
                        bool* numberedR)
{
    *index = -1;
    *matched = 0;
    *numberedR = false;
    for (std::size_t i = 0; i < lGenerics.size(); ++i) {
        const std::string& name = lGenerics[i];
        // The strict comparison keeps the first of two equal names and never lets an empty name
        // match.
        if (name.size() <= text.size() && name.size() > *matched && text.compare(0, name.size(), name) == 0) {
            *index = static_cast<int>(i);
            *matched = name.size();
        }
    }
    if (*index < 0 || lGenerics[*index] != "R" || !allowNumberedR)
        return;
    std::size_t end = 1;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    while (end < text.size() && (text[end] == '"' || text[end] == '\''))
        ++end;
    // For "R12'" end is 4 and following is 3, so all four characters match. "R123'" has four
    // following characters: numberedR is set, but matched stays 1.
    const std::size_t following = end - 1;
    *numberedR = following > 0;
    if (following > 0 && end == text.size() && following <= 3)
        *matched = text.size();
}

unsigned long Parse__TestGeneric(const std::string& text, int bondCount)
{
    int index = -1;
    unsigned long matched = 0;
    bool numberedR = false;
    Parse__FindGeneric(text, &index, &matched, true, &numberedR);
    if (index < 0)
        return 0;
    const unsigned long nameLength = lGenerics[index].size();
    return Accepted(matched, numberedR, nameLength, text.size(), bondCount) ? matched : 0;
}

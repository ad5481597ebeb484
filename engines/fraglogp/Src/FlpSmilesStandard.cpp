// Standardising a SMILES text before the reader sees it: stereo marks, deuterium and, in
// crowded cases, explicit hydrogens go, and blanks are tidied.
#include "FlpMolecule.h"

#include <string>
#include <string_view>

namespace flp {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(s.size());
    size_t p = 0;
    for (size_t q; (q = s.find(from, p)) != std::string::npos; p = q + from.size())
        out.append(s, p, q - p).append(to);
    out.append(s, p, std::string::npos);
    s.swap(out);
}

size_t CountOf(const std::string& s, std::string_view what)
{
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size()))
        ++n;
    return n;
}

void RemoveAll(std::string& s, char c) { std::erase(s, c); }

}  // namespace

void stdSMILES(std::string& text)
{
    std::string s = text.substr(0, text.find('\0'));

    std::string tidy;
    tidy.reserve(s.size());
    for (char c : s) {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (tidy.empty() || tidy.back() == ' '))
            continue;  // drops a leading blank and every blank after a blank
        tidy.push_back(c);
    }
    if (!tidy.empty() && tidy.back() == ' ')
        tidy.pop_back();
    s.swap(tidy);

    RemoveAll(s, '\\');
    // A leading "/" is a macro reference, whose slashes the reader needs.
    if (!s.empty() && s[0] != '/')
        RemoveAll(s, '/');
    ReplaceAll(s, "[2H]", "");
    ReplaceAll(s, "[P@]", "P");
    ReplaceAll(s, "[P@@]", "P");
    ReplaceAll(s, "[C@]", "C");
    ReplaceAll(s, "[C@H]", "C");
    ReplaceAll(s, "[C@@]", "C");
    ReplaceAll(s, "[C@@H]", "C");
    RemoveAll(s, '@');

    if (CountOf(s, "[C]") + CountOf(s, "[H]") >= 4) {
        // Blanks of the text itself are held aside while the blanks made here are squeezed out.
        constexpr char kHeld = static_cast<char>(0xB6);
        for (char& c : s)
            if (c == ' ')
                c = kHeld;
        ReplaceAll(s, "[C]", " C ");
        ReplaceAll(s, "[H]", "   ");
        ReplaceAll(s, "()", "  ");
        RemoveAll(s, ' ');
        for (char& c : s)
            if (c == kHeld)
                c = ' ';
    }
    text = s;
}

}  // namespace flp

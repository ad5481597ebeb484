#pragma once
// Small lexicons for the name engine's tests: tokens filed by hand, or bytes written to a file.

#include "nomLexicon.h"
#include "nomManager.h"

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>

namespace nomkit {

inline nomToken* AddToken(Lexicon& lexicon, const std::string& name, nomTokenType type, nomTokenSubtype subtype)
{
    auto token = std::make_unique<nomToken>(name, type, subtype);
    nomToken* raw = token.get();
    lexicon.Insert(std::move(token));
    return raw;
}

// A token made by hand at the end of the list: the given atoms, bonds (a, b, order) and single
// attach-outs on the given atoms.
inline LigandNode* AppendUnit(Segment& list, const char* name, nomTokenType type, nomTokenSubtype subtype,
                              std::initializer_list<int> elements,
                              std::initializer_list<std::tuple<int, int, int>> bonds = {},
                              std::initializer_list<int> outs = {})
{
    auto* node = new LigandNode(name, type, subtype);
    for (int e : elements)
        node->mol.AddAtom(vrMolecule::MakeAtom(e, 0.0, 0.0, 0.0));
    for (const auto& [a, b, order] : bonds)
        node->CreateBond(a, b, static_cast<short>(order), false);
    for (int a : outs)
        node->attachOut.push_back({a, 1});
    list.Append(node);
    return node;
}

// A file of the given bytes that is removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& bytes)
    {
        char pattern[] = "/tmp/nomlexiconXXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        mPath = pattern;
        std::ofstream(mPath, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(mPath.c_str()); }
    const char* Path() const { return mPath.c_str(); }

private:
    std::string mPath;
};

// The names of a token list, joined by "|".
inline std::string Names(const Segment& list)
{
    std::string text;
    for (const LigandNode* n = list.first; n; n = n->next) {
        if (n != list.first)
            text += '|';
        text += n->name;
    }
    return text;
}

}  // namespace nomkit

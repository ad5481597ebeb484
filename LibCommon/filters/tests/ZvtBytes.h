#pragma once

// Builders of legacy Zvt fixtures: big-endian words and bytes appended in the order of the
// format's layout tables, with whole page blocks and document tails for the common cases.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZvtBytes {
    std::string s;
    ZvtBytes& w(int value)
    {
        s += static_cast<char>((value >> 8) & 0xFF);
        s += static_cast<char>(value & 0xFF);
        return *this;
    }
    ZvtBytes& b(int value)
    {
        s += static_cast<char>(value & 0xFF);
        return *this;
    }
    ZvtBytes& t(std::string_view text)
    {
        s += text;
        return *this;
    }
    ZvtBytes& zeros(std::size_t count)
    {
        s.append(count, '\0');
        return *this;
    }
};

struct ZvtTestAtom {
    int y = 0, x = 0, code = 1;
    std::string label;
    int group = 0;
};

struct ZvtTestBond {
    int atom1 = 0, atom2 = 1, order = 1, style = 1;
};

// One page block of the file form. Arrows and captions are given as their raw records (the
// arrow count and the caption terminator are added here).
inline std::string ZvtFilePage(unsigned char v, const std::vector<ZvtTestAtom>& atoms,
                               const std::vector<ZvtTestBond>& bonds, const std::string& captions = "",
                               int arrowCount = 0, const std::string& arrows = "", int groupLimit = 0)
{
    ZvtBytes p;
    if (v >= 'a')
        p.w(groupLimit);
    p.w(static_cast<int>(atoms.size()));
    for (const ZvtTestAtom& a : atoms)
        p.w(a.y).w(a.x);
    for (const ZvtTestAtom& a : atoms)
        v >= 'D' ? p.b(a.code) : p.w(a.code);
    if (v >= 'K')
        for (const ZvtTestAtom& a : atoms)
            p.w(a.group);
    if (v >= 'Z')
        p.w(0);
    for (const ZvtTestAtom& a : atoms)
        p.b(static_cast<int>(a.label.size())).t(a.label);
    p.w(static_cast<int>(bonds.size()));
    for (const ZvtTestBond& bond : bonds)
        p.w(bond.atom1).w(bond.atom2).b(bond.order).b(bond.style);
    if (v >= 'Z')
        p.w(0);
    if (v <= 'J')
        p.w(0);
    p.w(0);  // cut-outs
    if (v >= '5')
        p.w(arrowCount).t(arrows);
    if (v >= 'L')
        p.w(0);
    p.t(captions).w(0);
    if (v >= 'T') {
        if (!atoms.empty())
            p.w(3).w(0xFFFF);
        if (!bonds.empty())
            p.w(3).w(0xFFFF);
        if (arrowCount > 0)
            p.w(3).w(0xFFFF);
    }
    if (v >= 'W')
        p.w(0);
    return p.s;
}

// Everything of a one-page file form after the page block, with the given pictures (the end
// marker is added) and default settings.
inline std::string ZvtFileTail(unsigned char v, const std::string& pictures = "")
{
    ZvtBytes t;
    if (v >= 'J')
        t.w(0);
    if (v >= '4')
        t.zeros(120);
    if (v <= '3' || (v >= '6' && v <= '@'))
        t.zeros(4);
    if (v >= 'O')
        t.zeros(8);
    if (v >= 'B') {
        t.t(pictures);
        v >= 'P' ? t.w(0xFFFF).w(0xFFFF) : t.w(0xFFFF);
    }
    if (v >= 'R')
        t.w(0);
    if (v >= 'C')
        t.w(600);
    t.w(80).w(3).b(0).w(10);  // bold width, label font, face, size
    if (v >= 'F')
        t.w(120);
    t.w(3).b(0).w(12);  // caption font, face, size
    if (v >= '2')
        t.w(20);
    if (v >= 'H')
        t.w(12).w(40).b(0);
    if (v >= 'X')
        t.b(0);
    if (v >= 'Q')
        t.w(54);
    if (v >= 'I')
        t.w(0).w(0).w(0).w(0);
    if (v >= 'X')
        t.w(20).w(20);
    return t.s;
}

// A one-page file: signature, no grid, the page block and the tail.
inline std::string ZvtFile(unsigned char v, const std::string& page, const std::string& pictures = "")
{
    ZvtBytes f;
    f.t("V").b(v);
    if (v >= 'R')
        f.w(0);
    f.t(page).t(ZvtFileTail(v, pictures));
    return f.s;
}

// The clipboard header from the signature up to the page, with default settings.
inline std::string ZvtScrapHeader(unsigned char v, int bondSpacing = 12)
{
    ZvtBytes h;
    h.t("STR").b(v).w(0).w(0).w(100).w(200);
    if (v >= '3') {
        h.w(3).w(10).w(3).w(12).w(120).w(bondSpacing);
        h.w(40).w(600).w(80).w(20).w(5).b(0).b(0).b(0).b(0);
        if (v >= 'C')
            h.w(54);
        if (v >= 'H')
            h.w(0xFFFF).w(0xFFFF).w(0xFFFF).w(0).w(0).w(0);
    }
    return h.s;
}

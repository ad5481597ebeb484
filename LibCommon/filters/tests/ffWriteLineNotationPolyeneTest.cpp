// SMILES direction marks of conjugated, branched double bonds: a single bond between two stereo
// double bonds carries one mark for both, so a branch atom's two marked bonds must stand on
// opposite sides. Written with the marks dropped (the writer places them from the double bonds'
// neighbours) and read again, every text keeps its InChI, in any atom order.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "ElementTableFixture.h"
#include "ffLineNotation.h"
#include "ffWriteInChI.h"

namespace {

class PolyeneMarks : public WithDefaultElementTable {
protected:
    static std::string InChIOf(const std::string& text)
    {
        const LineNotationMol mol(text, SMILES);
        const std::unique_ptr<ZVXObject> tree(mol.MakeDocument());
        return GetInChI(tree.get());
    }

    // The parsed text in another atom order with its marks dropped, written again.
    static std::string Rewritten(const std::string& text, std::mt19937* random)
    {
        const LineNotationMol parsed(text, SMILES);
        const size_t na = parsed.atoms.size(), nb = parsed.bonds.size();
        std::vector<int> atomOrder(na), newAtom(na);
        std::iota(atomOrder.begin(), atomOrder.end(), 0);
        if (random)
            std::shuffle(atomOrder.begin(), atomOrder.end(), *random);
        for (size_t i = 0; i < na; ++i)
            newAtom[static_cast<size_t>(atomOrder[i])] = static_cast<int>(i);
        LineNotationMol out(static_cast<const ZVXObject*>(nullptr));
        for (int old : atomOrder) {
            LineNotationAtom a = parsed.atoms[static_cast<size_t>(old)];
            a.index = static_cast<int>(out.atoms.size());
            if (random)
                std::shuffle(a.bonds.begin(), a.bonds.end(), *random);
            out.atoms.push_back(std::move(a));
        }
        for (size_t i = 0; i < nb; ++i) {
            LineNotationBond b = parsed.bonds[i];
            b.atom1 = newAtom[static_cast<size_t>(b.atom1)];
            b.atom2 = newAtom[static_cast<size_t>(b.atom2)];
            if (b.type == LineNotationBond::kUp || b.type == LineNotationBond::kDown)
                b.type = LineNotationBond::kSingle;
            b.ringClosure = false;
            out.bonds.push_back(std::move(b));
        }
        return out.AsSMILES(false, nullptr);
    }
};

TEST_F(PolyeneMarks, BranchedPolyenesKeepEveryDoubleBondsConfiguration)
{
    // A branch atom between three stereo double bonds (retinal-like dialdehydes, a dienyl
    // oxime, a dienol): each wrote a mark pair that stated one bond twice.
    const std::vector<std::string> cases = {
        "C/C=C/C(/C=C\\C=C(C)C)=C\\CO",
        "C/C=C\\C(\\C=C/C=C(\\C=C\\C)/C=C/C=O)=C/C=C/C=C(\\C)C=O",
        "C/C=C\\C(\\C=C\\C1=C(C)CCCC1(C)C)=N/O",
        "C/C=C\\C(\\C=C/C1=C(C)CCCC1(C)C)=C/C",
        "C=C/C(C=O)=C\\C=C/C=C(\\C=C/C=C(C)\\C=C\\C=O)/C=C/C",
        "C/C=C/C(/C=C\\C=C(C)/C=C/C=O)=C\\C=C\\C=C(/C)C=O",
        // A double bond of open configuration between two set ones: the marks go on the
        // branches' bonds, else the two around it would set it.
        "C=C/C(C=C/C=C(C)\\C=C/C=O)=C\\C=C\\C=C(/C)C=O",
        "C/C=C/C=C\\C(C=O)=C/C=C/C=C(\\C)C=C/C=C(C)/C=C/C=O",
        "CC=C/C(C=C/C=C(C)/C=C\\C1=C(C)CCCC1(C)C)=C/COC",
    };
    std::mt19937 random(53);
    for (const std::string& text : cases) {
        const std::string expected = InChIOf(text);
        ASSERT_NE(expected.find("/b"), std::string::npos) << text << ": " << expected;
        const std::string inOrder = Rewritten(text, nullptr);
        EXPECT_EQ(expected, InChIOf(inOrder)) << text << " written " << inOrder;
        for (int round = 0; round < 8; ++round) {
            const std::string shuffled = Rewritten(text, &random);
            EXPECT_EQ(expected, InChIOf(shuffled)) << text << " written " << shuffled;
        }
    }
}

}  // namespace

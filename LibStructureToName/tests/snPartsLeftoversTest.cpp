// The oxide term a whole molecule cites after its name, from the heteroatom-oxide run's texts.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNPartsLeftoversTest : public snkit::AssembledNames {};

// The oxide term is the oxide run's forward locants and multiplier and its principal-group
// words, or its whole prefix where a word went to the skeleton's entries. The general assembly
// itself names a whole molecule's ring oxo groups as prefixes with their bonding numbers and
// leaves the term empty; the engine's ring-oxide roads write the oxide words after the name, once.
TEST_F(SNPartsLeftoversTest, OxideTermFromTheOxideRun)
{
    struct OxideTermCase {
        const char* smiles;
        const char* assembled;  // the general assembly's own name
        const char* name;  // the engine's
    };
    const OxideTermCase cases[] = {
        {"O=S1CCSCC1", "1-oxo-1<font face=\"Symbol\">l</font><sup>4</sup>,4-dithiane", "1,4-dithiane 1-oxide"},
        {"O=S1(=O)CCCC1", "1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolane", "thiolane 1,1-dioxide"},
        {"O=N1=CC=C(Cl)C=C1", "4-chloro-1-oxopyridine", "4-chloropyridine 1-oxide"},
        {"OC(=O)C1=CN(=O)=CC=C1", "1-oxopyridine-3-carboxylic acid", "nicotinic acid 1-oxide"},
    };
    for (const OxideTermCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), c.assembled) << c.smiles;
        EXPECT_EQ(root.GetOxideTerm(), "") << c.smiles;
        const std::string name = Name(c.smiles);
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(name.find("oxide"), name.rfind("oxide")) << name;
    }
}

}  // namespace

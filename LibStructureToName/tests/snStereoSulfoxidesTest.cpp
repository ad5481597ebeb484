// Sulfoxides whose sulfur is a centre beside other centres: the sulfinyl prefix's acid has no
// locant for the sulfur, so the sulfur's descriptor stands before the prefix, which cites the
// acid's own centres at their locants; a lone centre of a chain that carries such a prefix takes
// its locant, or it is read as the sulfur's.
// Each table row is read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoSulfoxidesTest : public snkit::AssembledNames { };

TEST_F(SNStereoSulfoxidesTest, SulfurDescriptorBeforeAPrefixWithCentresOfItsOwn)
{
    const snkit::NameCase cases[] = {
        {"CC[C@H](C)[S@](=O)c1ccccc1", "((<i>S</i>)-((2<i>S</i>)-butane-2-sulfinyl))benzene"},
        {"CC[C@H](C)[S@@](=O)c1ccccc1", "((<i>R</i>)-((2<i>S</i>)-butane-2-sulfinyl))benzene"},
        {"O=C(O)c1ccc([S@](=O)[C@H](C)CC)cc1", "4-((<i>R</i>)-((2<i>R</i>)-butane-2-sulfinyl))benzoic acid"},
        {"O=C(O)C[S@](=O)[C@H](C)CC", "2-((<i>S</i>)-((2<i>R</i>)-butane-2-sulfinyl))ethanoic acid"},
        // Centres on both sides of the sulfur.
        {"O=C(O)[C@@H](C)[S@](=O)c1ccccc1", "(<i>R</i>)-2-((<i>S</i>)-benzenesulfinyl)propanoic acid"},
        {"O=C(OC)[C@@H](C)[S@](=O)c1ccccc1", "methyl (<i>R</i>)-2-((<i>S</i>)-benzenesulfinyl)propanoate"},
        {"NC(=O)[C@@H](C)[S@](=O)c1ccccc1", "(<i>R</i>)-2-((<i>S</i>)-benzenesulfinyl)propanamide"},
        {"C[C@H](c1ccccc1)[S@](=O)c1ccccc1", "((1<i>R</i>)-1-((<i>S</i>)-benzenesulfinyl)ethyl)benzene"},
        {"C[C@H](c1ccccc1)[S@@](=O)c1ccccc1", "((1<i>R</i>)-1-((<i>R</i>)-benzenesulfinyl)ethyl)benzene"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoSulfoxidesTest, AlikeSidesAndOpenCentresAsBefore)
{
    const snkit::NameCase cases[] = {
        // Alike groups: the sulfur is no centre.
        {"CC[C@@H](C)[S@](=O)[C@H](C)CC", "(<i>R</i>)-2-((<i>R</i>)-butane-2-sulfinyl)butane"},
        // The sulfur drawn open: the carbon alone.
        {"CC[C@H](C)S(=O)c1ccccc1", "((<i>S</i>)-butane-2-sulfinyl)benzene"},
        {"C[S@](=O)c1ccccc1", "(<i>S</i>)-(methanesulfinyl)benzene"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

// A ring sulfur the oxide makes a centre beside other centres: its descriptor joins the sulfide's
// at its locant.
TEST_F(SNStereoSulfoxidesTest, RingSulfoxidesBesideOtherCentres)
{
    const snkit::NameCase cases[] = {
        {"C1C[S@](=O)C[C@@H]1C", "(1<i>S</i>,3<i>R</i>)-3-methylthiolane 1-oxide"},
        {"C1C[S@@](=O)C[C@@H]1C", "(1<i>R</i>,3<i>R</i>)-3-methylthiolane 1-oxide"},
        {"C1C[S@](=O)C[C@@H]1O", "(1<i>S</i>,3<i>R</i>)-thiolan-3-ol 1-oxide"},
        {"C1C[S@@](=O)[C@H](C)[C@@H]1C", "(1<i>R</i>,2<i>R</i>,3<i>R</i>)-2,3-dimethylthiolane 1-oxide"},
        {"C[C@@H]1CC[S@@](=O)[C@H](C)C1", "(1<i>R</i>,2<i>R</i>,4<i>R</i>)-2,4-dimethylthiane 1-oxide"},
        // The carbon drawn open: the sulfur at its locant.
        {"C1C[S@](=O)CC1C", "(1<i>S</i>)-3-methylthiolane 1-oxide"},
        // A lone sulfur centre keeps the one marker in front.
        {"O=[S@]1CCc2ccccc2C1", "(<i>S</i>)-isothiochromane 2-oxide"},
    };
    ExpectNamesReadBack(cases);
}

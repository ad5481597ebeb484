// Several urea-type centres in one molecule: alike ones joined by a link are multiplied where the
// link has a name (isothioureas with groups on their nitrogens, carbonohydrazides, guanidines on
// hydrazones); where it has none, or the units differ, one centre is the parent and the others its
// prefixes (semicarbazones, ureas, guanidines beside a guanidine, isothioureas beside an
// isothiourea). Ring imino groups on a semicarbazide's groups are their rings' imino prefixes, a
// guanidine on it its carbamimidoyl prefix.

#include "snTestKit.h"

namespace {

using SNAlikeCarbonAmideUnitsTest = snkit::AssembledNames;

TEST_F(SNAlikeCarbonAmideUnitsTest, AlikeUnitsOnANamedLinkAreMultiplied)
{
    const snkit::NameCase cases[] = {
        // Isothioureas with groups on their nitrogens, numbered as the single unit numbers them.
        {"CN=C(NC)SCCCCCSC(=NC)NC", "2,2'-(pentane-1,5-diyl)bis(1,3-dimethylisothiourea)"},
        {"CN(C)C(=N)SCCSC(=N)N(C)C", "2,2'-(ethane-1,2-diyl)bis(1,1-dimethylisothiourea)"},
        // A link holding a junior group of its own; on ring atoms, named from its polyol.
        {"N=C(N)SCC(O)CSC(=N)N", "2,2'-(2-hydroxypropane-1,3-diyl)bis(isothiourea)"},
        {"N=C(N)Sc1ccc(SC(=N)N)c(C)c1", "2,2'-(2-methyl-1,4-phenylene)bis(isothiourea)"},
        // The units' C=N descriptors at their imino nitrogens' locants.
        {"C/N=C(/NC)SCCCCCS/C(=N\\C)NC", "(3<i>Z</i>,3'<i>Z</i>)-2,2'-(pentane-1,5-diyl)bis(1,3-dimethylisothiourea)"},
        // Units alike but for their C=N configuration, exchanged by the link: Z at the unprimed one.
        {"C/N=C(/NC)SCCCCCS/C(=N/C)NC", "(3<i>Z</i>,3'<i>E</i>)-2,2'-(pentane-1,5-diyl)bis(1,3-dimethylisothiourea)"},
        {"C/N=C(/NC)SCC(CBr)(CBr)CS/C(=N/C)NC",
         "(3<i>Z</i>,3'<i>E</i>)-2,2'-(2,2-bis(bromomethyl)propane-1,3-diyl)bis(1,3-dimethylisothiourea)"},
        // Carbonohydrazides numbered from the hydrazine on the link; a thio one enclosed.
        {"NNC(=O)NN=Cc1ccc(C=NNC(=O)NN)cc1", "1,1'-((1,4-phenylene)bis(methanylylidene))dicarbonohydrazide"},
        {"NNC(=S)NN=Cc1ccc(C=NNC(=S)NN)cc1", "1,1'-((1,4-phenylene)bis(methanylylidene))bis(thiocarbonohydrazide)"},
        // Guanidines on hydrazones of one link: the link's ylidene ends take their nitrogens, the
        // far nitrogens' amino-type groups stand at 3; alike C=N descriptors in front.
        {"CC(=NNC(N)=N)C=NNC(N)=N", "1,1'-(propane-1,2-diylidenebis(azanylylidene))diguanidine"},
        {"N=C(N)NN=Cc1ccc(C=NNC(=N)N)cc1", "1,1'-((1,4-phenylene)bis(methanylylideneazanylylidene))diguanidine"},
        {"N=C(NN=CC=CC=NNC(=N)NN(O)O)NN(O)O",
         "1,1'-(but-2-ene-1,4-diylidenebis(azanylylidene))bis(3-(dihydroxyamino)guanidine)"},
        {"N=C(N)N/N=C/c1ccc(/C=N/NC(=N)N)cc1",
         "(<i>E</i>,<i>E</i>)-1,1'-((1,4-phenylene)bis(methanylylideneazanylylidene))diguanidine"},
        {"N=C(N)N/N=C/c1ccc(/C=N\\NC(=N)N)cc1",
         "(<i>Z</i>,<i>E</i>)-1,1'-((1,4-phenylene)bis(methanylylideneazanylylidene))diguanidine"},
        // Units on double bonds to the link, a bare carbamoyl or carbamothioyl group at 3 of each.
        {"NC(=S)NC(=S)/N=C/c1ccc(-c2ccc(/C=N/C(=S)NC(N)=S)cc2)cc1",
         "(1<i>E</i>,1'<i>E</i>)-1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(methanylylidene))bis(3-carbamothioylthiourea)"},
        {"CNC(=S)N=Cc1ccc(C=NC(=S)NC)cc1", "1,1'-((1,4-phenylene)bis(methanylylidene))bis(3-methylthiourea)"},
        {"NC(=O)NC(=O)NCCNC(=O)NC(N)=O", "1,1'-(ethane-1,2-diyl)bis(3-carbamoylurea)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeCarbonAmideUnitsTest, WithoutAMultipliedNameOneCentreIsTheParent)
{
    const snkit::NameCase cases[] = {
        // Semicarbazones on a link with a ketone or a sulfinyl group, which the multiplied name's
        // link cannot cite.
        {"NC(=S)NN=Cc1ccc(O)c(CC(=O)Cc2cc(C=NNC(N)=S)ccc2O)c1",
         "1-(3-(3-(5-((2-carbamothioylhydrazinylidene)methyl)-2-hydroxyphenyl)-2-oxopropyl)-4-"
         "hydroxybenzylidene)thiosemicarbazide"},
        {"NC(=O)NN=Cc1ccc(CS(=O)Cc2ccc(C=NNC(N)=O)cc2)cc1",
         "1-(4-(((4-((2-carbamoylhydrazinylidene)methyl)phenyl)methanesulfinyl)methyl)benzylidene)semicarbazide"},
        // Carbonohydrazones on a link with a cyano group or on two rings: one is the parent, the
        // others its (hydrazinylcarbonothioyl)hydrazinylidene prefixes, each C=N descriptor at its
        // own word.
        {"N#CC(c1ccc(C=NNC(=S)NN)cc1)c1ccc(C=NNC(=S)NN)cc1",
         "1-(4-(cyano(4-((2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)phenyl)methyl)benzylidene)"
         "thiocarbonohydrazide"},
        {"NNC(=S)N/N=C\\c1ccc(C2COCOC2c2ccc(/C=N/NC(=S)NN)cc2)cc1",
         "(<i>E</i>)-1-((4-(5-(4-((<i>Z</i>)-(2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)phenyl)-1,3-"
         "dioxan-4-yl)phenyl)methylene)thiocarbonohydrazide"},
        // Thioureas on the C=N of a link with a ketone or an oxime ether: one is the parent, the
        // others its ((carbamothioyl)imino)methyl prefixes.
        {"NC(=S)NC(=S)N=Cc1ccc(CC(=O)Cc2ccc(C=NC(=S)NC(N)=S)cc2)cc1",
         "1-carbamothioyl-3-(4-(3-(4-(((carbamothioylcarbamothioyl)imino)methyl)phenyl)-2-oxopropyl)benzylidene)"
         "thiourea"},
        {"CNC(=S)N=Cc1ccc(CC(=O)Cc2ccc(C=NC(=S)NC)cc2)cc1",
         "1-methyl-3-(4-(3-(4-(((methylcarbamothioyl)imino)methyl)phenyl)-2-oxopropyl)benzylidene)thiourea"},
        // Alike thioureas on a chain with ketones.
        {"NC(=S)NCC(=O)CCC(=O)CNC(N)=S", "(6-(carbamothioylamino)-2,5-dioxohexyl)thiourea"},
        // Unlike isothioureas: one is the parent, the other its carbamimidoylsulfanyl prefix.
        {"N=C(N)Sc1ccc(SC(=NC)NC)cc1", "2-(4-(carbamimidoylsulfanyl)phenyl)-1,3-dimethylisothiourea"},
        // A guanidine beside a guanidine parent is its prefix.
        {"N=C(N)NC(=N)NC1CCCCC1NC(=N)NC(=N)N",
         "1-carbamimidoyl-3-(2-((<i>N</i>-carbamimidoylcarbamimidoyl)amino)cyclohexyl)guanidine"},
        // Aminoguanidine hydrazones on a link the multiplied name cannot cite: the others are
        // (2-carbamimidoylhydrazinylidene) prefixes, a dihydroxyamino group on the amino nitrogen
        // of their carbamimidoyl word.
        {"N=C(NN=Cc1ccc(SCSc2ccc(C=NNC(=N)N)cc2)cc1)N",
         "1-((4-((((4-((2-carbamimidoylhydrazinylidene)methyl)phenyl)sulfanyl)methyl)sulfanyl)benzylidene)"
         "amino)guanidine"},
        {"CC(C)(C)C(=O)CC(c1ccccc1C=NNC(=N)NN(O)O)c1ccccc1C=NNC(=N)NN(O)O",
         "1-(dihydroxyamino)-3-(((2-(1-(2-((2-(<i>N</i>-(dihydroxyamino)carbamimidoyl)hydrazinylidene)methyl)"
         "phenyl)-4,4-dimethyl-3-oxopentyl)phenyl)methylene)amino)guanidine"},
        // Thioureas on a link's C=N beside stereocentres: the parent's ylidene descriptor at its
        // locant, the prefix's at its own word.
        {"NC(=S)NC(=S)/N=C\\c1ccc(C2C(c3ccc(/C=N/C(=S)NC(N)=S)cc3)[C@@H]3CC[C@@H]2C3)cc1",
         "1-carbamothioyl-3-((1<i>E</i>)-(4-((1<i>R</i>,4<i>R</i>)-3-(4-((<i>Z</i>)-((carbamothioylcarbamothioyl)"
         "imino)methyl)phenyl)bicyclo[2.2.1]heptan-2-yl)phenyl)methylene)thiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeCarbonAmideUnitsTest, AnAminoguanidineHydrazoneBesideASeniorGroupIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)c1ccc(C=NNC(=N)N)cc1", "4-((2-carbamimidoylhydrazinylidene)methyl)benzoic acid"},
        {"OC(=O)c1ccc(C=NNC(=N)NC)cc1", "4-((2-(<i>N</i>-methylcarbamimidoyl)hydrazinylidene)methyl)benzoic acid"},
        {"NC(=O)c1ccccc1C=NNC(=N)N", "2-((2-carbamimidoylhydrazinylidene)methyl)benzamide"},
        {"OC(=O)c1ccc(C=NNC(=N)NN(O)O)cc1",
         "4-((2-(<i>N</i>-(dihydroxyamino)carbamimidoyl)hydrazinylidene)methyl)benzoic acid"},
        // On the parent's own NH the hydrazone is its ylideneamino group, as before.
        {"N#Cc1ccc(C=NNC(=N)N)cc1", "1-((4-cyanobenzylidene)amino)guanidine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeCarbonAmideUnitsTest, AcylUreaTypeUnitsJoinedThroughTheirCentresAreMultipliedAmides)
{
    const snkit::NameCase cases[] = {
        // Through a biuret's, dithiobiuret's or biguanide's middle.
        {"CC(=O)NC(=N)NC(=N)NC(C)=O", "<i>N</i>,<i>N</i>'-(iminodicarbonimidoyl)diacetamide"},
        {"CC(=O)NC(=S)NC(=S)NC(C)=O", "<i>N</i>,<i>N</i>'-(iminodicarbonothioyl)diacetamide"},
        {"O=C(NC(=O)NC(=O)NC(=O)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-(iminodicarbonyl)dibenzamide"},
        // Through semicarbazones or thiosemicarbazones on one ylidene link.
        {"CC(C)(Br)C(=O)NC(=S)NN=Cc1ccc(-c2ccc(C=NNC(=S)NC(=O)C(C)(C)Br)cc2)cc1",
         "<i>N</i>,<i>N</i>'-(2,2'-(([1,1'-biphenyl]-4,4'-diyl)bis(methanylylidene))bis(hydrazine-1-carbonothioyl))"
         "bis(2-bromo-2-methylpropanamide)"},
        {"CC(=O)NC(=O)NN=Cc1ccc(C=NNC(=O)NC(C)=O)cc1",
         "<i>N</i>,<i>N</i>'-(2,2'-((1,4-phenylene)bis(methanylylidene))bis(hydrazine-1-carbonyl))diacetamide"},
    };
    ExpectNamesReadBack(cases);
}

// Amides of one acid whose nitrogens differ, joined through a guanidine's carbon: the amide whose
// nitrogen holds the most groups names the molecule, the other is a prefix of its nitrogen's group.
TEST_F(SNAlikeCarbonAmideUnitsTest, AmidesOfOneAcidJoinedThroughAGuanidineTakeTheNitrogenWithMostGroups)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NC(=N)N(C)C(C)=O", "<i>N</i>-(acetamido(imino)methyl)-<i>N</i>-methylacetamide"},
        {"N=C(NC(=O)CS)N(C(=O)CS)C1CO1",
         "<i>N</i>-(imino((2-sulfanylethanoyl)amino)methyl)-<i>N</i>-(oxiran-2-yl)-2-sulfanylethanamide"},
        {"CC(C)(CO)C(O)C(=O)NC(=N)N(C(=O)C(O)C(C)(C)CO)c1ccccc1[N+](=O)[O-]",
         "<i>N</i>-(((2,4-dihydroxy-3,3-dimethylbutanoyl)amino)(imino)methyl)-2,4-dihydroxy-3,3-dimethyl-<i>N</i>-"
         "(2-nitrophenyl)butanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeCarbonAmideUnitsTest, AGuanidineOnASemicarbazideIsItsCarbamimidoylPrefix)
{
    const snkit::NameCase cases[] = {
        {"NNC(=O)NC(=N)N", "4-carbamimidoylsemicarbazide"},
        {"CCC=NNC(=O)NC(=N)N", "4-carbamimidoyl-1-propylidenesemicarbazide"},
        {"CC=NNC(=O)NC(=N)NC#N", "4-(<i>N</i>-cyanocarbamimidoyl)-1-ethylidenesemicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAlikeCarbonAmideUnitsTest, RingIminoGroupsAreTheirRingsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"N=c1[nH]nc(-c2ccc(C=NNC(N)=O)cc2)s1",
         "1-(4-(5-imino-4,5-dihydro-1,3,4-thiadiazol-2-yl)benzylidene)semicarbazide"},
        {"N=C1NC(=O)C(c2ccc(C=NNC(N)=S)cc2)S1", "1-(4-(2-imino-4-oxothiazolidin-5-yl)benzylidene)thiosemicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

// The Structure menu's name command on structures opened through the program: the name is the
// caption put below the structure (its italics are a style of the caption's text).
#include "ProgramRoads.h"

#include "CommandStash.h"
#include "GuiMenus.h"
#include "ZVText.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace roads;

TEST(NamingRoad, TheNameCommandNamesLoneHydridesHeteroringAssembliesPeroxidesAndPeptides)
{
    const CommandNumber name = GetCommandForName("convertStructureToName");
    ASSERT_NE(name, 0u);
    const struct {
        const char* file;
        const char* smiles;
        const char* name;
    } rows[] = {
        {"water.smi", "O", "water"},
        {"sulfide.smi", "S", "hydrogen sulfide"},
        // A drawn C=N and a centre on the ester's oxygen side are cited, not refused.
        {"thiosemicarbazone.smi", "NC(=S)N/N=C\\c1ccccc1", "(Z)-1-benzylidenethiosemicarbazide"},
        {"esterstereo.smi", "CC(=O)O[C@H](C)C(C)C", "(R)-3-methylbutan-2-yl acetate"},
        // A lone drawn C=N beside a centre drawn without wedges is cited after the ester's word.
        // A guanidine's C=N beside a hydrazone's is cited at its imino nitrogen's locant.
        {"guanidinebondbeside.smi", "N/C(=N/O)N/N=C\\CSc1ccc(Cl)cc1",
         "(2Z)-1-((Z)-(2-((4-chlorophenyl)sulfanyl)ethylidene)amino)-2-hydroxyguanidine"},
        {"lonehydrazonebond.smi", "CC(/C(=N\\NC(=S)SC)/C)NC(=O)C",
         "methyl (Z)-2-(3-acetamidobutan-2-ylidene)hydrazine-1-carbodithioate"},
        // A group's lone centre off the atom it hangs by, where that atom holds two alike groups,
        // takes its locant: the reader set a bare one there while those groups still differed.
        {"centreoffhang.smi", "C[C@H]1CCCC(c2ccc(/C=N\\C(=S)NC(N)=S)cc2)(c2ccc(/C=N\\C(=S)NC(N)=S)cc2)C1",
         "1-carbamothioyl-3-((Z)-(4-((3S)-1-(4-((Z)-((carbamothioylcarbamothioyl)imino)methyl)phenyl)-3-"
         "methylcyclohexyl)phenyl)methylene)thiourea"},
        {"glycosidestereo.smi", "CO[C@@H]1O[C@H](COC(C)=O)[C@H](OC(C)=O)[C@H](OC(C)=O)[C@@H]1OC(C)=O",
         "(2R,3S,4S,5S,6R)-2-((acetyloxy)methyl)-6-methoxyoxane-3,4,5-triyl triacetate"},
        // A ring polyol's esters of unlike acids: one names it, the others are prefixes.
        {"mixedpolyolesters.smi", "CC(=O)O[C@@H]1CO[C@H](COC(=O)c2ccccc2)[C@H]1OC(=O)c1ccccc1",
         "(2R,3R,4R)-4-(acetyloxy)-2-((benzoyloxy)methyl)oxolan-3-yl benzoate"},
        {"bioxirane.smi", "C1OC1C1CO1", "2,2'-bioxirane"},
        // Ring assemblies of units numbered as they are alone (purine), of ring thiones, of
        // hydrogenated units with their centres, and a branched one on its longest chain of rings.
        {"bipurine.smi", "Cn1cnc2c(-c3ncnc4c3ncn4C)ncnc21", "9,9'-dimethyl-9H,9'H-6,6'-bipurine"},
        {"bithiazolethione.smi", "S=c1[nH]c(-c2csc(=S)[nH]2)cs1", "[4,4'-bithiazole]-2,2'(3H,3'H)-dithione"},
        {"biphenanthrene.smi", "C[C@@H]1CCC[C@]2(C)c3ccc(-c4ccc5c(c4)CC[C@@H]4[C@H](C)CCC[C@]54C)cc3CC[C@H]12",
         "(4bS,4b'S,8R,8aR,8'R,8a'R)-4b,4b',8,8'-tetramethyl-4b,4b',5,5',6,6',7,7',8,8a,8',8a',9,9',10,10'-"
         "hexadecahydro-2,2'-biphenanthrene"},
        {"triphenylbenzene.smi", "c1ccc(-c2cc(-c3ccccc3)cc(-c3ccccc3)c2)cc1", "5'-phenyl-1,1':3',1''-terphenyl"},
        {"pyridazinedione.smi", "O=C1NNC(=O)C=C1", "1,2-dihydropyridazine-3,6-dione"},
        {"peroxide.smi", "CC(C)(C)OOC(C)(C)C", "di-tert-butyl peroxide"},
        {"diacylchloride.smi", "ClC(=O)CCOCCC(Cl)=O", "3,3'-oxydipropanoyl dichloride"},
        // Carbonic carbons linked through oxygens are one acid; an amide's copy that asked for
        // itself had overflowed the stack.
        {"tricarbonate.smi", "CCOC(=O)OC(=O)OC(=O)OCC", "diethyl tricarbonate"},
        {"triformamide.smi", "CN(C=O)C(N(C)C=O)C(C)(C)N(C)C=O",
         "N,N',N''-(2-methylpropane-1,1,2-triyl)tris(N-methylformamide)"},
        {"dipeptide.smi", "C[C@H](N)C(=O)N[C@@H](C)C(=O)O", "L-alanyl-L-alanine"},
        {"tripeptide.smi", "NCC(=O)NCC(=O)NCC(=O)O", "glycylglycylglycine"},
        // A peptide's amide and ester ends; glutathione's gamma-glutamyl residue and aspartame's
        // alpha-aspartyl one (the caption's "g" and "a" are the Symbol font's gamma and alpha).
        {"peptideamide.smi", "C[C@H](N)C(=O)N1CCC[C@H]1C(N)=O", "L-alanyl-L-prolinamide"},
        {"glutathione.smi", "N[C@@H](CCC(=O)N[C@@H](CS)C(=O)NCC(=O)O)C(=O)O", "L-g-glutamyl-L-cysteinylglycine"},
        {"aspartame.smi", "N[C@@H](CC(=O)O)C(=O)N[C@@H](Cc1ccccc1)C(=O)OC", "methyl L-a-aspartyl-L-phenylalaninate"},
        // Residues as acyl prefixes on a ring nitrogen take their amino acid's word.
        {"alanylprefix.smi", "N[C@@H](C)C(=O)N1CCC(CC1)C(=O)O", "1-(L-alanyl)piperidine-4-carboxylic acid"},
        {"glycylprefix.smi", "NCC(=O)N1CCC(CC1)C(=O)O", "1-glycylpiperidine-4-carboxylic acid"},
        // Hydrazide-type parents and esters; the drawn C=N gives the hydrazone its descriptor.
        {"thiocarbonohydrazide.smi", "NNC(=S)NN=Cc1cccs1", "(E)-1-((thiophen-2-yl)methylene)thiocarbonohydrazide"},
        {"dithizone.smi", "S=C(NNc1ccccc1)/N=N/c1ccccc1", "(E)-1,5-diphenylthiocarbazone"},
        {"carbazate.smi", "CCOC(=O)NN=CC", "ethyl (E)-2-ethylidenehydrazine-1-carboxylate"},
        {"guanylhydrazone.smi", "NC(=N)NN=Cc1ccccc1", "(E)-1-(benzylideneamino)guanidine"},
        // A biguanide, a pyrylium cation and multiplied units with prefixes beside the link.
        {"biguanide.smi", "NC(=N)NC(=N)Nc1ccccc1", "1-carbamimidoyl-3-phenylguanidine"},
        {"pyrylium.smi", "Cc1cc(SCC(=O)c2ccccc2)cc(C)[o+]1", "2,6-dimethyl-4-((2-oxo-2-phenylethyl)sulfanyl)pyrylium"},
        {"disulfide.smi", "Clc1ccc(Cl)c(SSc2cc(Cl)ccc2Cl)c1", "1,1'-disulfanediylbis(2,5-dichlorobenzene)"},
        // A sulfonamide beside a senior sulfonic acid, units on a ring link, a cyanamide.
        {"sulfamoyl.smi", "NS(=O)(=O)c1ccc(cc1)S(O)(=O)=O", "4-sulfamoylbenzene-1-sulfonic acid"},
        // An acyl group on an oxygen of a phosphorus or sulfur acid is its ester group; a sulfonate
        // anion beside a free acid cites it as sulfo; alike units of one thiol each are multiplied.
        {"acylphosphate.smi", "CC(=O)OP(=O)(O)O", "acetyl dihydrogen phosphate"},
        {"acylphosphonate.smi", "CCC(=O)OP(=O)(OC(=O)CC)c1ccccc1", "dipropanoyl phenylphosphonate"},
        // Groups the phosphorus ester outranks are prefixes of its ester groups; alike centres on
        // one group take the multiplied anion word; a sulfonic acid outranks the phosphate, its
        // phosphonooxy prefix.
        {"hydroxyphosphonamidate.smi", "NP(=O)(Oc1ccccc1O)c1ccccc1", "(2-hydroxyphenyl) P-phenylphosphonamidate"},
        {"alikephosphonamidates.smi", "CCC(OP(N)(=O)c1ccccc1)OP(N)(=O)c1ccccc1",
         "propane-1,1-diyl bis(P-phenylphosphonamidate)"},
        {"hydroxydiphosphate.smi", "O=P(O)(O)OCC(O)COP(=O)(O)O", "2-hydroxypropane-1,3-diyl bis(dihydrogen phosphate)"},
        {"phosphonooxysulfonic.smi", "Nc1ccc(OP(=O)(O)O)cc1S(=O)(=O)O",
         "2-amino-5-(phosphonooxy)benzene-1-sulfonic acid"},
        {"acylphosphonamidate.smi", "CCCCC(=O)OP(N)(=O)c1ccccc1", "pentanoyl P-phenylphosphonamidate"},
        // A polyacid's acyl groups on alike sulfonic acids: its acyl word, the esters' word
        // multiplied.
        {"diacylsulfonate.smi", "CCCCCCC(C(=O)OS(=O)(=O)c1ccccc1)C(=O)OS(=O)(=O)c1ccccc1",
         "2-hexylpropanedioyl dibenzenesulfonate"},
        // Carbamoyl groups on a sulfonic or phosphorus acid's oxygens are its acyl esters, a
        // hydrazone's descriptor in its acyl word; on a carboxylic acid's, the two acids' anhydride.
        {"carbamoylsulfonate.smi", "NC(=O)OS(=O)(=O)c1ccc(C)cc1", "carbamoyl 4-methylbenzene-1-sulfonate"},
        {"hydrazonecarbonylphosphonate.smi", "O=C(N/N=C/c1ccccc1O)O[PH](=O)OC(=O)N/N=C/c1ccccc1O",
         "bis((E)-2-(2-hydroxybenzylidene)hydrazine-1-carbonyl) phosphonate"},
        {"carbamicanhydride.smi", "NC(=O)OC(C)=O", "acetic carbamic anhydride"},
        // Three acyl groups on one nitrogen: the senior acid's amide with two N-acyl prefixes.
        {"triacylamine.smi", "CC(=O)N(C(C)=O)C(C)=O", "N,N-diacetylacetamide"},
        // On an amino acid's amide the systematic word, whose N-prefixes are the amide's own.
        {"glycinetriacyl.smi", "NCC(=O)N(C=O)C(=O)CN", "2-amino-N-(2-aminoethanoyl)-N-formylethanamide"},
        // Rings that only hydro prefixes tell apart are no assembly unit.
        {"hydroringunits.smi", "CC1=CC(=O)CC(c2ccc(cc2Cl)Oc2ccc(C3CC(=O)C=C(C)C3)c(Cl)c2)C1",
         "5,5'-(oxybis(2-chloro-4,1-phenylene))bis(3-methylcyclohex-2-en-1-one)"},
        // A phosphorus ester in an acyl group is its phosphoryloxy prefix; an acyl group on a thio
        // acid's oxygen is its O-ester word; amino-acid amides off the parent, its amino-oxo prefixes.
        {"phosphoryloxyacyl.smi", "CC(COP(N)(=O)c1ccccc1)C(=O)OP(N)(=O)c1ccccc1",
         "3-((amino(phenyl)phosphoryl)oxy)-2-methylpropanoyl P-phenylphosphonamidate"},
        {"acylthiocarbamate.smi", "CCC(=O)NC(=S)OC(=O)CC", "O-propanoyl propanoylcarbamothioate"},
        {"residuehydroxamic.smi", "CC1CCC(CC(N)C(=O)NO)C(CC(N)C(=O)NO)C1",
         "2-amino-3-(2-(2-amino-3-(hydroxyamino)-3-oxopropyl)-4-methylcyclohexyl)-N-hydroxypropanamide"},
        // A diacid's own prefixes stand in one alphabetical order with its amides' N-prefixes.
        {"acylguanidinediamide.smi", "CCCCC(C(=O)NC(=N)N)C(=O)NC(=N)N",
         "N1,N3-bis(amino(imino)methyl)-2-butylpropanediamide"},
        {"thioacyldiamide.smi", "CC1=C(C(=O)NC(=S)c2ccccc2)CC(C(=O)NC(=S)c2ccccc2)=C(C)N1",
         "2,6-dimethyl-N3,N5-bis(phenyl(thioxo)methyl)-1,4-dihydropyridine-3,5-dicarboxamide"},
        // A cation in an acyl group of a senior cation is its prefix.
        {"cationicacyl.smi", "C[n+]1ccccc1C(=O)C[n+]1ccccc1", "1-methyl-2-(2-(pyridin-1-ium-1-yl)acetyl)pyridin-1-ium"},
        {"sulfosulfonate.smi", "O=S(=O)([O-])c1ccc(S(=O)(=O)O)cc1", "4-sulfobenzene-1-sulfonate"},
        // Sulfur acids beside a ketone, an amide ring or an ester, which outrank what the alcohol
        // stand-in would: multiplied units, sulfo prefixes, chain acids, a ring polyol's sulfates.
        {"dioxoimidazolidinesulfonic.smi", "O=C1NC(=O)C(c2cccc(S(=O)(=O)O)c2)(c2cccc(S(=O)(=O)O)c2)N1",
         "3,3'-(2,5-dioxoimidazolidine-4,4-diyl)di(benzene-1-sulfonic acid)"},
        {"diketonesulfonic.smi", "O=C(c1ccc(S(=O)(=O)O)cc1)C(=O)c1ccc(S(=O)(=O)O)c(Cl)c1",
         "2-chloro-4-(2-oxo-2-(4-sulfophenyl)ethanoyl)benzene-1-sulfonic acid"},
        {"chainsulfonicaldehyde.smi", "O=Cc1cc(CCCS(=O)(=O)O)c(CCCS(=O)(=O)O)cc1Br",
         "3-(4-bromo-5-formyl-2-(3-sulfopropyl)phenyl)propane-1-sulfonic acid"},
        {"formyloxysulfonate.smi", "O=COc1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]",
         "2-(formyloxy)-4-hydroxy-5-sulfobenzene-1-sulfonate"},
        {"aminophenylenesulfates.smi", "Nc1cc(OS(=O)(=O)O)cc(OS(=O)(=O)O)c1",
         "5-amino-1,3-phenylene bis(hydrogen sulfate)"},
        // Alike chain acids with halogens multiplied on their link, and on a sulfite's; carboxamides
        // on a sulfonyl link; a chain acid beside a phosphate; sulfur acid groups beside a cation,
        // its prefixes.
        {"fluorooxosulfonicunits.smi", "Cc1ccc(C(=O)C(F)S(=O)(=O)O)cc1C(=O)C(F)S(=O)(=O)O",
         "2,2'-(4-methyl-1,3-phenylene)bis(1-fluoro-2-oxoethane-1-sulfonic acid)"},
        {"sulfitesulfonicunits.smi", "O=S(OCCS(=O)(=O)O)OCCS(=O)(=O)O",
         "2,2'-(sulfinylbis(oxy))di(ethane-1-sulfonic acid)"},
        {"sulfonyldiacetamide.smi", "CC(=O)NS(=O)(=O)NC(C)=O", "N,N'-sulfonyldiacetamide"},
        {"phosphonooxychainsulfonic.smi", "CC(CCCS(=O)(=O)O)OP(=O)(O)O", "4-(phosphonooxy)pentane-1-sulfonic acid"},
        {"sulfopyrylium.smi", "O=Cc1ccc(-c2cc[o+]cc2)c(S(=O)(=O)O)c1", "4-(4-formyl-2-sulfophenyl)pyrylium"},
        {"mesyloxypiperidinium.smi", "C[N+]1(C)CCCC(OS(C)(=O)=O)C1",
         "3-((methanesulfonyl)oxy)-1,1-dimethylpiperidin-1-ium"},
        {"sulfonyloxysulfonic.smi", "O=S(=O)(O)CCCCOS(=O)(=O)c1ccc(Cl)c(Cl)c1",
         "4-((3,4-dichlorobenzene-1-sulfonyl)oxy)butane-1-sulfonic acid"},
        {"purinethiols.smi", "Sc1ncnc2c1ncn2CCn1cnc2c(S)ncnc21", "9,9'-(ethane-1,2-diyl)bis(9H-purine-6-thiol)"},
        // A sulfonate anion outranks the free acids beside it, their sulfo and carboxy prefixes; a
        // phosphoryl prefix holds its halide and hydrazinyl arms; a cation leaves thiols sulfanyl
        // prefixes; a sulfonate ester's group holds an oxime (drawn E).
        {"carboxysulfonate.smi", "O=C(O)CCCCc1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]",
         "2-(4-carboxybutyl)-4-hydroxy-5-sulfobenzene-1-sulfonate"},
        {"chlorophosphorylprefix.smi", "CC(C)CC(OP(=O)(Cl)OC(CC(C)C)C(=O)O)C(=O)O",
         "2-(((1-carboxy-3-methylbutoxy)(chloro)phosphoryl)oxy)-4-methylpentanoic acid"},
        {"hydrazinylphosphorylprefix.smi", "NNP(=O)(O)OCCC(=O)O",
         "3-((hydrazinyl(hydroxy)phosphoryl)oxy)propanoic acid"},
        {"sulfanylpyridinium.smi", "Sc1ccccc1C(c1ccccc1S)[n+]1ccccc1", "1-(bis(2-sulfanylphenyl)methyl)pyridin-1-ium"},
        {"oximesulfonate.smi", "CS(=O)(=O)OCCC(C)=NO", "(E)-3-(hydroxyimino)butyl methanesulfonate"},
        // Free acids outrank a sulfite or sulfate diester between their units, its link; a
        // thiol beside a halogen on one carbon is a sulfanyl prefix; a cation outranks a hydrogen
        // sulfate ester, its sulfooxy prefix.
        {"sulfitedibutanoic.smi", "O=C(O)CCCOS(=O)OCCCC(=O)O", "4,4'-(sulfinylbis(oxy))dibutanoic acid"},
        {"sulfatedibenzoic.smi", "O=C(O)c1ccc(OS(=O)(=O)Oc2ccc(C(=O)O)cc2)cc1",
         "4,4'-(sulfonylbis(oxy))dibenzoic acid"},
        {"fluorosulfanylpropanoic.smi", "FC(S)CC(=O)O", "3-fluoro-3-sulfanylpropanoic acid"},
        {"sulfooxypyridinium.smi", "C[n+]1ccc(OS(=O)(=O)O)cc1", "1-methyl-4-(sulfooxy)pyridin-1-ium"},
        // The groups below an ester or acid of sulfur or phosphorus are prefixes of its ester
        // groups; a sulfonohydrazide beside a hydroxyamino group comes from the acid's copy; a chain
        // sulfonic acid cites its descriptor at its own locant.
        {"amidophosphorothioate.smi", "NC(=O)CCOP(=S)(OCCC(N)=O)OCCC(N)=O",
         "O,O,O-tris(3-amino-3-oxopropyl) phosphorothioate"},
        {"chlorosulfonylsulfite.smi", "O=S(Oc1ccc(S(=O)(=O)Cl)cc1)Oc1ccc(S(=O)(=O)Cl)cc1",
         "bis(4-(chlorosulfonyl)phenyl) sulfite"},
        {"mesyloxysulfate.smi", "CS(=O)(=O)OCCOS(=O)(=O)O", "2-((methanesulfonyl)oxy)ethyl hydrogen sulfate"},
        {"hydroxyaminosulfonohydrazide.smi", "CC(NO)c1ccc(S(=O)(=O)NN)cc1",
         "4-(1-(hydroxyamino)ethyl)benzene-1-sulfonohydrazide"},
        {"fluorosulfoketone.smi", "Cc1ccc(C(=O)[C@H](F)S(=O)(=O)O)cc1C(=O)[C@@H](F)S(=O)(=O)O",
         "(R)-1-fluoro-2-(3-((S)-2-fluoro-2-sulfoethanoyl)-4-methylphenyl)-2-oxoethane-1-sulfonic acid"},
        // An iminium dye's inner salt, laid out as it is opened: the copy it is named on keeps no
        // geometry of its C=N, which the dye's two alike N-methyls give none.
        {"iminiumdye.smi", "CN(C)c1ccc(cc1)C(=C1C=CC(C=C1)=[N+](C)C)c1ccccc1S([O-])(=O)=O",
         "2-((4-(dimethylamino)phenyl)(4-(dimethyliminio)cyclohexa-2,5-dien-1-ylidene)methyl)benzene-1-sulfonate"},
        // Phosphine centres with their hydrogens implicit: no wedge can show them, so the layout
        // keeps their stored codes and the name its descriptors.
        {"diphosphirane.smi", "CC(C)[NH+](C(C)C)C1[P@@H][P@H]1", "(1S,2S)-N,N-diisopropyldiphosphiran-3-aminium"},
        // Laid out as bare: a cage centre the structure leaves open keeps none, a sugar's flat copy
        // reads no configuration from its bent rings, and alike rings on a drawn C=N stay alike.
        {"opencagecentre.smi", "C1[C@@H]2[C@@H]3[C@@H]([C@H]4[C@H]5C3C1C[C@@H]5[C@H]([C@@H]4Br)Br)[C@@H]([C@H]2Br)Br",
         "(1aR,1a1R,2S,3S,3aS,3bR,3b1S,4R,5R,5aS)-2,3,4,5-tetrabromotetradecahydrocyclopenta[cd]pentaleno[2,1,6-gha]"
         "pentalene"},
        {"benzylglycoside.smi",
         "CC(=O)OC[C@@H]1[C@H]([C@@H]([C@H]([C@@H](O1)O[C@H]2[C@H]([C@H](O[C@H]([C@@H]2OCc3ccccc3)O[C@@H]4[C@H](O[C@H]"
         "([C@@H]([C@H]4OCc5ccccc5)OCc6ccccc6)OCc7ccccc7)COCc8ccccc8)COCc9ccccc9)O)N1C(=O)CSCC1=O)OC(=O)C)OC(=O)C",
         "(2R,3S,4R,5R,6S)-2-((acetyloxy)methyl)-6-(((2S,3R,4S,5S,6R)-3-(benzyloxy)-6-((benzyloxy)methyl)-5-hydroxy-2-"
         "(((2R,3R,4S,5R,6R)-4,5,6-tris(benzyloxy)-2-((benzyloxy)methyl)oxan-3-yl)oxy)oxan-4-yl)oxy)-5-(3,5-"
         "dioxothiomorpholino)oxane-3,4-diyl diacetate"},
        {"alikeimineunits.smi", "CC(C)N=C(c1ccc(N(C)C)cc1)c1ccc(N(C)C)cc1",
         "4,4'-((isopropylimino)methylene)bis(N,N-dimethylaniline)"},
        // A peptide azide with descriptors: its acid's systematic word carries them.
        {"peptideazide.smi", "CC(C)(C)OC(=O)N[C@@H](C)C(=O)N[C@@H](C(=O)N=[N+]=[N-])C",
         "tert-butyl ((S)-1-(((R)-1-azido-1-oxopropan-2-yl)amino)-1-oxopropan-2-yl)carbamate"},
        {"ringlink.smi", "OC1=CC(=C(C=C1)C2=C(N=C3C=CC=CC3=N2)C4=C(O)C=C(O)C=C4)O",
         "4,4'-(quinoxaline-2,3-diyl)di(benzene-1,3-diol)"},
        {"cyanamide.smi", "C=CCN(CC=C)C#N", "N,N-bis(prop-2-en-1-yl)cyanamide"},
        // A cyanamide beside a senior group is its cyano-amino prefix; pyrylium units keep their
        // charge in their word; a ring cation outranks a hydroxylamine and a triazene.
        {"cyanoimide.smi", "CC(=O)CCC(=O)N(C#N)C(=O)CCC(C)=O", "N-cyano-4-oxo-N-(4-oxopentanoyl)pentanamide"},
        {"dipyrylium.smi", "Cc1cc(Cc2cc(C)[o+]c(C)c2)cc(C)[o+]1", "4,4'-methylenebis(2,6-dimethylpyrylium)"},
        {"pyryliumprefix.smi", "Cc1cc(-c2ccc3ccccc3[n+]2C)cc(C)[o+]1",
         "2-(2,6-dimethylpyrylium-4-yl)-1-methylquinolin-1-ium"},
        {"aminooxycation.smi", "C[N+]1(C)CCCC(ON)C1", "3-(aminooxy)-1,1-dimethylpiperidin-1-ium"},
        // Alike thioesters on one group, hydroxylamines on one link and a ring's carbohydrazide
        // beside the ring's oxo groups.
        {"dithioester.smi", "CC(=O)SCCSC(C)=O", "S,S'-(ethane-1,2-diyl) diethanethioate"},
        {"dihydroxylamine.smi", "NOCCCCCON", "O,O'-(pentane-1,5-diyl)bis(hydroxylamine)"},
        {"imidecarbohydrazide.smi", "O=C1CCC(=O)N1C(=O)NN=Cc1ccccc1",
         "(E)-N'-benzylidene-2,5-dioxopyrrolidine-1-carbohydrazide"},
        // Groups alike but for their descriptors, and an acid whose two groups on one carbon
        // need their locants.
        {"phosphite.smi", "C[C@H](CCOP(O)OCC[C@H](C)CC(C)(C)C)CC(C)(C)C",
         "(R)-3,5,5-trimethylhexyl (S)-3,5,5-trimethylhexyl hydrogen phosphite"},
        {"tricarboxylate.smi", "CCOC(=O)C(CCC(=O)OC)C(=O)OCC", "1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate"},
        // Added hydrogen beside indicated hydrogen and hydro prefixes, a triazenyl prefix (its
        // drawn N=N cited) and acyl groups on a disulfide.
        {"benzothiazinone.smi", "O=C1CSC2=C(N1)C=CC=C2", "2H-benzo[b][1,4]thiazin-3(4H)-one"},
        {"thiouracil.smi", "CCCc1cc(=O)[nH]c(=S)[nH]1", "6-propyl-2-thioxo-2,3-dihydropyrimidin-4(1H)-one"},
        {"triazene.smi", "CCN(CC)N=NC1=CC=C(C=C1)S(N)(=O)=O",
         "(E)-4-(3,3-diethyltriaz-1-en-1-yl)benzene-1-sulfonamide"},
        // Alike azo units on a ring group: diazene multiplied, each drawn N=N cited in its unit.
        {"bisazo.smi", "c1ccc(N=Nc2ccc(-c3ccc(N=Nc4ccccc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((E)-2-phenyldiazene)"},
        {"thiuram.smi", "CN(C)C(=S)SSC(=S)N(C)C", "(dimethylcarbamothioyl)sulfanyl dimethylcarbamodithioate"},
        // A ring nitrogen's carbodithioate whose ester group holds a ring with heteroatoms.
        {"oxadiazolylcarbodithioate.smi", "S(Cc1nocn1)C(=S)N1CCOCC1",
         "(1,2,4-oxadiazol-3-yl)methyl morpholine-4-carbodithioate"},
        // An S-ester beside the O-ester that outranks it: its (sulfanyl)carbonyl prefix.
        {"thioesterprefix.smi", "COC(=O)c1ccc(cc1)C(=O)SC", "methyl 4-((methylsulfanyl)carbonyl)benzoate"},
        // A thioamide on a ring beside a senior acid: its carbamothioyl prefix.
        {"carbamothioylacid.smi", "NC(=S)c1ccccc1C(=O)O", "2-carbamothioylbenzoic acid"},
        // The senior kind of two is the suffix: a carboximidamide or a urea beside a
        // carbohydrazide, a semicarbazide beside a urea, an acid halide beside a thioamide.
        {"amidinehydrazide.smi", "N=C(N)c1ccc(C(=O)NN)cc1", "4-(hydrazinecarbonyl)benzene-1-carboximidamide"},
        {"ureahydrazide.smi", "NNC(=O)c1ccc(NC(N)=O)cc1", "(4-(hydrazinecarbonyl)phenyl)urea"},
        {"semicarbazideurea.smi", "NC(=O)NNc1ccc(NC(N)=O)cc1", "1-(4-(carbamoylamino)phenyl)semicarbazide"},
        {"thioamidehalide.smi", "NC(=S)c1ccc(C(=O)Cl)cc1", "4-carbamothioylbenzoyl chloride"},
        // A trithiocarbonate beside the ester that outranks it: its carbonothioyl prefix's sulfanyl.
        {"trithiocarbonateprefix.smi", "OC(=O)C(C)SC(=S)SCCCC",
         "2-(((butylsulfanyl)carbonothioyl)sulfanyl)propanoic acid"},
        // Ureas, guanidines and amides beside other groups, and multiplied on a composite link.
        {"ketothiourea.smi", "CC(=O)CC(C)(C)NC(=S)NC1=CC=CC=C1", "1-(2-methyl-4-oxopentan-2-yl)-3-phenylthiourea"},
        // A substituted benzyl is alphabetized under its whole name: "(methylsulfanyl)benzyl" under m.
        {"benzylurea.smi", "Clc1nc(cc(c1)NC(=O)NCc2ccc(cc2)SC)Cl",
         "1-(2,6-dichloropyridin-4-yl)-3-(4-(methylsulfanyl)benzyl)urea"},
        {"guanidinoacid.smi", "NC(=N)NCC(O)=O", "2-(carbamimidoylamino)ethanoic acid"},
        // Of two amides the heteroring's names the molecule, the benzamide its carbamoyl prefix.
        {"pyridinecarboxamide.smi", "NC(=O)c1ccc(NC(=O)c2ccncc2)cc1", "N-(4-carbamoylphenyl)pyridine-4-carboxamide"},
        // A sulfonic acid outranks the urea, which is its carbamoylamino prefix.
        {"ureidosulfonic.smi", "NC(=O)Nc1ccc(S(=O)(=O)O)cc1", "4-(carbamoylamino)benzene-1-sulfonic acid"},
        {"diguanidine.smi", "NC(=N)Nc1ccc(cc1)Cc1ccc(NC(N)=N)cc1", "1,1'-(methylenebis(4,1-phenylene))diguanidine"},
        // Alike chains that carry the principal groups together are cited once, multiplied.
        {"diglycol.smi", "OCCOCCO", "2,2'-oxydi(ethan-1-ol)"},
        {"triethanolamine.smi", "OCCN(CCO)CCO", "2,2',2''-nitrilotri(ethan-1-ol)"},
        // One-carbon units cite no locants.
        {"xylylenediol.smi", "OCc1ccc(CO)cc1", "1,4-phenylenedimethanol"},
        // Enclosing marks: a prefix with locants or descriptors of its own, or a lone one after
        // another prefix; not a leading italic descriptor, nor a word in front of an ester.
        {"furfurylalcohol.smi", "OCc1ccco1", "(furan-2-yl)methanol"},
        {"chlorobenzylalcohol.smi", "OC(Cl)c1ccccc1", "chloro(phenyl)methanol"},
        {"bissecbutylbenzene.smi", "C[C@H](CC)c1ccc(cc1)[C@@H](C)CC", "1-((R)-sec-butyl)-4-((S)-sec-butyl)benzene"},
        {"tertbutyltoluene.smi", "CC(C)(C)c1ccc(C)cc1", "1-tert-butyl-4-methylbenzene"},
        {"ethylhexylacrylate.smi", "CCCCC(CC)COC(=O)C=C", "2-ethylhexyl acrylate"},
        {"dibenzoylpiperazine.smi", "C1CN(CCN1C(=O)c1ccccc1)C(=O)c1ccccc1", "piperazine-1,4-diylbis(phenylmethanone)"},
        {"diacetamide.smi", "CC(=O)Nc1ccc(cc1)S(=O)(=O)c1ccc(NC(C)=O)cc1",
         "N,N'-(sulfonylbis(4,1-phenylene))diacetamide"},
        {"dihydrazide.smi", "O=C(NNC(=O)c1ccccc1)c1ccccc1", "N'-benzoylbenzohydrazide"},
        {"cycloalkeneether.smi", "C1CC(C=C1)OC1CCC=C1", "3,3'-oxydi(cyclopent-1-ene)"},
        {"assemblyester.smi", "CC(=O)OC1COC(OC1C1OC(OCC1OC(C)=O)c1ccccc1)c1ccccc1",
         "2,2'-diphenyl-[4,4'-bi(1,3-dioxane)]-5,5'-diyl diacetate"},
        {"aroylacid.smi", "OC(=O)c1ccc(cc1)C(=O)c1ccccc1C(O)=O", "2-(4-carboxybenzoyl)benzoic acid"},
        {"ringesters.smi", "CC(=O)Oc1ccc(cc1)C(=O)c1ccccc1OC(C)=O", "2-(4-(acetyloxy)benzoyl)phenyl acetate"},
        {"polyolacid.smi", "OC(=O)CC(OC(C)=O)COC(C)=O", "3,4-bis(acetyloxy)butanoic acid"},
        // A sulfonic acid on the polyol outranks its esters too: they are its acyloxy prefixes.
        {"polyolsulfonic.smi", "CC(=O)OCC(OC(C)=O)CS(=O)(=O)O", "2,3-bis(acetyloxy)propane-1-sulfonic acid"},
        // Esters in another's alcohol part: the senior acid's esters name the molecule.
        {"lactylsuccinate.smi", "CCOC(=O)C(C)OC(=O)CCC(=O)OC(C)C(=O)OCC", "bis(1-ethoxy-1-oxopropan-2-yl) succinate"},
        {"acylal.smi", "CC(=O)OC(OC(C)=O)c1ccccc1OC(C)=O", "(2-(acetyloxy)phenyl)methylene diacetate"},
        {"iminelink.smi", "CN=C(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-((methylimino)methylene)diphenol"},
        // Phenols beside pyridines of the link's amine nitrogens are the units.
        {"pyridylamines.smi", "C1=CC=NC(=C1)CN(CCN(CC2=CC=CC=N2)CC3=CC(=CC(=C3O)Cl)Cl)CC4=CC(=CC(=C4O)Cl)Cl",
         "2,2'-((ethane-1,2-diylbis(((pyridin-2-yl)methyl)azanediyl))bis(methylene))bis(4,6-dichlorophenol)"},
        // Two thioperoxide pieces make the link a chain of four heteroatom units: a replacement name.
        {"thioperoxidelink.smi", "CC(C#CC#CC(C)(OSC(Cl)(Cl)Cl)c1ccccc1)(OSC(Cl)(Cl)Cl)c1ccccc1",
         "1,1'-(1,1,1,12,12,12-hexachloro-4,9-dimethyl-3,10-dioxa-2,11-dithiadodeca-5,7-diyne-4,9-diyl)dibenzene"},
        // A unit's hydro prefixes take their locants before the link does.
        {"hydrounits.smi", "C1CCc2c(C1)cccc2Oc1cccc2CCCCc12", "5,5'-oxybis(1,2,3,4-tetrahydronaphthalene)"},
        // As many amines on the link's chain as on the units: the rings rank before the chain.
        {"diaminelink.smi", "NCC(N)(c1ccc(N)cc1)c1ccc(N)cc1", "4,4'-(1,2-diaminoethane-1,1-diyl)dianiline"},
        // Units on the link's CH= ends by their double bonds.
        {"ylideneends.smi", "O=C1NC(=O)C(=Cc2ccc(C=C3C(=O)NC(=O)NC3=O)cc2)C(=O)N1",
         "5,5'-(1,4-phenylenebis(methanylylidene))bis(1,3-diazinane-2,4,6-trione)"},
        // A structure the engine refuses gets the caption that says so.
        {"silylester.smi", "CCOC(=O)C(C)(C)[Si](C)(C)C", "ethyl 2-methyl-2-(trimethylsilyl)propanoate"},
        {"benzylcation.smi", "Oc1ccc(Cc2cc[n+](Cc3ccc(O)cc3)cc2)cc1", "1,4-bis(4-hydroxybenzyl)pyridin-1-ium"},
        // A carbamate on an ester's alcohol side, and two alike fused systems joined by a bond.
        {"carbamoyloxyester.smi", "CC(=O)OCCOC(=O)NC1=CC=CC=C1", "2-((phenylcarbamoyl)oxy)ethyl acetate"},
        {"biquinoline.smi", "C1=CC=C2N=C(C=CC2=C1)C3=NC4=C(C=CC=C4)C=C3", "2,2'-biquinoline"},
        // Several components: adducts with hydrogen sulfide and cyanide, a half count, a metal salt; alike
        // units on the azo groups of a ring centre, each drawn N=N cited.
        {"adduct.smi", "CCO.S", "ethanol compound with hydrogen sulfide (1:1)"},
        {"hemihydrate.smi", "CCO.CCO.O", "ethanol hemihydrate"},
        {"hemisulfate.smi", "c1ccncc1.c1ccncc1.OS(=O)(=O)O", "pyridine hemisulfate"},
        {"sesquiacetate.smi", "CCN.CCN.CC(=O)O.CC(=O)O.CC(=O)O", "ethanamine sesquiacetate"},
        {"saltsesquihydrate.smi", "[Ca+2].[Cl-].[Cl-].[Ca+2].[Cl-].[Cl-].O.O.O", "calcium chloride sesquihydrate"},
        {"cyanideadduct.smi", "C#N.CCO", "ethanol compound with hydrogen cyanide (1:1)"},
        {"metalsalt.smi", "CC(=O)[O-].CC(=O)[O-].[Ca+2]", "calcium acetate"},
        // Amide anions by their groups on the nitrogen before "azanide".
        {"lithiumazanide.smi", "[Li+].CC(C)[N-]C(C)C", "lithium diisopropylazanide"},
        {"sodiumazanide.smi", "[Na+].[NH2-]", "sodium azanide"},
        // A lone anion of one atom by its ion word, a bare noble gas atom by its element.
        {"lonechloride.smi", "[Cl-]", "chloride"},
        {"lonemethanide.smi", "[CH3-]", "methanide"},
        {"lonekrypton.smi", "[Kr]", "krypton"},
        // A dipeptide's salt names the dipeptide by its residues, as it is named alone.
        {"dipeptidesalt.smi", "NCC(=O)NCC(=O)O.Cl", "glycylglycine hydrochloride"},
        // A free acid group beside its anion is a hydrogen of the salt; a metal-bearing molecule
        // beside an organic one is no adduct of the two.
        {"hydrogensuccinate.smi", "OC(=O)CCC(=O)[O-].[Na+]", "sodium hydrogen succinate"},
        // A salt's labels cited in its anion's word.
        {"labelledacetatesalt.smi", "[2H]C([2H])([2H])C(=O)[O-].[Na+]", "sodium acetate-2,2,2-d3"},
        // A lone cation's oxidation state gives way to the anion's count.
        {"galliumchloride.smi", "[Ga+3].[Cl-].[Cl-].[Cl-]", "gallium trichloride"},
        // A carbamate in a salt's anion is a prefix of the anion's sulfonate.
        {"carbamatesulfonate.smi", "CCOC(=O)NCCS(=O)(=O)[O-].[Na+]",
         "sodium 2-((ethoxycarbonyl)amino)ethane-1-sulfonate"},
        // A sulfonate named from its free acid keeps the acid's acyl words.
        {"acetyloxysulfonate.smi", "[Na+].[O-]S(=O)(=O)CC(OC(C)=O)COC(C)=O",
         "sodium 2,3-bis(acetyloxy)propane-1-sulfonate"},
        // A sulfonic acid outranks the acetate beside an acetamido group.
        {"acetamidosulfonic.smi", "CC(=O)Nc1ccc(S(=O)(=O)O)c(OC(C)=O)c1",
         "4-acetamido-2-(acetyloxy)benzene-1-sulfonic acid"},
        // An amino acid's inner salt keeps its second acid group as a carboxy prefix.
        {"aspartatezwitterion.smi", "[NH3+][C@@H](CC(=O)O)C(=O)[O-]", "(S)-2-ammonio-3-carboxypropanoate"},
        // A salt's one stereo descriptor stands before the word of the component that holds it.
        {"saltmarker.smi", "C/C=C/CCOS(=O)(=O)[O-].[Na+]", "sodium (E)-pent-3-en-1-yl sulfate"},
        {"hydrogencitrate.smi", "OC(=O)C[C@](O)(CC([O-])=O)C(O)=O.[Na+]",
         "sodium dihydrogen (R)-2-hydroxypropane-1,2,3-tricarboxylate"},
        {"leadadduct.smi", "CC[Pb](CC)(CC)CC.CCO", "A name could not be generated for this structure."},
        {"azocentre.smi", "Oc1ccc(cc1)N=Nc1ccc(cc1)N=Nc1ccc(O)cc1",
         "4,4'-(1,4-phenylenebis((E)-diazene-2,1-diyl))diphenol"},
        // Azoxy compounds beyond the diazene oxide: the azoxy link of alike units that hold the
        // principal group, and alike azoxy units, the oxides after the multiplied diazene.
        {"azoxylink.smi", "OC(=O)c1ccc(N=[N+]([O-])c2ccc(C(O)=O)cc2)cc1", "(Z)-4,4'-azoxydibenzoic acid"},
        {"azoxyunits.smi", "Cc1ccc(N=[N+]([O-])c2ccc(-c3ccc([N+]([O-])=Nc4ccc(C)cc4)cc3)cc2)cc1",
         "1,1'-([1,1'-biphenyl]-4,4'-diyl)bis((Z)-2-p-tolyldiazene) 1,1'-dioxide"},
        // A ring cation outranks a hydrazine: no group word drops its charge.
        {"pyryliumhydrazine.smi", "c1c[o+]ccc1-c1ccc(NN)cc1", "4-(4-hydrazinylphenyl)pyrylium"},
        // A halogen on an amino acid's oxygen is a halooxy prefix of the systematic name.
        {"iodooxyacid.smi", "NC(CCOI)C(=O)O", "2-amino-4-(iodooxy)butanoic acid"},
        // A ring's acyl carbon is no one-carbon chain parent.
        {"thiocarbonohydrazonehydrazide.smi", "NNC(=O)c1ccc(C=NNC(=S)NN)cc1",
         "(E)-4-((2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)benzohydrazide"},
        // Alike azo units of unlike E and Z on a link the flat molecule exchanges.
        {"unlikeazounits.smi", "O=S(=O)(c1ccc(/N=N\\c3ccccc3)cc1)c1ccc(/N=N/c3ccccc3)cc1",
         "(1Z,1'E)-1,1'-(sulfonylbis(4,1-phenylene))bis(2-phenyldiazene)"},
        // A hypohalite ester outranks a phenol: the hydroxy group is a prefix of its group.
        {"hypoiodite.smi", "Cc1ccc(O)c(OI)c1", "2-hydroxy-5-methylphenyl hypoiodite"},
        // Unlike oximes on a ring link that carries a hydroxy group: each letter on its own unit.
        {"dioximeonlink.smi", "O/N=C1/CCCCC1c1ccc2c(c1)CCc1cc(O)c(C3CCCC/C3=N\\O)cc1-2",
         "(1Z,1'E)-2,2'-(7-hydroxy-9,10-dihydrophenanthrene-2,6-diyl)di(cyclohexan-1-one) dioxime"},
        // Alike units whose double bonds lie in their prefixes: each unit's word cites its own.
        {"unitprefixstereo.smi", "Oc1ccc(/N=N/c2ccccc2)cc1Cc1cc(/N=N/c3ccccc3)ccc1O",
         "2,2'-methylenebis(4-((E)-phenyldiazenyl)phenol)"},
        // A carboxylic acid on the link makes the parent.
        {"linkacid.smi", "CC1CC(C)C(=O)C(C(C(=O)O)C2CC(C)CC(C)C2=O)C1",
         "2,2-bis(3,5-dimethyl-2-oxocyclohexyl)ethanoic acid"},
        {"acylhypoiodite.smi", "CC(=O)OI", "acetyl hypoiodite"},
        {"organomercury.smi", "CC[Hg]Cl", "A name could not be generated for this structure."},
        // Tryptophan is named whole like the other amino acids, and so are its aldehyde and amide.
        {"tryptophan.smi", "c1ccc2c(c1)c(c[nH]2)C[C@H](N)C(=O)O", "L-tryptophan"},
        {"tryptophanal.smi", "c1ccc2c(c1)c(c[nH]2)CC(N)C=O", "DL-tryptophanal"},
        {"tryptophanamide.smi", "c1ccc2c(c1)c(c[nH]2)CC(N)C(N)=O", "DL-tryptophanamide"},
        // With a group on the amide's nitrogen the amino acid word gives way to the systematic one.
        {"prolinanilide.smi", "O=C(Nc1ccccc1)[C@@H]1CCCN1", "(S)-N-phenylpyrrolidine-2-carboxamide"},

        // Multiplied amides whose units differ by their descriptors.
        {"amideunits.smi", "C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@H](C)CC)cc1)[C@@H](C)CC",
         "(2E,2'Z)-N-((R)-sec-butyl)-N'-((S)-sec-butyl)-N,N'-(1,4-phenylene)bis(but-2-enamide)"},
        // Sulfoxides: a pseudo-asymmetric sulfur, an alkenyl sulfinyl prefix, a ring r/s pair.
        {"pseudosulfoxide.smi", "CC[C@@H](C)[S@](=O)[C@@H](C)CC", "(R)-2-((r)-((2S)-butane-2-sulfinyl))butane"},
        {"alkenylsulfoxide.smi", "C/C=C/[S@](=O)[C@H](C)CC", "(R)-2-((R)-((1E)-prop-1-ene-1-sulfinyl))butane"},
        {"thianeoxide.smi", "C[C@H]1CC[S@](=O)CC1", "(1r,4r)-4-methylthiane 1-oxide"},
        // A ring phosphorus with an oxygen or sulfur on a double bond: the oxide or sulfide
        // term after the trivalent ring's name (a cyclic phosphate, cyclic AMP).
        {"cyclicphosphate.smi", "COP1(=O)OCCO1", "2-methoxy-1,3,2-dioxaphospholane 2-oxide"},
        {"cyclicthiophosphate.smi", "CCOP1(=S)OCCCO1", "2-ethoxy-1,3,2-dioxaphosphinane 2-sulfide"},
        // Where the ring is not the parent the oxygen is an oxo prefix of the phosphorus, which
        // cites its bonding number (the caption's "l" is the Symbol font's lambda).
        {"phosphateacid.smi", "O=P1(O)OCC(O1)C(=O)O", "2-hydroxy-2-oxo-1,3,2l5-dioxaphospholane-4-carboxylic acid"},
        // A lone atom's bonding number is no letter of the alphanumerical order: the prefix stands
        // under p, after chloro.
        {"lambdaphosphanyl.smi", "OC(=O)c1cc(Cl)ccc1[PH4]", "5-chloro-2-(l5-phosphanyl)benzoic acid"},
        {"cyclicamp.smi", "Nc1ncnc2c1ncn2[C@@H]1O[C@@H]2COP(=O)(O)O[C@H]2[C@H]1O",
         "(4aR,6R,7R,7aS)-6-(6-amino-9H-purin-9-yl)tetrahydro-2H,4H-furo[3,2-d][1,3,2]dioxaphosphinine-2,7-diol "
         "2-oxide"},
        // A phosphorus the oxygen makes a centre cites its descriptor among the ring's.
        {"phosphoruscentre.smi", "O=[P@]1(c2ccccc2)Nc2ccccc2N[C@@H]1c1ccccc1",
         "(2S,3S)-2,3-diphenyl-1,2,3,4-tetrahydrobenzo[e][1,4,2]diazaphosphinine 2-oxide"},
        // A phosphoryl group's own configuration beside a parent's centre left open.
        {"phosphorylcentre.smi", "OC(=O)C(N)CC[P@](C)(=O)OC", "2-amino-4-((R)-methoxy(methyl)phosphoryl)butanoic acid"},
        // A ring phosphorus of two bonds and one hydrogen keeps its configuration: the hydrogen is
        // drawn with the wedge.
        {"phosphanecentre.smi", "CC(C)(C)[C@H]1[P@H][P@](C([Si](C)(C)C)[Si](C)(C)C)[C@H](C(C)(C)C)[P@H]1=O",
         "(1R,2R,3R,4S,5R)-1-(bis(trimethylsilyl)methyl)-3,5-di-tert-butyl-1,2,4-triphospholane 4-oxide"},
        {"phosphanecentreturned.smi", "CC(C)(C)[C@H]1[P@@H][P@](C([Si](C)(C)C)[Si](C)(C)C)[C@H](C(C)(C)C)[P@H]1=O",
         "(1R,2S,3R,4S,5R)-1-(bis(trimethylsilyl)methyl)-3,5-di-tert-butyl-1,2,4-triphospholane 4-oxide"},
        // Written first, in the middle and last; an arsenic alike.
        {"phosphanefirst.smi", "[P@H](C)c1ccccc1", "(R)-methyl(phenyl)phosphane"},
        {"phosphanemiddle.smi", "C[P@@H]c1ccccc1", "(S)-methyl(phenyl)phosphane"},
        {"phosphanelast.smi", "OC(=O)c1ccc(cc1)[P@H]C", "(S)-4-(methylphosphanyl)benzoic acid"},
        {"arsanecentre.smi", "CC[As@H]c1ccccc1", "(R)-ethyl(phenyl)arsane"},
        // Ring carbons that the N-groups' descriptors make centres.
        {"ringdiamide.smi", "CC[C@H](C)NC(=O)[C@H]1CC[C@@H](C(=O)N[C@@H](C)CC)CC1",
         "(1R,4R)-N1,N4-bis((S)-sec-butyl)cyclohexane-1,4-dicarboxamide"},
        // A selenium bridge takes epi as oxygen and sulfur do.
        {"selenobridge.smi", "C1=CC2[Se]C1c1ccccc12", "1,4-dihydro-1,4-episelenonaphthalene"},

        // A carbonyl link between two ether oxygens is cited as "carbonyl".
        {"carbonyllink.smi", "CCOC(=O)C1=C(OC(=O)OC2=C(C=CC=C2)C(=O)OCC)C=CC=C1",
         "diethyl 2,2'-(carbonylbis(oxy))dibenzoate"},
        // Units on a bivalent link, named as a multiplied parent.
        {"sulfonyllink.smi", "Cc1ccc(cc1)S(=O)(=O)c1ccc(C)cc1", "1,1'-sulfonylbis(4-methylbenzene)"},

        // Retained acid words that state their double bond's configuration.
        {"fumaricacid.smi", "O=C(O)/C=C/C(=O)O", "fumaric acid"},
        {"maleicacid.smi", "O=C(O)/C=C\\C(=O)O", "maleic acid"},
        {"fumarate.smi", "CCCCOC(=O)/C=C/C(=O)OCCCC", "dibutyl fumarate"},
        {"cinnamaldehyde.smi", "O=C/C=C/c1ccccc1", "cinnamaldehyde"},

        // Thio hydrazides: the sulfur for the oxo oxygen as an infix before the class word.
        {"thiohydrazide.smi", "CCC(=S)NN", "propanethiohydrazide"},
        {"carbothiohydrazide.smi", "NNC(=S)c1ccccc1", "benzenecarbothiohydrazide"},
        // Imidic and hydrazonic acids: the nitrogen for the oxo oxygen as an infix (the drawing
        // gives the hydrazone its descriptor).
        {"imidicacid.smi", "CC(=N)O", "ethanimidic acid"},
        {"hydrazonicacid.smi", "NN=C(O)c1ccccc1", "(Z)-benzenecarbohydrazonic acid"},
        // A bridged fused system that only its carbon skeleton names: carbon bridges, and every
        // heteroatom, the bridge's oxygen too, by its replacement prefix.
        {"borabridge.smi", "O5C1CC5C2CCCC3CCCC1B23", "dodecahydro-10-oxa-3a1-bora-1,3-methanophenalene"},
        {"boraethano.smi", "C1CC23CCCC4CCCC(C1CO2)B34", "decahydro-1H-10-oxa-3a1-bora-1,3a-ethanophenalene"},
        // A saturated ring bridge: cited as benzeno, its atoms with hydro prefixes.
        {"cyclohexanobridge.smi", "C1CCC2C(C1)C1C3=CC=CC=C3C2C2=CC=CC=C21",
         "9,10,11,12,13,14,15,16-octahydro-9,10-[1,2]benzenoanthracene"},

        // The base-group finder's chain carries a thiocyanato group of methane, as of butane.
        {"methylthiocyanate.smi", "CSC#N", "thiocyanatomethane"},

        // Pyridine bridges, their bridgehead locants in the order of the ring's own locants.
        {"pyridinobridge.smi", "c1ccc2c(c1)C1c3ccccc3C2c2ccncc21", "9,10-dihydro-9,10-[3,4]pyridinoanthracene"},
        {"pyridinoquinoline.smi", "c1ccc2c(c1)C1c3cnccc3C2c2cccnc21",
         "5,10-dihydro-10,5-[3,4]pyridinobenzo[g]quinoline"},

        // A substituted chain end of a composite link stands once enclosed, by "bis(" itself.
        {"disulfanediylbis.smi", "C1CCN(CC1)CC(C)(C)SSC(C)(C)CN1CCCCC1",
         "1,1'-(disulfanediylbis(2-methylpropane-2,1-diyl))dipiperidine"},
        // Unlike chain ends before ether oxygens: the first locant is the end at the centre.
        {"oxybispropanediyloxy.smi", "CC(Oc1ccccc1)COCC(C)Oc1ccccc1", "1,1'-(oxybis(propane-1,2-diyloxy))dibenzene"},
        // Alike chains about an ether oxygen or an amine nitrogen, multiplied in the link.
        {"oxybisethanediyl.smi", "CC(=O)NCCOCCNC(C)=O", "N,N'-(oxybis(ethane-2,1-diyl))diacetamide"},
        {"acetylazanediylbis.smi", "CC(=O)OCCN(CCOC(C)=O)C(C)=O", "(acetylazanediyl)bis(ethane-2,1-diyl) diacetate"},
        // The ester road's link of alike chains about an ether, cited with "bis" as on every road.
        {"oxybisethanediylester.smi", "ClC(=O)OCCOCCOC(Cl)=O", "oxybis(ethane-2,1-diyl) dicarbonochloridate"},
        {"cyclohexanediylsulfonamide.smi", "CS(=O)(=O)NC1CCC(CC1)CC1CCC(CC1)NS(C)(=O)=O",
         "N,N'-(methylenebis(cyclohexane-4,1-diyl))dimethanesulfonamide"},
        // The finder's ring assembly as the link of two alcohols, its "e" kept before "diyl".
        {"bidioxanediyldimethanol.smi", "OCC1COCOC1C1OCOCC1CO", "([4,4'-bi(1,3-dioxane)]-5,5'-diyl)dimethanol"},
        // Alike rings about a centre in the link, so that both ketones stand on units.
        {"phenylenebisoxy.smi", "CCC(Oc1ccccc1OCCOc1ccccc1OC(CC)C(C)=O)C(C)=O",
         "3,3'-(((ethane-1,2-diylbis(oxy))bis(2,1-phenylene))bis(oxy))di(pentan-2-one)"},
        // Three decyl groups are cited with "tris": "tridecyl" is one chain of thirteen carbons.
        {"trisdecyl.smi", "CCCCCCCCCC[SiH](CCCCCCCCCC)CCCCCCCCCC", "tris(decyl)silane"},
        // A prefix that begins with its own multiplier takes "bis": not "didisilanyl".
        {"bisdisilanyl.smi", "OC(=O)c1cc([SiH2][SiH3])cc([SiH2][SiH3])c1", "3,5-bis(disilanyl)benzoic acid"},

        // Three units on a composite link, named as a multiplied parent.
        {"orthoformate.smi", "c1ccc(cc1)OC(Oc1ccccc1)Oc1ccccc1", "1,1',1''-(methanetriyltris(oxy))tribenzene"},
        // Alike double bonds of the link, cited in its word at its own locants.
        {"alikelinkbonds.smi", "C(/C=C\\c1ccccc1)=C/c1ccccc1", "1,1'-((1Z,3Z)-buta-1,3-diene-1,4-diyl)dibenzene"},

        // A sulfonamide is senior to the aldehyde on its nitrogen's group, a formyl prefix there.
        {"formylsulfonamide.smi", "c1ccccc1S(=O)(=O)Nc1ccc(C=O)cc1", "N-(4-formylphenyl)benzenesulfonamide"},
        // Alike sulfonamides on one link, a group on each nitrogen inside the unit.
        {"linkedmethylsulfonamides.smi", "c1ccccc1S(=O)(=O)N(C)CCCN(C)S(=O)(=O)c1ccccc1",
         "N,N'-(propane-1,3-diyl)bis(N-methylbenzenesulfonamide)"},
        // A label on a retained acyl word's carbonyl carbon, its locant 1.
        {"acetyllabel.smi", "C[13C](=O)Cl", "acetyl-1-13C chloride"},
        // A second sulfonamide on the parent's ring through its nitrogen is a sulfonylamino prefix.
        {"sulfonylaminosulfonamide.smi", "CS(=O)(=O)Nc1ccc(cc1)S(N)(=O)=O",
         "4-((methanesulfonyl)amino)benzene-1-sulfonamide"},
        {"pyridylsulfamoyl.smi", "O=S(=O)(Nc1ccc(cc1)S(=O)(=O)Nc1ccccn1)c1cccnc1",
         "N-(4-((pyridin-2-yl)sulfamoyl)phenyl)pyridine-3-sulfonamide"},
        // Unlike N' groups of a dihydrazide, each with its hydrazide group's locant.
        {"unlikedihydrazide.smi", "O=C(NNC)CCC(=O)NNCC", "N'1-ethyl-N'4-methylbutanedihydrazide"},
        // Hydrazides with groups on both nitrogens (the drawing gives the C=N its descriptor) and
        // with an ylidene of an unsaturated ring.
        {"bothnitrogens.smi", "O=C(N(C)N=Cc1ccccc1)c1ccccc1", "(E)-N'-benzylidene-N-methylbenzohydrazide"},
        // Prefixes the acid cites without locants cite them beside an N-prefix.
        {"pentafluorosulfonamide.smi", "N#CNS(=O)(=O)c1c(F)c(F)c(F)c(F)c1F",
         "N-cyano-2,3,4,5,6-pentafluorobenzene-1-sulfonamide"},
        {"arylmethanesulfonamide.smi", "CNS(=O)(=O)Cc1ccc(NN=C(C)C)cc1",
         "N-methyl-1-(4-(2-(propan-2-ylidene)hydrazinyl)phenyl)methanesulfonamide"},
        {"dienylidene.smi", "CC(=O)NN=C1C=CC(=O)C=C1", "N'-(4-oxocyclohexa-2,5-dien-1-ylidene)acetohydrazide"},
        // A bis-hydrazone of alike hydrazides laid out: the parent's C=N in front, the prefix's in its word.
        {"bishydrazone.smi", "O=C(NN=Cc1ccc(C=NNC(=O)c2ccccc2)cc1)c1ccccc1",
         "(E)-N'-((4-((E)-(2-benzoylhydrazinylidene)methyl)phenyl)methylene)benzohydrazide"},

        // A polyol's esters named by the full assembly: the ring polyol's own prefixes take
        // their preferred words.
        {"polyolbenzyloxy.smi", "CC(=O)OC1COC(OCc2ccccc2)C(OC(C)=O)C1OC(C)=O",
         "2-(benzyloxy)oxane-3,4,5-triyl triacetate"},
        // Three free valences on benzene are the ring's own word, its prefix numbered after them.
        {"benzenetriyl.smi", "CC(=O)Oc1cc(Cl)c(OC(C)=O)cc1OC(C)=O", "5-chlorobenzene-1,2,4-triyl triacetate"},
        // Alike esters on two ring systems: the one holding more of them is the word in front.
        {"ringpolyolpart.smi", "CC(=O)Oc1ccc(C2CCc3cc(OC(C)=O)c(OC(C)=O)cc3C2)cc1",
         "6-(4-(acetyloxy)phenyl)-5,6,7,8-tetrahydronaphthalene-2,3-diyl diacetate"},
        // A sugar's esters: the ring's word covers all of its own, the one beside it a prefix,
        // labelled or not.
        {"sugarringpart.smi", "CC(=O)OCC1OC(Sc2cc(Cl)ccc2Cl)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-((2,5-dichlorophenyl)sulfanyl)oxane-3,4,5-triyl triacetate"},
        {"sugarringpartlabel.smi", "CC(=O)O[13CH2]C1OC(Sc2cc(Cl)ccc2Cl)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl-13C)-6-((2,5-dichlorophenyl)sulfanyl)oxane-3,4,5-triyl triacetate"},
        // Unlike ester words on an acid that tells its groups apart cite their locants; on one
        // whose symmetry exchanges them, none.
        {"locatedesterwords.smi", "CCOC(=O)CC(C)C(=O)OC", "4-ethyl 1-methyl 2-methylbutanedioate"},
        {"exchangedesterwords.smi", "CCOC(=O)c1ccccc1C(=O)OC1CCCCC1", "cyclohexyl ethyl phthalate"},
        {"ditertbutylester.smi", "CC(C)(C)OC(=O)C(CC(=O)OC)C(=O)OC(C)(C)C",
         "1,1-di-tert-butyl 2-methyl ethane-1,1,2-tricarboxylate"},
        // An ester whose acid holds descriptors: the flat name's words, the descriptors added.
        {"acidcentreester.smi", "CC(=O)[C@H](CCCCCCCCCCCC)C(=O)OCC", "ethyl (S)-2-acetyltetradecanoate"},
        // An open-chain polyol with no one word: one of its alike esters names it.
        {"etherpolyolester.smi", "CC(=O)OCCOCCOC(C)=O", "2-(2-(acetyloxy)ethoxy)ethyl acetate"},
        // An ester off the parent is a prefix of the parent's ester.
        {"esterprefixsulfonamide.smi", "CCOC(=O)C(NS(=O)(=O)c1ccccc1C(=O)OC)C(=O)OCC",
         "diethyl 2-((2-(methoxycarbonyl)benzene-1-sulfonyl)amino)propanedioate"},
        // An ester in another's alcohol part: the senior acid's ester names the molecule.
        {"nestedbenzoates.smi", "CCOC(=O)c1ccc(C(=O)COC(=O)c2ccccc2)cc1", "ethyl 4-(2-(benzoyloxy)ethanoyl)benzoate"},

        // Labelled atoms are cited by isotope descriptors from the parent's numbering.
        {"methanold3.smi", "[2H]C([2H])([2H])O", "methan-d3-ol"},
        {"pentane13c.smi", "CC[13CH2]CC", "pentane-3-13C"},

        // A thiourea with one nitrogen in a ring: the ring nitrogen's carbothioamide.
        {"ringthiourea.smi", "Brc1ccccc1NC(=S)N1CCC(C)CC1", "N-(2-bromophenyl)-4-methylpiperidine-1-carbothioamide"},
        // An acylthiourea: the amide with its thiourea as an N-carbamothioyl group.
        {"acylthiourea.smi", "S=C(NC(=O)c1ccccc1)Nc1ccccc1", "N-(phenylcarbamothioyl)benzamide"},
        // An acylurea: its urea the N-carbamoyl group, an italic-led group enclosed in it; alike
        // acids on both nitrogens one multiplied parent, unlike ones the first in order.
        {"acylurea.smi", "CC(=O)NC(=O)Nc1ccccc1C", "N-((o-tolyl)carbamoyl)acetamide"},
        {"diacetylurea.smi", "CC(=O)NC(=O)NC(C)=O", "N,N'-carbonyldiacetamide"},
        {"twoacetylurea.smi", "CC(C)N(C(=O)C)C(=O)N(C)C(=O)C", "N-(acetyl(isopropyl)carbamoyl)-N-methylacetamide"},
        // An ylidene carbon, the amide nitrogen's one group.
        {"ylideneamide.smi", "O=C(N=C1CCCCC1)C1=CC=CC=C1", "N-cyclohexylidenebenzamide"},
        // A hydroxy group on the amide nitrogen: its N-prefix, on the units of a multiplied parent too.
        {"hydroxamicunits.smi", "ONC(=O)COc1ccccc1OCC(=O)NO", "2,2'-(1,2-phenylenebis(oxy))bis(N-hydroxyacetamide)"},
        // Carbonates on the two sides of an amide: a carbonate, senior to the amide, names the
        // molecule, the other is its group's prefix.
        {"carbonatesbesideamide.smi", "CCCCCOC(=O)OC(C)CNC(=O)C(C)OC(=O)OCCCCC",
         "1-oxo-1-((2-(((pentyloxy)carbonyl)oxy)propyl)amino)propan-2-yl pentyl carbonate"},
        // A sulfonyl group on an amide nitrogen: the acyl prefix of its sulfonic acid, here inside
        // the prefix of the amide of the ring acid, which outranks the acetamide.
        {"acetylsulfamoylthiourea.smi", "CC(=O)NS(=O)(=O)c1ccc(NC(=S)NC(=O)C2CCCCC2)cc1",
         "N-((4-(acetylsulfamoyl)phenyl)carbamothioyl)cyclohexanecarboxamide"},
        // A descriptor with its locant inside its group's marks.
        {"ureidocarbonyl.smi", "C[C@@H](NC(=O)NC(=O)N1c2ccccc2C[C@H]1C(N)=O)c1cccc2ccccc12",
         "(S)-1-((((R)-1-(naphthalen-1-yl)ethyl)carbamoyl)carbamoyl)indoline-2-carboxamide"},
        // A lactam on a thiourea's group: an oxo prefix of its ring.
        {"lactamthiourea.smi", "S=C(NCCN1CCCC1=O)Nc1ccccc1", "1-(2-(2-oxopyrrolidin-1-yl)ethyl)-3-phenylthiourea"},
        // Several urea-type centres: alike isothioureas and carbonohydrazides on a named link are
        // multiplied; semicarbazones whose link has no such name, and guanidines beside a
        // guanidine, stand on one centre with the others as its prefixes.
        {"alikeisothioureas.smi", "CN=C(NC)SCC(O)CSC(=NC)NC",
         "(3E,3'E)-2,2'-(2-hydroxypropane-1,3-diyl)bis(1,3-dimethylisothiourea)"},
        {"alikecarbonohydrazides.smi", "NNC(=S)NN=CCCC=NNC(=S)NN",
         "(1E,1'E)-1,1'-(butane-1,4-diylidene)bis(thiocarbonohydrazide)"},
        {"ketonesemicarbazones.smi", "NC(=O)NN=Cc1ccc(CC(=O)Cc2ccc(C=NNC(N)=O)cc2)cc1",
         "(E)-1-((4-(3-(4-((E)-(2-carbamoylhydrazinylidene)methyl)phenyl)-2-oxopropyl)phenyl)methylene)"
         "semicarbazide"},
        {"twobiguanides.smi", "N=C(N)NC(=N)NC1CCCCC1NC(=N)NC(=N)N",
         "1-carbamimidoyl-3-(2-((N-carbamimidoylcarbamimidoyl)amino)cyclohexyl)guanidine"},
        // Guanidines on the hydrazones of one link are multiplied, the drawn C=N descriptors in front.
        {"bisguanylhydrazone.smi", "CC(=NNC(N)=N)C=NNC(N)=N",
         "(E,E)-1,1'-(propane-1,2-diylidenebis(azanylylidene))diguanidine"},
        // An imine on a urea's group is its prefix; alike thioureas on double bonds to one link
        // are multiplied, their drawn C=N descriptors at the units' locants.
        {"schiffbaseurea.smi", "NC(=O)Nc1ccc(C=Nc2ccccc2O)cc1", "(E)-(4-(((2-hydroxyphenyl)imino)methyl)phenyl)urea"},
        {"acylthioureaunits.smi", "NC(=S)NC(=S)N=Cc1ccc(-c2ccc(C=NC(=S)NC(N)=S)cc2)cc1",
         "(1E,1'E)-1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(methanylylidene))bis(3-carbamothioylthiourea)"},
        // An ester outranks the urea family: a semicarbazone or thiosemicarbazone beside a
        // thioester or a phosphate ester is a prefix of the ester's group.
        {"thioestersemicarbazone.smi", "CC(=O)Sc1ccc(C=NNC(N)=O)cc1",
         "S-(4-((E)-(2-carbamoylhydrazinylidene)methyl)phenyl) ethanethioate"},
        {"phosphatethiosemicarbazones.smi", "CC(=NNC(N)=S)c1ccc(OP(=O)(O)Oc2ccc(C(C)=NNC(N)=S)cc2)cc1",
         "bis(4-((E)-1-(2-carbamothioylhydrazinylidene)ethyl)phenyl) hydrogen phosphate"},
        // A guanidine on a sulfonamide's nitrogen is its carbamimidoyl prefix, two groups on its
        // far nitrogen; alike sulfonamides or amides on one centre are multiplied through it.
        {"sulfonylguanidine.smi", "CN(C)C(=N)NS(=O)(=O)c1cccc(N)c1",
         "3-amino-N-(N,N-dimethylcarbamimidoyl)benzene-1-sulfonamide"},
        {"disulfonylguanidine.smi", "CS(=O)(=O)NC(=N)NS(C)(=O)=O", "N,N'-carbonimidoyldimethanesulfonamide"},
        {"dibenzoylurea.smi", "O=C(NC(=O)NC(=O)c1ccccc1)c1ccccc1", "N,N'-carbonyldibenzamide"},
        // A polyol's free xanthic acids.
        {"xanthicacids.smi", "S=C(S)Oc1cc(OC(=S)S)cc(OC(=S)S)c1",
         "benzene-1,3,5-triyl tris(S-hydrogen carbonodithioate)"},
        // A ring's thioxo group on an isothiourea's S-group.
        {"thioxoisothiourea.smi", "N=C(N)SC1CCC(=S)CC1", "2-(4-thioxocyclohexyl)isothiourea"},
        // A ring name led by its hydro prefixes, after the N-group's hyphen.
        {"hydroringurea.smi", "O=C(NCc1ccccc1)N1CC=CC1", "N-benzyl-2,5-dihydro-1H-pyrrole-1-carboxamide"},
        // A carbamoyl prefix whose group is a heteroring, beside the senior acid.
        {"pyridylcarbamoyl.smi", "OC(=O)C1CCCCC1C(=O)Nc1ccc(C)cn1",
         "2-((5-methylpyridin-2-yl)carbamoyl)cyclohexane-1-carboxylic acid"},
        // A ring nitrogen's carbothioamide on the amino group of an ester's acid: its amido prefix.
        {"ringamido.smi", "COC(=O)c1ccccc1NC(=S)N1CCCCC1", "methyl 2-(piperidine-1-carbothioamido)benzoate"},

        // An amidoxime is the amidine whose imino nitrogen carries the hydroxy group; the drawing
        // fixes its C=N.
        {"amidoxime.smi", "NC(=NO)c1ccc(F)cc1", "(Z)-4-fluoro-N'-hydroxybenzene-1-carboximidamide"},
        // A ring sulfone in a substituent: oxo prefixes and the sulfur's bonding number (the
        // caption's "l" is the Symbol font's lambda).
        {"sulfolanylamide.smi", "CC(=O)NC1CCS(=O)(=O)C1", "N-(1,1-dioxo-1l6-thiolan-3-yl)acetamide"},
        // A sultone between multiplied phenols: its oxo prefixes stand in the link's word.
        {"phenolred.smi", "Oc1ccc(cc1)C1(OS(=O)(=O)c2ccccc12)c1ccc(O)cc1",
         "4,4'-(1,1-dioxo-3H-1l6-benzo[c][1,2]oxathiole-3,3-diyl)diphenol"},
        // A ring N-oxide beside another ring nitrogen: the locant the substituents leave it.
        {"benzofuroxan.smi", "Cc1ccc2no[n+]([O-])c2c1", "5-methylbenzo[c][1,2,5]oxadiazole 3-oxide"},
        // The oxide term follows an acid's class word.
        {"furazanacid.smi", "[n+]1(onc(c1C(=O)N)C(=O)O)[O-]", "4-carbamoyl-1,2,5-oxadiazole-3-carboxylic acid 5-oxide"},
        // A ring sulfone beside a plain ring sulfur: the locant the substituent leaves it.
        {"dithianedioxide.smi", "CC1CS(=O)(=O)CCS1", "2-methyl-1,4-dithiane 4,4-dioxide"},

        // A fused ring thione beside a ring ketone is a thioxo prefix on the hydro parent.
        {"thioxoquinazolinone.smi", "S=C2N(C(=O)c1c(cccc1)N2)CCC(OCC)OCC",
         "3-(3,3-diethoxypropyl)-2-thioxo-2,3-dihydroquinazolin-4(1H)-one"},
        // Oxo prefixes on a ring with two places for indicated hydrogen: the numbering rules choose.
        {"oxopyrazolyl.smi", "N1(N(C(=O)C(=C1C)NC(=O)c2cnccc2)c3ccccc3)C",
         "N-(1,5-dimethyl-3-oxo-2-phenyl-2,3-dihydro-1H-pyrazol-4-yl)pyridine-3-carboxamide"},
        // Ring ketones of a bridged fused parent, by the suffix and as oxo prefixes; by the suffix
        // a ketone's place takes the indicated hydrogen and the other ketone cites added hydrogen.
        {"methanoisoindoledione.smi", "c1ccccc1N4C(=O)C2C(C3CC2C=C3)C4=O",
         "2-phenyl-3a,4,7,7a-tetrahydro-1H-4,7-methanoisoindole-1,3(2H)-dione"},
        {"methanocyclononafurandione.smi", "O=C1OC(=O)C2=C1CC(O)C1CCCC2C1O",
         "9,11-dihydroxy-5,6,7,8,9,10-hexahydro-1H-4,8-methanocyclonona[c]furan-1,3(4H)-dione"},
        {"methanoisoindolyl.smi", "OC(=O)CN4C(=O)C2C(C3CC2C=C3)C4=O",
         "2-(1,3-dioxo-2,3,3a,4,7,7a-hexahydro-1H-4,7-methanoisoindol-2-yl)ethanoic acid"},
        // A fused parent with a ring ylidene substituent.
        {"ringylidene.smi", "O=C1c2ccccc2SC1=C1CCCC1", "2-cyclopentylidene-1-benzothiophen-3(2H)-one"},
        // One ring ketone of a bridged fused parent takes its indicated hydrogen.
        {"methanobenzoxadiazocinone.smi", "Brc1cc2c(cc1)OC3(N(C(=O)NC2C3)CCc4ccccc4)C",
         "8-bromo-2-methyl-3-(2-phenylethyl)-2,3,5,6-tetrahydro-4H-2,6-methanobenzo[g][1,3,5]oxadiazocin-4-one"},

        // A sulfonyl on a ring nitrogen beside a senior acid: the ring's group before "sulfonyl".
        {"piperidinylsulfonyl.smi", "OC(=O)COc1ccc(cc1)S(=O)(=O)N1CCCCC1",
         "2-(4-((piperidin-1-yl)sulfonyl)phenoxy)ethanoic acid"},
        // A hydrazide beside a senior ester: its acyl group on a hydrazinylidene prefix, the C=N as
        // laid out.
        {"acylhydrazinylidene.smi", "CCOC(=O)C(C)=NNC(=O)c1ccc(O)cc1",
         "ethyl (E)-2-(2-(4-hydroxybenzoyl)hydrazinylidene)propanoate"},
        // A hydrazide's carbonyl on a ring beside a senior amide: a hydrazine-1-carbonyl prefix.
        {"hydrazinecarbonyl.smi", "COc1ccc(cc1)C(=O)NNC(=O)c1ccc(NC(=O)c2ccccc2)cc1",
         "N-(4-(2-(4-methoxybenzoyl)hydrazine-1-carbonyl)phenyl)benzamide"},
        // An N-substituted ring on a sulfamoyl nitrogen beside a senior amide.
        {"pyrazolylsulfamoyl.smi", "CC(=O)Nc1ccc(cc1Cl)S(=O)(=O)Nc1cc(C)nn1C",
         "N-(2-chloro-4-((1,3-dimethyl-1H-pyrazol-5-yl)sulfamoyl)phenyl)acetamide"},
        // A hydroxy group on a sulfamoyl nitrogen's group beside a senior ester.
        {"hydroxysulfamoyl.smi", "COC(=O)c1ccccc1S(=O)(=O)NC(CO)c1ccccc1",
         "methyl 2-((2-hydroxy-1-phenylethyl)sulfamoyl)benzoate"},
        // An NH with a carbon group on a ring nitrogen: the ring's amine with an N-group.
        {"triazolylamine.smi", "CCOc1ccc(CNn2cnnc2)cc1", "N-(4-ethoxybenzyl)-4H-1,2,4-triazol-4-amine"},
        // A diacyl hydrazine of a ring and a chain acid: the ring acid's hydrazide, N'-acyl.
        {"acylhydrazide.smi", "O=C(CN1CCOCC1)NNC(=O)c1cccs1", "N'-(2-morpholinoethanoyl)thiophene-2-carbohydrazide"},
        // An amide beside an ester whose NH sits on a ring nitrogen: the ester's amino prefix.
        {"ringnitrogenamino.smi", "N2(C(=O)c1c(cccc1)C2=O)NC(=O)CCC(=O)OC",
         "methyl 4-((1,3-dioxoisoindolin-2-yl)amino)-4-oxobutanoate"},
        // An acyl group on a hydroxamic acid's oxygen: the amide's acyloxy N-prefix.
        {"benzoyloxyamide.smi", "Clc1c(c(ccc1)Cl)-c2noc(c2C(=O)ONC(=O)c3ccccc3)C",
         "N-((3-(2,6-dichlorophenyl)-5-methylisoxazole-4-carbonyl)oxy)benzamide"},

        // A fused system on chromene keeps its hydro prefixes: "chromane" is chromene's own name.
        {"benzochromene.smi", "N#CC1(C3C(OC(C1(OC)OC)(C)C)c2c(cccc2)C(=O)C3)C#N",
         "3,3-dimethoxy-2,2-dimethyl-6-oxo-3,4,4a,5,6,10b-hexahydro-2H-benzo[h]chromene-4,4-dicarbonitrile"},

        // A chain sulfonamide whose nitrogen's group holds a sulfide named by the full assembly.
        {"chainsulfonamide.smi", "CCS(=O)(=O)NCCSCc1ccccc1", "N-(2-(benzylsulfanyl)ethyl)ethanesulfonamide"},
        // A ring amine on the sulfonamide's nitrogen is its N-group.
        {"morpholinosulfonamide.smi", "Brc1c(sc(c1)Cl)S(=O)(=O)NN2CCOCC2",
         "3-bromo-5-chloro-N-morpholinothiophene-2-sulfonamide"},
        // A sulfamoyl group on the ring nitrogen of a carboxamide's parent is its prefix.
        {"ringsulfamoyl.smi", "S(=O)(=O)(N1CCC(CC1)C(=O)NCc2cc(ccc2)OC)N3CCCCC3",
         "N-(3-methoxybenzyl)-1-((piperidin-1-yl)sulfonyl)piperidine-4-carboxamide"},
        // A sulfonyl group on a carbohydrazide's outer nitrogen is an acyl prefix there.
        {"sulfonylhydrazide.smi", "Clc1ccc(cc1)S(=O)(=O)NNC(=O)c2nccnc2N",
         "3-amino-N'-(4-chlorobenzene-1-sulfonyl)pyrazine-2-carbohydrazide"},
        // A sulfonyl prefix holding a ring nitrogen: the ring's yl group before "sulfonyl".
        {"ringnitrogensulfonyl.smi", "S(=O)(=O)(N1CCC(CC1)C)c2ccc(cc2)NS(=O)(=O)C",
         "N-(4-((4-methylpiperidin-1-yl)sulfonyl)phenyl)methanesulfonamide"},
        // An ylidene on a sulfonamide's nitrogen takes its N-locant.
        {"sulfonylimine.smi", "Fc1ccc(cc1)S(=O)(=O)N=C2C=CC(=O)C=C2",
         "4-fluoro-N-(4-oxocyclohexa-2,5-dien-1-ylidene)benzene-1-sulfonamide"},
        // Esters of a polyacid on alike parents: the assembly's parent, the other ester its prefix.
        {"cyanoesters.smi", "S(CC(=O)OC)c1c(ccc(c1)SCC(=O)OC)C#N",
         "methyl 2-((2-cyano-5-((2-methoxy-2-oxoethyl)sulfanyl)phenyl)sulfanyl)ethanoate"},
        // A methanesulfonamide's halogens cite their carbon's locant beside the N-group.
        {"triflamide.smi", "FC(F)(F)S(=O)(=O)Nc1ccccc1", "1,1,1-trifluoro-N-phenylmethanesulfonamide"},
        // Alike amides whose C=C take their geometry from the program's drawing are one multiplied
        // parent, each unit's groups on the parent.
        {"flatdiamide.smi", "NC(=O)C=Cc1ccc(C=CC(N)=O)cc1", "(2E,2'E)-3,3'-(1,4-phenylene)di(prop-2-enamide)"},
        {"flatdihydrazide.smi", "O=C(NN)C=Cc1ccc(C=CC(=O)NN)cc1",
         "(2E,2'E)-3,3'-(1,4-phenylene)di(prop-2-enohydrazide)"},
        // An alkoxy group on a sulfonamide's nitrogen.
        {"alkoxysulfonamide.smi", "S(=O)(=O)(NOCc1ccc(cc1)OC)c2ccc(cc2)OC",
         "4-methoxy-N-((4-methoxybenzyl)oxy)benzene-1-sulfonamide"},
        // Carboxamides beside lactones, which are ketones of their rings (a depsipeptide pair).
        {"lactoneamide.smi",
         "CC(C)[CH]1NC(=O)[CH](NC(=O)C2=C3N=C4C(=C(C)C(=O)C(=C4C(=O)N[CH]5[CH](C)OC(=O)[CH](C(C)C)N(C)C(=O)CN(C)"
         "C(=O)[CH]6CCCN6C(=O)[CH](NC5=O)C(C)C)N)OC3=C(C)C=C2)[CH](C)OC(=O)[CH](C(C)C)N(C)C(=O)CN(C)C(=O)"
         "[CH]7CCCN7C1=O",
         "2-amino-N1,N9-bis(6,13-diisopropyl-2,5,9-trimethyl-1,4,7,11,14-pentaoxohexadecahydro-1H-pyrrolo[2,1-i]"
         "[1]oxa[4,7,10,13]tetraazacyclohexadecin-10-yl)-4,6-dimethyl-3-oxo-3H-phenoxazine-1,9-dicarboxamide"},
        // A carboxamide beside a thiadiazole's ring sulfur, which makes no thio acid.
        {"thiadiazolylamide.smi", "Clc1ccc(Oc2ccc(cc2C#N)S(=O)(=O)Nc3ncns3)c(c1)c4cccc(c4)C(=O)NC5CC5",
         "5'-chloro-2'-(2-cyano-4-((1,2,4-thiadiazol-5-yl)sulfamoyl)phenoxy)-N-cyclopropyl-[1,1'-biphenyl]-3-"
         "carboxamide"},

        // A hydrazone of a ring ylidene with a ring centre: the far C=N in the hydrazinylidene word.
        {"ringhydrazone.smi", "O=C(O)C[C@H]1S/C(=N\\N=C\\c2ccccc2F)NC1=O",
         "2-((R,Z)-2-((E)-2-(2-fluorobenzylidene)hydrazinylidene)-4-oxothiazolidin-5-yl)ethanoic acid"},
        // An acyl hydrazone whose acid cites its C=C in front: the C=N in the N' group's word.
        {"acylhydrazonestereo.smi", "O=C(/C=C\\c1ccccc1)N/N=C\\c1c[nH]c2ccccc12",
         "(Z)-N'-((Z)-(1H-indol-3-yl)methylene)-3-phenylprop-2-enohydrazide"},
        // A urea on a ring nitrogen with two ring centres: their marker in front.
        {"ringurea.smi", "C[C@@H]1CN(C(=O)Nc2ccc(Cl)cc2)C[C@H](C)O1",
         "(2R,6S)-N-(4-chlorophenyl)-2,6-dimethylmorpholine-4-carboxamide"},
        // A urea's substituted benzyl group in its alphabetical place, after the adamantyl group.
        {"benzylurea.smi", "FC(F)(F)c1ccccc1CNC(=O)NC12CC3CC(CC(C3)C1)C2",
         "1-(adamantan-1-yl)-3-(2-(trifluoromethyl)benzyl)urea"},
        // Groups on the nitrogens of a diamine and a diimine: superscript N-locants (the drawn
        // diimine has its double-bond configurations).
        {"diaminelocants.smi", "NCCNCCN", "N1-(2-aminoethyl)ethane-1,2-diamine"},
        {"diiminelocants.smi", "CC(=Nc1ccccc1)C(C)=Nc1ccccc1", "(2E,3E)-N2,N3-diphenylbutane-2,3-diimine"},
        // A carbazate's hydrazone with a C=C of its ylidene group: the C=N before the hydrazine.
        {"carbazatestereo.smi", "CCOC(=O)N/N=C\\C=C\\c1ccco1",
         "ethyl (Z)-2-((E)-3-(furan-2-yl)prop-2-en-1-ylidene)hydrazine-1-carboxylate"},

        // Unlike ester words on an acid with a centre that tells its groups apart: their O-locants.
        {"stereolocatedesters.smi", "CCOC(=O)C1=C(C)OC(N)=C(C(=O)OC)[C@H]1c1ccc(Cl)cc1",
         "5-ethyl 3-methyl (S)-2-amino-4-(4-chlorophenyl)-6-methyl-4H-pyran-3,5-dicarboxylate"},

        // An amide on a ring assembly's primed ring keeps its plain N-locant.
        {"biisoxazoleamide.smi", "FC(F)(F)c1ccc(cc1)NC(=O)c2c(noc2-c3noc(c3)C)C",
         "3',5-dimethyl-N-(4-(trifluoromethyl)phenyl)-[3,5'-biisoxazole]-4'-carboxamide"},
        // Amides on several parents: the senior parent's names the molecule, the other is its
        // acylamino prefix.
        {"amidesonparents.smi", "Clc1ncccc1C(=O)Nc2ccc(cc2)NC(=O)c3occc3",
         "2-chloro-N-(4-(furan-2-carboxamido)phenyl)pyridine-3-carboxamide"},
        // An acyl group on a carbamate's nitrogen is its prefix.
        {"acylcarbamate.smi", "N(C(=O)OCC)C(=O)c1nc2c(cc1)cccc2", "ethyl (quinoline-2-carbonyl)carbamate"},
        // An oxime as the ester's alcohol part is its ylideneamino word.
        {"oximeester.smi", "N(=C1CCCCC1)OC(=O)c1ccccc1", "cyclohexylideneamino benzoate"},
        // An acyl group on a hydrazinecarboxylate's other nitrogen is its prefix.
        {"acylhydrazinecarboxylate.smi", "CCOC(=O)NNC(=O)C", "ethyl 2-acetylhydrazine-1-carboxylate"},

        // Two carboxamide groups on one ring atom: their nitrogens are told apart by a prime.
        {"geminaldicarboxamide.smi", "O=C(Nc1ccccc1)C1(CC1)C(=O)NC",
         "N-methyl-N'-phenylcyclopropane-1,1-dicarboxamide"},

        // A ring carboxamide whose ring holds an acyl group on its other nitrogen: the acyl
        // group is a prefix of the ring, cited with the amide nitrogen's groups.
        {"acylpiperazinecarboxamide.smi", "Clc1cc(c(cc1)C)NC(=O)N2CCN(CC2)C(=O)C",
         "4-acetyl-N-(5-chloro-2-methylphenyl)piperazine-1-carboxamide"},
        // A formamidine with groups on both nitrogens: N and N' prefixes in one order, the C=N
        // as laid out.
        {"dimethylformamidine.smi", "Fc1ccc(cc1)Oc2ncc(cc2)N=CN(C)C",
         "(E)-N'-(6-(4-fluorophenoxy)pyridin-3-yl)-N,N-dimethylmethanimidamide"},
        // A diacyl hydrazine whose hydrazide parent holds prefixes: the N'-acyl group among them.
        {"chlorodiacylhydrazine.smi", "Clc1ncc(cc1)C(=O)NNC(=O)c2occc2",
         "6-chloro-N'-(furan-2-carbonyl)pyridine-3-carbohydrazide"},
        // A formamidine beside a senior ester: its imino nitrogen's amino prefix, the C=N as laid out.
        {"formamidineprefix.smi", "CCOC(=O)c1ccc(N=CN(C)C)cc1",
         "ethyl (E)-4-(((dimethylamino)methylene)amino)benzoate"},
        // An ether on a carbamoyl nitrogen's group beside a free acid is that group's prefix.
        {"methoxyphenylcarbamoyl.smi", "COc1ccccc1NC(=O)c2ccccc2C(=O)O", "2-((2-methoxyphenyl)carbamoyl)benzoic acid"},
        // A ring carboxamide whose ring is a cyclic urea: the ring's oxo prefix.
        {"oxoimidazolidinecarboxamide.smi", "Clc1cc(ccc1)NC(=O)N2CCNC2=O",
         "N-(3-chlorophenyl)-2-oxoimidazolidine-1-carboxamide"},
        // A ring carboxylate whose ring holds groups: its amine copy, or its substituent copy
        // where a group there outranks the amine.
        {"ringcarboxylatearyl.smi", "N1(CCN(CC1)C(=O)OCC)c2nc3c(cc2)cccc3",
         "ethyl 4-(quinolin-2-yl)piperazine-1-carboxylate"},
        {"ringcarboxylateketone.smi", "N1(CCN(CC1)C(=O)OCC)CCC(=O)c2ccc(cc2)OCC",
         "ethyl 4-(3-(4-ethoxyphenyl)-3-oxopropyl)piperazine-1-carboxylate"},
        // A sulfanyl group inside the arenesulfonamide's N-group.
        {"sulfanylnitrogengroup.smi", "Clc1c(ccc(c1)S(=O)(=O)Nc2n[nH]c(n2)SC)Cl",
         "3,4-dichloro-N-(5-(methylsulfanyl)-1H-1,2,4-triazol-3-yl)benzene-1-sulfonamide"},
        // A ring sulfone of a benzo name: the bonding number in the name's own locant's place
        // (the caption's text holds the "l" its Symbol face draws as lambda).
        {"benzothiophenedioxide.smi", "s1(c2c(c(c1)C(=O)O)cccc2)(=O)=O",
         "1,1-dioxo-1l6-benzothiophene-3-carboxylic acid"},
        // A sulfuric diamide whose nitrogen's group holds an ether.
        {"sulfuricdiamide.smi", "S(=O)(=O)(N(C)C)Nc1c(cccc1)OCC", "N'-(2-ethoxyphenyl)-N,N-dimethylsulfuric diamide"},

        // A seven-ring component with its heteroatoms stated before the stem, a third fused onto it.
        {"triazolothiadiazepinoquinoline.smi", "S2c1n(cnn1)N=Cc3c2nc4c(c3)cccc4C",
         "11-methyl-[1,2,4]triazolo[3',4':2,3][1,3,4]thiadiazepino[7,6-b]quinoline"},
        // A bridge of three ends across a fused system.
        {"polyvalentbridge.smi", "OC4C2C1C(CC3C1CC2C3C4)O",
         "octahydro-2,4,1-(epipropane[1,1,3]triyl)pentalene-5,8-diol"},
        // A heteromonocycle of thirteen atoms as a fusion component.
        {"oxacyclotridecine.smi", "O2C(CCC/C=C/C1C(CC(C1)O)C(/C=C/C2=O)O)C",
         "(2E,10E)-1,13-dihydroxy-6-methyl-1,6,7,8,9,11a,12,13,14,14a-decahydro-4H-cyclopenta[f][1]oxacyclotridecin-4-"
         "one"},
        // Skeletal replacement prefixes on a peri-fused name.
        {"dioxaazacyclopentaazulene.smi", "N31C2(C(OC1=O)(CCC2C(OCC3)(C)C)C)C",
         "2a,2a1,5,5-tetramethyloctahydro-1H-2,6-dioxa-8a-azacyclopenta[cd]azulen-1-one"},

        // A spiro union of a fused system and a monocycle, the later component primed.
        {"spirooxindole.smi", "Ic1cc2c(cc1)NC(=O)C32OCCO3", "5'-iodospiro[[1,3]dioxolane-2,3'-indolin]-2'-one"},
        {"spirotetralin.smi", "N#CC3C1(CCCCC1)Cc2c(cccc2)C3=O",
         "4'-oxo-3',4'-dihydro-1'H-spiro[cyclohexane-1,2'-naphthalene]-3'-carbonitrile"},
        {"spiroxanthene.smi", "CC(=O)OC1=CC2=C(C=C1)C3(OC(=O)C4=C3C=CC=C4)C5=C(O2)C=C(OC(C)=O)C=C5",
         "3-oxo-3H-spiro[[2]benzofuran-1,9'-xanthene]-3',6'-diyl diacetate"},
        // Spiro unions with a von Baeyer component: each component named alone, the union's own
        // ene ending, three components in a chain.
        {"spirobicycloheptene.smi", "C1CCC2(CC1)CC1CC2C=C1", "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-5-ene"},
        {"dispirocamphor.smi", "CC1(C)C2CCC1(C)C1(SS1)C21CCCC1",
         "4',7',7'-trimethyldispiro[cyclopentane-1,2'-bicyclo[2.2.1]heptane-3',3''-dithiirane]"},
        // A mancude fused component named by its own name, the union's ending citing the others'
        // double bonds; and one at the end of a chain of three.
        {"spirofluorenene.smi", "C1=CC2(CC1)c1ccccc1-c1ccccc21", "spiro[cyclopentane-1,9'-fluoren]-2-ene"},
        // A partly hydrogenated heteromonocycle by its mancude name, the union citing its hydrogen.
        {"spiroisoxazoline.smi", "CC1=NOC2(C1)c1ccccc1-c1ccccc12", "3'-methyl-4'H-spiro[fluorene-9,5'-isoxazole]"},
        // A doubled nitrile on a hydro position of the fused component after the ene ending.
        {"spiroindenedinitrile.smi", "N#CC1(C#N)CC2(CC=CC2)c2ccccc21",
         "2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarbonitrile"},
        {"dispirofluorene.smi", "C1CC2(CC1)CCC1(CC2)c2ccccc2-c2ccccc21",
         "dispiro[cyclopentane-1,1'-cyclohexane-4',9''-fluorene]"},
        {"spirobiindane.smi", "C1Cc2ccccc2C11CCc2ccccc12", "2,2',3,3'-tetrahydro-1,1'-spirobi[indene]"},
        // A block named indoline or chromane, as outside a union, beside an unsaturated ring or
        // its like at another position.
        {"spiroindolinene.smi", "O=C1Nc2ccccc2C11CC=CC1", "spiro[cyclopentane-1,3'-indolin]-3-en-2'-one"},
        {"spirobiindolinone.smi", "O=C1Nc2ccccc2C11Cc2ccccc2N1", "2,3'-spirobi[indolin]-2'-one"},
        // A [1,3]dioxole by its mancude name in a chain of three components.
        {"dispirodioxole.smi", "C1=COC2(O1)CCC1(CC2)C=Cc2ccccc12",
         "dispiro[[1,3]dioxole-2,1'-cyclohexane-4',1''-indene]"},
        // Beside it, two ketones with the union's indicated and added hydrogen.
        {"spirodioxoleisoquinolinedione.smi", "O=C1NC(=O)C2(OC=CO2)c2ccccc21",
         "1'H-spiro[[1,3]dioxole-2,4'-isoquinoline]-1',3'(2'H)-dione"},
        // A component's ketone whose added hydrogen the union's numbering places, cited with the
        // suffix, beside a von Baeyer system.
        {"spirobicycloindenone.smi", "O=C1CC2(CC3CCC2C3)c2ccccc12",
         "spiro[bicyclo[2.2.1]heptane-2,1'-inden]-3'(2'H)-one"},
        // A hydrogenated fused component whose spiro atom leaves two positions without a double
        // bond: two indicated hydrogens, the second at the lowest locant its positions allow (the
        // fusion position 4a'), four hydro prefixes.
        {"spiropyranodioxine.smi", "C1CCOC12COC3OCCCC3O2",
         "6',7',8',8a'-tetrahydro-3'H,4a'H-spiro[oxolane-2,2'-pyrano[2,3-b][1,4]dioxine]"},
        // A fused component holding two spiro atoms, the middle of a chain of three.
        {"dispiroanthracene.smi", "C1CCC2(CC1)c1ccccc1C1(CCCC1)c1ccccc21",
         "dispiro[cyclohexane-1,9'-anthracene-10',1''-cyclopentane]"},
        // A fused component's CH2 between two ring oxygens is the union's indicated hydrogen, as
        // the fused system alone cites it.
        {"spiroindenodioxole.smi", "C1CC2(C1)CCc1cc3OCOc3cc12",
         "6',7'-dihydro-2'H-spiro[cyclobutane-1,5'-indeno[5,6-d][1,3]dioxole]"},
        // Two groups bonded singly to a component's position without hydrogen take the hydrogen
        // of the lowest indicated hydrogen and the hydro prefixes, as in the fused system alone.
        {"spirotetralindiol.smi", "C1CCCCC12CCC(O)(O)c3ccccc23",
         "3',4'-dihydro-2'H-spiro[cyclohexane-1,1'-naphthalene]-4',4'-diol"},
        // A ring cation's union: the uncharged ring is the component, the cation the suffix.
        {"spiroindolium.smi", "CC1=[N+](C)c2ccccc2C12CC=CC2.[I-]",
         "1',2'-dimethylspiro[cyclopentane-1,3'-indol]-3-en-1'-ium iodide"},
        // Two ketones beside the spiro atom of a block whose mancude form it leaves two more
        // positions without a double bond: their indicated hydrogen is cited.
        {"spirophenalenedione.smi", "C1CCC2(C1)C(=O)c1cccc3cccc(C2=O)c13",
         "1'H,3'H-spiro[cyclopentane-1,2'-phenalene]-1',3'-dione"},

        // A hydrazone of a hydrazide whose ylidene group has a C=C of its own: both descriptors
        // in the group's marker; alike ylidene groups of a dihydrazide, each with its C=N's.
        {"ylidenemarker.smi", "CC[C@H](Nc1cccc2ccccc12)C(=O)N/N=C(C)/C=C\\c1ccccc1",
         "(S)-2-((naphthalen-1-yl)amino)-N'-((2E,3Z)-4-phenylbut-3-en-2-ylidene)butanohydrazide"},
        {"dihydrazidehydrazones.smi", "O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C\\c2ccccc2)n1",
         "N'2,N'6-bis((Z)-benzylidene)pyridine-2,6-dicarbohydrazide"},
        // A dicarbaldehyde's oximes, alike, cite their letters without locants.
        {"dioxime.smi", "Cc1cc(/C=N/O)c(O)c(/C=N/O)c1", "(E,E)-2-hydroxy-5-methylbenzene-1,3-dicarbaldehyde dioxime"},
        // Multiplied units that keep carbonyl groups beside their oximes cite the oximes' locants.
        {"unitdioxime.smi", "O=C(/C=N/O)c1ccc2c(c1)Oc1cc(C(=O)/C=N/O)ccc1C21OC(=O)c2ccccc21",
         "(1E,1'E)-2,2'-(3-oxo-3H-spiro[[2]benzofuran-1,9'-xanthene]-3',6'-diyl)bis(2-oxoethanal) 1,1'-dioxime"},
        // Alike units that the carbonyl copy's assembly would name apart keep the multiplied name.
        {"ketounitdioxime.smi", "C/C(=N\\O)C(=O)c1ccc(C(=O)/C(C)=N/O)cc1",
         "(2E,2'E)-1,1'-(1,4-phenylene)di(propane-1,2-dione) 2,2'-dioxime"},
        // Alike amidrazones on one link: the second unit's amino nitrogen is N''.
        {"unitamidrazones.smi", "C/C(=N\\Nc1ccccc1)Nc1ccc(N/C(C)=N/Nc2ccccc2)cc1",
         "N,N''-(1,4-phenylene)bis((E)-N'-phenylethanehydrazonamide)"},
        // An imidic ester outranks the aldehyde of its alcohol part.
        {"imidateoxoethyl.smi", "N=C(OCC=O)c1ccccc1", "2-oxoethyl benzenecarboximidate"},
        // A ring carboxylate whose ring has two centres: their marker before the ring's word.
        {"ringcarboxylatestereo.smi", "CCOC(=O)N1C=C[C@]2(C)C=C[C@H](C)C(=O)N12",
         "ethyl (3aS,6S)-3a,6-dimethyl-7-oxo-1,3a,6,7-tetrahydropyrazolo[1,5-a]pyridine-1-carboxylate"},
        // A ring carbothioamide whose ring has two centres: their marker in front of the name.
        {"ringcarbothioamidestereo.smi", "COc1ccc(OC)c(NC(=S)N2C[C@H]3C[C@H](C2)c2cccc(=O)n2C3)c1",
         "(1R,5S)-N-(2,5-dimethoxyphenyl)-8-oxo-1,3,4,5,6,8-hexahydro-2H-1,5-methanopyrido[1,2-a][1,5]diazocine-3-"
         "carbothioamide"},
        // An interior atom's descriptor at its superscript locant.
        {"interiorcentre.smi", "COc1cccc2c1N[C@@H]1C(C)(C)C=C3C(C)(C)CC[C@H]2[C@]31C",
         "(3a1R,5aR,10bS)-7-methoxy-3,3,3a1,5,5-pentamethyl-1,2,3,3a1,5,5a,6,10b-octahydrocyclopenta[gh]"
         "phenanthridine"},
        // A ring sulfone beside another ring sulfur, with two centres.
        {"sulfonestereo.smi", "NC1=N[C@H]2CS(=O)(=O)C[C@H]2S1",
         "(3aS,6aS)-3a,4,6,6a-tetrahydrothieno[3,4-d]thiazol-2-amine 5,5-dioxide"},
        // A ring ylidene's C=N on a hydrazide's nitrogen, cited with the ring's centres.
        {"ringylidenehydrazide.smi", "O=C(N/N=C1\\C[C@H]2C=CC[C@H]12)c1cccs1",
         "N'-((1S,5S,6E)-bicyclo[3.2.0]hept-2-en-6-ylidene)thiophene-2-carbohydrazide"},
        // An amide's N-(aminomethylidene) group cites its C=N in its word.
        {"aminomethyleneamide.smi", "CN(C)/C=N/C(=O)/C(C#N)=C1\\CCc2ccccc2N1",
         "(E)-2-cyano-N-((E)-(dimethylamino)methylene)-2-(1,2,3,4-tetrahydroquinolin-2-ylidene)ethanamide"},
        // Ylidene groups of a dihydrazide unlike by their C=N alone: a word each, Z first.
        {"unlikehydrazones.smi", "O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C/c2ccccc2)n1",
         "N'2-((Z)-benzylidene)-N'6-((E)-benzylidene)pyridine-2,6-dicarbohydrazide"},
        // An oxime beside a hydrazone: the parent's C=N at its atom's locant, the far one in its word.
        {"oximehydrazone.smi", "CC(=N/N=C/c1ccccc1O)/C(C)=N/O",
         "(2E,3Z)-3-((E)-2-((2-hydroxyphenyl)methylene)hydrazinylidene)butan-2-one oxime"},
        // An imine beside the oximes is a prefix of the carbonyl compound, its C=N in its word; a
        // hydroximoyl chloride beside a centre left open cites its own C=N alone.
        {"oximebesideimine.smi", "O=C(/C(=N/O)c1ccccc1)c1ccc(/N=C/c2ccccc2)cc1",
         "(1E)-1-phenyl-2-(4-((E)-(phenylmethylene)amino)phenyl)ethane-1,2-dione 1-oxime"},
        {"hydroximoylopencentre.smi", "CC1(C(=O)/C(Cl)=N/O)NC(=O)NC1=O",
         "(Z)-N-hydroxy-2-(4-methyl-2,5-dioxoimidazolidin-4-yl)-2-oxoethanimidoyl chloride"},
        // A fused ring cation in a group of the senior cation: its charged prefix.
        {"fusedcationprefix.smi", "C[n+]1ccc(C2OC(c3cc[n+](C)c4ccccc34)C(O)C(O)C2O)c2ccccc21",
         "4,4'-(3,4,5-trihydroxyoxane-2,6-diyl)bis(1-methylquinolin-1-ium)"},

        // The carbonyl of a ring nitrogen beside a senior group: the ring's acyl prefix, its hydro
        // and replacement prefixes kept inside it.
        {"ringnitrogencarbonyl.smi", "O=C(N1CCCCC1)c1ccccc1C(=O)O", "2-(piperidine-1-carbonyl)benzoic acid"},
        {"hydroringcarbonyl.smi", "O=C(N1CCCc2ccccc12)c1ccccc1C(=O)O",
         "2-(1,2,3,4-tetrahydroquinoline-1-carbonyl)benzoic acid"},
        {"diazepanecarbonyl.smi", "s1cc(cc1)CN2CCN(CCC2)C(=O)c3ncc(cc3)C(=O)OC",
         "methyl 6-(4-((thiophen-3-yl)methyl)-1,4-diazepane-1-carbonyl)pyridine-3-carboxylate"},
        // An isoquinoline fusion component takes its contracted prefix.
        {"isoquinofusion.smi", "O=C1N2CCc3ccccc3C2Cc2ccccc12",
         "5,6,13,13a-tetrahydro-8H-isoquino[3,2-a]isoquinolin-8-one"},
        // A ketone on a sulfamoyl nitrogen's group is its oxo prefix.
        {"ketonesulfamoyl.smi", "S(=O)(=O)(Nc1ccc(cc1)C(=O)CCC)c2ccc(cc2)NC(=O)C",
         "N-(4-((4-butanoylphenyl)sulfamoyl)phenyl)acetamide"},

        // A diacyl hydrazine of two acids on like parents: the parent the prefixes choose.
        {"tieddiacylhydrazine.smi", "N(NC(=O)c1ccc(cc1)C)C(=O)c2cc(ccc2)C",
         "3-methyl-N'-(4-methylbenzoyl)benzohydrazide"},
        // A dimethylamino group on the ring nitrogen of an imide: the ring's prefix.
        {"dimethylaminoimide.smi", "n1(c(nc2c1cccc2)CC)C3CC(=O)N(C3=O)N(C)C",
         "1-(dimethylamino)-3-(2-ethyl-1H-benzimidazol-1-yl)pyrrolidine-2,5-dione"},
        // An amidine on a ring nitrogen: the ring's carboximidamide, its imino group N', the C=N as
        // laid out.
        {"ringcarboximidamide.smi", "N1(CCOCC1)C(=Nc2ccccc2)N", "(E)-N'-phenylmorpholine-4-carboximidamide"},
        // An oxime on a ring with multiple bonds beside a senior ester: its hydroxyimino prefix.
        {"ringoximeprefix.smi", "S(C)C1=C(C(=O)NC1=NO)C(=O)OCC",
         "ethyl (Z)-5-(hydroxyimino)-4-(methylsulfanyl)-2-oxo-2,5-dihydro-1H-pyrrole-3-carboxylate"},
        // A formamidine whose imino nitrogen sits on a ring nitrogen: the ring's group as N'.
        {"ringnitrogenformamidine.smi", "s1c3c(cc1-c2ccccc2)C(=O)N(C(=N3)C)N=CN(C)C",
         "(E)-N,N-dimethyl-N'-(2-methyl-4-oxo-6-phenyl-3,4-dihydrothieno[2,3-d]pyrimidin-3-yl)methanimidamide"},
        // A hydrazone whose far nitrogen is a ring's, beside a senior group: the ring's imino prefix.
        {"ringnitrogenimino.smi", "N1(CCN(CC1)Cc2c(cc(cc2)C)C)N=C4c3c(cccc3)NC4=O",
         "(Z)-3-((4-(2,4-dimethylbenzyl)piperazin-1-yl)imino)indolin-2-one"},
        // An alkoxyamine beside a senior acid: its alkoxyamino prefix.
        {"methoxyamino.smi", "CONc1ccc(cc1)C(=O)O", "4-(methoxyamino)benzoic acid"},
        // An oxime ether beside a senior nitrile: its alkoxyimino prefix.
        {"methoxyimino.smi", "CON=C1CCC(CC1)C#N", "4-(methoxyimino)cyclohexane-1-carbonitrile"},
        // A formamidoxime on an amino group beside a senior ester: its (hydroxyimino)methyl group, the
        // C=N as laid out.
        {"formamidoxime.smi", "N(c1c(cccc1)C(=O)OC)C=NO", "methyl (E)-2-(((hydroxyimino)methyl)amino)benzoate"},
        // An imine on a fused ring: the added hydrogen its ketone takes.
        {"fusedringimine.smi", "N=C1CCc2ccccc12", "2,3-dihydro-1H-inden-1-imine"},
        // An amidoxime with a group on its amino nitrogen whose amide copy holds prefixes, the C=N
        // as laid out.
        {"substitutedamidoxime.smi", "CNC(=NO)c1ccncc1Cl",
         "(E)-3-chloro-N'-hydroxy-N-methylpyridine-4-carboximidamide"},
        // A nitro group on an imine nitrogen beside a senior acid: the nitroimino prefix.
        {"nitroimino.smi", "OC(=O)C1CCC(CC1)=N[N+](=O)[O-]", "4-(nitroimino)cyclohexane-1-carboxylic acid"},
        // Two amino groups on one carbon beside a senior acid: its amino prefixes.
        {"diaminomethyl.smi", "NC(N)c1ccc(cc1)C(=O)O", "4-(diaminomethyl)benzoic acid"},

        // A second thiosemicarbazide centre on the first one's nitrogen 1 is its carbamothioyl prefix.
        {"carbamothioylthiosemicarbazide.smi", "S=C(NNC(=S)NC)NC1CCCCC1",
         "1-(cyclohexylcarbamothioyl)-4-methylthiosemicarbazide"},
        // An S-alkyl isothiourea whose locants would not tell its imino nitrogen: the S-ester of
        // carbamimidothioic acid, N on the amino nitrogen and N' on the imino one.
        {"carbamimidothioate.smi", "S(C)C(=N)NCC(OC)(c1ccccc1)c2ccccc2",
         "methyl N-(2-methoxy-2,2-diphenylethyl)carbamimidothioate"},
        // A guanidine on a sulfonamide's nitrogen: the sulfonamide's carbamimidoyl prefix.
        {"sulfonylguanidine.smi", "Clc1c(ccc(c1)S(=O)(=O)NC(=N)N)Cl",
         "N-carbamimidoyl-3,4-dichlorobenzene-1-sulfonamide"},
        // A biguanide on a sulfonamide's ring: the amino prefix's chain of carbamimidoyl groups.
        {"biguanidesulfonamide.smi", "N=C(NC(=N)Nc1ccc(S(=O)(=O)Nc2cnccn2)cc1)Nc1ccc(Cl)cc1",
         "4-((N-(N-(4-chlorophenyl)carbamimidoyl)carbamimidoyl)amino)-N-(pyrazin-2-yl)benzene-1-sulfonamide"},
        // Alike sulfonic acid units on a urea link: the multiplied acid.
        {"ureadisulfonic.smi", "O=C(Nc1ccc2c(O)cc(S(=O)(=O)O)cc2c1)Nc1ccc2c(O)cc(S(=O)(=O)O)cc2c1",
         "7,7'-(carbonylbis(azanediyl))bis(4-hydroxynaphthalene-2-sulfonic acid)"},
        // A sulfonyl group on a guanidine's imino nitrogen: the sulfonamide's ylidene prefix.
        {"sulfonyliminoguanidine.smi", "NC(N)=NS(=O)(=O)c1ccc(N)cc1",
         "4-amino-N-(diaminomethylene)benzene-1-sulfonamide"},
        // A ketone on the sulfonyl half is its prefix, below the sulfonamide (the layout gives E).
        {"sulfonylguanidineketone.smi", "N=C(N)NS(=O)(=O)c1ccc(NC=CC(=O)c2cccs2)cc1",
         "(E)-N-carbamimidoyl-4-((3-oxo-3-(thiophen-2-yl)prop-1-en-1-yl)amino)benzene-1-sulfonamide"},
        // A hydroxy group on a urea's nitrogen is its hydroxy prefix.
        {"hydroxyurea.smi", "NC(=O)NO", "hydroxyurea"},
        // An ether oxygen on a urea's nitrogen is its alkoxy prefix.
        {"methoxyurea.smi", "CON(C)C(=O)Nc1ccc(Cl)c(Cl)c1", "3-(3,4-dichlorophenyl)-1-methoxy-1-methylurea"},
        // Acyl groups on both ends of a thiosemicarbazide: the amide of nitrogen 4's acyl group.
        {"diacylthiosemicarbazide.smi", "S=C(NNC(=O)c1c(cccc1)C)NC(=O)c2ccc(cc2)OC",
         "4-methoxy-N-(2-(2-methylbenzoyl)hydrazine-1-carbothioyl)benzamide"},
        // A hydrazide's NH on an S-alkyl isothiourea's amino nitrogen: its acylamino prefix.
        {"acylaminocarbamimidothioate.smi", "CSC(=N)NNC(=O)c1ccccc1", "methyl N-benzamidocarbamimidothioate"},
        // A hydrazone on an S-alkyl isothiourea's amino nitrogen: its ylideneamino prefix.
        {"hydrazonecarbamimidothioate.smi", "CSC(=N)NN=C1CCCCC1", "methyl N-(cyclohexylideneamino)carbamimidothioate"},
        // Two unlike groups on a carbamoyl prefix's nitrogen: the later one enclosed.
        {"unlikecarbamoylsulfonamide.smi", "S(=O)(=O)(NC(=O)N(C1CCCCC1)C)c2ccc(cc2)C",
         "N-(cyclohexyl(methyl)carbamoyl)-4-methylbenzene-1-sulfonamide"},

        // An acid's isotope labels stand before its word.
        {"labelledacid.smi", "[2H]C([2H])([2H])CC(=O)O", "propionic-3,3,3-d3 acid"},
        {"labelledbenzoicacid.smi", "OC(=O)c1[13cH]cc(Cl)cc1", "4-chlorobenzoic-2-13C acid"},
        // A two-atom chain told apart by its label alone: the descriptor's locant, not the suffix's.
        {"labelledethanol.smi", "C[13CH2]O", "ethanol-1-13C"},

        // Amides on several parents: the chain amide of more prefixes beside an acetamide.
        {"amideoveracetamide.smi", "S(CC(=O)Nc1cc(ccc1)NC(=O)C)c2[nH]c3c(n2)cccc3",
         "N-(3-acetamidophenyl)-2-((1H-benzimidazol-2-yl)sulfanyl)ethanamide"},
        // Carboxamides on a heteroaryl nitrogen and on a ring amidine's, named by the assembly.
        {"thiadiazolylbenzamide.smi", "Cc1nnc(NC(=O)c2ccccc2)s1", "N-(5-methyl-1,3,4-thiadiazol-2-yl)benzamide"},
        {"dihydrothiazolylamide.smi", "Clc1sc(cc1)C(=O)NC2=NCCS2",
         "5-chloro-N-(4,5-dihydrothiazol-2-yl)thiophene-2-carboxamide"},
        // Amides and esters of acids whose amino group two bonds off bears a group: no amino acid's
        // (the C=N as laid out).
        {"sulfonylglycinamide.smi", "CN(S(=O)(=O)c1ccccc1)CC(=O)Nc1ccccc1",
         "2-((benzenesulfonyl)(methyl)amino)-N-phenylethanamide"},
        {"oxamoylhydrazone.smi", "N(N=C(CC(=O)NCc1occc1)C)C(=O)C(=O)NCC(C)C",
         "(E)-N-((furan-2-yl)methyl)-3-(2-(2-(isobutylamino)-2-oxoethanoyl)hydrazinylidene)butanamide"},
        {"arylaminoacetohydrazone.smi", "N(N=C1CC(CC=C1C)C(=C)C)C(=O)CNc2c3c(ccc2)cccc3",
         "(Z)-N'-(2-methyl-5-(prop-1-en-2-yl)cyclohex-2-en-1-ylidene)-2-((naphthalen-1-yl)amino)ethanohydrazide"},
        {"pyrrolidinylacetate.smi", "N2(CC(=C1C(=CN(C1=O)CC(=O)OCC)O)CC2=O)CC(=O)OCC",
         "ethyl (E)-2-(4-(1-(2-ethoxy-2-oxoethyl)-4-hydroxy-2-oxo-2,3-dihydro-1H-pyrrol-3-ylidene)-2-oxopyrrolidin-1-"
         "yl)ethanoate"},
        // A sulfonamide in an acylamino prefix beside a senior ester.
        {"sulfonylacylamino.smi", "Fc1cc(ccc1)N(S(=O)(=O)C)CC(=O)Nc2ccc(cc2)C(=O)OCC",
         "ethyl 4-((2-((3-fluorophenyl)(methanesulfonyl)amino)ethanoyl)amino)benzoate"},
        // A ketone in an acylamino prefix beside a senior ester.
        {"oxoacylamino.smi", "N(c1ccc(cc1)C(=O)OC)C(=O)CC(=O)C", "methyl 4-((3-oxobutanoyl)amino)benzoate"},
        // A silyl ether in an acyl group on an amide cited as a prefix.
        {"silylacylamino.smi", "CC[Si](CC)(CC)OCC(=O)NCC(=O)O", "N-(2-((triethylsilyl)oxy)ethanoyl)glycine"},
        // 2-Oxo acyl groups on amides cited as prefixes.
        {"oxoacetylamide.smi", "s1c(ccc1)C(=O)C(=O)N2CCN(CCC2)CC(=O)Nc3c(cccc3C)C",
         "N-(2,6-dimethylphenyl)-2-(4-(2-oxo-2-(thiophen-2-yl)ethanoyl)-1,4-diazepan-1-yl)ethanamide"},
        {"oxopropanoylamino.smi", "CC(=O)C(=O)NCC(=O)O", "2-((2-oxopropanoyl)amino)ethanoic acid"},
        // Two amines alone on one carbon: a methanediamine, its carbon's locant cited.
        {"methanediamine.smi", "NC(N)Sc1ccccc1", "1-(phenylsulfanyl)methanediamine"},
        // The isourea of a carbodiimide and a phenol: a carbamimidate with its nitrogens' groups, its
        // C=N as laid out.
        {"isourea.smi", "C1CCC(CC1)NC(=NC2CCCCC2)Oc1ccccc1", "phenyl (E)-N,N'-dicyclohexylcarbamimidate"},
        // An imidic ester whose ester group holds a silyl ether.
        {"silylimidate.smi", "CC[Si](CC)(CC)OCCOC(=N)C(Cl)(Cl)Cl", "2-((triethylsilyl)oxy)ethyl trichloroethanimidate"},
        // An imidothioate whose ester group holds a hydroxy group, which the ester outranks.
        {"hydroxyimidothioate.smi", "N=C(CCCl)SCCO", "2-hydroxyethyl 3-chloropropanimidothioate"},
        // Alike imidic esters on one polyol.
        {"polyolimidothioate.smi", "N=C(CCCl)SC1CCC(SC(=N)CCCl)CC1",
         "cyclohexane-1,4-diyl bis(3-chloropropanimidothioate)"},
        // A carbamic acid beside a senior carboxylic acid: its amine's carboxy prefix.
        {"carboxyamino.smi", "OC(=O)N(C)CCC(=O)O", "3-(carboxy(methyl)amino)propanoic acid"},
        // An imidic ester on a chain beside a senior acid: its alkoxy and imino prefixes.
        {"imidateprefix.smi", "CCOC(=N)CC(=O)O", "3-ethoxy-3-iminopropanoic acid"},
        // An aryl carbamate whose ester group holds an ether, beside the senior acid.
        {"aryloxycarbonylamino.smi", "COc1ccc(OC(=O)N(CC(=O)O)Cc2ccccc2)cc1",
         "N-benzyl-N-((4-methoxyphenoxy)carbonyl)glycine"},
        // An amide on the ylidene nitrogen of a ring, the C=N as laid out.
        {"ringylideneamide.smi", "Fc1cc3c(cc1)N(C(=NC(=O)c2cc(c(cc2)OC)OC)S3)C",
         "(Z)-N-(6-fluoro-3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)-3,4-dimethoxybenzamide"},
        // A sulfonyl group on a carboxamide's nitrogen.
        {"nsulfonylamide.smi", "S(=O)(=O)(N(C)C(=O)C)c1ccc(cc1)C", "N-methyl-N-(4-methylbenzene-1-sulfonyl)acetamide"},
        // An aryloxy group in the acyl group of a hydrazinecarboxylate.
        {"aryloxyacylcarbazate.smi", "Brc1c2c(ccc1OCC(=O)NNC(=O)OC)cccc2",
         "methyl 2-(2-((1-bromonaphthalen-2-yl)oxy)ethanoyl)hydrazine-1-carboxylate"},
        // An imide of unlike acids: the heteroring's amide.
        {"unlikeimide.smi", "N(C(=O)c1c(cccc1)O)C(=O)c2cc3c(cc2)OCC3",
         "N-(2-hydroxybenzoyl)-2,3-dihydro-1-benzofuran-5-carboxamide"},
        // An acylurea whose carbamoyl group's group holds an ether.
        {"acylureaether.smi", "N(Cc1cc(ccc1)OC)C(=O)NC(=O)c2ccccc2", "N-((3-methoxybenzyl)carbamoyl)benzamide"},
        // An ester of an N-hydroxy ring.
        {"nhydroxyringester.smi", "N1(C(CC(CC1(C)C)NC(=O)C)(C)C)OC(=O)C",
         "4-acetamido-2,2,6,6-tetramethylpiperidin-1-yl acetate"},
        // A thiourea on a dipeptide's first residue is its N-prefix.
        {"thioureaacylamino.smi", "Brc1c(cc(cc1)NC(=S)NCC(=O)NCC(=O)OC)C",
         "methyl N-((4-bromo-3-methylphenyl)carbamothioyl)glycylglycinate"},
        // A carbamate of an amidoxime, its C=N as laid out.
        {"amidoximecarbamate.smi", "Clc1ccc(cc1)C(=NOC(=O)Nc2c(noc2C)-c3ccccc3)N",
         "(Z)-(amino(4-chlorophenyl)methylene)amino (5-methyl-3-phenylisoxazol-4-yl)carbamate"},

        // "[1,3]dioxolane" first in a spiro union before a component in a consonant.
        {"spirodioxolanefluorene.smi", "c1ccc2c(c1)-c1ccccc1C21OCCO1", "spiro[[1,3]dioxolane-2,9'-fluorene]"},
        // Two suffixes on one atom of a spiro union.
        {"spirodinitrile.smi", "N#CC1(C#N)CC2(CCCC2)c2ccccc21",
         "2',3'-dihydrospiro[cyclopentane-1,1'-indene]-3',3'-dicarbonitrile"},
        // A spiro union's second component with its own locant in brackets.
        {"spiroazetidinebenzofuranone.smi", "O=C1OC2(CNC2)c2ccccc21", "3'H-spiro[azetidine-3,1'-[2]benzofuran]-3'-one"},
        // A spiro union bonded to its parent by a double bond.
        {"spiroylidene.smi", "O=C(/C=C1/NC2(CCCC2)Cc2ccccc21)N1CCOCC1",
         "(E)-2-(1',4'-dihydro-2'H-spiro[cyclopentane-1,3'-isoquinolin]-1'-ylidene)-1-morpholinoethan-1-one"},
        // A composite bridge with an oxygen inside it.
        {"methanooxymethano.smi", "C1CCC23COCC2(C1)CCCC3", "octahydro-4a,8a-(methanooxymethano)naphthalene"},
        // A quinoline fusion component takes its contracted prefix.
        {"quinofusion.smi", "COc1cc2c(cc1OC)N1C(N)=Nc3cc(OC)c(OC)cc3C1CC2",
         "2,3,9,10-tetramethoxy-12,13-dihydro-11bH-quino[1,2-c]quinazolin-6-amine"},

        // An N-substituted diamine with centres on its bare diamine cites them in front.
        {"stereodiamine.smi", "N[C@H]1C[C@H]2NCN[C@H](NC3CCCCC3)[C@@H]2CN1",
         "(4S,4aR,7R,8aR)-N4-cyclohexyldecahydropyrido[4,3-d]pyrimidine-4,7-diamine"},
        // A protonated amine nitrogen's drawn parity is no centre the name cites.
        {"protonatedamine.smi", "C[N@H+]1CC[C@H](c2c(O)cc(O)c3c(=O)cc(-c4ccccc4Cl)oc23)[C@H](O)C1",
         "(3S,4R)-4-(2-(2-chlorophenyl)-5,7-dihydroxy-4-oxo-4H-chromen-8-yl)-3-hydroxy-1-methylpiperidin-1-ium"},

        // A sulfoximine sulfur on a sulfonamide's nitrogen: its N-prefix, with the sulfur's
        // bonding number.
        {"sulfoximinesulfonamide.smi", "S(=NS(=O)(=O)c1ccc(cc1)C)(=O)(C)C",
         "N-(dimethyl(oxo)-l6-sulfanylidene)-4-methylbenzene-1-sulfonamide"},
        // A sulfilimine's S=N as laid out: its sulfur is pyramidal, so the bond has no E or Z;
        // the sulfur's own configuration is cited.
        {"sulfilimine.smi", "CS(=NS(=O)(=O)c1ccc(C)cc1)c1ccccc1",
         "4-methyl-N-(methyl(phenyl)-l4-sulfanylidene)benzene-1-sulfonamide"},
        {"chiralsulfilimine.smi", "CC[S@@](=NS(=O)(=O)c1ccc(C)cc1)c1ccccc1",
         "(R)-N-(ethyl(phenyl)-l4-sulfanylidene)-4-methylbenzene-1-sulfonamide"},
        // An aryl styryl diazene as laid out: the ethenyl group cites its C=C, the N=N stands in
        // front.
        {"styryldiazene.smi", "Brc1ccc(N=NC=Cc2ccc(C3CCOCC3)cc2)cc1",
         "(E)-(4-bromophenyl)((E)-2-(4-(oxan-4-yl)phenyl)ethenyl)diazene"},
        // A ring nitrogen on a sulfamoyl prefix's nitrogen beside a senior ester.
        {"morpholinosulfamoyl.smi", "S(=O)(=O)(NN1CCOCC1)c2c(cccc2)C(=O)OC", "methyl 2-(morpholinosulfamoyl)benzoate"},
        // A sulfonyl group on an amidine's imino nitrogen: the amidine's N'-prefix, its C=N as laid
        // out.
        {"sulfonylamidine.smi", "CN(C)C=NS(=O)(=O)c1ccccc1", "(E)-N'-(benzenesulfonyl)-N,N-dimethylmethanimidamide"},
        // A partly hydrogenated ring sulfone as a substituent: hydro prefixes before the bonding
        // number.
        {"dihydrothiophenedioxide.smi", "S1(=O)(=O)CC(C=C1)NC(=O)OCC",
         "ethyl (1,1-dioxo-2,3-dihydro-1l6-thiophen-3-yl)carbamate"},
        // Carbamates on one ring sulfone's group, and two alike carbamates on one nitrogen.
        {"sulfonedicarbamate.smi", "COC(=O)NC1CS(=O)(=O)CC1NC(=O)OC",
         "dimethyl N,N'-(1,1-dioxo-1l6-thiolane-3,4-diyl)dicarbamate"},
        {"stereodicarbamate.smi", "COC(=O)N[C@@H]1CCCC[C@H]1NC(=O)OC",
         "dimethyl N,N'-((1R,2R)-cyclohexane-1,2-diyl)dicarbamate"},
        {"imidodicarbonate.smi", "CC(C1OC1(C)C)N(C(=O)OC(C)(C)C)C(=O)OC(C)(C)C",
         "tert-butyl (tert-butoxycarbonyl)(1-(3,3-dimethyloxiran-2-yl)ethyl)carbamate"},
        // Two carbamates on one nitrogen beside a free acid: its bis(alkoxycarbonyl)amino prefix.
        {"bisbocamino.smi", "OC(=O)C(CCN(C(=O)OC(C)(C)C)C(=O)OC(C)(C)C)NC(=O)OC(C)(C)C",
         "4-(bis(tert-butoxycarbonyl)amino)-2-((tert-butoxycarbonyl)amino)butanoic acid"},
        // An acylcarbamate beside a senior ester: a carbamoyl prefix with its alkoxycarbonyl group.
        {"acylcarbamateprefix.smi", "CCOC(=O)NC(=O)c1ccc(cc1)C(=O)OC", "methyl 4-((ethoxycarbonyl)carbamoyl)benzoate"},
        // A ring acid's ester beside a chain acid's whose acyl group holds a nitrooxy prefix.
        {"nitrooxyacyloxyester.smi", "O=[N+]([O-])OCCCC(=O)Oc1ccccc1C(=O)OC",
         "methyl 2-((4-(nitrooxy)butanoyl)oxy)benzoate"},
        // Unlike ester groups on the alike halves of one multiplied carbamic acid.
        {"unlikeesterdicarbamate.smi", "COC(=O)NCCNC(=O)OCC", "ethyl methyl N,N'-(ethane-1,2-diyl)dicarbamate"},
        // Alike acylcarbamates on one diacyl group.
        {"diacyldicarbamate.smi", "CCOC(=O)NC(=O)CC(=O)NC(=O)OCC",
         "diethyl N,N'-(1,3-dioxopropane-1,3-diyl)dicarbamate"},
        // Alike imides on one ring: the multiplied unit with its N-acyl prefix.
        {"multipliedimide.smi", "N(c1c(cccc1)N(C(=O)C)C(=O)C)(C(=O)C)C(=O)C",
         "N,N'-(1,2-phenylene)bis(N-acetylacetamide)"},
        // Unlike carbamates, one on the other's ester group: its (alkoxycarbonyl)amino prefix.
        {"carbamateonestergroup.smi", "N(C(COC(=O)Nc1c(c(ccc1)C)C)CC)C(=O)OCCC",
         "2-((propoxycarbonyl)amino)butyl (2,3-dimethylphenyl)carbamate"},
        // A labelled acid's ester: the labels end the ester's word.
        {"labelledacetate.smi", "[2H]C([2H])([2H])C(=O)OC", "methyl acetate-2,2,2-d3"},
        // The acid's carbon 1, which the reader once put on the methyl's.
        {"labelledacetatecarbon.smi", "CO[13C](C)=O", "methyl acetate-1-13C"},
        // A label on the parent and one on the suffix's oxygen: two descriptors after the name.
        {"labelledalcoholtwice.smi", "C[13CH](C)C(C)(C)[18OH]", "2,3-dimethylbutan-2-ol-3-13C-18O"},
        // The amino prefix cites its nitrogen's label after its word.
        {"labelledamino.smi", "[15NH2]CCC(=O)O", "3-(amino-15N)propanoic acid"},
        // An ester's alkoxy oxygen: its label follows the acid's word and that word's own.
        {"labelledesteroxygen.smi", "C[18O]C(=O)[13CH3]", "methyl acetate-2-13C-18O"},
        // A hydroxy prefix cites its oxygen's label after its word, as the amino prefix does.
        {"labelledhydroxy.smi", "CC(O)(c1ccccc1)C([18OH])C(=O)O", "3-hydroxy-2-(hydroxy-18O)-3-phenylbutanoic acid"},
        // The one ketone's oxygen beside others: its label follows the name.
        {"labelledlactone.smi", "CCC1OC(=[18O])C(C)C(O)C1C", "6-ethyl-4-hydroxy-3,5-dimethyloxan-2-one-18O"},
        // Two nuclides on the parent, each with its locants.
        {"labelledtwonuclides.smi", "c1ccc2nc[13cH][15n]c2c1", "quinoxaline-2-13C-1-15N"},
        // An amino acid's word cites the label of all its nitrogens.
        {"labelledaminoacid.smi", "C(C(C(=O)O)[15NH2])C(=O)O", "DL-aspartic-15N acid"},
        // Labelled hydrogens on an amine's nitrogen take its locant.
        {"labellednitrogenhydrogen.smi", "CN([2H])c1ccccc1", "N-methylaniline-N-d"},
        // Carbon dioxide drawn as a molecule is named as one.
        {"carbondioxide.smi", "O=C=O", "carbon dioxide"},
        // The element and carbon monoxide have names of their own, not a group's refusal.
        {"dinitrogen.smi", "N#N", "dinitrogen"},
        {"carbonmonoxide.smi", "[C-]#[O+]", "carbon monoxide"},
        // Hydrogen cyanide has its own name, not a cyano group's refusal.
        {"hydrogencyanide.smi", "C#N", "hydrogen cyanide"},
        // Aniline is the retained name of benzenamine, substituted too.
        {"dimethylaniline.smi", "CN(C)c1ccc(Cl)cc1", "4-chloro-N,N-dimethylaniline"},
        // A hydrogen's label beside another nuclide, each located.
        {"labelledcarbonhydrogen.smi", "[2H]C([13CH3])CCC", "pentane-1-13C-2-d"},
        // A sulfoximine of its own: the oxo sulfane with its bonding number.
        {"sulfoximine.smi", "CS(=N)(=O)C", "imino(dimethyl)-l6-sulfanone"},
        // A sulfinyl group on a ring nitrogen: the ring's sulfinyl prefix.
        {"sulfinylpiperidine.smi", "O=S(N1CCCCC1)CC", "1-(ethanesulfinyl)piperidine"},
        // A sulfonyl group between two ring nitrogens: the senior ring is the parent.
        {"sulfonyldiring.smi", "S(=O)(=O)(n1cncc1)N2CCOCC2", "4-((1H-imidazol-1-yl)sulfonyl)morpholine"},

        // An alkoxy group on a ring nitrogen.
        {"ringnalkoxy.smi", "N1(C=CC=CC1=O)OCc2ccccc2", "1-(benzyloxy)pyridin-2(1H)-one"},
        // Unlike carbon groups on a phosphinate's phosphorus.
        {"unlikephosphinate.smi", "P(=O)(OCC)(CN1CCOCC1)C", "ethyl methyl(morpholinomethyl)phosphinate"},
        // An oxime beside a senior sulfonamide, its C=N as laid out.
        {"oximesulfonamide.smi", "S(=O)(=O)(N(C)c1ccccc1)c2c(cccc2)C=NO",
         "(E)-2-((hydroxyimino)methyl)-N-methyl-N-phenylbenzene-1-sulfonamide"},
        // Alike heterocycles on a linking group that holds a benzene ring.
        {"phenylmethylenedilactam.smi", "N1(CCCC1=O)C(N2CCCC2=O)c3ccccc3",
         "1,1'-(phenylmethylene)di(pyrrolidin-2-one)"},
        // A ring nitrogen's group on an ether oxygen beside a senior ester.
        {"ringnyloxy.smi", "N1(C(N=C(N=C1N)N)(C)C)OCCCOc2c(cccc2)C(=O)OC",
         "methyl 2-(3-((4,6-diamino-2,2-dimethyl-1,2-dihydro-1,3,5-triazin-1-yl)oxy)propoxy)benzoate"},
        // An oxime beside an acyl hydrazone and a senior ester, its C=N bonds as laid out.
        {"oximeacylhydrazone.smi", "Fc1c(c(ccc1)F)C(=O)NN=C(C)C(=NO)C(=O)OCC",
         "ethyl (2Z,3E)-3-(2-(2,6-difluorobenzoyl)hydrazinylidene)-2-(hydroxyimino)butanoate"},

        // A ring nitrogen's ester with a urea on the ring: the ester is the parent, the urea its prefix.
        {"ringcarboxylateurea.smi", "N1(CCN(CC1)C(=O)OCC)C(=O)Nc2c(ccc(c2)C)OC",
         "ethyl 4-((2-methoxy-5-methylphenyl)carbamoyl)piperazine-1-carboxylate"},
        // An amide on a ring carbon there: its carbamoyl prefix.
        {"ringcarboxylatecarbamoyl.smi", "O=C(NC)c1ccc(cc1)N1CCN(CC1)C(=O)OCC",
         "ethyl 4-(4-(methylcarbamoyl)phenyl)piperazine-1-carboxylate"},

        // An acylthiourea beside a senior ester: its acyl group in the carbamothioyl word.
        {"acylthioureaester.smi", "S=C(NC(CCCC)C(=O)OCC)NC(=O)c1ccc(cc1)OC",
         "ethyl 2-(((4-methoxybenzoyl)carbamothioyl)amino)hexanoate"},
        // A dithiocarbonate ester whose S-group holds a ketone.
        {"ketoxanthate.smi", "S(CC(=O)c1ccccc1)C(=S)OC", "O-methyl S-(2-oxo-2-phenylethyl) carbonodithioate"},
        // A thio ester's compound group is enclosed whole behind its letter.
        {"cyanothioacetate.smi", "CC(=O)SC(C#N)C1CCCCC1", "S-(cyano(cyclohexyl)methyl) ethanethioate"},
        // A diamine's N-prefixes together take the lowest locants, an aryl ether among them.
        {"methoxyacridinyldiamine.smi", "CCN(CC)CCCNc1c2ccc(Cl)cc2nc2ccc(OC)cc12",
         "N3-(6-chloro-2-methoxyacridin-9-yl)-N1,N1-diethylpropane-1,3-diamine"},
        // Two oximes' alike compound O-groups counted with "bis" (laid out, both C=N are E).
        {"carbamoyldioxime.smi", "CC(=NOC(=O)Nc1ccccc1)C(C)=NOC(=O)Nc1ccccc1",
         "(2E,3E)-butane-2,3-dione O,O-bis(phenylcarbamoyl) dioxime"},

        // Two amide parents of two prefixes each: the N locants of one are the lower.
        {"amidenlocants.smi", "N(C)(c1ccc(cc1)NC(=O)Cc2cc(c(cc2)OCC)OCC)C(=O)C",
         "N-(4-((2-(3,4-diethoxyphenyl)ethanoyl)amino)phenyl)-N-methylacetamide"},
        // A ring nitrogen's carbonyl on a carbamate's nitrogen.
        {"ringcarbonylcarbamate.smi", "S(C)c1c(cccc1)N2CCN(CC2)C(=O)NC(=O)OC",
         "methyl (4-(2-(methylsulfanyl)phenyl)piperazine-1-carbonyl)carbamate"},
        // An imide of two benzoic acids: the one of more prefixes names the parent.
        {"unlikeimide.smi", "N(C(=O)c1c(cccc1)O)C(=O)c2cc(c(cc2)OC)OC", "N-(2-hydroxybenzoyl)-3,4-dimethoxybenzamide"},
        // A sulfonyl group on an acylamino nitrogen beside a senior ester.
        {"sulfonylacylamino.smi", "Clc1nc(ccc1)C(=O)N(S(=O)(=O)C)c2cc(ccc2)C(=O)OCC",
         "ethyl 3-((6-chloropyridine-2-carbonyl)(methanesulfonyl)amino)benzoate"},
        // A fused system drawn in an atom order that once turned its numbering round.
        {"orderedfusion.smi", "C1c2c([nH]c3c2c(c(cc3)Br)C2(C)N(C(=O)OC2(C)C)C1)C",
         "1-bromo-5,11,11,11a-tetramethyl-6,7,11,11a-tetrahydro-4H,9H-oxazolo[3',4':1,2]azepino[5,4,3-cd]indol-9-one"},
        // A phosphorus centre beside a carbon centre: its descriptor before the acid part.
        {"stereophosphinate.smi", "CCO[P@](=O)(c1ccccc1)[C@H](O)c1ccc(F)cc1",
         "ethyl (R)-((S)-(4-fluorophenyl)(hydroxy)methyl)(phenyl)phosphinate"},
        // Bracket atoms drawn short of their hydrogens are radicals, never named closed-shell.
        {"methylradical.smi", "[CH2]N(CCCNC(=S)Nc1ccccc1)c1ccccc1",
         "A name could not be generated for this structure."},
        {"carbeneradical.smi", "[CH]Nc1ccccc1N[CH]", "A name could not be generated for this structure."},
        // Unlike ester words on an acid whose ends differ only by their descriptors: O-locants.
        {"locatedstereoesters.smi", "COC(=O)/C=C/C=C\\C=C/C(=O)OC/C=C/C",
         "1-((E)-but-2-en-1-yl) 8-methyl (2Z,4Z,6E)-octa-2,4,6-trienedioate"},

        // A substituted carbamic acid's acyl word: the amide beside the senior acid is its
        // carbamoyl prefix.
        {"carbamoylpyrazineacid.smi", "N(c1c(cc(cc1)C(=O)O)OC)C(=O)c2nccnc2C(=O)O",
         "3-((4-carboxy-2-methoxyphenyl)carbamoyl)pyrazine-2-carboxylic acid"},
        // Alike amides with a centre on each nitrogen's ring keep their name.
        {"oxothiolanyldiamide.smi", "O=C(N[C@@H]1CCSC1=O)c1cccc(C(=O)N[C@@H]2CCSC2=O)c1",
         "N1,N3-bis((R)-2-oxothiolan-3-yl)benzene-1,3-dicarboxamide"},

        // A mancude sulfone ring as a prefix keeps the retained name thiophene.
        {"thiophenedioxide.smi", "O=S1(=O)C=CC(NNc2ccccc2)=C1", "1-(1,1-dioxo-1l6-thiophen-3-yl)-2-phenylhydrazine"},
        // Three aryl groups and an oxo atom on arsenic: an oxide of the hydride, not an acid.
        {"arsaneoxide.smi", "O=[As](c1ccccc1)(c1ccccc1)c1ccccc1", "triphenylarsane oxide"},
        // A multiplied anion word with locants is enclosed.
        {"titaniumalkoxide.smi", "CC(C)[O-].CC(C)[O-].CC(C)[O-].[OH-].[Ti+4]",
         "titanium(IV) hydroxide tris(propan-2-olate)"},
        // A lone centre among located double bonds takes its locant too.
        {"dienolcentre.smi", "C/C=C/[C@H](O)C/C=C/C", "(2E,4R,6E)-octa-2,6-dien-4-ol"},
        // Esters of an N-hydroxy ring: the ring's locant, the count as "bis".
        {"selenomorpholinylester.smi", "O=C(/C=C\\C(=O)ON1CC[Se]CC1)ON1CC[Se]CC1", "bis(selenomorpholin-4-yl) maleate"},
        // The phosphorus of a ylide is an ylidene group.
        {"phosphorusylide.smi", "CCOC(=O)C=P(c1ccccc1)(c1ccccc1)c1ccccc1",
         "ethyl 2-(triphenyl-l5-phosphanylidene)ethanoate"},
        // A selenium ring's oxo prefixes cite its bonding number.
        {"selenolanedioxide.smi", "O=[Se]1(=O)CCC(NNc2ccccc2)C1", "1-(1,1-dioxo-1l6-selenolan-3-yl)-2-phenylhydrazine"},

        // A multiplied phenylene drawn from its centre's end: still numbered from the parent's.
        {"orderedphenylene.smi", "c1c(S(c2ccc(cc2)NC(C)=O)=O)ccc(c1)NC(=O)C",
         "N,N'-(sulfinylbis(4,1-phenylene))diacetamide"},
        // A pyridyl sulfide drawn with its ring's C=N beside the sulfur keeps its benzyl group.
        {"orderedsulfide.smi", "c1c(CSc2ccc(cn2)S(=O)(=O)N)cccc1", "6-(benzylsulfanyl)pyridine-3-sulfonamide"},
        // An N-alkoxy sulfonamide drawn with its alkoxy oxygen before the sulfur.
        {"orderedalkoxysulfonamide.smi", "COc1ccc(CONS(=O)(=O)c2ccc(OC)cc2)cc1",
         "4-methoxy-N-((4-methoxybenzyl)oxy)benzene-1-sulfonamide"},
        // A spiro system's double bond takes the lowest locant, its ring numbered first.
        {"spiroene.smi", "C1CC2(CCC1)CCC=CC2", "spiro[5.5]undec-2-ene"},
        // A lone centre drawn after an aromatic fusion carbon: its descriptor without a locant.
        {"orderedcentre.smi", "c12ccc(Cl)cc2C(=N[C@@H](C)c2n-1c(C)nn2)c1c(cccc1)F",
         "(S)-8-chloro-6-(2-fluorophenyl)-1,4-dimethyl-4H-benzo[f][1,2,4]triazolo[4,3-a][1,4]diazepine"},
        // An acylated urea nitrogen drawn with its sulfonyl group before the acetyl group.
        {"orderedacylurea.smi", "O=C(N(S(c1cnccc1Nc1cc(ccc1)C)(=O)=O)C(C)=O)NC(C)C",
         "N-(isopropylcarbamoyl)-N-(4-((3-methylphenyl)amino)pyridine-3-sulfonyl)acetamide"},

        // A nitrile on a sulfonamide's nitrogen is its N-prefix.
        {"cyanosulfonamide.smi", "N#CNS(=O)(=O)c1cccc([N+](=O)[O-])c1", "N-cyano-3-nitrobenzene-1-sulfonamide"},
        // A sulfonate ester beside a senior carboxylic acid is its (sulfonyl)oxy prefix.
        {"sulfonyloxyacid.smi", "CS(=O)(=O)Oc1ccccc1C(=O)O", "2-((methanesulfonyl)oxy)benzoic acid"},
        // Alike counter-ions of a disulfonate are counted.
        {"disodiumdisulfonate.smi", "[O-]S(=O)(=O)c1cccc(S(=O)(=O)[O-])c1.[Na+].[Na+]",
         "disodium benzene-1,3-disulfonate"},
        // A methyl sulfate anion beside an organic cation.
        {"methylsulfatesalt.smi", "C[n+]1ccccc1.COS(=O)(=O)[O-]", "1-methylpyridin-1-ium methyl sulfate"},
        // A sulfonyl azide is named as the acid's pseudohalide.
        {"sulfonylazide.smi", "Cc1ccc(S(=O)(=O)N=[N+]=[N-])cc1", "4-methylbenzene-1-sulfonyl azide"},
        // Two alike sulfonyl groups and a carbon group on one nitrogen.
        {"disulfonylamine.smi", "O=S(=O)(N(c1ccccc1)S(=O)(=O)c1ccccc1)c1ccccc1",
         "N-(benzenesulfonyl)-N-phenylbenzenesulfonamide"},
        // A sulfate ester group holding a sulfonyl link.
        {"sulfonylethylsulfate.smi", "O=S(=O)(CCOS(=O)(=O)[O-])c1ccccc1.[Na+]",
         "sodium 2-(benzenesulfonyl)ethyl sulfate"},
        // A sulfonyl chloride beside a senior carboxylic acid.
        {"chlorosulfonylacid.smi", "OC(=O)c1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)benzoic acid"},
        // Nitric and nitrous acid esters: the group's free valences before the counted ester word,
        // and beside a senior acid the nitrooxy prefix.
        {"trinitrate.smi", "C(C(CO[N+](=O)[O-])O[N+](=O)[O-])O[N+](=O)[O-]", "propane-1,2,3-triyl trinitrate"},
        {"alkylnitrite.smi", "CC(C)CCON=O", "isopentyl nitrite"},
        {"nitrooxyacid.smi", "OC(=O)CCO[N+](=O)[O-]", "3-(nitrooxy)propanoic acid"},
        // More esters than free valences: the rest are nitrooxy prefixes; an amide is junior.
        {"tetranitrate.smi", "C(C(CO[N+](=O)[O-])(CO[N+](=O)[O-])CO[N+](=O)[O-])O[N+](=O)[O-]",
         "2,2-bis((nitrooxy)methyl)propane-1,3-diyl dinitrate"},
        {"amidonitrate.smi", "O=C(NCCO[N+](=O)[O-])c1cccnc1", "2-(pyridine-3-carboxamido)ethyl nitrate"},
        {"nitritenitrate.smi", "[O-][N+](=O)OCCON=O", "2-(nitrosooxy)ethyl nitrate"},
        // Unlike sulfonyl halves on one nitrogen: the ring's sulfonamide is the parent.
        {"unlikedisulfonylamine.smi", "COc1ccccc1S(=O)(=O)NS(C)(=O)=O",
         "N-(methanesulfonyl)-2-methoxybenzene-1-sulfonamide"},

        // Alike phosphates on one group: the group's free valences, the anion word multiplied.
        {"bisphosphate.smi", "O=P(O)(O)Oc1ccc(-c2ccc(OP(=O)(O)O)cn2)nc1",
         "[2,2'-bipyridine]-5,5'-diyl bis(dihydrogen phosphate)"},
        // Alike fused systems with the principal groups: one assembly, the second component primed.
        {"binol.smi", "Oc1ccc2ccccc2c1-c1c(O)ccc2ccccc12", "[1,1'-binaphthalene]-2,2'-diol"},
        // Alike phosphane oxides on one link: a multiplicative name.
        {"bisphosphaneoxide.smi", "O=P(CCP(=O)(c1ccccc1)c1ccccc1)(c1ccccc1)c1ccccc1",
         "ethane-1,2-diylbis(diphenylphosphane oxide)"},
        // Phosphinic amides cite both carbon groups with P; phosphane sulfides as their oxides; the
        // thio acid's dihydrazide.
        {"phosphinicamide.smi", "CN(C)P(=O)(C)c1ccccc1", "P,N,N-trimethyl-P-phenylphosphinic amide"},
        {"phosphanesulfide.smi", "S=P(c1ccccc1)(c1ccccc1)c1ccccc1", "triphenylphosphane sulfide"},
        {"phosphonothioicdihydrazide.smi", "NNP(=S)(NN)c1ccccc1", "phenylphosphonothioic dihydrazide"},
        // A sulfone on a phosphonate's carbon group is a prefix of that group.
        {"sulfonylphosphonate.smi", "CCOP(=O)(OCC)CS(=O)(=O)c1ccccc1", "diethyl ((benzenesulfonyl)methyl)phosphonate"},
        // A triamide with two alike groups on each nitrogen.
        {"hexamethyltriamide.smi", "CN(C)P(=O)(N(C)C)N(C)C", "N,N,N',N',N'',N''-hexamethylphosphoric triamide"},
        // A nitrile on a phosphonate's carbon group is its cyano prefix.
        {"cyanophosphonate.smi", "CCOP(=O)(OCC)CC#N", "diethyl (cyanomethyl)phosphonate"},
        // A ring nitrogen on a phosphonate diester is a prefix of the acid word.
        {"ringnitrogenphosphonate.smi", "O=P(Oc1ccccc1)(Oc1ccccc1)N1CCCCC1", "diphenyl (piperidin-1-yl)phosphonate"},
        // A ring carbonyl between ring nitrogens in a phosphonate's group is an oxo prefix.
        {"uracilphosphonate.smi", "CCOP(=O)(OCC)Cn1ccc(=O)[nH]c1=O",
         "diethyl ((2,4-dioxo-1,2,3,4-tetrahydropyrimidin-1-yl)methyl)phosphonate"},
        // A nitrile on a phosphorothioate triester's group is its cyano prefix.
        {"cyanothiophosphate.smi", "COP(=S)(OC)Oc1ccc(cc1)C#N", "O-(4-cyanophenyl) O,O-dimethyl phosphorothioate"},
        // A phosphonium cation of four carbon groups with its halide.
        {"phosphonium.smi", "C[P+](c1ccccc1)(c1ccccc1)c1ccccc1.[Br-]", "methyltriphenylphosphonium bromide"},
        // A ring between two methylene groups links two alike phosphonates.
        {"xylylenebisphosphonate.smi", "CCOP(=O)(OCC)Cc1ccc(CP(=O)(OCC)OCC)cc1",
         "tetraethyl ((1,4-phenylene)bis(methylene))bis(phosphonate)"},

        // An acyl azide, named like an acid halide.
        {"acylazide.smi", "CCc1ccccc1C(=O)N=[N+]=[N-]", "2-ethylbenzoyl azide"},
        // An ester of carbonazidic acid.
        {"carbonazidate.smi", "CC(C)=CCC/C(C)=C/COC(=O)N=[N+]=[N-]",
         "(E)-3,7-dimethylocta-2,6-dien-1-yl carbonazidate"},
        // The ester of an N-hydroxy ring whose nitrogen sits beside another ring nitrogen.
        {"benzotriazolylester.smi", "CC(=O)On1nnc2ccccc21", "1H-benzo[d][1,2,3]triazol-1-yl acetate"},
        // A halogenated acyloxy prefix on a senior ring ester.
        {"chloroacyloxyester.smi", "COC(=O)c1cc(COC(=O)CCl)oc1CBr",
         "methyl 2-(bromomethyl)-5-(((2-chloroethanoyl)oxy)methyl)furan-3-carboxylate"},
        // A carbamate whose ester group is a ring sulfone.
        {"sulfonecarbamate.smi", "CNC(=O)OC1CCS(=O)(=O)C1", "1,1-dioxo-1l6-thiolan-3-yl methylcarbamate"},
        // A carbamate whose ester group holds a cyclic carbamate's ring.
        {"oxazolidinonecarbamate.smi", "N1(CCOC1=O)CCOC(=O)Nc2cnccc2",
         "2-(2-oxooxazolidin-3-yl)ethyl (pyridin-3-yl)carbamate"},
        // A carbonate of an oxime.
        {"oximecarbonate.smi", "C=COC(=O)ON=C1CCCCC1", "cyclohexylideneamino ethenyl carbonate"},
        // Two acid halides on unlike acids: the ring acid's names the molecule.
        {"twoacidhalides.smi", "O=C(Cl)Cc1cccc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)benzoyl chloride"},
        // The ester of an N-substituted hydroxylamine.
        {"hydroxylamineester.smi", "N(OC(=O)c1occc1)c2cnc3c(c2)cccc3", "(quinolin-3-yl)amino furan-2-carboxylate"},
        // A carbonate of an N-hydroxy ring.
        {"succinimidylcarbonate.smi", "O=C(ON1C(=O)CCC1=O)OCc1ccccc1", "benzyl 2,5-dioxopyrrolidin-1-yl carbonate"},
        // A carbonate outranks a carboxamide, which its group cites.
        {"carbonatebesideamide.smi", "N(CCOC(=O)OCC)C(=O)C2=Cc1c(cccc1)OC2=O",
         "ethyl 2-((2-oxo-2H-chromene-3-carbonyl)amino)ethyl carbonate"},

        // An aziridine's nitrogen is a stereocentre: its descriptor is cited with the carbons'.
        {"aziridinecentre.smi", "CCOC(=O)[C@@H]1[C@@H](c2ccc([N+](=O)[O-])cc2)[N@]1C(c1ccccc1)c1ccccc1",
         "ethyl (1R,2S,3R)-1-benzhydryl-3-(4-nitrophenyl)aziridine-2-carboxylate"},
        // A ring sulfoxide's sulfur and the ring carbon it makes a centre.
        {"dithiolanoloxide.smi", "O=[S@]1C[C@@H](O)CS1", "(1R,4S)-1,2-dithiolan-4-ol 1-oxide"},
        // A ring N-oxide's nitrogen centre beside the amine's own.
        {"pyrrolidineoxide.smi", "C[C@H]1CCC[N@+]1(C)[O-]", "(1S,2S)-1,2-dimethylpyrrolidine 1-oxide"},
        // An undrawn oxide nitrogen stays open; the carbon's descriptor takes its locant.
        {"openpyrrolidineoxide.smi", "C[C@H]1CCC[N+]1(C)[O-]", "(2S)-1,2-dimethylpyrrolidine 1-oxide"},

        // A named ring's labels: before an acid's word, after another suffix.
        {"labelledringacid.smi", "[2H]c1ccnc(Cl)c1C(=O)O", "2-chloropyridine-3-carboxylic-4-d acid"},
        {"labelledringtriol.smi", "O[C@@H]1[C@@H](O)[C@@H]2O[13CH2][C@@H](O2)[C@H]1O",
         "(1R,2S,3S,4R,5R)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triol-7-13C"},
        // A substituent's labels follow its name, inside its marks.
        {"labelledprefix.smi", "Oc1ccc([37Cl])cc1", "4-(chloro-37Cl)phenol"},
        {"labelledchainprefix.smi", "O=C=N[13CH2]Cc1ccccc1", "(2-isocyanatoethyl-2-13C)benzene"},
        // A located heteroatom label after a name that opens with a locant.
        {"labelledspiro.smi", "c1ccc(C2OOC3(CCCCC3)[17O]2)cc1", "3-phenyl-1,2,4-trioxaspiro[4.5]decane-4-17O"},
        // A prefix's locants count from its free valence.
        {"labelledethyl.smi", "Cc1ccc(cc1)C[13CH3]", "1-(ethyl-2-13C)-4-methylbenzene"},
        // A group that one word names whole cites its labels after that word.
        {"labelledcyano.smi", "CC(=O)OCCC[13C]#N", "3-(cyano-13C)propyl acetate"},
        {"labelledcarbamoyl.smi", "[15NH2]C(=O)c1ccc(cc1)C(=O)O", "4-(carbamoyl-15N)benzoic acid"},
        {"labelledamidine.smi", "[15NH2]C(=[15NH])c1ccc(cc1)C(=O)O", "4-(carbamimidoyl-15N2)benzoic acid"},
        {"labelledcyanotwo.smi", "[15N]#[13C]CCC(=O)O", "3-(cyano-13C-15N)propanoic acid"},
        {"labelledtosyl.smi", "OC(=O)C1CCCN1S(=O)(=O)c1ccc(C)c([2H])c1",
         "1-(4-methylbenzene-1-sulfonyl-3-d)pyrrolidine-2-carboxylic acid"},
        {"labelledtriacetate.smi", "CC(=O)O[C@@H]1[C@H]2[13CH2]O[C@H](O2)[C@@H]([C@H]1OC(=O)C)OC(=O)C",
         "(1R,2R,3S,4R,5R)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl-7-13C triacetate"},
        // A label on the suffix group's heteroatom follows the whole name.
        {"labellednitrile.smi", "[15N]#Cc1ccccc1", "benzonitrile-15N"},
        {"labelledamide.smi", "CC(=O)[15NH]c1ccccc1", "N-phenylacetamide-15N"},

        // A silyl protecting group on an alcohol's oxygen.
        {"silylether.smi", "CC(C)(C)[Si](C)(C)OCCO", "2-((tert-butyldimethylsilyl)oxy)ethan-1-ol"},
        // Amines on silicon: the silane's suffix.
        {"silanamine.smi", "C[Si](C)(C)N[Si](C)(C)C", "1,1,1-trimethyl-N-(trimethylsilyl)silanamine"},
        // Two amines on a silicon that holds a group of its own.
        {"silanediamine.smi", "CN(Cc1ccccc1)[SiH](c1ccccc1)N(C)Cc1ccccc1",
         "N,N'-dibenzyl-N,N'-dimethyl-1-phenylsilanediamine"},

        // The nitroso group of an N-nitrosamine on an amino prefix.
        {"nitrosaminoester.smi", "CC(=O)OC(C)N(Cc1ccccc1)N=O", "1-(benzyl(nitroso)amino)ethyl acetate"},
        // A triazene on the parent by its N3 end, its drawn N=N cited.
        {"triazenylbyn3.smi", "CCc1ccccc1N=NNc1ccccc1C(=O)OC",
         "methyl (E)-2-(3-(2-ethylphenyl)triaz-2-en-1-yl)benzoate"},
        // A nitrile oxide.
        {"nitrileoxide.smi", "Nc1nonc1C#[N+][O-]", "4-amino-1,2,5-oxadiazole-3-carbonitrile oxide"},
        // An amino prefix on a ring nitrogen.
        {"ringnitrogenamino.smi", "OC(=O)c1ccccc1NN1CCCCC1", "2-((piperidin-1-yl)amino)benzoic acid"},

        // A lone benzene unit with an ether group, a group of the linking group of alike units.
        {"etherlinkgroup.smi", "CCCCOc1ccccc1C(c1c(O)c2ccccc2oc1=O)c1c(O)c2ccccc2oc1=O",
         "3,3'-((2-butoxyphenyl)methylene)bis(4-hydroxy-2H-chromen-2-one)"},
        // An azo link between units that hold the principal groups; the drawing gives the N=N its
        // descriptor.
        {"diazenediyl.smi", "OC(=O)c1ccc(N=Nc2ccc(C(O)=O)cc2)cc1", "(E)-4,4'-diazenediyldibenzoic acid"},
        // Ring N-oxides of multiplied units, primed as the units are.
        {"multipliednoxide.smi", "[O-][n+]1c(SSc2cnc3ccccc3[n+]2[O-])cnc2ccccc21",
         "2,2'-disulfanediyldiquinoxaline 1,1'-dioxide"},
        // A cyclophane group, named by the von Baeyer rules.
        {"cyclophanegroup.smi", "c1coc(-c2cc3ccc2CCc2ccc(cc2)CC3)c1",
         "2-(tricyclo[8.2.2.24,7]hexadeca-1(12),4,6,10,13,15-hexaen-5-yl)furan"},
        // An amine nitrogen with a group of its own between two methylene links.
        {"aminelink.smi", "N1C(C(=O)N(C1=O)CN(CN2C(=O)NC(C2=O)(C)C)c3ccccc3)(C)C",
         "3,3'-((phenylazanediyl)bis(methylene))bis(5,5-dimethylimidazolidine-2,4-dione)"},
        // A phenol of the linking group beside units with a senior group.
        {"phenollink.smi", "Oc1ccc(C(c2c(O)c3ccccc3oc2=O)c2c(O)c3ccccc3oc2=O)cc1OC",
         "3,3'-((4-hydroxy-3-methoxyphenyl)methylene)bis(4-hydroxy-2H-chromen-2-one)"},
        // A carbonyl link between units that carry more ketones.
        {"carbonyllink.smi", "Clc1c(cc2c(c1)OC(=O)N2C)C(=O)c3c(cc4c(c3)N(C(=O)O4)C)Cl",
         "5,5'-carbonylbis(6-chloro-3-methyl-1,3-benzoxazol-2(3H)-one)"},

        // A carbamoyl prefix beside the acid whose nitrogen's group holds a sulfonyl prefix.
        {"carbamoylsulfonylacid.smi", "S(=O)(=O)(N1CCOCC1)c2ccc(cc2)NC(=O)c3nccnc3C(=O)O",
         "3-((4-(morpholinosulfonyl)phenyl)carbamoyl)pyrazine-2-carboxylic acid"},
        // An amide beside the ester that names the molecule.
        {"acyloxyamide.smi", "N(c1ccccc1)C(=O)C2(CCCCC2)OC(=O)c3ccccc3", "1-(phenylcarbamoyl)cyclohexyl benzoate"},
        // Two alike imidic esters on one ring carbon.
        {"diimidate.smi", "COC(=N)C1(C(=N)OC)O[C@@H]1c1ccc(Cl)cc1",
         "dimethyl (R)-3-(4-chlorophenyl)oxirane-2,2-dicarboximidate"},
        // A carboxamide beside the carbamate ester that names the molecule.
        {"carbamateamide.smi", "N(c1c(cccc1)C(=O)N)C(=O)OC", "methyl (2-carbamoylphenyl)carbamate"},
        // A carboxamide on a ring cation.
        {"pyridiniumamide.smi", "C[n+]1ccc(cc1)C(=O)NCc1ccccc1", "4-(benzylcarbamoyl)-1-methylpyridin-1-ium"},
        // A guanidine drawn (H2N)2C=N-R beside a free acid.
        {"guanidineacid.smi", "OC(=O)c1ccc(cc1)N=C(N)N", "4-((diaminomethylene)amino)benzoic acid"},
        // A thiocarbonate whose O-group holds an amino prefix.
        {"aminothiocarbonate.smi", "CSC(=O)OCCCN(C)C", "O-(3-(dimethylamino)propyl) S-methyl carbonothioate"},
        // An acylsulfonamide beside the ester that names the molecule.
        {"acylsulfonamideester.smi", "COC(=O)c1ccc(cc1)C(=O)NS(=O)(=O)C",
         "methyl 4-((methanesulfonyl)carbamoyl)benzoate"},

        // Radionuclide labels opened from a file keep their element and mass number.
        {"labelled14c.smi", "[14CH3]c1ccccc1", "(methyl-14C)benzene"},
        {"labelled14cethanol.smi", "O[14CH2]C", "ethanol-1-14C"},
        {"labelled14cacid.smi", "C[14C](=O)O", "acetic-1-14C acid"},
        {"labelled125i.smi", "c1ccc([125I])cc1", "(iodo-125I)benzene"},
        {"labelled131i.smi", "Oc1ccc([131I])cc1", "4-(iodo-131I)phenol"},
        {"labelled18f.smi", "[18F]c1ccccc1", "(fluoro-18F)benzene"},
        {"labelled11c.smi", "[11CH4]", "methane-11C"},
        {"labelled14cand15n.smi", "COc1cc2c(cc1O)[C@H]([14CH2]Cc1cc(O)c(OC)c(OC)c1)[15N](C)CC2",
         "(S)-1-(2-(3-hydroxy-4,5-dimethoxyphenyl)ethyl-1-14C)-6-methoxy-2-methyl-1,2,3,4-tetrahydroisoquinolin-7-ol-2-"
         "15N"},
        {"labelled14calcohol.smi", "O[14CH](CCl)c1ccccc1", "2-chloro-1-phenylethan-1-ol-1-14C"},
        {"labelled14cdiol.smi", "O[14CH2][C@@H]1NC[C@@H](O)[C@@H]1O",
         "(2S,3R,4R)-2-(hydroxymethyl-14C)pyrrolidine-3,4-diol"},

        // Numberings tied but for their descriptors: the R centre takes the lower locant,
        // whichever spiro atom or ring atom was drawn first.
        {"orderedspirodescriptors.smi", "O1CCC[C@]21OC[C@@]1(OC2)OCCC1",
         "(5R,8S)-1,6,9,13-tetraoxadispiro[4.2.48.25]tetradecane"},
        {"ordereddichlorocyclopropane.smi", "ClC1([C@@H](C)[C@H]1C)Cl",
         "(2R,3S)-1,1-dichloro-2,3-dimethylcyclopropane"},
        // Two rings alike but for their descriptors: the one with the R centre is the parent.
        {"stereoalikerings.smi", "C1CO[C@H](O[C@H]2CCCO2)C1", "(R)-2-(((S)-oxolan-2-yl)oxy)oxolane"},
        // Two oximes either of which could take 2: the Z one does.
        {"ordereddioxime.smi", "C(/C(C)=N/O)/C(=N\\O)C", "(2Z,4E)-pentane-2,4-dione dioxime"},
        // Halves alike but for their substituents' descriptors: the nearest R one is cited first.
        {"orderedmesohalves.smi", "c1cccc(CC(N2C[C@@H](C)N(C[C@@H]2C)C(=O)Cc2ccccc2)=O)c1",
         "1-((2R,5S)-2,5-dimethyl-4-(2-phenylethanoyl)piperazin-1-yl)-2-phenylethan-1-one"},

        // An arylcarbamoyl prefix whose aryl holds an ester, beside the senior free acid.
        {"esterarylcarbamoyl.smi", "N(c1c(cccc1)C(=O)OC)C(=O)C2C(CCCC2)C(=O)O",
         "2-((2-(methoxycarbonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
        // An acyl word's lone centre cited in the word that holds it.
        {"acylcopycentre.smi", "CC(=O)N[C@@H](C)C(=O)NCCC(=O)N[C@@H](C)C(=O)O",
         "(S)-2-((3-(((S)-2-acetamidopropanoyl)amino)propanoyl)amino)propanoic acid"},
        // A ring's sulfonyl prefix on the carbamoyl nitrogen's aryl group beside the free acid.
        {"ringsulfonylcarbamoyl.smi", "S(=O)(=O)(N1CCOCC1)c2ccc(cc2)NC(=O)c3c(cccc3)C(=O)O",
         "2-((4-(morpholinosulfonyl)phenyl)carbamoyl)benzoic acid"},

        // Alike hydrazones on one group, their drawn C=N bonds cited at the group's locants.
        {"diylidenehydrazones.smi", "CC1(C)C/C(=N\\Nc2ccccc2)C/C(=N/Nc2ccccc2)C1",
         "1,1'-((1E,3E)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},
        {"diylidenehydrazoneszande.smi", "CC1(C)C/C(=N/Nc2ccccc2)C/C(=N/Nc2ccccc2)C1",
         "1,1'-((1Z,3E)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)"},

        // A spiro union with a 1,3-dithiole, and its esters in words located by primed numbers.
        {"spirodithiole.smi", "COC(=O)C1=C(C(=O)OC)SC2(S1)c1ccccc1-c1ccccc12",
         "dimethyl spiro[[1,3]dithiole-2,9'-fluorene]-4,5-dicarboxylate"},
        {"spirodithioleester.smi", "CCOC(=O)C1=CC2(SC(C(=O)OC)=C(C(=O)OC)S2)C2=C(S1)C(C)(C)Nc1cc(C)ccc12",
         "3'-ethyl 4,5-dimethyl "
         "5',5',8'-trimethyl-5',6'-dihydrospiro[[1,3]dithiole-2,1'-thiopyrano[2,3-c]quinoline]-3',"
         "4,5-tricarboxylate"},

        // A suffix nitrogen on a spiro union's primed ring takes the group's own letter.
        {"spiroamine.smi", "CNC1=NC2(CCCCC2)Cc2ccccc12", "N-methyl-4'H-spiro[cyclohexane-1,3'-isoquinolin]-1'-amine"},
        {"spirohydrazide.smi", "CNNC(=O)C1=NC2(CCCCC2)Cc2ccccc12",
         "N'-methyl-4'H-spiro[cyclohexane-1,3'-isoquinoline]-1'-carbohydrazide"},
        // A label on an atom a retained word does not number is refused, not cited after it.
        {"isobutyronitrile13c.smi", "[13CH3]C(C)C#N", "A name could not be generated for this structure."},
        {"cinnamic13c.smi", "c1ccccc1/C=C/[13C](=O)O", "(E)-3-phenylprop-2-enoic-1-13C acid"},

        // A thiourea's carbamothioyl group on a carbazate's second nitrogen.
        {"carbazatethiourea.smi", "S=C(NNC(=O)OCC)NC", "ethyl 2-(methylcarbamothioyl)hydrazine-1-carboxylate"},
        // And a urea's carbamoyl group.
        {"carbazateurea.smi", "CCOC(=O)NNC(=O)NC", "ethyl 2-(methylcarbamoyl)hydrazine-1-carboxylate"},
        // A sulfonylurea beside an acid: the acid's prefix, the sulfonyl on its carbamoyl nitrogen.
        {"sulfonylureaacid.smi", "S(=O)(=O)(NC(=O)NCCCC(=O)O)c1ccc(cc1)C",
         "4-(((4-methylbenzene-1-sulfonyl)carbamoyl)amino)butanoic acid"},
        // A ring nitrogen's carbonyl on a semicarbazone's group: its acyl prefix (the drawing's
        // C=N is E).
        {"semicarbazoneringacyl.smi", "NC(=O)NN=Cc1ccc(cc1)C(=O)N1CCCCC1",
         "(E)-1-(4-(piperidine-1-carbonyl)benzylidene)semicarbazide"},
        // An oxime in a semicarbazide's group: its hydroxyimino prefix (the drawing's C=N is E).
        {"semicarbazideoxime.smi", "CC(C)(C=NO)NNC(=O)Nc1ccccc1",
         "(E)-1-(1-(hydroxyimino)-2-methylpropan-2-yl)-4-phenylsemicarbazide"},
        // A ring's thioxo group in a semicarbazone's group: the ring's prefix (the C=N drawn E).
        {"semicarbazonethioxo.smi", "S=C1NCCN1CC=NNC(=O)N",
         "(E)-1-(2-(2-thioxoimidazolidin-1-yl)ethylidene)semicarbazide"},
        // Semicarbazones on several carbonyls: one centre with the other as its prefix, alike ones
        // the symmetry exchanges multiplied, each unit's C=N from the drawing.
        {"twosemicarbazones.smi", "NC(=S)NN=Cc1ccc(CCC=NNC(N)=S)cc1",
         "(E)-1-((4-((E)-3-(2-carbamothioylhydrazinylidene)propyl)phenyl)methylene)thiosemicarbazide"},
        {"multipliedthiosemicarbazones.smi", "NC(=S)NN=Cc1ccc(O)c(-c2cc(C=NNC(N)=S)ccc2O)c1",
         "(1E,1'E)-1,1'-((6,6'-dihydroxy-[1,1'-biphenyl]-3,3'-diyl)bis(methanylylidene))dithiosemicarbazide"},
        // Carbonohydrazones whose link has no multiplied name: one is the parent, the other its
        // prefix (each C=N drawn E).
        {"twocarbonohydrazones.smi", "N#CC(c1ccc(C=NNC(=S)NN)cc1)c1ccc(C=NNC(=S)NN)cc1",
         "(E)-1-((4-(cyano(4-((E)-(2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)phenyl)methyl)phenyl)methylene)"
         "thiocarbonohydrazide"},
        // Thioureas on the C=N of a link with a ketone: one is the parent, the other its
        // imino prefix (each C=N drawn E).
        {"twothioureaylidenes.smi", "CNC(=S)N=Cc1ccc(CC(=O)Cc2ccc(C=NC(=S)NC)cc2)cc1",
         "1-methyl-3-((E)-(4-(3-(4-((E)-((methylcarbamothioyl)imino)methyl)phenyl)-2-oxopropyl)phenyl)methylene)"
         "thiourea"},
        {"multipliedsemicarbazides.smi", "NNC(=O)Nc1ccc(NC(=O)NN)cc1", "4,4'-(1,4-phenylene)disemicarbazide"},
        // Aminoguanidine hydrazones on a link without a multiplied name, and beside a senior acid:
        // the (2-carbamimidoylhydrazinylidene) prefix (each C=N drawn E).
        {"twoaminoguanidinehydrazones.smi", "N=C(NN=Cc1ccc(SCSc2ccc(C=NNC(=N)N)cc2)cc1)N",
         "1-((E)-((4-((((4-((E)-(2-carbamimidoylhydrazinylidene)methyl)phenyl)sulfanyl)methyl)sulfanyl)phenyl)"
         "methylene)amino)guanidine"},
        {"aminoguanidinehydrazoneacid.smi", "OC(=O)c1ccc(C=NNC(=N)N)cc1",
         "(E)-4-((2-carbamimidoylhydrazinylidene)methyl)benzoic acid"},
        // Alike acyl amides joined through a biguanide's middle or through thiosemicarbazones on one
        // link, the drawn C=N configurations at the link's ends.
        {"diacylbiguanide.smi", "CC(=O)NC(=N)NC(=N)NC(C)=O", "N,N'-(iminodicarbonimidoyl)diacetamide"},
        {"diacylthiosemicarbazones.smi", "CC(=O)NC(=S)NN=Cc1ccc(C=NNC(=S)NC(C)=O)cc1",
         "N,N'-(2,2'-((1,4-phenylene)bis((E)-methanylylidene))bis(hydrazine-1-carbonothioyl))diacetamide"},
        // An acylthiourea or acylurea whose amide loses the parent's choice to an amide with more
        // prefixes: its acyl(carbamoyl)amino prefix.
        {"acylthioureaprefix.smi", "S=C(Nc1ccc(cc1)N(C)C(=O)C)NC(=O)COc2ccccc2",
         "N-methyl-N-(4-(((2-phenoxyethanoyl)carbamothioyl)amino)phenyl)acetamide"},
        {"acylureaprefix.smi", "CC(=O)N(C)c1ccc(cc1)NC(=O)NC(=O)C",
         "N-(4-((acetylcarbamoyl)amino)phenyl)-N-methylacetamide"},
        // Amides of one acid joined through a guanidine: the nitrogen with the most groups is the parent's.
        {"joinedacylguanidine.smi", "CC(=O)NC(=N)N(C)C(C)=O", "N-(acetamido(imino)methyl)-N-methylacetamide"},
        // A dithiocarbamic acid and a cyanamide whose nitrogen groups hold hydroxy groups.
        {"hydroxydithiocarbamic.smi", "OCCN(CCO)C(=S)S", "bis(2-hydroxyethyl)carbamodithioic acid"},
        // And ring thioxo groups and sulfonyl groups, prefixes below the acid.
        {"thioxodithiocarbamic.smi", "S=C(S)N(c1n[nH]c(=S)s1)c1n[nH]c(=S)s1",
         "bis(5-thioxo-4,5-dihydro-1,3,4-thiadiazol-2-yl)carbamodithioic acid"},
        {"sulfonyldithiocarbamic.smi", "O=S(=O)(c1ccccc1)N(C(=S)S)S(=O)(=O)c1ccccc1",
         "bis(benzenesulfonyl)carbamodithioic acid"},
        {"hydroxycyanamide.smi", "N#CN(CCO)CCO", "N,N-bis(2-hydroxyethyl)cyanamide"},

        // An isomer's name is the name drawn flat plus its descriptor: the retained benzyl stays.
        {"flatwordsester.smi", "CCOC(=O)[C@@H](C)N(Cc1ccccc1)C(=O)Nc1ccc(Cl)cc1",
         "ethyl N-benzyl-N-((4-chlorophenyl)carbamoyl)-D-alaninate"},

        // An anhydride of one acid whose halves have alike double bonds: one word for both.
        {"anhydrideeethienyl.smi", "O=C(/C=C/c1cccs1)OC(=O)/C=C/c1cccs1",
         "(E)-3-(thiophen-2-yl)prop-2-enoic anhydride"},

        // A bridged ring nitrogen takes no hydro prefix: the bridged parent's indicated hydrogen.
        {"bridgednitrogen.smi", "COc1cc2c(cc1OC)C13CCN4CC5=CCOC6CC(=O)N2C1C6C5CC43",
         "10,11-dimethoxy-2,4a,4a1,5,5a,7,8,8a1,15,15a-decahydro-14H-4,6-methanoindolo[3,2,1-ij]oxepino[2,3,4-de]"
         "pyrrolo[2,3-h]quinolin-14-one"},
        {"bridgedacridine.smi", "c1ccc2c(c1)C1c3ccccc3N2c2ccccc21", "9H-9,10-[1,2]benzenoacridine"},
        // A bridged parent whose mancude form needs two indicated hydrogens cites both.
        {"methanoazulene.smi", "Cc1ccc(S(=O)(=O)NN=C2CCC34CC=CC=CC23C4)cc1",
         "(E)-N'-(2,3-dihydro-1H,4H-3a,8a-methanoazulen-1-ylidene)-4-methylbenzene-1-sulfonohydrazide"},
        // Prefixes in the flat name's order: a descriptor's locant letters ("3a") are not read.
        {"flatwordsorder.smi", "CC(C)(C)c1ccc(OCC(=O)NN2C(=O)[C@H]3[C@H](C2=O)[C@@H]2CC[C@@H]3O2)cc1",
         "2-(4-tert-butylphenoxy)-N-((3aS,4S,7S,7aS)-1,3-dioxooctahydro-1H-4,7-epoxyisoindol-2-yl)ethanamide"},
        // Two rings on bonds b and c of one furan are cited from the benzofuran, not "dibenzo[b,c]".
        {"furanbc.smi", "O1CC2CCCCC23CCCCC13", "decahydro-1H-benzo[c][1]benzofuran"},
        // A hexenediyne bridge our reader would not read back is refused.
        {"enediynebridge.smi", "N#CCC12OCC3CCCC4C#C/C=C\\C#CC1(O)CCCC432",
         "A name could not be generated for this structure."},

        // Amides on several parents: each descriptor at the word of its atom.
        {"amidesstereo.smi", "C[C@@H](NC=O)C(=O)NCC(=O)NCC(=O)N[C@H](Cc1ccccc1)C(=O)CCl",
         "(R)-N-(2-((2-(((R)-4-chloro-3-oxo-1-phenylbutan-2-yl)amino)-2-oxoethyl)amino)-2-oxoethyl)-2-"
         "formamidopropanamide"},
        // Alike esters on two ring systems: the senior ring's ester, each acid with its descriptors.
        {"ringestersstereo.smi", "C/C=C/C(=O)Oc1ccc(cc1)-c1ccc(OC(=O)/C=C\\C)nc1",
         "5-(4-(((E)-but-2-enoyl)oxy)phenyl)pyridin-2-yl (Z)-but-2-enoate"},
        // A word's lone descriptor stands inside the marks of the prefix holding its centre.
        {"oxolanylmethylacetate.smi", "CC(=O)OC[C@@H]1CCCO1", "((S)-oxolan-2-yl)methyl acetate"},
        // Of one ester on a ring and one on a chain, the ring's names the ester.
        {"ringchainesters.smi", "CC(=O)OCC1CCCCC1OC(C)=O", "2-((acetyloxy)methyl)cyclohexyl acetate"},
        // A carbonic ester's groups cite their own descriptors.
        {"carbonazidatestereo.smi", "CC(C)=CCC/C(C)=C\\CC/C(C)=C/COC(=O)N=[N+]=[N-]",
         "(2E,6Z)-3,7,11-trimethyldodeca-2,6,10-trien-1-yl carbonazidate"},
        // Two amides on a ring the assembly names flat: its name with the descriptors (the
        // caption's "l" is the Symbol font's lambda).
        {"dicarboxamidestereo.smi", "CN(C)C(=O)[C@@H]1OS(=O)O[C@H]1C(=O)N(C)C",
         "(4R,5R)-N4,N4,N5,N5-tetramethyl-2-oxo-1,3,2l4-dioxathiolane-4,5-dicarboxamide"},
        // A sulfonylamino prefix's acid word cites its centres.
        {"sulfonylaminostereo.smi", "C[C@H](Cl)[C@@H](C)S(=O)(=O)Nc1ccc(C(=O)O)cc1",
         "4-(((2R,3S)-3-chlorobutane-2-sulfonyl)amino)benzoic acid"},
        // A sulfonamide's N-prefix among the acid's prefixes, the descriptors in front.
        {"sulfonamidenprefixstereo.smi", "O=S(=O)(NC1=NCNS1)C1=C[C@H](Cl)CC[C@@H]1F",
         "(3R,6S)-3-chloro-N-(2,3-dihydro-1,2,4-thiadiazol-5-yl)-6-fluorocyclohex-1-ene-1-sulfonamide"},
        // A carbamimidothioate's C=N' descriptor at the anion's word, the hydrazone's in its own.
        {"carbamimidothioatestereo.smi", "CS/C(N)=N/N=C(/C)c1ccc(Br)cc1",
         "methyl (E)-N'-((Z)-(1-(4-bromophenyl)ethylidene)amino)carbamimidothioate"},
        // An anhydride whose halves differ by their descriptors: a mixed anhydride.
        {"anhydrideezthienyl.smi", "O=C(/C=C\\c1cccs1)OC(=O)/C=C/c1cccs1",
         "(E)-3-(thiophen-2-yl)prop-2-enoic (Z)-3-(thiophen-2-yl)prop-2-enoic anhydride"},
        {"anhydridehexadienoic.smi", "C/C=C/C=C/C(=O)OC(=O)/C=C/C=C\\C",
         "(2E,4E)-hexa-2,4-dienoic (2E,4Z)-hexa-2,4-dienoic anhydride"},

        // A mixed anhydride of a carboxylic and a sulfonic acid cites both acids.
        {"aceticmesylanhydride.smi", "CC(=O)OS(=O)(=O)C", "acetic methanesulfonic anhydride"},
        // A mixed anhydride of a carbonic monoester: the carboxylic acid's alkoxycarbonyl ester.
        {"ethoxycarbonylbenzoate.smi", "CCOC(=O)OC(=O)c1ccccc1", "ethoxycarbonyl benzoate"},
        // An imide's nitrogen beside a senior ester is its diacylamino prefix.
        {"diacetylaminoester.smi", "CCOC(=O)c1ccccc1N(C(C)=O)C(C)=O", "ethyl 2-(diacetylamino)benzoate"},
        // A heteroaryl sulfonyl N-prefix cites its ring's indicated hydrogen.
        {"imidazolesulfonylacetamide.smi", "CC(=O)NS(=O)(=O)c1c[nH]cn1", "N-(1H-imidazole-4-sulfonyl)acetamide"},
        // An acylurea whose carbamoyl group holds a hydroxy group.
        {"acylureahydroxy.smi", "CC(=O)NC(=O)NCCO", "N-((2-hydroxyethyl)carbamoyl)acetamide"},
        // Alike amides as prefixes of a longer chain's diamide.
        {"alikeamideprefixes.smi", "CNC(=O)CNC(=O)CCCCC(=O)NCC(=O)NC",
         "N1,N6-bis(2-(methylamino)-2-oxoethyl)hexanediamide"},
        // A sulfonate ester of an oxime: the ester's group is the ylideneamino group.
        {"oximemesylate.smi", "CS(=O)(=O)ON=C(C)C", "(propan-2-ylidene)amino methanesulfonate"},
        // A nitrile on a sulfonyl group is the sulfonic acid's pseudohalide.
        {"sulfonylcyanide.smi", "N#CS(=O)(=O)c1ccccc1", "benzenesulfonyl cyanide"},
        // A thiocarbamate beside a senior acid is its carbamoylsulfanyl prefix.
        {"thiocarbamateacid.smi", "CN(C)C(=O)SCC(=O)O", "2-((dimethylcarbamoyl)sulfanyl)ethanoic acid"},
        // A silyl ether in a sulfonate ester's group is its silyloxy prefix.
        {"silylmesylate.smi", "CCC(O[Si](C)(C)C)COS(C)(=O)=O", "2-((trimethylsilyl)oxy)butyl methanesulfonate"},
        // A carbon on a double bond to a sulfonamide's nitrogen is its ylidene N-prefix.
        {"sulfonylimine.smi", "CC(C)=NS(=O)(=O)c1ccccc1", "N-(propan-2-ylidene)benzenesulfonamide"},
        // A thiocarbonate beside a senior acid is its (alkoxycarbonyl)sulfanyl prefix.
        {"thiocarbonateacid.smi", "OC(=O)CSC(=O)OC", "2-((methoxycarbonyl)sulfanyl)ethanoic acid"},
        // A ring nitrogen on a sulfonamide's nitrogen is its ring's yl group.
        {"sulfonamidetriazolyl.smi", "O=S(=O)(Nn1cnnc1)c1ccccc1", "N-(4H-1,2,4-triazol-4-yl)benzenesulfonamide"},
        // A ketone's sulfonohydrazone cites the systematic ylidene.
        {"sulfonohydrazoneacetone.smi", "CC(C)=NNS(=O)(=O)c1ccccc1", "N'-(propan-2-ylidene)benzenesulfonohydrazide"},
        // A ketone on the ring half of a sulfonyl sulfonamide is its prefix.
        {"sulfonylsulfonamideketone.smi", "CC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)CC)cc1",
         "4-acetyl-N-(ethanesulfonyl)benzene-1-sulfonamide"},

        // A benzene ring in a von Baeyer system takes the Kekule form of lowest locants, whichever
        // the drawing gives; a bond from atom 1 to the last atom is cited with both locants.
        {"benzocyclobutenedione.smi", "O(C)c1c2c(c(cc1)OC)C(=O)C2=O",
         "2,5-dimethoxybicyclo[4.2.0]octa-1,3,5-triene-7,8-dione"},
        {"metacyclophaneene.smi", "Cc1cc2c(C)c(c1)CCc1c(C)c(C)c(C)c(c1C)/C=C\\2",
         "(Z)-5,6,7,13,15,16-hexamethyltricyclo[9.3.1.14,8]hexadeca-1(15),2,4,6,8(16),11,13-heptaene"},
        // Secondary bridge atoms are numbered from the highest bridgeheads: 20 bridges 9 and 13.
        {"calixarenelikeacid.smi", "OC(=O)COc1c2cccc1Cc1cccc(c1)Cc1cccc(c1)C2",
         "2-((tetracyclo[13.3.1.13,7.19,13]henicosa-1(19),3,5,7(21),9,11,13(20),15,17-nonaen-19-yl)oxy)ethanoic acid"},
        {"pyridinophanegroup.smi", "Oc1c(Cc2cc3nc(c2)COCCOCCNCCOCCOC3)cc(Cl)c2cccnc12",
         "5-chloro-7-((3,6,12,15-tetraoxa-9,21-diazabicyclo[15.3.1]henicosa-1(21),17,19-trien-19-yl)methyl)"
         "quinolin-8-ol"},
        // Halves alike but for their descriptors, drawn in an order that once decided: the half
        // whose nearest descriptor is Z is the parent.
        {"bisiminephenol.smi", "N(=C/c1c(cccc1)O)\\CC/N=C\\c1ccccc1O",
         "2-((Z)-((2-((E)-(2-hydroxybenzylidene)amino)ethyl)imino)methyl)phenol"},
        // Two oximes of furyl carbonyls the flat molecule cannot tell apart: Z takes 1.
        {"difuryldioxime.smi", "c1(C(=N/O)/C(=N/O)c2occc2)ccco1", "(1Z,2E)-di(furan-2-yl)ethane-1,2-dione dioxime"},
        // A ring sulfinyl centre is cited at the locant its oxide takes.
        {"dithiolaneoxide.smi", "O[C@@H]1CS[S@@](=O)C1", "(1R,4R)-1,2-dithiolan-4-ol 1-oxide"},

        // Amides multiplied on their nitrogens whose unit is a ring's carboxamide: di and marks.
        {"dicarboxamide.smi", "Clc1cc(NC(=O)C2CCCO2)ccc1NC(=O)C1CCCO1",
         "N,N'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        // A free acid inside an acyl prefix is its carboxy prefix.
        {"carboxyacyl.smi", "OC(=O)CCC(=O)Nc1sccc1C(=O)O", "2-((3-carboxypropanoyl)amino)thiophene-3-carboxylic acid"},
        // An amide on a ring's nitrogen beside a senior ester: its amino and oxo prefixes.
        {"ringnamide.smi", "CCOC(=O)CC(=O)NN1CCCCC1", "ethyl 3-oxo-3-((piperidin-1-yl)amino)propanoate"},
        // Amides multiplied from the acid side on a ring group, and N-substituted units.
        {"phenylenediacetamide.smi", "NC(=O)Cc1ccc(CC(N)=O)cc1", "2,2'-(1,4-phenylene)diacetamide"},
        {"sulfanediylbisamide.smi", "O=C(CCSCCC(=O)Nc1ccccc1)Nc1ccccc1", "3,3'-sulfanediylbis(N-phenylpropanamide)"},
        // Multiplied units of two carbons linked on their carbons take acetic acid's words.
        {"adamantanediacetamide.smi", "NC(=O)CC12CC3CC(C1)CC(CC(N)=O)(C3)C2", "2,2'-(adamantane-1,3-diyl)diacetamide"},
        {"diacetohydrazide.smi", "NNC(=O)CSCC(=O)NN", "2,2'-sulfanediyldi(acetohydrazide)"},
        {"sulfonediacetamide.smi", "CC(=O)NC1CS(=O)(=O)CC1NC(C)=O",
         "N,N'-(1,1-dioxo-1l6-thiolane-3,4-diyl)diacetamide"},  // the caption's "l" is the lambda
        // Nitrogens on two methylene groups of one ring: its bis(methylene) group.
        {"bismethylenecarbamate.smi", "COC(=O)NCc1cccc(CNC(=O)OC)c1",
         "dimethyl N,N'-((1,3-phenylene)bis(methylene))dicarbamate"},
        // A linking ring group with its oxo prefixes.
        {"oxolinker.smi", "O=C1CCC(NC(C)=O)CC1NC(C)=O", "N,N'-(4-oxocyclohexane-1,3-diyl)diacetamide"},
        {"aminolinker.smi", "CN(C)c1ccc(cc1)C(NC(=O)c1cccnc1)NC(=O)c1cccnc1",
         "N,N'-((4-(dimethylamino)phenyl)methylene)di(pyridine-3-carboxamide)"},
        {"fusedlinker.smi", "CC(=O)Nc1ccc2c(c1)oc1cc(NC(C)=O)ccc12", "N,N'-(dibenzo[b,d]furan-3,7-diyl)diacetamide"},
        // A sulfide in a carbamate's ester group.
        {"sulfidecarbamate.smi", "O=C(Nc1ccccc1)OCCSc1ccccc1", "2-(phenylsulfanyl)ethyl phenylcarbamate"},
        {"iminecarbamate.smi", "CNC(=O)OCCN1CCSC1=N", "2-(2-iminothiazolidin-3-yl)ethyl methylcarbamate"},

        // Alike rings holding nitrogen on an azo link, and units holding acids on a hydrazine
        // link: the rings are multiplied, the nitrogens their link.
        {"azodipyridine.smi", "Clc1ncccc1N=Nc1cccnc1Cl", "(E)-3,3'-diazenediylbis(2-chloropyridine)"},
        {"hydrazinediyl.smi", "OC(=O)c1ccc(cc1)NNc1ccc(cc1)C(=O)O", "4,4'-(hydrazine-1,2-diyl)dibenzoic acid"},
        // Acids on the silicons of a siloxane: the acids multiplied, the siloxane their link.
        {"siloxanediacid.smi", "C[Si](C)(CCC(O)=O)O[Si](C)(C)CCC(O)=O",
         "3,3'-(1,1,3,3-tetramethyldisiloxane-1,3-diyl)dipropanoic acid"},
        // Among rings that all hold nitrogen the larger one is the parent, not the one with oxygen.
        {"oxazolylpyridine.smi", "c1ccnc(c1)-c1ncco1", "2-(oxazol-2-yl)pyridine"},
        // An azine between alike piperidines: the hydrazine-1,2-diylidene link.
        {"piperidineazine.smi", "CC1(C)CC(=NN=C2CC(C)(C)NC(C)(C)C2)CC(C)(C)N1",
         "4,4'-(hydrazine-1,2-diylidene)bis(2,2,6,6-tetramethylpiperidine)"},
        // Carbamates on the methylene ends of a ring: the ring between them is a compound link.
        {"phenylenedicarbamate.smi", "c1cc(ccc1CNC(=O)OC)CNC(=O)OC",
         "dimethyl N,N'-((1,4-phenylene)bis(methylene))dicarbamate"},
        // Alike pyridines on a benzene ring: the heterocycles are the parent, multiplied.
        {"phenylenedipyridine.smi", "c1cc(ccc1c1ccncc1)c1ccncc1", "4,4'-(1,4-phenylene)dipyridine"},
        {"phenylenedioxydipyridine.smi", "c1cc(ccc1Oc1ccncc1)Oc1ccncc1", "4,4'-(1,4-phenylenebis(oxy))dipyridine"},
        {"chlorophenylenedioxydipyridine.smi", "c1ccncc1Oc1cc(Cl)cc(Oc2cccnc2)c1",
         "3,3'-((5-chloro-1,3-phenylene)bis(oxy))dipyridine"},
        // Alike oxiranes on a link through two benzene rings (the bisphenol diglycidyl ether).
        {"bisphenoldiglycidylether.smi", "CC(C)(c1ccc(OCC2CO2)cc1)c1ccc(OCC2CO2)cc1",
         "2,2'-((((propane-2,2-diyl)bis(4,1-phenylene))bis(oxy))bis(methylene))bis(oxirane)"},
        // Alike phenols, the principal groups, on a link through a pyridine ring with amino prefixes.
        {"pyridinebisphenol.smi", "CCc1cc(Cc2cc(Cc3cc(CC)c(O)c(CC)c3)c(N)nc2N)cc(CC)c1O",
         "4,4'-((2,6-diaminopyridine-3,5-diyl)bis(methylene))bis(2,6-diethylphenol)"},
        // Alike chains that carry the principal groups together, multiplied on their link: an
        // azo group, a nitrogen with a group of its own, nitrogen ends with two units each, a
        // benzene ring with three units or with a group of its own.
        {"azobisnitrile.smi", "CC(C)(C#N)N=NC(C)(C)C#N", "(E)-2,2'-diazenediylbis(2-methylpropanenitrile)"},
        {"pentyliminodiacid.smi", "CCC(C)(C)N(CC(=O)O)CC(=O)O", "2,2'-((tert-pentyl)azanediyl)diethanoic acid"},
        {"edta.smi", "OC(=O)CN(CC(=O)O)CCN(CC(=O)O)CC(=O)O",
         "2,2',2'',2'''-(ethane-1,2-diyldinitrilo)tetraethanoic acid"},
        {"triketone.smi", "CCC(=O)c1cc(cc(c1)C(=O)CC)C(=O)CC", "1,1',1''-(benzene-1,3,5-triyl)tri(propan-1-one)"},
        {"fluorophenylenedinitrile.smi", "N#CCc1cccc(CC#N)c1F", "2,2'-(2-fluoro-1,3-phenylene)diethanenitrile"},
        // Alike ring cations on a link through a ring whose chains carry groups: the cations are
        // senior, the link's hydroxy and oxo groups its prefixes.
        {"cyclobutanediylpyridinium.smi", "CC1(C)C(C(CO)[n+]2ccccc2)CC1C(CO)[n+]1ccccc1",
         "1,1'-((2,2-dimethylcyclobutane-1,3-diyl)bis(2-hydroxyethane-1,1-diyl))di(pyridin-1-ium)"},
        {"biphenyldiylpyridinium.smi", "CC(=O)C(C[n+]1ccccc1)c1ccc(-c2ccc(C(C[n+]3ccccc3)C(C)=O)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diyl)bis(3-oxobutane-2,1-diyl))di(pyridin-1-ium)"},
        // Alike heterocycles on the sulfonyl ends of a benzene ring.
        {"phenylenedisulfonyldithiophene.smi", "O=S(=O)(c1cccc(c1)S(=O)(=O)c1ccsc1)c1ccsc1",
         "3,3'-(1,3-phenylenebis(sulfonyl))dithiophene"},

        // An isothiourea S-ester whose amino nitrogen lies in a ring: the ring's carboximidothioate,
        // its C=N cited as the drawing lays it out.
        {"ringcarboximidothioate.smi", "S(C)C(=NC#N)N1CCC(CC1)C(=O)c2ccccc2",
         "methyl (E)-4-benzoyl-N-cyanopiperidine-1-carboximidothioate"},
        // A sulfonylurea with a ring nitrogen on its far nitrogen.
        {"azepanylsulfonylurea.smi", "S(=O)(=O)(NC(=O)NN1CCCCCC1)c2ccc(C)cc2",
         "N-((azepan-1-yl)carbamoyl)-4-methylbenzene-1-sulfonamide"},
        // A thiosemicarbazone beside a senior acid: its hydrazine-1-carbothioamido prefix, the C=N
        // cited as the drawing lays it out.
        {"thiosemicarbazoneacid.smi", "S=C(NN=Cc1cc(c(c(c1)OC)OC)OC)Nc2cc(ccc2)C(=O)O",
         "(E)-3-(2-(3,4,5-trimethoxybenzylidene)hydrazine-1-carbothioamido)benzoic acid"},
        // A guanidine on a ring nitrogen beside a thiourea: the ring's carboximidoyl prefix.
        {"ringcarboximidoylthiourea.smi", "S=C(NCC=C)NC(=N)N1CCOCC1",
         "1-(morpholine-4-carboximidoyl)-3-(prop-2-en-1-yl)thiourea"},
        // A carbonimidic dichloride beside a senior ester, and one whose group holds an isocyano group.
        {"dichloromethyleneamino.smi", "CCOC(=O)c1ccc(N=C(Cl)Cl)cc1", "ethyl 4-((dichloromethylene)amino)benzoate"},
        {"isocyanocarbonimidic.smi", "[C-]#[N+]c1ccc(N=C(Cl)Cl)cc1", "N-(4-isocyanophenyl)carbonimidic dichloride"},
        // A carbamimidoyl group on a ring carboxamide's nitrogen.
        {"carbamimidoylringurea.smi", "N1(CCc2c1cccc2)C(=O)NC(=N)N", "N-carbamimidoylindoline-1-carboxamide"},
        // A group on a carbamimidoyl prefix's imino nitrogen, its C=N cited as the drawing lays it out.
        {"iminocarbamimidoyl.smi", "NC(=NCc1ccccc1)NC(=S)Nc1ccccc1", "(E)-1-(N'-benzylcarbamimidoyl)-3-phenylthiourea"},
        // An acyl thiosemicarbazide beside a senior ester: its hydrazine-1-carbothioamido prefix.
        {"acylthiosemicarbazideester.smi", "S=C(NNC(=O)c1ccncc1)Nc2ncccc2C(=O)OC",
         "methyl 2-(2-(pyridine-4-carbonyl)hydrazine-1-carbothioamido)pyridine-3-carboxylate"},
        // An isothiourea S-ester with groups on its nitrogens beside a senior ester, its C=N cited as
        // the drawing lays it out.
        {"cyanocarbamimidoylsulfanyl.smi", "Fc1ccc(cc1)NC(=NC#N)SCC(=O)CC(=O)OC",
         "methyl (E)-4-((N'-cyano-N-(4-fluorophenyl)carbamimidoyl)sulfanyl)-3-oxobutanoate"},

        // Phosphorus acid and ester groups under a senior carboxylic acid or ester are prefixes.
        {"phosphonoacid.smi", "OC(=O)CCP(=O)(O)O", "3-phosphonopropanoic acid"},
        {"phosphoserine.smi", "N[C@@H](COP(=O)(O)O)C(=O)O", "O-phosphono-L-serine"},
        {"phosphonylester.smi", "CCOP(=O)(CCC(=O)OC)OCC", "methyl 3-(diethoxyphosphoryl)propanoate"},
        {"phosphorothioylsulfanyl.smi", "CCOC(=O)CC(SP(=S)(OC)OC)C(=O)OCC",
         "diethyl 2-((dimethoxyphosphorothioyl)sulfanyl)butanedioate"},
        // Each prefix takes its place among the others, and unlike groups stand side by side; an
        // arsonic acid group is one too.
        {"phosphonoandphosphonooxy.smi", "OC(=O)C(CP(=O)(O)O)COP(=O)(O)O",
         "3-phosphono-2-((phosphonooxy)methyl)propanoic acid"},
        {"ethoxymethoxyphosphoryl.smi", "CCOP(=O)(OC)CCC(=O)O", "3-(ethoxy(methoxy)phosphoryl)propanoic acid"},
        {"arsonoacid.smi", "O=[As](O)(O)c1ccc(C(=O)O)cc1", "4-arsonobenzoic acid"},
        // The group's centre cites its configuration in its own word beside the parent's.
        {"phosphinatebutanoicacid.smi", "N[C@@H](CC[P@](C)(=O)OC)C(=O)O",
         "(S)-2-amino-4-((R)-methoxy(methyl)phosphoryl)butanoic acid"},
        // A cyanide on phosphorus is the acid's pseudohalide.
        {"phosphorocyanidate.smi", "CCOP(=O)(N(C)C)C#N", "ethyl N,N-dimethylphosphoramidocyanidate"},
        // The S-esters of the phosphorus thio acids: O and S locants place the groups.
        {"phosphorotrithioate.smi", "CCCCSP(=O)(SCCCC)SCCCC", "S,S,S-tributyl phosphorotrithioate"},
        {"phosphoramidothioate.smi", "CCOP(=S)(OCC)N(C)C", "O,O-diethyl N,N-dimethylphosphoramidothioate"},
        // A carbon or ring nitrogen on the centre makes a phosphonothioic acid, its group cited
        // before the acid word.
        {"phosphonodithioate.smi", "CCCCSP(=S)(CC)OCC", "S-butyl O-ethyl ethylphosphonodithioate"},
        // Alike dihydrogen phosphates on a group holding amides, which they outrank.
        {"diamidebisphosphate.smi", "O=C(NCCCOP(=O)(O)O)c1ccc(cc1)C(=O)NCCCOP(=O)(O)O",
         "(benzene-1,4-dicarbonylbis(azanediyl))bis(propane-3,1-diyl) bis(dihydrogen phosphate)"},
        // The salts and esters of sulfamic acid.
        {"cyclamate.smi", "C1CCC(CC1)NS(=O)(=O)[O-].[Na+]", "sodium N-cyclohexylsulfamate"},
        {"oxazolidinylphosphonodithioate.smi", "CCOP(=S)(SC(C)CC)N1CCOC1=O",
         "S-(sec-butyl) O-ethyl (2-oxooxazolidin-3-yl)phosphonodithioate"},
        // Hydroxy groups of a phosphate's ester group are its prefixes.
        {"adenosinephosphate.smi", "Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)O)[C@@H](O)[C@H]1O",
         "((2R,3S,4R,5R)-5-(6-amino-9H-purin-9-yl)-3,4-dihydroxyoxolan-2-yl)methyl dihydrogen phosphate"},
        // Acids of several centres: the one ester group of a nucleoside diphosphate on an end
        // centre, alike groups on every acid oxygen; carbonic acid with a cyanide for a hydroxy group.
        {"adenosinediphosphate.smi", "Nc1ncnc2c1ncn2[C@@H]1O[C@H](COP(=O)(O)OP(=O)(O)O)[C@@H](O)[C@H]1O",
         "((2R,3S,4R,5R)-5-(6-amino-9H-purin-9-yl)-3,4-dihydroxyoxolan-2-yl)methyl trihydrogen diphosphate"},
        {"tetraethyldiphosphate.smi", "CCOP(=O)(OCC)OP(=O)(OCC)OCC", "tetraethyl diphosphate"},
        {"dithionicacid.smi", "OS(=O)(=O)S(=O)(=O)O", "dithionic acid"},
        // One acid centre alone: the free acid or its halide by the words of its acid kind.
        {"sulfuricacid.smi", "OS(=O)(=O)O", "sulfuric acid"},
        {"phosphoricacid.smi", "OP(=O)(O)O", "phosphoric acid"},
        {"sulfurylchloride.smi", "O=S(=O)(Cl)Cl", "sulfuryl dichloride"},
        {"thionylchloride.smi", "O=S(Cl)Cl", "sulfurous dichloride"},
        {"phosphorylchloride.smi", "O=P(Cl)(Cl)Cl", "phosphoryl trichloride"},
        {"hydroxylaminesulfate.smi", "NO.OS(=O)(=O)O", "hydroxylamine hydrogen sulfate"},
        // Two arsonic units joined by oxygen: each centre's carbon group a prefix of the acid word.
        {"diphenyldiarsonicacid.smi", "O[As](=O)(O[As](O)(=O)c1ccccc1)c1ccccc1", "diphenyldiarsonic acid"},
        // A ring nitrogen on a phosphonic acid centre: its ring a prefix of the acid word.
        {"pyrrolidinylphosphonate.smi", "COP(=O)(O)N1CCCC1", "methyl hydrogen (pyrrolidin-1-yl)phosphonate"},
        // An ester of phosphorodiamidic acid, its nitrogens' groups with N and N'.
        {"phosphorodiamidate.smi", "CCOP(=O)(N(C)C)N(C)C", "ethyl N,N,N',N'-tetramethylphosphorodiamidate"},
        // Their salts with metal ions of charge two and three: one kind uncounted, several kinds counted.
        {"calciumdithionate.smi", "[Ca+2].[O-]S(=O)(=O)S([O-])(=O)=O", "calcium dithionate"},
        {"calciumdisodiumdiphosphate.smi", "[Ca+2].[Na+].[Na+].[O-]P([O-])(=O)OP([O-])([O-])=O",
         "calcium disodium diphosphate"},
        {"aluminiumdithionate.smi",
         "[Al+3].[Al+3].[O-]S(=O)(=O)S([O-])(=O)=O.[O-]S(=O)(=O)S([O-])(=O)=O.[O-]S(=O)(=O)S([O-])(=O)=O",
         "aluminium(III) dithionate"},
        {"calciumdiphosphate.smi", "[Ca+2].[Ca+2].[O-]P([O-])(=O)OP([O-])([O-])=O", "calcium diphosphate"},
        {"magnesiumdisulfate.smi", "[Mg+2].[O-]S(=O)(=O)OS([O-])(=O)=O", "magnesium disulfate"},
        {"dithionate.smi", "[O-]S(=O)(=O)S([O-])(=O)=O", "dithionate"},
        {"carbonocyanidicacid.smi", "N#CC(=O)O", "carbonocyanidic acid"},
        {"ethylcarbonocyanidate.smi", "N#CC(=O)OCC", "ethyl carbonocyanidate"},
        // Carbon acids named by the assembly on a parent without atoms: the free acid, and a
        // cyanoformamide as carbamic acid's pseudohalide with its nitrogen's group in front.
        {"carbamicacid.smi", "NC(=O)O", "carbamic acid"},
        {"cyclobutylcarbamoylcyanide.smi", "C1CC(C1)NC(=O)C#N", "cyclobutylcarbamoyl cyanide"},
        // Carbamic acid's halides by its acyl word; on a ring nitrogen the ring's carbonyl words.
        {"dimethylcarbamoylchloride.smi", "CN(C)C(=O)Cl", "dimethylcarbamoyl chloride"},
        {"pyrrolidinecarbonylcyanide.smi", "N#CC(=O)N1CCCC1", "pyrrolidine-1-carbonyl cyanide"},
        // A polyol's esters of carbonocyanidic acid outrank the nitrile their cyanides would make.
        {"ethanediyldicarbonocyanidate.smi", "N#CC(=O)OCCOC(=O)C#N", "ethane-1,2-diyl dicarbonocyanidate"},
        {"phosphorodithioatesester.smi", "CCOP(=S)(OCC)SCSCC",
         "O,O-diethyl S-((ethylsulfanyl)methyl) phosphorodithioate"},
        // The acid hydrogens take the letters of their sulfurs, as the ester groups do.
        {"phosphorotrithioatehydrogen.smi", "CCOP(=S)(S)S", "O-ethyl S,S-dihydrogen phosphorotrithioate"},
        {"phosphorodithioatehydrogen.smi", "CCOP(=S)(S)OCC", "O,O-diethyl S-hydrogen phosphorodithioate"},
        {"xanthichydrogen.smi", "CCOC(=S)S", "O-ethyl S-hydrogen carbonodithioate"},
        // An ester on a ring nitrogen outranks amides: their amido prefixes.
        {"ringcarboxylateamido.smi", "CCOC(=O)N1CCC(CC1)NC(=O)C", "ethyl 4-acetamidopiperidine-1-carboxylate"},
        {"bocpiperidineacid.smi", "N1(CCC(CC1)(c2ccccc2)C(=O)O)C(=O)OC(C)(C)C",
         "1-(tert-butoxycarbonyl)-4-phenylpiperidine-4-carboxylic acid"},

        // An italic descriptor is no part of the order; mixed anhydrides' acid words in order;
        // unlike ester groups on a diacid's unlike groups cite their locants.
        {"tertbutoxyorder.smi", "OC(=O)C(NC(=O)OCc1ccccc1)CCCC(=O)OC(C)(C)C",
         "2-(((benzyloxy)carbonyl)amino)-6-tert-butoxy-6-oxohexanoic acid"},
        // Aspartic acid's half ester keeps its retained name.
        {"aspartatehalfester.smi", "OC(=O)C(NC(=O)OCc1ccccc1)CC(=O)OC(C)(C)C",
         "4-tert-butyl hydrogen N-((benzyloxy)carbonyl)-DL-aspartate"},
        {"mixedanhydride.smi", "CC(=O)OC(=O)C(C)Cl", "acetic 2-chloropropanoic anhydride"},
        {"locateddiester.smi", "COC(=O)CC(NC(=O)OCc1ccccc1)C(=O)OC(C)(C)C",
         "1-tert-butyl 4-methyl 2-(((benzyloxy)carbonyl)amino)butanedioate"},

        // Beside a hindered biaryl axis drawn without configuration, the amide's descriptors stand
        // at their words whatever the atom order.
        {"axisamide.smi", "c12ccccc2nc2c(c(N)n(c2n1)-c1cc(ccc1C)C(Nc1cc(cc(C(F)(F)F)c1)/N=C/[C@@H](NC)C)=O)C#N",
         "3-(2-amino-3-cyano-1H-pyrrolo[2,3-b]quinoxalin-1-yl)-4-methyl-N-(3-((E)-((S)-2-(methylamino)propylidene)"
         "amino)-"
         "5-(trifluoromethyl)phenyl)benzamide"},

        // A sulfonyl imine on a ring carbon: the ylidene group cites its C=N and its ring's descriptors.
        {"sulfonylimineringstereo.smi", "O=C1N/C(=N\\S(=O)(=O)c2ccccc2)S/C1=C/c1cccnc1",
         "N-((2E,5E)-4-oxo-5-((pyridin-3-yl)methylene)thiazolidin-2-ylidene)benzenesulfonamide"},
        // Alike acid units exchanged with their centres are multiplied, each centre cited.
        {"carboxyacylstereo.smi", "CC(C)[C@H](NC(=O)CCC(=O)N[C@@H](C(C)C)C(=O)O)C(=O)O",
         "(2S,2'S)-2,2'-((1,4-dioxobutane-1,4-diyl)bis(azanediyl))bis(3-methylbutanoic acid)"},
        // Amide units on an unsymmetric link take their nitrogens' primes.
        {"unsymmetriclinkstereo.smi", "O=C(Nc1ccc(NC(=O)[C@H]2CCCO2)cc1Cl)[C@@H]1CCCO1",
         "(2S,2'R)-N,N'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        // A ketone's semicarbazone whose C=N only the ring's R and S would rank: refused, since
        // the reader ranks no double bond so.
        {"mesosemicarbazone.smi", "CN1[C@@H]2CCC[C@H]1C/C(=N/NC(N)=O)C2",
         "A name could not be generated for this structure."},

        // Several tritium labels are counted as deuterium labels are.
        {"countedtritium.smi", "[3H]C(CCCCCCCCCCC(=O)O)[C@@]([3H])(O)CCCCC",
         "(13S)-13-hydroxyoctadecanoic-12,13-t2 acid"},
        // A labelled iodine beside a guanidine: its prefix takes the label after it.
        {"labelledbenzylguanidine.smi", "NC(N)=NCc1ccc([125I])cc1", "2-(4-(iodo-125I)benzyl)guanidine"},
        // A road's name whose words cite every label keeps them.
        {"labelledmalonate.smi", "[2H]c1ccccc1C=C(C(=O)OCC)C(=O)OCC", "diethyl ((phenyl-2-d)methylene)propanedioate"},
        // A labelled iodine on a prefix of a prefix.
        {"labelledsulfonylamino.smi", "OC(=O)CCc1ccc(NS(=O)(=O)c2ccc([125I])cc2)cc1",
         "3-(4-((4-(iodo-125I)benzene-1-sulfonyl)amino)phenyl)propanoic acid"},
        // Three sulfonic acids on one nitrogen: sulfamic acid with the others as prefixes.
        {"nitrilotrisulfonic.smi", "OS(=O)(=O)N(S(O)(=O)=O)S(O)(=O)=O", "N,N-disulfosulfamic acid"},
        // An imine is junior to a thiol: its ylideneamino prefix.
        {"iminothiol.smi", "SCCN=C1CCCCC1", "2-(cyclohexylideneamino)ethane-1-thiol"},
        // A sulfonyl group on an amidine's amino nitrogen is the amidine's N-prefix.
        {"sulfonylamidine.smi", "Clc1ccc(cc1)S(=O)(=O)NC(=N)CN2CCOCC2",
         "N-(4-chlorobenzene-1-sulfonyl)-2-morpholinoethanimidamide"},
        // Two benzenesulfonyl halves on one nitrogen: the prefix first in alphanumerical order.
        {"unlikedisulfonylamine.smi", "Fc1ccc(cc1)S(=O)(=O)N(S(=O)(=O)c2ccc(cc2)Cl)C",
         "4-chloro-N-(4-fluorobenzene-1-sulfonyl)-N-methylbenzene-1-sulfonamide"},
        // A sulfoximine on a sulfonamide's nitrogen beside an acyl group on the half's ring nitrogen.
        {"acylsulfoximide.smi", "CC(=O)N1CCc2cc(S(=O)(=O)N=S(C)(=O)c3ccc(C)cc3)ccc21",
         "1-acetyl-N-(methyl(oxo)(p-tolyl)-l6-sulfanylidene)indoline-5-sulfonamide"},
        // An isocyano group's labelled nitrogen.
        {"labelledisocyanide.smi", "[C-]#[15N+]C", "(isocyano-15N)methane"},
        // An acid's labelled hydrogen follows its word; an acid halide's labels stand before the
        // halide word, its halogen's after it.
        {"labelledacidhydrogen.smi", "[13CH3]CCCCC(=O)O[2H]", "hexanoic-6-13C acid-d"},
        {"labelledacylchloride.smi", "[13CH3]C(=O)Cl", "acetyl-2-13C chloride"},
        {"labelledacylhalogen.smi", "O=C([37Cl])c1ccc(Cl)cc1", "4-chlorobenzoyl chloride-37Cl"},
        // Of two places alike but for its label, the label takes the lower locant.
        {"labelledbenzoicortho.smi", "O=C(O)c1cccc[13cH]1", "benzoic-2-13C acid"},
        // An acid's labelled oxygen before its word, beside another oxygen.
        {"labelledhydroxyacid.smi", "CC(O)CC(=O)[18OH]", "3-hydroxybutanoic-18O acid"},
        // A retained ring acid's labelled carbon, named by its group.
        {"labelledcarboxy.smi", "O=[13C](O)c1ccccc1", "benzoic-carboxy-13C acid"},
        // Located hydrogen labels of a benzene parent follow the whole suffix.
        {"labelledphenol.smi", "[2H]c1cc(O)ccc1[N+](=O)[O-]", "4-nitrophenol-3-d"},
        // A label on the group an oxy prefix names inside its word.
        {"labelledphenoxy.smi", "CC(Oc1cccc[13cH]1)C(=O)O", "2-((phenyl-2-13C)oxy)propanoic acid"},
        {"labelledmethoxy.smi", "[2H]COc1ccc(C(=O)O)cc1", "4-((methyl-d)oxy)benzoic acid"},
        // An acyl group's label, cited as its acid's name cites it; an amino acid's acid hydrogen.
        {"labelledacylamino.smi", "CC(NC(=O)c1ccc([N+](=O)[O-])c[13cH]1)C(=O)O",
         "2-((4-nitrobenzoyl-2-13C)amino)propanoic acid"},
        {"labelledaminoacid.smi", "[2H]OC(=O)C(N)Cc1cccs1", "2-amino-3-(thiophen-2-yl)propanoic acid-d"},
        // The one label of acids alike, before their word.
        {"labelleddiacid.smi", "O=C(O)c1cccc([13C](=O)O)n1", "pyridine-2,6-dicarboxylic-carboxy-13C acid"},
        {"labelledprefixacid.smi", "O=C(O)CN(CC(=O)[18OH])Cc1ccccc1",
         "2-(benzyl(carboxymethyl)amino)ethanoic-18O acid"},

        // A peroxy group beside a senior group as a prefix: hydroperoxy inside a substituent, an
        // alkylperoxy group of its own marks.
        {"hydroperoxybutenyl.smi", "COc1ccc2c3c(cccc13)C(=O)N(/C=C/C(C)(C)OO)C2=O",
         "(E)-2-(3-hydroperoxy-3-methylbut-1-en-1-yl)-6-methoxy-1H-benzo[de]isoquinoline-1,3(2H)-dione"},
        // Two ring ketones of a parent that needs indicated hydrogen: a ketone's place takes it.
        {"indenedione.smi", "O=C1CC(=O)c2ccccc12", "1H-indene-1,3(2H)-dione"},
        // The same on a monocycle (no 3H-pyran exists), and a lone ketone that cannot take it.
        {"pyrandione.smi", "CC1=CC(=O)CC(=O)O1", "6-methyl-2H-pyran-2,4(3H)-dione"},
        {"pyranone.smi", "O=C1COC=CC1", "2H-pyran-3(4H)-one"},
        // A tetrazole component: "tetra" and "aza" give "tetraza", and no locants.
        {"tetrazolopyridine.smi", "C1=CN2N=NN=C2C=C1", "tetrazolo[1,5-a]pyridine"},
        {"butylperoxyacid.smi", "CC(C)(C)OOC(C)C(=O)O", "2-(tert-butylperoxy)propanoic acid"},
        // A ring N-oxide after an ester's words, its locant in the acid's numbering.
        {"esternoxide.smi", "[n+]1(onc2c1ccc(c2)C(=O)OC)[O-]",
         "methyl benzo[c][1,2,5]oxadiazole-5-carboxylate 1-oxide"},
        // And after an amide's, the acid of the same suffix place numbering the ring.
        {"amidenoxide.smi", "CNC(=O)c1cc(Cl)cc[n+]1[O-]", "4-chloro-N-methylpyridine-2-carboxamide 1-oxide"},

        // An acid's P(=O)OH or S(=O)OH centre has no configuration: none is cited there; a
        // sulfoxide named from its acid keeps its own.
        {"phosphinicacidcentre.smi", "O=[P@@H](O)c1ccccc1", "phenylphosphinic acid"},
        {"phosphorocyanidatecentre.smi", "CCO[P@](=O)([O-])C#N.[K+]", "potassium ethyl phosphorocyanidate"},
        {"sulfinicacidcentre.smi", "Cc1ccc([S@@](=O)O)cc1", "4-methylbenzene-1-sulfinic acid"},
        {"sulfinylprefixcentre.smi", "C[S@@](=O)CC[C@H](N)C(=O)O", "(S)-2-amino-4-((R)-methanesulfinyl)butanoic acid"},

        // A carbodiimide's group word cites its double bond's descriptor; a triamide's groups
        // differing only in their descriptors are cited kind by kind, R at the lower locant.
        {"carbodiimidedescriptor.smi", "COc1ccc(N=C=N/C(=C/c2ccccc2)c2ccccc2)cc1",
         "N-((E)-1,2-diphenylethenyl)-N'-(4-methoxyphenyl)methanediimine"},
        {"triamidedescriptors.smi", "CCC[C@@H](C)NP(=O)(N[C@@H](C)CCC)N[C@@H](C)CCC",
         "N-((R)-pentan-2-yl)-N',N''-bis((S)-pentan-2-yl)phosphoric triamide"},

        // Onium cations: an open-chain charged chalcogen or halogen takes its ion word after its
        // groups; a saturated ring's charged chalcogen the ring's "ium" ending.
        {"sulfonium.smi", "C[S+](C)C.[I-]", "trimethylsulfonium iodide"},
        {"iodonium.smi", "c1ccc(cc1)[I+]c1ccccc1.[Cl-]", "diphenyliodonium chloride"},
        {"oxonium.smi", "CC[O+](CC)CC.F[B-](F)(F)F", "triethyloxonium tetrafluoroborate"},
        {"thiolanium.smi", "C[S+]1CCCC1.[I-]", "1-methylthiolan-1-ium iodide"},
        {"phenothiaziniumchloride.smi", "CN(C)c1ccc2nc3ccc(N(C)C)cc3[s+]c2c1.[Cl-]",
         "3,7-bis(dimethylamino)phenothiazin-5-ium chloride"},
        // A protonated ring nitrogen of a fused amidinium keeps the charge drawn on it, as the
        // charge ending's locant is lower than on the ring-fusion nitrogen.
        {"triazolopyrimidinium.smi", "N#CC1=CN=C(N)N2NC3(CCCC3)[NH+]=C12",
         "5'-amino-8'-cyano-3'H-spiro[cyclopentane-1,2'-[1,2,4]triazolo[1,5-c]pyrimidin]-1'-ium"},
        // A phosphocholine: the inner salt of its ester group's ammonio prefix.
        {"phosphocholine.smi", "C[N+](C)(C)CCOP(=O)([O-])OCC(O)CO",
         "2,3-dihydroxypropyl 2-(trimethylammonio)ethyl phosphate"},
        // A lecithin: its acyloxy groups are prefixes of the glycerol ester group, as the
        // phosphate's anion outranks them.
        {"phosphorisothiocyanatidate.smi", "O=P(N=C=S)(Oc1ccccc1)Oc1ccccc1", "diphenyl phosphorisothiocyanatidate"},
        {"carbamoylphosphinicacid.smi", "OP(=O)(C(=O)Nc1ccc(Cl)cc1)c1ccccc1",
         "((4-chlorophenyl)carbamoyl)(phenyl)phosphinic acid"},
        {"phosphorohydrazidate.smi", "CC(C)=NNP(=O)(Oc1ccccc1)Oc1ccccc1",
         "diphenyl N'-(propan-2-ylidene)phosphorohydrazidate"},
        {"lecithin.smi", "CCCC(=O)OCC(COP(=O)([O-])OCC[N+](C)(C)C)OC(=O)CCC",
         "2,3-bis(butanoyloxy)propyl 2-(trimethylammonio)ethyl phosphate"},
        // A hydrazinecarboxylate's ylidene group cites its ring's oxo group; an acyl group's ring
        // its thioxo group.
        {"oxoylidenecarbazate.smi", "COc1ccc2c(c1)/C(=N\\NC(=O)OC(C)(C)C)C(=O)N2",
         "tert-butyl (E)-2-(5-methoxy-2-oxoindolin-3-ylidene)hydrazine-1-carboxylate"},
        {"thioxoacylamino.smi", "CCOC(=O)c1ccc(NC(=O)CCN2C(=S)NC(C)(C)CC2C)cc1",
         "ethyl 4-((3-(4,4,6-trimethyl-2-thioxo-1,3-diazinan-1-yl)propanoyl)amino)benzoate"},
        // Aminal carbons in prefixes of their imine or senior group; sulfonyl groups on carbonyl
        // and hydrazone carbons and on hydrazines (the drawn layout gives the double bonds their
        // descriptors).
        {"hydrobenzamide.smi", "C(=NC(N=Cc1ccccc1)c1ccccc1)c1ccccc1",
         "(1E,1'E)-N,N'-(phenylmethylene)bis(1-phenylmethanimine)"},
        {"acylaminal.smi", "COC(=O)c1ccccc1NC(NC(=O)c1cccs1)C(=O)c1ccccc1",
         "methyl 2-((2-oxo-2-phenyl-1-(thiophene-2-carboxamido)ethyl)amino)benzoate"},
        {"acylsulfone.smi", "CC(=O)S(=O)(=O)c1ccccc1", "1-(benzenesulfonyl)ethan-1-one"},
        {"sulfonylhydrazinylbenzoic.smi", "OC(=O)c1ccc(NNS(=O)(=O)c2ccccc2)cc1",
         "4-(2-(benzenesulfonyl)hydrazinyl)benzoic acid"},
        {"hydrazinesulfonylanilide.smi", "CC(=O)Nc1ccc(S(=O)(=O)NN=C(C)C)cc1",
         "N-(4-(2-(propan-2-ylidene)hydrazine-1-sulfonyl)phenyl)acetamide"},
        {"sulfonylhydrazone.smi", "CC(=O)C(=NNc1ccc(Br)cc1)S(=O)(=O)c1ccc(C)cc1",
         "(E)-1-(2-(4-bromophenyl)hydrazinylidene)-1-(4-methylbenzene-1-sulfonyl)propan-2-one"},
        // Acid halides and azides by the general assembly, a drawn descriptor cited; a chain's
        // halide beside a ring's and another prefix is a halo-oxo prefix in order with it.
        {"diacidchloride.smi", "O=C(Cl)CCC(=O)Cl", "butanedioyl dichloride"},
        {"acylazide.smi", "O=C(N=[N+]=[N-])c1ccccc1", "benzoyl azide"},
        {"chiralacidchloride.smi", "C[C@H](Cl)C(=O)Cl", "(S)-2-chloropropanoyl chloride"},
        {"halooxomethyl.smi", "O=C(Cl)Cc1cc(C)cc(C(=O)Cl)c1", "3-(2-chloro-2-oxoethyl)-5-methylbenzoyl chloride"},
        // Carboxylate salts: the assembly's anion word, the cations in front.
        {"disodiumsalt.smi", "O=C([O-])CCC(=O)[O-].[Na+].[Na+]", "disodium succinate"},
        {"pivalatesalt.smi", "CC(C)(C)C(=O)[O-].[Na+]", "sodium pivalate"},
        // A lone cation of charge one beside a whole-molecule anion word.
        {"thalliumfulminate.smi", "[C-]#[N+][O-].[Tl+]", "thallium(I) fulminate"},
        // With descriptors, esters or amides beside: the anion's word cites them.
        {"chiralcarboxylatesalt.smi", "C[C@H](Cl)C(=O)[O-].[Na+]", "sodium (S)-2-chloropropanoate"},
        {"halfestersalt.smi", "CCOC(=O)CCC(=O)[O-].[Na+]", "sodium 4-ethoxy-4-oxobutanoate"},
        {"halfesteramidesalt.smi", "CCOC(=O)c1cc(C(N)=O)cc(c1)C(=O)[O-].[Na+]",
         "sodium 3-carbamoyl-5-(ethoxycarbonyl)benzoate"},
        // A component's descriptors in its own word.
        {"chiralalcoholatesalt.smi", "C[C@H](Cl)C[O-].[Na+]", "sodium (S)-2-chloropropan-1-olate"},
        // Anions of several kinds in alphabetical order, locants not counted; an alcoholate's one
        // descriptor in its own word after another anion's.
        {"titaniumaminoalkoxide.smi", "CC(C)[O-].NCCNCC[O-].NCCNCC[O-].[OH-].[Ti+4]",
         "titanium(IV) bis(2-((2-aminoethyl)amino)ethan-1-olate) hydroxide propan-2-olate"},
        {"titaniumchloroalkoxide.smi", "C[C@H](Cl)C[O-].[Cl-].[Ti+2]",
         "titanium(II) chloride (S)-2-chloropropan-1-olate"},
        // A carbamic acid's nitrogen groups are its prefixes.
        {"methylphenylcarbamicacid.smi", "CN(c1ccccc1)C(=O)O", "methyl(phenyl)carbamic acid"},
        // An acyl cyanide outranks the nitrile its cyanide would make.
        {"benzoylcyanide.smi", "O=C(C#N)c1ccccc1", "benzoyl cyanide"},
        // A carbamate nitrogen's group with prefixes of its own is enclosed.
        {"chloromethylcarbamate.smi", "CCOC(=O)NCCl", "ethyl (chloromethyl)carbamate"},
        // Several carbamates beside a senior acid are its amino prefixes.
        {"biscarbamateacid.smi", "CC(C)(C)OC(=O)NCCCC(NC(=O)OC(C)(C)C)C(=O)O",
         "2,5-bis((tert-butoxycarbonyl)amino)pentanoic acid"},
        // Without a senior group, the carbamate whose nitrogen's groups hold the other.
        {"heldcarbamate.smi", "CC(C)(C)OC(=O)N(C)CCNC(=O)OC(C)(C)C",
         "tert-butyl (2-((tert-butoxycarbonyl)amino)ethyl)(methyl)carbamate"},
        // Two methanamine parents: the prefix first in alphabetical order, on the nitrogen, picks
        // the parent, whatever the drawing's order.
        {"nprefixfirst.smi", "Brc1ccc(cc1)CNCc2c(c(ccc2)OC)OC", "N-(4-bromobenzyl)-1-(2,3-dimethoxyphenyl)methanamine"},
        // Two acetamides set apart only by the groups on their nitrogens.
        {"tiedacetamides.smi", "CC(=O)NCCCCN(C)CCCNC(C)=O", "N-(3-((4-acetamidobutyl)(methyl)amino)propyl)acetamide"},
        // Two sulfenate pieces: a chain of four heteroatom units, named by replacement from either end.
        {"sulfenate.smi", "CC(C#CC#CC(C)OSC(Cl)(Cl)Cl)OSC(Cl)(Cl)Cl",
         "1,1,1,12,12,12-hexachloro-4,9-dimethyl-3,10-dioxa-2,11-dithiadodeca-5,7-diyne"},
        {"sulfenatediol.smi", "OCCOSCCO", "2-((2-hydroxyethoxy)sulfanyl)ethan-1-ol"},
        // A cation outranks a sulfonic acid, its sulfo prefix.
        {"sulfoaminium.smi", "C[N+](C)(C)CCCS(=O)(=O)O", "N,N,N-trimethyl-3-sulfopropan-1-aminium"},
        {"sulfobenzoate.smi", "OS(=O)(=O)c1ccc(C(=O)[O-])cc1.[Na+]", "sodium 4-sulfobenzoate"},
        // Sulfonic acids on unlike units: the one with more is the parent.
        {"unlikesulfo.smi", "O=Cc1ccc(S(=O)(=O)O)cc1CCS(=O)(=O)O", "4-formyl-3-(2-sulfoethyl)benzene-1-sulfonic acid"},
        // One halogen in place of a hydroxy group of sulfuric acid: its own acid word.
        {"fluorosulfate.smi", "CC(=O)CCOS(=O)(=O)F", "3-oxobutyl sulfurofluoridate"},
        {"sulfooxy.smi", "OC(=O)c1ccc(OS(=O)(=O)O)cc1", "4-(sulfooxy)benzoic acid"},
        // A sulfonyl prefix whose group holds a carboxylic acid keeps its sulfonic acid's word.
        {"carboxysulfonyl.smi", "OC(=O)c1ccc(NS(=O)(=O)c2ccc(C(=O)O)cc2)cc1",
         "4-((4-carboxybenzene-1-sulfonyl)amino)benzoic acid"},
        {"bocsulfamoyl.smi", "COC(=O)c1ccc(S(=O)(=O)NCCNC(=O)OC(C)(C)C)n1C",
         "methyl 5-((2-((tert-butoxycarbonyl)amino)ethyl)sulfamoyl)-1-methyl-1H-pyrrole-2-carboxylate"},
        // A phenylene bearing groups inside a link of multiplied units cites them.
        {"trimethylphenylenelink.smi", "Cc1cc(C)c(S(=O)(=O)Cc2ccsc2)c(C)c1S(=O)(=O)Cc1ccsc1",
         "3,3'-(((2,4,6-trimethyl-1,3-phenylene)bis(sulfonyl))bis(methylene))dithiophene"},
        // Amine nitrogens with their groups inside a link of units that hold a senior group.
        {"ethylazanediyllink.smi", "CCN(Cc1ccccc1CN(CC)c1ccc(/C=C/c2ccc(C=O)cc2)cc1)c1ccc(/C=C/c2ccc(C=O)cc2)cc1",
         "4,4'-(((((1,2-phenylene)bis(methylene))bis(ethylazanediyl))bis(4,1-phenylene))bis((E)-ethene-2,1-diyl))"
         "dibenzaldehyde"},
        // Amides of one acid tied as parents but for their N-groups keep the flat parent with
        // their descriptors; so do ester groups on one ring system whose acids tie.
        {"tiedamidesstereo.smi", "CC(=O)N[C@@H](C)CC(=O)NCNC(=O)[C@H](O)[C@H](C)NC(C)=O",
         "(2R,3S)-3-acetamido-N-((((S)-3-acetamidobutanoyl)amino)methyl)-2-hydroxybutanamide"},
        {"tiedesterparents.smi",
         "CCOC(=O)CC[C@@]1(C)O[C@@H]2[C@@H](O1)[C@@H](OC(C)=O)O[C@@H]1CO[C@](C)(CCC(=O)OCC)O[C@@H]21",
         "ethyl 3-((2S,3aR,4R,5aR,8S,9aR,9bS)-4-(acetyloxy)-2-(3-ethoxy-3-oxopropyl)-2,8-dimethylhexahydro"
         "-2H,8H-[1,3]dioxolo[4',5':4,5]pyrano[3,2-d][1,3]dioxin-8-yl)propanoate"},
        // Alike units on a link whose double bonds have unlike descriptors: one multiplied parent.
        {"unlikelinkbonds.smi", "c1ccccc1/C=C/C=C\\c1ccccc1", "1,1'-((1Z,3E)-buta-1,3-diene-1,4-diyl)dibenzene"},
        // Residue amides that no peptide name takes: named as drawn flat, with their descriptors.
        // Sulfonic acids beside hydrazones: the cation copy that names them is turned to the
        // molecule's E and Z, its C=N bonds drawn as the program lays the structure out.
        {"hydrazonesulfonic.smi", "O=c1c2c(=O)/c(=N\\Nc3ccc(Br)cc3)c(S(=O)(=O)O)cc=2cc(S(=O)(=O)O)/c1=N/Nc1ccc(Cl)cc1",
         "(3E,6E)-3-(2-(4-bromophenyl)hydrazinylidene)-6-(2-(4-chlorophenyl)hydrazinylidene)-4,5-dioxo-3,4,5,6-"
         "tetrahydronaphthalene-2,7-disulfonic acid"},
        {"residueamides.smi", "CN[C@H](CC(C)C)C(=O)N[C@@H](CC(N)=O)C(=O)Nc1ccc(O)cc1",
         "(S)-N1-(4-hydroxyphenyl)-2-(((R)-4-methyl-2-(methylamino)pentanoyl)amino)butanediamide"},
        // A hydroxy or alkoxy group on a ring iminium nitrogen is the cation's prefix, as a methyl
        // group is.
        {"hydroxypyridinium.smi", "CCOC(=O)CCC1=CC=CC=[N+]1O", "2-(3-ethoxy-3-oxopropyl)-1-hydroxypyridin-1-ium"},
        {"methoxypyridinium.smi", "CO[n+]1ccc(cc1)C(=O)OC", "1-methoxy-4-(methoxycarbonyl)pyridin-1-ium"},
        // An imide whose nitrogen holds a third group: each acyl group the other's prefix.
        {"thirdgroupimide.smi", "CC(=O)N(C)C(=O)c1ccccc1", "N-acetyl-N-methylbenzamide"},
        // Alike carbonates on one polyol, and an amino acid's ester with its bare amino group.
        {"polyolcarbonates.smi", "CCOC(=O)OCCOC(=O)OCC", "ethane-1,2-diyl bis(ethyl carbonate)"},
        {"alaninate.smi", "COC(=O)[C@H](C)N", "methyl L-alaninate"},
        // The principal group on a chain of four ether units: the replacement chain is the parent.
        {"glymealcohol.smi", "COCCOCCOCCOCC(C)O", "2,5,8,11-tetraoxatetradecan-13-ol"},
        // A meso link between alike units cites its own descriptors.
        {"mesolink.smi", "Oc1ccc(C[C@@H](C)[C@@H](C)Cc2ccc(O)c(O)c2)cc1O",
         "4,4'-((2R,3S)-2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
        // Three ring ketones on a purine: the third takes added hydrogen.
        {"uricacid.smi", "O=C1NC(=O)C2=C(N1)NC(=O)N2", "7,9-dihydro-1H-purine-2,6,8(3H)-trione"},
        // A quinoid system drawn aromatic keeps the hydrogens it was drawn with.
        {"quinoidaromatic.smi", "C1=c2nc3c(ccc4ccc5nc6ccccc6c5c43)oc2=CCC1",
         "12,13-dihydrocarbazolo[4,3-a]phenoxazine"},
        // The C=N descriptor stands after the ester's alkyl word.
        {"hydrazoneester.smi", "CCOC(=O)N/N=C/c1ccc(F)c(Oc2ccccc2)c1",
         "ethyl (E)-2-(4-fluoro-3-phenoxybenzylidene)hydrazine-1-carboxylate"},
        // Alike lactone rings joined by a single bond, and alike lactams by a double bond (the
        // layout draws it E).
        {"bipyrandione.smi", "O=C1OC=CC=C1C1=CC=COC1=O", "2H,2'H-[3,3'-bipyran]-2,2'-dione"},
        {"isoindigo.smi", "O=C1C(=C2C(=O)Nc3ccccc32)c2ccccc2N1", "(E)-[3,3'-bi(indolin-3-ylidene)]-2,2'-dione"},
        // Bridges of two kinds on one fused parent, each cited with its own locants.
        {"twobridgekinds.smi", "COc1cc2c(cc1OC)C13CCN4CC5=CCOC6CC(=O)N2C1C6C5C3C4",
         "6,7-dimethoxy-1,3,4,9b,10,12,14a,14b-octahydro-9aH-9,10-ethano-2,14-methanooxepino[4',3':4,5]pyrido"
         "[4',3':2,3]cyclopenta[1,2-b]indol-17-one"},
        // A thioamide beside the amide that outranks it; an amidine carbon on a hydrazide; an
        // imide beside an acid as its carbamoyl prefix; a fusion-nitrogen cation beside an NH.
        {"thioxoamide.smi", "S=C(NCc1ccccc1)C(=O)Nc2ccc(cc2)C3CCCCC3",
         "2-(benzylamino)-N-(4-cyclohexylphenyl)-2-thioxoethanamide"},
        {"amidinohydrazide.smi", "Clc1c(cccc1)C(=O)NN=CN(C)C",
         "(E)-2-chloro-N'-((dimethylamino)methylene)benzohydrazide"},
        {"imidecarbamoyl.smi", "N(c1cc(cc(c1)C)C)(C(=O)c2c(cccc2)C)C(=O)c3c(cccc3)C(=O)O",
         "2-((3,5-dimethylphenyl)(2-methylbenzoyl)carbamoyl)benzoic acid"},
        {"fusedcation.smi", "C1=CC=[N+]2C(=C1)C=CC1=C2NC=C1", "pyrrolo[3,2-c]quinolizin-1-ium"},
        // An amido word cites the label of its one nitrogen.
        {"amido15n.smi", "CC(=O)[15NH]c1ccc(C(=O)O)cc1", "4-(acetamido-15N)benzoic acid"},
        // A sulfonate ester's alcohol word cites its label as a carboxylic ester's does.
        {"tosylate13c.smi", "Cc1ccc(S(=O)(=O)OC2CC[13CH2]CC2)cc1", "cyclohexyl-4-13C 4-methylbenzene-1-sulfonate"},
        // A nitroso group on a hydroxyamino prefix's nitrogen beside a senior acid.
        {"hydroxynitrosoamino.smi", "ON(N=O)c1ccc(cc1)C(=O)O", "4-(hydroxy(nitroso)amino)benzoic acid"},
        // Alike amines linked at their nitrogens through rings; the units' rings outrank the link's.
        {"aminelinkedunits.smi",
         "CC1(C)[C@@H]2CC[C@@]1(C)[C@H](Nc1ccc(Cc3ccc(N[C@@H]4C[C@H]5CC[C@]4(C)C5(C)C)cc3)cc1)C2",
         "(1R,1'R,2R,2'R,4R,4'R)-N,N'-(methylenebis(4,1-phenylene))bis(1,7,7-trimethylbicyclo[2.2.1]heptan-2-amine)"},
        {"aminechainlink.smi", "c1ccccc1NCOCNc1ccccc1", "N,N'-(oxybis(methylene))dianiline"},
        // Saturated ring units on benzene rings of the link are no assembly of alike rings.
        {"ketoneunits.smi", "O=C1CCCC(C1)c1ccc(cc1)Cc1ccc(cc1)C1CCCC(=O)C1",
         "3,3'-(methylenebis(4,1-phenylene))di(cyclohexan-1-one)"},
        // A dicarbonate takes the carbonate's ester words; a thiol in an acyl group is its sulfanyl prefix.
        {"boc2o.smi", "CC(C)(C)OC(=O)OC(=O)OC(C)(C)C", "di-tert-butyl dicarbonate"},
        {"hydroxylamine.smi", "NO", "hydroxylamine"},
        {"captopril.smi", "C[C@H](CS)C(=O)N1CCC[C@H]1C(=O)O",
         "(S)-1-((S)-2-methyl-3-sulfanylpropanoyl)pyrrolidine-2-carboxylic acid"},
        // An amine on a ring phosphorus with its oxide term; a sulfonylurea beside a senior amide;
        // a sulfamoyl group on an amidine's imino nitrogen, and beside a guanidine (famotidine).
        {"cyclophosphamide.smi", "ClCCN(CCCl)P1(=O)NCCCO1",
         "N,N-bis(2-chloroethyl)-1,3,2-oxazaphosphinan-2-amine 2-oxide"},
        {"glibenclamide.smi", "COc1ccc(Cl)cc1C(=O)NCCc1ccc(cc1)S(=O)(=O)NC(=O)NC1CCCCC1",
         "5-chloro-N-(2-(4-((cyclohexylcarbamoyl)sulfamoyl)phenyl)ethyl)-2-methoxybenzamide"},
        {"sulfamoylamidine.smi", "Nc1nc(CSCC/C(N)=N/S(N)(=O)=O)cs1",
         "(Z)-3-(((2-aminothiazol-4-yl)methyl)sulfanyl)-N'-sulfamoylpropanimidamide"},
        {"famotidine.smi", "NC(N)=Nc1nc(CSCC/C(N)=N/S(N)(=O)=O)cs1",
         "(Z)-3-(((2-((diaminomethylene)amino)thiazol-4-yl)methyl)sulfanyl)-N'-sulfamoylpropanimidamide"},
        {"ringnitrogenurea.smi", "CN(C)C(=O)N1CCC(C(=O)NCc2cccs2)CC1",
         "1-(dimethylcarbamoyl)-N-((thiophen-2-yl)methyl)piperidine-4-carboxamide"},
        {"phosphanamine.smi", "CCN(CC)P(c1ccccc1)c1ccccc1", "N,N-diethyl-1,1-diphenylphosphanamine"},
        {"sulfamoylamino.smi", "OC(=O)c1ccc(NS(N)(=O)=O)cc1", "4-(sulfamoylamino)benzoic acid"},
        // A urea beside an amidine is its carbamoylamino prefix.
        {"ureaamidine.smi", "NC(=N)CCNC(N)=O", "3-(carbamoylamino)propanimidamide"},
        // An olate beside its ring cation, a triazene carboxamide, a biuret, alike amide units on a
        // ring link, a triazene ester, an amidrazone, an iodonium with an oxy group, a nitrile
        // oxide, an S-nitroso group beside a thiol, a diacylhydrazine as an acid's prefix, unlike
        // hydrazine esters and an acid adduct counted 2:1.
        {"olate.smi", "C[n+]1cccc([O-])c1", "1-methylpyridin-1-ium-3-olate"},
        {"triazenecarboxamide.smi", "NC(=O)NN=NC1CCCCC1", "(E)-3-cyclohexyltriaz-2-ene-1-carboxamide"},
        {"biuret.smi", "CNC(=O)NC(=O)NC", "1-methyl-3-(methylcarbamoyl)urea"},
        {"indolediyl.smi", "NC(=O)c1ccc(cc1)-c1[nH]c2ccccc2c1-c1ccc(cc1)C(N)=O",
         "4,4'-(1H-indole-2,3-diyl)dibenzamide"},
        {"triazeneester.smi", "CCOC(=O)NN=NC", "ethyl (E)-3-methyltriaz-2-ene-1-carboxylate"},
        {"amidrazone.smi", "CC(=NNc1nc2ccccc2s1)Nc1ccc(C)cc1",
         "(E)-N'-(1,3-benzothiazol-2-yl)-N-(p-tolyl)ethanehydrazonamide"},
        {"iodonium.smi", "CC(=O)O[I+]c1ccccc1", "(acetyloxy)(phenyl)iodonium"},
        {"nitrileoxide.smi", "C#[N+][O-]", "formonitrile oxide"},
        {"nitrososulfanyl.smi", "SCCCSN=O", "3-(nitrososulfanyl)propane-1-thiol"},
        {"benzoylhydrazinyl.smi", "OC(=O)CCC(=O)NNC(=O)c1ccccc1", "4-(2-benzoylhydrazinyl)-4-oxobutanoic acid"},
        {"hydrazinediester.smi", "CCOC(=O)N(C)NC(=O)OC", "1-ethyl 2-methyl 1-methylhydrazine-1,2-dicarboxylate"},
        {"thiocyanicadduct.smi", "N#CS.CN.CN", "methanamine compound with thiocyanic acid (2:1)"},
        // Alike rings joined by a double bond, a bridged system with two plain bridges where the
        // other cut leaves a branched one, a ring-nitrogen carbamate beside an ester, multiplied
        // amides, a prefix beginning with a locant ("bis") and a thio acid's S-hydrogen ester.
        {"biylidene.smi", "CC1CCC(CC1)=C1CCCCC1", "4-methyl-1,1'-bi(cyclohexylidene)"},
        {"diethano.smi", "C1CCC23CCC4CC2CCC4C3C1", "octahydro-2H-1,4:2,4a-diethanonaphthalene"},
        {"carbamateester.smi", "CCOC(=O)N1CCN(CC1)C(C)C(=O)OC",
         "methyl 2-(4-(ethoxycarbonyl)piperazin-1-yl)propanoate"},
        {"dibenzamide.smi", "O=C(Nc1ccc(NC(=O)c2ccccc2)cc1)c1ccccc1", "N,N'-(1,4-phenylene)dibenzamide"},
        {"bisbenzotriazolyl.smi", "OC(C(O)n1nnc2ccccc21)n1nnc2ccccc21",
         "1,2-bis(1H-benzo[d][1,2,3]triazol-1-yl)ethane-1,2-diol"},
        {"shydrogen.smi", "CCOP(=S)(S)OCC", "O,O-diethyl S-hydrogen phosphorodithioate"},
        // Alike phosphinic acids, hydroximoyl chlorides and benzaldehyde oximes multiplied on
        // their link; imidic esters on linked ring units; a fused ring's carbohydrazide.
        {"bisphosphinic.smi", "OP(=O)(c1ccccc1)CCP(=O)(O)c1ccccc1", "ethane-1,2-diylbis(phenylphosphinic acid)"},
        {"hydroximoylchlorides.smi", "O=C(C(Cl)=NO)c1ccc(C(=O)C(Cl)=NO)cc1",
         "(1Z,1'Z)-2,2'-(1,4-phenylene)bis(N-hydroxy-2-oxoethanimidoyl chloride)"},
        {"dialdehydedioxime.smi", "Cc1ccc(-c2ccc(C=NO)cc2)c(-c2ccc(C=NO)cc2)c1",
         "(E,E)-4,4'-(4-methyl-1,2-phenylene)dibenzaldehyde dioxime"},
        {"linkedimidates.smi", "N=C(Oc1ccc(C2=CC(=O)C(c3ccc(OC(=N)c4ccccc4)cc3)=CC2=O)cc1)c1ccccc1",
         "(3,6-dioxocyclohexa-1,4-diene-1,4-diyl)bis(4,1-phenylene) dibenzenecarboximidate"},
        {"phenothiazinecarbohydrazide.smi", "CCC=NNC(=O)N1c2ccccc2Sc2ccccc21",
         "(E)-N'-propylidene-10H-phenothiazine-10-carbohydrazide"},
        // Two acyl quaternary centres in the suffix; an amidrazone on the amine of a senior acid.
        {"acylammoniumpair.smi", "C[N+](C)(C)C(=O)CCC(=O)[N+](C)(C)C",
         "N1,N1,N1,N4,N4,N4-hexamethyl-1,4-dioxobutane-1,4-diaminium"},
        {"amidrazoneonacid.smi", "CC(=NNc1ccccc1)NCCCC(=O)O",
         "(E)-4-((1-(2-phenylhydrazinylidene)ethyl)amino)butanoic acid"},
        // A thioamide and hydrazides beside ring and ammonium cations: prefixes of the cations.
        {"thioacylaminopyridinium.smi", "C[n+]1ccc(NC(=S)c2ccccc2)cc1",
         "1-methyl-4-((phenyl(thioxo)methyl)amino)pyridin-1-ium"},
        {"pyryliumhydrazide.smi", "Cc1cc(C(=O)NN)cc(C)[o+]1", "4-(hydrazinecarbonyl)-2,6-dimethylpyrylium"},
        {"ammoniumhydrazide.smi", "C[N+](C)(C)C(=O)NN=Cc1ccccc1",
         "(E)-1-(2-benzylidenehydrazinyl)-N,N,N-trimethyl-1-oxomethanaminium"},
        // A hydrazine's peroxy acid, named from its carboxylic acid copy.
        {"hydrazineperoxyacid.smi", "CC(C)=NNC(=O)OO", "2-(propan-2-ylidene)hydrazine-1-carboperoxoic acid"},
    };
    for (const auto& row : rows) {
        const std::size_t alertsBefore = compat::ShownAlerts().size();
        const Opened opened = OpenThroughProgram(WriteScratchFile(row.file, std::string(row.smiles) + "\n"));
        ASSERT_NE(opened.document, nullptr) << row.file << ": " << opened.error;
        ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
        EXPECT_EQ(RunCommand(name), 0) << row.file;
        compat::GetHeadless().Advance(0.5);
        const std::vector<std::string> lines = CaptionLines(opened.document);
        EXPECT_EQ(lines, std::vector<std::string>{row.name}) << row.file;
        EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{}) << row.file;
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

// A molfile's racemic collection reaches the name: the centre is cited behind "rac-".
TEST(NamingRoad, ARacemicCollectionOfAMolfileIsNamedRac)
{
    const CommandNumber name = GetCommandForName("convertStructureToName");
    ASSERT_NE(name, 0u);
    const std::string molfile = "\n  Tolvarine\n\n"
                                "  0  0  0     0  0            999 V3000\n"
                                "M  V30 BEGIN CTAB\n"
                                "M  V30 COUNTS 5 4 0 0 0\n"
                                "M  V30 BEGIN ATOM\n"
                                "M  V30 1 C -1.299 -0.75 0 0\n"
                                "M  V30 2 C 0 0 0 0\n"
                                "M  V30 3 Cl 0 1.5 0 0\n"
                                "M  V30 4 C 1.299 -0.75 0 0\n"
                                "M  V30 5 C 2.598 0 0 0\n"
                                "M  V30 END ATOM\n"
                                "M  V30 BEGIN BOND\n"
                                "M  V30 1 1 2 1\n"
                                "M  V30 2 1 2 3 CFG=1\n"
                                "M  V30 3 1 2 4\n"
                                "M  V30 4 1 4 5\n"
                                "M  V30 END BOND\n"
                                "M  V30 BEGIN COLLECTION\n"
                                "M  V30 MDLV30/STERAC1 ATOMS=(1 2)\n"
                                "M  V30 END COLLECTION\n"
                                "M  V30 END CTAB\n"
                                "M  END\n";
    const std::size_t alertsBefore = compat::ShownAlerts().size();
    const Opened opened = OpenThroughProgram(WriteScratchFile("racemic.mol", molfile));
    ASSERT_NE(opened.document, nullptr) << opened.error;
    ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
    EXPECT_EQ(RunCommand(name), 0);
    compat::GetHeadless().Advance(0.5);
    EXPECT_EQ(CaptionLines(opened.document), std::vector<std::string>{"rac-(R)-2-chlorobutane"});
    EXPECT_EQ(AlertsSince(alertsBefore), std::vector<std::string>{});
    EXPECT_TRUE(CloseAllWithoutSaving());
}

// A radionuclide's label opened from a SMILES file keeps its element: the formula cites it,
// the masses count it at its own mass (14C 14.003242, 125I 124.904624).
TEST(NamingRoad, ARadionuclideLabelIsCountedInTheFormulaAndMasses)
{
    const struct {
        const char* file;
        const char* smiles;
        const char* formula;
        const char* exactMass;
        const char* weight;
    } rows[] = {
        // The plain text of C6(14C)H8: the label's mass number is a superscript.
        {"formula14c.smi", "[14CH3]c1ccccc1", "Chemical Formula: C614CH8", "Exact Mass: 94.07",
         "Molecular Weight: 94.13"},
        {"formula125i.smi", "c1ccc([125I])cc1", "Chemical Formula: C6H5125I", "Exact Mass: 201.94",
         "Molecular Weight: 202.01"},
    };
    for (const auto& row : rows) {
        const Opened opened = OpenThroughProgram(WriteScratchFile(row.file, std::string(row.smiles) + "\n"));
        ASSERT_NE(opened.document, nullptr) << row.file << ": " << opened.error;
        for (const char* command : {"insertChemicalFormula", "insertMolecularWeight", "insertExactMass"}) {
            ASSERT_EQ(RunCommand(CommandCode("sall")), 0);
            const CommandNumber number = GetCommandForName(command);
            ASSERT_NE(number, 0u) << command;
            EXPECT_EQ(RunCommand(number), 0) << row.file << " " << command;
            compat::GetHeadless().Advance(0.5);
        }
        EXPECT_EQ(CaptionLines(opened.document), (std::vector<std::string>{row.formula, row.exactMass, row.weight}))
            << row.file;
        EXPECT_TRUE(CloseAllWithoutSaving());
    }
}

}  // namespace

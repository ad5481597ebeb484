#pragma once
// The guard of the steps this build does not hold yet.

#include "nomToken.h"

#include <initializer_list>

// Fails through nomNotBuilt with the step's name when the list holds a word of one of the
// types or subtypes; a list without such words is left to the steps that are built.
void nomPending(const Segment& list, const char* step, std::initializer_list<int> types,
                std::initializer_list<int> subtypes = {});

bool nomIsGroup(const LigandNode* node);

// After the standalone-group step of the driver: a group word standing after its parent that the
// step did not join is refused by name.
void nomRefuseGroupWordsAfterTheirParent(const Segment& list);

// The ylene step: a chain stem with "ylene" as the parent of a whole name.
void nomDoYlenes(Segment& list);

// A "carbonyl" right after a one-valent group becomes the C=O group that links it to the parent.
void nomLinkCarbonyls(Segment& list);

// An aromatic ring nitrogen that a hydro prefix of the parent's own word names
// ("1,2,3,4-tetrahydroquinolin-1-yl", "-1-carbonyl") holds the hydrogen its free valence
// replaces: it is marked so; false (and nothing marked) for any other atom.
bool nomRingNitrogenTakesHydroHydrogen(LigandNode& p, int atom, const std::string& locant);

// An aromatic ring carbon that a hydro prefix of the parent's own word names, by its locant or
// by a count that saturates the whole system ("decahydronaphthalene-4a-carbonyl",
// "octahydro-2,5-methanopentalene-2-carbonyl"), holds the hydrogen that the carbonyl replaces:
// it is marked so; false (and nothing marked) for any other atom.
bool nomRingCarbonTakesHydroHydrogen(LigandNode& p, int atom, const std::string& locant);

// The nitrogen of a five-membered aromatic ring ("imidazol-1-yl", "pyrazole-1-carboxamide") is
// the one that holds the ring's hydrogen, which a yl's free valence or an ending's group
// replaces; so is a ring nitrogen that the name's added hydrogen or the parent's own default one
// names ("10H-phenothiazin-10-yl"). It is marked so; false (and nothing marked) for any other
// atom.
bool nomRingNitrogenHoldsTheHydrogen(LigandNode& p, int atom, const std::string& locant);

// A ring system stored in one Kekule form (azulene): every atom a ring atom in exactly one
// double bond, and no aromatic bond. Hydro prefixes that name the whole system or its atoms take
// it as the aromatic system it is (`MakeKekuleBaseAromatic`); a count without locants that does not cover it
// ("dihydroazulene") still names no hydrogens.
bool nomIsKekuleRingSystem(const nomToken& t);

// Whether a sulfur mass-number word ("35s") stands where a label does, after a hyphen behind a
// word or its own locants, not as an S descriptor in brackets.
bool nomIsSulfurNuclideWord(const LigandNode* n);

// A "thiol" suffix where a ring name meant the replacement "thi" and the ring stem "ol"
// ("1,3-dithiol-2-one") becomes those two words.
void nomSplitRingThiols(Segment& list);

// "di" + "sulfanyl" right after a group becomes the S-S chain that links it to the parent; so
// does "di" + "thio" where `nomDithioLinks` says so.
void nomLinkDisulfanyls(Segment& list);

// A "thio" counted by the "di" right before it that stands as the S-S link: after a one-valent
// group of its own word at the end of the group's brackets ("(ethyldithio)"; a word after it
// may be what the count replaces in: "dimethyldithiocarbamate"), or before counted copies with
// only locants before the count ("2,2'-dithiobis(ethan-1-amine)", "4,4'-dithiodianiline").
bool nomDithioLinks(const LigandNode* thio);

// "hydrogen" with an element letter in its own word in front of an ester's acid word
// ("O,O-diethyl S-hydrogen phosphorodithioate", "S-hydrogen O-methyl carbonodithioate") is the
// acid hydrogen on that atom: it becomes a one-atom group that the letter places as it places
// "S-methyl". Without the letter the hydrogen word belongs to the anion word after it.
void nomReadLabelledHydrogens(Segment& list);

// "di" + "sulfonyl" right after a two-ended group ("ethane-1,2-diyldisulfonyl",
// "methylenedisulfonyl") is one linking SO2 on each end, not the acid ending, which would put the
// sulfurs on the stem beside the group's own open ends.
void nomLinkCountedSulfonyls(Segment& list);
void nomLinkLeadingSulfonyls(Segment& list);

// The glycol step: an alkylene or alkene word and the glycol word after it ("ethylene glycol").
void nomBuildGlycols(Segment& list);

// An acid word after a finished alcohol word and a space names an ester without the word
// "ester": it is read as the acid, held for the implicit-ester step instead of becoming an anion
// on the alcohol's carbon.
void nomHoldImplicitEsterAcids(Segment& list);
// A finished alcohol word after which an acid word names an ester of it.
bool IsPlainAlcohol(const LigandNode* n);
// "A ester with B": builds both sides and sets the alcohol before its acid, which the implicit
// ester step then joins.
void nomPrepEsterWith(Segment& list);

// A step that builds parts of the list through the whole pipeline, which may come back to the
// same step, counts its nesting on the thread: a name that drives it deeper than any real name
// does fails with "<what> nested too deeply" instead of exhausting the stack.
class nomNestingGuard {
public:
    nomNestingGuard(int& depth, int limit, const char* what);
    ~nomNestingGuard() { --depth_; }
    nomNestingGuard(const nomNestingGuard&) = delete;
    nomNestingGuard& operator=(const nomNestingGuard&) = delete;

private:
    int& depth_;
};

#pragma once
// A base named as a whole compound and followed by an acid's anion word ("guanidine carbonate",
// "quinolin-8-ol benzoate"): the salt of the two, written as its neutral components.
#include "nomToken.h"

// True when anion, an acid's anion word whose sites are all chalcogens, is written after a space
// right behind base, a finished neutral compound, with no locant and no count.
bool nomIsAnionAfterWholeParent(const LigandNode* base, const LigandNode* anion);

// True when such an anion word stands after locants that follow a whole neutral parent after a
// space ("morpholine 4-acetate"): the alcohols' esters are built before, so nothing else can
// take it.
bool nomIsAnionAtLocantOfWholeParent(const LigandNode* anion);

// An uncharged nitrogen with no oxygen or charged neighbour: amines, ring nitrogens, amidines,
// guanidines, ureas. An amide or sulfonamide nitrogen is none: "chloramphenicol palmitate" is the
// alcohol's ester. Nitro groups, N-oxides and oximes do not make a base either; a hydroxylamine's
// nitrogen, one hydroxy on single bonds, does ("hydroxylamine hydrogen sulfate").
bool nomHasBaseNitrogen(const nomToken& base);

// True when anion, written after a space right behind base with no locant and no count, names
// the acid of a salt of base: base is a finished neutral compound with an uncharged nitrogen, and
// the anion's sites are all chalcogens. An ester's alcohol part would be an "-yl" group word.
bool nomIsSaltOfBase(const LigandNode* base, const LigandNode* anion);

// A base of one proton-taking group before the anion of a mineral acid with two acid hydrogens
// ("guanidine carbonate", "methanamine sulfate") takes one for each: the base is doubled. Bases
// of several groups ("benzene-1,4-diamine sulfate", "hydrazine sulfate"), organic diacids
// ("oxalate", "maleate") and other acids stay one to one.
void nomTakeBaseForEachAcidHydrogen(LigandNode* base, const LigandNode* anion);

// The anion word becomes its neutral acid, an addition word ("hydrochloride") that joins the
// base as a fragment of its own.
void nomMakeAcidOfBase(LigandNode* anion);

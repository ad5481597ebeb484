#pragma once
// The chemistry core's process-wide settings (vrGlobals, reached through vrGlob()) and the hooks
// through which a host could take over showing errors, error texts and layout (vrVarnesse; in
// this system none is installed).

#include "vrErr.h"
#include "vrSet.h"

#include <string>

class vrMolecule;
class qkTimeout_Base;

class vrGlobals {
public:
    vrGlobals();
    virtual ~vrGlobals();
    void SetDefaults();

    int m_nonInteractive;  // quiet counter: non-zero, the core asks the user nothing
    vrSet m_commonElements;  // H, Li, C, N, O, F, Na, Si, P, S, Cl, K, Br, I, At
    vrSet m_halogens;  // F, Cl, Br, I, At
    vrSet m_metals;
    vrSet m_alkaliAndAlkalineEarth;
    vrSet m_variableAtomTypes;  // generic and pseudo atom codes that make an atom variable
    vrSet m_unpredictableValence;  // valence not predicted from the periodic table
    vrSet m_otherElements;  // elements 0..112 that are not common
    vrSet m_lonePairElements;
    bool m_relativeTetStereo;
    bool m_chiralFlag;  // searches read drawn stereo as absolute (the chiral flag)
    bool m_relativeStereoAndTidy;
    bool m_searchTautomerRegions;
    bool m_perceiveHaworth;
    bool m_perceivePerspective;
    bool m_perceiveFischer;
    bool m_perceiveDoubleBondStereo;
    bool m_perceiveHinderedBiaryls;
    bool m_suppressWideStereo;
    bool m_exchangeTreeOption;
    int m_defaultTimeLimit;  // milliseconds
    int m_maxBracketRepeat;
    bool m_normalize;
    vrSet m_activeNormalizationRules;  // empty: all rules
    bool m_normalizationOption;
    int m_tautomerFlagsAndVersion;
};

vrGlobals& vrGlob();

// Host hooks.
using vrSdgHook = vrMolecule* (*)(const vrMolecule& mol, unsigned mode, const vrSet* atoms, const vrSet* moreAtoms,
                                  vrErr** err, qkTimeout_Base* timeout);
using vrAlertHook = vrFlowType (*)(vrErr* err, unsigned answers, vrFlowType flow, bool* always);
using vrGetErrorMsgHook = std::string (*)(int code);
using vrInit2Hook = void (*)(vrErr* err);
using vrParseTextHook = std::string (*)(vrErr* err, const std::string& format);
using vrSetButtonTextHook = void (*)(int button, const std::string* text);

class vrVarnesse {
public:
    static void Initialize(bool isDll);
    static void Finalize();

    static vrVarnesse* gpvrVarnesse;  // the instance, null until Initialize
    static bool gfOwnVarnesse;  // whether this side created it
    static bool m_fIsDll;  // whether the core runs inside a shared library

    static vrSdgHook pSdg;
    static vrAlertHook pAlert;
    static vrGetErrorMsgHook pGetErrorMsg;
    static vrInit2Hook pInit2;
    static vrParseTextHook pParseText;
    static vrSetButtonTextHook pSetButtonText;
};

/*
 * Keeps the settings and hook pointers shared by the whole process. Callers of vrGlob get one
 * vrGlobals object, whose constructor fills it through SetDefaults. Separately, vrVarnesse holds a
 * single instance that lives from Initialize to Finalize, while its hooks start out null.
 */
#include "vrGlobals.h"

#include "vrPeriodicTable.h"

namespace {

vrGlobals& DefaultGlobals()
{
    // Built on first use, so settings read during another file's start-up are already there.
    static vrGlobals globals_default;
    return globals_default;
}

vrGlobals* globalsToUse = nullptr;

}  // namespace

vrGlobals& vrGlob()
{
    // The pointer is filled on the first call, and later calls go straight to it.
    if (!globalsToUse)
        globalsToUse = &DefaultGlobals();
    return *globalsToUse;
}

vrGlobals::vrGlobals() { SetDefaults(); }

vrGlobals::~vrGlobals() = default;

void vrGlobals::SetDefaults()
{
    // Can be run again to restore the defaults, since each set is emptied or overwritten before
    // members are added.
    m_nonInteractive = 0;
    m_relativeTetStereo = false;
    m_chiralFlag = false;
    m_relativeStereoAndTidy = false;
    m_searchTautomerRegions = true;
    m_perceiveHaworth = true;
    m_perceivePerspective = true;
    m_perceiveFischer = true;
    m_perceiveDoubleBondStereo = true;
    m_perceiveHinderedBiaryls = true;
    m_suppressWideStereo = false;
    m_exchangeTreeOption = false;
    m_defaultTimeLimit = 15000;
    m_maxBracketRepeat = 9999;
    m_normalize = true;
    m_normalizationOption = true;
    m_tautomerFlagsAndVersion = 0x3601;

    m_activeNormalizationRules.EmptyAndResize(vrSet::m_defaultSize);

    auto fill = [](vrSet& s, int size, std::initializer_list<int> members) {
        s.EmptyAndResize(size);
        for (int m : members)
            s.SetMem(m);
    };
    fill(m_halogens, 113, {9, 17, 35, 53, 85});
    m_commonElements = m_halogens;
    for (int e : {1, 3, 6, 7, 8, 11, 14, 15, 16, 19})
        m_commonElements.SetMem(e);
    // Has to follow the last addition to m_commonElements, as the complement is taken once and
    // does not track later changes.
    m_otherElements = ~m_commonElements;
    fill(m_alkaliAndAlkalineEarth, 113, {3, 11, 19, 37, 55, 87, 4, 12, 20, 38, 56, 88});
    {
        using namespace vrGenericTypes;
        fill(m_variableAtomTypes, vrSet::m_defaultSize,
             {AnyNonH, List, Halogen, Heteroatom, Metal, AnyAtomOrH, VariableAttachment, Alkyl, Aliphatic, Aryl, EWG,
              EDG, Custom});
    }
    fill(m_lonePairElements, 113, {7, 8, 9, 15, 16, 17, 34, 35, 52, 53});
    fill(m_metals, 256, {3, 4, 11, 12, 13});
    m_metals.FillRange(19, 32);
    m_metals.FillRange(37, 51);
    m_metals.FillRange(55, 84);
    m_metals.FillRange(87, 103);
    // Copied once m_metals is complete, then thinned out: 26 stays in, 20 is removed.
    m_unpredictableValence = m_metals;
    for (int e : {4, 12, 13, 20, 31, 32, 38, 49, 50, 51, 56, 82, 83, 84, 88})
        m_unpredictableValence.SetMem(e, false);
}

vrVarnesse* vrVarnesse::gpvrVarnesse = nullptr;
bool vrVarnesse::gfOwnVarnesse = false;
bool vrVarnesse::m_fIsDll = false;
vrSdgHook vrVarnesse::pSdg = nullptr;
vrAlertHook vrVarnesse::pAlert = nullptr;
vrGetErrorMsgHook vrVarnesse::pGetErrorMsg = nullptr;
vrInit2Hook vrVarnesse::pInit2 = nullptr;
vrParseTextHook vrVarnesse::pParseText = nullptr;
vrSetButtonTextHook vrVarnesse::pSetButtonText = nullptr;

void vrVarnesse::Initialize(bool isDll)
{
    // A second call changes nothing, not even m_fIsDll.
    if (gpvrVarnesse)
        return;
    gpvrVarnesse = new vrVarnesse;
    m_fIsDll = isDll;
    gfOwnVarnesse = true;
}

void vrVarnesse::Finalize()
{
    // Only an instance made by Initialize is deleted. Clearing both fields lets Initialize run
    // again and makes a repeated call harmless.
    if (gfOwnVarnesse)
        delete gpvrVarnesse;
    gpvrVarnesse = nullptr;
    gfOwnVarnesse = false;
}

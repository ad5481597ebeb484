// The draw settings an atom takes and their side effects: tag switches, carbon labels, termini
// and hidden label hydrogens.

#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelection.h"

namespace {

// The tag each switch shows, and whether switching it is a change to redraw the structure for.
struct TagSwitch {
    ZVXDatumID id;
    const char* kind;
    bool modifies;
};
constexpr TagSwitch kTagSwitches[] = {
    {kZVXProp_ShowAtomQuery, "query", true},
    {kZVXProp_ShowAtomStereo, "stereo", true},
    {kZVXProp_ShowAtomEnhancedStereo, "enhancedstereo", true},
    {kZVXProp_ShowAtomNumber, "number", false},
    {kZVXProp_ShowResidueID, "residueID", false},
};

}  // namespace

void ZVAtom::SetDrawSetting(ZVXDatumID id, const ZVVariant& value)
{
    if (!ValidSetting(id))
        return;
    Page* page = GetPage();
    for (const TagSwitch& entry : kTagSwitches) {
        if (entry.id != id)
            continue;
        ZVObjectTag* tag = GetTag(entry.kind);
        if (tag != nullptr && tag->IsVisible() != value.AsBool()) {
            tag->SetVisible(value.AsBool());
            if (page != nullptr) {
                page->AllObjects().InvalidateSelectableObjects();
                page->LassoedOnly().InvalidateSelectableObjects();
            }
            if (entry.modifies)
                Modified();
        }
        // Whatever the value, a descriptor not yet perceived is queued for perception.
        if (id == kZVXProp_ShowAtomStereo && m_cip == 0 && GetParent() == nullptr && page != nullptr)
            page->ChangedChemistry().insert(this);
    }
    if (GetLabel() != nullptr)
        GetLabel()->SetDrawSetting(id, value);
    ZVObject::SetDrawSetting(id, value);

    if (id == kZVXProp_ShowTerminalCarbonLabels || id == kZVXProp_ShowNonTerminalCarbonLabels) {
        if (value.AsBool()) {
            AdjustTerminalCarbonDisplay();
        } else if (IsPlainCarbon() && GetLabel() != nullptr) {
            const std::size_t bonds = GetBonds().size();
            if ((id == kZVXProp_ShowNonTerminalCarbonLabels && bonds >= 2) ||
                (id == kZVXProp_ShowTerminalCarbonLabels && bonds == 1))
                SetType(kAtomPlain, 0);
        }
    } else if (id == kZVXProp_AminoAcidTermini || id == kZVXProp_ShowSequenceTermini) {
        AdjustSequenceTerminiDisplay();
    } else if (id == kZVXProp_HideImplicitHydrogens && IsLabeled()) {
        HideLabelHydrogens(value.AsBool());
    }
}

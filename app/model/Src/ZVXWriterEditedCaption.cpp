// The caption being edited, when it reads as an atom label, is written as the one-atom fragment
// that it becomes when its editing ends, so that a copy taken mid-edit already holds the atom.

#include "ZVXWriterSupport.h"

#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXWriter.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include "ZVXDrawingSettings.h"

namespace {

constexpr std::int16_t kFormulaFace = 96;

std::int32_t LabelAtomType(const ZVText& text)
{
    switch (text.GetDrawSetting(kZVXProp_LabelJustification).AsInt()) {
    case -1:
        return kAtomLabelRight;
    case 1:
        return kAtomLabelCentered;
    default:
        return ZvServices::Preferences()->GetPrefBool("autoLabels") ? kAtomLabelAuto : kAtomLabelLeft;
    }
}

// The temporary atom and fragment, taken off the page and the caption let go, on every path.
class TemporaryLabelAtom {
public:
    TemporaryLabelAtom(Page& page, ZVText& text, std::int32_t& nextID)
        : m_page(page)
        , m_text(text)
    {
        // Ids from the write's counter: id 0 is the document's own, and a fresh document id could
        // meet an id the counter has already written.
        m_fragment = page.MakeZVFragment(++nextID);
        m_atom = page.MakeZVAtom(text.GetPos(), m_fragment, ++nextID);
        m_atom->AdoptLabel(&text);
        text.SetLabelAtom(m_atom);
    }
    ~TemporaryLabelAtom()
    {
        m_text.SetLabelAtom(nullptr);
        if (m_atom != nullptr) {
            m_atom->AdoptLabel(nullptr);
            m_page.RemoveObject(m_atom);
            delete m_atom;
        }
        if (m_fragment != nullptr) {
            m_page.RemoveObject(m_fragment);
            delete m_fragment;
        }
        m_page.AllObjects().InvalidateAnalyzer();
    }
    TemporaryLabelAtom(const TemporaryLabelAtom&) = delete;
    TemporaryLabelAtom& operator=(const TemporaryLabelAtom&) = delete;

    ZVAtom* Atom() const { return m_atom; }
    ZVFragment* Fragment() const { return m_fragment; }

private:
    Page& m_page;
    ZVText& m_text;
    ZVFragment* m_fragment = nullptr;
    ZVAtom* m_atom = nullptr;
};

}  // namespace

namespace zvxwrite {

bool WriteEditedCaptionAsAtom(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent, ZVText& text)
{
    Page* page = text.GetPage();
    if (page == nullptr || !text.IsSelected() || text.GetLabelAtom() != nullptr)
        return false;
    {
        const ZvSpecificObject alone(&text);
        MoleculeAnalyzer analyzer(alone, 0, 1, 0, 0);
        if (!ZvServices::TextObjects()->CanConvertToAtom(text, analyzer, true))
            return false;
    }
    UndoDisabler noUndo(&text);
    TemporaryLabelAtom made(*page, text, nextID);
    ZVAtom* atom = made.Atom();
    atom->StoreAtomType(LabelAtomType(text));
    text.SetDrawSetting(kZVXProp_LabelLineHeight, text.GetDrawSetting(kZVXProp_CaptionLineHeight));

    // Laying the label out may move it; the atom moves back by as much, so the label stays put.
    const ZVObject::Point before = text.GetPos();
    atom->Invalidate();
    atom->Validate();
    const ZVObject::Point after = text.GetPos();
    const ZVObject::Point at = atom->GetPos();
    atom->SetRawPosition(
        ZVObject::Point(at.x + before.x - after.x, at.y + before.y - after.y, at.z + before.z - after.z));
    if (!text.GetStyles().empty() && text.GetStyles().front().face == kFormulaFace)
        text.ClearParser();

    WriteZVXObjectSet(selection, nextID, parent, InDrawingOrder(ZVObjectSet<ZVObject*>{made.Fragment(), atom}),
                      nullptr);
    text.Validate();
    return true;
}

}  // namespace zvxwrite

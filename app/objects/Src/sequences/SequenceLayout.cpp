// Laying a typed sequence out: residue after residue along the backbone on horizontal lines that
// wrap after a set number of residues, with a wider step at each block start; residue numbers.

#include "SequenceEditor.h"

#include "DeferralGuards.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool MultipleOf(int n, int count) { return count > 0 && n % count == 0; }

ZVObjectSet<ZVObject*> ObjectsOf(const ZVFragment* fragment)
{
    ZVObjectSet<ZVObject*> objects;
    fragment->GetAllContainedObjects(objects);
    return objects;
}

void MoveBy(ZVAtom* atom, double dx, double dy)
{
    const qk::PointTemplate3D<double> p = atom->GetPos();
    atom->SetPos({p.x + dx, p.y + dy, p.z});
}

int ResidueNumber(const std::string& text)
{
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? 0 : static_cast<int>(n);
}

}  // namespace

// The pitch of one-letter residues: room for a capital W in the label font, never less than
// the zig-zag offset of a bond.
static double SequenceGap(const ZVFragment* fragment, const Document* document)
{
    const double L = fragment->GetMedianBondLength();
    if (document == nullptr)
        return 0.43301 * L;
    const auto font = static_cast<short>(document->GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    const double size = document->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
    const auto face = static_cast<unsigned char>(document->GetDrawSetting(kZVXProp_LabelStyleFace).AsInt() & 0x9F);
    const double w = ZvServices::TextLayout()->GetTextWidth(font, size, face, "W");
    const double margin = document->GetDrawSetting(kZVXProp_MarginWidth).AsDouble();
    return std::max(0.43301 * L, 2 * margin + 15 * w / kScreenScale);
}

short SequenceEditor::CleanUp(ZVFragment* fragment, bool zigZag, bool keepInView)
{
    (void)zigZag;
    if (fragment == nullptr)
        return 0;
    const UpdateDeferral defer;
    CleanUpBridges(fragment);
    const ZVObjectSet<ZVObject*> objects = ObjectsOf(fragment);
    if (objects.size() < 5)
        return 0;
    const double L = fragment->GetMedianBondLength();
    const double gap = SequenceGap(fragment, m_document);
    const int wrap = fragment->GetDrawSetting(kZVXProp_ResidueWrapCount).AsInt();
    const int block = fragment->GetDrawSetting(kZVXProp_ResidueBlockCount).AsInt();

    // Bridges and ring closures stay out of the section split and the walk.
    const ZVObjectSet<ZVBond*> taken = GetBridgedOrCyclicBonds(objects);
    const DeleteAndRestoreBridgedBonds out(taken);
    const std::vector<ZVObjectSet<ZVObject*>> sections = GetSectionsWithout(objects, taken);

    ZVAtom* reference = nullptr;
    qk::PointTemplate3D<double> referencePos;
    qk::PointTemplate3D<double> start;
    double previousBottom = 0;
    bool havePreviousLines = false;
    for (const ZVObjectSet<ZVObject*>& section : sections) {
        std::vector<ZVAtom*> backbone;
        std::vector<ZVBond*> backboneBonds;
        GetBackboneAtomsAndBonds(taken, section, backbone, backboneBonds);
        if (backbone.empty() || backboneBonds.empty())
            return -1;
        if (reference == nullptr) {
            reference = backbone.front();
            referencePos = reference->GetPos();
            start = referencePos;
        }
        qk::PointTemplate3D<double> baseline = start;
        int residues = 0;
        int blockCount = 0;
        bool wrapPending = false;
        bool blockStart = false;
        ZVAtom* previous = nullptr;
        std::vector<std::vector<ZVAtom*>> lines(1);
        for (ZVAtom* atom : backbone) {
            const bool t1 = atom->IsTerminus();
            const bool t2 = previous != nullptr && previous->IsTerminus();
            if (wrapPending && atom->GetBonds().size() >= 2 && previous != nullptr)
                if (ZVBond* bond = BondBetween(previous, atom, -1, -1))
                    bond->SetConnectivity(kConnectivityStaggered);
            if (atom->IsResidue()) {
                ++residues;
                ++blockCount;
            }
            const bool breaks = atom->GetBonds().size() != 1 || residues <= 0;
            const bool wrapNow = wrapPending && breaks;
            const bool blockNow = blockStart && breaks;
            const bool single = atom->IsSingleLetterResidue();
            const bool previousSingle = previous != nullptr && previous->IsSingleLetterResidue();
            bool fixed = (previous == nullptr || previousSingle || t1 || t2) && single;
            const double step = fixed || t1 || t2 ? gap : 0.4 * L;
            if ((t1 && previousSingle) || (single && t2))
                fixed = false;
            qk::PointTemplate3D<double> target = baseline;
            if (wrapNow) {
                baseline.y += 1000;
                target = baseline;
                lines.emplace_back();
            } else if (previous != nullptr) {
                target = previous->GetPos();
                target.x += step;
                if (!fixed) {
                    const auto prevBounds = previous->GetBounds();
                    target.x += prevBounds.right - prevBounds.left;
                }
            }
            MoveBy(atom, target.x - atom->GetPos().x, target.y - atom->GetPos().y);
            if (!wrapNow && previous != nullptr && !fixed) {
                // Labels of unequal widths stand the step apart, edge to edge.
                const double edgeGap = atom->GetBoundsWithoutTags().left - previous->GetBoundsWithoutTags().right;
                MoveBy(atom, step - edgeGap, 0);
            }
            if (!wrapNow && previous != nullptr && blockNow)
                MoveBy(atom, step, 0);
            if (residues == 1 && atom->IsResidue())
                baseline = atom->GetPos();
            if (atom->IsResidue() && residues > 0)
                atom->SetResidueID(std::to_string(residues));
            const int e = MultipleOf(residues, wrap) && atom->IsResidue() ? 0 : blockCount;
            wrapPending = MultipleOf(residues, wrap) && atom->IsResidue();
            if (wrapPending)
                blockCount = 0;
            blockStart = MultipleOf(e, block) && atom->IsResidue();
            if (wrapPending)
                blockStart = false;
            lines.back().push_back(atom);
            previous = atom;
        }
        // A lone terminus left on a line of its own goes back beside its neighbour.
        if (lines.size() > 1 && lines.back().size() == 1 && lines.back().front()->IsTerminus()) {
            ZVAtom* end = lines.back().front();
            lines.pop_back();
            const ZVAtom* neighbour = end->GetBonds().front()->OtherAtom(end);
            MoveBy(end, 0, neighbour->GetPos().y - end->GetPos().y);
            lines.back().push_back(end);
        }
        // Each line's top stands 1.5 bond lengths below the previous line's bottom.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty())
                continue;
            ZVObjectSet<ZVObject*> line(lines[i].begin(), lines[i].end());
            const auto rect = line.GetRect();
            if (havePreviousLines) {
                const double dy = 1.5 * L - (rect.top - previousBottom);
                for (ZVAtom* atom : lines[i])
                    MoveBy(atom, 0, dy);
                previousBottom = rect.bottom + dy;
            } else {
                previousBottom = rect.bottom;
            }
            havePreviousLines = true;
        }
        if (fragment->GetDrawSetting(kZVXProp_NumberResidueBlocks).AsBool())
            ShowBlockNumbers(backbone, false);
    }
    if (reference != nullptr) {
        const double dx = referencePos.x - reference->GetPos().x;
        const double dy = referencePos.y - reference->GetPos().y;
        if (std::fabs(dx) > 1e-10 || std::fabs(dy) > 1e-10)
            for (ZVObject* object : objects)
                if (auto* atom = dynamic_cast<ZVAtom*>(object))
                    MoveBy(atom, dx, dy);
    }
    if (keepInView && m_document != nullptr) {
        const auto bounds = objects.GetRect();
        m_document->ExpandToFit({bounds.right + 500, bounds.bottom + 500, 0});
    }
    fragment->ChemistryChanged();
    return 0;
}

short SequenceEditor::CleanUp(bool keepInView)
{
    ZVFragment* fragment = m_active != nullptr ? m_active->GetFragment() : nullptr;
    const Page* page = fragment != nullptr ? fragment->GetPage() : nullptr;
    if (fragment == nullptr ||
        (page != nullptr && page->GetEditedText() != nullptr && page->GetTextEditor() != nullptr))
        return 0;
    return CleanUp(fragment, true, keepInView);
}

void SequenceEditor::CleanUp(const ZvSelection& selection, bool zigZag, bool useFragmentStyle, bool keepInView)
{
    ZVObjectSet<ZVFragment*> fragments;
    for (ZVGroupLikeThing* group : selection.RefreshCachedGroups())
        if (auto* fragment = dynamic_cast<ZVFragment*>(group))
            fragments.insert(fragment);
    if (fragments.empty())
        for (ZVObject* object : selection.GetObjects())
            if (auto* atom = dynamic_cast<ZVAtom*>(object))
                if (ZVFragment* fragment = atom->GetFragment())
                    fragments.insert(fragment);
    for (ZVFragment* fragment : fragments) {
        const bool style = useFragmentStyle ? fragment->GetDrawSetting(kZVXProp_ResidueZigZag).AsBool() : zigZag;
        // A drawing without a chain to follow gets the ordinary structure clean-up.
        if (CleanUp(fragment, style, keepInView) != 0)
            ZvServices::TextObjects()->CleanUp(selection, 0x4600, true, {}, {}, false);
    }
}

void SequenceEditor::AssignResidueID(ZVFragment* fragment)
{
    if (fragment == nullptr)
        return;
    std::vector<ZVAtom*> path;
    std::vector<ZVBond*> bonds;
    FindShortestPathBetweenTermini(ObjectsOf(fragment), nullptr, path, bonds);
    int counter = 1;
    for (ZVAtom* atom : path) {
        if (atom->GetExpandedResidue() != nullptr) {
            ++counter;
        } else if (atom->IsResidue()) {
            atom->SetResidueID(std::to_string(counter));
            ++counter;
        }
    }
}

void SequenceEditor::ShowBlockNumbers(ZVFragment* fragment, bool selectedOnly)
{
    if (fragment == nullptr)
        return;
    const UpdateDeferral defer;
    const ZVObjectSet<ZVObject*> objects = ObjectsOf(fragment);
    if (objects.size() < 5)
        return;
    const ZVObjectSet<ZVBond*> taken = GetBridgedOrCyclicBonds(objects);
    const DeleteAndRestoreBridgedBonds out(taken);
    const std::vector<ZVObjectSet<ZVObject*>> sections = GetSectionsWithout(objects, taken);
    for (const ZVObjectSet<ZVObject*>& section : sections) {
        std::vector<ZVAtom*> backbone;
        std::vector<ZVBond*> bonds;
        GetBackboneAtomsAndBonds(taken, section, backbone, bonds);
        ShowBlockNumbers(backbone, selectedOnly);
    }
}

void SequenceEditor::ShowBlockNumbers(const std::vector<ZVAtom*>& backbone, bool selectedOnly)
{
    if (backbone.empty())
        return;
    const UpdateDeferral defer;
    const ZVFragment* fragment = backbone.front()->GetFragment();
    if (fragment == nullptr)
        return;
    const int wrap = fragment->GetDrawSetting(kZVXProp_ResidueWrapCount).AsInt();
    const int block = fragment->GetDrawSetting(kZVXProp_ResidueBlockCount).AsInt();
    for (ZVAtom* atom : backbone) {
        if (!atom->IsResidue() || (selectedOnly && !atom->IsAnythingLassoed()))
            continue;
        const int n = ResidueNumber(atom->GetResidueID());
        const int c = block != 0 ? n % block : 0;
        if (wrap == 0 || c < 2 || n % wrap <= 1)
            atom->SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(true));
    }
}

std::vector<ZVAtom*> SequenceEditor::FindResidueEndAtoms(const ZVChemicalProperty& residue) const
{
    const ZVObject* parent = residue.GetParentObj();
    const ZVFragment* fragment = parent != nullptr ? parent->GetFragment() : nullptr;
    if (fragment == nullptr)
        return {};
    std::vector<ZVAtom*> listed;
    for (ZVObject* object : ObjectsOf(fragment)) {
        auto* atom = dynamic_cast<ZVAtom*>(object);
        if (atom == nullptr || !residue.HasBasisObject(atom))
            continue;
        for (const ZVBond* bond : atom->GetBonds())
            if (!residue.HasBasisObject(bond))
                listed.push_back(atom);
    }
    if (listed.size() < 3)
        return listed;
    // Of the first three, the two closest along bonds.
    std::pair<ZVAtom*, ZVAtom*> best{listed[0], listed[1]};
    std::size_t length = static_cast<std::size_t>(-1);
    for (const auto& [x, y] : {std::pair{0u, 1u}, std::pair{0u, 2u}, std::pair{1u, 2u}}) {
        std::vector<ZVAtom*> path;
        std::vector<ZVBond*> pathBonds;
        FindShortestPathBetweenAtoms(listed[x], listed[y], nullptr, path, pathBonds);
        if (!path.empty() && path.size() < length) {
            length = path.size();
            best = {listed[x], listed[y]};
        }
    }
    return {best.first, best.second};
}

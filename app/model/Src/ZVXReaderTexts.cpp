// Building the texts of a read: captions and atom labels with their runs, fonts, colour and
// layout values, and the labels of atoms whose file gave only element properties.

#include "ZVXReader.h"

#include "DocScale.h"
#include "Document.h"
#include "FontConversionTable.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVRLogic.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"

#include "ZVXNode.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kTextUnitsPerFixed = 20.0 / 65536.0;
constexpr std::uint16_t kDefaultRunValue = 0xFFFF;
constexpr std::int16_t kTextFormulaFace = 0x60;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The run a text falls back on: font, face and size of its kind in the text colour.
CaptionStyleElement DefaultRun(const Page& page, const ZVText& target, bool label, const ZVColor& color)
{
    const auto setting = [&page](ZVXDatumID id) { return page.GetDrawSetting(id); };
    CaptionStyleElement run;
    run.color = color;
    if (label || target.IsAltGroup()) {
        run.font = static_cast<std::int16_t>(setting(kZVXProp_LabelStyleFont).AsInt());
        run.face = static_cast<std::int16_t>(setting(kZVXProp_LabelStyleFace).AsInt() | kTextFormulaFace);
        run.size = setting(kZVXProp_LabelStyleSize).AsDouble();
    } else if (target.IsObjectTag()) {
        run.font = static_cast<std::int16_t>(setting(kZVXProp_LabelStyleFont).AsInt());
        run.face = static_cast<std::int16_t>(setting(kZVXProp_LabelStyleFace).AsInt() & ~kTextFormulaFace);
        run.size = setting(kZVXProp_LabelStyleSize).AsDouble() * 0.75;
    } else {
        run.font = static_cast<std::int16_t>(setting(kZVXProp_CaptionStyleFont).AsInt());
        run.face = static_cast<std::int16_t>(setting(kZVXProp_CaptionStyleFace).AsInt());
        run.size = setting(kZVXProp_CaptionStyleSize).AsDouble();
    }
    return run;
}

// 16.16 degrees rounded half away from zero.
int RoundedDegrees(std::uint32_t stored)
{
    const double degrees = static_cast<std::int32_t>(stored) / 65536.0;
    return static_cast<int>(std::lround(degrees));
}

}  // namespace

ZVText* ZVXReader::BuildZVTitle(const ZVXText* text, Page* page, bool placed, ZVText* existing, bool)
{
    if (!text || text->text.Text().empty())
        return nullptr;

    ZVAtom* atom = nullptr;
    if (const auto* node = dynamic_cast<const ZVXNode*>(text->GetParent())) {
        const auto found = atoms->find(node->GetID());
        if (found != atoms->end())
            atom = found->second;
    }
    ZVText* target = existing;
    bool newCaption = false;
    if (!target && atom) {
        target = atom->MakeLabel(nullptr);
    } else if (!target) {
        target = page->MakeZVTitle(nullptr, text->GetID());
        newCaption = true;
    }
    if (!target)
        return nullptr;
    const bool isLabel = atom != nullptr && existing == nullptr;
    texts[text->GetID()] = target;

    ZVColor color;
    if (text->foregroundColor.present)
        color = TranslateColor(text->foregroundColor.value);
    else if (isLabel)
        color = atom->GetColor();
    else
        color = page->GetDocument()->GetForegroundColor();
    if (text->foregroundAlpha.present)
        color.alpha = text->foregroundAlpha.value;
    const CaptionStyleElement fallback = DefaultRun(*page, *target, isLabel, color);

    std::string characters = text->text.Text();
    while (!characters.empty() && IsSpace(characters.back()))
        characters.pop_back();

    const std::vector<ZVXStyle>& runs = text->text.Styles();
    if (!runs.empty()) {
        target->SetStyles({});
        if (runs.front().startChar > 0)
            target->InsertStyle(fallback, 255);
        for (const ZVXStyle& style : runs) {
            // Runs at or past the end of the characters (or beyond what a run start can hold)
            // style nothing.
            if (style.startChar >= characters.size() || style.startChar > INT16_MAX)
                continue;
            CaptionStyleElement run = fallback;
            run.start = static_cast<std::int16_t>(style.startChar);
            if (style.font != kDefaultRunValue)
                run.font = static_cast<std::int16_t>(style.font);
            if (style.size != 0 && style.size != kDefaultRunValue) {
                run.size = style.size * kScreenScale / 20.0;
                textsWithSizes.insert(target);
            }
            if (style.face != kDefaultRunValue)
                run.face = static_cast<std::int16_t>(style.face & 0xFF);
            run.color = TranslateColor(style.color);
            if (style.alphaSet)
                run.color.alpha = style.alpha;
            target->InsertStyle(run, 255);
        }
    }
    if (target->GetStyles().empty()) {
        CaptionStyleElement run = fallback;
        run.start = 0;
        target->InsertStyle(run, 255);
    }

    if (fonts->HasEntries()) {
        std::vector<CaptionStyleElement> converted = target->GetStyles();
        std::size_t next = characters.size();
        for (auto run = converted.rbegin(); run != converted.rend(); ++run) {
            if (run->start < 0 || static_cast<std::size_t>(run->start) >= characters.size())
                continue;
            const auto from = static_cast<std::size_t>(run->start);
            const short read = run->font;
            run->font = fonts->TranslateFont(read);
            if (fonts->CanConvert(read))
                fonts->Convert(read, characters, from, std::max(from, std::min(next, characters.size())));
            next = from;
        }
        target->SetStyles(converted);
    }

    target->SetText(characters, false);
    if (newCaption)
        target->SetGroup(CurrentGroup());

    {
        UndoDisabler noUndo(page->GetDocument());
        if (text->position2D.present) {
            const ZVXPoint2D& p = text->position2D.value;
            target->SetPos(ApplyMatrix({p.x * kTextUnitsPerFixed, p.y * kTextUnitsPerFixed, 0}, placed, false));
        }
        if (text->boundingBox.present)
            target->SetTextBounds(ConvertToPageCoords(text->boundingBox.value, placed, false));
        target->SetRotation(RoundedDegrees(text->rotationAngle));
        const ZVXDrawingSettings& s = text->settings;
        if (!s.labelJustification.present && !s.captionJustification.present)
            target->SetJust(static_cast<char>(text->justification));
        target->StoreWrapWidth(text->wordWrapWidth * kTextUnitsPerFixed);
        if (!s.labelLineHeight.present && !s.captionLineHeight.present) {
            const std::int32_t height = text->lineHeight;
            target->SetLineHeight(height <= 1 ? height
                                              : static_cast<long>(static_cast<std::int64_t>(height) * 20 / 65536));
        }
        target->SetLabelAlignment(ConvertZVXLabelDisplay(text->labelAlignment));
        std::vector<std::uint16_t> starts;
        for (const std::uint16_t start : text->lineStarts)
            if (start <= characters.size())
                starts.push_back(start);
        if (!starts.empty())
            target->SetLineStarts(std::move(starts));

        if (isLabel) {
            if (!text->position2D.present)
                target->SetPos(atom->GetPos());
            target->SetLabelAtom(atom);
            if (!(atom->GetColor() == color)) {
                const std::vector<CaptionStyleElement> kept = target->GetStyles();
                atom->SetColor(color);
                target->SetStyles(kept);
            }
        }
    }
    if (text->zOrder.present)
        NoteZOrder(text->zOrder.value, target);

    BuildZVTags(text, target, page, placed);
    target->ReadZVX(text, *fonts);

    std::vector<CaptionStyleElement> tidy = target->GetStyles();
    const auto length = static_cast<int>(target->GetText().size());
    while (tidy.size() > 1 && (tidy.back().start < 0 || tidy.back().start > length))
        tidy.pop_back();
    if (!tidy.empty() && tidy.front().start != 0) {
        tidy.front().start = 0;
        target->SetStyles(tidy);
    } else if (tidy.size() != target->GetStyles().size()) {
        target->SetStyles(tidy);
    }

    if (textsWithSizes.count(target)) {
        const bool ownScale = target->IsAltGroup() || dynamic_cast<ZVRLogic*>(target) || target->IsObjectTag();
        if (ownScale && !labelUnchanged)
            target->ResizeOneCaption(placed ? placedLabel : label);
        else if (isLabel)
            labelsToResize.insert(target);
        else if (!geometryUnchanged)
            target->ResizeOneCaption(placed ? placedGeometry : geometry);
    }
    return target;
}

void ZVXReader::CreateZVTitlesFromScratch(const ZVXObject*, const ZVObjectSet<ZVAtom*>* only)
{
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    std::vector<AtomInfoHolder> kept;
    std::map<ZVGroupLikeThing*, std::vector<AtomInfoHolder>> filed;
    std::vector<ZVGroupLikeThing*> order;
    for (const AtomInfoHolder& holder : pendingLabels) {
        if (!holder.atom || holder.atom->GetLabel())
            continue;
        if (only && !only->count(holder.atom)) {
            kept.push_back(holder);
            continue;
        }
        if (holder.nodeType != kZVXNodeType_Element && holder.nodeType != kZVXNodeType_LinkNode)
            continue;
        // With charge marks drawn as objects of their own, a carbon shows its charge there.
        const bool knownElement = table && table->IsValid(holder.element);
        if (knownElement && separateCharges && holder.element == 6 && holder.isotope == 0)
            continue;
        ZVGroupLikeThing* group = holder.atom->GetOwnGroup();
        if (!filed.count(group))
            order.push_back(group);
        filed[group].push_back(holder);
    }
    // Groups in the order of the group map, then those of atoms outside any read group.
    std::vector<ZVGroupLikeThing*> groupOrder;
    for (const auto& [id, group] : groups)
        if (filed.count(group) && std::find(groupOrder.begin(), groupOrder.end(), group) == groupOrder.end())
            groupOrder.push_back(group);
    for (ZVGroupLikeThing* group : order)
        if (std::find(groupOrder.begin(), groupOrder.end(), group) == groupOrder.end())
            groupOrder.push_back(group);

    for (ZVGroupLikeThing* group : groupOrder) {
        ZVObjectSet<ZVObject*> contents;
        if (group)
            group->GetAllContainedObjects(contents);
        Page* page = filed[group].front().atom->GetPage();
        const ZvSetSelection selection(page, std::move(contents), false);
        for (const AtomInfoHolder& holder : filed[group]) {
            ZVText* label = holder.atom->MakeLabel(nullptr);
            if (!label)
                continue;
            ZvServices::TextObjects()->SetLabelFromProperties(
                *holder.atom, *label, holder.element, holder.charge, holder.isotope, holder.radical, holder.hydrogens,
                holder.linkLow, holder.linkHigh, separateCharges, separateCharges, selection);
        }
    }
    pendingLabels = std::move(kept);

    if ((preference & 1) == 0) {
        for (const auto& [id, atom] : *atoms) {
            if (!atom || atom->IsDeleted())
                continue;
            atom->AdjustTerminalCarbonDisplay();
            atom->AdjustSequenceTerminiDisplay();
        }
    }
}

// Writing a selection as an exchange document: the document and page levels, the colour table,
// the grouping of objects and the attributes every object shares.

#include "ZVXWriter.h"

#include "CwPrint.h"
#include "DocSettings.h"
#include "Document.h"
#include "MoleculeAnalyzer.h"
#include "Page.h"
#include "RxnScheme.h"
#include "ZVAltGroup.h"
#include "ZVAtom.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZVXWriterSupport.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextLayoutService.h"
#include "compatErrorLog.h"

#include "CwPortBase.h"
#include "WindowUtilities.h"

#include "DocScale.h"
#include "ErrorReporting.h"
#include "qkRounding.h"

#include "ZVXAnnotation.h"
#include "ZVXBorder.h"
#include "ZVXDataSink.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXPage.h"
#include "ZVXSplitter.h"
#include "ZVXTemplateGrid.h"
#include "ZVXText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_set>

const std::string kZelvaneName = std::string("Zelvane ") + "14.0.0.117";

namespace {

constexpr std::int16_t kParamErr = -50;
// The progress message while a tree is written.
constexpr int kWritingProgressString = 23;

// The colour table every object of the write refers to by index.
ZVXColorTable& SharedColorTable()
{
    static ZVXColorTable table;
    return table;
}

// The nesting depth of running writes: an inner one must leave the outer one's table as it was.
int& WriteDepth()
{
    static int depth = 0;
    return depth;
}

ZVXColor ToZVX(const ZVColor& color) { return ZVXColor{color.red, color.green, color.blue}; }

std::uint16_t FindOrAddColor(ZVXColorTable& table, const ZVXColor& color)
{
    const int found = table.GetColorsIndex(color, false, false);
    if (found >= 0)
        return static_cast<std::uint16_t>(found);
    table.Append(color);
    return static_cast<std::uint16_t>(table.size() - 1);
}

// The label or caption style collected from a settings map.
struct CollectedStyle {
    const ZVVariant* font = nullptr;
    const ZVVariant* size = nullptr;
    const ZVVariant* face = nullptr;
    bool Any() const { return font != nullptr || size != nullptr || face != nullptr; }
    ZVXFontStyle Style() const
    {
        ZVXFontStyle style;
        style.font = font != nullptr ? static_cast<std::uint16_t>(font->AsInt()) : 0xFFFF;
        style.face = face != nullptr ? static_cast<std::uint16_t>(face->AsInt() & 0xFF) : 0xFFFF;
        style.size = size != nullptr
            ? static_cast<std::uint16_t>(qk::DivR(static_cast<long>(size->AsDouble() * 20 / kScreenScale), 1))
            : 0xFFFF;
        style.color = 3;
        return style;
    }
};

void AddProperty(ZVXDocument& document, ZVXKelmiro property)
{
    document.chemicalProperties.push_back(std::move(property));
}
void AddProperty(ZVXGraphicObject& object, const ZVXKelmiro& property) { object.ChemicalProperty(property); }

// One setting of the table of document settings; the fonts, faces and sizes are collected.
template <class Owner>
void WriteSetting(Owner& owner, ZVXDatumID tag, const ZVVariant& value, CollectedStyle& label, CollectedStyle& caption)
{
    ZVXDrawingSettings& s = owner.settings;
    const auto lineHeight = [&value] {
        const std::int32_t v = value.AsInt();
        return v < 2 ? v : zvxwrite::Fixed(v);
    };
    switch (static_cast<std::uint16_t>(tag)) {
    case kZVXProp_ForegroundColor:
    case kZVXProp_BackgroundColor: {
        const ZVColor color = value.GetColor();
        const bool foreground = tag == kZVXProp_ForegroundColor;
        (foreground ? owner.foregroundColor : owner.backgroundColor).Set(GetColorIndex(color));
        if (color.alpha != 0xFFFF)
            (foreground ? owner.foregroundAlpha : owner.backgroundAlpha).Set(color.alpha);
        break;
    }
    case kZVXProp_ShowAtomQuery:
        s.showAtomQuery.Set(value.AsBool());
        break;
    case kZVXProp_ShowAtomStereo:
        s.showAtomStereo.Set(value.AsBool());
        break;
    case kZVXProp_ShowAtomNumber:
        s.showAtomNumber.Set(value.AsBool());
        break;
    case kZVXProp_ShowTerminalCarbonLabels:
        s.showTerminalCarbonLabels.Set(value.AsBool());
        break;
    case kZVXProp_ShowNonTerminalCarbonLabels:
        s.showNonTerminalCarbonLabels.Set(value.AsBool());
        break;
    case kZVXProp_HideImplicitHydrogens:
        s.hideImplicitHydrogens.Set(value.AsBool());
        break;
    case kZVXProp_ShowAtomEnhancedStereo:
        s.showAtomEnhancedStereo.Set(value.AsBool());
        break;
    case kZVXProp_ShowResidueID:
        s.showResidueID.Set(value.AsBool());
        break;
    case kZVXProp_ShowBondQuery:
        s.showBondQuery.Set(value.AsBool());
        break;
    case kZVXProp_ShowBondStereo:
        s.showBondStereo.Set(value.AsBool());
        break;
    case kZVXProp_ShowBondRxn:
        s.showBondRxn.Set(value.AsBool());
        break;
    case kZVXProp_InterpretChemically:
        s.interpretChemically.Set(value.AsBool());
        break;
    case kZVXProp_FractionalWidths:
        s.fractionalWidths.Set(value.AsBool());
        break;
    case kZVXProp_ShowSequenceTermini:
        s.showSequenceTermini.Set(value.AsBool());
        break;
    case kZVXProp_ShowSequenceBonds:
        s.showSequenceBonds.Set(value.AsBool());
        break;
    case kZVXProp_ResidueZigZag:
        s.residueZigZag.Set(value.AsBool());
        break;
    case kZVXProp_NumberResidueBlocks:
        s.numberResidueBlocks.Set(value.AsBool());
        break;
    case kZVXProp_LabelLineHeight:
        s.labelLineHeight.Set(lineHeight());
        break;
    case kZVXProp_CaptionLineHeight:
        s.captionLineHeight.Set(lineHeight());
        break;
    case kZVXProp_ChainAngle:
        s.chainAngle.Set(zvxwrite::AngleFixed(value.AsDouble()));
        break;
    case kZVXProp_BondLength:
        s.bondLength.Set(zvxwrite::Fixed(value.AsDouble()));
        break;
    case kZVXProp_BoldWidth:
        s.boldWidth.Set(zvxwrite::Fixed(value.AsDouble()));
        break;
    case kZVXProp_LineWidth:
        s.lineWidth.Set(zvxwrite::Fixed(value.AsDouble()));
        break;
    case kZVXProp_MarginWidth:
        s.marginWidth.Set(zvxwrite::Fixed(value.AsDouble()));
        break;
    case kZVXProp_HashSpacing:
        s.hashSpacing.Set(zvxwrite::Fixed(value.AsDouble()));
        break;
    case kZVXProp_CaptionJustification:
        s.captionJustification.Set(static_cast<ZVXTextJustification>(value.AsInt()));
        break;
    case kZVXProp_LabelJustification:
        s.labelJustification.Set(static_cast<ZVXTextJustification>(value.AsInt()));
        break;
    case kZVXProp_AminoAcidTermini:
        s.aminoAcidTermini.Set(static_cast<ZVXAminoAcidTermini>(value.AsInt()));
        break;
    case kZVXProp_ResidueWrapCount:
        s.residueWrapCount.Set(static_cast<std::uint16_t>(value.AsInt()));
        break;
    case kZVXProp_ResidueBlockCount:
        s.residueBlockCount.Set(static_cast<std::uint16_t>(value.AsInt()));
        break;
    case kZVXProp_LabelStyleFont:
        label.font = &value;
        break;
    case kZVXProp_LabelStyleSize:
        label.size = &value;
        break;
    case kZVXProp_LabelStyleFace:
        label.face = &value;
        break;
    case kZVXProp_CaptionStyleFont:
        caption.font = &value;
        break;
    case kZVXProp_CaptionStyleSize:
        caption.size = &value;
        break;
    case kZVXProp_CaptionStyleFace:
        caption.face = &value;
        break;
    default:
        if (ZVXIsKelmiroTag(tag))
            AddProperty(owner, ZVXKelmiro{static_cast<std::uint16_t>(tag), ZVXString(value.AsString())});
        break;
    }
}

// The relative or absolute double-bond spacing of the own map, against the document's values.
void WriteBondSpacing(ZVXDrawingSettings& s, const std::map<ZVXDatumID, ZVVariant>& own, const Document* document)
{
    const auto ownValue = [&own](ZVXDatumID tag) -> const ZVVariant* {
        const auto found = own.find(tag);
        return found == own.end() ? nullptr : &found->second;
    };
    const auto effective = [document](ZVXDatumID tag) -> const ZVVariant& {
        return document != nullptr ? document->GetDrawSetting(tag) : sZVVariantDummy;
    };
    const ZVVariant* type = ownValue(kZVXProp_BondSpacingType);
    const ZVVariant* relative = ownValue(kZVXProp_BondSpacing);
    const ZVVariant* absolute = ownValue(kZVXProp_BondSpacingAbs);
    const int effectiveType = effective(kZVXProp_BondSpacingType).AsInt();
    if ((type != nullptr && type->AsInt() == 0) || (type == nullptr && relative != nullptr && effectiveType == 0)) {
        const double spacing = (relative != nullptr ? *relative : effective(kZVXProp_BondSpacing)).AsDouble();
        s.bondSpacing.Set(static_cast<std::uint16_t>(zvxwrite::Rounded(spacing * 1000)));
        return;
    }
    if ((type != nullptr && type->AsInt() == 1) || (type == nullptr && absolute != nullptr && effectiveType == 1)) {
        const double a = (absolute != nullptr ? *absolute : effective(kZVXProp_BondSpacingAbs)).AsDouble();
        const ZVVariant* length = ownValue(kZVXProp_BondLength);
        const double l = (length != nullptr ? *length : effective(kZVXProp_BondLength)).AsDouble();
        s.bondSpacingAbs.Set(-zvxwrite::Fixed(a));
        s.bondSpacing.Set(static_cast<std::uint16_t>(zvxwrite::Rounded(l != 0 ? a / l * 1000 : a * 1000)));
    }
}

void WriteStyles(ZVXDrawingSettings& s, const CollectedStyle& label, const CollectedStyle& caption)
{
    if (label.Any())
        s.labelStyle.Set(label.Style());
    if (caption.Any())
        s.captionStyle.Set(caption.Style());
}

// The progress window of one write: opened once, ticked per object, closed on every path.
class WriteProgress {
public:
    WriteProgress(const Document* document)
    {
        ZvService<ZvPlatformService>& platform = ZvServices::Platform();
        if (!platform.IsInstalled())
            return;
        const long steps = document != nullptr ? document->TotalObjectsInAllTopLevelPages() : 0;
        m_opened = platform->NewStatusBar(kWritingProgressString, steps) == 0;
    }
    ~WriteProgress()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar(0);
    }
    WriteProgress(const WriteProgress&) = delete;
    WriteProgress& operator=(const WriteProgress&) = delete;

private:
    bool m_opened = false;
};

// The shared table of an outer write, put back when an inner one ends.
class WriteNesting {
public:
    WriteNesting()
        : m_saved(SharedColorTable())
    {
        ++WriteDepth();
    }
    ~WriteNesting()
    {
        if (--WriteDepth() > 0)
            SharedColorTable() = m_saved;
    }
    WriteNesting(const WriteNesting&) = delete;
    WriteNesting& operator=(const WriteNesting&) = delete;

private:
    ZVXColorTable m_saved;
};

// Where the document's window is, how large, and whether it is zoomed: the position in screen
// pixels and the size in document units, both as tree points.
void WriteWindowPlacement(ZVXDocument& tree, CwPortBase& port)
{
    if (CwWindowRef window = port.GetWindow(); window != nullptr && Wind_IsZoomed(window))
        tree.windowIsZoomed.Set(true);
    const CwPortBase::LongRect rect = port.GetRect();
    const CwPortBase::ShortRect global = port.CurToGlobalRect(rect);
    tree.windowPosition.Set(zvxwrite::FixedPoint(global.left * kScreenScale, global.top * kScreenScale));
    const qk::RectTemplate<double> size = ScreenToInternRect(rect);
    tree.windowSize.Set(zvxwrite::FixedPoint(size.right - size.left, size.bottom - size.top));
}

void WriteDocumentLevel(const ZvSelection& selection, ZVXDocument& tree, const Document* document, Page* page)
{
    tree.creationProgram = ZVXString(kZelvaneName);
    if (document == nullptr)
        return;
    if (CwPortBase* port = page != nullptr ? page->GetPort() : nullptr) {
        const short kind = port->GetKind();
        if (kind != 0 && kind != 12)
            tree.name = ZVXString(document->GetName());
    }
    tree.comment = ZVXString(document->GetComment());
    WriteColorTable(selection, &tree);
    if (page != nullptr && page->GetScale() != nullptr && page->GetScale()->scale != kScreenScale)
        tree.magnification.Set(static_cast<std::int16_t>(page->GetScale()->scale * 1000 / kScreenScale));
    if (CwPortBase* port = page != nullptr ? page->GetPort() : nullptr)
        WriteWindowPlacement(tree, *port);
    const qk::RectTemplate<double>& margins = document->GetPrintMargins();
    tree.printMargins.Set(zvxwrite::FixedRect(margins));

    CollectedStyle label;
    CollectedStyle caption;
    for (const auto& [tag, value] : document->Settings())
        WriteSetting(tree, tag, value, label, caption);
    WriteBondSpacing(tree.settings, document->Settings(), document);
    WriteStyles(tree.settings, label, caption);

    if (CwPrint* print = document->GetPrintRecord()) {
        const std::string flat = print->Externalize();
        if (flat.size() >= ZVXDocument::kPrintRecordSize) {
            std::array<std::uint8_t, ZVXDocument::kPrintRecordSize> bytes{};
            std::copy_n(flat.begin(), bytes.size(), bytes.begin());
            tree.printRecord.Set(bytes);
        }
    }

    std::set<std::int16_t> families;
    for (const FontFamilyVariation& font : selection.GetUsedFonts())
        families.insert(font.GetFontFamily());
    if (!families.empty()) {
        ZvTextLayoutService& layout = ZvServices::TextLayout().Get();
        for (const std::int16_t family : families)
            tree.fontTable.Append(ZVXFontTableEntry{static_cast<std::uint16_t>(family),
                                                    static_cast<ZVXCharSet>(layout.FontGetCharSet(family)),
                                                    layout.FontIDToName(family)});
    }
}

}  // namespace

namespace zvxwrite {

ZVXCoordinate Fixed(double units)
{
    const double v = std::trunc(units * 65536 / 20);
    if (!(v == v))
        return 0;
    return static_cast<ZVXCoordinate>(std::clamp(v, -2147483648.0, 2147483647.0));
}

std::int32_t Rounded(double value)
{
    const double v = std::floor(value + 0.5);
    if (!(v == v))
        return 0;
    return static_cast<std::int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
}

std::int32_t AngleFixed(double degrees)
{
    // A damaged setting may hold a huge negative angle: one remainder, then one turn up.
    if (degrees < 0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0)
            degrees += 360;
    }
    return Rounded(degrees * 65536);
}

ZVXRectangle FixedRect(const qk::RectTemplate<double>& rect)
{
    return ZVXRectangle{Fixed(rect.top), Fixed(rect.left), Fixed(rect.bottom), Fixed(rect.right)};
}

ZVXPoint2D FixedPoint(double x, double y) { return ZVXPoint2D{Fixed(x), Fixed(y)}; }

void TickProgress()
{
    if (ZvServices::Platform().IsInstalled())
        ZvServices::Platform()->TickStatusBar(1);
}

std::vector<ZVObject*> InDrawingOrder(const ZVObjectSet<ZVObject*>& objects)
{
    std::vector<ZVObject*> ordered(objects.begin(), objects.end());
    std::stable_sort(ordered.begin(), ordered.end(), ZVless());
    return ordered;
}

void WriteCurrentAndSuperseded(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent,
                               const ZVObject* object)
{
    std::unique_ptr<ZVXObject> current = object->WriteZVX(selection, nextID);
    std::unique_ptr<ZVXObject> superseded = object->WriteZVXSuperseded(selection, nextID);
    if (current && superseded)
        if (auto* older = dynamic_cast<ZVXGraphicObject*>(superseded.get()))
            older->supersededBy = current->GetID();
    if (current)
        parent->AddChild(std::move(current));
    if (superseded)
        parent->AddChild(std::move(superseded));
}

void WriteTags(const ZvSelection& selection, std::int32_t& nextID, const ZVObject* owner, ZVXObject* node,
               bool skipOwnTags)
{
    std::int32_t position = 0;
    for (ZVObjectTag* tag : owner->GetTags()) {
        const std::int32_t id = position++;
        if (skipOwnTags && tag->GetName() == "rf")
            continue;
        TickProgress();
        if (std::unique_ptr<ZVXObject> written = tag->WriteZVX(selection, nextID)) {
            // A tag is numbered by its place among its owner's tags, and so is its text.
            written->SetID(id);
            for (const auto& child : written->Children())
                if (dynamic_cast<ZVXText*>(child.second) != nullptr)
                    child.second->SetID(id);
            node->AddChild(std::move(written));
        }
    }
}

void WriteOwnSettings(const ZVObject* object, ZVXGraphicObject& node)
{
    const Page* page = object->GetPage();
    const Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    CollectedStyle label;
    CollectedStyle caption;
    const std::map<ZVXDatumID, ZVVariant>& own = object->GetOwnDrawSettings();
    for (const auto& [tag, value] : own)
        if (value != document->GetDrawSetting(tag))
            WriteSetting(node, tag, value, label, caption);
    WriteBondSpacing(node.settings, own, document);
    WriteStyles(node.settings, label, caption);
}

}  // namespace zvxwrite

void WriteColorTable(const ZvSelection& selection, ZVXDocument* document)
{
    ZVXColorTable& table = document->colorTable;
    table.Truncate(0);
    const Page* page = selection.GetPage();
    Document* owner = page != nullptr ? page->GetDocument() : nullptr;
    table.Append(ZVXColor{0, 0, 0});
    table.Append(ZVXColor{0xFFFF, 0xFFFF, 0xFFFF});
    table.Append(owner != nullptr ? ToZVX(owner->GetBackgroundColor()) : ZVXColor{0xFFFF, 0xFFFF, 0xFFFF});
    table.Append(owner != nullptr ? ToZVX(owner->GetForegroundColor()) : ZVXColor{0, 0, 0});
    static const ZVXColor kDefaults[] = {{0xFFFF, 0, 0},      {0xFFFF, 0xFFFF, 0}, {0, 0xFFFF, 0},
                                         {0, 0xFFFF, 0xFFFF}, {0, 0, 0xFFFF},      {0xFFFF, 0, 0xFFFF}};
    if (owner == nullptr || owner->DocumentColors().empty()) {
        for (const ZVXColor& color : kDefaults)
            FindOrAddColor(table, color);
    } else {
        for (const ZVColor& color : owner->DocumentColors())
            FindOrAddColor(table, ToZVX(color));
    }
    SharedColorTable() = table;
}

std::uint16_t GetColorIndex(const ZVColor& color)
{
    if (color.method == kColorMethodRGB)
        return FindOrAddColor(SharedColorTable(), ToZVX(color));
    return color.method == kColorMethodBackground ? 2 : 3;
}

void WriteColor(const ZVObject* object, ZVXGraphicObject* node)
{
    const ZVColor color = object->GetColor();
    const Page* page = object->GetPage();
    if (color.method == kColorMethodForeground)
        return;
    if (page != nullptr && color == page->GetDrawSetting(kZVXProp_ForegroundColor).GetColor())
        return;
    node->foregroundColor.Set(GetColorIndex(color));
    if (color.alpha != 0xFFFF)
        node->foregroundAlpha.Set(color.alpha);
}

std::int16_t WriteZVX(const ZvSelection& selection, std::unique_ptr<ZVXDocument>& holder, ZVXWriteType type)
{
    WriteNesting nesting;
    holder = std::make_unique<ZVXDocument>(0);
    ZVXDocument& tree = *holder;
    Page* page = selection.GetPage();
    const Document* document = page != nullptr ? page->GetDocument() : nullptr;
    std::optional<WriteProgress> progress;
    try {
        std::int32_t nextID = (document != nullptr ? document->MaxID() : 0) + 1;
        WriteDocumentLevel(selection, tree, document, page);
        progress.emplace(document);
        if (document != nullptr && type == kZVXWriteDocument && document->IsTemplate() &&
            selection.ContainsAllObjects()) {
            auto grid = std::make_unique<ZVXTemplateGrid>(0);
            grid->PaneHeight = zvxwrite::Fixed(document->GetTemplatePaneHeight());
            grid->NumRows = document->GetTemplateRows();
            grid->NumColumns = document->GetTemplateColumns();
            grid->Extent = zvxwrite::FixedPoint(document->GetTemplateCellWidth(), document->GetTemplateCellHeight());
            tree.AddChild(std::move(grid));
            for (Page* each : document->GetTopLevelPages())
                tree.AddChild(WriteZVXPage(each->AllObjects(), nextID, nullptr, true));
        } else {
            tree.boundingBox.Set(zvxwrite::FixedRect(selection.GetObjectsRect()));
            tree.AddChild(WriteZVXPage(selection, nextID, nullptr, type == kZVXWriteDocument));
        }
        tree.colorTable = SharedColorTable();
        return 0;
    } catch (std::int16_t status) {
        return status;
    } catch (...) {
        compat::LogCurrentError("writing an exchange tree");
        return kParamErr;
    }
}

std::int16_t WriteZVX(const ZvSelection& selection, std::ostream& stream, ZVXWriteType type)
{
    std::unique_ptr<ZVXDocument> tree;
    const std::int16_t status = WriteZVX(selection, tree, type);
    if (status != 0)
        return status;
    try {
        ZVXostream sink(stream);
        ZVXWriteDocToStorage(tree.get(), sink);
    } catch (const std::exception& failure) {
        return AppStringErr(failure.what());
    }
    return 0;
}

std::unique_ptr<ZVXPage> WriteZVXPage(const ZvSelection& selection, std::int32_t& nextID,
                                      const qk::RectTemplate<double>* rect, bool allSplitters)
{
    Page* page = selection.GetPage();
    auto node = std::make_unique<ZVXPage>(++nextID);
    if (page == nullptr)
        return node;
    const Document* document = page->GetDocument();
    node->BoundingBox.value = zvxwrite::FixedRect(page->GetPageInternRectInContainingCoords());
    node->BoundingBox.present = true;
    if (rect != nullptr) {
        node->BoundsInParent.value = zvxwrite::FixedRect(*rect);
        node->BoundsInParent.present = true;
    }
    if (page->GetContainingTable() != nullptr) {
        // A cell's borders that differ from the page's plain line, left, top, bottom, right.
        const BorderLineType plain(page);
        for (const ZVXSideType side : {kZVXSideType_Left, kZVXSideType_Top, kZVXSideType_Bottom, kZVXSideType_Right})
            if (const BorderLineType* line = page->BorderLines()[static_cast<std::size_t>(side) - 1].get();
                line != nullptr && *line != plain)
                node->AddChild(line->WriteZVX(side, nextID));
    }
    if (document != nullptr) {
        if (!document->IsPages()) {
            node->DrawingSpace = 1;
            node->Height.value = zvxwrite::Fixed(document->GetPosterHeight());
            node->Width.value = zvxwrite::Fixed(document->GetPosterWidth());
            node->PageOverlap.value = zvxwrite::Fixed(document->GetPageOverlap());
            node->Height.present = node->Width.present = node->PageOverlap.present = true;
        }
        node->WidthPages.value = static_cast<std::uint16_t>(document->GetPagesAcross());
        node->HeightPages.value = static_cast<std::uint16_t>(document->GetPagesDown());
        node->HeaderPosition.value = zvxwrite::Fixed(document->GetHeaderPosition());
        node->FooterPosition.value = zvxwrite::Fixed(document->GetFooterPosition());
        node->WidthPages.present = node->HeightPages.present = node->HeaderPosition.present =
            node->FooterPosition.present = true;
        if (document->GetPrintTrimMarks()) {
            node->PrintTrimMarks.value = true;
            node->PrintTrimMarks.present = true;
        }
        node->Header = ZVXString(document->GetHeader());
        node->Footer = ZVXString(document->GetFooter());
    }
    if (ZvServices::Preferences()->IsVoskVersion())
        node->PageDefinition = static_cast<ZVXPageDefinition>(page->GetPageDefinition());

    // The selection's objects, the ends of its bonds and the fragments its objects lie in.
    const ZVOrderedObjects& ordered = selection.RefreshCachedOrderedObjects();
    ZVObjectSet<ZVObject*> chosen(ordered.begin(), ordered.end());
    if (!selection.ContainsAllObjects()) {
        for (ZVAtom* atom : selection.RefreshCachedAtomsFromBonds())
            chosen.insert(atom);
        for (ZVObject* object : ordered)
            if (ZVGroupLikeThing* group = object->GetOwnGroup(); group != nullptr && group->IsFragment())
                chosen.insert(group);
    }
    const std::vector<ZVObject*> objects = zvxwrite::InDrawingOrder(chosen);
    WriteZVXObjectSet(selection, nextID, node.get(), objects, nullptr);
    const std::vector<std::shared_ptr<const RxnScheme>> schemes =
        ZvServices::Reactions()->GetReactionSchemes(selection);
    if (!schemes.empty() || page->GetReactionMappings() != nullptr)
        WriteReactionSteps(node.get(), objects, schemes, nextID);
    WriteBracketedGroups(node.get(), selection, nextID);

    if (ZvServices::Preferences()->GetPrefBool("splitters")) {
        const std::vector<Splitter>& splitters = page->GetSplitters();
        const qk::RectTemplate<double> r = selection.GetObjectsRect();
        const auto qualifies = [&](const Splitter& splitter) {
            return allSplitters || (splitter.position > r.top && splitter.position < r.bottom);
        };
        std::vector<const Splitter*> qualifying;
        for (const Splitter& splitter : splitters)
            if (qualifies(splitter))
                qualifying.push_back(&splitter);
        // The page's first splitter never goes into the list.
        for (std::size_t i = 1; i < splitters.size(); ++i)
            if (qualifies(splitters[i]))
                node->SplitterPositions.push_back(zvxwrite::Fixed(splitters[i].position));
        std::int32_t number = 0;
        for (const Splitter* splitter : qualifying) {
            auto child = std::make_unique<ZVXSplitter>(++number);
            child->Position = zvxwrite::FixedPoint(0, splitter->position);
            child->PageDefinition = static_cast<ZVXPageDefinition>(splitter->definition);
            node->AddChild(std::move(child));
        }
    }

    for (ZVChemicalProperty* property : page->ChemicalProperties()) {
        zvxwrite::TickProgress();
        if (std::unique_ptr<ZVXObject> written = property->WriteZVX(selection, nextID))
            node->AddChild(std::move(written));
    }
    WriteZVXAnnotations(node.get(), page->GetAnnotations());
    return node;
}

void WriteZVXObjectSet(const ZvSelection& selection, std::int32_t& nextID, ZVXObject* parent,
                       const std::vector<ZVObject*>& objects, const ZVGroupLikeThing* group)
{
    // Each object filed under every group on its chain of groups (it belongs to each), so that
    // large sets are grouped in one walk.
    std::map<const ZVGroupLikeThing*, std::vector<ZVObject*>> belonging;
    for (ZVObject* object : objects) {
        int depth = 0;
        for (const ZVGroupLikeThing* g = object->GetOwnGroup(); g != nullptr && depth < 256;
             g = g->GetOwnGroup(), ++depth)
            belonging[g].push_back(object);
    }
    std::unordered_set<const ZVObject*> taken;
    // Alternative groups of this level first, each with the member fragments it found.
    for (ZVObject* object : objects)
        if (auto* alternative = dynamic_cast<const ZVAltGroup*>(object);
            alternative != nullptr && taken.count(alternative) == 0 && alternative->GetOwnGroup() == group) {
            std::vector<ZVObject*> working;
            for (ZVObject* each : objects)
                if (taken.count(each) == 0)
                    working.push_back(each);
            taken.merge(WriteZVXAltGroup(selection, nextID, parent, *alternative, group, working));
        }
    for (const bool firstPass : {true, false}) {
        std::vector<ZVGroupLikeThing*> holders;
        for (ZVObject* object : objects)
            if (auto* holder = dynamic_cast<ZVGroupLikeThing*>(object))
                if (taken.count(holder) == 0 && (!firstPass || holder->GetOwnGroup() == group))
                    holders.push_back(holder);
        for (ZVGroupLikeThing* holder : holders) {
            if (!taken.insert(holder).second)
                continue;
            ZVObjectSet<ZVObject*> members;
            if (const auto found = belonging.find(holder); found != belonging.end())
                for (ZVObject* member : found->second)
                    if (taken.insert(member).second)
                        members.insert(member);
            if (members.empty())
                continue;
            if (holder->IsFragment())
                parent->AddChild(WriteZVXMolecule(selection, nextID, members, holder->GetID(), true, holder));
            else
                parent->AddChild(WriteZVXGroup(selection, nextID, members, holder));
        }
    }
    std::vector<ZVObject*> w;
    for (ZVObject* object : objects) {
        if (taken.count(object) != 0)
            continue;
        if (auto* text = dynamic_cast<ZVText*>(object);
            text != nullptr && zvxwrite::WriteEditedCaptionAsAtom(selection, nextID, parent, *text))
            continue;
        w.push_back(object);
    }
    for (ZVObject* object : w) {
        zvxwrite::TickProgress();
        zvxwrite::WriteCurrentAndSuperseded(selection, nextID, parent, object);
    }
}

void WriteZVObjectToZVX(const ZvSelection& selection, std::int32_t& nextID, const ZVObject* object,
                        ZVXGraphicObject* node)
{
    zvxwrite::WriteTags(selection, nextID, object, node, true);
    WriteZVXAnnotations(node, object->GetAnnotations());
    node->visible = object->IsVisible();
    node->ignoreWarnings = object->GetIgnoreErrors();
    WriteColor(object, node);
    Page* page = object->GetPage();
    if (page != nullptr) {
        page->AllObjects().GetAnalyzer().CheckGraphicErrors();
        for (const AnalysisError& error : page->GetAnalysisErrors())
            if (error.object == object) {
                node->warning.Made() = ZVXString(error.message);
                break;
            }
    }
    zvxwrite::WriteOwnSettings(object, *node);
}

void WriteZVXAnnotations(ZVXObject* node, const std::map<std::string, std::string>& annotations)
{
    for (const auto& [name, text] : annotations)
        node->AddChild(std::make_unique<ZVXAnnotation>(0, name, text));
}

std::int16_t PasteZVX(Page* page, const std::string& bytes, PastePreference preference, ZVXAtomMap* atoms,
                      const qk::PointTemplate3D<double>& point)
{
    std::istringstream stream(bytes);
    return ReadZVX(page, &stream, kZVXReadInsert, preference, atoms, point);
}

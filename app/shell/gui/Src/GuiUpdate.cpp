/*
 * Publishes a document's state to the toolbar data sources and runs the enabling pass over the
 * toolbar windows. An idle call first refreshes the strings (font, size, zoom), then the colour
 * swatches, and last sends an EnableVisitor through the visible windows. Both refresh steps
 * compare the new state with what StatusBroadcaster already holds, so the font and colour command
 * lists are rebuilt only after a change. The enabling pass is gated by one shared flag: once it
 * has run, further calls return at once until App_InvalGUI clears the flag.
 */
#include "GuiUpdate.h"

#include "EnableVisitor.h"
#include "GuiCommands.h"
#include "GuiContext.h"
#include "ToolbarLayout.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"

#include "CommandStash.h"
#include "Document.h"
#include "GuiContext.h"
#include "GuiXml.h"
#include "MenuUtilities.h"
#include "Page.h"
#include "PublishedCommandLists.h"
#include "TextEnabling.h"
#include "ZVXDrawingSettings.h"
#include "ZvSelectionService.h"
#include "ZvStatusStyle.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// True once the enabling pass has run since the last App_InvalGUI.
bool sGUIChecked = false;

std::vector<ToolbarContext::DataSourceDefinition> MakeFixedDefinitions()
{
    using namespace ToolbarContext;
    std::vector<DataSourceDefinition> definitions = {
        {28, kDataSourceString, "currentZoom", {}},         {1, kDataSourceString, "currentFontFace", {}},
        {25, kDataSourceString, "defaultSanSerifFont", {}}, {26, kDataSourceString, "defaultSerifFont", {}},
        {27, kDataSourceString, "defaultSymbolFont", {}},   {2, kDataSourceImage, "currentColor", {}},
    };
    // Fills the gap between the fixed numbers 2 and 25. The source number is the slot plus 2, so
    // slot 1 becomes source 3 with tag "paletteColorOther01" and slot 22 becomes source 24 with
    // tag "paletteColorOther22".
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "paletteColorOther%02u", slot);
        definitions.push_back({slot + 2, kDataSourceImage, tag, {}});
    }
    return definitions;
}

}  // namespace

const std::vector<ToolbarContext::DataSourceDefinition>& ToolbarContext::FixedDataSourceDefinitions()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<DataSourceDefinition> definitions = MakeFixedDefinitions();
    return definitions;
}

namespace {

using ToolbarContext::Graphic;
using ToolbarContext::StatusBroadcaster;

// These numbers repeat the ids in MakeFixedDefinitions; change both together, or strings and
// swatches end up under the wrong source.
constexpr std::uint32_t kFontFaceSource = 1;
constexpr std::uint32_t kCurrentColorSource = 2;
constexpr std::uint32_t kFirstPaletteSlot = 3;
constexpr std::uint32_t kLastPaletteSlot = 24;
constexpr std::uint32_t kSansSerifSource = 25;
constexpr std::uint32_t kSerifSource = 26;
constexpr std::uint32_t kSymbolSource = 27;
constexpr std::uint32_t kZoomSource = 28;

bool SameRGB(const ZVColor& a, const ZVColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

ZVColor Explicit(std::uint16_t red, std::uint16_t green, std::uint16_t blue)
{
    ZVColor color(kColorMethodRGB);
    color.red = red;
    color.green = green;
    color.blue = blue;
    return color;
}

// A source without an image and an image without a colour give the same empty result, so callers
// need just one test for "no swatch".
std::optional<ZVColor> SwatchColor(std::uint32_t source)
{
    const std::shared_ptr<Graphic> swatch = StatusBroadcaster::SGetSourcedImage(source);
    if (!swatch || !swatch->GetColor())
        return std::nullopt;
    return swatch->GetColor();
}

// Serves the sources that have no number in the fixed table, such as "currentFontSize" or
// "currentColors".
std::uint32_t Tag(const char* tag) { return StatusBroadcaster::SGetDataSourceFromTag(tag); }

ZVColor DocumentColor(const Document& document, ZVXDatumID id)
{
    const ZVVariant& value = document.GetDrawSetting(id);
    return value.GetColor();
}

// All font entries share this handler; the command number is what tells them apart.
void FontEntry(const ZvSelection& selection, CommandNumber number)
{
    ZvServices::TextObjects()->FontMenu(selection, number);
}
EnableStatus FontEntryEnabled(EnableVisitor* visitor) { return ZvServices::Selection()->EnableIfTextSelected(visitor); }

}  // namespace

// Appends at the end and keeps the order of arrival, because the position in the palette later
// decides the swatch slot.
void AddToColorVectorCheckUnique(std::vector<ZVColor>& colors, const ZVColor& color)
{
    if (std::find(colors.begin(), colors.end(), color) == colors.end())
        colors.push_back(color);
}

// Custom colours come first, then the RGB colours in use that are not yet listed. With six custom
// colours the fifth and sixth open the palette; with one to four it starts out empty, and the
// standard colours are not used either.
std::vector<ZVColor> BuildPalette(const std::vector<ZVColor>& customColors, const std::set<ZVColor>* colorsInUse,
                                  const ZVColor& foreground)
{
    std::vector<ZVColor> palette;
    // The first four custom colours are the document's own; the palette shows the rest.
    if (customColors.size() >= 5)
        palette.assign(customColors.begin() + 4, customColors.end());
    if (customColors.empty())
        for (const ZVColor& standard :
             {Explicit(0xFFFF, 0, 0), Explicit(0xFFFF, 0xFFFF, 0), Explicit(0, 0xFFFF, 0), Explicit(0, 0xFFFF, 0xFFFF),
              Explicit(0, 0, 0xFFFF), Explicit(0xFFFF, 0, 0xFFFF)})
            AddToColorVectorCheckUnique(palette, standard);
    // Colours with another method, such as the foreground and background references, are left out,
    // as is the document's foreground colour, which has a swatch of its own.
    if (colorsInUse)
        for (const ZVColor& color : *colorsInUse)
            if (color.method == kColorMethodRGB && !(color == foreground))
                AddToColorVectorCheckUnique(palette, color);
    return palette;
}

std::string FontSizeText(double documentUnits)
{
    const double hundredths = std::trunc(documentUnits * 100 / kScreenScale);
    // Limits the hundredths to the 16-bit range, so the largest text is "327.67".
    const auto n = static_cast<long>(std::clamp(hundredths, -32768.0, 32767.0));
    std::ostringstream text;
    // Keeps the decimal point a dot whatever the user's locale is.
    text.imbue(std::locale::classic());
    text << static_cast<double>(n) / 100;
    return text.str();
}

// Without a document or main page the size and font strings are cleared and the font map stays
// empty, which also empties the font list further down.
void UpdateStrings(Document* document)
{
    const std::uint32_t sizeSource = Tag("currentFontSize");
    std::map<std::int16_t, std::string> fonts;
    if (!document || !document->GetMainPage()) {
        StatusBroadcaster::SSetSourcedString(sizeSource, std::nullopt);
        StatusBroadcaster::SSetSourcedString(kFontFaceSource, std::nullopt);
    } else {
        const ZvStatusStyle& style = document->StatusStyle(false);
        // Has to come before Sizes and Fonts are read from this style.
        style.ValidateAllStyles();
        const std::set<double>* sizes = style.Sizes();
        // A size is shown only if the selection has exactly one; a mixed or missing size clears
        // the field. The font name below follows the same rule.
        StatusBroadcaster::SSetSourcedString(
            sizeSource,
            sizes && sizes->size() == 1 ? std::optional<std::string>(FontSizeText(*sizes->begin())) : std::nullopt);
        const std::set<std::int16_t>* ids = style.Fonts();
        ZvTextLayoutService& layout = ZvServices::TextLayout().Get();
        StatusBroadcaster::SSetSourcedString(
            kFontFaceSource,
            ids && ids->size() == 1 ? std::optional<std::string>(layout.FontIDToName(*ids->begin())) : std::nullopt);
        // Fonts whose name matches one of the three default fonts are kept out of the list of
        // current fonts.
        const std::optional<std::string> defaults[] = {StatusBroadcaster::SGetSourcedString(kSerifSource),
                                                       StatusBroadcaster::SGetSourcedString(kSymbolSource),
                                                       StatusBroadcaster::SGetSourcedString(kSansSerifSource)};
        if (ids)
            for (const std::int16_t id : *ids) {
                const std::optional<std::string> name = layout.FontIDToName(id);
                if (std::find(std::begin(defaults), std::end(defaults), name) == std::end(defaults))
                    fonts.emplace(id, *name);
            }
        // A document with no zoom text yet gets its zoom set from the page's scale first, because
        // the text is read again and published right after.
        if (document->GetZoomText().empty())
            if (const DocScale* scale = document->GetMainPage()->GetScale())
                ZvServices::View()->SetSelectedZoom(*document, scale->scale);
        StatusBroadcaster::SSetSourcedString(kZoomSource, document->GetZoomText());
    }

    // The font list is rebuilt only when its set of fonts changes.
    const std::uint32_t listSource = Tag("currentFontFaces");
    const auto& entries = StatusBroadcaster::SGetSourcedStringArray(listSource);
    // Equal counts alone are not enough: entries 5 and 9 against fonts 5 and 12 have the same
    // size, but 9 is not found, so the list is rebuilt.
    bool same = entries.size() == fonts.size();
    for (const auto& entry : entries) {
        const auto property = entry.properties.find("fondID");
        const int id = property == entry.properties.end() ? 0 : XMLBasedObject::ValueToInt(property->second);
        same = same && fonts.count(static_cast<std::int16_t>(id));
    }
    if (same)
        return;
    // The old commands are cleaned up before new numbers are allocated and the stored list is
    // replaced.
    CleanArrayOfCommands("currentFontFaces");
    std::vector<ToolbarContext::DynamicCommandDefinition> list;
    for (const auto& [id, name] : fonts) {
        const CommandNumber number = MenuMgr_AllocateCommandID();
        auto* handler = new VoidCommandHandlerWhichobjCmd(number, "", FontEntry, FontEntryEnabled, nullptr);
        handler->SetOwned(true);
        // The font id travels with the entry as "fondID", which the comparison above reads back on
        // the next update.
        list.push_back({number, name, {{"fondID", std::to_string(id)}}});
    }
    StatusBroadcaster::SSetSourcedStringArray(listSource, list, true);
}

// Compares the swatches on show with the document's colours and replaces those that differ.
// Without a document the palette stays empty, so its swatches are cleared and the foreground and
// background fall back to a default colour.
void UpdatePaletteColors(Document* document)
{
    const std::uint32_t foregroundSource = Tag("paletteColorForeground");
    const std::uint32_t backgroundSource = Tag("paletteColorBackground");
    // Taken before any swatch is written, so the later comparisons see the state from before this
    // update.
    const std::optional<ZVColor> f0 = SwatchColor(foregroundSource);
    const std::optional<ZVColor> b0 = SwatchColor(backgroundSource);
    const std::optional<ZVColor> c0 = SwatchColor(kCurrentColorSource);
    const ZVColor fc = f0.value_or(ZVColor());
    const ZVColor bc = b0.value_or(ZVColor());
    ZVColor df, db;
    std::vector<ZVColor> palette;
    bool changed = false;
    std::uint32_t nextSlot = kFirstPaletteSlot;
    if (document && document->GetMainPage()) {
        df = DocumentColor(*document, kZVXProp_ForegroundColor);
        db = DocumentColor(*document, kZVXProp_BackgroundColor);
        const ZvStatusStyle& all = document->StatusStyle(true);
        all.ValidateAllStyles();
        const ZvStatusStyle& selected = document->StatusStyle(false);
        selected.ValidateAllStyles();
        palette = BuildPalette(document->DocumentColors(), all.Colors(), df);
        const std::set<ZVColor>* selection = selected.Colors();
        const size_t selectionCount = selection ? selection->size() : 0;
        if (selectionCount == 1) {
            // A colour that refers to the foreground or background is resolved to the document's
            // real colour, since the swatch has to show actual RGB values.
            ZVColor c = *selection->begin();
            if (c.method == kColorMethodBackground)
                c = db;
            else if (c.method == kColorMethodForeground)
                c = df;
            if (!(c0 && *c0 == c && SameRGB(*c0, c)))
                StatusBroadcaster::SSetSourcedImage(kCurrentColorSource, Graphic::SCreate(c));
        }
        // Slots are filled in palette order from 3 to 24, so colours beyond the twenty-second get
        // no swatch.
        for (const ZVColor& color : palette) {
            if (nextSlot > kLastPaletteSlot)
                break;
            const std::optional<ZVColor> slot = SwatchColor(nextSlot);
            if (!slot || !SameRGB(*slot, color)) {
                StatusBroadcaster::SSetSourcedImage(nextSlot, Graphic::SCreate(color));
                changed = true;
            }
            ++nextSlot;
        }
        // With nothing coloured in the selection the swatch shows the document's foreground as a
        // plain RGB colour; with two or more colours it is emptied.
        if (selectionCount == 0) {
            const ZVColor foreground = document->GetForegroundColor();
            StatusBroadcaster::SSetSourcedImage(
                kCurrentColorSource, Graphic::SCreate(Explicit(foreground.red, foreground.green, foreground.blue)));
        } else if (selectionCount >= 2 && c0) {
            StatusBroadcaster::SSetSourcedImage(kCurrentColorSource, nullptr);
        }
    }
    // Clears what a longer palette left behind. Going from five colours to three, slots 3 to 5 are
    // kept or replaced, 6 and 7 are cleared, and the loop stops at the empty slot 8. This relies
    // on filled slots having no gaps.
    for (; nextSlot <= kLastPaletteSlot && SwatchColor(nextSlot); ++nextSlot) {
        StatusBroadcaster::SSetSourcedImage(nextSlot, nullptr);
        changed = true;
    }

    std::vector<ToolbarContext::DynamicCommandDefinition> list;
    if (changed) {
        const std::optional<std::string> prefix =
            ToolbarContext::Context::SGetLocalizedText("MenuItem_Color_Other_Prefix");
        // Entry j belongs to the swatch in slot j + 2, so the third entry carries graphic tag 5;
        // the bound stops at j = 22, the last slot.
        for (size_t j = 1; j <= palette.size() && j + 2 <= kLastPaletteSlot; ++j) {
            const CommandNumber number = MenuMgr_AllocateCommandID();
            auto* handler =
                new VoidCommandHandlerDocCmd(number, "", ToolbarContext::SetColorToSelection,
                                             EnableIfTextOrObjectsSelected, ToolbarContext::SelectIfColorInSelection);
            handler->SetOwned(true);
            list.push_back({number,
                            prefix ? *prefix + std::to_string(j) : std::string(),
                            {{"MenuItemGraphicTag", std::to_string(j + 2)}}});
        }
    }
    // A colour whose method is kColorMethodNone is shown as no image at all.
    if (!(fc == df && SameRGB(fc, df)))
        StatusBroadcaster::SSetSourcedImage(foregroundSource,
                                            df.method != kColorMethodNone ? Graphic::SCreate(df) : nullptr);
    if (!(bc == db && SameRGB(bc, db)))
        StatusBroadcaster::SSetSourcedImage(backgroundSource,
                                            db.method != kColorMethodNone ? Graphic::SCreate(db) : nullptr);
    if (!list.empty()) {
        CleanArrayOfCommands("currentColors");
        StatusBroadcaster::SSetSourcedStringArray(Tag("currentColors"), list, false);
    }
}

// Refreshes the data sources alone, without the enabling pass.
void UpdateGUIDataSources(Document* document)
{
    UpdateStrings(document);
    UpdatePaletteColors(document);
}

void App_InvalGUI() { sGUIChecked = false; }

bool IsGUIUpToDate() { return sGUIChecked; }

// A null document means the front one. The first call after an invalidation does the work and the
// flag then stops the later ones, so a change that affects enabling must be followed by
// App_InvalGUI to show up.
void UpdateGUI(Document* document, bool toolbars)
{
    if (sGUIChecked)
        return;
    if (!document)
        document = ZvServices::View()->FrontDocument();
    EnableVisitor visitor(document, nullptr, nullptr, EnableVisitor::Point(0, 0, 0));
    const ToolbarContext::StContextGuard guard(ToolbarContext::Context::SGetCurrentContext());
    if (guard.Get() && toolbars) {
        // A copy: enabling may show or hide windows, never add models.
        const auto models = guard.Get()->GetNativeWindowModels();
        for (const auto& model : models)
            if (model->IsShowing())
                model->Accept(visitor, 2);
        // The template palettes show the chosen template.
        ZvServices::Templates()->AcceptTemplatePalettes(&visitor, 2);
    }
    sGUIChecked = true;
}

// Does nothing while the platform's status bar is showing.
void ToolbarIdle()
{
    if (ZvServices::Platform()->StatusBarShowing())
        return;
    ToolbarIdleForDocument(ZvServices::View()->FrontDocument());
}

// The data sources are refreshed on each call, whatever the flag says, and before the enabling
// pass, so that pass runs against current strings and colours.
void ToolbarIdleForDocument(Document* document)
{
    const ToolbarContext::StContextGuard guard(ToolbarContext::Context::SGetCurrentContext());
    UpdateStrings(document);
    UpdatePaletteColors(document);
    UpdateGUI(document, true);
}

/*
 * Carries text between the document and the clipboard, together with its style records and RTF. On
 * the way in, GetFromClipboard fills the members and PasteInDocument chooses a route by m_kind. On
 * the way out, CopyDirectTo fills them from an atom label or a title, and PutOnClipboard writes
 * the plain text before the styled flavours. ZvTextScrapData holds the data, while its
 * implementation object does the styled part and writes results back through m_owner.
 */
#include "TextScrapData.h"

#include "CwAlert.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "PasteFrom.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvContextMenuService.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace {

constexpr FinderFileType kTextFlavour = FileTypeCode("TEXT");

struct PasteRoute {
    FinderFileType type;
    const char* name;
};

// The typed paste of each structure kind (the name kinds and plain text have their own roads).
const PasteRoute* RouteOf(TextPasteType kind)
{
    // Indexed by the numeric value of kind, so the rows must stay in the order of the
    // TextPasteType enumerators. Rows with a null name, and kinds outside 0 to 9, have no route
    // and give null.
    static const PasteRoute routes[] = {
        {0, nullptr},
        {FileTypeCode("SMI~"), "<put_data>"},
        {0, nullptr},
        {FileTypeCode("InCh"), "<put_data>"},
        {FileTypeCode("FAST"), "Sequence"},
        {FileTypeCode("FAST"), "AA1"},
        {FileTypeCode("FAST"), "DNA"},
        {FileTypeCode("FAST"), "RNA"},
        {FileTypeCode("ZvxM"), "<put_data>"},
        {FileTypeCode("mMOL"), "<put_data>"},
    };
    return kind >= 0 && kind <= 9 && routes[kind].name ? &routes[kind] : nullptr;
}

// The message of a failed structure paste, or null when the status goes to the error report.
const char* FailureMessage(TextPasteType kind, std::int16_t status)
{
    // Status 536 has its own wording for InChI and SMILES. Other failures of these two kinds reach
    // the default case, return null and are reported by status.
    if (status == 536 && kind == kTextPasteInChI)
        return "Sorry, unable to parse the InChI string, unexpected character";
    if (status == 536 && kind == kTextPasteSMILES)
        return "Sorry, unable to parse the SMILES string, unexpected character";
    switch (kind) {
    case kTextPasteSequence:
        return "Sorry, the Biopolymer string has invalid data.\nIt may contain nicknames which are unknown or have "
               "too few attachment points.";
    case kTextPastePeptide:
        return "Sorry, the Peptide string has invalid data";
    case kTextPasteDNA:
        return "Sorry, the DNA string has invalid data";
    case kTextPasteRNA:
        return "Sorry, the RNA string has invalid data";
    default:
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<ZvTextScrapDataImpl> ZvTextScrapDataImpl::SCreate(ZvTextScrapData& owner)
{
    return std::make_shared<ZvTextScrapDataImpl>(owner);
}

// Our own copy puts 'Csty' beside its RTF: then the style record says more than the RTF does.
bool ZvTextScrapDataImpl::GetRtfFromClipboard(std::string& rtf) const
{
    if (ZvServices::FileTypes()->ClpBd_IsAvailable(FileTypeCode("Csty")))
        return false;
    std::string bytes = ZvServices::FileTypes()->ClpBd_Get(FileTypeCode("RTF "));
    if (bytes.empty())
        return false;
    rtf = std::move(bytes);
    return true;
}

bool ZvTextScrapDataImpl::GetStylesFromClipboard(std::string& records, const std::string& rtf) const
{
    // RTF takes precedence over style records. When 'Csty' is present, GetRtfFromClipboard has
    // left rtf empty, so the records are read after all.
    if (!rtf.empty())
        return false;
    std::string bytes = ZvServices::FileTypes()->ClpBd_Get(FileTypeCode("styl"));
    if (bytes.empty())
        return false;
    records = std::move(bytes);
    return true;
}

void ZvTextScrapDataImpl::ConvertSizeToScreenStyle(std::string& records) const
{
    ZvServices::TextLayout()->ClipboardStylesToDocumentUnits(records);
}

void ZvTextScrapDataImpl::DoCopyDirectTo(const ZvSelection& selection, const std::vector<CaptionStyleElement>& runs,
                                         const std::string& text) const
{
    // Without a page or its scale the sizes cannot be converted, so the owner's styles and RTF
    // stay as they were.
    Page* page = selection.GetPage();
    if (!page || !page->GetScale())
        return;
    // The text without the zero byte that ends the plain flavour.
    const std::string plain = text.substr(0, text.find('\0'));
    std::string points;
    std::string units;
    std::string rtf;
    if (!ZvServices::TextLayout()->MakeClipboardTextStyles(*page->GetScale(), plain, runs, points, units, rtf))
        return;
    // The two sets of records go out under different flavours in DoPutOnClipboard: m_styles as
    // 'styl' and m_unitStyles as 'Csty'.
    m_owner->m_styles = std::move(points);
    m_owner->m_unitStyles = std::move(units);
    m_owner->m_hasStyles = true;
    m_owner->m_rtf = std::move(rtf);
    m_owner->m_hasRtf = !m_owner->m_rtf.empty();
}

std::int16_t ZvTextScrapDataImpl::DoPutOnClipboard(const ZvTextScrapData& owner) const
{
    std::int16_t status = 0;
    const auto put = [&status](const std::string& bytes, const char(&flavour)[5]) {
        status =
            ZvServices::FileTypes()->ClpBd_Put(static_cast<long>(bytes.size()), FileTypeCode(flavour), bytes.data());
    };
    if (owner.m_hasStyles) {
        put(owner.m_styles, "styl");
        put(owner.m_unitStyles, "Csty");
    }
    if (owner.m_hasRtf)
        put(owner.m_rtf, "RTF ");
    return status;
}

ZvTextScrapData::ZvTextScrapData(TextPasteType kind)
    : m_kind(kind)
    , m_impl(ZvTextScrapDataImpl::SCreate(*this))
{
}

bool ZvTextScrapData::GetFromClipboard()
{
    // Data already held is kept, and the false result tells the caller that nothing was loaded by
    // this call.
    if (HasData())
        return false;
    m_text = ZvServices::FileTypes()->ClpBd_Get(kTextFlavour);
    if (!m_text.empty()) {
        // Text made up of blanks and line ends counts as no data, so its styles and RTF are not
        // even looked at.
        if (m_text.find_first_not_of(" \t\r\n") == std::string::npos) {
            m_text.clear();
        } else {
            std::string rtf;
            // Must come before GetStylesFromClipboard, which uses the RTF found here to decide
            // whether style records are wanted.
            const bool hasRtf = m_impl->GetRtfFromClipboard(rtf);
            std::string records;
            if (m_impl->GetStylesFromClipboard(records, rtf) && !m_hasStyles) {
                m_styles = records;
                // Keeps two copies: m_styles holds the bytes as they came, and m_screenStyles is
                // converted for PasteInDocument to use.
                m_screenStyles = records;
                m_impl->ConvertSizeToScreenStyle(m_screenStyles);
                m_hasStyles = true;
            }
            if (hasRtf && !m_hasRtf) {
                m_rtf = rtf;
                m_hasRtf = true;
            }
        }
    }
    return HasData();
}

std::int16_t ZvTextScrapData::CopyDirectTo(std::ostream& out, const ZvSelection& selection)
{
    ZVText* source = nullptr;
    // A single selected atom label wins over a single title. With neither, the function returns
    // -128 and writes nothing to the stream.
    if (ZVAtom* atom = selection.OneLabel())
        source = atom->GetLabel();
    if (source == nullptr)
        source = selection.OneTitle();
    if (source == nullptr)
        return -128;
    std::string text = source->GetText();
    // The plain flavour carries its terminating zero, so "CO" is written as three bytes.
    // DoCopyDirectTo cuts it off again before making styles.
    text.push_back('\0');
    SetString(text);
    m_text = text;
    m_impl->DoCopyDirectTo(selection, source->GetStyles(), text);
    out << text;
    return 0;
}

std::int16_t ZvTextScrapData::CopyFromDocument(const ZvSelection& selection)
{
    std::ostringstream buffer;
    const std::int16_t status = CopyDirectTo(buffer, selection);
    if (status == 0)
        SetString(buffer.str());
    return status;
}

std::int16_t ZvTextScrapData::PutOnClipboard(bool force) const
{
    // Force bypasses the empty check but not GoesOnClipboard. Having nothing to put counts as
    // success.
    if (!GoesOnClipboard() || (!force && !HasData()))
        return 0;
    const std::string& data = GetString();
    // The plain text goes first; if that fails, its status is returned and the styled flavours are
    // not attempted.
    if (const std::int16_t put =
            ZvServices::FileTypes()->ClpBd_Put(static_cast<long>(data.size()), kTextFlavour, data.data());
        put != 0)
        return put;
    return m_impl->DoPutOnClipboard(*this);
}

bool ZvTextScrapData::PasteInDocument(Page* page, PastePreference) const
{
    if (!HasData())
        return false;
    // The page of an open context menu replaces the caller's page, so this has to happen before
    // the document is taken from it.
    if (Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage())
        page = contextPage;
    Document* document = page->GetDocument();
    if (m_kind == kTextPastePlain) {
        // Text up to kMaxQuietTextPaste bytes is pasted without asking. Above that the alert must
        // answer 1. A refusal still returns true, as the request has been dealt with.
        bool paste = m_text.size() <= kMaxQuietTextPaste;
        if (!paste)
            paste = StringAlert(kCautionAlert,
                                "There is a large amount of data on the clipboard. Pasting such large data as text "
                                "may cause problems. Continue to paste as text?\x01"
                                "OK\x01"
                                "DEFAULTCancel",
                                document) == 1;
        if (paste)
            ZvServices::View()->PasteText(*page, m_text, m_hasStyles ? &m_screenStyles : nullptr,
                                          m_hasRtf ? &m_rtf : nullptr, ZvServices::View()->GetDropPoint(*page));
        return true;
    }
    if (m_kind == kTextPasteName) {
        // Returns true even when the name service is not available, in which case nothing is
        // pasted.
        if (ZvServices::Analysis()->IsNameToStructAvailable())
            ZvServices::Analysis()->PasteNameAsStruct(*page, m_text, false);
        return true;
    }
    const PasteRoute* route = RouteOf(m_kind);
    if (route == nullptr)
        return false;
    const std::int16_t status = PasteFrom(page, m_text, route->name, route->type, true, 0, nullptr, true);
    if (status == 0)
        return true;
    // Kinds with a message of their own show it; for the rest ErrCheck gets the raw status.
    if (const char* message = FailureMessage(m_kind, status))
        StringAlert(kStopAlert, message, document);
    else
        ErrCheck(kStopAlert, status, document);
    return false;
}

std::int16_t ZvTextScrapData::PasteDirectFrom(Page* page, std::istream& in, PastePreference) const
{
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    qk::PointTemplate3D<double> point;
    const DocScale& scale = *page->GetScale();
    // With nothing lassoed, the text goes to the middle of the drawing pane, converted to internal
    // coordinates. Otherwise it is centred on the selection horizontally and placed past its
    // bottom edge by 30 label sizes divided by kScreenScale. For bounds from 10 to 30, x is 20.
    if (!page->IsAnythingLassoed()) {
        const qk::RectTemplate<long> pane = page->GetDocument()->GetDrawingPaneRect();
        point = {scale.CurToInternXCoord((pane.left + pane.right) / 2),
                 scale.CurToInternYCoord((pane.top + pane.bottom) / 2), 0};
    } else {
        const qk::RectTemplate<double> bounds = page->LassoedOnly().GetAllSelectableObjectsRect();
        const double labelSize = page->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        point = {(bounds.left + bounds.right) / 2, bounds.bottom + 2 * 15 * labelSize / kScreenScale, 0};
    }
    ZvServices::View()->PasteText(*page, text, nullptr, nullptr, point);
    return 0;
}

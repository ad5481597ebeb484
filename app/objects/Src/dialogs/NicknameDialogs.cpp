#include "NicknameDialogs.h"

#include "NicknameCommands.h"
#include "NicknameDictionary.h"

#include "AppGlobals.h"
#include "CommandDispatch.h"
#include "CwAlert.h"
#include "CwPict.h"
#include "CwPortBase.h"
#include "LabelParser.h"
#include "Page.h"
#include "ResourceStrings.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvDocumentIOService.h"
#include "ZvFileTypeService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"
#include "compatDialogs.h"
#include "compatScrap.h"

#include <algorithm>
#include <cstdint>

namespace {

using Point = qk::PointTemplate3D<double>;

// The preview fits a square of this many screen units, centred on (250, 250).
constexpr double kPreviewSide = 490;
constexpr double kPreviewCentre = 250;
constexpr int kPreviewRounds = 10;
// Attachment kinds that already mark a place where the nickname attaches.
constexpr std::int32_t kAttachmentKinds[] = {kConnectionUnspecified, kConnectionDiamond, kConnectionStar,
                                             kConnectionWavy};
constexpr std::int32_t kExternalConnectionPointType = 16;

// A string alert whose buttons follow its message (the button titles after U+0001 each).
short AlertWithButtons(short kind, short id, const std::string& button1, const std::string& button2,
                       const std::string& p0 = {})
{
    std::string text = Rsrc_GetString(id, p0);
    text += '\x01';
    text += button1;
    if (!button2.empty()) {
        text += '\x01';
        text += button2;
    }
    return StringAlert(kind, text, nullptr);
}

qk::RectTemplate<double> ObjectsRect(const Page& page) { return page.AllObjects().GetAllSelectableObjectsRect(); }

void EndWithItem(CwWindow& window, int item)
{
    if (compat::DialogRef dialog = window.GetNativeDialog())
        compat::HitDialogItem(dialog->Item(item));
}

bool IsAttachmentPoint(const ZVAtom& atom)
{
    if (atom.GetAtomType() != kExternalConnectionPointType)
        return false;
    const std::int32_t kind = atom.GetExternalConnectionType();
    return std::find(std::begin(kAttachmentKinds), std::end(kAttachmentKinds), kind) != std::end(kAttachmentKinds);
}

int CountConnections(const std::vector<LabelBondEntry>& bonds)
{
    int count = 0;
    for (const LabelBondEntry& bond : bonds)
        count += bond.begin < 0 || bond.end < 0;
    return count;
}

}  // namespace

// ---- the list and the chooser ----

NicknamesPicker::NicknamesPicker(bool chooser)
    : CwModal(chooser ? kNicknameChooserDialogID : kNicknamesListDialogID)
    , m_chooser(chooser)
{
}

const std::vector<std::string>& NicknamesPicker::NicknameLabels()
{
    if (!m_labelsMade) {
        m_labelsMade = true;
        m_labels.clear();
        for (const CNickname* nickname : CNicknameParser::GetInstance()->GetNicknames())
            if (!nickname->GetName().empty())
                m_labels.push_back(nickname->GetName());
    }
    return m_labels;
}

int NicknamesPicker::SelectedIndex()
{
    const int count = static_cast<int>(NicknameLabels().size());
    if (!m_selected)
        return count > 0 ? 0 : -1;
    return *m_selected >= 0 && *m_selected < count ? *m_selected : -1;
}

std::string NicknamesPicker::SelectedNickname()
{
    const int index = SelectedIndex();
    return index >= 0 ? NicknameLabels()[static_cast<std::size_t>(index)] : std::string();
}

void NicknamesPicker::SetSelectedNicknameIndex(int index)
{
    m_selected = index;
    m_previewMade = false;
    m_preview.reset();
    if (GetNativeDialog() != nullptr) {
        if (ListGetSelect(ListItem()) != SelectedIndex())
            ListSetSelect(ListItem(), SelectedIndex());
        Enable(kPasteItem, !m_chooser && IsSomethingSelected());
        Enable(kDeleteItem, !m_chooser && IsSomethingSelected());
        if (CwPortBase* port = GetPort())
            port->InvalAll();
    }
}

const std::optional<NicknamePreview>& NicknamesPicker::Preview()
{
    if (!m_previewMade) {
        m_previewMade = true;
        m_preview = CreateImage();
    }
    return m_preview;
}

std::optional<NicknamePreview> NicknamesPicker::CreateImage()
{
    const std::string name = SelectedNickname();
    CNickname* nickname = name.empty() ? nullptr : CNicknameParser::GetInstance()->GetNickname(name);
    if (nickname == nullptr)
        return std::nullopt;
    const ZVXDocument* content = nullptr;
    try {
        content = nickname->GetContent();
    } catch (std::int16_t) {
        // A document of the wrong shape shows no picture.
        return std::nullopt;
    }
    if (content == nullptr)
        return std::nullopt;
    TemporaryDocument document = Document::CreateTemporaryDocument(nullptr);
    Page* page = document->GetMainPage();
    if (page == nullptr)
        return std::nullopt;
    const UndoDisabler noUndo(document.get());
    ZvServices::DocumentIO()->ReadZVX(*page, *content, 1, 3, nullptr, Point(0, 0, 0));
    const ZVObjectSet<ZVObject*> objects(page->GetObjects().begin(), page->GetObjects().end());
    if (objects.empty())
        return std::nullopt;
    const ZvSetSelection all(page, objects, false);
    if (!all.RefreshCachedBonds().empty())
        document->Settings()[kZVXProp_BondLength] = ZVVariant(all.FindMedianBond());
    // A group covers its members; its own rectangle may lag behind their moves.
    ZVObjectSet<ZVObject*> measured;
    for (ZVObject* object : objects)
        if (dynamic_cast<ZVGroupLikeThing*>(object) == nullptr)
            measured.insert(object);
    double width = 1;
    double height = 1;
    for (int round = 0; round < kPreviewRounds; ++round) {
        // A fresh selection each round: a selection keeps the rectangle it measured.
        const qk::RectTemplate<double> bounds = ZvSetSelection(page, measured, false).GetAllSelectableObjectsRect();
        width = std::max(1.0, (bounds.right - bounds.left) / kScreenScale);
        height = std::max(1.0, (bounds.bottom - bounds.top) / kScreenScale);
        if (round > 0 && width <= kPreviewSide && height <= kPreviewSide)
            break;
        const double factor = std::min({kPreviewSide / width, kPreviewSide / height, 1.0});
        Point centre((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2, 0);
        if (factor != 1)
            ZvServices::Tools()->ResizeStructure(ZvSetSelection(page, objects, false), factor, factor, false, &centre,
                                                 false);
        ZvServices::Tools()->MoveStructure(objects, kPreviewCentre * kScreenScale - centre.x,
                                           kPreviewCentre * kScreenScale - centre.y, false);
        all.ValidateAllObjects();
    }
    NicknamePreview preview;
    preview.width = width;
    preview.height = height;
    if (const compat::CFDataRef pdf =
            ZvServices::FileTypes()->GetPDF(ZvSetSelection(page, objects, false), true, true, false, 20)) {
        const compat::CFRef<compat::CFDataRef> owned(pdf);
        preview.pdf = std::string(compat::CFDataGetBytes(pdf));
    }
    return preview;
}

void NicknamesPicker::PasteNickname()
{
    const std::string name = SelectedNickname();
    if (name.empty())
        return;
    compat::ClearCurrentScrap();
    compat::ScrapRef scrap = nullptr;
    compat::GetCurrentScrap(scrap);
    compat::PutScrapFlavor(scrap, compat::kScrapFlavorTypeText, 0, static_cast<long>(name.size()), name.data());
    Document* front = ZvServices::View()->FrontDocument();
    if (front == nullptr)
        return;
    HandleCommand(compat::FourCC("past"), front);
    ZVObjectSet<ZVObject*>& added = front->NewObjects();
    if (added.size() != 1)
        return;
    auto* caption = dynamic_cast<ZVText*>(*added.begin());
    Page* page = caption != nullptr ? caption->GetPage() : nullptr;
    if (page == nullptr)
        return;
    ZVAtom* atom = page->MakeZVAtom(caption->GetPos(), nullptr, -1);
    caption->SetLabelDefaults(atom);
    page->RemoveObject(caption);
    atom->ModifiedBounds();
}

void NicknamesPicker::DeleteNickname()
{
    const std::string name = SelectedNickname();
    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
    if (name.empty() || !dictionary.IsNicknameDefined(name))
        return;
    if (AlertWithButtons(kCautionAlert, kNicknameDeleteAlert, "Delete", "-1", name) != 1)
        return;
    dictionary.DeleteNicknameByName(name);
    // Labels that used the nickname read again.
    for (Document* document : gDocumentList)
        for (Page* page : document->GetPages())
            for (ZVAtom* atom : page->Atoms()) {
                ZVText* label = atom->GetLabel();
                if (label == nullptr)
                    continue;
                label->ModifiedBounds();
                if (dynamic_cast<LabelParserDerived*>(label->GetParser()) != nullptr)
                    label->ChemistryChanged();
            }
    m_labelsMade = false;
    const int kept = SelectedIndex();
    FillList();
    SetSelectedNicknameIndex(std::min(kept, static_cast<int>(NicknameLabels().size()) - 1));
}

void NicknamesPicker::FillList()
{
    ListClear(ListItem());
    for (const std::string& name : NicknameLabels())
        ListAdd(ListItem(), name);
}

void NicknamesPicker::OnInitDialog()
{
    FillList();
    SetSelectedNicknameIndex(SelectedIndex());
    CwModal::OnInitDialog();
}

void NicknamesPicker::OnItemHit(int item)
{
    if (item == ListItem()) {
        if (ListGetSelect(item) != SelectedIndex())
            SetSelectedNicknameIndex(ListGetSelect(item));
    } else if (!m_chooser && item == kPasteItem) {
        PasteNickname();
    } else if (!m_chooser && item == kDeleteItem) {
        DeleteNickname();
    }
    CwModal::OnItemHit(item);
}

void NicknamesPicker::OnMouseDblClick(const LongPoint& point)
{
    // In the chooser a double click on a name picks it.
    if (m_chooser && FindItem(point, true) == ListItem() && IsSomethingSelected())
        EndWithItem(*this, 1);
}

void NicknamesPicker::DoItemDrawProc(int item, CwPortBase& port)
{
    if (item != PreviewItem())
        return;
    const LongRect area = GetItemCurRect(item);
    port.FrameRect(area);
    const std::optional<NicknamePreview>& preview = Preview();
    if (!preview)
        return;
    // The picture at its own size, centred; one larger than the item is scaled down to fit.
    const double side = std::min(area.right - area.left, area.bottom - area.top);
    const double scale = std::min(1.0, side / std::max(preview->width, preview->height));
    const long w = static_cast<long>(preview->width * scale);
    const long h = static_cast<long>(preview->height * scale);
    const long cx = (area.left + area.right) / 2;
    const long cy = (area.top + area.bottom) / 2;
    const LongRect frame(cy - h / 2, cx - w / 2, cy + h / 2, cx + w / 2);
    if (preview->pdf.empty()) {
        port.FrameRect(frame);
        return;
    }
    CwPict picture;
    const compat::CFRef<compat::CFDataRef> pdf(compat::CFDataCreate(preview->pdf));
    picture.SetPDF(pdf.get());
    picture.Draw(&port,
                 qk::RectTemplate<short>(static_cast<short>(frame.top), static_cast<short>(frame.left),
                                         static_cast<short>(frame.bottom), static_cast<short>(frame.right)),
                 0);
}

std::string Nicknames_openNicknamesDialog(ZVNicknameDialogMode)
{
    Nicknames_loadNicknames();
    NicknamesPicker picker(false);
    picker.DoModal(nullptr);
    // The list has no pick item: closing it gives no name.
    return {};
}

std::string Nicknames_chooseNickname()
{
    Nicknames_loadNicknames();
    NicknamesPicker picker(true);
    return picker.DoModal(nullptr) == 1 ? picker.SelectedNickname() : std::string();
}

// ---- the name dialog ----

std::optional<std::vector<FormulaRun>> GetFormulaAsAttributedString(const std::string& text,
                                                                    const std::vector<unsigned char>& faces)
{
    if (text.empty())
        return std::nullopt;
    std::vector<FormulaRun> runs;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        FormulaRun run;
        run.text = i < text.size() ? text.substr(i, 1) : std::string();
        run.size = 12 * kScreenScale;
        run.face = faces[i];
        runs.push_back(std::move(run));
    }
    return runs;
}

NicknameNameDialog::NicknameNameDialog(const std::string& formula, const std::vector<unsigned char>& faces)
    : CwModal(kNicknameNameDialogID)
    , m_formula(GetFormulaAsAttributedString(formula, faces))
    , m_formulaText(formula)
{
    AssignText(kNameItem, &m_name);
}

void NicknameNameDialog::OnInitDialog()
{
    SetItemText(kFormulaItem, "Formula: " + m_formulaText);
    CwModal::OnInitDialog();
}

bool NicknameNameDialog::IsInputCorrect(bool withMessages)
{
    if (!withMessages)
        return true;
    GetAssigns();
    std::string ascii;
    for (const char c : m_name)
        if (static_cast<unsigned char>(c) < 128)
            ascii += c;
    m_name = ascii;
    SetItemText(kNameItem, m_name);
    if (m_name.empty()) {
        StringAlert(kNoteAlert, kNicknameEmptyNameAlert, nullptr);
        return false;
    }
    // Names are compared ignoring case; the define command replaces the old nickname.
    if (CNicknameParser::GetInstance()->IsNicknameDefined(m_name) &&
        AlertWithButtons(kStopAlert, kNicknameExistsAlert, "Replace", "-1", m_name) == 2)
        return false;
    return true;
}

std::string Nicknames_GetNameForFormula(const std::string& formula, const std::vector<unsigned char>& faces)
{
    NicknameNameDialog dialog(formula, faces);
    return dialog.DoModal(nullptr) == 1 ? dialog.GetName() : std::string();
}

// ---- the modify dialog ----

NicknamesModifyDialog::NicknamesModifyDialog(const std::string& label)
    : CwModal(kNicknameModifyDialogID)
    , m_editMode(label.empty() ? 1 : 2)
    , m_label(label)
{
}

void NicknamesModifyDialog::SetupAroundAtom(ZVAtom* atom)
{
    TemporaryDocument previous = std::move(m_document);
    m_originalAtom = atom;
    m_originalPage = atom != nullptr ? atom->GetPage() : nullptr;
    Document* model = m_originalPage != nullptr ? m_originalPage->GetDocument() : nullptr;
    m_document = Document::CreateTemporaryDocument(model);
    m_document->SetComment("Nickname editor");
    if (Page* page = m_document->GetMainPage()) {
        DisplayExpandedNickname(*page, atom);
        page->NothingLassoed();
    }
    if (CwPortBase* port = GetPort())
        port->InvalAll();
}

int NicknamesModifyDialog::GetNumConnections()
{
    ZVText* label = m_originalAtom != nullptr ? m_originalAtom->GetLabel() : nullptr;
    LabelParser* parser = label != nullptr ? label->GetParser() : nullptr;
    if (label != nullptr && parser == nullptr)
        parser = ZvServices::TextObjects()->ParseLabel(*label, *m_originalAtom);
    if (parser == nullptr)
        return m_connections;
    if (auto* contracted = dynamic_cast<LabelParserContracted*>(parser))
        m_connections = static_cast<int>(contracted->GetAttachmentPoints().size());
    else
        m_connections = CountConnections(parser->GetBondTable());
    return m_connections;
}

bool NicknamesModifyDialog::HandleDoubleClick(const Point& point)
{
    if (m_modified)
        DoUndo();
    Page* page = m_document != nullptr ? m_document->GetMainPage() : nullptr;
    if (page == nullptr || m_originalAtom == nullptr)
        return true;
    ZVAtom* hit = page->FindZVAtom(point, nullptr);
    if (hit == nullptr || IsAttachmentPoint(*hit))
        return true;
    GetNumConnections();
    m_modified = hit->AddTentativeAttachmentPoint(*m_originalAtom, m_connections, m_label, m_editMode == 2);
    if (m_modified)
        if (CwPortBase* port = GetPort())
            port->InvalAll();
    return true;
}

void NicknamesModifyDialog::DoUndo()
{
    if (!m_modified)
        return;
    SetupAroundAtom(m_originalAtom);
    m_modified = false;
}

void NicknamesModifyDialog::OnItemHit(int item)
{
    if (item == 1 && m_modified && m_document != nullptr && m_originalPage != nullptr && m_originalAtom != nullptr) {
        if (Page* page = m_document->GetMainPage()) {
            page->UpdateLabelParser(*m_originalAtom);
            page->KillAllObjects();
        }
    } else if (item == kUndoItem) {
        DoUndo();
    }
    CwModal::OnItemHit(item);
}

NicknamesModifyDialog::Fit NicknamesModifyDialog::ZoomToFit()
{
    Fit fit;
    Page* page = m_document != nullptr ? m_document->GetMainPage() : nullptr;
    const LongRect area = GetItemCurRect(kViewItem);
    if (page == nullptr || area.right <= area.left || area.bottom <= area.top)
        return fit;
    qk::RectTemplate<double> bounds = ObjectsRect(*page);
    const double margin = 20 * kScreenScale;
    const double w = std::max(1.0, bounds.right - bounds.left + 2 * margin);
    const double h = std::max(1.0, bounds.bottom - bounds.top + 2 * margin);
    fit.zoom = std::min((area.right - area.left) / w, (area.bottom - area.top) / h);
    const double cx = (bounds.left + bounds.right) / 2;
    const double cy = (bounds.top + bounds.bottom) / 2;
    fit.origin =
        Point(cx - (area.left + area.right) / 2.0 / fit.zoom, cy - (area.top + area.bottom) / 2.0 / fit.zoom, 0);
    return fit;
}

void NicknamesModifyDialog::OnMouseDblClick(const LongPoint& point)
{
    if (FindItem(point, true) != kViewItem)
        return;
    const Fit fit = ZoomToFit();
    HandleDoubleClick(Point(fit.origin.x + point.x / fit.zoom, fit.origin.y + point.y / fit.zoom, 0));
}

void NicknamesModifyDialog::DoItemDrawProc(int item, CwPortBase& port)
{
    if (item != kViewItem)
        return;
    const LongRect area = GetItemCurRect(item);
    port.FrameRect(area);
    Page* page = m_document != nullptr ? m_document->GetMainPage() : nullptr;
    if (page == nullptr)
        return;
    const Fit fit = ZoomToFit();
    const DocScale* before = port.GetScale();
    const DocScale kept = before != nullptr ? *before : DocScale();
    const Page* keptPage = port.GetPage();
    DocScale scale(1 / fit.zoom);
    scale.documentOrigin = fit.origin;
    port.SetPage(nullptr);
    port.SetScale(&scale);
    port.SetClipRect(area);
    page->DrawAllObjects(&port, nullptr, nullptr, nullptr);
    port.ClipToAll();
    port.SetScale(&kept);
    port.SetPage(keptPage);
}

int Nicknames_openNicknamesEditorDialog(ZVAtom* atom, const std::string& label)
{
    NicknamesModifyDialog dialog(label);
    dialog.SetupAroundAtom(atom);
    return dialog.DoModal(nullptr) == 1 ? 1 : 2;
}

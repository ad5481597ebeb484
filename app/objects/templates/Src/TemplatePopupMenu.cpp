#include "TemplatePopupMenu.h"

#include "FileNameText.h"
#include "TemplateManager.h"
#include "TemplateThumbnails.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"
#include "ZvShellService.h"

namespace {

constexpr double kHeaderHeight = 15;

class MRUDisabler {
public:
    MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(true); }
    ~MRUDisabler() { ZvServices::Shell()->SetMRUDisabled(false); }
    MRUDisabler(const MRUDisabler&) = delete;
    MRUDisabler& operator=(const MRUDisabler&) = delete;
};

std::string Utf8(const std::u16string& text) { return FileTextToBytes(text).value_or(std::string()); }

}  // namespace

DelayedLoadingTemplateView::DelayedLoadingTemplateView(std::shared_ptr<TemplateDocumentWrapper> wrapper)
    : m_wrapper(std::move(wrapper))
{
}

bool DelayedLoadingTemplateView::layoutSubViews()
{
    auto* wrapper = dynamic_cast<MacTemplateDocumentWrapper*>(m_wrapper.get());
    if (!wrapper || m_grid)
        return false;
    m_title = Utf8(wrapper->GetPalletteToggleCommandTitle());
    TemplateThumbnailSource& source = wrapper->GetThumbnailSource();
    m_grid = std::make_unique<ZVImageGrid>();
    m_grid->setDataSource(&source);
    m_grid->setDelegate(&source);
    m_grid->setInMenu(true, [this] {
        if (m_cancel)
            m_cancel();
    });
    const compat::CGSize size = m_grid->preferredSize();
    m_grid->setFrame({{0, 0}, size});
    m_header = {{0, size.height}, {size.width, kHeaderHeight}};
    m_frame = {{0, 0}, {size.width, size.height + kHeaderHeight}};
    m_grid->reloadData();
    return true;
}

void DelayedLoadingTemplateView::TearOff(const compat::CGPoint& inHeader)
{
    const MRUDisabler noRecentFiles;
    if (m_wrapper) {
        // Measured from the header's top-left corner.
        const ToolbarLayout::LayoutPoint offset{static_cast<std::int32_t>(inHeader.x),
                                                static_cast<std::int32_t>(m_header.size.height - inHeader.y)};
        m_wrapper->PopupPalletteUnderMouse(offset);
    }
    if (m_cancel)
        m_cancel();
}

std::optional<TemplateMenu> TemplateToolbarMenu()
{
    {
        const MRUDisabler noRecentFiles;
        TemplateManager::SUpdateTemplatesMenuIfNeeded();
    }
    const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager();
    if (!manager)
        return std::nullopt;
    TemplateMenu menu;
    bool unsavedSeen = false;
    for (const std::shared_ptr<TemplateDocumentWrapper>& wrapper : manager->GetTemplates()) {
        if (!unsavedSeen && !wrapper->IsFileSystemBased()) {
            unsavedSeen = true;
            if (!menu.entries.empty())
                menu.entries.push_back({TemplateMenuEntry::kSeparator, {}, 0, 0, {}});
        }
        TemplateMenuEntry entry;
        entry.title = Utf8(wrapper->GetPalletteToggleCommandTitle());
        entry.state = wrapper->IsPalletteShowing() ? 1 : 0;
        entry.view = std::make_shared<DelayedLoadingTemplateView>(wrapper);
        // A grid whose size is known lays out now; the others when they are shown.
        if (wrapper->KnowsGridSize())
            entry.view->layoutSubViews();
        menu.entries.push_back(std::move(entry));
    }
    if (!menu.entries.empty())
        menu.entries.push_back({TemplateMenuEntry::kSeparator, {}, 0, 0, {}});
    std::string title = ZvServices::GuiModel()->SGetLocalizedText("NEW_TEMPLATES_MENU_ITEM_TEXT").value_or("");
    if (title.empty())
        title = "New Templates...";
    menu.entries.push_back({TemplateMenuEntry::kNewTemplates, title, 0, kNewTemplateDocumentCommand, {}});
    return menu;
}

std::optional<TemplateMenu> GetSubtoolMenu(const std::string& buttonID)
{
    if (buttonID == "TemplatesToolBarID")
        return TemplateToolbarMenu();
    return std::nullopt;
}

/*
 * Turns XML nodes into toolbar graphics and finds their PNG files in the Small, Medium and Large
 * subfolders of the current image folder. SetProperty records the names, Complete resolves them
 * into m_files and m_available, and GetBestSizeFile picks from those two arrays, so it depends on
 * Complete having run.
 */
#include "FileNameText.h"
#include "FileReference.h"
#include "GuiContext.h"
#include "GuiStatusBroadcaster.h"
#include "MacGraphic.h"

namespace ToolbarContext {

std::shared_ptr<Graphic> Graphic::SCreate(const LiteXMLNode& node)
{
    const std::shared_ptr<Context> context = Context::SGetCurrentContext();
    if (const std::string shared = node.GetAttributeByTag("sharedGraphic"); !shared.empty() && context)
        if (std::shared_ptr<Graphic> cached = context->GetCachedGraphic(shared))
            return cached;
    auto graphic = std::make_shared<MacGraphic>();
    graphic->Load(node);
    // CacheGraphic gets no separate key, so Load comes first and the graphic enters the cache with
    // its properties already read.
    if (context)
        context->CacheGraphic(graphic);
    return graphic;
}

bool Graphic::SetProperty(const std::string& name, const std::string& value)
{
    if (XMLBasedObject::SetProperty(name, value))
        return true;
    if (name == "fileName") {
        m_fileNameValue = value;
        m_fileName = FileTextFromBytes(value + ".png");
    } else if (name == "sharedGraphic") {
        m_sharedGraphicID = value;
    } else {
        return false;
    }
    return true;
}

bool Graphic::Complete(const LiteXMLNode&)
{
    if (m_uniqueID.empty() && !m_fileNameValue.empty())
        m_uniqueID = m_fileNameValue;
    // An ID alone is enough: "Paste" without a fileName looks for "Paste.png". Swatches and
    // references to a shared graphic get no derived file.
    if (m_fileName.empty() && !IsColorSwatch() && m_sharedGraphicID.empty() && !m_uniqueID.empty())
        m_fileName = FileTextFromBytes(m_uniqueID + ".png");
    if (m_fileName.empty())
        return true;
    // A missing image folder counts as success; false means the folder was searched and no size
    // was found.
    const std::shared_ptr<FileReference> images = Context::SGetCurrentImageFolder();
    if (!images || !images->IsDirectory())
        return true;
    const char16_t* const sizes[] = {u"Small", u"Medium", u"Large"};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const std::shared_ptr<FileReference> folder = images->GetNamedSubItem(sizes[i]);
        if (!folder || !folder->ActuallyExists() || !folder->IsDirectory())
            continue;
        m_files[i] = folder->GetNamedSubItem(m_fileName);
        m_available[i] = m_files[i] && m_files[i]->ActuallyExists() && !m_files[i]->IsDirectory();
        any = any || m_available[i];
    }
    return any;
}

std::shared_ptr<FileReference> Graphic::GetBestSizeFile(GraphicSizeFlags size) const
{
    if (IsColorSwatch())
        return nullptr;
    // Nearest first: a small request may grow, a large one may shrink to medium.
    static const int kOrder[3][3] = {{0, 1, 2}, {1, 2, -1}, {2, 1, -1}};
    for (const int i : kOrder[Index(size)])
        if (i >= 0 && m_available[i])
            return m_files[i];
    // With only Small present, a large request tries 2 and 1, then ends here with the Small file.
    // The result may also be null or a file that does not exist.
    return m_files[0];
}

}  // namespace ToolbarContext

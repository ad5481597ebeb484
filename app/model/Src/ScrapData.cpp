/*
 * Carries one piece of scrap data between clipboard, picture comments and page. Objects are
 * reference counted and end themselves at the last release. A paste is bracketed by BeginPaste and
 * EndPaste, which share a flag telling whether a status bar was opened. Comment data may start
 * with an ID, which is checked before the rest is taken in and written again in front of each
 * picture comment.
 */
#include "ScrapData.h"

#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "ZvFileTypeService.h"
#include "ZvPlatformService.h"

#include <algorithm>
#include <cstring>

namespace {

// The window kind of an invisible document, which pastes without a progress window.
constexpr short kInvisibleDocumentPort = 12;
constexpr int kPastingMessage = 25;

bool DrawsIntoInvisibleDocument(const Page* page)
{
    // A null page, document or port counts as a visible document, so the progress window is used.
    const Document* document = page ? page->GetDocument() : nullptr;
    CwPortBase* port = document ? document->GetPort() : nullptr;
    return port != nullptr && port->GetKind() == kInvisibleDocumentPort;
}

}  // namespace

void ZvScrapData::Release()
{
    if (--m_references == 0)
        DeleteThis();
}

void ZvScrapData::BeginPaste(const Page* page, long size) const
{
    if (DrawsIntoInvisibleDocument(page))
        return;
    // NewStatusBar answers 0 on success; only then may EndPaste close the bar.
    m_progressOpened = ZvServices::Platform()->NewStatusBar(kPastingMessage, size) == 0;
}

// Hands the caller's status back unchanged, so it can end a return statement.
std::int16_t ZvScrapData::EndPaste(const Page* page, std::int16_t status) const
{
    if (DrawsIntoInvisibleDocument(page))
        return status;
    if (m_progressOpened) {
        ZvServices::Platform()->CloseStatusBar(status);
        m_progressOpened = false;
    }
    return status;
}

bool ZvStringScrapData::GetFromClipboard()
{
    // A string already held is kept and the clipboard is not read again.
    if (m_string.empty())
        m_string = ZvServices::FileTypes()->ClpBd_Get(GetClipboardDataType());
    return HasData();
}

std::int16_t ZvStringScrapData::PutOnClipboard(bool promise) const
{
    // Without a promise an empty string is not put, because its size of 0 would make it one.
    if (!GoesOnClipboard() || (!promise && m_string.empty()))
        return 0;
    // No bytes and the promise flag: the size 0 makes the entry a promise.
    return ZvServices::FileTypes()->ClpBd_Put(static_cast<long>(m_string.size()), GetClipboardDataType(),
                                              m_string.data());
}

bool ZvCommentScrapData::IsMyComment(std::int16_t kind, std::int16_t length, const unsigned char* data) const
{
    if (kind != GetCommentKind())
        return false;
    const long idSize = GetScrapIDSize();
    if (idSize == 0)
        return true;
    // The length test keeps memcmp inside the data.
    if (length < idSize || data == nullptr)
        return false;
    return std::memcmp(data, GetScrapID(), static_cast<std::size_t>(idSize)) == 0;
}

bool ZvCommentScrapData::RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data)
{
    if (!IsMyComment(kind, length, data))
        return false;
    const long idSize = GetScrapIDSize();
    // Appends rather than assigns, so data spread over several comments is rebuilt by successive
    // calls in order.
    if (length > idSize && data != nullptr)
        String().append(reinterpret_cast<const char*>(data) + idSize, static_cast<std::size_t>(length - idSize));
    return true;
}

std::int16_t ZvCommentScrapData::InsertInPicture(CwPortBase* port) const
{
    if (!HasData())
        return 0;
    return Picture_InsertScrap(port, GetCommentKind(), GetScrapID(), GetScrapIDSize(), GetString());
}

// Cuts the data into comments that each repeat the header. With a limit of 10, a header of 4 and
// 15 bytes of data, the pieces are 6, 6 and 3 bytes.
std::int16_t Picture_InsertScrap(CwPortBase* port, std::int16_t kind, const unsigned char* header, long headerSize,
                                 const std::string& data)
{
    if (data.empty() || port == nullptr)
        return 0;
    const std::size_t head = static_cast<std::size_t>(std::max(0L, headerSize));
    // A header that fills the whole comment would leave pieces of 0 bytes and a loop without end.
    if (head >= kMaxPictureComment)
        return -50;
    const std::size_t blockSize = std::min(head + data.size(), kMaxPictureComment);
    std::string block(blockSize, '\0');
    if (head != 0)
        std::memcpy(block.data(), header, head);
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t piece = std::min(blockSize - head, data.size() - at);
        std::memcpy(block.data() + head, data.data() + at, piece);
        port->InsertPictureComment(kind, static_cast<short>(head + piece), block.data());
        at += piece;
    }
    return 0;
}

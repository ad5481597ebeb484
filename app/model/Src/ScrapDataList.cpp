/*
 * Keeps an ordered list of scrap data objects and runs copy, picture, clipboard and paste
 * operations over them. The list owns one reference to each member and gives it back when it is
 * emptied or destroyed. Order matters: rebuilding, lookup and pasting stop at the first member
 * that succeeds, so the constructors at the end set the priority of the formats. The iteration
 * preference decides whether a pass stops at a failure and whether it runs quietly.
 */
#include "ScrapDataList.h"

#include "AppGlobals.h"
#include "CwPict.h"
#include "ErrorReporting.h"
#include "NativeScrapData.h"
#include "PictureScrapData.h"
#include "TextScrapData.h"

#include <new>

namespace {

// Raises the high-level-event counter, which keeps alerts away, for a quiet pass.
class QuietPass {
public:
    explicit QuietPass(IterationPreference preference)
        : m_raised(preference == kIterateAllQuietly)
    {
        if (m_raised)
            ++gInHighLevelEvent;
    }
    ~QuietPass()
    {
        if (m_raised)
            --gInHighLevelEvent;
    }
    // A copy would lower the counter a second time.
    QuietPass(const QuietPass&) = delete;
    QuietPass& operator=(const QuietPass&) = delete;

private:
    bool m_raised;
};

}  // namespace

ZvScrapDataList::ZvScrapDataList(const ZvScrapDataList& other) { ZVCheckError(other.CopyTo(*this)); }

ZvScrapDataList::~ZvScrapDataList() { ReleaseAll(); }

// Takes over the caller's reference, also on failure: when memory runs out the object is released
// here, so the caller must not release it again.
std::int16_t ZvScrapDataList::Add(ZvScrapData* data)
{
    if (data == nullptr)
        return -50;
    try {
        m_members.push_back(data);
    } catch (const std::bad_alloc&) {
        data->Release();
        return -108;
    }
    return 0;
}

std::int16_t ZvScrapDataList::CopyTo(ZvScrapDataList& other) const
{
    for (ZvScrapData* member : m_members) {
        // The reference is taken first because Add consumes one whether it succeeds or not.
        member->AddRef();
        if (const std::int16_t status = other.Add(member); status != 0)
            return status;
    }
    return 0;
}

void ZvScrapDataList::ReleaseAll()
{
    // The list is already empty while its members are released, so nothing reached from Release
    // can find a half-released member in it.
    std::vector<ZvScrapData*> members;
    members.swap(m_members);
    for (ZvScrapData* member : members)
        member->Release();
}

void ZvScrapDataList::AddMember(ZvScrapData* (*make)())
{
    try {
        // A null result from the maker is skipped, and the status of Add is dropped because Add
        // has already released what it could not store.
        if (ZvScrapData* data = make())
            Add(data);
    } catch (const std::bad_alloc&) {
        // A list short of memory keeps the members it has.
    }
}

// Lets each member copy from the selection. Stopping at a failure leaves later members uncopied;
// otherwise all are tried and the first failure is returned, except in a quiet pass, which returns
// 0.
std::int16_t ZvScrapDataList::CopyFromDocument(const ZvSelection& selection, IterationPreference preference)
{
    const QuietPass quiet(preference);
    std::int16_t first = 0;
    for (ZvScrapData* member : m_members) {
        const std::int16_t status = member->CopyFromDocument(selection);
        if (status == 0)
            continue;
        if (preference == kIterateStopAtFailure)
            return status;
        if (first == 0)
            first = status;
    }
    return preference == kIterateAllQuietly ? 0 : first;
}

// Runs the operation on the members in order and returns the first nonzero status. Later failures
// do not replace it, and a quiet pass returns it too.
template <class Operation>
std::int16_t ZvScrapDataList::FirstFailure(IterationPreference preference, const Operation& operation) const
{
    const QuietPass quiet(preference);
    std::int16_t first = 0;
    for (const ZvScrapData* member : m_members) {
        const std::int16_t status = operation(*member);
        if (status != 0 && first == 0) {
            first = status;
            if (preference == kIterateStopAtFailure)
                break;
        }
    }
    return first;
}

std::int16_t ZvScrapDataList::InsertInPicture(CwPortBase* port, IterationPreference preference) const
{
    return FirstFailure(preference, [port](const ZvScrapData& member) { return member.InsertInPicture(port); });
}

std::int16_t ZvScrapDataList::PutOnClipboard(IterationPreference preference, bool promise) const
{
    return FirstFailure(preference, [promise](const ZvScrapData& member) { return member.PutOnClipboard(promise); });
}

bool ZvScrapDataList::RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data)
{
    if (length <= 0)
        return false;
    // The first member that recognizes the comment consumes it, so no other member sees the same
    // bytes.
    for (ZvScrapData* member : m_members)
        if (member->RebuildFromData(kind, length, data))
            return true;
    return false;
}

// The member found carries an extra reference, which the caller must release.
ZvScrapData* ZvScrapDataList::FindDataType(FinderFileType type) const
{
    for (ZvScrapData* member : m_members)
        if (member->GetClipboardDataType() == type) {
            member->AddRef();
            return member;
        }
    return nullptr;
}

bool ZvScrapDataList::PasteInDocument(Page* page, PastePreference preference) const
{
    for (ZvScrapData* member : m_members)
        if (member->PasteInDocument(page, preference))
            return true;
    return false;
}

bool ZvScrapDataList::PasteFromClipboard(Page* page, PastePreference preference)
{
    // A member whose data is present but fails to paste does not end the search; the next format
    // is tried.
    for (ZvScrapData* member : m_members)
        if (member->GetFromClipboard() && member->PasteInDocument(page, preference))
            return true;
    return false;
}

namespace {

ZvScrapData* MakeZVX() { return new ZvZVXScrapData(); }
ZvScrapData* MakeStructure() { return new ZvStructureScrapData(); }
ZvScrapData* MakeSketch() { return ZvSketchScrapData::SCreate(); }
ZvScrapData* MakeMolFile() { return new ZvMolFileScrapData(); }
ZvScrapData* MakeText() { return new ZvTextScrapData(kTextPastePlain); }

}  // namespace

ZvZVXScrapFormats::ZvZVXScrapFormats() { AddMember(&MakeZVX); }

ZvNativeScrapFormats::ZvNativeScrapFormats() { AddMember(&MakeStructure); }

ZvPictureScrapFormats::ZvPictureScrapFormats()
{
    AddMember(&MakeSketch);
    AddMember(&MakeMolFile);
}

ZvCopyScrapFormats::ZvCopyScrapFormats(bool withText)
{
    if (withText)
        AddMember(&MakeText);
}

ZvPasteScrapFormats::ZvPasteScrapFormats()
{
    AddMember(&MakeSketch);
    AddMember(&MakeMolFile);
    ReportEmbeddedScrapDataError();
    AddMember(&MakeText);
    try {
        m_picture = ZvPictureScrapData::SCreate(nullptr);
    } catch (const std::bad_alloc&) {
        return;
    }
    m_picture->AddRef();  // the reference of the pointer kept here
    // On failure Add has released the list's reference, so only the one kept here is left to drop.
    if (Add(m_picture) != 0) {
        m_picture->Release();
        m_picture = nullptr;
    }
}

// Drops only the reference of the kept pointer; the list's own goes later, in the base destructor.
ZvPasteScrapFormats::~ZvPasteScrapFormats()
{
    if (m_picture != nullptr)
        m_picture->Release();
}

// Returns null when no picture member was made, otherwise a pointer with a reference the caller
// must release.
ZvPictureScrapData* ZvPasteScrapFormats::GetPictureScrapData() const
{
    if (m_picture != nullptr)
        m_picture->AddRef();
    return m_picture;
}

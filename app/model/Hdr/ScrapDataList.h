#pragma once
// Ordered lists of clipboard data objects: the order is the order of preference, so one list
// serves copy (every member gives its flavour) and paste (the first member that has data and
// pastes wins). The list holds one reference on each member. The fixed lists of copy, paste and
// pictures build their members in their constructors.

#include "ScrapData.h"

#include <cstdint>
#include <vector>

class CwPortBase;
class Page;
class ZvPictureScrapData;
class ZvSelection;

// How a pass over the members treats a failure.
enum IterationPreference : int {
    kIterateStopAtFailure = 0,
    // Every member is asked, alerts are suppressed and the pass reports success.
    kIterateAllQuietly = 1,
    // Every member is asked and the first failure is reported.
    kIterateAllReportFirst = 2,
};

class ZvScrapDataList {
public:
    ZvScrapDataList() = default;
    // A list holding the other's members with a reference each; a failure is thrown as its status.
    ZvScrapDataList(const ZvScrapDataList& other);
    ZvScrapDataList& operator=(const ZvScrapDataList&) = delete;
    virtual ~ZvScrapDataList();

    // Takes over the caller's reference; -50 for none, -108 (the object released) when the list
    // cannot grow.
    virtual std::int16_t Add(ZvScrapData* data);
    // Adds every member to the other list with a new reference; the first failure stops it.
    std::int16_t CopyTo(ZvScrapDataList& other) const;
    void ReleaseAll();

    std::int16_t CopyFromDocument(const ZvSelection& selection, IterationPreference preference);
    std::int16_t InsertInPicture(CwPortBase* port, IterationPreference preference) const;
    std::int16_t PutOnClipboard(IterationPreference preference, bool promise) const;
    // Offers a picture comment to the members in order; true at the first that accepts it.
    bool RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data);
    // The first member of the flavour with a reference for the caller, or null.
    ZvScrapData* FindDataType(FinderFileType type) const;
    bool PasteInDocument(Page* page, PastePreference preference) const;
    // Each member reads the clipboard in turn and pastes what it read; the first that pastes ends it.
    bool PasteFromClipboard(Page* page, PastePreference preference);

    std::size_t Size() const { return m_members.size(); }
    ZvScrapData* At(std::size_t index) const { return m_members[index]; }

protected:
    // Adds a member the constructor makes, swallowing a failure (the members so far stay).
    void AddMember(ZvScrapData* (*make)());

private:
    // Runs the operation on every member in order; the first failure (with preference 0 the
    // pass stops there).
    template <class Operation>
    std::int16_t FirstFailure(IterationPreference preference, const Operation& operation) const;

    std::vector<ZvScrapData*> m_members;
};

// Binary exchange data only.
class ZvZVXScrapFormats : public ZvScrapDataList {
public:
    ZvZVXScrapFormats();
};

// Exchange data and the legacy structure form.
class ZvNativeScrapFormats : public ZvZVXScrapFormats {
public:
    ZvNativeScrapFormats();
};

// The flavours a picture carries: native, sketch and molfile.
class ZvPictureScrapFormats : public ZvNativeScrapFormats {
public:
    ZvPictureScrapFormats();
};

// What a copy offers; the text flavour only for one label or caption.
class ZvCopyScrapFormats : public ZvPictureScrapFormats {
public:
    explicit ZvCopyScrapFormats(bool withText);
};

// What a paste takes, in order: native, sketch, molfile, text, picture.
class ZvPasteScrapFormats : public ZvNativeScrapFormats {
public:
    ZvPasteScrapFormats();
    ~ZvPasteScrapFormats() override;
    // The picture member with a reference for the caller, or null.
    ZvPictureScrapData* GetPictureScrapData() const;

private:
    ZvPictureScrapData* m_picture = nullptr;
};

// Reports sketch data embedded in a foreign flavour; nothing to report on this platform.
inline void ReportEmbeddedScrapDataError() { }

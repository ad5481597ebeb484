#pragma once
// Clipboard data objects: one object holds one flavour of a selection (a four-character code). It
// takes its copy of a selection, puts itself on the clipboard, reads itself back, rebuilds itself
// from the comments of a picture and pastes itself into a page. Objects are reference counted:
// made with one reference, released by their last holder, never deleted directly (an object on
// the stack of one operation is simply never released). Main thread only.

#include "FinderFileType.h"
#include "ZVXReader.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class CwPortBase;
class Page;
class ZvSelection;

class ZvScrapData {
public:
    ZvScrapData() = default;
    ZvScrapData(const ZvScrapData&) = delete;
    ZvScrapData& operator=(const ZvScrapData&) = delete;
    virtual ~ZvScrapData() = default;

    void AddRef() { ++m_references; }
    // Drops one reference; the last deletes the object.
    void Release();
    int References() const { return m_references; }

    virtual void DeleteThis() { delete this; }
    virtual bool HasData() const = 0;
    // Takes this flavour's copy of the selection (nothing when the object holds data already).
    virtual std::int16_t CopyFromDocument(const ZvSelection& selection) = 0;
    // Accepts or refuses one picture comment.
    virtual bool RebuildFromData(std::int16_t /*kind*/, std::int16_t /*length*/, const unsigned char* /*data*/)
    {
        return false;
    }
    // Reads this flavour from the clipboard when the object holds nothing yet; HasData.
    virtual bool GetFromClipboard() { return HasData(); }
    // Adds this flavour as comments to a picture being recorded on the port.
    virtual std::int16_t InsertInPicture(CwPortBase* /*port*/) const { return 0; }
    // With the promise flag and no data the flavour is promised.
    virtual std::int16_t PutOnClipboard(bool /*promise*/) const { return 0; }
    virtual bool PasteInDocument(Page* /*page*/, PastePreference /*preference*/) const { return false; }
    virtual std::int16_t PasteDirectFrom(Page* /*page*/, std::istream& /*in*/, PastePreference /*preference*/) const
    {
        return -128;
    }
    virtual std::int16_t CopyDirectTo(std::ostream& /*out*/, const ZvSelection& /*selection*/) { return -128; }
    virtual FinderFileType GetClipboardDataType() const = 0;
    // The flavour's uniform type identifier; empty for none.
    virtual std::string GetUTIString() const { return {}; }

protected:
    // The progress window of a paste of that many steps; none for an invisible document.
    void BeginPaste(const Page* page, long size) const;
    // Closes it; the status, or what closing answers.
    std::int16_t EndPaste(const Page* page, std::int16_t status) const;

private:
    int m_references = 1;
    mutable bool m_progressOpened = false;
};

// A flavour held as one byte string (any bytes).
class ZvStringScrapData : public ZvScrapData {
public:
    bool HasData() const override { return !m_string.empty(); }
    // Reads the flavour through the clipboard when the string is empty.
    bool GetFromClipboard() override;
    std::int16_t PutOnClipboard(bool promise) const override;

    std::string CopyDataTo() const { return m_string; }
    std::size_t GetDataSize() const { return m_string.size(); }
    // Whether the flavour is put on the clipboard at all.
    virtual bool GoesOnClipboard() const { return true; }

    const std::string& GetString() const { return m_string; }
    void SetString(std::string bytes) { m_string = std::move(bytes); }

protected:
    std::string& String() { return m_string; }

private:
    std::string m_string;
};

// A flavour that also travels inside a picture as comments: the comment data begins with the
// flavour's identifier.
class ZvCommentScrapData : public ZvStringScrapData {
public:
    bool RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data) override;
    std::int16_t InsertInPicture(CwPortBase* port) const override;

    virtual std::int16_t GetCommentKind() const { return 100; }
    virtual const unsigned char* GetScrapID() const = 0;
    virtual long GetScrapIDSize() const = 0;
    virtual bool IsMyComment(std::int16_t kind, std::int16_t length, const unsigned char* data) const;
};

// The largest picture comment made: longer data is carried in a run of comments.
inline constexpr std::size_t kMaxPictureComment = 32752;

// The data as a run of picture comments of the kind, each the header and the next piece of the
// data; nothing for empty data. The memory status.
std::int16_t Picture_InsertScrap(CwPortBase* port, std::int16_t kind, const unsigned char* header, long headerSize,
                                 const std::string& data);

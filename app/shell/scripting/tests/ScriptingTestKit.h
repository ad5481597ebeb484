/*
 * Lets a test send an Apple event to the real handler table and look at the outcome without
 * windows or another process. ScriptingFixture puts the view double in place and installs the
 * handlers, and it comes first in a test so that it outlives the documents. The small builders
 * nest into specifiers, Event and Put assemble an event from them, and Send returns the status and
 * the reply together as an Answer. What the handlers asked of the view is read afterwards from the
 * public lists of ScriptingView.
 */
#pragma once
// What the scripting tests share: the model's test bed with a view double that knows the
// documents' windows and the front document, a document listed as open, and builders of events
// and specifiers.

#include "ScriptingDescriptors.h"
#include "ScriptingEvents.h"
#include "ScriptingTokens.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "CwFile.h"
#include "compatAppleEvents.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace scriptkit {

class ScriptingView : public testbed::TestView {
public:
    Document* FrontDocument() override { return front; }
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* window) override
    {
        // The null checks matter: without them a document that has no window would match a null
        // window.
        return document && window && document->GetWindow() == window;
    }
    std::int16_t CloseDocWindow(Document* document) override
    {
        closed.push_back(document);
        return 0;
    }
    // Opens the next of the documents the test gave, recording the file's path and the view.
    short App_OpenDocument(Document** out, CwFile* file, int viewType, std::uint32_t type) override
    {
        // Recorded before the outcome is known, so a failed opening is listed too. A null file
        // appears with an empty path.
        opened.push_back({file ? file->GetFullPathName() : std::string(), viewType, type});
        if (toOpen.empty())
            return -43;
        *out = toOpen.front();
        toOpen.erase(toOpen.begin());
        return 0;
    }
    short MaybeSaveCurDocument(Document*, int, unsigned long mode, bool) override
    {
        askedModes.push_back(mode);
        return askAnswer;
    }
    struct Opened {
        std::string path;
        int viewType;
        std::uint32_t type;
    };
    Document* front = nullptr;
    // The document pointers in these lists are borrowed; the test owns the documents.
    std::vector<Document*> closed;
    std::vector<Document*> toOpen;
    std::vector<Opened> opened;
    std::vector<unsigned long> askedModes;
    short askAnswer = 0;
};

// A document with a page, listed among the open documents while it lives.
class OpenDocument : public testbed::TestDocument {
public:
    OpenDocument()
        : page(NewPage())
    {
        // Handlers find open documents through this global set, so the destructor has to take the
        // entry out again.
        gDocumentList.insert(this);
    }
    ~OpenDocument() override { gDocumentList.erase(this); }
    Page& page;
};

// Test bed services, the view double and a freshly installed handler table.
class ScriptingFixture {
public:
    ScriptingFixture()
        : view(std::make_shared<ScriptingView>())
        , m_view(ZvServices::View(), view)
    {
        // Handlers left by an earlier test are removed before the table is filled.
        compat::ResetAppleEventTablesForTesting();
        InstallAEHandlers();
        gCurTransactionID = 0;
    }
    ~ScriptingFixture()
    {
        compat::ResetAppleEventTablesForTesting();
        gCurTransactionID = 0;
    }

    // The order of the members counts: m_view is built from view and is destroyed first, while the
    // services still exist.
    testbed::TestServices services;
    std::shared_ptr<ScriptingView> view;

private:
    testbed::ScopedService<ZvViewService> m_view;
};

// As the container of a specifier, the null descriptor stands for the application itself.
inline AEDesc Null()
{
    AEDesc desc;
    AEInitializeDesc(&desc);
    return desc;
}
inline AEDesc Long(std::int32_t value)
{
    AEDesc desc;
    AECreateDesc(typeSInt32, &value, 4, &desc);
    return desc;
}
inline AEDesc Short(std::int16_t value)
{
    AEDesc desc;
    AECreateDesc(typeSInt16, &value, 2, &desc);
    return desc;
}
inline AEDesc Bool(bool value)
{
    const std::uint8_t v = value;
    AEDesc desc;
    AECreateDesc(typeBoolean, &v, 1, &desc);
    return desc;
}
inline AEDesc Text(const std::string& text)
{
    AEDesc desc;
    AECreateDesc(typeChar, text.data(), Size(text.size()), &desc);
    return desc;
}
inline AEDesc Code(DescType type, OSType code)
{
    AEDesc desc;
    AECreateDesc(type, &code, 4, &desc);
    return desc;
}
inline std::string Bytes(const AEDesc& desc) { return std::string(desc.data.begin(), desc.data.end()); }
// Gives zero when the byte count differs from T, so a two-byte answer read as a four-byte integer
// compares as 0.
template <class T>
T Value(const AEDesc& desc)
{
    T value{};
    if (desc.data.size() == sizeof(T))
        std::memcpy(&value, desc.data.data(), sizeof(T));
    return value;
}

// The true lets CreateObjSpecifier dispose of the container and the key, which is why both are
// taken by value.
inline AEDesc Specifier(DescType desiredClass, AEDesc container, DescType form, AEDesc key)
{
    AEDesc specifier;
    CreateObjSpecifier(desiredClass, &container, form, &key, true, &specifier);
    return specifier;
}
// The reference number of the document serves as its unique id.
inline AEDesc DocumentByID(const Document& document)
{
    return Specifier(cDocument, Null(), formUniqueID, Long(document.GetRefCon()));
}
inline AEDesc Property(AEDesc container, OSType property)
{
    return Specifier(FourCC("prop"), std::move(container), formPropertyID, Code(typeType, property));
}
inline AEDesc Element(DescType desiredClass, AEDesc container, std::int32_t index)
{
    return Specifier(desiredClass, std::move(container), formAbsolutePosition, Long(index));
}

inline OSErr Resolve(const AEDesc& specifier, AEDesc* token) { return AEResolve(&specifier, 0, token); }

// The array parameters accept only literals of exactly four characters; another length does not
// compile.
inline AppleEvent Event(const char (&eventClass)[5], const char (&eventID)[5])
{
    AppleEvent event;
    AECreateAppleEvent(FourCC(eventClass), FourCC(eventID), nullptr, 0, 0, &event);
    return event;
}
inline void Put(AppleEvent& event, const char (&keyword)[5], const AEDesc& value)
{
    AEPutParamDesc(&event, FourCC(keyword), &value);
}

struct Answer {
    OSErr status = 0;
    AppleEvent reply;
    std::int16_t ErrorNumber() const
    {
        std::int16_t number = 0;
        AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &number, 2, nullptr);
        return number;
    }
    std::string ErrorText() const
    {
        AEDesc text;
        AEGetParamDesc(&reply, keyErrorString, typeChar, &text);
        return Bytes(text);
    }
    AEDesc Result() const
    {
        AEDesc result;
        // The wildcard takes the result in its own type, so a test can tell a list from a single
        // specifier.
        AEGetParamDesc(&reply, keyDirectObject, typeWildCard, &result);
        return result;
    }
};

// Calls the entry point directly on the test's thread; no socket or event loop takes part.
inline Answer Send(const AppleEvent& event)
{
    Answer answer;
    answer.status = HandleScriptingEvent(event, &answer.reply);
    return answer;
}

}  // namespace scriptkit

/*
 * Exports C functions that let a caller find a plug-in instance, move data in and out of its
 * document and ask for values computed from it. ZVP_GetPeer hands out the instance's pointer as a
 * handle, and the calls that take a handle look it up in the live list each time. Text leaves in
 * buffers allocated here, which the caller gives back through ZVP_FreeData.
 */
#include "ZVPExports.h"

#include "NetscapePlugin.h"
#include "PluginData.h"
#include "ZVPlugin.h"

#include "CwPortBase.h"
#include "Document.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include <cstring>

#define ZVP_EXPORT __attribute__((visibility("default")))

namespace {

// The document of a handle that is one of the live instances, else null.
Document* FindPluginDoc(void* handle)
{
    // The handle is only compared with the list's entries until one matches, so a handle whose
    // instance has left the list gives null without being dereferenced.
    CZVPluginList* list = GetPluginList();
    if (!handle || !list)
        return nullptr;
    for (CZVPlugin* plugin : list->Plugins())
        if (plugin == handle)
            return plugin->GetDocument();
    return nullptr;
}

// 0 stands for all objects; every other value, such as 1 or -1, means the lassoed ones.
const ZvSelection& Chosen(Document& document, std::int32_t selection)
{
    if (selection == 0)
        return *document.AllObjects();
    return *document.LassoedOnly();
}

// The caller owns the result. The extra byte holds the terminator, and zero bytes inside the text
// are copied too.
char* CopyOut(const std::string& text)
{
    auto* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

using TextQuestion = bool (*)(const ZvSelection&, std::string&);

// The count includes the terminator, so a text of three bytes gives 4. On 0 nothing has been
// written to the caller's pointer.
std::int32_t AnswerText(void* handle, std::int32_t selection, char** out, TextQuestion question)
{
    Document* document = FindPluginDoc(handle);
    if (!document || !out)
        return 0;
    std::string text;
    if (!question(Chosen(*document, selection), text) || text.empty())
        return 0;
    *out = CopyOut(text);
    return static_cast<std::int32_t>(text.size() + 1);
}

}  // namespace

extern "C" {

// The ID is looked up only in the topmost browser window that holds an instance, so the same ID in
// another window is not found.
ZVP_EXPORT void* ZVP_GetPeer(std::int32_t id)
{
    return GuardedCall<void*>(nullptr, [&]() -> void* {
        CZVPluginList* list = GetPluginList();
        if (!list)
            return nullptr;
        const void* top = list->GetTopBrowserWnd();
        if (!top)
            return nullptr;
        return list->Find(PluginHasID(id, top));
    });
}

ZVP_EXPORT std::int32_t ZVP_GetData(void* handle, std::int32_t format, char** text)
{
    return GuardedCall<std::int32_t>(0, [&]() -> std::int32_t {
        Document* document = FindPluginDoc(handle);
        if (!document || !text)
            return 0;
        const std::string data = Plugin_GetData(document, format);
        if (data.empty())
            return 0;
        *text = CopyOut(data);
        // Unlike in AnswerText, the terminator is not counted: three bytes give 3.
        return static_cast<std::int32_t>(data.size());
    });
}

// Matches the new[] in CopyOut; a null buffer has no effect.
ZVP_EXPORT void ZVP_FreeData(char* buffer) { delete[] buffer; }

ZVP_EXPORT void ZVP_PutData(void* handle, std::int32_t format, const char* data, std::int32_t length)
{
    GuardedCall(false, [&] {
        if (Document* document = FindPluginDoc(handle))
            Plugin_PutData(document, static_cast<long>(format), data, static_cast<long>(length));
        return true;
    });
}

ZVP_EXPORT void ZVP_Clear(void* handle)
{
    GuardedCall(false, [&] {
        if (Document* document = FindPluginDoc(handle)) {
            document->KillStructure();
            if (CwPortBase* port = document->GetPort())
                port->InvalAll();
        }
        return true;
    });
}

ZVP_EXPORT double ZVP_GetExactMass(void* handle, std::int32_t selection)
{
    return GuardedCall<double>(0.0, [&]() -> double {
        Document* document = FindPluginDoc(handle);
        return document ? Plugin_GetExactMass(Chosen(*document, selection)) : 0.0;
    });
}

ZVP_EXPORT double ZVP_GetMolWeight(void* handle, std::int32_t selection)
{
    return GuardedCall<double>(0.0, [&]() -> double {
        Document* document = FindPluginDoc(handle);
        return document ? Plugin_GetMolWeight(Chosen(*document, selection)) : 0.0;
    });
}

ZVP_EXPORT std::int32_t ZVP_GetFormula(void* handle, std::int32_t selection, char** text)
{
    return GuardedCall<std::int32_t>(
        0, [&]() -> std::int32_t { return AnswerText(handle, selection, text, Plugin_GetFormula); });
}

ZVP_EXPORT std::int32_t ZVP_GetAnalysis(void* handle, std::int32_t selection, char** text)
{
    return GuardedCall<std::int32_t>(
        0, [&]() -> std::int32_t { return AnswerText(handle, selection, text, Plugin_GetAnalysis); });
}

}  // extern "C"

#undef ZVP_EXPORT

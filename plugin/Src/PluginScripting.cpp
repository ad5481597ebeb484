#include "PluginScripting.h"

#include "NetscapePlugin.h"
#include "PluginData.h"
#include "ZVPExports.h"
#include "ZVPlugin.h"

#include "CommandDispatch.h"
#include "CommandStash.h"
#include "CwPortBase.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ZvSelection.h"

#include "qkStringUtils.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const std::uint8_t kZelvanePluginIID[16] = {0x67, 0x85, 0x71, 0xc7, 0x0d, 0x29, 0x0f, 0x41,
                                            0xa0, 0xa3, 0x3a, 0x5b, 0xab, 0xac, 0x75, 0x4f};
const std::uint8_t kSupportsIID[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xc0, 0, 0, 0, 0, 0, 0, 0x46};
const std::uint8_t kClassInfoIID[16] = {0xd0, 0x11, 0x6c, 0x98, 0x40, 0xf3, 0xd4, 0x11,
                                        0x90, 0x75, 0x00, 0x10, 0xa4, 0xe7, 0x3d, 0x9a};

NPClass snsScriptableObject_NPClass = {
    NP_CLASS_STRUCT_VERSION,
    AllocateNSScriptableObject,
    ScriptablePluginObjectBase::NP_Deallocate,
    ScriptablePluginObjectBase::NP_Invalidate,
    ScriptablePluginObjectBase::NP_HasMethod,
    ScriptablePluginObjectBase::NP_Invoke,
    ScriptablePluginObjectBase::NP_InvokeDefault,
    ScriptablePluginObjectBase::NP_HasProperty,
    ScriptablePluginObjectBase::NP_GetProperty,
    ScriptablePluginObjectBase::NP_SetProperty,
    ScriptablePluginObjectBase::NP_RemoveProperty,
    nullptr,
    nullptr,
};

namespace {

enum Method {
    kClear,
    kGetData,
    kGetExactMass,
    kGetMolWeight,
    kGetFormula,
    kGetAnalysis,
    kPutData,
    kExecuteCommand,
    kGetCommandEnabled,
    kGetCommandChecked,
    kMethodCount
};

constexpr std::array<const char*, kMethodCount> kMethodNames = {
    "clear",       "getData", "getExactMass",   "getMolWeight",      "getFormula",
    "getAnalysis", "putData", "executeCommand", "getCommandEnabled", "getCommandChecked"};

std::array<NPIdentifier, kMethodCount> sMethodIds{};
bool sMethodIdsFilled = false;

int MethodOf(NPIdentifier name)
{
    for (int i = 0; i < kMethodCount; ++i)
        if (sMethodIds[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

// A format number: an int32, a double (truncated) or decimal text (0 when it does not parse).
bool FormatNumber(const NPVariant& value, long& format)
{
    switch (value.type) {
    case NPVariantType_Int32:
        format = value.value.intValue;
        return true;
    case NPVariantType_Double: {
        const double number = value.value.doubleValue;
        if (!std::isfinite(number))
            return false;
        format = static_cast<long>(std::trunc(number));
        return true;
    }
    case NPVariantType_String: {
        const std::string text(value.value.stringValue.UTF8Characters, value.value.stringValue.UTF8Length);
        format = qk::qkStrToInt(text.c_str());
        return true;
    }
    default:
        return false;
    }
}

// A string result in browser memory, counted up to its first zero byte; the browser owns it.
bool StringResult(const std::string& text, NPVariant* result)
{
    auto* copy = static_cast<char*>(NPN_MemAlloc(static_cast<std::uint32_t>(text.size() + 1)));
    if (!copy)
        return false;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    STRINGN_TO_NPVARIANT(copy, static_cast<std::uint32_t>(std::strlen(copy)), *result);
    return true;
}

}  // namespace

bool ScriptingIdentifiersFilled() { return sMethodIdsFilled; }

// ---- bridges ----

ScriptablePluginObjectBase* ScriptablePluginObjectBase::FromNPObject(NPObject* object)
{
    return object ? static_cast<Record*>(object)->owner : nullptr;
}

void ScriptablePluginObjectBase::NP_Deallocate(NPObject* object) { delete FromNPObject(object); }

void ScriptablePluginObjectBase::NP_Invalidate(NPObject* object)
{
    if (auto* self = FromNPObject(object))
        self->Invalidate();
}

bool ScriptablePluginObjectBase::NP_HasMethod(NPObject* object, NPIdentifier name)
{
    auto* self = FromNPObject(object);
    return self && self->HasMethod(name);
}

bool ScriptablePluginObjectBase::NP_Invoke(NPObject* object, NPIdentifier name, const NPVariant* args,
                                           std::uint32_t count, NPVariant* result)
{
    auto* self = FromNPObject(object);
    return self && self->Invoke(name, args, count, result);
}

bool ScriptablePluginObjectBase::NP_InvokeDefault(NPObject* object, const NPVariant* args, std::uint32_t count,
                                                  NPVariant* result)
{
    auto* self = FromNPObject(object);
    return self && self->InvokeDefault(args, count, result);
}

bool ScriptablePluginObjectBase::NP_HasProperty(NPObject* object, NPIdentifier name)
{
    auto* self = FromNPObject(object);
    return self && self->HasProperty(name);
}

bool ScriptablePluginObjectBase::NP_GetProperty(NPObject* object, NPIdentifier name, NPVariant* result)
{
    auto* self = FromNPObject(object);
    return self && self->GetProperty(name, result);
}

bool ScriptablePluginObjectBase::NP_SetProperty(NPObject* object, NPIdentifier name, const NPVariant* value)
{
    auto* self = FromNPObject(object);
    return self && self->SetProperty(name, value);
}

bool ScriptablePluginObjectBase::NP_RemoveProperty(NPObject* object, NPIdentifier name)
{
    auto* self = FromNPObject(object);
    return self && self->RemoveProperty(name);
}

NPObject* AllocateNSScriptableObject(NPP instance, NPClass*)
{
    return (new nsScriptableObject(instance))->AsNPObject();
}

// ---- the page-scripting object ----

nsScriptableObject::nsScriptableObject(NPP instance)
    : ScriptablePluginObjectBase(instance)
{
    if (!sMethodIdsFilled) {
        for (std::size_t i = 0; i < kMethodNames.size(); ++i)
            sMethodIds[i] = NPN_GetStringIdentifier(kMethodNames[i]);
        sMethodIdsFilled = true;
    }
}

bool nsScriptableObject::HasMethod(NPIdentifier name) { return MethodOf(name) >= 0; }

bool nsScriptableObject::Invoke(NPIdentifier name, const NPVariant* args, std::uint32_t count, NPVariant* result)
{
    return GuardedCall(false, [&] { return Run(name, args, count, result); });
}

bool nsScriptableObject::Run(NPIdentifier name, const NPVariant* args, std::uint32_t count, NPVariant* result)
{
    NPP instance = Instance();
    auto* plugin = instance ? dynamic_cast<CZVPlugin*>(static_cast<CNetscapePlugin*>(instance->pdata)) : nullptr;
    Document* document = plugin ? plugin->GetDocument() : nullptr;
    if (!document)
        return false;
    switch (MethodOf(name)) {
    case kExecuteCommand:
    case kGetCommandEnabled:
    case kGetCommandChecked: {
        if (count < 1 || !args || !NPVARIANT_IS_STRING(args[0]))
            return false;
        const NPString& text = args[0].value.stringValue;
        const std::string commandName(text.UTF8Characters ? text.UTF8Characters : "", text.UTF8Length);
        const CommandNumber command = commandName.empty() ? 0 : GetCommandForName(commandName);
        if (command == 0)
            return false;
        EnableVisitor visitor(document, nullptr, nullptr, EnableVisitor::Point());
        TempEnableable item(command);
        const SelectionResult status = visitor.FindStatus(&item);
        const bool enabled = status.enable == kEnabled || status.enable == kEnabledUncached;
        if (MethodOf(name) == kGetCommandEnabled) {
            BOOLEAN_TO_NPVARIANT(enabled, *result);
            return true;
        }
        if (MethodOf(name) == kGetCommandChecked) {
            BOOLEAN_TO_NPVARIANT(status.selection != 0, *result);
            return true;
        }
        if (!enabled || HandleCommand(command, document) != 0)
            return false;
        if (CwPortBase* port = document->GetPort())
            port->InvalAll();
        return true;
    }
    case kClear:
        document->KillStructure();
        if (CwPortBase* port = document->GetPort())
            port->InvalAll();
        plugin->GetNavigator()->ForceRedraw();
        return true;
    case kGetData: {
        long format = 0;
        if (count != 1 || !FormatNumber(args[0], format))
            return false;
        return StringResult(Plugin_GetData(document, format), result);
    }
    case kPutData: {
        long format = 0;
        if (count != 2 || !FormatNumber(args[0], format) || !NPVARIANT_IS_STRING(args[1]))
            return false;
        const NPString& data = args[1].value.stringValue;
        Plugin_PutData(document, format, data.UTF8Characters, static_cast<long>(data.UTF8Length));
        plugin->GetNavigator()->ForceRedraw();
        return true;
    }
    case kGetExactMass:
        DOUBLE_TO_NPVARIANT(Plugin_GetExactMass(*document->AllObjects()), *result);
        return true;
    case kGetMolWeight:
        DOUBLE_TO_NPVARIANT(Plugin_GetMolWeight(*document->AllObjects()), *result);
        return true;
    case kGetFormula:
    case kGetAnalysis: {
        std::string text;
        if (MethodOf(name) == kGetFormula)
            Plugin_GetFormula(*document->AllObjects(), text);
        else
            Plugin_GetAnalysis(*document->AllObjects(), text);
        return StringResult(text, result);
    }
    default:
        return false;
    }
}

// ---- the older peer ----

nsresult nsClassInfoMixin::GetImplementationLanguage(std::uint32_t* language)
{
    if (!language)
        return NS_ERROR_NULL_POINTER;
    *language = 1;
    return NS_OK;
}

nsresult nsClassInfoMixin::GetFlags(std::uint32_t* flags)
{
    if (!flags)
        return NS_ERROR_NULL_POINTER;
    // A DOM object (8) that is a plug-in object (16).
    *flags = 24;
    return NS_OK;
}

namespace {

// The peer reads its numbers as the C library's atol does.
std::int32_t Which(const char* text) { return static_cast<std::int32_t>(std::atol(text ? text : "")); }

// A text answered by an export, copied into browser memory for the caller.
nsresult CopiedText(std::int32_t length, char* text, char** result)
{
    if (length <= 0)
        return NS_ERROR_NULL_POINTER;
    *result = NPStrDup(text);
    delete[] text;
    return NS_OK;
}

nsresult PrintedMass(double mass, char** result)
{
    char buffer[50];
    std::snprintf(buffer, sizeof buffer, "%f", mass);
    *result = NPStrDup(buffer);
    return NS_OK;
}

}  // namespace

nsScriptablePeer::nsScriptablePeer(CNetscapePlugin* owner)
    : m_owner(owner)
{
}

nsresult nsScriptablePeer::QueryInterface(const std::uint8_t* iid, void** result)
{
    if (!result)
        return NS_ERROR_NULL_POINTER;
    if (iid && (std::memcmp(iid, kSupportsIID, 16) == 0 || std::memcmp(iid, kZelvanePluginIID, 16) == 0)) {
        *result = this;
    } else if (iid && std::memcmp(iid, kClassInfoIID, 16) == 0) {
        *result = static_cast<nsClassInfoMixin*>(this);
    } else {
        *result = nullptr;
        return NS_ERROR_NO_INTERFACE;
    }
    AddRef();
    return NS_OK;
}

std::uint32_t nsScriptablePeer::AddRef() { return ++m_refCount; }

std::uint32_t nsScriptablePeer::Release()
{
    if (--m_refCount == 0) {
        // Nested releases while the peer goes cannot delete it twice.
        m_refCount = 1;
        delete this;
        return 0;
    }
    return m_refCount;
}

void* nsScriptablePeer::Handle() const { return m_owner ? m_owner->GetPlugin() : nullptr; }

void nsScriptablePeer::Forget() { m_owner = nullptr; }

nsresult nsScriptablePeer::Clear()
{
    ZVP_Clear(Handle());
    return NS_OK;
}

nsresult nsScriptablePeer::GetData(const char* format, char** result)
{
    char* text = nullptr;
    const std::int32_t length = ZVP_GetData(Handle(), Which(format), &text);
    return CopiedText(length, text, result);
}

nsresult nsScriptablePeer::GetExactMass(const char* which, char** result)
{
    return PrintedMass(ZVP_GetExactMass(Handle(), Which(which)), result);
}

nsresult nsScriptablePeer::GetMolWeight(const char* which, char** result)
{
    return PrintedMass(ZVP_GetMolWeight(Handle(), Which(which)), result);
}

nsresult nsScriptablePeer::GetFormula(const char* which, char** result)
{
    char* text = nullptr;
    const std::int32_t length = ZVP_GetFormula(Handle(), Which(which), &text);
    return CopiedText(length, text, result);
}

nsresult nsScriptablePeer::GetAnalysis(const char* which, char** result)
{
    char* text = nullptr;
    const std::int32_t length = ZVP_GetAnalysis(Handle(), Which(which), &text);
    return CopiedText(length, text, result);
}

nsresult nsScriptablePeer::PutData(const char* format, const char* data)
{
    ZVP_PutData(Handle(), Which(format), data, static_cast<std::int32_t>(data ? std::strlen(data) : 0));
    return NS_OK;
}

#pragma once
// The two script interfaces of an instance: the page-scripting object of the browser's plug-in
// interface (methods called by name), and the older reference-counted peer that goes through the
// C exports. Neither owns the instance or its document; both look them up on every call.

#include "compatNpapi.h"

#include <cstdint>

class CNetscapePlugin;

// ---- the page-scripting object ----

class ScriptablePluginObjectBase {
public:
    explicit ScriptablePluginObjectBase(NPP instance)
        : m_instance(instance)
    {
        m_object.owner = this;
    }
    virtual ~ScriptablePluginObjectBase() = default;
    ScriptablePluginObjectBase(const ScriptablePluginObjectBase&) = delete;
    ScriptablePluginObjectBase& operator=(const ScriptablePluginObjectBase&) = delete;

    virtual void Invalidate() { }
    virtual bool HasMethod(NPIdentifier) { return false; }
    virtual bool Invoke(NPIdentifier, const NPVariant*, std::uint32_t, NPVariant*) { return false; }
    virtual bool InvokeDefault(const NPVariant*, std::uint32_t, NPVariant*) { return false; }
    virtual bool HasProperty(NPIdentifier) { return false; }
    virtual bool GetProperty(NPIdentifier, NPVariant*) { return false; }
    virtual bool SetProperty(NPIdentifier, const NPVariant*) { return false; }
    virtual bool RemoveProperty(NPIdentifier) { return false; }

    NPObject* AsNPObject() { return &m_object; }
    // The scripting object whose browser record this is (null for null).
    static ScriptablePluginObjectBase* FromNPObject(NPObject* object);

    static void NP_Deallocate(NPObject* object);
    static void NP_Invalidate(NPObject* object);
    static bool NP_HasMethod(NPObject* object, NPIdentifier name);
    static bool NP_Invoke(NPObject* object, NPIdentifier name, const NPVariant* args, std::uint32_t count,
                          NPVariant* result);
    static bool NP_InvokeDefault(NPObject* object, const NPVariant* args, std::uint32_t count, NPVariant* result);
    static bool NP_HasProperty(NPObject* object, NPIdentifier name);
    static bool NP_GetProperty(NPObject* object, NPIdentifier name, NPVariant* result);
    static bool NP_SetProperty(NPObject* object, NPIdentifier name, const NPVariant* value);
    static bool NP_RemoveProperty(NPObject* object, NPIdentifier name);

protected:
    NPP Instance() const { return m_instance; }

private:
    // The browser's record (class and reference count, which the browser manages), with the way
    // back to the object it belongs to.
    struct Record : NPObject {
        ScriptablePluginObjectBase* owner = nullptr;
    };
    Record m_object{{nullptr, 0}};
    NPP m_instance;
};

class nsScriptableObject : public ScriptablePluginObjectBase {
public:
    explicit nsScriptableObject(NPP instance);
    bool HasMethod(NPIdentifier name) override;
    bool Invoke(NPIdentifier name, const NPVariant* args, std::uint32_t count, NPVariant* result) override;

private:
    bool Run(NPIdentifier name, const NPVariant* args, std::uint32_t count, NPVariant* result);
};

// The class handed to NPN_CreateObject.
extern NPClass snsScriptableObject_NPClass;
NPObject* AllocateNSScriptableObject(NPP instance, NPClass* aClass);

// Tests: whether the method identifiers were asked for already.
bool ScriptingIdentifiersFilled();

// ---- the older peer ----

// The peer's interface identifier c7718567-290d-410f-a0a3-3a5babac754f, as stored.
extern const std::uint8_t kZelvanePluginIID[16];
extern const std::uint8_t kSupportsIID[16];
extern const std::uint8_t kClassInfoIID[16];

using nsresult = std::uint32_t;
inline constexpr nsresult NS_OK = 0;
inline constexpr nsresult NS_ERROR_NOT_IMPLEMENTED = 0x80004001;
inline constexpr nsresult NS_ERROR_NO_INTERFACE = 0x80004002;
inline constexpr nsresult NS_ERROR_NULL_POINTER = 0x80004003;

class nsScriptablePeer;

// The class-information part of the peer.
class nsClassInfoMixin {
public:
    virtual nsresult QueryInterface(const std::uint8_t* iid, void** result) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
    virtual nsresult GetInterfaces(std::uint32_t*, void***) { return NS_ERROR_NOT_IMPLEMENTED; }
    virtual nsresult GetHelperForLanguage(std::uint32_t, void**) { return NS_ERROR_NOT_IMPLEMENTED; }
    virtual nsresult GetContractID(char**) { return NS_ERROR_NOT_IMPLEMENTED; }
    virtual nsresult GetClassDescription(char**) { return NS_ERROR_NOT_IMPLEMENTED; }
    virtual nsresult GetClassID(void**) { return NS_ERROR_NOT_IMPLEMENTED; }
    virtual nsresult GetImplementationLanguage(std::uint32_t* language);
    virtual nsresult GetFlags(std::uint32_t* flags);
    virtual nsresult GetClassIDNoAlloc(void*) { return NS_ERROR_NOT_IMPLEMENTED; }

protected:
    ~nsClassInfoMixin() = default;
};

class nsScriptablePeer : public nsClassInfoMixin {
public:
    explicit nsScriptablePeer(CNetscapePlugin* owner);

    nsresult QueryInterface(const std::uint8_t* iid, void** result) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    nsresult Clear();
    nsresult GetData(const char* format, char** result);
    nsresult GetExactMass(const char* which, char** result);
    nsresult GetMolWeight(const char* which, char** result);
    nsresult GetFormula(const char* which, char** result);
    nsresult GetAnalysis(const char* which, char** result);
    nsresult PutData(const char* format, const char* data);
    virtual ~nsScriptablePeer() = default;

    std::uint32_t RefCount() const { return m_refCount; }
    // The owning instance goes; later calls find no instance.
    void Forget();

private:
    void* Handle() const;

    std::uint32_t m_refCount = 0;
    CNetscapePlugin* m_owner;
};

#pragma once
// The attributes of the page's embed element, kept for the life of the instance: names folded to
// lower case, the first occurrence of a name wins, and typed lookups with the caller's default.

#include "NetscapePlugin.h"

class CArgumentNode : public CNetscapeMemObject {
public:
    // Copies both texts into browser memory, the name lower-cased.
    CArgumentNode(const char* name, const char* value);
    ~CArgumentNode();
    CArgumentNode(const CArgumentNode&) = delete;
    CArgumentNode& operator=(const CArgumentNode&) = delete;

    // The node of that (already lower-cased) name in this subtree, or null.
    CArgumentNode* FindArgumentByName(const char* name);
    // Places the node in this subtree; a node whose name is there already is deleted. True when
    // it was placed.
    bool AdoptChildArgument(CArgumentNode* child);

    const char* Name() const { return m_name; }
    const char* Value() const { return m_value; }

private:
    char* m_name;
    char* m_value;
    CArgumentNode* m_left = nullptr;
    CArgumentNode* m_right = nullptr;
};

class CPluginArguments : public CNetscapeMemObject {
public:
    CPluginArguments(short count, const char** names, const char** values);
    ~CPluginArguments();
    CPluginArguments(const CPluginArguments&) = delete;
    CPluginArguments& operator=(const CPluginArguments&) = delete;

    // The value, or the empty text; owned by the arguments.
    const char* ArgumentValueAsString(const char* name) const;
    // Leading blanks, a sign and digits (0 without digits); the default when absent.
    long ArgumentValueAsInt(const char* name, long fallback) const;
    // True for "true" or "1" in any case, false for any other value; the default when absent.
    bool ArgumentValueAsBool(const char* name, bool fallback) const;

private:
    const CArgumentNode* Find(const char* name) const;

    CArgumentNode* m_root = nullptr;
    char m_empty = 0;
};

/*
 * Parses name/value pairs into a binary search tree and answers lookups as text, integer or
 * boolean. Names are folded to ASCII lower case both when a node is built and when a query
 * arrives, so matching ignores case while values keep theirs. The tree is built once in the
 * constructor and owned through its root, whose destructor releases the children recursively.
 */
#include "PluginArguments.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

void LowerAscii(char* text)
{
    for (; *text; ++text)
        if (*text >= 'A' && *text <= 'Z')
            *text = static_cast<char>(*text - 'A' + 'a');
}

}  // namespace

CArgumentNode::CArgumentNode(const char* name, const char* value)
    : m_name(NPStrDup(name ? name : ""))
    , m_value(NPStrDup(value ? value : ""))
{
    // Either copy may have failed, and a constructor that throws never gets its destructor run, so
    // both are released by hand.
    if (!m_name || !m_value) {
        NPN_MemFree(m_name);
        NPN_MemFree(m_value);
        throw std::bad_alloc();
    }
    LowerAscii(m_name);
}

CArgumentNode::~CArgumentNode()
{
    delete m_left;
    delete m_right;
    NPN_MemFree(m_name);
    NPN_MemFree(m_value);
}

CArgumentNode* CArgumentNode::FindArgumentByName(const char* name)
{
    CArgumentNode* node = this;
    while (node) {
        const int order = std::strcmp(name, node->m_name);
        if (order == 0)
            return node;
        node = order < 0 ? node->m_left : node->m_right;
    }
    return nullptr;
}

// Takes ownership of child in either case. A duplicate name is deleted and false returned, so the
// first occurrence wins. Adding width, align, zoom puts align left and zoom right of width.
bool CArgumentNode::AdoptChildArgument(CArgumentNode* child)
{
    CArgumentNode* node = this;
    for (;;) {
        const int order = std::strcmp(child->m_name, node->m_name);
        if (order == 0) {
            delete child;
            return false;
        }
        CArgumentNode*& next = order < 0 ? node->m_left : node->m_right;
        if (!next) {
            next = child;
            return true;
        }
        node = next;
    }
}

CPluginArguments::CPluginArguments(short count, const char** names, const char** values)
{
    try {
        for (short i = 0; i < count; ++i) {
            auto* node = new CArgumentNode(names ? names[i] : "", values ? values[i] : "");
            if (!m_root)
                m_root = node;
            else
                m_root->AdoptChildArgument(node);
        }
        // With no arguments a blank node still becomes the root, which lets Find use m_root
        // without a null check.
        if (!m_root)
            m_root = new CArgumentNode("", "");
    } catch (...) {
        delete m_root;
        throw;
    }
}

CPluginArguments::~CPluginArguments() { delete m_root; }

const CArgumentNode* CPluginArguments::Find(const char* name) const
{
    if (!name)
        return nullptr;
    char folded[256];
    // strncpy leaves no terminator when the name fills the buffer, hence the explicit zero.
    std::strncpy(folded, name, sizeof folded - 1);
    folded[sizeof folded - 1] = 0;
    LowerAscii(folded);
    return m_root->FindArgumentByName(folded);
}

const char* CPluginArguments::ArgumentValueAsString(const char* name) const
{
    const CArgumentNode* node = Find(name);
    return node ? node->Value() : &m_empty;
}

// The fallback covers only a missing name: "12px" gives 12 and "abc" gives 0.
long CPluginArguments::ArgumentValueAsInt(const char* name, long fallback) const
{
    const CArgumentNode* node = Find(name);
    return node ? std::strtol(node->Value(), nullptr, 10) : fallback;
}

bool CPluginArguments::ArgumentValueAsBool(const char* name, bool fallback) const
{
    const CArgumentNode* node = Find(name);
    if (!node)
        return fallback;
    char* value = NPStrDup(node->Value());
    if (!value)
        return fallback;
    // Folding happens on a copy so the stored value stays intact; "TRUE" and "1" are true, "yes"
    // is false.
    LowerAscii(value);
    const bool result = std::strcmp(value, "true") == 0 || std::strcmp(value, "1") == 0;
    NPN_MemFree(value);
    return result;
}

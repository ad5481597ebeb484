#pragma once
// The process-wide dictionary of nicknames: named fragments (substituents, protecting groups,
// residues) that an atom label may stand for, one ZVXML document per nickname in the
// "Nicknames" folders. Labels ask it for the longest nickname that begins a text.

#include "AtomBondTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class CwFile;
class Document;
class Page;
class ZVXDocument;

// Status thrown (as std::int16_t) for a nickname document of the wrong shape.
inline constexpr std::int16_t kNicknameBadShapeAlert = 653;

class CNickname {
public:
    CNickname(const std::string& name, const ZVXDocument* content);
    CNickname(const CNickname&) = delete;
    CNickname& operator=(const CNickname&) = delete;
    virtual ~CNickname();

    const std::string& GetName() const { return m_name; }
    // The structure; read from its file on first use. May be null.
    ZVXDocument* GetContent();
    // The nickname takes the document over; the old content is deleted.
    void SetContent(const ZVXDocument* content);
    bool HasContent() const { return m_content != nullptr; }
    // Never null; empty when the structure cannot be had.
    AtomBondTable* GetContentAsAtomBondTable();
    void ConstructAtomBondTables();
    std::int32_t GetAttachmentCount() const { return m_attachments; }

private:
    std::string m_name;
    ZVXDocument* m_content = nullptr;
    AtomBondTable m_table;
    bool m_tablesBuilt = false;
    std::int32_t m_attachments = 0;
};

// Names ignoring case, on at most their first 255 bytes.
struct CNicknameComparator {
    bool operator()(const CNickname* a, const CNickname* b) const;
};

using CNicknameSet = std::set<CNickname*, CNicknameComparator>;

class CNicknameParser {
public:
    static CNicknameParser* GetInstance();
    virtual ~CNicknameParser();

    // Registers every active nickname file; lazy registers names only.
    void LoadNicknamesFromFolder(bool lazy);
    void LoadNicknameByName(const std::string& name);
    void LoadNicknameFromFile(CwFile& file);
    // Checks the document's shape (throws kNicknameBadShapeAlert) and stores it; the document
    // passes into the nickname's ownership when it is stored, else it is deleted.
    void LoadNicknameFromZVXDocument(const std::string& name, CNickname* existing, const ZVXDocument* doc);
    void SaveNicknameToFolder(CNickname* nickname);
    void DeleteNicknameByName(const std::string& name);

    CNickname* GetNickname(const std::string& name) const;
    bool IsNicknameDefined(const std::string& name) const { return GetNickname(name) != nullptr; }
    CNickname* GetLongestMatchingNickname(const std::string& text, bool upperCase, unsigned long start);

    void AddNickname(CNickname* nickname);
    void RemoveNickname(const std::string& name);
    void RemoveNickname(CNickname* nickname);
    void ClearNicknames();
    const CNicknameSet& GetNicknames() const { return m_nicknames; }

    // The main page of the hidden document that nickname structures are built on.
    Page* GetTempPage();
    void CloseTempDocument();

private:
    CNicknameParser() = default;

    CNicknameSet m_nicknames;
    std::map<std::string, CNickname*> m_cache;
    Document* m_scratch = nullptr;
};

// The file's exchange document (owned by the caller), or null when it cannot be read as ZVXML.
ZVXDocument* LoadZVXMLData(CwFile* file);
void Nicknames_loadNicknames();
CNickname* Nicknames_GetLongestMatchingNickname(const std::string& text, bool upperCase, unsigned long start);

/*
 * Keeps the dictionary of nicknames, short label names that stand for drawn structures, and moves
 * them between memory and one file per name. CNicknameParser owns the CNickname objects in a set
 * ordered without regard to case, and a cache of label lookups points into that set. An entry may
 * start as a bare name; asking for its content sends it back to the dictionary, which finds the
 * file, checks the document's shape and hands it over. The atom and bond table is derived later
 * still, by reading the content into a scratch document that is closed afterwards. Changing the
 * set must also empty the cache, since it holds plain pointers.
 */
#include "NicknameDictionary.h"

#include "LabelGroups.h"
#include "compatErrorLog.h"

#include "CwFile.h"
#include "Document.h"
#include "OpenFile.h"
#include "Page.h"
#include "SaveSpecifiedType.h"
#include "SpecialFolders.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "XMLDataSink.h"
#include "ZVXDocument.h"
#include "ZVXGraphicObject.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLNames.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ffReadAnyFile.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

constexpr const char* kNicknameMime = "chemical/x-zvxml";
constexpr std::size_t kExtensionLength = 6;  // ".zvxml"
constexpr std::size_t kComparedBytes = 255;

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can give.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // Comparing sizes first avoids building two upper-case copies when the names cannot match.
    // "Boc" and "BOC" are the same name here.
    return a.size() == b.size() && Upper(a) == Upper(b);
}

// The nickname's name from its file name.
std::string NameOfFile(const std::string& fileName)
{
    // "Boc.zvxml" has nine characters and gives "Boc". A file name of six characters or fewer
    // gives an empty string, which LoadNicknamesFromFolder skips.
    return fileName.size() >= kExtensionLength ? fileName.substr(0, fileName.size() - kExtensionLength) : "";
}

// The child with the lowest id, or null.
const ZVXObject* FirstChild(const ZVXObject& parent)
{
    // The walk goes over the whole container because its order need not follow the ids. Children
    // with ids 7, 3 and 5 give the one with 3, and a parent without children gives null.
    const ZVXObject* first = nullptr;
    for (const auto& [tag, child] : parent.Children())
        if (first == nullptr || child->GetID() < first->GetID())
            first = child;
    return first;
}

// Null means that the document does not have exactly one child, or that its child is not a page;
// callers treat both alike.
const ZVXPage* OnlyPage(const ZVXDocument& doc)
{
    if (doc.Children().size() != 1)
        return nullptr;
    return dynamic_cast<const ZVXPage*>(doc.Children().begin()->second);
}

}  // namespace

// ---- CNickname ----

CNickname::CNickname(const std::string& name, const ZVXDocument* content)
    : m_name(name)
{
    SetContent(content);
}

CNickname::~CNickname() { delete m_content; }

// Loads on demand. The dictionary fills in the entry it holds under this name, so the load reaches
// this object only if it is that entry. The result is still null when no file matches or the file
// cannot be read, and a document of the wrong shape makes the load throw.
ZVXDocument* CNickname::GetContent()
{
    if (m_content == nullptr)
        CNicknameParser::GetInstance()->LoadNicknameByName(m_name);
    return m_content;
}

// Takes ownership of the document in every case, even when it is refused. The old content and the
// attachment count are dropped first, so null leaves the nickname without content.
void CNickname::SetContent(const ZVXDocument* content)
{
    // Without this test, setting the same document again would delete it and then keep the dead
    // pointer.
    if (content == m_content)
        return;
    delete m_content;
    m_content = nullptr;
    m_attachments = 0;
    if (content == nullptr)
        return;
    m_tablesBuilt = false;
    const ZVXPage* page = OnlyPage(*content);
    if (page == nullptr) {
        // Not taken: the document is ours to drop.
        delete content;
        return;
    }
    // Only nodes directly under the page's first fragment count: two connection points beside five
    // ordinary nodes give 2. If the first child is not a fragment the count stays 0, yet the
    // document is still kept.
    if (const auto* fragment = dynamic_cast<const ZVXFragment*>(FirstChild(*page)))
        for (const auto& [tag, child] : fragment->Children())
            if (const auto* node = dynamic_cast<const ZVXNode*>(child);
                node != nullptr && node->NodeType == kZVXNodeType_ExternalConnectionPoint)
                ++m_attachments;
    m_content = const_cast<ZVXDocument*>(content);
}

// The table is built at the first request. The pointer leads to a member, so it must not outlive
// the nickname, and the table it leads to is empty when there was no content to build from.
AtomBondTable* CNickname::GetContentAsAtomBondTable()
{
    if (m_table.atoms.empty())
        ConstructAtomBondTables();
    return &m_table;
}

void CNickname::ConstructAtomBondTables()
{
    if (m_tablesBuilt)
        return;
    const ZVXDocument* content = GetContent();
    if (content == nullptr) {
        // Marks the attempt as done even without content, so later requests do not search the
        // nickname files again.
        m_tablesBuilt = true;
        return;
    }
    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
    // The table may be asked for in the middle of a label parse, and reading the structure
    // parses its own labels: the parse's shared counters are put back afterwards.
    const bool makeBondTables = LabelGroup::lMakeBondTables;
    // Must be matched by one RestoreAtomsAndBonds on each way out, which is why both the catch
    // block and the normal path call it.
    LabelGroupReal::SaveAtomsAndBonds();
    DerivedAtomBondTable derived;
    try {
        Page* page = dictionary.GetTempPage();
        ZvServices::DocumentIO()->ReadZVX(*page, *content, 1, 0, nullptr, qk::PointTemplate3D<double>(0, 0, 0));
        derived = DerivedAtomBondTable(page->AllObjects(), kAbtExpandLabels | kAbtHydrogenDotAtoms);
    } catch (...) {
        // The state is put back before the exception travels on. m_tablesBuilt stays false, so the
        // next request tries again.
        LabelGroup::lMakeBondTables = makeBondTables;
        LabelGroupReal::RestoreAtomsAndBonds();
        dictionary.CloseTempDocument();
        throw;
    }
    LabelGroup::lMakeBondTables = makeBondTables;
    LabelGroupReal::RestoreAtomsAndBonds();
    m_table.atoms = derived.table.atoms;
    m_table.bonds = derived.table.bonds;
    dictionary.CloseTempDocument();
    m_tablesBuilt = true;
}

// Orders names byte by byte in upper case over at most 255 bytes. "boc" comes before "Bz" because
// O is less than Z, and "Me" before "MeO" because it is shorter. Since the set reads the name
// through the pointer, an entry must leave the set before it is deleted.
bool CNicknameComparator::operator()(const CNickname* a, const CNickname* b) const
{
    const std::string& x = a->GetName();
    const std::string& y = b->GetName();
    const std::size_t n = std::min({x.size(), y.size(), kComparedBytes});
    for (std::size_t i = 0; i < n; ++i) {
        const int p = std::toupper(static_cast<unsigned char>(x[i]));
        const int q = std::toupper(static_cast<unsigned char>(y[i]));
        if (p != q)
            return p < q;
    }
    // Both lengths are capped, so two longer names that agree in the first 255 bytes come out as
    // equal, whatever follows.
    return std::min(x.size(), kComparedBytes) < std::min(y.size(), kComparedBytes);
}

// ---- CNicknameParser ----

CNicknameParser* CNicknameParser::GetInstance()
{
    // Deleted at program exit.
    static std::unique_ptr<CNicknameParser> instance(new CNicknameParser);
    return instance.get();
}

CNicknameParser::~CNicknameParser()
{
    ClearNicknames();
    CloseTempDocument();
}

// With lazy set, a name new to the dictionary is entered without reading its document, and
// GetContent fetches that later. An entry that is already present but has no content is read from
// its file in either mode.
void CNicknameParser::LoadNicknamesFromFolder(bool lazy)
{
    for (const auto& reference : GetActiveNicknameFiles()) {
        CwFile file(reference);
        const std::string name = NameOfFile(file.GetName());
        if (name.empty())
            continue;
        CNickname* existing = GetNickname(name);
        if (existing == nullptr && lazy)
            AddNickname(new CNickname(name, nullptr));
        else if (existing == nullptr || !existing->HasContent())
            LoadNicknameFromFile(file);
    }
}

void CNicknameParser::LoadNicknameByName(const std::string& name)
{
    for (const auto& reference : GetActiveNicknameFiles()) {
        CwFile file(reference);
        // The file name must match in case as well, unlike the lookup in GetNickname. A matching
        // file whose entry already has content is passed over and the search goes on.
        if (NameOfFile(file.GetName()) != name)
            continue;
        const CNickname* existing = GetNickname(name);
        if (existing == nullptr || !existing->HasContent()) {
            LoadNicknameFromFile(file);
            return;
        }
    }
}

void CNicknameParser::LoadNicknameFromFile(CwFile& file)
{
    const std::string name = NameOfFile(file.GetName());
    LoadNicknameFromZVXDocument(name, GetNickname(name), LoadZVXMLData(&file));
}

// Owns the document from the call on. Null and an empty page are ignored quietly; anything but a
// single page, or a first child that is not a drawing object, throws the alert code instead.
void CNicknameParser::LoadNicknameFromZVXDocument(const std::string& name, CNickname* existing, const ZVXDocument* doc)
{
    if (doc == nullptr)
        return;
    // Held this way so that the early returns and the throws below free the document; release()
    // later passes it on to the nickname.
    std::unique_ptr<const ZVXDocument> owned(doc);
    const ZVXPage* page = OnlyPage(*doc);
    if (page == nullptr)
        throw kNicknameBadShapeAlert;
    if (!page->HasChildren())
        return;
    if (dynamic_cast<const ZVXGraphicObject*>(FirstChild(*page)) == nullptr)
        throw kNicknameBadShapeAlert;
    if (existing != nullptr)
        existing->SetContent(owned.release());
    else
        AddNickname(new CNickname(name, owned.release()));
}

// The text is built in memory before a file is touched. A new name is written straight to its
// file. An existing one is written to a temporary file in the same folder and exchanged at the
// end, so a failed write leaves the earlier file as it was. The function returns nothing, so
// callers do not learn of a failure.
void CNicknameParser::SaveNicknameToFolder(CNickname* nickname)
{
    if (nickname == nullptr || nickname->GetContent() == nullptr)
        return;
    const std::shared_ptr<FileReference> folder = GetNicknameSaveLocation(true);
    if (!folder || !folder->ActuallyExists())
        return;

    std::ostringstream text;
    XMLDataSink sink(text, TextEOL());
    sink << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>" << sink.EOL() << ZVXMLDocTypeStart() << " >" << sink.EOL();
    nickname->GetContent()->XMLWrite(sink);
    const std::string bytes = text.str();

    CwFile target;
    target.SetParentTo(CwFile(folder));
    target.SetName(nickname->GetName() + ".zvxml");
    // A result of 0 from TestExist is taken to mean that the file is already there.
    const bool replacing = target.TestExist() == 0;
    CwFile written = target;
    if (replacing) {
        FSRef parent;
        if (target.GetParentFSRef(&parent) != 0 || CwFile::GetTempFileIn(parent, written) != 0)
            return;
    }
    // Opening for writing creates the file (an existing temporary file is reused).
    written.SetForWriting(true);
    OSErr error = written.Open(compat::FourCC("ZVTD"));
    if (error == 0) {
        error = written.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        // The file is closed even after a failed write. An error from closing counts only if the
        // write went well, so the first error is the one kept.
        const OSErr closed = written.Close();
        if (error == 0)
            error = closed;
    }
    if (error == 0 && replacing)
        error = written.Exchange(target);
    // No partial file is left behind.
    if (error != 0)
        written.DeleteFile();
}

void CNicknameParser::DeleteNicknameByName(const std::string& name)
{
    // The entry goes first, whether or not a file is found. The lookup here ignores case, while
    // the file name below must match exactly, and the search stops after the first such file.
    RemoveNickname(name);
    for (const auto& reference : GetActiveNicknameFiles())
        if (CwFile(reference).GetName() == name + ".zvxml") {
            RemoveNicknameFile(reference);
            return;
        }
}

// Walks the whole set rather than using its find, because the set's order looks at only 255 bytes
// while this compares full names.
CNickname* CNicknameParser::GetNickname(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (CNickname* nickname : m_nicknames)
        if (SameIgnoringCase(nickname->GetName(), name))
            return nickname;
    return nullptr;
}

// Finds the longest nickname that the text begins with, counted from start. With "Me" and "MeO" in
// the dictionary, "MeOH" gives "MeO". With upperCase both sides are folded first; otherwise case
// must agree.
CNickname* CNicknameParser::GetLongestMatchingNickname(const std::string& text, bool upperCase, unsigned long start)
{
    // A start at or past the end gives an empty key, which no name can match, instead of the
    // exception substr would throw for a start past the end.
    std::string key = start < text.size() ? text.substr(start) : std::string();
    if (upperCase)
        key = Upper(key);
    if (const auto cached = m_cache.find(key); cached != m_cache.end())
        return cached->second;
    CNickname* best = nullptr;
    std::size_t bestLength = 0;
    for (CNickname* nickname : m_nicknames) {
        const std::string name = upperCase ? Upper(nickname->GetName()) : nickname->GetName();
        if (name.size() <= key.size() && name.size() > bestLength && key.compare(0, name.size(), name) == 0) {
            best = nickname;
            bestLength = name.size();
        }
    }
    // A miss is stored too, as null, so a text without a match is not searched for again until the
    // dictionary changes.
    m_cache[key] = best;
    return best;
}

// Takes ownership of the nickname and deletes an entry of the same name, so pointers to that older
// entry must not be kept across this call. Adding an entry that is already in the set changes
// nothing but the cache.
void CNicknameParser::AddNickname(CNickname* nickname)
{
    if (nickname == nullptr)
        return;
    if (CNickname* same = GetNickname(nickname->GetName()); same != nullptr && same != nickname) {
        m_nicknames.erase(same);
        delete same;
    }
    // Names alike in their first 255 bytes are one entry of the set: the newcomer wins.
    if (const auto alike = m_nicknames.find(nickname); alike != m_nicknames.end() && *alike != nickname) {
        CNickname* old = *alike;
        m_nicknames.erase(alike);
        delete old;
    }
    m_nicknames.insert(nickname);
    // Cached answers may point to an entry just deleted, and the new name may be a longer match
    // for a text already looked up.
    m_cache.clear();
}

void CNicknameParser::RemoveNickname(const std::string& name)
{
    if (CNickname* found = GetNickname(name))
        RemoveNickname(found);
}

void CNicknameParser::RemoveNickname(CNickname* nickname)
{
    if (nickname == nullptr)
        return;
    // Erasing has to come before the delete, since the set finds the entry by reading its name.
    m_nicknames.erase(nickname);
    m_cache.clear();
    delete nickname;
}

void CNicknameParser::ClearNicknames()
{
    while (!m_nicknames.empty()) {
        CNickname* first = *m_nicknames.begin();
        m_nicknames.erase(m_nicknames.begin());
        delete first;
    }
    m_cache.clear();
}

// The page belongs to the scratch document, which is made on demand, so the pointer is good only
// until CloseTempDocument. Closing after each use gives the next structure a fresh page.
Page* CNicknameParser::GetTempPage()
{
    if (m_scratch == nullptr)
        m_scratch = Document::CreateTemporaryDocument(nullptr);
    return m_scratch->GetMainPage();
}

void CNicknameParser::CloseTempDocument() { m_scratch.reset(); }

// ---- free functions ----

ZVXDocument* LoadZVXMLData(CwFile* file)
{
    // The caller owns the document returned. Null stands for no file, a failed read, an
    // unrecognised format or a root that is not a document.
    if (file == nullptr)
        return nullptr;
    std::string bytes;
    try {
        if (ReadFileBuffer(file, bytes) != 0)
            return nullptr;
        std::istringstream in(bytes);
        std::unique_ptr<ZVXObject> result;
        if (ffReadAnyFile(&in, kNicknameMime, {kNicknameMime}, result, 0, nullptr).empty())
            return nullptr;
        if (auto* doc = dynamic_cast<ZVXDocument*>(result.get())) {
            // Ownership is let go only once the type is known to be right; any other object is
            // deleted by the unique_ptr on return.
            result.release();
            return doc;
        }
    } catch (const std::exception&) {
        compat::LogCurrentError("reading a nickname document");
    }
    return nullptr;
}

// Enters names only for nicknames new to the dictionary, leaving their structures to be read when
// first needed.
void Nicknames_loadNicknames() { CNicknameParser::GetInstance()->LoadNicknamesFromFolder(true); }

CNickname* Nicknames_GetLongestMatchingNickname(const std::string& text, bool upperCase, unsigned long start)
{
    return CNicknameParser::GetInstance()->GetLongestMatchingNickname(text, upperCase, start);
}

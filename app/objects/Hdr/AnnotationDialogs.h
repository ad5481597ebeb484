#pragma once
// Seeing and editing the keyword annotations of one object or of the document's page: the
// Annotate dialog with its keyword list and the small dialog that adds a keyword. The dialog works
// on a copy; OK writes every keyword back, while a confirmed deletion acts at once.

#include "CommandStash.h"
#include "CwModal.h"

#include <map>
#include <set>
#include <string>

class Page;
class ZVObject;
class ZvSelection;

inline constexpr short kAnnotateDialogID = 328;
inline constexpr short kAddAnnotationDialogID = 329;

inline constexpr CommandNumber kCmdShowAnnotationDialog = 246;
inline constexpr CommandNumber kCmdShowDocumentAnnotations = 32;

enum AnnotateTarget { kAnnotateDocument = 1, kAnnotateObject = 2 };

class AnnotateDialog : public CwModal {
public:
    AnnotateDialog(const ZvSelection& selection, AnnotateTarget target);
    ~AnnotateDialog() override;

    void OnInitDialog() override;
    void OnItemHit(int item) override;

    // Null: the page's annotations are edited.
    ZVObject* GetObject() const { return m_object; }
    const std::map<std::string, std::string>& Entries() const { return m_entries; }
    static const std::set<std::string>& DefaultKeywords() { return m_defaultKeywords; }

    // The object a selection annotates: its one object, else its one group-like object, else the
    // outermost of several; null when none fits.
    static ZVObject* ChooseObject(const ZvSelection& selection);
    // "Annotate" and the object's kind.
    static std::string TitleFor(const ZVObject* object);

private:
    void DisplayKeyword(const std::string& keyword);
    void ChangeKeyword();
    void AddKeyword();
    void DeleteKeyword();
    void Save();
    std::string KeywordOfRow(int row);
    const std::string& StoredContent(const std::string& keyword) const;

    static std::set<std::string> m_defaultKeywords;

    const ZvSelection& m_selection;
    Page* m_page;
    int m_currentIndex = 0;
    int m_previousIndex = 0;
    std::string m_content;
    std::map<std::string, std::string> m_entries;
    AnnotateTarget m_target;
    ZVObject* m_object = nullptr;
};

class AddAnnotationDialog : public CwModal {
public:
    AddAnnotationDialog();
    void OnInitDialog() override;
    void OnTimer(const LongPoint& mouse) override;
};

// Run the Annotate dialog for the selected object or for the document; nothing for a document
// that may not be changed.
short AnnotateMenu(const ZvSelection& selection);
short AnnotateDocumentMenu(const ZvSelection& selection);
void RegisterAnnotationCommands();

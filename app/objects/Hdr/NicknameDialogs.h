#pragma once
// The nickname dialogs: the list (browse, preview, paste, delete), the chooser (pick one name),
// the name dialog (name a nickname being defined) and the modify dialog (place a new attachment
// point on a residue's structure). Each runs application-modal for one run. Main thread only.

#include "CwModal.h"
#include "Document.h"

#include "qkRectTemplate.h"

#include <optional>
#include <string>
#include <vector>

class Page;
class ZVAtom;

inline constexpr short kNicknamesListDialogID = 344;
inline constexpr short kNicknameChooserDialogID = 345;
inline constexpr short kNicknameNameDialogID = 346;
inline constexpr short kNicknameModifyDialogID = 347;
// A name already defined (stop; button 2 asks again), deleting a nickname (caution, ^0 the name),
// a name with no ASCII letter left (note).
inline constexpr short kNicknameExistsAlert = 655;
inline constexpr short kNicknameDeleteAlert = 656;
inline constexpr short kNicknameEmptyNameAlert = 660;

// The list's modes; the list behaves the same in each.
enum ZVNicknameDialogMode { kNicknameDialogBrowse = 2000 };

// The picture of a nickname's structure: its size in screen units (each side at most 490) and the
// page rendered as PDF.
struct NicknamePreview {
    double width = 0;
    double height = 0;
    std::string pdf;
};

class NicknamesPicker : public CwModal {
public:
    // The list, or with chooser the chooser (its OK item picks).
    explicit NicknamesPicker(bool chooser);

    // The names of the dictionary in its order, made once; names that give no text are left out.
    const std::vector<std::string>& NicknameLabels();
    // The first row until the user chooses; -1 with no names.
    int SelectedIndex();
    // Empty with nothing selected.
    std::string SelectedNickname();
    bool IsSomethingSelected() { return SelectedIndex() >= 0; }
    // Chooses a row (-1 none) and drops the cached preview.
    void SetSelectedNicknameIndex(int index);
    // The selected nickname's picture, made once per selection; none when its structure cannot
    // be had.
    const std::optional<NicknamePreview>& Preview();
    // The name onto the clipboard, pasted into the front document; a caption that results becomes
    // an atom's label, so that the name reads as the nickname.
    void PasteNickname();
    // Asks first; the nickname leaves the dictionary and its folder, and labels re-read.
    void DeleteNickname();
    bool IsChooser() const { return m_chooser; }

    void OnInitDialog() override;
    void OnItemHit(int item) override;
    void OnMouseDblClick(const LongPoint& point) override;
    void DoItemDrawProc(int item, CwPortBase& port) override;

    static constexpr int kListItemInList = 5;
    static constexpr int kPreviewItemInList = 6;
    static constexpr int kPasteItem = 3;
    static constexpr int kDeleteItem = 4;
    static constexpr int kListItemInChooser = 3;
    static constexpr int kPreviewItemInChooser = 4;

private:
    int ListItem() const { return m_chooser ? kListItemInChooser : kListItemInList; }
    int PreviewItem() const { return m_chooser ? kPreviewItemInChooser : kPreviewItemInList; }
    void FillList();
    std::optional<NicknamePreview> CreateImage();

    bool m_chooser;
    bool m_labelsMade = false;
    std::vector<std::string> m_labels;
    std::optional<int> m_selected;
    bool m_previewMade = false;
    std::optional<NicknamePreview> m_preview;
};

// One character of a formula with its style: font family 21, 12 points, black, the face byte.
struct FormulaRun {
    std::string text;
    short font = 21;
    double size = 0;  // document units
    unsigned char face = 0;
};

// One run per byte of faces, each over the character at the same place; none for an empty text.
std::optional<std::vector<FormulaRun>> GetFormulaAsAttributedString(const std::string& text,
                                                                    const std::vector<unsigned char>& faces);

class NicknameNameDialog : public CwModal {
public:
    static constexpr int kNameItem = 3;
    static constexpr int kFormulaItem = 5;

    NicknameNameDialog(const std::string& formula, const std::vector<unsigned char>& faces);

    // The accepted name: ASCII only, never empty.
    const std::string& GetName() const { return m_name; }
    const std::optional<std::vector<FormulaRun>>& GetFormula() const { return m_formula; }

    void OnInitDialog() override;
    bool IsInputCorrect(bool withMessages) override;

private:
    std::optional<std::vector<FormulaRun>> m_formula;
    std::string m_formulaText;
    std::string m_name;
};

class NicknamesModifyDialog : public CwModal {
public:
    static constexpr int kUndoItem = 3;
    static constexpr int kViewItem = 4;

    // editMode is 2 with a label text, else 1.
    explicit NicknamesModifyDialog(const std::string& label);

    // A new scratch document showing the atom's nickname expanded; the previous one is closed.
    void SetupAroundAtom(ZVAtom* atom);
    // A double click at a point of the scratch page: a tentative attachment point at the atom
    // there (an earlier one is undone first). True: handled.
    bool HandleDoubleClick(const qk::PointTemplate3D<double>& point);
    // The attachment points of the original atom's label, refreshed while it has a parser.
    int GetNumConnections();
    bool GetModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // Back to the structure as it was.
    void DoUndo();
    Document* GetScratchDocument() const { return m_document.get(); }
    int GetEditMode() const { return m_editMode; }

    void OnItemHit(int item) override;
    void OnMouseDblClick(const LongPoint& point) override;
    void DoItemDrawProc(int item, CwPortBase& port) override;

private:
    // The scratch page fitted into the view item: page point = origin + window point / zoom.
    struct Fit {
        double zoom = 1;
        qk::PointTemplate3D<double> origin;
    };
    Fit ZoomToFit();

    Page* m_originalPage = nullptr;
    ZVAtom* m_originalAtom = nullptr;
    TemporaryDocument m_document;
    int m_connections = 0;
    int m_editMode;
    std::string m_label;
    bool m_modified = false;
};

// The list; the picked name, or empty. The mode is not used.
std::string Nicknames_openNicknamesDialog(ZVNicknameDialogMode mode);
// The chooser; the picked name, or empty.
std::string Nicknames_chooseNickname();
// The name dialog showing the formula; the accepted name, or empty when cancelled.
std::string Nicknames_GetNameForFormula(const std::string& formula, const std::vector<unsigned char>& faces);
// The modify dialog on the residue atom: 1 when the user pressed OK, 2 when cancelled.
int Nicknames_openNicknamesEditorDialog(ZVAtom* atom, const std::string& label);

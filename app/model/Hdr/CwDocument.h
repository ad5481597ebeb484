#pragma once
// The platform-neutral half of an open document: its name and comment, window and drawing port,
// files, print record, printer scale and margins, times, modified state, undo bookkeeping state
// and the pixel areas to redraw. What the shell and the window layer do with them is reached
// through their service slots.

#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class CwDocument;
class CwFile;
class CwPortBase;
class CwPrint;
class Document;
class SavedUndoRecord;
struct UndoStacks;
namespace compat {
class Window;
}

// How a document is opened: 0 normal, 1 behind the other windows, 2 without showing a window,
// 3 view-only.
enum DocViewType : int {
    kDocViewNormal = 0,
    kDocViewBehind = 1,
    kDocViewHidden = 2,
    kDocViewOnly = 3,
};

// Window kinds of documents.
inline constexpr short kDocumentWindowKind = 11;
inline constexpr short kInvisibleDocumentKind = 12;
inline constexpr short kOtherOffscreenKind = 16;

// The platform's per-document state: write protection (file locks are the file's own).
class CwDocumentImpl {
public:
    explicit CwDocumentImpl(CwDocument& document)
        : m_document(document)
    {
    }
    CwDocument& GetDocument() const { return m_document; }
    bool IsWriteProtected() const { return m_writeProtected; }
    void SetWriteProtected(bool on) { m_writeProtected = on; }

private:
    CwDocument& m_document;
    bool m_writeProtected = false;
};

class CwDocument {
public:
    explicit CwDocument(int viewType = kDocViewNormal);
    CwDocument(const CwDocument&) = delete;
    CwDocument& operator=(const CwDocument&) = delete;
    // Deletes the port, the files (without touching the disk) and the print record.
    virtual ~CwDocument();

    // ---- modified state ----

    bool IsModified() const { return m_modified; }
    // Stores the flag when it differs; returns the argument.
    virtual bool SetModifiedFlag(bool modified);
    // Unless modification is suppressed: the modification time is now; a document that was not
    // modified gets the clean time too and the modified flag, and its title is redone.
    virtual void SetModified();
    // Clears the flag (retitling), closes an open current file and sets the clean time.
    void ClearModified();
    bool IsModificationSuppressed() const { return m_suppressModification; }
    void SetModificationSuppressed(bool suppressed) { m_suppressModification = suppressed; }
    // Marks the window as changed: without a close-box mark the title carries " *".
    virtual void ModifiedWindow();
    // Marks the document modified and adds the pixel rectangle to its areas to redraw.
    virtual void ModifiedRect(const qk::RectTemplate<long>& rect);
    // Disposes of the document's offscreen port.
    virtual void DisposeOffscreen();

    // ---- name, comment and title ----

    const std::string& GetName() const { return m_name; }
    // Stores a non-empty name and retitles the window (" *" while modified); the document list
    // is republished when the name or the window title changed.
    void SetName(const std::string& name);
    // The document (and its window's title) takes the file's name; without a file the current
    // name is set again. Nothing for a document without a window.
    void SetNameFromFile(const CwFile* file);
    const std::string& GetComment() const { return m_comment; }
    void SetComment(const std::string& comment) { m_comment = comment; }
    // Asks for the comment; -128 when the user cancels (the comment stays).
    std::int16_t AskForComment();

    // ---- window and ports ----

    // The stored window, else the port's; null when there is none.
    compat::Window* GetWindow() const;
    // Windows belong to the window registry: the document only points at one.
    void SetWindow(compat::Window* window) { m_window = window; }
    CwPortBase* GetPort() const { return m_port; }
    // Deletes the old port and keeps the new one (nothing when unchanged).
    virtual void SetPort(CwPortBase* port);
    // Forgets the port without deleting it.
    void ClearPort() { m_port = nullptr; }
    CwPortBase* GetOffscreenWorld() const { return m_offscreenPort; }
    void SetOffscreenWorld(CwPortBase* port) { m_offscreenPort = port; }
    bool OffscreenAllocated() const { return m_offscreenPort != nullptr; }
    // A port exists and its window kind is 12.
    bool HasInvisiblePortKind() const;
    bool IsResponsibleForDrawingEnvironment() const { return m_responsible; }
    void SetResponsibilityForDrawingEnvironment(bool responsible) { m_responsible = responsible; }
    bool IsViewOnly() const { return m_viewOnly; }
    virtual void SetViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }

    // ---- the document list ----

    // The document is in gDocumentList.
    bool Exists() const;
    // False for null; true for a document that does not own its drawing environment; else
    // whether its window exists and is visible.
    static bool SIsDocumentVisible(const CwDocument* document);
    static bool SDocumentHasAWindow(const CwDocument* document);
    // True only when the document has a window and it is the given one.
    static bool SIsDocumentAssociatedWithWindow(const CwDocument* document, const compat::Window* window);
    // Window services of a document; each does nothing (or answers false, empty or 0) without a
    // document or a window.
    static std::string SGetUserVisibleTitle(const CwDocument* document);
    static void SShowDocumentsWindow(const CwDocument* document);
    static void SHideDocumentsWindow(const CwDocument* document);
    static int SCloseDocumentsWindow(const CwDocument* document);
    // Moves without bringing the window to the front.
    static void SMoveDocumentWindowToLocation(const CwDocument* document, std::int16_t h, std::int16_t v);
    static void SSetDocumentWindowsSize(const CwDocument* document, std::int16_t width, std::int16_t height);
    // Brings the window to the front unless the port's kind is 0 or 12.
    void SelectWindow() const;

    // ---- files ----

    CwFile* GetCurFile() const { return m_curFile.get(); }
    // Replaces the current file (closing the old one); without a file the parent type becomes 1
    // with a stationery file, else 0; with one the document takes the file's name.
    void SetCurFile(std::unique_ptr<CwFile> file);
    // A copy of the file becomes the current file (the current file itself only retitles).
    void SetCurFile(const CwFile& file);
    CwFile* GetStationeryFile() const { return m_stationeryFile.get(); }
    void SetStationeryFile(std::unique_ptr<CwFile> file);
    CwFile* GetAutosaveFile() const { return m_autosaveFile.get(); }
    void SetAutosaveFile(std::unique_ptr<CwFile> file);
    std::uint32_t GetFileType() const { return m_fileType; }
    void SetFileType(std::uint32_t type) { m_fileType = type; }
    // The stored parent type when nonzero, else 2 with a current file, 1 with a stationery
    // file, else 0.
    int GetParentType() const;
    void SetParentType(int type) { m_parentType = type; }
    bool IsDetached() const { return m_detached; }
    void SetDetached(bool detached) { m_detached = detached; }
    bool GetSaveOnClose() const { return m_saveOnClose; }
    void SetSaveOnClose(bool save) { m_saveOnClose = save; }
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

    // ---- tying the document to its file (DocumentFiles.cpp) ----

    // How SetWritable reports a status: ErrCheck's form.
    using ReportFunction = bool (*)(short kind, short code, Document* document);
    // A new untitled name from the numbered pattern string (every caller passes 13): "#" takes
    // the window counter, "^" the source file's name without its known prefix and extension.
    void Untitled(std::int16_t patternId);
    // Makes the document untitled and keeps alert string 559 (^0 the file's name, ^1 the status)
    // as the one-string error; 941.
    std::int16_t ReportDisappearingFile(const CwFile* file, std::int16_t status);
    // Opens the document's own file for writing, or frees the document from a file that is gone
    // or (when the user agrees) cannot be written; 0 when the document may be changed.
    std::int16_t SetWritable(ReportFunction report);
    // Not view-only, and SetWritable with ErrCheck answers 0.
    bool Writable() const;

    // ---- printing ----

    CwPrint* GetPrintRecord() const { return m_printRecord.get(); }
    void SetPrintRecord(std::unique_ptr<CwPrint> record);
    // Printer units per document unit.
    double GetPrinterScaleValue() const { return m_printerScale; }
    void SetPrinterScaleValue(double scale) { m_printerScale = scale; }
    // Top, left, bottom, right in document units.
    const qk::RectTemplate<double>& GetPrintMargins() const { return m_margins; }
    void SetPrintMargins(const qk::RectTemplate<double>& margins) { m_margins = margins; }

    // ---- times and identity ----

    // Seconds of absolute time; NaN when unset.
    double GetCleanTime() const { return m_cleanTime; }
    void SetCleanTime(double time) { m_cleanTime = time; }
    double GetModificationTime() const { return m_modificationTime; }
    void SetModificationTime(double time) { m_modificationTime = time; }
    // Unique per document for the life of the process.
    std::int32_t GetRefCon() const { return m_refCon; }

    // ---- areas to redraw ----

    const qk::RectTemplate<long>& GetChangedArea() const { return m_changedArea; }
    void SetChangedArea(const qk::RectTemplate<long>& rect) { m_changedArea = rect; }
    const qk::RectTemplate<long>& GetOffscreenChangedArea() const { return m_offscreenChangedArea; }
    void SetOffscreenChangedArea(const qk::RectTemplate<long>& rect) { m_offscreenChangedArea = rect; }

    // ---- undo bookkeeping ----

    // Undo recording is suspended while the count is above 0 (UndoDisabler raises it).
    std::int32_t GetUndoDisableCount() const { return m_undoDisableCount; }
    void RaiseUndoDisableCount() { ++m_undoDisableCount; }
    void LowerUndoDisableCount() { --m_undoDisableCount; }
    bool IsUndoDisabled() const { return m_undoDisableCount > 0; }
    // Raised while an undo record is replayed.
    bool IsReplayingUndo() const { return m_replaying; }
    void SetReplayingUndo(bool replaying) { m_replaying = replaying; }
    // The undo-label id of the record being built, else of the newest record; 200 when there
    // is nothing to undo.
    std::int32_t UndoLabel() const;
    // Names the record being built (opening one when none is open); nothing while recording is
    // suspended. A command calls it before its first change.
    void SetUndoLabel(std::int32_t label);
    // The union of the pixel areas reported while an undo record is replayed.
    const qk::RectTemplate<long>& GetUndoArea() const { return m_undoArea; }
    void AddToUndoArea(const qk::RectTemplate<long>& rect);
    void ClearUndoArea() { m_undoArea = {}; }

    // ---- undo and redo stacks (DocumentUndo.cpp) ----

    // A record is open or the undo stack is not empty.
    bool UndoEnabled() const;
    bool RedoEnabled() const;
    // The label of the newest redo record, 200 when there is none.
    std::int32_t RedoLabel() const;
    // The record being built, or null.
    SavedUndoRecord* GetUndoRecord() const;
    // Close the open record (when there is one and it has steps) onto the stack.
    void PushUndoStack();
    void PushRedoStack();
    // The newest record, taken off its stack; null when the stack is empty.
    std::unique_ptr<SavedUndoRecord> PopUndoStack();
    std::unique_ptr<SavedUndoRecord> PopRedoStack();
    // Closes the open record onto the undo stack, unless recording is suspended or a record is
    // being replayed. Commands call it when they finish.
    void EndRecordUndo();
    // Frees the open record without reverting what its steps describe.
    void CancelSavedUndo();
    void ClearRedoStack();
    // Frees the open record and every undo and redo record.
    void ClearUndoStack();
    // While a document autosaves its history is put aside (the document shows none) and put back
    // afterwards; what was recorded meanwhile is dropped.
    void SetUndoStacksAside();
    void RestoreUndoStacks();
    // A new open record (the redo stack is emptied); nothing while recording is suspended.
    virtual void StartNewUndo() = 0;
    // Closes the open record and hands it over; null (the record stays open) while a record is
    // replayed.
    virtual std::unique_ptr<SavedUndoRecord> NewSavedUndoHandle() = 0;
    // A record taken off a stack becomes the open record again before it is replayed.
    virtual void InstallSavedUndo(std::unique_ptr<SavedUndoRecord> record) = 0;

    CwDocumentImpl& GetImpl() const { return *m_impl; }

    // ---- the offscreen port (each does nothing without one) ----

    // Sets the offscreen port's colours to the document's and erases the rectangle.
    void PrepareCleanOffscreen(const qk::RectTemplate<long>& rect);
    void SetOffscreenClipRect(const qk::RectTemplate<long>& rect);
    void ClipToAllOffscreen();
    // The offscreen port's rectangle, all zero without one.
    qk::RectTemplate<long> GetOffscreenRect() const;

    // ---- the offscreen map: the image the document draws before copying it to the window ----

    // The rectangle the image should cover (current coordinates); none here.
    virtual qk::RectTemplate<long> GetOffscreenMapRect() const { return {}; }
    const qk::RectTemplate<long>& GetStoredOffscreenMapRect() const { return m_offscreenMapRect; }
    // A port exists and no invalid area is pending.
    bool OffscreenValid();
    // Replaces the offscreen port when the wanted rectangle moved or changed size, makes one when
    // there is none and `allocate` is set; false without one. The port takes the colours of the
    // document's port.
    bool UpdateOffscreen(bool allocate);
    // UpdateOffscreen(true), then the image's clip is removed.
    bool SetOffScreenPort();

    // ---- hooks of other platforms: nothing here ----

    void DeleteThis() { }
    void RevokeOLEAndReregister() { }

protected:
    // Keeps a port without taking it over (for doubles that pass a token along).
    void StorePort(CwPortBase* port) { m_port = port; }
    // Deletes the autosave file from disk, then forgets it.
    void DeleteAutosaveFile();

private:
    // The title of the window from the name, with " *" while modified.
    void Retitle();

protected:
    UndoStacks& Undo() const { return *m_undo; }

private:
    bool m_modified = false;
    std::string m_name;
    std::string m_comment;
    std::unique_ptr<CwDocumentImpl> m_impl;
    compat::Window* m_window = nullptr;
    bool m_suppressModification = false;
    bool m_detached = false;
    bool m_saveOnClose = false;
    bool m_locked = false;
    int m_parentType = 0;
    double m_printerScale = 1.0;
    qk::RectTemplate<double> m_margins;
    std::unique_ptr<CwFile> m_stationeryFile;
    std::unique_ptr<CwFile> m_curFile;
    std::unique_ptr<CwFile> m_autosaveFile;
    std::uint32_t m_fileType = 0;
    std::unique_ptr<CwPrint> m_printRecord;
    double m_cleanTime;
    double m_modificationTime;
    std::int32_t m_refCon;
    qk::RectTemplate<long> m_changedArea;
    qk::RectTemplate<long> m_offscreenChangedArea;
    bool m_viewOnly;
    CwPortBase* m_port = nullptr;
    CwPortBase* m_offscreenPort = nullptr;
    qk::RectTemplate<long> m_offscreenMapRect;
    bool m_replaying = false;
    std::int32_t m_undoDisableCount = 0;
    bool m_responsible = true;
    std::unique_ptr<UndoStacks> m_undo;
    qk::RectTemplate<long> m_undoArea;
};

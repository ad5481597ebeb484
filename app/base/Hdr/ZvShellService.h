#pragma once
// Application shell: the menus, the document's modified state and its areas to redraw.

#include "ZvServices.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <string>

class CwDocument;
class CwFile;
class Document;
class ZVAtom;

// The window placement a document read hands to the shell: screen pixels.
struct WindowInfo {
    bool positionGiven = false;
    bool zoomed = false;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

class ZvShellService {
public:
    static constexpr const char* kName = "application shell";
    virtual ~ZvShellService() = default;

    // The menus need an update before they are next shown.
    virtual void App_InvalMenus() { throw MissingService(kName, "App_InvalMenus"); }
    // CwDocument::ModifiedRect: marks the document modified and adds the pixel rectangle to its
    // areas to redraw.
    virtual void ModifiedRect(CwDocument&, const qk::RectTemplate<long>&)
    {
        throw MissingService(kName, "CwDocument::ModifiedRect");
    }
    // UpdateDocWindow: after a document read, recomputes the page rectangle, places and sizes the
    // window from the record when its position is given, and redraws; a status.
    virtual std::int16_t UpdateDocWindow(Document&, const WindowInfo&)
    {
        throw MissingService(kName, "UpdateDocWindow");
    }

    // ReadZelvaneFolderTextFile: reads the items-folder text file of the id when its
    // modification time differs from the one kept (always with force), and then keeps the new
    // time; read tells whether it read. Returns the file error code, 0 when all went well.
    virtual std::int16_t ReadZelvaneFolderTextFile(int, std::string&, double&, bool, bool& read)
    {
        read = false;
        throw MissingService(kName, "ReadZelvaneFolderTextFile");
    }
    // DisplayFileError: shows the error of an items-folder file (its id) at a line (from 1) with
    // the line's text.
    virtual void DisplayFileError(int, int, const std::string&) { throw MissingService(kName, "DisplayFileError"); }
    // ErrToString: the message text of an error code.
    virtual std::string ErrToString(int) { throw MissingService(kName, "ErrToString"); }
    // AskToSaveDocument: asks whether to save the modified document before it closes, with the
    // alert of the id; the answer 2 cancel, 6 save, 7 don't save.
    virtual int AskToSaveDocument(Document&, int) { throw MissingService(kName, "AskToSaveDocument"); }
    // Document::SaveCurrent: saves in place or through the save panel (close when done,
    // autosave, the command code; 16 continues a quit); 0, -128 or an error.
    virtual std::int16_t SaveCurrent(Document&, bool, bool, std::uint32_t)
    {
        throw MissingService(kName, "Document::SaveCurrent");
    }
    // The safe-save steps that the writers of documents take (a status each): the file becomes
    // the document's current file before a native save (as stationery or not); the file is opened
    // for writing, redirected to a temporary file beside a target that exists; a native save is
    // finished (status so far, as stationery, locked); the temporary file replaces the target, or
    // is deleted when the status is not 0.
    virtual std::int16_t PrepareWritingFile(Document&, CwFile&, bool)
    {
        throw MissingService(kName, "PrepareWritingFile");
    }
    virtual std::int16_t SafeOpen(Document&, CwFile&) { throw MissingService(kName, "SafeOpen"); }
    virtual std::int16_t DoneWritingFile(Document&, CwFile*, std::int16_t, bool, bool)
    {
        throw MissingService(kName, "DoneWritingFile");
    }
    virtual std::int16_t ExchangeTempFile(std::int16_t, CwFile&) { throw MissingService(kName, "ExchangeTempFile"); }
    // IsGreetingWindowUp: the greeting window is showing; none is while no shell shows one.
    virtual bool IsGreetingWindowUp() { return false; }
    // MRU_AddItem: the file goes to the head of the recent files.
    virtual void MRU_AddItem(const CwFile&) { throw MissingService(kName, "MRU_AddItem"); }
    // MRUDisabler: while set, MRU_AddItem adds nothing.
    virtual void SetMRUDisabled(bool) { throw MissingService(kName, "MRUDisabler"); }
    // App_CheckOpenDocuments: brings what the open documents show up to date after an edit.
    virtual void App_CheckOpenDocuments(Document&, bool) { throw MissingService(kName, "App_CheckOpenDocuments"); }
    // DoRevertAlert: asks (document-modal) whether to go back to the saved file and, on item 1,
    // reverts the document; the item chosen.
    virtual std::int16_t DoRevertAlert(Document&) { throw MissingService(kName, "DoRevertAlert"); }
    // MyCheckFCBs: documents whose files were renamed or moved while open follow them (the idle
    // pass of the documents runs it first).
    virtual void MyCheckFCBs() { throw MissingService(kName, "MyCheckFCBs"); }
    // DoGetParams and GetSettingsForMenuItem: the settings of a style sheet chosen in the open
    // dialog (commands 272 and 274) or named by a menu item (other numbers) are applied to the
    // document's objects and (flag) to the document; a status (0 while the dialog is up).
    virtual std::int16_t DoGetParams(Document&, bool /*toObjects*/, bool /*toDocument*/, std::uint32_t /*command*/)
    {
        throw MissingService(kName, "DoGetParams");
    }
    // DoOpen: the open dialog, then the chosen files open as documents, or with insert set go
    // into the target document; a status.
    virtual std::int16_t DoOpen(Document* /*target*/, bool /*insert*/) { throw MissingService(kName, "DoOpen"); }
    // SaveDocumentChemicalProperties: the document's chemical property report through the save
    // panel; a status.
    virtual std::int16_t SaveDocumentChemicalProperties(Document&)
    {
        throw MissingService(kName, "SaveDocumentChemicalProperties");
    }
    // BuildSamplesMenu, BuildScriptsMenu: the samples and scripts lists made from the special
    // folders (the GUI set-up asks for them before it loads the description).
    virtual void BuildSamplesMenu() { throw MissingService(kName, "BuildSamplesMenu"); }
    virtual void BuildScriptsMenu() { throw MissingService(kName, "BuildScriptsMenu"); }
    // App_SetMenus: the menu titles and lists brought up to date for the document (or none), with
    // the flag also the enabling pass over the menu bar.
    virtual void App_SetMenus(Document*, bool) { throw MissingService(kName, "App_SetMenus"); }
    // Hotkey_SetAtomLabel: the atom's label becomes the text (an element symbol gets its
    // hydrogens); the text tool with an element chosen sets labels this way.
    virtual std::int16_t SetAtomLabelText(ZVAtom&, const std::string&)
    {
        throw MissingService(kName, "Hotkey_SetAtomLabel");
    }
};

#pragma once
// The base of undo steps, and the scoped switch that suspends undo recording.
//
// Every change to a drawing builds a step that captures the state before the change and hands
// it to the object's UndoByObject, which forwards it to the top-most parent or to the document.
// A step's Perform puts its state back through the objects' ordinary operations, which record
// the inverse step themselves; a step whose operations record nothing hands its inverse over
// with UndoCommand::UndoByObject.

#include <cstdint>
#include <memory>

class CwDocument;
class Document;
class ZVObject;

class UndoCommand {
public:
    UndoCommand(CwDocument* document, std::int32_t label)
        : m_label(label)
        , m_document(document)
    {
    }
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;
    virtual ~UndoCommand() = default;

    virtual void Perform() = 0;
    // A step that adds or deletes a template: its record is replayed on the template shown.
    virtual bool AddsOrDeletesTemplate() const { return false; }

    // The id of the string that names the step in the Undo menu.
    std::int32_t GetLabel() const { return m_label; }
    CwDocument* GetDocument() const { return m_document; }

    // Hands a further step to this step's document when it is a Document; otherwise the step
    // is freed.
    void UndoByObject(std::unique_ptr<UndoCommand> step);

private:
    std::int32_t m_label;
    CwDocument* m_document;
};

// The document of an object's page, or null.
Document* DocumentOf(const ZVObject* object);

// While it lives, undo recording of the document is suspended (a nested count).
class UndoDisabler {
public:
    explicit UndoDisabler(Document* document);
    // The document of the object's page; nothing without one.
    explicit UndoDisabler(ZVObject* object);
    UndoDisabler(const UndoDisabler&) = delete;
    UndoDisabler& operator=(const UndoDisabler&) = delete;
    virtual ~UndoDisabler();

    // Ends the suspension early, once.
    UndoDisabler& EnableUndo();

private:
    Document* m_document;
    bool m_active = true;
};

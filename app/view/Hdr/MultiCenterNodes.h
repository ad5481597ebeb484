#pragma once
// Multi-centre and variable attachments: one substituent joined to a set of atoms at once, or to
// any one of them. The node atom sits at the centroid of the set and carries the node, which lists
// the atoms it stands for. Its page keeps and owns the node; every change of the page's node list
// and of the attachments is undoable.

#include "CMultiCenterNode.h"
#include "CommandStash.h"
#include "UndoCommand.h"
#include "ZVObject.h"

#include <cstdint>
#include <utility>
#include <vector>

class EnableVisitor;
class Page;
class ZVAtom;
class ZvSelection;

enum MultiCenterType : int { kMultiCenterAttachment = 0, kVariableAttachment = 1 };

inline constexpr CommandNumber kAddMultiCenterAttachment = 359;
inline constexpr CommandNumber kAddVariableAttachment = 360;
inline constexpr std::int32_t kUndoLabelAddAttachment = 202;
inline constexpr std::int32_t kUndoLabelAttachmentOnPage = 244;
inline constexpr std::int32_t kUndoLabelRemoveAttachment = 248;
// Alerts: a selected atom is a node already; fewer than two atoms, or atoms of two structures.
inline constexpr std::int16_t kAlertAlreadyANode = 711;
inline constexpr std::int16_t kAlertNeedsAtomsOfOneStructure = 712;

class MultiCenterNode : public CMultiCenterNode {
public:
    // Empty attachment list; goes on the atom's page at once (with undo).
    MultiCenterNode(ZVAtom* atom, MultiCenterType type);
    ~MultiCenterNode() override;

    ZVAtom* GetAtom() const override { return m_atom; }
    bool IsActive() const override;
    bool IsInSameMoleculeAs(const ZVObjectSet<ZVAtom*>& atoms) const override;
    // Everything connected to the first attached atom.
    void GetAtomsInAttachedStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>* stopAtoms) const override;
    void DrawMarker(const ObjectHighlighterBase& highlighter) const override;
    void DrawMarker(CwPortBase*& port) const override;
    void DrawHitBoxes(const ObjectHighlighterBase& highlighter) const override;
    void InvalidateHitBoxes() override;
    // The attached atoms that lie in the attached structure, in the node's order.
    std::vector<ZVAtom*> GetAttachedAtoms() const override;
    bool IsVariable() const override { return m_type == kVariableAttachment; }
    // Detaches the atom (with undo); a node left with one attachment or none deletes its atom.
    void RemoveOneAttachment(ZVAtom* atom) override;
    int GetNodeKind() const override { return m_type; }

    void AddToPage();
    void RemoveFromPage();
    // Appends without undo (making the node, undoing a removal).
    void AppendAttachment(ZVAtom* atom) { m_attached.push_back(atom); }
    const std::vector<ZVAtom*>& GetAttachmentList() const { return m_attached; }

private:
    // The marker's lines and, for a variable attachment, its dot, in document units.
    struct Figure {
        std::vector<std::pair<ZVObject::Point, ZVObject::Point>> lines;
        bool dot = false;
        ZVObject::Rect dotRect;
        double width = 0;
    };
    Figure MarkerFigure() const;

    std::vector<ZVAtom*> m_attached;
    bool m_removable = true;
    ZVAtom* m_atom;
    MultiCenterType m_type;
};

// Undoing an addition takes the node off its page's list; undoing a removal puts it back.
class UndoAttachmentAddOrRemoveFromPage : public UndoCommand {
public:
    UndoAttachmentAddOrRemoveFromPage(Document* document, MultiCenterNode* node, bool wasAdded);
    void Perform() override;

private:
    MultiCenterNode* m_node;
    bool m_wasAdded;
};

// Undoing a removed attachment appends the atom to the node again.
class UndoRemoveOneAttachment : public UndoCommand {
public:
    UndoRemoveOneAttachment(Document* document, MultiCenterNode* node, ZVAtom* atom);
    void Perform() override;

private:
    MultiCenterNode* m_node;
    ZVAtom* m_atom;
};

// 0 when a node can be made from the selected atoms, else the alert that says why.
std::int16_t CanCreateMultiCenterNode(const ZvSelection& selection);
// The two commands (359 a multi-centre, 360 a variable attachment).
std::int16_t CreateMultiCenterNode(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfCanCreateMultiCenterNode(EnableVisitor* visitor);
// The node of a read or pasted atom, on the atom's page, with the atoms attached in order.
CMultiCenterNode* MakeMultiCenterNode(ZVAtom& atom, int kind, const std::vector<ZVAtom*>& attached);

void RegisterMultiCenterCommands();

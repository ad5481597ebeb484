#pragma once
// The enabling pass. Menus, toolbars, palettes and context menus show each command's item
// enabled, disabled or hidden and checked, mixed or unchecked; the items do not know the rules.
// One EnableVisitor walks the items of a pass and asks each item's command: the enable callback
// of the command's handler (cached per callback for the rest of the pass, unless it answers 4 to
// 6) and then its select callback. Callbacks read the visitor's document, page, clicked object
// and click point, and the derived facts it computes at most once per pass.

#include "CommandStash.h"

#include "qkPointTemplate.h"

#include <memory>
#include <set>
#include <vector>

class AuxData;
class Document;
class Page;
class SplineStats;
class ZVChemicalProperty;
class ZVObject;
class ZvSelection;

// What shows a command's state: a menu item, a toolbar button, a status listener.
class Enableable {
public:
    explicit Enableable(CommandNumber command = 0)
        : m_command(command)
    {
    }
    virtual ~Enableable() = default;

    virtual CommandNumber GetCommandID() const { return m_command; }
    // Shows the state; the base does nothing.
    virtual void Enable(EnableStatus) { }
    virtual void Select(SelectionStatus) { }
    // The auxiliary data the GUI description attaches to the command.
    virtual std::shared_ptr<AuxData> GetAuxData() const;

    // The enable index of the command's handler: looked up until one is found, then kept (so an
    // item keeps the index of the handler registered when it was first found); -1 when there is
    // none.
    int GetEnableIndex();

protected:
    void SetCommandID(CommandNumber command) { m_command = command; }

private:
    int m_enableIndex = -1;
    CommandNumber m_command;
};

// Keeps the state it was given (both 0 at first).
class TempEnableable : public Enableable {
public:
    using Enableable::Enableable;
    void Enable(EnableStatus status) override { m_enable = status; }
    void Select(SelectionStatus status) override { m_selection = status; }
    EnableStatus GetEnableStatus() const { return m_enable; }
    SelectionStatus GetSelectionStatus() const { return m_selection; }

private:
    EnableStatus m_enable = 0;
    SelectionStatus m_selection = 0;
};

// The visitor over GUI items (menus, toolbar buttons).
class GUIVisitor {
public:
    virtual ~GUIVisitor() = default;
    // Gives the item its state; true when it is enabled.
    virtual bool VisitEnableable(Enableable* item) = 0;
};

class EnableVisitor : public GUIVisitor {
public:
    using Point = qk::PointTemplate3D<double>;

    // The status cache has one entry per callback registered now; callbacks registered later are
    // absent for this visitor (their commands are hidden).
    EnableVisitor(Document* document, Page* page, ZVObject* clickedObject, const Point& clickPoint = Point());
    ~EnableVisitor() override;
    EnableVisitor(const EnableVisitor&) = delete;
    EnableVisitor& operator=(const EnableVisitor&) = delete;

    // Gives the item its enable and selection status; true when it is enabled (1 or 4).
    bool VisitEnableable(Enableable* item) override;

    // The item's (enable, selection) status: hidden (3, 0) without a handler or listed callback.
    SelectionResult FindStatus(Enableable* item);
    // The select callback's answer, or (status, 0) without one.
    SelectionResult FindSelectionStatus(Enableable* item, EnableStatus status);
    // The status of the callback with that index: from the cache, or asked and mapped (4 to 6
    // become 1 to 3 and are not cached; anything outside 1 to 6 is 3, not cached).
    EnableStatus TestEnableCondition(int index);
    // Lets one callback build on another: null gives 3; a listed callback goes through the cache;
    // an unlisted one is called and its raw answer returned.
    EnableStatus TestCallback(EnableCallback callback);

    // The enable status a visitor gives one command; 0 without a visitor.
    static EnableStatus SGetCommandStatus(EnableVisitor* visitor, CommandNumber command);

    // ---- what callbacks read ----

    // The command being asked (set before its callback runs).
    CommandNumber GetCurrentCommand() const { return m_currentCommand; }
    Document* GetDocument() const { return m_document; }
    Page* GetPage() const { return m_page; }
    ZVObject* GetClickedObject() const { return m_clickedObject; }
    const Point& GetClickPoint() const { return m_clickPoint; }

    // The selection callbacks look at: with the flag and a document, the clicked object while a
    // caption is edited, else the document's lassoed objects; else the clicked object; else the
    // document's, else the page's lassoed objects; else null.
    ZvSelection* GetActiveSelection(bool preferEditedCaption);
    // The chemical properties of every caption and atom label of the active selection.
    const std::set<ZVChemicalProperty*>& GetLabelChemicalProperties();
    // Those and the chemical properties the active selection holds.
    const std::set<ZVChemicalProperty*>& GetChemicalProperties();
    // The style statistics of the curves of the active selection (filled once).
    SplineStats& GetSplineStats();
    // Counts of the active selection's atoms and 3D geometry objects (points, lines, normals,
    // planes); without an active selection the outputs stay -1, 0, 0, 0.
    void GetGeometryData(int& points, int& lines, int& normals, int& planes);
    // Whether the click point lies outside the document's drawing pane (left of its left edge,
    // at or beyond its right edge, above its top, at or below its bottom), in window pixels
    // through the page's scale; false without a document or page.
    bool IsClickingInATemplate();

private:
    CommandNumber m_currentCommand = 0;
    std::vector<int> m_cache;  // per enable index: 0 not asked, else the status 1, 2 or 3
    Document* m_document;
    Page* m_page;
    ZVObject* m_clickedObject;
    Point m_clickPoint;
    std::shared_ptr<ZvSelection> m_clickedSelection;
    bool m_labelPropertiesKnown = false;
    std::set<ZVChemicalProperty*> m_labelProperties;
    bool m_propertiesKnown = false;
    std::set<ZVChemicalProperty*> m_properties;
    std::shared_ptr<SplineStats> m_splineStats;
    bool m_splineStatsPopulated = false;
    int m_points = -1;
    int m_lines = 0;
    int m_normals = 0;
    int m_planes = 0;
};

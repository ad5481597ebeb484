#pragma once
// Page splitters: horizontal lines that cut a page into sections, each carrying the layout
// definition of the section below it. They exist only while the "splitters" preference is on.

#include "CommandStash.h"
#include "Splitter.h"
#include "TrackingHandler.h"
#include "UndoCommand.h"

#include "qkPointTemplate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CwPortBase;
class Document;
class Page;

enum PageDefinition : std::int32_t {
    kPageDefinitionUndefined = 0,
    kPageDefinitionCenter = 1,
    kPageDefinitionTL4 = 2,
    kPageDefinitionIDTerm = 3,
    kPageDefinitionFlushLeft = 4,
    kPageDefinitionFlushRight = 5,
    kPageDefinitionReaction1 = 6,
    kPageDefinitionReaction2 = 7,
    kPageDefinitionMultiColumnTL4 = 8,
    kPageDefinitionMultiColumnNonTL4 = 9,
    kPageDefinitionUserDefined = 10,
};

// Undo labels of splitter edits.
inline constexpr std::int32_t kUndoMoveSplitterLabel = 234;
inline constexpr std::int32_t kUndoRemoveSplitterLabel = 235;
inline constexpr std::int32_t kUndoAddSplitterLabel = 236;

inline constexpr CommandNumber kAddSplitterCommand = 99;

// The display text of a definition; empty for a value outside 0..10.
std::string PageDefinitionToText(PageDefinition definition);

// Adds a splitter below the visible objects of the front document's main page (one undo step).
void CreateSplitter(Document* document);
// With "splitters" on: enabled with a document, else disabled; with it off the item is removed.
EnableStatus EnableIfSplittersAvailable(EnableVisitor* visitor);

// The index of the splitter (never the top one) within tolerance of the point's height, or the
// list's size when none is.
std::size_t HittingSplitter(Page& page, const qk::PointTemplate3D<double>& point);

// A drag of one splitter; it moves, or removes it when dropped below the page.
class SplitterTracker : public TrackingHandler {
public:
    SplitterTracker(const Point& start, Page* page, std::size_t index);
    static std::shared_ptr<TrackingHandlerBase> SCreate(const Point& start, Page* page, std::size_t index);

    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
    virtual void ChangeCursor() { }

    double GetDraggedHeight() const { return m_height; }

private:
    Splitter m_dragged;
    std::vector<Splitter> m_saved;
    double m_height;
};

// The window's tracker: the cursor comes back when the drag ends.
class SplitterTrackerMac : public SplitterTracker {
public:
    using SplitterTracker::SplitterTracker;
    void ChangeCursor() override;
};

// A tracker for a click on a splitter of a writable document, or empty.
std::shared_ptr<TrackingHandlerBase> TrackSplitter(Page* page, const qk::PointTemplate3D<double>& point);

// Puts back the page's splitter list as it was when the step was made.
class UndoSplitters : public UndoCommand {
public:
    UndoSplitters(Page* page, std::int32_t label);
    void Perform() override;
    const std::vector<Splitter>& GetSaved() const { return m_splitters; }

private:
    Document* m_document;
    Page* m_page;
    std::vector<Splitter> m_splitters;
};

// The page's splitters with their labels, drawn after the page's contents.
void DrawSplitters(CwPortBase& port, Page& page);

void RegisterSplitterCommands();

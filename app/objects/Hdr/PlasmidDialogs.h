#pragma once
// The plasmid map's dialogs and commands. Each dialog keeps its own rows (list text to part), so
// that what it does can be driven through its operations with or without a window; the item
// handlers read the items and call them.

#include "CommandStash.h"
#include "CwModal.h"

#include "qkPointTemplate.h"

#include <map>
#include <string>
#include <vector>

class EnableVisitor;
class Page;
class ZvSelection;
class ZVPlasmidMapObject;
class ZVPlasmidMarkerObject;
class ZVPlasmidRegion;

inline constexpr short kBasePairsDialogID = 321;
inline constexpr short kPlasmidMarkerDialogID = 326;
inline constexpr short kPlasmidRegionDialogID = 327;
inline constexpr int kBasePairsItem = 3;
inline constexpr long kMaxBasePairs = 1000000000;

// Asks the number of base pairs of a new map placed at a point.
class PlacePlasmidMapDialog : public CwModal {
public:
    using Point = qk::PointTemplate3D<double>;
    PlacePlasmidMapDialog(Page* page, const Point& point);
    void OnItemChanged(int item) override;
    void OnItemHit(int item) override;
    // What OK does with a number within the limits: places the map and keeps the number.
    ZVPlasmidMapObject* Place(int basePairs);
    int GetBasePairs() const { return m_basePairs; }

private:
    Page* m_page;
    Point m_point;
    int m_basePairs;
};

class SetBasePairsDialog : public CwModal {
public:
    SetBasePairsDialog(Page* page, ZVPlasmidMapObject* map);
    void OnItemHit(int item) override;
    // The smallest N that keeps every region and marker on the ring.
    long GetMinimum() const { return m_minimum; }
    // False, changing nothing, outside the limits.
    bool Apply(int basePairs);

private:
    Page* m_page;
    ZVPlasmidMapObject* m_map;
    int m_basePairs;
    long m_minimum;
};

class AddPlasmidRegionDialog : public CwModal {
public:
    AddPlasmidRegionDialog(Page* page, ZVPlasmidMapObject* map);
    void OnInitDialog() override;
    void OnIdle() override;
    void OnItemHit(int item) override;

    void UpdateRegionList();
    const std::vector<std::string>& Rows() const { return m_rowTexts; }
    ZVPlasmidRegion* RegionOfRow(const std::string& text) const;
    // The buttons' actions on the typed start and end texts.
    ZVPlasmidRegion* Add(const std::string& start, const std::string& end);
    void Change(ZVPlasmidRegion* region, const std::string& start, const std::string& end, bool bracket);
    // The row the fields name in the order typed, or null; Delete removes its region.
    ZVPlasmidRegion* Typed(const std::string& start, const std::string& end) const;
    bool Delete(const std::string& start, const std::string& end);

private:
    Page* m_page;
    ZVPlasmidMapObject* m_map;
    std::string m_range;
    std::string m_start;
    std::string m_end;
    CheckMark m_autoMark;
    std::map<std::string, ZVPlasmidRegion*> m_rows;
    std::vector<std::string> m_rowTexts;
};

class AddPlasmidMarkerDialog : public CwModal {
public:
    AddPlasmidMarkerDialog(Page* page, ZVPlasmidMapObject* map);
    void OnInitDialog() override;
    void OnIdle() override;
    void OnItemHit(int item) override;

    void UpdateMarkerList();
    const std::vector<std::string>& Rows() const { return m_rowTexts; }
    ZVPlasmidMarkerObject* MarkerOfRow(const std::string& text) const;
    static std::string RowText(const ZVPlasmidMarkerObject& marker);
    ZVPlasmidMarkerObject* Add(const std::string& position, const std::string& label);
    void Change(ZVPlasmidMarkerObject* marker, const std::string& position, const std::string& label);
    bool Delete(const std::string& position, const std::string& label);

private:
    Page* m_page;
    ZVPlasmidMapObject* m_map;
    std::string m_position;
    std::string m_label;
    std::map<std::string, ZVPlasmidMarkerObject*> m_rows;
    std::vector<std::string> m_rowTexts;
};

// ---- commands ----

enum : CommandNumber {
    kCmdAddPlasmidRegion = 1792,
    kCmdDeletePlasmidRegion = 1793,
    kCmdAddPlasmidMarker = 1794,
    kCmdDeletePlasmidMarker = 1795,
    kCmdSetPlasmidBasePairs = 1796,
    kCmdShowPlasmidBasePairs = 1797,
};

EnableStatus EnableIfOnePlasmidMapIsEntireSelection(EnableVisitor* visitor);
EnableStatus EnableIfOnePlasmidMapSelectedAndNoSubSelection(EnableVisitor* visitor);
EnableStatus EnableIfOnePlasmidMapSelectedAndSubSelection(EnableVisitor* visitor);
EnableStatus EnableIfOnePlasmidMapSelectedAndPlasmidSubSelection(EnableVisitor* visitor);
EnableStatus EnableIfOnePlasmidMapSelectedAndAndMarkerSubSelection(EnableVisitor* visitor);
SelectionResult SelectIfPlasmidMapShowingBasePairs(EnableVisitor* visitor, CommandNumber id, EnableStatus status);
void ContextPlasmidMapMenu(const ZvSelection& selection, CommandNumber id);
void RegisterPlasmidMapCommands();
// The plasmid map tool's click on empty space.
void PlacePlasmidMap(Page* page, const qk::PointTemplate3D<double>& point);

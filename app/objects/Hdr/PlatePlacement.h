#pragma once
// Placing a plate by a click: a small dialog asks for the number of lanes (item 3, 1 to 25,
// remembered in the preference "tlcLanesDefault" for both plate kinds) and puts a plate of that
// many lanes, each with one item, centred on the click inside the visible part of the page.

#include "CwModal.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

class Page;
class PlateCore;

inline constexpr short kPlacePlateDialogID = 321;
inline constexpr int kPlacePlateLanesItem = 3;

class PlacePlateDialog : public CwModal {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    PlacePlateDialog(Page* page, const Point& point);
    void OnIdle() override;
    void OnItemHit(int item) override;
    // The lane count's text is not empty.
    bool IsInputCorrect(bool alert) override;
    int GetLaneCount() const { return m_lanes; }
    // The plate placed by OK, or null.
    PlateCore* GetPlate() const { return m_plate; }

protected:
    virtual PlateCore* CreatePlate() = 0;
    Page* m_page;

private:
    Point m_point;
    int m_lanes;
    PlateCore* m_plate = nullptr;
};

class PlaceTLCPlateDialog : public PlacePlateDialog {
public:
    PlaceTLCPlateDialog(Page* page, const Point& point);

private:
    PlateCore* CreatePlate() override;
};

class PlaceGEPPlateDialog : public PlacePlateDialog {
public:
    PlaceGEPPlateDialog(Page* page, const Point& point);

private:
    PlateCore* CreatePlate() override;
};

// The first w x h rectangle with the point as a corner (top-left, top-right, bottom-left,
// bottom-right) that lies within the visible rectangle; out is kept when none does.
void FindRectWithinPage(qk::RectTemplate<double>& out, const qk::RectTemplate<double>& visible, int width, int height,
                        const qk::PointTemplate3D<double>& point);
// Puts the plate, fitted to the lane count, centred on the point within the visible rectangle.
void PlacePlate(PlateCore& plate, int lanes, const qk::PointTemplate3D<double>& point,
                const qk::RectTemplate<double>& visible);
// Runs the dialog of the plate kind for the page's document.
void RunPlacePlateDialog(Page& page, const qk::PointTemplate3D<double>& point, bool gel);

#pragma once
// What the two table dialogs decide, apart from their windows: the place-table dialog's rows,
// columns and the rectangle of the new table, and the borders dialog's six preview lines (outer
// top, inner horizontal, outer bottom, outer left, inner vertical, outer right), which fold the
// selected cells' borders together, change by clicks and presets, and are written back on OK.

#include "BorderLineType.h"
#include "ZVObject.h"

#include <array>
#include <string>
#include <vector>

class Page;
class ZVTableObject;
class ZvSelection;

// Widths as the dialogs show and read them: points with two decimals.
std::string TableWidthText(double width);
// False for a text that is not a number of points of 0 or more.
bool ReadTableWidth(const std::string& text, double& width);

class PlaceTableModel {
public:
    static constexpr int kRowsItem = 4;
    static constexpr int kColumnsItem = 7;

    // Rows and columns start from the preferences "tableRowsDefault" and "tableColsDefault".
    PlaceTableModel(Page& page, const ZVObject::Point& point);

    // A value outside 1 to 99 becomes the nearest limit; true when it had to (the alert sound).
    bool OnItemChanged(int item);
    // The rectangle of the new table in the visible area (document units) of the window.
    ZVObject::Rect PlacedRect(const ZVObject::Rect& visible, double lineWidth) const;
    // OK: stores the defaults, makes the table and fits it to the rows and columns asked for.
    ZVTableObject* Place(const ZVObject::Rect& visible);

    int rows;
    int columns;

private:
    Page* m_page;
    ZVObject::Point m_point;
};

// The side of the cell is on the outline of the selected block of cells.
bool IsCellBorderLine(const ZVTableObject& table, const ZvSelection& selection, int cell, int side);

class TableBordersModel {
public:
    enum Line : int { kOuterTop, kInnerHorizontal, kOuterBottom, kOuterLeft, kInnerVertical, kOuterRight };
    static constexpr int kNoBorders = 4;
    static constexpr int kOutline = 5;
    static constexpr int kAllBorders = 6;
    static constexpr int kCustom = 7;

    explicit TableBordersModel(const ZvSelection& selection);

    // The selected tables of the selection.
    const std::vector<ZVTableObject*>& Tables() const { return m_tables; }
    // The six lines folded into one (for the check mark, the width text and the colour bar).
    BorderLineType Overall() const;
    // 0 clear, 1 dashed, 2 mixed.
    int dashedMark = 0;
    std::string widthText;
    int preset = kCustom;
    std::array<BorderLineType, 6> lines;

    // A click in the preview rectangle (window pixels) toggles every line within 14 pixels of it.
    // False, with nothing changed, when the width text cannot be read.
    bool Click(const qk::RectTemplate<long>& preview, long x, long y, const ZVColor& color);
    // The presets 4 (none), 5 (outline) and 6 (all).
    void ApplyPreset(int item, const ZVColor& color);
    bool IsInputCorrect() const;
    // OK: every selected cell takes its lines' styles.
    void Apply();

private:
    int Status() const { return dashedMark == 1 ? 0 : dashedMark == 2 ? 2 : 1; }
    double FirstTableLineWidth() const;

    const ZvSelection* m_selection;
    std::vector<ZVTableObject*> m_tables;
};

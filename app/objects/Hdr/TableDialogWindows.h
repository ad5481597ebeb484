#pragma once
// The windows of the two table dialogs, built on their models (TableDialogs.h): the place-table
// dialog (318) that a click with the table tool opens, and the borders dialog (319) with its
// drawn 2 x 2 preview.

#include "CwModal.h"
#include "TableDialogs.h"

#include "qkPointTemplate.h"

#include <optional>

class CwPortBase;
class Page;
class TableBordersColorBar;
class ZvSelection;

inline constexpr short kPlaceTableDialogID = 318;
inline constexpr short kTableBordersDialogID = 319;
// "The line width ^0 is not a number of points."
inline constexpr short kBadTableWidthAlert = 633;

class PlaceTableDialog : public CwModal {
public:
    PlaceTableDialog(Page* page, const ZVObject::Point& point);
    void OnItemChanged(int item) override;
    void OnItemHit(int item) override;
    // The table OK placed, or null.
    ZVTableObject* GetTable() const { return m_table; }

private:
    Page* m_page;
    PlaceTableModel m_model;
    ZVTableObject* m_table = nullptr;
};

// Asks for rows and columns and places the table at the point (the table tool's click).
void RunPlaceTableDialog(Page& page, double x, double y);

class TableBordersDialog : public CwModal {
public:
    static constexpr int kDashedItem = 13;
    static constexpr int kColorItem = 15;
    static constexpr int kWidthItem = 17;
    static constexpr int kPreviewItem = 19;

    explicit TableBordersDialog(const ZvSelection& selection);
    void OnInitDialog() override;
    void DoItemDrawProc(int item, CwPortBase& port) override;
    void OnMouseDown(const LongPoint& point) override;
    bool IsInputCorrect(bool alert) override;
    void OnItemHit(int item) override;

    const TableBordersModel& Model() const { return m_model; }
    // The colour bar that pops up from the colour button (owned by the dialog), or null when its
    // resources are missing.
    TableBordersColorBar* ColorBar() const { return m_colorBar; }

private:
    // The bound items into the model; the chosen colour: the colour bar's current colour, the zero
    // colour when none is current. Without a bar it is the lines' common colour when the dialog
    // opened, so that a click can still switch a line off.
    void ReadItems();
    ZVColor ChosenColor() const;
    void RefusedWidth();

    TableBordersModel m_model;
    int m_preset = TableBordersModel::kCustom;
    CheckMark m_dashed = kCheckOff;
    std::string m_width;
    ZVColor m_color;
    TableBordersColorBar* m_colorBar = nullptr;
};

// The borders dialog on the selection's tables; nothing without a table.
void DoTableBordersDialog(const ZvSelection& selection);

// The preview's drawing steps, in window pixels.
void DrawCropMarks(const qk::RectTemplate<long>& rect, CwPortBase& port);
void DrawCellPlaceholder(const qk::RectTemplate<long>& rect, CwPortBase& port);
void DrawBorderLine(const qk::PointTemplate3D<long>& from, const qk::PointTemplate3D<long>& to, double width,
                    int status, const ZVColor& color, CwPortBase& port);

#pragma once
// The cells of a stoichiometry grid: the row kinds with their names, units and accepted ranges,
// the unit prefixes, one cell (a value shown through an editable tag text, read back from what
// the user typed with its unit), and the undo steps of the grid's cell, row, column, move,
// resize and delete changes.

#include "UndoCommand.h"
#include "ZVStoichiometryGrid.h"
#include "ZVVariant.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

class CReactionComponent;
class ZVObjectTag;

enum PropertyType : std::int32_t {
    kFormula = 1,
    kMW = 2,
    kFW = 3,
    kLimiting = 4,
    kLimitMoles = 5,
    kEquivalents = 6,
    kSampleMass = 7,
    kPercentWeight = 8,
    kVolume = 9,
    kMolarity = 10,
    kMolality = 11,
    kDensity = 12,
    kReactantMoles = 13,
    kReactantMass = 14,
    kExpectedMass = 15,
    kExpectedMoles = 16,
    kMeasuredMass = 17,
    kPurity = 18,
    kProductMass = 19,
    kProductMoles = 20,
    kPercentYield = 21,
    kPercentCompletion = 22,
};

enum unitPrefix : std::int32_t {
    kMicro = 3,
    kMilli = 4,
    kNoPrefix = 5,
    kKilo = 6,
};

// The fixed tables of the row kinds. A kind a table does not list reads as the empty text, false
// or the range (0, 0); the range's minimum is exclusive, its maximum inclusive. Quantities are held
// in the kind's unit (g, mL, mol, mol/L, g/mL); the "%" kinds as fractions.
extern const std::map<PropertyType, std::string> mapPropertyTypeName;
extern const std::map<PropertyType, std::string> mapPropertyTypeUnits;
extern const std::map<PropertyType, std::string> mapPropertyTypeUnitsAlt;
extern const std::map<PropertyType, bool> mapPropertyTypeFixedUnits;
extern const std::map<PropertyType, std::pair<double, double>> mapPropertyTypeRange;
// Prefix text (micro is the single Mac Roman byte 0xB5) and factor, walked in key order.
extern const std::map<unitPrefix, std::pair<std::string, double>> mapUnitToPrefix;
extern const std::string unitPercent;

// The entries of the tables, with their defaults for kinds they do not list.
const std::string& PropertyTypeName(PropertyType type);
const std::string& PropertyTypeUnits(PropertyType type);
const std::string& PropertyTypeUnitsAlt(PropertyType type);
bool PropertyTypeFixedUnits(PropertyType type);
std::pair<double, double> PropertyTypeRange(PropertyType type);

// The height of one grid row: the caption size setting x 30 / kScreenScale.
double StoichiometryRowHeight(const ZVObject& grid);

// The sub-index of a cell: (type << 16) + (column << 8). Decoded as the grid does: the column of
// a code below 256 is -1, its row 0.
constexpr int StoichiometryCellID(int type, long column) { return (type << 16) + (static_cast<int>(column) << 8); }
constexpr int StoichiometryColumnOf(int code) { return code >= 256 ? (code >> 8) & 255 : -1; }
constexpr int StoichiometryRowOf(int code) { return code >= 256 ? (code >> 16) & 255 : 0; }

// One cell: one value of one row kind in one column. The grid and its column read and set the
// fields directly.
class CPropertyData {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    CPropertyData(const CReactionComponent* column, const PropertyType& type);
    CPropertyData(const CPropertyData&) = delete;
    CPropertyData& operator=(const CPropertyData&) = delete;
    // Deletes the text through its Delete.
    virtual ~CPropertyData();

    // A stored text object in place of the cell's own (null changes nothing); it takes over the
    // owner link.
    void SetText(ZVObjectTag* text);
    // Adds the face bits of the state (3 entered, 96 calculated) to the first style run.
    void SetEdited(bool edited);
    void SetPos(const Point& point);
    // Takes what the user typed as the new value: a number with an optional prefixed unit, the
    // empty text for the blank value; a number out of range is refused with the alert sound.
    void Synchronize();
    void SetValue(const ZVVariant& value, bool alsoBlank);
    // Reads the unit typed after the number into m_unitFactor (and possibly m_units).
    void ParseUnits();
    // The blank value, or within the kind's range.
    bool CheckDataRange(double x) const;
    void SetReadOnly(bool readOnly);
    void SetVisible(bool visible);
    void SetHidden(bool hidden);

    // Shown in its column: visible and not hidden.
    bool IsShown() const { return m_visible && !m_hidden; }

    ZVStoichiometryGrid* m_grid;
    std::int32_t m_id;
    ZVObjectTag* m_text = nullptr;
    PropertyType m_type;
    std::string m_name;
    std::string m_units;
    Rect m_bounds{0, 0, 0, 0};
    ZVVariant m_value;
    ZVVariant m_blankValue;
    bool m_visible = true;
    bool m_edited = false;
    bool m_hidden = false;
    bool m_readOnly = false;
    double m_unitFactor = 1.0;
    Point m_pos{0, 0, 0};

private:
    void OrFirstFace(int bits);
};

// Undo labels of the grid's steps.
inline constexpr std::int32_t kUndoLabelMoveStoichiometryGrid = 203;
inline constexpr std::int32_t kUndoLabelPropertyChange = 204;
inline constexpr std::int32_t kUndoLabelResizeStoichiometryGrid = 205;
inline constexpr std::int32_t kUndoLabelDeleteStoichiometryGrid = 207;
inline constexpr std::int32_t kUndoLabelStoichiometryVisibility = 250;

// A cell's value before the user changed it: performing writes it back into the cell's text and
// lets the grid read it as an edit (which records the reverse).
class UndoPropertyChange : public UndoCommand {
public:
    UndoPropertyChange(ZVStoichiometryGrid* grid, int cellId, ZVVariant value, bool edited);
    void Perform() override;

    int GetCellID() const { return m_cellId; }
    const ZVVariant& GetValue() const { return m_value; }
    bool WasEdited() const { return m_edited; }

private:
    ZVStoichiometryGrid* m_grid;
    int m_cellId;
    ZVVariant m_value;
    bool m_edited;
};

class UndoChangeColumnVisibility : public UndoCommand {
public:
    UndoChangeColumnVisibility(ZVStoichiometryGrid* grid, int columnIndex, bool visible);
    void Perform() override;

private:
    ZVStoichiometryGrid* m_grid;
    int m_columnIndex;
    bool m_visible;  // the opposite of the one given
};

class UndoChangeRowVisibility : public UndoCommand {
public:
    UndoChangeRowVisibility(ZVStoichiometryGrid* grid, PropertyType type, int columnIndex, bool visible);
    void Perform() override;

private:
    ZVStoichiometryGrid* m_grid;
    PropertyType m_type;
    int m_columnIndex;
    bool m_visible;  // the opposite of the one given
};

// The grid's position when made.
class UndoMoveStoichiometryGrid : public UndoCommand {
public:
    explicit UndoMoveStoichiometryGrid(ZVStoichiometryGrid* grid);
    void Perform() override;

private:
    ZVStoichiometryGrid* m_grid;
    qk::PointTemplate3D<double> m_pos;
};

// A column edge dragged by delta: performing drags it back.
class UndoResizeStoichiometryGrid : public UndoCommand {
public:
    UndoResizeStoichiometryGrid(ZVStoichiometryGrid* grid, int subIndex, double delta);
    void Perform() override;

private:
    ZVStoichiometryGrid* m_grid;
    int m_subIndex;
    double m_delta;  // -delta
};

// A grid taken off its page: the step owns it until it is put back.
class UndoDeleteZVStoichiometryGrid : public UndoCommand {
public:
    explicit UndoDeleteZVStoichiometryGrid(ZVStoichiometryGrid* grid);
    ~UndoDeleteZVStoichiometryGrid() override;
    void Perform() override;

private:
    ZVStoichiometryGrid* m_grid;
};

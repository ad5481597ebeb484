#pragma once
// The columns of a stoichiometry grid: the label column of each side, and one reactant or
// product of the reaction linked to its structure. A column owns its cells, reads formula and
// molecular weight from its structure, lays out, draws and hit-tests its cells, and after a
// change of one of its values recalculates the others from whatever the user entered.

#include "StoichiometryCells.h"

#include "StyledString.h"
#include "ZVColor.h"
#include "ZVVariant.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <map>
#include <string>
#include <vector>

class CwPortBase;
class PostScriptSink;
class ZVObject;
class ZVStoichiometryGrid;

class CReactionComponent {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;

    CReactionComponent(ZVStoichiometryGrid* grid, long index);
    CReactionComponent(const CReactionComponent&) = delete;
    CReactionComponent& operator=(const CReactionComponent&) = delete;
    virtual ~CReactionComponent();

    // Recalculates the column after the value of the cell of the kind changed.
    virtual void OnPropertyChange(const PropertyType& type) = 0;
    // Every cell text's colour.
    virtual void SetColor(const ZVColor& color);
    virtual bool IsReactant() const { return false; }
    virtual bool IsProduct() const { return false; }

    // "Formula", "MW" and "Limit Moles": the row names for a label column, else the structure's
    // analysed formula and weight (empty and 0 without a structure).
    void AddCommonProperties(const ZVObject* structure, bool header);
    void AddProperty(const PropertyType& type, const ZVVariant& value, bool readOnly, bool hidden);
    void AddProperty(const PropertyType& type, double value, bool readOnly, bool hidden);
    void AddProperty(const PropertyType& type, const std::string& value, bool readOnly, bool hidden);
    void AddProperty(const PropertyType& type, const char* value, bool readOnly, bool hidden);
    void AddProperty(const PropertyType& type, bool value, bool readOnly, bool hidden);

    // The value of the column's cell of the kind (nothing without one); the blank value stays.
    void SetPropertyValue(const PropertyType& type, const ZVVariant& value);
    void SetPropertyValue(const PropertyType& type, double value);
    void SetPropertyValue(const PropertyType& type, const std::string& value);
    void SetPropertyValue(const PropertyType& type, const char* value);
    void SetPropertyValue(const PropertyType& type, bool value);
    // The cell's text and runs, with undo; the cell's value is not changed.
    void SetPropertyValue(const PropertyType& type, const StyledString<char>& text);
    // Returns a calculated cell (or any cell when forced) to its blank value.
    void ClearProperty(const PropertyType& type, bool force);

    // The structure's formula, one bold style run per character, and its molecular weight.
    void AnalyzeMolecule(const ZVObject* structure, StyledString<char>& formula, double& weight) const;
    // Follows the linked structure: a changed formula or weight is shown and recalculated.
    void Update();

    void SetWidth(int width);
    // Widens the column to its widest cell text plus a row height; never narrows it.
    void SetMaxWidth();
    void CalculateObjectBounds();
    void SetPos(const Point& point);
    void SetVisible(bool visible);
    void SetPropertyTypeVisibility(const PropertyType& type, bool visible);
    bool CanSelect(const PropertyType& type) const;
    // Starts editing the cell's text.
    bool Select(const PropertyType& type);

    // The hit cell's sub-index plus the code of the side within the hit tolerance (2 right,
    // 1 top, 8 left, 4 bottom); -1 for none.
    int GetSubIndexOfHit(const Point& point) const;
    Rect GetSubSelectionBounds(const PropertyType& type) const;
    void Draw(CwPortBase*& port, PostScriptSink* sink) const;

    // The cell of the kind, or null.
    CPropertyData* GetCell(PropertyType type) const;
    // The value of the cell of the kind as a number (0 without one).
    double Value(PropertyType type) const;
    // The cell of the kind was entered by the user.
    bool Edited(PropertyType type) const;
    // The column's structure-linked index and grid.
    long GetIndex() const { return m_index; }
    ZVStoichiometryGrid* GetGrid() const { return m_grid; }

    std::vector<CPropertyData*> m_cells;
    std::map<PropertyType, CPropertyData*> m_cellsByType;
    Rect m_bounds{0, 0, 0, 0};
    Point m_pos;
    long m_index;
    ZVStoichiometryGrid* m_grid;
    bool m_visible = true;
    bool m_isHeader = false;
    long m_objectId = -1;
};

class CReactant : public CReactionComponent {
public:
    // The column of a structure (null for one read from a file).
    CReactant(ZVStoichiometryGrid* grid, const ZVObject* structure, long index);
    // The reactants' label column.
    CReactant(ZVStoichiometryGrid* grid, long index);

    void OnPropertyChange(const PropertyType& type) override;
    bool IsReactant() const override { return true; }
};

class CProduct : public CReactionComponent {
public:
    CProduct(ZVStoichiometryGrid* grid, const ZVObject* structure, long index);
    // The products' label column.
    CProduct(ZVStoichiometryGrid* grid, long index);

    void OnPropertyChange(const PropertyType& type) override;
    bool IsProduct() const override { return true; }
};

#pragma once
// The stoichiometry grid: a table drawn under a one-step reaction with one column per reactant
// and product structure and a label column on each side. The grid reads the lassoed reaction
// when it is made, places itself where it covers the least, lays its columns out in lines that
// wrap at the page width, and works as a spreadsheet: the amount that one equivalent stands for
// is found from what the user entered and handed to every column, rows and columns hide and
// show, and a cell's edit, a Tab between cells or a change of a structure's chemistry
// recalculates the columns.

#include "StoichiometryColumns.h"
#include "ZVStoichiometryGrid.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZVText;
class ZVXStoichiometryGrid;

class ZVStoichiometryGridObject : public ZVStoichiometryGrid {
public:
    // A grid for the page's lassoed reaction (read, labelled and placed at once).
    explicit ZVStoichiometryGridObject(Page* page);
    // A grid without columns, for a reader to fill through AddReactant and AddProduct.
    struct Empty { };
    ZVStoichiometryGridObject(Page* page, Empty);
    ~ZVStoichiometryGridObject() override;

    // ---- building ----
    void Init();
    void ParseReactionAndCreateComponents();
    bool IsValidStructure(const ZVObject* object) const;
    // A null object or header makes a label column.
    CReactant* AddReactant(const ZVObject* object, long index, bool header);
    CProduct* AddProduct(const ZVObject* object, long index, bool header);
    // The labels of both blocks (once; a reader calls it after adding the columns).
    void MakeLabels();
    ZVText* CreateLabel(const std::string& text);

    // ---- placement and layout ----
    void FindPositionInAdjacentEmptyArea(const Rect& reactionRect);
    // The grid's area less the parts that other objects' bounds cover (overlaps counted apart).
    double GetAreaNotOverlappingObjects() const;
    void PositionComponents() const;
    void PositionComponents(Point& pos, double& limit, bool reactants) const;
    void CalculateObjectBounds() const;

    // ---- what the columns and cells ask of their grid ----
    CReactionComponent* GetComponent(long index) const override;
    std::vector<CReactionComponent*> GetComponents() const override;
    void OnPropertyChange(int code, bool userEdit) override;
    void SetColumnVisibility(int column, bool visible) override;
    void SetPropertyTypeVisibility(PropertyType row, int column, bool visible) override;

    // ---- calculation and editing ----
    double CalculateLimitingMoles(bool enteredOnly) const;
    void PropagatePropertyValue(const PropertyType& row, double value, bool toReactants, bool toProducts);
    void SetLimitingReactant(int code);
    void HideRow(int code);
    void HideColumn(int code);
    void ShowAll();
    bool OnMouseClick(const Point& point, bool option);
    void OnObjectTagChange(int code, bool changed);
    void OnTabEntered(int direction, int code);
    void OnChemistryChange(const ZVObject* changed);
    void SelectLinkedObject(int code);

    const std::vector<CReactant*>& Reactants() const { return m_reactants; }
    const std::vector<CProduct*>& Products() const { return m_products; }
    const ZVText* ReactantsLabel() const { return m_reactantsLabel; }
    const ZVText* ProductsLabel() const { return m_productsLabel; }
    bool WrapsToPage() const { return m_wrapToPage; }

    // ---- the drawing object ----
    bool IsSubselectable(const SubIndex& index) const override;
    bool ValidSetting(ZVXDatumID id) const override;
    void Validate() const override;
    bool WillTrack(const Point& point, int clicks, bool shift, bool option, bool command, bool drag) const override;
    bool CanRotate() const override { return false; }
    bool CanScale() const override { return false; }
    bool IsEditableTag(const std::string&) const override { return true; }
    Rect GetBoundsWithoutTags() const override;
    Rect GetSubselectionBounds() const override;
    Point GetPos() const override { return Point(m_bounds.left, m_bounds.top, 0); }
    void SetPos(const Point& position) override;
    bool DrawWithGraphic() const override { return false; }
    bool DrawWithNonGraphic() const override { return true; }
    void DrawGraphicQD(CwPortBase*& port) const override;
    void DrawNonGraphicQD(CwPortBase*& port) const override;
    void DrawGraphicPS(PostScriptSink* sink) const override;
    void DrawNonGraphicPS(PostScriptSink* sink) const override;
    void DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const override;
    void Delete() override;
    void RemoveFromPage() override;
    bool Near(const Point& point) const override;
    bool IsInPolygon(const CwPoly& polygon) const override;
    bool IsSubObjectInPolygon(const CwPoly& polygon) const override;
    const SubIndex& GetSubObjectsInPolygon(const CwPoly& polygon) const override;
    bool IsHitByTool(ToolID tool, const Point& point, bool, bool) const override;
    int GetSubObjectHit(const Point& point) const override;
    void UpdateCursor(short& cursor, ToolID tool, const Point& point, bool, bool) const override;
    void Flip(FlipType, const Point&, bool) override { }
    void Transform(const qk::MatrixTemplate2D<double>& m) override;
    void SetColor(const ZVColor& color) override;
    void Select() override { }
    void SetPaletteTool() const override;
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection& selection, std::int32_t& lastId) const override;
    void AddToPage(Page& page) override;
    void HighlightObject(const ObjectHighlighterBase& highlighter) const override;

    // Both passes draw here: erases under the columns (a port) or paints the grid's area in the
    // background (a sink), then the labels and the columns.
    virtual void DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const;

private:
    // Files a new column under its index (a column there before goes) and on its side.
    template <class Column>
    Column* AddColumn(std::vector<Column*>& side, const ZVObject* object, long index, bool header);
    // Limit moles of every reactant and product column.
    void PropagateLimitMoles();
    // A column index within the reactant structure columns (3 to reactants + 1).
    bool IsReactantStructureColumn(long column) const;
    void SetLimiting(CReactionComponent& column, bool limiting);
    void Unlasso();

    std::map<long, CReactionComponent*> m_components;
    std::vector<CReactant*> m_reactants;
    std::vector<CProduct*> m_products;
    mutable Rect m_bounds{0, 0, 0, 0};
    bool m_wrapToPage = true;
    ZVText* m_reactantsLabel = nullptr;
    ZVText* m_productsLabel = nullptr;
};

// The grid of an exchange node, filled on the page without reading any reaction (its columns,
// widths, cells and their texts as written); the caller adds it to the page.
std::unique_ptr<ZVStoichiometryGridObject> ReadStoichiometryGrid(Page* page, const ZVXStoichiometryGrid& node,
                                                                 FontConversionTable& fonts);

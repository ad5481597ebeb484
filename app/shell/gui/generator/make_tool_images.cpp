// Writes the images of the tools palettes: one 24 x 24 PNG per tool command into the folder given
// (the GUI description's Images/Small), drawn with Cairo in black on a transparent ground. A tool
// "chooseX_Y" gets the file "tool_x_y.png"; what it shows follows from the command's name.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The drawing code below uses coordinates written for 24 pixels with the centre at 12; changing
// this constant alone does not scale the pictures.
constexpr int kSize = 24;
constexpr double kPi = 3.14159265358979323846;

// The tool commands, without their "choose" prefix.
const std::vector<std::string>& ToolNames()
{
    // Draw compares these spellings letter by letter, "EdittingTool" and "Eliptical" included, so
    // a name must be changed in both places. A new entry whose first part Draw does not know gets
    // a question mark as its picture.
    static const std::vector<std::string> names = {
        "SelectionTool_Lasso",
        "SelectionTool_Marquee",
        "BondTool_Solid",
        "BondTool_Dashed",
        "BondTool_Hashed_Wedged",
        "BondTool_Wedged",
        "AlkaneTool_Acyclic_Chain",
        "RingTool_Cyclopropane",
        "RingTool_Cyclobutane",
        "RingTool_Cyclopentane",
        "RingTool_Cyclohexane",
        "EdittingTool_Eraser",
        "EdittingTool_Text",
        "BondTool_Bold",
        "BondTool_Wavy",
        "BondTool_Hashed",
        "PenTool_DrawCurve",
        "AlkaneTool_Snaking_Chain",
        "RingTool_Cycloheptane",
        "RingTool_Cyclooctane",
        "RingTool_Cyclopentadiene",
        "RingTool_Benzene",
        "PenTool_EditCurve",
        "BondTool_Hollow_Wedged",
        "MultipleBondsTool_DoubleBond",
        "MultipleBondsTool_TripleBond",
        "MultipleBondsTool_QuadrupleBond",
        "MultipleBondsTool_BoldDoubleBond",
        "MultipleBondsTool_DashedDoubleBond",
        "MultipleBondsTool_DoubleDashedDoubleBond",
        "MultipleBondsTool_DoubleEitherBond",
        "MultipleBondsTool_DativeBond",
        "MultipleBondsTool_AnyBond",
        "MultipleBondsTool_SingleOrDoubleBond",
        "MultipleBondsTool_SingleOrAromaticBond",
        "MultipleBondsTool_DoubleOrAromaticBond",
        "RingTool_Chair_Cyclohexane1",
        "RingTool_Chair_Cyclohexane2",
        "RingTool_Cyclopentadiene_Up",
        "RingTool_Cyclopentadiene_Down",
        "RingTool_RightAngle_Cyclopentane_Up",
        "RingTool_RightAngle_Cyclopentane_Down",
        "RingTool_Cyclopentane_Up",
        "RingTool_Cyclopropane_Up",
        "ArrowTool_Large_Solid",
        "ArrowTool_Large_Bold",
        "ArrowTool_Large_Dashed",
        "ArrowTool_Large_Hollow",
        "ArrowTool_Large_Equilibrium",
        "ArrowTool_Large_UnbalancedE",
        "ArrowTool_Large_Resonance",
        "ArrowTool_Large_Retrosynthetic",
        "ArrowTool_Large_OneSided_Left",
        "ArrowTool_Large_OneSided_Right",
        "ArrowTool_Large_NoGo_Cross",
        "ArrowTool_Large_NoGo_Hash",
        "ArrowTool_Medium_Solid",
        "ArrowTool_Medium_Bold",
        "ArrowTool_Medium_Dashed",
        "ArrowTool_Medium_Hollow",
        "ArrowTool_Medium_Equilibrium",
        "ArrowTool_Medium_UnbalancedE",
        "ArrowTool_Medium_Resonance",
        "ArrowTool_Medium_OneSided_Left",
        "ArrowTool_Medium_OneSided_Right",
        "ArrowTool_Medium_NoGo_Cross",
        "ArrowTool_Medium_NoGo_Hash",
        "ArrowTool_Small_Solid",
        "ArrowTool_Small_Bold",
        "ArrowTool_Small_Dashed",
        "ArrowTool_Small_Equilibrium",
        "ArrowTool_Small_UnbalancedE",
        "ArrowTool_Small_Resonance",
        "ArrowTool_Small_Retrosynthetic",
        "ArrowTool_Small_OneSided_Left",
        "ArrowTool_Small_OneSided_Right",
        "ArrowTool_Small_NoGo_Cross",
        "ArrowTool_Small_NoGo_Hash",
        "ArrowTool_90_CW",
        "ArrowTool_90_CCW",
        "ArrowTool_90_Double",
        "ArrowTool_90_Single_CW",
        "ArrowTool_90_Single_CCW",
        "ArrowTool_120_Solid_CW",
        "ArrowTool_120_Solid_CCW",
        "ArrowTool_120_Double",
        "ArrowTool_120_Single_CW",
        "ArrowTool_120_Single_CCW",
        "ArrowTool_180_CW",
        "ArrowTool_180_CCW",
        "ArrowTool_180_Double",
        "ArrowTool_180_Single_CW",
        "ArrowTool_180_Single_CCW",
        "ArrowTool_270_CW",
        "ArrowTool_270_CCW",
        "ArrowTool_2Sided_270",
        "ArrowTool_270_Single_CW",
        "ArrowTool_270_Single_CCW",
        "ArrowTool_270_Eliptical_CW",
        "ArrowTool_270_Eliptical_CCW",
        "PushElectronTool",
        "PushRadicalTool",
        "DrawingTool_Line",
        "DrawingTool_Line_Bold",
        "DrawingTool_Line_Dashed",
        "DrawingTool_Line_Wavy",
        "DrawingTool_Arc_90",
        "DrawingTool_Arc_120",
        "DrawingTool_Arc_180",
        "DrawingTool_Arc_270",
        "DrawingTool_Arc_90_Dashed",
        "DrawingTool_Arc_120_Dashed",
        "DrawingTool_Arc_180_Dashed",
        "DrawingTool_Arc_270_Dashed",
        "SymbolTool_Plus",
        "SymbolTool_Minus",
        "SymbolTool_CirclePlus",
        "SymbolTool_CircleMinus",
        "SymbolTool_Radical",
        "SymbolTool_DoubleRadical",
        "SymbolTool_RadicalCation",
        "SymbolTool_RadicalAnion",
        "SymbolTool_HDot",
        "SymbolTool_HDash",
        "BracketTool_SingleDagger",
        "BracketTool_DoubleDagger",
        "SymbolTool_Attachment_Star",
        "SymbolTool_Attachment_Diamond",
        "SymbolTool_Attachment_Wavy",
        "SymbolTool_PolymerBeadAttachmentPoint",
        "BracketTool_Parenthesis",
        "BracketTool_SquareBrackets",
        "BracketTool_CurlyBrackets",
        "BracketTool_LeftParenthesis",
        "BracketTool_LeftSquareBracket",
        "BracketTool_LeftCurlyBracket",
        "DrawingTool_Rectangle_Hollow",
        "DrawingTool_Rectangle_Shaded",
        "DrawingTool_Rectangle_Shadowed",
        "DrawingTool_Rectangle_Solid",
        "DrawingTool_Rectangle_Dashed",
        "DrawingTool_RoundRect_Hollow",
        "DrawingTool_RoundRect_Shaded",
        "DrawingTool_RoundRect_Shadowed",
        "DrawingTool_RoundRect_Solid",
        "DrawingTool_RoundRect_Dashed",
        "DrawingTool_Oval_Hollow",
        "DrawingTool_Oval_Shaded",
        "DrawingTool_Oval_Shadowed",
        "DrawingTool_Oval_Solid",
        "DrawingTool_Oval_Dashed",
        "DrawingTool_Circle_Hollow",
        "DrawingTool_Circle_Shaded",
        "DrawingTool_Circle_Shadowed",
        "DrawingTool_Circle_Solid",
        "DrawingTool_Circle_Dashed",
        "OrbitalTool_s_Open",
        "OrbitalTool_s_Shaded",
        "OrbitalTool_s_Solid",
        "OrbitalTool_Sigma_Open",
        "OrbitalTool_Sigma_Shaded",
        "OrbitalTool_Sigma_Solid",
        "OrbitalTool_spLobe_Open",
        "OrbitalTool_spLobe_Shaded",
        "OrbitalTool_spLobe_Solid",
        "OrbitalTool_p_Shaded",
        "OrbitalTool_p_Solid",
        "OrbitalTool_sp3_Shaded",
        "OrbitalTool_sp3_Shaded2",
        "OrbitalTool_sp3_Solid",
        "OrbitalTool_sp3_Solid2",
        "OrbitalTool_dz2_Shaded",
        "OrbitalTool_dz2_Shaded2",
        "OrbitalTool_dz2_Solid",
        "OrbitalTool_dz2_Solid2",
        "OrbitalTool_dxy_Shaded",
        "OrbitalTool_dxy_Solid",
        "BioTool_1SubstrateEnzyme",
        "BioTool_2SubstrateEnzyme",
        "BioTool_Receptor",
        "BioTool_IonChannel",
        "BioTool_GProteinAlpha",
        "BioTool_GProteinBeta",
        "BioTool_GProteinGamma",
        "BioTool_Immunoglobin",
        "BioTool_Golgi",
        "BioTool_Er",
        "BioTool_Mitochondrion",
        "BioTool_RibosomeA",
        "BioTool_RibosomeB",
        "BioTool_Cloud",
        "BioTool_MembraneLine",
        "BioTool_MembraneArc",
        "BioTool_Membrane_Ellipse",
        "BioTool_Membrane_Micelle",
        "BioTool_DNA",
        "BioTool_HelixProtein",
        "BioTool_tRNA",
        "BioTool_PlasmidMap",
        "QueryTool_AlternativeGroup",
        "QueryTool_FreeSite",
        "QueryTool_ReactionAtomAtomMap",
        "QueryTool_AbsoluteStereochemistry",
        "QueryTool_RelativeStereochemistry",
        "QueryTool_RacemicStereochemistry",
        "TLCPlateTool",
        "GEPPlateTool",
        "TableTool",
        "FragmentTool_MassFragmentation",
        "FragmentTool_MassFragmentationSpline",
        "FragmentTool_MassSpec",
        "FragmentTool_Synthesis",
        "FragmentTool_Retrosynthesis",
        "SelectionTool_Rotate",
        "StructurePerspectiveTool",
        "TemplateTool",
        "SingleLetterAminoAcid",
        "TripleLetterAminoAcid",
        "DNASequence",
        "RNASequence",
        "BiopolymerText",
    };
    return names;
}

// Finds the part anywhere in the name, so "CW" would also be found in "CCW"; CurvedArrow therefore
// tests for "CCW".
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
// The search may only match at position 0, so nothing further along the name is looked at.
bool Starts(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

// In Cairo y grows downwards, so the angle pi/2 points to the bottom; half a step more puts two
// corners level there. For four sides the corners lie at 135, 225, 315 and 45 degrees, which with
// radius 9 is 6.36 either side of the centre. A turn of pi puts the flat edge of an odd-sided ring
// on top.
void Polygon(cairo_t* cr, int sides, double radius, double cx = 12, double cy = 12.5, double turn = 0)
{
    // A flat bottom edge, as rings are drawn on a page.
    const double start = kPi / 2 + kPi / sides + turn;
    for (int i = 0; i < sides; ++i) {
        const double a = start + 2 * kPi * i / sides;
        const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    // Closing the path joins the last corner to the first as a proper corner instead of leaving
    // two line ends.
    cairo_close_path(cr);
    cairo_stroke(cr);
}

// The setting holds until it is switched off, so a drawing that mixes dashed and solid lines must
// call this again. Round caps lengthen a dash by half the line width at each end: at width 1.5 a
// dash shows 4 long and a gap 0.5.
void Dashed(cairo_t* cr, bool on)
{
    const double dash[] = {2.5, 2.0};
    cairo_set_dash(cr, on ? dash : nullptr, on ? 2 : 0, 0);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void Label(cairo_t* cr, const char* text, double size, double cx = 12, double cy = 12, bool bold = false)
{
    cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the inked box of the text, not its advance. With width 8 and x bearing 1 the text
    // starts at 12 - 4 - 1 = 7 and its ink runs from 8 to 16; the y bearing, negative for ink
    // above the baseline, does the same for the height.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text);
    // Showing text leaves a current point behind it. Without this, an arc drawn next, such as the
    // dot of HDot, would be joined to the text by a line.
    cairo_new_path(cr);
}

void Wedge(cairo_t* cr, bool hashed, bool hollow = false)
{
    // The point is at the lower left and the wide end at the upper right, on the same line that
    // Bond draws.
    const double x0 = 5, y0 = 19, x1 = 19, y1 = 5;
    // The wide end is 5 pixels across, square to the bond.
    const double nx = 2.5 / std::sqrt(2.0), ny = 2.5 / std::sqrt(2.0);
    // The normal has equal parts of 2.5 / sqrt(2), about 1.77, so the corners of the wide end are
    // (20.77, 6.77) and (17.23, 3.23), which are 5 apart.
    if (!hashed) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1 + nx, y1 + ny);
        cairo_line_to(cr, x1 - nx, y1 - ny);
        cairo_close_path(cr);
        if (hollow)
            cairo_stroke(cr);
        else
            cairo_fill(cr);
        return;
    }
    // Six strokes across the bond, longer with the distance from the point: the third sits at (12,
    // 12) and is 2.5 long, the sixth is 5 long. Counting starts at 1 because a stroke at the point
    // itself would have no length.
    for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        cairo_move_to(cr, x + nx * t, y + ny * t);
        cairo_line_to(cr, x - nx * t, y - ny * t);
    }
    cairo_stroke(cr);
}

void Bond(cairo_t* cr) { Line(cr, 5, 19, 19, 5); }

// A filled (or open) arrow head at (x, y) pointing along angle a; half heads keep one side.
void Head(cairo_t* cr, double x, double y, double a, double size, bool filled = true, int side = 0)
{
    // The barbs lie 0.45 radians, about 26 degrees, to either side of the shaft. For a head of
    // size 6 at (22, 12) pointing right they end at (16.6, 14.6) and (16.6, 9.4).
    const double spread = 0.45;
    const double lx = x - size * std::cos(a - spread), ly = y - size * std::sin(a - spread);
    const double rx = x - size * std::cos(a + spread), ry = y - size * std::sin(a + spread);
    // Drops a leftover path, so that the fill or stroke below takes in nothing but the head.
    cairo_new_path(cr);
    if (side == 0) {
        cairo_move_to(cr, lx, ly);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, rx, ry);
    } else {
        // A side below zero takes the barb under a head that points right, a side above zero the
        // one over it. For a head pointing left the two change places on the screen.
        cairo_move_to(cr, side < 0 ? lx : rx, side < 0 ? ly : ry);
        cairo_line_to(cr, x, y);
        // A half head ends on the shaft, at 0.8 of its size behind the tip; when it is open, this
        // last piece lies over the shaft.
        cairo_line_to(cr, x - size * 0.8 * std::cos(a), y - size * 0.8 * std::sin(a));
    }
    if (filled) {
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        cairo_stroke(cr);
    }
}

void StraightArrow(cairo_t* cr, const std::string& style, double length)
{
    // The arrow is centred in the image: a length of 20 runs from x 2 to 22, a length of 10 from 7
    // to 17.
    const double x0 = 12 - length / 2, x1 = 12 + length / 2, y = 12;
    if (style == "Equilibrium" || style == "UnbalancedE") {
        // Taken off at both ends of the lower arrow. For length 20 that is 6, which leaves it from
        // x 8 to 16, while the upper arrow keeps its 20.
        const double shorter = style == "UnbalancedE" ? length * 0.3 : 0;
        // Each half head's barb points away from the other arrow.
        Line(cr, x0, y - 2, x1, y - 2);
        // Side 1 is above the shaft for the angle 0 and below it for the angle pi, so the same
        // value serves both arrows.
        Head(cr, x1, y - 2, 0, 5, false, 1);
        Line(cr, x0 + shorter, y + 2, x1 - shorter, y + 2);
        Head(cr, x0 + shorter, y + 2, kPi, 5, false, 1);
        return;
    }
    if (style == "Resonance") {
        Line(cr, x0, y, x1, y);
        Head(cr, x1, y, 0, 5);
        Head(cr, x0, y, kPi, 5);
        return;
    }
    if (style == "Retrosynthetic" || style == "Hollow") {
        // The slopes of the head pass two pixels above and below the axis at x1 - 2.4, so shafts
        // that stop at x1 - 3 meet them without sticking out.
        Line(cr, x0, y - 2, x1 - 3, y - 2);
        Line(cr, x0, y + 2, x1 - 3, y + 2);
        cairo_move_to(cr, x1 - 6, y - 5), cairo_line_to(cr, x1, y), cairo_line_to(cr, x1 - 6, y + 5);
        // Both styles share the shafts and the open angle; the hollow one also gets a line across
        // the back of the head.
        if (style == "Hollow")
            cairo_close_path(cr);
        cairo_stroke(cr);
        return;
    }
    if (style == "Bold")
        cairo_set_line_width(cr, 3);
    Dashed(cr, style == "Dashed");
    // The shaft stops 2 before the tip. The round end of the bold shaft, 1.5 in radius, would
    // otherwise show beyond the point of the head.
    Line(cr, x0, y, x1 - 2, y);
    Dashed(cr, false);
    // Back to the width main sets, for the open heads and the marks below.
    cairo_set_line_width(cr, 1.5);
    // The one-sided styles get an open half head. The rest, Solid among them, get a full one;
    // Solid needs no test of its own.
    if (style == "OneSided_Left" || style == "OneSided_Right")
        Head(cr, x1, y, 0, 6, false, style == "OneSided_Left" ? -1 : 1);
    else
        Head(cr, x1, y, 0, 6);
    // The marks of both NoGo styles lie about the middle of the shaft and are drawn over it.
    if (style == "NoGo_Cross")
        Line(cr, 10, 8, 14, 16), Line(cr, 14, 8, 10, 16);
    if (style == "NoGo_Hash")
        Line(cr, 9, 16, 11, 8), Line(cr, 12, 16, 14, 8);
}

// An arc of the given sweep round the centre, heads by style (clockwise on screen is y down).
void CurvedArrow(cairo_t* cr, double sweep, const std::string& style, bool elliptical)
{
    // Clockwise is what remains when neither this nor a double-headed style applies, so "CW" is
    // not tested for.
    const bool ccw = Has(style, "CCW");
    const bool single = Has(style, "Single");
    const bool both = Has(style, "Double") || Has(style, "2Sided");
    // The arc is centred on the top of its circle. Up to 180 degrees it uses just the upper half,
    // so the centre moves down to 16: a half circle then covers y 8 to 16, the middle of the
    // image. Larger sweeps need the room below and stay at 12.
    const double r = 8, cx = 12, cy = sweep > kPi ? 12 : 16;
    // With y downwards -pi/2 is the top, and growing angles run clockwise on the screen. A sweep
    // of 90 degrees goes from -135 to -45, so the end is where the clockwise head belongs.
    const double start = -kPi / 2 - sweep / 2, end = -kPi / 2 + sweep / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (elliptical)
        cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, r, start, end);
    // The scale is undone before the stroke, so an elliptical arc is flattened while its line
    // keeps an even width.
    cairo_restore(cr);
    cairo_stroke(cr);
    const double sy = elliptical ? 0.6 : 1.0;
    // Repeats by calculation what the scaled drawing did, so the heads sit on the ends of the
    // flattened arc too.
    const auto at = [&](double a) { return std::make_pair(cx + r * std::cos(a), cy + r * sy * std::sin(a)); };
    const auto headAt = [&](double a, bool forward) {
        const auto [x, y] = at(a);
        // The tangent is a quarter turn ahead of the radius, or behind it for a head at the start.
        // For a clockwise half circle the end angle is 0 and the head at (20, 16) points straight
        // down.
        const double tangent = forward ? a + kPi / 2 : a - kPi / 2;
        // The direction is flattened by the same factor as the arc before its angle is taken.
        // Single styles get an open half head instead of a filled one.
        Head(cr, x, y, std::atan2(sy * std::sin(tangent), std::cos(tangent)), 5, !single, single ? -1 : 0);
    };
    if (both) {
        headAt(end, true);
        headAt(start, false);
    } else if (ccw) {
        headAt(start, false);
    } else {
        headAt(end, true);
    }
}

void Shape(cairo_t* cr, const std::string& kind, const std::string& style)
{
    // Builds the outline without drawing it, so that the shadowed style can use it twice, once
    // moved by 2.
    const auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        if (kind == "Rectangle") {
            // The box runs from (4, 6) to (19, 17) and has its centre at 11.5, like the ovals
            // below. The room left at the right and below takes the shadow.
            cairo_rectangle(cr, 4 + dx, 6 + dy, 15, 11);
        } else if (kind == "RoundRect") {
            const double x = 4 + dx, y = 6 + dy, w = 15, h = 11, rr = 3;
            cairo_new_sub_path(cr);
            // Cairo joins an arc to the point before it with a straight line, so the four corner
            // arcs, taken clockwise from the upper right, draw the sides as well.
            cairo_arc(cr, x + w - rr, y + rr, rr, -kPi / 2, 0);
            cairo_arc(cr, x + w - rr, y + h - rr, rr, 0, kPi / 2);
            cairo_arc(cr, x + rr, y + h - rr, rr, kPi / 2, kPi);
            cairo_arc(cr, x + rr, y + rr, rr, kPi, 3 * kPi / 2);
            cairo_close_path(cr);
        } else {
            // Anything that is not one of the two rectangles ends here. The unit circle is
            // stretched to 8 by 5.5 for an oval and to 7 by 7 otherwise, and the scale is undone
            // before the line is drawn.
            cairo_save(cr);
            cairo_translate(cr, 11.5 + dx, 11.5 + dy);
            cairo_scale(cr, kind == "Oval" ? 8 : 7, kind == "Oval" ? 5.5 : 7);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
        }
    };
    if (style == "Shadowed") {
        // The black copy goes down first, two pixels right and down. The white fill then covers it
        // except along two sides, and also makes the inside opaque on the otherwise transparent
        // ground.
        path(2, 2);
        cairo_fill(cr);
        path(0, 0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_stroke(cr);
        return;
    }
    path(0, 0);
    if (style == "Solid") {
        cairo_fill(cr);
        return;
    }
    if (style == "Shaded") {
        // The colour stays set until changed, so full black must come back before the outline. The
        // path is preserved because the outline still needs it.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
    }
    // Hollow has no test of its own and ends here as a plain solid outline.
    Dashed(cr, style == "Dashed");
    cairo_stroke(cr);
    Dashed(cr, false);
}

// One lobe from the centre along angle a, of length l and half width w.
void Lobe(cairo_t* cr, double cx, double cy, double a, double l, double w)
{
    // (c, s) runs along the lobe and (-s, c) across it. For a lobe from (4, 12) with angle 0,
    // length 17 and half width 4.5, the first curve is pulled towards (12.5, 19.2) and (21, 15.6)
    // and ends at (21, 12). The second curve mirrors it back, which gives a pointed start and a
    // round end.
    const double c = std::cos(a), s = std::sin(a);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx + c * l * 0.5 - s * w * 1.6, cy + s * l * 0.5 + c * w * 1.6, cx + c * l + -s * w * 0.8,
                   cy + s * l + c * w * 0.8, cx + c * l, cy + s * l);
    cairo_curve_to(cr, cx + c * l + s * w * 0.8, cy + s * l - c * w * 0.8, cx + c * l * 0.5 + s * w * 1.6,
                   cy + s * l * 0.5 - c * w * 1.6, cx, cy);
    // The path is left for the caller, which passes it to FillStyle.
    cairo_close_path(cr);
}

// Draws the current path and uses it up, so the next lobe starts clean. A part that is not dark
// gets just its outline, whatever the style; an open style ignores the flag.
void FillStyle(cairo_t* cr, const std::string& style, bool dark)
{
    if (Has(style, "Solid")) {
        if (dark)
            cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else if (Has(style, "Shaded")) {
        if (dark) {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
        }
        cairo_stroke(cr);
    } else {
        cairo_stroke(cr);
    }
}

void Orbital(cairo_t* cr, const std::string& kind, const std::string& style)
{
    // A style that ends in 2 swaps the dark and the light parts. The style must not be empty here,
    // since its last character is read.
    const bool second = style.back() == '2';
    if (kind == "s" || kind == "Sigma") {
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        cairo_scale(cr, kind == "s" ? 8 : 9.5, kind == "s" ? 8 : 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        FillStyle(cr, style, true);
    } else if (kind == "spLobe") {
        Lobe(cr, 4, 12, 0, 17, 4.5);
        FillStyle(cr, style, true);
    } else if (kind == "p" || kind == "sp3") {
        // The lobe pointing down is 9 long for p and 5 for sp3, where it is narrower as well; the
        // one pointing up is 10 for both.
        const double back = kind == "sp3" ? 5 : 9;
        Lobe(cr, 12, 12, -kPi / 2, 10, 3.5);
        FillStyle(cr, style, !second);
        Lobe(cr, 12, 12, kPi / 2, back, kind == "sp3" ? 2.5 : 3.5);
        // Both lobes of p are dark. For sp3 just one is: the upper with Shaded, the lower with
        // Shaded2.
        FillStyle(cr, style, second || kind == "p");
    } else if (kind == "dz2") {
        // The two lobes go together and the ring round the middle is the opposite: with Solid the
        // lobes are filled, with Solid2 the ring. The ring is drawn last and lies over the lobes.
        Lobe(cr, 12, 12, -kPi / 2, 10, 3);
        FillStyle(cr, style, !second);
        Lobe(cr, 12, 12, kPi / 2, 10, 3);
        FillStyle(cr, style, !second);
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        cairo_scale(cr, 8, 2.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        FillStyle(cr, style, second);
    } else {
        // Four lobes on the diagonals. The even ones, at 45 and 225 degrees, are dark, so lobes
        // opposite each other match and neighbours differ.
        for (int i = 0; i < 4; ++i) {
            Lobe(cr, 12, 12, kPi / 4 + i * kPi / 2, 10, 3);
            FillStyle(cr, style, i % 2 == 0);
        }
    }
}

void Multiple(cairo_t* cr, const std::string& kind)
{
    // Bonds across the icon, 4 pixels apart.
    const auto at = [&](double offset, double width = 1.5, bool dashed = false) {
        // The line sits at the given distance from y 12. Width and dash are set back after the
        // line, so one call cannot affect the next.
        cairo_set_line_width(cr, width);
        Dashed(cr, dashed);
        Line(cr, 4, 12 + offset, 20, 12 + offset);
        Dashed(cr, false);
        cairo_set_line_width(cr, 1.5);
    };
    if (kind == "DoubleBond") {
        // Gives lines at y 10 and 14; the triple bond has them at 8, 12 and 16, the quadruple at
        // 6, 10, 14 and 18.
        at(-2), at(2);
    } else if (kind == "TripleBond") {
        at(-4), at(0), at(4);
    } else if (kind == "QuadrupleBond") {
        at(-6), at(-2), at(2), at(6);
    } else if (kind == "BoldDoubleBond") {
        at(-3), at(2, 3.5);
    } else if (kind == "DashedDoubleBond") {
        at(-2), at(2, 1.5, true);
    } else if (kind == "DoubleDashedDoubleBond") {
        at(-2, 1.5, true), at(2, 1.5, true);
    } else if (kind == "DoubleEitherBond") {
        Line(cr, 4, 10, 20, 14), Line(cr, 4, 14, 20, 10);
    } else if (kind == "DativeBond") {
        // The shaft ends 2 before the tip of the head, so its round end stays hidden behind the
        // point.
        Line(cr, 4, 12, 18, 12);
        Head(cr, 20, 12, 0, 6);
    } else {
        // The query bonds share one picture, a line at y 16 with a short text above it; the line
        // is dashed except for "any". A kind not tested for would get the text "D/A".
        at(4, 1.5, kind != "AnyBond");
        const char* text = kind == "AnyBond" ? "any"
            : kind == "SingleOrDoubleBond"   ? "S/D"
            : kind == "SingleOrAromaticBond" ? "S/A"
                                             : "D/A";
        Label(cr, text, 8, 12, 8);
    }
}

void Ring(cairo_t* cr, const std::string& kind)
{
    if (Starts(kind, "Chair")) {
        // The chair's zig-zag outline, drawn the two ways round.
        const bool second = kind.back() == '2';
        // The corners in drawing order. The second chair is the same table mirrored about y 12, so
        // 13 becomes 11 and 8 becomes 16.
        const double ring[6][2] = {{2, 13}, {8, 8}, {14, 11}, {22, 8}, {16, 13}, {10, 16}};
        for (int i = 0; i < 6; ++i) {
            const double y = second ? 24 - ring[i][1] : ring[i][1];
            if (i == 0)
                cairo_move_to(cr, ring[i][0], y);
            else
                cairo_line_to(cr, ring[i][0], y);
        }
        cairo_close_path(cr);
        cairo_stroke(cr);
        return;
    }
    const bool down = Has(kind, "Down");
    // Polygon puts the flat edge at the bottom by itself; the half turn moves it to the top, with
    // a corner pointing down.
    const double turn = down ? 0 : kPi;
    if (Starts(kind, "RightAngle")) {
        // A ring drawn square to the page: a house shape, roof up or down.
        const double ys = down ? -1 : 1;
        // With ys at 1 the floor is at y 19, the walls go up to 12 and the roof ends at 5. With -1
        // the same points are mirrored about y 12.
        cairo_move_to(cr, 6, 12 + 7 * ys), cairo_line_to(cr, 18, 12 + 7 * ys), cairo_line_to(cr, 18, 12);
        cairo_line_to(cr, 12, 12 - 7 * ys), cairo_line_to(cr, 6, 12), cairo_close_path(cr), cairo_stroke(cr);
        return;
    }
    // Whatever is not a cyclopropane is drawn with five sides.
    const int sides = Starts(kind, "Cyclopropane") ? 3 : 5;
    Polygon(cr, sides, 9, 12, 12, turn);
    if (Starts(kind, "Cyclopentadiene")) {
        // The same start angle as in Polygon for five sides. The two must agree, or the inner
        // lines would not run along the edges of the ring.
        const double start = kPi / 2 + kPi / 5 + turn;
        const auto corner = [&](int i, double r) {
            const double a = start + 2 * kPi * i / 5;
            return std::make_pair(12 + r * std::cos(a), 12 + r * std::sin(a));
        };
        // The inner lines mark the double bonds from corner 1 to 2 and from 3 to 4. They share no
        // corner, and corner 0 takes part in neither. At radius 6 against 9 they lie about 2.4
        // inside the edge and are shorter by a third.
        for (const auto& [a, b] : {std::make_pair(1, 2), std::make_pair(3, 4)}) {
            const auto p = corner(a, 6), q = corner(b, 6);
            Line(cr, p.first, p.second, q.first, q.second);
        }
    }
}

// One branch for each kind. A kind that none matches leaves the image empty, so a new name needs a
// branch here.
void Bio(cairo_t* cr, const std::string& kind)
{
    // Adds the outline without drawing it. A current point left from earlier would be joined to it
    // by a line, so the callers stroke each ellipse before going on.
    const auto ellipse = [&](double cx, double cy, double rx, double ry) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
    };
    if (Has(kind, "SubstrateEnzyme")) {
        // A body with one or two notches the substrates fit.
        const bool two = kind[0] == '2';
        // The top edge is at y 8. With two substrates the notches reach y 11 at x 8 and 16, with
        // one a wider notch reaches y 12 in the middle.
        cairo_move_to(cr, 3, 8);
        if (two) {
            cairo_line_to(cr, 6, 8), cairo_line_to(cr, 8, 11), cairo_line_to(cr, 10, 8), cairo_line_to(cr, 14, 8);
            cairo_line_to(cr, 16, 11), cairo_line_to(cr, 18, 8);
        } else {
            cairo_line_to(cr, 9, 8), cairo_line_to(cr, 12, 12), cairo_line_to(cr, 15, 8);
        }
        // A single curve from the right corner back to the left forms the rounded body; its
        // control points are at y 20, so the body reaches down to y 17.
        cairo_line_to(cr, 21, 8), cairo_curve_to(cr, 22, 20, 2, 20, 3, 8), cairo_close_path(cr), cairo_stroke(cr);
    } else if (kind == "Receptor" || kind == "Immunoglobin") {
        Line(cr, 12, 21, 12, 12), Line(cr, 12, 12, 6, 4), Line(cr, 12, 12, 18, 4);
        if (kind == "Immunoglobin")
            Line(cr, 9, 12, 4, 6), Line(cr, 15, 12, 20, 6);
    } else if (kind == "IonChannel") {
        cairo_rectangle(cr, 5, 4, 5, 16), cairo_rectangle(cr, 14, 4, 5, 16), cairo_stroke(cr);
    } else if (Starts(kind, "GProtein")) {
        ellipse(12, 12, 9, 6.5);
        cairo_stroke(cr);
        // Cairo takes text as UTF-8, so the Greek letters depend on the compiler storing narrow
        // strings in that encoding.
        Label(cr, kind == "GProteinAlpha" ? "\u03b1" : kind == "GProteinBeta" ? "\u03b2" : "\u03b3", 10);
    } else if (kind == "Golgi" || kind == "Er") {
        // Three layers at y 7, 12 and 17, all from x 4 to 20. The Golgi layer is one arch; the
        // other is made of four waves of width 4, turning up and down by k.
        for (int i = 0; i < 3; ++i) {
            const double y = 7 + 5 * i;
            cairo_move_to(cr, 4, y);
            if (kind == "Golgi")
                cairo_curve_to(cr, 8, y - 3, 16, y - 3, 20, y);
            else
                for (int k = 0; k < 4; ++k)
                    cairo_rel_curve_to(cr, 1, k % 2 ? 2 : -2, 3, k % 2 ? 2 : -2, 4, 0);
            cairo_stroke(cr);
        }
    } else if (kind == "Mitochondrion") {
        ellipse(12, 12, 9.5, 6);
        cairo_stroke(cr);
        // The fold inside: seven steps of 2 to the right take it from x 5 to 19, switching between
        // y 12 and 8.
        cairo_move_to(cr, 5, 12);
        for (int k = 0; k < 7; ++k)
            cairo_rel_line_to(cr, 2, k % 2 ? 4 : -4);
        cairo_stroke(cr);
    } else if (Starts(kind, "Ribosome")) {
        ellipse(12, 8, 7, 4.5);
        cairo_stroke(cr);
        // The upper part is the same for both ribosomes; the lower one is 5 or 8 in half width and
        // tells them apart.
        ellipse(12, 16, kind == "RibosomeA" ? 5 : 8, 3.5);
        cairo_stroke(cr);
    } else if (kind == "Cloud") {
        for (const auto& [x, y, r] : {std::make_tuple(8.0, 13.0, 4.5), std::make_tuple(13.0, 10.0, 5.0),
                                      std::make_tuple(17.0, 14.0, 4.0), std::make_tuple(12.0, 16.0, 4.0)}) {
            // Starts each circle on its own, otherwise a line would run from one to the next.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
        }
        cairo_stroke(cr);
    } else if (Starts(kind, "Membrane")) {
        // Lipid heads on a line, an arc, an ellipse or round a micelle.
        std::vector<std::pair<double, double>> heads;
        // Eight heads, with t from 0 to 1. On the line and the arc the last head sits on the far
        // end. On a closed shape it would land on the first, so t is cut to 7/8 and the heads
        // stand 45 degrees apart, from 0 to 315.
        for (int i = 0; i < 8; ++i) {
            const double t = i / 7.0;
            if (kind == "MembraneLine")
                heads.push_back({3 + 18 * t, 12});
            else if (kind == "MembraneArc")
                heads.push_back({12 + 9 * std::cos(kPi + kPi * t), 18 + 9 * std::sin(kPi + kPi * t)});
            else if (kind == "Membrane_Ellipse")
                heads.push_back({12 + 9 * std::cos(2 * kPi * t * 7 / 8), 12 + 6 * std::sin(2 * kPi * t * 7 / 8)});
            else
                heads.push_back({12 + 7 * std::cos(2 * kPi * t * 7 / 8), 12 + 7 * std::sin(2 * kPi * t * 7 / 8)});
        }
        for (const auto& [x, y] : heads) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 1.6, 0, 2 * kPi);
        }
        cairo_fill(cr);
    } else if (kind == "DNA") {
        // Two sine curves with opposite signs. The factor pi/9 gives one full wave over the 18
        // pixels, so the strands cross at x 3, 12 and 21.
        for (int strand = 0; strand < 2; ++strand) {
            cairo_move_to(cr, 3, 12);
            for (int x = 3; x <= 21; ++x)
                cairo_line_to(cr, x, 12 + (strand ? -5 : 5) * std::sin((x - 3) * kPi / 9));
            cairo_stroke(cr);
        }
        // The rungs leave out x 12, where the strands meet. Their height uses 4 instead of the
        // strands' 5 and so stays between them: 3.46 against 4.33 at x 6.
        for (const double x : {6.0, 9.0, 15.0, 18.0})
            Line(cr, x, 12 - 4 * std::sin((x - 3) * kPi / 9), x, 12 + 4 * std::sin((x - 3) * kPi / 9));
    } else if (kind == "HelixProtein") {
        cairo_move_to(cr, 3, 12);
        // Each turn goes 4 forward and then 0.5 back in a small loop, 3.5 in all; five turns lead
        // from x 3 to 20.5.
        for (int k = 0; k < 5; ++k)
            cairo_rel_curve_to(cr, 1, -8, 5, -8, 4, 0), cairo_rel_curve_to(cr, -1, 6, -2, 6, -0.5, 0);
        cairo_stroke(cr);
    } else if (kind == "tRNA") {
        // The cloverleaf: a stem and three loops.
        Line(cr, 12, 22, 12, 14);
        for (const auto& [x, y] : {std::make_pair(6.0, 11.0), std::make_pair(12.0, 6.0), std::make_pair(18.0, 11.0)}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
        }
        cairo_stroke(cr);
    } else if (kind == "PlasmidMap") {
        cairo_arc(cr, 12, 12, 8, 0, 2 * kPi);
        cairo_stroke(cr);
        // Four marks across the circle, from radius 6 to 10. The extra 0.4 radians keep them off
        // the horizontal and the vertical.
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2 + 0.4;
            Line(cr, 12 + 6 * std::cos(a), 12 + 6 * std::sin(a), 12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
        }
    }
}

void Draw(cairo_t* cr, const std::string& name)
{
    // Splits at the first underscore only: "BondTool_Hashed_Wedged" gives "BondTool" and
    // "Hashed_Wedged". A name without one, such as "TableTool", becomes the head as a whole and
    // leaves the rest empty. Tests on the full name stand before those on the head, and settings
    // are not put back at the end because main makes a new context for each image.
    const std::size_t bar = name.find('_');
    const std::string head = name.substr(0, bar);
    const std::string rest = bar == std::string::npos ? std::string() : name.substr(bar + 1);
    if (name == "SelectionTool_Lasso") {
        Dashed(cr, true);
        cairo_save(cr);
        cairo_translate(cr, 12, 10);
        cairo_scale(cr, 8, 5.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_stroke(cr);
        // The loop is dashed, but the tail of the rope is solid.
        Dashed(cr, false);
        cairo_move_to(cr, 9, 15);
        cairo_curve_to(cr, 7, 18, 10, 20, 8, 22);
        cairo_stroke(cr);
    } else if (name == "SelectionTool_Marquee") {
        Dashed(cr, true);
        cairo_rectangle(cr, 4.5, 5.5, 15, 13);
        cairo_stroke(cr);
    } else if (name == "TemplateTool") {
        // A grid of template cells with a ring in the first.
        cairo_rectangle(cr, 3.5, 3.5, 17, 17);
        cairo_stroke(cr);
        Line(cr, 12, 3.5, 12, 20.5);
        Line(cr, 3.5, 12, 20.5, 12);
        // The first cell runs from 3.5 to 12 in both directions, so its centre is 7.75. Starting
        // at 30 degrees puts a corner at the top of this small ring.
        for (int i = 0; i < 6; ++i) {
            const double a = kPi / 6 + i * kPi / 3;
            const double b = a + kPi / 3;
            Line(cr, 7.75 + 3 * std::cos(a), 7.75 + 3 * std::sin(a), 7.75 + 3 * std::cos(b), 7.75 + 3 * std::sin(b));
        }
    } else if (name == "SingleLetterAminoAcid" || name == "TripleLetterAminoAcid" || name == "DNASequence" ||
               name == "RNASequence" || name == "BiopolymerText") {
        // Residues on a backbone line, named as the tool types them.
        const char* text = name == "SingleLetterAminoAcid" ? "AG"
            : name == "TripleLetterAminoAcid"              ? "Ala"
            : name == "DNASequence"                        ? "DNA"
            : name == "RNASequence"                        ? "RNA"
                                                           : "Aa";
        // Texts of two letters fit at size 11, those of three need 9. They are centred at y 9 to
        // stay clear of the line at 18.
        Label(cr, text, name == "SingleLetterAminoAcid" || name == "BiopolymerText" ? 11 : 9, 12, 9, true);
        Line(cr, 3, 18, 21, 18);
        for (const double x : {6.0, 12.0, 18.0})
            Line(cr, x, 16, x, 20);
    } else if (name == "SelectionTool_Rotate" || name == "StructurePerspectiveTool") {
        // A turning arrow; the perspective tool's turns about a tilted axis.
        if (name == "StructurePerspectiveTool") {
            Line(cr, 12, 2, 12, 22);
            cairo_save(cr);
            cairo_translate(cr, 12, 12);
            cairo_scale(cr, 9, 4);
            // Leaves a gap of 0.6 radians at the right side, where the arrow head goes.
            cairo_arc(cr, 0, 0, 1, 0.3, 2 * kPi - 0.3);
            cairo_restore(cr);
            cairo_stroke(cr);
            // The head sits on the start of the arc, at about (20.6, 13.2), and points up into the
            // gap, against the direction the arc was drawn in.
            Head(cr, 12 + 9 * std::cos(0.3), 12 - 4 * std::sin(-0.3), -kPi / 2 - 0.3, 5);
        } else {
            // Covers 270 degrees, from -162 to 108, clockwise on the screen. The head stands at
            // the end; its angle, 198 degrees, is the tangent there, a quarter turn past the
            // radius.
            cairo_arc(cr, 12, 12, 8, -kPi * 0.9, kPi * 0.6);
            cairo_stroke(cr);
            Head(cr, 12 + 8 * std::cos(kPi * 0.6), 12 + 8 * std::sin(kPi * 0.6), kPi * 1.1, 6);
        }
    } else if (name == "EdittingTool_Eraser") {
        cairo_move_to(cr, 4, 15), cairo_line_to(cr, 13, 6), cairo_line_to(cr, 20, 13), cairo_line_to(cr, 13, 20);
        cairo_line_to(cr, 9, 20), cairo_close_path(cr), cairo_stroke(cr);
        // Runs from one long edge of the body to the other and parts off its end.
        Line(cr, 8, 11, 15, 18);
    } else if (name == "EdittingTool_Text") {
        cairo_select_font_face(cr, "Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 18);
        cairo_move_to(cr, 6, 19);
        cairo_show_text(cr, "A");
    } else if (head == "BondTool") {
        // The comma puts the setting and the drawing into one statement, as the branches have no
        // braces. Solid, like a name not listed, gets the plain line of the last branch.
        if (rest == "Dashed")
            Dashed(cr, true), Bond(cr);
        else if (rest == "Bold")
            cairo_set_line_width(cr, 4), Bond(cr);
        else if (rest == "Wedged")
            Wedge(cr, false);
        else if (rest == "Hollow_Wedged")
            cairo_set_line_width(cr, 1), Wedge(cr, false, true);
        else if (rest == "Hashed_Wedged")
            Wedge(cr, true);
        else if (rest == "Hashed")
            for (int i = 0; i <= 6; ++i) {
                // Seven strokes square to the bond, from end to end. Unlike the hashed wedge, they
                // all have the same length.
                const double x = 5 + 14 * i / 6.0, y = 19 - 14 * i / 6.0;
                Line(cr, x + 1.8, y + 1.8, x - 1.8, y - 1.8);
            }
        else if (rest == "Wavy") {
            // Four waves of width 4 lead from x 4 to 20, bending up and down in turn.
            cairo_move_to(cr, 4, 12);
            for (int i = 0; i < 4; ++i)
                cairo_rel_curve_to(cr, 1, i % 2 ? 5 : -5, 3, i % 2 ? 5 : -5, 4, 0);
            cairo_stroke(cr);
        } else
            Bond(cr);
    } else if (head == "MultipleBondsTool") {
        Multiple(cr, rest);
    } else if (head == "AlkaneTool") {
        cairo_move_to(cr, 3, 16);
        // The snaking chain adds a zig-zag of 3 to an arch of height 8: step 3 lies at (12, 5),
        // step 6 at (21, 19). The plain chain switches between y 8 and 16 in steps of 4.5.
        if (rest == "Snaking_Chain")
            for (int i = 1; i <= 6; ++i)
                cairo_line_to(cr, 3 + 3 * i, 16 - 8 * std::sin(i * kPi / 6) + (i % 2 ? -3 : 3));
        else
            for (int i = 1; i <= 4; ++i)
                cairo_line_to(cr, 3 + 4.5 * i, i % 2 ? 8 : 16);
        cairo_stroke(cr);
    } else if (head == "RingTool") {
        // Zero stands for a ring that is not a plain polygon; those are drawn by name further
        // down.
        const int sides = rest == "Cyclopropane" ? 3
            : rest == "Cyclobutane"              ? 4
            : rest == "Cyclopentane"             ? 5
            : rest == "Cyclohexane"              ? 6
            : rest == "Cycloheptane"             ? 7
            : rest == "Cyclooctane"              ? 8
                                                 : 0;
        // A triangle reaches 9 above its centre but only 4.5 below it. With the centre at y 14 it
        // covers 5 to 18.5, which looks centred; at the usual 12.5 it would sit too high.
        if (sides == 3)
            Polygon(cr, 3, 9, 12, 14);
        else if (sides == 4 || sides == 5)
            Polygon(cr, sides, 9);
        else if (sides == 8)
            Polygon(cr, 8, 10, 12, 12);
        else if (sides)
            Polygon(cr, sides, 9.5, 12, 12);
        else if (rest == "Benzene") {
            // The circle for the ring of electrons; its radius of 5 leaves room to the edges,
            // which are about 8.2 from the centre.
            Polygon(cr, 6, 9.5, 12, 12);
            cairo_arc(cr, 12, 12, 5, 0, 2 * kPi);
            cairo_stroke(cr);
        } else if (rest == "Cyclopentadiene") {
            // The name without a direction gets the same picture as the one with "Up".
            Ring(cr, "Cyclopentadiene_Up");
        } else {
            Ring(cr, rest);
        }
    } else if (head == "PenTool") {
        cairo_move_to(cr, 3, 19);
        // The control points (6, 2) and (16, 24) are used again as handle ends for the editing
        // tool, so the numbers must be changed together.
        cairo_curve_to(cr, 6, 2, 16, 24, 21, 5);
        cairo_stroke(cr);
        if (rest == "EditCurve") {
            cairo_set_line_width(cr, 1);
            // Small squares on both ends and close to the middle of the curve, which is at about
            // (11.3, 12.8). They are filled together, before the handles are drawn as lines.
            for (const auto& [x, y] :
                 {std::make_pair(3.0, 19.0), std::make_pair(12.0, 13.0), std::make_pair(21.0, 5.0)})
                cairo_rectangle(cr, x - 1.5, y - 1.5, 3, 3);
            cairo_fill(cr);
            Line(cr, 6, 2, 3, 19), Line(cr, 16, 24, 21, 5);
        }
    } else if (head == "ArrowTool") {
        // A second split: "Large_NoGo_Cross" gives the size "Large" and the style "NoGo_Cross",
        // and "270_Eliptical_CW" gives "270" and "Eliptical_CW".
        const std::size_t second = rest.find('_');
        const std::string size = rest.substr(0, second);
        const std::string style = second == std::string::npos ? std::string() : rest.substr(second + 1);
        // What is neither a size word nor "2Sided" must begin with the sweep in degrees, because
        // std::stoi throws without a number. "2Sided" needs its own test before that: std::stoi
        // would read it as 2 degrees.
        if (size == "Large" || size == "Medium" || size == "Small")
            StraightArrow(cr, style, size == "Large" ? 20 : size == "Medium" ? 15 : 10);
        else if (size == "2Sided")
            CurvedArrow(cr, 1.5 * kPi, "Double", false);
        else
            CurvedArrow(cr, std::stoi(size) * kPi / 180, style, Has(style, "Eliptical"));
    } else if (name == "PushElectronTool" || name == "PushRadicalTool") {
        cairo_move_to(cr, 4, 18);
        cairo_curve_to(cr, 6, 4, 16, 4, 19, 15);
        cairo_stroke(cr);
        // Angle 1.25, about 72 degrees, is close to the direction in which the curve ends, and the
        // tip lies a little beyond that end. The electron tool has a full filled head, the radical
        // tool an open half one.
        Head(cr, 19.5, 17, 1.25, 6, name == "PushElectronTool", name == "PushElectronTool" ? 0 : -1);
    } else if (head == "DrawingTool" && Starts(rest, "Line")) {
        if (rest == "Line_Wavy") {
            cairo_move_to(cr, 3, 12);
            // Six waves of width 3 lead from x 3 to 21, the same span as the straight line.
            for (int i = 0; i < 6; ++i)
                cairo_rel_curve_to(cr, 1, i % 2 ? 4 : -4, 2, i % 2 ? 4 : -4, 3, 0);
            cairo_stroke(cr);
        } else {
            if (rest == "Line_Bold")
                cairo_set_line_width(cr, 3.5);
            Dashed(cr, rest == "Line_Dashed");
            Line(cr, 3, 19, 21, 5);
        }
    } else if (head == "DrawingTool" && Starts(rest, "Arc")) {
        // Skips "Arc_" and reads up to the first character that is no digit, so "Arc_120_Dashed"
        // gives 120.
        const double sweep = std::stoi(rest.substr(4)) * kPi / 180;
        Dashed(cr, Has(rest, "Dashed"));
        // Placed like the curved arrows: centred on the top, with the centre lowered to 16 for
        // sweeps up to 180 degrees.
        cairo_arc(cr, 12, sweep > kPi ? 12 : 16, 8, -kPi / 2 - sweep / 2, -kPi / 2 + sweep / 2);
        cairo_stroke(cr);
    } else if (head == "DrawingTool") {
        // "RoundRect_Shaded" becomes the kind "RoundRect" and the style "Shaded".
        const std::size_t second = rest.find('_');
        Shape(cr, rest.substr(0, second), rest.substr(second + 1));
    } else if (head == "OrbitalTool") {
        const std::size_t second = rest.find('_');
        Orbital(cr, rest.substr(0, second), rest.substr(second + 1));
    } else if (head == "SymbolTool") {
        // The four signs share the horizontal bar. It ends at 5 from the centre and so stays
        // inside the circle of radius 8.
        if (rest == "Plus" || rest == "Minus" || rest == "CirclePlus" || rest == "CircleMinus") {
            Line(cr, 7, 12, 17, 12);
            if (Has(rest, "Plus"))
                Line(cr, 12, 7, 12, 17);
            if (Starts(rest, "Circle")) {
                cairo_arc(cr, 12, 12, 8, 0, 2 * kPi);
                cairo_stroke(cr);
            }
        } else if (Starts(rest, "Radical") || rest == "DoubleRadical") {
            const bool two = rest == "DoubleRadical";
            // One dot sits in the middle and two sit at x 8.5 and 15.5. A dot with a sign moves
            // left to 7, which leaves x 12 to 20 for the sign.
            const double x = rest == "Radical" || two ? 12 : 7;
            cairo_arc(cr, two ? x - 3.5 : x, 12, 2.5, 0, 2 * kPi);
            if (two) {
                // Keeps the two dots apart; joined in one outline they would be filled together
                // with the space between them.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + 3.5, 12, 2.5, 0, 2 * kPi);
            }
            cairo_fill(cr);
            if (rest == "RadicalCation" || rest == "RadicalAnion") {
                Line(cr, 12, 12, 20, 12);
                if (rest == "RadicalCation")
                    Line(cr, 16, 8, 16, 16);
            }
        } else if (rest == "HDot" || rest == "HDash") {
            // The letter is centred at y 14 instead of 12 to leave room above it for the dot or
            // the dash.
            Label(cr, "H", 13, 12, 14, true);
            if (rest == "HDot") {
                cairo_arc(cr, 12, 4, 2, 0, 2 * kPi);
                cairo_fill(cr);
            } else {
                Line(cr, 12, 1, 12, 6);
            }
        } else if (rest == "Attachment_Star") {
            // Three lines through the centre, 60 degrees apart, make the six arms.
            for (int i = 0; i < 3; ++i) {
                const double a = i * kPi / 3;
                Line(cr, 12 - 8 * std::cos(a), 12 - 8 * std::sin(a), 12 + 8 * std::cos(a), 12 + 8 * std::sin(a));
            }
        } else if (rest == "Attachment_Diamond") {
            cairo_move_to(cr, 12, 3), cairo_line_to(cr, 20, 12), cairo_line_to(cr, 12, 21), cairo_line_to(cr, 4, 12);
            cairo_close_path(cr), cairo_stroke(cr);
        } else if (rest == "Attachment_Wavy") {
            Line(cr, 3, 12, 12, 12);
            // The wave runs downwards across the end of the bond: four pieces of 4.5 lead from y 3
            // to 21.
            cairo_move_to(cr, 12, 3);
            for (int i = 0; i < 4; ++i)
                cairo_rel_curve_to(cr, i % 2 ? 4 : -4, 1, i % 2 ? 4 : -4, 3, 0, 4.5);
            cairo_stroke(cr);
        } else {
            // What is left of the symbols is drawn as a bead. Its circle begins at x 12.5, so the
            // line to 13 is sure to touch it.
            Line(cr, 3, 12, 13, 12);
            cairo_arc(cr, 17, 12, 4.5, 0, 2 * kPi);
            cairo_stroke(cr);
        }
    } else if (head == "BracketTool") {
        // Each left bracket has its own name with a "Left" prefix, so whole names are compared.
        // The last text serves for the double dagger and for names not listed.
        const char* text = rest == "Parenthesis" ? "( )"
            : rest == "SquareBrackets"           ? "[ ]"
            : rest == "CurlyBrackets"            ? "{ }"
            : rest == "LeftParenthesis"          ? "("
            : rest == "LeftSquareBracket"        ? "["
            : rest == "LeftCurlyBracket"         ? "{"
            : rest == "SingleDagger"             ? "\u2020"
                                                 : "\u2021";
        Label(cr, text, 17, 12, 12);
    } else if (head == "BioTool") {
        Bio(cr, rest);
    } else if (head == "QueryTool") {
        if (rest == "AlternativeGroup") {
            cairo_rectangle(cr, 3.5, 5.5, 17, 13);
            cairo_stroke(cr);
            Label(cr, "G", 10, 12, 12, true);
        } else if (rest == "FreeSite") {
            Bond(cr);
            Label(cr, "FS", 8, 8, 6, true);
        } else if (rest == "ReactionAtomAtomMap") {
            Label(cr, "1", 9, 5, 12, true);
            Label(cr, "1", 9, 19, 12, true);
            Line(cr, 8, 12, 15, 12);
            Head(cr, 16, 12, 0, 4);
        } else {
            Label(cr, rest == "AbsoluteStereochemistry" ? "Abs" : rest == "RelativeStereochemistry" ? "Rel" : "Rac", 9);
        }
    } else if (name == "TLCPlateTool" || name == "GEPPlateTool") {
        cairo_rectangle(cr, 5.5, 2.5, 13, 19);
        cairo_stroke(cr);
        if (name == "TLCPlateTool") {
            // The start line near the bottom of the plate and two spots above it; the other plate
            // has flat bands instead of spots.
            Line(cr, 5.5, 18, 18.5, 18);
            for (const auto& [x, y] : {std::make_pair(9.0, 8.0), std::make_pair(15.0, 12.0)}) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 1.8, 0, 2 * kPi);
            }
            cairo_fill(cr);
        } else {
            cairo_set_line_width(cr, 2);
            for (const auto& [x, y] : {std::make_pair(9.0, 7.0), std::make_pair(9.0, 13.0), std::make_pair(15.0, 10.0)})
                Line(cr, x - 2.5, y, x + 2.5, y);
        }
    } else if (name == "TableTool") {
        // At width 1, lines on half coordinates fill exactly one row or column of pixels; on whole
        // ones they would be blurred over two.
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, 3.5, 5.5, 17, 13);
        for (const double x : {9.5, 14.5})
            cairo_move_to(cr, x, 5.5), cairo_line_to(cr, x, 18.5);
        cairo_move_to(cr, 3.5, 10.5), cairo_line_to(cr, 20.5, 10.5);
        cairo_move_to(cr, 3.5, 14.5), cairo_line_to(cr, 20.5, 14.5);
        cairo_stroke(cr);
    } else if (head == "FragmentTool") {
        // The fragment icons all begin with the bond, and the rest is drawn over it.
        Bond(cr);
        if (rest == "MassSpec") {
            cairo_new_path(cr);
            // Bars of different heights standing on y 21, drawn one by one from x 6 to 18.
            for (const auto& [x, h] : {std::make_pair(6.0, 8.0), std::make_pair(10.0, 14.0), std::make_pair(14.0, 5.0),
                                       std::make_pair(18.0, 10.0)})
                Line(cr, x, 21, x, 21 - h);
        } else if (rest == "Synthesis" || rest == "Retrosynthesis") {
            cairo_move_to(cr, 8, 8);
            // Three pieces, each moving 3 right and 3 down, lead from (8, 8) to (17, 17) and so
            // cross the bond.
            for (int i = 0; i < 3; ++i)
                cairo_rel_curve_to(cr, 1.5, i % 2 ? 1 : -1, 1.5, i % 2 ? 4 : 2, 3, 3);
            cairo_stroke(cr);
            if (rest == "Retrosynthesis")
                Label(cr, "R", 8, 18, 18, true);
        } else {
            // The cut across the bond, with its corner marks.
            Dashed(cr, rest == "MassFragmentation");
            // Both cuts run from (6, 6) to (18, 18), square to the bond. The spline is solid; the
            // straight cut is dashed.
            if (rest == "MassFragmentationSpline") {
                cairo_move_to(cr, 6, 6), cairo_curve_to(cr, 16, 8, 8, 16, 18, 18), cairo_stroke(cr);
            } else {
                Line(cr, 6, 6, 18, 18);
            }
            // The corner marks are solid for both.
            Dashed(cr, false);
            Line(cr, 6, 6, 10, 6);
            Line(cr, 18, 18, 14, 18);
        }
    } else {
        // A name without a drawing still gets a file, with a mark that is easy to spot among the
        // images.
        Label(cr, "?", 14);
    }
}

std::string FileName(const std::string& name)
{
    std::string file = "tool_" + name;
    // The parameter is an unsigned char because std::tolower is undefined for negative values.
    // Names that differ only in case would end up in the same file.
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
    return file + ".png";
}

}  // namespace

int main(int argc, char** argv)
{
    // A wrong call returns 2, a folder or file that cannot be written returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tool_images <Images/Small folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // This form reports a failure through the error code instead of throwing. A folder that
    // already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_tool_images: cannot make %s\n", folder.c_str());
        return 1;
    }
    for (const std::string& name : ToolNames()) {
        // A new image surface starts fully transparent, and a new context starts with default
        // settings. Making both for each name is what lets Draw leave widths, dashes and colours
        // as they are.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(surface);
        // Draw and its helpers count on these settings, black and width 1.5 with round ends, and
        // go back to them where they change them in the middle of a picture.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Draw(cr, name);
        // The context is done with; the surface has its own reference and stays valid for writing.
        cairo_destroy(cr);
        const std::string file = (folder / FileName(name)).string();
        // A surface that could not be created is reported here too, since drawing calls on it do
        // nothing and its error is returned.
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        // Stops at the first failure; the images written before it stay in the folder.
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_tool_images: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

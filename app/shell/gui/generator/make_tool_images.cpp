// Writes the images of the main tools toolbar: one 24 x 24 PNG per tool into the folder given
// (the GUI description's Images/Small), drawn with Cairo in black on a transparent ground.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSize = 24;
constexpr double kPi = 3.14159265358979323846;

void Polygon(cairo_t* cr, int sides, double radius, double cx = 12, double cy = 12.5)
{
    // A flat bottom edge, as rings are drawn on a page.
    const double start = kPi / 2 + kPi / sides;
    for (int i = 0; i < sides; ++i) {
        const double a = start + 2 * kPi * i / sides;
        const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void Wedge(cairo_t* cr, bool hashed)
{
    const double x0 = 5, y0 = 19, x1 = 19, y1 = 5;
    // The wide end is 5 pixels across, square to the bond.
    const double nx = 2.5 / std::sqrt(2.0), ny = 2.5 / std::sqrt(2.0);
    if (!hashed) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1 + nx, y1 + ny);
        cairo_line_to(cr, x1 - nx, y1 - ny);
        cairo_close_path(cr);
        cairo_fill(cr);
        return;
    }
    for (int i = 1; i <= 6; ++i) {
        const double t = i / 6.0;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        cairo_move_to(cr, x + nx * t, y + ny * t);
        cairo_line_to(cr, x - nx * t, y - ny * t);
    }
    cairo_stroke(cr);
}

void Bond(cairo_t* cr) { cairo_move_to(cr, 5, 19), cairo_line_to(cr, 19, 5), cairo_stroke(cr); }

const std::vector<std::pair<std::string, std::function<void(cairo_t*)>>>& Images()
{
    static const std::vector<std::pair<std::string, std::function<void(cairo_t*)>>> images = {
        {"tool_lasso",
         [](cairo_t* cr) {
             const double dash[] = {2.0, 2.0};
             cairo_set_dash(cr, dash, 2, 0);
             cairo_save(cr);
             cairo_translate(cr, 12, 10);
             cairo_scale(cr, 8, 5.5);
             cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
             cairo_restore(cr);
             cairo_stroke(cr);
             cairo_set_dash(cr, nullptr, 0, 0);
             cairo_move_to(cr, 9, 15);
             cairo_curve_to(cr, 7, 18, 10, 20, 8, 22);
             cairo_stroke(cr);
         }},
        {"tool_marquee",
         [](cairo_t* cr) {
             const double dash[] = {2.0, 2.0};
             cairo_set_dash(cr, dash, 2, 0);
             cairo_rectangle(cr, 4.5, 5.5, 15, 13);
             cairo_stroke(cr);
         }},
        {"tool_eraser",
         [](cairo_t* cr) {
             cairo_move_to(cr, 4, 15), cairo_line_to(cr, 13, 6), cairo_line_to(cr, 20, 13), cairo_line_to(cr, 13, 20);
             cairo_line_to(cr, 9, 20), cairo_close_path(cr), cairo_stroke(cr);
             cairo_move_to(cr, 8, 11), cairo_line_to(cr, 15, 18), cairo_stroke(cr);
         }},
        {"tool_text",
         [](cairo_t* cr) {
             cairo_select_font_face(cr, "Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
             cairo_set_font_size(cr, 18);
             cairo_move_to(cr, 6, 19);
             cairo_show_text(cr, "A");
         }},
        {"tool_bond_solid", Bond},
        {"tool_bond_dashed",
         [](cairo_t* cr) {
             const double dash[] = {2.5, 2.0};
             cairo_set_dash(cr, dash, 2, 0);
             Bond(cr);
         }},
        {"tool_bond_bold",
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 4);
             Bond(cr);
         }},
        {"tool_bond_wedged", [](cairo_t* cr) { Wedge(cr, false); }},
        {"tool_bond_hashed_wedged", [](cairo_t* cr) { Wedge(cr, true); }},
        {"tool_bond_hashed",
         [](cairo_t* cr) {
             for (int i = 0; i <= 6; ++i) {
                 const double x = 5 + 14 * i / 6.0, y = 19 - 14 * i / 6.0;
                 cairo_move_to(cr, x + 1.8, y + 1.8), cairo_line_to(cr, x - 1.8, y - 1.8);
             }
             cairo_stroke(cr);
         }},
        {"tool_bond_wavy",
         [](cairo_t* cr) {
             cairo_move_to(cr, 4, 12);
             for (int i = 0; i < 4; ++i)
                 cairo_rel_curve_to(cr, 1, i % 2 ? 5 : -5, 3, i % 2 ? 5 : -5, 4, 0);
             cairo_stroke(cr);
         }},
        {"tool_chain",
         [](cairo_t* cr) {
             cairo_move_to(cr, 3, 16);
             for (int i = 1; i <= 4; ++i)
                 cairo_line_to(cr, 3 + 4.5 * i, i % 2 ? 8 : 16);
             cairo_stroke(cr);
         }},
        {"tool_ring_3", [](cairo_t* cr) { Polygon(cr, 3, 9, 12, 14); }},
        {"tool_ring_4", [](cairo_t* cr) { Polygon(cr, 4, 9); }},
        {"tool_ring_5", [](cairo_t* cr) { Polygon(cr, 5, 9); }},
        {"tool_ring_6", [](cairo_t* cr) { Polygon(cr, 6, 9.5, 12, 12); }},
        {"tool_ring_7", [](cairo_t* cr) { Polygon(cr, 7, 9.5, 12, 12); }},
        {"tool_ring_8", [](cairo_t* cr) { Polygon(cr, 8, 10, 12, 12); }},
        {"tool_ring_benzene",
         [](cairo_t* cr) {
             Polygon(cr, 6, 9.5, 12, 12);
             cairo_arc(cr, 12, 12, 5, 0, 2 * kPi);
             cairo_stroke(cr);
         }},
        {"tool_ring_cyclopentadiene",
         [](cairo_t* cr) {
             Polygon(cr, 5, 9.5);
             // The two inner lines of the double bonds beside the top atom.
             const double start = kPi / 2 + kPi / 5;
             auto corner = [&](int i, double r) {
                 const double a = start + 2 * kPi * i / 5;
                 return std::make_pair(12 + r * std::cos(a), 12.5 + r * std::sin(a));
             };
             for (const auto& [a, b] : {std::make_pair(1, 2), std::make_pair(3, 4)}) {
                 const auto p = corner(a, 6.5), q = corner(b, 6.5);
                 cairo_move_to(cr, p.first, p.second), cairo_line_to(cr, q.first, q.second);
             }
             cairo_stroke(cr);
         }},
        {"tool_pen_curve",
         [](cairo_t* cr) {
             cairo_move_to(cr, 3, 19);
             cairo_curve_to(cr, 6, 2, 16, 24, 21, 5);
             cairo_stroke(cr);
         }},
    };
    return images;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_tool_images <Images/Small folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_tool_images: cannot make %s\n", folder.c_str());
        return 1;
    }
    for (const auto& [name, draw] : Images()) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        draw(cr);
        cairo_destroy(cr);
        const std::string file = (folder / (name + ".png")).string();
        const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "make_tool_images: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

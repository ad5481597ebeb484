#include "compatGtkWindows.h"

#include <gtk/gtk.h>

#include <cmath>

namespace compat::gtk {

namespace {

std::uint16_t Channel(double fraction)
{
    return static_cast<std::uint16_t>(std::lround(std::fmin(1.0, std::fmax(0.0, fraction)) * 65535));
}

RGBColor16 FromGdk(const GdkRGBA& c) { return RGBColor16{Channel(c.red), Channel(c.green), Channel(c.blue)}; }

}  // namespace

bool RunColorChooser(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out)
{
    GtkWidget* dialog = gtk_color_chooser_dialog_new(prompt.c_str(), nullptr);
    const GdkRGBA start{in.red / 65535.0, in.green / 65535.0, in.blue / 65535.0, 1.0};
    gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
    gtk_window_move(GTK_WINDOW(dialog), where.x, where.y);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    const bool confirmed = response == GTK_RESPONSE_OK;
    if (confirmed) {
        GdkRGBA chosen;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &chosen);
        *out = FromGdk(chosen);
    }
    gtk_widget_destroy(dialog);
    return confirmed;
}

ThemeColors ReadThemeColors()
{
    ThemeColors colors{{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}};
    GtkWidget* button = gtk_button_new();
    g_object_ref_sink(button);
    GtkStyleContext* style = gtk_widget_get_style_context(button);
    GdkRGBA c;
    if (gtk_style_context_lookup_color(style, "theme_bg_color", &c))
        colors.control = FromGdk(c);
    if (gtk_style_context_lookup_color(style, "borders", &c))
        colors.shadow = FromGdk(c);
    if (gtk_style_context_lookup_color(style, "theme_base_color", &c))
        colors.lightHighlight = FromGdk(c);
    g_object_unref(button);
    return colors;
}

void MakePopUp(void* toplevel, WindowLevel level)
{
    auto* top = static_cast<GtkWidget*>(toplevel);
    if (!top || level == WindowLevel::Normal || gtk_widget_get_mapped(top))
        return;
    GtkWindow* gtkWindow = GTK_WINDOW(top);
    gtk_window_set_keep_above(gtkWindow, TRUE);
    gtk_window_set_accept_focus(gtkWindow, FALSE);
    gtk_window_set_skip_taskbar_hint(gtkWindow, TRUE);
    gtk_window_set_skip_pager_hint(gtkWindow, TRUE);
    if (!gtk_widget_get_realized(top))
        gtk_window_set_type_hint(
            gtkWindow, level == WindowLevel::HelpTag ? GDK_WINDOW_TYPE_HINT_TOOLTIP : GDK_WINDOW_TYPE_HINT_POPUP_MENU);
    gtk_widget_realize(top);
    if (GdkWindow* gdkWindow = gtk_widget_get_window(top))
        gdk_window_set_override_redirect(gdkWindow, TRUE);
}

void SetOpacity(void* toplevel, double alpha)
{
    auto* top = static_cast<GtkWidget*>(toplevel);
    if (!top)
        return;
    // The opacity of a top-level window is the X window's: it needs one.
    gtk_widget_realize(top);
    gtk_widget_set_opacity(top, alpha);
}

void Raise(void* toplevel)
{
    if (auto* top = static_cast<GtkWidget*>(toplevel))
        if (GdkWindow* gdkWindow = gtk_widget_get_window(top))
            gdk_window_raise(gdkWindow);
}

void QueryTooltip(void* toplevel)
{
    if (auto* top = static_cast<GtkWidget*>(toplevel))
        gtk_widget_trigger_tooltip_query(top);
}

}  // namespace compat::gtk

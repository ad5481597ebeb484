#include "compatColors.h"

#include "compatPlatform.h"

#include <gtk/gtk.h>

#include <cmath>
#include <deque>

namespace compat {

namespace {

std::deque<std::optional<RGBColor16>>& Answers()
{
    static std::deque<std::optional<RGBColor16>> answers;
    return answers;
}

std::optional<ThemeColors>& TestColors()
{
    static std::optional<ThemeColors> colors;
    return colors;
}

std::uint16_t Channel(double fraction)
{
    return static_cast<std::uint16_t>(std::lround(std::fmin(1.0, std::fmax(0.0, fraction)) * 65535));
}

RGBColor16 FromGdk(const GdkRGBA& c) { return RGBColor16{Channel(c.red), Channel(c.green), Channel(c.blue)}; }

bool GtkGetColor(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out)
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

ThemeColors GtkThemeColors()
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

}  // namespace

bool GetColor(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out)
{
    RGBColor16 scratch;
    if (!out)
        out = &scratch;
    *out = in;
    if (ActiveBackend() == BackendKind::Gtk)
        return GtkGetColor(where, prompt, in, out);
    if (Answers().empty())
        return false;
    const std::optional<RGBColor16> answer = Answers().front();
    Answers().pop_front();
    if (!answer)
        return false;
    *out = *answer;
    return true;
}

void PushColorPickerAnswer(std::optional<RGBColor16> answer) { Answers().push_back(answer); }

ThemeColors GetThemeColors()
{
    if (TestColors())
        return *TestColors();
    if (ActiveBackend() == BackendKind::Gtk)
        return GtkThemeColors();
    return ThemeColors{{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}};
}

void SetThemeColorsForTesting(std::optional<ThemeColors> colors) { TestColors() = colors; }

}  // namespace compat

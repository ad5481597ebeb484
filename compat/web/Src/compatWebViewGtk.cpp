// The web view under GTK: a WebKitWebView laid over the window's drawing area in an overlay,
// its policy decisions handed to the delegate and the script object injected as a user script
// at the start of every document (the page's scripts run in the engine's own process, so a
// synchronous call into this process is not to be had; the table travels with the script).
#include "compatWebView.h"

#include "compatErrorLog.h"

#include <webkit2/webkit2.h>

namespace compat {

namespace {

constexpr const char* kOverlayKey = "compat-web-overlay";

// The overlay that holds the window's content with views over it, made on first need.
GtkWidget* ContentOverlay(GtkWidget* top)
{
    if (auto* overlay = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(top), kOverlayKey)))
        return overlay;
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(top));
    // A window with a menu bar packs its content in a box with the bar; the view would cover
    // the bar, so only plain content windows take one.
    if (!content || GTK_IS_BOX(content))
        return nullptr;
    g_object_ref(content);
    gtk_container_remove(GTK_CONTAINER(top), content);
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), content);
    g_object_unref(content);
    gtk_container_add(GTK_CONTAINER(top), overlay);
    g_object_set_data(G_OBJECT(top), kOverlayKey, overlay);
    if (gtk_widget_get_visible(top))
        gtk_widget_show_all(overlay);
    return overlay;
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

class GtkWebView : public WebView {
public:
    GtkWebView(GtkWidget* overlay, const Rect& frame)
    {
        m_view = GTK_WIDGET(webkit_web_view_new());
        g_object_ref_sink(m_view);
        gtk_widget_set_halign(m_view, GTK_ALIGN_START);
        gtk_widget_set_valign(m_view, GTK_ALIGN_START);
        gtk_widget_set_margin_start(m_view, frame.left);
        gtk_widget_set_margin_top(m_view, frame.top);
        gtk_widget_set_size_request(m_view, std::max(1, frame.Width()), std::max(1, frame.Height()));
        g_signal_connect(m_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
        g_signal_connect(m_view, "destroy", G_CALLBACK(OnDestroy), this);
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay), m_view);
        gtk_widget_show(m_view);
    }
    ~GtkWebView() override
    {
        g_signal_handlers_disconnect_by_data(m_view, this);
        if (m_alive)
            gtk_widget_destroy(m_view);
        g_object_unref(m_view);
    }
    GtkWebView(const GtkWebView&) = delete;
    GtkWebView& operator=(const GtkWebView&) = delete;

    void LoadHTMLString(const std::string& html, const std::string& baseURL) override
    {
        if (m_alive)
            webkit_web_view_load_html(Engine(), html.c_str(), baseURL.empty() ? nullptr : baseURL.c_str());
    }
    void LoadData(const std::string& bytes, const std::string& mimeType, const std::string& encoding,
                  const std::string& baseURL) override
    {
        if (!m_alive)
            return;
        GBytes* data = g_bytes_new(bytes.data(), bytes.size());
        webkit_web_view_load_bytes(Engine(), data, mimeType.c_str(), encoding.empty() ? nullptr : encoding.c_str(),
                                   baseURL.empty() ? nullptr : baseURL.c_str());
        g_bytes_unref(data);
    }
    void LoadRequest(const std::string& url) override
    {
        if (m_alive)
            webkit_web_view_load_uri(Engine(), url.c_str());
    }
    void SetPolicyDelegate(WebViewDelegate* delegate) override { m_delegate = delegate; }
    void SetScriptObject(const std::string& name, const WebScriptTable& table) override
    {
        if (!m_alive)
            return;
        WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(Engine());
        webkit_user_content_manager_remove_all_scripts(manager);
        WebKitUserScript* script =
            webkit_user_script_new(WebScriptObjectSource(name, table).c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(manager, script);
        webkit_user_script_unref(script);
    }
    bool CanShowMIMEType(const std::string& mimeType) const override
    {
        return m_alive && webkit_web_view_can_show_mime_type(Engine(), mimeType.c_str());
    }
    std::string URL() const override { return m_alive ? Text(webkit_web_view_get_uri(Engine())) : std::string(); }
    std::string Title() const override { return m_alive ? Text(webkit_web_view_get_title(Engine())) : std::string(); }

private:
    WebKitWebView* Engine() const { return WEBKIT_WEB_VIEW(m_view); }

    static void OnDestroy(GtkWidget*, gpointer self) { static_cast<GtkWebView*>(self)->m_alive = false; }

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data)
    {
        auto* self = static_cast<GtkWebView*>(data);
        if (!self->m_delegate)
            return FALSE;
        WebPolicy policy = WebPolicy::Use;
        try {
            if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
                auto* answer = WEBKIT_RESPONSE_POLICY_DECISION(decision);
                WebKitURIResponse* response = webkit_response_policy_decision_get_response(answer);
                policy = self->m_delegate->DecideResponse(
                    Text(webkit_uri_response_get_uri(response)), Text(webkit_uri_response_get_mime_type(response)),
                    webkit_response_policy_decision_is_mime_type_supported(answer));
            } else {
                WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
                    WEBKIT_NAVIGATION_POLICY_DECISION(decision));
                const std::string url = Text(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
                policy = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
                    ? self->m_delegate->DecideNewWindow(url)
                    : self->m_delegate->DecideNavigation(url);
            }
        } catch (...) {
            // Nothing may cross back into the engine; a request that could not be judged is not
            // followed.
            LogCurrentError("deciding where a web view goes");
            policy = WebPolicy::Ignore;
        }
        if (policy == WebPolicy::Use)
            webkit_policy_decision_use(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    GtkWidget* m_view = nullptr;
    bool m_alive = true;
    WebViewDelegate* m_delegate = nullptr;
};

}  // namespace

std::unique_ptr<WebView> detail::MakeGtkWebView(WindowRef window, const Rect& frame)
{
    auto* top = window ? static_cast<GtkWidget*>(ToolkitWindowOf(window)) : nullptr;
    GtkWidget* overlay = top && GTK_IS_WINDOW(top) ? ContentOverlay(top) : nullptr;
    if (!overlay)
        return nullptr;
    return std::make_unique<GtkWebView>(overlay, frame);
}

}  // namespace compat

#pragma once
// The X clipboard as another program meets it: the targets its owner offers and the bytes of one,
// and a clipboard of the test's own that it serves from a thread while the program reads it.

// GoogleTest first: Xlib defines None, which its type lists use as a name.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace underx {

// One selection request answered, or the time run out: the property's bytes and type, or nothing.
struct Converted {
    bool ok = false;
    std::string type;
    std::string bytes;
};

class ClipboardReader {
public:
    ClipboardReader()
        : m_display(XOpenDisplay(nullptr))
    {
        if (m_display)
            m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    }
    ~ClipboardReader()
    {
        if (m_display) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    bool Open() const { return m_display != nullptr; }

    // The names of the targets the clipboard's owner offers (empty without an owner).
    std::vector<std::string> Targets()
    {
        std::vector<std::string> names;
        const Converted converted = Convert("TARGETS");
        if (!converted.ok)
            return names;
        const auto* atoms = reinterpret_cast<const long*>(converted.bytes.data());
        for (std::size_t i = 0; i < converted.bytes.size() / sizeof(long); ++i)
            if (char* name = XGetAtomName(m_display, static_cast<Atom>(atoms[i]))) {
                names.emplace_back(name);
                XFree(name);
            }
        return names;
    }

    // The bytes of a target (format 32 data as the client's longs), incremental transfers read whole.
    Converted Convert(const std::string& target, std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        Converted result;
        if (!m_display)
            return result;
        const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        const Atom property = XInternAtom(m_display, "TOLVARINE_TEST_CLIP", False);
        const Atom incr = XInternAtom(m_display, "INCR", False);
        XSelectInput(m_display, m_window, PropertyChangeMask);
        XDeleteProperty(m_display, m_window, property);
        XConvertSelection(m_display, clipboard, XInternAtom(m_display, target.c_str(), False), property, m_window,
                          CurrentTime);
        XFlush(m_display);
        const auto end = std::chrono::steady_clock::now() + limit;
        bool incremental = false;
        while (std::chrono::steady_clock::now() < end) {
            XEvent event;
            if (!XPending(m_display)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            XNextEvent(m_display, &event);
            if (event.type == SelectionNotify && !incremental) {
                if (event.xselection.property == None)
                    return result;
                Atom type = 0;
                std::string bytes;
                if (!Take(property, type, bytes))
                    return result;
                if (type == incr) {
                    incremental = true;
                    continue;
                }
                result.ok = true;
                result.bytes = std::move(bytes);
                result.type = Name(type);
                return result;
            }
            if (event.type == PropertyNotify && incremental && event.xproperty.atom == property &&
                event.xproperty.state == PropertyNewValue) {
                Atom type = 0;
                std::string bytes;
                if (!Take(property, type, bytes))
                    return result;
                if (bytes.empty()) {
                    result.ok = true;
                    result.type = Name(type);
                    return result;
                }
                result.bytes += bytes;
            }
        }
        return result;
    }

private:
    // Reads the property whole and deletes it (which asks an incremental sender for more).
    bool Take(Atom property, Atom& type, std::string& bytes)
    {
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, m_window, property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                               &after, &data) != Success)
            return false;
        const std::size_t unit = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
        if (data) {
            bytes.assign(reinterpret_cast<const char*>(data), count * unit);
            XFree(data);
        }
        XFlush(m_display);
        return true;
    }
    std::string Name(Atom atom)
    {
        std::string name;
        if (atom == None)
            return name;
        if (char* text = XGetAtomName(m_display, atom)) {
            name = text;
            XFree(text);
        }
        return name;
    }

    Display* m_display = nullptr;
    Window m_window = 0;
};

// Owns the clipboard with the given targets and their bytes, answering requests on a thread of its
// own until it goes.
class ClipboardOwner {
public:
    explicit ClipboardOwner(std::map<std::string, std::string> targets)
        : m_targets(std::move(targets))
        , m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        XSetSelectionOwner(m_display, clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_owned = XGetSelectionOwner(m_display, clipboard) == m_window;
        m_thread = std::thread([this] { Serve(); });
    }
    ~ClipboardOwner()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display) {
            XDestroyWindow(m_display, m_window);
            XCloseDisplay(m_display);
        }
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    bool Owned() const { return m_owned; }
    // The targets asked for so far.
    int Requests() const { return m_requests; }

private:
    void Serve()
    {
        const Atom targetsAtom = XInternAtom(m_display, "TARGETS", False);
        while (!m_stop) {
            if (!XPending(m_display)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != SelectionRequest)
                continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.display = m_display;
            reply.requestor = request.requestor;
            reply.selection = request.selection;
            reply.target = request.target;
            reply.time = request.time;
            reply.property = None;
            const Atom property = request.property == None ? request.target : request.property;
            if (request.target == targetsAtom) {
                std::vector<Atom> atoms{targetsAtom};
                for (const auto& [name, bytes] : m_targets)
                    atoms.push_back(XInternAtom(m_display, name.c_str(), False));
                XChangeProperty(m_display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
                reply.property = property;
            } else if (char* name = XGetAtomName(m_display, request.target)) {
                const auto found = m_targets.find(name);
                XFree(name);
                if (found != m_targets.end()) {
                    ++m_requests;
                    XChangeProperty(m_display, request.requestor, property, request.target, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(found->second.data()),
                                    static_cast<int>(found->second.size()));
                    reply.property = property;
                }
            }
            XSendEvent(m_display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
            XFlush(m_display);
        }
    }

    std::map<std::string, std::string> m_targets;
    Display* m_display = nullptr;
    Window m_window = 0;
    bool m_owned = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

}  // namespace underx

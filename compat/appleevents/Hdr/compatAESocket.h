#pragma once
// Events between processes of one user: framed flat descriptors over a Unix-domain socket.
//
// A frame is a 32-bit big-endian length (at most kAEMaxFrameSize) and that many bytes of a
// flattened descriptor (compatAEStream.h). The listening socket lives in an owner-only folder of
// the user's runtime directory and is itself owner-only; every connection's peer must run as the
// same user (SO_PEERCRED), others are closed unanswered.

#include "compatAppleEvents.h"

#include <cstddef>
#include <functional>
#include <string>

namespace compat {

inline constexpr std::size_t kAEMaxFrameSize = std::size_t(16) << 20;
// Reads and writes give up after this long, so a stalled peer cannot hold the main thread.
inline constexpr int kAESocketTimeoutMs = 2000;

// "<XDG_RUNTIME_DIR>/tolvarine/scripting"; empty without a runtime directory.
std::string ScriptingSocketPath();

OSErr SendFrame(int fd, const AEDesc& desc);
// errAECorruptData for a frame too large or a descriptor that does not read, errAETimeout when
// the peer stays silent beyond the time-out, and a closed or failing connection errAEReplyNotValid.
OSErr ReceiveFrame(int fd, AEDesc* desc);

// Sends the event to the program listening at the path and waits for its reply.
OSErr SendAppleEventToSocket(const std::string& path, const AppleEvent& event, AppleEvent* reply);

class AESocketServer {
public:
    using Handler = std::function<OSErr(const AppleEvent& event, AppleEvent* reply)>;
    AESocketServer() = default;
    ~AESocketServer() { Close(); }
    AESocketServer(const AESocketServer&) = delete;
    AESocketServer& operator=(const AESocketServer&) = delete;

    // Makes the folder (owner-only, refused when it is a link or another user's) and listens.
    OSErr Open(const std::string& path, Handler handler);
    // Answers every connection waiting now, one event each; returns at once when none waits.
    void Poll();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // Connections closed because their peer was another user (for tests and logs).
    int RefusedPeers() const { return m_refused; }

private:
    void Answer(int connection);

    int m_fd = -1;
    std::string m_path;
    Handler m_handler;
    int m_refused = 0;
};

}  // namespace compat

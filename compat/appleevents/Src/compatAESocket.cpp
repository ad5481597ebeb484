// The Unix-domain socket that carries events between processes of one user.
#include "compatAESocket.h"

#include "compatAEStream.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace compat {

namespace {

// Waits for the socket to be ready; false on time-out or failure.
bool Ready(int fd, short events)
{
    // An interrupted poll starts again with the full time-out. A wake-up that brings just an error
    // flag, without the wanted event, gives false, which WriteAll and ReadAll report as
    // errAETimeout.
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, kAESocketTimeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (p.revents & events);
    }
}

OSErr WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        if (!Ready(fd, POLLOUT))
            return errAETimeout;
        // send may take part of the bytes, so the loop moves on by n. MSG_NOSIGNAL turns a write
        // to a closed peer into an error; without it SIGPIPE could end the process.
        const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return errAEReplyNotValid;
        bytes += n;
        size -= std::size_t(n);
    }
    return noErr;
}

OSErr ReadAll(int fd, char* bytes, std::size_t size)
{
    while (size > 0) {
        if (!Ready(fd, POLLIN))
            return errAETimeout;
        const ssize_t n = ::recv(fd, bytes, size, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // recv gives 0 once the peer has closed, so a frame cut short ends here as
        // errAEReplyNotValid.
        if (n <= 0)
            return errAEReplyNotValid;
        bytes += n;
        size -= std::size_t(n);
    }
    return noErr;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // An equal size is refused too, because the terminating zero must also fit: with a 108-byte
    // sun_path the longest path is 107 characters.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The folder exists as a real folder of ours that nobody else may enter.
bool OwnPrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info { };
    // lstat does not follow a symbolic link, so a link to a folder fails S_ISDIR.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    // Mode 0755 & 077 gives 055, so such a folder is narrowed to 0700.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

}  // namespace

std::string ScriptingSocketPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An empty path makes FillAddress fail, so AESocketServer::Open and SendAppleEventToSocket
    // both answer it with paramErr.
    if (!runtime || runtime[0] != '/')
        return {};
    return std::string(runtime) + "/tolvarine/scripting";
}

OSErr SendFrame(int fd, const AEDesc& desc)
{
    const std::string flat = FlattenDesc(desc);
    if (flat.size() > kAEMaxFrameSize)
        return errAECorruptData;
    // The length goes out high byte first: 300 bytes give 00 00 01 2C. ReceiveFrame must read it
    // in the same order.
    char header[4];
    for (int i = 0; i < 4; ++i)
        header[i] = char((flat.size() >> (24 - 8 * i)) & 0xFF);
    if (OSErr err = WriteAll(fd, header, 4))
        return err;
    return WriteAll(fd, flat.data(), flat.size());
}

OSErr ReceiveFrame(int fd, AEDesc* desc)
{
    AEInitializeDesc(desc);
    unsigned char header[4];
    if (OSErr err = ReadAll(fd, reinterpret_cast<char*>(header), 4))
        return err;
    const std::size_t size = (std::size_t(header[0]) << 24) | (std::size_t(header[1]) << 16) |
        (std::size_t(header[2]) << 8) | std::size_t(header[3]);
    // The length comes from the peer, so it is checked before memory is set aside for it. A length
    // of 0 passes, and UnflattenDesc then reports errAECorruptData.
    if (size > kAEMaxFrameSize)
        return errAECorruptData;
    std::string bytes(size, '\0');
    if (OSErr err = ReadAll(fd, bytes.data(), size))
        return err;
    return UnflattenDesc(bytes.data(), bytes.size(), desc);
}

// One connection carries one event and one reply. The call blocks until the reply is read, so the
// time the other side's handler takes counts against the time-out in Ready.
OSErr SendAppleEventToSocket(const std::string& path, const AppleEvent& event, AppleEvent* reply)
{
    sockaddr_un address;
    if (!FillAddress(path, address))
        return paramErr;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errAEReplyNotValid;
    OSErr err = noErr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        err = procNotFound;
    if (err == noErr)
        err = SendFrame(fd, event);
    if (err == noErr)
        err = ReceiveFrame(fd, reply);
    ::close(fd);
    return err;
}

OSErr AESocketServer::Open(const std::string& path, Handler handler)
{
    Close();
    sockaddr_un address;
    const auto slash = path.find_last_of('/');
    if (!FillAddress(path, address) || slash == std::string::npos || slash == 0 ||
        !OwnPrivateFolder(path.substr(0, slash)))
        return paramErr;
    // A socket left by an earlier run of ours is replaced; anything else there stays.
    struct stat info { };
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::geteuid())
            return paramErr;
        ::unlink(path.c_str());
    }
    // SOCK_NONBLOCK lets accept4 in Poll return at once when nobody is waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return paramErr;
    // With mask 0177 the socket file is made with mode 0600. The mask belongs to the whole
    // process, so it is put back right after bind.
    const mode_t old = ::umask(0177);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(old);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return paramErr;
    }
    // The members change after listen has succeeded, so a failed Open leaves the server closed.
    m_fd = fd;
    m_path = path;
    m_handler = std::move(handler);
    return noErr;
}

void AESocketServer::Poll()
{
    // m_fd is tested again on each turn because a handler run by Answer may call Close.
    while (m_fd >= 0) {
        const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        ucred peer{};
        socklen_t length = sizeof peer;
        if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::geteuid()) {
            ++m_refused;
            ::close(connection);
            continue;
        }
        Answer(connection);
        ::close(connection);
    }
}

void AESocketServer::Answer(int connection)
{
    AppleEvent event, reply;
    AECreateAppleEvent(FourCC("aevt"), FourCC("ansr"), nullptr, 0, 0, &reply);
    OSErr status = ReceiveFrame(connection, &event);
    // A peer that stalled or hung up gets no answer; a corrupt frame goes on and gets an error
    // reply.
    if (status == errAETimeout || status == errAEReplyNotValid)
        return;
    if (status == noErr && event.kind != AEDesc::Kind::Event)
        status = errAENotAppleEvent;
    if (status == noErr)
        status = m_handler ? m_handler(event, &reply) : errAEEventNotHandled;
    // The handler may have emptied the reply, as DispatchAppleEvent does when the sender asks for
    // none, but the peer still waits for a frame.
    if (reply.kind != AEDesc::Kind::Event)
        AECreateAppleEvent(FourCC("aevt"), FourCC("ansr"), nullptr, 0, 0, &reply);
    std::int16_t code = status;
    AEDesc number;
    if (status != noErr && AEGetParamDesc(&reply, keyErrorNumber, typeWildCard, &number) != noErr)
        AEPutParamPtr(&reply, keyErrorNumber, typeSInt16, &code, 2);
    SendFrame(connection, reply);
}

void AESocketServer::Close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    struct stat info { };
    // A file of another type that has since taken the path is left in place.
    if (::lstat(m_path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(m_path.c_str());
}

}  // namespace compat

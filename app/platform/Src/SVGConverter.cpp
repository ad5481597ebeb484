/*
 * Turns XML text into SVG by running an external converter program and talking to it through
 * pipes. ConvertZVXMLToSVG finds the program, has RunWithPipes feed it the text and collect both
 * output streams, and throws a runtime_error unless there was output and no error text. One poll
 * loop serves the three pipes together, because handling them one after another could leave both
 * processes waiting on a full pipe.
 */
#include "SVGConverter.h"

#include "CwFile.h"
#include "FileReference.h"
#include "SpecialFolders.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Index 0 is the read end and 1 the write end, with -1 for a closed one. The destructor closes
// what is left, so early returns leak no descriptors.
struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() { Close(); }
    void Close()
    {
        for (int& end : fd)
            if (end >= 0) {
                ::close(end);
                end = -1;
            }
    }
    void CloseEnd(int which)
    {
        if (fd[which] >= 0) {
            ::close(fd[which]);
            // Marking the end as closed stops the poll loop from watching it and keeps the
            // destructor from closing a number that may have been reused.
            fd[which] = -1;
        }
    }
};

// A converter that stops reading must not end this process with SIGPIPE: the signal is held
// for this thread while writing and a pending one is taken back afterwards.
class HeldBrokenPipe {
public:
    HeldBrokenPipe()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already waiting belongs to someone else, so the destructor must know
        // about it and leave it pending.
        m_wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~HeldBrokenPipe()
    {
        // The signal is taken back before the old mask returns; unblocking it while still pending
        // would deliver it.
        if (!m_wasPending) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) > 0) { }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_wasPending = false;
};

}  // namespace

// True means that the program was started, not that it succeeded; the caller judges by the
// collected text. On false, reason holds the system's error message.
bool RunWithPipes(const std::string& program, const std::string& input, std::string& out, std::string& err,
                  std::string& reason)
{
    Pipe in, output, error;
    // The flag keeps the original descriptors out of the child, whose duplicated standard streams
    // do not carry it. A child that inherited the write end of its own input would never see the
    // end of that input.
    if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(output.fd, O_CLOEXEC) != 0 || ::pipe2(error.fd, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.fd[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, error.fd[1], STDERR_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn returns the error number itself, so errno is not consulted.
        reason = std::strerror(spawned);
        return false;
    }
    // The parent drops the child's ends. While it held a write end of the output pipes, reading
    // them would never report end of file.
    in.CloseEnd(0);
    output.CloseEnd(1);
    error.CloseEnd(1);
    const HeldBrokenPipe held;
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    // Nothing to send: closing at once lets the child see the end of input.
    if (input.empty())
        in.CloseEnd(1);
    char buffer[65536];
    while (in.fd[1] >= 0 || output.fd[0] >= 0 || error.fd[0] >= 0) {
        pollfd watched[3];
        int count = 0;
        if (in.fd[1] >= 0)
            watched[count++] = {in.fd[1], POLLOUT, 0};
        if (output.fd[0] >= 0)
            watched[count++] = {output.fd[0], POLLIN, 0};
        if (error.fd[0] >= 0)
            watched[count++] = {error.fd[0], POLLIN, 0};
        if (::poll(watched, static_cast<nfds_t>(count), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < count; ++i) {
            if (watched[i].revents == 0)
                continue;
            if (watched[i].fd == in.fd[1]) {
                // The descriptor is nonblocking, so a large input goes out in pieces as the pipe
                // gains room, and written marks where the next piece starts.
                const ssize_t n = ::write(in.fd[1], input.data() + written, input.size() - written);
                if (n > 0)
                    written += static_cast<std::size_t>(n);
                // A converter that stops reading early ends the input.
                if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                    in.CloseEnd(1);
                continue;
            }
            // A hang-up also sets revents, so the read returns 0 at the end of a stream and closes
            // it; the loop finishes when all three ends are closed.
            Pipe& from = watched[i].fd == output.fd[0] ? output : error;
            const ssize_t n = ::read(from.fd[0], buffer, sizeof buffer);
            if (n > 0)
                (&from == &output ? out : err).append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                from.CloseEnd(0);
        }
    }
    int status = 0;
    // Collects the child's exit so that it does not remain as a zombie, trying again if a signal
    // interrupts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    return true;
}

std::shared_ptr<FileReference> GetSVGConverterExecutable()
{
    CwFile file;
    if (InitZelvaneFolderFile("convert_svg", &file) == 0)
        return file.GetReference();
    return {};
}

// Text on the error stream outranks the output: a converter that writes a complete SVG and also
// one warning causes an exception carrying the warning.
std::string ConvertZVXMLToSVG(const std::string& zvxml)
{
    std::string error, result;
    const std::shared_ptr<FileReference> converter = GetSVGConverterExecutable();
    if (!converter || !converter->ActuallyExists()) {
        error = "A required file is missing.";
    } else {
        std::string out, err, reason;
        CwFile file(converter);
        if (!RunWithPipes(file.GetFullPathNameForExternC(), zvxml, out, err, reason))
            error = reason;
        else if (!err.empty())
            error = err;
        else if (!out.empty())
            result = out;
        else
            error = "Conversion faild for unknown reason.";
    }
    if (!error.empty())
        throw std::runtime_error(error);
    return result;
}

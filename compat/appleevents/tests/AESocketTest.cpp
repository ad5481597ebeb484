// Events over the user's socket: a reply for every event, malformed frames refused, and the
// socket and its folder private to the user.
#include "compatAESocket.h"
#include "compatAppleEvents.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs a compat::AESocketServer and its clients in one process, over a Unix-domain socket below a
// temporary folder. The server acts when it is polled, so Exchange puts the client's blocking
// calls on a second thread and polls on the test's own. The first test takes one server in order
// through file modes, an echoed event, two bad frames and closing. The second plants a link and
// then a plain file where Open wants to work. SetUp leaves the "tolvarine" folder uncreated, so
// Open has to make it or meet what a test put there.
class AESocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() / ("ae-socket-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        path = (root / "tolvarine" / "scripting").string();
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Polls the server on this thread while the client runs on another.
    template <class Client>
    void Exchange(compat::AESocketServer& server, Client client)
    {
        // Written by the client thread and read by the polling loop, hence atomic. It is set only
        // once client() has returned, so polling lasts until the client has its reply; a failed
        // ASSERT inside the lambda also just returns, and still ends the loop.
        std::atomic<bool> done{false};
        std::thread thread([&] {
            client();
            done = true;
        });
        for (int i = 0; i < 2000 && !done; ++i) {
            server.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Joining first keeps the captured references alive for the client and makes what it
        // wrote, such as sent and reply, visible to the checks that follow.
        thread.join();
    }

    std::filesystem::path root;
    std::string path;
};

TEST_F(AESocketTest, RepliesOverThePrivateSocket)
{
    compat::AESocketServer server;
    ASSERT_EQ(server.Open(path,
                          [](const AppleEvent& event, AppleEvent* reply) {
                              AEDesc value;
                              if (OSErr err = AEGetParamDesc(&event, keyDirectObject, typeChar, &value))
                                  return err;
                              AEPutParamDesc(reply, keyDirectObject, &value);
                              return OSErr(0);
                          }),
              noErr);
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode carries beside the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((root / "tolvarine").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    AppleEvent reply;
    // Starts as a failure, so a client that never stored a status cannot pass for noErr.
    OSErr sent = -1;
    Exchange(server, [&] {
        AppleEvent event;
        AECreateAppleEvent(FourCC("test"), FourCC("echo"), nullptr, 0, 0, &event);
        AEDesc text;
        AECreateDesc(typeChar, "hi", 2, &text);
        AEPutParamDesc(&event, keyDirectObject, &text);
        sent = compat::SendAppleEventToSocket(path, event, &reply);
    });
    ASSERT_EQ(sent, noErr);
    AEDesc echoed;
    ASSERT_EQ(AEGetParamDesc(&reply, keyDirectObject, typeChar, &echoed), noErr);
    EXPECT_EQ(std::string(echoed.data.begin(), echoed.data.end()), "hi");

    // A frame that is no descriptor is answered with the refusal.
    Exchange(server, [&] {
        // A raw socket is needed here, since SendAppleEventToSocket takes a built event and
        // flattens no arbitrary bytes.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The big-endian length 3 matches the three bytes after it, so the framing is sound and
        // the refusal has to come from decoding "xyz".
        const char frame[] = {0, 0, 0, 3, 'x', 'y', 'z'};
        ASSERT_EQ(::send(fd, frame, sizeof frame, 0), ssize_t(sizeof frame));
        sent = compat::ReceiveFrame(fd, &reply);
        ::close(fd);
    });
    // noErr says only that a reply frame arrived; the refusal travels inside it as keyErrorNumber.
    ASSERT_EQ(sent, noErr);
    std::int16_t code = 0;
    AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &code, 2, nullptr);
    EXPECT_EQ(code, errAECorruptData);
    // A length beyond the bound is refused before anything is read.
    Exchange(server, [&] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Announces 0x7FFFFFFF, or 2147483647, bytes and sends none of them, so a server that
        // waited for the body would not answer.
        const unsigned char frame[] = {0x7F, 0xFF, 0xFF, 0xFF};
        ::send(fd, frame, sizeof frame, 0);
        sent = compat::ReceiveFrame(fd, &reply);
        ::close(fd);
    });
    AEGetParamPtr(&reply, keyErrorNumber, typeSInt16, nullptr, &code, 2, nullptr);
    EXPECT_EQ(code, errAECorruptData);

    server.Close();
    EXPECT_FALSE(std::filesystem::exists(path));
    AppleEvent event;
    AECreateAppleEvent(FourCC("test"), FourCC("echo"), nullptr, 0, 0, &event);
    EXPECT_EQ(compat::SendAppleEventToSocket(path, event, &reply), procNotFound) << "nobody listens";
}

TEST_F(AESocketTest, RefusesAFolderThatIsALinkOrAForeignFile)
{
    std::filesystem::create_directories(root / "elsewhere");
    std::filesystem::create_directory_symlink(root / "elsewhere", root / "tolvarine");
    compat::AESocketServer server;
    EXPECT_EQ(server.Open(path, nullptr), paramErr);
    // Removes the link itself and leaves "elsewhere", which frees the name for a real folder.
    std::filesystem::remove(root / "tolvarine");
    std::filesystem::create_directories(root / "tolvarine");
    std::fclose(std::fopen(path.c_str(), "w"));
    EXPECT_EQ(server.Open(path, nullptr), paramErr) << "a file that is not a socket stays";
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace

// Other programs of the user reach the handlers through the socket, answered from the event loop.
#include "ScriptingTestKit.h"

#include "compatAESocket.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

using namespace scriptkit;

namespace {

// Gives each test a runtime directory of its own, named by the process id so that parallel runs
// stay apart.
class ScriptingSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = std::filesystem::temp_directory_path() / ("script-runtime-" + std::to_string(::getpid()));
        std::filesystem::create_directories(runtime);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // The value is copied because setenv may invalidate the pointer that getenv returned. An
        // unset and an empty variable are both kept as an empty string, and TearDown unsets the
        // variable for either.
        saved = old ? old : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override
    {
        // The socket is stopped while the variable still names its directory and before that
        // directory is removed.
        StopScriptingSocket();
        if (saved.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        std::filesystem::remove_all(runtime);
    }

    // Runs the event loop (virtual time) while the client works on another thread.
    template <class Client>
    void WhileLoopRuns(compat::Headless& headless, Client client)
    {
        // Written by the client's thread and read by the loop, hence atomic.
        std::atomic<bool> done{false};
        std::thread thread([&] {
            client();
            done = true;
        });
        // The rounds are bounded: 5000 steps of 0.2 make 1000 virtual seconds, while the sleep of
        // a millisecond gives the client real time to run.
        for (int i = 0; i < 5000 && !done; ++i) {
            headless.Advance(0.2);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The thread uses client and done by reference, so it must end before this function
        // returns.
        thread.join();
    }

    std::filesystem::path runtime;
    std::string saved;
};

TEST_F(ScriptingSocketTest, EventsFromAnotherProcessGetTheirReply)
{
    compat::Headless& headless = compat::UseHeadlessBackend();
    ScriptingFixture fixture;
    OpenDocument document;
    document.SetDrawSetting(ZVXDatumID(2052), ZVVariant(0.18));
    ASSERT_TRUE(StartScriptingSocket());
    const std::string path = compat::ScriptingSocketPath();
    ASSERT_TRUE(std::filesystem::exists(path));

    AppleEvent reply;
    // Starts as a failure, so that only a completed send can turn it into noErr.
    OSErr sent = -1;
    WhileLoopRuns(headless, [&] {
        AppleEvent get = Event("core", "getd");
        Put(get, "----", Property(DocumentByID(document), FourCC("BdSp")));
        sent = compat::SendAppleEventToSocket(path, get, &reply);
    });
    ASSERT_EQ(sent, noErr);
    AEDesc result;
    // The setting 0.18 is read as a whole percentage, 18.
    ASSERT_EQ(AEGetParamDesc(&reply, keyDirectObject, typeSInt16, &result), noErr);
    EXPECT_EQ(Value<std::int16_t>(result), 18);

    // The command-line client: a command that is not enabled fails with its number.
    int status = -1;
    const std::string output = (runtime / "client.txt").string();
    WhileLoopRuns(headless, [&] {
        const std::string command = std::string(TOLVARINE_SCRIPT_CLIENT) + " menu 64999 2>" + output;
        status = std::system(command.c_str());
    });
    EXPECT_NE(status, 0);
    std::FILE* file = std::fopen(output.c_str(), "r");
    ASSERT_NE(file, nullptr);
    char line[256] = {};
    // The first line of the client's error output is enough; -10000 is errAEEventFailed.
    std::fgets(line, sizeof line, file);
    std::fclose(file);
    EXPECT_NE(std::string(line).find("error -10000"), std::string::npos) << line;

    // TearDown stops the socket once more, so a second stop has to do no harm.
    StopScriptingSocket();
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <memory>

/**
    The test release server (release_server.py) running on 127.0.0.1 for as
    long as this object lives; it stops by itself after a while in any case.
*/
class ReleaseServer final
{
public:
    explicit ReleaseServer (const juce::StringArray& extraArguments = {})
    {
        juce::StringArray command { VUROLAB_PYTHON3, VUROLAB_RELEASE_SERVER, "--lifetime", "120", "--log", log.getFile().getFullPathName() };
        command.addArray (extraArguments);

        if (! process.start (command, juce::ChildProcess::wantStdOut))
            return;

        juce::String line;
        char c = 0;

        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            line << c;

        port = line.getIntValue();
    }

    ~ReleaseServer()    { process.kill(); }

    bool isRunning() const noexcept                     { return port > 0; }

    /** The address of a path on the server, "/ed" giving http://127.0.0.1:port/ed. */
    juce::String address (const juce::String& path) const
    {
        return "http://127.0.0.1:" + juce::String (port) + path;
    }

    /** The request headers the asset routes have logged so far. */
    juce::String loggedHeaders() const                  { return log.getFile().loadFileAsString(); }

private:
    juce::TemporaryFile log;
    juce::ChildProcess process;
    int port = 0;

    JUCE_DECLARE_NON_COPYABLE (ReleaseServer)
};

/** Tests that share one release server for their whole suite: starting Python takes a while. */
class ReleaseServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()        { server = std::make_unique<ReleaseServer>(); }
    static void TearDownTestSuite()     { server = nullptr; }

    void SetUp() override               { ASSERT_TRUE (server->isRunning()) << "the release server did not start"; }

    static inline std::unique_ptr<ReleaseServer> server;
};

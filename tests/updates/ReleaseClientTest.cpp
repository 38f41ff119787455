#include "ReleaseServer.h"

#include "updates/LatestVersionChecker.h"
#include "updates/ReleaseReply.h"
#include "updates/ReleaseRequests.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
    class ReleaseClient : public ReleaseServerTest
    {
    protected:
        static juce::String base (const juce::String& series)  { return server->address ("/" + series); }

        /** The record in one line, or "none". */
        static std::string describe (const std::unique_ptr<VersionInfo>& info)
        {
            if (info == nullptr)
                return "none";

            auto text = info->tag_name + " | " + info->description + " | " + info->commitShortId + " |";

            for (auto& [name, url] : info->links)
                text << " " << name << "=" << url;

            return text.toStdString();
        }
    };

    const std::string twoLinks = " vuro2.syx=https://releases.example/vuro2.syx notes.txt=https://releases.example/notes.txt";
}

TEST_F (ReleaseClient, ReadsTheReleaseObjects)
{
    const std::vector<std::pair<const char*, std::string>> cases {
        { "full",              "V.1.6.0-abcdefgh | Faster pads | abcdefgh |" + twoLinks },
        { "no-assets",         "none" },
        { "links-not-array",   "none" },
        { "assets-not-object", "none" },
        { "empty-links",       "V.1.6.0-abcdefgh | Faster pads | abcdefgh |" },
        { "string-and-object", "V.1.6.0-abcdefgh | Faster pads | abcdefgh | vuro2.syx=https://releases.example/vuro2.syx" },
        { "commit-string",     "V.1.6.0-abcdefgh | Faster pads |  |" + twoLinks },
        { "no-commit-id",      "V.1.6.0-abcdefgh | Faster pads |  |" + twoLinks },
        { "numbers",           "7 | 1.5 | 12345678 |" + twoLinks },                 // numbers read in decimal
        { "wrong-types",       "V.1.6.0-abcdefgh |  |  | =" },                      // objects, arrays and booleans read as missing
        { "empty-tag",         "none" },
        { "tag-object",        "none" },
        { "no-tag",            "none" },
        { "top-array",         "none" },
        { "not-json",          "none" },
        { "no-such-example",   "none" },                                           // a 404 page
    };

    for (auto& [example, expected] : cases)
        EXPECT_EQ (describe (fetchLatestRelease (base ("example/") + example, nullptr)), expected) << example;
}

TEST_F (ReleaseClient, FollowsRedirectsToARelease)
{
    EXPECT_EQ (describe (fetchLatestRelease (base ("ed"), nullptr)), "V.1.6.1-0f0ba163 |  | 0f0ba163 |" + twoLinks);
    EXPECT_EQ (describe (fetchLatestRelease (base ("redirect"), nullptr)), "V.1.6.1-0f0ba163 |  | 0f0ba163 |" + twoLinks);
}

TEST_F (ReleaseClient, HostileOrBrokenRepliesGiveNoRelease)
{
    for (const char* series : { "missing",        // a 404 page
                                "loop",           // redirects without end
                                "big",            // 2 MiB, announced
                                "big-unsized",    // 2 MiB, unannounced
                                "deep",           // 50000 "[": the parser would overflow the stack
                                "cut" })          // shorter than its Content-Length
        EXPECT_EQ (describe (fetchLatestRelease (base (series), nullptr)), "none") << series;
}

TEST_F (ReleaseClient, AnEmptyBaseAddressAsksNothing)
{
    EXPECT_EQ (fetchLatestRelease ({}, nullptr), nullptr);
    EXPECT_EQ (fetchRelease ({}, "V.1.6.0-abcdefgh", nullptr), nullptr);
    EXPECT_EQ (readRelease ({}, nullptr), nullptr);
}

TEST_F (ReleaseClient, AReleaseIsAskedForByItsTag)
{
    // The server knows releases only as "/permalink/latest": a tag asks another address.
    EXPECT_EQ (describe (fetchRelease (base ("ed"), "permalink/latest", nullptr)), "V.1.6.1-0f0ba163 |  | 0f0ba163 |" + twoLinks);
    EXPECT_EQ (describe (fetchRelease (base ("ed"), "V.1.6.1-0f0ba163", nullptr)), "none");
}

TEST_F (ReleaseClient, AServerThatNeverAnswersIsAbandonedAtTheTimeOut)
{
    // The connection time-out is 5 s and a stalled transfer is given as long: the
    // request ends on its own, well before the server would ever answer.
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ (fetchLatestRelease (base ("hang"), nullptr), nullptr);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 30000u);
}

TEST_F (ReleaseClient, TheCheckerHandsOnTheLatestReleaseOnItsThread)
{
    LatestVersionChecker checker (base ("fw"));
    juce::WaitableEvent done;
    std::unique_ptr<VersionInfo> received;
    std::atomic<bool> onCheckerThread { false };

    checker.onLatestVersion = [&] (std::unique_ptr<VersionInfo> latest)
    {
        onCheckerThread = juce::Thread::getCurrentThread() == &checker;
        received = std::move (latest);
        done.signal();
    };

    checker.checkLatestVersion();
    ASSERT_TRUE (done.wait (20000));
    EXPECT_TRUE (onCheckerThread);
    EXPECT_EQ (describe (received), "V.1.6.0-abcdefgh |  | abcdefgh |" + twoLinks);
    EXPECT_EQ (checker.getThreadName(), "VersionChecker");
}

TEST_F (ReleaseClient, AFailedCheckHandsOnNothing)
{
    for (const char* series : { "", "missing" })
    {
        LatestVersionChecker checker (juce::String (series).isEmpty() ? juce::String() : base (series));
        juce::WaitableEvent done;
        bool gotRelease = true;
        checker.onLatestVersion = [&] (std::unique_ptr<VersionInfo> latest) { gotRelease = latest != nullptr; done.signal(); };

        checker.checkLatestVersion();
        ASSERT_TRUE (done.wait (20000)) << series;
        EXPECT_FALSE (gotRelease) << series;
    }
}

TEST_F (ReleaseClient, StoppingAHangingCheckEndsItWithinTheStopLimit)
{
    std::atomic<int> calls { 0 };

    {
        LatestVersionChecker checker (base ("hang"));
        checker.onLatestVersion = [&] (std::unique_ptr<VersionInfo>) { ++calls; };
        checker.checkLatestVersion();
        juce::Thread::sleep (500);   // connected, waiting for an answer
        ASSERT_TRUE (checker.isThreadRunning());

        EXPECT_TRUE (checker.stop()) << "the thread had to be killed";
        EXPECT_FALSE (checker.isThreadRunning());
    }

    {
        // The destructor stops it in the same way, also while it is still connecting.
        auto checker = std::make_unique<LatestVersionChecker> (base ("hang"));
        checker->onLatestVersion = [&] (std::unique_ptr<VersionInfo>) { ++calls; };
        checker->checkLatestVersion();
        checker = nullptr;
    }

    EXPECT_EQ (calls, 0) << "nothing is handed to an owner that stops the check";
}

TEST_F (ReleaseClient, TheWidestReplyIsReadOrRefusedAndAStopNeverHasToKillTheCheck)
{
    using releaseReplyLimits::maxMembers;

    // Nearly 1 MiB each, all but three of the members distinct keys beside the tag.
    const auto wide = [] (int members) { return base ("wide/" + juce::String (members)); };
    EXPECT_EQ (describe (fetchLatestRelease (wide (maxMembers), nullptr)), "V.1.6.0-abcdefgh |  |  |");
    EXPECT_EQ (describe (fetchLatestRelease (wide (maxMembers + 1), nullptr)), "none");
    EXPECT_EQ (describe (fetchLatestRelease (wide (131000), nullptr)), "none");

    // Stopped at any moment while such a reply comes in or is read, the check ends by itself.
    for (const int members : { maxMembers, 131000 })
    {
        // How long a whole check of it takes here, to spread the stops over it.
        const auto start = juce::Time::getMillisecondCounterHiRes();
        fetchLatestRelease (wide (members), nullptr);
        const auto wholeMs = juce::Time::getMillisecondCounterHiRes() - start;

        for (const double share : { 0.0, 0.2, 0.4, 0.6, 0.8, 0.9, 1.0 })
        {
            LatestVersionChecker checker (wide (members));
            checker.checkLatestVersion();
            juce::Thread::sleep ((int) (wholeMs * share));

            EXPECT_TRUE (checker.stop()) << members << " members, stopped at " << share << " of a check: the thread had to be killed";
            EXPECT_FALSE (checker.isThreadRunning());
        }
    }
}

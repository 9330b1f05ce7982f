/*
 * Exercises a games service that keeps accounts, saved games and scores as files in a folder and
 * answers requests through callbacks run by later engine frames. The fixture's helpers make a
 * request, advance one frame and return what the callback got, so tests read as if the calls were
 * synchronous; tests about timing call the service and Tick themselves. A saved game is used in
 * the order sign in, open, then read or commit with the metadata the open returned. Instances
 * built from the fixture's options share one temporary folder, which is how restarts and several
 * devices are imitated.
 */
#include "engine/services/local_games_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Status = SavedGameStatus;

// Copies by length, so zero bytes and bytes above 0x7F inside the text survive.
Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// What a callback was given, and how often it ran.
template <class... Args>
struct Reply {
    int calls = 0;
    // Decayed types, so values and not references are kept after the callback returns. Until the
    // callback has run these are default values; tests check the call count first where that
    // matters.
    std::tuple<std::decay_t<Args>...> values;

    // The returned function points back to this object, which must stay in place until the last
    // report has come. Copying it afterwards, as the helpers do when they return one, is fine
    // because the copy is only read.
    std::function<void(Args...)> Callback() {
        return [this](Args... args) {
            ++calls;
            values = {std::move(args)...};
        };
    }
    template <std::size_t I>
    const auto& Get() const {
        return std::get<I>(values);
    }
};

using BoolReply = Reply<bool>;
using MetadataReply = Reply<Status, SavedGameMetadata>;
using DataReply = Reply<Status, Bytes>;

class LocalGamesServiceTest : public testing::EngineTest {
protected:
    LocalGamesServiceTest() {
        // Fixes the time of day, so that the modification time of a commit can be compared
        // exactly.
        Clock::SetSource([] { return DateTime{2024, 5, 6, 7, 8, 9, 0}; });
    }

    // Zero latency lets a request be answered by the next frame, which the one-Tick helpers below
    // rely on. Passing nullopt as the user configures a service at which nobody can sign in.
    LocalGamesServiceOptions Options(std::optional<std::string> user = "Ann") const {
        return {.folder = cloud_.path(), .signInUser = std::move(user), .latencySeconds = 0};
    }
    // Repeats the storage layout by hand, so tests can look at or damage a file without going
    // through the service.
    fs::path SavedPath(const std::string& user, const std::string& name) const {
        return cloud_.path() / user / "saved" / (name + ".bin");
    }

    // Returns the service's answer without judging it, since several tests expect a refusal. Only
    // the number of reports is checked here.
    bool SignIn(LocalGamesService& service) {
        BoolReply reply;
        service.Authenticate(reply.Callback());
        Tick();
        EXPECT_EQ(reply.calls, 1);
        return reply.Get<0>();
    }
    // Expects exactly one report after one frame, so it cannot be used while a longer latency is
    // set or for a request that is being held.
    MetadataReply Open(LocalGamesService& service, const std::string& name) {
        MetadataReply reply;
        service.OpenWithAutomaticConflictResolution(name, reply.Callback());
        Tick();
        EXPECT_EQ(reply.calls, 1);
        return reply;
    }
    DataReply Read(LocalGamesService& service, const SavedGameMetadata& metadata) {
        DataReply reply;
        service.ReadBinaryData(metadata, reply.Callback());
        Tick();
        EXPECT_EQ(reply.calls, 1);
        return reply;
    }
    MetadataReply Commit(LocalGamesService& service, const SavedGameMetadata& metadata,
                         std::string_view data, double playedTime = 10,
                         std::string description = "Saved game at noon") {
        MetadataReply reply;
        service.CommitUpdate(metadata, std::move(description), playedTime, ToBytes(data),
                             reply.Callback());
        Tick();
        EXPECT_EQ(reply.calls, 1);
        return reply;
    }
    // Opens and commits in one go; the metadata after the commit.
    SavedGameMetadata Save(LocalGamesService& service, const std::string& name,
                           std::string_view data, double playedTime = 10) {
        auto opened = Open(service, name);
        EXPECT_EQ(opened.Get<0>(), Status::Success);
        auto committed = Commit(service, opened.Get<1>(), data, playedTime);
        EXPECT_EQ(committed.Get<0>(), Status::Success);
        return committed.Get<1>();
    }
    // Opens afresh instead of taking metadata from the caller, because the metadata a commit
    // returns is closed and cannot be read with.
    std::string Load(LocalGamesService& service, const std::string& name) {
        auto opened = Open(service, name);
        EXPECT_EQ(opened.Get<0>(), Status::Success);
        auto read = Read(service, opened.Get<1>());
        EXPECT_EQ(read.Get<0>(), Status::Success);
        return std::string(read.Get<1>().begin(), read.Get<1>().end());
    }

    testing::TempFolder cloud_;
};

TEST_F(LocalGamesServiceTest, SignInSucceedsForTheConfiguredUserAndFailsOtherwise) {
    LocalGamesService service(Options());
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.UserId(), "");

    bool signedInDuringCallback = false;
    std::string idDuringCallback;
    BoolReply reply;
    // Looks at the service from inside the callback: the account must already be signed in when
    // success is reported, as game code will start its first open right there.
    service.Authenticate([&](bool success) {
        reply.Callback()(success);
        signedInDuringCallback = service.IsAuthenticated();
        idDuringCallback = service.UserId();
    });
    EXPECT_EQ(reply.calls, 0);
    EXPECT_FALSE(service.IsAuthenticated());
    Tick();
    ASSERT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.Get<0>());
    EXPECT_TRUE(signedInDuringCallback);
    EXPECT_EQ(idDuringCallback, "Ann");

    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.UserId(), "");

    service.SetSignInUser(std::nullopt);
    EXPECT_FALSE(SignIn(service));
    EXPECT_FALSE(service.IsAuthenticated());

    // A user id that cannot name a folder is refused rather than used as a path.
    service.SetSignInUser("../Ann");
    EXPECT_FALSE(SignIn(service));
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_TRUE(log.Contains("not a valid user id"));
}

TEST_F(LocalGamesServiceTest, EveryRequestReportsExactlyOnceAndNeverInsideTheCall) {
    LocalGamesService service(Options());
    SavedGameMetadata open;  // filled by the first open
    ASSERT_TRUE(SignIn(service));
    open = Open(service, "Slot").Get<1>();
    ASSERT_TRUE(open.isOpen);

    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> request;
    };
    // Turns a plain function without arguments into a callback for any request, whatever its
    // parameters. Only the number of reports counts in this test, not their status.
    auto done = [](std::function<void()> f) { return [f](auto&&...) { f(); }; };
    const std::vector<Case> cases = {
        {"sign-in", [&](auto f) { service.Authenticate(done(f)); }},
        {"score", [&](auto f) { service.ReportScore(7, "Stage", done(f)); }},
        {"open", [&](auto f) { service.OpenWithAutomaticConflictResolution("Slot", done(f)); }},
        {"bad open", [&](auto f) { service.OpenWithAutomaticConflictResolution("a/b", done(f)); }},
        {"read", [&](auto f) { service.ReadBinaryData(open, done(f)); }},
        {"closed read", [&](auto f) { service.ReadBinaryData({}, done(f)); }},
        {"commit", [&](auto f) { service.CommitUpdate(open, "d", 1, ToBytes("x"), done(f)); }},
        {"closed commit", [&](auto f) { service.CommitUpdate({}, "d", 1, {}, done(f)); }},
    };
    // Signed in goes first because the opening above left a session. In the second round the
    // sign-in case itself succeeds and creates a session, so the sign-out after each case is what
    // keeps the following cases signed out.
    for (bool signedIn : {true, false}) {
        if (!signedIn) service.SignOut();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (signedIn ? " signed in" : " signed out"));
            int calls = 0;
            c.request([&] { ++calls; });
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(service.PendingRequests(), 1);
            Tick();
            EXPECT_EQ(calls, 1);
            // Further frames would bring out a request that reports a second time.
            Tick(5);
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(service.PendingRequests(), 0);
            service.SignOut();
            if (signedIn) {
                ASSERT_TRUE(SignIn(service));
            }
        }
    }

    // A request made from inside a report is itself reported in a later frame.
    int inner = 0;
    // The inner request is made while the service is reporting. Running it in the same frame could
    // let a callback that always asks again keep that frame from ending.
    service.Authenticate([&](bool) { service.Authenticate([&](bool) { ++inner; }); });
    Tick();
    EXPECT_EQ(inner, 0);
    Tick();
    EXPECT_EQ(inner, 1);

    // An empty callback is allowed and the request still runs.
    service.ReportScore(3, "Empty", nullptr);
    Tick();
    EXPECT_EQ(service.StoredScore("Ann", "Empty"), 3);
}

TEST_F(LocalGamesServiceTest, LatencyDelaysEveryReportByRealTime) {
    LocalGamesService service(Options());
    service.SetLatency(0.5);
    BoolReply signIn;
    MetadataReply opened;
    service.Authenticate(signIn.Callback());
    // Frames last 0.04 s here, so 12 of them end just short of the 0.5 s latency and the 13th, at
    // 0.52 s, passes it.
    Tick(12);  // 0.48 s
    EXPECT_EQ(signIn.calls, 0);
    EXPECT_FALSE(service.IsAuthenticated());
    Tick();
    EXPECT_EQ(signIn.calls, 1);
    EXPECT_TRUE(service.IsAuthenticated());

    // Real time, not game time: a paused game still hears back.
    engine().frameClock().timeScale = 0;
    service.OpenWithAutomaticConflictResolution("Slot", opened.Callback());
    Tick(12);
    EXPECT_EQ(opened.calls, 0);
    Tick();
    EXPECT_EQ(opened.calls, 1);

    // Both values are refused and leave the latency at 0.5 s, as the same 12 and 1 frames show
    // below.
    service.SetLatency(-1);
    service.SetLatency(std::nan(""));
    EXPECT_TRUE(log.Contains("latency"));
    service.Authenticate(signIn.Callback());
    Tick(12);
    EXPECT_EQ(signIn.calls, 1);
    Tick();
    EXPECT_EQ(signIn.calls, 2);
}

TEST_F(LocalGamesServiceTest, ScriptedFailuresGoToTheNextRequestsOfTheirKind) {
    LocalGamesService service(Options());
    service.FailNext(GamesRequest::SignIn, 1);
    EXPECT_FALSE(SignIn(service));
    EXPECT_FALSE(service.IsAuthenticated());

    // Signed-out requests are refused before reaching the service and leave the script alone.
    service.FailNext(GamesRequest::Open, 1, Status::Timeout);
    // Failures of one kind queue up in the order they were added: the first open to reach the
    // service times out, the second gets the internal error, the third works.
    service.FailNext(GamesRequest::Open, 1, Status::InternalError);
    EXPECT_EQ(Open(service, "Slot").Get<0>(), Status::NotAuthenticated);

    ASSERT_TRUE(SignIn(service));
    auto timedOut = Open(service, "Slot");
    EXPECT_EQ(timedOut.Get<0>(), Status::Timeout);
    EXPECT_FALSE(timedOut.Get<1>().isOpen);
    EXPECT_EQ(Open(service, "Slot").Get<0>(), Status::InternalError);
    const auto opened = Open(service, "Slot");
    EXPECT_EQ(opened.Get<0>(), Status::Success);

    // Each kind has its own queue, so the order of these two lines does not matter. Without a
    // status the failure is a network error, which the next check relies on.
    service.FailNext(GamesRequest::Commit, 1);
    service.FailNext(GamesRequest::Read, 1, Status::Timeout);
    EXPECT_EQ(Commit(service, opened.Get<1>(), "lost").Get<0>(), Status::NetworkError);
    EXPECT_EQ(Read(service, opened.Get<1>()).Get<0>(), Status::Timeout);
    EXPECT_EQ(Read(service, opened.Get<1>()).Get<1>(), Bytes{});  // the failed commit wrote nothing
    EXPECT_FALSE(fs::exists(SavedPath("Ann", "Slot")));

    service.FailNext(GamesRequest::ReportScore, 1);
    BoolReply score;
    service.ReportScore(5, "Stage", score.Callback());
    Tick();
    // A score report has only success or failure to give, so a scripted status would not be
    // visible here.
    EXPECT_FALSE(score.Get<0>());
    EXPECT_EQ(service.StoredScore("Ann", "Stage"), std::nullopt);

    service.FailNext(GamesRequest::Open, 1, Status::Success);
    EXPECT_TRUE(log.Contains("cannot be a success"));
    EXPECT_EQ(Open(service, "Slot").Get<0>(), Status::Success);
}

TEST_F(LocalGamesServiceTest, HeldRequestsAreNeverAnsweredAndGoWithTheService) {
    // Held by pointer so that the service can be destroyed in the middle of the test while its
    // requests are still waiting.
    auto service = std::make_unique<LocalGamesService>(Options());
    ASSERT_TRUE(SignIn(*service));
    // What the held callbacks keep alive: released, never run, when the service goes.
    auto token = std::make_shared<int>(0);
    int calls = 0;
    // Each copy of this lambda carries its own share of the token. The use count thus tells how
    // many callbacks are still stored: the variable and this lambda alone make 2.
    auto counted = [&calls, token](auto&&...) { ++calls; };

    // Holds and failures of one kind share one queue. The first open is held, the second gets the
    // failure, and the third is served normally.
    service->HoldNext(GamesRequest::Open, 1);
    service->FailNext(GamesRequest::Open, 1, Status::InternalError);
    service->OpenWithAutomaticConflictResolution("Slot", counted);
    // Refused before it reaches the service: answered, and the script is left alone.
    MetadataReply refused = Open(*service, "a/b");
    EXPECT_EQ(refused.Get<0>(), Status::BadInput);
    EXPECT_EQ(Open(*service, "Slot").Get<0>(), Status::InternalError) << "the failure comes next";
    EXPECT_EQ(Open(*service, "Slot").Get<0>(), Status::Success);

    service->HoldNext(GamesRequest::SignIn, 1);
    service->HoldNext(GamesRequest::Commit, 1);
    service->Authenticate(counted);
    // The held sign-in does not disturb the existing session, so this open still succeeds and
    // supplies the metadata for the commit that is to be held.
    const SavedGameMetadata open = Open(*service, "Slot").Get<1>();
    service->CommitUpdate(open, "d", 1, ToBytes("x"), counted);
    // At 0.04 s a frame this is 80 s, to show that held requests do not run out by themselves.
    // Three remain pending: an open, a sign-in and a commit.
    Tick(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(service->PendingRequests(), 3);
    EXPECT_FALSE(fs::exists(SavedPath("Ann", "Slot"))) << "a held commit does no work";
    EXPECT_GT(token.use_count(), 2) << "the held callbacks and this test's own";

    service.reset();
    Tick(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(token.use_count(), 2) << "this test's own only: the held requests were dropped";
}

TEST_F(LocalGamesServiceTest, CommitThenReadGivesBackTheBytesAndMetadata) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));

    // A name never committed opens as new and reads as zero bytes; nothing is created for it.
    const auto fresh = Open(service, "BasicData");
    ASSERT_EQ(fresh.Get<0>(), Status::Success);
    const SavedGameMetadata& metadata = fresh.Get<1>();
    EXPECT_TRUE(metadata.isOpen);
    // Open and existing are separate facts: metadata can be open for a name that has no saved game
    // behind it yet, which is how the first commit is made.
    EXPECT_FALSE(metadata.Exists());
    EXPECT_EQ(metadata.name, "BasicData");
    EXPECT_EQ(metadata.userId, "Ann");
    const auto empty = Read(service, metadata);
    EXPECT_EQ(empty.Get<0>(), Status::Success);
    EXPECT_TRUE(empty.Get<1>().empty());
    EXPECT_FALSE(fs::exists(SavedPath("Ann", "BasicData")));

    std::string data = R"({"Iron":500})";
    // The explicit length keeps the zero byte, which would otherwise end the text. The newline
    // matters because the stored file begins with a metadata line, and a newline within the data
    // must not be taken for its end.
    data += std::string("\0\n\xff", 3);
    const auto committed = Commit(service, metadata, data, 3723.5, "Saved game at 2024-05-06");
    ASSERT_EQ(committed.Get<0>(), Status::Success);
    const SavedGameMetadata& after = committed.Get<1>();
    // A commit closes the saved game, so the metadata it reports cannot serve for another commit;
    // that takes a new open.
    EXPECT_FALSE(after.isOpen);
    EXPECT_EQ(after.revision, 1);
    EXPECT_EQ(after.description, "Saved game at 2024-05-06");
    EXPECT_EQ(after.playedTimeSeconds, 3723.5);
    EXPECT_EQ(after.lastModified, (DateTime{2024, 5, 6, 7, 8, 9, 0}));
    EXPECT_TRUE(fs::exists(SavedPath("Ann", "BasicData")));

    // A fresh instance, as after a restart, finds the same saved game.
    LocalGamesService later(Options());
    ASSERT_TRUE(SignIn(later));
    const auto reopened = Open(later, "BasicData");
    ASSERT_EQ(reopened.Get<0>(), Status::Success);
    EXPECT_TRUE(reopened.Get<1>().isOpen);
    EXPECT_EQ(reopened.Get<1>().revision, 1);
    EXPECT_EQ(reopened.Get<1>().description, "Saved game at 2024-05-06");
    EXPECT_EQ(reopened.Get<1>().playedTimeSeconds, 3723.5);
    // Opens the slot a second time on its own. The earlier metadata stays usable for the commit
    // below, since no commit came in between.
    EXPECT_EQ(Load(later, "BasicData"), data);

    // Commits replace the whole data; an empty commit leaves an existing, empty saved game.
    const auto second = Commit(later, reopened.Get<1>(), "", 4000);
    EXPECT_EQ(second.Get<1>().revision, 2);
    EXPECT_EQ(Load(later, "BasicData"), "");
    // Reading gives no bytes both for an empty saved game and for one never committed; only Exists
    // tells them apart.
    EXPECT_TRUE(Open(later, "BasicData").Get<1>().Exists());
}

TEST_F(LocalGamesServiceTest, ConflictingCommitsKeepTheLongestPlayedTime) {
    struct Case {
        const char* what;
        double first, second;
        const char* kept;
    };
    const Case cases[] = {
        {"later commit played longer", 100, 200, "second"},
        {"later commit played less", 200, 100, "first"},
        {"equal played time keeps the later commit", 150, 150, "second"},
    };
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reference points into the array, so the difference is the index of the case. The
        // cases use Slot0, Slot1 and Slot2 and cannot affect each other's revisions.
        const std::string name = std::string("Slot") + std::to_string(&c - cases);
        // Two opens of the same version, as two devices or two saves in flight.
        const auto a = Open(service, name).Get<1>();
        const auto b = Open(service, name).Get<1>();
        // Both opens saw no saved game. This commit makes revision 1, which leaves the other
        // metadata behind and turns the next commit into the conflict.
        EXPECT_EQ(Commit(service, a, "first", c.first, "first").Get<1>().revision, 1);
        // With played times 200 and then 100 the stored data stays "first", yet the status is
        // still a success. The loser can learn of it only from the returned description.
        const auto result = Commit(service, b, "second", c.second, "second");
        EXPECT_EQ(result.Get<0>(), Status::Success);
        // The report shows the version the saved game now holds.
        EXPECT_EQ(result.Get<1>().description, c.kept);
        EXPECT_EQ(Load(service, name), c.kept);
    }
    // A commit on top of the current version is no conflict, whatever its played time.
    const auto current = Open(service, "Slot1").Get<1>();
    // Slot1 holds "first" with a played time of 200. The played time of 1 still wins, because the
    // comparison is made only when the commit is based on an older revision.
    Commit(service, current, "shorter", 1);
    EXPECT_EQ(Load(service, "Slot1"), "shorter");
}

TEST_F(LocalGamesServiceTest, InstancesOnOneFolderShareTheAccountsData) {
    LocalGamesService phone(Options());
    LocalGamesService tablet(Options());
    LocalGamesService other(Options("Bob"));
    ASSERT_TRUE(SignIn(phone));
    ASSERT_TRUE(SignIn(tablet));
    ASSERT_TRUE(SignIn(other));

    Save(phone, "UIDData", "phone");
    EXPECT_EQ(Load(tablet, "UIDData"), "phone");
    // Save opens again before it commits, so this builds on the phone's revision 1 and gives
    // revision 2 without a conflict.
    Save(tablet, "UIDData", "tablet", 20);
    EXPECT_EQ(Load(phone, "UIDData"), "tablet");
    EXPECT_EQ(Open(phone, "UIDData").Get<1>().revision, 2);

    // Another account sees none of it.
    EXPECT_FALSE(Open(other, "UIDData").Get<1>().Exists());
    EXPECT_EQ(Load(other, "UIDData"), "");

    // A read serves the data as it stands, also when it changed after the open.
    const auto opened = Open(phone, "UIDData").Get<1>();
    // The phone's metadata was opened at revision 2 and the tablet now moves on to revision 3. The
    // old metadata identifies the saved game and is not a snapshot of its bytes.
    Save(tablet, "UIDData", "newer", 30);
    const auto read = Read(phone, opened);
    EXPECT_EQ(std::string(read.Get<1>().begin(), read.Get<1>().end()), "newer");
}

TEST_F(LocalGamesServiceTest, BadNamesAreRefusedWithoutTouchingStorage) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    // Covers path parts, both kinds of separator, characters outside the accepted set, an embedded
    // zero byte, and a length one over the limit of 100. The zero byte is kept by the explicit
    // length 4; without it the name would be plain "nul" and valid.
    const std::string refused[] = {
        "",
        ".",
        "..",
        "../Bob",
        "a/b",
        "/abs",
        "a\\b",
        "x..y",
        "with space",
        "Ünïcode",
        std::string("nul\0", 4),
        std::string(101, 'n'),
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        const auto opened = Open(service, name);
        EXPECT_EQ(opened.Get<0>(), Status::BadInput);
        EXPECT_FALSE(opened.Get<1>().isOpen);
        // A metadata naming it, even one claiming to be open, is refused too.
        SavedGameMetadata forged;
        forged.name = name;
        forged.userId = "Ann";
        forged.isOpen = true;
        EXPECT_EQ(Read(service, forged).Get<0>(), Status::BadInput);
        EXPECT_EQ(Commit(service, forged, "x").Get<0>(), Status::BadInput);
    }
    EXPECT_TRUE(log.Contains("not a valid saved game name"));
    // Not even the folder of the signed-in account may appear, so the names are refused before any
    // path is created. "../Bob" would otherwise lead into a different account.
    EXPECT_FALSE(fs::exists(cloud_.path() / "Ann"));
    EXPECT_FALSE(fs::exists(cloud_.path() / "Bob"));

    for (const char* name : {"VersionData", "a.b-c_d~", "x"}) {
        EXPECT_EQ(Open(service, name).Get<0>(), Status::Success) << name;
    }
    // The longest accepted name, next to the 101 characters refused above.
    EXPECT_TRUE(LocalGamesService::IsValidName(std::string(100, 'n')));
}

TEST_F(LocalGamesServiceTest, MetadataThatIsNotOpenCannotBeReadOrCommitted) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    Save(service, "Slot", "kept");
    service.FailNext(GamesRequest::Open, 1);
    const auto failedOpen = Open(service, "Slot").Get<1>();
    const auto committed = Save(service, "Other", "x");

    // Three ways to hold closed metadata: from an open that failed, from a finished commit, and
    // never filled at all. Nothing tells them apart to the caller; each one is bad input.
    const SavedGameMetadata closed[] = {failedOpen, committed, SavedGameMetadata{}};
    for (const auto& metadata : closed) {
        SCOPED_TRACE(metadata.name);
        const auto read = Read(service, metadata);
        EXPECT_EQ(read.Get<0>(), Status::BadInput);
        EXPECT_TRUE(read.Get<1>().empty());
        EXPECT_EQ(Commit(service, metadata, "overwritten").Get<0>(), Status::BadInput);
    }
    EXPECT_EQ(Load(service, "Slot"), "kept");
    EXPECT_EQ(Load(service, "Other"), "x");

    // Bad values of a commit.
    const auto open = Open(service, "Slot").Get<1>();
    // One good open serves all five commits, and each breaks a single value: a negative and a NaN
    // played time, a description that is not UTF-8, one of 1001 bytes, and data one byte over 3
    // MiB. The load at the end shows that none was partly applied.
    EXPECT_EQ(Commit(service, open, "x", -1).Get<0>(), Status::BadInput);
    EXPECT_EQ(Commit(service, open, "x", std::nan("")).Get<0>(), Status::BadInput);
    EXPECT_EQ(Commit(service, open, "x", 1, "\xff\xfe").Get<0>(), Status::BadInput);
    EXPECT_EQ(Commit(service, open, "x", 1, std::string(1001, 'd')).Get<0>(), Status::BadInput);
    EXPECT_EQ(Commit(service, open, std::string(3 * 1024 * 1024 + 1, 'b')).Get<0>(),
              Status::BadInput);
    EXPECT_EQ(Load(service, "Slot"), "kept");
}

TEST_F(LocalGamesServiceTest, SignedOutRequestsReportNotAuthenticated) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    const auto open = Open(service, "Slot").Get<1>();

    // Signed out between the request and its report: the service answers as it is then.
    MetadataReply inFlight;
    service.OpenWithAutomaticConflictResolution("Slot", inFlight.Callback());
    service.SignOut();
    Tick();
    EXPECT_EQ(inFlight.Get<0>(), Status::NotAuthenticated);
    EXPECT_FALSE(inFlight.Get<1>().isOpen);

    EXPECT_EQ(Open(service, "Slot").Get<0>(), Status::NotAuthenticated);
    EXPECT_EQ(Read(service, open).Get<0>(), Status::NotAuthenticated);
    EXPECT_EQ(Commit(service, open, "x").Get<0>(), Status::NotAuthenticated);
    BoolReply score;
    service.ReportScore(1, "Stage", score.Callback());
    Tick();
    EXPECT_EQ(score.calls, 1);
    EXPECT_FALSE(score.Get<0>());

    // A saved game opened for one account is not another's.
    service.SetSignInUser("Bob");
    ASSERT_TRUE(SignIn(service));
    // Valid metadata still names the account it was opened for, and Bob's session does not match
    // it. The commit must not land in either account's folder, which the last two checks look at.
    EXPECT_EQ(Read(service, open).Get<0>(), Status::NotAuthenticated);
    EXPECT_EQ(Commit(service, open, "x").Get<0>(), Status::NotAuthenticated);
    EXPECT_FALSE(fs::exists(SavedPath("Ann", "Slot")));
    EXPECT_FALSE(fs::exists(SavedPath("Bob", "Slot")));
}

TEST_F(LocalGamesServiceTest, RequestsInFlightAreNotTheAccountThatSignsInBeforeTheyAreServed) {
    // Running it with "Ann" as well is the point: the same user signing in again is a new session,
    // and requests of the old one must not be served under it.
    for (const char* next : {"Ann", "Bob"}) {
        SCOPED_TRACE(next);
        LocalGamesService service(Options());
        ASSERT_TRUE(SignIn(service));
        const SavedGameMetadata open = Open(service, "Slot").Get<1>();
        // The latency counts from when a request is made. These four become due after 0.2 s, while
        // the sign-in further down is made with latency 0 and is served in the first frame, ahead
        // of them.
        service.SetLatency(0.2);
        MetadataReply opened, committed;
        DataReply read;
        BoolReply score;
        service.OpenWithAutomaticConflictResolution("Slot", opened.Callback());
        service.ReadBinaryData(open, read.Callback());
        service.CommitUpdate(open, "d", 1, ToBytes("x"), committed.Callback());
        service.ReportScore(5, "Stage", score.Callback());
        // The switch is served first.
        service.SignOut();
        service.SetSignInUser(next);
        service.SetLatency(0);
        service.Authenticate(nullptr);
        // At 0.04 s a frame this is 0.8 s, enough for the sign-in and then the four older requests
        // to be reported.
        Tick(20);
        ASSERT_EQ(service.UserId(), next);
        EXPECT_EQ(opened.Get<0>(), Status::NotAuthenticated);
        EXPECT_FALSE(opened.Get<1>().isOpen);
        EXPECT_EQ(read.Get<0>(), Status::NotAuthenticated);
        EXPECT_EQ(committed.Get<0>(), Status::NotAuthenticated);
        EXPECT_FALSE(score.Get<0>());
        EXPECT_FALSE(fs::exists(SavedPath(next, "Slot")));
        EXPECT_EQ(service.StoredScore(next, "Stage"), std::nullopt);
        // Requests of the new session are served as usual.
        EXPECT_EQ(Open(service, "Slot").Get<0>(), Status::Success);
    }
}

TEST_F(LocalGamesServiceTest, DamagedOrUnwritableStorageFailsWithoutLosingData) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    Save(service, "Slot", "good data");
    const fs::path path = SavedPath("Ann", "Slot");
    // The raw file, metadata line included, as the starting point for the damaged versions below.
    const std::string good = *ReadFileBytes(path);

    // A failed write keeps the old version.
    const auto open = Open(service, "Slot").Get<1>();
    // Fails the step that would put the new file in place of the old one. By then the new data may
    // be written elsewhere, but the saved game must still be the old file.
    FailNextAtomicWrite(AtomicWriteStep::Rename);
    EXPECT_EQ(Commit(service, open, "new data").Get<0>(), Status::InternalError);
    EXPECT_EQ(Load(service, "Slot"), "good data");

    std::string flipped = good;
    // Changes one bit and leaves the length alone, so comparing lengths would not notice it. The
    // versions that are cut short or have a byte added cover the length.
    flipped.back() ^= 1;
    const std::string damaged[] = {
        "",      "no metadata line", "[1,2]\ndata", good.substr(0, good.size() - 1),  // cut short
        flipped, good + "x",
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(WriteFileAtomic(path, content));
        // Without this, the message logged for the previous damaged content would satisfy the
        // check for this one.
        log.Clear();
        // It opens as a saved game that is there, its read reports the damage, and a commit
        // replaces it: one damaged file must not block the account for ever.
        const auto opened = Open(service, "Slot");
        EXPECT_EQ(opened.Get<0>(), Status::Success);
        EXPECT_TRUE(opened.Get<1>().isOpen);
        EXPECT_TRUE(opened.Get<1>().Exists());
        EXPECT_TRUE(log.Contains("is damaged"));
        EXPECT_EQ(Read(service, opened.Get<1>()).Get<0>(), Status::InternalError);
        EXPECT_EQ(*ReadFileBytes(path), content) << "a read changes nothing";
        EXPECT_EQ(Commit(service, opened.Get<1>(), "over").Get<0>(), Status::Success);
        EXPECT_EQ(Load(service, "Slot"), "over");
    }

    // A folder on the way that is not a folder is no "no saved game".
    fs::remove_all(cloud_.path() / "Ann");
    ASSERT_TRUE(WriteFileAtomic(cloud_.path() / "Ann", "a file"));
    // The path cannot be looked into, and that is different from finding nothing there. Reporting
    // it as existing keeps a game from starting over as if the player had no save; the read then
    // gives the error. The commit fails too, because the file stands where the folder is needed.
    const auto blocked = Open(service, "Slot");
    EXPECT_EQ(blocked.Get<0>(), Status::Success);
    EXPECT_TRUE(blocked.Get<1>().Exists());
    EXPECT_EQ(Read(service, blocked.Get<1>()).Get<0>(), Status::InternalError);
    EXPECT_EQ(Commit(service, blocked.Get<1>(), "x").Get<0>(), Status::InternalError);
    // Puts a real folder back, so that the score cases fail because of their content and not
    // because of the path.
    fs::remove(cloud_.path() / "Ann");
    fs::create_directories(cloud_.path() / "Ann");

    // Damaged scores are neither trusted nor replaced.
    const fs::path scores = cloud_.path() / "Ann" / "scores.json";
    // Broken JSON, JSON that is not an object, and scores that are not whole numbers. One bad
    // entry is enough to refuse the report, and the file must keep its exact bytes so that other
    // scores in it are not wiped.
    for (const char* content : {"{", "[]", R"({"Stage":"high"})", R"({"Stage":1.5})"}) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(WriteFileAtomic(scores, content));
        BoolReply reply;
        service.ReportScore(9, "Stage", reply.Callback());
        Tick();
        EXPECT_FALSE(reply.Get<0>());
        EXPECT_EQ(*ReadFileBytes(scores), content);
        EXPECT_EQ(service.StoredScore("Ann", "Stage"), std::nullopt);
    }
}

TEST_F(LocalGamesServiceTest, ScoresKeepTheBestPerLeaderboardAndTheScreenIsRecorded) {
    LocalGamesService service(Options());
    ASSERT_TRUE(SignIn(service));
    struct Report {
        long long score;
        const char* board;
        bool success;
    };
    // For "Stage" the scores 5, 3 and 9 leave 9, and the lower 3 still counts as a success.
    // "Other" shows that a first score is stored even when it is below zero, so an absent score is
    // not treated as 0. A leaderboard without a name is refused.
    const Report reports[] = {
        {5, "Stage", true},  {3, "Stage", true},       {9, "Stage", true},
        {-4, "Other", true}, {1LL << 62, "Big", true}, {1, "", false},
    };
    for (const Report& r : reports) {
        BoolReply reply;
        service.ReportScore(r.score, r.board, reply.Callback());
        Tick();
        EXPECT_EQ(reply.Get<0>(), r.success) << r.score << r.board;
    }
    // This instance never signs in: stored scores are looked up from the folder by user name,
    // without a session. They must therefore have been written to disk by the first instance.
    LocalGamesService tablet(Options());
    EXPECT_EQ(tablet.StoredScore("Ann", "Stage"), 9);
    EXPECT_EQ(tablet.StoredScore("Ann", "Other"), -4);
    EXPECT_EQ(tablet.StoredScore("Ann", "Big"), 1LL << 62);
    EXPECT_EQ(tablet.StoredScore("Bob", "Stage"), std::nullopt);
    // Would lead out of the storage folder if it were joined to the path; it is answered like an
    // account without scores.
    EXPECT_EQ(tablet.StoredScore("../Ann", "Stage"), std::nullopt);

    service.ShowLeaderboardUI("Stage");
    service.ShowLeaderboardUI("Other");
    EXPECT_EQ(service.LeaderboardRequests(), (std::vector<std::string>{"Stage", "Other"}));
}

TEST_F(LocalGamesServiceTest, StorageDefaultsToTheDataFolderAndNeedsARunningEngine) {
    // Built without options, so the folder and the user name checked below are the service's own
    // defaults.
    LocalGamesService service;
    ASSERT_TRUE(SignIn(service));
    EXPECT_EQ(service.UserId(), "LocalPlayer");
    Save(service, "Slot", "x");
    EXPECT_TRUE(fs::exists(dataFolder() / "GamesService" / "LocalPlayer" / "saved" / "Slot.bin"));

    // Requests still in flight when their service goes away are reported.
    MetadataReply reply;
    {
        // Destroyed at the end of the block with an open still waiting. The reply is declared
        // outside because the report arrives a frame later; unlike a held request, which is
        // dropped, a normal one keeps its promise to answer.
        LocalGamesService gone;
        gone.SetSignInUser(std::nullopt);
        gone.OpenWithAutomaticConflictResolution("Slot", reply.Callback());
    }
    Tick();
    EXPECT_EQ(reply.calls, 1);
    EXPECT_EQ(reply.Get<0>(), Status::NotAuthenticated);

    // Reports are delivered by engine frames, so without an engine nothing could ever deliver one.
    // The request is logged and given up: its callback does not run and it does not count as
    // pending.
    EndEngine();
    int calls = 0;
    service.Authenticate([&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(service.PendingRequests(), 0);
    EXPECT_TRUE(log.Contains("no engine is running"));
}

}  // namespace
}  // namespace engine

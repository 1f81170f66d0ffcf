/*
 * Drives the storage, its binary, texture and sprite handlers and the image assigner through whole
 * downloads, with a transport whose requests each test answers or fails by hand. Time passes as
 * the tests run frames, so loads and retries happen at chosen moments. Many checks rest on what
 * the fixture gathers: the number of requests sent, the ready callbacks in the order they ran, and
 * the network errors raised.
 */
#include "framework/services/files/RemoteFileStorage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/engine/downloads/tests/DownloadTestSupport.h"
#include "framework/services/files/BinaryFileHandler.h"
#include "framework/services/files/Sprite2ImageAssigner.h"
#include "framework/services/files/Texture2DFileHandler.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/imaging/Png.h"
#include "platform/net/HttpRequest.h"
#include "platform/storage/Files.h"
#include "platform/ui/Image.h"

namespace Corvane::Services {
namespace {

using Platform::Files;
using Platform::LogType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RemoteFiles : public Kestrel::Downloads::Testing::DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        storage = std::make_unique<RemoteFileStorage>("Cache");
    }
    void TearDown() override {
        // The storage ends first, so its handlers are aborted before the base takes their
        // surroundings down.
        storage.reset();
        DownloadTest::TearDown();
    }

    std::size_t Requests() const { return transport->Requests().size(); }
    void Serve(const std::string& body) {
        transport->Respond(transport->Last(), 200, "OK", {{"content-length", std::to_string(body.size())}}, body);
        // Three frames let the download finish, move into place and load, yet last only 0.06 s,
        // too short for the first 1 s retry to start.
        Frames(3);
    }
    void FailLast() {
        transport->Fail(transport->Last(), "Could not resolve host");
        Frame();
    }
    static void Frames(int count) { Platform::Engine::RunFrames(count, 0.02f); }
    // Runs frames of 0.1 s until `seconds` of real time have passed since start-up.
    static void RunUntil(float seconds) {
        while (Platform::Time::realtimeSinceStartup() < seconds - 0.001f) Platform::Engine::RunFrame(0.1f);
    }
    FileReadyCallback Note(std::string name) {
        return [this, name](IFileHandler&) { calls.push_back(name); };
    }
    static std::string Png(int width, int height) {
        auto& texture = Platform::Texture2D::Create(width, height);
        std::string bytes = Platform::EncodePng(texture);
        Platform::EngineObject::DestroyImmediate(texture);
        return bytes;
    }
    std::vector<std::string> errors;
    void CountErrors(IFileHandler& handler) {
        handler.AddNetworkErrorOccured([this](IFileHandler&, const std::string& e) { errors.push_back(e); });
    }

    std::unique_ptr<RemoteFileStorage> storage;
    std::vector<std::string> calls;
};

TEST_F(RemoteFiles, TwoStartsDuringOneDownloadShareItAndAreCalledInOrderOnceLoaded) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/news/a.json?sig=s3cret", "h1");
    ASSERT_NE(file, nullptr);
    // The same address and hash give the same key, so the first handler comes back; another kind
    // finds it too, but the cast gives null.
    EXPECT_EQ(storage->GetFile<BinaryFileHandler>("https://cdn.test/news/a.json?sig=s3cret", "h1"), file);
    EXPECT_EQ(storage->GetFile<SpriteFileHandler>("https://cdn.test/news/a.json?sig=s3cret", "h1"), nullptr)
        << "a key belongs to one kind";
    file->Start(Note("first"));
    file->Start(Note("second"));
    // The second Start joins the running download: both callbacks wait and one request goes out.
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Caching);
    ASSERT_EQ(Requests(), 1u);
    Serve("{\"x\":1}");
    EXPECT_THAT(calls, ElementsAre("first", "second"));
    EXPECT_TRUE(file->IsReady());
    EXPECT_EQ(file->Data(), "{\"x\":1}");
    EXPECT_EQ(file->CachingProgress(), 1.0f);
    EXPECT_EQ(Files::ReadText(file->LocalFileName()), "{\"x\":1}");
    EXPECT_FALSE(Files::Exists(file->LocalFileName() + ".tmp"));
    // The address carries a signature in its query, which must not reach the log.
    for (const auto& line : Lines(LogType::Log)) EXPECT_THAT(line, ::testing::Not(HasSubstr("s3cret")));
}

TEST_F(RemoteFiles, AReadyHandlerCallsBackAtOnceAndAfterTheLastUserReloadsFromTheCache) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/a.bin", std::nullopt);
    int cachedEvents = 0;
    file->AddCached([&](IFileHandler&) { ++cachedEvents; });
    file->Start(Note("first"));
    Serve("bytes");
    file->Start(Note("again"));
    EXPECT_THAT(calls, ElementsAre("first", "again")) << "called before Start returned";
    EXPECT_EQ(file->UsageCounter(), 2);

    // Two users hold the file: the first release takes the count from 2 to 1 and keeps the data,
    // the second takes it to 0, which drops the data but leaves the file on disk.
    file->MarkUnused();
    EXPECT_TRUE(file->IsReady());
    file->MarkUnused();
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Cached);
    EXPECT_TRUE(file->Data().empty());
    file->Start(Note("reloaded"));
    // Checked before any frame runs: the second Cached event is raised inside Start, when the copy
    // on disk is found, and only the load needs frames.
    EXPECT_EQ(cachedEvents, 2);
    Frames(3);
    EXPECT_TRUE(file->IsReady());
    EXPECT_EQ(file->Data(), "bytes");
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(calls.back(), "reloaded");
}

TEST_F(RemoteFiles, FilesPackedOrAlreadyPresentAreNeverDownloaded) {
    const std::string packed = (folder / "packed.bin").string();
    Files::WriteText(packed, "packed");
    auto local = storage->GetFile<BinaryFileHandler>("file://" + packed, std::nullopt);
    auto jar = storage->GetFile<BinaryFileHandler>("jar:file:///app.apk!/assets/b.bin", std::nullopt);
    for (const auto& handler : {local, jar}) {
        EXPECT_TRUE(handler->IsLocalFile());
        // The test makes no package for the jar address, yet Check turns it Cached: the address
        // alone decides.
        handler->Check();
        EXPECT_EQ(handler->ReadyStage(), FileReadyStage::Cached);
    }
    local->Start(Note("local"));
    Frames(3);
    EXPECT_THAT(calls, ElementsAre("local"));
    EXPECT_EQ(local->Data(), "packed");

    auto earlier = storage->GetFile<BinaryFileHandler>("https://cdn.test/old.bin", "v1");
    Files::WriteText(earlier->LocalFileName(), "from an earlier run");
    earlier->Start(Note("earlier"));
    Frames(3);
    EXPECT_EQ(earlier->Data(), "from an earlier run");
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(RemoteFiles, ALeftoverTemporaryFileIsDeletedBeforeTheDownload) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/a.bin", std::nullopt);
    Files::WriteText(file->LocalFileName() + ".tmp", "half");
    // Cache counts no user, so the file ends Cached without being loaded. The leftover must be
    // gone before the new body arrives, hence the check ahead of Serve.
    file->Cache();
    EXPECT_FALSE(Files::Exists(file->LocalFileName() + ".tmp"));
    EXPECT_THAT(Lines(LogType::Log), ::testing::Contains(HasSubstr("Delete existing temp file")));
    Serve("whole");
    EXPECT_TRUE(file->IsCached());
    EXPECT_FALSE(file->IsReady()) << "nobody uses it";
    EXPECT_EQ(Files::ReadText(file->LocalFileName()), "whole");
}

TEST_F(RemoteFiles, LocalNamesComeFromTheFileNameAndTheHash) {
    struct Case {
        std::string url;
        std::optional<std::string> hash;
        std::optional<std::string> name;
    };
    // With a hash, the extension keeps its own dot after the added one: "1/../2" turns into
    // 1_.._2, so x.bin becomes x, _1_.._2, a dot and .bin. Without a hash only the query and
    // fragment are cut here.
    const Case cases[] = {
        {"https://cdn.test/x/a.b.json", "h", "a.b_h..json"},
        {"https://cdn.test/x/name", "h", "name_h"},
        {"https://cdn.test/x/a.b.json", std::nullopt, "a.b.json"},
        {"https://cdn.test/x/a.b.json?v=2#top", std::nullopt, "a.b.json"},
        {"https://cdn.test/x/x.bin", "1/../2", "x_1_.._2..bin"},
        {"https://cdn.test/x/we%20ird name.png", "h", "we_20ird_name_h..png"},
        {"https://cdn.test/x/dir/", "h", std::nullopt},
        {"https://cdn.test/x/..", std::nullopt, std::nullopt},
        {"https://cdn.test/x/.", "h", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FileHandler::CreateLocalFileName(c.url, c.hash), c.name) << c.url;

    EXPECT_EQ(storage->GetFile<BinaryFileHandler>("https://cdn.test/x/dir/", "h"), nullptr);
    // CreateLocalFileName logs nothing, so the three nameless cases above add no line and just the
    // refused GetFile reports.
    EXPECT_EQ(Lines(LogType::Error).size(), 1u);
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/x/x.bin", "1/../2");
    EXPECT_EQ(std::filesystem::path(file->LocalFileName()), storage->CacheDirectory() / "x_1_.._2..bin");
}

TEST_F(RemoteFiles, FailedAttemptsBackOffAndCancelDropsThePendingRetry) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/a.bin", std::nullopt);
    CountErrors(*file);
    std::vector<float> attempts;
    file->Start(Note("ready"));
    // Each request is failed as soon as it appears. Waits of 1, 2 and 4 s put the attempts at 0,
    // 1, 3 and 7 s; the next would come 8 s later, at 15, so stopping at 7.5 leaves four.
    for (float until = 7.5f; Platform::Time::realtimeSinceStartup() < until;) {
        if (Requests() > attempts.size()) {
            attempts.push_back(Platform::Time::realtimeSinceStartup());
            FailLast();
        } else {
            Platform::Engine::RunFrame(0.1f);
        }
    }
    ASSERT_EQ(attempts.size(), 4u);
    const float expected[] = {0.0f, 1.0f, 3.0f, 7.0f};
    // The tolerance covers the 0.1 s frame step, since a retry starts on a frame.
    for (std::size_t i = 0; i < attempts.size(); ++i) EXPECT_NEAR(attempts[i], expected[i], 0.15f) << i;
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Caching);

    file->CancelCache();
    EXPECT_TRUE(file->IsNotStarted());
    RunUntil(60.0f);
    EXPECT_EQ(Requests(), 4u);
    // CancelCache gave back neither the user nor its callback, so a plain Cache is enough to
    // download, load and call it.
    file->Cache();
    Serve("late");
    EXPECT_THAT(calls, ElementsAre("ready")) << "the waiting callback stayed";
}

TEST_F(RemoteFiles, ADownloadNotMatchingItsMd5IsDroppedAndFetchedAgain) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/a.bin?k=1", "v2");
    file->SetExpectedMd5(Platform::ToHex(Platform::Md5(std::string_view("right"))));
    CountErrors(*file);
    file->Start(Note("ready"));
    // Both bodies are five bytes long, so the length agrees and only the MD5 tells them apart.
    Serve("wrong");
    EXPECT_FALSE(Files::Exists(file->LocalFileName()));
    EXPECT_FALSE(Files::Exists(file->LocalFileName() + ".tmp"));
    EXPECT_THAT(errors, ElementsAre("DownloadError: Hash mismatch URl: https://cdn.test/a.bin"));
    RunUntil(Platform::Time::realtimeSinceStartup() + 1.1f);
    ASSERT_EQ(Requests(), 2u);
    Serve("right");
    EXPECT_THAT(calls, ElementsAre("ready"));
    EXPECT_EQ(file->Data(), "right");
}

TEST_F(RemoteFiles, ADamagedCachedPictureIsDownloadedAgain) {
    auto file = storage->GetFile<SpriteFileHandler>("https://cdn.test/pic.png", "p1");
    Files::WriteText(file->LocalFileName(), "garbage");
    CountErrors(*file);
    // The file exists, so Start goes straight to loading; the failed load deletes it and counts as
    // a failed attempt, which raises the error and sets the 1 s wait.
    file->Start(Note("ready"));
    Frames(3);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(Files::Exists(file->LocalFileName()));
    EXPECT_EQ(Requests(), 0u) << "the next attempt waits its back-off";
    RunUntil(Platform::Time::realtimeSinceStartup() + 1.1f);
    ASSERT_EQ(Requests(), 1u);
    Serve(Png(4, 2));
    EXPECT_THAT(calls, ElementsAre("ready"));
    ASSERT_NE(file->Sprite(), nullptr);
    EXPECT_EQ(file->Sprite()->rect().width, 4.0f);
    EXPECT_EQ(file->Texture2D()->height(), 2);
}

TEST_F(RemoteFiles, ALoadCutOffByTheLastUserRunsAgainOnTheNextStart) {
    auto file = storage->GetFile<Texture2DFileHandler>("https://cdn.test/pic.png", std::nullopt);
    const std::string png = Png(2, 2);
    Files::WriteBytes(file->LocalFileName(), Files::Bytes(png.begin(), png.end()));
    file->Start(Note("cut off"));
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Processing);
    // Releasing the last user in mid-load aborts it and falls back to Cached, with the file kept.
    // The frames that follow show that the aborted request's texture is not taken over.
    file->MarkUnused();
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Cached);
    Frames(3);
    EXPECT_EQ(file->Texture2D(), nullptr);
    file->Start(Note("ready"));
    Frames(3);
    EXPECT_TRUE(file->IsReady());
    EXPECT_NE(file->Texture2D(), nullptr);
    // MarkUnused leaves waiting callbacks in place, so the first one runs along with the second at
    // the next Ready.
    EXPECT_THAT(calls, ElementsAre("cut off", "ready"));
}

TEST_F(RemoteFiles, HandlersOfOneLocalFileShareOneDownload) {
    auto a = storage->GetFile<BinaryFileHandler>("https://one.test/f/data.bin", "h");
    auto b = storage->GetFile<BinaryFileHandler>("https://two.test/g/data.bin", "h");
    ASSERT_NE(a, b);
    // Hosts and folders differ, so the keys do too, but both names become data_h..bin in the same
    // cache folder.
    EXPECT_EQ(a->LocalFileName(), b->LocalFileName());
    a->Start(Note("a"));
    b->Start(Note("b"));
    ASSERT_EQ(Requests(), 1u);
    Serve("shared");
    EXPECT_THAT(calls, ElementsAre("a", "b"));
    EXPECT_EQ(b->Data(), "shared");
}

TEST_F(RemoteFiles, TheStoragesEndStopsItsDownloadsAndRetries) {
    auto file = storage->GetFile<BinaryFileHandler>("https://cdn.test/a.bin", std::nullopt);
    auto other = storage->GetFile<BinaryFileHandler>("https://cdn.test/b.bin", std::nullopt);
    file->Start(Note("a"));
    other->Start(Note("b"));
    // Fails the newer request only, which leaves one handler downloading and the other waiting for
    // its retry, so the storage's end has both to stop.
    FailLast();
    // The test still holds both handlers, so they stop because the storage aborts them, not
    // because they are destroyed.
    storage.reset();
    RunUntil(5.0f);
    EXPECT_EQ(Requests(), 2u);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(file->IsNotStarted());
}

TEST_F(RemoteFiles, TheAssignerFillsItsImageAndLetsGoOnDispose) {
    auto file = storage->GetFile<SpriteFileHandler>("https://cdn.test/news/pic.png", "n1");
    auto& image = Platform::SceneNode::Create("Picture").AddComponent<Platform::Image>();
    Sprite2ImageAssigner assigner(file, &image);
    int assigned = 0;
    assigner.SpriteAssigned.Add([&](Sprite2ImageAssigner&) { ++assigned; });
    assigner.Start();
    Serve(Png(3, 3));
    EXPECT_EQ(assigned, 1);
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_EQ(image.sprite(), file->Sprite());
    // Gives back the only use, which destroys sprite and texture; the destructor's later Dispose
    // finds nothing started and returns.
    assigner.Dispose();
    EXPECT_EQ(file->UsageCounter(), 0);
    EXPECT_EQ(file->ReadyStage(), FileReadyStage::Cached);
    Frames(1);
    EXPECT_EQ(image.sprite(), nullptr) << "the sprite went with the last user";
}

}  // namespace
}  // namespace Corvane::Services

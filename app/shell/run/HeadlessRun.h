#pragma once
// The app's headless run from start-up to the open main menu and into each game it offers, as
// ./run.sh and its test walk it:
// a fresh data folder seeded from the content's seed (or a given one), no network (http(s)
// requests fail, "file://" addresses are read, the backend client is in offline mode), the phone
// as the content expects it (en_GB, 1920 x 1080, the microphone allowed when asked, full
// volume), the recognition emulator answering by its script, and frames of 1/60 s. Checkpoints are
// checked in order each frame; each one reached prints "[run] N name: ok" and its detail. After
// the open menu, one checkpoint per game of the menu that is not coming soon: the child taps its
// icon, the game's state, layer, bundle and window come up without an error, the child taps its
// back button (a window without one a finger can touch is left by the button's click or the
// state's exit, and the run says so) and the menu opens again. A game above the child's level
// opens after the child grows to it, as the testers' "Level+" does, while in the game before.
// Passing all is success; 120 s of game time without the last one is a failure naming the
// first missed.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Parlorama {

// How the recognition emulator's script ends the first start (a test changes the script in
// BeforeStart): the answer recognized, or wrong answers until the conversation gives up.
enum class HeadlessRunFirstStart { Recognized, NotRecognized };

struct HeadlessRunOptions {
    std::filesystem::path Content = "content";
    // Empty: a fresh temporary folder, removed at the end.
    std::filesystem::path Data;
    float TimeLimitSeconds = 120.0f;
    // Where the run's own lines go (stdout by default).
    std::function<void(const std::string&)> Print;
    // Runs once the content is registered, before the start scene loads (tests change content).
    std::function<void()> BeforeStart;
    // The outcome the answer and completion checkpoints wait for.
    HeadlessRunFirstStart FirstStart = HeadlessRunFirstStart::Recognized;
};

class MainMenuWindowController;
enum class MiniGameType;

class HeadlessRun {
public:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr int CheckpointCount = 11;

    explicit HeadlessRun(HeadlessRunOptions options);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // 0 once every checkpoint passed, 1 otherwise (a missed checkpoint or a start-up fault).
    int Run();

    // The checkpoints passed, by number, with their details.
    const std::vector<std::string>& Passed() const noexcept { return _passed; }
    // The log lines and analytics calls that held text, over the whole run.
    int Heard(std::string_view text) const;
    // "" when all passed.
    const std::string& FirstMissed() const noexcept { return _firstMissed; }
    // The error lines logged over the whole run (each also printed to stderr).
    const std::vector<std::string>& Errors() const noexcept;
    // The welcome conversations' steps, by name, as each frame found them and as they completed
    // (a step that hands on within its frame is not among them).
    const std::vector<std::string>& ConversationSteps() const noexcept;
    // How they completed: "Completed(true, \"Word_Hello\")", "Completed(false)".
    const std::vector<std::string>& ConversationCompletions() const noexcept;

    // The seed's preferences with "{content}" replaced by the content folder (absolute).
    static std::vector<std::pair<std::string, std::string>> SeedPreferences(const std::filesystem::path& content);

private:
    struct Observations;
    struct GameVisit;
    struct Checkpoint {
        Checkpoint(std::string name, std::function<std::optional<std::string>()> reached, std::function<std::string()> waiting = nullptr)
            : Name(std::move(name)), Reached(std::move(reached)), Waiting(std::move(waiting)) {}
        std::string Name;
        std::function<std::optional<std::string>()> Reached;
        // What it still waits for, when it has more to say than its name.
        std::function<std::string()> Waiting;
    };

    bool Prepare();
    void BuildCheckpoints();
    // The games entered after the open menu, in the run's order.
    static std::vector<GameVisit> GameVisits();
    // The visit's checkpoint; before leaving the game, the child grows to the next game's level.
    Checkpoint VisitOf(const GameVisit& game, MiniGameType next, std::function<MainMenuWindowController*()> window);
    void Observe();
    void Say(const std::string& line) const;

    HeadlessRunOptions _options;
    std::unique_ptr<Observations> _seen;
    std::vector<Checkpoint> _checkpoints;
    std::vector<std::string> _passed;
    std::string _firstMissed;
    std::filesystem::path _temporary;
};

}  // namespace Parlorama

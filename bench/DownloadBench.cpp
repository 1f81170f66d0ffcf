// A large streamed download through the scripted transport (the file writes and the per-frame
// hand-over, no network), and decoding a picture of the size icons and covers come in.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"
#include "platform/engine/Engine.h"
#include "platform/imaging/Png.h"
#include "platform/net/Http.h"
#include "platform/net/ScriptedHttpTransport.h"

namespace {

using namespace Platform;

// The download benchmark plays the server as well as the client: it starts an operation, then
// feeds the response to the scripted transport piece by piece and runs an engine frame after each
// piece. The transport has to be installed before the download starts, since the request is then
// fetched back from it. The picture benchmark encodes its PNG once with libpng and times only the
// decoding.
constexpr std::size_t kFragment = 128 * 1024;
constexpr std::size_t kFile = 64 * 1024 * 1024;

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "parlorama-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        // The error-code overload keeps a failed removal from throwing out of a destructor, which
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void StreamedDownload64MiB(benchmark::State& state) {
    const ScratchFolder folder;
    const std::string fragment(kFragment, 'd');
    for (auto _ : state) {
        Engine::Reset();
        auto transport = std::make_shared<ScriptedHttpTransport>();
        Http::SetTransport(transport);
        auto download = std::make_shared<Kestrel::Downloads::CurrentDownloadOperationStateHttpPro>();
        download->Init("https://cdn.test/big.bin", (folder.path / "big.bin").string());
        bool ended = false;
        // The callback only notes that the download ended. Whether it succeeded is read from the
        // status after the loop.
        download->SetOnEndDownload([&](const std::optional<std::string>&) { ended = true; });
        download->DownloadAsync();
        HttpRequest& request = transport->Last();
        transport->Headers(request, 200, "OK", {{"content-length", std::to_string(kFile)}});
        // 64 MiB in pieces of 128 KiB gives 512 frames. The file size must be a whole number of
        // pieces, or the equality below would never hold and the response would never finish.
        for (std::size_t sent = 0; sent < kFile; sent += kFragment) {
            transport->Body(request, fragment);
            // The end is signalled before the last frame runs, so that frame can handle the final
            // piece and the completion together.
            if (sent + kFragment == kFile) transport->Finish(request);
            Engine::RunFrame(1.0f / 60.0f);
        }
        // Without this check a download that broke off early would still report a speed.
        if (!ended || download->Status() != Kestrel::Downloads::OperationStatus::Done) state.SkipWithError("download did not end");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFile));
    Engine::Reset();
}
BENCHMARK(StreamedDownload64MiB)->Unit(benchmark::kMillisecond);

// A 1024 x 1024 RGBA picture with smooth gradients and some noise, as PNG bytes.
std::string MakePng(int side) {
    std::string pixels(static_cast<std::size_t>(side) * side * 4, '\0');
    std::uint32_t noise = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Unsigned arithmetic wraps, and the seed is fixed, so every run encodes the same
            // picture.
            noise = noise * 1664525u + 1013904223u;
            // Rows follow one another at four bytes a pixel: at side 1024, pixel (2, 1) starts at
            // byte 4,104.
            char* p = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<char>(x * 255 / side);
            p[1] = static_cast<char>(y * 255 / side);
            // The mask keeps the noise between 0 and 63.
            p[2] = static_cast<char>((noise >> 24) & 0x3F);
            p[3] = static_cast<char>(255);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(side);
    image.height = static_cast<png_uint_32>(side);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only works out the size needed. The second call writes the data
    // and sets the size to what was really used, hence the resize.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

void DecodePng1024(benchmark::State& state) {
    const std::string png = MakePng(1024);
    for (auto _ : state) {
        RgbaImage image = Png::Decode(png);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // Throughput counts compressed PNG bytes, not the decoded pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * png.size()));
}
BENCHMARK(DecodePng1024)->Unit(benchmark::kMillisecond);

}  // namespace

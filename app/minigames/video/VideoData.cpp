/*
 * Turns an episode's stored quality paths into server addresses and fills in episode records.
 * GetUrl picks a path by quality and escapes it, and JoinVideoUrl checks a path and appends it to
 * the server's base. The join does no escaping of its own, so a path has to be escaped before it
 * gets there. The two fail differently: GetUrl throws when the episode has no paths, while the URL
 * functions return nothing.
 */
#include "app/minigames/video/VideoData.h"

#include <algorithm>
#include <cstdio>

#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

namespace {

// Bytes a URI string keeps as they are: unreserved and reserved characters.
bool KeptInUri(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view kept = "-._~:/?#[]@!$&'()*+,;=";
    return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

// "%" is not among the kept characters, so text that is already escaped is escaped again: "%20"
// becomes "%2520".
std::string EscapeUriString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptInUri(c)) {
            out += ch;
        } else {
            // Room for "%", two hex digits and the terminator; a space gives "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

// The field is looked up by name at run time, so renaming it in ItemData still compiles and then
// throws here.
void SetPrivateField(Corvane::Services::ItemData& item, std::string_view name, Platform::Any value) {
    const Platform::FieldInfo* field = Platform::TypeOf<Corvane::Services::ItemData>().GetField(
        name, Platform::BindingFlags::Instance | Platform::BindingFlags::NonPublic | Platform::BindingFlags::Public);
    if (field == nullptr) throw Platform::InvalidOperationException("ItemData has no field " + std::string(name));
    field->SetValue(&item, value);
}

}  // namespace

VideoData::VideoData(std::string titleKey, ItemType type, std::vector<std::string> qualities)
    : _type(type), _qualities(std::move(qualities)) {
    // Id and order keep the base's defaults until SetItem is called.
    SetPrivateField(*this, "_titleKey", Platform::Any(std::move(titleKey)));
}

void VideoData::SetItem(int id, int order, std::string titleKey) {
    SetPrivateField(*this, "_id", Platform::Any(id));
    SetPrivateField(*this, "_order", Platform::Any(order));
    SetPrivateField(*this, "_titleKey", Platform::Any(std::move(titleKey)));
}

std::string VideoData::GetUrl(VideoQuality quality) const {
    if (_qualities.empty()) throw Platform::ArgumentOutOfRangeException(std::string(QualitiesNotDefined), "quality");
    // With two paths, HD (2) is clamped to index 1. The empty check must come first, or the upper
    // bound would be -1.
    const int index = std::clamp(static_cast<int>(quality), 0, static_cast<int>(_qualities.size()) - 1);
    return EscapeUriString(_qualities[static_cast<std::size_t>(index)]);
}

std::string VideoQualityName(VideoQuality quality) {
    switch (quality) {
        case VideoQuality::Low: return "Low";
        case VideoQuality::SD: return "SD";
        case VideoQuality::HD: return "HD";
    }
    return std::to_string(static_cast<int>(quality));
}

VideoQuality ClampVideoQuality(int value) noexcept {
    return static_cast<VideoQuality>(std::clamp(value, static_cast<int>(VideoQuality::Low), static_cast<int>(VideoQuality::HD)));
}

std::vector<VideoData*> VideoDescription::Videos() const {
    std::vector<VideoData*> videos;
    videos.reserve(_videos.size());
    // Skipped entries shift later ones, so a position in the result may differ from that in
    // _videos.
    for (const Platform::Ref<VideoData>& video : _videos)
        if (VideoData* v = video.Get()) videos.push_back(v);
    return videos;
}

std::optional<std::string> VideoServerBase(std::string_view serverUrl) {
    const std::optional<Platform::UrlParts> parts = Platform::UrlParts::Parse(serverUrl);
    if (!parts || !parts->IsHttp()) return std::nullopt;
    return std::string(serverUrl);
}

std::optional<std::string> JoinVideoUrl(std::string_view serverUrl, std::string_view path) {
    std::optional<std::string> base = VideoServerBase(serverUrl);
    if (!base) return std::nullopt;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Checked after the slashes are dropped, so "//" counts as empty.
    if (path.empty() || path.find('\\') != std::string_view::npos) return std::nullopt;
    // A scheme ("x:" before any "/", "?" or "#") would leave the server.
    const std::size_t colon = path.find(':');
    // Without a delimiter the search yields npos, so "x:y" is refused, while "a/b:c" passes.
    if (colon != std::string_view::npos && colon < path.find_first_of("/?#")) return std::nullopt;
    // No ".." segment in the path part.
    const std::string_view pathPart = path.substr(0, path.find_first_of("?#"));
    std::size_t start = 0;
    // "<=" also admits an empty last segment; the step past the end stops the loop. For "a/..",
    // the second pass starts at 2 and refuses.
    while (start <= pathPart.size()) {
        const std::size_t end = std::min(pathPart.find('/', start), pathPart.size());
        if (pathPart.substr(start, end - start) == "..") return std::nullopt;
        start = end + 1;
    }
    std::string url = std::move(*base);
    // Keeps the base's last segment separate: "/media" and "a.mp4" give "/media/a.mp4".
    if (url.back() != '/') url += '/';
    url += path;
    return url;
}

}  // namespace Parlorama

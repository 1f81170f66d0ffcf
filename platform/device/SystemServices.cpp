// The clipboard, the address opener and the touch keyboard: configured or recorded state only.

#include <utility>

#include "platform/device/Clipboard.h"
#include "platform/device/DeviceReset.h"
#include "platform/device/TouchKeyboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// After a SetText, text equals the last entry of history. It is kept apart so that Text can return
// a reference to an empty string before anything was copied.
struct ClipboardState {
    std::string text;
    std::vector<std::string> history;
};

// The three values are independent: making the keyboard visible or giving it an area does not make
// it supported.
struct KeyboardState {
    bool supported = false;
    bool visible = false;
    Rect area;
};

ClipboardState g_clipboard;
std::vector<std::string> g_opened;
KeyboardState g_keyboard;

}  // namespace

void Clipboard::SetText(std::string text) {
    Detail::HookDeviceReset();
    // The history takes its copy first; after the move below, the parameter no longer holds the
    // text reliably.
    g_clipboard.history.push_back(text);
    g_clipboard.text = std::move(text);
}
// Refers to the live state, so a caller who keeps the reference sees the next SetText or Reset
// through it.
const std::string& Clipboard::Text() noexcept { return g_clipboard.text; }
const std::vector<std::string>& Clipboard::History() noexcept { return g_clipboard.history; }
void Clipboard::Reset() { g_clipboard = ClipboardState{}; }

void UrlOpener::Open(const std::string& url) {
    // Refused before anything is recorded, so the list holds no empty address.
    if (url.empty()) throw ArgumentException("An empty address cannot be opened (Parameter 'url')");
    Detail::HookDeviceReset();
    g_opened.push_back(url);
}
const std::vector<std::string>& UrlOpener::Opened() noexcept { return g_opened; }
void UrlOpener::Reset() { g_opened.clear(); }

bool TouchKeyboard::IsSupported() noexcept { return g_keyboard.supported; }
bool TouchKeyboard::IsVisible() noexcept { return g_keyboard.visible; }
Rect TouchKeyboard::Area() noexcept { return g_keyboard.area; }
void TouchKeyboard::SetSupported(bool supported) {
    Detail::HookDeviceReset();
    g_keyboard.supported = supported;
}
void TouchKeyboard::SetVisible(bool visible) {
    Detail::HookDeviceReset();
    g_keyboard.visible = visible;
}
void TouchKeyboard::SetArea(Rect area) {
    Detail::HookDeviceReset();
    g_keyboard.area = area;
}
void TouchKeyboard::Reset() { g_keyboard = KeyboardState{}; }

}  // namespace Platform

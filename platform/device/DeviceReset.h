#pragma once
// Internal to the device folder: every setter of device state calls HookDeviceReset, which
// registers (once) the reset hook that returns all of it to the fresh engine's state.

namespace Platform::Detail {

void HookDeviceReset();

}  // namespace Platform::Detail

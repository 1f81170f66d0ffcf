#pragma once
// The scene's lighting settings that games set: the ambient light's colours (sky, equator,
// ground). Headless nothing is lit; the values are kept for code and tests. Engine::Reset
// restores the defaults.

#include "platform/engine/Color.h"

namespace Platform {

class RenderSettings {
public:
    RenderSettings() = delete;

    static Color ambientSkyColor();
    static void SetAmbientSkyColor(Color color);
    static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(Color color);
    static Color ambientGroundColor();
    static void SetAmbientGroundColor(Color color);
};

}  // namespace Platform

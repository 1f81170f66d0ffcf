/*
 * Holds the three ambient colours in one static object that the getters and setters reach through
 * State. Its reset hook assigns a newly built Ambient, so the initial values in the struct are
 * also the defaults that a reset restores.
 */
#include "platform/rendering/RenderSettings.h"

#include "platform/engine/FrameHooks.h"

namespace Platform {

namespace {

struct Ambient {
    Color sky{0.212f, 0.227f, 0.259f, 1.0f};
    Color equator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ground{0.047f, 0.043f, 0.035f, 1.0f};
};

Ambient& State() {
    static Ambient ambient;
    // The comma expression adds the hook and yields true, which ties the registration to a static
    // initialised once.
    static const bool resetHooked = (FrameHooks::AddReset([] { ambient = Ambient{}; }), true);
    (void)resetHooked;
    return ambient;
}

}  // namespace

Color RenderSettings::ambientSkyColor() { return State().sky; }
void RenderSettings::SetAmbientSkyColor(Color color) { State().sky = color; }
Color RenderSettings::ambientEquatorColor() { return State().equator; }
void RenderSettings::SetAmbientEquatorColor(Color color) { State().equator = color; }
Color RenderSettings::ambientGroundColor() { return State().ground; }
void RenderSettings::SetAmbientGroundColor(Color color) { State().ground = color; }

}  // namespace Platform

#pragma once
// Drawing into render targets, in software, so that tests read every pixel drawn.
//
// Colours blend by the source's alpha a (after tinting): rgb = s * a + d * (1 - a) and
// alpha = a + d.alpha * (1 - a), computed on channels 0..1 and rounded to bytes by the engine's
// rule (Color32). Target pixels are sampled at their centres; textures are sampled as drawing
// sees them (their filter; readable or not): Point takes the texel under the point, Bilinear and
// Trilinear (there are no mipmaps) mix the four nearest texel centres, clamped at the edges.

#include "platform/engine/Camera.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Texture2D.h"
#include "platform/rendering/RenderTarget.h"

namespace Platform {

// Copies the texture over the whole target, scaled to fit.
void Blit(const Texture2D& texture, RenderTarget& target);
// Draws the texture over the whole target, scaled to fit, tinted by the material's colour and
// blended over what the target holds.
void Blit(const Texture2D& texture, RenderTarget& target, const Material& material);

// Writes the pixels of rect (whole pixels of the active target, from its bottom-left corner)
// into texture with their bottom-left corner at (x, y); the texture is not uploaded.
// InvalidOperationException when the screen is active (it cannot be read headless);
// ArgumentException for a rect that is not whole pixels inside the target, or a block that does
// not fit in the texture at (x, y).
void CopyFromActiveTarget(Texture2D& texture, Rect rect, int x, int y);

// Draws what an orthographic camera sees into target: clears it to the camera's background
// colour, then blends the sprite renderers enabled on active nodes of a layer the camera culls
// in and between its clip planes, in order of sorting layer, sorting order, then distance (the
// farthest first; ties keep scene order). Each draws its sprite's mesh tinted by its colour and
// its material's, mirrored by its flips; the view fills the target (its aspect is the target's).
// Other renderers (meshes, lines, particles, texts) are not drawn. NotSupportedException for a
// perspective camera.
void RenderOnce(const Camera& camera, RenderTarget& target);

}  // namespace Platform

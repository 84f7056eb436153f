/*
 * Places each unit shape in the world and shades it pixel by pixel. The model matrix fills
 * attribute locations 2 to 5, so colour and depth bias follow at 6 and 7. World position, normal
 * and colour pass on to the fragment stage, which sums the light and then mixes in the fog. The
 * depth bias is multiplied by w so that it is still a fixed depth step after the perspective
 * division.
 */
#pragma once

namespace ds {

// The world's one shader pair: instanced unit shapes, a sun with ambient
// light, the scene's point lights and distance fog.
inline constexpr const char* kWorldVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iDepthBias;
uniform mat4 uViewProjection;
// One step of a 24-bit depth buffer, in clip space's depth range of 2.
const float kDepthStep = 2.0 / 16777216.0;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(iModel))) * aNormal;
  vColor = iColor;
  gl_Position = uViewProjection * world;
  gl_Position.z -= iDepthBias * kDepthStep * gl_Position.w;
}
)";

// Normals of back faces are flipped so both sides take light. A light's strength falls with the
// square of `fade`: at half of uLightRange it gives 0.25 of its colour, at the full range nothing.
// uLightCount must stay within the arrays' 8 entries.
inline constexpr const char* kWorldFragmentShader = R"(#version 330 core
const int kMaxLights = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uLightRange;
uniform int uLightCount;
uniform vec3 uLightPosition[kMaxLights];
uniform vec3 uLightColor[kMaxLights];
out vec4 fragColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = uLightPosition[i] - vWorld;
    float fade = clamp(1.0 - length(toLight) / uLightRange, 0.0, 1.0);
    light += uLightColor[i] * fade * fade * max(dot(n, normalize(toLight)), 0.0);
  }
  vec3 lit = vColor.rgb * light;
  float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

}  // namespace ds

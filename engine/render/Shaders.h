/*
 * GLSL sources, held as string constants, for the lit and shadow passes, the water, the sky, the
 * particles and the interface. No body carries a #version line, so k_Version has to lead each
 * stage. The lit and water fragment bodies also call Ambient, Shadow and ApplyFog and read u_Eye
 * without declaring them, so k_LightingFunctions must sit between the version and the body. Stages
 * meet by name: an out in a vertex body must match its fragment's in by name and type. Attribute
 * locations are fixed in the text, and the lit and depth bodies agree on them, so one vertex
 * layout can feed both.
 */
#pragma once

namespace Engine::Shaders
{
// The one place that names the shading language. Everything below stays within what GLSL ES 3.00
// accepts, so the browser's WebGL 2 takes the same bodies.
#ifdef __EMSCRIPTEN__
inline constexpr const char* k_Version = "#version 300 es\nprecision highp float;\n";
#else
// GLSL accepts nothing but comments and blank space before #version, so this string has to be the
// first piece of the source. The closing newline matters too: it ends the precision line before
// the next piece is appended.
inline constexpr const char* k_Version = "#version 330 core\nprecision highp float;\n";
#endif

// Instanced, lit, fogged: the arena's solid parts and the characters.
inline constexpr const char* k_LitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec2 a_Limb; // (rounded, reach): see MeshVertex
uniform mat4 u_ViewProjection;
uniform mat4 u_LightViewProjection;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec4 v_LightSpace;
void main()
{
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    // A limb's round ends reach along its axis by its radius, not by its stretched length.
    vec3 scale = vec3(length(a_Model0.xyz), length(a_Model1.xyz), length(a_Model2.xyz));
    vec4 world = model * vec4(a_Position, 1.0) + vec4(a_Model1.xyz * (a_Limb.y * scale.x / max(scale.y, 1e-6)), 0.0);
    v_WorldPosition = world.xyz;
    // On a limb the true normal only turns with it: undo the stretch the inverse transpose applies.
    v_Normal = transpose(inverse(mat3(model))) * (a_Normal * mix(vec3(1.0), scale, a_Limb.x));
    v_LightSpace = u_LightViewProjection * world;
    gl_Position = u_ViewProjection * world;
}
)";

// Shared lighting: trilight ambient, a soft wrapped diffuse, shadows, fog.
inline constexpr const char* k_LightingFunctions = R"(
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
uniform int u_Fog;
uniform vec3 u_FogColor;
uniform vec2 u_FogRange;
uniform vec3 u_Eye;
uniform int u_Shadows;
uniform highp sampler2DShadow u_ShadowMap;
uniform vec2 u_ShadowTexel;

vec3 Ambient(vec3 n)
{
    float up = clamp(n.y, -1.0, 1.0);
    return up >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, up) : mix(u_AmbientEquator, u_AmbientGround, -up);
}

float Shadow(vec4 lightSpace, float slope)
{
    if (u_Shadows == 0)
        return 1.0;
    vec3 p = lightSpace.xyz / lightSpace.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = 0.0015 + 0.003 * slope;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(u_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * u_ShadowTexel, p.z - bias));
    return lit / 9.0;
}

vec3 ApplyFog(vec3 color, vec3 worldPosition)
{
    if (u_Fog == 0)
        return color;
    float d = distance(worldPosition, u_Eye);
    float visibility = clamp((u_FogRange.y - d) / (u_FogRange.y - u_FogRange.x), 0.0, 1.0);
    return mix(u_FogColor, color, visibility);
}
)";

// Expects u_LightDirection at unit length, since the dot product is used as a cosine. A surface
// edge-on to the light (facing 0) still gets 0.25 / 1.25 = 0.2 diffuse, and the term reaches zero
// at facing -0.25. Full shadow scales the light to 0.3 rather than 0.7, so it never removes the
// light entirely. The slope passed to Shadow grows as the surface turns away, raising the depth
// bias from 0.0015 to 0.0045 against self-shadowing. Fog comes last so the rim fades with distance
// as well; alpha skips it.
inline constexpr const char* k_LitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_LightSpace;
uniform vec4 u_Color;
uniform float u_Desaturate;
layout(location = 0) out vec4 o_Color;
void main()
{
    vec3 n = normalize(v_Normal);
    vec3 albedo = u_Color.rgb;
    float luma = dot(albedo, vec3(0.299, 0.587, 0.114));
    albedo = mix(albedo, vec3(luma), clamp(u_Desaturate, 0.0, 1.0));
    float facing = dot(n, -u_LightDirection);
    // Wrapped diffuse keeps the shaded side soft rather than black.
    float diffuse = clamp((facing + 0.25) / 1.25, 0.0, 1.0);
    float shadow = Shadow(v_LightSpace, 1.0 - clamp(facing, 0.0, 1.0));
    vec3 viewDirection = normalize(u_Eye - v_WorldPosition);
    float rim = pow(1.0 - clamp(dot(n, viewDirection), 0.0, 1.0), 3.0) * 0.18;
    vec3 color = albedo * (Ambient(n) * 0.55 + u_LightColor * diffuse * mix(0.3, 0.7, shadow)) + rim * u_AmbientSky;
    o_Color = vec4(ApplyFog(color, v_WorldPosition), u_Color.a);
}
)";

// Depth only, for the shadow map.
inline constexpr const char* k_DepthVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec2 a_Limb;
uniform mat4 u_LightViewProjection;
void main()
{
    float reach = a_Limb.y * length(a_Model0.xyz) / max(length(a_Model1.xyz), 1e-6);
    vec4 world = mat4(a_Model0, a_Model1, a_Model2, a_Model3) * vec4(a_Position, 1.0) + vec4(a_Model1.xyz * reach, 0.0);
    gl_Position = u_LightViewProjection * world;
}
)";
// The colour is a constant because Shadow compares against the depth the rasteriser writes from
// gl_Position. That depth must come from the same shape the lit pass draws, so k_DepthVertex
// repeats the limb shift of k_LitVertex; change one without the other and limb shadows part from
// their limbs. For example, with x scale 0.5, y scale 2 and a_Limb.y of 1, the reach is 0.25 of a
// y axis 2 long, which moves the vertex 0.5.
inline constexpr const char* k_DepthFragment = R"(
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(1.0); }
)";

// The water: a fine grid rolled by a few travelling waves, with glints and soft ripples.
inline constexpr const char* k_WaterVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProjection;
uniform mat4 u_LightViewProjection;
uniform float u_Time;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec4 v_LightSpace;
const vec3 k_Waves[3] = vec3[3](vec3(0.8, 0.6, 0.55), vec3(-0.5, 0.9, 0.8), vec3(0.2, -1.0, 1.3));
void main()
{
    vec4 world = u_Model * vec4(a_Position, 1.0);
    float height = 0.0;
    vec2 slope = vec2(0.0);
    for (int i = 0; i < 3; ++i)
    {
        vec2 direction = normalize(k_Waves[i].xy);
        float frequency = k_Waves[i].z;
        float amplitude = 0.07 / (1.0 + float(i));
        float phase = dot(direction, world.xz) * frequency + u_Time * (1.2 + 0.4 * float(i));
        height += amplitude * sin(phase);
        slope += amplitude * frequency * cos(phase) * direction;
    }
    world.y += height;
    v_WorldPosition = world.xyz;
    v_Normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    v_LightSpace = u_LightViewProjection * world;
    gl_Position = u_ViewProjection * world;
}
)";

// The pattern is laid out from world xz, so it does not depend on the mesh's own coordinates. At
// tiling 1 and before the bend, bands repeat every 50 units along x (0.02 × 50 = 1, one full turn
// of 6.2832). The 0.01 floor keeps a zero tiling from flattening the pattern to one value.
// Glossiness sets both the highlight's exponent and its strength: 0.5 gives exponent 84 at half
// strength, and 0 removes it. Shadow dims just this highlight, not the base colour. The output is
// opaque whatever u_Color.a holds.
inline constexpr const char* k_WaterFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_LightSpace;
uniform vec4 u_Color;
uniform float u_Glossiness;
uniform vec4 u_Tiling; // "_WaveTex_ST": tiling in xy, offset in zw
uniform float u_Time;
layout(location = 0) out vec4 o_Color;
void main()
{
    vec3 n = normalize(v_Normal);
    vec3 viewDirection = normalize(u_Eye - v_WorldPosition);
    vec2 uv = v_WorldPosition.xz * 0.02 * max(u_Tiling.xy, vec2(0.01)) + u_Tiling.zw;
    // Wavy bands drifting across the sheet: pale crests over the base colour.
    float bend = sin(uv.y * 3.1 + u_Time * 0.6) * 1.4 + sin(uv.x * 1.7 - u_Time * 0.4) * 0.8;
    float ripple = sin(uv.x * 6.2832 + bend + u_Time * 0.9);
    float crest = smoothstep(0.8, 1.0, ripple) * 0.8;
    vec3 base = u_Color.rgb * (Ambient(n) * 0.6 + u_LightColor * 0.45);
    float fresnel = pow(1.0 - clamp(dot(n, viewDirection), 0.0, 1.0), 4.0);
    vec3 color = mix(base, u_AmbientSky, fresnel * 0.5) + crest * 0.1;
    vec3 halfway = normalize(viewDirection - u_LightDirection);
    float gloss = clamp(u_Glossiness, 0.0, 1.0);
    float spec = pow(clamp(dot(n, halfway), 0.0, 1.0), mix(8.0, 160.0, gloss)) * gloss;
    color += u_LightColor * spec * Shadow(v_LightSpace, 0.0);
    o_Color = vec4(ApplyFog(color, v_WorldPosition), 1.0);
}
)";

// A gradient behind everything: the ambient sky above fading to the fog (the horizon) below.
inline constexpr const char* k_SkyVertex = R"(
out float v_Height;
void main()
{
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    v_Height = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
// k_SkyVertex needs no attributes: vertex ids 0, 1 and 2 give corners (-1,-1), (3,-1) and (-1,3),
// one triangle that covers the screen. Its depth is exactly 1, so a strict less-than test against
// a buffer cleared to 1 would reject it. On screen v_Height runs from 0 to 1; the bottom quarter
// is pure horizon colour, and 0.625 is an even mix. The gradient follows screen height, not the
// camera's pitch.
inline constexpr const char* k_SkyFragment = R"(
in float v_Height;
uniform vec3 u_Top;
uniform vec3 u_Horizon;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = vec4(mix(u_Horizon, u_Top, smoothstep(0.25, 1.0, v_Height)), 1.0); }
)";

// Camera-facing particle quads, one instance each.
inline constexpr const char* k_ParticleVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec4 a_PositionSize;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_SpinShape;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_Uv;
out vec4 v_Color;
flat out int v_Shape;
void main()
{
    float c = cos(a_SpinShape.x);
    float s = sin(a_SpinShape.x);
    vec2 corner = vec2(c * a_Corner.x - s * a_Corner.y, s * a_Corner.x + c * a_Corner.y);
    int shape = int(a_SpinShape.y + 0.5);
    vec2 size = shape == 2 ? vec2(0.12, 1.0) * a_PositionSize.w : vec2(a_PositionSize.w);
    vec3 world = a_PositionSize.xyz + (u_CameraRight * corner.x * size.x + u_CameraUp * corner.y * size.y);
    v_Uv = a_Corner + 0.5;
    v_Color = a_Color;
    v_Shape = shape;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";
// v_Uv comes from the corner before rotation, so the drawing turns with its quad. Shape 1 is a
// disc that is solid to radius 0.75 and gone at 1; 2 is a streak fading towards its long edges, on
// a quad narrowed to 0.12; 3 is a disc with two eyes and a mouth, the mouth being the part of a
// ring at or below y -0.15. Other values fall through to a plain square. Nearly clear pixels are
// discarded, so they write neither colour nor depth.
inline constexpr const char* k_ParticleFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
flat in int v_Shape;
layout(location = 0) out vec4 o_Color;
void main()
{
    vec2 p = v_Uv * 2.0 - 1.0;
    float r = length(p);
    float alpha = 1.0;
    vec3 color = v_Color.rgb;
    if (v_Shape == 1)
        alpha = 1.0 - smoothstep(0.75, 1.0, r);
    else if (v_Shape == 2)
        alpha = 1.0 - smoothstep(0.4, 1.0, abs(p.x));
    else if (v_Shape == 3)
    {
        alpha = 1.0 - smoothstep(0.9, 1.0, r);
        vec3 ink = vec3(0.2, 0.12, 0.1);
        float eyes = 1.0 - smoothstep(0.1, 0.16, min(length(p - vec2(-0.33, 0.25)), length(p - vec2(0.33, 0.25))));
        float mouth = (1.0 - smoothstep(0.06, 0.1, abs(length(p - vec2(0.0, 0.05)) - 0.5))) * step(p.y, -0.15);
        color = mix(color, ink, max(eyes, mouth));
    }
    if (alpha * v_Color.a < 0.01)
        discard;
    o_Color = vec4(color, alpha * v_Color.a);
}
)";

// The interface: window pixels with the origin at the top left.
inline constexpr const char* k_UiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Tint;
uniform vec2 u_ViewportSize;
out vec2 v_Uv;
out vec4 v_Tint;
void main()
{
    v_Uv = a_Uv;
    v_Tint = a_Tint;
    gl_Position = vec4(a_Position.x / u_ViewportSize.x * 2.0 - 1.0, 1.0 - a_Position.y / u_ViewportSize.y * 2.0, 0.0, 1.0);
}
)";
// The tint multiplies alpha as well as colour, and the result is not premultiplied, so the blend
// must be a straight-alpha one. A white, opaque texel passes the tint through unchanged.
inline constexpr const char* k_UiFragment = R"(
in vec2 v_Uv;
in vec4 v_Tint;
uniform sampler2D u_Texture;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Tint; }
)";
} // namespace Engine::Shaders

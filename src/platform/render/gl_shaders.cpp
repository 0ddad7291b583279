/*
 * Builds the GLSL source text for surfaces, depth-only casters, the sky and sprites. A surface
 * program is described by a 64-bit key: Header turns its bits into #defines, LampTerms adds one
 * call per light, and a fixed shader body follows, so the preprocessor keeps only what that key
 * needs. The sky is varied by three flags in the same way, while the caster and sprite sources are
 * constant.
 */
#include "platform/render/gl_shaders.h"

#include <bit>

namespace furrow {

namespace {

// One light's term for the program's light loop, its kind fixed: the shader's light
// function folds down to that kind's falloff.
std::string LampTerms(uint64_t key, int count) {
    // The macro has to stay on one line, as a #define ends at the newline added last. Lights of
    // kinds 1 and 3 give "light += lampLight(0, 1, n, shadow); light += lampLight(1, 3, n,
    // shadow);". With no lights it is empty.
    std::string s = "#define LAMP_LIGHTS";
    for (int i = 0; i < count; ++i) {
        // Two bits per slot, read from the full key and not from Header's 32-bit copy, so the
        // kinds may sit above bit 31. Kinds 1 and 3 in slots 0 and 1 are stored as 0b1101.
        const unsigned kind = static_cast<unsigned>(key >> (GlShaders::kLightKindShift + 2 * i)) & 3u;
        // n and shadow are locals of the fragment shader's main; renaming them there breaks this
        // text.
        s += " light += lampLight(" + std::to_string(i) + ", " + std::to_string(kind) + ", n, shadow);";
    }
    return s + "\n";
}

std::string Header(uint64_t key) {
    const unsigned f = static_cast<unsigned>(key);
    std::string s = "#version 330 core\n";
    // Without LIT the colour is albedo plus emission, then haze. Lamps, shadows, wetness and
    // reflections act only inside the LIT block, so their flags alone do not change the picture.
    if (f & GlShaders::kLit) s += "#define LIT 1\n";
    if (f & GlShaders::kGround) s += "#define GROUND 1\n";
    // The instance matrix takes attribute locations 4 to 7, one per column, and is applied before
    // the model uniform, which still has to be set.
    if (f & GlShaders::kInstanced) s += "#define INSTANCED 1\n";
    if (f & GlShaders::kTextured) s += "#define TEXTURED 1\n";
    if (f & GlShaders::kAlphaTest) s += "#define ALPHA_TEST 1\n";
    // Only x and z of the normal flip on a back face: (0.6, 0.8, 0) becomes (-0.6, 0.8, 0), so
    // light from above still reaches both sides.
    if (f & GlShaders::kDoubleSided) s += "#define DOUBLE_SIDED 1\n";
    // The map dims a single light: the sun when shadowLight is negative, else the lamp whose slot
    // equals it. Moon and ambient light are not shadowed.
    if (f & GlShaders::kShadowed) s += "#define SHADOWED 1\n";
    // Without metal the reflection grows from 0.04 face-on to 1 edge-on, before gloss scales it.
    // Wetness lifts the gloss of upward faces, to at least 0.5 on soaked level ground.
    if (f & GlShaders::kReflective) s += "#define REFLECTIVE 1\n";
    // Soft shadows mean nothing without a map, so this flag alone leaves the source unchanged.
    if ((f & GlShaders::kShadowed) && (f & GlShaders::kSoftShadows)) s += "#define SOFT_SHADOWS 1\n";
    // Haze goes on after emission, so glowing surfaces sink into it too. With a range of 100 to
    // 300, a pixel 150 away is a quarter sky colour.
    if (f & GlShaders::kFog) s += "#define FOG 1\n";
    if (f & GlShaders::kSunlit) s += "#define SUNLIT 1\n";
    if (f & GlShaders::kMoonlit) s += "#define MOONLIT 1\n";
    // Fading drops pixels and so needs no blending. With fadeRange 80 to 100, a pixel at 95 has
    // kept = 0.25: about three in four are discarded, and the rest are drawn 0.3 of the way to the
    // sky colour.
    if (f & GlShaders::kFade) s += "#define FADE 1\n";
    const unsigned layers = f >> GlShaders::kGroundLayerShift & 15u;
    for (int i = 0; i < 4; ++i) {
        // The weights are normalised over all four control channels, so a layer that has weight in
        // the field but no bit here loses its share and darkens the ground.
        if (layers >> i & 1u) s += "#define GROUND_LAYER" + std::to_string(i) + " 1\n";
    }
    // A field of one layer is that layer everywhere: no control lookup, no blend.
    if (std::popcount(layers) == 1) s += "#define GROUND_ONE_LAYER 1\n";
    s += "#define MAX_LIGHTS " + std::to_string(GlShaders::kMaxLights) + "\n";
    // Four bits, so 15 at most. The count must not pass MAX_LIGHTS, which sizes the arrays the
    // slots index; at 0 the lampLight function is compiled out.
    const int count = static_cast<int>(f >> GlShaders::kLightCountShift & 15u);
    s += "#define LIGHT_COUNT " + std::to_string(count) + "\n";
    return s + LampTerms(key, count);
}

// Works out the world position first, then the clip position and the shadow lookup from it. The
// normal is normalised before the shadow offset, so the offset keeps its length whatever the
// model's scale; worldNormal itself goes out unnormalised and the fragment stage corrects its
// length. The attribute locations must match the vertex array's.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inColour;
#ifdef INSTANCED
layout(location = 4) in mat4 inModel;
#endif
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
out vec4 vertexColour;
#ifdef SHADOWED
uniform mat4 shadowMatrix;          // world to the shadow map's 0..1 cube
uniform float shadowNormalOffset;   // metres: lifts the lookup off the surface against acne
out vec4 shadowCoord;
#endif
void main() {
#ifdef INSTANCED
    mat4 m = model * inModel;
#else
    mat4 m = model;
#endif
    vec4 wp = m * vec4(inPosition, 1.0);
    worldPosition = wp.xyz;
    // Uniform scales only, as the game's objects use; skips an inverse per vertex.
    worldNormal = mat3(m) * inNormal;
    uv = inUv;
    vertexColour = inColour;
#ifdef SHADOWED
    shadowCoord = shadowMatrix * vec4(wp.xyz + normalize(worldNormal) * shadowNormalOffset, 1.0);
#endif
    gl_Position = viewProjection * wp;
}
)";

// Runs in the order fade, albedo, alpha test, light, emission, haze, so dropped pixels skip the
// lighting. At half its range a point or spot lamp gives 0.5 squared, 0.25 of its light, and a
// projected beam 1 - 0.25 = 0.75. A cone with w = 0.8 starts at a cosine of 0.8 and is full at
// 0.85. The beam also lifts glancing faces: a facing of 0.1 counts as 0.545, while one turned away
// gets nothing. Light directions must have unit length, as they go straight into dot products.
const char* kSurfaceFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
in vec4 vertexColour;
uniform vec4 baseColour;
uniform vec3 emission;
uniform float alphaCutoff;
uniform vec3 cameraPosition;
uniform vec3 sunDirection;   // towards the ground
uniform vec3 sunColour;      // times intensity
uniform vec3 ambientColour;
uniform vec3 moonDirection;  // towards the ground
uniform vec3 moonColour;     // times intensity: nothing by day
uniform vec3 skyColour;
uniform vec2 fogRange;       // start, end; end <= start: no fog
uniform vec4 lightPosition[MAX_LIGHTS];   // w: 0 directional, 1 point, 2 spot, 3 projected beam
uniform vec4 lightColour[MAX_LIGHTS];     // rgb times intensity, a: range
uniform vec4 lightDirection[MAX_LIGHTS];  // xyz: beam direction, w: cos of half the cone
uniform sampler2D mainTexture;
uniform sampler2D controlTexture;
uniform vec3 groundColours[4];
uniform float wetness;       // 0 dry to 1 soaked
out vec4 fragColour;

#ifdef SHADOWED
uniform sampler2DShadow shadowMap;
uniform float shadowStrength;
uniform float shadowTexel;   // one texel in the map's 0..1 coordinates
uniform int shadowLight;     // -1: the sun casts; otherwise the slot of the lamp that does
in vec4 shadowCoord;
// How much of the casting light reaches this pixel: filtered depth comparisons (each a 2×2
// blend of lit and shadowed) soften the edge, four of them on a graphics card, one on a
// software rasteriser, where four cost a quarter of the frame. Outside the map, and fading
// towards its border, everything is lit.
float lightReached() {
    if (shadowCoord.w <= 0.0) return 1.0;
    vec3 p = shadowCoord.xyz / shadowCoord.w;
    vec2 border = min(p.xy, 1.0 - p.xy);
    float fade = smoothstep(0.0, 0.06, min(border.x, border.y));
    if (fade <= 0.0 || p.z >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    float o = shadowTexel * 0.75;
    float lit = 0.25 * (texture(shadowMap, p + vec3(-o, -o, 0.0)) + texture(shadowMap, p + vec3(o, -o, 0.0)) +
                        texture(shadowMap, p + vec3(-o, o, 0.0)) + texture(shadowMap, p + vec3(o, o, 0.0)));
#else
    float lit = texture(shadowMap, p);
#endif
    return 1.0 - shadowStrength * fade * (1.0 - lit);
}
#endif

#ifdef REFLECTIVE
uniform float glossiness;
uniform float metallic;
uniform vec3 zenithColour;
// The sky seen in a mirror direction: horizon to zenith above, a dim ground below.
vec3 skyReflection(vec3 r) {
    if (r.y < 0.0) return skyColour * 0.35;
    return mix(skyColour, zenithColour, sqrt(r.y));
}
#endif

#ifdef GROUND
uniform sampler2D noiseTexture;
// Value noise from a 256×256 repeating lattice: each texel holds the hashed values of its
// own corner and the three next to it (r: i, g: i+x, b: i+y, a: i+x+y), so one unfiltered
// fetch replaces four sin()-based hashes, far cheaper on a software rasteriser.
float noise(vec2 p) {
    vec2 i = floor(p), f = p - i;
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec4 h = texelFetch(noiseTexture, ivec2(i) & 255, 0);
    return mix(mix(h.r, h.g, u.x), mix(h.b, h.a, u.x), u.y);
}
vec3 groundColour() {
#ifdef GROUND_ONE_LAYER
    const vec4 w = vec4(1.0);  // only the one layer's term below is there
#else
    vec4 w = texture(controlTexture, uv);
    float total = w.r + w.g + w.b + w.a;
    w = total > 0.001 ? w / total : vec4(1, 0, 0, 0);
#endif
    vec2 p = worldPosition.xz;
    float grain = noise(p * 1.7) * 0.5 + noise(p * 0.23) * 0.5;
    float fine = noise(p * 7.3);
    // Rows finer than a pixel fade to their mean instead of beating into moire rings.
    float rowsPerPixel = fwidth(p.x);
    // Only the layers the field holds somewhere are in the program; the ones it lacks
    // would cost every pixel as much as the ones it shows.
    vec3 c = vec3(0.0);
#ifdef GROUND_LAYER0
    // Untouched: tufty grass over soil, lighter and darker in clumps.
    c += groundColours[0] * (0.72 + 0.3 * grain + 0.25 * fine) * w.r;
#endif
#ifdef GROUND_LAYER1
    {
        // Ploughed: ridges every 0.6 m along z, lit on one flank, shaded on the other, in clods.
        float across = fract(p.x * 1.6667 + fine * 0.08);
        float ridge = across < 0.55 ? across / 0.55 : (1.0 - across) / 0.45;
        ridge = mix(ridge * ridge, 0.42, clamp(rowsPerPixel * 3.0, 0.0, 1.0));
        c += groundColours[1] * (0.45 + 0.75 * ridge) * (0.8 + 0.25 * grain + 0.2 * fine) * w.g;
    }
#endif
#ifdef GROUND_LAYER2
    {
        // Seeded: a fine harrowed tilth, drill rows every 0.25 m pressed in darker.
        float drill = smoothstep(0.82, 1.0, 0.5 + 0.5 * sin(p.x * 25.13));
        drill = mix(drill, 0.1, clamp(rowsPerPixel * 8.0, 0.0, 1.0));
        c += groundColours[2] * (0.9 + 0.15 * grain + 0.12 * fine) * (1.0 - 0.35 * drill) * w.b;
    }
#endif
#ifdef GROUND_LAYER3
    {
        // The fourth layer: stubble, straw in rows over the soil showing between them.
        float row = fract(p.x * 5.0 + fine * 0.3);
        float straw = smoothstep(0.15, 0.35, row) * (1.0 - smoothstep(0.65, 0.85, row));
        straw = mix(straw, 0.5, clamp(rowsPerPixel * 10.0, 0.0, 1.0));
        c += mix(groundColours[1] * 0.9, groundColours[3] * (0.85 + 0.3 * fine), 0.35 + 0.65 * straw) * (0.9 + 0.2 * grain) * w.a;
    }
#endif
    return c;
}
#endif

#if defined(LIT) && LIGHT_COUNT > 0
// The light of slot i, of the given kind (0 directional, 1 point, 2 spot, 3 projected
// beam): always called with constants, so each call keeps only its kind's branch.
vec3 lampLight(int i, int kind, vec3 n, float shadow) {
    vec3 toLight;
    float attenuation = 1.0;
    float facing;
    if (kind == 0) {
        toLight = -lightDirection[i].xyz;
        facing = max(dot(n, toLight), 0.0);
    } else {
        vec3 d = lightPosition[i].xyz - worldPosition;
        float dist = length(d);
        toLight = d / max(dist, 0.0001);
        float reach = clamp(dist / lightColour[i].a, 0.0, 1.0);
        facing = max(dot(n, toLight), 0.0);
        if (kind == 3) {
            // A projected beam (headlights) throws its light a long way down the road: it
            // fades slowly towards its reach, and the road it skims still catches much of it.
            attenuation = 1.0 - reach * reach;
            facing = facing > 0.0 ? mix(0.35, 1.0, min(facing * 3.0, 1.0)) : 0.0;
        } else {
            attenuation = (1.0 - reach) * (1.0 - reach);
        }
        if (kind >= 2) {
            float cosAngle = dot(-toLight, lightDirection[i].xyz);
            float edge = lightDirection[i].w;
            attenuation *= smoothstep(edge, mix(edge, 1.0, 0.25), cosAngle);
        }
    }
#ifdef SHADOWED
    if (i == shadowLight) attenuation *= shadow;
#endif
    return lightColour[i].rgb * (attenuation * facing);
}
#endif

#ifdef FADE
uniform vec2 fadeRange;      // metres from the eye: whole up to x, gone at y
// Whether this pixel is dropped at `keep` (1 whole, 0 gone): a fixed noise over the screen
// (interleaved gradient noise), so a fading object thins out evenly, without a grid showing
// and without flickering.
bool faded(float keep) {
    float noise = fract(52.9829189 * fract(dot(floor(gl_FragCoord.xy), vec2(0.06711056, 0.00583715))));
    return keep <= noise;
}
#endif

void main() {
#ifdef FADE
    float kept = clamp((fadeRange.y - distance(worldPosition, cameraPosition)) / (fadeRange.y - fadeRange.x), 0.0, 1.0);
    if (faded(kept)) discard;
#endif
    vec4 albedo = baseColour * vertexColour;
#ifdef TEXTURED
    albedo *= texture(mainTexture, uv);
#endif
#ifdef GROUND
    albedo.rgb *= groundColour();
#endif
#ifdef ALPHA_TEST
    if (albedo.a < alphaCutoff) discard;
#endif
    vec3 colour = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(worldNormal);
#ifdef DOUBLE_SIDED
    // Seen from behind, a thin leaf lights from the other side; keep its upward lean.
    if (!gl_FrontFacing) n.xz = -n.xz;
#endif
#ifdef SHADOWED
    float shadow = lightReached();
    float sunShadow = shadowLight < 0 ? shadow : 1.0;
#else
    float sunShadow = 1.0;
#endif
    vec3 light = ambientColour;
#ifdef SUNLIT
    light += sunColour * (max(dot(n, -sunDirection), 0.0) * sunShadow);
#endif
#ifdef MOONLIT
    light += moonColour * max(dot(n, -moonDirection), 0.0);
#endif
#ifndef SHADOWED
    float shadow = 1.0;
#endif
    LAMP_LIGHTS
    // Soaked ground and roofs go darker.
    float wet = wetness * max(n.y, 0.0);
    colour *= light * (1.0 - 0.4 * wet);
#ifdef REFLECTIVE
    // Fresnel-weighted sky, and a glint of the sun, on paint, glass and puddles. Metal
    // reflects strongly even face-on, in its own colour.
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float gloss = max(glossiness, wet * 0.5);
    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float faceOn = mix(0.04, 0.7, metallic);
    float fresnel = faceOn + (1.0 - faceOn) * facing * facing * facing * facing * facing;
    vec3 tint = mix(vec3(1.0), albedo.rgb, metallic);
    colour = mix(colour, skyReflection(reflect(-toEye, n)) * tint, gloss * fresnel);
    vec3 halfway = normalize(toEye - sunDirection);
    float glint = pow(max(dot(n, halfway), 0.0), 16.0 + 240.0 * gloss) * gloss;
    colour += sunColour * tint * (glint * sunShadow);
#endif
#endif
    colour += emission;
#ifdef FOG
    float fog = clamp((distance(worldPosition, cameraPosition) - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
    colour = mix(colour, skyColour, fog);
#endif
#ifdef FADE
    // What is left of a fading object pales into the haze, so its last pixels do not speckle.
    colour = mix(colour, skyColour, (1.0 - kept) * 0.4);
#endif
    fragColour = vec4(colour, albedo.a);
}
)";

}  // namespace

// SurfaceFragment must get the same key: shadowCoord exists only under SHADOWED, and a fragment
// input that the vertex stage does not declare fails to link.
std::string GlShaders::SurfaceVertex(uint64_t key) { return Header(key) + kSurfaceVertex; }
// Light kinds are part of the text, so a light that changes kind needs another program; its
// colour, place and range are uniforms and do not.
std::string GlShaders::SurfaceFragment(uint64_t key) { return Header(key) + kSurfaceFragment; }

// Reads only the position and no instance matrix, so a caster is placed by the model uniform
// alone.
const char* GlShaders::CasterVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 inPosition;
uniform mat4 model;
uniform mat4 viewProjection;
void main() { gl_Position = viewProjection * (model * vec4(inPosition, 1.0)); }
)";
}

// The body can be empty because the rasteriser supplies the depth. As no texture is read, cut-out
// surfaces cast their whole triangles.
const char* GlShaders::CasterFragment() {
    return R"(#version 330 core
void main() {}
)";
}

// The corners come from gl_VertexID: 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), which covers
// the clip square. No attributes are read, but a core profile still needs a vertex array bound.
// Depth comes out as 1.0, so over a buffer cleared to 1.0 the test must pass equal values, as
// GL_LEQUAL does and GL_LESS does not.
const char* GlShaders::SkyVertex() {
    return R"(#version 330 core
uniform mat4 inverseViewRotation;   // clip space to world directions, the camera at the origin
out vec3 direction;
void main() {
    // One triangle over the whole screen, at the far plane: only pixels nothing else drew
    // on pass the depth test.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 world = inverseViewRotation * vec4(corner, 1.0, 1.0);
    direction = world.xyz / world.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";
}

std::string GlShaders::SkyFragment(bool stars, bool sun, bool moon) {
    return std::string("#version 330 core\n") + (stars ? "#define STARS 1\n" : "") + (sun ? "#define SUN 1\n" : "") +
           (moon ? "#define MOON 1\n" : "") + R"(
in vec3 direction;
uniform vec3 skyColour;      // at the horizon, where the fog meets it
uniform vec3 zenithColour;
uniform vec3 sunDirection;   // towards the ground
uniform vec3 sunColour;      // times intensity: nothing at night
uniform vec3 moonDirection;
uniform vec3 moonColour;     // times intensity: nothing by day
uniform float overcast;      // 0 clear, 1 a closed cloud cover hides sun and moon
out vec4 fragColour;
#ifdef STARS
uniform float starVisibility;
// Stars: a few cells of a fine grid over the directions, lit by their hash, fading towards
// the horizon where the air is thick.
float star(vec3 d) {
    vec3 cell = floor(d * 300.0);
    float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    return step(0.9975, h) * (h - 0.9975) * 400.0 * smoothstep(0.0, 0.15, d.y);
}
#endif
void main() {
    vec3 d = normalize(direction);
    vec3 colour = mix(skyColour, zenithColour, sqrt(max(d.y, 0.0)));
#ifdef STARS
    colour += vec3(0.9, 0.92, 1.0) * (star(d) * starVisibility);
#endif
    float clear = 1.0 - overcast;
#ifdef SUN
    float towardsSun = max(dot(d, -sunDirection), 0.0);
    float glow = towardsSun * towardsSun;
    glow *= glow;
    glow *= glow;  // ^8: a wide halo
    float disc = smoothstep(0.9993, 0.9996, towardsSun);
    colour += sunColour * ((glow * 0.25 + disc * 2.0) * clear);
#endif
#ifdef MOON
    // The moon: a pale disc with a faint halo.
    float towardsMoon = max(dot(d, -moonDirection), 0.0);
    float moonHalo = towardsMoon * towardsMoon;
    moonHalo *= moonHalo;
    moonHalo *= moonHalo;
    moonHalo *= moonHalo;
    moonHalo *= moonHalo;
    moonHalo *= moonHalo;  // ^64
    float moonDisc = smoothstep(0.9994, 0.9997, towardsMoon);
    colour += moonColour * ((moonHalo * 0.4 + moonDisc * 4.0) * clear);
#endif
    fragColour = vec4(colour, 1.0);
}
)";
}

// Only projects, since the CPU has already built the quads in world space, facing the camera.
// Location 1, the normal, is not read; uv and colour keep their locations from the surface shader.
const char* GlShaders::SpriteVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 inPosition;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inColour;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 colour;
void main() {
    uv = inUv;
    colour = inColour;
    gl_Position = viewProjection * vec4(inPosition, 1.0);
}
)";
}

// The spriteKind numbers must match the SpriteKind enum in gl_renderer_sprites.cpp. A disc is full
// at uv (0.5, 0.5) and gone at the middle of each side, so the quad's corners do not show. A
// streak has v = 0 at its tail and reaches full strength halfway to the head. The 0.004 limit is
// about one step of an 8-bit channel. Colour is not multiplied by alpha, so blending has to weigh
// it by source alpha.
const char* GlShaders::SpriteFragment() {
    return R"(#version 330 core
in vec2 uv;
in vec4 colour;
uniform int spriteKind;    // 0 solid ribbon, 1 soft disc, 2 streak
uniform vec3 sceneLight;   // ambient plus sun, for particles: smoke and dust do not glow at night
out vec4 fragColour;
void main() {
    float a = colour.a;
    vec3 rgb = colour.rgb;
    // Particles are soft discs lit like the scene; streaks (lit on the CPU, lamps and all)
    // are thin and brightest at their head; lines are solid ribbons (guides) drawn as set.
    if (spriteKind == 1) {
        a *= clamp(1.0 - length(uv * 2.0 - 1.0), 0.0, 1.0);
        rgb *= sceneLight;
    } else if (spriteKind == 2) {
        float across = uv.x * 2.0 - 1.0;
        a *= (1.0 - across * across) * smoothstep(0.0, 0.5, uv.y);
    }
    if (a < 0.004) discard;
    fragColour = vec4(rgb, a);
}
)";
}

}  // namespace furrow

/*
 * Draws a collected frame with OpenGL: instanced primitive shapes first, then loose collider
 * triangles, then a chain of full-screen image effects. Draw drives the rest. With effects present
 * the scene goes into an offscreen texture, and two such textures take turns as source and target
 * until the last effect writes to the window; otherwise the scene goes straight to the window.
 * Shapes and triangles share one shading program, so the vertex layouts set up in the constructor
 * must match that shader's attribute locations. Vertex buffers grow on demand and are kept between
 * frames.
 */
#include "platform/window/GrayboxRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/window/Meshes.h"

namespace zarn::window {

namespace {
// 30 floats, or 120 bytes, per instance. WriteInstance fills them and the constructor's attribute
// pointers read them at float offsets 0, 16, 25 and 29, so a change here has to be made in all
// three places and in the shader.
constexpr int kInstanceFloats = 16 + 9 + 4 + 1;  // model, normal matrix, colour, unlit

// A mat4 attribute takes four locations in a row, so iModel covers 2 to 5 and the normal matrix
// starts at 6, passed as three separate columns. Locations 0 and 1 advance per vertex, the rest
// per instance when shapes are drawn.
const char* kShadeVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iUnlit;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out float vUnlit;
void main() {
  vec4 w = iModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(iN0, iN1, iN2) * aNormal;
  vColor = iColor;
  vUnlit = iUnlit;
  gl_Position = uViewProj * w;
}
)";

// Unlit surfaces skip the light loop but still fade into the fog. Normals are turned round on back
// faces, so surfaces drawn without culling are lit from both sides. Point and spot light falls off
// with the square of the remaining range: at half the range k is 0.5 and the light is down to
// 0.25, at the full range it is 0. A spot's edge is softened inside its cone: a cut-off cosine of
// 0.8 fades in between 0.8 and 0.83. MAX_LIGHTS has to agree with kMaxLights, which sizes the
// arrays SetLights sends.
const char* kShadeFs = R"(#version 330 core
#define MAX_LIGHTS 16
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vUnlit;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];    // w: 0 directional (xyz towards the light), 1 point/spot
uniform vec4 uLightColor[MAX_LIGHTS];  // rgb x intensity, w: range
uniform vec4 uLightSpot[MAX_LIGHTS];   // xyz: spot direction, w: cosine of the cut-off (-1 none)
out vec4 oColor;
void main() {
  vec3 base = vColor.rgb;
  vec3 lit = base;
  if (vUnlit < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 sum = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 L;
      float att = 1.0;
      if (uLightPos[i].w < 0.5) {
        L = uLightPos[i].xyz;
      } else {
        vec3 d = uLightPos[i].xyz - vWorld;
        float dist = max(length(d), 1e-4);
        L = d / dist;
        float k = clamp(1.0 - dist / uLightColor[i].w, 0.0, 1.0);
        att = k * k;
        float cut = uLightSpot[i].w;
        if (cut > -1.0) att *= smoothstep(cut, mix(cut, 1.0, 0.15), dot(-L, uLightSpot[i].xyz));
      }
      sum += uLightColor[i].rgb * max(dot(n, L), 0.0) * att;
    }
    lit = base * sum;
  }
  float f = clamp((length(vWorld - uEye) - uFogStart) / max(uFogEnd - uFogStart, 1e-3), 0.0, 1.0);
  oColor = vec4(mix(lit, uFogColor, f), vColor.a);
}
)";

// An image effect: the frame through one effect's material. What the
// material carries decides what is done, so one program serves every
// effect of the game:
// - its colour tints the image;
// - "_Distortion" (or "_Intensity") ripples it;
// - "_Wobble" sways it slowly and lays a ghost of it beside itself (the
//   story's screen-wobble filter);
// - "_EffectAmount" blends in the old film: the image's brightness in
//   "_SepiaColor", darkened towards the corners by "_VignetteAmount" when
//   a "_VignetteTex" is named, with running scratches ("_ScratchesTex",
//   "_ScratchesXSpeed", "_ScratchesYSpeed") and dust ("_DustTex",
//   "_dustXSpeed", "_dustYSpeed", "_RandomValue") when those are named.
// Pictures are content the game does not ship: vignette, scratches and dust
// are drawn from noise, the textures' names only switch them on.
const char* kPostVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The steps run in a fixed order: ripple and sway move the coordinates, the ghost is mixed in,
// then come the tint and the film. Vignette, scratches and dust use the unmoved vUv, so they stay
// put while the picture sways. Each jump offers three scratches, and one is left out when its hash
// is below 0.45. A dust cell holds a speck only when its hash reaches 0.985, so about 1.5% of
// cells do.
const char* kPostFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform float uDistortion;
uniform float uWobble;
uniform float uTime;
uniform vec2 uAspect;
uniform float uFilm;
uniform vec3 uSepia;
uniform float uVignette;
uniform vec3 uScratches;
uniform vec3 uDust;
uniform float uRandom;
out vec4 oColor;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 Sample(vec2 uv) { return texture(uImage, clamp(uv, 0.0, 1.0)).rgb; }

// Thin vertical lines that jump to new places a few times a second and
// drift sideways: scratches on the film.
float Scratches(vec2 uv) {
  float jump = floor(uTime * max(uScratches.y, 0.0) * 0.4);
  float x = uv.x + uRandom * sin(uTime) * uScratches.x * 0.002;
  float dark = 0.0;
  for (int i = 0; i < 3; ++i) {
    float at = Hash(vec2(jump, float(i)));
    if (Hash(vec2(float(i), jump + 7.0)) < 0.45) continue;
    float w = 0.0008 + 0.0014 * Hash(vec2(jump + 3.0, float(i)));
    dark = max(dark, 1.0 - smoothstep(w * 0.5, w, abs(x - at)));
  }
  return dark;
}

// Specks in a coarse grid that change with every frame of film.
float Dust(vec2 uv) {
  float frame = floor(uTime * max(abs(uDust.y), 1.0) * 0.8);
  vec2 g = (uv + vec2(uRandom * uDust.x * 0.001, 0.0)) * vec2(48.0, 27.0) * uAspect;
  vec2 cell = floor(g) + vec2(frame * 13.0, frame * 7.0);
  if (Hash(cell) < 0.985) return 0.0;
  float r = 0.06 + 0.22 * Hash(cell + 5.0);
  vec2 at = vec2(Hash(cell + 1.0), Hash(cell + 2.0)) * 0.5 + 0.25;
  return 1.0 - smoothstep(r * 0.6, r, length(fract(g) - at));
}

void main() {
  vec2 uv = vUv;
  uv.x += sin(uv.y * 40.0 + uTime * 6.0) * 0.01 * uDistortion;
  uv.y += cos(uv.x * 31.0 + uTime * 4.0) * 0.006 * uDistortion;
  uv += vec2(sin(uv.y * 5.0 + uTime * 1.9), cos(uv.x * 4.0 + uTime * 1.3)) * 0.012 * uWobble;
  vec3 c = Sample(uv);
  if (uWobble > 0.0) {
    vec2 ghost = vec2(0.018 * sin(uTime * 0.9), 0.008 * cos(uTime * 0.7)) * uWobble;
    c = mix(c, Sample(uv + ghost), 0.4 * min(uWobble, 1.0));
  }
  c *= uTint.rgb;
  if (uFilm > 0.0) {
    float lum = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 film = lum * uSepia * (1.0 + 0.06 * uRandom);
    float d = length((vUv - 0.5) * vec2(1.0, 0.8));
    film *= mix(1.0, 1.0 - smoothstep(0.25, 0.7, d), uVignette);
    if (uScratches.z > 0.0) film *= 1.0 - 0.55 * Scratches(vUv);
    if (uDust.z > 0.0) film *= 1.0 - 0.7 * Dust(vUv);
    c = mix(c, film, uFilm);
  }
  oColor = vec4(c, 1.0);
}
)";

// Packs one instance into kInstanceFloats floats at `out`. The normal matrix is the inverse
// transpose of the model's 3x3 part, which keeps normals perpendicular to surfaces under uneven
// scaling: a scale of (2, 1, 1) gives (0.5, 1, 1). The fragment shader normalizes the result, so
// its length does not matter.
void WriteInstance(const ShapeInstance& s, float* out) {
  const float* m = glm::value_ptr(s.model);
  std::copy(m, m + 16, out);
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(s.model)));
  const float* nm = glm::value_ptr(n);
  std::copy(nm, nm + 9, out + 16);
  out[25] = s.color.r;
  out[26] = s.color.g;
  out[27] = s.color.b;
  out[28] = s.color.a;
  out[29] = s.unlit ? 1.0f : 0.0f;
}
}  // namespace

GrayboxRenderer::GrayboxRenderer()
    : shade_(std::make_unique<GlProgram>(kShadeVs, kShadeFs)),
      post_(std::make_unique<GlProgram>(kPostVs, kPostFs)) {
  // The shape's enum value is also its index in meshes_ and in the frame's shapes, so the
  // PrimitiveShape values must run from 0 to kShapeCount - 1.
  for (int s = 0; s < kShapeCount; ++s) {
    const MeshData data = MakeShape(static_cast<PrimitiveShape>(s));
    ShapeMesh& m = meshes_[static_cast<std::size_t>(s)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glGenBuffers(1, &m.instances);
    // The vertex array object records the attribute setup and the index buffer bound below, so
    // Draw only has to bind this one object per shape.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());

    // glVertexAttribPointer captures the array buffer bound at the time of the call, so this bind
    // must come before any use of attrib. The buffer has no storage yet; Upload allocates it later
    // under the same name, which keeps these pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    auto attrib = [&](GLuint loc, GLint n, int offsetFloats) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(
          loc, n, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(static_cast<std::size_t>(offsetFloats) * sizeof(float)));
      // A divisor of 1 moves on once per instance instead of once per vertex.
      glVertexAttribDivisor(loc, 1);
    };
    // One vec4 per matrix column: column 3, for example, goes to location 5 from float 12.
    for (int c = 0; c < 4; ++c) attrib(static_cast<GLuint>(2 + c), 4, 4 * c);
    // The normal matrix columns start at floats 16, 19 and 22.
    for (int c = 0; c < 3; ++c) attrib(static_cast<GLuint>(6 + c), 3, 16 + 3 * c);
    attrib(9, 4, 25);
    attrib(10, 1, 29);
  }
  glBindVertexArray(0);
  // The core profile needs a vertex array bound for any draw. This one stays empty because the
  // effect's vertex shader makes its corners from gl_VertexID.
  glGenVertexArrays(1, &quadVao_);

  // Mesh colliders: world-space corners with their own colour; the instance
  // attributes stay constant (identity model, lit).
  glGenVertexArrays(1, &meshVao_);
  glGenBuffers(1, &meshVbo_);
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshCorner),
                        reinterpret_cast<void*>(offsetof(MeshCorner, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshCorner),
                        reinterpret_cast<void*>(offsetof(MeshCorner, normal)));
  // Colour shares location 9 with the shapes' instance colour, but without a divisor it advances
  // per corner here. Locations 2 to 8 and 10 stay disabled and take the constants DrawMeshes sets.
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshCorner),
                        reinterpret_cast<void*>(offsetof(MeshCorner, color)));
  glBindVertexArray(0);
}

// The GL calls need the context to be there still; FrontEnd declares its window before the
// renderer, so the window is destroyed later.
GrayboxRenderer::~GrayboxRenderer() {
  for (ShapeMesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteBuffers(1, &m.instances);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteBuffers(1, &meshVbo_);
  glDeleteVertexArrays(1, &meshVao_);
  // The offscreen objects exist only if some frame had effects, since EnsureTarget creates them on
  // first use.
  if (fbo_[0]) glDeleteFramebuffers(2, fbo_);
  if (colorTex_[0]) glDeleteTextures(2, colorTex_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

// Packs the instances into scratch_, which is reused from call to call, and copies them to the
// front of the mesh's instance buffer. Draw skips empty lists before coming here.
void GrayboxRenderer::Upload(ShapeMesh& mesh, const std::vector<ShapeInstance>& items) {
  scratch_.resize(items.size() * kInstanceFloats);
  for (std::size_t i = 0; i < items.size(); ++i)
    WriteInstance(items[i], &scratch_[i * kInstanceFloats]);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  const auto bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
  // Capacity is counted in instances and at least doubles when it grows, so a slowly growing scene
  // does not reallocate each frame: from 100, a need of 101 gives 200 and a need of 500 gives 500.
  if (items.size() > mesh.capacity) {
    mesh.capacity = std::max(items.size(), mesh.capacity * 2);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.capacity * kInstanceFloats * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
}

// Fills the light uniforms of the shading program. glUniform calls act on the program in use, so
// shade_ must be current, as it is when Draw calls this.
void GrayboxRenderer::SetLights(const GrayboxFrame& frame) {
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, spot[kMaxLights * 4] = {};
  // More lights than the shader takes: the ones that reach the eye win, so
  // that a room far down the scene's list is not left dark by lights in
  // rooms the camera cannot see. Suns reach everywhere.
  std::vector<const LightInstance*> lit;
  lit.reserve(frame.lights.size());
  for (const LightInstance& l : frame.lights)
    if (l.on) lit.push_back(&l);
  if (lit.size() > static_cast<std::size_t>(kMaxLights)) {
    const Vec3 eye = frame.view.eye;
    // Distance from the eye to the edge of the light's reach, negative when the eye is inside it.
    // A light 10 away with range 12 scores -2 and beats one 5 away with range 1, which scores 4.
    // Directional lights score far below both.
    auto gap = [&](const LightInstance* l) {
      if (l->type == LightType::Directional) return -1e30f;
      return glm::distance(eye, l->position) - l->range;
    };
    // The stable sort keeps lights with equal gaps, such as several suns, in scene order.
    std::stable_sort(lit.begin(), lit.end(), [&](const LightInstance* a, const LightInstance* b) {
      return gap(a) < gap(b);
    });
    lit.resize(static_cast<std::size_t>(kMaxLights));
  }
  int n = 0;
  for (const LightInstance* light : lit) {
    const LightInstance& l = *light;
    const bool directional = l.type == LightType::Directional;
    // The shader wants the vector towards the light, so a directional light's own direction is
    // negated. The fourth component, 0 or 1, tells the shader how to read the other three.
    const Vec3 p = directional ? -glm::normalize(l.direction) : l.position;
    const Vec3 d = glm::normalize(l.direction);
    // A cosine of -1 tells the shader there is no cone to apply.
    const float cut = l.type == LightType::Spot ? l.cosCutoff : -1.0f;
    // The shader divides by the range, so it is kept at 0.01 or more.
    const float v[12] = {p.x,       p.y,       p.z,       directional ? 0.0f : 1.0f,
                         l.color.x, l.color.y, l.color.z, std::max(l.range, 0.01f),
                         d.x,       d.y,       d.z,       cut};
    // Each array holds four floats per light, so light 2 starts at float 8 in all three.
    std::copy(v, v + 4, pos + 4 * n);
    std::copy(v + 4, v + 8, col + 4 * n);
    std::copy(v + 8, v + 12, spot + 4 * n);
    ++n;
  }
  stats_.lightsOn = n;
  // A scene with no light at all would be black: give it a sun and more
  // ambient so its shapes read.
  Vec3 ambient(0.18f);
  // This looks at the scene's whole list, not at the lights switched on: a scene whose lights are
  // all off gets no sun and keeps the 0.18 ambient.
  if (frame.lights.empty()) {
    const Vec3 sun = glm::normalize(Vec3(0.4f, 1.0f, -0.3f));
    const float v[8] = {sun.x, sun.y, sun.z, 0, 0.8f, 0.8f, 0.75f, 1};
    std::copy(v, v + 4, pos);
    std::copy(v + 4, v + 8, col);
    spot[3] = -1;
    n = 1;
    ambient = Vec3(0.35f);
  }
  glUniform1i(shade_->uniform("uLightCount"), n);
  glUniform4fv(shade_->uniform("uLightPos"), kMaxLights, pos);
  glUniform4fv(shade_->uniform("uLightColor"), kMaxLights, col);
  glUniform4fv(shade_->uniform("uLightSpot"), kMaxLights, spot);
  glUniform3fv(shade_->uniform("uAmbient"), 1, glm::value_ptr(ambient));
}

// Makes the offscreen images match the window. It does nothing while the size is unchanged; on a
// resize the same GL names get new storage. Draw has already ruled out sizes of zero or less.
void GrayboxRenderer::EnsureTarget(int width, int height) {
  if (fbo_[0] && width == targetW_ && height == targetH_) return;
  if (!fbo_[0]) {
    glGenFramebuffers(2, fbo_);
    glGenTextures(2, colorTex_);
    glGenRenderbuffers(1, &depthRb_);
  }
  targetW_ = width;
  targetH_ = height;
  // Two images, so that effects can follow one another: each reads the
  // one the last wrote. Only the scene's own drawing needs the depth.
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, colorTex_[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which these textures lack, so sampling would
    // fail without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Effects sample at shifted coordinates; clamping keeps the linear filter from blending in
    // pixels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_[i], 0);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[0]);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
}

// Expects a current GL context. Framebuffer 0 is bound again on return with or without effects, so
// later drawing and the screenshot use the window. `seconds` only animates the effects.
void GrayboxRenderer::Draw(const GrayboxFrame& frame, int width, int height, float seconds) {
  stats_ = {};
  // The statistics are already reset, so a window without area reports nothing drawn.
  if (width <= 0 || height <= 0) return;
  const bool effect = !frame.effects.empty();
  if (effect) EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, effect ? fbo_[0] : 0);
  glViewport(0, 0, width, height);
  glClearColor(kSkyColor.r, kSkyColor.g, kSkyColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The camera's view flips z to look down -z, which mirrors the winding.
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  shade_->Use();
  const Mat4 vp = frame.view.projection * frame.view.view;
  glUniformMatrix4fv(shade_->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
  glUniform3fv(shade_->uniform("uEye"), 1, glm::value_ptr(frame.view.eye));
  const float sky[3] = {kSkyColor.r, kSkyColor.g, kSkyColor.b};
  glUniform3fv(shade_->uniform("uFogColor"), 1, sky);
  // Fog begins at 30% of the far clip distance and is solid at the far clip: with a far clip of
  // 100 it runs from 30 to 100 and is half strength at 65. Its colour equals the clear colour, so
  // shapes fade into the sky instead of being cut off at the far plane.
  glUniform1f(shade_->uniform("uFogStart"), frame.view.farClip * 0.3f);
  glUniform1f(shade_->uniform("uFogEnd"), frame.view.farClip);
  SetLights(frame);

  for (int s = 0; s < kShapeCount; ++s) {
    const auto& items = frame.shapes[static_cast<std::size_t>(s)];
    if (items.empty()) continue;
    ShapeMesh& mesh = meshes_[static_cast<std::size_t>(s)];
    Upload(mesh, items);
    // Planes are seen from both sides in graybox scenes.
    if (static_cast<PrimitiveShape>(s) == PrimitiveShape::Plane) glDisable(GL_CULL_FACE);
    glBindVertexArray(mesh.vao);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(items.size()));
    // Restores culling for the next shape after a plane has turned it off.
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.shapes += items.size();
  }
  glBindVertexArray(0);
  // Collider triangles are shown from both sides too.
  glDisable(GL_CULL_FACE);
  DrawMeshes(frame);
  // The effect triangle lies at one fixed depth and must cover the whole image, whatever depth
  // values the target holds.
  glDisable(GL_DEPTH_TEST);
  // The effects in turn, each reading the image the one before it left,
  // the last drawing into the window.
  const std::size_t n = frame.effects.size();
  // With three effects, the first reads image 0 and writes image 1, the second reads 1 and writes
  // 0, and the third reads 0 and writes the window. An effect therefore never reads the image it
  // is drawing into. A single effect goes from image 0 straight to the window.
  for (std::size_t i = 0; i < n; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, i + 1 == n ? 0 : fbo_[(i + 1) % 2]);
    DrawEffect(frame.effects[i], colorTex_[i % 2], width, height, seconds);
  }
}

// Relies on the shading program, camera, fog and lights that Draw has just set, so it must run
// before an effect switches programs.
void GrayboxRenderer::DrawMeshes(const GrayboxFrame& frame) {
  if (frame.meshes.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  const auto bytes = static_cast<GLsizeiptr>(frame.meshes.size() * sizeof(MeshCorner));
  // Grows like the instance buffers in Upload, but counted in corners.
  if (frame.meshes.size() > meshCapacity_) {
    meshCapacity_ = std::max(frame.meshes.size(), meshCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshCapacity_ * sizeof(MeshCorner)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.meshes.data());
  glBindVertexArray(meshVao_);
  // A disabled attribute array reads a constant kept by the context, not by the vertex array
  // object, so the values are set here before the draw. The corners are already in world space;
  // these four columns form an identity model matrix.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttrib4f(2 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                     c == 3 ? 1.f : 0.f);
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttrib3f(6 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f);
  // 0 means lit, so the triangles go through the light loop.
  glVertexAttrib1f(10, 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.meshes.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  // Three corners make a triangle, so here the shape count rises by triangles, not by instances.
  stats_.shapes += frame.meshes.size() / 3;
}

// Draws one effect from `image` into the framebuffer and viewport Draw has chosen. `image` must
// not belong to that framebuffer.
void GrayboxRenderer::DrawEffect(const Material& m, GLuint image, int width, int height,
                                 float seconds) {
  // A property the material lacks counts as 0, which switches the matching part of the shader off.
  auto property = [&m](const char* name) { return m.HasProperty(name) ? m.GetFloat(name) : 0.0f; };
  auto named = [&m](const char* texture) { return m.textures.count(texture) ? 1.0f : 0.0f; };
  // "_Distortion" wins whenever it exists, even at 0; "_Intensity" is read only in its absence.
  const float distortion =
      m.HasProperty("_Distortion") ? property("_Distortion") : property("_Intensity");
  const auto sepia = m.colors.find("_SepiaColor");
  const Color sepiaColor = sepia != m.colors.end() ? sepia->second : Color{};
  post_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, image);
  // A sampler uniform takes the number of the texture unit, not the texture's name.
  glUniform1i(post_->uniform("uImage"), 0);
  glUniform4f(post_->uniform("uTint"), m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1f(post_->uniform("uDistortion"), distortion);
  glUniform1f(post_->uniform("uWobble"), property("_Wobble"));
  glUniform1f(post_->uniform("uTime"), seconds);
  // Scales the dust grid with the window so that specks keep their size in pixels: 1280 x 720
  // gives 48 x 27 cells and 1920 x 1080 gives 72 x 40.5, each about 27 pixels wide.
  glUniform2f(post_->uniform("uAspect"), static_cast<float>(width) / 1280.0f,
              static_cast<float>(height) / 720.0f);
  glUniform1f(post_->uniform("uFilm"), property("_EffectAmount"));
  glUniform3f(post_->uniform("uSepia"), sepiaColor.r, sepiaColor.g, sepiaColor.b);
  // Without a named vignette texture the product is 0, whatever the amount says.
  glUniform1f(post_->uniform("uVignette"), named("_VignetteTex") * property("_VignetteAmount"));
  // The third component is the on/off switch the shader tests; dust is passed the same way.
  glUniform3f(post_->uniform("uScratches"), property("_ScratchesXSpeed"),
              property("_ScratchesYSpeed"), named("_ScratchesTex"));
  glUniform3f(post_->uniform("uDust"), property("_dustXSpeed"), property("_dustYSpeed"),
              named("_DustTex"));
  glUniform1f(post_->uniform("uRandom"), property("_RandomValue"));
  // The result replaces what the target held. Blending comes back on after the draw, as Draw had
  // set it.
  glDisable(GL_BLEND);
  glBindVertexArray(quadVao_);
  // One oversized triangle with corners (-1, -1), (3, -1) and (-1, 3) covers the whole viewport,
  // and its visible part has texture coordinates from 0 to 1.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_BLEND);
  ++stats_.drawCalls;
}

}  // namespace zarn::window

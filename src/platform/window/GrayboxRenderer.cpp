#include "platform/window/GrayboxRenderer.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/window/Meshes.h"

namespace zarn::window {

namespace {
constexpr int kInstanceFloats = 16 + 9 + 4 + 1;  // model, normal matrix, colour, unlit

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

// The image effect: the frame through the camera effect's material, which
// tints it by its colour and ripples it by its "_Distortion" (or
// "_Intensity") value.
const char* kPostVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kPostFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uImage;
uniform vec4 uTint;
uniform float uDistortion;
uniform float uTime;
out vec4 oColor;
void main() {
  vec2 uv = vUv;
  uv.x += sin(uv.y * 40.0 + uTime * 6.0) * 0.01 * uDistortion;
  uv.y += cos(uv.x * 31.0 + uTime * 4.0) * 0.006 * uDistortion;
  vec3 c = texture(uImage, clamp(uv, 0.0, 1.0)).rgb * uTint.rgb;
  oColor = vec4(c, 1.0);
}
)";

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
  for (int s = 0; s < kShapeCount; ++s) {
    const MeshData data = MakeShape(static_cast<PrimitiveShape>(s));
    ShapeMesh& m = meshes_[static_cast<std::size_t>(s)];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glGenBuffers(1, &m.instances);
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

    glBindBuffer(GL_ARRAY_BUFFER, m.instances);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    auto attrib = [&](GLuint loc, GLint n, int offsetFloats) {
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(
          loc, n, GL_FLOAT, GL_FALSE, stride,
          reinterpret_cast<void*>(static_cast<std::size_t>(offsetFloats) * sizeof(float)));
      glVertexAttribDivisor(loc, 1);
    };
    for (int c = 0; c < 4; ++c) attrib(static_cast<GLuint>(2 + c), 4, 4 * c);
    for (int c = 0; c < 3; ++c) attrib(static_cast<GLuint>(6 + c), 3, 16 + 3 * c);
    attrib(9, 4, 25);
    attrib(10, 1, 29);
  }
  glBindVertexArray(0);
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
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshCorner),
                        reinterpret_cast<void*>(offsetof(MeshCorner, color)));
  glBindVertexArray(0);
}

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
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
}

void GrayboxRenderer::Upload(ShapeMesh& mesh, const std::vector<ShapeInstance>& items) {
  scratch_.resize(items.size() * kInstanceFloats);
  for (std::size_t i = 0; i < items.size(); ++i)
    WriteInstance(items[i], &scratch_[i * kInstanceFloats]);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  const auto bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
  if (items.size() > mesh.capacity) {
    mesh.capacity = std::max(items.size(), mesh.capacity * 2);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.capacity * kInstanceFloats * sizeof(float)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());
}

void GrayboxRenderer::SetLights(const GrayboxFrame& frame) {
  float pos[kMaxLights * 4] = {}, col[kMaxLights * 4] = {}, spot[kMaxLights * 4] = {};
  int n = 0;
  for (const LightInstance& l : frame.lights) {
    if (!l.on || n == kMaxLights) continue;
    const bool directional = l.type == LightType::Directional;
    const Vec3 p = directional ? -glm::normalize(l.direction) : l.position;
    const Vec3 d = glm::normalize(l.direction);
    const float cut = l.type == LightType::Spot ? l.cosCutoff : -1.0f;
    const float v[12] = {p.x,       p.y,       p.z,       directional ? 0.0f : 1.0f,
                         l.color.x, l.color.y, l.color.z, std::max(l.range, 0.01f),
                         d.x,       d.y,       d.z,       cut};
    std::copy(v, v + 4, pos + 4 * n);
    std::copy(v + 4, v + 8, col + 4 * n);
    std::copy(v + 8, v + 12, spot + 4 * n);
    ++n;
  }
  stats_.lightsOn = n;
  // A scene with no light at all would be black: give it a sun and more
  // ambient so its shapes read.
  Vec3 ambient(0.18f);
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

void GrayboxRenderer::EnsureTarget(int width, int height) {
  if (fbo_ && width == targetW_ && height == targetH_) return;
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &colorTex_);
    glGenRenderbuffers(1, &depthRb_);
  }
  targetW_ = width;
  targetH_ = height;
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
}

void GrayboxRenderer::Draw(const GrayboxFrame& frame, int width, int height, float seconds) {
  stats_ = {};
  if (width <= 0 || height <= 0) return;
  const bool effect = frame.effect;
  if (effect) EnsureTarget(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, effect ? fbo_ : 0);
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
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.shapes += items.size();
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  DrawMeshes(frame);
  glDisable(GL_DEPTH_TEST);
  if (effect) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawEffect(frame, seconds);
  }
}

void GrayboxRenderer::DrawMeshes(const GrayboxFrame& frame) {
  if (frame.meshes.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  const auto bytes = static_cast<GLsizeiptr>(frame.meshes.size() * sizeof(MeshCorner));
  if (frame.meshes.size() > meshCapacity_) {
    meshCapacity_ = std::max(frame.meshes.size(), meshCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshCapacity_ * sizeof(MeshCorner)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.meshes.data());
  glBindVertexArray(meshVao_);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttrib4f(2 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f,
                     c == 3 ? 1.f : 0.f);
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttrib3f(6 + c, c == 0 ? 1.f : 0.f, c == 1 ? 1.f : 0.f, c == 2 ? 1.f : 0.f);
  glVertexAttrib1f(10, 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(frame.meshes.size()));
  glBindVertexArray(0);
  ++stats_.drawCalls;
  stats_.shapes += frame.meshes.size() / 3;
}

void GrayboxRenderer::DrawEffect(const GrayboxFrame& frame, float seconds) {
  const Material& m = frame.effectMaterial;
  float distortion = 0;
  if (m.HasProperty("_Distortion"))
    distortion = m.GetFloat("_Distortion");
  else if (m.HasProperty("_Intensity"))
    distortion = m.GetFloat("_Intensity");
  post_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glUniform1i(post_->uniform("uImage"), 0);
  glUniform4f(post_->uniform("uTint"), m.color.r, m.color.g, m.color.b, m.color.a);
  glUniform1f(post_->uniform("uDistortion"), distortion);
  glUniform1f(post_->uniform("uTime"), seconds);
  glDisable(GL_BLEND);
  glBindVertexArray(quadVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_BLEND);
  ++stats_.drawCalls;
}

}  // namespace zarn::window

/*
 * Feeds the clocks, then the loaded scenes, into one running FNV value, so the result depends on
 * the order of the visits as well as on the data. HashObject adds an object's own state and
 * components before it calls itself on the children. Numbers go in as raw bytes and saved fields
 * as their dumped text.
 */
#include "platform/replay/StateHash.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Core.h"
#include "platform/core/Hash.h"

namespace zarn {

namespace {

class Hasher {
 public:
  void Bytes(const void* p, std::size_t n) { h_ = fnv::Add(h_, p, n); }
  void Text(const std::string& s) {
    // The length goes in first so that "ab" then "c" and "a" then "bc" feed different bytes.
    Int(static_cast<std::int64_t>(s.size()));
    Bytes(s.data(), s.size());
  }
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  // Bit patterns, so that -0 and 0 or two NaNs never hide a difference.
  void Float(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Double(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Vec(const Vec3& v) {
    Float(v.x);
    Float(v.y);
    Float(v.z);
  }
  [[nodiscard]] std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = fnv::kOffset64;
};

void HashObject(Hasher& h, const SceneObject& o, const PathSaveContext& refs) {
  h.Text(o.name());
  h.Int(o.activeSelf() ? 1 : 0);
  h.Vec(o.localPosition());
  const Quat q = o.localRotation();
  h.Float(q.x);
  h.Float(q.y);
  h.Float(q.z);
  h.Float(q.w);
  h.Vec(o.localScale());
  for (const auto& c : o.components()) {
    const TypeInfo& type = c->type();
    h.Text(type.name);
    h.Int(c->enabled() ? 1 : 0);
    for (const FieldInfo& f : type.fields)
      if (f.save) h.Text(f.save(*c, refs).dump());
  }
  // Without the count, B as a child of A and B as the sibling after A would feed the same bytes.
  h.Int(o.childCount());
  for (const SceneObject* child : o.children()) HashObject(h, *child, refs);
}

}  // namespace

std::uint64_t StateHash(Engine& engine) {
  Hasher h;
  const TimeState& t = engine.time();
  h.Int(t.frameCount);
  h.Double(t.time);
  h.Double(t.unscaledTime);
  h.Float(t.timeScale);
  const PathSaveContext refs;
  for (const auto& scene : engine.scenes().loaded()) {
    h.Text(scene->name());
    for (const ObjectRef& root : scene->GetRootGameObjects())
      if (root) HashObject(h, *root, refs);
  }
  return h.value();
}

std::string HashText(std::uint64_t hash) {
  // Sixteen hex digits and the closing zero byte. Padding keeps the width fixed: 255 gives
  // 00000000000000ff.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

}  // namespace zarn

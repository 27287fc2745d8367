#include "platform/render/Shader.h"

#include <string>

#include "platform/render/RenderService.h"

namespace zarn::Shader {

void SetGlobalMatrix(std::string_view name, const Mat4& m) {
  RenderService* r = RenderService::tryGet();
  if (!r) return;
  // Set every frame by the same few names: a new key only the first time.
  auto& globals = r->globalMatrices();
  if (auto it = globals.find(name); it != globals.end())
    it->second = m;
  else
    globals.emplace(std::string(name), m);
}

Mat4 GetGlobalMatrix(std::string_view name) {
  RenderService* r = RenderService::tryGet();
  if (!r) return Mat4(1.0f);
  auto it = r->globalMatrices().find(name);
  return it == r->globalMatrices().end() ? Mat4(1.0f) : it->second;
}

bool HasGlobalMatrix(std::string_view name) {
  RenderService* r = RenderService::tryGet();
  return r && r->globalMatrices().find(name) != r->globalMatrices().end();
}

}  // namespace zarn::Shader

#pragma once
// Values every shader of the running engine sees, set by name:
//
//   Shader::SetGlobalMatrix("_CustomProjMatrix", cam.projectionMatrix());
//
// Without a running engine they are dropped; an unset matrix reads as the
// identity.
#include <string_view>

#include "platform/core/Math.h"

namespace zarn::Shader {

void SetGlobalMatrix(std::string_view name, const Mat4& m);
[[nodiscard]] Mat4 GetGlobalMatrix(std::string_view name);
[[nodiscard]] bool HasGlobalMatrix(std::string_view name);

}  // namespace zarn::Shader

#include "weapons/SetWeaponProjectionMatrix.h"

#include "platform/render/Shader.h"

namespace zarn {

ZARN_REGISTER(SetWeaponProjectionMatrix);

void SetWeaponProjectionMatrix::OnStart() {
  if (!SourceCam) return;
  prevProjMatrix = SourceCam->projectionMatrix();
  lastView = glm::inverse(SourceCam->gameObject().localToWorldMatrix());
}

void SetWeaponProjectionMatrix::OnRenderImage() {
  if (SourceCam) {
    // Both are taken from this image: the "previous" projection the
    // weapon shaders read is the current one.
    prevProjMatrix = SourceCam->projectionMatrix();
    lastView = SourceCam->worldToCameraMatrix();
    Shader::SetGlobalMatrix("_PrevCustomVP", prevProjMatrix * lastView);
    Shader::SetGlobalMatrix("_CustomProjMatrix", SourceCam->projectionMatrix());
  }
  Copy();
}

}  // namespace zarn

#pragma once
// On the weapon camera: publishes its projection and view matrices to the
// shaders for every image it renders, and passes the image on unchanged.
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"

namespace zarn {

class SetWeaponProjectionMatrix : public ImageEffect {
 public:
  Ref<Camera> SourceCam;  // the weapon camera (set in the scene)
  // set by the code; matrices are not scene values, so they are not listed
  Mat4 prevProjMatrix{1.0f};  // projection matrix of the last image
  Mat4 lastView{1.0f};        // world-to-camera matrix of the last image

  void OnStart() override;

  static void describe(Describe<SetWeaponProjectionMatrix>& d) {
    d.field("SourceCam", &SetWeaponProjectionMatrix::SourceCam);
  }

 protected:
  void OnRenderImage() override;
};

}  // namespace zarn

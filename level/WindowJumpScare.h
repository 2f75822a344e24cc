#pragma once
// A window that the player's look ray sets off: the first call of JumpScare swaps its
// renderer's material for the scary image and screams; later calls do nothing.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Material;
class MeshRenderer;
class SoundClip;
class SoundSource;
}  // namespace platform

namespace game {

class WindowJumpScare : public platform::Component {
 public:
  // Editor values.
  std::shared_ptr<platform::Material> scaryImage;
  std::shared_ptr<const platform::SoundClip> scream;
  // Taken and made at the start step.
  platform::Ref<platform::MeshRenderer> thisRenderer;
  platform::Ref<platform::SoundSource> thisAudioSource;
  bool called = false;

  void OnStart() override;
  // Virtual so that look tests can count the calls.
  virtual void JumpScare();
};

}  // namespace game

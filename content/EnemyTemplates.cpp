/*
 * Builds the zombie and skeleton templates from a few body measures. MakeEnemyTemplate turns a
 * BodyShape into an animator controller, a bone table, materials and groans once; the template's
 * function then uses them to give a new root its capsule, two skins and an Enemy. Bone names tie
 * the parts together: Bones lists them, MakeController keys its clips by them and BuildSkin gives
 * them to entities, so a bone must be renamed in all three places.
 */
#include "content/EnemyTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "content/BloodEffects.h"
#include "content/EnemyLoot.h"
#include "enemies/AnimationEventPropagator.h"
#include "enemies/DamageTaker.h"
#include "enemies/Enemy.h"
#include "level/GameLayers.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/Synth.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RagdollJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SkinRenderer.h"

namespace content {
using namespace platform;
using game::Enemy;

namespace {
using Check = AnimatorController::Check;

// A limb part hanging from its bone's origin (the joint) down by `length`.
std::shared_ptr<Mesh> Limb(Vec3 size) {
  // The box is centred on its own origin, so it's moved down by half its height: an arm of 0.6
  // then runs from 0 to -0.6, and turning the bone swings it about the joint.
  auto m = std::make_shared<Mesh>();
  Mat4 down(1.f);
  down[3] = Vec4(0.f, -size.y * 0.5f, 0.f, 1.f);
  m->Append(*Mesh::Box(size), down);
  return m;
}

// The templates below fill this by position, so a new or moved field shifts the meaning of their
// numbers.
struct BodyShape {
  float hipHeight, torso, shoulder, armLength, legLength, limb, headRadius;
  Vec3 armPose;  // arms' rest pose: zombies reach forward, skeletons hang
};

// The collider fields are in the bone's own frame and follow the mesh: a limb hanging by its
// length has its centre at minus half of it. The gush pointer refers to a static template, so it
// stays valid; null means the bone gets no DamageTaker.
struct BoneSpec {
  std::string name;
  std::string parent;
  Vec3 local;
  std::shared_ptr<const Mesh> mesh;  // shared by every enemy of the template
  const Template* bloodGush;         // what spurts when the bone is shot off
  Vec3 colliderSize;   // box collider, or sphere when y is 0 (radius in x)
  Vec3 colliderCenter;
  float mass;
};

std::vector<BoneSpec> Bones(const BodyShape& b) {
  const float l = b.limb;
  // Left and right limbs are the same part.
  const auto arm = Limb({l, b.armLength, l});
  const auto leg = Limb({l + 0.02f, b.legLength, l + 0.02f});
  const Template* head = &HeadBloodGushTemplate();
  const Template* armGush = &ArmBloodGushTemplate();
  return {
      {"Hips", "", {0.f, b.hipHeight, 0.f}, Limb({0.34f, 0.2f, 0.2f}), nullptr, {0.34f, 0.2f, 0.2f}, {0, -0.1f, 0}, 3.f},
      {"Spine1", "Hips", {0.f, b.torso + 0.02f, 0.f}, Limb({0.4f, b.torso, 0.22f}), nullptr, {0.4f, b.torso, 0.22f},
       {0, -b.torso * 0.5f, 0}, 4.f},
      {"Head", "Spine1", {0.f, b.headRadius + 0.06f, 0.f}, Mesh::Sphere(b.headRadius, 12, 8), head,
       {b.headRadius, 0.f, 0.f}, {0, 0, 0}, 1.f},
      {"LeftArm", "Spine1", {-b.shoulder, -0.05f, 0.f}, arm, armGush, {l, b.armLength, l},
       {0, -b.armLength * 0.5f, 0}, 1.f},
      {"RightArm", "Spine1", {b.shoulder, -0.05f, 0.f}, arm, armGush, {l, b.armLength, l},
       {0, -b.armLength * 0.5f, 0}, 1.f},
      {"LeftUpLeg", "Hips", {-0.11f, -0.18f, 0.f}, leg, nullptr,
       {l + 0.02f, b.legLength, l + 0.02f}, {0, -b.legLength * 0.5f, 0}, 2.f},
      {"RightUpLeg", "Hips", {0.11f, -0.18f, 0.f}, leg, nullptr,
       {l + 0.02f, b.legLength, l + 0.02f}, {0, -b.legLength * 0.5f, 0}, 2.f},
  };
}

// Clips hold absolute local poses, so arm keys start from the shape's armPose and hip positions
// from its hipHeight. That is why each body shape needs a controller of its own.
std::shared_ptr<const AnimatorController> MakeController(const BodyShape& b) {
  const Vec3 arms = b.armPose;
  auto clip = [](const char* name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
  };
  auto idle = clip("Idle", 2.f, true);
  // Looping clips end on the pose they begin with; a different last key would show as a jump at
  // each repeat.
  idle->KeyEuler("Spine1", 0.f, {4, 0, 0}).KeyEuler("Spine1", 1.f, {8, 0, 3}).KeyEuler("Spine1", 2.f, {4, 0, 0});
  idle->KeyEuler("LeftArm", 0.f, arms).KeyEuler("LeftArm", 1.f, arms + Vec3(6, 0, 0)).KeyEuler("LeftArm", 2.f, arms);
  idle->KeyEuler("RightArm", 0.f, arms).KeyEuler("RightArm", 1.f, arms + Vec3(-4, 0, 0)).KeyEuler("RightArm", 2.f, arms);
  idle->KeyEuler("Head", 0.f, {10, -10, 0}).KeyEuler("Head", 1.f, {14, 10, 0}).KeyEuler("Head", 2.f, {10, -10, 0});

  // One stride, with legs in opposite phase and each arm swinging against the leg on its side, at
  // 0.4 of the leg's angle: 22 degrees gives 8.8.
  auto gait = [&](const char* name, float length, float swing) {
    auto c = clip(name, length, true);
    const float h = length * 0.5f;
    c->KeyEuler("LeftUpLeg", 0.f, {swing, 0, 0}).KeyEuler("LeftUpLeg", h, {-swing, 0, 0}).KeyEuler("LeftUpLeg", length, {swing, 0, 0});
    c->KeyEuler("RightUpLeg", 0.f, {-swing, 0, 0}).KeyEuler("RightUpLeg", h, {swing, 0, 0}).KeyEuler("RightUpLeg", length, {-swing, 0, 0});
    c->KeyEuler("LeftArm", 0.f, arms + Vec3(-swing * 0.4f, 0, 0)).KeyEuler("LeftArm", h, arms + Vec3(swing * 0.4f, 0, 0)).KeyEuler("LeftArm", length, arms + Vec3(-swing * 0.4f, 0, 0));
    c->KeyEuler("RightArm", 0.f, arms + Vec3(swing * 0.4f, 0, 0)).KeyEuler("RightArm", h, arms + Vec3(-swing * 0.4f, 0, 0)).KeyEuler("RightArm", length, arms + Vec3(swing * 0.4f, 0, 0));
    c->KeyEuler("Spine1", 0.f, {10, -5, 0}).KeyEuler("Spine1", h, {10, 5, 0}).KeyEuler("Spine1", length, {10, -5, 0});
    // The hips rise twice in a stride, once for each step: Walk lasts 1.2, so h is 0.6 and the
    // peaks come at 0.3 and 0.9.
    c->KeyPosition("Hips", 0.f, {0, b.hipHeight, 0}).KeyPosition("Hips", h * 0.5f, {0, b.hipHeight + 0.04f, 0})
        .KeyPosition("Hips", h, {0, b.hipHeight, 0}).KeyPosition("Hips", h * 1.5f, {0, b.hipHeight + 0.04f, 0})
        .KeyPosition("Hips", length, {0, b.hipHeight, 0});
    return c;
  };
  auto walk = gait("Walk", 1.2f, 22.f);
  auto run = gait("Run", 0.6f, 38.f);

  // The strike lands at 0.3 s: the event deals the damage.
  auto attack = clip("Attack", 0.6f, false);
  // Arms go up by 0.2 and come down by 0.3, when the spine is also bent furthest. Retiming the
  // blow means moving these keys and the event together.
  attack->KeyEuler("LeftArm", 0.f, arms).KeyEuler("LeftArm", 0.2f, {-150, 0, 0}).KeyEuler("LeftArm", 0.3f, {-60, 0, 0})
      .KeyEuler("LeftArm", 0.6f, arms);
  attack->KeyEuler("RightArm", 0.f, arms).KeyEuler("RightArm", 0.2f, {-150, 0, 0}).KeyEuler("RightArm", 0.3f, {-60, 0, 0})
      .KeyEuler("RightArm", 0.6f, arms);
  attack->KeyEuler("Spine1", 0.f, {5, 0, 0}).KeyEuler("Spine1", 0.3f, {25, 0, 0}).KeyEuler("Spine1", 0.6f, {5, 0, 0});
  attack->AddEvent(0.3f, "AttackAnimationEvent");

  auto hit = clip("Hit", 0.3f, false);
  hit->KeyEuler("Spine1", 0.f, {0, 0, 0}).KeyEuler("Spine1", 0.1f, {-20, 0, 0}).KeyEuler("Spine1", 0.3f, {5, 0, 0});
  hit->KeyEuler("Head", 0.f, {0, 0, 0}).KeyEuler("Head", 0.1f, {-25, 0, 0}).KeyEuler("Head", 0.3f, {10, 0, 0});

  // The sign of the pitch picks the direction: 88 tips the body toward +Z and moves the hips 0.6
  // that way, -88 does the reverse. The hips sink to 0.15, so the body ends up lying near the
  // floor.
  auto fall = [&](const char* name, float pitch) {
    auto c = clip(name, 1.1f, false);
    c->KeyEuler("Hips", 0.f, {0, 0, 0}).KeyEuler("Hips", 1.f, {pitch, 0, 0});
    c->KeyPosition("Hips", 0.f, {0, b.hipHeight, 0}).KeyPosition("Hips", 1.f, {0, 0.15f, pitch > 0 ? 0.6f : -0.6f});
    c->KeyEuler("LeftArm", 0.f, arms).KeyEuler("LeftArm", 1.f, {-170, 0, -20});
    c->KeyEuler("RightArm", 0.f, arms).KeyEuler("RightArm", 1.f, {-170, 0, 20});
    return c;
  };
  auto deathForward = fall("Death Forward", 88.f);
  auto deathBack = fall("Death Back", -88.f);

  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddFloat("Speed").AddTrigger("Attack").AddTrigger("Hit").AddTrigger("Dead").AddInt("RandomDeath");
  ctl->AddState("Idle", idle);
  ctl->AddState("Walk", walk);
  ctl->AddState("Run", run);
  ctl->AddState("Attack", attack);
  ctl->AddState("Hit", hit);
  ctl->AddState("Death Forward", deathForward);
  ctl->AddState("Death Back", deathBack);
  // Each pair of thresholds leaves a gap so that a speed near the limit doesn't flicker between
  // states: at 0.22 an idle enemy stays idle and a walking one keeps walking.
  ctl->AddTransition("Idle", "Walk").When("Speed", Check::Greater, 0.25f).Fade(0.2f);
  ctl->AddTransition("Walk", "Idle").When("Speed", Check::Less, 0.2f).Fade(0.2f);
  ctl->AddTransition("Walk", "Run").When("Speed", Check::Greater, 0.75f).Fade(0.2f);
  ctl->AddTransition("Run", "Walk").When("Speed", Check::Less, 0.7f).Fade(0.2f);
  ctl->AddTransition("Idle", "Run").When("Speed", Check::Greater, 0.75f).Fade(0.2f);
  ctl->AddTransition("Run", "Idle").When("Speed", Check::Less, 0.2f).Fade(0.2f);
  // The two conditions cover every value: 0 falls forward and any other number falls back. Neither
  // death state has a transition of its own leading out.
  ctl->AddAnyStateTransition("Death Forward").OnTrigger("Dead").When("RandomDeath", Check::Equals, 0.f);
  ctl->AddAnyStateTransition("Death Back").OnTrigger("Dead").When("RandomDeath", Check::NotEquals, 0.f);
  ctl->AddAnyStateTransition("Hit").OnTrigger("Hit");
  ctl->AddAnyStateTransition("Attack").OnTrigger("Attack").Fade(0.05f);
  // Attack and Hit don't loop and return to Idle without a condition; from there Speed leads on to
  // Walk or Run.
  ctl->AddTransition("Attack", "Idle").ExitTime(1.f);
  ctl->AddTransition("Hit", "Idle").ExitTime(1.f);
  return ctl;
}

// Makes one complete body under root: a skin entity with the Animator, and below it a mesh holder
// and the bone tree. It adds exactly one direct child to root, which the caller relies on.
void BuildSkin(World& w, Entity& root, const std::string& name, const BodyShape& shape, const std::vector<BoneSpec>& bones,
               const std::shared_ptr<const AnimatorController>& controller, std::shared_ptr<Material> material) {
  Entity& skin = w.CreateEntity(name, &root);
  auto& animator = skin.Add<Animator>();
  animator.controller = controller;
  skin.Add<game::AnimationEventPropagator>();
  Entity& meshHolder = w.CreateEntity(name + " Mesh", &skin);
  auto& renderer = meshHolder.Add<SkinRenderer>();
  renderer.material = std::move(material);

  std::vector<std::pair<std::string, Entity*>> made;
  auto find = [&](const std::string& n) -> Entity* {
    for (auto& [k, e] : made)
      if (k == n) return e;
    return nullptr;
  };
  for (const BoneSpec& b : bones) {
    Entity* parent = b.parent.empty() ? &skin : find(b.parent);
    Entity& bone = w.CreateEntity(b.name, parent);
    bone.SetLocalPosition(b.local);
    // The arms get their rest pose at once, so they match the clips' starting angles before any
    // clip has played.
    if (b.name == "LeftArm" || b.name == "RightArm") bone.SetLocalRotation(Euler(shape.armPose));
    bone.SetLayer(LayerIndex(game::Layer::Enemy));
    auto& body = bone.Add<RigidBody>();
    body.SetMass(b.mass);
    // A height of 0 marks a sphere with its radius in x; the head is the one bone that uses it.
    if (b.colliderSize.y == 0.f) {
      bone.Add<SphereCollider>(b.colliderSize.x).center = b.colliderCenter;
    } else {
      bone.Add<BoxCollider>(b.colliderSize).center = b.colliderCenter;
    }
    // Hips has no parent bone and so no joint; the others are tied to their parent's body, which
    // exists already because of the table's order.
    if (Entity* p = b.parent.empty() ? nullptr : find(b.parent)) {
      auto& joint = bone.Add<RagdollJoint>();
      joint.connectedBody = Ref<RigidBody>(p->Get<RigidBody>());
    }
    if (b.bloodGush) bone.Add<game::DamageTaker>().bloodGush = *b.bloodGush;
    // Bones and meshes are parallel lists: entry i of one belongs to entry i of the other, so both
    // must grow together.
    renderer.bones.emplace_back(bone);
    renderer.boneMeshes.push_back(b.mesh);
    made.emplace_back(b.name, &bone);
  }
}

// Three variations, each higher and longer than the last: a base of 110 gives f = 110, 123.2 and
// 136.4, and each sweep goes from 1.3 f down to 0.8 f.
std::vector<std::shared_ptr<const SoundClip>> Groans(float baseHz) {
  std::vector<std::shared_ptr<const SoundClip>> out;
  for (int i = 0; i < 3; ++i) {
    const float f = baseHz * (1.f + 0.12f * static_cast<float>(i));
    out.push_back(synth::Sweep(f * 1.3f, f * 0.8f, 1.2f + 0.3f * static_cast<float>(i), 0.5f));
  }
  return out;
}

Template MakeEnemyTemplate(const std::string& name, Enemy::EnemyType type, const BodyShape& shape, Color skinA,
                           Color skinB, float groanHz) {
  auto controller = MakeController(shape);
  // The part meshes are made once here, not at every spawn.
  const std::vector<BoneSpec> bones = Bones(shape);
  auto matA = std::make_shared<Material>(name + " Skin A", skinA);
  auto matB = std::make_shared<Material>(name + " Skin B", skinB);
  // Spiked: the skin greys and darkens, the life gone from it.
  auto deadEyes = std::make_shared<Material>("ZombieNoEyes", Color(glm::mix(Vec3(skinA), Vec3(0.3f), 0.5f) * 0.6f, 1.f));
  auto groans = Groans(groanHz);
  // Captured by copy, since the locals are gone when this runs. The copies are of shared pointers,
  // so all enemies of a template use the same controller, materials, meshes and sounds.
  return Template(name, [=](Entity& root) {
    World& w = root.world();
    root.SetLayer(LayerIndex(game::Layer::EnemyBody));
    auto& capsule = root.Add<CapsuleCollider>(0.35f, 1.8f);
    // The root stands at the feet: raising the centre by half of 1.8 puts the capsule's bottom at
    // the root's height.
    capsule.center = Vec3(0.f, 0.9f, 0.f);
    BuildSkin(w, root, name + " Skin 1", shape, bones, controller, matA);
    BuildSkin(w, root, name + " Skin 2", shape, bones, controller, matB);
    // Must directly follow the second BuildSkin: another child added to root in between would be
    // last and be switched off instead.
    root.Children().back()->SetActive(false);  // the first skin is the active one
    auto& enemy = root.Add<Enemy>();
    enemy.thisEnemyType = type;
    enemy.RandomZombieSounds = groans;
    enemy.PatrolPointsMask = AllLayersBut(game::Layer::Detector, game::Layer::Enemy, game::Layer::EnemyBody);
    // Mixed from the first skin's colour for both skins: the zombie's (0.35, 0.5, 0.3) becomes
    // (0.195, 0.24, 0.18).
    enemy.ZombieNoEyes = deadEyes;
    enemy.BloodExplosion = BloodExplosionTemplate();
    enemy.Gold = GoldLoot();
    enemy.Health = HealthLoot();
    enemy.Ammo = AmmoLoot();
  });
}
}  // namespace

// The costly parts are made on the first call; later calls return the same template.
const Template& ZombieTemplate() {
  static const Template t = MakeEnemyTemplate(
      "Zombie", Enemy::EnemyType::Zombie,
      BodyShape{0.95f, 0.5f, 0.26f, 0.6f, 0.85f, 0.12f, 0.14f, Vec3(-80.f, 0.f, 0.f)},
      Color(0.35f, 0.5f, 0.3f, 1.f), Color(0.45f, 0.42f, 0.3f, 1.f), 110.f);
  return t;
}

const Template& SkeletonTemplate() {
  static const Template t = MakeEnemyTemplate(
      "Skeleton", Enemy::EnemyType::Skeleton,
      BodyShape{0.98f, 0.52f, 0.24f, 0.62f, 0.9f, 0.07f, 0.13f, Vec3(-15.f, 0.f, 8.f)},
      Color(0.9f, 0.88f, 0.8f, 1.f), Color(0.8f, 0.78f, 0.7f, 1.f), 180.f);
  return t;
}

}  // namespace content

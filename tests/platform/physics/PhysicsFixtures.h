/*
 * Lets a physics test build a small scene, step it and read back which contacts were reported. Box
 * and Ball give an object a collider and nothing else, so a test adds a Rigidbody or a ContactLog
 * itself through the returned reference.
 */
#pragma once
// A bare engine and helpers to place collider objects for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/Fixtures.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace zarn::testing {

// Writes every trigger and collision callback it receives as a line.
class ContactLog : public Component {
 public:
  // In order of arrival, as the kind and the other object's name, such as "enter Crate".
  std::vector<std::string> lines;
  // One entry per "hit" line, in the same order; trigger callbacks add none.
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider& other) override {
    lines.push_back("enter " + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    lines.push_back("exit " + other.gameObject().name());
  }
  void OnCollisionEnter(const Collision& c) override {
    lines.push_back("hit " + c.gameObject->name());
    collisions.push_back(c);
  }
  // Counts whole-line matches, so "hit Floor" does not count "hit Floor2".
  [[nodiscard]] int count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : engine(BareConfig("physics")) {}

  SceneObject& Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(pos);
    auto& b = o.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return o;
  }
  SceneObject& Ball(const std::string& name, Vec3 pos, float radius) {
    SceneObject& o = engine.CreateObject(name);
    o.SetPosition(pos);
    o.AddComponent<SphereCollider>().radius = radius;
    return o;
  }
  // Each step is 0.02 s, so Steps(50) runs one second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02);
  }

  Engine engine;
};

}  // namespace zarn::testing

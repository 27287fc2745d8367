#include "tools/LintNeeds.h"

#include "audio/SoundsAmbient.h"
#include "cinematics/CamDoorEvent.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "player/Objects.h"
#include "player/Radio_Objects.h"
#include "story/Doors.h"
#include "story/Tr_Events.h"

namespace zarn::tools {

namespace {

template <class T>
bool Has(const SceneObject& o) {
  return o.GetComponent<T>() != nullptr;
}

// Read from each id's function in src/story/Tr_Events*.cpp: Own(i),
// DoorOn(i), EventOn(i), EmitterOn(i), the radio, animator and ambient
// helpers, and DirectorObject(i).
constexpr ListNeed kTrEvents[] = {
    {3, NeedList::Own, 0, Has<Tr_Events>, "Tr_Events"},
    {3, NeedList::Own, 1, Has<Doors>, "Doors"},
    {3, NeedList::Own, 2, nullptr, nullptr},
    {3, NeedList::Own, 3, nullptr, nullptr},
    {3, NeedList::Island, 5, nullptr, nullptr},
    {4, NeedList::Own, 0, Has<Doors>, "Doors"},
    {4, NeedList::Own, 1, Has<Doors>, "Doors"},
    {4, NeedList::Own, 2, nullptr, nullptr},
    {4, NeedList::Own, 3, nullptr, nullptr},
    {4, NeedList::Island, 30, nullptr, nullptr},
    {4, NeedList::Island, 31, nullptr, nullptr},
    {5, NeedList::Own, 0, Has<Doors>, "Doors"},
    {6, NeedList::Own, 2, Has<AudioSource>, "AudioSource"},
    {6, NeedList::Own, 2, Has<Radio_Objects>, "Radio_Objects"},
    {6, NeedList::Island, 33, nullptr, nullptr},
    {22, NeedList::Own, 0, Has<Doors>, "Doors"},
    {22, NeedList::Island, 25, nullptr, nullptr},
    {26, NeedList::Own, 4, nullptr, nullptr},
    {28, NeedList::Own, 1, Has<Radio_Objects>, "Radio_Objects"},
    {29, NeedList::Own, 1, Has<Radio_Objects>, "Radio_Objects"},
    {30, NeedList::Own, 1, Has<Radio_Objects>, "Radio_Objects"},
    {31, NeedList::Own, 0, nullptr, nullptr},
    {31, NeedList::Own, 1, nullptr, nullptr},
    {35, NeedList::Own, 0, Has<Doors>, "Doors"},
    {37, NeedList::Own, 0, Has<Tr_Events>, "Tr_Events"},
    {37, NeedList::Own, 1, Has<AudioSource>, "AudioSource"},
    {37, NeedList::Own, 2, Has<Doors>, "Doors"},
    {37, NeedList::Own, 3, nullptr, nullptr},
    {37, NeedList::Own, 4, nullptr, nullptr},
    {50, NeedList::Own, 1, Has<Doors>, "Doors"},
    {51, NeedList::Own, 0, Has<SoundsAmbient>, "SoundsAmbient"},
    {51, NeedList::Own, 1, Has<Doors>, "Doors"},
    {52, NeedList::Own, 0, Has<AudioSource>, "AudioSource"},
    {52, NeedList::Own, 0, Has<SoundsAmbient>, "SoundsAmbient"},
    {52, NeedList::Own, 1, Has<Tr_Events>, "Tr_Events"},
    {53, NeedList::Own, 0, Has<AudioSource>, "AudioSource"},
    {53, NeedList::Own, 1, Has<Animator>, "Animator"},
    {53, NeedList::Own, 2, nullptr, nullptr},
    {54, NeedList::Own, 0, Has<Animator>, "Animator"},
    {54, NeedList::Own, 2, Has<Doors>, "Doors"},
    {54, NeedList::Own, 3, nullptr, nullptr},
    {55, NeedList::Own, 0, nullptr, nullptr},
    {60, NeedList::Own, 0, Has<Tr_Events>, "Tr_Events"},
    {60, NeedList::Own, 1, Has<AudioSource>, "AudioSource"},
    {64, NeedList::Own, 0, nullptr, nullptr},
    {66, NeedList::Own, 0, Has<AudioSource>, "AudioSource"},
    {66, NeedList::Own, 1, nullptr, nullptr},
    {71, NeedList::Own, 0, Has<Tr_Events>, "Tr_Events"},
    {71, NeedList::Own, 4, nullptr, nullptr},
};

// Read from each rule of src/story/Doors.cpp (kRules) and the helpers it
// calls: Own(i) and what Need<> asks of it.
constexpr ListNeed kDoors[] = {
    {0, NeedList::Own, 0, Has<Tr_Events>, "Tr_Events"},
    {0, NeedList::Own, 1, Has<Doors>, "Doors"},
    {0, NeedList::Own, 2, Has<AudioSource>, "AudioSource"},
    {0, NeedList::Own, 3, nullptr, nullptr},
    {8, NeedList::Own, 0, Has<Animator>, "Animator"},
    {9, NeedList::Own, 0, Has<Doors>, "Doors"},
    {10, NeedList::Own, 0, Has<Animator>, "Animator"},
    {11, NeedList::Own, 0, Has<Animator>, "Animator"},
    {12, NeedList::Own, 0, Has<Animator>, "Animator"},
    {13, NeedList::Own, 0, Has<Animator>, "Animator"},
    {14, NeedList::Own, 0, Has<Doors>, "Doors"},
    {15, NeedList::Own, 0, Has<Animator>, "Animator"},
    {16, NeedList::Own, 0, Has<Animator>, "Animator"},
    {18, NeedList::Own, 0, Has<Animator>, "Animator"},
    {19, NeedList::Own, 0, Has<Animator>, "Animator"},
    {20, NeedList::Own, 0, nullptr, nullptr},
    {21, NeedList::Own, 0, Has<Animator>, "Animator"},
    {22, NeedList::Own, 0, Has<Objects>, "Objects"},
    {25, NeedList::Own, 0, Has<Animator>, "Animator"},
    {26, NeedList::Own, 0, Has<Animator>, "Animator"},
    {31, NeedList::Own, 1, Has<CamDoorEvent>, "CamDoorEvent"},
    {31, NeedList::Own, 3, Has<AudioSource>, "AudioSource"},
    {35, NeedList::Own, 0, nullptr, nullptr},
    {38, NeedList::Own, 1, nullptr, nullptr},
};

}  // namespace

std::span<const ListNeed> TrEventNeeds() {
  return kTrEvents;
}

std::span<const ListNeed> DoorNeeds() {
  return kDoors;
}

}  // namespace zarn::tools

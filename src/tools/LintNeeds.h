#pragma once
// What the game's code needs of a scene: per catalogue id (or for every
// component of a kind, for the directors), the entries of a list the code
// reads, the component each must carry, the spawner templates and points,
// the clips and the text ids it uses. `zarn lint` checks every scene against
// these rows; code that starts reading another entry adds its row to the
// table of its catalogue (LintNeeds*.cpp).
#include <span>

namespace zarn {
class SceneObject;
}

namespace zarn::tools {

// Where the list of a need is. Written as the code reaches it:
//   "objects"                  a field of the component itself
//   "SME:Scene_Events.objects" a field of a component on the object tagged
//                              SME (looked for in the scene, then in the base)
//   "text:subtitles"           a text table of content/texts (index: the id)
//   ""                         the object itself (it must carry `component`)
inline constexpr const char* kOwn = "objects";
inline constexpr const char* kSelf = "";
inline constexpr const char* kIsland = "SME:Scene_Events.objects";
inline constexpr const char* kLab = "SME:Scene_Events_Lab.objects";
inline constexpr const char* kHouse = "SME:SEM2.objects";
inline constexpr const char* kEffects = "GM:SoundEffects.sounds";
inline constexpr const char* kSongs = "GM:Music.songs";
inline constexpr const char* kSubtitles = "text:subtitles";
inline constexpr const char* kNotifications = "text:notifications";

// A need on every component of the catalogue's kind, whatever its id.
inline constexpr int kEvery = -1000;
// The index of a need on a field that is one reference, not a list.
inline constexpr int kItself = -1;
// Every entry of the list, for code that goes over all of them.
inline constexpr int kEach = -2;

struct ListNeed {
  int id;
  const char* list;
  int index;
  // Whether the entry carries the component it must; null: any object.
  bool (*has)(const SceneObject&);
  const char* component;
  // The code fills the entry while the game runs; only the length counts.
  bool filledByCode = false;
};

struct Catalogue {
  const char* type;  // the component kind, as scene files name it
  const char* user;  // names the reader in a line: "event" gives "event 6"
  bool byId;         // rows are per `id`; false: every row holds for every one
  std::span<const ListNeed> needs;
};

// A scene the game loads only while another is loaded (an upper floor, a
// place below): its objects reach that one's directors by tag.
struct SceneHost {
  const char* scene;
  const char* host;
};
[[nodiscard]] std::span<const SceneHost> SceneHosts();

// Every catalogue the lint checks.
[[nodiscard]] std::span<const Catalogue> Catalogues();

// The tables, one per catalogue (LintNeeds*.cpp).
[[nodiscard]] std::span<const ListNeed> TrEventNeeds();
[[nodiscard]] std::span<const ListNeed> DoorNeeds();
[[nodiscard]] std::span<const ListNeed> ObjectNeeds();
[[nodiscard]] std::span<const ListNeed> IslandDirectorNeeds();
[[nodiscard]] std::span<const ListNeed> LabDirectorNeeds();
[[nodiscard]] std::span<const ListNeed> HouseDirectorNeeds();

}  // namespace zarn::tools

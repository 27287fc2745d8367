/*
 * Maps an objective's id and a language to its text. The id is the position in kObjectives, and
 * each entry carries both languages side by side, so the two cannot drift out of step by position.
 * Notifications asks NotificationText for the string and copies it into its text widget.
 */
#include "hud/NotificationTexts.h"

namespace zarn {

namespace {
// Holds plain pointers to string literals, so nothing here is owned or freed. Both must be given:
// a left-out one would be null, and a string_view cannot be built from a null pointer.
struct Objective {
  const char* eng;
  const char* esp;
};

// English of ids 2, 13 and 16, which have no text of their own.
constexpr const char* kFallbackEng = "Go back to the Communications Building.";

// New entries go at the end with kNotificationCount raised, since an insertion would shift the
// later ids. Ids 2, 13 and 16 share their English but keep separate Spanish, so a change to
// kFallbackEng reaches all three in English only.
constexpr Objective kObjectives[kNotificationCount] = {
    /* 0 */ {"Go to the Communications Building", "Ve hacia la cabina de comunicaciones."},
    /* 1 */ {"Activate the Communications Towers.", "Activa la Torre de Comunicaciones Uno."},
    /* 2 */ {kFallbackEng, "Vuelve a la cabina."},
    /* 3 */ {"Activate the Communications Tower #2.", "Activa la Torre de Comunicaciones Dos."},
    /* 4 */ {"Find the Key door on the old Warehouse.", "Dirigete hacia la Bodega."},
    /* 5 */ {"Go back and find the valve.", "Regresa a la torre y encuentra la Valvula."},
    /* 6 */ {"Go to the Warehouse.", "Regresa a la Bodega."},
    /* 7 */ {"Go to the Antenna.", "Dirigete a la Antena."},
    /* 8 */ {"Activate the Communications Tower #3", "Activa la Torre de Comunicaciones Tres."},
    /* 9 */ {"Turn on the electrical panels.", "Enciende los paneles electricos."},
    /* 10 */ {"Activate the Communications Tower #4", "Activa la Torre de Comunicaciones Cuatro."},
    /* 11 */
    {"Find the electrical panel wires in the buildings of Tower #4.",
     "Encuentra los cables del panel electrico en los edificios de la Torre #4."},
    /* 12 */ {"Use the wires in the electrical panel.", "Usa los cables del panel electrico."},
    /* 13 */ {kFallbackEng, "Regresa a la Cabina."},
    /* 14 */ {"Go to the Helipad.", "Ve al Helipuerto."},
    /* 15 */ {"Destroy the UFO and the Stalkers.", "Destruye al Zarn y los Stalkers."},
    /* 16 */ {kFallbackEng, "Dirigete a la Cabina."},
    /* 17 */ {"Go to the Dock.", "Dirigete al Muelle."},
    /* 18 */
    {"Help Sofia. Destroy the UFOs that are after her.",
     "Ayuda a Sofía. Destruye los ZARNS que la buscan."},
    /* 19 */ {"Destroy the next UFO.", "Destruye el siguiente ZARN."},
    /* 20 */ {"Find the communications room.", "Encuentra el cuarto de comunicaciones."},
    /* 21 */ {"Go to the basement and unlock the doors.", "Ve al sotano y desbloquea las puertas."},
    /* 22 */
    {"Find the six symbols in the building and record them with the camera.",
     "Encuentra los seis símbolos en el edificio y grabalos con la cámara."},
    /* 23 */
    {"Find the two symbols in the house and record them with the camera.",
     "Encuentra los dos símbolos en la casa y grabalos con la cámara."},
    /* 24 */
    {"Find the two symbols in the orphanage and record them with the camera.",
     "Encuentra los dos símbolos en el orfanato y grabalos con la cámara."},
};
}  // namespace

std::string_view NotificationText(int lang, int id) {
  // Ids 0 to 24 pass. The empty result for others is a view of length zero, not an error.
  if (id < 0 || id >= kNotificationCount) return {};
  // The view points at a literal, so it stays valid after the call.
  return lang == 0 ? kObjectives[id].eng : kObjectives[id].esp;
}

}  // namespace zarn

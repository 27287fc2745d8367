#include "menus/TitleTexts.h"

namespace zarn::title {

namespace {

constexpr std::string_view kCrLf = "\r\n";

struct Pair {
  std::string_view eng;
  std::string_view esp;
};

std::string_view Pick(const Pair& p, int lang) {
  return lang == 1 ? p.esp : p.eng;
}

constexpr Pair kWarning[2] = {
    {"WARNING! This game contains flashing lights and loud noises.",
     "ADVERTENCIA: Este juego contiene luces parpadeantes y sonidos fuertes."},
    {"Player discretion is advised.", "Se recomienda discreción por parte del jugador."},
};

// By index of buttonsTxt; 2 (controls) is left to the scene.
constexpr Pair kCaptions[7] = {
    {"Play", "Jugar"},
    {"Credits", "Creditos"},
    {"", ""},
    {"Exit", "Salir"},
    {"BACK", "VOLVER"},
    {"SKIP", "SEGUIR"},
    {"Settings", "Configuración"},
};

constexpr Pair kIntro[3] = {
    {"Isla Cuervo, off the southern coast.\r\n\r\n"
     "David, a radio engineer, comes back to the island's communications station after a week "
     "on the mainland. The four towers have gone silent, nobody answers the radio, and Sofia, "
     "the chief's daughter, was the last one to call for help.\r\n\r\n"
     "Bring the towers back up and find out what happened to the team.",
     "Isla Cuervo, frente a la costa sur.\r\n\r\n"
     "David, ingeniero de radio, vuelve a la estación de comunicaciones de la isla después de "
     "una semana en el continente. Las cuatro torres están en silencio, nadie responde la radio, "
     "y Sofía, la hija del jefe, fue la última en pedir ayuda.\r\n\r\n"
     "Vuelve a encender las torres y descubre qué le pasó al equipo."},
    {"Years before the island.\r\n\r\n"
     "Sofia is eleven and lives with her father in a house at the edge of the woods. At night "
     "she hears someone walking outside, and every morning there are marks in the garden that "
     "no animal could make.\r\n\r\n"
     "Tonight her father has not come home.",
     "Años antes de la isla.\r\n\r\n"
     "Sofía tiene once años y vive con su padre en una casa al borde del bosque. De noche oye a "
     "alguien caminar afuera, y cada mañana hay marcas en el jardín que ningún animal podría "
     "hacer.\r\n\r\n"
     "Esta noche su padre no ha vuelto a casa."},
    {"After the island.\r\n\r\n"
     "Sofia wakes up in a laboratory she does not know, with a video camera in her bag and ten "
     "symbols burned into her memory. They took her once and let her go. She knows they will "
     "come back for what she carries.\r\n\r\n"
     "Find the symbols before they find you.",
     "Después de la isla.\r\n\r\n"
     "Sofía despierta en un laboratorio que no conoce, con una cámara de video en su bolso y "
     "diez símbolos grabados en la memoria. La llevaron una vez y la dejaron ir. Sabe que "
     "volverán por lo que lleva.\r\n\r\n"
     "Encuentra los símbolos antes de que ellos te encuentren."},
};

constexpr Pair kCredits = {
    "ZARN\r\n\r\n"
    "Design, code and story\r\nThe Zarn team\r\n\r\n"
    "Music and sound\r\nThe Zarn team\r\n\r\n"
    "Thanks for playing.",
    "ZARN\r\n\r\n"
    "Diseño, programación e historia\r\nEl equipo de Zarn\r\n\r\n"
    "Música y sonido\r\nEl equipo de Zarn\r\n\r\n"
    "Gracias por jugar.",
};

struct ControlRow {
  std::string_view keys;
  std::string_view action;
};
constexpr ControlRow kControls[] = {
    {"W | UP", "FORWARD"},        {"S | DOWN", "BACKWARD"},  {"A | LEFT", "LEFT"},
    {"D | RIGHT", "RIGHT"},       {"E | A", "INTERACT"},     {"R | X", "RELOAD"},
    {"Q | B", "CANCEL"},          {"F | LB", "FLASHLIGHT"},  {"RIGHT CLICK | LT", "AIMING"},
    {"LEFT CLICK | RT", "SHOOT"}, {"SPACE BAR | Y", "JUMP"}, {"ESC | START", "PAUSE MENU"},
};

// One tab before each entry keeps both columns off the panel's edge.
template <class F>
std::string Column(F field) {
  std::string out;
  for (const auto& row : kControls) {
    if (!out.empty()) out += kCrLf;
    out += "\t";
    out += field(row);
  }
  return out;
}

}  // namespace

std::string WarningText(int lang) {
  // First sentence, a blank and a break, three lines of one blank, the second.
  std::string out(Pick(kWarning[0], lang));
  out += " ";
  out += kCrLf;
  for (int i = 0; i < 3; ++i) {
    out += " ";
    out += kCrLf;
  }
  out += Pick(kWarning[1], lang);
  return out;
}

std::string_view Caption(int lang, int index) {
  if (index < 0 || index >= 7) return {};
  return Pick(kCaptions[index], lang);
}

std::string_view IntroText(int lang, int chapter) {
  if (chapter < 0 || chapter > 2) return {};
  return Pick(kIntro[chapter], lang);
}

std::string_view CreditsText(int lang) {
  return Pick(kCredits, lang);
}

std::string ControlsKeys() {
  return Column([](const ControlRow& r) { return r.keys; });
}
std::string ControlsActions() {
  return Column([](const ControlRow& r) { return r.action; });
}

}  // namespace zarn::title

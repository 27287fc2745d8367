/*
 * Maps a subtitle's id and a language to its line. The id is the position in kLines, and an entry
 * holds the English and Spanish versions together. Lines used by more than one id are named
 * constants above the table, so they are written once per language. SubtitleText is the only
 * access from outside, because the rest is in an unnamed namespace; it checks both arguments
 * before it touches the table and hands back a view of the literal.
 */
#include "hud/SubtitleTexts.h"

namespace zarn {

namespace {
// A pair of pointers to string literals, which live as long as the program, so entries own nothing
// and copying one is cheap. Both pointers must be filled in: one left out would be null, and
// building a string_view from a null pointer is undefined.
struct Line {
  const char* eng;
  const char* esp;
};

// Ids 8 and 10 have no line of their own.
constexpr const char* kFallbackEng = "What happened here?";
// Ids 8 and 10 both point here, so an edit changes the two together. To give one of them its own
// line, replace the constant in its entry and leave this text for the other.
constexpr const char* kFallbackEsp = "¿Qué pasó aquí?";

// Ids 9 and 12 share one line.
constexpr const char* kLockedEng =
    "It's locked. Marcos kept the spare keys\r\nin the warehouse, maybe one is still there.";
// The two literals are joined by the compiler with nothing between them, so the CR LF at the end
// of the first is what breaks the line. The break is placed for the Spanish wording and need not
// fall at the same point as in the English, which breaks after "keys".
constexpr const char* kLockedEsp =
    "Está cerrada. Marcos guardaba las llaves de repuesto\r\n"
    "en la bodega, tal vez todavía quede alguna allí.";

// The position is the id, and callers hold ids as bare numbers: Notes asks for 2 after the reports
// are read. An insertion before that entry would make it show another line, so new lines go at the
// end. The entries run from 0 to 64, which calls for a kSubtitleCount of 65: a smaller count does
// not compile, and a larger one would leave entries with null pointers. Entries in square
// brackets, such as 5 and 6, are control prompts that name keys in the text itself, so a changed
// key has to be edited in both languages.
constexpr Line kLines[kSubtitleCount] = {
    /* 0 */ {
        "Sofia kept calling on the radio...\r\nbut with the towers down nobody could hear her.",
        "Sofía seguía llamando por la radio...\r\npero sin las torres nadie podía escucharla."},
    /* 1 */
    {"Where are Marcos and Elena? They should be here.",
     "¿Dónde están Marcos y Elena? Deberían estar aquí."},
    /* 2 */
    {"Sofia read these reports... she knew something was wrong.",
     "Sofía leyó estos reportes... sabía que algo andaba mal."},
    /* 3 */
    {"I should go back to the Communications Building and look for Sofia.",
     "Debería volver a la cabina de comunicaciones a buscar a Sofía."},
    /* 4 */
    {"I need a key to open it, i think i saw one on The Communications Building",
     "Necesito una llave para abrirla, en la cabina creo haber visto una."},
    /* 5 */ {"[Press TAB or RB to change weapon]", "[Presiona TAB o RB para cambiar de arma]"},
    /* 6 */
    {"[Press Shift or Left Stick (once) to run / walk]",
     "[Presiona Shift o la Palanca Izquierda una vez para correr/caminar]"},
    /* 7 */ {"I can access Tower #2 with this key.", "Llave de la segunda torre."},
    /* 8 */ {kFallbackEng, kFallbackEsp},
    /* 9 */ {kLockedEng, kLockedEsp},
    /* 10 */ {kFallbackEng, kFallbackEsp},
    /* 11 */ {"Tower #2 Key.", "La llave de la torre dos."},
    /* 12 */ {kLockedEng, kLockedEsp},
    /* 13 */
    {"I should go find the key in the Warehouse.", "Debería ir a buscar la llave en la bodega."},
    /* 14 */
    {"The valve is gone.\r\nIt must be somewhere in the building or at the tower.",
     "Falta la válvula, debe estar en el edificio o en la torre."},
    /* 15 */
    {"The antenna is bent... something tore it apart.",
     "La antena está doblada... algo la destrozó."},
    /* 16 */ {"Tower #3 Key.", "La llave de la torre tres."},
    /* 17 */
    {"Did I just see something moving out there?", "¿Acabo de ver algo moverse allá afuera?"},
    /* 18 */ {"There is no electrical power.", "No hay energía eléctrica."},
    /* 19 */
    {"These electrical panels must feed the tower.",
     "Estos paneles eléctricos deben alimentar la torre."},
    /* 20 */
    {"What on earth happened in this place?",
     "¿Qué demonios pasó en este lugar? Hay marcas de disparos por todas partes."},
    /* 21 */ {"Closed.", "Cerrada."},
    /* 22 */ {"Tower #4 Key.", "La llave de la torre cuatro."},
    /* 23 */ {"The panel wires are missing.", "Los cables del panel no están."},
    /* 24 */
    {"I have to return to the Communications Building\r\nand send a rescue message.",
     "Debo regresar a la cabina y enviar un mensaje de rescate."},
    /* 25 */
    {"These are Sofia's notes... she was here not long ago.",
     "Son las notas de Sofía... estuvo aquí hace poco."},
    /* 26 */ {"Footprints... they are not human.", "Huellas... no son humanas."},
    /* 27 */
    {"Burn marks on the ground, in a perfect circle.",
     "Marcas quemadas en el suelo, en un círculo perfecto."},
    /* 28 */
    {"This bracelet is Sofia's. She never took it off.",
     "Esta pulsera es de Sofía. Nunca se la quitaba."},
    /* 29 */
    {"Human... you should not have come to this island.",
     "Humano... no debiste venir a esta isla."},
    /* 30 */
    {"We have watched your kind since before your cities had names.",
     "Hemos observado a tu especie desde antes de que sus ciudades tuvieran nombre."},
    /* 31 */
    {"The girl carries what belongs to us. We will take her back.",
     "La chica lleva lo que nos pertenece. Vendremos por ella."},
    /* 32 */
    {"Your towers, your weapons, your calls for help... they mean nothing.",
     "Tus torres, tus armas, tus llamadas de auxilio... no significan nada."},
    /* 33 */
    {"Leave now, and you may still see another sunrise.",
     "Vete ahora, y quizá veas otro amanecer."},
    /* 34 */
    {"They are after Sofia... I have to find her first.",
     "Están buscando a Sofía... tengo que encontrarla primero."},
    /* 35 */
    {"Whatever took them, it happened near the helipad.",
     "Lo que sea que se los llevó, pasó cerca del helipuerto."},
    /* 36 */
    {"This is Sofia, can anyone hear me? Please answer.",
     "Habla Sofía, ¿alguien me escucha? Por favor respondan."},
    /* 37 */
    {"This is Sofia calling the team, the towers are failing.\r\n"
     "If anyone hears this, meet me at the dock.",
     "Sofía llamando al equipo, las torres están fallando.\r\n"
     "Si alguien escucha esto, encuéntrenme en el muelle."},
    /* 38 */
    {"...base, do you copy? We lost contact with the island...",
     "...base, ¿me copian? Perdimos contacto con la isla..."},
    /* 39 */
    {"...unknown aircraft over sector four, no transponder...",
     "...aeronave desconocida sobre el sector cuatro, sin transpondedor..."},
    /* 40 */
    {"...repeat, do not approach the lights in the sky...",
     "...repito, no se acerquen a las luces en el cielo..."},
    /* 41 */
    {"...team two is not responding, send the helicopter...",
     "...el equipo dos no responde, envíen el helicóptero..."},
    /* 42 */
    {"...the signal is coming from under the warehouse...",
     "...la señal viene de debajo de la bodega..."},
    /* 43 */
    {"...if you can hear this, get off the island now...",
     "...si pueden oír esto, salgan de la isla ya..."},
    /* 44 */
    {"I found the reports in the chief's office.", "Encontré los reportes en la oficina del jefe."},
    /* 45 */
    {"The project was never about communications.", "El proyecto nunca fue de comunicaciones."},
    /* 46 */
    {"They built the towers to send a signal... to them.",
     "Construyeron las torres para enviar una señal... a ellos."},
    /* 47 */ {"And they answered.", "Y respondieron."},
    /* 48 */
    {"They came for an old processor, something they lost long ago.",
     "Vinieron por un viejo procesador, algo que perdieron hace mucho."},
    /* 49 */
    {"The chief knew where it was. He hid it from them.",
     "El jefe sabía dónde estaba. Se lo escondió."},
    /* 50 */ {"Now they think I have it.", "Ahora creen que yo lo tengo."},
    /* 51 */
    {"At night I can hear them among the trees.", "Por las noches puedo oírlos entre los árboles."},
    /* 52 */
    {"If someone finds this... don't trust the lights.",
     "Si alguien encuentra esto... no confíen en las luces."},
    /* 53 */
    {"That must be the processor Sofia was looking for.",
     "Ese debe ser el procesador que Sofía buscaba."},
    /* 54 */ {"Tower #2 second Key.", "La segunda llave de la torre dos."},
    /* 55 */ {"Tower #1 Key.", "La llave de la torre uno."},
    /* 56 */
    {"[Press White Camera Icon to equip the camera] \r\n"
     "[Press Red Camera Icon to record a symbol] \r\n",
     "[Presiona el Icono de Camara Blanco para equipar la camara] \r\n"
     "[Presiona el Icono de Camara Rojo para grabar un símbolo] \r\n"},
    /* 57 */
    {"[Press White Camera Icon to equip the camera] \r\n"
     "[Equip the camera to use his flashlight]",
     "[Presiona el icono de Camara blanco la cámara] \r\n"
     "[Equipa la cámara para usar su lámpara]"},
    /* 58 */ {"Basement key.", "La llave del sotano."},
    /* 59 */ {"I need a keycard.", "Necesito una tarjeta para abrirla."},
    /* 60 */
    {"Is the radio from the Communications Office.",
     "Es la radio de la oficina de comunicaciones."},
    /* 61 */ {"I can use this on the basement pipe.", "Puedo usar esto en la tubería del sótano."},
    /* 62 */
    {"I can remove the vent from the second classroom with this screwdriver.",
     "Quizá con este desarmador pueda quitar el ventilador del segundo salón de clases."},
    /* 63 */ {"The knob is missing.", "No tiene perilla."},
    /* 64 */
    {"[To record a symbol stay close on one and focus on the center of the camera,   \r\n"
     "press Red Camera icon and wait until it is destroyed]",
     "[Para grabar un símbolo acercate a él y enfócalo en el centro de la  \r\n"
     "cámara, presiona el Icono de Camara Roja y espera a que se destruya]"},
};
}  // namespace

// The result refers to the literal and is not a copy, so it can be kept without a lifetime
// concern, and the caller must not try to change it. An empty view means the id or the language
// was out of range.
std::string_view SubtitleText(int lang, int id) {
  // The language is checked on both sides here, unlike in NotificationText and NoteTextFor, where
  // any value but 0 means Spanish. With language 2 and id 5 this returns an empty view, while
  // those two return their Spanish text. The id is rejected from kSubtitleCount upwards, as the
  // last valid index is one less.
  if (id < 0 || id >= kSubtitleCount || lang < 0 || lang > 1) return {};
  // After the check above the language can only be 0 or 1, so the second branch means exactly 1.
  // The conversion from pointer to view measures the text up to its terminating zero, which is why
  // the chosen pointer must not be null.
  return lang == 0 ? kLines[id].eng : kLines[id].esp;
}

}  // namespace zarn

#include "hud/NoteTexts.h"

namespace zarn {

namespace {

// Line breaks are CR LF, as everywhere in the game's texts.
constexpr NoteText kEng[kNoteCount] = {
    /* 0 */ {"Report: Dr. Ernesto Vidal", "March 3",
             "To the board of the Isla Cuervo project.\r\n\r\n"
             "Over the last weeks the project chief, Dr. Vidal, has changed. He sleeps in his "
             "office, he has had the windows of the Communications Building painted black and he "
             "spends the nights alone in the tower rooms with the radios on.\r\n"
             "Yesterday he ordered the night shift off the island without telling anyone why. "
             "When I asked him, he said that \"they do not like to be watched\".\r\n\r\n"
             "I ask the board to send someone to relieve him before somebody gets hurt.\r\n\r\n"
             "Marcos Rivas, head engineer"},
    /* 1 */
    {"Report: the second purpose", "March 11",
     "Confidential.\r\n\r\n"
     "The four towers were not built to link the island with the mainland. Their real "
     "antennas point at the sky, and every night at 03:00 they send the same signal "
     "upward for eleven minutes.\r\n"
     "The relay logs show answers. Short, regular, and from no satellite we know.\r\n\r\n"
     "The communications contract was only the cover for this. The money came from a "
     "foundation that also runs an orphanage on the mainland. I could not find out "
     "anything else about it.\r\n\r\n"
     "Elena Prado, systems"},
    /* 2 */
    {"Intercepted message", "March 14",
     "...decoded from the night answer, as far as the key allows:\r\n\r\n"
     "\"THE CORE WAS LEFT WITH YOU LONG AGO. IT IS OURS. IT STILL SPEAKS TO US. "
     "WE HEAR IT ON THIS ISLAND. RETURN IT AND WE WILL LEAVE.\"\r\n\r\n"
     "The \"core\" must be an old processor, something very old, hidden by people who "
     "knew what it was. Dr. Vidal smiled when I read it to him. I think he knows where "
     "it is.\r\n\r\n"
     "E. P."},
    /* 3 */
    {"Maintenance: tower power panels", "February 27",
     "Reminder for the maintenance crew.\r\n\r\n"
     "The tower is fed by four power panels with one handle each, numbered 0 to 3 "
     "on their plates. They must be switched on in this order, or the breaker trips and "
     "every handle drops back:\r\n\r\n"
     "    first 3, then 1, then 2, and 0 last.\r\n\r\n"
     "If a handle drops back, wait for all of them to reset and start again from 3.\r\n\r\n"
     "Marcos"},
    /* 4 */
    {"Notice to all staff", "January 9",
     "Mobile phones do not work anywhere on the island, and they will not. The nearest "
     "mainland mast is out of reach, and the towers jam every civilian band while they "
     "transmit.\r\n"
     "All calls go through the radio cabin of the Communications Building. If the towers "
     "are down, the island has no contact with anyone.\r\n\r\n"
     "Administration"},
    /* 5 */
    {"Notes on an old exchange", "undated",
     "Every old story of this coast says the same: lights over the sea, people taken and "
     "brought back with gifts, tools nobody could make, and always something given in "
     "return.\r\n"
     "The fishermen's records of 1911, the navy report of 1958, the photographs of "
     "1976. Each time a trade, each time a promise.\r\n"
     "The last promise was broken. They gave us the core to keep, and we hid it from them "
     "instead.\r\n\r\n"
     "Dr. E. Vidal"},
    /* 6 */
    {"How to power Tower #3", "March 2",
     "Tower #3 has no power of its own. The control panel beside it holds three rows of "
     "four symbols; every push turns a symbol one eighth of a circle. Set each row, from "
     "the upright position, and press its button to lock it:\r\n\r\n"
     "    row 1:  3, 6, 5 and 1 turns  (135, 270, 225, 45 degrees)\r\n"
     "    row 2:  4, 2, 3 and 5 turns  (180, 90, 135, 225 degrees)\r\n"
     "    row 3:  5, 3, 2 and 5 turns  (225, 135, 90, 225 degrees)\r\n\r\n"
     "A wrong row drops its symbols back upright. When the three rows are locked, pull "
     "the big red button and the tower comes up.\r\n\r\n"
     "Marcos"},
    /* 7 */
    {"Teacher's notes: Tomás", "September 4",
     "Tomás has not spoken since he arrived. He draws the same figures again and again, "
     "on paper, on the walls, in the dust of the windows. The other children are afraid "
     "of him.\r\n"
     "The directors asked me to keep his drawings and give them to nobody. They took the "
     "first ones away in a sealed envelope.\r\n\r\n"
     "Miss Laura"},
    /* 8 */
    {"Teacher's notes: the camera", "September 19",
     "The figures Tomás draws are real. I have found them painted where he has never "
     "been, and they can only be seen through the old video camera of the music room: "
     "to the eye the walls are clean.\r\n"
     "Standing close to a figure and keeping it in the centre of the camera records it. "
     "I have started to record them all before someone paints over them.\r\n\r\n"
     "Miss Laura"},
    /* 9 */
    {"Teacher's notes: ten symbols", "October 2",
     "There are ten symbols, Tomás drew them for me in order:\r\n"
     "six in this building, two in the directors' house, two in the orphanage itself.\r\n"
     "When he finished the tenth he spoke for the first time: \"Now they can find it.\"\r\n"
     "I am taking the camera with me. If anything happens to me, look for it in the "
     "second classroom.\r\n\r\n"
     "Miss Laura"},
    /* 10 */
    {"Report: San Telmo Orphanage (1/3)", "November 20",
     "Inquiry into the San Telmo Orphanage.\r\n\r\n"
     "The orphanage is owned by the same foundation that paid for the Isla Cuervo "
     "towers. It has had forty-one children in twelve years; only nine were ever "
     "adopted, and we found no papers for the others after they turned twelve."},
    /* 11 */
    {"Report: San Telmo Orphanage (2/3)", "November 22",
     "The directors are not educators. Both held posts in the same research programme "
     "as Dr. Vidal before the foundation was created.\r\n"
     "The basement of the directors' house holds a laboratory, not a storeroom. Its "
     "doors are locked with keycards that nobody on the staff has seen."},
    /* 12 */
    {"Report: San Telmo Orphanage (3/3)", "November 25",
     "Conclusion.\r\n\r\n"
     "The orphanage is a front. The foundation chose children who draw the symbols, "
     "and studied them to find what the symbols point to. We believe they found it: "
     "an old processor, kept under the laboratory.\r\n"
     "This report must not reach the foundation.\r\n\r\n"
     "Inspector R. Salas"},
};

// The order must match kEng, or a document would change when the language does. Extra entries
// beyond kNoteCount fail to compile, but missing ones only leave empty texts at the end. New
// documents belong at the end, with the count raised: inserting one at 0 would move the two
// reports to ids 1 and 2, while Notes::CheckNoteSubtitle still tests for 0 and 1. Figures have to
// agree across languages too: document 3 gives the handle order 3, 1, 2, 0, and in document 6 a
// turn is 45 degrees, so 6 turns are written as 270.
constexpr NoteText kEsp[kNoteCount] = {
    /* 0 */ {"Informe: Dr. Ernesto Vidal", "3 de marzo",
             "A la junta del proyecto Isla Cuervo.\r\n\r\n"
             "En las últimas semanas el jefe del proyecto, el Dr. Vidal, ha cambiado. Duerme en "
             "su oficina, mandó pintar de negro las ventanas de la cabina de comunicaciones y "
             "pasa las noches solo en las salas de las torres con las radios encendidas.\r\n"
             "Ayer ordenó sacar de la isla al turno de noche sin explicar a nadie por qué. "
             "Cuando le pregunté, dijo que \"no les gusta que los miren\".\r\n\r\n"
             "Pido a la junta que envíe a alguien a relevarlo antes de que alguien salga "
             "herido.\r\n\r\n"
             "Marcos Rivas, ingeniero jefe"},
    /* 1 */
    {"Informe: el segundo propósito", "11 de marzo",
     "Confidencial.\r\n\r\n"
     "Las cuatro torres no se construyeron para comunicar la isla con el continente. Sus "
     "antenas reales apuntan al cielo, y cada noche a las 03:00 envían la misma señal "
     "hacia arriba durante once minutos.\r\n"
     "Los registros del repetidor muestran respuestas. Cortas, regulares, y de ningún "
     "satélite que conozcamos.\r\n\r\n"
     "El contrato de comunicaciones era solo la fachada. El dinero venía de una "
     "fundación que también mantiene un orfanato en el continente. No pude averiguar "
     "nada más.\r\n\r\n"
     "Elena Prado, sistemas"},
    /* 2 */
    {"Mensaje interceptado", "14 de marzo",
     "...descifrado de la respuesta nocturna, hasta donde la clave lo permite:\r\n\r\n"
     "\"EL NÚCLEO QUEDÓ CON USTEDES HACE MUCHO. ES NUESTRO. TODAVÍA NOS HABLA. LO "
     "OÍMOS EN ESTA ISLA. DEVUÉLVANLO Y NOS IREMOS.\"\r\n\r\n"
     "El \"núcleo\" debe ser un procesador antiguo, algo muy viejo, escondido por gente "
     "que sabía lo que era. El Dr. Vidal sonrió cuando se lo leí. Creo que sabe dónde "
     "está.\r\n\r\n"
     "E. P."},
    /* 3 */
    {"Mantenimiento: paneles de energía de la torre", "27 de febrero",
     "Recordatorio para el equipo de mantenimiento.\r\n\r\n"
     "La torre se alimenta de cuatro paneles de energía con una palanca cada uno, "
     "numerados del 0 al 3 en sus placas. Deben encenderse en este orden, o el "
     "interruptor salta y todas las palancas vuelven atrás:\r\n\r\n"
     "    primero la 3, luego la 1, luego la 2, y la 0 al final.\r\n\r\n"
     "Si una palanca vuelve atrás, espera a que todas se reinicien y empieza otra vez "
     "por la 3.\r\n\r\n"
     "Marcos"},
    /* 4 */
    {"Aviso a todo el personal", "9 de enero",
     "Los teléfonos móviles no funcionan en ninguna parte de la isla, y no van a "
     "funcionar. La antena más cercana del continente está fuera de alcance, y las torres "
     "bloquean todas las bandas civiles mientras transmiten.\r\n"
     "Todas las llamadas pasan por la cabina de radio del edificio de comunicaciones. Si "
     "las torres caen, la isla no tiene contacto con nadie.\r\n\r\n"
     "Administración"},
    /* 5 */
    {"Notas sobre un antiguo intercambio", "sin fecha",
     "Todas las historias antiguas de esta costa dicen lo mismo: luces sobre el mar, "
     "gente que se llevan y devuelven con regalos, herramientas que nadie sabría hacer, y "
     "siempre algo entregado a cambio.\r\n"
     "Los registros de los pescadores de 1911, el informe de la armada de 1958, las "
     "fotografías de 1976. Cada vez un trato, cada vez una promesa.\r\n"
     "La última promesa se rompió. Nos dieron el núcleo para guardarlo, y en cambio se "
     "lo escondimos.\r\n\r\n"
     "Dr. E. Vidal"},
    /* 6 */
    {"Cómo encender la Torre #3", "2 de marzo",
     "La Torre #3 no tiene energía propia. El panel de control a su lado tiene tres filas "
     "de cuatro símbolos; cada pulsación gira un símbolo un octavo de vuelta. Ajusta cada "
     "fila, desde la posición vertical, y pulsa su botón para fijarla:\r\n\r\n"
     "    fila 1:  3, 6, 5 y 1 giros  (135, 270, 225, 45 grados)\r\n"
     "    fila 2:  4, 2, 3 y 5 giros  (180, 90, 135, 225 grados)\r\n"
     "    fila 3:  5, 3, 2 y 5 giros  (225, 135, 90, 225 grados)\r\n\r\n"
     "Una fila equivocada devuelve sus símbolos a la vertical. Cuando las tres filas "
     "estén fijas, tira del gran botón rojo y la torre se enciende.\r\n\r\n"
     "Marcos"},
    /* 7 */
    {"Notas de la maestra: Tomás", "4 de septiembre",
     "Tomás no ha hablado desde que llegó. Dibuja las mismas figuras una y otra vez, en "
     "papel, en las paredes, en el polvo de las ventanas. Los otros niños le tienen "
     "miedo.\r\n"
     "Los directores me pidieron que guarde sus dibujos y no se los dé a nadie. Se "
     "llevaron los primeros en un sobre sellado.\r\n\r\n"
     "Srta. Laura"},
    /* 8 */
    {"Notas de la maestra: la cámara", "19 de septiembre",
     "Las figuras que dibuja Tomás son reales. Las he encontrado pintadas donde él nunca "
     "ha estado, y solo se ven a través de la vieja cámara de video de la sala de música: "
     "a simple vista las paredes están limpias.\r\n"
     "Acercarse a una figura y mantenerla en el centro de la cámara la graba. Empecé a "
     "grabarlas todas antes de que alguien las cubra con pintura.\r\n\r\n"
     "Srta. Laura"},
    /* 9 */
    {"Notas de la maestra: diez símbolos", "2 de octubre",
     "Son diez símbolos, Tomás me los dibujó en orden:\r\n"
     "seis en este edificio, dos en la casa de los directores, dos en el orfanato.\r\n"
     "Cuando terminó el décimo habló por primera vez: \"Ahora pueden encontrarlo.\"\r\n"
     "Me llevo la cámara. Si me pasa algo, búsquenla en el segundo salón.\r\n\r\n"
     "Srta. Laura"},
    /* 10 */
    {"Informe: Orfanato San Telmo (1/3)", "20 de noviembre",
     "Investigación sobre el Orfanato San Telmo.\r\n\r\n"
     "El orfanato pertenece a la misma fundación que pagó las torres de Isla Cuervo. "
     "Ha tenido cuarenta y un niños en doce años; solo nueve fueron adoptados, y no "
     "encontramos papeles de los demás después de cumplir doce años."},
    /* 11 */
    {"Informe: Orfanato San Telmo (2/3)", "22 de noviembre",
     "Los directores no son educadores. Ambos ocuparon puestos en el mismo programa de "
     "investigación que el Dr. Vidal antes de que se creara la fundación.\r\n"
     "El sótano de la casa de los directores guarda un laboratorio, no un depósito. "
     "Sus puertas se cierran con tarjetas que nadie del personal ha visto."},
    /* 12 */
    {"Informe: Orfanato San Telmo (3/3)", "25 de noviembre",
     "Conclusión.\r\n\r\n"
     "El orfanato es una fachada. La fundación elegía a niños que dibujan los "
     "símbolos, y los estudiaba para encontrar lo que los símbolos señalan. Creemos que "
     "lo encontraron: un procesador antiguo, guardado bajo el laboratorio.\r\n"
     "Este informe no debe llegar a la fundación.\r\n\r\n"
     "Inspector R. Salas"},
};

}  // namespace

// The caller gets a pointer into a table with static lifetime, so it stays valid while the program
// runs and must not be deleted. Null means only that the id is outside the table;
// Notes::SetTextNote tests for it and then leaves its three text widgets as they are. For example,
// language 0 with id 3 gives the English maintenance reminder, language 1 with id 3 the Spanish
// one, and id 13 gives null in either language.
const NoteText* NoteTextFor(int lang, int id) {
  // Both bounds are needed because the id is a signed number that comes from a scene field
  // (NoteObject::id) by way of Notes. With a count of 13, id 12 is the last one accepted; 13 and
  // -1 are turned away before they can index past either end of the array.
  if (id < 0 || id >= kNoteCount) return nullptr;
  // The test is against 0 and not against 1, so an unexpected language such as 2 or -1 still gives
  // a readable document, in Spanish. SubtitleText is stricter and returns an empty text for such a
  // value. The address of the entry is returned, so the three strings are not copied here.
  return lang != 0 ? &kEsp[id] : &kEng[id];
}

}  // namespace zarn

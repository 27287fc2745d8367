// Anchors the game library while it has no components of its own.
namespace zarn { int game_anchor = 0; }

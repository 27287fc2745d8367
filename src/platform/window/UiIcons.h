#pragma once
// Graybox icons for the on-screen buttons, drawn from ImGui's shapes. The
// game ships no pictures, and a bare square tells a player nothing, so a UI
// image whose sprite names one of these ("icon_pause", "icon_use"...) is
// painted as a round button with the icon on it; a marker ("mark_...") is
// its shape alone, in the image's colour.
#include <span>
#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace zarn::window {

// Every icon the painter draws, by sprite name.
[[nodiscard]] std::span<const std::string_view> UiIconNames();
[[nodiscard]] bool IsUiIcon(std::string_view sprite);
[[nodiscard]] bool IsUiMarker(std::string_view sprite);

// Draws the icon centred on `centre` inside a square of side `size`, in
// `ink`; `face` is the button's own colour, for the parts cut out of the
// icon (a camera's lens). False, drawing nothing, for an unknown name.
bool DrawUiIcon(ImDrawList& list, std::string_view sprite, const ImVec2& centre, float size,
                unsigned ink, unsigned face);

}  // namespace zarn::window

#pragma once
// A top-down picture of a scene: its graybox (static colliders and renderers
// seen from above, coloured by material, the ground by height), the player's
// route, the trigger volumes entered, deaths and enemy paths, with a legend
// and a scale bar. Written as a PNG.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace zarn::map {

// Ground-plane points: x east, z north (the world's x and z).
struct Point {
  float x = 0, z = 0;
};

struct Shape {
  std::vector<Point> outline;  // a closed polygon
  Color color;
  float top = 0;  // world height of its top: higher shapes are drawn later
};

struct Mark {
  Point at;
  std::string label;
};

struct Path {
  std::string label;
  std::vector<Point> points;
};

struct Picture {
  std::string title;
  std::vector<Shape> ground;  // terrain triangles, drawn first
  std::vector<Shape> shapes;
  std::vector<Point> route;
  std::vector<Mark> triggers;
  std::vector<Mark> deaths;
  std::vector<Path> enemies;
};

// Writes `picture` as a PNG about `width` pixels wide, framed on the route
// and what it passed (the whole scene when there is no route). Throws
// std::runtime_error naming the file when it cannot be written.
void Draw(const Picture& picture, const std::filesystem::path& file, int width = 1600);

}  // namespace zarn::map

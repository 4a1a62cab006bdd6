#pragma once

#include "graph/plotter.h"

#include <optional>
#include <string>
#include <string_view>

class QImage;

namespace nuvra::graph::ui {

enum class PlotFormat { Png, Svg };

// The format a file name asks for by its extension, in any case (".png", ".SVG").
std::optional<PlotFormat> plotFormatOf(std::string_view path);

// The canvas with the legend of the slots in use below it.
QImage plotImage(const Plotter& plotter);

// The canvas and its legend as the bytes of a PNG or an SVG picture; nothing when the picture
// cannot be encoded.
std::optional<std::string> plotFileContent(const Plotter& plotter, PlotFormat format);

} // namespace nuvra::graph::ui

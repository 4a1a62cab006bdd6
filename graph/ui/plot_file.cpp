/*
 * Turns a plotter's picture into a PNG image or an SVG document, picking the format from a path's
 * extension. The canvas is painted as it is in the window, and when legendHeight is above zero,
 * the legend of the used slots is painted in a strip below it.
 */
#include "graph/ui/plot_file.h"

#include "graph/ui/canvas_painter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>

namespace nuvra::graph::ui {

namespace {

void paintPlot(QPainter& painter, const Plotter& plotter)
{
    const CanvasSize canvas = plotter.canvas();
    paintCanvas(painter, plotter);
    const int legend = legendHeight(plotter);
    if (legend > 0)
        paintLegend(painter, plotter, QRectF(0, canvas.height, canvas.width, legend));
}

// A name that is more than the extension and ends in it, in any case.
bool hasExtension(std::string_view path, std::string_view extension)
{
    if (path.size() <= extension.size())
        return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    return std::ranges::equal(tail, extension, [](char a, char b) {
        // Only the path's characters are lowered, so extension must be given in lower case.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::optional<PlotFormat> plotFormatOf(std::string_view path)
{
    if (hasExtension(path, ".png"))
        return PlotFormat::Png;
    if (hasExtension(path, ".svg"))
        return PlotFormat::Svg;
    return std::nullopt;
}

QImage plotImage(const Plotter& plotter)
{
    const CanvasSize canvas = plotter.canvas();
    QImage image(canvas.width, canvas.height + legendHeight(plotter), QImage::Format_RGB32);
    // Filled white first because RGB32 pixels start out undefined.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPlot(painter, plotter);
    return image;
}

std::optional<std::string> plotFileContent(const Plotter& plotter, PlotFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The encoders write into bytes through this buffer.
    buffer.open(QIODevice::WriteOnly);
    if (format == PlotFormat::Png) {
        if (!plotImage(plotter).save(&buffer, "PNG"))
            return std::nullopt;
    } else {
        const CanvasSize canvas = plotter.canvas();
        const QSize size(canvas.width, canvas.height + legendHeight(plotter));
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // The view box matches the size, so one SVG unit is one canvas pixel.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("Graph"));
        QPainter painter(&svg);
        paintPlot(painter, plotter);
        // end() finishes the document, and a failure returns nothing.
        if (!painter.end())
            return std::nullopt;
    }
    // Copied with an explicit length, so zero bytes inside the PNG data are kept.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace nuvra::graph::ui

#pragma once

#include <QFlags>

#include <optional>

#include "platform/report/Justify.h"

namespace qel::report {

enum class BoxLine : quint8 { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };
Q_DECLARE_FLAGS(BoxLines, BoxLine)
Q_DECLARE_OPERATORS_FOR_FLAGS(BoxLines)

// A tab stop is a cell of the current line: a left edge and a width. Without a position it
// starts where the previous stop ends. Text is inset from the cell's edges by `margin`.
struct TabStop {
    std::optional<double> position;  // inches from the report origin
    double width = 1.0;
    Justify justify = Justify::Left;
    BoxLines box = BoxLine::None;
    int shade = 0;  // percent, 0 none .. 100 black
    double margin = 0.0;

    static TabStop at(double position, double width, Justify justify = Justify::Left)
    {
        TabStop stop;
        stop.position = position;
        stop.width = width;
        stop.justify = justify;
        return stop;
    }
    static TabStop following(double width, Justify justify = Justify::Left)
    {
        TabStop stop;
        stop.width = width;
        stop.justify = justify;
        return stop;
    }
    TabStop& withBox(BoxLines lines) { box = lines; return *this; }
    TabStop& withShade(int percent) { shade = percent; return *this; }
    TabStop& withMargin(double inches) { margin = inches; return *this; }
};

} // namespace qel::report

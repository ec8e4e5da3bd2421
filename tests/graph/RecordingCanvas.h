#pragma once
// A canvas that logs every call with its arguments, for tests of the renderer. Its font metrics are
// made up but scale with the font height: a character is 7/13 of it wide, a cell 15/13 of it high
// (7 and 15 pixels at the base height 13).
#include "graph/Canvas.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pendrava {

inline void PrintTo(const CanvasPoint& point, std::ostream* os) { *os << "(" << point.X << "," << point.Y << ")"; }

class RecordingCanvas : public Canvas {
public:
    std::vector<std::string> log;
    std::vector<std::vector<CanvasPoint>> polylines;
    // The settings as the calls left them.
    CanvasColor brush = clWhite;
    std::int32_t penWidth = 1;
    CanvasColor penColor = clBlack;
    std::vector<std::int32_t> penDash;
    // The pen of each polyline as it was drawn.
    struct Pen {
        CanvasColor color;
        std::vector<std::int32_t> dash;
        std::int32_t width;
        bool operator==(const Pen&) const = default;
    };
    std::vector<Pen> polylinePens;
    std::string fontName;
    std::int32_t fontHeight = 13;
    // A call whose log entry starts with this text is logged and then throws, as a failing device would.
    std::string failOn;

    void FillRect(const CanvasRect& r) override
    {
        Record("FillRect(" + Join({r.Left, r.Top, r.Right, r.Bottom}) + ")");
    }
    void MoveTo(std::int32_t x, std::int32_t y) override { Record("MoveTo(" + Join({x, y}) + ")"); }
    void LineTo(std::int32_t x, std::int32_t y) override { Record("LineTo(" + Join({x, y}) + ")"); }
    void Polygon(std::span<const CanvasPoint> points) override
    {
        std::string entry = "Polygon(";
        for (std::size_t i = 0; i < points.size(); ++i)
            entry += (i ? " " : "") + Join({points[i].X, points[i].Y});
        Record(entry + ")");
    }
    void Polyline(std::span<const CanvasPoint> points) override
    {
        polylines.emplace_back(points.begin(), points.end());
        polylinePens.push_back({penColor, penDash, penWidth});
        Record("Polyline(" + std::to_string(points.size()) + ")");
    }
    void TextOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        Record("TextOut(" + Join({x, y}) + "," + std::string(text) + ")");
    }
    std::int32_t TextWidth(std::string_view text) override
    {
        Record("TextWidth(" + std::string(text) + ")");
        return static_cast<std::int32_t>(7 * static_cast<std::int64_t>(text.size()) * fontHeight / 13);
    }
    std::int32_t TextHeight(std::string_view text) override
    {
        Record("TextHeight(" + std::string(text) + ")");
        return fontHeight * 15 / 13;
    }
    void SetBrushColor(CanvasColor color) override
    {
        brush = color;
        Record("Brush(" + Hex(color) + ")");
    }
    void SetPenWidth(std::int32_t width) override
    {
        penWidth = width;
        Record("PenWidth(" + std::to_string(width) + ")");
    }
    void SetPenColor(CanvasColor color) override
    {
        penColor = color;
        Record("PenColor(" + Hex(color) + ")");
    }
    void SetPenDash(std::span<const std::int32_t> pattern) override
    {
        penDash.assign(pattern.begin(), pattern.end());
        std::string entry = "PenDash(";
        for (std::size_t i = 0; i < pattern.size(); ++i)
            entry += (i ? "," : "") + std::to_string(pattern[i]);
        Record(entry + ")");
    }
    void SetFontName(std::string_view name) override
    {
        fontName = name;
        Record("FontName(" + fontName + ")");
    }
    void SetFontHeight(std::int32_t height) override
    {
        fontHeight = height;
        Record("FontHeight(" + std::to_string(height) + ")");
    }

private:
    static std::string Hex(CanvasColor color)
    {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", color.Red, color.Green, color.Blue);
        return hex;
    }
    static std::string Join(std::initializer_list<std::int32_t> values)
    {
        std::string text;
        for (std::int32_t v : values)
            text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
    void Record(std::string entry)
    {
        log.push_back(std::move(entry));
        if (!failOn.empty() && log.back().rfind(failOn, 0) == 0)
            throw std::runtime_error("device failure");
    }
};

} // namespace pendrava

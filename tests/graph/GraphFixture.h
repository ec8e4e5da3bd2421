#pragma once
// Process-wide state for graph tests: a clean Solution, default parameters, a 500 x 400 plot, the
// point as separator, a recording sound sink and a recording cursor handler (so no events are processed).
#include "graph/Cursors.h"
#include "graph/PlotGeometry.h"
#include "graph/Renderer.h"
#include "platform/Locale.h"
#include "platform/RecordingSound.h"
#include "simulation/Oscillator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace pendrava {

class GraphFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSolution();
        SetDefaultParameters();
        PlotGeometry = ComputePlotGeometry(500, 400);
        DecimalSeparator = '.';
        BaseFontHeight = 13;
        previousHandler_ = SetCursorHandler([this](TCursor shape) {
            cursors.push_back(shape);
            if (onCursor)
                onCursor(shape);
        });
    }

    void TearDown() override
    {
        SetCursorHandler(std::move(previousHandler_));
        PlotGeometry = {};
        DecimalSeparator = '.';
        BaseFontHeight = 13;
    }

    static void ClearSolution()
    {
        std::fill(std::begin(Solution.x), std::end(Solution.x), 0.0);
        Solution.StepCount = 0;
        Solution.xMax = 0;
        Solution.v = 0;
        Solution.a = 0;
    }

    // Samples s[0..] as given, StepCount N and xMax the largest magnitude among them.
    static void SetSolution(std::initializer_list<double> samples, std::int32_t stepCount)
    {
        std::copy(samples.begin(), samples.end(), Solution.x);
        Solution.StepCount = stepCount;
        Solution.xMax = 0;
        for (double s : samples)
            Solution.xMax = std::max(Solution.xMax, std::abs(s));
    }

    RecordingSoundSink sound;
    std::vector<TCursor> cursors;
    std::function<void(TCursor)> onCursor;

private:
    CursorHandler previousHandler_;
};

} // namespace pendrava

#pragma once
// The views' tests: runs made by the integrator as the window makes them, kept runs beside them, and
// the velocities and energies of the current run forgotten before and after each test.
#include "GraphFixture.h"
#include "RecordingCanvas.h"
#include "graph/Comparison.h"
#include "graph/Views.h"
#include "simulation/Integrator.h"
#include "simulation/Motion.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace pendrava {

inline constexpr GraphView AllViews[] = {GraphView::Elongation, GraphView::Velocity, GraphView::Phase,
                                         GraphView::Energy};

class ViewsFixture : public GraphFixture {
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        std::fill(std::begin(SolutionVelocity), std::end(SolutionVelocity), 0.0);
        ForgetCurrentEnergy();
    }
    void TearDown() override
    {
        std::fill(std::begin(SolutionVelocity), std::end(SolutionVelocity), 0.0);
        ForgetCurrentEnergy();
        GraphFixture::TearDown();
    }

    // A run of the integrator, as the window makes one.
    static void Integrate(double x0, double v0, std::int32_t steps = 1000, double tMax = 10.0)
    {
        OscillatorParameters.x0 = x0;
        OscillatorParameters.v0 = v0;
        OscillatorParameters.tMax = tMax;
        OscillatorParameters.dt = tMax / steps;
        Solution.StepCount = steps;
        IntegrateSolution();
    }

    // Keeps the current run in the next style, as the window does.
    void Keep() { kept.push_back(RecordCurrentRun(static_cast<std::int32_t>(kept.size()))); }

    std::vector<ComparedRun> kept;
};

// The labels of the TextOut calls, in drawing order.
inline std::vector<std::string> Texts(const RecordingCanvas& canvas)
{
    std::vector<std::string> texts;
    for (const std::string& entry : canvas.log)
        if (entry.rfind("TextOut(", 0) == 0) {
            const std::size_t start = entry.find(',', entry.find(',') + 1) + 1;
            texts.push_back(entry.substr(start, entry.size() - start - 1));
        }
    return texts;
}

} // namespace pendrava

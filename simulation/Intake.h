#pragma once
// Turns the seven parameter texts into a repaired parameter set and a new Solution.
#include <stdexcept>
#include <string>

namespace pendrava {

// The seven parameter fields, in the order in which they are read.
enum class ParameterField { Mass, FrictionConstant, SpringConstant, tMax, deltaT, x0, v0 };

// Where the texts come from and where repaired texts go: the window's edit fields, or a test's table.
class ParameterFields {
public:
    virtual ~ParameterFields() = default;
    virtual std::string FieldText(ParameterField field) const = 0;
    virtual void SetFieldText(ParameterField field, const std::string& text) = 0;
};

// The step quotient tMax / dt lies beyond the double range.
class StepQuotientOverflow : public std::overflow_error {
public:
    StepQuotientOverflow() : std::overflow_error("Floating point overflow") {}
};

// Reads the fields in order (stopping with one beep at the first text that is no number), repairs a
// zero time step, a zero mass and more than MaxSteps steps (a beep and a rewritten field each), sets
// Solution.StepCount and integrates. Throws StepQuotientOverflow, leaving StepCount and Solution as
// they were, when tMax / dt overflows.
void CalculateSolution(ParameterFields& fields);

} // namespace pendrava

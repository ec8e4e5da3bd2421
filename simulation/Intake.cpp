#include "simulation/Intake.h"

#include "platform/Locale.h"
#include "platform/NumberFormat.h"
#include "platform/Sound.h"
#include "simulation/Integrator.h"
#include "simulation/Oscillator.h"

#include <cmath>
#include <string>

namespace pendrava {

namespace {

void RepairBeep() { Beep(1000, 100); }

// The limited span with two decimals, as the field has always shown it ("20.00"); a span too long for
// the field's 12 characters that way (a huge time step) as the field shows any parameter ("2E305"),
// never a text the field would cut short.
std::string LimitedSpanText(double tMax)
{
    std::string text = FormatFloat("#0.00", tMax, DecimalSeparator);
    return text.size() <= 12 ? text : ParameterText(tMax, DecimalSeparator);
}

} // namespace

void CalculateSolution(ParameterFields& fields)
{
    TOscillatorParameters& P = OscillatorParameters;

    // Each value is stored as soon as it is read; the first text that is no number ends the reading,
    // so the later parameters keep what they had.
    const struct {
        ParameterField field;
        double* parameter;
    } order[] = {
        {ParameterField::Mass, &P.m},
        {ParameterField::FrictionConstant, P.FrictionPower == 0 ? &P.mue : &P.k},
        {ParameterField::SpringConstant, &P.D},
        {ParameterField::tMax, &P.tMax},
        {ParameterField::deltaT, &P.dt},
        {ParameterField::x0, &P.x0},
        {ParameterField::v0, &P.v0},
    };
    for (const auto& entry : order) {
        try {
            *entry.parameter = StrToFloat(fields.FieldText(entry.field), DecimalSeparator);
        } catch (const ConversionError&) {
            RepairBeep();
            break;
        }
    }

    // Exact comparisons: -0 counts as 0, a negative time step or mass passes.
    if (P.dt == 0) {
        RepairBeep();
        P.dt = 0.0001;
        fields.SetFieldText(ParameterField::deltaT, FormatFloat("#0.0000", P.dt, DecimalSeparator));
    }
    if (P.m == 0) {
        RepairBeep();
        P.m = 0.001;
        fields.SetFieldText(ParameterField::Mass, FormatFloat("#0.000", P.m, DecimalSeparator));
    }

    const double quotient = static_cast<double>(static_cast<long double>(P.tMax) / P.dt);
    if (std::isinf(quotient))
        throw StepQuotientOverflow();
    std::int32_t stepCount = RoundToInt(quotient);
    if (stepCount > MaxSteps) {
        RepairBeep();
        stepCount = MaxSteps;
        P.tMax = static_cast<double>(static_cast<long double>(MaxSteps) * P.dt);
        fields.SetFieldText(ParameterField::tMax, LimitedSpanText(P.tMax));
    }
    Solution.StepCount = stepCount;

    IntegrateSolution();
}

} // namespace pendrava

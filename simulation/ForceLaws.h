#pragma once
// The friction and spring laws the program offers, in one place: how each is written on its button, in
// a line of text and on the command line, the constant it reads with its symbol and unit, and the force
// it gives. The window, the legend, the command line and the screen reader's texts all read these
// tables; the integrator evaluates the same forces in its own order of operations.
#include <array>
#include <cstdint>

namespace pendrava {

struct ForceLaw {
    std::int32_t code;           // FrictionPower 0..2 or ElongationPower 1..3
    const char* caption;         // on the window's button, the power set apart (UTF-8): "F = k·v ²"
    const char* formula;         // in a line of text (UTF-8): "F = k·v²"
    const char* commandLineName; // "k-v2"
    const char* asciiFormula;    // for the command line's help: "F = k*v^2"
    const char* symbol;          // of the constant it reads (UTF-8): "µ", "k", "D"
    const char* unit;            // of that constant (UTF-8), empty for a pure number: "N·(s/m)²"
};

// In the order of their codes: friction 0, 1, 2 (µ·m·g, k·v, k·v²), spring 1, 2, 3 (D·x, D·x², D·x³).
extern const std::array<ForceLaw, 3> FrictionLaws;
extern const std::array<ForceLaw, 3> SpringLaws;

// The law of a code, or none for a code outside the table (a settings file may bring any).
const ForceLaw* FrictionLawOf(std::int32_t frictionPower);
const ForceLaw* SpringLawOf(std::int32_t elongationPower);

// The standard gravity of the dry friction law, m/s².
inline constexpr double StandardGravity = 9.81;

// The spring's force at elongation x; 0 for a code without a law.
double SpringForce(std::int32_t elongationPower, double D, double x);

// The friction force at velocity v; under dry friction it opposes the direction of motion (+1 or -1),
// which the caller tells, since at rest the velocity does not. 0 for a code without a law.
double FrictionForce(std::int32_t frictionPower, double mue, double m, double k, double v, int direction);

} // namespace pendrava

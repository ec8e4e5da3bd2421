/*
 * Holds the law tables and turns a power code into a table entry or a signed force; the lookups
 * index by position, while the force functions switch on the code without reading the tables.
 */
#include "simulation/ForceLaws.h"

#include <cmath>

namespace pendrava {

const std::array<ForceLaw, 3> FrictionLaws = {{
    {0, "F = µ·m·g", "F = µ·m·g", "mu-m-g", "F = mu*m*g", "µ", ""},
    {1, "F = k·v", "F = k·v", "k-v", "F = k*v", "k", "N·s/m"},
    {2, "F = k·v ²", "F = k·v²", "k-v2", "F = k*v^2", "k", "N·(s/m)²"},
}};

const std::array<ForceLaw, 3> SpringLaws = {{
    {1, "F = D·x", "F = D·x", "d-x", "F = D*x", "D", "N/m"},
    {2, "F = D·x ²", "F = D·x²", "d-x2", "F = D*x^2", "D", "N/m²"},
    {3, "F = D·x ³", "F = D·x³", "d-x3", "F = D*x^3", "D", "N/m³"},
}};

const ForceLaw* FrictionLawOf(std::int32_t frictionPower)
{
    return frictionPower >= 0 && frictionPower <= 2 ? &FrictionLaws[static_cast<std::size_t>(frictionPower)] : nullptr;
}

const ForceLaw* SpringLawOf(std::int32_t elongationPower)
{
    // Codes start at 1 but the array at 0, so code 3 reads entry 2.
    return elongationPower >= 1 && elongationPower <= 3 ? &SpringLaws[static_cast<std::size_t>(elongationPower - 1)]
                                                        : nullptr;
}

double SpringForce(std::int32_t elongationPower, double D, double x)
{
    switch (elongationPower) {
    case 1: return -D * x;
    // A plain square would lose the sign: D = 2, x = -3 gives +18, back towards zero.
    case 2: return -D * x * std::fabs(x);
    case 3: return -D * x * x * x;
    default: return 0;
    }
}

double FrictionForce(std::int32_t frictionPower, double mue, double m, double k, double v, int direction)
{
    switch (frictionPower) {
    case 0: return -direction * mue * m * StandardGravity;
    case 1: return -k * v;
    // Keeps the sign likewise: k = 0.5, v = -4 gives +8, against the motion.
    case 2: return -k * v * std::fabs(v);
    default: return 0;
    }
}

} // namespace pendrava

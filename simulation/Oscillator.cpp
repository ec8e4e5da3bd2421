/*
 * Holds the shared run state; the parameter defaults come from the struct's member initializers.
 */
#include "simulation/Oscillator.h"

namespace pendrava {

TOscillatorParameters OscillatorParameters;
TSolution Solution = {{1.0}, 0, 0.0, 0.0, 0.0};

void SetDefaultParameters() { OscillatorParameters = TOscillatorParameters{}; }

} // namespace pendrava

#!/usr/bin/python3
"""The peer of `pendrava --png`: the same oscillator (m·a = -k·v - D·x) integrated by scipy's solve_ivp
at the same sample times and plotted by matplotlib into a PNG of the same size, as a script would do
it today. Run by bench/cli_invocation.cpp beside the program; start-up and imports are part of it."""
import argparse

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from scipy.integrate import solve_ivp  # noqa: E402

parser = argparse.ArgumentParser()
parser.add_argument("--mass", type=float, default=1.0)
parser.add_argument("--friction-constant", type=float, default=1.0)
parser.add_argument("--spring-constant", type=float, default=10.0)
parser.add_argument("--tmax", type=float, default=10.0)
parser.add_argument("--dt", type=float, default=0.01)
parser.add_argument("--x0", type=float, default=1.0)
parser.add_argument("--v0", type=float, default=0.0)
parser.add_argument("--png", required=True)
args = parser.parse_args()

m, k, D = args.mass, args.friction_constant, args.spring_constant
steps = round(args.tmax / args.dt)
t = np.arange(steps + 1) * args.dt


def motion(_, state):
    x, v = state
    return [v, (-k * v - D * x) / m]


solution = solve_ivp(motion, (0.0, t[-1]), [args.x0, args.v0], t_eval=t, rtol=1e-6, atol=1e-9)

figure = plt.figure(figsize=(6.30, 6.20), dpi=100)
axes = figure.add_subplot()
axes.plot(solution.t, solution.y[0], color="black", linewidth=1.5)
axes.set_xlabel("t")
axes.set_ylabel("x")
axes.axhline(0.0, color="black", linewidth=1)
figure.savefig(args.png)

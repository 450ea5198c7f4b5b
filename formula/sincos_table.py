#!/usr/bin/env python3
# Writes sincos_table.inc: sin and cos of j/256 for j = 0 .. 201 (up to pi/4), each as a pair of
# doubles (the value rounded, then the rest rounded), from 50-digit values of mpmath.
import mpmath

mpmath.mp.dps = 50


def pair(v):
    hi = float(v)
    lo = float(v - mpmath.mpf(hi))
    return hi.hex(), lo.hex()


lines = ["// sin and cos of j/256 as pairs {sin hi, sin lo, cos hi, cos lo}; written by sincos_table.py."]
for j in range(202):
    a = mpmath.mpf(j) / 256
    s, c = pair(mpmath.sin(a)), pair(mpmath.cos(a))
    lines.append("{%s, %s, %s, %s}," % (s[0], s[1], c[0], c[1]))
with open(__file__.replace(".py", ".inc"), "w") as f:
    f.write("\n".join(lines) + "\n")

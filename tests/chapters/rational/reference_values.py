#!/usr/bin/python3
"""Reference partial fractions for the rational-functions tests, computed independently with numpy:
the quotient by polynomial division, the fraction coefficients by matching the coefficients of
R(x) = sum A*D/(x-a)^v + sum (B*x+C)*D/q^v (a linear system in coefficient space, not the sample
points of the program). Writes reference_values.txt next to this script."""
import math
import os
import numpy as np
from numpy.polynomial import polynomial as P

# name, numerator text, denominator text, numerator coefficients (x^0 first),
# real poles [(a, m)], quadratic factors [(p, q, m)], leading coefficient of the denominator
CASES = [
    ("two_poles", "1", "x^2-1", [1], [(-1, 1), (1, 1)], [], 1),
    ("double_pole", "1", "(x-1)^2*(x+1)", [1], [(-1, 1), (1, 2)], [], 1),
    ("quad_x_plus_1", "x+1", "x^2+1", [1, 1], [], [(0, 1, 1)], 1),
    ("quotient_x", "x^3", "x^2-1", [0, 0, 0, 1], [(-1, 1), (1, 1)], [], 1),
    ("quad_cube_pole", "1", "(x^2+1)^3*(x-2)", [1], [(2, 1)], [(0, 1, 3)], 1),
    ("mixed_deg7", "x^4+3", "(x^2+2*x+5)^2*x^3", [3, 0, 0, 0, 1], [(0, 3)], [(2, 5, 2)], 1),
    ("leading_3", "1", "3*(x-1)*(x+2)", [1], [(-2, 1), (1, 1)], [], 3),
    ("expanded_cubic", "2*x^2-3", "x^3-6*x^2+11*x-6", [-3, 0, 2], [(1, 1), (2, 1), (3, 1)], [], 1),
    # the quadratic factors in the order in which the root finder delivers them
    ("quartic_quads", "x^3+1", "x^4+5*x^2+4", [1, 0, 0, 1], [], [(0, 4, 1), (0, 1, 1)], 1),
    ("high_quotient", "x^5+2*x+7", "x^2+x-2", [7, 2, 0, 0, 0, 1], [(-2, 1), (1, 1)], [], 1),
    # degree 14: systems of 14 unknowns at sample points up to 11, which a 6-byte working matrix
    # cannot solve to 3 decimals
    ("deg14_quad7", "x^13+1", "(x^2+1)^7", [1] + [0] * 12 + [1], [], [(0, 1, 7)], 1),
    # x^13/(x^14+1) = sum over the pairs of roots (2x - 2cos(t))/14/(x^2 - 2cos(t)x + 1),
    # t = (2k+1)pi/14: every B is 1/7; the pairs ordered by their real part cos(t)
    ("deg14_x14", "x^13", "x^14+1", [0] * 13 + [1], [],
     [(-2 * c, 1, 1) for c in sorted(math.cos((2 * k + 1) * math.pi / 14) for k in range(7))], 1),
    ("deg14_mixed", "x^12+3", "(x-1)^2*(x+2)^2*(x^2+1)^5", [3] + [0] * 11 + [1], [(-2, 2), (1, 2)],
     [(0, 1, 5)], 1),
]


def poly_from_factors(poles, quads):
    d = np.array([1.0])
    for a, m in poles:
        for _ in range(m):
            d = P.polymul(d, [-a, 1])
    for p, q, m in quads:
        for _ in range(m):
            d = P.polymul(d, [q, p, 1])
    return d


def pad(c, n):
    c = list(c) + [0.0] * n
    return np.array(c[:n])


def reference(num, poles, quads, lead):
    d = poly_from_factors(poles, quads)  # monic
    n = np.array(num, dtype=float) / lead
    deg = len(d) - 1
    quo, rem = P.polydiv(n, d) if len(n) - 1 >= deg else (np.array([]), n)
    columns = []
    for a, m in poles:
        for v in range(1, m + 1):
            c, _ = P.polydiv(d, P.polypow([-a, 1], v))
            columns.append(pad(c, deg))
    for p, q, m in quads:
        for v in range(1, m + 1):
            c, _ = P.polydiv(d, P.polypow([q, p, 1], v))
            columns.append(pad(P.polymul(c, [0, 1]), deg))
            columns.append(pad(c, deg))
    A = np.array(columns).T
    sol = np.linalg.solve(A, pad(rem, deg))
    return quo, sol


def main():
    lines = ["# name|numerator|denominator|quotient coefficients x^0 first|fraction coefficients 1..n"]
    for name, nt, dt, num, poles, quads, lead in CASES:
        quo, sol = reference(num, poles, quads, lead)
        q = " ".join("%.10g" % v for v in quo) if len(quo) else "-"
        f = " ".join("%.10g" % v for v in sol)
        lines.append("|".join([name, nt, dt, q, f]))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference_values.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

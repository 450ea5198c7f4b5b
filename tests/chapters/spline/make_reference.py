#!/usr/bin/python3
# Writes spline_reference.txt: spline coefficients, values and Lagrange coefficients computed
# independently of the chapter's code. The natural spline comes from a dense solve of all the
# interpolation and continuity conditions of the pieces; the fitting spline from minimising
#   sum W_i (Y_i - f_i)^2 + integral of s''(x)^2
# over the values f_i, with s the natural spline through (X_i, f_i); the Lagrange polynomial from
# a Vandermonde solve.
import numpy as np

def natural_pieces(x, y):
    """a, b, c, d of each piece i (t = x - X[i]) of the natural spline through (x, y)."""
    n = len(x)
    m = n - 1
    A = np.zeros((4 * m, 4 * m))
    r = np.zeros(4 * m)
    row = 0
    for i in range(m):
        h = x[i + 1] - x[i]
        A[row, 4 * i] = 1; r[row] = y[i]; row += 1
        A[row, 4 * i:4 * i + 4] = [1, h, h * h, h ** 3]; r[row] = y[i + 1]; row += 1
        if i < m - 1:
            A[row, 4 * i:4 * i + 4] = [0, 1, 2 * h, 3 * h * h]; A[row, 4 * (i + 1) + 1] = -1; row += 1
            A[row, 4 * i:4 * i + 4] = [0, 0, 2, 6 * h]; A[row, 4 * (i + 1) + 2] = -2; row += 1
    A[row, 2] = 2; row += 1
    h = x[m] - x[m - 1]
    A[row, 4 * (m - 1) + 2] = 2; A[row, 4 * (m - 1) + 3] = 6 * h; row += 1
    assert row == 4 * m
    s = np.linalg.solve(A, r).reshape(m, 4)
    return s

def full_coefficients(x, pieces, fvals):
    n = len(x)
    a = list(fvals)
    b = [p[1] for p in pieces]
    c = [p[2] for p in pieces] + [0.0]
    d = [p[3] for p in pieces] + [0.0]
    h = x[n - 1] - x[n - 2]
    p = pieces[-1]
    b.append(p[1] + 2 * p[2] * h + 3 * p[3] * h * h)
    return a, b, c, d

def energy_matrix(x):
    n = len(x)
    K = np.zeros((n, n))
    sec = []
    for j in range(n):
        e = np.zeros(n); e[j] = 1
        sec.append(natural_pieces(x, e))
    for j in range(n):
        for k in range(n):
            tot = 0.0
            for i in range(n - 1):
                h = x[i + 1] - x[i]
                # s'' = 2c + 6 d t on [0, h]
                c1, d1 = sec[j][i][2], sec[j][i][3]
                c2, d2 = sec[k][i][2], sec[k][i][3]
                p0, p1 = 2 * c1, 6 * d1
                q0, q1 = 2 * c2, 6 * d2
                tot += p0 * q0 * h + (p0 * q1 + p1 * q0) * h * h / 2 + p1 * q1 * h ** 3 / 3
            K[j, k] = tot
    return K

def spline_value(x, a, b, c, d, v):
    n = len(x)
    if v <= x[0]: return a[0] + b[0] * (v - x[0])
    if v >= x[-1]: return a[-1] + b[-1] * (v - x[-1])
    k = max(i for i in range(n) if x[i] <= v)
    t = v - x[k]
    return a[k] + b[k] * t + c[k] * t * t + d[k] * t ** 3

cases = [
    ("zigzag", "0", [0, 1, 2, 3], [0, 1, 0, 1], None),
    ("squares", "0", [1, 2, 3, 4], [1, 4, 9, 16], None),
    ("uneven", "0", [-2, -0.5, 0.3, 1.7, 4, 4.5], [3, -1, 0.5, 2, -2, 1], None),
    ("two", "0", [1, 3], [2, 6], None),
    ("three", "0", [0, 1, 3], [1, -1, 2], None),
    ("twelve", "0", list(range(1, 13)), [((-1) ** k) * (k % 5) + 0.25 * k for k in range(1, 13)], None),
    ("fit_equal", "1", [-2, -0.5, 0.3, 1.7, 4, 4.5], [3, -1, 0.5, 2, -2, 1], [1, 1, 1, 1, 1, 1]),
    ("fit_weights", "1", [-2, -0.5, 0.3, 1.7, 4, 4.5], [3, -1, 0.5, 2, -2, 1], [0.5, 2, 1, 3, 0.25, 10]),
    ("fit_zigzag", "1", [0, 1, 2, 3, 4, 5, 6], [0, 1, 0, 1, 0, 1, 0], [1, 1, 1, 1, 1, 1, 1]),
    ("fit_three", "1", [0, 1, 3], [1, -1, 2], [2, 1, 4]),
    ("fit_two", "1", [1, 3], [2, 6], [1, 1]),
    ("fit_line", "1", [0, 1, 2.5, 4, 7], [1, 3, 6, 9, 15], [0.3, 5, 1, 2, 0.7]),
]

out = []
for name, mode, xs, ys, ws in cases:
    x = np.array(xs, float); y = np.array(ys, float)
    n = len(x)
    if mode == "0":
        f = y.copy()
    else:
        W = np.diag(np.array(ws, float))
        K = energy_matrix(x)
        f = np.linalg.solve(W + K, W @ y)
    pieces = natural_pieces(x, f)
    a, b, c, d = full_coefficients(x, pieces, f)
    out.append(f"case {name} {mode} {n}")
    for i in range(n):
        w = ws[i] if ws else 1
        out.append(f"point {xs[i]!r} {ys[i]!r} {w!r}")
    for i in range(n):
        out.append(f"coef {i + 1} {a[i]:.17g} {b[i]:.17g} {c[i]:.17g} {d[i]:.17g}")
    probes = sorted(set([x[0] - 1.5, x[-1] + 2] + [(x[i] + x[i + 1]) / 2 for i in range(n - 1)] + [x[n // 2]]))
    for v in probes:
        out.append(f"value {v:.17g} {spline_value(x, a, b, c, d, v):.17g}")
    if mode == "0":
        m = min(n, 10)
        V = np.vander(x[:m], m, increasing=True)
        coeffs = np.linalg.solve(V, y[:m])
        out.append("lagrange " + " ".join(f"{v:.17g}" for v in coeffs))
    out.append("end")

open(__file__.replace("make_reference.py", "spline_reference.txt"), "w").write("\n".join(out) + "\n")

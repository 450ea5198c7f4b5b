#!/usr/bin/python3
"""Reference results of the simplex cases, found without any simplex: every vertex of the
feasible set (all variables made non-negative by splitting free ones) is enumerated with numpy,
and unboundedness is a vertex of {d >= 0 : A d rel 0, c.d = 1}. Writes simplex_reference.txt."""
import itertools
import math
import os

import numpy as np

# name, Max/Min, p, free variables, objective row, constraints (coefficients, relation, rhs)
# Relations: 1 "<=", 2 ">=", 3 "=".
CASES = [
    ("slack_basis", "Max", 0, [], "3 2", [("1 1", 1, "4"), ("1 3", 1, "6")]),
    ("surplus_needs_phase_one", "Min", 0, [], "2 3", [("2 3", 2, "6")]),
    ("two_unit_columns", "Min", 0, [], "1 1", [("1 1", 2, "2")]),
    ("negative_rhs_negated", "Min", 0, [], "1", [("-1", 1, "-1")]),
    ("unbounded_max", "Max", 0, [], "1", [("1 -1", 1, "1")]),
    ("free_variable_negative", "Min", 0, [1], "1", [("1", 2, "-5")]),
    ("infeasible", "Max", 0, [], "1 1", [("1 1", 1, "1"), ("1 1", 2, "3")]),
    ("equality", "Max", 0, [], "1 2 3", [("1 1 1", 3, "10"), ("1 0 -1", 1, "2"), ("0 1 0", 1, "5")]),
    ("parameter", "Max", 3, [], "p 1", [("1 1", 1, "2*p"), ("1 -1", 1, "1")]),
    ("classic_three_rows", "Max", 0, [], "3 5", [("1 0", 1, "4"), ("0 2", 1, "12"), ("3 2", 1, "18")]),
    ("diet", "Min", 0, [], "2 3", [("1 1", 2, "4"), ("1 3", 2, "6")]),
    ("free_in_max", "Max", 0, [1], "-1 2", [("-1 1", 1, "3"), ("1 1", 1, "5")]),
    ("unbounded_min", "Min", 0, [], "1 -1", [("1 -1", 1, "2")]),
    ("mixed_relations", "Min", 0, [], "1 1 1", [("1 1 0", 2, "2"), ("0 1 1", 2, "3"), ("1 0 1", 3, "4")]),
    ("degenerate_corner", "Max", 0, [], "1 1", [("1 0", 1, "2"), ("0 1", 1, "2"), ("1 1", 1, "4")]),
    ("optimum_of_1E9", "Max", 0, [], "1", [("1", 1, "1E9")]),
    ("optimum_above_1E9", "Max", 0, [], "1", [("1", 1, "2E9")]),
    ("two_free_variables", "Min", 0, [1, 2], "1 1", [("1 -1", 3, "1"), ("1 1", 2, "-3")]),
    ("short_objective", "Max", 0, [], "2", [("1 1 1", 1, "6"), ("1 0 0", 1, "4")]),
    ("formulas", "Max", 2, [], "sqrt(4) p", [("1 1", 1, "p^2"), ("p 1", 1, "6")]),
    ("equality_infeasible", "Min", 0, [], "1 1", [("1 1", 3, "-2")]),
    ("artificial_left_at_zero", "Max", 0, [], "1 1", [("1 1", 1, "2"), ("-1 0", 3, "0")]),
    ("redundant_equalities", "Max", 0, [], "1", [("1 1", 3, "2"), ("2 2", 3, "4")]),
    ("degenerate_vertex", "Max", 0, [], "2 1", [("1 1", 1, "2"), ("1 -1", 1, "0"), ("1 0", 1, "1"), ("0 1", 1, "1")]),
    ("free_equality_system", "Max", 0, [1, 2, 3], "1 1 1", [("1 0 0", 1, "1"), ("1 1 0", 3, "0"), ("0 1 1", 1, "3"), ("1 0 -1", 2, "-4")]),
    ("four_variables", "Max", 0, [], "5 4 3 1", [("2 3 1 1", 1, "5"), ("4 1 2 3", 1, "11"), ("3 4 2 1", 1, "8")]),
    # An artificial variable stays basic at 0 after phase one; its row must not let the
    # objective run off in phase two.
    ("artificial_at_zero_bounded", "Max", 0, [], "2 -2", [("-1 0", 2, "0"), ("1 -2", 1, "-4")]),
    ("repeated_equality", "Min", 0, [], "3 2", [("2 3", 3, "10"), ("2 3", 3, "10")]),
    ("proportional_equalities", "Max", 0, [], "1 1 1", [("1 2 3", 3, "6"), ("2 4 6", 3, "12"), ("1 0 0", 1, "2")]),
    ("zero_row_equality", "Max", 0, [], "1 1", [("0 0", 3, "0"), ("1 1", 1, "3")]),
    ("zero_row_infeasible", "Max", 0, [], "1 1", [("0 0", 2, "1"), ("1 1", 1, "3")]),
    # Beale's example, which cycles under the most-negative rule with the first row on ties.
    ("beale_cycling", "Max", 0, [], "0.75 -150 0.02 -6",
     [("0.25 -60 -0.04 9", 1, "0"), ("0.5 -90 -0.02 3", 1, "0"), ("0 0 1 0", 1, "1")]),
    # Proportional in decimals but not after rounding to binary: the same row to the solver.
    ("proportional_decimals", "Min", 0, [], "1 1", [("0.1 0.2", 3, "0.3"), ("0.3 0.6", 3, "0.9")]),
    # Consistent in decimals; after rounding to binary the third row misses by about 1E-13.
    ("decimal_equalities", "Max", 0, [], "1 1", [("1 0", 3, "0.3"), ("0 1", 3, "0.7"), ("1 1", 3, "1")]),
    ("decimal_rounding", "Min", 0, [], "0.3 0.7", [("0.1 0.2", 2, "0.3"), ("0.3 0.1", 2, "0.4"), ("0.1 0.1", 1, "10")]),
]


def value(text, p):
    return float(eval(text.replace("^", "**"), {"p": p, "sqrt": math.sqrt, "pi": math.pi}))


def vertices(A, b, rel, extra_eq=None):
    """Vertices of {y >= 0 : A y rel b} (and c.y = 1 when extra_eq = c)."""
    rows = [(A[i], b[i], rel[i]) for i in range(len(b))]
    if extra_eq is not None:
        rows.append((extra_eq, 1.0, 3))
    N = A.shape[1]
    bounds = [(np.eye(N)[j], 0.0, 2) for j in range(N)]
    allc = rows + bounds
    eqs = [k for k, r in enumerate(allc) if r[2] == 3]
    others = [k for k in range(len(allc)) if k not in eqs]
    found = []
    # Redundant equalities count once: the other active constraints fill up the rank.
    rank = np.linalg.matrix_rank(np.array([allc[k][0] for k in eqs], dtype=float)) if eqs else 0
    need = max(N - rank, 0)
    for pick in itertools.combinations(others, need):
        idx = eqs + list(pick)
        M = np.array([allc[k][0] for k in idx], dtype=float)
        r = np.array([allc[k][1] for k in idx], dtype=float)
        if np.linalg.matrix_rank(M) < N:
            continue
        y, *_ = np.linalg.lstsq(M, r, rcond=None)
        if np.max(np.abs(M @ y - r)) > 1e-9:
            continue
        ok = all(
            (rr == 1 and a @ y <= bb + 1e-9) or (rr == 2 and a @ y >= bb - 1e-9) or (rr == 3 and abs(a @ y - bb) <= 1e-9)
            for a, bb, rr in allc)
        if ok:
            found.append(y)
    return found


def solve(case):
    name, kind, p, free, objective, constraints = case
    n = max(len(c[0].split()) for c in constraints)
    c = [value(t, p) for t in objective.split()][:n]
    c += [0.0] * (n - len(c))
    A = []
    for coeffs, _, _ in constraints:
        row = [value(t, p) for t in coeffs.split()]
        A.append(row + [0.0] * (n - len(row)))
    b = [value(t[2], p) for t in constraints]
    rel = [t[1] for t in constraints]
    # Split the free variables: y = (x, negative parts).
    cols = list(range(n))
    A = np.array(A, dtype=float)
    As = np.hstack([A] + [-A[:, [i - 1]] for i in free]) if free else A
    cs = np.array(c + [-c[i - 1] for i in free], dtype=float)
    if kind == "Min":
        cs = -cs
    vs = vertices(As, b, rel)
    if not vs:
        return name, "infeasible", None, None
    if vertices(As, [0.0] * len(b), rel, extra_eq=cs):
        return name, "unbounded", None, None
    best = max(float(cs @ y) for y in vs)
    xs = []
    for y in vs:
        if abs(float(cs @ y) - best) <= 1e-9 * max(1.0, abs(best)):
            x = y[:n].copy()
            for k, i in enumerate(free):
                x[i - 1] -= y[n + k]
            xs.append(x)
    unique = all(np.allclose(x, xs[0], atol=1e-9) for x in xs)
    shown = best if kind == "Max" else -best
    return name, "optimal", shown, (xs[0] if unique else None)


def number(v):
    v = round(float(v), 9) + 0.0
    return f"{v:.12g}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "simplex_reference.txt"), "w") as out:
        out.write("# name|Max/Min|p|free|objective|constraints (coefficients:relation:rhs;...)|outcome|value|x1 x2 ... or *\n")
        for case in CASES:
            name, kind, p, free, objective, constraints = case
            _, outcome, best, x = solve(case)
            cons = ";".join(f"{co}:{r}:{rhs}" for co, r, rhs in constraints)
            freeText = ",".join(str(i) for i in free) or "-"
            bestText = "-" if best is None else number(best)
            xText = "-" if outcome != "optimal" else ("*" if x is None else " ".join(number(v) for v in x))
            out.write(f"{name}|{kind}|{p}|{freeText}|{objective}|{cons}|{outcome}|{bestText}|{xText}\n")


if __name__ == "__main__":
    main()

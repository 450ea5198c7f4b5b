#!/usr/bin/env python3
"""Writes exact_fixture.txt: sympy's solutions of linear differential equations with constant
coefficients (orders 1 to 5, resonance, complex roots, boundary points, systems of 2 and 3), for
the exact-solution tests to compare with.

One case a line, fields separated by '|':
  eq|name|tolerance|a0;a1;..;a(n-1)|f|init|x0;y0;y0';..|C1;..;Cn|x:y;x:y;..
  eq|name|tolerance|a0;..|f|bound|x1,y1;x2,y2;..|C1;..;Cn|x:y;..
  sys|name|tolerance|a11,a12,..;a21,..|f1;f2;..|init|x0;y0;z0;..|-|x:y,z,..;..
Texts are typed as in kavrin. The constants C1..Cn belong to the basis of the homogeneous
solution in kavrin's order (real roots ascending, each with its powers of x, then the complex
pairs by real part, the cos polynomial before the sin one) and to the particular solution of
undetermined coefficients x^s exp(ax) (Q1 cos bx + Q2 sin bx) of each right-side summand.

Run: python3 tests/deq/make_exact_fixture.py > tests/deq/exact_fixture.txt
"""
import sympy as sp

x = sp.symbols('x')
XS = [-1, -0.5, 0, 0.5, 1, 1.5, 2]

# The tolerance covers the rounding of the roots (5 decimals up to order 4, 3 above) and of the
# numbers that go into the solution texts (NumberToText).
# (name, tolerance, coefficients a0.., summands [(text, a, b, degree)], conditions)
# conditions: ('init', x0, [values]) or ('bound', [(x, y), ..]).
EQUATIONS = [
    ("order1-polynomial", 1e-6, ["-3"], [("x", "0", "0", 1)], ("init", "0", ["1"])),
    ("order1-resonance", 1e-6, ["1"], [("exp(-x)", "-1", "0", 0)], ("init", "0", ["2"])),
    ("order2-sine-resonance", 1e-6, ["1", "0"], [("sin(x)", "0", "1", 0)], ("init", "0", ["0", "1"])),
    ("order2-real-resonance", 1e-6, ["2", "-3"], [("exp(x)", "1", "0", 0)], ("init", "0", ["0", "0"])),
    ("order2-double-root-resonance", 1e-6, ["4", "4"], [("x*exp(-2*x)", "-2", "0", 1)],
     ("init", "0", ["1", "0"])),
    ("order2-damped-pair-resonance", 1e-6, ["5", "2"], [("exp(-x)*cos(2*x)", "-1", "2", 0)],
     ("init", "0", ["1", "-1"])),
    ("order2-sqrt2-resonance", 1e-4, ["-2", "0"], [("exp(sqrt(2)*x)", "sqrt(2)", "0", 0)],
     ("init", "0", ["1", "0"])),
    ("order2-sqrt2-sine-resonance", 1e-4, ["2", "0"], [("sin(sqrt(2)*x)", "0", "sqrt(2)", 0)],
     ("init", "0", ["0", "1"])),
    ("order2-sqrt3-pair-resonance", 1e-4, ["1", "1"],
     [("exp(-1/2*x)*cos(sqrt(3)/2*x)", "-1/2", "sqrt(3)/2", 0)], ("init", "0", ["1", "0"])),
    ("order2-three-summands", 1e-6, ["1", "0"],
     [("x^2", "0", "0", 2), ("sin(2*x)", "0", "2", 0), ("exp(x)", "1", "0", 0)], ("init", "0", ["1", "0"])),
    ("order3-irrational-pair", 1e-4, ["-1", "0", "0"], [("x^2", "0", "0", 2)], ("init", "0", ["1", "0", "0"])),
    ("order3-triple-root-resonance", 1e-6, ["-1", "3", "-3"], [("exp(x)", "1", "0", 0)],
     ("init", "0", ["0", "1", "0"])),
    ("order3-zero-and-pair-resonance", 1e-6, ["0", "1", "0"],
     [("sin(x)+cos(x)", "0", "1", 0), ("x", "0", "0", 1)], ("init", "0", ["1", "0", "0"])),
    ("order4-double-pair-resonance", 1e-6, ["1", "0", "2", "0"], [("cos(x)", "0", "1", 0)],
     ("init", "0", ["1", "0", "0", "0"])),
    ("order4-four-roots", 1e-4, ["-1", "0", "0", "0"], [("exp(2*x)", "2", "0", 0)],
     ("init", "0", ["0", "0", "0", "1"])),
    ("order5-polynomial-resonance", 1e-6, ["0", "-1", "0", "0", "0"], [("x", "0", "0", 1)],
     ("init", "0", ["1", "0", "1", "0", "2"])),
    ("order2-boundary", 1e-5, ["-1", "0"], [("1", "0", "0", 0)], ("bound", [("0", "0"), ("1", "1")])),
    ("order3-boundary", 1e-4, ["0", "-1", "0"], [("x", "0", "0", 1)],
     ("bound", [("0", "1"), ("1", "2"), ("2", "0")])),
]

# (name, tolerance, matrix rows, right sides, x0, start values)
SYSTEMS = [
    ("system2-complex", 1e-6, [["-1", "2"], ["-2", "-1"]], ["0", "exp(x)"], "0", ["1", "0"]),
    ("system2-sqrt2-resonance", 1e-4, [["0", "1"], ["2", "0"]], ["0", "exp(sqrt(2)*x)"], "0", ["1", "0"]),
    ("system2-polynomial", 1e-6, [["1", "1"], ["0", "1"]], ["x", "1"], "0", ["0", "1"]),
    ("system3-mixed", 1e-6, [["0", "1", "0"], ["-1", "0", "0"], ["0", "0", "1"]], ["0", "x", "1"], "0",
     ["1", "0", "0"]),
    ("system3-jordan-resonance", 1e-6, [["2", "1", "0"], ["0", "2", "1"], ["0", "0", "2"]],
     ["0", "0", "exp(2*x)"], "0", ["1", "-1", "2"]),
    ("system3-distinct", 1e-4, [["1", "2", "0"], ["0", "-1", "1"], ["1", "0", "2"]], ["1", "0", "x"], "0",
     ["0", "1", "0"]),
]


def S(text):
    return sp.sympify(text.replace("^", "**"), locals={"x": x})


def num(v):
    return "%.17g" % float(sp.N(v, 30))


def operator(coeffs, f):
    n = len(coeffs)
    return sp.diff(f, x, n) + sum(coeffs[k] * sp.diff(f, x, k) for k in range(n))


def basis(coeffs):
    lam = sp.symbols("lam")
    n = len(coeffs)
    roots = sp.roots(lam ** n + sum(coeffs[k] * lam ** k for k in range(n)), lam)
    assert sum(roots.values()) == n
    reals = sorted((r, m) for r, m in roots.items() if sp.im(r) == 0)
    pairs = sorted((sp.re(r), sp.im(r), m) for r, m in roots.items() if sp.im(r) > 0)
    functions = []
    for r, m in reals:
        functions += [x ** j * sp.exp(r * x) for j in range(m)]
    for a, b, m in pairs:
        functions += [x ** j * sp.exp(a * x) * sp.cos(b * x) for j in range(m)]
        functions += [x ** j * sp.exp(a * x) * sp.sin(b * x) for j in range(m)]
    return roots, functions


def particular(coeffs, roots, a, b, d, f):
    """The undetermined-coefficients solution x^s exp(ax) (Q1 cos bx + Q2 sin bx) of L y = f."""
    s = 0
    for r, m in roots.items():
        if sp.simplify(r - (a + sp.I * b)) == 0:
            s = m
    p = sp.symbols("p0:%d" % (d + 1))
    q = sp.symbols("q0:%d" % (d + 1))
    trial = x ** s * sp.exp(a * x) * sum((p[j] * sp.cos(b * x) + q[j] * sp.sin(b * x)) * x ** j
                                         for j in range(d + 1))
    c, sn = sp.symbols("c sn")
    residual = sp.powsimp(sp.expand((operator(coeffs, trial) - f) * sp.exp(-a * x)))
    if b != 0:
        residual = residual.subs({sp.cos(b * x): c, sp.sin(b * x): sn})
    unknowns = list(p) + list(q)
    solution = sp.solve(sp.Poly(residual, x, c, sn).coeffs(), unknowns, dict=True)
    assert len(solution) == 1
    return trial.subs({u: solution[0].get(u, 0) for u in unknowns})


def equation_line(name, tol, a_texts, summands, conditions):
    coeffs = [S(t) for t in a_texts]
    n = len(coeffs)
    f = sum(S(t) for t, _, _, _ in summands)
    y = sp.Function("y")
    ode = sp.Eq(operator(coeffs, y(x)), f)
    if conditions[0] == "init":
        x0 = S(conditions[1])
        ics = {sp.diff(y(x), x, k).subs(x, x0) if k else y(x0): S(v) for k, v in enumerate(conditions[2])}
        cond_text = ";".join([conditions[1]] + conditions[2])
    else:
        ics = {y(S(px)): S(py) for px, py in conditions[1]}
        cond_text = ";".join(px + "," + py for px, py in conditions[1])
    sol = sp.dsolve(ode, y(x), ics=ics).rhs
    assert sp.simplify(operator(coeffs, sol) - f) == 0
    roots, functions = basis(coeffs)
    yp = sum(particular(coeffs, roots, S(a), S(b), d, S(t)) for t, a, b, d in summands)
    C = sp.symbols("C1:%d" % (n + 1))
    homogeneous = sp.simplify(sol - yp)
    # y - yp = sum C_k basis_k: compare the derivatives 0..n-1 at 0.
    rows = [[sp.diff(g, x, j).subs(x, 0) for g in functions] for j in range(n)]
    rhs = [sp.diff(homogeneous, x, j).subs(x, 0) for j in range(n)]
    constants = sp.Matrix(rows).LUsolve(sp.Matrix(rhs))
    check = sp.simplify(homogeneous - sum(constants[k] * functions[k] for k in range(n)))
    assert check == 0, (name, check)
    values = ";".join("%g:%s" % (xv, num(sol.subs(x, sp.nsimplify(xv)))) for xv in XS)
    return "|".join(["eq", name, "%g" % tol, ";".join(a_texts), "+".join(t for t, _, _, _ in summands),
                     conditions[0], cond_text, ";".join(num(c) for c in constants), values])


def system_line(name, tol, matrix, rights, x0, start):
    n = len(matrix)
    fs = [sp.Function(ch) for ch in "yzu"[:n]]
    eqs = [sp.Eq(sp.diff(fs[i](x), x), sum(S(matrix[i][j]) * fs[j](x) for j in range(n)) + S(rights[i]))
           for i in range(n)]
    ics = {fs[i](S(x0)): S(start[i]) for i in range(n)}
    try:
        sol = sp.dsolve(eqs, [g(x) for g in fs], ics=ics)
        by_name = {s.lhs.func: s.rhs for s in sol}
        comps = [by_name[g] for g in fs]
    except (sp.polys.polyerrors.NotAlgebraic, NotImplementedError):
        # Variation of constants with the matrix exponential: exp(A x) (v0 + int_0^x exp(-A t) f(t) dt).
        t = sp.symbols("t")
        A = sp.Matrix([[S(e) for e in row] for row in matrix])
        F = sp.Matrix([S(r).subs(x, t) for r in rights])
        inner = ((-A * t).exp() * F).applyfunc(lambda e: sp.integrate(sp.expand(e), (t, S(x0), x)))
        comps = list(sp.simplify((A * (x - S(x0))).exp() * (sp.Matrix([S(v) for v in start]) + inner)))
    for i in range(n):
        assert sp.simplify(sp.diff(comps[i], x) - sum(S(matrix[i][j]) * comps[j] for j in range(n))
                           - S(rights[i])) == 0
    values = ";".join("%g:%s" % (xv, ",".join(num(c.subs(x, sp.nsimplify(xv))) for c in comps)) for xv in XS)
    return "|".join(["sys", name, "%g" % tol, ";".join(",".join(r) for r in matrix), ";".join(rights), "init",
                     ";".join([x0] + start), "-", values])


def main():
    print("# Generated by make_exact_fixture.py from sympy's dsolve; see the script for the format.")
    for case in EQUATIONS:
        print(equation_line(*case))
    for case in SYSTEMS:
        print(system_line(*case))


if __name__ == "__main__":
    main()

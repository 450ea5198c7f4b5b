#!/usr/bin/python3
"""Writes the numpy reference fixtures of the numeric tests (run once; the files are kept).

    /usr/bin/python3 tests/numeric/make_fixtures.py   (Debian python3-numpy)

poly_fixtures.txt, one polynomial a line, fields separated by TAB:
    name  n  a0 .. an  numpy roots (re im pairs)  sensitivity
matrix_fixtures.txt, one matrix a line:
    name  N  rows (';' between rows)  numpy eigenvalues (re im pairs)  sensitivity
    rank  determinant  condition  eigenspaces (re im algebraic geometric, per distinct eigenvalue)

The sensitivity is how far the reference roots move when the coefficients (or the matrix
entries) are perturbed by a relative 1E-12: the accuracy any method in double precision can be
asked for on that case. The tests add the kernels' rounding to it.
"""
import math
import os
from fractions import Fraction

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
rng = np.random.default_rng(20261226)


def g(v):
    return repr(float(v))


def match_dev(base, other):
    """Largest distance between two root sets, matched greedily nearest first."""
    left = list(other)
    worst = 0.0
    for z in base:
        k = min(range(len(left)), key=lambda i: abs(left[i] - z))
        worst = max(worst, abs(left[k] - z))
        left.pop(k)
    return worst


def poly_roots(a):
    return np.roots(np.array(a[::-1], dtype=float))


def poly_sensitivity(a, roots):
    worst = 0.0
    for _ in range(6):
        p = [c * (1 + 1e-12 * rng.standard_normal()) for c in a]
        worst = max(worst, match_dev(roots, poly_roots(p)))
    return 2 * worst


def from_roots(rs, lead=1.0):
    c = np.poly(np.array(rs, dtype=complex)) * lead
    return [float(v) for v in np.real(c)[::-1]]


polys = []


def add_poly(name, a):
    a = [float(v) for v in a]
    assert a[-1] != 0 and 1 <= len(a) - 1 <= 15
    polys.append((name, a))


# Hand-picked cases.
add_poly("double_root_1", [1, -2, 1])
add_poly("x2_plus_1", [1, 0, 1])
add_poly("x3_minus_1", [-1, 0, 0, 1])
add_poly("linear", [3, 2])
add_poly("int_roots_deg5", from_roots([-2, 1, 2, 3, 4]))
add_poly("x6_plus_1", [1, 0, 0, 0, 0, 0, 1])
add_poly("x15_minus_1", [-1] + [0] * 14 + [1])
add_poly("x5", [0, 0, 0, 0, 0, 1])
add_poly("x4", [0, 0, 0, 0, 1])
add_poly("wilkinson_8", from_roots(range(1, 9)))
add_poly("wilkinson_10", from_roots(range(1, 11)))
add_poly("chebyshev_10", np.polynomial.chebyshev.cheb2poly([0] * 10 + [1]))
add_poly("legendre_12", np.polynomial.legendre.leg2poly([0] * 12 + [1]))
add_poly("big_roots_deg5", from_roots([25000, -30000, 1, 2, 3]))
add_poly("big_root_quad", from_roots([25000, 1]))
add_poly("tiny_coeffs_deg6", [c * 1e-8 for c in from_roots([0.5, -1.5, 2, 1j, -1j, 3])])
add_poly("huge_coeffs_deg7", [c * 1e9 for c in from_roots([1, 2, -3, 4, 1 + 2j, 1 - 2j, -0.5])])
add_poly("equal_re_real_first", from_roots([1, 1 + 1j, 1 - 1j, 2, -2]))
add_poly("quartic_4real", from_roots([1, 2, 3, 4]))
add_poly("quartic_2pairs", from_roots([1 + 1j, 1 - 1j, -2 + 3j, -2 - 3j]))
add_poly("quartic_biquadratic", [4, 0, -5, 0, 1])
add_poly("cubic_triple", from_roots([2, 2, 2]))
add_poly("cubic_double", from_roots([1, 1, -2]))
add_poly("quartic_double_pair", from_roots([1j, -1j, 1j, -1j]))
add_poly("quartic_quadruple", from_roots([1.5] * 4))

# Multiple roots of degree 5 and more.
for deg in range(5, 16):
    for t in range(3):
        mult = int(rng.integers(2, 4))
        r0 = float(np.round(rng.uniform(-3, 3), 1))
        rest = [float(np.round(rng.uniform(-4, 4), 2)) for _ in range(deg - mult)]
        add_poly(f"multiple{mult}_deg{deg}_{t}", from_roots([r0] * mult + rest))
    pair = complex(np.round(rng.uniform(-2, 2), 1), np.round(rng.uniform(0.5, 2), 1))
    rest = [float(np.round(rng.uniform(-4, 4), 2)) for _ in range(deg - 4)]
    add_poly(f"double_pair_deg{deg}", from_roots([pair, pair.conjugate()] * 2 + rest))

# Clustered roots.
for deg in range(5, 16, 2):
    c = float(rng.uniform(-2, 2))
    cluster = [c + 0.01 * k for k in range(3)]
    rest = [float(rng.uniform(-5, 5)) for _ in range(deg - 3)]
    add_poly(f"cluster_deg{deg}", from_roots(cluster + rest))

# Zero roots.
for deg in range(2, 16):
    zeros = int(rng.integers(1, min(deg, 4) + 1))
    rest = list(rng.standard_normal(deg - zeros + 1))
    rest[-1] = rest[-1] if abs(rest[-1]) > 0.1 else 1.0
    add_poly(f"zero_roots{zeros}_deg{deg}", [0.0] * zeros + rest)

# Random coefficients and random roots, every degree.
for deg in range(1, 16):
    for t in range(8):
        a = list(rng.standard_normal(deg + 1))
        if t % 4 == 3:
            a = list(np.round(rng.uniform(-9, 9, deg + 1)))
        if a[-1] == 0:
            a[-1] = 1.0
        add_poly(f"random_coeffs_deg{deg}_{t}", a)
    for t in range(6):
        rs = []
        while len(rs) < deg:
            if deg - len(rs) >= 2 and rng.random() < 0.4:
                z = complex(rng.uniform(-4, 4), rng.uniform(0.2, 4))
                rs += [z, z.conjugate()]
            else:
                rs.append(float(rng.uniform(-5, 5)))
        lead = float(rng.choice([1.0, -2.5, 0.01, 300.0]))
        add_poly(f"random_roots_deg{deg}_{t}", from_roots(rs, lead))

# Large and small scales.
for deg in (3, 4, 6, 9, 12):
    for scale in (1e-6, 1e6):
        rs = list(rng.uniform(-3, 3, deg))
        add_poly(f"coeff_scale_{scale:g}_deg{deg}", [c * scale for c in from_roots(rs)])
    rs = list(rng.uniform(-3, 3, deg) * 1e-3)
    add_poly(f"small_roots_deg{deg}", from_roots(rs))
    rs = list(rng.uniform(-3, 3, deg) * 1e3)
    add_poly(f"large_roots_deg{deg}", from_roots(rs))

with open(os.path.join(HERE, "poly_fixtures.txt"), "w") as f:
    f.write("# name\tn\ta0..an\tnumpy roots (re im)\tsensitivity; written by make_fixtures.py\n")
    for name, a in polys:
        roots = poly_roots(a)
        sens = poly_sensitivity(a, roots)
        f.write("\t".join([name, str(len(a) - 1), " ".join(g(c) for c in a),
                           " ".join(f"{g(z.real)} {g(z.imag)}" for z in roots), g(sens)]) + "\n")

# Matrices.
mats = []


def add_mat(name, A):
    A = np.array(A, dtype=float)
    assert A.shape[0] == A.shape[1] and 1 <= A.shape[0] <= 10
    mats.append((name, A))


def conj_by(D, n, integer=True):
    """P D P^-1 with a unimodular integer P, so that the entries stay exact when D is integer."""
    while True:
        L = np.tril(rng.integers(-1, 2, (n, n)), -1) + np.eye(n)
        U = np.triu(rng.integers(-1, 2, (n, n)), 1) + np.eye(n)
        P = L @ U
        Pi = np.round(np.linalg.inv(P))
        if np.allclose(P @ Pi, np.eye(n)):
            return P @ D @ Pi


add_mat("one_by_one", [[-2.5]])
add_mat("two_identity3", 2 * np.eye(3))
add_mat("rotation", [[0, -1], [1, 0]])
add_mat("ones_1122_pair", conj_by(np.array([[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 2, -1], [0, 0, 1, 2]]), 4))
add_mat("jordan2", [[3, 1], [0, 3]])
add_mat("jordan3", [[2, 1, 0], [0, 2, 1], [0, 0, 2]])
add_mat("singular3", [[1, 2, 3], [4, 5, 6], [7, 8, 9]])
add_mat("zero3", np.zeros((3, 3)))
add_mat("minus_identity6", -np.eye(6))
add_mat("hilbert5", [[1.0 / (i + j + 1) for j in range(5)] for i in range(5)])
for n in range(1, 11):
    for t in range(3):
        add_mat(f"random_n{n}_{t}", rng.standard_normal((n, n)))
    add_mat(f"random_int_n{n}", rng.integers(-5, 6, (n, n)))
    S = rng.standard_normal((n, n))
    add_mat(f"symmetric_n{n}", (S + S.T) / 2)
    Si = rng.integers(-4, 5, (n, n))
    add_mat(f"symmetric_int_n{n}", Si + Si.T)
    if n >= 2:
        R = rng.standard_normal((n, n - 1))
        add_mat(f"singular_n{n}", R @ rng.standard_normal((n - 1, n)))
        d = list(rng.integers(-3, 4, n))
        d[1] = d[0]
        add_mat(f"repeated_diag_n{n}", conj_by(np.diag(d), n))
        J = np.diag([float(v) for v in d])
        J[0, 1] = 1  # a Jordan block of size 2 at d[0]
        add_mat(f"defective_n{n}", conj_by(J, n))
        T = np.triu(rng.integers(-3, 4, (n, n)))
        add_mat(f"triangular_int_n{n}", T)
    if n >= 2:
        D = np.zeros((n, n))
        k = 0
        while k < n:
            if k + 1 < n and rng.random() < 0.6:
                a, b = int(rng.integers(-2, 3)), int(rng.integers(1, 3))
                D[k:k + 2, k:k + 2] = [[a, -b], [b, a]]
                k += 2
            else:
                D[k, k] = int(rng.integers(-3, 4))
                k += 1
        add_mat(f"complex_blocks_n{n}", conj_by(D, n))
for n in (4, 6, 8):
    D = np.zeros((n, n))
    for k in range(0, n, 2):
        D[k:k + 2, k:k + 2] = [[1, -2], [2, 1]]
    add_mat(f"repeated_complex_n{n}", conj_by(D, n))
add_mat("scaled_identity4", 7.5 * np.eye(4))
add_mat("scaled_identity6", 7.5 * np.eye(6))
add_mat("integer_identity7", -3 * np.eye(7))
add_mat("large_entries4", rng.standard_normal((4, 4)) * 1e4)
add_mat("small_entries5", rng.standard_normal((5, 5)) * 1e-3)


def eig_sensitivity(A, ev):
    worst = 0.0
    for _ in range(6):
        P = A * (1 + 1e-12 * rng.standard_normal(A.shape))
        worst = max(worst, match_dev(ev, np.linalg.eigvals(P)))
    return 2 * worst


def exact_rank(M):
    """Rank of a rational matrix by exact elimination."""
    M = [[Fraction(x) for x in row] for row in M]
    r = 0
    for c in range(len(M[0])):
        p = next((i for i in range(r, len(M)) if M[i][c] != 0), None)
        if p is None:
            continue
        M[r], M[p] = M[p], M[r]
        for i in range(len(M)):
            if i != r and M[i][c] != 0:
                f = M[i][c] / M[r][c]
                M[i] = [a - f * b for a, b in zip(M[i], M[r])]
        r += 1
    return r


def eigenspaces(A, ev, sens):
    """Distinct eigenvalues (clustered within a tolerance) with algebraic and geometric
    multiplicity; exact for integer matrices with integer eigenvalues."""
    n = A.shape[0]
    tol = max(1e-6, 10 * sens) * max(1.0, np.abs(A).max())
    groups = []
    for z in sorted(ev, key=lambda z: (round(z.real, 6), round(z.imag, 6))):
        for gr in groups:
            if abs(gr[0] - z) <= tol:
                gr[1] += 1
                break
        else:
            groups.append([z, 1])
    integer = bool(np.all(A == np.round(A)))
    out = []
    for z, alg in groups:
        lam = complex(np.round(z.real, 9), np.round(z.imag, 9))
        if integer and abs(z - round(z.real)) < 1e-4:
            lam = complex(round(z.real), 0)
            geo = n - exact_rank(A - lam.real * np.eye(n))
        elif alg == 1:
            geo = 1
        else:
            s = np.linalg.svd(A - lam * np.eye(n), compute_uv=False)
            geo = int(np.sum(s <= max(1e-9, 100 * sens) * max(1.0, s.max())))
        out.append((lam, alg, max(1, geo)))
    return out


with open(os.path.join(HERE, "matrix_fixtures.txt"), "w") as f:
    f.write("# name\tN\trows\tnumpy eigenvalues (re im)\tsensitivity\trank\tdeterminant\tcondition"
            "\teigenspaces (re im algebraic geometric); written by make_fixtures.py\n")
    for name, A in mats:
        n = A.shape[0]
        ev = np.linalg.eigvals(A)
        sens = eig_sensitivity(A, ev)
        rank = int(np.linalg.matrix_rank(A))
        det = float(np.linalg.det(A))
        cond = float(np.linalg.cond(A)) if rank == n else float("inf")
        spaces = eigenspaces(A, ev, sens)
        f.write("\t".join([
            name, str(n), ";".join(" ".join(g(v) for v in row) for row in A),
            " ".join(f"{g(z.real)} {g(z.imag)}" for z in ev), g(sens), str(rank), g(det),
            g(cond) if math.isfinite(cond) else "inf",
            " ".join(f"{g(z.real)} {g(z.imag)} {alg} {geo}" for z, alg, geo in spaces)]) + "\n")

print(len(polys), "polynomials,", len(mats), "matrices")

#!/usr/bin/python3
"""numpy's times on numeric_bench's inputs: np.roots on the degree-15 polynomials, and on the
10 x 10 matrices np.linalg.eig alone and together with np.poly, np.linalg.inv and matrix_rank
(what the eigenvalue unit delivers). Usage: numeric_bench_numpy.py FIXTURE_FOLDER"""
import os
import sys
import timeit

import numpy as np

POLYS = {"x15_minus_1", "random_coeffs_deg15_0", "random_coeffs_deg15_1", "random_coeffs_deg15_3",
         "random_coeffs_deg15_4", "random_coeffs_deg15_5", "random_coeffs_deg15_6", "random_coeffs_deg15_7",
         "multiple3_deg15_0", "multiple3_deg15_1", "cluster_deg15", "double_pair_deg15"}
MATS = {"random_n10_0", "random_n10_1", "random_n10_2", "symmetric_n10", "symmetric_int_n10", "singular_n10",
        "repeated_diag_n10", "defective_n10", "triangular_int_n10", "complex_blocks_n10"}

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "tests", "numeric")


def rows(name, names):
    with open(os.path.join(folder, name)) as f:
        return [line.rstrip("\n").split("\t") for line in f if line.split("\t")[0] in names]


polys = [np.array([float(v) for v in f[2].split()][::-1]) for f in rows("poly_fixtures.txt", POLYS)]
mats = [np.array([[float(v) for v in r.split()] for r in f[2].split(";")]) for f in rows("matrix_fixtures.txt", MATS)]


def per_item(fn, items):
    def run():
        for x in items:
            fn(x)
    loops, total = timeit.Timer(run).autorange()
    best = min(timeit.Timer(run).repeat(5, loops)) / loops
    return best / len(items) * 1e6


def full(A):
    np.poly(A)
    np.linalg.matrix_rank(A)
    try:
        np.linalg.inv(A)
    except np.linalg.LinAlgError:
        pass
    np.linalg.eig(A)


print(f"numpy {np.__version__}, per item:")
print(f"  np.roots, degree 15 ({len(polys)} polynomials):        {per_item(np.roots, polys):8.1f} us")
print(f"  np.linalg.eig, 10 x 10 ({len(mats)} matrices):         {per_item(np.linalg.eig, mats):8.1f} us")
print(f"  poly + rank + inv + eig, 10 x 10 ({len(mats)} matrices): {per_item(full, mats):8.1f} us")

#!/usr/bin/python3
# Writes reference_values.txt: matrices typed as the chapter's texts (numbers and expressions in
# p and q) with their values as numpy sees them: rank, determinant, eigenvalues and inverse.
# Run once; the test reads the file.
import math
import numpy as np

p, q = 2.0, -0.5
# (name, typed rows, the same rows as numbers)
cases = [
    ("regular 2x2", ["2 1", "1 3"], [[2, 1], [1, 3]]),
    ("expressions", ["sqrt(2) p", "arctan(1) q^2"], [[math.sqrt(2), p], [math.atan(1), q * q]]),
    ("symmetric 3x3", ["2 -1 0", "-1 2 -1", "0 -1 2"], [[2, -1, 0], [-1, 2, -1], [0, -1, 2]]),
    ("parameters 3x3", ["p 1 0", "1 p q", "0 q 1"], [[p, 1, 0], [1, p, q], [0, q, 1]]),
    ("singular 3x3", ["1 2 3", "4 5 6", "7 8 9"], [[1, 2, 3], [4, 5, 6], [7, 8, 9]]),
    ("rotation block", ["0 -1 0", "1 0 0", "0 0 2"], [[0, -1, 0], [1, 0, 0], [0, 0, 2]]),
    ("4x4", ["4 1 0 0", "1 3 1 0", "0 1 2 1", "0 0 1 1"],
     [[4, 1, 0, 0], [1, 3, 1, 0], [0, 1, 2, 1], [0, 0, 1, 1]]),
    ("exp and ln", ["exp(1) ln(2)", "-1 2^3"], [[math.e, math.log(2)], [-1, 8]]),
    ("5x5", ["6 1 0 0 0", "1 5 1 0 0", "0 1 4 1 0", "0 0 1 3 1", "0 0 0 1 2"],
     [[6, 1, 0, 0, 0], [1, 5, 1, 0, 0], [0, 1, 4, 1, 0], [0, 0, 1, 3, 1], [0, 0, 0, 1, 2]]),
]


def fmt(x):
    return repr(float(x))


with open("reference_values.txt", "w") as out:
    out.write("# name\trows (|)\tp q\trank\tdeterminant\teigenvalues re,im (;)\tinverse rows (;) or -\n")
    for name, rows, values in cases:
        a = np.array(values, dtype=float)
        rank = np.linalg.matrix_rank(a)
        det = np.linalg.det(a)
        ev = sorted(np.linalg.eigvals(a), key=lambda z: (round(z.real, 6), round(z.imag, 6)))
        evs = ";".join(fmt(z.real) + "," + fmt(z.imag) for z in ev)
        if rank == len(values):
            inv = ";".join(" ".join(fmt(v) for v in row) for row in np.linalg.inv(a))
        else:
            inv = "-"
        out.write("\t".join([name, "|".join(rows), fmt(p) + " " + fmt(q), str(rank), fmt(det), evs, inv]) + "\n")

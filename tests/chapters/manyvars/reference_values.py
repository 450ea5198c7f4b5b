#!/usr/bin/python3
"""Independent reference values for the numerical tests of the chapter "Many variables".

Writes reference_values.txt (name = value lines) next to this script. Run once; the tests read the
text file."""
import os
import numpy as np

out = []
def put(name, value):
    out.append("%s = %.17g" % (name, value))

# Polynomial fit of degree 2 (statement f(y)=y, f1=1, f2=x, f3=x^2) to seven points.
x = np.array([0.0, 0.5, 1.0, 1.5, 2.0, 3.0, 4.0])
y = np.array([1.2, 1.9, 3.1, 4.2, 6.3, 10.8, 17.5])
A = np.vstack([np.ones_like(x), x, x * x]).T
c, *_ = np.linalg.lstsq(A, y, rcond=None)
dev = float(np.sum((A @ c - y) ** 2))
tot = float(np.sum((y - y.mean()) ** 2))
for i, v in enumerate(c):
    put("poly_c%d" % (i + 1), v)
put("poly_dev", dev)
put("poly_b", 1 - dev / tot)
put("poly_mean", y.mean())
put("poly_total", tot)

# Exponential fit through f(y)=ln(y): ln y = u + v*x.
ye = np.array([2.0, 2.9, 4.4, 6.1, 9.5, 21.0, 44.0])
L = np.log(ye)
A2 = np.vstack([np.ones_like(x), x]).T
c2, *_ = np.linalg.lstsq(A2, L, rcond=None)
dev2 = float(np.sum((A2 @ c2 - L) ** 2))
tot2 = float(np.sum((L - L.mean()) ** 2))
put("ln_c1", c2[0]); put("ln_c2", c2[1]); put("ln_dev", dev2); put("ln_b", 1 - dev2 / tot2)

# A 5 x 5 system whose first pivot is 0 (the elimination must pivot).
M = np.array([[0.0, 2.0, 1.0, -1.0, 3.0],
              [4.0, 1.0, 0.5, 2.0, -1.0],
              [1.0, -3.0, 2.0, 0.0, 1.0],
              [2.0, 0.0, -1.0, 5.0, 2.0],
              [-1.0, 1.0, 3.0, 1.0, 4.0]])
b = np.array([1.0, -2.0, 3.0, 0.5, 2.0])
s = np.linalg.solve(M, b)
for i, v in enumerate(s):
    put("solve_x%d" % (i + 1), v)

# Minimum of the quadratic (x-1)^2+2*(y+2)^2+3*(u-0.5)^2+x*y+4: gradient zero.
H = np.array([[2.0, 1.0, 0.0], [1.0, 4.0, 0.0], [0.0, 0.0, 6.0]])
g0 = np.array([-2.0, 8.0, -3.0])  # gradient at 0
m = np.linalg.solve(H, -g0)
f = lambda p: (p[0]-1)**2 + 2*(p[1]+2)**2 + 3*(p[2]-0.5)**2 + p[0]*p[1] + 4
for i, v in enumerate(m):
    put("quad_x%d" % (i + 1), v)
put("quad_min", f(m))

# Half the gradient of the deviance of the model u+v*exp(w*x) at (1, 2, -0.3) on the points above.
u, v, w = 1.0, 2.0, -0.3
r = u + v * np.exp(w * x) - y
put("grad_u", float(np.sum(r * 1)))
put("grad_v", float(np.sum(r * np.exp(w * x))))
put("grad_w", float(np.sum(r * v * x * np.exp(w * x))))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference_values.txt"), "w") as fh:
    fh.write("\n".join(out) + "\n")

#!/usr/bin/env python3
"""Reference solutions of letter puzzles by brute force over all digit assignments.

Writes solver_reference.txt: one puzzle a line,
    ROW1 ROW2 ROW3 COLUMN_OPS COUNT SOLUTION...
a row like "cgb-ahc=fad" (blank hundreds or tens are simply left out), the three column operations,
the number of solutions and every solution as the digits of the letters in alphabetical order,
in rising order. The first letter in the alphabet never takes 0; all others may, also in front.
"""
import itertools
import os
import random
import re

def parse_row(row):
    m = re.fullmatch(r"([a-j]{1,3})([-+*/])([a-j]{1,3})=([a-j]{1,3})", row)
    return m.group(1), m.group(2), m.group(3), m.group(4)

def holds(a, op, b, c):
    if op == '+': return a + b == c
    if op == '-': return a - b == c
    if op == '*': return a * b == c
    return b != 0 and a == b * c  # exact division only

def solve(rows, colops):
    parsed = [parse_row(r) for r in rows]
    letters = sorted(set("".join(rows)) - set("+-*/="))
    nums = [[p[0], p[2], p[3]] for p in parsed]
    eqs = [(nums[r][0], parsed[r][1], nums[r][1], nums[r][2]) for r in range(3)]
    eqs += [(nums[0][k], colops[k], nums[1][k], nums[2][k]) for k in range(3)]
    idx = {l: i for i, l in enumerate(letters)}
    sols = []
    def val(word, digits):
        v = 0
        for ch in word:
            v = 10 * v + digits[idx[ch]]
        return v
    for digits in itertools.permutations(range(10), len(letters)):
        if digits[0] == 0:
            continue
        if all(holds(val(a, digits), op, val(b, digits), val(c, digits)) for a, op, b, c in eqs):
            sols.append("".join(map(str, digits)))
    return sols

def letterize(numbers):
    letters = {}
    out = []
    for n in numbers:
        s = str(n)
        w = ""
        for ch in s:
            if ch not in letters:
                letters[ch] = "abcdefghij"[len(letters)]
            w += letters[ch]
        out.append(w)
    return out

def random_puzzle(rng):
    while True:
        ops = [rng.choice("+-*/"), rng.choice("+-*/")]
        n = [0] * 9
        ok = True
        for r, op in enumerate(ops):
            a, b = rng.randint(2, 99), rng.randint(2, 99)
            if op == '+': row = (a, b, a + b)
            elif op == '-': row = (a + b, a, b)
            elif op == '*': row = (a, b, a * b)
            else: row = (a * b, a, b)
            n[3 * r:3 * r + 3] = row
        colops = [rng.choice("+-") for _ in range(3)]
        for k in range(3):
            n[6 + k] = n[k] + n[3 + k] if colops[k] == '+' else n[k] - n[3 + k]
        if n[6] + n[7] == n[8]: op3 = '+'
        elif n[6] - n[7] == n[8]: op3 = '-'
        else: ok = False
        if ok and all(0 <= v <= 999 for v in n) and n[0] > 0:
            w = letterize(n)
            rows = [f"{w[0]}{ops[0]}{w[1]}={w[2]}", f"{w[3]}{ops[1]}{w[4]}={w[5]}", f"{w[6]}{op3}{w[7]}={w[8]}"]
            return rows, "".join(colops)

cases = [
    (["cgb-ahc=fad", "he*ab=ief", "af+aeg=aih"], "/--"),  # the chapter's example
    (["a*a=a", "a*a=a", "a*a=a"], "***"),                   # one letter: 1..9 only
    (["b+b=d", "b+b=d", "d+d=f"], "+++"),                   # letters b, d, f only
    (["a-b=a", "c/b=d", "e+f=g"], "+++"),                   # b must be 0: c / 0 never holds
    (["a/b=c", "e+e=e", "a/b=c"], "+++"),                   # a division with remainder fails
    (["abc*d=efg", "d+d=h", "abc+h=aij"], "++-"),           # ten letters, a product
]
rng = random.Random(20261226)
for _ in range(6):
    cases.append(random_puzzle(rng))

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "solver_reference.txt"), "w") as f:
    f.write("# ROW1 ROW2 ROW3 COLUMN_OPS COUNT SOLUTIONS (digits of the letters in alphabetical order)\n")
    for rows, colops in cases:
        sols = solve(rows, colops)
        f.write(" ".join(rows + [colops, str(len(sols))] + sols) + "\n")
        print(rows, colops, len(sols))

#!/usr/bin/env python3
"""Writes transport_cases.txt: random transport problems and their minimal total costs.

The reference costs come from an independent method, a min-cost flow by successive shortest
paths (Bellman-Ford on the residual graph, exact in fractions), not from the chapter's solver.
Run once: python3 make_fixtures.py > transport_cases.txt
"""
import random
from fractions import Fraction


def min_cost(offers, requirements, costs):
    """Minimal cost of sending min(sum offers, sum requirements) from origins to destinations."""
    m, n = len(offers), len(requirements)
    source, sink = m + n, m + n + 1
    nodes = m + n + 2
    edges = []  # [to, capacity, cost, reverse index]
    graph = [[] for _ in range(nodes)]

    def add(a, b, cap, cost):
        graph[a].append(len(edges)); edges.append([b, cap, cost, len(edges) + 1])
        graph[b].append(len(edges)); edges.append([a, Fraction(0), -cost, len(edges) - 1])

    big = sum(offers) + sum(requirements) + 1
    for i in range(m):
        add(source, i, offers[i], Fraction(0))
        for j in range(n):
            add(i, m + j, big, costs[i][j])
    for j in range(n):
        add(m + j, sink, requirements[j], Fraction(0))
    flow_goal = min(sum(offers), sum(requirements))
    flow, total = Fraction(0), Fraction(0)
    while flow < flow_goal:
        dist = [None] * nodes
        prev = [None] * nodes
        dist[source] = Fraction(0)
        for _ in range(nodes):
            changed = False
            for a in range(nodes):
                if dist[a] is None:
                    continue
                for e in graph[a]:
                    b, cap, cost, _ = edges[e]
                    if cap > 0 and (dist[b] is None or dist[a] + cost < dist[b]):
                        dist[b] = dist[a] + cost
                        prev[b] = e
                        changed = True
            if not changed:
                break
        if dist[sink] is None:
            break
        push = flow_goal - flow
        b = sink
        while b != source:
            e = prev[b]
            push = min(push, edges[e][1])
            b = edges[edges[e][3]][0]
        b = sink
        while b != source:
            e = prev[b]
            edges[e][1] -= push
            edges[edges[e][3]][1] += push
            b = edges[edges[e][3]][0]
        flow += push
        total += push * dist[sink]
    return total


def text(x):
    return str(x.numerator) if x.denominator == 1 else repr(float(x))


def main():
    rng = random.Random(1993)
    print("# M N / offers / requirements / M cost rows / minimal total cost")
    for case in range(80):
        m = rng.randint(1, 15 if case % 4 == 0 else 6)
        n = rng.randint(1, 15 if case % 4 == 0 else 6)
        kind = case % 5
        if kind == 0:      # small integers: many ties and degenerate steps
            offers = [Fraction(rng.randint(0, 5)) for _ in range(m)]
            requirements = [Fraction(rng.randint(0, 5)) for _ in range(n)]
            costs = [[Fraction(rng.randint(0, 3)) for _ in range(n)] for _ in range(m)]
        elif kind == 1:    # balanced integers
            offers = [Fraction(rng.randint(1, 60)) for _ in range(m)]
            requirements = [Fraction(rng.randint(1, 60)) for _ in range(n)]
            d = sum(offers) - sum(requirements)
            if d > 0:
                requirements[-1] += d
            else:
                offers[-1] -= d
            costs = [[Fraction(rng.randint(1, 20)) for _ in range(n)] for _ in range(m)]
        elif kind == 2:    # halves and quarters
            offers = [Fraction(rng.randint(1, 40), 4) for _ in range(m)]
            requirements = [Fraction(rng.randint(1, 40), 4) for _ in range(n)]
            costs = [[Fraction(rng.randint(0, 30), 2) for _ in range(n)] for _ in range(m)]
        elif kind == 3:    # equal amounts everywhere: the most degenerate plans
            a = rng.randint(1, 4) * 10
            offers = [Fraction(a)] * m
            requirements = [Fraction(a)] * n
            costs = [[Fraction(rng.randint(1, 9)) for _ in range(n)] for _ in range(m)]
        else:              # large quantities and costs
            offers = [Fraction(rng.randint(1, 10**6)) for _ in range(m)]
            requirements = [Fraction(rng.randint(1, 10**6)) for _ in range(n)]
            costs = [[Fraction(rng.randint(1, 10**4)) for _ in range(n)] for _ in range(m)]
        total = min_cost(offers, requirements, costs)
        print(m, n)
        print(" ".join(text(x) for x in offers))
        print(" ".join(text(x) for x in requirements))
        for row in costs:
            print(" ".join(text(x) for x in row))
        print(text(total))


if __name__ == "__main__":
    main()

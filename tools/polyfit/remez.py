#!/usr/bin/env python3
"""Minimax polynomials for the compressor's decibel conversions (product/dsp/DecibelPair.h).

Both fits use the Remez exchange in 50-digit decimal arithmetic and print the coefficients
rounded to double, with the weighted error of the rounded polynomial on a dense grid:

  log2 (m) = s * P(s^2),  s = (m - 1) / (m + 1),  m in [sqrt(1/2), sqrt(2)]
             P is fitted on z = s^2 in [0, smax^2] for its absolute error, which bounds
             the absolute error of log2 (m) by smax = 0.1716 times as much.
  2^f      = 1 + f * Q(f),  f in [-1/4, 1/4]
             Q is fitted for its error relative to 2^f, which bounds the relative error of
             2^f by 1/4 times as much.

  tools/polyfit/remez.py [log2 degree of P] [exp2 degree of Q]
"""
import sys
from decimal import Decimal as D, getcontext

getcontext().prec = 50
LN2 = D(2).ln()
SQRT_HALF = D("0.5").sqrt()
SMAX = (1 - SQRT_HALF) / (1 + SQRT_HALF)


def solve(a, b):
    """Gaussian elimination with partial pivoting."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            for k in range(c, n + 1):
                m[r][k] -= f * m[c][k]
    x = [D(0)] * n
    for r in range(n - 1, -1, -1):
        x[r] = (m[r][n] - sum(m[r][k] * x[k] for k in range(r + 1, n))) / m[r][r]
    return x


def power(x, k):
    y = D(1)
    for _ in range(k):
        y *= x
    return y


def horner(c, x):
    y = D(0)
    for k in reversed(c):
        y = y * x + k
    return y


def remez(target, weight, lo, hi, degree, iterations=12, grid=3000):
    """Coefficients of the polynomial p of the given degree minimising max |w(x)(p(x) - t(x))|."""
    import math
    n = degree + 2
    # Chebyshev extrema as the first reference.
    ref = [lo + (hi - lo) * (1 - D(math.cos(math.pi * j / (n - 1)))) / 2 for j in range(n)]
    xs = [lo + (hi - lo) * D(i) / grid for i in range(grid + 1)]
    for _ in range(iterations):
        a = [[power(x, k) for k in range(degree + 1)] + [D((-1) ** j) / weight(x)]
             for j, x in enumerate(ref)]
        sol = solve(a, [target(x) for x in ref])
        coeffs = sol[:-1]
        err = [weight(x) * (horner(coeffs, x) - target(x)) for x in xs]
        # Local extrema of the error, alternating in sign, the largest of each run.
        ext = []
        for i, e in enumerate(err):
            if ext and (e > 0) == (err[ext[-1]] > 0):
                if abs(e) > abs(err[ext[-1]]):
                    ext[-1] = i
            else:
                ext.append(i)
        while len(ext) > n:
            # Drop the smaller end.
            if abs(err[ext[0]]) < abs(err[ext[-1]]):
                ext.pop(0)
            else:
                ext.pop()
        if len(ext) < n:
            break
        ref = [xs[i] for i in ext]
    return coeffs, max(abs(e) for e in err)


def rounded_error(coeffs, target, weight, lo, hi, grid=20000):
    c = [D(float(k)) for k in coeffs]
    return max(abs(weight(x) * (horner(c, x) - target(x)))
               for x in (lo + (hi - lo) * D(i) / grid for i in range(grid + 1)))


def log2_fit(degree):
    # P(z) = log2((1 + s) / (1 - s)) / s with s = sqrt(z).
    def target(z):
        if z == 0:
            return 2 / LN2
        s = z.sqrt()
        return ((1 + s) / (1 - s)).ln() / LN2 / s
    weight = lambda z: D(1)
    return remez(target, weight, D(0), SMAX * SMAX, degree), (target, weight, D(0), SMAX * SMAX)


def exp2_fit(degree):
    # Q(f) = (2^f - 1) / f, weighted by 1 / 2^f: |f| <= 1/4 times its error bounds the
    # relative error of 1 + f Q(f).
    def target(f):
        if f == 0:
            return LN2
        return ((f * LN2).exp() - 1) / f
    weight = lambda f: 1 / (f * LN2).exp()
    return remez(target, weight, D("-0.25"), D("0.25"), degree), (target, weight, D("-0.25"), D("0.25"))


def show(name, fit):
    (coeffs, err), args = fit
    print("// %s: minimax error %.3g, with the coefficients rounded to double %.3g" %
          (name, float(err), float(rounded_error(coeffs, *args))))
    print("{" + ", ".join(repr(float(k)) for k in coeffs) + "}")


if __name__ == "__main__":
    log_degree = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    exp_degree = int(sys.argv[2]) if len(sys.argv) > 2 else 6
    show("log2, P of degree %d in s^2" % log_degree, log2_fit(log_degree))
    show("2^f, Q of degree %d" % exp_degree, exp2_fit(exp_degree))

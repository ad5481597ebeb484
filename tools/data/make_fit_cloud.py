#!/usr/bin/python3
"""Writes LibCommon/testsupport/data/fit_cloud.txt: a noisy cloud of 50 points and its reference line
and plane fits.

Run once by hand from the top of the checkout with Debian's /usr/bin/python3 and python3-numpy;
the output is committed and the tests only read it.
"""
import numpy as np

rng = np.random.default_rng(20240611)
centre = np.array([1.5, -2.0, 0.75])
u = np.array([2.0, 1.0, 0.5]); u /= np.linalg.norm(u)
v = np.array([-1.0, 2.0, 0.3]); v -= v.dot(u) * u; v /= np.linalg.norm(v)
t = rng.normal(0.0, 3.0, 50)
s = rng.normal(0.0, 1.0, 50)
points = centre + np.outer(t, u) + np.outer(s, v) + rng.normal(0.0, 0.05, (50, 3))

origin = points.mean(axis=0)
q = points - origin
scatter = q.T @ q
values, vectors = np.linalg.eigh(scatter)  # ascending
normal = vectors[:, 0]
direction = vectors[:, 2]
projections = q @ direction
assert projections.min() < 0 and projections.max() > 1
end1 = origin + direction * projections.min()
end2 = origin + direction * projections.max()

def row(name, v):
    return name + " " + " ".join("%.17g" % x for x in np.atleast_1d(v)) + "\n"

with open("LibCommon/testsupport/data/fit_cloud.txt", "w") as out:
    out.write("# 50 noisy points and their fits, computed with numpy.linalg.eigh by tools/data/make_fit_cloud.py\n")
    for p in points:
        out.write(row("point", p))
    out.write(row("origin", origin))
    out.write(row("direction", direction))
    out.write(row("normal", normal))
    out.write(row("residual", values[0]))
    out.write(row("end", end1))
    out.write(row("end", end2))

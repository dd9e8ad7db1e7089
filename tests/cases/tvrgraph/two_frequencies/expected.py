# Independent calculation of the expected files of this case, straight from
# the series: P = sum over k of c_k w_k(x), w_k = cos(k x) for even k and
# sin(k x) for odd k; level = 20 (log10 |P| + 6).  Python's "%g" formats as C's.
import math, os
groups = [(1000, [(1e-06, 0), (0, 0), (0, 1e-06)]),
          (2000, [(0.5, 0), (0, 0.25), (0.125, 0), (0, 0.0625)])]
def level(coef, x):
    w = [math.cos(k * x) if k % 2 == 0 else math.sin(k * x) for k in range(len(coef))]
    p1 = sum(a * wk for (a, _), wk in zip(coef, w))
    p2 = sum(b * wk for (_, b), wk in zip(coef, w))
    return 20 * (math.log10(math.sqrt(p1 * p1 + p2 * p2)) + 6)
head = lambda title, x, y: '#\n# Graf: "%s"\n#\n# X: "%s"\n# Y: "%s"\n#\n' % (title, x, y)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'expected')
theta = 30
x = theta * 3.141592653589793 / 180
grf, csv = head('TVR', 'Frequency', 'dB'), 'Title, TVR\nTheta (degrees), %g\nFrequency (Hz), Pressure (dB)\n' % theta
for f, c in groups:
    grf += '%g %g\n' % (f, level(c, x)); csv += '%g, %g\n' % (f, level(c, x))
open(os.path.join(out, 'job.tvr.grf'), 'w').write(grf)
open(os.path.join(out, 'job.tvr.csv'), 'w').write(csv)
f, c = groups[1]
L = [level(c, t * 3.141592653589793 / 180) for t in range(91)]
M = max(L)
grf = head('Beam Pattern', 'Pressure (dB)', 'Pressure (dB)')
csv = 'Title, Beam Pattern\nFrequency, %g\nTheta (degrees), Pressure (dB), Pressure (normalized)\n' % f
for t in range(91):
    x = t * 3.141592653589793 / 180
    grf += '%g %g\n' % (math.cos(x) * L[t], math.sin(x) * L[t])
    csv += '%g, %g, %g\n' % (t, L[t], L[t] - M)
open(os.path.join(out, 'job.beam.grf'), 'w').write(grf)
open(os.path.join(out, 'job.beam.csv'), 'w').write(csv)

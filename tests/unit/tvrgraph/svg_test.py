#!/usr/bin/env python3
"""tvrgraph's SVG pictures and summary table, read back as a user's tools read them.

    svg_test.py TVRGRAPH WORK_DIR [RSVG_CONVERT]

Each picture is parsed as XML; axis labels, tick values, the beamwidth and the
directivity index are compared with values computed here in closed form, and
the drawn points are mapped back through the tick labels to the values they
stand for.  With RSVG_CONVERT every picture is also rendered to PNG.

The patterns (the series weighs cos k x for even k, sin k x for odd k):
  500 Hz   a0 = 1: 120 dB at every angle, no -3 dB angle, DI 0
  2000 Hz  cos^2 x = (1 + cos 2x) / 2: beamwidth 2 acos 10^(-3/40), DI 10 log10 5
  3000 Hz  cos^4 x = (3 + 4 cos 2x + cos 4x) / 8: 2 acos 10^(-3/80), DI 10 log10 9
  4000 Hz  P = (0.5, 0.5 cos 2x): b^2 = (1 + cos^2 2x) / 2, beamwidth
           acos sqrt(2 10^(-0.3) - 1), DI 10 log10(15/11) (the integral of
           b^2 sin x over 0..pi is (2 + 14/15) / 2)
"""
import math
import os
import shutil
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ET

TVRGRAPH, WORK = sys.argv[1], sys.argv[2]
RSVG = sys.argv[3] if len(sys.argv) > 3 else None
SVG = '{http://www.w3.org/2000/svg}'
DEG = '\u00b0'
MINUS = '\u2212'


def cos_power_width(m):
    return 2 * math.degrees(math.acos(10 ** (-3 / (20 * m))))


PATTERNS = [
    # frequency, first components, second components, on-axis dB, beamwidth, DI
    (500, [1], [0], 120.0, None, 0.0),
    (2000, [0.5, 0, 0.5], [0, 0, 0], 120.0, cos_power_width(2), 10 * math.log10(5)),
    (3000, [0.375, 0, 0.5, 0, 0.125], [0] * 5, 120.0, cos_power_width(4), 10 * math.log10(9)),
    (4000, [0.5, 0, 0], [0, 0, 0.5], 20 * (math.log10(math.sqrt(0.5)) + 6),
     math.degrees(math.acos(math.sqrt(2 * 10 ** -0.3 - 1))), 10 * math.log10(15 / 11)),
]


def cos2_level(theta_degrees):
    """Level of the 2000 Hz pattern relative to its maximum (0 dB at 0 degrees)."""
    b = math.cos(math.radians(theta_degrees)) ** 2
    return 20 * math.log10(b) if b > 0 else -math.inf


def write_pattern(directory, groups):
    os.makedirs(os.path.join(directory, 'job'), exist_ok=True)
    lines = ['%d PRESSURE PATTERN 0' % len(groups)]
    for number, (frequency, first, second) in enumerate(groups, 1):
        lines.append('%d %r' % (number, float(frequency)))
        lines.append('%d COEFFICIENTS' % len(first))
        lines += ['%.17g %.17g' % pair for pair in zip(first, second)]
    with open(os.path.join(directory, 'job', 'job.pat'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def run(directory, *args):
    p = subprocess.run([TVRGRAPH, '-i', 'job'] + list(args), cwd=directory, capture_output=True,
                       text=True)
    return p.returncode, p.stdout


def parse(path):
    return ET.parse(path).getroot()  # raises on anything that is not well-formed XML


def texts(root, cls):
    return [e.text for e in root.iter(SVG + 'text') if e.get('class') == cls]


def text_elements(root, cls):
    return [e for e in root.iter(SVG + 'text') if e.get('class') == cls]


def frames(root):
    """The plot frames: black unfilled rectangles, top to bottom."""
    found = [e for e in root.iter(SVG + 'rect') if e.get('stroke') == 'black' and e.get('fill') == 'none']
    return sorted(found, key=lambda e: float(e.get('y')))


class Axis:
    """A frame side with its tick labels: maps pixels back to values.  The
    frame spans from the first to the last tick unless `extent` is given."""

    def __init__(self, values, p0, p1, extent=None):
        self.values = values
        lo, hi = extent if extent else (values[0], values[-1])
        self.lo, self.hi, self.p0, self.p1 = lo, hi, p0, p1

    def value(self, pixel):
        return self.lo + (pixel - self.p0) / (self.p1 - self.p0) * (self.hi - self.lo)

    def pixel(self, value):
        return self.p0 + (value - self.lo) / (self.hi - self.lo) * (self.p1 - self.p0)


def check_round_ticks(test, values, covers):
    test.assertGreaterEqual(len(values), 3)
    steps = [b - a for a, b in zip(values, values[1:])]
    step = steps[0]
    for s in steps:
        test.assertAlmostEqual(s, step, delta=1e-9 * abs(step))
    mantissa = step / 10 ** math.floor(math.log10(step) + 1e-12)
    test.assertTrue(any(abs(mantissa - m) < 1e-9 for m in (1, 2, 5)), step)
    for v in values:
        test.assertAlmostEqual(v / step, round(v / step), delta=1e-9)
    test.assertLessEqual(values[0], min(covers) + 1e-12)
    test.assertGreaterEqual(values[-1], max(covers) - 1e-12)


def numbers(strings):
    return [float(s) for s in strings]


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = os.path.join(WORK, 'closed_forms')
        shutil.rmtree(cls.dir, ignore_errors=True)
        write_pattern(cls.dir, [(f, a, b) for f, a, b, *_ in PATTERNS])
        status, out = run(cls.dir, '-t', '0', '-f', '2000', '--svg', '--summary')
        assert status == 0 and out == '', (status, out)

    def path(self, name):
        return os.path.join(self.dir, name)

    def test_tvr_axes_and_points(self):
        root = parse(self.path('job.tvr.svg'))
        self.assertEqual(texts(root, 'ylabel'), ['TVR (dB re 1 \u00b5Pa/V at 1 m)'])
        self.assertEqual(texts(root, 'xlabel'), ['Frequency (kHz)'])
        self.assertEqual(texts(root, 'title'), ['Transmitting voltage response at \u03b8 = 0' + DEG])
        fx = numbers(texts(root, 'xtick'))
        fy = numbers(texts(root, 'ytick'))
        check_round_ticks(self, fx, [0.5, 4])
        check_round_ticks(self, fy, [p[3] for p in PATTERNS])
        frame = frames(root)[0]
        left, top = float(frame.get('x')), float(frame.get('y'))
        right, bottom = left + float(frame.get('width')), top + float(frame.get('height'))
        ax, ay = Axis(fx, left, right), Axis(fy, bottom, top)
        marks = [(float(c.get('cx')), float(c.get('cy'))) for c in root.iter(SVG + 'circle')]
        self.assertEqual(len(marks), len(PATTERNS))
        for (x, y), p in zip(marks, PATTERNS):
            self.assertAlmostEqual(ax.value(x), p[0] / 1000, delta=0.005 * (fx[-1] - fx[0]) / (right - left) * 2)
            self.assertAlmostEqual(ay.value(y), p[3], delta=0.01 * (fy[-1] - fy[0]) / (bottom - top))

    def test_beam_polar_plot(self):
        root = parse(self.path('job.beam.svg'))
        self.assertEqual(texts(root, 'title'), ['Beam pattern at 2 kHz'])
        self.assertEqual(texts(root, 'ring'), ['0', '-10', '-20', '-30'])
        self.assertEqual(sorted(texts(root, 'angle'), key=lambda t: float(t[:-1])),
                         ['%d%s' % (a, DEG) for a in range(-150, 181, 30)])
        width, di = PATTERNS[1][4], PATTERNS[1][5]
        self.assertEqual(texts(root, 'beamwidth'), ['%s3 dB beamwidth: %.1f%s' % (MINUS, width, DEG)])
        self.assertEqual(texts(root, 'directivity'), ['Directivity index: %.1f dB' % di])
        self.assertEqual(texts(root, 'on-axis'), ['On axis (0%s): 120.0 dB' % DEG])
        self.assertEqual(texts(root, 'range'), ['Rings every 10 dB, centre at -40 dB'])

        # 0 dB is the black circle; 0 degrees points up.
        outer = [c for c in root.iter(SVG + 'circle') if c.get('stroke') == 'black'][0]
        cx, cy, radius = (float(outer.get(k)) for k in ('cx', 'cy', 'r'))
        # The rays of the beamwidth at plus and minus half of it.
        rays = [l for g in root.iter(SVG + 'g') if g.get('stroke-dasharray') for l in g.iter(SVG + 'line')]
        angles = sorted(math.degrees(math.atan2(float(l.get('x2')) - cx, cy - float(l.get('y2')))) for l in rays)
        self.assertEqual(len(angles), 2)
        self.assertAlmostEqual(angles[0], -width / 2, delta=0.01)
        self.assertAlmostEqual(angles[1], width / 2, delta=0.01)

        # The curve: every half degree around the circle and back to 0.
        curve = [p for p in root.iter(SVG + 'polyline')]
        self.assertEqual(len(curve), 1)
        points = [tuple(map(float, xy.split(','))) for xy in curve[0].get('points').split()]
        self.assertEqual(len(points), 721)
        for j, (x, y) in enumerate(points):
            theta = (j % 720) * 0.5
            r = radius * max(0.0, (cos2_level(theta) + 40) / 40)
            self.assertAlmostEqual(x, cx + r * math.sin(math.radians(theta)), delta=0.006, msg=theta)
            self.assertAlmostEqual(y, cy - r * math.cos(math.radians(theta)), delta=0.006, msg=theta)

    def test_summary_table(self):
        with open(self.path('job.summary.csv')) as f:
            lines = f.read().splitlines()
        self.assertEqual(lines[0], 'Frequency (Hz), On-axis level (dB), -3 dB beamwidth (degrees), '
                                   'Directivity index (dB)')
        with open(self.path('job.tvr.csv')) as f:
            tvr = [line.split(', ')[1] for line in f.read().splitlines()[3:]]
        rows = [line.split(', ') for line in lines[1:]]
        self.assertEqual(len(rows), len(PATTERNS))
        for row, p, level in zip(rows, PATTERNS, tvr):
            self.assertEqual(float(row[0]), p[0])
            self.assertEqual(row[1], level)  # the TVR at 0 degrees, to the byte
            self.assertAlmostEqual(float(row[1]), p[3], delta=1e-3)
            if p[4] is None:
                self.assertEqual(row[2], '')
            else:
                self.assertAlmostEqual(float(row[2]), p[4], delta=1e-3)
            self.assertAlmostEqual(float(row[3]), p[5], delta=1e-4)

    def test_summary_plot(self):
        root = parse(self.path('job.summary.svg'))
        self.assertEqual(texts(root, 'ylabel'), ['On-axis level (dB)', MINUS + '3 dB beamwidth (' + DEG + ')',
                                                 'Directivity index (dB)'])
        self.assertEqual(texts(root, 'xlabel'), ['Frequency (kHz)'])
        panels = frames(root)
        self.assertEqual(len(panels), 3)
        xticks = text_elements(root, 'xtick')
        yticks = text_elements(root, 'ytick')
        marks = [(float(c.get('cx')), float(c.get('cy'))) for c in root.iter(SVG + 'circle')]
        for index, panel in enumerate(panels):
            left, top = float(panel.get('x')), float(panel.get('y'))
            right, bottom = left + float(panel.get('width')), top + float(panel.get('height'))
            inside = lambda e: top - 1 <= float(e.get('y')) <= bottom + 30
            fx = numbers(e.text for e in xticks if inside(e))
            fy = numbers(e.text for e in yticks if inside(e))
            wanted = [(p[0], p[3 + index]) for p in PATTERNS if p[3 + index] is not None]
            check_round_ticks(self, fx, [0.5, 4])
            check_round_ticks(self, fy, [v for _, v in wanted])
            ax, ay = Axis(fx, left, right), Axis(fy, bottom, top)
            here = [(x, y) for x, y in marks if top - 1 <= y <= bottom + 1]
            self.assertEqual(len(here), len(wanted))
            for (x, y), (frequency, value) in zip(here, wanted):
                self.assertAlmostEqual(ax.value(x), frequency / 1000, delta=0.01 * (fx[-1] - fx[0]) / (right - left))
                self.assertAlmostEqual(ay.value(y), value, delta=0.01 * (fy[-1] - fy[0]) / (bottom - top))

    def test_beam_map(self):
        root = parse(self.path('job.beammap.svg'))
        self.assertEqual(texts(root, 'bartick'), ['0', '-10', '-20', '-30', '-40'])
        self.assertEqual(texts(root, 'barlabel'), ['Level relative to the maximum at each frequency (dB)'])
        self.assertEqual(texts(root, 'xlabel'), ['Frequency (kHz)'])
        self.assertEqual(texts(root, 'ylabel'), ['Angle from the axis (' + DEG + ')'])
        self.assertEqual(numbers(texts(root, 'ytick')), [0, 30, 60, 90, 120, 150, 180])
        stops = [s.get('stop-color') for s in root.iter(SVG + 'stop')]
        bottom_colour, top_colour = stops[0], stops[-1]  # -40 dB and 0 dB
        self.assertNotEqual(bottom_colour, top_colour)

        frame = frames(root)[0]
        left, top = float(frame.get('x')), float(frame.get('y'))
        right, bottom = left + float(frame.get('width')), top + float(frame.get('height'))
        xt = text_elements(root, 'xtick')
        # The frequency axis ends at the outer edges of the columns (0.5 - 0.75
        # and 4 + 0.5 kHz); its ticks lie inside.
        ax = Axis(None, left, right, extent=(-0.25, 4.5))
        for e in xt:
            self.assertAlmostEqual(ax.value(float(e.get('x'))), float(e.text), delta=0.01)
        check_round_ticks(self, numbers(e.text for e in xt), [0, 4])
        ay = Axis(None, bottom, top, extent=(0, 180))
        cells = [(float(r.get('x')), float(r.get('y')), float(r.get('width')), float(r.get('height')), r.get('fill'))
                 for r in root.iter(SVG + 'rect') if r.get('fill', '').startswith('#') and r.get('stroke') is None]

        def colour_at(khz, degrees):
            x, y = ax.pixel(khz), ay.pixel(degrees)
            found = [c[4] for c in cells if c[0] <= x <= c[0] + c[2] and c[1] <= y <= c[1] + c[3]]
            self.assertTrue(found, (khz, degrees))
            return found[0]

        for degrees in range(0, 181, 15):
            self.assertEqual(colour_at(0.5, degrees), top_colour)  # omnidirectional
        self.assertEqual(colour_at(2, 0), top_colour)
        self.assertEqual(colour_at(2, 90), bottom_colour)  # cos^2 is zero at 90 degrees
        self.assertNotIn(colour_at(2, 60), (top_colour, bottom_colour))  # -12 dB
        self.assertEqual(colour_at(2, 180), top_colour)


class ManyFrequencies(unittest.TestCase):
    def test_map_columns_are_at_least_a_pixel_wide_and_leave_no_gap(self):
        directory = os.path.join(WORK, 'many')
        shutil.rmtree(directory, ignore_errors=True)
        write_pattern(directory, [(1000 + 10 * i, [0.5, 0, 0.5], [0, 0, i / 3000]) for i in range(3000)])
        self.assertEqual(run(directory, '--summary', '--svg'), (0, ''))
        root = parse(os.path.join(directory, 'job.beammap.svg'))
        frame = frames(root)[0]
        columns = sorted({(float(r.get('x')), float(r.get('width'))) for r in root.iter(SVG + 'rect')
                          if r.get('fill', '').startswith('#') and r.get('stroke') is None})
        self.assertLessEqual(len(columns), float(frame.get('width')))
        self.assertAlmostEqual(columns[0][0], float(frame.get('x')), delta=0.01)
        self.assertAlmostEqual(sum(w for _, w in columns), float(frame.get('width')), delta=0.01 * len(columns))
        for (x, w), (next_x, _) in zip(columns, columns[1:]):
            self.assertGreaterEqual(w, 0.995)
            self.assertAlmostEqual(x + w, next_x, delta=0.011)


class Ranges(unittest.TestCase):
    """--range moves the centre of the polar plot and the foot of the colour bar;
    a ring is drawn every 10 dB strictly above the centre."""

    def setUp(self):
        self.directory = directory = os.path.join(WORK, 'ranges')
        shutil.rmtree(directory, ignore_errors=True)
        write_pattern(directory, [(f, a, b) for f, a, b, *_ in PATTERNS])

    def test_range(self):
        directory = self.directory
        for value, rings in (('30', 3), ('35', 4), ('40', 4), ('45', 5), ('10', 1), ('5', 1)):
            status, _ = run(directory, '-f', '2000', '--svg', '--summary', '--range', value)
            self.assertEqual(status, 0)
            root = parse(os.path.join(directory, 'job.beam.svg'))
            self.assertEqual(texts(root, 'ring'), [str(-10 * k) for k in range(rings)], value)
            self.assertEqual(texts(root, 'range'), ['Rings every 10 dB, centre at -%s dB' % value])
            outer = [c for c in root.iter(SVG + 'circle') if c.get('stroke') == 'black'][0]
            radius = float(outer.get('r'))
            inner = sorted(float(c.get('r')) for c in root.iter(SVG + 'circle') if c.get('stroke') is None)
            self.assertEqual(len(inner), rings - 1)
            for k, r in enumerate(reversed(inner), 1):
                self.assertAlmostEqual(r, radius * (float(value) - 10 * k) / float(value), delta=0.006)
            bar = parse(os.path.join(directory, 'job.beammap.svg'))
            self.assertEqual(texts(bar, 'bartick'), [str(-10 * k) for k in range(int(float(value)) // 10 + 1)])

    def test_bad_range(self):
        directory = self.directory
        for value in ('0', '-3', 'x', '1e9'):
            status, out = run(directory, '-f', '2000', '--svg', '--range', value)
            self.assertEqual(status, 1)
            self.assertEqual(out, 'Error: --range needs a number of dB above 0 and at most 200, not "%s".\n'
                             % value)


class Hertz(unittest.TestCase):
    def test_below_one_kilohertz_in_hertz(self):
        directory = os.path.join(WORK, 'hertz')
        shutil.rmtree(directory, ignore_errors=True)
        write_pattern(directory, [(100, [1], [0]), (200, [0.5, 0, 0.5], [0, 0, 0]), (900, [1e-3], [0])])
        status, out = run(directory, '-t', '30', '-f', '200', '--svg', '--summary')
        self.assertEqual((status, out), (0, ''))
        tvr = parse(os.path.join(directory, 'job.tvr.svg'))
        self.assertEqual(texts(tvr, 'xlabel'), ['Frequency (Hz)'])
        self.assertEqual(texts(tvr, 'title'), ['Transmitting voltage response at \u03b8 = 30' + DEG])
        check_round_ticks(self, numbers(texts(tvr, 'xtick')), [100, 900])
        self.assertEqual(texts(parse(os.path.join(directory, 'job.beam.svg')), 'title'), ['Beam pattern at 200 Hz'])
        self.assertEqual(texts(parse(os.path.join(directory, 'job.summary.svg')), 'xlabel'), ['Frequency (Hz)'])
        self.assertEqual(texts(parse(os.path.join(directory, 'job.beammap.svg')), 'xlabel'), ['Frequency (Hz)'])


@unittest.skipUnless(RSVG, 'rsvg-convert not found')
class Rendering(unittest.TestCase):
    def test_every_picture_renders(self):
        rendered = 0
        for directory, _, files in os.walk(WORK):
            for name in files:
                if name.endswith('.svg'):
                    svg = os.path.join(directory, name)
                    png = svg[:-4] + '.png'
                    p = subprocess.run([RSVG, svg, '-o', png], capture_output=True, text=True)
                    self.assertEqual((p.returncode, p.stderr), (0, ''), svg)
                    with open(png, 'rb') as f:
                        self.assertEqual(f.read(8), b'\x89PNG\r\n\x1a\n')
                    rendered += 1
        self.assertGreaterEqual(rendered, 4)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)

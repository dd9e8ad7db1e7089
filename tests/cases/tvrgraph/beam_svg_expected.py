# Expected beam SVG of the cases beam_svg_range_*: an omnidirectional
# pattern (a0 = 1: 120 dB at every angle), written from the layout rules:
# centre (350, 370), radius 270, rings every 10 dB strictly above the
# centre's -range, labels 12 px below each ring, spokes and angle labels
# every 30 degrees (labels on radius 290, 5 px lower), the curve on the
# outer circle every half degree and closed.
# Usage: beam_svg_expected.py RANGE > expected/job.beam.svg
import math, sys
rng = float(sys.argv[1])
cx, cy, R = 350.0, 370.0, 270.0
def f2(v): return '%.2f' % v
out = []
out.append('<?xml version="1.0" encoding="UTF-8"?>')
out.append('<svg xmlns="http://www.w3.org/2000/svg" width="960" height="700" viewBox="0 0 960 700" font-family="sans-serif" font-size="13">')
out.append('<rect x="0" y="0" width="960" height="700" fill="white"/>')
out.append('<text class="title" x="350.00" y="36" text-anchor="middle" font-size="18">Beam pattern at 1 kHz</text>')
out.append('<g fill="none" stroke="#c8c8c8" stroke-width="1">')
k = 1
while 10 * k < rng:
    out.append('<circle cx="350.00" cy="370.00" r="%s"/>' % f2(R * (rng - 10 * k) / rng)); k += 1
for d in range(0, 360, 30):
    a = math.radians(d)
    out.append('<line x1="350.00" y1="370.00" x2="%s" y2="%s"/>' % (f2(cx + R * math.sin(a)), f2(cy - R * math.cos(a))))
out.append('</g>')
out.append('<circle cx="350.00" cy="370.00" r="270.00" fill="none" stroke="black"/>')
out.append('<g fill="#505050" font-size="11">')
k = 0
while 10 * k < rng:
    out.append('<text class="ring" x="353.00" y="%s">%d</text>' % (f2(cy - R * (rng - 10 * k) / rng + 12), -10 * k)); k += 1
out.append('</g>')
out.append('<g fill="black" text-anchor="middle">')
for d in range(0, 360, 30):
    a = math.radians(d)
    out.append('<text class="angle" x="%s" y="%s">%d\u00b0</text>' % (f2(cx + 290 * math.sin(a)), f2(cy - 290 * math.cos(a) + 5), d if d <= 180 else d - 360))
out.append('</g>')
pts = []
for i in range(721):
    a = (i % 720) * math.pi / 360
    pts.append('%s,%s' % (f2(cx + R * math.sin(a)), f2(cy - R * math.cos(a))))
out.append('<polyline fill="none" stroke="#1f5fbf" stroke-width="2" points="' + ' '.join(pts) + '"/>')
out.append('<text class="maximum" x="690" y="90">Maximum: 120.0 dB</text>')
out.append('<text class="on-axis" x="690" y="112">On axis (0\u00b0): 120.0 dB</text>')
out.append('<text class="beamwidth" x="690" y="134" fill="#c00000">\u22123 dB beamwidth: not defined</text>')
out.append('<text class="directivity" x="690" y="156">Directivity index: 0.0 dB</text>')
out.append('<text class="note" x="690" y="188">Level relative to the maximum</text>')
out.append('<text class="range" x="690" y="210">Rings every 10 dB, centre at %g dB</text>' % -rng)
out.append('</svg>')
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))

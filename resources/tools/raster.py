"""Anti-aliased alpha masks and their PNG encoding, with the standard library only.

Every picture of the program is a mask: one coverage value per pixel, saved as a PNG in a single
colour. The components draw most of them by filling the alpha channel with a
colour of their own, so only the coverage matters.
"""

import math
import struct
import zlib


def _coverage(distance):
    """Pixel coverage for a signed distance (negative inside) to a shape's edge."""
    if distance <= -0.5:
        return 255
    if distance >= 0.5:
        return 0
    return int((0.5 - distance) * 255.0 + 0.5)


class Mask:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rows = [bytearray(width) for _ in range(height)]

    # -- core ---------------------------------------------------------------------------------

    def paint(self, distance, box, erase=False):
        """Adds (or, with erase, cuts out) the shape whose signed distance function is given,
        evaluated at pixel centres inside box = (x0, y0, x1, y1)."""
        x0 = max(0, int(math.floor(box[0])))
        y0 = max(0, int(math.floor(box[1])))
        x1 = min(self.width, int(math.ceil(box[2])) + 1)
        y1 = min(self.height, int(math.ceil(box[3])) + 1)
        for y in range(y0, y1):
            row = self.rows[y]
            py = y + 0.5
            for x in range(x0, x1):
                a = _coverage(distance(x + 0.5, py))
                if a == 0:
                    continue
                if erase:
                    row[x] = row[x] * (255 - a) // 255
                elif a > row[x]:
                    row[x] = a

    # -- shapes -------------------------------------------------------------------------------

    def line(self, ax, ay, bx, by, width, erase=False):
        """A stroke with round caps from (ax, ay) to (bx, by)."""
        r = width / 2.0
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy

        def distance(px, py):
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
            return math.hypot(px - ax - t * dx, py - ay - t * dy) - r

        self.paint(distance, (min(ax, bx) - r - 1, min(ay, by) - r - 1, max(ax, bx) + r + 1, max(ay, by) + r + 1), erase)

    def polyline(self, points, width, closed=False, erase=False):
        pts = list(points)
        if closed:
            pts.append(pts[0])
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            self.line(ax, ay, bx, by, width, erase)

    def disc(self, cx, cy, r, erase=False):
        self.paint(lambda px, py: math.hypot(px - cx, py - cy) - r, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), erase)

    def ring(self, cx, cy, r, width, erase=False):
        h = width / 2.0
        self.paint(lambda px, py: abs(math.hypot(px - cx, py - cy) - r) - h,
                   (cx - r - h - 1, cy - r - h - 1, cx + r + h + 1, cy + r + h + 1), erase)

    def arc(self, cx, cy, r, start, end, width, erase=False):
        """An arc from angle start to end (radians, clockwise from twelve o'clock)."""
        steps = max(2, int(abs(end - start) * r / 4.0))
        self.polyline([(cx + r * math.sin(start + (end - start) * i / steps), cy - r * math.cos(start + (end - start) * i / steps))
                       for i in range(steps + 1)], width, erase=erase)

    def box(self, x0, y0, x1, y1, radius=0.0, erase=False):
        """A filled rectangle with optionally rounded corners."""
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

        def distance(px, py):
            qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
            outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
            return outside + min(max(qx, qy), 0.0) - radius

        self.paint(distance, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), erase)

    def frame(self, x0, y0, x1, y1, width, radius=0.0, erase=False):
        """The outline of a rectangle, centred on its edges."""
        cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
        hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius
        h = width / 2.0

        def distance(px, py):
            qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
            d = math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius
            return abs(d) - h

        self.paint(distance, (x0 - h - 1, y0 - h - 1, x1 + h + 1, y1 + h + 1), erase)

    def polygon(self, points, erase=False):
        """A filled polygon (even-odd rule)."""
        pts = list(points)
        edges = list(zip(pts, pts[1:] + pts[:1]))

        def distance(px, py):
            best = float("inf")
            inside = False
            for (ax, ay), (bx, by) in edges:
                dx, dy = bx - ax, by - ay
                l2 = dx * dx + dy * dy
                t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
                best = min(best, math.hypot(px - ax - t * dx, py - ay - t * dy))
                if (ay <= py) != (by <= py) and px < ax + (py - ay) * dx / dy:
                    inside = not inside
            return -best if inside else best

        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.paint(distance, (min(xs) - 1, min(ys) - 1, max(xs) + 1, max(ys) + 1), erase)

    # -- output -------------------------------------------------------------------------------

    def png(self, grey=255):
        """The mask as a 4-bit indexed PNG: sixteen entries of one grey level with rising
        transparency, which keeps smooth edges at half the size of a grey-and-alpha picture."""
        raw = bytearray()
        for row in self.rows:
            raw.append(0)
            packed = bytearray((self.width + 1) // 2)
            for x, a in enumerate(row):
                packed[x >> 1] |= ((a * 15 + 127) // 255) << (4 if x % 2 == 0 else 0)
            raw += packed

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 4, 3, 0, 0, 0)
        palette = bytes([grey]) * 48
        alphas = bytes(level * 17 for level in range(16))
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) + chunk(b"tRNS", alphas)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path, grey=255):
        with open(path, "wb") as f:
            f.write(self.png(grey))

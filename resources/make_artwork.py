"""Draws the program's artwork: the toolbar icons, the program's icon, the hand cursor and the about picture.

Run from anywhere: python3 resources/make_artwork.py [output folder, default: this folder]
"""
import math, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

INK = "#262b33"
GRAD = {
 "orange": ("#ffbe5c", "#ee8422"),
 "blue":   ("#6aa8ee", "#2a64b8"),
 "green":  ("#7dd06c", "#35923a"),
 "red":    ("#f26d5a", "#c42b20"),
 "grey":   ("#f4f5f7", "#c9ced6"),
 "steel":  ("#c4cad3", "#8d96a3"),
 "sky":    ("#cdeafd", "#8ec9f3"),
 "hill":   ("#72c05f", "#3f9140"),
 "folder": ("#ffe49c", "#f2bd45"),
 "folderback": ("#eab648", "#d39a2a"),
 "paper":  ("#ffffff", "#e9ecf0"),
 "tray":   ("#8fb3df", "#4f7fbf"),
}
SUN = "#ffb13b"

def f(v):
    s = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s

class Icon:
    def __init__(self, w=16, h=16):
        self.w, self.h, self.els, self.used = w, h, [], set()
    def g(self, name):
        self.used.add(name); return "url(#%s)" % name
    def add(self, s): self.els.append(s)
    def svg(self):
        defs = []
        for n in sorted(self.used):
            a, b = GRAD[n]
            defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (n, a, b))
        d = ("  <defs>\n    " + "\n    ".join(defs) + "\n  </defs>\n") if defs else ""
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                % (self.w, self.h, self.w, self.h) + d + "  " + "\n  ".join(self.els) + "\n</svg>\n")

def path(d, fill="none", stroke=INK, sw=1, extra="", cap="round", join="round"):
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="%s" stroke-linecap="%s"' % (stroke, f(sw), join, cap) if stroke else ""
    return '<path d="%s" fill="%s"%s%s/>' % (d, fill, st, extra)

def rect(x, y, w, h, fill, stroke=INK, rx=0, sw=1, extra=""):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ""
    r = ' rx="%s"' % f(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), r, fill, st, extra)

def circle(cx, cy, r, fill, stroke=INK, sw=1):
    st = ' stroke="%s" stroke-width="%s"' % (stroke, f(sw)) if stroke else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(cx), f(cy), f(r), fill, st)

# ---------- jigsaw piece outline --------------------------------------------
def piece_d(x0, y0, x1, y1, top=0, right=0, bottom=0, left=0, n=None, r=None):
    """Closed clockwise outline of a piece; edge value +1 knob out, -1 socket in, 0 flat."""
    L = min(x1 - x0, y1 - y0)
    n = n if n is not None else 0.12 * L
    r = r if r is not None else 0.19 * L
    d = ["M%s %s" % (f(x0), f(y0))]
    def edge(ax, ay, bx, by, kind):
        if kind == 0:
            d.append("L%s %s" % (f(bx), f(by))); return
        ux, uy = (bx - ax), (by - ay)
        ln = math.hypot(ux, uy); ux, uy = ux / ln, uy / ln
        mx, my = (ax + bx) / 2, (ay + by) / 2
        p1 = (mx - ux * n, my - uy * n); p2 = (mx + ux * n, my + uy * n)
        sweep = 1 if kind > 0 else 0
        d.append("L%s %s" % (f(p1[0]), f(p1[1])))
        d.append("A%s %s 0 1 %d %s %s" % (f(r), f(r), sweep, f(p2[0]), f(p2[1])))
        d.append("L%s %s" % (f(bx), f(by)))
    edge(x0, y0, x1, y0, top); edge(x1, y0, x1, y1, right)
    edge(x1, y1, x0, y1, bottom); edge(x0, y1, x0, y0, left)
    d.append("Z")
    return " ".join(d)

def piece(ic, x0, y0, x1, y1, color="orange", **k):
    ic.add(path(piece_d(x0, y0, x1, y1, **k), fill=ic.g(color)))

# ---------- common parts ----------------------------------------------------
def picture(ic, x0, y0, x1, y1, margin=1, sun=True):
    """Landscape picture occupying pixel columns x0..x1-1 and rows y0..y1-1."""
    ic.add(rect(x0 + .5, y0 + .5, x1 - x0 - 1, y1 - y0 - 1, ic.g("paper")))
    sx0, sy0, sx1, sy1 = x0 + 1 + margin, y0 + 1 + margin, x1 - 1 - margin, y1 - 1 - margin
    W, H = sx1 - sx0, sy1 - sy0
    ic.add(rect(sx0, sy0, W, H, ic.g("sky"), stroke=None))
    if sun:
        rs = max(1.0, min(W, H) * 0.17)
        ic.add(circle(sx1 - rs - max(1, W * .12), sy0 + rs + max(.6, H * .12), rs, SUN, stroke=None))
    d = ("M%s %s L%s %s Q%s %s %s %s Q%s %s %s %s L%s %s Z" % (
        f(sx0), f(sy1), f(sx0), f(sy1 - .45 * H),
        f(sx0 + .3 * W), f(sy1 - .95 * H), f(sx0 + .6 * W), f(sy1 - .4 * H),
        f(sx0 + .8 * W), f(sy1 - .65 * H), f(sx1), f(sy1 - .5 * H), f(sx1), f(sy1)))
    ic.add(path(d, fill=ic.g("hill"), stroke=None))

def stack(ic, x0, y0, x1, y1, layers=2, step=2):
    """Stack of pictures: back sheets offset up-right, front picture at x0,y1 corner."""
    w, h = x1 - x0, y1 - y0
    for i in range(layers, 0, -1):
        ox, oy = x0 + i * step, y0 - i * step
        ic.add(rect(ox + .5, oy + .5, w - 1, h - 1, ic.g("paper")))
    picture(ic, x0, y0, x1, y1)

def plus(ic, c="green"):
    ic.add(path("M10.5 8.5H13.5V10.5H15.5V13.5H13.5V15.5H10.5V13.5H8.5V10.5H10.5Z", fill=ic.g(c)))

def minus(ic, c="red"):
    ic.add(rect(8.5, 10.5, 7, 3, ic.g(c)))

def star(ic, cx=12, cy=11.8, R=4.3, r=1.9):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = R if i % 2 == 0 else r
        pts.append("%s %s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    ic.add(path("M" + " L".join(pts) + " Z", fill=ic.g("orange")))

def folder_back(ic):
    ic.add(path("M1.5 13.5V2.5H5.5L6.5 3.5H13.5V13.5Z", fill=ic.g("folderback")))

def folder_front(ic):
    ic.add(path("M1.5 13.5L3.5 8.5H15.5L13.5 13.5Z", fill=ic.g("folder")))

def disk(ic, x0, y0, x1, y1, color="blue"):
    """Floppy disk occupying pixels x0..x1-1, y0..y1-1."""
    w, h = x1 - x0 - 1, y1 - y0 - 1
    X0, Y0, X1, Y1 = x0 + .5, y0 + .5, x1 - .5, y1 - .5
    c = max(1, round(w * .18))
    ic.add(path("M%s %sH%sL%s %sV%sH%sZ" % (f(X0), f(Y0), f(X1 - c), f(X1), f(Y0 + c), f(Y1), f(X0)), fill=ic.g(color)))
    sw_ = round(w * .55); sx = X0 + round((w - sw_) / 2) + (1 if w > 8 else 0) - .0
    sh = max(2, round(h * .33))
    ic.add(rect(x0 + round(w * .25) + .5, Y0, round(w * .5) , sh, ic.g("steel")))
    ic.add(rect(x0 + round(w * .25) + round(w * .5) - max(1, round(w * .15)) - .5 + .5 , y0 + 1.5, max(1, round(w * .12)), max(1, sh - 2), INK, stroke=None) if h > 8 else "")
    lh = round(h * .45)
    ic.add(rect(x0 + 2.5 if w > 8 else x0 + 1.5, Y1 - lh, w - (4 if w > 8 else 2), lh, ic.g("paper")))

# ---------- icons -----------------------------------------------------------
icons = {}
def icon(num):
    def deco(fn):
        icons[num] = fn; return fn
    return deco

@icon(1000)
def open_image(ic):
    folder_back(ic)
    picture(ic, 4, 1, 15, 10)
    folder_front(ic)

@icon(1001)
def open_puzzle(ic):
    folder_back(ic)
    piece(ic, 4.5, 4.5, 10.5, 10.5, top=1, right=1, n=.9, r=1.45)
    folder_front(ic)

@icon(1002)
def save_puzzle(ic):
    ic.add(path("M1.5 1.5H12.5L14.5 3.5V14.5H1.5Z", fill=ic.g("blue")))
    ic.add(rect(4.5, 1.5, 7, 4, ic.g("steel")))
    ic.add(rect(9, 2, 1, 3, INK, stroke=None))
    ic.add(rect(3.5, 7.5, 9, 7, ic.g("paper")))
    piece(ic, 5.5, 10.5, 9.5, 14.5, top=1, right=1, n=.8, r=1.2)

def make_pieces(ic, gx, gy, dx=0, dy=0, lifted="hill", k=None):
    """2x2 puzzle of a landscape (sky on top, meadow below); bottom-right piece shifted by dx,dy."""
    x0, x1, x2 = gx; y0, y1, y2 = gy
    L = min(x1 - x0, y1 - y0)
    k = k or dict(n=.13 * L, r=.21 * L)
    tl = piece_d(x0, y0, x1, y1, right=1, bottom=-1, **k)
    tr = piece_d(x1, y0, x2, y1, left=-1, bottom=1, **k)
    bl = piece_d(x0, y1, x1, y2, top=1, right=-1, **k)
    br = piece_d(x1 + dx, y1 + dy, x2 + dx, y2 + dy, top=-1, left=1, **k)
    ic.add(path(bl, fill=ic.g("hill"), stroke=None))
    ic.add(path(tl, fill=ic.g("sky"), stroke=None))
    ic.add(path(tr, fill=ic.g("sky"), stroke=None))
    rs = .14 * (x2 - x1)
    ic.add(circle(x2 - 2.2 * rs, y0 + 2.2 * rs, rs, SUN, stroke=None))
    ic.add(path(tl + bl + tr))
    ic.add(path(br, fill=ic.g(lifted)))

@icon(1003)
def make(ic):
    make_pieces(ic, (0.5, 7.5, 14.5), (0.5, 7.5, 14.5), 1, 1, lifted="orange", k=dict(n=1, r=1.7))

@icon(1004)
def pieces_count(ic):
    ic.add(rect(.5, .5, 12, 12, ic.g("paper")))
    for cx, cy in [(0,0),(2,0),(1,1),(0,2),(2,2)]:
        ic.add(rect(.5 + 4*cx, .5 + 4*cy, 4, 4, ic.g("orange"), stroke=None))
    ic.add(path("M4.5 .5V12.5M8.5 .5V12.5M.5 4.5H12.5M.5 8.5H12.5", stroke=INK))
    ic.add(rect(.5, .5, 12, 12, "none"))
    ic.add(rect(7.5, 7.5, 8, 8, ic.g("paper"), rx=1))
    ic.add(path("M10.5 9V15M12.5 9V15M9 10.5H15M9 12.5H15", stroke="#2a64b8", sw=1, cap="butt"))

@icon(1005)
def set_size(ic):
    ic.add(rect(1.5, 1.5, 13, 13, ic.g("paper")))
    ic.add(path("M4 12L12 4", stroke=INK, sw=3.2))
    ic.add(path("M3.5 12.5V8.5L7.5 12.5Z M12.5 3.5V7.5L8.5 3.5Z", fill=ic.g("blue")))
    ic.add(path("M4.5 11.5L11.5 4.5", stroke="#3d78c8", sw=1.4))

@icon(1006)
def show_hidden(ic):
    piece(ic, 3.5, 8.5, 10.5, 15.5, right=1, n=1, r=1.6)
    ic.add(path("M.5 5.5Q8 -2.5 15.5 5.5Q8 13.5 .5 5.5Z", fill=ic.g("paper")))
    ic.add(circle(8, 5.5, 2.6, ic.g("blue"), stroke=None))
    ic.add(circle(8, 5.5, 1.1, INK, stroke=None))
    ic.add(path("M.5 5.5Q8 -2.5 15.5 5.5Q8 13.5 .5 5.5Z"))

@icon(1007)
def shuffle(ic):
    a = "M1.5 12.5H3.5L10.5 3.5H11.5"
    b = "M1.5 3.5H3.5L10.5 12.5H11.5"
    ic.add(path(b, stroke=INK, sw=3))
    ic.add(path(b, stroke="#3d78c8", sw=1))
    ic.add(path("M11.5 9.5L14.5 12.5L11.5 15.5Z", fill=ic.g("blue")))
    ic.add(path(a, stroke=INK, sw=3))
    ic.add(path(a, stroke="#f28c28", sw=1))
    ic.add(path("M11.5 .5L14.5 3.5L11.5 6.5Z", fill=ic.g("orange")))

@icon(1008)
def add_tray(ic):
    ic.add(path("M.5 8.5L2.5 5.5H13.5L11.5 8.5Z", fill="#1f3f6e"))
    piece(ic, 3.5, 3.5, 8.5, 8.5, top=1, right=1, n=.8, r=1.25)
    ic.add(rect(.5, 8.5, 11, 6, ic.g("tray")))
    plus(ic)

@icon(1009)
def new_collection(ic):
    stack(ic, 0, 5, 11, 14)
    star(ic)

@icon(1010)
def open_collection(ic):
    folder_back(ic)
    ic.add(rect(5.5, 1.5, 9, 7, ic.g("paper")))
    picture(ic, 3, 3, 13, 11)
    folder_front(ic)

def small_disk(ic):
    ic.add(path("M8.5 8.5H14.5L15.5 9.5V15.5H8.5Z", fill=ic.g("blue")))
    ic.add(rect(10.5, 8.5, 3, 2, ic.g("steel")))
    ic.add(rect(9.5, 12.5, 5, 3, ic.g("paper")))

@icon(1011)
def save_collection(ic):
    stack(ic, 0, 5, 11, 14)
    small_disk(ic)

@icon(1012)
def add_image(ic):
    picture(ic, 0, 1, 14, 13)
    plus(ic)

@icon(1013)
def remove_image(ic):
    picture(ic, 0, 1, 14, 13)
    minus(ic)

@icon(1014)
def update_image(ic):
    picture(ic, 0, 1, 14, 13)
    ic.add(circle(11.5, 11.5, 4, ic.g("green")))
    ic.add(path("M11.5 9.5A2 2 0 1 0 13.5 11.5", stroke="#ffffff", sw=1.2, cap="butt"))
    ic.add(path("M11 7.8L13.2 9.5L11 11.2Z", fill="#ffffff", stroke=None))

@icon(1015)
def prev_puzzle(ic):
    ic.add(path("M1.5 8L7.5 2V5.5H14.5V10.5H7.5V14Z", fill=ic.g("blue")))

@icon(1016)
def next_puzzle(ic):
    ic.add(path("M14.5 8L8.5 2V5.5H1.5V10.5H8.5V14Z", fill=ic.g("blue")))

@icon(1017)
def sound(ic):
    ic.add(path("M1.5 5.5H4.5L8.5 1.5V14.5L4.5 10.5H1.5Z", fill=ic.g("steel")))
    ic.add(path("M10.5 5.2A3.2 3.2 0 0 1 10.5 10.8", stroke="#2a64b8", sw=1.4))
    ic.add(path("M12.2 2.8A6 6 0 0 1 12.2 13.2", stroke="#2a64b8", sw=1.4))

@icon(1018)
def pattern(ic):
    ic.add(rect(1.5, 1.5, 13, 13, ic.g("paper")))
    d = piece_d(4.5, 5.5, 10.5, 11.5, top=1, right=1, bottom=-1, left=-1, n=1, r=1.6)
    ic.add(path(d, stroke="#2a64b8", extra=' stroke-dasharray="2 1"', cap="butt"))

@icon(1019)
def exit_(ic):
    ic.add(circle(8, 8, 7, ic.g("red")))
    ic.add(path("M10.6 4.6A4 4 0 1 1 5.4 4.6", stroke="#ffffff", sw=1.8))
    ic.add(path("M8 2.8V7.6", stroke="#ffffff", sw=2))

@icon(1020)
def help_(ic):
    ic.add(circle(8, 8, 7, ic.g("blue")))
    ic.add(path("M5.6 6.1A2.4 2.3 0 1 1 9.4 7.9C8.4 8.6 8 9 8 10.2", stroke="#ffffff", sw=1.9))
    ic.add(circle(8, 12.6, 1.15, "#ffffff", stroke=None))

os.makedirs(OUT + "/icons", exist_ok=True)
for num, fn in sorted(icons.items()):
    ic = Icon(); fn(ic)
    open(OUT + "/icons/button_%d.svg" % num, "w").write(ic.svg())
print("ok", len(icons))

# ---------- the program's own icon (menus, file managers, the window) ------
# The Make button's picture drawn large: a 2 x 2 landscape puzzle, the last piece coming in.
prog = Icon(32, 32)
make_pieces(prog, (1.5, 15, 28.5), (1.5, 15, 28.5), 2, 2, lifted="orange", k=dict(n=1.8, r=3.2))
open(OUT + "/icons/program.svg", "w").write(prog.svg())

# ---------- hand cursor (32 x 32, fingertip at pixel 7,7) -------------------
hand = Icon(32, 32)
hand_d = ("M4.5 10.5A3 3 0 0 1 10.5 10.5V15A2.5 2.5 0 0 1 15.5 15V16A2.5 2.5 0 0 1 20.5 16V17.5"
          "A2 2 0 0 1 24.5 17.5V23C24.5 26 23.5 27.5 21.5 29.5H10.5C9.5 28.5 8.5 27.5 7.5 26.5L1.5 20.5"
          "A2.2 2.2 0 0 1 4.5 17.5Z")
hand.add(path(hand_d, fill="#ffffff", stroke="#000000"))
hand.add(path("M15.5 16V19.5M20.5 17.5V20.5M10.5 15V19M4.5 17.5L6.5 20", stroke="#000000", cap="butt"))
open(OUT + "/cursors/hand.svg", "w").write(hand.svg())

# ---------- about picture (100 x 157) ---------------------------------------
GRAD.update({
    "aboutsky": ("#bfe2fb", "#fff4df"),
    "hillback": ("#8fd07c", "#5aa94c"),
    "hillfront": ("#62b653", "#3a8a3c"),
})
ab = Icon(100, 157)
ab.add(rect(0, 0, 100, 157, ab.g("aboutsky"), stroke=None))
# sun with rays
ab.add(circle(80, 20, 9, SUN, stroke=INK, sw=1.5))
rays = []
for i in range(8):
    a = i * math.pi / 4 + math.pi / 8
    rays.append("M%s %sL%s %s" % (f(80 + 12.5 * math.cos(a)), f(20 + 12.5 * math.sin(a)),
                                  f(80 + 16.5 * math.cos(a)), f(20 + 16.5 * math.sin(a))))
ab.add(path("".join(rays), stroke="#f0962a", sw=2))
# clouds
def cloud(cx, cy, s):
    d = ("M%s %s" % (f(cx - 12 * s), f(cy + 4 * s)) +
         "A%s %s 0 0 1 %s %s" % (f(4.5 * s), f(4.5 * s), f(cx - 5 * s), f(cy - 2 * s)) +
         "A%s %s 0 0 1 %s %s" % (f(6 * s), f(6 * s), f(cx + 6 * s), f(cy - 1 * s)) +
         "A%s %s 0 0 1 %s %s" % (f(4.5 * s), f(4.5 * s), f(cx + 12 * s), f(cy + 4 * s)) + "Z")
    ab.add(path(d, fill="#ffffff", stroke=INK, sw=1.2))
cloud(24, 20, 1.0)
cloud(58, 38, .7)
# hills
ab.add(path("M0 124C20 110 38 112 56 122C72 112 88 110 100 116V157H0Z", fill=ab.g("hillback"), stroke=INK, sw=1.5))
ab.add(path("M0 138C25 128 60 128 100 136V157H0Z", fill=ab.g("hillfront"), stroke=INK, sw=1.5))
# a few flowers on the meadow
for x, y in ((14, 146), (34, 150), (78, 147), (90, 152)):
    ab.add(circle(x, y, 1.8, "#ffffff", stroke=None))
    ab.add(circle(x, y, .8, SUN, stroke=None))
# shadow under the puzzle
# three pieces put together, the fourth flying in
gx, gy, L = (19, 47, 75), (50, 78, 106), 28
k = dict(n=.12 * L, r=.2 * L)
def apiece(d, color, extra=""):
    ab.add(path(d, fill=ab.g(color), stroke=INK, sw=1.5, extra=extra))
apiece(piece_d(gx[0], gy[0], gx[1], gy[1], right=1, bottom=-1, **k), "orange")
apiece(piece_d(gx[1], gy[0], gx[2], gy[1], left=-1, bottom=1, **k), "blue")
apiece(piece_d(gx[0], gy[1], gx[1], gy[2], top=1, right=-1, **k), "green")
# soft highlights
for (x, y) in ((gx[0] + 6, gy[0] + 6), (gx[1] + 10, gy[0] + 6), (gx[0] + 6, gy[1] + 10)):
    ab.add('<ellipse cx="%s" cy="%s" rx="4" ry="2.2" fill="#ffffff" opacity="0.45" transform="rotate(-30 %s %s)"/>'
           % (f(x), f(y), f(x), f(y)))
# the empty place where the last piece goes
ab.add(path(piece_d(gx[1], gy[1], gx[2], gy[2], top=-1, left=1, **k), fill="#ffffff", stroke=INK, sw=1.2,
            extra=' stroke-dasharray="3 2" fill-opacity="0.35" stroke-opacity="0.6"'))
# the red piece on its way (shifted down-right and tilted)
cx, cy = (gx[1] + gx[2]) / 2, (gy[1] + gy[2]) / 2
tr = ' transform="translate(12 16) rotate(16 %s %s)"' % (f(cx), f(cy))
ab.add('<g%s>' % tr)
apiece(piece_d(gx[1], gy[1], gx[2], gy[2], top=-1, left=1, **k), "red")
ab.add('<ellipse cx="%s" cy="%s" rx="4" ry="2.2" fill="#ffffff" opacity="0.45" transform="rotate(-30 %s %s)"/>'
       % (f(gx[1] + 10), f(gy[1] + 8), f(gx[1] + 10), f(gy[1] + 8)))
ab.add('</g>')
# motion marks
ab.add(path("M88 131Q93 127 94 121M83 137Q90 135 93 130M76 140Q82 141 87 139", stroke="#ffffff", sw=2))
# sparkles
def sparkle(x, y, s, color):
    d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        f(x), f(y - s), f(x), f(y), f(x + s), f(y), f(x), f(y), f(x), f(y + s),
        f(x), f(y), f(x - s), f(y), f(x), f(y), f(x), f(y - s))
    ab.add(path(d, fill=color, stroke=INK, sw=.8))
sparkle(13, 44, 5, "#ffd35c")
sparkle(86, 52, 4, "#ffffff")
sparkle(10, 104, 3.5, "#ffffff")
sparkle(40, 38, 3, "#ffd35c")
open(OUT + "/pictures/about.svg", "w").write(ab.svg())

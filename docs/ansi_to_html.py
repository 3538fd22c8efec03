#!/usr/bin/env python3
"""Turns a terminal capture with colour escapes (tmux capture-pane -e) into an
HTML page that draws the same cells, in the PC text palette."""
import html
import re
import sys

# ANSI colour numbers 0-15 in the 16 colours of the PC text screen.
PALETTE = [
    "#000000", "#aa0000", "#00aa00", "#aa5500", "#0000aa", "#aa00aa", "#00aaaa", "#aaaaaa",
    "#555555", "#ff5555", "#55ff55", "#ffff55", "#5555ff", "#ff55ff", "#55ffff", "#ffffff",
]
DEFAULT_FG, DEFAULT_BG = 7, 0
SGR = re.compile(r"\x1b\[([0-9;:]*)m")


class Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.fg, self.bg, self.bold, self.reverse = DEFAULT_FG, DEFAULT_BG, False, False

    def apply(self, params):
        codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
        i = 0
        while i < len(codes):
            code = codes[i]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif 30 <= code <= 37:
                self.fg = code - 30
            elif 90 <= code <= 97:
                self.fg = code - 90 + 8
            elif code == 39:
                self.fg = DEFAULT_FG
            elif 40 <= code <= 47:
                self.bg = code - 40
            elif 100 <= code <= 107:
                self.bg = code - 100 + 8
            elif code == 49:
                self.bg = DEFAULT_BG
            elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                setattr(self, "fg" if code == 38 else "bg", codes[i + 2])
                i += 2
            i += 1

    def style(self):
        fg, bg = self.fg, self.bg
        if self.bold and fg < 8:
            fg += 8
        if self.reverse:
            fg, bg = bg, fg
        return f"color:{rgb(fg)};background:{rgb(bg)}"


def rgb(index):
    """The colour a 256-colour terminal shows for a colour number."""
    if index < 16:
        return PALETTE[index]
    if index >= 232:
        grey = 8 + 10 * (index - 232)
        return f"#{grey:02x}{grey:02x}{grey:02x}"
    levels = [0, 95, 135, 175, 215, 255]
    index -= 16
    red, green, blue = levels[index // 36], levels[index // 6 % 6], levels[index % 6]
    return f"#{red:02x}{green:02x}{blue:02x}"


def row_html(line, pen, columns):
    spans, width, pos = [], 0, 0
    for match in list(SGR.finditer(line)) + [None]:
        end = match.start() if match else len(line)
        text = line[pos:end][: columns - width]
        if text:
            spans.append(f'<span style="{pen.style()}">{html.escape(text)}</span>')
            width += len(text)
        if match:
            pen.apply(match.group(1))
            pos = match.end()
    if width < columns:
        # tmux leaves out trailing blanks; they carry the colour of the last pen.
        spans.append(f'<span style="{pen.style()}">{" " * (columns - width)}</span>')
    return "".join(spans)


def main():
    columns, rows = int(sys.argv[1]), int(sys.argv[2])
    lines = sys.stdin.read().split("\n")[:rows]
    lines += [""] * (rows - len(lines))
    pen = Pen()
    body = "".join(f"<div>{row_html(line, pen, columns)}</div>" for line in lines)
    print(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><style>"
        "html,body{margin:0;background:#123456}"
        "pre{margin:0;display:inline-block;font:16px/20px 'DejaVu Sans Mono',monospace}"
        "div{height:20px}span{display:inline-block;height:20px;vertical-align:top}"
        "</style></head><body><pre>" + body + "</pre></body></html>"
    )


if __name__ == "__main__":
    main()

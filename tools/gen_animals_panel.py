#!/usr/bin/env python3
"""Writes the animal farm's panel (HUD/Panel_Animals) into Scenes/Gameplay.json, leaving the
rest of the scene as it is.

One row per kind: its name, the herd, the buy button with the animal's price, the product,
its stock and the stock's value, and the sell button. The labels the farm fills are named
after its fields (cow_number, milk_q, milk_m...); the buttons after their input handlers.
Run from the repository root: python3 tools/gen_animals_panel.py
"""
import json
import os

SCENE = os.path.join(os.path.dirname(__file__), "..", "content", "Scenes", "Gameplay.json")

# kind's name key, herd label, buy handler, price, product key, stock label, value label, sell handler
ROWS = [
    ("animal_cows", "cow_number", "BtnBuyCows", 800, "product_milk", "milk_q", "milk_m", "BtnSellMilk"),
    ("animal_sheep", "sheep_number", "BtnBuySheeps", 350, "product_cheese", "cheese_q", "cheese_m", "BtnSellCheese"),
    ("animal_chickens", "chicken_number", "BtnBuyChickens", 5, "product_eggs", "eggs_q", "eggs_m", "BtnSellEggs"),
    ("animal_pigs", "pigs_number", "BtnBuyPigs", 500, "product_ham", "pigs_q", "pigs_m", "BtnSellHam"),
    ("animal_turkeys", "turkeys_number", "BtnBuyTurkeys", 85, "product_turkey", "turkeys_q", "turkeys_m",
     "BtnSellTurkeys"),
]

# At the right of the screen, clear of the tutorial's hints at the left and the mirror
# button at the top right.
WIDTH, HEIGHT = 1200, 640
ROW_TOP, ROW_STEP, ROW_HEIGHT = 140, 84, 72
WHITE, GREY = [0.95, 0.96, 0.97, 1], [0.7, 0.74, 0.78, 1]
BUY_COLOUR, SELL_COLOUR = [0.2, 0.45, 0.25, 0.95], [0.55, 0.4, 0.12, 0.95]

# Columns: x, width (reference pixels from the row's left edge).
NAME, HERD, BUY, PRODUCT, STOCK, VALUE, SELL = (20, 170), (190, 70), (280, 200), (500, 200), (700, 80), (790, 110), (950, 180)


def rect(x, y, w, h, anchor=(0, 0)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(anchor),
            "anchoredPosition": [x, y], "size": [w, h]}


def text(name, column, value=None, key=None, align="left", colour=WHITE, size=28, y=0, h=ROW_HEIGHT):
    x, w = column
    widget = dict(rect(x, y, w, h), fontSize=size, align=align, color=colour)
    if key:
        widget.update(type="LocalizedLabel", key=key)
    else:
        widget.update(type="Label", text=value)
    return {"name": name, "components": [widget]}


def button(handler, column, colour, key, price=None):
    x, w = column
    face = dict(rect(x, 8, w, ROW_HEIGHT - 16), type="Button", cornerRadius=12, color=colour)
    caption = {"type": "LocalizedLabel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "fontSize": 26,
               "color": WHITE, "key": key}
    children = [{"name": "Label", "components": [caption]}]
    if price is not None:
        caption.update(anchorMax=[0.45, 1], align="right")
        children.append({"name": "Price", "components": [{
            "type": "Label", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0], "fontSize": 26,
            "align": "left", "color": WHITE, "text": "%d §" % price}]})
    return {"name": handler, "components": [face, {"type": "InputButton", "handler": handler}], "children": children}


def row(i, r):
    name_key, herd, buy, price, product_key, stock, value, sell = r
    background = dict(rect(32, ROW_TOP + i * ROW_STEP, WIDTH - 64, ROW_HEIGHT), type="Sprite",
                      color=[0.18, 0.21, 0.25, 1], cornerRadius=10)
    return {"name": "Row" + name_key.split("_")[1].capitalize(), "components": [background], "children": [
        text("Name", NAME, key=name_key),
        text(herd, HERD, "0", align="right", colour=GREY),
        button(buy, BUY, BUY_COLOUR, "buy", price),
        text("Product", PRODUCT, key=product_key, size=24),
        text(stock, STOCK, "0", align="right", colour=GREY),
        text(value, VALUE, "0", align="right", colour=GREY),
        text("Money", (VALUE[0] + VALUE[1] + 6, 30), "§", colour=GREY),
        button(sell, SELL, SELL_COLOUR, "sell"),
    ]}


def headings():
    y, h = ROW_TOP - 44, 40
    return [text("HeadHerd", (32 + HERD[0] - 60, HERD[1] + 60), key="animals_herd", align="right", colour=GREY,
                 size=22, y=y, h=h),
            text("HeadStock", (32 + STOCK[0] - 60, STOCK[1] + 60), key="animals_stock", align="right", colour=GREY,
                 size=22, y=y, h=h),
            text("HeadValue", (32 + VALUE[0] - 60, VALUE[1] + 60), key="animals_value", align="right", colour=GREY,
                 size=22, y=y, h=h)]


def close_button():
    face = dict(rect(-24, -20, 260, 60, anchor=(1, 1)), type="Button", cornerRadius=14, color=[0.15, 0.18, 0.22, 0.92])
    caption = {"type": "LocalizedLabel", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0], "fontSize": 26,
               "color": WHITE, "key": "panel_close"}
    return {"name": "BtnCloseAnimalsPanel",
            "components": [face, {"type": "InputButton", "handler": "BtnCloseAnimalsPanel"}],
            "children": [{"name": "Label", "components": [caption]}]}


def panel():
    root = dict(rect(-24, 110, WIDTH, HEIGHT, anchor=(1, 0.5)), type="Panel", color=[0.1, 0.12, 0.15, 0.92],
                cornerRadius=16)
    title = text("Title", (32, 800), key="animals_title", size=40, y=20, h=60)
    return {"name": "Panel_Animals",
            "components": [{"type": "FlyPanel", "start_hidden": True, "bottom_slide": False}, root],
            "children": [title] + headings() + [row(i, r) for i, r in enumerate(ROWS)] + [close_button()]}


def object_span(text, name):
    """Where the scene's object of that name is written: from its opening brace to just past
    its closing one (braces inside strings are skipped)."""
    key = text.index('"name": "%s"' % name)
    start = text.rindex("{", 0, key)
    depth, i, in_string = 0, start, False
    while True:
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return start, i + 1
        i += 1


def main():
    # Only the panel's own text is rewritten, so the rest of the scene keeps its layout.
    with open(SCENE, encoding="utf-8") as f:
        text = f.read()
    start, end = object_span(text, "Panel_Animals")
    indent = start - text.rindex("\n", 0, start) - 1
    made = json.dumps(panel(), indent=2, ensure_ascii=False).replace("\n", "\n" + " " * indent)
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(text[:start] + made + text[end:])


main()

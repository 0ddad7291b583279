#!/usr/bin/env python3
"""Writes content/UI/pause_menu.json: the in-game menu shown while the game is paused.

The prefab's root carries the PauseMenu component and stays active; its child Pause_Holder
(inactive until the game pauses) holds a backdrop and the menu's pages: the main page, the
garage, the rescue, the map, the farm page and the question before the field reset. Every
button is named after the input handler it is bound to, so scripts press it by that name.
Running it again gives the same file.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "content", "UI", "pause_menu.json")

PAGE_BG = [0.1, 0.12, 0.15, 1]
GOLD = [0.95, 0.7, 0.2, 1]
WHITE = [0.95, 0.96, 0.97, 1]
GREY = [0.7, 0.74, 0.78, 1]
PRIMARY = [0.85, 0.55, 0.12, 0.95]
PRIMARY_TEXT = [0.1, 0.08, 0.05, 1]
SECONDARY = [0.18, 0.21, 0.26, 0.95]
DANGER = [0.62, 0.18, 0.12, 0.95]
MENU_ORDER = 900   # above the driving screen, below the loading veil (1000)


def rect(pos, size, anchor=(0, 0), pivot=(0, 0)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "size": list(size)}


def fill():
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def label(name, text, pos, size, font=32, align="center", color=WHITE, key=None, wrap=False, **extra):
    comp = {"type": "LocalizedLabel", "key": key} if key else {"type": "Label", "text": text}
    comp.update(rect(pos, size))
    comp.update({"fontSize": font, "align": align, "color": color})
    if wrap:
        comp["wrap"] = True
    comp.update(extra)
    return {"name": name, "components": [comp]}


def button(handler, text, pos, size, color=SECONDARY, text_color=WHITE, font=30, key=None, children=()):
    face = {"type": "LocalizedLabel", "key": key} if key else {"type": "Label", "text": text}
    face.update(fill())
    face.update({"fontSize": font, "color": text_color})
    body = {"type": "Button", "cornerRadius": 14, "color": color}
    body.update(rect(pos, size))
    return {"name": handler,
            "components": [body, {"type": "InputButton", "handler": handler}],
            "children": [{"name": "Label", "components": [face]}] + list(children)}


def page(name, size, children, order=MENU_ORDER):
    panel = {"type": "Panel", "color": PAGE_BG, "cornerRadius": 18, "blocksPointer": True, "sortOrder": order}
    panel.update(rect((0, 0), size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)))
    return {"name": name,
            "components": [{"type": "FlyPanel", "start_hidden": True}, panel],
            "children": children}


def title(text, width, key=None):
    return label("Title", text, (0, 28), (width, 70), font=52, color=GOLD, key=key)


def back_button(x, y):
    return button("PauseBtnBack", "", (x, y), (240, 68), key="back")


def main_page():
    w, h = 640, 860
    entries = [
        ("PauseBtnResume", "RESUME (ESC)", PRIMARY, PRIMARY_TEXT),
        ("PauseBtnVehicles", "GARAGE", SECONDARY, WHITE),
        ("PauseBtnRescue", "RESCUE", SECONDARY, WHITE),
        ("PauseBtnMap", "MAP", SECONDARY, WHITE),
        ("PauseBtnStats", "FARM & STATISTICS", SECONDARY, WHITE),
        ("PauseBtnMainMenu", "MAIN MENU", SECONDARY, WHITE),
    ]
    children = [title("", w, key="pause_title")]
    for i, (handler, text, color, text_color) in enumerate(entries):
        children.append(button(handler, text, (70, 130 + i * 100), (500, 80), color, text_color, font=32))
    children.append(label("Keys", "Tab / arrows choose, Enter presses, Esc resumes", (0, 770), (w, 60),
                          font=24, color=GREY))
    return page("Panel_Main", (w, h), children)


def garage_page():
    w, h = 1320, 880
    picture = {"name": "Picture",
               "components": [dict({"type": "TextureWidget", "color": [0.22, 0.25, 0.29, 1]},
                                   **rect((260, 120), (800, 450)))],
               "children": [label("NoPicture", "NO PICTURE YET", (0, 0), (800, 450), font=40,
                                  color=[0.55, 0.6, 0.66, 1])]}
    children = [
        title("GARAGE", w),
        label("MoneyCaption", "Money", (880, 40), (180, 50), font=30, align="right", color=GREY),
        label("Money", "", (1070, 40), (220, 50), font=34, align="right"),
        picture,
        button("PauseBtnPrevVeh", "<", (90, 285), (130, 120), font=56),
        button("PauseBtnNextVeh", ">", (1100, 285), (130, 120), font=56),
        label("Name", "", (0, 590), (w, 56), font=38),
        label("Price", "", (0, 652), (w, 64), font=48, color=GOLD),
        button("PauseBtnPurchaseVeh", "BUY", (510, 750), (300, 86), PRIMARY, PRIMARY_TEXT, font=36),
        back_button(60, 760),
    ]
    return page("Panel_Vehicles", (w, h), children)


def rescue_page():
    w, h = 940, 640
    text = ("Stuck or out of fuel? Bring the vehicle you drive back to the farmyard with its machine, "
            "at least half a tank and the engine running; or bring every machine home for free "
            "(what they tow is let go).")
    children = [
        title("RESCUE", w),
        label("Text", text, (60, 110), (w - 120, 170), font=28, align="left", color=GREY, wrap=True),
        button("PauseBtnRescueCurrVeh", "RESCUE THIS VEHICLE - 500 \u00a7", (120, 300), (700, 84),
               PRIMARY, PRIMARY_TEXT, font=32),
        button("PauseBtnRescueAllVeh", "BRING ALL MACHINES HOME - FREE", (120, 410), (700, 84), font=32),
        back_button(60, 540),
    ]
    return page("Panel_Rescue", (w, h), children)


def map_page():
    w, h = 1440, 1000
    image = {"name": "Image",
             "components": [dict({"type": "TextureWidget", "color": [0.3, 0.36, 0.28, 1]},
                                 **rect((50, 50), (900, 900)))]}
    legend = ("White arrow: you\nYellow arrows: your other machines\n"
              "Brown: to plough\nStriped: ploughed\nGreen: growing\nGold: ready to harvest\n"
              "Padlock: not yours yet")
    children = [
        image,
        label("Title", "MAP", (1000, 50), (390, 70), font=52, color=GOLD),
        label("Legend", legend, (1000, 150), (390, 420), font=28, align="left", color=GREY, wrap=True,
              valign="top"),
        back_button(1000, 880),
    ]
    return page("Panel_Map", (w, h), children)


def stats_page():
    w, h = 1000, 860
    rows = [("Money", "Money"), ("Machines", "Machines owned"), ("Fields", "Fields owned"),
            ("FarmLevel", "Farm level")]
    children = [title("FARM", w)]
    for i, (name, caption) in enumerate(rows):
        y = 120 + i * 72
        children.append(label(name + "Caption", caption, (80, y), (480, 60), font=34, align="left", color=GREY))
        children.append(label(name, "", (560, y), (360, 60), font=38, align="right"))
    price = label("Price", "", (0, 0), (0, 0), font=32, align="right", color=PRIMARY_TEXT)
    price["components"][0].update({"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, 0],
                                   "anchoredPosition": [-20, 0], "pivot": [0.5, 0.5]})
    upgrade = button("PauseBtnUpgradeFarm", "UPGRADE THE FARM", (80, 440), (840, 86), PRIMARY, PRIMARY_TEXT,
                     font=34, children=[price])
    upgrade["children"][0]["components"][0].update({"align": "left", "size": [-40, 0],
                                                    "anchoredPosition": [20, 0], "pivot": [0.5, 0.5]})
    children += [
        upgrade,
        label("UpgradeNote", "Each level builds a bigger farmyard.", (80, 536), (840, 44), font=24,
              align="left", color=GREY),
        button("PauseBtnResetFields", "RESET ALL FIELDS...", (80, 620), (840, 76), DANGER, WHITE, font=30),
        back_button(60, 760),
    ]
    return page("Panel_Stats", (w, h), children)


def reset_question():
    w, h = 980, 420
    text = ("Reset every field? All fields go back to waiting for the plough and their crops are lost; "
            "your money, machines and fields stay yours. The game starts again. This cannot be undone.")
    children = [
        label("Title", "RESET ALL FIELDS", (0, 24), (w, 64), font=44, color=GOLD),
        label("Text", text, (60, 100), (w - 120, 170), font=28, align="left", wrap=True),
        button("PauseBtnResetFieldsNo", "CANCEL", (60, 300), (400, 80), font=32),
        button("PauseBtnResetFieldsYes", "RESET THE FIELDS", (520, 300), (400, 80), DANGER, WHITE, font=32),
    ]
    return page("Panel_ResetConfirm", (w, h), children, order=MENU_ORDER + 1)


def backdrop():
    comp = {"type": "Sprite", "color": [0.03, 0.04, 0.05, 0.62], "blocksPointer": True, "sortOrder": MENU_ORDER}
    comp.update(fill())
    return {"name": "Backdrop", "components": [comp]}


def menu():
    holder = "@Pause_Holder/"
    component = {
        "type": "PauseMenu",
        "panel_main": holder + "Panel_Main",
        "panel_vehicles": holder + "Panel_Vehicles",
        "panel_rescue": holder + "Panel_Rescue",
        "panel_map": holder + "Panel_Map",
        "panel_stats": holder + "Panel_Stats",
        "panel_reset_confirm": holder + "Panel_ResetConfirm",
        "vehicle_texture": holder + "Panel_Vehicles/Picture",
        "picture_missing": holder + "Panel_Vehicles/Picture/NoPicture",
        "val_vehicle_name": holder + "Panel_Vehicles/Name",
        "val_price": holder + "Panel_Vehicles/Price",
        "val_money": holder + "Panel_Vehicles/Money",
        "btn_purchaseveh": holder + "Panel_Vehicles/PauseBtnPurchaseVeh",
        "stats_money": holder + "Panel_Stats/Money",
        "stats_vehicles": holder + "Panel_Stats/Machines",
        "stats_farms": holder + "Panel_Stats/Fields",
        "val_farmlevel": holder + "Panel_Stats/FarmLevel",
        "val_upgradefarmlevel_price": holder + "Panel_Stats/PauseBtnUpgradeFarm/Price",
        "btn_upgradefarmvelel": holder + "Panel_Stats/PauseBtnUpgradeFarm",
        "map_image": holder + "Panel_Map/Image",
    }
    pages = [backdrop(), main_page(), garage_page(), rescue_page(), map_page(), stats_page(), reset_question()]
    return {"name": "PauseMenu", "components": [component],
            "children": [{"name": "Pause_Holder", "active": False, "children": pages}]}


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(menu(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks the plain-text resources: menus, toolbars, accelerators and dialog
templates.

Reports syntax errors, duplicate ids, controls that leave their dialog, and
German texts that have no English line in lang_termin.ini. Exits with 1 when
anything is wrong.

    scripts/check-resources.py [RESOURCE_FOLDER]
"""

import os
import re
import sys

CONTROL_CLASSES = {
    "button", "edit", "static", "combobox", "listbox", "listview", "updown",
    "monthcal", "scrollbar",
}
STYLE_WORDS = {
    "default", "checkbox", "autocheckbox", "3state", "radio", "groupbox",
    "ownerdraw", "multiline", "readonly", "password", "number", "dropdown",
    "dropdownlist", "simplecombo", "sort", "centre", "right", "vcenter",
    "bitmap", "icon", "hidden", "disabled", "tabstop", "group", "vscroll",
    "hscroll", "border", "report", "noresize",
    # multi-line edits in which Return starts a new line
    "wantreturn",
    # up-down controls with left/right arrows that also follow the arrow keys
    "horz", "arrowkeys",
    # list views that keep the selection visible / allow one selected row
    "showselalways", "singlesel",
    # list boxes that report double clicks
    "notify",
}
DIALOG_FLAGS = {"child", "nowiden", "resizable"}
MODIFIERS = {"ctrl", "alt", "shift", "meta"}
NAMED_KEYS = {
    "left", "right", "up", "down", "home", "end", "pgup", "pgdown", "ins",
    "del", "delete", "insert", "return", "enter", "esc", "escape", "tab",
    "backspace", "space", "backtab", "plus", "minus",
}
# A closed combo box; the height in the template is that of the open list.
COMBO_CLOSED_HEIGHT = 12


class Problems:
    def __init__(self):
        self.items = []

    def add(self, where, message):
        self.items.append(f"{where}: {message}")


def tokenize(line):
    """Splits a line into words and quoted strings; strings come back as
    ("str", text), words as ("word", text). Raises ValueError on bad quoting."""
    tokens = []
    i = 0
    while i < len(line):
        c = line[i]
        if c.isspace():
            i += 1
            continue
        if c == '"':
            i += 1
            text = []
            while True:
                if i >= len(line):
                    raise ValueError("string without closing quote")
                c = line[i]
                if c == '"':
                    i += 1
                    break
                if c == "\\":
                    if i + 1 >= len(line):
                        raise ValueError("backslash at the end of the line")
                    e = line[i + 1]
                    mapped = {'"': '"', "\\": "\\", "n": "\n", "t": "\t"}.get(e)
                    if mapped is None:
                        raise ValueError(f"unknown escape \\{e}")
                    text.append(mapped)
                    i += 2
                    continue
                text.append(c)
                i += 1
            if i < len(line) and not line[i].isspace():
                raise ValueError("text glued to a string")
            tokens.append(("str", "".join(text)))
            continue
        j = i
        while j < len(line) and not line[j].isspace():
            if line[j] == '"':
                raise ValueError("quote inside a word")
            j += 1
        tokens.append(("word", line[i:j]))
        i = j
    return tokens


def read_lines(path, problems):
    """Yields (line number, tokens) for every line that is not blank or a
    comment."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except (OSError, UnicodeDecodeError) as e:
        problems.add(path, f"cannot read: {e}")
        return
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        try:
            yield number, tokenize(stripped)
        except ValueError as e:
            problems.add(f"{path}:{number}", str(e))


def as_int(token):
    kind, value = token
    if kind != "word" or not re.fullmatch(r"-?\d+", value):
        raise ValueError(f"expected a number, found {value!r}")
    return int(value)


def expect(tokens, shape):
    """Checks that tokens have the given kinds ("w" word, "s" string, "i"
    number, "*" any further words) and returns them as values."""
    values = []
    rest = tokens
    for index, kind in enumerate(shape):
        if kind == "*":
            for t in rest[index:]:
                if t[0] != "word":
                    raise ValueError(f"unexpected string {t[1]!r}")
            values.append([t[1] for t in rest[index:]])
            return values
        if index >= len(tokens):
            raise ValueError("line too short")
        t = tokens[index]
        if kind == "i":
            values.append(as_int(t))
        elif kind == "s":
            if t[0] != "str":
                raise ValueError(f"expected a string, found {t[1]!r}")
            values.append(t[1])
        else:
            values.append(t[1])
    if len(tokens) > len(shape):
        raise ValueError("unexpected text at the end of the line")
    return values


def parse_menus(path, problems, texts):
    menus = {}
    stack = []  # [menu id, commands seen] then one entry per open popup
    for number, tokens in read_lines(path, problems):
        where = f"{path}:{number}"
        keyword = tokens[0][1] if tokens[0][0] == "word" else None
        try:
            if keyword == "menu":
                if stack:
                    raise ValueError("menu inside a menu")
                (_, menu_id) = expect(tokens, "wi")
                if menu_id in menus:
                    raise ValueError(f"menu {menu_id} defined twice")
                menus[menu_id] = 0
                stack.append((menu_id, set()))
            elif keyword == "popup":
                if not stack:
                    raise ValueError("popup outside a menu")
                (_, text) = expect(tokens, "ws")
                texts.append((where, text))
                stack.append(("popup", None))
            elif keyword == "item":
                if len(stack) < 2:
                    raise ValueError("item outside a popup")
                (_, command, text) = expect(tokens, "wis")
                if command <= 0:
                    raise ValueError(f"bad command id {command}")
                seen = stack[0][1]
                if command in seen:
                    raise ValueError(f"command {command} twice in menu {stack[0][0]}")
                seen.add(command)
                menus[stack[0][0]] += 1
                texts.append((where, text))
            elif keyword == "separator":
                if len(stack) < 2:
                    raise ValueError("separator outside a popup")
                expect(tokens, "w")
            elif keyword == "end":
                if not stack:
                    raise ValueError("end without menu or popup")
                expect(tokens, "w")
                stack.pop()
            else:
                raise ValueError(f"unknown line {tokens[0][1]!r}")
        except ValueError as e:
            problems.add(where, str(e))
    if stack:
        problems.add(path, "menu or popup not closed at the end of the file")
    for menu_id, count in menus.items():
        if count == 0:
            problems.add(path, f"menu {menu_id} has no items")
    return menus


def parse_toolbars(path, problems):
    toolbars = {}
    current = None
    for number, tokens in read_lines(path, problems):
        where = f"{path}:{number}"
        keyword = tokens[0][1] if tokens[0][0] == "word" else None
        try:
            if keyword == "toolbar":
                if current is not None:
                    raise ValueError("toolbar inside a toolbar")
                (_, toolbar_id, word, bitmap) = expect(tokens, "wiwi")
                if word != "bitmap" or bitmap <= 0:
                    raise ValueError("expected: toolbar <id> bitmap <id>")
                if toolbar_id in toolbars:
                    raise ValueError(f"toolbar {toolbar_id} defined twice")
                current = toolbar_id
                toolbars[current] = []
            elif keyword in ("button", "separator", "end") and current is None:
                raise ValueError(f"{keyword} outside a toolbar")
            elif keyword == "button":
                (_, command) = expect(tokens, "wi")
                if command in toolbars[current]:
                    raise ValueError(f"command {command} twice in toolbar {current}")
                toolbars[current].append(command)
            elif keyword == "separator":
                expect(tokens, "w")
            elif keyword == "end":
                expect(tokens, "w")
                if not toolbars[current]:
                    problems.add(where, f"toolbar {current} has no buttons")
                current = None
            else:
                raise ValueError(f"unknown line {tokens[0][1]!r}")
        except ValueError as e:
            problems.add(where, str(e))
    if current is not None:
        problems.add(path, "toolbar not closed at the end of the file")
    return toolbars


def valid_key_sequence(sequence):
    parts = sequence.split("+")
    if any(not p for p in parts):
        return False
    *modifiers, key = parts
    if len({m.lower() for m in modifiers}) != len(modifiers):
        return False
    if any(m.lower() not in MODIFIERS for m in modifiers):
        return False
    if re.fullmatch(r"[A-Z0-9]", key):
        return True
    if re.fullmatch(r"F([1-9]|1[0-9]|2[0-4])", key):
        return True
    return key.lower() in NAMED_KEYS


def parse_accelerators(path, problems):
    tables = {}
    current = None
    for number, tokens in read_lines(path, problems):
        where = f"{path}:{number}"
        keyword = tokens[0][1] if tokens[0][0] == "word" else None
        try:
            if keyword == "accelerators":
                if current is not None:
                    raise ValueError("table inside a table")
                (_, table_id) = expect(tokens, "wi")
                if table_id in tables:
                    raise ValueError(f"accelerators {table_id} defined twice")
                current = table_id
                tables[current] = {}
            elif keyword in ("key", "end") and current is None:
                raise ValueError(f"{keyword} outside a table")
            elif keyword == "key":
                (_, sequence, command) = expect(tokens, "wsi")
                if not valid_key_sequence(sequence):
                    raise ValueError(f"bad key sequence {sequence!r}")
                normalized = sequence.lower()
                if normalized in tables[current]:
                    raise ValueError(f"key {sequence!r} twice in table {current}")
                tables[current][normalized] = command
            elif keyword == "end":
                expect(tokens, "w")
                current = None
            else:
                raise ValueError(f"unknown line {tokens[0][1]!r}")
        except ValueError as e:
            problems.add(where, str(e))
    if current is not None:
        problems.add(path, "table not closed at the end of the file")
    return tables


def parse_dialog(path, problems, texts):
    """Parses one .dlg file; returns the dialog id or None."""
    dialog = None
    ended = False
    for number, tokens in read_lines(path, problems):
        where = f"{path}:{number}"
        keyword = tokens[0][1] if tokens[0][0] == "word" else None
        try:
            if ended:
                raise ValueError("text after the end of the dialog")
            if keyword == "dialog":
                if dialog is not None:
                    raise ValueError("second dialog in one file")
                (_, dialog_id, caption, width, height, word, size, face,
                 flags) = expect(tokens, "wisiiwis*")
                if word != "font" or size <= 0 or not face:
                    raise ValueError('expected: font <size> "<face>"')
                if width <= 0 or height <= 0:
                    raise ValueError("empty dialog")
                for flag in flags:
                    if flag not in DIALOG_FLAGS:
                        raise ValueError(f"unknown dialog flag {flag!r}")
                expected_name = f"{dialog_id}.dlg"
                if os.path.basename(path) != expected_name:
                    problems.add(where, f"dialog {dialog_id} belongs in {expected_name}")
                dialog = {"id": dialog_id, "w": width, "h": height, "ids": set()}
                texts.append((where, caption))
            elif keyword == "control":
                if dialog is None:
                    raise ValueError("control before the dialog line")
                (_, control_id, cls, caption, x, y, w, h,
                 styles) = expect(tokens, "wiwsiiii*")
                check_control(dialog, control_id, cls, x, y, w, h, styles)
                if not ({"bitmap", "icon"} & set(styles)):
                    texts.append((where, caption))
                elif not re.fullmatch(r"\d+", caption):
                    raise ValueError("a picture control names its picture by number")
            elif keyword == "end":
                if dialog is None:
                    raise ValueError("end before the dialog line")
                expect(tokens, "w")
                ended = True
            else:
                raise ValueError(f"unknown line {tokens[0][1]!r}")
        except ValueError as e:
            problems.add(where, str(e))
    if dialog is None:
        problems.add(path, "no dialog line")
        return None
    if not ended:
        problems.add(path, "dialog not closed with end")
    return dialog["id"]


def check_control(dialog, control_id, cls, x, y, w, h, styles):
    if cls not in CONTROL_CLASSES and not re.fullmatch(r"C[A-Za-z0-9_]+", cls):
        raise ValueError(f"unknown control class {cls!r}")
    for style in styles:
        if style not in STYLE_WORDS:
            raise ValueError(f"unknown style word {style!r}")
    if len(set(styles)) != len(styles):
        raise ValueError("style word given twice")
    if control_id != -1:
        if control_id <= 0 or control_id > 65535:
            raise ValueError(f"bad control id {control_id}")
        if control_id in dialog["ids"]:
            raise ValueError(f"control id {control_id} used twice")
        dialog["ids"].add(control_id)
    if w <= 0 or h <= 0:
        raise ValueError("control without size")
    visible_height = min(h, COMBO_CLOSED_HEIGHT) if cls == "combobox" else h
    if x < 0 or y < 0 or x + w > dialog["w"] or y + visible_height > dialog["h"]:
        raise ValueError(
            f"control {control_id} ({x}, {y}, {w} x {h}) leaves the dialog "
            f"({dialog['w']} x {dialog['h']})")


def load_translations(path, problems):
    """Returns {casefolded German text: English text} from lang_termin.ini."""
    table = {}
    try:
        with open(path, encoding="cp1252", newline="") as f:
            raw = f.read()
    except (OSError, UnicodeDecodeError) as e:
        problems.add(path, f"cannot read: {e}")
        return table
    lines = raw.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        if "\n" in line or "\r" in line:
            problems.add(f"{path}:{number}", "line not ended by CR LF")
        key, sep, value = line.partition("=")
        if not sep or key.lower() != "item" or not value:
            continue
        fields = value.split("#")
        german = unescape_ini(fields[0])
        if not german:
            continue
        english = unescape_ini(fields[2]) if len(fields) > 2 else ""
        table.setdefault(german.casefold(), english)
    return table


def unescape_ini(text):
    return text.replace("\\n", "\n").replace("\\t", "\t")


def needs_translation(text):
    """Empty texts, pure tags, numbers and punctuation are never translated."""
    plain = re.sub(r"<[^>]*>", "", text)
    return any(c.isalpha() for c in plain)


def check_texts(texts, table, problems):
    for where, text in texts:
        if not needs_translation(text):
            continue
        if "#" in text:
            problems.add(where, f"text {text!r} contains '#' and cannot be translated")
            continue
        try:
            text.encode("cp1252")
        except UnicodeEncodeError:
            problems.add(where, f"text {text!r} is not Windows-1252")
            continue
        english = table.get(text.casefold())
        if english is None:
            problems.add(where, f"no English line for {text!r}")
        elif not english:
            problems.add(where, f"empty English text for {text!r}")
        elif "&" in text.replace("&&", "") and "&" not in english.replace("&&", ""):
            problems.add(where, f"English text for {text!r} lacks a mnemonic")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    folder = argv[1] if len(argv) > 1 else os.path.join(here, "..", "resources")
    folder = os.path.normpath(folder)
    problems = Problems()
    texts = []

    menus = parse_menus(os.path.join(folder, "menus.txt"), problems, texts)
    toolbars = parse_toolbars(os.path.join(folder, "toolbars.txt"), problems)
    tables = parse_accelerators(os.path.join(folder, "accelerators.txt"), problems)

    dialog_folder = os.path.join(folder, "dialogs")
    dialogs = {}
    try:
        names = sorted(os.listdir(dialog_folder))
    except OSError as e:
        problems.add(dialog_folder, f"cannot list: {e}")
        names = []
    for name in names:
        path = os.path.join(dialog_folder, name)
        if not name.endswith(".dlg"):
            problems.add(path, "not a dialog template (.dlg)")
            continue
        dialog_id = parse_dialog(path, problems, texts)
        if dialog_id is None:
            continue
        if dialog_id in dialogs:
            problems.add(path, f"dialog {dialog_id} also in {dialogs[dialog_id]}")
        dialogs[dialog_id] = path

    table = load_translations(os.path.join(folder, "lang_termin.ini"), problems)
    check_texts(texts, table, problems)

    for item in problems.items:
        print(item)
    print(f"{len(menus)} menus, {len(toolbars)} toolbars, {len(tables)} accelerator "
          f"tables, {len(dialogs)} dialogs, {len(texts)} texts: "
          f"{len(problems.items)} problems")
    return 1 if problems.items else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

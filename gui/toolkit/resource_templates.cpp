/*
 * Parses the embedded text resources (menus, toolbars, accelerator tables and dialog templates)
 * and serves them by id. Each file is read line by line into tokens by LineReader. Every bad line
 * is recorded as "source:line: message" and skipped, and parsing carries on. The first lookup
 * parses all embedded files once into maps keyed by id. Later calls only search those maps.
 */
#include "gui/toolkit/resource_templates.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace orvalo_gui_resources {
// The file table ends with an entry whose name is null.
struct EmbeddedFile { const char* name; const unsigned char* data; std::size_t size; };
extern const EmbeddedFile files[];
}  // namespace orvalo_gui_resources

namespace orvalo {
namespace {

struct Token {
    bool quoted = false;
    std::string text;
};

// Words and double-quoted strings (with \" \\ \n escapes); '#' outside a string starts a comment.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') { closed = true; break; }
                if (d == '\\' && i < line.size()) {
                    const char e = line[i++];
                    token.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    token.text += d;
                }
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// A quoted token is never a number. The whole text must parse as an int, so "12x", "+5" and values
// out of int range give nullopt.
std::optional<int> ToInt(const Token& token) {
    if (token.quoted) return std::nullopt;
    int value = 0;
    const auto* end = token.text.data() + token.text.size();
    const auto result = std::from_chars(token.text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
}

// Walks a text line by line and hands each non-empty token list to a handler.
class LineReader {
public:
    LineReader(std::string_view text, const std::string& source, std::vector<std::string>& problems)
        : text_(text), source_(source), problems_(problems) {}

    // Skips blank lines, comment lines and lines with an unterminated string, which are reported.
    // Returns true with the tokens of the next line that has any. lineNumber_ counts every line
    // from 1.
    bool Next(std::vector<Token>& tokens) {
        while (position_ < text_.size()) {
            std::size_t end = text_.find('\n', position_);
            if (end == std::string_view::npos) end = text_.size();
            const std::string_view line = text_.substr(position_, end - position_);
            // A last line with no newline ends at the text's end, and position_ then passes the
            // size, which ends the loop.
            position_ = end + 1;
            ++lineNumber_;
            if (!Tokenize(line, tokens)) {
                Problem("unterminated string");
                continue;
            }
            if (!tokens.empty()) return true;
        }
        return false;
    }
    // Uses the number of the line read last. A "missing end" is therefore reported at the last
    // line of the file.
    void Problem(const std::string& message) {
        problems_.push_back(source_ + ":" + std::to_string(lineNumber_) + ": " + message);
    }

private:
    std::string_view text_;
    std::string source_;
    std::vector<std::string>& problems_;
    std::size_t position_ = 0;
    int lineNumber_ = 0;
};

bool IsWord(const std::vector<Token>& tokens, std::string_view word) {
    return !tokens.empty() && !tokens[0].quoted && tokens[0].text == word;
}

// Reads a popup's entries up to its "end"; nested popups recurse.
void ParseMenuItems(LineReader& reader, std::vector<MenuItem>& items) {
    std::vector<Token> tokens;
    while (reader.Next(tokens)) {
        if (IsWord(tokens, "end")) return;
        MenuItem item;
        // Tokens after "separator" are ignored.
        if (IsWord(tokens, "separator")) {
            item.kind = MenuItem::Kind::Separator;
        } else if (IsWord(tokens, "popup") && tokens.size() == 2 && tokens[1].quoted) {
            item.kind = MenuItem::Kind::Popup;
            item.text = tokens[1].text;
            ParseMenuItems(reader, item.items);
        } else if (IsWord(tokens, "item") && tokens.size() == 3 && ToInt(tokens[1]) && tokens[2].quoted) {
            item.command = *ToInt(tokens[1]);
            item.text = tokens[2].text;
        } else {
            reader.Problem("expected item, separator, popup or end");
            continue;
        }
        items.push_back(std::move(item));
    }
    reader.Problem("missing end");
}

// Reads four ints from position first into x, y, width and height. Fields read before a failure
// stay written.
bool ParseRectangle(const std::vector<Token>& tokens, std::size_t first, ControlTemplate& control) {
    int* fields[] = {&control.x, &control.y, &control.width, &control.height};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = first + i < tokens.size() ? ToInt(tokens[first + i]) : std::nullopt;
        if (!value) return false;
        *fields[i] = *value;
    }
    return true;
}

// "control <id> <class> "<caption>" x y w h [styles...]"
bool ParseControl(const std::vector<Token>& tokens, ControlTemplate& control) {
    // Needs at least eight tokens: the keyword, id, class, caption and the four rectangle values.
    if (tokens.size() < 8 || !ToInt(tokens[1]) || tokens[2].quoted || !tokens[3].quoted) return false;
    control.id = *ToInt(tokens[1]);
    control.className = tokens[2].text;
    control.caption = tokens[3].text;
    if (!ParseRectangle(tokens, 4, control)) return false;
    // Every token after the rectangle is taken as a style, quoted or not.
    for (std::size_t i = 8; i < tokens.size(); ++i) control.styles.insert(tokens[i].text);
    return true;
}

// "dialog <id> "<caption>" w h [font <points> "<face>"] [flags...]"
bool ParseDialogHeader(const std::vector<Token>& tokens, DialogTemplate& dialog) {
    // A "font" without a following int and a quoted face rejects the whole header. Every other
    // trailing token becomes a flag.
    if (tokens.size() < 5 || !ToInt(tokens[1]) || !tokens[2].quoted || !ToInt(tokens[3]) || !ToInt(tokens[4]))
        return false;
    dialog.id = *ToInt(tokens[1]);
    dialog.caption = tokens[2].text;
    dialog.width = *ToInt(tokens[3]);
    dialog.height = *ToInt(tokens[4]);
    for (std::size_t i = 5; i < tokens.size(); ++i) {
        if (!tokens[i].quoted && tokens[i].text == "font") {
            if (i + 2 >= tokens.size() || !ToInt(tokens[i + 1]) || !tokens[i + 2].quoted) return false;
            dialog.fontPoints = *ToInt(tokens[i + 1]);
            dialog.fontFace = tokens[i + 2].text;
            i += 2;
        } else {
            dialog.flags.insert(tokens[i].text);
        }
    }
    return true;
}

}  // namespace

const ControlTemplate* DialogTemplate::Find(int controlId) const {
    for (const ControlTemplate& control : controls)
        if (control.id == controlId) return &control;
    return nullptr;
}

std::vector<MenuResource> ParseMenus(std::string_view text, const std::string& source,
                                     std::vector<std::string>& problems) {
    std::vector<MenuResource> menus;
    LineReader reader(text, source, problems);
    std::vector<Token> tokens;
    while (reader.Next(tokens)) {
        // Lines after a bad header are read here too, and each of them is reported on its own.
        if (!IsWord(tokens, "menu") || tokens.size() != 2 || !ToInt(tokens[1])) {
            reader.Problem("expected menu <id>");
            continue;
        }
        MenuResource menu;
        menu.id = *ToInt(tokens[1]);
        ParseMenuItems(reader, menu.items);
        menus.push_back(std::move(menu));
    }
    return menus;
}

std::vector<ToolbarResource> ParseToolbars(std::string_view text, const std::string& source,
                                           std::vector<std::string>& problems) {
    std::vector<ToolbarResource> toolbars;
    LineReader reader(text, source, problems);
    std::vector<Token> tokens;
    while (reader.Next(tokens)) {
        if (!IsWord(tokens, "toolbar") || tokens.size() != 4 || !ToInt(tokens[1]) || tokens[2].text != "bitmap" ||
            !ToInt(tokens[3])) {
            reader.Problem("expected toolbar <id> bitmap <id>");
            continue;
        }
        // A separator is stored as button 0.
        ToolbarResource toolbar{*ToInt(tokens[1]), *ToInt(tokens[3]), {}};
        bool ended = false;
        while (!ended && reader.Next(tokens)) {
            if (IsWord(tokens, "end")) ended = true;
            else if (IsWord(tokens, "separator")) toolbar.buttons.push_back(0);
            else if (IsWord(tokens, "button") && tokens.size() == 2 && ToInt(tokens[1])) toolbar.buttons.push_back(*ToInt(tokens[1]));
            else reader.Problem("expected button, separator or end");
        }
        // A toolbar with no "end" is still kept, with the buttons read up to the end of the text.
        if (!ended) reader.Problem("missing end");
        toolbars.push_back(std::move(toolbar));
    }
    return toolbars;
}

std::vector<AcceleratorTable> ParseAccelerators(std::string_view text, const std::string& source,
                                                std::vector<std::string>& problems) {
    std::vector<AcceleratorTable> tables;
    LineReader reader(text, source, problems);
    std::vector<Token> tokens;
    while (reader.Next(tokens)) {
        if (!IsWord(tokens, "accelerators") || tokens.size() != 2 || !ToInt(tokens[1])) {
            reader.Problem("expected accelerators <id>");
            continue;
        }
        AcceleratorTable table{*ToInt(tokens[1]), {}};
        bool ended = false;
        while (!ended && reader.Next(tokens)) {
            if (IsWord(tokens, "end")) ended = true;
            else if (IsWord(tokens, "key") && tokens.size() == 3 && tokens[1].quoted && ToInt(tokens[2]))
                table.keys.push_back({tokens[1].text, *ToInt(tokens[2])});
            else reader.Problem("expected key \"<keys>\" <command> or end");
        }
        if (!ended) reader.Problem("missing end");
        tables.push_back(std::move(table));
    }
    return tables;
}

std::vector<DialogTemplate> ParseDialogs(std::string_view text, const std::string& source,
                                         std::vector<std::string>& problems) {
    std::vector<DialogTemplate> dialogs;
    LineReader reader(text, source, problems);
    std::vector<Token> tokens;
    while (reader.Next(tokens)) {
        DialogTemplate dialog;
        // After a rejected header, its control lines come back to this loop and are each reported
        // as a bad dialog header.
        if (!IsWord(tokens, "dialog") || !ParseDialogHeader(tokens, dialog)) {
            reader.Problem("expected dialog <id> \"<caption>\" <width> <height> ...");
            continue;
        }
        bool ended = false;
        while (!ended && reader.Next(tokens)) {
            ControlTemplate control;
            if (IsWord(tokens, "end")) ended = true;
            else if (IsWord(tokens, "control") && ParseControl(tokens, control)) dialog.controls.push_back(std::move(control));
            else reader.Problem("expected control <id> <class> \"<caption>\" x y w h [styles] or end");
        }
        if (!ended) reader.Problem("missing end");
        dialogs.push_back(std::move(dialog));
    }
    return dialogs;
}

namespace {

struct CompiledResources {
    std::map<int, MenuResource> menus;
    std::map<int, ToolbarResource> toolbars;
    std::map<int, AcceleratorTable> accelerators;
    std::map<int, DialogTemplate> dialogs;
    std::vector<std::string> problems;
};

template <class Item>
void Store(std::vector<Item> items, std::map<int, Item>& target, std::vector<std::string>& problems,
           const std::string& source) {
    for (Item& item : items) {
        const int id = item.id;
        // On a duplicate id the first item kept stays, and each later one is only reported.
        if (!target.emplace(id, std::move(item)).second) problems.push_back(source + ": duplicate id " + std::to_string(id));
    }
}

const CompiledResources& Compiled() {
    // A function-local static is initialized once, on the first call, and later calls reuse it.
    static const CompiledResources resources = [] {
        CompiledResources r;
        for (const auto* file = orvalo_gui_resources::files; file->name != nullptr; ++file) {
            const std::string name = file->name;
            const std::string_view text(reinterpret_cast<const char*>(file->data), file->size);
            // Three file names are recognised; every other file is parsed as dialog templates.
            if (name == "menus.txt") Store(ParseMenus(text, name, r.problems), r.menus, r.problems, name);
            else if (name == "toolbars.txt") Store(ParseToolbars(text, name, r.problems), r.toolbars, r.problems, name);
            else if (name == "accelerators.txt") Store(ParseAccelerators(text, name, r.problems), r.accelerators, r.problems, name);
            else Store(ParseDialogs(text, name, r.problems), r.dialogs, r.problems, name);
        }
        return r;
    }();
    return resources;
}

template <class Item>
const Item* FindIn(const std::map<int, Item>& items, int id) {
    const auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

}  // namespace

const MenuResource* FindMenuResource(int id) { return FindIn(Compiled().menus, id); }
const ToolbarResource* FindToolbarResource(int id) { return FindIn(Compiled().toolbars, id); }
const AcceleratorTable* FindAcceleratorTable(int id) { return FindIn(Compiled().accelerators, id); }
const DialogTemplate* FindDialogTemplate(int id) { return FindIn(Compiled().dialogs, id); }

// The ids come in ascending order, as the map keeps them.
std::vector<int> AllDialogIds() {
    std::vector<int> ids;
    for (const auto& [id, dialog] : Compiled().dialogs) ids.push_back(id);
    return ids;
}

// Parses the resources if no lookup has done so yet.
const std::vector<std::string>& ResourceProblems() { return Compiled().problems; }

}  // namespace orvalo

#pragma once

#include "conversion/fields.h"
#include "platform/programfolders.h"

#include <QString>

#include <array>

namespace lumo {

// A window's outer bounds as the file keeps them: Top, Left, Width, Height in pixels.
struct WindowBounds {
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    // Whether a read found the position (Top or Left), the width and the height in the file. A
    // window whose position the file does not give keeps the system's placement, even where the
    // file's values equal what the window reports before it is first shown; a dimension it does
    // not give keeps the window's own outer value, which is known only once it is framed.
    bool positionRead = false;
    bool widthRead = false;
    bool heightRead = false;

    // The bounds alone.
    friend bool operator==(const WindowBounds& a, const WindowBounds& b)
    {
        return a.top == b.top && a.left == b.left && a.width == b.width && a.height == b.height;
    }
};

// What the file carries from one run to the next. The window fills it from its controls
// before a write and applies it after a read.
struct Settings {
    // The "in Datei" boxes, index = field number - 1.
    std::array<bool, FieldCount> ticked = TickedByDesign;
    // RadioGroup2's item index: 0 to 3, or -1 for no choice.
    int separator = 0;
    WindowBounds form;      // FormHexDinZK
    WindowBounds formHilfe; // FormHilfe

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The key of section "InListe" for each "in Datei" box, in the order the file holds them.
struct TickKey {
    std::u16string_view key;
    int field;
};
inline constexpr std::array<TickKey, FieldCount> TickKeys = [] {
    std::array<TickKey, FieldCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = {FieldOf(FieldsInTickKeyOrder[i]).tick, FieldsInTickKeyOrder[i]};
    return keys;
}();

// Reads the file at `path`. Every box and bound whose key is missing or holds no integer keeps the
// value that `current` has (the controls' state before the read); "trenner" missing or holding no
// integer gives 0, the semicolon, and is clamped to the items of "Feldtrenner :" or -1 for none.
// A missing file is no error and gives `current` back. A file that is there but cannot be
// read gives `current` back and sets `error`.
Settings readSettings(const QString& path, const Settings& current, QString& error);

// Writes all 25 keys into the file at `path`, created when missing. Other sections, keys,
// comments and blank lines stay byte for byte as they were; a failed write leaves the old file
// as it was. False and `error` (naming the file and the reason) on failure; an existing file that
// cannot be read is not overwritten.
bool writeSettings(const QString& path, const Settings& settings, QString& error);

} // namespace lumo

/*
 * Carries the window state from one run to the next. Reading lays the file's values over the state
 * the caller passes in, so a partial file changes only what it names, apart from the separator,
 * which has a fixed default. Writing loads the existing file first, replaces its own keys in
 * memory and saves the whole. Both directions share the tick table and the section constants.
 */
#include "app/settings.h"

#include "platform/inifile.h"
#include "table/listfile.h"

#include <algorithm>
#include <optional>

namespace lumo {

namespace {

constexpr char16_t SectionInListe[] = u"InListe";
constexpr char16_t KeyTrenner[] = u"trenner";
constexpr char16_t SectionForm[] = u"Form";
constexpr char16_t SectionFormhilfe[] = u"Formhilfe";

// The integer the file holds for the key, if any; a key whose value is no integer counts as absent.
std::optional<qint32> storedInteger(const IniFile& ini, QStringView section, QStringView key)
{
    const std::optional<QString> text = ini.value(section, key);
    return text ? parseProfileInteger(*text) : std::nullopt;
}

WindowBounds readBounds(const IniFile& ini, QStringView section, const WindowBounds& current)
{
    const std::optional<qint32> top = storedInteger(ini, section, u"Top");
    const std::optional<qint32> left = storedInteger(ini, section, u"Left");
    const std::optional<qint32> width = storedInteger(ini, section, u"Width");
    const std::optional<qint32> height = storedInteger(ini, section, u"Height");
    WindowBounds bounds;
    bounds.top = top.value_or(current.top);
    bounds.left = left.value_or(current.left);
    bounds.width = width.value_or(current.width);
    bounds.height = height.value_or(current.height);
    // One coordinate is enough: with only Left=40 stored, the position counts as read and top
    // comes from `current`.
    bounds.positionRead = top || left;
    bounds.widthRead = width.has_value();
    bounds.heightRead = height.has_value();
    return bounds;
}

void writeBounds(IniFile& ini, QStringView section, const WindowBounds& bounds)
{
    ini.writeInteger(section, u"Top", bounds.top);
    ini.writeInteger(section, u"Left", bounds.left);
    ini.writeInteger(section, u"Width", bounds.width);
    ini.writeInteger(section, u"Height", bounds.height);
}

} // namespace

Settings readSettings(const QString& path, const Settings& current, QString& error)
{
    IniFile ini;
    if (!ini.load(path, error)) return current;

    // Starting from a copy lets each missing key fall back to the caller's value.
    Settings settings = current;
    for (const TickKey& tick : TickKeys) {
        // Field numbers start at 1, so field 1 is ticked[0]. The reference serves as both the
        // default and the target of the read.
        bool& box = settings.ticked[tick.field - 1];
        box = ini.readBool(SectionInListe, tick.key, box);
    }
    // The default here is 0, not the current choice. A stored -7 becomes -1, and a number past the
    // last item becomes the last index.
    settings.separator = std::clamp(ini.readInteger(SectionInListe, KeyTrenner, 0), -1, ListSeparatorCount - 1);
    settings.form = readBounds(ini, SectionForm, current.form);
    settings.formHilfe = readBounds(ini, SectionFormhilfe, current.formHilfe);
    return settings;
}

bool writeSettings(const QString& path, const Settings& settings, QString& error)
{
    IniFile ini;
    // Loading first is what preserves foreign sections and comments; returning on failure keeps
    // save() from replacing a file whose content is unknown.
    if (!ini.load(path, error)) return false;
    for (const TickKey& tick : TickKeys)
        ini.writeBool(SectionInListe, tick.key, settings.ticked[tick.field - 1]);
    ini.writeInteger(SectionInListe, KeyTrenner, settings.separator);
    writeBounds(ini, SectionForm, settings.form);
    writeBounds(ini, SectionFormhilfe, settings.formHilfe);
    return ini.save(path, error);
}

} // namespace lumo

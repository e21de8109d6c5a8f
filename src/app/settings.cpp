#include "app/settings.h"

#include "platform/inifile.h"

#include <algorithm>

namespace lumo {

namespace {

constexpr char16_t SectionInListe[] = u"InListe";
constexpr char16_t KeyTrenner[] = u"trenner";
constexpr char16_t SectionForm[] = u"Form";
constexpr char16_t SectionFormhilfe[] = u"Formhilfe";

WindowBounds readBounds(const IniFile& ini, QStringView section, const WindowBounds& current)
{
    WindowBounds bounds;
    bounds.top = ini.readInteger(section, u"Top", current.top);
    bounds.left = ini.readInteger(section, u"Left", current.left);
    bounds.width = ini.readInteger(section, u"Width", current.width);
    bounds.height = ini.readInteger(section, u"Height", current.height);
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

    Settings settings = current;
    for (const TickKey& tick : TickKeys) {
        bool& box = settings.ticked[tick.field - 1];
        box = ini.readBool(SectionInListe, tick.key, box);
    }
    settings.separator = std::clamp(ini.readInteger(SectionInListe, KeyTrenner, 0), -1, 3);
    settings.form = readBounds(ini, SectionForm, current.form);
    settings.formHilfe = readBounds(ini, SectionFormhilfe, current.formHilfe);
    return settings;
}

bool writeSettings(const QString& path, const Settings& settings, QString& error)
{
    IniFile ini;
    if (!ini.load(path, error)) return false;
    for (const TickKey& tick : TickKeys)
        ini.writeBool(SectionInListe, tick.key, settings.ticked[tick.field - 1]);
    ini.writeInteger(SectionInListe, KeyTrenner, settings.separator);
    writeBounds(ini, SectionForm, settings.form);
    writeBounds(ini, SectionFormhilfe, settings.formHilfe);
    return ini.save(path, error);
}

} // namespace lumo

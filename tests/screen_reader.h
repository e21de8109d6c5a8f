#pragma once

// A screen reader on the Linux desktop (AT-SPI) beside the real program: the test's own session
// bus, on which the accessibility bus and its registry start as they do in a desktop session, and
// the program started so that it registers its controls there.
#include "atspi_tree.h"
#include "lumo_run.h"

namespace lumorun {

// Starts the bus: why there is no screen reader to be had here (a reason to skip), or empty.
inline QString startScreenReader(const Desktop& desktop, atspi::Bus& bus)
{
    // Under Windows a screen reader reads through Windows' own interfaces, not AT-SPI.
    if (underWine())
        return QStringLiteral("Wine: a screen reader reads lumo.exe through Windows' own interfaces, not AT-SPI");
    QString error;
    if (!bus.start(desktop.environment(), error))
        return QStringLiteral("no AT-SPI on this machine (scripts/install-deps.sh test): ") + error;
    return {};
}

// Starts the program by `start` (a run's start) on the bus, which a program started later does not see.
template <typename Start> bool startHeard(Desktop& desktop, const atspi::Bus& bus, Start start)
{
    desktop.setExtraEnvironment(bus.programEnvironment());
    const bool started = start();
    desktop.setExtraEnvironment({});
    return started;
}

} // namespace lumorun

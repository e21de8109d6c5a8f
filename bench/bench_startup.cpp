// The start-up of the converter window, to be counted in instructions by valgrind (see
// bench/startup_instructions.sh): the process ends the moment the window system first exposes its
// window, so that the count is the cost to the first map. Three programs side by side:
//   bench_startup lumo    the program as it starts, files beside it and help window included
//   bench_startup empty   an empty Qt window, the floor that any Qt program pays
//   bench_startup label   a window with one label, the floor of a window that draws text
#include "app/application.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the process when the window system first exposes a window, its first map: what follows
// (the first paint, the close that writes the settings file) is not start-up.
class FirstMap final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose) return false;
        if (const auto* window = qobject_cast<QWindow*>(watched); window != nullptr && window->isExposed())
            std::_Exit(0);
        return false;
    }
};

void watchFirstMap()
{
    qApp->installEventFilter(new FirstMap);
}
} // namespace

// Runs as soon as the application object exists, also the one that runLumo makes.
Q_COREAPP_STARTUP_FUNCTION(watchFirstMap)

int main(int argc, char** argv)
{
    const char* what = argc > 1 ? argv[1] : "";
    if (std::strcmp(what, "lumo") == 0) {
        int lumoArgc = 1;
        return lumo::runLumo(lumoArgc, argv);
    }
    if (std::strcmp(what, "empty") != 0 && std::strcmp(what, "label") != 0) {
        std::fputs("usage: bench_startup lumo|empty|label\n", stderr);
        return 2;
    }
    QApplication application(argc, argv);
    QWidget window;
    window.resize(558, 735);
    if (std::strcmp(what, "label") == 0) (new QLabel(QStringLiteral("Lfdnr."), &window))->move(5, 5);
    window.show();
    QApplication::exec();
    return 1; // the first map ends the process before
}

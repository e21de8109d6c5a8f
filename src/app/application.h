#pragma once

namespace lumo {

// The program: the application object, the converter window as the main window, and the
// event loop until that window is closed. Returns the process's exit code.
int runLumo(int& argc, char** argv);

} // namespace lumo

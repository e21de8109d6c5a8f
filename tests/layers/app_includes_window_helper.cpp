// Built with lumo_window, as the application is: the window's own helpers are not among the
// headers it publishes.
#include "window/panelfit.h"

// Built with lumo_table alone: the table includes no header of the window above it.
#include "window/formhexdinzk.h"

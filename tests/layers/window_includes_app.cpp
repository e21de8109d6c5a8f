// Built with lumo_window alone: the window includes no header of the application above it.
#include "app/settings.h"

// Built with lumo_cli alone: lumo-convert stands on the conversions, not on the file layer.
#include "platform/inifile.h"

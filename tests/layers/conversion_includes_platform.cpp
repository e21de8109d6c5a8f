// Built with lumo_conversion alone: the conversions include no header of the file layer.
#include "platform/files.h"

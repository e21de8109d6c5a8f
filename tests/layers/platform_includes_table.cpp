// Built with lumo_platform alone: the file layer includes no header of the table above it.
#include "table/listfile.h"

// Built against Qt Core and Gui alone, with the table's headers: the owner of the collected entries
// (and the model and recovery file it holds) compiles without a widget, and only the include of
// Qt Widgets below fails.
#include "table/entrybatch.h"

#include <QWidget>

#include "app/application.h"

#include "platform/dialogs.h"
#include "window/formhexdinzk.h"

#include <QApplication>

namespace lumo {

int runLumo(int& argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumo"));
    routeMessagesToDialogs();

    TFormHexDinZK form;
    form.show();
    const int code = QApplication::exec();
    return code;
}

} // namespace lumo

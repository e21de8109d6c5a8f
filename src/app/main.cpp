/*
 * Hands the process's arguments to runLumo() and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv)
{
    return lumo::runLumo(argc, argv);
}

/*
 * Passes messages to one replaceable callback held in a function-local static; while that is
 * empty, ShowInfo and ShowError return without doing anything.
 */
#include "conversion/messages.h"

#include <utility>

namespace lumo {

namespace {
MessagePresenter& presenter()
{
    static MessagePresenter instance;
    return instance;
}
} // namespace

MessagePresenter setMessagePresenter(MessagePresenter p)
{
    return std::exchange(presenter(), std::move(p));
}

void ShowInfo(TextView message)
{
    if (presenter()) presenter()(MessageKind::Info, message);
}

void ShowError(TextView message)
{
    if (presenter()) presenter()(MessageKind::Error, message);
}

} // namespace lumo

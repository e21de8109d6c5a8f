/*
 * Construction installs a presenter that sorts message texts into two lists, and destruction puts
 * the earlier one back, so recording lasts for one scope.
 */
#pragma once

#include "conversion/messages.h"

#include <QString>
#include <QStringList>

// Records the message boxes that the code under test shows, instead of showing them.
class MessageRecorder {
public:
    MessageRecorder()
        : previous_(lumo::setMessagePresenter([this](lumo::MessageKind kind, lumo::TextView text) {
              (kind == lumo::MessageKind::Info ? infos : errors) << QString::fromStdU16String(lumo::Text(text));
          }))
    {
    }
    // Nested recorders must end in reverse order, or a presenter pointing at a destroyed recorder
    // is put back.
    ~MessageRecorder() { lumo::setMessagePresenter(std::move(previous_)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void clear()
    {
        infos.clear();
        errors.clear();
    }

    QStringList infos;
    // Takes every kind other than Info.
    QStringList errors;

private:
    // Declared after the lists, so both exist before the presenter that fills them is installed.
    lumo::MessagePresenter previous_;
};

inline QString qs(const lumo::Text& text)
{
    return QString::fromStdU16String(text);
}
inline lumo::Text tx(const QString& text)
{
    return text.toStdU16String();
}

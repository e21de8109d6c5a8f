#pragma once

// The accessibility tree of a desktop as a screen reader on Linux reads it (AT-SPI): a session
// bus of the test's own, on which the accessibility bus and its registry start on demand, and
// a client that walks the registered programs' controls by name, role and state. Everything is
// started and stopped here; a machine without AT-SPI is told apart by unavailable().

#include "x11_desktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace atspi {

// The states of AT-SPI that the tests look at (AtspiStateType).
enum State : int {
    Checked = 4,
    Editable = 7,
    Enabled = 8,
    Focusable = 11,
    Sensitive = 24,
    ReadOnly = 43,
};

// One control as the screen reader finds it.
struct Control {
    QString name;
    QString role; // AT-SPI's role name: "text", "check box", "table", "push button" ...
    QSet<int> states;
};

class Bus {
public:
    Bus() = default;
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;
    ~Bus() { stop(); }

    // Starts the session bus; on failure `error` says why, and AT-SPI is to be taken as missing.
    bool start(const QProcessEnvironment& environment, QString& error)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            error = QStringLiteral("no dbus-daemon");
            return false;
        }
        daemon_.setProcessEnvironment(environment);
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        daemon_.setProcessChannelMode(QProcess::SeparateChannels);
        daemon_.start();
        QByteArray printed;
        if (!desktop::waitFor([&] {
                daemon_.waitForReadyRead(50);
                printed += daemon_.readAllStandardOutput();
                return printed.contains('\n') || daemon_.state() == QProcess::NotRunning;
            }) ||
            !printed.contains('\n')) {
            error =
                QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
            return false;
        }
        address_ = QString::fromLocal8Bit(printed.left(printed.indexOf('\n')).trimmed());
        session_ = QDBusConnection::connectToBus(address_, QStringLiteral("lumo-test-session"));
        if (!session_->isConnected()) {
            error = QStringLiteral("cannot connect to the session bus: ") + session_->lastError().message();
            return false;
        }
        // The accessibility bus, which the session bus starts on the first question.
        const QDBusMessage reply = session_->call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, desktop::WaitMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            error = QStringLiteral("no accessibility bus (at-spi2-core): ") + reply.errorMessage();
            return false;
        }
        accessibility_ = QDBusConnection::connectToBus(reply.arguments().front().toString(),
                                                       QStringLiteral("lumo-test-accessibility"));
        if (!accessibility_->isConnected()) {
            error = QStringLiteral("cannot connect to the accessibility bus: ") + accessibility_->lastError().message();
            return false;
        }
        return true;
    }

    // The accessibility bus and its registry end with the session bus.
    void stop()
    {
        if (accessibility_) QDBusConnection::disconnectFromBus(QStringLiteral("lumo-test-accessibility"));
        if (session_) QDBusConnection::disconnectFromBus(QStringLiteral("lumo-test-session"));
        accessibility_.reset();
        session_.reset();
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }

    // For a program started on this bus with its accessibility on.
    QStringList programEnvironment() const
    {
        return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address_,
                QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")};
    }

    // Every control of the program whose top-level window has the title, once that window is in
    // the registry; none when it does not come.
    std::optional<QList<Control>> controlsOfWindow(const QString& title) const
    {
        std::optional<Node> window;
        desktop::waitFor([&] {
            for (const Node& program : children(Registry))
                for (const Node& top : children(program))
                    if (name(top) == title) window = top;
            return window.has_value();
        });
        if (!window) return std::nullopt;
        QList<Control> controls;
        const std::function<void(const Node&, int)> walk = [&](const Node& node, int depth) {
            controls << Control{name(node), roleName(node), states(node)};
            // The entries of a table are named by their text: left out, as they can be many.
            if (depth > 20 || controls.back().role == QLatin1String("table")) return;
            for (const Node& child : children(node))
                walk(child, depth + 1);
        };
        walk(*window, 0);
        return controls;
    }

    // Where the program put the control of that name and role in the window of that title, on
    // the screen, once the window is in the registry; nothing when the window or the control is
    // not found.
    std::optional<QRect> extentsOf(const QString& title, const QString& control, const QString& role) const
    {
        std::optional<QRect> extents;
        const std::function<bool(const Node&, int)> find = [&](const Node& node, int depth) {
            const QString nodeRole = roleName(node);
            if (name(node) == control && nodeRole == role) {
                extents = screenExtents(node);
                return true;
            }
            if (depth > 20 || nodeRole == QLatin1String("table")) return false;
            for (const Node& child : children(node))
                if (find(child, depth + 1)) return true;
            return false;
        };
        desktop::waitFor([&] {
            for (const Node& program : children(Registry))
                for (const Node& top : children(program))
                    if (name(top) == title && find(top, 0)) return true;
            return false;
        });
        return extents;
    }

private:
    // An object on the accessibility bus: the program's bus name and the object's path.
    struct Node {
        QString service;
        QString path;
    };
    inline static const Node Registry{QStringLiteral("org.a11y.atspi.Registry"),
                                      QStringLiteral("/org/a11y/atspi/accessible/root")};

    QDBusMessage call(const Node& node, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
        message.setArguments(arguments);
        return accessibility_->call(message, QDBus::Block, desktop::WaitMs);
    }

    QList<Node> children(const Node& node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        QList<Node> nodes;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return nodes;
        const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Node child;
            QDBusObjectPath path;
            list.beginStructure();
            list >> child.service >> path;
            list.endStructure();
            child.path = path.path();
            nodes << child;
        }
        list.endArray();
        return nodes;
    }

    QString name(const Node& node) const
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
        return reply.arguments().front().value<QDBusVariant>().variant().toString();
    }

    QString roleName(const Node& node) const
    {
        const QDBusMessage reply =
            call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName"));
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                   ? reply.arguments().front().toString()
                   : QString();
    }

    // The control's rectangle in screen coordinates (AT-SPI's coordinate type 0).
    std::optional<QRect> screenExtents(const Node& node) const
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"),
                                        {QVariant::fromValue(0u)});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
        int x = 0, y = 0, width = 0, height = 0;
        const QDBusArgument box = reply.arguments().front().value<QDBusArgument>();
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        if (width <= 0 || height <= 0) return std::nullopt;
        return QRect(x, y, width, height);
    }

    // The state set comes as two words of bits, states 0 to 31 and 32 to 63.
    QSet<int> states(const Node& node) const
    {
        const QDBusMessage reply = call(node, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        QSet<int> set;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return set;
        const QVariant words = reply.arguments().front();
        QList<uint> bits;
        if (words.canConvert<QDBusArgument>())
            words.value<QDBusArgument>() >> bits;
        else
            bits = words.value<QList<uint>>();
        for (qsizetype word = 0; word < bits.size(); ++word)
            for (int bit = 0; bit < 32; ++bit)
                if (bits[word] & (1u << bit)) set.insert(int(word) * 32 + bit);
        return set;
    }

    QProcess daemon_;
    QString address_;
    std::optional<QDBusConnection> session_;
    std::optional<QDBusConnection> accessibility_;
};

} // namespace atspi

#pragma once

// A real X desktop for tests: an X server (Xvfb) on a display number it picks itself, a window
// manager that frames windows and closes them on request (openbox), and the program under test
// driven with real key and mouse events (xdotool). Everything is started and stopped here; the
// test needs no display of its own. Every wait is for a condition, with a deadline, so that a
// slow or loaded machine only takes longer.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <optional>

namespace desktop {

// How long any one condition may take to come true on a loaded machine.
inline constexpr int WaitMs = 30000;

// Polls until the condition holds or the deadline passes; true when it held.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = WaitMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(25);
    }
    return true;
}

class Desktop {
public:
    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop() { stop(); }

    // The tools the desktop needs, that are missing on this machine.
    static QStringList missingTools()
    {
        QStringList missing;
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "xclip"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                missing << QString::fromLatin1(tool);
        return missing;
    }

    // Starts the X server with a screen of that size and the window manager; false with `error`
    // set when one fails.
    bool start(QString& error, const QSize& screen = QSize(1280, 1024))
    {
        // The server chooses a free display number and reports it once it accepts clients.
        server_.setProgram(QStringLiteral("Xvfb"));
        server_.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start();
        QByteArray number;
        const bool reported = waitFor([&] {
            server_.waitForReadyRead(50);
            number += server_.readAllStandardOutput();
            return number.contains('\n') || server_.state() == QProcess::NotRunning;
        });
        if (!reported || !number.contains('\n')) {
            error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(server_.readAllStandardError());
            return false;
        }
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

        // The window manager with its own default configuration, not the user's.
        wm_.setProcessEnvironment(environment());
        wm_.setProgram(QStringLiteral("openbox"));
        wm_.setArguments({QStringLiteral("--sm-disable")});
        wm_.setProcessChannelMode(QProcess::MergedChannels);
        wm_.start();
        if (!waitFor([&] {
                return wm_.state() != QProcess::NotRunning &&
                       run(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                           .contains(QStringLiteral("window id"));
            })) {
            error = QStringLiteral("openbox did not start: ") + QString::fromLocal8Bit(wm_.readAll());
            return false;
        }
        return true;
    }

    void stop()
    {
        for (QProcess* process : {&wm_, &server_}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QString display() const { return display_; }

    // The environment of a program on this desktop: its display, Qt on X, and the window
    // manager's and the programs' configuration in a folder of their own.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        for (const QString& assignment : extraEnvironment_)
            env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        return env;
    }

    // Runs a tool on this desktop and gives its standard output; empty when it failed.
    QString run(const QString& tool, const QStringList& arguments, int* exitCode = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(tool, arguments);
        const bool finished = process.waitForFinished(WaitMs);
        if (!finished) process.kill();
        if (exitCode) *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    bool xdotool(const QStringList& arguments) const
    {
        int code = -1;
        run(QStringLiteral("xdotool"), arguments, &code);
        return code == 0;
    }

    // The visible top-level windows whose title is exactly `title`.
    QStringList windows(const QString& title) const
    {
        const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits for exactly one visible window of that title and gives its id.
    std::optional<QString> waitForWindow(const QString& title) const
    {
        return waitForOne([&] { return windows(title); });
    }

    bool waitUntilGone(const QString& title) const
    {
        return waitFor([&] { return windows(title).isEmpty(); });
    }

    // The window's client area on the screen.
    std::optional<QRect> clientRect(const QString& window) const
    {
        const std::optional<QRect> x = xWindowRect(window);
        const std::optional<InnerFrame> inner = innerFrameOf(window);
        if (!x || !inner) return std::nullopt;
        return x->marginsRemoved(inner->client);
    }

    // The X window on the screen: the client area, or the whole window where the program draws
    // its frame itself.
    std::optional<QRect> xWindowRect(const QString& window) const
    {
        const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        auto field = [&info](const char* name) -> std::optional<int> {
            const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s+(-?\\d+)"));
            const QRegularExpressionMatch match = re.match(info);
            if (!match.hasMatch()) return std::nullopt;
            return match.captured(1).toInt();
        };
        const auto x = field("Absolute upper-left X");
        const auto y = field("Absolute upper-left Y");
        const auto w = field("Width");
        const auto h = field("Height");
        if (!x || !y || !w || !h) return std::nullopt;
        return QRect(*x, *y, *w, *h);
    }

    // The frame the window manager drew around the window: left, right, top, bottom.
    std::optional<QList<int>> frameExtents(const QString& window) const
    {
        const QString text =
            run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_FRAME_EXTENTS")});
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(text);
        if (!match.hasMatch()) return std::nullopt;
        return QList<int>{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                          match.captured(4).toInt()};
    }

    // What the operator sees of the window: its outer bounds, frame included.
    std::optional<QRect> outerRect(const QString& window) const
    {
        std::optional<QRect> client = xWindowRect(window);
        const std::optional<QList<int>> frame = frameExtents(window);
        const std::optional<InnerFrame> inner = innerFrameOf(window);
        if (!client || !frame || !inner) return std::nullopt;
        client = client->marginsRemoved(inner->hidden);
        return client->adjusted(-(*frame)[0], -(*frame)[2], (*frame)[1], (*frame)[3]);
    }

    // All that is drawn of the window: its outer bounds and, where Wine draws the frame, the resize
    // borders that Windows 10 leaves invisible.
    std::optional<QRect> drawnRect(const QString& window) const
    {
        const std::optional<QRect> outer = outerRect(window);
        const std::optional<InnerFrame> inner = innerFrameOf(window);
        if (!outer || !inner) return std::nullopt;
        return outer->marginsAdded(inner->hidden);
    }

    // The outer bounds once they have stopped changing (a window manager may still be placing it).
    std::optional<QRect> settledOuterRect(const QString& window) const
    {
        std::optional<QRect> last;
        int same = 0;
        waitFor([&] {
            const std::optional<QRect> now = outerRect(window);
            same = now && now == last ? same + 1 : 0;
            last = now;
            return same >= 4;
        });
        return last;
    }

    // What the screen shows, for a step that did not find what it waited for: the active window's
    // title and those of every visible window.
    QString windowsShown() const
    {
        const auto title = [&](const QString& window) {
            return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}).trimmed();
        };
        QStringList shown;
        for (const QString& window : visibleWindows())
            shown << QLatin1Char('"') + title(window) + QLatin1Char('"');
        return QStringLiteral("active \"%1\"; shown %2").arg(title(activeWindow()), shown.join(QStringLiteral(", ")));
    }

    QString activeWindow() const
    {
        return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
    }

    // Gives the window the keyboard, as a click on its title bar would.
    bool activate(const QString& window) const
    {
        return waitFor([&] {
            xdotool({QStringLiteral("windowactivate"), window});
            return activeWindow() == window;
        });
    }

    // Closes the window as the window manager does when its close button is clicked: asked for it
    // (_NET_CLOSE_WINDOW), the manager asks the program with WM_DELETE_WINDOW, and the program
    // decides. Not by Alt+F4: the manager takes F4 for itself, so the program sees Alt go down and
    // up alone, and under Wine that puts the window below into Windows' menu mode, which swallows
    // the next keys.
    bool closeAsWindowManager(const QString& window) const
    {
        if (!activate(window)) return false;
        QProcess manager;
        manager.setProcessEnvironment(environment());
        manager.start(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        return manager.waitForFinished(WaitMs) && manager.exitStatus() == QProcess::NormalExit &&
               manager.exitCode() == 0;
    }

    // Keys and text go to the window that has the keyboard, with no delay between the keys; "\n" is
    // the Return key, as a card reader and a keyboard send it. (xdotool's own "type" sends a line
    // feed, a key that no keyboard has: it gives a spare key that symbol for a moment, and under
    // Wine each such change of the keyboard map can take the focus from the window mid-read.)
    // Text of letters, digits, Tab and Return goes as keys by their names in one run of xdotool,
    // at a reader's pace; other text is typed between the Returns.
    bool type(const QString& text) const
    {
        QStringList names;
        for (const QChar c : text) {
            if (c == u'\n')
                names << QStringLiteral("Return");
            else if (c == u'\t')
                names << QStringLiteral("Tab");
            else if (c.unicode() < 0x80 && c.isLetterOrNumber())
                names << QString(c);
            else
                return typeBetweenReturns(text);
        }
        return names.isEmpty() ||
               xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} + names);
    }
    // Keys by their names, separated by blanks ("Tab Down", "ctrl+z").
    bool key(const QString& keys) const
    {
        return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} +
                       keys.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // Puts text on the clipboard as a program the operator copied it from holds it: xclip stays
    // in the background and hands the text to every paste until the next copy replaces it.
    bool setClipboard(const QString& text) const
    {
        QProcess owner;
        owner.setProcessEnvironment(environment());
        owner.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")});
        if (!owner.waitForStarted(WaitMs)) return false;
        owner.write(text.toUtf8());
        owner.closeWriteChannel();
        return owner.waitForFinished(WaitMs) && owner.exitStatus() == QProcess::NormalExit && owner.exitCode() == 0;
    }
    // Clicks a button (1 left, 4 wheel up, 5 wheel down) at a point of the screen, `times` times.
    // The pointer is moved without waiting for it to arrive: that wait never ends when it is there
    // already, and the server handles the move before the click anyway.
    bool click(const QPoint& screen, int button = 1, int times = 1) const
    {
        return xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()),
                        QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                        QString::number(button)});
    }
    // Drags with the left button held, in small steps as a hand does.
    bool drag(const QPoint& from, const QPoint& to) const
    {
        bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                           QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")});
        constexpr int steps = 8;
        for (int i = 1; i <= steps && ok; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                          QString::number(at.y())});
        }
        return xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}) && ok;
    }

    // Variables ("NAME=value") for every program started on this desktop from now on.
    void setExtraEnvironment(const QStringList& assignments) { extraEnvironment_ = assignments; }

    // Where the program's window system draws the frame inside the X window (Wine draws the
    // Windows frame itself, and the window manager adds none), `inner` tells for a window how far
    // in its client area lies, and which part of that the system itself does not show as frame
    // (Windows 10 leaves its resize borders invisible, Wine draws them).
    struct InnerFrame {
        QMargins client;
        QMargins hidden;
    };
    using InnerFrameOf = std::function<std::optional<InnerFrame>(const QString& window)>;
    void setInnerFrame(InnerFrameOf inner) { innerFrame_ = std::move(inner); }

    // The visible windows that `owner` opened as its dialogs (their transient-for hint names it),
    // found by kinship rather than title: the system's own file dialog under Wine has none.
    QStringList dialogsOf(const QString& owner) const
    {
        const QString hint = QStringLiteral("window id # 0x") + QString::number(owner.toULongLong(), 16);
        QStringList dialogs;
        for (const QString& window : visibleWindows()) {
            const QString transientFor =
                run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")});
            if (transientFor.trimmed().endsWith(hint)) dialogs << window;
        }
        return dialogs;
    }

    // Waits for exactly one visible, framed dialog of `owner` and gives its id.
    std::optional<QString> waitForDialogOf(const QString& owner) const
    {
        return waitForOne([&] { return dialogsOf(owner); });
    }

    bool waitUntilWindowGone(const QString& window) const
    {
        return waitFor([&] { return !visibleWindows().contains(window); });
    }

private:
    // Text with characters that go by xdotool's own typing, its line ends as Return keys.
    bool typeBetweenReturns(const QString& text) const
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 && !key(QStringLiteral("Return"))) return false;
            if (!lines[i].isEmpty() &&
                !xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), lines[i]}))
                return false;
        }
        return true;
    }

    // No frame inside the X window where the window manager draws it.
    std::optional<InnerFrame> innerFrameOf(const QString& window) const
    {
        return innerFrame_ ? innerFrame_(window) : std::optional(InnerFrame{});
    }

    QStringList visibleWindows() const
    {
        return run(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QString()})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until `find` gives exactly one window, framed by the window manager, and gives its id.
    std::optional<QString> waitForOne(const std::function<QStringList()>& find) const
    {
        QStringList found;
        if (!waitFor([&] {
                found = find();
                return found.size() == 1 && frameExtents(found.front()).has_value();
            }))
            return std::nullopt;
        return found.front();
    }

    InnerFrameOf innerFrame_;
    QStringList extraEnvironment_;
    QProcess server_;
    QProcess wm_;
    QString display_;
    QTemporaryDir home_;
};

} // namespace desktop

#pragma once

// Files for tests that work in a temporary folder: whole-file reading and writing, and
// operations with the rights of an ordinary user.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

// The file's bytes, or "<unreadable>".
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Creates or replaces the file with the bytes; a failure fails the test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Runs a file operation with the rights of an ordinary user and returns the text it gives back.
// Folder and file permissions do not bind root, so a test that runs as root does the operation
// in a child process as the user "nobody" (uid and gid 65534); otherwise it runs in place.
// A child that cannot drop its rights or report back gives "child failed".
inline QString asOrdinaryUser(const std::function<QString()>& operation)
{
#ifdef Q_OS_UNIX
    if (geteuid() != 0) return operation();
    int channel[2];
    if (pipe(channel) != 0) return QStringLiteral("child failed");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const QByteArray text = operation().toUtf8();
        const bool sent = write(channel[1], text.constData(), static_cast<size_t>(text.size())) == text.size();
        _exit(sent ? 0 : 3);
    }
    close(channel[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<qsizetype>(got));
    close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("child failed");
    return QString::fromUtf8(text);
#else
    return operation();
#endif
}

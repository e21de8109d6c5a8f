#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

// Folders that the system makes fail for real, for as long as the object lives, by a mount over
// them: where no mount can be made (an ordinary user, Windows) the test skips.

// A folder that the system refuses to write, for as long as the object lives: a read-only bind
// mount of itself, which binds root as well (the tests run as root, who ignores the rights), as a
// write-protected stick or a read-only share does. Where no mount can be made (an ordinary user,
// Windows) refuses() is false and the test skips.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path)
    {
#ifdef Q_OS_LINUX
        mounted_ = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), path_, path_}) == 0;
        if (mounted_ && QProcess::execute(QStringLiteral("mount"),
                                          {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), path_}) != 0) {
            QProcess::execute(QStringLiteral("umount"), {path_});
            mounted_ = false;
        }
#endif
    }
    ~ReadOnlyFolder()
    {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {path_});
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // The system refuses a new file there.
    bool refuses() const
    {
        QFile probe(QDir(path_).filePath(QStringLiteral(".probe")));
        if (!probe.open(QIODevice::WriteOnly)) return true;
        probe.remove();
        return false;
    }

private:
    QString path_;
    bool mounted_ = false;
};

// A folder on a file system of `kilobytes` of its own (tmpfs), which fills up as a full disk does.
class SmallFileSystem {
public:
    SmallFileSystem(const QString& path, int kilobytes) : path_(path)
    {
#ifdef Q_OS_LINUX
        mounted_ =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("lumo-test"), path_}) == 0;
#else
        Q_UNUSED(kilobytes);
#endif
    }
    ~SmallFileSystem()
    {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {path_});
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const
    {
        return mounted_;
    }

private:
    QString path_;
    bool mounted_ = false;
};

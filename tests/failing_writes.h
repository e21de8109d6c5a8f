#pragma once

// Writes that the system itself refuses part way, after the program has opened its file: a file
// size limit and a full file system. Both stand where the platform has them (a limit per process,
// a small file system that root may mount); elsewhere a test skips the case.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Every file this process writes may grow to `bytes` and no further, for as long as the object
// lives: a write beyond fails with "File too large" (the signal the system sends at the limit is
// ignored meanwhile, as a program that has not asked for it would have it killed).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes)
    {
#ifdef Q_OS_LINUX
        if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
        rlimit limit = before_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        set_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
#else
        Q_UNUSED(bytes);
#endif
    }
    ~FileSizeLimit()
    {
#ifdef Q_OS_LINUX
        if (!set_) return;
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousSignal_);
#endif
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isSet() const
    {
        return set_;
    }

private:
    bool set_ = false;
#ifdef Q_OS_LINUX
    rlimit before_{};
    void (*previousSignal_)(int) = SIG_DFL;
#endif
};

// A file system of 64 KiB of its own (tmpfs), mounted over a temporary folder for as long as the
// object lives. Only root may mount one; isMounted() says whether it is there.
class SmallFileSystem {
public:
    SmallFileSystem()
    {
#ifdef Q_OS_LINUX
        mounted_ = dir_.isValid() && ::geteuid() == 0 &&
                   ::mount("lumo-test", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755") == 0;
#endif
    }
    ~SmallFileSystem()
    {
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
#endif
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool isMounted() const
    {
        return mounted_;
    }
    QString path() const
    {
        return dir_.path();
    }
    QString filePath(const QString& name) const
    {
        return QDir(dir_.path()).filePath(name);
    }

    // Writes a file of its own until the file system takes no byte more, so that the next write
    // of even one byte fails with "No space left on device". False when it never filled.
    bool fill() const
    {
        QFile filler(filePath(QStringLiteral("Fuellung")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
            if (filler.size() > 1024 * 1024) return false; // no limit after all
        }
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

#pragma once

// Files for tests that work in a temporary folder: whole-file reading and writing, and files
// and folders the system refuses.

#include "platform/files.h"

#ifndef LUMO_FILE_REFUSAL
#error "Refused needs the tests' build of the file layer: set the target property LUMO_REFUSABLE_FILES"
#endif

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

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

// A folder or file the system refuses, for as long as the object lives: a folder in which no
// file may be written, a file that may not be written, or a file that may not be read. It takes
// the rights away with QFile::setPermissions; where they do not bind (root ignores them, Windows
// keeps no read-only state for folders and cannot take the right to read), the program's file
// layer's tests' build refuses in the system's place. The rights come back at the end, also when a check failed.
class Refused {
public:
    enum Kind { ReadOnlyFolder, ReadOnlyFile, UnreadableFile };

    Refused(const QString& path, Kind kind)
        : path_(QFileInfo(path).absoluteFilePath()), kind_(kind), rights_(QFile::permissions(path))
    {
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        const QFile::Permissions read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
        QFile::setPermissions(path_, rights_ & ~(kind_ == UnreadableFile ? read : write));
        if (!systemRefuses()) {
            previous_ = lumo::setFileRefusal([this](const QString& file, lumo::FileAccess access) {
                return refuses(file, access) ? QStringLiteral("Permission denied") : QString();
            });
            standingIn_ = true;
        }
    }
    ~Refused()
    {
        if (standingIn_) lumo::setFileRefusal(std::move(previous_));
        QFile::setPermissions(path_, rights_);
    }
    Refused(const Refused&) = delete;
    Refused& operator=(const Refused&) = delete;

private:
    // Tries what is to be refused, without changing anything that is there.
    bool systemRefuses() const
    {
        switch (kind_) {
        case ReadOnlyFolder: {
            QFile probe(QDir(path_).filePath(QStringLiteral(".refused-probe")));
            if (!probe.open(QIODevice::WriteOnly)) return true;
            probe.close();
            probe.remove();
            return false;
        }
        case ReadOnlyFile:
            return !QFile(path_).open(QIODevice::WriteOnly | QIODevice::Append);
        case UnreadableFile:
            return !QFile(path_).open(QIODevice::ReadOnly);
        }
        return false;
    }

    bool refuses(const QString& file, lumo::FileAccess access) const
    {
        const QFileInfo target(QDir::fromNativeSeparators(file));
        switch (kind_) {
        case ReadOnlyFolder:
            return access == lumo::FileAccess::Write && QFileInfo(target.absolutePath()) == QFileInfo(path_);
        case ReadOnlyFile:
            return access == lumo::FileAccess::Write && target == QFileInfo(path_);
        case UnreadableFile:
            return access == lumo::FileAccess::Read && target == QFileInfo(path_);
        }
        return false;
    }

    QString path_;
    Kind kind_;
    QFile::Permissions rights_;
    lumo::FileRefusal previous_;
    bool standingIn_ = false;
};

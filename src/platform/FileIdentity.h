#pragma once

#include <QString>

#include <optional>

// Which file a path names at this moment, as the file system tells it apart
// from every other (its device and inode): a file renamed or copied over the
// path is another one, though its name and contents may be the same.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;

    // Nothing when no file is there.
    static std::optional<FileIdentity> Of(const QString& path);

    bool operator==(const FileIdentity& other) const = default;
};

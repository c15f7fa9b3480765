#pragma once
// The office folder as a slow network folder behaves, for the lock file: while
// a CNetworkFolder lives, every program this one starts meanwhile (a test's
// helper process) meets these calls of the C library so. This program itself
// meets them only when `alsoHere` is set.
#include <QByteArray>

class CNetworkFolder
{
public:
    struct Traits
    {
        // A rename that must not replace anything is refused (EINVAL), as a
        // FUSE pass-through or a network file system answers it.
        bool noReplaceRename = false;
        // A path's look tells a lock file changed within the last second one
        // link more than it has (the one it was made under, gone meanwhile),
        // as a cache of a file's attributes does; a look at the open file is true.
        bool lateLinkCount = false;
        // Milliseconds each rename of the lock file (out of its place or
        // back) waits before it is done, and each removal of one of its names.
        int slowRenameMs = 0;
        int slowUnlinkMs = 0;
        bool alsoHere = false;
    };

    explicit CNetworkFolder(const Traits& traits);
    ~CNetworkFolder();
    CNetworkFolder(const CNetworkFolder&) = delete;
    CNetworkFolder& operator=(const CNetworkFolder&) = delete;
};

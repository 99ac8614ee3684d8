// How a call on the user's files can fail: what the results of user_files.h say and what a
// backend reports through the seam. Free of the framework's Windows-like names, so that
// backend.h can include it beside a toolkit's windows.h.
#pragma once

namespace platform {

enum class FileError {
    none,
    noHome,          // no user folder to keep the data in
    noSpace,         // the disk (or the user's quota) is full
    readOnly,        // the disk is mounted or marked read-only
    accessDenied,    // the system refuses the user this file or folder
    notADirectory,   // a file sits where one of the path's folders should be
    noSuchFolder,    // a folder of the path is missing and could not be made
    inUse,           // another program holds the file
    tooLarge,        // more than a read takes
    other,           // anything else: the message gives the system's code
};

}  // namespace platform

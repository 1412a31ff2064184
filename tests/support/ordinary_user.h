// Root may read and write any file, so a test of permissions runs the part
// that needs them as an ordinary user, in a child (EXPECT_EXIT).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

// Under root: gives tree and everything in it to the user nobody, so that
// the child may still reach and write what the test has not locked, then
// becomes that user. Does nothing for an ordinary user. False on failure.
inline bool become_ordinary_user(const std::string &tree)
{
    if (geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    std::error_code ec;
    if (chown(tree.c_str(), nobody, nobody) != 0)
        return false;
    for (const auto &e : std::filesystem::recursive_directory_iterator(tree, ec))
        if (lchown(e.path().c_str(), nobody, nobody) != 0)
            return false;
    return !ec && setgid(nobody) == 0 && setuid(nobody) == 0;
}

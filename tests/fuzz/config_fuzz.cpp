// The configuration file and the game paths made from it: any file (up to
// a path the program takes) gives a default game path that ends in a slot
// directory, and every slot's path made from it, or from the input read as
// a typed path, fits its buffer.
//
// The input is the configuration file; its bytes after the first NUL are
// also tried as a typed game path.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "editions/edition.h"
#include "fuzz_support.h"
#include "platform/files.h"
#include "shell/startup.h"

namespace {

void check_path(const char *path)
{
    fuzz::check(std::memchr(path, '\0', path_size) != nullptr, "a path without its end");
}

// Slot n of path's game folder, and the path cut back twice.
void make_slots(const std::string &path)
{
    for (int n = 0; n <= 11; n++) {
        char buf[path_size];
        if (!store_path(buf, path))
            return;
        char *made = mk_gamepath(n, buf);
        fuzz::check(made == nullptr || made == buf, "a slot path in another buffer");
        check_path(buf);
        fuzz::check(made == nullptr || (n >= 1 && n <= 10), "a slot that does not exist");
        truncate_gamepath(buf);
        check_path(buf);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A longer path ends the program, as it should.
    if (size > 4000)
        return 0;
    fuzz::empty_scratch();
    const std::string dir = fuzz::scratch();
    const size_t nul = std::find(data, data + size, 0) - data;
    fuzz::write_file(dir + edition::config_name, data, size);
    const int r = read_config((dir + "x").c_str());
    fuzz::check(r == 1 || r == -1, "a configuration file that is there but not read");
    check_path(def_gamepath);
    const size_t n = std::strlen(def_gamepath);
    fuzz::check(n > 0 && def_gamepath[n - 1] == path_sep, "a default game path without its separator");
    make_slots(def_gamepath);
    if (nul < size)
        make_slots(host_path(std::string(reinterpret_cast<const char *>(data) + nul + 1, size - nul - 1)));
    return 0;
}

// A saved-game directory in a temporary folder for the record store tests:
// files written from byte images, gamepath pointed at it, and the store
// closed again (streams, flags, counters) when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "shell/startup.h"

using bytes_t = std::vector<unsigned char>;

// Every store state back to closed, as the write-back leaves it.
inline void close_store()
{
    for (int i = 0; i < game_file_count; i++) {
        close_game_stream(i);
        game_files[i].changed = 0;
    }
    reset_record_counters();
}

class game_dir_test : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vanto-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::snprintf(gamepath, sizeof gamepath, "%s/", tmpl.c_str());
    }
    void TearDown() override
    {
        close_store();
        std::filesystem::remove_all(dir);
    }

    void write(const std::string &name, const bytes_t &data) const
    {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(data.data()), std::streamsize(data.size()));
    }
    bytes_t read(const std::string &name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return bytes_t(std::istreambuf_iterator<char>(in), {});
    }
    // Reading of file index: its whole image as written.
    bytes_t read(int index) const { return read(game_file_names[index]); }

    // Copies the real saved game of the UFO game into dir, writable; false
    // where there is none, and in the TFTD edition, whose layouts differ.
    bool copy_real_game() const
    {
        const std::filesystem::path real = "/work/shared/realsaves/ufo/GAME_1";
        if (edition::is_tftd || !std::filesystem::is_directory(real))
            return false;
        for (const auto &e : std::filesystem::directory_iterator(real)) {
            const std::filesystem::path to = dir / e.path().filename();
            std::filesystem::copy_file(e.path(), to);
            std::filesystem::permissions(to, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
        }
        return true;
    }
};

// size random bytes from a seeded generator.
inline bytes_t random_bytes(size_t size, unsigned seed)
{
    std::mt19937 gen(seed);
    bytes_t b(size);
    for (auto &c : b)
        c = static_cast<unsigned char>(gen());
    return b;
}

// The byte image of a record, for building files.
template <typename Rec>
bytes_t image_of(const Rec &rec)
{
    return bytes_t(rec.bytes, rec.bytes + sizeof rec.bytes);
}

// A file image of records.
template <typename Rec, size_t N>
bytes_t image_of(const Rec (&recs)[N])
{
    bytes_t b;
    for (const Rec &r : recs)
        b.insert(b.end(), r.bytes, r.bytes + sizeof r.bytes);
    return b;
}

// A saved-game directory in a temporary folder for the record store tests:
// files written from byte images, a fresh store with gamepath pointed at
// it, and the store closed again (streams, flags, counters) when the test
// ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "gamedata/store.h"
#include "gamedata/xref.h"
#include "support/fixture.h"

using bytes_t = std::vector<unsigned char>;

class game_dir_test : public ::testing::Test {
protected:
    record_store store;
    fixture::temp_dir tmp;
    std::filesystem::path dir = tmp.path;

    void SetUp() override
    {
        ASSERT_FALSE(tmp.path.empty());
        store.reset();
        std::snprintf(store.gamepath, sizeof store.gamepath, "%s/", tmp.path.c_str());
    }
    void TearDown() override { fixture::unload_game(store); }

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
    bytes_t read(int index) const { return read(game_file_table[index].name); }

    // Copies the real saved game of the UFO game into dir, writable; false
    // where there is none, and in the TFTD edition, whose layouts differ.
    bool copy_real_game() const
    {
        const std::string real = fixture::real_saved_game();
        if (edition::is_tftd || real.empty())
            return false;
        for (const auto &e : std::filesystem::directory_iterator(real)) {
            const std::filesystem::path to = dir / e.path().filename();
            std::filesystem::copy_file(e.path(), to);
            std::filesystem::permissions(to, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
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
